/*
 * Enters, edits and shows fund subscriptions, redemptions and dividends, one dialog for each, on a
 * shared base that holds the account set, fund code, dates and institution. An Add or Open routine
 * creates the dialog, sets its mode and key, fills or loads the controls and runs it; the OK
 * handler checks the input, sends the record and closes only on success. Each dialog's fields()
 * list drives loading, saving and the view lock alike, so a field is described in one place. The
 * account set comes first in the flow: choosing it refills the fund codes and reads the settings
 * that decide precision, limits and visible fields. Redemptions and dividends also need a main
 * flow, kept in linkId.
 */
#include "ta_dialogs.h"

#include "common/dialog_records.h"
#include "common/field_binding.h"
#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/memo_edit.h"
#include "platform/message_box.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// Twelve digits before the point and two after it. The literal always parses, so the result can be
// dereferenced without a test.
const Decimal AmountCap = *Decimal::parse(u"999999999999.99");

// The largest share amount with `decimals` places: 10^12 less one unit of the last place.
Decimal shareCap(int decimals) {
    // With 4 decimals this gives 999999999999.9999. The smallest unit used is one tenth, so a
    // setting of 0 gives 999999999999.9.
    return Decimal(1000000000000LL) - Decimal::fromUnits(1, std::max(decimals, 1));
}

} // namespace

// ---- TaDialog --------------------------------------------------------------------

TaDialog::TaDialog(QWidget* parent) : TBaseDialogForm(parent) {
    // The shared controls are created here but not laid out; each derived constructor places them
    // in its own grid.
    cbZT = new BookCombo(body());
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    cbZT->setEntryID(1);
    cbJJDM = new ValueCombo(body());
    cbJJDM->setObjectName(QStringLiteral("cbJJDM"));
    dtpYWRQ = new DatePicker(body());
    dtpYWRQ->setObjectName(QStringLiteral("dtpYWRQ"));
    dtpQRRQ = new DatePicker(body());
    dtpQRRQ->setObjectName(QStringLiteral("dtpQRRQ"));
    cbJG = new ValueCombo(body());
    cbJG->setObjectName(QStringLiteral("cbJG"));
    lbSgrq = new QLabel(QStringLiteral("销售日期"), body());
    lbSgrq->setObjectName(QStringLiteral("lbSgrq"));
    // Connected in the base, so a changed confirmation date moves the business date in all three
    // dialogs.
    connect(dtpQRRQ, &DatePicker::changed, this, &TaDialog::dtpQRRQChange);
}

// The account set as the number under which the settings are read.
int TaDialog::fundId() const {
    return cbZT->value().toInt();
}

// Starts every amount at zero with two decimals. Callers that need shares, days, rates or codes
// change the decimals afterwards.
AmountEdit* TaDialog::amountEdit(QWidget* parent, const char* name, const QString& format) {
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(2);
    edit->setDisplayFormat(format);
    edit->setValue(Decimal());
    return edit;
}

// Returns false only when the call fails. A successful call without records is true and leaves
// just the blank entry.
bool TaDialog::fillInstitutions() {
    cbJG->clear();
    // The blank first entry lets a record be saved without an institution.
    cbJG->addItemValue(QString(), QString());
    const CallResult result =
        invoke(QStringLiteral("Get_TaXssList"), QString(), QStringLiteral("获取机构信息"));
    if (!result.ok()) return false;
    if (result.records)
        for (int row = 0; row < result.records->rowCount(); ++row) {
            // The shown text is the code, one blank and the name, while the stored value is the
            // code alone. institutionName relies on that blank to get the name back.
            const QString code = result.records->value(row, u"VC_JGDM").toString();
            cbJG->addItemValue(code + u' ' + result.records->value(row, u"VC_JGMC").toString(), code);
        }
    return true;
}

// Must run before a stored fund code is loaded, because it empties the list and selects the first
// entry. The fields() lists keep to this by naming cbZT ahead of cbJJDM.
void TaDialog::fillFundCodes() {
    const CallResult result = invoke(QStringLiteral("TASgsh_GetJJDM"),
                                     Xml(QStringLiteral("Param")).set(u"ztbh", cbZT->value()).set(u"flag", 1),
                                     QStringLiteral("获取账套的基金代码"));
    // A set whose codes cannot be read must not keep another set's codes to save.
    cbJJDM->clear();
    if (!result.ok() || result.rowCount() == 0) return;
    // The fund's name is what the user sees; its code is the value that is saved.
    for (int row = 0; row < result.records->rowCount(); ++row)
        cbJJDM->addItemValue(result.records->value(row, u"jjmc").toString(),
                             result.records->value(row, u"jjdm").toString());
    cbJJDM->setCurrentIndex(0);
}

// Asks the server for the date at offset -1 from the confirmation date in this account set and
// puts it into the business date. If the call fails, returns no row or gives an invalid date, the
// business date stays as it was.
void TaDialog::dtpQRRQChange() {
    const auto params = Xml(QStringLiteral("Param"))
                            .set(u"FundID", cbZT->value())
                            .set(u"Date", daySerial(dtpQRRQ->date()))
                            .set(u"Offset", -1);
    const CallResult result =
        invoke(QStringLiteral("Get_Fund_DateOffset"), params, QStringLiteral("获取业务日期"));
    if (result.ok() && result.rowCount() > 0) {
        const QDate date = result.first(u"D_DATE").toDate();
        if (date.isValid()) dtpYWRQ->setDate(date);
    }
}

// Applies the settings of the chosen account set: the caption of the business date and, where the
// dialog has a share field, that field's precision and largest value. The dividend dialog has no
// share field and passes null.
void TaDialog::applyAccountSet(AmountEdit* shares) {
    const int fund = fundId();
    lbSgrq->setText(ReadAccountSysParam(fund, QStringLiteral("TAQS_SFAGZRQS"), QStringLiteral("1")) == u"2"
                        ? QStringLiteral("定价日期")
                        : QStringLiteral("销售日期"));
    if (!shares) return;
    // Both the format and the cap below follow this setting, so they change with the account set.
    const int decimals =
        ReadAccountSysParamInt(fund, QStringLiteral("JCSZ_ZCFEXSWS"), QStringLiteral("2"), 2);
    const QString zeros(std::max(decimals, 0), u'0');
    // A stored value with more decimals keeps them: the format widens, it never cuts.
    const int shown = std::max(decimals, shares->value().normalized().scale());
    // With a setting of 2 and 12.3456 already in the field, shown is 4 and all four places can be
    // held.
    shares->setDecimals(shown);
    shares->setDisplayFormat(u"#,##0." + zeros + u";-#,##0." + zeros);
    shares->setMaxValue(shareCap(decimals));
}

// Used by the redemption and dividend dialogs, which cannot be saved without a main flow. The head
// panel must already have its layout.
void TaDialog::addMainFlowHead() {
    lbl1 = new QLabel(QStringLiteral("＊资金参与主流水"), PanelHead);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    btnzls = mainFlowButton(PanelHead);
    PanelHead->layout()->addWidget(lbl1);
    PanelHead->layout()->addWidget(btnzls);
}

// Reads the setting of the account set now in cbZT on each call, so the answer is meaningful only
// after cbZT has been filled.
bool TaDialog::keepsDetailCodes() const {
    return ReadAccountSysParam(fundId(), QStringLiteral("SSJJASGMX"), QStringLiteral("1")) == u"1";
}

// Turns an edit dialog into a viewer. With the OK button hidden the save handler cannot be
// clicked, and the remaining button reads as close.
void TaDialog::showViewOnly(const QString& title, const QList<QWidget*>& controls) {
    setWindowTitle(title);
    cbZT->setEntryID(0);
    for (QWidget* control : controls)
        SetControlReadOnly(control, true);
    BBtnOK->hide();
    BBtnCancel->setText(QStringLiteral("关闭"));
}

// Lets the user pick the main flow for the current account set and confirmation date. A cancelled
// choice returns false and changes neither cbZT nor linkId.
bool TaDialog::chooseMainFlow() {
    MainFlowChoice choice;
    if (!SelectZjcyzlsxj(cbZT->value(), dateToText(dtpQRRQ->date()), choice, linkId, addMode)) return false;
    // The account set follows the chosen flow, so flow and account set in the saved record belong
    // together.
    cbZT->setValue(choice.ztbh);
    linkId = choice.flowId;
    return true;
}

// Takes the name out of the combo's text by cutting after the first blank: "0012 North Branch"
// gives "North Branch". Later blanks stay in the name, and a text without a blank, such as the
// empty entry, comes back whole.
QString TaDialog::institutionName() const {
    const QString text = cbJG->text();
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.mid(blank + 1);
}

// The && stops at the first missing value, so the user sees one message at a time. The flag sets
// the style of the message, which differs between the dialogs.
bool TaDialog::checkAccountAndFund(int flag) {
    return require(cbZT->hasValue(), QStringLiteral("请选择帐套"), cbZT, QStringLiteral("提示"), flag)
           && require(!cbJJDM->value().isEmpty(), QStringLiteral("请选择基金代码"), cbJJDM,
                      QStringLiteral("提示"), flag);
}

// ---- TTTdcpythAAllotForm -----------------------------------------------------------------

TTTdcpythAAllotForm::TTTdcpythAAllotForm(QWidget* parent) : TaDialog(parent) {
    setObjectName(QStringLiteral("TTTdcpythAAllotForm"));
    setWindowTitle(QStringLiteral("申购_新增"));
    LabelDesc->setText(QStringLiteral("维护TA申购记录"));
    setKeyHandling(KeyHandling::None);

    auto* layout = new QVBoxLayout(body());
    auto* GroupBox1 = new QGroupBox(QStringLiteral("基本信息"), body());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1);
    // The base made these controls children of body(); they move into the group box whose grid
    // holds them.
    cbZT->setParent(GroupBox1);
    cbJJDM->setParent(GroupBox1);
    dtpYWRQ->setParent(GroupBox1);
    dtpQRRQ->setParent(GroupBox1);
    lbSgrq->setParent(GroupBox1);
    edtSGSL = amountEdit(GroupBox1, "edtSGSL", QStringLiteral(",0.0000;-,0.0000"));
    // Only a starting value: applyAccountSet replaces the decimals and the format once an account
    // set is chosen.
    edtSGSL->setDecimals(4);
    edtSGSL->setMaxLength(18);
    edtSGJE = amountEdit(GroupBox1, "edtSGJE");
    edtSGJE->setMaxLength(18);
    btnJSFE = new QPushButton(QStringLiteral("计算份额"), GroupBox1);
    btnJSFE->setObjectName(QStringLiteral("btnJSFE"));
    btnJSFE->setToolTip(QStringLiteral("计算份额"));
    cbJG->setParent(GroupBox1);
    dtpTCRQ = new DatePicker(GroupBox1);
    dtpTCRQ->setObjectName(QStringLiteral("dtpTCRQ"));
    // The tick in the picker says whether there is an exit date at all, so the date behind an
    // unticked box does not count as entered.
    dtpTCRQ->setShowCheckbox(true);
    dtpTCRQ->setProperty("ownChangeHandler", true);
    CheckBox = new QCheckBox(QStringLiteral("录入资金辅助信息"), GroupBox1);
    CheckBox->setObjectName(QStringLiteral("CheckBox"));
    edtsgmxdm = amountEdit(GroupBox1, "edtsgmxdm", QStringLiteral("#;-#"));
    edtsgmxdm->setDecimals(0);
    edtsgmxdm->setMaxLength(6);
    edtsgmxdm->setMaxValue(Decimal(999999));
    edtsgmxdm->setMinValue(Decimal()); // a detail code takes digits only, never a minus
    lbl8 = new QLabel(QStringLiteral("申购明细代码"), GroupBox1);
    lbl8->setObjectName(QStringLiteral("lbl8"));
    // The detail code stays hidden until cbZTChange finds that the account set keeps such codes.
    lbl8->hide();
    edtsgmxdm->hide();

    FormGrid basic(GroupBox1);
    basic.addPair(QStringLiteral("＊账套"), cbZT, QStringLiteral("＊基金代码"), cbJJDM);
    basic.addPair(lbSgrq, dtpYWRQ, new QLabel(QStringLiteral("确认日期"), GroupBox1), dtpQRRQ);
    basic.addPair(QStringLiteral("＊申购份额"), edtSGSL, QStringLiteral("＊申购金额"), edtSGJE);
    Label4 = new QLabel(QStringLiteral("退出日期"), GroupBox1);
    Label4->setObjectName(QStringLiteral("Label4"));
    basic.addPair(new QLabel(QStringLiteral("机构"), GroupBox1), cbJG, Label4, dtpTCRQ);
    basic.addPair(lbl8, edtsgmxdm, nullptr, nullptr);
    auto* tools = new QHBoxLayout;
    tools->addWidget(CheckBox);
    tools->addStretch();
    tools->addWidget(btnJSFE);
    // The tools take a row of their own below the last pair, across all four columns.
    basic.layout()->addLayout(tools, basic.layout()->rowCount(), 0, 1, 4);

    GroupBox2 = new QGroupBox(QStringLiteral("资金辅助信息"), body());
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    layout->addWidget(GroupBox2);
    dtpQXR = new DatePicker(GroupBox2);
    dtpQXR->setObjectName(QStringLiteral("dtpQXR"));
    dtpDQR = new DatePicker(GroupBox2);
    dtpDQR->setObjectName(QStringLiteral("dtpDQR"));
    edtYZTS = amountEdit(GroupBox2, "edtYZTS", QStringLiteral("###,##0"));
    edtSYLJSTS = amountEdit(GroupBox2, "edtSYLJSTS", QStringLiteral("###,##0"));
    // Both fields count whole days, up to 999999.
    for (AmountEdit* days : {edtYZTS, edtSYLJSTS}) {
        days->setDecimals(0);
        days->setMaxLength(10);
        days->setMaxValue(Decimal(999999));
    }
    edtXMXYLL = amountEdit(GroupBox2, "edtXMXYLL", QStringLiteral(",0.0###%;-,0.0###%"));
    edtCPYQSYL = amountEdit(GroupBox2, "edtCPYQSYL", QStringLiteral(",0.0###%;-,0.0###%"));
    // Both rates take four decimals and at most 9999.
    for (AmountEdit* rate : {edtXMXYLL, edtCPYQSYL}) {
        rate->setDecimals(4);
        rate->setMaxLength(10);
        rate->setMaxValue(Decimal(9999));
    }
    edtSTXMMC = new QLineEdit(GroupBox2);
    edtSTXMMC->setObjectName(QStringLiteral("edtSTXMMC"));
    edtXYBH = new QLineEdit(GroupBox2);
    edtXYBH->setObjectName(QStringLiteral("edtXYBH"));
    edtZLBH = new QLineEdit(GroupBox2);
    edtZLBH->setObjectName(QStringLiteral("edtZLBH"));
    for (QLineEdit* edit : {edtSTXMMC, edtXYBH, edtZLBH})
        edit->setMaxLength(80);
    edtXH = amountEdit(GroupBox2, "edtXH", QStringLiteral("###,##0"));
    edtXH->setDecimals(0);
    edtXH->setMaxLength(10);
    edtBZ = new MemoEdit(GroupBox2);
    edtBZ->setObjectName(QStringLiteral("edtBZ"));
    edtBZ->setMaxLength(500);
    edtBZ->setMaximumHeight(fontMetrics().height() * 4);
    edtLX = new ValueCombo(GroupBox2);
    edtLX->setObjectName(QStringLiteral("edtLX"));
    // The second argument is what is saved in vc_lx; the first is only the text shown.
    edtLX->addItemValue(QStringLiteral("委托"), QStringLiteral("1"));
    edtLX->addItemValue(QStringLiteral("应收账款"), QStringLiteral("2"));
    edtLX->addItemValue(QStringLiteral("理财产品"), QStringLiteral("3"));
    edtLX->setCurrentIndex(0);
    FormGrid aux(GroupBox2);
    aux.addPair(QStringLiteral("起息日"), dtpQXR, QStringLiteral("到期日"), dtpDQR);
    aux.addPair(QStringLiteral("运作天数"), edtYZTS, QStringLiteral("收益年计算天数"), edtSYLJSTS);
    aux.addPair(QStringLiteral("项目协议利率"), edtXMXYLL, QStringLiteral("产品预期收益率"), edtCPYQSYL);
    aux.addRow(QStringLiteral("所投项目名称"), edtSTXMMC);
    aux.addPair(QStringLiteral("协议编号"), edtXYBH, QStringLiteral("指令编号"), edtZLBH);
    aux.addPair(QStringLiteral("序号"), edtXH, QStringLiteral("类型"), edtLX);
    aux.addRow(QStringLiteral("备注"), edtBZ);

    // Read under account set 0, so it does not depend on the account set chosen later. It has to
    // be known before an entry routine or loadExitDate decides whether the exit date shows.
    exitDateMode = ReadAccountSysParamInt(0, QStringLiteral("YWTX_SGZJTCTX"), QStringLiteral("1"), 1);
    // The box is still unticked at this point, so the call hides the auxiliary group and shrinks
    // the dialog.
    if (fillInstitutions()) CheckBoxClick();

    // This form's own handlers are connected last, so that filling the controls above does not run
    // them.
    connect(cbZT, &BookCombo::changed, this, &TTTdcpythAAllotForm::cbZTChange);
    // Ticked, the picker gets the empty format; unticked, it gets a lone quote. loadExitDate and
    // AddTAAllot set the same pairs by hand when they change the tick.
    connect(dtpTCRQ, &DatePicker::clicked, this,
            [this] { dtpTCRQ->setFormat(dtpTCRQ->isChecked() ? QString() : QStringLiteral("'")); });
    connect(CheckBox, &QCheckBox::toggled, this, &TTTdcpythAAllotForm::CheckBoxClick);
    connect(dtpQXR, &DatePicker::changed, this, &TTTdcpythAAllotForm::dtpQXRChange);
    connect(dtpDQR, &DatePicker::changed, this, &TTTdcpythAAllotForm::dtpDQRChange);
    connect(btnJSFE, &QPushButton::clicked, this, &TTTdcpythAAllotForm::btnJSFEClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TTTdcpythAAllotForm::BtnOkClick);
}

// Carries a new account set through the dialog: precision and limits, then the fund codes, then
// whether the detail code shows. An empty value is ignored, so the earlier fund codes remain.
void TTTdcpythAAllotForm::cbZTChange() {
    if (cbZT->value().isEmpty()) return;
    applyAccountSet(edtSGSL);
    edtSGJE->setMaxValue(AmountCap);
    fillFundCodes();
    const bool detail = keepsDetailCodes();
    lbl8->setVisible(detail);
    edtsgmxdm->setVisible(detail);
}

// Shows or hides the auxiliary group with its tick box, and on ticking fetches a serial number for
// the account set.
void TTTdcpythAAllotForm::CheckBoxClick() {
    if (CheckBox->isChecked()) {
        // isHidden reports an explicit hide and also works before the dialog is on screen, when
        // isVisible would be false for every control.
        if (GroupBox2->isHidden()) {
            GroupBox2->show();
            adjustSize();
        }
        const CallResult result =
            invoke(QStringLiteral("GetXH_Zjfzxx"), Xml(QStringLiteral("Param")).set(u"ztbh", cbZT->value()),
                   QStringLiteral("通道产品澜舟,获取资金辅助信息序号"));
        // Loading a record that has auxiliary data ticks the box and so passes through here as
        // well. The stored serial is loaded after the tick and replaces this one. If the call
        // fails, the field keeps its value.
        if (result.ok() && result.rowCount() > 0) edtXH->setValue(result.first(u"XH").toDecimal());
    } else if (!GroupBox2->isHidden()) {
        // Hiding clears nothing: the values stay in the controls and are still sent.
        GroupBox2->hide();
        adjustSize();
    }
}

// The difference between the dates, without counting both ends: 1 March to 31 March gives 30, and
// equal dates give 0. In fields() the stored day count comes after both dates, so on loading the
// stored number has the last word.
void TTTdcpythAAllotForm::updateDays() {
    edtYZTS->setValue(Decimal(dtpQXR->date().daysTo(dtpDQR->date())));
}

// The date being changed gives way, not the other one. With an end of 5 June, a start of 10 June
// is set back to 5 June and the days become 0.
void TTTdcpythAAllotForm::dtpQXRChange() {
    if (dtpQXR->date() > dtpDQR->date()) dtpQXR->setDate(dtpDQR->date());
    updateDays();
}

// The mirror case: an end before the start is moved up to the start.
void TTTdcpythAAllotForm::dtpDQRChange() {
    if (dtpDQR->date() < dtpQXR->date()) dtpDQR->setDate(dtpQXR->date());
    updateDays();
}

// Proposes the detail code of a new subscription. cbZT must be set first, as the number is asked
// for by account set.
void TTTdcpythAAllotForm::setDetailCode() {
    // Stands as the code when the call below fails.
    edtsgmxdm->setText(QStringLiteral("000001"));
    // The next detail code comes back as the call's status.
    const CallStatus next = send(QStringLiteral("GET_MAX_TAYW_SGMXDM"),
                                 Xml(QStringLiteral("Param")).set(u"ztbh", cbZT->value()), windowTitle());
    if (!next.ok()) return;
    // Pads to six digits by cutting from the right: status 42 becomes "00000042" and then
    // "000042".
    edtsgmxdm->setText(QString(QStringLiteral("000000") + QString::number(next.status)).right(6));
}

// Has the server work out the shares from the business date, account set, fund code and amount now
// in the dialog. Without a usable answer the shares stay as typed.
void TTTdcpythAAllotForm::btnJSFEClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto params = Xml(QStringLiteral("Param"))
                            .set(u"rq", dtpYWRQ->date())
                            .set(u"ztbh", cbZT->value())
                            .set(u"jjdm", cbJJDM->value())
                            .set(u"sgje", edtSGJE->value());
    const CallResult result = invoke(QStringLiteral("TASgsh_CalFE"), params, QStringLiteral("TA单位净值"));
    // The result is read by position, first row and first field, so both have to exist before they
    // are touched.
    if (result.ok() && result.rowCount() > 0 && result.records->fieldCount() > 0)
        edtSGSL->setValue(result.records->value(0, 0).toDecimal());
    QApplication::restoreOverrideCursor();
}

// The key and the window title must be set before this call, since both are passed to the query.
// On false the caller gives up without showing the dialog.
bool TTTdcpythAAllotForm::loadRecord() {
    // Nothing to edit: saving the defaults would overwrite the record.
    const RecordSetPtr records =
        queryRecord(QStringLiteral("TASgsh_Item"), Xml(QStringLiteral("Param")).set(u"id", recordKey.toInt()),
                    windowTitle(), QStringLiteral("未找到该申购记录，可能已被删除"));
    if (!records) return false;
    loadFields(fields(), *records);
    return true;
}

// Modes 2 and 3 show the exit date and let it be changed; in the other modes it is hidden but
// still carried along.
void TTTdcpythAAllotForm::loadExitDate(const Value& exit) {
    if (exitDateMode == 2 || exitDateMode == 3) {
        Label4->show();
        dtpTCRQ->show();
        if (!exit.isNull()) {
            dtpTCRQ->setDate(exit.toDate());
            dtpTCRQ->setChecked(true);
            dtpTCRQ->setFormat(QString());
        } else {
            // No stored date: the default business date waits behind an unticked box, so ticking
            // it starts from a sensible day.
            dtpTCRQ->setDate(GetDefaultBizDate());
            dtpTCRQ->setChecked(false);
            dtpTCRQ->setFormat(QStringLiteral("'"));
        }
        // The lock comes after the date and tick have been set. viewOnly must therefore be known
        // before the record is loaded.
        if (viewOnly) SetControlReadOnly(dtpTCRQ, true);
    } else {
        Label4->hide();
        dtpTCRQ->hide();
        // A stored exit date is kept and sent back as it was.
        dtpTCRQ->setChecked(!exit.isNull());
        if (!exit.isNull()) dtpTCRQ->setDate(exit.toDate());
        dtpTCRQ->setFormat(exit.isNull() ? QStringLiteral("'") : QString());
    }
}

// One list serves both directions: the control, its column in the record, its parameter names for
// adding and editing, and where needed a function that supplies or loads the value. Rows without a
// control send computed values. The order carries meaning: the account set runs its change before
// the shares and the fund code are loaded, and the tick box comes before the auxiliary fields that
// depend on it.
std::vector<Binding> TTTdcpythAAllotForm::fields() {
    // The auxiliary fields load only for a record that keeps them; they are sent either way.
    const auto auxiliary = [this](QWidget* control) {
        // The tick is tested when the field loads, not when the list is built, so the value set by
        // the CheckBox row counts.
        return [this, control](const Value& stored) {
            if (CheckBox->isChecked()) loadControl(control, stored);
        };
    };
    return {
        {nullptr, nullptr, {.edit = "id"}, [this] { return Value(recordKey.toInt()); }},
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}}, // runs the account-set change
        {dtpYWRQ, "D_RQ", {.add = "rq", .edit = "rq"}},
        {dtpQRRQ, "D_QRRQ", {.add = "qrrq", .edit = "qrrq"}},
        {edtSGSL, "L_SGSL", {.add = "sgsl", .edit = "sgsl"}},
        {edtSGJE, "EN_SGJE", {.add = "sgje", .edit = "sgje"}},
        {cbJG, "VC_JGDM", {.add = "jgdm", .edit = "jgdm"}},
        {nullptr, nullptr, {.add = "jgmc", .edit = "jgmc"}, [this] { return Value(institutionName()); }},
        {cbJJDM, "VC_JJDM", {.add = "jjdm", .edit = "jjdm"}},
        {dtpTCRQ,
         "D_TCRQ",
         {.add = "tcrq", .edit = "tcrq"},
         {},
         [this](const Value& exit) { loadExitDate(exit); },
         false},
        // Loaded before the fields it opens, sent after them.
        {CheckBox,
         "checked",
         {.add = "sflrfzxx", .edit = "sflrfzxx", .addAt = 20, .editAt = 21},
         {},
         [this](const Value& kept) { CheckBox->setChecked(kept.toDecimal() > Decimal()); },
         false},
        {edtXH,
         "L_XH",
         {.add = "l_xh", .edit = "l_xh"},
         {},
         [this](const Value& serial) {
             // The serial is remembered in the same text form that BtnOkClick compares against, so
             // an unchanged number compares equal.
             if (!CheckBox->isChecked()) return;
             loadStoredAmount(edtXH, serial);
             loadedSerial = serial.toDecimal().toNumberText();
         }},
        {edtZLBH, "VC_ZLBH", {.add = "vc_zlbh", .edit = "vc_zlbh"}, {}, auxiliary(edtZLBH)},
        {edtXYBH, "VC_XYBH", {.add = "vc_xybh", .edit = "vc_xybh"}, {}, auxiliary(edtXYBH)},
        {edtLX, "VC_LX", {.add = "vc_lx", .edit = "vc_lx"}, {}, auxiliary(edtLX)},
        {edtSTXMMC, "VC_STXM", {.add = "vc_stxm", .edit = "vc_stxm"}, {}, auxiliary(edtSTXMMC)},
        {dtpQXR, "D_QXR", {.add = "d_qxr", .edit = "d_qxr"}, {}, auxiliary(dtpQXR)},
        {dtpDQR, "D_DQR", {.add = "d_dqr", .edit = "d_dqr"}, {}, auxiliary(dtpDQR)},
        {edtYZTS, "L_YZTS", {.add = "l_yzts", .edit = "l_yzts"}, {}, auxiliary(edtYZTS)},
        {edtXMXYLL, "EN_XYLV", {.add = "en_xylv", .edit = "en_xylv"}, {}, auxiliary(edtXMXYLL)},
        {edtCPYQSYL, "EN_YQSY", {.add = "en_yqsy", .edit = "en_yqsy"}, {}, auxiliary(edtCPYQSYL)},
        {edtSYLJSTS, "L_SYJSTS", {.add = "l_syjsts", .edit = "l_syjsts"}, {}, auxiliary(edtSYLJSTS)},
        // The remark travels as the element's content, after the attributes.
        {edtBZ, "VC_BZ", {}, {}, auxiliary(edtBZ)},
        {edtsgmxdm,
         "vc_sglsbh",
         {.add = "sglsbh", .edit = "sglsbh"},
         {},
         [this](const Value& code) { edtsgmxdm->setText(code.toString()); }},
    };
}

// Checks the input, asks about a duplicate serial, then sends the record. Every early return
// leaves the dialog open with its contents, and accept runs only after a successful save.
void TTTdcpythAAllotForm::BtnOkClick() {
    if (!(checkAccountAndFund(MsgInformation)
          && require(!edtSGSL->value().isZero(), QStringLiteral("请输入申购份额"), edtSGSL,
                     QStringLiteral("提示"), MsgInformation)
          && require(!edtSGJE->value().isZero(), QStringLiteral("请输入申购金额"), edtSGJE,
                     QStringLiteral("提示"), MsgInformation)))
        return;
    const QString serial = edtXH->value().toNumberText();
    // A new record is checked whenever it carries auxiliary data, an edited one only when its
    // serial changed. Otherwise a record loaded with serial 7 and saved with 7 could be reported
    // as a duplicate of itself.
    if (CheckBox->isChecked() && (addMode || serial != loadedSerial)) {
        const CallResult exists =
            invoke(QStringLiteral("ExistXH_Zjfzxx"),
                   Xml(QStringLiteral("Param")).set(u"ztbh", cbZT->value()).set(u"xh", serial),
                   QStringLiteral("通道产品澜舟,获取资金辅助信息序号"));
        // A duplicate serial is not forbidden: the user may confirm it and save, while any other
        // answer returns to the dialog.
        if (exists.ok() && exists.first(u"sl").toDecimal() > Decimal()
            && msgBox(u"该账套已经存在序号为" + serial + u"的资金辅助信息,是否继续保存？",
                      QStringLiteral("询问"), MsgYesNo)
                   != IdYes) {
            edtSGJE->setFocus();
            return;
        }
    }
    Xml params(QStringLiteral("param"));
    setFields(params, fields(), addMode ? Saving::Add : Saving::Edit).cdata(edtBZ->toPlainText());
    // The key is passed by address, and AddTAAllot hands it to its caller after the dialog is
    // accepted.
    if (sendRecord(addMode ? QStringLiteral("TASgsh_Add_Yth_mxdm") : QStringLiteral("TASgsh_Edit_Yth"),
                   params, addMode, &recordKey))
        accept();
}

// Opens an empty subscription for the account set. On cancel it returns false and leaves id
// untouched.
bool AddTAAllot(const QString& ztbh, Value& id) {
    TTTdcpythAAllotForm form(QApplication::activeWindow());
    form.recordMarker = 0;
    form.addMode = true;
    form.setWindowTitle(QStringLiteral("申购_新建"));
    form.cbZT->setValue(ztbh); // runs the account-set change
    form.fillFundCodes();
    const QDate today = GetDefaultBizDate();
    // The confirmation date starts at the default business date, and the handler called next
    // derives the business date from it.
    form.dtpQRRQ->setDate(today);
    form.dtpQRRQChange();
    form.dtpTCRQ->setDate(today);
    form.dtpTCRQ->setFormat(QStringLiteral("'"));
    // A new record has no exit date until the user ticks the box.
    form.dtpTCRQ->setChecked(false);
    form.dtpQXR->setDate(today);
    form.dtpDQR->setDate(today);
    // Comes after the account set, for which the code is requested.
    form.setDetailCode();
    const bool exitShown = form.exitDateMode != 1;
    form.Label4->setVisible(exitShown);
    form.dtpTCRQ->setVisible(exitShown);
    if (form.exec() != QDialog::Accepted) return false;
    id = form.recordKey;
    return true;
}

// Opens a stored subscription to edit or view. Mode, key, viewOnly flag and title are all set
// before loadRecord, which uses them; if the record cannot be read, the dialog never appears.
bool OpenTAAllot(const Value& id, bool viewOnly) {
    TTTdcpythAAllotForm form(QApplication::activeWindow());
    form.recordMarker = -1;
    form.addMode = false;
    form.recordKey = Value(id.toInt());
    form.viewOnly = viewOnly;
    const bool exitShown = form.exitDateMode == 2 || form.exitDateMode == 3;
    if (viewOnly) {
        // The list yields the controls to lock. The tick box and the calculate button are disabled
        // separately below, as they could still change the contents.
        form.showViewOnly(QStringLiteral("申购_查看"), viewedControls(form.fields()));
        form.CheckBox->setEnabled(false);
        form.btnJSFE->setEnabled(false);
    } else {
        form.setWindowTitle(QStringLiteral("申购_编辑"));
    }
    form.Label4->setVisible(exitShown);
    form.dtpTCRQ->setVisible(exitShown);
    if (!form.loadRecord()) return false;
    return form.exec() == QDialog::Accepted;
}

// ---- TTARedeemForm -----------------------------------------------------------------------

TTARedeemForm::TTARedeemForm(QWidget* parent) : TaDialog(parent) {
    setObjectName(QStringLiteral("TTARedeemForm"));
    setWindowTitle(QStringLiteral("赎回_新建"));
    LabelDesc->setText(QStringLiteral("维护TA赎回记录"));
    setKeyHandling(KeyHandling::OwnHandler, true);
    // Adds the button with which the user picks the main flow that BtnOkClick insists on.
    addMainFlowHead();

    edtSHSL = amountEdit(body(), "edtSHSL", QStringLiteral(",0.0###;-,0.0###"));
    // Holds until applyAccountSet puts in the account set's own number of decimals.
    edtSHSL->setDecimals(4);
    edtSHJE = amountEdit(body(), "edtSHJE");
    edtJGSHF = amountEdit(body(), "edtJGSHF");
    edtJJSHF = amountEdit(body(), "edtJJSHF");
    edtHDSGF = amountEdit(body(), "edtHDSGF");
    edtYJTCJE = amountEdit(body(), "edtYJTCJE");
    edtShsy = amountEdit(body(), "edtShsy");
    edtmxdm = amountEdit(body(), "edtmxdm", QStringLiteral("#;-#"));
    edtmxdm->setDecimals(0);
    edtmxdm->setMaxLength(6);
    edtmxdm->setMaxValue(Decimal(999999));
    Label9 = new QLabel(QStringLiteral("赎回收益"), body());
    Label9->setObjectName(QStringLiteral("Label9"));
    lbl12 = new QLabel(QStringLiteral("对应申购明细代码"), body());
    lbl12->setObjectName(QStringLiteral("lbl12"));

    FormGrid grid(body());
    grid.addPair(QStringLiteral("＊账套"), cbZT, QStringLiteral("＊基金代码"), cbJJDM);
    grid.addPair(lbSgrq, dtpYWRQ, new QLabel(QStringLiteral("确认日期"), body()), dtpQRRQ);
    grid.addPair(QStringLiteral("＊赎回份额"), edtSHSL, QStringLiteral("＊赎回金额"), edtSHJE);
    grid.addPair(QStringLiteral("机构赎回费"), edtJGSHF, QStringLiteral("归基金赎回费"), edtJJSHF);
    grid.addPair(QStringLiteral("后端申购费"), edtHDSGF, QStringLiteral("业绩提成金额"), edtYJTCJE);
    Label1 = new QLabel(QStringLiteral("机构"), body());
    Label1->setObjectName(QStringLiteral("Label1"));
    // The row count before the pair is added is the index of that pair's row; placeInstitution
    // rearranges the grid from there.
    incomeRow_ = grid.layout()->rowCount();
    grid.addPair(Label9, edtShsy, Label1, cbJG);
    grid.addPair(lbl12, edtmxdm, nullptr, nullptr); // the detail code's row when the income shows
    // Has to be stored before the next call, because placeInstitution returns at once while grid_
    // is null.
    grid_ = grid.layout();
    placeInstitution(false);
    grid.addStretch();
    // Hidden until the account set is known: cbZTChange decides about the income,
    // showDetailCodeRow about the detail code.
    Label9->hide();
    edtShsy->hide();
    lbl12->hide();
    edtmxdm->hide();

    // The user cannot change the account set here; it comes from the entry routine, the record or
    // the chosen main flow.
    SetControlReadOnly(cbZT, true);
    // The code is never typed in this dialog: it is taken from the record or from the main flow.
    edtmxdm->setEnabled(false);
    setReadOnlyLook(edtmxdm, true);
    cbZTChange();
    fillInstitutions();

    connect(cbZT, &BookCombo::changed, this, &TTARedeemForm::cbZTChange);
    connect(btnzls, &QToolButton::clicked, this, &TTARedeemForm::btnzlsClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TTARedeemForm::BtnOkClick);
}

// Applies an account set: share precision, amount limits, fund codes and the income field. An
// empty value is ignored, as when the constructor calls this before any account set is chosen.
void TTARedeemForm::cbZTChange() {
    if (cbZT->value().isEmpty()) return;
    applyAccountSet(edtSHSL);
    for (AmountEdit* amount : {edtSHJE, edtJGSHF, edtJJSHF, edtHDSGF, edtYJTCJE})
        amount->setMaxValue(AmountCap);
    fillFundCodes();
    const CallResult type =
        invoke(QStringLiteral("TAGet_JJTZLX"), Xml(QStringLiteral("Param")).set(u"FundID", cbZT->value()),
               QStringLiteral("获取账套类型"));
    // Only type "5" has a redemption income. A failed call counts as no income, since the type is
    // not read then.
    const bool income = type.ok() && type.first(u"l_jjtzlx").toString() == u"5";
    Label9->setVisible(income);
    edtShsy->setVisible(income);
    // A hidden field is still sent, so an amount left from another account set must not stay in
    // it.
    if (!income) edtShsy->setValue(Decimal());
    placeInstitution(income);
}

// Lays out the last rows for both cases. With the income shown, the institution sits to its right
// in columns 2 and 3 and the detail code starts the next row; without it, the institution moves to
// columns 0 and 1.
void TTARedeemForm::placeInstitution(bool incomeShown) {
    if (!grid_) return;
    // The widgets leave their cells first, so each stands in the grid only once. removeWidget does
    // not delete them.
    for (QWidget* widget : std::initializer_list<QWidget*>{Label1, cbJG, lbl12, edtmxdm})
        grid_->removeWidget(widget);
    grid_->addWidget(Label1, incomeRow_, incomeShown ? 2 : 0);
    grid_->addWidget(cbJG, incomeRow_, incomeShown ? 3 : 1);
    // Without the income the detail code moves up beside the institution.
    const int detailRow = incomeShown ? incomeRow_ + 1 : incomeRow_, detailColumn = incomeShown ? 0 : 2;
    grid_->addWidget(lbl12, detailRow, detailColumn);
    grid_->addWidget(edtmxdm, detailRow, detailColumn + 1);
}

// Returns 0 both when the account set keeps no detail codes and when the call fails. As the code
// passes through a number, leading zeros are lost: "000042" becomes 42.
int TTARedeemForm::detailCodeOf(int link) const {
    if (!keepsDetailCodes()) return 0;
    const CallResult result =
        invoke(QStringLiteral("Get_Sgls_Sgmxdm"), Xml(QStringLiteral("Param")).set(u"l_id", link),
               QStringLiteral("获取申购明细代码"));
    return result.ok() ? int(result.first(u"vc_sglsbh").toInt(0)) : 0;
}

// Replaces the shown code with that of the current main flow, so linkId and the account set must
// be set before it.
void TTARedeemForm::showDetailCode() {
    edtmxdm->setText(QString::number(detailCodeOf(linkId)));
}

// The entry routines call this once the account set is known, because the setting belongs to the
// account set.
void TTARedeemForm::showDetailCodeRow() {
    const bool detail = keepsDetailCodes();
    lbl12->setVisible(detail);
    edtmxdm->setVisible(detail);
}

void TTARedeemForm::btnzlsClick() {
    // After a cancelled choice the code shown stays as it is.
    if (chooseMainFlow()) showDetailCode();
}

// The key and title must be set first. Loading may also replace linkId with the flow stored in the
// record.
bool TTARedeemForm::loadRecord() {
    // Without the record there is nothing sound to edit: the defaults would overwrite it.
    const RecordSetPtr records =
        queryRecord(QStringLiteral("TASgsh_Item"), Xml(QStringLiteral("Param")).set(u"id", recordKey),
                    windowTitle(), QStringLiteral("未找到该赎回记录，可能已被删除"));
    if (!records) return false;
    loadFields(fields(), *records);
    return true;
}

// The main-flow row must stay ahead of the detail-code row, which reads the linkStored_ and linkId
// it sets.
std::vector<Binding> TTARedeemForm::fields() {
    // The server reads an edit with the fund code and the later amounts after the institution.
    return {
        {nullptr, nullptr, {.edit = "id"}, [this] { return Value(int(recordKey.toInt())); }},
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {cbJJDM, "VC_JJDM", {.add = "jjdm", .edit = "jjdm", .editAt = 11}},
        {dtpYWRQ, "D_RQ", {.add = "rq", .edit = "rq"}},
        {dtpQRRQ, "D_QRRQ", {.add = "qrrq", .edit = "qrrq"}},
        {edtSHSL, "L_SHSL", {.add = "shsl", .edit = "shsl"}},
        {edtSHJE, "EN_SHJE", {.add = "shje", .edit = "shje"}},
        {edtJGSHF, "EN_JGSHF", {.add = "jgshf", .edit = "jgshf"}},
        {edtJJSHF, "EN_JJSHF", {.add = "jjshf", .edit = "jjshf"}},
        {edtHDSGF, "EN_HDSGF", {.add = "hdsgf", .edit = "hdsgf", .editAt = 12}},
        {edtYJTCJE, "EN_YJTCJE", {.add = "yjtcje", .edit = "yjtcje", .editAt = 10}},
        {edtShsy, "EN_SHSY", {.add = "shsy", .edit = "shsy", .editAt = 13}},
        {cbJG, "VC_JGDM", {.add = "jgdm", .edit = "jgdm"}},
        {nullptr, nullptr, {.add = "jgmc", .edit = "jgmc"}, [this] { return Value(institutionName()); }},
        // An edit never moves the redemption to another main flow.
        {nullptr,
         "L_LZQKVGLBH",
         {.add = "l_lzqkvglbh"},
         [this] { return Value(linkId); },
         [this](const Value& link) {
             // A record without a stored link keeps the linkId its caller passed in.
             linkStored_ = !link.toString().isEmpty();
             if (linkStored_) linkId = int(link.toInt());
         }},
        // The code stored with the redemption stands; the flow's code only fills a record without one.
        {edtmxdm,
         "vc_sglsbh",
         {.add = "sglsbh", .edit = "sglsbh"},
         {},
         [this](const Value& stored) {
             // Without a stored link the code is left alone. With one, a stored code is shown, and
             // a null code is looked up through the flow.
             if (!linkStored_) return;
             if (stored.isNull())
                 showDetailCode();
             else
                 edtmxdm->setText(QString::number(stored.toInt()));
         }},
    };
}

// Checks the main flow first, then the required fields, and last asks the server whether enough
// shares are left. Any failure leaves the dialog open.
void TTARedeemForm::BtnOkClick() {
    if (!(require(linkId > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
          && checkAccountAndFund(MsgWarning)
          && require(!edtSHSL->value().isZero(), QStringLiteral("请输入赎回份额"), edtSHSL)
          && require(!edtSHJE->value().isZero(), QStringLiteral("请输入赎回金额"), edtSHJE)))
        return;
    // The query names the main flow and the record being edited; a new redemption has no id yet
    // and passes -1.
    const CallResult left = invoke(
        QStringLiteral("TAGet_Sykshfe"),
        Xml(QStringLiteral("Param")).set(u"GLBH", linkId).set(u"L_ID", addMode ? -1 : int(recordKey.toInt())),
        QStringLiteral("获取剩余可赎回份额"));
    // A failed call counts as zero shares, so a positive redemption is refused when the remainder
    // cannot be read. With 100 shares left, 100 passes and 100.01 does not.
    const Decimal redeemable = left.ok() ? left.first(u"Sykshfe").toDecimal() : Decimal();
    if (!require(redeemable >= edtSHSL->value(), QStringLiteral("可赎回份额不足"), edtSHSL)) return;

    Xml params(QStringLiteral("param"));
    setFields(params, fields(), addMode ? Saving::Add : Saving::Edit);
    if (sendRecord(addMode ? QStringLiteral("TAsh_Add_Yth") : QStringLiteral("TAsh_Edit_Yth"), params,
                   addMode, &recordKey))
        accept();
}

// Creates a redemption against the main flow in flowId. On cancel id stays untouched.
bool AddTARedeem(const QString& ztbh, Value& id, int flowId) {
    TTARedeemForm form(QApplication::activeWindow());
    form.addMode = true;
    form.setWindowTitle(QStringLiteral("赎回_新建"));
    // The flow and then the account set come before showDetailCode, which needs both.
    form.linkId = flowId;
    form.cbZT->setValue(ztbh);
    form.showDetailCode();
    form.dtpQRRQ->setDate(GetDefaultBizDate());
    form.dtpQRRQChange();
    form.showDetailCodeRow();
    if (form.exec() != QDialog::Accepted) return false;
    id = form.recordKey;
    return true;
}

// Opens a stored redemption. flowId is only a starting value: a link stored in the record replaces
// it during loading.
bool OpenTARedeem(const QString& ztbh, const Value& id, bool viewOnly, int flowId) {
    TTARedeemForm form(QApplication::activeWindow());
    form.addMode = false;
    form.recordKey = id;
    form.linkId = flowId;
    form.viewOnly = viewOnly;
    form.cbZT->setValue(ztbh);
    // The lock list is built before loading; that works because the list holds functions which run
    // only when a value is loaded or sent.
    if (viewOnly) {
        form.showViewOnly(QStringLiteral("赎回_查看"), viewedControls(form.fields()));
    } else {
        form.setWindowTitle(QStringLiteral("赎回_编辑"));
    }
    if (!form.loadRecord()) return false;
    // Follows the load, since the record may set the account set whose setting decides this.
    form.showDetailCodeRow();
    return form.exec() == QDialog::Accepted;
}

// ---- TTABonusForm ------------------------------------------------------------------------

TTABonusForm::TTABonusForm(QWidget* parent) : TaDialog(parent) {
    setObjectName(QStringLiteral("TTABonusForm"));
    setWindowTitle(QStringLiteral("分红_新建"));
    LabelDesc->setText(QStringLiteral("维护TA分红记录"));
    setKeyHandling(KeyHandling::OwnHandler, true);
    addMainFlowHead();

    edtFHJE = amountEdit(body(), "edtFHJE");
    edtPXJE = amountEdit(body(), "edtPXJE");
    edtYjbc = amountEdit(body(), "edtYjbc");
    edtWfsy = amountEdit(body(), "edtWfsy");
    for (AmountEdit* amount : {edtFHJE, edtPXJE, edtYjbc, edtWfsy})
        amount->setMaxLength(20);

    FormGrid grid(body());
    grid.addPair(QStringLiteral("＊账套"), cbZT, QStringLiteral("＊基金代码"), cbJJDM);
    grid.addPair(lbSgrq, dtpYWRQ, new QLabel(QStringLiteral("确认日期"), body()), dtpQRRQ);
    grid.addPair(QStringLiteral("＊分红金额"), edtFHJE, QStringLiteral("派现金额"), edtPXJE);
    grid.addPair(QStringLiteral("业绩报酬"), edtYjbc, QStringLiteral("机构"), cbJG);
    grid.addPair(QStringLiteral("提前兑付未付收益"), edtWfsy, nullptr, nullptr);
    grid.addStretch();

    // As for redemptions, the account set is not the user's to change here.
    SetControlReadOnly(cbZT, true);
    cbZTChange();
    if (fillInstitutions())
        for (AmountEdit* amount : {edtFHJE, edtPXJE, edtYjbc, edtWfsy})
            amount->setMaxValue(Decimal(100000000000000LL));

    connect(cbZT, &BookCombo::changed, this, &TTABonusForm::cbZTChange);
    connect(btnzls, &QToolButton::clicked, this, &TTABonusForm::btnzlsClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TTABonusForm::BtnOkClick);
}

// Applies an account set to the dividend dialog, which has no share field and so passes null on.
void TTABonusForm::cbZTChange() {
    if (cbZT->value().isEmpty()) return;
    applyAccountSet(nullptr);
    // The unpaid income can be typed only when the account set's setting is "2" and the dialog is
    // not a viewer. viewOnly has to be set before the record loads, because loading the account
    // set runs through here and would otherwise unlock the field again.
    const bool editable =
        !viewOnly
        && ReadAccountSysParam(fundId(), QStringLiteral("PTSZ_HBJJHSJDNHSYL"), QStringLiteral("0")) == u"2";
    SetControlReadOnly(edtWfsy, !editable);
    fillFundCodes();
}

void TTABonusForm::btnzlsClick() {
    chooseMainFlow();
}

// Loads in the order of fields(), so the account set refills the fund codes before the stored code
// is selected.
bool TTABonusForm::loadRecord() {
    // Without the record there is nothing sound to edit: the defaults would overwrite it.
    const RecordSetPtr records =
        queryRecord(QStringLiteral("TAFH_Item"), Xml(QStringLiteral("Param")).set(u"id", recordKey),
                    windowTitle(), QStringLiteral("未找到该收益提取记录，可能已被删除"));
    if (!records) return false;
    loadFields(fields(), *records);
    return true;
}

std::vector<Binding> TTABonusForm::fields() {
    // The fund code stands after the account set, and the last row ties the main flow in linkId to
    // the record.
    return {
        {nullptr, nullptr, {.edit = "id"}, [this] { return Value(int(recordKey.toInt())); }},
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {dtpYWRQ, "D_RQ", {.add = "rq", .edit = "rq"}},
        {dtpQRRQ, "D_QRRQ", {.add = "qrrq", .edit = "qrrq"}},
        {edtFHJE, "EN_FHJE", {.add = "fhje", .edit = "fhje"}},
        {edtPXJE, "EN_PXJE", {.add = "pxje", .edit = "pxje"}},
        {cbJG, "VC_JGDM", {.add = "jgdm", .edit = "jgdm"}},
        {nullptr, nullptr, {.add = "jgmc", .edit = "jgmc"}, [this] { return Value(institutionName()); }},
        {cbJJDM, "VC_JJDM", {.add = "jjdm", .edit = "jjdm"}},
        {edtYjbc, "EN_YJBC", {.add = "yjbc", .edit = "yjbc"}},
        {edtWfsy, "EN_TQDFWFSY", {.add = "tqdfwfsy", .edit = "tqdfwfsy"}},
        mainFlowLink(linkId, "glbh"),
    };
}

// The cash payout may equal the dividend but not exceed it: for a dividend of 500, 500 passes and
// 500.01 is refused. Nothing is sent until all checks have passed.
void TTABonusForm::BtnOkClick() {
    if (!(require(linkId > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
          && checkAccountAndFund(MsgWarning)
          && require(!edtFHJE->value().isZero(), QStringLiteral("请输入分红金额"), edtFHJE)
          && require(edtPXJE->value() <= edtFHJE->value(),
                     QStringLiteral("请确认派现金额,派现金额不能大于分红金额"), edtPXJE)))
        return;
    Xml params(QStringLiteral("param"));
    setFields(params, fields(), addMode ? Saving::Add : Saving::Edit);
    if (sendRecord(addMode ? QStringLiteral("TAFH_Add_YTH") : QStringLiteral("TAFH_Edit_Yth"), params,
                   addMode, &recordKey))
        accept();
}

// Creates a dividend against the main flow in flowId. The account set is filled before the date,
// because dtpQRRQChange asks for the business date of that account set.
bool AddTABonus(const QString& ztbh, Value& id, int flowId) {
    TTABonusForm form(QApplication::activeWindow());
    form.addMode = true;
    form.setWindowTitle(QStringLiteral("分红_新建"));
    form.linkId = flowId;
    form.cbZT->setValue(ztbh);
    form.dtpQRRQ->setDate(GetDefaultBizDate());
    form.dtpQRRQChange();
    if (form.exec() != QDialog::Accepted) return false;
    id = form.recordKey;
    return true;
}

// Opens a stored dividend. No flow id is passed in, as the link belongs to the record and is bound
// by the mainFlowLink row of fields().
bool OpenTABonus(const Value& id, bool viewOnly) {
    TTABonusForm form(QApplication::activeWindow());
    form.addMode = false;
    form.recordKey = id;
    // Set ahead of the load so that cbZTChange keeps the unpaid income locked in a viewer.
    form.viewOnly = viewOnly;
    if (viewOnly) {
        form.showViewOnly(QStringLiteral("分红_查看"), viewedControls(form.fields()));
    } else {
        form.setWindowTitle(QStringLiteral("分红_编辑"));
    }
    if (!form.loadRecord()) return false;
    return form.exec() == QDialog::Accepted;
}

} // namespace tdc
