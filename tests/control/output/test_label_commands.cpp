// The card's label output members reached by name with Basic's argument
// rules, and the label run's failures as the user meets them: one critical
// box saying what is wrong, and no page shown.
#include <fstream>

#include "control/card/MainCardObject.h"
#include "tests/control/output/LabelRunFixture.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

TEST_F(LabelRunTest, MembersByNameTakeTheirArgumentsAsBasicDoes) {
    automation::Registry classes;
    RegisterClasses(classes);
    // The card is created through the automation registry by its class name, as a Basic client
    // would create it. Calls then go through the object's member dispatch.
    auto object = classes.create("Orvilab.MainCard");
    auto* objectCard = qobject_cast<MainCard*>(object->window());
    ASSERT_NE(objectCard, nullptr);
    // The database folder and option 3 of OptOLE are set on this card's own controls, not on the
    // fixture's card.
    objectCard->Controls().control("txtDBPath").setText(folder());
    objectCard->Controls().control("OptOLE", 3).setProperty("Value", Variant(true));
    Mark("A00001", 2);
    shared().CurrentLabelDef = LabelDefinition{};
    shared().CurrentLabelDef.Cells[0] = Cell(1, 0);
    // The page path contains a space, so the page writers must accept such a path.
    const std::string page = (folder_.path() / "member page.htm").string();
    const std::string db = tempDoc();

    const struct {
        const char* member;
        std::vector<Variant> args;
        // The numbers are Basic's run-time errors: 6 overflow, 13 type mismatch, 449 argument not
        // optional, 450 wrong number of arguments.
        int error;  // 0: the call goes through
    } cases[] = {
        {"cmdPreview_Click", {Variant(int16_t{1})}, 0},
        {"cmdPreview_Click", {Variant(int32_t{300})}, 0},
        {"cmdPreview_Click", {}, 449},
        {"cmdPreview_Click", {Variant("abc")}, 13},
        {"cmdPreview_Click", {Variant(int16_t{1}), Variant(int16_t{1})}, 450},
        {"cmdPrintDocButt_Click", {Variant("1")}, 0},
        {"cmdPrintDocButt_Click", {}, 449},
        {"cmdPrintDocButt_Click", {Variant("abc")}, 13},
        {"cmdPrintDocButt_Click", {Variant(int32_t{70000})}, 6},
        {"cmdPrintItmes_Click", {}, 0},
        {"cmdPrintItmes_Click", {Variant(int16_t{1})}, 450},
        {"PrintByDoc", {Variant(int16_t{1})}, 0},
        {"PrintByDoc", {Variant(int16_t{1}), Variant(int16_t{3})}, 0},
        {"PrintByDoc", {}, 449},
        {"PrintByDoc", {Variant("abc")}, 13},
        {"PrintByDoc", {Variant(int16_t{1}), Variant("abc")}, 13},
        {"PrintByDoc", {Variant(int16_t{1}), Variant(int16_t{3}), Variant(int16_t{3})}, 450},
        {"CreateLabFile", {Variant(page), Variant(db), Variant(int16_t{1}), Variant(int16_t{1})}, 0},
        {"CreateLabFile", {Variant(page), Variant(db), Variant(int16_t{300}), Variant(int16_t{1})}, 6},
        {"CreateLabFile", {Variant(page), Variant(db), Variant("abc"), Variant(int16_t{1})}, 13},
        {"CreateLabFile", {Variant(page), Variant(db), Variant(int16_t{1})}, 449},
        {"CreateListFile", {Variant(page), Variant(db), Variant(int16_t{1}), Variant(int16_t{2})}, 0},
        {"CreateListFile", {Variant(page), Variant(db), Variant(int16_t{1}), Variant(int32_t{300})}, 6},
        {"CreateListFile", {}, 449},
    };
    for (const auto& c : cases) {
        int error = 0;
        try {
            object->call(c.member, c.args);
        } catch (const VbError& e) {
            // Only VbError is caught. Any other exception leaves the loop and fails the test.
            error = e.number();
        }
        EXPECT_EQ(error, c.error) << c.member << " with " << c.args.size() << " arguments";
    }
    // gtest builds the streamed message only when the check fails, so front() is read only when at
    // least one box exists.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
    // The item commands showed the item page and list, the document commands
    // the (empty) document page; the page writers wrote their files.
    EXPECT_EQ(windows.pages.size(), 5u);
    // The page writers' file must exist after the successful CreateLabFile and CreateListFile
    // calls.
    EXPECT_TRUE(fs::exists(page));

    // The page writers give a failure to their caller.
    const Variant bad[] = {Variant(page), Variant((folder_.path() / "none.tmp").string()),
                           Variant(int16_t{1}), Variant(int16_t{1})};
    // A database path that does not exist makes CreateLabFile throw to the caller instead of
    // showing a box.
    EXPECT_THROW(object->call("CreateLabFile", bad), std::exception);
}

TEST_F(LabelRunTest, FailuresAreToldInOneBoxAndNothingIsShown) {
    Mark("A00001", 1);
    // Each run starts from a one-cell definition, applies its own arrangement, and counts the
    // boxes and pages from that point. It returns the one box's text, or an empty text when the
    // count is wrong, so the find checks below fail too.
    const auto run = [&](const std::function<void()>& arrange) {
        shared().CurrentLabelDef = LabelDefinition{};
        shared().CurrentLabelDef.Cells[0] = Cell(1, 0);
        arrange();
        windows.pages.clear();
        const size_t before = ui_.messages().size();
        ui_.queueAnswer(forms::MsgAnswer::OK);
        cmdPrintItmes_Click(*card);
        EXPECT_TRUE(windows.pages.empty());
        EXPECT_EQ(ui_.messages().size(), before + 1);
        if (ui_.messages().size() != before + 1) return std::string();
        EXPECT_EQ(ui_.messages().back().icon, forms::MsgIcon::Critical);
        // The title is the Hebrew caption of the critical box.
        EXPECT_EQ(ui_.messages().back().title, "תקלה");
        return ui_.messages().back().text;
    };
    // A page with zero rows must be refused with a text that mentions rows.
    EXPECT_NE(run([] { shared().CurrentLabelDef.PageRows = 0; }).find("row"), std::string::npos);
    // Cell 3 is switched on with a field left as constructed, and the box must mention the field.
    EXPECT_NE(run([] { shared().CurrentLabelDef.Cells[3].UseCell = true; }).find("field"), std::string::npos);
    // The label folder's place taken by a file.
    const fs::path userFolder = folder_.path() / "tmp" / ("orvilab-" + std::to_string(getuid()));
    EXPECT_NE(run([&] {
                  fs::create_directories(userFolder);
                  std::ofstream(userFolder / "orvlab") << "a file";
              }).find("orvlab"),
              std::string::npos);
    // The blocking file is removed so the later runs can use the folder.
    fs::remove(userFolder / "orvlab");
    // A label field expression the query cannot run.
    EXPECT_FALSE(run([&] {
                     // Field 43 is marked to be sent with an expression that cannot be parsed. The
                     // box text only has to be non-empty.
                     card->Controls().control("ChkFldSend", 43).setProperty("Value", Variant(int16_t{1}));
                     card->Controls().control("txtFldExpr", 43).setText("(((");
                 }).empty());
    // Field 43 is unmarked again so the last run fails only for its own reason.
    card->Controls().control("ChkFldSend", 43).setProperty("Value", Variant(int16_t{0}));

    // No label program exists on this system.
    card->Controls().control("OptOLE", 1).setProperty("Value", Variant(true));
    EXPECT_EQ(run([] {}),
              "The label program CodeSoft (LPPX.Application) does not exist on this system; labels print here "
              "through the HTML label page. In Line 2, LabelID = 0, Var = , Value = ");
}

TEST_F(LabelRunTest, RefusedBarcodesAreToldOnceAndThePageStillShows) {
    Mark("A00001", 2);
    Mark("A00003", 1);
    LabelDefinition& def = shared().CurrentLabelDef;
    def = LabelDefinition{};
    def.Cells[0] = Cell(4, 1);
    def.Bar.BarType = 6;  // the check digit to be added: thirteen digits are one too many
    ui_.queueAnswer(forms::MsgAnswer::OK);
    cmdPrintItmes_Click(*card);
    // Both refused values are reported together in a single box.
    ASSERT_EQ(ui_.messages().size(), 1u);
    const std::string first =
        SqlRows(items(), "SELECT BarCode FROM tItems WHERE ItemKey = 'A00001'").at(0).at(0);
    EXPECT_EQ(ui_.messages()[0].text,
              "2 barcode values could not be drawn; their labels show no barcode. The first is \"" + first +
                  "\" (record 1): barcode library error 2040: wrong length for EAN-13.");
    // Refused barcodes are a warning, not a failure, so the box is an exclamation and the page is
    // still shown.
    EXPECT_EQ(ui_.messages()[0].icon, forms::MsgIcon::Exclamation);
    ASSERT_EQ(windows.pages.size(), 1u);
    // No .BMP file may be left beside the page for a refused barcode.
    for (const auto& e : fs::directory_iterator(fs::path(windows.pages[0]).parent_path()))
        EXPECT_NE(e.path().extension(), ".BMP") << e.path();
}
