#include "xml.h"

#include "dates.h"
#include "decimal.h"
#include "methods.h"
#include "xml/xml_scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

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

// Text between escapes is appended in runs: a list of many rows is mostly plain text.
void appendEscaped(std::string& out, std::string_view text) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (const char* escape = escapeOf(text[i])) {
            out.append(text.data() + run, i - run);
            out += escape;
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
void appendDecimal(std::string& out, std::string_view text, int scale) {
    const auto decimals = plainDecimals(text);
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

// Stored dates are ISO text; the reply carries yyyymmdd.
void appendDate(std::string& out, std::string_view text) {
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        out.append(text.substr(0, 4)).append(text.substr(5, 2)).append(text.substr(8, 2));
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

void RecordSet::addRow(const std::vector<std::optional<std::string>>& values) {
    for (size_t f = 0; f < fields_.size(); ++f) {
        if (f < values.size() && values[f])
            addCell(values[f]->data(), values[f]->size());
        else
            addNull();
    }
}

void RecordSet::addCell(const char* text, size_t size) {
    if (size >= UINT32_MAX) throw std::length_error("a value too long for a reply");
    const auto prefix = uint32_t(size + 1);
    cells_.append(reinterpret_cast<const char*>(&prefix), sizeof prefix);
    cells_.append(text, size);
    ++cellCount_;
}

void RecordSet::addNull() {
    const uint32_t prefix = 0;
    cells_.append(reinterpret_cast<const char*>(&prefix), sizeof prefix);
    ++cellCount_;
}

namespace {

// Reads the cells of a record set back in the order in which they were added.
class CellReader {
public:
    explicit CellReader(const std::string& cells) : at_(cells.data()) {}
    // The next cell's text; nothing for a null.
    std::optional<std::string_view> next() {
        uint32_t prefix = 0;
        std::memcpy(&prefix, at_, sizeof prefix);
        at_ += sizeof prefix;
        if (prefix == 0) return std::nullopt;
        const std::string_view text(at_, prefix - 1);
        at_ += text.size();
        return text;
    }

private:
    const char* at_;
};

} // namespace

std::optional<std::string> RecordSet::value(size_t row, const std::string& field) const {
    if (row >= rowCount()) return std::nullopt;
    size_t wanted = fields_.size();
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == field) wanted = i;
    if (wanted == fields_.size()) return std::nullopt;
    // Cells are read in order; the few replies asked this way are short.
    CellReader read(cells_);
    for (size_t cell = 0; cell < row * fields_.size() + wanted; ++cell)
        read.next();
    const auto text = read.next();
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

std::string RecordSet::toXml() const {
    const size_t rows = rowCount();
    // A decimal field's scale is the most decimals any row holds, so no digit is cut.
    std::vector<int> scales;
    for (const Field& field : fields_)
        scales.push_back(field.scale);
    CellReader scan(cells_);
    for (size_t r = 0; r < rows; ++r)
        for (size_t f = 0; f < fields_.size(); ++f) {
            const auto text = scan.next();
            if (!text || fields_[f].type != FieldType::Decimal) continue;
            if (const auto decimals = plainDecimals(*text))
                scales[f] = std::max(scales[f], *decimals);
            else if (const auto value = Decimal::parse(*text))
                scales[f] = std::max(scales[f], value->scale());
        }
    std::vector<std::string> prefixes; // ' NAME="'
    size_t rowSize = sizeof("<Row/>");
    for (const Field& field : fields_) {
        // Appended: a literal put in front of a string trips the optimiser's overlap warning.
        std::string prefix = " ";
        prefix += escapeAttribute(field.name);
        prefix += "=\"";
        prefixes.push_back(std::move(prefix));
        rowSize += prefixes.back().size() + 1;
    }

    // Room for every row at once: growing a reply of many megabytes copies it each time.
    std::string xml;
    xml.reserve(64 * (fields_.size() + 1) + cells_.size() + rows * rowSize);
    xml += "<RecordSet>";
    static const char* const typeNames[] = {"integer", "decimal", "date", "text"};
    for (size_t f = 0; f < fields_.size(); ++f) {
        xml += "<Field Name=\"";
        appendEscaped(xml, fields_[f].name);
        xml += "\" Type=\"";
        xml += typeNames[int(fields_[f].type)];
        xml += '"';
        if (fields_[f].type == FieldType::Decimal) xml += " Scale=\"" + std::to_string(scales[f]) + "\"";
        xml += "/>";
    }
    CellReader read(cells_);
    for (size_t r = 0; r < rows; ++r) {
        xml += "<Row";
        for (size_t f = 0; f < fields_.size(); ++f) {
            const auto text = read.next();
            if (!text) continue;
            xml += prefixes[f];
            switch (fields_[f].type) {
            case FieldType::Decimal:
                appendDecimal(xml, *text, scales[f]);
                break;
            case FieldType::Date:
                appendDate(xml, *text);
                break;
            default:
                appendEscaped(xml, *text);
            }
            xml += '"';
        }
        xml += "/>";
    }
    xml += "</RecordSet>";
    return xml;
}

} // namespace gw
