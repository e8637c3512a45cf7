/*
 * Runs the dialog for buying or selling a product, from opening and recalculating to checking and
 * saving. Change handlers pass a bit to Recalculate, which refreshes the dependent dates, rates,
 * panels, clearing amount and buy records in a fixed order. Most branches depend on three values:
 * the direction, the income type in sylb and the account set's mode in zzms. A sale with both sylb
 * and zzms at "2" is matched to a buy record, which checkFamily picks up just before saving. One
 * table, built by fields, serves both loading and saving, and the free functions at the end
 * prepare the form for each way of opening it.
 */
#include "buy_sell_dialog.h"

#include "common/pub_utils.h"
#include "lccp_trades/buy_record_pane.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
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

// One object for the whole process, handed to the family by pointer, so its mode and key outlive a
// dialog. An entry point therefore sets the mode before anything reads it.
TradeUnit buySellUnit;

const TradeFamily BuySell{.objectName = "TLccpMmEditForm",
                          .caption = "理财产品_买卖",
                          .stem = "理财产品交易",
                          .description = "维护理财产品买卖交易记录",
                          .itemMethod = "LccpMm_Item_Yth",
                          .addMethod = "LccpMm_Add_Yth",
                          .editMethod = "LccpMm_Edit_Yth",
                          .unit = &buySellUnit};

// Builds an empty container with a sunken separator line on top. The layout is reached later
// through the frame, so what the caller adds lands below the line.
QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(frame);
    line->setObjectName(QStringLiteral("Bevel5"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    return frame;
}

} // namespace

TLccpMmEditForm::TLccpMmEditForm(QWidget* parent)
    : TLccpTradeDialog(BuySell, WithFundAccount | WithCounterparty, parent) {
    cbbJYFX = valueCombo(mainArea, "cbbJYFX");
    cbbJYFX->addItemValue(QStringLiteral("买入"), QStringLiteral("1"));
    cbbJYFX->addItemValue(QStringLiteral("卖出"), QStringLiteral("2"));
    cbbJYFX->setCurrentIndex(0);
    dtpJYRQ = datePicker(mainArea, "dtpJYRQ");
    edtCJSL = amountEdit(mainArea, "edtCJSL", "999999999999.99");
    edtCJJE = amountEdit(mainArea, "edtCJJE", "999999999999.99");
    edtSXF = amountEdit(mainArea, "edtSXF", "99999999999.99");
    edtQSJE = clearingAmountEdit(mainArea);
    cbbQSSD = valueCombo(mainArea, "cbbQSSD");
    // Offers T+0 to T+3 with the bare day count as the value, which FetchSettlementDate receives
    // as a number.
    for (int speed = 0; speed <= 3; ++speed)
        cbbQSSD->addItemValue(u"T+" + QString::number(speed), QString::number(speed));
    cbbQSSD->setCurrentIndex(0);
    dtpJSRQ = datePicker(mainArea, "dtpJSRQ");
    edtJSBZ1 = currencyBox(mainArea, "edtJSBZ1");
    edtJSBZ2 = currencyBox(mainArea, "edtJSBZ2");
    edtJSBZ4 = currencyBox(mainArea, "edtJSBZ4");

    grid.addRow(QStringLiteral("＊选择账套"), cbZT);
    grid.addRow(QStringLiteral("＊证券代码"), cbStockCode);
    grid.addRow(QStringLiteral("＊交易方向"), cbbJYFX);
    grid.addRow(QStringLiteral("＊交易日期"), dtpJYRQ);
    grid.addRow(QStringLiteral("＊成交数量"), edtCJSL);
    grid.addRow(QStringLiteral("＊成交金额"), edtCJJE, edtJSBZ1);
    grid.addRow(QStringLiteral("手续费"), edtSXF, edtJSBZ2);
    grid.addRow(QStringLiteral("清算金额"), edtQSJE, edtJSBZ4);
    grid.addRow(QStringLiteral("清算速度"), cbbQSSD);
    grid.addRow(QStringLiteral("结算日期"), dtpJSRQ);
    grid.addRow(QStringLiteral("＊本方账号"), cbBFZH);
    grid.addRow(QStringLiteral("交易对手"), cbJyds, SpeedButton1);
    // The speed is fixed for these products: always T+0 unless a stored record says otherwise.
    cbbQSSD->setEnabled(false);

    Panel_Buy = panel(body(), "Panel_Buy");
    auto* buyArea = new QWidget(Panel_Buy);
    Panel_Buy->layout()->addWidget(buyArea);
    FormGrid rates(buyArea);
    edtMRLX = amountEdit(buyArea, "edtMRLX", "99999999999.99");
    edtJSBZ3 = currencyBox(buyArea, "edtJSBZ3");
    rates.addRow(QStringLiteral("买入利息"), edtMRLX, edtJSBZ3);
    // The widgets returned here are kept so that ArrangePanels can hide them while the purchase
    // interest beside them stays visible.
    fullRate_ = addRateTerms(rates, buyArea, QStringLiteral("计息频率"));
    cbbJXFF->addItemValue(QStringLiteral("余额法"), QStringLiteral("1"));
    cbbJXFF->addItemValue(QStringLiteral("积数法"), QStringLiteral("2"));
    addPanel(Panel_Buy);

    Panel_Sell = panel(body(), "Panel_Sell");
    chkJZSY = new QCheckBox(QStringLiteral("结转收益"), Panel_Sell);
    chkJZSY->setObjectName(QStringLiteral("chkJZSY"));
    chkJZSY->setChecked(true);
    Panel_Sell->layout()->addWidget(chkJZSY);
    MrjlFrame = new TMrjlPane(Panel_Sell);
    Panel_Sell->layout()->addWidget(MrjlFrame);
    MrjlFrame->setMinimumHeight(fontMetrics().height() * 8);
    for (auto [field, title] : {std::pair{"l_ztbh", "账套"},
                                {"vc_zqdm", "证券代码"},
                                {"vc_zqjc", "证券简称"},
                                {"d_rq", "买入日期"},
                                {"en_je", "余额"}}) {
        GridColumn* column = MrjlFrame->FindColumn(QString::fromLatin1(field), true);
        column->setTitle(QString::fromUtf8(title));
        column->setTitleAlignment(Qt::AlignCenter);
    }
    MrjlFrame->FindColumn(QStringLiteral("l_ztbh"), false)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addPanel(Panel_Sell);

    counterpartyCode.clear();
    FillCounterparties();
    QStringList values, captions;
    // A negative result means the list could not be filled, and the securities are then left
    // unset.
    if (FillStockList(QStringLiteral("11"), QString(), &values, &captions) >= 0)
        setSecurities(values, captions);
    ArrangePanels();
    cbZTChange();

    // The handlers are connected only after the lists are filled and the first layout is done, so
    // none of that set-up runs through them; cbZTChange is called once by hand instead.
    connect(cbZT, &BookCombo::changed, this, &TLccpMmEditForm::cbZTChange);
    connect(cbStockCode, &ValueCombo::changed, this, &TLccpMmEditForm::cbStockCodeChange);
    connect(cbbJYFX, &ValueCombo::changed, this, &TLccpMmEditForm::cbbJYFXChange);
    connect(dtpJYRQ, &DatePicker::changed, this, &TLccpMmEditForm::dtpJYRQChange);
    connect(cbbQSSD, &ValueCombo::changed, this, &TLccpMmEditForm::dtpJYRQChange);
    for (AmountEdit* amount : {edtCJJE, edtSXF, edtMRLX})
        connect(amount, &AmountEdit::changed, this, &TLccpMmEditForm::edtCJSLChange);
    // The direct link to reject is removed because BBtnCancelClick has to drop pending rate rows
    // first and then calls reject itself.
    disconnect(BBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BBtnCancel, &QPushButton::clicked, this, &TLccpMmEditForm::BBtnCancelClick);
}

QDate TLccpMmEditForm::businessDate() const {
    return dtpJYRQ->date();
}

// Compares the stored value, not the list position: "1" is a buy and "2" a sale.
bool TLccpMmEditForm::selling() const {
    return cbbJYFX->value() == u"2";
}

// Locks the carry-over check box in the three modes where the trade itself is not edited, on top
// of what the base class does.
void TLccpMmEditForm::SetMode(FormMode mode) {
    TLccpTradeDialog::SetMode(mode);
    if (mode == FormMode::View || mode == FormMode::Verify || mode == FormMode::CancelVerify)
        chkJZSY->setEnabled(false);
}

void TLccpMmEditForm::cbZTChange() {
    // The mode is read even when no recalculation may run, because the panels, the checks and the
    // saved fields all depend on zzms.
    readZzms();
    if (canRecalculate()) Recalculate(1);
}
void TLccpMmEditForm::cbStockCodeChange() {
    // LoadRecord also calls securityChanged once after filling the form and ignores the answer, so
    // a loaded security is not taken for a new choice.
    if (canRecalculate() && securityChanged()) Recalculate(4);
}
void TLccpMmEditForm::cbbJYFXChange() {
    if (!canRecalculate()) return;
    // The purchase interest is sent whatever the direction, so a value left in the hidden buy
    // panel would otherwise be saved with the sale.
    if (selling()) edtMRLX->setValue(Decimal());
    Recalculate(8);
}
void TLccpMmEditForm::dtpJYRQChange() {
    if (canRecalculate()) Recalculate(2);
}
void TLccpMmEditForm::edtCJSLChange() {
    if (canRecalculate()) Recalculate(16);
}

// The order of the blocks matters. The security step can change what the panels, the clearing
// amount and the buy records depend on, so it runs before them. Flag 8, for example, skips the
// first three blocks, then arranges the panels, recomputes the clearing amount and reloads the buy
// records.
void TLccpMmEditForm::Recalculate(int flags) {
    if (flags & 1) {
        cbbJXFF->setValue(ReadAccountSysParam(cbZT->value().toInt(), QStringLiteral("FYJS_LCCPGSZYJCLFF"),
                                              QStringLiteral("1")));
        FillAccountCodes();
    }
    if (flags & 2) {
        // The start date follows the trade date, so a date entered there by hand is replaced on
        // each trade date or speed change.
        dtpQXR->setDate(dtpJYRQ->date());
        // Only a new trade has pending rate rows to move along with the date; an edit leaves its
        // rows alone here.
        if (formMode() == FormMode::New && rateKind != u"2" && sylb == u"2")
            movePendingRates(dtpJYRQ->date());
        FetchSettlementDate(int(cbbQSSD->value().toInt()), dtpJYRQ->date());
    }
    if (flags & 4) {
        ApplySecurity();
        FillAccountCodes();
    }
    if (flags & (1 | 4 | 8)) ArrangePanels();
    // With an amount of 10,000.00 and a fee of 50.00, a buy clears at 10,050.00 and a sale at
    // 9,950.00.
    if (flags & (8 | 16))
        edtQSJE->setValue(selling() ? edtCJJE->value() - edtSXF->value()
                                    : edtCJJE->value() + edtSXF->value());
    if (flags & (1 | 2 | 4 | 8)) {
        if (cbZT->hasValue() && cbStockCode->hasValue() && sylb == u"2" && selling())
            MrjlFrame->LoadBuyRecords(cbZT->value(), cbStockCode->value(), dtpJYRQ->date());
        // Runs even when nothing was loaded just now, since the view also depends on the form mode
        // and the matched record.
        MrjlFrame->applyViewFilter(showsMatchedBuyRecordOnly(), matchedBuyRecord);
    }
}

void TLccpMmEditForm::ApplySecurity() {
    // Dropped before the new security is fetched, so rows created for the previous one do not
    // remain even if the fetch fails.
    if (formMode() == FormMode::New) dropPendingRates();
    const RecordSetPtr security = fetchSecurity();
    if (!security) return;
    showCurrency(*security, {edtJSBZ1, edtJSBZ2, edtJSBZ3, edtJSBZ4});
    applyRateTerms(*security, formMode() == FormMode::New);
    ArrangePanels();
    // During a load LoadRecord draws the number and reloads the rates itself. Going on here would
    // also create pending rows for a record that already exists.
    if (loading) return;
    if (sylb == u"2") drawItemNumberIfNone();
    if (formMode() == FormMode::New && sylb == u"2" && zzms == u"2") createPendingRates(dtpJYRQ->date());
    reloadRates();
}

// A buy with sylb "2" shows the buy panel, and its rate terms appear only with zzms "2". The sale
// panel needs both values, so a sale in another mode shows neither panel.
void TLccpMmEditForm::ArrangePanels() {
    const bool rated = sylb == u"2";
    Panel_Buy->setVisible(rated && !selling());
    for (QWidget* widget : fullRate_)
        widget->setVisible(zzms == u"2");
    Panel_Sell->setVisible(rated && selling() && zzms == u"2");
    fitToContents();
}

void TLccpMmEditForm::FetchSettlementDate(int speed, QDate date) {
    const CallResult result =
        invoke(QStringLiteral("TradeDetail_GetJsrq"),
               Xml(QStringLiteral("param")).set(u"scdm", "3").set(u"rq", daySerial(date)).set(u"ts", speed),
               QStringLiteral("按交易日期获取结算日期"));
    // A failed or empty reply keeps the date already shown. A row with a blank date also keeps it,
    // but warns that the trading days need maintaining.
    if (!result.ok() || result.rowCount() == 0) return;
    const Value settlement = result.first(u"jsrq");
    if (settlement.isNull() || settlement.toString().isEmpty())
        msgBox(QStringLiteral("结算日期获取失败,请维护对应市场的交易日"), LabelTitle->text(), MsgWarning);
    else
        dtpJSRQ->setDate(settlement.toDate());
}

// Only a new trade drops rate rows on cancel; cancelling an edit must not touch those of the
// stored trade.
void TLccpMmEditForm::BBtnCancelClick() {
    if (formMode() == FormMode::New && sylb == u"2") dropPendingRates();
    reject();
}

void TLccpMmEditForm::LoadRecord() {
    const RecordSetPtr record = loadItem(itemParams(unit().mode == UnitMode::Verify, true));
    if (!record) return;
    loading = true;
    const std::vector<Binding> rows = fields();
    // The first pass fills just the controls that the recalculation reads: account set, security,
    // direction, interest method and trade date. The full fill comes after it.
    fillFrom(*record, rows, {cbZT, cbStockCode, cbbJYFX, cbbJXFF, dtpJYRQ});
    sylb = record->value(0, u"l_sylb").toString();
    // The stored item number stays the trade's whatever its income type: sales and redemptions
    // are matched to it, and an edit that sent none would be given a new one.
    const Value item = record->value(0, u"l_id");
    if (item.toInt() > 0) itemNumber = int(item.toInt());
    if (sylb == u"2") {
        drawItemNumberIfNone();
        // Set before Recalculate, which passes it to the buy-record filter; later, the pane would
        // be filtered on the old value.
        matchedBuyRecord = int(record->value(0, u"l_glid").toInt());
        reloadRates();
    }
    // Flag 2 is left out, so loading neither asks for a settlement date nor resets the start date
    // to the trade date.
    Recalculate(1 + 4 + 8);
    // The second pass puts the stored values back over those just computed, so a saved clearing
    // amount that differs from amount and fee is shown as saved.
    fillFrom(*record, rows);
    securityChanged();
    loading = false;
    ArrangePanels();
}

// The checks are chained, so the first one that fails shows its message and the rest are not
// reached.
bool TLccpMmEditForm::checkFamily() {
    const bool rated = sylb == u"2", complete = zzms == u"2";
    if (!(require(cbBFZH->hasValue(), QStringLiteral("请选择本方账号"), cbBFZH)
          && require(!edtCJSL->value().isZero(), QStringLiteral("请输入成交数量"), edtCJSL)
          && require(!edtCJJE->value().isZero(), QStringLiteral("请输入成交金额"), edtCJJE)
          && require(!(formMode() != FormMode::CancelVerify && selling() && rated && !MrjlFrame->hasRecords()
                       && complete),
                     QStringLiteral("该账套下没有买入记录，请先买入"), nullptr, windowTitle())
          && require(!(rated && !cbbJXFF->hasValue() && !selling() && complete),
                     QStringLiteral("请选择计息方法"), cbbJXFF)))
        return false;
    if (selling() && rated && complete) {
        // The current row becomes the match only here, so this check has to run before the save,
        // which sends matchedBuyRecord. A failed later-business call also returns false and stops
        // the save.
        matchedBuyRecord = MrjlFrame->currentBuyRecord();
        return checkLaterBusiness(itemNumber, matchedBuyRecord, dtpJYRQ->date(), dtpJYRQ);
    }
    return true;
}

// A row without an item field is sent but not loaded, and a row without add and edit names is
// loaded but not sent. That is why the amount can appear twice, and why the last three currency
// boxes only display. Rows with a function take their value when the parameters are built, so they
// carry the current number, match and mode.
std::vector<Binding> TLccpMmEditForm::fields() {
    // The key leads an edit; the link is not sent, so an edit never moves the trade to another flow.
    const Binding trade[] = {
        keyRow("bh"),
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {cbStockCode, "l_zqnm", {.add = "zqnm", .edit = "zqnm"}, numberOf(cbStockCode)},
        securityCodeRow(),
        {dtpJYRQ, "d_rq", {.add = "jyrq", .edit = "jyrq"}},
        {nullptr, nullptr, {.add = "zyj", .edit = "zyj"}, fixed(0)},
        {nullptr, nullptr, {.add = "sclb", .edit = "sclb"}, fixed("3")},
        {cbbJYFX, "jyfx", {.add = "jyfx", .edit = "jyfx"}},
        // The price goes as the amount: these products trade at their amount.
        {edtCJJE, nullptr, {.add = "cjjg", .edit = "cjjg"}},
        {edtCJSL, "sl", {.add = "cjsl", .edit = "cjsl"}},
        {chkJZSY, "l_sfjzsy", {.add = "jzsy", .edit = "jzsy"}},
        {edtCJJE, "je", {.add = "cjje", .edit = "cjje"}},
        {nullptr, nullptr, {.add = "yhs", .edit = "yhs"}, fixed(0)},
        {nullptr, nullptr, {.add = "jsf", .edit = "jsf"}, fixed(0)},
        {nullptr, nullptr, {.add = "ghf", .edit = "ghf"}, fixed(0)},
        {nullptr, nullptr, {.add = "zgf", .edit = "zgf"}, fixed(0)},
        {edtSXF, "sxf", {.add = "sxf", .edit = "sxf"}},
        {cbbQSSD, "l_qssd", {.add = "qssd", .edit = "qssd"}},
        {edtQSJE, "en_qsje", {.add = "qsje", .edit = "qsje"}},
        {dtpJSRQ, "d_sjqrrq", {.add = "jsrq", .edit = "jsrq"}},
        {nullptr, nullptr, {.add = "ywlb", .edit = "ywlb"}, fixed("1911")},
        {edtJSBZ1, "vc_jsbz", {.add = "jsbz", .edit = "jsbz"}},
        {edtJSBZ2, "vc_jsbz"},
        {edtJSBZ3, "vc_jsbz"},
        {edtJSBZ4, "vc_jsbz"},
        {cbBFZH, "vc_bfzh", {.add = "bfzh", .edit = "bfzh"}},
        {nullptr, nullptr, {.add = "sylb", .edit = "sylb"}, [this] { return Value(sylb); }},
        {edtMRLX, "en_lx", {.add = "mrlx", .edit = "mrlx"}},
    };
    const Binding links[] = {
        // The counterparty stands before the item number, where the server reads it first as a
        // placeholder; an element holds one attribute of a name, so it carries the code itself.
        {cbJyds, "vc_jyds", {.add = "jyds", .edit = "jyds"}, [this] { return Value(counterpartyCode); }},
        {nullptr, nullptr, {.add = "xmtzbh", .edit = "xmtzbh"}, [this] { return Value(itemNumber); }},
        {nullptr,
         nullptr,
         {.add = "xmtzglbh", .edit = "xmtzglbh"},
         [this] { return Value(matchedBuyRecord); }},
        {nullptr, nullptr, {.add = "lccp_zzms", .edit = "lccp_zzms"}, [this] { return Value(zzms); }},
        flowLinkRow("glbh"),
    };
    // The parts are joined in the order sent: the trade, its rate terms, then the links.
    return joined({trade, rateTermRows("jxrq"), links});
}

bool TLccpMmEditForm::SaveNew() {
    Xml params(QStringLiteral("Param"));
    if (!sendSave(family().addMethod, setFields(params, fields(), Saving::Add), true)) return false;
    // Rate rows are saved only once the trade has gone through; a refused trade returns above and
    // leaves them unsaved.
    saveRates();
    return true;
}

bool TLccpMmEditForm::SaveChanges() {
    Xml params(QStringLiteral("Param"));
    if (!sendSave(family().editMethod, setFields(params, fields(), Saving::Edit), false)) return false;
    saveRates();
    return true;
}

bool AddLccpMm(const QString& ztbh, Value& id, int flowId) {
    TLccpMmEditForm form(QApplication::activeWindow());
    form.unit().mode = UnitMode::Add;
    form.SetMode(FormMode::New);
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    form.flowId = flowId;
    // Run by hand so that the interest method and account codes fit the chosen set before the
    // default dates go in.
    form.Recalculate(1);
    const QDate today = GetDefaultBizDate();
    for (DatePicker* date : {form.dtpJYRQ, form.dtpJSRQ, form.dtpQXR, form.dtpJXRQ})
        date->setDate(today);
    // The end date is a default of 365 days after the business date, so 1 March 2023 gives 29
    // February 2024.
    form.dtpDQR->setDate(today.addDays(365));
    form.setFirstSettlement(Value());
    form.cbZT->setEntryID(1);
    form.cbbQSSD->setValue(QStringLiteral("0"));
    const auto drawn = TLccpTradeDialog::GetLccpPublicSeq();
    // Without an item number the dialog is not shown at all, and the caller gets false.
    if (!drawn) return false;
    form.itemNumber = *drawn;
    return form.showAdd(id);
}

bool CopyLccpMm(const Value& id, int flowId, const QString& ztbh) {
    TLccpMmEditForm form(QApplication::activeWindow());
    if (!form.loadCopy(id, flowId)) return false;
    const auto drawn = TLccpTradeDialog::GetLccpPublicSeq();
    if (!drawn) return false;
    // Loading a record takes over its stored item number, so the new one has to be assigned
    // afterwards; otherwise the copy would share the source's number and its matches.
    form.itemNumber = *drawn;
    form.markCopiedRates();
    // Set after the load, which would otherwise put the source's account set back.
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    return form.showModal();
}

bool EditLccpMm(const Value& id) {
    TLccpMmEditForm form(QApplication::activeWindow());
    form.unit().mode = UnitMode::Edit;
    form.cbZT->setEntryID(1);
    // The direction is locked in an edit, so a stored buy cannot be turned into a sale or the
    // reverse.
    form.SetControlReadOnly(form.cbbJYFX, true);
    // The mode and key are in place before LoadRecord, which builds its request from the unit.
    form.unit().key = id;
    form.SetMode(FormMode::Edit);
    form.LoadRecord();
    return form.showModal();
}

bool OpenLccpMm(const Value& id, const QString& action) {
    return openTradeRecord<TLccpMmEditForm>(id, action, false, false);
}

} // namespace tdc
