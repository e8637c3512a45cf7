// Equity follow-ups and underlying assets on the demo database: stake 131 of set 1 (nature 1) with
// dividend 132, income right 133, bill 121; stock 3101 moved in on 2026-11-15.

#include "gateway_fixture.h"

namespace {

// Adds nothing to the fixture; the name gives these tests a suite of their own.
class EquityGatewayTest : public GatewayTest {};

// The request names neither the set nor the flow number; both must come from buy 131.
TEST_F(EquityGatewayTest, AFollowUpTakesItsBuysSetAndFlowNumberAndStaysInItsFamily) {
    const long long id = add(
        "InvestmentBack_Add",
        R"(<Param glid="131" ywlb="2205" rq="20261220" jxr="" sl="0" je="-2500.5" lx="0" qtsy="0" tzbl="0" bfzh="" l_bfzqlx="0"/>)");
    const auto row = call("EquityInvestment_Item", "<Param id=\"" + std::to_string(id) + "\"/>");
    EXPECT_EQ(row.at(0, "l_ztbh"), "1");
    EXPECT_EQ(row.at(0, "vc_lsbh"), "XM2200-1-0-0001");
    EXPECT_EQ(row.at(0, "en_je"), "-2500.50");
    EXPECT_EQ(row.at(0, "d_rq"), "20261220"); // the row's own date, not the buy's

    // Bill 121 is no equity buy, so it cannot take a follow-up; the next call has the right buy
    // but month 13.
    EXPECT_LT(
        call("InvestmentBack_Add", R"(<Param glid="121" ywlb="2204" rq="20261220" je="1" lx="0"/>)").status,
        0);
    EXPECT_LT(
        call("InvestmentBack_Add", R"(<Param glid="131" ywlb="2204" rq="20261301" je="1" lx="0"/>)").status,
        0);
    // Unlike the follow-up, the question for the nature is answered for a bill as well.
    EXPECT_EQ(call("EquityInvestment_GetTzxz", R"(<Param id="131"/>)").at(0, "l_tzxz"), "1");
    EXPECT_EQ(call("EquityInvestment_GetTzxz", R"(<Param id="121"/>)").at(0, "l_tzxz"), "1");
}

TEST_F(EquityGatewayTest, AMovementNeedsItsBuysSetARealSecurityAndIsEditedByItsOldKey) {
    // Starts with a space because it is glued straight onto the element name. Only the security
    // and the set vary between the three calls: 9999 is unknown, and set 2 is not the set of stake
    // 131.
    const std::string movement =
        R"( glid="131" rq="20261201" XSJJRQ="" sl="100" lb="3" zqdm="600888" cb="0")";
    EXPECT_GT(call("UnderlyingAssets_Add", "<Param" + movement + R"( zqnm="3101" ztbh="1"/>)").status, 0);
    EXPECT_LT(call("UnderlyingAssets_Add", "<Param" + movement + R"( zqnm="9999" ztbh="1"/>)").status, 0);
    EXPECT_LT(call("UnderlyingAssets_Add", "<Param" + movement + R"( zqnm="3101" ztbh="2"/>)").status, 0);

    // The attributes ending in Get carry the old key, the plain ones the new values. The date is
    // part of the key, so moving it from 12-01 to 12-02 means the record must be looked up by the
    // new date, and a second edit by the old key must fail.
    const auto edited =
        call("UnderlyingAssets_Edit",
             R"(<Param glid="131" dqGet="20261201" zqnmGet="3101" lbGet="3" ztbh="1" rq="20261202" )"
             R"(XSJJRQ="20271202" sl="120" lb="3" zqnm="3101" zqdm="600888" cb="0"/>)");
    ASSERT_EQ(edited.status, 0) << edited.error;
    const auto row =
        call("UnderlyingAssets_ListOne", R"(<Param glid="131" ztbh="1" rq="20261202" zqnm="3101" lb="3"/>)");
    EXPECT_EQ(row.at(0, "l_sl"), "120.00");
    EXPECT_EQ(row.at(0, "d_xsjjrq"), "20271202");
    EXPECT_LT(
        call("UnderlyingAssets_Edit", R"(<Param glid="131" dqGet="20261201" zqnmGet="3101" lbGet="3"/>)")
            .status,
        0); // no longer there
}

} // namespace
