#pragma once
// The pre-accrual and amortisation item: a fee total spread over the days of a period, in a
// fund-level account set or one of its groups.

#include "channel/fee_dialog_base.h"

namespace tdc {

// TYttxsetForm (预提摊销设置): a pre-accrual or amortisation item.
class TYttxsetForm : public FeeDialog {
    Q_OBJECT
public:
    explicit TYttxsetForm(QWidget* parent = nullptr);

    QString accountSetType = QStringLiteral("1");
    int newId = 0;

    ValueCombo* cbZT_FZ;
    AmountEdit* edtJsts;
    ValueCombo* cbbJtpl;
    AmountEdit* edtFy;

    void cbZTChange();
    void BtnOkClick();
    bool loadItem(const FeeRecord& record, bool allGroups);
    // The account set the item is saved and verified in.
    QString saveSet() const;

protected:
    void datesChanged() override;

private:
    bool validate();
};

// Entry routines: true when the record was saved, verified or its verification cancelled. An
// add or copy hands back the new record (id and account set).
bool AddYttx(const QString& ztbh, FeeRecord& key, int flowId);
bool CopyYttx(FeeRecord& pair, const QString& ztlx, int flowId);
bool EditYttx(const FeeRecord& pair, const QString& ztlx);
bool OpenYttx(const FeeRecord& pair, const QString& ztlx, const QString& action);

} // namespace tdc
