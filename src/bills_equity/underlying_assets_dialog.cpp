/*
 * Shows one movement of a buy record's underlying assets and sends it to the server as a new or
 * changed row. OpenUnderlyingAssets builds the dialog, lets load fetch the movement and then its
 * buy record, and runs it only if the movement could be fetched. The upper fields come from the
 * buy record and are locked; the lower ones belong to the movement. load also keeps the values as
 * stored, because SaveEdit sends them beside the new ones. MainID, the buy record's id, links all
 * these requests.
 */
#include "underlying_assets_dialog.h"

#include "common/dialog_records.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tdc {

namespace {

// The parse result is dereferenced unchecked during static initialization, so the literal must
// stay a valid number. Written with thousands separators the cap is 18 characters long, the length
// given to the two fields that use it.
const Decimal AmountCap = *Decimal::parse(u"999999999999.99");

// Sets no upper limit; callers that need one add it themselves. The cost fields get AmountCap,
// while the quantity is bounded just by its length of 15.
AmountEdit* amount(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(2);
    edit->setDisplayFormat(AmountEdit::defaultFormat);
    edit->setMaxLength(maxLength);
    edit->setValue(Decimal());
    return edit;
}

// The codes and names must agree with the items load puts into cbLB. An unknown code gives an
// empty name, leaving the window title with just its suffix.
QString kindName(const QString& kind) {
    if (kind == u"1") return QStringLiteral("入库");
    if (kind == u"2") return QStringLiteral("出库");
    if (kind == u"3") return QStringLiteral("红股入库");
    return {};
}

} // namespace

TUnderlyingAssetsSetFrm::TUnderlyingAssetsSetFrm(int mode, QWidget* parent)
    : TBaseDialogForm(parent), mode_(mode) {
    setObjectName(QStringLiteral("TUnderlyingAssetsSetFrm"));
    setWindowTitle(QStringLiteral("修改_标的资产信息"));
    LabelTitle->setObjectName(QStringLiteral("lb_Caption"));
    LabelDesc->setObjectName(QStringLiteral("lb_Content"));
    LabelDesc->setText(QStringLiteral("维护股权类项目标的资产流水"));
    BBtnOK->setObjectName(QStringLiteral("BtnOk"));
    BBtnCancel->setObjectName(QStringLiteral("btnClose"));
    setKeyHandling(KeyHandling::OwnHandler);
    QWidget* panel = body();
    cbZT = new BookCombo(panel);
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    cbZT->setEntryID(1);
    edtYWDM = new QLineEdit(panel);
    edtYWDM->setObjectName(QStringLiteral("edtYWDM"));
    edtYWMC = new QLineEdit(panel);
    edtYWMC->setObjectName(QStringLiteral("edtYWMC"));
    dtpMRRQ = new DatePicker(panel);
    dtpMRRQ->setObjectName(QStringLiteral("dtpMRRQ"));
    dtpEnd = new DatePicker(panel);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    // The check box marks a maturity that may be absent. SetViewMode also uses it to pass over
    // this picker, which is locked below in any mode.
    dtpEnd->setShowCheckbox(true);
    edtDKJE = amount(panel, "edtDKJE", 18);
    edtDKJE->setMaxValue(AmountCap);
    cbGqhsff = new ValueCombo(panel);
    cbGqhsff->setObjectName(QStringLiteral("cbGqhsff"));
    // The values are the codes stored in L_GQHSFF, so loadBuyRecord can select an item straight
    // from that field.
    cbGqhsff->addItemValue(QStringLiteral("成本法"), QStringLiteral("1"));
    cbGqhsff->addItemValue(QStringLiteral("权益法"), QStringLiteral("2"));
    dtpRQ = new DatePicker(panel);
    dtpRQ->setObjectName(QStringLiteral("dtpRQ"));
    cbLB = new ValueCombo(panel);
    cbLB->setObjectName(QStringLiteral("cbLB"));
    cbbStockCode = new ValueCombo(panel);
    cbbStockCode->setObjectName(QStringLiteral("cbbStockCode"));
    cbbStockCode->setMaxVisibleItems(16);
    cbbStockCode->setDropDownAutoWidth(true);
    edtSl = amount(panel, "edtSl", 15);
    edtCB = amount(panel, "edtCB", 18);
    edtCB->setMaxValue(AmountCap);
    dtpXSJJRQ = new DatePicker(panel);
    dtpXSJJRQ->setObjectName(QStringLiteral("dtpXSJJRQ"));

    FormGrid grid(panel);
    grid.addPair(QStringLiteral("选择账套"), cbZT, QStringLiteral("业务代码"), edtYWDM);
    grid.addPair(QStringLiteral("业务名称"), edtYWMC, QStringLiteral("买入日期"), dtpMRRQ);
    grid.addPair(QStringLiteral("到期日期"), dtpEnd, QStringLiteral("投资成本"), edtDKJE);
    grid.addPair(QStringLiteral("股权核算方法"), cbGqhsff, QStringLiteral("日期"), dtpRQ);
    grid.addPair(QStringLiteral("类别"), cbLB, QStringLiteral("＊证券"), cbbStockCode);
    grid.addPair(QStringLiteral("数量"), edtSl, QStringLiteral("成本"), edtCB);
    grid.addPair(QStringLiteral("限售解禁日期"), dtpXSJJRQ, QString(), nullptr);
    grid.addStretch();
    grid.layout()->setColumnStretch(1, 1);
    grid.layout()->setColumnStretch(3, 1);
    cbbStockCode->setMinimumWidth(fontMetrics().horizontalAdvance(u'M') * 18);

    // The whole security list, searched by typing and chosen by key.
    QStringList keys, captions;
    // Has to happen in the constructor: load later selects the security by its key, and the list
    // must hold that key by then.
    FillStockList(QString(), QString(), &keys, &captions);
    cbbStockCode->setMasterItems(keys, captions);
    cbbStockCode->setSearchMode(true);
    for (QWidget* header : std::initializer_list<QWidget*>{cbZT, edtYWDM, edtYWMC, dtpEnd, edtDKJE, cbGqhsff})
        SetControlReadOnly(header, true);
    // Locked for the user but still in use: BtnOkClick takes this date as the earliest one allowed
    // for the movement.
    dtpMRRQ->setEnabled(false);
    setReadOnlyLook(dtpMRRQ, true);
    connect(BBtnOK, &QPushButton::clicked, this, &TUnderlyingAssetsSetFrm::BtnOkClick);
}

// Returns false only when the request for the movement fails. A reply without rows returns true
// with the fields left as they were built.
bool TUnderlyingAssetsSetFrm::load(int mainId, int ztbh, const QString& rq, int zqnm, int lb) {
    cbLB->clear();
    cbLB->addItemValue(QStringLiteral("入库"), QStringLiteral("1"));
    cbLB->addItemValue(QStringLiteral("出库"), QStringLiteral("2"));
    cbLB->addItemValue(QStringLiteral("红股入库"), QStringLiteral("3"));
    // Set before the request so that an empty reply still leaves the movement tied to the caller's
    // buy record. When a row arrives, its own l_mainid replaces it.
    MainID = mainId;
    const CallResult reply = invoke(QStringLiteral("UnderlyingAssets_ListOne"),
                                    Xml(QStringLiteral("Param"))
                                        .set(u"glid", mainId)
                                        .set(u"ztbh", ztbh)
                                        .set(u"rq", rq)
                                        .set(u"zqnm", zqnm)
                                        .set(u"lb", lb),
                                    QStringLiteral("获取股权投资明细"));
    if (!reply.ok()) return false;
    const RecordSetPtr& records = reply.records;
    if (!records || records->rowCount() == 0) return true; // shown empty, under the form's caption
    const auto field = [&](const char* name) { return records->value(0, QString::fromLatin1(name)); };
    cbZT->setValue(field("L_ZTBH").toString());
    MainID = int(field("l_mainid").toInt());
    dtpRQ->setDate(field("D_RQ").toDate());
    cbLB->setValue(field("l_lb").toString());
    cbbStockCode->setValue(field("l_zqnm").toString());
    loadStoredAmount(edtSl, field("L_SL"));
    loadStoredAmount(edtCB, field("en_cb"));
    const Value unlock = field("D_XSJJRQ");
    // A missing unlock date is shown through the blank format. The picker itself still holds some
    // date, so the format is what unlockText tests when saving.
    if (unlock.isNull())
        dtpXSJJRQ->setFormat(DatePicker::blankFormat);
    else
        dtpXSJJRQ->setDate(unlock.toDate());
    // Taken from the reply and not from the controls, so neither the two-decimal display nor the
    // user's typing can alter them. SaveEdit depends on these being the values as stored.
    oldDate_ = field("D_RQ").toDate();
    oldKind_ = field("l_lb").toString();
    oldSecurity_ = field("l_zqnm").toString();
    oldQuantity_ = field("L_SL").toString();
    oldCost_ = field("en_cb").toString();
    oldUnlock_ = unlock.isNull() ? QDate() : unlock.toDate();
    // Must follow the assignment of MainID from the row, which is the id it asks for. It sets the
    // account set again, so the buy record's value wins over the movement's.
    loadBuyRecord();
    const QString word = mode_ == ModeEdit   ? QStringLiteral("编辑")
                         : mode_ == ModeCopy ? QStringLiteral("复制")
                         : mode_ == ModeView ? QStringLiteral("查看")
                                             : QString();
    // A movement of kind 2 opened for editing is titled 出库_编辑. Add mode has no word and keeps the
    // title set in the constructor.
    if (!word.isEmpty()) setWindowTitle(kindName(cbLB->value()) + u'_' + word);
    LabelTitle->setText(windowTitle());
    // Comes last, once the controls have been filled and the title set.
    if (mode_ == ModeView) SetViewMode();
    return true;
}

void TUnderlyingAssetsSetFrm::loadBuyRecord() {
    const CallResult result =
        invoke(QStringLiteral("EquityInvestment_Item"), Xml(QStringLiteral("Param")).set(u"id", MainID),
               QStringLiteral("获取投资明细"));
    // A failed or empty reply leaves the upper fields as they are, and the dialog still opens with
    // the movement's own data.
    if (!result.ok() || result.rowCount() == 0) return;
    cbZT->setValue(result.first(u"L_ZTBH").toString());
    edtYWDM->setText(result.first(u"VC_KMXFBM").toString());
    edtYWMC->setText(result.first(u"VC_KMXFMC").toString());
    dtpMRRQ->setDate(result.first(u"D_RQ").toDate());
    const Value maturity = result.first(u"D_DQRQ");
    dtpEnd->setChecked(!maturity.isNull());
    // An empty format brings back the picker's normal display, while the blank one hides the date
    // it would otherwise show for a record without maturity.
    dtpEnd->setFormat(maturity.isNull() ? DatePicker::blankFormat : QString());
    if (!maturity.isNull()) dtpEnd->setDate(maturity.toDate());
    loadStoredAmount(edtDKJE, result.first(u"EN_JE"));
    cbGqhsff->setValue(result.first(u"L_GQHSFF").toString());
}

// The order matters: the general read-only pass runs first, and Cancel is enabled after it so that
// the window can be closed whatever that pass did to the buttons. Pickers without a check box are
// disabled one by one.
void TUnderlyingAssetsSetFrm::SetViewMode() {
    SetReadOnlyMode();
    for (DatePicker* date : body()->findChildren<DatePicker*>())
        if (!date->showCheckbox()) date->setEnabled(false);
    BBtnOK->hide();
    BBtnCancel->setEnabled(true);
}

// The combo holds the internal key, but the save requests carry the code as well, so it is fetched
// here. A failed or empty lookup gives an empty string, which the callers send as it is.
QString TUnderlyingAssetsSetFrm::securityCode(const QString& zqnm) {
    const CallResult result =
        invoke(QStringLiteral("Stock_Info_Item"), Xml(QStringLiteral("Param")).set(u"ItemID", zqnm),
               QStringLiteral("获取证券代码"));
    return result.ok() && result.rowCount() > 0 ? result.first(u"vc_zqdm").toString() : QString();
}

// A blank unlock date means none, on add as on edit.
static QString unlockText(const DatePicker* picker) {
    return picker->format() == DatePicker::blankFormat ? QString() : dateToText(picker->date());
}

// Returns the raw status and not a bool because BtnOkClick counts 0 as stored too. Used for add
// and copy alike: a copy differs only in the values the form starts with.
int TUnderlyingAssetsSetFrm::SaveAdd() {
    const Xml params = Xml(QStringLiteral("Param"))
                           .set(u"glid", MainID)
                           .set(u"rq", dtpRQ->date())
                           .set(u"XSJJRQ", unlockText(dtpXSJJRQ))
                           .set(u"sl", edtSl->value().toNumberText())
                           .set(u"lb", cbLB->value())
                           .set(u"zqnm", cbbStockCode->value())
                           .set(u"zqdm", securityCode(cbbStockCode->value()))
                           .set(u"cb", edtCB->value().toNumberText())
                           .set(u"ztbh", cbZT->value());
    return send(QStringLiteral("UnderlyingAssets_Add"), params, windowTitle()).status;
}

// The request holds no id of the movement itself. Names ending in Get carry the values as loaded
// and the plain names the new ones, so changing a quantity from 100 to 150 sends slGet with the
// stored 100 and sl with 150. The account set is sent once, as the form cannot change it.
bool TUnderlyingAssetsSetFrm::SaveEdit() {
    const Xml params = Xml(QStringLiteral("Param"))
                           .set(u"glid", MainID)
                           .set(u"dqGet", oldDate_)
                           .set(u"XSJJRQGet", oldUnlock_.isValid() ? dateToText(oldUnlock_) : QString())
                           .set(u"slGet", oldQuantity_)
                           .set(u"lbGet", oldKind_)
                           .set(u"zqnmGet", oldSecurity_)
                           .set(u"zqdmGet", securityCode(oldSecurity_))
                           .set(u"cbGet", oldCost_)
                           .set(u"ztbh", cbZT->value())
                           .set(u"rq", dtpRQ->date())
                           .set(u"XSJJRQ", unlockText(dtpXSJJRQ))
                           .set(u"sl", edtSl->value().toNumberText())
                           .set(u"lb", cbLB->value())
                           .set(u"zqnm", cbbStockCode->value())
                           .set(u"zqdm", securityCode(cbbStockCode->value()))
                           .set(u"cb", edtCB->value().toNumberText());
    return send(QStringLiteral("UnderlyingAssets_Edit"), params, windowTitle()).ok();
}

void TUnderlyingAssetsSetFrm::BtnOkClick() {
    // Returns nothing, which lets each check below warn, move the focus and leave the handler in a
    // single return statement.
    const auto refuse = [](const QString& message, QWidget* focus) {
        msgBox(message, QStringLiteral("输入提示"), MsgWarning);
        focus->setFocus();
    };
    // A movement on the day of purchase passes; one dated a day earlier is refused.
    if (dtpRQ->date() < dtpMRRQ->date()) return refuse(QStringLiteral("日期应该大于买入日期"), dtpRQ);
    if (!cbbStockCode->hasValue()) return refuse(QStringLiteral("请选择股票信息"), cbbStockCode);
    if (mode_ == ModeAdd || mode_ == ModeCopy) {
        if (SaveAdd() >= 0) accept(); // stored, even with no key to stand on (status 0)
        return;
    }
    if (mode_ == ModeEdit) {
        // A failed save leaves the dialog open with the input intact, so the user can correct it
        // and press OK again.
        if (SaveEdit()) accept();
        return;
    }
    // Reached in modes that store nothing, where OK simply closes the dialog.
    accept();
}

// False means either that the movement could not be fetched, in which case no window appears, or
// that the user cancelled. Callers cannot tell the two apart.
bool OpenUnderlyingAssets(int mainId, int ztbh, const QString& rq, int zqnm, int lb, int mode) {
    TUnderlyingAssetsSetFrm dialog(mode, QApplication::activeWindow());
    if (!dialog.load(mainId, ztbh, rq, zqnm, lb)) return false;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tdc
