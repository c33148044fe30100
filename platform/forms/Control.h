// Controls of a form reached by name, with the property semantics of Basic
// forms: a light handle over a widget found by its objectName ("Name", or
// "Name_i" for element i of a control array). Logic reads and writes controls
// only through these handles; the widgets stay inside the form classes.
//
// Properties by name (Control::property / setProperty), by kind:
//   Text         text box, combo box (its text), list box (chosen row's text)
//   Caption      label, command button, check box, option button, frame
//   Value        check box 0 unticked, 1 ticked, 2 greyed; option button True/False
//   ListIndex    combo and list box, -1 for no row; ListCount (read only)
//   Tag          every kind: free text, the English caption on these forms
//   Enabled, Visible, Left, Top, Width, Height (twips), Name, Index (read only)
//   Alignment    label and text box: 0 left, 1 right, 2 centred
//   RightToLeft  every kind but line, shape, image and common dialog
//   X1, Y1, X2, Y2  line ends in twips
//   Tab, Tabs    tab control: current tab, number of tabs (read only)
// Values convert as Basic converts them on assignment (a ListIndex set from
// the text "2" selects row 2). A value a control cannot take raises VbError
// 380 "Invalid property value"; a property the kind lacks raises 438.
//
// A tab control keeps the controls of its hidden tabs out of sight at
// negative positions: their Left (and a line's X1, X2) reads 75000 twips less
// than the design while their tab is not the current one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant/Variant.h"

class QWidget;

namespace orvi::forms {

enum class ControlKind {
    Form,  // the form (or card) itself
    Label,
    CommandButton,
    CheckBox,
    OptionButton,
    Frame,
    TextBox,
    ComboBox,
    ListBox,
    TabControl,
    Line,
    Shape,
    Image,
    Grid,
    DataControl,
    CommonDialog,
    Other,
};

// Basic's error numbers raised by control access.
inline constexpr int kInvalidPropertyValue = 380;
inline constexpr int kTextReadOnly = 383;
inline constexpr int kNoSuchMember = 438;
inline constexpr int kNoArrayElement = 340;
inline constexpr int kControlNotFound = 730;

// How far a tab control moves the controls of its hidden tabs.
inline constexpr int32_t kHiddenTabOffset = 75000;

class Control {
public:
    explicit Control(QWidget* widget);

    ControlKind kind() const;
    std::string name() const;  // without the array index
    int index() const;         // -1 when not an element of a control array
    QWidget* widget() const { return widget_; }

    Variant property(std::string_view name) const;
    void setProperty(std::string_view name, const Variant& value);

    // Shorthands for the common properties.
    std::string text() const { return property("Text").toString(); }
    void setText(const std::string& s) { setProperty("Text", Variant(s)); }
    std::string caption() const { return property("Caption").toString(); }
    void setCaption(const std::string& s) { setProperty("Caption", Variant(s)); }
    std::string tag() const { return property("Tag").toString(); }
    void setTag(const std::string& s) { setProperty("Tag", Variant(s)); }
    int32_t left() const { return property("Left").toLong(); }
    int32_t width() const { return property("Width").toLong(); }
    int listIndex() const { return property("ListIndex").toInteger(); }
    int listCount() const { return property("ListCount").toInteger(); }

    // Combo and list boxes.
    void clear();
    int addItem(const std::string& text);  // the new row's index
    std::string list(int row) const;
    int32_t itemData(int row) const;
    void setItemData(int row, int32_t data);

    // Tab control.
    std::string tabCaption(int tab) const;
    void setTabCaption(int tab, const std::string& caption);

    // The control's container: the form, a frame, or the tab control whose
    // tab holds it. Null for the form itself.
    bool hasContainer() const;
    Control container() const;

    bool operator==(const Control& other) const { return widget_ == other.widget_; }

private:
    [[noreturn]] void noMember(std::string_view property) const;
    int32_t hiddenTabShift() const;
    void requireRow(int row) const;

    QWidget* widget_;
};

// A form's controls by name. The form is the root widget (the card or a
// secondary form); every descendant with an objectName is one of its controls.
class Form {
public:
    explicit Form(QWidget* root) : root_(root) {}

    Control self() const { return Control(root_); }
    // Raises VbError 730 when there is no such control.
    Control control(std::string_view name) const;
    // Element of a control array; raises 340 when the element does not exist.
    Control control(std::string_view name, int index) const;
    bool has(std::string_view name) const;
    bool has(std::string_view name, int index) const;
    // Indexes of the elements of a control array, ascending.
    std::vector<int> indexes(std::string_view arrayName) const;
    // Every control in design order (creation order, a container before the
    // controls it holds).
    std::vector<Control> controls() const;

private:
    QWidget* find(const std::string& objectName) const;
    QWidget* root_;
};

// Places a control at its designed position and size (twips of its parent),
// whatever tab is current: what a form does when it builds its controls.
void setDesignGeometry(QWidget* widget, int32_t left, int32_t top, int32_t width, int32_t height);

// The objectName of element index of a control array.
std::string arrayElementName(std::string_view name, int index);

}  // namespace orvi::forms
