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

TEST_F(LabelRunTest, DeliveryNoteLinesInTheEngine) {
    {
        jet::Database temp = jet::Database::Open(tempDoc());
        ado::Connection company;
        company.open(demoConn(), 60);
        DocReadArgs a;
        a.DocKind = 3;  // delivery notes
        a.FromDate = dateSerial(2026, 10, 1);
        a.ToDate = dateSerial(2026, 12, 31);
        a.SBOVer = 4;
        a.AddressFrom = 3;
        a.FastWay = true;  // every document read is included
        RecordingProgress progress;
        ReadSBODocuments(temp, company, a, {}, progress, progress.Answers({}));
    }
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
