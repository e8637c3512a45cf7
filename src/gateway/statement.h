#pragma once
// The statements of the gateway. Each is kept prepared on its connection across calls: an import
// stores thousands of rows through the same few statements, and preparing them anew for every row
// was most of its time. A statement is leased for the life of the object, without bindings, and
// put back reset; one still in use further up (a loop over its rows) is never handed out twice.

#include <SQLiteCpp/Database.h>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3_stmt;

namespace gw {

class Statement {
public:
    // One cell of the current row.
    class Column {
    public:
        bool isNull() const;
        bool isInteger() const;
        int getInt() const;
        long long getInt64() const;
        std::string getString() const; // empty for null

    private:
        friend class Statement;
        Column(sqlite3_stmt* statement, int index) : statement_(statement), index_(index) {}
        sqlite3_stmt* statement_;
        int index_;
    };

    Statement(SQLite::Database& db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <std::integral T> void bind(int index, T value) {
        bindInteger(index, static_cast<int64_t>(value));
    }
    void bind(int index, const std::string& text);
    void bind(int index, const char* text) { bind(index, std::string(text)); }
    void bind(int index); // null

    // Steps to the next row: false when there is none left. Throws SQLite::Exception on failure.
    bool executeStep();
    // Runs a statement that answers no rows; the number of rows it changed.
    int exec();
    // Back to before its first row, to run again with new bindings.
    void reset();
    Column getColumn(int index) const { return Column(statement_, index); }
    int getColumnCount() const;
    sqlite3_stmt* handle() const { return statement_; }

private:
    void bindInteger(int index, int64_t value);
    void check(int rc) const;

    sqlite3_stmt* statement_ = nullptr;
    SQLite::Database& db_;
    bool* leased_ = nullptr; // the kept statement's mark; none when this one is finalised after use
};

// Finalises the statements kept for a connection; called before the connection is closed.
void forgetStatements(SQLite::Database& db);

// For the tests that read every statement's query plan: the watch sees the text of each
// statement as it is leased, with the method of the call that runs it. Null stops watching.
using StatementWatch = void (*)(const std::string& method, const std::string& sql);
void watchStatements(StatementWatch watch);
// Names the call's method for the watch while it runs.
class MethodScope {
public:
    explicit MethodScope(const std::string& method);
    ~MethodScope();
    MethodScope(const MethodScope&) = delete;
    MethodScope& operator=(const MethodScope&) = delete;

private:
    const std::string* outer_;
};

} // namespace gw
