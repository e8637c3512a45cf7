/*
 * Backs three TA list frames (subscriptions, redemptions and dividends) with one shared frame
 * class driven by a constant descriptor per list. The constructor picks the columns and wires the
 * list's refresh, add, edit, delete and open events to handlers that read the descriptor for
 * server methods, captions and dialog routines. A refresh reads the context first, since it
 * supplies the date range and, for linked lists, the main-flow link kept in `linkId_`. That link
 * then filters the list request and is handed to the redemption dialog when a record is opened.
 */
#include "ta_frames.h"

#include "channel/ta_dialogs.h"
#include "common/column_spec.h"
#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

namespace tdc {

// The share column L_SHSL has no format here because its decimals depend on the account set;
// `load` sets them after each fetch. The money columns are fixed at two decimals.
const ColumnSpec RedemptionColumns[] = {
    {"L_ID", "", 0, Align::Default, "", "", true},
    {"L_ZTBH", "账套", 112, Align::Left},
    {"VC_JJDM", "基金代码", 77},
    {"D_RQ", "销售日期", 87, Align::Center},
    {"D_QRRQ", "确认日期", 91, Align::Center},
    {"VC_JGMC", "机构名称", 172},
    {"L_SHSL", "赎回份额", 112},
    {"EN_SHJE", "赎回金额", 119, Align::Default, "#,##0.00"},
    {"EN_JGSHF", "机构赎回费", 119, Align::Default, "#,##0.00"},
    {"EN_JJSHF", "归基金赎回费", 119, Align::Default, "#,##0.00"},
    {"EN_HDSGF", "后端申购费", 119, Align::Default, "#,##0.00"},
    {"EN_YJTCJE", "业绩提成金额", 119, Align::Default, "#,##0.00"},
    {"EN_SHSY", "赎回收益", 119, Align::Default, "#,##0.00"},
    {"L_CLBZ", "处理标志", 60, Align::Center, "", "1=手工;2=自动"},
    {"VC_JGDM", "", 0, Align::Default, "", "", true},
};

const ColumnSpec DividendColumns[] = {
    {"L_ID", "", 0, Align::Default, "", "", true},
    {"L_ZTBH", "账套", 112, Align::Left},
    {"VC_JJDM", "基金代码", 77},
    {"D_RQ", "销售日期", 87, Align::Center},
    {"D_QRRQ", "确认日期", 91, Align::Center},
    {"VC_JGMC", "机构名称", 172},
    {"EN_FHJE", "分红金额", 93, Align::Default, "#,##0.00"},
    {"EN_PXJE", "派现金额", 112, Align::Default, "#,##0.00"},
    {"en_yjbc", "业绩报酬", 110, Align::Default, "#,##0.00"},
    {"en_tqdfwfsy", "提前兑付未付收益", 120, Align::Default, "#,##0.00"},
    {"L_CLBZ", "处理标志", 60, Align::Center, "", "1=手工;2=自动"},
    {"VC_JGDM", "", 0, Align::Default, "", "", true},
};

// What tells the three TA lists apart.
struct TaListKind {
    const char* stem;
    // Method names are converted with fromLatin1, so they must stay plain ASCII; captions and the
    // confirmation go through fromUtf8 and may hold Chinese text.
    const char* listMethod;
    const char* listCaption;
    // Also decides the shape of the list request, whether deletion first asks the server about
    // linked records, and whether the delete call carries the account set.
    bool linked;            // redemptions and dividends carry the main-flow link
    // Empty means no such column. The code tests the first character, so this must point to a
    // string and not be null.
    const char* shareField; // the share column that follows the account set's share decimals
    // An empty span selects the shared main-flow columns and their formats instead of a table from
    // here.
    std::span<const ColumnSpec> columns;
    // Read for linked lists; `deleteRecord` builds the subscription's question itself from the
    // server's answer.
    const char* confirmation;
    const char* deleteMethod;
    const char* deleteCaption;
    bool (*add)(const TaListFrame& frame, NodeId& nodeId);
    bool (*open)(const TaListFrame& frame, const NodeId& nodeId, bool viewOnly);
};

namespace {

// The add routines hand the new key back through their argument; the list wants it as a NodeId.
template <bool (*Add)(const QString&, Value&)> bool addThrough(const TaListFrame& frame, NodeId& nodeId) {
    Value id;
    const bool saved = Add(frame.ztbh(), id);
    // The key is copied out whether or not the dialog saved, so callers must go by the returned
    // flag before using nodeId.
    nodeId = NodeId(id);
    return saved;
}

// Drops the flow argument so that the routine fits the two-argument signature `addThrough`
// expects; the new redemption starts with link 0 and not with the frame's current link.
bool addRedemption(const QString& ztbh, Value& id) {
    return AddTARedeem(ztbh, id, 0);
}
bool addDividend(const QString& ztbh, Value& id) {
    return AddTABonus(ztbh, id, 0);
}

const TaListKind Subscriptions{.stem = "资金参与主流水",
                               .listMethod = "TASgsh_List",
                               .listCaption = "通道产品澜舟,获取TA申购列表",
                               .linked = false,
                               .shareField = "L_SGSL",
                               .columns = {},
                               .confirmation = "",
                               .deleteMethod = "TASgsh_Del_Yth",
                               .deleteCaption = "申购删除条目",
                               .add = addThrough<AddTAAllot>,
                               .open = [](const TaListFrame&, const NodeId& nodeId, bool viewOnly) {
                                   return OpenTAAllot(nodeId.value(), viewOnly);
                               }};

const TaListKind Redemptions{.stem = "资金参与退出",
                             .listMethod = "TAsh_List_Yth",
                             .listCaption = "通道产品澜舟,获取资金参与退出列表",
                             .linked = true,
                             .shareField = "L_SHSL",
                             .columns = RedemptionColumns,
                             .confirmation = "请确认是否删除所选的赎回条目",
                             .deleteMethod = "TASgsh_Del",
                             .deleteCaption = "赎回删除条目",
                             .add = addThrough<addRedemption>,
                             .open = [](const TaListFrame& frame, const NodeId& nodeId, bool viewOnly) {
                                 // Unlike the other two kinds, a redemption is opened with the
                                 // frame's account set and main-flow link as well as its key.
                                 return OpenTARedeem(frame.ztbh(), nodeId.value(), viewOnly, frame.linkId());
                             }};

const TaListKind Dividends{.stem = "收益提取",
                           .listMethod = "TAFH_List_Yth",
                           .listCaption = "通道产品澜舟,获取收益提取列表",
                           .linked = true,
                           .shareField = "",
                           .columns = DividendColumns,
                           .confirmation = "请确认是否删除所选的收益提取条目",
                           .deleteMethod = "TAFH_Del",
                           .deleteCaption = "收益提取删除条目",
                           .add = addThrough<addDividend>,
                           .open = [](const TaListFrame&, const NodeId& nodeId, bool viewOnly) {
                               return OpenTABonus(nodeId.value(), viewOnly);
                           }};

} // namespace

TaListFrame::TaListFrame(const TaListKind& kind, QWidget* owner)
    : LeafListFrame(owner, {kind.stem}), kind_(kind) {
    if (kind.columns.empty())
        addMainFlowColumns(this);
    else
        applyColumns(DBGridEh1, kind.columns);
    fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    setLookField(QStringLiteral("L_ID"));
    OnRefresh = [this](DataSet* current) { return load(current); };
    OnAddNode = [this](NodeId& nodeId) { return addRecord(nodeId); };
    OnEditNode = [this](const NodeId& nodeId) { return kind_.open(*this, nodeId, false); };
    OnDelNode = [this](const NodeId& nodeId) { return deleteRecord(nodeId); };
    // Opening runs the same routine as editing, with viewOnly set to true.
    setOnOpenNode([this](const NodeId& nodeId) { return kind_.open(*this, nodeId, true); });
}

DataSet* TaListFrame::load(DataSet* current) {
    const auto context = readContext();
    // Without a context nothing is requested, and the data set passed in goes back as it came.
    if (!context) return current;
    const QString begin = context->values.value(QStringLiteral("begin"));
    const QString end = context->values.value(QStringLiteral("end"));
    // An empty context keeps the link from the previous load. When there are values but no link
    // among them, toInt turns the empty text into 0.
    if (kind_.linked && !context->values.isEmpty())
        linkId_ = context->values.value(QStringLiteral("lzqkvglbh")).toInt();
    if (ztbh_.isEmpty()) return current;
    const int fundId = ztbh_.toInt();
    const int fzms = ReadAccountSysParamInt(fundId, QStringLiteral("FZQS_FZMS"), QStringLiteral("0"), 1);
    int shareDecimals = 2;
    // Dividends have no share column, so the parameter lookup is skipped and the default of 2 goes
    // unused.
    if (*kind_.shareField)
        shareDecimals =
            ReadAccountSysParamInt(fundId, QStringLiteral("JCSZ_ZCFEXSWS"), QStringLiteral("2"), 2);

    Xml list(QStringLiteral("Param"));
    if (kind_.linked)
        list.set(u"l_lzqkvglbh", linkId_)
            .set(u"fzms", fzms)
            .set(u"ztbh", ztbh_)
            .set(u"begindate", begin)
            .set(u"enddate", end);
    else
        list.set(u"ztbh", ztbh_)
            .set(u"begindate", begin)
            .set(u"enddate", end)
            .set(u"lb", 1)
            .set(u"fzms", fzms);
    // The request parameters must match the method named by the kind: linked lists send the link,
    // while subscriptions send `lb` = 1 in its place.
    const CallResult result =
        invoke(QString::fromLatin1(kind_.listMethod), list, QString::fromUtf8(kind_.listCaption), MsgWarning);
    // A failed call leaves the frame's own data set as it was, so rows fetched earlier are not
    // replaced.
    if (!result.ok()) return ADODataSet1;
    if (result.records) {
        ADODataSet1->setRecordSet(result.records);
        // The share format is reapplied with every new record set because the decimals can differ
        // between account sets; with 3 decimals, for example, shareFormat is given 3.
        if (kind_.columns.empty())
            setMainFlowFormats(ADODataSet1, shareDecimals);
        else if (*kind_.shareField)
            ADODataSet1->setDisplayFormat(QString::fromLatin1(kind_.shareField), shareFormat(shareDecimals));
    }
    return ADODataSet1;
}

bool TaListFrame::addRecord(NodeId& nodeId) {
    return kind_.add(*this, nodeId);
}

// Returns true when the server accepted the deletion; a failed check, a declined question and a
// failed call all give false.
bool TaListFrame::deleteRecord(const NodeId& nodeId) {
    QString confirmation = QString::fromUtf8(kind_.confirmation);
    if (!kind_.linked) {
        // A main flow may carry linked records; the operator is told before it goes.
        const CallStatus check =
            send(QStringLiteral("TASgGlLzqkv"),
                 Xml(QStringLiteral("Param")).set(u"lzqkvglbh", nodeId.toInt()).set(u"ztbh", ztbh_),
                 QStringLiteral("判断申购流水是够关联了一体化项目子流水"));
        if (!check.ok()) return false; // without the check there is nothing sound to confirm
        // The status is read as an answer and not just as success: 0 asks the plain question, 1 or
        // more warns of linked sub-flows. Either way the operator may still go ahead.
        confirmation = check.status >= 1
                           ? QStringLiteral("该笔申购已经关联了一体化项目子流水,请确认是否删除所选的申购条目")
                           : QStringLiteral("请确认是否删除所选的申购条目");
    }
    // Any answer other than OK, including closing the box, stops here before the delete request is
    // built.
    if (msgBox(confirmation, QStringLiteral("确认删除"), MsgQuestionCancelDefault) != IdOk) return false;
    Xml params(QStringLiteral("Param"));
    params.set(u"id", nodeId.value());
    // The subscription delete method takes the account set besides the id; the linked kinds send
    // the id alone.
    if (!kind_.linked) params.set(u"ztbh", ztbh_);
    return send(QString::fromLatin1(kind_.deleteMethod), params, QString::fromUtf8(kind_.deleteCaption)).ok();
}

TTdcpythTAForm::TTdcpythTAForm(QWidget* owner) : TaListFrame(Subscriptions, owner) {}
TzjcytcForm::TzjcytcForm(QWidget* owner) : TaListFrame(Redemptions, owner) {}
TsytqForm::TsytqForm(QWidget* owner) : TaListFrame(Dividends, owner) {}

// The three creators share one signature; the int is ignored, and the parameter callback is moved
// into the new frame's setup, so it must not be used here afterwards.
TBaseListFrame* CreateTdcpythTAFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TTdcpythTAForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateZjcytcFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TzjcytcForm>(owner, std::move(onGetParams));
}
TBaseListFrame* CreateSytqFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TsytqForm>(owner, std::move(onGetParams));
}

} // namespace tdc
