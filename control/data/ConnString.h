// The connection string of the company database, built from the four
// connection values (server, user, password, database) in one of six forms.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ado/Connection.h"
#include "platform/variant/Variant.h"

namespace orvi {

// Connection kinds: the form of the string.
enum ConnKind : int16_t {
    ConnOdbcDriver = 1,       // driver={SQL Server}
    ConnSqlOleDb = 2,         // OLE DB provider for SQL Server, SQL login
    ConnSqlOleDbWindows = 3,  // OLE DB provider, Windows login
    ConnNativeClient = 4,     // SQL Native Client, SQL login
    ConnNativeTrusted = 5,    // SQL Native Client, trusted
    ConnDataSource = 6        // ODBC data source name
};

// Chooses the kind from the values and builds the string. The kind starts as
// the caller's; an empty user gives 3; a database beginning with "." loses the
// dot (in the caller's variable too, at most 30 characters kept) and gives 4
// with a user, 5 without; an empty database then gives 6. A Null password
// becomes empty in the caller's variable for kinds 1, 2, 4 and 6. The chosen
// kind is left in `kind`; a kind outside 1 to 6 gives an empty string.
// A value holding ";", "{" or "}" is written in braces ("}" doubled), so that
// it reaches the driver whole and cannot add attributes of its own.
std::string BuildConnString(const std::string& server, const std::string& user, Variant& password,
                            std::string& database, int16_t& kind);

// The same over the four shared connection values, with kind 2 (what every
// operation that reads the company database uses).
std::string SharedConnString();

// Opens a connection to the company database with one of these strings and
// the given login time-out, through the ODBC driver named by the setting
// "OdbcDriver" of section "Params" (FreeTDS when it is not set). Raises
// ado::AdoError with the driver's text on failure.
ado::Connection OpenCompanyConnection(const std::string& connString, int timeoutSeconds);

}  // namespace orvi
