#pragma once
// Damaged copies of well-formed XML for the tests that hold a reader of our own to a conforming
// parser: bytes inserted, deleted, doubled and replaced, and pieces of markup spliced in where
// readers are easily fooled (comments, CDATA, instructions, references, quotes, bytes that are
// not UTF-8, huge scales, long digits). Deterministic: the same seed gives the same texts.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace xml_mutations {

inline const std::vector<std::string>& pieces() {
    static const std::vector<std::string> all = {"<!--",
                                                 "-->",
                                                 "<!-->",
                                                 "<!--->",
                                                 "--",
                                                 "<![CDATA[",
                                                 "]]>",
                                                 "<?",
                                                 "?>",
                                                 "<?>",
                                                 "<?x ?>",
                                                 "<?xml version=\"1.0\"?>",
                                                 "<!DOCTYPE x>",
                                                 "&#x100000000;",
                                                 "&#4294967296;",
                                                 "&#0;",
                                                 "&#x41;",
                                                 "&#65;",
                                                 "&#xD800;",
                                                 "&#x10FFFF;",
                                                 "&#x110000;",
                                                 "&amp;",
                                                 "&lt;",
                                                 "&nbsp;",
                                                 "&",
                                                 "&#",
                                                 "<",
                                                 ">",
                                                 "/>",
                                                 "</",
                                                 "\"",
                                                 "'",
                                                 "=",
                                                 " ",
                                                 "\n",
                                                 "\r\n",
                                                 "\r",
                                                 "\t",
                                                 "\xC3",
                                                 "\xFF",
                                                 "\xC0\xAF",
                                                 "\xED\xA0\x80",
                                                 "\xEF\xBF\xBE",
                                                 "\xF4\x90\x80\x80",
                                                 "中",
                                                 "\x01",
                                                 std::string(1, '\0'),
                                                 "Scale=\"2147483647\"",
                                                 "Scale=\"40\"",
                                                 "Scale=\"-1\"",
                                                 "99999999999999999999",
                                                 "18446744073709551617",
                                                 "1.0000000000000000001",
                                                 "12345678901234567890123456789012345678",
                                                 "<Row A=\"1\"/>",
                                                 "<Item a=\"1\"/>",
                                                 "<Field Name=\"Z\" Type=\"decimal\" Scale=\"2\"/>",
                                                 "<Field Name=\"a\" Type=\"text\"/>",
                                                 " a=\"2\"",
                                                 " A=\"3\"",
                                                 "<x>",
                                                 "</x>",
                                                 "<Other/>",
                                                 "</RecordSet>",
                                                 "</Param>",
                                                 "xmlns:a=\"u\"",
                                                 "a:b"};
    return all;
}

// `count` damaged copies of `seed`, each by one to three changes.
inline std::vector<std::string> of(const std::string& seed, int count, uint32_t randomSeed) {
    std::mt19937 random(randomSeed);
    const auto below = [&random](size_t n) { return n == 0 ? size_t(0) : size_t(random() % n); };
    std::vector<std::string> texts;
    texts.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        std::string text = seed;
        const int changes = 1 + int(random() % 3);
        for (int c = 0; c < changes; ++c) {
            const size_t at = below(text.size() + 1);
            const size_t length = std::min(text.size() - std::min(at, text.size()), 1 + below(8));
            switch (random() % 6) {
            case 0:
                text.insert(at, 1, char(random() % 256));
                break;
            case 1:
                text.erase(at, length);
                break;
            case 2:
                text.insert(at, text.substr(at, length));
                break;
            case 3:
                if (at < text.size()) text[at] = char(random() % 256);
                break;
            default: // markup, twice as often as any other change
                text.insert(at, pieces()[below(pieces().size())]);
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace xml_mutations
