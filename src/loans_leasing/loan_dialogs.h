#pragma once
// The contracts of the loans frame: loans, entrusted loans, credit assets and creditor's rights.
// Each is the project contract dialog with a row of the kinds table.

#include "loans_leasing/contract_dialog.h"

namespace tdc {

// TfrmLoansSetDK (贷款发放): a loan disbursement, business type 2110.
class TfrmLoansSetDK : public TProjectContractDialog {
    Q_OBJECT
public:
    explicit TfrmLoansSetDK(QWidget* parent = nullptr);
};

// TfrmLoansSetWTDK (委托贷款): an entrusted-loan disbursement, business type 2130.
class TfrmLoansSetWTDK : public TProjectContractDialog {
    Q_OBJECT
public:
    explicit TfrmLoansSetWTDK(QWidget* parent = nullptr);
};

// TfrmLoansSetXD (信贷资产买入): a credit-asset purchase, business type 2120.
class TfrmLoansSetXD : public TProjectContractDialog {
    Q_OBJECT
public:
    explicit TfrmLoansSetXD(QWidget* parent = nullptr);

protected:
    bool check() override;
    bool prepareKindAdd(const QString& ztbh) override;
    void offerOpenedTemplateTypes() override;
};

// TfrmLoansSetZQ (债权买入): a creditor's-rights purchase, business type 2150.
class TfrmLoansSetZQ : public TProjectContractDialog {
    Q_OBJECT
public:
    explicit TfrmLoansSetZQ(QWidget* parent = nullptr);

protected:
    void offerOpenedTemplateTypes() override;
};

// Entry routines: true when the operator saved. An add (and a copy) hands the new id back in
// `id`; Open takes mode 1 view, 2 edit, 3 copy.
bool AddLoansDK(const QString& ztbh, const QString& ywlb, Value& id, int flowId);
bool OpenLoansDK(const QString& ywlb, Value& id, int mode, int flowId);
bool AddLoansWTDK(const QString& ztbh, const QString& ywlb, Value& id, int flowId);
bool OpenLoansWTDK(const QString& ywlb, Value& id, int mode, int flowId);
bool AddLoansXD(const QString& ztbh, const QString& ywlb, Value& id, int flowId);
bool OpenLoansXD(const QString& ywlb, Value& id, int mode, int flowId);
bool AddLoansZQ(const QString& ztbh, const QString& ywlb, Value& id, int flowId);
bool OpenLoansZQ(const QString& ywlb, Value& id, int mode, int flowId);

} // namespace tdc
