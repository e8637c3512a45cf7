// Fees and receipts on the demo database. Operator 1 last changed rule 2 and receipt 2, operator 2
// receipt 3; rule 1 and receipt 1 are verified; receipt 2 has a voucher; set 2 keeps fee numbers.

#include "gateway_fixture.h"

namespace {

const char* const verifyRule2 = R"(<param ItemID="2" ztbh="1" />)";

} // namespace

// Who may verify depends on who changed the record last, so the test switches operators between
// calls; every call after a switch runs as the new one.
TEST_F(GatewayTest, NobodyVerifiesWhatTheyChangedLastAndVerifiedRecordsStay) {
    // Compares the sentence and not just the status, so a refusal for some other reason does not
    // pass.
    EXPECT_EQ(call("Charge_LF_Verify", verifyRule2).error, "当前操作员修改的记录不能由其本人复核");
    useOperator("2");
    ASSERT_EQ(call("Charge_LF_Verify", verifyRule2).status, 0);
    const auto rule = call("Charge_LFJYTTX_Item", R"(<Param id="2" ztbh="1" />)");
    EXPECT_EQ(rule.at(0, "L_CHECKED"), "1");
    useOperator("1");
    const auto list =
        call("FYJT_List_Yth1",
             R"(<Param L_LZQKVGLBH="0" LFZCYSGZJJT="0" ztbh="1" begindate="20261201" enddate="20261231"/>)");
    // Looks the rule up by number since the list's order is not assumed; the flag stays false if
    // the rule is missing. The verifier shown must be operator 2, who verified it above.
    bool found = false;
    for (size_t row = 0; row < list.rows.size(); ++row)
        if (list.at(row, "L_BH") == "2") found = list.at(row, "vc_fhr") == "2";
    EXPECT_TRUE(found) << list.xml;
    // With verification on, a verified record is neither edited nor deleted.
    EXPECT_EQ(call("Charge_YTDT_Del_Yth", R"(<Param FundID="1" ItemID="2"/>)").error,
              "该记录已复核，不能删除");
    // This is receipt 1, verified like rule 1, so an edit is refused as the delete was.
    EXPECT_EQ(
        call("OtherFee_QSKJZ_Update_Yth", R"(<param FundID="1" PZRQ="20261225" ID="1" je="5" Ywlb="3110"/>)")
            .error,
        "该记录已复核，不能修改");
    // Receipts likewise: operator 1 changed receipt 2 last, so operator 2 verifies it.
    EXPECT_LT(call("Verify_Zjsf_Yth", R"(<param ID="2" />)").status, 0);
    useOperator("2");
    EXPECT_EQ(call("Verify_Zjsf_Yth", R"(<param ID="2" />)").status, 0);
    // Operator 1 may take back a verification made by operator 2. It must happen before the delete
    // below, so that the voucher is the reason left for refusing it.
    useOperator("1");
    EXPECT_EQ(call("UnVerify_Zjsf_Yth", R"(<param ID="2" />)").status, 0);
    // A receipt with vouchers is never deleted.
    EXPECT_EQ(call("OtherFee_QSKJZ_Del_Yth", R"(<Param l_id="2"/>)").error, "该记录已经生成凭证，不能删除");
    // Operator 2 changed receipt 3 last, yet operator 1 may delete it: the rule about the last
    // change binds verifying, not deleting.
    EXPECT_EQ(call("OtherFee_QSKJZ_Del_Yth", R"(<Param l_id="3"/>)").status, 0);
}

// The stored number 000001 counts as 1 when the highest is asked for. The check only reports how
// many records use a number; adding another with the same one succeeds and raises the count from 1
// to 2.
TEST_F(GatewayTest, FeeNumbersAreReadAsNumbersAndDuplicatesMayBeKept) {
    EXPECT_EQ(call("GetMaxFybh_Lzqkv", R"(<Param ztbh="2" ywlb="3309"/>)").at(0, "fybh"), "1");
    EXPECT_EQ(call("GetMaxFybh_Lzqkv", R"(<Param ztbh="2" ywlb="3310"/>)").rows.size(), 1u);
    EXPECT_EQ(call("CheckFybh_Lzqkv", R"(<Param ztbh="2" ywlb="3309" fybh="000001"/>)").at(0, "C"), "1");
    // The fee number travels in vc_dfkm, and l_ywlb must be the 3309 that the checks ask for.
    add("YTDT_Add_Yth",
        R"(<param ZTLX="1" NEWID="" FundID="2" vc_zy="重复编号" d_begin="20261201" d_end="20271130"
        vc_jfkm="-1" vc_dfkm="000001" l_jtfs="1" en_je="1.00" en_jtfl="0" l_ts="365" vc_jtzq="0" l_day="0" l_ywlb="3309"
        lzqkvglbh="4" LFZCYSGZJJT="1"/>)");
    EXPECT_EQ(call("CheckFybh_Lzqkv", R"(<Param ztbh="2" ywlb="3309" fybh="000001"/>)").at(0, "C"), "2");
}

// The refused call is dated 2026-12-28, inside the listed range, so a first item stored before the
// second was refused would show as one row more.
TEST_F(GatewayTest, BulkReceiptsAreAllOrNothing) {
    const auto before =
        call("OtherFee_QSKJZ_List_Yth", R"(<param ztbh="1" begin="20261201" end="20261231" lzqkvglbh="0"/>)");
    const auto refused =
        call("OtherFee_QSKJZ_Add_Yth", R"(<Param PZRQ="20261228" Yerq="" Ywlb="3110" lzqkvglbh="1">
        <Item ztbh="1" bh="3" je="15"/><Item ztbh="1" bh="99" je="1"/></Param>)");
    EXPECT_LT(refused.status, 0);
    EXPECT_EQ(
        call("OtherFee_QSKJZ_List_Yth", R"(<param ztbh="1" begin="20261201" end="20261231" lzqkvglbh="0"/>)")
            .rows.size(),
        before.rows.size());
    // A receipt links to a main flow of its own account set.
    EXPECT_EQ(
        call("OtherFee_QSKJZ_Add_Yth",
             R"(<Param PZRQ="20261228" Ywlb="3110" lzqkvglbh="4"><Item ztbh="1" bh="4" je="3"/></Param>)")
            .error,
        "资金参与主流水不属于该账套");
}

TEST_F(GatewayTest, BenchmarkDatesNeverOverwriteAndTradingDaysComeFromTheCalendar) {
    // Shared by the calls below, which differ in date and range. The number 77 is sent as gzrbh
    // when adding, as trustNo when querying and as xtgzr when deleting.
    const std::string set =
        R"(l_ztbh="1" en_dwjz="0" l_state="0" l_jtbz="0" l_hsbz="0" gzrbh="77" hsbz="0,1")";
    ASSERT_EQ(call("TrustDate_Add", "<param d_date=\"20261130\" " + set + " />").status, 0);
    // Same date and number with other values: the call succeeds but changes nothing, so the first
    // value 0.0000 is read back below.
    ASSERT_EQ(call("TrustDate_Add", "<param d_date=\"20261130\" l_ztbh=\"1\" en_dwjz=\"1.5\" l_state=\"1\" "
                                    "l_jtbz=\"1\" l_hsbz=\"1\" gzrbh=\"77\"/>")
                  .status,
              0);
    // October 2026: the 1st, 2nd and 5th to 7th are holidays, so the first trading day is the 8th.
    ASSERT_EQ(
        call("TrustDate_AddJyr",
             "<param d_date=\"20261001\" l_day=\"1\" d_sdate=\"20260901\" d_edate=\"20261231\" " + set + "/>")
            .status,
        0);
    // Adds the last trading day of the month given, here Thursday 2026-12-31.
    ASSERT_EQ(call("TrustDate_AddJyrYM",
                   "<param d_date=\"20261201\" d_sdate=\"20260901\" d_edate=\"20261231\" " + set + "/>")
                  .status,
              0);
    // Outside the range nothing is added.
    ASSERT_EQ(
        call("TrustDate_AddJyr",
             "<param d_date=\"20270101\" l_day=\"1\" d_sdate=\"20260901\" d_edate=\"20261231\" " + set + "/>")
            .status,
        0);
    // Five adds succeeded but three dates exist: the repeated one and the one outside the range
    // left no row. October gives the 8th because the 3rd and 4th are a weekend between the
    // holidays.
    const auto dates = call("TrustDate_Query", R"(<Param l_ztbh="1" trustNo="77"/>)");
    ASSERT_EQ(dates.rows.size(), 3u) << dates.xml;
    EXPECT_EQ(dates.at(0, "D_DATE"), "20261008");
    EXPECT_EQ(dates.at(1, "D_DATE"), "20261130");
    EXPECT_EQ(dates.at(1, "EN_DWJZ"), "0.0000");
    EXPECT_EQ(dates.at(2, "D_DATE"), "20261231");
    // From November on, 11-30 and 12-31 count; 10-08 lies before the range.
    EXPECT_EQ(
        call("TrustDate_Query2",
             R"(<Param l_ztbh="1" d_startDate="20261101" d_endDate="20261231" gzrbh="77" L_JDHSR="0,1"/>)")
            .at(0, "C"),
        "2");
    ASSERT_EQ(
        call("TrustDate_Del", R"(<Param><Item ztbh="1" date="20261130" xtgzr="77" hsbz="0,1,4"/></Param>)")
            .status,
        0);
    EXPECT_EQ(call("TrustDate_Query", R"(<Param l_ztbh="1" trustNo="77"/>)").rows.size(), 2u);
}
