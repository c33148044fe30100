// Points the settings of an application name at the demo company database,
// so that the program starts connected to it: ConnServer names the company
// file, with a login and a database name that select the SQL login form.
// Settings that name another company are left alone.
//
// Usage: OrviDemoSettings <application name> <company file>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/settings/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application name> <company file>\n", argv[0]);
        return 2;
    }
    const std::string app = argv[1];
    const std::string file = std::filesystem::absolute(argv[2]).string();
    try {
        const std::string server = orvi::GetSetting(app, "Params", "ConnServer", "");
        const std::string database = orvi::GetSetting(app, "Params", "ConnDataBase", "");
        const bool unset = database.empty() || database == "cptfwc67";
        const bool demo = std::filesystem::path(server).filename() == std::filesystem::path(file).filename();
        if (!unset && !demo) {
            std::printf("demo: %s is set up for the company %s on %s; left as it is\n", app.c_str(),
                        database.c_str(), server.c_str());
            return 0;
        }
        orvi::SaveSetting(app, "Params", "ConnServer", file);
        orvi::SaveSetting(app, "Params", "ConnUID", "manager");
        orvi::SaveSetting(app, "Params", "ConnPWD", "");
        orvi::SaveSetting(app, "Params", "ConnDataBase", "SBODemo");
        std::printf("demo: %s connects to the demo company %s\n", app.c_str(), file.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo: %s\n", e.what());
        return 1;
    }
}
