/*
 * Turns the system's OLE DB style connection strings into ODBC connection strings. parseConnString
 * splits the text into key/value attributes and reads braced values, in which a doubled closing
 * brace stands for one. findAttribute looks keys up without regard to case. toOdbcConnString then
 * chooses one of three targets: a bare data source name, a SQLite company file when the server
 * name ends in .db or .sqlite, or SQL Server through the configured driver, with its values braced
 * as that driver needs.
 */
#include "platform/ado/OdbcConnString.h"

#include <algorithm>
#include <cctype>

#include "platform/ado/AdoError.h"

namespace orvi::ado {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Strings of different lengths are never equal. The cast to unsigned char keeps bytes above
    // 127 from reaching std::tolower as negative values, which it does not accept.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

namespace {

bool endsWithIgnoreCase(std::string_view text, std::string_view tail) {
    // For example ("Co.DB", ".db") gives true; a tail longer than the text gives false.
    return text.size() >= tail.size() && equalsIgnoreCase(text.substr(text.size() - tail.size()), tail);
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// FreeTDS ends a braced value at the first "}" followed by ";" or the end of
// the string and keeps "}}" as it stands, so a value is braced without
// doubling; the one text it cannot carry, "};", is refused.
std::string freeTdsValue(std::string_view value) {
    if (value.find("};") != std::string_view::npos)
        throw AdoError("A connection value cannot hold \"};\" for the FreeTDS driver");
    return "{" + std::string(value) + "}";
}

bool isTrue(std::string_view v) {
    v = trimBlanks(v);
    // Only "yes", "true" and "sspi", in any case and after trimming, count as true; empty or any
    // other text is false.
    return equalsIgnoreCase(v, "yes") || equalsIgnoreCase(v, "true") || equalsIgnoreCase(v, "sspi");
}

}  // namespace

// For example "Provider=sqloledb;Data Source={a}}b};x" gives Provider = "sqloledb" and Data Source
// = "a}b", and the piece "x" is skipped. Keys are trimmed and empty keys are dropped, while
// unbraced values keep their blanks.
std::vector<ConnAttribute> parseConnString(std::string_view text) {
    std::vector<ConnAttribute> out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t eq = text.find('=', i);
        const size_t semi = text.find(';', i);
        // A piece with no "=", or whose ";" comes before its "=", is skipped.
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            // A piece without "=" carries no attribute; skip it.
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        ConnAttribute a;
        a.key = std::string(trimBlanks(text.substr(i, eq - i)));
        size_t j = eq + 1;
        if (j < text.size() && text[j] == '{') {
            ++j;
            std::string value;
            bool closed = false;
            while (j < text.size()) {
                if (text[j] == '}') {
                    if (j + 1 < text.size() && text[j + 1] == '}') {
                        value.push_back('}');
                        j += 2;
                        continue;
                    }
                    ++j;
                    closed = true;
                    break;
                }
                value.push_back(text[j++]);
            }
            if (!closed) throw AdoError("Connection string: a braced value has no closing brace");
            a.value = std::move(value);
            // Any text between the closing brace and the next ";" is discarded.
            const size_t next = text.find(';', j);
            i = next == std::string_view::npos ? text.size() : next + 1;
        } else {
            const size_t end = text.find(';', j);
            a.value =
                std::string(text.substr(j, end == std::string_view::npos ? std::string_view::npos : end - j));
            i = end == std::string_view::npos ? text.size() : end + 1;
        }
        if (!a.key.empty()) out.push_back(std::move(a));
    }
    return out;
}

std::string findAttribute(const std::vector<ConnAttribute>& attributes,
                          std::initializer_list<std::string_view> names) {
    // Attribute order wins over name order: the first attribute that matches any of the names is
    // returned. An absent attribute and an empty one both give an empty string.
    for (const auto& a : attributes)
        for (auto n : names)
            if (equalsIgnoreCase(a.key, n)) return a.value;
    return {};
}

std::string bracedValue(std::string_view value) {
    // Doubles each closing brace, which is the form parseConnString reads back: "a}b" becomes
    // "{a}}b}".
    std::string out = "{";
    for (char c : value) {
        out.push_back(c);
        if (c == '}') out.push_back('}');
    }
    out.push_back('}');
    return out;
}

bool namesCompanyFile(std::string_view server) {
    server = trimBlanks(server);
    // Blanks around the name are ignored, so " C:\co.DB " counts as a file.
    return endsWithIgnoreCase(server, ".db") || endsWithIgnoreCase(server, ".sqlite");
}

OdbcTarget toOdbcConnString(std::string_view text, const OdbcDrivers& drivers) {
    // A value holding a NUL character is refused before any target is chosen.
    const auto attrs = parseConnString(text);
    for (const auto& a : attrs)
        if (a.value.find('\0') != std::string::npos)
            throw AdoError("Connection string: a value holds a NUL character");

    const std::string provider = findAttribute(attrs, {"Provider"});
    const std::string driver = findAttribute(attrs, {"driver"});
    const bool hasDsn = std::any_of(attrs.begin(), attrs.end(),
                                    [](const ConnAttribute& a) { return equalsIgnoreCase(a.key, "DSN"); });
    const bool sqlServerForm = equalsIgnoreCase(provider, "sqloledb") ||
                               equalsIgnoreCase(provider, "SQLNCLI") ||
                               equalsIgnoreCase(driver, "SQL Server");

    OdbcTarget t;
    // This path is taken only when neither Provider nor driver is given. UID and PWD are always
    // added, braced, so missing credentials become "UID={};PWD={}".
    if (hasDsn && provider.empty() && driver.empty()) {
        // A data source name goes bare: not every driver reads a braced one
        // (the SQLite driver looks up "{name}" and opens an empty database).
        // ODBC allows none of these characters in a name.
        const std::string dsn(trimBlanks(findAttribute(attrs, {"DSN"})));
        if (dsn.find_first_of("[]{}(),;?*=!@\\") != std::string::npos)
            throw AdoError("Not a valid data source name: " + dsn);
        t.engine = CompanyEngine::DataSource;
        t.connString = "DSN=" + dsn;
        const std::string uid = findAttribute(attrs, {"Uid", "User Id"});
        const std::string pwd = findAttribute(attrs, {"Pwd", "Password"});
        t.connString += ";UID=" + bracedValue(uid) + ";PWD=" + bracedValue(pwd);
        return t;
    }
    // Any other string has to name sqloledb, SQLNCLI or the driver "SQL Server".
    if (!sqlServerForm)
        throw AdoError("Connection string: unknown provider in \"" + std::string(text) + "\"");

    const std::string server = findAttribute(attrs, {"Data Source", "Server"});
    const std::string database = findAttribute(attrs, {"Initial Catalog", "Database"});
    if (namesCompanyFile(server)) {
        // A company database file: the login does not apply to a file.
        // The SQLite driver reads a value up to the next ";" and knows no
        // braces, so a file name holding ";" could not reach it whole.
        const std::string file(trimBlanks(server));
        if (file.find(';') != std::string::npos)
            throw AdoError("The company database file name cannot hold \";\": " + file);
        t.engine = CompanyEngine::Sqlite;
        t.file = file;
        // For example Data Source "C:\x\Co.db" gives "DRIVER={<sqlite
        // driver>};Database=C:\x\Co.db;NoCreat=1;Timeout=10000". Any login or catalog given is
        // dropped.
        t.connString =
            "DRIVER=" + bracedValue(drivers.sqlite) + ";Database=" + file + ";NoCreat=1;Timeout=10000";
        return t;
    }

    t.engine = CompanyEngine::SqlServer;
    // Only a driver registered exactly as "FreeTDS", in any case, gets freeTdsValue. Every other
    // driver gets its closing braces doubled.
    const bool freeTds = equalsIgnoreCase(drivers.sqlServer, "FreeTDS");
    auto value = [freeTds](std::string_view v) { return freeTds ? freeTdsValue(v) : bracedValue(v); };
    t.connString = "DRIVER=" + bracedValue(drivers.sqlServer) + ";SERVER=" + value(server);
    // Either attribute turns on the trusted login, and then any user and password given are not
    // passed on.
    const bool trusted = isTrue(findAttribute(attrs, {"Integrated Security"})) ||
                         isTrue(findAttribute(attrs, {"Trusted_Connection"}));
    if (trusted) {
        t.connString += ";Trusted_Connection=Yes";
    } else {
        t.connString += ";UID=" + value(findAttribute(attrs, {"User Id", "UID"})) +
                        ";PWD=" + value(findAttribute(attrs, {"Password", "PWD"}));
    }
    // DATABASE is always added, braced even when it is empty, and the TDS version and UTF-8 client
    // charset are the same whichever SQL Server driver is configured.
    t.connString += ";DATABASE=" + value(database) + ";TDS_Version=7.4;ClientCharset=UTF-8";
    return t;
}

}  // namespace orvi::ado
