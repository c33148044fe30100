// The main card's design: every control with its kind, tab, position and size
// in twips, Hebrew caption and English caption (its Tag), and the Hebrew
// lists of the combo boxes. The card is designed in Hebrew, right to left;
// the English layout is derived from it at start-up.
#pragma once

#include <cstdint>
#include <vector>

class QTabWidget;
class QWidget;

namespace orvi {

// The card's design area and its tab control, in twips.
inline constexpr int32_t kCardWidth = 10560;
inline constexpr int32_t kCardHeight = 7500;
inline constexpr int32_t kMainTabWidth = 10335;
// The width the card's controls are mirrored in, inside the tab control.
inline constexpr int32_t kCardMirrorWidth = 10215;
inline constexpr int kCardTabs = 10;

enum class CtlKind : uint8_t { Label, Button, Check, Option, Frame, Text, Combo, Image, Line, Shape, Dialog };

struct ControlDef {
    CtlKind kind;
    const char* name;
    int index;  // element of a control array, or -1
    int tab;    // 0 to 9 on that tab of MainTab, -1 on the card itself
    // Position and size; for a line: X1, Y1, X2, Y2.
    int32_t left, top, width, height;
    const char* hebrew;           // caption in the design
    const char* english = "";     // Tag
    const char* list = nullptr;   // combo boxes: the Hebrew list, items separated by ";"
    const char* frame = nullptr;  // the frame (on the same tab) that holds the control
    int alignment = -1;           // labels: 0 left, 1 right, 2 centred; -1: right
};

// The designed tab captions (three begin with a blank) and their English ones.
extern const char* const kTabCaptionsHebrew[kCardTabs];
extern const char* const kTabCaptionsEnglish[kCardTabs];

// Every control of the card, in design order.
const std::vector<ControlDef>& CardControls();

// Creates the card's controls on the card widget: the tab control MainTab
// with its ten tabs and every control of CardControls().
QTabWidget* BuildCardControls(QWidget* card);

}  // namespace orvi
