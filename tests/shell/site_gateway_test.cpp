// The module against a site's gateway that answers as the gateway's contract allows: the status
// decides, a status-only method's reply is anything, and a write's reply holds no record set. This
// program's gateway is tests/support/site_gateway.cpp; the leaves tests run through it as well,
// answered with a line end wherever our gateway gives no record set.

#include "bills_equity/bill_dialogs.h"
#include "common/base_list_frame.h"
#include "import/importer.h"
#include "import/interface_files.h"
#include "lccp_events/event_frames.h"
#include "lccp_events/payout_dialog.h"
#include "loans_leasing/detail_dialog.h"
#include "loans_leasing/leasing_dialogs.h"
#include "platform/amount_edit.h"
#include "platform/decimal.h"
#include "platform/value_combo.h"
#include "shell/leaves.h"
#include "shell/main_form.h"
#include "support/flow_file.h"
#include "support/printers.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>

using namespace tdc;
using namespace tdc::test;

namespace {

class SiteGatewayTest : public LeafTest {
protected:
    std::vector<Call> siteCallsOf(const QString& method) const {
        std::vector<Call> found;
        for (const Call& call : siteCalls())
            if (call.method == method) found.push_back(call);
        return found;
    }
};

// Each dialog that asks whether its account set uses template 9986, new or opened on a stored
// record, answered in the status alone with a line end for the reply: the template's investment
// types, by value, in the order offered. An opened record's stored type (the demo's are 4 and 3),
// where the template lacks it, stays in the list after them, so that an unchanged save keeps it.
TEST_F(SiteGatewayTest, TheTemplateCheckAnsweredInItsStatusAloneOffersTheTemplatesTypes) {
    const struct {
        const char* leaf;
        bool opened;
        const char* types;
    } cases[] = {
        {"红利再投", false, "2 8 9"},  {"红利再投", true, "2 8 9"},
        {"信贷资产", false, ""},       {"信贷资产", true, "4"},
        {"债权", false, "2 8 9"},      {"债权", true, "8 9 3"},
        {"票据", false, ""},           {"股权收益权", false, "2 8 9"},
        {"股权收益权", true, "8 9 3"}, {"其他收益权", false, "2 8 9"},
        {"其他收益权", true, "8 9 3"}, {"其他投资", false, "2 8 9"},
        {"其他投资", true, "8 9 3"},
    };
    answerAsSite(R"([{"method": "Check_Ztmb", "status": 1, "reply": "\n"},
                     {"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
    TTdcpyth form;
    form.InitTree();
    form.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.leaf) + (c.opened ? " opened" : " new"));
        const Leaf* leaf = nullptr;
        for (const Leaf& row : leaves())
            if (QString::fromUtf8(row.caption) == QString::fromUtf8(c.leaf)) leaf = &row;
        ASSERT_NE(leaf, nullptr);
        const OpenLeaf leafOpen = open(form, *leaf);
        ASSERT_NE(leafOpen.frame, nullptr);
        clearMessages();
        const size_t asked = siteCallsOf(QStringLiteral("Check_Ztmb")).size();
        QStringList offered;
        onNextDialog([&offered](QDialog* dialog) {
            auto* types = child<ValueCombo>(dialog, "cbTZLX");
            for (int i = 0; types && i < types->count(); ++i)
                offered << types->itemValue(i);
            dialog->reject();
        });
        if (c.opened) {
            ASSERT_GT(leafOpen.frame->dataSet()->recordCount(), 0);
            ASSERT_TRUE(leafOpen.frame->dataSet()->locate(leafOpen.frame->keyFields(),
                                                          leafOpen.frame->nodeIdAt(0).values));
            leafOpen.edit->click();
        } else {
            startAdd(leafOpen, *leaf);
        }
        EXPECT_GT(siteCallsOf(QStringLiteral("Check_Ztmb")).size(), asked);
        EXPECT_EQ(offered.join(u' '), QString::fromUtf8(c.types));
        EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    }
}

// A record's reply that is not well-formed is a failure with the reader's message: the dialog does
// not open, as it would on defaults to be saved over the record, and the record is not called gone.
TEST_F(SiteGatewayTest, ARecordsReplyThatCannotBeReadIsAFailureWithItsMessage) {
    answerAsSite(
        R"([{"method": "TASgsh_Item", "reply": "<RecordSet><Field Name=\"L_ID\" Type=\"integer\"/><Row"},
                     {"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
    TTdcpyth form;
    form.InitTree();
    form.show();
    const OpenLeaf leafOpen = open(form, leaves()[0]);
    ASSERT_NE(leafOpen.frame, nullptr);
    ASSERT_GT(leafOpen.frame->dataSet()->recordCount(), 0);
    bool opened = false;
    QPointer<QTimer> watch = onNextDialog([&opened](QDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    leafOpen.edit->click();
    delete watch;
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(lastMessage().isEmpty());
    EXPECT_FALSE(lastMessage().contains(QStringLiteral("未找到"))) << lastMessage().toStdString();
}

// Every leaf's add answered with status 0 and a line end: the record is stored, once, and the
// dialog closes, so that a second OK cannot store it again.
TEST_F(SiteGatewayTest, AnAddAnsweredWithStatus0AndALineEndClosesItsDialogHavingStoredOneRecord) {
    answerAsSite(R"([{"method": "(?i).*_add.*", "pass": true, "status": 0, "reply": "\n"},
                     {"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
    TTdcpyth form;
    form.InitTree();
    form.show();
    for (const Leaf& leaf : leaves()) {
        SCOPED_TRACE(leaf.caption);
        clearMessages();
        const OpenLeaf leafOpen = open(form, leaf);
        ASSERT_NE(leafOpen.frame, nullptr);
        const int before = leafOpen.frame->dataSet()->recordCount();
        bool closed = false;
        onNextDialog([&](QDialog* dialog) {
            leaf.fill(dialog);
            child<QPushButton>(dialog, leaf.okButton)->click();
            closed = !dialog->isVisible();
            if (!closed) dialog->reject();
        });
        startAdd(leafOpen, leaf);
        EXPECT_TRUE(closed) << lastMessage().toStdString();
        leafOpen.frame->Refresh();
        EXPECT_EQ(leafOpen.frame->dataSet()->recordCount(), before + 1);
    }
}

// The follow-up rows of a contract and the split of an income distribution, added through a
// gateway that answers their writes with the new key (or 0) and a line end.
TEST_F(SiteGatewayTest, AFollowUpRowAnsweredWithALineEndClosesItsDialogHavingStoredOneRow) {
    const struct {
        const char* caption;
        std::function<std::unique_ptr<TProjectDetailDialog>()> make;
        int contract;
        const char* ywlb;
        const char* principal;
        const char* interest;
    } cases[] = {
        {"贷款卖出_新建", [] { return std::make_unique<TLoanInterestComeSetForm>(); }, 101, "2113", "1000",
         "10"},
        {"票据回款_新建", [] { return std::make_unique<TNoteComeSetForm>(); }, 121, "2144", "1000", "80"},
        {"融资租赁回款_新建", [] { return std::make_unique<TFinancialLeasingBackSetForm>(); }, 107, "2284",
         "0", "12.5"},
    };
    const auto rows = [this](int contract) {
        return query(QStringLiteral("LoanInterestCome_List"),
                     Xml(QStringLiteral("Param")).set(u"glid", contract))
            .rowCount();
    };
    for (const char* status : {"", R"("status": 0, )"}) {
        answerAsSite(QByteArray(R"([{"method": "LoanInterestCome_Add", "pass": true, )") + status
                     + R"("reply": "\n"}, {"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.caption) + status);
            const int before = rows(c.contract);
            const auto dialog = c.make();
            ASSERT_TRUE(dialog->prepareAdd(c.contract, QString::fromLatin1(c.ywlb), QString()));
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
            dialog->edtJE->setValue(*Decimal::parse(QString::fromLatin1(c.principal)));
            if (auto* maturity = dialog->findChild<AmountEdit*>(QStringLiteral("edtDqje_This")))
                maturity->setValue(*Decimal::parse(QString::fromLatin1(c.principal)));
            dialog->edtLX->setValue(*Decimal::parse(QString::fromLatin1(c.interest)));
            clearMessages();
            dialog->BBtnOK->click();
            EXPECT_EQ(dialog->result(), int(QDialog::Accepted)) << lastMessage().toStdString();
            EXPECT_EQ(rows(c.contract), before + 1);
        }
    }

    // The split books each of its account sets once, each add answered with a line end.
    answerAsSite(R"([{"method": "LccpSyfpdx_Add_Yth", "pass": true, "reply": "\n"},
                     {"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
    QWidget owner;
    auto* list = static_cast<LccpEventListFrame*>(CreateLccpSyfpdxFrame(&owner, 1908, [](QString& params) {
        params = Xml(QStringLiteral("param"))
                     .set(u"ztbh", QStringLiteral("2,3,4"))
                     .set(u"begin", QStringLiteral("20261228"))
                     .set(u"end", QStringLiteral("20261228"))
                     .set(u"checked", 1)
                     .set(u"ywlb", 1908)
                     .set(u"lzqkvglbh", 1)
                     .text();
        return true;
    }));
    list->Refresh();
    auto* split = qobject_cast<Action*>(list->property("accfmsadd").value<QObject*>());
    ASSERT_NE(split, nullptr);
    bool closed = false;
    onNextDialog([&closed](QDialog* dialog) {
        auto* form = static_cast<TLccpPayoutDialog*>(dialog);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("收益分配兑息_拆分模式新建"));
        form->cbStockCode->setValue(QStringLiteral("3003"));
        form->edtDZJE->setValue(Decimal(100));
        form->edtLX->setValue(Decimal(10));
        form->BBtnOK->click();
        closed = !form->isVisible();
        if (!closed) form->reject();
    });
    split->execute();
    EXPECT_TRUE(closed) << lastMessage().toStdString();
    EXPECT_EQ(siteCallsOf(QStringLiteral("LccpSyfpdx_Add_Yth")).size(), 3u); // sets 2, 3 and 4, once each
}

// A site's gateway knows the second row's flow number: the file is refused there, with the row
// named, and nothing of it or of the later files is stored. One question goes for each capital
// participation, as its row is read.
TEST_F(SiteGatewayTest, AStoredFlowNumberInTheSecondRowRefusesTheCapitalFlowFile) {
    answerAsSite(R"([{"method": "Tdyth_Check_SGlsbh", "params": "lsbh=\"900012\"",
                      "reply": "<RecordSet><Field Name=\"CNT\" Type=\"integer\"/><Row CNT=\"1\"/></RecordSet>"},
                     {"method": "Tdyth_Check_SGlsbh", "reply": ""},
                     {"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
    const QString inbox = folder() + QStringLiteral("/in/");
    QDir().mkpath(inbox);
    const QString day = QStringLiteral("20261228");
    writeFlowFile(inbox + interfaceFile(1).fileName(day),
                  {{"900011", "TD0201", "20261228", "SG", "1000.00", "1000.00", "", ""},
                   {"900012", "TD0201", "20261228", "SG", "2000.00", "2000.00", "", ""},
                   {"900013", "TD0201", "20261228", "SG", "3000.00", "3000.00", "", ""}});
    const auto storedFlows = [this] {
        return query(QStringLiteral("TASgsh_List"), Xml().set(u"ztbh", 2)).rowCount();
    };
    const int before = storedFlows();
    QWidget host;
    TdythImporter importer(&host);
    importer.importFiles(inbox, day, QStringLiteral("110000"));
    EXPECT_EQ(storedFlows(), before);
    EXPECT_FALSE(importer.FImportOK);
    EXPECT_EQ(messages().size(), 1u); // the fee file, which is missing, was never looked for
    EXPECT_EQ(lastMessage(), QStringLiteral("第2行申购流水编号900012已存在"));
    EXPECT_EQ(messages().back().caption, QStringLiteral("导入资金参与流水数据"));
    const std::vector<Call> asked = siteCallsOf(QStringLiteral("Tdyth_Check_SGlsbh"));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].params, QStringLiteral(R"(<Param lsbh="900011"/>)"));
    EXPECT_EQ(asked[1].params, QStringLiteral(R"(<Param lsbh="900012"/>)"));
    EXPECT_TRUE(siteCallsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).empty());
    EXPECT_TRUE(siteCallsOf(QStringLiteral("imp_Tdyth_FYXX")).empty());
    EXPECT_TRUE(siteCallsOf(QStringLiteral("imp_Tdyth_YTTX")).empty());

    // Answered with no record set, or refused without a reason, every row passes and the file is
    // stored.
    const struct {
        const char* answer;
        const char* lsbh;
    } passing[] = {{R"("reply": "")", "900021"}, {R"("status": -1, "error": "")", "900022"}};
    for (const auto& c : passing) {
        SCOPED_TRACE(c.answer);
        answerAsSite(QByteArray(R"([{"method": "Tdyth_Check_SGlsbh", )") + c.answer
                     + R"(}, {"method": ".*", "pass": true, "replyWhenEmpty": "\n"}])");
        writeFlowFile(inbox + interfaceFile(1).fileName(day),
                      {{c.lsbh, "TD0201", "20261228", "SG", "1000.00", "1000.00", "", ""}});
        clearMessages();
        const size_t sent = siteCallsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).size();
        importer.importFiles(inbox, day, QStringLiteral("100000"));
        EXPECT_TRUE(importer.FImportOK) << lastMessage().toStdString();
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(siteCallsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).size(), sent + 1);
    }
    EXPECT_EQ(storedFlows(), before + 2);
}

} // namespace
