#pragma once
// The annual rates of an interest-bearing product held by a trade, each valid from a start date.
// The trade dialogs fetch them from the server as a record-set text; these dialogs edit that
// text in memory, and the trade dialog sends it back after the trade is saved.

#include "common/base_dialog.h"
#include "common/base_list_frame.h"

#include <optional>

#include <QVariant>

class QPushButton;

namespace tdc {

class AmountEdit;
class DataSet;
class DatePicker;
class TBaseListFrame;

// One rate row as the list and the row dialog pass it: the start date and the rate in percent;
// a new row has neither.
struct RateRow {
    QDate startDate;
    std::optional<Decimal> rate;
};

// TInterestRateList (理财产品利率): the rows of one trade.
class TInterestRateList : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TInterestRateList(QWidget* parent = nullptr);

    void SetEditable(bool editable);
    // Takes the rows of a record-set text; without one the list starts empty.
    void setRates(const QString& ratesText);
    QString ratesText() const;
    int rowCount() const;

    bool AddRateRow(NodeId& nodeId);
    bool EditRateRow(const NodeId& nodeId);
    bool DeleteRateRow(const NodeId& nodeId);
    void BBtnOKClick();

    TBaseListFrame* bdzqListFrame;
    DataSet* adoList;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QString rateKind;

private:
    void formatColumns();
    int rowOf(const QDate& startDate) const;

    bool editable_ = false;
};

// TInterestRateSetForm (利率设置): one row's start date and rate.
class TInterestRateSetForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TInterestRateSetForm(QWidget* parent = nullptr);

    void loadRow(const RateRow& row);
    void BtnOkClick();

    DatePicker* dtpRQ;
    AmountEdit* edtLL;
    RateRow row;
};

// The list of rates; -1 when cancelled (`rates` unchanged), else the number of rows at OK and
// `rates` the edited rows' text. A read-only list can only be cancelled.
int EditInterestRates(const QString& rateKind, QString& rates, bool editable);
bool AddInterestRate(RateRow& row);
bool EditInterestRate(RateRow& row);

} // namespace tdc
