// The item selection form: the items of the local items store in a bound
// grid, where the user ticks the items to print and sets their copies, finds
// items by code, barcode, name or supplier part, marks the parts of a product
// tree, and starts the card's check list or label printing. Every choice is
// written into tItems at once; the print order is left in ItemsOrderField
// and ItemsOrderDir. One instance is kept by the card and loads anew on
// every show.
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

class frmSelectItem : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectItem(QWidget* parent = nullptr);

    // Builds the form as designed, loads it and shows it modally.
    void Show();

    // The item information page of the key, from the company database or
    // from the local files; label output fills it in.
    std::function<void(const std::string& key, bool fromCompany)> OpenItemPage;

    void Form_Load();
    void Form_Unload();
    std::string BuildItemsQuery(const std::string& filter, bool onlyMarked, int sortBy, int sortOrder,
                                bool makeUpdate) const;
    void ArrangeGrid();
    void SetPrintOrder();
    void FindItemByField();
    void FindItemByName(int mode);
    void SaveLoadFormSettings(uint8_t mode, int part);
    void SetEnglishTexts();

    void cmdFindKey_Click();
    void txtToItemKey_KeyDown(int keyCode);
    void CmdAllCopies_Click();
    void CmdAllItems_Click();
    void cmdNoneItems_Click();
    void cmdShowMarked_Click();
    void cmdShowAll_Click();
    void cmdMarkByTree_Click();
    void cmdSaveDef2_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void VSSelectItems_AfterEdit(int row, int col);
    void VSSelectItems_DblClick();

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSSelectItems();
    forms::DataControl& DataItems();

private:
    void build();
    void showList(bool onlyMarked, const std::string& filter);
    void setAllTicks(bool ticked);
};

}  // namespace orvi
