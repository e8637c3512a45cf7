#pragma once
// 费用计提: one list of the two kinds of fee record of an account set, two-fee accrual rules and
// pre-accrual and amortisation items; the row's fee type picks the dialog.

#include "common/leaf_list_frame.h"

class QWidget;

namespace tdc {

// Whether a fee type is a pre-accrual or amortisation item (any other is a two-fee rule).
bool isAmortisationType(long long lb);

// TfyjtForm (费用计提): the fee-accrual list.
class TfyjtForm : public LeafListFrame {
    Q_OBJECT
    Q_PROPERTY(QObject* actCpy READ actCpy)
    Q_PROPERTY(QObject* acAdd1 READ acAdd1)
    Q_PROPERTY(QObject* acAdd2 READ acAdd2)
public:
    explicit TfyjtForm(QWidget* owner);

    QObject* actCpy() const { return actCopy; }
    QObject* acAdd1() const { return actAdd1; }
    QObject* acAdd2() const { return actAdd2; }

    QWidget* PanelSM;
    Action* actAdd1;
    Action* actAdd2;
    Action* actCopy;

    void acAddYttxExecute();
    void actCopyExecute();
    void actVerifyExecute();
    void actUnVerifyExecute();

private:
    DataSet* load(DataSet* current);
    bool deleteRecord(const NodeId& nodeId);
    // Opens the current row's dialog for an action code ("CK", "FH", "QXFH").
    bool openRow(const NodeId& nodeId, const QString& action);
    bool editRow(const NodeId& nodeId);
};

// A legend strip under a list whose rows need verifying: red for unverified, black for verified.
QWidget* verifyLegend(QWidget* parent);

TBaseListFrame* CreateFyjtFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);

} // namespace tdc
