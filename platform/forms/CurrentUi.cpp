#include "platform/forms/CurrentUi.h"

namespace orvi::forms {
namespace {
// The one installed double; the user interface runs on one thread.
UiServices* installed = nullptr;
}  // namespace

UiServices& CurrentUi() { return installed ? *installed : qtUi(); }

UiServices* InstallUi(UiServices* ui) {
    UiServices* previous = installed;
    installed = ui;
    return previous;
}

}  // namespace orvi::forms
