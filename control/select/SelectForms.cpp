/*
 * Helpers shared by the selection forms. ReportingTo and IgnoringErrors are the two ways these
 * forms handle failures. The settings helpers read and write under shared().AppRegName, with mode
 * 1 to save and mode 2 to load.
 */
#include "control/select/SelectForms.h"

#include "control/data/CtrlSetting.h"
#include "control/data/Shared.h"
#include "platform/forms/Control.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/RightToLeft.h"
#include "platform/settings/SettingsStore.h"

namespace orvi {

void ReportingTo(const std::string& title, const std::function<void()>& action) {
    // Only std::exception is caught; anything else passes up to the caller.
    try {
        action();
    } catch (const std::exception& e) {
        CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, title);
    }
}

CardCallbacks& RequireCard() {
    if (!shared().MainCardRef) throw VbError(91, "Object variable or With block variable not set");
    return *shared().MainCardRef;
}

bool SwitchToEnglish(const forms::Form& form, const char* caption) {
    // A language index of 0 or less leaves the designed Hebrew layout untouched.
    if (shared().LangIndex <= 0) return false;
    IgnoringErrors([&] { form.self().setCaption(caption); });
    IgnoringErrors([&] { EnglishLayout(form); });
    return true;
}

void SaveLoadColumnWidths(uint8_t mode, forms::Grid& grid, const std::string& section,
                          const std::string& prefix) {
    const std::string& app = shared().AppRegName;
    for (int i = 0; i < grid.Cols(); ++i) {
        // The key is the prefix plus the column number: prefix "W" and column 3 give "W3".
        const std::string key = prefix + std::to_string(i);
        // Any mode other than 1 or 2 does nothing.
        if (mode == 1) {
            SaveSetting(app, section, key, std::to_string(grid.ColWidth(i)));
        } else if (mode == 2) {
            // The current width is the default, so a column with no stored value is set to the
            // width it already has.
            const std::string text = GetSetting(app, section, key, std::to_string(grid.ColWidth(i)));
            try {
                grid.SetColWidth(i, std::stoi(text));
            } catch (const std::exception&) {
                // A width that is no number leaves the column as it is.
            }
        }
    }
}

void SaveLoadItemCardChoice(uint8_t mode, const forms::Form& form, const std::string& section) {
    const std::string& app = shared().AppRegName;
    SetGetCtrlSetting(mode, app, section, "ItmCard0", form.control("OptItmCard", 0), kKindValue,
                      Variant(true), nullptr);
    SetGetCtrlSetting(mode, app, section, "ItmCard1", form.control("OptItmCard", 1), kKindValue,
                      Variant(false), nullptr);
}

}  // namespace orvi
