/*
 * Gives a Jet-style database interface over SQLite. Each Database holds a shared Session with the
 * connection, and every member reaches it through session(), which throws 3420 once Close has run.
 * Linked tables are other files attached under the aliases link1, link2 and so on. Links and saved
 * queries are stored in the file's jet_links and jet_queries tables, and Open re-attaches the
 * links and rebuilds the SELECT queries as temporary views. Transactions nest: the first
 * BeginTrans issues BEGIN and deeper levels use savepoints, counted in the session's transDepth,
 * and BatchTransaction commits once per given number of rows.
 */
#include "platform/jet/Database.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/jet/FileUri.h"
#include "platform/jet/Rewrite.h"
#include "platform/jet/Session.h"
#include "platform/jet/VbFunctions.h"

namespace orvi::jet {

namespace fs = std::filesystem;

namespace detail {

// Compares byte by byte through ASCII tolower. When one name is a prefix of the other, the shorter
// sorts first, so "Id" comes before "ID2".
bool CaseLess::operator()(std::string_view a, std::string_view b) const noexcept {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

bool EqualNoCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s) noexcept {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// True when the trimmed text begins with word in any case and the next character is not a letter
// or digit. "select*" starts with SELECT, but "SELECTED" does not.
bool StartsWithWordNoCase(std::string_view text, std::string_view word) noexcept {
    text = TrimBlanks(text);
    if (text.size() < word.size() || !EqualNoCase(text.substr(0, word.size()), word)) return false;
    return text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()]));
}

void Session::exec(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db.get(), text.c_str(), nullptr, nullptr, &message);
    // sqlite3_free accepts a null pointer, so the message is freed on success too; ThrowSqlite
    // rebuilds the error from the handle instead.
    sqlite3_free(message);
    if (rc != SQLITE_OK) ThrowSqlite(db.get(), rc, path.string());
}

// A linked table answers from linkSchema with its attach alias. Otherwise the file's own tables
// are searched case-insensitively, and an empty result means the name is neither.
std::string Session::schemaOf(std::string_view table) const {
    if (auto it = linkSchema.find(table); it != linkSchema.end()) return it->second;
    auto st = Prepare(db.get(),
                      "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.get()) == SQLITE_ROW ? "main" : "";
}

}  // namespace detail

namespace {

using detail::Session;

// sqlite3_column_text returns null for a NULL column, which reads here as an empty string.
std::string text(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

bool isSelect(std::string_view sql) {
    return detail::StartsWithWordNoCase(sql, "SELECT") || detail::StartsWithWordNoCase(sql, "WITH");
}

bool hasMetaTable(sqlite3* db, std::string_view name) {
    // The name is matched exactly, not with NOCASE as schemaOf does.
    auto st = Prepare(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1");
    sqlite3_bind_text(st.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

void ensureMetaTables(Session& s) {
    // Both meta tables key on a case-insensitive name, so a second row whose name differs only in
    // case fails its INSERT.
    s.exec(
        "CREATE TABLE IF NOT EXISTS jet_links (name TEXT PRIMARY KEY COLLATE NOCASE, source TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS jet_queries (name TEXT PRIMARY KEY COLLATE NOCASE, sql TEXT NOT NULL)");
}

// Attaches a source file once per connection and returns its alias.
std::string attach(Session& s, const std::string& source) {
    if (auto it = s.attachedAlias.find(source); it != s.attachedAlias.end()) return it->second;
    // The alias counts up from the number already attached: the first source becomes link1, the
    // second link2.
    const std::string alias = "link" + std::to_string(s.attachedAlias.size() + 1);
    auto st = Prepare(s.handle(), "ATTACH DATABASE ?1 AS " + QuoteName(alias));
    const std::string uri = FileUri(source, "rw");
    // The source is bound as a parameter, never spliced into the SQL text; only the generated
    // alias is quoted into it.
    sqlite3_bind_text(st.get(), 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) ThrowSqlite(s.handle(), rc, source);
    // Reading the schema tells a file that is not a database at once.
    auto check = Prepare(s.handle(), "SELECT count(*) FROM " + QuoteName(alias) + ".sqlite_master");
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        // The error is mapped while the handle still holds the failing message. The check
        // statement is then finalized before DETACH, which refuses a schema that a live statement
        // is still reading.
        JetError e = MapSqlite(s.handle(), rc, source);
        check.reset();
        s.exec("DETACH DATABASE " + QuoteName(alias));
        throw e;
    }
    // The alias is recorded only after both steps succeed, so a failed source is tried again on
    // the next call.
    s.attachedAlias[source] = alias;
    return alias;
}

bool tableInSchema(Session& s, const std::string& schema, std::string_view table) {
    auto st = Prepare(s.handle(), "SELECT 1 FROM " + QuoteName(schema) +
                                      ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

void createTempView(Session& s, const std::string& name, const std::string& sql) {
    // Dropping first lets a name be defined again on this connection. Temp views live only as long
    // as the connection, which is why restore rebuilds them on each Open.
    s.exec("DROP VIEW IF EXISTS temp." + QuoteName(name));
    s.exec("CREATE TEMP VIEW " + QuoteName(name) + " AS " + sql);
}

// Links and saved queries of the file, re-established on this connection.
void restore(Session& s) {
    if (hasMetaTable(s.handle(), "jet_links")) {
        auto st = Prepare(s.handle(), "SELECT name, source FROM main.jet_links ORDER BY rowid");
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const std::string name = text(st.get(), 0), source = text(st.get(), 1);
            // The source is recorded even when it cannot be attached, so OpenRecordset can still
            // name the missing file.
            s.linkSource[name] = source;
            if (!fs::exists(source)) continue;  // found missing when the table is used
            try {
                s.linkSchema[name] = attach(s, source);
            } catch (const JetError&) {
                // A source that cannot be opened now fails when the table is used.
            }
        }
    }
    if (hasMetaTable(s.handle(), "jet_queries")) {
        auto st = Prepare(s.handle(), "SELECT name, sql FROM main.jet_queries ORDER BY rowid");
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const std::string name = text(st.get(), 0), sql = text(st.get(), 1);
            // Every saved query keeps its text and its place in the order; only SELECT and WITH
            // queries become views.
            s.queries[name] = sql;
            s.queryOrder.push_back(name);
            if (!isSelect(sql)) continue;
            try {
                createTempView(s, name, sql);
            } catch (const JetError&) {
                // A query over a table that is missing now fails when it is used.
            }
        }
    }
}

// The definition of a table of the file itself, not a linked one; 3265
// when there is none.
TableDef localTableDef(const Session& s, const Database& db, std::string_view table) {
    // The schema is exactly "main" only for a table of the file itself, so the dereference below
    // sees a table that schemaOf has just found.
    if (s.schemaOf(table) != "main") throw JetError(err::ItemNotFound, "Item not found in this collection.");
    return *db.TableDefOf(table);
}

std::shared_ptr<Session> connect(const fs::path& path, int flags) {
    auto s = std::make_shared<Session>();
    s->path = path;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(FileUri(path).c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    // The handle is owned before rc is checked, because sqlite3_open_v2 can hand back a handle
    // even on failure, and that handle must still be closed.
    s->db.reset(raw);
    if (rc != SQLITE_OK) ThrowSqlite(nullptr, rc, path.string());
    sqlite3_extended_result_codes(raw, 1);
    // A statement waits up to 2000 ms on a locked file before it reports busy.
    sqlite3_busy_timeout(raw, 2000);
    // The first statement reads the file's header: a file that is not a
    // database fails here.
    auto mode = Prepare(raw, "PRAGMA journal_mode = WAL");
    rc = sqlite3_step(mode.get());
    // A read-only file cannot switch to WAL, so that code still lets the file open. The low byte
    // strips the extended result codes enabled above.
    if (rc != SQLITE_ROW && (rc & 0xff) != SQLITE_READONLY) ThrowSqlite(raw, rc, path.string());
    mode.reset();
    s->exec("PRAGMA synchronous = NORMAL; PRAGMA recursive_triggers = OFF; PRAGMA foreign_keys = OFF");
    RegisterVbFunctions(raw);
    return s;
}

}  // namespace

Database::Database() = default;
Database::Database(std::shared_ptr<detail::Session> s) : session_(std::move(s)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Database Database::Create(const fs::path& path) {
    std::error_code ec;
    // Refuses an existing file and a missing parent folder before SQLite would create anything; an
    // empty parent, a bare file name, means the current folder.
    if (fs::exists(path, ec)) throw JetError(err::DatabaseExists, "Database already exists.");
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        throw JetError(err::InvalidPath, "'" + path.string() + "' is not a valid path.");
    }
    // Only Create passes SQLITE_OPEN_CREATE; Open opens read-write alone, so it never makes a new
    // file.
    auto s = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ensureMetaTables(*s);
    return Database(std::move(s));
}

Database Database::Open(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw JetError(err::FileNotFound, "Could not find file '" + path.string() + "'.");
    auto s = connect(path, SQLITE_OPEN_READWRITE);
    // Only Open calls restore; a new file has no links or queries yet.
    restore(*s);
    return Database(std::move(s));
}

detail::Session& Database::session() const {
    // A default-constructed Database and one that has been Closed both have no session.
    if (!session_) throw JetError(3420, "Object invalid or no longer set.");
    return *session_;
}

const fs::path& Database::Path() const {
    return session().path;
}
sqlite3* Database::handle() const {
    return session().handle();
}

void Database::Close() {
    if (session_ && session_->transDepth > 0) {
        // The open transaction is ended before the pointer is dropped, whatever its depth; the
        // result of the ROLLBACK is not checked.
        sqlite3_exec(session_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    session_.reset();
}

bool Database::HasTable(std::string_view table) const {
    return !session().schemaOf(table).empty();
}

void Database::CreateTable(const TableDef& t) {
    auto& s = session();
    // A name must be free among the file's tables, the linked tables and the saved queries alike.
    if (HasTable(t.name) || s.queries.count(t.name)) {
        throw JetError(err::TableExists, "Table '" + t.name + "' already exists.");
    }
    // The table, its indexes and its triggers are created under one savepoint, so a failure part
    // way leaves none of them. A savepoint also nests inside a transaction the caller opened with
    // BeginTrans.
    s.exec("SAVEPOINT jet_create");
    try {
        s.exec(CreateTableSql(t));
        for (const auto& ix : t.indexes) s.exec(CreateIndexSql(t.name, ix));
        for (const auto& sql : ValueTriggerSql(t)) s.exec(sql);
        s.exec("RELEASE jet_create");
    } catch (...) {
        // sqlite3_exec is called directly with its result ignored, so the exception that is
        // rethrown is the original one.
        sqlite3_exec(s.handle(), "ROLLBACK TO jet_create; RELEASE jet_create", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::refreshValueTriggers(std::string_view table) {
    auto& s = session();
    auto def = TableDefOf(table);
    if (!def) return;
    // The triggers are dropped and rebuilt from the definition read back from the file, so they
    // include a column added just before.
    s.exec(DropValueTriggerSql("main", def->name));
    for (const auto& sql : ValueTriggerSql(*def)) s.exec(sql);
}

void Database::AppendField(std::string_view table, const FieldDef& f) {
    auto& s = session();
    // Only tables of the file itself can change; a linked or unknown table throws 3265.
    const TableDef def = localTableDef(s, *this, table);
    for (const auto& existing : def.fields) {
        if (detail::EqualNoCase(existing.name, f.name))
            throw JetError(err::FieldExists, "Cannot define field more than once.");
    }
    s.exec("SAVEPOINT jet_field");
    try {
        s.exec("ALTER TABLE main." + QuoteName(def.name) + " ADD COLUMN " + ColumnSql(f, false));
        refreshValueTriggers(def.name);
        s.exec("RELEASE jet_field");
    } catch (...) {
        sqlite3_exec(s.handle(), "ROLLBACK TO jet_field; RELEASE jet_field", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::CreateIndex(std::string_view table, const IndexDef& ix) {
    auto& s = session();
    const TableDef def = localTableDef(s, *this, table);
    // TableDefOf has already removed the table prefix from the index names, so they compare
    // directly with ix.name as given.
    for (const auto& existing : def.indexes) {
        if (detail::EqualNoCase(existing.name, ix.name))
            throw JetError(err::IndexExists, "Index already exists.");
    }
    s.exec(CreateIndexSql(def.name, ix));
}

void Database::LinkTable(const fs::path& source, std::string_view table) {
    auto& s = session();
    std::error_code ec;
    // The file's presence is checked before any name check or attach.
    if (!fs::is_regular_file(source, ec)) {
        throw JetError(err::FileNotFound, "Could not find file '" + source.string() + "'.");
    }
    if (HasTable(table) || s.queries.count(table)) {
        throw JetError(err::TableExists, "Table '" + std::string(table) + "' already exists.");
    }
    // The attach runs before the table is checked, so a source without the table stays attached,
    // and its alias is reused by a later link to the same source.
    const std::string alias = attach(s, source.string());
    if (!tableInSchema(s, alias, table)) {
        throw JetError(err::ObjectNotFound,
                       "The database engine could not find the object '" + std::string(table) +
                           "'. Make sure the object exists and that you spell its name and "
                           "the path name correctly.");
    }
    // Open does not create the meta tables, so they are made here, when first needed.
    ensureMetaTables(s);
    auto st = Prepare(s.handle(), "INSERT INTO main.jet_links (name, source) VALUES (?1, ?2)");
    sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    const std::string src = source.string();
    sqlite3_bind_text(st.get(), 2, src.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) ThrowSqlite(s.handle(), rc, s.path.string());
    // The in-memory maps change only after the row has been stored in the file.
    s.linkSchema[std::string(table)] = alias;
    s.linkSource[std::string(table)] = src;
}

void Database::CreateQueryDef(std::string_view name, std::string_view sql) {
    auto& s = session();
    if (s.queries.count(name) || HasTable(name)) {
        throw JetError(err::ObjectExists, "Object '" + std::string(name) + "' already exists.");
    }
    // A SELECT becomes a temp view at once; any other text is only prepared, to check its syntax,
    // and then discarded. A missing table or missing parameters are allowed, so a query may name a
    // table made later. Any other error throws before anything is stored.
    const std::string n(name), q(sql);
    // The text must at least be a statement; a table it names may come later.
    try {
        if (isSelect(q))
            createTempView(s, n, q);
        else
            Prepare(s.handle(), q);
    } catch (const JetError& e) {
        if (e.number() != err::InputTableNotFound && e.number() != err::TooFewParameters) throw;
    }
    ensureMetaTables(s);
    auto st = Prepare(s.handle(), "INSERT INTO main.jet_queries (name, sql) VALUES (?1, ?2)");
    sqlite3_bind_text(st.get(), 1, n.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, q.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) ThrowSqlite(s.handle(), rc, s.path.string());
    s.queries[n] = q;
    // queryOrder keeps creation order for QueryDefs, alongside the queries map.
    s.queryOrder.push_back(n);
}

std::vector<std::string> Database::TableNames() const {
    auto& s = session();
    std::vector<std::string> names;
    // The escaped underscore matches a literal underscore, so names beginning sqlite_ or jet_ are
    // hidden. LIKE ignores ASCII case, so JET_x is hidden as well.
    auto st =
        Prepare(s.handle(),
                "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                "ESCAPE '\\' AND name NOT LIKE 'jet\\_%' ESCAPE '\\' ORDER BY rowid");
    while (sqlite3_step(st.get()) == SQLITE_ROW) names.push_back(text(st.get(), 0));
    // Linked names follow the file's own tables, listed even when their source cannot be opened
    // now.
    if (hasMetaTable(s.handle(), "jet_links")) {
        auto links = Prepare(s.handle(), "SELECT name FROM main.jet_links ORDER BY rowid");
        while (sqlite3_step(links.get()) == SQLITE_ROW) names.push_back(text(links.get(), 0));
    }
    return names;
}

std::optional<std::string> Database::LinkSource(std::string_view table) const {
    auto& s = session();
    if (auto it = s.linkSource.find(table); it != s.linkSource.end()) return it->second;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> Database::QueryDefs() const {
    auto& s = session();
    std::vector<std::pair<std::string, std::string>> out;
    // restore and CreateQueryDef fill queryOrder and queries together, so at() finds each name.
    for (const auto& name : s.queryOrder) out.emplace_back(name, s.queries.at(name));
    return out;
}

std::optional<TableDef> Database::TableDefOf(std::string_view table) const {
    auto& s = session();
    const std::string schema = s.schemaOf(table);
    if (schema.empty()) return std::nullopt;
    TableDef def;
    const std::string sch = QuoteName(schema);
    {
        auto st = Prepare(s.handle(), "SELECT name, sql FROM " + sch +
                                          ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
        sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st.get()) != SQLITE_ROW) return std::nullopt;
        def.name = text(st.get(), 0);
        const std::string createSql = text(st.get(), 1);
        // The whole CREATE statement is searched as text. A Long field at position 1 of the
        // primary key counts as auto-increment only when AUTOINCREMENT appears anywhere in it.
        const bool autoInc = createSql.find("AUTOINCREMENT") != std::string::npos;
        auto info = Prepare(s.handle(), "PRAGMA " + sch + ".table_info(" + QuoteName(def.name) + ")");
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            FieldDef f;
            f.name = text(info.get(), 1);
            // A declared type that FieldFromDeclared does not recognise falls back to Text.
            if (!FieldFromDeclared(text(info.get(), 2), f)) f.type = FieldType::Text;
            f.autoIncrement = autoInc && f.type == FieldType::Long && sqlite3_column_int(info.get(), 5) == 1;
            def.fields.push_back(f);
        }
    }
    auto list =
        Prepare(s.handle(), "SELECT name, \"unique\" FROM pragma_index_list(?1, ?2) ORDER BY seq DESC");
    sqlite3_bind_text(list.get(), 1, def.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(list.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    const std::string prefix = def.name + "_";
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        const std::string stored = text(list.get(), 0);
        // Only indexes stored as "<table>_<name>" are reported, under the name after the prefix,
        // so Orders_PrimaryKey becomes PrimaryKey. Other indexes are skipped, and so is a name
        // equal to the bare prefix.
        if (stored.size() <= prefix.size() || !detail::EqualNoCase(stored.substr(0, prefix.size()), prefix))
            continue;
        IndexDef ix;
        ix.name = stored.substr(prefix.size());
        ix.unique = sqlite3_column_int(list.get(), 1) != 0;
        // A primary index must be unique and named exactly PrimaryKey; the name is compared with
        // case.
        ix.primary = ix.unique && ix.name == "PrimaryKey";
        auto cols = Prepare(s.handle(), "SELECT name FROM pragma_index_info(?1, ?2) ORDER BY seqno");
        sqlite3_bind_text(cols.get(), 1, stored.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cols.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(cols.get()) == SQLITE_ROW) ix.fields.push_back(text(cols.get(), 0));
        def.indexes.push_back(ix);
    }
    return def;
}

long Database::Execute(std::string_view sqlOrQuery, int options) {
    auto& s = session();
    std::string sql(detail::TrimBlanks(sqlOrQuery));
    // A trimmed text that names a saved query runs that query's stored SQL.
    if (auto it = s.queries.find(sql); it != s.queries.end()) sql = it->second;
    // Without dbFailOnError, an INSERT or UPDATE with no OR clause is rewritten. "insert into T
    // values (1)" becomes "INSERT OR IGNORE into T values (1)". After that rewrite the UPDATE test
    // no longer matches.
    if (!(options & dbFailOnError)) {
        // Rows that break a rule are skipped, the others are written.
        for (std::string_view verb : {"INSERT", "UPDATE"}) {
            std::string_view rest = detail::TrimBlanks(sql);
            if (detail::StartsWithWordNoCase(rest, verb) &&
                !detail::StartsWithWordNoCase(detail::TrimBlanks(rest.substr(verb.size())), "OR")) {
                sql = std::string(verb) + " OR IGNORE" + std::string(rest.substr(verb.size()));
            }
        }
    }
    auto st = Prepare(s.handle(), sql);
    int rc;
    // Steps over any rows a statement returns, until it is done or fails.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) ThrowSqlite(s.handle(), rc, s.path.string());
    // sqlite3_changes counts the rows of the last INSERT, UPDATE or DELETE, leaving out rows
    // changed by triggers.
    return sqlite3_changes(s.handle());
}

Recordset Database::OpenRecordset(std::string_view source) {
    auto& s = session();
    const std::string name(detail::TrimBlanks(source));
    // The lookup runs in this order: a table of the file or a linked table, then a saved query,
    // then a link that is not attached, which reports its missing source. Any other text is run as
    // SQL.
    const std::string schema = s.schemaOf(name);
    if (!schema.empty())
        return Recordset(session_, "SELECT * FROM " + QuoteName(schema) + "." + QuoteName(name));
    if (auto it = s.queries.find(name); it != s.queries.end()) return Recordset(session_, it->second);
    if (auto it = s.linkSource.find(name); it != s.linkSource.end()) {
        throw JetError(err::FileNotFound, "Could not find file '" + it->second + "'.");
    }
    return Recordset(session_, name);
}

void Database::BeginTrans() {
    auto& s = session();
    // Savepoints are named by the depth before the increment: the second BeginTrans makes jet_t1
    // and the third jet_t2. The depth rises only after the statement succeeds.
    s.exec(s.transDepth == 0 ? std::string("BEGIN") : "SAVEPOINT jet_t" + std::to_string(s.transDepth));
    ++s.transDepth;
}

void Database::CommitTrans() {
    auto& s = session();
    if (s.transDepth == 0)
        throw JetError(
            3034, "You tried to commit or rollback a transaction without first beginning a transaction.");
    // The depth drops only once the engine has committed: a COMMIT refused
    // (a busy file) leaves the transaction open, and a Rollback can still end it.
    const int inner = s.transDepth - 1;
    s.exec(inner == 0 ? std::string("COMMIT") : "RELEASE jet_t" + std::to_string(inner));
    s.transDepth = inner;
}

void Database::Rollback() {
    auto& s = session();
    if (s.transDepth == 0)
        throw JetError(
            3034, "You tried to commit or rollback a transaction without first beginning a transaction.");
    // Here the depth drops before the statement runs, so a failed ROLLBACK still closes the level
    // in the count. At depth 2 it falls to 1, and jet_t1 is rolled back and released.
    --s.transDepth;
    if (s.transDepth == 0) {
        s.exec("ROLLBACK");
    } else {
        const std::string sp = "jet_t" + std::to_string(s.transDepth);
        s.exec("ROLLBACK TO " + sp + "; RELEASE " + sp);
    }
}

int Database::TransactionDepth() const {
    return session().transDepth;
}

bool DatabaseInUse(const fs::path& path) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(FileUri(path, "rw").c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    // The handle is owned before the check, so it is closed on every return.
    ConnectionHandle db(raw);
    if (rc != SQLITE_OK) return false;
    sqlite3_busy_timeout(raw, 0);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode = DELETE", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    StatementHandle mode(st);
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        return text && detail::EqualNoCase(reinterpret_cast<const char*>(text), "wal");
    }
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A batch of zero or less becomes 1, which commits after each row.
BatchTransaction::BatchTransaction(Database& db, long batch) : db_(db), batch_(batch > 0 ? batch : 1) {
    db_.BeginTrans();
    open_ = true;
}

BatchTransaction::~BatchTransaction() {
    // An unfinished batch is rolled back. Errors are swallowed so that the destructor never
    // throws.
    if (open_ && db_.IsOpen()) {
        try {
            db_.Rollback();
        } catch (...) {
        }
    }
}

void BatchTransaction::Row() {
    // Every batch_-th row commits and begins the next transaction: with a batch of 100, rows 100
    // and 200 commit. open_ is false between the two calls, so if BeginTrans fails the destructor
    // has nothing to roll back.
    if (++rows_ % batch_ != 0) return;
    db_.CommitTrans();
    open_ = false;
    db_.BeginTrans();
    open_ = true;
}

void BatchTransaction::Commit() {
    // A second Commit does nothing. open_ is cleared first, so the destructor leaves the
    // transaction alone even if CommitTrans throws.
    if (!open_) return;
    open_ = false;
    db_.CommitTrans();
}

}  // namespace orvi::jet
