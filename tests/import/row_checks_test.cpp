// Each file's row checks, in the order the operator meets them: one good row per file, changed
// one column at a time.
#include "import/interface_files.h"

#include <gtest/gtest.h>

using namespace tdc;

namespace {

// Returns a fresh row that passes every check of the numbered file, so that a test which then
// changes one column knows which check spoke. The default branch serves file 6. Columns left empty
// here, such as DQR and JXR in file 4, are ones the checks accept empty alongside the row's other
// values.
FileRow goodRow(int file) {
    switch (file) {
    case 1:
        return {{"LSBH", "900001"},    {"CPDM", "TD0201"},    {"FSRQ", "20261228"}, {"LSLB", "SG"},
                {"FSJE", "800000.00"}, {"FSFE", "788177.34"}, {"YJBCJE", ""},       {"GLLSBH", ""}};
    case 2:
        return {{"LSBH", "1"},        {"CPDM", "TD0201"}, {"FYLB", "GLF"}, {"KSRQ", "20261228"},
                {"JSRQ", "20271228"}, {"JFYJ", "1"},      {"FL", "0.005"}, {"NJXTS", "365"},
                {"GLLSBH", "4"},      {"SFJT", "1"}};
    case 3:
        return {{"LSBH", ""},         {"GLLSBH", "4"},  {"CPDM", "TD0201"},
                {"JYRQ", "20261228"}, {"YWLB", "1901"}, {"ZQDM", "LC0001"},
                {"CJJE", "5.00"},     {"CJSL", "5.00"}, {"JYFY", "0"}};
    case 4:
        return {{"GLLSBH", "4"},     {"CPDM", "TD0201"},   {"HTID", "501"}, {"HTBH", "HT-1"},
                {"HTMC", "项目"},    {"JYRQ", "20261228"}, {"HTLB", "1"},   {"YWLB", "CJQR"},
                {"QXR", "20261228"}, {"DQR", ""},          {"SCJXR", ""},   {"CKJE", "1000"},
                {"DQFKJE", "1042"},  {"FY", "0"},          {"FXFS", "4"},   {"TZXZ", "0"},
                {"TZLX", "8"},       {"GQLB", ""},         {"QTSYQ", "0"},  {"HKBJ", "0"},
                {"HKLX", "0"},       {"JXR", ""},          {"TXHY", "3"}};
    case 5:
        return {{"RQ", "20261228"},  {"CPDM", "TD0201"}, {"HTBH", "HT-1"}, {"QXR", "20261228"},
                {"DQR", "20271228"}, {"LL", "0.042"},    {"NJXTS", "365"}};
    default:
        return {{"ZTBH", "2"},     {"PZRQ", "20261228"}, {"SFLB", "140"},
                {"JE", "1000.23"}, {"CPDM", ""},         {"GLLSBH", "4"}};
    }
}

// One check to run: the number of the file, the columns to overwrite in its good row and the
// verdict to expect. An empty list of changes tests the good row itself.
struct Case {
    int file;
    std::vector<std::pair<const char*, const char*>> changes;
    const char* expected; // "" passes, "FORMAT" a format error, else the text after 第N
};

// Checks the changed row as if it stood alone: the null pointer takes the place of the file's
// first row, so no comparison with earlier rows takes part. The host codes are the investment
// types the row may use.
RowVerdict verdictOf(const Case& c, const QStringList& hostCodes = investmentTypeCodes()) {
    FileRow row = goodRow(c.file);
    for (const auto& [column, value] : c.changes)
        row[QString::fromUtf8(column)] = QString::fromUtf8(value);
    return checkRow(interfaceFile(c.file), row, {hostCodes, nullptr});
}

// Folds the verdict into one text, so that its kind and its message are compared in a single step
// and a refusal of the wrong kind shows up as a difference in text.
void expectVerdict(const Case& c, const RowVerdict& verdict) {
    const QString expected = QString::fromUtf8(c.expected);
    const QString got = verdict.kind == RowVerdict::Pass          ? QString()
                        : verdict.kind == RowVerdict::FormatError ? QStringLiteral("FORMAT")
                                                                  : verdict.message;
    // Names the first changed column to tell the many cases of a table apart. A good row has no
    // changes, so the list is tested for being empty before its first element is read.
    EXPECT_EQ(got, expected) << "file " << c.file << " changes "
                             << (c.changes.empty() ? "" : c.changes[0].first);
}

} // namespace

// A row reports one fault, so the expected texts also fix the order of the checks. For KSRQ in
// file 2, "2026122" is a number and gets as far as the date check, which refuses its seven digits,
// while "2026122x" already stops as a format error.
TEST(RowChecks, MeetTheOperatorInTheirOrder) {
    // What may be empty depends on the file, the column and the row's other values. An empty
    // YJBCJE passes with LSLB "SG" but is a format error with "SH", and "FH" passes without FSFE.
    // In file 4 an empty HTLB gets the text of a bad code, whereas an empty TZXZ gets the one for
    // a required field. Equal start and end dates pass; the start is refused from one day later.
    const Case cases[] = {
        {1, {}, ""},
        {1, {{"LSLB", "sg"}}, "行流水类别格式非法！"},
        {1, {{"LSBH", ""}}, "FORMAT"}, // the number test comes before the required test
        {1, {{"FSJE", "1,000.00"}}, "FORMAT"},
        {1, {{"FSJE", "inf"}}, "FORMAT"},
        {1, {{"FSRQ", "2026122"}}, "行日期格式非法！"},
        {1, {{"FSRQ", "20260230"}}, ""}, // no calendar test here; the gateway refuses it
        {1, {{"CPDM", ""}}, "行数据必填项为空！"},
        {1, {{"LSLB", "SH"}, {"YJBCJE", ""}, {"GLLSBH", "900001"}}, "FORMAT"},
        {1, {{"LSLB", "SH"}, {"YJBCJE", "1"}, {"GLLSBH", "900001"}}, ""},
        {1, {{"LSLB", "FH"}, {"FSFE", ""}, {"YJBCJE", "1"}, {"GLLSBH", "900001"}}, ""},
        {1, {{"LSLB", "FH"}, {"CPDM", ""}, {"YJBCJE", "1"}, {"GLLSBH", "900001"}}, "行数据必填项为空！"},
        {2, {}, ""},
        {2, {{"JSRQ", ""}}, ""},
        {2, {{"KSRQ", "2026122x"}}, "FORMAT"},
        {2, {{"KSRQ", "2026122"}}, "行开始日期格式非法！"},
        {2, {{"JSRQ", "2027"}}, "行结束日期格式非法！"},
        {2, {{"KSRQ", "20170301"}, {"JSRQ", "20170228"}}, "行开始日期大于结束日期！"},
        {2, {{"KSRQ", "20170228"}, {"JSRQ", "20170228"}}, ""},
        {2, {{"FYLB", "glf"}}, "行费用类别格式非法！"},
        {2, {{"SFJT", ""}}, "行数据必填项为空！"},
        {3, {}, ""},
        {3, {{"YWLB", "1911"}}, "行业务类别格式非法！"},
        {3, {{"JYRQ", "202612280"}}, "行交易日期格式非法！"},
        {3, {{"ZQDM", ""}}, "行数据必填项为空！"},
        {4, {}, ""},
        {4, {{"HTLB", "a"}}, "行合同类别格式非法！"},
        {4, {{"HTLB", ""}}, "行合同类别格式非法！"},
        {4, {{"YWLB", "XX"}}, "行业务类别格式非法！"},
        {4, {{"QXR", "2026"}}, "行起息日格式非法！"},
        {4, {{"DQR", "abc"}}, "FORMAT"},
        {4, {{"SCJXR", "2026"}}, "行首次结息日格式非法！"},
        {4, {{"FXFS", ""}}, "行付息方式格式非法！"},
        {4, {{"TZXZ", "2"}}, "行投资性质格式非法！"},
        {4, {{"TZXZ", ""}}, "行数据必填项为空！"},
        {4, {{"TZLX", "5"}}, "行投资类型格式非法！"},
        {4, {{"GQLB", "3"}}, "行股权类别格式非法！"},
        {4, {{"QTSYQ", ""}}, "行其他收益权类别格式非法！"},
        {4, {{"HKBJ", ""}}, "FORMAT"},
        {4, {{"JXR", "2026"}}, "行结息日格式非法！"},
        {4, {{"TXHY", ""}}, "行投向行业格式非法！"},
        {4, {{"HTMC", ""}}, "行数据必填项为空！"},
        {5, {}, ""},
        {5, {{"DQR", ""}}, ""},
        {5, {{"RQ", "2026122"}}, "行日期格式非法！"},
        {5, {{"DQR", "2027"}}, "行到期日期格式非法！"},
        {5, {{"QXR", "20271229"}}, "行起息日大于到期日！"},
        {5, {{"QXR", "20271228"}}, ""},
        {5, {{"HTBH", ""}}, "行数据必填项为空！"},
        {6, {}, ""},
        {6, {{"PZRQ", ""}}, "行日期为空或格式非法！"},
        {6, {{"PZRQ", "2026-12-28"}}, "FORMAT"},
        {6, {{"PZRQ", "2026122"}}, "行日期为空或格式非法！"},
        {6, {{"ZTBH", ""}}, "行数据账套编号和产品代码不可都为空！"},
        {6, {{"ZTBH", ""}, {"CPDM", "TD0201"}}, ""},
        {6, {{"JE", ""}}, "行数据必填项为空！"},
    };
    for (const Case& c : cases)
        expectVerdict(c, verdictOf(c));
}

TEST(RowChecks, TheForfaitingFrameTakesFewerInvestmentTypes) {
    // The same row passes in the table above, where the longer list of codes applies, so the
    // refusal here comes from the host's list alone.
    const Case eight{4, {{"TZLX", "8"}}, "行投资类型格式非法！"};
    expectVerdict(eight, verdictOf(eight, forfaitingInvestmentTypeCodes()));
    const Case four{4, {{"TZLX", "4"}}, ""};
    expectVerdict(four, verdictOf(four, forfaitingInvestmentTypeCodes()));
}

// The first row of a fee file decides the accrual flag for the whole file, since the flag also
// picks the gateway method that receives the rows. Rows with different flags could not go out in
// one call.
TEST(RowChecks, AFeeFileOfMixedAccrualsIsRefusedAtTheFirstRowThatDiffers) {
    const FileRow first = goodRow(2);
    FileRow other = first;
    other["SFJT"] = QStringLiteral("0");
    // The first row carries SFJT "1" and this one "0". Compared with itself, the first row must
    // pass.
    const RowVerdict verdict = checkRow(interfaceFile(2), other, {investmentTypeCodes(), &first});
    EXPECT_EQ(verdict.message, QStringLiteral("行是否计提与前面各行不一致！"));
    EXPECT_TRUE(checkRow(interfaceFile(2), first, {investmentTypeCodes(), &first}).passed());
    // SFJT "1" selects the first method and "0" the second. Without a first row, as for a file
    // with no rows, the second is the one returned.
    EXPECT_EQ(methodOf(interfaceFile(2), &first), QStringLiteral("imp_Tdyth_FYXX"));
    EXPECT_EQ(methodOf(interfaceFile(2), &other), QStringLiteral("imp_Tdyth_YTTX"));
    EXPECT_EQ(methodOf(interfaceFile(2), nullptr), QStringLiteral("imp_Tdyth_YTTX"));
}

TEST(RowChecks, ItemsCarryTheValuesAsReadWithTheInvestmentTypeTranslated) {
    // Pairs of the code in the file and the code sent. The mapping can't be reversed: both "1" and
    // "8" go out as "2", while "2" goes out as "1". An empty code stays empty.
    const std::pair<const char*, const char*> mapped[] = {{"1", "2"}, {"2", "1"}, {"3", "3"}, {"4", "4"},
                                                          {"8", "2"}, {"9", "9"}, {"", ""}};
    for (const auto& [file, sent] : mapped) {
        FileRow row = goodRow(4);
        row["TZLX"] = QString::fromUtf8(file);
        // A new writer for each code, because items pile up in it until they are taken; an earlier
        // row's TZLX could otherwise satisfy the search.
        ItemsXml items;
        addItem(items, interfaceFile(4), row);
        EXPECT_TRUE(items.take().contains(QStringLiteral("TZLX=\"%1\"").arg(sent).toUtf8())) << file;
    }
    FileRow row = goodRow(6);
    // The value holds each character that needs escaping in an XML attribute, a line break, and
    // text outside ASCII that must come through unchanged.
    row["JE"] = QStringLiteral("1000.23 <&\"'\n金额>");
    ItemsXml items;
    addItem(items, interfaceFile(6), row);
    addItem(items, interfaceFile(6), goodRow(6));
    // Escaped as the gateway reads it back, every row one Item inside one Param, in UTF-8.
    EXPECT_EQ(
        QString::fromUtf8(items.take()),
        QStringLiteral("<Param><Item fundid=\"2\" date=\"20261228\" fylb=\"140\" "
                       "je=\"1000.23 &lt;&amp;&quot;&apos;&#10;金额&gt;\" ywlb=\"3110\" lzqkvglbh=\"4\"/>"
                       "<Item fundid=\"2\" date=\"20261228\" fylb=\"140\" je=\"1000.23\" ywlb=\"3110\" "
                       "lzqkvglbh=\"4\"/></Param>"));
    EXPECT_EQ(ItemsXml().take(), QByteArrayLiteral("<Param></Param>"));
}

TEST(RowChecks, NumbersAreReadAsTheChecksReadThem) {
    // Surrounding blanks, a sign, an exponent and a bare leading or trailing point are accepted;
    // thousands separators and full-width digits are not. "1e400" is well formed but lies beyond
    // the range of a double, which ends near 1.8e308.
    const std::pair<const char*, bool> cases[] = {
        {"12.50", true}, {"-1", true},     {"+.5", true},  {"7.", true},
        {"1e5", true},   {" 12 ", true},   {"", false},    {"-", false},
        {".", false},    {"1.2.3", false}, {"12a", false}, {"1e400", false},
        {"NaN", false},  {"１２", false},  {"--1", false}, {"1,000.00", false},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(isDecimalNumber(QString::fromUtf8(text)), number) << text;
    // 254 nines come to about 1e254, still within a double, so length alone is no reason to refuse
    // a number.
    EXPECT_TRUE(isDecimalNumber(QString(254, u'9')));
    EXPECT_FALSE(isDecimalNumber(QString(400, u'9'))); // no finite number
}
