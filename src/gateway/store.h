#pragma once
// The one database connection of the library, opened from the settings in the environment.

#include <SQLiteCpp/Database.h>
#include <memory>
#include <string>

namespace gw {

class Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The database that TDCPYTH_DATABASE names now, made when the file is missing (with the demo
    // records when TDCPYTH_CREATE_DEMO is 1). Throws Refusal when it cannot be opened.
    SQLite::Database& database();
    // The operator that TDCPYTH_OPERATOR names, by default the first user; 0 when there is none.
    long long operatorId(SQLite::Database& db);
    // The file of the open database; empty before one is open.
    const std::string& path() const { return path_; }

private:
    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
};

// The operator's sentence for a failure of the database itself (full, read-only, locked,
// damaged), naming the file where it matters; other failures keep SQLite's own text.
enum class Stage { Calling, Opening, Creating };
std::string databaseFailure(const SQLite::Exception& error, const std::string& path,
                            Stage stage = Stage::Calling);

// Registers the exact decimal functions dsum, dadd, dsub and dcmp on a connection.
void registerDecimalFunctions(SQLite::Database& db);

} // namespace gw
