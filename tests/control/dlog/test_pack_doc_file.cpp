// The packing control document: its lines with two grid lines and with none,
// a rerun that empties the page folder, and values shown as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "control/dlog/CreatePackDocFile.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/FileBytes.h"

namespace orvi::test {
namespace {

// The fixed page head that every generated document starts with. Both tests compare the file byte
// for byte, so each CRLF line end and each space here must match what CreatePackDocFile writes, up
// to and including the opening of the right-to-left table.
const char* const kHead =
    "<HTML>\r\n<HEAD>\r\n<TITLE>Packing control document</TITLE>\r\n"
    "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n<style>\r\n"
    "  TD{font-size:10pt; font-weight=200; color: '#000000';font-family: arial (Hebrew);}\r\n"
    "  .TD1{font-size : 9pt; font-weight=600; color: #000000;}\r\n"
    "  .TD2{font-size : 10pt; font-weight=600; color: #000000;}\r\n"
    "  .TD3{font-size : 12pt; font-weight=600; color: #000000;}\r\n"
    "  .TD4{font-size : 16pt; font-weight=600; color: #000000;}\r\n"
    "  .TD5{font-size : 10pt; font-weight=800; color: #000000;font-family: arial (Hebrew); background: "
    "#EBEBEB}\r\n"
    "  .BreakBefore{page-break-before: always;}\r\n  .BreakAfter{page-break-after: always;}\r\n</style>\r\n"
    "</HEAD>\r\n<BODY onload='window.print()'\r\n BGCOLOR='#FFFFFF'>\r\n"
    "<table dir=rtl rules='all' border='1' bordercolor='#000000'\r\n width='100%' cellspacing='0'>\r\n";

// Builds the three heading rows: document number, customer name and date. The caller passes the
// name already escaped, as the file should hold it, so "A & <B>" arrives as "A &amp; &lt;B&gt;".
std::string Headings(const std::string& cols, const std::string& ref, const std::string& name,
                     const std::string& date) {
    // The colspan is the number of column titles in the page's first line, so each heading cell
    // spans the whole table. For example, two titles give colspan=2 and three give colspan=3.
    const std::string td = "    <td class=TD3 dir=rtl colspan=" + cols + " align='right' class=TD5>";
    return "  <tr align='right'>\r\n" + td + "מספר מסמך: " + ref + "</td>\r\n  </tr>\r\n" +
           "  <tr align='right'>\r\n" + td + "שם הלקוח: " + name + "</td>\r\n  </tr>\r\n" +
           "  <tr align='center'>\r\n" + td + "תאריך: " + date + "</td>\r\n  </tr>\r\n";
}

// Points TMPDIR at a fresh temporary folder for each test, so the folder of generated pages is
// created inside it and removed with it.
class PackDocFile : public ::testing::Test {
protected:
    // The folder member is built before this body runs, so its path is ready when TMPDIR is set.
    // old_ holds the previous value, or empty if there was none.
    PackDocFile() : old_(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    // An empty saved value is taken to mean unset, so a TMPDIR that was set to an empty string is
    // unset afterwards.
    ~PackDocFile() override { old_.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", old_.c_str(), 1); }
    TempFolder folder;
    std::string old_;
};

// The page's first line holds the column titles and the rest are item lines. Only the titles get
// class TD5, and only item rows get valign='middle'. Markup characters in the name and in the
// cells are escaped, while Hebrew text is written unchanged.
TEST_F(PackDocFile, TwoLines) {
    PackDocPage page{
        "1005", "A & <B>", "05/03/2007", {{"מפתח", "תאור"}, {"A1", "Screw <M4>"}, {"B2", "ברגים"}}};
    const auto file = CreatePackDocFile(page);
    // The test pins the file as orh7lab5.htm, placed directly in a folder named orh7lab.
    EXPECT_EQ(file.filename(), "orh7lab5.htm");
    EXPECT_EQ(file.parent_path().filename(), "orh7lab");
    EXPECT_EQ(FileBytes(file), std::string(kHead) + Headings("2", "1005", "A &amp; &lt;B&gt;", "05/03/2007") +
                                   "  <tr align='right'>\r\n    <td align='right' class=TD5>מפתח</td>\r\n"
                                   "    <td align='right' class=TD5>תאור</td>\r\n  </tr>\r\n"
                                   "  <tr valign='middle' align='right'>\r\n    <td align='right'>A1</td>\r\n"
                                   "    <td align='right'>Screw &lt;M4&gt;</td>\r\n  </tr>\r\n"
                                   "  <tr valign='middle' align='right'>\r\n    <td align='right'>B2</td>\r\n"
                                   "    <td align='right'>ברגים</td>\r\n  </tr>\r\n"
                                   "</table>\r\n</BODY>\r\n</HTML>\r\n");
}

// A page with a title row and no item lines ends the table right after the titles. An empty date
// leaves nothing after "תאריך: ".
TEST_F(PackDocFile, NoLinesAndARerunEmptiesTheFolder) {
    PackDocPage page{"7", "ללא", "", {{"מפתח", "תאור", "כמות"}}};
    const auto first = CreatePackDocFile(page);
    const auto folderPath = first.parent_path();
    // Stray content is planted in the page folder between the two runs: a loose file, and a
    // subfolder that holds a file.
    std::ofstream(folderPath / "old.htm") << "x";
    std::filesystem::create_directory(folderPath / "keep");
    std::ofstream(folderPath / "keep" / "inner.txt") << "y";
    const auto file = CreatePackDocFile(page);
    // The rerun deletes the loose file but keeps the subfolder and the file inside it.
    EXPECT_FALSE(std::filesystem::exists(folderPath / "old.htm"));
    EXPECT_TRUE(std::filesystem::exists(folderPath / "keep" / "inner.txt"));
    EXPECT_EQ(FileBytes(file), std::string(kHead) + Headings("3", "7", "ללא", "") +
                                   "  <tr align='right'>\r\n    <td align='right' class=TD5>מפתח</td>\r\n"
                                   "    <td align='right' class=TD5>תאור</td>\r\n"
                                   "    <td align='right' class=TD5>כמות</td>\r\n  </tr>\r\n"
                                   "</table>\r\n</BODY>\r\n</HTML>\r\n");
}

}  // namespace
}  // namespace orvi::test
