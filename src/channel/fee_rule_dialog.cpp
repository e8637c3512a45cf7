/*
 * Holds the dialog for two-fee accrual rules and the routines that open it to add, copy, edit,
 * view or verify a rule. A single table, `fields()`, ties controls to stored columns and request
 * parameters, and serves loading, adding and updating alike. The choices depend on each other in a
 * chain: account set and frequency decide the accrual methods, and the method decides which rate,
 * base and formula controls count. The entry routines therefore set the mode and set numbers
 * first, load the record next and show the form last. A rule may own a set of benchmark dates,
 * whose number is drawn, sent, kept or given up as the frequency and calculation method change.
 */
#include "fee_rule_dialog.h"

#include "channel/benchmark_calendar.h"
#include "common/dialog_records.h"
#include "common/field_binding.h"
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
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

const Decimal Hundred(100);

// One strip of the form; its rows line up with the strips above and below it.
QWidget* panel(QWidget* parent, const char* name) {
    // The strip is appended to the parent's layout, so the parent must already have one, and the
    // order of the calls is the order of the strips from top to bottom.
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    parent->layout()->addWidget(widget);
    return widget;
}

// Each strip has a grid of its own, so the shared minimum width of the label column is what keeps
// the fields of different strips in line.
void tighten(const FormGrid& grid) {
    grid.layout()->setContentsMargins(8, 3, 8, 3);
    grid.layout()->setColumnMinimumWidth(0, 100);
}

// The formula editor of the common-services library; true when it handed back a formula.
bool EditFormula(QString& formula, const QString& fundId, bool readOnly) {
    // The editor lives in a library that is resolved at run time; if the entry cannot be found the
    // formula stays as it is and the result is false.
    auto entry = reinterpret_cast<EditExpressionEntry>(libraryEntry(CommonServicesLibrary, "EditExpression"));
    if (!entry) return false;
    const QString params = Xml(QStringLiteral("Param"))
                               .set(u"Ztbh", fundId)
                               .set(u"HasJzr", QStringLiteral("1"))
                               .cdata(formula)
                               .text();
    QString result, error;
    // Zero or less means no new formula. A message appears only when the library gave an error
    // text, and `formula` is written only after success, so a failed call cannot spoil the text
    // being edited.
    if (entry(readOnly ? 1 : 0, &params, &result, &error) <= 0) {
        if (!error.isEmpty()) msgBox(error, QStringLiteral("调用dll"), MsgWarning);
        return false;
    }
    formula = result;
    return true;
}

// A percentage as the fraction the server keeps: the point moves two places, exactly.
Decimal fractionOf(const Decimal& percent) {
    // For example 1.50 is 150 units at scale 2; read at scale 4 it is 0.0150, which normalizes to
    // 0.015. No division takes place, so nothing is rounded.
    return Decimal::fromUnits(percent.units(), percent.scale() + 2).normalized();
}

} // namespace

// ---- TJtlfSetForm -------------------------------------------------------------------------

namespace {

// The edit set number outlives one dialog: a rule being edited draws its set once.
int sharedEditSetNumber = 0;

// Shown for method 21. With initial assets of 1000, 900 traded so far and 300 today, the second
// case applies: 100 is charged at the rate within the benchmark and 200 at the excess rate. Once
// 1000 has been reached, the whole of today's amount falls under the third case.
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
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);

    Panel4 = panel(body(), "Panel4");
    // These controls were made by the base class and have to move onto this strip before its grid
    // takes them in.
    for (QWidget* control : std::initializer_list<QWidget*>{cbZT, edtZy, dtpBegin, dtpEnd, lbl1, lbl2})
        control->setParent(Panel4);
    edtZy->setToolTip(QStringLiteral("摘要，必填"));
    // The end date is optional. Unticked, it is shown with a blank format, so a date held inside
    // the picker does not look like a chosen one; whoever ticks it by code must also reset the
    // format, as `AddJtlf` does.
    dtpEnd->setShowCheckbox(true);
    dtpEnd->setChecked(false);
    dtpEnd->setFormat(DatePicker::blankFormat);
    // These are the rule types a record can carry when the account set keeps fee numbers;
    // otherwise the type sent is the general 3300.
    cbbFylb->addItemValue(QStringLiteral("管理费"), QStringLiteral("3306"));
    cbbFylb->addItemValue(QStringLiteral("托管费"), QStringLiteral("3307"));
    cbbFylb->addItemValue(QStringLiteral("投资顾问费"), QStringLiteral("3308"));
    cbbFylb->addItemValue(QStringLiteral("销售服务费"), QStringLiteral("3312"));
    cbbJtpl = valueCombo(Panel4, "cbbJtpl", {});
    btnJZR = new QPushButton(QStringLiteral("设置"), Panel4);
    btnJZR->setObjectName(QStringLiteral("btnJZR"));
    btnJZR->setToolTip(QStringLiteral("专用基准日设置"));
    lbl3 = new QLabel(QStringLiteral("第n天计提"), Panel4);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    edtTheDay = amount(Panel4, "edtTheDay", QStringLiteral(",0;-,0"), 4, 4);
    cbbJsfs = valueCombo(Panel4, "cbbJsfs", {{"余额法", "0"}, {"积数法", "1"}});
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
    edtGdjtjs->setToolTip(QStringLiteral("固定计提基数"));
    FormGrid base(Panel9);
    tighten(base);
    namedRow(base, "Label8", QStringLiteral("固定计提基数"), edtGdjtjs);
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
    edtccll->hide();
    Panel5->hide();

    Panel6 = panel(body(), "Panel6");
    edtJsts = amount(Panel6, "edtJsts", QStringLiteral(",0;-,0"), 0, 4);
    edtJsts->setToolTip(QStringLiteral("年计提次数，必须大于0"));
    FormGrid count(Panel6);
    tighten(count);
    lbl4 = count.addRow(QStringLiteral("＊年计提次数"), edtJsts);
    lbl4->setObjectName(QStringLiteral("lbl4"));

    Panel7 = panel(body(), "Panel7");
    cmbfdms = valueCombo(Panel7, "cmbfdms", {{"不封顶", "0"}, {"按照固定值封顶", "9"}});
    edtfdz = amount(Panel7, "edtfdz", QStringLiteral("#,##0.00##"), 4, 18);
    FormGrid cap(Panel7);
    tighten(cap);
    namedRow(cap, "Label4", QStringLiteral("封顶模式"), cmbfdms);
    namedRow(cap, "Label5", QStringLiteral("封顶值"), edtfdz);
    layout->addStretch();

    // The operator cannot switch the account set here; it is set by the entry routines or by
    // loading a record.
    SetControlReadOnly(cbZT, true);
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

    // The frequencies must be there before `cbbJtplChange` runs, because that handler chooses the
    // methods, the ratio modes and the visible controls by the selected frequency.
    loadFrequencies();
    cbbJtplChange();
    const QString frequency = cbbJtpl->value();
    // The daily branch of `cbbJtplChange` merely hides the day field, so it is made read-only here
    // for that frequency too.
    SetControlReadOnly(edtTheDay, frequency == u"0" || frequency == u"6");
    dtpEnd->setDate(GetDefaultBizDate());
    // Connected only now, then called once by hand, so the account set is handled after the
    // frequency has a value. `lastZtbh_` is still empty at that point, which makes the first
    // non-empty set count as a change.
    connect(cbZT, &BookCombo::changed, this, &TJtlfSetForm::cbZTChange);
    cbZTChange();
    cmbfdmsChange();
    cbbJsfsChange();
}

// Zero stands for no number yet. The first call draws one from the public sequence and later
// calls, even from another dialog, reuse it until loading a rule replaces it or `DeleteOwnDates`
// clears it.
int TJtlfSetForm::drawSetNumber() {
    if (sharedEditSetNumber == 0) sharedEditSetNumber = GetPublicSeq();
    editSetNumber = sharedEditSetNumber;
    return editSetNumber;
}

void TJtlfSetForm::fillCodes(ValueCombo* combo, const QString& method, const QString& caption) {
    combo->clear();
    const CallResult result = invoke(method, QString(), caption);
    // One failed list keeps the flag false for the life of the form; a later success does not set
    // it again. `EditJtlf` relies on this to refuse an edit whose stored choices might not be
    // shown.
    listsLoaded = listsLoaded && result.ok();
    for (int row = 0; row < result.rowCount(); ++row)
        combo->addItemValue(result.records->value(row, u"MC").toString(),
                            result.records->value(row, u"BH").toString());
}

void TJtlfSetForm::loadFrequencies() {
    fillCodes(cbbJtpl, QStringLiteral("Get_Jtpl"), QStringLiteral("获取计提频率"));
    if (cbbJtpl->count() > 0) cbbJtpl->setCurrentIndex(0);
}

// The daily methods depend on the account set, so they are fetched anew for it. True means the
// call succeeded, not that there are rows, which is why callers also check the count before
// selecting the first.
bool TJtlfSetForm::loadDailyMethods() {
    cbbJtfs->clear();
    const CallResult methods =
        invoke(QStringLiteral("Get_Jtfs"), Xml(QStringLiteral("param")).set(u"ztbh", cbZT->value()),
               QStringLiteral("获取计提方式（按日）"));
    if (!methods.ok()) {
        listsLoaded = false;
        return false;
    }
    const RecordSetPtr& records = methods.records;
    bool inserted = false;
    for (int row = 0; records && row < records->rowCount(); ++row) {
        const QString code = records->value(row, u"BH").toString();
        // Method 55 goes in just before the first larger code, so the list has to arrive in
        // ascending order. Codes 2, 21, 98, 99 become 2, 21, 55, 98, 99; a list with no code above
        // 55 does not get it.
        if (!inserted && code.toInt() > 55) {
            cbbJtfs->addItemValue(QStringLiteral("按\"本期资金剩余本金\""), QStringLiteral("55"));
            inserted = true;
        }
        cbbJtfs->addItemValue(records->value(row, u"MC").toString(), code);
    }
    return true;
}

// No account set is sent for the monthly list, which is why `cbZTChange` reloads methods for the
// daily frequency only.
void TJtlfSetForm::loadMonthlyMethods() {
    fillCodes(cbbJtfs, QStringLiteral("Get_Jtfs_month"), QStringLiteral("获取计提方式（按月）"));
}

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
    // Frequencies other than "0" and "6" share the rows with an empty frequency. Frequency "9",
    // for instance, is offered mode 1 alone, while "0" is offered modes 1 and 20.
    QString frequency = cbbJtpl->value();
    if (frequency != u"0" && frequency != u"6") frequency.clear();
    cbbBlms->clear();
    for (const auto& mode : modes)
        if (frequency == QLatin1String(mode.frequency))
            cbbBlms->addItemValue(QString::fromUtf8(mode.caption), QString::fromLatin1(mode.value));
    cbbBlms->setCurrentIndex(0);
    // Run by hand because the previous list may have left mode 20 chosen, with the yearly count
    // locked; the handler brings the count field in line with the new first mode.
    cbbBlmsChange();
}

void TJtlfSetForm::cbZTChange() {
    const QString ztbh = cbZT->value();
    if (ztbh.isEmpty()) return;
    // Only a real change of account set moves the subjects and the fee-number mode along; a set
    // chosen again keeps what the operator picked.
    const bool changed = ztbh != lastZtbh_;
    lastZtbh_ = ztbh;
    feeNumberMode =
        ReadAccountSysParam(ztbh.toInt(), QStringLiteral("ZZPZ_LFZCYSGZJJT"), QStringLiteral("0"));
    const bool daily = cbbJtpl->value() == u"0";
    // Under the daily frequency the handler goes on even for an unchanged set, so the subjects and
    // the method start again there.
    if (!changed && !daily) return;
    // Kept before `loadSubjects` refills the lists; a copy puts both subjects back further down.
    const QString debitValue = cbbJFKM->value(), creditValue = cbbDfkm->value();
    showFeeNumberFields(feeNumbers());
    if (feeNumbers()) {
        cbbFylb->setCurrentIndex(0);
        // Only a new rule is given the next number here. In the other modes the number comes from
        // the loaded record.
        if (mode == FeeMode::New) edtFybh->setText(nextFeeNumber());
    } else {
        loadSubjects(ztbh);
    }
    if (daily) {
        if (loadDailyMethods() && cbbJtfs->count() > 0) cbbJtfs->setCurrentIndex(0);
        cbbJtfsChange();
        btngssm->hide();
        Label2->setText(QStringLiteral("年计提比例(%)"));
        Panel5->hide();
        edtccll->setValue(Decimal());
    }
    if (copying) {
        cbbDfkm->setValue(creditValue);
        cbbJFKM->setValue(debitValue);
    }
    adjustHeight();
}

// Three forms follow from the frequency. "0" offers a calculation method and no day, "6" runs on
// the rule's own benchmark dates and locks the day at zero, and the others need a day and use the
// monthly methods. Whatever method was chosen before is dropped, and if the new list fails to load
// nothing is selected, which OK then refuses.
void TJtlfSetForm::cbbJtplChange() {
    const QString frequency = cbbJtpl->value();
    cbbJtfs->clear();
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
        // The settings button opens the calendar by set number, so an edited rule needs one before
        // the button can be used. A new rule or a copy uses `newSetNumber` instead.
        if (editSetNumber == 0) drawSetNumber();
        lbl3->setText(QStringLiteral("第n天计提"));
        edtTheDay->show();
        SetControlReadOnly(edtTheDay, true);
        edtTheDay->setValue(Decimal());
        cbbJsfs->hide();
        // The calculation method is hidden outside the daily frequency but still sent, and it
        // decides whether the rule owns dates. Left at "1" it would make `setNumberToSend` treat
        // the rule as having its own dates.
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
    fillRatioModes();
    btngssm->hide();
    Label2->setText(QStringLiteral("年计提比例(%)"));
    Panel5->hide();
    edtccll->setValue(Decimal());
    adjustHeight();
    // Must stay last: the lines above reset the caption and hide the note button, and method 21
    // needs both set again by this handler.
    cbbJtfsChange();
}

// Own benchmark dates go with 积数法 only, so the button is locked for "0". The number is drawn here
// whichever method is chosen, ready for a later switch.
void TJtlfSetForm::cbbJsfsChange() {
    btnJZR2->setEnabled(cbbJsfs->value() != u"0");
    if (editSetNumber == 0) drawSetNumber();
}

void TJtlfSetForm::cbbBlmsChange() {
    // Mode 20 divides the yearly rate by the days of the calendar year, so a yearly count has no
    // part in it: the count is zeroed and locked, and its label loses the mark of a required
    // field. Any other mode opens the field again.
    const bool natural = cbbBlms->value() == u"20";
    if (natural) edtJsts->setValue(Decimal());
    SetControlReadOnly(edtJsts, natural);
    lbl4->setText(natural ? QStringLiteral("年计提次数") : QStringLiteral("＊年计提次数"));
}

void TJtlfSetForm::cbbJtfsChange() {
    const QString method = cbbJtfs->value();
    // The condition on yesterday's accumulated net value is offered for method 2 only. It is
    // unticked for other methods so that a hidden choice is not saved.
    Checkjt->setEnabled(method == u"2");
    if (method != u"2") Checkjt->setChecked(false);
    // Cleared first and set again only for method 98. `CheckRequired` reads this property to
    // decide whether an empty base stops the save.
    edtGdjtjs->setProperty("required", false);
    // The excess rate is left alone in this branch, whereas method 98 and the ordinary methods
    // zero it, because method 21 is the one that charges with it. A formula from an earlier choice
    // is dropped.
    if (method == u"21") {
        SetControlReadOnly(edtJxtc, false);
        btngs->hide();
        btngssm->show();
        Label2->setText(QStringLiteral("基准内利率(%)"));
        Panel5->hide();
        Panel9->hide();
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
        // The formula takes the place of the rate, so the rate is zeroed and locked. The formula
        // text is kept here, while the other branches clear it.
        btngs->show();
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
    // The first entry means no cap, and so does having nothing selected. The cap value is then
    // zeroed, so an old amount does not go out with an uncapped rule.
    const bool capped = cmbfdms->currentIndex() > 0;
    SetControlReadOnly(edtfdz, !capped);
    if (!capped) edtfdz->setValue(Decimal());
}

void TJtlfSetForm::btngsClick() {
    // Viewing also runs under `FeeMode::Copy`, set by `OpenJtlf`, so this mode has to be among the
    // read-only ones. The formula of a copied rule can therefore be seen but not changed in the
    // copy dialog.
    const bool readOnly = mode == FeeMode::Verify || mode == FeeMode::CancelVerify || mode == FeeMode::Copy;
    EditFormula(formula, cbZT->value(), readOnly);
}

void TJtlfSetForm::btngssmClick() {
    msgBox(QString::fromUtf8(FormulaNote), QStringLiteral("公式说明"), MsgWarning);
}

void TJtlfSetForm::btnJZRClick() {
    // The flag travels through the settings and not as an argument, so it must be written before
    // the calendar opens. It is written each time, so that the 9 left by a viewed rule is replaced
    // by 0 for the next edit.
    writeIniValue(QStringLiteral("Zssyf_SZFlag"), QStringLiteral("Flag_SZ"), calendarReadOnly);
    // `copying` tells a real copy from viewing, as both have `FeeMode::Copy`. A copy works on its
    // new set, while a viewed rule shows the set that was loaded.
    const bool adding = mode == FeeMode::New || copying;
    ShowTrustDates(cbZT->value(), adding ? newSetNumber : editSetNumber);
}

// False when no record came back; the controls are then untouched. The mode and `copying` must be
// set beforehand, because handlers that run during loading depend on them.
bool TJtlfSetForm::loadRule(const FeeRecord& record) {
    const RecordSetPtr records =
        queryRecord(QStringLiteral("Charge_LFJYTTX_Item"),
                    Xml(QStringLiteral("Param")).set(u"id", record.id).set(u"ztbh", record.ztbh),
                    windowTitle(), QStringLiteral("未找到该两费设置，可能已被删除"));
    if (!records) return false;
    loadFields(fields(), *records);
    return true;
}

// Relies on `debitCode` and `creditCode`, which earlier rows of the table have stored. An account
// set with fee numbers keeps the number in the credit subject's column, hence the number field is
// filled from `creditCode`.
void TJtlfSetForm::loadFeeKind(const Value& kind) {
    if (!feeNumbers()) {
        cbbJFKM->setValue(debitCode);
        cbbDfkm->setValue(creditCode);
        return;
    }
    cbbFylb->setValue(kind.toString());
    edtFybh->setText(creditCode);
    // A copy must not simply take over the source's number, so the handler of the fee kind runs.
    // An edit remembers the loaded kind and number, which lets `feeNumberUnique` accept them
    // unchanged; viewing falls to the last branch.
    if (mode == FeeMode::Copy && copying) {
        cbbFylbChange();
    } else if (mode == FeeMode::Edit) {
        loadedFeeKind = cbbFylb->value();
        loadedFeeNumber = creditCode;
    } else {
        cbbJFKM->setValue(debitCode);
        cbbDfkm->setValue(creditCode);
    }
}

// For a monthly frequency the methods are filled here, ahead of the table's method row, which
// could not select a stored code that the list lacks.
void TJtlfSetForm::loadDay(const Value& day) {
    const QString frequency = cbbJtpl->value();
    if (frequency == u"0" || frequency == u"6") {
        SetControlReadOnly(edtTheDay, true);
    } else {
        SetControlReadOnly(edtTheDay, false);
        loadMonthlyMethods();
    }
    loadStoredAmount(edtTheDay, day);
}

// Needs the method to be loaded already. For method 21 a stored 0.015 becomes 1.5 in the field;
// for the others the rate is set to zero whatever the record holds.
void TJtlfSetForm::loadExcessRate(const Value& rate) {
    const bool excess = cbbJtfs->value() == u"21";
    btngssm->setVisible(excess);
    Label2->setText(excess ? QStringLiteral("基准内利率(%)") : QStringLiteral("年计提比例(%)"));
    Panel5->setVisible(excess);
    if (excess)
        loadStoredAmount(edtccll, Value(rate.toDecimal() * Hundred));
    else
        edtccll->setValue(Decimal());
    adjustHeight();
}

int TJtlfSetForm::setNumberToSend(Saving call) const {
    // A rule owns dates under frequency "6" or with 积数法. An added rule sends its new set or 0. An
    // edit that gives its dates up sends 0, one that owns dates sends the edit set, and otherwise
    // the loaded number goes back unchanged.
    const bool ownDates = cbbJtpl->value() == u"6" || cbbJsfs->value() == u"1";
    if (call == Saving::Add) return ownDates ? newSetNumber : 0;
    return givingUpDates() ? 0 : ownDates ? editSetNumber : loadedSetNumber;
}

bool TJtlfSetForm::givingUpDates() const {
    // True for a rule that was loaded with a set but no longer uses one. If set 812 was loaded
    // under frequency "6" and the operator picks "9", the calculation method falls to "0" and the
    // rule gives up 812.
    return cbbJtpl->value() != u"6" && loadedSetNumber != 0 && cbbJsfs->value() == u"0";
}

// Each row names a control, its stored column, its parameter names for add and edit, and, where
// the plain value will not do, a function to send it and one to load it. `ItemID` goes out with an
// edit only and `LFZCYSGZJJT` with an add only. The functions hold `this` and the controls, so the
// table must not outlive the form.
std::vector<Binding> TJtlfSetForm::fields() {
    // `percent` and `fraction` are a pair: 0.015 loads as 1.5 and is sent as 0.015 again. Changing
    // just one of them would shift the rate by a factor of a hundred at the next save.
    const auto percent = [](AmountEdit* edit) {
        return [edit](const Value& stored) { loadStoredAmount(edit, Value(stored.toDecimal() * Hundred)); };
    };
    const auto fraction = [](AmountEdit* edit) {
        return [edit] { return Value(fractionOf(edit->value())); };
    };
    // A combo whose own change must run after it loads, even where the value stayed.
    const auto thenRun = [this](ValueCombo* combo, void (TJtlfSetForm::*change)()) {
        return [this, combo, change](const Value& stored) {
            combo->setValue(stored.toString());
            (this->*change)();
        };
    };
    // The table loads in its order: the account set first, then what its change refills, the
    // frequency before the day, method and mode it starts again, the method before what it shows.
    return {
        {nullptr, nullptr, {.edit = "ItemID"}, [this] { return Value(recordKey); }},
        {cbZT, "l_ztbh", {.add = "FundID", .edit = "FundID"}},
        {dtpBegin, "d_begin", {.add = "d_begin", .edit = "d_begin"}},
        {dtpEnd, "d_end", {.add = "d_end", .edit = "d_end"}},
        {edtJsts, "l_yjsts", {.add = "l_ts", .edit = "l_ts"}, wholeNumberOf(edtJsts)},
        // The server keeps the rate as a fraction; the operator sees a percentage.
        {edtJxtc,
         "en_jxtc",
         {.add = "en_jtfl", .edit = "en_jtfl", .addAt = 7},
         fraction(edtJxtc),
         percent(edtJxtc)},
        {nullptr, nullptr, {.add = "en_je", .edit = "en_je", .addAt = 6}, fixed(0)},
        {cbbJFKM,
         "vc_jfkm",
         {.add = "vc_jfkm", .edit = "vc_jfkm"},
         [this] { return Value(sentDebit()); },
         [this](const Value& code) { debitCode = code.toString(); }},
        {cbbDfkm,
         "vc_dfkm",
         {.add = "vc_dfkm", .edit = "vc_dfkm"},
         [this] { return Value(sentCredit()); },
         [this](const Value& code) { creditCode = code.toString(); }},
        {edtZy, "vc_zy", {.add = "vc_zy", .edit = "vc_zy"}},
        {cbbJtpl, "VC_JTZQ", {.add = "vc_jtzq", .edit = "vc_jtzq"}},
        {edtTheDay,
         "l_day",
         {.add = "l_day", .edit = "l_day"},
         wholeNumberOf(edtTheDay),
         [this](const Value& day) { loadDay(day); }},
        {cbbJtfs, "L_JTFS", {.add = "l_jtfs", .edit = "l_jtfs", .addAt = 5}},
        // The formula of method 99, or the fixed base of method 98, travels as the content.
        {nullptr, "vc_Expression", {}, {}, [this](const Value& text) { formula = text.toString(); }},
        {edtGdjtjs,
         "vc_Expression",
         {},
         {},
         [this](const Value& text) {
             // The same column holds the formula of method 99, so it is read as an amount only for
             // method 98. Text that is not a number counts as zero.
             if (cbbJtfs->value() != u"98") return;
             // A fixed base of zero shows as an empty field, so OK asks for it.
             const Decimal base = Decimal::parse(text.toString()).value_or(Decimal());
             if (base.isZero())
                 edtGdjtjs->clear();
             else
                 loadStoredAmount(edtGdjtjs, Value(base));
         }},
        {cbbBlms,
         "L_BLMS",
         {.add = "blms", .edit = "blms"},
         {},
         thenRun(cbbBlms, &TJtlfSetForm::cbbBlmsChange)},
        {Checkjt,
         "l_glfjttj",
         {.add = "jtflag", .edit = "jtflag"},
         {},
         [this](const Value& kept) {
             // The method decides first: outside method 2 the box is locked and unticked even if
             // the record has the condition set.
             const bool offered = cbbJtfs->value() == u"2";
             Checkjt->setEnabled(offered);
             Checkjt->setChecked(offered && kept.toString() != u"0");
         },
         false},
        {edtccll,
         "en_zfebl",
         {.add = "ccll", .edit = "ccll"},
         fraction(edtccll),
         [this](const Value& rate) { loadExcessRate(rate); }},
        {cmbfdms,
         "l_maxfs",
         {.add = "l_maxfs", .edit = "l_maxfs"},
         {},
         thenRun(cmbfdms, &TJtlfSetForm::cmbfdmsChange)},
        {edtfdz, "en_max", {.add = "en_max", .edit = "en_max"}},
        // The benchmark-date set: a new rule's own, or the one an edit keeps or gives up.
        {nullptr,
         "l_gzrbh",
         {.add = "gzrbh"},
         [this] { return Value(setNumberToSend(Saving::Add)); },
         [this](const Value& set) {
             // Overwrites any number drawn while the form was being built. A rule without dates
             // sets all three to 0, so the next need draws a fresh number and not the set of a
             // rule edited before.
             sharedEditSetNumber = editSetNumber = loadedSetNumber = int(set.toInt());
         }},
        {nullptr, nullptr, {.edit = "gzrbh"}, [this] { return Value(setNumberToSend(Saving::Edit)); }},
        // After the frequency, which starts a rule that is not daily on 余额法: a stored method
        // stays, or an edit saved unchanged would give the rule's own dates up and delete them.
        {cbbJsfs, "l_jsfs", {.add = "l_jsfs", .edit = "l_jsfs", .addAt = 2, .editAt = 2}},
        // After the subjects: a set that keeps fee numbers shows the kind and number instead.
        {cbbFylb,
         "l_ywlb",
         {.add = "l_ywlb", .edit = "l_ywlb", .addAt = 14},
         [this] { return Value(sentFeeKind(QStringLiteral("3300"))); },
         [this](const Value& kind) { loadFeeKind(kind); }},
        {edtFybh}, // sent as the credit subject
        mainFlowLink(linkId, "lzqkvglbh", 1),
        {nullptr, nullptr, {.add = "LFZCYSGZJJT"}, [this] { return Value(feeNumberMode); }},
    };
}

// Stops at the first empty field, so the operator sees one message at a time. Subjects are
// required without fee numbers and the fee kind with them; the two groups are never required
// together.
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
    for (const auto& field : fields) {
        if (!field.empty) continue;
        // The message is made from the control's tooltip, so a field added to this table needs a
        // tooltip that names it.
        msgBox(QStringLiteral("请输入") + field.control->toolTip(), QStringLiteral("提示输入"), MsgWarning);
        field.control->setFocus();
        return false;
    }
    return true;
}

Xml TJtlfSetForm::ruleParams(Saving call) {
    const QString method = cbbJtfs->value();
    // The formula and the fixed base share the content of the request, so the method decides which
    // one goes out. Methods other than 98 and 99 send it empty.
    const QString content = method == u"99"   ? formula
                            : method == u"98" ? edtGdjtjs->value().toNumberText()
                                              : QString();
    Xml params(QStringLiteral("Param"));
    return setFields(params, fields(), call).cdata(content);
}

// The status of the call is the id of the new rule; a negative one means it was not stored.
int TJtlfSetForm::AddRule() {
    return send(QStringLiteral("Charge_Jtlf_Add_Yth"), ruleParams(Saving::Add), windowTitle()).status;
}

bool TJtlfSetForm::UpdateRule(long long key) {
    // The key has to be set before the parameters are built, because the `ItemID` row of the table
    // reads `recordKey`.
    recordKey = key;
    return send(QStringLiteral("Charge_Jtlf_Update_Yth"), ruleParams(Saving::Edit), windowTitle()).ok();
}

void TJtlfSetForm::DeleteOwnDates(int setNumber) {
    if (!send(QStringLiteral("TrustDate_AllDel"),
              Xml(QStringLiteral("param")).set(u"ztbh", cbZT->value()).set(u"xtgzr", setNumber),
              QStringLiteral("删除专用基准日"))
             .ok())
        return;
    // Reached only when the server deleted the dates. After a failure the numbers stay, since the
    // set still exists; after success the next need draws a new one.
    editSetNumber = sharedEditSetNumber = 0;
}

// The checks run from the main flow to the ratio mode, and the first that fails leaves the dialog
// open. Begin and end may be the same day, and an unticked end date is not compared.
void TJtlfSetForm::BtnOkClick() {
    // An amount still being typed counts.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (!require(linkId > 0, QStringLiteral("请选择资金参与主流水"), btnzls, QStringLiteral("提示"),
                 MsgWarning)
        || !require(!(dtpEnd->isChecked() && dtpBegin->date() > dtpEnd->date()),
                    QStringLiteral("开始日期不能大于结束日期"), dtpBegin, windowTitle(), MsgWarning))
        return;
    // A number in use is a warning and not a bar: OK saves it all the same, any other answer
    // returns to the field.
    if (feeNumbers() && !feeNumberUnique()
        && msgBox(QStringLiteral("费用编号重复,是否继续?"), windowTitle(), MsgOkCancelWarning) != IdOk) {
        edtFybh->setFocus();
        return;
    }
    // Only frequency "9" sets a lower limit for the day, so 0 is refused there and 1 passes.
    if (!require(!(cbbJtpl->value() == u"9" && edtTheDay->value() < Decimal(1)),
                 QStringLiteral("计提频率选月初时天数必须大于等于1"), edtTheDay, windowTitle(), MsgWarning)
        || !CheckRequired()
        // A method list that failed to load, or a stored code it lacks, leaves nothing chosen; a
        // rule saved so would accrue by nothing.
        || !require(cbbJtfs->hasValue(), QStringLiteral("请选择计提方式"), cbbJtfs,
                    QStringLiteral("提示输入"), MsgWarning)
        || !require(cbbBlms->hasValue(), QStringLiteral("请选择比例模式"), cbbBlms,
                    QStringLiteral("提示输入"), MsgWarning))
        return;
    switch (mode) {
    case FeeMode::New:
    case FeeMode::Copy:
        newId = AddRule();
        if (newId >= 0) accept(); // stored, even with no key to stand on (status 0)
        return;
    case FeeMode::Edit: {
        // Settled before the save, and acted on only after it. The dates are deleted once the
        // stored rule no longer refers to them; if the update fails, the rule keeps its set.
        const bool givingUp = givingUpDates();
        if (!UpdateRule(recordKey)) return;
        if (givingUp) DeleteOwnDates(loadedSetNumber);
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
    // With an empty account set the combo keeps its own choice; if it has none, the routine stops
    // below with a message.
    if (!ztbh.isEmpty()) form.cbZT->setValue(ztbh);
    form.linkId = flowId;
    form.dtpBegin->setDate(GetDefaultBizDate());
    form.dtpEnd->setChecked(false);
    form.dtpEnd->setFormat(DatePicker::blankFormat);
    if (form.loadDailyMethods() && form.cbbJtfs->count() > 0) form.cbbJtfs->setCurrentIndex(0);
    if (!form.cbZT->hasValue()) {
        msgBox(QStringLiteral("该用户没有可操作的账套权限，请联系管理员"), form.windowTitle(), MsgWarning);
        return false;
    }
    const int kind = send(QStringLiteral("Remuneration_Getztlb"),
                          Xml(QStringLiteral("Param")).set(u"ztbh", form.cbZT->value()), form.windowTitle())
                         .status;
    // For a positive kind the period is proposed from the account set's own life. Each date is
    // taken only if present: with a start but no end, the begin date changes and the end stays
    // blank and unticked. If the query fails, the default business date remains.
    if (kind > 0) {
        const CallResult life =
            invoke(QStringLiteral("Remuneration_GetZtsj"),
                   Xml(QStringLiteral("Param")).set(u"ztbh", form.cbZT->value()), form.windowTitle());
        if (life.ok() && life.rowCount() > 0) {
            if (const Value start = life.first(u"d_create"); !start.isNull())
                form.dtpBegin->setDate(start.toDate());
            if (const Value end = life.first(u"d_destory"); !end.isNull()) {
                form.dtpEnd->setDate(end.toDate());
                form.dtpEnd->setChecked(true);
                form.dtpEnd->setFormat(QString());
            }
        }
    }
    if (!form.feeNumbers()) form.loadSubjects(form.cbZT->value());
    if (form.exec() != QDialog::Accepted) return false;
    // Written only after the dialog was accepted, so a cancelled add leaves the caller's key as it
    // was.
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
    // Must be set before `loadRule`: the change of account set then puts the subjects back after
    // refilling the lists, and the fee kind runs its handler instead of falling to the viewing
    // branch.
    form.copying = true;
    form.linkId = flowId;
    form.setWindowTitle(QStringLiteral("两费设置_复制"));
    if (!form.loadRule(pair)) return false;
    if (form.exec() != QDialog::Accepted) return false;
    pair = {form.newId, form.cbZT->value().toInt()};
    return true;
}

bool EditJtlf(const FeeRecord& pair) {
    TJtlfSetForm form(QApplication::activeWindow());
    // Set before loading, because only in this mode does `loadFeeKind` remember the number that
    // the duplicate check later compares with.
    form.mode = FeeMode::Edit;
    form.recordKey = pair.id;
    form.setWindowTitle(QStringLiteral("两费设置_编辑"));
    form.SetControlReadOnly(form.cbZT, true);
    // The lists are checked after the load, since loading a rule fetches methods again and that
    // call may fail too.
    if (!form.loadRule(pair) || !form.listsLoaded) return false;
    return form.exec() == QDialog::Accepted;
}

bool OpenJtlf(const FeeRecord& pair, const QString& action) {
    TJtlfSetForm form(QApplication::activeWindow());
    form.recordKey = pair.id;
    // `copying` stays false, which sets viewing apart from a real copy: the loaded set of dates is
    // shown and the stored fee number is left as it is.
    form.mode = FeeMode::Copy;
    form.cbZT->setEntryID(0);
    form.setWindowTitle(QStringLiteral("两费设置_查看"));
    form.BBtnCancel->setText(QStringLiteral("关闭"));
    form.calendarReadOnly = 9;
    if (!form.loadRule(pair)) return false;
    form.setReadOnly(viewedControls(form.fields()));
    // Loading a rule of method 2 enables this box, so it has to be disabled after the load.
    form.Checkjt->setEnabled(false);
    return form.showRecord("两费设置", action);
}

} // namespace tdc
