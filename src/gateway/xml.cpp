#include "xml.h"

#include "dates.h"
#include "decimal.h"
#include "methods.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <stdexcept>

namespace gw {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// Whether the text holds a character reference to NUL (&#0;, &#x00; …). The parser would end the
// value there and the rest of the text would be lost without a word.
bool refersToNul(std::string_view text) {
    for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        size_t i = at + 2;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        const size_t digits = i;
        while (i < text.size() && text[i] == '0')
            ++i;
        if (i > digits && i < text.size() && text[i] == ';') return true;
    }
    return false;
}

} // namespace

namespace {

[[noreturn]] void malformed(const std::string& why) {
    throw Refusal("参数不是正确的XML：" + why);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The attributes of an element parsed on its own, keys in lower case.
void readAttributes(const pugi::xml_node element, std::map<std::string, std::string>& values) {
    for (const pugi::xml_attribute attribute : element.attributes())
        values.emplace(lower(attribute.name()), attribute.value());
}

// A pass over the parameter text that finds where its parts stand without building a tree:
// the root's start tag, each element directly inside it, and the text and CDATA between them.
// What each part says is left to pugixml, part by part.
class Outline {
public:
    explicit Outline(std::string_view text) : text_(text) {}

    // Where the root's start tag ends (one past its '>'), whether it closes itself, its name.
    size_t rootEnd = 0;
    bool rootClosed = false;
    std::string_view rootName;
    // The elements directly inside the root, by name and place, and the rest of its content.
    std::vector<std::pair<size_t, size_t>> items;
    std::string content;

    void read() {
        size_t at = 0;
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
        // Before the root: blanks, the declaration, comments.
        for (;;) {
            while (at < text_.size() && isBlank(text_[at]))
                ++at;
            if (startsWith(at, "<?"))
                at = after(at, "?>");
            else if (startsWith(at, "<!--"))
                at = after(at, "-->");
            else
                break;
        }
        if (at >= text_.size() || text_[at] != '<' || startsWith(at, "<!") || startsWith(at, "</"))
            malformed("没有根元素");
        rootName = nameAt(at + 1);
        rootEnd = tagEnd(at);
        rootClosed = text_[rootEnd - 2] == '/';
        at = rootClosed ? rootEnd : readContent(rootEnd);
        // After the root: blanks, comments and processing instructions only.
        for (;;) {
            while (at < text_.size() && isBlank(text_[at]))
                ++at;
            if (at >= text_.size()) return;
            if (startsWith(at, "<!--"))
                at = after(at, "-->");
            else if (startsWith(at, "<?"))
                at = after(at, "?>");
            else
                malformed("根元素之后还有内容");
        }
    }

private:
    bool startsWith(size_t at, std::string_view prefix) const {
        return text_.substr(at, prefix.size()) == prefix;
    }

    // One past the end of `terminator`, searched from `at`.
    size_t after(size_t at, std::string_view terminator) const {
        const size_t found = text_.find(terminator, at);
        if (found == std::string_view::npos) malformed("文本意外结束");
        return found + terminator.size();
    }

    std::string_view nameAt(size_t at) const {
        size_t end = at;
        while (end < text_.size() && !isBlank(text_[end]) && text_[end] != '/' && text_[end] != '>')
            ++end;
        if (end == at) malformed("元素没有名称");
        return text_.substr(at, end - at);
    }

    // One past the '>' of the tag that starts at `at`, quoted attribute values skipped.
    size_t tagEnd(size_t at) const {
        for (size_t i = at + 1; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"' || c == '\'') {
                i = text_.find(c, i + 1);
                if (i == std::string_view::npos) break;
            } else if (c == '>') {
                return i + 1;
            } else if (c == '<') {
                malformed("标记中不能有<");
            }
        }
        malformed("文本意外结束");
    }

    // The root's content from `at`; answers one past the root's end tag.
    size_t readContent(size_t at) {
        std::vector<std::string_view> open; // the elements open inside the root
        size_t start = 0;                   // where the current child of the root began
        while (at < text_.size()) {
            if (text_[at] != '<') {
                const size_t next = std::min(text_.find('<', at), text_.size());
                if (open.empty() && !std::all_of(text_.begin() + at, text_.begin() + next, isBlank))
                    content.append(text_.substr(at, next - at));
                at = next;
            } else if (startsWith(at, "<![CDATA[")) {
                const size_t end = after(at, "]]>");
                if (open.empty()) content.append(text_.substr(at, end - at));
                at = end;
            } else if (startsWith(at, "<!--")) {
                at = after(at, "-->");
            } else if (startsWith(at, "<?")) {
                at = after(at, "?>");
            } else if (startsWith(at, "<!")) {
                malformed("参数中不能有文档类型声明");
            } else if (startsWith(at, "</")) {
                const std::string_view name = nameAt(at + 2);
                const size_t end = tagEnd(at);
                if (open.empty()) {
                    if (name != rootName) malformed("结束标记" + std::string(name) + "与根元素不符");
                    return end;
                }
                if (name != open.back()) malformed("结束标记" + std::string(name) + "与开始标记不符");
                open.pop_back();
                if (open.empty()) child(start, end);
                at = end;
            } else {
                const std::string_view name = nameAt(at + 1);
                const size_t end = tagEnd(at);
                if (open.empty()) start = at;
                if (text_[end - 2] == '/') {
                    if (open.empty()) child(start, end);
                } else {
                    open.push_back(name);
                }
                at = end;
            }
        }
        malformed("根元素没有结束标记");
    }

    void child(size_t start, size_t end) {
        if (lower(std::string(nameAt(start + 1))) == "item") items.emplace_back(start, end - start);
    }

    std::string_view text_;
};

} // namespace

Params Params::parse(const char* text) {
    Params params;
    if (text == nullptr) return params;
    const std::string_view view(text);
    if (view.find_first_not_of(" \t\r\n") == std::string_view::npos) return params;

    if (refersToNul(view)) throw Refusal("参数含有不能保存的字符（NUL）");
    Outline outline(view);
    outline.read();
    // The root's start tag, closed on itself, says its name and attributes.
    std::string head(view.substr(0, outline.rootEnd));
    if (!outline.rootClosed) head.insert(head.size() - 1, "/");
    pugi::xml_document document;
    const auto result =
        document.load_buffer(head.data(), head.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) malformed(result.description());
    const pugi::xml_node root = document.document_element();
    const std::string rootName = lower(root.name());
    // A record set with a root id is how edited rate rows come back.
    if (rootName != "param" && rootName != "params" && rootName != "recordset")
        throw Refusal("参数的根元素应为Param，收到的是" + std::string(root.name()));
    params.raw_ = view;
    readAttributes(root, params.values_);
    params.items_ = std::move(outline.items);

    // A memo holding "]]>" arrives split over several CDATA sections: they are one text.
    if (!outline.content.empty()) {
        const std::string element = "<c>" + outline.content + "</c>";
        pugi::xml_document memo;
        if (const auto read =
                memo.load_buffer(element.data(), element.size(), pugi::parse_default, pugi::encoding_utf8);
            !read)
            malformed(read.description());
        const pugi::xml_node node = memo.document_element();
        std::string content;
        bool hasCdata = false, hasText = false;
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_cdata) {
                hasCdata = true;
                content += child.value();
            } else if (child.type() == pugi::node_pcdata) {
                hasText = true;
            }
        }
        if (!hasCdata && hasText) content = node.text().get();
        if (hasCdata || hasText) params.content_ = content;
    }
    return params;
}

Params Params::item(size_t index) const {
    const auto [start, size] = items_.at(index);
    pugi::xml_document document;
    const auto result =
        document.load_buffer(raw_.data() + start, size, pugi::parse_default, pugi::encoding_utf8);
    if (!result) malformed(result.description());
    Params row;
    readAttributes(document.document_element(), row.values_);
    return row;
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
    // Names are nearly always asked in lower case already.
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const auto found = plain ? values_.find(name) : values_.find(lower(name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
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
