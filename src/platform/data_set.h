#pragma once
// The data set behind a grid: a record set, the current row, the sort, display formats per
// field, and client-side deletion. Grids and frames both work through it, so a list and the
// code that reads its current record never disagree.

#include "platform/record_set.h"

#include <QHash>
#include <QObject>

namespace tdc {

class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr) : QObject(parent) {}

    // Replaces the rows; the current row becomes the first (or none).
    void setRecordSet(RecordSetPtr records);
    RecordSetPtr recordSet() const { return records_; }
    void close() { setRecordSet(nullptr); }

    bool isOpen() const { return bool(records_); }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const { return records_ ? records_->rowCount() : 0; }
    int fieldIndex(QStringView name) const { return records_ ? records_->fieldIndex(name) : -1; }
    bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }

    // Current row, -1 when there is none; setting it clips to the rows.
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    Value fieldValue(QStringView name) const { return value(current_, name); }
    Value value(int row, QStringView name) const { return records_ ? records_->value(row, name) : Value(); }

    // Makes the first matching row current; false (and nothing moves) when none matches.
    bool locate(const QStringList& fields, const QList<Value>& values, bool caseInsensitive = true);

    // "FIELD ASC" or "FIELD DESC"; the current record stays current.
    void setSortText(const QString& sortText);
    QString sortText() const { return records_ ? records_->sortText() : QString(); }

    // Client-side only: the row leaves the list until the next load.
    void deleteRow(int row);
    // Client-side filter: keeps the rows whose flag is set; the grid resets once.
    void retainRows(const std::vector<bool>& keep);
    void setValue(int row, QStringView field, const Value& value);
    int appendRow();

    void setDisplayFormat(QStringView field, const QString& format);
    QString displayFormat(QStringView field) const { return formats_.value(field.toString().toUpper()); }

    // While disabled the grid does not follow each change; enabling resets it once.
    void disableControls() { ++disabled_; }
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

Q_SIGNALS:
    void reset();
    void currentChanged(int row);
    void rowRemoved(int row);
    void rowAppended(int row);
    void valueChanged(int row, int field);
    void formatChanged();

private:
    RecordSetPtr records_;
    int current_ = -1;
    int disabled_ = 0;
    QHash<QString, QString> formats_;
};

} // namespace tdc
