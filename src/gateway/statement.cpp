#include "statement.h"

#include <SQLiteCpp/Exception.h>
#include <deque>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <unordered_map>

namespace gw {

namespace {

struct Kept {
    sqlite3_stmt* statement;
    bool leased;
};

// A connection's kept statements by their text. Finalised by forgetStatements.
struct Connection {
    std::unordered_map<std::string, std::deque<Kept>> bySql;
    size_t count = 0;
};

// Statement texts are the program's own with every value bound, so their number is bounded; the
// cap only guards against a text built from data by mistake.
constexpr size_t MaxKept = 2000;

std::map<sqlite3*, Connection>& connections() {
    // Never destroyed: a connection closed at exit still finds its statements to finalise.
    static auto* kept = new std::map<sqlite3*, Connection>;
    return *kept;
}

StatementWatch watch = nullptr;
const std::string* currentMethod = nullptr;

} // namespace

void watchStatements(StatementWatch newWatch) {
    watch = newWatch;
}

MethodScope::MethodScope(const std::string& method) : outer_(currentMethod) {
    // A method run inside another belongs to the call that the caller made.
    if (!currentMethod) currentMethod = &method;
}

MethodScope::~MethodScope() {
    currentMethod = outer_;
}

Statement::Statement(SQLite::Database& db, const std::string& sql) : db_(db) {
    if (watch) watch(currentMethod ? *currentMethod : std::string(), sql);
    Connection& connection = connections()[db.getHandle()];
    std::deque<Kept>& same = connection.bySql[sql];
    for (Kept& kept : same)
        if (!kept.leased) {
            kept.leased = true;
            statement_ = kept.statement;
            leased_ = &kept.leased;
            return;
        }
    const int rc = sqlite3_prepare_v2(db.getHandle(), sql.c_str(), int(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement_);
        throw SQLite::Exception(db.getHandle(), rc);
    }
    if (connection.count < MaxKept) {
        same.push_back({statement_, true});
        ++connection.count;
        leased_ = &same.back().leased; // a deque keeps its elements in place as it grows
    }
}

Statement::~Statement() {
    // Reset at once, so that no statement holds a read of the database open after the call, and
    // no binding points at text that is gone.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    if (leased_)
        *leased_ = false;
    else
        sqlite3_finalize(statement_);
}

void forgetStatements(SQLite::Database& db) {
    const auto found = connections().find(db.getHandle());
    if (found == connections().end()) return;
    for (auto& [sql, same] : found->second.bySql)
        for (const Kept& kept : same)
            sqlite3_finalize(kept.statement);
    connections().erase(found);
}

void Statement::check(int rc) const {
    if (rc != SQLITE_OK) throw SQLite::Exception(db_.getHandle(), rc);
}

void Statement::bindInteger(int index, int64_t value) {
    check(sqlite3_bind_int64(statement_, index, value));
}

void Statement::bind(int index, const std::string& text) {
    check(sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
}

void Statement::bind(int index) {
    check(sqlite3_bind_null(statement_, index));
}

bool Statement::executeStep() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SQLite::Exception(db_.getHandle(), rc);
}

int Statement::exec() {
    if (executeStep()) throw std::logic_error("a statement run for its changes answered rows");
    return sqlite3_changes(db_.getHandle());
}

void Statement::reset() {
    sqlite3_reset(statement_);
}

int Statement::getColumnCount() const {
    return sqlite3_column_count(statement_);
}

bool Statement::Column::isNull() const {
    return sqlite3_column_type(statement_, index_) == SQLITE_NULL;
}

bool Statement::Column::isInteger() const {
    return sqlite3_column_type(statement_, index_) == SQLITE_INTEGER;
}

int Statement::Column::getInt() const {
    return sqlite3_column_int(statement_, index_);
}

long long Statement::Column::getInt64() const {
    return sqlite3_column_int64(statement_, index_);
}

std::string Statement::Column::getString() const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index_));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement_, index_))) : std::string();
}

} // namespace gw
