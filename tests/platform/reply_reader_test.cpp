// The reply reader against a conforming parser (libxml2): for every reply, damaged or not, the
// reader refuses it with its message or gives the fields, rows and values that the conforming
// parse holds under the dialect's rules; and the crafted replies that fooled an earlier reader.

#include "platform/record_set.h"
#include "support/printers.h"
#include "support/xml_mutations.h"

#include <charconv>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

using namespace tdc;

namespace {

// What a reply holds as the dialect reads a conforming parse of it.
struct Expected {
    enum { Refused, Nothing, Records } outcome = Refused;
    std::vector<Field> fields;
    std::vector<std::vector<Value>> rows;
};

std::string textOf(xmlDocPtr document, xmlAttrPtr attribute) {
    xmlChar* text = xmlNodeListGetString(document, attribute->children, 1);
    std::string value = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
}

bool named(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE
           && std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

using Document = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

Document parsed(const QByteArray& text) {
    return {xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
            xmlFreeDoc};
}

bool digitsOnly(std::string_view text) {
    return !text.empty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The dialect (gateway.h): Field and Row children of a RecordSet root; a field's Scale 0 to 18;
// names unique without regard to case; a value typed by its field, null when absent or empty
// (a text: empty); an integer within 64 bits; a decimal in plain text, its column as wide as its
// most decimals (at most 18) and no value beyond 36 digits at that scale; a date yyyymmdd.
Expected conforming(const QByteArray& text) {
    Expected expected;
    const Document document = parsed(text);
    if (!document) {
        // No element at all is no record set; the same text with one is then well-formed.
        if (parsed(text + "<r/>")) expected.outcome = Expected::Nothing;
        return expected;
    }
    const xmlNodePtr root = xmlDocGetRootElement(document.get());
    if (!named(root, "RecordSet")) {
        expected.outcome = Expected::Nothing;
        return expected;
    }
    std::vector<std::vector<std::optional<std::string>>> cells;
    QHash<QString, int> index;
    for (xmlNodePtr node = root->children; node; node = node->next) {
        if (named(node, "Field")) {
            Field field;
            std::optional<std::string> name;
            for (xmlAttrPtr a = node->properties; a; a = a->next) {
                const std::string attribute = reinterpret_cast<const char*>(a->name),
                                  value = textOf(document.get(), a);
                if (attribute == "Name") name = value;
                if (attribute == "Type")
                    field.type = value == "integer"   ? FieldType::Integer
                                 : value == "decimal" ? FieldType::Decimal
                                 : value == "date"    ? FieldType::Date
                                                      : FieldType::Text;
                if (attribute == "Scale") {
                    if (!digitsOnly(value) || value.size() > 4 || std::stoi(value) > 18) return expected;
                    field.scale = std::stoi(value);
                }
            }
            if (!name || name->empty()) return expected;
            field.name = QString::fromStdString(*name);
            if (index.contains(field.name.toUpper())) return expected;
            index.insert(field.name.toUpper(), int(expected.fields.size()));
            expected.fields.push_back(field);
            for (auto& row : cells)
                row.emplace_back();
        } else if (named(node, "Row")) {
            auto& row = cells.emplace_back(expected.fields.size());
            std::vector<bool> given(expected.fields.size());
            for (xmlAttrPtr a = node->properties; a; a = a->next) {
                const int f =
                    index.value(QString::fromUtf8(reinterpret_cast<const char*>(a->name)).toUpper(), -1);
                if (f < 0) continue;
                if (given[size_t(f)]) return expected;
                given[size_t(f)] = true;
                row[size_t(f)] = textOf(document.get(), a);
            }
        }
    }
    // Decimal columns widen to their most decimals; then each value is read at its column's scale.
    for (size_t f = 0; f < expected.fields.size(); ++f) {
        Field& field = expected.fields[f];
        if (field.type != FieldType::Decimal) continue;
        for (const auto& row : cells) {
            const std::string text = row[f].value_or("");
            if (text.empty()) continue;
            const size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
            std::string body = text.substr(first);
            const size_t point = body.find('.');
            std::string whole = body.substr(0, point),
                        fraction = point == std::string::npos ? "" : body.substr(point + 1);
            if ((whole.empty() && fraction.empty()) || (!whole.empty() && !digitsOnly(whole))
                || (!fraction.empty() && !digitsOnly(fraction)))
                return expected;
            while (!fraction.empty() && fraction.back() == '0')
                fraction.pop_back();
            if (fraction.size() > 18) return expected;
            field.scale = std::max(field.scale, int(fraction.size()));
        }
    }
    for (const auto& row : cells) {
        auto& values = expected.rows.emplace_back();
        for (size_t f = 0; f < expected.fields.size(); ++f) {
            const std::string text = row[f].value_or("");
            const Field& field = expected.fields[f];
            Value value;
            if (!row[f] || (text.empty() && field.type != FieldType::Text)) {
                values.push_back(value);
                continue;
            }
            switch (field.type) {
            case FieldType::Text:
                value = QString::fromStdString(text);
                break;
            case FieldType::Integer: {
                const std::string digits = text[0] == '+' ? text.substr(1) : text;
                long long number = 0;
                const auto [end, fault] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), number);
                if (digits.empty() || digits[0] == '+' || (text[0] == '+' && digits[0] == '-')
                    || fault != std::errc() || end != digits.data() + digits.size())
                    return expected;
                value = number;
                break;
            }
            case FieldType::Date: {
                const QDate date = QDate::fromString(QString::fromStdString(text), u"yyyyMMdd");
                if (text.size() != 8 || !digitsOnly(text) || !date.isValid()) return expected;
                value = date;
                break;
            }
            case FieldType::Decimal: {
                const auto number = Decimal::parse(QString::fromStdString(text));
                if (!number) return expected;
                // At most 36 digits at the column's scale.
                const Decimal exact = number->normalized();
                int digits = 0;
                for (Int128 units = exact.units() < 0 ? -exact.units() : exact.units(); units > 0;
                     units /= 10)
                    ++digits;
                if (digits + field.scale - exact.scale() > 36) return expected;
                value = *number;
                break;
            }
            }
            values.push_back(value);
        }
    }
    expected.outcome = Expected::Records;
    return expected;
}

std::string show(const QByteArray& text) {
    std::string shown;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            shown += "\\x" + QByteArray(1, c).toHex().toStdString();
        else
            shown += c;
    return shown;
}

// Replies of the kinds the gateway writes: an item with every type, a list of several rows with
// nulls, empty texts and repeated texts, and a laid-out reply with a declaration and comments.
const QByteArray item =
    R"(<RecordSet><Field Name="L_ID" Type="integer"/><Field Name="EN_SGJE" Type="decimal" Scale="2"/>)"
    R"(<Field Name="D_RQ" Type="date"/><Field Name="VC_JGMC" Type="text"/><Field Name="VC_BZ" Type="text"/>)"
    R"(<Row L_ID="7" EN_SGJE="1000.00" D_RQ="20261229" VC_JGMC="某某银行 &amp; &lt;证券&gt;" VC_BZ="第一行&#10;第二行"/></RecordSet>)";
const QByteArray list =
    R"(<RecordSet><Field Name="L_ID" Type="integer"/><Field Name="L_ZTBH" Type="integer"/>)"
    R"(<Field Name="VC_JJDM" Type="text"/><Field Name="EN_SGJE" Type="decimal" Scale="2"/>)"
    R"(<Field Name="EN_XYLV" Type="decimal" Scale="4"/><Field Name="D_QRRQ" Type="date"/>)"
    R"(<Row L_ID="1" L_ZTBH="1" VC_JJDM="TD0001" EN_SGJE="800000.00" EN_XYLV="4.5500" D_QRRQ="20261228"/>)"
    R"(<Row L_ID="2" L_ZTBH="1" VC_JJDM="TD0001" EN_SGJE="-0.01" D_QRRQ="20261228"/>)"
    R"(<Row L_ID="3" L_ZTBH="2" VC_JJDM="" EN_SGJE="123456789012.345" EN_XYLV=""/>)"
    R"(<Row l_id="4" vc_jjdm="TD0001"/></RecordSet>)";
const QByteArray laidOut =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- 列表 -->\n<RecordSet>\r\n"
    "  <Field Name=\"A\" Type=\"integer\"/>\n  <Field Name='T' Type='text'/>\n"
    "  <Row A=\"-9223372036854775808\" T=\"a\tb\r\nc\"/>\n  <![CDATA[ <Row A=\"9\"/> ]]>\n"
    "  <Row T='\"&apos;' A='+5'/>\n</RecordSet>\n<?done?>\n";

// The crafted replies, and what must come of each: nothing for a refusal, otherwise the rows as
// "field=value" cells.
struct Crafted {
    const char* name;
    QByteArray text;
    std::vector<std::string> rows; // each row's cells, in field order; empty: refused
};

const std::vector<Crafted> craftedReplies = {
    // Rows after the first are read expecting the names the first spelled; a name repeated or
    // spelled otherwise must still be caught.
    {"expected_name_repeated",
     R"(<RecordSet><Field Name="A" Type="integer"/><Field Name="T" Type="text"/><Row A="1" T="one"/><Row A="2" T="two" A="3"/></RecordSet>)",
     {}},
    {"expected_name_spelled_otherwise",
     R"(<RecordSet><Field Name="A" Type="integer"/><Field Name="T" Type="text"/><Row A="1" T="one"/><Row A="2" AT="x" T="two"/><Row  A = "3" T='three'/></RecordSet>)",
     {"A=1 T=one", "A=2 T=two", "A=3 T=three"}},
    {"comment_hides_field",
     R"(<RecordSet><Field Name="A" Type="integer"/><!--><Field Name="B" Type="text"/>--><Row A="1" B="b"/></RecordSet>)",
     {"A=1"}},
    {"comment_hides_row",
     R"(<RecordSet><Field Name="A" Type="integer"/><Field Name="T" Type="text"/><Row A="1" T="one"/><!--><Row A="2" T="two"/>--><Row A="3" T="three"/></RecordSet>)",
     {"A=1 T=one", "A=3 T=three"}},
    {"comment_hides_row_dash",
     R"(<RecordSet><Field Name="A" Type="integer"/><Field Name="T" Type="text"/><Row A="1" T="one"/><!---><Row A="2" T="two"/>--><Row A="3" T="three"/><Row A="4" T="four"/></RecordSet>)",
     {"A=1 T=one", "A=3 T=three", "A=4 T=four"}},
    {"content_after_root_end",
     R"(<RecordSet><Field Name="A" Type="integer"/><Field Name="T" Type="text"/><Row A="1" T="one"/></RecordSet><Row A="2" T="two"/></RecordSet>)",
     {}},
    {"field_after_row",
     R"(<RecordSet><Field Name="A" Type="integer"/><Row A="1"/><Field Name="T" Type="text"/><Row A="2" T="x"/></RecordSet>)",
     {"A=1 T=<null>", "A=2 T=x"}},
    {"integer_too_long",
     R"(<RecordSet><Field Name="A" Type="integer"/><Row A="18446744073709551617"/><Row A="123456789012345678901234567890123456789012345"/></RecordSet>)",
     {}},
    {"nul_ref_wraps",
     R"(<RecordSet><Field Name="A" Type="integer"/><Field Name="T" Type="text"/><Row A="1" T="before&#x100000000;after"/></RecordSet>)",
     {}},
    {"pi_without_target",
     R"(<RecordSet><Field Name="A" Type="integer"/><Field Name="T" Type="text"/><Row A="1" T="one"/><?><Row A="2" T="two"/>?></RecordSet>)",
     {}},
    {"scale_40",
     R"(<RecordSet><Field Name="A" Type="decimal" Scale="40"/><Row A="1.5"/><Row A="0"/></RecordSet>)",
     {}},
    {"scale_60",
     R"(<RecordSet><Field Name="A" Type="decimal" Scale="60"/><Row A="1.5"/><Row A="0"/></RecordSet>)",
     {}},
    {"scale_int_max",
     R"(<RecordSet><Field Name="A" Type="decimal" Scale="2147483647"/><Row A="0"/></RecordSet>)",
     {}},
};

std::string cells(const RecordSet& records, int row) {
    std::string text;
    for (int f = 0; f < records.fieldCount(); ++f)
        text += (f ? " " : "") + records.field(f).name.toStdString() + "="
                + (records.isNull(row, f) ? std::string("<null>")
                                          : records.value(row, f).toString().toStdString());
    return text;
}

// The seeds (the gateway's kinds of reply and the crafted ones) and `copies` damaged copies of each.
std::vector<QByteArray> seedsAndDamage(int copies, uint32_t seed) {
    std::vector<QByteArray> texts = {item, list, laidOut};
    for (const Crafted& crafted : craftedReplies)
        texts.push_back(crafted.text);
    const size_t originals = texts.size();
    for (size_t i = 0; i < originals; ++i)
        for (const std::string& text : xml_mutations::of(texts[i].toStdString(), copies, uint32_t(seed + i)))
            texts.push_back(QByteArray::fromStdString(text));
    return texts;
}

// What a read of a reply came to, as text: the refusal's message, or the fields and every cell.
std::string outcome(const std::shared_ptr<RecordSet>& records, const QString& error) {
    if (!records) return "none: " + error.toStdString();
    std::string text;
    for (const Field& field : records->fields())
        text += field.name.toStdString() + "/" + std::to_string(int(field.type)) + "/"
                + std::to_string(field.scale) + " ";
    for (int r = 0; r < records->rowCount(); ++r)
        text += "\n" + cells(*records, r);
    return text;
}

// A reply read in `pieces` pieces comes to what one pass over it comes to.
void expectPiecesReadAsOnePass(const QByteArray& text, std::initializer_list<int> pieces) {
    QString error;
    const std::string whole = outcome(RecordSet::fromXml(text, &error, 1), error);
    for (int count : pieces) {
        QString pieceError;
        EXPECT_EQ(outcome(RecordSet::fromXml(text, &pieceError, count), pieceError), whole)
            << count << " pieces of " << show(text);
    }
}

} // namespace

TEST(ReplyReader, ReadsWhatAConformingParserReadsUnderTheDialectOrRefuses) {
    const std::vector<QByteArray> texts = seedsAndDamage(800, 2000);
    int accepted = 0, refused = 0;
    for (const QByteArray& text : texts) {
        QString error;
        const auto records = RecordSet::fromXml(text, &error);
        const Expected expected = conforming(text);
        if (!records && !error.isEmpty()) {
            EXPECT_TRUE(error.startsWith(u"返回的数据格式错误：")) << error.toStdString();
            ++refused;
            continue;
        }
        ++accepted;
        if (!records) {
            EXPECT_EQ(expected.outcome, Expected::Nothing) << show(text);
            continue;
        }
        ASSERT_EQ(expected.outcome, Expected::Records) << show(text);
        ASSERT_EQ(records->fieldCount(), int(expected.fields.size())) << show(text);
        for (int f = 0; f < records->fieldCount(); ++f) {
            EXPECT_EQ(records->field(f).name, expected.fields[size_t(f)].name) << show(text);
            EXPECT_EQ(records->field(f).type, expected.fields[size_t(f)].type) << show(text);
            EXPECT_EQ(records->field(f).scale, expected.fields[size_t(f)].scale) << show(text);
        }
        ASSERT_EQ(records->rowCount(), int(expected.rows.size())) << show(text);
        for (int r = 0; r < records->rowCount(); ++r)
            for (int f = 0; f < records->fieldCount(); ++f)
                EXPECT_EQ(records->value(r, f), expected.rows[size_t(r)][size_t(f)])
                    << show(text) << " row " << r << " field " << f;
    }
    EXPECT_GT(accepted, int(texts.size()) / 30);
    EXPECT_GT(refused, int(texts.size()) / 10);
    for (const QByteArray& seed : {item, list, laidOut})
        EXPECT_TRUE(RecordSet::fromXml(seed)) << seed.toStdString();
}

// A long reply is read in pieces at once, cut at row tags: whatever the damage and wherever the
// cuts fall (in a comment, a CDATA section, a tag, among fields), the pieces come to the records
// or the refusal of one pass.
TEST(ReplyReader, PiecesReadWhatOnePassReads) {
    for (const QByteArray& text : seedsAndDamage(300, 5000))
        expectPiecesReadAsOnePass(text, {2, 3, 5});
}

// A list of many rows as the gateway writes it, with what a site's gateway may write besides:
// repeated and escaped texts, nulls, comments and CDATA between rows, a decimal wider than its
// field's scale, a field after rows, a value to refuse near the end.
TEST(ReplyReader, AListOfManyRowsReadInPiecesIsTheListReadInOnePass) {
    const QByteArray head =
        R"(<?xml version="1.0" encoding="UTF-8"?><RecordSet>)"
        R"(<Field Name="L_ID" Type="integer"/><Field Name="VC_JGMC" Type="text"/>)"
        R"(<Field Name="EN_SGJE" Type="decimal" Scale="2"/><Field Name="D_QRRQ" Type="date"/>)"
        R"(<Field Name="VC_BZ" Type="text"/>)";
    const char* const names[] = {"华信银行股份有限公司", "南屏证券 &amp; 期货", "东方信托&#10;投资"};
    const auto rows = [&](int from, int to, bool asides = false) {
        QByteArray text;
        for (int i = from; i < to; ++i) {
            text += "<Row L_ID=\"" + QByteArray::number(i) + "\" VC_JGMC=\"" + names[i % 3] + "\"";
            if (i % 7 != 0)
                text += " EN_SGJE=\"" + QByteArray::number(i) + "." + QByteArray::number(i % 100) + "\"";
            if (i % 5 != 0) text += " D_QRRQ=\"202612" + QByteArray::number(10 + i % 18) + "\"";
            text += " VC_BZ=\"第" + QByteArray::number(i) + "笔\"/>";
            if (asides && i % 97 == 0) text += "\n<!-- <Row L_ID=\"0\"/> -->\n";
            if (asides && i % 131 == 0) text += "<![CDATA[<Row L_ID=\"0\"/>]]>";
        }
        return text;
    };
    const QByteArray list = head + rows(0, 2000) + "</RecordSet>";
    {
        QString error;
        const auto records = RecordSet::fromXml(list, &error, 1);
        ASSERT_TRUE(records) << error.toStdString();
        ASSERT_EQ(records->rowCount(), 2000);
        EXPECT_EQ(records->value(5, 1).toString(), QStringLiteral("东方信托\n投资"));
        EXPECT_TRUE(records->isNull(7, 2));
    }
    expectPiecesReadAsOnePass(list, {2, 3, 4, 7, 8, 16});
    expectPiecesReadAsOnePass(head + rows(0, 2000, true) + "</RecordSet>", {2, 4, 8});
    expectPiecesReadAsOnePass(head + rows(0, 1500) + R"(<Row L_ID="-1" EN_SGJE="0.125"/>)" + rows(1500, 2000)
                                  + "</RecordSet>",
                              {2, 4, 8});
    expectPiecesReadAsOnePass(head + rows(0, 1200) + R"(<Field Name="L_NEW" Type="integer"/>)"
                                  + rows(1200, 2000) + "</RecordSet>",
                              {2, 4, 8});
    expectPiecesReadAsOnePass(head + rows(0, 1900) + R"(<Row L_ID="x"/>)" + rows(1900, 2000) + "</RecordSet>",
                              {2, 4, 8});
    expectPiecesReadAsOnePass(head + rows(0, 2000) + "</RecordSet><Row/>", {2, 4, 8});
    expectPiecesReadAsOnePass(head + rows(0, 2000), {2, 4, 8});
    // And as the module reads a long reply by default, in as many pieces as the machine has cores.
    QByteArray longList = head;
    for (int copy = 0; copy < 16; ++copy)
        longList += rows(copy * 2000, copy * 2000 + 2000);
    longList += "</RecordSet>";
    ASSERT_GT(longList.size(), 1 << 20);
    QString error;
    EXPECT_EQ(outcome(RecordSet::fromXml(longList, &error), error),
              outcome(RecordSet::fromXml(longList, &error, 1), error));
}

TEST(ReplyReader, CraftedRepliesAreRefusedOrReadAsXmlReadsThem) {
    for (const Crafted& crafted : craftedReplies) {
        QString error;
        const auto records = RecordSet::fromXml(crafted.text, &error);
        if (crafted.rows.empty()) {
            EXPECT_FALSE(records) << crafted.name;
            EXPECT_TRUE(error.startsWith(u"返回的数据格式错误："))
                << crafted.name << " " << error.toStdString();
            continue;
        }
        ASSERT_TRUE(records) << crafted.name << " " << error.toStdString();
        std::vector<std::string> rows;
        for (int r = 0; r < records->rowCount(); ++r)
            rows.push_back(cells(*records, r));
        EXPECT_EQ(rows, crafted.rows) << crafted.name;
    }
}

// A reply with no document element is no record set and no error; one that is not well-formed is.
TEST(ReplyReader, NoDocumentElementIsNoRecordSetAndNoError) {
    for (const QByteArray& text : {QByteArray(), QByteArray("\n"), QByteArray(" \r\n\t"),
                                   QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"),
                                   QByteArray("<!-- 无 -->\n<?note?>"), QByteArray("\xEF\xBB\xBF")}) {
        QString error;
        EXPECT_FALSE(RecordSet::fromXml(text, &error)) << show(text);
        EXPECT_TRUE(error.isEmpty()) << show(text) << " " << error.toStdString();
    }
    for (const QByteArray& text :
         {QByteArray("<!-- 未完"), QByteArray("x"), QByteArray("<"), QByteArray("<?>"), QByteArray("<!-->"),
          QByteArray("\n<?xml version=\"1.0\"?>")}) {
        QString error;
        EXPECT_FALSE(RecordSet::fromXml(text, &error)) << show(text);
        EXPECT_TRUE(error.startsWith(u"返回的数据格式错误：")) << show(text);
    }
}

// A row of many fields is read whole, and a name it repeats after many others is still found.
TEST(ReplyReader, AWideRowIsReadWholeAndARepeatedNameFoundAmongMany) {
    QByteArray fields, row;
    for (int f = 0; f < 150; ++f) {
        fields += "<Field Name=\"F" + QByteArray::number(f) + "\" Type=\"integer\"/>";
        row += " F" + QByteArray::number(f) + "=\"" + QByteArray::number(f * 7) + "\"";
    }
    const auto records = RecordSet::fromXml("<RecordSet>" + fields + "<Row" + row + "/></RecordSet>");
    ASSERT_TRUE(records);
    for (int f = 0; f < 150; ++f)
        EXPECT_EQ(records->value(0, f).toInt(), f * 7) << f;
    for (const QByteArray& repeated : {QByteArray(" F3=\"1\""), QByteArray(" X=\"1\" X=\"2\"")}) {
        QString error;
        EXPECT_FALSE(
            RecordSet::fromXml("<RecordSet>" + fields + "<Row" + row + repeated + "/></RecordSet>", &error));
        EXPECT_FALSE(error.isEmpty());
    }
}
