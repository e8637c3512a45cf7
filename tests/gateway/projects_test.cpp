// Project contracts, detail rows and rates on the demo database. Set 1 holds loan 101
// (3000000.00 from 2026-07-01, 4.35% on a 360-day basis, 4.1% from 2026-10-01) with repayment
// 102 of 500000.00 on 2026-09-20, on main flow 6; ids up to 108 are issued.

#include "gateway_fixture.h"

namespace {

std::string idParam(long long id) {
    return "<Param id=\"" + std::to_string(id) + "\"/>";
}

// A loan as the dialog sends it, under `id`, with attributes to replace or add.
std::string loan(long long id, const std::map<std::string, std::string>& changes = {}) {
    std::map<std::string, std::string> values{{"id", std::to_string(id)},
                                              {"ywlb", "2110"},
                                              {"ztbh", "1"},
                                              {"ywdm", "DK126002"},
                                              {"ywmc", "贷款"},
                                              {"rq", "20261228"},
                                              {"je", "1000000"},
                                              {"ksrq", "20261228"},
                                              {"dqrq", "20990101"},
                                              {"fxfs", "null"},
                                              {"yhjxr", ""},
                                              {"fy", "0"},
                                              {"jkhth", "JK-1"},
                                              {"tzyt", "备注 & <说明>"},
                                              {"kmxflb", "21"},
                                              {"bfzh", "6228480010001"},
                                              {"dqrjx", "1"},
                                              {"gxcl", "0"},
                                              {"yhs", "500"},
                                              {"lsbh", "XM2110-1-0-0002"},
                                              {"txhy", "null"},
                                              {"lx", "0"},
                                              {"lzqkvglbh", "6"},
                                              {"SFJTZZS", "1"},
                                              {"lxsrjtbl", "6"},
                                              {"jcsrjtbl", "6"}};
    // Assignment replaces a default or adds a new attribute. The map's keys are case-sensitive, so
    // a change must spell the name as above: "sfjtzzs" would be sent beside SFJTZZS instead of
    // replacing it.
    for (const auto& [name, value] : changes)
        values[name] = value;
    std::string xml = "<Param";
    for (const auto& [name, value] : values) {
        std::string escaped;
        // Only these three characters are escaped and the value goes between double quotes, so a
        // value passed in must not contain a double quote itself.
        for (const char c : value)
            escaped += c == '&'   ? std::string("&amp;")
                       : c == '<' ? std::string("&lt;")
                       : c == '>' ? "&gt;"
                                  : std::string(1, c);
        xml += " " + name + "=\"" + escaped + "\"";
    }
    return xml + "/>";
}

// A detail row of type `type` under `contract`. The principal fills both je and en_dqje while the
// interest fields stay 0, and `day` is both the booking day and the day interest stops. The
// arguments go in unescaped, so they must be plain digits.
std::string detail(long long contract, const char* type, const char* day, const char* principal) {
    return std::string(R"(<Param ztbh="1" rq=")") + day + R"(" ywlb=")" + type + R"(" je=")" + principal
           + R"(" yjlx="0" en_dqje=")" + principal + R"(" yhjxrq=")" + day + R"(" lx="0" yhs="0" glid=")"
           + std::to_string(contract)
           + R"(" vc_pjbh="" en_mrje="0" en_mrdqje="0" bfzh="6228480010001" l_bfzqlx="0"/>)";
}

} // namespace

// Helpers for ids and interest on top of the gateway fixture. Answers are compared as text, so the
// number of decimals is part of what the tests fix.
class ProjectsTest : public GatewayTest {
protected:
    // Draws an id and uses it up, so two calls give different ids. Contracts need one before they
    // are saved, because their rates are stored under it first. A reply that does not start with a
    // number makes stoll throw, which fails the test.
    long long newId() { return std::stoll(call("get_publicseq").at(0, "nextid")); }
    // Asks for the interest on `contract` up to and including `day`. `except` is a detail row to
    // leave out of the sum, with -1 for none. An `amount` of "0" prices the outstanding principal,
    // and another amount is priced in its place. The text "<null>" means there was nothing to
    // compute from, which differs from "0.00".
    std::string interest(long long contract, long long except, const char* day, const char* amount = "0") {
        return call("GET_XMTZ_LX", "<Param a_l_fundid=\"1\" a_l_parentid=\"" + std::to_string(contract)
                                       + "\" a_l_id=\"" + std::to_string(except)
                                       + "\" a_l_ywlb=\"2114\" a_d_date=\"" + day + "\" je=\"" + amount
                                       + "\"/>")
            .at(0, "lx");
    }
};

TEST_F(ProjectsTest, AContractTakesItsDrawnIdWithTheRatesKeyedBeforeItWasSaved) {
    const long long id = newId();
    // Ids up to 108 are taken, so a lower number would collide with a demo row.
    EXPECT_GT(id, 108);
    // The rate is accepted although no contract has this id yet.
    ASSERT_EQ(call("xmll_add",
                   "<Param ksrq=\"20261228\" ll=\"4.5\" id=\"" + std::to_string(id) + "\" jxts=\"365\"/>")
                  .status,
              0);
    // The add must answer with the id it was sent. A freshly issued one would leave the rate above
    // without its contract.
    ASSERT_EQ(add("LoansFFDK_Add_Yth", loan(id)), id);

    const auto item = call("LoansFF_Item", idParam(id));
    ASSERT_EQ(item.rows.size(), 1u);
    EXPECT_EQ(item.at(0, "D_DQRQ"), "<null>"); // the open maturity
    EXPECT_EQ(item.at(0, "L_FXFS"), "<null>");
    EXPECT_EQ(item.at(0, "D_YHJXR"), "<null>");
    // The ampersand and angle brackets went out as entities and must come back as plain
    // characters.
    EXPECT_EQ(item.at(0, "VC_TZYT"), "备注 & <说明>");
    EXPECT_EQ(item.at(0, "EN_JE"), "1000000.00");
    EXPECT_EQ(item.at(0, "L_LZQKVGLBH"), "6");

    const auto list = call("LoansFf_List_Yth",
                           R"(<Param ztbh="1" lzqkvglbh="0" ywlb="2110" begin="20261228" end="20261228"/>)");
    // Loan 101 and the new loan, in that order. A range of one day is enough, since both are live
    // on it.
    ASSERT_EQ(list.rows.size(), 2u) << list.error;
    EXPECT_EQ(list.at(1, "l_id"), std::to_string(id));
    EXPECT_EQ(list.at(1, "en_ll"), "4.50");
    EXPECT_EQ(list.at(0, "en_ll"), "4.10"); // loan 101's rate in force at the end of the range

    // A detail row draws its id from the same space; the contract cannot go while it has one.
    const long long row = add("LoanInterestCome_Add", detail(id, "2114", "20261231", "1000"));
    // The detail row was added without an id, so the gateway drew one, and it comes after the
    // contract's.
    EXPECT_GT(row, id);
    EXPECT_LT(call("LoansFF_Del", idParam(id)).status, 0);
    // The same method deletes detail rows and contracts. The row has to go first, because the
    // contract was just refused while it existed.
    ASSERT_EQ(call("LoansFF_Del", idParam(row)).status, 0);
    ASSERT_EQ(call("LoansFF_Del", idParam(id)).status, 0);
    EXPECT_TRUE(call("LoansFF_Item", idParam(id)).rows.empty());
    EXPECT_EQ(call("Get_xmllcount", idParam(id)).at(0, "C"), "0"); // its rates went with it
}

TEST_F(ProjectsTest, AContractIsRefusedWithASentence) {
    const long long id = newId();
    // Each case departs from an acceptable loan in one respect. They can share one drawn id
    // because a refused add stores nothing, which the last check of the test confirms. Method and
    // operator default to the normal ones and are given only where they are the point of the case.
    const struct {
        const char* why;
        std::string params;
        const char* method = "LoansFFDK_Add_Yth";
        const char* user = "1";
    } cases[] = {
        {"an id that was never drawn", loan(9999)},
        {"an id already used", loan(101)},
        {"no main flow", loan(id, {{"lzqkvglbh", "0"}})},
        {"the filter's no-flow mark", loan(id, {{"lzqkvglbh", "-9999"}})},
        {"a main flow of another set", loan(id, {{"lzqkvglbh", "4"}})},
        {"a fund account of another set", loan(id, {{"bfzh", "6217001020001"}})},
        {"matures before it is lent", loan(id, {{"dqrq", "20261227"}})},
        {"no such day", loan(id, {{"rq", "20260231"}})},
        {"more than cents", loan(id, {{"je", "10.005"}})},
        {"a loan through the leasing method", loan(id), "FinancialLeasing_Add_Yth"},
        {"an operator without the right", loan(id), "LoansFFDK_Add_Yth", "2"},
    };
    for (const auto& c : cases) {
        // Set in every round, so that no case depends on the operator the one before it used.
        useOperator(c.user);
        const auto reply = call(c.method, c.params);
        EXPECT_LT(reply.status, 0) << c.why;
        EXPECT_FALSE(reply.error.empty()) << c.why;
    }
    EXPECT_TRUE(call("LoansFF_Item", idParam(id)).rows.empty());
}

TEST_F(ProjectsTest, AnEditKeepsWhatItWasNotSentAndNeverMovesTheMainFlow) {
    // Only the name, the main flow and the maturity are sent as changes. The name must change,
    // flow 1 must be ignored in favour of the stored 6, and the far maturity must again become
    // <null>.
    ASSERT_EQ(call("LoansFFDK_Edit_Yth",
                   R"(<Param id="101" ywlb="2110" ywmc="改名" lzqkvglbh="1" dqrq="20990101"/>)")
                  .status,
              0);
    const auto item = call("LoansFF_Item", idParam(101));
    EXPECT_EQ(item.at(0, "VC_KMXFMC"), "改名");
    EXPECT_EQ(item.at(0, "VC_KMXFBM"), "DK126001");
    EXPECT_EQ(item.at(0, "EN_JE"), "3000000.00");
    EXPECT_EQ(item.at(0, "L_LZQKVGLBH"), "6");
    EXPECT_EQ(item.at(0, "D_DQRQ"), "<null>");
    // Loan 101 is of type 2110, so an edit that calls it 2130 is refused.
    EXPECT_LT(call("LoansFFDK_Edit_Yth", R"(<Param id="101" ywlb="2130"/>)").status, 0);
}

TEST_F(ProjectsTest, ADetailListStartsWithTheOpeningRowAndAnItemCarriesItsContract) {
    // The contract itself is the opening row, with its own id and type, and repayment 102 follows.
    const auto list = call("LoanInterestCome_List", R"(<Param glid="101" />)");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.at(0, "l_id"), "101");
    EXPECT_EQ(list.at(0, "L_YWLB"), "2110");
    EXPECT_EQ(list.at(1, "l_id"), "102");
    EXPECT_TRUE(call("LoanInterestCome_List", R"(<Param glid="-9999" />)").rows.empty());

    const auto item = call("LoanInterestCome_Item", idParam(102));
    // The first three values belong to the repayment and the next three to loan 101. The total of
    // 529000.00 is the principal of 500000.00 plus the 29000.00 of interest read as en_lx below.
    EXPECT_EQ(item.at(0, "dzrq"), "20260920");
    EXPECT_EQ(item.at(0, "lxje"), "500000.00");
    EXPECT_EQ(item.at(0, "en_ThisDqje"), "529000.00");
    EXPECT_EQ(item.at(0, "d_rq"), "20260701");
    EXPECT_EQ(item.at(0, "en_je"), "3000000.00");
    EXPECT_EQ(item.at(0, "l_glid"), "101");

    // A row belongs to its contract's family and account set.
    EXPECT_LT(call("LoanInterestCome_Add", detail(101, "2124", "20261228", "10")).status, 0);
    // 2110 is the type of the contract itself, so it cannot be the type of a row beneath it.
    EXPECT_LT(call("LoanInterestCome_Add", detail(101, "2110", "20261228", "10")).status, 0);
    EXPECT_LT(call("LoanInterestCome_Add", detail(4242, "2114", "20261228", "10")).status, 0);
    // An edit names the stop date yhjxr and keeps what it was not sent.
    ASSERT_EQ(call("LoanInterestCome_Edit", R"(<Param id="102" yhjxr="20260921" glid="101"/>)").status, 0);
    const auto edited = call("LoanInterestCome_Item", idParam(102));
    EXPECT_EQ(edited.at(0, "yhjxrq"), "20260921");
    EXPECT_EQ(edited.at(0, "en_lx"), "29000.00");
}

// Hand-worked: 2500000 × 4.35 × 10 / 36000 = 3020.8333… (21–30 Sep, after the repayment stopped
// interest on the 20th) plus 2500000 × 4.1 × 31 / 36000 = 8826.3888… (October) = 11847.22.
TEST_F(ProjectsTest, InterestRunsByDayOverRateChangesAndRepayments) {
    EXPECT_EQ(interest(101, -1, "20261031"), "11847.22");
    // Leaving the repayment itself out: 3000000 × 4.35 × 82 / 36000 (1 Jul – 20 Sep).
    EXPECT_EQ(interest(101, 102, "20260920"), "29725.00");
    // A sale prices what it sells: 100000 over the same days as the first case.
    EXPECT_EQ(interest(101, -1, "20261031", "100000"), "473.89");
    // Interest already paid through the stop date leaves nothing for that day.
    EXPECT_EQ(interest(101, -1, "20260920"), "0.00");

    // A leap day counts: 1000000 × 3.65 × 30 / 36500 from 1 Feb through 1 Mar 2028.
    const long long id = newId();
    ASSERT_EQ(call("xmll_add",
                   "<Param ksrq=\"20280201\" ll=\"3.65\" id=\"" + std::to_string(id) + "\" jxts=\"365\"/>")
                  .status,
              0);
    EXPECT_EQ(interest(id, -1, "20280301"), "<null>"); // no contract yet
    add("LoansFFDK_Add_Yth", loan(id, {{"rq", "20280201"}, {"ksrq", "20280201"}}));
    // 29 days of February and 1 March make 30. Without the leap day it would be 29 days and
    // 2900.00.
    EXPECT_EQ(interest(id, -1, "20280301"), "3000.00");

    // No rates: no interest, and no error.
    const long long bare = newId();
    add("LoansFFDK_Add_Yth", loan(bare));
    // Written out rather than through interest(), because this call also leaves out the account
    // set and the type.
    const auto reply = call("GET_XMTZ_LX", "<Param a_l_parentid=\"" + std::to_string(bare)
                                               + "\" a_l_id=\"-1\" a_d_date=\"20261231\" je=\"0\"/>");
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.at(0, "lx"), "<null>");
}

TEST_F(ProjectsTest, CodesAndFlowNumbersAreProposedWithoutBeingUsedUp) {
    // The second round must give the same answers as the first. Unlike newId(), asking for a
    // proposal reserves nothing.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(call("XMTZ_GetYWDM", R"(<Param ywlb="2110" />)").at(0, "ywdm"), "001");
        // The number is made of the type, the account set and tzlx, followed by a counter padded
        // to four digits.
        EXPECT_EQ(call("Get_lsbh", R"(<Param ztbh="1" ywlb="2110" tzlx="0" />)").at(0, "lsbh"),
                  "XM2110-1-0-0002");
    }
    EXPECT_EQ(call("XMTZ_GetYWDM", R"(<Param ywlb="2199" />)").at(0, "ywdm"), "000");
    EXPECT_TRUE(call("Get_lsbh", R"(<Param ztbh="" ywlb="2110" tzlx="0" />)").rows.empty());

    const long long id = newId();
    add("LoansFFDK_Add_Yth", loan(id, {{"ywdm", "DK126ZZZ"}}));
    const auto code = call("XMTZ_GetYWDM", R"(<Param ywlb="2110" />)");
    // ywdm is the greatest part in use and newywdm the first free one: with 001 and ZZZ taken,
    // that is 000.
    EXPECT_EQ(code.at(0, "ywdm"), "ZZZ");
    EXPECT_EQ(code.at(0, "newywdm"), "000");
}

// The proposals come from the greatest stored ones, found in order rather than by reading every
// contract: a number of more digits beats one of fewer, a gap below is the first free part, and
// codes or numbers that are no sequence part or no whole number are passed over.
TEST_F(ProjectsTest, TheNextCodeAndFlowNumberFollowTheGreatestStoredOnes) {
    // Pairs of code and flow number. Among the codes, 004 wins, since zzz in lower case, "K-2" and
    // "12-" do not count. Among the numbers with tzlx 0, 10000 wins over 9999, which would sort
    // higher as text, while 99999.5 and x123456 are passed over.
    const std::pair<const char*, const char*> stored[] = {
        {"DK126000", "XM2110-1-0-0009"}, {"DK126003", "XM2110-1-0-10000"}, {"DK126zzz", "XM2110-1-0-99999.5"},
        {"DK-2", "XM2110-1-0-x123456"},  {"DK126004", "XM2110-1-1-99999"}, {"DK12-", "XM2110-1-0-9999"},
    };
    for (const auto& [code, number] : stored)
        add("LoansFFDK_Add_Yth", loan(newId(), {{"ywdm", code}, {"lsbh", number}}));
    const auto codes = call("XMTZ_GetYWDM", R"(<Param ywlb="2110" />)");
    EXPECT_EQ(codes.at(0, "ywdm"), "004");
    EXPECT_EQ(codes.at(0, "newywdm"), "002"); // 000 and 001 are taken
    EXPECT_EQ(call("Get_lsbh", R"(<Param ztbh="1" ywlb="2110" tzlx="0" />)").at(0, "lsbh"),
              "XM2110-1-0-10001");
    // Each tzlx has its own counter, and the number grows past its width: 99999 is followed by
    // 100000.
    EXPECT_EQ(call("Get_lsbh", R"(<Param ztbh="1" ywlb="2110" tzlx="1" />)").at(0, "lsbh"),
              "XM2110-1-1-100000");
    EXPECT_EQ(call("Get_lsbh", R"(<Param ztbh="1" ywlb="2120" tzlx="0" />)").at(0, "lsbh"),
              "XM2120-1-0-0001");
}

TEST_F(ProjectsTest, RatesNeverHangUnderIdZeroOrADetailRow) {
    EXPECT_LT(call("xmll_add", R"(<Param ksrq="20261228" ll="4" id="0" jxts="365"/>)").status, 0);
    EXPECT_LT(call("xmll_add", R"(<Param ksrq="20261228" ll="4" id="102" jxts="365"/>)").status, 0);
    EXPECT_LT(call("xmll_add", R"(<Param ksrq="20260701" ll="4" id="101" jxts="365"/>)").status, 0); // taken
    // jxts is the number of days in the year that interest is divided by, so 0 is refused.
    EXPECT_LT(call("xmll_add", R"(<Param ksrq="20261228" ll="4" id="101" jxts="0"/>)").status, 0);
    EXPECT_EQ(call("Get_xmllcount", idParam(0)).at(0, "C"), "0");
    // Deleting under id 0 succeeds but must remove nothing, so loan 101 still has both its rates
    // afterwards.
    EXPECT_EQ(call("del_xmll", idParam(0)).status, 0);
    EXPECT_EQ(call("Get_xmllcount", idParam(101)).at(0, "C"), "2");

    const long long copy = newId();
    // XML allows blanks around the equals sign, and this call relies on that. The target id has no
    // contract yet, as with rates keyed by hand.
    ASSERT_EQ(call("copy_xmll", "<param fromid = \"101\" toid = \"" + std::to_string(copy) + "\"/>").status,
              0);
    const auto rates = call("XMRate_list", idParam(copy));
    ASSERT_EQ(rates.rows.size(), 2u);
    EXPECT_EQ(rates.at(1, "EN_LL"), "4.100000");
    // A rate is found by its id and start day together. The edit changes the rate and also the day
    // basis, which is read back as 365.
    ASSERT_EQ(call("xmll_edit",
                   "<Param ksrq=\"20261001\" ll=\"4.2\" id=\"" + std::to_string(copy) + "\" jxts=\"365\"/>")
                  .status,
              0);
    EXPECT_EQ(
        call("xmll_item", "<Param id=\"" + std::to_string(copy) + "\" ksrq=\"20261001\"/>").at(0, "l_jxts"),
        "365");
    // Without a start day, the call removes every rate under the id.
    ASSERT_EQ(call("del_xmll", idParam(copy)).status, 0);
    EXPECT_EQ(call("Get_xmllcount", idParam(copy)).at(0, "C"), "0");
}

TEST_F(ProjectsTest, AMasterListShowsContractsLiveInTheRangeOfTheChosenFlow) {
    // As a filter, flow 0 means any flow and -9999 matches none, though a contract itself can be
    // saved with neither. A contract is listed if it is live at some time in the range, so one
    // lent after the end or matured before the beginning is left out.
    const struct {
        const char* params;
        size_t rows;
    } cases[] = {
        {R"(<Param ztbh="1" lzqkvglbh="0" ywlb="2110" begin="20261201" end="20261231"/>)", 1},
        {R"(<Param ztbh="1" lzqkvglbh="6" ywlb="2110" begin="20261201" end="20261231"/>)", 1},
        {R"(<Param ztbh="1" lzqkvglbh="1" ywlb="2110" begin="20261201" end="20261231"/>)", 0},
        {R"(<Param ztbh="1" lzqkvglbh="-9999" ywlb="2110" begin="20261201" end="20261231"/>)", 0},
        {R"(<Param ztbh="1" lzqkvglbh="0" ywlb="2110" begin="20260101" end="20260630"/>)", 0}, // not yet lent
        {R"(<Param ztbh="1" lzqkvglbh="0" ywlb="2110" begin="20270701" end="20270731"/>)", 0}, // matured
        {R"(<Param ztbh="1" lzqkvglbh="0" ywlb="2130" begin="20400101" end="20400131"/>)",
         1}, // open maturity
        {R"(<Param ztbh="-1" lzqkvglbh="0" ywlb="2110" begin="20261201" end="20261231"/>)", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call("LoansFf_List_Yth", c.params).rows.size(), c.rows) << c.params;
}
