#include "store.h"

#include "decimal.h"
#include "methods.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>
#include <string_view>
#include <type_traits>

namespace gw {

extern const std::string_view SchemaSql;
extern const std::string_view DemoSql;

namespace {

constexpr int BusyTimeoutMs = 5000;
// Every call runs under the gateway's own lock, so SQLite's lock around each step and each column
// read only costs time: a list of 100,000 rows took it millions of times.
const int OpenFlags = SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX;
// The schema's PRAGMA user_version; a file of another version is not read as if it were this one.
constexpr int SchemaVersion = 1;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void configure(SQLite::Database& db) {
    db.exec("PRAGMA foreign_keys = ON");
    // A write-ahead log, synced at every commit: a call that answered success survives a crash or
    // a power cut, and one that was cut off leaves nothing behind. The build's default sync level
    // is not relied on, since a lower one may drop the last commits when the power goes.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
    // An import writes the whole file in one transaction: with the default cache of 2 MB its
    // pages were spilled into the log and read back again and again long before the commit.
    // 64 MB keeps a file of a hundred thousand rows in memory until it is committed.
    db.exec("PRAGMA cache_size = -65536");
    registerDecimalFunctions(db);
}

// Indexes that files of this schema version made before lacked; made on opening where missing,
// so that a stored file keeps working and its dialogs stay as quick as a new one's. Each serves
// a question that a dialog or an import row asks: the next detail code and auxiliary serial of
// a set, the trades and payouts of a wealth-product item, the last sequence part of a business
// type's codes and the flow numbers of a set. The indexes of the main flows' links, detail
// codes and auxiliary serials, and of the imported dividends, hold only the rows that have one:
// an imported main flow has none of them, and each index it skipped was a write of every row.
// A file made before keeps the whole index under its former name until it is first opened.
const char* const LaterIndexes = R"(
DROP INDEX IF EXISTS ta_flow_by_link;
CREATE INDEX IF NOT EXISTS ta_flow_linked ON ta_flow(link_id) WHERE link_id IS NOT NULL;
DROP INDEX IF EXISTS ta_flow_by_detail_code;
CREATE INDEX IF NOT EXISTS ta_flow_by_given_code ON ta_flow(ztbh, kind, sglsbh) WHERE sglsbh IS NOT NULL;
DROP INDEX IF EXISTS ta_flow_by_serial;
CREATE INDEX IF NOT EXISTS ta_flow_by_aux_serial ON ta_flow(ztbh, kind, has_aux, xh) WHERE kind = 1 AND has_aux = 1;
DROP INDEX IF EXISTS import_flow_by_dividend;
CREATE INDEX IF NOT EXISTS import_flow_of_dividend ON import_flow(dividend_id) WHERE dividend_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS lccp_payout_by_item ON lccp_payout(xmtzbh);
CREATE INDEX IF NOT EXISTS project_contract_by_code ON project_contract(ywlb, substr(ywdm, -3));
CREATE INDEX IF NOT EXISTS project_contract_by_number ON project_contract(ztbh, length(lsbh), lsbh);
)";

// The table of the imported rows of the fee, trade and receipts files, which files of this schema
// version made before lack; made on opening where missing, as the schema makes it. The rows
// such a file imported before are not in it: only those imported from then on are refused again.
const char* const LaterTables = R"(
CREATE TABLE IF NOT EXISTS import_row (
    kind       TEXT NOT NULL,
    content    TEXT NOT NULL,
    fee_id     INTEGER REFERENCES fee_item(id) ON DELETE CASCADE,
    trade_id   INTEGER REFERENCES lccp_trade(id) ON DELETE CASCADE,
    event_id   INTEGER REFERENCES lccp_equity_event(id) ON DELETE CASCADE,
    receipt_id INTEGER REFERENCES receipt(id) ON DELETE CASCADE,
    CHECK ((fee_id IS NOT NULL) + (trade_id IS NOT NULL) + (event_id IS NOT NULL)
           + (receipt_id IS NOT NULL) = 1)
);
CREATE INDEX IF NOT EXISTS import_row_by_content ON import_row(kind, content);
CREATE INDEX IF NOT EXISTS import_row_of_fee ON import_row(fee_id) WHERE fee_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS import_row_of_trade ON import_row(trade_id) WHERE trade_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS import_row_of_event ON import_row(event_id) WHERE event_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS import_row_of_receipt ON import_row(receipt_id) WHERE receipt_id IS NOT NULL;
)";

// A file made before checks the kind of an imported flow number with a list after IN, which made
// SQLite build a table of its own for every row an import stored. The table is written anew with
// the same rows and the same rule spelt out, once, when such a file is first opened.
void respellFlowNumberCheck(SQLite::Database& db) {
    const std::string table =
        db.execAndGet("SELECT coalesce(max(sql), '') FROM sqlite_master WHERE type = 'table' AND name = "
                      "'import_flow'")
            .getString();
    if (table.find("lslb IN (") == std::string::npos) return;
    SQLite::Transaction transaction(db);
    db.exec(R"(
CREATE TABLE import_flow_respelt (
    lsbh        TEXT PRIMARY KEY,
    lslb        TEXT NOT NULL CHECK (lslb = 'SG' OR lslb = 'SH' OR lslb = 'FH'),
    flow_id     INTEGER REFERENCES ta_flow(id) ON DELETE CASCADE,
    dividend_id INTEGER REFERENCES ta_dividend(id) ON DELETE CASCADE,
    CHECK ((flow_id IS NULL) <> (dividend_id IS NULL))
);
INSERT INTO import_flow_respelt (lsbh, lslb, flow_id, dividend_id)
    SELECT lsbh, lslb, flow_id, dividend_id FROM import_flow;
DROP TABLE import_flow;
ALTER TABLE import_flow_respelt RENAME TO import_flow;
CREATE INDEX import_flow_by_flow ON import_flow(flow_id);
)");
    transaction.commit();
}

// The write-ahead log is begun when the database is opened, not by the operator's first save. A
// log begun anew (made, or emptied after its pages went into the file) has its header written
// and synced before the first page, and a log file just made has its folder synced too: the first
// save waited for three syncs of the disk where every later one waits for one. Writing the schema
// version again, the same, begins it. Where that cannot be done now (another program writing, a
// file that may not be written), the first save begins the log as before and says what is wrong.
void beginLog(SQLite::Database& db) {
    sqlite3_busy_timeout(db.getHandle(), 0);
    try {
        SQLite::Transaction transaction(db);
        db.exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
        transaction.commit();
    } catch (const SQLite::Exception&) {
        // left to the first call that writes
    }
    sqlite3_busy_timeout(db.getHandle(), BusyTimeoutMs);
}

void createContents(SQLite::Database& db, bool withDemo) {
    SQLite::Transaction transaction(db);
    db.exec(std::string(SchemaSql));
    if (withDemo) db.exec(std::string(DemoSql));
    transaction.commit();
}

void removeDatabaseFiles(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix, ignored);
}

// ---- exact decimals inside SQL ----

std::optional<Decimal> argument(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return Decimal::parse(text ? text : "");
}

void resultDecimal(sqlite3_context* context, const Decimal& value) {
    const std::string text = value.toText();
    sqlite3_result_text(context, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

const char* const DamagedNumber = "数据库中的数值已损坏";

// dadd(a, b) and dsub(a, b): null when either side is null.
template <int Sign> void addFunction(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto a = argument(values[0]), b = argument(values[1]);
    if (!a || !b) return sqlite3_result_error(context, DamagedNumber, -1);
    resultDecimal(context, Sign > 0 ? *a + *b : *a - *b);
}

// dcmp(a, b): -1, 0 or 1; null when either side is null.
void compareFunction(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto a = argument(values[0]), b = argument(values[1]);
    if (!a || !b) return sqlite3_result_error(context, DamagedNumber, -1);
    const auto order = *a <=> *b;
    sqlite3_result_int(context, order < 0 ? -1 : order > 0 ? 1 : 0);
}

// dsum(x): the exact total, nulls skipped, "0" over no rows (like total()). SQLite's aggregate
// memory is only 8-byte aligned, so the 16-byte total is copied in and out of it.
struct SumState {
    bool damaged;
    unsigned char total[sizeof(Decimal)];
};
static_assert(std::is_trivially_copyable_v<Decimal>);

Decimal totalOf(const SumState* state) {
    Decimal total;
    if (state != nullptr) std::memcpy(&total, state->total, sizeof total);
    return total;
}

void sumStep(sqlite3_context* context, int, sqlite3_value** values) {
    // Zeroed on the first call: no damage seen and a total whose bytes are those of Decimal().
    auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, sizeof(SumState)));
    if (state == nullptr) return sqlite3_result_error_nomem(context);
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) return;
    if (const auto value = argument(values[0])) {
        const Decimal total = totalOf(state) + *value;
        std::memcpy(state->total, &total, sizeof total);
    } else {
        state->damaged = true;
    }
}

void sumFinal(sqlite3_context* context) {
    const auto* state = static_cast<SumState*>(sqlite3_aggregate_context(context, 0));
    if (state != nullptr && state->damaged) return sqlite3_result_error(context, DamagedNumber, -1);
    resultDecimal(context, totalOf(state));
}

} // namespace

std::string databaseFailure(const SQLite::Exception& error, const std::string& path, Stage stage) {
    switch (error.getErrorCode() & 0xff) {
    case SQLITE_FULL:
        return "数据库已满或磁盘空间不足，未能保存";
    case SQLITE_READONLY:
        // A log-keeping file in a folder that may not be written cannot even be read.
        return stage == Stage::Calling ? "数据库为只读，无法保存" : "数据库为只读，无法打开：" + path;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "数据库被其他程序锁定，请稍后重试";
    case SQLITE_CORRUPT:
        return "数据库文件已损坏：" + path;
    case SQLITE_NOTADB:
        return "数据库文件已损坏或不是数据库：" + path;
    case SQLITE_IOERR:
        // A disk that fills while a file grows can also end here.
        return "数据库文件读写失败，请检查磁盘空间和磁盘状态：" + path;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        if (stage == Stage::Creating) return "无法创建数据库文件，请检查所在文件夹是否存在并可写入：" + path;
        return "无法打开数据库文件：" + path;
    default:
        return "数据库错误：" + std::string(error.what());
    }
}

void registerDecimalFunctions(SQLite::Database& db) {
    sqlite3* handle = db.getHandle();
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function_v2(handle, "dadd", 2, flags, nullptr, addFunction<1>, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "dsub", 2, flags, nullptr, addFunction<-1>, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "dcmp", 2, flags, nullptr, compareFunction, nullptr, nullptr,
                                        nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "dsum", 1, flags, nullptr, nullptr, sumStep, sumFinal,
                                        nullptr);
    if (rc != SQLITE_OK) throw SQLite::Exception(handle, rc);
}

Store::~Store() {
    close();
}

void Store::close() {
    if (!db_) return;
    forgetStatements(*db_);
    for (sqlite3_stmt*& statement : steps_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    db_.reset();
}

void Store::run(Step step) {
    static const char* const texts[StepCount] = {"BEGIN", "COMMIT", "ROLLBACK"};
    sqlite3* handle = db_->getHandle();
    sqlite3_stmt*& statement = steps_[step];
    if (!statement) {
        const int rc = sqlite3_prepare_v2(handle, texts[step], -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            statement = nullptr;
            throw SQLite::Exception(handle, rc);
        }
    }
    const int rc = sqlite3_step(statement);
    // Reset at once, so that the statement holds nothing of the transaction once it has ended.
    if (rc != SQLITE_DONE) {
        const SQLite::Exception failure(handle, rc);
        sqlite3_reset(statement);
        throw failure;
    }
    sqlite3_reset(statement);
}

Store::Transaction::Transaction(Store& store) : store_(store) {
    store_.run(Begin);
}

Store::Transaction::~Transaction() {
    // A failed COMMIT leaves the transaction open; a failed BEGIN never opened one.
    if (committed_ || sqlite3_get_autocommit(store_.db_->getHandle())) return;
    try {
        store_.run(Rollback);
    } catch (const SQLite::Exception&) {
        // SQLite has rolled back already when a write failed that way.
    }
}

void Store::Transaction::commit() {
    store_.run(Commit);
    committed_ = true;
}

SQLite::Database& Store::database() {
    // SQLite keeps statistics of its memory by default, taking a lock around every allocation:
    // SQLite makes some forty allocations for each row an import stores, and the statistics were
    // a tenth of the import's instructions. The gateway reads no statistics. Said once, before the gateway's
    // first connection; where the host started SQLite before, SQLite refuses the setting and keeps its
    // statistics.
    static const int quiet = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)quiet;
    const std::string path = env("TDCPYTH_DATABASE");
    if (db_ && path == path_) return *db_;
    close();
    path_.clear();
    require(!path.empty(), "未设置数据库文件（TDCPYTH_DATABASE）");

    std::error_code ignored;
    const bool exists = std::filesystem::exists(path, ignored);
    if (!exists) {
        try {
            auto db =
                std::make_unique<SQLite::Database>(path, OpenFlags | SQLite::OPEN_CREATE, BusyTimeoutMs);
            configure(*db);
            createContents(*db, env("TDCPYTH_CREATE_DEMO") == "1");
            db_ = std::move(db);
        } catch (const SQLite::Exception& error) {
            close();
            removeDatabaseFiles(path);
            throw Refusal(databaseFailure(error, path, Stage::Creating));
        }
    } else {
        try {
            auto db = std::make_unique<SQLite::Database>(path, OpenFlags, BusyTimeoutMs);
            configure(*db);
            SQLite::Statement tables(*db, "SELECT count(*), sum(name = 'account_set') FROM sqlite_master");
            tables.executeStep();
            if (tables.getColumn(0).getInt() == 0)
                createContents(*db, false); // an empty file, made by someone for us: no demo in it
            else
                require(tables.getColumn(1).getInt() == 1, "该文件不是本系统的数据库：" + path);
            const int version = db->execAndGet("PRAGMA user_version").getInt();
            require(version <= SchemaVersion, "数据库由更新版本的程序创建，请升级程序：" + path);
            require(version == SchemaVersion, "数据库版本过旧，请重新创建：" + path);
            db_ = std::move(db);
        } catch (const SQLite::Exception& error) {
            throw Refusal(databaseFailure(error, path, Stage::Opening));
        }
    }
    try {
        respellFlowNumberCheck(*db_);
        db_->exec(LaterTables);
        db_->exec(LaterIndexes);
        beginLog(*db_);
    } catch (const SQLite::Exception& error) {
        close();
        throw Refusal(databaseFailure(error, path, Stage::Opening));
    }
    path_ = path;
    return *db_;
}

Operator::operator long long() const {
    if (!id_) id_ = find();
    return *id_;
}

long long Operator::find() const {
    SQLite::Database& db = db_;
    const std::string configured = env("TDCPYTH_OPERATOR");
    if (configured.empty()) {
        Statement first(db, "SELECT min(id) FROM app_user");
        first.executeStep();
        return first.getColumn(0).isNull() ? 0 : first.getColumn(0).getInt64();
    }
    char* end = nullptr;
    const long long id = std::strtoll(configured.c_str(), &end, 10);
    if (end == configured.c_str() || *end != '\0') return 0;
    Statement known(db, "SELECT id FROM app_user WHERE id = ?");
    known.bind(1, static_cast<int64_t>(id));
    return known.executeStep() ? id : 0;
}

} // namespace gw
