#include "bill_dialogs.h"

#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/value_combo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <vector>

namespace tdc {

namespace {

namespace sent {
using enum ContractField;

// A purchase's saves name their fields their own way; forfaiting sends its interest right after
// the amount withheld, a bill after the industry.
std::vector<ContractSend> purchaseSends(bool interestAfterFee) {
    std::vector<ContractSend> rows{sentAs(Id, "L_ID"),
                                   sentAs(AccountSet, "L_ZTBH"),
                                   sentAs(Code, "YWDM"),
                                   sentAs(Name, "YWMC"),
                                   sentAs(BillNumber, "VC_PJBH"),
                                   sentAs(Agreement, "VC_JKHTH"),
                                   sentAs(Date, "D_RQ"),
                                   sentAs(Counterparty, "VC_JYDS"),
                                   sentAs(Amount, "EN_JYJE"),
                                   sentAs(MaturityAmount, "EN_DQJE"),
                                   sentAs(ValueDate, "D_KSRQ"),
                                   sentAs(Maturity, "D_JSRQ"),
                                   sentAs(Payment, "L_FXFS"),
                                   sentAs(Fee, "EN_FY")};
    if (interestAfterFee) rows.push_back(sentAs(Interest, "EN_LX"));
    rows.insert(rows.end(), {sentAs(Type, "TZLX"), sentAs(CounterpartyCode, "JYDSBH"), sentAs(Remark, "TZYT"),
                             sentAs(FundAccount, "bfzh"), sentAs(FlowNumber, "lsbh"), sentAs(Nature, "tzxz"),
                             sentAs(Industry, "txhy")});
    if (!interestAfterFee) rows.push_back(sentAs(Interest, "EN_LX"));
    rows.insert(rows.end(), {addedAs(MainFlow, "lzqkvglbh"), sentAs(Vat, "SFJTZZS"),
                             sentAs(InterestShare, "lxsrjtbl"), sentAs(SpreadShare, "jcsrjtbl")});
    return rows;
}
const std::vector<ContractSend> BillSends = purchaseSends(false);
const std::vector<ContractSend> ForfaitingSends = purchaseSends(true);

} // namespace sent

namespace screen {
using enum ContractField;

// A purchase's rows; forfaiting names its number and its name its own way.
std::vector<ContractRow> purchaseRows(const char* numberLabel, const char* nameLabel) {
    return {{BillNumber, numberLabel}, {Agreement, nameLabel},
            {Date, "买入日期"},        {MaturityAmount, "＊到期金额"},
            {Amount, "＊交易金额"},    {ValueDate, "起息日期"},
            {Maturity, "到期日期"},    {Payment, "付息方式"},
            {Rates, "年利率"},         {Fee, "预扣款"},
            {Nature, "＊投资性质"},    {Type, "投资类型"}};
}
const std::vector<ContractRow> BillRows = purchaseRows("票 据 号", "票据名称");
const std::vector<ContractRow> ForfaitingRows = purchaseRows("福费廷号", "福费廷名称");

} // namespace screen

QString noCategory(const QString&) {
    return {};
}

// A bill is a loan and receivable, unless its set's template offers no type at all; a forfaiting
// claim is one whatever the template.
const TypeChoice BillTypes[] = {{"贷款及应收账款", "4"}};
const TypeChoice ForfaitingTypes[] = {{"贷款及应收款项", "4"}};

// A purchase opens with its value date locked on the business date, which follows its purchase
// date, and with a maturity that is not open.
void setUpPurchase(TProjectContractDialog& dialog) {
    dialog.dtpKSRQ->setDate(GetDefaultBizDate());
    dialog.dtpKSRQ->setEnabled(false);
    dialog.dtpDQRQ->setDate(GetDefaultBizDate());
    dialog.dtpDQRQ->setChecked(true);
    dialog.fillTypes(false);
    for (DatePicker* date : {dialog.dtpMRRQ, dialog.dtpKSRQ})
        QObject::connect(date, &DatePicker::changed, &dialog, &TProjectContractDialog::dtpRQChange);
}

// An account set that spreads the discount has no rate rows and one payment method.
void applyDiscountMethod(TProjectContractDialog& dialog) {
    const bool spread = ReadAccountSysParam(int(dialog.cbZT->value().toInt()), QStringLiteral("PJLXJSFF"),
                                            QStringLiteral("0"))
                        == u"1";
    dialog.Nllbtn->setEnabled(!spread);
    if (spread) {
        dialog.cbbFxfs->setValue(QStringLiteral("1"));
    } else if (dialog.cbbFxfs->count() > 0 && !dialog.cbbFxfs->hasValue()) {
        dialog.cbbFxfs->setCurrentIndex(0);
    }
    dialog.cbbFxfs->setEnabled(!spread);
}

// A new bill offers the types of its account set's template.
void billAccountSetChanged(TProjectContractDialog& dialog) {
    applyDiscountMethod(dialog);
    if (dialog.Mode != TProjectContractDialog::ModeAdd) return;
    dialog.fillTypes(dialog.cbZT->hasValue() && dialog.templateIs9986());
    dialog.SetControlReadOnly(dialog.cbTZLX, false);
}

// A new forfaiting claim starts again with no type chosen.
void forfaitingAccountSetChanged(TProjectContractDialog& dialog) {
    applyDiscountMethod(dialog);
    if (dialog.Mode != TProjectContractDialog::ModeAdd) return;
    dialog.cbTZLX->setCurrentIndex(-1);
    dialog.SetControlReadOnly(dialog.cbTZLX, false);
}

// A bill and a forfaiting claim read the same fields of their purchase.
const ContractField PurchaseLoads[] = {ContractField::AccountSet,
                                       ContractField::Code,
                                       ContractField::Name,
                                       ContractField::BillNumber,
                                       ContractField::Agreement,
                                       ContractField::Date,
                                       ContractField::Counterparty,
                                       ContractField::Amount,
                                       ContractField::MaturityAmount,
                                       ContractField::ValueDate,
                                       ContractField::Maturity,
                                       ContractField::Payment,
                                       ContractField::Fee,
                                       ContractField::Industry,
                                       ContractField::Nature,
                                       ContractField::Type,
                                       ContractField::CounterpartyCode,
                                       ContractField::Remark,
                                       ContractField::FundAccount,
                                       ContractField::FlowNumber,
                                       ContractField::Interest,
                                       ContractField::MainFlow,
                                       ContractField::Vat,
                                       ContractField::InterestShare,
                                       ContractField::SpreadShare};

const ContractKind Bill{.className = "TMdpjSetForm",
                        .caption = "买入票据_新增",
                        .description = "维护买入票据业务信息",
                        .addCaption = "买入票据_新增",
                        .editCaption = "买入票据_编辑",
                        .copyCaption = "买入票据_复制",
                        .viewCaption = "买入票据_查看",
                        .codePrefix = "PJ3",
                        .codeYearFromDatabaseDate = false,
                        .addShowsCostNote = true,
                        .defaultName = "票据",
                        .remarkLabel = "备  注",
                        .amountMessage = "请输入交易金额",
                        .addMethod = "Mdpj_Add_Yth",
                        .editMethod = "Mdpj_Edit_Yth",
                        .rows = screen::BillRows,
                        .unscheduledFirst = true,
                        .sends = sent::BillSends,
                        .loads = PurchaseLoads,
                        .addCategory = noCategory,
                        .editCategory = noCategory,
                        .itemMethod = "Mdpj_Item",
                        .loadCaption = "获取票据买入信息",
                        .addCaptionOnError = "增加买入票据条目",
                        .editCaptionOnError = "修改买断票据条目",
                        .types = BillTypes,
                        .setUp = setUpPurchase,
                        .accountSetChanged = billAccountSetChanged};

// Forfaiting differs from the bill in its texts, its rows, its type list, what a new claim does
// when its account set changes, and how its saves order the interest.
ContractKind forfaitingKind() {
    ContractKind kind = Bill;
    kind.className = "TMdfftSetForm";
    kind.caption = kind.addCaption = "买入福费廷_新增";
    kind.description = "维护买入福费廷业务信息";
    kind.editCaption = "买入福费廷_编辑";
    kind.copyCaption = "买入福费廷_复制";
    kind.viewCaption = "买入福费廷_查看";
    kind.codePrefix = "FF3";
    kind.defaultName = "福费廷";
    kind.remarkLabel = "备注";
    kind.addMethod = "Mdfft_Add_Yth";
    kind.rows = screen::ForfaitingRows;
    kind.interestLabel = "利息";
    kind.types = kind.templateTypes = ForfaitingTypes;
    kind.accountSetChanged = forfaitingAccountSetChanged;
    kind.sends = sent::ForfaitingSends;
    kind.loadCaption = "获取福费廷买入信息";
    kind.addCaptionOnError = "增加买入福费廷条目";
    kind.editCaptionOnError = "修改买断福费廷条目";
    return kind;
}
const ContractKind Forfaiting = forfaitingKind();

using enum DetailNeed;

// A bill or forfaiting claim is repaid at maturity or sold before it. Both follow-ups show the same
// rows under their own words; only a repayment may offset interest, remembered under its family's
// key.
constexpr DetailType noteRepayment(int ywlb, const char* prefix, const char* description,
                                   const char* offsetKey) {
    return {.ywlb = ywlb,
            .captionPrefix = prefix,
            .description = description,
            .eventLabel = "＊回款日期",
            .principalLabel = "＊回款金额",
            .interestLabel = "＊回款利息",
            .amountLabel = "买入金额",
            .agreementShown = true,
            .stopDateShown = true,
            .interestShown = true,
            .principalShown = true,
            .offsetShown = true,
            .offsetKey = offsetKey,
            .need = Principal};
}
constexpr DetailType noteSale(int ywlb, const char* prefix, const char* description) {
    return {.ywlb = ywlb,
            .captionPrefix = prefix,
            .description = description,
            .eventLabel = "＊卖出日期",
            .principalLabel = "＊卖出金额",
            .interestLabel = "＊卖出利息",
            .amountLabel = "买入金额",
            .agreementShown = true,
            .stopDateShown = true,
            .interestShown = true,
            .principalShown = true,
            .need = Principal};
}

const DetailType NoteTypes[] = {
    noteRepayment(2144, "票据回款_", "维护票据回款业务记录", "hkcdlx_pj"),
    noteSale(2143, "票据卖出_", "维护票据卖出业务记录"),
    noteRepayment(2164, "福费廷回款_", "维护福费廷回款业务记录", "hkcdlx_fft"),
    noteSale(2163, "福费廷卖出_", "维护福费廷卖出业务记录"),
};

// The edit sends the stop date after the event's.
const DetailRow NoteRows[] = {
    {DetailField::Id, nullptr, {.edit = "id"}},
    {DetailField::AccountSet, nullptr, {.add = "ztbh", .edit = "ztbh"}},
    {DetailField::Type, nullptr, {.add = "ywlb", .edit = "ywlb"}},
    {DetailField::Date, "dzrq", {.add = "rq", .edit = "rq"}},
    {DetailField::Principal, "lxje", {.add = "je", .edit = "je"}},
    {DetailField::Interest, "en_lx", {.add = "lx", .edit = "lx"}},
    {DetailField::ExpectedInterest, "en_yjlx", {.add = "yjlx", .edit = "yjlx"}},
    {DetailField::StopDate, "yhjxrq", {.add = "yhjxrq", .edit = "yhjxr", .editAt = 4}},
    {DetailField::Counterparty, nullptr, {.edit = "jyds"}},
    {DetailField::Parent, "l_glid", {.add = "glid", .edit = "glid"}},
    {DetailField::BillNumber, "vc_ThisPjbh", {.add = "vc_pjbh", .edit = "vc_pjbh"}},
    {DetailField::ThisMaturity, "en_ThisDqje", {.add = "en_dqje", .edit = "en_dqje"}},
    {DetailField::BoughtAmount, nullptr, {.add = "en_mrje", .edit = "en_mrje"}},
    {DetailField::BoughtMaturity, nullptr, {.add = "en_mrdqje", .edit = "en_mrdqje"}},
    {DetailField::FundAccount, "vc_bfzh", {.add = "bfzh", .edit = "bfzh"}},
    {DetailField::FlowNumber, nullptr, {.edit = "lsbh"}},
    {DetailField::StampDuty, "en_yhs", {.add = "yhs", .edit = "yhs"}},
    {DetailField::Offset, "l_bfzqlx", {.add = "l_bfzqlx", .edit = "l_bfzqlx"}},
};

const DetailFamily NoteDetails{.className = "TNoteComeSetForm",
                               .agreementLabel = "票据名称",
                               .fundAccountLabel = "＊资金账号",
                               .types = NoteTypes,
                               .rows = NoteRows,
                               .computesInterest = true,
                               .billTerms = true,
                               .offsetSection = "qvNoteComeSet",
                               .editWord = "编辑",
                               .loadCaption = "获取贷款回款明细"};

} // namespace

// The purchases' controls carry their own established names.
PurchaseDialog::PurchaseDialog(const ContractKind& kind, bool forfaiting, QWidget* parent)
    : TProjectContractDialog(kind, parent), forfaiting_(forfaiting) {
    cbZT->setObjectName(QStringLiteral("cbbztbh"));
    dtpMRRQ->setObjectName(QStringLiteral("dtpRQ"));
    edtJE->setObjectName(QStringLiteral("edtJyje"));
    dtpDQRQ->setObjectName(QStringLiteral("dtpDqrq"));
    edtJkhth->setObjectName(QStringLiteral("edtName"));
    lblTZLX->setObjectName(QStringLiteral("Label26"));
}

// A purchase asks for its maturity amount and, bought as an investment, for its type.
bool PurchaseDialog::check() {
    return require(FlowID > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
           && requireInput(cbZT->hasValue(), "请选择帐套编号", cbZT)
           && requireInput(!edtYWDM->text().isEmpty(), "请输入业务代码", edtYWDM)
           && requireInput(!cbBfzh->isEnabled() || cbBfzh->hasValue(), "请选择资金帐号", cbBfzh)
           && requireInput(!edtYWMC->text().isEmpty(), "请输入业务名称", edtYWMC)
           && requireInput(!edtJE->isEmpty(), kind().amountMessage, edtJE)
           && requireInput(!edtDQJE->isEmpty(), "请输入到期金额", edtDQJE)
           && requireInput(cbTzxz->hasValue(), "请选择投资性质", cbTzxz)
           && requireInput(cbTzxz->isHidden() || cbTZLX->isHidden() || cbTzxz->value() != u"1"
                               || cbTZLX->hasValue(),
                           "投资类型不能为空", cbTZLX)
           && requireInput(maturityNotBefore(dtpMRRQ), "买入日期不应该大于到期日期", dtpMRRQ);
}

// A purchase's type list follows the account set's template, and a new bill starts as an
// investment of type 4 while a new forfaiting claim starts with no type chosen.
bool PurchaseDialog::prepareKindAdd(const QString& ztbh) {
    chooseAccountSet(ztbh);
    makeBusinessCode(false);
    if (!cbbFxfs->hasValue() && cbbFxfs->count() > 1) cbbFxfs->setCurrentIndex(1);
    OldTzlx = cbTZLX->hasValue() ? cbTZLX->value() : QString();
    if (forfaiting_) {
        const QSignalBlocker quiet(cbTzxz);
        cbTzxz->setValue(QStringLiteral("1"));
        lblTZLX->setText(QStringLiteral("＊投资类型"));
    } else {
        cbTzxz->setValue(QStringLiteral("1"));
        cbTzxzChange();
    }
    startsOn(GetDefaultBizDate());
    LabelDesc->setText(LabelDesc->text() + QStringLiteral("   初次放款金额=投资成本-预扣款"));
    return true;
}

// A copied forfaiting claim takes its set's first fund account and a new flow number; a copy
// falls back on its source's code. The stored type stays as loaded.
void PurchaseDialog::prepareKindOpen() {
    if (Mode != ModeCopy) return;
    if (forfaiting_) cbZTChange();
    makeBusinessCode(true);
}

// A purchase's view keeps its description and its rates as they are, and shows its maturity
// read-only rather than disabled.
void PurchaseDialog::SetViewMode() {
    setWindowTitle(QString::fromUtf8(kind().viewCaption));
    lockForView();
    dtpDQRQ->setEnabled(true);
    SetControlReadOnly(dtpDQRQ, true);
}

TMdpjSetForm::TMdpjSetForm(QWidget* parent) : PurchaseDialog(Bill, false, parent) {}
TMdfftSetForm::TMdfftSetForm(QWidget* parent) : PurchaseDialog(Forfaiting, true, parent) {}

TNoteComeSetForm::TNoteComeSetForm(QWidget* parent) : TProjectDetailDialog(NoteDetails, parent) {}

// Both dates fall on or after the purchase; what is shown of the interest and the amount is needed.
bool TNoteComeSetForm::check() {
    QString amount = lblJE->text();
    if (amount.startsWith(u'＊')) amount.remove(0, 1);
    return requireInput(dtpDZRQ->date() >= dtpRQ->date(), QStringLiteral("回款日期应该大于买入日期"), dtpDZRQ)
           && requireInput(dtpJXRQ->date() >= dtpRQ->date(), QStringLiteral("结息日期应该大于买入日期"),
                           dtpJXRQ)
           && requireInput(fundAccountChosen(), QStringLiteral("请选择资金帐号"), cbBfzh)
           && requireInput(hasInterest() || edtLX->isHidden() || !edtLX->isEnabled(),
                           QStringLiteral("请输入利息金额"), edtLX)
           && requireInput(hasPrincipal(), QStringLiteral("请输入") + amount, edtJE);
}

bool AddNoteCome(int parentId, const QString& ywlb, Value& id, const QString& lsbh) {
    return addDetail<TNoteComeSetForm>(parentId, ywlb, id, lsbh);
}
bool OpenNoteCome(const QString& ywlb, Value& id, const QString& lsbh, int mode) {
    return openDetail<TNoteComeSetForm>(ywlb, id, lsbh, mode);
}

bool AddMdpj(const QString& ztbh, Value& id, int flowId) {
    return addContract<TMdpjSetForm>(ztbh, QStringLiteral("2140"), id, flowId);
}
bool OpenMdpj(Value& id, int mode, int flowId) {
    return openContract<TMdpjSetForm>(QStringLiteral("2140"), id, mode, flowId);
}
bool AddMdfft(const QString& ztbh, Value& id, int flowId) {
    return addContract<TMdfftSetForm>(ztbh, QStringLiteral("2160"), id, flowId);
}
bool OpenMdfft(Value& id, int mode, int flowId) {
    return openContract<TMdfftSetForm>(QStringLiteral("2160"), id, mode, flowId);
}

} // namespace tdc
