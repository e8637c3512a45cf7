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

private:
    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
};

// Registers the exact decimal functions dsum, dadd, dsub and dcmp on a connection.
void registerDecimalFunctions(SQLite::Database& db);

} // namespace gw
