#pragma once
// The two halves of the wire: the parameter element a caller sends, and the record set we answer.

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// The attributes of the one parameter element, found without regard to case, and its text
// content (a memo, sent as one or more CDATA sections). The text is read as a conforming XML
// parser reads it: what is not XML, or what a call may not say, is refused, never skipped. A
// bulk call's rows (one Item element each) are read from the text one at a time as they are
// asked for: a file of a million rows is never held as a tree, and its rows are read once. The
// text parsed must therefore outlive the Params.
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

// The text of a reply as it is written. A list of many rows runs to many megabytes: the memory
// grows in place where the system can move its pages, and is not copied at each doubling as a
// string's is; the finished text goes to the caller's sink as it is.
class ReplyText {
public:
    ReplyText() = default;
    ReplyText(const ReplyText&) = delete;
    ReplyText& operator=(const ReplyText&) = delete;
    ReplyText(ReplyText&& other) noexcept;
    ReplyText& operator=(ReplyText&& other) noexcept;
    ~ReplyText();

    void append(const char* text, size_t size) {
        if (size > capacity_ - size_) grow(size);
        if (size > 0) std::memcpy(data_ + size_, text, size);
        size_ += size;
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    void append(size_t count, char c) {
        if (count > capacity_ - size_) grow(count);
        std::memset(data_ + size_, c, count);
        size_ += count;
    }
    ReplyText& operator+=(std::string_view text) {
        append(text);
        return *this;
    }
    ReplyText& operator+=(char c) {
        if (size_ == capacity_) grow(1);
        data_[size_++] = c;
        return *this;
    }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_, size_}; }

private:
    void grow(size_t more);
    char* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
};

// A reply under construction, written as the reply's text while its cells are added: a list of
// 100,000 rows is written once, straight from the statement, and not kept cell by cell first.
// Values are given in their stored form: integers and decimals as text, dates as ISO text. A
// decimal field's Scale grows to the most decimals any row holds, so no digit is ever cut.
class RecordSet {
public:
    explicit RecordSet(std::vector<Field> fields);

    const std::vector<Field>& fields() const { return fields_; }
    void addRow(const std::vector<std::optional<std::string>>& values);
    // A row cell by cell, in field order: lists of many rows are built this way without a
    // string per value.
    void addCell(const char* text, size_t size);
    void addNull();

    // Whole rows written apart from the set, as addCell writes them: a list of many rows has its
    // rows written by other threads while its statement steps. Cells come in field order, nulls
    // left out; the set takes the rows, in their order, with addRows.
    class Rows {
    public:
        // Its scales start from the Fields' (which another thread's rows never change): where the
        // set's rows came to more, the set writes its text again, every value padded to them.
        explicit Rows(const RecordSet& set);
        void beginRow() {
            text_ += "<Row";
            ++rows_;
        }
        void addCell(size_t field, std::string_view text);
        void endRow() { text_ += "/>"; }

    private:
        friend class RecordSet;
        const RecordSet* set_;
        std::string text_;
        std::vector<int> scales_;
        bool widened_ = false;
        size_t rows_ = 0;
    };
    // Appends rows written apart; the set's rows so far must be whole.
    void addRows(const Rows& rows);
    size_t rowCount() const { return fields_.empty() ? 0 : cellCount_ / fields_.size(); }
    // A cell by field name, as the rows carry it (a date as yyyymmdd, a decimal padded with
    // zeros); nothing for null, an unknown field or a row past the end.
    std::optional<std::string> value(size_t row, const std::string& field) const;
    // The reply's text; the set's own text becomes the reply, uncopied.
    ReplyText toXml() &&;
    std::string toXml() const&;

private:
    template <typename Out> void writeFields(Out& out) const;
    // Writes the whole text again, with the scales the rows came to.
    template <typename Out> void rewrite(Out& out) const;
    // Calls `cell(field, text)` for each cell of the row that starts at `at` in the text, text
    // as written (escaped); returns where the next row starts.
    template <typename Cell> size_t walkRow(size_t at, const Cell& cell) const;
    void endCell();

    std::vector<Field> fields_;
    std::vector<std::string> prefixes_; // ' NAME="' of each field
    std::vector<int> scales_;           // each field's scale as the rows so far hold it
    bool widened_ = false;              // a decimal field's scale grew after its Field was written
    ReplyText text_;                    // the Fields, then the rows, as the reply carries them
    size_t rowsStart_ = 0;              // where the rows begin in the text
    size_t cellCount_ = 0;
};

// Escapes text for an XML attribute value, line breaks and tabs included so that they survive.
std::string escapeAttribute(const std::string& text);

} // namespace gw
