// Builds a shipped database file from SQL: the scripts run in a scratch file
// of the local database layer; each of its tables becomes a table of the
// layer (with the layer's value rules) in the new file, its rows are copied,
// and the rows of its jet_queries table become saved queries. The result
// appears under its name only when complete.
//
// Usage: orvi_build_vdb <output file> <script.sql>...
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/jet/Database.h"

namespace fs = std::filesystem;
using namespace orvi::jet;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void removeDb(const fs::path& p) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(p.string() + suffix, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " <output file> <script.sql>...\n";
        return 2;
    }
    const fs::path output = argv[1];
    const fs::path scratchPath = output.string() + ".scratch";
    const fs::path partial = output.string() + ".partial";
    removeDb(scratchPath);
    removeDb(partial);
    try {
        {
            Database scratch = Database::Create(scratchPath);
            for (int i = 2; i < argc; ++i) exec(scratch.handle(), readFile(argv[i]));

            Database target = Database::Create(partial);
            for (const auto& name : scratch.TableNames()) {
                const TableDef def = *scratch.TableDefOf(name);
                target.CreateTable(def);
            }
            auto queries = scratch.OpenRecordset("SELECT name, sql FROM jet_queries ORDER BY rowid");
            for (; !queries.Eof(); queries.MoveNext()) {
                target.CreateQueryDef(queries.Field("name").toString(), queries.Field("sql").toString());
            }
            queries.Close();
            const auto tables = scratch.TableNames();
            scratch.Close();
            exec(target.handle(), "ATTACH DATABASE '" + scratchPath.string() + "' AS scratch");
            target.BeginTrans();
            for (const auto& name : tables) {
                std::string cols;
                const TableDef def = *target.TableDefOf(name);
                for (const auto& f : def.fields) cols += (cols.empty() ? "" : ", ") + QuoteName(f.name);
                target.Execute("INSERT INTO main." + QuoteName(name) + " (" + cols + ") SELECT " + cols +
                                   " FROM scratch." + QuoteName(name),
                               dbFailOnError);
            }
            target.CommitTrans();
            exec(target.handle(), "DETACH DATABASE scratch; PRAGMA journal_mode = DELETE");
        }
        fs::rename(partial, output);
        removeDb(scratchPath);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        removeDb(scratchPath);
        removeDb(partial);
        return 1;
    }
    return 0;
}
