#pragma once
// What every business method sees: the database, the operator, the parameters and the reply.

#include "statement.h"
#include "xml.h"

#include <SQLiteCpp/Database.h>
#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gw {

// A refusal of the call: its message, in Chinese, goes to the caller and nothing is stored.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void require(bool condition, const std::string& message) {
    if (!condition) throw Refusal(message);
}
inline void require(bool condition, const char* message) {
    if (!condition) throw Refusal(message);
}
// A sentence that quotes what was sent is built only when the call is refused: the checks of a
// file's rows run by the hundred thousand.
template <std::invocable Message> void require(bool condition, Message&& message) {
    if (!condition) throw Refusal(message());
}

// Grant bits of an operator on an account set.
enum Grant { GrantEdit = 1, GrantDelete = 2, GrantVerify = 4, GrantUnverify = 8 };

// The operator of a call: the user that TDCPYTH_OPERATOR names, by default the first user, and 0
// when that is no user. Found in the call's own transaction when a method first asks for it, and
// then kept for the rest of the call, the methods it runs inside it included: a question that
// never names the operator (a file's row checked as it is read) does not pay for finding them.
class Operator {
public:
    explicit Operator(SQLite::Database& db) : db_(db) {}
    Operator(const Operator&) = delete;
    Operator& operator=(const Operator&) = delete;
    operator long long() const;

private:
    long long find() const;

    SQLite::Database& db_;
    mutable std::optional<long long> id_;
};

struct Call {
    SQLite::Database& db;
    const Params& params;
    const Operator& operatorId;
    std::optional<RecordSet> reply;
    // A row of an interface file stored through the method that keys it in: the record is
    // written marked as imported.
    bool imported = false;
};

using Method = std::function<int(Call&)>;
using MethodTable = std::vector<std::pair<std::string, Method>>;

// Each family hands its methods to the dispatcher.
void addReferenceMethods(MethodTable& table);
void addCounterpartyMethods(MethodTable& table);
void addTaFlowMethods(MethodTable& table);
void addFeeMethods(MethodTable& table);
void addProjectMethods(MethodTable& table);
void addLccpTradeMethods(MethodTable& table);
void addImportMethods(MethodTable& table);

// Runs another method inside the same call (and so the same transaction) with its own
// parameters; the bulk imports store each row through the method that keys it in.
int runMethod(Call& call, const std::string& name, const Params& params);
// The same for a row of an interface file: every check of the add, and the record it stores
// written marked as imported.
int runImportedAdd(Call& call, const std::string& name, const Params& params);
// The same for a method that answers with records: its reply, empty when it gave none.
RecordSet runQuery(Call& call, const std::string& name, const Params& params);
// A project file's detail row, through the checks and the add of the keyed-in one (a repayment,
// or an equity follow-up, which takes its account set and flow number from its buy), with the
// attributes that add is sent, each by its name in lower case. The values go to the add as they
// are: a file's rows by the hundred thousand were written into parameters and read back.
long long addImportedDetail(Call& call, const std::vector<std::pair<std::string, std::string>>& sent,
                            bool inheritsFromContract);
void addBillsEquityMethods(MethodTable& table);
void addLccpEventMethods(MethodTable& table);

// ---- helpers shared by the families ----

// An account-set id of a question: nothing when none is chosen yet (empty, -1 or 0).
std::optional<long long> chosenAccountSet(const std::string& text, const char* caption = "账套");
// The account sets of a question that may name several, separated by commas, in the order sent;
// the ones not chosen (empty, -1 or 0) left out.
std::vector<long long> chosenAccountSets(const std::string& text);
// The next number of a wealth-product sequence (item numbers, counterparty codes).
long long nextLccpNumber(SQLite::Database& db, const char* name);
// An integer parameter; `fallback` when absent or empty; a refusal when it is not an integer.
long long integerParam(const Params& params, const std::string& name, long long fallback,
                       const char* caption);
// A date parameter as ISO text; nothing when absent or empty; a refusal when it is not a day.
std::optional<std::string> dateParam(const Params& params, const std::string& name, const char* caption);

// Text that a reply can carry: well-formed UTF-8 without control characters other than tab and
// line breaks (which XML could not hold).
bool isStorableText(const std::string& text);
// The text with every byte that is not part of well-formed UTF-8 replaced by "?".
std::string wellFormedUtf8(const std::string& text);

bool accountSetExists(SQLite::Database& db, long long ztbh);
int grantOf(SQLite::Database& db, long long operatorId, long long ztbh);
// Refuses a write on a set that is missing or on which the operator lacks `bit`.
void requireGrant(Call& call, long long ztbh, int bit);

// A system parameter of an account set, falling back to the module-wide value (set 0).
std::optional<std::string> systemParameter(SQLite::Database& db, long long ztbh, const std::string& name);
// Decimals of share amounts in a set (JCSZ_ZCFEXSWS, 2 unless a whole number from 0 to 8 is set).
int shareDecimals(SQLite::Database& db, long long ztbh);

// A record's link must name a capital-participation main flow of its own account set.
void requireMainFlow(SQLite::Database& db, long long link, long long ztbh);

// A value bound to a statement or stored in a column: null, an integer or a text.
struct Value {
    enum Type { Null, Integer, Text };
    Value() = default;
    Value(long long number) : type(Integer), number(number) {}
    Value(const Operator& id) : Value(static_cast<long long>(id)) {}
    Value(std::string text) : type(Text), text(std::move(text)) {}
    Value(const char* text) : type(Text), text(text) {}
    bool isNull() const { return type == Null; }

    Type type = Null;
    long long number = 0;
    std::string text;
};
void bindAll(Statement& statement, const std::vector<Value>& values);

// Runs a query and answers its rows under the given fields, column i feeding field i.
RecordSet querySet(SQLite::Database& db, std::vector<Field> fields, const std::string& sql,
                   const std::vector<Value>& bindings = {});
// The first column of the first row of a query; nothing for no row or null.
std::optional<std::string> queryValue(SQLite::Database& db, const std::string& sql,
                                      const std::vector<Value>& bindings = {});
// Reference data that no business method writes (account sets, rights, system parameters, fund
// codes): while a memo is open, each question about it is asked of the database once per
// question and values, so that a file of many rows does not ask the same one for every row. The
// gateway opens one for each call; its transaction sees no other writer, so the answers hold.
class ReferenceMemo {
public:
    ReferenceMemo();
    ~ReferenceMemo();
    ReferenceMemo(const ReferenceMemo&) = delete;
    ReferenceMemo& operator=(const ReferenceMemo&) = delete;

private:
    bool owns_;
};
// queryValue for reference data, answered from the open memo when it has been asked before.
std::optional<std::string> referenceValue(SQLite::Database& db, const std::string& sql,
                                          const std::vector<Value>& bindings = {});
// Runs a statement that answers no rows; the number of rows it changed.
int execute(SQLite::Database& db, const std::string& sql, const std::vector<Value>& bindings = {});

// The trade calendar: a day parameter sent as yyyymmdd or as a day serial, whether a day is a
// trade day of a market (0 for every market), and the trade day `offset` trade days away.
struct Date;
Date dayParam(const Params& params, const char* name);
bool isTradeDay(SQLite::Database& db, const Date& day, long long market);
Date tradeDayOffset(SQLite::Database& db, Date day, long long offset, long long market);

} // namespace gw
