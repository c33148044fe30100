/*
 * Builds the label designer dialog from fixed control tables and ties each control to a field of a
 * LabelDefinition through member-pointer variants. Bindings() flattens the per-part tables into
 * one list (rows, then barcode, then page), and MoveBindings walks it in mode 1 (record to
 * controls) or mode 2 (controls to record), with GetSetFormLabDef choosing the conversion by
 * control kind. Show stores the card and runs Form_Activate, which sets the English texts, fills
 * the lists and loads the shared record before the form is shown modally. OK writes into a copy
 * and stores it only when every control converted. Row insert and delete shift the cell controls
 * on screen only, one row at a time.
 */
#include "control/output/frmLabDefM.h"

#include <QTabWidget>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "control/data/LangText.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/RightToLeft.h"
#include "platform/forms/Units.h"

namespace orvi {

namespace {

using K = CtlKind;

// Row controls and the record's Cells are both indexed 0 to kRows-1 with this one count, so a
// control's array index is also its cell index.
constexpr int kRows = LabelDefinition::kCellCount;
// Sizes in design units, handed to setDesignGeometry; the tab widget is placed 60 in from the
// form's corner.
constexpr int32_t kFormWidth = 9300;
constexpr int32_t kFormHeight = 5400;
constexpr int32_t kTabWidth = 9120;
constexpr int32_t kTabHeight = 4500;

// Runs a statement whose failure is passed over (activation, tab change).
template <class F>
void Skipping(F&& statement) noexcept {
    // Any exception is swallowed, so one failing activation step does not stop the later ones.
    try {
        statement();
    } catch (...) {
    }
}

// clang-format off
// Controls not in a row, tab by tab; the rows follow (rowDesign).
const ControlDef kDesign[] = {
    {K::Label, "Label33", -1, 0, 6600, 120, 2300, 285, "תוכן המדבקה:", "Label content:"},
    {K::Label, "Label2", 0, 0, 4300, 420, 1100, 285, "אופן תצוגה", "View type"},
    {K::Label, "Label3", -1, 0, 3300, 420, 900, 285, "יישור", "Align"},
    {K::Label, "Label11", -1, 0, 2300, 420, 900, 285, "כיוון", "Direction"},
    {K::Label, "Label2", 1, 0, 1200, 420, 1000, 285, "קידומת", "Prefix"},
    {K::Label, "Label9", -1, 0, 120, 420, 1000, 285, "פעולות שורה", "Line action"},

    {K::Label, "Label1", -1, 1, 6600, 120, 2300, 285, "הגדרות ברקוד:", "Barcode definitions:"},
    {K::Label, "Label49", -1, 1, 7900, 480, 1000, 285, "סוג:", "Type:"},
    {K::Combo, "cmbXBarType", -1, 1, 5700, 450, 2100, 315, "", "",
     "CODE-39;CODE-39 Ascii;CODE-128;CODE-128A;CODE-128B;EAN-8;EAN-13;Interleaved 2 of 5"},
    {K::Label, "Label6", -1, 1, 7900, 840, 1000, 285, "גובה בנקודות:", "Height-Pt:"},
    {K::Text, "txtXBarH", -1, 1, 7100, 810, 700, 315, ""},
    {K::Label, "Label51", -1, 1, 5300, 840, 1700, 285, "מס' תוים משמאל:", "Left chars.:"},
    {K::Text, "txtXBarLeftLen", -1, 1, 4500, 810, 700, 315, ""},
    {K::Label, "Label52", -1, 1, 2800, 840, 1600, 285, "קידומת משמאל:", "Left prefix:"},
    {K::Text, "txtXLeftPrefix", -1, 1, 1800, 810, 900, 315, ""},
    {K::Label, "Label7", -1, 1, 7900, 1200, 1000, 285, "רוחב בנק':", "Width-Pt:"},
    {K::Text, "txtUserResoX", -1, 1, 7100, 1170, 700, 315, ""},
    {K::Text, "txtUserResoY", -1, 1, 6300, 1170, 700, 315, ""},
    {K::Check, "chkCDigit", -1, 1, 4300, 1200, 1900, 285, "ספרת ביקורת?", "Check digit?"},
    {K::Check, "ChkShowDesc", -1, 1, 2300, 1200, 1900, 285, "הצג גם כטקסט?", "Show text?"},
    {K::Label, "lblDimX", -1, 1, 7900, 1560, 1000, 285, "עובי קו:", "Line:"},
    {K::Text, "txtDimX", -1, 1, 7100, 1530, 700, 315, ""},
    {K::Label, "lblWideBarRatio", -1, 1, 5300, 1560, 1000, 285, "יחס עובי:", "Ratio:"},
    {K::Text, "txtWideBarRatio", -1, 1, 4500, 1530, 700, 315, ""},
    {K::Label, "Label42", -1, 1, 6600, 2040, 2300, 285, "מבנה דף המדבקות:", "Page layout:"},
    {K::Text, "txtRows", -1, 1, 7900, 2370, 700, 315, ""},
    {K::Label, "Label10", -1, 1, 6900, 2400, 900, 285, "שורות", "Lines"},
    {K::Text, "txtCols", -1, 1, 6100, 2370, 700, 315, ""},
    {K::Label, "Label35", -1, 1, 4300, 2400, 1700, 285, "מדבקות בכל שורה", "Labels per line"},
    {K::Label, "Label43", -1, 1, 1500, 2760, 7400, 285, "פתיחה אוטומטית של חלון בחירת מדפסת בהצגת המדבקות?",
     "Open print dialog automaticaly?"},
    {K::Check, "chkOpenPrintDlg", -1, 1, 1100, 2760, 300, 285, ""},
    {K::Label, "Label16", -1, 1, 6600, 3180, 2300, 285, "הגדרות טקסט:", "Text Definitions:"},
    {K::Label, "Label12", -1, 1, 6300, 3540, 2600, 285, "מספר תוים מקסימלי לטקסט:", "Max chars. in text:"},
    {K::Text, "txtMaxTextLen", -1, 1, 5500, 3510, 700, 315, ""},
    {K::Label, "Label13", -1, 1, 3600, 3540, 1800, 285, "שוליים למדבקה:", "Label margins:"},
    {K::Label, "Label15", -1, 1, 2800, 3540, 700, 285, "עליונים:", "Upper:"},
    {K::Text, "txtLabTop", -1, 1, 2100, 3510, 600, 315, ""},
    {K::Label, "Label14", -1, 1, 1300, 3540, 700, 285, "תחתונים:", "Lower:"},
    {K::Text, "txtLabBottom", -1, 1, 600, 3510, 600, 315, ""},

    {K::Label, "lblFont", -1, 2, 5000, 120, 1500, 285, "גופן", "Font"},
    {K::Label, "Label8", -1, 2, 3200, 120, 1000, 285, "עובי", "Thickness"},
    {K::Label, "Label4", -1, 2, 2650, 120, 450, 285, "קו תחתי", "U"},
    {K::Label, "Label5", -1, 2, 2150, 120, 450, 285, "נטוי", "I"},
    {K::Label, "Label17", -1, 2, 1400, 120, 700, 285, "גובה", "Height"},
    {K::Label, "Label18", -1, 2, 700, 120, 650, 285, "מסגרת", "Frame"},

    {K::Button, "cmdClose", -1, -1, 7700, 4800, 1400, 375, "אישור", "OK"},
    {K::Button, "cmdCancel", -1, -1, 6200, 4800, 1400, 375, "ביטול", "Cancel"},
};
// clang-format on

// The controls of row i on tabs 0 and 2.
std::vector<ControlDef> RowDesign() {
    // Indexed controls of every row: tab 0 holds the content and tab 2 the font and frame, eight
    // controls per row on each.
    std::vector<ControlDef> d;
    for (int i = 0; i < kRows; ++i) {
        // Rows are 500 apart from 750: row 0 at 750, row 3 at 2250, below the header labels at 420
        // on tab 0 and 120 on tab 2.
        const int32_t top = 750 + i * 500;
        d.push_back({K::Check, "chkXCell", i, 0, 8600, top, 300, 285, ""});
        d.push_back({K::Combo, "cmbXFld", i, 0, 5600, top, 2900, 315, ""});
        d.push_back({K::Combo, "cmbVType", i, 0, 4300, top, 1200, 315, ""});
        d.push_back({K::Combo, "CmbAlign", i, 0, 3300, top, 950, 315, ""});
        d.push_back({K::Combo, "CmbDirection", i, 0, 2300, top, 950, 315, ""});
        d.push_back({K::Text, "txtPrefix", i, 0, 1200, top, 1050, 315, ""});
        // These labels act as buttons; the constructor wires their clicks to lblAdd_Click and
        // lblDel_Click with this row's index.
        d.push_back({K::Label, "lblAdd", i, 0, 650, top, 500, 285, "הכנס", "Insert"});
        d.push_back({K::Label, "lblDel", i, 0, 120, top, 500, 285, "הוצא", "Drop"});
        // lblFCap has a single caption; SSTab1_Click replaces it with the row's chosen field
        // whenever tab 2 is opened.
        d.push_back({K::Label, "lblFCap", i, 2, 6600, top, 2400, 285, "תאור"});
        d.push_back({K::Combo, "CmbFont", i, 2, 5000, top, 1500, 315, ""});
        d.push_back({K::Text, "txtFontSize", i, 2, 4300, top, 600, 315, ""});
        d.push_back({K::Combo, "CmbWeight", i, 2, 3200, top, 1000, 315, ""});
        d.push_back({K::Check, "ChkUL", i, 2, 2750, top, 300, 285, ""});
        d.push_back({K::Check, "ChkItalic", i, 2, 2250, top, 300, 285, ""});
        d.push_back({K::Text, "txtHeight", i, 2, 1400, top, 600, 315, ""});
        d.push_back({K::Check, "ChkBorder", i, 2, 800, top, 300, 285, ""});
    }
    return d;
}

// The tabs are built with the Hebrew captions; SetEnglishTexts replaces the first three with
// kTabsEnglish.
const char* const kTabsHebrew[] = {"תוכן ועיצוב התאים", "הגדרות נוספות", "עיצוב התאים - עוד"};
const char* const kTabsEnglish[] = {"Fields content and design", "Page and Barcode definitions",
                                    "Fields design - More"};

// A field of the record, of one of the types the record holds.
using FieldRef = std::variant<bool*, uint8_t*, int16_t*, float*, std::string*>;
// A field of a part of the record (a row's cell, the barcode, the page), of
// the same types.
template <class Part>
using PartField =
    std::variant<bool Part::*, uint8_t Part::*, int16_t Part::*, float Part::*, std::string Part::*>;

// A control and the field it shows.
template <class Part>
struct ControlField {
    // The name of the control, looked up with the row index for cells and without an index for the
    // other parts.
    const char* control;
    // Member pointer into Part; Bindings applies it to a given record to get a FieldRef.
    PartField<Part> field;
};

// The controls and their fields, part by part, in the order they are moved
// (to and from the record; a row's also from row to row).
// clang-format off
const ControlField<LabelCell> kCellControls[] = {
    {"chkXCell", &LabelCell::UseCell},
    {"cmbXFld", &LabelCell::FldID},
    {"cmbVType", &LabelCell::ViewType},
    {"CmbFont", &LabelCell::Font},
    {"txtFontSize", &LabelCell::FontSize},
    {"CmbWeight", &LabelCell::FontWeight},
    {"ChkUL", &LabelCell::FontUL},
    {"ChkItalic", &LabelCell::FontItalic},
    {"CmbAlign", &LabelCell::Align},
    {"CmbDirection", &LabelCell::Direction},
    {"txtPrefix", &LabelCell::Prefix},
    {"txtHeight", &LabelCell::Height},
    {"ChkBorder", &LabelCell::Border},
};
// Single controls, so they are bound with index -1 and their fields live in the record's Bar.
const ControlField<LabelBarDef> kBarControls[] = {
    {"cmbXBarType", &LabelBarDef::BarType},
    {"txtXBarH", &LabelBarDef::BarHeight},
    {"txtXBarLeftLen", &LabelBarDef::LeftLen},
    {"txtXLeftPrefix", &LabelBarDef::LeftPrefix},
    {"txtUserResoX", &LabelBarDef::UserResoX},
    {"txtUserResoY", &LabelBarDef::UserResoY},
    {"chkCDigit", &LabelBarDef::CheckDigit},
    {"ChkShowDesc", &LabelBarDef::ShowDesc},
    {"txtDimX", &LabelBarDef::DimX},
    {"txtWideBarRatio", &LabelBarDef::WideBarRatio},
};
// These fields are members of LabelDefinition itself, so the part accessor returns the record
// unchanged.
const ControlField<LabelDefinition> kPageControls[] = {
    {"txtCols", &LabelDefinition::PageCols},
    {"txtRows", &LabelDefinition::PageRows},
    {"chkOpenPrintDlg", &LabelDefinition::PageAutoPrint},
    {"txtMaxTextLen", &LabelDefinition::MaxTextLen},
    {"txtLabTop", &LabelDefinition::LabTop},
    {"txtLabBottom", &LabelDefinition::LabBottom},
};
// clang-format on

struct Binding {
    const char* control;
    // Row number for cell controls, -1 for single controls; MoveBindings chooses the indexed or
    // the plain lookup by its sign.
    int index;
    // Resolves the field in whichever record is passed, so the same bindings serve the shared
    // record and a copy of it.
    std::function<FieldRef(LabelDefinition&)> field;
};

// The controls and their fields in the order they are moved: the rows, then
// the barcode and page controls.
std::vector<Binding> Bindings() {
    // Built anew on every call: kRows times 13 cell bindings, then 10 barcode and 6 page bindings.
    std::vector<Binding> b;
    // part gives the part of a record that the controls' fields belong to.
    const auto bind = [&b](const auto& controls, int index, auto part) {
        for (const auto& c : controls) {
            // part and the member pointer are captured by value because the stored lambda outlives
            // this loop; the record is supplied only when the binding is used.
            b.push_back({c.control, index, [part, field = c.field](LabelDefinition& d) {
                             // std::visit calls the lambda with the member pointer's concrete
                             // type, and &(part(d).*m) gives the FieldRef alternative of that same
                             // type.
                             return std::visit([&](auto m) -> FieldRef { return &(part(d).*m); }, field);
                         }});
        }
    };
    for (int i = 0; i < kRows; ++i)
        bind(kCellControls, i, [i](LabelDefinition& d) -> LabelCell& { return d.Cells[size_t(i)]; });
    bind(kBarControls, -1, [](LabelDefinition& d) -> LabelBarDef& { return d.Bar; });
    bind(kPageControls, -1, [](LabelDefinition& d) -> LabelDefinition& { return d; });
    return b;
}

// A single-precision number as text, in as few digits as read back the same.
std::string SingleText(float f) {
    // With no format argument to_chars writes the shortest text that reads back as the same float,
    // so 0.01f gives 0.01; to_string is used only if the buffer is too small.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(f);
}

double FieldNumber(const FieldRef& f) {
    // Numeric view used for lists and check boxes: strings read as 0, and true as -1, the Basic
    // value of True.
    return std::visit(
        [](auto* p) -> double {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>)
                return 0;
            else if constexpr (std::is_same_v<T, bool>)
                return *p ? -1 : 0;
            else
                return static_cast<double>(*p);
        },
        f);
}

std::string FieldText(const FieldRef& f) {
    // Text view for text boxes; byte and short fields go through int so that a uint8_t prints as a
    // number rather than as a character.
    return std::visit(
        [](auto* p) -> std::string {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>)
                return *p;
            else if constexpr (std::is_same_v<T, bool>)
                return *p ? "True" : "False";
            else if constexpr (std::is_same_v<T, float>)
                return SingleText(*p);
            else
                return std::to_string(static_cast<int>(*p));
        },
        f);
}

// Stores a value converted to the field's type as Basic converts: text that
// is not a number raises 13, a number out of the type's range 6.
void SetField(const FieldRef& f, const Variant& v) {
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>) {
                *p = v.toString();
            } else if constexpr (std::is_same_v<T, bool>) {
                *p = v.toBool();
            } else if constexpr (std::is_same_v<T, float>) {
                // The range is checked before narrowing, so for example 1e39 raises Overflow
                // instead of being cast to float.
                const double d = v.toDouble();
                if (std::fabs(d) > std::numeric_limits<float>::max())
                    throw VbError(VbError::Overflow, "Overflow");
                *p = static_cast<float>(d);
            } else if constexpr (std::is_same_v<T, uint8_t>) {
                // The value is rounded with roundHalfEven first, so the 0 to 255 check applies to
                // the rounded value.
                const double d = roundHalfEven(v.toDouble());
                if (d < 0 || d > 255) throw VbError(VbError::Overflow, "Overflow");
                *p = static_cast<uint8_t>(d);
            } else {
                *p = toInt16Checked(v.toDouble());
            }
        },
        f);
}

// Moves one value between a control and its field by the control's kind.
void GetSetFormLabDef(int mode, forms::Control c, const FieldRef& field) {
    using CK = forms::ControlKind;
    // Only the four kinds below move a value; labels and any other kind are skipped in both
    // directions.
    switch (c.kind()) {
        case CK::ComboBox:
        case CK::ListBox:
            if (mode == 1) {
                // A stored value the list has no entry for leaves the list
                // without a choice, so OK keeps the field as it is.
                const double v = FieldNumber(field);
                // A stored 5 in a list of three entries clears the choice; a negative stored value
                // leaves the current ListIndex untouched.
                if (v >= c.listCount())
                    c.setProperty("ListIndex", Variant(int16_t{-1}));
                else if (v >= 0)
                    c.setProperty("ListIndex", Variant(static_cast<int16_t>(v)));
            } else if (c.listIndex() >= 0) {
                // The chosen index is stored through SetField, so a field type too narrow for it
                // raises the error of the conversion.
                SetField(field, Variant(static_cast<int16_t>(c.listIndex())));
            }
            break;
        case CK::CheckBox:
            if (mode == 1) {
                const double v = FieldNumber(field);
                // Both -1 (True from FieldNumber) and 1 check the box; any other number unchecks
                // it.
                c.setProperty("Value", Variant(static_cast<int16_t>(v == -1 || v == 1 ? 1 : 0)));
            } else {
                // Only Value 1 stores true; every other Value stores false.
                SetField(field, Variant(c.property("Value").toInteger() == 1));
            }
            break;
        case CK::OptionButton:
            // Option buttons take a Boolean Value and give back whatever Value the control holds,
            // converted by SetField.
            if (mode == 1)
                c.setProperty("Value", Variant(FieldNumber(field) != 0));
            else
                SetField(field, c.property("Value"));
            break;
        case CK::TextBox:
            // Text boxes go through FieldText and SetField; text that is not a number raises when
            // it is stored into a numeric field.
            if (mode == 1)
                c.setText(FieldText(field));
            else
                SetField(field, Variant(c.text()));
            break;
        default:
            break;
    }
}

// Moves every bound value between the form's controls and the record: 1 to
// the controls, 2 to the record.
void MoveBindings(int mode, const forms::Form& f, LabelDefinition& def) {
    // In mode 2 the first control that fails to convert stops the loop, and the fields before it
    // are already written into def.
    for (const Binding& b : Bindings()) {
        // Row controls are looked up by array index, single controls by name only.
        const forms::Control c = b.index < 0 ? f.control(b.control) : f.control(b.control, b.index);
        GetSetFormLabDef(mode, c, b.field(def));
    }
}

}  // namespace

frmLabDefM::frmLabDefM(QWidget* parent) : QDialog(parent) {
    setObjectName("frmLabDefM");
    setProperty("orviForm", true);
    setModal(true);
    setWindowTitle(QString::fromUtf8("הגדרות מדבקה ישירה"));
    setLayoutDirection(Qt::RightToLeft);
    forms::setDesignGeometry(this, 0, 0, kFormWidth, kFormHeight);

    auto* tabs = new QTabWidget(this);  // owned by the form
    tabs->setObjectName(QStringLiteral("SSTab1"));
    forms::setDesignGeometry(tabs, 60, 60, kTabWidth, kTabHeight);
    // The three pages are added before BuildControls, which is handed the tab widget along with
    // each control's tab number.
    for (const char* caption : kTabsHebrew) tabs->addTab(new QWidget, QString::fromUtf8(caption));
    forms::BuildControls(this, kDesign, tabs);
    const std::vector<ControlDef> rows = RowDesign();
    // Row controls are built after the fixed ones, from the list RowDesign generates.
    forms::BuildControls(this, rows, tabs);

    const forms::Form f = form();
    // Starting values, shown until a record is loaded; the tooltips show the ranges as text only.
    f.control("txtDimX").setText("0.01");
    f.control("txtDimX").widget()->setToolTip(QStringLiteral("0.005 - 0.5"));
    f.control("txtWideBarRatio").setText("2.2");
    f.control("txtWideBarRatio").widget()->setToolTip(QStringLiteral("2.0 - 3.0"));

    // -1 marks single controls; the row labels below are wired one by one with i captured by
    // value.
    forms::OnClick(this, "cmdClose", -1, [this] { cmdClose_Click(); });
    forms::OnClick(this, "cmdCancel", -1, [this] { cmdCancel_Click(); });
    forms::OnClick(this, "lblDimX", -1, [this] { lblDimX_Click(); });
    forms::OnClick(this, "lblWideBarRatio", -1, [this] { lblWideBarRatio_Click(); });
    forms::OnClick(this, "Label49", -1, [this] { Label49_Click(); });
    for (int i = 0; i < kRows; ++i) {
        forms::OnClick(this, "lblAdd", i, [this, i] { lblAdd_Click(i); });
        forms::OnClick(this, "lblDel", i, [this, i] { lblDel_Click(i); });
    }
    forms::OnTabChange(this, "SSTab1", [this] { SSTab1_Click(); });
    forms::OnUnload(this, [this] { Form_Unload(); });
    // Form_Unload runs on unload and also when the dialog finishes, whether by OK, Cancel or
    // closing; it only clears a pointer, so running it twice changes nothing.
    connect(this, &QDialog::finished, this, [this] { Form_Unload(); });
}

void frmLabDefM::Show(const forms::Form& card) {
    // The card is kept so that Form_Activate can fill the field lists from its LblFldDesc
    // captions.
    card_ = card;
    Form_Activate();
    CurrentUi().showForm(*this, true);
}

void frmLabDefM::Form_Activate() {
    // Each step runs on its own in Skipping, so a failing step is passed over and the later ones
    // still run.
    Skipping([&] { SetEnglishTexts(); });
    Skipping([&] { form().control("SSTab1").setProperty("Tab", Variant(int16_t{0})); });
    Skipping([&] {
        // The lists are filled before the record is loaded, so the stored indexes have entries to
        // select; an index past a list's end clears the choice.
        if (card_) FillXFld(*card_);
    });
    Skipping([&] { FillCombos(); });
    Skipping([&] { GetSetFormLabDefs(1); });
}

void frmLabDefM::Form_Unload() {
    // The shared label definition is left as it is; only the card reference is dropped.
    shared().MainCardRef = nullptr;
}

void frmLabDefM::FillXFld(const forms::Form& card) {
    const forms::Form f = form();
    // Each row's list takes the captions in the order of the card's LblFldDesc indexes, so a
    // stored FldID is a position in that order, not a control index.
    const std::vector<int> fields = card.indexes("LblFldDesc");
    for (int i = 0; i < kRows; ++i) {
        forms::Control list = f.control("cmbXFld", i);
        // Cleared first so that repeated activations do not append the entries again.
        list.clear();
        for (int j : fields) list.addItem(card.control("LblFldDesc", j).caption());
    }
}

void frmLabDefM::FillCombos() {
    const forms::Form f = form();
    const auto fill = [&](const char* name, std::initializer_list<std::string> entries) {
        for (int i = 0; i < kRows; ++i) {
            forms::Control list = f.control(name, i);
            list.clear();
            for (const std::string& e : entries) list.addItem(e);
        }
    };
    // The stored value is the entry's position: cmbVType stores 0 for its first entry and 1 for
    // its second.
    fill("cmbVType", {LangText(76) + ":", LangText(21)});
    // Stored as the list index: 0 Arial, 1 David, 2 Miriam.
    fill("CmbFont", {"Arial", "David", "Miriam"});
    fill("CmbWeight", {LangText(77), LangText(78), LangText(79)});
    fill("CmbAlign", {LangText(80), LangText(81), LangText(82)});
    // Index 0 is stored as left to right, 1 as right to left.
    fill("CmbDirection", {LangText(84), LangText(83)});
}

void frmLabDefM::GetSetFormLabDefs(int mode) {
    // OK works on a copy: if any control fails to convert, controlsToRecord throws before the
    // assignment and the shared record stays as it was.
    if (mode == 2) {
        LabelDefinition def = shared().CurrentLabelDef;
        controlsToRecord(def);
        shared().CurrentLabelDef = std::move(def);
        return;
    }
    // Any mode other than 2 loads the controls; the shared record is only read here.
    MoveBindings(1, form(), shared().CurrentLabelDef);
}

void frmLabDefM::controlsToRecord(LabelDefinition& def) {
    MoveBindings(2, form(), def);
}

// Copies all 13 cell controls of row from into row to; the record is not touched until OK.
void frmLabDefM::MoveCell(int from, int to, bool clear) {
    const forms::Form f = form();
    for (const ControlField<LabelCell>& cell : kCellControls) {
        const forms::Control src = f.control(cell.control, from);
        forms::Control dst = f.control(cell.control, to);
        // Check boxes copy Value and combos ListIndex; every other kind, text boxes included,
        // copies its text.
        switch (src.kind()) {
            case forms::ControlKind::CheckBox:
                dst.setProperty("Value", src.property("Value"));
                break;
            case forms::ControlKind::ComboBox:
                dst.setProperty("ListIndex", src.property("ListIndex"));
                break;
            default:
                dst.setText(src.text());
                break;
        }
    }
    // Only the use flag, field and view type of the source row are reset; its font and layout
    // controls keep their values.
    if (!clear) return;
    f.control("chkXCell", from).setProperty("Value", Variant(int16_t{0}));
    f.control("cmbXFld", from).setProperty("ListIndex", Variant(int16_t{-1}));
    f.control("cmbVType", from).setProperty("ListIndex", Variant(int16_t{0}));
}

void frmLabDefM::SetEnglishTexts() {
    // Runs once per instance and only for a language index of 1 or more; later activations skip
    // it.
    if (shared().LangIndex < 1 || englishDone_) return;
    englishDone_ = true;
    setWindowTitle(QStringLiteral("Direct print design and definitions"));
    const forms::Form f = form();
    f.self().setProperty("RightToLeft", Variant(false));
    const std::vector<forms::Control> controls = f.controls();
    SetCaptionsFromTags(controls, std::nullopt);
    forms::Control tabs = f.control("SSTab1");
    // The pages are stepped through by setting Tab, mirroring with the tab widget's width and
    // setting captions on each.
    const int count = tabs.property("Tabs").toInteger();
    for (int t = 0; t < count; ++t) {
        tabs.setProperty("Tab", Variant(static_cast<int16_t>(t)));
        MirrorControls(controls, tabs.width(), tabs);
        SetCaptionsFromTags(controls, tabs);
    }
    // kTabsEnglish has three entries, so the captions of any further pages are left unchanged.
    for (int t = 0; t < count && t < 3; ++t) tabs.setTabCaption(t, kTabsEnglish[t]);
}

void frmLabDefM::cmdClose_Click() {
    // A control that cannot be converted shows its error, keeps the dialog open and leaves the
    // shared record unchanged.
    try {
        GetSetFormLabDefs(2);
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, LangText(1));
        return;
    }
    accept();
}

void frmLabDefM::cmdCancel_Click() {
    // Closing discards the edits on screen; the shared record was only read on activation.
    reject();
}

void frmLabDefM::lblAdd_Click(int index) {
    // With 7 rows, inserting at 2 moves 5 to 6, 4 to 5, 3 to 4 and 2 to 3, then leaves row 2
    // cleared; row 6's old content is overwritten, and the last row has nothing below it to shift.
    if (index >= kRows - 1) return;
    // The loop runs from the bottom up so that each row is copied down before it is overwritten.
    for (int j = kRows - 2; j >= index; --j) MoveCell(j, j + 1, true);
}

void frmLabDefM::lblDel_Click(int index) {
    // With 7 rows, deleting 2 moves 3 to 2 through 6 to 5 and clears row 6; a click on the last
    // row does nothing.
    if (index >= kRows - 1) return;
    // The loop runs from the top down so that each row takes the row below before that row is
    // itself replaced.
    for (int j = index; j <= kRows - 2; ++j) MoveCell(j + 1, j, true);
}

void frmLabDefM::lblDimX_Click() {
    // Restores the starting value the constructor put in the box.
    form().control("txtDimX").setText("0.01");
}

void frmLabDefM::lblWideBarRatio_Click() {
    form().control("txtWideBarRatio").setText("2.2");
}

void frmLabDefM::Label49_Click() {
    const forms::Control bar = form().control("cmbXBarType");
    // Shows the point size of the type list's font, or 0 when the control has no widget.
    const float size = bar.widget() ? static_cast<float>(bar.widget()->font().pointSizeF()) : 0.0f;
    CurrentUi().msgBox(SingleText(size), forms::MsgButtons::OK, forms::MsgIcon::None, "");
}

void frmLabDefM::SSTab1_Click() {
    const forms::Form f = form();
    // Only tab 2 is refreshed: each row's caption there takes the text of the row's chosen field
    // at the moment the tab opens.
    if (f.control("SSTab1").property("Tab").toInteger() != 2) return;
    for (int i = 0; i < kRows; ++i)
        Skipping([&] { f.control("lblFCap", i).setCaption(f.control("cmbXFld", i).text()); });
}

}  // namespace orvi
