// The local item editor: the items of the items database in a grid, filtered
// by part of one field and sorted, whose name, unit, barcode and price the
// user corrects in place. The item code is shown but not edited: the other
// local tables refer to it. Kept by the card; loads anew on every show.
#pragma once

#include <QDialog>
#include <functional>

#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

class frmEditItems : public QDialog {
    Q_OBJECT
public:
    explicit frmEditItems(QWidget* parent = nullptr);

    void Show();
    void Form_Load();
    void SetEnglishTexts();
    void cmdShowItems_Click();
    void cmdClose_Click();

    // Loads the form's saved choices (the card's settings group of the form).
    std::function<void(const forms::Form&)> LoadSettings;

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSEditItems();
    forms::DataControl& DataEditItems();

private:
    void build();
};

}  // namespace orvi
