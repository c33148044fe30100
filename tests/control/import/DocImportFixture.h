// The document import's test bench: a data folder with the shipped main
// database, an items database and a temporary document database made by the
// system's creators, the demo company through the SQLite ODBC driver, and
// rows of any file read as text with sqlite3 for comparison.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "control/data/Shared.h"
#include "control/import/ReadSBODocuments.h"
#include "platform/ado/Connection.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Database.h"
#include "tests/control/company_fixture.h"
#include "tests/control/import/ImportFixture.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/SqlFile.h"

namespace orvi::test {

// The rows of a query on a database file, each row its values joined by "|":
// numbers written alike whether stored whole or as reals, Null as "<null>".
inline std::vector<std::string> SqlRows(const std::string& file, const std::string& sql) {
    std::vector<std::string> rows;
    ForEachSqlRow(file, sql, [&](sqlite3_stmt* st) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (i) row += "|";
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: {
                    char buf[40];
                    std::snprintf(buf, sizeof buf, "%.10g", sqlite3_column_double(st, i));
                    row += buf;
                    break;
                }
                default:
                    row += SqlText(st, i);
            }
        }
        rows.push_back(row);
    });
    return rows;
}

inline std::string SqlValue(const std::string& file, const std::string& sql) {
    const auto rows = SqlRows(file, sql);
    return rows.empty() ? "<none>" : rows[0];
}

class DocImportTest : public ::testing::Test {
protected:
    DocImportTest() {
        shared() = SharedState{};
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb", mainDb);
        items = MakeItemsDb(folder);
        if (CreateTempDocDB(mainDb.string(), items, tempPath.string(), "").empty())
            throw std::runtime_error("temporary database");
        tempDb = jet::Database::Open(tempPath);
        UseCompany(demoCompanyFile());
    }
    ~DocImportTest() override { shared() = SharedState{}; }

    void UseCompany(const std::string& file) {
        company = ado::Connection();
        company.open(companyConnString(file), 60);
    }

    // Every document of the demo company's three months.
    static DocReadArgs Args(int16_t kind) {
        DocReadArgs a;
        a.DocKind = kind;
        a.FromDate = dateSerial(2026, 10, 1);
        a.ToDate = dateSerial(2026, 12, 31);
        a.SBOVer = 4;
        a.AddressFrom = 3;
        return a;
    }

    DocReadResult Read(const DocReadArgs& args, const DocImportOptions& options = {},
                       std::vector<ErrorAnswer> answers = {}) {
        return ReadSBODocuments(tempDb, company, args, options, progress,
                                progress.Answers(std::move(answers)));
    }

    // A copy of the demo company changed by sql, used from now on.
    std::string CompanyCopy(const std::string& sql) {
        const std::filesystem::path copy = folder / "company.db";
        std::filesystem::copy_file(demoCompanyFile(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        SqlExec(copy.string(), sql);
        UseCompany(copy.string());
        return copy.string();
    }

    std::vector<std::string> Temp(const std::string& sql) { return SqlRows(tempPath.string(), sql); }
    std::vector<std::string> Demo(const std::string& sql) { return SqlRows(demoCompanyFile(), sql); }
    std::string FromIndx(int wizId) {
        return SqlValue(mainDb.string(),
                        "SELECT FromIndx || '/' || LastIndx FROM tWizFileRanges WHERE WizFileID = " +
                            std::to_string(wizId));
    }
    void SetFromIndx(int wizId, int from) {
        tempDb.Execute("UPDATE tWizFileRanges SET FromIndx = " + std::to_string(from) +
                           " WHERE WizFileID = " + std::to_string(wizId),
                       jet::dbFailOnError);
    }

    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }};
    ScopedUi scope{ui};
    TempFolder folder;
    std::filesystem::path mainDb = folder / "orvilab.vdb";
    std::filesystem::path tempPath = folder / "vovurodo.tmp";
    std::string items;
    jet::Database tempDb;
    ado::Connection company;
    RecordingProgress progress;
};

}  // namespace orvi::test
