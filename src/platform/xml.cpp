#include "xml.h"

#include "platform/record_set.h"

#include <algorithm>
#include <pugixml.hpp>

namespace tdc {

QString escapeXml(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        case u'\n':
            out += u"&#10;";
            break;
        case u'\r':
            out += u"&#13;";
            break;
        case u'\t':
            out += u"&#9;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

ItemsXml& ItemsXml::item() {
    text_ += open_ ? "/><Item" : "<Item";
    open_ = true;
    return *this;
}

ItemsXml& ItemsXml::set(const char* name, QStringView value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    // The characters that need escaping are all ASCII: codes, dates and amounts are appended as
    // they are, and a text with other characters is escaped in its UTF-8 bytes.
    const auto escaped = [this](char c) {
        switch (c) {
        case '&':
            text_ += "&amp;";
            break;
        case '<':
            text_ += "&lt;";
            break;
        case '>':
            text_ += "&gt;";
            break;
        case '"':
            text_ += "&quot;";
            break;
        case '\'':
            text_ += "&apos;";
            break;
        case '\n':
            text_ += "&#10;";
            break;
        case '\r':
            text_ += "&#13;";
            break;
        case '\t':
            text_ += "&#9;";
            break;
        default:
            text_ += c;
        }
    };
    if (std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (const QChar c : value)
            escaped(char(c.unicode()));
    } else {
        for (const char c : value.toUtf8())
            escaped(c);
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
