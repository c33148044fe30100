// The document selection form: the imported document headers and, for the
// header in the current row, its lines, in two bound grids over the
// temporary document database. The user ticks headers and lines, sets the
// copies of a line, duplicates a line and edits its serial numbers
// (frmSerials). Every change is written into the database at once. One
// instance is kept by the card and loads anew on every show.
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

// The record source of the lines of one header (WizFileID and Number as
// the header grid shows them): a text that is not a whole number lists no
// line. With packSplit the serial number and the pack units change places.
std::string BuildDocLinesQuery(const std::string& kind, const std::string& number, bool packSplit);

// Adds a copy of every line of the document with that line number, each with
// a new RecID and every other field as it is.
void DuplicateDocLine(const std::string& dbPath, const std::string& kind, const std::string& number,
                      const std::string& line);

class frmSelectDocItem : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectDocItem(QWidget* parent = nullptr);

    void Show();

    // The item information page (company or local, with the header's
    // account) and the page of the selected documents; label output fills
    // them in.
    std::function<void(const std::string& key, bool fromCompany, const std::string& accountKey)> OpenItemPage;
    std::function<void(const std::string& dbPath, bool onlySelected)> OpenSelectDocPage;

    void Form_Load();
    void RearrangeDocLines();
    void SaveLoadFormSettings(uint8_t mode, int part);
    void SetEnglishTexts();

    void VSDocHeaders_RowColChange();
    void VSDocLines_DblClick();
    void CmdAllHeaders_Click();
    void cmdNoneHeaders_Click();
    void CmdAllLines_Click();
    void cmdNoneLines_Click();
    void cmdSerial_Click();
    void cmdDuplicat_Click();
    void cmdSelectList_Click();
    void cmdSaveDef2_Click();
    void cmdClose_Click();

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSDocHeaders();
    forms::Grid& VSDocLines();
    forms::DataControl& DataDocHeaders();
    forms::DataControl& DataDocLines();

private:
    void build();
    std::string dbPath() const;
};

}  // namespace orvi
