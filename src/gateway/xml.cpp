#include "xml.h"

#include "dates.h"
#include "decimal.h"
#include "methods.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <expat.h>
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

// What the parser found wrong, in the operator's language.
const char* reasonOf(XML_Error code) {
    switch (code) {
    case XML_ERROR_NO_MEMORY:
        return "内存不足";
    case XML_ERROR_SYNTAX:
        return "语法错误";
    case XML_ERROR_NO_ELEMENTS:
        return "没有根元素，或文本在元素结束之前就结束了";
    case XML_ERROR_INVALID_TOKEN:
        return "有不能出现在此处的字符或标记";
    case XML_ERROR_UNCLOSED_TOKEN:
        return "标记没有结束";
    case XML_ERROR_PARTIAL_CHAR:
        return "字符不完整";
    case XML_ERROR_TAG_MISMATCH:
        return "结束标记与开始标记不符";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "属性重复";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "根元素之后还有内容";
    case XML_ERROR_UNDEFINED_ENTITY:
        return "引用了未定义的实体";
    case XML_ERROR_BAD_CHAR_REF:
        return "字符引用所指的不是XML中的字符";
    case XML_ERROR_MISPLACED_XML_PI:
        return "XML声明不在文本开头";
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
        return "编码不是UTF-8";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "CDATA段没有结束";
    case XML_ERROR_XML_DECL:
    case XML_ERROR_TEXT_DECL:
        return "XML声明不正确";
    case XML_ERROR_RESERVED_PREFIX_XML:
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
    case XML_ERROR_RESERVED_NAMESPACE_URI:
        return "名称使用了保留的前缀";
    default:
        return "文本不是正确的XML";
    }
}

// Input is handed to the parser in pieces of this size: a row that the reader stops after keeps
// at most one piece in the parser's buffer, never the rest of a file of a million rows.
constexpr size_t Piece = 64 * 1024;

} // namespace

// One pass of a conforming XML parser (expat) over the text of a call, from its start. It stops
// after each row (or, reading the head, at the first row), so that the rows of a file are read one
// at a time and the text only once. A call is its root's attributes, its root's own text and the
// attributes of its rows; other elements, and what a row holds, are no part of it. What XML
// allows but a call may not say is refused: a document type (no entity of outside text is ever
// expanded), another encoding than UTF-8, a name twice without regard to case, and text beside
// rows, which a reader of the rows one at a time could not give whole.
class Params::Reader {
public:
    enum class Mode { Head, Rows };

    Reader(std::string_view text, Mode mode) : text_(text), mode_(mode), parser_(XML_ParserCreate("UTF-8")) {
        if (!parser_) throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetXmlDeclHandler(parser_, [](void* self, const XML_Char*, const XML_Char* encoding, int) {
            if (encoding && lower(encoding) != "utf-8")
                static_cast<Reader*>(self)->fail(NotXml + "编码应为UTF-8");
        });
        XML_SetStartDoctypeDeclHandler(
            parser_, [](void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                static_cast<Reader*>(self)->fail(NotXml + "参数中不能有文档类型声明");
            });
        XML_SetElementHandler(
            parser_,
            [](void* self, const XML_Char* name, const XML_Char** attributes) {
                static_cast<Reader*>(self)->start(name, attributes);
            },
            [](void* self, const XML_Char*) { static_cast<Reader*>(self)->end(); });
        XML_SetCharacterDataHandler(parser_, [](void* self, const XML_Char* text, int size) {
            static_cast<Reader*>(self)->characters(std::string_view(text, size_t(size)));
        });
        XML_SetCdataSectionHandler(
            parser_, [](void* self) { static_cast<Reader*>(self)->cdata(true); },
            [](void* self) { static_cast<Reader*>(self)->cdata(false); });
        // A comment or an instruction ends a run of text, as it does in the document's tree.
        XML_SetCommentHandler(parser_,
                              [](void* self, const XML_Char*) { static_cast<Reader*>(self)->flushRun(); });
        XML_SetProcessingInstructionHandler(parser_, [](void* self, const XML_Char*, const XML_Char*) {
            static_cast<Reader*>(self)->flushRun();
        });
    }
    ~Reader() { XML_ParserFree(parser_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Reads on to the end of the next row (to the start of the first one, reading the head);
    // false when the text has been read to its end. Throws Refusal for what cannot be read.
    bool advance() {
        for (;;) {
            XML_Status status;
            if (suspended_) {
                suspended_ = false;
                status = XML_ResumeParser(parser_);
            } else if (ended_) {
                return false;
            } else {
                const size_t size = std::min(Piece, text_.size() - fed_);
                const bool last = fed_ + size == text_.size();
                status = XML_Parse(parser_, text_.data() + fed_, int(size), last);
                fed_ += size;
                ended_ = last;
            }
            if (status == XML_STATUS_ERROR) {
                if (!failure_.empty()) throw Refusal(failure_);
                throw Refusal(NotXml + "第" + std::to_string(XML_GetCurrentLineNumber(parser_)) + "行第"
                              + std::to_string(XML_GetCurrentColumnNumber(parser_) + 1) + "列"
                              + reasonOf(XML_GetErrorCode(parser_)));
            }
            if (status == XML_STATUS_SUSPENDED) {
                suspended_ = true;
                return true;
            }
            if (ended_) return false;
        }
    }

    Params root, row;
    bool hasContent = false;
    std::string content;

private:
    void fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        XML_StopParser(parser_, XML_FALSE);
    }
    bool failed() const { return !failure_.empty(); }

    // A call names nothing in a namespace: a name with a colon, or a namespace's declaration,
    // would be read otherwise by a parser that knows namespaces.
    bool plainName(const char* name) {
        if (std::strchr(name, ':') == nullptr && lower(name) != "xmlns") return true;
        fail(NotXml + "名称" + name + "中不能有冒号");
        return false;
    }

    void readAttributes(const XML_Char** attributes, Params& into, const char* element) {
        for (; *attributes; attributes += 2)
            if (!plainName(attributes[0]))
                return;
            else if (!into.values_.emplace(lower(attributes[0]), attributes[1]).second)
                return fail(NotXml + element + "的属性" + attributes[0] + "重复（属性名不区分大小写）");
    }

    void start(const char* name, const XML_Char** attributes) {
        if (failed()) return;
        flushRun();
        if (!plainName(name)) return;
        const int depth = depth_++;
        if (depth == 0) {
            const std::string element = lower(name);
            // A record set with a root id is how edited rate rows come back.
            if (element != "param" && element != "params" && element != "recordset")
                return fail("参数的根元素应为Param，收到的是" + std::string(name));
            rowName_ = element == "recordset" ? "row" : "item";
            readAttributes(attributes, root, name);
        } else if (depth == 1) {
            if (lower(name) != rowName_) return;
            if (hasContent) return fail(NotXml + "有行的参数中不能有文字");
            root.hasItems_ = inRow_ = true;
            if (mode_ == Mode::Head) return (void)XML_StopParser(parser_, XML_TRUE);
            row = Params();
            readAttributes(attributes, row, name);
        }
    }

    void end() {
        if (failed()) return;
        flushRun();
        if (--depth_ != 1) return;
        if (inRow_ && mode_ == Mode::Rows) XML_StopParser(parser_, XML_TRUE);
        inRow_ = false;
    }

    void characters(std::string_view text) {
        if (!failed() && depth_ == 1) (inCdata_ ? content : run_).append(text);
    }

    void cdata(bool starts) {
        if (failed()) return;
        flushRun();
        inCdata_ = starts;
        if (starts && depth_ == 1) gainContent();
    }

    // Text between two pieces of markup is the call's content unless it is only layout.
    void flushRun() {
        if (run_.empty()) return;
        if (!allBlank(run_)) {
            content += run_;
            gainContent();
        }
        run_.clear();
    }
    void gainContent() {
        hasContent = true;
        if (root.hasItems_) fail(NotXml + "有行的参数中不能有文字");
    }

    std::string_view text_;
    Mode mode_;
    XML_Parser parser_;
    size_t fed_ = 0;
    bool ended_ = false, suspended_ = false;
    std::string failure_;
    int depth_ = 0;
    std::string rowName_, run_;
    bool inRow_ = false, inCdata_ = false;
};

Params Params::parse(const char* text) {
    Params params;
    if (text == nullptr) return params;
    const std::string_view view(text);
    if (allBlank(view)) return params;
    Reader head(view, Reader::Mode::Head);
    params.hasItems_ = head.advance();
    params.read_ = !params.hasItems_;
    params.raw_ = view;
    params.values_ = std::move(head.root.values_);
    if (head.hasContent) params.content_ = std::move(head.content);
    return params;
}

Params::Items::Items(const Params& params) : params_(params) {
    if (params.hasItems_) reader_ = std::make_unique<Reader>(params.raw_, Reader::Mode::Rows);
}

Params::Items::~Items() = default;

std::optional<Params> Params::Items::next() {
    if (!reader_) return std::nullopt;
    if (reader_->advance()) return std::move(reader_->row);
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
