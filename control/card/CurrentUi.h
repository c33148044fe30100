// The user-interface services that logic code uses: the Qt dialogs, unless a
// test has installed its double in the shared state.
#pragma once

#include "control/data/Shared.h"
#include "platform/forms/UiServices.h"

namespace orvi {

inline forms::UiServices& CurrentUi() {
    return shared().Ui ? *shared().Ui : forms::qtUi();
}

// Installs a double for the life of the guard (tests).
class ScopedUi {
public:
    explicit ScopedUi(forms::UiServices& ui) : previous_(shared().Ui) { shared().Ui = &ui; }
    ~ScopedUi() { shared().Ui = previous_; }
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    forms::UiServices* previous_;
};

}  // namespace orvi
