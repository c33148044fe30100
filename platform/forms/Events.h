// Events of a form's controls, wired by the control's name (and index for an
// element of a control array, -1 for none) to the form's handlers. Form code
// never connects to widgets itself. A form may set a gate: a handler runs only
// while the gate lets its control's events through (the card lets only its
// Stop button through while an operation runs).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class QWidget;

namespace orvi::forms {

// The gate of the form's events: called with the control's name (without the
// index) before each handler; false drops the event. Replaces an earlier gate.
void SetEventGate(QWidget* form, std::function<bool(std::string_view control)> gate);

// Each returns false, wiring nothing, when the form has no such control (or it
// is of a kind without that event).

// A button, picture button, check box, option button, clickable label or image clicked.
bool OnClick(QWidget* form, std::string_view name, int index, std::function<void()> handler);
// Wires the clicks of the named controls (none an element of a control
// array) to the form's handlers, a pair each.
template <class F>
void OnClicks(F* form, std::initializer_list<std::pair<std::string_view, void (F::*)()>> clicks) {
    for (const auto& [name, handler] : clicks)
        OnClick(form, name, -1, [form, handler] { (form->*handler)(); });
}
// A text box's text edited, a combo box's choice changed, a check box or option button changed.
bool OnChange(QWidget* form, std::string_view name, int index, std::function<void()> handler);
// A key pressed in the control, with Basic's key code (13 Enter, 27 Escape,
// letters and digits by their capital character code).
bool OnKeyDown(QWidget* form, std::string_view name, int index, std::function<void(int keyCode)> handler);
// The current tab of a tab control changed.
bool OnTabChange(QWidget* form, std::string_view name, std::function<void()> handler);
// Grid events: current cell changed, double click, after an edit (row,
// column), cell button clicked (row, column).
bool OnRowColChange(QWidget* form, std::string_view grid, std::function<void()> handler);
bool OnDblClick(QWidget* form, std::string_view grid, std::function<void()> handler);
bool OnAfterEdit(QWidget* form, std::string_view grid, std::function<void(int row, int col)> handler);
bool OnCellButtonClick(QWidget* form, std::string_view grid, std::function<void(int row, int col)> handler);
// The form closed by its window's close button (or Escape): the form's unload.
void OnUnload(QWidget* form, std::function<void()> handler);

}  // namespace orvi::forms
