// The user-defined field picker: the user picks a company table (items,
// business partners, document headers, document lines) and one of its user
// fields by description, and gets back the table and the field's name
// ("U_" and its alias). Fields without a description are not offered.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace orvi {

// The picker's result: table 1 items, 2 business partners, 3 document
// headers, 4 document lines, 0 nothing chosen; the field's name.
struct UFDFieldChoice {
    int16_t Table = 0;
    std::string FieldName;
    bool operator==(const UFDFieldChoice&) const = default;
};

// "OITM", "OCRD", "OINV", "INV1" for tables 1 to 4; "" for any other.
std::string UFDTableName(int16_t table);
// "I", "C", "H", "L" for tables 1 to 4; "" for any other.
std::string UFDTablePrefix(int16_t table);

class frmSelectUFD : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectUFD(QWidget* parent = nullptr);

    // Shows the form modally with the table at list position preset (0-based;
    // negative: the first) chosen, its list locked unless allowChange.
    // Returns the pick; Cancel, the window's close button and OK with no
    // field chosen all give {0, ""}.
    UFDFieldChoice Show(int16_t preset, bool allowChange);

    void Form_Load();
    void SetEnglishTexts();
    void FillCmbField(int16_t table);
    void RefreshFields();
    void RefreshFieldName();
    void CmbSelectTable_Click();
    void cmbSelectField_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    int16_t UFDPresetIndex = 0;
    bool UFDAllowChange = true;
    UFDFieldChoice UFDChoice;

    forms::Form form() { return forms::Form(this); }

private:
    void build();
    std::vector<UFDFieldChoice> fieldChoices_;
    bool loading_ = false;
};

// Shows the owner's one picker (created on first use and kept as the owner's
// child) and returns the pick.
UFDFieldChoice SelectUFDField(QWidget& owner, int16_t preset, bool allowChange);

}  // namespace orvi
