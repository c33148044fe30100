// The document import's scan position, ranges, progress and stop, and its
// answers to bad input and failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "control/data/OperationError.h"
#include "tests/control/import/DocImportFixture.h"

namespace orvi {
namespace {

using Rows = std::vector<std::string>;

// Fixture for document-reading cases. Kind 3 reads delivery headers (ODLN, DLN1), and kind 2 reads
// orders (ORDR, RDR1).
class ReadDocuments : public test::DocImportTest {
protected:
    // Header numbers stored for one kind, sorted, with deliveries as the default.
    Rows Headers(int wiz = 3) {
        return Temp("SELECT Number FROM tTempDocHeaders WHERE WizFileID = " + std::to_string(wiz) +
                    " ORDER BY Number");
    }
    // Every line and serial row under a header of its own, and every header with a line.
    void ExpectConsistent() {
        // Every header read has at least one line.
        EXPECT_EQ(Temp("SELECT WizFileID, Number FROM tTempDocHeaders H WHERE NOT EXISTS (SELECT 1 FROM "
                       "tTempDocLines L WHERE L.WizFileID = H.WizFileID AND L.HeadNumber = H.Number)"),
                  Rows{});
        // No line is left without its header, so no part-document remains.
        EXPECT_EQ(Temp("SELECT RecID FROM tTempDocLines L WHERE NOT EXISTS (SELECT 1 FROM tTempDocHeaders H "
                       "WHERE L.WizFileID = H.WizFileID AND L.HeadNumber = H.Number)"),
                  Rows{});
        // The same rule as for lines, applied to serial rows.
        EXPECT_EQ(
            Temp("SELECT RecID FROM tTempLineSerials L WHERE NOT EXISTS (SELECT 1 FROM tTempDocHeaders H "
                 "WHERE L.WizFileID = H.WizFileID AND L.HeadNumber = H.Number)"),
            Rows{});
    }
    // Inclusive run of numbers as text, e.g. Entries(3, 5) gives "3", "4", "5". The result is
    // empty when from is greater than to.
    Rows Entries(int from, int to) {
        Rows r;
        for (int i = from; i <= to; ++i) r.push_back(std::to_string(i));
        return r;
    }
};

// FromIndx shows the position as the next entry to read, then the highest read. "0/0" is the
// start, and after entries 1 to 12 it is "13/12".
TEST_F(ReadDocuments, TheScanPositionFollowsTheHighestEntryRead) {
    EXPECT_EQ(FromIndx(3), "0/0");
    EXPECT_EQ(Read(Args(3)).LastEntry, 12);
    EXPECT_EQ(FromIndx(3), "13/12");
    // Nothing new: nothing read, and the position stays.
    EXPECT_EQ(Read(Args(3)).LastEntry, 0);
    EXPECT_EQ(FromIndx(3), "13/12");
}

// Rebuilds ODLN without its key index and inserts its rows highest first. The position must come
// from the maximum entry, not from the last row scanned.
TEST_F(ReadDocuments, HeadersOutOfKeyOrderStillLeaveThePositionAfterTheHighest) {
    // A header table without its key index, its rows stored from the highest key down.
    const std::string file = CompanyCopy(
        "CREATE TABLE X AS SELECT * FROM ODLN; DROP TABLE ODLN; CREATE TABLE ODLN AS SELECT * FROM X WHERE 0;"
        "INSERT INTO ODLN SELECT * FROM X ORDER BY DocEntry DESC; DROP TABLE X;");
    // Confirms that the first stored row really is the highest key, so the descending order is in
    // effect.
    ASSERT_EQ(test::SqlValue(file, "SELECT DocEntry FROM ODLN LIMIT 1"),
              test::SqlValue(file, "SELECT max(DocEntry) FROM ODLN"));
    EXPECT_EQ(Read(Args(3)).LastEntry, 12);
    EXPECT_EQ(FromIndx(3), "13/12");
    EXPECT_EQ(Headers(), Entries(1, 12));

    // A new document is then read alone.
    {
        // Appends entry 13 with DocNum 15013, copying the header and lines of entry 1.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db,
            "INSERT INTO ODLN SELECT 13, 15013, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, "
            "CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, "
            "TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM ODLN WHERE DocEntry = 1;"
            "INSERT INTO DLN1 SELECT 13, LineNum, ItemCode, Dscription, Quantity, Price, Currency, "
            "LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, "
            "Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM DLN1 WHERE "
            "DocEntry = 1;",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Empties the temporary tables so that Headers shows only what the second run reads.
    tempDb.Execute("DELETE FROM tTempDocLines");
    tempDb.Execute("DELETE FROM tTempDocHeaders");
    EXPECT_EQ(Read(Args(3)).LastEntry, 13);
    EXPECT_EQ(Headers(), Rows{"13"});
    EXPECT_EQ(FromIndx(3), "14/13");
}

TEST_F(ReadDocuments, AToNumberOrKeepingThePositionLeavesIt) {
    DocImportOptions o;
    o.ToDocNum = "15005";
    EXPECT_EQ(Read(Args(3), o).LastEntry, 5);
    EXPECT_EQ(Headers(), Entries(1, 5));
    EXPECT_EQ(FromIndx(3), "0/0");
    DocReadArgs keep = Args(2);
    keep.KeepScanPos = true;
    EXPECT_EQ(Read(keep).LastEntry, 12);
    EXPECT_EQ(FromIndx(2), "0/0");
}

// KeepScanPos makes the second run read entries 1 to 12 again. The 42 lines and the serials stay
// single, and no question is asked.
TEST_F(ReadDocuments, AKindReadTwiceIsNotDoubledAndAsksNothing) {
    DocReadArgs a = Args(3);
    a.KeepScanPos = true;
    a.ReadSerials = true;
    Read(a);
    const Rows lines =
        Temp("SELECT WizFileID, HeadNumber, LineNum, ItemKey FROM tTempDocLines ORDER BY 1, 2, 3");
    const Rows serials = Temp("SELECT HeadNumber, LineNum, Number FROM tTempLineSerials ORDER BY 1, 2, 3");
    ASSERT_EQ(lines.size(), 42u);
    Read(a);
    EXPECT_EQ(Temp("SELECT WizFileID, HeadNumber, LineNum, ItemKey FROM tTempDocLines ORDER BY 1, 2, 3"),
              lines);
    EXPECT_EQ(Temp("SELECT HeadNumber, LineNum, Number FROM tTempLineSerials ORDER BY 1, 2, 3"), serials);
    EXPECT_TRUE(progress.questions.empty());
}

// Takes the second and the second-to-last distinct dates as the range, so that each edge has a
// date just outside it.
TEST_F(ReadDocuments, DateEdgesAreInsideTheRange) {
    const Rows dates =
        Demo("SELECT DISTINCT DocDate FROM ODLN WHERE DocDate <= '2026-12-31' ORDER BY DocDate");
    // At least 4 dates keep front and back apart from the chosen from and to.
    ASSERT_GE(dates.size(), 4u);
    // Converts "YYYY-MM-DD" to a date serial from the substrings at offsets 0, 5 and 8.
    const auto serial = [](const std::string& ymd) {
        return dateSerial(std::stoi(ymd.substr(0, 4)), std::stoi(ymd.substr(5, 2)),
                          std::stoi(ymd.substr(8, 2)));
    };
    const std::string from = dates[1], to = dates[dates.size() - 2];
    DocReadArgs a = Args(3);
    a.FromDate = serial(from);
    a.ToDate = serial(to);
    Read(a);
    EXPECT_EQ(Headers(), Demo("SELECT DocEntry FROM ODLN WHERE DocDate BETWEEN '" + from + "' AND '" + to +
                              "' ORDER BY DocEntry"));
    // Documents on either edge are in, those a day outside are not.
    const auto on = [&](const std::string& day) {
        return Demo("SELECT DocEntry FROM ODLN WHERE DocDate = '" + day + "' ORDER BY DocEntry");
    };
    const Rows read = Headers();
    for (const std::string& day : {from, to})
        for (const std::string& e : on(day))
            EXPECT_NE(std::find(read.begin(), read.end(), e), read.end()) << day;
    for (const std::string& day : {dates.front(), dates.back()})
        for (const std::string& e : on(day))
            EXPECT_EQ(std::find(read.begin(), read.end(), e), read.end()) << day;
}

// Swapping the dates gives an empty range: nothing is read, and the position stays.
TEST_F(ReadDocuments, AFromDateAfterTheToDateReadsNothing) {
    DocReadArgs a = Args(3);
    std::swap(a.FromDate, a.ToDate);
    EXPECT_EQ(Read(a).LastEntry, 0);
    EXPECT_EQ(Headers(), Rows{});
    EXPECT_EQ(FromIndx(3), "0/0");
}

// The prefix "150" joined to "03" and "05" gives 15003 and 15005, so entries 3 to 5 are read.
// Headers in a range get Include 0.
TEST_F(ReadDocuments, NumbersAreInclusiveAndTheirPrefixJoinsOnlyANumber) {
    DocImportOptions o;
    o.RefPref = "150";
    o.FromDocNum = "03";
    o.ToDocNum = "05";
    Read(Args(3), o);
    EXPECT_EQ(Headers(), Entries(3, 5));
    EXPECT_EQ(Temp("SELECT DISTINCT Include FROM tTempDocHeaders"), Rows{"0"});
    // A prefix with no numbers keeps the scan from the position.
    DocImportOptions prefixOnly;
    prefixOnly.RefPref = "150";
    // Sets the next entry for kind 2 to 11. A prefix without numbers then reads on from there,
    // giving 11 and 12.
    SetFromIndx(2, 11);
    Read(Args(2), prefixOnly);
    EXPECT_EQ(Headers(2), Entries(11, 12));
}

// A single number asked for gets Include -1, as in "7|-1".
TEST_F(ReadDocuments, OneDocumentAskedForIsIncluded) {
    DocImportOptions o;
    o.FromDocNum = o.ToDocNum = "15007";
    Read(Args(3), o);
    EXPECT_EQ(Temp("SELECT Number, Include FROM tTempDocHeaders"), Rows{"7|-1"});
}

// Text that is not a number is refused before anything is written. A from-number names
// txtFromDocNum, and both ends throw OptionsError.
TEST_F(ReadDocuments, ANumberThatIsNoNumberIsRefusedBeforeAnyWork) {
    for (const char* number : {"15a", "1'5", "1 OR 1=1"}) {
        DocImportOptions o;
        o.FromDocNum = number;
        try {
            Read(Args(3), o);
            ADD_FAILURE() << number;
        } catch (const OptionsError& e) {
            EXPECT_EQ(e.Control(), "txtFromDocNum");
        }
        DocImportOptions to;
        to.ToDocNum = number;
        EXPECT_THROW(Read(Args(3), to), OptionsError);
    }
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempDocHeaders"), Rows{"0"});
    EXPECT_EQ(FromIndx(3), "0/0");
}

// Each option the query cannot take names its own control in the OptionsError. A BoxesFld that is
// not a plain column name is refused.
TEST_F(ReadDocuments, OtherOptionsTheQueryCannotTakeAreRefused) {
    DocImportOptions noProperty;
    noProperty.CopyByItmGrp = true;
    DocImportOptions badColumn;
    badColumn.ReadBoxes = true;
    badColumn.BoxesFrom = 2;
    badColumn.BoxesFld = "StampNum; DROP TABLE OITM";
    for (auto [options, control] :
         {std::pair{noProperty, "cmbCopyByItmGrp"}, std::pair{badColumn, "txtBoxesFld"}}) {
        try {
            Read(Args(3), options);
            ADD_FAILURE() << control;
        } catch (const OptionsError& e) {
            EXPECT_EQ(e.Control(), control);
        }
    }
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempDocHeaders"), Rows{"0"});
}

// The warehouse is trimmed, so " 02 " matches '02'. Headers with no line there are dropped, and no
// line from another warehouse is kept.
TEST_F(ReadDocuments, OnlyOneWarehouseDropsHeadersWithoutLinesThere) {
    DocImportOptions o;
    o.OnlyWH = true;
    o.WH = " 02 ";
    DocReadArgs a = Args(2);
    a.ReadSerials = true;
    Read(a, o);
    EXPECT_EQ(Headers(2), Demo("SELECT DISTINCT DocEntry FROM RDR1 WHERE WhsCode = '02' ORDER BY 1"));
    ExpectConsistent();
    EXPECT_LT(Headers(2).size(), 12u);
    EXPECT_EQ(Temp("SELECT DISTINCT Warehouse FROM tTempDocLines"), Rows{"02"});
    // A warehouse with a quote in it is a text, not SQL.
    DocImportOptions quoted;
    quoted.OnlyWH = true;
    // The quote is matched as part of the warehouse text. No header matches, and no question is
    // asked.
    quoted.WH = "0' OR '1'='1";
    Read(Args(3), quoted);
    EXPECT_EQ(Headers(3), Rows{});
    EXPECT_TRUE(progress.questions.empty());
}

// The lowest order entry with serials (BaseType 17) has all its lines moved to warehouse 03.
// Reading only 02 then drops that header together with its serials.
TEST_F(ReadDocuments, TheSerialNumbersOfADocumentWithoutLinesGoWithItsHeader) {
    const std::string entry = Demo("SELECT min(BaseEntry) FROM SRI1 WHERE BaseType = 17").at(0);
    CompanyCopy("UPDATE RDR1 SET WhsCode = '03' WHERE DocEntry = " + entry);
    DocImportOptions o;
    o.OnlyWH = true;
    o.WH = "02";
    DocReadArgs a = Args(2);
    a.ReadSerials = true;
    Read(a, o);
    EXPECT_FALSE(Headers(2).empty());
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempLineSerials WHERE HeadNumber = " + entry), Rows{"0"});
    ExpectConsistent();
}

// Fractions are reported at the start, after the 5th and 10th of 12 documents, and as 0 at the
// end, with one pump per report in between. With 3 documents there are only the start and end
// fractions and no pumps.
TEST_F(ReadDocuments, ProgressEveryFifthDocument) {
    shared().LangIndex = 1;
    Read(Args(3));
    EXPECT_EQ(progress.messages, Rows{"Scanning documents"});
    EXPECT_EQ(progress.fractions, (std::vector<double>{0, 5.0 / 12, 10.0 / 12, 0}));
    EXPECT_EQ(progress.pumps, 2);

    test::RecordingProgress few;
    DocImportOptions o;
    o.FromDocNum = "17001";
    o.ToDocNum = "17003";
    // LangIndex 0 gives that language's text for the same message.
    shared().LangIndex = 0;
    ReadSBODocuments(tempDb, company, Args(2), o, few, few.Answers({}));
    EXPECT_EQ(few.messages, Rows{"סורק מסמכים"});
    EXPECT_EQ(few.fractions, (std::vector<double>{0, 0}));
    EXPECT_EQ(few.pumps, 0);
}

// The stop at the first pump lands after document 5. Entries 1 to 5 are kept whole, with all their
// lines and serials, and the position becomes "6/5".
TEST_F(ReadDocuments, StopEndsAfterWholeDocumentsAndTheNextRunReadsOn) {
    DocReadArgs a = Args(3);
    a.ReadSerials = true;
    progress.StopAtPump(1);
    EXPECT_EQ(Read(a).LastEntry, 5);
    EXPECT_EQ(Headers(), Entries(1, 5));
    EXPECT_EQ(FromIndx(3), "6/5");
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempDocLines"),
              Demo("SELECT count(*) FROM DLN1 WHERE DocEntry <= 5"));
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempLineSerials"),
              Demo("SELECT count(*) FROM SRI1 WHERE BaseType = 15 AND BaseEntry <= 5"));
    ExpectConsistent();

    test::RecordingProgress next;
    // A fresh progress object and default options read on from entry 6 up to 12.
    ReadSBODocuments(tempDb, company, a, {}, next, next.Answers({}));
    EXPECT_EQ(Headers(), Entries(1, 12));
    EXPECT_EQ(FromIndx(3), "13/12");
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempDocLines"),
              Demo("SELECT count(*) FROM DLN1 WHERE DocEntry <= 12"));
}

// A CardName of 120 'x' characters on entry 3 is too long for its field. After Continue, the row
// is written with CardName null and its AccountKey kept, and the reading goes on to 12.
TEST_F(ReadDocuments, ACardNameTooLongForItsFieldAsksAndYesWritesTheRowWithoutIt) {
    CompanyCopy("UPDATE ORDR SET CardName = printf('%.120c', 'x') WHERE DocEntry = 3");
    Read(Args(2), {}, {ErrorAnswer::Continue});
    ASSERT_EQ(progress.questions.size(), 1u);
    EXPECT_EQ(progress.questions[0].first, "Error while reading documents");
    EXPECT_EQ(progress.questions[0].second,
              "The field is too small to accept the amount of data you attempted to add.. Continue reading "
              "documents?");
    EXPECT_EQ(Temp("SELECT Number, CardName IS NULL, AccountKey IS NOT NULL FROM tTempDocHeaders WHERE "
                   "WizFileID = 2 AND Number IN (2, 3) ORDER BY Number"),
              (Rows{"2|0|1", "3|1|1"}));
    EXPECT_EQ(Headers(2), Entries(1, 12));
    EXPECT_EQ(FromIndx(2), "13/12");
}

// GiveUp keeps headers 1 and 2, read before the failing one. The result is LastEntry 0 with GaveUp
// set, the position is unchanged, and only the opening fraction is reported.
TEST_F(ReadDocuments, NoToTheQuestionReturns0AndKeepsTheRowsAndThePosition) {
    CompanyCopy("UPDATE ORDR SET CardName = printf('%.120c', 'x') WHERE DocEntry = 3");
    const DocReadResult r = Read(Args(2), {}, {ErrorAnswer::GiveUp});
    EXPECT_EQ(r.LastEntry, 0);
    EXPECT_TRUE(r.GaveUp);
    EXPECT_EQ(progress.questions.size(), 1u);
    EXPECT_EQ(Headers(2), Entries(1, 2));
    EXPECT_EQ(FromIndx(2), "0/0");
    EXPECT_EQ(progress.fractions, std::vector<double>{0});
}

// 70000 is beyond a 16-bit integer. StampNum is kept as text and Boxes is left null after
// Continue.
TEST_F(ReadDocuments, BoxesBeyondAnIntegerAsk) {
    CompanyCopy("UPDATE ODLN SET StampNum = '70000' WHERE DocEntry = 4");
    DocImportOptions o;
    o.ReadBoxes = true;
    Read(Args(3), o, {ErrorAnswer::Continue});
    ASSERT_EQ(progress.questions.size(), 1u);
    EXPECT_EQ(progress.questions[0].second, "Overflow. Continue reading documents?");
    EXPECT_EQ(Temp("SELECT StampNum, Boxes IS NULL FROM tTempDocHeaders WHERE Number = 4"), Rows{"70000|1"});
}

// Without its range row, kind 3 has no scan position: one question is asked and nothing is read.
TEST_F(ReadDocuments, AMissingScanPositionAsksOnceAndReadsNothing) {
    tempDb.Execute("DELETE FROM tWizFileRanges WHERE WizFileID = 3", jet::dbFailOnError);
    EXPECT_EQ(Read(Args(3), {}, {ErrorAnswer::Continue}).LastEntry, 0);
    EXPECT_EQ(progress.questions.size(), 1u);
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempDocHeaders"), Rows{"0"});
}

// An unknown line column gives one question naming it. LastEntry is still 12, but no header is
// kept, and "1/0" makes the next run start again at entry 1.
TEST_F(ReadDocuments, ALineQueryTheServerRefusesAsksOnceAndKeepsNoPartDocument) {
    DocImportOptions o;
    o.LineFields.push_back({"U_NoSuchColumn", "PRM03"});
    const DocReadResult r = Read(Args(3), o, {ErrorAnswer::Continue});
    ASSERT_EQ(progress.questions.size(), 1u);
    EXPECT_NE(progress.questions[0].second.find("U_NoSuchColumn"), std::string::npos)
        << progress.questions[0].second;
    EXPECT_EQ(r.LastEntry, 12);
    EXPECT_EQ(Headers(), Rows{});
    // No document was read whole: the next run starts again at the first.
    EXPECT_EQ(FromIndx(3), "1/0");
}

// The header query fails before any row, so nothing is read. GaveUp stays false, and the position
// stays at "0/0".
TEST_F(ReadDocuments, AHeaderQueryTheServerRefusesReadsNothingAndKeepsThePosition) {
    DocImportOptions o;
    o.HeaderFields.push_back({"U_NoSuchColumn", "PRM01"});
    const DocReadResult r = Read(Args(3), o, {ErrorAnswer::Continue});
    EXPECT_EQ(progress.questions.size(), 1u);
    EXPECT_EQ(r.LastEntry, 0);
    EXPECT_FALSE(r.GaveUp);
    EXPECT_EQ(Headers(), Rows{});
    EXPECT_EQ(FromIndx(3), "0/0");
}

// A second connection holds the write lock, so Read throws a titled OperationError with a
// non-empty message. After the rollback, nothing has been written and the position is unchanged.
TEST_F(ReadDocuments, ALockedTemporaryDatabaseIsAClearErrorBeforeAnyRow) {
    sqlite3* other = nullptr;
    sqlite3_open(tempPath.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        Read(Args(3));
        ADD_FAILURE() << "no error";
    } catch (const OperationError& e) {
        EXPECT_EQ(e.Title(), "Error while reading documents");
        EXPECT_NE(std::string(e.what()), "");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Temp("SELECT count(*) FROM tTempDocHeaders"), Rows{"0"});
    EXPECT_EQ(FromIndx(3), "0/0");
}

TEST_F(ReadDocuments, ACompanyGoneHalfWayAsksLittleAndLeavesWholeDocuments) {
    const std::string file = CompanyCopy("");
    DocReadArgs a = Args(3);
    a.ReadSerials = true;
    // At the first pump the company database turns into something that is no database.
    progress.AtPump(1, [&] {
        std::FILE* f = std::fopen(file.c_str(), "r+b");
        std::string junk(1 << 16, 'x');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    });
    // Up to three Continue answers are queued. Between one and three questions may be asked.
    Read(a, {}, {ErrorAnswer::Continue, ErrorAnswer::Continue, ErrorAnswer::Continue});
    EXPECT_GE(progress.questions.size(), 1u);
    EXPECT_LE(progress.questions.size(), 3u);
    for (const auto& [title, text] : progress.questions) {
        EXPECT_EQ(title, "Error while reading documents");
        // Longer than the suffix alone, so each question carries an error text before it.
        EXPECT_GT(text.size(), std::string(". Continue reading documents?").size()) << text;
    }
    ExpectConsistent();
    ASSERT_FALSE(Headers().empty());
    // Whatever was not read whole is read by the next run.
    EXPECT_EQ(FromIndx(3), std::to_string(std::stoi(Headers().back()) + 1) + "/" + Headers().back());
}

}  // namespace
}  // namespace orvi
