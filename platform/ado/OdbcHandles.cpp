/*
 * Wraps the allocation and freeing of ODBC handles, and turns a failed ODBC return code into an
 * AdoError carrying the driver's diagnostic text. OdbcHandle allocates in its constructor and
 * frees through reset, which both the destructor and move assignment call. A moved-from handle
 * holds null, so only one owner frees it. checkOdbc reads the failed handle's diagnostic records,
 * numbered from 1, until the driver returns no more.
 */
#include "platform/ado/OdbcHandles.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/Utf16.h"

namespace orvi::ado {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    SQLHANDLE h = nullptr;
    const SQLRETURN rc = SQLAllocHandle(type, parent, &h);
    if (!SQL_SUCCEEDED(rc)) {
        if (parent) {
            // A failed allocation leaves its diagnostics on the parent. A connection's parent is
            // taken as an environment, any other handle's as a connection. checkOdbc always throws
            // here because rc failed, so the generic error below is reached only when there is no
            // parent.
            const SQLSMALLINT parentType = type == SQL_HANDLE_DBC ? SQL_HANDLE_ENV : SQL_HANDLE_DBC;
            checkOdbc(rc, parentType, parent, "allocating an ODBC handle");
        }
        throw AdoError("The ODBC driver manager could not allocate a handle");
    }
    handle_ = h;
}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept {
    if (this != &other) {
        // Frees the handle held so far before taking the other's. The self-check keeps it from
        // freeing the very handle it would take over.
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

void checkOdbc(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what, bool wide) {
    if (SQL_SUCCEEDED(rc)) return;
    std::string text;
    std::string firstState;
    long firstNative = 0;
    for (SQLSMALLINT rec = 1;; ++rec) {
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        std::string state;
        std::string message;
        if (wide) {
            SQLWCHAR s[6] = {};
            SQLWCHAR m[2048] = {};
            if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, rec, s, &native, m,
                                              static_cast<SQLSMALLINT>(sizeof m / sizeof m[0]), &length)))
                break;
            // The SQLSTATE is exactly five units; the sixth element only holds the terminator.
            state = toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(s), 5));
            message = toUtf8(reinterpret_cast<const char16_t*>(m));
        } else {
            SQLCHAR s[6] = {};
            SQLCHAR m[4096] = {};
            if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, rec, s, &native, m,
                                             static_cast<SQLSMALLINT>(sizeof m), &length)))
                break;
            state = reinterpret_cast<const char*>(s);
            message = reinterpret_cast<const char*>(m);
        }
        // Only the first record's SQLSTATE and native code go into the error, while every record's
        // message is joined by newlines: records "A" and "B" give "A\nB".
        if (rec == 1) {
            firstState = state;
            firstNative = native;
        }
        if (!text.empty()) text += "\n";
        text += message;
    }
    if (text.empty()) text = std::string("ODBC failure while ") + what;
    throw AdoError(text, firstState, firstNative);
}

}  // namespace orvi::ado
