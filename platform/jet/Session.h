// The state behind one open database, shared by the Database object and the
// record sets opened on it, so that a record set never outlives its
// connection.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Handles.h"

namespace orvi::jet::detail {

struct CaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};
bool EqualNoCase(std::string_view a, std::string_view b) noexcept;
bool StartsWithWordNoCase(std::string_view text, std::string_view word) noexcept;
std::string_view TrimBlanks(std::string_view s) noexcept;

struct Session {
    ConnectionHandle db;
    std::filesystem::path path;
    // Linked table name -> schema alias of its attached file; source path.
    std::map<std::string, std::string, CaseLess> linkSchema;
    std::map<std::string, std::string, CaseLess> linkSource;
    std::map<std::string, std::string> attachedAlias;      // source path (case-sensitive) -> alias
    std::map<std::string, std::string, CaseLess> queries;  // name -> SQL
    std::vector<std::string> queryOrder;
    int transDepth = 0;

    sqlite3* handle() const noexcept { return db.get(); }
    void exec(std::string_view sql);  // raises the mapped error
    // Schema that holds a local or linked table, or empty.
    std::string schemaOf(std::string_view table) const;
};

}  // namespace orvi::jet::detail
