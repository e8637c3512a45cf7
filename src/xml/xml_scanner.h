#pragma once
// The reader of XML that the gateway (a call's parameters) and the module (a reply) share: one
// pass, no tree, a pull of one element at a time. It gives each element and its attributes (and,
// when asked, the text), and checks everything else as XML well-formedness demands before passing
// over it. A list of 100,000 rows or an import of a million is read at the speed of its bytes,
// about twice what a general parser with a callback per element reaches here; what it cannot read
// exactly as a conforming parser does, it refuses. UTF-8 only, no document type (no entity is
// ever declared or expanded), and no names with a colon (no namespaces): a call or a reply never
// needs them. Messages are for the operator, in Chinese.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

class Scanner {
public:
    // With `giveText`, the text inside elements comes as tokens too: Text for each run of it
    // between two pieces of markup, CData for each CDATA section.
    explicit Scanner(std::string_view text, bool giveText = false);
    // A piece of `document`, its bytes from `from` to `to`, so that a long reply can be read in
    // pieces at once. With `root`, the piece starts inside that element, the document's root,
    // between two pieces of markup: where the piece before it ended. A piece that stops short of
    // the document's end ends with End once its last markup is whole and it stands inside the
    // root again; anywhere else (inside a comment, a tag, a deeper element, or past the root's
    // end) it is an Error, and the reader reads the document whole instead. Lines and columns of
    // an error count from the document's start.
    Scanner(std::string_view document, size_t from, size_t to, std::string_view root = {});

    enum class Token { StartElement, EndElement, Text, CData, End, Error };
    // The next start or end of an element; End after the last one and what may follow it. A
    // self-closing element gives its start and then its end. End before any start is text with
    // no document element: empty, blanks, a declaration, comments.
    Token next();

    // The element just started (or ended), and how deep it lies: 0 for the root; for a text, the
    // depth of the element that holds it.
    std::string_view name() const { return name_; }
    int depth() const { return depth_; }
    // The attributes of the element just started, one by one; false after the last. A value is
    // a view into the text when it holds no reference and no line break, otherwise into a buffer
    // that the next attribute reuses.
    bool nextAttribute(std::string_view& name, std::string_view& value);
    // The same, where the caller expects the attribute named `expected`: a name that this scanner
    // gave it from an earlier tag of the text, so already checked. When the next attribute has that
    // name, it is matched byte for byte and left out of the check that no name repeats in the
    // tag: the caller, which knows such names, makes that check itself. Rows that spell their
    // fields as the rows before them are read without looking into each name.
    bool nextAttribute(std::string_view& name, std::string_view& value, std::string_view expected);

    // The text of a Text or CData token, line ends as XML reads them; valid until the next token.
    std::string_view text() const { return text_; }

    // What was wrong, with its line and column, after Error.
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why) { return failAt(at_, why); }
    bool failAt(const char* at, const std::string& why);
    bool blank();
    bool scanName(std::string_view& name, uint32_t* hash = nullptr);
    bool scanReference(std::string* into);
    bool scanValue(std::string_view& value);
    Token startTag();
    Token endTag();
    bool scanText(bool keep);
    bool comment();
    bool instruction();
    bool cdata(bool keep);
    bool declaration();
    bool literal(std::string_view word);
    bool quoted(std::string_view& value);
    bool remember(std::string_view name, uint32_t hash);

    const char* const begin_;
    const char* at_;
    const char* const end_;
    std::string_view name_, text_;
    bool giveText_ = false;
    std::vector<std::string_view> open_; // the elements open, outermost first
    bool inTag_ = false;                 // attributes of a start tag remain
    bool selfClosed_ = false;            // the element just started ends at once
    bool started_ = false, rootSeen_ = false;
    bool cut_ = false; // the document goes on past end_
    int depth_ = 0;
    std::string scratch_, error_;
    // The attribute names of the tag being read, for the check that none repeats.
    struct Slot {
        uint32_t tag = 0, hash = 0;
        std::string_view name;
    };
    std::vector<Slot> slots_;
    uint32_t tag_ = 0;
    int attributes_ = 0;
};

} // namespace xml
