#pragma once
// TLccpShqrEditForm (赎回确认): the confirmation of a redemption. Income types 2 and 3 may carry
// the income over; a redemption of an interest-bearing product is matched against a buy record.

#include "lccp_trades/trade_dialog.h"

class QCheckBox;
class QFrame;

namespace tdc {

class TMrjlPane;

class TLccpShqrEditForm : public TLccpTradeDialog {
    Q_OBJECT
public:
    explicit TLccpShqrEditForm(QWidget* parent = nullptr);

    void cbZTChange();
    void cbStockCodeChange();
    void dtpQRRQChange();
    void edtCJJEChange();
    // Bits: 1 account set, 4 security, 16 confirmation date, 32 amounts.
    void Recalculate(int flags);
    void ApplySecurity();
    void ArrangePanels();
    void LoadRecord() override;
    void SetMode(FormMode mode) override;

    DatePicker* dtpQRRQ;
    AmountEdit* edtQRFE;
    AmountEdit* edtCJJE;
    AmountEdit* edtFY;
    AmountEdit* edtQSJE;
    QLineEdit* edtJSBZ1;
    QLineEdit* edtJSBZ2;
    QLineEdit* edtJSBZ3;
    QCheckBox* chkJZSY;
    QFrame* Panel_Sell;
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
};

bool AddLccpShqr(const QString& ztbh, Value& id, int flowId);
bool CopyLccpShqr(const Value& id, int flowId);
bool EditLccpShqr(const Value& id);
bool OpenLccpShqr(const Value& id, const QString& action);

} // namespace tdc
