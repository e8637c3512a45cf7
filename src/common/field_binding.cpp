/*
 * Moves values between dialog controls, records and call parameters, driven by a table of Binding
 * rows. Loading walks the rows in table order and prefers a row's own load function to the generic
 * one chosen by control kind. Saving first works out the order for the add or the edit, then takes
 * each row's value function or, without one, the control's value. The list of sent names uses the
 * same ordering step as the sending itself, so the two agree.
 */
#include "field_binding.h"

#include "common/dialog_records.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/value_combo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace tdc {

// The combo is read when the function runs, not when the table is built, so it must outlive the
// returned function.
std::function<Value()> numberOf(const ValueCombo* combo) {
    return [combo] { return Value(int(combo->value().toInt())); };
}

std::function<Value()> wholeNumberOf(const AmountEdit* edit) {
    return [edit] { return Value(edit->value().toLongLong()); };
}

// Holds `link` by reference: the variable must outlive the row, and an add sends what it contains
// at that moment.
Binding mainFlowLink(int& link, const char* attribute, int addAt) {
    return {nullptr,
            "L_LZQKVGLBH",
            {.add = attribute, .addAt = addAt},
            [&link] { return Value(link); },
            [&link](const Value& stored) {
                // An empty stored value keeps the link that was set before loading.
                if (!stored.toString().isEmpty()) link = int(stored.toInt());
            }};
}

std::function<void(const Value&)> keepingUnlisted(ValueCombo* combo) {
    return [combo](const Value& stored) {
        const QString key = stored.toString();
        // An empty key is not added as an item, and the lookup keeps a listed key from appearing
        // twice.
        if (!key.isEmpty() && combo->indexOfValue(key) < 0) combo->addItemValue(key, key);
        combo->setValue(key);
    };
}

// The first kind that matches decides; a null control, or one of another kind, falls through to a
// default Value.
Value controlValue(const QWidget* control) {
    if (auto* combo = qobject_cast<const ValueCombo*>(control)) return combo->value();
    if (auto* book = qobject_cast<const BookCombo*>(control)) return book->value();
    if (auto* amount = qobject_cast<const AmountEdit*>(control)) return amount->value();
    if (auto* date = qobject_cast<const DatePicker*>(control)) {
        if (date->isChecked()) return date->date();
        return QString();
    }
    if (auto* box = qobject_cast<const QCheckBox*>(control)) return box->isChecked() ? 1 : 0;
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
    return {};
}

void loadControl(QWidget* control, const Value& value) {
    if (auto* combo = qobject_cast<ValueCombo*>(control))
        combo->setValue(value.toString());
    else if (auto* book = qobject_cast<BookCombo*>(control))
        book->setValue(value.toString());
    else if (auto* amount = qobject_cast<AmountEdit*>(control))
        loadStoredAmount(amount, value);
    else if (auto* date = qobject_cast<DatePicker*>(control)) {
        if (!value.isNull()) date->setDate(value.toDate());
        if (date->showCheckbox()) {
            date->setChecked(!value.isNull());
            date->setFormat(value.isNull() ? DatePicker::blankFormat : QString());
        }
    } else if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(value.toString() == u"1");
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value.toString());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(value.toString());
}

// Copies the rows, so the result does not depend on the parts staying alive, though the controls
// the rows point to must.
std::vector<Binding> joined(std::initializer_list<std::span<const Binding>> parts) {
    std::vector<Binding> rows;
    for (std::span<const Binding> part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

void loadFields(std::span<const Binding> rows, const RecordSet& record) {
    for (const Binding& row : rows) {
        // A row without a field is skipped even when it has a load function.
        if (!row.field) continue;
        const Value stored = record.value(0, QString::fromLatin1(row.field));
        if (row.load)
            row.load(stored);
        else if (row.control)
            loadControl(row.control, stored);
    }
}

namespace {

// The rows that `call` sends, in the order it sends them.
QList<const Binding*> sentRows(std::span<const Binding> rows, Saving call) {
    QList<const Binding*> order;
    QList<std::pair<int, const Binding*>> placed;
    for (const Binding& row : rows) {
        const char* name = call == Saving::Add ? row.send.add : row.send.edit;
        const int at = call == Saving::Add ? row.send.addAt : row.send.editAt;
        if (!name) continue;
        if (at < 0)
            order << &row;
        else
            placed << std::pair{at, &row};
    }
    // Lower places must go in first: inserting at 0 after 2 would push the row at 2 on to 3.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A place beyond the end is cut to the current size, so the row is appended.
    for (const auto& [at, row] : placed)
        order.insert(std::min(qsizetype(at), order.size()), row);
    return order;
}

const char* nameIn(const Binding& row, Saving call) {
    return call == Saving::Add ? row.send.add : row.send.edit;
}

} // namespace

// The name is not null here, because sentRows leaves out rows without one for this call.
Xml& setFields(Xml& params, std::span<const Binding> rows, Saving call) {
    for (const Binding* row : sentRows(rows, call))
        params.set(QString::fromLatin1(nameIn(*row, call)),
                   row->value ? row->value() : controlValue(row->control));
    return params;
}

QStringList fieldOrder(std::span<const Binding> rows, Saving call) {
    QStringList names;
    for (const Binding* row : sentRows(rows, call))
        names << QString::fromLatin1(nameIn(*row, call));
    return names;
}

QList<QWidget*> viewedControls(std::span<const Binding> rows) {
    QList<QWidget*> controls;
    for (const Binding& row : rows)
        if (row.control && row.lockedInView) controls << row.control;
    return controls;
}

} // namespace tdc
