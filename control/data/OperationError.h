// The typed errors of long operations, and the question an operation asks when
// its policy is to report an error and let the user choose to go on.
//
// An operation throws; the card's command is the boundary that shows the
// message under the error's title. OptionsError is thrown before any work is
// done, so nothing has been changed when it reaches the user.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace orvi {

// A failure of an operation: Title is the box title the operation's policy
// gives it, what() the engine's or driver's own text.
class OperationError : public std::runtime_error {
public:
    OperationError(std::string title, const std::string& text) : std::runtime_error(text), title_(std::move(title)) {}
    const std::string& Title() const { return title_; }

private:
    std::string title_;
};

// A value typed into a control that the operation cannot take; Control names it.
class OptionsError : public std::runtime_error {
public:
    OptionsError(std::string control, const std::string& text)
        : std::runtime_error(text), control_(std::move(control)) {}
    const std::string& Control() const { return control_; }

private:
    std::string control_;
};

// The answer to an error the operation may go on after.
enum class ErrorAnswer { Continue, GiveUp };

// Asked with the text of the question to show (the operation has composed it)
// and its title. The card answers from a Yes/No box; tests script the answers.
using OnError = std::function<ErrorAnswer(const std::string& title, const std::string& text)>;

}  // namespace orvi
