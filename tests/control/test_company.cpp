// The company database as the card reaches it: the version test, the
// connection values in the settings store, the lists and the currency import.
#include <gtest/gtest.h>

#include "company_fixture.h"
#include "control/data/ConnParams.h"
#include "control/output/SBOInfo.h"
#include "platform/settings/SettingsStore.h"

using namespace orvi;
using namespace orvi::test;

namespace {

// Empty subclasses of CompanyTest give each group of tests its own suite name while sharing the
// fixture's home_ directory and ui_ recorder.
class GetDBVersionTest : public CompanyTest {};
class LoadConnParamsTest : public CompanyTest {};

}  // namespace

TEST_F(GetDBVersionTest, VersionClassOfTheCompany) {
    EXPECT_EQ(SBOInfo().GetDBVersion(companyConnString(demoCompanyFile()), true), 1);

    struct {
        const char* version;
        int16_t expected;
    } rows[] = {{"62000", 1}, {"61999", 0}, {"59000", 0}, {"930110", 1}};
    for (const auto& r : rows) {
        CompanyFile company(
            home_.dir(), "version.db",
            std::string("CREATE TABLE CINF (Version int); INSERT INTO CINF VALUES (") + r.version + ");");
        // Silent is false here, yet the check below still expects no message, because none of
        // these reads fails.
        EXPECT_EQ(SBOInfo().GetDBVersion(companyConnString(company.path()), false), r.expected) << r.version;
    }
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(GetDBVersionTest, FailuresGiveMinusOneAndAMessageUnlessSilent) {
    CompanyFile noTable(home_.dir(), "empty.db", "CREATE TABLE OITM (ItemCode nvarchar(20));");
    CompanyFile noRow(home_.dir(), "norow.db", "CREATE TABLE CINF (Version int);");
    const std::string missing = (home_.dir() / "missing.db").string();
    // There are three ways to fail: no CINF table, a CINF table with no row, and no file at all.
    // With silent set, each one gives -1 and nothing is shown.
    for (const auto& file : {noTable.path(), noRow.path(), missing}) {
        EXPECT_EQ(SBOInfo().GetDBVersion(companyConnString(file), true), -1) << file;
        EXPECT_TRUE(ui_.messages().empty());
    }
    // The queued OK answers the single critical box that the non-silent failure raises. The box
    // text names the CINF table it could not read.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    EXPECT_EQ(SBOInfo().GetDBVersion(companyConnString(noTable.path()), false), -1);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "תקלה");
    EXPECT_EQ(ui_.messages()[0].icon, forms::MsgIcon::Critical);
    EXPECT_NE(ui_.messages()[0].text.find("CINF"), std::string::npos) << ui_.messages()[0].text;
}

// With no keys stored, the first load overwrites "old" with the defaults.
TEST_F(LoadConnParamsTest, DefaultsForAbsentKeysAndStoredValuesOtherwise) {
    shared().ConnServer = "old";
    LoadConnParams();
    EXPECT_EQ(shared().ConnServer, "server");
    EXPECT_EQ(shared().ConnUID, "sa");
    EXPECT_EQ(shared().ConnPWD, "");
    EXPECT_EQ(shared().ConnDataBase, "cptfwc67");

    shared().AppRegName = "Orvilab3";
    SaveSetting("Orvilab3", "Params", "ConnServer", "srv;1");
    // The section and key are written in lower case, yet they are read back under "Params" and
    // "ConnUID", so the lookup ignores case. Values with ';', '=', quotes or Hebrew come back
    // unchanged.
    SaveSetting("Orvilab3", "params", "connuid", "מנהל");
    SaveSetting("Orvilab3", "Params", "ConnPWD", "p=w\"d");
    SaveSetting("Orvilab3", "Params", "ConnDataBase", ".SBODemo");
    LoadConnParams();
    EXPECT_EQ(shared().ConnServer, "srv;1");
    EXPECT_EQ(shared().ConnUID, "מנהל");
    EXPECT_EQ(shared().ConnPWD, "p=w\"d");
    EXPECT_EQ(shared().ConnDataBase, ".SBODemo");

    // The first connection string removes the dot from the shared name.
    EXPECT_EQ(SharedConnString(), "Provider=SQLNCLI;Server={srv;1};UID=מנהל;PWD=p=w\"d;Database=SBODemo");
    // The stripped name stays in shared(), so every later connection string sees "SBODemo". The
    // server is wrapped in braces in the string because it holds a ';'.
    EXPECT_EQ(shared().ConnDataBase, "SBODemo");
}
