#pragma once
// Parameter texts for the gateway: one element whose attributes are the call's values, in the
// order they are set, every value escaped. A memo goes in a CDATA section.

#include "platform/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace tdc {

class Value;

class Xml {
public:
    explicit Xml(QString element = QStringLiteral("Param")) : element_(std::move(element)) {}

    Xml& set(QStringView name, const QString& value);
    Xml& set(QStringView name, const char* value) { return set(name, QString::fromUtf8(value)); }
    Xml& set(QStringView name, int value) { return set(name, QString::number(value)); }
    Xml& set(QStringView name, long long value) { return set(name, QString::number(value)); }
    // Number text: general decimal form, as the server reads it.
    Xml& set(QStringView name, const Decimal& value) { return set(name, value.toNumberText()); }
    // Date text yyyymmdd; an invalid date gives an empty value.
    Xml& set(QStringView name, QDate value);
    Xml& set(QStringView name, const Value& value);
    // The element's content: a CDATA section ("]]>" split over two sections); always written.
    Xml& cdata(const QString& text);
    // Bulk calls: one child element per row.
    Xml& add(const Xml& child);

    QString text() const;

private:
    QString element_;
    QString attributes_;
    QString content_;
    bool hasContent_ = false;
};

// The parameter text of a bulk call (one Item element per row inside one Param), built as UTF-8
// straight from the rows: a file of a million rows becomes one text, never a text per row and a
// copy of the whole in another encoding.
class ItemsXml {
public:
    // Starts the next Item; its attributes follow, in the order they are set.
    ItemsXml& item();
    ItemsXml& set(const char* name, QStringView value); // the name in ASCII
    // The whole text, closed; the builder is empty afterwards.
    QByteArray take();

private:
    QByteArray text_ = QByteArrayLiteral("<Param>");
    bool open_ = false;
};

QString escapeXml(QStringView text);

// Attributes of the root element of a small XML text (the context parameters, a picker's reply).
// Nothing when the text does not parse.
std::optional<QHash<QString, QString>> readAttributes(const QString& xml);

} // namespace tdc
