#pragma once
// Records of one table declared as data: which attribute feeds which column, of what kind, and
// which fields a reply carries. Family code adds only its real rules on top.

#include "methods.h"

#include <map>
#include <span>

namespace gw {

// How a sent attribute is checked and stored.
enum class Kind {
    Integer, // whole number
    Amount,  // money: at most 2 decimals
    Shares,  // shares: at most the account set's share decimals
    Rate,    // rates and percentages: at most 8 decimals
    Date,    // a day; empty means none
    Text,    // free text, stored as sent (empty stays empty)
    Memo,    // the element's CDATA content
};

struct Column {
    const char* attribute;
    const char* column;
    Kind kind;
    const char* caption; // names the value in a refusal
    bool required = false;
};

// Column name → stored value.
using Values = std::map<std::string, Value>;

struct Table {
    const char* name;
    const char* scope; // SQL condition that keeps to this family's rows ("kind = 1")
    std::span<const Column> columns;
    Values fixed; // stored on insert whatever is sent
};

// One sent value checked to be a real value of the column's kind (empty text: null).
Value readColumn(const Column& column, const std::string& text, int shareDecimals);
// Reads the attributes of `table` that were sent, each checked to be a real value of its kind.
Values readSent(const Params& params, const Table& table, int shareDecimals);
// The stored values of a record's columns; nothing when there is no such record in the family.
std::optional<Values> loadRecord(SQLite::Database& db, const Table& table, long long id);
// Refuses when a required column is null (or an empty text).
void requireComplete(const Table& table, const Values& values);
// The processing mark (clbz) of a record: keyed in, or stored from an interface file.
constexpr long long KeyedInMark = 1, ImportedMark = 2;
// Stores a new record with the table's fixed values; a table that marks how its records came in
// marks those of an imported row (Call::imported) as imported.
long long insertRecord(Call& call, const Table& table, const Values& values);
void updateRecord(Call& call, const Table& table, long long id, const Values& values);
// The record an add or an edit works on. An edit starts from the stored record, so whatever it is
// not sent stays as it was, and needs the edit right on the account set it is stored in; an add
// starts empty.
struct RecordInHand {
    bool adding = false;
    long long id = 0; // the edited record's; 0 for an add
    Values values;
};
RecordInHand startSave(Call& call, const Table& table, bool adding, const char* idAttribute = "id",
                       const char* idCaption = "记录编号");
// The account set the record goes to must be chosen and open to the operator's edits.
long long requireEditableSet(Call& call, long long ztbh);
// Stores the checked record: an add inserts it and answers its new id, an edit updates it.
long long finishSave(Call& call, const Table& table, const RecordInHand& record);

// Deletes record `id` of the family, once it is there and the operator may delete in its
// account set.
void deleteRecord(Call& call, const Table& table, long long id);

long long integerOf(const Values& values, const std::string& column, long long fallback = 0);
std::optional<std::string> textOf(const Values& values, const std::string& column);

// A reply field and the SQL expression that yields it.
struct ReplyField {
    const char* name;
    FieldType type;
    const char* expression;
    int scale = 0; // decimals shown at least; ShareScale for the account set's share decimals
};
constexpr int ShareScale = -1;

std::vector<Field> replyFields(std::span<const ReplyField> fields, int shareDecimals);
std::string selectList(std::span<const ReplyField> fields);

} // namespace gw
