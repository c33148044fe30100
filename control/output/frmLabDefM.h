// The label designer: the seven cells of the HTML label (which card field
// each shows, as text or barcode, and how), the barcode settings and the page
// grid, on three tabs. It edits the shared label definition in memory only:
// OK copies every control into it (all or nothing), Cancel leaves it as it
// was; the card stores it with its own save command. One instance is kept by
// the card and shown modally.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "control/data/LabelDefinition.h"
#include "platform/forms/Control.h"

namespace orvi {

class frmLabDefM : public QDialog {
    Q_OBJECT
public:
    explicit frmLabDefM(QWidget* parent = nullptr);

    // Shows the form modally over the card's controls (their LblFldDesc
    // captions are the fields offered).
    void Show(const forms::Form& card);

    // Activation: the English layout, tab 0, the lists, the record shown.
    void Form_Activate();
    void Form_Unload();

    void FillXFld(const forms::Form& card);
    void FillCombos();
    // mode 1: record to controls; mode 2: controls to record.
    void GetSetFormLabDefs(int mode);
    void MoveCell(int from, int to, bool clear);
    void SetEnglishTexts();

    void cmdClose_Click();
    void cmdCancel_Click();
    void lblAdd_Click(int index);
    void lblDel_Click(int index);
    void lblDimX_Click();
    void lblWideBarRatio_Click();
    void Label49_Click();
    void SSTab1_Click();

    forms::Form form() { return forms::Form(this); }

private:
    // Copies the controls into def; raises on the first control whose value
    // its field cannot take.
    void controlsToRecord(LabelDefinition& def);

    std::optional<forms::Form> card_;
    bool englishDone_ = false;
};

}  // namespace orvi
