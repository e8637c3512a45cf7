/*
 * Enters, loads and saves a redemption confirmation. Changes of the book, the security, the date
 * and the amounts lead to Recalculate, whose flag bits pick the steps to run: fetch the security,
 * refresh the buy records, or work out the clearing amount. The income type sylb and the book's
 * setting zzms together decide which controls show and whether a buy record has to be matched. One
 * table, built by fields(), serves loading, adding and editing, and the free functions at the end
 * are the ways in.
 */
#include "redemption_dialog.h"

#include "common/pub_utils.h"
#include "lccp_trades/buy_record_pane.h"
#include "lccp_trades/security_list.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/value_combo.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// Lives as long as the program, so a mode or key written to it outlasts a single dialog; each way
// in has to set its own.
TradeUnit redemptionUnit;

// The base constructor reads objectName as Latin-1 and the captions as UTF-8; the method names are
// converted from Latin-1 too, so they must stay plain ASCII.
const TradeFamily Redemption{.objectName = "TLccpShqrEditForm",
                             .caption = "赎回确认",
                             .stem = "赎回确认",
                             .description = "维护赎回确认交易记录",
                             .itemMethod = "LccpShqr_Item_Yth",
                             .addMethod = "LccpShqr_Add_Yth",
                             .editMethod = "LccpShqr_Edit_Yth",
                             .unit = &redemptionUnit};

} // namespace

TLccpShqrEditForm::TLccpShqrEditForm(QWidget* parent)
    : TLccpTradeDialog(Redemption, WithCounterparty, parent) {
    dtpQRRQ = datePicker(mainArea, "dtpQRRQ");
    edtQRFE = amountEdit(mainArea, "edtQRFE", "999999999999.9999", 4, QStringLiteral(",0.00##;-,0.00##"));
    edtCJJE = amountEdit(mainArea, "edtCJJE", "999999999999.99");
    edtFY = amountEdit(mainArea, "edtFY", "999999999999.99");
    edtQSJE = clearingAmountEdit(mainArea);
    edtJSBZ1 = currencyBox(mainArea, "edtJSBZ1");
    edtJSBZ2 = currencyBox(mainArea, "edtJSBZ2");
    edtJSBZ3 = currencyBox(mainArea, "edtJSBZ3");
    chkJZSY = new QCheckBox(QStringLiteral("是否结转收益"), mainArea);
    chkJZSY->setObjectName(QStringLiteral("chkJZSY"));
    chkJZSY->setChecked(true);

    grid.addRow(QStringLiteral("＊账   套"), cbZT);
    grid.addRow(QStringLiteral("＊证券代码"), cbStockCode);
    grid.addRow(QStringLiteral("＊确认日期"), dtpQRRQ);
    grid.addRow(QStringLiteral("＊确认份额"), edtQRFE);
    grid.addRow(QStringLiteral("＊确认金额"), edtCJJE, edtJSBZ1);
    grid.addRow(QStringLiteral("费    用"), edtFY, edtJSBZ2);
    grid.addRow(QStringLiteral("清算金额"), edtQSJE, edtJSBZ3);
    grid.addRow(QStringLiteral("交易对手"), cbJyds, SpeedButton1);
    // Added to the layout directly because it has no label: rowCount() is the index just past the
    // last row, and column 1 lines it up with the controls.
    grid.layout()->addWidget(chkJZSY, grid.layout()->rowCount(), 1);

    Panel_Sell = new QFrame(body());
    Panel_Sell->setObjectName(QStringLiteral("Panel_Sell"));
    auto* sellLayout = new QVBoxLayout(Panel_Sell);
    sellLayout->setContentsMargins(0, 0, 0, 0);
    // The reply's fields show as they come.
    MrjlFrame = new TMrjlPane(Panel_Sell);
    MrjlFrame->setMinimumHeight(fontMetrics().height() * 8);
    MrjlFrame->setShowAllFields(true);
    sellLayout->addWidget(MrjlFrame);
    addPanel(Panel_Sell);

    counterpartyCode.clear();
    FillCounterparties();
    QStringList values, captions;
    FillLccpSecurityItems(&values, &captions, QStringLiteral("0"));
    setSecurities(values, captions);
    ArrangePanels();
    // Called by hand because nothing is connected yet: it reads zzms for the initial book, which
    // the buy record panel's visibility depends on.
    cbZTChange();

    // Connected last, so that filling the lists above runs none of these handlers.
    connect(cbZT, &BookCombo::changed, this, &TLccpShqrEditForm::cbZTChange);
    connect(cbStockCode, &ValueCombo::changed, this, &TLccpShqrEditForm::cbStockCodeChange);
    connect(dtpQRRQ, &DatePicker::changed, this, &TLccpShqrEditForm::dtpQRRQChange);
    connect(edtCJJE, &AmountEdit::changed, this, &TLccpShqrEditForm::edtCJJEChange);
    connect(edtFY, &AmountEdit::changed, this, &TLccpShqrEditForm::edtCJJEChange);
}

// The base passes this date to the main-flow picker.
QDate TLccpShqrEditForm::businessDate() const {
    return dtpQRRQ->date();
}

void TLccpShqrEditForm::SetMode(FormMode mode) {
    TLccpTradeDialog::SetMode(mode);
    if (mode == FormMode::View) chkJZSY->setEnabled(false);
}

// zzms must be read before the panels are arranged, since ArrangePanels tests it. Unlike the other
// handlers, this one does not recalculate in copy mode.
void TLccpShqrEditForm::cbZTChange() {
    readZzms();
    ArrangePanels();
    if (!loading && (formMode() == FormMode::New || formMode() == FormMode::Edit)) Recalculate(1);
}
void TLccpShqrEditForm::cbStockCodeChange() {
    // The order of the test matters: securityChanged() also records the new value, so it must not
    // run while recalculation is barred. LoadRecord makes that call itself once it has finished.
    if (canRecalculate() && securityChanged()) Recalculate(4);
}
void TLccpShqrEditForm::dtpQRRQChange() {
    if (canRecalculate()) Recalculate(16);
}
void TLccpShqrEditForm::edtCJJEChange() {
    if (canRecalculate()) Recalculate(32);
}

// The security step comes first because it can change sylb, which the buy record step tests. For
// example, 21 (1 + 4 + 16) fetches the security and refreshes the buy records but leaves the
// clearing amount alone.
void TLccpShqrEditForm::Recalculate(int flags) {
    if (flags & 4) ApplySecurity();
    if (flags & (1 | 4 | 16)) {
        if (cbZT->hasValue() && cbStockCode->hasValue() && sylb == u"2")
            MrjlFrame->LoadBuyRecords(cbZT->value(), cbStockCode->value(), dtpQRRQ->date());
        MrjlFrame->applyViewFilter(showsMatchedBuyRecordOnly(), matchedBuyRecord);
    }
    // 1000.00 less a fee of 15.00 gives 985.00. A fee above the amount gives a negative figure,
    // which clearingAmountEdit leaves room for.
    if (flags & 32) edtQSJE->setValue(edtCJJE->value() - edtFY->value());
}

// When the fetch fails, the currency, the income type and the panels stay as they were; only
// securityCode has been cleared by fetchSecurity.
void TLccpShqrEditForm::ApplySecurity() {
    const RecordSetPtr security = fetchSecurity();
    if (!security) return;
    showCurrency(*security, {edtJSBZ1, edtJSBZ2, edtJSBZ3});
    sylb = security->value(0, u"l_sylb").toString();
    ArrangePanels();
}

// Each call for type 2 or 3 ticks the box again, so a stored choice has to be filled in after the
// last call. Type 1 hides and unticks it; any other value, such as a type not yet known, hides it
// and leaves the tick alone.
void TLccpShqrEditForm::ArrangePanels() {
    if (sylb == u"2" || sylb == u"3") {
        chkJZSY->show();
        chkJZSY->setChecked(true);
    } else {
        chkJZSY->hide();
        if (sylb == u"1") chkJZSY->setChecked(false);
    }
    Panel_Sell->setVisible(sylb == u"2" && zzms == u"2");
    fitToContents();
}

// Fills in two passes. The first sets just the book, security and date that Recalculate reads; the
// second restores the stored values that the recalculation replaced, such as the currency and the
// carry-over tick.
void TLccpShqrEditForm::LoadRecord() {
    const RecordSetPtr record = loadItem(itemParams(unit().mode == UnitMode::Verify));
    if (!record) return;
    // Raised only after the record has arrived, so the early return above cannot leave the
    // handlers switched off.
    loading = true;
    const std::vector<Binding> rows = fields();
    fillFrom(*record, rows, {cbZT, cbStockCode, dtpQRRQ});
    sylb = record->value(0, u"l_sylb").toString();
    // Every stored redemption has its own item number; its later-business check needs it.
    itemNumber = int(record->value(0, u"xmtzbh").toInt());
    if (sylb == u"2") {
        if (itemNumber <= 0) drawItemNumberIfNone();
        // Must be set before Recalculate, which hands it to the buy record pane's filter.
        matchedBuyRecord = int(record->value(0, u"l_glid").toInt());
    }
    Recalculate(1 + 4 + 16);
    fillFrom(*record, rows);
    // Called for its side effect: it marks the loaded security as applied, so a later change
    // signal for the same one fetches nothing.
    securityChanged();
    loading = false;
}

// The checks stop at the first one that fails. Cancelling a verification does not ask for buy
// records. For a matched redemption the pane's current record replaces matchedBuyRecord here,
// before fields() sends it.
bool TLccpShqrEditForm::checkFamily() {
    const bool matched = sylb == u"2" && zzms == u"2";
    if (!(require(!edtQRFE->value().isZero(), QStringLiteral("请输入确认份额"), edtQRFE)
          && require(!edtCJJE->value().isZero(), QStringLiteral("请输入确认金额"), edtCJJE)
          && require(!(formMode() != FormMode::CancelVerify && matched && !MrjlFrame->hasRecords()),
                     QStringLiteral("请先输入买入记录"))))
        return false;
    if (!matched) return true;
    matchedBuyRecord = MrjlFrame->currentBuyRecord();
    return checkLaterBusiness(itemNumber, matchedBuyRecord, dtpQRRQ->date(), dtpQRRQ);
}

// A row without an item field is only sent, never loaded. One with just an edit name (the key, the
// item number, the verify switch) belongs to edits alone. The stored currency fills three boxes
// but is sent from the first. The lambdas capture this, so the rows must not outlive the dialog.
std::vector<Binding> TLccpShqrEditForm::fields() {
    // An edit sends the key and the item number after the amount, and the verify switch.
    return {
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {cbStockCode, "l_zqnm", {.add = "zqnm", .edit = "zqnm"}, numberOf(cbStockCode)},
        securityCodeRow(),
        {dtpQRRQ, "d_rq", {.add = "qrrq", .edit = "qrrq"}},
        {nullptr, nullptr, {.add = "sclb", .edit = "sclb"}, fixed("3")},
        {edtFY, "en_mcsxf", {.add = "fy", .edit = "fy"}},
        {nullptr, nullptr, {.add = "tzlx", .edit = "tzlx"}, fixed(0)},
        {edtCJJE, "en_mcje", {.add = "cjje", .edit = "cjje"}},
        keyRow(),
        {nullptr, nullptr, {.edit = "xmtzbh"}, [this] { return Value(itemNumber); }},
        {nullptr, nullptr, {.add = "ywlb", .edit = "ywlb"}, fixed("1903")},
        {edtJSBZ1, "vc_jsbz", {.add = "jsbz", .edit = "jsbz"}},
        {edtJSBZ2, "vc_jsbz"},
        {edtJSBZ3, "vc_jsbz"},
        {edtQSJE, "en_qsje", {.add = "qsje", .edit = "qsje"}},
        {edtQRFE, "l_mcsl", {.add = "qrfe", .edit = "qrfe"}},
        {chkJZSY, "l_sfjzsy", {.add = "jzsy", .edit = "jzsy"}},
        {nullptr,
         nullptr,
         {.add = "xmtzglbh", .edit = "xmtzglbh"},
         [this] { return Value(matchedBuyRecord); }},
        {nullptr, nullptr, {.add = "sylb", .edit = "sylb"}, [this] { return Value(sylb); }},
        {nullptr, nullptr, {.edit = "checked"}, [this] { return Value(verifySwitch ? 1 : 0); }},
        {nullptr, nullptr, {.add = "lccp_zzms", .edit = "lccp_zzms"}, [this] { return Value(zzms); }},
        {cbJyds, "vc_jyds", {.add = "jyds", .edit = "jyds"}, [this] { return Value(counterpartyCode); }},
        flowLinkRow("lzqkvglbh"),
    };
}

// The last argument makes sendSave keep the new record's key, which showAdd then returns to the
// caller.
bool TLccpShqrEditForm::SaveNew() {
    Xml params(QStringLiteral("Param"));
    return sendSave(family().addMethod, setFields(params, fields(), Saving::Add), true);
}

bool TLccpShqrEditForm::SaveChanges() {
    Xml params(QStringLiteral("Param"));
    return sendSave(family().editMethod, setFields(params, fields(), Saving::Edit), false);
}

// The given book is set before Recalculate reads it; an empty ztbh keeps the initial one. id is
// written only when the dialog is accepted.
bool AddLccpShqr(const QString& ztbh, Value& id, int flowId) {
    TLccpShqrEditForm form(QApplication::activeWindow());
    form.unit().mode = UnitMode::Add;
    form.SetMode(FormMode::New);
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    form.flowId = flowId;
    form.Recalculate(1 + 4);
    form.dtpQRRQ->setDate(GetDefaultBizDate());
    form.ArrangePanels();
    form.cbZT->setEntryID(1);
    return form.showAdd(id);
}

bool CopyLccpShqr(const Value& id, int flowId) {
    TLccpShqrEditForm form(QApplication::activeWindow());
    if (!form.loadCopy(id, flowId)) return false;
    // The copy's own number serves its later-business check; the server numbers the record.
    const auto drawn = TLccpTradeDialog::GetLccpPublicSeq();
    if (!drawn) return false;
    // Has to follow loadCopy, which left the source record's number here.
    form.itemNumber = *drawn;
    return form.showModal();
}

bool EditLccpShqr(const Value& id) {
    return editTradeRecord<TLccpShqrEditForm>(id);
}

bool OpenLccpShqr(const Value& id, const QString& action) {
    return openTradeRecord<TLccpShqrEditForm>(id, action, false, true);
}

} // namespace tdc
