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
    if (rootName != "param" && rootName != "params")
        throw Refusal("参数的根元素应为Param，收到的是" + std::string(root.name()));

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

std::string escapeAttribute(const std::string& text) {
    std::string out;
    out.reserve(text.size());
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
    return out;
}

std::string RecordSet::toXml() const {
    std::vector<int> scales;
    for (size_t f = 0; f < fields_.size(); ++f) {
        int scale = fields_[f].scale;
        if (fields_[f].type == FieldType::Decimal)
            for (const auto& row : rows_)
                if (row[f])
                    if (const auto value = Decimal::parse(*row[f])) scale = std::max(scale, value->scale());
        scales.push_back(scale);
    }

    std::string xml = "<RecordSet>";
    static const char* const typeNames[] = {"integer", "decimal", "date", "text"};
    for (size_t f = 0; f < fields_.size(); ++f) {
        xml += "<Field Name=\"" + escapeAttribute(fields_[f].name) + "\" Type=\""
               + typeNames[int(fields_[f].type)] + "\"";
        if (fields_[f].type == FieldType::Decimal) xml += " Scale=\"" + std::to_string(scales[f]) + "\"";
        xml += "/>";
    }
    for (const auto& row : rows_) {
        xml += "<Row";
        for (size_t f = 0; f < fields_.size(); ++f) {
            if (!row[f]) continue;
            std::string value = *row[f];
            if (fields_[f].type == FieldType::Decimal) {
                if (const auto number = Decimal::parse(value)) value = number->toText(scales[f]);
            } else if (fields_[f].type == FieldType::Date) {
                if (const auto date = Date::parse(value)) value = date->compact();
            }
            xml += " " + escapeAttribute(fields_[f].name) + "=\"" + escapeAttribute(value) + "\"";
        }
        xml += "/>";
    }
    xml += "</RecordSet>";
    return xml;
}

} // namespace gw
