#include "record_set.h"

#include "platform/xml.h"
#include "xml/xml_scanner.h"

#include <QCollator>
#include <algorithm>
#include <cstring>
#include <exception>
#include <list>
#include <numeric>
#include <string_view>
#include <thread>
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

FieldType typeOf(std::string_view type) {
    if (type == "integer") return FieldType::Integer;
    if (type == "decimal") return FieldType::Decimal;
    if (type == "date") return FieldType::Date;
    return FieldType::Text;
}

// Why a reply cannot be read, in the operator's language.
struct Unreadable {
    std::string why;
};

std::string quote(std::string_view text) {
    return "“" + std::string(text.substr(0, 60)) + (text.size() > 60 ? "…" : "") + "”";
}

// The texts of one column: those that repeat (a fund code, an institution's name) share their
// bytes. A column stops looking once it has shown many different texts, as names of projects and
// notes seldom repeat. A key is a view into the reply, or a copy kept here of a value that had to
// be decoded.
template <typename Text> class SharedTexts {
public:
    Text text(std::string& bytes, std::string_view value, bool inReply) {
        if (seen_.size() >= Limit) return append(bytes, value);
        if (const auto found = seen_.find(value); found != seen_.end()) return found->second;
        if (!inReply) value = kept_.emplace_back(value);
        return seen_.emplace(value, append(bytes, value)).first->second;
    }

private:
    static Text append(std::string& bytes, std::string_view value) {
        const Text text{bytes.size(), value.size()};
        bytes.append(value);
        bytes += '\0';
        return text;
    }
    static constexpr size_t Limit = 256;
    std::unordered_map<std::string_view, Text> seen_;
    std::list<std::string> kept_; // no memory taken until a value is kept, as most columns keep none
};

std::optional<qint64> julianDayOf(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    for (int p = 0, i = 0; p < 3; ++p)
        for (int w = 0; w < widths[p]; ++w, ++i) {
            if (text[size_t(i)] < '0' || text[size_t(i)] > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (text[size_t(i)] - '0');
        }
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid()) return std::nullopt;
    return date.toJulianDay();
}

// What a decimal of the module holds: at most 18 decimals, and at most 36 digits at its
// column's scale, so that sums of many stay within the 128 bits it is kept in.
constexpr int MaxDigits = 36;

} // namespace

// Reads a reply in one pass: fields and rows as they come, each value straight from the reply's
// bytes into its typed column. The dialect (gateway.h) is read to the letter: Field and Row
// elements of a RecordSet root, values typed by their field, null when absent or empty (text:
// empty); a value that its type cannot hold exactly, a name or a field given twice, or a Scale
// outside 0..18 is refused.
//
// A long reply (a list of many rows) is read in pieces at once, one thread each, so that the
// operator waits for its bytes to be read by several cores rather than one: its fields first,
// then its rows cut at row tags into pieces of about equal length, each piece into its own rows
// of the one set. A piece must end where the next begins, inside the root and between two
// pieces of markup, and hold as many rows as it holds row tags; a piece that cannot be read so
// (a cut inside a comment, a field among the rows, a value to refuse) has the reply read whole,
// one pass as ever, which gives the same records or the same refusal.
class ReplyReader {
public:
    explicit ReplyReader(std::string_view text) : scan_(text), text_(text) {}

    std::shared_ptr<RecordSet> read() {
        if (!start()) return nullptr;
        body();
        finish();
        return owned_;
    }

    // The records of a reply read in `pieces` pieces, or nothing when it is to be read whole.
    static std::optional<std::shared_ptr<RecordSet>> readInPieces(std::string_view text, int pieces);

private:
    using Token = xml::Scanner::Token;
    static constexpr std::string_view RowTag = "<Row";

    // The fields of a reply up to `to`, the first row tag.
    ReplyReader(std::string_view text, size_t to) : scan_(text, 0, to), text_(text) {}
    // The rows of one piece, into rows [base, base + room) of `set`, whose fields `header` read.
    ReplyReader(std::string_view text, size_t from, size_t to, const ReplyReader& header, size_t base,
                size_t room)
        : scan_(text, from, to, header.root_), text_(text), set_(header.set_), piece_(true),
          root_(header.root_), names_(header.names_), spelled_(names_.size()), lastRow_(names_.size(), 0),
          largest_(names_.size(), 0), shared_(names_.size()), base_(base), allocated_(room) {
        ownNulls_.assign(names_.size(), std::vector<bool>(room, true));
        ownBytes_.resize(names_.size());
    }

    [[noreturn]] void unreadable() { throw Unreadable{scan_.error()}; }
    [[noreturn]] void refuse(const std::string& why) { throw Unreadable{why}; }
    std::string rowName() const { return "第" + std::to_string(rows_) + "行"; }

    // The document's element: false when there is none, or another root.
    bool start() {
        Token token = scan_.next();
        if (token == Token::End) return false; // no document element: no record set
        if (token == Token::Error) unreadable();
        if (scan_.name() != "RecordSet") {
            // Another document is no record set, but it must still be one.
            while ((token = scan_.next()) != Token::End)
                if (token == Token::Error) unreadable();
            return false;
        }
        root_ = scan_.name();
        owned_ = std::make_shared<RecordSet>();
        set_ = owned_.get();
        return true;
    }

    void body() {
        for (Token token; (token = scan_.next()) != Token::End;) {
            if (token == Token::Error) unreadable();
            if (token != Token::StartElement || scan_.depth() != 1) continue;
            if (scan_.name() == "Field")
                field();
            else if (scan_.name() == "Row")
                row();
        }
    }

    void finish() {
        for (size_t f = 0; f < names_.size(); ++f) { // the room made beyond the last row goes
            RecordSet::Column& column = set_->columns_[f];
            if (set_->fields_[f].type == FieldType::Text)
                column.texts.resize(rows_, {});
            else
                column.units.resize(rows_, 0);
            column.nulls.resize(rows_);
        }
        set_->order_.resize(rows_);
        std::iota(set_->order_.begin(), set_->order_.end(), 0);
        set_->storedCount_ = int(rows_);
    }

    std::vector<bool>& nullsOf(size_t f) { return piece_ ? ownNulls_[f] : set_->columns_[f].nulls; }
    std::string& bytesOf(size_t f) { return piece_ ? ownBytes_[f] : set_->columns_[f].bytes; }

    void field() {
        if (piece_) refuse("字段在行之间"); // read whole
        std::optional<std::string_view> name, scaleText;
        FieldType type = FieldType::Text;
        for (std::string_view attribute, value; scan_.nextAttribute(attribute, value);) {
            if (attribute == "Name")
                name = kept_.emplace_back(value); // a decoded value is only lent
            else if (attribute == "Type")
                type = typeOf(value);
            else if (attribute == "Scale")
                scaleText = kept_.emplace_back(value);
        }
        if (!scan_.error().empty()) unreadable();
        if (!name || name->empty()) refuse("记录集的字段没有名称");
        int scale = 0;
        if (scaleText) {
            const bool digits = !scaleText->empty() && scaleText->size() <= 4
                                && std::all_of(scaleText->begin(), scaleText->end(),
                                               [](char c) { return c >= '0' && c <= '9'; });
            if (digits) scale = std::stoi(std::string(*scaleText));
            if (!digits || scale > Decimal::MaxScale)
                refuse("字段" + std::string(*name) + "的小数位数" + quote(*scaleText) + "不在0到18之间");
        }
        const QString qname = QString::fromUtf8(name->data(), qsizetype(name->size()));
        if (set_->index_.contains(qname.toUpper())) refuse("记录集的字段" + std::string(*name) + "重复");
        set_->index_.insert(qname.toUpper(), int(set_->fields_.size()));
        set_->fields_.push_back({qname, type, scale});
        RecordSet::Column& column = set_->columns_.emplace_back();
        // A field that comes after rows is null in them.
        if (type == FieldType::Text)
            column.texts.resize(allocated_, {});
        else
            column.units.resize(allocated_, 0);
        column.nulls.assign(allocated_, true);
        names_.push_back(*name);
        spelled_.emplace_back();
        lastRow_.push_back(0);
        largest_.push_back(0);
        shared_.emplace_back();
    }

    // Rows name their attributes as the fields do, in the same order, so one of the fields after
    // the last one found, in its own spelling, is nearly always the one (nulls are left out);
    // other spellings are matched without regard to case.
    int fieldOf(std::string_view name, int hint) const {
        const int count = int(names_.size());
        for (int f = hint; f < count; ++f)
            if (names_[size_t(f)] == name) return f;
        for (int f = 0; f < hint && f < count; ++f)
            if (names_[size_t(f)] == name) return f;
        return set_->index_.value(QString::fromUtf8(name.data(), qsizetype(name.size())).toUpper(), -1);
    }

    void row() {
        makeRoom();
        const size_t r = rows_++;
        const size_t count = names_.size();
        size_t hint = 0;
        for (std::string_view attribute, value;
             scan_.nextAttribute(attribute, value, hint < count ? spelled_[hint] : std::string_view());) {
            const int f = fieldOf(attribute, int(hint));
            if (f < 0) continue;
            hint = size_t(f) + 1;
            // The check that no field repeats in a row, which the scanner leaves to this reader for
            // the names it was told to expect.
            if (lastRow_[size_t(f)] == rows_)
                refuse(rowName() + "的字段" + std::string(names_[size_t(f)]) + "出现了两次");
            lastRow_[size_t(f)] = rows_;
            spelled_[size_t(f)] = attribute;
            cell(f, r, value);
        }
        if (!scan_.error().empty()) unreadable();
    }

    // Every column grows for many rows at once: growing each a row at a time cost more than
    // reading the values. The first size is the reply's count of row tags, as far as the
    // reply's length can hold rows of its fields, so that a reply that only says "<Row" many
    // times in a comment takes no memory for them. A piece has the room of its row tags.
    void makeRoom() {
        if (rows_ < allocated_) return;
        if (piece_) refuse("行多于行标记"); // read whole
        size_t size = allocated_ * 2;
        if (allocated_ == 0)
            // A reply of one row (a check's count) takes room for one.
            size = std::max<size_t>(
                1, std::min(rowTags(text_, 0, text_.size()), rowBound(text_, names_.size())));
        for (size_t f = 0; f < names_.size(); ++f) {
            RecordSet::Column& column = set_->columns_[f];
            if (set_->fields_[f].type == FieldType::Text)
                column.texts.resize(size, {});
            else
                column.units.resize(size, 0);
            column.nulls.resize(size, true);
        }
        allocated_ = size;
    }

    // The row tags that start from `from` up to `to`, byte by byte: a tag's '<' comes every few
    // bytes, too often for a search that starts again at each.
    static size_t rowTags(std::string_view text, size_t from, size_t to) {
        size_t tags = 0;
        const char* const last = text.data() + std::min(to, text.size() >= 4 ? text.size() - 3 : 0);
        for (const char* p = text.data() + from; p < last; ++p)
            tags += p[0] == '<' && p[1] == 'R' && p[2] == 'o' && p[3] == 'w';
        return tags;
    }
    // As many rows as the text's length can hold, each with a value of every field.
    static size_t rowBound(std::string_view text, size_t fields) {
        return text.size() / (8 * std::max<size_t>(fields, 1));
    }

    void cell(int f, size_t r, std::string_view text) {
        RecordSet::Column& column = set_->columns_[size_t(f)];
        const FieldType type = set_->fields_[size_t(f)].type;
        if (type == FieldType::Text) {
            const bool inReply = text.data() >= text_.data() && text.data() < text_.data() + text_.size();
            column.texts[base_ + r] = shared_[size_t(f)].text(bytesOf(size_t(f)), text, inReply);
            nullsOf(size_t(f))[r] = false;
            return;
        }
        if (text.empty()) return; // null
        const auto wrong = [&](const char* what) {
            refuse(rowName() + "字段" + std::string(names_[size_t(f)]) + "的值" + quote(text) + what);
        };
        Int128& units = column.units[base_ + r];
        if (type == FieldType::Integer) {
            const bool negative = text[0] == '-';
            const size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
            if (first == text.size()) wrong("不是整数");
            uint64_t magnitude = 0;
            for (size_t i = first; i < text.size(); ++i) {
                const char c = text[i];
                if (c < '0' || c > '9') wrong("不是整数");
                if (magnitude > (UINT64_MAX - 9) / 10) wrong("超出了64位整数的范围");
                magnitude = magnitude * 10 + uint64_t(c - '0');
            }
            if (magnitude > uint64_t(INT64_MAX) + (negative ? 1 : 0)) wrong("超出了64位整数的范围");
            units = negative ? -Int128(magnitude) : Int128(magnitude);
        } else if (type == FieldType::Date) {
            const auto day = julianDayOf(text);
            if (!day) wrong("不是yyyymmdd形式的日期");
            units = *day;
        } else {
            units = decimalUnits(f, text, wrong);
        }
        nullsOf(size_t(f))[r] = false;
    }

    // Plain decimal text, every digit kept: a value with more decimals than its field widens the
    // column rather than being rounded.
    template <typename Wrong> Int128 decimalUnits(int f, std::string_view text, const Wrong& wrong) {
        const size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
        const size_t point = text.find('.');
        size_t digits = 0;
        for (size_t i = first; i < text.size(); ++i)
            if (text[i] >= '0' && text[i] <= '9')
                ++digits;
            else if (i != point)
                wrong("不是数字");
        if (digits == 0) wrong("不是数字");
        size_t end = text.size(); // trailing zeros of the decimals say nothing
        if (point != std::string_view::npos)
            while (end > point + 1 && text[end - 1] == '0')
                --end;
        Int128 units = 0;
        int significant = 0, decimals = 0;
        for (size_t i = first; i < end; ++i) {
            if (i == point) continue;
            if (units != 0 || text[i] != '0') ++significant;
            if (significant > MaxDigits) wrong("超出了小数能保存的位数");
            units = units * 10 + (text[i] - '0');
            if (point != std::string_view::npos && i > point) ++decimals;
        }
        if (decimals > Decimal::MaxScale) wrong("的小数超过了18位");
        Field& field = set_->fields_[size_t(f)];
        if (decimals > field.scale) {
            // The column widens over the rows before: a piece, which cannot see them, is read whole.
            if (piece_) refuse("小数位数多于字段");
            const Int128 factor = pow10(decimals - field.scale);
            if (largest_[size_t(f)] >= pow10(MaxDigits) / factor) wrong("使该列超出了小数能保存的位数");
            for (size_t row = 0; row < rows_; ++row)
                set_->columns_[size_t(f)].units[row] *= factor;
            largest_[size_t(f)] *= factor;
            field.scale = decimals;
        }
        if (significant + field.scale - decimals > MaxDigits) wrong("超出了小数能保存的位数");
        units *= pow10(field.scale - decimals);
        largest_[size_t(f)] = std::max(largest_[size_t(f)], units);
        return text[0] == '-' ? -units : units;
    }

    // A piece's rows read, and as many as its row tags.
    bool readPiece() {
        try {
            for (size_t f = 0; f < names_.size(); ++f) {
                RecordSet::Column& column = set_->columns_[f];
                if (set_->fields_[f].type == FieldType::Text)
                    std::fill_n(column.texts.begin() + ptrdiff_t(base_), allocated_, RecordSet::Text{});
                else
                    std::fill_n(column.units.begin() + ptrdiff_t(base_), allocated_, Int128(0));
            }
            body();
        } catch (...) { // a refusal, or memory that ran out: the reply is read whole, which says which
            return false;
        }
        return rows_ == allocated_;
    }

    // The pieces' cells, null flags and texts' bytes moved into the set's columns `from`, `from +
    // step` …: each column by one thread.
    static void merge(std::vector<std::unique_ptr<ReplyReader>>& pieces, RecordSet& set, size_t from,
                      size_t step) {
        for (size_t f = from; f < set.columns_.size(); f += step) {
            RecordSet::Column& column = set.columns_[f];
            column.nulls.clear();
            column.nulls.reserve(set.order_.size());
            for (auto& piece : pieces) {
                const std::vector<bool>& nulls = piece->ownNulls_[f];
                column.nulls.insert(column.nulls.end(), nulls.begin(), nulls.end());
                if (set.fields_[f].type != FieldType::Text) continue;
                const size_t offset = column.bytes.size();
                if (offset == 0) {
                    column.bytes = std::move(piece->ownBytes_[f]);
                    continue;
                }
                column.bytes.append(piece->ownBytes_[f]);
                piece->ownBytes_[f] = std::string();
                for (size_t r = piece->base_; r < piece->base_ + piece->allocated_; ++r)
                    column.texts[r].at += offset;
            }
        }
    }

    xml::Scanner scan_;
    std::string_view text_;
    std::shared_ptr<RecordSet> owned_;
    RecordSet* set_ = nullptr;
    bool piece_ = false;
    std::string_view root_;
    // A list takes no memory until a value is kept: a reply of one row is read often.
    std::list<std::string> kept_;
    std::vector<std::string_view> names_;   // as the fields spell them
    std::vector<std::string_view> spelled_; // as the last row spelled them, each a name the scanner checked
    std::vector<size_t> lastRow_;           // the row (from 1) in which each field was last given
    std::vector<Int128> largest_;           // the largest units of each decimal column
    std::vector<SharedTexts<RecordSet::Text>> shared_;
    size_t base_ = 0; // where a piece's rows begin among the set's
    size_t rows_ = 0, allocated_ = 0;
    // A piece's own null flags and texts' bytes, which the columns take once every piece is read.
    std::vector<std::vector<bool>> ownNulls_;
    std::vector<std::string> ownBytes_;
};

namespace {
// `work(0)` … `work(count - 1)` at once, the first on the calling thread; `work` throws nothing.
template <typename Work> void inParallel(size_t count, const Work& work) {
    std::vector<std::jthread> threads;
    for (size_t i = 1; i < count; ++i)
        threads.emplace_back(work, i);
    if (count > 0) work(0);
}
} // namespace

std::optional<std::shared_ptr<RecordSet>> ReplyReader::readInPieces(std::string_view text, int pieces) {
    const size_t first = text.find(RowTag);
    if (first == std::string_view::npos) return std::nullopt;
    std::vector<size_t> cuts{first};
    for (int p = 1; p < pieces; ++p) {
        const size_t at =
            text.find(RowTag, std::max(cuts.back() + RowTag.size(),
                                       first + (text.size() - first) * size_t(p) / size_t(pieces)));
        if (at == std::string_view::npos) break;
        cuts.push_back(at);
    }
    if (cuts.size() < 2) return std::nullopt;
    cuts.push_back(text.size());

    ReplyReader header(text, first);
    try {
        if (!header.start()) return std::nullopt;
        header.body();
    } catch (const Unreadable&) {
        return std::nullopt;
    }
    RecordSet& set = *header.set_;
    const size_t count = cuts.size() - 1;
    std::vector<size_t> bases(count + 1, 0);
    inParallel(count, [&](size_t p) { bases[p + 1] = rowTags(text, cuts[p], cuts[p + 1]); });
    std::partial_sum(bases.begin(), bases.end(), bases.begin());
    const size_t rows = bases.back();
    if (rows > rowBound(text, header.names_.size())) return std::nullopt; // row tags in comments, most likely
    for (size_t f = 0; f < set.columns_.size(); ++f)
        if (set.fields_[f].type == FieldType::Text)
            set.columns_[f].texts.resize(rows); // each piece sets its own rows
        else
            set.columns_[f].units.resize(rows);

    std::vector<std::unique_ptr<ReplyReader>> readers;
    for (size_t p = 0; p + 1 < cuts.size(); ++p)
        readers.push_back(std::unique_ptr<ReplyReader>(
            new ReplyReader(text, cuts[p], cuts[p + 1], header, bases[p], bases[p + 1] - bases[p])));
    std::vector<char> read(count, 0);
    inParallel(count, [&](size_t p) { read[p] = readers[p]->readPiece(); });
    if (std::find(read.begin(), read.end(), 0) != read.end()) return std::nullopt;

    set.order_.resize(rows);
    std::iota(set.order_.begin(), set.order_.end(), 0);
    set.storedCount_ = int(rows);
    const size_t step = std::max<size_t>(1, std::min(count, set.columns_.size()));
    std::vector<std::exception_ptr> failed(step);
    inParallel(step, [&](size_t t) {
        try {
            merge(readers, set, t, step);
        } catch (...) { // memory that ran out, said on the caller's thread
            failed[t] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failed)
        if (failure) std::rethrow_exception(failure);
    return header.owned_;
}

namespace {
// Pieces for a reply of `bytes`: one below a megabyte, where threads would cost more than they
// save; beyond, one for each half megabyte, up to the machine's cores and at most eight.
int piecesFor(size_t bytes) {
    if (bytes < (size_t(1) << 20)) return 1;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::min({cores, size_t(8), bytes >> 19}));
}
} // namespace

std::shared_ptr<RecordSet> RecordSet::fromXml(QByteArray xml, QString* error, int pieces) {
    const std::string_view text(xml.constData(), size_t(xml.size()));
    try {
        if (pieces == 0) pieces = piecesFor(text.size());
        if (pieces > 1)
            if (auto records = ReplyReader::readInPieces(text, pieces)) return *records;
        return ReplyReader(text).read();
    } catch (const Unreadable& unreadable) {
        if (error) *error = QStringLiteral("返回的数据格式错误：") + QString::fromStdString(unreadable.why);
        return nullptr;
    }
}

int RecordSet::appendRow() {
    const int stored = storedCount_++;
    for (size_t f = 0; f < columns_.size(); ++f) {
        Column& column = columns_[f];
        if (fields_[f].type == FieldType::Text)
            column.texts.emplace_back(Text{});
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
        if (field.type == FieldType::Text) column.texts[size_t(stored)] = {};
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
    case FieldType::Text: {
        // An edited text is added after the others; the bytes it replaces stay unused until the
        // next load.
        const QByteArray utf8 = value.toString().toUtf8();
        column.texts[size_t(stored)] = {column.bytes.size(), size_t(utf8.size())};
        column.bytes.append(utf8.constData(), size_t(utf8.size()));
        column.bytes += '\0';
        break;
    }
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
    case FieldType::Text: {
        const std::string_view text = textOf(column, size_t(stored));
        return Value(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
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

const char* RecordSet::utf8(int row, int f) const {
    if (isNull(row, f) || fields_[size_t(f)].type != FieldType::Text) return nullptr;
    const Column& column = columns_[size_t(f)];
    return column.bytes.data() + column.texts[size_t(order_[size_t(row)])].at;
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
        std::unordered_map<std::string_view, int> distinct;
        std::vector<std::string_view> texts;
        std::vector<int> textOf(size_t(storedCount_), -1);
        for (int i = 0; i < storedCount_; ++i) {
            if (column.nulls[size_t(i)]) continue;
            const std::string_view text = RecordSet::textOf(column, size_t(i));
            const auto found = distinct.try_emplace(text, int(texts.size())).first;
            if (found->second == int(texts.size())) texts.push_back(text);
            textOf[size_t(i)] = found->second;
        }
        QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
        collator.setNumericMode(true);
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(texts.size());
        for (const std::string_view text : texts)
            sortKeys.push_back(collator.sortKey(QString::fromUtf8(text.data(), qsizetype(text.size()))));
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
