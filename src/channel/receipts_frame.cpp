/*
 * Shows the fund receipts and payments as a grid in which records can be added, opened, edited,
 * deleted and verified. The constructor hands the base frame its callbacks: load fills
 * ADODataSet1, the two entry routines open the dialogs, and deleteRecord removes a record after
 * its checks. The mouse and Ctrl+A build a choice of rows in selected_, which both the painting
 * and the delete checks read. That choice is held as record ids, while the anchor of a range is a
 * row number. Settings decide whether verification shows at all and whether it colours the text.
 */
#include "receipts_frame.h"

#include "channel/fee_frame.h"
#include "channel/receipts_dialogs.h"
#include "common/column_spec.h"
#include "common/pub_utils.h"
#include "platform/book_combo.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tdc {

namespace {

// Order matters here: the constructor freezes the first three columns, so the account set, voucher
// date and category stay in place while the rest scrolls. The entries with an empty title and
// width 0 show nothing to the user.
const ColumnSpec ReceiptColumns[] = {
    {"l_ztbh", "账套", 200, Align::Left},
    {"D_DATE", "凭证日期", 120, Align::Center},
    {"l_lbmx", "收付类别", 120},
    {"VC_JFKMMC", "借方科目", 200},
    {"VC_DFKMMC", "贷方科目", 200},
    {"vc_lxsrkmmc", "费用科目", 160, Align::Default, "", "", true},
    {"vc_zy", "摘要", 160},
    {"EN_WBJZJE", "金额", 100, Align::Default, ",##0.00"},
    {"L_ID", "", 0, Align::Default, "", "", true},
    {"L_BH", "", 0, Align::Default, "", "", true},
    {"D_YERQ", "", 0, Align::Default, "", "", true},
    {"l_clbz", "处理标志", 80, Align::Center, "", "1=手工;2=自动"},
    {"vc_llr", "修改人", 80, Align::Left},
    {"vc_fhr", "复核人", 80, Align::Left},
};

// Background of a row held in selected_ that the grid itself does not paint as selected.
const QColor ChosenRow(0xE4, 0xEE, 0xFA);

} // namespace

TRczjsf_ZjzjsfForm::TRczjsf_ZjzjsfForm(QWidget* owner)
    : LeafListFrame(owner, {"资金收付", "  导出  ", "  打印  ", 19}) {
    // Never shown: deleteRecord asks this combo for the user's rights on the account set of each
    // row.
    cbZt = new BookCombo(this);
    cbZt->setObjectName(QStringLiteral("cbZt"));
    cbZt->hide();
    applyColumns(DBGridEh1, ReceiptColumns);
    DBGridEh1->setFrozenColumns(3);
    fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
    fillColumnDictionary(QStringLiteral("vc_llr"), QStringLiteral("用户列表"));
    PanelSM = verifyLegend(this);
    layout()->addWidget(PanelSM);
    // The value 3 hides the legend, both verify actions and the vc_fhr column; every other value
    // shows them. It is read once, at construction, so a changed setting reaches these controls
    // with the next frame.
    const bool verifying =
        ReadAccountSysParamInt(0, QStringLiteral("TDYTH_ZJSF"), QStringLiteral("1"), 1) != 3;
    PanelSM->setVisible(verifying);
    acVerify->setVisible(verifying);
    acUnVerify->setVisible(verifying);
    FindColumn(QStringLiteral("vc_fhr"), false)->setVisible(verifying);
    if (verifying) fillColumnDictionary(QStringLiteral("vc_fhr"), QStringLiteral("用户列表"));

    setLookField(QStringLiteral("L_ID,L_ZTBH,D_DATE"));
    OnRefresh = [this](DataSet* current) { return load(current); };
    // A new record takes its voucher date from begin_, which load keeps from the list's own
    // parameters.
    OnAddNode = [this](NodeId& nodeId) {
        return AddRczjsfZjzjsf(ztbh_, begin_, nodeId, QStringLiteral("3109"), 0);
    };
    // Editing and opening use the same routine; only the viewOnly flag tells them apart.
    OnEditNode = [](const NodeId& nodeId) { return OpenRczjsfZjzjsf(nodeId, false, QStringLiteral("3110")); };
    OnDelNode = [this](const NodeId& nodeId) { return deleteRecord(nodeId); };
    setOnOpenNode(
        [](const NodeId& nodeId) { return OpenRczjsfZjzjsf(nodeId, true, QStringLiteral("3110")); });
    acVerify->setOnExecute([this] { acVerifyExecute(); });
    acUnVerify->setOnExecute([this] { acUnVerifyExecute(); });

    connect(DBGridEh1, &DataGrid::cellPressed, this,
            [this](int row, int, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                // Other buttons, and presses with a negative row, leave the choice as it is.
                if (button == Qt::LeftButton && row >= 0) DBGridEh1CellClick(row, modifiers);
            });
    connect(DBGridEh1, &DataGrid::keyPressed, this, [this](QKeyEvent* event) {
        if (event->key() == Qt::Key_A && event->modifiers() & Qt::ControlModifier) {
            selectAll();
            event->accept();
        }
    });
    // The setting is read with each load, never while painting.
    DBGridEh1->setRowColours([this](int row, bool selected) {
        // The base colours come first, then the tint of a chosen row, then the text colour: black
        // when L_CHECKED is not zero, red when it is. The text colour applies to selected rows
        // too.
        RowColours colours = rowColours(row, selected);
        if (!selected && selected_.contains(rowId(row))) colours.background = ChosenRow;
        if (colourByVerification_)
            colours.text =
                ADODataSet1->value(row, u"L_CHECKED").toInt() != 0 ? QColor(Qt::black) : QColor(Qt::red);
        return colours;
    });
}

// The choice is stored by this id and not by row number, so it still points at the same records
// when a reload changes their order.
QString TRczjsf_ZjzjsfForm::rowId(int row) const {
    return ADODataSet1->value(row, u"l_id").toString();
}

// Without a context the data set passed in goes back untouched. When the call fails or brings no
// records, ADODataSet1 keeps its earlier rows.
DataSet* TRczjsf_ZjzjsfForm::load(DataSet* current) {
    const auto context = readContext();
    if (!context) return current;
    // A context without values keeps the date of an earlier load.
    if (!context->values.isEmpty()) begin_ = context->values.value(QStringLiteral("begin"));
    colourByVerification_ =
        ReadAccountSysParamInt(0, QStringLiteral("TDYTH_ZJSF"), QStringLiteral("2"), 2) != 3;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CallResult result = invoke(QStringLiteral("OtherFee_QSKJZ_List_Yth"), context->text,
                                     QStringLiteral("获取直接资金收付列表"), MsgError);
    QApplication::restoreOverrideCursor();
    if (result.ok() && result.records) {
        ADODataSet1->setRecordSet(result.records);
        ADODataSet1->setDisplayFormat(u"EN_WBJZJE", QStringLiteral(",##0.00"));
    }
    return ADODataSet1;
}

// A plain click chooses one row, Ctrl toggles it, and Shift chooses the range from the anchor.
// Shift does not move the anchor: after a click on row 2, Shift on 5 gives rows 2 to 5, and Shift
// on 0 then gives 0 to 2.
void TRczjsf_ZjzjsfForm::DBGridEh1CellClick(int row, Qt::KeyboardModifiers modifiers) {
    if (ADODataSet1->isEmpty()) return;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (!shift || anchor_ == -1) anchor_ = row;
    if (shift) {
        selected_.clear();
        // The anchor may come from a longer list, so the end is cut to the last row: anchor 9, a
        // list of 4 rows and Shift on row 1 give rows 1 to 3.
        const int last = std::min(std::max(anchor_, row), ADODataSet1->recordCount() - 1);
        for (int r = std::min(anchor_, row); r <= last; ++r)
            selected_ << rowId(r);
    } else {
        if (!(modifiers & Qt::ControlModifier)) selected_.clear();
        const QString id = rowId(row);
        // removeOne returns true when the id was there, which makes this a toggle. After a plain
        // click the list is empty, so the id is added.
        if (!selected_.removeOne(id)) selected_ << id;
    }
    DBGridEh1->viewport()->update();
}

// Adds to the choice without duplicates; ids already chosen keep their place in the order.
void TRczjsf_ZjzjsfForm::selectAll() {
    for (int row = 0; row < ADODataSet1->recordCount(); ++row)
        if (!selected_.contains(rowId(row))) selected_ << rowId(row);
    DBGridEh1->viewport()->update();
}

// Deletes at most the one record nodeId names; the other chosen rows only go through the checks.
// The result is true only once the server has deleted the record.
bool TRczjsf_ZjzjsfForm::deleteRecord(const NodeId& nodeId) {
    if (msgBox(QStringLiteral("是否删除所选的记录"), QStringLiteral("确认删除"), MsgQuestionCancelDefault)
        != IdOk)
        return false;
    if (ADODataSet1->isEmpty()) return false;
    const QString current = nodeId.toString();
    // The row that goes is always checked, whatever the mouse chose.
    QStringList chosen = selected_;
    if (!chosen.contains(current)) chosen << current;

    QStringList working = chosen, refused;
    for (int row = 0; row < ADODataSet1->recordCount(); ++row) {
        const QString id = rowId(row);
        if (!chosen.contains(id)) continue;
        const int ztbh = int(ADODataSet1->value(row, u"l_ztbh").toInt());
        if (!(cbZt->getBookGrant(ztbh) & BookCombo::GrantDelete)) {
            working.removeOne(id);
            refused << QString::number(ztbh);
        }
    }
    if (!refused.isEmpty()) {
        const int answer =
            msgBox(u"选择的账套中，[" + refused.join(u',') + u"]不具有操作权限，是否对这些账套忽略操作?",
                   QStringLiteral("询问"), MsgQuestion);
        // Rows without the delete right leave the choice whichever answer the user gives.
        selected_ = working;
        if (answer != IdOk) return false;
    }
    chosen = working;
    int withVouchers = 0;
    for (const QString& id : chosen) {
        const CallResult vouchers = invoke(QStringLiteral("FindPZByLSID_SDJZ"),
                                           Xml(QStringLiteral("Param"))
                                               .set(u"LSID", id)
                                               .set(u"TABLENAME", QStringLiteral("TQSKJZLS"))
                                               .set(u"FIELDNAME", QStringLiteral("L_ID")),
                                           QStringLiteral("校验流水是否有凭证"));
        if (!vouchers.ok()) {
            if (vouchers.error.isEmpty()) continue;
            working = chosen;
            withVouchers = 0;
            break;
        }
        // Records with vouchers are dropped from working, not from chosen, because the loop is
        // running over chosen.
        if (vouchers.first(u"FindCount").toInt() > 0) {
            ++withVouchers;
            working.removeOne(id);
        }
    }
    if (withVouchers > 0) {
        const int answer = msgBox(u"选择的记录中有" + QString::number(withVouchers)
                                      + u"条记录已经生成凭证，不能删除，是否对这些记录忽略操作?",
                                  QStringLiteral("询问"), MsgQuestion);
        selected_ = working;
        if (answer != IdOk) return false;
    }
    // Either check may have dropped the current row; then nothing is sent.
    if (!working.contains(current)) return false;
    if (!send(QStringLiteral("OtherFee_QSKJZ_Del_Yth"),
              Xml(QStringLiteral("Param")).set(u"l_id", nodeId.value()),
              QStringLiteral("删除直接资金收付记录"), MsgError)
             .ok())
        return false;
    // The next delete would otherwise check a record that is gone.
    selected_.removeOne(current);
    return true;
}

// Works on the current row, not on the chosen ones. The reload at the end runs in every case, so
// the grid shows the state the server holds.
void TRczjsf_ZjzjsfForm::verify(bool on) {
    const NodeId nodeId = GetCurrentNodeID();
    if (!nodeId.isNull()) {
        send(on ? QStringLiteral("Verify_Zjsf_Yth") : QStringLiteral("UnVerify_Zjsf_Yth"),
             Xml(QStringLiteral("param")).set(u"ID", nodeId.value()), QString());
    }
    Refresh();
}

void TRczjsf_ZjzjsfForm::acVerifyExecute() {
    verify(true);
}
void TRczjsf_ZjzjsfForm::acUnVerifyExecute() {
    verify(false);
}

TBaseListFrame* CreateRczjsfZjzjsfFrame(QWidget* owner, int, TGetParamsEvent onGetParams) {
    return createLeafFrame<TRczjsf_ZjzjsfForm>(owner, std::move(onGetParams));
}

} // namespace tdc
