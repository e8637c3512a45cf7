/*
 * Reads XML from a UTF-8 buffer as a pull scanner: next() steps from token to token, and
 * nextAttribute() reads the attributes while a start tag is open. Names, and values that need no
 * change, are views into the caller's buffer; changed values live in scratch_, so such a view
 * holds only until scratch_ is used again. The stack of open names drives end-tag matching, depth
 * and the choice between content and the surroundings of the root. The first error is kept with
 * its line and column, and from then on next() returns Error. A second constructor scans one piece
 * of a larger document.
 */
#include "xml_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace xml {

namespace {

using Byte = unsigned char;

// Bytes that end a run of plain bytes in an attribute value and in text: control characters,
// markup, quotes (in values), ']' (in text, for "]]>") and every byte of a character beyond ASCII.
constexpr std::array<bool, 256> classes(bool value) {
    // Both quotes stop a run in a value, although only the opening one can end it; scanValue tells
    // them apart.
    std::array<bool, 256> special{};
    for (int c = 0; c < 256; ++c)
        special[size_t(c)] =
            c < 0x20 || c >= 0x80 || c == '<' || c == '&' || (value ? c == '"' || c == '\'' : c == ']');
    return special;
}
constexpr std::array<bool, 256> ValueSpecial = classes(true);
constexpr std::array<bool, 256> TextSpecial = classes(false);

// Bytes of ASCII names: 1 may start a name, 2 may only follow.
constexpr std::array<uint8_t, 128> asciiNames() {
    // Has entries for ASCII only, so a byte must be tested to be below 0x80 before it is used as
    // an index.
    std::array<uint8_t, 128> names{};
    for (int c = 0; c < 128; ++c)
        names[size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ? 1
                           : (c >= '0' && c <= '9') || c == '-' || c == '.'             ? 2
                                                                                        : 0;
    return names;
}
constexpr std::array<uint8_t, 128> AsciiNames = asciiNames();

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the character beyond ASCII at `p` when it is well-formed UTF-8 and a character
// that XML allows; 0 otherwise (overlong forms, surrogates, U+FFFE and U+FFFF, beyond U+10FFFF).
int charLength(const char* at, const char* end) {
    const auto* p = reinterpret_cast<const Byte*>(at);
    const auto left = end - at;
    const Byte c = p[0];
    const auto continues = [&](int n) {
        for (int i = 1; i < n; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        return true;
    };
    // 0x80 to 0xBF can only continue a character, and 0xC0 and 0xC1 could only begin overlong
    // forms.
    if (c < 0xC2) return 0;
    if (c < 0xE0) return left >= 2 && continues(2) ? 2 : 0;
    if (c < 0xF0) {
        // The remaining length is tested before the continuation bytes, so a character cut off by
        // the end of the text is refused without reading past it.
        if (left < 3 || !continues(3)) return 0;
        // E0 followed by less than A0 would be an overlong form; ED followed by A0 or more would
        // be a surrogate, as ED A0 80 is U+D800.
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0)) return 0;
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return 0;
        return 3;
    }
    if (c < 0xF5) {
        if (left < 4 || !continues(4)) return 0;
        // F0 with a second byte below 90 is overlong; F4 with 90 or more lies beyond U+10FFFF.
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90)) return 0;
        return 4;
    }
    return 0;
}

// Expects a length of 2 to 4 that charLength has accepted and checks nothing itself. E4 B8 AD
// gives 4 << 12 | 0x38 << 6 | 0x2D, which is U+4E2D.
uint32_t decode(const char* at, int length) {
    const auto* p = reinterpret_cast<const Byte*>(at);
    if (length == 2) return uint32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    if (length == 3) return uint32_t(p[0] & 0x0F) << 12 | uint32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    return uint32_t(p[0] & 0x07) << 18 | uint32_t(p[1] & 0x3F) << 12 | uint32_t(p[2] & 0x3F) << 6
           | (p[3] & 0x3F);
}

// The reverse of decode, used for character references after isXmlChar has passed the value.
// U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Names as XML 1.0 (fifth edition) has them, without the colon of namespaces, which a reply
// does not use.
bool isNameStart(uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6)
           || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
           || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
           || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
           || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool isNameChar(uint32_t c) {
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
           || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool startsWith(const char* at, const char* end, std::string_view prefix) {
    return size_t(end - at) >= prefix.size() && std::string_view(at, prefix.size()) == prefix;
}

// Folds ASCII letters only and independently of the locale, which is enough for "xml" and "UTF-8".
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x)
                      == (y >= 'A' && y <= 'Z' ? char(y - 'A' + 'a') : y);
           });
}

} // namespace

// The text is not copied and must outlive the scanner and the views it hands out. The number of
// slots must stay a power of two, since remember() masks the hash with size - 1.
Scanner::Scanner(std::string_view text, bool giveText)
    : begin_(text.data()), at_(text.data()), end_(text.data() + text.size()), giveText_(giveText),
      slots_(64) {}

// Scans the bytes from `from` up to `to`. begin_ stays at the start of the whole document, so
// error positions count from there and not from the piece.
Scanner::Scanner(std::string_view document, size_t from, size_t to, std::string_view root)
    : begin_(document.data()), at_(document.data() + from), end_(document.data() + to), slots_(64) {
    cut_ = to < document.size();
    if (!root.empty()) {
        // The piece starts inside the root, so the root is entered as already open: byte-order
        // mark and declaration are not looked for, and the root's end tag in a later piece finds
        // its match. The view must stay valid like the document.
        open_.push_back(root);
        started_ = rootSeen_ = true;
        depth_ = 1;
    }
}

// Returns false in all cases, so that callers can report and leave in one statement. Only the
// first error is stored; a caller that adds its own message after a failed inner call does not
// overwrite it.
bool Scanner::failAt(const char* at, const std::string& why) {
    if (!error_.empty()) return false;
    // Lines and columns as an editor counts them: characters, not bytes.
    int line = 1, column = 1;
    for (const char* p = begin_; p < at && p < end_; ++p) {
        if (*p == '\n') {
            ++line;
            column = 1;
        } else if ((Byte(*p) & 0xC0) != 0x80) {
            ++column;
        }
    }
    error_ = "第" + std::to_string(line) + "行第" + std::to_string(column) + "列" + why;
    // Ends the attribute loop in next(), which would otherwise go on for ever at the same place.
    inTag_ = false;
    return false;
}

// Tells whether a blank was passed, for the places where XML demands one.
bool Scanner::blank() {
    const char* const from = at_;
    while (at_ < end_ && isBlank(*at_))
        ++at_;
    return at_ > from;
}

// Reads the longest name at at_ and moves past it; on failure at_ stays put. The hash is built
// from the same bytes on the way, so that remember() need not read the name again.
bool Scanner::scanName(std::string_view& name, uint32_t* hash) {
    const char* p = at_;
    uint32_t h = 2166136261u;
    while (p < end_) {
        uint32_t c = Byte(*p);
        if (c < 0x80) { // the common case, by table
            const uint8_t kind = AsciiNames[c];
            // A digit, hyphen or dot is refused only in first place: "a-1" is read whole, "-a" is
            // no name.
            if (kind == 0 || (kind == 2 && p == at_)) break;
            h = (h ^ c) * 16777619u;
            ++p;
            continue;
        }
        int length = 1;
        {
            length = charLength(p, end_);
            // A malformed character ends the name here; the caller then finds something other than
            // what it expects next and reports it.
            if (length == 0) break;
            c = decode(p, length);
        }
        if (!(p == at_ ? isNameStart(c) : isNameChar(c))) break;
        for (int i = 0; i < length; ++i)
            h = (h ^ Byte(p[i])) * 16777619u;
        p += length;
    }
    if (p == at_) return fail("应有名称");
    name = std::string_view(at_, size_t(p - at_));
    if (hash) *hash = h;
    at_ = p;
    return true;
}

// A reference at '&': a character reference to a character that XML allows, or one of the five
// entities that need no declaration. Its text is appended to `into` when there is one.
bool Scanner::scanReference(std::string* into) {
    // Starts at the ampersand and leaves at_ behind the semicolon. Errors in a character reference
    // are placed at the ampersand.
    const char* const start = at_;
    ++at_;
    if (at_ < end_ && *at_ == '#') {
        // Only a small x marks hexadecimal: &#x41; and &#65; both give A, while &#X41; fails
        // because X is no digit.
        const bool hex = ++at_ < end_ && *at_ == 'x';
        if (hex) ++at_;
        uint32_t value = 0;
        const char* const digits = at_;
        for (; at_ < end_ && *at_ != ';'; ++at_) {
            const char c = *at_;
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0) return failAt(start, "字符引用不正确");
            // Past the last character the value only has to stay too large: no digit may wrap it.
            value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + uint32_t(digit);
        }
        // Catches a reference without its semicolon and one without digits, such as &#; or &#x;.
        if (at_ == end_ || at_ == digits) return failAt(start, "字符引用不正确");
        // Zero, surrogates such as &#xD800; and values that grew too large are refused here, so
        // appendUtf8 sees valid characters only.
        if (!isXmlChar(value)) return failAt(start, "字符引用所指的不是XML中的字符");
        ++at_;
        if (into) appendUtf8(*into, value);
        return true;
    }
    std::string_view name;
    if (!scanName(name) || at_ == end_ || *at_ != ';') return failAt(start, "实体引用不正确");
    ++at_;
    static constexpr std::pair<std::string_view, char> predefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& [entity, c] : predefined)
        if (name == entity) {
            if (into) *into += c;
            return true;
        }
    return failAt(start, "引用了未定义的实体" + std::string(name));
}

// Starts at the opening quote, which the caller has checked. A value without references, tabs or
// line ends is returned as a view of the source. Otherwise runs are gathered in scratch_: for
// a&amp;b first "a", then "&", and "b" at the closing quote.
bool Scanner::scanValue(std::string_view& value) {
    const char quote = *at_++;
    const char* const start = at_;
    const char* run = at_; // the first byte not yet copied, once the value differs from its text
    bool copied = false;
    for (const char* p = at_;;) {
        while (p < end_ && !ValueSpecial[Byte(*p)])
            ++p;
        if (p == end_) return failAt(start - 1, "属性值没有结束");
        const Byte c = Byte(*p);
        if (c == Byte(quote)) {
            if (copied) {
                scratch_.append(run, p);
                value = scratch_;
            } else {
                value = std::string_view(start, size_t(p - start));
            }
            at_ = p + 1;
            return true;
        }
        // The other kind of quote is ordinary content.
        if (c == '"' || c == '\'') {
            ++p;
            continue;
        }
        if (c == '<') return failAt(p, "属性值中不能有<");
        if (c >= 0x80) {
            const int length = charLength(p, end_);
            if (length == 0) return failAt(p, "有不是UTF-8的字节或不是XML中的字符");
            p += length;
            continue;
        }
        if (c != '&' && c != '\t' && c != '\n' && c != '\r') return failAt(p, "有XML中不能有的控制字符");
        // A reference or a line break: the value differs from its text from here on.
        if (!copied) scratch_.clear();
        copied = true;
        scratch_.append(run, p);
        if (c == '&') {
            // scanReference works on at_, so the local position is handed over and taken back
            // afterwards.
            at_ = p;
            if (!scanReference(&scratch_)) return false;
            p = at_;
        } else {
            scratch_ += ' '; // a line end or a tab in a value is a blank, as XML normalises it
            // CR LF counts as one line end and gives one blank. A line feed written as &#10; does
            // not come this way and stays a line feed.
            if (c == '\r' && p + 1 < end_ && p[1] == '\n') ++p;
            ++p;
        }
        run = p;
    }
}

// A run of text up to the next markup; kept in text_ when asked, a line end of CR LF or CR alone
// read as LF, as XML reads it.
bool Scanner::scanText(bool keep) {
    // Without `keep` the text is still checked in full, but nothing is copied and text_ stays as
    // it was.
    const char* const start = at_;
    const char* run = at_; // the first byte not yet copied, once the text differs from its bytes
    bool copied = false;
    const auto copyUpTo = [&](const char* p) {
        if (!keep) return;
        if (!copied) scratch_.clear();
        copied = true;
        scratch_.append(run, p);
    };
    for (const char* p = at_;;) {
        while (p < end_ && !TextSpecial[Byte(*p)])
            ++p;
        if (p == end_ || *p == '<') {
            at_ = p;
            if (keep && copied) {
                scratch_.append(run, p);
                text_ = scratch_;
            } else if (keep) {
                text_ = std::string_view(start, size_t(p - start));
            }
            return true;
        }
        const Byte c = Byte(*p);
        if (c == '&') {
            copyUpTo(p);
            at_ = p;
            if (!scanReference(keep ? &scratch_ : nullptr)) return false;
            // The next run begins behind the reference, whose replacement is already in scratch_.
            p = run = at_;
        } else if (c == '\r') {
            copyUpTo(p);
            if (keep) scratch_ += '\n';
            // Of CR LF both bytes are passed, with one LF written: "a", CR, LF, "b" becomes "a",
            // LF, "b".
            if (++p < end_ && *p == '\n') ++p;
            run = p;
        } else if (c == ']') {
            if (startsWith(p, end_, "]]>")) return failAt(p, "文字中不能有]]>");
            // A single ] is plain text. Moving on by one byte also finds the forbidden sequence in
            // "]]]>", at its second bracket.
            ++p;
        } else if (c >= 0x80) {
            const int length = charLength(p, end_);
            if (length == 0) return failAt(p, "有不是UTF-8的字节或不是XML中的字符");
            p += length;
        } else if (isBlank(char(c))) {
            ++p;
        } else {
            return failAt(p, "有XML中不能有的控制字符");
        }
    }
}

// Checks the characters up to `terminator`, and passes over it.
namespace {
// Has three outcomes: the position behind the terminator; null with *bad set, for a byte or
// character that is not allowed; null with *bad untouched, when the text ends first. Callers must
// therefore start with a null pointer in *bad.
const char* checkedUpTo(const char* p, const char* end, std::string_view terminator, const char** bad) {
    for (;;) {
        if (startsWith(p, end, terminator)) return p + terminator.size();
        if (p == end) return nullptr;
        const Byte c = Byte(*p);
        if (c < 0x80) {
            if (c < 0x20 && !isBlank(char(c))) {
                *bad = p;
                return nullptr;
            }
            ++p;
        } else {
            const int length = charLength(p, end);
            if (length == 0) {
                *bad = p;
                return nullptr;
            }
            p += length;
        }
    }
}
} // namespace

bool Scanner::comment() {
    const char* const start = at_;
    const char* bad = nullptr;
    // The comment's text may hold no "--": the first one must be its end.
    const char* const after = checkedUpTo(at_ + 4, end_, "--", &bad);
    if (bad) return failAt(bad, "有不是UTF-8的字节或不是XML中的字符");
    if (!after) return failAt(start, "注释没有结束");
    // `after` stands behind the first "--", which must be followed by >. "<!--a--->" fails here,
    // as a third hyphen follows.
    if (after == end_ || *after != '>') return failAt(after - 2, "注释中不能有--");
    at_ = after + 1;
    return true;
}

bool Scanner::instruction() {
    const char* const start = at_;
    at_ += 2;
    std::string_view target;
    if (!scanName(target)) return false;
    // The name is reserved in any mix of cases. A proper declaration is consumed by next() before
    // this method can see it.
    if (equalsIgnoringCase(target, "xml")) return failAt(start, "XML声明不在文本开头");
    // The name must be set off: either the instruction ends at once or a blank follows.
    if (!startsWith(at_, end_, "?>") && !blank()) return failAt(at_, "处理指令的名称之后应有空白");
    const char* bad = nullptr;
    const char* const after = checkedUpTo(at_, end_, "?>", &bad);
    if (bad) return failAt(bad, "有不是UTF-8的字节或不是XML中的字符");
    if (!after) return failAt(start, "处理指令没有结束");
    at_ = after;
    return true;
}

bool Scanner::cdata(bool keep) {
    const char* const start = at_;
    const char* bad = nullptr;
    const char* const after = checkedUpTo(at_ + 9, end_, "]]>", &bad);
    if (bad) return failAt(bad, "有不是UTF-8的字节或不是XML中的字符");
    if (!after) return failAt(start, "CDATA段没有结束");
    at_ = after;
    if (!keep) return true;
    // Cuts off the nine bytes of the opening mark and the three of the closing one. References are
    // not resolved here, so &amp; stays five characters.
    text_ = std::string_view(start + 9, size_t(after - 3 - (start + 9)));
    if (text_.find('\r') != std::string_view::npos) { // line ends as XML reads them
        std::string normal;
        for (size_t i = 0; i < text_.size(); ++i)
            if (text_[i] != '\r')
                normal += text_[i];
            else if (i + 1 >= text_.size() || text_[i + 1] != '\n')
                normal += '\n';
        scratch_ = std::move(normal);
        text_ = scratch_;
    }
    return true;
}

bool Scanner::literal(std::string_view word) {
    if (!startsWith(at_, end_, word)) return fail("XML声明不正确");
    at_ += word.size();
    return true;
}

// A value of the declaration, after its name: = and a quoted text.
bool Scanner::quoted(std::string_view& value) {
    blank();
    if (!literal("=")) return false;
    blank();
    if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return fail("XML声明不正确");
    const char quote = *at_++;
    const char* const start = at_;
    // Declaration values are short ASCII words, so anything else ends the loop and is refused; no
    // references are resolved.
    while (at_ < end_ && *at_ != quote && Byte(*at_) >= 0x20 && Byte(*at_) < 0x80 && *at_ != '<')
        ++at_;
    if (at_ == end_ || *at_ != quote) return fail("XML声明不正确");
    value = std::string_view(start, size_t(at_ - start));
    ++at_;
    return true;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, the last two optional.
bool Scanner::declaration() {
    // The caller has seen "<?xml" and a blank or question mark behind it. The parts are accepted
    // in this order only.
    at_ += 5;
    std::string_view value;
    if (!blank() || !literal("version") || !quoted(value)) return false;
    if (value != "1.0") return fail("XML声明的版本应为1.0");
    // Remembers whether a blank preceded the next part: version="1.0"encoding="UTF-8" finds none,
    // skips both optional parts and fails at the closing mark.
    bool spaced = blank();
    if (spaced && startsWith(at_, end_, "encoding")) {
        at_ += 8;
        if (!quoted(value)) return false;
        if (!equalsIgnoringCase(value, "UTF-8")) return fail("回复的编码应为UTF-8");
        spaced = blank();
    }
    if (spaced && startsWith(at_, end_, "standalone")) {
        at_ += 10;
        if (!quoted(value)) return false;
        if (value != "yes" && value != "no") return fail("XML声明不正确");
        blank();
    }
    return literal("?>");
}

// Returns false for a name the current tag already has. The table is open-addressed, and a slot
// counts as taken only if it bears the current tag's number, so a new tag starts with an empty
// table without clearing it.
bool Scanner::remember(std::string_view name, uint32_t hash) {
    // Keeps the table at most half full, so probing always meets a free slot. With 64 slots the
    // 33rd attribute doubles it, since 66 > 64.
    if (size_t(++attributes_) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.tag == tag_) {
                // Positions depend on the table's size, so the current tag's entries are placed
                // anew; those of earlier tags are dropped.
                size_t i = slot.hash & (slots_.size() - 1);
                while (slots_[i].tag == tag_)
                    i = (i + 1) & (slots_.size() - 1);
                slots_[i] = slot;
            }
    }
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    for (; slots_[i].tag == tag_; i = (i + 1) & mask)
        if (slots_[i].hash == hash && slots_[i].name == name) return false;
    slots_[i] = {tag_, hash, name};
    return true;
}

bool Scanner::nextAttribute(std::string_view& name, std::string_view& value) {
    return nextAttribute(name, value, {});
}

bool Scanner::nextAttribute(std::string_view& name, std::string_view& value, std::string_view expected) {
    // False means either that the tag is finished or that an error occurred; the following next()
    // tells which.
    if (!inTag_) return false;
    if (!expected.empty() && at_ < end_ && isBlank(*at_)) {
        // Tries the caller's guess at the next name first. The look-ahead uses its own pointer, so
        // a wrong guess leaves at_ unmoved and the general path below starts from the same blank.
        const char* p = at_ + 1;
        while (p < end_ && isBlank(*p))
            ++p;
        // The name, then = and a quote at once: what follows the name is no character of a name.
        if (size_t(end_ - p) > expected.size() + 1 && std::memcmp(p, expected.data(), expected.size()) == 0
            && p[expected.size()] == '='
            && (p[expected.size() + 1] == '"' || p[expected.size() + 1] == '\'')) {
            name = std::string_view(p, expected.size());
            at_ = p + expected.size() + 1;
            return scanValue(value);
        }
    }
    const bool spaced = blank();
    // Points at the unfinished tag's < rather than at the end of the text: the last open name is a
    // view into the source, one byte behind it.
    if (at_ == end_) return failAt(open_.empty() ? at_ : open_.back().data() - 1, "标记没有结束");
    if (*at_ == '>' || (*at_ == '/' && at_ + 1 < end_ && at_[1] == '>')) {
        // For "/>" the element stays on the stack, and next() delivers its EndElement from there.
        selfClosed_ = *at_ == '/';
        at_ += selfClosed_ ? 2 : 1;
        inTag_ = false;
        return false;
    }
    // Refuses a="1"b="2".
    if (!spaced) return fail("属性之前应有空白");
    uint32_t hash = 0;
    if (!scanName(name, &hash)) return false;
    // A namespace's declaration, which a parser that knows namespaces reads as no attribute.
    if (name == "xmlns") return failAt(name.data(), "属性名称不能是xmlns");
    blank();
    if (at_ == end_ || *at_ != '=') return fail("属性" + std::string(name) + "没有值");
    ++at_;
    blank();
    if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return fail("属性值应在引号中");
    if (!scanValue(value)) return false;
    if (!remember(name, hash)) return failAt(name.data(), "属性" + std::string(name) + "重复");
    return true;
}

Scanner::Token Scanner::startTag() {
    ++at_;
    if (!scanName(name_)) return Token::Error;
    // Taken before the push, so the root has depth 0 and its children depth 1; endTag arrives at
    // the same number by counting after the pop.
    depth_ = int(open_.size());
    open_.push_back(name_);
    rootSeen_ = true;
    inTag_ = true;
    attributes_ = 0;
    if (++tag_ == 0) { // after four thousand million tags the slots of the first would look current
        std::fill(slots_.begin(), slots_.end(), Slot{});
        tag_ = 1;
    }
    return Token::StartElement;
}

Scanner::Token Scanner::endTag() {
    const char* const start = at_;
    at_ += 2;
    std::string_view name;
    if (!scanName(name)) return Token::Error;
    // open_ cannot be empty here, because next() calls this only inside an element.
    if (name != open_.back())
        return failAt(start,
                      "结束标记" + std::string(name) + "与开始标记" + std::string(open_.back()) + "不符"),
               Token::Error;
    blank();
    if (at_ == end_ || *at_ != '>') return fail("结束标记没有结束"), Token::Error;
    ++at_;
    name_ = name;
    open_.pop_back();
    depth_ = int(open_.size());
    return Token::EndElement;
}

Scanner::Token Scanner::next() {
    if (!error_.empty()) return Token::Error;
    // Attributes the caller did not ask for are read all the same, so mistakes in them are still
    // found and at_ reaches the end of the tag.
    for (std::string_view name, value; inTag_;)
        nextAttribute(name, value);
    if (!error_.empty()) return Token::Error;
    // <a/> is thus reported like <a></a>, as a StartElement and then an EndElement.
    if (selfClosed_) {
        selfClosed_ = false;
        name_ = open_.back();
        open_.pop_back();
        depth_ = int(open_.size());
        return Token::EndElement;
    }
    if (open_.empty()) {
        // Before the root: a byte-order mark and a declaration; before and after it, blanks,
        // comments and processing instructions only.
        if (!started_) {
            started_ = true;
            if (startsWith(at_, end_, "\xEF\xBB\xBF")) at_ += 3;
            // The sixth byte decides: "<?xml-stylesheet" is an ordinary instruction and is left to
            // the loop below.
            if (startsWith(at_, end_, "<?xml") && size_t(end_ - at_) > 5 && (isBlank(at_[5]) || at_[5] == '?')
                && !declaration())
                return Token::Error;
        }
        for (;;) {
            blank();
            // A piece of a document may stop only inside the root, so one that ends out here is an
            // error and not the end.
            if (at_ == end_ && cut_) return fail("文本在根元素之外被分段"), Token::Error;
            if (at_ == end_) return Token::End;
            if (startsWith(at_, end_, "<?")) {
                if (!instruction()) return Token::Error;
            } else if (startsWith(at_, end_, "<!--")) {
                if (!comment()) return Token::Error;
            } else if (startsWith(at_, end_, "<!DOCTYPE")) {
                return fail("回复中不能有文档类型声明"), Token::Error;
            } else if (rootSeen_) {
                return fail("根元素之后还有内容"), Token::Error;
            } else if (*at_ != '<' || startsWith(at_, end_, "<!") || startsWith(at_, end_, "</")) {
                return fail("应为根元素"), Token::Error;
            } else {
                return startTag();
            }
        }
    }
    for (;;) {
        if (at_ == end_ && cut_ && open_.size() == 1) return Token::End; // the piece ends; the next goes on
        // A piece that stops deeper than directly under the root also fails here, since one of its
        // elements is left open.
        if (at_ == end_)
            return fail("文本在元素" + std::string(open_.back()) + "结束之前就结束了"), Token::Error;
        // A < as the last byte gives a zero here, so it goes to startTag, which reports the
        // missing name.
        const char second = at_ + 1 < end_ ? at_[1] : '\0';
        if (*at_ != '<') {
            if (!scanText(giveText_)) return Token::Error;
            // Text carries the depth of the element around it, so text directly in the root has
            // depth 0. When text is not wanted, the loop simply goes on to the next markup.
            if (giveText_) return depth_ = int(open_.size()) - 1, Token::Text;
        } else if (second != '/' && second != '!' && second != '?') {
            return startTag(); // the common case first
        } else if (second == '/') {
            return endTag();
        } else if (startsWith(at_, end_, "<!--")) {
            if (!comment()) return Token::Error;
        } else if (startsWith(at_, end_, "<![CDATA[")) {
            if (!cdata(giveText_)) return Token::Error;
            if (giveText_) return depth_ = int(open_.size()) - 1, Token::CData;
        } else if (second == '?') {
            if (!instruction()) return Token::Error;
        } else {
            return fail("有不能出现在此处的标记"), Token::Error;
        }
    }
}

} // namespace xml
