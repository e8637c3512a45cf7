#pragma once
// What the eight wealth-product trade dialogs share: the entry-routine pattern with its unit
// mode and record key, the form modes and their captions, the record load, the main-flow link
// (the only way to change the account set), the security, fund-account and counterparty lists
// with the automatic creation of a counterparty typed by hand, the first OK checks, and for the
// interest-bearing families the rate rows kept on the server under the trade's item number.

#include "common/base_dialog.h"
#include "common/field_binding.h"

#include "platform/book_combo.h"
#include "platform/xml.h"

#include <QApplication>
#include <QHash>
#include <optional>

class QToolButton;

namespace tdc {

class AmountEdit;
class DatePicker;
class ValueCombo;

enum class FormMode : quint8 { View = 0, New = 1, Edit = 2, Verify = 3, CancelVerify = 4, Copy = 5 };

// What a family's last entry routine did: added or copied, edited, verified, cancelled a
// verification, viewed a confirmation, or split an income distribution over account sets.
enum class UnitMode : quint8 {
    None = 0,
    Add = 1,
    Edit = 2,
    Verify = 3,
    CancelVerify = 4,
    ConfirmationView = 5,
    Split = 11
};

// The unit state of a family: its last mode and the key of the record in hand. It outlives the
// dialogs, as operators expect the next dialog of a family to know the last one's record.
struct TradeUnit {
    UnitMode mode = UnitMode::None;
    Value key;
};

// What differs between the families in the shared pattern.
struct TradeFamily {
    const char* objectName;
    const char* caption;     // the dialog's caption before a mode is set
    const char* stem;        // the mode captions: stem + "_新建" …
    const char* description; // the header's line
    const char* itemMethod;
    const char* addMethod;
    const char* editMethod;
    TradeUnit* unit;
};

class TLccpTradeDialog : public TBaseDialogForm {
    Q_OBJECT
public:
    enum Part { WithCounterparty = 1, WithFundAccount = 2 };
    TLccpTradeDialog(const TradeFamily& family, int parts, QWidget* parent);

    const TradeFamily& family() const { return family_; }
    TradeUnit& unit() const { return *family_.unit; }

    virtual void SetMode(FormMode mode);
    // Loads the record of the unit's key; a record that did not load is never saved over.
    virtual void LoadRecord() = 0;
    FormMode formMode() const { return formMode_; }
    // Automatic recalculation runs only while adding, editing or copying, never while loading.
    bool canRecalculate() const;

    // ---- the shared handlers ----
    void btnzlsClick();
    void SpeedButton1Click();
    void FillAccountCodes(const QString& caption = QStringLiteral("获取账户信息"));
    // An edit saves only over a record that loaded whole, or it would store the defaults and an
    // empty account over what is there: OK says so and refuses.
    bool refusesUnloadedEdit();
    void FillCounterparties();
    void BBtnOKClick();
    // The shown items of the security combo, all of them, from its master lists.
    void setSecurities(const QStringList& values, const QStringList& captions);

    // The Add routine's last step: no account set means no dialog.
    bool showAdd(Value& id);
    bool showModal();
    // The copy routines' start: record `id` loaded as a new record on `flowId` (its own link wins),
    // under `caption` when the copy has a caption of its own.
    bool loadCopy(const Value& id, int flowId, const QString& caption = QString());
    // The first settlement date: checked shows its date, unchecked a blank field.
    void setFirstSettlement(const Value& date);

    // Draws the item number of a new or copied record; nothing when the call failed (shown).
    static std::optional<int> GetLccpPublicSeq();

    QLabel* lbl1;
    QToolButton* btnzls;
    BookCombo* cbZT;
    ValueCombo* cbStockCode;
    ValueCombo* cbBFZH = nullptr;
    ValueCombo* cbJyds = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    bool loading = false;
    bool verifySwitch = false;
    int flowId = 0;
    QString securityCode;
    QString counterpartyCode;
    Value newKey;
    bool recordLoaded = false;
    bool accountsLoaded = true; // false once the account list failed: the stored account is not shown
    int itemNumber = 0;
    QString zzms = QStringLiteral("1"); // the account set's LCCP_ZZMS
    QString sylb;                       // the security's income type

    // ---- rate rows of the interest-bearing families ----
    QString ratesText;
    bool ratesEdited = false;
    QString rateKind;   // the security's L_JXFS; "2" floating
    QString annualRate; // the security's EN_NLL
    QPushButton* btnNLL = nullptr;
    DatePicker* dtpQXR = nullptr;
    DatePicker* dtpDQR = nullptr;
    ValueCombo* cbbJXFF = nullptr;
    ValueCombo* cbbJXPL = nullptr;
    ValueCombo* cbbJXFS = nullptr;
    DatePicker* dtpJXRQ = nullptr;

protected:
    // The family's part of the OK checks, after the main flow, account set and security.
    virtual bool checkFamily() { return true; }
    // Whether a name typed into the counterparty combo becomes a new counterparty.
    virtual bool createsTypedCounterparty() const { return cbJyds != nullptr; }
    virtual bool SaveNew() = 0;
    virtual bool SaveChanges() = 0;
    // The date handed to the main-flow picker.
    virtual QDate businessDate() const = 0;

    // The item method's parameters: the record's key and, when `verifying`, what the record is
    // read for (a view or verification as it stands, an edit for change); `sendsChecked` adds
    // the verify switch.
    Xml itemParams(bool verifying, bool sendsChecked = false) const;
    // Sends the family's item method; the first row, or nothing (a failure shown).
    RecordSetPtr loadItem(const Xml& params);
    // Viewing, editing or verifying a matched business shows only its buy record.
    bool showsMatchedBuyRecordOnly() const;
    // Fills controls from fields; a stored amount keeps every decimal it was saved with.
    void fillFrom(const RecordSet& record, const QList<QWidget*>& controls, const QStringList& fields);
    // Fills the bound rows from their fields in the table's order, as `fillFrom` does each one; with
    // `only`, just the rows of those controls (the account set and security that lists follow).
    void fillFrom(const RecordSet& record, std::span<const Binding> rows, const QList<QWidget*>& only = {});
    // The rows every trade has: the security's code, as its properties gave it (add and edit), and
    // the main flow, which only the add sends under `attribute`: an edit never moves a record.
    Binding securityCodeRow();
    // The record's key, which only an edit sends, under `attribute`.
    Binding keyRow(const char* attribute = "id");
    Binding flowLinkRow(const char* attribute);
    // The rate panel's terms, in the order every interest-bearing trade sends them; the first
    // settlement date goes under `firstSettlement`.
    std::vector<Binding> rateTermRows(const char* firstSettlement);
    // Sends an add or edit; a status of 0 or more is the record's key.
    bool sendSave(const char* method, const Xml& params, bool adding);
    // Whether the security's properties were found for the chosen security.
    bool securityKnown() const { return !securityCode.isEmpty(); }
    // Whether `value` differs from what was last applied, noting it: leaving the combo
    // unchanged must not apply the security again over typed terms and confirmed rates.
    bool securityChanged();
    void forgetAppliedSecurity() { appliedSecurity_.reset(); }

    void readZzms();
    void reloadRates();
    void dropPendingRates();
    // The first rate row of a newly chosen security: fixed at `start`, or the product's floating
    // schedule.
    void createPendingRates(QDate start);
    // A fixed first row follows the date, unless the operator confirmed the rows already.
    void movePendingRates(QDate start);
    void btnNLLClick();
    // After a save: the confirmed rows (and a copy's rows) go to the server under the item.
    void saveRates();
    void drawItemNumberIfNone();
    // The chosen security's properties; nothing when the call fails or finds none, and then no
    // code is kept: another security's code must not be saved with this one.
    RecordSetPtr fetchSecurity();
    // The security's settlement currency in each box, "CNY" when it has none.
    static void showCurrency(const RecordSet& security, std::initializer_list<QLineEdit*> boxes);
    // The terms that follow the security: maturity, frequency, rate kind and rate, income type;
    // for a new record also the calculation basis and the first settlement date.
    void applyRateTerms(const RecordSet& security, bool newTerms);

    // The height follows the panels shown: now when the dialog is on screen, else when it shows.
    void fitToContents();
    // Puts a panel of further fields (rates, a sale's buy records) in the column beside the main
    // fields; Tab reaches it after them.
    void addPanel(QWidget* panel);
    void showEvent(QShowEvent* event) override;
    // Esc is the Cancel button, pending rate rows included; Ctrl+Y and the close box are not.
    void keyPressEvent(QKeyEvent* event) override;

    static AmountEdit* amountEdit(QWidget* parent, const char* name, const char* cap, int decimals = 2,
                                  const QString& format = QStringLiteral(",0.00;-,0.00"));
    // What the security tells, never typed, stands apart from the grey of a locked field: its
    // currency, its name and its market are shown in the information colour.
    static QLineEdit* currencyBox(QWidget* parent, const char* name);
    QLineEdit* securityNameBox(QWidget* parent);
    // The market list of the dictionary, shown only.
    ValueCombo* marketCombo(QWidget* parent);
    // The clearing amount, computed from the amounts: shown only, unless the operator may
    // `typeOver` it (the next amount change computes it again).
    AmountEdit* clearingAmountEdit(QWidget* parent, bool typeOver = false);
    static DatePicker* datePicker(QWidget* parent, const char* name);
    static ValueCombo* valueCombo(QWidget* parent, const char* name);
    // The calculation-basis list: eight keys with their captions from dictionary 10317.
    static void fillCalculationBasis(ValueCombo* combo);
    static void fillFrequencies(ValueCombo* combo);
    // The interest terms of a rate panel, as rows of `grid`: the rate-list button, value and
    // maturity dates, interest method, frequency, basis and first settlement date. Returns the
    // labels and controls of those rows.
    QList<QWidget*> addRateTerms(FormGrid& grid, QWidget* parent, const QString& frequencyLabel);

    QWidget* mainArea;
    FormGrid grid;

private:
    const TradeFamily& family_;
    QWidget* sideColumn_ = nullptr;
    QList<QWidget*> panels_;
    FormMode formMode_ = FormMode::New;
    std::optional<QString> appliedSecurity_;
    QHash<QString, QString> createdCounterparties_;
    bool copiedRates_ = false;

public:
    // A copy's rate rows are saved under its new item number even when not edited.
    void markCopiedRates() { copiedRates_ = true; }
};

// The Edit routine: the record of `id` for change.
template <typename Form> bool editTradeRecord(const Value& id) {
    Form form(QApplication::activeWindow());
    form.unit().mode = UnitMode::Edit;
    form.cbZT->setEntryID(1);
    form.unit().key = id;
    form.SetMode(FormMode::Edit);
    form.LoadRecord();
    return form.showModal();
}

// The Open routine: "CK" view, "FH" verify, "QX" cancel verification. Only OK returns true,
// which none of these modes does: verifying these records records nothing.
template <typename Form>
bool openTradeRecord(const Value& id, const QString& action, bool viewMarksUnit, bool detachPicker) {
    Form form(QApplication::activeWindow());
    form.unit().key = id;
    if (action == u"CK") {
        form.cbZT->setEntryID(0);
        form.SetMode(FormMode::View);
        if (viewMarksUnit) form.unit().mode = UnitMode::ConfirmationView;
    } else if (action == u"FH") {
        form.SetMode(FormMode::Verify);
        form.unit().mode = UnitMode::Verify;
        form.cbZT->setEntryID(0);
    } else if (action == u"QX") {
        form.unit().mode = UnitMode::CancelVerify;
        form.cbZT->setEntryID(0);
        form.SetMode(FormMode::CancelVerify);
    }
    form.LoadRecord();
    if (detachPicker) form.setProperty("pickerDetached", true);
    return form.showModal();
}

} // namespace tdc
