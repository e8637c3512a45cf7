/*
 * Runs the dialogs in which accrual rules and amortisation items are added, copied, edited, viewed
 * and verified. An entry routine builds a dialog, sets its mode and record key before loading,
 * runs it modally and reports success. In the rule dialog, account set and frequency refill the
 * method and ratio lists and lock or clear fields, so loading a record follows that order and
 * later steps repair what the handlers reset. OK runs the checks and then sends one XML request
 * through the gateway. Fee numbers and benchmark-date set numbers come from the server, and the
 * set number used for editing is shared between dialogs.
 */
#include "fee_dialogs.h"

#include "channel/benchmark_calendar.h"
#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/library_loader.h"
#include "platform/message_box.h"
#include "platform/service_entries.h"
#include "platform/settings.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// Rates are loaded as fractions and edited as percentages: loadRule multiplies by this and
// fractionOf moves the point back, so 0.015 is edited as 1.5. It is also the highest annual ratio
// the field accepts.
const Decimal Hundred(100);

QToolButton* pickerButton(QWidget* parent, const char* name, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QStringLiteral(":/icons/pick.svg")));
    button->setToolTip(tip);
    // Clicking the button leaves the keyboard focus in the field being edited, and tabbing goes
    // from field to field without stopping here.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Several controls on one row of a form, of which some may be hidden in turn.
QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Buttons get stretch 0 and keep their own width, while the fields share what is left. A
    // hidden control takes no room, so a row can hold the subject combo and the fee-kind combo and
    // show one at a time.
    for (QWidget* control : controls) {
        control->setParent(row);
        layout->addWidget(control, control->inherits("QAbstractButton") ? 0 : 1);
    }
    return row;
}

// One strip of the form; its rows line up with the strips above and below it.
QWidget* panel(QWidget* parent, const char* name) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    // The parent must already have a layout; the rule dialog therefore creates the layout of
    // body() before its first panel.
    parent->layout()->addWidget(widget);
    return widget;
}

// A row whose label keeps its established name.
void namedRow(FormGrid& grid, const char* name, const QString& label, QWidget* field) {
    grid.addRow(label, field)->setObjectName(QString::fromLatin1(name));
}

// Each strip has a grid of its own, so nothing links their columns. The same margins and the same
// minimum label width of 100 make the fields start at one place, as long as no label is wider than
// that.
void tighten(const FormGrid& grid) {
    grid.layout()->setContentsMargins(8, 3, 8, 3);
    grid.layout()->setColumnMinimumWidth(0, 100);
}

ValueCombo* valueCombo(QWidget* parent, const char* name,
                       std::initializer_list<std::pair<const char*, const char*>> items) {
    auto* combo = new ValueCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const auto& [caption, value] : items)
        combo->addItemValue(QString::fromUtf8(caption), QString::fromLatin1(value));
    // An empty item list is allowed, for combos that are filled from the server later; selecting
    // index 0 is then skipped.
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return combo;
}

AmountEdit* amount(QWidget* parent, const char* name, const QString& format, int decimals, int maxLength) {
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(decimals);
    edit->setDisplayFormat(format);
    edit->setMaxLength(maxLength);
    // The field opens with zero, not blank, which is why CheckRequired tests the fixed base for
    // zero as well as for empty.
    edit->setValue(Decimal());
    return edit;
}

// The caption of a verification view: "两费设置_复核", "两费设置_取消复核".
QString verifyCaption(const char* stem, bool verify) {
    return QString::fromUtf8(stem) + (verify ? QStringLiteral("_复核") : QStringLiteral("_取消复核"));
}

// The subject picker of the extension library; true when a subject was chosen.
bool SelectSubject(QString& code, const QString& fundId) {
    // The code is overwritten in the last step alone, so a library that lacks the function, a
    // cancelled picker or a bad reply leaves the caller's subject as it was.
    auto entry = reinterpret_cast<CustEntryFuncEntry>(libraryEntry(ExtensionLibrary, "CustEntryFunc"));
    if (!entry) return false;
    const QString name = QStringLiteral("Select_KM");
    const QString params = Xml(QStringLiteral("Params"))
                               .set(u"KM", code)
                               .set(u"FundID", fundId)
                               .set(u"LeafOnly", QStringLiteral("True"))
                               .text();
    QString result, error;
    // A result below 1 stands for a failure as well as for a picker closed without a choice; the
    // error text tells them apart, and without one the call ends silently.
    if (entry(&name, &params, &result, &error) < 1) {
        if (!error.isEmpty()) msgBox(error, QStringLiteral("调用dll"), 48);
        return false;
    }
    // A reply that cannot be read, or that has no Value attribute, counts as no choice.
    const auto chosen = readAttributes(result);
    if (!chosen || !chosen->contains(QStringLiteral("Value"))) return false;
    code = chosen->value(QStringLiteral("Value"));
    return true;
}

// The formula editor of the common-services library; true when it handed back a formula.
bool EditFormula(QString& formula, const QString& fundId, bool readOnly) {
    // The formula goes in as the text to edit and comes back in the same variable, which changes
    // only after the editor returned a positive result.
    auto entry = reinterpret_cast<EditExpressionEntry>(libraryEntry(CommonServicesLibrary, "EditExpression"));
    if (!entry) return false;
    // The formula travels as CDATA because comparison signs or ampersands in it would otherwise
    // break the XML.
    const QString params = Xml(QStringLiteral("Param"))
                               .set(u"Ztbh", fundId)
                               .set(u"HasJzr", QStringLiteral("1"))
                               .cdata(formula)
                               .text();
    QString result, error;
    if (entry(readOnly ? 1 : 0, &params, &result, &error) <= 0) {
        if (!error.isEmpty()) msgBox(error, QStringLiteral("调用dll"), 48);
        return false;
    }
    formula = result;
    return true;
}

// A stored amount keeps every decimal it was saved with.
void loadAmount(AmountEdit* edit, const Decimal& value) {
    // The field's decimals are raised, not lowered, and before the value is set: 1.23456 has scale
    // 5, so a field of 4 decimals is widened to 5 first, while 1.5 leaves it at 4. Without this,
    // opening and saving a record could change its amount.
    const Decimal number = value.normalized();
    if (number.scale() > edit->decimals()) edit->setDecimals(number.scale());
    edit->setValue(number);
}

// A percentage as the fraction the server keeps: the point moves two places, exactly.
Decimal fractionOf(const Decimal& percent) {
    // Works on the digits and the scale, without a division that might round: 1.5 is 15 with scale
    // 1, becomes 15 with scale 3, and so reads 0.015.
    return Decimal::fromUnits(percent.units(), percent.scale() + 2).normalized();
}

} // namespace

QString nextFeeNumberAfter(const QString& largest) {
    // Works on trimmed text, so a blank result counts as no number in use. "000007" is read as 7
    // and gives "000008".
    const QString text = largest.trimmed();
    if (text.isEmpty()) return QStringLiteral("000001");
    bool isNumber = false;
    const long long n = text.toLongLong(&isNumber);
    // 999998 still gives "999999", and 999999 gives itself again. From then on the proposed number
    // may be one in use, which is left to feeNumberUnique to find before saving.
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

    // The shared fields are created on the dialog itself; each derived constructor moves them to
    // its own panel or body and places them in its grid.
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
    // Six characters match the largest number nextFeeNumberAfter can return, "999999".
    edtFybh->setMaxLength(6);
    edtFybh->setToolTip(QStringLiteral("费用编号"));
    // The dialog starts with the subject fields showing; showFeeNumberFields swaps the two sets
    // once the account set's parameter has been read.
    cbbFylb->hide();
    edtFybh->hide();

    connect(btnzls, &QToolButton::clicked, this, &FeeDialog::btnzlsClick);
    connect(btnjfkm, &QToolButton::clicked, this, &FeeDialog::btnjfkmClick);
    connect(btndfkm, &QToolButton::clicked, this, &FeeDialog::btndfkmClick);
    // A combo without a value does not wipe the code, so debitCode outlives the clearing of the
    // list in loadSubjects and the picker still opens on the last subject. The credit side works
    // the same way.
    connect(cbbJFKM, &ValueCombo::changed, this, [this] {
        if (cbbJFKM->hasValue()) debitCode = cbbJFKM->value();
    });
    connect(cbbDfkm, &ValueCombo::changed, this, [this] {
        if (cbbDfkm->hasValue()) creditCode = cbbDfkm->value();
    });
    connect(cbbFylb, &ValueCombo::changed, this, &FeeDialog::cbbFylbChange);
}

void FeeDialog::adjustHeight() {
    // The layout is recalculated at once; otherwise sizeHint() could still count rows that were
    // just hidden or miss those just shown.
    layout()->activate();
    resize(width(), sizeHint().height());
}

void FeeDialog::setReadOnly(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls)
        SetControlReadOnly(control, true);
}

void FeeDialog::btnzlsClick() {
    MainFlowChoice choice;
    // The last argument tells the picker whether a new record is being entered. When nothing is
    // chosen, both the account set and the link stay as they are.
    if (!SelectZjcyzlsxj(cbZT->value(), dateToText(dtpBegin->date()), choice, linkId, mode == FeeMode::New))
        return;
    // The chosen flow decides the account set as well, since cbZT itself is read-only for the
    // operator. A change here reaches the derived dialog's cbZTChange, which reloads what depends
    // on the set.
    cbZT->setValue(choice.ztbh);
    linkId = choice.flowId;
}

void FeeDialog::pickSubject(QString& code, ValueCombo* combo) {
    // The result needs no test: SelectSubject leaves the code alone unless a subject was chosen,
    // so the combo is otherwise just set to the code it stood for.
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
    // Both lists are emptied before the call, so a failed call leaves no subjects of the previous
    // account set to choose from.
    cbbJFKM->clear();
    cbbDfkm->clear();
    const CallResult result =
        invoke(QStringLiteral("Account_KMList_Leaf"), Xml(QStringLiteral("param")).set(u"FundID", ztbh),
               QStringLiteral("获取科目信息"));
    if (!result.ok() || !result.records) return;
    QStringList codes, names;
    for (int row = 0; row < result.records->rowCount(); ++row) {
        // Names and codes are collected side by side, so the same position in both lists means the
        // same subject.
        names << result.records->value(row, u"vc_name").toString();
        codes << result.records->value(row, u"VC_CODE").toString();
    }
    cbbJFKM->setMasterItems(codes, names);
    cbbDfkm->setMasterItems(codes, names);
}

QString FeeDialog::nextFeeNumber() {
    // Numbers run separately for each account set and fee kind, so both must be chosen before this
    // call can give a useful answer.
    const Reply reply = gateway::call(
        QStringLiteral("GetMaxFybh_Lzqkv"),
        Xml(QStringLiteral("Param")).set(u"ztbh", cbZT->value()).set(u"ywlb", cbbFylb->value()).text());
    if (reply.failed()) {
        msgBox(reply.error, QStringLiteral("获取最大的费用编号"), 48);
        return QString();
    }
    const auto records = reply.records();
    // No row at all is different from a row with an empty number: the first gives an empty result,
    // the second starts the series at "000001".
    if (!records || records->rowCount() == 0) return QString();
    return nextFeeNumberAfter(records->value(0, u"fybh").toString());
}

void FeeDialog::cbbFylbChange() {
    // Replaces whatever number stands in the field, even a typed or loaded one. Code that loads a
    // record must therefore set the kind first and the number after it.
    edtFybh->setText(nextFeeNumber());
}

bool FeeDialog::feeNumberUnique() {
    const QString number = edtFybh->text().trimmed();
    // Kind and number must both match the loaded record, because the same number under another
    // kind belongs to another series. New and Copy have no number of their own yet and go to the
    // server each time.
    if ((mode == FeeMode::Edit || mode == FeeMode::Verify || mode == FeeMode::CancelVerify)
        && cbbFylb->value() == loadedFeeKind && number == loadedFeeNumber)
        return true;
    const Reply reply = gateway::call(QStringLiteral("CheckFybh_Lzqkv"), Xml(QStringLiteral("Param"))
                                                                             .set(u"ztbh", cbZT->value())
                                                                             .set(u"ywlb", cbbFylb->value())
                                                                             .set(u"fybh", number)
                                                                             .text());
    // A check that could not be made counts as not unique, so the OK handlers still ask the
    // operator before they save.
    if (reply.failed()) {
        msgBox(reply.error, QStringLiteral("校验费用编号是否重复"), 48);
        return false;
    }
    const auto records = reply.records();
    // The server answers with a count in column C, compared as text: "0" means unused, while an
    // empty or missing reply is not taken as unique.
    return records && records->rowCount() > 0 && records->value(0, u"C").toString() == u"0";
}

void FeeDialog::showFeeNumberFields(bool on) {
    // The two labels are reused for both pairs of fields, so their texts must change together with
    // the visibility below.
    lbl1->setText(on ? QStringLiteral("＊费用类别") : QStringLiteral("＊借方科目"));
    lbl2->setText(on ? QStringLiteral("＊费用编号") : QStringLiteral("＊贷方科目"));
    for (QWidget* subject : {static_cast<QWidget*>(cbbJFKM), static_cast<QWidget*>(btnjfkm),
                             static_cast<QWidget*>(cbbDfkm), static_cast<QWidget*>(btndfkm)})
        subject->setVisible(!on);
    cbbFylb->setVisible(on);
    edtFybh->setVisible(on);
}

bool FeeDialog::verifyCall(bool verify, const QString& ztbh) {
    // Both calls identify the record by id and account set. The set is passed in because the
    // amortisation dialog may have to send its group set instead of cbZT.
    const Reply reply =
        gateway::call(verify ? QStringLiteral("Charge_LF_Verify") : QStringLiteral("Charge_LF_CancelVerify"),
                      Xml(QStringLiteral("param")).set(u"ItemID", recordKey).set(u"ztbh", ztbh).text());
    if (reply.failed()) {
        if (!reply.error.isEmpty()) msgBox(reply.error, windowTitle(), 48);
        return false;
    }
    return true;
}

bool FeeDialog::showRecord(const char* stem, const QString& action) {
    // Starts from plain viewing, with nothing to pick and nothing to confirm; the two verify
    // actions then bring the OK button back with a caption of their own.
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
        // Where fee numbers are kept, the record's credit code is its fee number. Remembering it
        // here matters for a rule opened through OpenJtlf, whose loading leaves the loaded kind
        // and number unset.
        loadedFeeNumber = creditCode;
    }
    BBtnCancel->setFocus();
    // The OK handlers accept after a successful verify call, so this result tells the list whether
    // the record's state has changed.
    return exec() == QDialog::Accepted;
}

bool FeeDialog::focusedAfterCheck(bool condition, const QString& message, QWidget* focus,
                                  const QString& caption, int flags) {
    return require(condition, message, focus, caption, flags);
}

bool FeeDialog::endDateUsed() const {
    // An unticked optional end date still holds a date behind its blank display. Leaving it out of
    // the comparison keeps an open-ended period from being refused.
    return !endOptional_ || dtpEnd->isChecked();
}

void FeeDialog::watchDates(bool endOptional) {
    endOptional_ = endOptional;
    // Each date is watched twice: the event filter remembers the date before an edit, and the
    // changed signal checks it after the edit.
    for (DatePicker* picker : {dtpBegin, dtpEnd}) {
        picker->installEventFilter(this);
        connect(picker, &DatePicker::changed, this, [this, picker] { dateChanged(picker); });
        // The calendar opens in a window of its own, so its show and hide events do not pass
        // through the picker. The property on that window leads the filter back to the picker it
        // belongs to.
        if (QCalendarWidget* calendar = picker->calendarWidget()) {
            calendar->window()->installEventFilter(this);
            calendar->window()->setProperty("feePicker", QVariant::fromValue(static_cast<QObject*>(picker)));
        }
    }
    // Ticking or unticking the box changes only how the date is displayed; the date itself stays
    // and shows again when the box is ticked.
    connect(dtpEnd, &DatePicker::clicked, this,
            [this] { dtpEnd->setFormat(dtpEnd->isChecked() ? QString() : DatePicker::blankFormat); });
}

void FeeDialog::dateChanged(DatePicker* picker) {
    QCalendarWidget* calendar = picker->calendarWidget();
    // While the calendar is open the change is only marked as pending. The check may put up a
    // message and set the date back, which waits for the calendar's hide event in eventFilter.
    if (calendar && calendar->window()->isVisible()) {
        // Chosen in the calendar: checked once the calendar closes.
        (picker == dtpBegin ? pendingBegin_ : pendingEnd_) = true;
        return;
    }
    checkDates(picker);
}

void FeeDialog::checkDates(DatePicker* picker) {
    (picker == dtpBegin ? pendingBegin_ : pendingEnd_) = false;
    // Brings the normal date format back for a ticked end date that may still be displayed as
    // blank.
    if (picker == dtpEnd && endOptional_ && dtpEnd->isChecked()) dtpEnd->setFormat(QString());
    // Equal dates pass, so a period of a single day is allowed.
    const bool clash = endDateUsed() && dtpBegin->date() > dtpEnd->date();
    if (clash) {
        msgBox(picker == dtpBegin ? QStringLiteral("开始日期不能大于结束日期！")
                                  : QStringLiteral("结束日期不能小于开始日期！"),
               QStringLiteral("提示"), 64);
        // Only the date just changed goes back. With a period from the 10th to the 20th, a begin
        // date moved to the 25th returns to the 10th and the end date stays.
        picker->setDate(picker == dtpBegin ? rememberedBegin_ : rememberedEnd_);
    }
    (picker == dtpBegin ? rememberedBegin_ : rememberedEnd_) = picker->date();
    // Runs after a refusal too, so that anything derived from the period is worked out from the
    // restored date.
    datesChanged();
}

bool FeeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dtpBegin || watched == dtpEnd) {
        // Both dates are stored when either field gains focus, before typing can change them;
        // these are the values a refused edit returns to.
        if (event->type() == QEvent::FocusIn) {
            rememberedBegin_ = dtpBegin->date();
            rememberedEnd_ = dtpEnd->date();
        }
    } else if (event->type() == QEvent::Show) {
        // Opening the calendar stores the date afresh, so a refusal goes back to what stood there
        // before this opening. Windows without the property yield no picker and are passed over.
        if (auto* picker = qobject_cast<DatePicker*>(watched->property("feePicker").value<QObject*>()))
            (picker == dtpBegin ? rememberedBegin_ : rememberedEnd_) = picker->date();
    } else if (event->type() == QEvent::Hide) {
        // Closing the calendar without a change leaves the flag false, so no check runs and no
        // message appears.
        if (auto* picker = qobject_cast<DatePicker*>(watched->property("feePicker").value<QObject*>()))
            if (picker == dtpBegin ? pendingBegin_ : pendingEnd_) checkDates(picker);
    }
    // Events are only observed here and still go to the base class, so the pickers and calendars
    // keep their normal behaviour.
    return TBaseDialogForm::eventFilter(watched, event);
}

// ---- TJtlfSetForm -------------------------------------------------------------------------

namespace {

// The edit set number outlives one dialog: a rule being edited draws its set once.
int sharedEditSetNumber = 0;

// Display text for btngssmClick; the dialog itself computes nothing from it. An example of case 2:
// with initial assets of 1000, 900 accumulated and 200 traded today, (1000 - 900) = 100 is charged
// at the inner rate and (200 + 900 - 1000) = 100 at the excess rate.
const char* const FormulaNote = "单日计提管理费\r\n"
                                "1、累计成交金额 + 当日成交金额 <= 初始资产\r\n"
                                "   管理费 = 当日成交金额 × 基准内利率\r\n"
                                "2、累计成交金额 < 初始资产 并且 当日成交金额 + 累计成交 > 初始资产\r\n"
                                "   管理费 = （初始资产-累计成交金额 ）×基准内利率 "
                                "+（当日成交金额+累计成交金额-初始资产）×超出基准部分利率\r\n"
                                "3、其他情况，管理费 = 当日成交金额×超出基准外利率;\r\n"
                                "注：累计成交金额=截止昨日总的成交金额+股息收入；\r\n"
                                "    当日成交金额=当日的成交金额+股息收入；\r\n"
                                "    初始资产=产品成立时资产";

} // namespace

TJtlfSetForm::TJtlfSetForm(QWidget* parent) : FeeDialog(QStringLiteral("Label9"), parent) {
    setObjectName(QStringLiteral("TJtlfSetForm"));
    setWindowTitle(QStringLiteral("两费设置_新建"));
    LabelDesc->setText(QStringLiteral("维护两费的费率信息"));
    // Must exist before the first panel() call, which adds the strip to this layout.
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);

    Panel4 = panel(body(), "Panel4");
    for (QWidget* control : std::initializer_list<QWidget*>{cbZT, edtZy, dtpBegin, dtpEnd, lbl1, lbl2})
        control->setParent(Panel4);
    edtZy->setToolTip(QStringLiteral("摘要，必填"));
    dtpEnd->setShowCheckbox(true);
    dtpEnd->setChecked(false);
    dtpEnd->setFormat(DatePicker::blankFormat);
    // These codes are sent as the fee type when fee numbers are kept. The amortisation dialog
    // fills the same combo with codes of its own, so the two lists are not interchangeable.
    cbbFylb->addItemValue(QStringLiteral("管理费"), QStringLiteral("3306"));
    cbbFylb->addItemValue(QStringLiteral("托管费"), QStringLiteral("3307"));
    cbbFylb->addItemValue(QStringLiteral("投资顾问费"), QStringLiteral("3308"));
    cbbFylb->addItemValue(QStringLiteral("销售服务费"), QStringLiteral("3312"));
    // Created empty: loadFrequencies fills it later in the constructor, and the method and ratio
    // combos are in turn filled according to the frequency chosen here.
    cbbJtpl = valueCombo(Panel4, "cbbJtpl", {});
    btnJZR = new QPushButton(QStringLiteral("设置"), Panel4);
    btnJZR->setObjectName(QStringLiteral("btnJZR"));
    btnJZR->setToolTip(QStringLiteral("专用基准日设置"));
    lbl3 = new QLabel(QStringLiteral("第n天计提"), Panel4);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    edtTheDay = amount(Panel4, "edtTheDay", QStringLiteral(",0;-,0"), 4, 4);
    cbbJsfs = valueCombo(Panel4, "cbbJsfs", {{"余额法", "0"}, {"积数法", "1"}});
    // The calculation method shares its row with the day field. cbbJtplChange shows the method for
    // frequency "0" and the day for the others.
    cbbJsfs->hide();
    btnJZR2 = new QPushButton(QStringLiteral("设置"), Panel4);
    btnJZR2->setObjectName(QStringLiteral("btnJZR2"));
    btnJZR2->setToolTip(QStringLiteral("专用基准日设置"));
    btnJZR2->hide();
    cbbJtfs = valueCombo(Panel4, "cbbJtfs", {});
    cbbJtfs->setDropDownAutoWidth(true);
    btngs = new QPushButton(QStringLiteral("公式"), Panel4);
    btngs->setObjectName(QStringLiteral("btngs"));
    btngs->hide();
    btngssm = new QPushButton(QStringLiteral("说明"), Panel4);
    btngssm->setObjectName(QStringLiteral("btngssm"));
    btngssm->hide();
    Checkjt = new QCheckBox(QStringLiteral("昨日累计单位净值低于面值时不计提"), Panel4);
    Checkjt->setObjectName(QStringLiteral("Checkjt"));
    FormGrid basics(Panel4);
    tighten(basics);
    namedRow(basics, "Label10", QStringLiteral("选择账套"), cbZT);
    namedRow(basics, "Label6", QStringLiteral("＊费用摘要"), edtZy);
    namedRow(basics, "lbSgrq", QStringLiteral("开始日期"), dtpBegin);
    namedRow(basics, "Label3", QStringLiteral("结束日期"), dtpEnd);
    basics.addRow(lbl1, inRow(Panel4, {cbbJFKM, btnjfkm, cbbFylb}));
    basics.addRow(lbl2, inRow(Panel4, {cbbDfkm, btndfkm, edtFybh}));
    namedRow(basics, "Label7", QStringLiteral("计提频率"), inRow(Panel4, {cbbJtpl, btnJZR}));
    basics.addRow(lbl3, inRow(Panel4, {edtTheDay, cbbJsfs, btnJZR2}));
    namedRow(basics, "lbl5", QStringLiteral("计提方式"), inRow(Panel4, {cbbJtfs, btngs, btngssm}));
    basics.addRow(QString(), Checkjt);

    Panel9 = panel(body(), "Panel9");
    edtGdjtjs = amount(Panel9, "edtGdjtjs", QStringLiteral(",0.00"), 2, 16);
    // CheckRequired builds its prompt from the tooltip, so a change to this text also changes the
    // message for a missing value.
    edtGdjtjs->setToolTip(QStringLiteral("固定计提基数"));
    FormGrid base(Panel9);
    tighten(base);
    namedRow(base, "Label8", QStringLiteral("固定计提基数"), edtGdjtjs);
    // Shown by cbbJtfsChange for method "98", the one method that takes a fixed base.
    Panel9->hide();

    Panel10 = panel(body(), "Panel10");
    cbbBlms = valueCombo(Panel10, "cbbBlms", {});
    cbbBlms->setDropDownAutoWidth(true);
    edtJxtc = amount(Panel10, "edtJxtc", QStringLiteral(",0.00#############%;-,0.00#############%"), 4, 8);
    edtJxtc->setToolTip(QStringLiteral("年计提比例，必须大于0"));
    edtJxtc->setMaxValue(Hundred);
    Label2 = new QLabel(QStringLiteral("年计提比例(%)"), Panel10);
    Label2->setObjectName(QStringLiteral("Label2"));
    FormGrid ratio(Panel10);
    tighten(ratio);
    namedRow(ratio, "lbl6", QStringLiteral("比例模式"), cbbBlms);
    ratio.addRow(Label2, edtJxtc);

    // The excess rate goes out as loaded; its row is never shown to the operator.
    Panel5 = panel(body(), "Panel5");
    edtccll = amount(Panel5, "edtccll", QStringLiteral(",0.00##"), 4, 0);
    edtccll->setMaxValue(*Decimal::parse(u"99.9999"));
    edtccll->setToolTip(QStringLiteral("超出基本部分利率"));
    // Hidden on its own as well as with its panel, so that loadRule can show Panel5 for method
    // "21" without revealing the field.
    edtccll->hide();
    Panel5->hide();

    Panel6 = panel(body(), "Panel6");
    edtJsts = amount(Panel6, "edtJsts", QStringLiteral(",0;-,0"), 0, 4);
    edtJsts->setToolTip(QStringLiteral("年计提次数，必须大于0"));
    FormGrid count(Panel6);
    tighten(count);
    // The label is kept because cbbBlmsChange adds or drops its required mark.
    lbl4 = count.addRow(QStringLiteral("＊年计提次数"), edtJsts);
    lbl4->setObjectName(QStringLiteral("lbl4"));

    Panel7 = panel(body(), "Panel7");
    // cmbfdmsChange goes by position, not by value: index 0 means no cap and any later entry opens
    // the cap field. The uncapped entry must stay first.
    cmbfdms = valueCombo(Panel7, "cmbfdms", {{"不封顶", "0"}, {"按照固定值封顶", "9"}});
    edtfdz = amount(Panel7, "edtfdz", QStringLiteral("#,##0.00##"), 4, 18);
    FormGrid cap(Panel7);
    tighten(cap);
    namedRow(cap, "Label4", QStringLiteral("封顶模式"), cmbfdms);
    namedRow(cap, "Label5", QStringLiteral("封顶值"), edtfdz);
    layout->addStretch();

    SetControlReadOnly(cbZT, true);
    // The end date may be left open in this dialog, so the period is checked only while its box is
    // ticked.
    watchDates(true);
    connect(cbbJtpl, &ValueCombo::changed, this, &TJtlfSetForm::cbbJtplChange);
    connect(cbbJsfs, &ValueCombo::changed, this, &TJtlfSetForm::cbbJsfsChange);
    connect(cbbJtfs, &ValueCombo::changed, this, &TJtlfSetForm::cbbJtfsChange);
    connect(cbbBlms, &ValueCombo::changed, this, &TJtlfSetForm::cbbBlmsChange);
    connect(cmbfdms, &ValueCombo::changed, this, &TJtlfSetForm::cmbfdmsChange);
    connect(btngs, &QPushButton::clicked, this, &TJtlfSetForm::btngsClick);
    connect(btngssm, &QPushButton::clicked, this, &TJtlfSetForm::btngssmClick);
    connect(btnJZR, &QPushButton::clicked, this, &TJtlfSetForm::btnJZRClick);
    connect(btnJZR2, &QPushButton::clicked, this, &TJtlfSetForm::btnJZRClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TJtlfSetForm::BtnOkClick);

    // The frequencies come first because both cbbJtplChange and cbZTChange read the chosen one to
    // decide which methods and fields apply.
    loadFrequencies();
    cbbJtplChange();
    const QString frequency = cbbJtpl->value();
    // For frequency "0" cbbJtplChange merely hides the day field, so its read-only state is
    // settled here.
    SetControlReadOnly(edtTheDay, frequency == u"0" || frequency == u"6");
    dtpEnd->setDate(GetDefaultBizDate());
    // Connected only now, so the handler's first run is the direct call below, when the frequency
    // and the other lists are in place.
    connect(cbZT, &BookCombo::changed, this, &TJtlfSetForm::cbZTChange);
    cbZTChange();
    cmbfdmsChange();
    cbbJsfsChange();
}

// Takes a number from the server once and hands the same one to later dialogs until DeleteOwnDates
// resets it or loadRule replaces it with the number of the loaded rule.
int TJtlfSetForm::drawSetNumber() {
    if (sharedEditSetNumber == 0) sharedEditSetNumber = GetPublicSeq();
    editSetNumber = sharedEditSetNumber;
    return editSetNumber;
}

void TJtlfSetForm::loadFrequencies() {
    cbbJtpl->clear();
    const CallResult result = invoke(QStringLiteral("Get_Jtpl"), QString(), QStringLiteral("获取计提频率"));
    // Once false, the flag stays false whatever later loads return. EditJtlf reads it and does not
    // open a rule whose lists are incomplete.
    listsLoaded = listsLoaded && result.ok();
    if (!result.ok() || !result.records) return;
    for (int row = 0; row < result.records->rowCount(); ++row)
        cbbJtpl->addItemValue(result.records->value(row, u"MC").toString(),
                              result.records->value(row, u"BH").toString());
    if (cbbJtpl->count() > 0) cbbJtpl->setCurrentIndex(0);
}

// True means that the call went through, not that there are methods: a reply without rows gives
// true and an empty list. Callers therefore test the count as well before they select the first
// entry.
bool TJtlfSetForm::loadDailyMethods() {
    cbbJtfs->clear();
    const Reply reply = gateway::call(QStringLiteral("Get_Jtfs"),
                                      Xml(QStringLiteral("param")).set(u"ztbh", cbZT->value()).text());
    if (reply.failed()) {
        if (!reply.error.isEmpty()) msgBox(reply.error, QStringLiteral("获取计提方式（按日）"), 48);
        listsLoaded = false;
        return false;
    }
    const auto records = reply.records();
    bool inserted = false;
    for (int row = 0; records && row < records->rowCount(); ++row) {
        const QString code = records->value(row, u"BH").toString();
        // Puts the extra method in front of the first code above 55, which keeps a list sorted by
        // code in order: for 2, 21, 98 it lands between 21 and 98. The flag stops a second
        // insertion at the next higher code.
        if (!inserted && code.toInt() > 55) {
            cbbJtfs->addItemValue(QStringLiteral("按\"本期资金剩余本金\""), QStringLiteral("55"));
            inserted = true;
        }
        cbbJtfs->addItemValue(records->value(row, u"MC").toString(), code);
    }
    return true;
}

// Unlike the daily list this one does not depend on the account set. It selects nothing, so the
// caller picks either the first entry or the stored code.
void TJtlfSetForm::loadMonthlyMethods() {
    cbbJtfs->clear();
    const CallResult result =
        invoke(QStringLiteral("Get_Jtfs_month"), QString(), QStringLiteral("获取计提方式（按月）"));
    listsLoaded = listsLoaded && result.ok();
    if (!result.ok() || !result.records) return;
    for (int row = 0; row < result.records->rowCount(); ++row)
        cbbJtfs->addItemValue(result.records->value(row, u"MC").toString(),
                              result.records->value(row, u"BH").toString());
}

// Rebuilds the ratio modes that fit the frequency. The table is keyed by frequency, with an empty
// key for those without rows of their own, and a mode value can occur under several keys.
void TJtlfSetForm::fillRatioModes() {
    static const struct {
        const char* frequency;
        const char* value;
        const char* caption;
    } modes[] = {
        {"0", "1", "按\"年计提比例/年计提次数\""},
        {"0", "20", "按\"年计提比例/自然年度天数\""},
        {"6", "1", "按\"年计提比例/年计提次数\""},
        {"6", "2", "按\"计算日所在月份实际天数×年计提比例/年天数\""},
        {"6", "3", "按\"计算日所在年份实际天数×年计提比例/360\""},
        {"6", "9", "按\"本个计算日距上一计算日的实际天数×年计提比例/年天数\""},
        {"", "1", "按\"年计提比例/年计提次数\""},
    };
    // "0" and "6" keep their own rows; another frequency, for example "9", becomes the empty key
    // and is left with the single mode "1".
    QString frequency = cbbJtpl->value();
    if (frequency != u"0" && frequency != u"6") frequency.clear();
    cbbBlms->clear();
    for (const auto& mode : modes)
        if (frequency == QLatin1String(mode.frequency))
            cbbBlms->addItemValue(QString::fromUtf8(mode.caption), QString::fromLatin1(mode.value));
    // Each key has at least one row, so index 0 exists. The handler is called directly because the
    // yearly count must be locked or freed even if the combo reports no change.
    cbbBlms->setCurrentIndex(0);
    cbbBlmsChange();
}

void TJtlfSetForm::cbZTChange() {
    const QString ztbh = cbZT->value();
    // Without an account set nothing can be looked up; lastZtbh_ is left alone, so the next real
    // set still counts as a change.
    if (ztbh.isEmpty()) return;
    // Only a real change of account set moves the subjects and the fee-number mode along; a set
    // chosen again keeps what the operator picked.
    const bool changed = ztbh != lastZtbh_;
    lastZtbh_ = ztbh;
    // Decides between subjects and fee numbers for the whole dialog and is later sent with an
    // added rule. It has to be read before showFeeNumberFields and the saves ask feeNumbers().
    feeNumberMode =
        ReadAccountSysParam(ztbh.toInt(), QStringLiteral("ZZPZ_LFZCYSGZJJT"), QStringLiteral("0"));
    const bool daily = cbbJtpl->value() == u"0";
    if (!changed && !daily) return;
    // Taken before loadSubjects clears both lists; the copy branch at the end of this handler puts
    // them back.
    const QString debitValue = cbbJFKM->value(), creditValue = cbbDfkm->value();
    showFeeNumberFields(feeNumbers());
    if (feeNumbers()) {
        cbbFylb->setCurrentIndex(0);
        // Only a new rule is given a number here. A loaded rule keeps its own, and a copy gets one
        // through cbbFylbChange in loadRule.
        if (mode == FeeMode::New) edtFybh->setText(nextFeeNumber());
    } else {
        loadSubjects(ztbh);
    }
    if (daily) {
        // The daily methods are requested per account set, so they are fetched again, and the
        // fields that hang on the method are brought back to their starting state.
        if (loadDailyMethods() && cbbJtfs->count() > 0) cbbJtfs->setCurrentIndex(0);
        cbbJtfsChange();
        btngssm->hide();
        Label2->setText(QStringLiteral("年计提比例(%)"));
        Panel5->hide();
        edtccll->setValue(Decimal());
    }
    // A copy should keep the subjects of its source across the reload of the lists.
    if (copying) {
        cbbDfkm->setValue(creditValue);
        cbbJFKM->setValue(debitValue);
    }
    adjustHeight();
}

// Switches the form between three layouts: frequency "0" has a calculation method and no day, "6"
// has its own benchmark dates and a locked day, and the rest have a day to enter and the monthly
// methods.
void TJtlfSetForm::cbbJtplChange() {
    const QString frequency = cbbJtpl->value();
    cbbJtfs->clear();
    // Off by default and switched on again for "6" alone; the button stays visible but disabled
    // for the monthly frequencies.
    btnJZR->setEnabled(false);
    if (frequency == u"0") {
        lbl3->setText(QStringLiteral("计算方式"));
        edtTheDay->hide();
        btnJZR->hide();
        cbbJsfs->show();
        btnJZR2->show();
        if (loadDailyMethods() && cbbJtfs->count() > 0) cbbJtfs->setCurrentIndex(0);
    } else if (frequency == u"6") {
        btnJZR->setEnabled(true);
        // The date calendar needs a set number to store its dates under, so one is drawn before
        // its button can be used.
        if (editSetNumber == 0) drawSetNumber();
        lbl3->setText(QStringLiteral("第n天计提"));
        edtTheDay->show();
        SetControlReadOnly(edtTheDay, true);
        // The day has no meaning for this frequency; zeroing it keeps a value typed under another
        // frequency from being saved.
        edtTheDay->setValue(Decimal());
        cbbJsfs->hide();
        // A leftover "1" from a daily rule would make ruleParams treat this rule as one with its
        // own dates, so the hidden combo goes back to "0".
        cbbJsfs->setValue(QStringLiteral("0"));
        btnJZR2->hide();
        btnJZR->show();
        if (loadDailyMethods() && cbbJtfs->count() > 0) cbbJtfs->setCurrentIndex(0);
    } else {
        edtTheDay->show();
        SetControlReadOnly(edtTheDay, false);
        cbbJsfs->hide();
        cbbJsfs->setValue(QStringLiteral("0"));
        btnJZR2->hide();
        btnJZR->show();
        loadMonthlyMethods();
        if (cbbJtfs->count() > 0) cbbJtfs->setCurrentIndex(0);
        lbl3->setText(QStringLiteral("＊第n天计提"));
    }
    // The ratio modes depend on the frequency as well, and rebuilding them also resets the state
    // of the yearly count.
    fillRatioModes();
    btngssm->hide();
    Label2->setText(QStringLiteral("年计提比例(%)"));
    Panel5->hide();
    edtccll->setValue(Decimal());
    adjustHeight();
    // Comes last and is called directly: the fields must match the method now selected even if
    // refilling the list reported no change.
    cbbJtfsChange();
}

void TJtlfSetForm::cbbJsfsChange() {
    // Dates of its own apply to a daily rule only under the second method, so the button is off
    // for "0".
    btnJZR2->setEnabled(cbbJsfs->value() != u"0");
    // Runs for either method, so after the constructor's call the dialog has a set number if the
    // server supplied one.
    if (editSetNumber == 0) drawSetNumber();
}

void TJtlfSetForm::cbbBlmsChange() {
    // Mode "20" divides the yearly ratio by the days of the calendar year, so a yearly count has
    // no use: it is zeroed, locked and loses its required mark. The other modes open it for entry
    // again.
    const bool natural = cbbBlms->value() == u"20";
    if (natural) edtJsts->setValue(Decimal());
    SetControlReadOnly(edtJsts, natural);
    lbl4->setText(natural ? QStringLiteral("年计提次数") : QStringLiteral("＊年计提次数"));
}

// Sets the fields that depend on the method: "21" has an explanatory note, "98" a fixed base, "99"
// a formula in place of the rate, and the rest a plain rate. It also wipes values of the previous
// method, so loadRule fills those in after choosing the method.
void TJtlfSetForm::cbbJtfsChange() {
    const QString method = cbbJtfs->value();
    Checkjt->setEnabled(method == u"2");
    if (method != u"2") Checkjt->setChecked(false);
    // Cleared first and set again only for "98"; CheckRequired reads this property, and a leftover
    // true would demand a base that is no longer on the form.
    edtGdjtjs->setProperty("required", false);
    if (method == u"21") {
        SetControlReadOnly(edtJxtc, false);
        btngs->hide();
        btngssm->show();
        Label2->setText(QStringLiteral("基准内利率(%)"));
        Panel5->hide();
        Panel9->hide();
        // The formula belongs to method "99", and the other methods drop it here. This is also why
        // loadRule reads it a second time.
        formula.clear();
    } else if (method == u"98") {
        // After the formula method the rate is the operator's again.
        SetControlReadOnly(edtJxtc, false);
        Panel9->show();
        btngs->hide();
        btngssm->hide();
        Label2->setText(QStringLiteral("年计提比例(%)"));
        Panel5->hide();
        edtccll->setValue(Decimal());
        edtGdjtjs->setProperty("required", true);
        formula.clear();
    } else if (method == u"99") {
        btngs->show();
        // The formula takes the place of the rate, so the rate is zeroed and locked. The formula
        // is kept here, unlike in the other branches.
        edtJxtc->setValue(Decimal());
        SetControlReadOnly(edtJxtc, true);
        Panel9->hide();
        Panel5->hide();
    } else {
        btngs->hide();
        SetControlReadOnly(edtJxtc, false);
        btngssm->hide();
        Label2->setText(QStringLiteral("年计提比例(%)"));
        Panel5->hide();
        Panel9->hide();
        edtccll->setValue(Decimal());
        formula.clear();
    }
    adjustHeight();
}

void TJtlfSetForm::cmbfdmsChange() {
    const bool capped = cmbfdms->currentIndex() > 0;
    // The cap field opens only with a capped mode, and going back to no cap zeroes it, so no stale
    // limit is saved.
    SetControlReadOnly(edtfdz, !capped);
    if (!capped) edtfdz->setValue(Decimal());
}

void TJtlfSetForm::btngsClick() {
    // Copy counts as read-only because OpenJtlf uses that mode for viewing. The formula can thus
    // be looked at but not edited there.
    const bool readOnly = mode == FeeMode::Verify || mode == FeeMode::CancelVerify || mode == FeeMode::Copy;
    EditFormula(formula, cbZT->value(), readOnly);
}

void TJtlfSetForm::btngssmClick() {
    msgBox(QString::fromUtf8(FormulaNote), QStringLiteral("公式说明"), 48);
}

void TJtlfSetForm::btnJZRClick() {
    // The read-only setting goes to the ini file, since ShowTrustDates takes only the account set
    // and the set number; it has to be written before the calendar opens.
    writeIniValue(QStringLiteral("Zssyf_SZFlag"), QStringLiteral("Flag_SZ"), calendarReadOnly);
    // A new or copied rule collects its dates under newSetNumber, the number ruleParams sends when
    // adding. Using the edit number for a copy would change the dates of the source rule.
    const bool adding = mode == FeeMode::New || copying;
    ShowTrustDates(cbZT->value(), adding ? newSetNumber : editSetNumber);
}

bool TJtlfSetForm::loadRule(const FeeRecord& record) {
    const RecordSetPtr records =
        queryRecord(QStringLiteral("Charge_LFJYTTX_Item"),
                    Xml(QStringLiteral("Param")).set(u"id", record.id).set(u"ztbh", record.ztbh),
                    windowTitle(), QStringLiteral("未找到该两费设置，可能已被删除"));
    if (!records) return false;
    const RecordSet& row = *records;
    const auto field = [&row](const char* name) { return row.value(0, QString::fromLatin1(name)); };
    // The account set goes first: its handler refills the subject lists, reads the fee-number mode
    // and, for a daily frequency, resets the method, any of which would undo values set earlier.
    cbZT->setValue(field("l_ztbh").toString());
    // The codes are kept beside the combos because the subject picker opens on them, and in
    // fee-number mode creditCode holds the fee number.
    debitCode = field("vc_jfkm").toString();
    creditCode = field("vc_dfkm").toString();
    if (!feeNumbers()) {
        cbbJFKM->setValue(debitCode);
        cbbDfkm->setValue(creditCode);
    } else {
        cbbFylb->setValue(field("l_ywlb").toString());
        // Set after the kind, since a change of kind replaces the number with the next free one.
        edtFybh->setText(creditCode);
        if (mode == FeeMode::Copy && copying) {
            // A copy may not reuse the number of its source, so the next one for the same kind is
            // fetched. Viewing shares the Copy mode but leaves `copying` false and keeps the
            // stored number.
            cbbFylbChange();
        } else if (mode == FeeMode::Edit) {
            // Lets feeNumberUnique accept the rule's own number without reporting it as a
            // duplicate of itself.
            loadedFeeKind = cbbFylb->value();
            loadedFeeNumber = creditCode;
        } else {
            cbbJFKM->setValue(debitCode);
            cbbDfkm->setValue(creditCode);
        }
    }
    cmbfdms->setValue(field("l_maxfs").toString());
    // Runs before the cap amount is loaded, because it zeroes the amount when there is no cap.
    cmbfdmsChange();
    loadAmount(edtfdz, field("en_max").toDecimal());
    edtZy->setText(field("vc_zy").toString());
    dtpBegin->setDate(field("d_begin").toDate());
    const Value end = field("d_end");
    // A null end date means an open-ended rule: the box is unticked and the display blank, and
    // saving sends an empty end date again.
    dtpEnd->setChecked(!end.isNull());
    if (!end.isNull()) dtpEnd->setDate(end.toDate());
    dtpEnd->setFormat(end.isNull() ? DatePicker::blankFormat : QString());
    loadAmount(edtJsts, field("l_yjsts").toDecimal());
    // Stored as a fraction and shown as a percentage, so 0.0125 appears as 1.25; ruleParams
    // converts it back.
    loadAmount(edtJxtc, field("en_jxtc").toDecimal() * Hundred);
    // A change of frequency runs cbbJtplChange, which rebuilds methods and ratio modes and resets
    // the day and the calculation method. Those four are therefore loaded further down.
    cbbJtpl->setValue(field("VC_JTZQ").toString());
    formula = field("vc_Expression").toString();
    editSetNumber = loadedSetNumber = int(field("l_gzrbh").toInt());
    // The shared number follows the rule just loaded, so that a later draw returns this rule's set
    // and not that of a rule opened before. A rule without a set puts it back to 0.
    sharedEditSetNumber = editSetNumber;
    // After the frequency, which starts a rule that is not daily on 余额法: a stored method
    // stays, or an edit saved unchanged would give the rule's own dates up and delete them.
    cbbJsfs->setValue(field("l_jsfs").toString());
    const QString frequency = cbbJtpl->value();
    if (frequency == u"0" || frequency == u"6") {
        SetControlReadOnly(edtTheDay, true);
    } else {
        SetControlReadOnly(edtTheDay, false);
        // Makes sure that the monthly list is in place before the stored method is looked up in
        // it.
        loadMonthlyMethods();
    }
    // After the frequency, whose handler zeroes the day for "6".
    loadAmount(edtTheDay, field("l_day").toDecimal());
    cbbJtfs->setValue(field("L_JTFS").toString());
    // Read again because choosing the method may have run cbbJtfsChange, which clears the formula
    // for every method except "99". Method "98" needs this text just below to find its base.
    formula = field("vc_Expression").toString();
    const QString method = cbbJtfs->value();
    Checkjt->setEnabled(method == u"2");
    // The condition exists for method "2" alone, so a flag stored with another method is ignored.
    Checkjt->setChecked(method == u"2" && field("l_glfjttj").toString() != u"0");
    if (method == u"21") {
        btngssm->show();
        Label2->setText(QStringLiteral("基准内利率(%)"));
        Panel5->show();
        // Panel5 is shown but the field in it stays hidden: the excess rate is merely held here so
        // that a save sends it back unchanged.
        loadAmount(edtccll, field("en_zfebl").toDecimal() * Hundred);
    } else {
        if (method == u"98") {
            // A fixed base of zero shows as an empty field, so OK asks for it.
            const Decimal base = Decimal::parse(formula).value_or(Decimal());
            if (base.isZero())
                edtGdjtjs->clear();
            else
                loadAmount(edtGdjtjs, base);
        }
        btngssm->hide();
        Label2->setText(QStringLiteral("年计提比例(%)"));
        Panel5->hide();
        edtccll->setValue(Decimal());
    }
    adjustHeight();
    // Needs the list that fillRatioModes built for the loaded frequency. The handler is then
    // called directly so that the yearly count is locked for mode "20" even if the combo reports
    // no change.
    cbbBlms->setValue(field("L_BLMS").toString());
    cbbBlmsChange();
    // A record without a stored link leaves linkId alone, so a copy falls back on the flow it was
    // opened with.
    if (!field("L_LZQKVGLBH").toString().isEmpty()) linkId = int(field("L_LZQKVGLBH").toInt());
    return true;
}

bool TJtlfSetForm::CheckRequired() {
    // In the order the operator meets them on the form.
    const struct {
        QWidget* control;
        bool empty;
    } fields[] = {
        {edtGdjtjs,
         edtGdjtjs->property("required").toBool() && (edtGdjtjs->isEmpty() || edtGdjtjs->value().isZero())},
        {edtZy, edtZy->text().trimmed().isEmpty()},
        {cbbJFKM, !feeNumbers() && !cbbJFKM->hasValue()},
        {cbbDfkm, !feeNumbers() && !cbbDfkm->hasValue()},
        {cbbFylb, feeNumbers() && !cbbFylb->hasValue()},
    };
    // Stops at the first empty field, so the operator gets one message at a time, with the cursor
    // placed where the value is missing.
    for (const auto& field : fields) {
        if (!field.empty) continue;
        // The name in the prompt is the control's tooltip, so a field added to this table needs
        // one.
        msgBox(QStringLiteral("请输入") + field.control->toolTip(), QStringLiteral("提示输入"), 48);
        field.control->setFocus();
        return false;
    }
    return true;
}

Xml TJtlfSetForm::ruleParams(bool adding) const {
    // Frequency "6" and calculation method "1" are the two cases in which a rule carries its own
    // benchmark dates.
    const bool ownDates = cbbJtpl->value() == u"6" || cbbJsfs->value() == u"1";
    // True when a rule that was loaded with a date set no longer uses it. A rule loaded with set
    // 12 and switched to frequency "0" and method "0" sends 0 here, and BtnOkClick deletes set 12
    // after the save.
    const bool givingUpDates = cbbJtpl->value() != u"6" && loadedSetNumber != 0 && cbbJsfs->value() == u"0";
    const QString method = cbbJtfs->value();
    // One text carries two meanings: the formula for "99" and the fixed base as a plain number for
    // "98". loadRule reads it back by the same rule; the remaining methods send it empty.
    const QString content = method == u"99"   ? formula
                            : method == u"98" ? edtGdjtjs->value().toNumberText()
                                              : QString();
    // An open end is sent as empty text, although the picker still holds a date.
    const QString endDate = dtpEnd->isChecked() ? dateToText(dtpEnd->date()) : QString();
    // With fee numbers there is no debit subject, "-1" is sent in its place, and the fee number
    // goes out as the credit. Without them the type is this dialog's fixed "3300" and not one of
    // the listed kinds.
    const QString debit = feeNumbers() ? QStringLiteral("-1") : cbbJFKM->value();
    const QString credit = feeNumbers() ? edtFybh->text().trimmed() : cbbDfkm->value();
    const QString feeType = feeNumbers() ? cbbFylb->value() : QStringLiteral("3300");
    Xml params(QStringLiteral("Param"));
    // The two requests differ: adding sends the link and the fee-number mode, while an update
    // names the rule by ItemID. The benchmark set is chosen by different rules as well.
    if (adding) {
        params.set(u"FundID", cbZT->value())
            .set(u"lzqkvglbh", linkId)
            .set(u"l_jsfs", cbbJsfs->value())
            .set(u"d_begin", dtpBegin->date())
            .set(u"d_end", endDate)
            .set(u"l_jtfs", method)
            .set(u"en_je", 0)
            .set(u"en_jtfl", fractionOf(edtJxtc->value()))
            .set(u"l_ts", edtJsts->value().toLongLong())
            .set(u"vc_jfkm", debit)
            .set(u"vc_dfkm", credit)
            .set(u"vc_zy", edtZy->text())
            .set(u"vc_jtzq", cbbJtpl->value())
            .set(u"l_day", edtTheDay->value().toLongLong())
            .set(u"l_ywlb", feeType)
            .set(u"blms", cbbBlms->value())
            .set(u"jtflag", Checkjt->isChecked() ? 1 : 0)
            .set(u"ccll", fractionOf(edtccll->value()))
            .set(u"l_maxfs", cmbfdms->value())
            .set(u"en_max", edtfdz->value())
            .set(u"gzrbh", ownDates ? newSetNumber : 0)
            .set(u"LFZCYSGZJJT", feeNumberMode);
    } else {
        // The link of a rule is fixed once it is added.
        params.set(u"ItemID", recordKey)
            .set(u"FundID", cbZT->value())
            .set(u"l_jsfs", cbbJsfs->value())
            .set(u"d_begin", dtpBegin->date())
            .set(u"d_end", endDate)
            .set(u"l_ts", edtJsts->value().toLongLong())
            .set(u"en_jtfl", fractionOf(edtJxtc->value()))
            .set(u"en_je", 0)
            .set(u"vc_jfkm", debit)
            .set(u"vc_dfkm", credit)
            .set(u"vc_zy", edtZy->text())
            .set(u"vc_jtzq", cbbJtpl->value())
            .set(u"l_day", edtTheDay->value().toLongLong())
            .set(u"l_jtfs", method)
            .set(u"blms", cbbBlms->value())
            .set(u"jtflag", Checkjt->isChecked() ? 1 : 0)
            .set(u"ccll", fractionOf(edtccll->value()))
            .set(u"l_maxfs", cmbfdms->value())
            .set(u"en_max", edtfdz->value())
            .set(u"gzrbh", givingUpDates ? 0
                           : ownDates    ? editSetNumber
                                         : loadedSetNumber)
            .set(u"l_ywlb", feeType);
    }
    // The method's formula or base is appended as CDATA, so a formula with comparison signs does
    // not damage the request.
    return params.cdata(content);
}

// The status doubles as the new rule's id. The caller takes a value above 0 as success, so the
// status has to be returned even when a message was shown.
int TJtlfSetForm::AddRule() {
    const Reply reply = gateway::call(QStringLiteral("Charge_Jtlf_Add_Yth"), ruleParams(true).text());
    if (reply.failed() && !reply.error.isEmpty()) msgBox(reply.error, windowTitle(), 48);
    return reply.status;
}

// The key is stored first because ruleParams reads it from recordKey as the ItemID.
bool TJtlfSetForm::UpdateRule(long long key) {
    recordKey = key;
    const Reply reply = gateway::call(QStringLiteral("Charge_Jtlf_Update_Yth"), ruleParams(false).text());
    if (reply.failed()) {
        if (!reply.error.isEmpty()) msgBox(reply.error, windowTitle(), 48);
        return false;
    }
    return true;
}

void TJtlfSetForm::DeleteOwnDates(int setNumber) {
    const Reply reply = gateway::call(
        QStringLiteral("TrustDate_AllDel"),
        Xml(QStringLiteral("param")).set(u"ztbh", cbZT->value()).set(u"xtgzr", setNumber).text());
    if (reply.failed()) {
        if (!reply.error.isEmpty()) msgBox(reply.error, QStringLiteral("删除专用基准日"), 48);
        return;
    }
    // The deleted number must not be handed out again, so the next dialog that needs a set draws a
    // fresh one. After a failed deletion both numbers stay as they were.
    editSetNumber = sharedEditSetNumber = 0;
}

void TJtlfSetForm::BtnOkClick() {
    // An amount still being typed counts.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    // The conditions are joined so that the first one to fail ends the handler; later checks may
    // rely on earlier ones. They run before a verification as well as before a save.
    if (!focusedAfterCheck(linkId > 0, QStringLiteral("请选择资金参与主流水"), btnzls, QStringLiteral("提示"),
                           48)
        || !focusedAfterCheck(!(dtpEnd->isChecked() && dtpBegin->date() > dtpEnd->date()),
                              QStringLiteral("开始日期不能大于结束日期"), dtpBegin, windowTitle(), 48))
        return;
    // A number already in use is a warning and not a bar: the operator may go on. The server is
    // asked only where the account set keeps fee numbers.
    if (feeNumbers() && !feeNumberUnique()
        && msgBox(QStringLiteral("费用编号重复,是否继续?"), windowTitle(), 49) != IdOk) {
        edtFybh->setFocus();
        return;
    }
    // Frequency "9" counts days from the start of the month, so 0 names no day and 1 is the lowest
    // accepted value.
    if (!focusedAfterCheck(!(cbbJtpl->value() == u"9" && edtTheDay->value() < Decimal(1)),
                           QStringLiteral("计提频率选月初时天数必须大于等于1"), edtTheDay, windowTitle(), 48)
        || !CheckRequired()
        // A method list that failed to load, or a stored code it lacks, leaves nothing chosen; a
        // rule saved so would accrue by nothing.
        || !focusedAfterCheck(cbbJtfs->hasValue(), QStringLiteral("请选择计提方式"), cbbJtfs,
                              QStringLiteral("提示输入"), 48)
        || !focusedAfterCheck(cbbBlms->hasValue(), QStringLiteral("请选择比例模式"), cbbBlms,
                              QStringLiteral("提示输入"), 48))
        return;
    switch (mode) {
    case FeeMode::New:
    case FeeMode::Copy:
        newId = AddRule();
        // When adding fails the dialog stays open with the input intact, and the operator can
        // correct it and press OK again.
        if (newId > 0) accept();
        return;
    case FeeMode::Edit: {
        // Must stay the same condition as in ruleParams. If the two drifted apart, a rule could
        // lose the dates it still refers to, or leave behind a set that nothing uses.
        const bool givingUpDates =
            cbbJtpl->value() != u"6" && loadedSetNumber != 0 && cbbJsfs->value() == u"0";
        if (!UpdateRule(recordKey)) return;
        // Deleted only after the update went through, because until then the stored rule still
        // refers to this set.
        if (givingUpDates) DeleteOwnDates(loadedSetNumber);
        accept();
        return;
    }
    case FeeMode::Verify:
    case FeeMode::CancelVerify:
        if (verifyCall(mode == FeeMode::Verify, cbZT->value())) accept();
        return;
    }
}

// ---- two-fee entry routines ---------------------------------------------------------------

bool AddJtlf(const QString& ztbh, FeeRecord& key, int flowId) {
    // Without its own set number a new rule's benchmark dates would have nowhere to go.
    const int newSet = GetPublicSeq();
    if (newSet == 0) return false;
    TJtlfSetForm form(QApplication::activeWindow());
    form.mode = FeeMode::New;
    form.newSetNumber = newSet;
    form.formula.clear();
    // Set while the form is in New mode, so the handler can propose a fee number for the right
    // account set. Without a given set, the combo's own selection stands.
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    form.linkId = flowId;
    form.dtpBegin->setDate(GetDefaultBizDate());
    form.dtpEnd->setChecked(false);
    form.dtpEnd->setFormat(DatePicker::blankFormat);
    if (form.loadDailyMethods() && form.cbbJtfs->count() > 0) form.cbbJtfs->setCurrentIndex(0);
    if (!form.cbZT->hasValue()) {
        msgBox(QStringLiteral("该用户没有可操作的账套权限，请联系管理员"), form.windowTitle(), 48);
        return false;
    }
    const Reply kind = gateway::call(QStringLiteral("Remuneration_Getztlb"),
                                     Xml(QStringLiteral("Param")).set(u"ztbh", form.cbZT->value()).text());
    if (kind.failed() && !kind.error.isEmpty()) msgBox(kind.error, form.windowTitle(), 48);
    // For account sets with a positive status the rule's period is taken from the life of the set.
    // Each date is replaced only if it is present, otherwise the business date and the open end
    // remain.
    if (kind.status > 0) {
        const CallResult life =
            invoke(QStringLiteral("Remuneration_GetZtsj"),
                   Xml(QStringLiteral("Param")).set(u"ztbh", form.cbZT->value()), form.windowTitle());
        if (life.ok() && life.rowCount() > 0) {
            if (const Value start = life.first(u"d_create"); !start.isNull())
                form.dtpBegin->setDate(start.toDate());
            if (const Value end = life.first(u"d_destory"); !end.isNull()) {
                form.dtpEnd->setDate(end.toDate());
                // An end date counts only with its box ticked, so the box and the format are
                // switched along with the date.
                form.dtpEnd->setChecked(true);
                form.dtpEnd->setFormat(QString());
            }
        }
    }
    if (!form.feeNumbers()) form.loadSubjects(form.cbZT->value());
    if (form.exec() != QDialog::Accepted) return false;
    // The caller's key is written only after a successful add; a cancelled dialog leaves it
    // untouched.
    key = {form.newId, form.cbZT->value().toInt()};
    return true;
}

bool CopyJtlf(FeeRecord& pair, int flowId) {
    const int newSet = GetPublicSeq();
    if (newSet == 0) return false;
    TJtlfSetForm form(QApplication::activeWindow());
    form.mode = FeeMode::Copy;
    form.newSetNumber = newSet;
    form.recordKey = pair.id;
    // Must be set before loadRule: it makes cbZTChange restore the subjects, gives the copy a new
    // fee number and sends the calendar to the new date set.
    form.copying = true;
    // Only a fallback, since loadRule replaces it with the link stored in the source rule if there
    // is one.
    form.linkId = flowId;
    form.setWindowTitle(QStringLiteral("两费设置_复制"));
    if (!form.loadRule(pair)) return false;
    if (form.exec() != QDialog::Accepted) return false;
    pair = {form.newId, form.cbZT->value().toInt()};
    return true;
}

bool EditJtlf(const FeeRecord& pair) {
    TJtlfSetForm form(QApplication::activeWindow());
    form.mode = FeeMode::Edit;
    form.recordKey = pair.id;
    form.setWindowTitle(QStringLiteral("两费设置_编辑"));
    form.SetControlReadOnly(form.cbZT, true);
    // A missing list could leave a stored code unselected, and saving would then change the rule.
    // The loaders report their own errors, so the routine just returns.
    if (!form.loadRule(pair) || !form.listsLoaded) return false;
    return form.exec() == QDialog::Accepted;
}

bool OpenJtlf(const FeeRecord& pair, const QString& action) {
    TJtlfSetForm form(QApplication::activeWindow());
    form.recordKey = pair.id;
    // Copy mode with `copying` left false serves as the viewing mode: the stored fee number stays
    // and the formula editor opens read-only.
    form.mode = FeeMode::Copy;
    form.cbZT->setEntryID(0);
    form.setWindowTitle(QStringLiteral("两费设置_查看"));
    form.BBtnCancel->setText(QStringLiteral("关闭"));
    form.calendarReadOnly = 9;
    if (!form.loadRule(pair)) return false;
    // Locked after loading, because the handlers that run during loading unlock fields such as the
    // rate, the day and the cap.
    form.setReadOnly({form.cbZT, form.edtZy, form.dtpBegin, form.dtpEnd, form.cbbJFKM, form.cbbDfkm,
                      form.cbbFylb, form.edtFybh, form.cmbfdms, form.edtfdz, form.cbbJtpl, form.edtTheDay,
                      form.cbbJtfs, form.cbbBlms, form.edtJxtc, form.edtccll, form.edtJsts, form.cbbJsfs,
                      form.edtGdjtjs});
    form.Checkjt->setEnabled(false);
    // For a verify action showRecord moves the mode from Copy to Verify or CancelVerify, which is
    // what BtnOkClick acts on.
    return form.showRecord("两费设置", action);
}

// ---- TYttxsetForm -------------------------------------------------------------------------

TYttxsetForm::TYttxsetForm(QWidget* parent) : FeeDialog(QStringLiteral("Label8"), parent) {
    setObjectName(QStringLiteral("TYttxsetForm"));
    setWindowTitle(QStringLiteral("预提摊销设置_新建"));
    LabelDesc->setText(QStringLiteral("维护预提摊销费用的费率信息"));
    for (QWidget* control : std::initializer_list<QWidget*>{cbZT, edtZy, dtpBegin, dtpEnd, lbl1, lbl2})
        control->setParent(body());
    // Takes the place of cbZT for account-set type "2", where an item belongs to one of several
    // group sets; loadItem fills it and swaps the two.
    cbZT_FZ = new ValueCombo(body());
    cbZT_FZ->setObjectName(QStringLiteral("cbZT_FZ"));
    cbZT_FZ->hide();
    cbbFylb->addItemValue(QStringLiteral("管理费"), QStringLiteral("3309"));
    cbbFylb->addItemValue(QStringLiteral("托管费"), QStringLiteral("3310"));
    cbbFylb->addItemValue(QStringLiteral("投资顾问费"), QStringLiteral("3311"));
    edtJsts = amount(body(), "edtJsts", QStringLiteral("#,##0"), 0, 4);
    cbbJtpl = valueCombo(body(), "cbbJtpl", {{"每日", "0"}, {"按账套基准日", "5"}});
    edtFy = amount(body(), "edtFy", QStringLiteral("#,##0.00;-#,##0.00"), 2, 15);
    // Negative totals are accepted down to the same size as positive ones.
    edtFy->setMaxValue(*Decimal::parse(u"999999999999.99"));
    edtFy->setMinValue(*Decimal::parse(u"-999999999999.99"));

    FormGrid grid(body());
    namedRow(grid, "Label10", QStringLiteral("选择账套"), inRow(body(), {cbZT, cbZT_FZ}));
    namedRow(grid, "Label6", QStringLiteral("＊费用摘要"), edtZy);
    namedRow(grid, "lbSgrq", QStringLiteral("开始日期"), dtpBegin);
    namedRow(grid, "Label3", QStringLiteral("结束日期"), dtpEnd);
    grid.addRow(lbl1, inRow(body(), {cbbJFKM, btnjfkm, cbbFylb}));
    grid.addRow(lbl2, inRow(body(), {cbbDfkm, btndfkm, edtFybh}));
    namedRow(grid, "lbl4", QStringLiteral("次数"), edtJsts);
    namedRow(grid, "Label1", QStringLiteral("计提频率"), cbbJtpl);
    namedRow(grid, "lbl3", QStringLiteral("费用总额(元)"), edtFy);
    grid.addStretch();

    SetControlReadOnly(cbZT, true);
    // The end date is mandatory here, so each change of either date is compared with the other.
    watchDates(false);
    connect(cbZT, &BookCombo::changed, this, &TYttxsetForm::cbZTChange);
    connect(BBtnOK, &QPushButton::clicked, this, &TYttxsetForm::BtnOkClick);
    cbZTChange();
}

// The one place that decides which combo names the account set to save or verify; validate makes
// the same distinction when it looks for a missing choice.
QString TYttxsetForm::saveSet() const {
    return accountSetType == u"2" ? cbZT_FZ->value() : cbZT->value();
}

void TYttxsetForm::cbZTChange() {
    if (cbZT->hasValue()) {
        feeNumberMode = ReadAccountSysParam(cbZT->value().toInt(), QStringLiteral("ZZPZ_LFZCYSGZJJT"),
                                            QStringLiteral("0"));
        loadSubjects(cbZT->value());
    }
    showFeeNumberFields(feeNumbers());
    if (feeNumbers()) {
        cbbFylb->setCurrentIndex(0);
        // Proposes a number only for a new item; loading sets or fetches the number itself in the
        // other modes.
        if (mode == FeeMode::New) edtFybh->setText(nextFeeNumber());
    }
}

void TYttxsetForm::datesChanged() {
    // Both ends count: from the 1st to the 31st is 30 days apart, plus 1 gives 31. A count typed
    // by hand is replaced at the next change of date.
    edtJsts->setValue(Decimal(dtpBegin->date().daysTo(dtpEnd->date()) + 1));
}

bool TYttxsetForm::loadItem(const FeeRecord& record, bool allGroups) {
    const RecordSetPtr records =
        queryRecord(QStringLiteral("YTDT_Item_Yth"),
                    Xml(QStringLiteral("Param")).set(u"FundID", record.ztbh).set(u"ItemID", record.id),
                    windowTitle(), QStringLiteral("未找到该预提摊销设置，可能已被删除"));
    if (!records) return false;
    const RecordSet& row = *records;
    const auto field = [&row](const char* name) { return row.value(0, QString::fromLatin1(name)); };
    const QString ztbh = field("l_ztbh").toString();
    // Type "2" fills the group combo instead of cbZT, so cbZTChange does not load the subjects and
    // they are fetched here.
    if (accountSetType == u"2") {
        loadSubjects(ztbh);
        cbZT_FZ->clear();
        const CallResult groups =
            invoke(QStringLiteral("Charge_YTDT_FZList"), Xml(QStringLiteral("param")).set(u"FundID", ztbh),
                   QStringLiteral("获取分组账套信息"));
        if (groups.ok() && groups.records) {
            for (int i = 0; i < groups.records->rowCount(); ++i)
                if (allGroups || (groups.records->value(i, u"l_funcid").toInt() & 1))
                    cbZT_FZ->addItemValue(groups.records->value(i, u"VC_NAME").toString(),
                                          groups.records->value(i, u"L_ID").toString());
            if (cbZT_FZ->currentIndex() < 0 && cbZT_FZ->count() > 0) cbZT_FZ->setCurrentIndex(0);
        }
        // The record's own set is chosen after the list is filled; the first entry is just a
        // starting selection.
        cbZT_FZ->setValue(ztbh);
        cbZT->hide();
        cbZT_FZ->show();
    } else {
        cbZT->setValue(ztbh);
    }
    debitCode = field("vc_jfkm").toString();
    creditCode = field("vc_dfkm").toString();
    if (feeNumbers()) {
        cbbFylb->setValue(field("l_ywlb").toString());
        edtFybh->setText(creditCode);
        // A copy needs a number of its own, fetched for the kind just set. In the other modes the
        // stored pair is remembered, so that saving it unchanged raises no duplicate warning.
        if (mode == FeeMode::Copy) {
            cbbFylbChange();
        } else {
            loadedFeeKind = cbbFylb->value();
            loadedFeeNumber = creditCode;
        }
    }
    cbbJFKM->setValue(debitCode);
    cbbDfkm->setValue(creditCode);
    cbbJtpl->setValue(field("vc_jtzq").toString());
    edtZy->setText(field("vc_zy").toString());
    dtpBegin->setDate(field("d_begin").toDate());
    dtpEnd->setDate(field("d_end").toDate());
    // Loaded after the dates, since a change of date recomputes the count; in this order the
    // stored count is the one that remains.
    loadAmount(edtJsts, field("l_ts").toDecimal());
    loadAmount(edtFy, field("en_je").toDecimal());
    // Without a stored link the flow passed to the copy routine stays in force.
    if (!field("L_LZQKVGLBH").toString().isEmpty()) linkId = int(field("L_LZQKVGLBH").toInt());
    if (accountSetType == u"2" && !allGroups) {
        // A group-level item follows its fund-level one: only its total, kind and number change.
        setReadOnly({edtZy, dtpBegin, dtpEnd, cbbJFKM, cbbDfkm, edtJsts, cbbJtpl});
        btnjfkm->hide();
        btndfkm->hide();
        // An edited item stays with its group, while a copy may be given to another one.
        if (mode == FeeMode::Edit) SetControlReadOnly(cbZT_FZ, true);
    }
    return true;
}

// Checks run in form order and end at the first failure. With fee numbers the subject checks pass
// without looking, because those combos are hidden.
bool TYttxsetForm::validate() {
    const QString caption = windowTitle();
    if (accountSetType == u"2") {
        if (!focusedAfterCheck(cbZT_FZ->hasValue(), QStringLiteral("请选择账套"), cbZT_FZ, caption, 48))
            return false;
    } else if (!focusedAfterCheck(cbZT->hasValue(), QStringLiteral("请选中账套"), cbZT, caption, 48)) {
        return false;
    }
    return focusedAfterCheck(!edtZy->text().isEmpty(), QStringLiteral("请录入『费用摘要』。"), edtZy, caption,
                             48)
           && focusedAfterCheck(feeNumbers() || cbbJFKM->hasValue(), QStringLiteral("请录入『借方科目』。"),
                                cbbJFKM, caption, 48)
           && focusedAfterCheck(feeNumbers() || cbbDfkm->hasValue(), QStringLiteral("请录入『贷方科目』。"),
                                cbbDfkm, caption, 48)
           && focusedAfterCheck(edtJsts->value() > Decimal(), QStringLiteral("『计提天数』应大于0。"),
                                edtJsts, caption, 48);
}

void TYttxsetForm::BtnOkClick() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (!focusedAfterCheck(linkId > 0, QStringLiteral("请选择资金参与主流水"), btnzls, QStringLiteral("提示"),
                           48)
        || !focusedAfterCheck(dtpBegin->date() <= dtpEnd->date(), QStringLiteral("开始日期不能大于结束日期"),
                              dtpBegin, windowTitle(), 48))
        return;
    // Asked before the remaining checks; declining puts the cursor into the number so it can be
    // changed.
    if (feeNumbers() && !feeNumberUnique()
        && msgBox(QStringLiteral("费用编号重复,是否继续?"), windowTitle(), 49) != IdOk) {
        edtFybh->setFocus();
        return;
    }
    // Applies to verification too, so a record with a missing field cannot be verified from this
    // dialog.
    if (!validate()) return;
    if (mode == FeeMode::Verify || mode == FeeMode::CancelVerify) {
        // Goes by saveSet, so that an item of type "2" is verified in its group set and not in the
        // set shown by cbZT.
        if (verifyCall(mode == FeeMode::Verify, saveSet())) accept();
        return;
    }
    const bool adding = mode == FeeMode::New || mode == FeeMode::Copy;
    // "3301" is this dialog's own type, used when the item is booked by subjects; with fee numbers
    // the chosen kind replaces it.
    const QString feeType = feeNumbers() ? cbbFylb->value() : QStringLiteral("3301");
    const QString debit = feeNumbers() ? QStringLiteral("-1") : cbbJFKM->value();
    const QString credit = feeNumbers() ? edtFybh->text().trimmed() : cbbDfkm->value();
    Xml params(QStringLiteral("param"));
    params.set(u"ZTLX", accountSetType);
    if (adding) {
        // For type "2" the id of the item being copied goes along with the new one; the other
        // types send this field empty.
        params.set(u"NEWID", accountSetType == u"2" ? QString::number(recordKey) : QString())
            .set(u"FundID", saveSet())
            .set(u"vc_zy", edtZy->text())
            .set(u"d_begin", dtpBegin->date())
            .set(u"d_end", dtpEnd->date())
            .set(u"vc_jfkm", debit)
            .set(u"vc_dfkm", credit)
            .set(u"l_jtfs", 1)
            .set(u"en_je", edtFy->value())
            .set(u"en_jtfl", 0)
            .set(u"l_ts", edtJsts->value().toLongLong())
            .set(u"vc_jtzq", cbbJtpl->value())
            .set(u"l_day", 0)
            .set(u"l_ywlb", feeType)
            .set(u"lzqkvglbh", linkId)
            .set(u"LFZCYSGZJJT", feeNumberMode);
    } else {
        // An update sends neither the link nor the fee-number mode, so a link chosen in this
        // dialog while editing is not part of the request.
        params.set(u"ItemID", recordKey)
            .set(u"FundID", saveSet())
            .set(u"d_begin", dtpBegin->date())
            .set(u"d_end", dtpEnd->date())
            .set(u"l_ts", edtJsts->value().toLongLong())
            .set(u"en_jtfl", 0)
            .set(u"en_je", edtFy->value())
            .set(u"vc_jfkm", debit)
            .set(u"vc_dfkm", credit)
            .set(u"vc_zy", edtZy->text())
            .set(u"vc_jtzq", cbbJtpl->value())
            .set(u"l_day", 0)
            .set(u"l_ywlb", feeType);
    }
    const Reply reply = gateway::call(
        adding ? QStringLiteral("YTDT_Add_Yth") : QStringLiteral("YTDT_Update_YTh"), params.text());
    if (reply.failed() && !reply.error.isEmpty()) msgBox(reply.error, windowTitle(), 48);
    if (adding) {
        // When adding, the status is the new id and must be above 0; an update has no id to return
        // and goes by the failure flag instead.
        newId = reply.status;
        if (newId > 0) accept();
    } else if (!reply.failed()) {
        accept();
    }
}

// ---- amortisation entry routines ----------------------------------------------------------

bool AddYttx(const QString& ztbh, FeeRecord& key, int flowId) {
    TYttxsetForm form(QApplication::activeWindow());
    form.mode = FeeMode::New;
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    form.linkId = flowId;
    const QDate start = GetDefaultBizDate();
    form.dtpBegin->setDate(start);
    form.dtpEnd->setDate(start.addYears(1));
    // Counted by the same inclusive rule as in datesChanged: a year of 365 days gives 366. Set
    // directly, so the count is right whether or not setting the dates reported a change.
    form.edtJsts->setValue(Decimal(start.daysTo(start.addYears(1)) + 1));
    if (!form.feeNumbers()) form.loadSubjects(form.cbZT->value());
    if (form.exec() != QDialog::Accepted) return false;
    key = {form.newId, form.cbZT->value().toInt()};
    return true;
}

bool CopyYttx(FeeRecord& pair, const QString& ztlx, int flowId) {
    TYttxsetForm form(QApplication::activeWindow());
    form.mode = FeeMode::Copy;
    form.recordKey = pair.id;
    form.linkId = flowId;
    form.setWindowTitle(QStringLiteral("预提摊销设置_复制"));
    // Must be set before loadItem, which chooses by it between the group combo and cbZT.
    form.accountSetType = ztlx;
    if (!form.loadItem(pair, false)) return false;
    if (form.exec() != QDialog::Accepted) return false;
    pair = {form.newId, form.cbZT->value().toInt()};
    return true;
}

bool EditYttx(const FeeRecord& pair, const QString& ztlx) {
    TYttxsetForm form(QApplication::activeWindow());
    form.mode = FeeMode::Edit;
    form.recordKey = pair.id;
    form.setWindowTitle(QStringLiteral("预提摊销设置_编辑"));
    form.accountSetType = ztlx;
    // An edit may not move the item to another account set, so both combos are locked, whichever
    // of them is shown later.
    form.setReadOnly({form.cbZT, form.cbZT_FZ});
    if (!form.loadItem(pair, false)) return false;
    return form.exec() == QDialog::Accepted;
}

bool OpenYttx(const FeeRecord& pair, const QString& ztlx, const QString& action) {
    TYttxsetForm form(QApplication::activeWindow());
    // Edit mode makes loadItem keep the stored fee number and remember it; Copy would fetch a new
    // one for a record that is only being viewed.
    form.mode = FeeMode::Edit;
    form.recordKey = pair.id;
    form.accountSetType = ztlx;
    form.cbZT->setEntryID(0);
    form.BBtnCancel->setText(QStringLiteral("关闭"));
    // Passing true lists each group, so the record's own set can be displayed even if it would not
    // be offered for entry.
    if (!form.loadItem(pair, true)) return false;
    // Set before showRecord, which replaces the title when the record is opened to be verified or
    // to have its verification cancelled.
    form.setWindowTitle(QStringLiteral("预提摊销设置_查看"));
    form.setReadOnly({form.cbZT_FZ, form.cbZT, form.edtZy, form.dtpBegin, form.dtpEnd, form.cbbJFKM,
                      form.cbbDfkm, form.edtJsts, form.cbbJtpl, form.edtFy, form.cbbFylb, form.edtFybh});
    return form.showRecord("预提摊销设置", action);
}

} // namespace tdc
