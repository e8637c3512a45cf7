/*
 * Turns the sent attributes of one declared table into checked values and moves them between the
 * caller and the database. A save runs from startSave, through the caller's own rules over the
 * record's values, to finishSave, which picks insert or update. SQL text is put together from the
 * names in the Table, while the record's values and its id are bound as parameters. Grants are
 * checked in startSave, requireEditableSet and deleteRecord; insertRecord and updateRecord check
 * none, so a caller must have done so before. Input that breaks a rule ends in a refusal, not in
 * an error value.
 */
#include "records.h"

#include "dates.h"
#include "decimal.h"

namespace gw {

namespace {

// Only Shares depends on the account set; the other limits are fixed. readValue asks for Amount,
// Shares and Rate alone, so the default is never its answer for another kind.
int maxDecimals(Kind kind, int shareDecimals) {
    switch (kind) {
    case Kind::Amount:
        return 2;
    case Kind::Shares:
        return shareDecimals;
    case Kind::Rate:
        return 8;
    default:
        return 0;
    }
}

// The refusal's sentence is built only when a value is refused: a file's rows pass here by the
// hundred thousand.
[[noreturn]] void refuseValue(const Column& column, const std::string& what) {
    throw Refusal(std::string(column.caption) + what);
}

// Numbers and dates are parsed and then written back in one form, so what is stored does not
// depend on how the sender wrote it. An empty text becomes null for these kinds, whereas Text and
// Memo keep it as an empty string.
Value readValue(const Column& column, const std::string& text, int shareDecimals) {
    switch (column.kind) {
    case Kind::Integer: {
        if (text.empty()) return Value();
        const auto number = Decimal::parse(text);
        if (!number || !number->isIntegral()) refuseValue(column, "不是整数：" + text);
        return number->toLongLong();
    }
    case Kind::Amount:
    case Kind::Shares:
    case Kind::Rate: {
        if (text.empty()) return Value();
        const auto number = Decimal::parse(text);
        if (!number) refuseValue(column, "不是正确的数值：" + text);
        const int places = maxDecimals(column.kind, shareDecimals);
        // Excess decimals are refused, not rounded: with the limit of 2, an amount of 12.345 has
        // scale 3 and is turned away.
        if (number->scale() > places)
            refuseValue(column, "最多" + std::to_string(places) + "位小数：" + text);
        // Amounts and shares are written with their own limit as the scale, a rate with 0, so a
        // rate isn't held to 8 places.
        return number->toText(column.kind == Kind::Rate ? 0 : places);
    }
    case Kind::Date: {
        if (text.empty()) return Value();
        const auto date = Date::parse(text);
        if (!date) refuseValue(column, "不是正确的日期：" + text);
        return date->iso();
    }
    case Kind::Text:
    case Kind::Memo:
        if (!isStorableText(text)) refuseValue(column, "含有不能保存的字符");
        return text;
    }
    // Not reached for the kinds listed above, each of which returns or refuses; it gives the
    // function a value on its last path.
    return Value();
}

} // namespace

Value readColumn(const Column& column, const std::string& text, int shareDecimals) {
    return readValue(column, text, shareDecimals);
}

// A column whose attribute was not sent gets no entry, while one sent empty gets a null or an
// empty text. Laying the result over a stored record therefore changes just what was sent.
Values readSent(const Params& params, const Table& table, int shareDecimals) {
    Values values;
    for (const Column& column : table.columns) {
        // Each value is read where it lies: a file's rows pass here by the hundred thousand.
        const std::string* text = column.kind != Kind::Memo ? params.find(column.attribute)
                                  : params.content()        ? &*params.content()
                                                            : nullptr;
        if (text) values[column.column] = readValue(column, *text, shareDecimals);
    }
    return values;
}

// On success the result holds an entry for each declared column, null ones included, so a column
// missing from the map means it isn't declared in the table.
std::optional<Values> loadRecord(SQLite::Database& db, const Table& table, long long id) {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < table.columns.size(); ++i)
        sql += std::string(i ? ", " : "") + table.columns[i].column;
    // The scope follows a bare AND, so it must hold together without brackets: a top-level OR in
    // it would let rows through whatever their id.
    sql += std::string(" FROM ") + table.name + " WHERE id = ? AND " + table.scope;
    Statement query(db, sql);
    query.bind(1, static_cast<int64_t>(id));
    if (!query.executeStep()) return std::nullopt;
    Values values;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        // Result columns come in the order of table.columns because the SELECT list was built from
        // it; the same index serves both.
        const Statement::Column column = query.getColumn(int(i));
        if (column.isNull())
            values[table.columns[i].column] = Value();
        else if (column.isInteger())
            values[table.columns[i].column] = static_cast<long long>(column.getInt64());
        else
            values[table.columns[i].column] = column.getString();
    }
    return values;
}

// A number 0 counts as present; only an absent entry, a null or an empty text is missing. It needs
// the whole record, since a required column merely not sent in an edit would otherwise be refused.
void requireComplete(const Table& table, const Values& values) {
    for (const Column& column : table.columns) {
        if (!column.required) continue;
        const auto found = values.find(column.column);
        const bool missing = found == values.end() || found->second.isNull()
                             || (found->second.type == Value::Text && found->second.text.empty());
        require(!missing, [&] { return std::string("缺少") + column.caption; });
    }
}

// Names, marks and bindings grow together in the helper below, which keeps the nth "?" matched to
// the nth binding. With columns a and b this gives "(a, b, changed_by, changed_at) VALUES (?, ?,
// ?, datetime(...))" and three bindings.
long long insertRecord(Call& call, const Table& table, const Values& values) {
    std::string names, marks;
    std::vector<Value> bindings;
    bindings.reserve(values.size() + table.fixed.size() + 1);
    const auto add = [&](const std::string& column, const Value& value) {
        if (!names.empty()) names += ", ";
        names += column;
        marks += marks.empty() ? "?" : ", ?";
        bindings.push_back(value);
    };
    // Columns with a fixed value, and changed_by, are left out here because they are added below;
    // naming a column twice would also spoil the statement.
    for (const auto& [column, value] : values)
        if (!table.fixed.count(column) && column != "changed_by") add(column, value);
    for (const auto& [column, value] : table.fixed)
        // The mark of how the record came in is written with it, never by a later update.
        add(column, call.imported && column == "clbz" ? Value(ImportedMark) : value);
    add("changed_by", call.operatorId);
    Statement insert(call.db, std::string("INSERT INTO ") + table.name + " (" + names
                                  + ", changed_at) VALUES (" + marks + ", datetime('now', 'localtime'))");
    bindAll(insert, bindings);
    insert.exec();
    return call.db.getLastInsertRowid();
}

// The grant is checked on the stored ztbh, before the caller lays sent values over the record, so
// a sent account set can't stand in for the real one. The table must declare ztbh, or integerOf
// falls back to 0.
RecordInHand startSave(Call& call, const Table& table, bool adding, const char* idAttribute,
                       const char* idCaption) {
    RecordInHand record;
    record.adding = adding;
    if (adding) return record;
    record.id = integerParam(call.params, idAttribute, 0, idCaption);
    auto stored = loadRecord(call.db, table, record.id);
    require(record.id > 0 && stored.has_value(), "记录不存在或已被删除");
    record.values = std::move(*stored);
    requireGrant(call, integerOf(record.values, "ztbh"), GrantEdit);
    return record;
}

// Covers the set a record goes to, where startSave covers the set it comes from; moving a record
// between sets needs both. The number is handed back for direct use.
long long requireEditableSet(Call& call, long long ztbh) {
    require(ztbh > 0, "请选择账套");
    requireGrant(call, ztbh, GrantEdit);
    return ztbh;
}

long long finishSave(Call& call, const Table& table, const RecordInHand& record) {
    if (record.adding) return insertRecord(call, table, record.values);
    updateRecord(call, table, record.id, record.values);
    return record.id;
}

// Columns follow the map's order, then changed_by and id, and the bindings are pushed in that same
// order. The comma after each assignment is right even for empty values, because changed_by always
// follows.
void updateRecord(Call& call, const Table& table, long long id, const Values& values) {
    std::string assignments;
    std::vector<Value> bindings;
    for (const auto& [column, value] : values) {
        assignments += column + " = ?, ";
        bindings.push_back(value);
    }
    bindings.push_back(call.operatorId);
    bindings.push_back(id);
    Statement update(call.db, std::string("UPDATE ") + table.name + " SET " + assignments
                                  + "changed_by = ?, changed_at = datetime('now', 'localtime') "
                                    "WHERE id = ? AND "
                                  + table.scope);
    bindAll(update, bindings);
    // The record may have gone since it was loaded, or lie outside the scope; then no row changes
    // and the save is refused instead of passing unnoticed.
    require(update.exec() == 1, "记录不存在或已被删除");
}

// The DELETE names the id alone; it is loadRecord, with the table's scope, that keeps a record of
// another family from being deleted here.
void deleteRecord(Call& call, const Table& table, long long id) {
    const auto stored = loadRecord(call.db, table, id);
    require(id > 0 && stored.has_value(), "记录不存在或已被删除");
    requireGrant(call, integerOf(*stored, "ztbh"), GrantDelete);
    execute(call.db, std::string("DELETE FROM ") + table.name + " WHERE id = ?", {id});
}

// Text is accepted when it is a whole number, so "12" gives 12. A null, "12.5" or other text gives
// the fallback, which a caller can't tell from a stored value equal to it.
long long integerOf(const Values& values, const std::string& column, long long fallback) {
    const auto found = values.find(column);
    if (found == values.end()) return fallback;
    if (found->second.type == Value::Integer) return found->second.number;
    if (found->second.type == Value::Text) {
        const auto parsed = Decimal::parse(found->second.text);
        if (parsed && parsed->isIntegral()) return parsed->toLongLong();
    }
    return fallback;
}

// A null and an undeclared column both answer nothing; an empty text is still an answer.
std::optional<std::string> textOf(const Values& values, const std::string& column) {
    const auto found = values.find(column);
    if (found == values.end()) return std::nullopt;
    if (found->second.type == Value::Text) return found->second.text;
    if (found->second.type == Value::Integer) return std::to_string(found->second.number);
    return std::nullopt;
}

// ShareScale is -1 and must be replaced before the reply is described: with 4 share decimals,
// scales -1 and 2 become 4 and 2.
std::vector<Field> replyFields(std::span<const ReplyField> fields, int shareDecimals) {
    std::vector<Field> result;
    for (const ReplyField& field : fields)
        result.push_back(
            Field{field.name, field.type, field.scale == ShareScale ? shareDecimals : field.scale});
    return result;
}

// Expressions keep the order of the fields, as replyFields does, so both must be given the same
// span for values to land under their names.
std::string selectList(std::span<const ReplyField> fields) {
    std::string list;
    for (const ReplyField& field : fields)
        list += std::string(list.empty() ? "" : ", ") + field.expression;
    return list;
}

} // namespace gw
