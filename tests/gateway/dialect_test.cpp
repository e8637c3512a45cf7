// The reply's dialect and the failures at the boundary: every one a negative status with a
// Chinese sentence, none a crash.

#include "gateway_fixture.h"
#include "support/disk_faults.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool isChineseSentence(const std::string& text) {
    // Every CJK ideograph in UTF-8 starts with a byte from 0xE4 to 0xE9.
    for (const unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

} // namespace

TEST_F(GatewayTest, FieldsComeWithTypesEvenWithoutRows) {
    const auto reply =
        call("TASgsh_List", R"(<Param ztbh="-1" begindate="20261228" enddate="20261228" lb="1"/>)");
    ASSERT_EQ(reply.status, 0) << reply.error;
    EXPECT_TRUE(reply.rows.empty());
    const struct {
        const char* name;
        const char* type;
    } expected[] = {{"L_ID", "integer"}, {"L_SGSL", "decimal"},  {"EN_SGJE", "decimal"}, {"D_RQ", "date"},
                    {"VC_JGMC", "text"}, {"EN_SYGM", "decimal"}, {"L_CLBZ", "integer"},  {"VC_BZ", "text"}};
    for (const auto& field : expected) {
        const auto* info = reply.field(field.name);
        ASSERT_NE(info, nullptr) << field.name;
        EXPECT_EQ(info->type, field.type) << field.name;
    }
    EXPECT_EQ(reply.field("EN_SGJE")->scale, 2);
}

TEST_F(GatewayTest, NullIsAbsentAndEmptyTextStaysEmpty) {
    const long long id =
        add("TASgsh_Add_Yth_mxdm",
            R"(<param ztbh="1" rq="20261225" qrrq="20261228" sgsl="100" sgje="100" jgdm="" jgmc=""
                                jjdm="TD0001" tcrq="" sflrfzxx="0" sglsbh="9"/>)");
    const auto item = call("TASgsh_Item", "<Param id=\"" + std::to_string(id) + "\"/>");
    ASSERT_EQ(item.rows.size(), 1u);
    EXPECT_EQ(item.value(0, "VC_JGDM"), std::optional<std::string>(""));
    EXPECT_FALSE(item.value(0, "D_TCRQ").has_value());
    EXPECT_FALSE(item.value(0, "L_XH").has_value());
    EXPECT_EQ(item.at(0, "vc_sglsbh"), "000009");
    EXPECT_EQ(item.at(0, "EN_SGJE"), "100.00");
}

TEST_F(GatewayTest, AttributeNamesElementNamesAndMethodNamesIgnoreCase) {
    for (const char* params :
         {R"(<Param ZTBH="1" Flag="1"/>)", R"(<Params ztbh="1"/>)", R"(<param zTbH="1"/>)"}) {
        const auto reply = call("TASgsh_GetJJDM", params);
        EXPECT_EQ(reply.status, 0) << params << reply.error;
        EXPECT_EQ(reply.rows.size(), 2u) << params;
    }
    EXPECT_EQ(call("tasgsh_getjjdm", R"(<Param ztbh="1"/>)").rows.size(), 2u);
}

TEST_F(GatewayTest, BadCallsFailWithAChineseSentence) {
    const struct {
        const char* method;
        const char* params;
    } cases[] = {
        {"No_Such_Method", "<Param/>"},
        {"TASgsh_List", "<Param ztbh=\"1\""},
        {"TASgsh_List", "<Param ztbh='1'></Params>"},
        {"TASgsh_List", "<Other ztbh=\"1\"/>"},
        {"TASgsh_List", "<Param ztbh=\"一\"/>"},
        {"TASgsh_List", "<Param ztbh=\"1\" begindate=\"20261340\"/>"},
        // A fault behind rows that the method never reads is refused all the same.
        {"TASgsh_List", "<Param ztbh=\"1\"><Item a=\"1\"/><Item a=\"2\"</Param>"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto reply = call(c.method, c.params);
        EXPECT_LT(reply.status, 0) << c.method << " " << c.params;
        EXPECT_TRUE(isChineseSentence(reply.error)) << reply.error;
        EXPECT_TRUE(reply.xml.empty());
    }
    // A null method and null parameters do not crash either.
    EXPECT_LT(callGateway(nullptr, "").status, 0);
}

TEST_F(GatewayTest, DamagedOrForeignDatabaseFilesFailWithoutCrashing) {
    {
        std::ofstream damaged(path("damaged.db"), std::ios::binary);
        damaged << std::string(4096, 'x');
    }
    useDatabase("damaged.db", false);
    auto reply = call("Database_Date");
    EXPECT_LT(reply.status, 0);
    EXPECT_NE(reply.error.find("损坏"), std::string::npos) << reply.error;

    SQLite::Database(path("foreign.db"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        .exec("CREATE TABLE notes (text TEXT)");
    useDatabase("foreign.db", false);
    reply = call("Database_Date");
    EXPECT_LT(reply.status, 0);
    EXPECT_NE(reply.error.find("不是本系统的数据库"), std::string::npos) << reply.error;

    useDatabase("newer.db", false);
    ASSERT_EQ(call("Database_Date").status, 0);
    useDatabase("missing-folder/x.db", false);
    reply = call("Database_Date");
    EXPECT_LT(reply.status, 0);
    EXPECT_TRUE(isChineseSentence(reply.error)) << reply.error;

    // Left by a newer version of the program: refused, not misread.
    SQLite::Database(path("newer.db"), SQLite::OPEN_READWRITE).exec("PRAGMA user_version = 9");
    useDatabase("newer.db", false);
    reply = call("Database_Date");
    EXPECT_LT(reply.status, 0);
    EXPECT_NE(reply.error.find("更新版本"), std::string::npos) << reply.error;

    // Back on a good file, the gateway works again.
    useDatabase("demo.db", true);
    EXPECT_EQ(call("Database_Date").status, 0);
}

// A file made before holds every main flow in its link, detail-code and serial indexes, and every
// imported flow in its dividend index; on opening, those give way to indexes of only the rows
// that have a value, which the questions of the dialogs and deletes still find their rows by. Its
// table of imported flow numbers is written anew with the kind's check spelt out, rows kept, and
// the table of the other files' imported rows that it lacks is made.
TEST_F(GatewayTest, AStoredFileGetsItsIndexesOfOnlyTheRowsWithAValueOnOpening) {
    useDatabase("older.db", true);
    ASSERT_EQ(call("Database_Date").status, 0);
    useDatabase("demo.db", true); // lets go of the older file
    ASSERT_EQ(call("Database_Date").status, 0);
    {
        SQLite::Database older(path("older.db"), SQLite::OPEN_READWRITE);
        older.exec(
            "DROP INDEX ta_flow_linked; DROP INDEX ta_flow_by_given_code; DROP INDEX ta_flow_by_aux_serial;"
            "DROP INDEX import_flow_of_dividend; DROP TABLE import_row;"
            "CREATE INDEX ta_flow_by_link ON ta_flow(link_id);"
            "CREATE INDEX ta_flow_by_detail_code ON ta_flow(ztbh, kind, sglsbh);"
            "CREATE INDEX ta_flow_by_serial ON ta_flow(ztbh, kind, has_aux, xh);"
            "CREATE INDEX import_flow_by_dividend ON import_flow(dividend_id);");
        older.exec(
            "CREATE TABLE listed (lsbh TEXT PRIMARY KEY, lslb TEXT NOT NULL CHECK (lslb IN ('SG', 'SH', "
            "'FH')), flow_id INTEGER REFERENCES ta_flow(id) ON DELETE CASCADE, dividend_id INTEGER "
            "REFERENCES ta_dividend(id) ON DELETE CASCADE, CHECK ((flow_id IS NULL) <> (dividend_id IS "
            "NULL)));"
            "INSERT INTO listed SELECT * FROM import_flow;"
            "INSERT INTO listed (lsbh, lslb, flow_id) SELECT 'T-1', 'SG', min(id) FROM ta_flow;"
            "DROP TABLE import_flow; ALTER TABLE listed RENAME TO import_flow;"
            "CREATE INDEX import_flow_by_flow ON import_flow(flow_id);"
            "CREATE INDEX import_flow_by_dividend ON import_flow(dividend_id);");
    }
    const auto flowNumbers = [this] {
        SQLite::Database db(path("older.db"), SQLite::OPEN_READONLY);
        return db
            .execAndGet("SELECT group_concat(lsbh || lslb || ifnull(flow_id, '') || ifnull(dividend_id, ''))"
                        " FROM (SELECT * FROM import_flow ORDER BY lsbh)")
            .getString();
    };
    const std::string before = flowNumbers();
    useDatabase("older.db", false);
    ASSERT_EQ(call("Database_Date").status, 0);
    SQLite::Database opened(path("older.db"), SQLite::OPEN_READONLY);
    SQLite::Statement indexes(opened, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND name IN "
                                      "('ta_flow_by_link', 'ta_flow_by_detail_code', 'ta_flow_by_serial', "
                                      "'import_flow_by_dividend', 'ta_flow_linked', 'ta_flow_by_given_code', "
                                      "'ta_flow_by_aux_serial', 'import_flow_of_dividend') ORDER BY name");
    std::vector<std::string> names;
    while (indexes.executeStep()) {
        names.push_back(indexes.getColumn(0).getString());
        EXPECT_NE(indexes.getColumn(1).getString().find(" WHERE "), std::string::npos) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"import_flow_of_dividend", "ta_flow_by_aux_serial",
                                               "ta_flow_by_given_code", "ta_flow_linked"}));
    EXPECT_EQ(flowNumbers(), before);
    EXPECT_NE(before.find("T-1SG"), std::string::npos);
    const std::string table =
        opened.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'import_flow'").getString();
    EXPECT_NE(table.find("lslb = 'SG' OR lslb = 'SH' OR lslb = 'FH'"), std::string::npos) << table;
    EXPECT_EQ(
        opened.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'import_flow_by_flow'").getInt(),
        1);
    EXPECT_EQ(opened.execAndGet("SELECT count(*) FROM sqlite_master WHERE tbl_name = 'import_row'").getInt(),
              6); // the table and its five indexes
}

// An operator's save waits for the disk once, the first of a session too: the write-ahead log is
// begun when the gateway opens the file, not by that save, which waited for the log's header
// besides (and, for a log file just made, for its folder), on a busy disk longer than the save.
TEST_F(GatewayTest, TheFirstSaveOfASessionWaitsForTheDiskOnce) {
    tdc::test::setDiskFault(tdc::test::DiskFault::None); // the files opened from here on are counted
    useDatabase("stored.db", true);
    ASSERT_EQ(call("Database_Date").status, 0);
    useDatabase("demo.db", true); // lets go of the stored file: its log is written into it and removed
    ASSERT_EQ(call("Database_Date").status, 0);
    useDatabase("stored.db", false);
    ASSERT_EQ(call("TASgsh_Item", "<Param id=\"2\"/>").status, 0); // the dialog opens the record
    for (const char* amount : {"2048.02", "2048.03"}) {
        const long long before = tdc::test::diskSyncs();
        ASSERT_EQ(call("TASgsh_Edit_Yth", std::string("<param id=\"2\" sgje=\"") + amount + "\"/>").status,
                  0);
        EXPECT_EQ(tdc::test::diskSyncs() - before, 1) << amount;
    }
}

TEST_F(GatewayTest, SqlLookingAndXmlSpecialTextRoundTripsLiterally) {
    const std::string nasty = R"(x'); DROP TABLE ta_flow; -- <&>"%_)";
    std::string escaped;
    for (const char c : nasty) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '&')
            escaped += "&amp;";
        else if (c == '"')
            escaped += "&quot;";
        else if (c == '\'')
            escaped += "&apos;";
        else
            escaped += c;
    }
    const std::string memo = "第一行]]>\n第二行\t<b>";
    const long long id =
        add("TASgsh_Add_Yth_mxdm",
            "<param ztbh=\"1\" rq=\"20261225\" qrrq=\"20261228\" sgsl=\"1\" sgje=\"1\" jjdm=\"TD0001\" "
            "jgdm=\"101\" jgmc=\""
                + escaped + "\" sflrfzxx=\"1\" vc_zlbh=\"" + escaped
                + "\" l_xh=\"7\"><![CDATA[第一行]]]]><![CDATA[>\n第二行\t<b>]]></param>");
    const auto item = call("TASgsh_Item", "<Param id=\"" + std::to_string(id) + "\"/>");
    ASSERT_EQ(item.rows.size(), 1u) << item.error;
    EXPECT_EQ(item.at(0, "VC_JGMC"), nasty);
    EXPECT_EQ(item.at(0, "VC_ZLBH"), nasty);
    EXPECT_EQ(item.at(0, "VC_BZ"), memo);
    // The table is still there and the text is no filter: searching for it finds only itself.
    // Set 1's demo flows 1, 2 and 6 (the project investments' own), and this one.
    EXPECT_EQ(call("TASgsh_List", R"(<Param ztbh="1"/>)").rows.size(), 4u);
}

TEST_F(GatewayTest, ADamagedStoredAmountFailsTheListRatherThanShowingIt) {
    ASSERT_EQ(call("TASgsh_List", R"(<Param ztbh="1"/>)").status, 0); // makes the demo database
    SQLite::Database(path("demo.db"), SQLite::OPEN_READWRITE)
        .exec("UPDATE ta_flow SET sgsl = 'x1' WHERE id = (SELECT min(id) FROM ta_flow WHERE kind = 1 AND "
              "ztbh = 1)");
    const auto reply = call("TASgsh_List", R"(<Param ztbh="1"/>)");
    EXPECT_LT(reply.status, 0);
    EXPECT_NE(reply.error.find("损坏"), std::string::npos) << reply.error;
    EXPECT_TRUE(reply.xml.empty());
}
