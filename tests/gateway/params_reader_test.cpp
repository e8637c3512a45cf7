// The parameter reader against a conforming parser (libxml2): for every text, damaged or not,
// the reader refuses it or reads what the conforming parse holds (the root's attributes, its
// text, every row's attributes in order), and the crafted texts that fooled an earlier reader
// are refused with nothing stored, or read as XML reads them.

#include "gateway/xml.h"
#include "gateway_fixture.h"
#include "support/xml_mutations.h"

#include "gateway/methods.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <functional>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

using Attributes = std::map<std::string, std::string>;

struct Reading {
    bool refused = false;
    Attributes root;
    std::optional<std::string> content;
    std::vector<Attributes> rows;
};

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string textOf(xmlNodePtr node) {
    xmlChar* text = xmlNodeGetContent(node);
    std::string value = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
}

// The attributes of an element, names in lower case; nothing when two differ only in case.
std::optional<Attributes> attributesOf(xmlNodePtr element) {
    Attributes values;
    for (xmlAttrPtr a = element->properties; a; a = a->next) {
        xmlChar* text = xmlNodeListGetString(element->doc, a->children, 1);
        const bool fresh = values
                               .emplace(lower(reinterpret_cast<const char*>(a->name)),
                                        text ? reinterpret_cast<char*>(text) : "")
                               .second;
        xmlFree(text);
        if (!fresh) return std::nullopt;
    }
    return values;
}

// What a call says as a conforming parser reads it: the root's attributes; its text, made of its
// CDATA sections and its runs of text that are not only blanks; its rows, the children named Item
// (Row in a record set). A call with rows holds no text.
Reading conforming(const std::string& text) {
    Reading reading;
    if (blank(text)) return reading;
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        xmlReadMemory(text.data(), int(text.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    reading.refused = true;
    if (!document) return reading;
    const xmlNodePtr root = xmlDocGetRootElement(document.get());
    const std::string name = lower(reinterpret_cast<const char*>(root->name));
    if (name != "param" && name != "params" && name != "recordset") return reading;
    const std::string rowName = name == "recordset" ? "row" : "item";
    const auto attributes = attributesOf(root);
    if (!attributes) return reading;
    reading.root = *attributes;
    std::string content;
    bool hasContent = false;
    for (xmlNodePtr child = root->children; child; child = child->next) {
        if (child->type == XML_CDATA_SECTION_NODE
            || (child->type == XML_TEXT_NODE && !blank(textOf(child)))) {
            content += textOf(child);
            hasContent = true;
        } else if (child->type == XML_ELEMENT_NODE
                   && lower(reinterpret_cast<const char*>(child->name)) == rowName) {
            const auto row = attributesOf(child);
            if (!row) return reading;
            reading.rows.push_back(*row);
        }
    }
    if (hasContent && !reading.rows.empty()) return reading;
    if (hasContent) reading.content = content;
    reading.refused = false;
    return reading;
}

bool isChinese(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0xE4 && static_cast<unsigned char>(c) <= 0xE9;
    });
}

// What our reader makes of the text, as the gateway reads a call: its head, then its rows one at a
// time, then the rest.
Reading ours(const std::string& text) {
    Reading reading;
    try {
        const gw::Params params = gw::Params::parse(text.c_str());
        reading.root = params.attributes();
        reading.content = params.content();
        gw::Params::Items rows(params);
        while (const auto row = rows.next())
            reading.rows.push_back(row->attributes());
        params.finish();
    } catch (const gw::Refusal& refusal) {
        EXPECT_TRUE(isChinese(refusal.what())) << refusal.what();
        reading = {};
        reading.refused = true;
    }
    return reading;
}

std::string show(const std::string& text) {
    std::string shown;
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            shown += "\\x" + std::string(1, "0123456789ABCDEF"[c >> 4]) + "0123456789ABCDEF"[c & 15];
        else
            shown += char(c);
    return shown;
}

// The texts the system sends: a bulk import with its rows, a project file's rows as its importer
// writes them, a memo in CDATA, a list's context, receipts of several subjects, the edited rate
// rows, and a call laid out with a declaration and comments.
const std::vector<std::string> seeds = {
    R"(<Param><Item lsbh="900001" cpdm="TD0201" fsrq="20261228" fsje="800000.00" fsfe="788177.34" lslb="SG" yjbcje="1.00" gllsbh=""/>)"
    R"(<Item lsbh="900002" cpdm="TD0201" fsrq="20261228" fsje="101500.00" fsfe="100000.00" lslb="SH" yjbcje="1.00" gllsbh="900001"/></Param>)",
    R"(<Param><Item GLLSBH="900001" CPDM="TD0201" HTID="601" HTBH="HT-2026-601" HTMC="华信 &quot;一期&quot; &amp; 二期" JYRQ="20261228"  CKJE="1000000.00" TXHY="3" /></Param>)",
    "<param ztbh=\"1\" rq=\"20261225\" jgmc=\"x&apos;); DROP TABLE ta_flow; --\">"
    "<![CDATA[第一行]]]]><![CDATA[>\n第二行\t<b>]]></param>",
    R"(<param ztbh="1" begin="20261228" end="20261228" checked="1" ywlb="1" lzqkvglbh="0"/>)",
    R"(<Param PZRQ="20261228" Yerq="" Ywlb="3110" lzqkvglbh="1"><Item ztbh="1" bh="3" je="12.34"/><Item ztbh="1" bh="4" je="56.78"/></Param>)",
    R"(<RecordSet id="5"><Field Name="d_ksrq" Type="date"/><Field Name="en_ll" Type="decimal" Scale="4"/><Row d_ksrq="20261228" en_ll="3.5000"/><Row d_ksrq="20270101" en_ll="3.25"/></RecordSet>)",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- 导入 -->\n<Param a='1&#10;2'>\r\n  <Item "
    "b=\"&lt;&amp;&#20013;\"\tc='\"'/>\n"
    "  <?note x?>\n</Param>\n",
};

// The crafted texts, each with the method it was sent to and what must come of it: refused with
// nothing stored, or stored as a conforming parser reads it.
using Query = std::function<std::string(const char* sql)>;
struct Crafted {
    const char* name;
    const char* method;
    std::string text;
    std::function<void(const GatewayReply&, const Query&)> stored; // empty: refused
};

const std::string receiptsHead = R"(<Param PZRQ="20261228" Yerq="" Ywlb="3110" lzqkvglbh="1">)";
const std::string flow800001 =
    R"(<Item lsbh="800001" cpdm="TD0201" fsrq="20261228" fsje="800000.00" fsfe="788177.34" lslb="SG" yjbcje="1.00" gllsbh=""/>)";
const std::string flow800004 =
    R"(<Item lsbh="800004" cpdm="TD0201" fsrq="20261228" fsje="800000.00" fsfe="788177.34" lslb="SG" yjbcje="1.00" gllsbh=""/>)";
const std::string exit800002 =
    R"(lsbh="800002" cpdm="TD0201" fsrq="20261228" fsje="101500.00" fsfe="100000.00" lslb="SH" yjbcje="1.00" gllsbh="800001"/>)";
const std::string dividend800003 =
    R"(<Item lsbh="800003" cpdm="TD0201" fsrq="20261228" fsje="5200.00" fsfe="" lslb="FH" yjbcje="1.00" gllsbh="800001"/>)";
const std::string subscription =
    R"(<Param ztbh="1" rq="20261229" qrrq="20261229" sgsl="100" sgje="100" jjdm="TD0001" sflrfzxx="1" jgdm="101" )";

const std::vector<Crafted>& craftedParams() {
    static const std::vector<Crafted> all = {
        {"duplicate_attribute", "Counterparty_Add", R"(<Param type="1" dsmc="first" dsmc="second"/>)", {}},
        {"invalid_utf8_contract_id",
         "imp_Tdyth_XMTZLS",
         "<Param><Item GLLSBH=\"900001\" CPDM=\"TD0201\" HTID=\"6\xC0\xAF"
         "01\" HTBH=\"HT-2026-601\" HTMC=\"华信供应链应收账款项目 &quot;一期&quot; &amp; 二期\" "
         "JYRQ=\"20261228\" "
         "HTLB=\"1\" YWLB=\"CJQR\" QXR=\"20261228\" DQR=\"20271228\" SCJXR=\"20270328\" CKJE=\"1000000.00\" "
         "DQFKJE=\"1042000.00\" FY=\"500.00\" FXFS=\"4\" TZXZ=\"0\" TZLX=\"2\" GQLB=\"\" QTSYQ=\"0\" "
         "HKBJ=\"0\" "
         "HKLX=\"1200.00\" JXR=\"\" TXHY=\"3\"/></Param>",
         {}},
        {"invalid_utf8_flow_number",
         "imp_Tdyth_ZJCYTCSYTQLS",
         "<Param><Item lsbh=\"\xFF"
         "800001\" cpdm=\"TD0201\" fsrq=\"20261228\" fsje=\"800000.00\" fsfe=\"788177.34\" lslb=\"SG\" "
         "yjbcje=\"1.00\" gllsbh=\"\"/></Param>",
         {}},
        {"memo_commented_cdata", "TASgsh_Add_Yth_mxdm",
         subscription + R"(jgmc="X"><![CDATA[kept]]><!--><![CDATA[ commented]]>--></Param>)",
         [](const GatewayReply& reply, const Query&) {
             const auto item =
                 callGateway("TASgsh_Item", "<Param id=\"" + std::to_string(reply.status) + "\"/>");
             EXPECT_EQ(item.at(0, "VC_BZ"), "kept");
         }},
        {"nul_ref_wraps_dec", "Counterparty_Add", R"(<Param type="1" dsmc="甲&#4294967296;乙"/>)", {}},
        {"nul_ref_wraps_hex",
         "TASgsh_Add_Yth_mxdm",
         subscription + R"(jgmc="before&#x100000000;after"></Param>)",
         {}},
        {"nul_ref_wraps_in_flow_number",
         "imp_Tdyth_ZJCYTCSYTQLS",
         R"(<Param><Item lsbh="800001&#x100000000;9" cpdm="TD0201" fsrq="20261228" fsje="800000.00" fsfe="788177.34" lslb="SG" yjbcje="1.00" gllsbh=""/></Param>)",
         {}},
        {"pi_without_target",
         "OtherFee_QSKJZ_Add_Yth",
         receiptsHead + R"(<Item ztbh="1" bh="3" je="12.34"/><?><Item ztbh="1" bh="3" je="56.78"/></Param>)",
         {}},
        {"receipts_broken_row_tag",
         "OtherFee_QSKJZ_Add_Yth",
         receiptsHead + R"(<Item ztbh="1" bh="3" je="12.34"/><Itemztbh="1" bh="3" je="56.78"/></Param>)",
         {}},
        {"receipts_commented_row", "OtherFee_QSKJZ_Add_Yth",
         receiptsHead
             + R"(<!--><Item ztbh="1" bh="3" je="12.34"/>--><Item ztbh="1" bh="3" je="56.78"/></Param>)",
         [](const GatewayReply&, const Query& sql) {
             EXPECT_EQ(sql("SELECT group_concat(je) FROM receipt WHERE je IN ('12.34', '56.78')"), "56.78");
         }},
        {"receipts_row_attr_without_value_renamed",
         "OtherFee_QSKJZ_Add_Yth",
         receiptsHead + R"(<Item ztbh="1" bh="3" je="12.34"/><Item2 ztbh="1" bh je="56.78"/></Param>)",
         {}},
        {"receipts_unterminated_comment",
         "OtherFee_QSKJZ_Add_Yth",
         receiptsHead
             + R"(<Item ztbh="1" bh="3" je="12.34"/><!--><Item ztbh="1" bh="3" je="56.78"/></Param>)",
         {}},
        {"ta_broken_row_tag",
         "imp_Tdyth_ZJCYTCSYTQLS",
         "<Param>" + flow800001 + "<Item" + exit800002 + dividend800003 + "</Param>",
         {}},
        {"ta_broken_row_tag_amp",
         "imp_Tdyth_ZJCYTCSYTQLS",
         "<Param>" + flow800001 + "<&Item " + exit800002 + dividend800003 + "</Param>",
         {}},
        {"ta_commented_row", "imp_Tdyth_ZJCYTCSYTQLS",
         "<Param><!-->" + flow800001 + "-->" + flow800004 + "</Param>",
         [](const GatewayReply&, const Query& sql) {
             EXPECT_EQ(sql("SELECT group_concat(lsbh) FROM import_flow WHERE lsbh LIKE '8000%'"), "800004");
         }},
        {"ta_commented_row_dash", "imp_Tdyth_ZJCYTCSYTQLS",
         "<Param><!--->" + flow800001 + "-->" + flow800004 + "</Param>",
         [](const GatewayReply&, const Query& sql) {
             EXPECT_EQ(sql("SELECT group_concat(lsbh) FROM import_flow WHERE lsbh LIKE '8000%'"), "800004");
         }},
    };
    return all;
}

TEST(ParamsReader, ReadsWhatAConformingParserReadsOrRefuses) {
    std::vector<std::string> texts = seeds;
    for (const Crafted& crafted : craftedParams())
        texts.push_back(crafted.text);
    const size_t originals = texts.size();
    for (size_t i = 0; i < originals; ++i)
        for (std::string& text : xml_mutations::of(texts[i], 400, uint32_t(1000 + i)))
            texts.push_back(std::move(text));
    int accepted = 0, refused = 0;
    for (std::string text : texts) {
        text = text.substr(0, text.find('\0')); // the gateway is handed a C string
        const Reading read = ours(text), expected = conforming(text);
        if (read.refused) {
            ++refused;
            continue;
        }
        ++accepted;
        ASSERT_FALSE(expected.refused) << "accepted what a conforming parser refuses: " << show(text);
        EXPECT_EQ(read.root, expected.root) << show(text);
        EXPECT_EQ(read.content, expected.content) << show(text);
        EXPECT_EQ(read.rows, expected.rows) << show(text);
    }
    // Both outcomes are common, so that neither side of the comparison goes untried.
    EXPECT_GT(accepted, int(texts.size()) / 30);
    EXPECT_GT(refused, int(texts.size()) / 10);
    for (size_t i = 0; i < seeds.size(); ++i)
        EXPECT_FALSE(ours(seeds[i]).refused) << seeds[i];
}

// Every row of every table, in one text.
std::string snapshot(const std::string& database) {
    SQLite::Database db(database, SQLite::OPEN_READONLY);
    std::string all;
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.executeStep()) {
        const std::string table = tables.getColumn(0).getString();
        SQLite::Statement rows(db, "SELECT * FROM \"" + table + "\"");
        all += table + ":";
        while (rows.executeStep())
            for (int c = 0; c < rows.getColumnCount(); ++c)
                all += rows.getColumn(c).getString() + "|";
        all += "\n";
    }
    return all;
}

} // namespace

// Each crafted text through the gateway itself: refused with a Chinese sentence and nothing of the
// call stored, or stored as XML reads it.
TEST_F(GatewayTest, CraftedTextsAreRefusedWithNothingStoredOrReadAsXmlReadsThem) {
    std::string database;
    const Query sql = [&database](const char* text) {
        SQLite::Database db(database, SQLite::OPEN_READONLY);
        SQLite::Statement query(db, text);
        return query.executeStep() ? query.getColumn(0).getString() : std::string("<none>");
    };
    for (const Crafted& crafted : craftedParams()) {
        SCOPED_TRACE(crafted.name);
        database = path(std::string(crafted.name) + ".db");
        useDatabase(std::string(crafted.name) + ".db", true);
        ASSERT_EQ(call("Database_Date").status, 0);
        const std::string before = snapshot(database);
        const auto reply = call(crafted.method, crafted.text);
        if (crafted.stored) {
            ASSERT_GE(reply.status, 0) << reply.error;
            crafted.stored(reply, sql);
        } else {
            EXPECT_LT(reply.status, 0);
            EXPECT_TRUE(isChinese(reply.error)) << reply.error;
            EXPECT_EQ(snapshot(database), before);
        }
    }
}
