#pragma once
// 资金收付: the direct fund receipts and payments of an account set, each booked from one of its
// fee subjects on a voucher date.

#include "common/leaf_list_frame.h"

#include <QStringList>

namespace tdc {

class BookCombo;

// TRczjsf_ZjzjsfForm (直接资金收付): the receipts and payments list.
class TRczjsf_ZjzjsfForm : public LeafListFrame {
    Q_OBJECT
public:
    explicit TRczjsf_ZjzjsfForm(QWidget* owner);

    BookCombo* cbZt;
    QWidget* PanelSM;

    // The rows the delete checks cover, by record id, in the order they were chosen.
    const QStringList& chosenIds() const { return selected_; }

    void DBGridEh1CellClick(int row, Qt::KeyboardModifiers modifiers);
    void selectAll();
    void acVerifyExecute();
    void acUnVerifyExecute();

private:
    DataSet* load(DataSet* current);
    bool deleteRecord(const NodeId& nodeId);
    void verify(bool on);
    QString rowId(int row) const;

    QString begin_;
    QStringList selected_;
    int anchor_ = -1;
    bool colourByVerification_ = true;
};

TBaseListFrame* CreateRczjsfZjzjsfFrame(QWidget* owner, int ywlb, TGetParamsEvent onGetParams);

} // namespace tdc
