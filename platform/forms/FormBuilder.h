// The one way forms are built: a form's design is a table of controls (kind,
// name, place in twips, Hebrew caption, English caption kept in the Tag,
// Hebrew combo list), and BuildControls creates the widgets from it. Forms
// are designed in Hebrew, right to left; the English layout is derived from
// the design at run time (RightToLeft.h).
#pragma once

#include <cstdint>
#include <span>

class QDialog;
class QTabWidget;
class QWidget;

namespace orvi::forms {

enum class CtlKind : uint8_t {
    Label,
    Button,
    Check,
    Option,
    Frame,
    Text,
    Combo,
    Image,
    Line,
    Shape,
    Dialog,
    Grid,           // a data-bound grid (GridControl.h)
    Data,           // a data control: the database and record source of a grid
    PictureButton,  // a button showing a picture; its "caption" is its tool tip
};

struct ControlDef {
    CtlKind kind;
    const char* name;
    int index;  // element of a control array, or -1
    int tab;    // on that tab of the form's tab control, -1 on the form itself
    // Position and size; for a line: X1, Y1, X2, Y2.
    int32_t left, top, width, height;
    const char* hebrew;             // caption in the design; a picture button's tool tip
    const char* english = "";       // Tag
    const char* list = nullptr;     // combo boxes: the Hebrew list, items separated by ";"
    const char* frame = nullptr;    // the frame (on the same tab) that holds the control
    int alignment = -1;             // labels: 0 left, 1 right, 2 centred; -1: right
    const char* picture = nullptr;  // picture buttons and images: the symbol drawn
};

// Creates the controls of the design on the form, in design order: a control
// with a tab goes on that page of the tabs (which must then be given), one
// with a frame inside that frame (designed earlier on the same tab).
void BuildControls(QWidget* form, std::span<const ControlDef> design, QTabWidget* tabs = nullptr);

// Removes every control the form holds, so that it can be built again as
// designed (a kept form loads anew on every show).
void ClearControls(QWidget* form);

// What a form's constructor does: names the dialog, marks it as a form (the
// root its controls are found from), makes it modal and gives it its
// designed size in twips.
void SetUpForm(QDialog& form, const char* name, int32_t width, int32_t height);

// Builds a kept form anew as designed, for it to start afresh on every show:
// the Hebrew title, right to left, every earlier control removed and the
// design's controls created.
void RebuildForm(QWidget& form, const char* title, std::span<const ControlDef> design);

}  // namespace orvi::forms

namespace orvi {
using forms::ControlDef;
using forms::CtlKind;
}  // namespace orvi
