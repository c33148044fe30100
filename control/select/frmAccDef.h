// The label settings of single customers and suppliers (tAccountDef of the
// items database) in a grid: price list, label file, check field and its
// length, alternate label file. The form adds a row with default values,
// deletes the current row after a question, picks label files with the file
// dialog, reads price lists from the company database, prints the list and
// opens a partner's card page. Kept by the card; loads anew on every show.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

class frmAccDef : public QDialog {
    Q_OBJECT
public:
    explicit frmAccDef(QWidget* parent = nullptr);

    // Loads the rows and shows the form modally; a missing items database is
    // reported and opens nothing.
    void Show();
    void Form_Load();
    void SetEnglishTexts();
    void ReArrangeAccGrid();
    void FillCmbLabelFieldInGrid();
    void cmdAddAccount_Click();
    void DelAccountDef_Click();
    void cmdFromSBO_Click();
    bool cmdPrintAltKeys_Click(bool showDialog = true, const std::string& printer = {});
    void cmdClose_Click();
    // The cell button of the label file columns (3 and 6).
    void VSAccountDef_CellButtonClick(int row, int col);
    // A double click on column 0 opens the partner's card page.
    void VSAccountDef_DblClick();

    // The label program chosen on the card, for the label file dialog.
    int16_t LabelSoftType = 0;
    // The price-list drop-down ("|#n;n - name" ...); false leaves it empty.
    std::function<bool(std::string& list)> FillGridPriceListCombo;
    // Opens the card page of the partner with that code.
    std::function<void(const std::string& accountKey)> OpenCardHTML;

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSAccountDef();
    forms::DataControl& DataAccountDef();

private:
    void build();
};

}  // namespace orvi
