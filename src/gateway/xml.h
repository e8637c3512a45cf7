#pragma once
// The two halves of the wire: the parameter element a caller sends, and the record set we answer.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// The attributes of the one parameter element, found without regard to case, and its text
// content (a memo, sent as one or more CDATA sections). The text is read as a conforming XML
// parser reads it: what is not XML, or what a call may not say, is refused, never skipped. A bulk call's rows
// (one Item element each) are read from the text one at a time as they are asked for, in the same single
// pass: a file of a million rows is never held as a tree nor read twice. The text parsed must therefore
// outlive the Params.
class Params {
    class Reader;

public:
    // Reads the root element's start tag and, for a call without rows, all of the text; throws
    // Refusal for text that is not one Param, Params or param element as XML writes it.
    static Params parse(const char* text);

    bool has(const std::string& name) const;
    // The value as sent; nothing when the attribute is absent.
    std::optional<std::string> get(const std::string& name) const;
    // The same without a copy: null when the attribute is absent.
    const std::string* find(const std::string& name) const;
    // The value, or empty text when absent.
    std::string text(const std::string& name) const { return get(name).value_or(std::string()); }
    // Every attribute, by its name in lower case.
    const std::map<std::string, std::string>& attributes() const { return values_; }
    // The root's text: its CDATA sections and its text that is not layout, in order; nothing
    // when it holds neither. A call with rows holds no text.
    const std::optional<std::string>& content() const { return content_; }
    // Whether the call holds rows: child elements of the root, Item for a Param (Row for the
    // record set of edited rate rows).
    bool hasItems() const { return hasItems_; }

    // The rows of a bulk call, each read like the root, in order. The text after the last row is
    // read when it is reached, and a fault there is refused like one in a row.
    class Items {
    public:
        explicit Items(const Params& params);
        ~Items();
        Items(const Items&) = delete;
        Items& operator=(const Items&) = delete;
        // The next row; nothing after the last one.
        std::optional<Params> next();

    private:
        const Params& params_;
        std::unique_ptr<Reader> reader_;
    };

    // Reads what was not yet read of the text, so that a call whose method left its rows unread
    // is refused all the same when its text is not well-formed.
    void finish() const;

    // A parameter set made in code, for a method that hands rows on to another method.
    static Params of(const std::vector<std::pair<std::string, std::string>>& attributes);

private:
    std::map<std::string, std::string> values_; // keys in lower case
    std::optional<std::string> content_;
    bool hasItems_ = false;
    std::string_view raw_;
    mutable bool read_ = true; // whether all of the text has been read
};

enum class FieldType { Integer, Decimal, Date, Text };

struct Field {
    std::string name;
    FieldType type = FieldType::Text;
    int scale = 0; // decimals: the least number of decimals shown
};

// A reply under construction. Values are given in their stored form: integers and decimals as
// text, dates as ISO text; nothing is null. A decimal field's Scale grows to the most decimals
// any row holds, so no digit is ever cut.
class RecordSet {
public:
    explicit RecordSet(std::vector<Field> fields) : fields_(std::move(fields)) {}

    const std::vector<Field>& fields() const { return fields_; }
    void addRow(const std::vector<std::optional<std::string>>& values);
    // A row cell by cell, in field order: lists of many rows are built this way without a
    // string per value.
    void addCell(const char* text, size_t size);
    void addNull();
    size_t rowCount() const { return fields_.empty() ? 0 : cellCount_ / fields_.size(); }
    // A cell by field name; nothing for null, an unknown field or a row past the end.
    std::optional<std::string> value(size_t row, const std::string& field) const;
    std::string toXml() const;

private:
    std::vector<Field> fields_;
    // Every cell, row by row: its size plus one in four bytes (0 for null), then its text. A list
    // of 100,000 rows is one string that grows, not a record per cell.
    std::string cells_;
    size_t cellCount_ = 0;
};

// Escapes text for an XML attribute value, line breaks and tabs included so that they survive.
std::string escapeAttribute(const std::string& text);

} // namespace gw
