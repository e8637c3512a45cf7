#pragma once
// The TA dialogs of the channel product: subscriptions (the main flows themselves), redemptions
// out of a main flow and dividends paid from one. They share the account set, fund code,
// institution and the sale date one trade day before the confirmation date.

#include "common/base_dialog.h"
#include "common/field_binding.h"

#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tdc {

class AmountEdit;
class BookCombo;
class DatePicker;
class MemoEdit;
class ValueCombo;

// What the three TA dialogs have in common.
class TaDialog : public TBaseDialogForm {
    Q_OBJECT
public:
    explicit TaDialog(QWidget* parent);

    BookCombo* cbZT;
    ValueCombo* cbJJDM;
    DatePicker* dtpYWRQ;
    DatePicker* dtpQRRQ;
    ValueCombo* cbJG;
    QLabel* lbSgrq;

    // The main-flow row of a redemption or dividend, which come out of a main flow; the
    // subscription is one itself and has none.
    QLabel* lbl1 = nullptr;
    QToolButton* btnzls = nullptr;

    bool addMode = false;
    bool viewOnly = false;
    Value recordKey;
    int linkId = 0; // the main flow a redemption or dividend comes out of

    // The fund codes of the account set; a set without any leaves none to choose from.
    void fillFundCodes();
    // The sale date: the trade day before the confirmation date.
    void dtpQRRQChange();
    // The view: `title`, the controls read-only, no OK and Cancel closes.
    void showViewOnly(const QString& title, const QList<QWidget*>& controls);

protected:
    // The account set as a number (the combo's value), 0 when none.
    int fundId() const;
    // Fills the institutions: one empty entry, then "code name". False when the call failed.
    bool fillInstitutions();
    // The date label and the share format of `shares`, from the account set's parameters.
    void applyAccountSet(AmountEdit* shares);
    QString institutionName() const;
    // Adds the main-flow row to the head of the dialog.
    void addMainFlowHead();
    // The main-flow picker: on a choice, the account set and the link follow it.
    bool chooseMainFlow();
    // Whether the account set keeps subscription detail codes.
    bool keepsDetailCodes() const;
    static AmountEdit* amountEdit(QWidget* parent, const char* name,
                                  const QString& format = QStringLiteral(",0.00;-,0.00"));
    // The first checks of every TA record: the account set, then the fund code.
    bool checkAccountAndFund(int flag);
};

// TTTdcpythAAllotForm (TA申购): a capital-participation main flow.
class TTTdcpythAAllotForm : public TaDialog {
    Q_OBJECT
public:
    explicit TTTdcpythAAllotForm(QWidget* parent = nullptr);

    void cbZTChange();
    void CheckBoxClick();
    void BtnOkClick();
    void btnJSFEClick();
    void dtpQXRChange();
    void dtpDQRChange();
    void setDetailCode();
    bool loadRecord();
    // Each field once: its control, its item field, its place in the add and the edit.
    std::vector<Binding> fields();

    AmountEdit* edtSGSL;
    AmountEdit* edtSGJE;
    QPushButton* btnJSFE;
    QLabel* Label4;
    DatePicker* dtpTCRQ;
    QCheckBox* CheckBox;
    QLabel* lbl8;
    AmountEdit* edtsgmxdm;
    QGroupBox* GroupBox2;
    DatePicker* dtpQXR;
    DatePicker* dtpDQR;
    AmountEdit* edtYZTS;
    AmountEdit* edtSYLJSTS;
    AmountEdit* edtXMXYLL;
    AmountEdit* edtCPYQSYL;
    QLineEdit* edtSTXMMC;
    QLineEdit* edtXYBH;
    QLineEdit* edtZLBH;
    AmountEdit* edtXH;
    MemoEdit* edtBZ;
    ValueCombo* edtLX;

    int recordMarker = 0;
    QString loadedSerial;
    int exitDateMode = 1;

private:
    void updateDays();
    // The exit date shows where the settings ask for it; hidden, a stored one is kept as it was.
    void loadExitDate(const Value& exit);
};

// TTARedeemForm (TA赎回): shares taken out of a main flow.
class TTARedeemForm : public TaDialog {
    Q_OBJECT
public:
    explicit TTARedeemForm(QWidget* parent = nullptr);

    void cbZTChange();
    void btnzlsClick();
    void BtnOkClick();
    bool loadRecord();
    void showDetailCode();
    int detailCodeOf(int link) const;
    // The detail-code row shows where the account set keeps detail codes.
    void showDetailCodeRow();
    // Each field once: its control, its item field, its place in the add and the edit.
    std::vector<Binding> fields();

    AmountEdit* edtSHSL;
    AmountEdit* edtSHJE;
    AmountEdit* edtJGSHF;
    AmountEdit* edtJJSHF;
    AmountEdit* edtHDSGF;
    AmountEdit* edtYJTCJE;
    QLabel* Label9;
    AmountEdit* edtShsy;
    QLabel* Label1;
    QLabel* lbl12;
    AmountEdit* edtmxdm;

private:
    // With the redemption income shown the institution stands beside it; without, in its place.
    void placeInstitution(bool incomeShown);
    QGridLayout* grid_ = nullptr;
    int incomeRow_ = 0;
    bool linkStored_ = false; // the loaded record names its main flow
};

// TTABonusForm (TA分红): a dividend paid from a main flow.
class TTABonusForm : public TaDialog {
    Q_OBJECT
public:
    explicit TTABonusForm(QWidget* parent = nullptr);

    void cbZTChange();
    void btnzlsClick();
    void BtnOkClick();
    bool loadRecord();
    // Each field once: its control, its item field, its place in the add and the edit.
    std::vector<Binding> fields();

    AmountEdit* edtFHJE;
    AmountEdit* edtPXJE;
    AmountEdit* edtYjbc;
    AmountEdit* edtWfsy;
};

// Entry routines: true when the operator saved; an add hands the new record's key back.
bool AddTAAllot(const QString& ztbh, Value& id);
bool OpenTAAllot(const Value& id, bool viewOnly);
bool AddTARedeem(const QString& ztbh, Value& id, int flowId);
bool OpenTARedeem(const QString& ztbh, const Value& id, bool viewOnly, int flowId);
bool AddTABonus(const QString& ztbh, Value& id, int flowId);
bool OpenTABonus(const Value& id, bool viewOnly);

} // namespace tdc
