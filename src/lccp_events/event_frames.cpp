/*
 * Shows the lists of six kinds of event record and starts their dialogs, one frame class driven by
 * a constant EventListKind for each. The tables join columns, server methods and the dialogs'
 * entry routines, and the frame calls through those pointers to add, copy, verify or cancel a
 * verification. Equity events can also be copied to another account set without a dialog, straight
 * from the current row. Dates that received() fills in for display are remembered in shownDates_,
 * so that such a copy does not pass them on as stored values.
 */
#include "event_frames.h"

#include "common/pub_utils.h"
#include "lccp_events/equity_event_dialog.h"
#include "lccp_events/payout_dialog.h"
#include "lccp_trades/copy_to_menu.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QMenu>

namespace tdc {

namespace {

// Grouped thousands with two decimals: 1234.5 shows as 1,234.50.
constexpr const char* Money = "#,##0.00";
// Pairs of stored value and caption for the l_clbz column. Copying to another account set sends
// clbz "1", the manual one.
constexpr const char* Handling = "1=手动;2=自动";

// The columns that open each equity event list; only the caption of the first date differs. The
// text ends without a comma, so each use supplies its own, and a column added here appears in four
// lists at once. The record number l_bh has no caption and no width.
#define LEAD(date)                                                                                           \
    {"l_bh", "", 0, Align::Default, "", "", true}, {"l_ztbh", "账套", 200, Align::Left},                     \
        {"d_rq", date, 80, Align::Center}, {"vc_zqjc", "证券名称", 120}, {"vc_zqdm", "证券代码", 80},        \
        {"vc_isin", "市场代码", 80}, {                                                                       \
        "l_sclb", "交易市场", 80, Align::Center                                                              \
    }
// The closing columns of all six lists, written last in each table.
#define TAIL                                                                                                 \
    {"l_clbz", "处理标志", 80, Align::Center, "", Handling}, {                                               \
        "vc_llr", "修改人", 80, Align::Left                                                                  \
    }

// The four equity lists read the same fields, en_jg for the amount and d_yerq for the second date.
// Only the captions tell what these mean for the event, and they match those of the event's
// dialog.
const ColumnSpec RedemptionMoneyColumns[] = {LEAD("到账日期"),
                                             {"en_jg", "到账金额", 120, Align::Default, Money},
                                             {"vc_jsbz", "结算币种", 80, Align::Center},
                                             {"d_yerq", "确认日期", 80, Align::Center},
                                             {"vc_bfzh", "资金账户", 120},
                                             TAIL};
// The fund account carries the same closing flag as l_bh in the lead, in keeping with the dialog,
// which keeps this account out of sight.
const ColumnSpec ExRightsColumns[] = {LEAD("凭证日期"),
                                      {"en_jg", "派送金额", 120, Align::Default, Money},
                                      {"vc_jsbz", "结算币种", 80, Align::Center},
                                      {"d_yerq", "登记日期", 80, Align::Center},
                                      {"vc_bfzh", "资金账户", 120, Align::Default, "", "", true},
                                      TAIL};
const ColumnSpec DividendColumns[] = {LEAD("凭证日期"),
                                      {"en_jg", "到账金额", 120, Align::Default, Money},
                                      {"vc_jsbz", "结算币种", 80, Align::Center},
                                      {"d_yerq", "红利结转日期", 80, Align::Center},
                                      {"vc_bfzh", "资金账户", 120},
                                      TAIL};
// Quantity and investment type take the place of the fund account, which reinvested shares do not
// keep.
const ColumnSpec ReinvestedColumns[] = {LEAD("凭证日期"),
                                        {"L_GHSL", "派送份额", 80, Align::Default, ",##0.00"},
                                        {"en_jg", "派送金额", 120, Align::Default, Money},
                                        {"vc_jsbz", "结算币种", 80, Align::Center},
                                        {"L_TZLX", "投资类型", 80},
                                        {"d_yerq", "红利截止日期", 80, Align::Center},
                                        TAIL};

// The payout lists read other date fields than the equity events: the first date is d_jsrq, not
// d_rq, and d_dzrq adds a third. They show neither the vc_isin column nor the market.
#define PAYOUT_LEAD                                                                                          \
    {"l_bh", "", 0, Align::Default, "", "", true}, {"l_ztbh", "账套", 200, Align::Left},                     \
        {"d_jsrq", "凭证日期", 80, Align::Center}, {"vc_zqjc", "证券名称", 120},                             \
        {"vc_zqdm", "证券代码", 80}, {"d_yerq", "利息截止日期", 80, Align::Center}, {                        \
        "d_dzrq", "到账日期", 80, Align::Center                                                              \
    }
// The quantity has four decimals here, so 1234.5 shows as 1,234.5000; the maturity list shows the
// same field with two.
const ColumnSpec DistributionColumns[] = {PAYOUT_LEAD,
                                          {"l_ghsl", "到账数量", 120, Align::Right, "#,##0.0000"},
                                          {"en_zccb", "到账本金", 120, Align::Default, Money},
                                          {"en_zclx", "到账利息", 120, Align::Default, Money},
                                          {"vc_bfzh", "本方账户", 120},
                                          TAIL};
// The same four fields as the distribution list, under captions for what is transferred out and
// with the quantity after cost and interest.
const ColumnSpec MaturityColumns[] = {PAYOUT_LEAD,
                                      {"en_zccb", "转出成本", 120, Align::Default, Money},
                                      {"en_zclx", "转出利息", 120, Align::Default, Money},
                                      {"l_ghsl", "转出数量", 120, Align::Right, Money},
                                      {"vc_bfzh", "本方账户", 120},
                                      TAIL};

#undef LEAD
#undef TAIL
#undef PAYOUT_LEAD

} // namespace

// What tells the six event lists apart.
struct EventListKind {
    // Handed to the base class by the frame's constructor; openCurrent and copyToAccountSet read
    // its open routine and stem as well.
    LccpListKind list; // the copy caption is the stem + "复制"
    // Sent with a copy to another account set, where it must equal the code the event's dialog
    // saves. The constructor also compares it with 1908 to decide on the split action.
    const char* ywlb;
    // A flowId of 0 means that no main flow is chosen yet; addRecord passes it for a new record.
    bool (*add)(const QString& ztbh, Value& id, int flowId);
    bool (*copy)(const Value& id, int flowId);
    // This flag and those below default to false, so a table names just the ones it needs, and the
    // two payout tables name none.
    bool equityEvent = false;      // 复制到, verification by the Open routine's codes
    // Read by received(), which fills the gaps and notes the rows it filled.
    bool secondDateShown = false;  // an empty second date shows the first
    bool oneDayShortTitle = false; // a one-day range is titled by that day alone
    // Makes a copy to another account set carry quantity and type, and sends the fund account
    // empty.
    bool reinvested = false;       // shares and investment type
};

namespace {

// The equity lists share one list method and one delete method, keyed by "id"; the texts, columns,
// entry routines and ywlb make the difference.
const EventListKind RedemptionMoneyList{
    .list = {.stem = "理财产品赎回到账",
             .listMethod = "Lccpqyyw_List_Yth",
             .listCaption = "获取理财产品赎回到账交易数据错误",
             .deleteMethod = "Lccpqyyw_Del_Yth",
             .deleteKey = "id",
             .lookField = "L_BH",
             .columns = RedemptionMoneyColumns,
             .deleteQuestion = "请确认是否删除所选的理财产品赎回到账交易记录",
             .deleteCaption = "删除理财产品赎回到账交易记录",
             .edit = EditLccpShdz,
             .open = OpenLccpShdz},
    .ywlb = "1904",
    .add = AddLccpShdz,
    .copy = CopyLccpShdz,
    .equityEvent = true};
// The only table with secondDateShown and oneDayShortTitle: rows without a registration date show
// the voucher date in its place.
const EventListKind ExRightsList{.list = {.stem = "理财产品红利除权",
                                          .listMethod = "Lccpqyyw_List_Yth",
                                          .listCaption = "获取理财产品红利除权交易数据错误",
                                          .deleteMethod = "Lccpqyyw_Del_Yth",
                                          .deleteKey = "id",
                                          .lookField = "L_BH",
                                          .columns = ExRightsColumns,
                                          .deleteQuestion = "请确认是否删除所选的理财产品红利除权交易记录",
                                          .deleteCaption = "删除理财产品红利除权交易记录",
                                          .edit = EditLccpHlcq,
                                          .open = OpenLccpHlcq},
                                 .ywlb = "1905",
                                 .add = AddLccpHlcq,
                                 .copy = CopyLccpHlcq,
                                 .equityEvent = true,
                                 .secondDateShown = true,
                                 .oneDayShortTitle = true};
const EventListKind DividendList{.list = {.stem = "理财产品红利到账",
                                          .listMethod = "Lccpqyyw_List_Yth",
                                          .listCaption = "获取理财产品红利到账交易数据错误",
                                          .deleteMethod = "Lccpqyyw_Del_Yth",
                                          .deleteKey = "id",
                                          .lookField = "L_BH",
                                          .columns = DividendColumns,
                                          .deleteQuestion = "请确认是否删除所选的理财产品红利到账交易记录",
                                          .deleteCaption = "删除理财产品红利到账交易记录",
                                          .edit = EditLccpHldz,
                                          .open = OpenLccpHldz},
                                 .ywlb = "1906",
                                 .add = AddLccpHldz,
                                 .copy = CopyLccpHldz,
                                 .equityEvent = true};
// The reinvested flag has to go with ReinvestedColumns, since copyToAccountSet reads quantity and
// investment type from the current row when it is set.
const EventListKind ReinvestedList{.list = {.stem = "理财产品红利再投",
                                            .listMethod = "Lccpqyyw_List_Yth",
                                            .listCaption = "获取理财产品红利再投交易数据错误",
                                            .deleteMethod = "Lccpqyyw_Del_Yth",
                                            .deleteKey = "id",
                                            .lookField = "L_BH",
                                            .columns = ReinvestedColumns,
                                            .deleteQuestion = "请确认是否删除所选的理财产品红利再投交易记录",
                                            .deleteCaption = "删除理财产品红利再投交易记录",
                                            .edit = EditLccpHlzt,
                                            .open = OpenLccpHlzt},
                                   .ywlb = "1907",
                                   .add = AddLccpHlzt,
                                   .copy = CopyLccpHlzt,
                                   .equityEvent = true,
                                   .reinvested = true};
// Distribution and maturity have a list method each but share a delete method, which takes the key
// as "ItemID" and not as "id". Without equityEvent they get no menu for copying to another account
// set.
const EventListKind DistributionList{.list = {.stem = "兑息",
                                              .listMethod = "LccpSyfpdx_List_Yth",
                                              .listCaption = "兑息",
                                              .deleteMethod = "LccpDxDf_Del_Yth",
                                              .deleteKey = "ItemID",
                                              .lookField = "L_BH",
                                              .columns = DistributionColumns,
                                              .deleteQuestion = "请确认是否删除所选的记录",
                                              .deleteCaption = "删除记录",
                                              .edit = EditLccpSyfpdx,
                                              .open = OpenLccpSyfpdx},
                                     .ywlb = "1908",
                                     .add = AddLccpSyfpdx,
                                     .copy = CopyLccpSyfpdx};
const EventListKind MaturityList{.list = {.stem = "到期兑付",
                                          .listMethod = "LccpDqdf_List_Yth",
                                          .listCaption = "到期兑付",
                                          .deleteMethod = "LccpDxDf_Del_Yth",
                                          .deleteKey = "ItemID",
                                          .lookField = "L_BH",
                                          .columns = MaturityColumns,
                                          .deleteQuestion = "请确认是否删除所选的到期兑付记录",
                                          .deleteCaption = "删除到期兑付记录",
                                          .edit = EditLccpDqdf,
                                          .open = OpenLccpDqdf},
                                 .ywlb = "1909",
                                 .add = AddLccpDqdf,
                                 .copy = CopyLccpDqdf};

} // namespace

// The kind is held by reference and must outlive the frame, as the constants above do. The base
// class is set up from kind.list first, then the actions are added.
LccpEventListFrame::LccpEventListFrame(const EventListKind& kind, QWidget* owner)
    : LccpListFrame(kind.list, owner, kind.oneDayShortTitle), kind_(kind) {
    actVerify = new Action(QStringLiteral("actVerify"), QStringLiteral("复核"), this);
    actVerify->setImageIndex(13);
    // Verifying goes through the event's dialog, opened on the current record: "FH" verifies and
    // "QX", used by the next action, cancels a verification. The equity dialogs tell the two apart
    // by exactly these texts.
    actVerify->setOnExecute([this] { openCurrent(QStringLiteral("FH")); });
    actUnVerify = new Action(QStringLiteral("actUnVerify"), QStringLiteral("取消复核"), this);
    actUnVerify->setImageIndex(14);
    actUnVerify->setOnExecute([this] { openCurrent(QStringLiteral("QX")); });
    acCopy = new Action(QStringLiteral("acCopy"), QString(), this);
    acCopy->setImageIndex(17);
    for (Action* action : {actVerify, actUnVerify})
        registerAction(action);
    // Compared as text, because ywlb is a plain character pointer and == on it would compare
    // addresses.
    if (QString::fromLatin1(kind.ywlb) == u"1908") {
        // Reached only through its published name: no menu entry, no button, no shortcut.
        actcfmsadd = new Action(QStringLiteral("actcfmsadd"), QStringLiteral("拆分模式新建"), this);
        // Unlike addRecord, this passes the list's linkId() on to the dialog. The list is read
        // again whatever the outcome.
        actcfmsadd->setOnExecute([this] {
            AddLccpSyfpdxSplit(ztbh(), linkId());
            Refresh();
        });
        registerAction(actcfmsadd);
    }

    if (kind.equityEvent)
        copyTo = new CopyToMenu(this, [this](int target) {
            // The menu hands over only the number of the account set, so its name is looked up in
            // the tooltip of the entry whose data equals that number. The name serves the question
            // alone; if no entry matches it stays empty and the copy still goes to target. The
            // lambda runs on a later choice, when copyTo has been assigned.
            QString name;
            if (QMenu* entry = copyTo->entry())
                for (QAction* item : entry->actions())
                    if (item->data().toInt() == target) name = item->toolTip();
            copyToAccountSet(target, name);
        });
}

// The operator picks the main flow in the dialog.
bool LccpEventListFrame::addRecord(Value& id) {
    // With 0 as the flow, the equity dialogs refuse OK until the operator has chosen one, as they
    // require a flowId above 0.
    return kind_.add(ztbh(), id, 0);
}

void LccpEventListFrame::copyRecord(const Value& id) {
    // A copy starts from the main flow this list is linked to, where a new record starts from
    // none. The result of the routine is not used here.
    kind_.copy(id, linkId());
}

// Works on the rows as they arrive and changes only this record set, nothing on the server. Lists
// without secondDateShown leave at once, so their shownDates_ stays empty and a copy takes the
// second date as it stands.
void LccpEventListFrame::received(RecordSet& records) {
    if (!kind_.secondDateShown) return;
    // Shown only: the stored record keeps its empty date.
    const int first = records.fieldIndex(u"d_rq"), second = records.fieldIndex(u"d_yerq"),
              key = records.fieldIndex(u"L_BH");
    // The notes belong to one set of rows. Kept over a refresh, they would make a copy drop a
    // second date that has been stored since.
    shownDates_.clear();
    // A missing field gives a negative index. Without either date there is nothing to fill, and
    // without the key the date is still shown but cannot be noted.
    if (first >= 0 && second >= 0)
        for (int row = 0; row < records.rowCount(); ++row)
            if (records.value(row, second).toString().isEmpty()) {
                // Say record 57 has a first date and no second one. Its row then shows the first
                // date twice, 57 goes into shownDates_, and a copy of it sends yerq empty.
                records.setValue(row, second, records.value(row, first));
                if (key >= 0) shownDates_.insert(records.value(row, key).toInt());
            }
}

// Does nothing when no row is current. The dialog's result is not looked at: the list is refreshed
// after a cancelled dialog too.
void LccpEventListFrame::openCurrent(const QString& action) {
    const NodeId nodeId = GetCurrentNodeID();
    if (nodeId.isNull()) return;
    kind_.list.open(nodeId.value(), action);
    Refresh();
}

// Builds the add request from the current row without opening a dialog. The attribute names repeat
// those in the equity dialog's fields(), so an attribute added or renamed there has to be carried
// over here.
void LccpEventListFrame::copyToAccountSet(int target, const QString& name) {
    const QString caption = QString::fromUtf8(kind_.list.stem) + u"复制";
    // Cancel is the default button, so a stray Enter copies nothing. Anything but OK ends the
    // routine before the row is read.
    if (msgBox(u"将当前记录复制到" + name + u"？", caption, MsgQuestionCancelDefault) != IdOk) return;
    if (ADODataSet1->isEmpty()) return;
    // Reads from the row that is current when it is called, so the current row must not move until
    // the request is complete.
    const auto field = [this](QStringView name) { return ADODataSet1->fieldValue(name); };
    // The copy belongs to no main flow yet: the target set's operator links it.
    Xml params(QStringLiteral("param"));
    // The account set comes from target, not from the row. Number, code and market of the security
    // are taken over unchanged, and the handling mark is set to "1" whatever the row shows.
    params.set(u"ztbh", target)
        .set(u"zqnm", int(field(u"l_zqnm").toInt()))
        .set(u"zqdm", field(u"VC_ZQDM").toString())
        .set(u"sclb", field(u"l_sclb").toString())
        .set(u"clbz", "1")
        .set(u"ywlb", kind_.ywlb)
        .set(u"rq", field(u"D_RQ").toDate())
        .set(u"jg", field(u"EN_JG"))
        .set(u"jsbz", field(u"VC_JSBZ").toString())
        .set(u"bfzh", kind_.reinvested ? QString() : field(u"VC_BFZH").toString());
    // What the list shows in place of an empty second date is not the record's.
    const Value second = shownDates_.contains(field(u"L_BH").toInt()) ? Value() : field(u"D_YERQ");
    // A missing date becomes an empty text before dateToText is reached, so the copy has no second
    // date either.
    params.set(u"yerq", second.isNull() ? QString() : dateToText(second.toDate()));
    // Only the reinvested list has these two columns. The other events send neither attribute.
    if (kind_.reinvested) params.set(u"l_ghsl", field(u"l_ghsl")).set(u"l_tzlx", field(u"l_tzlx"));
    params.set(u"lzqkvglbh", 0);
    // Uses the same add method as the equity dialogs, but BtnOkClick and its checks are not
    // involved. The refresh follows whether or not the request succeeds.
    send(QStringLiteral("Lccpqyyw_Add_Yth"), params, caption);
    Refresh();
}

// Each class only binds its table, which gives every list a type of its own for createLeafFrame to
// make.
TLccpShdzForm::TLccpShdzForm(QWidget* owner) : LccpEventListFrame(RedemptionMoneyList, owner) {}
TLccpHlcqForm::TLccpHlcqForm(QWidget* owner) : LccpEventListFrame(ExRightsList, owner) {}
TLccpHldzForm::TLccpHldzForm(QWidget* owner) : LccpEventListFrame(DividendList, owner) {}
TLccpHlztForm::TLccpHlztForm(QWidget* owner) : LccpEventListFrame(ReinvestedList, owner) {}
TLccpSyfpdxForm::TLccpSyfpdxForm(QWidget* owner) : LccpEventListFrame(DistributionList, owner) {}
TLccpDqdfForm::TLccpDqdfForm(QWidget* owner) : LccpEventListFrame(MaturityList, owner) {}

// The six routines share one signature and ignore the number in the middle. The callback is moved
// into the frame's creation, so it must not be used after that call.
TBaseListFrame* CreateLccpShdzFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpShdzForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpHlcqFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpHlcqForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpHldzFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpHldzForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpHlztFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpHlztForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpSyfpdxFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpSyfpdxForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateLccpDqdfFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TLccpDqdfForm>(owner, std::move(onGetParams));
}

} // namespace tdc
