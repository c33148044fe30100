// The delivery log form: logs the shipments of the last document scan, shows
// the route and report pages, and opens the log editor (frmEditDLog). The
// work is DLogPages'; this form reads its options from the controls and
// applies the error policies.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>

#include "control/dlog/DLogPages.h"
#include "platform/forms/Control.h"

namespace orvi {

namespace forms {
class DataControl;
class Grid;
}  // namespace forms

class frmDLog : public QDialog {
    Q_OBJECT
public:
    explicit frmDLog(QWidget* parent = nullptr);

    void Show();
    // Shows a written page; the page window by default.
    std::function<void(const std::filesystem::path&)> ShowPage;
    // The user's temporary folder the pages are written to.
    std::function<std::filesystem::path()> PageFolder;

    void Form_Load();
    void FillCmbTrnspCode(forms::Control combo);
    void cmdAddToLog_Click();
    void cmdRoutePages_Click();
    void cmdRunReport_Click();
    void cmdEditLog_Click();
    void LblToDate_Click();
    void cmdClose_Click();

    // The options as the controls hold them now; a date text that is not a
    // date raises.
    DLogOptions ReadOptions();
    forms::Form form() { return forms::Form(this); }

private:
    void build();
    std::filesystem::path tempDb() const;
};

class frmEditDLog : public QDialog {
    Q_OBJECT
public:
    explicit frmEditDLog(QWidget* parent = nullptr);

    void Show();
    void Form_Load();
    void ReArrangeDLog();
    void DelAccountDef_Click();
    void cmdClose_Click();

    forms::Form form() { return forms::Form(this); }
    forms::Grid& VSDLog();
    forms::DataControl& DataDLog();

private:
    void build();
};

}  // namespace orvi
