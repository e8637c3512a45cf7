#pragma once
// The eight lists of wealth-product trades under 理财产品交易, 理财产品认购, 理财产品申购 and
// 理财产品赎回. One class; the table in the source holds what differs. These leaves have no
// verification.

#include "lccp_trades/lccp_list_frame.h"

namespace tdc {

struct TradeListKind;

class LccpTradeListFrame : public LccpListFrame {
    Q_OBJECT
public:
    LccpTradeListFrame(const TradeListKind& kind, QWidget* owner);

    const TradeListKind& kind() const { return kind_; }

private:
    bool addRecord(Value& id) override;
    void copyRecord(const Value& id) override;
    void shown() override;
    void fillCounterpartyLookup();

    const TradeListKind& kind_;
};

// TLccpMmForm (买卖), TLccpRgsqjkForm (认购申请缴款), TLccpRgqrForm (认购确认), TLccpRgfkForm
// (认购返款), TLccpSgsqForm (申购申请缴款), TLccpSgqrForm (申购确认), TLccpSgfkForm (申购返款),
// TLccpShqrForm (赎回确认).
class TLccpMmForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpMmForm(QWidget* owner);
};
class TLccpRgsqjkForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpRgsqjkForm(QWidget* owner);
};
class TLccpRgqrForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpRgqrForm(QWidget* owner);
};
class TLccpRgfkForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpRgfkForm(QWidget* owner);
};
class TLccpSgsqForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpSgsqForm(QWidget* owner);
};
class TLccpSgqrForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpSgqrForm(QWidget* owner);
};
class TLccpSgfkForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpSgfkForm(QWidget* owner);
};
class TLccpShqrForm : public LccpTradeListFrame {
    Q_OBJECT
public:
    explicit TLccpShqrForm(QWidget* owner);
};

TBaseListFrame* CreateLccpMmFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpRgsqjkFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpRgqrFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpRgfkFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpSgsqFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpSgqrFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpSgfkFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpShqrFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);

} // namespace tdc
