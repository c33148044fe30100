// The user-interface services that logic code uses: the Qt dialogs, unless a
// test has installed its double with ScopedUi.
#pragma once

#include "platform/forms/UiServices.h"

namespace orvi::forms {

// The installed services, or the Qt dialogs when none is installed.
UiServices& CurrentUi();

// Installs ui (null: the Qt dialogs again) and returns what was installed.
UiServices* InstallUi(UiServices* ui);

// Installs a double for the life of the guard (tests).
class ScopedUi {
public:
    explicit ScopedUi(UiServices& ui) : previous_(InstallUi(&ui)) {}
    ~ScopedUi() { InstallUi(previous_); }
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    UiServices* previous_;
};

}  // namespace orvi::forms

namespace orvi {
using forms::CurrentUi;
using forms::ScopedUi;
}  // namespace orvi
