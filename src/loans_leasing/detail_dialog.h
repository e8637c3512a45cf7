#pragma once
// The detail rows of a project contract (repayments, sales, additions, transfers, receipts): the
// contract's header shown for reference, and the event's date, principal, stop date, interest
// and fund account. What differs between the families and their types is in tables.

#include "common/base_dialog.h"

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

enum class DetailCheck {
    EventAfterContract, // the event date on or after the contract date
    StopAfterContract,
    FundAccount,
    PrincipalWithinContract, // the capped types: within the contract's amount
    PrincipalWithinNominal,  // the capped types: within the contract's amount due
    PrincipalOrInterest,     // the types that need one of them
    Principal,               // the types that need a principal
    Interest,                // the types that need interest
    // A bill or forfaiting row: the purchase date bounds both dates, and what is shown is needed.
    EventAfterPurchase,
    StopAfterPurchase,
    ShownInterest,
    Amount,
    // An equity follow-up's.
    EventAfterBuy,
    StopAfterBuy,
    AmountAndIncome,
};

struct DetailFamily {
    const char* className;
    const char* agreementLabel;   // 借款合同号 or 合同号
    const char* fundAccountLabel; // ＊资金帐号 or ＊资金账号
    std::span<const DetailType> types;
    std::span<const DetailCheck> checks;
    std::span<const char* const> addAttributes;
    std::span<const char* const> editAttributes;
    bool computesInterest; // interest through the gateway, stamp duty, the remembered box
    // A discounted purchase's rows: its bill number and maturity amounts, and the account set's
    // bill interest method.
    bool billTerms = false;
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

private:
    const DetailType* type() const;
    void attachHandlers();
    void buildBillLayout(QWidget* panel);
    void buildEquityLayout(QWidget* panel);
    void applyEquityRows();
    bool prepareEquityOpen(const Value& id);
    bool spreadsDiscount() const;
    void loadHeader(const RecordSet& row, bool detailRow);
    bool check(DetailCheck which);
    QString attribute(const QString& name) const;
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
