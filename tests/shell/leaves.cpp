#include "shell/leaves.h"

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

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace tdc::test {

namespace {

void fillSubscription(QDialog* dialog) {
    child<AmountEdit>(dialog, "edtSGJE")->setValue(Decimal(800000));
    child<AmountEdit>(dialog, "edtSGSL")->setValue(Decimal(780000));
    child<QCheckBox>(dialog, "CheckBox")->setChecked(true); // with its fund details and memo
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

const Leaf table[] = {
    {"资金参与主流水", "TASgsh_Item", fillSubscription, "edtBZ"},
    {"资金参与退出", "TASgsh_Item", fillRedemption},
    {"收益提取", "TAFH_Item", fillDividend},
    {"费用计提", "Charge_LFJYTTX_Item", fillFeeRule, "edtZy", false, "_编辑", false, "id", "BBtnOK",
     "新建计提两费"},
    {"费用计提", "YTDT_Item_Yth", fillAmortisation, "edtZy", false, "_编辑", true, "ItemID", "BBtnOK",
     "新建预提摊销", "FundID"},
    {"资金收付", "OtherFee_QSKJZ_Item_Yth", fillReceipt, nullptr, false, "_编辑", true, "Bh", "BtnOk"},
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
    {"收益分配(兑息)", "LccpSyfpdx_Item_Yth", fillIncome, nullptr, false, "_编辑", true},
    {"到期(兑付)", "LccpDqdf_Item_Yth", fillMaturity, nullptr, false, "_编辑", true},
    {"贷款", "LoansFF_Item", fillLoan, "edtTZYT", true, ""},
    {"信贷资产", "LoansFF_Item", fillLoan, "edtTZYT", true, "_修改"},
    {"票据", "Mdpj_Item", fillBill, "edtTZYT", true},
    {"债权", "LoansFF_Item", fillLoan, "edtTZYT", true, "_修改"},
    {"股权", "EquityInvestment_Item", fillLoan, "edtTZYT", true},
    {"股权收益权", "EquityInvestment_Item", fillLoan, "edtTZYT", true},
    {"其他收益权", "EquityInvestment_Item", fillLoan, "edtTZYT", true},
    {"其他投资", "EquityInvestment_Item", fillLoan, "edtTZYT", true},
    {"融资租赁", "LoansFF_Item", fillLeasing, "edtTZYT", true, "_修改"},
    {"委托贷款", "LoansFF_Item", fillLoan, "edtTZYT", true, "_修改"},
    {"福费廷", "Mdpj_Item", fillForfaiting, "edtTZYT", true},
};

} // namespace

std::span<const Leaf> leaves() {
    return table;
}

OpenLeaf LeafTest::open(TTdcpyth& form, const Leaf& leaf) {
    form.cbZT->setValue(QStringLiteral("1"));
    form.selectNode(form.nodeOf(QString::fromUtf8(leaf.caption)));
    OpenLeaf open{form.selectedNode()->Frame, form.btnAdd, form.btnView, form.btnEdit, form.btnDel};
    if (leaf.project) {
        auto* project = dynamic_cast<TProjectFrame*>(form.clientArea->currentWidget());
        if (!project) return {};
        open = {project->BaseListFrame1, project->tbAdd,           project->btnOpenDetail,
                project->btnEditDetail,  project->btnDeleteDetail, project->ListFrameLX};
    }
    return open;
}

void LeafTest::startAdd(const OpenLeaf& open, const Leaf& leaf) {
    if (!leaf.addEntry) {
        open.add->click();
        return;
    }
    ASSERT_NE(open.add->menu(), nullptr);
    for (QAction* action : open.add->menu()->actions())
        if (action->text() == QString::fromUtf8(leaf.addEntry)) return action->trigger();
    ADD_FAILURE() << "no entry " << leaf.addEntry;
}

QStringList LeafTest::itemText(const Leaf& leaf, const NodeId& id) {
    Xml key(QStringLiteral("Param"));
    if (leaf.itemSet) key.set(QString::fromLatin1(leaf.itemSet), 1);
    const CallResult item =
        query(QString::fromLatin1(leaf.itemMethod), key.set(QString::fromLatin1(leaf.itemKey), id.value()));
    QStringList text;
    if (item.rowCount() == 0) return text;
    for (int f = 0; f < item.records->fieldCount(); ++f)
        text << item.records->field(f).name + u'=' + item.records->value(0, f).toString();
    return text;
}

} // namespace tdc::test
