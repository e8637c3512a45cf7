/*
 * Runs four cash-record dialogs from one class, with a CashKind constant supplying the labels,
 * server methods, fee sign and field names. The entry routines at the end build a form on the
 * stack, fill it with defaults or from a stored record, and show it. While it is open, changes to
 * the account set, security or amounts go to Recalculate(), whose bits select the dependent fields
 * to refresh. The table from fields() serves both directions: LoadRecord() fills the controls
 * through it, and SaveNew() and SaveChanges() build their requests from it.
 */
#include "payment_dialogs.h"

#include "common/pub_utils.h"
#include "lccp_trades/security_list.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/value_combo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tdc {

// What tells the four cash dialogs apart.
struct CashKind {
    // Hands the base dialog its texts, server method names and unit.
    TradeFamily family;
    // Sent as a fixed value with both add and edit. Three of the kinds share the same server
    // methods, so this code is what tells their records apart when saving.
    const char* ywlb;
    const char* dateLabel;
    const char* amountLabel;
    const char* feeLabel;
    // The %d is replaced as plain text with 0 in checkFamily(); it is not a printf argument.
    const char* zeroMessage;
    // When false the base is built without WithCounterparty, the form has no counterparty row and
    // the request carries no jyds attribute.
    bool counterparty;
    // Applies to the fee edit alone; the principal uses 999999999999.99 in all four dialogs. The
    // purchase payment's value has eleven digits before the point where the others have twelve.
    const char* feeCap;
    int feeSign;         // the clearing amount: amount plus (1) or minus (-1) the fee
    bool purchaseFields; // the purchase payment's field names and attribute order
    bool checkedOnAdd;   // the add sends the verify switch
    bool checkedOnEdit;
};

namespace {

// One unit per kind at file scope, so what is stored in it outlasts a single form and stays apart
// from the other kinds.
TradeUnit subscriptionPaymentUnit, subscriptionRefundUnit, purchasePaymentUnit, purchaseRefundUnit;

// These constants have static lifetime, which the dialogs rely on because they hold their kind by
// reference. This one sends the verify switch when adding but not when editing.
const CashKind SubscriptionPayment{.family = {.objectName = "TLccpRgsqjkSetForm",
                                              .caption = "认购申请缴款",
                                              .stem = "认购申请缴款",
                                              .description = "维护认购申请缴款记录",
                                              .itemMethod = "LccpRgsqjk_Rgfk_Item_Yth",
                                              .addMethod = "LccpRgsqjk_Rgfk_Add_Yth",
                                              .editMethod = "LccpRgsqjk_Rgfk_Edit_Yth",
                                              .unit = &subscriptionPaymentUnit},
                                   .ywlb = "1913",
                                   .dateLabel = "＊认购日期",
                                   .amountLabel = "＊认购金额",
                                   .feeLabel = "认购费用",
                                   .zeroMessage = "『认购金额』的值应大于%d",
                                   .counterparty = true,
                                   .feeCap = "999999999999.99",
                                   .feeSign = 1,
                                   .purchaseFields = false,
                                   .checkedOnAdd = true,
                                   .checkedOnEdit = false};
// Uses the same item, add and edit methods as the subscription payment; ywlb 1936 instead of 1913
// marks the record as a refund. The fee is subtracted here.
const CashKind SubscriptionRefund{.family = {.objectName = "TLccpRgfkSetForm",
                                             .caption = "认购返款",
                                             .stem = "认购返款",
                                             .description = "维护认购返款记录",
                                             .itemMethod = "LccpRgsqjk_Rgfk_Item_Yth",
                                             .addMethod = "LccpRgsqjk_Rgfk_Add_Yth",
                                             .editMethod = "LccpRgsqjk_Rgfk_Edit_Yth",
                                             .unit = &subscriptionRefundUnit},
                                  .ywlb = "1936",
                                  .dateLabel = "＊返款日期",
                                  .amountLabel = "＊返款金额",
                                  .feeLabel = "返款费用",
                                  .zeroMessage = "『返款金额』的值应大于%d",
                                  .counterparty = false,
                                  .feeCap = "999999999999.99",
                                  .feeSign = -1,
                                  .purchaseFields = false,
                                  .checkedOnAdd = false,
                                  .checkedOnEdit = false};
// The one kind with server methods and item field names of its own, so a change to the shared
// methods does not reach it and has to be repeated here if wanted. It sends no verify switch in
// either save.
const CashKind PurchasePayment{.family = {.objectName = "TLccpSgsqEditForm",
                                          .caption = "申购申请缴款",
                                          .stem = "申购申请(缴款)",
                                          .description = "维护申购申请缴款记录",
                                          .itemMethod = "LccpSgjk_Item_Yth",
                                          .addMethod = "LccpSgjk_Add_Yth",
                                          .editMethod = "LccpSgjk_Edit_Yth",
                                          .unit = &purchasePaymentUnit},
                               .ywlb = "1901",
                               .dateLabel = "＊申购日期",
                               .amountLabel = "＊申购金额",
                               .feeLabel = "申购费用",
                               .zeroMessage = "『申购金额』的值应大于%d",
                               .counterparty = true,
                               .feeCap = "99999999999.99",
                               .feeSign = 1,
                               .purchaseFields = true,
                               .checkedOnAdd = false,
                               .checkedOnEdit = false};
// Although a purchase record, it goes through the subscription methods and field names, with ywlb
// 1912 setting it apart. It is also the only kind that sends the verify switch on both add and
// edit.
const CashKind PurchaseRefund{.family = {.objectName = "TLccpSgfkSetForm",
                                         .caption = "申购返款",
                                         .stem = "申购返款",
                                         .description = "维护申购返款记录",
                                         .itemMethod = "LccpRgsqjk_Rgfk_Item_Yth",
                                         .addMethod = "LccpRgsqjk_Rgfk_Add_Yth",
                                         .editMethod = "LccpRgsqjk_Rgfk_Edit_Yth",
                                         .unit = &purchaseRefundUnit},
                              .ywlb = "1912",
                              .dateLabel = "＊返款日期",
                              .amountLabel = "＊返款金额",
                              .feeLabel = "返款费用",
                              .zeroMessage = "『返款金额』的值应大于%d",
                              .counterparty = false,
                              .feeCap = "999999999999.99",
                              .feeSign = -1,
                              .purchaseFields = false,
                              .checkedOnAdd = true,
                              .checkedOnEdit = true};

} // namespace

// The kind is kept by reference, so it must outlive the dialog. The counterparty flag has to be
// settled here, because the base decides from it which controls exist before this body runs.
TLccpCashDialog::TLccpCashDialog(const CashKind& kind, QWidget* parent)
    : TLccpTradeDialog(kind.family, WithFundAccount | (kind.counterparty ? WithCounterparty : 0), parent),
      kind_(kind) {
    edtZqmc = securityNameBox(mainArea);
    cbSC = marketCombo(mainArea);
    cbSC->setToolTip(QStringLiteral("交易市场"));
    dtpJKRQ = datePicker(mainArea, "dtpJKRQ");
    edtJKJE = amountEdit(mainArea, "edtJKJE", "999999999999.99");
    edtJKFY = amountEdit(mainArea, "edtJKFY", kind.feeCap);
    edtQSJE = clearingAmountEdit(mainArea);
    edtJSBZ1 = currencyBox(mainArea, "edtJSBZ1");
    edtJSBZ2 = currencyBox(mainArea, "edtJSBZ2");
    edtJSBZ3 = currencyBox(mainArea, "edtJSBZ3");
    // Never shown to the operator, yet its value still goes out as qsbh in both saves, so the
    // control cannot simply be removed.
    cbbQS = valueCombo(mainArea, "cbbQS");
    cbbQS->hide();

    grid.addRow(QStringLiteral("＊ 账   套"), cbZT);
    grid.addRow(QStringLiteral("＊证券代码"), cbStockCode);
    grid.addRow(QStringLiteral("证券名称"), edtZqmc);
    grid.addRow(QStringLiteral("交易市场"), cbSC);
    grid.addRow(QString::fromUtf8(kind.dateLabel), dtpJKRQ);
    grid.addRow(QString::fromUtf8(kind.amountLabel), edtJKJE, edtJSBZ1);
    grid.addRow(QString::fromUtf8(kind.feeLabel), edtJKFY, edtJSBZ2);
    grid.addRow(QStringLiteral("清算金额"), edtQSJE, edtJSBZ3);
    grid.addRow(QStringLiteral("资金账户"), cbBFZH);
    // cbJyds is null for the refunds, which therefore get no counterparty row.
    if (cbJyds) grid.addRow(QStringLiteral("交易对手"), cbJyds, SpeedButton1);
    grid.addStretch();

    counterpartyCode.clear();
    FillCounterparties();
    QStringList values, captions;
    FillLccpSecurityItems(&values, &captions, QStringLiteral("0"));
    setSecurities(values, captions);
    // Preselects the interbank market, the same value ApplySecurity() sets; an empty market list
    // is left alone.
    if (cbSC->count() > 0) cbSC->setValue(QStringLiteral("3"));

    // Connected after the lists are filled and the market is preselected, so those steps do not
    // run these handlers on a half-built form. Amount and fee share one handler, since either one
    // changes the clearing amount.
    connect(cbZT, &BookCombo::changed, this, &TLccpCashDialog::cbZTChange);
    connect(cbStockCode, &ValueCombo::changed, this, &TLccpCashDialog::cbStockCodeChange);
    connect(edtJKJE, &AmountEdit::changed, this, &TLccpCashDialog::edtJKJEChange);
    connect(edtJKFY, &AmountEdit::changed, this, &TLccpCashDialog::edtJKJEChange);
}

QDate TLccpCashDialog::businessDate() const {
    return dtpJKRQ->date();
}

void TLccpCashDialog::cbZTChange() {
    if (canRecalculate()) Recalculate(1);
}
// The order of the two tests matters: securityChanged() is not asked while recalculation is
// barred, so a change made during that time is not registered here. LoadRecord() makes the call
// itself once its fill is done.
void TLccpCashDialog::cbStockCodeChange() {
    if (canRecalculate() && securityChanged()) Recalculate(2);
}
void TLccpCashDialog::edtJKJEChange() {
    if (canRecalculate()) Recalculate(4);
}

// The bits are tested independently, so they can be combined: 5 refills the fund accounts and
// recomputes the clearing amount. With an amount of 1000 and a fee of 5, a payment clears 1005 and
// a refund 995. Nothing here checks canRecalculate(); that is left to the change handlers, so
// direct callers always get the work done.
void TLccpCashDialog::Recalculate(int flags) {
    if (flags & 1) FillAccountCodes();
    if (flags & 2) ApplySecurity();
    if (flags & 4)
        edtQSJE->setValue(kind_.feeSign > 0 ? edtJKJE->value() + edtJKFY->value()
                                            : edtJKJE->value() - edtJKFY->value());
}

// When the security cannot be fetched, the name, market and currencies keep what they showed
// before.
void TLccpCashDialog::ApplySecurity() {
    const RecordSetPtr security = fetchSecurity();
    if (!security) return;
    edtZqmc->setText(security->value(0, u"vc_zqjc").toString());
    // The market of these records is the interbank market, whatever the product trades in.
    cbSC->setValue(QStringLiteral("3"));
    // A record has one currency, repeated beside the amount, the fee and the clearing amount.
    showCurrency(*security, {edtJSBZ1, edtJSBZ2, edtJSBZ3});
}

// Without a record the method returns before touching a control or the loading flag.
void TLccpCashDialog::LoadRecord() {
    const RecordSetPtr record = loadItem(itemParams(verifySwitch));
    if (!record) return;
    // Held across both fills, so that setting controls from the record is marked as loading rather
    // than as operator input.
    loading = true;
    const std::vector<Binding> rows = fields();
    // The account set goes in first and alone, because the fund account choices depend on it.
    // Recalculate(1) then builds those choices, and the second, full fill can select the stored
    // fund account among them. With a single fill, the account would be set before its list was
    // there.
    fillFrom(*record, rows, {cbZT});
    Recalculate(1);
    // Only bit 1 is requested in this method, so the clearing amount comes from the stored en_qsje
    // instead of being worked out again from amount and fee.
    fillFrom(*record, rows);
    // Called for its effect, with the result dropped: the loaded security becomes the one later
    // changes are compared with.
    securityChanged();
    loading = false;
}

// Looks only at the principal; a zero fee is accepted.
bool TLccpCashDialog::checkFamily() {
    return require(!edtJKJE->value().isZero(),
                   QString::fromUtf8(kind_.zeroMessage).replace(QStringLiteral("%d"), QStringLiteral("0")),
                   edtJKJE, windowTitle());
}

// A row without a control only sends a value, a row without an item field is not read from the
// record, and a row without attribute names is only displayed. The value lambdas capture this, so
// the table must not be kept beyond the dialog's life.
std::vector<Binding> TLccpCashDialog::fields() {
    // The purchase payment keeps its own field names, and reads the market before the amounts.
    const bool purchase = kind_.purchaseFields;
    // A null name leaves the attribute out of the request, which is how the refunds omit jyds. The
    // payments send counterpartyCode for it, not the text in the combo.
    const char* counterparty = cbJyds ? "jyds" : nullptr;
    // Row order matters, since it gives the attribute order wherever no explicit place is set. For
    // the market, -1 leaves the purchase payment in table order, while the other kinds ask for
    // place 7. Those kinds also have no item field for the market, so loading does not change it.
    // The currency is read into three boxes but sent once, from edtJSBZ1.
    return {
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {cbStockCode, "l_zqnm", {.add = "zqnm", .edit = "zqnm"}, numberOf(cbStockCode)},
        securityCodeRow(),
        {dtpJKRQ, purchase ? "d_rq" : "d_cjrq", {.add = "jkrq", .edit = "jkrq"}},
        {cbSC,
         purchase ? "l_sclb" : nullptr,
         {.add = "sclb", .edit = "sclb", .addAt = purchase ? -1 : 7, .editAt = purchase ? -1 : 7}},
        {edtJKJE, purchase ? "en_mrje" : "en_cjje", {.add = "jkje", .edit = "jkje"}},
        {edtJKFY,
         purchase ? "en_mrsxf" : "en_cjfy",
         {.add = purchase ? "fy" : "jkfy", .edit = purchase ? "fy" : "jkfy"}},
        {nullptr, nullptr, {.add = "tzlx", .edit = "tzlx"}, fixed(0)},
        {nullptr, nullptr, {.add = "ywlb", .edit = "ywlb"}, fixed(kind_.ywlb)},
        {edtJSBZ1, "vc_jsbz", {.add = "jsbz", .edit = "jsbz"}},
        {edtJSBZ2, "vc_jsbz"},
        {edtJSBZ3, "vc_jsbz"},
        {edtZqmc, "vc_zqjc"},
        {cbBFZH, "vc_bfzh", {.add = "bfzh", .edit = "bfzh"}},
        {edtQSJE, "en_qsje", {.add = "qsje", .edit = "qsje"}},
        {cbbQS, nullptr, {.add = "qsbh", .edit = "qsbh"}},
        keyRow(),
        {nullptr,
         nullptr,
         {.add = kind_.checkedOnAdd ? "checked" : nullptr, .edit = kind_.checkedOnEdit ? "checked" : nullptr},
         [this] { return Value(verifySwitch ? 1 : 0); }},
        {cbJyds,
         "vc_jyds",
         {.add = counterparty, .edit = counterparty},
         [this] { return Value(counterpartyCode); }},
        flowLinkRow("lzqkvglbh"),
    };
}

// Saving::Add picks the add names and places from the table, and the closing true marks a new
// record for sendSave().
bool TLccpCashDialog::SaveNew() {
    Xml params(QStringLiteral("Param"));
    return sendSave(kind_.family.addMethod, setFields(params, fields(), Saving::Add), true);
}
// Same table with the edit names; besides the method, the request can differ in the verify switch,
// which the subscription payment sends only when adding.
bool TLccpCashDialog::SaveChanges() {
    Xml params(QStringLiteral("Param"));
    return sendSave(kind_.family.editMethod, setFields(params, fields(), Saving::Edit), false);
}

// These classes add nothing but their kind. Being distinct types, they let the templates below
// choose a dialog by type argument.
TLccpRgsqjkSetForm::TLccpRgsqjkSetForm(QWidget* parent) : TLccpCashDialog(SubscriptionPayment, parent) {}
TLccpRgfkSetForm::TLccpRgfkSetForm(QWidget* parent) : TLccpCashDialog(SubscriptionRefund, parent) {}
TLccpSgsqEditForm::TLccpSgsqEditForm(QWidget* parent) : TLccpCashDialog(PurchasePayment, parent) {}
TLccpSgfkSetForm::TLccpSgfkSetForm(QWidget* parent) : TLccpCashDialog(PurchaseRefund, parent) {}

namespace {

// Shared by the four add routines. The form lives on the stack, so everything the caller needs has
// to leave through id and the returned bool.
template <typename Form> bool addCash(const QString& ztbh, Value& id, int flowId) {
    Form form(QApplication::activeWindow());
    // The unit's mode is set before SetMode(), so the form enters its new state with the unit
    // already in add mode.
    form.unit().mode = UnitMode::Add;
    form.SetMode(FormMode::New);
    // An empty ztbh leaves the account set the form started with.
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    // Fills the fund accounts directly, so they are there even if no account set was passed and no
    // change handler ran.
    form.Recalculate(1);
    form.dtpJKRQ->setDate(GetDefaultBizDate());
    form.cbZT->setEntryID(1);
    // Has to be in place before showAdd(), since the save happens while that call runs.
    form.flowId = flowId;
    return form.showAdd(id);
}

// Unlike an add, a copy reports only whether it was saved; the new record's key is not handed
// back.
template <typename Form> bool copyCash(const Value& id, int flowId) {
    Form form(QApplication::activeWindow());
    // A record that did not load is not copied: the defaults would pass for it.
    return form.loadCopy(id, flowId) && form.showModal();
}

// The payments' counterparty picker does nothing in a view.
template <typename Form> bool openCash(const Value& id, const QString& action) {
    return openTradeRecord<Form>(id, action, false, true);
}

} // namespace

// The type argument alone decides which CashKind, and with it which labels and server methods, the
// call works with. The same pattern repeats for the other three dialogs.
bool AddLccpRgsqjk(const QString& ztbh, Value& id, int flowId) {
    return addCash<TLccpRgsqjkSetForm>(ztbh, id, flowId);
}
bool CopyLccpRgsqjk(const Value& id, int flowId) {
    return copyCash<TLccpRgsqjkSetForm>(id, flowId);
}
// Editing takes no flowId, unlike adding and copying, and goes straight to the shared template for
// trade records.
bool EditLccpRgsqjk(const Value& id) {
    return editTradeRecord<TLccpRgsqjkSetForm>(id);
}
bool OpenLccpRgsqjk(const Value& id, const QString& action) {
    return openCash<TLccpRgsqjkSetForm>(id, action);
}
// The subscription refund: the form has no counterparty, and its fee lowers the clearing amount.
bool AddLccpRgfk(const QString& ztbh, Value& id, int flowId) {
    return addCash<TLccpRgfkSetForm>(ztbh, id, flowId);
}
bool CopyLccpRgfk(const Value& id, int flowId) {
    return copyCash<TLccpRgfkSetForm>(id, flowId);
}
bool EditLccpRgfk(const Value& id) {
    return editTradeRecord<TLccpRgfkSetForm>(id);
}
bool OpenLccpRgfk(const Value& id, const QString& action) {
    return openCash<TLccpRgfkSetForm>(id, action);
}
// The purchase payment, which saves through the LccpSgjk methods.
bool AddLccpSgsq(const QString& ztbh, Value& id, int flowId) {
    return addCash<TLccpSgsqEditForm>(ztbh, id, flowId);
}
bool CopyLccpSgsq(const Value& id, int flowId) {
    return copyCash<TLccpSgsqEditForm>(id, flowId);
}
bool EditLccpSgsq(const Value& id) {
    return editTradeRecord<TLccpSgsqEditForm>(id);
}
bool OpenLccpSgsq(const Value& id, const QString& action) {
    return openCash<TLccpSgsqEditForm>(id, action);
}
// The purchase refund, saved through the LccpRgsqjk_Rgfk methods despite its name.
bool AddLccpSgfk(const QString& ztbh, Value& id, int flowId) {
    return addCash<TLccpSgfkSetForm>(ztbh, id, flowId);
}
bool CopyLccpSgfk(const Value& id, int flowId) {
    return copyCash<TLccpSgfkSetForm>(id, flowId);
}
bool EditLccpSgfk(const Value& id) {
    return editTradeRecord<TLccpSgfkSetForm>(id);
}
bool OpenLccpSgfk(const Value& id, const QString& action) {
    return openCash<TLccpSgfkSetForm>(id, action);
}

} // namespace tdc
