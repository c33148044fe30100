#include "platform/ado/Connection.h"

#include <filesystem>
#include <string>

#include "platform/ado/ConnectionHandles.h"
#include "platform/ado/Utf16.h"

namespace orvi::ado {

namespace {

// True when the database behind a connection is SQLite, whose driver has no
// wide calls of its own, speaks UTF-8 and takes no N'...' literals.
bool servesSqlite(SQLHDBC dbc) {
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length))) return false;
    std::string dbms(reinterpret_cast<const char*>(name));
    return dbms.size() >= 6 && equalsIgnoreCase(std::string_view(dbms).substr(0, 6), "SQLite");
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

void Connection::open(std::string_view connString, int timeoutSeconds) {
    close();
    const OdbcTarget target = toOdbcConnString(connString, drivers_);

    auto h = std::make_shared<detail::ConnectionHandles>();
    h->env = OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    checkOdbc(
        SQLSetEnvAttr(h->env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
        SQL_HANDLE_ENV, h->env.get(), "setting the ODBC version");
    h->dbc = OdbcHandle(SQL_HANDLE_DBC, h->env.get());
    if (timeoutSeconds > 0) {
        const auto t = static_cast<SQLULEN>(timeoutSeconds);
        checkOdbc(SQLSetConnectAttr(h->dbc.get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(t), 0),
                  SQL_HANDLE_DBC, h->dbc.get(), "setting the login time-out");
    }
    // The SQLite driver has no wide calls of its own and speaks UTF-8.
    h->wide = target.engine != CompanyEngine::Sqlite;
    // Only a hint: a driver may not take it, and the system only reads anyway.
    SQLSetConnectAttr(h->dbc.get(), SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY),
                      0);

    SQLRETURN rc;
    if (h->wide) {
        std::u16string text = toUtf16(target.connString);
        rc = SQLDriverConnectW(h->dbc.get(), nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                               static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr,
                               SQL_DRIVER_NOPROMPT);
    } else {
        std::string text = target.connString;
        rc =
            SQLDriverConnect(h->dbc.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                             static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    }
    if (!SQL_SUCCEEDED(rc) && target.engine == CompanyEngine::Sqlite) {
        // The driver says only "connect failed"; name the usual cause.
        try {
            checkOdbc(rc, SQL_HANDLE_DBC, h->dbc.get(), "connecting", h->wide);
        } catch (const AdoError& e) {
            std::error_code ec;
            if (!std::filesystem::exists(target.file, ec))
                throw AdoError(std::string(e.what()) + "\nThe database file does not exist: " + target.file,
                               e.sqlState(), e.nativeError());
            throw;
        }
    }
    checkOdbc(rc, SQL_HANDLE_DBC, h->dbc.get(), "connecting", h->wide);
    h->connected = true;
    // Behind a data source name may stand either driver.
    const bool sqlite = target.engine == CompanyEngine::Sqlite ||
                        (target.engine == CompanyEngine::DataSource && servesSqlite(h->dbc.get()));
    h->wide = !sqlite;
    nationalLiterals_ = !sqlite;
    engine_ = target.engine;
    handles_ = std::move(h);
}

void Connection::close() noexcept {
    handles_.reset();
}

Recordset Connection::openRecordset(std::string_view sql) {
    if (!handles_) throw AdoError("The connection is not open");
    return Recordset(handles_, sql, commandTimeout_);
}

std::string Connection::textLiteral(std::string_view text) const {
    std::string out = takesNationalLiterals() ? "N'" : "'";
    for (char c : text) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    out.push_back('\'');
    return out;
}

}  // namespace orvi::ado
