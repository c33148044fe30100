// Reads the partners' price lists from the company database into the account
// definitions: the user names the partners' user field that holds the price
// list (typed or picked), the form reads it and keeps the field's name in the
// settings store on OK. Kept by the account definitions form.
#pragma once

#include <QDialog>

#include "platform/forms/Control.h"

namespace orvi {

class frmAccDefFromSBO : public QDialog {
    Q_OBJECT
public:
    explicit frmAccDefFromSBO(QWidget* parent = nullptr);

    void Show();
    void Form_Load();
    void SetEnglishTexts();
    void ImgPRM_Click();
    void cmdFromSBO_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    forms::Form form() { return forms::Form(this); }

private:
    void build();
};

}  // namespace orvi
