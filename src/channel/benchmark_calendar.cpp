/*
 * Keeps the benchmark dates of an account set: lists them, deletes the ticked ones, and adds or
 * edits them through a second dialog. planTrustDates() turns a frequency, a choice of days and a
 * range into a list of calls without contacting the gateway; GenerateTrustDates() then sends that
 * list. The list dialog passes the row key (account set, date, l_gzrbh) to the edit dialog by
 * position, so the look field and loadDate() must agree on the order. The entry routines set the
 * account set and setNumber before a dialog runs, because loading and saving both use them.
 */
#include "benchmark_calendar.h"

#include "channel/tick_all.h"
#include "common/base_list_frame.h"
#include "common/column_spec.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// daysInMonth() takes care of month lengths and leap years: 2024-02-10 gives 2024-02-29.
QDate lastOfMonth(QDate day) {
    return QDate(day.year(), day.month(), day.daysInMonth());
}
// Goes back to day 1 before adding the month, so a late day is not cut to a shorter month: 31
// January gives 1 February. The month loops below rely on this to visit each month once.
QDate firstOfNextMonth(QDate day) {
    return QDate(day.year(), day.month(), 1).addMonths(1);
}

} // namespace

// Plans the calls for a batch, starting one period before the requested start. Quarterly and
// yearly plans still hold the dates of every month in the range; thinning tells the caller that a
// further call has to follow. For example, a quarterly plan from 2024-04-01 starts at 2024-01-01
// with thinning 2.
TrustDatePlan planTrustDates(DateFrequency frequency, bool tradingDays, const QList<int>& days, QDate start,
                             QDate end) {
    TrustDatePlan plan;
    // Qt cuts a day that the target month lacks, so a monthly plan from 2023-03-31 starts at
    // 2023-02-28. thinning stays untouched for weekly and monthly plans.
    switch (frequency) {
    case DateFrequency::Monthly:
        plan.backStart = start.addMonths(-1);
        break;
    case DateFrequency::Weekly:
        plan.backStart = start.addDays(-7);
        break;
    case DateFrequency::Quarterly:
        plan.backStart = start.addMonths(-3);
        plan.thinning = 2;
        break;
    case DateFrequency::Yearly:
        plan.backStart = start.addYears(-1);
        plan.thinning = 3;
        break;
    }
    const QDate s = plan.backStart;
    const bool weekly = frequency == DateFrequency::Weekly;
    // 31 is the value of the month-end entry in DayList, not the 31st day. Weekly values are
    // weekdays, so the test does not apply to them.
    const bool monthEnd = !weekly && days.contains(31);
    // No trading calendar is consulted here: a call carries only a date in the month and the day
    // number. Weekly plans have no trading-day form and fall through to the calendar walk.
    if (tradingDays && !weekly) {
        // The first month is anchored at the start itself, later ones at their first day. With a
        // start of 2024-01-15, an end of 2024-03-10 and day 2, the calls carry 01-15, 02-01 and
        // 03-01, each with day 2.
        for (int d : days)
            plan.calls.append({TrustDateCall::AddJyr, s, d});
        for (QDate m = firstOfNextMonth(s); m <= end; m = firstOfNextMonth(m))
            for (int d : days)
                plan.calls.append({TrustDateCall::AddJyr, m, d});
        if (monthEnd) {
            // The comparison is strict, so a month gets its month-end call only when the range
            // runs past its last day. With an end of 2024-03-31, January and February get one and
            // March does not; an end of 2024-04-01 adds March.
            if (end > lastOfMonth(s)) plan.calls.append({TrustDateCall::AddJyrYM, s, 0});
            for (QDate m = firstOfNextMonth(s); m <= end && end > lastOfMonth(m); m = firstOfNextMonth(m))
                plan.calls.append({TrustDateCall::AddJyrYM, m, 0});
        }
        return plan;
    }
    // Month ends get a pass of their own, ahead of the other dates, so the plan is not in date
    // order. A last month that the range does not finish gets no month end.
    if (monthEnd)
        for (QDate m(s.year(), s.month(), 1); lastOfMonth(m) <= end; m = m.addMonths(1))
            plan.calls.append({TrustDateCall::Add, lastOfMonth(m), 0});
    for (QDate d = s; d <= end; d = d.addDays(1)) {
        // Qt counts Monday as 1 and Sunday as 7, so Sunday becomes 7 % 7 + 1 = 1 and Monday 1 % 7
        // + 1 = 2, the same values that DayList::fill() stores.
        if (weekly) {
            // Weekday numbers count from Sunday = 1.
            if (days.contains(d.dayOfWeek() % 7 + 1)) plan.calls.append({TrustDateCall::Add, d, 0});
            continue;
        }
        // The pass above already holds this date. Without the skip, 30 April would be planned
        // twice when both 30 and month end are ticked.
        if (monthEnd && d == lastOfMonth(d)) continue;
        // A day that a month lacks simply never matches, so a ticked 30 yields nothing in
        // February.
        for (int day : days)
            if (day == d.day()) plan.calls.append({TrustDateCall::Add, d, 0});
    }
    return plan;
}

// ---- DayList ------------------------------------------------------------------------------

DayList::DayList(QWidget* parent) : QWidget(parent), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    list_->setObjectName(QStringLiteral("lstDay"));
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    // Wraps the entries anew whenever the widget changes its width; a list view's default keeps
    // the first arrangement.
    list_->setResizeMode(QListView::Adjust);
    list_->setMinimumHeight(fontMetrics().height() * 8);
}

// Rebuilds the entries for the frequency and loses all ticks. Weekly offers seven weekdays, every
// other frequency the days 1 to 30 and the month end.
void DayList::fill(DateFrequency frequency) {
    list_->clear();
    // Constructing the item with the list as parent inserts it and gives the list ownership. The
    // flags leave out selection, so an entry can be ticked but not highlighted.
    const auto add = [this](const QString& caption, int value) {
        auto* item = new QListWidgetItem(caption, list_);
        item->setData(Qt::UserRole, value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    };
    if (frequency == DateFrequency::Weekly) {
        static const char* const names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
        // Monday to Saturday get 2 to 7 and Sunday, last in the list, gets 1, which is the weekday
        // numbering planTrustDates() compares with.
        for (int i = 0; i < 7; ++i)
            add(QString::fromUtf8(names[i]), i == 6 ? 1 : i + 2);
        return;
    }
    // Stops at 30 because the value 31 belongs to the month-end entry added below.
    for (int day = 1; day <= 30; ++day)
        add(QString::number(day), day);
    add(QStringLiteral("月末"), 31);
}

// The values come in list order, not sorted: in a weekly list, Sunday's 1 follows Saturday's 7.
QList<int> DayList::tickedValues() const {
    QList<int> values;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) values << list_->item(i)->data(Qt::UserRole).toInt();
    return values;
}

// With 1, 15 and the month end ticked this gives "1,15,31"; with nothing ticked it is empty.
QString DayList::value() const {
    QStringList texts;
    for (int value : tickedValues())
        texts << QString::number(value);
    return texts.join(u',');
}

// Searches by stored value, not by position. A value the present list does not hold changes
// nothing.
void DayList::setTicked(int value, bool ticked) {
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toInt() == value)
            list_->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// ---- TTrustDateForm -----------------------------------------------------------------------

const ColumnSpec TrustDateColumns[] = {
    {"XZ", "选择", 34, Align::Center},
    {"L_ZTBH", "账套名称", 120, Align::Left},
    {"D_DATE", "日期", 120, Align::Center},
    {"EN_DWJZ", "单位净值", 80},
    {"L_STATE", "处理状态", 80, Align::Left, "", "0=未处理;1=已处理"},
    {"WEEKDATE", "星期", 80},
    {"L_JTBZ", "计提标志", 80, Align::Left, "", "0=计提未成功;1=计提成功;2=计提未成功但作为新起点"},
    {"L_JDHSR", "核算标志", 80, Align::Left, "", "0=普通;1=季度核算日"},
    {"l_gzrbh", "估值日编号", 80, Align::Default, "", "", true},
};

TTrustDateForm::TTrustDateForm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TTrustDateForm"));
    setWindowTitle(QStringLiteral("专用基准日设置"));
    PanelHead->hide();
    PanelFoot->hide();
    // A flag of 9 opens the list for reading only: the update handlers below then keep add, edit
    // and delete disabled. Without an entry the flag is 0.
    readOnlyFlag = readIniValue(QStringLiteral("Zssyf_SZFlag"), QStringLiteral("Flag_SZ"), 0).toInt();

    auto* layout = new QVBoxLayout(body());
    TrustDateItemsfrm = new TBaseListFrame(body());
    TrustDateItemsfrm->setObjectName(QStringLiteral("TrustDateItemsfrm"));
    auto* ToolBar1 = new QToolBar(body());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    int index = 1;
    for (Action* action : {TrustDateItemsfrm->acAdd, TrustDateItemsfrm->acEdit, TrustDateItemsfrm->acDel,
                           TrustDateItemsfrm->acRefresh, TrustDateItemsfrm->acClose}) {
        auto* button = new QToolButton(ToolBar1);
        // The first three buttons are named after their position, but the fourth becomes
        // ToolButton5 and the fifth ToolButton7. Lookups by object name must follow these gaps.
        button->setObjectName(QStringLiteral("ToolButton%1").arg(index == 4 ? 5 : index == 5 ? 7 : index));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        ToolBar1->addWidget(button);
        ++index;
    }
    layout->addWidget(ToolBar1);
    auto* Panel2 = new QWidget(body());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* bar = new QHBoxLayout(Panel2);
    bar->setContentsMargins(0, 0, 0, 0);
    CheckBox1 = new QCheckBox(QStringLiteral("全选"), Panel2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label6 = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:blue\">维护说明</a>"), Panel2);
    Label6->setObjectName(QStringLiteral("Label6"));
    bar->addWidget(CheckBox1);
    bar->addStretch();
    bar->addWidget(Label6);
    layout->addWidget(Panel2);
    layout->addWidget(TrustDateItemsfrm, 1);

    FTrustItem = new DataSet(this);
    applyColumns(TrustDateItemsfrm->DBGridEh1, TrustDateColumns);
    TrustDateItemsfrm->DBGridEh1->setFitColumnsToWidth(true);
    TrustDateItemsfrm->DBGridEh1->findColumn(u"XZ")->setCheckBox(true);
    TrustDateItemsfrm->fillColumnDictionary(QStringLiteral("L_ZTBH"), QStringLiteral("用户账套"));
    // The order of these fields is the order of the key values that loadDate() reads: 0 is the
    // account set, 1 the date and 2 l_gzrbh.
    TrustDateItemsfrm->setLookField(QStringLiteral("l_ztbh;d_date;l_gzrbh"));
    // Needs the data set and the check box, so it is created after both.
    ticks_ = std::make_unique<TickAll>(FTrustItem, CheckBox1);
    TrustDateItemsfrm->OnRefresh = [this](DataSet* current) { return LoadTrustDates(current); };
    TrustDateItemsfrm->OnAddNode = [this](NodeId&) { return AddTrustDateNode(); };
    TrustDateItemsfrm->OnEditNode = [this](const NodeId& key) { return EditTrustDateNode(key); };
    TrustDateItemsfrm->OnDelNode = [this](const NodeId&) { return DeleteTrustDateNodes(); };
    // Edit and delete need an open list with at least one row, whereas adding must also work on an
    // empty list and depends on the flag alone.
    const auto writable = [this](Action* action) {
        action->setEnabled(readOnlyFlag != 9 && FTrustItem->isOpen() && !FTrustItem->isEmpty());
    };
    TrustDateItemsfrm->acAdd->setOnUpdate([this](Action* action) { action->setEnabled(readOnlyFlag != 9); });
    TrustDateItemsfrm->acEdit->setOnUpdate(writable);
    TrustDateItemsfrm->acDel->setOnUpdate(writable);
    TrustDateItemsfrm->acClose->setOnExecute([this] { reject(); });
    // Only the left button ticks, so pressing another button on a row does not change the choice
    // of dates to delete.
    connect(TrustDateItemsfrm->DBGridEh1, &DataGrid::cellPressed, this,
            [this](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers) {
                if (button == Qt::LeftButton) cellClicked(row, column);
            });
    connect(Label6, &QLabel::linkActivated, this, &TTrustDateForm::Label6Click);
    resize(713, 462);
}

TTrustDateForm::~TTrustDateForm() {
    // The read-only hand-over is for this one opening.
    writeIniValue(QStringLiteral("Zssyf_SZFlag"), QStringLiteral("Flag_SZ"), 0);
}

void TTrustDateForm::showEvent(QShowEvent* event) {
    TBaseDialogForm::showEvent(event);
    // The first load waits until the dialog is shown, because ShowTrustDates() sets ztbh and
    // setNumber after construction. The check keeps a later show from loading again, while a list
    // that could not be opened is tried once more.
    if (!FTrustItem->isOpen()) TrustDateItemsfrm->Refresh();
}

// A failed query keeps the list already shown, or returns the form's own data set when there is
// none yet.
DataSet* TTrustDateForm::LoadTrustDates(DataSet* current) {
    const CallResult result =
        invoke(QStringLiteral("TrustDate_Query"),
               Xml(QStringLiteral("Param")).set(u"l_ztbh", ztbh).set(u"trustNo", setNumber),
               QStringLiteral("获取字典条目"));
    if (!result.ok()) return current ? current : FTrustItem;
    if (result.records) FTrustItem->setRecordSet(result.records);
    // Ticks are kept by row number, so they must not survive a reload that can place other dates
    // in those rows.
    ticks_->reset();
    return FTrustItem;
}

// The new dates' keys are not handed back: the list reloads where it stood.
bool TTrustDateForm::AddTrustDateNode() {
    return AddTrustDate(setNumber, ztbh);
}

bool TTrustDateForm::EditTrustDateNode(const NodeId& key) {
    return EditTrustDate(key.values);
}

// Toggles a tick only for a press on a data row in the XZ column; presses outside the rows or
// columns are ignored.
void TTrustDateForm::cellClicked(int row, int column) {
    const GridColumn* clicked = TrustDateItemsfrm->DBGridEh1->column(column);
    if (row < 0 || !clicked || clicked->fieldName().compare(u"XZ", Qt::CaseInsensitive) != 0) return;
    ticks_->toggle(row);
}

// Deletes by ticks, not by the current row, which is why the key offered by the list frame is not
// used. Returns true only when the call succeeded.
bool TTrustDateForm::DeleteTrustDateNodes() {
    if (FTrustItem->isEmpty()) return false;
    Xml params(QStringLiteral("Param"));
    int ticked = 0;
    for (int row = 0; row < FTrustItem->recordCount(); ++row) {
        if (!ticks_->ticked(row)) continue;
        ++ticked;
        // Each ticked row adds an item with its own account set, date and number, so a single call
        // covers the whole choice.
        params.add(Xml(QStringLiteral("Item"))
                       .set(u"ztbh", FTrustItem->value(row, u"L_ZTBH").toInt())
                       .set(u"date", FTrustItem->value(row, u"D_DATE").toDate())
                       .set(u"xtgzr", FTrustItem->value(row, u"L_GZRBH"))
                       .set(u"hsbz", QStringLiteral("0,1,4")));
    }
    // Without a tick the parameters hold no item, so the operator is told and no call is made.
    if (ticked == 0) {
        msgBox(QStringLiteral("请勾选要删除的记录"), QStringLiteral("基准日删除条目"), MsgInformation);
        return false;
    }
    if (msgBox(QStringLiteral("请确认是否删除所勾选的基准日条目"), QStringLiteral("确认删除"),
               MsgQuestionCancelDefault)
        != IdOk)
        return false;
    return tdc::send(QStringLiteral("TrustDate_Del"), params, QStringLiteral("专用基准日删除条目")).ok();
}

// A batch follows this rule by itself, since planTrustDates() starts one period early. A date
// added singly gets no earlier period and needs the extra entry described here.
void TTrustDateForm::Label6Click() {
    msgBox(QStringLiteral("基准日需要往前维护一个周期，例如，按年，从2015/1/1--2018/1/"
                          "1，第2个自然日，则需要另外维护2014/1/2"),
           QStringLiteral("专用基准日维护说明"), MsgWarning);
}

// ---- TTrustDaySettingForm -----------------------------------------------------------------

namespace {

// The module's date field: typed dates, the calendar and the days the gateway takes.
QDateEdit* dateEdit(QWidget* parent, const char* name) {
    auto* edit = new DatePicker(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Selects the first pair, so the order of the items also sets the default of the field.
ValueCombo* choices(QWidget* parent, const char* name,
                    std::initializer_list<std::pair<const char*, const char*>> items) {
    auto* combo = new ValueCombo(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const auto& [caption, value] : items)
        combo->addItemValue(QString::fromUtf8(caption), QString::fromLatin1(value));
    combo->setCurrentIndex(0);
    return combo;
}

} // namespace

TTrustDaySettingForm::TTrustDaySettingForm(Mode mode, QWidget* parent) : TBaseDialogForm(parent), mode(mode) {
    setObjectName(QStringLiteral("TTrustDaySettingForm"));
    setWindowTitle(QStringLiteral("新增－基金基准日"));
    LabelDesc->setText(QStringLiteral("维护基金基准日"));
    setKeyHandling(KeyHandling::OwnHandler);
    cbbZtbh = new ValueCombo(body());
    cbbZtbh->setObjectName(QStringLiteral("cbbZtbh"));
    QStringList keys, captions;
    FillDictItems(QStringLiteral("用户账套"), &keys, &captions);
    // Keys and captions are parallel lists. value() gives an empty caption where the captions run
    // short, while the loop bounds the access to keys.
    for (int i = 0; i < keys.size(); ++i)
        cbbZtbh->addItemValue(captions.value(i), keys[i]);
    if (cbbZtbh->count() > 0) cbbZtbh->setCurrentIndex(0);
    cbbPlsz = choices(body(), "cbbPlsz", {{"否", "0"}, {"是", "1"}});
    dtpDate = dateEdit(body(), "dtpDate");
    edtDwjz = new AmountEdit(body());
    edtDwjz->setObjectName(QStringLiteral("edtDwjz"));
    edtDwjz->setDecimals(4);
    edtDwjz->setDisplayFormat(QStringLiteral(",0.######;-,0.######"));
    edtDwjz->setValue(Decimal());
    cbbClzt = choices(body(), "cbbClzt", {{"未处理", "0"}, {"已处理", "1"}});
    startDate = dateEdit(body(), "startDate");
    endDate = dateEdit(body(), "endDate");
    cbbPl = choices(body(), "cbbPl", {{"每月", "0"}, {"每周", "1"}, {"每3个月", "2"}, {"每年", "3"}});
    cbbDay = new DayList(body());
    cbbDay->setObjectName(QStringLiteral("cbbDay"));
    cbbrqms = choices(body(), "cbbrqms", {{"按自然日", "0"}, {"按交易日", "1"}});
    cbbJtbz =
        choices(body(), "cbbJtbz", {{"计提未成功", "0"}, {"计提成功", "1"}, {"计提未成功但作为新起点", "2"}});
    cbbhsbz = choices(body(), "cbbhsbz", {{"普通", "0"}, {"季度核算日", "1"}});

    FormGrid grid(body());
    const auto row = [&](const char* name, const char* label, QWidget* field) {
        QLabel* caption = grid.addRow(QString::fromUtf8(label), field);
        caption->setObjectName(QString::fromLatin1(name));
        return caption;
    };
    // Remembers the label together with the field, so that an edit can hide the complete row and
    // not just the input.
    const auto batchRow = [&](const char* name, const char* label, QWidget* field) {
        batchRows_ << row(name, label, field) << field;
    };
    row("Label10", "选择账套", cbbZtbh);
    batchRow("Label1", "批量设置", cbbPlsz);
    row("lbSgrq", "选择日期", dtpDate);
    row("lbSgje", "单位净值", edtDwjz);
    row("Label7", "处理状态", cbbClzt);
    batchRow("label8", "开始日期", startDate);
    batchRow("label9", "结束日期", endDate);
    batchRow("Label2", "频    率", cbbPl);
    batchRow("Label3", "第 几 天", cbbDay);
    batchRow("Label4", "日期模式", cbbrqms);
    row("Label5", "计提标志", cbbJtbz);
    row("Label6", "核算标志", cbbhsbz);

    // cbbPl starts on its monthly entry and its signal is not connected yet, so the matching day
    // list has to be filled by hand.
    cbbDay->fill(DateFrequency::Monthly);
    // The account set and the date tell TrustDate_Edit which entry to change, so an edit locks
    // them. The batch rows have no meaning for a single entry and disappear.
    if (mode == Mode::Edit) {
        cbbZtbh->setEnabled(false);
        dtpDate->setEnabled(false);
        for (QWidget* widget : batchRows_) {
            widget->setEnabled(false);
            widget->hide();
        }
        adjustSize();
    }
    // Sets the initial enabled state before the signals are connected; for an edit it returns at
    // once.
    cbbPlszChange();
    connect(cbbPlsz, &ValueCombo::changed, this, &TTrustDaySettingForm::cbbPlszChange);
    connect(cbbPl, &ValueCombo::changed, this, &TTrustDaySettingForm::cbbPlChange);
    connect(BBtnOK, &QPushButton::clicked, this, &TTrustDaySettingForm::BtnOkClick);
}

// Checks the mode as well as the choice, so an edit is never treated as a batch whatever the
// hidden combo holds.
bool TTrustDaySettingForm::batch() const {
    return mode == Mode::Add && cbbPlsz->value() == u"1";
}

// Single and batch fields exclude each other, and each choice enables one group and disables the
// other. An edit leaves early to keep the state set by the constructor.
void TTrustDaySettingForm::cbbPlszChange() {
    if (mode == Mode::Edit) return;
    const bool on = batch();
    dtpDate->setEnabled(!on);
    edtDwjz->setEnabled(!on);
    cbbClzt->setEnabled(!on);
    startDate->setEnabled(on);
    endDate->setEnabled(on);
    cbbPl->setEnabled(on);
    cbbDay->setEnabled(on);
    // Weekly plans ignore the trading-day mode, so the choice is offered only for the other
    // frequencies.
    cbbrqms->setEnabled(on && cbbPl->value() != u"1");
    // The disabled fields are still read when the batch is sent. Resetting them makes its dates go
    // out with a net value of zero and state 0, not with leftovers from a single entry.
    if (on) {
        edtDwjz->setValue(Decimal());
        cbbClzt->setCurrentIndex(0);
    }
}

// A new frequency gives the values another meaning, as 1 is Sunday in a weekly list and the first
// day in a monthly one, so the list is refilled without ticks. The date mode returns to calendar
// days, because weekly locks it and it would otherwise keep its old choice.
void TTrustDaySettingForm::cbbPlChange() {
    const bool weekly = cbbPl->value() == u"1";
    cbbDay->fill(DateFrequency(cbbPl->value().toInt()));
    cbbrqms->setCurrentIndex(0);
    cbbDay->setEnabled(true);
    cbbrqms->setEnabled(!weekly);
}

// Adds the window title as caption and reduces the reply to its status. The tdc:: prefix is
// needed, since the plain name would find this member.
int TTrustDaySettingForm::send(const QString& method, const Xml& params) {
    return tdc::send(method, params, windowTitle()).status;
}

// Saves either the one date or the whole batch. BtnOkClick() takes a negative result as failure
// and keeps the dialog open.
int TTrustDaySettingForm::GenerateTrustDates() {
    // Shared by the single entry and by the calendar days of a batch, so both send the same set of
    // fields and differ only in the date.
    const auto single = [this](QDate day) {
        return Xml(QStringLiteral("param"))
            .set(u"l_ztbh", cbbZtbh->value())
            .set(u"d_date", day)
            .set(u"en_dwjz", edtDwjz->value())
            .set(u"l_state", cbbClzt->value())
            .set(u"l_jtbz", cbbJtbz->value())
            .set(u"l_hsbz", cbbhsbz->value())
            .set(u"gzrbh", setNumber)
            .set(u"hsbz", QStringLiteral("0,1"));
    };
    if (!batch()) {
        const int status = send(QStringLiteral("TrustDate_Add"), single(dtpDate->date()));
        // Positive statuses are folded into 0; only a negative one is passed on.
        return status < 0 ? status : 0;
    }
    // The combo value is cast straight to the enumeration, so the values 0 to 3 in cbbPl must stay
    // in step with the enumerators of DateFrequency.
    const TrustDatePlan plan = planTrustDates(DateFrequency(cbbPl->value().toInt()), cbbrqms->value() == u"1",
                                              cbbDay->tickedValues(), startDate->date(), endDate->date());
    bool failed = false;
    int last = 0;
    // Sends the calls one by one in the order of the plan, and goes on with the next after a
    // failure.
    for (const TrustDateCall& call : plan.calls) {
        Xml params(QStringLiteral("param"));
        QString method = QStringLiteral("TrustDate_Add");
        if (call.kind == TrustDateCall::Add) {
            params = single(call.date);
        } else {
            method = call.kind == TrustDateCall::AddJyr ? QStringLiteral("TrustDate_AddJyr")
                                                        : QStringLiteral("TrustDate_AddJyrYM");
            params.set(u"l_ztbh", cbbZtbh->value())
                .set(u"d_date", call.date)
                .set(u"en_dwjz", edtDwjz->value())
                .set(u"l_state", cbbClzt->value());
            // Month-end calls carry no day number; their day in the plan is a mere 0.
            if (call.kind == TrustDateCall::AddJyr) params.set(u"l_day", call.day);
            // The range starts at the plan's early start, not at the date entered, so that it
            // includes the extra period before it.
            params.set(u"d_sdate", plan.backStart)
                .set(u"d_edate", endDate->date())
                .set(u"l_jtbz", cbbJtbz->value())
                .set(u"l_hsbz", cbbhsbz->value())
                .set(u"gzrbh", setNumber)
                .set(u"hsbz", QStringLiteral("0,1"));
        }
        last = send(method, params);
        failed = failed || last < 0;
    }
    // Quarterly and yearly plans have added the dates of every month. This call covers the same
    // range and passes 2 or 3 as pl, and it has to come last because it works on the dates stored
    // above.
    if (plan.thinning != 0) {
        const int status = send(QStringLiteral("TrustDate_DelbyYear"), Xml(QStringLiteral("param"))
                                                                           .set(u"l_ztbh", cbbZtbh->value())
                                                                           .set(u"startdate", plan.backStart)
                                                                           .set(u"enddate", endDate->date())
                                                                           .set(u"gzrbh", setNumber)
                                                                           .set(u"pl", plan.thinning));
        failed = failed || status < 0;
    }
    return failed ? last : 0;
}

// A batch passes three checks before anything is sent: the order of the dates, at least one ticked
// day, and no dates already in the range. A single entry or an edit goes straight to its call.
void TTrustDaySettingForm::BtnOkClick() {
    if (batch()) {
        // Equal dates pass, so a batch may cover a single day.
        if (endDate->date() < startDate->date()) {
            msgBox(QStringLiteral("开始日期大于结束日期，请重新选择开始日期或结束日期"),
                   QStringLiteral("提示"), MsgInformation);
            return;
        }
        // With no day ticked the plan would hold no calls, and the dialog would close as if dates
        // had been added.
        if (cbbDay->tickedValues().isEmpty()) {
            msgBox(QStringLiteral("请设置第几天!"), QStringLiteral("提示"), MsgInformation);
            return;
        }
        const CallResult present = invoke(QStringLiteral("TrustDate_Query2"),
                                          Xml(QStringLiteral("Param"))
                                              .set(u"l_ztbh", cbbZtbh->value())
                                              .set(u"d_startDate", startDate->date())
                                              .set(u"d_endDate", endDate->date())
                                              .set(u"gzrbh", setNumber)
                                              .set(u"L_JDHSR", QStringLiteral("0,1")),
                                          QStringLiteral("查询基金估值日数据"));
        if (!present.ok() && !present.error.isEmpty()) return;
        // Dates already in the range: the operator narrows it or deletes them first.
        if (present.first(u"C").toInt() > 0) return;
    }
    // Covers the single entry and the batch alike; GenerateTrustDates() tells them apart.
    if (mode == Mode::Add) {
        if (GenerateTrustDates() >= 0) accept();
        return;
    }
    // Account set and date come from the locked fields and setNumber from loadDate(), so the call
    // names the entry that was loaded.
    const int status = send(QStringLiteral("TrustDate_Edit"), Xml(QStringLiteral("param"))
                                                                  .set(u"l_ztbh", cbbZtbh->value())
                                                                  .set(u"d_date", dtpDate->date())
                                                                  .set(u"en_dwjz", edtDwjz->value())
                                                                  .set(u"l_state", cbbClzt->value())
                                                                  .set(u"l_jtbz", cbbJtbz->value())
                                                                  .set(u"l_hsbz", cbbhsbz->value())
                                                                  .set(u"gzrbh", setNumber)
                                                                  .set(u"hsbz", QStringLiteral("0,1")));
    if (status >= 0) accept();
}

// Takes the key in the order of the list's look field. On false, EditTrustDate() returns without
// showing the dialog.
bool TTrustDaySettingForm::loadDate(const QList<Value>& key) {
    const CallResult reply = invoke(QStringLiteral("TrustDate_Item"),
                                    Xml(QStringLiteral("Param"))
                                        .set(u"l_ztbh", key.value(0))
                                        .set(u"d_date", key.value(1).toDate())
                                        .set(u"gzrbh", key.value(2))
                                        .set(u"hsbz", QStringLiteral("0,1,4")),
                                    windowTitle());
    if (!reply.ok()) return false;
    // Later sent as gzrbh by the save, so it has to be taken over from the key here.
    setNumber = int(key.value(2).toInt());
    // Only a reference into the reply: it is valid as long as the reply is, and it is not read
    // before the row count has been checked.
    const RecordSetPtr& records = reply.records;
    if (reply.rowCount() == 0) {
        // Saving the defaults would overwrite a date that is no longer there to edit.
        msgBox(QStringLiteral("未找到该基准日，可能已被删除"), windowTitle(), MsgWarning);
        return false;
    }
    cbbZtbh->setValue(records->value(0, u"l_ztbh").toString());
    dtpDate->setDate(records->value(0, u"d_date").toDate());
    edtDwjz->setValue(records->value(0, u"en_dwjz").toDecimal());
    cbbClzt->setValue(records->value(0, u"l_state").toString());
    cbbJtbz->setValue(records->value(0, u"l_jtbz").toString());
    cbbhsbz->setValue(records->value(0, u"L_JDHSR").toString());
    return true;
}

// ---- entry routines -----------------------------------------------------------------------

void ShowTrustDates(const QString& ztbh, int setNumber) {
    TTrustDateForm form(QApplication::activeWindow());
    // Both members must be set before exec(), because showing the dialog starts the first query
    // with them.
    form.ztbh = ztbh;
    form.setNumber = setNumber;
    form.exec();
}

bool AddTrustDate(int setNumber, const QString& ztbh) {
    TTrustDaySettingForm form(TTrustDaySettingForm::Mode::Add, QApplication::activeWindow());
    form.cbbZtbh->setValue(ztbh);
    // The account set is fixed by the list the dialog was opened from, so the new date cannot go
    // to another one.
    form.cbbZtbh->setEnabled(false);
    form.setNumber = setNumber;
    const QDate today = GetDefaultBizDate();
    // All three dates start on the same business day, so the single entry and the batch range are
    // both valid from the outset.
    form.dtpDate->setDate(today);
    form.startDate->setDate(today);
    form.endDate->setDate(today);
    return form.exec() == QDialog::Accepted;
}

bool EditTrustDate(const QList<Value>& key) {
    TTrustDaySettingForm form(TTrustDaySettingForm::Mode::Edit, QApplication::activeWindow());
    // Set before loading, since loadDate() uses the window title as the caption of its messages.
    form.setWindowTitle(QStringLiteral("修改－基金基准日"));
    if (!form.loadDate(key)) return false;
    return form.exec() == QDialog::Accepted;
}

} // namespace tdc
