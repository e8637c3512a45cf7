// The wealth-product equity events on the server: holdings shared out by an income distribution,
// what a payout takes from its buy record, and the rules of a save.

#include "gateway_fixture.h"

namespace {

TEST_F(GatewayTest, TheSplitSharesTheTotalsByTheHoldingsOfTheDay) {
    // Sets 2 to 4 each hold 300,000 of the floating product, set 1 none.
    const std::string question =
        R"(<Param ztbh="1,2,3,4" rq="20261227" l_zqnm="3003" d_dzje="100" d_lx="10"/>)";
    auto shares = call("LccpDxDf_zqcc", question);
    ASSERT_EQ(shares.rows.size(), 3u) << shares.error;
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(shares.at(row, "l_ztbh"), std::to_string(row + 2));
        // Each rounded to the cent; the dialog places what rounding left.
        EXPECT_EQ(shares.at(row, "dzje"), "33.33");
        EXPECT_EQ(shares.at(row, "lx"), "3.33");
    }
    auto without = call("LccpDxDf_zqcc_Check", question);
    ASSERT_EQ(without.rows.size(), 1u);
    EXPECT_EQ(without.at(0, "vc_name"), "稳健增利一号");

    // A maturity of 150,000 shares in set 3 leaves it half the others' holding from that day on.
    add("LccpDqdf_Add_Yth",
        R"(<Param ztbh="3" zqnm="3003" zqdm="LC2002" pzrq="20261228" sclb="3" tzlx="0" )"
        R"(bfzh="" dzje="100000" ywlb="1909" jsbz="CNY" lx="0" jzrq="20261227" sl="150000" )"
        R"(xmtzglbh="0" lzqkvglbh="0" dzrq="20261228"/>)");
    auto after =
        call("LccpDxDf_zqcc", R"(<Param ztbh="2,3,4" rq="20261228" l_zqnm="3003" d_dzje="100" d_lx="0"/>)");
    ASSERT_EQ(after.rows.size(), 3u);
    EXPECT_EQ(after.at(0, "dzje"), "40.00");
    EXPECT_EQ(after.at(1, "dzje"), "20.00");
    // Nothing chosen yet: no rows and no error.
    EXPECT_TRUE(call("LccpDxDf_zqcc", R"(<Param ztbh="" rq="20261227" l_zqnm="3003"/>)").rows.empty());
}

TEST_F(GatewayTest, APayoutTakesItsPrincipalFromTheBuyRecordAndCountsForTheLatestDate) {
    const auto balance = [this] {
        return call("LccpMm_Mrjl_List", R"(<param ztbh="1" zqnm="3002" vc_date="20261231"/>)").at(0, "en_je");
    };
    EXPECT_EQ(balance(), "700000.00");
    const long long id =
        add("LccpDqdf_Add_Yth",
            R"(<Param ztbh="1" zqnm="3002" zqdm="LC2001" pzrq="20261230" sclb="3" tzlx="0" )"
            R"(bfzh="6222020001" dzje="250000.5" ywlb="1909" jsbz="CNY" lx="12" jzrq="20261229" )"
            R"(sl="250000" xmtzglbh="1" lzqkvglbh="1" dzrq="20261230"/>)");
    EXPECT_EQ(balance(), "449999.50");
    auto latest = call("Lccp_GetZdrq", R"(<param xmtzbh="0" xmtzglbh="1"/>)");
    EXPECT_EQ(latest.at(0, "MAXDATE"), "20261230");
    EXPECT_EQ(latest.at(0, "vc_ywmc"), "到期(兑付)");
    // The buy cannot go while the payout points to it.
    EXPECT_LT(call("LccpQskAndXmtz_Del_Yth", R"(<Params ItemID="1"/>)").status, 0);

    // An edit keeps the main flow and what it was not sent; the item number was drawn.
    auto stored = call("LccpDqdf_Item_Yth", "<Params id=\"" + std::to_string(id) + "\"/>");
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_NE(stored.at(0, "l_id"), "0");
    ASSERT_EQ(call("LccpDqdf_Edit_Yth", "<Param id=\"" + std::to_string(id) + R"(" lx="13" lzqkvglbh="2"/>)")
                  .status,
              int(id));
    stored = call("LccpDqdf_Item_Yth", "<Params id=\"" + std::to_string(id) + "\"/>");
    EXPECT_EQ(stored.at(0, "en_zclx"), "13.00");
    EXPECT_EQ(stored.at(0, "en_zccb"), "250000.50");
    EXPECT_EQ(stored.at(0, "L_LZQKVGLBH"), "1");
    EXPECT_EQ(call("LccpDxDf_Del_Yth", "<Params ItemID=\"" + std::to_string(id) + "\"/>").status, 0);
    EXPECT_EQ(balance(), "700000.00");
}

TEST_F(GatewayTest, EquityEventSavesCheckWhatTheyReferTo) {
    const struct {
        const char* params;
        const char* refusal;
    } cases[] = {
        {R"(<param ztbh="1" zqnm="9999" rq="20261228" jg="1" ywlb="1904" lzqkvglbh="1"/>)", "证券不存在"},
        {R"(<param ztbh="1" zqnm="3002" rq="20261228" jg="1" ywlb="1904" lzqkvglbh="-9999"/>)",
         "请选择资金参与主流水"},
        {R"(<param ztbh="1" zqnm="3002" rq="20261228" jg="1" ywlb="1904" lzqkvglbh="999"/>)",
         "资金参与主流水不存在"},
        {R"(<param ztbh="1" zqnm="3002" rq="20261228" jg="1" ywlb="1904" bfzh="X1" lzqkvglbh="1"/>)",
         "资金账户不存在"},
        {R"(<param ztbh="1" zqnm="3002" rq="20261328" jg="1" ywlb="1904" lzqkvglbh="1"/>)", "不是正确的日期"},
        {R"(<param ztbh="1" zqnm="3002" rq="20261228" jg="1.005" ywlb="1904" lzqkvglbh="1"/>)",
         "最多2位小数"},
        {R"(<param ztbh="1" zqnm="3002" rq="20261228" jg="1" ywlb="1911" lzqkvglbh="1"/>)", "业务类别不正确"},
        {R"(<param ztbh="1" zqnm="3002" rq="20261228" jg="1" ywlb="1904" lzqkvglbh="1"/>)", nullptr},
        // A copy to a grouped set: no main flow, another set's fund account.
        {R"(<param ztbh="4" zqnm="3002" rq="20261228" jg="1" ywlb="1904" bfzh="6222020001" lzqkvglbh="0"/>)",
         nullptr},
    };
    for (const auto& c : cases) {
        auto reply = call("Lccpqyyw_Add_Yth", c.params);
        if (c.refusal) {
            EXPECT_LT(reply.status, 0) << c.params;
            EXPECT_NE(reply.error.find(c.refusal), std::string::npos) << c.params << " " << reply.error;
        } else {
            EXPECT_GT(reply.status, 0) << c.params << " " << reply.error;
        }
    }
    // 李强 may not add in set 1.
    useOperator("2");
    EXPECT_LT(call("Lccpqyyw_Add_Yth", cases[7].params).status, 0);
}

} // namespace
