// Bill and forfaiting purchases on the demo database. Set 1 prices bills by rate rows (PJLXJSFF 0):
// bill 121 (980000.00 for 1000000.00, 2026-12-01 to 2027-05-31, 4% on 360 days) with a sale 122
// of 300000.00 stopped on 2026-12-20, forfaiting 123 with a sale 124. Set 2 spreads the discount
// (PJLXJSFF 1): bill 125, 495000.00 for 500000.00 from 2026-12-10 to 2027-06-09, 181 days.

#include "gateway_fixture.h"

namespace {

// A purchase as the dialog sends it, with attributes to replace.
std::string purchase(long long id, const std::map<std::string, std::string>& changes = {}) {
    // Defaults for a bill bought on 2026-12-28, inside the December range the list calls ask for.
    // The D_JSRQ of 20990101 stands for an open maturity and is read back as null. Attributes that
    // are empty here are still sent, as empty text.
    std::map<std::string, std::string> values{{"L_ID", std::to_string(id)},
                                              {"L_ZTBH", "1"},
                                              {"YWDM", "PJ326002"},
                                              {"YWMC", "票据"},
                                              {"VC_PJBH", "2301-0099"},
                                              {"VC_JKHTH", "商票"},
                                              {"D_RQ", "20261228"},
                                              {"VC_JYDS", ""},
                                              {"EN_JYJE", "99000"},
                                              {"EN_DQJE", "100000"},
                                              {"D_KSRQ", "20261228"},
                                              {"D_JSRQ", "20990101"},
                                              {"L_FXFS", "0"},
                                              {"EN_FY", "0"},
                                              {"TZLX", "4"},
                                              {"JYDSBH", ""},
                                              {"TZYT", ""},
                                              {"bfzh", "6228480010001"},
                                              {"lsbh", "XM2140-1-4-0002"},
                                              {"tzxz", "1"},
                                              {"txhy", "null"},
                                              {"EN_LX", "0"},
                                              {"lzqkvglbh", "2"},
                                              {"SFJTZZS", "1"},
                                              {"lxsrjtbl", "6"},
                                              {"jcsrjtbl", "6"}};
    // A change replaces a default of exactly the same spelling; a name in other letter case would
    // be added as a second attribute. Passing an empty value blanks the attribute but does not
    // leave it out.
    for (const auto& [name, value] : changes)
        values[name] = value;
    std::string xml = "<Param";
    // Attributes come out in the map's name order, and values are written without escaping, so a
    // change must not hold quotes, ampersands or angle brackets.
    for (const auto& [name, value] : values)
        xml += " " + name + "=\"" + value + "\"";
    return xml + "/>";
}

class BillsTest : public GatewayTest {
protected:
    long long newId() { return std::stoll(call("get_publicseq").at(0, "nextid")); }
    // Reads one field of a stored record through the bill item call. The tests use it for
    // forfaiting records as well, since the id alone picks the record.
    std::string item(long long id, const char* field) {
        return call("Mdpj_Item", "<Param id=\"" + std::to_string(id) + "\"/>").at(0, field);
    }
    // Asks for the interest of a contract up to a day. The amount counts for type 2143, where it
    // is the part sold; the 2144 cases pass 0 and get the interest on what is held.
    std::string interest(long long contract, const char* type, const char* day, const char* amount,
                         const char* fund) {
        return call("GET_XMTZ_LX", std::string("<Param a_l_fundid=\"") + fund + "\" a_l_parentid=\""
                                       + std::to_string(contract) + "\" a_l_id=\"-1\" a_l_ywlb=\"" + type
                                       + "\" a_d_date=\"" + day + "\" je=\"" + amount + "\"/>")
            .at(0, "lx");
    }
};

// Both purchases carry nearly the same attributes, so a list that ignored the type would show the
// bill and the forfaiting together.
TEST_F(BillsTest, EachAddStoresItsOwnTypeAndEachListShowsOnlyItsOwn) {
    const long long bill = add("Mdpj_Add_Yth", purchase(newId()));
    const long long claim = add("Mdfft_Add_Yth", purchase(newId(), {{"YWDM", "FF326002"}, {"TZLX", "0"}}));
    EXPECT_EQ(item(bill, "l_ywlb"), "2140");
    EXPECT_EQ(item(claim, "l_ywlb"), "2160");
    EXPECT_EQ(item(bill, "vc_pjbh"), "2301-0099");
    EXPECT_EQ(item(bill, "d_dqrq"), "<null>"); // the open maturity
    EXPECT_EQ(item(bill, "en_dqje"), "100000.00");

    // A link of 0 does not narrow the list: the new purchases are linked to 2 and still come back.
    // The link -9999 at the end matches nothing, even with both dates left open.
    const auto bills =
        call("Mdpj_list_yth", R"(<Param ztbh="1" lzqkvglbh="0" begin="20261201" end="20261231"/>)");
    const auto claims =
        call("Mdfft_list_Yth", R"(<Param ztbh="1" lzqkvglbh="0" begin="20261201" end="20261231"/>)");
    // The counts are asserted first because the loops below would pass on an empty list.
    ASSERT_EQ(bills.rows.size(), 2u); // 121 and the new one
    ASSERT_EQ(claims.rows.size(), 2u);
    for (const auto& row : bills.rows)
        EXPECT_EQ(row.at("l_ywlb"), "2140");
    for (const auto& row : claims.rows)
        EXPECT_EQ(row.at("l_ywlb"), "2160");
    EXPECT_TRUE(call("Mdpj_list_yth", R"(<Param ztbh="1" lzqkvglbh="-9999" begin="" end=""/>)").rows.empty());
}

// Edits forfaiting 123 through the bill method on purpose: the stored type 2160 must survive, and
// so must the link 2 although the call sends 1. The bill number is not sent at all and keeps its
// old text.
TEST_F(BillsTest, AnEditKeepsTypeLinkAndWhatWasNotSentAndTouchesNoLoan) {
    const auto edited =
        call("Mdpj_Edit_Yth", R"(<Param L_ID="123" YWMC="福费廷改" lzqkvglbh="1" EN_DQJE="2100000"/>)");
    ASSERT_EQ(edited.status, 0) << edited.error;
    EXPECT_EQ(item(123, "l_ywlb"), "2160");
    EXPECT_EQ(item(123, "l_lzqkvglbh"), "2");
    EXPECT_EQ(item(123, "vc_kmxfmc"), "福费廷改");
    EXPECT_EQ(item(123, "vc_pjbh"), "FFT-2026-0001");
    EXPECT_EQ(item(123, "en_dqje"), "2100000.00");

    // Record 101 is a loan, so its id must be refused here even though it exists.
    EXPECT_LT(call("Mdpj_Edit_Yth", R"(<Param L_ID="101" YWMC="贷款"/>)").status, 0);
    // Each refused purchase differs from the accepted default in a single attribute, so that
    // attribute is what causes the refusal: first an empty nature, then an amount that is no
    // number, then another set's account.
    const auto missingNature = call("Mdpj_Add_Yth", purchase(newId(), {{"tzxz", ""}}));
    EXPECT_LT(missingNature.status, 0);
    EXPECT_LT(call("Mdpj_Add_Yth", purchase(newId(), {{"EN_DQJE", "十万"}})).status, 0);
    EXPECT_LT(call("Mdpj_Add_Yth", purchase(newId(), {{"bfzh", "6217001020001"}})).status, 0); // set 2's
}

// Bill 125 has a discount of 500000.00 - 495000.00 = 5000.00 to spread over 181 days. The day
// asked for counts too: 2026-12-10 to 2026-12-28 is 18 days apart but earns 19, which is why the
// whole discount is reached one day before maturity. Bill 121 earns on 980000.00 - 300000.00 =
// 680000.00 after its sale.
TEST_F(BillsTest, ASpreadDiscountAccruesEvenlyOverTheTermAndOtherwiseTheRatesApply) {
    const struct {
        long long contract;
        const char* type;
        const char* day;
        const char* amount;
        const char* fund;
        const char* interest;
    } cases[] = {
        {125, "2144", "20261228", "0", "2", "524.86"},      // 5000.00 × 19 / 181
        {125, "2143", "20261228", "100000", "2", "104.97"}, // a fifth of it on the part sold
        {125, "2144", "20270608", "0", "2", "5000.00"},     // the day before maturity: all of it
        {125, "2144", "20280101", "0", "2", "5000.00"},     // never more
        {121, "2144", "20261228", "0", "1", "604.44"},      // 680000.00 × 4% / 360 × 8 days
    };
    for (const auto& each : cases)
        EXPECT_EQ(interest(each.contract, each.type, each.day, each.amount, each.fund), each.interest)
            << each.contract << " " << each.day;
}

} // namespace
