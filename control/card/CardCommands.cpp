/*
 * Turns a std::exception escaping card work into a critical message box. RunOperation also guards
 * the card's running flag so only one operation runs at a time, and GateCardEvents reads the same
 * flag so that, while it is set, only cmdStop's events pass.
 */
#include "control/card/CardCommands.h"

#include <exception>
#include <string_view>
#include <utility>

#include "control/card/MainCard.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/Events.h"

namespace orvi {

void ReportingErrors(const std::string& title, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, title);
    }
}

void ReportedStep(const std::function<void()>& step) {
    ReportingErrors(LangText(1), step);
}

bool RunOperation(MainCard& card, const std::string& title, const std::function<void(Progress&)>& work) {
    // A refused call returns before touching the flag, so the running operation's guard stays in
    // charge.
    if (card.OperationRunning()) return false;
    card.SetOperationRunning(true);
    // The guard's destructor clears the flag whether work returns or throws, so a failed operation
    // does not leave the card's commands blocked.
    struct Done {
        MainCard& card;
        ~Done() { card.SetOperationRunning(false); }
    } done{card};
    const auto show = [](const std::string& text, const std::string& boxTitle) {
        CurrentUi().msgBox(text, forms::MsgButtons::OK, forms::MsgIcon::Critical, boxTitle);
    };
    try {
        work(card.Progress());
        return true;
    } catch (const OperationError& e) {
        show(e.what(), e.Title().empty() ? title : e.Title());
    } catch (const OptionsError& e) {
        show(e.what(), LangText(1));
    } catch (const std::exception& e) {
        show(e.what(), title);
    }
    return false;
}

void OnClick(MainCard& card, const char* name, int index, std::function<void()> handler) {
    forms::OnClick(&card, name, index, std::move(handler));
}

void GateCardEvents(MainCard& card) {
    // The gate holds the card by reference, so the card must outlive its event wiring.
    forms::SetEventGate(&card, [&card](std::string_view control) {
        return !card.OperationRunning() || control == "cmdStop";
    });
}

}  // namespace orvi
