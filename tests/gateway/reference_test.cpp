// Reference data through the gateway: parameters, dictionaries, account sets, securities, the
// trade calendar and counterparties.

#include "gateway_fixture.h"

TEST_F(GatewayTest, SystemParametersFallBackToTheModuleValueThenTheDefault) {
    const struct {
        const char* fund;
        const char* name;
        const char* expected; // nullptr: no row
    } cases[] = {
        {"3", "JCSZ_ZCFEXSWS", "4"}, // the set's own value
        {"1", "jcsz_zcfexsws", "9"}, // none stored: the default sent; the name in any case
        {"1", "YWTX_SGZJTCTX", "2"}, // the module-wide value
        {"2", "TAQS_SFAGZRQS", "2"}, {"-1", "JCSZ_ZCFEXSWS", nullptr}, // nothing chosen yet
    };
    for (const auto& c : cases) {
        const auto reply =
            call("Get_Account_SysParam", std::string("<Param FundID=\"") + c.fund + "\" Param=\"" + c.name
                                             + "\" Default=\"9\" Desc=\"\"/>");
        ASSERT_EQ(reply.status, 0) << reply.error;
        if (c.expected == nullptr)
            EXPECT_TRUE(reply.rows.empty()) << c.fund;
        else
            EXPECT_EQ(reply.at(0, "VC_VALUE"), c.expected) << c.fund << " " << c.name;
    }
}

TEST_F(GatewayTest, DatabaseDateIsPinnedByTheDemo) {
    const auto reply = call("Database_Date");
    ASSERT_EQ(reply.rows.size(), 1u);
    EXPECT_EQ(reply.at(0, "D_DATE"), "20261228");
    EXPECT_EQ(reply.at(0, "VC_TIME").size(), 8u);
}

TEST_F(GatewayTest, DictionariesAndAccountSetsFollowTheOperatorsRights) {
    // The demo's fourth set is the group parent of the wealth-product trades.
    auto sets = call("Dictionary_List", R"(<Param Name="用户账套"/>)");
    ASSERT_EQ(sets.rows.size(), 4u);
    EXPECT_EQ(sets.at(0, "VC_KEY"), "1");
    EXPECT_EQ(sets.at(0, "VC_CAPTION"), "稳健增利一号");

    const auto markets = call("Dictionary_List", R"(<Param Name="交易市场"/>)");
    ASSERT_GE(markets.rows.size(), 3u);
    EXPECT_EQ(markets.at(2, "VC_CAPTION"), "银行间");
    EXPECT_EQ(call("Dictionary_List", R"(<Param Name="用户列表"/>)").at(1, "VC_CAPTION"), "李强");
    const auto unknown = call("Dictionary_List", R"(<Param Name="没有这个字典"/>)");
    EXPECT_EQ(unknown.status, 0);
    EXPECT_TRUE(unknown.rows.empty());
    EXPECT_NE(unknown.field("VC_KEY"), nullptr);

    auto books = call("Book_List", R"(<Param BookType="用户账套"/>)");
    ASSERT_EQ(books.rows.size(), 4u);
    EXPECT_EQ(books.at(0, "L_GRANT"), "15");
    EXPECT_EQ(books.at(0, "L_GROUP"), "1");
    EXPECT_EQ(books.at(2, "L_GROUP"), "0");

    useOperator("2");
    books = call("Book_List", R"(<Param BookType="用户账套"/>)");
    ASSERT_EQ(books.rows.size(), 4u);
    EXPECT_EQ(books.at(0, "L_GRANT"), "4");
    EXPECT_EQ(books.at(0, "L_ADDGRANT"), "-1");
    EXPECT_EQ(books.at(1, "L_GRANT"), "5");

    useOperator("99"); // no such user: sees no account set
    EXPECT_TRUE(call("Dictionary_List", R"(<Param Name="用户账套"/>)").rows.empty());
}

TEST_F(GatewayTest, StockListFiltersByClassAndMarket) {
    // Four bonds and convertibles, four wealth-management products (class 11), one listed share.
    auto all = call("Stock_List", R"(<param ZQLB="" SCLB=""/>)");
    EXPECT_EQ(all.rows.size(), 9u);
    auto interbank = call("Stock_List", R"(<param ZQLB="1" SCLB="3"/>)");
    ASSERT_EQ(interbank.rows.size(), 1u);
    EXPECT_EQ(interbank.at(0, "vc_zqmc"), "26东江城投MTN001");
    EXPECT_FALSE(interbank.value(0, "vc_scbm").has_value());
    EXPECT_EQ(interbank.at(0, "l_sclb"), "3");
}

TEST_F(GatewayTest, TradeDayOffsetsSkipWeekendsAndHolidays) {
    const struct {
        const char* method;
        long long serial; // days since 1899-12-30
        int offset;
        const char* expected;
    } cases[] = {
        {"Get_Fund_DateOffset", 46384, -1, "20261225"}, // Monday → the Friday before
        {"Get_Fund_DateOffset", 46391, -1, "20261231"}, // Mon 2027-01-04: 1 January is a holiday
        {"Get_Fund_DateOffset", 46385, -1, "20261228"}, // Tuesday → Monday
        {"Get_TradeDays", 46387, 1, "20270104"},        // Thu 12-31 → over the holiday and the weekend
        {"Get_TradeDays", 46388, 0, "20270104"},        // a holiday itself → the next trade day
        {"Get_TradeDays", 46384, 0, "20261228"},
        {"Get_TradeDays", 46422, 1, "20270212"}, // Thu 2027-02-04 → past the spring festival
    };
    for (const auto& c : cases) {
        const auto reply =
            call(c.method, "<Param FundID=\"1\" MarketType=\"1\" Date=\"" + std::to_string(c.serial)
                               + "\" CalcWay=\"0\" Offset=\"" + std::to_string(c.offset) + "\"/>");
        ASSERT_EQ(reply.status, 0) << reply.error;
        EXPECT_EQ(reply.at(0, "D_DATE"), c.expected) << c.method << " " << c.serial << " " << c.offset;
    }
    EXPECT_LT(call("Get_Fund_DateOffset", R"(<Param FundID="1" Date="x" Offset="-1"/>)").status, 0);
}

TEST_F(GatewayTest, CounterpartySearchIsLiteralAndAddDrawsACode) {
    auto found = call("Counterparty_List", R"(<Param Type="1" Search="南屏"/>)");
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_EQ(found.at(0, "VC_DSBH"), "100002");
    // LIKE wildcards in the typed text match only themselves.
    for (const char* search : {"%", "_", "华信%", "' OR 1=1 --"})
        EXPECT_TRUE(call("Counterparty_List", std::string("<Param Type=\"1\" Search=\"") + search + "\"/>")
                        .rows.empty())
            << search;

    const auto added = call("Counterparty_Add", R"(<Param Type="1" dsmc="北辰资产管理有限公司_100%"/>)");
    ASSERT_GT(added.status, 0) << added.error;
    EXPECT_EQ(added.at(0, "VC_DSBH"), "100003");
    EXPECT_EQ(call("Counterparty_List", R"(<Param Type="1" Search="_100%"/>)").at(0, "VC_DSMC"),
              "北辰资产管理有限公司_100%");

    EXPECT_LT(call("Counterparty_Add", R"(<Param Type="1" dsmc="北辰资产管理有限公司_100%"/>)").status, 0);
    EXPECT_LT(call("Counterparty_Add", R"(<Param Type="1" dsmc="  "/>)").status, 0);
    EXPECT_LT(call("Counterparty_Add", R"(<Param Type="7" dsmc="某公司"/>)").status, 0);
}

TEST_F(GatewayTest, ANewDatabaseWithoutTheDemoHasTheDictionariesButNoRecords) {
    useDatabase("plain.db", false);
    EXPECT_EQ(call("Dictionary_List", R"(<Param Name="债券付息方式"/>)").rows.size(), 6u);
    EXPECT_TRUE(call("Book_List", "<Param BookType=\"用户账套\"/>").rows.empty());
    EXPECT_TRUE(call("TASgsh_List", R"(<Param ztbh="1"/>)").rows.empty());
    // Asking for the demo later never touches the existing file.
    useDatabase("other.db", false);
    call("Database_Date");
    useDatabase("plain.db", true);
    EXPECT_TRUE(call("Dictionary_List", R"(<Param Name="用户列表"/>)").rows.empty());
}
