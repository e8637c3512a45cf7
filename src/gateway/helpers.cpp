#include "dates.h"
#include "decimal.h"
#include "methods.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <sqlite3.h>
#include <thread>
#include <unordered_map>

namespace gw {

std::optional<long long> chosenAccountSet(const std::string& text, const char* caption) {
    if (text.empty()) return std::nullopt;
    const auto value = Decimal::parse(text);
    require(value && value->isIntegral(), [&] { return std::string(caption) + "编号不正确：" + text; });
    const long long id = value->toLongLong();
    if (id <= 0) return std::nullopt;
    return id;
}

std::vector<long long> chosenAccountSets(const std::string& text) {
    std::vector<long long> sets;
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (const auto ztbh = chosenAccountSet(text.substr(start, comma - start)))
            if (std::find(sets.begin(), sets.end(), *ztbh) == sets.end()) sets.push_back(*ztbh);
        start = comma + 1;
    }
    return sets;
}

long long integerParam(const Params& params, const std::string& name, long long fallback,
                       const char* caption) {
    const std::string text = params.text(name);
    if (text.empty()) return fallback;
    const auto value = Decimal::parse(text);
    require(value && value->isIntegral(), [&] { return std::string(caption) + "不是整数：" + text; });
    return value->toLongLong();
}

std::optional<std::string> dateParam(const Params& params, const std::string& name, const char* caption) {
    const std::string text = params.text(name);
    if (text.empty()) return std::nullopt;
    const auto date = Date::parse(text);
    require(date.has_value(), [&] { return std::string(caption) + "不是正确的日期：" + text; });
    return date->iso();
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0.
size_t utf8Length(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned c = byte(i);
    const auto continuation = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned c1 = byte(i + 1);
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return 0;
        return continuation(i + 1) && continuation(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned c1 = byte(i + 1);
        if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return 0;
        return continuation(i + 1) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

} // namespace

bool isStorableText(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        const size_t length = utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string wellFormedUtf8(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8Length(text, i);
        if (length == 0) {
            result += '?';
            ++i;
        } else {
            result.append(text, i, length);
            i += length;
        }
    }
    return result;
}

bool accountSetExists(SQLite::Database& db, long long ztbh) {
    return referenceValue(db, "SELECT 1 FROM account_set WHERE id = ?", {ztbh}).has_value();
}

int grantOf(SQLite::Database& db, long long operatorId, long long ztbh) {
    const auto grant = referenceValue(db, "SELECT grant_flags FROM user_grant WHERE user_id = ? AND ztbh = ?",
                                      {operatorId, ztbh});
    return grant ? std::stoi(*grant) : 0;
}

void requireGrant(Call& call, long long ztbh, int bit) {
    require(call.operatorId > 0, "当前操作员不存在，不能修改数据");
    require(accountSetExists(call.db, ztbh), [&] { return "账套不存在：" + std::to_string(ztbh); });
    if ((grantOf(call.db, call.operatorId, ztbh) & bit) == 0)
        throw Refusal(bit == GrantDelete ? "无权删除该账套的数据" : "无权修改该账套的数据");
}

std::optional<std::string> systemParameter(SQLite::Database& db, long long ztbh, const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // Two look-ups by the key rather than one ordered query: the order needed a sorter each time.
    return referenceValue(db,
                          "SELECT coalesce((SELECT value FROM sys_param WHERE ztbh = ?1 AND name = ?2), "
                          "(SELECT value FROM sys_param WHERE ztbh = 0 AND name = ?2))",
                          {ztbh, upper});
}

int shareDecimals(SQLite::Database& db, long long ztbh) {
    const auto text = systemParameter(db, ztbh, "JCSZ_ZCFEXSWS");
    if (!text) return 2;
    const auto value = Decimal::parse(*text);
    if (!value || !value->isIntegral() || value->sign() < 0 || value->toLongLong() > 8) return 2;
    return int(value->toLongLong());
}

void bindAll(Statement& statement, const std::vector<Value>& values) {
    int index = 1;
    for (const Value& value : values) {
        if (value.type == Value::Integer)
            statement.bind(index, static_cast<int64_t>(value.number));
        else if (value.type == Value::Text)
            statement.bind(index, value.text);
        else
            statement.bind(index);
        ++index;
    }
}

namespace {

// Each cell of the statement's row as its text, an empty blob as empty text, or nothing for null.
template <typename Cell> void eachCell(sqlite3_stmt* raw, int columns, sqlite3* handle, const Cell& cell) {
    for (int c = 0; c < columns; ++c) {
        const int type = sqlite3_column_type(raw, c);
        if (type == SQLITE_NULL) {
            cell(std::nullopt);
        } else if (type == SQLITE_INTEGER) {
            // Written here as SQLite would write it, without SQLite making a text of it first.
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(raw, c));
            cell(std::string_view(digits, size_t(written.ptr - digits)));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
            if (text == nullptr && sqlite3_errcode(handle) == SQLITE_NOMEM) throw std::bad_alloc();
            cell(text ? std::string_view(text, size_t(sqlite3_column_bytes(raw, c))) : std::string_view());
        }
    }
}

// The rows of a statement after its first ones: copied out of the statement in batches, as SQLite
// lends a row's values only until the next step, and written as the reply's rows by other
// threads while the statement steps on. Writing a list's rows took a quarter of the call; the
// statement's own work and the copying of its cells are what is left on the caller's thread. The
// set takes the batches in their order, as each is written.
class BatchWriter {
public:
    static constexpr size_t Rows = 2048;

    explicit BatchWriter(RecordSet& set) : set_(set), columns_(set.fields().size()) {}
    ~BatchWriter() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        workers_.clear(); // joins them
    }

    // The statement's row into the batch being filled.
    void copyRow(sqlite3_stmt* raw, sqlite3* handle) {
        Batch& batch = filling_;
        eachCell(raw, int(columns_), handle, [&batch](std::optional<std::string_view> value) {
            if (!value) return batch.cells.push_back({0, Null});
            batch.cells.push_back({uint32_t(batch.bytes.size()), uint32_t(value->size())});
            batch.bytes += *value;
        });
        // A batch's cells are placed by 32-bit offsets: one of texts that long is handed on early.
        if (++batch.rows == Rows || batch.bytes.size() > (size_t(1) << 30)) hand();
    }

    // Every row written into the set, in order.
    void finish() {
        if (filling_.rows > 0) hand();
        for (size_t next = taken_; next < queued_; ++next)
            take(true);
    }

private:
    static constexpr uint32_t Null = UINT32_MAX;
    struct Cell {
        uint32_t at, size;
    };
    struct Batch {
        std::string bytes;
        std::vector<Cell> cells;
        size_t rows = 0;
        std::optional<RecordSet::Rows> written;
        std::exception_ptr failed;
        bool done = false;
    };

    void hand() {
        {
            std::lock_guard lock(mutex_);
            batches_.push_back(std::move(filling_));
            ++queued_;
        }
        filling_ = Batch();
        if (workers_.empty()) {
            const size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4) - 1;
            for (size_t w = 0; w < count; ++w)
                workers_.emplace_back([this] { work(); });
        }
        ready_.notify_one();
        // Batches written by now go into the set, so that the copies do not pile up.
        while (taken_ < queued_ && take(false)) {
        }
    }

    // The oldest batch into the set, waiting for it to be written when asked; false when it is not.
    bool take(bool wait) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            batch = &batches_.front();
            if (!batch->done && !wait) return false;
            written_.wait(lock, [batch] { return batch->done; });
        }
        if (batch->failed) std::rethrow_exception(batch->failed);
        set_.addRows(*batch->written);
        std::lock_guard lock(mutex_);
        batches_.pop_front();
        ++taken_;
        return true;
    }

    void work() {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || started_ < queued_; });
                if (stopping_) return;
                batch = &batches_[started_++ - taken_];
            }
            try {
                RecordSet::Rows rows(set_);
                for (size_t r = 0, cell = 0; r < batch->rows; ++r) {
                    rows.beginRow();
                    for (size_t c = 0; c < columns_; ++c, ++cell) {
                        const Cell& value = batch->cells[cell];
                        if (value.size != Null)
                            rows.addCell(c, std::string_view(batch->bytes).substr(value.at, value.size));
                    }
                    rows.endRow();
                }
                batch->written.emplace(std::move(rows));
            } catch (...) { // memory that ran out, said on the statement's thread
                batch->failed = std::current_exception();
            }
            batch->bytes = std::string();
            batch->cells = std::vector<Cell>();
            {
                std::lock_guard lock(mutex_);
                batch->done = true;
            }
            written_.notify_all();
        }
    }

    RecordSet& set_;
    const size_t columns_;
    Batch filling_;
    std::mutex mutex_;
    std::condition_variable ready_, written_;
    std::deque<Batch> batches_; // from the oldest not yet taken; elements stay where they are
    size_t queued_ = 0, started_ = 0, taken_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;
};

// A row of the statement straight into the set.
void addRow(RecordSet& set, sqlite3_stmt* raw, int columns, sqlite3* handle) {
    eachCell(raw, columns, handle, [&set](std::optional<std::string_view> value) {
        if (value)
            set.addCell(value->data(), value->size());
        else
            set.addNull();
    });
}

} // namespace

RecordSet querySet(SQLite::Database& db, std::vector<Field> fields, const std::string& sql,
                   const std::vector<Value>& bindings) {
    // The statement is driven through SQLite's own interface: a column object per cell, each
    // reading type, text and size apart, was the larger part of the work in a list of many rows.
    sqlite3* handle = db.getHandle();
    Statement statement(db, sql);
    sqlite3_stmt* raw = statement.handle();
    int rc = SQLITE_OK;
    int index = 1;
    for (const Value& value : bindings) {
        if (value.type == Value::Integer)
            rc = sqlite3_bind_int64(raw, index, value.number);
        else if (value.type == Value::Text)
            rc = sqlite3_bind_text(raw, index, value.text.data(), int(value.text.size()), SQLITE_STATIC);
        else
            rc = sqlite3_bind_null(raw, index);
        if (rc != SQLITE_OK) throw SQLite::Exception(handle, rc);
        ++index;
    }
    RecordSet set(std::move(fields));
    const int columns = int(set.fields().size());
    // An item or a short list is written here; a long one in batches by other threads.
    size_t rows = 0;
    while (rows < BatchWriter::Rows && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        addRow(set, raw, columns, handle);
        ++rows;
    }
    if (rows == BatchWriter::Rows && columns > 0) {
        BatchWriter batches(set);
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
            batches.copyRow(raw, handle);
        if (rc == SQLITE_DONE) batches.finish();
    } else if (rows == BatchWriter::Rows) {
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
    }
    if (rc != SQLITE_DONE) throw SQLite::Exception(handle, rc);
    return set;
}

std::optional<std::string> queryValue(SQLite::Database& db, const std::string& sql,
                                      const std::vector<Value>& bindings) {
    Statement query(db, sql);
    bindAll(query, bindings);
    if (!query.executeStep() || query.getColumn(0).isNull()) return std::nullopt;
    return query.getColumn(0).getString();
}

namespace {

struct Memo {
    SQLite::Database* db = nullptr;
    std::unordered_map<std::string, std::optional<std::string>> answers;
};
// The memo of the call that runs; the gateway runs one call at a time.
Memo* openMemo = nullptr;

} // namespace

// A memo opened inside another (a method run by a method) is the outer one.
ReferenceMemo::ReferenceMemo() : owns_(openMemo == nullptr) {
    if (owns_) openMemo = new Memo;
}

ReferenceMemo::~ReferenceMemo() {
    if (!owns_) return;
    delete openMemo;
    openMemo = nullptr;
}

std::optional<std::string> referenceValue(SQLite::Database& db, const std::string& sql,
                                          const std::vector<Value>& bindings) {
    if (!openMemo) return queryValue(db, sql, bindings);
    if (openMemo->db != &db) {
        openMemo->answers.clear();
        openMemo->db = &db;
    }
    std::string key = sql;
    for (const Value& value : bindings) {
        key += value.type == Value::Integer ? '\x1f' : value.type == Value::Text ? '\x1e' : '\x1d';
        key += value.type == Value::Integer ? std::to_string(value.number) : value.text;
    }
    const auto found = openMemo->answers.find(key);
    if (found != openMemo->answers.end()) return found->second;
    return openMemo->answers.emplace(std::move(key), queryValue(db, sql, bindings)).first->second;
}

int execute(SQLite::Database& db, const std::string& sql, const std::vector<Value>& bindings) {
    Statement statement(db, sql);
    bindAll(statement, bindings);
    return statement.exec();
}

} // namespace gw
