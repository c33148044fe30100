// What the selection forms share: their two error policies, the card they
// call back, their English texts, and their saved column widths and item
// card choice.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace orvi {

class CardCallbacks;
namespace forms {
class Form;
class Grid;
}  // namespace forms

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

// In English (a language index above 0) gives the form the caption and its
// English layout, a failing step ignored, and returns true; in Hebrew leaves
// the form as designed and returns false.
bool SwitchToEnglish(const forms::Form& form, const char* caption);

// Mode 1 saves the width (twips) of every column of the grid under the
// prefix and the column's number in the form's section; mode 2 loads them,
// a column without a saved width keeping its own.
void SaveLoadColumnWidths(uint8_t mode, forms::Grid& grid, const std::string& section,
                          const std::string& prefix);

// Mode 1 saves, mode 2 loads where the item card is read from: the two
// OptItmCard options (the company's card first) in the form's section.
void SaveLoadItemCardChoice(uint8_t mode, const forms::Form& form, const std::string& section);

}  // namespace orvi
