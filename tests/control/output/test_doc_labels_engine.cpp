// Document-line labels of the demo company's delivery notes, read into the
// temporary document database as the document preparation reads them and
// printed through the card's document command: the page in the engine holds
// a label for every positive copy of every included line, in the label
// query's order, each image its line's item code.
#include "control/import/ReadSBODocuments.h"
#include "platform/ado/Connection.h"
#include "tests/barcode/Decode.h"
#include "tests/control/output/LabelRunFixture.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

// The rows of a query on a file with other files attached under names.
Rows AttachedRows(const std::string& file, const std::vector<std::pair<std::string, std::string>>& attached,
                  const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const auto& [name, path] : attached)
        sqlite3_exec(db, ("ATTACH '" + path + "' AS " + name).c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    Rows rows;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            rows.push_back(std::move(row));
        }
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

}  // namespace

TEST_F(LabelRunTest, DeliveryNoteLinesInTheEngine) {
    ReadDeliveryNotes(true);
    // Copies as the line rules could leave them: some none, some several.
    SqlExec(tempDoc(), "UPDATE tTempDocLines SET Copies = (RecID % 4) - 1");
    const std::string lines =
        "SELECT L.ItemKey, L.Copies FROM tTempDocLines L JOIN tTempDocHeaders H ON H.WizFileID = L.WizFileID "
        "AND "
        "H.Number = L.HeadNumber WHERE L.Include <> 0 AND H.Include <> 0 ORDER BY L.WizFileID, L.HeadNumber, "
        "L.LineNum";
    std::vector<std::string> expected;
    for (const auto& row : SqlRows(tempDoc(), lines))
        for (int c = 0; c < std::stoi(row[1]); ++c) expected.push_back(row[0]);
    ASSERT_GT(expected.size(), 20u);

    LabelDefinition& def = shared().CurrentLabelDef;
    def = LabelDefinition{};
    def.Cells[0] = Cell(0, 0);  // item code, text
    def.Cells[1] = Cell(0, 1);  // item code, Code 128
    def.Bar.BarType = 2;
    def.Bar.UserResoX = def.Bar.UserResoY = 0;
    PrintByDoc(*card, 0, 0);
    ASSERT_EQ(windows.pages.size(), 1u) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);

    auto w = Open(windows.pages[0]);
    const QStringList texts =
        Js(*w, "Array.from(document.querySelectorAll('td.L0')).map(t => t.textContent)").toStringList();
    QStringList want;
    for (const std::string& e : expected) want << QString::fromStdString(e);
    EXPECT_EQ(texts, want);
    const int perSheet = def.PageRows * def.PageCols;
    EXPECT_EQ(Js(*w, "document.querySelectorAll('table.Lab').length").toInt(),
              static_cast<int>((expected.size() + perSheet - 1) / perSheet) * perSheet);
    const QStringList images =
        Js(*w, "Array.from(document.images).map(i => i.getAttribute('src'))").toStringList();
    ASSERT_EQ(images.size(), want.size());
    const fs::path folder = fs::path(windows.pages[0]).parent_path();
    for (int i = 0; i < images.size(); i += 7) {
        const Gray g = ReadBmp1(folder / images[i].toStdString());
        EXPECT_EQ(DecodeZbar(WithQuietZone(g, 20)),
                  std::vector<std::string>{expected[static_cast<size_t>(i)]});
    }
}

TEST_F(LabelRunTest, DocumentsPreparedByTheCardInTheEngine) {
    // The card's own preparation reads the company's included document kinds
    // (as shipped) and prints at once (chkUseFastWay).
    shared().ConnServer = demoCompanyFile();
    shared().ConnUID = "manager";
    shared().ConnDataBase = "SBODemo";
    const forms::Form f = card->Controls();
    f.control("txtFromDate").setText("01/10/2026");
    f.control("txtToDate").setText("31/12/2026");
    f.control("chkUseFastWay").setProperty("Value", Variant(int16_t{1}));
    LabelDefinition& def = shared().CurrentLabelDef;
    def = LabelDefinition{};
    def.Cells[0] = Cell(0, 0);
    def.Cells[2] = Cell(1, 0);
    def.Cells[2].Direction = 1;
    PrintByDoc(*card, 0, 0);
    ASSERT_EQ(windows.pages.size(), 1u) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);

    // Lines print when their item is a known item with a known currency.
    const std::string lines =
        "SELECT L.ItemKey, L.Copies FROM tTempDocLines L JOIN tTempDocHeaders H ON H.WizFileID = L.WizFileID "
        "AND "
        "H.Number = L.HeadNumber JOIN items.tItems I ON I.ItemKey = L.ItemKey JOIN main_db.tCurrencies C ON "
        "C.Currency = I.Coin WHERE L.Include <> 0 AND H.Include <> 0 ORDER BY L.WizFileID, L.HeadNumber, "
        "L.LineNum";
    QStringList keys;
    for (const auto& row :
         AttachedRows(tempDoc(), {{"items", items()}, {"main_db", path(MainDBFileName)}}, lines))
        for (int c = 0; c < std::stoi(row[1]); ++c) keys << QString::fromStdString(row[0]);
    const long lineCount = SqlCount(tempDoc(), "SELECT * FROM tTempDocLines WHERE Include <> 0");
    EXPECT_LT(
        static_cast<long>(
            AttachedRows(tempDoc(), {{"items", items()}, {"main_db", path(MainDBFileName)}}, lines).size()),
        lineCount);  // the frozen items the preparation left out
    ASSERT_GT(keys.size(), 10);

    auto w = Open(windows.pages[0]);
    EXPECT_EQ(Js(*w, "document.compatMode").toString(), "BackCompat");
    EXPECT_EQ(Js(*w, "Array.from(document.querySelectorAll('td.L0')).map(t => t.textContent)").toStringList(),
              keys);
    EXPECT_EQ(Js(*w, "document.querySelectorAll('td.L2').length").toInt(), keys.size());
}
