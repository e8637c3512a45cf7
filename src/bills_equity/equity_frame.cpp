/*
 * Supplies the tables and hooks that make the shared project frame show equity stakes, income
 * rights, other investments and certificates of deposit. Kinds maps each type code to its business
 * type, follow-up types, buy function and column rules, and the Equity family gathers these with
 * the list calls and dialog routes. The routes are free functions, so the ones for follow-ups
 * reach the live frame through the file-level equityFrame pointer. The nature of the current
 * stake, CurTzxz, is read while the detail side loads and later passed to the follow-up dialogs.
 */
#include "equity_frame.h"

#include "bills_equity/equity_dialogs.h"
#include "bills_equity/underlying_assets_dialog.h"
#include "platform/action.h"
#include "platform/data_set.h"
#include "platform/gateway_client.h"

#include <QAction>
#include <QToolButton>

namespace tdc {

namespace {

// Lists such as "1=成本法;2=权益法" turn stored codes into text. L_KMXFLBMX has none here because its
// captions depend on the type code; masterLoaded fills them in. L_ID has no width and is hidden,
// yet it must stay: currentMasterId reads that field to tie follow-ups to their buy record.
const ColumnSpec MasterColumns[] = {
    {"L_ZTBH", "账套", 112, Align::Left},
    {"vc_lsbh", "流水编号", 110},
    {"VC_KMXFBM", "业务代码", 90},
    {"VC_KMXFMC", "业务名称", 120},
    {"D_RQ", "买入日期", 84, Align::Center},
    {"D_KSRQ", "起息日期", 84, Align::Center},
    {"D_DQRQ", "到期日期", 84, Align::Center},
    {"l_SL", "数量", 90, Align::Right},
    {"EN_JE", "投资成本", 110, Align::Right},
    {"EN_FY", "预扣款", 90, Align::Right},
    {"en_ll", "收益率", 84, Align::Right}, // wide enough for 年溢价回购率
    {"L_FXFS", "付息方式", 90},
    {"D_YHJXR", "首次结息日", 84, Align::Center},
    {"EN_TZBL", "投资比例", 80, Align::Right},
    {"L_KMXFLBMX", "股权类型", 110},
    {"L_GQHSFF", "股权核算方法", 90, Align::Left, "", "1=成本法;2=权益法"},
    {"VC_TZYT", "备注", 120},
    {"l_txhy", "投向行业", 90},
    {"L_ID", "", 0, Align::Default, "", "", true},
    {"l_tzxz", "投资性质", 70, Align::Left, "", "0=回售;1=投资"},
    {"l_tzlx", "投资类型", 110, Align::Left, "",
     "1=持有至到期投资;3=可供出售金融资产;8=持有金融资产;9=持有待售金融资产"},
    {"vc_bfzh", "本方账号", 120},
};

// The field d_yhjxr is headed 止息日期 here, while the master list heads the same field 首次结息日. The
// rules further down therefore say which of the two lists they address, and renaming the column in
// one does not touch the other.
const ColumnSpec DetailColumns[] = {
    {"L_ZTBH", "账套编号", 100, Align::Left},
    {"L_YWLB", "业务类别", 110},
    {"d_rq", "日期", 84, Align::Center},
    {"d_yhjxr", "止息日期", 84, Align::Center},
    {"L_SL", "数量", 90, Align::Right},
    {"en_je", "金额", 100, Align::Right},
    {"en_lx", "收益", 90, Align::Right},
    {"EN_QTSY", "其他损益", 90, Align::Right},
    {"EN_TZBL", "投资比例", 80, Align::Right},
    {"L_CLBZ", "处理标志", 60, Align::Center, "", "1=手工;2=自动;3=内部交易"},
    {"l_id", "", 0, Align::Default, "", "", true},
};

// 回款 (处置), 损益调整, 其他损益调整 (其他权益变动), 追加, 分红/送股
const AddMenuItem AddMenu[] = {
    {"HKItem", "N1", "回款"}, {"SYTZItem", "N2", "损益调整"},     {"QTSYTZItem", "N3", "其他损益调整"},
    {"ZJITEM", "N4", "追加"}, {"FHSGItem", nullptr, "分红/送股"},
};
// Each position matches the same position in AddMenu, so the order of the two must change
// together. For a stake, 2204 is the repayment, 2205 and 2206 the two adjustments, 2202 the
// addition and 2203 the dividend.
const int StakeItems[] = {2204, 2205, 2206, 2202, 2203};
// A 0 keeps the place of a menu item this type does not have. Without the zeros 2222 would slide
// from the fourth place, 追加, to the second, 损益调整.
const int IncomeRightItems[] = {2224, 0, 0, 2222, 0};
const int OtherRightItems[] = {2244, 0, 0, 2242, 0};
const int OtherItems[] = {2274, 0, 0, 2272, 0};
const int DepositItems[] = {2304, 0, 0, 2302, 0};

// Columns by family: the stake shows its share and method, the rights their nature and type. The
// stake moves its maturity to the fifth place; the others bring their value date forward.
#define EQUITY_COLUMNS(stake, category, categoryTitle, valueDate, firstDate, payment, ratio, rate)           \
    {                                                                                                        \
        {true, "l_tzlx", !(stake)}, {true, "l_tzxz", !(stake)}, {true, "EN_TZBL", stake, ratio},             \
            {true, "L_GQHSFF", stake}, {true, "L_KMXFLBMX", category, categoryTitle}, {true, "l_SL", 0},     \
            {true, "D_DQRQ", -1, nullptr, Align::Default, (stake) ? 4 : 5},                                  \
            {true, "D_KSRQ", 1, valueDate, Align::Default, (stake) ? -1 : 4},                                \
            {true, "D_YHJXR", 1, firstDate}, {true, "L_FXFS", 1, payment}, {true, "en_ll", 1, rate},         \
            {false, "L_SL", 0}, {                                                                            \
            false, "EN_QTSY", stake                                                                          \
        }                                                                                                    \
    }
// With stake = 1 the type and nature columns are hidden, while share, accounting method and the
// detail list's EN_QTSY are shown. A leading true in a rule addresses MasterColumns and false
// addresses DetailColumns, which is why l_SL and L_SL are both switched off.
const ColumnRule StakeRules[] =
    EQUITY_COLUMNS(1, 1, "股权类型", "开始日期", "首次结算日", "结算方式", "持股比例", "年溢价回购率");
const ColumnRule IncomeRightRules[] =
    EQUITY_COLUMNS(0, 1, "股权收益权类别", "起息日期", "首次结息日", "付息方式", "投资比例", "收益率");
const ColumnRule OtherRightRules[] =
    EQUITY_COLUMNS(0, 1, "收益权类别", "起息日期", "首次结息日", "付息方式", "投资比例", "收益率");
// Serves both 其他投资 and 存单. The category argument is 0, so the column is hidden and needs no title.
const ColumnRule OtherRules[] =
    EQUITY_COLUMNS(0, 0, nullptr, "起息日期", "首次结息日", "付息方式", "投资比例", "收益率");
#undef EQUITY_COLUMNS

// The business type is a template argument so that each entry of Kinds can name a plain function
// taking just the account set and the id. addBuy<2220>, for example, opens the buy dialog with
// "2220" and flow id 0.
template <int Ywlb> bool addBuy(const QString& ztbh, Value& id) {
    return AddStockEquityInvestment(ztbh, QString::number(Ywlb), id, 0);
}

const ProjectKind Kinds[] = {
    {"GQ", "2200", "股权", 2204, 2204, StakeItems, addBuy<2200>, StakeRules, "年溢价回购率"},
    {"GS", "2220", "股权收益权", 2224, 2224, IncomeRightItems, addBuy<2220>, IncomeRightRules, "收益率"},
    {"QS", "2240", "其他收益权", 2244, 2244, OtherRightItems, addBuy<2240>, OtherRightRules, "收益率"},
    {"QT", "2270", "其他投资", 2274, 2274, OtherItems, addBuy<2270>, OtherRules, "收益率",
     "项目投资业务－其他投资-明细"},
    {"CD", "2300", "存单", 2304, 2304, DepositItems, addBuy<2300>, OtherRules, "收益率"},
};

// Field names and formats alternate in one flat list, so entries must be added or removed in
// pairs; a single missing string would shift all that follow it.
const char* const MasterFormats[] = {"en_je",   ",##0.00", "en_bzjcjje", ",##0.00", "en_fy",
                                     ",##0.00", "l_sl",    ",##0.00",    "en_tzbl", ",##0.00%"};
const char* const DetailFormats[] = {"L_SL",  ",##0.00", "en_fy",   ",##0.00", "en_je",   ",##0.00",
                                     "EN_LX", ",##0.00", "EN_QTSY", ",##0.00", "EN_TZBL", ",##0.00%"};

// The frame's one view mode is 1; the buy and follow-up dialogs view in mode 0.
bool openBuy(const QString& ywlb, Value& id, int mode, int flowId) {
    // Modes 2 and 3, edit and copy, mean the same on both sides and pass through unchanged.
    return OpenStockEquityInvestment(ywlb, id, mode == 1 ? 0 : mode, flowId);
}
// Routes go by business type and not by leaf: 2260 opens in the same dialog although Kinds gives
// it no leaf of its own.
const OpeningRoute Openings[] = {{2200, openBuy}, {2220, openBuy}, {2240, openBuy},
                                 {2300, openBuy}, {2260, openBuy}, {2270, openBuy}};

// A QPointer turns null when the frame is destroyed, so the follow-up hooks can test it instead of
// holding a dangling address.
QPointer<TStockEquityInvestmentFrame> equityFrame;

// Without a frame the nature falls back to 0, which stands for 回售 (held for resale).
bool addFollowUp(int parentId, const QString& ywlb, Value& id, const QString& lsbh) {
    return AddInvestmentBack(parentId, ywlb, id, equityFrame ? equityFrame->CurTzxz : 0, lsbh);
}
bool openFollowUp(const QString& ywlb, Value& id, const QString& lsbh, int mode) {
    // The parent id comes from the frame's current buy row, so without a frame there is nothing to
    // open against.
    if (!equityFrame) return false;
    return OpenInvestmentBack(equityFrame->currentMasterId(), ywlb, id, equityFrame->CurTzxz, lsbh,
                              mode == 1 ? 0 : mode);
}

// The designated initializers must keep the order in which ProjectFamily declares its members, or
// this does not compile. detailTypes names the buy types beside the follow-ups because the detail
// side also shows the record's own buy row.
const ProjectFamily Equity{
    .className = "TStockEquityInvestmentFrame",
    .masterColumns = MasterColumns,
    .detailColumns = DetailColumns,
    .detailTypes =
        "2200=股权买入;2204=股权投资回款;2205=股权损益调整;2206=股权其他损益调整;2220=股权收益权买入;"
        "2224=股权收益权回款;2240=其他收益权买入;2244=其他收益权回款;2270=其他投资买入;2274=其他投资回款;"
        "2203=股权投资分红送股;2202=股权投资追加;2222=股权收益权追加;2242=其他收益权追加;"
        "2272=其他投资追加;2300=存单买入;2302=存单追加;2304=存单回款",
    .kinds = Kinds,
    .addMenu = AddMenu,
    .masterListMethod = "EquityInvestment_list_Yth",
    .masterFormats = MasterFormats,
    .detailFormats = DetailFormats,
    .openings = Openings,
    .addDetail = addFollowUp,
    .openDetail = openFollowUp,
    .deleteRefusal = "存在对应的回款或损益调整记录，不能删除该记录",
    .deleteConfirmation = "请确认是否删除所选记录",
    .deleteMethod = "LoansFF_Del",
    .deleteCaption = "删除数据",
    .rateCaption = "收益率",
    .sortable = true,
    .masterCaptionTail = "投资列表",
    .detailCaption = "获取投资列表",
    .detailListMethod = "InvestmentBack_list",
    .copyButtonName = "ToolButton13",
    .copyItemName = "N8",
};

// The sub-category captions of each family.
const char* categoriesOf(const QString& code) {
    if (code == u"GQ") return "1=股票;2=其他长期股权投资";
    if (code == u"GS") return "1=限售流通股;2=流通股;3=非上市公司";
    if (code == u"QS") return "1=租金收益权;2=应收账款收益权;3=财产权收益权;9=其他收益权";
    return nullptr;
}

} // namespace

// The object names of Panel2 and Panel3 are exchanged: a lookup for "Panel2" finds the member
// Panel3. Check which of the two a caller uses before touching either panel.
TStockEquityInvestmentFrame::TStockEquityInvestmentFrame(QWidget* owner) : TProjectFrame(Equity, owner) {
    Panel3->setObjectName(QStringLiteral("Panel2"));
    Panel2->setObjectName(QStringLiteral("Panel3"));
    BaseListFrame1->setObjectName(QStringLiteral("ListFrame"));
    adolist->setObjectName(QStringLiteral("adoList"));
    adoBdzc = new DataSet(this);
    adoBdzc->setObjectName(QStringLiteral("adoBdzc"));
    AcCopyBdzc = new Action(QStringLiteral("AcCopyBdzc"), QStringLiteral("复制"), this);
    AcCopyBdzc->setOnExecute([this] { AcCopyBdzcExecute(); });
    AcCopyBdzc->setOnUpdate([this](Action* a) { a->setEnabled(adoBdzc->isOpen() && !adoBdzc->isEmpty()); });
    // From here on the follow-up hooks work on this frame; a frame built later would take its
    // place.
    equityFrame = this;
}

void TStockEquityInvestmentFrame::AcCopyBdzcExecute() {
    // Repeats the condition of the action's update handler, since this method is public and can be
    // called without going through the action.
    if (!adoBdzc->isOpen() || adoBdzc->isEmpty()) return;
    // Account set, date, security and kind go along with the main id because the dialog looks a
    // movement up by all five. Mode 3 opens it as a copy, so confirming adds a new movement.
    OpenUnderlyingAssets(
        int(adoBdzc->fieldValue(u"l_mainid").toInt()), int(adoBdzc->fieldValue(u"l_ztbh").toInt()),
        dateToText(adoBdzc->fieldValue(u"d_rq").toDate()), int(adoBdzc->fieldValue(u"l_zqnm").toInt()),
        int(adoBdzc->fieldValue(u"l_lb").toInt()), 3);
    BaseListFrame1->Refresh();
}

int TStockEquityInvestmentFrame::currentMasterId() const {
    return int(adolist->fieldValue(u"l_id").toInt(0));
}

bool TStockEquityInvestmentFrame::detailAddAllowed() const {
    return hasRows(BaseListFrame1);
}

// Splits the captions at ';' and then at the first '=': "1=股票;2=其他长期股权投资" gives the keys 1 and 2
// with their two names. QT and CD have no categories and pass empty lists, so the call is made for
// each type code and not just for those with captions.
void TStockEquityInvestmentFrame::masterLoaded() {
    if (GridColumn* column = BaseListFrame1->FindColumn(QStringLiteral("L_KMXFLBMX"), false)) {
        QStringList keys, captions;
        if (const char* categories = categoriesOf(TypeCode))
            for (const QString& pair : QString::fromUtf8(categories).split(u';')) {
                keys << pair.section(u'=', 0, 0);
                captions << pair.section(u'=', 1);
            }
        column->setKeyList(keys, captions);
        column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// An equity stake held as an investment is disposed of and adjusted; one held for resale is only
// repaid and added to.
void TStockEquityInvestmentFrame::detailLoading() {
    // The indexes follow AddMenu. Index 3, the addition, is not fetched because it is offered
    // whatever the type or nature.
    QAction *repay = addItems[0], *adjust = addItems[1], *other = addItems[2], *dividend = addItems[4];
    if (TypeCode != u"GQ") {
        other->setText(QStringLiteral("其他损益调整"));
        repay->setText(QStringLiteral("回款"));
        dividend->setVisible(false);
        return;
    }
    other->setText(QStringLiteral("其他权益变动"));
    // With no buy record, currentMasterId would give 0 and the query would ask for a record that
    // is not there.
    if (!adolist->isEmpty()) {
        const CallResult result =
            invoke(QStringLiteral("EquityInvestment_GetTzxz"),
                   Xml(QStringLiteral("Param")).set(u"id", QString::number(currentMasterId())),
                   QStringLiteral("获取记录投资性质"));
        if (result.ok() && result.rowCount() > 0) CurTzxz = int(result.first(u"l_tzxz").toInt(0));
    }
    // A nature of 1 labels the first item 处置 and shows both adjustments and the dividend; 0 labels
    // it 回款 and hides those three.
    const bool held = CurTzxz != 0;
    repay->setText(held ? QStringLiteral("处置") : QStringLiteral("回款"));
    for (QAction* item : {adjust, other, dividend})
        item->setVisible(held);
    for (QAction* item : {gridAddItems[1], gridAddItems[2]})
        item->setVisible(true); // the grid keeps both adjustments whatever the nature
}

void ShowStockEquityInvestmentFrame(QWidget* owner, const QString& typeCode) {
    showProjectFrame(equityFrame, owner, typeCode);
}

} // namespace tdc
