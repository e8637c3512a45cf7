/*
 * Builds the controls and rules that two-fee dialogs have in common: the book, the period, a debit
 * and a credit subject, and a fee kind with a fee number that can take the subjects' place. The
 * same two values are sent in either form, through sentDebit and sentCredit. A date change runs
 * through dateChanged to checkDates, directly or after the calendar popup has closed, and ends in
 * datesChanged. A dialog calls watchDates to switch this checking on, and fills its fields before
 * showRecord, which copies the fee kind and number from them and then blocks in exec.
 */
#include "fee_dialog_base.h"

#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/library_loader.h"
#include "platform/message_box.h"
#include "platform/service_entries.h"
#include "platform/value_combo.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tdc {

namespace {

// Without a focus policy, a click on the button leaves the keyboard focus in the field being
// edited.
QToolButton* pickerButton(QWidget* parent, const char* name, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QStringLiteral(":/icons/pick.svg")));
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The caption of a verification view: "两费设置_复核", "两费设置_取消复核".
QString verifyCaption(const char* stem, bool verify) {
    return QString::fromUtf8(stem) + (verify ? QStringLiteral("_复核") : QStringLiteral("_取消复核"));
}

// The subject picker of the extension library; true when a subject was chosen.
bool SelectSubject(QString& code, const QString& fundId) {
    // The library entry is looked up at each call; if it cannot be found, the pick ends like a
    // cancelled one, without a message.
    auto entry = reinterpret_cast<CustEntryFuncEntry>(libraryEntry(ExtensionLibrary, "CustEntryFunc"));
    if (!entry) return false;
    const QString name = QStringLiteral("Select_KM");
    const QString params = Xml(QStringLiteral("Params"))
                               .set(u"KM", code)
                               .set(u"FundID", fundId)
                               .set(u"LeafOnly", QStringLiteral("True"))
                               .text();
    QString result, error;
    // A result below 1 means nothing was chosen. A message appears only when the library supplied
    // an error text, so an empty one ends quietly.
    if (entry(&name, &params, &result, &error) < 1) {
        if (!error.isEmpty()) msgBox(error, QStringLiteral("调用dll"), MsgWarning);
        return false;
    }
    const auto chosen = readAttributes(result);
    if (!chosen || !chosen->contains(QStringLiteral("Value"))) return false;
    // The caller's code is written only here, after every check has passed. pickSubject relies on
    // that and ignores the return value.
    code = chosen->value(QStringLiteral("Value"));
    return true;
}

} // namespace

// Counts up from the largest number in use: "000007" gives "000008", and an empty text starts the
// series at "000001". toLongLong reads base 10, so leading zeros do no harm. Text that is not a
// number, or a count that would pass six digits, yields "999999"; after "999999" the result
// therefore stays the same.
QString nextFeeNumberAfter(const QString& largest) {
    const QString text = largest.trimmed();
    if (text.isEmpty()) return QStringLiteral("000001");
    bool isNumber = false;
    const long long n = text.toLongLong(&isNumber);
    if (!isNumber || n + 1 > 999999) return QStringLiteral("999999");
    const QString next = QString::number(n + 1);
    return next.size() == 1 ? QStringLiteral("00000") + next : next;
}

// ---- FeeDialog ----------------------------------------------------------------------------

FeeDialog::FeeDialog(const QString& flowLabelName, QWidget* parent) : TBaseDialogForm(parent) {
    setKeyHandling(KeyHandling::OwnHandler, true);
    flowLabel = new QLabel(QStringLiteral("＊资金参与主流水"), PanelHead);
    flowLabel->setObjectName(flowLabelName);
    btnzls = mainFlowButton(PanelHead);
    PanelHead->layout()->addWidget(flowLabel);
    PanelHead->layout()->addWidget(btnzls);

    // From here on the controls only get a parent, not a place in a layout; inRow and namedRow are
    // the helpers for arranging them.
    cbZT = new BookCombo(this);
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    cbZT->setEntryID(1);
    cbZT->setEditButtonVisible(true);
    edtZy = new QLineEdit(this);
    edtZy->setObjectName(QStringLiteral("edtZy"));
    edtZy->setMaxLength(100);
    dtpBegin = new DatePicker(this);
    dtpBegin->setObjectName(QStringLiteral("dtpBegin"));
    dtpEnd = new DatePicker(this);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    lbl1 = new QLabel(QStringLiteral("＊借方科目"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl2 = new QLabel(QStringLiteral("＊贷方科目"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    cbbJFKM = new ValueCombo(this);
    cbbJFKM->setObjectName(QStringLiteral("cbbJFKM"));
    cbbJFKM->setSearchMode(true);
    cbbJFKM->setMaxVisibleItems(16);
    cbbJFKM->setToolTip(QStringLiteral("借方科目"));
    btnjfkm = pickerButton(this, "btnjfkm", QStringLiteral("选择借方科目"));
    cbbDfkm = new ValueCombo(this);
    cbbDfkm->setObjectName(QStringLiteral("cbbDfkm"));
    cbbDfkm->setSearchMode(true);
    cbbDfkm->setMaxVisibleItems(16);
    cbbDfkm->setToolTip(QStringLiteral("贷方科目"));
    btndfkm = pickerButton(this, "btndfkm", QStringLiteral("选择贷方科目"));
    cbbFylb = new ValueCombo(this);
    cbbFylb->setObjectName(QStringLiteral("cbbFylb"));
    cbbFylb->setToolTip(QStringLiteral("费用类别"));
    edtFybh = new QLineEdit(this);
    edtFybh->setObjectName(QStringLiteral("edtFybh"));
    // Six characters match the ceiling of 999999 in nextFeeNumberAfter.
    edtFybh->setMaxLength(6);
    edtFybh->setToolTip(QStringLiteral("费用编号"));
    // The dialog starts in its subject form, in step with the captions given to lbl1 and lbl2
    // above; showFeeNumberFields swaps the two sets.
    cbbFylb->hide();
    edtFybh->hide();

    connect(btnzls, &QToolButton::clicked, this, &FeeDialog::btnzlsClick);
    connect(btnjfkm, &QToolButton::clicked, this, &FeeDialog::btnjfkmClick);
    connect(btndfkm, &QToolButton::clicked, this, &FeeDialog::btndfkmClick);
    // debitCode follows the combo but ignores an empty state, so the last real subject is kept
    // while the combo has no value. The credit side works the same way.
    connect(cbbJFKM, &ValueCombo::changed, this, [this] {
        if (cbbJFKM->hasValue()) debitCode = cbbJFKM->value();
    });
    connect(cbbDfkm, &ValueCombo::changed, this, [this] {
        if (cbbDfkm->hasValue()) creditCode = cbbDfkm->value();
    });
    connect(cbbFylb, &ValueCombo::changed, this, &FeeDialog::cbbFylbChange);
}

// The layout is activated first so that sizeHint already reflects rows just shown or hidden. The
// width stays as the user left it.
void FeeDialog::adjustHeight() {
    layout()->activate();
    resize(width(), sizeHint().height());
}

void FeeDialog::setReadOnly(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        SetControlReadOnly(control, true);
}

// With fee numbers in use there is no debit subject, and "-1" is sent in its place. The credit
// field then carries the fee number: number 000012 goes out as debit "-1", credit "000012".
QString FeeDialog::sentDebit() const {
    return feeNumbers() ? QStringLiteral("-1") : cbbJFKM->value();
}

QString FeeDialog::sentCredit() const {
    return feeNumbers() ? edtFybh->text().trimmed() : cbbDfkm->value();
}

// ownKind is the caller's fixed kind, used as long as the dialog works with subjects; otherwise
// the kind picked in cbbFylb goes out.
QString FeeDialog::sentFeeKind(const QString& ownKind) const {
    return feeNumbers() ? cbbFylb->value() : ownKind;
}

void FeeDialog::btnzlsClick() {
    MainFlowChoice choice;
    if (!SelectZjcyzlsxj(cbZT->value(), dateToText(dtpBegin->date()), choice, linkId, mode == FeeMode::New))
        return;
    // Book and flow come from the same choice and are set together, so linkId belongs to the book
    // shown.
    cbZT->setValue(choice.ztbh);
    linkId = choice.flowId;
}

// code refers to debitCode or creditCode itself, so a pick reaches the member directly, without
// depending on the combo's changed signal. After a cancelled pick the code is unchanged and the
// combo is simply set to it again.
void FeeDialog::pickSubject(QString& code, ValueCombo* combo) {
    SelectSubject(code, cbZT->value());
    combo->setValue(code);
}
void FeeDialog::btnjfkmClick() {
    pickSubject(debitCode, cbbJFKM);
}
void FeeDialog::btndfkmClick() {
    pickSubject(creditCode, cbbDfkm);
}

void FeeDialog::loadSubjects(const QString& ztbh) {
    // Both lists are emptied before the call, so a failed request leaves no subjects of the
    // previous book to choose from.
    cbbJFKM->clear();
    cbbDfkm->clear();
    const CallResult result =
        invoke(QStringLiteral("Account_KMList_Leaf"), Xml(QStringLiteral("param")).set(u"FundID", ztbh),
               QStringLiteral("获取科目信息"));
    if (!result.ok() || !result.records) return;
    QStringList codes, names;
    for (int row = 0; row < result.records->rowCount(); ++row) {
        names << result.records->value(row, u"vc_name").toString();
        codes << result.records->value(row, u"VC_CODE").toString();
    }
    // codes and names are parallel lists: the same index in both is one subject. Debit and credit
    // offer the same leaf subjects.
    cbbJFKM->setMasterItems(codes, names);
    cbbDfkm->setMasterItems(codes, names);
}

QString FeeDialog::nextFeeNumber() {
    const CallResult largest =
        invoke(QStringLiteral("GetMaxFybh_Lzqkv"),
               Xml(QStringLiteral("Param")).set(u"ztbh", cbZT->value()).set(u"ywlb", cbbFylb->value()),
               QStringLiteral("获取最大的费用编号"));
    // No row at all gives an empty text, whereas a row with an empty fybh means no number is taken
    // yet and gives "000001".
    if (largest.rowCount() == 0) return QString();
    return nextFeeNumberAfter(largest.first(u"fybh").toString());
}

void FeeDialog::cbbFylbChange() {
    // Numbers are counted per book and fee kind, so a new kind replaces whatever stands in the
    // field, even with an empty text if the server returned no row.
    edtFybh->setText(nextFeeNumber());
}

bool FeeDialog::feeNumberUnique() {
    const QString number = edtFybh->text().trimmed();
    // A stored record would be found as a use of its own number, so an unchanged kind and number
    // pass without asking the server. Changing either one brings the check back.
    if ((mode == FeeMode::Edit || mode == FeeMode::Verify || mode == FeeMode::CancelVerify)
        && cbbFylb->value() == loadedFeeKind && number == loadedFeeNumber)
        return true;
    const CallResult uses = invoke(QStringLiteral("CheckFybh_Lzqkv"),
                                   Xml(QStringLiteral("Param"))
                                       .set(u"ztbh", cbZT->value())
                                       .set(u"ywlb", cbbFylb->value())
                                       .set(u"fybh", number),
                                   QStringLiteral("校验费用编号是否重复"));
    // Only a returned count of "0" passes. An answer without rows counts as not unique, so a
    // failed check blocks instead of letting a duplicate through.
    return uses.rowCount() > 0 && uses.first(u"C").toString() == u"0";
}

// The two captions are reused while the fields beside them are swapped. The window height is not
// touched here; that is the task of adjustHeight.
void FeeDialog::showFeeNumberFields(bool on) {
    lbl1->setText(on ? QStringLiteral("＊费用类别") : QStringLiteral("＊借方科目"));
    lbl2->setText(on ? QStringLiteral("＊费用编号") : QStringLiteral("＊贷方科目"));
    for (QWidget* subject : {static_cast<QWidget*>(cbbJFKM), static_cast<QWidget*>(btnjfkm),
                             static_cast<QWidget*>(cbbDfkm), static_cast<QWidget*>(btndfkm)})
        subject->setVisible(!on);
    cbbFylb->setVisible(on);
    edtFybh->setVisible(on);
}

bool FeeDialog::verifyCall(bool verify, const QString& ztbh) {
    return send(verify ? QStringLiteral("Charge_LF_Verify") : QStringLiteral("Charge_LF_CancelVerify"),
                Xml(QStringLiteral("param")).set(u"ItemID", recordKey).set(u"ztbh", ztbh), windowTitle())
        .ok();
}

// Any action other than FH and QXFH shows the record for viewing, with the OK button hidden. For
// those two the button returns as verify or cancel verify, and mode is switched so that
// feeNumberUnique recognises a stored record.
bool FeeDialog::showRecord(const char* stem, const QString& action) {
    btnjfkm->hide();
    btndfkm->hide();
    BBtnOK->hide();
    if (action == u"FH" || action == u"QXFH") {
        const bool verify = action == u"FH";
        mode = verify ? FeeMode::Verify : FeeMode::CancelVerify;
        setWindowTitle(verifyCaption(stem, verify));
        BBtnOK->show();
        BBtnOK->setText(verify ? QStringLiteral("复核") : QStringLiteral("取消复核"));
        BBtnCancel->setText(QStringLiteral("取消"));
        // An unchanged fee number needs no duplicate check.
        loadedFeeKind = cbbFylb->value();
        // The number is read from creditCode because the credit field doubles as the fee number,
        // as in sentCredit.
        loadedFeeNumber = creditCode;
    }
    BBtnCancel->setFocus();
    return exec() == QDialog::Accepted;
}

bool FeeDialog::endDateUsed() const {
    return !endOptional_ || dtpEnd->isChecked();
}

// Call this once per dialog: a second call would connect the signals again and run each check
// twice.
void FeeDialog::watchDates(bool endOptional) {
    endOptional_ = endOptional;
    for (DatePicker* picker : {dtpBegin, dtpEnd}) {
        picker->installEventFilter(this);
        connect(picker, &DatePicker::changed, this, [this, picker] { dateChanged(picker); });
        if (QCalendarWidget* calendar = picker->calendarWidget()) {
            // The popup calendar is a window of its own, so its Show and Hide events do not pass
            // through the picker. The property leads eventFilter from that window back to the
            // picker it serves.
            calendar->window()->installEventFilter(this);
            calendar->window()->setProperty("feePicker", QVariant::fromValue(static_cast<QObject*>(picker)));
        }
    }
    // An unchecked end date is shown blank; the empty format brings the normal date display back.
    connect(dtpEnd, &DatePicker::clicked, this,
            [this] { dtpEnd->setFormat(dtpEnd->isChecked() ? QString() : DatePicker::blankFormat); });
}

// A date changed while the calendar is closed is checked at once. One changed in the open calendar
// only sets a flag, which the Hide event in eventFilter picks up.
void FeeDialog::dateChanged(DatePicker* picker) {
    QCalendarWidget* calendar = picker->calendarWidget();
    if (calendar && calendar->window()->isVisible()) {
        // Chosen in the calendar: checked once the calendar closes.
        (picker == dtpBegin ? pendingBegin_ : pendingEnd_) = true;
        return;
    }
    checkDates(picker);
}

void FeeDialog::checkDates(DatePicker* picker) {
    (picker == dtpBegin ? pendingBegin_ : pendingEnd_) = false;
    if (picker == dtpEnd && endOptional_ && dtpEnd->isChecked()) dtpEnd->setFormat(QString());
    // Equal dates are allowed, and an unused optional end date cannot clash. If the period is 1 to
    // 10 March and the start is moved to the 15th, the message appears and the start returns to
    // the 1st; the end is left alone.
    const bool clash = endDateUsed() && dtpBegin->date() > dtpEnd->date();
    if (clash) {
        msgBox(picker == dtpBegin ? QStringLiteral("开始日期不能大于结束日期！")
                                  : QStringLiteral("结束日期不能小于开始日期！"),
               QStringLiteral("提示"), MsgInformation);
        picker->setDate(picker == dtpBegin ? rememberedBegin_ : rememberedEnd_);
    }
    (picker == dtpBegin ? rememberedBegin_ : rememberedEnd_) = picker->date();
    // This runs after a rejected date too, once the old one is back, so what depends on the period
    // sees the dates finally in force.
    datesChanged();
}

bool FeeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dtpBegin || watched == dtpEnd) {
        if (event->type() == QEvent::FocusIn) {
            // Both dates are noted before editing begins, which gives checkDates a value to return
            // to.
            rememberedBegin_ = dtpBegin->date();
            rememberedEnd_ = dtpEnd->date();
        }
    } else if (event->type() == QEvent::Show) {
        // Opening the calendar notes the date standing before the pick. Objects without the
        // feePicker property give a null picker and are skipped.
        if (auto* picker = qobject_cast<DatePicker*>(watched->property("feePicker").value<QObject*>()))
            (picker == dtpBegin ? rememberedBegin_ : rememberedEnd_) = picker->date();
    } else if (event->type() == QEvent::Hide) {
        // The flag is set only by a change made in the calendar, so closing it without a choice
        // checks nothing.
        if (auto* picker = qobject_cast<DatePicker*>(watched->property("feePicker").value<QObject*>()))
            if (picker == dtpBegin ? pendingBegin_ : pendingEnd_) checkDates(picker);
    }
    // Events are only observed, not consumed: they all go on to the base class.
    return TBaseDialogForm::eventFilter(watched, event);
}

QWidget* FeeDialog::inRow(QWidget* parent, std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* control : controls) {
        control->setParent(row);
        // Buttons keep their natural width and the other controls share the rest, so a combo with
        // a picker button fills the row.
        layout->addWidget(control, control->inherits("QAbstractButton") ? 0 : 1);
    }
    return row;
}

void FeeDialog::namedRow(FormGrid& grid, const char* name, const QString& label, QWidget* field) {
    // The name goes to the object addRow returns, not to the field, which keeps its own name.
    grid.addRow(label, field)->setObjectName(QString::fromLatin1(name));
}

ValueCombo* FeeDialog::valueCombo(QWidget* parent, const char* name,
                                  std::initializer_list<std::pair<const char*, const char*>> items) {
    auto* combo = new ValueCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const auto& [caption, value] : items)
        combo->addItemValue(QString::fromUtf8(caption), QString::fromLatin1(value));
    // The first item is selected so that the combo starts with a value; an empty item list leaves
    // it without one.
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return combo;
}

AmountEdit* FeeDialog::amount(QWidget* parent, const char* name, const QString& format, int decimals,
                              int maxLength) {
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(decimals);
    edit->setDisplayFormat(format);
    edit->setMaxLength(maxLength);
    // The value is set last, when decimals and display format are already in place.
    edit->setValue(Decimal());
    return edit;
}

} // namespace tdc
