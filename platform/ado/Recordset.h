// A forward-only, read-only record set of the company database. The current
// row's fields are read by name, ignoring case; database Null stays Null.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant/Variant.h"

namespace orvi::ado {

namespace detail {
struct ConnectionHandles;
struct StatementState;
}  // namespace detail

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    // True when there is no current row (past the last row, or no rows at all).
    bool eof() const noexcept;
    void moveNext();
    void close() noexcept;

    int fieldCount() const noexcept;
    std::string fieldName(int index) const;
    // The value of a field of the current row. Raises AdoError when no column
    // has that name or there is no current row.
    const Variant& field(std::string_view name) const;
    const Variant& field(int index) const;

private:
    friend class Connection;
    Recordset(std::shared_ptr<detail::ConnectionHandles> connection, std::string_view sql,
              int timeoutSeconds);
    std::unique_ptr<detail::StatementState> state_;
};

}  // namespace orvi::ado
