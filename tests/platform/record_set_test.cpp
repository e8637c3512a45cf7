// Replies of the gateway as typed record sets: null apart from empty, names without regard to
// case, every decimal kept, and a reply that cannot be read is an error, never an empty list.

#include "platform/record_set.h"
#include "platform/xml.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace tdc;

namespace {

// Used by two tests that expect these exact values. Row 0 has six decimals against a Scale of 2
// and an empty VC_MC; row 1 has no D_RQ and writes VC_MC in small letters.
const QByteArray Reply = R"(<RecordSet>
  <Field Name="L_ID" Type="integer"/>
  <Field Name="EN_JE" Type="decimal" Scale="2"/>
  <Field Name="D_RQ" Type="date"/>
  <Field Name="VC_MC" Type="text"/>
  <Row L_ID="2" EN_JE="12.345678" D_RQ="20261228" VC_MC=""/>
  <Row L_ID="1" EN_JE="-0.01" vc_mc="乙&amp;&lt;"/>
</RecordSet>)";

TEST(RecordSet, ReadsTypedFieldsNullsAndEveryDecimal) {
    QString error;
    const auto records = RecordSet::fromXml(Reply, &error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->rowCount(), 2);
    EXPECT_EQ(records->fieldIndex(u"vc_mc"), 3);
    // Scale describes the field and must not round the value: all six decimals come back.
    EXPECT_EQ(records->value(0, u"EN_JE").toDecimal().toPlain(), QStringLiteral("12.345678"));
    EXPECT_EQ(records->value(0, u"D_RQ").toDate(), QDate(2026, 12, 28));
    EXPECT_FALSE(records->isNull(0, 3)); // empty text
    EXPECT_TRUE(records->isNull(1, 2));  // absent: null
    EXPECT_EQ(records->value(1, u"VC_MC").toString(), QStringLiteral("乙&<"));
}

// Values belong to a field by attribute name, not by position. The second row starts with the last
// field, and the third puts VC_B before a differently spelled VC_A; a reader that relied on the
// order would fill the wrong columns.
TEST(RecordSet, ReadsRowsWhateverTheOrderAndSpellingOfTheirAttributes) {
    const QByteArray reply = R"(<RecordSet><Field Name="L_ID" Type="integer"/><Field Name="VC_A" Type="text"/>
        <Field Name="VC_B" Type="text"/><Field Name="D_RQ" Type="date"/>
        <Row L_ID="1" D_RQ="20261228"/><Row D_RQ="20260101" vc_b="b" L_ID="2"/>
        <Row VC_B="c" Vc_A="a"/></RecordSet>)";
    const QByteArray sent = reply;
    const auto records = RecordSet::fromXml(reply);
    ASSERT_TRUE(records);
    EXPECT_EQ(reply, sent); // the caller's text is read, not changed
    ASSERT_EQ(records->rowCount(), 3);
    EXPECT_TRUE(records->isNull(0, 1));
    EXPECT_TRUE(records->isNull(0, 2));
    EXPECT_EQ(records->value(0, u"D_RQ").toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(records->value(1, u"L_ID").toInt(), 2);
    EXPECT_EQ(records->value(1, u"VC_B").toString(), QStringLiteral("b"));
    EXPECT_EQ(records->value(1, u"D_RQ").toDate(), QDate(2026, 1, 1));
    EXPECT_TRUE(records->isNull(2, 0));
    EXPECT_EQ(records->value(2, u"VC_A").toString(), QStringLiteral("a"));
    EXPECT_EQ(records->value(2, u"VC_B").toString(), QStringLiteral("c"));
}

TEST(RecordSet, KeepsEveryTextOfAColumnWithManyDifferentAndRepeatedOnes) {
    QByteArray reply = R"(<RecordSet><Field Name="VC_MC" Type="text"/>)";
    // Even rows hold their own number, which gives 500 different texts, while odd rows repeat the
    // digits 0 to 6.
    for (int i = 0; i < 1000; ++i)
        reply += "<Row VC_MC=\"" + QByteArray::number(i % 2 == 0 ? i : i % 7) + "\"/>";
    reply += "</RecordSet>";
    const auto records = RecordSet::fromXml(reply);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->rowCount(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(records->value(i, 0).toString(), QString::number(i % 2 == 0 ? i : i % 7)) << i;
    // Rows 3 and 17 both hold "3", since 17 % 7 is 3. Changing one must leave the other alone,
    // even if equal texts share their storage.
    records->setValue(3, 0, Value(QStringLiteral("changed")));
    EXPECT_EQ(records->value(3, 0).toString(), QStringLiteral("changed"));
    EXPECT_EQ(records->value(17, 0).toString(), QStringLiteral("3")); // the same text, another row
}

// A long reply is read in pieces: every row of every piece is read as XML reads it, however the
// reply is laid out, and a reply cut short is an error, never a shorter list.
TEST(RecordSet, ReadsALongReplyPieceByPieceWhateverItsLayout) {
    // The layout is meant to mislead a reader that only searches for tag ends: a comment before
    // the root, values in single quotes, and a tag end inside a value.
    QByteArray reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- 列表 -->\n<RecordSet>\n"
                       "<Field Name=\"L_ID\" Type=\"integer\"/><Field Name=\"VC_MC\" Type=\"text\"/>\n";
    const int rows = 10000;
    for (int i = 0; i < rows; ++i) {
        reply += "  <Row L_ID=\"" + QByteArray::number(i) + "\" VC_MC='a/>b " + QByteArray::number(i)
                 + " &quot;&gt;'/>\n";
        // Rows 0, 3000, 6000 and 9000 are each followed by a row inside a comment. If those four
        // were read, the count would be 10004.
        if (i % 3000 == 0) reply += "  <!-- <Row L_ID=\"-1\"/> -->\n";
    }
    reply += "</RecordSet>\n";
    QString error;
    const auto records = RecordSet::fromXml(reply, &error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->rowCount(), rows);
    // The first and last rows, and the rows on both sides of 4096 and 8192, so that a row lost or
    // doubled where one piece meets the next would show.
    for (const int i : {0, 4095, 4096, 8191, 8192, rows - 1}) {
        EXPECT_EQ(records->value(i, u"L_ID").toInt(), i);
        EXPECT_EQ(records->value(i, u"VC_MC").toString(), QStringLiteral("a/>b %1 \">").arg(i));
    }
    // A record set without fields or rows is a valid reply with an empty list, unlike the cut
    // replies below, which give no record set.
    const auto empty = RecordSet::fromXml("<RecordSet/>", &error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(empty->rowCount(), 0);
    // The first cut removes the closing tag of the root, 12 characters, and the line ends on both
    // sides of it, so each row is whole and only the end is missing. The second falls in the
    // middle of the reply, and the third inside the tag of row 9000.
    for (const qsizetype cut : {reply.size() - 14, reply.size() / 2, reply.indexOf("VC_MC='a/>b 9000")}) {
        // Cleared in each round, so that a message left from the round before cannot pass for a
        // new one.
        error.clear();
        EXPECT_FALSE(RecordSet::fromXml(reply.left(cut), &error)) << cut;
        EXPECT_FALSE(error.isEmpty()) << cut;
    }
}

TEST(RecordSet, SortsNumbersAndTextAndLocatesWithoutRegardToCase) {
    auto records = RecordSet::fromXml(Reply);
    records->sortBy(QStringLiteral("en_je DESC"));
    EXPECT_EQ(records->value(0, u"L_ID").toInt(), 2);
    records->sortBy(QStringLiteral("L_ID ASC"));
    EXPECT_EQ(records->value(0, u"L_ID").toInt(), 1);
    // The key is given as text although the field is an integer, and must still match. The result
    // is the row in the present order: after sorting by L_ID, 2 stands in row 1.
    EXPECT_EQ(records->locate({records->fieldIndex(u"L_ID")}, {Value(QStringLiteral("2"))}, true), 1);
    records->removeRow(0);
    // An empty sort text must not bring back the row with L_ID 1 that was just removed.
    records->sortBy(QString());
    EXPECT_EQ(records->rowCount(), 1); // a row removed on the client stays removed
}

// Nulls come first ascending and last descending, equal keys keep the reply's order, and texts
// follow the Chinese collation, numbers in them by value.
TEST(RecordSet, SortsWithNullsAtTheEndsAndTiesInReplyOrder) {
    // Row 2 has neither amount nor name, and three rows share the amount 2.00. The amount of row 5
    // is too large for a 64-bit integer, and a double would lose its decimals.
    const auto records = RecordSet::fromXml(R"(<RecordSet>
  <Field Name="L_ID" Type="integer"/><Field Name="EN_JE" Type="decimal" Scale="2"/>
  <Field Name="VC_MC" Type="text"/>
  <Row L_ID="1" EN_JE="2.00" VC_MC="乙"/>
  <Row L_ID="2"/>
  <Row L_ID="3" EN_JE="-1.50" VC_MC="甲10"/>
  <Row L_ID="4" EN_JE="2.00" VC_MC="乙"/>
  <Row L_ID="5" EN_JE="100000000000000000000.01" VC_MC="甲9"/>
  <Row L_ID="6" EN_JE="2.00" VC_MC="甲9"/>
</RecordSet>)");
    ASSERT_TRUE(records);
    // Sorts the same records again on each call and joins their ids into one string, which stays
    // readable because each id has one digit.
    const auto order = [&](const char* sort) {
        records->sortBy(QString::fromUtf8(sort));
        QString ids;
        for (int row = 0; row < records->rowCount(); ++row)
            ids += QString::number(records->value(row, 0).toInt());
        return ids;
    };
    // Ascending: the null of 2, then -1.50, the three equal amounts of 1, 4 and 6, and the large
    // one of 5. Descending is not the mirror image, because 1, 4 and 6 keep their order.
    EXPECT_EQ(order("EN_JE ASC"), QStringLiteral("231465"));
    EXPECT_EQ(order("EN_JE DESC"), QStringLiteral("514632"));
    // The null comes first, then 甲9 twice, 甲10 and 乙 twice. Compared character by character, 甲10
    // would come before 甲9.
    EXPECT_EQ(order("VC_MC ASC"), QStringLiteral("256314"));
    EXPECT_EQ(order("VC_MC DESC"), QStringLiteral("143562"));
    // The last sort left L_ID 1 in row 0, so that is the row removed.
    records->removeRow(0);
    EXPECT_EQ(order("L_ID ASC"), QStringLiteral("23456")); // a row removed on the client stays removed
}

// Two kinds of failure: text that breaks off inside a tag, and well-formed XML whose root is not a
// record set.
TEST(RecordSet, AReplyThatCannotBeReadIsAnError) {
    QString error;
    EXPECT_FALSE(RecordSet::fromXml("<RecordSet><Row", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(RecordSet::fromXml("<Other/>", &error)); // no record set at all
}

TEST(Xml, EscapesEveryValueAndSplitsTheEndOfACdataSection) {
    // A raw line break in an attribute would be read back as a space, so it is written as a
    // character reference. Numbers take the general form, here 1E-6, and dates eight digits. The
    // end mark of a CDATA section cannot stand inside one, so the text is split after its two
    // brackets and goes on in a second section.
    const QString text = Xml(QStringLiteral("param"))
                             .set(u"a", QStringLiteral("\"&'<>\n"))
                             .set(u"n", *Decimal::parse(u"0.000001"))
                             .set(u"d", QDate(2026, 1, 2))
                             .cdata(QStringLiteral("x]]>y"))
                             .text();
    EXPECT_EQ(text, QStringLiteral("<param a=\"&quot;&amp;&apos;&lt;&gt;&#10;\" n=\"1E-6\" d=\"20260102\">"
                                   "<![CDATA[x]]]]><![CDATA[>y]]></param>"));
    // Reading the attributes back must undo the escaping, the line break included.
    const auto attributes = readAttributes(text);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->value(QStringLiteral("a")), QStringLiteral("\"&'<>\n"));
}

} // namespace
