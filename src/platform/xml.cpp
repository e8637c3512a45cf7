#include "xml.h"

#include "platform/record_set.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

namespace tdc {

namespace {

// What a character becomes in an attribute value; nothing for one that stays as it is. All of
// them are ASCII, so UTF-8 text is escaped byte by byte the same way.
const char* escapeOf(char16_t c) {
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return "&quot;";
    case u'\'':
        return "&apos;";
    case u'\n':
        return "&#10;";
    case u'\r':
        return "&#13;";
    case u'\t':
        return "&#9;";
    default:
        return nullptr;
    }
}

} // namespace

QString escapeXml(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (const char* escape = escapeOf(c.unicode()))
            out += QLatin1String(escape);
        else
            out += c;
    }
    return out;
}

ItemsXml& ItemsXml::item() {
    text_ += open_ ? "/><Item" : "<Item";
    open_ = true;
    return *this;
}

ItemsXml& ItemsXml::set(const char* name, QStringView value) {
    const qsizetype nameSize = qsizetype(std::strlen(name));
    // Codes, dates and amounts, plain ASCII with nothing to escape, are written in one piece;
    // a text with other characters is escaped in its UTF-8 bytes.
    const bool plain = std::all_of(value.begin(), value.end(), [](QChar c) {
        return c.unicode() < 0x80 && escapeOf(c.unicode()) == nullptr;
    });
    if (plain) {
        const qsizetype at = text_.size();
        const qsizetype needed = at + nameSize + value.size() + 4;
        // Grown by doubling, so that a file of many rows is copied a few times, not once a row.
        if (text_.capacity() < needed) text_.reserve(std::max(needed, 2 * text_.capacity()));
        text_.resize(needed);
        char* out = text_.data() + at;
        *out++ = ' ';
        out = std::copy_n(name, nameSize, out);
        *out++ = '=';
        *out++ = '"';
        for (const QChar c : value)
            *out++ = char(c.unicode());
        *out = '"';
        return *this;
    }
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    for (const char c : value.toUtf8()) {
        if (const char* escape = escapeOf(static_cast<unsigned char>(c)))
            text_ += escape;
        else
            text_ += c;
    }
    text_ += '"';
    return *this;
}

QByteArray ItemsXml::take() {
    if (open_) text_ += "/>";
    text_ += "</Param>";
    QByteArray text = std::move(text_);
    text_ = QByteArrayLiteral("<Param>");
    open_ = false;
    return text;
}

Xml& Xml::set(QStringView name, const QString& value) {
    attributes_ += u' ' + name.toString() + u"=\"" + escapeXml(value) + u'"';
    return *this;
}

Xml& Xml::set(QStringView name, QDate value) {
    return set(name, dateToText(value));
}

Xml& Xml::set(QStringView name, const Value& value) {
    if (auto number = value.isNumber() ? value.number() : std::nullopt) return set(name, *number);
    return set(name, value.toString());
}

Xml& Xml::cdata(const QString& text) {
    QString safe = text;
    safe.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    content_ += u"<![CDATA[" + safe + u"]]>";
    hasContent_ = true;
    return *this;
}

Xml& Xml::add(const Xml& child) {
    content_ += child.text();
    hasContent_ = true;
    return *this;
}

QString Xml::text() const {
    if (!hasContent_) return u'<' + element_ + attributes_ + u"/>";
    return u'<' + element_ + attributes_ + u'>' + content_ + u"</" + element_ + u'>';
}

std::optional<QHash<QString, QString>> readAttributes(const QString& xml) {
    pugi::xml_document document;
    const QByteArray utf8 = xml.toUtf8();
    if (!document.load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default,
                              pugi::encoding_utf8))
        return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (!root) return std::nullopt;
    QHash<QString, QString> attributes;
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute())
        attributes.insert(QString::fromUtf8(a.name()).toLower(), QString::fromUtf8(a.value()));
    return attributes;
}

} // namespace tdc
