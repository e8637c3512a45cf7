#pragma once
// The six lists of wealth-product equity events: 赎回到账 under 理财产品赎回, and 红利除权,
// 红利到账, 红利再投, 收益分配(兑息) and 到期(兑付) under 理财产品权益业务. One class; the table
// in the source holds what differs. The four equity events copy a record to a grouped account
// set through 复制到; the income distribution also splits one over several fund account sets.

#include "lccp_trades/lccp_list_frame.h"

#include <QSet>

namespace tdc {

struct EventListKind;

class LccpEventListFrame : public LccpListFrame {
    Q_OBJECT
    Q_PROPERTY(QObject* acVerify READ publishedVerify)
    Q_PROPERTY(QObject* acUnVerify READ publishedUnVerify)
    Q_PROPERTY(QObject* accfmsadd READ accfmsadd)
public:
    LccpEventListFrame(const EventListKind& kind, QWidget* owner);

    QObject* publishedVerify() const { return actVerify; }
    QObject* publishedUnVerify() const { return actUnVerify; }
    QObject* accfmsadd() const { return actcfmsadd; }
    const EventListKind& kind() const { return kind_; }

    Action* actVerify;
    Action* actUnVerify;
    Action* acCopy;               // on no menu: a 复制到 entry copies through it
    Action* actcfmsadd = nullptr; // 拆分模式新建, the income distribution's only

    // Copies the current record to account set `target` (the 复制到 entry's choice, named `name`).
    void copyToAccountSet(int target, const QString& name);

private:
    bool addRecord(Value& id) override;
    void copyRecord(const Value& id) override;
    void received(RecordSet& records) override;
    void openCurrent(const QString& action);

    const EventListKind& kind_;
    QSet<long long> shownDates_; // rows whose second date shows the first
};

// TLccpShdzForm (赎回到账), TLccpHlcqForm (红利除权), TLccpHldzForm (红利到账), TLccpHlztForm
// (红利再投), TLccpSyfpdxForm (收益分配兑息), TLccpDqdfForm (到期兑付).
class TLccpShdzForm : public LccpEventListFrame {
    Q_OBJECT
public:
    explicit TLccpShdzForm(QWidget* owner);
};
class TLccpHlcqForm : public LccpEventListFrame {
    Q_OBJECT
public:
    explicit TLccpHlcqForm(QWidget* owner);
};
class TLccpHldzForm : public LccpEventListFrame {
    Q_OBJECT
public:
    explicit TLccpHldzForm(QWidget* owner);
};
class TLccpHlztForm : public LccpEventListFrame {
    Q_OBJECT
public:
    explicit TLccpHlztForm(QWidget* owner);
};
class TLccpSyfpdxForm : public LccpEventListFrame {
    Q_OBJECT
public:
    explicit TLccpSyfpdxForm(QWidget* owner);
};
class TLccpDqdfForm : public LccpEventListFrame {
    Q_OBJECT
public:
    explicit TLccpDqdfForm(QWidget* owner);
};

TBaseListFrame* CreateLccpShdzFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpHlcqFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpHldzFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpHlztFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpSyfpdxFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateLccpDqdfFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);

} // namespace tdc
