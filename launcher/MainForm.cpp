#include "launcher/MainForm.h"

#include <QApplication>
#include <QCloseEvent>

#include "control/card/MainCardObject.h"
#include "platform/forms/Units.h"

namespace orvi {

namespace {

// The window's client area is the card's size and this margin, in twips.
constexpr int32_t kClientMargin = 15;

}  // namespace

MainForm::MainForm(const std::string& commandLine) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Orvilab"));

    RegisterClasses(classes_);
    card_ = classes_.create(kMainCardProgId);
    QWidget* view = card_->window();
    view->setParent(this);
    view->setObjectName(QStringLiteral("MainCard1"));
    // The card is as large as its design, and taller when its tab captions
    // need more than one row; the window fits it.
    view->setGeometry(0, 0, view->width(), view->height());
    const int margin = forms::twipsToPixels(kClientMargin);
    setFixedSize(view->width() + margin, view->height() + margin);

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
