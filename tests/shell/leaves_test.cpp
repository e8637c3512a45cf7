// Every leaf of the tree through the operator's day: add, view, edit unchanged, delete, driven
// through the main form's toolbar against the gateway. One row of the table per leaf, and one per
// entry where 新建 is a drop-down; a project leaf hides the toolbar, so its contract list is driven
// through the frame's own buttons, the contract opened from its opening row in the detail list.

#include "channel/fee_dialogs.h"
#include "channel/receipts_dialogs.h"
#include "channel/ta_dialogs.h"
#include "common/base_list_frame.h"
#include "lccp_trades/trade_dialog.h"
#include "loans_leasing/contract_dialog.h"
#include "loans_leasing/project_frame.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/value_combo.h"
#include "shell/main_form.h"
#include "support/module_fixture.h"
#include "support/printers.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace tdc;
using namespace tdc::test;

namespace {

struct Leaf {
    const char* caption;
    const char* itemMethod;            // reads one record back by its key
    void (*fill)(QDialog* dialog);     // what the operator types into a new record
    bool project = false;              // a contract list with buttons of its own
    const char* editCaption = "_编辑"; // how the edit dialog's caption ends; empty: the form's own
    bool staysOnCurrent = false;       // the list does not locate what was added
    const char* itemKey = "id";        // the item method's key attribute
    const char* okButton = "BBtnOK";   // the new dialog's
    const char* addEntry = nullptr;    // the entry of 新建's drop-down, where it has one
    const char* itemSet = nullptr;     // the item method's account-set attribute, where it asks one
};

void fillSubscription(QDialog* dialog) {
    child<AmountEdit>(dialog, "edtSGJE")->setValue(Decimal(800000));
    child<AmountEdit>(dialog, "edtSGSL")->setValue(Decimal(780000));
}

void fillRedemption(QDialog* dialog) {
    auto* form = static_cast<TTARedeemForm*>(dialog);
    form->linkId = 2; // a main flow of the demo, picked as the picker would
    form->showDetailCode();
    form->edtSHSL->setValue(Decimal(1000));
    form->edtSHJE->setValue(Decimal(1020));
}

void fillDividend(QDialog* dialog) {
    auto* form = static_cast<TTABonusForm*>(dialog);
    form->linkId = 2;
    form->edtFHJE->setValue(Decimal(300));
    form->edtPXJE->setValue(Decimal(300));
}

// A wealth-product record: the demo's first main flow, a security, and the amounts its checks ask for.
struct Amount {
    const char* edit;
    int value;
};
void fillTrade(QDialog* dialog, const char* security, std::initializer_list<Amount> amounts) {
    auto* form = static_cast<TLccpTradeDialog*>(dialog);
    form->flowId = 1;
    form->cbStockCode->setValue(QString::fromLatin1(security));
    for (const Amount& amount : amounts)
        child<AmountEdit>(dialog, amount.edit)->setValue(Decimal(amount.value));
}

void fillBuy(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtCJSL", 400000}, {"edtCJJE", 400000}});
}
void fillPayment(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtJKJE", 500}});
}
void fillSubscriptionConfirmed(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtDWJZ", 1}, {"edtQRFE", 1000}, {"edtQSJE", 1000}});
}
void fillPurchaseConfirmed(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtQRFE", 1000}, {"edtCJJE", 1000}});
}
void fillRefund(QDialog* dialog) {
    fillTrade(dialog, "3001", {{"edtJKJE", 100}});
}
void fillRedemptionConfirmed(QDialog* dialog) {
    fillTrade(dialog, "3001", {{"edtQRFE", 5}, {"edtCJJE", 5}});
}
void fillEvent(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtJE", 1234}});
}
void fillReinvestment(QDialog* dialog) {
    fillTrade(dialog, "3001", {{"edtJE", 5}, {"edtFE", 5}});
}
void fillIncome(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtDZJE", 50000}, {"edtLX", 120}});
}
void fillMaturity(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtDZJE", 10}, {"edtSL", 10}});
}

// A project contract: the demo's second main flow, as the picker returns it, and its cost (the
// bought families name that control each their own way); a bill also its amount at maturity.
void fillContract(QDialog* dialog, int cost, int atMaturity = 0) {
    auto* form = static_cast<TProjectContractDialog*>(dialog);
    form->FlowID = 2;
    form->edtJE->setValue(Decimal(cost));
    if (atMaturity) form->edtDQJE->setValue(Decimal(atMaturity));
}

void fillLoan(QDialog* dialog) {
    fillContract(dialog, 200000);
}
void fillLeasing(QDialog* dialog) {
    fillContract(dialog, 500000);
    child<QLineEdit>(dialog, "edtYWMC")->setText(QStringLiteral("设备租赁"));
}
void fillBill(QDialog* dialog) {
    fillContract(dialog, 99000, 100000);
}
void fillForfaiting(QDialog* dialog) {
    fillBill(dialog);
    static_cast<TProjectContractDialog*>(dialog)->cbTZLX->setCurrentIndex(0); // it starts with none
}

// A direct receipt: the first open subject takes an amount, which ticks it; one record comes of it.
void fillReceipt(QDialog* dialog) {
    auto* form = static_cast<TRczjsf_ZjzjsfAddForm*>(dialog);
    form->linkId = 1;
    form->ADODS_bjz->setValue(0, u"EN_JE", Value(Decimal(10)));
}

// A fee rule on the demo's first main flow: its memo, both subjects and a rate over a year.
void fillFeeRule(QDialog* dialog) {
    auto* form = static_cast<TJtlfSetForm*>(dialog);
    form->linkId = 1;
    form->edtZy->setText(QStringLiteral("销售服务费计提"));
    form->cbbJFKM->setValue(QStringLiteral("6403"));
    form->cbbDfkm->setValue(QStringLiteral("2206"));
    form->edtJxtc->setValue(*Decimal::parse(u"0.005"));
    form->edtJsts->setValue(Decimal(365));
}

// An amortisation item of account set 1: the main flow, a memo, both subjects and the amount spread.
void fillAmortisation(QDialog* dialog) {
    auto* form = static_cast<TYttxsetForm*>(dialog);
    form->linkId = 1;
    form->edtZy->setText(QStringLiteral("托管费预提"));
    form->cbbJFKM->setValue(QStringLiteral("6403"));
    form->cbbDfkm->setValue(QStringLiteral("2206"));
    form->edtFy->setValue(*Decimal::parse(u"1234.56"));
}

const Leaf Leaves[] = {
    {"资金参与主流水", "TASgsh_Item", fillSubscription},
    {"资金参与退出", "TASgsh_Item", fillRedemption},
    {"收益提取", "TAFH_Item", fillDividend},
    {"费用计提", "Charge_LFJYTTX_Item", fillFeeRule, false, "_编辑", false, "id", "BBtnOK", "新建计提两费"},
    {"费用计提", "YTDT_Item_Yth", fillAmortisation, false, "_编辑", true, "ItemID", "BBtnOK", "新建预提摊销",
     "FundID"},
    {"资金收付", "OtherFee_QSKJZ_Item_Yth", fillReceipt, false, "_编辑", true, "Bh", "BtnOk"},
    {"买卖", "LccpMm_Item_Yth", fillBuy},
    {"认购申请(缴款)", "LccpRgsqjk_Rgfk_Item_Yth", fillPayment},
    {"认购确认", "LccpRgqr_Item_Yth", fillSubscriptionConfirmed},
    {"认购返款", "LccpRgsqjk_Rgfk_Item_Yth", fillRefund},
    {"申购申请(缴款)", "LccpSgjk_Item_Yth", fillPayment},
    {"申购确认", "LccpSgqr_Item_Yth", fillPurchaseConfirmed},
    {"申购返款", "LccpRgsqjk_Rgfk_Item_Yth", fillRefund},
    {"赎回确认", "LccpShqr_Item_Yth", fillRedemptionConfirmed},
    {"赎回到账", "Lccpqyyw_Item", fillEvent},
    {"红利除权", "Lccpqyyw_Item", fillEvent},
    {"红利到账", "Lccpqyyw_Item", fillEvent},
    {"红利再投", "Lccpqyyw_Item", fillReinvestment},
    {"收益分配(兑息)", "LccpSyfpdx_Item_Yth", fillIncome, false, "_编辑", true},
    {"到期(兑付)", "LccpDqdf_Item_Yth", fillMaturity, false, "_编辑", true},
    {"贷款", "LoansFF_Item", fillLoan, true, ""},
    {"信贷资产", "LoansFF_Item", fillLoan, true, "_修改"},
    {"票据", "Mdpj_Item", fillBill, true},
    {"债权", "LoansFF_Item", fillLoan, true, "_修改"},
    {"股权", "EquityInvestment_Item", fillLoan, true},
    {"股权收益权", "EquityInvestment_Item", fillLoan, true},
    {"其他收益权", "EquityInvestment_Item", fillLoan, true},
    {"其他投资", "EquityInvestment_Item", fillLoan, true},
    {"融资租赁", "LoansFF_Item", fillLeasing, true, "_修改"},
    {"委托贷款", "LoansFF_Item", fillLoan, true, "_修改"},
    {"福费廷", "Mdpj_Item", fillForfaiting, true},
};

class LeavesTest : public ModuleTest {
protected:
    QStringList itemText(const Leaf& leaf, const NodeId& id) {
        Xml key(QStringLiteral("Param"));
        if (leaf.itemSet) key.set(QString::fromLatin1(leaf.itemSet), 1);
        const CallResult item = query(QString::fromLatin1(leaf.itemMethod),
                                      key.set(QString::fromLatin1(leaf.itemKey), id.value()));
        QStringList text;
        if (item.rowCount() == 0) return text;
        for (int f = 0; f < item.records->fieldCount(); ++f)
            text << item.records->field(f).name + u'=' + item.records->value(0, f).toString();
        return text;
    }
};

TEST_F(LeavesTest, EveryLeafAddsViewsEditsAndDeletesThroughTheToolbar) {
    TTdcpyth form;
    form.InitTree();
    form.show();
    form.cbZT->setValue(QStringLiteral("1"));
    for (const Leaf& leaf : Leaves) {
        SCOPED_TRACE(leaf.caption);
        clearMessages();
        form.selectNode(form.nodeOf(QString::fromUtf8(leaf.caption)));
        TBaseListFrame* frame = form.selectedNode()->Frame;
        QToolButton *add = form.btnAdd, *view = form.btnView, *edit = form.btnEdit, *del = form.btnDel;
        if (leaf.project) {
            auto* project = dynamic_cast<TProjectFrame*>(form.clientArea->currentWidget());
            ASSERT_NE(project, nullptr);
            frame = project->BaseListFrame1;
            // A contract is viewed, edited and deleted through its opening row in the detail list.
            add = project->tbAdd;
            view = project->btnOpenDetail;
            edit = project->btnEditDetail;
            del = project->btnDeleteDetail;
        }
        ASSERT_NE(frame, nullptr);
        const int before = frame->dataSet()->recordCount();
        QList<NodeId> listed;
        for (int row = 0; row < before; ++row)
            listed << frame->nodeIdAt(row);

        onNextDialog([&leaf](QDialog* dialog) {
            leaf.fill(dialog);
            child<QPushButton>(dialog, leaf.okButton)->click();
            if (dialog->isVisible()) dialog->reject();
        });
        if (leaf.addEntry) {
            ASSERT_NE(add->menu(), nullptr);
            QAction* entry = nullptr;
            for (QAction* action : add->menu()->actions())
                if (action->text() == QString::fromUtf8(leaf.addEntry)) entry = action;
            ASSERT_NE(entry, nullptr);
            entry->trigger();
        } else {
            add->click();
        }
        ASSERT_EQ(frame->dataSet()->recordCount(), before + 1) << lastMessage();
        NodeId added;
        for (int row = 0; row <= before; ++row)
            if (!listed.contains(frame->nodeIdAt(row))) added = frame->nodeIdAt(row);
        ASSERT_FALSE(added.isNull());
        if (leaf.staysOnCurrent) { // the operator moves to it himself
            ASSERT_TRUE(frame->dataSet()->locate(frame->keyFields(), added.values));
        }
        EXPECT_EQ(frame->GetCurrentNodeID(), added);
        const QStringList stored = itemText(leaf, added);
        ASSERT_FALSE(stored.isEmpty());

        onNextDialog([](QDialog* dialog) {
            EXPECT_TRUE(dialog->windowTitle().endsWith(u"_查看")) << dialog->windowTitle();
            EXPECT_TRUE(child<QPushButton>(dialog, "BBtnOK")->isHidden());
            dialog->reject();
        });
        view->click();

        onNextDialog([&leaf](QDialog* dialog) {
            EXPECT_TRUE(dialog->windowTitle().endsWith(QString::fromUtf8(leaf.editCaption)))
                << dialog->windowTitle();
            child<QPushButton>(dialog, "BBtnOK")->click();
            if (dialog->isVisible()) dialog->reject();
        });
        edit->click();
        EXPECT_EQ(itemText(leaf, added), stored); // saved unchanged: the same record

        del->click();
        EXPECT_TRUE(itemText(leaf, added).isEmpty()) << lastMessage();
        EXPECT_EQ(frame->dataSet()->recordCount(), before);
    }
}

} // namespace
