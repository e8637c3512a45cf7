#pragma once
// The contract dialog of every project investment. A new contract draws its id first, so that
// its rates can be keyed in before it is saved; it gets a business code (prefix, two year digits,
// a base-36 sequence part) and a flow number, books through a fund account of its account set,
// and hangs on a capital-participation main flow. The kinds differ in captions, controls, the
// attributes they send: a table of kinds holds that; their checks are their own.

#include "common/base_dialog.h"
#include "common/field_binding.h"
#include "platform/gateway_client.h"

#include <QApplication>
#include <QDate>
#include <array>
#include <span>
#include <vector>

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

// The next sequence part of a business code: base 36, digits before letters, carried leftwards
// (0Z9 → 0ZA, A9Z → AA0, 0ZZ → 100); empty for empty text or a character outside 0-9 and A-Z.
QString IncBusinessCode(const QString& code);
// The characters 3 and 4 of a date's yyyymmdd text: the year's last two digits.
QString yearDigits(QDate date);

// The controls of the form. A kind's rows name the ones it shows, in the screen's order; the
// account set, flow number, code and name open every form, the fund account, industry, interest
// and the two accrual shares close it, and the remark comes last.
enum class ContractField : quint8 {
    AccountSet,
    FlowNumber,
    Code,
    Name,
    Date,
    Amount,
    ValueDate,
    Maturity,
    Payment,
    Rates,
    FirstDate,
    Fee,
    BillNumber,
    Ratio,
    Category,
    Accounting,
    Quantity,
    PenaltyRate,
    MaturityAmount,
    Agreement,
    Remark,
    HoldInterest,
    StampDuty,
    Nature,
    Type,
    FundAccount,
    Industry,
    Interest,
    InterestShare,
    SpreadShare,
    MaturityInterest, // a tick beside 是否计提增值税
    Vat,
    // What the saves send that no control holds.
    Id,
    BusinessType,
    SubjectCategory, // kmxflb, by business type
    ClassNumber,     // xflb, the equity buys' class
    MainFlow,
    Counterparty,
    CounterpartyCode,
};
constexpr size_t contractControlCount = size_t(ContractField::Vat) + 1;

// Where a kind's save sends a field; the kind's rows stand in the add's order.
struct ContractSend {
    ContractField field;
    Send send;
};
// A field that the add and the edit both send under one name; `editAt` where the edit sends it
// at another place.
constexpr ContractSend sentAs(ContractField field, const char* name, int editAt = -1) {
    return {field, {.add = name, .edit = name, .editAt = editAt}};
}
// A field that only the add sends: the main flow, which an edit never moves.
constexpr ContractSend addedAs(ContractField field, const char* name) {
    return {field, {.add = name}};
}

// A label and its control; the rows fill the grid two to a line. A row without a label makes a
// control that only carries its stored value.
struct ContractRow {
    ContractField field;
    const char* label;
};

// An investment type that a kind's list offers.
struct TypeChoice {
    const char* caption;
    const char* key;
};

class TProjectContractDialog;

struct ContractKind {
    const char* className;
    const char* caption;     // the form's own caption
    const char* description; // the header line
    const char* addCaption;
    const char* editCaption; // empty: the form's caption stays
    const char* copyCaption;
    const char* viewCaption;
    const char* codePrefix;        // "DK1"; the year digits and the sequence part follow
    bool codeYearFromDatabaseDate; // and an open maturity shows the database date, not the business date
    bool addShowsCostNote;         // a new record's header explains the first disbursement
    const char* defaultName;       // 业务名称 of a new record
    const char* remarkLabel;       // 备注 or 投资用途
    const char* amountMessage;
    const char* addMethod;
    const char* editMethod;
    // After 业务名称 up to the fund account, in the screen's order.
    std::span<const ContractRow> rows;
    bool unscheduledFirst; // 付息方式 offers 不定期 before the dictionary's methods, not after them
    std::span<const ContractSend> sends;
    // What an opened record loads of the item reply: the fields this kind reads, and no others,
    // for a site's gateway answers each item method with its own kind's fields. The base loads
    // them in its order, the fields whose handlers fill others first and last.
    std::span<const ContractField> loads;
    // kmxflb by business type; nullptr where the call sends none.
    QString (*addCategory)(const QString& ywlb);
    QString (*editCategory)(const QString& ywlb);
    const char* itemMethod = "LoansFF_Item";
    const char* loadCaption = nullptr; // of a failed load, add and edit; nullptr: the form's caption
    const char* addCaptionOnError = nullptr;
    const char* editCaptionOnError = nullptr;
    const char* interestLabel = "利  息"; // nullptr: the interest is carried, not shown
    const char* rateButton = "年利率维护";
    std::span<const char* const> hiddenControls = {}; // by name: left out of the screen
    // The investment types offered in an account set whose template is not 9986, and in one whose
    // template is.
    std::span<const TypeChoice> types = {};
    std::span<const TypeChoice> templateTypes = {};
    // What only a family of kinds does while the base builds the form, before the account set is
    // first applied: the kind's own dialog is not built yet then.
    void (*setUp)(TProjectContractDialog& dialog) = nullptr;
    // What only a family of kinds does when the account set changes, before the set's fund
    // accounts are filled; the base's building of the form applies the set too.
    void (*accountSetChanged)(TProjectContractDialog& dialog) = nullptr;
};

// TProjectContractDialog (项目合同): the base of the loan, leasing, bill and equity contracts.
class TProjectContractDialog : public TBaseDialogForm {
    Q_OBJECT
public:
    enum DialogMode { ModeView = 0, ModeAdd = 1, ModeEdit = 2, ModeCopy = 3 };

    TProjectContractDialog(const ContractKind& kind, QWidget* parent = nullptr);
    const ContractKind& kind() const { return kind_; }

    // The add routine's steps: a new id (false when none could be drawn), the defaults, the code.
    bool prepareAdd(const QString& ztbh, const QString& ywlb, int flowId);
    // The open routine's steps: mode, rates copied for a copy, the record loaded (false when it
    // could not be: nothing is shown or saved then).
    bool prepareOpen(const QString& ywlb, const Value& id, int mode, int flowId);

    void cbZTChange();
    // The payment method decides whether the first settlement date may stay open.
    virtual void cbbFxfsChange();
    void dtpDQRQClick();
    void edtJEChange();
    void Lxsrjtblxs();
    void cbTzxzChange();
    void cbTZLXChange();
    void NllbtnClick();
    void btnzlsClick();
    void BtnOkClick();
    // Read-only, under the view caption.
    virtual void SetViewMode();
    void dtpRQChange();
    // Offers the kind's investment types, those of a template 9986 set or the others.
    void fillTypes(bool templateTypes);
    // Whether the chosen account set's template is 9986.
    bool templateIs9986();

    // ---- controls ----
    QLabel* lbl1;
    QToolButton* btnzls;
    BookCombo* cbZT;
    QLineEdit* edtLsbh;
    QLineEdit* edtYWDM;
    QLineEdit* edtYWMC;
    DatePicker* dtpMRRQ;
    AmountEdit* edtJE;
    DatePicker* dtpKSRQ;
    DatePicker* dtpDQRQ;
    ValueCombo* cbbFxfs;
    QPushButton* Nllbtn;
    DatePicker* dtpJXR;
    AmountEdit* edtFY = nullptr;
    QLineEdit* edtJkhth = nullptr;
    QLineEdit* edtTZYT;
    ValueCombo* cbGxcl = nullptr;
    AmountEdit* edtyhs = nullptr;
    ValueCombo* cbBfzh;
    ValueCombo* cbTXHY;
    AmountEdit* edtLX;
    AmountEdit* edtLxsrjtbl;
    AmountEdit* edtJcsrjtbl;
    QCheckBox* chkDQRJX = nullptr;
    QCheckBox* chkSFJTZZS;
    ValueCombo* cbTzxz = nullptr;
    ValueCombo* cbTZLX = nullptr;
    QLabel* lblTZLX = nullptr;
    AmountEdit* edtFXLL = nullptr;
    AmountEdit* edtDQJE = nullptr;
    QLabel* lblMRRQ;
    QLineEdit* edtPJH = nullptr;
    AmountEdit* edtTZBL = nullptr;
    ValueCombo* cbkmxflbmx = nullptr;
    ValueCombo* cbGqhsff = nullptr;
    AmountEdit* edtSl = nullptr;

    // ---- state ----
    int NewID = 0;
    int EditID = 0;
    int Mode = ModeView;
    QString Ywlb;
    int FlowID = 0;
    QString OldZtbh;
    QString OldLsbh;
    QString OldTzlx;
    bool RateEditable = true;
    Value RecordKey;
    QString Dsbh, Jydsbh;

protected:
    // The checks of OK, in the order the operator meets them: the loans', which the other kinds
    // replace with their own.
    virtual bool check();
    // A check whose message asks for input.
    bool requireInput(bool condition, const char* message, QWidget* focus);
    // An open maturity, or one on or after `start`.
    bool maturityNotBefore(const DatePicker* start) const;

    // What a new record of the kind starts with once its id, name and caption are set: the
    // loans' defaults, which the purchases and equity buys replace with their own.
    virtual bool prepareKindAdd(const QString& ztbh);
    // Whether Cancel leaves the rates keyed under a new id; the loans' do not.
    virtual bool keepsRatesOnCancel() const { return false; }
    // What an opened record does once loaded, before it is shown: the loans' copy draws a code
    // and every kind keeps its stored type (`keepStoredType`).
    virtual void prepareKindOpen();
    // The types the account set's template offers, as it changes once the form is built: the
    // kinds' that do so from the start name it in their row (`accountSetChanged`).
    virtual void offerAccountSetTypes() {}
    // What an opened record's list offers where its set's template is 9986, before its stored
    // type is chosen: the list stays as it is.
    virtual void offerOpenedTemplateTypes() {}
    // Whether a main flow picked in the set already chosen refreshes its fund accounts and flow
    // number; the purchases and equity records keep what they have.
    virtual bool refreshesOnSameAccountSet() const { return true; }
    // Whether a code whose sequence part could not be drawn shows its bare start; a purchase
    // shows none rather than one that looks like a code.
    virtual bool codesBareStart() const { return true; }
    void keepStoredType();
    void offerTypes(std::initializer_list<const char*> types);
    void selectStoredType();
    void lockForView();
    // A new record's dates: all on `day`, with an open maturity.
    void startsOn(QDate day);
    void chooseAccountSet(const QString& ztbh);
    void makeBusinessCode(bool keepWhenNone);

    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeControl(ContractField field);
    void layOut();
    QString GetNewLsbh();
    void refreshFlowNumber();
    QString codeStart() const;
    bool loadRecord(const Value& id);
    std::vector<std::pair<ContractField, Binding>> bindings(Saving call);
    std::vector<Binding> loadedFields(std::span<const ContractField> only, bool others);
    std::vector<Binding> sentFields(Saving call);
    CallStatus save(Saving call);
    bool CopyRates(int fromId, int toId);
    int GetRateCount(int id);
    void DeleteRates(int id);

    const ContractKind& kind_;
    // The control of each field; null where the kind has none.
    std::array<QWidget*, contractControlCount> controls_{};
    bool closingByBox_ = false;
};

// The shared shape of the entry routines, for every contract kind.
template <typename Dialog> bool addContract(const QString& ztbh, const QString& ywlb, Value& id, int flowId) {
    Dialog dialog(QApplication::activeWindow());
    id = Value();
    if (!dialog.prepareAdd(ztbh, ywlb, flowId)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    id = Value(dialog.NewID);
    return true;
}
template <typename Dialog> bool openContract(const QString& ywlb, Value& id, int mode, int flowId) {
    Dialog dialog(QApplication::activeWindow());
    if (!dialog.prepareOpen(ywlb, id, mode, flowId)) return false;
    if (dialog.exec() != QDialog::Accepted) return false;
    if (mode == 3) id = Value(dialog.NewID);
    return true;
}

// Opens the rate list of a project record: new and edit id and the caller's mode decide which id
// it keeps rows under; read-only takes 新建, 编辑 and 删除 away.
void showProjectRates(int newId, int editId, int mode, bool readOnly);

} // namespace tdc
