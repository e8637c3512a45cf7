/*
 * Dialogs for buying equity-like holdings (stakes, income rights, property rights, other
 * investments, deposits) and for the follow-ups recorded under them. One table row per buy type
 * supplies texts, hidden controls and class number; kindOf turns the rows into contract kinds
 * once, and the buy dialog picks its kind by business type code. Follow-ups work from their own
 * type and row tables through the shared detail dialog. The Add and Open functions at the end
 * prepare a dialog, run it modally and report true only when it was accepted. Many branches test
 * for 2200, the stake, which has no investment type.
 */
#include "equity_dialogs.h"

#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <vector>

namespace tdc {

namespace {

// What a buy type shows and how it is named.
struct EquityBuyType {
    // Business type code; lookups compare its decimal text with the dialog's Ywlb.
    int ywlb;
    // Also the stem of the window titles: makeKind appends a suffix, so 存单买入 becomes 存单买入_新建 for a
    // new record.
    const char* caption;
    const char* description;
    const char* prefix;
    const char* name;
    const char* categoryLabel = nullptr; // nullptr: no sub-category
    // Pairs of value=label separated by semicolons. The constructor reads them only when
    // categoryLabel is set.
    const char* categories = "";
    bool stake = false; // 2200: share held and accounting method, no nature or type, its own labels
    // A view of one of the static arrays below, not a copy, so the array must live as long as the
    // table.
    std::span<const char* const> hidden = {};
    // Class number sent with a new record; classNumber gives 0 for a code that is not in the
    // table.
    int xflb = 0;
};

// A stake hides nature and type, yet check still demands a nature, so prepareKindAdd has to set
// one behind the hidden control.
const char* const StakeHides[] = {"cbTzxz", "cbTZLX"};
const char* const RightHides[] = {"edtTZBL", "cbGqhsff"};
// The lists that hide cbkmxflbmx belong to the types without a categoryLabel. Giving such a type
// categories also means taking the control out of its list.
const char* const PropertyHides[] = {"edtTZBL", "cbGqhsff", "cbkmxflbmx", "cbTZLX"};
const char* const OtherHides[] = {"edtTZBL", "cbGqhsff", "cbkmxflbmx"};

// The first row doubles as the fallback of kindOf, and kindOf relies on this order to match its
// own array index by index. A new type needs a row here, and the tests for 2200 and 2260 further
// down decide how its investment types are offered.
const EquityBuyType BuyTypes[] = {
    {.ywlb = 2200,
     .caption = "股权买入",
     .description = "维护股权买入的交易流水",
     .prefix = "GQ5",
     .name = "股权投资",
     .categoryLabel = "股权类型",
     .categories = "1=股票;2=其他长期股权投资",
     .stake = true,
     .hidden = StakeHides,
     .xflb = 31},
    {.ywlb = 2220,
     .caption = "股权收益权买入",
     .description = "维护股权收益权买入的交易流水",
     .prefix = "GS6",
     .name = "股权收益权",
     .categoryLabel = "股权收益权类别",
     .categories = "1=限售流通股;2=流通股;3=非上市公司",
     .hidden = RightHides,
     .xflb = 32},
    {.ywlb = 2240,
     .caption = "其他收益权买入",
     .description = "维护其他收益权买入的交易流水",
     .prefix = "QS7",
     .name = "其他收益权",
     .categoryLabel = "收益权类别",
     .categories = "1=租金收益权;2=应收账款收益权;3=财产权收益权;9=其他收益权",
     .hidden = RightHides,
     .xflb = 33},
    {.ywlb = 2260,
     .caption = "财产权转入",
     .description = "维护财产权转入的交易流水",
     .prefix = "CC8",
     .name = "财产权",
     .hidden = PropertyHides,
     .xflb = 34},
    {.ywlb = 2270,
     .caption = "其他投资买入",
     .description = "维护其他投资的交易流水",
     .prefix = "QT9",
     .name = "其他投资",
     .hidden = OtherHides,
     .xflb = 35},
    {.ywlb = 2300,
     .caption = "存单买入",
     .description = "维护存单买入的交易流水",
     .prefix = "CD7",
     .name = "存单",
     .hidden = OtherHides,
     .xflb = 36},
};

// The pointer refers to the static table and stays valid for the whole run. An unknown code gives
// null, which callers must test.
const EquityBuyType* buyType(const QString& ywlb) {
    for (const EquityBuyType& type : BuyTypes)
        if (QString::number(type.ywlb) == ywlb) return &type;
    return nullptr;
}

namespace sent {
using enum ContractField;

// An edit keeps the business type and class it was bought under.
const ContractSend BuySends[] = {
    sentAs(Id, "id"),
    {BusinessType, {.add = "ywlb"}},
    {ClassNumber, {.add = "xflb"}},
    sentAs(AccountSet, "ztbh"),
    sentAs(Code, "ywdm"),
    sentAs(Name, "ywmc"),
    sentAs(Date, "rq"),
    sentAs(Quantity, "sl"),
    sentAs(Amount, "je"),
    sentAs(Fee, "fy"),
    sentAs(ValueDate, "ksrq"),
    sentAs(Maturity, "dqrq"),
    sentAs(FirstDate, "yhjxr"),
    sentAs(Payment, "fxfs"),
    sentAs(Category, "kmxflbmx"),
    sentAs(Remark, "tzyt"),
    sentAs(Ratio, "tzbl"),
    sentAs(Accounting, "gqhsff"),
    sentAs(Type, "tzlx"),
    sentAs(Industry, "txhy"),
    sentAs(Nature, "tzxz"),
    sentAs(FundAccount, "bfzh"),
    sentAs(FlowNumber, "lsbh"),
    addedAs(MainFlow, "lzqkvglbh"),
    sentAs(Vat, "SFJTZZS"),
    sentAs(InterestShare, "lxsrjtbl"),
    sentAs(SpreadShare, "jcsrjtbl"),
};

} // namespace sent

// Serves as both the add and the edit category, for example "2240" gives "33". BuySends sends the
// class number on an add only.
QString classNumber(const QString& ywlb) {
    const EquityBuyType* type = buyType(ywlb);
    return QString::number(type ? type->xflb : 0);
}

// What every buy type reads of its record; the quantity is carried, the interest is not.
const ContractField BuyLoads[] = {
    ContractField::AccountSet,  ContractField::Code,          ContractField::Name,
    ContractField::Date,        ContractField::Quantity,      ContractField::Amount,
    ContractField::Fee,         ContractField::ValueDate,     ContractField::Payment,
    ContractField::FirstDate,   ContractField::Maturity,      ContractField::Industry,
    ContractField::Category,    ContractField::Remark,        ContractField::Ratio,
    ContractField::Accounting,  ContractField::Nature,        ContractField::Type,
    ContractField::FundAccount, ContractField::FlowNumber,    ContractField::MainFlow,
    ContractField::Vat,         ContractField::InterestShare, ContractField::SpreadShare};

// One contract kind per buy type, made once from the table.
struct BuyKind {
    // Holds pointers into the members below, so copying a finished BuyKind would leave the copy's
    // kind pointing at the source's captions and rows.
    ContractKind kind;
    // Own the bytes of the four window titles, which are joined at run time and so have no literal
    // to point to.
    QByteArray add, edit, copy, view;
    std::vector<ContractRow> rows;
};

// A held stake names its dates, payments and rates as a stake's; the sub-category is the type's.
std::vector<ContractRow> buyRows(const EquityBuyType& type) {
    using enum ContractField;
    // Only 2200 sets this flag; for instance its payment row reads 结算方式 where the other types read
    // 付息方式. A type without a categoryLabel still gets a category row under the fallback label, but
    // its hidden list names that control.
    const bool stake = type.stake;
    return {{Date, "＊买入日期"},
            {Amount, "＊投资成本"},
            {ValueDate, stake ? "开始日期" : "起息日期"},
            {Maturity, "到期日期"},
            {Payment, stake ? "结算方式" : "付息方式"},
            {Rates, stake ? "年溢价回购率" : "收益率"},
            {FirstDate, stake ? "首次结算日" : "首次结息日"},
            {Fee, "预扣款"},
            {Ratio, stake ? "持股比例" : "投资比例"},
            {Category, type.categoryLabel ? type.categoryLabel : "股权类型"},
            {Accounting, "股权核算方法"},
            {Nature, "＊投资性质"},
            {Type, "投资类型"},
            {Quantity, nullptr}}; // it only carries the stored quantity
}

// Leaves the four captions and the rows of the inner kind empty on purpose; pointCaptions fills
// them after the result has reached its final place. A kind used before that would show blank
// titles and no rows.
BuyKind makeKind(const EquityBuyType& type) {
    BuyKind made{.kind = {.className = "TStockEquityInvestmentSetForm",
                          .caption = type.caption,
                          .description = type.description,
                          .addCaption = "",
                          .editCaption = "",
                          .copyCaption = "",
                          .viewCaption = "",
                          .codePrefix = type.prefix,
                          .codeYearFromDatabaseDate = false,
                          .addShowsCostNote = true,
                          .defaultName = type.name,
                          .remarkLabel = "备注",
                          .amountMessage = "请输入投资成本",
                          .addMethod = "EquityInvestment_Add_Yth",
                          .editMethod = "EquityInvestment_Edit_Yth",
                          .rows = {},
                          .unscheduledFirst = true,
                          .sends = sent::BuySends,
                          .loads = BuyLoads,
                          .addCategory = classNumber,
                          .editCategory = classNumber,
                          .itemMethod = "EquityInvestment_Item",
                          .loadCaption = "获取股权投资明细",
                          .interestLabel = nullptr,
                          .rateButton = "收益率维护",
                          .hiddenControls = type.hidden},
                 .add = QByteArray(type.caption) + "_新建",
                 .edit = QByteArray(type.caption) + "_编辑",
                 .copy = QByteArray(type.caption) + "_复制",
                 .view = QByteArray(type.caption) + "_查看",
                 .rows = buyRows(type)};
    return made;
}

// The captions and rows point into the kind's own, once it has its place.
void pointCaptions(BuyKind& made) {
    // constData stays valid only while the byte array is neither changed nor destroyed, so the
    // titles must not be edited after this point.
    made.kind.addCaption = made.add.constData();
    made.kind.editCaption = made.edit.constData();
    made.kind.copyCaption = made.copy.constData();
    made.kind.viewCaption = made.view.constData();
    made.kind.rows = made.rows;
}

const ContractKind& kindOf(const QString& ywlb) {
    // Function-local statics keep the kinds alive until the program ends, so the returned
    // reference may be held by a dialog for its whole life.
    static std::array<BuyKind, std::size(BuyTypes)> kinds;
    // The initialiser runs once, on the first call, even when several threads arrive together.
    // Each entry is first put into the array and only then pointed at its own strings.
    static const bool made = [] {
        for (size_t i = 0; i < kinds.size(); ++i) {
            kinds[i] = makeKind(BuyTypes[i]);
            pointCaptions(kinds[i]);
        }
        // The value carries no meaning; it only lets the lambda initialise a static.
        return true;
    }();
    (void)made;
    // kinds[i] was made from BuyTypes[i], so a match in the table gives the index in the array.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (QString::number(BuyTypes[i].ywlb) == ywlb) return kinds[i].kind;
    // An unknown code gets the stake's kind, the first row. The constructor of the buy dialog then
    // finds no table row and adds no categories.
    return kinds[0].kind;
}

using enum DetailNeed;

// Every follow-up of a buy record shows the same rows under the same labels; a repayment that
// may offset interest remembers its box under its own key.
constexpr DetailType followUp(int ywlb, const char* prefix, const char* description,
                              const char* offsetKey = "") {
    // The offset box appears exactly when a key is given: 2204 passes hkcdlx_gq and shows it, 2304
    // passes nothing and does not. The key's first character is read here, so it must be an empty
    // string and never null when there is none.
    return {.ywlb = ywlb,
            .captionPrefix = prefix,
            .description = description,
            .eventLabel = "回款日期",
            .principalLabel = "＊回款金额",
            .interestLabel = "＊收益金额",
            .amountLabel = "投资成本",
            .stopDateShown = true,
            .interestShown = true,
            .principalShown = true,
            .offsetShown = *offsetKey != 0,
            .offsetKey = offsetKey,
            .need = PrincipalOrInterest};
}
// Codes whose amount alone is required are listed again in TInvestmentBackSetFrm::check; a type
// added here without being added there accepts either amount or income.
const DetailType FollowUpTypes[] = {
    followUp(2204, "股权回款_", "维护股权回款的交易流水", "hkcdlx_gq"),
    followUp(2205, "股权损益调整_", "维护股权损益调整的交易流水"),
    followUp(2206, "股权投资其他权益变动_", "维护股权投资其他权益变动的交易流水"),
    followUp(2203, "股权投资分红送股_", "维护股权投资分红送股的交易流水"),
    followUp(2224, "股权收益权回款_", "维护股权收益权回款的交易流水", "hkcdlx_gqsyq"),
    followUp(2244, "其他收益权回款_", "维护其他收益权回款的交易流水", "hkcdlx_qtsyq"),
    followUp(2304, "存单回款_", "维护存单回款的交易流水"),
    followUp(2274, "其他投资回款_", "维护其他投资回款的交易流水", "hkcdlx_qttz"),
    followUp(2202, "股权投资追加_", "维护股权投资追加的交易流水"),
    followUp(2222, "股权收益权追加_", "维护股权收益权追加的交易流水"),
    followUp(2242, "其他收益权追加_", "维护其他收益权追加的交易流水"),
    followUp(2302, "存单追加_", "维护存单追加的交易流水"),
    followUp(2272, "其他投资追加_", "维护其他投资追加的交易流水"),
};

// Add and edit names are given separately because they can differ: the stop date goes out as jxr
// on an add and d_jxr on an edit. Parent and business type have an add name only, the id and the
// flow number an edit name only.
const DetailRow FollowUpRows[] = {
    {DetailField::Id, nullptr, {.edit = "id"}},
    {DetailField::Parent, "l_glid", {.add = "glid"}},
    {DetailField::Type, nullptr, {.add = "ywlb"}},
    {DetailField::Date, "D_RQ", {.add = "rq", .edit = "rq"}},
    {DetailField::StopDate, "d_yhjxr", {.add = "jxr", .edit = "d_jxr"}},
    {DetailField::Quantity, "L_SL", {.add = "sl", .edit = "sl"}},
    {DetailField::Principal, "EN_JE", {.add = "je", .edit = "je"}},
    {DetailField::Interest, "EN_LX", {.add = "lx", .edit = "lx"}},
    {DetailField::OtherIncome, "EN_QTSY", {.add = "qtsy", .edit = "qtsy"}},
    {DetailField::Ratio, "EN_TZBL", {.add = "tzbl", .edit = "tzbl"}},
    {DetailField::FundAccount, "VC_BFZH", {.add = "bfzh", .edit = "bfzh"}},
    {DetailField::FlowNumber, nullptr, {.edit = "lsbh"}},
    {DetailField::Offset, "l_bfzqlx", {.add = "l_bfzqlx", .edit = "l_bfzqlx"}},
};

// The follow-up and the purchase above it are read by the same method, so itemMethod and
// parentMethod are equal here.
const DetailFamily FollowUps{.className = "TInvestmentBackSetFrm",
                             .agreementLabel = "",
                             .fundAccountLabel = "＊资金账号",
                             .types = FollowUpTypes,
                             .rows = FollowUpRows,
                             .computesInterest = false,
                             .offsetSection = "InvestmentBackSet",
                             .editWord = "编辑",
                             .loadCaption = "获取股权投资明细",
                             .equityTerms = true,
                             .itemMethod = "EquityInvestment_Item",
                             .parentMethod = "EquityInvestment_Item",
                             .addMethod = "InvestmentBack_Add",
                             .editMethod = "InvestmentBack_Edit"};

} // namespace

TInvestmentBackSetFrm::TInvestmentBackSetFrm(QWidget* parent) : TProjectDetailDialog(FollowUps, parent) {
    LabelDesc->setText(QStringLiteral("维护股权类项目回款交易流水"));
}

// A stop date unticked is not checked; additions, dividends and other changes need their amount
// alone, the rest their amount or their income.
bool TInvestmentBackSetFrm::check() {
    // For example 2202, an addition, must have its amount, while 2204, a repayment, passes with
    // income alone.
    static const QStringList amountOnly{"2203", "2202", "2222", "2242", "2302", "2272", "2206"};
    // Drops the first character of each label, the ＊ mark, so that the message reads naturally.
    // Both labels therefore have to begin with a mark, or their first real character is lost.
    const QString amount = lblJE->text().mid(1), income = lblLX->text().mid(1);
    // A hidden stop date counts as unset too, since the user could not correct it.
    const bool stopUnset = dtpJXRQ->isHidden() || (dtpJXRQ->showCheckbox() && !dtpJXRQ->isChecked());
    // The chain stops at the first requirement that fails, so the order here is the order in which
    // the user is asked. A date equal to the purchase date passes.
    return requireInput(dtpDZRQ->date() >= dtpRQ->date(), QStringLiteral("日期应该大于买入日期"), dtpDZRQ)
           && requireInput(stopUnset || dtpJXRQ->date() >= dtpRQ->date(),
                           QStringLiteral("结息日应该大于买入日期"), dtpJXRQ)
           && requireInput(fundAccountChosen(), QStringLiteral("请选择资金帐号"), cbBfzh)
           && (amountOnly.contains(Ywlb)
                   ? requireInput(hasPrincipal(), QStringLiteral("请输入") + amount, edtJE)
                   : requireInput(hasPrincipal() || hasInterest(),
                                  QStringLiteral("请输入") + amount + u"和" + income, edtJE));
}

bool AddInvestmentBack(int parentId, const QString& ywlb, Value& id, int nature, const QString& lsbh) {
    TInvestmentBackSetFrm dialog(QApplication::activeWindow());
    // Set before prepareAdd, so the nature is already known while the dialog is being prepared.
    dialog.Nature = nature;
    // Cleared first, so the caller gets an empty id when preparation fails or the dialog is
    // cancelled.
    id = Value();
    if (!dialog.prepareAdd(parentId, ywlb, lsbh)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    id = dialog.SavedID;
    return true;
}

// The caller's id stays on the row it opened, also after a copy.
bool OpenInvestmentBack(int parentId, const QString& ywlb, Value& id, int nature, const QString& lsbh,
                        int mode) {
    TInvestmentBackSetFrm dialog(QApplication::activeWindow());
    dialog.Nature = nature;
    // prepareOpen takes no parent id, so it has to be set on the dialog beforehand.
    dialog.ParentID = parentId;
    // Mode 0 is passed on as 1; other modes go through unchanged.
    if (!dialog.prepareOpen(ywlb, id, lsbh, mode == 0 ? 1 : mode)) return false;
    return dialog.exec() == QDialog::Accepted;
}

TStockEquityInvestmentSetForm::TStockEquityInvestmentSetForm(const QString& ywlb, QWidget* parent)
    : TProjectContractDialog(kindOf(ywlb), parent) {
    // The base was built from kindOf(ywlb) before this assignment; the branches on 2200 and 2260
    // in the methods below depend on it.
    Ywlb = ywlb;
    // Ctrl+Y leaves like the close box: the rates keyed under a new id stay.
    setKeyHandling(KeyHandling::OwnHandler, true);
    cbZT->setObjectName(QStringLiteral("cbzt"));
    dtpMRRQ->setObjectName(QStringLiteral("dtpJY"));
    dtpDQRQ->setObjectName(QStringLiteral("dtpEnd"));
    dtpKSRQ->setObjectName(QStringLiteral("dtpQxrq"));
    cbbFxfs->setObjectName(QStringLiteral("cbFXFS"));
    dtpJXR->setObjectName(QStringLiteral("dtpYhjxr"));
    Nllbtn->setObjectName(QStringLiteral("Btn1"));
    // Gives the first settlement date an open state: check skips the date while the box is
    // unticked.
    dtpJXR->setShowCheckbox(true);
    const EquityBuyType* type = buyType(ywlb);
    // For a code outside the table the dialog keeps the fallback kind and gets no category
    // entries.
    if (!type) return;
    if (type->categoryLabel) {
        // Splits "1=股票" into the label 股票 and the value 1; the label is what is shown, the value
        // what is stored.
        for (const QString& pair : QString::fromUtf8(type->categories).split(u';'))
            cbkmxflbmx->addItemValue(pair.section(u'=', 1), pair.section(u'=', 0, 0));
        // Preselects the first category, so a new record has one even if the user never touches
        // the list.
        cbkmxflbmx->setCurrentIndex(0);
    }
}

// A buy record asks for its nature before its name, and bounds its first settlement by its start.
bool TStockEquityInvestmentSetForm::check() {
    // Requirements run in order and stop at the first failure. The fund account is demanded only
    // while its combo is enabled, and the type only when nature and type are both visible and the
    // nature is 1, which exempts 2200 and 2260. An unticked first settlement date is skipped, and
    // a date equal to its bound passes.
    return require(FlowID > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
           && requireInput(cbZT->hasValue(), "请选择帐套", cbZT)
           && requireInput(!edtLsbh->text().isEmpty(), "请输入流水编号", edtLsbh)
           && requireInput(!edtYWDM->text().isEmpty(), "请输入业务代码", edtYWDM)
           && requireInput(!cbBfzh->isEnabled() || cbBfzh->hasValue(), "请选择资金帐号", cbBfzh)
           && requireInput(cbTzxz->hasValue(), "请选择投资性质", cbTzxz)
           && requireInput(!edtYWMC->text().isEmpty(), "请输入业务名称", edtYWMC)
           && requireInput(!edtJE->isEmpty(), kind().amountMessage, edtJE)
           && requireInput(maturityNotBefore(dtpMRRQ), "买入日期不应该大于到期日期", dtpMRRQ)
           && requireInput(maturityNotBefore(dtpKSRQ), "起息日期不应该大于到期日期", dtpKSRQ)
           && requireInput(cbTzxz->isHidden() || cbTZLX->isHidden() || cbTzxz->value() != u"1"
                               || cbTZLX->hasValue(),
                           "投资类型不能为空", cbTZLX)
           && requireInput((dtpJXR->showCheckbox() && !dtpJXR->isChecked())
                               || dtpJXR->date() >= dtpKSRQ->date(),
                           "首次结息日不应小于起息日期", dtpJXR);
}

// A new buy record: an equity stake (2200) is held for no investment, the others as investments,
// and each starts with an open maturity and first settlement date.
bool TStockEquityInvestmentSetForm::prepareKindAdd(const QString& ztbh) {
    cbZT->setValue(ztbh);
    // Read back from the combo and not taken from ztbh, so it records what was really selected.
    OldZtbh = cbZT->value();
    makeBusinessCode(false);
    cbZTChange();
    // Taken after cbZTChange, so it remembers the type in place once the account set has been
    // handled.
    OldTzlx = cbTZLX->hasValue() ? cbTZLX->value() : QString();
    {
        // Keeps the combo's change signal from running its handler while the default is set; the
        // inner braces end the blocking straight after.
        const QSignalBlocker quiet(cbTzxz);
        // Needed for a stake as well, although its nature is hidden: check refuses a record
        // without one.
        cbTzxz->setValue(Ywlb == u"2200" ? QStringLiteral("0") : QStringLiteral("1"));
    }
    // Index 1 exists only with two or more entries, hence the count test. A value already chosen
    // is left alone.
    if (cbbFxfs->count() > 1 && !cbbFxfs->isHidden() && !cbbFxfs->hasValue()) cbbFxfs->setCurrentIndex(1);
    // The accounting method is visible for a stake only; the other types' lists hide it.
    if (!cbGqhsff->isHidden() && !cbGqhsff->hasValue()) cbGqhsff->setValue(QStringLiteral("1"));
    startsOn(GetDefaultBizDate());
    dtpJXR->setDate(GetDefaultBizDate());
    // Left unticked, the date is not compared with the start date until the user ticks it.
    dtpJXR->setChecked(false);
    // Appends to the text already shown, so this preparation must run once per dialog.
    LabelDesc->setText(LabelDesc->text() + QStringLiteral("   初次放款金额=投资成本-预扣款"));
    return true;
}

// A new record's types follow its account set's template; an equity stake (2200) has none.
void TStockEquityInvestmentSetForm::offerAccountSetTypes() {
    // Copies and opened records build their list in prepareKindOpen, and a change of account set
    // must not replace it.
    if (Mode != ModeAdd) return;
    if (Ywlb == u"2200") {
        // Clears and locks the type, so none is left over from an earlier choice.
        cbTZLX->setCurrentIndex(-1);
        cbTZLX->setEnabled(false);
        setReadOnlyLook(cbTZLX, true);
        return;
    }
    // Emptied before each refill, or a second change of account set would add the entries again.
    cbTZLX->clear();
    // Under the 9986 template the codes are 2, 8 and 9, otherwise 1 to 4.
    offerTypes(cbZT->hasValue() && templateIs9986() ? std::initializer_list<const char*>{"2", "8", "9"}
                                                    : std::initializer_list<const char*>{"1", "2", "3", "4"});
    cbTZLX->setEnabled(true);
    SetControlReadOnly(cbTZLX, false);
    if (!Ywlb.isEmpty()) {
        const QSignalBlocker quiet(cbTZLX); // the flow number follows in the account-set handling
        // Prefers 3 and falls back to 9 where the list lacks it: the ordinary list gives 3, the
        // 9986 list gives 9.
        cbTZLX->setValue(cbTZLX->indexOfValue(QStringLiteral("3")) >= 0 ? QStringLiteral("3")
                                                                        : QStringLiteral("9"));
    }
}

// A record already bought is held to maturity or available for sale, or under the 9986 template
// held or held for sale; a stored type outside the list stays chosen. A copy takes its set's
// first fund account, a new flow number and a code of its own, the bare start where none can be
// drawn.
void TStockEquityInvestmentSetForm::prepareKindOpen() {
    // A stake and a property right hide the type, so they need no list.
    if (Ywlb != u"2200" && Ywlb != u"2260") {
        cbTZLX->clear();
        if (cbZT->hasValue() && templateIs9986()) {
            offerTypes({"8", "9"});
        } else {
            cbTZLX->addItemValue(QStringLiteral("持有至到期投资"), QStringLiteral("1"));
            cbTZLX->addItemValue(QStringLiteral("可供出售金融资产"), QStringLiteral("3"));
        }
        // Clearing the list dropped the selection, so the stored type is chosen again only after
        // the refill.
        selectStoredType();
    }
    if (Mode == ModeCopy) {
        // offerAccountSetTypes acts in add mode only, so handling the account set here does not
        // make it rebuild the list filled above.
        cbZTChange();
        makeBusinessCode(false);
    }
    // Comes last, after the copy's account-set handling, so that the stored type has the final
    // word.
    keepStoredType();
}

// An equity stake settles its own way.
void TStockEquityInvestmentSetForm::cbbFxfsChange() {
    // For 2200 the base handler is skipped altogether, so a change of payment method triggers
    // nothing further.
    if (Ywlb != u"2200") TProjectContractDialog::cbbFxfsChange();
}

bool AddStockEquityInvestment(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    TStockEquityInvestmentSetForm dialog(ywlb, QApplication::activeWindow());
    // The id stays empty unless the dialog is accepted; a failed preparation and a cancel both
    // return false.
    id = Value();
    if (!dialog.prepareAdd(ztbh, ywlb, flowId)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    id = Value(dialog.NewID);
    return true;
}

bool OpenStockEquityInvestment(const QString& ywlb, Value& id, int mode, int flowId) {
    TStockEquityInvestmentSetForm dialog(ywlb, QApplication::activeWindow());
    // Fills the list before prepareOpen, so there are entries to choose from while the record is
    // loaded. prepareKindOpen later rebuilds it for the account set's template.
    if (ywlb != u"2200" && ywlb != u"2260") {
        // An opened record offers the types of its accounting; its stored type stays chosen.
        dialog.cbTZLX->clear();
        dialog.cbTZLX->addItemValue(QStringLiteral("持有至到期投资"), QStringLiteral("1"));
        dialog.cbTZLX->addItemValue(QStringLiteral("可供出售金融资产"), QStringLiteral("3"));
    }
    // The buy dialogs view in mode 0; the contract base takes 1 for it.
    if (!dialog.prepareOpen(ywlb, id, mode == 0 ? 1 : mode, flowId)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    // Mode 3 saves a new record, so the caller receives its id; in the other modes this function
    // assigns nothing to id. OpenInvestmentBack differs here and keeps the id it was given.
    if (mode == 3) id = Value(dialog.NewID);
    return true;
}

} // namespace tdc
