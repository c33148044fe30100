// The scan positions of the document import: per document kind the last
// document entry read and the entry the next scan starts from, which the
// user edits, or resets for every kind at once. Kept by the card; loads
// anew on every show.
#pragma once

#include <QDialog>

#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

class frmEditRanges : public QDialog {
    Q_OBJECT
public:
    explicit frmEditRanges(QWidget* parent = nullptr);

    void Show();
    void Form_Load();
    void SetEnglishTexts();
    // Every kind's next scan starts from entry 0; one statement, no question.
    void cmdNoneItems_Click();
    void cmdClose_Click();

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSEditRange();
    forms::DataControl& DataDocs();

private:
    void build();
};

}  // namespace orvi
