// The document types to include: per type a scan tick and a drafts tick of
// tDocTypes in the main database, which the document preparation reads.
// Kept by the card; loads anew on every show.
#pragma once

#include <QDialog>

#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

class frmDocType : public QDialog {
    Q_OBJECT
public:
    explicit frmDocType(QWidget* parent = nullptr);

    void Show();
    void Form_Load();
    void SetEnglishTexts();
    void cmdAllDocTypes_Click();
    void cmdNoDocTypes_Click();
    void cmdClose_Click();

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSDocTypes();
    forms::DataControl& DataDocType();

private:
    void build();
};

}  // namespace orvi
