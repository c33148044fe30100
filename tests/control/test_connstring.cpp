// The connection string of the company database: the kind chosen from the
// values, the exact text of each kind, and values that hold separators.
#include <gtest/gtest.h>

#include "control/data/ConnString.h"
#include "platform/ado/OdbcConnString.h"

using namespace orvi;

namespace {

// One row of the table: the inputs to BuildConnString, the text it must return, and the kind and
// database it must leave behind, since the call takes both by reference and can change them.
struct Case {
    const char* why;
    std::string server, user;
    Variant password;
    std::string database;
    int16_t kindIn;
    std::string expected;
    int16_t kindOut;
    std::string databaseOut;
};

}  // namespace

TEST(BuildConnString, KindsAndTheirExactText) {
    // Forty digits make the cut visible: after the leading dot only the first 30 characters
    // remain, both in the string and in the database written back.
    const std::string forty = "1234567890123456789012345678901234567890";
    const Case cases[] = {
        {"SQL login", "srv", "sa", Variant("pw"), "SBODemo", 2,
         "Provider=sqloledb;Data Source=srv;User Id=sa;Password=pw;Initial Catalog=SBODemo", 2, "SBODemo"},
        {"empty password keeps its key", "srv", "sa", Variant(""), "SBODemo", 2,
         "Provider=sqloledb;Data Source=srv;User Id=sa;Password=;Initial Catalog=SBODemo", 2, "SBODemo"},
        {"Null password", "srv", "sa", Variant::null(), "SBODemo", 2,
         "Provider=sqloledb;Data Source=srv;User Id=sa;Password=;Initial Catalog=SBODemo", 2, "SBODemo"},
        {"empty user: Windows login", "srv", "", Variant("pw"), "SBODemo", 2,
         "Provider=sqloledb;Data Source=srv;Integrated Security=SSPI;Persist Security Info=False;"
         "Initial Catalog=SBODemo",
         3, "SBODemo"},
        {"leading dot with a user: native client", "srv", "sa", Variant("pw"), ".SBODemo", 2,
         "Provider=SQLNCLI;Server=srv;UID=sa;PWD=pw;Database=SBODemo", 4, "SBODemo"},
        {"leading dot without a user: trusted", "srv", "", Variant("pw"), ".SBODemo", 2,
         "Provider=SQLNCLI;Server=srv;Trusted_Connection=yes;Database=SBODemo", 5, "SBODemo"},
        {"dot alone: data source", "dsn1", "sa", Variant("pw"), ".", 2, "DSN=dsn1;Uid=sa;Pwd=pw", 6, ""},
        {"empty database: data source", "dsn1", "sa", Variant::null(), "", 2, "DSN=dsn1;Uid=sa;Pwd=", 6, ""},
        {"forty characters after the dot keep thirty", "srv", "sa", Variant("pw"), "." + forty, 2,
         "Provider=SQLNCLI;Server=srv;UID=sa;PWD=pw;Database=" + forty.substr(0, 30), 4, forty.substr(0, 30)},
        {"Hebrew name cut by characters", "srv", "sa", Variant(""), ".חברה", 2,
         "Provider=SQLNCLI;Server=srv;UID=sa;PWD=;Database=חברה", 4, "חברה"},
        {"kind 1 kept with a user", "srv", "u", Variant("p"), "D", 1,
         "driver={SQL Server};server=srv;uid=u;pwd=p;database=D", 1, "D"},
        {"unknown kind", "srv", "u", Variant("p"), "D", 9, "", 9, "D"},
        {"separators are braced", "srv", "sa", Variant("a;Initial Catalog=x"), "D", 2,
         "Provider=sqloledb;Data Source=srv;User Id=sa;Password={a;Initial Catalog=x};Initial Catalog=D", 2,
         "D"},
        {"a closing brace is doubled", "s{1}", "sa", Variant("p}"), "D", 2,
         "Provider=sqloledb;Data Source={s{1}}};User Id=sa;Password={p}}};Initial Catalog=D", 2, "D"},
    };
    for (const auto& c : cases) {
        // Each case gets fresh copies, because BuildConnString writes into password, database and
        // kind and the table rows are const.
        Variant password = c.password;
        std::string database = c.database;
        int16_t kind = c.kindIn;
        // As the table shows, kind 2 with a user stays a SQL login and an empty user turns it to
        // 3. A leading dot gives 4 with a user or 5 without. A lone dot or an empty database gives
        // data source kind 6 and clears the database. Kind 1 passes through, and an unknown kind
        // such as 9 yields an empty string.
        EXPECT_EQ(BuildConnString(c.server, c.user, password, database, kind), c.expected) << c.why;
        EXPECT_EQ(kind, c.kindOut) << c.why;
        EXPECT_EQ(database, c.databaseOut) << c.why;
    }
}

TEST(BuildConnString, NullPasswordBecomesEmptyOnlyForKindsThatCarryIt) {
    Variant password = Variant::null();
    std::string database = "D";
    int16_t kind = 2;
    BuildConnString("s", "", password, database, kind);  // kind 3: no password in the string
    // The password is written back only when the chosen kind puts one into the string. After kind
    // 3 it stays Null; the second call has a user, keeps kind 2 and turns Null into an empty
    // string.
    EXPECT_TRUE(password.isNull());
    kind = 2;
    BuildConnString("s", "u", password, database, kind);
    EXPECT_EQ(password, Variant(std::string()));
}

TEST(BuildConnString, ValuesWithSeparatorsReachTheDriverWholeAndAddNothing) {
    // Each value carries a separator, an opening brace or a closing brace; "plain" is the control
    // case.
    const std::string hostile[] = {"a;Database=other", "{x}", "p}w;d", "};DSN=evil", "plain"};
    for (const auto& v : hostile) {
        Variant password(v);
        std::string database = "D" + v;
        int16_t kind = 2;
        // Parsing the built string back checks the bracing: a value whose separator leaked would
        // yield extra or split attributes.
        const auto attrs = ado::parseConnString(BuildConnString("srv", "u" + v, password, database, kind));
        // Kind 2 with a user gives five attributes: Provider, Data Source, User Id, Password and
        // Initial Catalog.
        ASSERT_EQ(attrs.size(), 5u) << v;
        EXPECT_EQ(ado::findAttribute(attrs, {"User Id"}), "u" + v);
        EXPECT_EQ(ado::findAttribute(attrs, {"Password"}), v);
        EXPECT_EQ(ado::findAttribute(attrs, {"Initial Catalog"}), "D" + v);
    }
}
