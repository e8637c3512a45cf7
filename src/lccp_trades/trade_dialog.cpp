/*
 * Holds what the trade dialogs have in common: building controls, loading a record, keeping the
 * interest rate rows and saving. A derived dialog adds its own controls and supplies LoadRecord,
 * checkFamily, SaveNew and SaveChanges. Two modes run side by side: formMode_ governs titles,
 * read-only state and recalculation, while unit().mode decides which save OK calls. OK runs the
 * checks, settles the counterparty, saves, and closes the dialog only on success. The rate methods
 * share itemNumber and ratesText and do nothing until an item number has been drawn.
 */
#include "trade_dialog.h"

#include "common/base_list_frame.h"
#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "lccp_trades/interest_rates.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// Takes no focus, so Tab passes it by and a click leaves the focus in the field being filled.
QToolButton* pickButton(QWidget* parent, const char* name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QStringLiteral(":/icons/pick.svg")));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The bits in parts choose the optional controls; FillAccountCodes and FillCounterparties test for
// the ones left out. Members are initialised in the order the class declares them, so mainArea
// must be declared before grid, which is built on it.
TLccpTradeDialog::TLccpTradeDialog(const TradeFamily& family, int parts, QWidget* parent)
    : TBaseDialogForm(parent), mainArea(new QWidget(body())), grid(mainArea), family_(family) {
    setObjectName(QString::fromLatin1(family.objectName));
    setWindowTitle(QString::fromUtf8(family.caption));
    LabelDesc->setText(QString::fromUtf8(family.description));
    setKeyHandling(KeyHandling::OwnHandler, true);
    // Room for a security's code and name.
    setMinimumWidth(fontMetrics().horizontalAdvance(u'M') * 32);
    // The panels that a product or a direction shows stand beside the main fields, so that the
    // dialog stays within a screen at any scale.
    auto* layout = new QHBoxLayout(body());
    layout->addWidget(mainArea, 0, Qt::AlignTop);
    sideColumn_ = new QWidget(body());
    sideColumn_->setObjectName(QStringLiteral("sideColumn"));
    auto* side = new QVBoxLayout(sideColumn_);
    side->setContentsMargins(0, 0, 0, 0);
    // Must stay the last item of the column: addPanel inserts each panel just before it, which
    // keeps the panels at the top.
    side->addStretch();
    layout->addWidget(sideColumn_);

    lbl1 = new QLabel(QStringLiteral("＊资金参与主流水"), PanelHead);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    btnzls = mainFlowButton(PanelHead);
    PanelHead->layout()->addWidget(lbl1);
    PanelHead->layout()->addWidget(btnzls);

    cbZT = new BookCombo(mainArea);
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    // Only the entry routine and the main-flow picker choose the account set.
    SetControlReadOnly(cbZT, true);
    cbStockCode = valueCombo(mainArea, "cbStockCode");
    cbStockCode->setToolTip(QStringLiteral("证券代码"));
    cbStockCode->setSearchMode(true);
    cbStockCode->setDropDownAutoWidth(true);
    cbStockCode->setMaxVisibleItems(16);
    if (parts & WithFundAccount) {
        cbBFZH = valueCombo(mainArea, "cbBFZH");
        cbBFZH->setDropDownAutoWidth(true);
        cbBFZH->setMaxVisibleItems(16);
    }
    if (parts & WithCounterparty) {
        cbJyds = valueCombo(mainArea, "cbJyds");
        cbJyds->setSearchMode(true);
        cbJyds->setMaxVisibleItems(16);
        SpeedButton1 = pickButton(mainArea, "SpeedButton1", QStringLiteral("选择交易对手"));
        connect(SpeedButton1, &QToolButton::clicked, this, &TLccpTradeDialog::SpeedButton1Click);
    }
    // Read once, for book number 0 and not for the chosen account set, so a change of book leaves
    // it alone; zzms, by contrast, is read again for each book.
    verifySwitch = ReadAccountSysParam(0, QStringLiteral("JCSZ_LCCPYWSFFH"), QStringLiteral("1")) == u"1";

    connect(btnzls, &QToolButton::clicked, this, &TLccpTradeDialog::btnzlsClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TLccpTradeDialog::BBtnOKClick);
}

// Amounts start at zero and cannot go below it. A null cap sets no upper limit; any other cap must
// parse as a decimal, because the result is dereferenced directly.
AmountEdit* TLccpTradeDialog::amountEdit(QWidget* parent, const char* name, const char* cap, int decimals,
                                         const QString& format) {
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(decimals);
    edit->setDisplayFormat(format);
    edit->setMinValue(Decimal());
    if (cap) edit->setMaxValue(*Decimal::parse(QString::fromLatin1(cap)));
    edit->setValue(Decimal());
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QLineEdit* TLccpTradeDialog::currencyBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    // Four times the width of an M leaves room for a three-letter currency code.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'M') * 4);
    setFieldColour(box, informationColour);
    return box;
}

QLineEdit* TLccpTradeDialog::securityNameBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("edtZqmc"));
    SetControlReadOnly(box, true);
    setFieldColour(box, informationColour);
    return box;
}

ValueCombo* TLccpTradeDialog::marketCombo(QWidget* parent) {
    ValueCombo* combo = valueCombo(parent, "cbSC");
    QStringList keys, names;
    FillDictItems(QStringLiteral("交易市场"), &keys, &names);
    // Takes names by the position of their key, so the dictionary's two lists must be equally
    // long.
    for (qsizetype i = 0; i < keys.size(); ++i)
        combo->addItemValue(names[i], keys[i]);
    SetControlReadOnly(combo, true);
    setFieldColour(combo, informationColour);
    return combo;
}

// Lifts the zero floor that amountEdit sets, because a clearing amount can be negative: an amount
// of 100 with a fee of 120 gives -20. With typeOver the user can click into the field and
// overwrite the figure, though Tab skips it; otherwise it is read-only and coloured as
// information.
AmountEdit* TLccpTradeDialog::clearingAmountEdit(QWidget* parent, bool typeOver) {
    AmountEdit* amount = amountEdit(parent, "edtQSJE", nullptr);
    amount->setMinValue(Decimal(-1000000000000000LL));
    if (typeOver) {
        amount->setFocusPolicy(Qt::ClickFocus);
    } else {
        SetControlReadOnly(amount, true);
        setFieldColour(amount, informationColour);
    }
    return amount;
}

DatePicker* TLccpTradeDialog::datePicker(QWidget* parent, const char* name) {
    auto* picker = new DatePicker(parent);
    picker->setObjectName(QString::fromLatin1(name));
    return picker;
}

ValueCombo* TLccpTradeDialog::valueCombo(QWidget* parent, const char* name) {
    auto* combo = new ValueCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

void TLccpTradeDialog::fillCalculationBasis(ValueCombo* combo) {
    QStringList keys, captions;
    FillDictItems(QStringLiteral("10317"), &keys, &captions);
    combo->clear();
    // The offered keys and their order are fixed here and not taken from the dictionary. Key 0
    // comes first, which makes it the entry that applyRateTerms falls back to.
    for (const char* key : {"0", "1", "10", "12", "13", "17", "18", "20"}) {
        const qsizetype index = keys.indexOf(QString::fromLatin1(key));
        // A key the dictionary lacks still shows, by its code.
        combo->addItemValue(index >= 0 ? captions[index] : QString::fromLatin1(key),
                            QString::fromLatin1(key));
    }
}

void TLccpTradeDialog::fillFrequencies(ValueCombo* combo) {
    QStringList keys, captions;
    FillDictItems(QStringLiteral("债券付息方式"), &keys, &captions);
    combo->clear();
    for (qsizetype i = 0; i < keys.size(); ++i)
        combo->addItemValue(captions[i], keys[i]);
    // Added after the dictionary's entries, so index 0 below selects this one only when the
    // dictionary returned nothing.
    combo->addItemValue(QStringLiteral("不定期"), QStringLiteral("0"));
    combo->setCurrentIndex(0);
}

// Creates the controls that rateTermRows, setFirstSettlement and applyRateTerms use without
// testing them, so it has to run before any of those. The returned list holds, for each row in
// turn, what addRow returned and then the control, which lets the caller treat the rows as a
// group.
QList<QWidget*> TLccpTradeDialog::addRateTerms(FormGrid& rates, QWidget* parent,
                                               const QString& frequencyLabel) {
    btnNLL = new QPushButton(QStringLiteral("进入年利率设置"), parent);
    btnNLL->setObjectName(QStringLiteral("btnNLL"));
    connect(btnNLL, &QPushButton::clicked, this, &TLccpTradeDialog::btnNLLClick);
    dtpQXR = datePicker(parent, "dtpQXR");
    dtpDQR = datePicker(parent, "dtpDQR");
    cbbJXFF = valueCombo(parent, "cbbJXFF");
    cbbJXPL = valueCombo(parent, "cbbJXPL");
    cbbJXFS = valueCombo(parent, "cbbJXFS");
    dtpJXRQ = datePicker(parent, "dtpJXRQ");
    dtpJXRQ->setShowCheckbox(true);
    dtpJXRQ->setProperty("ownChangeHandler", true);
    // Starts without a date: unticked and shown blank.
    setFirstSettlement(Value());
    connect(dtpJXRQ, &DatePicker::clicked, this,
            [this] { dtpJXRQ->setFormat(dtpJXRQ->isChecked() ? QString() : DatePicker::blankFormat); });
    QList<QWidget*> rows;
    // The list takes its element type from the first pair, the only one that spells it out; the
    // cast to QWidget* there is what lets the other kinds of control convert.
    for (auto [label, control] : {std::pair{QStringLiteral("年利率"), static_cast<QWidget*>(btnNLL)},
                                  {QStringLiteral("起息日"), dtpQXR},
                                  {QStringLiteral("到期日"), dtpDQR},
                                  {QStringLiteral("＊计息方法"), cbbJXFF},
                                  {frequencyLabel, cbbJXPL},
                                  {QStringLiteral("计息方式"), cbbJXFS},
                                  {QStringLiteral("首次结息日"), dtpJXRQ}})
        rows << rates.addRow(label, control) << control;
    fillFrequencies(cbbJXPL);
    fillCalculationBasis(cbbJXFS);
    return rows;
}

// A null date unticks the picker and blanks its display but leaves the date it holds untouched,
// which applyRateTerms relies on.
void TLccpTradeDialog::setFirstSettlement(const Value& date) {
    dtpJXRQ->setChecked(!date.isNull());
    if (!date.isNull()) dtpJXRQ->setDate(date.toDate());
    dtpJXRQ->setFormat(date.isNull() ? DatePicker::blankFormat : QString());
}

void TLccpTradeDialog::setSecurities(const QStringList& values, const QStringList& captions) {
    cbStockCode->setMasterItems(values, captions);
}

// Inserting at count - 1 lands before the closing stretch: with only the stretch present, the
// first panel goes in at index 0. The panel is also noted in panels_, from which fitToContents
// decides whether the column shows.
void TLccpTradeDialog::addPanel(QWidget* panel) {
    auto* side = static_cast<QVBoxLayout*>(sideColumn_->layout());
    side->insertWidget(side->count() - 1, panel);
    panels_ << panel;
}

// Tests isHidden() because a child of a dialog not yet shown reports isVisible() as false even
// when nobody has hidden it; going by that would drop the column before the first show.
void TLccpTradeDialog::fitToContents() {
    sideColumn_->setVisible(
        std::any_of(panels_.begin(), panels_.end(), [](const QWidget* panel) { return !panel->isHidden(); }));
    // Before the dialog is on screen there is nothing to resize; showEvent calls this method
    // again.
    if (!isVisible()) return;
    // Rows shown or hidden since the last layout pass leave stale sizes behind.
    for (QLayout* inner : findChildren<QLayout*>())
        inner->invalidate();
    adjustSize();
}

void TLccpTradeDialog::showEvent(QShowEvent* event) {
    TBaseDialogForm::showEvent(event);
    fitToContents();
}

void TLccpTradeDialog::keyPressEvent(QKeyEvent* event) {
    // Plain Escape goes through the Cancel button, so both take the same path. With a modifier
    // held it is handled like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BBtnCancel->click();
        return;
    }
    TBaseDialogForm::keyPressEvent(event);
}

// False while a record is loading, so that filling controls does not overwrite stored figures, and
// false in the view and verify modes, which show what was saved.
bool TLccpTradeDialog::canRecalculate() const {
    return !loading
           && (formMode_ == FormMode::New || formMode_ == FormMode::Edit || formMode_ == FormMode::Copy);
}

// The read-only modes go one way: no case makes the controls editable or brings the OK button
// back, so a dialog that has been in view mode should not be switched to entry.
void TLccpTradeDialog::SetMode(FormMode mode) {
    formMode_ = mode;
    const QString stem = QString::fromUtf8(family_.stem);
    switch (mode) {
    case FormMode::View:
        setWindowTitle(stem + u"_查看");
        BBtnOK->hide();
        BBtnCancel->setText(QStringLiteral("关闭"));
        SetReadOnlyMode();
        break;
    case FormMode::New:
        setWindowTitle(stem + u"_新建");
        break;
    case FormMode::Edit:
        setWindowTitle(stem + u"_编辑");
        break;
    case FormMode::Verify:
        setWindowTitle(stem + u"_复核");
        BBtnOK->setText(QStringLiteral("复核"));
        SetReadOnlyMode();
        break;
    case FormMode::CancelVerify:
        setWindowTitle(stem + u"_取消复核");
        BBtnOK->setText(QStringLiteral("取消复核"));
        SetReadOnlyMode();
        break;
    // Keeps the title already set; loadCopy passes through New first, so a copy carries the title
    // of a new record.
    case FormMode::Copy:
        break;
    }
    // The rates can be looked at in every mode.
    if (btnNLL && (mode == FormMode::View || mode == FormMode::Verify || mode == FormMode::CancelVerify))
        SetControlReadOnly(btnNLL, false);
    LabelTitle->setText(windowTitle());
}

// Verifying in Verify mode sends the id, checked 1 and action View; loading for an edit sends
// checked 0 and no action. CancelVerify never gets an action.
Xml TLccpTradeDialog::itemParams(bool verifying, bool sendsChecked) const {
    Xml params(QStringLiteral("Params"));
    params.set(u"id", int(unit().key.toInt()));
    if (sendsChecked) params.set(u"checked", verifying ? 1 : 0);
    if (verifying) {
        if (formMode() == FormMode::View || formMode() == FormMode::Verify) params.set(u"action", "View");
        if (formMode() == FormMode::Edit) params.set(u"action", "Edit");
    }
    return params;
}

// New, Copy and CancelVerify answer false. In a copy the stored match therefore does not narrow
// the list.
bool TLccpTradeDialog::showsMatchedBuyRecordOnly() const {
    return formMode_ == FormMode::View || formMode_ == FormMode::Edit || formMode_ == FormMode::Verify;
}

// Returns null both when the call fails and when it finds no row, so callers test just the
// pointer. recordLoaded is set nowhere else in these methods; loadCopy and refusesUnloadedEdit
// depend on it.
RecordSetPtr TLccpTradeDialog::loadItem(const Xml& params) {
    const CallResult result = invoke(QString::fromLatin1(family_.itemMethod), params, windowTitle());
    if (!result.ok() || result.rowCount() == 0) {
        // Without the record an edit would save the defaults over it: OK refuses.
        if (result.ok()) msgBox(QStringLiteral("未找到该记录，可能已被删除"), windowTitle(), MsgWarning);
        return nullptr;
    }
    recordLoaded = true;
    return result.records;
}

void TLccpTradeDialog::fillFrom(const RecordSet& record, const QList<QWidget*>& controls,
                                const QStringList& fields) {
    FillControlsFromRecordset(record, 0, controls, fields);
    // Amounts are set a second time at their full stored precision. A stored 1.2345 widens a
    // two-decimal edit to four, while 1.2300 is normalised to 1.23 and leaves it at two. Without
    // the widening the edit would have fewer decimals than the record.
    for (qsizetype i = 0; i < std::min(controls.size(), fields.size()); ++i)
        if (auto* amount = qobject_cast<AmountEdit*>(controls[i])) {
            const Decimal stored = record.value(0, fields[i]).toDecimal().normalized();
            if (stored.scale() > amount->decimals()) amount->setDecimals(stored.scale());
            amount->setValue(stored);
        }
}

// An empty only means all rows. When it is given, rows without a control are skipped too, so the
// security code is not loaded in such a pass. A row's own load function comes first, then the
// check box case, and amounts reach the other overload for their precision.
void TLccpTradeDialog::fillFrom(const RecordSet& record, std::span<const Binding> rows,
                                const QList<QWidget*>& only) {
    for (const Binding& row : rows) {
        if (!row.field || (!only.isEmpty() && !only.contains(row.control))) continue;
        const QString field = QString::fromLatin1(row.field);
        if (row.load)
            row.load(record.value(0, field));
        else if (qobject_cast<QCheckBox*>(row.control))
            loadControl(row.control, record.value(0, field));
        else if (row.control)
            fillFrom(record, {row.control}, {field});
    }
}

// Has no control: the code lives in securityCode, which loading writes and saving reads. Both
// lambdas capture this, so the row must not outlive the dialog.
Binding TLccpTradeDialog::securityCodeRow() {
    return {nullptr,
            "vc_zqdm",
            {.add = "zqdm", .edit = "zqdm"},
            [this] { return Value(securityCode); },
            [this](const Value& code) { securityCode = code.toString(); }};
}

// Names an edit attribute only, since a record being added has no key of its own; for a copy,
// unit().key still holds the source's.
Binding TLccpTradeDialog::keyRow(const char* attribute) {
    return {nullptr, nullptr, {.edit = attribute}, [this] { return Value(int(unit().key.toInt())); }};
}

Binding TLccpTradeDialog::flowLinkRow(const char* attribute) {
    return mainFlowLink(flowId, attribute);
}

// The attribute for the first settlement date varies by dialog, hence the parameter. Call it after
// addRateTerms, because the rows take the control pointers as they are at that moment.
std::vector<Binding> TLccpTradeDialog::rateTermRows(const char* firstSettlement) {
    return {
        {dtpQXR, "d_ksrq", {.add = "qxr", .edit = "qxr"}},
        {dtpDQR, "d_dqrq", {.add = "dqr", .edit = "dqr"}},
        {cbbJXFF, "l_jxff", {.add = "jxff", .edit = "jxff"}, numberOf(cbbJXFF)},
        {cbbJXPL, "l_fxfs", {.add = "jxpl", .edit = "jxpl"}, numberOf(cbbJXPL)},
        {cbbJXFS, "vc_jxfs", {.add = "jxfs", .edit = "jxfs"}},
        {dtpJXRQ, "d_jxr", {.add = firstSettlement, .edit = firstSettlement}},
    };
}

// Applies to edits only. Both the record and the account list must have been read; otherwise blank
// or default controls would be saved over the stored values.
bool TLccpTradeDialog::refusesUnloadedEdit() {
    if (unit().mode != UnitMode::Edit || (recordLoaded && accountsLoaded)) return false;
    msgBox(QStringLiteral("记录未能读取，不能保存"), windowTitle(), MsgWarning);
    return true;
}

void TLccpTradeDialog::FillAccountCodes(const QString& caption) {
    if (!cbBFZH) return;
    cbBFZH->clear();
    const CallResult result = invoke(QStringLiteral("AccountCode_List"),
                                     Xml(QStringLiteral("param")).set(u"ztbh", cbZT->value()), caption);
    // Makes refusesUnloadedEdit stop an edit, whose account box would otherwise be saved without
    // its list.
    if (!result.ok()) accountsLoaded = false;
    for (int row = 0; row < result.rowCount(); ++row) {
        const QString account = result.records->value(row, u"vc_zh").toString();
        cbBFZH->addItemValue(account + u' ' + result.records->value(row, u"vc_mc").toString(), account);
    }
    cbBFZH->fitToItems();
    // A read-only box gets no default, so it does not show an account that the record may not
    // hold.
    if (!cbBFZH->isReadOnly() && cbBFZH->count() > 0) cbBFZH->setCurrentIndex(0);
}

// Does nothing in a dialog built without a counterparty box. Keys and names are appended together,
// so they stay in step.
void TLccpTradeDialog::FillCounterparties() {
    if (!cbJyds) return;
    const CallResult result =
        invoke(QStringLiteral("GetJyds_List"), Xml(QStringLiteral("Param")).set(u"lb", "1"),
               QStringLiteral("获取交易对手"));
    QStringList keys, names;
    for (int row = 0; row < result.rowCount(); ++row) {
        keys << result.records->value(row, u"vc_dsbh").toString();
        names << result.records->value(row, u"vc_name").toString();
    }
    cbJyds->setMasterItems(keys, names);
}

// The account set is read-only to the user, so choosing a flow is how it changes from within the
// dialog. Cancelling the picker leaves both the book and the flow as they were.
void TLccpTradeDialog::btnzlsClick() {
    MainFlowChoice choice;
    if (!SelectZjcyzlsxj(cbZT->value(), dateToText(businessDate()), choice, flowId,
                         formMode_ == FormMode::New))
        return;
    cbZT->setValue(choice.ztbh);
    flowId = choice.flowId;
}

void TLccpTradeDialog::SpeedButton1Click() {
    if (!cbJyds || property("pickerDetached").toBool()) return;
    QString id, name;
    if (!SelectCounterparty(id, name, QStringLiteral("1"), true, 0)) return;
    cbJyds->setValue(id);
    // An id that the list does not know leaves the box without a value, which is how a stale list
    // is noticed.
    if (!cbJyds->hasValue()) {
        // A counterparty added in the picker: the list learns it first.
        cbJyds->clear();
        FillCounterparties();
        cbJyds->setValue(id);
    }
}

// An empty result means the call failed; callers must test it before using the number.
std::optional<int> TLccpTradeDialog::GetLccpPublicSeq() {
    const CallResult result =
        invoke(QStringLiteral("Lccp_publicseq"), QString(), QStringLiteral("获取证券信息序列编号"));
    if (!result.ok()) return std::nullopt;
    return int(result.first(u"nextid").toInt());
}

// A failed draw leaves itemNumber at zero or below, and the rate methods then return without doing
// anything.
void TLccpTradeDialog::drawItemNumberIfNone() {
    if (itemNumber > 0) return;
    if (const auto drawn = GetLccpPublicSeq()) itemNumber = *drawn;
}

// Looks up the security now chosen in cbStockCode. On failure securityCode is cleared, so the
// previous security's code cannot be saved alongside the new choice.
RecordSetPtr TLccpTradeDialog::fetchSecurity() {
    const CallResult result =
        invoke(QStringLiteral("Lccp_GetStock"),
               Xml(QStringLiteral("param")).set(u"zqnm", int(cbStockCode->value().toInt())),
               QStringLiteral("获取证券信息"));
    if (!result.ok() || result.rowCount() == 0) {
        securityCode.clear();
        return nullptr;
    }
    securityCode = result.first(u"vc_zqdm").toString();
    return result.records;
}

void TLccpTradeDialog::showCurrency(const RecordSet& security, std::initializer_list<QLineEdit*> boxes) {
    const QString currency = security.value(0, u"vc_jsbz").toString();
    for (QLineEdit* box : boxes)
        box->setText(currency.isEmpty() ? QStringLiteral("CNY") : currency);
}

// The end date, frequency, rate and income type are always taken over, though a security without
// an end date leaves the picker as it is. With newTerms false the calculation basis and first
// settlement date are kept, which suits terms that have already been settled.
void TLccpTradeDialog::applyRateTerms(const RecordSet& security, bool newTerms) {
    if (!security.isNull(0, security.fieldIndex(u"D_DQRQ")))
        dtpDQR->setDate(security.value(0, u"D_DQRQ").toDate());
    cbbJXPL->setValue(security.value(0, u"L_FXFS").toString());
    rateKind = security.value(0, u"L_JXFS").toString();
    annualRate = security.value(0, u"EN_NLL").toString();
    sylb = security.value(0, u"l_sylb").toString();
    if (!newTerms) return;
    const QString basis = security.value(0, u"l_lxjsff").toString();
    // A basis that the box does not offer falls back to its first entry, so the previous
    // security's basis is not kept.
    if (cbbJXFS->indexOfValue(basis) >= 0)
        cbbJXFS->setValue(basis);
    else
        cbbJXFS->setCurrentIndex(0);
    const Value start = security.value(0, u"d_qxr");
    // The start date is put into the picker although the next line unticks and blanks it; if the
    // user then ticks the box, it opens on that date. dtpQXR must therefore be set before this
    // method runs.
    if (start.isNull()) dtpJXRQ->setDate(dtpQXR->date());
    setFirstSettlement(start);
}

// The unit mode is Add, so OK goes to SaveNew, while the key names the source record because
// itemParams loads by it. Copy mode must be set before LoadRecord, whose buy record filter depends
// on it. A false return means there is nothing to show.
bool TLccpTradeDialog::loadCopy(const Value& id, int flow, const QString& caption) {
    unit().mode = UnitMode::Add;
    SetMode(FormMode::New);
    cbZT->setEntryID(1);
    flowId = flow;
    unit().key = id;
    SetMode(FormMode::Copy);
    // A failed load is told under the copy's own caption.
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
        LabelTitle->setText(caption);
    }
    LoadRecord();
    return recordLoaded;
}

// Tests and records in one step: the first call after choosing a new security returns true, and a
// second call with the same one returns false. Calling it only to look would swallow the change.
bool TLccpTradeDialog::securityChanged() {
    const QString value = cbStockCode->value();
    if (appliedSecurity_ == value) return false;
    appliedSecurity_ = value;
    return true;
}

// The setting belongs to the account set, so this has to run again whenever the book changes.
void TLccpTradeDialog::readZzms() {
    zzms = ReadAccountSysParam(cbZT->value().toInt(), QStringLiteral("LCCP_ZZMS"), QStringLiteral("1"));
}

void TLccpTradeDialog::reloadRates() {
    if (itemNumber <= 0) return;
    // The rows are kept as the reply's own text: the rate editor reads it, and a save sends it back.
    const Reply reply = gateway::call(QStringLiteral("Lccp_InterestRateList"),
                                      Xml(QStringLiteral("param")).set(u"xmtzbh", itemNumber).text());
    // After a failed read the previous text stays in place.
    if (!reply.failed()) ratesText = QString::fromUtf8(reply.xml);
}

void TLccpTradeDialog::dropPendingRates() {
    if (itemNumber <= 0) return;
    // Tidying rows never saved: a failure leaves them to the next delete and says nothing.
    gateway::call(QStringLiteral("Lccpll_delete"),
                  Xml(QStringLiteral("param")).set(u"id", itemNumber).text());
}

// The rows are created under itemNumber before the trade itself is saved. Rate kind 2 sends only
// the security; the others start from the given date and annualRate. ratesText is not refreshed
// here, so reloadRates has to follow before the rows are shown or saved.
void TLccpTradeDialog::createPendingRates(QDate start) {
    if (itemNumber <= 0) return;
    const QString caption = QStringLiteral("修改利息");
    if (rateKind == u"2")
        send(QStringLiteral("Lccpfxll_add"),
             Xml(QStringLiteral("param")).set(u"id", itemNumber).set(u"zqnm", cbStockCode->value()), caption);
    else
        send(QStringLiteral("Lccpll_add"),
             Xml(QStringLiteral("param"))
                 .set(u"id", itemNumber)
                 .set(u"ksrq", dateToText(start))
                 .set(u"ll", annualRate),
             caption);
    // New rows count as unconfirmed, which allows movePendingRates to shift them when the start
    // date changes.
    ratesEdited = false;
}

void TLccpTradeDialog::movePendingRates(QDate start) {
    // Rows the operator confirmed stand as he left them.
    if (ratesEdited || itemNumber <= 0) return;
    send(QStringLiteral("Lccpll_update"),
         Xml(QStringLiteral("param")).set(u"id", itemNumber).set(u"ksrq", dateToText(start)),
         QStringLiteral("更新利率"));
    // The server's rows have moved, so the text held here must be read again, or a later save
    // would send back the old dates.
    reloadRates();
}

void TLccpTradeDialog::btnNLLClick() {
    if (!require(cbStockCode->hasValue(), QStringLiteral("请选择证券代码"))) return;
    const bool editable =
        formMode_ == FormMode::New || formMode_ == FormMode::Edit || formMode_ == FormMode::Copy;
    // A negative result leaves ratesEdited alone, so unconfirmed rows still follow the start date.
    if (EditInterestRates(QStringLiteral("3"), ratesText, editable) >= 0) ratesEdited = true;
}

// Sends rows only if they were edited or copied, and only when both zzms and sylb are 2. An item
// number and some text are needed as well, since the text itself is what goes back.
void TLccpTradeDialog::saveRates() {
    if ((!ratesEdited && !copiedRates_) || zzms != u"2" || sylb != u"2" || itemNumber <= 0
        || ratesText.isEmpty())
        return;
    // The rows go back in the reply dialect, their root naming the item.
    QString text = ratesText;
    const qsizetype root = text.indexOf(QStringLiteral("<RecordSet"));
    if (root < 0) return;
    // The searched text is ten characters long, so root + 10 is just past the tag name: for item
    // 57 the tag becomes <RecordSet id="57", with its other attributes following.
    text.insert(root + 10, u" id=\"" + QString::number(itemNumber) + u'"');
    send(QStringLiteral("Lccp_InterestRateUpdate"), text, QStringLiteral("修改数据"));
}

// On success the returned status is the record's key. It goes into unit().key for both kinds of
// save, and into newKey for additions, where showAdd picks it up.
bool TLccpTradeDialog::sendSave(const char* method, const Xml& params, bool adding) {
    const CallStatus result = send(QString::fromLatin1(method), params, windowTitle());
    if (!result.ok()) return false;
    unit().key = Value(result.status);
    if (adding) newKey = Value(result.status);
    return true;
}

// The checks run from left to right and stop at the first failure, so checkFamily can rely on a
// flow, a book and a known security. The counterparty is settled before saving because the save
// sends counterpartyCode. A save that fails leaves the dialog open with its input.
void TLccpTradeDialog::BBtnOKClick() {
    if (!(require(flowId > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
          && require(cbZT->hasValue(), QStringLiteral("请选择账套"), cbZT)
          && require(cbStockCode->hasValue() && securityKnown(), QStringLiteral("请选择证券代码"),
                     cbStockCode)
          && checkFamily()))
        return;
    if (cbJyds) {
        counterpartyCode = cbJyds->value();
        const QString typed = cbJyds->text().trimmed();
        // Applies when the text matches no listed counterparty and the dialog allows creating one
        // from it.
        if (counterpartyCode.isEmpty() && !typed.isEmpty() && createsTypedCounterparty()) {
            if (createdCounterparties_.contains(typed)) {
                // The first OK created it already; its save failed after that.
                counterpartyCode = createdCounterparties_.value(typed);
            } else {
                const CallResult id = invoke(QStringLiteral("Get_TradeOpposite_ID"), QString(),
                                             QStringLiteral("自动新增交易对手"), MsgError);
                if (!id.ok()) return;
                counterpartyCode = id.first(u"newid").toString();
                // A single-character number gets a leading zero: 7 becomes 07.
                if (counterpartyCode.size() == 1) counterpartyCode.prepend(u'0');
                if (!send(QStringLiteral("TradeOpposite_Add"),
                          Xml(QStringLiteral("param"))
                              .set(u"VC_DSBH", counterpartyCode)
                              .set(u"VC_NAME", typed),
                          QStringLiteral("自动新增交易对手"))
                         .ok())
                    return;
                // Remembered only once the server has accepted it, so a failed addition is tried
                // again at the next OK, while a successful one is not repeated.
                createdCounterparties_.insert(typed, counterpartyCode);
            }
        }
    }
    if (refusesUnloadedEdit()) return;
    const bool saved = unit().mode == UnitMode::Add    ? SaveNew()
                       : unit().mode == UnitMode::Edit ? SaveChanges()
                                                       : false;
    if (saved) accept();
}

// Without a book the dialog does not open, since the user cannot pick one by hand. id is written
// only after acceptance; cancelling leaves the caller's value unchanged.
bool TLccpTradeDialog::showAdd(Value& id) {
    if (!cbZT->hasValue()) {
        msgBox(QStringLiteral("该用户没有可操作的账套权限，请联系管理员"), windowTitle(), MsgWarning);
        return false;
    }
    if (exec() != QDialog::Accepted) return false;
    id = newKey;
    return true;
}

bool TLccpTradeDialog::showModal() {
    return exec() == QDialog::Accepted;
}

} // namespace tdc
