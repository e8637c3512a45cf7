/*
 * Builds, fills, checks and saves one dialog that serves four equity events, with a constant
 * EquityEventKind supplying what differs. An entry routine makes the dialog, which puts the mode
 * and key into its family's TradeUnit, loads a record where there is one and runs modally.
 * Choosing an account set or a security runs handlers that fill the dependent lists and boxes, so
 * those two come before the values that rely on them. OK runs the checks, then saves through
 * fields(), the same map of controls, record fields and request attributes that loading uses.
 */
#include "equity_event_dialog.h"

#include "common/pub_utils.h"
#include "lccp_events/entry_routines.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/focus_watch.h"
#include "platform/gateway_client.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tdc {

// Whether a family keeps the fund account the money went to: shown and required, kept out of
// sight (the set's first account goes with the record), or not at all.
enum class FundAccount { Required, Hidden, None };

// What tells the four equity-event dialogs apart.
struct EquityEventKind {
    // Sent as the ywlb attribute by both the add and the edit. The list tables in event_frames.cpp
    // carry their own copy of the code for copying to another account set, so the two tables have
    // to agree.
    const char* ywlb;
    TradeFamily family;
    const char* date1Label;
    const char* date2Label;
    // The object name given to the second date picker, not a text the operator sees; the ex-rights
    // dialog uses a different one from the other three.
    const char* date2Name;
    const char* amountLabel;
    // The message BtnOkClick shows when the amount is zero, not a default amount.
    const char* zeroAmount;
    FundAccount fundAccount;
    bool reinvested; // shares and investment type, the money-market products, no fund account
};

namespace {

// These live as long as the program, while a dialog lasts for one modal call. Mode and key
// therefore carry over from one dialog of a family to the next, and each opening must set the mode
// afresh.
TradeUnit redemptionMoneyUnit, exRightsUnit, dividendUnit, reinvestedUnit;

// The four events share their item, add and edit methods; each has its own unit.
constexpr TradeFamily eventFamily(const char* name, const char* stem, const char* description,
                                  TradeUnit& unit) {
    // The family keeps the address of the unit, so the argument must be an object that outlives
    // every dialog, as the four units above do. One stem serves as both caption and stem; copy()
    // appends its suffix to the stem.
    return {.objectName = name,
            .caption = stem,
            .stem = stem,
            .description = description,
            .itemMethod = "Lccpqyyw_Item",
            .addMethod = "Lccpqyyw_Add_Yth",
            .editMethod = "Lccpqyyw_Edit_Yth",
            .unit = &unit};
}

// The account is required here, so OK refuses the record until cbBFZH has a value.
const EquityEventKind RedemptionMoney{.ywlb = "1904",
                                      .family =
                                          eventFamily("TLccpShdzEditForm", "理财产品_赎回到账",
                                                      "维护理财产品赎回到账交易记录", redemptionMoneyUnit),
                                      .date1Label = "＊到账日期",
                                      .date2Label = "＊确认日期",
                                      .date2Name = "dtpQr",
                                      .amountLabel = "＊到账金额",
                                      .zeroAmount = "请输入到账金额",
                                      .fundAccount = FundAccount::Required,
                                      .reinvested = false};
// The hidden account is still created, filled and sent with the record, but BtnOkClick does not
// insist on it: the operator could not see the box that a message would point to.
const EquityEventKind ExRights{.ywlb = "1905",
                               .family = eventFamily("TLccpHlcqSetForm", "理财产品_红利除权",
                                                     "维护理财产品红利除权交易记录", exRightsUnit),
                               .date1Label = "＊凭证日期",
                               .date2Label = "＊登记日期",
                               .date2Name = "dtpdjrq",
                               .amountLabel = "＊派送金额",
                               .zeroAmount = "请输入派送金额",
                               .fundAccount = FundAccount::Hidden,
                               .reinvested = false};
const EquityEventKind DividendReceived{.ywlb = "1906",
                                       .family = eventFamily("TLccpHldzEditForm", "理财产品_红利到账",
                                                             "维护理财产品红利到账交易记录", dividendUnit),
                                       .date1Label = "＊凭证日期",
                                       .date2Label = "＊红利结转日期",
                                       .date2Name = "dtpQr",
                                       .amountLabel = "＊到账金额",
                                       .zeroAmount = "请输入到账金额",
                                       .fundAccount = FundAccount::Required,
                                       .reinvested = false};
// FundAccount::None and reinvested belong together here. The first leaves out the account combo,
// the second creates edtFE and cbTZLX, and cbZTChange then fills investment types and derives the
// second date.
const EquityEventKind DividendReinvested{
    .ywlb = "1907",
    .family =
        eventFamily("TLccpHlztEditForm", "理财产品_红利再投", "维护理财产品红利再投交易记录", reinvestedUnit),
    .date1Label = "＊凭证日期",
    .date2Label = "＊红利截止日期",
    .date2Name = "dtpQr",
    .amountLabel = "＊派送金额",
    .zeroAmount = "请输入派送金额",
    .fundAccount = FundAccount::None,
    .reinvested = true};

} // namespace

// The kind is kept by reference, so it must outlive the dialog; the four constants of this source
// do. Controls come first, then the grid rows in display order, then the security list, and only
// then the handlers that react to changes.
TLccpEquityEventDialog::TLccpEquityEventDialog(const EquityEventKind& kind, QWidget* parent)
    : TLccpTradeDialog(kind.family, kind.fundAccount == FundAccount::None ? 0 : WithFundAccount, parent),
      kind_(kind) {
    cbStockCode->setObjectName(QStringLiteral("cbbStockCode"));
    cbStockCode->setToolTip(QStringLiteral("市场代码"));
    edtZqmc = securityNameBox(mainArea);
    cbSC = marketCombo(mainArea);
    dtpDz = datePicker(mainArea, "dtpDz");
    edtJE = amountEdit(mainArea, "edtJE", "999999999999.99");
    // Negative amounts are allowed, down to -999999999999. BtnOkClick refuses only zero, so -500
    // passes its check and 0 does not.
    edtJE->setMinValue(Decimal(-999999999999LL));
    edtJE->setMaxLength(18);
    edtjsbz1 = currencyBox(mainArea, "edtjsbz1");
    // Operators know these dialogs' security boxes in the grey of a locked field.
    for (QWidget* box :
         {static_cast<QWidget*>(edtZqmc), static_cast<QWidget*>(cbSC), static_cast<QWidget*>(edtjsbz1)})
        setFieldColour(box, readOnlyColour);
    dtpQr = datePicker(mainArea, kind.date2Name);

    grid.addRow(QStringLiteral("＊账    套"), cbZT);
    grid.addRow(QStringLiteral("＊市场代码"), cbStockCode);
    grid.addRow(QStringLiteral("证券名称"), edtZqmc);
    grid.addRow(QStringLiteral("交易市场"), cbSC);
    grid.addRow(QString::fromUtf8(kind.date1Label), dtpDz);
    // For the other three families edtFE and cbTZLX stay null, so code that touches them must
    // first test the pointer or kind_.reinvested.
    if (kind.reinvested) {
        edtFE = amountEdit(mainArea, "edtFE", "999999999999.99", 2, QStringLiteral(",0.00"));
        edtFE->setMinValue(Decimal(-999999999999LL));
        edtFE->setMaxLength(18);
        cbTZLX = valueCombo(mainArea, "cbTZLX");
        grid.addRow(QStringLiteral("＊派送份额"), edtFE);
        grid.addRow(QStringLiteral("投资类型"), cbTZLX);
    }
    grid.addRow(QString::fromUtf8(kind.amountLabel), edtJE, edtjsbz1);
    grid.addRow(QString::fromUtf8(kind.date2Label), dtpQr);
    // The base class was asked for this combo only when the kind has a fund account, so a null
    // pointer here means the family keeps none.
    if (cbBFZH) {
        cbBFZH->setObjectName(QStringLiteral("cbBfzh"));
        lblAccount = grid.addRow(QStringLiteral("资金账户"), cbBFZH);
        lblAccount->setObjectName(QStringLiteral("lblAccount"));
        if (kind.fundAccount == FundAccount::Hidden) {
            lblAccount->hide();
            cbBFZH->hide();
        }
    }

    QStringList values, names;
    bool listed = true;
    if (kind.reinvested) {
        const CallResult products =
            invoke(QStringLiteral("GetHblccp"),
                   Xml(QStringLiteral("Param")).set(u"zqlb", "11").set(u"zqlbmx3", "1,2,3"),
                   QStringLiteral("获取货币类理财产品市场代码"));
        // A failure the server explains ends the list there; one without a text leaves it empty.
        listed = products.ok() || products.error.isEmpty();
        // Both lists grow by one entry per row, so a value and its name share an index. With no
        // rows both stay empty.
        for (int row = 0; row < products.rowCount(); ++row) {
            values << products.records->value(row, u"l_zqnm").toString();
            names << products.records->value(row, u"vc_zqmc").toString();
        }
    } else {
        FillStockList(QStringLiteral("11"), QString(), &values, &names);
    }
    // Without the product list no record can pass the security check: the operator can only cancel.
    if (listed) setSecurities(values, names);

    // Entering the combo drops the number, and leaving takes it again from the combo's value. A
    // combo left empty keeps the 0, which BtnOkClick does not accept as a security.
    watchEnterLeave(
        cbStockCode, [this] { Zqnm = 0; }, [this] { cbbStockCodeChange(); });
    // Connected after the security list is filled, so that filling it cannot run these handlers
    // through these connections. The call at the end of the constructor does the account set's
    // work for a set that is already chosen.
    connect(cbZT, &BookCombo::changed, this, &TLccpEquityEventDialog::cbZTChange);
    connect(cbStockCode, &ValueCombo::changed, this, &TLccpEquityEventDialog::cbbStockCodeChange);
    // The shared OK handler knows the trades' checks; these dialogs have their own.
    disconnect(BBtnOK, &QPushButton::clicked, this, nullptr);
    // This has to follow the disconnect, which takes off every slot of this object on the clicked
    // signal; in the other order it would remove this one as well.
    connect(BBtnOK, &QPushButton::clicked, this, &TLccpEquityEventDialog::BtnOkClick);
    if (listed) cbZTChange();
}

// The first date, saved as rq, is the dialog's business date; the second date plays no part in it.
QDate TLccpEquityEventDialog::businessDate() const {
    return dtpDz->date();
}

// Without an account set nothing is filled. For reinvested shares the second date is worked out
// anew from the set and the first date, so dtpDz must hold its date before this runs, and a second
// date typed earlier is replaced. When a record loads, dtpQr's own row comes later in fields() and
// puts the stored date back.
void TLccpEquityEventDialog::cbZTChange() {
    if (!cbZT->hasValue()) return;
    if (cbBFZH) LoadFundAccounts();
    if (!kind_.reinvested) return;
    fillInvestmentTypes();
    dtpQr->setDate(GetTradeDayOffset(cbZT->value(), QString(), -1, dtpDz->date(), 1));
}

// Offers the investment types that fit the chosen account set. It needs cbTZLX, which exists only
// for reinvested shares; cbZTChange returns before this call for the other families.
void TLccpEquityEventDialog::fillInvestmentTypes() {
    if (ReadAccountSysParam(cbZT->value().toInt(), QStringLiteral("JYQS_SFHSTZLX"), QStringLiteral("2"))
        == u"2") {
        // The account set keeps no investment type for reinvested shares.
        cbTZLX->setCurrentIndex(-1);
        // The return skips the template request and the default below, so the combo stays without
        // a choice and its row in fields() sends "0".
        SetControlReadOnly(cbTZLX, true);
        return;
    }
    // Clearing first lets a second fill replace the earlier list instead of adding to it. It also
    // drops the current choice, which is why a default is set at the end.
    const auto fill = [this](std::initializer_list<std::pair<const char*, const char*>> items) {
        cbTZLX->clear();
        for (const auto& [caption, value] : items)
            cbTZLX->addItemValue(QString::fromUtf8(caption), QString::fromLatin1(value));
    };
    fill({{"持有到期", "1"}, {"交易性金融资产", "2"}, {"可供出售", "3"}, {"贷款及应收账款", "4"}});
    // A positive status tells an account set on the newer template, with its own types.
    const CallStatus templateCheck =
        send(QStringLiteral("Check_Ztmb"),
             Xml(QStringLiteral("param")).set(u"FundID", cbZT->value()).set(u"type", "9986"),
             QStringLiteral("获取账套模板类型"));
    // With status 1 the four types give way to 2, 8 and 9; with 0 or a negative status the first
    // list stands.
    if (templateCheck.status > 0)
        fill({{"交易性金融资产", "2"}, {"持有金融资产", "8"}, {"持有待售金融资产", "9"}});
    // Only the modes in which the operator enters data unlock the combo; verifying and viewing
    // leave its state alone.
    if (formMode() == FormMode::New || formMode() == FormMode::Edit || formMode() == FormMode::Copy) {
        SetControlReadOnly(cbTZLX, false);
        cbTZLX->setFocusPolicy(Qt::ClickFocus);
    }
    // Type "2" is in both lists, so the default can be found whichever one was filled. When a
    // record loads, the l_tzlx row follows the account set in fields() and puts the stored type in
    // its place.
    if (!cbTZLX->hasValue()) cbTZLX->setValue(QStringLiteral("2"));
}

void TLccpEquityEventDialog::LoadFundAccounts() {
    FillAccountCodes();
}

// An empty combo leaves Zqnm as it is. Zqnm is taken each time, since entering the combo set it to
// 0, but the server is asked only when securityChanged() says so. This matters because the handler
// runs both on a change and again on leaving. While a record loads, its own fields supply the
// name, currency and market, so no request is sent.
void TLccpEquityEventDialog::cbbStockCodeChange() {
    if (!cbStockCode->hasValue()) return;
    Zqnm = cbStockCode->value().toInt();
    if (!loading && securityChanged()) LoadStockInfo();
}

// Fills the boxes that follow from Zqnm, which the caller must have set, and keeps the security
// code for the save. A security without a currency shows CNY.
void TLccpEquityEventDialog::LoadStockInfo() {
    const CallResult result =
        invoke(QStringLiteral("Stock_Info_Item"), Xml(QStringLiteral("param")).set(u"ItemID", Zqnm),
               QStringLiteral("获取证券信息"));
    if (!result.ok() || result.rowCount() == 0) {
        // Another security's code must not be saved with this one; leaving the combo asks again.
        securityCode.clear();
        forgetAppliedSecurity();
        return;
    }
    securityCode = result.first(u"vc_zqdm").toString();
    edtZqmc->setText(result.first(u"vc_zqjc").toString());
    const QString currency = result.first(u"vc_jsbz").toString();
    edtjsbz1->setText(currency.isEmpty() ? QStringLiteral("CNY") : currency);
    cbSC->setValue(result.first(u"l_sclb").toString());
}

// Reads the record named by unit().key, so the key must be set first. If loadItem gives nothing,
// the controls stay untouched and the calling routine decides by recordLoaded whether to show the
// dialog.
void TLccpEquityEventDialog::LoadRecord() {
    const RecordSetPtr record = loadItem(Xml(QStringLiteral("Param")).set(u"id", int(unit().key.toInt())));
    if (!record) return;
    // Keeps cbbStockCodeChange from asking the server while the rows are applied. That also skips
    // its securityChanged() test, so the call is made below for its effect alone, with the result
    // dropped.
    loading = true;
    loadFields(fields(), *record);
    securityChanged();
    loading = false;
    // Connected only after the fields are loaded. Earlier, putting the first date into an empty
    // second one could count as the operator's choice and clear the flag that was about to be
    // needed.
    connect(dtpQr, &DatePicker::changed, this, [this] { setProperty("secondDateBlank", false); });
}

void TLccpEquityEventDialog::BtnOkClick() {
    // Pressing OK by its shortcut while in the security combo leaves the combo all the same.
    if (cbStockCode->hasFocus()) cbbStockCodeChange();
    // Taken after the combo's handler has run, because Zqnm may still be 0 from entering the
    // combo. The checks below stop at the first that fails, so the operator gets one message at a
    // time. The tests on edtFE and on the fund account are worded to pass for families that lack
    // the control.
    const bool securityFound = Zqnm >= 1 && securityKnown();
    if (!(require(flowId > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
          && require(cbZT->hasValue(), QStringLiteral("请选择账套"), cbZT)
          && require(cbStockCode->hasValue(), QStringLiteral("请选择市场代码"), cbStockCode)
          && require(securityFound, QStringLiteral("市场代码不存在,请重新选择"), cbStockCode)
          && require(!(edtFE && edtFE->value().isZero()), QStringLiteral("请输入派送份额"), edtFE)
          && require(!edtJE->value().isZero(), QString::fromUtf8(kind_.zeroAmount), edtJE)
          && require(kind_.fundAccount != FundAccount::Required || cbBFZH->hasValue(),
                     QStringLiteral("请选择资金账户"), cbBFZH)))
        return;
    if (refusesUnloadedEdit()) return;
    const bool saved = unit().mode == UnitMode::Add    ? SaveNew()
                       : unit().mode == UnitMode::Edit ? SaveChanges()
                                                       : false;
    // A failed save leaves the dialog open with the operator's entries, so OK can be pressed
    // again.
    if (saved) accept();
}

// The one place that ties a control to the field it loads from and the attributes it is saved
// under. A new field belongs here once, and its position decides when it loads. For the three
// families without reinvested shares, the helper below turns the names of the quantity and type
// rows into null.
std::vector<Binding> TLccpEquityEventDialog::fields() {
    // A record loads in the table's order, and that order matters twice: the account set and the
    // security come first, as their handlers fill the lists that the stored account and type are
    // chosen from, and the second date follows the first, which stands in for one never stored.
    // Only the reinvested shares keep their quantity and investment type.
    const auto shares = [this](const char* name) { return kind_.reinvested ? name : nullptr; };
    return {
        keyRow(),
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {cbStockCode,
         "l_zqnm",
         {.add = "zqnm", .edit = "zqnm"},
         [this] { return Value(Zqnm); },
         [this](const Value& stored) {
             cbStockCode->setValue(stored.toString());
             Zqnm = int(stored.toInt());
         }},
        securityCodeRow(),
        {cbSC, "l_sclb", {.add = "sclb", .edit = "sclb"}},
        {edtZqmc, "vc_zqjc"},
        {nullptr, nullptr, {.add = "clbz", .edit = "clbz"}, fixed("1")},
        {nullptr, nullptr, {.add = "ywlb", .edit = "ywlb"}, fixed(kind_.ywlb)},
        {dtpDz, "d_rq", {.add = "rq", .edit = "rq"}},
        {edtJE, "en_jg", {.add = "jg", .edit = "jg"}},
        {edtjsbz1, "vc_jsbz", {.add = "jsbz", .edit = "jsbz"}},
        // The reinvested shares keep no account: the attribute goes empty.
        {cbBFZH, cbBFZH ? "vc_bfzh" : nullptr, {.add = "bfzh", .edit = "bfzh"}, {}, keepingUnlisted(cbBFZH)},
        // A stored record without its second date keeps none until the operator sets one.
        {dtpQr,
         "d_yerq",
         {.add = "yerq", .edit = "yerq"},
         [this] { return property("secondDateBlank").toBool() ? Value(QString()) : Value(dtpQr->date()); },
         [this](const Value& stored) {
             // With an empty stored date the picker shows the first date while the flag is true,
             // and saving sends an empty text. Once the operator changes the picker the flag turns
             // false, and the picker's date is sent. dtpDz must already be loaded, hence its
             // earlier row.
             dtpQr->setDate(stored.isNull() ? dtpDz->date() : stored.toDate());
             setProperty("secondDateBlank", stored.isNull());
         }},
        {edtFE, shares("L_GHSL"), {.add = shares("l_ghsl"), .edit = shares("l_ghsl")}},
        {cbTZLX,
         shares("l_tzlx"),
         {.add = shares("l_tzlx"), .edit = shares("l_tzlx")},
         [this] { return Value(cbTZLX->hasValue() ? cbTZLX->value() : QStringLiteral("0")); },
         [this](const Value& stored) { selectStoredType(stored.toString()); }},
        flowLinkRow("lzqkvglbh"),
    };
}

// A stored investment type stays chosen, under its dictionary caption, where the account set's
// list no longer offers it: an edit must not save "no type" over it. A record without one keeps none.
void TLccpEquityEventDialog::selectStoredType(const QString& type) {
    // "0" is what the investment type row sends when nothing is chosen, so it comes back as no
    // choice and not as a type.
    if (type.isEmpty() || type == u"0") {
        cbTZLX->setCurrentIndex(-1);
        return;
    }
    // For example, a stored "4" is missing from a list of 2, 8 and 9. It is added under its
    // dictionary caption, or under the text "4" if the dictionary lacks it too, and can then be
    // chosen.
    if (cbTZLX->indexOfValue(type) < 0) {
        QStringList keys, captions;
        FillDictItems(QStringLiteral("投资类型"), &keys, &captions);
        const qsizetype known = keys.indexOf(type);
        cbTZLX->addItemValue(known >= 0 ? captions[known] : type, type);
    }
    cbTZLX->setValue(type);
}

// Saving::Add picks the add names of fields(), as Saving::Edit does the edit names in SaveChanges.
// Both take the values from the controls at the moment of saving, so the checks of BtnOkClick must
// come first.
bool TLccpEquityEventDialog::SaveNew() {
    Xml params(QStringLiteral("param"));
    return sendSave(family().addMethod, setFields(params, fields(), Saving::Add), true);
}

bool TLccpEquityEventDialog::SaveChanges() {
    Xml params(QStringLiteral("param"));
    return sendSave(family().editMethod, setFields(params, fields(), Saving::Edit), false);
}

// The dates are set before the account set, because for reinvested shares cbZTChange works out the
// second date from the first. An empty ztbh leaves the account set as the constructor found it.
bool TLccpEquityEventDialog::add(const QString& ztbh, Value& newId, int flow) {
    unit().mode = UnitMode::Add;
    SetMode(FormMode::New);
    flowId = flow;
    dtpDz->setDate(GetDefaultBizDate());
    dtpQr->setDate(dtpDz->date());
    if (!ztbh.isEmpty()) cbZT->setValue(ztbh);
    cbZT->setEntryID(1);
    return showAdd(newId);
}

// If loadCopy fails the dialog is not shown and the result is false.
bool TLccpEquityEventDialog::copy(const Value& id, int flow) {
    return loadCopy(id, flow, QString::fromUtf8(family().stem) + u"_复制") && showModal();
}

// The key must be in the unit before LoadRecord reads it. A record that could not be loaded ends
// the routine with false, without showing an empty dialog to save from.
bool TLccpEquityEventDialog::edit(const Value& id) {
    unit().mode = UnitMode::Edit;
    unit().key = id;
    cbZT->setEntryID(1);
    SetMode(FormMode::Edit);
    LoadRecord();
    return recordLoaded && showModal();
}

// Event lists pass "FH" to verify and "QX" to cancel a verification; any other action, an empty
// one included, opens a view. Mode and form mode are set as a pair in each branch, before the
// record loads.
bool TLccpEquityEventDialog::open(const Value& id, const QString& action) {
    unit().key = id;
    cbZT->setEntryID(0);
    if (action == u"FH") {
        unit().mode = UnitMode::Verify;
        SetMode(FormMode::Verify);
    } else if (action == u"QX") {
        unit().mode = UnitMode::CancelVerify;
        SetMode(FormMode::CancelVerify);
    } else {
        // A view saves nothing, whatever the dialog opened before it did.
        unit().mode = UnitMode::None;
        SetMode(FormMode::View);
        BBtnCancel->setFocus();
    }
    LoadRecord();
    return recordLoaded && showModal();
}

// Each class only picks its constant. The separate types give the entry routine templates a form
// that can be made from a parent alone.
TLccpShdzEditForm::TLccpShdzEditForm(QWidget* parent) : TLccpEquityEventDialog(RedemptionMoney, parent) {}
TLccpHlcqSetForm::TLccpHlcqSetForm(QWidget* parent) : TLccpEquityEventDialog(ExRights, parent) {}
TLccpHldzEditForm::TLccpHldzEditForm(QWidget* parent) : TLccpEquityEventDialog(DividendReceived, parent) {}
TLccpHlztEditForm::TLccpHlztEditForm(QWidget* parent) : TLccpEquityEventDialog(DividendReinvested, parent) {}

bool AddLccpShdz(const QString& ztbh, Value& id, int flowId) {
    return addEventRecord<TLccpShdzEditForm>(ztbh, id, flowId);
}
bool CopyLccpShdz(const Value& id, int flowId) {
    return copyEventRecord<TLccpShdzEditForm>(id, flowId);
}
bool EditLccpShdz(const Value& id) {
    return editEventRecord<TLccpShdzEditForm>(id);
}
bool OpenLccpShdz(const Value& id, const QString& action) {
    return openEventRecord<TLccpShdzEditForm>(id, action);
}
bool AddLccpHlcq(const QString& ztbh, Value& id, int flowId) {
    return addEventRecord<TLccpHlcqSetForm>(ztbh, id, flowId);
}
bool CopyLccpHlcq(const Value& id, int flowId) {
    return copyEventRecord<TLccpHlcqSetForm>(id, flowId);
}
bool EditLccpHlcq(const Value& id) {
    return editEventRecord<TLccpHlcqSetForm>(id);
}
bool OpenLccpHlcq(const Value& id, const QString& action) {
    return openEventRecord<TLccpHlcqSetForm>(id, action);
}
bool AddLccpHldz(const QString& ztbh, Value& id, int flowId) {
    return addEventRecord<TLccpHldzEditForm>(ztbh, id, flowId);
}
bool CopyLccpHldz(const Value& id, int flowId) {
    return copyEventRecord<TLccpHldzEditForm>(id, flowId);
}
bool EditLccpHldz(const Value& id) {
    return editEventRecord<TLccpHldzEditForm>(id);
}
bool OpenLccpHldz(const Value& id, const QString& action) {
    return openEventRecord<TLccpHldzEditForm>(id, action);
}
bool AddLccpHlzt(const QString& ztbh, Value& id, int flowId) {
    return addEventRecord<TLccpHlztEditForm>(ztbh, id, flowId);
}
bool CopyLccpHlzt(const Value& id, int flowId) {
    return copyEventRecord<TLccpHlztEditForm>(id, flowId);
}
bool EditLccpHlzt(const Value& id) {
    return editEventRecord<TLccpHlztEditForm>(id);
}
bool OpenLccpHlzt(const Value& id, const QString& action) {
    return openEventRecord<TLccpHlztEditForm>(id, action);
}

} // namespace tdc
