#include "xml.h"

#include "dates.h"
#include "decimal.h"
#include "methods.h"

#include <algorithm>
#include <pugixml.hpp>

namespace gw {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

} // namespace

Params Params::parse(const char* text) {
    Params params;
    if (text == nullptr) return params;
    std::string_view view(text);
    if (view.find_first_not_of(" \t\r\n") == std::string_view::npos) return params;

    pugi::xml_document document;
    const auto result =
        document.load_buffer(view.data(), view.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw Refusal("参数不是正确的XML：" + std::string(result.description()));
    const pugi::xml_node root = document.document_element();
    const std::string rootName = lower(root.name());
    // A record set with a root id is how edited rate rows come back.
    if (rootName != "param" && rootName != "params" && rootName != "recordset")
        throw Refusal("参数的根元素应为Param，收到的是" + std::string(root.name()));

    params.raw_ = std::string(view);
    for (const pugi::xml_attribute attribute : root.attributes())
        params.values_.emplace(lower(attribute.name()), attribute.value());

    // A memo holding "]]>" arrives split over several CDATA sections: they are one text.
    std::string content;
    bool hasCdata = false, hasText = false;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_cdata) {
            hasCdata = true;
            content += child.value();
        } else if (child.type() == pugi::node_pcdata) {
            hasText = true;
        }
    }
    // Bulk calls: one Item element per row.
    for (const pugi::xml_node item : root.children()) {
        if (item.type() != pugi::node_element || lower(item.name()) != "item") continue;
        Params row;
        for (const pugi::xml_attribute attribute : item.attributes())
            row.values_.emplace(lower(attribute.name()), attribute.value());
        params.items_.push_back(std::move(row));
    }
    if (!hasCdata && hasText) content = root.text().get();
    if (hasCdata || hasText) params.content_ = content;
    return params;
}

Params Params::of(const std::vector<std::pair<std::string, std::string>>& attributes) {
    Params params;
    for (const auto& [name, value] : attributes)
        params.values_[lower(name)] = value;
    return params;
}

bool Params::has(const std::string& name) const {
    return values_.count(lower(name)) > 0;
}

std::optional<std::string> Params::get(const std::string& name) const {
    const auto found = values_.find(lower(name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

namespace {

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out += c;
        }
    }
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
    cells_.push_back({text_.size(), static_cast<long long>(size)});
    text_.append(text, size);
}

void RecordSet::addNull() {
    cells_.push_back({});
}

std::string_view RecordSet::cell(size_t row, size_t field) const {
    const Cell& c = cells_[row * fields_.size() + field];
    return c.size < 0 ? std::string_view() : std::string_view(text_).substr(c.offset, size_t(c.size));
}

std::optional<std::string> RecordSet::value(size_t row, const std::string& field) const {
    if (row >= rowCount()) return std::nullopt;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == field)
            return isNull(row, i) ? std::nullopt : std::optional<std::string>(std::string(cell(row, i)));
    return std::nullopt;
}

std::string RecordSet::toXml() const {
    const size_t rows = rowCount();
    // A decimal field's scale is the most decimals any row holds, so no digit is cut.
    std::vector<int> scales;
    for (size_t f = 0; f < fields_.size(); ++f) {
        int scale = fields_[f].scale;
        if (fields_[f].type == FieldType::Decimal)
            for (size_t r = 0; r < rows; ++r)
                if (!isNull(r, f)) {
                    const auto decimals = plainDecimals(cell(r, f));
                    if (decimals)
                        scale = std::max(scale, *decimals);
                    else if (const auto value = Decimal::parse(cell(r, f)))
                        scale = std::max(scale, value->scale());
                }
        scales.push_back(scale);
    }
    std::vector<std::string> prefixes; // ' NAME="'
    for (const Field& field : fields_)
        prefixes.push_back(" " + escapeAttribute(field.name) + "=\"");

    std::string xml;
    xml.reserve(64 + text_.size() + cells_.size() * 12);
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
    for (size_t r = 0; r < rows; ++r) {
        xml += "<Row";
        for (size_t f = 0; f < fields_.size(); ++f) {
            if (isNull(r, f)) continue;
            xml += prefixes[f];
            switch (fields_[f].type) {
            case FieldType::Decimal:
                appendDecimal(xml, cell(r, f), scales[f]);
                break;
            case FieldType::Date:
                appendDate(xml, cell(r, f));
                break;
            default:
                appendEscaped(xml, cell(r, f));
            }
            xml += '"';
        }
        xml += "/>";
    }
    xml += "</RecordSet>";
    return xml;
}

} // namespace gw
