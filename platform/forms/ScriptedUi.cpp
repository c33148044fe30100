/*
 * Implements UiServices for tests without waiting on anyone. Each dialog method first records the
 * request and then takes the next answer from its own first-in, first-out queue; message boxes and
 * file dialogs have separate queues. Running out of answers, or a message-box answer that the box
 * has no button for, goes through unexpected(), which calls the test's hook when one is set and
 * otherwise prints and aborts. showForm never blocks: it logs the form and hands it to the
 * optional handler.
 */
#include "platform/forms/ScriptedUi.h"

#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvi::forms {

ScriptedUi::ScriptedUi(std::function<void(const std::string&)> onUnexpected)
    : onUnexpected_(std::move(onUnexpected)) {}

// When a hook is set, control returns to the caller after the hook runs, so each caller still
// returns a fallback result.
void ScriptedUi::unexpected(const std::string& what) {
    if (onUnexpected_) return onUnexpected_(what);
    std::fprintf(stderr, "unexpected dialog in a test: %s\n", what.c_str());
    std::abort();
}

namespace {

// Whether the box offers the answer as one of its buttons.
bool offers(MsgButtons buttons, MsgAnswer answer) {
    using A = MsgAnswer;
    switch (buttons) {
        case MsgButtons::OK:
            return answer == A::OK;
        case MsgButtons::OKCancel:
            return answer == A::OK || answer == A::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return answer == A::Abort || answer == A::Retry || answer == A::Ignore;
        case MsgButtons::YesNoCancel:
            return answer == A::Yes || answer == A::No || answer == A::Cancel;
        case MsgButtons::YesNo:
            return answer == A::Yes || answer == A::No;
        case MsgButtons::RetryCancel:
            return answer == A::Retry || answer == A::Cancel;
    }
    // Reached only for a buttons value outside the listed cases.
    return false;
}

}  // namespace

MsgAnswer ScriptedUi::msgBox(std::string_view text, MsgButtons buttons, MsgIcon icon,
                             std::string_view title) {
    // The box is recorded before the queue is checked, so even an unexpected box appears in
    // messages().
    messages_.push_back({std::string(text), std::string(title), buttons, icon});
    if (answers_.empty()) {
        unexpected("message box \"" + std::string(title) + "\": " + std::string(text));
        return MsgAnswer::Cancel;
    }
    const MsgAnswer a = answers_.front();
    answers_.pop_front();
    // An answer the box has no button for was queued for another box.
    if (!offers(buttons, a))
        unexpected("answer " + std::to_string(static_cast<int>(a)) + " to message box \"" +
                   std::string(title) + "\": " + std::string(text));
    // If the hook returns, the mismatched answer is still handed back.
    return a;
}

// A queued nullopt stands for a cancelled dialog. That is different from an empty queue, which
// also reports through unexpected().
std::optional<std::string> ScriptedUi::fileDialog(const FileDialogRequest& request) {
    fileRequests_.push_back(request);
    if (files_.empty()) {
        unexpected("file dialog \"" + request.title + "\"");
        return std::nullopt;
    }
    auto f = files_.front();
    files_.pop_front();
    return f;
}

void ScriptedUi::showForm(QWidget& form, bool modal) {
    // Forms are recorded by object name, so forms need names to be told apart in shownForms().
    shown_.push_back({form.objectName().toStdString(), modal});
    if (formHandler_) formHandler_(form, modal);
}

}  // namespace orvi::forms
