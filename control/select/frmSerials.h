// The serial and batch numbers of one document line (the line the document
// selection form hands over in the shared serial values): the user ticks
// which get labels, changes quantity and copies, adds a row by hand and
// deletes rows. Changes are stored at once. Kept by the document selection
// form; loads anew on every show.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

class frmSerials : public QDialog {
    Q_OBJECT
public:
    explicit frmSerials(QWidget* parent = nullptr);

    void Show();
    void Form_Load();
    // The serial rows of the line, RecID last (hidden) as the key of edits.
    std::string BuildDocLinesQuery(const std::string& wizFileId, const std::string& headNumber,
                                   int16_t lineNum) const;
    void RearrangeDocLines();
    void SetEnglishTexts();
    void cmdAddLine_Click();
    void DelAccountDef_Click();
    void CmdAllLines_Click();
    void cmdNoneLines_Click();
    void cmdClose_Click();

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSDocLines();
    forms::DataControl& DataDocLines();

private:
    void build();
};

}  // namespace orvi
