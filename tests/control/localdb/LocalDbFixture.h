// A data folder of its own with the shipped main database, the message
// boxes recorded by the scripted user instead of shown, and the schema of a
// file written compactly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/CurrentUi.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Database.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

class LocalDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared().LangIndex = 1;
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb",
                                   path(MainDBFileName));
    }
    void TearDown() override { shared().LangIndex = 0; }
    std::string path(std::string_view name) const { return LocalDbPath(folder.path().string(), name); }

    // The creators' boxes take no answer: each one is only recorded.
    forms::ScriptedUi ui{[](const std::string&) {}};
    ScopedUi scopedUi{ui};
    TempFolder folder;
    // The boxes shown since the last clearBoxes().
    std::vector<forms::ScriptedUi::Message> boxes() const {
        return {ui.messages().begin() + static_cast<long>(seen_), ui.messages().end()};
    }
    void clearBoxes() { seen_ = ui.messages().size(); }

private:
    size_t seen_ = 0;
};

// "Name:L" for each field: B Boolean, I Integer, L Long, A auto-increment
// Long, D Double, T Date/Time, Tn Text(n); joined by blanks.
inline std::string FieldList(const jet::TableDef& t) {
    std::ostringstream out;
    for (const auto& f : t.fields) {
        out << (out.tellp() > 0 ? " " : "") << f.name << ':';
        switch (f.type) {
            case jet::FieldType::Boolean:
                out << 'B';
                break;
            case jet::FieldType::Integer:
                out << 'I';
                break;
            case jet::FieldType::Long:
                out << (f.autoIncrement ? 'A' : 'L');
                break;
            case jet::FieldType::Double:
                out << 'D';
                break;
            case jet::FieldType::Date:
                out << "DT";
                break;
            case jet::FieldType::Text:
                out << 'T' << f.size;
                break;
        }
    }
    return out.str();
}

// "PrimaryKey(a,b)!" for a primary unique index, "SecondKey(a)" otherwise.
inline std::string IndexList(const jet::TableDef& t) {
    std::string out;
    for (const auto& ix : t.indexes) {
        if (!out.empty()) out += " ";
        out += ix.name + "(";
        for (size_t i = 0; i < ix.fields.size(); ++i) out += (i ? "," : "") + ix.fields[i];
        out += ")";
        if (ix.primary && ix.unique)
            out += "!";
        else if (ix.primary || ix.unique)
            out += "?";
    }
    return out;
}

}  // namespace orvi::test
