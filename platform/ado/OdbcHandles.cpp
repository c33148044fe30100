#include "platform/ado/OdbcHandles.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/Utf16.h"

namespace orvi::ado {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    SQLHANDLE h = nullptr;
    const SQLRETURN rc = SQLAllocHandle(type, parent, &h);
    if (!SQL_SUCCEEDED(rc)) {
        if (parent) {
            const SQLSMALLINT parentType = type == SQL_HANDLE_DBC ? SQL_HANDLE_ENV : SQL_HANDLE_DBC;
            checkOdbc(rc, parentType, parent, "allocating an ODBC handle");
        }
        throw AdoError("The ODBC driver manager could not allocate a handle");
    }
    handle_ = h;
}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept {
    if (this != &other) {
        reset();
        type_ = other.type_;
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

void OdbcHandle::reset() noexcept {
    if (handle_) {
        SQLFreeHandle(type_, handle_);
        handle_ = nullptr;
    }
}

void checkOdbc(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc)) return;
    std::string text;
    std::string firstState;
    long firstNative = 0;
    for (SQLSMALLINT rec = 1;; ++rec) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN d =
            SQLGetDiagRecW(type, handle, rec, state, &native, message,
                           static_cast<SQLSMALLINT>(sizeof message / sizeof message[0]), &length);
        if (!SQL_SUCCEEDED(d)) break;
        const auto* m = reinterpret_cast<const char16_t*>(message);
        std::u16string_view msg(m);
        if (rec == 1) {
            firstState = toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(state), 5));
            firstNative = native;
        }
        if (!text.empty()) text += "\n";
        text += toUtf8(msg);
    }
    if (text.empty()) text = std::string("ODBC failure while ") + what;
    throw AdoError(text, firstState, firstNative);
}

}  // namespace orvi::ado
