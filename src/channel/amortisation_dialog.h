#pragma once
// The pre-accrual and amortisation item: a fee total spread over the days of a period, in a
// fund-level account set or one of its groups.

#include "channel/fee_dialog_base.h"
#include "common/field_binding.h"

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
    // Loads the item; a view shows every group of a fund-level set, an edit or copy only the
    // groups an item may be saved in.
    bool loadItem(const FeeRecord& record, bool allGroups);
    // One row per field: what loads, saves and the view lock.
    std::vector<Binding> fields();
    // The account set the item is saved and verified in.
    QString saveSet() const;

protected:
    void datesChanged() override;

private:
    bool validate();
    void loadAccountSet(const Value& stored);
    void loadFeeKind(const Value& kind);
    bool allGroups_ = false;
};

// Entry routines: true when the record was saved, verified or its verification cancelled. An
// add or copy hands back the new record (id and account set).
bool AddYttx(const QString& ztbh, FeeRecord& key, int flowId);
bool CopyYttx(FeeRecord& pair, const QString& ztlx, int flowId);
bool EditYttx(const FeeRecord& pair, const QString& ztlx);
bool OpenYttx(const FeeRecord& pair, const QString& ztlx, const QString& action);

} // namespace tdc
