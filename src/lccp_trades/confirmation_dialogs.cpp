/*
 * Builds and runs one dialog class for two kinds of confirmation, subscription and purchase; a
 * ConfirmationKind supplies the captions, service methods and business codes. The constructor
 * creates only the controls its kind needs, so some amount pointers stay null in the other kind.
 * Signals from the inputs lead through small handlers to Recalculate, whose bit flags choose what
 * is derived again, and from there to ApplySecurity and ArrangePanels. Saving turns binding lists
 * into request parameters and sends the confirmation first, then the rate rows, then the optional
 * application. A confirmation that was stored before its application failed is remembered in
 * savedConfirmation, so the next OK edits it instead of adding another.
 */
#include "confirmation_dialogs.h"

#include "common/pub_utils.h"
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

// What tells the two confirmations apart.
struct ConfirmationKind {
    // Handed to the base dialog by the constructor; the save methods also take addMethod and
    // editMethod from here.
    TradeFamily family;
    // Decides every branch where the kinds differ: which controls exist, how the clearing amount
    // is formed, which terms are sent and in what order the input is checked.
    bool subscription;
    // Sent as the constant parameter ywlb of the confirmation, in the add and the edit alike.
    const char* ywlb;
    const char* applicationMethod;
    // Goes out under the same parameter name ywlb, but in the application's own request. For the
    // subscription that is 1913, against 1915 in the confirmation.
    const char* applicationYwlb;
    const char* applicationCaption;
};

namespace {

// The two kinds below point to these, so dialogs of one kind share a unit while the kinds do not
// mix theirs.
TradeUnit subscriptionUnit, purchaseUnit;

// Must live as long as the program runs: a dialog keeps a reference to its kind, not a copy.
const ConfirmationKind SubscriptionConfirmation{.family = {.objectName = "TLccpRgqrSetForm",
                                                           .caption = "认购确认",
                                                           .stem = "认购确认",
                                                           .description = "维护理财产品认购确认记录",
                                                           .itemMethod = "LccpRgqr_Item_Yth",
                                                           .addMethod = "LccpRgqr_Add_Yth",
                                                           .editMethod = "LccpRgqr_Edit_Yth",
                                                           .unit = &subscriptionUnit},
                                                .subscription = true,
                                                .ywlb = "1915",
                                                .applicationMethod = "LccpRgsqjk_Rgfk_Add_Yth",
                                                .applicationYwlb = "1913",
                                                .applicationCaption = "生成认购申请"};
const ConfirmationKind PurchaseConfirmation{.family = {.objectName = "TLccpSgqrEditForm",
                                                       .caption = "申购确认",
                                                       .stem = "申购确认",
                                                       .description = "维护申购确认记录",
                                                       .itemMethod = "LccpSgqr_Item_Yth",
                                                       .addMethod = "LccpSgqr_Add_Yth",
                                                       .editMethod = "LccpSgqr_Edit_Yth",
                                                       .unit = &purchaseUnit},
                                            .subscription = false,
                                            .ywlb = "1902",
                                            .applicationMethod = "LccpSgjk_Add_Yth",
                                            .applicationYwlb = "1901",
                                            .applicationCaption = "生成申购申请"};

QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

QFrame* bevel(QWidget* parent, const char* name) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The order matters: controls, grid rows, the two panels, the list contents, and the signals last.
// With the handlers of this class not yet connected, filling the combos cannot start a
// recalculation on a half-built dialog; ArrangePanels and cbZTChange are called by hand instead to
// set the first state.
TLccpConfirmationDialog::TLccpConfirmationDialog(const ConfirmationKind& kind, QWidget* parent)
    : TLccpTradeDialog(kind.family, WithFundAccount | WithCounterparty, parent), kind_(kind) {
    const bool sub = kind.subscription;
    cbBFZH->setObjectName(QStringLiteral("cbBfzh"));
    cbBFZH->setToolTip(QStringLiteral("资金账户"));
    edtZqmc = securityNameBox(mainArea);
    cbSC = marketCombo(mainArea);
    dtpQRRQ = datePicker(mainArea, "dtpQRRQ");
    if (sub) {
        edtDWJZ = amountEdit(mainArea, "edtDWJZ", "999999999999.9999", 4, QStringLiteral(",0.0000;-,0.0000"));
    } else {
        edtCJJE = amountEdit(mainArea, "edtCJJE", "999999999999.99");
    }
    edtQRFE = amountEdit(mainArea, "edtQRFE", "999999999999.99");
    if (sub) edtLX = amountEdit(mainArea, "edtLX", "999999999999.99");
    // The purchase's fee may have 11 digits before the point, the subscription's 12.
    edtFY = amountEdit(mainArea, "edtFY", sub ? "999999999999.99" : "99999999999.99");
    // Operators may type the subscription's clearing amount over.
    edtQSJE = clearingAmountEdit(mainArea, sub);
    edtJSBZ1 = currencyBox(mainArea, "edtJSBZ1");
    edtJSBZ2 = currencyBox(mainArea, "edtJSBZ2");
    edtJSBZ3 = currencyBox(mainArea, "edtJSBZ3");

    grid.addRow(QStringLiteral("＊ 账   套"), cbZT);
    grid.addRow(QStringLiteral("＊证券代码"), cbStockCode);
    grid.addRow(QStringLiteral("证券名称"), edtZqmc);
    grid.addRow(QStringLiteral("交易市场"), cbSC);
    grid.addRow(QStringLiteral("＊确认日期"), dtpQRRQ);
    if (sub) {
        // edtJSBZ4 stands beside the interest, which the subscription keeps in the main grid and
        // the purchase in the rate panel. Both kinds must create it, because ApplySecurity and
        // fields() use it without asking for the kind.
        edtJSBZ4 = currencyBox(mainArea, "edtJSBZ4");
        grid.addRow(QStringLiteral("＊单位净值"), edtDWJZ, edtJSBZ1);
        grid.addRow(QStringLiteral("＊确认份额"), edtQRFE);
        grid.addRow(QStringLiteral("认购款利息"), edtLX, edtJSBZ4);
    } else {
        grid.addRow(QStringLiteral("＊确认份额"), edtQRFE);
        grid.addRow(QStringLiteral("＊成交金额"), edtCJJE, edtJSBZ1);
    }
    grid.addRow(QStringLiteral("费   用"), edtFY, edtJSBZ2);
    grid.addRow(QStringLiteral("清算金额"), edtQSJE, edtJSBZ3);

    // The rate panel of interest-bearing products.
    Panel1 = panel(body(), "Panel1");
    auto* rateLayout = new QVBoxLayout(Panel1);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->addWidget(bevel(Panel1, "Bevel5"));
    auto* rateArea = new QWidget(Panel1);
    rateLayout->addWidget(rateArea);
    FormGrid rates(rateArea);
    // The bought interest sits inside Panel1 and so disappears with it when the product carries no
    // rate.
    if (!sub) {
        edtMRLX = amountEdit(rateArea, "edtMRLX", "99999999999.99");
        edtJSBZ4 = currencyBox(rateArea, "edtJSBZ4");
        rates.addRow(QStringLiteral("买入利息"), edtMRLX, edtJSBZ4);
    }
    // Kept so that ArrangePanels can hide these terms alone and leave the purchase's bought
    // interest visible above them.
    fullRate_ =
        addRateTerms(rates, rateArea, sub ? QStringLiteral("计息频率") : QStringLiteral("＊计息频率"));
    addPanel(Panel1);

    // The application generated with a new confirmation.
    Panel4 = panel(body(), "Panel4");
    auto* appLayout = new QVBoxLayout(Panel4);
    appLayout->setContentsMargins(0, 0, 0, 0);
    appLayout->addWidget(bevel(Panel4, "Bevel3"));
    auto* appArea = new QWidget(Panel4);
    appLayout->addWidget(appArea);
    FormGrid application(appArea);
    CheckBox1 = new QCheckBox(QString::fromUtf8(kind.applicationCaption), appArea);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    application.addWide(CheckBox1);
    // These controls were made by the base dialog. Moving them under Panel4 lets one setVisible on
    // the panel show or hide them together with the check box.
    cbBFZH->setParent(appArea);
    cbJyds->setParent(appArea);
    SpeedButton1->setParent(appArea);
    application.addRow(QStringLiteral("资金账户"), cbBFZH);
    application.addRow(QStringLiteral("交易对手"), cbJyds, SpeedButton1);
    addPanel(Panel4);

    QStringList values, captions;
    FillLccpSecurityItems(&values, &captions, QStringLiteral("0"));
    setSecurities(values, captions);
    // Entry 3 is the default market; an empty list is left without a selection.
    if (cbSC->count() > 0) cbSC->setValue(QStringLiteral("3"));
    cbbJXFF->clear();
    cbbJXFF->addItemValue(QStringLiteral("余额法"), QStringLiteral("1"));
    cbbJXFF->addItemValue(QStringLiteral("积数法"), QStringLiteral("2"));
    // The subscription knows two interest methods and starts on the first, the purchase knows
    // five. When recalculation is allowed, Recalculate(1) then puts the account set's own
    // parameter in place of either start.
    if (sub) {
        cbbJXFF->setCurrentIndex(0);
    } else {
        cbbJXFF->addItemValue(QStringLiteral("到期收益率摊销"), QStringLiteral("3"));
        cbbJXFF->addItemValue(QStringLiteral("余额法+直线摊销"), QStringLiteral("4"));
        cbbJXFF->addItemValue(QStringLiteral("积数法+直线摊销"), QStringLiteral("5"));
    }
    ArrangePanels();
    cbZTChange();

    connect(cbZT, &BookCombo::changed, this, &TLccpConfirmationDialog::cbZTChange);
    connect(cbStockCode, &ValueCombo::changed, this, &TLccpConfirmationDialog::cbStockCodeChange);
    connect(dtpQRRQ, &DatePicker::changed, this, &TLccpConfirmationDialog::dtpQRRQChange);
    // The amounts of the other kind are null here, hence the test in the loop. edtQSJE is left out
    // because it is the result, and edtMRLX because the bought interest does not enter the
    // clearing amount.
    for (AmountEdit* amount : {edtDWJZ, edtCJJE, edtQRFE, edtLX, edtFY})
        if (amount) connect(amount, &AmountEdit::changed, this, &TLccpConfirmationDialog::edtAmountChange);
    connect(CheckBox1, &QCheckBox::clicked, this, &TLccpConfirmationDialog::CheckBox1Click);
    // Cancel is routed away from reject, so that BBtnCancelClick can drop pending rate rows before
    // it closes the dialog itself.
    disconnect(BBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BBtnCancel, &QPushButton::clicked, this, &TLccpConfirmationDialog::BBtnCancelClick);
}

// Code that asks the dialog for its business date gets the confirmation date on screen, not
// today's date.
QDate TLccpConfirmationDialog::businessDate() const {
    return dtpQRRQ->date();
}

void TLccpConfirmationDialog::SetMode(FormMode mode) {
    // The base goes first, so that the caption written below is the last one set.
    TLccpTradeDialog::SetMode(mode);
    // The subscription confirmation's view keeps its Cancel caption.
    if (mode == FormMode::View && kind_.subscription) BBtnCancel->setText(QStringLiteral("取消"));
}

// Pending rate rows are made while adding; the purchase also makes them for a copy.
bool TLccpConfirmationDialog::pendingMode() const {
    return formMode() == FormMode::New || (!kind_.subscription && formMode() == FormMode::Copy);
}

// zzms has to be read before ArrangePanels, which decides by it. Without a chosen account set
// there is nothing to fill account codes for. Only bit 1 is passed on, so the security is not
// fetched again and the clearing amount stays as it is.
void TLccpConfirmationDialog::cbZTChange() {
    readZzms();
    ArrangePanels();
    if (cbZT->hasValue()) FillAccountCodes();
    if (canRecalculate()) Recalculate(1);
}

// The order of the two tests counts: while recalculation is off, securityChanged() is not called
// at all, so the change is not used up by a signal that leads to nothing.
void TLccpConfirmationDialog::cbStockCodeChange() {
    if (canRecalculate() && securityChanged()) Recalculate(2);
}
void TLccpConfirmationDialog::dtpQRRQChange() {
    if (canRecalculate()) Recalculate(8);
}
void TLccpConfirmationDialog::edtAmountChange() {
    if (canRecalculate()) Recalculate(16);
}

// The subscription rounds only the product of net value and shares: 1.0234 * 10000.55 =
// 10234.56287 becomes 10234.56, and with a fee of 10.00 and interest of 3.50 the result is
// 10241.06. The purchase adds its fee to the trade amount: 10000.00 + 15.00 = 10015.00. The kind
// must be tested first, because each formula reads controls that the other kind leaves null.
Decimal TLccpConfirmationDialog::clearingAmount() const {
    if (!kind_.subscription) return edtCJJE->value() + edtFY->value();
    return (edtDWJZ->value() * edtQRFE->value()).rounded(2) + edtFY->value() - edtLX->value();
}

// Flags may be added together, and the steps run in the order 1, 8, 2, 16 whatever the sum.
// LoadRecord passes 1 + 2 + 4 = 7: the interest method is read from the account set and the
// security is applied, while the date and clearing amount steps are skipped.
void TLccpConfirmationDialog::Recalculate(int flags) {
    if (flags & 1)
        cbbJXFF->setValue(ReadAccountSysParam(cbZT->value().toInt(), QStringLiteral("FYJS_LCCPGSZYJCLFF"),
                                              QStringLiteral("1")));
    if (flags & 8) {
        dtpQXR->setDate(dtpQRRQ->date());
        // Pending rows follow a changed confirmation date only in a new confirmation, for a
        // product with sylb 2 and a rateKind other than 2. Rows of a copy are not moved here.
        if (formMode() == FormMode::New && rateKind != u"2" && sylb == u"2")
            movePendingRates(dtpQRRQ->date());
    }
    if (flags & 2) ApplySecurity();
    if (flags & 16) edtQSJE->setValue(clearingAmount());
}

// Runs whenever bit 2 is set. Rows pending for the previous security are dropped before the fetch,
// so they are gone even if no security comes back and the method returns early. While a record is
// loading, only the display is updated: LoadRecord looks after the item number and the rate rows
// itself.
void TLccpConfirmationDialog::ApplySecurity() {
    if (pendingMode() && !loading) dropPendingRates();
    const RecordSetPtr security = fetchSecurity();
    if (!security) return;
    showCurrency(*security, {edtJSBZ1, edtJSBZ2, edtJSBZ3, edtJSBZ4});
    applyRateTerms(*security, pendingMode());
    edtZqmc->setText(security->value(0, u"vc_zqjc").toString());
    ArrangePanels();
    if (loading) return;
    // Rate rows are kept under the item number, so there must be one before createPendingRates
    // makes rows; reloadRates comes last to show what was made.
    if (sylb == u"2") drawItemNumberIfNone();
    if (pendingMode() && sylb == u"2" && zzms == u"2") createPendingRates(dtpQRRQ->date());
    reloadRates();
}

// Visibility follows from sylb and zzms. With sylb 2 and zzms 2, both kinds show the whole panel.
// With sylb 2 and another zzms, the subscription hides Panel1, while the purchase keeps it for the
// bought interest and hides only the widgets in fullRate_. With any other sylb the panel is hidden
// in both.
void TLccpConfirmationDialog::ArrangePanels() {
    const bool rated = sylb == u"2";
    const bool complete = zzms == u"2";
    if (kind_.subscription) {
        Panel1->setVisible(rated && complete);
    } else {
        Panel1->setVisible(rated);
        for (QWidget* widget : fullRate_)
            widget->setVisible(complete);
    }
    // The application belongs to an add; checkFamily applies the same test before it demands a
    // fund account.
    Panel4->setVisible(unit().mode == UnitMode::Add);
    // Has to follow the visibility changes, since the size depends on which panels are shown.
    fitToContents();
}

// Without an application, its fund account and counterparty have no use and become read-only. The
// slot hangs on clicked, which Qt emits for the user's click but not for setChecked, so code that
// ticks the box must call this itself to keep the controls in step.
void TLccpConfirmationDialog::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    SetControlReadOnly(cbBFZH, !on);
    SetControlReadOnly(cbJyds, !on);
    setProperty("pickerDetached", !on);
}

void TLccpConfirmationDialog::BBtnCancelClick() {
    // Pending rows of an unsaved confirmation go; a saved one keeps its rows.
    if (formMode() == FormMode::New && sylb == u"2" && savedConfirmation.isNull()) dropPendingRates();
    reject();
}

// The counterparty code is sent with the application alone, so a typed counterparty needs creating
// only when the box is ticked.
bool TLccpConfirmationDialog::createsTypedCounterparty() const {
    return CheckBox1->isChecked();
}

// Fills the controls in two passes around Recalculate. The first gives it the account set,
// security and interest method to work from; the second comes afterwards, so that stored values
// win over the defaults and terms Recalculate has just derived.
void TLccpConfirmationDialog::LoadRecord() {
    const RecordSetPtr record = loadItem(itemParams(unit().mode == UnitMode::Verify));
    if (!record) return;
    // Set before the first control changes. As long as it holds, ApplySecurity neither drops,
    // creates nor reloads rate rows.
    loading = true;
    const std::vector<Binding> rows = fields();
    fillFrom(*record, rows, {cbZT, cbStockCode, cbbJXFF});
    sylb = record->value(0, u"l_sylb").toString();
    if (sylb == u"2") {
        // For a product with sylb 2, a stored number that is null, zero or negative counts as
        // missing and a new one is drawn before the rates are read. For other products any stored
        // number is taken over unchanged, and null leaves itemNumber alone.
        const Value stored = record->value(0, u"xmtzbh");
        if (stored.isNull() || stored.toInt() <= 0)
            drawItemNumberIfNone();
        else
            itemNumber = int(stored.toInt());
        reloadRates();
    } else if (!record->value(0, u"xmtzbh").isNull()) {
        itemNumber = int(record->value(0, u"xmtzbh").toInt());
    }
    Recalculate(1 + 2 + 4);
    fillFrom(*record, rows);
    // The result is ignored on purpose; the call is there to make the loaded security the known
    // one, so that a later signal for it is not taken for a change.
    securityChanged();
    loading = false;
    // sylb and zzms are final only now, so the panels are arranged once more.
    ArrangePanels();
}

// The conditions are chained with &&, so checking stops at the first failure and the user deals
// with one message at a time. A purchase with neither shares nor trade amount reports only the
// shares. Zero counts as not entered. The interest method is checked first for the subscription
// and last for the purchase.
bool TLccpConfirmationDialog::checkFamily() {
    // A method is demanded only where it applies, with sylb 2 and zzms 2; every other combination
    // passes.
    const auto method = [this] {
        return require(!(sylb == u"2" && !cbbJXFF->hasValue() && zzms == u"2"),
                       QStringLiteral("请选择计息方法"), cbbJXFF);
    };
    const bool family =
        kind_.subscription
            ? method() && require(!edtDWJZ->value().isZero(), QStringLiteral("请输入单位净值"), edtDWJZ)
                  && require(!edtQRFE->value().isZero(), QStringLiteral("请输入确认份额"), edtQRFE)
            : require(!edtQRFE->value().isZero(), QStringLiteral("请输入确认份额"), edtQRFE)
                  && require(!edtCJJE->value().isZero(), QStringLiteral("请输入成交金额"), edtCJJE)
                  && method();
    return family
           && require(!(unit().mode == UnitMode::Add && CheckBox1->isChecked() && !cbBFZH->hasValue()),
                      QStringLiteral("请选择资金账户"), cbBFZH);
}

// One list serves loading, adding and editing. The row of edtQRFE, for example, is filled from
// en_cjsl in a subscription and goes out as qrfe. A direction without a name is left out. The
// lambdas capture this and read the dialog's state when they are called, so the list must not
// outlive the dialog.
std::vector<Binding> TLccpConfirmationDialog::fields() {
    // Both lead with the security and end with the rate terms; between them each kind sends its
    // own terms in the order its server reads them.
    const Binding lead[] = {
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {cbStockCode, "l_zqnm", {.add = "zqnm", .edit = "zqnm"}, numberOf(cbStockCode)},
        securityCodeRow(),
    };
    // Filled on load but not sent: edtJSBZ1 alone carries the currency to the server, as jsbz.
    const Binding currencies[] = {
        {edtJSBZ2, "vc_jsbz"},
        {edtJSBZ3, "vc_jsbz"},
        {edtJSBZ4, "vc_jsbz"},
    };
    const Binding tail[] = {
        {nullptr, nullptr, {.add = "xmtzbh", .edit = "xmtzbh"}, [this] { return Value(itemNumber); }},
        // Only the purchase's edit sends the verify switch.
        {nullptr,
         nullptr,
         {.edit = kind_.subscription ? nullptr : "checked"},
         [this] { return Value(verifySwitch ? 1 : 0); }},
        {nullptr, nullptr, {.add = "lccp_zzms", .edit = "lccp_zzms"}, [this] { return Value(zzms); }},
        flowLinkRow("lzqkvglbh"),
    };
    // Only the terms of the dialog's own kind are built, as they bind controls that the other kind
    // does not have.
    return joined({lead, kind_.subscription ? subscriptionTerms() : purchaseTerms(), currencies,
                   rateTermRows("jzrq"), tail});
}

// Shares priced by the unit net value, less the interest earned on the subscription money; the
// edit's key follows the interest. Only the subscription shows its stored counterparty.
std::vector<Binding> TLccpConfirmationDialog::subscriptionTerms() {
    // The market has no item field here, so loading a record does not set it. There is no control
    // for bought interest either, and mrlx goes out as a constant 0.
    return {
        {dtpQRRQ, "d_cjrq", {.add = "qrrq", .edit = "qrrq"}},
        {edtFY, "en_cjfy", {.add = "fy", .edit = "fy"}},
        {edtDWJZ, "en_cjjg", {.add = "dwjz", .edit = "dwjz"}},
        {cbSC, nullptr, {.add = "sclb", .edit = "sclb"}},
        {nullptr, nullptr, {.add = "tzlx", .edit = "tzlx"}, fixed(0)},
        {nullptr, nullptr, {.add = "ywlb", .edit = "ywlb"}, fixed(kind_.ywlb)},
        {edtJSBZ1, "vc_jsbz", {.add = "jsbz", .edit = "jsbz"}},
        {edtQSJE, "en_qsje", {.add = "qsje", .edit = "qsje"}},
        {edtQRFE, "en_cjsl", {.add = "qrfe", .edit = "qrfe"}},
        {edtLX, "en_ltlx", {.add = "lx", .edit = "lx"}},
        keyRow(),
        {nullptr, nullptr, {.add = "sylb", .edit = "sylb"}, [this] { return Value(sylb); }},
        {nullptr, nullptr, {.add = "mrlx", .edit = "mrlx"}, fixed(0)},
        {cbJyds, "vc_jyds"},
    };
}

// Shares bought for a trade amount; the edit's key comes first, the confirmation date after the
// amounts, and the bought interest goes as both the interest and the bought interest.
std::vector<Binding> TLccpConfirmationDialog::purchaseTerms() {
    // edtMRLX appears twice, but only its first row names an item field, so it is loaded once,
    // from en_lx. An interest of 12.50 is sent as lx and again as mrlx.
    return {
        keyRow(),
        {edtZqmc, "vc_zqjc"},
        {cbSC, "l_sclb", {.add = "sclb", .edit = "sclb"}},
        {edtFY, "en_mrsxf", {.add = "fy", .edit = "fy"}},
        {nullptr, nullptr, {.add = "tzlx", .edit = "tzlx"}, fixed(0)},
        {edtCJJE, "en_mrje", {.add = "cjje", .edit = "cjje"}},
        {nullptr, nullptr, {.add = "ywlb", .edit = "ywlb"}, fixed(kind_.ywlb)},
        {edtJSBZ1, "vc_jsbz", {.add = "jsbz", .edit = "jsbz"}},
        {edtQSJE, "en_qsje", {.add = "qsje", .edit = "qsje"}},
        {edtQRFE, "l_mrsl", {.add = "qrfe", .edit = "qrfe"}},
        {edtMRLX, "en_lx", {.add = "lx", .edit = "lx"}},
        {dtpQRRQ, "d_rq", {.add = "qrrq", .edit = "qrrq"}},
        {nullptr, nullptr, {.add = "sylb", .edit = "sylb"}, [this] { return Value(sylb); }},
        {edtMRLX, nullptr, {.add = "mrlx", .edit = "mrlx"}},
    };
}

// A subscription with a clearing amount of 10241.06 and a fee of 10.00 asks for jkje 10231.06,
// with the fee apart in jkfy. A purchase of 10000.00 with a fee of 15.00 sends 10000.00 and 15.00,
// the fee as fy. In both, qsje holds the full clearing amount. The lambda copies sub because it
// runs after this function has returned.
std::vector<Binding> TLccpConfirmationDialog::applicationFields() {
    const bool sub = kind_.subscription;
    // The subscription's application names the market after the investment type.
    return {
        {cbZT, nullptr, {.add = "ztbh"}},
        {cbStockCode, nullptr, {.add = "zqnm"}, numberOf(cbStockCode)},
        securityCodeRow(),
        {dtpQRRQ, nullptr, {.add = "jkrq"}},
        {cbSC, nullptr, {.add = "sclb", .addAt = sub ? 7 : -1}},
        // The subscription pays its clearing amount less the fee; the purchase pays its trade amount.
        {nullptr,
         nullptr,
         {.add = "jkje"},
         [this, sub] { return Value(sub ? edtQSJE->value() - edtFY->value() : edtCJJE->value()); }},
        {edtFY, nullptr, {.add = sub ? "jkfy" : "fy"}},
        {nullptr, nullptr, {.add = "tzlx"}, fixed(0)},
        {nullptr, nullptr, {.add = "ywlb"}, fixed(kind_.applicationYwlb)},
        {edtJSBZ1, nullptr, {.add = "jsbz"}},
        {cbBFZH, nullptr, {.add = "bfzh"}},
        {edtQSJE, nullptr, {.add = "qsje"}},
        {nullptr, nullptr, {.add = "qsbh"}, fixed("")},
        {nullptr, nullptr, {.add = "jyds"}, [this] { return Value(counterpartyCode); }},
        flowLinkRow("lzqkvglbh"),
    };
}

// Called once the confirmation is stored. A false result makes SaveNew fail, but the confirmation
// stays on the server and in savedConfirmation.
bool TLccpConfirmationDialog::saveApplication() {
    Xml params(QStringLiteral("Param"));
    setFields(params, applicationFields(), Saving::Add);
    return send(QString::fromLatin1(kind_.applicationMethod), params, windowTitle()).ok();
}

// Can run more than once for one dialog. Say the first OK adds the confirmation under key 501 and
// the application then fails: the method returns false with savedConfirmation at 501. The second
// OK finds it set, edits record 501 instead of adding a duplicate, puts 501 back into newKey and
// sends the application again.
bool TLccpConfirmationDialog::SaveNew() {
    if (savedConfirmation.isNull()) {
        Xml params(QStringLiteral("Param"));
        if (!sendSave(kind_.family.addMethod, setFields(params, fields(), Saving::Add), true)) return false;
        // Must be set before the later steps, since it is what keeps a retry from adding a second
        // record.
        savedConfirmation = newKey;
    } else {
        // The confirmation went in with the first OK: the retry edits it, then sends the application.
        if (!saveEdit()) return false;
        newKey = savedConfirmation;
    }
    saveRates();
    // With the box unticked, the stored confirmation alone makes the save a success.
    return !CheckBox1->isChecked() || saveApplication();
}

// Shared by SaveChanges and the retry in SaveNew, so both send the same fields under their edit
// names.
bool TLccpConfirmationDialog::saveEdit() {
    Xml params(QStringLiteral("Param"));
    return sendSave(kind_.family.editMethod, setFields(params, fields(), Saving::Edit), false);
}

// Rate rows are saved only after the server has accepted the edit, and no application is sent on
// this path.
bool TLccpConfirmationDialog::SaveChanges() {
    if (!saveEdit()) return false;
    saveRates();
    return true;
}

// The unit's mode must be Add before ArrangePanels runs, or Panel4 would stay hidden. Returns
// false if no item number can be drawn, and addConfirmation then never shows the dialog. An empty
// ztbh keeps the account set that is already selected.
bool TLccpConfirmationDialog::prepareNew(const QString& ztbh, int flowId_) {
    unit().mode = UnitMode::Add;
    SetMode(FormMode::New);
    if (!ztbh.isEmpty()) cbZT->setValue(ztbh);
    flowId = flowId_;
    Recalculate(1);
    ArrangePanels();
    const QDate today = GetDefaultBizDate();
    dtpQRRQ->setDate(today);
    dtpQXR->setDate(today);
    // A fixed 365 days, not a calendar year: from 1 January of a leap year it gives 31 December of
    // the same year.
    dtpDQR->setDate(today.addDays(365));
    dtpJXRQ->setDate(today);
    setFirstSettlement(Value());
    cbZT->setEntryID(1);
    const auto drawn = GetLccpPublicSeq();
    if (!drawn) return false;
    itemNumber = *drawn;
    FillAccountCodes();
    // applicationFields sends this code, so one left from earlier must not survive into the new
    // record.
    counterpartyCode.clear();
    FillCounterparties();
    return true;
}

// loadCopy has to come first, because the number drawn afterwards replaces the one belonging to
// the source. markCopiedRates follows once the new number is in place. If either the load or the
// draw fails, copyConfirmation returns without showing the dialog.
bool TLccpConfirmationDialog::prepareCopy(const Value& id, int flowId_) {
    if (!loadCopy(id, flowId_)) return false;
    // The copy shows the rows of the record it came from and saves them under its own number.
    const auto drawn = GetLccpPublicSeq();
    if (!drawn) return false;
    itemNumber = *drawn;
    markCopiedRates();
    FillAccountCodes();
    counterpartyCode.clear();
    FillCounterparties();
    ArrangePanels();
    return true;
}

TLccpRgqrSetForm::TLccpRgqrSetForm(QWidget* parent)
    : TLccpConfirmationDialog(SubscriptionConfirmation, parent) {}
TLccpSgqrEditForm::TLccpSgqrEditForm(QWidget* parent)
    : TLccpConfirmationDialog(PurchaseConfirmation, parent) {}

namespace {

// True means that a confirmation was stored, even if the user cancelled after its application had
// failed. A caller can therefore not conclude from true that the application exists.
template <typename Form> bool addConfirmation(const QString& ztbh, Value& id, int flowId) {
    Form form(QApplication::activeWindow());
    if (!form.prepareNew(ztbh, flowId)) return false;
    const bool saved = form.showAdd(id);
    // A confirmation stored before its application failed is a saved record all the same.
    if (!saved && !form.savedConfirmation.isNull()) id = form.savedConfirmation;
    return saved || !form.savedConfirmation.isNull();
}

// id names the source and is const, so the caller learns that a copy was stored but not its key.
template <typename Form> bool copyConfirmation(const Value& id, int flowId) {
    Form form(QApplication::activeWindow());
    if (!form.prepareCopy(id, flowId)) return false;
    return form.showModal() || !form.savedConfirmation.isNull();
}

template <typename Form> bool openConfirmation(const Value& id, const QString& action) {
    const bool viewed = openTradeRecord<Form>(id, action, true, false);
    return viewed;
}

} // namespace

bool AddLccpRgqr(const QString& ztbh, Value& id, int flowId) {
    return addConfirmation<TLccpRgqrSetForm>(ztbh, id, flowId);
}
bool CopyLccpRgqr(const Value& id, int flowId) {
    return copyConfirmation<TLccpRgqrSetForm>(id, flowId);
}
bool EditLccpRgqr(const Value& id) {
    return editTradeRecord<TLccpRgqrSetForm>(id);
}
bool OpenLccpRgqr(const Value& id, const QString& action) {
    return openConfirmation<TLccpRgqrSetForm>(id, action);
}
bool AddLccpSgqr(const QString& ztbh, Value& id, int flowId) {
    return addConfirmation<TLccpSgqrEditForm>(ztbh, id, flowId);
}
bool CopyLccpSgqr(const Value& id, int flowId) {
    return copyConfirmation<TLccpSgqrEditForm>(id, flowId);
}
bool EditLccpSgqr(const Value& id) {
    return editTradeRecord<TLccpSgqrEditForm>(id);
}
bool OpenLccpSgqr(const Value& id, const QString& action) {
    return openConfirmation<TLccpSgqrEditForm>(id, action);
}

} // namespace tdc
