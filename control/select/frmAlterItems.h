// The alternate item keys editor: the partners' own item numbers and barcodes
// of tAlterKeys, filtered by up to two exact values and sorted; the user
// deletes a row, gives the selected rows one alternate barcode, or prints the
// list. The key columns (partner, item) are shown but not edited. Kept by
// the card; loads anew on every show.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

class frmAlterItems : public QDialog {
    Q_OBJECT
public:
    explicit frmAlterItems(QWidget* parent = nullptr);

    void Show();
    void Form_Load();
    void SetEnglishTexts();
    void CmdShowAlterKeys_Click();
    void cmdSetAltBar_Click();
    void DelAccountDef_Click();
    // Prints the list under the name "Alternate items" (on the printer named,
    // after the print dialog when asked for).
    bool cmdPrintAltKeys_Click(bool showDialog = true, const std::string& printer = {});
    void cmdClose_Click();

    // Loads the form's saved choices (the card's settings group of the form).
    std::function<void(const forms::Form&)> LoadSettings;

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSAlterKeys();
    forms::DataControl& DataAlterKeys();

private:
    void build();
};

}  // namespace orvi
