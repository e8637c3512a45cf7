// The wealth-product trades on the server: buy records and what is matched to them, the latest
// business on a buy record, rate rows kept under an item number, and the rules of a save.

#include "gateway_fixture.h"

namespace {

// A sale of the demo's fixed-rate product in set 1, matched to buy record `buy`.
std::string sale(const std::string& date, const std::string& amount, long long buy, long long item) {
    return R"(<Param ztbh="1" zqnm="3002" zqdm="LC2001" jyrq=")" + date
           + R"(" zyj="0" sclb="3" jyfx="2" cjjg=")" + amount + R"(" cjsl=")" + amount
           + R"(" jzsy="1" cjje=")" + amount + R"(" sxf="0" qssd="0" qsje=")" + amount
           + R"(" ywlb="1911" jsbz="CNY" bfzh="6222020001" sylb="2" mrlx="0" jxff="0" jxpl="0" jyds="100001" xmtzbh=")"
           + std::to_string(item) + R"(" xmtzglbh=")" + std::to_string(buy) + R"(" lccp_zzms="2" glbh="1"/>)";
}

std::string buyRecords(const std::string& date) {
    return R"(<param ztbh="1" zqnm="3002" vc_date=")" + date + R"("/>)";
}

TEST_F(GatewayTest, APartialSaleLeavesTheBuyRecordItsRightBalance) {
    // The demo buy (item 1) of 1,000,000 already gave 200,000 to a sale and 100,000 to a redemption.
    auto open = call("LccpMm_Mrjl_List", buyRecords("20261228"));
    ASSERT_EQ(open.rows.size(), 2u) << open.error;
    EXPECT_EQ(open.at(0, "l_id"), "1");
    EXPECT_EQ(open.at(0, "en_je"), "700000.00");
    // The subscription confirmation: its shares at their net value, less the 100,000 paid at maturity.
    EXPECT_EQ(open.at(1, "l_id"), "3");
    EXPECT_EQ(open.at(1, "en_je"), "400000.00");

    const long long id = add("LccpMm_Add_Yth", sale("20261230", "650000.5", 1, 501));
    EXPECT_EQ(call("LccpMm_Mrjl_List", buyRecords("20261230")).at(0, "en_je"), "49999.50");
    // Before the buy date there is nothing to match; a used-up record stays for its own day.
    EXPECT_TRUE(call("LccpMm_Mrjl_List", buyRecords("20261227")).rows.empty());
    add("LccpMm_Add_Yth", sale("20261231", "49999.5", 1, 502));
    auto used = call("LccpMm_Mrjl_List", buyRecords("20261231"));
    ASSERT_EQ(used.rows.size(), 2u);
    EXPECT_EQ(used.at(0, "en_je"), "0.00");
    EXPECT_EQ(call("LccpMm_Mrjl_List", buyRecords("20270104")).rows.size(), 1u);

    // The latest business on the buy record, the caller's own left out.
    auto latest = call("Lccp_GetZdrq", R"(<param xmtzbh="501" xmtzglbh="1"/>)");
    ASSERT_EQ(latest.rows.size(), 1u);
    EXPECT_EQ(latest.at(0, "MAXDATE"), "20261231");
    EXPECT_EQ(latest.at(0, "vc_ywmc"), "理财产品买卖");
    EXPECT_EQ(call("Lccp_GetZdrq", R"(<param xmtzbh="502" xmtzglbh="1"/>)").at(0, "MAXDATE"), "20261230");
    // A buy with nothing on it answers with its own date.
    EXPECT_EQ(call("Lccp_GetZdrq", R"(<param xmtzbh="0" xmtzglbh="3"/>)").at(0, "MAXDATE"), "20261228");

    // A buy record that businesses point to cannot go; a sale can.
    EXPECT_LT(call("LccpQskAndXmtz_Del_Yth", R"(<Params ItemID="1"/>)").status, 0);
    EXPECT_EQ(call("LccpQskAndXmtz_Del_Yth", "<Params ItemID=\"" + std::to_string(id) + "\"/>").status, 0);
}

TEST_F(GatewayTest, RateRowsLiveUnderTheItemNumberAndComeBackAsARecordSet) {
    ASSERT_EQ(call("Lccpll_add", R"(<param id="700" ksrq="20261228" ll="3.85"/>)").status, 0);
    ASSERT_EQ(call("Lccpll_update", R"(<param id="700" ksrq="20261229"/>)").status, 0);
    auto rows = call("Lccp_InterestRateList", R"(<param xmtzbh="700"/>)");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.at(0, "d_ksrq"), "20261229");
    EXPECT_EQ(rows.at(0, "en_ll"), "3.85");

    // A floating product starts with its whole schedule.
    ASSERT_EQ(call("Lccpfxll_add", R"(<param id="700" zqnm="3003"/>)").status, 0);
    EXPECT_EQ(call("Lccp_InterestRateList", R"(<param xmtzbh="700"/>)").rows.size(), 2u);

    // The edited rows replace the item's rows.
    const std::string edited =
        R"(<RecordSet id="700"><Field Name="d_ksrq" Type="date"/>)"
        R"(<Field Name="en_ll" Type="decimal" Scale="8"/><Field Name="l_mainid" Type="integer"/>)"
        R"(<Row d_ksrq="20261228" en_ll="4.1"/><Row d_ksrq="20270301" en_ll="4.25" l_mainid="9"/>)"
        R"(</RecordSet>)";
    ASSERT_EQ(call("Lccp_InterestRateUpdate", edited).status, 0)
        << call("Lccp_InterestRateUpdate", edited).error;
    rows = call("Lccp_InterestRateList", R"(<param xmtzbh="700"/>)");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.at(1, "en_ll"), "4.25");

    // Never under item 0; a duplicate start date or a bad rate changes nothing.
    EXPECT_LT(call("Lccpll_add", R"(<param id="0" ksrq="20261228" ll="3"/>)").status, 0);
    std::string duplicate = edited;
    duplicate.replace(duplicate.find("20270301"), 8, "20261228");
    EXPECT_LT(call("Lccp_InterestRateUpdate", duplicate).status, 0);
    EXPECT_LT(call("Lccpll_add", R"(<param id="700" ksrq="20261228" ll="abc"/>)").status, 0);
    EXPECT_EQ(call("Lccp_InterestRateList", R"(<param xmtzbh="700"/>)").rows.size(), 2u);
}

TEST_F(GatewayTest, TheRatesOfASavedTradeAreWrittenOnlyWithTheRightOnItsAccountSet) {
    // Item 1 is the demo's buy in set 1, where 李强 may only verify.
    ASSERT_EQ(call("Lccpll_add", R"(<param id="1" ksrq="20261228" ll="3.85"/>)").status, 0);
    const char* const writes[][2] = {
        {"Lccpll_add", R"(<param id="1" ksrq="20261228" ll="9"/>)"},
        {"Lccpfxll_add", R"(<param id="1" zqnm="3003"/>)"},
        {"Lccpll_update", R"(<param id="1" ksrq="20261229"/>)"},
        {"Lccp_InterestRateUpdate", R"(<RecordSet id="1"><Row d_ksrq="20261228" en_ll="9"/></RecordSet>)"},
        {"Lccpll_delete", R"(<param id="1"/>)"},
    };
    useOperator("2");
    for (const auto& [method, params] : writes) {
        const GatewayReply refused = call(method, params);
        EXPECT_EQ(refused.status, -1) << method;
        EXPECT_EQ(refused.error, "无权修改该账套的数据") << method;
    }
    // An item number drawn for a trade not saved yet has no account set: a known operator writes it.
    EXPECT_EQ(call("Lccpll_add", R"(<param id="700" ksrq="20261228" ll="3"/>)").status, 0);
    useOperator("99");
    EXPECT_EQ(call("Lccpll_add", R"(<param id="700" ksrq="20261228" ll="3"/>)").error,
              "当前操作员不存在，不能修改数据");
    useOperator("1");
    const auto rows = call("Lccp_InterestRateList", R"(<param xmtzbh="1"/>)");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.at(0, "en_ll"), "3.85");
}

TEST_F(GatewayTest, TradeSavesCheckTheirReferencesAndEditsKeepWhatTheyAreNotSent) {
    // A redemption's add carries no item number: it gets one.
    const long long redemption = add(
        "LccpShqr_Add_Yth", R"(<Param ztbh="1" zqnm="3001" zqdm="LC1001" qrrq="20261229" sclb="3" fy="1" )"
                            R"(tzlx="0" cjje="100" ywlb="1903" jsbz="CNY" qsje="99" qrfe="100" jzsy="0" )"
                            R"(xmtzglbh="0" sylb="1" lccp_zzms="2" jyds="" lzqkvglbh="1"/>)");
    auto item = call("LccpShqr_Item_Yth", "<Params id=\"" + std::to_string(redemption) + "\"/>");
    ASSERT_EQ(item.rows.size(), 1u);
    EXPECT_GT(std::stoll(item.at(0, "xmtzbh")), 0);
    // An edit answers the key and keeps the link and what it did not send.
    const auto edit =
        call("LccpShqr_Edit_Yth", "<Param id=\"" + std::to_string(redemption) + "\" cjje=\"120\"/>");
    EXPECT_EQ(edit.status, redemption) << edit.error;
    item = call("LccpShqr_Item_Yth", "<Params id=\"" + std::to_string(redemption) + "\"/>");
    EXPECT_EQ(item.at(0, "en_mcje"), "120.00");
    EXPECT_EQ(item.at(0, "en_mcsxf"), "1.00");
    EXPECT_EQ(item.at(0, "L_LZQKVGLBH"), "1");

    const std::string payment =
        R"(<Param ztbh="SET" zqnm="3002" zqdm="LC2001" jkrq="20261229" jkje="10" jkfy="0" )"
        R"(tzlx="0" sclb="3" ywlb="1913" jsbz="CNY" bfzh="" qsje="10" qsbh="" checked="1" )"
        R"(jyds="" lzqkvglbh="LINK"/>)";
    const auto with = [&](const std::string& set, const std::string& link) {
        std::string text = payment;
        text.replace(text.find("SET"), 3, set);
        text.replace(text.find("LINK"), 4, link);
        return call("LccpRgsqjk_Rgfk_Add_Yth", text);
    };
    // A copy to a grouped set keeps the source's main flow; another set's flow is refused.
    EXPECT_GT(with("4", "1").status, 0) << with("4", "1").error;
    EXPECT_LT(with("3", "1").status, 0);
    EXPECT_LT(with("1", "0").status, 0);
    EXPECT_LT(with("1", "-9999").status, 0);
    std::string unknown = payment;
    unknown.replace(unknown.find("SET"), 3, "1").replace(unknown.find("LINK"), 4, "1");
    unknown.replace(unknown.find("jyds=\"\""), 7, "jyds=\"999999\"");
    EXPECT_LT(call("LccpRgsqjk_Rgfk_Add_Yth", unknown).status, 0);

    // The three cash leaves share one list; the context's ywlb picks the leaf.
    const auto list = [&](const char* ywlb) {
        return call("LccpRgsqjk_Rgfk_List_Yth",
                    std::string(R"(<param ztbh="1" begin="20261201" end="20261231" )")
                        + "checked=\"1\" ywlb=\"" + ywlb + R"(" lzqkvglbh="0"/>)");
    };
    EXPECT_EQ(list("1913").rows.size(), 1u);
    EXPECT_EQ(list("1936").rows.size(), 1u);
    EXPECT_EQ(list("1912").rows.size(), 1u);

    // An operator without rights in the set saves nothing there.
    useOperator("2");
    EXPECT_LT(with("1", "1").status, 0);
}

TEST_F(GatewayTest, GroupedAccountSetsNameTheirParentAndMembers) {
    EXPECT_EQ(call("BondSale_sffz_count", R"(<param ztbh="1"/>)").at(0, "C"), "1");
    EXPECT_EQ(call("BondSale_sffz", R"(<param ztbh="1"/>)").at(0, "VC_NAME"), "通道产品组合");
    EXPECT_EQ(call("BondSale_fzzt_count", R"(<param ztbh="4"/>)").at(0, "C"), "2");
    EXPECT_EQ(call("BondSale_fzzt", R"(<param ztbh="4"/>)").rows.size(), 2u);
    EXPECT_EQ(call("BondSale_sffz_count", R"(<param ztbh="3"/>)").at(0, "C"), "0");
    EXPECT_EQ(call("BondSale_fzzt_count", R"(<param ztbh="3"/>)").at(0, "C"), "0");
}

} // namespace
