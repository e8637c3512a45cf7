#pragma once
// TSelectForm (筛选条件设置): up to ten conditions, each a field, an operator and a value; on OK
// the list drops, on the client only, every row that fails one. The last filter is remembered
// and offered again in any list that has the same fields.

#include "common/base_dialog.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace tdc {

class AmountEdit;
class DataGrid;
class DataSet;
class DatePicker;
class ValueCombo;

// Whether a cell passes one condition. Text is compared exactly after trimming; for dates every
// "-" is dropped first; 大于 and 小于 compare numbers, and a value or cell that is no number fails.
bool MatchCondition(QString value, QString cellText, bool isDate, const QString& code);

class TSelectForm : public TBaseDialogForm {
    Q_OBJECT
public:
    enum class Kind { String, Number, Date };
    struct FieldChoice {
        QString fieldName, title;
        Kind kind;
    };
    static constexpr int MaxRows = 10;

    explicit TSelectForm(QWidget* parent = nullptr);

    void setFields(const QList<FieldChoice>& fields);
    int rowsInUse() const { return rowsInUse_; }
    // Restores the remembered filter (when the settings file exists).
    void restore();

    struct Row {
        ValueCombo* zd;
        ValueCombo* tj;
        QLineEdit* edit;
        AmountEdit* cEdit;
        DatePicker* dEdit;
    };
    const Row& row(int index) const { return rows_[size_t(index)]; }
    Kind kindOf(int index) const;
    // The row's value as the filter compares it, and whether it is a date.
    QString rowValue(int index, bool* isDate) const;

    QPushButton* ToolButton1;

private:
    void configureRow(int index);
    void showRow(int index);
    void addRow();
    void BBtnOKClick();

    std::array<Row, MaxRows> rows_{};
    QList<FieldChoice> fields_;
    int rowsInUse_ = 1;
};

// The find action: opens the dialog on a list's grid and data set and filters it on OK.
void runListFilter(DataGrid* grid, DataSet* dataSet);

} // namespace tdc
