// The whole preparation over the demo company through the SQLite ODBC driver:
// the document import reads the two returns of 15 January 2027, the items
// of their lines are imported, and the rules run. Every expected value is
// worked out here from the company file's own rows (read with sqlite3), with
// the engine's rules: a whole number rounds half to even, and a line whose
// copies expression fails (Null, beyond 16 bits) keeps its copies.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "control/data/ConnString.h"
#include "control/data/LabelsQuery.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ItemTableReaders.h"
#include "control/import/MergeImportedTables.h"
#include "control/import/PrepareDocLabels.h"
#include "control/import/ReadSBODocuments.h"
#include "tests/control/import/DocImportFixture.h"

namespace orvi::test {
namespace {

// A line of the two deliveries as the company holds it.
struct CompanyLine {
    int doc, line;
    std::string item;
    double quantity;
    std::optional<std::string> stamp, track;
    std::optional<double> boxes, salesPack, purchasePack;
};

std::optional<double> number(const std::string& text) {
    if (text == "<null>") return std::nullopt;
    return std::stod(text);
}
std::optional<std::string> text(const std::string& t) {
    if (t == "<null>") return std::nullopt;
    return t;
}

std::vector<CompanyLine> companyLines() {
    std::vector<CompanyLine> out;
    for (const std::string& row :
         SqlRows(demoCompanyFile(),
                 "SELECT L.DocEntry, L.LineNum, L.ItemCode, L.Quantity, H.StampNum, H.TrackNo, H.U_Boxes, "
                 "I.SalPackUn, "
                 "I.PurPackUn FROM RDN1 L JOIN ORDN H ON H.DocEntry = L.DocEntry JOIN OITM I ON I.ItemCode = "
                 "L.ItemCode WHERE H.DocDate = '2027-01-15' ORDER BY L.DocEntry, L.LineNum")) {
        std::vector<std::string> f;
        size_t at = 0;
        for (size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
            f.push_back(row.substr(at, bar - at));
        f.push_back(row.substr(at));
        // As the imports store them: a header without a stamp number takes
        // the typed copies ("1" by default), an item without pack units 1.
        const auto packs = [](const std::string& t) { return number(t).value_or(1); };
        out.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2], std::stod(f[3]),
                       f[4] == "<null>" || f[4].empty() ? std::optional<std::string>("1") : text(f[4]),
                       text(f[5]), number(f[6]), packs(f[7]), packs(f[8])});
    }
    return out;
}

// Basic's CInt: half to even, Null or beyond 16 bits fails.
std::optional<double> cint(std::optional<double> x) {
    if (!x || *x < -32768.5 || *x >= 32767.5) return std::nullopt;
    return std::nearbyint(*x);
}
// Basic's Val of a text that starts with its number (the company's are plain numbers).
std::optional<double> val(const std::optional<std::string>& t) {
    if (!t) return std::nullopt;
    return std::strtod(t->c_str(), nullptr);
}

// The copies expression of each source for a line, typed number 2.
std::optional<double> expression(int source, const CompanyLine& l) {
    switch (source) {
        case 0:
            return 2;
        case 1:
            return val(l.stamp);
        case 2:
            return cint(l.quantity);
        case 3:
            return l.purchasePack;
        case 4:
            return l.salesPack;
        case 5:
            return cint(l.quantity + 2);
        case 6:
            return val(l.track);
        case 7:
            return cint(l.quantity * 2);
        case 8:
            return l.salesPack ? cint(l.quantity / (*l.salesPack + 0.01)) : std::nullopt;
        case 9:
            return l.boxes;
    }
    return std::nullopt;
}

class PrepareDemoCompany : public ::testing::Test {
protected:
    void SetUp() override {
        shared() = SharedState{};
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb",
                                   folder / "orvilab.vdb");
        MakeItemsDb(folder);
        {
            jet::Database main = jet::Database::Open(folder / "orvilab.vdb");
            main.Execute(
                "UPDATE tDocTypes SET Include = CASE WHEN DocType = 4 THEN -1 ELSE 0 END, IncludeDraft = 0",
                jet::dbFailOnError);
        }
        // The trees come from an earlier item import.
        const std::string tempItems = (folder / "orvlabti.tmp").string();
        ASSERT_EQ(CreateTempItemsDB(tempItems, (folder / "zurivor.vdb").string()), tempItems);
        ImportItemTrees("", "", conn, tempItems, progress);
        MergeImportedTables(tempItems, 0);

        options.folder = folder.path();
        options.readDocItems = true;
        // Each run reads the same documents again.
        options.keepScanPosition = true;
        args.FromDate = dateSerial(2027, 1, 15);
        args.ToDate = dateSerial(2027, 1, 15);
        args.SBOVer = 4;
        args.AddressFrom = 1;
        args.FastWay = true;  // the documents read are chosen for printing
        docOptions.ReadBoxes = true;
        docOptions.BoxesFrom = 2;
        docOptions.BoxesFld = "U_Boxes";
        itemOptions.priceList = 1;
        itemOptions.userFields = {{"U_Color", "PRM07"}};
        readers.readDocuments = [this](jet::Database& tempDoc, const DocPrepFiles&, int16_t kind, bool drafts,
                                       bool keep) -> std::optional<DocPrepRead> {
            DocReadArgs a = args;
            a.DocKind = kind;
            a.Drafts = drafts;
            a.KeepScanPos = keep;
            ado::Connection company = OpenCompanyConnection(conn, 60);
            const DocReadResult r =
                ReadSBODocuments(tempDoc, company, a, docOptions, progress, progress.Answers({}));
            return DocPrepRead{r.LastEntry, r.Scope};
        };
        // The items of the documents read, as the item import of the document road brings them.
        readers.importItems = [this](const DocPrepFiles& files, const DocScope& scope) {
            ImportItemsFromSBO(itemOptions, conn, files.tempDoc, progress, &scope);
            return true;
        };
    }
    void TearDown() override { shared() = SharedState{}; }

    void run() {
        ASSERT_EQ(PrepareDocLabels(options, readers, progress, progress.Answers({})),
                  DocPrepResult::Finished);
        ASSERT_EQ(progress.messages.back(), "הקריאה הסתיימה בהצלחה");
    }
    // (HeadNumber, LineNum) -> "Copies|Include" of the lines read (not tree components).
    std::map<std::pair<int, int>, std::string> lineCopies() {
        std::map<std::pair<int, int>, std::string> out;
        for (const std::string& row :
             SqlRows((folder / "vovurodo.tmp").string(),
                     "SELECT HeadNumber, LineNum, Copies, Include FROM tTempDocLines WHERE ChildNum = -1"))
            out[{std::stoi(row), std::stoi(row.substr(row.find('|') + 1))}] =
                row.substr(row.find('|', row.find('|') + 1) + 1);
        return out;
    }
    std::vector<std::string> temp(const std::string& sql) {
        return SqlRows((folder / "vovurodo.tmp").string(), sql);
    }

    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }};
    ScopedUi scope{ui};
    TempFolder folder;
    std::string conn = companyConnString(demoCompanyFile());
    RecordingProgress progress;
    DocPrepOptions options;
    DocPrepReaders readers;
    DocReadArgs args;
    DocImportOptions docOptions;
    ItemImportOptions itemOptions;
};

TEST_F(PrepareDemoCompany, CopiesBySourceOnAllLinesOrTheFirstLine) {
    const std::vector<CompanyLine> lines = companyLines();
    ASSERT_EQ(lines.size(), 8u);
    run();  // no copies rule: the copies the document import gave
    const auto before = lineCopies();
    ASSERT_EQ(before.size(), lines.size());
    for (bool firstLine : {false, true}) {
        for (int source = 0; source <= 9; ++source) {
            SCOPED_TRACE((firstLine ? "first line, source " : "all lines, source ") + std::to_string(source));
            options.copies = {firstLine ? 0 : 1, firstLine, source, 2.0};
            run();
            const auto after = lineCopies();
            const bool condition = source == 3 || source == 4 || source == 8;
            for (const CompanyLine& l : lines) {
                const std::string kept = before.at({l.doc, l.line});
                const std::string copiesBefore = kept.substr(0, kept.find('|'));
                const std::string includeBefore = kept.substr(kept.find('|') + 1);
                const std::optional<double> e = expression(source, l);
                const bool valid = e && *e >= -32768.5 && *e < 32767.5 && (!condition || *e > 0);
                std::string expected = kept;
                if (!firstLine) {
                    if (valid)
                        expected = std::to_string(static_cast<int>(std::nearbyint(*e))) + "|" + includeBefore;
                } else if (l.line == 0 && valid) {
                    expected = std::to_string(static_cast<int>(std::nearbyint(*e))) + "|-1";
                } else if (l.line != 0 && (!condition || valid)) {
                    expected = copiesBefore + "|0";
                }
                EXPECT_EQ(after.at({l.doc, l.line}), expected) << l.doc << "/" << l.line << " " << l.item;
            }
        }
    }
}

TEST_F(PrepareDemoCompany, PricesTreesParametersAndPackUnits) {
    options.spreadTrees = true;
    options.docLinesOrder = 3;
    options.docLinesPrm = "7";
    run();
    // Every line read takes its item's price and sales pack units from the company's price list 1.
    EXPECT_EQ(
        temp("SELECT HeadNumber, LineNum, ItemKey, Price, PackUN, PRM07 FROM tTempDocLines WHERE ChildNum = "
             "-1 "
             "ORDER BY 1, 2"),
        SqlRows(demoCompanyFile(),
                "SELECT L.DocEntry, L.LineNum, L.ItemCode, P.Price, I.SalPackUn, I.U_Color FROM RDN1 L JOIN "
                "ORDN H ON H.DocEntry = L.DocEntry JOIN OITM I ON I.ItemCode = L.ItemCode JOIN ITM1 P ON "
                "P.ItemCode = L.ItemCode AND P.PriceList = 1 WHERE H.DocDate = '2027-01-15' ORDER BY 1, 2"));
    // Components of the sales trees read, none of a tree of 0 units; their
    // father's quantity and copies scaled by their share, their own price.
    EXPECT_EQ(
        temp("SELECT HeadNumber, LineNum, ChildNum, ItemKey, Quantity, Copies, Price FROM "
             "tTempDocLines "
             "WHERE ChildNum <> -1 ORDER BY 1, 2, 3"),
        SqlRows(demoCompanyFile(),
                "SELECT L.DocEntry, L.LineNum, C.ChildNum, C.Code, L.Quantity * C.Quantity / T.Qauntity, "
                "CAST(round(L.Quantity * C.Quantity / T.Qauntity) AS INTEGER), C.Price FROM RDN1 L "
                "JOIN ORDN H ON H.DocEntry = L.DocEntry JOIN OITT T ON T.Code = L.ItemCode JOIN ITT1 C ON "
                "C.Father = T.Code JOIN OITM I ON I.ItemCode = C.Code WHERE H.DocDate = '2027-01-15' AND "
                "T.TreeType IN ('S', 'A', 'P') AND T.Qauntity <> 0 ORDER BY 1, 2, 3"));
    // Tree fathers are left out.
    EXPECT_EQ(
        temp("SELECT ItemKey FROM tTempDocLines WHERE ChildNum = -1 AND Include = 0 ORDER BY 1"),
        SqlRows(
            demoCompanyFile(),
            "SELECT DISTINCT L.ItemCode FROM RDN1 L JOIN ORDN H ON H.DocEntry = L.DocEntry JOIN OITT T ON "
            "T.Code = L.ItemCode WHERE H.DocDate = '2027-01-15' ORDER BY 1"));
}

TEST_F(PrepareDemoCompany, DocumentLabelsAfterThePreparation) {
    options.quantityAsCopies = true;
    run();
    jet::Database db = jet::Database::Open(folder / "vovurodo.tmp");
    LabelQueryInputs in;
    in.type = LabelQueryType::DocLines;
    in.ticked[34] = true;
    in.ticked[15] = true;
    jet::Recordset rs = db.OpenRecordset(BuildLabelsQuery(in));
    std::vector<std::string> labels;
    for (; !rs.Eof(); rs.MoveNext())
        labels.push_back(rs.Field("ItemKey").toString() + "|" + rs.Field("Copies").toString() + "|" +
                         rs.Field("Quantity").toString() + "|" + rs.Field("CardName").toString());
    // One label record per line whose item's currency the main database lists
    // (ILS, USD, EUR), copies and quantity alike; the document import leaves
    // the lines of sales trees out.
    std::vector<std::string> expected;
    for (const std::string& row :
         SqlRows(demoCompanyFile(),
                 "SELECT L.ItemCode, L.Quantity, H.CardName FROM RDN1 L JOIN ORDN H "
                 "ON H.DocEntry = L.DocEntry JOIN ITM1 "
                 "P ON P.ItemCode = L.ItemCode AND P.PriceList = 1 WHERE H.DocDate "
                 "= '2027-01-15' AND P.Currency IN "
                 "('ILS', 'USD', 'EUR') AND L.TreeType <> 'S' ORDER BY L.DocEntry, L.LineNum")) {
        const size_t a = row.find('|'), b = row.find('|', a + 1);
        const std::string copies =
            std::to_string(static_cast<int>(std::nearbyint(std::stod(row.substr(a + 1, b - a - 1)))));
        expected.push_back(row.substr(0, a) + "|" + copies + "|" + copies + "|" + row.substr(b + 1));
    }
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(expected.size(), 5u);
}

}  // namespace
}  // namespace orvi::test
