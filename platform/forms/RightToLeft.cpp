/*
 * Converts a form laid out right to left into a left-to-right layout at run time. EnglishLayout
 * drives the pass: it switches off the form's own RightToLeft, then MirrorControls moves each
 * eligible control to its mirrored Left, and for each control it moves it calls ClearRightToLeft
 * and SetLabelLeftAlign. SetCaptionsFromTags then copies tags into captions. An optional container
 * limits both passes to controls directly on it, so controls nested in a frame are left to move
 * with the frame. Controls are taken by value and changed only through their property setters.
 */
#include "platform/forms/RightToLeft.h"

#include "platform/variant/Variant.h"

namespace orvi::forms {

namespace {

// Kinds that MirrorControls never moves, wherever they sit.
bool staysInPlace(ControlKind k) {
    return k == ControlKind::TabControl || k == ControlKind::CommonDialog || k == ControlKind::DataControl ||
           k == ControlKind::OptionButton;
}

// With no container every control qualifies; otherwise only a control whose own container equals
// the given one, so a control inside a frame is skipped here and keeps its place within that
// frame.
bool onContainer(const Control& c, const std::optional<Control>& container) {
    return !container || (c.hasContainer() && c.container() == *container);
}

// Kinds for which ClearRightToLeft does nothing; every other kind is treated as having a
// RightToLeft property.
bool hasRightToLeftSetting(ControlKind k) {
    switch (k) {
        case ControlKind::Line:
        case ControlKind::Shape:
        case ControlKind::Image:
        case ControlKind::CommonDialog:
        case ControlKind::TabControl:
            return false;
        default:
            return true;
    }
}

// Splits on ';' and keeps empty pieces: "a;;b" gives a, an empty item and b, and "a;" gives a and
// an empty last item. An empty text gives no items at all rather than one empty item.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    for (;;) {
        const auto semi = text.find(';', start);
        out.push_back(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) return out;
        start = semi + 1;
    }
}

}  // namespace

// The new Left is the width minus the old right edge, so the gap to the right border equals the
// old gap to the left. In a form 9000 wide, a control at Left 1000 and 2000 wide moves to 9000 -
// 3000 = 6000.
void MirrorControls(const std::vector<Control>& controls, int32_t width,
                    const std::optional<Control>& container) {
    for (Control c : controls) {
        const ControlKind k = c.kind();
        if (staysInPlace(k)) continue;
        // Lines are handled before the container test and keep their length and direction: X1 500
        // and X2 1500 in width 9000 become X1 7500 and X2 8500.
        if (k == ControlKind::Line) {
            const int32_t x1 = c.property("X1").toLong();
            if (x1 >= 0) {
                const int32_t x2 = c.property("X2").toLong();
                const int32_t d = x2 - x1;
                const int32_t newX1 = width - x2;
                c.setProperty("X1", Variant(newX1));
                c.setProperty("X2", Variant(newX1 + d));
            }
            continue;
        }
        if (!onContainer(c, container)) continue;
        const int32_t left = c.left();
        // Mirroring a negative Left would give the control a positive Left, so such controls are
        // left where they are.
        if (left < 0) continue;
        c.setProperty("Left", Variant(width - (left + c.width())));
        // These two calls run only for controls that were actually moved.
        ClearRightToLeft(c);
        SetLabelLeftAlign(c);
    }
}

void ClearRightToLeft(Control control) {
    if (!hasRightToLeftSetting(control.kind())) return;
    // A property write happens only when the setting is on, so a control that is already left to
    // right is not touched.
    if (control.property("RightToLeft").toBool()) control.setProperty("RightToLeft", Variant(false));
}

void SetLabelLeftAlign(Control control) {
    if (control.kind() != ControlKind::Label) return;
    // Only Alignment 1 changes, to 0 written as a 16-bit integer; every other alignment value is
    // kept.
    if (control.property("Alignment").toInteger() == 1) control.setProperty("Alignment", Variant(int16_t{0}));
}

// Option buttons are included here, although SetCaptionFromTag leaves them out. A negative Left is
// skipped, matching the rule in MirrorControls.
void SetCaptionsFromTags(const std::vector<Control>& controls, const std::optional<Control>& container) {
    for (Control c : controls) {
        switch (c.kind()) {
            case ControlKind::Label:
            case ControlKind::CommandButton:
            case ControlKind::CheckBox:
            case ControlKind::OptionButton:
            case ControlKind::Frame:
                break;
            default:
                continue;
        }
        if (!onContainer(c, container)) continue;
        if (c.left() < 0) continue;
        const std::string tag = c.tag();
        if (!tag.empty()) c.setCaption(tag);
    }
}

void SetCaptionFromTag(Control control, const std::string& text) {
    switch (control.kind()) {
        case ControlKind::Label:
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::Frame:
            break;
        default:
            return;
    }
    const std::string caption = text.empty() ? control.tag() : text;
    if (!caption.empty()) control.setCaption(caption);
}

// Items are added in list order, so row i matches entry i of itemData, and each entry is converted
// through Variant to a whole number. Extra data entries are ignored. When the data is short, the
// error is raised only after the earlier rows already got their data.
void FillComboFromList(Control combo, const std::string& items, const std::string& itemData) {
    combo.clear();
    for (const std::string& item : splitList(items)) combo.addItem(item);
    if (itemData.empty()) return;
    const std::vector<std::string> data = splitList(itemData);
    const int rows = combo.listCount();
    for (int i = 0; i < rows; ++i) {
        if (static_cast<size_t>(i) >= data.size())
            throw VbError(VbError::SubscriptOutOfRange, "Subscript out of range");
        combo.setItemData(i, Variant(data[static_cast<size_t>(i)]).toLong());
    }
}

// The form's own width is the mirror width. Both passes run over all of the form's controls with
// no container limit, and captions are set after the mirroring.
void EnglishLayout(const Form& form) {
    Control self = form.self();
    self.setProperty("RightToLeft", Variant(false));
    const std::vector<Control> controls = form.controls();
    MirrorControls(controls, self.width(), std::nullopt);
    SetCaptionsFromTags(controls, std::nullopt);
}

}  // namespace orvi::forms
