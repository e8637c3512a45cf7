// The TA families on the demo database: main flows (subscriptions), redemptions and dividends.
// The demo's set 1 holds flows 1 (4885197.85 shares) and 2 (and flow 6 of July, on which the
// demo project investments hang), redemption 3 of 1000000.00 shares
// out of flow 1, and dividend 1 of flow 1.

#include "gateway_fixture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

std::string idParam(long long id) {
    return "<Param id=\"" + std::to_string(id) + "\"/>";
}

// A complete, valid message that the other tests alter or send as it is.
// SubscriptionWritesCheckReferencesAndValues finds its fragments by exact text, so a value changed
// here must be changed there too: with no match, find gives npos and std::string::replace throws
// std::out_of_range.
const char* const newSubscription =
    R"(<param ztbh="1" rq="20261225" qrrq="20261228" sgsl="1000.5" sgje="1024.01" jgdm="102" jgmc="南屏证券有限责任公司"
       jjdm="TD0002" tcrq="" l_xh="5" vc_zlbh="ZL-9" vc_xybh="XY-9" vc_lx="2" vc_stxm="项目九" d_qxr="20261228"
       d_dqr="20271228" l_yzts="365" en_xylv="4.25" en_yqsy="1E-6" l_syjsts="360" sflrfzxx="1" sglsbh="3"><![CDATA[备注]]></param>)";

// The share count goes into the message as plain text, so a test can send a negative count or an
// exact cent amount without passing through a double. Set 1 is fixed here, so a flow of another
// set makes a mismatched link.
std::string redemption(long long flow, const char* shares) {
    return std::string(R"(<param ztbh="1" jjdm="TD0001" rq="20261225" qrrq="20261228" shsl=")") + shares
           + R"(" shje="100" jgshf="1.5" jjshf="0" hdsgf="0" yjtcje="0" shsy="0" jgdm="101" jgmc="华信银行股份有限公司" l_lzqkvglbh=")"
           + std::to_string(flow) + R"(" sglsbh="1"/>)";
}

// Looks the flow up by id because its place in the list shifts as rows are added. The text for an
// absent flow equals no amount, so the comparison fails and shows why.
std::string remainingSize(const GatewayReply& list, long long flow) {
    for (size_t row = 0; row < list.rows.size(); ++row)
        if (list.at(row, "L_ID") == std::to_string(flow)) return list.at(row, "EN_SYGM");
    return "<missing>";
}

} // namespace

TEST_F(GatewayTest, SubscriptionAddListItemEditDelete) {
    const long long id = add("TASgsh_Add_Yth_mxdm", newSubscription);

    // The one-day window leaves out the July flow, so the new subscription comes third, behind
    // flows 1 and 2.
    const auto list =
        call("TASgsh_List", R"(<Param ztbh="1" begindate="20261228" enddate="20261228" lb="1" fzms="0"/>)");
    ASSERT_EQ(list.rows.size(), 3u) << list.error;
    EXPECT_EQ(list.at(2, "L_ID"), std::to_string(id));
    EXPECT_EQ(list.at(2, "L_SGSL"), "1000.50");
    // Nothing has been redeemed from the new flow yet, so its remaining size equals its subscribed
    // shares, padded to the two decimals of set 1.
    EXPECT_EQ(list.at(2, "EN_SYGM"), "1000.50");
    EXPECT_EQ(list.at(2, "L_CLBZ"), "1");
    // Sent as 1E-6: the exponent form is accepted on input and comes back as a plain decimal.
    EXPECT_EQ(list.at(2, "EN_YQSY"), "0.000001");
    EXPECT_TRUE(
        call("TASgsh_List", R"(<Param ztbh="1" begindate="20261229" enddate="20261231"/>)").rows.empty());

    auto item = call("TASgsh_Item", idParam(id));
    ASSERT_EQ(item.rows.size(), 1u);
    EXPECT_EQ(item.at(0, "checked"), "1");
    EXPECT_EQ(item.at(0, "L_XH"), "5");
    EXPECT_EQ(item.at(0, "EN_XYLV"), "4.2500");
    // The remark travels as the CDATA body of the element and not as an attribute, so this also
    // covers that path into the record.
    EXPECT_EQ(item.at(0, "VC_BZ"), "备注");

    // An edit that sends only some attributes keeps the others.
    ASSERT_EQ(call("TASgsh_Edit_Yth", "<param id=\"" + std::to_string(id) + "\" sgje=\"2048.02\"/>").status,
              0);
    item = call("TASgsh_Item", idParam(id));
    EXPECT_EQ(item.at(0, "EN_SGJE"), "2048.02");
    EXPECT_EQ(item.at(0, "L_SGSL"), "1000.50");
    EXPECT_EQ(item.at(0, "VC_STXM"), "项目九");
    EXPECT_EQ(item.at(0, "VC_BZ"), "备注");

    // Unticking the auxiliary block clears it.
    ASSERT_EQ(call("TASgsh_Edit_Yth", "<param id=\"" + std::to_string(id) + "\" sflrfzxx=\"0\"/>").status, 0);
    item = call("TASgsh_Item", idParam(id));
    EXPECT_EQ(item.at(0, "checked"), "0");
    // The serial 5 must come back as null, not as empty text or zero; at() alone would not state
    // that difference.
    EXPECT_FALSE(item.value(0, "L_XH").has_value());

    ASSERT_EQ(call("TASgsh_Del_Yth", "<Param id=\"" + std::to_string(id) + "\" ztbh=\"1\"/>").status, 0);
    EXPECT_TRUE(call("TASgsh_Item", idParam(id)).rows.empty());
    // The same delete again must fail, because the id no longer names a record; a silent success
    // would hide a delete that hit nothing.
    EXPECT_LT(call("TASgsh_Del_Yth", "<Param id=\"" + std::to_string(id) + "\" ztbh=\"1\"/>").status, 0);
}

// Each case spoils one fragment of an otherwise valid message, so the refusal can only come from
// that fragment.
TEST_F(GatewayTest, SubscriptionWritesCheckReferencesAndValues) {
    const struct {
        // Serves only as the label printed when a case fails; the swap itself is done with from
        // and to.
        const char* change; // replaces ztbh="1" ... in the new subscription
        const char* from;
        const char* to;
    } cases[] = {
        {"a fund code of another set", "jjdm=\"TD0002\"", "jjdm=\"TD0201\""},
        {"an account set that does not exist", "ztbh=\"1\"", "ztbh=\"8\""},
        {"no account set", "ztbh=\"1\"", "ztbh=\"-1\""},
        {"a day that does not exist", "qrrq=\"20261228\"", "qrrq=\"20260230\""},
        {"an amount that is not a number", "sgje=\"1024.01\"", "sgje=\"1O24\""},
        {"a cent fraction", "sgje=\"1024.01\"", "sgje=\"1024.015\""},
        {"more share decimals than the set keeps", "sgsl=\"1000.5\"", "sgsl=\"1000.505\""},
        {"a serial that is not whole", "l_xh=\"5\"", "l_xh=\"5.5\""},
        {"no shares", "sgsl=\"1000.5\"", "sgsl=\"\""},
        {"a control character the reply could not carry", "vc_zlbh=\"ZL-9\"", "vc_zlbh=\"ZL&#1;9\""},
        {"a NUL, which would cut the text short", "jgmc=\"南屏证券有限责任公司\"", "jgmc=\"a&#0;b\""},
        {"a NUL written in hex", "vc_zlbh=\"ZL-9\"", "vc_zlbh=\"ZL&#x00;9\""},
        {"bytes that are not UTF-8", "vc_zlbh=\"ZL-9\"", "vc_zlbh=\"ZL\xff\""},
    };
    for (const auto& c : cases) {
        std::string params = newSubscription;
        // Swaps the first occurrence only, in a fresh copy for each case, so one case's damage
        // never reaches the next.
        params.replace(params.find(c.from), std::string(c.from).size(), c.to);
        const auto reply = call("TASgsh_Add_Yth_mxdm", params);
        EXPECT_LT(reply.status, 0) << c.change;
        EXPECT_FALSE(reply.error.empty()) << c.change;
    }
    // Three rows is what set 1 lists before these attempts. A refused add that had still stored
    // its row would show up as a fourth.
    EXPECT_EQ(call("TASgsh_List", R"(<Param ztbh="1"/>)").rows.size(), 3u);
}

TEST_F(GatewayTest, RedemptionsKeepTheRemainingSizeExactAndAreNeverOverRedeemed) {
    // 4885197.85 subscribed, 1000000.00 redeemed: 3885197.85 left.
    auto sykshfe = call("TAGet_Sykshfe", R"(<Param GLBH="1" L_ID="-1"/>)");
    // With L_ID -1 no redemption is left out of the sum, unlike the later call that passes the id
    // of a redemption being edited.
    EXPECT_EQ(sykshfe.at(0, "Sykshfe"), "3885197.85");

    // 0.1 and 0.2 have no exact binary form, and their sum as doubles is not 0.3. The expected
    // 3885197.85 - 0.30 = 3885197.55 therefore checks that the sums are kept exact.
    const long long tenth = add("TAsh_Add_Yth", redemption(1, "0.1"));
    const long long fifth = add("TAsh_Add_Yth", redemption(1, "0.2"));
    auto list = call("TASgsh_List", R"(<Param ztbh="1"/>)");
    EXPECT_EQ(remainingSize(list, 1), "3885197.55");

    // Exactly what is left passes; one unit more is refused.
    const auto tooMuch = call("TAsh_Add_Yth", redemption(1, "3885197.56"));
    EXPECT_LT(tooMuch.status, 0);
    EXPECT_EQ(tooMuch.error, "可赎回份额不足");
    const long long rest = add("TAsh_Add_Yth", redemption(1, "3885197.55"));
    // Flow 1 is now used up: 1000000.00 + 0.10 + 0.20 + 3885197.55 = 4885197.85. The edits below
    // rely on this zero remainder.
    EXPECT_EQ(remainingSize(call("TASgsh_List", R"(<Param ztbh="1"/>)"), 1), "0.00");

    // An edit counts everything but itself, and a subscription cannot shrink below its redemptions.
    EXPECT_EQ(
        call("TAGet_Sykshfe", "<Param GLBH=\"1\" L_ID=\"" + std::to_string(rest) + "\"/>").at(0, "Sykshfe"),
        "3885197.55");
    // Going from 0.1 to 0.11 needs 0.01 more than the nothing that is left. The next edit keeps
    // its 0.2 and passes, because a redemption's own old shares are not counted against it.
    EXPECT_LT(call("TAsh_Edit_Yth", "<param id=\"" + std::to_string(tenth) + "\" shsl=\"0.11\"/>").status, 0);
    EXPECT_EQ(
        call("TAsh_Edit_Yth", "<param id=\"" + std::to_string(fifth) + "\" shsl=\"0.2\" shje=\"9\"/>").status,
        0);
    // One cent below the 4885197.85 already redeemed, the smallest shrink that must fail.
    EXPECT_LT(call("TASgsh_Edit_Yth", R"(<param id="1" sgsl="4885197.84"/>)").status, 0);
    // TD0301 does belong to set 3, so the fund code is no reason to refuse; the flow still has
    // redemptions in set 1 hanging on it.
    EXPECT_LT(call("TASgsh_Edit_Yth", R"(<param id="1" ztbh="3" jjdm="TD0301"/>)").status, 0);

    // The item call for subscriptions also answers a redemption by its id, and L_LB 2 tells them
    // apart. EN_SHJE shows the edited 9, while EN_JGSHF still has the 1.5 sent by the add.
    auto item = call("TASgsh_Item", idParam(fifth));
    EXPECT_EQ(item.at(0, "L_LB"), "2");
    EXPECT_EQ(item.at(0, "EN_SHJE"), "9.00");
    EXPECT_EQ(item.at(0, "EN_JGSHF"), "1.50");
    EXPECT_EQ(item.at(0, "L_LZQKVGLBH"), "1");
    EXPECT_EQ(item.at(0, "L_SHSL"), "0.20");

    // Deleting the redemption gives its shares back to the flow: the remainder goes from 0.00 to
    // 3885197.55.
    ASSERT_EQ(call("TASgsh_Del", idParam(rest)).status, 0);
    EXPECT_EQ(remainingSize(call("TASgsh_List", R"(<Param ztbh="1"/>)"), 1), "3885197.55");
}

TEST_F(GatewayTest, ANegativeRedemptionNeverGivesAFlowMoreThanWasSubscribed) {
    // Flow 1: 4885197.85 subscribed, 3885197.85 redeemable.
    auto refused = call("TAsh_Add_Yth", redemption(1, "-10000000"));
    // The message is checked as well as the status, so that a refusal for some other reason does
    // not pass for the sign check.
    EXPECT_LT(refused.status, 0);
    EXPECT_EQ(refused.error, "赎回份额不能为负数");
    const long long id = add("TAsh_Add_Yth", redemption(1, "100"));
    // The sign rule must hold for edits too, otherwise a valid redemption could be turned negative
    // afterwards.
    EXPECT_LT(call("TAsh_Edit_Yth", "<param id=\"" + std::to_string(id) + "\" shsl=\"-0.01\"/>").status, 0);
    // 3885197.85 - 100 = 3885097.85, so neither refused call left a trace. Had the first one been
    // stored, 13885097.85 would be free and the 12000000 tried next would pass.
    EXPECT_EQ(remainingSize(call("TASgsh_List", R"(<Param ztbh="1"/>)"), 1), "3885097.85");
    // So what stays over-redeems nothing.
    EXPECT_LT(call("TAsh_Add_Yth", redemption(1, "12000000")).status, 0);
    ASSERT_EQ(call("TASgsh_Del", idParam(id)).status, 0);
    EXPECT_EQ(remainingSize(call("TASgsh_List", R"(<Param ztbh="1"/>)"), 1), "3885197.85");
}

TEST_F(GatewayTest, NumbersAreDrawnOnlyForAnOperatorWhoExists) {
    // These reads draw a number themselves. The values are kept and compared later, so the test
    // does not depend on where the demo's sequences start.
    const std::string lccp = call("Lccp_publicseq", "").at(0, "nextid");
    const std::string project = call("get_publicseq", "").at(0, "nextid");
    useOperator("7"); // not a user at all
    for (const char* method : {"Lccp_publicseq", "get_publicseq"}) {
        const auto refused = call(method, "");
        EXPECT_LT(refused.status, 0) << method;
        EXPECT_EQ(refused.error, "当前操作员不存在，不能修改数据") << method;
    }
    useOperator("1");
    // Exactly one above the first draw: the refused calls in between must not have used up a
    // number.
    EXPECT_EQ(std::stoll(call("Lccp_publicseq", "").at(0, "nextid")), std::stoll(lccp) + 1);
    EXPECT_EQ(std::stoll(call("get_publicseq", "").at(0, "nextid")), std::stoll(project) + 1);
}

TEST_F(GatewayTest, RedemptionAndDividendListsFollowTheMainFlowFilter) {
    // Link 0 means no filter, and 1 is the flow that the demo's redemption and dividend hang on.
    // Flow 2 has neither, and -9999 matches no flow, so both give empty lists.
    const struct {
        const char* link;
        size_t redemptions, dividends;
    } cases[] = {{"0", 1, 1}, {"1", 1, 1}, {"2", 0, 0}, {"-9999", 0, 0}};
    for (const auto& c : cases) {
        const std::string params = std::string("<Param l_lzqkvglbh=\"") + c.link
                                   + "\" fzms=\"0\" ztbh=\"1\" begindate=\"20261228\" enddate=\"20261228\"/>";
        const auto redemptions = call("TAsh_List_Yth", params);
        const auto dividends = call("TAFH_List_Yth", params);
        EXPECT_EQ(redemptions.rows.size(), c.redemptions) << c.link;
        EXPECT_EQ(dividends.rows.size(), c.dividends) << c.link;
        // Checked in the cases without rows too: an empty reply must still describe its fields.
        EXPECT_NE(redemptions.field("L_LZQKVGLBH"), nullptr);
        EXPECT_NE(dividends.field("en_tqdfwfsy"), nullptr);
    }
    const auto redemptions = call("TAsh_List_Yth", R"(<Param l_lzqkvglbh="0" ztbh="1"/>)");
    EXPECT_EQ(redemptions.at(0, "L_SHSL"), "1000000.00");
    EXPECT_EQ(redemptions.at(0, "L_LZQKVGLBH"), "1");
    // Without a valid account set the lists stay empty; they must not fall back to showing the
    // records of every set.
    EXPECT_TRUE(call("TAsh_List_Yth", R"(<Param l_lzqkvglbh="0" ztbh="-1"/>)").rows.empty());
    EXPECT_TRUE(call("TAFH_List_Yth", R"(<Param l_lzqkvglbh="0" ztbh=""/>)").rows.empty());
}

TEST_F(GatewayTest, DividendAddItemEditDelete) {
    // yjbc is sent empty on purpose: it has to be stored as null, which the item call below tells
    // apart from 0.00.
    const std::string params =
        R"(<param ztbh="1" rq="20261225" qrrq="20261228" fhje="1000" pxje="1000" jgdm="101"
        jgmc="华信银行股份有限公司" jjdm="TD0001" yjbc="" tqdfwfsy="0" glbh="2"/>)";
    const long long id = add("TAFH_Add_YTH", params);
    auto item = call("TAFH_Item", idParam(id));
    ASSERT_EQ(item.rows.size(), 1u);
    EXPECT_EQ(item.at(0, "EN_FHJE"), "1000.00");
    EXPECT_FALSE(item.value(0, "EN_YJBC").has_value());
    EXPECT_EQ(item.at(0, "L_LZQKVGLBH"), "2");

    // One cent more than the 1000 in fhje is refused. EN_PXJE is read again after the next edit
    // and still says 1000.00, so the refused value was not kept.
    EXPECT_LT(call("TAFH_Edit_Yth", "<param id=\"" + std::to_string(id) + "\" pxje=\"1000.01\"/>").status, 0);
    ASSERT_EQ(call("TAFH_Edit_Yth", "<param id=\"" + std::to_string(id) + "\" yjbc=\"12.3\"/>").status, 0);
    item = call("TAFH_Item", idParam(id));
    EXPECT_EQ(item.at(0, "EN_YJBC"), "12.30");
    EXPECT_EQ(item.at(0, "EN_PXJE"), "1000.00");
    // Neither edit sent glbh, so the link to flow 2 has to survive them.
    EXPECT_EQ(item.at(0, "L_LZQKVGLBH"), "2");

    // The link must be a main flow of the same set: never the filter's -9999, nor none.
    for (const char* link : {"-9999", "0", "3", "4", "77"}) {
        std::string bad = params;
        // The 8 is the length of glbh="2", quotes included, and must change with that text. Of the
        // links tried, 3 is the demo's redemption, which exists as a record but is no main flow.
        bad.replace(bad.find("glbh=\"2\""), 8, std::string("glbh=\"") + link + "\"");
        EXPECT_LT(call("TAFH_Add_YTH", bad).status, 0) << link;
        // The same links go through the redemption add, so both families must apply the same rule.
        EXPECT_LT(call("TAsh_Add_Yth", redemption(std::stoll(link), "1")).status, 0) << link;
    }

    ASSERT_EQ(call("TAFH_Del", idParam(id)).status, 0);
    EXPECT_TRUE(call("TAFH_Item", idParam(id)).rows.empty());
}

TEST_F(GatewayTest, DeletingALinkedMainFlowKeepsItsRecordsUnlinked) {
    // Its redemption and dividend at least; other families' demo rows link to it too.
    EXPECT_GE(call("TASgGlLzqkv", R"(<Param lzqkvglbh="1" ztbh="1"/>)").status, 2);
    // This method answers its count in the status, not in a row. Flow 2's count is noted before
    // the delete, to compare with afterwards.
    const int linkedToTwo = call("TASgGlLzqkv", R"(<Param lzqkvglbh="2" ztbh="1"/>)").status;
    EXPECT_EQ(call("TASgGlLzqkv", R"(<Param lzqkvglbh="-9999" ztbh="1"/>)").status, 0);

    // Deleting in the wrong account set is refused.
    EXPECT_LT(call("TASgsh_Del_Yth", R"(<Param id="1" ztbh="2"/>)").status, 0);
    // The refusal just before must have left flow 1 in place, or this delete would find nothing.
    ASSERT_EQ(call("TASgsh_Del_Yth", R"(<Param id="1" ztbh="1"/>)").status, 0);

    const auto redemptions = call("TAsh_List_Yth", R"(<Param l_lzqkvglbh="0" ztbh="1"/>)");
    ASSERT_EQ(redemptions.rows.size(), 1u);
    // The redemption is still listed under link 0, but its link is null and no longer points at
    // the deleted id.
    EXPECT_FALSE(redemptions.value(0, "L_LZQKVGLBH").has_value());
    const auto dividends = call("TAFH_List_Yth", R"(<Param l_lzqkvglbh="0" ztbh="1"/>)");
    ASSERT_EQ(dividends.rows.size(), 1u);
    EXPECT_FALSE(dividends.value(0, "L_LZQKVGLBH").has_value());
    EXPECT_EQ(call("TASgGlLzqkv", R"(<Param lzqkvglbh="1" ztbh="1"/>)").status, 0);
    EXPECT_EQ(call("TASgGlLzqkv", R"(<Param lzqkvglbh="2" ztbh="1"/>)").status,
              linkedToTwo); // another flow's links stay
}

TEST_F(GatewayTest, ALaterFamilyJoinsTheLinkCountWithOneRegistryRow) {
    // The connection below is opened without the create flag, so SQLite would fail if no call had
    // made the file first.
    ASSERT_EQ(call("Database_Date").status, 0); // the demo file exists from here on
    const int linkedBefore = call("TASgGlLzqkv", R"(<Param lzqkvglbh="1" ztbh="1"/>)").status;
    const int linkedToTwoBefore = call("TASgGlLzqkv", R"(<Param lzqkvglbh="2" ztbh="1"/>)").status;
    {
        // The enclosing braces close this connection before the gateway is called again, so the
        // two do not work on the file at the same time.
        SQLite::Database db(path("demo.db"), SQLite::OPEN_READWRITE);
        // No foreign key on purpose: the gateway itself unlinks whatever the registry names.
        db.exec("CREATE TABLE later_family (id INTEGER PRIMARY KEY, ztbh INTEGER, link_id INTEGER);"
                "INSERT INTO later_family (ztbh, link_id) VALUES (1, 2), (1, 2), (1, 1);"
                "INSERT INTO flow_link VALUES ('later_family', 'link_id', '以后的业务');");
    }
    // Two of the three inserted rows link to flow 2 and one to flow 1, hence +2 here and +1 on the
    // next line, on top of what the demo already had.
    EXPECT_EQ(call("TASgGlLzqkv", R"(<Param lzqkvglbh="2" ztbh="1"/>)").status, linkedToTwoBefore + 2);
    EXPECT_EQ(call("TASgGlLzqkv", R"(<Param lzqkvglbh="1" ztbh="1"/>)").status, linkedBefore + 1);
    ASSERT_EQ(call("TASgsh_Del_Yth", R"(<Param id="2" ztbh="1"/>)").status, 0);

    SQLite::Database db(path("demo.db"), SQLite::OPEN_READONLY);
    // count(*) counts every row and count(link_id) skips nulls. Three rows with one link left
    // means that both links to flow 2 were cleared and no row was deleted.
    SQLite::Statement rows(db, "SELECT count(*), count(link_id) FROM later_family");
    ASSERT_TRUE(rows.executeStep());
    EXPECT_EQ(rows.getColumn(0).getInt(), 3);
    EXPECT_EQ(rows.getColumn(1).getInt(), 1);
}

TEST_F(GatewayTest, WritesNeedTheOperatorsRightOnTheAccountSet) {
    useOperator("2"); // 李强: verify only in set 1, add and edit but no delete in set 2
    auto refused = call("TASgsh_Add_Yth_mxdm", newSubscription);
    EXPECT_LT(refused.status, 0);
    EXPECT_EQ(refused.error, "无权修改该账套的数据");
    EXPECT_LT(call("TASgsh_Edit_Yth", R"(<param id="1" sgje="1"/>)").status, 0);
    // Dividend 1 belongs to set 1, where this operator may only verify, so the right is checked
    // for the dividend family as well.
    EXPECT_LT(call("TAFH_Del", idParam(1)).status, 0);
    // Moving a record out of a set needs the right on the set it leaves.
    EXPECT_LT(call("TASgsh_Edit_Yth", R"(<param id="2" ztbh="2" jjdm="TD0201"/>)").status, 0);

    // Adding in set 2 is allowed to this operator, which gives a record that he may edit but not
    // delete; the delete refusal has its own message.
    const long long id = add("TASgsh_Add_Yth_mxdm", R"(<param ztbh="2" rq="20261225" qrrq="20261228" sgsl="10"
                                 sgje="10" jjdm="TD0201" sflrfzxx="0" sglsbh="2"/>)");
    refused = call("TASgsh_Del", idParam(id));
    EXPECT_LT(refused.status, 0);
    EXPECT_EQ(refused.error, "无权删除该账套的数据");

    useOperator("7"); // not a user at all
    EXPECT_LT(call("TASgsh_Add_Yth_mxdm", newSubscription).status, 0);
    useOperator("1");
    // Operator 1 can delete the record, which also shows that the refused delete had left it
    // there.
    EXPECT_EQ(call("TASgsh_Del", idParam(id)).status, 0);
}

TEST_F(GatewayTest, SharesDecimalsFollowTheAccountSet) {
    const auto list = call("TASgsh_List", R"(<Param ztbh="3"/>)");
    ASSERT_EQ(list.rows.size(), 1u);
    // The scale is part of the field's description, so it follows the set being listed: four
    // decimals for set 3, two for set 1.
    EXPECT_EQ(list.field("L_SGSL")->scale, 4);
    EXPECT_EQ(list.at(0, "L_SGSL"), "895094.8801");

    const struct {
        const char* params;
        const char* shares;
    } cases[] = {
        {R"(<Param rq="20261225" ztbh="1" jjdm="TD0001" sgje="5000000"/>)", "4885197.85"},
        {R"(<Param rq="20261228" ztbh="1" jjdm="TD0001" sgje="5000000"/>)", "4885197.85"}, // NAV in force
        {R"(<Param rq="20261225" ztbh="3" jjdm="TD0301" sgje="1000000"/>)", "895094.8801"},
    };
    // The first two cases differ only in the day and must give the same shares, as 28 December
    // still uses the value in force from before.
    for (const auto& c : cases) {
        const auto reply = call("TASgsh_CalFE", c.params);
        ASSERT_EQ(reply.status, 0) << reply.error;
        EXPECT_EQ(reply.at(0, "EN_SGFE"), c.shares) << c.params;
    }
    // A day that cannot be calculated is an error, while a missing account set, in the call after
    // it, only gives an empty reply.
    EXPECT_LT(call("TASgsh_CalFE", R"(<Param rq="20261201" ztbh="1" jjdm="TD0001" sgje="1"/>)").status, 0);
    EXPECT_TRUE(
        call("TASgsh_CalFE", R"(<Param rq="20261225" ztbh="" jjdm="TD0001" sgje="1"/>)").rows.empty());
}

TEST_F(GatewayTest, DialogNumbersAreTheNextFreeOnes) {
    // The next number comes back as the status and is counted per account set, so sets 1 and 3
    // give different answers.
    EXPECT_EQ(call("GET_MAX_TAYW_SGMXDM", R"(<Param ztbh="1"/>)").status, 3);
    EXPECT_EQ(call("GET_MAX_TAYW_SGMXDM", R"(<Param ztbh="3"/>)").status, 2);
    // The proposed serial 2 has to agree with the two checks that follow: 1 is taken in set 1 and
    // 2 is still free.
    EXPECT_EQ(call("GetXH_Zjfzxx", R"(<Param ztbh="1"/>)").at(0, "XH"), "2");
    EXPECT_EQ(call("ExistXH_Zjfzxx", R"(<Param ztbh="1" xh="1"/>)").at(0, "sl"), "1");
    EXPECT_EQ(call("ExistXH_Zjfzxx", R"(<Param ztbh="1" xh="2"/>)").at(0, "sl"), "0");
    // The number is text padded with zeros to six places, so it must not be compared as an
    // integer.
    EXPECT_EQ(call("Get_Sgls_Sgmxdm", R"(<Param l_id="2"/>)").at(0, "vc_sglsbh"), "000002");
    EXPECT_TRUE(call("Get_Sgls_Sgmxdm", R"(<Param l_id="0"/>)").rows.empty());
    EXPECT_EQ(call("TAGet_JJTZLX", R"(<Param FundID="2"/>)").at(0, "l_jjtzlx"), "5");
    EXPECT_EQ(call("GetZtmc", R"(<param ztbh="3"/>)").at(0, "vc_name"), "盈泰专户三号");
    EXPECT_EQ(call("TASgsh_List_Yth", R"(<Param  lb="1"  id="2"/>)").rows.size(), 1u);
    EXPECT_EQ(call("Get_TaXssList").rows.size(), 3u);
}
