#pragma once
// Financial leasing: the leasing contract and its collections, leased-asset transfers and
// grace-period interest receipts.

#include "loans_leasing/contract_dialog.h"
#include "loans_leasing/detail_dialog.h"

namespace tdc {

// TFinancialLeasingSetForm (融资租赁): a leasing contract, business type 2280.
class TFinancialLeasingSetForm : public TProjectContractDialog {
    Q_OBJECT
public:
    explicit TFinancialLeasingSetForm(QWidget* parent = nullptr);

protected:
    bool check() override;
};

// TFinancialLeasingBackSetForm (融资租赁回款): a collection (2284), a transfer of the leased asset
// (2283) or grace-period interest received (2285).
class TFinancialLeasingBackSetForm : public TProjectDetailDialog {
    Q_OBJECT
public:
    explicit TFinancialLeasingBackSetForm(QWidget* parent = nullptr);

protected:
    bool check() override;
};

bool AddFinancialLeasing(const QString& ztbh, const QString& ywlb, Value& id, int flowId);
bool OpenFinancialLeasing(const QString& ywlb, Value& id, int mode, int flowId);
bool AddFinancialLeasingBack(int parentId, const QString& ywlb, Value& id, const QString& lsbh);
bool OpenFinancialLeasingBack(const QString& ywlb, Value& id, const QString& lsbh, int mode);

} // namespace tdc
