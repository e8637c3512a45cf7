#pragma once
// The benchmark-date calendar (专用基准日) of a two-fee rule that accrues on dates of its own:
// the list of one set's dates, and the dialog that enters one date or generates a series of
// dates by frequency and day list. Every date lives on the server.

#include "common/base_dialog.h"
#include "common/base_list_frame.h"
#include "platform/xml.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;

namespace tdc {

class AmountEdit;
class DataSet;
class DayList;
class TickAll;
class ValueCombo;

// Batch frequencies of the date dialog.
enum class DateFrequency { Monthly = 0, Weekly = 1, Quarterly = 2, Yearly = 3 };

// One call of a generated series: a natural day, or the server's n-th (31 = last) or last
// trading day of a month.
struct TrustDateCall {
    enum Kind { Add, AddJyr, AddJyrYM } kind;
    QDate date;
    int day = 0;
    bool operator==(const TrustDateCall&) const = default;
};

struct TrustDatePlan {
    QDate backStart; // one period before the start: the extra period the rule needs
    QList<TrustDateCall> calls;
    int thinning = 0; // the pl of TrustDate_DelbyYear: 2 quarterly, 3 yearly, 0 none
};

// The calls a batch makes. `days` are the ticked values in list order (weekday numbers with
// Sunday = 1 for weekly series, else days of the month with 31 = month end).
TrustDatePlan planTrustDates(DateFrequency frequency, bool tradingDays, const QList<int>& days, QDate start,
                             QDate end);

// TTrustDateForm (专用基准日设置): the dates of one set.
class TTrustDateForm : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TTrustDateForm(QWidget* parent = nullptr);
    ~TTrustDateForm() override;

    QString ztbh;
    int setNumber = 0;
    int readOnlyFlag = 0;

    QCheckBox* CheckBox1;
    QLabel* Label6;
    TBaseListFrame* TrustDateItemsfrm;
    DataSet* FTrustItem;

    DataSet* LoadTrustDates(DataSet* current);
    bool AddTrustDateNode();
    bool EditTrustDateNode(const NodeId& key);
    bool DeleteTrustDateNodes();
    void Label6Click();
    void cellClicked(int row, int column);
    TickAll& ticks() { return *ticks_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TickAll> ticks_;
};

// TTrustDaySettingForm (基金基准日): one date, or a series.
class TTrustDaySettingForm : public TBaseDialogForm {
    Q_OBJECT
public:
    enum class Mode { Add = 1, Edit = 2 };
    explicit TTrustDaySettingForm(Mode mode, QWidget* parent = nullptr);

    Mode mode;
    int setNumber = 0;

    ValueCombo* cbbZtbh;
    ValueCombo* cbbPlsz;
    QDateEdit* dtpDate;
    AmountEdit* edtDwjz;
    ValueCombo* cbbClzt;
    QDateEdit* startDate;
    QDateEdit* endDate;
    ValueCombo* cbbPl;
    DayList* cbbDay;
    ValueCombo* cbbrqms;
    ValueCombo* cbbJtbz;
    ValueCombo* cbbhsbz;

    void cbbPlszChange();
    void cbbPlChange();
    void BtnOkClick();
    // 0 when every call went through; otherwise the status of the last add made.
    int GenerateTrustDates();
    bool loadDate(const QList<Value>& key);

private:
    bool batch() const;
    int send(const QString& method, const Xml& params);
    QList<QWidget*> batchRows_;
};

// The day list of a batch: several days may be ticked.
class DayList : public QWidget {
    Q_OBJECT
public:
    explicit DayList(QWidget* parent = nullptr);
    void fill(DateFrequency frequency);
    // The ticked values in list order, and as the control's text ("2,15,31").
    QList<int> tickedValues() const;
    QString value() const;
    void setTicked(int value, bool ticked);

private:
    QListWidget* list_;
};

// Opens the list of a set for the two-fee dialog's 设置 buttons.
void ShowTrustDates(const QString& ztbh, int setNumber);
bool AddTrustDate(int setNumber, const QString& ztbh);
bool EditTrustDate(const QList<Value>& key);

} // namespace tdc
