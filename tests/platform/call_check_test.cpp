// The check that holds every call of the test run to the table of the module's calls: it passes
// what a row writes and names each way of departing from it.

#include "support/call_check.h"
#include "support/call_table.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tdc::test;

TEST(CallCheck, ARowsFormPassesAndEveryDepartureIsNamed) {
    const struct {
        const char* method;
        const char* params;
        bool passes;
    } cases[] = {
        {"Check_Ztmb", R"(<param FundID="1" type="9986" />)", true},
        {"Check_Ztmb", R"(<Param FundID="1" type="9986"/>)", false},          // another element
        {"Check_Ztmb", R"(<param type="9986" FundID="1"/>)", false},          // another order
        {"Check_Ztmb", R"(<param FundID="1"/>)", false},                      // one missing
        {"Check_Ztmb", R"(<param FundID="1" type="9986" ztbh="1"/>)", false}, // one extra
        {"Check_Ztmb", R"(<param FundID="1" FundID="1" type="9986"/>)", false},
        {"Check_Ztmb", "", false},
        {"Check_Ztmb", R"(<param FundID="1" type="9986">)", false}, // not well-formed
        {"No_Such_Method", "<Param/>", false},
        {"get_publicseq", "", true},
        {"get_publicseq", "<Param/>", false},
        // An attribute sent only in some cases may be left out, never moved.
        {"LccpMm_Item_Yth", R"(<Params id="7" checked="0"/>)", true},
        {"LccpMm_Item_Yth", R"(<Params id="7" checked="1" action="View"/>)", true},
        {"LccpMm_Item_Yth", R"(<Params id="7" action="View" checked="1"/>)", false},
        // A bulk call's rows, each with its attributes in order, and nothing else inside.
        {"TrustDate_Del", R"(<Param><Item ztbh="1" date="20261201" xtgzr="3" hsbz="0,1,4"/></Param>)", true},
        {"TrustDate_Del", R"(<Param><Item ztbh="1" xtgzr="3" date="20261201" hsbz="0,1,4"/></Param>)", false},
        {"TrustDate_Del", R"(<Param><Row ztbh="1" date="20261201" xtgzr="3" hsbz="0,1,4"/></Param>)", false},
        {"TrustDate_Del", R"(<Param ztbh="1"><Item ztbh="1" date="1" xtgzr="3" hsbz="0"/></Param>)", false},
        {"TrustDate_Del", R"(<Param>text<Item ztbh="1" date="1" xtgzr="3" hsbz="0"/></Param>)", false},
        // A memo goes as text where the row allows it, and only there.
        {"TASgsh_Edit_Yth",
         R"(<param id="1" ztbh="1" rq="1" qrrq="1" sgsl="1" sgje="1" jgdm="" jgmc="" jjdm="" tcrq="" l_xh="1" )"
         R"(vc_zlbh="" vc_xybh="" vc_lx="1" vc_stxm="" d_qxr="" d_dqr="" l_yzts="0" en_xylv="0" en_yqsy="0" )"
         R"(l_syjsts="365" sflrfzxx="0" sglsbh="1"><![CDATA[备注]]></param>)",
         true},
        {"TASgsh_Del", R"(<Param id="1">备注</Param>)", false},
        // The rows of a method with several forms each pass; a mix of two does not.
        {"Stock_Info_Item", R"(<param ItemID="3001"/>)", true},
        {"Stock_Info_Item", R"(<Param ItemID="3001" />)", true},
        {"LccpRgsqjk_Rgfk_Edit_Yth",
         R"(<Param ztbh="1" zqnm="1" zqdm="" jkrq="" jkje="0" jkfy="0" tzlx="0" sclb="3" ywlb="1913" jsbz="" )"
         R"(bfzh="" qsje="0" qsbh="" id="1" jyds="" checked="1"/>)",
         false},
    };
    for (const auto& c : cases) {
        const QString departure = callDeparture(QString::fromLatin1(c.method), QByteArray(c.params));
        EXPECT_EQ(departure.isEmpty(), c.passes) << c.method << " " << c.params << "\n"
                                                 << departure.toStdString();
        if (!c.passes) {
            EXPECT_TRUE(departure.contains(QString::fromLatin1(c.method))) << departure.toStdString();
        }
    }
}

// Each method has one row, and each contract kind's reads are among those of its method's row.
TEST(CallCheck, TheTableHoldsEachMethodOnceAndEachKindWithinItsMethod) {
    QSet<QString> methods;
    for (const CallRow& row : callTable()) {
        EXPECT_FALSE(methods.contains(QString::fromLatin1(row.method))) << row.method;
        methods.insert(QString::fromLatin1(row.method));
    }
    for (const KindReads& kind : kindReads()) {
        const CallRow* row = callRow(kind.method);
        ASSERT_NE(row, nullptr) << kind.method;
        const QStringList all = QString::fromLatin1(row->reads).toUpper().split(u' ', Qt::SkipEmptyParts);
        for (const QString& field : QString::fromLatin1(kind.reads).toUpper().split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(all.contains(field)) << kind.method << " " << kind.kind << " " << field.toStdString();
    }
}
