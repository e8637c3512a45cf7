#pragma once
// The equity and income-right leaves: the buy records on the left, the current record's buy row
// and follow-up rows on the right.

#include "loans_leasing/project_frame.h"

namespace tdc {

// TStockEquityInvestmentFrame (股权投资): 股权, 股权收益权, 其他收益权, 其他投资 and 存单.
class TStockEquityInvestmentFrame : public TProjectFrame {
    Q_OBJECT
public:
    explicit TStockEquityInvestmentFrame(QWidget* owner);
    // The investment nature of the current equity buy record, as its follow-ups need it.
    int CurTzxz = 0;
    int currentMasterId() const;
    // A movement of the underlying assets, copied through its dialog. Nothing fills the list or
    // binds the action yet.
    DataSet* adoBdzc;
    Action* AcCopyBdzc;
    void AcCopyBdzcExecute();

protected:
    bool detailAddAllowed() const override;
    void masterLoaded() override;
    void detailLoading() override;
};

void ShowStockEquityInvestmentFrame(QWidget* owner, const QString& typeCode);

} // namespace tdc
