// The packing form: one imported document's lines in a bound grid, a key box
// where the scanner types a code and Enter, and the buttons that approve,
// clear, recompute, print and report. The packing itself is PackingSession's;
// this form is its boundary: it reads the options from its controls at the
// start of each action and shows pictures, colours, boxes and focus.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "control/dlog/PackingSession.h"
#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

// Grid columns of the document lines: the fields from column 1 (column 0 is
// the grid's row marker), the line's RecID hidden at the end.
inline constexpr int kPackKeyCol = 1;
inline constexpr int kPackSuppliedCol = 4;
inline constexpr int kPackBalanceCol = 5;
inline constexpr int kPackRecIdCol = 9;

// The print options as the form's controls hold them.
PackingOptions ReadPackingOptions(forms::Form form);

class frmDocPacking : public QDialog {
    Q_OBJECT
public:
    explicit frmDocPacking(QWidget* parent = nullptr);
    ~frmDocPacking() override;

    void Show();

    // The card's label printing (PrintByDoc) and its sound player.
    std::function<void(int16_t index, int16_t copies)> PrintByDoc;
    std::function<void(const std::string& path)> PlaySound;
    // The document's kind, when the card knows it; otherwise it is found at
    // load from the number and the reference the card chose (MarkedDocRef).
    std::optional<int32_t> WizFileID;

    void Form_Load();
    void Form_Unload();
    void txtSearchKey_KeyPress(int keyCode);
    void cmdSearch_Click();
    void cmdApprove_Click();
    void cmdClearQuants_Click();
    void cmdRecalc_Click();
    void cmdClose_Click();
    void cmdPrintDocButt_Click();
    void cmdSaveDef8_Click();
    void cmdPrintAltKeys_Click();

    void RearrangeDocLines();
    int32_t GetDocument(int32_t number);
    void RepaintDocLines();
    void ShowLineByKey(const std::string& key);
    void GetSetPackingParams(uint8_t group, uint8_t mode);

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSDocLines();
    forms::DataControl& DataDocLines();
    int32_t LoadedDocNumber() const { return loadedDocNumber_; }
    PackingSession* Session() { return session_.get(); }

private:
    void build();
    void rearmBoxes();
    void showPicture(const char* source);
    std::optional<int32_t> findKind() const;

    std::unique_ptr<PackingSession> session_;
    int32_t loadedDocNumber_ = 0;
    std::optional<int32_t> kind_;
};

}  // namespace orvi
