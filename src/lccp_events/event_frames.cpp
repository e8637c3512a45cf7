#include "event_frames.h"

#include "common/column_spec.h"
#include "common/list_export.h"
#include "common/pub_utils.h"
#include "lccp_events/equity_event_dialog.h"
#include "lccp_events/payout_dialog.h"
#include "lccp_trades/copy_to_menu.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QMenu>

namespace tdc {

namespace {

constexpr const char* Money = "#,##0.00";
constexpr const char* Handling = "1=手动;2=自动";

#define LEAD(date)                                                                                           \
    {"l_bh", "", 0, Align::Default, "", "", true}, {"l_ztbh", "账套", 200, Align::Left},                     \
        {"d_rq", date, 80, Align::Center}, {"vc_zqjc", "证券名称", 120}, {"vc_zqdm", "证券代码", 80},        \
        {"vc_isin", "市场代码", 80}, {                                                                       \
        "l_sclb", "交易市场", 80, Align::Center                                                              \
    }
#define TAIL                                                                                                 \
    {"l_clbz", "处理标志", 80, Align::Center, "", Handling}, {                                               \
        "vc_llr", "修改人", 80, Align::Left                                                                  \
    }

const ColumnSpec RedemptionMoneyColumns[] = {LEAD("到账日期"),
                                             {"en_jg", "到账金额", 120, Align::Default, Money},
                                             {"vc_jsbz", "结算币种", 80, Align::Center},
                                             {"d_yerq", "确认日期", 80, Align::Center},
                                             {"vc_bfzh", "资金账户", 120},
                                             TAIL};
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
const ColumnSpec ReinvestedColumns[] = {LEAD("凭证日期"),
                                        {"L_GHSL", "派送份额", 80, Align::Default, ",##0.00"},
                                        {"en_jg", "派送金额", 120, Align::Default, Money},
                                        {"vc_jsbz", "结算币种", 80, Align::Center},
                                        {"L_TZLX", "投资类型", 80},
                                        {"d_yerq", "红利截止日期", 80, Align::Center},
                                        TAIL};

#define PAYOUT_LEAD                                                                                          \
    {"l_bh", "", 0, Align::Default, "", "", true}, {"l_ztbh", "账套", 200, Align::Left},                     \
        {"d_jsrq", "凭证日期", 80, Align::Center}, {"vc_zqjc", "证券名称", 120},                             \
        {"vc_zqdm", "证券代码", 80}, {"d_yerq", "利息截止日期", 80, Align::Center}, {                        \
        "d_dzrq", "到账日期", 80, Align::Center                                                              \
    }
const ColumnSpec DistributionColumns[] = {PAYOUT_LEAD,
                                          {"l_ghsl", "到账数量", 120, Align::Right, "#,##0.0000"},
                                          {"en_zccb", "到账本金", 120, Align::Default, Money},
                                          {"en_zclx", "到账利息", 120, Align::Default, Money},
                                          {"vc_bfzh", "本方账户", 120},
                                          TAIL};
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
    const char* ywlb;
    const char* stem; // export and print titles; the copy caption is stem + "复制"
    const char* listMethod;
    const char* deleteMethod;
    const char* deleteKey;
    std::span<const ColumnSpec> columns;
    const char* loadCaption;
    const char* deleteQuestion;
    const char* deleteCaption;
    bool equityEvent;      // 复制到, verification by the Open routine's codes
    bool secondDateShown;  // an empty second date shows the first
    bool oneDayShortTitle; // a one-day range is titled by that day alone
    bool reinvested;       // shares and investment type
    bool (*add)(const QString& ztbh, Value& id, int flowId);
    bool (*copy)(const Value& id, int flowId);
    bool (*edit)(const Value& id);
    bool (*open)(const Value& id, const QString& action);
};

namespace {

const EventListKind RedemptionMoneyList{"1904",
                                        "理财产品赎回到账",
                                        "Lccpqyyw_List_Yth",
                                        "Lccpqyyw_Del_Yth",
                                        "id",
                                        RedemptionMoneyColumns,
                                        "获取理财产品赎回到账交易数据错误",
                                        "请确认是否删除所选的理财产品赎回到账交易记录",
                                        "删除理财产品赎回到账交易记录",
                                        true,
                                        false,
                                        false,
                                        false,
                                        AddLccpShdz,
                                        CopyLccpShdz,
                                        EditLccpShdz,
                                        OpenLccpShdz};
const EventListKind ExRightsList{"1905",
                                 "理财产品红利除权",
                                 "Lccpqyyw_List_Yth",
                                 "Lccpqyyw_Del_Yth",
                                 "id",
                                 ExRightsColumns,
                                 "获取理财产品红利除权交易数据错误",
                                 "请确认是否删除所选的理财产品红利除权交易记录",
                                 "删除理财产品红利除权交易记录",
                                 true,
                                 true,
                                 true,
                                 false,
                                 AddLccpHlcq,
                                 CopyLccpHlcq,
                                 EditLccpHlcq,
                                 OpenLccpHlcq};
const EventListKind DividendList{"1906",
                                 "理财产品红利到账",
                                 "Lccpqyyw_List_Yth",
                                 "Lccpqyyw_Del_Yth",
                                 "id",
                                 DividendColumns,
                                 "获取理财产品红利到账交易数据错误",
                                 "请确认是否删除所选的理财产品红利到账交易记录",
                                 "删除理财产品红利到账交易记录",
                                 true,
                                 false,
                                 false,
                                 false,
                                 AddLccpHldz,
                                 CopyLccpHldz,
                                 EditLccpHldz,
                                 OpenLccpHldz};
const EventListKind ReinvestedList{"1907",
                                   "理财产品红利再投",
                                   "Lccpqyyw_List_Yth",
                                   "Lccpqyyw_Del_Yth",
                                   "id",
                                   ReinvestedColumns,
                                   "获取理财产品红利再投交易数据错误",
                                   "请确认是否删除所选的理财产品红利再投交易记录",
                                   "删除理财产品红利再投交易记录",
                                   true,
                                   false,
                                   false,
                                   true,
                                   AddLccpHlzt,
                                   CopyLccpHlzt,
                                   EditLccpHlzt,
                                   OpenLccpHlzt};
const EventListKind DistributionList{"1908",
                                     "兑息",
                                     "LccpSyfpdx_List_Yth",
                                     "LccpDxDf_Del_Yth",
                                     "ItemID",
                                     DistributionColumns,
                                     "兑息",
                                     "请确认是否删除所选的记录",
                                     "删除记录",
                                     false,
                                     false,
                                     false,
                                     false,
                                     AddLccpSyfpdx,
                                     CopyLccpSyfpdx,
                                     EditLccpSyfpdx,
                                     OpenLccpSyfpdx};
const EventListKind MaturityList{"1909",
                                 "到期兑付",
                                 "LccpDqdf_List_Yth",
                                 "LccpDxDf_Del_Yth",
                                 "ItemID",
                                 MaturityColumns,
                                 "到期兑付",
                                 "请确认是否删除所选的到期兑付记录",
                                 "删除到期兑付记录",
                                 false,
                                 false,
                                 false,
                                 false,
                                 AddLccpDqdf,
                                 CopyLccpDqdf,
                                 EditLccpDqdf,
                                 OpenLccpDqdf};

} // namespace

LccpEventListFrame::LccpEventListFrame(const EventListKind& kind, QWidget* owner)
    : TBaseListFrame(owner), kind_(kind) {
    ADODataSet1 = new DataSet(this);
    ADODataSet1->setObjectName(QStringLiteral("ADODataSet1"));
    applyColumns(DBGridEh1, kind.columns);
    DBGridEh1->setFrozenColumns(3);
    fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    fillColumnDictionary(QStringLiteral("l_sclb"), QStringLiteral("交易市场"), false);
    if (GridColumn* market = FindColumn(QStringLiteral("l_sclb"), false))
        market->setAlignment(Qt::AlignCenter);
    fillColumnDictionary(QStringLiteral("l_tzlx"), QStringLiteral("投资类型"));
    fillColumnDictionary(QStringLiteral("vc_llr"), QStringLiteral("用户列表"));
    setLookField(QStringLiteral("L_BH"));
    OnRefresh = [this](DataSet* current) { return load(current); };
    OnAddNode = [this](NodeId& nodeId) {
        Value id;
        // The operator picks the main flow in the dialog.
        const bool saved = kind_.add(ContextZtbh, id, 0);
        nodeId = NodeId(id);
        return saved;
    };
    OnEditNode = [this](const NodeId& nodeId) { return kind_.edit(nodeId.value()); };
    OnDelNode = [this](const NodeId& nodeId) { return deleteRecord(nodeId); };
    setOnOpenNode([this](const NodeId& nodeId) { return kind_.open(nodeId.value(), QStringLiteral("CK")); });
    setFindEnabled(false);
    acFind->setVisible(false);
    setSortEnabled(true);

    actVerify = new Action(QStringLiteral("actVerify"), QStringLiteral("复核"), this);
    actVerify->setImageIndex(13);
    actVerify->setOnExecute([this] { openCurrent(QStringLiteral("FH")); });
    actUnVerify = new Action(QStringLiteral("actUnVerify"), QStringLiteral("取消复核"), this);
    actUnVerify->setImageIndex(14);
    actUnVerify->setOnExecute([this] { openCurrent(QStringLiteral("QX")); });
    actExcel = new Action(QStringLiteral("actExcel"), QStringLiteral("导出"), this);
    actExcel->setImageIndex(9);
    actExcel->setOnExecute(
        [this] { exportLeafList(this, OnGetParams, QString::fromUtf8(kind_.stem), kind_.oneDayShortTitle); });
    actPrint = new Action(QStringLiteral("actPrint"), QStringLiteral("打印"), this);
    actPrint->setImageIndex(18);
    actPrint->setOnExecute([this] { printLeafList(this, QString::fromUtf8(kind_.stem)); });
    acCopy = new Action(QStringLiteral("acCopy"), QString(), this);
    acCopy->setImageIndex(17);
    actCopy = new Action(QStringLiteral("actCopy"), QStringLiteral("复制"), this);
    actCopy->setOnExecute([this] {
        const NodeId nodeId = GetCurrentNodeID();
        if (nodeId.isNull()) return;
        kind_.copy(nodeId.value(), ContextFlowID);
        // The list shows what the copy left, saved or not, and stays on the source record.
        Refresh();
    });
    actCopy->setOnUpdate([this](Action* action) { action->setEnabled(!GetCurrentNodeID().isNull()); });
    for (Action* action : {actVerify, actUnVerify, actExcel, actPrint, actCopy})
        registerAction(action);
    if (QString::fromLatin1(kind.ywlb) == u"1908") {
        // Reached only through its published name: no menu entry, no button, no shortcut.
        actcfmsadd = new Action(QStringLiteral("actcfmsadd"), QStringLiteral("拆分模式新建"), this);
        actcfmsadd->setOnExecute([this] {
            AddLccpSyfpdxSplit(ContextZtbh, ContextFlowID);
            Refresh();
        });
        registerAction(actcfmsadd);
    }

    // Export, print and close sit on the main form's tool bar; hidden menu items would add nothing.
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actCopy);

    if (kind.equityEvent)
        copyTo = new CopyToMenu(this, [this](int target) {
            QString name;
            if (QMenu* entry = copyTo->entry())
                for (QAction* item : entry->actions())
                    if (item->data().toInt() == target) name = item->toolTip();
            copyToAccountSet(target, name);
        });
}

DataSet* LccpEventListFrame::load(DataSet* current) {
    QString params;
    if (!OnGetParams || !OnGetParams(params)) return current;
    if (const auto context = readAttributes(params)) {
        ContextZtbh = context->value(QStringLiteral("ztbh"));
        ContextFlowID = context->value(QStringLiteral("lzqkvglbh")).toInt();
    }
    // The context goes as it came: its ywlb tells apart the leaves that share a list.
    const Reply reply = gateway::call(QString::fromLatin1(kind_.listMethod), params);
    if (reply.failed()) {
        msgBox(reply.error, QString::fromUtf8(kind_.loadCaption), 16);
        return current;
    }
    const RecordSetPtr records = reply.records();
    if (!records) return ADODataSet1;
    if (kind_.secondDateShown) {
        // Shown only: the stored record keeps its empty date.
        const int first = records->fieldIndex(u"d_rq"), second = records->fieldIndex(u"d_yerq"),
                  key = records->fieldIndex(u"L_BH");
        shownDates_.clear();
        if (first >= 0 && second >= 0)
            for (int row = 0; row < records->rowCount(); ++row)
                if (records->value(row, second).toString().isEmpty()) {
                    records->setValue(row, second, records->value(row, first));
                    if (key >= 0) shownDates_.insert(records->value(row, key).toInt());
                }
    }
    ADODataSet1->setRecordSet(records);
    for (const ColumnSpec& column : kind_.columns)
        if (*column.format)
            ADODataSet1->setDisplayFormat(QString::fromUtf8(column.field), QString::fromUtf8(column.format));
    return ADODataSet1;
}

bool LccpEventListFrame::deleteRecord(const NodeId& nodeId) {
    if (msgBox(QString::fromUtf8(kind_.deleteQuestion), QStringLiteral("确认删除"), 289) != IdOk)
        return false;
    const Reply reply = gateway::call(
        QString::fromLatin1(kind_.deleteMethod),
        Xml(QStringLiteral("Params")).set(QString::fromLatin1(kind_.deleteKey), int(nodeId.toInt())).text());
    if (reply.failed()) {
        if (!reply.error.isEmpty()) msgBox(reply.error, QString::fromUtf8(kind_.deleteCaption), 16);
        return false;
    }
    return true;
}

void LccpEventListFrame::openCurrent(const QString& action) {
    const NodeId nodeId = GetCurrentNodeID();
    if (nodeId.isNull()) return;
    kind_.open(nodeId.value(), action);
    Refresh();
}

void LccpEventListFrame::copyToAccountSet(int target, const QString& name) {
    const QString caption = QString::fromUtf8(kind_.stem) + u"复制";
    if (msgBox(u"将当前记录复制到" + name + u"？", caption, 289) != IdOk) return;
    if (ADODataSet1->isEmpty()) return;
    const auto field = [this](QStringView name) { return ADODataSet1->fieldValue(name); };
    // The copy belongs to no main flow yet: the target set's operator links it.
    Xml params(QStringLiteral("param"));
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
    params.set(u"yerq", second.isNull() ? QString() : dateToText(second.toDate()));
    if (kind_.reinvested) params.set(u"l_ghsl", field(u"l_ghsl")).set(u"l_tzlx", field(u"l_tzlx"));
    params.set(u"lzqkvglbh", 0);
    const Reply reply = gateway::call(QStringLiteral("Lccpqyyw_Add_Yth"), params.text());
    if (reply.failed() && !reply.error.isEmpty()) msgBox(reply.error, caption, 48);
    Refresh();
}

TLccpShdzForm::TLccpShdzForm(QWidget* owner) : LccpEventListFrame(RedemptionMoneyList, owner) {}
TLccpHlcqForm::TLccpHlcqForm(QWidget* owner) : LccpEventListFrame(ExRightsList, owner) {}
TLccpHldzForm::TLccpHldzForm(QWidget* owner) : LccpEventListFrame(DividendList, owner) {}
TLccpHlztForm::TLccpHlztForm(QWidget* owner) : LccpEventListFrame(ReinvestedList, owner) {}
TLccpSyfpdxForm::TLccpSyfpdxForm(QWidget* owner) : LccpEventListFrame(DistributionList, owner) {}
TLccpDqdfForm::TLccpDqdfForm(QWidget* owner) : LccpEventListFrame(MaturityList, owner) {}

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
