/*
 * Lists the interest rate rows of one project in a dialog and adds or changes a single row in a
 * second form. The list's commands run AddXmll or OpenXmll, which fill that form and show it; its
 * OK button sends the row to the server and closes the form only on success. A row is identified
 * by its project id and adjustment date, in that order. The caller sets NewID, EditID and Mode
 * before the list is shown, because the first load reads them then.
 */
#include "project_rates.h"

#include "common/column_spec.h"
#include "common/dialog_records.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

const ColumnSpec RateColumns[] = {
    {"d_KSRQ", "调整日期", 80, Align::Center},
    {"L_JXTS", "计息天数", 80, Align::Right, ",0.##;-,0.##"},
    {"EN_LL", "利率(%)", 80, Align::Right, "0.000000"},
    {"L_ID", "", 0, Align::Default, "", "", true},
    {"l_ywlb", "", 0, Align::Default, "", "", true},
};

// No caption or icon is set here: bindButton copies them from the action at once and again
// whenever the action changes, so a text set on the button itself would be overwritten.
QToolButton* toolButton(QToolBar* bar, const char* name, Action* action) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bindButton(button, action);
    bar->addWidget(button);
    return button;
}

} // namespace

// ---- TXmlllistForm ------------------------------------------------------------------------

TXmlllistForm::TXmlllistForm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TXmlllistForm"));
    setWindowTitle(QStringLiteral("项目利率设置"));
    PanelHead->hide();
    PanelFoot->hide();
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(body());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    frmckll = new TBaseListFrame(body());
    frmckll->setObjectName(QStringLiteral("frmckll"));
    adolist = new DataSet(this);
    applyColumns(frmckll->DBGridEh1, RateColumns);
    // The order of these two fields matters: deleteRow and OpenXmll read value 0 of a node as the
    // project id and value 1 as the date, and AddXmll builds its key the same way.
    frmckll->setLookField(QStringLiteral("L_MAINID;D_KSRQ"));
    frmckll->OnAddNode = [this](NodeId& nodeId) { return AddXmll(nodeId, projectId()); };
    frmckll->OnEditNode = [](const NodeId& nodeId) { return OpenXmll(nodeId, false); };
    frmckll->setOnOpenNode([](const NodeId& nodeId) { return OpenXmll(nodeId, true); });
    frmckll->OnDelNode = [this](const NodeId& nodeId) { return deleteRow(nodeId); };
    frmckll->OnRefresh = [this](DataSet* current) { return load(current); };
    frmckll->setSortEnabled(true);
    frmckll->acFind->setVisible(false);
    // The buttons decide, not the row: an empty list keeps 查看, 编辑 and 删除, which then do nothing.
    for (Action* action : {frmckll->acOpen, frmckll->acRefresh, frmckll->acClose})
        action->setOnUpdate([](Action* a) { a->setEnabled(true); });
    // The rule reads the ids each time it runs, so it follows what the caller sets later. With
    // Mode 3, NewID 57 and EditID 12 the id is 57 and the commands are on; with Mode 2 and EditID
    // 0 they stay off.
    for (Action* action : {frmckll->acAdd, frmckll->acEdit, frmckll->acDel})
        action->setOnUpdate([this](Action* a) { a->setEnabled(editable_ && projectId() > 0); });
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", frmckll->acOpen);
    tsAdd = toolButton(ToolBar1, "tsAdd", frmckll->acAdd);
    tsEdit = toolButton(ToolBar1, "tsEdit", frmckll->acEdit);
    tsDel = toolButton(ToolBar1, "tsDel", frmckll->acDel);
    tsRefresh = toolButton(ToolBar1, "tsRefresh", frmckll->acRefresh);
    tsClose = toolButton(ToolBar1, "tsClose", frmckll->acClose);
    layout->addWidget(ToolBar1);
    layout->addWidget(frmckll, 1);
    // The starting size follows the font, so a larger font gives a larger dialog; showEvent may
    // widen it further.
    resize(fontMetrics().horizontalAdvance(u'M') * 28, fontMetrics().height() * 22);
    frmckll->updateActions();
}

// The flag only takes effect when the enable rules run, so they are run again right away.
void TXmlllistForm::setEditable(bool editable) {
    editable_ = editable;
    frmckll->updateActions();
}

void TXmlllistForm::showEvent(QShowEvent* event) {
    TBaseDialogForm::showEvent(event);
    if (loaded_) return;
    // Raised before the load, so that a later show, or one arriving while the load is still
    // running, neither loads nor resizes again.
    loaded_ = true;
    frmckll->Refresh();
    frmckll->BringToFront();
    // The rate is read to its sixth decimal: every column shows whole, without scrolling sideways.
    QTableView* grid = frmckll->DBGridEh1;
    // The width the grid needs without sideways scrolling: row header, all columns, a vertical
    // scroll bar whether or not it is showing, and the frame on both sides.
    const int columns = grid->verticalHeader()->width() + grid->horizontalHeader()->length()
                        + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
    if (grid->width() < columns) {
        const int room = screen() ? screen()->availableGeometry().width() : columns;
        // The dialog grows by what the grid lacks: at 500 wide with a grid of 460 that needs 520,
        // it becomes 560, unless the screen's free width is less.
        resize(std::min(width() + columns - grid->width(), room), height());
    }
}

// Returns the data set the list is to show. A failed call hands back the current one, so the rows
// already on display are kept; adolist stands in when there is none yet.
DataSet* TXmlllistForm::load(DataSet* current) {
    if (projectId() <= 0) return current ? current : adolist; // rows never hang under id 0
    const CallResult result =
        invoke(QStringLiteral("XMRate_list"), Xml(QStringLiteral("param")).set(u"id", projectId()),
               QStringLiteral("获取项目利率列表"));
    if (result.ok() && result.records) {
        adolist->setRecordSet(result.records);
        return adolist;
    }
    return current ? current : adolist;
}

bool TXmlllistForm::deleteRow(const NodeId& nodeId) {
    if (msgBox(QStringLiteral("请确认是否删除所选的条目"), QStringLiteral("确认删除"),
               MsgQuestionCancelDefault)
        != IdOk)
        return false;
    // Both halves of the key are sent, because the project id is shared by all rows of the list.
    const Reply reply = gateway::call(QStringLiteral("xmll_del"), Xml(QStringLiteral("param"))
                                                                      .set(u"id", nodeId.toInt())
                                                                      .set(u"ksrq", nodeId.value(1).toDate())
                                                                      .text());
    if (reply.failed()) {
        msgBox(reply.error, QStringLiteral("项目利率删除条目"), MsgWarning);
        return false;
    }
    return true;
}

// ---- TxmllsetForm -------------------------------------------------------------------------

TxmllsetForm::TxmllsetForm(Mode mode, QWidget* parent) : TBaseDialogForm(parent), mode_(mode) {
    setObjectName(QStringLiteral("TxmllsetForm"));
    setWindowTitle(mode == Mode::Add ? QStringLiteral("项目利率设置_新增")
                                     : QStringLiteral("项目利率设置_修改"));
    LabelDesc->setText(QStringLiteral("维护项目利率信息"));
    setKeyHandling(KeyHandling::OwnHandler);
    dtpksrq = new DatePicker(body());
    dtpksrq->setObjectName(QStringLiteral("dtpksrq"));
    edtjxts = new AmountEdit(body());
    edtjxts->setObjectName(QStringLiteral("edtjxts"));
    edtjxts->setDecimals(2);
    edtjxts->setDisplayFormat(QStringLiteral(",0.##;-,0.##"));
    edtjxts->setMaxLength(19);
    // The bound lets zero through but no negative amount: -0.01 is refused while typing, and
    // -0.0001 itself rounds to 0 at two decimals.
    edtjxts->setMinValue(*Decimal::parse(u"-0.0001"));
    edtjxts->setToolTip(QStringLiteral("不包含本值"));
    edtjxts->setValue(Decimal(365));
    edtLL = new AmountEdit(body());
    edtLL->setObjectName(QStringLiteral("edtLL"));
    // Must come before a rate is put in, since setValue rounds to the decimals in force: at the
    // default of 2, a rate of 4.354321 would become 4.35.
    edtLL->setDecimals(6);
    // The number held is the percentage itself: 4.35 shows as 4.350000% and is sent as 4.35, not
    // as 0.0435.
    edtLL->setDisplayFormat(QStringLiteral(",0.000000%"));
    edtLL->setMaxLength(14);
    edtLL->setMinValue(Decimal());
    // Typing 10000 is refused at its fifth digit, as 1000 is still within the limit.
    edtLL->setMaxValue(*Decimal::parse(u"9999.999999"));
    edtLL->setToolTip(QStringLiteral("税后计息利率"));
    edtLL->setValue(Decimal());
    FormGrid grid(body());
    grid.addRow(QStringLiteral("调整日期"), dtpksrq);
    grid.addRow(QStringLiteral("计息天数"), edtjxts);
    grid.addRow(QStringLiteral("利率(%)"), edtLL);
    grid.addStretch();
    connect(BBtnOK, &QPushButton::clicked, this, &TxmllsetForm::BtnOkClick);
}

// The server's answer decides: it refuses duplicate dates and values out of range in a sentence.
void TxmllsetForm::BtnOkClick() {
    // Adding and editing send the same four values. In an edit the date cannot be changed in the
    // form, so it still names the stored row.
    const QString params = Xml(QStringLiteral("Param"))
                               .set(u"ksrq", dtpksrq->date())
                               .set(u"ll", edtLL->value())
                               .set(u"id", projectId)
                               .set(u"jxts", edtjxts->value())
                               .text();
    const bool adding = mode_ == Mode::Add;
    // On failure the form stays open with the operator's entries, ready for another try.
    if (!send(adding ? QStringLiteral("xmll_add") : QStringLiteral("xmll_edit"), params,
              adding ? QStringLiteral("项目利率新增条目") : QStringLiteral("项目利率修改条目"))
             .ok())
        return;
    accept();
}

bool AddXmll(NodeId& nodeId, int projectId) {
    TxmllsetForm form(TxmllsetForm::Mode::Add, QApplication::activeWindow());
    form.projectId = projectId;
    form.dtpksrq->setDate(GetDefaultBizDate());
    if (form.exec() != QDialog::Accepted) return false;
    // Written only after the server took the row, so a cancelled form leaves the caller's node as
    // it was.
    nodeId = NodeId(QList<Value>{Value(projectId), Value(form.dtpksrq->date())});
    return true;
}

bool OpenXmll(const NodeId& nodeId, bool readOnly) {
    if (nodeId.isNull()) return false;
    TxmllsetForm form(TxmllsetForm::Mode::Edit, QApplication::activeWindow());
    form.projectId = int(nodeId.toInt());
    const QDate day = nodeId.value(1).toDate();
    // The row is fetched from the server by its key, not copied from the grid, so the form starts
    // from the stored values.
    const auto records =
        loadRecordToEdit(QStringLiteral("xmll_item"),
                         Xml(QStringLiteral("Param")).set(u"id", form.projectId).set(u"ksrq", day),
                         QStringLiteral("项目利率修改"));
    if (!records) return false; // the defaults would be saved over the row
    form.dtpksrq->setDate(records->value(0, u"d_KSRQ").toDate());
    // These replace the constructor's defaults of rate 0 and 365 days.
    loadStoredAmount(form.edtLL, records->value(0, u"EN_LL"));
    loadStoredAmount(form.edtjxts, records->value(0, u"l_jxts"));
    // The date is part of the key.
    form.dtpksrq->setEnabled(false);
    form.SetControlReadOnly(form.dtpksrq, true);
    if (readOnly) {
        form.SetControlReadOnly(form.edtjxts, true);
        form.SetControlReadOnly(form.edtLL, true);
        // OK is the button that sends the row, so a view goes without it.
        form.BBtnOK->hide();
        form.BBtnCancel->setText(QStringLiteral("关闭"));
    }
    return form.exec() == QDialog::Accepted;
}

} // namespace tdc
