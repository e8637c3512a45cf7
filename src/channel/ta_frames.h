#pragma once
// The three TA lists under the tree root: 资金参与主流水 (the capital-participation main flows,
// whose ids every other record links to), 资金参与退出 (redemptions) and 收益提取 (dividends).
// One class; the table in the source holds what differs.

#include "common/leaf_list_frame.h"

namespace tdc {

struct TaListKind;

class TaListFrame : public LeafListFrame {
    Q_OBJECT
public:
    TaListFrame(const TaListKind& kind, QWidget* owner);

private:
    DataSet* load(DataSet* current);
    bool addRecord(NodeId& nodeId);
    bool deleteRecord(const NodeId& nodeId);

    const TaListKind& kind_;
};

// TTdcpythTAForm (资金参与主流水), TzjcytcForm (资金参与退出), TsytqForm (收益提取).
class TTdcpythTAForm : public TaListFrame {
    Q_OBJECT
public:
    explicit TTdcpythTAForm(QWidget* owner);
};
class TzjcytcForm : public TaListFrame {
    Q_OBJECT
public:
    explicit TzjcytcForm(QWidget* owner);
};
class TsytqForm : public TaListFrame {
    Q_OBJECT
public:
    explicit TsytqForm(QWidget* owner);
};

TBaseListFrame* CreateTdcpythTAFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateZjcytcFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);
TBaseListFrame* CreateSytqFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);

} // namespace tdc
