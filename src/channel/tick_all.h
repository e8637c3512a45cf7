#pragma once
// The tick column of the lists in which the operator marks rows to act on (benchmark dates to
// delete, fee subjects to generate receipts from), with its "全选" box: checked when every shown
// row is ticked, grey when some are, clear when none is.

#include "platform/data_set.h"

#include <QCheckBox>
#include <QScopedValueRollback>

namespace tdc {

class TickAll {
public:
    TickAll(DataSet* dataSet, QCheckBox* box, QString field = QStringLiteral("XZ"))
        : dataSet_(dataSet), box_(box), field_(std::move(field)) {
        box_->setTristate(true);
        QObject::connect(box_, &QCheckBox::clicked, box_, [this] { boxClicked(); });
    }

    int count() const { return count_; }
    bool ticked(int row) const { return dataSet_->value(row, field_).toInt() != 0; }

    // Flips one row's tick.
    void toggle(int row) {
        if (row < 0 || row >= dataSet_->recordCount()) return;
        const bool now = !ticked(row);
        dataSet_->setValue(row, field_, Value(now ? 1 : 0));
        count_ += now ? 1 : -1;
        showCount();
    }
    // Ticks a row that is not ticked yet.
    void tick(int row) {
        if (!ticked(row)) toggle(row);
    }
    // Every shown row ticked or none.
    void setAll(bool on) {
        const int rows = dataSet_->recordCount();
        for (int row = 0; row < rows; ++row)
            if (ticked(row) != on) dataSet_->setValue(row, field_, Value(on ? 1 : 0));
        count_ = on ? rows : 0;
        showCount();
    }
    // After a load: nothing is ticked.
    void reset() {
        count_ = 0;
        for (int row = 0; row < dataSet_->recordCount(); ++row)
            if (ticked(row)) ++count_;
        showCount();
    }

private:
    void boxClicked() {
        if (busy_) return;
        if (dataSet_->isEmpty()) {
            showCount();
            return;
        }
        // The box cycles through its grey state only as a display; a click ticks or clears all.
        setAll(count_ != dataSet_->recordCount());
    }
    void showCount() {
        const QScopedValueRollback guard(busy_, true);
        const int rows = dataSet_->recordCount();
        box_->setCheckState(count_ == 0      ? Qt::Unchecked
                            : count_ == rows ? Qt::Checked
                                             : Qt::PartiallyChecked);
    }

    DataSet* dataSet_;
    QCheckBox* box_;
    QString field_;
    int count_ = 0;
    bool busy_ = false;
};

} // namespace tdc
