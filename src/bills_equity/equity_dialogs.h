#pragma once
// Equity and income-right investments: one buy record per investment in one of six business
// types, and its follow-up rows. The buy dialog arranges itself by type from a table.

#include "loans_leasing/contract_dialog.h"
#include "loans_leasing/detail_dialog.h"

namespace tdc {

// TStockEquityInvestmentSetForm (股权投资): a buy record of type 2200, 2220, 2240, 2260, 2270 or 2300.
class TStockEquityInvestmentSetForm : public TProjectContractDialog {
    Q_OBJECT
public:
    explicit TStockEquityInvestmentSetForm(const QString& ywlb, QWidget* parent = nullptr);

protected:
    bool check() override;
    bool prepareKindAdd(const QString& ztbh) override;
    void prepareKindOpen() override;
    void offerAccountSetTypes() override;
    bool refreshesOnSameAccountSet() const override { return false; }

public:
    void cbbFxfsChange() override;
};

// TInvestmentBackSetFrm (股权类项目回款): a repayment, disposal, addition, adjustment or dividend.
class TInvestmentBackSetFrm : public TProjectDetailDialog {
    Q_OBJECT
public:
    explicit TInvestmentBackSetFrm(QWidget* parent = nullptr);

protected:
    bool check() override;
};

// Mode 0 view, 2 edit, 3 copy.
bool AddStockEquityInvestment(const QString& ztbh, const QString& ywlb, Value& id, int flowId);
bool OpenStockEquityInvestment(const QString& ywlb, Value& id, int mode, int flowId);
// `nature` is the buy record's investment nature; it decides what an equity repayment shows.
bool AddInvestmentBack(int parentId, const QString& ywlb, Value& id, int nature, const QString& lsbh);
bool OpenInvestmentBack(int parentId, const QString& ywlb, Value& id, int nature, const QString& lsbh,
                        int mode);

} // namespace tdc
