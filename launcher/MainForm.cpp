#include "launcher/MainForm.h"

#include <QApplication>
#include <QCloseEvent>

#include "control/card/MainCardObject.h"
#include "platform/forms/Units.h"

namespace orvi {

namespace {

// The window's client area and the card's place in it, in twips.
constexpr int32_t kClientWidth = 10590;
constexpr int32_t kClientHeight = 7530;
constexpr int32_t kCardWidth = 10575;
constexpr int32_t kCardHeight = 7515;

}  // namespace

MainForm::MainForm(const std::string& commandLine) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orvilab"));
    setFixedSize(forms::twipsToPixels(kClientWidth), forms::twipsToPixels(kClientHeight));

    RegisterClasses(classes_);
    card_ = classes_.create(kMainCardProgId);
    QWidget* view = card_->window();
    view->setParent(this);
    view->setObjectName(QStringLiteral("MainCard1"));
    view->setGeometry(0, 0, forms::twipsToPixels(kCardWidth), forms::twipsToPixels(kCardHeight));

    // Start-up errors are the card's business: the window is shown all the same.
    try {
        card_->put("CommandLine", Variant(commandLine));
    } catch (...) {
    }
    try {
        card_->call("InitCard", {});
    } catch (...) {
    }
}

MainForm::~MainForm() = default;

void MainForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // Other windows the card opened (a modeless logon form) do not keep the
    // program alive.
    QApplication::quit();
}

}  // namespace orvi
