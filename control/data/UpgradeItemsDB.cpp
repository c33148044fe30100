// Adds the later fields and tables of the items database, one addition at a
// time. An addition that already exists is skipped; any other failure still
// lets the remaining additions run but makes the result empty, so that the
// caller does not report success for a file it could not upgrade.
#include <filesystem>
#include <functional>

#include "control/data/ErrorReport.h"
#include "control/data/ItemsTableDefs.h"
#include "control/data/LocalDbCreators.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

using jet::FieldDef;

jet::TableDef itemPrms() {
    jet::TableDef t{"tItemPrms", {FieldDef::Text("ItemKey", 20)}, {{"PrimaryKey", {"ItemKey"}, true, true}}};
    for (auto& f : PrmFields()) t.fields.push_back(f);
    return t;
}

bool alreadyThere(int number) {
    return number == jet::err::FieldExists || number == jet::err::TableExists ||
           number == jet::err::IndexExists;
}

}  // namespace

std::string UpgradeItemsDB(const std::string& ItemsDBFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ItemsDBFile, ec)) {
        ReportError("Error", "Database not found");
        return {};
    }
    jet::Database db;
    try {
        db = jet::Database::Open(ItemsDBFile);
    } catch (const std::exception&) {
        return {};
    }
    bool failed = false;
    auto step = [&](const std::function<void()>& addition) {
        try {
            addition();
        } catch (const jet::JetError& e) {
            failed = failed || !alreadyThere(e.number());
        } catch (const std::exception&) {
            failed = true;
        }
    };
    for (const auto& f :
         {FieldDef::Text("CardCode", 20), FieldDef::Text("Coin2", 3), FieldDef::Double("Price2"),
          FieldDef::Text("Coin3", 3), FieldDef::Double("Price3")}) {
        step([&] { db.AppendField("tItems", f); });
    }
    step([&] { db.CreateTable(ItemTreeTable("tItemTree")); });
    step([&] { db.CreateTable(itemPrms()); });
    for (const auto& f :
         {FieldDef::Integer("FldID"), FieldDef::Integer("FldMaxLen"), FieldDef::Text("Label2Name", 200)}) {
        step([&] { db.AppendField("tAccountDef", f); });
    }
    for (const auto& f : {FieldDef::Text("SuppCode", 15), FieldDef::Text("SuppName", 100)}) {
        step([&] { db.AppendField("tItems", f); });
    }
    db.Close();
    return failed ? std::string() : ItemsDBFile;
}

}  // namespace orvi
