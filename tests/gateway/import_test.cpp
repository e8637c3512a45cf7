// The TA interface file on the demo database: its rows become main flows, exits and income
// extractions marked as imported, or the whole file is refused, naming the row.

#include "gateway_fixture.h"

#include <SQLiteCpp/Database.h>
#include <map>

namespace {

std::string flowItem(const char* lsbh, const char* kind, const char* date, const char* amount,
                     const char* shares, const char* link, const char* product = "TD0201") {
    return std::string("<Item lsbh=\"") + lsbh + "\" cpdm=\"" + product + "\" fsrq=\"" + date + "\" fsje=\""
           + amount + "\" fsfe=\"" + shares + "\" lslb=\"" + kind + "\" yjbcje=\"1.00\" gllsbh=\"" + link
           + "\"/>";
}

const std::string goodFile = "<Param>" + flowItem("900001", "SG", "20261228", "800000.00", "788177.34", "")
                             + flowItem("900002", "SH", "20261228", "101500.00", "100000.00", "900001")
                             + flowItem("900003", "FH", "20261228", "5200.00", "", "900001") + "</Param>";

} // namespace

TEST_F(GatewayTest, TheTaFileStoresItsRowsAsImportedRecordsLinkedByFlowNumber) {
    ASSERT_EQ(call("imp_Tdyth_ZJCYTCSYTQLS", goodFile).status, 0)
        << call("imp_Tdyth_ZJCYTCSYTQLS", goodFile).error;
    const auto flows = call("TASgsh_List", R"(<Param ztbh="2"/>)");
    ASSERT_EQ(flows.rows.size(), 2u);
    EXPECT_EQ(flows.at(1, "L_CLBZ"), "2");
    EXPECT_EQ(flows.at(1, "EN_SGJE"), "800000.00");
    EXPECT_EQ(flows.at(1, "D_QRRQ"), "20261228");
    const std::string flow = flows.at(1, "L_ID");
    const auto exits = call("TAsh_List_Yth", "<Param ztbh=\"2\" l_lzqkvglbh=\"" + flow + "\"/>");
    ASSERT_EQ(exits.rows.size(), 1u);
    EXPECT_EQ(exits.at(0, "L_CLBZ"), "2");
    EXPECT_EQ(exits.at(0, "EN_YJTCJE"), "1.00");
    const auto dividends = call("TAFH_List_Yth", "<Param ztbh=\"2\" l_lzqkvglbh=\"" + flow + "\"/>");
    ASSERT_EQ(dividends.rows.size(), 1u);
    EXPECT_EQ(dividends.at(0, "L_CLBZ"), "2");
    EXPECT_EQ(call("Tdyth_Check_SGlsbh", R"(<Param lsbh="900001"/>)").at(0, "CNT"), "1");
    EXPECT_EQ(call("Tdyth_Check_SGlsbh", R"(<Param lsbh="900002"/>)").at(0, "CNT"), "0"); // an exit
    EXPECT_EQ(call("GetFundInfo_ztbh", R"(<Param CPDM="TD0201"/>)").at(0, "l_fundid"), "2");
    EXPECT_TRUE(call("GetFundInfo_ztbh", R"(<Param CPDM=""/>)").rows.empty());

    // Deleting the main flow takes its flow number with it: the file may come again.
    ASSERT_GE(call("TASgsh_Del_Yth", "<Param id=\"" + flow + "\"/>").status, 0);
    EXPECT_EQ(call("Tdyth_Check_SGlsbh", R"(<Param lsbh="900001"/>)").at(0, "CNT"), "0");
}

TEST_F(GatewayTest, ATaFileWithABadRowIsRefusedWholeNamingTheRow) {
    struct Case {
        std::string second; // the file's second row, after a good main flow
        const char* refusal;
    };
    const Case cases[] = {
        {flowItem("900002", "SH", "20261228", "1.00", "1.00", "999999"),
         "第2行：关联流水编号999999不是已导入的资金参与流水"},
        {flowItem("900002", "SG", "20260230", "1.00", "1.00", ""), "第2行：发生日期不是正确的日期：20260230"},
        {flowItem("900002", "SG", "20261228", "1.00", "1.00", "", "NOSUCH"), "第2行：产品代码NOSUCH不存在"},
        {flowItem("900001", "SG", "20261228", "1.00", "1.00", ""), "第2行：流水编号900001已存在"},
        {flowItem("900002", "SH", "20261228", "1.00", "788177.35", "900001"), "第2行：可赎回份额不足"},
        {flowItem("900002", "FH", "20261228", "1.005", "", "900001"), "第2行：分红金额最多2位小数：1.005"},
    };
    for (const Case& c : cases) {
        const auto reply = call("imp_Tdyth_ZJCYTCSYTQLS",
                                "<Param>" + flowItem("900001", "SG", "20261228", "800000.00", "788177.34", "")
                                    + c.second + "</Param>");
        EXPECT_LT(reply.status, 0) << c.refusal;
        EXPECT_EQ(reply.error, c.refusal);
        EXPECT_EQ(call("Tdyth_Check_SGlsbh", R"(<Param lsbh="900001"/>)").at(0, "CNT"), "0") << c.refusal;
    }
}

// A file's rows are read one at a time from the text: however the text is laid out, each row is
// read as XML reads it, and a text that is not well-formed anywhere stores nothing.
TEST_F(GatewayTest, AFileIsReadRowByRowAndStoredOnlyWhenAllOfItIsWellFormed) {
    const std::string first = flowItem("900001", "SG", "20261228", "800000.00", "788177.34", "");
    const std::string laidOut =
        "<?xml version=\"1.0\"?>\n<!-- 导入 -->\n<Param note='a &gt; b &amp; \"c\"'>\n  " + first
        + "\n  <!-- <Item lsbh=\"1\"/> -->\n  <Other><Item lsbh=\"2\"/></Other>\n"
        + R"(  <ITEM lsbh = '900002' cpdm="TD0201" fsrq="20261228" fsje="1.00" fsfe=">1" )"
        + R"(lslb="SG" yjbcje="" gllsbh=""></ITEM>)" + "\n</Param>\n";
    const auto stored = call("imp_Tdyth_ZJCYTCSYTQLS", laidOut);
    EXPECT_LT(stored.status, 0); // ">1" is no number of shares: the second row, read as written
    EXPECT_EQ(stored.error.rfind("第2行：", 0), 0u) << stored.error;
    std::string fixed = laidOut;
    fixed.replace(fixed.find("\">1\""), 4, "\"1\"");
    ASSERT_EQ(call("imp_Tdyth_ZJCYTCSYTQLS", fixed).status, 0) << call("imp_Tdyth_ZJCYTCSYTQLS", fixed).error;
    EXPECT_EQ(call("TASgsh_List", R"(<Param ztbh="2"/>)").rows.size(), 3u);

    const std::string second = flowItem("900003", "SG", "20261228", "1.00", "1.00", "");
    const std::string broken[] = {
        "<Param>" + second + "<Item lsbh=\"900004\" cpdm=\"TD0201/></Param>",
        "<Param>" + second + "<Item lsbh=\"900004\"></Other></Param>",
        "<Param>" + second + "</Params>",
        "<Param>" + second,
        "<Param>" + second + "</Param><Param/>",
        "<!DOCTYPE Param><Param>" + second + "</Param>",
        "<Param><!DOCTYPE x>" + second + "</Param>",
    };
    for (const std::string& text : broken) {
        const auto reply = call("imp_Tdyth_ZJCYTCSYTQLS", text);
        EXPECT_LT(reply.status, 0) << text;
        EXPECT_NE(reply.error.find("XML"), std::string::npos) << text << " " << reply.error;
        EXPECT_EQ(call("Tdyth_Check_SGlsbh", R"(<Param lsbh="900003"/>)").at(0, "CNT"), "0") << text;
    }
}

TEST_F(GatewayTest, TheTaFileChecksTheOperatorsRightOnEachAccountSet) {
    useOperator("2"); // 李强 may not add in set 1
    const auto reply =
        call("imp_Tdyth_ZJCYTCSYTQLS",
             "<Param>" + flowItem("900001", "SG", "20261228", "1.00", "1.00", "", "TD0001") + "</Param>");
    EXPECT_LT(reply.status, 0);
    EXPECT_EQ(reply.error.rfind("第1行：", 0), 0u) << reply.error;
    EXPECT_EQ(call("imp_Tdyth_ZJCYTCSYTQLS", "<Param></Param>").status, 0);
}

namespace {

// The example rows of the other five files of 2026-12-28, as the importer sends them; they name
// the main flow that the TA file brings by its flow number 900001.
std::string feeItem(const char* kind, const char* end, const char* link = "900001") {
    return std::string("<Item cpdm=\"TD0201\" fylb=\"") + kind + "\" ksrq=\"20261228\" jsrq=\"" + end
           + "\" jfyj=\"1\" fl=\"0.005\" njxts=\"365\" gllsbh=\"" + link + "\"/>";
}
std::string tradeItem(const char* ywlb, const char* zqdm = "LC1001") {
    return std::string("<Item GLLSBH=\"900001\" CPDM=\"TD0201\" JYRQ=\"20261228\" YWLB=\"") + ywlb
           + "\" ZQDM=\"" + zqdm + "\" CJJE=\"500000.00\" CJSL=\"500000.00\" JYFY=\"0.00\"/>";
}
std::string projectItem(const char* htlb, const char* ywlb, const char* htid = "501",
                        const char* hkbj = "0") {
    return std::string("<Item GLLSBH=\"900001\" CPDM=\"TD0201\" HTID=\"") + htid
           + "\" HTBH=\"HT-2026-501\" HTMC=\"华信供应链应收账款项目 &quot;一期&quot; &amp; 二期\" "
             "JYRQ=\"20261228\" HTLB=\""
           + htlb + "\" YWLB=\"" + ywlb
           + "\" QXR=\"20261228\" DQR=\"20271228\" SCJXR=\"20270328\"  CKJE=\"1000000.00\" "
             "DQFKJE=\"1042000.00\" FY=\"500.00\" FXFS=\"4\" TZXZ=\"0\" TZLX=\"2\" GQLB=\"\" QTSYQ=\"0\" "
             "HKBJ=\""
           + hkbj + "\" HKLX=\"1200.00\" JXR=\"\" TXHY=\"3\" />";
}
std::string rateItem(const char* qxr, const char* dqr, const char* htbh = "HT-2026-501") {
    return std::string("<Item RQ=\"20261228\" CPDM=\"TD0201\" HTBH=\"") + htbh + "\" QXR=\"" + qxr
           + "\" DQR=\"" + dqr + "\" LL=\"0.042\" NJXTS=\"365\" />";
}
std::string receiptItem(const char* fundid, const char* je, const char* category = "140") {
    return std::string("<Item fundid=\"") + fundid + "\" date=\"20261228\" fylb=\"" + category + "\" je=\""
           + je + "\" ywlb=\"3110\" lzqkvglbh=\"900001\" />";
}
std::string file(const std::string& rows) {
    return "<Param>" + rows + "</Param>";
}

class DayImportTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        ASSERT_EQ(call("imp_Tdyth_ZJCYTCSYTQLS", goodFile).status, 0);
        flow = call("TASgsh_List", R"(<Param ztbh="2"/>)").at(1, "L_ID");
    }
    GatewayReply contracts() {
        return call("LoansFf_List_Yth", R"(<Param ztbh="2" ywlb="2110" lzqkvglbh="0"/>)");
    }
    GatewayReply contractsOf(const char* method, const char* ywlb) {
        return call(method, std::string("<Param ztbh=\"2\" ywlb=\"") + ywlb + "\" lzqkvglbh=\"0\"/>");
    }
    GatewayReply receipts() {
        return call("OtherFee_QSKJZ_List_Yth",
                    R"(<param ztbh="2" begin="20261228" end="20261228" lzqkvglbh="0"/>)");
    }
    // The one number that a question of the stored file answers.
    long long stored(const std::string& sql) {
        SQLite::Database db(path("demo.db"), SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getInt64();
    }
    std::string flow;
};

} // namespace

TEST_F(DayImportTest, TheDaysFilesStoreImportedRecordsUnderTheirLeaves) {
    // Fees: an accrual rule per row, of the fee kind, on the product's set and main flow.
    ASSERT_EQ(call("imp_Tdyth_FYXX", file(feeItem("GLF", "20271228") + feeItem("TGF", ""))).error, "");
    const auto fees =
        call("FYJT_List_Yth1",
             R"(<Param L_LZQKVGLBH="0" LFZCYSGZJJT="0" ztbh="2" begindate="20261201" enddate="20271231"/>)");
    std::vector<std::string> kinds;
    for (size_t row = 0; row < fees.rows.size(); ++row)
        if (fees.at(row, "L_LZQKVGLBH") == flow)
            kinds.push_back(fees.at(row, "l_lb") + " " + fees.at(row, "d_end"));
    EXPECT_EQ(kinds, (std::vector<std::string>{"3306 20271228", "3307 <null>"})) << fees.xml;

    // Wealth-product trades: a purchase payment of the security, marked as imported.
    ASSERT_EQ(call("imp_Tdyth_LCCPTZLS", file(tradeItem("1901"))).error, "");
    const auto trades = call("LccpSgjk_List_Yth", R"(<Param ztbh="2" lzqkvglbh="0"/>)");
    ASSERT_EQ(trades.rows.size(), 1u) << trades.xml;
    EXPECT_EQ(trades.at(0, "vc_zqdm"), "LC1001");
    EXPECT_EQ(trades.at(0, "en_mrje"), "500000.00");
    EXPECT_EQ(trades.at(0, "l_clbz"), "2");

    // Projects: the contract, then a repayment of it in a later file, then its rate in per cent.
    ASSERT_EQ(call("imp_Tdyth_XMTZLS", file(projectItem("1", "CJQR"))).error, "");
    ASSERT_EQ(call("imp_Tdyth_XMTZLS", file(projectItem("1", "DF", "501", "200000.00"))).error, "");
    const auto loans = contracts();
    ASSERT_EQ(loans.rows.size(), 1u) << loans.xml;
    EXPECT_EQ(loans.at(0, "VC_KMXFMC"), "华信供应链应收账款项目 \"一期\" & 二期");
    EXPECT_EQ(loans.at(0, "VC_KMXFBM"), "DK126002"); // after the demo's DK126001
    EXPECT_EQ(loans.at(0, "vc_jkhth"), "HT-2026-501");
    EXPECT_EQ(loans.at(0, "en_je"), "1000000.00");
    EXPECT_EQ(loans.at(0, "L_LZQKVGLBH"), flow);
    EXPECT_EQ(loans.at(0, "L_CLBZ"), "2");
    const std::string id = loans.at(0, "l_id");
    const auto details = call("LoanInterestCome_List", "<Param glid=\"" + id + "\"/>");
    ASSERT_EQ(details.rows.size(), 2u) << details.xml;
    EXPECT_EQ(details.at(1, "L_YWLB"), "2114");
    EXPECT_EQ(details.at(1, "en_je"), "200000.00");
    EXPECT_EQ(details.at(1, "en_lx"), "1200.00");
    EXPECT_EQ(details.at(1, "L_CLBZ"), "2");
    ASSERT_EQ(call("imp_Tdyth_XMTZLL", file(rateItem("20261228", "20271228"))).error, "");
    const auto rates = call("XMRate_list", "<Param id=\"" + id + "\"/>");
    ASSERT_EQ(rates.rows.size(), 1u);
    EXPECT_EQ(rates.at(0, "EN_LL"), "4.200000");

    // Receipts: the account set given, or found from the product code.
    ASSERT_EQ(
        call("OtherFee_QSKJZ_Import_Yth", file(receiptItem("2", "1000.23") + receiptItem("2", "250"))).error,
        "");
    const auto stored = receipts();
    ASSERT_EQ(stored.rows.size(), 2u) << stored.xml;
    EXPECT_EQ(stored.at(0, "l_clbz"), "2");
}

// A file's flows come interleaved, each naming its contract: each goes under its own, whether the
// contract came in a file before or earlier in the same file.
TEST_F(DayImportTest, InterleavedFlowsOfSeveralContractsEachGoUnderTheirOwn) {
    ASSERT_EQ(call("imp_Tdyth_XMTZLS", file(projectItem("1", "CJQR", "501"))).error, "");
    ASSERT_EQ(call("imp_Tdyth_XMTZLS",
                   file(projectItem("1", "CJQR", "502") + projectItem("1", "DF", "501", "100.00")
                        + projectItem("1", "DF", "502", "200.00") + projectItem("1", "DF", "501", "300.00")
                        + projectItem("1", "DF", "502", "400.00")))
                  .error,
              "");
    const auto loans = contracts();
    ASSERT_EQ(loans.rows.size(), 2u) << loans.xml;
    std::map<std::string, std::vector<std::string>> repaid; // by the contract's first amount
    for (size_t row = 0; row < loans.rows.size(); ++row) {
        const auto details = call("LoanInterestCome_List", "<Param glid=\"" + loans.at(row, "l_id") + "\"/>");
        std::vector<std::string> amounts;
        for (size_t detail = 0; detail < details.rows.size(); ++detail)
            if (details.at(detail, "L_YWLB") == "2114") amounts.push_back(details.at(detail, "en_je"));
        repaid[amounts.empty() ? "" : amounts.front()] = amounts;
    }
    EXPECT_EQ(repaid, (std::map<std::string, std::vector<std::string>>{{"100.00", {"100.00", "300.00"}},
                                                                       {"200.00", {"200.00", "400.00"}}}));
}

TEST_F(DayImportTest, ABadRowRefusesItsWholeFileNamingTheRow) {
    struct Case {
        const char* method;
        std::string rows;
        const char* refusal;
    };
    const Case cases[] = {
        {"imp_Tdyth_FYXX", feeItem("GLF", "") + feeItem("GLF", "", "999999"),
         "第2行：关联流水编号999999不是已导入的资金参与流水"},
        {"imp_Tdyth_FYXX", feeItem("GLF", "20260230"), "第1行：费用提取结束日期不是正确的日期：20260230"},
        {"imp_Tdyth_YTTX", feeItem("TGF", "20271228") + feeItem("XSFWF", "20271228"),
         "第2行：销售服务费不能预提摊销"},
        {"imp_Tdyth_LCCPTZLS", tradeItem("1901") + tradeItem("1902", "NOSUCH"),
         "第2行：证券代码NOSUCH不是已登记的理财产品"},
        {"imp_Tdyth_XMTZLS", projectItem("1", "CJQR") + projectItem("1", "CJQR"), "第2行：合同ID501已存在"},
        // once a row's flow has found the contract, a later opening of it is refused all the same
        {"imp_Tdyth_XMTZLS",
         projectItem("1", "CJQR") + projectItem("1", "DX", "501", "100.00") + projectItem("1", "CJQR"),
         "第3行：合同ID501已存在"},
        {"imp_Tdyth_XMTZLS", projectItem("1", "DF", "777"), "第1行：合同ID777不是已导入的合同"},
        {"imp_Tdyth_XMTZLS", projectItem("5", "CJQR") + projectItem("5", "FBFX"),
         "第2行：融资租赁没有追加业务"},
        {"imp_Tdyth_XMTZLL", rateItem("20261228", "", "HT-NONE"), "第1行：合同编号HT-NONE不存在"},
        // the workbook's rows are named as its sheet numbers them, after the header row
        {"OtherFee_QSKJZ_Import_Yth", receiptItem("2", "1.00") + receiptItem("2", "1.00", "21"),
         "第3行：账套2没有收付类别21的费用科目"},
        {"OtherFee_QSKJZ_Import_Yth", receiptItem("", "1.00"), "第2行：账套编号为空"},
    };
    for (const Case& c : cases) {
        const auto reply = call(c.method, file(c.rows));
        EXPECT_LT(reply.status, 0) << c.refusal;
        EXPECT_EQ(reply.error, c.refusal);
    }
    // Nothing of any refused file was kept.
    EXPECT_TRUE(contracts().rows.empty());
    EXPECT_TRUE(receipts().rows.empty());
    EXPECT_TRUE(call("LccpSgjk_List_Yth", R"(<Param ztbh="2" lzqkvglbh="0"/>)").rows.empty());
}

TEST_F(DayImportTest, ARepeatedProjectOrRateFileIsRefused) {
    ASSERT_EQ(call("imp_Tdyth_XMTZLS", file(projectItem("1", "CJQR"))).error, "");
    EXPECT_EQ(call("imp_Tdyth_XMTZLS", file(projectItem("1", "CJQR"))).error, "第1行：合同ID501已存在");
    ASSERT_EQ(call("imp_Tdyth_XMTZLL", file(rateItem("20261228", ""))).error, "");
    EXPECT_EQ(call("imp_Tdyth_XMTZLL", file(rateItem("20261228", ""))).error,
              "第1行：该调整日期的利率已存在");
    // The operator's right on each row's set is checked as when keying in.
    useOperator("2"); // 李强 may not add in set 1
    EXPECT_EQ(call("OtherFee_QSKJZ_Import_Yth", file(receiptItem("1", "1.00"))).error.rfind("第2行：", 0),
              0u);
}

namespace {

// The records that the fee, trade and receipts files store, counted in the file.
const char* const feeRecords = "SELECT count(*) FROM fee_item WHERE clbz = 2";
const char* const tradeRecords = "SELECT (SELECT count(*) FROM lccp_trade WHERE clbz = 2) + "
                                 "(SELECT count(*) FROM lccp_equity_event WHERE clbz = 2)";
const char* const receiptRecords = "SELECT count(*) FROM receipt WHERE clbz = 2";

} // namespace

// A day's fee, trade or receipts file imported again, after an import run that stopped at a later
// file, stores nothing twice: the file is refused at its first row stored before, also with a row
// the channel added, which then comes in alone. The fee file is one kind whether its rows are
// accruals or pre-accruals.
TEST_F(DayImportTest, AFeeTradeOrReceiptsFileImportedAgainIsRefusedAtItsFirstStoredRow) {
    struct Case {
        const char* method;
        std::string rows;         // the day's file as first imported
        std::string added;        // a row added to it, put first
        const char* againMethod;  // the method the file goes to again
        const char* records;      // counts the records the file stores
        const char* refusal;      // of the file again
        const char* addedRefusal; // of the file again with the row added
    };
    const Case cases[] = {
        {"imp_Tdyth_FYXX", feeItem("GLF", "20271228") + feeItem("TGF", ""), feeItem("TZGWF", "20271228"),
         "imp_Tdyth_YTTX", feeRecords,
         "第1行：费用信息（产品代码TD0201，费用类别GLF，费用提取开始日期20261228）已导入",
         "第2行：费用信息（产品代码TD0201，费用类别GLF，费用提取开始日期20261228）已导入"},
        {"imp_Tdyth_LCCPTZLS", tradeItem("1901") + tradeItem("1907"), tradeItem("1913"), "imp_Tdyth_LCCPTZLS",
         tradeRecords,
         "第1行：理财产品投资流水（产品代码TD0201，交易日期20261228，业务类别1901，证券代码LC1001，"
         "成交金额500000.00）已导入",
         "第2行：理财产品投资流水（产品代码TD0201，交易日期20261228，业务类别1901，证券代码LC1001，"
         "成交金额500000.00）已导入"},
        {"OtherFee_QSKJZ_Import_Yth", receiptItem("2", "1000.23") + receiptItem("2", "250"),
         receiptItem("2", "250.01"), "OtherFee_QSKJZ_Import_Yth", receiptRecords,
         "第2行：资金收付流水（账套编号2，凭证日期20261228，收付类别140，金额1000.23）已导入",
         "第3行：资金收付流水（账套编号2，凭证日期20261228，收付类别140，金额1000.23）已导入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const long long before = stored(c.records);
        ASSERT_EQ(call(c.method, file(c.rows)).error, "");
        ASSERT_EQ(stored(c.records), before + 2);
        const auto again = call(c.againMethod, file(c.rows));
        EXPECT_LT(again.status, 0);
        EXPECT_EQ(again.error, c.refusal);
        const auto grown = call(c.againMethod, file(c.added + c.rows));
        EXPECT_LT(grown.status, 0);
        EXPECT_EQ(grown.error, c.addedRefusal);
        EXPECT_EQ(stored(c.records), before + 2); // the added row neither, with its file refused
        ASSERT_EQ(call(c.method, file(c.added)).error, "");
        EXPECT_EQ(stored(c.records), before + 3);
        EXPECT_LT(call(c.method, file(c.added)).status, 0);
        EXPECT_EQ(stored(c.records), before + 3);
    }
}

// Two equal rows of one file are two records and both come in; the row is known as imported while
// either is stored, and may be imported again once the operator has deleted both.
TEST_F(DayImportTest, EqualRowsOfOneFileAreAllStoredAndComeAgainOnlyOnceAllAreDeleted) {
    const struct {
        const char* method;
        std::string row;
        const char* table;
        const char* deleteMethod;
        const char* idAttribute;
        const char* refusal;
    } cases[] = {
        {"imp_Tdyth_FYXX", feeItem("GLF", ""), "fee_item", "Charge_YTDT_Del_Yth", "ItemID",
         "第1行：费用信息（产品代码TD0201，费用类别GLF，费用提取开始日期20261228）已导入"},
        {"imp_Tdyth_LCCPTZLS", tradeItem("1901"), "lccp_trade", "LccpSgjk_Del_Yth", "ItemID",
         "第1行：理财产品投资流水（产品代码TD0201，交易日期20261228，业务类别1901，证券代码LC1001，"
         "成交金额500000.00）已导入"},
        {"OtherFee_QSKJZ_Import_Yth", receiptItem("2", "1.00"), "receipt", "OtherFee_QSKJZ_Del_Yth", "l_id",
         "第2行：资金收付流水（账套编号2，凭证日期20261228，收付类别140，金额1.00）已导入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string records = std::string("SELECT count(*) FROM ") + c.table + " WHERE clbz = 2";
        const std::string last = std::string("SELECT max(id) FROM ") + c.table + " WHERE clbz = 2";
        const long long before = stored(records);
        ASSERT_EQ(call(c.method, file(c.row + c.row)).error, "");
        ASSERT_EQ(stored(records), before + 2);
        EXPECT_EQ(call(c.method, file(c.row)).error, c.refusal);
        for (int left = 1; left >= 0; --left) {
            const std::string id = std::to_string(stored(last));
            ASSERT_GE(
                call(c.deleteMethod, std::string("<Param ") + c.idAttribute + "=\"" + id + "\"/>").status, 0);
            ASSERT_EQ(stored(records), before + left);
            EXPECT_EQ(call(c.method, file(c.row)).status<0, left> 0) << left;
        }
        EXPECT_EQ(stored(records), before + 1);
    }
}

namespace {

TEST_F(DayImportTest, BillAndEquityContractsComeInWithTheirRepayments) {
    const struct {
        const char *htlb, *htid, *listMethod, *ywlb, *repayment;
    } cases[] = {
        {"6", "601", "Mdpj_list_yth", "2140", "2144"},
        {"8", "801", "EquityInvestment_list_Yth", "2200", "2204"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.htlb);
        const auto opened = call("imp_Tdyth_XMTZLS", file(projectItem(c.htlb, "CJQR", c.htid)));
        ASSERT_EQ(opened.error, "");
        const auto repaid = call("imp_Tdyth_XMTZLS", file(projectItem(c.htlb, "DF", c.htid, "100000.00")));
        ASSERT_EQ(repaid.error, "");
        const auto list = contractsOf(c.listMethod, c.ywlb);
        bool found = false;
        for (size_t row = 0; row < list.rows.size(); ++row)
            found = found || list.at(row, "L_CLBZ") == "2";
        EXPECT_TRUE(found) << list.xml;
    }
}

} // namespace

namespace {

TEST_F(DayImportTest, RedemptionMoneyAndReinvestedDividendsAreEquityEvents) {
    ASSERT_EQ(call("imp_Tdyth_LCCPTZLS", file(tradeItem("1904") + tradeItem("1907"))).error, "");
    const auto events =
        call("Lccpqyyw_List_Yth",
             R"(<Param ztbh="2" begin="20261201" end="20261231" ywlb="1904" lzqkvglbh="0"/>)");
    bool found = false;
    for (size_t row = 0; row < events.rows.size(); ++row)
        found = found || events.at(row, "l_clbz") == "2";
    EXPECT_TRUE(found) << events.xml;
}

} // namespace

// The flows of an imported equity investment are its follow-ups, in the buy's account set,
// marked as imported like every other row of the file.
TEST_F(DayImportTest, AnEquityInvestmentsFlowIsStoredAsAFollowUpOfTheBuy) {
    ASSERT_EQ(
        call("imp_Tdyth_XMTZLS", file(projectItem("8", "CJQR") + projectItem("8", "DX", "501", "300.00")))
            .error,
        "");
    const auto buys = contractsOf("EquityInvestment_list_Yth", "2200");
    ASSERT_EQ(buys.rows.size(), 1u) << buys.xml;
    // The buy's own row first, then its follow-up.
    const auto rows = call("InvestmentBack_list", "<Param glid=\"" + buys.at(0, "l_id") + "\"/>");
    ASSERT_EQ(rows.rows.size(), 2u) << rows.xml;
    EXPECT_EQ(rows.at(1, "L_YWLB"), "2204");
    EXPECT_EQ(rows.at(1, "L_ZTBH"), "2");
    EXPECT_EQ(rows.at(1, "en_je"), "300.00");
    EXPECT_EQ(rows.at(1, "L_CLBZ"), "2");
}
