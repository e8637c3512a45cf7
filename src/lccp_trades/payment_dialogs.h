#pragma once
// The cash records of the subscriptions and purchases: the payment with an application and the
// refund, each of a subscription (认购) and of a purchase (申购). Four copies of one design; the
// table in the source holds what differs.

#include "lccp_trades/trade_dialog.h"

namespace tdc {

struct CashKind;

class TLccpCashDialog : public TLccpTradeDialog {
    Q_OBJECT
public:
    TLccpCashDialog(const CashKind& kind, QWidget* parent);

    void cbZTChange();
    void cbStockCodeChange();
    void edtJKJEChange();
    // Bits: 1 account set (fund accounts), 2 security, 4 clearing amount.
    void Recalculate(int flags);
    void ApplySecurity();
    void LoadRecord() override;

    const CashKind& kind() const { return kind_; }

    QLineEdit* edtZqmc;
    ValueCombo* cbSC;
    DatePicker* dtpJKRQ;
    AmountEdit* edtJKJE;
    AmountEdit* edtJKFY;
    AmountEdit* edtQSJE;
    QLineEdit* edtJSBZ1;
    QLineEdit* edtJSBZ2;
    QLineEdit* edtJSBZ3;
    ValueCombo* cbbQS;

protected:
    bool checkFamily() override;
    bool SaveNew() override;
    bool SaveChanges() override;
    QDate businessDate() const override;

private:
    // Each field once: its control, its item field, its place in the add and the edit.
    std::vector<Binding> fields();

    const CashKind& kind_;
};

// TLccpRgsqjkSetForm (认购申请缴款), TLccpRgfkSetForm (认购返款), TLccpSgsqEditForm (申购申请缴款),
// TLccpSgfkSetForm (申购返款).
class TLccpRgsqjkSetForm : public TLccpCashDialog {
    Q_OBJECT
public:
    explicit TLccpRgsqjkSetForm(QWidget* parent = nullptr);
};
class TLccpRgfkSetForm : public TLccpCashDialog {
    Q_OBJECT
public:
    explicit TLccpRgfkSetForm(QWidget* parent = nullptr);
};
class TLccpSgsqEditForm : public TLccpCashDialog {
    Q_OBJECT
public:
    explicit TLccpSgsqEditForm(QWidget* parent = nullptr);
};
class TLccpSgfkSetForm : public TLccpCashDialog {
    Q_OBJECT
public:
    explicit TLccpSgfkSetForm(QWidget* parent = nullptr);
};

// Entry routines: true when the operator saved; an add hands the new record's key back.
bool AddLccpRgsqjk(const QString& ztbh, Value& id, int flowId);
bool CopyLccpRgsqjk(const Value& id, int flowId);
bool EditLccpRgsqjk(const Value& id);
bool OpenLccpRgsqjk(const Value& id, const QString& action);
bool AddLccpRgfk(const QString& ztbh, Value& id, int flowId);
bool CopyLccpRgfk(const Value& id, int flowId);
bool EditLccpRgfk(const Value& id);
bool OpenLccpRgfk(const Value& id, const QString& action);
bool AddLccpSgsq(const QString& ztbh, Value& id, int flowId);
bool CopyLccpSgsq(const Value& id, int flowId);
bool EditLccpSgsq(const Value& id);
bool OpenLccpSgsq(const Value& id, const QString& action);
bool AddLccpSgfk(const QString& ztbh, Value& id, int flowId);
bool CopyLccpSgfk(const Value& id, int flowId);
bool EditLccpSgfk(const Value& id);
bool OpenLccpSgfk(const Value& id, const QString& action);

} // namespace tdc
