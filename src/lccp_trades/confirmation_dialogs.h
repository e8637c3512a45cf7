#pragma once
// The confirmations of a product bought from its issuer: the subscription confirmation (认购确认,
// shares priced by a unit net value) and the purchase confirmation (申购确认, shares with a trade
// amount). Interest-bearing products carry a rate panel and rate rows under the item number; a
// new confirmation can generate its application payment in the same step.

#include "lccp_trades/trade_dialog.h"

class QCheckBox;
class QFrame;

namespace tdc {

struct ConfirmationKind;

class TLccpConfirmationDialog : public TLccpTradeDialog {
    Q_OBJECT
public:
    TLccpConfirmationDialog(const ConfirmationKind& kind, QWidget* parent);

    void cbZTChange();
    void cbStockCodeChange();
    void dtpQRRQChange();
    void edtAmountChange();
    void CheckBox1Click();
    void BBtnCancelClick();
    // Bits: 1 account set, 2 security, 4 interest method, 8 confirmation date, 16 amounts.
    void Recalculate(int flags);
    void ApplySecurity();
    void ArrangePanels();
    void LoadRecord() override;
    void SetMode(FormMode mode) override;
    // The add: the account set, the dates of the business date, an item number, the lists.
    bool prepareNew(const QString& ztbh, int flowId);
    bool prepareCopy(const Value& id, int flowId);

    const ConfirmationKind& kind() const { return kind_; }
    // The confirmation saved by an OK whose application record then failed.
    Value savedConfirmation;

    QLineEdit* edtZqmc;
    ValueCombo* cbSC;
    DatePicker* dtpQRRQ;
    AmountEdit* edtDWJZ = nullptr; // subscription
    AmountEdit* edtCJJE = nullptr; // purchase
    AmountEdit* edtQRFE;
    AmountEdit* edtLX = nullptr; // subscription
    AmountEdit* edtFY;
    AmountEdit* edtQSJE;
    QLineEdit* edtJSBZ1;
    QLineEdit* edtJSBZ2;
    QLineEdit* edtJSBZ3;
    QLineEdit* edtJSBZ4;
    QFrame* Panel1;
    AmountEdit* edtMRLX = nullptr; // purchase
    QFrame* Panel4;
    QCheckBox* CheckBox1;

protected:
    bool checkFamily() override;
    bool createsTypedCounterparty() const override;
    bool SaveNew() override;
    bool SaveChanges() override;
    QDate businessDate() const override;

private:
    bool pendingMode() const;
    Decimal clearingAmount() const;
    // Each field once: its control, its item field, its place in the add and the edit.
    std::vector<Binding> fields();
    std::vector<Binding> subscriptionTerms();
    std::vector<Binding> purchaseTerms();
    bool saveEdit();
    // The application sent with a new confirmation: an add only, loaded from nothing.
    std::vector<Binding> applicationFields();
    bool saveApplication();

    const ConfirmationKind& kind_;
    QList<QWidget*> fullRate_;
};

// TLccpRgqrSetForm (认购确认) and TLccpSgqrEditForm (申购确认).
class TLccpRgqrSetForm : public TLccpConfirmationDialog {
    Q_OBJECT
public:
    explicit TLccpRgqrSetForm(QWidget* parent = nullptr);
};
class TLccpSgqrEditForm : public TLccpConfirmationDialog {
    Q_OBJECT
public:
    explicit TLccpSgqrEditForm(QWidget* parent = nullptr);
};

bool AddLccpRgqr(const QString& ztbh, Value& id, int flowId);
bool CopyLccpRgqr(const Value& id, int flowId);
bool EditLccpRgqr(const Value& id);
bool OpenLccpRgqr(const Value& id, const QString& action);
bool AddLccpSgqr(const QString& ztbh, Value& id, int flowId);
bool CopyLccpSgqr(const Value& id, int flowId);
bool EditLccpSgqr(const Value& id);
bool OpenLccpSgqr(const Value& id, const QString& action);

} // namespace tdc
