// What the selection form tests share: local files made once per run by the
// item import and the document import from the demo company (orders and
// deliveries with their serial numbers), copied into a data folder of each
// test; the demo company as the company database; a scripted user; and
// values read straight through SQLite for comparison.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ReadSBODocuments.h"
#include "platform/ado/Connection.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Database.h"
#include "tests/control/company_fixture.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/platform/settings_temp_home.h"
#include "tests/support/QtApplication.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/SqlFile.h"

namespace orvi::test {

// Rows of a query on a file, each row's values joined by "|" (Null "<null>").
inline std::vector<std::string> Rows(const std::string& file, const std::string& sql) {
    std::vector<std::string> rows;
    ForEachSqlRow(file, sql, [&](sqlite3_stmt* st) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (i) row += "|";
            row += SqlText(st, i);
        }
        rows.push_back(row);
    });
    return rows;
}

inline std::string Value(const std::string& file, const std::string& sql) {
    const auto rows = Rows(file, sql);
    return rows.empty() ? "<none>" : rows[0];
}

inline void Exec(const std::string& file, const std::string& sql) {
    SqlExec(file, sql);
}

// The files the imports made from the demo company, once per run.
class ImportedFiles {
public:
    static const ImportedFiles& Get() {
        static const ImportedFiles files;
        return files;
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    ImportedFiles() {
        folder_ = std::filesystem::temp_directory_path() / ("orvi-select-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::string folder = folder_.string();
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb",
                                   LocalDbPath(folder, MainDBFileName));
        const std::string items = LocalDbPath(folder, ItemsDBFileName);
        const std::string temp = LocalDbPath(folder, TempDocDBFileName);
        if (CreateItemsDB(items).empty() || UpgradeItemsDB(items).empty() ||
            CreateTempDocDB(LocalDbPath(folder, MainDBFileName), items, temp, "").empty())
            throw std::runtime_error("local databases");
        RecordingProgress progress;
        ImportItemsFromSBO(ItemImportOptions{}, companyConnString(demoCompanyFile()), items, progress);
        jet::Database tempDb = jet::Database::Open(temp);
        ado::Connection company;
        company.open(companyConnString(demoCompanyFile()), 60);
        for (int16_t kind : {2, 3}) {
            DocReadArgs a;
            a.DocKind = kind;
            a.FromDate = 46296;  // 1 October 2026
            a.ToDate = 46387;    // 31 December 2026
            a.SBOVer = 4;
            a.AddressFrom = 3;
            a.ReadSerials = true;
            a.KeepScanPos = true;
            ReadSBODocuments(tempDb, company, a, DocImportOptions{}, progress, progress.Answers({}));
        }
    }
    ~ImportedFiles() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

class SelectFormTest : public ::testing::Test {
protected:
    SelectFormTest() {
        shared() = SharedState{};
        const auto& source = ImportedFiles::Get().Folder();
        for (std::string_view name : {MainDBFileName, ItemsDBFileName, TempDocDBFileName})
            std::filesystem::copy_file(source / name, folder / std::string(name));
        // The copied document database links the tables of this folder's files.
        Exec(TempDoc(), "UPDATE jet_links SET source = replace(source, '" + source.string() + "', '" +
                            folder.path().string() + "')");
        shared().DBPath = folder.path().string();
        shared().ConnServer = demoCompanyFile();
        shared().ConnUID = "manager";
        shared().ConnDataBase = "SBODemo";
    }
    ~SelectFormTest() override { shared() = SharedState{}; }

    std::string Items() const { return LocalDbPath(folder.path().string(), ItemsDBFileName); }
    std::string TempDoc() const { return LocalDbPath(folder.path().string(), TempDocDBFileName); }
    std::string Main() const { return LocalDbPath(folder.path().string(), MainDBFileName); }
    static std::string Demo() { return demoCompanyFile(); }

    TempConfigHome home;
    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }};
    ScopedUi scope{ui};
    TempFolder folder;
};

}  // namespace orvi::test
