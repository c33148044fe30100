/*
 * Gives Basic-style property access to the widgets of a form. Property names are matched in any
 * letter case. property() and setProperty() first classify the widget with kind(), then walk a
 * chain of name tests that map each property onto the widget's Qt state, and raise VbError with
 * Basic's numbers when a name or value does not fit. Left, Top, Width and Height are kept in twips
 * as dynamic properties beside the widget so that they read back as written. Controls on a tab
 * page that is not current have their Left shifted by kHiddenTabOffset. Form finds controls by
 * objectName under its root widget, with "Name_i" for array elements, and controls() walks the
 * widget tree in design order.
 */
#include "platform/forms/Control.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/forms/DataControl.h"
#include "platform/forms/Units.h"
#include "platform/forms/Widgets.h"

namespace orvi::forms {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
std::string ss(const QString& s) {
    return s.toStdString();
}

// Compares in ASCII case-insensitively, byte by byte, after a length check. Each char is cast to
// unsigned char because std::tolower is undefined for negative values.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Always raises 380 with the property's name. Because it is [[noreturn]], callers need no return
// or break after the call.
[[noreturn]] void invalidValue(std::string_view property) {
    throw VbError(kInvalidPropertyValue, "Invalid property value (" + std::string(property) + ")");
}

// Splits "Name_12" into "Name" and 12; other names have no index.
std::pair<std::string, int> splitName(const std::string& objectName) {
    // Only the last underscore counts, so "cmd_Go_3" splits into "cmd_Go" and 3. A name that ends
    // in an underscore ("Name_") keeps its whole text and gets index -1.
    const auto us = objectName.rfind('_');
    if (us == std::string::npos || us + 1 == objectName.size()) return {objectName, -1};
    int index = 0;
    const char* first = objectName.data() + us + 1;
    const char* last = objectName.data() + objectName.size();
    // from_chars must use every character up to the end and must not overflow. "Name_3a" stops at
    // 'a', and an index too large for int sets an error, so both are treated as plain names.
    const auto [ptr, ec] = std::from_chars(first, last, index);
    if (ec != std::errc() || ptr != last) return {objectName, -1};
    return {objectName.substr(0, us), index};
}

// The tab control whose tab page is the widget's parent, or null.
QTabWidget* tabControlOf(const QWidget* w) {
    // A QTabWidget holds its pages in an internal QStackedWidget, so the chain is page, then
    // stack, then tab widget. A control placed directly on a frame or a form fails the stack test
    // and gets null.
    const QWidget* page = w->parentWidget();
    if (!page) return nullptr;
    const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget());
    if (!stack) return nullptr;
    return qobject_cast<QTabWidget*>(stack->parentWidget());
}

// Geometry in twips is kept beside the widget so that values that are not
// whole pixels read back as they were set; a widget moved by other means
// reads its pixel position.
int32_t twipsOf(const QWidget* w, const char* key, int pixels) {
    // The stored twips are used only while they still convert to the widget's current pixel value.
    // If the widget was moved by Qt or a layout, the stored value no longer matches and the
    // position is recomputed from pixels.
    const QVariant stored = w->property(key);
    if (stored.isValid()) {
        const int32_t twips = stored.toInt();
        if (twipsToPixels(twips) == pixels) return twips;
    }
    return pixelsToTwips(pixels);
}

constexpr const char* kLeftKey = "orviLeft";
constexpr const char* kTopKey = "orviTop";
constexpr const char* kWidthKey = "orviWidth";
constexpr const char* kHeightKey = "orviHeight";

// The key is compared by pointer, not by text, so callers must pass one of the k*Key constants.
// The twips are stored before the geometry changes so that twipsOf finds a matching value. Width
// and height never go below zero pixels.
void placeTwips(QWidget* w, const char* key, int32_t twips) {
    w->setProperty(key, twips);
    const int px = twipsToPixels(twips);
    QRect g = w->geometry();
    if (key == kLeftKey) g.moveLeft(px);
    if (key == kTopKey) g.moveTop(px);
    if (key == kWidthKey) g.setWidth(std::max(px, 0));
    if (key == kHeightKey) g.setHeight(std::max(px, 0));
    w->setGeometry(g);
}

// Converts a Qt alignment to Basic's code: 0 left, 1 right, 2 centre. QStyle::visualAlignment
// resolves non-absolute left and right against the layout direction first. Centre is tested first,
// and anything else, justify included, reads as 0.
int visualAlignment(const QWidget* w, Qt::Alignment a) {
    const Qt::Alignment h = QStyle::visualAlignment(w->layoutDirection(), a) & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter) return 2;
    if (h & Qt::AlignRight) return 1;
    return 0;
}

// Keeps the old vertical bits. AlignAbsolute pins left and right so that they do not mirror under
// RightToLeft. Any code other than 0, 1 or 2 raises 380.
Qt::Alignment alignmentFor(int vb, Qt::Alignment old) {
    const Qt::Alignment vertical = old & Qt::AlignVertical_Mask;
    switch (vb) {
        case 0:
            return vertical | Qt::AlignLeft | Qt::AlignAbsolute;
        case 1:
            return vertical | Qt::AlignRight | Qt::AlignAbsolute;
        case 2:
            return vertical | Qt::AlignHCenter;
        default:
            invalidValue("Alignment");
    }
}

// CBool, which also reads the words True and False.
bool vbBool(const Variant& v) {
    // "true", "FALSE" and other spellings of the two words are matched in any case. Any other
    // string, and every other type, goes to Variant::toBool.
    if (v.type() == Variant::Type::String) {
        const std::string& t = v.toString();
        if (sameName(t, "True")) return true;
        if (sameName(t, "False")) return false;
    }
    return v.toBool();
}

// Qt's own exclusivity reaches every option button below the parent, those
// in frames on it included, and refuses to clear the checked one. An option
// group is the option buttons directly on one container: setting one clears
// its siblings only, and clearing one leaves the group with none set.
void setOptionValue(QRadioButton* option, bool on) {
    // With autoExclusive off, Qt neither unchecks the other buttons nor refuses to uncheck this
    // one. The flag is restored afterwards, so later user clicks stay exclusive.
    auto force = [](QRadioButton* r, bool checked) {
        const bool exclusive = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(checked);
        r->setAutoExclusive(exclusive);
    };
    // Siblings are cleared only when this option is being turned on and takes part in exclusivity.
    // Options in a nested frame are not direct children, so they are left alone.
    if (on && option->autoExclusive() && option->parentWidget()) {
        for (QRadioButton* sibling :
             option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (sibling != option && sibling->autoExclusive()) force(sibling, false);
    }
    force(option, on);
}

// Only code greys a check box: a click on a greyed box ticks it, and later
// clicks go between ticked and unticked, never back to grey.
void setGreyed(QCheckBox* box) {
    // The dynamic flag makes the connection happen once per box. Without it, each greying would
    // add another handler. The handler drops tristate as soon as the state leaves grey.
    if (!box->property("orviGreyable").toBool()) {
        box->setProperty("orviGreyable", true);
        QObject::connect(box, &QCheckBox::stateChanged, box, [box](int state) {
            if (state != Qt::PartiallyChecked) box->setTristate(false);
        });
    }
    box->setCheckState(Qt::PartiallyChecked);  // makes the box three-state
}

// Every kind not listed here, Form and Other included, supports RightToLeft.
bool hasRightToLeft(ControlKind k) {
    return k != ControlKind::Line && k != ControlKind::Shape && k != ControlKind::Image &&
           k != ControlKind::CommonDialog;
}

}  // namespace

// Calls placeTwips four times, each calling setGeometry. No hiddenTabShift is added, so the raw
// design twips are stored.
void setDesignGeometry(QWidget* widget, int32_t left, int32_t top, int32_t width, int32_t height) {
    placeTwips(widget, kLeftKey, left);
    placeTwips(widget, kTopKey, top);
    placeTwips(widget, kWidthKey, width);
    placeTwips(widget, kHeightKey, height);
}

// The inverse of splitName: ("Opt", 2) gives "Opt_2".
std::string arrayElementName(std::string_view name, int index) {
    return std::string(name) + "_" + std::to_string(index);
}

// Every member dereferences widget_ without checking it, so a null widget is refused here with 91.
Control::Control(QWidget* widget) : widget_(widget) {
    if (!widget_) throw VbError(91, "Object variable not set");
}

// The first match wins. QCheckBox and QRadioButton derive from QAbstractButton, so they are tested
// before it. The "orviForm" flag is tested first, whatever class the form widget has.
ControlKind Control::kind() const {
    QWidget* w = widget_;
    if (w->property("orviForm").toBool()) return ControlKind::Form;
    if (qobject_cast<Line*>(w)) return ControlKind::Line;
    if (qobject_cast<Shape*>(w)) return ControlKind::Shape;
    if (qobject_cast<Image*>(w)) return ControlKind::Image;
    if (qobject_cast<DataControl*>(w)) return ControlKind::DataControl;
    if (qobject_cast<CommonDialog*>(w)) return ControlKind::CommonDialog;
    if (qobject_cast<QLabel*>(w)) return ControlKind::Label;
    if (qobject_cast<QTabWidget*>(w)) return ControlKind::TabControl;
    if (qobject_cast<QComboBox*>(w)) return ControlKind::ComboBox;
    if (qobject_cast<QListWidget*>(w)) return ControlKind::ListBox;
    if (qobject_cast<QTableView*>(w)) return ControlKind::Grid;
    if (qobject_cast<QCheckBox*>(w)) return ControlKind::CheckBox;
    if (qobject_cast<QRadioButton*>(w)) return ControlKind::OptionButton;
    if (qobject_cast<QAbstractButton*>(w)) return ControlKind::CommandButton;
    if (qobject_cast<QGroupBox*>(w)) return ControlKind::Frame;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return ControlKind::TextBox;
    return ControlKind::Other;
}

// The objectName is parsed again on every call, so a renamed widget reports its new name.
std::string Control::name() const {
    return splitName(ss(widget_->objectName())).first;
}

int Control::index() const {
    return splitName(ss(widget_->objectName())).second;
}

void Control::noMember(std::string_view property) const {
    throw VbError(kNoSuchMember, "Object doesn't support this property or method (" +
                                     ss(widget_->objectName()) + "." + std::string(property) + ")");
}

// The shift applies only while the parent page belongs to a tab control and is not its current
// page. Reads subtract it and writes add it, so a value round-trips while the page is hidden. For
// example, setting Left 120 stores 75120, and Left then reads 75120 - 75000 = 120.
int32_t Control::hiddenTabShift() const {
    const QTabWidget* tab = tabControlOf(widget_);
    if (!tab || tab->currentWidget() == widget_->parentWidget()) return 0;
    return kHiddenTabOffset;
}

// listCount() reads ListCount, which raises 438 for kinds other than combo and list box. So once
// this passes, the widget is one of those two.
void Control::requireRow(int row) const {
    if (row < 0 || row >= listCount()) throw VbError(381, "Invalid property array index");
}

// General properties are tested first. A line returns or raises inside its own block, so Left,
// Caption and the like raise 438 for lines. Each kind-specific block ends in noMember when the
// widget lacks the property.
Variant Control::property(std::string_view p) const {
    QWidget* w = widget_;
    const ControlKind k = kind();
    auto is = [&](const char* n) { return sameName(p, n); };

    if (is("Name")) return Variant(name());
    if (is("Index")) {
        // Index exists only for elements of a control array; a plain control raises 438.
        if (index() < 0) noMember(p);
        return Variant(static_cast<int16_t>(index()));
    }
    if (is("Tag")) return Variant(ss(w->property("Tag").toString()));
    // WA_ForceDisabled is the control's own setting. A control inside a disabled frame still reads
    // True, where isEnabled() would read False.
    if (is("Enabled")) return Variant(!w->testAttribute(Qt::WA_ForceDisabled));
    if (is("Visible")) {
        // The form reports whether it is on screen. A child reads False only when it was hidden
        // explicitly, so a control on a hidden form or page still reads True.
        if (!w->parentWidget()) return Variant(w->isVisible());
        return Variant(
            !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden)));
    }

    if (k == ControlKind::Line) {
        auto* line = static_cast<Line*>(w);
        const int32_t shift = hiddenTabShift();
        if (is("X1")) return Variant(line->x1() - shift);
        if (is("X2")) return Variant(line->x2() - shift);
        if (is("Y1")) return Variant(line->y1());
        if (is("Y2")) return Variant(line->y2());
        noMember(p);
    }
    if (is("Left")) return Variant(twipsOf(w, kLeftKey, w->x()) - hiddenTabShift());
    if (is("Top")) return Variant(twipsOf(w, kTopKey, w->y()));
    if (is("Width")) return Variant(twipsOf(w, kWidthKey, w->width()));
    if (is("Height")) return Variant(twipsOf(w, kHeightKey, w->height()));
    if (is("RightToLeft")) {
        if (!hasRightToLeft(k)) noMember(p);
        return Variant(w->layoutDirection() == Qt::RightToLeft);
    }

    if (is("Caption")) {
        // The QLabel branch applies only when kind() returned Label. A widget that casts to QLabel
        // but is classed as another kind does not take the label path.
        if (auto* l = qobject_cast<QLabel*>(w); l && k == ControlKind::Label) return Variant(ss(l->text()));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return Variant(ss(b->text()));
        if (auto* g = qobject_cast<QGroupBox*>(w)) return Variant(ss(g->title()));
        if (k == ControlKind::Form) return Variant(ss(w->windowTitle()));
        noMember(p);
    }
    if (is("SelStart") || is("SelLength")) {
        // The selected part of a text box (or the caret with nothing selected).
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e) noMember(p);
        // With nothing selected, SelStart is the caret position and SelLength is 0.
        const bool any = e->hasSelectedText();
        if (is("SelStart")) return Variant(static_cast<int32_t>(any ? e->selectionStart() : e->cursorPosition()));
        return Variant(static_cast<int32_t>(any ? e->selectionLength() : 0));
    }
    if (is("Text")) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return Variant(ss(e->text()));
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return Variant(ss(e->toPlainText()));
        if (auto* c = qobject_cast<QComboBox*>(w)) return Variant(ss(c->currentText()));
        if (auto* l = qobject_cast<QListWidget*>(w))
            return Variant(l->currentItem() ? ss(l->currentItem()->text()) : std::string());
        noMember(p);
    }
    if (is("Alignment")) {
        if (auto* l = qobject_cast<QLabel*>(w); l && k == ControlKind::Label)
            return Variant(static_cast<int16_t>(visualAlignment(w, l->alignment())));
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return Variant(static_cast<int16_t>(visualAlignment(w, e->alignment())));
        noMember(p);
    }
    if (is("Value")) {
        if (auto* c = qobject_cast<QCheckBox*>(w)) {
            switch (c->checkState()) {
                case Qt::Checked:
                    return Variant(int16_t{1});
                case Qt::PartiallyChecked:
                    return Variant(int16_t{2});
                default:
                    return Variant(int16_t{0});
            }
        }
        // An option button's Value is a Boolean, while a check box's Value is an Integer code.
        if (auto* r = qobject_cast<QRadioButton*>(w)) return Variant(r->isChecked());
        noMember(p);
    }
    if (is("ListIndex")) {
        if (auto* c = qobject_cast<QComboBox*>(w)) return Variant(static_cast<int16_t>(c->currentIndex()));
        if (auto* l = qobject_cast<QListWidget*>(w)) return Variant(static_cast<int16_t>(l->currentRow()));
        noMember(p);
    }
    if (is("ListCount")) {
        if (auto* c = qobject_cast<QComboBox*>(w)) return Variant(static_cast<int16_t>(c->count()));
        if (auto* l = qobject_cast<QListWidget*>(w)) return Variant(static_cast<int16_t>(l->count()));
        noMember(p);
    }
    if (k == ControlKind::TabControl) {
        auto* t = static_cast<QTabWidget*>(w);
        if (is("Tab")) return Variant(static_cast<int16_t>(t->currentIndex()));
        if (is("Tabs")) return Variant(static_cast<int16_t>(t->count()));
    }
    // The name is used exactly as given, so "FileName" and "filename" are stored under different
    // keys. A name that was never set reads as an empty string rather than raising 438.
    if (k == ControlKind::CommonDialog || k == ControlKind::DataControl) {
        // Settings these controls only hold for the code that reads them.
        const QVariant v = w->property(("vb" + std::string(p)).c_str());
        if (v.isValid()) return Variant(ss(v.toString()));
        return Variant(std::string());
    }
    noMember(p);
}

void Control::setProperty(std::string_view p, const Variant& value) {
    QWidget* w = widget_;
    const ControlKind k = kind();
    auto is = [&](const char* n) { return sameName(p, n); };

    // These four raise 383 for every kind before any other test is made.
    if (is("Name") || is("Index") || is("ListCount") || is("Tabs"))
        throw VbError(kTextReadOnly, "'" + std::string(p) + "' property is read-only");
    if (is("Tag")) {
        w->setProperty("Tag", qs(value.toString()));
        return;
    }
    if (is("Enabled")) {
        // setEnabled sets or clears WA_ForceDisabled, the same flag that property() reads back.
        w->setEnabled(vbBool(value));
        return;
    }
    if (is("Visible")) {
        // setVisible sets the explicit show or hide state that property() tests.
        w->setVisible(vbBool(value));
        return;
    }

    if (k == ControlKind::Line) {
        auto* line = static_cast<Line*>(w);
        const int32_t shift = hiddenTabShift();
        const int32_t v = value.toLong();
        // setEnds takes all four ends, so the three that do not change are read back and passed
        // through unchanged. X values get the hidden-tab shift.
        if (is("X1")) return line->setEnds(v + shift, line->y1(), line->x2(), line->y2());
        if (is("X2")) return line->setEnds(line->x1(), line->y1(), v + shift, line->y2());
        if (is("Y1")) return line->setEnds(line->x1(), v, line->x2(), line->y2());
        if (is("Y2")) return line->setEnds(line->x1(), line->y1(), line->x2(), v);
        noMember(p);
    }
    if (is("Left")) return placeTwips(w, kLeftKey, value.toLong() + hiddenTabShift());
    if (is("Top")) return placeTwips(w, kTopKey, value.toLong());
    if (is("Width") || is("Height")) {
        const int32_t v = value.toLong();
        // A negative size raises 380; zero is allowed.
        if (v < 0) invalidValue(p);
        return placeTwips(w, is("Width") ? kWidthKey : kHeightKey, v);
    }
    if (is("RightToLeft")) {
        if (!hasRightToLeft(k)) noMember(p);
        w->setLayoutDirection(vbBool(value) ? Qt::RightToLeft : Qt::LeftToRight);
        return;
    }

    if (is("Caption")) {
        const QString text = qs(value.toString());
        if (auto* l = qobject_cast<QLabel*>(w); l && k == ControlKind::Label) return l->setText(text);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->setText(text);
        if (auto* g = qobject_cast<QGroupBox*>(w)) return g->setTitle(text);
        if (k == ControlKind::Form) return w->setWindowTitle(text);
        noMember(p);
    }
    if (is("SelStart") || is("SelLength")) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e) noMember(p);
        // The start is taken before SelStart changes. Setting SelLength therefore selects from the
        // current selection start, or from the caret.
        const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        if (is("SelStart")) {
            // SelStart is clamped to the text. On "abc", 10 puts the caret at 3 and -2 puts it at
            // 0. Moving the cursor also drops the selection.
            e->setCursorPosition(std::clamp(static_cast<int>(value.toLong()), 0, static_cast<int>(e->text().size())));
            return;
        }
        // A negative length becomes 0.
        return e->setSelection(start, std::max(0, static_cast<int>(value.toLong())));
    }
    if (is("Text")) {
        const QString text = qs(value.toString());
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(text);
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->setPlainText(text);
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // MatchFixedString is an exact match that ignores case, so "red" finds the row "Red".
            const int row = c->findText(text, Qt::MatchFixedString);
            if (c->isEditable()) {
                // A text that is no row's leaves no row chosen.
                c->setCurrentIndex(row);
                c->setEditText(text);
                return;
            }
            // On a fixed-list combo, an empty text clears the choice. Any other text must match a
            // row, or 383 is raised.
            if (text.isEmpty()) return c->setCurrentIndex(-1);
            if (row < 0) throw VbError(kTextReadOnly, "'Text' property is read-only");
            return c->setCurrentIndex(row);
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            const auto found = l->findItems(text, Qt::MatchFixedString);
            // A text that matches no row leaves no row chosen.
            return l->setCurrentRow(found.isEmpty() ? -1 : l->row(found.front()));
        }
        noMember(p);
    }
    if (is("Alignment")) {
        const int16_t a = value.toInteger();
        if (auto* l = qobject_cast<QLabel*>(w); l && k == ControlKind::Label)
            return l->setAlignment(alignmentFor(a, l->alignment()));
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setAlignment(alignmentFor(a, e->alignment()));
        noMember(p);
    }
    if (is("Value")) {
        if (auto* c = qobject_cast<QCheckBox*>(w)) {
            switch (value.toInteger()) {
                case 0:
                    return c->setCheckState(Qt::Unchecked);
                case 1:
                    return c->setCheckState(Qt::Checked);
                case 2:
                    return setGreyed(c);
                default:
                    invalidValue(p);
            }
        }
        if (auto* r = qobject_cast<QRadioButton*>(w)) return setOptionValue(r, vbBool(value));
        noMember(p);
    }
    if (is("ListIndex")) {
        const int16_t row = value.toInteger();
        // -1 is allowed and clears the choice. listCount() raises 438 first on kinds without rows.
        if (row < -1 || row >= listCount()) invalidValue(p);
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->setCurrentIndex(row);
        if (auto* l = qobject_cast<QListWidget*>(w)) return l->setCurrentRow(row);
        noMember(p);
    }
    if (k == ControlKind::TabControl && is("Tab")) {
        auto* t = static_cast<QTabWidget*>(w);
        const int16_t tab = value.toInteger();
        // The index must name an existing tab; otherwise 380 is raised.
        if (tab < 0 || tab >= t->count()) invalidValue(p);
        return t->setCurrentIndex(tab);
    }
    if (k == ControlKind::CommonDialog || k == ControlKind::DataControl) {
        // Every value is stored as text, whatever its type, and reads back as a String.
        w->setProperty(("vb" + std::string(p)).c_str(), qs(value.toString()));
        return;
    }
    noMember(p);
}

void Control::clear() {
    if (auto* c = qobject_cast<QComboBox*>(widget_)) return c->clear();
    if (auto* l = qobject_cast<QListWidget*>(widget_)) return l->clear();
    noMember("Clear");
}

int Control::addItem(const std::string& text) {
    if (auto* c = qobject_cast<QComboBox*>(widget_)) {
        const int current = c->currentIndex();
        // Each new row gets item data 0 so that itemData reads 0 until it is set.
        c->addItem(qs(text), 0);
        // Adding a row never chooses it: a list that was empty stays unchosen.
        if (c->currentIndex() != current) c->setCurrentIndex(current);
        return c->count() - 1;
    }
    if (auto* l = qobject_cast<QListWidget*>(widget_)) {
        // The new item is appended at the end, so its row is count - 1.
        auto* item = new QListWidgetItem(qs(text), l);  // owned by the list
        item->setData(Qt::UserRole, 0);
        return l->count() - 1;
    }
    noMember("AddItem");
}

std::string Control::list(int row) const {
    requireRow(row);
    if (auto* c = qobject_cast<QComboBox*>(widget_)) return ss(c->itemText(row));
    // requireRow has already ruled out every kind but combo and list box, so a widget that is not
    // a combo is a QListWidget here.
    return ss(static_cast<QListWidget*>(widget_)->item(row)->text());
}

int32_t Control::itemData(int row) const {
    requireRow(row);
    if (auto* c = qobject_cast<QComboBox*>(widget_)) return c->itemData(row).toInt();
    return static_cast<QListWidget*>(widget_)->item(row)->data(Qt::UserRole).toInt();
}

void Control::setItemData(int row, int32_t data) {
    requireRow(row);
    if (auto* c = qobject_cast<QComboBox*>(widget_)) return c->setItemData(row, data);
    static_cast<QListWidget*>(widget_)->item(row)->setData(Qt::UserRole, data);
}

std::string Control::tabCaption(int tab) const {
    auto* t = qobject_cast<QTabWidget*>(widget_);
    if (!t) noMember("TabCaption");
    // A tab index outside 0 to count - 1 raises 381, the same as a row out of range.
    if (tab < 0 || tab >= t->count()) throw VbError(381, "Invalid property array index");
    return ss(t->tabText(tab));
}

void Control::setTabCaption(int tab, const std::string& caption) {
    auto* t = qobject_cast<QTabWidget*>(widget_);
    if (!t) noMember("TabCaption");
    if (tab < 0 || tab >= t->count()) throw VbError(381, "Invalid property array index");
    t->setTabText(tab, qs(caption));
}

bool Control::hasContainer() const {
    // A form widget has no container even when it has a parent widget.
    return widget_->parentWidget() != nullptr && !widget_->property("orviForm").toBool();
}

Control Control::container() const {
    if (!hasContainer()) throw VbError(91, "Object variable not set (no container)");
    // A control's real parent is an internal page, so the tab control that owns the page is
    // returned in its place.
    if (QTabWidget* tab = tabControlOf(widget_)) return Control(tab);
    return Control(widget_->parentWidget());
}

QWidget* Form::find(const std::string& objectName) const {
    // The search covers descendants only, never root_ itself. If several share a name, Qt returns
    // the first one it finds.
    return root_->findChild<QWidget*>(qs(objectName), Qt::FindChildrenRecursively);
}

Control Form::control(std::string_view name) const {
    // A missing control raises 730.
    if (QWidget* w = find(std::string(name))) return Control(w);
    throw VbError(kControlNotFound, "Control '" + std::string(name) + "' not found");
}

Control Form::control(std::string_view name, int index) const {
    // A missing array element raises 340, even when the plain name exists.
    if (QWidget* w = find(arrayElementName(name, index))) return Control(w);
    throw VbError(kNoArrayElement, "Control array element '" + std::to_string(index) + "' doesn't exist (" +
                                       std::string(name) + ")");
}

bool Form::has(std::string_view name) const {
    return find(std::string(name)) != nullptr;
}

bool Form::has(std::string_view name, int index) const {
    return find(arrayElementName(name, index)) != nullptr;
}

std::vector<int> Form::indexes(std::string_view arrayName) const {
    std::vector<int> out;
    // Only controls reachable through controls() are counted. Indexes come back sorted ascending,
    // whatever the creation order.
    for (const Control& c : controls())
        if (c.index() >= 0 && c.name() == arrayName) out.push_back(c.index());
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

bool isControlName(const QString& n) {
    // Internal widgets that Qt names with a "qt_" prefix are not controls.
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

// Named children first-to-last, each followed by the controls it contains:
// a frame's children, a tab control's tabs in tab order, an unnamed page's
// children. Other widgets' insides (a combo's list, a tab bar's buttons)
// are not controls of the form.
void collect(QWidget* w, std::vector<Control>& out) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // Only the pages' children are collected, in tab order. The pages themselves are never
        // added, whether or not they have names.
        for (int i = 0; i < tabs->count(); ++i) collect(tabs->widget(i), out);
        return;
    }
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child) continue;
        const bool named = isControlName(child->objectName());
        if (named) out.emplace_back(child);
        // Only an unnamed widget whose class is exactly QWidget is entered, not one of its
        // subclasses. A named plain QWidget is listed but not entered.
        const bool container = qobject_cast<QTabWidget*>(child) || qobject_cast<QGroupBox*>(child) ||
                               (!named && child->metaObject() == &QWidget::staticMetaObject);
        if (container) collect(child, out);
    }
}

}  // namespace

std::vector<Control> Form::controls() const {
    std::vector<Control> out;
    collect(root_, out);
    return out;
}

}  // namespace orvi::forms
