// What the company tests share: the demo company, small company files made
// for one case, a private settings folder and a scripted user.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/forms/CurrentUi.h"
#include "control/data/ConnString.h"
#include "control/data/Shared.h"
#include "platform/forms/ScriptedUi.h"
#include "tests/platform/settings_temp_home.h"

namespace orvi::test {

inline std::string demoCompanyFile() {
    return std::string(ORVI_BINARY_DIR) + "/bin/democompany.db";
}

// The connection string the system builds for a company file.
inline std::string companyConnString(const std::string& file) {
    Variant password(std::string{});
    std::string database = "SBODemo";
    int16_t kind = 2;
    return BuildConnString(file, "manager", password, database, kind);
}

// A company file made from SQL, removed with the fixture.
class CompanyFile {
public:
    CompanyFile(const std::filesystem::path& dir, const std::string& name, const std::string& sql)
        : path_(dir / name) {
        std::filesystem::remove(path_);
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            sqlite3_close(db);
            throw std::runtime_error("fixture: " + text);
        }
        sqlite3_close(db);
    }
    ~CompanyFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Every test: its own settings folder, a scripted user that fails the test on
// an unexpected dialog, and the shared values as at start.
class CompanyTest : public ::testing::Test {
protected:
    CompanyTest()
        : ui_([](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }), scope_(ui_) {
        shared() = SharedState{};
    }
    ~CompanyTest() override { shared() = SharedState{}; }

    // Points the shared connection values at a company file.
    void useCompany(const std::string& file) {
        shared().ConnServer = file;
        shared().ConnUID = "manager";
        shared().ConnPWD = "";
        shared().ConnDataBase = "SBODemo";
    }

    TempConfigHome home_;
    forms::ScriptedUi ui_;
    ScopedUi scope_;
};

}  // namespace orvi::test
