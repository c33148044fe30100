// Owned ODBC handles and the reading of their diagnostic records.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace orvi::ado {

// One ODBC handle, freed when it goes out of scope.
class OdbcHandle {
public:
    OdbcHandle() = default;
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~OdbcHandle() { reset(); }
    OdbcHandle(OdbcHandle&& other) noexcept : type_(other.type_), handle_(other.handle_) {
        other.handle_ = nullptr;
    }
    OdbcHandle& operator=(OdbcHandle&& other) noexcept;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    SQLHANDLE get() const noexcept { return handle_; }
    SQLSMALLINT type() const noexcept { return type_; }
    void reset() noexcept;

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = nullptr;
};

// Raises AdoError with every diagnostic record of the handle when rc is not
// a success; `what` names the step when the driver gave no record. The
// records are read through the wide call, or through the narrow one (as
// UTF-8) for a connection that speaks UTF-8 through the narrow calls.
void checkOdbc(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what, bool wide = true);

}  // namespace orvi::ado
