#pragma once
// The buy-record pane: a sale or a redemption of a product of income type 2 is matched against
// one earlier buy record of the product in the same account set. The pane lists the records
// open on the business date; the current row is the one matched at OK. Before saving, the
// later-business check refuses a business dated before the latest one on its buy record.

#include "common/base_list_frame.h"

#include <QDate>

namespace tdc {

class TMrjlPane : public TBaseListFrame {
    Q_OBJECT
public:
    explicit TMrjlPane(QWidget* parent = nullptr);

    // Loads the open buy records of the account set, security and date. A failed call shows why
    // and empties the pane: another security's records must not stay to be matched.
    void LoadBuyRecords(const QString& ztbh, const QString& zqnm, QDate businessDate,
                        const QString& caption = QStringLiteral("获取理财产品买入记录"));
    // Viewing, editing or verifying a matched business shows only its buy record.
    void applyViewFilter(bool showMatchedOnly, int matched);
    // The buy record of the current row, 0 when the pane is empty.
    int currentBuyRecord() const;
    bool hasRecords() const { return !ADODataSet1->isEmpty(); }
    // A pane without preset columns shows every field of the reply as it comes.
    void setShowAllFields(bool on) { showAllFields_ = on; }

    DataSet* ADODataSet1;

private:
    RecordSetPtr loaded_;
    bool showAllFields_ = false;
};

// Adds a column for each field of the frame's rows that has none, titled by its name.
void addFieldColumns(TBaseListFrame* frame);

struct LaterBusiness {
    QDate date;
    QString name;
};
// The latest business on the matched buy record other than the one being saved; nothing when
// the check could not be made (a failed call has said why).
std::optional<LaterBusiness>
GetLaterBusinessDate(int itemNumber, int matchedBuyRecord,
                     const QString& caption = QStringLiteral("获取理财产品流水的最大日期"));
// The later-business check at OK: false (with the message, the focus on `datePicker`) when the
// business date is before the latest business on the buy record, or when the check fails.
bool checkLaterBusiness(int itemNumber, int matchedBuyRecord, QDate businessDate, QWidget* datePicker,
                        const QString& caption = QStringLiteral("获取理财产品流水的最大日期"));

} // namespace tdc
