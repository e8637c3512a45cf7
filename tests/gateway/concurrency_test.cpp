// Two hosts on one database, writing at once: no lost write, no duplicate id, no over-redemption.

#include "gateway_fixture.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

// The writers make 2 × 40 = 80 attempts for the 50 shares left, so 50 must be stored and 30
// refused, whichever host gets them.
TEST_F(GatewayTest, TwoHostsRedeemingAtOnceNeverTakeMoreThanTheFlowHolds) {
    // Flow 2 holds 2,000,000 shares; leave 50 of them.
    const std::string params =
        R"(<param ztbh="1" jjdm="TD0002" rq="20261225" qrrq="20261228" shsl="1999950" )"
        R"(shje="1" l_lzqkvglbh="2" sglsbh="2"/>)";
    ASSERT_GT(add("TAsh_Add_Yth", params), 0);

    const std::string command = std::string(TDC_WRITER) + " 2 40";
    // Both processes are started before either is read; reading the first at once would wait for
    // it to finish and the writes would never overlap.
    FILE* first = popen(command.c_str(), "r");
    FILE* second = popen(command.c_str(), "r");
    ASSERT_TRUE(first && second);
    int totals[3] = {0, 0, 0};
    for (FILE* writer : {first, second}) {
        int stored = 0, refused = 0, failed = 0;
        ASSERT_EQ(fscanf(writer, "%d %d %d", &stored, &refused, &failed), 3);
        pclose(writer);
        totals[0] += stored;
        totals[1] += refused;
        totals[2] += failed;
    }
    EXPECT_EQ(totals[0], 50);
    EXPECT_EQ(totals[1], 30);
    EXPECT_EQ(totals[2], 0);

    EXPECT_EQ(call("TAGet_Sykshfe", R"(<Param GLBH="2" L_ID="-1"/>)").at(0, "Sykshfe"), "0.00");
    const GatewayReply redemptions = call("TAsh_List_Yth", R"(<Param l_lzqkvglbh="2" ztbh="1"/>)");
    // The 50 single shares and the large redemption made at the start.
    EXPECT_EQ(redemptions.rows.size(), 51u);
    // A set drops repeats, so equal sizes prove that no id was given twice.
    std::set<std::string> ids;
    for (size_t row = 0; row < redemptions.rows.size(); ++row)
        ids.insert(redemptions.at(row, "L_ID"));
    EXPECT_EQ(ids.size(), redemptions.rows.size());
}

} // namespace
