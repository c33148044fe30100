// The one way logic code talks to the user outside its own forms: message
// boxes and questions, file dialogs, the wait cursor, pumping pending events,
// and showing forms. The program uses the Qt dialogs (qtUi); tests install a
// scripted double (ScriptedUi) so that no test ever waits on a dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace orvi::forms {

// Icons and button sets of a message box, with Basic's numbers.
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgButtons {
    OK = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
    bool save = false;
    std::string title;
    // Basic's filter form: "Description|*.ext;*.ext2|Description|*.*".
    std::string filter;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
    bool overwritePrompt = true;  // save dialogs only
    // The entry of the filter chosen when the dialog opens, 1 for the first.
    int filterIndex = 1;
};

// The entries of a Basic filter as the Qt dialogs take them, "Description
// (patterns)", one per pair; a pattern "*.*" becomes "*", so that it matches
// every name as it did, also names without an extension.
std::vector<std::string> QtNameFilters(std::string_view basicFilter);

class UiServices {
public:
    virtual ~UiServices() = default;

    virtual MsgAnswer msgBox(std::string_view text, MsgButtons buttons, MsgIcon icon,
                             std::string_view title) = 0;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
    virtual void setWaitCursor(bool on) = 0;
    // Lets pending events run once (Basic's DoEvents).
    virtual void doEvents() = 0;
    // Shows a form: modal forms return when closed, modeless ones at once.
    virtual void showForm(QWidget& form, bool modal) = 0;

    // A Yes/No question with the question icon; true for Yes.
    bool ask(std::string_view text, std::string_view title) {
        return msgBox(text, MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes;
    }
};

// The Qt dialogs of the running program.
UiServices& qtUi();

// Shows the wait cursor for the life of the guard.
class WaitCursor {
public:
    explicit WaitCursor(UiServices& ui) : ui_(ui) { ui_.setWaitCursor(true); }
    ~WaitCursor() { ui_.setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UiServices& ui_;
};

}  // namespace orvi::forms
