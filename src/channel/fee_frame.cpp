/*
 * Lists the fee records of one account set and sends each row to one of two dialogs, picked by the
 * row's fee type. The constructor sets up columns, code dictionaries, actions and callbacks; from
 * then on `load` fetches the rows, and the row handlers read the type of the current row through
 * `isAmortisationType`. The frame's `linkId_` is filled by `load` from the context and handed on
 * when a record is copied, while a newly added record starts with flow 0. Adding, editing and
 * deleting go through the list's callbacks; copying, verifying and cancelling a verification open
 * a dialog and then refresh the list themselves.
 */
#include "fee_frame.h"

#include "channel/amortisation_dialog.h"
#include "channel/fee_rule_dialog.h"
#include "common/column_spec.h"
#include "common/pub_utils.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace tdc {

namespace {

// Codes with a fixed meaning carry their captions here; the account set, frequency, accrual
// method, ratio mode and users get theirs from dictionaries that the constructor fills. `load`
// makes `vc_fybh` visible when the account set keeps fee numbers, and `L_CHECKED` is a column
// without caption or width, there for the row colours.
const ColumnSpec FeeColumns[] = {
    {"l_ztbh", "账套", 200, Align::Left},
    {"l_lb", "费用类型", 80, Align::Left, "",
     "3301=预提摊销;3309=管理费;3310=托管费;3311=投资顾问费;3300=计提两费;3306=管理费;3307=托管费;3308="
     "投资顾问费;3312=销售服务费"},
    {"vc_fybh", "费用编号", 80, Align::Default, "", "", true},
    {"vc_zy", "摘要", 120},
    {"d_begin", "开始日期", 80, Align::Center},
    {"d_end", "结束日期", 80, Align::Center},
    {"vc_jfkmmc", "借方科目", 160},
    {"vc_dfkmmc", "贷方科目", 160},
    {"VC_JTZQ", "计提频率", 80, Align::Left},
    {"l_jsfs", "计算方式", 80, Align::Default, "", "0=余额法;1=积数法"},
    {"L_DAY", "第n天计提", 80, Align::Right},
    {"L_JTFS", "计提方式", 250, Align::Left},
    {"l_glfjttj", "计提条件", 180, Align::Left, "", "0=没有条件;1=昨日累计单位净值低于面值时不计提"},
    {"l_blms", "比例模式", 200, Align::Left},
    {"jtvalue1", "年计提比例", 80, Align::Right},
    {"l_ts", "年计提次数", 80, Align::Right},
    {"en_zfebl", "超出基准部分利率", 106, Align::Right},
    {"l_maxfs", "封顶模式", 121, Align::Center, "", "0=不封顶;9=按照固定值封顶"},
    {"en_max", "封顶值", 79, Align::Right, "###,##0.00##"},
    {"jtvalue2", "费用总额", 80, Align::Right},
    {"L_CHECKED", "", 0, Align::Default, "", "", true},
    {"vc_llr", "修改人", 80, Align::Left},
    {"vc_fhr", "复核人", 80, Align::Left},
};

// The name is plain Latin-1 while the caption is Chinese text in UTF-8, so the two need different
// conversions; swapping them would garble the caption.
Action* frameAction(QObject* owner, const char* name, const char* caption, int image) {
    auto* action = new Action(QString::fromLatin1(name), QString::fromUtf8(caption), owner);
    action->setImageIndex(image);
    return action;
}

} // namespace

// The caption in the list is not enough to tell the kinds apart: 3309 and 3306 both read 管理费, yet
// 3309 opens the amortisation dialog and 3306 the rule dialog. A type that is not among these
// four, such as 3300 or 3312, counts as a rule.
bool isAmortisationType(long long lb) {
    return lb == 3301 || lb == 3309 || lb == 3310 || lb == 3311;
}

// The legend becomes a child of `parent` and its labels children of the legend, so Qt deletes them
// together. Adding it to a layout is left to the caller, as the constructor below does.
QWidget* verifyLegend(QWidget* parent) {
    auto* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("PanelSM"));
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(4, 0, 4, 0);
    const auto box = [legend](const char* colour) {
        auto* square = new QLabel(legend);
        square->setFixedSize(10, 10);
        square->setStyleSheet(QStringLiteral("background:%1").arg(QLatin1String(colour)));
        return square;
    };
    layout->addWidget(box("red"));
    layout->addWidget(new QLabel(QStringLiteral("未复核"), legend));
    layout->addSpacing(12);
    layout->addWidget(box("black"));
    layout->addWidget(new QLabel(QStringLiteral("已复核"), legend));
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("注意：当前操作员修改的部分不能复核"), legend));
    layout->addStretch();
    return legend;
}

TfyjtForm::TfyjtForm(QWidget* owner) : LeafListFrame(owner, {"费用计提"}) {
    applyColumns(DBGridEh1, FeeColumns);
    fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    fillColumnDictionary(QStringLiteral("vc_llr"), QStringLiteral("用户列表"));
    fillColumnDictionary(QStringLiteral("VC_JTZQ"), QStringLiteral("10232"));
    fillColumnDictionary(QStringLiteral("L_JTFS"), QStringLiteral("10233"));
    fillColumnDictionary(QStringLiteral("L_BLMS"), QStringLiteral("10234"));

    PanelSM = verifyLegend(this);
    layout()->addWidget(PanelSM);
    // The parameter is read for account set 0, with 1 as the fallback. Only the value 2 turns
    // verification on; with any other value the legend, both verify actions and the verifier
    // column stay hidden, and the verifier dictionary is not filled.
    const bool verifying =
        ReadAccountSysParamInt(0, QStringLiteral("TDYTH_FYJTSFFH"), QStringLiteral("1"), 1) == 2;
    PanelSM->setVisible(verifying);
    acVerify->setVisible(verifying);
    acUnVerify->setVisible(verifying);
    if (verifying) fillColumnDictionary(QStringLiteral("vc_fhr"), QStringLiteral("用户列表"));
    FindColumn(QStringLiteral("vc_fhr"), false)->setVisible(verifying);

    setLookField(QStringLiteral("L_BH"));
    OnRefresh = [this](DataSet* current) { return load(current); };
    // Flow 0 means no main flow is linked yet, so the operator has to pick one before the dialog's
    // OK goes through. The id of the stored rule is handed back as the new node.
    OnAddNode = [this](NodeId& nodeId) {
        FeeRecord key;
        if (!AddJtlf(ztbh_, key, 0)) return false;
        nodeId = NodeId(Value(key.id));
        return true;
    };
    OnEditNode = [this](const NodeId& nodeId) { return editRow(nodeId); };
    OnDelNode = [this](const NodeId& nodeId) { return deleteRecord(nodeId); };
    // Viewing reports false whatever the dialog returned, since a look at a record changes no row.
    setOnOpenNode([this](const NodeId& nodeId) {
        openRow(nodeId, QStringLiteral("CK"));
        return false;
    });
    acVerify->setOnExecute([this] { actVerifyExecute(); });
    acUnVerify->setOnExecute([this] { actUnVerifyExecute(); });

    actAdd1 = frameAction(this, "actAdd1", "新建计提两费", 0);
    actAdd1->setOnExecute([this] { acAddExecute(); });
    actAdd2 = frameAction(this, "actAdd2", "新建预提摊销", 0);
    actAdd2->setOnExecute([this] { acAddYttxExecute(); });
    actCopy = frameAction(this, "actCopy", "复制", 18);
    actCopy->setOnExecute([this] { actCopyExecute(); });
    // Copying is greyed out only when a data set exists and is empty. Before one exists the action
    // stays enabled, and `actCopyExecute` itself stops when there is no current node.
    actCopy->setOnUpdate([this](Action* action) { action->setEnabled(!dataSet() || !dataSet()->isEmpty()); });
    for (Action* action : {actAdd1, actAdd2, actCopy})
        registerAction(action);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actCopy);

    // Unverified rows stand out in red whether or not verification is asked for.
    DBGridEh1->setRowColours([this](int row, bool selected) {
        RowColours colours = rowColours(row, selected);
        colours.text =
            ADODataSet1->value(row, u"L_CHECKED").toInt() == 0 ? QColor(Qt::red) : QColor(Qt::black);
        return colours;
    });
}

// Without a context or an account set the data set passed in comes back untouched. When the
// context has no values, `linkId_` keeps what an earlier load gave it and the period goes out
// empty.
DataSet* TfyjtForm::load(DataSet* current) {
    const auto context = readContext();
    if (!context) return current;
    if (!context->values.isEmpty()) linkId_ = context->values.value(QStringLiteral("lzqkvglbh")).toInt();
    const QString begin = context->values.value(QStringLiteral("begin"));
    const QString end = context->values.value(QStringLiteral("end"));
    if (ztbh_.isEmpty()) return current;
    QString feeNumberMode = QStringLiteral("0");
    // The fee-number parameter matters only for a list under a main flow. With link 0 the request
    // carries mode "0" and the column's visibility is left as it was.
    if (linkId_ != 0) {
        feeNumberMode =
            ReadAccountSysParam(ztbh_.toInt(), QStringLiteral("ZZPZ_LFZCYSGZJJT"), QStringLiteral("0"));
        FindColumn(QStringLiteral("vc_fybh"), false)->setVisible(feeNumberMode != u"0");
    }
    FindColumn(QStringLiteral("l_lb"), false)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const CallResult result = invoke(QStringLiteral("FYJT_List_Yth1"),
                                     Xml(QStringLiteral("Param"))
                                         .set(u"L_LZQKVGLBH", linkId_)
                                         .set(u"LFZCYSGZJJT", feeNumberMode)
                                         .set(u"ztbh", ztbh_)
                                         .set(u"begindate", begin)
                                         .set(u"enddate", end),
                                     QStringLiteral("获取两费"), MsgWarning);
    // Rows are replaced only after a successful call that brought records, so a failed one leaves
    // the former rows in place. The display format is set again after each new record set.
    if (result.ok() && result.records) {
        ADODataSet1->setRecordSet(result.records);
        ADODataSet1->setDisplayFormat(u"en_max", QStringLiteral("###,##0.00##"));
    }
    return ADODataSet1;
}

// The id comes from `nodeId`, but the fee type and account-set type are read from the current row,
// so the two must be the same record. The record is looked up under the list's account set, not
// the row's `l_ztbh`.
bool TfyjtForm::openRow(const NodeId& nodeId, const QString& action) {
    if (nodeId.isNull()) return false;
    const FeeRecord pair{nodeId.toInt(), ztbh_.toInt()};
    if (isAmortisationType(dataSet()->fieldValue(u"l_lb").toInt()))
        return OpenYttx(pair, dataSet()->fieldValue(u"vc_ztlx").toString(), action);
    return OpenJtlf(pair, action);
}

bool TfyjtForm::editRow(const NodeId& nodeId) {
    const FeeRecord pair{nodeId.toInt(), ztbh_.toInt()};
    if (isAmortisationType(dataSet()->fieldValue(u"l_lb").toInt()))
        return EditYttx(pair, dataSet()->fieldValue(u"vc_ztlx").toString());
    return EditJtlf(pair);
}

void TfyjtForm::acAddYttxExecute() {
    FeeRecord key;
    if (AddYttx(ztbh_, key, 0)) Refresh();
}

// The copy is linked to the main flow of the list. `pair` goes in as the source and comes back as
// the new record, which is not needed here because the list is refreshed whether or not the copy
// was saved.
void TfyjtForm::actCopyExecute() {
    const NodeId nodeId = GetCurrentNodeID();
    if (nodeId.isNull()) return;
    FeeRecord pair{nodeId.toInt(), ztbh_.toInt()};
    if (isAmortisationType(dataSet()->fieldValue(u"l_lb").toInt()))
        CopyYttx(pair, dataSet()->fieldValue(u"vc_ztlx").toString(), linkId_);
    else
        CopyJtlf(pair, linkId_);
    Refresh();
}

// With no current row `openRow` returns false before any dialog opens, and the refresh still runs.
void TfyjtForm::actVerifyExecute() {
    openRow(GetCurrentNodeID(), QStringLiteral("FH"));
    Refresh();
}

void TfyjtForm::actUnVerifyExecute() {
    openRow(GetCurrentNodeID(), QStringLiteral("QXFH"));
    Refresh();
}

bool TfyjtForm::deleteRecord(const NodeId& nodeId) {
    QString confirmation = QStringLiteral("请确认是否删除所选的条目");
    if (isAmortisationType(dataSet()->fieldValue(u"l_lb").toInt())) {
        // The parameter is read for the account set of the row itself. Only when it is "2" and the
        // row has account-set type "1" does the question warn that the group-level items go as
        // well; a rule row gets the plain question.
        const int rowSet = int(dataSet()->fieldValue(u"l_ztbh").toInt());
        if (ReadAccountSysParam(rowSet, QStringLiteral("FZGZ_YTTXFZCFMS"), QStringLiteral("1")) == u"2"
            && dataSet()->fieldValue(u"vc_ztlx").toString() == u"1")
            confirmation = QStringLiteral("您删除的是基金层面的条目，分组层面也将删除！");
    }
    if (msgBox(confirmation, QStringLiteral("确认删除"), MsgQuestionCancelDefault) != IdOk) return false;
    // One service deletes both kinds of record, so the fee type affects only the question above
    // and not the request.
    return send(QStringLiteral("Charge_YTDT_Del_Yth"),
                Xml(QStringLiteral("Param")).set(u"FundID", ztbh_.toInt()).set(u"ItemID", nodeId.toString()),
                QStringLiteral("计提两费及预提待摊删除条目"))
        .ok();
}

TBaseListFrame* CreateFyjtFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TfyjtForm>(owner, std::move(onGetParams));
}

} // namespace tdc
