// Wiring of the card's command buttons and the error boundary of their
// handlers: an error a handler does not trap ends the command with a
// critical box instead of leaving the event handler.
#pragma once

#include <functional>
#include <string>

namespace orvi {

class MainCard;

// Runs a command's work; an error ends it with a critical box under the title.
void ReportingErrors(const std::string& title, const std::function<void()>& work);

// Calls the handler when the card's button (found by name, and index for an
// array element; -1 for none) is clicked. A button the card lacks is passed over.
void OnClick(MainCard& card, const char* name, int index, std::function<void()> handler);

}  // namespace orvi
