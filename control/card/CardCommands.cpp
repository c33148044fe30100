#include "control/card/CardCommands.h"

#include <QAbstractButton>
#include <exception>

#include "control/card/CurrentUi.h"
#include "control/card/MainCard.h"

namespace orvi {

void ReportingErrors(const std::string& title, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, title);
    }
}

void OnClick(MainCard& card, const char* name, int index, std::function<void()> handler) {
    const forms::Form controls = card.Controls();
    if (index < 0 ? !controls.has(name) : !controls.has(name, index)) return;
    const forms::Control button = index < 0 ? controls.control(name) : controls.control(name, index);
    auto* widget = qobject_cast<QAbstractButton*>(button.widget());
    if (!widget) return;
    QObject::connect(widget, &QAbstractButton::clicked, &card, [handler = std::move(handler)] { handler(); });
}

}  // namespace orvi
