#include "equity_dialogs.h"

#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/value_combo.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

namespace tdc {

namespace {

// What a buy type shows and how it is named.
struct EquityBuyType {
    int ywlb;
    const char* caption;
    const char* description;
    const char* prefix;
    const char* name;
    const char* categoryLabel; // nullptr: no sub-category
    const char* categories;
    bool stake; // 2200: share held and accounting method, no nature or type, its own labels
    std::span<const char* const> hidden;
    int xflb;
};

const char* const StakeHides[] = {"cbTzxz", "cbTZLX"};
const char* const RightHides[] = {"edtTZBL", "cbGqhsff"};
const char* const PropertyHides[] = {"edtTZBL", "cbGqhsff", "cbkmxflbmx", "cbTZLX"};
const char* const OtherHides[] = {"edtTZBL", "cbGqhsff", "cbkmxflbmx"};

const EquityBuyType BuyTypes[] = {
    {2200, "股权买入", "维护股权买入的交易流水", "GQ5", "股权投资", "股权类型", "1=股票;2=其他长期股权投资",
     true, StakeHides, 31},
    {2220, "股权收益权买入", "维护股权收益权买入的交易流水", "GS6", "股权收益权", "股权收益权类别",
     "1=限售流通股;2=流通股;3=非上市公司", false, RightHides, 32},
    {2240, "其他收益权买入", "维护其他收益权买入的交易流水", "QS7", "其他收益权", "收益权类别",
     "1=租金收益权;2=应收账款收益权;3=财产权收益权;9=其他收益权", false, RightHides, 33},
    {2260, "财产权转入", "维护财产权转入的交易流水", "CC8", "财产权", nullptr, "", false, PropertyHides, 34},
    {2270, "其他投资买入", "维护其他投资的交易流水", "QT9", "其他投资", nullptr, "", false, OtherHides, 35},
    {2300, "存单买入", "维护存单买入的交易流水", "CD7", "存单", nullptr, "", false, OtherHides, 36},
};

const EquityBuyType* buyType(const QString& ywlb) {
    for (const EquityBuyType& type : BuyTypes)
        if (QString::number(type.ywlb) == ywlb) return &type;
    return nullptr;
}

using enum ContractCheck;
const ContractCheck BuyChecks[] = {MainFlow,
                                   AccountSet,
                                   FlowNumber,
                                   BusinessCode,
                                   FundAccount,
                                   InvestmentNature,
                                   BusinessName,
                                   Amount,
                                   MaturityAfterPurchase,
                                   ValueDateBeforeMaturity,
                                   InvestmentTypeRequired,
                                   FirstDateAfterValueDate};

const char* const BuyAdd[] = {"id",       "ywlb", "xflb",      "ztbh",    "ywdm",     "ywmc",    "rq",
                              "sl",       "je",   "fy",        "ksrq",    "dqrq",     "yhjxr",   "fxfs",
                              "kmxflbmx", "tzyt", "tzbl",      "gqhsff",  "tzlx",     "txhy",    "tzxz",
                              "bfzh",     "lsbh", "lzqkvglbh", "SFJTZZS", "lxsrjtbl", "jcsrjtbl"};
const char* const BuyEdit[] = {"id",       "ztbh", "ywdm", "ywmc",    "rq",       "sl",
                               "je",       "fy",   "ksrq", "dqrq",    "yhjxr",    "fxfs",
                               "kmxflbmx", "tzyt", "tzbl", "gqhsff",  "tzlx",     "txhy",
                               "tzxz",     "bfzh", "lsbh", "SFJTZZS", "lxsrjtbl", "jcsrjtbl"};

QString classNumber(const QString& ywlb) {
    const EquityBuyType* type = buyType(ywlb);
    return QString::number(type ? type->xflb : 0);
}

// One contract kind per buy type, made once from the table.
struct BuyKind {
    ContractKind kind;
    QByteArray add, edit, copy, view;
    std::vector<ContractRow> rows;
};

// A held stake names its dates, payments and rates as a stake's; the sub-category is the type's.
std::vector<ContractRow> buyRows(const EquityBuyType& type) {
    using enum ContractField;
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
                          .terms = HasEquityTerms,
                          .typeList = TypeList::Equity,
                          .checks = BuyChecks,
                          .addAttributes = BuyAdd,
                          .editAttributes = BuyEdit,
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
    made.kind.addCaption = made.add.constData();
    made.kind.editCaption = made.edit.constData();
    made.kind.copyCaption = made.copy.constData();
    made.kind.viewCaption = made.view.constData();
    made.kind.rows = made.rows;
}

const ContractKind& kindOf(const QString& ywlb) {
    static std::array<BuyKind, std::size(BuyTypes)> kinds;
    static const bool made = [] {
        for (size_t i = 0; i < kinds.size(); ++i) {
            kinds[i] = makeKind(BuyTypes[i]);
            pointCaptions(kinds[i]);
        }
        return true;
    }();
    (void)made;
    for (size_t i = 0; i < kinds.size(); ++i)
        if (QString::number(BuyTypes[i].ywlb) == ywlb) return kinds[i].kind;
    return kinds[0].kind;
}

using enum DetailNeed;

// ywlb, prefix, description; the labels and rows are the equity table's (see the detail base).
#define FOLLOW_UP(ywlb, prefix, description, offsetKey)                                                      \
    {                                                                                                        \
        ywlb, prefix, description, "回款日期", "＊回款金额", "＊收益金额", "投资成本", false, true, true,    \
            true, false, false, *offsetKey != 0, offsetKey, PrincipalOrInterest, false                       \
    }
const DetailType FollowUpTypes[] = {
    FOLLOW_UP(2204, "股权回款_", "维护股权回款的交易流水", "hkcdlx_gq"),
    FOLLOW_UP(2205, "股权损益调整_", "维护股权损益调整的交易流水", ""),
    FOLLOW_UP(2206, "股权投资其他权益变动_", "维护股权投资其他权益变动的交易流水", ""),
    FOLLOW_UP(2203, "股权投资分红送股_", "维护股权投资分红送股的交易流水", ""),
    FOLLOW_UP(2224, "股权收益权回款_", "维护股权收益权回款的交易流水", "hkcdlx_gqsyq"),
    FOLLOW_UP(2244, "其他收益权回款_", "维护其他收益权回款的交易流水", "hkcdlx_qtsyq"),
    FOLLOW_UP(2304, "存单回款_", "维护存单回款的交易流水", ""),
    FOLLOW_UP(2274, "其他投资回款_", "维护其他投资回款的交易流水", "hkcdlx_qttz"),
    FOLLOW_UP(2202, "股权投资追加_", "维护股权投资追加的交易流水", ""),
    FOLLOW_UP(2222, "股权收益权追加_", "维护股权收益权追加的交易流水", ""),
    FOLLOW_UP(2242, "其他收益权追加_", "维护其他收益权追加的交易流水", ""),
    FOLLOW_UP(2302, "存单追加_", "维护存单追加的交易流水", ""),
    FOLLOW_UP(2272, "其他投资追加_", "维护其他投资追加的交易流水", ""),
};
#undef FOLLOW_UP

const DetailCheck FollowUpChecks[] = {DetailCheck::EventAfterBuy, DetailCheck::StopAfterBuy,
                                      DetailCheck::FundAccount, DetailCheck::AmountAndIncome};

const char* const FollowUpAdd[] = {"glid", "ywlb", "rq",   "jxr",  "sl",      "je",
                                   "lx",   "qtsy", "tzbl", "bfzh", "l_bfzqlx"};
const char* const FollowUpEdit[] = {"id",   "rq",   "d_jxr", "sl",   "je",      "lx",
                                    "qtsy", "tzbl", "bfzh",  "lsbh", "l_bfzqlx"};

const DetailFamily FollowUps{.className = "TInvestmentBackSetFrm",
                             .agreementLabel = "",
                             .fundAccountLabel = "＊资金账号",
                             .types = FollowUpTypes,
                             .checks = FollowUpChecks,
                             .addAttributes = FollowUpAdd,
                             .editAttributes = FollowUpEdit,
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

bool AddInvestmentBack(int parentId, const QString& ywlb, Value& id, int nature, const QString& lsbh) {
    TInvestmentBackSetFrm dialog(QApplication::activeWindow());
    dialog.Nature = nature;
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
    dialog.ParentID = parentId;
    if (!dialog.prepareOpen(ywlb, id, lsbh, mode == 0 ? 1 : mode)) return false;
    return dialog.exec() == QDialog::Accepted;
}

TStockEquityInvestmentSetForm::TStockEquityInvestmentSetForm(const QString& ywlb, QWidget* parent)
    : TProjectContractDialog(kindOf(ywlb), parent) {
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
    dtpJXR->setShowCheckbox(true);
    const EquityBuyType* type = buyType(ywlb);
    if (!type) return;
    if (type->categoryLabel) {
        for (const QString& pair : QString::fromUtf8(type->categories).split(u';'))
            cbkmxflbmx->addItemValue(pair.section(u'=', 1), pair.section(u'=', 0, 0));
        cbkmxflbmx->setCurrentIndex(0);
    }
}

bool AddStockEquityInvestment(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    TStockEquityInvestmentSetForm dialog(ywlb, QApplication::activeWindow());
    id = Value();
    if (!dialog.prepareAdd(ztbh, ywlb, flowId)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    id = Value(dialog.NewID);
    return true;
}

bool OpenStockEquityInvestment(const QString& ywlb, Value& id, int mode, int flowId) {
    TStockEquityInvestmentSetForm dialog(ywlb, QApplication::activeWindow());
    if (ywlb != u"2200" && ywlb != u"2260") {
        // An opened record offers the types of its accounting; its stored type stays chosen.
        dialog.cbTZLX->clear();
        dialog.cbTZLX->addItemValue(QStringLiteral("持有至到期投资"), QStringLiteral("1"));
        dialog.cbTZLX->addItemValue(QStringLiteral("可供出售金融资产"), QStringLiteral("3"));
    }
    // The buy dialogs view in mode 0; the contract base takes 1 for it.
    if (!dialog.prepareOpen(ywlb, id, mode == 0 ? 1 : mode, flowId)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    if (mode == 3) id = Value(dialog.NewID);
    return true;
}

} // namespace tdc
