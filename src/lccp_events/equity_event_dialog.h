#pragma once
// The dialogs of the four equity events of a wealth product: redemption money received, dividend
// ex-rights, dividend received and dividend reinvested. One dialog; the table in the source
// holds the families' texts, their second date and whether a fund account or the reinvested
// shares and their investment type are kept.

#include "lccp_trades/trade_dialog.h"

class QLabel;
class QLineEdit;

namespace tdc {

struct EquityEventKind;

class TLccpEquityEventDialog : public TLccpTradeDialog {
    Q_OBJECT
public:
    TLccpEquityEventDialog(const EquityEventKind& kind, QWidget* parent);

    const EquityEventKind& kind() const { return kind_; }
    void cbZTChange();
    void cbbStockCodeChange();
    void LoadStockInfo();
    void LoadFundAccounts();
    void LoadRecord() override;
    void BtnOkClick();

    // The routines' steps before showing the dialog.
    bool add(const QString& ztbh, Value& newId, int flowId);
    bool copy(const Value& id, int flowId);
    bool edit(const Value& id);
    bool open(const Value& id, const QString& action);

    QLineEdit* edtZqmc;
    ValueCombo* cbSC;
    DatePicker* dtpDz;
    AmountEdit* edtFE = nullptr; // reinvested shares only
    ValueCombo* cbTZLX = nullptr;
    AmountEdit* edtJE;
    QLineEdit* edtjsbz1;
    DatePicker* dtpQr;
    QLabel* lblAccount = nullptr;

    // The chosen security's inner number: zero from entering the combo until it changes or is left.
    int Zqnm = 0;

protected:
    bool SaveNew() override;
    bool SaveChanges() override;
    QDate businessDate() const override;

private:
    // Each field once: its control, its item field, its place in the add and the edit.
    std::vector<Binding> fields();
    void selectStoredType(const QString& type);
    void fillInvestmentTypes();

    const EquityEventKind& kind_;
};

// TLccpShdzEditForm (赎回到账), TLccpHlcqSetForm (红利除权), TLccpHldzEditForm (红利到账),
// TLccpHlztEditForm (红利再投).
class TLccpShdzEditForm : public TLccpEquityEventDialog {
    Q_OBJECT
public:
    explicit TLccpShdzEditForm(QWidget* parent = nullptr);
};
class TLccpHlcqSetForm : public TLccpEquityEventDialog {
    Q_OBJECT
public:
    explicit TLccpHlcqSetForm(QWidget* parent = nullptr);
};
class TLccpHldzEditForm : public TLccpEquityEventDialog {
    Q_OBJECT
public:
    explicit TLccpHldzEditForm(QWidget* parent = nullptr);
};
class TLccpHlztEditForm : public TLccpEquityEventDialog {
    Q_OBJECT
public:
    explicit TLccpHlztEditForm(QWidget* parent = nullptr);
};

bool AddLccpShdz(const QString& ztbh, Value& newId, int flowId);
bool CopyLccpShdz(const Value& id, int flowId);
bool EditLccpShdz(const Value& id);
bool OpenLccpShdz(const Value& id, const QString& action);
bool AddLccpHlcq(const QString& ztbh, Value& newId, int flowId);
bool CopyLccpHlcq(const Value& id, int flowId);
bool EditLccpHlcq(const Value& id);
bool OpenLccpHlcq(const Value& id, const QString& action);
bool AddLccpHldz(const QString& ztbh, Value& newId, int flowId);
bool CopyLccpHldz(const Value& id, int flowId);
bool EditLccpHldz(const Value& id);
bool OpenLccpHldz(const Value& id, const QString& action);
bool AddLccpHlzt(const QString& ztbh, Value& newId, int flowId);
bool CopyLccpHlzt(const Value& id, int flowId);
bool EditLccpHlzt(const Value& id);
bool OpenLccpHlzt(const Value& id, const QString& action);

} // namespace tdc
