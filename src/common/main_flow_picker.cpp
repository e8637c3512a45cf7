/*
 * Builds and runs the dialog that lists main flows and hands back the chosen one. SelectZjcyzlsxj
 * and SelectZjcyzls fill in the form's public fields, call LoadList once and then run it modally.
 * While it is open, a change of account set or date goes through cbZTChange, which refreshes
 * ztbhText and loads again. Rows arrive in ds1, which the list frame shows, and BtnOkClick copies
 * the current row's keys into the fields that the two functions read after exec.
 */
#include "main_flow_picker.h"

#include "common/base_list_frame.h"
#include "common/column_spec.h"
#include "common/pub_utils.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// The order here is the order of the columns. L_ID has no title or width but has to be in the
// rows, because OK reads the flow id from it. Code lists pair a stored value with its text: an
// L_CLBZ of 1 stands for 手工.
const ColumnSpec MainFlowColumns[] = {
    {"L_ID", "", 0, Align::Default, "", "", true},
    {"L_ZTBH", "账套", 112, Align::Left},
    {"VC_JJDM", "基金代码", 77},
    {"D_RQ", "销售日期", 87, Align::Center},
    {"D_QRRQ", "确认日期", 91, Align::Center},
    {"VC_JGMC", "机构名称", 172},
    {"L_SGSL", "申购份额", 112},
    {"EN_SGJE", "申购金额", 119, Align::Default, "#,##0.00"},
    {"L_CLBZ", "处理标志", 60, Align::Center, "", "1=手工;2=自动"},
    {"D_TCRQ", "退出日期", 91, Align::Center},
    {"VC_JGDM", "", 0, Align::Default, "", "", true},
    {"L_XH", "序号", 80, Align::Right},
    {"VC_ZLBH", "指令编号", 80},
    {"VC_XYBH", "协议编号", 80},
    {"VC_LX", "类型", 80, Align::Default, "", "1=委托;2=应收账款;3=理财产品"},
    {"VC_STXM", "所投项目名称", 80},
    {"D_QXR", "起息日", 80, Align::Center},
    {"D_DQR", "到期日", 80, Align::Center},
    {"L_YZTS", "运作天数", 80, Align::Right},
    {"EN_XYLV", "项目协议利率", 90, Align::Right},
    {"EN_YQSY", "产品预期收益率", 100},
    {"L_SYJSTS", "收益年计算天数", 100, Align::Right},
    {"EN_SYGM", "剩余规模", 100, Align::Default, "#,##0.00"},
    {"VC_BZ", "备注", 80},
};

const QString ListCaption = QStringLiteral("通道产品澜舟,获取TA申购列表");

} // namespace

// The columns must be applied first, as the dictionary is attached to one of them, l_ztbh.
void addMainFlowColumns(TBaseListFrame* frame) {
    applyColumns(frame->DBGridEh1, MainFlowColumns);
    frame->fillColumnDictionary(QStringLiteral("l_ztbh"), QStringLiteral("用户账套"));
}

void setMainFlowFormats(DataSet* dataSet, int shareDecimals) {
    for (const char* field : {"L_SGSL", "EN_SGJE", "EN_SYGM"})
        dataSet->setDisplayFormat(QString::fromLatin1(field), QStringLiteral("#,##0.00"));
    // This must come after the loop, which has just given L_SGSL two decimals; the later call
    // replaces that format with the account set's own. The two amount columns keep two decimals
    // whatever shareDecimals is.
    dataSet->setDisplayFormat(QStringLiteral("L_SGSL"), shareFormat(shareDecimals));
}

MainFlowPicker::MainFlowPicker(Variant variant, QWidget* parent)
    : TBaseDialogForm(parent), variant_(variant) {
    setObjectName(variant == Variant::DialogPicker ? QStringLiteral("TqvckzjcyzlsxjFrm")
                                                   : QStringLiteral("TqvckzjcyzlsFrm"));
    setWindowTitle(QStringLiteral("选择资金参与主流水"));
    LabelTitle->setText(QStringLiteral("查看并选择资金参与主流水"));
    LabelDesc->setText(QStringLiteral("从下面的资金参与主流水列表中勾选本次需要选择的主流水"));
    // The form brings its own foot with BtnOk and btnClose, so the base dialog's foot is hidden.
    PanelFoot->hide();

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    Panel4 = new QWidget(body());
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* filter = new QHBoxLayout(Panel4);
    filter->setContentsMargins(0, 0, 0, 0);
    cbZT = new BookCombo(Panel4);
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    dtpBegin = new DatePicker(Panel4);
    dtpBegin->setObjectName(QStringLiteral("dtpBegin"));
    dtpEnd = new DatePicker(Panel4);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    auto* label2 = new QLabel(QStringLiteral("账套"), Panel4);
    label2->setBuddy(cbZT);
    filter->addWidget(label2);
    filter->addWidget(cbZT);
    auto* label3 = new QLabel(QStringLiteral("日期 "), Panel4);
    label3->setBuddy(dtpBegin);
    filter->addSpacing(12);
    filter->addWidget(label3);
    filter->addWidget(dtpBegin);
    filter->addWidget(new QLabel(QStringLiteral("～"), Panel4));
    filter->addWidget(dtpEnd);
    filter->addStretch();
    layout->addWidget(Panel4);

    frmSelect = new TBaseListFrame(body());
    frmSelect->setObjectName(QStringLiteral("frmSelect"));
    addMainFlowColumns(frmSelect);
    frmSelect->setSortEnabled(true);
    // No record events here: the list is for choosing only.
    for (QAction* item : {frmSelect->NacAdd, frmSelect->NacEdit, frmSelect->NacDel, frmSelect->NacRefresh,
                          frmSelect->NacFind})
        item->setVisible(false);
    // Hiding the menu items does not stop an action from being executed in another way, so the
    // handlers are emptied as well.
    for (Action* action :
         {frmSelect->acAdd, frmSelect->acEdit, frmSelect->acDel, frmSelect->acRefresh, frmSelect->acFind})
        action->setOnExecute({});
    ds1 = new DataSet(this);
    // The frame gets its data by asking this handler, which always answers with the same ds1.
    // LoadList can therefore swap the records inside ds1 and call Refresh. ds1 has to exist before
    // the first Refresh below.
    frmSelect->OnRefresh = [this](DataSet*) { return ds1; };
    frmSelect->Refresh();
    layout->addWidget(frmSelect, 1);

    auto* panel2 = new QWidget(body());
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* foot = new QHBoxLayout(panel2);
    foot->setContentsMargins(0, 4, 0, 0);
    foot->addStretch();
    BtnOk = new QPushButton(QStringLiteral("确定"), panel2);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    btnClose = new QPushButton(QStringLiteral("取消"), panel2);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    foot->addWidget(BtnOk);
    foot->addWidget(btnClose);
    layout->addWidget(panel2);
    resize(fontMetrics().horizontalAdvance(u'M') * 80, fontMetrics().height() * 36);

    // The signals are connected last, so nothing that happens while the controls are being built
    // can start a load.
    connect(BtnOk, &QPushButton::clicked, this, &MainFlowPicker::BtnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbZT, &BookCombo::changed, this, &MainFlowPicker::cbZTChange);
    connect(dtpBegin, &DatePicker::changed, this, &MainFlowPicker::cbZTChange);
    connect(dtpEnd, &DatePicker::changed, this, &MainFlowPicker::cbZTChange);
}

// Select mode asks for the flows of ztbhText between the two dates; View mode asks for the single
// flow viewFlowId. An empty ztbhText loads nothing in either mode, so the caller must set it even
// when only a flow id matters.
void MainFlowPicker::LoadList() {
    if (ztbhText.isEmpty()) return;
    const int fundId = ztbhText.toInt();
    // The parameter is read only in Select mode, the one request that sends it. The text default
    // and the last argument differ on purpose of use: a parameter that is not set yields 0, while
    // one whose text is no number yields 1.
    int fzms = 0;
    if (mode == Mode::Select)
        fzms = ReadAccountSysParamInt(fundId, QStringLiteral("FZQS_FZMS"), QStringLiteral("0"), 1);
    const int decimals =
        ReadAccountSysParamInt(fundId, QStringLiteral("JCSZ_ZCFEXSWS"), QStringLiteral("2"), 2);
    CallResult result;
    if (mode == Mode::Select) {
        QString params = Xml(QStringLiteral("Param"))
                             .set(u"ztbh", ztbhText)
                             .set(u"begindate", dtpBegin->date())
                             .set(u"enddate", dtpEnd->date())
                             .set(u"lb", QStringLiteral("1"))
                             .set(u"fzms", fzms)
                             .text();
        // The dialogs' picker sends one extra blank just before the last two characters of the
        // parameter text; the main form's chooser sends the text as built.
        if (variant_ == Variant::DialogPicker) params.insert(params.size() - 2, u' ');
        result = invoke(QStringLiteral("TASgsh_List"), params, ListCaption);
    } else {
        result = invoke(QStringLiteral("TASgsh_List_Yth"),
                        Xml(QStringLiteral("Param")).set(u"lb", QStringLiteral("1")).set(u"id", viewFlowId),
                        ListCaption);
    }
    // A failed call or one without records leaves ds1 as it was, so the rows of the last
    // successful load stay on show.
    if (!result.ok() || !result.records) return;
    ds1->setRecordSet(result.records);
    // The formats are set again after each load because the share decimals depend on the account
    // set, which may have changed since.
    setMainFlowFormats(ds1, decimals);
    frmSelect->Refresh();
}

void MainFlowPicker::cbZTChange() {
    // An emptied account set becomes -1 and not an empty text, because LoadList returns at once on
    // an empty one and the list would not be reloaded.
    ztbhText = cbZT->value().isEmpty() ? QStringLiteral("-1") : cbZT->value();
    LoadList();
}

void MainFlowPicker::BtnOkClick() {
    chosenFlowId = int(ds1->fieldValue(u"l_id").toInt());
    // The dialogs' picker takes the account set from the chosen row, so that it belongs to the
    // chosen flow even if the combo held -1. The other variant leaves ztbhText alone, as its
    // caller gets the flow id only.
    if (variant_ == Variant::DialogPicker) ztbhText = ds1->fieldValue(u"l_ztbh").toString();
    accept();
}

bool SelectZjcyzlsxj(const QString& ztbh, const QString& dateText, MainFlowChoice& selection, int flowId,
                     bool selectMode) {
    MainFlowPicker form(MainFlowPicker::Variant::DialogPicker, QApplication::activeWindow());
    if (selectMode) {
        form.mode = MainFlowPicker::Mode::Select;
        form.ztbhText = ztbh;
        // With its signals blocked, filling the combo cannot reach cbZTChange, which would start a
        // load before the dates are set and could overwrite ztbhText.
        const QSignalBlocker blockBook(form.cbZT);
        form.cbZT->setValue(ztbh);
        const QDate date = textToDate(dateText, QDate(1899, 12, 30));
        // Both ends get the same date, so the list opens on a single day; the operator can widen
        // the range.
        form.dtpBegin->setDate(date);
        form.dtpEnd->setDate(date);
    } else {
        form.mode = MainFlowPicker::Mode::View;
        form.viewFlowId = flowId;
        form.ztbhText = ztbh;
        // A shown flow does not depend on the filter, so the filter row goes, and without BtnOk
        // there is nothing to choose.
        form.Panel4->hide();
        form.BtnOk->hide();
    }
    form.LoadList();
    if (form.exec() != QDialog::Accepted) return false;
    // Reached only after OK; on any other way out the caller's selection keeps its earlier
    // contents.
    selection = {form.ztbhText, form.chosenFlowId};
    return true;
}

// The mode is not set here, as the form starts in Select. Unlike the dialogs' picker it takes two
// separate dates.
int SelectZjcyzls(const QString& ztbh, const QString& beginDate, const QString& endDate, int currentId) {
    MainFlowPicker form(MainFlowPicker::Variant::MainFormChooser, QApplication::activeWindow());
    form.ztbhText = ztbh;
    {
        const QSignalBlocker blockBook(form.cbZT);
        form.cbZT->setValue(ztbh);
    }
    form.dtpBegin->setDate(textToDate(beginDate, QDate(1899, 12, 30)));
    form.dtpEnd->setDate(textToDate(endDate, QDate(1899, 12, 30)));
    form.LoadList();
    // The search needs loaded rows, so it follows LoadList. It puts the cursor on the present
    // flow, which OK then returns unless another row is picked; 0 means there is no present flow
    // to look for.
    if (currentId != 0) form.ds1->locate({QStringLiteral("l_id")}, {Value(currentId)}, false);
    if (form.exec() != QDialog::Accepted) return currentId;
    return form.chosenFlowId;
}

QToolButton* mainFlowButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btnzls"));
    button->setIcon(QIcon(QStringLiteral(":/icons/pick.svg")));
    button->setToolTip(QStringLiteral("选择资金参与主流水"));
    // The main flow is the first thing a record needs and has no field to type it in: Tab reaches
    // the button and Space or Enter opens the picker, so the record can be keyed in without the
    // mouse. A click leaves the focus where the operator was typing.
    button->setFocusPolicy(Qt::TabFocus);
    // After "请选择资金参与主流水" the focus is here: it must be seen.
    button->setStyleSheet(
        QStringLiteral("QToolButton:focus { border: 2px solid palette(highlight); border-radius: 3px; }"));
    return button;
}

} // namespace tdc
