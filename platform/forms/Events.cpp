/*
 * Connects a form's handlers to its controls' signals and events, finding each control by name
 * and, for a control array, by index. Every handler is wrapped by gated(), which at each event
 * looks for the form's gate among the form's children and asks it about the control's name, so a
 * gate set or replaced after wiring still applies. Key presses and the close of a non-dialog form
 * are seen through event filters that only observe and never consume the event. Each wiring
 * function returns false without connecting anything when the control is missing or of a kind
 * without that event.
 */
#include "platform/forms/Events.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <utility>

#include "platform/forms/Control.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/Widgets.h"

namespace orvi::forms {

namespace {

// gated() finds the gate by this object name among the form's children, while SetEventGate finds
// it by its type.
const char* const kGateName = "orviEventGate";

// Holds a form's gate as a child object, so that it lives as long as the form.
class EventGate : public QObject {
public:
    explicit EventGate(QObject* parent) : QObject(parent) { setObjectName(kGateName); }
    std::function<bool(std::string_view)> gate;
};

// Runs the handler when the form's gate lets the control's events through.
template <class... Args>
auto gated(QWidget* form, std::string name, std::function<void(Args...)> handler) {
    // The name is copied so it outlives the caller's string_view. A form without a gate, or whose
    // gate holds an empty function, runs every handler.
    return [form, name = std::move(name), handler = std::move(handler)](Args... args) {
        for (QObject* child : form->children()) {
            if (child->objectName() != kGateName) continue;
            if (auto* g = dynamic_cast<EventGate*>(child); g && g->gate && !g->gate(name)) return;
        }
        handler(args...);
    };
}

QWidget* find(QWidget* form, std::string_view name, int index) {
    const Form f(form);
    // Index -1 looks up a plain control and any other index an element of a control array;
    // checking has() first makes a missing control yield nullptr instead of a call to control() on
    // it.
    if (index < 0 ? !f.has(name) : !f.has(name, index)) return nullptr;
    return (index < 0 ? f.control(name) : f.control(name, index)).widget();
}

// Basic's key code of a key: Enter 13, Escape 27, Backspace 8, Tab 9, Delete
// 46; letters and digits by their capital character code.
int keyCode(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Delete:
            return 46;
        default:
            // Only the printable range 0x20 to 0x7e passes through. Qt reports letters as
            // capitals, so both 'a' and 'A' give Qt::Key_A, 65. Any other key gives 0.
            return e.key() >= 0x20 && e.key() <= 0x7e ? e.key() : 0;
    }
}

class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<void(int)> handler)
        : QObject(parent), handler_(std::move(handler)) {}
    // Returning false lets the widget still receive every key press; the handler only observes it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) handler_(keyCode(*static_cast<QKeyEvent*>(event)));
        return false;
    }

private:
    std::function<void(int)> handler_;
};

class CloseFilter : public QObject {
public:
    CloseFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}
    // Returning false lets the close go ahead after the handler runs.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

Grid* findGrid(QWidget* form, std::string_view name) {
    return qobject_cast<Grid*>(find(form, name, -1));
}

}  // namespace

// An existing gate has its function replaced rather than a second gate added, so each form keeps
// one gate object.
void SetEventGate(QWidget* form, std::function<bool(std::string_view)> gate) {
    for (QObject* child : form->children())
        if (auto* g = dynamic_cast<EventGate*>(child)) {
            g->gate = std::move(gate);
            return;
        }
    (new EventGate(form))->gate = std::move(gate);  // owned by the form
}

bool OnClick(QWidget* form, std::string_view name, int index, std::function<void()> handler) {
    QWidget* w = find(form, name, index);
    auto run = gated(form, std::string(name), std::move(handler));
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // clicked carries a checked flag, which this lambda drops because run takes no arguments.
        QObject::connect(button, &QAbstractButton::clicked, form, [run] { run(); });
        return true;
    }
    if (auto* label = qobject_cast<ClickableLabel*>(w)) {
        QObject::connect(label, &ClickableLabel::clicked, form, run);
        return true;
    }
    return false;
}

bool OnChange(QWidget* form, std::string_view name, int index, std::function<void()> handler) {
    QWidget* w = find(form, name, index);
    auto run = gated(form, std::string(name), std::move(handler));
    if (auto* text = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(text, &QLineEdit::textChanged, form, [run] { run(); });
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, form, [run] { run(); });
        return true;
    }
    // Only a checkable button reports a change; a plain button falls through to false.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
        QObject::connect(button, &QAbstractButton::toggled, form, [run] { run(); });
        return true;
    }
    return false;
}

bool OnKeyDown(QWidget* form, std::string_view name, int index, std::function<void(int)> handler) {
    QWidget* w = find(form, name, index);
    if (!w) return false;
    // The filter is parented to the widget, so it is deleted with it; each call installs another
    // filter, so wiring the same control twice runs both handlers.
    w->installEventFilter(new KeyFilter(w, gated(form, std::string(name), std::move(handler))));
    return true;
}

bool OnTabChange(QWidget* form, std::string_view name, std::function<void()> handler) {
    auto* tabs = qobject_cast<QTabWidget*>(find(form, name, -1));
    if (!tabs) return false;
    auto run = gated(form, std::string(name), std::move(handler));
    QObject::connect(tabs, &QTabWidget::currentChanged, form, [run] { run(); });
    return true;
}

bool OnRowColChange(QWidget* form, std::string_view grid, std::function<void()> handler) {
    Grid* g = findGrid(form, grid);
    if (!g) return false;
    // The gate is asked with the grid's name, since grids have no index here.
    QObject::connect(g, &Grid::RowColChange, form, gated(form, std::string(grid), std::move(handler)));
    return true;
}

bool OnDblClick(QWidget* form, std::string_view grid, std::function<void()> handler) {
    Grid* g = findGrid(form, grid);
    if (!g) return false;
    QObject::connect(g, &Grid::DblClick, form, gated(form, std::string(grid), std::move(handler)));
    return true;
}

bool OnAfterEdit(QWidget* form, std::string_view grid, std::function<void(int, int)> handler) {
    Grid* g = findGrid(form, grid);
    if (!g) return false;
    QObject::connect(g, &Grid::AfterEdit, form, gated(form, std::string(grid), std::move(handler)));
    return true;
}

bool OnCellButtonClick(QWidget* form, std::string_view grid, std::function<void(int, int)> handler) {
    Grid* g = findGrid(form, grid);
    if (!g) return false;
    QObject::connect(g, &Grid::CellButtonClick, form, gated(form, std::string(grid), std::move(handler)));
    return true;
}

// The unload handler is not gated. A dialog reports it through finished, which fires however the
// dialog ends; any other form uses a close event filter.
void OnUnload(QWidget* form, std::function<void()> handler) {
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        QObject::connect(dialog, &QDialog::finished, form, [handler = std::move(handler)] { handler(); });
        return;
    }
    form->installEventFilter(new CloseFilter(form, std::move(handler)));
}

}  // namespace orvi::forms
