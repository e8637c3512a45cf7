/*
 * Dialogs for two payout events, income distribution and maturity payment, run by one class whose
 * PayoutKind table holds their differences. A free function at the end builds the form and opens
 * it to add, copy, edit, view or verify; refresh() then fetches what depends on the chosen account
 * set, security and voucher date. BBtnOKClick checks the input and, by the unit's mode, saves
 * through SaveNew, SaveChanges or saveSplit. The fields() table serves both loading and ordinary
 * saving, while a split builds its own requests. The mode and key live in a unit per event kind
 * that outlasts the dialog, so they must be set before the record is loaded.
 */
#include "payout_dialog.h"

#include "common/column_spec.h"
#include "common/pub_utils.h"
#include "lccp_events/entry_routines.h"
#include "lccp_trades/buy_record_pane.h"
#include "lccp_trades/security_list.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/focus_watch.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tdc {

// What tells the income-distribution and maturity dialogs apart.
struct PayoutKind {
    // Goes out unchanged as the ywlb attribute of an add or edit request, by way of fields().
    const char* ywlb;
    TradeFamily family;
    // Beyond the labels, this decides which amounts BBtnOKClick demands, whether date changes move
    // the cut-off date, and under which attribute the quantity is sent.
    bool maturity;
    // The ＊ in a label marks a required field and has to agree with amountsGiven in BBtnOKClick:
    // principal and quantity for a maturity, interest for a distribution.
    const char* principalLabel;
    const char* interestLabel;
    // Object name given to the quantity edit, which is a single control in the class but is named
    // differently by kind.
    const char* quantityName;
    const char* quantityLabel;
    int quantityDecimals;
    const char* quantityFormat;
    // These last three captions are passed along with a call: copying, loading the buy records and
    // asking for the latest business date.
    const char* copyCaption;
    const char* buyRecordCaption;
    const char* latestCaption;
};

namespace {

// The families below point at these, so a mode or key set by one dialog is still there when the
// next of its kind opens. The add, edit, open and split paths therefore set the mode anew.
TradeUnit distributionUnit, maturityUnit;

// Interest is the required amount here. The quantity is optional and has four decimals.
const PayoutKind Distribution{.ywlb = "1908",
                              .family = {.objectName = "TLccpSyfpdxSetForm",
                                         .caption = "收益分配兑息",
                                         .stem = "收益分配兑息",
                                         .description = "维护理财产品收益分配兑息交易记录",
                                         .itemMethod = "LccpSyfpdx_Item_Yth",
                                         .addMethod = "LccpSyfpdx_Add_Yth",
                                         .editMethod = "LccpSyfpdx_Edit_Yth",
                                         .unit = &distributionUnit},
                              .maturity = false,
                              .principalLabel = "到账本金",
                              .interestLabel = "＊到账利息",
                              .quantityName = "edtDZSL",
                              .quantityLabel = "到账数量",
                              .quantityDecimals = 4,
                              .quantityFormat = ",0.0000;-,0.0000",
                              .copyCaption = "收益分配兑息",
                              .buyRecordCaption = "获取兑息记录",
                              .latestCaption = "获取兑息的最大日期"};
// Principal and quantity are required here and interest is optional, the reverse of the
// distribution. The quantity has two decimals.
const PayoutKind MaturityPayment{.ywlb = "1909",
                                 .family = {.objectName = "TLccpDqdfSetForm",
                                            .caption = "到期兑付",
                                            .stem = "到期兑付",
                                            .description = "维护理财产品到期兑付交易记录",
                                            .itemMethod = "LccpDqdf_Item_Yth",
                                            .addMethod = "LccpDqdf_Add_Yth",
                                            .editMethod = "LccpDqdf_Edit_Yth",
                                            .unit = &maturityUnit},
                                 .maturity = true,
                                 .principalLabel = "＊转出成本",
                                 .interestLabel = "转出利息",
                                 .quantityName = "edtSL",
                                 .quantityLabel = "＊转出数量",
                                 .quantityDecimals = 2,
                                 .quantityFormat = ",0.00;-,0.00",
                                 .copyCaption = "到期兑付_新建",
                                 .buyRecordCaption = "获取理财产品买入记录",
                                 .latestCaption = "获取到期兑付流水的最大日期"};

// The amount format gives two to five decimals: 1234.5 shows as 1,234.50 and 1234.56789 in full.
const ColumnSpec BuyRecordColumns[] = {
    {"l_ztbh", "账套", 160, Align::Left},
    {"vc_zqdm", "证券代码", 80},
    {"vc_zqjc", "证券简称", 120},
    {"d_rq", "买入日期", 80, Align::Center},
    {"en_je", "余额", 120, Align::Right, "#,##0.00###"},
};

// The names of a warning, each followed by `separator`, until the text passes 150 characters.
void appendName(QString& names, const QString& name, const QString& separator) {
    // The length limit is kept by the callers, who test it before adding a name. A text of 148
    // characters thus still takes one more name and may end beyond 150.
    names += name + separator;
}

} // namespace

// Builds the controls, lays them out, fills the securities and then connects the handlers, so
// filling the list does not yet reach them.
TLccpPayoutDialog::TLccpPayoutDialog(const PayoutKind& kind, QWidget* parent)
    : TLccpTradeDialog(kind.family, WithFundAccount, parent), kind_(kind) {
    edtZqmc = securityNameBox(mainArea);
    dtpPZRQ = datePicker(mainArea, "dtpPZRQ");
    edtDZJE = amountEdit(mainArea, "edtDZJE", "999999999999.99");
    edtJSBZ1 = currencyBox(mainArea, "edtJSBZ1");
    cbBFZH->setObjectName(QStringLiteral("cbbBFZH"));
    edtLX = amountEdit(mainArea, "edtLX", "999999999999.99");
    edtJSBZ2 = currencyBox(mainArea, "edtJSBZ2");
    dtpJZRQ = datePicker(mainArea, "dtpJZRQ");
    dtpDZRQ = datePicker(mainArea, "dtpDZRQ");
    // An upper limit is given for the maturity's quantity; the distribution passes none.
    quantity = amountEdit(mainArea, kind.quantityName, kind.maturity ? "999999999999.99" : nullptr,
                          kind.quantityDecimals, QString::fromLatin1(kind.quantityFormat));
    // Reversals are entered as negative amounts; only zero is refused.
    for (AmountEdit* amount : {edtDZJE, edtLX, quantity})
        amount->setMinValue(Decimal(-999999999999LL));

    grid.addRow(QStringLiteral("＊账   套"), cbZT);
    grid.addRow(QStringLiteral("＊证券代码"), cbStockCode);
    grid.addRow(QStringLiteral("证券名称"), edtZqmc);
    grid.addRow(QStringLiteral("＊凭证日期"), dtpPZRQ);
    grid.addRow(QString::fromUtf8(kind.principalLabel), edtDZJE, edtJSBZ1);
    grid.addRow(QString::fromUtf8(kind.interestLabel), edtLX, edtJSBZ2);
    grid.addRow(QString::fromUtf8(kind.quantityLabel), quantity);
    grid.addRow(QStringLiteral("利息截止日期"), dtpJZRQ);
    grid.addRow(QStringLiteral("＊到账日期"), dtpDZRQ);
    // The label is kept because addSplit hides it together with the account box.
    lblBFZH = grid.addRow(QStringLiteral("本方账号"), cbBFZH);
    lblBFZH->setObjectName(QStringLiteral("lblBFZH"));

    Panel_Sell = new QFrame(body());
    Panel_Sell->setObjectName(QStringLiteral("Panel_Sell"));
    auto* sellLayout = new QVBoxLayout(Panel_Sell);
    sellLayout->setContentsMargins(0, 0, 0, 0);
    MrjlFrame = new TMrjlPane(Panel_Sell);
    // The pane comes with its own popup menu. It is emptied, and context menus are switched off on
    // both the pane and its grid, so that here the records can be looked at and picked but not
    // worked on through a menu.
    MrjlFrame->PopupMenu1->clear();
    MrjlFrame->setContextMenuPolicy(Qt::NoContextMenu);
    MrjlFrame->DBGridEh1->setContextMenuPolicy(Qt::NoContextMenu);
    applyColumns(MrjlFrame->DBGridEh1, BuyRecordColumns);
    // Room for the buy records' five columns.
    MrjlFrame->setMinimumSize(fontMetrics().horizontalAdvance(u'M') * 40, fontMetrics().height() * 8);
    sellLayout->addWidget(MrjlFrame);
    addPanel(Panel_Sell);

    QStringList values, captions;
    FillLccpSecurityItems(&values, &captions, QStringLiteral("2"));
    setSecurities(values, captions);

    connect(cbZT, &BookCombo::changed, this, &TLccpPayoutDialog::cbZTChange);
    connect(cbStockCode, &ValueCombo::changed, this, &TLccpPayoutDialog::cbStockCodeChange);
    // Leaving the combo runs the same handler as a change. The securityChanged() test inside it
    // keeps a mere visit to the field from fetching the security again.
    watchEnterLeave(cbStockCode, nullptr, [this] { cbStockCodeChange(); });
    // Connected for a maturity alone, since its cut-off date follows the voucher date. In a
    // distribution the cut-off date stays as entered when another date changes.
    if (kind.maturity) {
        connect(dtpPZRQ, &DatePicker::changed, this, &TLccpPayoutDialog::dateChange);
        connect(dtpDZRQ, &DatePicker::changed, this, &TLccpPayoutDialog::dateChange);
    }
    // Removes the connections already made from this button to the dialog. Otherwise one click
    // would run the earlier handler as well as BBtnOKClick.
    disconnect(BBtnOK, &QPushButton::clicked, this, nullptr);
    connect(BBtnOK, &QPushButton::clicked, this, &TLccpPayoutDialog::BBtnOKClick);
    // Run once by hand to give zzms and the buy record panel a defined state before a set is
    // chosen.
    cbZTChange();
}

QDate TLccpPayoutDialog::businessDate() const {
    return dtpPZRQ->date();
}

// Resets zzms to "1" before reading it, so the value of the set chosen before cannot linger. With
// no set, or while splitting, it stays "1", which hides the buy records and makes BBtnOKClick skip
// matching. This part also runs during loading; just the refresh is held back then.
void TLccpPayoutDialog::cbZTChange() {
    zzms = QStringLiteral("1");
    if (cbZT->hasValue() && !splitting()) readZzms();
    Panel_Sell->setVisible(zzms == u"2");
    fitToContents();
    if (!loading && (formMode() == FormMode::New || formMode() == FormMode::Edit)) refresh(AccountSet);
}

// Unlike the account set and date handlers, this one also works in copy mode, so a new security
// chosen for a copy brings its own name and currency.
void TLccpPayoutDialog::cbStockCodeChange() {
    const FormMode mode = formMode();
    if (!loading && (mode == FormMode::New || mode == FormMode::Edit || mode == FormMode::Copy)
        && securityChanged())
        refresh(Security);
}

void TLccpPayoutDialog::dateChange() {
    if (!loading && (formMode() == FormMode::New || formMode() == FormMode::Edit)) refresh(VoucherDate);
}

// `parts` is a set of flags combined with |, naming what has changed. The buy records depend on
// all three inputs, so they are reloaded whichever flag is given, except while splitting.
void TLccpPayoutDialog::refresh(int parts) {
    if ((parts & AccountSet) && !splitting()) {
        // Cleared before the question is asked, so with no account set chosen the list stays empty
        // instead of offering the previous set's accounts.
        cbBFZH->clear();
        if (cbZT->hasValue()) FillAccountCodes(QStringLiteral("获取本方账号信息"));
    }
    if (parts & Security) {
        // When the fetch fails, the name and currencies on screen are left as they were.
        if (const RecordSetPtr security = fetchSecurity()) {
            showCurrency(*security, {edtJSBZ1, edtJSBZ2});
            edtZqmc->setText(security->value(0, u"vc_zqjc").toString());
        } else {
            // Leaving the combo asks again.
            forgetAppliedSecurity();
        }
    }
    // The cut-off is the day before the voucher date: 1 March 2024 gives 29 February 2024. This
    // overwrites a date typed by hand, which is why LoadRecord fills the fields again after its
    // refresh.
    if (kind_.maturity && (parts & VoucherDate)) dtpJZRQ->setDate(dtpPZRQ->date().addDays(-1));
    if (splitting()) return;
    // The question goes even before both are chosen: it then empties the pane, so another
    // security's buy records can never be matched.
    MrjlFrame->LoadBuyRecords(cbZT->value(), cbStockCode->value(), dtpPZRQ->date(),
                              QString::fromUtf8(kind_.buyRecordCaption));
    // Applied after the load, to the rows just fetched. It relies on matchedBuyRecord, which
    // LoadRecord therefore sets before it calls refresh().
    MrjlFrame->applyViewFilter(showsMatchedBuyRecordOnly(), matchedBuyRecord);
}

// Fills the dialog in two passes around a refresh. The mode must already be set, because it
// decides the parameters of the item request.
void TLccpPayoutDialog::LoadRecord() {
    const RecordSetPtr record = loadItem(itemParams(unit().mode == UnitMode::Verify));
    if (!record) return;
    // Filling the controls sets off their change handlers. The flag keeps these from refreshing
    // halfway through, with part of the record shown.
    loading = true;
    itemNumber = int(record->value(0, u"l_id").toInt());
    matchedBuyRecord = int(record->value(0, u"l_glid").toInt());
    // The account set, security and voucher date first: the account list and the buy records
    // follow them.
    const std::vector<Binding> rows = fields();
    fillFrom(*record, rows, {cbZT, cbStockCode, dtpPZRQ});
    refresh(AccountSet | Security | VoucherDate);
    // The second pass puts back what refresh() replaced. For a maturity with voucher date the 15th
    // and stored cut-off the 10th, refresh() sets the 14th and this line restores the 10th. The
    // stored name, currency and account return the same way.
    fillFrom(*record, rows);
    // cbStockCodeChange skips this call while `loading` is set, so it is made here for the loaded
    // security. The answer is not needed.
    securityChanged();
    loading = false;
}

// Checks, then saves by mode, and closes the dialog on success alone. After a failure it stays
// open with the input intact.
void TLccpPayoutDialog::BBtnOKClick() {
    const bool matched = zzms == u"2";
    // Just zero counts as missing: an interest of -500.00 passes as a reversal, 0.00 is refused.
    const auto amountsGiven = [this] {
        if (!kind_.maturity)
            return require(!edtLX->value().isZero(), QStringLiteral("请输入到账利息"), edtLX);
        return require(!edtDZJE->value().isZero(), QStringLiteral("请输入转出成本"), edtDZJE)
               && require(!quantity->value().isZero(), QStringLiteral("请输入转出数量"), quantity);
    };
    // The && chain stops at the first failing check, so the user gets one message at a time, in
    // this order. Cancelling a verification is exempt from the need for a buy record.
    if (!(require(flowId > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
          && require(cbZT->hasValue(), QStringLiteral("请选择账套"), cbZT)
          && require(cbStockCode->hasValue() && securityKnown(), QStringLiteral("请选择证券代码"),
                     cbStockCode)
          && require(formMode() == FormMode::CancelVerify || !matched || MrjlFrame->hasRecords(),
                     QStringLiteral("请先输入买入记录"))
          && amountsGiven()))
        return;
    // The buy record selected at this moment becomes the link sent as xmtzglbh, so it must be read
    // before the save builds its fields. The later-business check then uses the same record and
    // can still stop the save.
    if (matched) {
        matchedBuyRecord = MrjlFrame->currentBuyRecord();
        if (!checkLaterBusiness(itemNumber, matchedBuyRecord, dtpPZRQ->date(), dtpPZRQ,
                                QString::fromUtf8(kind_.latestCaption)))
            return;
    }
    if (refusesUnloadedEdit()) return;
    // In a mode other than these three nothing is sent, `saved` stays false and the dialog is not
    // accepted here.
    bool saved = false;
    if (unit().mode == UnitMode::Add)
        saved = SaveNew();
    else if (unit().mode == UnitMode::Split)
        saved = saveSplit();
    else if (unit().mode == UnitMode::Edit)
        saved = SaveChanges();
    if (saved) accept();
}

bool TLccpPayoutDialog::SaveNew() {
    Xml params(QStringLiteral("Param"));
    return sendSave(family().addMethod, setFields(params, fields(), Saving::Add), true);
}

// A record without a positive item number gets one drawn from the public sequence first. If
// drawing fails, nothing is sent. The drawn number goes into this request through fields(item) and
// is not stored in itemNumber.
bool TLccpPayoutDialog::SaveChanges() {
    int item = itemNumber;
    if (item <= 0) {
        const auto drawn = GetLccpPublicSeq();
        if (!drawn) return false;
        item = *drawn;
    }
    Xml params(QStringLiteral("Param"));
    return sendSave(family().editMethod, setFields(params, fields(item), Saving::Edit), false);
}

// Each row ties together a control, the record column that fills it, the attributes for add and
// edit, and optionally a getter replacing the control's own value. Rows without a control supply
// fixed or computed values. A change here affects both loading and saving, but not saveSplit,
// which lists its attributes itself. `item` matters to the edit's xmtzbh alone.
std::vector<Binding> TLccpPayoutDialog::fields(int item) {
    // The maturity sends its quantity after the cut-off date, the distribution its exchanged
    // quantity last: one control under two attributes, each of one kind.
    const auto quantityAs = [this](bool maturity, const char* name) {
        // For a maturity, (true, "sl") yields "sl" and (false, "ghsl") yields null; for a
        // distribution it is the other way round. The quantity so has one named attribute per
        // kind.
        return kind_.maturity == maturity ? name : nullptr;
    };
    // Both currency boxes load from vc_jsbz, but just the first has attributes, so the currency is
    // sent once.
    return {
        {cbZT, "l_ztbh", {.add = "ztbh", .edit = "ztbh"}},
        {cbStockCode, "l_zqnm", {.add = "zqnm", .edit = "zqnm"}, numberOf(cbStockCode)},
        securityCodeRow(),
        {edtZqmc, "vc_zqjc"},
        {dtpPZRQ, "d_jsrq", {.add = "pzrq", .edit = "pzrq"}},
        {nullptr, nullptr, {.add = "sclb", .edit = "sclb"}, fixed("3")},
        {nullptr, nullptr, {.add = "tzlx", .edit = "tzlx"}, fixed(0)},
        // An own account of another set (a record copied here) stays the record's own.
        {cbBFZH, "vc_bfzh", {.add = "bfzh", .edit = "bfzh"}, {}, keepingUnlisted(cbBFZH)},
        {edtDZJE, "en_zccb", {.add = "dzje", .edit = "dzje"}},
        keyRow(),
        {nullptr, nullptr, {.add = "ywlb", .edit = "ywlb"}, fixed(kind_.ywlb)},
        {edtJSBZ1, "vc_jsbz", {.add = "jsbz", .edit = "jsbz"}},
        {edtJSBZ2, "vc_jsbz"},
        {edtLX, "en_zclx", {.add = "lx", .edit = "lx"}},
        {dtpJZRQ, "d_yerq", {.add = "jzrq", .edit = "jzrq"}},
        {quantity, "l_ghsl", {.add = quantityAs(true, "sl"), .edit = quantityAs(true, "sl")}},
        {nullptr, nullptr, {.edit = "xmtzbh"}, fixed(item)},
        {nullptr,
         nullptr,
         {.add = "xmtzglbh", .edit = "xmtzglbh"},
         [this] { return Value(matchedBuyRecord); }},
        flowLinkRow("lzqkvglbh"),
        {dtpDZRQ, "d_dzrq", {.add = "dzrq", .edit = "dzrq"}},
        {quantity, nullptr, {.add = quantityAs(false, "ghsl"), .edit = quantityAs(false, "ghsl")}},
    };
}

// Asks how the entered amounts divide over the chosen sets at the cut-off date, then finds an
// account for each share. Returns nothing if an account lookup or the final check fails, and an
// empty list if there are no shares; saveSplit stops on either. The two warnings do not stop the
// split.
std::optional<QList<SplitShare>> TLccpPayoutDialog::fetchShares() {
    const QString cutOff = dateToText(dtpJZRQ->date());
    QList<SplitShare> shares;
    const CallResult answer = invoke(QStringLiteral("LccpDxDf_zqcc"),
                                     Xml(QStringLiteral("Param"))
                                         .set(u"ztbh", cbZT->value())
                                         .set(u"rq", cutOff)
                                         .set(u"l_zqnm", cbStockCode->value())
                                         .set(u"d_dzje", edtDZJE->value())
                                         .set(u"d_lx", edtLX->value()),
                                     QStringLiteral("拆分模式新建,获取各账套的拆分金额"));
    // The account is left empty here and filled in by the loop below.
    for (int row = 0; row < answer.rowCount(); ++row)
        shares << SplitShare{int(answer.records->value(row, u"l_ztbh").toInt()),
                             answer.records->value(row, u"dzje").toDecimal(),
                             answer.records->value(row, u"lx").toDecimal(),
                             {}};

    QString withoutAccount;
    for (SplitShare& share : shares) {
        const CallResult accounts =
            invoke(QStringLiteral("AccountCode_List"), Xml(QStringLiteral("param")).set(u"ztbh", share.ztbh),
                   QStringLiteral("获取本方账号信息"));
        if (!accounts.ok()) return std::nullopt;
        if (accounts.rowCount() > 0) {
            // With several accounts, the first one listed is taken.
            share.account = accounts.first(u"vc_zh").toString();
            continue;
        }
        // Once the warning is long enough, further names are not looked up. The loop itself must
        // go on, since later shares still need their accounts.
        if (withoutAccount.size() > 150) continue;
        const CallResult name =
            invoke(QStringLiteral("getztname"), Xml(QStringLiteral("param")).set(u"L_ZTBH", share.ztbh),
                   QStringLiteral("获取指定账套的账套名称"), MsgError);
        if (name.rowCount() > 0)
            appendName(withoutAccount, name.first(u"vc_name").toString(), QStringLiteral(" , "));
    }
    if (!withoutAccount.isEmpty()) {
        withoutAccount.chop(2);
        msgBox(u"利息截止日期[" + cutOff + u"]存在该证券持仓的的账套中\r\n" + withoutAccount
                   + u"\r\n不存在本方账户",
               QStringLiteral("拆分模式新建"), MsgWarning);
    }

    // Sets without a holding at the cut-off date are asked for separately, so that the user learns
    // which of the chosen sets are left out.
    const CallResult check = invoke(QStringLiteral("LccpDxDf_zqcc_Check"),
                                    Xml(QStringLiteral("Param"))
                                        .set(u"ztbh", cbZT->value())
                                        .set(u"rq", cutOff)
                                        .set(u"l_zqnm", cbStockCode->value()),
                                    QStringLiteral("获取选择的账套中利息截止日期不存在持仓的账套"));
    if (!check.ok()) return std::nullopt;
    if (check.rowCount() > 0) {
        QString names;
        for (int row = 0; row < check.rowCount() && names.size() <= 150; ++row)
            appendName(names, check.records->value(row, u"vc_name").toString(), QStringLiteral(", "));
        // Drops the last separator: "A, B, " becomes "A, B".
        names.chop(2);
        msgBox(names + u"\r\n利息截止日期[" + cutOff + u"]不存在持仓,将不对这些账套进行拆分",
               QStringLiteral("获取不存在持仓的账套"), MsgWarning);
    }
    return shares;
}

// Sends one add request per share. A failed one does not stop the rest, but makes the result false
// so that the dialog stays open. If sets 11 and 13 succeed and 12 fails, the next OK fetches the
// shares again and sends 12 alone.
bool TLccpPayoutDialog::saveSplit() {
    auto shares = fetchShares();
    if (!shares || shares->isEmpty()) return false;
    // Works on the full list with the entered totals, before booked sets are skipped, so a
    // repeated OK starts from the complete division and not from what is left of it.
    placeRemainders(*shares, edtDZJE->value(), edtLX->value());
    bool all = true;
    for (const SplitShare& share : *shares) {
        // A set booked by an earlier OK keeps its one record.
        if (bookedSets_.contains(share.ztbh)) continue;
        const CallStatus added = send(QString::fromLatin1(family().addMethod),
                                      Xml(QStringLiteral("Param"))
                                          .set(u"ztbh", share.ztbh)
                                          .set(u"zqnm", int(cbStockCode->value().toInt()))
                                          .set(u"zqdm", securityCode)
                                          .set(u"pzrq", dtpPZRQ->date())
                                          .set(u"sclb", "3")
                                          .set(u"tzlx", 0)
                                          .set(u"bfzh", share.account)
                                          .set(u"dzje", share.principal)
                                          .set(u"ywlb", "1908")
                                          .set(u"jsbz", edtJSBZ1->text())
                                          .set(u"lx", share.interest)
                                          .set(u"jzrq", dtpJZRQ->date())
                                          .set(u"xmtzglbh", matchedBuyRecord)
                                          .set(u"lzqkvglbh", flowId)
                                          .set(u"dzrq", dtpDZRQ->date()),
                                      windowTitle());
        if (!added.ok()) {
            all = false;
            continue;
        }
        // Recorded directly after its own success, so a failure further on cannot cause this set
        // to be booked twice.
        bookedSets_.insert(share.ztbh);
    }
    return all;
}

// Sets the mode, then the dates, then the account set, and refreshes last, when the values the buy
// records depend on are in place.
bool TLccpPayoutDialog::add(const QString& ztbh, Value& id, int link) {
    unit().mode = UnitMode::Add;
    SetMode(FormMode::New);
    flowId = link;
    // The dates first: the buy records are those open on the voucher date.
    dtpPZRQ->setDate(GetDefaultBizDate());
    dtpDZRQ->setDate(dtpPZRQ->date());
    dtpJZRQ->setDate(dtpPZRQ->date().addDays(-1));
    if (!ztbh.isEmpty()) cbZT->setValue(ztbh);
    // Called explicitly because without a preset account set no change handler would have loaded
    // anything. The cut-off date was set above, so the voucher date flag is not needed.
    refresh(AccountSet | Security);
    cbZT->setEntryID(1);
    Value ignored;
    // The list stays on its current row: the new record is not located.
    id = Value();
    return showAdd(ignored);
}

bool TLccpPayoutDialog::copy(const Value& id, int link) {
    // If loading the copy fails, && keeps the dialog from being shown.
    return loadCopy(id, link, QString::fromUtf8(kind_.copyCaption)) && showModal();
}

// Mode and key are set before LoadRecord, and the dialog is shown only if the record was loaded.
bool TLccpPayoutDialog::edit(const Value& id) {
    unit().mode = UnitMode::Edit;
    cbZT->setEntryID(1);
    unit().key = id;
    SetMode(FormMode::Edit);
    LoadRecord();
    return recordLoaded && showModal();
}

// "FH" opens for verification, "QX" for cancelling it, and other text as a plain view. LoadRecord
// comes after this choice because its request differs in verify mode.
bool TLccpPayoutDialog::open(const Value& id, const QString& action) {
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
    }
    LoadRecord();
    return recordLoaded && showModal();
}

// Expects the unit to be in split mode already; it does not set the mode itself. Several fund
// account sets can be chosen at once.
bool TLccpPayoutDialog::addSplit(const QString& ztbh, int link) {
    cbZT->setBookType(QStringLiteral("基金账套"));
    cbZT->setMultiSelect(true);
    flowId = link;
    // One account cannot serve several sets, so the row is hidden and fetchShares finds an account
    // for each set.
    lblBFZH->hide();
    cbBFZH->hide();
    SetMode(FormMode::New);
    setWindowTitle(QStringLiteral("收益分配兑息_拆分模式新建"));
    LabelTitle->setText(windowTitle());
    // The dates first: the buy records are those open on the voucher date.
    dtpPZRQ->setDate(GetDefaultBizDate());
    dtpDZRQ->setDate(dtpPZRQ->date());
    dtpJZRQ->setDate(dtpPZRQ->date().addDays(-1));
    if (!ztbh.isEmpty()) cbZT->setValue(ztbh);
    refresh(AccountSet | Security);
    cbZT->setEntryID(1);
    Value ignored;
    return showAdd(ignored);
}

// The two forms add no behaviour here; they just bind the shared dialog to its table entry.
TLccpSyfpdxSetForm::TLccpSyfpdxSetForm(QWidget* parent) : TLccpPayoutDialog(Distribution, parent) {}
TLccpDqdfSetForm::TLccpDqdfSetForm(QWidget* parent) : TLccpPayoutDialog(MaturityPayment, parent) {}

bool AddLccpSyfpdx(const QString& ztbh, Value& id, int flowId) {
    return addEventRecord<TLccpSyfpdxSetForm>(ztbh, id, flowId);
}
bool CopyLccpSyfpdx(const Value& id, int flowId) {
    return copyEventRecord<TLccpSyfpdxSetForm>(id, flowId);
}
bool EditLccpSyfpdx(const Value& id) {
    return editEventRecord<TLccpSyfpdxSetForm>(id);
}
bool OpenLccpSyfpdx(const Value& id, const QString& action) {
    return openEventRecord<TLccpSyfpdxSetForm>(id, action);
}
bool AddLccpDqdf(const QString& ztbh, Value& id, int flowId) {
    return addEventRecord<TLccpDqdfSetForm>(ztbh, id, flowId);
}
bool CopyLccpDqdf(const Value& id, int flowId) {
    return copyEventRecord<TLccpDqdfSetForm>(id, flowId);
}
bool EditLccpDqdf(const Value& id) {
    return editEventRecord<TLccpDqdfSetForm>(id);
}
bool OpenLccpDqdf(const Value& id, const QString& action) {
    return openEventRecord<TLccpDqdfSetForm>(id, action);
}

bool AddLccpSyfpdxSplit(const QString& ztbh, int link) {
    // Must come before the form is built: the constructor already runs cbZTChange, which asks
    // splitting().
    distributionUnit.mode = UnitMode::Split;
    TLccpSyfpdxSetForm form(QApplication::activeWindow());
    return form.addSplit(ztbh, link);
}

} // namespace tdc
