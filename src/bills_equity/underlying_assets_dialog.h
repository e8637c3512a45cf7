#pragma once
// The underlying assets of an equity investment: one stock movement (in, out, bonus shares in)
// of a security its buy record holds, shown with the buy record's key data.

#include "common/base_dialog.h"

class QLineEdit;

namespace tdc {

class AmountEdit;
class BookCombo;
class DatePicker;
class ValueCombo;

// TUnderlyingAssetsSetFrm (标的资产): a movement of an underlying asset.
class TUnderlyingAssetsSetFrm : public TBaseDialogForm {
    Q_OBJECT
public:
    enum Mode { ModeView = 0, ModeAdd = 1, ModeEdit = 2, ModeCopy = 3 };
    explicit TUnderlyingAssetsSetFrm(int mode, QWidget* parent = nullptr);

    // Loads the movement; false when its call failed (nothing is shown then).
    bool load(int mainId, int ztbh, const QString& rq, int zqnm, int lb);
    void BtnOkClick();

    BookCombo* cbZT;
    QLineEdit *edtYWDM, *edtYWMC;
    DatePicker *dtpMRRQ, *dtpEnd, *dtpRQ, *dtpXSJJRQ;
    AmountEdit *edtDKJE, *edtSl, *edtCB;
    ValueCombo *cbGqhsff, *cbLB, *cbbStockCode;
    int MainID = 0;

private:
    void loadBuyRecord();
    void SetViewMode();
    QString securityCode(const QString& zqnm);
    int SaveAdd();
    bool SaveEdit();

    int mode_;
    // The movement as loaded: the edit names the row it replaces by them.
    QDate oldDate_, oldUnlock_;
    QString oldKind_, oldSecurity_, oldQuantity_, oldCost_;
};

// Mode 0 view, 2 edit, 3 copy (1 adds); true when a save closed the dialog.
bool OpenUnderlyingAssets(int mainId, int ztbh, const QString& rq, int zqnm, int lb, int mode);

} // namespace tdc
