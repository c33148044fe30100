#include "control/data/ConnParams.h"

#include <exception>

#include "control/data/Shared.h"
#include "platform/settings/SettingsStore.h"

namespace orvi {

void LoadConnParams() {
    auto& s = shared();
    const struct {
        std::string& value;
        const char* key;
        const char* def;
    } params[] = {{s.ConnServer, "ConnServer", "server"},
                  {s.ConnUID, "ConnUID", "sa"},
                  {s.ConnPWD, "ConnPWD", ""},
                  {s.ConnDataBase, "ConnDataBase", kDefaultConnDataBase}};
    // One read of the store for the four values.
    SettingsStore store(s.AppRegName);
    for (const auto& p : params) {
        try {
            p.value = store.get("Params", p.key, p.def);
        } catch (const std::exception&) {
            // Each value on its own: one that cannot be read keeps its content.
        }
    }
}

}  // namespace orvi
