// The document import on the real card, offscreen: its options read from the
// controls, and a run through the card's operation boundary with its status
// line, its busy guard and its Stop button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTimer>

#include "control/card/CardCommands.h"
#include "control/card/CompanyDocReaders.h"
#include "control/card/MainCard.h"
#include "control/card/ReadDocImportOptions.h"
#include "control/data/LangText.h"
#include "tests/control/import/DocImportFixture.h"
#include "tests/support/QtApplication.h"

namespace orvi {
namespace {

// The scripted user, except that pending events really run when the card
// lets them: clicks queued during an operation arrive at its pumps.
class PumpingUi final : public forms::UiServices {
public:
    explicit PumpingUi(forms::UiServices& inner) : inner_(inner) {}
    forms::MsgAnswer msgBox(std::string_view text, forms::MsgButtons buttons, forms::MsgIcon icon,
                            std::string_view title) override {
        return inner_.msgBox(text, buttons, icon, title);
    }
    std::optional<std::string> fileDialog(const forms::FileDialogRequest& request) override {
        return inner_.fileDialog(request);
    }
    void setWaitCursor(bool on) override { inner_.setWaitCursor(on); }
    void doEvents() override {
        ++pumps;
        QCoreApplication::processEvents();
    }
    void showForm(QWidget& form, bool modal) override { inner_.showForm(form, modal); }
    int pumps = 0;

private:
    forms::UiServices& inner_;
};

class DocImportCard : public test::DocImportTest {
protected:
    QAbstractButton* Button(const char* name, int index = -1) {
        const forms::Form f = card.Controls();
        return qobject_cast<QAbstractButton*>(
            (index < 0 ? f.control(name) : f.control(name, index)).widget());
    }
    PumpingUi pumping{ui};
    ScopedUi pumpingScope{pumping};
    MainCard card;
};

TEST_F(DocImportCard, OptionsAreReadFromTheCardsControls) {
    const forms::Form f = card.Controls();
    f.control("txtLine0Copies").setText("2");
    f.control("txtRefPref").setText("15");
    f.control("txtFromDocNum").setText("001");
    f.control("txtToDocNum").setText("009");
    f.control("chkReadBoxes").setProperty("Value", Variant(int16_t{1}));
    f.control("cmbBoxesFrom").setProperty("ListIndex", Variant(int16_t{2}));
    f.control("txtBoxesFld").setText("U_Boxes");
    f.control("chkCopyByItmGrp").setProperty("Value", Variant(int16_t{1}));
    forms::Control groups = f.control("cmbCopyByItmGrp");
    groups.clear();
    groups.addItem("Group 3");
    const int row = groups.addItem("Group 7");
    groups.setItemData(0, 3);
    groups.setItemData(row, 7);
    groups.setProperty("ListIndex", Variant(static_cast<int16_t>(row)));
    f.control("txtCopyByItmGrp").setText("4");
    f.control("chkOnlyWH").setProperty("Value", Variant(int16_t{1}));
    f.control("txtWH").setText("01");
    for (auto [index, expr] : {std::pair{55, "H.U_Driver"}, std::pair{56, "C.U_Region"},
                               std::pair{57, "L.U_LotRemark"}, std::pair{61, "L.(Select 1)"}}) {
        f.control("ChkFldSend", index).setProperty("Value", Variant(int16_t{1}));
        f.control("txtFldExpr", index).setText(expr);
    }

    const DocImportOptions o = ReadDocImportOptions(f);
    EXPECT_EQ(o.Line0Copies, "2");
    EXPECT_EQ(o.RefPref, "15");
    EXPECT_EQ(o.FromDocNum, "001");
    EXPECT_EQ(o.ToDocNum, "009");
    EXPECT_TRUE(o.ReadBoxes);
    EXPECT_EQ(o.BoxesFrom, 2);
    EXPECT_EQ(o.BoxesFld, "U_Boxes");
    EXPECT_TRUE(o.CopyByItmGrp);
    EXPECT_EQ(o.CopyGroupIndex, row);
    EXPECT_EQ(o.ItmCopyGroup, 7);
    EXPECT_EQ(o.GroupCopies, "4");
    EXPECT_TRUE(o.OnlyWH);
    EXPECT_EQ(o.WH, "01");
    ASSERT_EQ(o.HeaderFields.size(), 1u);
    EXPECT_EQ(o.HeaderFields[0].Expression, "U_Driver");
    EXPECT_EQ(o.HeaderFields[0].Caption, "PRM01");
    ASSERT_EQ(o.CardFields.size(), 1u);
    EXPECT_EQ(o.CardFields[0].Caption, "PRM02");
    ASSERT_EQ(o.LineFields.size(), 2u);
    EXPECT_EQ(o.LineFields[1].Expression, "(Select 1)");
    EXPECT_EQ(o.LineFields[1].Caption, "PRM04");

    // The values the import derives from them.
    const DocImportValues v = ResolveDocImportOptions(o, 3, 4);
    EXPECT_EQ(v.FromNum, "15001");
    EXPECT_EQ(v.ToNum, "15009");
    EXPECT_EQ(v.BoxesCol, "U_Boxes");

    // Nothing chosen in the property list: the import refuses to start.
    groups.setProperty("ListIndex", Variant(int16_t{-1}));
    EXPECT_THROW(ResolveDocImportOptions(ReadDocImportOptions(f), 3, 4), OptionsError);
}

TEST_F(DocImportCard, WhileTheImportPumpsOnlyStopIsHeard) {
    int otherClicks = 0;
    OnClick(card, "cmdToday", -1, [&] { ++otherClicks; });
    for (int16_t lang : {0, 1}) {
        shared().LangIndex = lang;
        otherClicks = 0;
        tempDb.Execute("DELETE FROM tTempDocLines");
        tempDb.Execute("DELETE FROM tTempDocHeaders");
        card.Progress().Reset();
        std::string shown;
        bool fillMoved = false;
        // Queued now, delivered at the import's first pump.
        QTimer::singleShot(0, &card, [&] {
            shown = card.Controls().control("Message1").caption();
            fillMoved = card.Controls().control("ProgressFill").width() > 0;
            Button("cmdToday")->click();
            Button("cmdStop")->click();
        });
        DocReadResult result;
        const bool ran = RunOperation(card, "Import", [&](Progress& p) {
            result =
                ReadSBODocuments(tempDb, company, Args(3), ReadDocImportOptions(card.Controls()), p,
                                 [](const std::string&, const std::string&) { return ErrorAnswer::GiveUp; });
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(shown, lang == 0 ? "סורק מסמכים" : "Scanning documents");
        EXPECT_EQ(shown, LangText(45));
        EXPECT_TRUE(fillMoved);
        EXPECT_EQ(otherClicks, 0);
        EXPECT_EQ(result.LastEntry, 5);
        EXPECT_EQ(Temp("SELECT count(*) FROM tTempDocHeaders"), std::vector<std::string>{"5"});
        EXPECT_EQ(card.Controls().control("ProgressFill").width(), 0);
        // Once the operation is over, other commands are heard again.
        Button("cmdToday")->click();
        EXPECT_EQ(otherClicks, 1);
        SetFromIndx(3, 0);
    }
}

// The shipping types are copied late in a preparation: a company that cannot
// be reached then is reported under the copy's own title, and the preparation
// goes on with its remaining rules.
TEST_F(DocImportCard, ShippingTypesFromACompanyOutOfReachAreReportedAndThePreparationGoesOn) {
    shared().ConnServer = (folder / "no such folder" / "company.db").string();
    shared().ConnUID = "manager";
    shared().ConnDataBase = "SBODemo";
    for (const char* date : {"txtFromDate", "txtToDate"}) card.Controls().control(date).setText("01/10/2026");
    const DocPrepReaders readers = CompanyDocReaders(card);
    ASSERT_TRUE(readers.importTransports);
    ui.queueAnswer(forms::MsgAnswer::OK);
    EXPECT_NO_THROW(readers.importTransports(tempDb, DocPrepFiles{}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Error while reading transporters");
    EXPECT_EQ(Temp("SELECT count(*) FROM tTransports"), std::vector<std::string>{"0"});
}

// The card's question after an error of the document import: Yes and No with
// the stop icon; No ends the preparation's reads.
TEST_F(DocImportCard, TheCardAsksAboutAnErrorWithTheStopIcon) {
    shared().ConnServer = test::demoCompanyFile();
    shared().ConnUID = "manager";
    shared().ConnDataBase = "SBODemo";
    for (const char* date : {"txtFromDate", "txtToDate"}) card.Controls().control(date).setText("01/10/2026");
    tempDb.Execute("DELETE FROM tWizFileRanges WHERE WizFileID = 3", jet::dbFailOnError);
    const DocPrepReaders readers = CompanyDocReaders(card);
    ui.queueAnswer(forms::MsgAnswer::No);
    EXPECT_FALSE(readers.readDocuments(tempDb, DocPrepFiles{}, 3, false, false).has_value());
    ASSERT_EQ(ui.messages().size(), 1u);
    const forms::ScriptedUi::Message& m = ui.messages()[0];
    EXPECT_EQ(m.title, "Error while reading documents");
    EXPECT_EQ(m.buttons, forms::MsgButtons::YesNo);
    EXPECT_EQ(m.icon, forms::MsgIcon::Critical);
    EXPECT_NE(m.text.find(". Continue reading documents?"), std::string::npos) << m.text;
}

}  // namespace
}  // namespace orvi
