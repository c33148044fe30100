// Reading the system's connection strings and turning them into ODBC ones.
// The system builds connection strings in the provider forms of its company
// database (server, login, password, database); the ODBC driver manager needs
// a driver or a data source name instead. The forms map as follows:
//  - SQL Server forms (driver={SQL Server}, Provider=sqloledb, Provider=SQLNCLI)
//    go to the SQL Server ODBC driver (FreeTDS by default);
//  - a server value naming a company file (".db" or ".sqlite") goes to the
//    SQLite ODBC driver with that file, which must exist;
//  - "DSN=" is an ODBC data source, used as it is (the name bare).
// Every other value is written braced, so that ";", "{" and "}" in a value reach the
// driver as part of it and never start another attribute. (The SQLite driver
// knows no braces: a company file name holding ";" is refused instead; the
// FreeTDS driver keeps "}}" as two characters, so its values are braced
// without doubling and a value holding "};" is refused.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvi::ado {

struct ConnAttribute {
    std::string key;
    std::string value;
};

// Splits "key=value;key={va;lue};..." into its attributes, in order. A braced
// value ends at the "}" that is not doubled; "}}" inside it stands for "}".
// Blanks around keys are dropped; values are kept as written.
std::vector<ConnAttribute> parseConnString(std::string_view text);

// The value of the first attribute whose key matches one of the names
// (ignoring case), or empty.
std::string findAttribute(const std::vector<ConnAttribute>& attributes,
                          std::initializer_list<std::string_view> names);

// ASCII comparison ignoring case, as attribute and field names are matched.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// One value in ODBC's braced form: "{" value "}" with every "}" doubled.
std::string bracedValue(std::string_view value);

struct OdbcDrivers {
    std::string sqlServer = "FreeTDS";  // registered name of the SQL Server driver
    std::string sqlite = "SQLite3";     // registered name of the SQLite 3 driver
};

enum class CompanyEngine { SqlServer, Sqlite, DataSource };

struct OdbcTarget {
    CompanyEngine engine = CompanyEngine::SqlServer;
    std::string connString;
    std::string file;  // the company file, for the SQLite engine
};

// True when a server value names a company database file rather than a server.
bool namesCompanyFile(std::string_view server);

// The ODBC connection string for one of the system's connection strings.
// Raises AdoError when the text is none of the known forms.
OdbcTarget toOdbcConnString(std::string_view text, const OdbcDrivers& drivers = {});

}  // namespace orvi::ado
