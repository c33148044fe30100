/*
 * Turns the four connection values into a connection string and opens the company database with
 * it. BuildConnString first settles the kind from the values, then passes each value through
 * connValue and writes the form of that kind. SharedConnString feeds it the shared values and may
 * rewrite the shared database name. OpenCompanyConnection takes such a string and picks the ODBC
 * driver from the settings store before opening.
 */
#include "control/data/ConnString.h"

#include "control/data/ConvertUtf8.h"
#include "control/data/Shared.h"
#include "platform/ado/OdbcConnString.h"
#include "platform/settings/SettingsStore.h"

namespace orvi {

namespace {

// A value as it goes into the string: as it stands, unless it holds a
// character that would end it or start another attribute.
std::string connValue(const std::string& value) {
    // For example a password a;b reaches the string through ado::bracedValue rather than as bare
    // text, while a plain value is copied unchanged.
    return value.find_first_of(";{}") == std::string::npos ? value : ado::bracedValue(value);
}

}  // namespace

std::string BuildConnString(const std::string& server, const std::string& user, Variant& password,
                            std::string& database, int16_t& kind) {
    // The rules run in this order, so later ones win: an empty user together with an empty
    // database gives kind 6, not 3.
    if (user.empty()) kind = ConnSqlOleDbWindows;
    if (!database.empty() && database.front() == '.') {
        // The cut counts characters, not bytes: ".Sales" becomes "Sales", with kind 4 when there
        // is a user.
        database = CharsToUtf8(Utf8ToChars(database).substr(1, 30));
        kind = user.empty() ? ConnNativeTrusted : ConnNativeClient;
    }
    if (database.empty()) kind = ConnDataSource;
    // Kinds 3 and 5 carry no password, so for them a Null password stays Null.
    if ((kind == ConnOdbcDriver || kind == ConnSqlOleDb || kind == ConnNativeClient ||
         kind == ConnDataSource) &&
        password.isNull())
        password = Variant(std::string());

    const auto S = connValue(server);
    const auto U = connValue(user);
    const auto D = connValue(database);
    // Only the forms that write a password call this.
    auto P = [&] { return connValue(password.isNull() ? std::string() : password.toString()); };
    switch (kind) {
        case ConnOdbcDriver:
            return "driver={SQL Server};server=" + S + ";uid=" + U + ";pwd=" + P() + ";database=" + D;
        case ConnSqlOleDb:
            return "Provider=sqloledb;Data Source=" + S + ";User Id=" + U + ";Password=" + P() +
                   ";Initial Catalog=" + D;
        case ConnSqlOleDbWindows:
            return "Provider=sqloledb;Data Source=" + S + ";Integrated Security=SSPI" +
                   ";Persist Security Info=False" + ";Initial Catalog=" + D;
        case ConnNativeClient:
            return "Provider=SQLNCLI;Server=" + S + ";UID=" + U + ";PWD=" + P() + ";Database=" + D;
        case ConnNativeTrusted:
            return "Provider=SQLNCLI;Server=" + S + ";Trusted_Connection=yes" + ";Database=" + D;
        case ConnDataSource:
            return "DSN=" + S + ";Uid=" + U + ";Pwd=" + P();
        default:
            return {};
    }
}

std::string SharedConnString() {
    auto& s = shared();
    Variant password(s.ConnPWD);
    // Kind 2 is only the starting point; BuildConnString may still switch it by the rules above.
    int16_t kind = ConnSqlOleDb;
    // The shared database name is passed itself: a leading "." is removed
    // from it by the first connection, as the rest of the system expects.
    return BuildConnString(s.ConnServer, s.ConnUID, password, s.ConnDataBase, kind);
}

// The driver list is set on the connection before open, which uses it to reach the server.
ado::Connection OpenCompanyConnection(const std::string& connString, int timeoutSeconds) {
    ado::OdbcDrivers drivers;
    const std::string driver = GetSetting(shared().AppRegName, "Params", "OdbcDriver", "");
    if (!driver.empty()) drivers.sqlServer = driver;
    ado::Connection c;
    c.setDrivers(drivers);
    c.open(connString, timeoutSeconds);
    return c;
}

}  // namespace orvi
