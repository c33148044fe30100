/*
 * Runs one query on a statement handle of a shared connection and exposes its result one row at a
 * time. The constructor executes the SQL, describes the columns once and fetches the first row;
 * moveNext fetches each later row. field only reads values already copied out by fetch, which
 * reads every column of a row in column order. The connection's wide flag selects the wide calls
 * with UTF-16 or the narrow calls with UTF-8 throughout.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/ConnectionHandles.h"
#include "platform/ado/OdbcConnString.h"
#include "platform/ado/Utf16.h"

namespace orvi::ado {

namespace detail {

// The column's SQL type, as described by the driver, decides how readValue fetches the field.
struct Column {
    std::string name;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
};

struct StatementState {
    // Declared before stmt so that it is destroyed after it: the statement handle is freed before
    // this share of the connection's handles is dropped.
    std::shared_ptr<ConnectionHandles> connection;
    OdbcHandle stmt;
    std::vector<Column> columns;
    std::vector<Variant> row;
    // Starts true, so a statement that never fetched reads as having no current row.
    bool eof = true;

    void check(SQLRETURN rc, const char* what) const {
        checkOdbc(rc, SQL_HANDLE_STMT, stmt.get(), what, connection->wide);
    }
    void describe();
    void fetch();
    Variant readText(SQLUSMALLINT col) const;
    Variant readValue(SQLUSMALLINT col) const;
};

void StatementState::describe() {
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(stmt.get(), &count), "counting the result columns");
    // ODBC numbers columns from 1, while columns stores them from 0. A statement without a result
    // set gives count 0 and no columns.
    columns.resize(static_cast<size_t>(count));
    for (SQLSMALLINT i = 1; i <= count; ++i) {
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        Column& c = columns[static_cast<size_t>(i - 1)];
        if (connection->wide) {
            // A longer name comes back truncated with a success-with-info code, which check lets
            // through.
            SQLWCHAR name[256] = {};
            check(SQLDescribeColW(stmt.get(), static_cast<SQLUSMALLINT>(i), name, 256, &nameLength, &type,
                                  &size, &digits, &nullable),
                  "describing a result column");
            c.name = toUtf8(reinterpret_cast<const char16_t*>(name));
        } else {
            SQLCHAR name[512] = {};
            check(SQLDescribeCol(stmt.get(), static_cast<SQLUSMALLINT>(i), name, 512, &nameLength, &type,
                                 &size, &digits, &nullable),
                  "describing a result column");
            c.name = reinterpret_cast<const char*>(name);
        }
        c.sqlType = type;
    }
}

Variant StatementState::readText(SQLUSMALLINT col) const {
    // Long texts arrive in pieces; each call gives the next one.
    if (connection->wide) {
        std::u16string text;
        char16_t buffer[1024];
        for (;;) {
            SQLLEN indicator = 0;
            // The buffer length is in bytes and the driver ends each piece with a zero, so a piece
            // holds at most 1023 units. The indicator counts the bytes still left. For 3000
            // characters remaining, the indicator is 6000, and 6000/2 exceeds 1023, so 1023 units
            // are taken and the code is success-with-info. A final 500-character piece gives
            // indicator 1000, so 500 units are taken and the code is SQL_SUCCESS.
            const SQLRETURN rc = SQLGetData(stmt.get(), col, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            // SQL_NO_DATA means nothing is left, so the text ends with what has been appended.
            if (rc == SQL_NO_DATA) break;
            check(rc, "reading a text field");
            if (indicator == SQL_NULL_DATA) return Variant::null();
            const size_t capacity = sizeof buffer / sizeof buffer[0] - 1;
            const size_t got = (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) / 2 > capacity)
                                   ? capacity
                                   : static_cast<size_t>(indicator) / 2;
            text.append(buffer, got);
            if (rc == SQL_SUCCESS) break;
        }
        return Variant(toUtf8(text));
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt.get(), col, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA) break;
        check(rc, "reading a text field");
        if (indicator == SQL_NULL_DATA) return Variant::null();
        // The narrow form follows the same steps, counted in bytes: 4095 per piece plus the
        // terminator.
        const size_t capacity = sizeof buffer - 1;
        const size_t got = (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > capacity)
                               ? capacity
                               : static_cast<size_t>(indicator);
        text.append(buffer, got);
        if (rc == SQL_SUCCESS) break;
    }
    return Variant(std::move(text));
}

Variant StatementState::readValue(SQLUSMALLINT col) const {
    SQLLEN indicator = 0;
    // col is 1-based. Types not listed here fall to readText and arrive as text.
    switch (columns[col - 1].sqlType) {
        case SQL_TINYINT:
        case SQL_SMALLINT: {
            SQLINTEGER v = 0;
            // For fixed-size C types ODBC ignores the buffer length, hence 0.
            check(SQLGetData(stmt.get(), col, SQL_C_SLONG, &v, 0, &indicator), "reading a number field");
            if (indicator == SQL_NULL_DATA) return Variant::null();
            // A value within 16 bits becomes an int16; any other value stays 32-bit.
            if (v >= -32768 && v <= 32767) return Variant(static_cast<int16_t>(v));
            return Variant(static_cast<int32_t>(v));
        }
        case SQL_INTEGER:
        case SQL_BIGINT: {
            SQLBIGINT v = 0;
            check(SQLGetData(stmt.get(), col, SQL_C_SBIGINT, &v, 0, &indicator), "reading a number field");
            if (indicator == SQL_NULL_DATA) return Variant::null();
            return Variant::fromInt64(v);
        }
        case SQL_BIT: {
            unsigned char v = 0;
            check(SQLGetData(stmt.get(), col, SQL_C_BIT, &v, 0, &indicator), "reading a Boolean field");
            if (indicator == SQL_NULL_DATA) return Variant::null();
            return Variant(v != 0);
        }
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_NUMERIC:
        // Exact numeric types are read through the same double as the floating ones.
        case SQL_DECIMAL: {
            double v = 0;
            check(SQLGetData(stmt.get(), col, SQL_C_DOUBLE, &v, 0, &indicator), "reading a number field");
            if (indicator == SQL_NULL_DATA) return Variant::null();
            return Variant(v);
        }
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP:
        // Dates and timestamps are both read as a timestamp, whose time parts are zero for a date.
        // The value is the date serial plus the time serial; the fraction field is not used.
        case SQL_DATETIME: {
            SQL_TIMESTAMP_STRUCT ts{};
            check(SQLGetData(stmt.get(), col, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator),
                  "reading a date field");
            if (indicator == SQL_NULL_DATA) return Variant::null();
            return Variant::date(dateSerial(ts.year, ts.month, ts.day) +
                                 timeSerial(ts.hour, ts.minute, ts.second));
        }
        default:
            return readText(col);
    }
}

void StatementState::fetch() {
    // Until a whole row has arrived there is no current row: a reader that
    // goes on after a failed row finds the end, never the row before it or a
    // row read in part.
    eof = true;
    row.clear();
    const SQLRETURN rc = SQLFetch(stmt.get());
    // At the end of the rows, eof stays true and row stays empty.
    if (rc == SQL_NO_DATA) return;
    check(rc, "fetching a row");
    // The row is built apart and moved in only after all its columns have been read. A throwing
    // readValue therefore leaves row empty and eof true.
    std::vector<Variant> values;
    values.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) values.push_back(readValue(static_cast<SQLUSMALLINT>(i + 1)));
    row = std::move(values);
    eof = false;
}

}  // namespace detail

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Recordset::Recordset(std::shared_ptr<detail::ConnectionHandles> connection, std::string_view sql,
                     int timeoutSeconds)
    : state_(std::make_unique<detail::StatementState>()) {
    auto& s = *state_;
    s.connection = std::move(connection);
    // Allocated on the connection's dbc handle. A failure throws before any SQL runs.
    s.stmt = OdbcHandle(SQL_HANDLE_STMT, s.connection->dbc.get());
    // Forward-only and read-only, as every company query is read once.
    SQLSetStmtAttr(s.stmt.get(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY),
                   0);
    // The return codes of these two calls are not checked, so a driver that refuses them does not
    // stop the query.
    SQLSetStmtAttr(s.stmt.get(), SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    // A server that stops answering must not hold the program for ever.
    if (timeoutSeconds > 0)
        s.check(SQLSetStmtAttr(s.stmt.get(), SQL_ATTR_QUERY_TIMEOUT,
                               reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeoutSeconds)), 0),
                "setting the query time-out");
    SQLRETURN rc;
    if (s.connection->wide) {
        // The length is passed in UTF-16 units, as SQLExecDirectW counts characters.
        std::u16string text = toUtf16(sql);
        rc = SQLExecDirectW(s.stmt.get(), reinterpret_cast<SQLWCHAR*>(text.data()),
                            static_cast<SQLINTEGER>(text.size()));
    } else {
        std::string text(sql);
        rc = SQLExecDirect(s.stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()),
                           static_cast<SQLINTEGER>(text.size()));
    }
    // SQL_NO_DATA from execution is not an error; describe then finds no columns.
    if (rc != SQL_NO_DATA) s.check(rc, "running a query");
    s.describe();
    // With no result columns there is no fetch, so eof stays true.
    if (s.columns.empty()) return;  // a statement without rows
    s.fetch();
}

bool Recordset::eof() const noexcept {
    // A default-constructed or closed recordset has no state and reads as ended.
    return !state_ || state_->eof;
}

void Recordset::moveNext() {
    if (eof()) throw AdoError("Either BOF or EOF is True: there is no current record");
    // Reached only with a current row. After the last row, fetch leaves eof true.
    state_->fetch();
}

void Recordset::close() noexcept {
    // Dropping the state frees the statement handle and this recordset's share of the connection.
    state_.reset();
}

int Recordset::fieldCount() const noexcept {
    return state_ ? static_cast<int>(state_->columns.size()) : 0;
}

std::string Recordset::fieldName(int index) const {
    // Indexes are 0-based here, unlike ODBC's column numbers.
    if (!state_ || index < 0 || index >= fieldCount()) throw AdoError("Field index out of range");
    return state_->columns[static_cast<size_t>(index)].name;
}

const Variant& Recordset::field(int index) const {
    if (eof()) throw AdoError("Either BOF or EOF is True: there is no current record");
    if (index < 0 || index >= fieldCount()) throw AdoError("Field index out of range");
    return state_->row[static_cast<size_t>(index)];
}

const Variant& Recordset::field(std::string_view name) const {
    if (state_) {
        for (size_t i = 0; i < state_->columns.size(); ++i)
            if (equalsIgnoreCase(state_->columns[i].name, name)) return field(static_cast<int>(i));
    }
    throw AdoError("Item cannot be found in the collection corresponding to the requested name: " +
                   std::string(name));
}

}  // namespace orvi::ado
