/*
 * Builds the page window and its automation object. The window holds a web view, a File menu and a
 * read-only address bar; the address bar follows the view's URL and the window title follows the
 * page's title. Print chooses the printer and keeps a QPrinter in printer_ while the view prints.
 * Every outcome, whether an early refusal or the view's printFinished, passes through finishPrint,
 * which releases the printer, shows a box on failure and emits PrintDone. PageWindowObject reaches
 * the window through a QPointer, which becomes null once the window deletes itself on close.
 */
#include "platform/browser/PageWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/forms/CurrentUi.h"
#include "platform/printers/Printers.h"

namespace orvi::browser {

PageWindow::PageWindow() : view_(new QWebEngineView(this)) {
    // Closing deletes the window. The automation object's QPointer then becomes null, and require
    // raises error 462.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(view_);
    resize(1000, 760);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* print = file->addAction(QStringLiteral("&Print"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &PageWindow::Print);
    QAction* close = file->addAction(QStringLiteral("&Close"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    addressBar_ = addToolBar(QStringLiteral("Address"));
    addressBar_->setMovable(false);
    address_ = new QLineEdit(addressBar_);
    address_->setReadOnly(true);
    addressBar_->addWidget(address_);
    // The read-only address bar shows each URL the view reaches, including those reached by
    // following links.
    connect(view_, &QWebEngineView::urlChanged, this,
            [this](const QUrl& url) { address_->setText(url.toDisplayString()); });
    connect(view_, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);

    // window.print() of the page.
    connect(view_, &QWebEngineView::printRequested, this, [this] {
        // Emitted before printing starts, so that listeners hear of the page's request first.
        emit PrintRequested();
        Print();
    });
    connect(view_, &QWebEngineView::printFinished, this, [this](bool ok) {
        // A failure carries a reason; a success carries an empty one, as PrintDone promises.
        finishPrint(ok, ok ? QString() : QStringLiteral("The print system did not accept the page."));
    });
}

PageWindow::~PageWindow() = default;

void PageWindow::SetFullScreen(bool on) {
    fullScreen_ = on;
    // A hidden window only remembers the setting; SetVisible applies it when the window is shown.
    if (isVisible()) on ? showFullScreen() : showNormal();
}

void PageWindow::SetMenuBar(bool on) {
    menuBarShown_ = on;
    menuBar()->setVisible(on);
}

void PageWindow::SetAddressBar(bool on) {
    addressBarShown_ = on;
    addressBar_->setVisible(on);
}

void PageWindow::SetVisible(bool on) {
    if (!on) return hide();
    fullScreen_ ? showFullScreen() : show();
    raise();
    activateWindow();
}

void PageWindow::Navigate(const std::string& target) {
    const QString text = QString::fromStdString(target);
    QUrl url;
    // A path is taken as a file name whatever it holds ("#" included); only
    // a text with a scheme is a URL.
    if (text.startsWith('/') || !text.contains(':'))
        url = QUrl::fromLocalFile(text);
    else
        url = QUrl(text);
    view_->setUrl(url);
}

std::string PageWindow::TargetPrinter() {
    std::string name = PageSetupPrinter();
    if (name.empty()) name = DefaultPrinter();
    return name;
}

void PageWindow::Print() {
    // While printer_ is set, a print is still running. A second request is dropped without a
    // PrintDone for it.
    if (printer_) return;  // one print at a time
    const std::string name = TargetPrinter();
    if (name.empty())
        return finishPrint(false, QStringLiteral("No printer is chosen and there is no default printer."));
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    // A null QPrinterInfo means the print system knows no printer of that name.
    if (info.isNull())
        return finishPrint(false, QStringLiteral("The printer \"%1\" is not installed or the print system "
                                                 "does not answer.")
                                      .arg(QString::fromStdString(name)));
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setDocName(windowTitle().isEmpty() ? QStringLiteral("page") : windowTitle());
    // The view prints asynchronously and reports through printFinished. printer_ must therefore
    // live until finishPrint, which is why it is a member rather than a local.
    if (!printer_->isValid())
        return finishPrint(false,
                           QStringLiteral("The printer \"%1\" cannot be used.").arg(info.printerName()));
    view_->print(printer_.get());
}

void PageWindow::finishPrint(bool ok, const QString& reason) {
    // The printer is released first, so a new print may start even from a handler of PrintDone.
    printer_.reset();
    if (!ok)
        CurrentUi().msgBox(reason.toStdString(), forms::MsgButtons::OK, forms::MsgIcon::Critical, "Print");
    emit PrintDone(ok, reason);
}

namespace {

// The automation face of one page window. The window lives on when this
// object is released; its properties then act on nothing.
class PageWindowObject final : public automation::Object {
public:
    // The window has no parent, and QPointer does not own it, so releasing this object leaves the
    // window open.
    PageWindowObject() : window_(new PageWindow) {}

    Variant get(std::string_view member) override {
        PageWindow& w = require();
        if (automation::sameMember(member, "FullScreen")) return Variant(w.FullScreen());
        if (automation::sameMember(member, "MenuBar")) return Variant(w.MenuBarShown());
        if (automation::sameMember(member, "AddressBar")) return Variant(w.AddressBarShown());
        if (automation::sameMember(member, "Visible")) return Variant(w.isVisible());
        // noSuchMember never returns, so no value is needed after it.
        automation::noSuchMember(kPageWindowProgId, member);
    }

    void put(std::string_view member, const Variant& value) override {
        PageWindow& w = require();
        if (automation::sameMember(member, "FullScreen")) return w.SetFullScreen(value.toBool());
        if (automation::sameMember(member, "MenuBar")) return w.SetMenuBar(value.toBool());
        if (automation::sameMember(member, "AddressBar")) return w.SetAddressBar(value.toBool());
        if (automation::sameMember(member, "Visible")) return w.SetVisible(value.toBool());
        automation::noSuchMember(kPageWindowProgId, member);
    }

    Variant call(std::string_view member, std::span<const Variant> args) override {
        PageWindow& w = require();
        if (automation::sameMember(member, "Navigate")) {
            // Only the first argument is used; any further arguments are ignored.
            if (args.empty()) throw VbError(449, "Argument not optional");
            w.Navigate(args[0].toString());
            return {};
        }
        automation::noSuchMember(kPageWindowProgId, member);
    }

    QWidget* window() override { return window_.data(); }

private:
    PageWindow& require() {
        // The user closed the window: like a browser that has quit.
        if (!window_) throw VbError(462, "The remote server machine does not exist or is unavailable");
        return *window_;
    }
    QPointer<PageWindow> window_;
};

}  // namespace

void RegisterPageWindow(automation::Registry& registry) {
    // Each create makes a new object with a new window.
    registry.add(kPageWindowProgId, [] { return std::make_unique<PageWindowObject>(); });
}

}  // namespace orvi::browser
