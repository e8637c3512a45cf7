// The TA interface file on the demo database: its rows become main flows, exits and income
// extractions marked as imported, or the whole file is refused, naming the row.

#include "gateway_fixture.h"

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

TEST_F(GatewayTest, TheTaFileChecksTheOperatorsRightOnEachAccountSet) {
    useOperator("2"); // 李强 may not add in set 1
    const auto reply =
        call("imp_Tdyth_ZJCYTCSYTQLS",
             "<Param>" + flowItem("900001", "SG", "20261228", "1.00", "1.00", "", "TD0001") + "</Param>");
    EXPECT_LT(reply.status, 0);
    EXPECT_EQ(reply.error.rfind("第1行：", 0), 0u) << reply.error;
    EXPECT_EQ(call("imp_Tdyth_ZJCYTCSYTQLS", "<Param></Param>").status, 0);
}
