/*
 * Passes edits on to the shared record set and keeps the current row index beside it. Where a
 * change can move the current row, the index is settled before signals go out, so a listener that
 * reads it sees the new state. Signals raised while controls are disabled are dropped, not queued;
 * the outermost enableControls() sends one reset and one currentChanged instead.
 */
#include "data_set.h"

namespace tdc {

void DataSet::setRecordSet(RecordSetPtr records) {
    records_ = std::move(records);
    current_ = recordCount() > 0 ? 0 : -1;
    if (!controlsDisabled()) {
        Q_EMIT reset();
        Q_EMIT currentChanged(current_);
    }
}

void DataSet::setCurrentRow(int row) {
    const int count = recordCount();
    // With 5 rows, 9 becomes 4 and -3 becomes 0. Zero rows are handled apart because clamp needs
    // its low bound no higher than its high one.
    row = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    if (row == current_) return;
    current_ = row;
    if (!controlsDisabled()) Q_EMIT currentChanged(current_);
}

bool DataSet::locate(const QStringList& fields, const QList<Value>& values, bool caseInsensitive) {
    if (!records_) return false;
    QList<int> indexes;
    for (const QString& field : fields)
        indexes << records_->fieldIndex(field);
    const int row = records_->locate(indexes, values, caseInsensitive);
    if (row < 0) return false;
    setCurrentRow(row);
    return true;
}

void DataSet::setSortText(const QString& sortText) {
    if (!records_) return;
    // Sorting changes row positions, so the record is remembered by its stored index and searched
    // for afterwards.
    const int stored = current_ >= 0 ? records_->storedIndex(current_) : -1;
    records_->sortBy(sortText);
    if (stored >= 0)
        for (int row = 0; row < records_->rowCount(); ++row)
            if (records_->storedIndex(row) == stored) {
                current_ = row;
                break;
            }
    if (!controlsDisabled()) {
        Q_EMIT reset();
        Q_EMIT currentChanged(current_);
    }
}

void DataSet::deleteRow(int row) {
    if (!records_ || row < 0 || row >= recordCount()) return;
    records_->removeRow(row);
    const int count = recordCount();
    // Deleting the last of three rows while on row 2 moves to row 1; deleting the only row gives
    // -1.
    if (current_ >= count) current_ = count - 1;
    if (!controlsDisabled()) {
        Q_EMIT rowRemoved(row);
        Q_EMIT currentChanged(current_);
    }
}

void DataSet::retainRows(const std::vector<bool>& keep) {
    if (!records_) return;
    records_->retainRows(keep);
    current_ = recordCount() > 0 ? std::min(std::max(current_, 0), recordCount() - 1) : -1;
    if (!controlsDisabled()) {
        Q_EMIT reset();
        Q_EMIT currentChanged(current_);
    }
}

void DataSet::setValue(int row, QStringView field, const Value& value) {
    if (!records_) return;
    const int f = records_->fieldIndex(field);
    if (f < 0) return;
    records_->setValue(row, f, value);
    if (!controlsDisabled()) Q_EMIT valueChanged(row, f);
}

int DataSet::appendRow() {
    if (!records_) return -1;
    const int row = records_->appendRow();
    if (!controlsDisabled()) Q_EMIT rowAppended(row);
    return row;
}

void DataSet::setDisplayFormat(QStringView field, const QString& format) {
    // Upper-case keys match the lookup in displayFormat(), so field case does not matter.
    formats_.insert(field.toString().toUpper(), format);
    if (!controlsDisabled()) Q_EMIT formatChanged();
}

void DataSet::enableControls() {
    // Calls nest, and a surplus call does nothing because the count never drops below zero.
    if (disabled_ > 0 && --disabled_ == 0) {
        Q_EMIT reset();
        Q_EMIT currentChanged(current_);
    }
}

} // namespace tdc
