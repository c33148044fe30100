// Wiring of the card's command buttons and the error boundary of their
// handlers: an error a handler does not trap ends the command with a
// critical box instead of leaving the event handler.
#pragma once

#include <functional>
#include <string>

namespace orvi {

class MainCard;
class Progress;

// Runs a command's work; an error ends it with a critical box under the title.
void ReportingErrors(const std::string& title, const std::function<void()>& work);

// Runs a step of a command with the standard handler: an error is shown in a
// critical box under language text 1, and the command goes on with its next
// step.
void ReportedStep(const std::function<void()>& step);

// Runs an operation as a card command, the boundary of its errors. While it
// runs the card's other commands are refused and Stop stays live. An
// OperationError is shown under its own title, an OptionsError under language
// text 1, any other error under Title. Returns false when the operation failed
// or was refused because another one was running.
bool RunOperation(MainCard& card, const std::string& title, const std::function<void(Progress&)>& work);

// Calls the handler when the card's button (found by name, and index for an
// array element; -1 for none) is clicked, through the forms' event wiring. A
// button the card lacks is passed over. While an operation runs, only
// cmdStop's handler is called (the card's event gate, GateCardEvents).
void OnClick(MainCard& card, const char* name, int index, std::function<void()> handler);

// Sets the card's event gate: while an operation runs, only the events of
// cmdStop reach their handlers.
void GateCardEvents(MainCard& card);

}  // namespace orvi
