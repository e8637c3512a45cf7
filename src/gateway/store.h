#pragma once
// The one database connection of the library, opened from the settings in the environment.

#include <SQLiteCpp/Database.h>
#include <memory>
#include <string>

struct sqlite3_stmt;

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
    // The file of the open database; empty before one is open.
    const std::string& path() const { return path_; }

    // A call's transaction on the open database. Its BEGIN, COMMIT and ROLLBACK are statements
    // prepared once for the connection: a call that asks one question (a file's row checked
    // as it is read) spent more on parsing those words anew than on its question. BEGIN is
    // deferred, so a call that only reads takes the read lock with its first question and
    // reads one consistent snapshot; one that writes takes the write lock with its first write.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction(); // rolls back what was not committed
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Store& store_;
        bool committed_ = false;
    };

private:
    enum Step { Begin, Commit, Rollback, StepCount };
    void run(Step step);
    void close();

    std::unique_ptr<SQLite::Database> db_;
    std::string path_;
    sqlite3_stmt* steps_[StepCount] = {};
};

// The operator's sentence for a failure of the database itself (full, read-only, locked,
// damaged), naming the file where it matters; other failures keep SQLite's own text.
enum class Stage { Calling, Opening, Creating };
std::string databaseFailure(const SQLite::Exception& error, const std::string& path,
                            Stage stage = Stage::Calling);

// Registers the exact decimal functions dsum, dadd, dsub and dcmp on a connection.
void registerDecimalFunctions(SQLite::Database& db);

} // namespace gw
