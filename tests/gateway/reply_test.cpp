// The record set a method answers, written out as the reply's XML: nulls left out wherever they
// fall in a row, empty text kept, special characters escaped, decimals padded and never cut.

#include "gateway/methods.h"
#include "gateway/statement.h"
#include "gateway/xml.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using gw::Field;
using gw::RecordSet;
using enum gw::FieldType;

TEST(GatewayReply, WritesEveryRowCellByCellInFieldOrder) {
    RecordSet set({{"L_ID", Integer}, {"EN_JE", Decimal, 2}, {"D_RQ", Date}, {"VC_MC", Text}});
    set.addRow({"1", "12.5", "2026-12-28", "A&B"});
    set.addRow({std::nullopt, "7", std::nullopt, ""});
    set.addRow({"3", std::nullopt, "2026-01-02", std::nullopt});
    set.addRow({"4", "0.125", std::nullopt, "<\"x\">\n\t'"});
    ASSERT_EQ(set.rowCount(), 4u);
    EXPECT_EQ(set.toXml(), "<RecordSet><Field Name=\"L_ID\" Type=\"integer\"/>"
                           "<Field Name=\"EN_JE\" Type=\"decimal\" Scale=\"3\"/>"
                           "<Field Name=\"D_RQ\" Type=\"date\"/><Field Name=\"VC_MC\" Type=\"text\"/>"
                           "<Row L_ID=\"1\" EN_JE=\"12.500\" D_RQ=\"20261228\" VC_MC=\"A&amp;B\"/>"
                           "<Row EN_JE=\"7.000\" VC_MC=\"\"/>"
                           "<Row L_ID=\"3\" D_RQ=\"20260102\"/>"
                           "<Row L_ID=\"4\" EN_JE=\"0.125\" VC_MC=\"&lt;&quot;x&quot;&gt;&#10;&#9;&apos;\"/>"
                           "</RecordSet>");
}

TEST(GatewayReply, KeepsAValueOfAnyLength) {
    RecordSet set({{"VC_BZ", Text}, {"L_XH", Integer}});
    const std::string memo(100000, 'x');
    set.addCell(memo.data(), memo.size());
    set.addCell("1", 1);
    const std::string xml = set.toXml();
    EXPECT_NE(xml.find("<Row VC_BZ=\"" + memo + "\" L_XH=\"1\"/>"), std::string::npos);
}

TEST(GatewayReply, GivesBackACellAsTheReplyCarriesIt) {
    RecordSet set({{"ID", Integer}, {"MC", Text}, {"RQ", Date}, {"JE", Decimal, 2}});
    set.addRow({"1", std::nullopt, "2026-12-28", "5"});
    set.addRow({"2", "A&B \"x\" ID=\"\n", std::nullopt, "0.125"});
    EXPECT_EQ(set.value(1, "MC"), "A&B \"x\" ID=\"\n");
    EXPECT_EQ(set.value(1, "RQ"), std::nullopt);
    EXPECT_EQ(set.value(0, "MC"), std::nullopt);
    EXPECT_EQ(set.value(0, "RQ"), "20261228");
    EXPECT_EQ(set.value(1, "ID"), "2");
    EXPECT_EQ(set.value(2, "ID"), std::nullopt);
    EXPECT_EQ(set.value(1, "XX"), std::nullopt);
    // The first row was written before the second widened its field, and is written again.
    EXPECT_NE(set.toXml().find("<Row ID=\"1\" RQ=\"20261228\" JE=\"5.000\"/>"), std::string::npos);

    // A field widened by its first row: its Field is written again.
    RecordSet first({{"JE", Decimal, 2}, {"MC", Text}});
    first.addRow({"0.125", "x"});
    EXPECT_EQ(std::move(first).toXml().view(),
              "<RecordSet><Field Name=\"JE\" Type=\"decimal\" Scale=\"3\"/><Field Name=\"MC\" "
              "Type=\"text\"/><Row JE=\"0.125\" MC=\"x\"/></RecordSet>");
}

// A list of many rows has its rows written by other threads in batches while its statement
// steps: the reply is the one that the rows written one cell at a time in their order give, nulls,
// escapes and a decimal wider than its field in a late batch included, whatever the number of
// rows about a batch's end.
TEST(GatewayReply, AListWrittenInBatchesIsTheListWrittenCellByCell) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, je TEXT, rq TEXT, mc TEXT, xh INTEGER)");
    SQLite::Statement insert(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?)");
    for (int i = 1; i <= 10000; ++i) {
        insert.bind(1, i);
        if (i % 11 != 0) insert.bind(2, std::to_string(i) + (i == 7001 ? ".125" : i % 3 ? ".5" : ""));
        if (i % 13 != 0) insert.bind(3, "2026-12-" + std::to_string(10 + i % 19));
        insert.bind(4, i % 5 == 0 ? std::string() : "第" + std::to_string(i) + "笔 <\"&\">\n");
        if (i % 17 != 0) insert.bind(5, i * 7);
        insert.exec();
        insert.reset();
        insert.clearBindings();
    }
    const std::vector<Field> fields = {
        {"L_ID", Integer}, {"EN_JE", Decimal, 2}, {"D_RQ", Date}, {"VC_MC", Text}, {"L_XH", Integer}};
    for (const int rows : {2047, 2048, 2049, 4096, 6000, 10000}) {
        const std::string sql =
            "SELECT id, je, rq, mc, xh FROM t WHERE id <= " + std::to_string(rows) + " ORDER BY id";
        RecordSet expected(fields);
        SQLite::Statement select(db, sql);
        while (select.executeStep())
            for (int c = 0; c < 5; ++c) {
                if (select.getColumn(c).isNull()) {
                    expected.addNull();
                    continue;
                }
                const std::string text = select.getColumn(c).getString();
                expected.addCell(text.data(), text.size());
            }
        RecordSet written = gw::querySet(db, fields, sql, {});
        EXPECT_EQ(written.rowCount(), size_t(rows));
        EXPECT_EQ(std::move(written).toXml().view(), std::move(expected).toXml().view()) << rows << " rows";
    }
    gw::forgetStatements(db);
}
