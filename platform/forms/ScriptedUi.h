// A stand-in for the user in tests: answers to message boxes and file dialogs
// are queued in advance, every dialog is recorded, and nothing ever waits.
// A dialog with no queued answer, or a message box whose queued answer is
// none of its buttons, is reported through the failure hook (tests pass one
// that fails the test); a box with no answer gets Cancel, a dialog no file.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/UiServices.h"

namespace orvi::forms {

class ScriptedUi final : public UiServices {
public:
    struct Message {
        std::string text;
        std::string title;
        MsgButtons buttons;
        MsgIcon icon;
    };
    struct ShownForm {
        std::string name;
        bool modal;
    };

    // Without a hook, an unexpected dialog prints itself and aborts the
    // process, so a test can never hang on it unnoticed.
    explicit ScriptedUi(std::function<void(const std::string&)> onUnexpected = {});

    // Answers, used in the order queued.
    void queueAnswer(MsgAnswer answer) { answers_.push_back(answer); }
    void queueFile(std::optional<std::string> file) { files_.push_back(std::move(file)); }
    // Called while a form is "shown" (for example to fill it and close it).
    void onShowForm(std::function<void(QWidget&, bool modal)> handler) { formHandler_ = std::move(handler); }
    // Called at every pump of events with its number (1 is the first): what
    // the user does while a long operation runs (a click of Stop, say).
    void onDoEvents(std::function<void(int count)> handler) { doEventsHandler_ = std::move(handler); }

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<FileDialogRequest>& fileDialogs() const { return fileRequests_; }
    const std::vector<ShownForm>& shownForms() const { return shown_; }
    int doEventsCount() const { return doEvents_; }
    bool waitCursorOn() const { return waitDepth_ > 0; }
    // Answers queued but never asked for.
    size_t unusedAnswers() const { return answers_.size() + files_.size(); }

    MsgAnswer msgBox(std::string_view text, MsgButtons buttons, MsgIcon icon,
                     std::string_view title) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void setWaitCursor(bool on) override { waitDepth_ += on ? 1 : -1; }
    void doEvents() override {
        ++doEvents_;
        if (doEventsHandler_) doEventsHandler_(doEvents_);
    }
    void showForm(QWidget& form, bool modal) override;

private:
    void unexpected(const std::string& what);

    std::function<void(const std::string&)> onUnexpected_;
    std::function<void(QWidget&, bool)> formHandler_;
    std::function<void(int)> doEventsHandler_;
    std::deque<MsgAnswer> answers_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Message> messages_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<ShownForm> shown_;
    int doEvents_ = 0;
    int waitDepth_ = 0;
};

}  // namespace orvi::forms
