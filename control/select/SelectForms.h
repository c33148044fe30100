// What the selection forms share: their two error policies, the card they
// call back, and their saved column widths.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace orvi {

class CardCallbacks;
namespace forms {
class Grid;
}

// Layout steps ignore a failing statement and go on with the next.
template <class F>
void IgnoringErrors(F&& statement) noexcept {
    try {
        statement();
    } catch (...) {
    }
}

// Runs the action; a failure ends it with a critical box under the title.
void ReportingTo(const std::string& title, const std::function<void()>& action);

// The card held in MainCardRef; error 91 when the form was opened without one.
CardCallbacks& RequireCard();

// Mode 1 saves the width (twips) of every column of the grid under the
// prefix and the column's number in the form's section; mode 2 loads them,
// a column without a saved width keeping its own.
void SaveLoadColumnWidths(uint8_t mode, forms::Grid& grid, const std::string& section,
                          const std::string& prefix);

}  // namespace orvi
