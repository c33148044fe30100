// Runs one statement of a procedure that ignores every error: a failing
// statement is skipped and the caller goes on with its next one (the card's
// start-up, the step handlers of its range fields, a tab change).
#pragma once

namespace orvi {

template <class F>
void SkipOnError(F&& statement) noexcept {
    try {
        statement();
    } catch (...) {
    }
}

}  // namespace orvi
