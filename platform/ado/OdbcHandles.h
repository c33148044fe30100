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
// a success; `what` names the step when the driver gave no record.
void checkOdbc(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what);

}  // namespace orvi::ado
