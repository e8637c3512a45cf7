#pragma once
// The three TA lists under the tree root: 资金参与主流水 (the capital-participation main flows,
// whose ids every other record links to), 资金参与退出 (redemptions) and 收益提取 (dividends).
// One class; the table in the source holds what differs.

#include "common/base_list_frame.h"
#include "common/frame_context.h"

namespace tdc {

struct TaListKind;

class TaListFrame : public TBaseListFrame {
    Q_OBJECT
    Q_PROPERTY(QObject* acExcel READ acExcel)
    Q_PROPERTY(QObject* acPrint READ acPrint)
public:
    TaListFrame(const TaListKind& kind, QWidget* owner);

    QObject* acExcel() const { return actExcel; }
    QObject* acPrint() const { return actPrint; }
    TGetParamsEvent OnGetParams;

    // The account set and main-flow link of the last load: the add, edit and view calls use them.
    QString ztbh() const { return ztbh_; }
    int linkId() const { return linkId_; }
    DataSet* ADODataSet1;
    Action* actExcel;
    Action* actPrint;

private:
    DataSet* load(DataSet* current);
    bool addRecord(NodeId& nodeId);
    bool deleteRecord(const NodeId& nodeId);
    void exportList();
    void printList();

    const TaListKind& kind_;
    QString ztbh_;
    int linkId_ = 0;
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
