#pragma once
// A gateway reply as typed columns. Lists of 100,000 rows stay compact: one vector per field,
// no object per cell; sorting and client-side deletion only reorder an index of rows.

#include "platform/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tdc {

enum class FieldType { Integer, Decimal, Date, Text };

struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int scale = 0; // decimals of a Decimal field
};

// One cell: null, an integer, an exact decimal, a date or a text.
class Value {
public:
    Value() = default;
    Value(long long v) : v_(qint64(v)) {}
    Value(int v) : v_(qint64(v)) {}
    Value(Decimal v) : v_(v) {}
    Value(QDate v) : v_(v) {
        if (!v.isValid()) v_ = std::monostate{};
    }
    Value(QString v) : v_(std::move(v)) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    // Copies are made out of line. Inlined into a list built from braces, the variant's copy reads
    // to GCC 12 at -O2 and above as a text copied uninitialised whatever the value holds, a false
    // warning that would otherwise need a workaround in every caller.
    Value(const Value& other);
    Value& operator=(const Value& other);
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;
    ~Value() = default;

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const {
        return std::holds_alternative<qint64>(v_) || std::holds_alternative<Decimal>(v_);
    }
    bool isDate() const { return std::holds_alternative<QDate>(v_); }

    // Plain text: integers in decimal, decimals as stored, dates as yyyymmdd, null as "".
    QString toString() const;
    // Numbers from any kind; text that does not read as a number gives `fallback`.
    long long toInt(long long fallback = 0) const;
    Decimal toDecimal(Decimal fallback = {}) const;
    std::optional<Decimal> number() const;
    QDate toDate() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, qint64, Decimal, QDate, QString> v_;
};

class ReplyReader;

class RecordSet {
public:
    RecordSet() = default;
    explicit RecordSet(std::vector<Field> fields);

    // Reads the gateway's reply dialect; nothing, and no error, when the text holds no record
    // set (no element at all, or another root). Text that is not well-formed XML, or that says
    // what a record set cannot, is an error: nothing, with the reason in `error`.
    // A long reply is read in pieces at once, by as many threads as the machine and the reply's
    // length suggest; `pieces` above 1 asks for so many whatever the length (the tests hold the
    // pieces to the one pass this way), 1 for one pass.
    static std::shared_ptr<RecordSet> fromXml(QByteArray xml, QString* error = nullptr, int pieces = 0);

    int fieldCount() const { return int(fields_.size()); }
    const Field& field(int index) const { return fields_[size_t(index)]; }
    const std::vector<Field>& fields() const { return fields_; }
    // Case-insensitive; -1 when absent.
    int fieldIndex(QStringView name) const;
    // The business method whose reply this is; empty for a set built in memory.
    const QString& origin() const { return origin_; }
    void setOrigin(const QString& method) { origin_ = method; }
    // Tests watch here every look-up of a field by name, to hold the module to the fields each
    // method's reply carries at any site.
    using LookupWatch = void (*)(const RecordSet& records, QStringView name);
    static void setLookupWatch(LookupWatch watch);
    bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }

    // Rows in their shown order (after sorting and client-side deletion).
    int rowCount() const { return int(order_.size()); }
    Value value(int row, int fieldIndex) const;
    Value value(int row, QStringView fieldName) const;
    bool isNull(int row, int fieldIndex) const;
    // A text cell as the UTF-8 it is kept in, ended by a NUL (a text holds none); null for a
    // null cell or one of another type. An export hands it on without making a string of it.
    const char* utf8(int row, int fieldIndex) const;
    void setValue(int row, int fieldIndex, const Value& value);
    // Appends an empty (all-null) row at the end of the shown order; returns its row number.
    int appendRow();
    void removeRow(int row);
    // Keeps the shown rows whose flag is set, in one pass (a client-side filter of many rows).
    void retainRows(const std::vector<bool>& keep);
    // Stored position of a shown row: stable while sorting, used to keep sort ties in reply order.
    int storedIndex(int row) const { return order_[size_t(row)]; }

    // "FIELD ASC", "FIELD DESC" or empty for the reply order. Unknown fields leave the order.
    void sortBy(const QString& sortText);
    QString sortText() const { return sortText_; }

    // First shown row whose fields equal the values (text compared case-insensitively when asked).
    int locate(const QList<int>& fieldIndexes, const QList<Value>& values, bool caseInsensitive) const;

private:
    friend class ReplyReader;
    // A text cell: where its bytes lie in its column's `bytes`, each followed by a NUL. Texts stay the UTF-8
    // that the reply gave and become QStrings only when asked for (a painted cell, a sort, an export), so a
    // list of many rows makes no string per cell; a text that repeats shares its bytes.
    struct Text {
        size_t at, size; // Text{} is none
    };
    // Cells that a vector makes unset: a long reply's pieces set their own rows each on the
    // thread that reads them, rather than one thread clearing every row first. Every other
    // growth of a column gives its value.
    template <typename T> struct Unset : std::allocator<T> {
        template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
        template <typename U, typename... Args> void construct(U* at, Args&&... args) {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    struct Column {
        // Integer: the value; Decimal: units at the field's scale; Date: julian day
        std::vector<Int128, Unset<Int128>> units;
        std::vector<Text, Unset<Text>> texts; // Text
        std::string bytes;                    // Text: the cells' UTF-8
        std::vector<bool> nulls;
    };
    static std::string_view textOf(const Column& column, size_t stored) {
        const Text& text = column.texts[stored];
        return std::string_view(column.bytes).substr(text.at, text.size);
    }
    void setStored(int stored, int fieldIndex, const Value& value);
    Value stored(int stored, int fieldIndex) const;

    std::vector<Field> fields_;
    std::vector<Column> columns_;
    std::vector<int> order_;
    int storedCount_ = 0;
    QHash<QString, int> index_;
    QString sortText_;
    QString origin_;
};

using RecordSetPtr = std::shared_ptr<RecordSet>;

// The rows in their shown order, written back in the gateway's reply dialect (a list edited in
// memory goes back to the server this way).
QString recordSetToXml(const RecordSet& records);

// Date text of the parameters: yyyymmdd. Reading accepts yyyymmdd and yyyy-mm-dd.
QString dateToText(QDate date);
QDate textToDate(QStringView text, QDate fallback = {});
// Days since 30 December 1899, the day serial some methods take.
int daySerial(QDate date);

} // namespace tdc
