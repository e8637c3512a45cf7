#include "record_set.h"

#include "platform/xml.h"

#include <QCollator>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

namespace tdc {

// ---- Value ---------------------------------------------------------------

Value::Value(const Value& other) = default;
Value& Value::operator=(const Value& other) = default;

QString Value::toString() const {
    if (auto i = std::get_if<qint64>(&v_)) return QString::number(*i);
    if (auto d = std::get_if<Decimal>(&v_)) return d->toPlain(d->scale());
    if (auto date = std::get_if<QDate>(&v_)) return dateToText(*date);
    if (auto text = std::get_if<QString>(&v_)) return *text;
    return {};
}

std::optional<Decimal> Value::number() const {
    if (auto i = std::get_if<qint64>(&v_)) return Decimal(*i);
    if (auto d = std::get_if<Decimal>(&v_)) return *d;
    if (auto text = std::get_if<QString>(&v_)) return Decimal::parse(*text);
    return std::nullopt;
}

long long Value::toInt(long long fallback) const {
    if (auto i = std::get_if<qint64>(&v_)) return *i;
    if (auto d = std::get_if<Decimal>(&v_)) return d->toLongLong();
    if (auto text = std::get_if<QString>(&v_)) {
        bool ok = false;
        const long long v = text->trimmed().toLongLong(&ok);
        if (ok) return v;
    }
    return fallback;
}

Decimal Value::toDecimal(Decimal fallback) const {
    return number().value_or(fallback);
}

QDate Value::toDate() const {
    if (auto date = std::get_if<QDate>(&v_)) return *date;
    if (auto text = std::get_if<QString>(&v_)) return textToDate(*text);
    return {};
}

// ---- dates ---------------------------------------------------------------

QString dateToText(QDate date) {
    return date.isValid() ? date.toString(u"yyyyMMdd") : QString();
}

QDate textToDate(QStringView text, QDate fallback) {
    text = text.trimmed();
    QDate date;
    if (text.size() == 8)
        date = QDate::fromString(text.toString(), u"yyyyMMdd");
    else if (text.size() == 10)
        date = QDate::fromString(text.toString().replace(u'/', u'-'), u"yyyy-MM-dd");
    return date.isValid() ? date : fallback;
}

int daySerial(QDate date) {
    return int(QDate(1899, 12, 30).daysTo(date));
}

// ---- RecordSet -----------------------------------------------------------

RecordSet::RecordSet(std::vector<Field> fields) : fields_(std::move(fields)), columns_(fields_.size()) {
    for (int i = 0; i < int(fields_.size()); ++i)
        index_.insert(fields_[size_t(i)].name.toUpper(), i);
}

namespace {
RecordSet::LookupWatch lookupWatch = nullptr;
} // namespace

void RecordSet::setLookupWatch(LookupWatch watch) {
    lookupWatch = watch;
}

int RecordSet::fieldIndex(QStringView name) const {
    if (lookupWatch) lookupWatch(*this, name);
    return index_.value(name.toString().toUpper(), -1);
}

namespace {

FieldType typeOf(const char* name) {
    const std::string_view type(name);
    if (type == "integer") return FieldType::Integer;
    if (type == "decimal") return FieldType::Decimal;
    if (type == "date") return FieldType::Date;
    return FieldType::Text;
}

} // namespace

namespace {

// Readers of attribute text straight from the parsed buffer: a list of 100,000 rows makes
// millions of these, so no temporary strings.
std::optional<Int128> integerOf(const char* text) {
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    if (!*text) return std::nullopt;
    Int128 value = 0;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9') return std::nullopt;
        value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

// Plain decimal text at exactly `scale` decimals; nothing when it has more, or is not plain.
std::optional<Int128> unitsOf(const char* text, int scale) {
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    Int128 value = 0;
    int decimals = -1, digits = 0;
    for (; *text; ++text) {
        if (*text == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (*text < '0' || *text > '9' || digits > 36) return std::nullopt;
        value = value * 10 + (*text - '0');
        ++digits;
        if (decimals >= 0 && ++decimals > scale) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    for (int d = std::max(decimals, 0); d < scale; ++d)
        value *= 10;
    return negative ? -value : value;
}

// The texts of one column: those that repeat (a fund code, an institution's name) share one
// string. A column stops looking once it has shown many different texts, as names of projects
// and notes seldom repeat.
class SharedTexts {
public:
    QString text(const char* utf8) {
        const std::string_view key(utf8);
        if (seen_.size() >= Limit) return QString::fromUtf8(key.data(), qsizetype(key.size()));
        if (const auto found = seen_.find(key); found != seen_.end()) return found->second;
        return seen_.emplace(key, QString::fromUtf8(key.data(), qsizetype(key.size()))).first->second;
    }

private:
    static constexpr size_t Limit = 256;
    std::unordered_map<std::string_view, QString> seen_; // views into the parsed reply
};

// Where the children of a reply's root stand, found in one pass without building a tree, so
// that a list of many rows is read in pieces of a few thousand: a tree of the whole reply took
// more memory than the rows it held. Only the layout is found here (tags, quoted values,
// comments, CDATA); what each piece says is read by pugixml.
struct ReplyOutline {
    std::string_view root;
    std::vector<std::pair<size_t, size_t>> children; // start and end of each element in the root
    std::vector<bool> isRow;
    bool wellFormed = false;

    explicit ReplyOutline(std::string_view text) : text_(text) {
        size_t at = 0;
        for (;;) { // the declaration, comments and blanks before the root
            at = text_.find('<', at);
            if (at == std::string_view::npos) return;
            if (starts(at, "<?"))
                at = past(at, "?>");
            else if (starts(at, "<!--"))
                at = past(at, "-->");
            else
                break;
            if (at == std::string_view::npos) return;
        }
        if (starts(at, "<!") || starts(at, "</")) return;
        root = nameAt(at + 1);
        const size_t head = tagEnd(at);
        if (head == std::string_view::npos) return;
        wellFormed = text_[head - 2] == '/' || readContent(head);
    }

private:
    bool starts(size_t at, std::string_view prefix) const {
        return text_.substr(at, prefix.size()) == prefix;
    }
    size_t past(size_t at, std::string_view end) const {
        const size_t found = text_.find(end, at);
        return found == std::string_view::npos ? found : found + end.size();
    }
    std::string_view nameAt(size_t at) const {
        size_t end = at;
        while (end < text_.size() && !std::strchr(" \t\r\n/>", text_[end]))
            ++end;
        return text_.substr(at, end - at);
    }
    size_t tagEnd(size_t at) const {
        for (size_t i = at + 1; i < text_.size(); ++i) {
            if (text_[i] == '"' || text_[i] == '\'') {
                i = text_.find(text_[i], i + 1);
                if (i == std::string_view::npos) return i;
            } else if (text_[i] == '>') {
                return i + 1;
            }
        }
        return std::string_view::npos;
    }
    bool readContent(size_t at) {
        int depth = 0;
        size_t start = 0;
        while ((at = text_.find('<', at)) != std::string_view::npos) {
            size_t end;
            if (starts(at, "<!--"))
                end = past(at, "-->");
            else if (starts(at, "<![CDATA["))
                end = past(at, "]]>");
            else if (starts(at, "<?"))
                end = past(at, "?>");
            else
                end = tagEnd(at);
            if (end == std::string_view::npos) return false;
            if (starts(at, "</")) {
                if (depth == 0) return nameAt(at + 2) == root;
                if (--depth == 0) add(start, end);
            } else if (!starts(at, "<!") && !starts(at, "<?")) {
                if (depth == 0) start = at;
                if (text_[end - 2] != '/')
                    ++depth;
                else if (depth == 0)
                    add(start, end);
            }
            at = end;
        }
        return false;
    }
    void add(size_t start, size_t end) {
        children.emplace_back(start, end);
        isRow.push_back(nameAt(start + 1) == "Row");
    }

    std::string_view text_;
};

std::optional<qint64> julianDayOf(const char* text) {
    if (std::strlen(text) != 8) return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    for (int p = 0, i = 0; p < 3; ++p)
        for (int w = 0; w < widths[p]; ++w, ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid()) return std::nullopt;
    return date.toJulianDay();
}

} // namespace

std::shared_ptr<RecordSet> RecordSet::fromXml(QByteArray xml, QString* error) {
    const auto failed = [error](const char* why) {
        if (error) *error = QStringLiteral("返回的数据格式错误：%1").arg(QString::fromUtf8(why));
        return nullptr;
    };
    const ReplyOutline outline(std::string_view(xml.constData(), size_t(xml.size())));
    if (!outline.wellFormed || outline.root != "RecordSet") {
        // Not a record set as the gateway writes one: read whole, for its error or its absence.
        pugi::xml_document document;
        const auto parsed = document.load_buffer_inplace(xml.data(), size_t(xml.size()), pugi::parse_default,
                                                         pugi::encoding_utf8);
        if (!parsed) return failed(parsed.description());
        if (!document.child("RecordSet")) return nullptr;
        return failed("记录集的结构不完整");
    }

    // The pieces of the reply, each parsed in place: the fields first, then the rows a few
    // thousand at a time. Values stay in the reply's buffer, which lives until the end.
    constexpr size_t RowsAtOnce = 4096;
    char* const buffer = xml.data();
    const auto& children = outline.children;
    std::vector<Field> fields;
    std::vector<QByteArray> names;
    size_t rows = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (outline.isRow[i]) {
            ++rows;
            continue;
        }
        pugi::xml_document piece;
        const auto [start, end] = children[i];
        if (const auto parsed = piece.load_buffer_inplace(buffer + start, end - start, pugi::parse_default,
                                                          pugi::encoding_utf8);
            !parsed)
            return failed(parsed.description());
        const pugi::xml_node node = piece.child("Field");
        if (!node) continue;
        fields.push_back({QString::fromUtf8(node.attribute("Name").value()),
                          typeOf(node.attribute("Type").value()), node.attribute("Scale").as_int(0)});
        names.push_back(QByteArray(node.attribute("Name").value()));
    }
    auto set = std::make_shared<RecordSet>(std::move(fields));
    const int count = set->fieldCount();
    // Rows name their attributes as the fields do, in the same order, so one of the fields after
    // the last one found, in its own spelling, is nearly always the one (nulls are left out);
    // other spellings are matched without regard to case.
    auto fieldOf = [&](const char* name, int hint) {
        for (int f = hint; f < count; ++f)
            if (std::strcmp(names[size_t(f)].constData(), name) == 0) return f;
        for (int f = 0; f < count; ++f)
            if (qstricmp(names[size_t(f)].constData(), name) == 0) return f;
        return -1;
    };
    // Every column is sized once for all the rows: growing each a row at a time cost more than
    // reading the values.
    for (int f = 0; f < count; ++f) {
        Column& column = set->columns_[size_t(f)];
        if (set->fields_[size_t(f)].type == FieldType::Text)
            column.texts.resize(rows);
        else
            column.units.resize(rows);
        column.nulls.assign(rows, true);
    }
    set->order_.resize(rows);
    std::iota(set->order_.begin(), set->order_.end(), 0);
    set->storedCount_ = int(rows);
    std::vector<SharedTexts> shared(static_cast<size_t>(count));

    size_t stored = 0;
    std::vector<size_t> batch;
    for (size_t next = 0; next < children.size();) {
        batch.clear();
        for (; next < children.size() && batch.size() < RowsAtOnce; ++next)
            if (outline.isRow[next]) batch.push_back(next);
        if (batch.empty()) break;
        // The rows of a batch and what stands between them, as one fragment.
        const size_t start = children[batch.front()].first, end = children[batch.back()].second;
        pugi::xml_document piece;
        if (const auto parsed = piece.load_buffer_inplace(
                buffer + start, end - start, pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
            !parsed)
            return failed(parsed.description());
        for (pugi::xml_node row = piece.child("Row"); row && stored < rows;
             row = row.next_sibling("Row"), ++stored) {
            int hint = 0;
            for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute()) {
                const int f = fieldOf(a.name(), hint);
                if (f < 0) continue;
                hint = f + 1;
                Column& column = set->columns_[size_t(f)];
                const Field& field = set->fields_[size_t(f)];
                const char* text = a.value();
                switch (field.type) {
                case FieldType::Integer:
                    if (const auto value = integerOf(text)) {
                        column.units[stored] = *value;
                        column.nulls[stored] = false;
                    }
                    break;
                case FieldType::Decimal:
                    if (const auto units = unitsOf(text, field.scale)) {
                        column.units[stored] = *units;
                        column.nulls[stored] = false;
                    } else if (const auto number = Decimal::parse(QString::fromUtf8(text))) {
                        set->setStored(int(stored), f, Value(*number)); // more decimals: the column widens
                    }
                    break;
                case FieldType::Date:
                    if (const auto day = julianDayOf(text)) {
                        column.units[stored] = *day;
                        column.nulls[stored] = false;
                    }
                    break;
                case FieldType::Text:
                    column.texts[stored] = shared[size_t(f)].text(text);
                    column.nulls[stored] = false;
                    break;
                }
            }
        }
    }
    return set;
}

int RecordSet::appendRow() {
    const int stored = storedCount_++;
    for (size_t f = 0; f < columns_.size(); ++f) {
        Column& column = columns_[f];
        if (fields_[f].type == FieldType::Text)
            column.texts.emplace_back();
        else
            column.units.push_back(0);
        column.nulls.push_back(true);
    }
    order_.push_back(stored);
    return int(order_.size()) - 1;
}

void RecordSet::setStored(int stored, int f, const Value& value) {
    Column& column = columns_[size_t(f)];
    Field& field = fields_[size_t(f)];
    if (value.isNull()) {
        column.nulls[size_t(stored)] = true;
        if (field.type == FieldType::Text) column.texts[size_t(stored)].clear();
        return;
    }
    switch (field.type) {
    case FieldType::Integer:
        column.units[size_t(stored)] = value.toInt();
        break;
    case FieldType::Decimal: {
        Decimal number = value.toDecimal();
        if (number.normalized().scale() > field.scale) {
            // Keep every decimal that arrives: widen the column rather than round a stored value.
            const int wider = std::min(number.normalized().scale(), int(Decimal::MaxScale));
            for (Int128& units : column.units)
                units *= pow10(wider - field.scale);
            field.scale = wider;
        }
        column.units[size_t(stored)] = number.rounded(field.scale).units();
        break;
    }
    case FieldType::Date: {
        const QDate date = value.toDate();
        if (!date.isValid()) {
            column.nulls[size_t(stored)] = true;
            return;
        }
        column.units[size_t(stored)] = date.toJulianDay();
        break;
    }
    case FieldType::Text:
        column.texts[size_t(stored)] = value.toString();
        break;
    }
    column.nulls[size_t(stored)] = false;
}

Value RecordSet::stored(int stored, int f) const {
    const Column& column = columns_[size_t(f)];
    if (column.nulls[size_t(stored)]) return {};
    const Field& field = fields_[size_t(f)];
    switch (field.type) {
    case FieldType::Integer:
        return Value(static_cast<long long>(column.units[size_t(stored)]));
    case FieldType::Decimal:
        return Value(Decimal::fromUnits(column.units[size_t(stored)], field.scale));
    case FieldType::Date:
        return Value(QDate::fromJulianDay(static_cast<qint64>(column.units[size_t(stored)])));
    case FieldType::Text:
        return Value(column.texts[size_t(stored)]);
    }
    return {};
}

Value RecordSet::value(int row, int f) const {
    if (row < 0 || row >= rowCount() || f < 0 || f >= fieldCount()) return {};
    return stored(order_[size_t(row)], f);
}

Value RecordSet::value(int row, QStringView name) const {
    return value(row, fieldIndex(name));
}

bool RecordSet::isNull(int row, int f) const {
    if (row < 0 || row >= rowCount() || f < 0 || f >= fieldCount()) return true;
    return columns_[size_t(f)].nulls[size_t(order_[size_t(row)])];
}

void RecordSet::setValue(int row, int f, const Value& value) {
    if (row < 0 || row >= rowCount() || f < 0 || f >= fieldCount()) return;
    setStored(order_[size_t(row)], f, value);
}

void RecordSet::removeRow(int row) {
    if (row >= 0 && row < rowCount()) order_.erase(order_.begin() + row);
}

void RecordSet::retainRows(const std::vector<bool>& keep) {
    std::vector<int> kept;
    kept.reserve(order_.size());
    for (size_t row = 0; row < order_.size(); ++row)
        if (row < keep.size() && keep[row]) kept.push_back(order_[row]);
    order_ = std::move(kept);
}

void RecordSet::sortBy(const QString& sortText) {
    const QStringList parts = sortText.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        std::sort(order_.begin(), order_.end());
        sortText_.clear();
        return;
    }
    const int f = fieldIndex(parts[0]);
    if (f < 0) return;
    const bool descending = parts.size() > 1 && parts[1].compare(u"DESC", Qt::CaseInsensitive) == 0;
    const Column& column = columns_[size_t(f)];
    const FieldType type = fields_[size_t(f)].type;

    // Nulls first when ascending, ties keep their reply order, as an operator expects of a list.
    // Each row's key is put beside its row number, so that a sort of a million rows compares
    // neighbours in memory rather than looking each key up far away; a text's key is its rank
    // among the column's distinct texts, which repeat (a fund, an institution). Ties are broken
    // by the row number, which keeps the reply order without the buffer of a stable sort.
    std::vector<int> nulls;
    std::vector<std::pair<Int128, int>> keys;
    keys.reserve(size_t(storedCount_));
    if (type == FieldType::Text) {
        QHash<QString, int> distinct;
        std::vector<const QString*> texts;
        std::vector<int> textOf(size_t(storedCount_), -1);
        for (int i = 0; i < storedCount_; ++i) {
            if (column.nulls[size_t(i)]) continue;
            const QString& text = column.texts[size_t(i)];
            auto found = distinct.constFind(text);
            if (found == distinct.cend()) {
                found = distinct.insert(text, int(texts.size()));
                texts.push_back(&text);
            }
            textOf[size_t(i)] = *found;
        }
        QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
        collator.setNumericMode(true);
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(texts.size());
        for (const QString* text : texts)
            sortKeys.push_back(collator.sortKey(*text));
        std::vector<int> byText(texts.size());
        std::iota(byText.begin(), byText.end(), 0);
        std::sort(byText.begin(), byText.end(),
                  [&](int a, int b) { return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0; });
        // Texts the collator holds equal share one rank, so their rows keep the reply order.
        std::vector<int> rank(texts.size());
        for (size_t k = 0, r = 0; k < byText.size(); ++k) {
            if (k > 0 && sortKeys[size_t(byText[k - 1])].compare(sortKeys[size_t(byText[k])]) != 0) ++r;
            rank[size_t(byText[k])] = int(r);
        }
        for (int i = 0; i < storedCount_; ++i)
            if (textOf[size_t(i)] < 0)
                nulls.push_back(i);
            else
                keys.emplace_back(rank[size_t(textOf[size_t(i)])], i);
    } else {
        for (int i = 0; i < storedCount_; ++i)
            if (column.nulls[size_t(i)])
                nulls.push_back(i);
            else
                keys.emplace_back(column.units[size_t(i)], i);
    }
    std::sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
        if (a.first != b.first) return descending ? a.first > b.first : a.first < b.first;
        return a.second < b.second;
    });
    std::vector<int> rows;
    rows.reserve(size_t(storedCount_));
    if (!descending) rows.insert(rows.end(), nulls.begin(), nulls.end());
    for (const auto& key : keys)
        rows.push_back(key.second);
    if (descending) rows.insert(rows.end(), nulls.begin(), nulls.end());
    // Rows removed on the client stay removed.
    std::vector<bool> shown(size_t(storedCount_), false);
    for (int stored : order_)
        shown[size_t(stored)] = true;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int s) { return !shown[size_t(s)]; }),
               rows.end());
    order_ = std::move(rows);
    sortText_ = fields_[size_t(f)].name + (descending ? u" DESC" : u" ASC");
}

int RecordSet::locate(const QList<int>& fieldIndexes, const QList<Value>& values,
                      bool caseInsensitive) const {
    if (fieldIndexes.isEmpty() || fieldIndexes.size() != values.size()) return -1;
    for (int f : fieldIndexes)
        if (f < 0 || f >= fieldCount()) return -1;
    for (int row = 0; row < rowCount(); ++row) {
        bool all = true;
        for (qsizetype k = 0; k < fieldIndexes.size() && all; ++k) {
            const Value cell = value(row, fieldIndexes[k]);
            const Value& wanted = values[k];
            if (cell.isNull() || wanted.isNull())
                all = cell.isNull() && wanted.isNull();
            else if (cell.isNumber() && wanted.number())
                all = cell.toDecimal() == *wanted.number();
            else if (cell.isDate())
                all = cell.toDate() == wanted.toDate();
            else
                all = cell.toString().compare(wanted.toString(),
                                              caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
                      == 0;
        }
        if (all) return row;
    }
    return -1;
}

QString recordSetToXml(const RecordSet& records) {
    static const char* const typeNames[] = {"integer", "decimal", "date", "text"};
    QString xml = QStringLiteral("<RecordSet>");
    for (const Field& field : records.fields()) {
        xml += u"<Field Name=\"" + escapeXml(field.name) + u"\" Type=\""
               + QString::fromLatin1(typeNames[int(field.type)]) + u'"';
        if (field.type == FieldType::Decimal) xml += u" Scale=\"" + QString::number(field.scale) + u'"';
        xml += u"/>";
    }
    for (int row = 0; row < records.rowCount(); ++row) {
        xml += u"<Row";
        for (int index = 0; index < records.fieldCount(); ++index)
            if (!records.isNull(row, index))
                xml += u' ' + escapeXml(records.field(index).name) + u"=\""
                       + escapeXml(records.value(row, index).toString()) + u'"';
        xml += u"/>";
    }
    return xml + u"</RecordSet>";
}

} // namespace tdc
