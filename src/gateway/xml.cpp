#include "xml.h"

#include "dates.h"
#include "decimal.h"
#include "methods.h"
#include "xml/xml_scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace gw {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool allBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isBlank);
}

const std::string NotXml = "参数不是正确的XML：";

[[noreturn]] void malformed(const std::string& why) {
    throw Refusal(NotXml + why);
}

} // namespace

// One pass over the text of a call, from its start, with the XML reader the module's replies are
// read with too: it stops at each row, so that the rows of a file are read one at a time and the
// text only once. A call is its root's attributes, its root's own text and the attributes of its
// rows; other elements, and what a row holds, are no part of it. What XML allows but a call may
// not say is refused: a name twice without regard to case, and text beside rows, which a reader
// of the rows one at a time could not give whole.
class Params::Reader {
public:
    explicit Reader(std::string_view text) : scan_(text, true) {}

    // The root's name and attributes.
    void readRoot(Params& root) {
        const auto token = pull();
        if (token == xml::Scanner::Token::End) malformed("没有根元素");
        const std::string element = lower(std::string(scan_.name()));
        // A record set with a root id is how edited rate rows come back.
        if (element != "param" && element != "params" && element != "recordset")
            throw Refusal("参数的根元素应为Param，收到的是" + std::string(scan_.name()));
        rowName_ = element == "recordset" ? "row" : "item";
        readAttributes(root);
    }

    // Reads on to the start of the next row, and its attributes into `row` when there is one;
    // false when the text has been read to its end. The root's own text is gathered on the way.
    bool nextRow(Params* row) {
        using Token = xml::Scanner::Token;
        for (;;) {
            switch (pull()) {
            case Token::End:
                return false;
            case Token::Text:
                if (scan_.depth() == 0 && !allBlank(scan_.text())) gain(scan_.text());
                break;
            case Token::CData:
                if (scan_.depth() == 0) gain(scan_.text());
                break;
            case Token::StartElement:
                if (scan_.depth() == 1 && lower(std::string(scan_.name())) == rowName_) {
                    if (hasContent) malformed("有行的参数中不能有文字");
                    sawRow_ = true;
                    if (!row) return true;
                    // A row is handed on whole: a fault in it is the text's, never the row's.
                    readAttributes(*row);
                    while (pull() != Token::EndElement || scan_.depth() != 1) {
                    }
                    return true;
                }
                break;
            default:
                break;
            }
        }
    }

    bool hasContent = false;
    std::string content;

private:
    xml::Scanner::Token pull() {
        const auto token = scan_.next();
        if (token == xml::Scanner::Token::Error) malformed(scan_.error());
        return token;
    }

    void readAttributes(Params& into) {
        for (std::string_view name, value; scan_.nextAttribute(name, value);)
            if (!into.values_.emplace(lower(std::string(name)), value).second)
                malformed(std::string(scan_.name()) + "的属性" + std::string(name)
                          + "重复（属性名不区分大小写）");
        if (!scan_.error().empty()) malformed(scan_.error());
    }

    // Text of the root: its CDATA sections and its runs of text that are not only layout.
    void gain(std::string_view text) {
        if (sawRow_) malformed("有行的参数中不能有文字");
        content += text;
        hasContent = true;
    }

    xml::Scanner scan_;
    std::string rowName_;
    bool sawRow_ = false;
};

Params Params::parse(const char* text) {
    Params params;
    if (text == nullptr) return params;
    const std::string_view view(text);
    if (allBlank(view)) return params;
    Reader head(view);
    head.readRoot(params);
    params.hasItems_ = head.nextRow(nullptr);
    params.read_ = !params.hasItems_;
    params.raw_ = view;
    if (head.hasContent) params.content_ = std::move(head.content);
    return params;
}

Params::Items::Items(const Params& params) : params_(params) {
    if (!params.hasItems_) return;
    reader_ = std::make_unique<Reader>(params.raw_);
    Params root;
    reader_->readRoot(root);
}

Params::Items::~Items() = default;

std::optional<Params> Params::Items::next() {
    if (!reader_) return std::nullopt;
    if (Params row; reader_->nextRow(&row)) return row;
    params_.read_ = true;
    reader_.reset();
    return std::nullopt;
}

void Params::finish() const {
    if (read_) return;
    for (Items rest(*this); rest.next();) {
    }
}

Params Params::of(const std::vector<std::pair<std::string, std::string>>& attributes) {
    Params params;
    for (const auto& [name, value] : attributes)
        params.values_[lower(name)] = value;
    return params;
}

bool Params::has(const std::string& name) const {
    return get(name).has_value();
}

std::optional<std::string> Params::get(const std::string& name) const {
    const std::string* value = find(name);
    if (!value) return std::nullopt;
    return *value;
}

const std::string* Params::find(const std::string& name) const {
    // Names are nearly always asked in lower case already.
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const auto found = plain ? values_.find(name) : values_.find(lower(name));
    return found == values_.end() ? nullptr : &found->second;
}

namespace {

// The replacement of a character that an attribute value cannot hold as it is; nothing for the rest.
const char* escapeOf(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    case '\n':
        return "&#10;";
    case '\r':
        return "&#13;";
    case '\t':
        return "&#9;";
    default:
        return nullptr;
    }
}

// The bytes that escapeOf replaces, looked up by table: a list of many rows is mostly plain text.
constexpr std::array<bool, 256> escapedBytes() {
    std::array<bool, 256> escaped{};
    for (const char c : {'&', '<', '>', '"', '\'', '\n', '\r', '\t'})
        escaped[size_t(static_cast<unsigned char>(c))] = true;
    return escaped;
}
constexpr std::array<bool, 256> Escaped = escapedBytes();

// Text between escapes is appended in runs.
template <typename Out> void appendEscaped(Out& out, std::string_view text) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (Escaped[size_t(static_cast<unsigned char>(text[i]))]) {
            out.append(text.data() + run, i - run);
            out += escapeOf(text[i]);
            run = i + 1;
        }
    out.append(text.data() + run, text.size() - run);
}

// Decimals of a stored decimal text ("12.50" has 2); nothing for text that is not plain decimal.
std::optional<int> plainDecimals(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t point = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && point == std::string::npos)
            point = i;
        else if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-'))
            return std::nullopt;
    }
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

// A stored decimal written with `scale` decimals; the text is only padded, never rounded.
// The same, where the text's plainDecimals are known already.
template <typename Out>
void appendDecimal(Out& out, std::string_view text, int scale, std::optional<int> decimals) {
    if (!decimals) {
        const auto number = Decimal::parse(text);
        if (number)
            appendEscaped(out, number->toText(scale));
        else
            appendEscaped(out, text);
        return;
    }
    out += text;
    if (*decimals >= scale) return;
    if (*decimals == 0) out += '.';
    out.append(size_t(scale - *decimals), '0');
}

template <typename Out> void appendDecimal(Out& out, std::string_view text, int scale) {
    appendDecimal(out, text, scale, plainDecimals(text));
}

// Stored dates are ISO text; the reply carries yyyymmdd.
template <typename Out> void appendDate(Out& out, std::string_view text) {
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        out += text.substr(0, 4);
        out += text.substr(5, 2);
        out += text.substr(8, 2);
        return;
    }
    if (const auto date = Date::parse(std::string(text)))
        out += date->compact();
    else
        appendEscaped(out, text);
}

} // namespace

std::string escapeAttribute(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

ReplyText::ReplyText(ReplyText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ReplyText& ReplyText::operator=(ReplyText&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

ReplyText::~ReplyText() {
    std::free(data_);
}

void ReplyText::grow(size_t more) {
    // realloc moves a large block's pages rather than its bytes.
    const size_t wanted = std::max({size_ + more, capacity_ * 2, size_t(4096)});
    char* grown = static_cast<char*>(std::realloc(data_, wanted));
    if (grown == nullptr) throw std::bad_alloc();
    data_ = grown;
    capacity_ = wanted;
}

RecordSet::RecordSet(std::vector<Field> fields) : fields_(std::move(fields)) {
    for (const Field& field : fields_) {
        // Appended: a literal put in front of a string trips the optimiser's overlap warning.
        std::string prefix = " ";
        prefix += escapeAttribute(field.name);
        prefix += "=\"";
        prefixes_.push_back(std::move(prefix));
        scales_.push_back(field.scale);
    }
    writeFields(text_);
    rowsStart_ = text_.size();
}

template <typename Out> void RecordSet::writeFields(Out& out) const {
    out += "<RecordSet>";
    static const char* const typeNames[] = {"integer", "decimal", "date", "text"};
    for (size_t f = 0; f < fields_.size(); ++f) {
        out += "<Field Name=\"";
        appendEscaped(out, fields_[f].name);
        out += "\" Type=\"";
        out += typeNames[int(fields_[f].type)];
        out += '"';
        if (fields_[f].type == FieldType::Decimal) {
            out += " Scale=\"";
            out += std::to_string(scales_[f]);
            out += '"';
        }
        out += "/>";
    }
}

void RecordSet::addRow(const std::vector<std::optional<std::string>>& values) {
    for (size_t f = 0; f < fields_.size(); ++f) {
        if (f < values.size() && values[f])
            addCell(values[f]->data(), values[f]->size());
        else
            addNull();
    }
}

namespace {
// A cell of a field of `type`, after its prefix: `scale` is the field's scale as the rows so far
// hold it.
template <typename Out>
void appendCell(Out& out, FieldType type, std::string_view text, int& scale, bool& widened) {
    switch (type) {
    case FieldType::Decimal: {
        const auto plain = plainDecimals(text);
        int decimals = plain.value_or(0);
        if (!plain)
            if (const auto number = Decimal::parse(text)) decimals = number->scale();
        if (decimals > scale) {
            // Its Field, and the rows before, were written with fewer decimals: toXml writes
            // them again.
            widened = true;
            scale = decimals;
        }
        appendDecimal(out, text, scale, plain);
        break;
    }
    case FieldType::Date:
        appendDate(out, text);
        break;
    default:
        appendEscaped(out, text);
    }
    out += '"';
}
} // namespace

void RecordSet::addCell(const char* data, size_t size) {
    if (fields_.empty()) return;
    const size_t f = cellCount_ % fields_.size();
    if (f == 0) text_ += "<Row";
    text_ += prefixes_[f];
    appendCell(text_, fields_[f].type, std::string_view(data, size), scales_[f], widened_);
    endCell();
}

RecordSet::Rows::Rows(const RecordSet& set) : set_(&set) {
    for (const Field& field : set.fields_)
        scales_.push_back(field.scale);
}

void RecordSet::Rows::addCell(size_t field, std::string_view text) {
    text_ += set_->prefixes_[field];
    appendCell(text_, set_->fields_[field].type, text, scales_[field], widened_);
}

void RecordSet::addRows(const Rows& rows) {
    text_ += rows.text_;
    // Rows written with more decimals than the set's rows so far widen it, as their cells would.
    for (size_t f = 0; f < scales_.size(); ++f)
        scales_[f] = std::max(scales_[f], rows.scales_[f]);
    widened_ = widened_ || rows.widened_;
    cellCount_ += rows.rows_ * fields_.size();
}

void RecordSet::addNull() {
    if (fields_.empty()) return;
    if (cellCount_ % fields_.size() == 0) text_ += "<Row";
    endCell();
}

void RecordSet::endCell() {
    if (++cellCount_ % fields_.size() == 0) text_ += "/>";
}

template <typename Cell> size_t RecordSet::walkRow(size_t at, const Cell& cell) const {
    const std::string_view text = text_.view();
    at += 4; // "<Row"
    // The cells are in field order, nulls left out, and no value holds a quote: each cell is the
    // prefix of one of the fields after the last one, then its value up to the next quote.
    for (size_t f = 0; text.compare(at, 2, "/>") != 0; ++f) {
        while (text.compare(at, prefixes_[f].size(), prefixes_[f]) != 0)
            ++f;
        at += prefixes_[f].size();
        const size_t end = text.find('"', at);
        cell(f, text.substr(at, end - at));
        at = end + 1;
    }
    return at + 2;
}

std::optional<std::string> RecordSet::value(size_t row, const std::string& field) const {
    if (row >= rowCount()) return std::nullopt;
    size_t wanted = fields_.size();
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == field) wanted = i;
    if (wanted == fields_.size()) return std::nullopt;
    // Rows are walked from the first; the few replies asked this way are short.
    size_t at = rowsStart_;
    for (size_t r = 0; r < row; ++r)
        at = walkRow(at, [](size_t, std::string_view) {});
    std::optional<std::string> found;
    walkRow(at, [&](size_t f, std::string_view text) {
        if (f != wanted) return;
        std::string value;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '&') {
                value += text[i];
                continue;
            }
            const size_t end = text.find(';', i);
            const std::string_view entity = text.substr(i, end + 1 - i);
            static constexpr std::pair<std::string_view, char> escapes[] = {
                {"&amp;", '&'},   {"&lt;", '<'},   {"&gt;", '>'},   {"&quot;", '"'},
                {"&apos;", '\''}, {"&#10;", '\n'}, {"&#13;", '\r'}, {"&#9;", '\t'}};
            for (const auto& [escape, c] : escapes)
                if (entity == escape) value += c;
            i = end;
        }
        found = std::move(value);
    });
    return found;
}

template <typename Out> void RecordSet::rewrite(Out& out) const {
    // A decimal that came with more decimals than its Field said: the Fields are written with the
    // scales the rows came to, and every value of such a field padded to them, never cut.
    writeFields(out);
    for (size_t at = rowsStart_, r = 0; r < rowCount(); ++r) {
        out += "<Row";
        at = walkRow(at, [&](size_t f, std::string_view text) {
            out += prefixes_[f];
            if (fields_[f].type == FieldType::Decimal && plainDecimals(text))
                appendDecimal(out, text, scales_[f]);
            else
                out += text;
            out += '"';
        });
        out += "/>";
    }
    out += "</RecordSet>";
}

ReplyText RecordSet::toXml() && {
    if (!widened_) {
        text_ += "</RecordSet>";
        return std::move(text_);
    }
    ReplyText out;
    rewrite(out);
    return out;
}

std::string RecordSet::toXml() const& {
    std::string out;
    if (!widened_) {
        out.reserve(text_.size() + 12);
        out += text_.view();
        out += "</RecordSet>";
    } else {
        rewrite(out);
    }
    return out;
}

} // namespace gw
