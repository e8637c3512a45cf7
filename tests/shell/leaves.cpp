/*
 * Describes each leaf of the main form's tree as data and supplies the steps that drive one. A row
 * of the table ties a caption to the item method that reads a record back, a fill function that
 * enters a new record and the list of fields with their stored and changed values. The LeafTest
 * methods select a leaf, start a new record and fetch it back as name and value pairs; setControl
 * and editableControls work on whichever dialog is open. The fills cast the dialog without a
 * check, so a row must pair each fill with the dialog class its leaf really opens.
 */
#include "shell/leaves.h"

#include "channel/amortisation_dialog.h"
#include "channel/fee_rule_dialog.h"
#include "channel/receipts_dialogs.h"
#include "channel/ta_dialogs.h"
#include "common/base_dialog.h"
#include "common/base_list_frame.h"
#include "lccp_trades/trade_dialog.h"
#include "loans_leasing/contract_dialog.h"
#include "loans_leasing/project_frame.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/value_combo.h"
#include "shell/main_form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace tdc::test {

namespace {

// The price stays uneven on purpose of the numbers alone: 800000 in money against 780000 in units,
// so a mix-up of the two controls shows in the record.
void fillSubscription(QDialog* dialog) {
    child<AmountEdit>(dialog, "edtSGJE")->setValue(Decimal(800000));
    child<AmountEdit>(dialog, "edtSGSL")->setValue(Decimal(780000));
    child<QCheckBox>(dialog, "CheckBox")->setChecked(true); // with its fund details and memo
}

// The link is written straight into the form's member, so the refresh that follows a pick has to
// be called by hand; it comes before the amounts are typed.
void fillRedemption(QDialog* dialog) {
    auto* form = static_cast<TTARedeemForm*>(dialog);
    form->linkId = 2; // a main flow of the demo, picked as the picker would
    form->showDetailCode();
    form->edtSHSL->setValue(Decimal(1000));
    form->edtSHJE->setValue(Decimal(1020));
}

// The amount paid equals the whole dividend here, 300 of 300, which leaves nothing over for the
// third amount that dividendFields lists.
void fillDividend(QDialog* dialog) {
    auto* form = static_cast<TTABonusForm*>(dialog);
    form->linkId = 2;
    form->edtFHJE->setValue(Decimal(300));
    form->edtPXJE->setValue(Decimal(300));
}

// A wealth-product record: the demo's first main flow, a security, and the amounts its checks ask for.
struct Amount {
    // The control's object name, looked up in the dialog at run time. A misspelt name compiles and
    // shows up only when the fill runs.
    const char* edit;
    // Whole numbers only; amounts with cents belong in the field tables, which hold them as text.
    int value;
};
// Shared by the wealth-product fills. The flow and the security go in before the amounts, so that
// whatever the choice of security brings along cannot land on top of an amount already typed. The
// amounts are then set in the order listed, through their names, because the dialogs differ in
// which controls they show. The security code goes through Latin-1 and must stay plain ASCII
// digits.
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
// Serves two rows of the table, the two payment leaves, so both dialogs must have edtJKJE.
void fillPayment(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtJKJE", 500}});
}
// Unit value 1 with 1000 units gives an amount of 1000, so the three figures agree with one
// another.
void fillSubscriptionConfirmed(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtDWJZ", 1}, {"edtQRFE", 1000}, {"edtQSJE", 1000}});
}
void fillPurchaseConfirmed(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtQRFE", 1000}, {"edtCJJE", 1000}});
}
// Also shared by two rows. It takes security 3001, not the 3002 of the payments.
void fillRefund(QDialog* dialog) {
    fillTrade(dialog, "3001", {{"edtJKJE", 100}});
}
// Uses 3001 because a redemption can only be of a product the fund holds. The 5 units are kept
// small; a larger figure here has to stay within the demo's holding.
void fillRedemptionConfirmed(QDialog* dialog) {
    fillTrade(dialog, "3001", {{"edtQRFE", 5}, {"edtCJJE", 5}});
}
// Shared by the three event leaves that need no more than one amount: money arriving from a
// redemption, the ex-dividend entry and the dividend's arrival.
void fillEvent(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtJE", 1234}});
}
// Like the confirmed redemption, this needs a product that is held, hence 3001 again; amount and
// units are both 5, a unit value of 1.
void fillReinvestment(QDialog* dialog) {
    fillTrade(dialog, "3001", {{"edtJE", 5}, {"edtFE", 5}});
}
void fillIncome(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtDZJE", 50000}, {"edtLX", 120}});
}
// Fills the quantity as well as the amount, where fillIncome gives interest instead; both are for
// security 3002, the one their field tables name.
void fillMaturity(QDialog* dialog) {
    fillTrade(dialog, "3002", {{"edtDZJE", 10}, {"edtSL", 10}});
}

// A project contract: the demo's second main flow, as the picker returns it, and its cost (the
// bought families name that control each their own way); a bill also its amount at maturity.
void fillContract(QDialog* dialog, int cost, int atMaturity = 0) {
    auto* form = static_cast<TProjectContractDialog*>(dialog);
    form->FlowID = 2;
    form->edtJE->setValue(Decimal(cost));
    // Zero means that the kind has no amount at maturity to type, so the control is left alone. A
    // contract that really matures at zero cannot be expressed through this parameter.
    if (atMaturity) form->edtDQJE->setValue(Decimal(atMaturity));
}

// Used by eight rows, from the plain loan to the equity kinds, so a change of the amount or an
// extra control here reaches all of those dialogs.
void fillLoan(QDialog* dialog) {
    fillContract(dialog, 200000);
}
// The one contract fill that also types the name; the others leave it as the dialog gives it.
void fillLeasing(QDialog* dialog) {
    fillContract(dialog, 500000);
    child<QLineEdit>(dialog, "edtYWMC")->setText(QStringLiteral("设备租赁"));
}
// Bought at 99000 and worth 100000 at maturity, so the bill carries a discount of 1000.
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
    // Row 0 of the dataset is written directly, with no control between, which is why
    // receiptFields marks its amount as absent from the new dialog. The figure must stay equal to
    // the stored 2345.67 there. It is parsed from text so that the cents do not pass through a
    // double.
    form->ADODS_bjz->setValue(0, u"EN_JE", Value(*Decimal::parse(u"2345.67")));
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

// Every field of each leaf's record, each a value of its own that no default gives: dates
// apart, amounts with cents, codes with leading zeros, texts with quotes and &, ticks on, a
// dictionary's later keys.
const DialogField subscriptionFields[] = {
    {"cbJJDM", "VC_JJDM", "TD0002", "TD0001"},
    {"dtpYWRQ", "D_RQ", "20261214", "20261211"},
    {"dtpQRRQ", "D_QRRQ", "20261215", "20261216"},
    {"edtSGSL", "L_SGSL", "4885197.85", "4885198.15", "EN_SYGM"},
    {"edtSGJE", "EN_SGJE", "5000000.12", "5000001.34"},
    {"cbJG", "VC_JGDM", "102", "103", "VC_JGMC"},
    {"edtsgmxdm", "vc_sglsbh", "000417", "000418"},
    {"dtpTCRQ", "D_TCRQ", "20271215", "20271216"},
    {"edtXH", "L_XH", "37", "38"},
    {"edtZLBH", "VC_ZLBH", "ZL-007\"甲\"&1", "ZL-008"},
    {"edtXYBH", "VC_XYBH", "XY&'009'", "XY-010"},
    {"edtLX", "VC_LX", "3", "2"},
    {"edtSTXMMC", "VC_STXM", "<华信>&\"稳健\"", "华信二期"},
    {"dtpQXR", "D_QXR", "20261216", "20261217", "L_YZTS"},
    {"dtpDQR", "D_DQR", "20271216", "20271217", "L_YZTS"},
    {"edtYZTS", "L_YZTS", "365", "366"},
    {"edtXMXYLL", "EN_XYLV", "4.25", "4.5"},
    {"edtCPYQSYL", "EN_YQSY", "3.85", "3.95"},
    {"edtSYLJSTS", "L_SYJSTS", "360", "365"},
    {"edtBZ", "VC_BZ", "备注 \"一\" & <二>", "备注三"},
    {"CheckBox", "checked", "1"},
};

// The six amounts all differ, so a value read back under a neighbour's name is caught. Each change
// moves its amount by a single cent, enough to show that cents are kept. The fund itself is not
// listed; the table names its control under notFields.
const DialogField redemptionFields[] = {
    {"dtpYWRQ", "D_RQ", "20261214", "20261211"},  {"dtpQRRQ", "D_QRRQ", "20261215", "20261216"},
    {"cbJG", "VC_JGDM", "102", "103", "VC_JGMC"}, {"edtSHSL", "L_SHSL", "1234.56", "1234.57"},
    {"edtSHJE", "EN_SHJE", "1300.27", "1300.28"}, {"edtJGSHF", "EN_JGSHF", "11.21", "11.22"},
    {"edtJJSHF", "EN_JJSHF", "12.31", "12.32"},   {"edtHDSGF", "EN_HDSGF", "13.41", "13.42"},
    {"edtYJTCJE", "EN_YJTCJE", "14.51", "14.52"},
};

// The stored amounts add up: 300.17 paid out and 21.28 for the third amount make 321.45. Each of
// the three names EN_TQDFWFSY as following it, since an edit changes one of them alone and the sum
// no longer holds, as with 321.46 against the same two parts.
const DialogField dividendFields[] = {
    {"dtpYWRQ", "D_RQ", "20261214", "20261211"},
    {"dtpQRRQ", "D_QRRQ", "20261215", "20261216"},
    {"cbJG", "VC_JGDM", "102", "103", "VC_JGMC"},
    {"edtFHJE", "EN_FHJE", "321.45", "321.46", "EN_TQDFWFSY"},
    {"edtPXJE", "EN_PXJE", "300.17", "300.18", "EN_TQDFWFSY"},
    {"edtYjbc", "EN_YJBC", "21.28", "21.29", "EN_TQDFWFSY"},
};

// The loan contracts' fields, the bought ones (credit assets, creditor's rights) without the
// loans' own.
const DialogField loanFields[] = {
    {"edtLsbh", "vc_lsbh", "XM2110-1-0-0917", "XM2110-1-0-0918"},
    {"edtYWDM", "VC_KMXFBM", "DK0126917", "DK0126918"},
    {"edtYWMC", "VC_KMXFMC", "贷款\"甲\"&乙", "贷款丙"},
    {"dtpMRRQ", "D_RQ", "20261214", "20261211"},
    {"edtJE", "EN_JE", "3000000.45", "3000001.55"},
    {"dtpKSRQ", "D_KSRQ", "20261215", "20261216"},
    {"dtpDQRQ", "D_DQRQ", "20281215", "20281216"},
    {"cbbFxfs", "L_FXFS", "4", "5", "D_YHJXR"}, // the first interest date starts again
    {"dtpJXR", "D_YHJXR", "20270315", "20270316"},
    {"edtFY", "EN_FY", "1200.33", "1200.44"},
    {"edtJkhth", "VC_JKHTH", "HT-2026-0917&'A'", "HT-2026-0918"},
    {"edtTZYT", "VC_TZYT", "流动资金 <周转> \"一\"", "设备采购"},
    {"cbGxcl", "L_GXCL", "1", "0"},
    {"edtyhs", "en_yhs", "150.66", "150.77"},
    {"cbBfzh", "VC_BFZH", "6222020001", "6228480010002"},
    {"cbTXHY", "L_TXHY", "4", "5"},
    {"edtLX", "EN_LX", "8800.12", "8800.23"},
    {"edtLxsrjtbl", "en_lxsrjtbl", "5.5", "4.5"},
    {"edtJcsrjtbl", "en_Jcsrjtbl", "3.5", "2.5"},
    {"chkDQRJX", "L_DQRJX", "1", "0"},
    {"chkSFJTZZS", "L_SFJTZZS", "0", "1"},
};

// The day count fits the dates: from 15 March 2026 to 14 March 2027 is 364 days. Moving the start
// by a day leaves 363 and moving the end leaves 365, so both dates name l_ts as a follower. The
// count comes after the dates, so that a value set for it is not worked out again by them.
const DialogField amortisationFields[] = {
    {"edtZy", "vc_zy", "托管费\"预提\"&一", "托管费二"},
    {"dtpBegin", "d_begin", "20260315", "20260316", "l_ts"},
    {"dtpEnd", "d_end", "20270314", "20270315", "l_ts"},
    {"edtJsts", "l_ts", "364", "363"},
    {"cbbJtpl", "vc_jtzq", "5", "0"},
    {"edtFy", "en_je", "1234.56", "1234.67"},
    {"cbbJFKM", "vc_jfkm", "6404", "6605"},
    {"cbbDfkm", "vc_dfkm", "2207", "2241"},
};

// A receipt is generated from a fee subject; only its amount is the operator's.
const DialogField receiptFields[] = {
    {.control = "edtJe", .item = "EN_WBJZJE", .stored = "2345.67", .changed = "2345.78", .onAdd = false},
};

// A daily rule by accumulation, so that it keeps benchmark dates of its own. The frequency
// comes last: choosing it again refills the methods and ratio modes and starts them on their
// first, so it is stored as daily and its change to the rule's own dates moves them too.
const DialogField feeRuleFields[] = {
    {"edtZy", "vc_zy", "销售服务费\"计提\"&一", "销售服务费二"},
    {"dtpBegin", "d_begin", "20260315", "20260316"},
    {"dtpEnd", "d_end", "20270314", "20270315"},
    {"cbbJFKM", "vc_jfkm", "6404", "6605"},
    {"cbbDfkm", "vc_dfkm", "2207", "2241"},
    {"cbbJsfs", "l_jsfs", "1", "0", "l_gzrbh"}, // 余额法 gives the rule's own dates up
    {"Checkjt", "l_glfjttj", "1", "0"},
    {"cbbJtfs", "L_JTFS", "2", "60", "l_glfjttj"},
    {"edtJxtc", "en_jxtc", "0.123456", "0.065", "", 100},
    {"edtJsts", "l_yjsts", "250", "365"},
    {"cbbBlms", "L_BLMS", "1", "20", "l_yjsts"},
    {"edtfdz", "en_max", "1234.5678", "2345.6789"},
    {"cmbfdms", "l_maxfs", "9", "0", "en_max"},
    {"cbbJtpl", "VC_JTZQ", "0", "6", "L_JTFS L_BLMS l_gzrbh"},
};

// The project contracts' fields, in parts that the kinds share; a kind has the parts its dialog
// shows. The tick of VAT comes before the ratios it unlocks; a type comes first, as choosing
// one draws a new flow number, and before the nature that clears it.
template <size_t... N> constexpr auto join(const DialogField (&... parts)[N]) {
    // The size is the sum of the parts' lengths, taken from the array references, so a row added
    // to a part widens every list joined from it. The braces initialise the elements before they
    // are copied over, which keeps the function usable in a constant expression. The creditor's
    // list, for one, comes to 2 + 3 + 6 + 1 + 1 + 6 = 19 rows.
    std::array<DialogField, (N + ...)> all{};
    // Each copy returns the position after its last element, and the comma fold runs left to
    // right, so the parts land in the order of the arguments. That order matters: the rows depend
    // on which control is set before which.
    auto* next = all.begin();
    ((next = std::copy(std::begin(parts), std::end(parts), next)), ...);
    // Returned by value and kept in constants at namespace scope, which gives the spans in the
    // table storage that lasts the whole run.
    return all;
}

// The name carries double quotes and an ampersand, characters that XML has to escape, and the
// changed value has none, so both a marked-up and a plain text make the trip.
constexpr DialogField contractHead[] = {
    {"edtLsbh", "vc_lsbh", "XM-0917", "XM-0918"},
    {"edtYWDM", "VC_KMXFBM", "XM0126917", "XM0126918"},
    {"edtYWMC", "VC_KMXFMC", "项目\"甲\"&乙", "项目丙"},
};
// The payment method stands before the first interest date. The other way round, choosing the
// method would start the date again and lose the 15 March 2027 set for it.
constexpr DialogField contractDates[] = {
    {"dtpMRRQ", "D_RQ", "20261214", "20261211"},   {"edtJE", "EN_JE", "3000000.45", "3000001.55"},
    {"dtpKSRQ", "D_KSRQ", "20261215", "20261216"}, {"dtpDQRQ", "D_DQRQ", "20281215", "20281216"},
    {"cbbFxfs", "L_FXFS", "4", "5", "D_YHJXR"}, // the first interest date starts again
    {"dtpJXR", "D_YHJXR", "20270315", "20270316"},
};
// The equity buy records name the dates and the payment method their own way.
constexpr DialogField equityDates[] = {
    {"dtpJY", "D_RQ", "20261214", "20261211"},     {"edtJE", "EN_JE", "3000000.45", "3000001.55"},
    {"dtpQxrq", "D_KSRQ", "20261215", "20261216"}, {"dtpEnd", "D_DQRQ", "20281215", "20281216"},
    {"cbFXFS", "L_FXFS", "4", "5", "D_YHJXR"},     {"dtpYhjxr", "D_YHJXR", "20270315", "20270316"},
};
// A part of its own, though a single row, because the leasing contract has no such control while
// the other joined kinds do.
constexpr DialogField fee[] = {{"edtFY", "EN_FY", "1200.33", "1200.44"}};
// Left out of the equity kinds, whose dialogs are described without it.
constexpr DialogField interest[] = {{"edtLX", "EN_LX", "8800.12", "8800.23"}};
// Left out where the bill's own part already covers VC_JKHTH under another control, and from the
// creditor's and equity lists.
constexpr DialogField agreement[] = {{"edtJkhth", "VC_JKHTH", "HT-0917&'A'", "HT-0918"}};
// Closes every joined list, so a row added here must exist in all of the contract dialogs that use
// one.
constexpr DialogField contractTail[] = {
    {"edtTZYT", "VC_TZYT", "用途 <周转> \"一\"&二", "设备采购"},
    {"cbBfzh", "VC_BFZH", "6222020001", "6228480010002"},
    {"cbTXHY", "L_TXHY", "4", "5"},
    {"chkSFJTZZS", "L_SFJTZZS", "0", "1"},
    {"edtLxsrjtbl", "en_lxsrjtbl", "5.5", "4.5"},
    {"edtJcsrjtbl", "en_Jcsrjtbl", "3.5", "2.5"},
};
// Where the type list offers one type only.
constexpr DialogField onlyType[] = {
    {"cbTZLX", "L_TZLX", "4"},
    {"cbTzxz", "l_tzxz", "1", "0", "L_TZLX vc_lsbh"},
};
// Two types are offered here, so the type gets a changed value. Choosing it draws a new flow
// number, which is why this part is joined ahead of contractHead: the number set there afterwards
// is the one that stays. Changing the nature may move both the type and the number, and its row
// says so.
constexpr DialogField creditorType[] = {
    {"cbTZLX", "L_TZLX", "3", "2", "vc_lsbh"},
    {"cbTzxz", "l_tzxz", "1", "0", "L_TZLX vc_lsbh"},
};
// Type 2 of a new equity record is one that the edit no longer offers; it stays.
constexpr DialogField equityType[] = {
    {"cbTZLX", "L_TZLX", "2", "3", "vc_lsbh"},
    {"cbTzxz", "l_tzxz", "1", "0", "L_TZLX vc_lsbh"},
};

// Differs from the entrusted loan in one part only: the type and nature here, two settings of its
// own there.
constexpr auto creditAssetFields =
    join(contractHead, contractDates, fee, agreement, interest, onlyType, contractTail);
// The types lead, and there is no agreement part.
constexpr auto creditorFields = join(creditorType, contractHead, contractDates, fee, interest, contractTail);
// Both start at 1 and are changed to 0, the opposite way from the VAT tick in the tail, so
// switching off is tried as well as on.
constexpr DialogField entrustedOwn[] = {
    {"cbGxcl", "L_GXCL", "1", "0"},
    {"chkDQRJX", "L_DQRJX", "1", "0"},
};
// Has no type part, unlike the credit asset and the creditor's right.
constexpr auto entrustedLoanFields =
    join(contractHead, contractDates, fee, agreement, interest, entrustedOwn, contractTail);
// The rate and the amount at maturity take the place that the fee has in the other lists.
constexpr DialogField leasingOwn[] = {
    {"edtFXLL", "en_fxll", "7.25", "7.5"},
    {"edtDQJE", "EN_DQJE", "1000.01", "1000.02"},
};
// The amount at maturity is listed as a field here but not typed by fillLeasing, which gives just
// cost and name.
constexpr auto leasingFields =
    join(contractHead, contractDates, leasingOwn, agreement, interest, contractTail);
// A discounted purchase starts its interest on the day it is bought.
constexpr DialogField purchaseOwn[] = {
    {"dtpRQ", "D_RQ", "20261214", "20261211", "D_KSRQ"}, {"edtJyje", "EN_JE", "99000.45", "99001.55"},
    {"dtpDqrq", "D_DQRQ", "20271215", "20271216"},       {"cbbFxfs", "L_FXFS", "4", "5"},
    {"edtPJH", "VC_PJBH", "00123&\"45\"", "00124"},      {"edtDQJE", "EN_DQJE", "100000.01", "100000.02"},
    {"edtName", "VC_JKHTH", "银票 'A'&B", "银票C"},
};
// Takes purchaseOwn in place of contractDates: the bill dialogs give the purchase date, cost, due
// date and payment method through controls of other names, and joining both parts would ask for
// controls that are not there. Two rows of the table share this list, so their dialogs have to
// keep the same names.
constexpr auto billFields = join(contractHead, purchaseOwn, fee, interest, onlyType, contractTail);
// The percentage has two decimals, 12.35 to 12.46, and the two choices run from the later key 2
// back to 1.
constexpr DialogField stakeOwn[] = {
    {"edtTZBL", "EN_TZBL", "12.35", "12.46"},
    {"cbkmxflbmx", "L_KMXFLBMX", "2", "1"},
    {"cbGqhsff", "l_gqhsff", "2", "1"},
};
// The only equity list without the type and nature.
constexpr auto stakeFields = join(contractHead, equityDates, fee, stakeOwn, contractTail);
// The class is the one row that separates this kind from the next: stored as 3 here and as 9
// there, with both changed to 2. It cannot sit in a shared part for that reason.
constexpr DialogField incomeRightClass[] = {{"cbkmxflbmx", "L_KMXFLBMX", "3", "2"}};
// The types stand first, as for the creditor's right, so that the flow number in contractHead is
// set after they have drawn one.
constexpr auto incomeRightFields =
    join(equityType, contractHead, equityDates, fee, incomeRightClass, contractTail);
// Same control as incomeRightClass, with the stored key that belongs to this kind.
constexpr DialogField otherRightClass[] = {{"cbkmxflbmx", "L_KMXFLBMX", "9", "2"}};
constexpr auto otherRightFields =
    join(equityType, contractHead, equityDates, fee, otherRightClass, contractTail);
// The common equity list with no class row at all.
constexpr auto otherInvestmentFields = join(equityType, contractHead, equityDates, fee, contractTail);

// A security chosen again brings its own code, name, market, payment frequency and the first of
// the fund's accounts.
constexpr const char* securityFollows = "vc_zqdm vc_zqjc l_sclb l_sylb l_fxfs vc_bfzh";

// The security comes first because choosing it also sets the account and the payment frequency.
// The rows for cbBFZH and cbbJXPL follow it, so that their values replace the ones it brought.
// Stored 3003 and changed 3004 both differ from the 3002 that fillBuy picks.
const DialogField buyFields[] = {
    {"cbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"cbBFZH", "vc_bfzh", "6222020001", "6228480010002"},
    {"cbJyds", "vc_jyds", "100002", "100001"},
    {"dtpJYRQ", "d_rq", "20261214", "20261211"},
    {"edtCJSL", "sl", "400000.25", "400001.25"},
    {"edtCJJE", "je", "400123.45", "400124.55"},
    {"edtSXF", "sxf", "12.34", "12.45"},
    {"dtpJSRQ", "d_sjqrrq", "20261215", "20261216"},
    {"edtMRLX", "en_lx", "56.78", "56.89"},
    {"dtpQXR", "d_ksrq", "20261216", "20261217"},
    {"dtpDQR", "d_dqrq", "20271216", "20271217"},
    {"cbbJXFF", "l_jxff", "2", "1"},
    {"cbbJXPL", "l_fxfs", "4", "5"},
    {"cbbJXFS", "vc_jxfs", "12", "10"},
    {"dtpJXRQ", "d_jxr", "20270316", "20270317"},
};

// Used for both payment leaves, although their item methods differ. The date, the amount and the
// fee each come back under two names, and the second is given as a follower: changing 500.25 to
// 500.36 may move en_mrje along with en_cjje.
const DialogField paymentFields[] = {
    {"cbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"cbBFZH", "vc_bfzh", "6222020001", "6228480010002"},
    {"cbJyds", "vc_jyds", "100002", "100001"},
    {"dtpJKRQ", "d_rq", "20261214", "20261211", "d_cjrq"},
    {"edtJKJE", "en_cjje", "500.25", "500.36", "en_mrje"},
    {"edtJKFY", "en_cjfy", "3.21", "3.32", "en_mrsxf"},
};

// The payment's list without the counterparty row and with smaller amounts. Two leaves share it,
// and both read back through the same item method.
const DialogField refundFields[] = {
    {"cbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"cbBFZH", "vc_bfzh", "6222020001", "6228480010002"},
    {"dtpJKRQ", "d_rq", "20261214", "20261211", "d_cjrq"},
    {"edtJKJE", "en_cjje", "100.25", "100.36", "en_mrje"},
    {"edtJKFY", "en_cjfy", "1.21", "1.32", "en_mrsxf"},
};

// Here the units, interest, fee and date are read back under two names each. The unit value keeps
// four decimals, 1.0125 to 1.0135, while the amounts keep two. There is no account row, although
// the security still names vc_bfzh as one of its followers.
const DialogField subscriptionConfirmedFields[] = {
    {"cbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"dtpQRRQ", "d_rq", "20261214", "20261211", "d_cjrq"},
    {"edtDWJZ", "en_cjjg", "1.0125", "1.0135"},
    {"edtQRFE", "en_cjsl", "1000.25", "1000.36", "l_mrsl"},
    {"edtLX", "en_lx", "5.67", "5.78", "en_ltlx"},
    {"edtFY", "en_cjfy", "2.34", "2.45", "en_mrsxf"},
    {"edtQSJE", "en_qsje", "1018.17", "1018.28"},
    {"dtpQXR", "d_ksrq", "20261216", "20261217"},
    {"dtpDQR", "d_dqrq", "20271216", "20271217"},
    {"cbbJXFF", "l_jxff", "2", "1"},
    {"cbbJXPL", "l_fxfs", "4", "5"},
    {"cbbJXFS", "vc_jxfs", "12", "10"},
    {"dtpJXRQ", "d_jxr", "20270316", "20270317"},
};

// Close to the list above but not interchangeable with it: the amount is edtCJJE read back as
// en_mrje, there is no unit value, and the interest control is edtMRLX, not edtLX.
const DialogField purchaseConfirmedFields[] = {
    {"cbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"dtpQRRQ", "d_rq", "20261214", "20261211", "d_cjrq"},
    {"edtCJJE", "en_mrje", "1012.34", "1012.45"},
    {"edtQRFE", "en_cjsl", "1000.25", "1000.36", "l_mrsl"},
    {"edtFY", "en_cjfy", "2.34", "2.45", "en_mrsxf"},
    {"edtMRLX", "en_lx", "5.67", "5.78", "en_ltlx"},
    {"dtpQXR", "d_ksrq", "20261216", "20261217"},
    {"dtpDQR", "d_dqrq", "20271216", "20271217"},
    {"cbbJXFF", "l_jxff", "4", "5"},
    {"cbbJXPL", "l_fxfs", "4", "5"},
    {"cbbJXFS", "vc_jxfs", "12", "10"},
    {"dtpJXRQ", "d_jxr", "20270316", "20270317"},
};

// A redemption is of what the fund holds: the demo holds one product to redeem.
const DialogField redemptionConfirmedFields[] = {
    {"cbStockCode", "l_zqnm", "3001"},           {"cbJyds", "vc_jyds", "100002", "100001"},
    {"dtpQRRQ", "d_rq", "20261214", "20261211"}, {"edtQRFE", "l_mcsl", "5.25", "5.36"},
    {"edtCJJE", "en_mcje", "5.37", "5.48"},      {"edtFY", "en_mcsxf", "0.12", "0.23"},
};

// The security's control is cbbStockCode here, while the trade lists above use cbStockCode. The
// names are matched exactly, so a row cannot be moved between the two groups without a look at the
// control. The second date lies a day before the first in both versions, 13 against 14 December
// and 12 against 14.
const DialogField redemptionArrivedFields[] = {
    {"cbbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"cbBfzh", "vc_bfzh", "6222020001", "6228480010002"},
    {"dtpDz", "d_rq", "20261214", "20261211"},
    {"edtJE", "en_jg", "1234.56", "1234.67"},
    {"dtpQr", "d_yerq", "20261213", "20261212"},
};

// Has no account row, and its second date is dtpdjrq, yet it comes back as d_yerq just as dtpQr
// does in the neighbouring lists.
const DialogField exDividendFields[] = {
    {"cbbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"dtpDz", "d_rq", "20261214", "20261211"},
    {"edtJE", "en_jg", "1234.56", "1234.67"},
    {"dtpdjrq", "d_yerq", "20261213", "20261212"},
};

// Row for row the same as redemptionArrivedFields, because the two dialogs share their controls
// and item method; a change of those controls has to be made in both lists.
const DialogField dividendArrivedFields[] = {
    {"cbbStockCode", "l_zqnm", "3003", "3004", securityFollows},
    {"cbBfzh", "vc_bfzh", "6222020001", "6228480010002"},
    {"dtpDz", "d_rq", "20261214", "20261211"},
    {"edtJE", "en_jg", "1234.56", "1234.67"},
    {"dtpQr", "d_yerq", "20261213", "20261212"},
};

// Reinvested dividends are of what the fund holds.
const DialogField reinvestmentFields[] = {
    {"cbbStockCode", "l_zqnm", "3001"},  {"dtpDz", "d_rq", "20261214", "20261211"},
    {"edtJE", "en_jg", "5.25", "5.36"},  {"dtpQr", "d_yerq", "20261215", "20261216"},
    {"edtFE", "L_GHSL", "5.12", "5.23"}, {"cbTZLX", "L_TZLX", "3", "1"},
};

// The security has no changed value, so the edit is expected to keep 3002. The arrival date moves
// over the year's end, from 31 December 2026 to 4 January 2027, a Monday. The units have four
// decimals, 12.3456, where the money has two.
const DialogField incomeFields[] = {
    {"cbStockCode", "l_zqnm", "3002"},
    {"cbbBFZH", "vc_bfzh", "6222020001", "6228480010002"},
    {"dtpPZRQ", "d_jsrq", "20261230", "20261231"},
    {"edtDZJE", "en_zccb", "50000.25", "50000.36"},
    {"edtLX", "en_zclx", "120.45", "120.56"},
    {"dtpJZRQ", "d_yerq", "20261229", "20261228"},
    {"dtpDZRQ", "d_dzrq", "20261231", "20270104"},
    {"edtDZSL", "l_ghsl", "12.3456", "12.4567"},
};

// Reads back through the same item fields as the income list, but the units come from edtSL
// instead of edtDZSL and have two decimals.
const DialogField maturityFields[] = {
    {"cbStockCode", "l_zqnm", "3002"},
    {"cbbBFZH", "vc_bfzh", "6222020001", "6228480010002"},
    {"dtpPZRQ", "d_jsrq", "20261230", "20261231"},
    {"edtDZJE", "en_zccb", "10.25", "10.36"},
    {"edtLX", "en_zclx", "1.45", "1.56"},
    {"dtpJZRQ", "d_yerq", "20261229", "20261228"},
    {"dtpDZRQ", "d_dzrq", "20261231", "20270104"},
    {"edtSL", "l_ghsl", "10.25", "10.36"},
};

// Captions are not unique: the fee leaf stands twice, once for each entry of its drop-down, so a
// row is told apart by caption and addEntry together. Members left out take the defaults of Leaf,
// for instance the key "id" and the button BBtnOK. The initialisers must follow the order in which
// Leaf declares its members, or the row does not compile.
const Leaf table[] = {
    {.caption = "资金参与主流水",
     .itemMethod = "TASgsh_Item",
     .fill = fillSubscription,
     .text = "edtBZ",
     .fields = subscriptionFields,
     .notFields = "cbZT"},
    {.caption = "资金参与退出",
     .itemMethod = "TASgsh_Item",
     .fill = fillRedemption,
     .fields = redemptionFields,
     .notFields = "cbJJDM"},
    {.caption = "收益提取",
     .itemMethod = "TAFH_Item",
     .fill = fillDividend,
     .fields = dividendFields,
     .notFields = "cbJJDM"},
    {.caption = "费用计提",
     .itemMethod = "Charge_LFJYTTX_Item",
     .fill = fillFeeRule,
     .text = "edtZy",
     .addEntry = "新建计提两费",
     .fields = feeRuleFields},
    {.caption = "费用计提",
     .itemMethod = "YTDT_Item_Yth",
     .fill = fillAmortisation,
     .text = "edtZy",
     .staysOnCurrent = true,
     .itemKey = "ItemID",
     .addEntry = "新建预提摊销",
     .itemSet = "FundID",
     .fields = amortisationFields},
    {.caption = "资金收付",
     .itemMethod = "OtherFee_QSKJZ_Item_Yth",
     .fill = fillReceipt,
     .staysOnCurrent = true,
     .itemKey = "Bh",
     .okButton = "BtnOk",
     .fields = receiptFields},
    {.caption = "买卖", .itemMethod = "LccpMm_Item_Yth", .fill = fillBuy, .fields = buyFields},
    {.caption = "认购申请(缴款)",
     .itemMethod = "LccpRgsqjk_Rgfk_Item_Yth",
     .fill = fillPayment,
     .fields = paymentFields},
    {.caption = "认购确认",
     .itemMethod = "LccpRgqr_Item_Yth",
     .fill = fillSubscriptionConfirmed,
     .fields = subscriptionConfirmedFields},
    {.caption = "认购返款",
     .itemMethod = "LccpRgsqjk_Rgfk_Item_Yth",
     .fill = fillRefund,
     .fields = refundFields},
    {.caption = "申购申请(缴款)",
     .itemMethod = "LccpSgjk_Item_Yth",
     .fill = fillPayment,
     .fields = paymentFields},
    {.caption = "申购确认",
     .itemMethod = "LccpSgqr_Item_Yth",
     .fill = fillPurchaseConfirmed,
     .fields = purchaseConfirmedFields},
    {.caption = "申购返款",
     .itemMethod = "LccpRgsqjk_Rgfk_Item_Yth",
     .fill = fillRefund,
     .fields = refundFields},
    {.caption = "赎回确认",
     .itemMethod = "LccpShqr_Item_Yth",
     .fill = fillRedemptionConfirmed,
     .fields = redemptionConfirmedFields},
    {.caption = "赎回到账",
     .itemMethod = "Lccpqyyw_Item",
     .fill = fillEvent,
     .fields = redemptionArrivedFields},
    {.caption = "红利除权", .itemMethod = "Lccpqyyw_Item", .fill = fillEvent, .fields = exDividendFields},
    {.caption = "红利到账",
     .itemMethod = "Lccpqyyw_Item",
     .fill = fillEvent,
     .fields = dividendArrivedFields},
    {.caption = "红利再投",
     .itemMethod = "Lccpqyyw_Item",
     .fill = fillReinvestment,
     .fields = reinvestmentFields},
    {.caption = "收益分配(兑息)",
     .itemMethod = "LccpSyfpdx_Item_Yth",
     .fill = fillIncome,
     .staysOnCurrent = true,
     .fields = incomeFields},
    {.caption = "到期(兑付)",
     .itemMethod = "LccpDqdf_Item_Yth",
     .fill = fillMaturity,
     .staysOnCurrent = true,
     .fields = maturityFields},
    {.caption = "贷款",
     .itemMethod = "LoansFF_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .editCaption = "",
     .fields = loanFields},
    {.caption = "信贷资产",
     .itemMethod = "LoansFF_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .editCaption = "_修改",
     .fields = creditAssetFields},
    {.caption = "票据",
     .itemMethod = "Mdpj_Item",
     .fill = fillBill,
     .text = "edtTZYT",
     .project = true,
     .fields = billFields},
    {.caption = "债权",
     .itemMethod = "LoansFF_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .editCaption = "_修改",
     .fields = creditorFields},
    {.caption = "股权",
     .itemMethod = "EquityInvestment_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .detailItemMethod = "EquityInvestment_Item",
     .fields = stakeFields},
    {.caption = "股权收益权",
     .itemMethod = "EquityInvestment_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .detailItemMethod = "EquityInvestment_Item",
     .fields = incomeRightFields},
    {.caption = "其他收益权",
     .itemMethod = "EquityInvestment_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .detailItemMethod = "EquityInvestment_Item",
     .fields = otherRightFields},
    {.caption = "其他投资",
     .itemMethod = "EquityInvestment_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .detailItemMethod = "EquityInvestment_Item",
     .fields = otherInvestmentFields},
    {.caption = "融资租赁",
     .itemMethod = "LoansFF_Item",
     .fill = fillLeasing,
     .text = "edtTZYT",
     .project = true,
     .editCaption = "_修改",
     .fields = leasingFields},
    {.caption = "委托贷款",
     .itemMethod = "LoansFF_Item",
     .fill = fillLoan,
     .text = "edtTZYT",
     .project = true,
     .editCaption = "_修改",
     .fields = entrustedLoanFields},
    {.caption = "福费廷",
     .itemMethod = "Mdpj_Item",
     .fill = fillForfaiting,
     .text = "edtTZYT",
     .project = true,
     .fields = billFields},
};

} // namespace

// A view of the static table, so the span and the pointers inside its rows stay valid as long as
// the program runs.
std::span<const Leaf> leaves() {
    return table;
}

// The account set is chosen before the node, so the leaf opens on set 1, the same set that
// itemText asks for. An ordinary leaf uses its node's frame and the main form's toolbar; detail
// and addDetail stay null for it.
OpenLeaf LeafTest::open(TTdcpyth& form, const Leaf& leaf) {
    form.cbZT->setValue(QStringLiteral("1"));
    form.selectNode(form.nodeOf(QString::fromUtf8(leaf.caption)));
    OpenLeaf open{form.selectedNode()->Frame, form.btnAdd, form.btnView, form.btnEdit, form.btnDel};
    if (leaf.project) {
        // The frame is checked by its real type, since a leaf marked as a project may not have
        // come up. The empty result has a null frame and null buttons, so a caller must test the
        // frame before it presses anything.
        auto* project = dynamic_cast<TProjectFrame*>(form.clientArea->currentWidget());
        if (!project) return {};
        // Replaces all that was taken from the toolbar. Only add belongs to the contract list;
        // view, edit and delete are the buttons of the detail list, and the last two members are
        // set here alone.
        open = {project->BaseListFrame1, project->tbAdd,           project->btnOpenDetail,
                project->btnEditDetail,  project->btnDeleteDetail, project->ListFrameLX,
                project->btnAddDetail};
    }
    return open;
}

// Works from the row's addEntry: without one the button is clicked, with one the click is skipped
// and the menu's action is triggered directly, so no popup has to open.
void LeafTest::startAdd(const OpenLeaf& open, const Leaf& leaf) {
    if (!leaf.addEntry) {
        open.add->click();
        return;
    }
    // A failed assertion leaves just this function, not the test that called it, so the caller has
    // to check for a failure itself before it waits for a dialog.
    ASSERT_NE(open.add->menu(), nullptr);
    // The text must match in full, and the first match ends the function.
    for (QAction* action : open.add->menu()->actions())
        if (action->text() == QString::fromUtf8(leaf.addEntry)) return action->trigger();
    // Reached only when no action had the text, so a renamed entry is reported by name and not
    // passed over silently.
    ADD_FAILURE() << "no entry " << leaf.addEntry;
}

// Names are lowered because the tables mix cases, such as VC_ZLBH beside vc_zy; look a field up by
// its lower-case name. The split is at the first equals sign and the value keeps any later ones:
// "VC_BZ=a=b" gives vc_bz with "a=b". A record that is gone gives an empty map.
QMap<QString, QString> LeafTest::itemFields(const Leaf& leaf, const NodeId& id) {
    QMap<QString, QString> fields;
    for (const QString& pair : itemText(leaf, id))
        fields.insert(pair.section(u'=', 0, 0).toLower(), pair.section(u'=', 1));
    return fields;
}

// Finds the control by name at any depth and sets it by its class. The special widgets are tried
// first, since each needs the text turned into something else; whatever is left takes the text
// through its Qt user property. A missing control is reported as a failure and the function
// returns, so the test goes on with the next step.
void setControl(QDialog* dialog, const DialogField& field, const char* text) {
    const char* name = field.control;
    const QString value = QString::fromUtf8(text);
    auto* control = dialog->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control) {
        ADD_FAILURE() << "no control " << name;
        return;
    }
    if (auto* picker = qobject_cast<DatePicker*>(control)) {
        // An empty text means no date: the picker is unticked and its date left as it was. For any
        // other text it is ticked first and then given the date, which must be eight digits, as in
        // 20261214.
        picker->setChecked(!value.isEmpty());
        if (!value.isEmpty()) picker->setDate(QDate::fromString(value, u"yyyyMMdd"));
    } else if (auto* amount = qobject_cast<AmountEdit*>(control)) {
        // Turns the stored value into the one on screen. The rate 0.123456 with a scale of 100 is
        // typed as 12.3456; with the default scale of 1 the two are the same. The text must be a
        // valid number, as the parsed result is used without a test.
        amount->setValue(*Decimal::parse(value) * Decimal(field.scale));
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // Only "1" ticks the box; any other text, the empty one included, clears it.
        box->setChecked(value == u"1");
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(value);
    } else if (!control->metaObject()->userProperty().write(control, value)) {
        // Also reached for a widget without a user property, because writing to an invalid
        // property returns false.
        ADD_FAILURE() << "cannot set " << name;
    }
}

// Compared with a leaf's field list, this shows which inputs the list does not mention. The names
// come in the order in which findChildren walks the dialog, not in the order on screen.
QStringList editableControls(QDialog* dialog) {
    QStringList names;
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        // A spin box or an editable combo holds a line edit of its own. Those are left out by
        // their parent, so one input is not counted a second time through its inner part.
        const bool input =
            qobject_cast<AmountEdit*>(control) || qobject_cast<DatePicker*>(control)
            || qobject_cast<QComboBox*>(control) || qobject_cast<QCheckBox*>(control)
            || qobject_cast<QPlainTextEdit*>(control)
            || (qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractSpinBox*>(control->parent())
                && !qobject_cast<QComboBox*>(control->parent()));
        // Visibility is asked relative to the dialog, so the answer holds even while the dialog
        // itself is not shown. A control without a name is skipped because no table row could
        // refer to it.
        if (!input || control->objectName().isEmpty() || !control->isVisibleTo(dialog)) continue;
        // Disabled and read-only are separate states: a read-only control is still enabled, so
        // both have to be tested.
        if (!control->isEnabled() || isReadOnlyControl(control)) continue;
        // A date picker's tick box is part of the picker, which is already listed under its own
        // name.
        if (auto* box = qobject_cast<QCheckBox*>(control); box && qobject_cast<DatePicker*>(box->parent()))
            continue;
        names << control->objectName();
    }
    return names;
}

// Asks the leaf's own item method for one record and turns the first row into text, a field at a
// time in the order of the result.
QStringList LeafTest::itemText(const Leaf& leaf, const NodeId& id) {
    Xml key(QStringLiteral("Param"));
    // The value 1 is the account set that open selects; the two have to change together.
    if (leaf.itemSet) key.set(QString::fromLatin1(leaf.itemSet), 1);
    const CallResult item =
        query(QString::fromLatin1(leaf.itemMethod), key.set(QString::fromLatin1(leaf.itemKey), id.value()));
    QStringList text;
    // No row means that the record does not exist, as after a delete. The return also keeps the
    // loop below from reading row 0 of an empty result.
    if (item.rowCount() == 0) return text;
    for (int f = 0; f < item.records->fieldCount(); ++f)
        text << item.records->field(f).name + u'=' + item.records->value(0, f).toString();
    return text;
}

} // namespace tdc::test
