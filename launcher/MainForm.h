// The launcher's only window: it hosts one main card, created by its program
// identifier, hands it the program's command line and starts it. Closing the
// window ends the program.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "platform/automation/Automation.h"

namespace orvi {

class MainForm : public QWidget {
    Q_OBJECT
public:
    // Creates the card and starts it with the command line (the program's
    // arguments joined by single blanks). Raises VbError when the card
    // cannot be created.
    explicit MainForm(const std::string& commandLine);
    ~MainForm() override;

    QWidget* card() const { return card_ ? card_->window() : nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    automation::Registry classes_;
    // Destroyed before the window's own children, so the card goes first.
    std::unique_ptr<automation::Object> card_;
};

}  // namespace orvi
