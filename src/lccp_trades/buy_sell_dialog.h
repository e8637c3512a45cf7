#pragma once
// TLccpMmEditForm (理财产品买卖): one buy or sale of a wealth-management product. A buy of an
// interest-bearing product carries its interest terms and rate rows; a sale of one is matched
// against an earlier buy record.

#include "lccp_trades/trade_dialog.h"

class QCheckBox;
class QFrame;

namespace tdc {

class TMrjlPane;

class TLccpMmEditForm : public TLccpTradeDialog {
    Q_OBJECT
public:
    explicit TLccpMmEditForm(QWidget* parent = nullptr);

    void cbZTChange();
    void cbStockCodeChange();
    void cbbJYFXChange();
    void dtpJYRQChange();
    void edtCJSLChange();
    void BBtnCancelClick();
    // Bits: 1 account set, 2 trade date, 4 security, 8 direction, 16 amounts.
    void Recalculate(int flags);
    void ApplySecurity();
    void ArrangePanels();
    void FetchSettlementDate(int speed, QDate date);
    void LoadRecord() override;
    void SetMode(FormMode mode) override;

    ValueCombo* cbbJYFX;
    DatePicker* dtpJYRQ;
    AmountEdit* edtCJSL;
    AmountEdit* edtCJJE;
    AmountEdit* edtSXF;
    AmountEdit* edtQSJE;
    ValueCombo* cbbQSSD;
    DatePicker* dtpJSRQ;
    QLineEdit* edtJSBZ1;
    QLineEdit* edtJSBZ2;
    QLineEdit* edtJSBZ3;
    QLineEdit* edtJSBZ4;
    QFrame* Panel_Buy;
    AmountEdit* edtMRLX;
    QFrame* Panel_Sell;
    QCheckBox* chkJZSY;
    TMrjlPane* MrjlFrame;

    int matchedBuyRecord = 0; // xmtzglbh

protected:
    bool checkFamily() override;
    bool SaveNew() override;
    bool SaveChanges() override;
    QDate businessDate() const override;

private:
    // Each field once: its control, its item field, its place in the add and the edit.
    std::vector<Binding> fields();
    bool selling() const;

    QList<QWidget*> fullRate_;
};

bool AddLccpMm(const QString& ztbh, Value& id, int flowId);
// A copy of record `id`; a target account set makes it a copy into that (grouped) set.
bool CopyLccpMm(const Value& id, int flowId, const QString& ztbh);
bool EditLccpMm(const Value& id);
bool OpenLccpMm(const Value& id, const QString& action);

} // namespace tdc
