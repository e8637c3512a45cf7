#pragma once
// What the two fee dialogs of the channel product share. Two-fee accrual rules (management,
// custody, advisory and sales-service fees accrued by rule) and pre-accrual and amortisation
// items (a fee total spread over the days of a period) both book between a debit and a credit
// subject or, where the account set keeps fee numbers, under a fee kind and a six-digit fee
// number, and both link to a capital-participation main flow.

#include "common/base_dialog.h"
#include "platform/xml.h"

class QLabel;
class QLineEdit;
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
    void setReadOnly(const QList<QWidget*>& controls);
    // What a save sends as the debit and credit subject and the fee kind: where the account set
    // keeps fee numbers, no debit subject, the fee number in the credit's place and the chosen
    // kind; else the two subjects and the dialog's own kind.
    QString sentDebit() const;
    QString sentCredit() const;
    QString sentFeeKind(const QString& ownKind) const;
    // Shows a loaded record read-only, for viewing ("CK"), verifying ("FH") or cancelling the
    // verification ("QXFH"); true when the verification or its cancellation went through.
    bool showRecord(const char* stem, const QString& action);
    // Call after a control's visibility changed: the dialog takes the height of what shows.
    void adjustHeight();

protected:
    // Several controls on one row of a form, of which some may be hidden in turn.
    static QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> controls);
    // A row whose label keeps its established name.
    static void namedRow(FormGrid& grid, const char* name, const QString& label, QWidget* field);
    static ValueCombo* valueCombo(QWidget* parent, const char* name,
                                  std::initializer_list<std::pair<const char*, const char*>> items);
    static AmountEdit* amount(QWidget* parent, const char* name, const QString& format, int decimals,
                              int maxLength);

    // The period guards: a typed date is checked at once, a date chosen in the calendar when
    // the calendar closes; a refused date goes back to what it was.
    void watchDates(bool endOptional);
    virtual void datesChanged() {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool endDateUsed() const;

private:
    void pickSubject(QString& code, ValueCombo* combo);
    void dateChanged(DatePicker* picker);
    void checkDates(DatePicker* picker);

    bool endOptional_ = false;
    QDate rememberedBegin_, rememberedEnd_;
    bool pendingBegin_ = false, pendingEnd_ = false;
};

} // namespace tdc
