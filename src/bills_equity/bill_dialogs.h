#pragma once
// Bought bills and forfaiting claims: the purchase is the contract, its sales and repayments the
// detail rows. Both purchases are one dialog with a table of their differences.

#include "loans_leasing/contract_dialog.h"
#include "loans_leasing/detail_dialog.h"

namespace tdc {

// What the two purchases do that the other contracts do not.
class PurchaseDialog : public TProjectContractDialog {
    Q_OBJECT
public:
    PurchaseDialog(const ContractKind& kind, bool forfaiting, QWidget* parent);
    void SetViewMode() override;

protected:
    bool check() override;
    bool prepareKindAdd(const QString& ztbh) override;
    // A bill's rates are kept with its copy source.
    bool keepsRatesOnCancel() const override { return true; }
    void prepareKindOpen() override;
    bool refreshesOnSameAccountSet() const override { return false; }
    bool codesBareStart() const override { return false; }

private:
    const bool forfaiting_; // a forfaiting claim rather than a bill
};

// TMdpjSetForm (买入票据): a bought bill, business type 2140.
class TMdpjSetForm : public PurchaseDialog {
    Q_OBJECT
public:
    explicit TMdpjSetForm(QWidget* parent = nullptr);
};

// TMdfftSetForm (买入福费廷): a bought forfaiting claim, business type 2160.
class TMdfftSetForm : public PurchaseDialog {
    Q_OBJECT
public:
    explicit TMdfftSetForm(QWidget* parent = nullptr);
};

// TNoteComeSetForm (票据、福费廷回款和卖出): a repayment or sale under a bill or forfaiting purchase.
class TNoteComeSetForm : public TProjectDetailDialog {
    Q_OBJECT
public:
    explicit TNoteComeSetForm(QWidget* parent = nullptr);

protected:
    bool check() override;
};

bool AddNoteCome(int parentId, const QString& ywlb, Value& id, const QString& lsbh);
bool OpenNoteCome(const QString& ywlb, Value& id, const QString& lsbh, int mode);

bool AddMdpj(const QString& ztbh, Value& id, int flowId);
bool OpenMdpj(Value& id, int mode, int flowId);
bool AddMdfft(const QString& ztbh, Value& id, int flowId);
bool OpenMdfft(Value& id, int mode, int flowId);

} // namespace tdc
