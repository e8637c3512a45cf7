#pragma once
// The two-fee accrual rule: management, custody, advisory and sales-service fees accrued by rule,
// at a frequency, by a method and a ratio mode, on the account set's or the rule's own
// benchmark dates.

#include "channel/fee_dialog_base.h"
#include "common/field_binding.h"

class QCheckBox;
class QPushButton;

namespace tdc {

// TJtlfSetForm (两费设置): a two-fee accrual rule.
class TJtlfSetForm : public FeeDialog {
    Q_OBJECT
public:
    explicit TJtlfSetForm(QWidget* parent = nullptr);

    // The benchmark-date set of the dialog: the new set of an added or copied rule, else the
    // edited rule's set (drawn when the rule first needs one).
    int newSetNumber = 0;
    int editSetNumber = 0;
    int loadedSetNumber = 0;
    int newId = 0;
    int calendarReadOnly = 0;
    bool copying = false;
    // False once a list of frequencies or methods failed to load: the stored choice is not shown,
    // and an edit would save it away.
    bool listsLoaded = true;
    QString formula;

    QWidget* Panel4;
    QWidget* Panel9;
    QWidget* Panel10;
    QWidget* Panel5;
    QWidget* Panel6;
    QWidget* Panel7;
    ValueCombo* cbbJtpl;
    QPushButton* btnJZR;
    QLabel* lbl3;
    AmountEdit* edtTheDay;
    ValueCombo* cbbJsfs;
    QPushButton* btnJZR2;
    ValueCombo* cbbJtfs;
    QPushButton* btngs;
    QPushButton* btngssm;
    QCheckBox* Checkjt;
    AmountEdit* edtGdjtjs;
    ValueCombo* cbbBlms;
    QLabel* Label2;
    AmountEdit* edtJxtc;
    AmountEdit* edtccll;
    QLabel* lbl4;
    AmountEdit* edtJsts;
    ValueCombo* cmbfdms;
    AmountEdit* edtfdz;

    void cbZTChange();
    void cbbJtplChange();
    void cbbJsfsChange();
    void cbbJtfsChange();
    void cbbBlmsChange();
    void cmbfdmsChange();
    void btngsClick();
    void btngssmClick();
    void btnJZRClick();
    void BtnOkClick();
    bool loadRule(const FeeRecord& record);
    // One row per field: what loads, saves and the view lock.
    std::vector<Binding> fields();
    bool loadDailyMethods();
    void loadMonthlyMethods();

    bool CheckRequired();
    int AddRule();
    bool UpdateRule(long long key);
    void DeleteOwnDates(int setNumber);

private:
    // Fills a list with the codes (BH) and names (MC) that `method` answers.
    void fillCodes(ValueCombo* combo, const QString& method, const QString& caption);
    void loadFrequencies();
    void fillRatioModes();
    // Where a stored rule's fee kind shows, and the subjects or fee number with it.
    void loadFeeKind(const Value& kind);
    // The day of a monthly rule, and the monthly methods it offers.
    void loadDay(const Value& day);
    // Method 21's excess rate shows; any other method hides and clears it.
    void loadExcessRate(const Value& rate);
    // The benchmark-date set a save sends.
    int setNumberToSend(Saving call) const;
    // Whether an edit gives up the rule's own benchmark dates, which then go.
    bool givingUpDates() const;
    Xml ruleParams(Saving call);
    int drawSetNumber();
    QString lastZtbh_;
};

// Entry routines: true when the record was saved, verified or its verification cancelled. An
// add or copy hands back the new record (id and account set).
bool AddJtlf(const QString& ztbh, FeeRecord& key, int flowId);
bool CopyJtlf(FeeRecord& pair, int flowId);
bool EditJtlf(const FeeRecord& pair);
bool OpenJtlf(const FeeRecord& pair, const QString& action);

} // namespace tdc
