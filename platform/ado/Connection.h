// A connection to the company database. Each operation opens its own
// connection with its own login time-out, reads, and lets it go.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ado/AdoError.h"
#include "platform/ado/OdbcConnString.h"
#include "platform/ado/Recordset.h"

namespace orvi::ado {

namespace detail {
struct ConnectionHandles;
}

class Connection {
public:
    Connection();
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;

    // The registered names of the ODBC drivers to use (the defaults unless set).
    void setDrivers(OdbcDrivers drivers) { drivers_ = std::move(drivers); }

    // Opens the connection described by one of the system's connection strings
    // within timeoutSeconds (0: the driver's default). Raises AdoError with the
    // driver's own text on failure.
    void open(std::string_view connString, int timeoutSeconds);
    bool isOpen() const noexcept { return handles_ != nullptr; }
    void close() noexcept;

    // Runs a query and gives its rows forward-only and read-only. A query
    // the server does not answer within the command time-out fails.
    Recordset openRecordset(std::string_view sql);
    // Seconds a query may wait for the server (0: no limit); 30 unless set.
    int commandTimeout() const noexcept { return commandTimeout_; }
    void setCommandTimeout(int seconds) noexcept { commandTimeout_ = seconds; }

    CompanyEngine engine() const noexcept { return engine_; }
    // Whether the server takes N'...' text literals (SQL Server does, SQLite
    // does not; behind a data source name, whichever the driver serves).
    bool takesNationalLiterals() const noexcept { return nationalLiterals_; }
    // A text literal for this server: quotes doubled, N in front where it is taken.
    std::string textLiteral(std::string_view text) const;

private:
    std::shared_ptr<detail::ConnectionHandles> handles_;
    OdbcDrivers drivers_;
    CompanyEngine engine_ = CompanyEngine::SqlServer;
    bool nationalLiterals_ = true;
    int commandTimeout_ = 30;
};

}  // namespace orvi::ado
