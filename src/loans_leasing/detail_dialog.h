#pragma once
// The detail rows of a project contract (repayments, sales, additions, transfers, receipts): the
// contract's header shown for reference, and the event's date, principal, stop date, interest
// and fund account. What differs between the families and their types is in tables.

#include "common/base_dialog.h"
#include "common/field_binding.h"
#include "platform/gateway_client.h"

#include <QApplication>
#include <span>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tdc {

class AmountEdit;
class BookCombo;
class DatePicker;
class ValueCombo;

// What a row of a type must carry besides its date: principal or interest, principal, interest.
enum class DetailNeed { PrincipalOrInterest, Principal, Interest };

// One detail type: its captions and which of the optional fields it shows.
struct DetailType {
    int ywlb;
    const char* captionPrefix; // "贷款回款_"; the mode word follows
    const char* description;
    const char* eventLabel;     // 回款日期, 卖出日期, 追加日期, 日期
    const char* principalLabel; // ＊回款本金 …
    const char* interestLabel;
    const char* amountLabel; // 贷款金额, 债权金额, 合同金额
    bool agreementShown = false;
    bool stopDateShown = false;
    bool interestShown = false;
    bool principalShown = false;
    bool expectedInterestShown = false;
    bool stampDutyShown = false;
    bool offsetShown = false;   // 按回款利息冲抵应收利息
    const char* offsetKey = ""; // the remembered state of the offset box, "" when none
    DetailNeed need = DetailNeed::PrincipalOrInterest;
    bool principalCapped = false; // the principal may not exceed the contract's amount
};

// What a detail row's field holds; a family's rows say which of them it loads and sends.
enum class DetailField {
    Id,         // the row's own key, on an edit
    AccountSet, // the contract's account set
    Type,       // the business type
    Date,       // the event's date
    StopDate,   // the stop date of the interest; an unticked one goes as empty text
    Principal,  // the principal or amount
    Interest,   // the interest or income
    ExpectedInterest,
    DueAmount,      // principal and interest together
    ThisMaturity,   // a bill row's own maturity amount
    StampDuty,      // the stamp duty, where the type shows it; 0 elsewhere
    Parent,         // the contract the row belongs to
    BillNumber,     // a bill row's own bill number
    BoughtAmount,   // the purchase's amount
    BoughtMaturity, // the purchase's maturity amount
    FundAccount,
    Offset,       // 1 where the shown offset box is ticked
    FlowNumber,   // the flow number of the contract's list
    Counterparty, // the purchase's counterparty
    Quantity,
    OtherIncome,
    Ratio,
    Zero,  // a field the server needs that this family has no value for: "0"
    Blank, // likewise, as empty text
};

// A field of a family: the item reply's field it loads from (nullptr: not loaded) and its place in
// the add and the edit.
struct DetailRow {
    DetailField field;
    const char* loadsFrom = nullptr;
    Send send = {};
};

struct DetailFamily {
    const char* className;
    const char* agreementLabel;   // 借款合同号 or 合同号
    const char* fundAccountLabel; // ＊资金帐号 or ＊资金账号
    std::span<const DetailType> types;
    // Its fields in the add's order; they load in this order too (the event date before the stop
    // date that falls back on it), the fund account apart.
    std::span<const DetailRow> rows;
    bool computesInterest; // interest through the gateway, stamp duty, the remembered box
    // A discounted purchase's rows: its bill number and maturity amounts, and the account set's
    // bill interest method.
    bool billTerms = false;
    // A leasing row's principal stays within its contract's nominal value.
    bool nominalValue = false;
    const char* offsetSection = "qvLoanInterestComeSet";
    const char* editWord = "修改";
    const char* loadCaption = nullptr; // of a row that could not be read; nullptr: the form's caption
    // An equity investment's follow-ups: quantity, other profit or loss and an income from a
    // ratio, read with the buy record's item method.
    bool equityTerms = false;
    const char* itemMethod = "LoanInterestCome_Item";
    const char* parentMethod = "LoansFF_Item";
    const char* addMethod = "LoanInterestCome_Add";
    const char* editMethod = "LoanInterestCome_Edit";
};

// TProjectDetailDialog (项目明细): the base of the loan, leasing, bill and equity detail dialogs.
class TProjectDetailDialog : public TBaseDialogForm {
    Q_OBJECT
public:
    enum EditModes { ModeNew = 0, ModeEdit = 1, ModeView = 2, ModeCopy = 3 };

    TProjectDetailDialog(const DetailFamily& family, QWidget* parent = nullptr);

    // The add routine's steps; false when the contract could not be read.
    bool prepareAdd(int parentId, const QString& ywlb, const QString& lsbh);
    // The open routine's steps (mode 1 view, 2 edit, 3 copy); false when the row could not be read.
    bool prepareOpen(const QString& ywlb, const Value& id, const QString& lsbh, int mode);

    void ApplyTypeLayout(const QString& ywlb, int modeCode, bool view);
    void cbZTChange();
    void dtpDZRQChange();
    void dtpJXRQChange();
    void CalcInterest();
    void CalcBillInterest();
    void ratioChange();
    void BtnOkClick();
    void SetViewOnly();

    BookCombo* cbZT;
    QLineEdit* edtYWDM;
    QLineEdit* edtYWMC;
    DatePicker* dtpRQ;
    DatePicker* dtpDQRQ;
    AmountEdit* edtDKJE;
    QLineEdit* edtJkhth;
    DatePicker* dtpDZRQ;
    AmountEdit* edtJE;
    DatePicker* dtpJXRQ;
    AmountEdit* edtLX;
    ValueCombo* cbBfzh;
    AmountEdit* edtyhs;
    AmountEdit* edtyjlx;
    QCheckBox* chkCdlx;
    QLineEdit* edtPJH = nullptr;        // this row's bill number
    AmountEdit* edtDQJE = nullptr;      // the purchase's maturity amount
    AmountEdit* edtDqje_This = nullptr; // this row's maturity amount
    ValueCombo* cbGqhsff = nullptr;     // the buy record's accounting method
    ValueCombo* cbkmxflbmx = nullptr;   // the buy record's sub-category
    AmountEdit* edtSl = nullptr;
    AmountEdit* edtQTSYJE = nullptr;
    AmountEdit* edtTZBL = nullptr;
    int Nature = 0; // the buy record's investment nature
    QLabel *lblRQ, *lblDKJE, *lblJkhth, *lblDZRQ, *lblJE, *lblJXRQ, *lblLX, *lblBfzh, *lblyhs, *lblyjlx;

    int ParentID = 0;
    int DetailID = -1;
    QString Ywlb;
    QString Lsbh;
    QString Dsbh;
    Value SavedID;
    Decimal NominalValue = *Decimal::parse(u"999999999999.99"); // until a contract is read
    int EditMode = ModeNew;

protected:
    // OK's checks, one requirement each in the order the operator meets them: the loans' here,
    // the other families' in their dialogs.
    virtual bool check();
    // A requirement of OK, shown as an input hint.
    bool requireInput(bool condition, const QString& message, QWidget* focus);
    // Whether `date` is on or after the contract's date; where not, it is set to that date.
    bool onOrAfterContract(DatePicker* date);
    // What the type needs besides its date: principal or interest, principal or interest alone.
    bool requireNeeded();
    bool fundAccountChosen() const;
    bool hasPrincipal() const;
    bool hasInterest() const;
    const DetailType* type() const;

private:
    void attachHandlers();
    void buildBillLayout(QWidget* panel);
    void buildEquityLayout(QWidget* panel);
    void applyEquityRows();
    void loadOpenedHeader(const RecordSet& row);
    bool spreadsDiscount() const;
    void loadHeader(const RecordSet& row, bool detailRow);
    Binding binding(DetailField field);
    // The family's rows, each with its field's binding.
    std::vector<Binding> bound();
    CallStatus save(Saving call);
    int SaveAdd();
    bool SaveEdit();

    const DetailFamily& family_;
    bool handlersAttached_ = false;
};

// The entry routines of every family, on a dialog class of it.
template <typename Dialog> bool addDetail(int parentId, const QString& ywlb, Value& id, const QString& lsbh) {
    Dialog dialog(QApplication::activeWindow());
    id = Value();
    if (!dialog.prepareAdd(parentId, ywlb, lsbh)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    id = dialog.SavedID;
    return true;
}
template <typename Dialog> bool openDetail(const QString& ywlb, Value& id, const QString& lsbh, int mode) {
    Dialog dialog(QApplication::activeWindow());
    if (!dialog.prepareOpen(ywlb, id, lsbh, mode)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    if (mode == 3) id = dialog.SavedID;
    return true;
}

// TLoanInterestComeSetForm (贷款回款、卖出、追加): a detail row of a loan-family contract.
class TLoanInterestComeSetForm : public TProjectDetailDialog {
    Q_OBJECT
public:
    explicit TLoanInterestComeSetForm(QWidget* parent = nullptr);
};

bool AddLoanInterestCome(int parentId, const QString& ywlb, Value& id, const QString& lsbh);
bool OpenLoanInterestCome(const QString& ywlb, Value& id, const QString& lsbh, int mode);

} // namespace tdc
