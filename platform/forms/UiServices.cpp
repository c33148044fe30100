/*
 * Provides the UiServices used in the running program, built on Qt widgets, together with the
 * conversion of a '|'-separated file filter into Qt name filters. QtUi maps the program's buttons,
 * icons and answers onto QMessageBox, runs a QFileDialog from a FileDialogRequest, drives the
 * override cursor and event pumping, and shows forms either modelessly or inside a local modal
 * event loop. qtUi() hands out one instance shared by the whole process.
 */
#include "platform/forms/UiServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace orvi::forms {

namespace {

// The size is passed explicitly because a string_view need not be null-terminated, and the bytes
// are read as UTF-8.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QStringList qtFilters(const std::string& filter) {
    QStringList out;
    for (const std::string& f : QtNameFilters(filter)) out << QString::fromStdString(f);
    return out;
}

// Ends a modal form's event loop when the form is hidden (closed). A
// minimised form is hidden from the screen but still open: it keeps its loop.
class HideWatcher : public QObject {
public:
    // The watcher holds the loop by reference, so it must not outlive it; in showForm both live in
    // the same stack frame.
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible()) loop_.quit();
        // Returning false lets the hide event still reach the form.
        return false;
    }

private:
    QEventLoop& loop_;
};

class QtUi final : public UiServices {
public:
    MsgAnswer msgBox(std::string_view text, MsgButtons buttons, MsgIcon icon,
                     std::string_view title) override {
        // The box has no parent, so it opens as a window of its own.
        QMessageBox box;
        box.setText(qs(text));
        box.setWindowTitle(qs(title));
        switch (icon) {
            case MsgIcon::Critical:
                box.setIcon(QMessageBox::Critical);
                break;
            case MsgIcon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case MsgIcon::Exclamation:
                box.setIcon(QMessageBox::Warning);
                break;
            case MsgIcon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MsgIcon::None:
                break;
        }
        using B = QMessageBox::StandardButton;
        QMessageBox::StandardButtons set;
        switch (buttons) {
            case MsgButtons::OK:
                set = B::Ok;
                break;
            case MsgButtons::OKCancel:
                set = B::Ok | B::Cancel;
                break;
            case MsgButtons::AbortRetryIgnore:
                set = B::Abort | B::Retry | B::Ignore;
                break;
            case MsgButtons::YesNoCancel:
                set = B::Yes | B::No | B::Cancel;
                break;
            case MsgButtons::YesNo:
                set = B::Yes | B::No;
                break;
            case MsgButtons::RetryCancel:
                set = B::Retry | B::Cancel;
                break;
        }
        box.setStandardButtons(set);
        // Any result not matched above, including Cancel, reads as Cancel.
        switch (box.exec()) {
            case B::Ok:
                return MsgAnswer::OK;
            case B::Abort:
                return MsgAnswer::Abort;
            case B::Retry:
                return MsgAnswer::Retry;
            case B::Ignore:
                return MsgAnswer::Ignore;
            case B::Yes:
                return MsgAnswer::Yes;
            case B::No:
                return MsgAnswer::No;
            default:
                return MsgAnswer::Cancel;
        }
    }

    std::optional<std::string> fileDialog(const FileDialogRequest& r) override {
        const QStringList filters = qtFilters(r.filter);
        QFileDialog dialog(nullptr, qs(r.title), qs(r.initialDir));
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // filterIndex counts from 1; an index out of range leaves the dialog's own default
            // choice.
            if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
                dialog.selectNameFilter(filters[r.filterIndex - 1]);
        }
        dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Open mode requires an existing file, while save mode accepts a new name.
        dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!r.defaultExt.empty()) dialog.setDefaultSuffix(qs(r.defaultExt));
        if (!r.fileName.empty()) dialog.selectFile(qs(r.fileName));
        // Qt asks before overwriting by default, so the option is set only when the request turns
        // that prompt off.
        if (r.save && !r.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Cancelling and accepting with no file both return nothing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }

    void setWaitCursor(bool on) override {
        // In a process without a widget application the cursor calls are skipped. Qt stacks
        // override cursors, so each on needs a matching off.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

    void doEvents() override {
        // Without an application object there are no events to pump, so the call does nothing.
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    void showForm(QWidget& form, bool modal) override {
        if (!modal) {
            form.show();
            form.raise();
            form.activateWindow();
            return;
        }
        // A form shown modally runs its own event loop until it is hidden
        // or closed; a form that is already up is brought forward instead of
        // failing.
        if (form.isVisible()) {
            form.raise();
            form.activateWindow();
            return;
        }
        // A QDialog runs its own exec loop and handles its modality itself.
        if (auto* dialog = qobject_cast<QDialog*>(&form)) {
            dialog->exec();
            return;
        }
        // The old modality is saved and restored afterwards, so a later modeless show behaves as
        // before.
        const Qt::WindowModality old = form.windowModality();
        form.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatcher watcher(loop);
        form.installEventFilter(&watcher);
        // Destroying the form or quitting the application also ends the loop, so the wait cannot
        // outlast either of them.
        QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                         &QEventLoop::quit);
        // The guard becomes null if the form is destroyed while it is shown, so the cleanup never
        // touches a deleted widget.
        QPointer<QWidget> guard(&form);
        form.show();
        // If showing the form already hid or deleted it, the loop is not entered, since no Hide
        // event would then come to end it.
        if (guard && guard->isVisible()) loop.exec();
        if (guard) {
            guard->removeEventFilter(&watcher);
            guard->setWindowModality(old);
        }
    }
};

}  // namespace

// "Text files|*.txt;*.log|All|*.*" gives "Text files (*.txt *.log)" and "All (*)". A final
// description with no patterns after it is dropped, because each entry needs both halves.
std::vector<std::string> QtNameFilters(std::string_view basicFilter) {
    const QStringList parts = qs(basicFilter).split(QLatin1Char('|'));
    std::vector<std::string> out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        }
        out.push_back((parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'))
                          .toStdString());
    }
    return out;
}

UiServices& qtUi() {
    // Built on first call and then shared by every caller for the rest of the process.
    static QtUi ui;
    return ui;
}

}  // namespace orvi::forms
