// The preparation's run: the databases made anew, the chosen kinds read in
// key order (documents, then drafts), the item import after each read that
// found something, the rules once at the end, and the ways a run ends
// without anything to show. The company readers are stand-ins that record
// their calls and write the rows a case needs.
#include <gtest/gtest.h>

#include "control/data/LocalDbCreators.h"
#include "control/import/PrepareDocLabels.h"
#include "tests/control/localdb/LocalDbFixture.h"
#include "tests/support/RecordingProgress.h"

namespace orvi::test {
namespace {

// One recorded reader call; the defaulted equality lets a whole vector of calls be compared at
// once, and the defaults let a call that is not a read be written as just {"items"}.
struct Call {
    std::string what;
    int16_t docType = 0;
    bool drafts = false;
    bool keep = false;
    bool operator==(const Call&) const = default;
};

// Lets gtest print a mismatched call, for example read(13, drafts, keep).
std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << c.what << "(" << c.docType << (c.drafts ? ", drafts" : "") << (c.keep ? ", keep" : "")
               << ")";
}

// Starts each test from a created and upgraded items database and hooks all three readers, so each
// test only chooses kinds, options and answers and then checks the recorded calls.
class PrepareTest : public LocalDbTest {
protected:
    void SetUp() override {
        LocalDbTest::SetUp();
        ASSERT_EQ(CreateItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
        ASSERT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
        options.folder = folder.path();
        // Without onRead a read returns an empty result. When onRead gives no value, the read ends
        // the run. Otherwise the result carries the last entry together with an ODLN/DLN1 scope
        // limited to that entry, which importItems then checks.
        readers.readDocuments = [this](jet::Database& db, const DocPrepFiles& files, int16_t docType,
                                       bool drafts, bool keep) -> std::optional<DocPrepRead> {
            calls.push_back({"read", docType, drafts, keep});
            EXPECT_EQ(files.tempDoc, path(TempDocDBFileName));
            if (!onRead) return DocPrepRead{};
            const std::optional<int32_t> last = onRead(db, docType, drafts);
            if (!last) return std::nullopt;
            return DocPrepRead{*last,
                               {"ODLN", "DLN1", docType, " AND H.DocEntry = " + std::to_string(*last)}};
        };
        // Returns itemsSucceed, so a test can make every item import fail and answer the question
        // it raises.
        readers.importItems = [this](const DocPrepFiles& files, const DocScope& scope) {
            EXPECT_EQ(scope.HeadTable, "ODLN");
            calls.push_back({"items"});
            EXPECT_EQ(files.tempItems, path(TempItemsDBFileName));
            return itemsSucceed;
        };
        readers.importTransports = [this](jet::Database&, const DocPrepFiles&) {
            calls.push_back({"transports"});
        };
    }

    // Opens the main database anew for each statement, since the fixture keeps no connection to
    // it.
    void mainSql(const std::string& sql) {
        jet::Database main = jet::Database::Open(path(MainDBFileName));
        main.Execute(sql, jet::dbFailOnError);
    }
    // Kinds chosen: (DocType, Include, IncludeDraft).
    void chooseKinds(std::initializer_list<std::tuple<int, bool, bool>> kinds) {
        // Clears every kind first, so only the listed ones are chosen, and an empty list chooses
        // none. -1 is the true value of these flags.
        mainSql("UPDATE tDocTypes SET Include = 0, IncludeDraft = 0");
        for (const auto& [type, docs, drafts] : kinds)
            mainSql("UPDATE tDocTypes SET Include = " + std::string(docs ? "-1" : "0") +
                    ", IncludeDraft = " + (drafts ? "-1" : "0") + " WHERE DocType = " + std::to_string(type));
    }
    // The draft scan position under WizFileID 100. After drafts 43 and 53 are read, it should be
    // LastIndx 53 and FromIndx 54.
    std::pair<long, long> draftPosition() {
        jet::Database main = jet::Database::Open(path(MainDBFileName));
        jet::Recordset rs =
            main.OpenRecordset("SELECT LastIndx, FromIndx FROM tWizFileRanges WHERE WizFileID = 100");
        return {rs.Field("LastIndx").toLong(), rs.Field("FromIndx").toLong()};
    }
    // The answers are passed to the run, which takes them in order, one for each question it asks.
    DocPrepResult run() { return PrepareDocLabels(options, readers, progress, progress.Answers(answers)); }

    DocPrepOptions options;
    DocPrepReaders readers;
    RecordingProgress progress;
    std::vector<ErrorAnswer> answers;
    std::vector<Call> calls;
    bool itemsSucceed = true;
    // Gets the document database, the kind and the drafts flag. It returns the last entry read,
    // where 0 means nothing was found, or no value to end the run.
    std::function<std::optional<int32_t>(jet::Database&, int16_t, bool)> onRead;
};

// Even with no kind chosen, the run rebuilds the document database, dropping the old line, and
// creates the temporary items database. No reader is called and no log database is made.
TEST_F(PrepareTest, NoKindChosenStillRebuildsAndFinishes) {
    chooseKinds({});
    {
        // A temporary document database of an earlier run, with a line in it.
        ASSERT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), path(TempDocDBFileName), ""),
                  path(TempDocDBFileName));
        jet::Database old = jet::Database::Open(path(TempDocDBFileName));
        old.Execute("INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum) VALUES (5, 1, 0)",
                    jet::dbFailOnError);
    }
    EXPECT_EQ(run(), DocPrepResult::Finished);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(progress.messages.back(), "Scan is finished");
    EXPECT_EQ(progress.fractions.back(), 1.0);
    jet::Database db = jet::Database::Open(path(TempDocDBFileName));
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tTempDocLines").RecordCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(path(TempItemsDBFileName)));
    EXPECT_FALSE(std::filesystem::exists(path(LogDBFileName)));
}

// Kind 3 reads only drafts and kind 13 reads documents before drafts. Only draft reads keep their
// position. Kind 5 returns 0, so no item import follows its read. The transports import comes
// last, once.
TEST_F(PrepareTest, KindsInKeyOrderDocumentsBeforeDraftsItemsAfterWhatWasRead) {
    chooseKinds({{13, true, true}, {3, false, true}, {5, true, false}});
    options.readDocItems = true;
    options.useDeliveryLog = true;
    // Kind 5 finds nothing; the others find documents.
    onRead = [](jet::Database&, int16_t type, bool drafts) -> std::optional<int32_t> {
        if (type == 5) return 0;
        return drafts ? 40 + type : 200 + type;
    };
    EXPECT_EQ(run(), DocPrepResult::Finished);
    const std::vector<Call> expected = {
        {"read", 3, true, true},
        {"items"},
        {"read", 5, false, false},
        {"read", 13, false, false},
        {"items"},
        {"read", 13, true, true},
        {"items"},
        {"transports"},
    };
    EXPECT_EQ(calls, expected);
    // The drafts' shared position moves once, past the highest draft read.
    EXPECT_EQ(draftPosition(), (std::pair<long, long>{53, 54}));
    EXPECT_TRUE(std::filesystem::exists(path(LogDBFileName)));
}

// Draft 9 is read, yet the position stays at 0,0 both when the scan position is kept and when an
// end document number is given.
TEST_F(PrepareTest, KeptOrBoundedScanLeavesTheDraftPosition) {
    chooseKinds({{13, false, true}});
    onRead = [](jet::Database&, int16_t, bool) -> std::optional<int32_t> { return 9; };
    options.keepScanPosition = true;
    run();
    EXPECT_EQ(draftPosition(), (std::pair<long, long>{0, 0}));
    options.keepScanPosition = false;
    options.toDocNumGiven = true;
    run();
    EXPECT_EQ(draftPosition(), (std::pair<long, long>{0, 0}));
}

// Each failed item import asks a question. Continue goes on to kind 5, and GiveUp at the second
// failure ends the run with no closing message.
TEST_F(PrepareTest, FailedItemImportAsksAndNoEndsTheRun) {
    chooseKinds({{3, true, false}, {5, true, false}});
    options.readDocItems = true;
    itemsSucceed = false;
    onRead = [](jet::Database&, int16_t, bool) -> std::optional<int32_t> { return 1; };
    answers = {ErrorAnswer::Continue, ErrorAnswer::GiveUp};
    EXPECT_EQ(run(), DocPrepResult::Ended);
    EXPECT_EQ(calls, (std::vector<Call>{{"read", 3}, {"items"}, {"read", 5}, {"items"}}));
    ASSERT_EQ(progress.questions.size(), 2u);
    EXPECT_EQ(progress.questions[0], (std::pair<std::string, std::string>{"Attention", "Continue anyway?"}));
    EXPECT_TRUE(progress.messages.empty());
}

// No value from the first read stops everything, so neither kind 3's drafts nor kind 5 is read.
TEST_F(PrepareTest, ReaderEndingTheRunEndsIt) {
    chooseKinds({{3, true, true}, {5, true, false}});
    onRead = [](jet::Database&, int16_t, bool) -> std::optional<int32_t> { return std::nullopt; };
    EXPECT_EQ(run(), DocPrepResult::Ended);
    EXPECT_EQ(calls, (std::vector<Call>{{"read", 3}}));
}

// Stopping inside a read still reports Finished, but the closing message says the scan was
// stopped.
TEST_F(PrepareTest, StoppedReaderGivesTheStoppedStatus) {
    chooseKinds({{3, true, false}});
    onRead = [this](jet::Database&, int16_t, bool) -> std::optional<int32_t> {
        progress.stop = true;
        return 0;
    };
    EXPECT_EQ(run(), DocPrepResult::Finished);
    EXPECT_EQ(progress.messages.back(), "Scan is stopped by the user");
}

// With the document database open elsewhere, the run shows one message box naming the file as in
// use and ends.
TEST_F(PrepareTest, DatabaseThatCannotBeMadeEndsTheRunAfterItsMessage) {
    chooseKinds({{3, true, false}});
    // The temporary document database held open by another connection.
    ASSERT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), path(TempDocDBFileName), ""),
              path(TempDocDBFileName));
    {
        jet::Database holder = jet::Database::Open(path(TempDocDBFileName));
        clearBoxes();
        EXPECT_EQ(run(), DocPrepResult::Ended);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_NE(boxes()[0].text.find("in use"), std::string::npos) << boxes()[0].text;
    }
    // No items database.
    std::filesystem::remove(path(ItemsDBFileName));
    clearBoxes();
    EXPECT_EQ(run(), DocPrepResult::Ended);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(calls.empty());
}

// Both kinds write a line with WizFileID equal to their kind, so ORDER BY WizFileID lists kind 3
// and then kind 5.
TEST_F(PrepareTest, RulesRunOnceOverEverythingRead) {
    chooseKinds({{3, true, false}, {5, true, false}});
    {
        jet::Database items = jet::Database::Open(path(ItemsDBFileName));
        items.Execute("INSERT INTO tItems (ItemKey, Coin, Price, SalPackUN) VALUES ('A', 'ILS', 12.5, 4)",
                      jet::dbFailOnError);
    }
    onRead = [](jet::Database& db, int16_t type, bool) -> std::optional<int32_t> {
        db.Execute("INSERT INTO tTempDocHeaders (WizFileID, Number, Include) VALUES (" +
                       std::to_string(type) + ", 1, -1)",
                   jet::dbFailOnError);
        db.Execute(
            "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, Quantity, Copies, "
            "Include, ChildNum, GrpCopies) VALUES (" +
                std::to_string(type) + ", 1, 0, 'A', 3, 1, -1, -1, -1)",
            jet::dbFailOnError);
        return 1;
    };
    // Sales pack units as copies on all lines: item A's pack of 4 gives 4 copies, and
    // quantityAsCopies then turns quantity 3 into 4.
    options.copies = {static_cast<int>(CopiesAt::AllLines), false,
                      static_cast<int>(LineCopiesSource::SalesPackUnits), std::nullopt};
    options.quantityAsCopies = true;
    options.addressSeparator = ", ";
    EXPECT_EQ(run(), DocPrepResult::Finished);
    EXPECT_EQ(shared().AddressSeparator, ", ");
    jet::Database db = jet::Database::Open(path(TempDocDBFileName));
    jet::Recordset rs =
        db.OpenRecordset("SELECT Copies, Price, PackUN, Quantity FROM tTempDocLines ORDER BY WizFileID");
    // Every line gets the same values, so the rules reached the lines of both kinds, not only the
    // last one read.
    for (int i = 0; i < 2; ++i, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Field("Copies").toInteger(), 4);
        EXPECT_EQ(rs.Field("Price").toDouble(), 12.5);
        EXPECT_EQ(rs.Field("PackUN").toDouble(), 4);
        EXPECT_EQ(rs.Field("Quantity").toDouble(), 4);
    }
    // Sets the shared separator back to "\r\n", so the ", " chosen here does not carry over into
    // later tests.
    shared().AddressSeparator = "\r\n";
}

}  // namespace
}  // namespace orvi::test
