#pragma once
// The dialogs of the cash at the end of a product's life: an income distribution (interest and
// principal received) and a maturity payment (cost, interest and quantity transferred out). One
// dialog; the table in the source holds what differs. An account set of wealth-product mode 2
// matches each record to one earlier buy record of the product. An income distribution entered
// as totals can also be split over several fund account sets by their holdings.

#include "lccp_events/split.h"
#include "lccp_trades/trade_dialog.h"

#include <QSet>

class QFrame;
class QLabel;
class QLineEdit;

namespace tdc {

struct PayoutKind;
class TMrjlPane;

class TLccpPayoutDialog : public TLccpTradeDialog {
    Q_OBJECT
public:
    TLccpPayoutDialog(const PayoutKind& kind, QWidget* parent);

    const PayoutKind& kind() const { return kind_; }
    bool splitting() const { return unit().mode == UnitMode::Split; }

    enum RefreshPart { AccountSet = 1, Security = 2, VoucherDate = 4 };
    void cbZTChange();
    void cbStockCodeChange();
    void dateChange();
    void refresh(int parts);
    void LoadRecord() override;
    void BBtnOKClick();

    bool add(const QString& ztbh, Value& id, int link);
    bool copy(const Value& id, int link);
    bool edit(const Value& id);
    bool open(const Value& id, const QString& action);
    bool addSplit(const QString& ztbh, int link);

    QLineEdit* edtZqmc;
    DatePicker* dtpPZRQ;
    AmountEdit* edtDZJE;
    QLineEdit* edtJSBZ1;
    QLabel* lblBFZH;
    AmountEdit* edtLX;
    QLineEdit* edtJSBZ2;
    DatePicker* dtpJZRQ;
    DatePicker* dtpDZRQ;
    AmountEdit* quantity; // edtDZSL or edtSL
    QFrame* Panel_Sell;
    TMrjlPane* MrjlFrame;

    int matchedBuyRecord = 0; // xmtzglbh

protected:
    bool SaveNew() override;
    bool SaveChanges() override;
    QDate businessDate() const override;

private:
    // Each field once: its control, its item field, its place in the add and the edit; `item` is
    // the item number an edit sends.
    std::vector<Binding> fields(int item = 0);
    // One income-distribution record per fund account set holding the product; true when every
    // set has its record, from this click or an earlier one.
    bool saveSplit();
    std::optional<QList<SplitShare>> fetchShares();

    const PayoutKind& kind_;
    QSet<int> bookedSets_;
};

// TLccpSyfpdxSetForm (收益分配兑息), TLccpDqdfSetForm (到期兑付).
class TLccpSyfpdxSetForm : public TLccpPayoutDialog {
    Q_OBJECT
public:
    explicit TLccpSyfpdxSetForm(QWidget* parent = nullptr);
};
class TLccpDqdfSetForm : public TLccpPayoutDialog {
    Q_OBJECT
public:
    explicit TLccpDqdfSetForm(QWidget* parent = nullptr);
};

bool AddLccpSyfpdx(const QString& ztbh, Value& id, int link);
bool CopyLccpSyfpdx(const Value& id, int link);
bool EditLccpSyfpdx(const Value& id);
bool OpenLccpSyfpdx(const Value& id, const QString& action);
bool AddLccpSyfpdxSplit(const QString& ztbh, int link);
bool AddLccpDqdf(const QString& ztbh, Value& id, int link);
bool CopyLccpDqdf(const Value& id, int link);
bool EditLccpDqdf(const Value& id);
bool OpenLccpDqdf(const Value& id, const QString& action);

} // namespace tdc
