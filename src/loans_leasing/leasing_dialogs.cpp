/*
 * Describes the financial leasing screens to two shared dialog bases and adds the checks that
 * differ from theirs. A contract is one ContractKind table, which gathers captions, gateway method
 * names, screen rows and the fields loaded and sent. Its collections, asset transfers and
 * grace-period receipts share one DetailFamily with a type entry for each. The functions at the
 * end open the matching form through the shared add and open templates. The form's constructor
 * hands its table to the base, and the check() overrides decide whether OK may save.
 */
#include "leasing_dialogs.h"

#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/value_combo.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tdc {

namespace {

namespace sent {
using enum ContractField;

// Only an edit sends the subject category.
const ContractSend LeasingSends[] = {
    sentAs(Id, "id"),
    sentAs(BusinessType, "ywlb"),
    sentAs(AccountSet, "ztbh"),
    sentAs(Counterparty, "jyds"),
    sentAs(Code, "ywdm"),
    sentAs(Name, "ywmc"),
    sentAs(Date, "rq"),
    sentAs(Amount, "je"),
    sentAs(ValueDate, "ksrq"),
    sentAs(Maturity, "dqrq"),
    sentAs(Payment, "fxfs"),
    sentAs(PenaltyRate, "fxll"),
    sentAs(FirstDate, "yhjxr"),
    sentAs(Agreement, "jkhth"),
    sentAs(Remark, "tzyt"),
    sentAs(CounterpartyCode, "jydsbh"),
    {SubjectCategory, {.edit = "kmxflb"}},
    sentAs(MaturityAmount, "dqje"),
    sentAs(FundAccount, "bfzh"),
    sentAs(FlowNumber, "lsbh"),
    sentAs(Interest, "lx"),
    sentAs(Industry, "txhy"),
    addedAs(MainFlow, "lzqkvglbh"),
    sentAs(Vat, "SFJTZZS"),
    sentAs(InterestShare, "lxsrjtbl"),
    sentAs(SpreadShare, "jcsrjtbl"),
};

} // namespace sent

namespace loaded {
using enum ContractField;

// A leasing contract reads its two counterparty codes, its penalty rate and nominal value, and
// carries no fee.
const ContractField LeasingLoads[] = {
    AccountSet,       Counterparty,   Code,        Name,       Date,     Amount,    ValueDate,
    Maturity,         Payment,        PenaltyRate, FirstDate,  Industry, Agreement, Remark,
    CounterpartyCode, MaturityAmount, FundAccount, FlowNumber, Interest, MainFlow,  Vat,
    InterestShare,    SpreadShare};

} // namespace loaded

namespace screen {
using enum ContractField;

// The order here is the order of the rows on the form. Rates has a row but no entry in
// LeasingSends or LeasingLoads, so adding a row here does not by itself make a field load or save.
// The fee is in none of the three tables, unlike in the loan contracts.
const ContractRow LeasingRows[] = {{Date, "放款日期"},           {Amount, "＊合同金额"},
                                   {ValueDate, "起息日期"},      {Maturity, "到期日期"},
                                   {Payment, "还款周期"},        {Rates, "年利率"},
                                   {FirstDate, "首次结算日"},    {PenaltyRate, "罚息利率"},
                                   {MaturityAmount, "名义价值"}, {Agreement, "合同号"}};
} // namespace screen

// An add has no kmxflb entry in LeasingSends, so there is no category to work out and the business
// type is ignored.
QString noCategory(const QString&) {
    return {};
}
// kmxflb of an edited contract: the loan family's subject categories, 0 for leasing itself.
QString editCategory(const QString& ywlb) {
    // The codes are compared as text. A type "2120" gives "22", while leasing's own "2280" matches
    // none of the three and falls through to "0".
    if (ywlb == u"2110") return QStringLiteral("21");
    if (ywlb == u"2120") return QStringLiteral("22");
    if (ywlb == u"2106") return QStringLiteral("41");
    return QStringLiteral("0");
}

// The rows, sends and loads tables have to agree on a field the operator edits: the contract
// number, for example, is shown as 合同号, read through Agreement and sent as jkhth. Left out of the
// loads, it would not be filled from the stored contract before an edit sends it back.
const ContractKind Leasing{.className = "TFinancialLeasingSetForm",
                           .caption = "融资租赁",
                           .description = "维护融资租赁发放记录",
                           .addCaption = "融资租赁",
                           .editCaption = "融资租赁发放_修改",
                           .copyCaption = "融资租赁发放_复制",
                           .viewCaption = "融资租赁发放_查看",
                           .codePrefix = "RZA",
                           .codeYearFromDatabaseDate = true,
                           .addShowsCostNote = false,
                           .defaultName = "",
                           .remarkLabel = "投资用途",
                           .amountMessage = "请输入合同金额",
                           .addMethod = "FinancialLeasing_Add_Yth",
                           .editMethod = "FinancialLeasing_Edit_Yth",
                           .rows = screen::LeasingRows,
                           .unscheduledFirst = false,
                           .sends = sent::LeasingSends,
                           .loads = loaded::LeasingLoads,
                           .addCategory = noCategory,
                           .editCategory = editCategory};

using enum DetailNeed;

// A grace-period receipt is interest only: its principal is not shown (it keeps its value).
const DetailType LeasingDetailTypes[] = {
    {.ywlb = 2284,
     .captionPrefix = "融资租赁回款_",
     .description = "维护融资租赁回款业务记录",
     .eventLabel = "日期",
     .principalLabel = "＊本金",
     .interestLabel = "＊利息",
     .amountLabel = "合同金额",
     .agreementShown = true,
     .interestShown = true,
     .principalShown = true},
    {.ywlb = 2283,
     .captionPrefix = "融资租赁物转让_",
     .description = "维护融资租赁物转让业务记录",
     .eventLabel = "日期",
     .principalLabel = "＊本金",
     .interestLabel = "＊利息",
     .amountLabel = "合同金额",
     .agreementShown = true,
     .principalShown = true,
     .need = Principal},
    {.ywlb = 2285,
     .captionPrefix = "融资租赁宽限期利息到账_",
     .description = "维护融资租赁宽限期利息到账业务记录",
     .eventLabel = "日期",
     .principalLabel = "＊本金",
     .interestLabel = "＊利息",
     .amountLabel = "合同金额",
     .agreementShown = true,
     .interestShown = true,
     .need = Interest,
     .principalCapped = true},
};

// The names read and the names sent differ, so neither can be derived from the other: the
// principal is read from lxje but sent as je. The stop date even changes between the calls, yhjxrq
// on an add and yhjxr on an edit. DueAmount is worked out rather than loaded: a principal of 1000
// with interest of 50 goes as 1050. No leasing type shows the stamp duty, so yhs goes as 0. Date
// has to stay above StopDate, which falls back on it when the row is loaded.
const DetailRow LeasingDetailRows[] = {
    {DetailField::Id, nullptr, {.edit = "id"}},
    {DetailField::AccountSet, nullptr, {.add = "ztbh", .edit = "ztbh"}},
    {DetailField::Date, "dzrq", {.add = "rq", .edit = "rq"}},
    {DetailField::Type, nullptr, {.add = "ywlb", .edit = "ywlb"}},
    {DetailField::Principal, "lxje", {.add = "je", .edit = "je"}},
    {DetailField::DueAmount, nullptr, {.add = "en_dqje", .edit = "en_dqje"}},
    {DetailField::StopDate, "yhjxrq", {.add = "yhjxrq", .edit = "yhjxr"}},
    {DetailField::Interest, "en_lx", {.add = "lx", .edit = "lx"}},
    {DetailField::ExpectedInterest, "en_yjlx", {.add = "yjlx", .edit = "yjlx"}},
    {DetailField::Parent, "l_glid", {.add = "glid", .edit = "glid"}},
    {DetailField::Blank, nullptr, {.add = "vc_pjbh", .edit = "vc_pjbh"}},
    {DetailField::Zero, nullptr, {.add = "en_mrje", .edit = "en_mrje"}},
    {DetailField::Zero, nullptr, {.add = "en_mrdqje", .edit = "en_mrdqje"}},
    {DetailField::FundAccount, "vc_bfzh", {.add = "bfzh", .edit = "bfzh"}},
    {DetailField::FlowNumber, nullptr, {.edit = "lsbh"}},
    {DetailField::StampDuty, "en_yhs", {.add = "yhs", .edit = "yhs"}},
    {DetailField::Offset, "l_bfzqlx"}, // shown, never sent
};

// The gateway methods are not named here, so the family uses the defaults of DetailFamily: rows go
// through LoanInterestCome_Add and LoanInterestCome_Edit, and the contract is read with
// LoansFF_Item, the same as for loans. With computesInterest off, the operator enters the
// interest. The nominalValue flag makes the contract's nominal value the limit that check()
// compares a capped principal with.
const DetailFamily LeasingDetails{.className = "TFinancialLeasingBackSetForm",
                                  .agreementLabel = "合同号",
                                  .fundAccountLabel = "＊资金账号",
                                  .types = LeasingDetailTypes,
                                  .rows = LeasingDetailRows,
                                  .computesInterest = false,
                                  .nominalValue = true};

} // namespace

// The base constructor has already built the controls from the Leasing table when this body runs,
// so edtJE and edtLX can be used here.
TFinancialLeasingSetForm::TFinancialLeasingSetForm(QWidget* parent)
    : TProjectContractDialog(Leasing, parent) {
    // Both amounts are entered net of fees, and the tooltip is where the operator is told so,
    // since a leasing contract has no fee field.
    for (AmountEdit* net : {edtJE, edtLX})
        net->setToolTip(QStringLiteral("净价金额(不含费)"));
}
// A leasing contract's flow number is not asked for; its name comes before its fund account.
bool TFinancialLeasingSetForm::check() {
    // The chain stops at the first requirement that fails, so one hint appears at a time and the
    // order of the terms is the order the operator meets them. The base check is not called, so a
    // requirement added there does not reach leasing. A disabled fund account is not asked for.
    // The maturity is held against both dates because they can differ: with lending on 1 March,
    // interest from 10 March and maturity on 5 March, the first date check passes and the second
    // fails.
    return require(FlowID > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
           && requireInput(cbZT->hasValue(), "请选择帐套", cbZT)
           && requireInput(!edtYWDM->text().isEmpty(), "请输入业务代码", edtYWDM)
           && requireInput(!edtYWMC->text().isEmpty(), "请输入业务名称", edtYWMC)
           && requireInput(!cbBfzh->isEnabled() || cbBfzh->hasValue(), "请选择资金帐号", cbBfzh)
           && requireInput(!edtJE->isEmpty(), kind().amountMessage, edtJE)
           && requireInput(maturityNotBefore(dtpMRRQ), "放款日期不应大于到期日期", dtpMRRQ)
           && requireInput(maturityNotBefore(dtpKSRQ), "起息日期不应大于到期日期", dtpKSRQ);
}

// The base keeps a reference to the family, not a copy, so LeasingDetails has to outlive the
// dialog, which a file-scope constant does.
TFinancialLeasingBackSetForm::TFinancialLeasingBackSetForm(QWidget* parent)
    : TProjectDetailDialog(LeasingDetails, parent) {}

// A capped collection stays within the contract's amount due; the fund account is asked for last.
bool TFinancialLeasingBackSetForm::check() {
    // type() can give a null pointer, so the cap below tests it before reading principalCapped.
    const DetailType* kind = type();
    // onOrAfterContract also changes the form: a date before the contract's is set to the
    // contract's date, so after the hint a second OK passes that term. A date equal to the
    // contract's is accepted. The cap holds for type 2285 and includes the limit itself: with a
    // nominal value of 1000000.00, that amount passes and 1000000.01 does not. Until a contract is
    // read the limit is 999999999999.99. requireNeeded then asks for principal or interest on
    // 2284, principal on 2283 and interest on 2285.
    return requireInput(onOrAfterContract(dtpDZRQ), lblDZRQ->text() + u"应该大于" + lblRQ->text(), dtpDZRQ)
           && requireInput(onOrAfterContract(dtpJXRQ), lblJXRQ->text() + u"应该大于" + lblRQ->text(), dtpJXRQ)
           && requireInput(!kind || !kind->principalCapped || edtJE->value() <= NominalValue,
                           QStringLiteral("本金不应该大于贷款金额"), edtJE)
           && requireNeeded() && requireInput(fundAccountChosen(), QStringLiteral("请选择资金帐号"), cbBfzh);
}

// The form class named here is what selects the Leasing table and the leasing checks, so the add
// and the open below have to name the same one.
bool AddFinancialLeasing(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    return addContract<TFinancialLeasingSetForm>(ztbh, ywlb, id, flowId);
}
bool OpenFinancialLeasing(const QString& ywlb, Value& id, int mode, int flowId) {
    return openContract<TFinancialLeasingSetForm>(ywlb, id, mode, flowId);
}
// The caller's id is emptied before the form is prepared and gets the new key once the dialog is
// accepted. On false, whether from an unreadable contract or a cancel, it stays empty.
bool AddFinancialLeasingBack(int parentId, const QString& ywlb, Value& id, const QString& lsbh) {
    return addDetail<TFinancialLeasingBackSetForm>(parentId, ywlb, id, lsbh);
}
// Mode is 1 for view, 2 for edit and 3 for copy. Only a copy changes id, to the key of the new
// row; an accepted edit returns true with id as it was.
bool OpenFinancialLeasingBack(const QString& ywlb, Value& id, const QString& lsbh, int mode) {
    return openDetail<TFinancialLeasingBackSetForm>(ywlb, id, lsbh, mode);
}

} // namespace tdc
