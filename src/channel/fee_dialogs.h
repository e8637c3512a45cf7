#pragma once
// The two fee dialogs of the channel product: two-fee accrual rules (management, custody,
// advisory and sales-service fees accrued by rule) and pre-accrual and amortisation items (a
// fee total spread over the days of a period). Both book between a debit and a credit subject
// or, where the account set keeps fee numbers, under a fee kind and a six-digit fee number, and
// both link to a capital-participation main flow.

#include "common/base_dialog.h"
#include "platform/xml.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tdc {

class AmountEdit;
class BookCombo;
class DatePicker;
class ValueCombo;

// What an entry routine is opened for.
enum class FeeMode { New = 1, Edit = 2, Verify = 3, CancelVerify = 4, Copy = 5 };

// The record pair a list hands to the fee dialogs: the item id and its account set.
struct FeeRecord {
    long long id = 0;
    int ztbh = 0;
};

// The next fee number after the largest one in use: "000001" for none, one-digit results padded
// to six places, longer ones unpadded, and "999999" once the numbers run out or the largest is
// not a number.
QString nextFeeNumberAfter(const QString& largest);

// What the two fee dialogs share: account set, main flow, summary, period, subjects or fee
// numbers, the duplicate check of a fee number, the date guards and the verify calls.
class FeeDialog : public TBaseDialogForm {
    Q_OBJECT
public:
    FeeDialog(const QString& flowLabelName, QWidget* parent);

    FeeMode mode = FeeMode::New;
    long long recordKey = 0;
    int linkId = 0;
    QString debitCode, creditCode;
    QString loadedFeeNumber, loadedFeeKind;
    QString feeNumberMode = QStringLiteral("0");
    bool feeNumbers() const { return feeNumberMode != u"0"; }

    QLabel* flowLabel;
    QToolButton* btnzls;
    BookCombo* cbZT;
    QLineEdit* edtZy;
    DatePicker* dtpBegin;
    DatePicker* dtpEnd;
    QLabel* lbl1;
    QLabel* lbl2;
    ValueCombo* cbbJFKM;
    QToolButton* btnjfkm;
    ValueCombo* cbbDfkm;
    QToolButton* btndfkm;
    ValueCombo* cbbFylb;
    QLineEdit* edtFybh;

    void btnzlsClick();
    void btnjfkmClick();
    void btndfkmClick();
    void cbbFylbChange();
    // Fills both subject lists with the account set's leaf subjects.
    void loadSubjects(const QString& ztbh);
    // The next fee number for the chosen kind; empty when it cannot be told.
    QString nextFeeNumber();
    // Whether the fee number may be saved without asking: unchanged from the loaded record, or
    // not in use.
    bool feeNumberUnique();
    // Shows the fee kind and number in place of the subjects, or the subjects again.
    void showFeeNumberFields(bool on);
    // Verify or cancel the verification of the record in `ztbh`; true when it went through.
    bool verifyCall(bool verify, const QString& ztbh);
    // Makes controls read-only in the grey of a view.
    void setReadOnly(std::initializer_list<QWidget*> controls);
    // Shows a loaded record read-only, for viewing ("CK"), verifying ("FH") or cancelling the
    // verification ("QXFH"); true when the verification or its cancellation went through.
    bool showRecord(const char* stem, const QString& action);
    // Call after a control's visibility changed: the dialog takes the height of what shows.
    void adjustHeight();

protected:
    // The period guards: a typed date is checked at once, a date chosen in the calendar when
    // the calendar closes; a refused date goes back to what it was.
    void watchDates(bool endOptional);
    virtual void datesChanged() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool endDateUsed() const;
    bool focusedAfterCheck(bool condition, const QString& message, QWidget* focus, const QString& caption,
                           int flags);

private:
    void pickSubject(QString& code, ValueCombo* combo);
    void dateChanged(DatePicker* picker);
    void checkDates(DatePicker* picker);

    bool endOptional_ = false;
    QDate rememberedBegin_, rememberedEnd_;
    bool pendingBegin_ = false, pendingEnd_ = false;
};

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
    bool loadDailyMethods();
    void loadMonthlyMethods();

    bool CheckRequired();
    int AddRule();
    bool UpdateRule(long long key);
    void DeleteOwnDates(int setNumber);

private:
    void loadFrequencies();
    void fillRatioModes();
    Xml ruleParams(bool adding) const;
    int drawSetNumber();
    QString lastZtbh_;
};

// TYttxsetForm (预提摊销设置): a pre-accrual or amortisation item.
class TYttxsetForm : public FeeDialog {
    Q_OBJECT
public:
    explicit TYttxsetForm(QWidget* parent = nullptr);

    QString accountSetType = QStringLiteral("1");
    int newId = 0;

    ValueCombo* cbZT_FZ;
    AmountEdit* edtJsts;
    ValueCombo* cbbJtpl;
    AmountEdit* edtFy;

    void cbZTChange();
    void BtnOkClick();
    bool loadItem(const FeeRecord& record, bool allGroups);
    // The account set the item is saved and verified in.
    QString saveSet() const;

protected:
    void datesChanged() override;

private:
    bool validate();
};

// Entry routines: true when the record was saved, verified or its verification cancelled. An
// add or copy hands back the new record (id and account set).
bool AddJtlf(const QString& ztbh, FeeRecord& key, int flowId);
bool CopyJtlf(FeeRecord& pair, int flowId);
bool EditJtlf(const FeeRecord& pair);
bool OpenJtlf(const FeeRecord& pair, const QString& action);
bool AddYttx(const QString& ztbh, FeeRecord& key, int flowId);
bool CopyYttx(FeeRecord& pair, const QString& ztlx, int flowId);
bool EditYttx(const FeeRecord& pair, const QString& ztlx);
bool OpenYttx(const FeeRecord& pair, const QString& ztlx, const QString& action);

} // namespace tdc
