// The page window: shows a generated page and prints it. It is created by the
// program identifier "InternetExplorer.Application" through the automation
// registry, with the properties FullScreen, MenuBar, AddressBar and Visible
// and the method Navigate (a local path or a URL). The window outlives the
// object that created it and deletes itself when the user closes it.
//
// Printing (the menu's Print, or the page's own window.print()) goes to the
// page-setup printer (else the user's default printer) at that printer's
// resolution, with no dialog; a print that cannot be done is reported in a
// critical box saying why.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/Automation.h"

class QLineEdit;
class QPrinter;
class QToolBar;
class QWebEngineView;

namespace orvi::browser {

inline constexpr const char* kPageWindowProgId = "InternetExplorer.Application";

class PageWindow : public QMainWindow {
    Q_OBJECT
public:
    PageWindow();
    ~PageWindow() override;

    void SetFullScreen(bool on);
    void SetMenuBar(bool on);
    void SetAddressBar(bool on);
    void SetVisible(bool on);
    bool FullScreen() const { return fullScreen_; }
    bool MenuBarShown() const { return menuBarShown_; }
    bool AddressBarShown() const { return addressBarShown_; }
    // Loads the page at a local path (blanks, Hebrew and "#" are part of the
    // name) or at a URL ("file:", "http:", "about:").
    void Navigate(const std::string& target);

    // Prints the page shown; the outcome arrives through PrintDone (and a
    // failure is also shown in a box).
    void Print();

    QWebEngineView* View() const { return view_; }

    // The printer a print goes to: the page-setup printer, else the default.
    static std::string TargetPrinter();

signals:
    // The page asked to be printed (window.print()), before printing starts.
    void PrintRequested();
    // A print has ended; reason is empty on success.
    void PrintDone(bool ok, const QString& reason);

private:
    void finishPrint(bool ok, const QString& reason);

    QWebEngineView* view_;
    QToolBar* addressBar_;
    QLineEdit* address_;
    std::unique_ptr<QPrinter> printer_;
    bool fullScreen_ = false;
    bool menuBarShown_ = true;
    bool addressBarShown_ = true;
};

// Registers the page window's program identifier.
void RegisterPageWindow(automation::Registry& registry);

}  // namespace orvi::browser
