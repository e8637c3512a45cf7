/*
 * Two list screens, one for bought bills and one for bought forfaiting claims, run on the shared
 * project frame. The tables here give columns, formats, kinds and opening routes, gathered into
 * one ProjectFamily per screen that the frame hands to its base constructor. From there the
 * family's functions lead to the purchase and follow-up dialogs, while the overrides answer for
 * list parameters and for whether rates or details may be added. Both lists take account set, main
 * flow and period from the main form context.
 */
#include "bill_frames.h"

#include "bills_equity/bill_dialogs.h"
#include "common/frame_context.h"
#include "common/pub_utils.h"
#include "platform/data_set.h"

namespace tdc {

namespace {

// Both master lists share these columns; only the captions of VC_PJBH and VC_JKHTH are passed in.
// The l_id row has no caption and no width, so it carries the record's id without showing it.
#define PURCHASE_MASTER_COLUMNS(number, name)                                                                \
    {"L_ZTBH", "账套", 112, Align::Left}, {"vc_lsbh", "流水编号", 110}, {"vc_kmxfbm", "业务代码", 90},       \
        {"vc_kmxfmc", "业务名称", 120}, {"d_rq", "买入日期", 84, Align::Center},                             \
        {"d_ksrq", "起息日期", 84, Align::Center}, {"d_dqrq", "到期日期", 84, Align::Center},                \
        {"EN_JE", "交易金额", 110, Align::Right}, {"EN_DQJE", "到期金额", 110, Align::Right},                \
        {"EN_FY", "预扣款", 90, Align::Right}, {"l_fxfs", "付息方式", 90, Align::Center},                    \
        {"en_ll", "当前利率", 70, Align::Right}, {"VC_PJBH", number, 110}, {"VC_JKHTH", name, 120},          \
        {"l_tzxz", "投资性质", 70, Align::Left, "", "0=回售;1=投资"}, {"L_TZLX", "投资类型", 100},           \
        {"VC_TZYT", "备注", 120}, {"l_txhy", "投向行业", 90}, {"l_id", "", 0, Align::Default, "", "", true}, \
    {                                                                                                        \
        "vc_bfzh", "本方账号", 120                                                                           \
    }

const ColumnSpec BillMasterColumns[] = {PURCHASE_MASTER_COLUMNS("票据号", "票据名称")};
const ColumnSpec ForfaitingMasterColumns[] = {PURCHASE_MASTER_COLUMNS("福费廷编号", "福费廷名称")};

const ColumnSpec PurchaseDetailColumns[] = {
    {"l_ztbh", "账套编号", 100, Align::Left},
    {"l_ywlb", "业务类别", 96},
    {"d_rq", "日期", 84, Align::Center},
    {"d_yhjxr", "止息日期", 84, Align::Center},
    {"en_je", "金额", 100, Align::Right},
    {"en_dqje", "到期金额", 100, Align::Right},
    {"en_lx", "利息", 90, Align::Right},
    {"l_clbz", "处理标志", 60, Align::Center, "", "1=手工;2=自动;3=内部交易"},
    {"l_id", "", 0, Align::Default, "", "", true},
};

const AddMenuItem PurchaseAddMenu[] = {{"HKItem", "N2", "回款"}};
// These codes must agree with the follow-up types the note dialog knows: 2144 and 2164 are its two
// repayments.
const int BillItems[] = {2144};
const int ForfaitingItems[] = {2164};

// The lambda fits AddMdpj to the two-argument add and passes flow id 0. PurchaseDialog::check
// refuses to save until FlowID is above 0.
const ProjectKind BillKinds[] = {
    {"PJ",
     "2140",
     "票据",
     2144,
     2144,
     BillItems,
     [](const QString& ztbh, Value& id) { return AddMdpj(ztbh, id, 0); },
     {}},
};
const ProjectKind ForfaitingKinds[] = {
    {"FFT",
     "2160",
     "福费廷",
     2164,
     2164,
     ForfaitingItems,
     [](const QString& ztbh, Value& id) { return AddMdfft(ztbh, id, 0); },
     {}},
};

// A flat list of pairs, column name first and its number format second, so entries must be added
// or removed two at a time.
const char* const PurchaseMasterFormats[] = {"en_je", ",##0.00", "en_dqje", ",##0.00", "en_fy", ",##0.00"};
const char* const PurchaseDetailFormats[] = {"en_je", "#,##0.00", "en_lx", "#,##0.00", "en_dqje", "#,##0.00"};

// The business type argument is dropped because the route's own code, 2140, has already settled
// which dialog opens.
bool openBill(const QString&, Value& id, int mode, int flowId) {
    return OpenMdpj(id, mode, flowId);
}
bool openForfaiting(const QString&, Value& id, int mode, int flowId) {
    return OpenMdfft(id, mode, flowId);
}
const OpeningRoute BillOpenings[] = {{2140, openBill}};
const OpeningRoute ForfaitingOpenings[] = {{2160, openForfaiting}};

const ProjectFamily Bills{
    .className = "TMdpjFrame",
    .masterColumns = BillMasterColumns,
    .detailColumns = PurchaseDetailColumns,
    .detailTypes = "2140=票据买入;2143=票据卖出;2144=票据回款",
    .kinds = BillKinds,
    .addMenu = PurchaseAddMenu,
    .masterListMethod = "Mdpj_list_yth",
    .masterFormats = PurchaseMasterFormats,
    .detailFormats = PurchaseDetailFormats,
    .openings = BillOpenings,
    .addDetail = AddNoteCome,
    .openDetail = OpenNoteCome,
    .deleteRefusal = "存在对应的卖出或回款记录，不能删除该记录",
    .deleteConfirmation = "请确认是否删除所选的票据条目",
    .deleteMethod = "LoanInterestCome_Del",
    .deleteCaption = "删除票据条目",
    .rateCaption = "利率",
    .sortable = true,
    .listCaption = "获取票据列表",
    .copyItemName = "N3",
};

// Forfaiting differs from bills in its texts, types and list method.
ProjectFamily forfaitingFamily() {
    // Starts as a copy of Bills, so whatever is not overwritten below is shared: detail columns,
    // formats, add menu, delete method and refusal, and the note dialogs. A change to one of those
    // in Bills reaches forfaiting too.
    ProjectFamily family = Bills;
    family.className = "TMdfftFrame";
    family.masterColumns = ForfaitingMasterColumns;
    family.detailTypes = "2160=福费廷买入;2163=福费廷卖出;2164=福费廷回款";
    family.kinds = ForfaitingKinds;
    family.masterListMethod = "Mdfft_list_Yth";
    family.openings = ForfaitingOpenings;
    family.deleteConfirmation = "请确认是否删除所选的福费廷条目";
    family.deleteCaption = "删除福费廷条目";
    family.listCaption = "获取福费廷列表";
    return family;
}
// Must stay below Bills: objects in one source file are initialised in the order they are defined,
// and this one copies Bills.
const ProjectFamily Forfaiting = forfaitingFamily();

// The purchases' lists ask for no business type: the method names it.
Xml purchaseListParams() {
    // The context is read at each call, so a reload picks up a changed account set, main flow or
    // period.
    const MainFormContext& context = mainFormContext();
    return Xml(QStringLiteral("Param"))
        .set(u"ztbh", context.CurZtbh)
        .set(u"lzqkvglbh", context.CurMainFlowID)
        .set(u"begin", context.CurBeginDate)
        .set(u"end", context.CurEndDate);
}

// The bill interest method of an account set; an unknown one spreads the discount.
QString interestMethodOf(const QString& ztbh) {
    // The result "0" is the one that lets rates be kept. An account set number that is empty or
    // not numeric becomes 0 through toInt.
    return ReadAccountSysParam(int(ztbh.toInt()), QStringLiteral("PJLXJSFF"), QStringLiteral("1"));
}

void namePurchaseFrame(TProjectFrame& frame, const char* leftPanel) {
    frame.Panel3->setObjectName(QString::fromLatin1(leftPanel));
    frame.BaseListFrame1->setObjectName(QStringLiteral("ListFrame"));
    frame.adolist->setObjectName(QStringLiteral("adoList"));
}

// A QPointer turns null when its frame is destroyed, so closing a screen leaves no dangling
// pointer here.
QPointer<TMdpjFrame> billFrame;
QPointer<TMdfftFrame> forfaitingFrame;

} // namespace

TMdpjFrame::TMdpjFrame(QWidget* owner) : TProjectFrame(Bills, owner) {
    namePurchaseFrame(*this, "Panel3");
}

Xml TMdpjFrame::masterParams() const {
    return purchaseListParams();
}

bool TMdpjFrame::rateActionAllowed() const {
    // Asked afresh for the current row's own account set, so the answer can change from one
    // selected purchase to the next.
    return interestMethodOf(adolist->fieldValue(u"L_ZTBH").toString()) == u"0";
}

bool TMdpjFrame::detailAddAllowed() const {
    return hasRows(BaseListFrame1);
}

TMdfftFrame::TMdfftFrame(QWidget* owner) : TProjectFrame(Forfaiting, owner) {
    namePurchaseFrame(*this, "Panel1");
}

Xml TMdfftFrame::masterParams() const {
    return purchaseListParams();
}

bool TMdfftFrame::rateActionAllowed() const {
    // Uses the method cached by masterLoaded and not the selected row. Until the first load it
    // holds "1", which refuses rates.
    return mainFormContext().CurMainFlowID > 0 && Pjlxjsff == u"0";
}

void TMdfftFrame::masterLoaded() {
    // Runs after a master load, so a change of the context's account set affects the rate action
    // only from the next load on.
    Pjlxjsff = interestMethodOf(mainFormContext().CurZtbh);
}

void ShowMdpjFrame(QWidget* owner, const QString& typeCode) {
    showProjectFrame(billFrame, owner, typeCode);
}
void ShowMdfftFrame(QWidget* owner, const QString& typeCode) {
    showProjectFrame(forfaitingFrame, owner, typeCode);
}

QStringList TMdfftFrame::importInvestmentTypes() const {
    return forfaitingImportTypes();
}

} // namespace tdc
