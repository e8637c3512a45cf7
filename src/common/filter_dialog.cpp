/*
 * Lets the operator narrow a list by several conditions and drops the records that fail one of
 * them. runListFilter offers the grid's usable columns to the form, restores the last conditions,
 * and after OK tests each record. The form's field list and the items of each field combo stand in
 * the same order, so one combo index finds the field, its kind and, in runListFilter, the grid
 * column. The form stores its conditions in the settings when OK is clicked, if a settings file
 * exists.
 */
#include "filter_dialog.h"

#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/data_grid.h"
#include "platform/date_picker.h"
#include "platform/settings.h"
#include "platform/value_combo.h"
#include "platform/wait_form.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// One section serves whichever list is filtered, so a restore can meet field names that the
// present list does not have.
const QString Section = QStringLiteral("LastSelect");

// No number for empty text, so an empty cell passes neither "greater" nor "less".
std::optional<Decimal> numberOf(const QString& text) {
    return text.isEmpty() ? std::nullopt : Decimal::parse(text);
}

} // namespace

// `value` is what the operator entered, `cellText` what the record holds; both are copies because
// they are trimmed and stripped in place.
bool MatchCondition(QString value, QString cellText, bool isDate, const QString& code) {
    value = value.trimmed();
    cellText = cellText.trimmed();
    if (isDate) {
        // Without hyphens a date is also a number in calendar order: 2024-03-05 becomes 20240305,
        // which lets codes 6 and 7 below compare dates as decimals.
        value.remove(u'-');
        cellText.remove(u'-');
    }
    if (code == u"0") return value == cellText;
    if (code == u"1") return value != cellText;
    // An empty text is a prefix of any text, so without the first test a blank value would let the
    // rows through.
    if (code == u"2") return !value.isEmpty() && cellText.startsWith(value);
    if (code == u"3") return cellText.endsWith(value);
    if (code == u"4") return !value.isEmpty() && cellText.contains(value);
    if (code == u"5") return !cellText.contains(value);
    if (code == u"6" || code == u"7") {
        const auto a = numberOf(cellText), b = numberOf(value);
        // If either side is not a number, the condition fails instead of falling back to comparing
        // text.
        if (!a || !b) return false;
        return code == u"6" ? *a > *b : *a < *b;
    }
    return true; // "99" and anything unknown
}

TSelectForm::TSelectForm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TSelectForm"));
    setWindowTitle(QStringLiteral("筛选条件设置"));
    PanelHead->hide();
    auto* layout = new QVBoxLayout(body());
    auto* top = new QHBoxLayout;
    top->addStretch();
    ToolButton1 = new QPushButton(QStringLiteral("新增筛选项"), body());
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    top->addWidget(ToolButton1);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    layout->addStretch();
    // The rows are all created here and hidden; adding one later only reveals the next. Their
    // object names count from 1 while rows_ counts from 0.
    for (int i = 0; i < MaxRows; ++i) {
        const QString n = QString::number(i + 1);
        Row& r = rows_[size_t(i)];
        r.zd = new ValueCombo(body());
        r.zd->setObjectName(u"zd" + n);
        r.tj = new ValueCombo(body());
        r.tj->setObjectName(u"tj" + n);
        r.edit = new QLineEdit(body());
        r.edit->setObjectName(u"Edit" + n);
        r.cEdit = new AmountEdit(body());
        r.cEdit->setObjectName(u"cEdit" + n);
        r.cEdit->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        r.cEdit->setMaxLength(21);
        r.dEdit = new DatePicker(body());
        r.dEdit->setObjectName(u"dEdit" + n);
        const int width = fontMetrics().horizontalAdvance(u'M') * 10;
        r.zd->setMinimumWidth(width);
        r.edit->setMinimumWidth(width);
        r.cEdit->setMinimumWidth(width);
        r.dEdit->setMinimumWidth(width);
        grid->addWidget(r.zd, i, 0);
        grid->addWidget(r.tj, i, 1);
        grid->addWidget(r.edit, i, 2);
        // The three editors share one grid cell; configureRow shows the one that suits the field's
        // kind.
        grid->addWidget(r.cEdit, i, 2);
        grid->addWidget(r.dEdit, i, 2);
        for (QWidget* w : std::initializer_list<QWidget*>{r.zd, r.tj, r.edit, r.cEdit, r.dEdit})
            w->hide();
        // Another field may be of another kind, so its comparisons and editor are set up anew. The
        // index is captured by value because the loop variable is gone when the signal comes.
        connect(r.zd, &ValueCombo::changed, this, [this, i] { configureRow(i); });
    }
    connect(ToolButton1, &QPushButton::clicked, this, &TSelectForm::addRow);
    connect(BBtnOK, &QPushButton::clicked, this, &TSelectForm::BBtnOKClick);
}

// Must run before restore, which looks saved names up in `fields_` and uses their position as the
// combo index.
void TSelectForm::setFields(const QList<FieldChoice>& fields) {
    fields_ = fields;
    for (Row& r : rows_) {
        r.zd->clear();
        for (const FieldChoice& field : fields)
            r.zd->addItemValue(field.title, field.fieldName);
        if (!fields.isEmpty()) r.zd->setCurrentIndex(0);
    }
    showRow(0);
}

// Counts as a string while nothing is chosen, so a row without a field still has an editor and a
// set of comparisons.
TSelectForm::Kind TSelectForm::kindOf(int index) const {
    const int chosen = rows_[size_t(index)].zd->currentIndex();
    return chosen >= 0 && chosen < fields_.size() ? fields_[chosen].kind : Kind::String;
}

// Resets the row's comparison, so a caller that wants a particular one must set it after this
// call.
void TSelectForm::configureRow(int index) {
    Row& r = rows_[size_t(index)];
    const Kind kind = kindOf(index);
    r.tj->clear();
    r.tj->addItemValue(QString(), QStringLiteral("99"));
    r.tj->addItemValue(QStringLiteral("等于"), QStringLiteral("0"));
    r.tj->addItemValue(QStringLiteral("不等于"), QStringLiteral("1"));
    if (kind == Kind::String) {
        r.tj->addItemValue(QStringLiteral("开头是"), QStringLiteral("2"));
        r.tj->addItemValue(QStringLiteral("结尾是"), QStringLiteral("3"));
        r.tj->addItemValue(QStringLiteral("包含"), QStringLiteral("4"));
        r.tj->addItemValue(QStringLiteral("不包含"), QStringLiteral("5"));
    } else {
        r.tj->addItemValue(QStringLiteral("大于"), QStringLiteral("6"));
        r.tj->addItemValue(QStringLiteral("小于"), QStringLiteral("7"));
    }
    // Item 0 is the blank choice with code 99, which passes any text; item 1 is "等于", the starting
    // comparison.
    r.tj->setCurrentIndex(1);
    // isVisibleTo ignores that the dialog itself is not on screen yet. isVisible would be false
    // while rows are prepared before exec, and no editor would be shown.
    const bool shown = r.zd->isVisibleTo(this);
    r.edit->setVisible(shown && kind == Kind::String);
    r.cEdit->setVisible(shown && kind == Kind::Number);
    r.dEdit->setVisible(shown && kind == Kind::Date);
    if (kind == Kind::Date) {
        r.dEdit->setShowCheckbox(true);
        r.dEdit->setDate(GetDefaultBizDate());
        r.dEdit->setChecked(true);
    }
}

void TSelectForm::showRow(int index) {
    Row& r = rows_[size_t(index)];
    // The field combo has to be shown before configureRow, which takes its visibility as the sign
    // that the row is in use. The text editor shown here is hidden again if the field is a number
    // or a date.
    r.zd->show();
    r.tj->show();
    r.edit->show();
    configureRow(index);
    adjustSize();
}

void TSelectForm::addRow() {
    if (rowsInUse_ >= MaxRows) return;
    // The count goes up first, so the new row's index is the count less one: the second row has
    // index 1.
    ++rowsInUse_;
    showRow(rowsInUse_ - 1);
    ToolButton1->setEnabled(rowsInUse_ < MaxRows);
}

void TSelectForm::restore() {
    if (!settingsFileExists()) return;
    const int saved = readIniValue(Section, QStringLiteral("iCount"), 0).toInt();
    QStringList known;
    for (const FieldChoice& field : fields_)
        known << field.fieldName;
    // Saved entries and form rows are counted apart, so skipped entries leave no gap: if the
    // second of three saved fields is unknown here, the third goes into the second row. If none is
    // known, the row that setFields showed stays.
    int used = 0;
    for (int i = 1; i <= saved && used < MaxRows; ++i) {
        const QString n = QString::number(i);
        const QString name = readIniValue(Section, u"FieldName" + n, QString()).toString();
        if (name.isEmpty() || !known.contains(name)) continue;
        const int index = used++;
        rowsInUse_ = used;
        Row& r = rows_[size_t(index)];
        r.zd->show();
        r.tj->show();
        r.edit->show();
        r.zd->setCurrentIndex(int(known.indexOf(name)));
        // Called directly so that the row is set up whether or not the new index raised a change
        // signal, for instance when that index was already current.
        configureRow(index);
        // Has to follow configureRow, which clears this combo and selects "等于".
        r.tj->setValue(readIniValue(Section, u"FieldTJ" + n, QStringLiteral("0")).toString());
        const QString value = readIniValue(Section, u"FieldValue" + n, QString()).toString();
        switch (kindOf(index)) {
        case Kind::String:
            r.edit->setText(value);
            break;
        case Kind::Number:
            r.cEdit->setValue(Decimal::parse(value).value_or(Decimal()));
            break;
        case Kind::Date:
            // An unreadable date leaves the default business date that configureRow has just set.
            if (const QDate date = textToDate(value); date.isValid()) r.dEdit->setDate(date);
            break;
        }
    }
    ToolButton1->setEnabled(rowsInUse_ < MaxRows);
    adjustSize();
}

// Gives the value as text in the form MatchCondition expects; an unticked date becomes empty text,
// and `isDate` is written for each kind.
QString TSelectForm::rowValue(int index, bool* isDate) const {
    const Row& r = rows_[size_t(index)];
    *isDate = false;
    switch (kindOf(index)) {
    case Kind::String:
        return r.edit->text();
    case Kind::Number:
        return r.cEdit->value().toPlain();
    case Kind::Date:
        *isDate = true;
        return r.dEdit->isChecked() ? r.dEdit->date().toString(u"yyyy-MM-dd") : QString();
    }
    return {};
}

void TSelectForm::BBtnOKClick() {
    if (settingsFileExists()) {
        // Entries numbered above this count may remain from a longer earlier selection; restore
        // reads no further than the count, so they have no effect.
        writeIniValue(Section, QStringLiteral("iCount"), rowsInUse_);
        for (int i = 0; i < rowsInUse_; ++i) {
            const QString n = QString::number(i + 1);
            const Row& r = rows_[size_t(i)];
            writeIniValue(Section, u"FieldName" + n, r.zd->value());
            writeIniValue(Section, u"FieldTJ" + n, r.tj->value());
            QString value;
            switch (kindOf(i)) {
            case Kind::String:
                value = r.edit->text();
                break;
            case Kind::Number:
                value = r.cEdit->value().toPlain();
                break;
            case Kind::Date:
                value = dateToText(r.dEdit->date());
                break;
            }
            writeIniValue(Section, u"FieldValue" + n, value);
        }
    }
    accept();
}

void runListFilter(DataGrid* grid, DataSet* dataSet) {
    if (!dataSet || !dataSet->isOpen() || dataSet->isEmpty()) return;
    QList<TSelectForm::FieldChoice> fields;
    QList<int> columns;
    for (int c = 0; c < grid->columnCount(); ++c) {
        GridColumn* column = grid->column(c);
        // A condition needs data behind it, so hidden columns, check box columns and columns
        // without a field in the data set are not offered.
        if (!column->isVisible() || column->isCheckBox() || !dataSet->hasField(column->fieldName())) continue;
        const Field& field = dataSet->recordSet()->field(dataSet->fieldIndex(column->fieldName()));
        // A number column with a pick list stays a string: the operator types the caption seen in
        // the grid, not the code stored behind it.
        TSelectForm::Kind kind = TSelectForm::Kind::String;
        if (field.type == FieldType::Date)
            kind = TSelectForm::Kind::Date;
        else if ((field.type == FieldType::Integer || field.type == FieldType::Decimal)
                 && column->pickList().isEmpty())
            kind = TSelectForm::Kind::Number;
        fields << TSelectForm::FieldChoice{column->fieldName(), column->title(), kind};
        // Runs parallel to `fields`. If grid column 1 is hidden, columns 0 and 2 are kept, and
        // choice 1 in the form means grid column 2.
        columns << c;
    }
    if (fields.isEmpty()) return;
    TSelectForm form(grid->window());
    form.setFields(fields);
    form.restore();
    if (form.exec() != QDialog::Accepted) return;

    // A form row worked out once before the records are scanned, so that the loop does not go back
    // to the controls.
    struct Condition {
        int field;
        GridColumn* column;
        QString value, code;
        bool isDate;
        QSet<QString> keys; // pick-list columns: the keys whose caption matches
        bool usesKeys;
        bool number = false;
    };
    QList<Condition> conditions;
    for (int i = 0; i < form.rowsInUse(); ++i) {
        const int chosen = form.row(i).zd->currentIndex();
        if (chosen < 0) continue;
        Condition condition{dataSet->fieldIndex(fields[chosen].fieldName),
                            grid->column(columns[chosen]),
                            {},
                            form.row(i).tj->value(),
                            false,
                            {},
                            false};
        condition.value = form.rowValue(i, &condition.isDate);
        condition.number = fields[chosen].kind == TSelectForm::Kind::Number;
        if (!condition.column->pickList().isEmpty()) {
            // The captions are matched here and only their keys are kept, since the records hold
            // keys. With 1=手工 and 2=自动, "包含 手" yields the key 1, and a record passes when its text
            // is in that set.
            condition.usesKeys = true;
            const QStringList& keys = condition.column->keyList();
            const QStringList& captions = condition.column->pickList();
            for (qsizetype k = 0; k < keys.size() && k < captions.size(); ++k)
                if (MatchCondition(form.row(i).edit->text(), captions[k], false, condition.code))
                    condition.keys.insert(keys[k]);
        }
        conditions << condition;
    }

    WaitForm wait(QStringLiteral("正在努力为您筛选数据，请稍候..."));
    const RecordSet& records = *dataSet->recordSet();
    // One flag for each record, true until a condition fails; the conditions are thus joined by
    // "and", and with none the records all stay.
    std::vector<bool> keep(size_t(records.rowCount()), true);
    for (int row = 0; row < records.rowCount(); ++row) {
        for (const Condition& c : conditions) {
            const Value cell = records.value(row, c.field);
            // An amount stored as 100.00 is the number the operator typed as 100: both sides go
            // as plain decimal text, without trailing zeros.
            const auto number = c.number ? cell.number() : std::nullopt;
            // Dates are written in the same pattern as rowValue uses; a cell without a number
            // falls back to its own text.
            const QString text = cell.isDate() ? cell.toDate().toString(u"yyyy-MM-dd")
                                 : number      ? number->toPlain()
                                               : cell.toString();
            const bool passes =
                c.usesKeys ? c.keys.contains(text) : MatchCondition(c.value, text, c.isDate, c.code);
            if (!passes) {
                keep[size_t(row)] = false;
                // One failure settles the record, so the remaining conditions are not tested.
                break;
            }
        }
    }
    // The rows are dropped in one go after the scan; removing them inside the loop would shift the
    // row numbers that `keep` is indexed by.
    dataSet->retainRows(keep);
    wait.setText(QStringLiteral("筛选数据成功"));
}

} // namespace tdc
