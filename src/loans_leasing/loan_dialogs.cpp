/*
 * Sets up the contract forms of four loan kinds: the loan, the entrusted loan, the credit asset
 * and the creditor's right. Two helpers put each kind's own fields into a common list, one for
 * what is sent and one for what is shown, and a ContractKind table joins the results with
 * captions, gateway methods, category functions and investment types. The forms pass their table
 * to TProjectContractDialog, and the two bought kinds also override how types are offered. The
 * lists are built at program start in the order they are defined, so they must stay above the
 * kinds that use them.
 */
#include "loan_dialogs.h"

#include "platform/book_combo.h"
#include "platform/value_combo.h"

#include <vector>

namespace tdc {

namespace {

namespace sent {
using enum ContractField;

// What every loan-family save sends, the kind's own fields after the fund account in between.
std::vector<ContractSend> loanSends(bool agreement, std::initializer_list<ContractSend> own) {
    // The result has twelve fixed fields, the optional agreement, three more fixed fields, the
    // kind's own and a tail of six. An entrusted loan with three of its own therefore has 12 + 1 +
    // 3 + 3 + 6 = 25 rows, and a creditor's right, without the agreement, has 24.
    std::vector<ContractSend> rows{
        sentAs(Id, "id"),        sentAs(BusinessType, "ywlb"), sentAs(AccountSet, "ztbh"),
        sentAs(Code, "ywdm"),    sentAs(Name, "ywmc"),         sentAs(Date, "rq"),
        sentAs(Amount, "je"),    sentAs(ValueDate, "ksrq"),    sentAs(Maturity, "dqrq"),
        sentAs(Payment, "fxfs"), sentAs(FirstDate, "yhjxr"),   sentAs(Fee, "fy")};
    // A creditor's right passes false: it has no loan contract number on its form or among its
    // loaded fields, so jkhth is left out of its call altogether rather than sent empty.
    if (agreement) rows.push_back(sentAs(Agreement, "jkhth"));
    // These three come after the optional agreement so that the number keeps its place between the
    // fee and the remark.
    rows.insert(rows.end(),
                {sentAs(Remark, "tzyt"), sentAs(SubjectCategory, "kmxflb"), sentAs(FundAccount, "bfzh")});
    // The kind's own rows are copied into the vector, so the caller's temporary list need not
    // outlive the call.
    rows.insert(rows.end(), own);
    // The main flow is listed with addedAs, as it belongs to the add; an edit does not move a
    // contract to another main flow.
    rows.insert(rows.end(),
                {sentAs(Industry, "txhy"), sentAs(Interest, "lx"), addedAs(MainFlow, "lzqkvglbh"),
                 sentAs(Vat, "SFJTZZS"), sentAs(InterestShare, "lxsrjtbl"), sentAs(SpreadShare, "jcsrjtbl")});
    return rows;
}

// A loan's edit sends 挂息处理 before the fund account.
const std::vector<ContractSend> LoanSends =
    loanSends(true, {sentAs(MaturityInterest, "dqrjx"), sentAs(HoldInterest, "gxcl", 15),
                     sentAs(StampDuty, "yhs"), sentAs(FlowNumber, "lsbh")});
// The hold-interest field has no separate edit position here, unlike in LoanSends, and there is no
// stamp duty, in line with EntrustedLoads and EntrustedRows.
const std::vector<ContractSend> EntrustedSends = loanSends(
    true, {sentAs(MaturityInterest, "dqrjx"), sentAs(HoldInterest, "gxcl"), sentAs(FlowNumber, "lsbh")});
// The bought kinds send their nature and type as tzxz and tzlx, and none of the loans' maturity
// interest, hold interest or stamp duty. The flow number comes before the two, as the kind's own
// rows keep the order given here.
const std::vector<ContractSend> CreditAssetSends =
    loanSends(true, {sentAs(FlowNumber, "lsbh"), sentAs(Nature, "tzxz"), sentAs(Type, "tzlx")});
// The same own fields as a credit asset; the difference is the false, which drops jkhth.
const std::vector<ContractSend> CreditorSends =
    loanSends(false, {sentAs(FlowNumber, "lsbh"), sentAs(Nature, "tzxz"), sentAs(Type, "tzlx")});

} // namespace sent

namespace loaded {
using enum ContractField;

// What each kind's open reads of its contract: the loans their own fields, the bought kinds
// their nature and type.
const ContractField LoanLoads[] = {
    AccountSet, Code,      Name,       Date,      Amount, ValueDate,     Interest,    Maturity,
    Payment,    FirstDate, Fee,        Agreement, Remark, HoldInterest,  FundAccount, MaturityInterest,
    Industry,   StampDuty, FlowNumber, MainFlow,  Vat,    InterestShare, SpreadShare};
// The same fields as LoanLoads but for the stamp duty. A field added to both loans has to be
// entered in both lists, since the loads have no shared builder like loanSends.
const ContractField EntrustedLoads[] = {
    AccountSet, Code,       Name,     Date,      Amount,        ValueDate,    Interest,    Maturity,
    Payment,    FirstDate,  Fee,      Agreement, Remark,        HoldInterest, FundAccount, MaturityInterest,
    Industry,   FlowNumber, MainFlow, Vat,       InterestShare, SpreadShare};
// Nature and Type stand where the loans have their interest handling. The subject category is in
// none of the four load lists although loanSends sends it: it is worked out from the business type
// by the kind's category functions.
const ContractField CreditAssetLoads[] = {
    AccountSet, Code,     Name,      Date,   Amount,        ValueDate,  Maturity,    Payment,
    FirstDate,  Fee,      Agreement, Remark, Nature,        Type,       FundAccount, FlowNumber,
    Industry,   Interest, MainFlow,  Vat,    InterestShare, SpreadShare};
// The credit asset's list without the agreement, matching what CreditorSends sends and
// CreditorRows shows.
const ContractField CreditorLoads[] = {AccountSet, Code,          Name,       Date,     Amount,   ValueDate,
                                       Maturity,   Payment,       FirstDate,  Fee,      Remark,   Nature,
                                       Type,       FundAccount,   FlowNumber, Industry, Interest, MainFlow,
                                       Vat,        InterestShare, SpreadShare};

} // namespace loaded

namespace screen {
using enum ContractField;

// What every loan-family contract shows after its name, up to its fee; the kind's own follow.
std::vector<ContractRow> loanRows(const char* dateLabel, std::initializer_list<ContractRow> own) {
    // Eight common rows come first, under a date caption that the kind chooses: 放款日期 for money
    // lent, 买入日期 for an asset bought. Rates is shown here but has no entry in the lists of loaded
    // or sent fields.
    std::vector<ContractRow> rows{{Date, dateLabel},         {Amount, "＊贷款金额"}, {ValueDate, "起息日期"},
                                  {Maturity, "到期日期"},    {Payment, "付息方式"},  {Rates, "年利率"},
                                  {FirstDate, "首次结息日"}, {Fee, "预扣款"}};
    // Appending keeps the kind's own rows below the fee, in the order the kind gives them.
    rows.insert(rows.end(), own);
    return rows;
}

// An entrusted loan has no stamp duty, and the bought kinds carry a nature and a type instead of
// the loans' own.
const std::vector<ContractRow> LoanRows = loanRows("放款日期", {{Agreement, "借款合同号"},
                                                                {HoldInterest, "挂息处理"},
                                                                {StampDuty, "印花税"},
                                                                {MaturityInterest, nullptr}});
// MaturityInterest is given no caption, here and in LoanRows, so a null label is a legal value in
// a ContractRow and code reading the rows has to allow for it.
const std::vector<ContractRow> EntrustedRows = loanRows(
    "放款日期", {{Agreement, "借款合同号"}, {HoldInterest, "挂息处理"}, {MaturityInterest, nullptr}});
// The ＊ in a caption is plain text and enforces nothing; what OK demands is decided in check().
const std::vector<ContractRow> CreditAssetRows =
    loanRows("买入日期", {{Agreement, "借款合同号"}, {Nature, "＊投资性质"}, {Type, "投资类型"}});
// With two rows of its own after the eight common ones, this is the shortest of the four forms.
const std::vector<ContractRow> CreditorRows =
    loanRows("买入日期", {{Nature, "＊投资性质"}, {Type, "投资类型"}});

} // namespace screen

// kmxflb, the subject category of a loan-family type; `other` for the rest.
QString categoryOf(const QString& ywlb, const char* other) {
    // Types are matched as text, and the caller's fallback is used when none fits: "2130" gives
    // "21" whatever the fallback, "2106" gives "41", and an unlisted type gives "21" or "0"
    // depending on the wrapper below that was called.
    if (ywlb == u"2110" || ywlb == u"2130") return QStringLiteral("21");
    if (ywlb == u"2120") return QStringLiteral("22");
    if (ywlb == u"2106") return QStringLiteral("41");
    return QString::fromLatin1(other);
}
// The business type is ignored; the parameter is there so that the function fits the same
// ContractKind fields as the two below.
QString loanCategory(const QString&) {
    return QStringLiteral("21");
}
// These wrappers fix the fallback, because a ContractKind stores a function that takes the
// business type alone.
QString categoryOr21(const QString& ywlb) {
    return categoryOf(ywlb, "21");
}
// Used for a credit asset's edit, where a type outside the list is sent as "0".
QString categoryOr0(const QString& ywlb) {
    return categoryOf(ywlb, "0");
}

// To give the loan a new editable field, enter it in three places: LoanRows to show it, LoanLoads
// to fill it on opening and LoanSends to save it. The fee, for instance, is the row 预扣款, the
// loaded field Fee and the sent name fy. The common rows and sends come from the helpers, so a
// change there reaches all four kinds, while a change to the loads reaches just the one list.
const ContractKind Loan{.className = "TfrmLoansSetDK",
                        .caption = "贷款发放",
                        .description = "维护贷款发放记录",
                        .addCaption = "贷款发放_新建",
                        .editCaption = "",
                        .copyCaption = "",
                        .viewCaption = "贷款发放_查看",
                        .codePrefix = "DK1",
                        .codeYearFromDatabaseDate = false,
                        .addShowsCostNote = true,
                        .defaultName = "贷款",
                        .remarkLabel = "备  注",
                        .amountMessage = "请输入贷款金额",
                        .addMethod = "LoansFFDK_Add_Yth",
                        .editMethod = "LoansFFDK_Edit_Yth",
                        .rows = screen::LoanRows,
                        .unscheduledFirst = false,
                        .sends = sent::LoanSends,
                        .loads = loaded::LoanLoads,
                        .addCategory = loanCategory,
                        .editCategory = loanCategory};

// It has its own pair of gateway methods and its own code prefix, WTDK1, and differs from the
// loan's fields by the stamp duty and the place of the hold-interest field in an edit.
const ContractKind EntrustedLoan{.className = "TfrmLoansSetWTDK",
                                 .caption = "委托贷款",
                                 .description = "维护委托贷款发放记录",
                                 .addCaption = "委托贷款发放_新建",
                                 .editCaption = "委托贷款发放_修改",
                                 .copyCaption = "委托贷款发放_复制",
                                 .viewCaption = "委托贷款发放_查看",
                                 .codePrefix = "WTDK1",
                                 .codeYearFromDatabaseDate = false,
                                 .addShowsCostNote = true,
                                 .defaultName = "委托贷款",
                                 .remarkLabel = "备注",
                                 .amountMessage = "请输入贷款金额",
                                 .addMethod = "LoansFFWTDK_Add_Yth",
                                 .editMethod = "LoansFFWTDK_Edit_Yth",
                                 .rows = screen::EntrustedRows,
                                 .unscheduledFirst = false,
                                 .sends = sent::EntrustedSends,
                                 .loads = loaded::EntrustedLoads,
                                 .addCategory = categoryOr21,
                                 .editCategory = loanCategory};

// A credit asset is a loan and receivable, unless its set's template offers no type at all; a
// creditor's right is any of the four, or one of the template's three.
const TypeChoice CreditAssetTypes[] = {{"贷款和应收款项", "4"}};
// The second text is the code and the first its caption. The codes are shared across the lists
// while the captions are not: 4 reads 贷款及应收账款 here and 贷款和应收款项 for a credit asset.
const TypeChoice CreditorTypes[] = {
    {"持有到期", "1"}, {"交易性金融资产", "2"}, {"可供出售", "3"}, {"贷款及应收账款", "4"}};
// Code 2 is in this list and the ordinary one, while 1, 3 and 4 are missing here and 8 and 9 are
// missing there. A type chosen from one list may therefore have no entry in the other when the
// account set changes.
const TypeChoice CreditorTemplateTypes[] = {
    {"交易性金融资产", "2"}, {"持有金融资产", "8"}, {"持有待售金融资产", "9"}};

// There is no templateTypes entry, which is how a credit asset comes to have nothing to offer
// under the 9986 template. There is no accountSetChanged either, so its form fills the list itself
// in prepareKindAdd.
const ContractKind CreditAsset{.className = "TfrmLoansSetXD",
                               .caption = "信贷资产",
                               .description = "维护信贷资产买入记录",
                               .addCaption = "信贷资产买入_新建",
                               .editCaption = "信贷资产买入_修改",
                               .copyCaption = "信贷资产买入_复制",
                               .viewCaption = "信贷资产买入_查看",
                               .codePrefix = "XD2",
                               .codeYearFromDatabaseDate = false,
                               .addShowsCostNote = true,
                               .defaultName = "信贷转让",
                               .remarkLabel = "备  注",
                               .amountMessage = "请输入贷款金额",
                               .addMethod = "LoansFFXD_Add_Yth",
                               .editMethod = "LoansFFXD_Edit_Yth",
                               .rows = screen::CreditAssetRows,
                               .unscheduledFirst = false,
                               .sends = sent::CreditAssetSends,
                               .loads = loaded::CreditAssetLoads,
                               .addCategory = categoryOr21,
                               .editCategory = categoryOr0,
                               .types = CreditAssetTypes};

// A creditor's right's types follow its account set's template from the first: the set is applied
// while the form is built.
void offerTemplateTypes(TProjectContractDialog& dialog) {
    // True selects the template's list and false the ordinary one. As the hook runs while the form
    // is being built, it may rely on the account set and the type list but not on a contract
    // having been read.
    dialog.fillTypes(dialog.templateIs9986());
}

// The one kind here with both a template list and an accountSetChanged hook; the two belong
// together, since the hook is what switches between CreditorTypes and CreditorTemplateTypes. Add
// and edit share one category function, so the same business type gives the same category in both
// calls.
const ContractKind CreditorsRight{.className = "TfrmLoansSetZQ",
                                  .caption = "债权",
                                  .description = "维护债权买入记录",
                                  .addCaption = "债权买入_新建",
                                  .editCaption = "债权买入_修改",
                                  .copyCaption = "债权买入_复制",
                                  .viewCaption = "债权买入_查看",
                                  .codePrefix = "ZQC",
                                  .codeYearFromDatabaseDate = false,
                                  .addShowsCostNote = true,
                                  .defaultName = "债权",
                                  .remarkLabel = "备  注",
                                  .amountMessage = "请输入贷款金额",
                                  .addMethod = "LoansFFZQ_Add_Yth",
                                  .editMethod = "LoansFFZQ_Edit_Yth",
                                  .rows = screen::CreditorRows,
                                  .unscheduledFirst = false,
                                  .sends = sent::CreditorSends,
                                  .loads = loaded::CreditorLoads,
                                  .addCategory = categoryOr21,
                                  .editCategory = categoryOr21, // an edit keeps the category the add stored
                                  .types = CreditorTypes,
                                  .templateTypes = CreditorTemplateTypes,
                                  .accountSetChanged = offerTemplateTypes};

} // namespace

// This form and the entrusted loan's below add no behaviour here beyond choosing their table. The
// two bought kinds after them also override steps of the base.
TfrmLoansSetDK::TfrmLoansSetDK(QWidget* parent) : TProjectContractDialog(Loan, parent) {}
TfrmLoansSetWTDK::TfrmLoansSetWTDK(QWidget* parent) : TProjectContractDialog(EntrustedLoan, parent) {}
// The CreditAsset table covers the fields and captions; what depends on the nature or the template
// is in the overrides that follow.
TfrmLoansSetXD::TfrmLoansSetXD(QWidget* parent) : TProjectContractDialog(CreditAsset, parent) {}

// A credit asset bought as an investment names its type, unless the type is not the operator's
// to choose.
bool TfrmLoansSetXD::check() {
    // The base's requirements come first, and the type is looked at once they all hold. It is
    // demanded when both boxes can be edited and the nature is "1": with that nature and no type
    // chosen the hint appears at cbTZLX, while any other nature, or a read-only box, lets the
    // empty type through.
    return TProjectContractDialog::check()
           && requireInput(isReadOnlyControl(cbTzxz) || isReadOnlyControl(cbTZLX) || cbTzxz->value() != u"1"
                               || cbTZLX->hasValue(),
                           "请选择投资类型", cbTZLX);
}

// The template of the caller's set decides the list before anything else of a new record.
bool TfrmLoansSetXD::prepareKindAdd(const QString& ztbh) {
    // The set goes into cbZT first because templateIs9986 takes no argument: asked earlier, it
    // could not answer for the caller's set.
    cbZT->setValue(ztbh);
    // The list has to be filled before the base continues, so that whatever it does with the type
    // works on the right choices.
    fillTypes(templateIs9986());
    // The base's result is passed on unchanged; this override adds steps in front of it and no
    // failure of its own.
    return TProjectContractDialog::prepareKindAdd(ztbh);
}

// Under the 9986 template a credit asset has no type of its own to offer, only the stored one.
void TfrmLoansSetXD::offerOpenedTemplateTypes() {
    // The flag is fixed at true as this step is for a contract already known to be under that
    // template, so the template is not asked again.
    fillTypes(true);
}

// The type list is handled by the table's hook as the account set is applied, so this form needs
// no prepareKindAdd of its own, unlike the credit asset's.
TfrmLoansSetZQ::TfrmLoansSetZQ(QWidget* parent) : TProjectContractDialog(CreditorsRight, parent) {}

// An opened creditor's right under the 9986 template is held or held for sale.
void TfrmLoansSetZQ::offerOpenedTemplateTypes() {
    // The list is emptied first so that entries offered earlier, such as 2 from the template's
    // list, do not remain beside the two below.
    cbTZLX->clear();
    // These are codes from CreditorTemplateTypes, 持有金融资产 and 持有待售金融资产. A new record under the
    // template may also take 2, which is left out for an opened one.
    offerTypes({"8", "9"});
}

// The eight functions from here on come in pairs, an add and an open for each kind. The form class
// is the one thing that tells the kinds apart, so both functions of a pair must name the same
// class.
bool AddLoansDK(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    return addContract<TfrmLoansSetDK>(ztbh, ywlb, id, flowId);
}
// The account set is not a parameter of an open, as it is among the fields loaded from the
// contract; an add has to be told it.
bool OpenLoansDK(const QString& ywlb, Value& id, int mode, int flowId) {
    return openContract<TfrmLoansSetDK>(ywlb, id, mode, flowId);
}
bool AddLoansWTDK(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    return addContract<TfrmLoansSetWTDK>(ztbh, ywlb, id, flowId);
}
bool OpenLoansWTDK(const QString& ywlb, Value& id, int mode, int flowId) {
    return openContract<TfrmLoansSetWTDK>(ywlb, id, mode, flowId);
}
// The class matters beyond its table here: it brings the type requirement in check() and the
// filling of the type list from the caller's account set.
bool AddLoansXD(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    return addContract<TfrmLoansSetXD>(ztbh, ywlb, id, flowId);
}
bool OpenLoansXD(const QString& ywlb, Value& id, int mode, int flowId) {
    return openContract<TfrmLoansSetXD>(ywlb, id, mode, flowId);
}
bool AddLoansZQ(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    return addContract<TfrmLoansSetZQ>(ztbh, ywlb, id, flowId);
}
// Opening through this class is what narrows the types to 8 and 9 for a contract under the 9986
// template; the credit asset's form would offer none.
bool OpenLoansZQ(const QString& ywlb, Value& id, int mode, int flowId) {
    return openContract<TfrmLoansSetZQ>(ywlb, id, mode, flowId);
}

} // namespace tdc
