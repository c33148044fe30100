#include "control/card/CardCommands.h"

#include <QAbstractButton>
#include <exception>
#include <string_view>

#include "platform/forms/CurrentUi.h"
#include "control/card/MainCard.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"

namespace orvi {

void ReportingErrors(const std::string& title, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, title);
    }
}

bool RunOperation(MainCard& card, const std::string& title, const std::function<void(Progress&)>& work) {
    if (card.OperationRunning()) return false;
    card.SetOperationRunning(true);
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
    const forms::Form controls = card.Controls();
    if (index < 0 ? !controls.has(name) : !controls.has(name, index)) return;
    const forms::Control button = index < 0 ? controls.control(name) : controls.control(name, index);
    auto* widget = qobject_cast<QAbstractButton*>(button.widget());
    if (!widget) return;
    const bool isStop = std::string_view(name) == "cmdStop";
    QObject::connect(widget, &QAbstractButton::clicked, &card, [&card, isStop, handler = std::move(handler)] {
        if (card.OperationRunning() && !isStop) return;
        handler();
    });
}

}  // namespace orvi
