// The main card's design: every control with its kind, tab, position and size
// in twips, Hebrew caption and English caption (its Tag), and the Hebrew
// lists of the combo boxes. The card is designed in Hebrew, right to left;
// the English layout is derived from it at start-up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/FormBuilder.h"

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

// The designed tab captions (three begin with a blank) and their English ones.
extern const char* const kTabCaptionsHebrew[kCardTabs];
extern const char* const kTabCaptionsEnglish[kCardTabs];

// Every control of the card, in design order.
const std::vector<ControlDef>& CardControls();

// Creates the card's controls on the card widget through the form builder:
// the tab control MainTab with its ten tabs and every control of CardControls().
QTabWidget* BuildCardControls(QWidget* card);

}  // namespace orvi
