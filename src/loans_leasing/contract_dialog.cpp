/*
 * Builds and runs the dialog for one project contract in add, edit, copy or view mode. A
 * ContractKind record decides which controls exist, how they are labelled, which gateway methods
 * are called and which fields are loaded and sent. The constructor makes and lays out the controls
 * and fills their lists, and only then connects the handlers; prepareAdd or prepareOpen must
 * follow, since they set the mode, business type and ids that the rest depends on. Loading and
 * saving both go through bindings(), which ties a field to its control, its stored column and its
 * value. The Old... members keep the loaded account set, type and flow number so that an edit can
 * return to them, and OK runs check, then save.
 */
#include "contract_dialog.h"

#include "common/dialog_records.h"
#include "common/main_flow_picker.h"
#include "common/pub_utils.h"
#include "loans_leasing/project_rates.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/read_only.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace tdc {

// Counts a code up by one in the order 0 to 9, then A to Z, working from the last character. So
// 009 gives 00A and 00Z gives 010. A code that is empty or ends in another character, a lower-case
// letter included, gives an empty string, which makeBusinessCode treats as no code drawn.
QString IncBusinessCode(const QString& code) {
    if (code.isEmpty()) return {};
    const QChar last = code.back();
    const QString rest = code.left(code.size() - 1);
    if ((last >= u'0' && last <= u'8') || (last >= u'A' && last <= u'Y'))
        return rest + QChar(last.unicode() + 1);
    if (last == u'9') return rest + u'A';
    // Carries to the left and keeps the length: ZZZ would come round to 000, so makeBusinessCode
    // handles that value before it gets here.
    if (last == u'Z') return IncBusinessCode(rest) + u'0';
    return {};
}

// Takes the third and fourth characters of the date text, which begins with a four-digit year: a
// day in 2024 gives 24.
QString yearDigits(QDate date) {
    return dateToText(date).mid(2, 2);
}

namespace {

// Twelve digits before the point and two after it. The parse result is dereferenced at once, so
// the literal must stay a valid number.
const Decimal AmountCap = *Decimal::parse(u"999999999999.99");

// The investment types and their captions, for a stored type that a list lacks.
QString investmentTypeCaption(const QString& type) {
    static const QHash<QString, QString> captions{
        {QStringLiteral("1"), QStringLiteral("持有到期")},
        {QStringLiteral("2"), QStringLiteral("交易性金融资产")},
        {QStringLiteral("3"), QStringLiteral("可供出售")},
        {QStringLiteral("4"), QStringLiteral("贷款及应收账款")},
        {QStringLiteral("8"), QStringLiteral("持有金融资产")},
        {QStringLiteral("9"), QStringLiteral("持有待售金融资产")},
    };
    // An unknown type serves as its own caption, so it still shows as something that can be told
    // apart in the list.
    return captions.value(type, type);
}

// Makes a two-decimal edit that starts at zero. It sets no upper limit; capped() adds one where a
// field needs it.
AmountEdit* amount(QWidget* parent, const char* name, const QString& format = AmountEdit::defaultFormat,
                   int maxLength = 18) {
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(2);
    edit->setDisplayFormat(format);
    edit->setMaxLength(maxLength);
    edit->setValue(Decimal());
    return edit;
}

// Hands back the edit it was given, so that making, capping and storing a control fit in one
// return statement in makeControl.
AmountEdit* capped(AmountEdit* edit, const Decimal& cap = AmountCap) {
    edit->setMaxValue(cap);
    return edit;
}

// The object name matters beyond debugging: layOut compares it with the kind's hiddenControls, so
// a renamed control would no longer be hidden.
template <typename Control> Control* named(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A combo of a few fixed choices, each a caption and its key.
ValueCombo* choices(QWidget* parent, const char* name,
                    std::initializer_list<std::pair<const char*, const char*>> items) {
    auto* combo = named<ValueCombo>(parent, name);
    for (const auto& [caption, key] : items)
        combo->addItemValue(QString::fromUtf8(caption), QString::fromLatin1(key));
    return combo;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Zero leaves Qt's own default length limit in place.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

// A stored value stays chosen even where the list no longer offers it: an edit must not save
// "none" over it.
void selectStored(ValueCombo* combo, const QString& value) {
    if (!combo) return;
    // The added entry uses the raw value as its caption. An empty value is not added and goes
    // straight to setValue.
    if (!value.isEmpty() && combo->indexOfValue(value) < 0) combo->addItemValue(value, value);
    combo->setValue(value);
}

// A kind without the box has a null pointer here and sends 0, the same as an unticked box.
QString checkedFlag(const QCheckBox* box) {
    return box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The controls every form has, the ones its kind lays out besides, in the order they are made.
std::vector<ContractField> madeFields(const ContractKind& kind) {
    using enum ContractField;
    // layOut, the handlers and check() use these without testing for null, so a field may leave
    // this list only together with those uses.
    static constexpr ContractField everyForm[] = {
        AccountSet, FlowNumber, Code,   Name,        Date,     Amount,   ValueDate,     Maturity,    Payment,
        Rates,      FirstDate,  Remark, FundAccount, Industry, Interest, InterestShare, SpreadShare, Vat};
    std::vector<ContractField> made(std::begin(everyForm), std::end(everyForm));
    // A field already in the list is skipped. Made twice, it would leave two controls under one
    // name, with the member pointing at the second only.
    for (const ContractRow& row : kind.rows)
        if (std::ranges::find(made, row.field) == made.end()) made.push_back(row.field);
    // Sorting by enumerator value makes the creation order independent of the order of the kind's
    // rows. Qt's default tab order follows creation order, so the order of the enumerators matters
    // to the keyboard as well.
    std::ranges::sort(made);
    return made;
}

} // namespace

// The order of steps counts: controls before layout, lists before the first handler run,
// connections last. Handlers whose effect is needed at the start are called by hand, because
// nothing is connected yet.
TProjectContractDialog::TProjectContractDialog(const ContractKind& kind, QWidget* parent)
    : TBaseDialogForm(parent), kind_(kind) {
    setObjectName(QString::fromLatin1(kind.className));
    setWindowTitle(QString::fromUtf8(kind.caption));
    LabelDesc->setText(QString::fromUtf8(kind.description));
    setKeyHandling(KeyHandling::OwnHandler);

    lbl1 = new QLabel(QStringLiteral("＊资金参与主流水"), PanelHead);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    btnzls = mainFlowButton(PanelHead);
    PanelHead->layout()->addWidget(lbl1);
    PanelHead->layout()->addWidget(btnzls);

    // The array is indexed by field, and layOut looks the controls up the same way. The named
    // members point at the same widgets.
    for (const ContractField field : madeFields(kind))
        controls_[size_t(field)] = makeControl(field);
    layOut();

    // Creation: the account set changes only through the main-flow picker.
    SetControlReadOnly(cbZT, true);
    QStringList keys, captions;
    FillDictItems(QStringLiteral("债券付息方式"), &keys, &captions);
    // The entry with key 0 is not taken from the dictionary. The kind decides whether it stands
    // before or after the dictionary's entries, and so which choice heads the list.
    if (kind.unscheduledFirst) cbbFxfs->addItemValue(QStringLiteral("不定期"), QStringLiteral("0"));
    for (qsizetype i = 0; i < keys.size(); ++i)
        cbbFxfs->addItemValue(captions[i], keys[i]);
    if (!kind.unscheduledFirst) cbbFxfs->addItemValue(QStringLiteral("不定期"), QStringLiteral("0"));
    keys.clear(), captions.clear();
    FillDictItems(QStringLiteral("10257"), &keys, &captions);
    for (qsizetype i = 0; i < keys.size(); ++i)
        cbTXHY->addItemValue(captions[i], keys[i]);
    // Runs after the shared lists are filled and before the first cbZTChange, so whatever the kind
    // sets up is in place when that handler runs.
    if (kind.setUp) kind.setUp(*this);
    cbZTChange();
    // Rates can be edited unless prepareOpen opens the contract for viewing, which clears this
    // flag.
    RateEditable = true;
    dtpJXR->setDate(GetDefaultBizDate());
    chkSFJTZZS->setChecked(true);
    // Called by hand because setChecked does not emit clicked. It fills the two accrual shares to
    // match the tick.
    Lxsrjtblxs();
    cbTXHY->setCurrentIndex(0);

    connect(cbZT, &BookCombo::changed, this, &TProjectContractDialog::cbZTChange);
    connect(cbbFxfs, &ValueCombo::changed, this, &TProjectContractDialog::cbbFxfsChange);
    connect(dtpDQRQ, &DatePicker::clicked, this, &TProjectContractDialog::dtpDQRQClick);
    connect(chkSFJTZZS, &QCheckBox::clicked, this, &TProjectContractDialog::Lxsrjtblxs);
    // Only kinds with a stamp-duty edit need this. A recalculation replaces whatever was keyed
    // into that edit.
    if (edtyhs)
        for (AmountEdit* source : {edtJE, edtLxsrjtbl, edtJcsrjtbl})
            connect(source, &AmountEdit::changed, this, &TProjectContractDialog::edtJEChange);
    // A kind that has the nature combo must lay out the type combo too, because the second
    // connection and cbTzxzChange use it without a null test.
    if (cbTzxz) {
        connect(cbTzxz, &ValueCombo::changed, this, &TProjectContractDialog::cbTzxzChange);
        connect(cbTZLX, &ValueCombo::changed, this, &TProjectContractDialog::cbTZLXChange);
    }
    // textEdited fires for typing but not for setText, so the replacement below does not call this
    // handler again. setText moves the cursor to the end, so the position is put back; otherwise
    // typing in the middle of a code would jump.
    connect(edtYWDM, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const int cursor = edtYWDM->cursorPosition();
        edtYWDM->setText(typed.toUpper());
        edtYWDM->setCursorPosition(cursor);
    });
    connect(Nllbtn, &QPushButton::clicked, this, &TProjectContractDialog::NllbtnClick);
    connect(btnzls, &QToolButton::clicked, this, &TProjectContractDialog::btnzlsClick);
    connect(BBtnOK, &QPushButton::clicked, this, &TProjectContractDialog::BtnOkClick);
}

// Creates the control for one field as a child of the dialog body, stores it in its named member
// and returns it for controls_. Members for fields the kind lacks are never assigned here, which
// is why the handlers of optional fields test for null.
QWidget* TProjectContractDialog::makeControl(ContractField field) {
    QWidget* panel = body();
    switch (field) {
    case ContractField::AccountSet:
        cbZT = named<BookCombo>(panel, "cbZT");
        cbZT->setBookType(QStringLiteral("用户账套"));
        cbZT->setEntryID(1);
        cbZT->setMinimumWidth(fontMetrics().horizontalAdvance(u'M') * 18);
        return cbZT;
    case ContractField::FlowNumber:
        return edtLsbh = lineEdit(panel, "edtLsbh");
    case ContractField::Code:
        return edtYWDM = lineEdit(panel, "edtYWDM");
    case ContractField::Name:
        return edtYWMC = lineEdit(panel, "edtYWMC");
    case ContractField::Date:
        return dtpMRRQ = named<DatePicker>(panel, "dtpMRRQ");
    case ContractField::Amount:
        return edtJE = capped(amount(panel, "edtJE"));
    case ContractField::ValueDate:
        return dtpKSRQ = named<DatePicker>(panel, "dtpKSRQ");
    case ContractField::Maturity:
        dtpDQRQ = named<DatePicker>(panel, "dtpDQRQ");
        // The checkbox tells a fixed maturity from an open one: unticked means that no maturity
        // was agreed, whatever date the picker still holds.
        dtpDQRQ->setShowCheckbox(true);
        return dtpDQRQ;
    case ContractField::Payment:
        return cbbFxfs = named<ValueCombo>(panel, "cbbFxfs");
    case ContractField::Rates:
        Nllbtn = new QPushButton(QString::fromUtf8(kind_.rateButton), panel);
        Nllbtn->setObjectName(QStringLiteral("Nllbtn"));
        return Nllbtn;
    case ContractField::FirstDate:
        return dtpJXR = named<DatePicker>(panel, "dtpJXR");
    case ContractField::Fee:
        return edtFY = capped(amount(panel, "edtFY"));
    case ContractField::BillNumber:
        return edtPJH = lineEdit(panel, "edtPJH", 500);
    case ContractField::Ratio:
        return edtTZBL = capped(amount(panel, "edtTZBL", QStringLiteral(",0.00%;-,0.00%"), 15));
    case ContractField::Category:
        return cbkmxflbmx = named<ValueCombo>(panel, "cbkmxflbmx");
    case ContractField::Accounting:
        return cbGqhsff = choices(panel, "cbGqhsff", {{"成本法", "1"}, {"权益法", "2"}});
    case ContractField::Quantity:
        return edtSl = capped(amount(panel, "edtSl"));
    case ContractField::PenaltyRate:
        return edtFXLL = capped(amount(panel, "edtFXLL", QStringLiteral(",0.00%;-,0.00%"), 15),
                                *Decimal::parse(u"9999.99"));
    case ContractField::MaturityAmount:
        return edtDQJE = capped(amount(panel, "edtDQJE"));
    case ContractField::Agreement:
        return edtJkhth = lineEdit(panel, "edtJkhth", 400);
    case ContractField::Remark:
        return edtTZYT = lineEdit(panel, "edtTZYT", 400);
    case ContractField::HoldInterest:
        return cbGxcl = choices(panel, "cbGxcl", {{"否", "0"}, {"是", "1"}});
    case ContractField::StampDuty:
        return edtyhs = capped(amount(panel, "edtyhs"));
    case ContractField::Nature:
        return cbTzxz = choices(panel, "cbTzxz", {{"回售", "0"}, {"投资", "1"}});
    case ContractField::Type:
        cbTZLX = named<ValueCombo>(panel, "cbTZLX");
        // This label is made with its combo and kept in a member because cbTzxzChange adds or
        // removes the required mark later. layOut reuses it and makes no second one.
        lblTZLX = new QLabel(QStringLiteral("投资类型"), panel);
        lblTZLX->setObjectName(QStringLiteral("lblTZLX"));
        return cbTZLX;
    case ContractField::FundAccount:
        cbBfzh = named<ValueCombo>(panel, "cbBfzh");
        cbBfzh->setDropDownAutoWidth(true);
        cbBfzh->setMinimumWidth(fontMetrics().horizontalAdvance(u'M') * 18);
        return cbBfzh;
    case ContractField::Industry:
        return cbTXHY = named<ValueCombo>(panel, "cbTXHY");
    case ContractField::Interest:
        return edtLX = capped(amount(panel, "edtLX"));
    case ContractField::InterestShare:
        return edtLxsrjtbl = amount(panel, "edtLxsrjtbl");
    case ContractField::SpreadShare:
        return edtJcsrjtbl = amount(panel, "edtJcsrjtbl");
    case ContractField::MaturityInterest:
        chkDQRJX = new QCheckBox(QStringLiteral("到期日计息"), panel);
        chkDQRJX->setObjectName(QStringLiteral("chkDQRJX"));
        return chkDQRJX;
    case ContractField::Vat:
        chkSFJTZZS = new QCheckBox(QStringLiteral("是否计提增值税"), panel);
        chkSFJTZZS->setObjectName(QStringLiteral("chkSFJTZZS"));
        return chkSFJTZZS;
    case ContractField::Id:
    case ContractField::BusinessType:
    case ContractField::SubjectCategory:
    case ContractField::ClassNumber:
    case ContractField::MainFlow:
    case ContractField::Counterparty:
    case ContractField::CounterpartyCode:
        break; // carried by the dialog, not by a control
    }
    return nullptr;
}

// The screen, pair by pair, from the kind's rows; a control the kind leaves out takes no place,
// and one that no row shows stays hidden with what it carries.
void TProjectContractDialog::layOut() {
    // Runs through the opening, kind and closing rows to collect the visible label and control
    // pairs, hides whatever is left over, then places the pairs two to a line. The tick boxes and
    // the remark get full rows at the bottom.
    QWidget* panel = body();
    lblMRRQ = new QLabel(panel);
    lblMRRQ->setObjectName(QStringLiteral("lblMRRQ"));
    // Matches by object name. A control hidden this way still exists, so its value can still be
    // loaded and sent.
    const auto hiddenByKind = [this](const QWidget* field) {
        return std::ranges::any_of(kind_.hiddenControls, [field](const char* name) {
            return field->objectName() == QLatin1String(name);
        });
    };
    static constexpr ContractRow opening[] = {{ContractField::AccountSet, "＊选择账套"},
                                              {ContractField::FlowNumber, "＊流水编号"},
                                              {ContractField::Code, "＊业务代码"},
                                              {ContractField::Name, "＊业务名称"}};
    // Unlike the opening rows this table cannot be static, because the interest label comes from
    // the kind.
    const ContractRow closing[] = {{ContractField::FundAccount, "＊资金账号"},
                                   {ContractField::Industry, "投向行业"},
                                   {ContractField::Interest, kind_.interestLabel},
                                   {ContractField::InterestShare, "利息收入计提比例(%)"},
                                   {ContractField::SpreadShare, "价差收入计提比例(%)"}};
    QList<std::pair<QLabel*, QWidget*>> fields;
    // These three are placed below the grid of pairs, so they are entered beforehand to keep the
    // hiding pass off them. chkDQRJX may be null, which does no harm in a list used only for
    // lookup.
    QList<QWidget*> shown{edtTZYT, chkSFJTZZS, chkDQRJX};
    for (const auto& rows :
         {std::span<const ContractRow>(opening), kind_.rows, std::span<const ContractRow>(closing)}) {
        for (const ContractRow& row : rows) {
            QWidget* field = controls_[size_t(row.field)];
            // The maturity-interest box belongs to the tick row. A row without a label is left out
            // of the list as well, so the pass further down hides its control.
            if (row.field == ContractField::MaturityInterest || !row.label) continue;
            shown << field;
            // The date and type labels already exist as members, so their text can be changed
            // later; the other rows get a fresh label.
            QLabel* label = row.field == ContractField::Date   ? lblMRRQ
                            : row.field == ContractField::Type ? lblTZLX
                                                               : new QLabel(panel);
            label->setText(QString::fromUtf8(row.label));
            // A hidden pair is not added to the fields, so the next visible one moves up and
            // leaves no gap.
            if (hiddenByKind(field)) {
                label->hide();
                field->hide();
                continue;
            }
            fields.append({label, field});
        }
    }
    // Looks at direct children only, so the inner parts of composite controls keep their own
    // visibility. It must run before the tick row is created, which would otherwise be hidden too.
    for (QWidget* made : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QLabel*>(made) && !shown.contains(made)) made->hide();
    FormGrid grid(panel);
    // Takes two pairs at a time: with five fields the lines hold 0 and 1, 2 and 3, then 4 alone
    // with an empty right half.
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        if (i + 1 < fields.size())
            grid.addPair(fields[i].first, fields[i].second, fields[i + 1].first, fields[i + 1].second);
        else
            grid.addPair(fields[i].first, fields[i].second, nullptr, nullptr);
    }
    auto* tickRow = new QWidget(panel);
    auto* ticks = new QHBoxLayout(tickRow);
    ticks->setContentsMargins(0, 0, 0, 0);
    if (chkDQRJX) ticks->addWidget(chkDQRJX);
    ticks->addWidget(chkSFJTZZS);
    ticks->addStretch();
    grid.addRow(QString(), tickRow);
    grid.addRow(QString::fromUtf8(kind_.remarkLabel), edtTZYT);
    grid.layout()->setColumnStretch(1, 1);
    grid.layout()->setColumnStretch(3, 1);
}

// ---- numbers drawn from the gateway ----

QString TProjectContractDialog::GetNewLsbh() {
    // Without an account set or a business type there is nothing to number by, so the gateway is
    // not asked. This also covers the handler run in the constructor while Ywlb is still empty.
    if (!cbZT->hasValue() || Ywlb.isEmpty()) return {};
    // A kind without a type combo and a combo with nothing chosen both count as type 0.
    const QString type = cbTZLX && cbTZLX->hasValue() ? cbTZLX->value() : QStringLiteral("0");
    const CallResult result =
        invoke(QStringLiteral("Get_lsbh"),
               Xml(QStringLiteral("Param")).set(u"ztbh", cbZT->value()).set(u"ywlb", Ywlb).set(u"tzlx", type),
               QStringLiteral("获取流水编号"));
    // A failed call gives an empty number, and check() then refuses to save until there is one.
    return result.ok() ? result.first(u"lsbh").toString() : QString();
}

// An edit keeps its stored flow number while its account set and investment type stay.
void TProjectContractDialog::refreshFlowNumber() {
    // Both sides write a missing type as 0, so a record stored without one matches a combo with no
    // choice. If an edit goes from type 2 to 3 a new number is drawn; going back to 2 restores the
    // stored number.
    const QString type = cbTZLX && cbTZLX->hasValue() ? cbTZLX->value() : QStringLiteral("0");
    const QString storedType = OldTzlx.isEmpty() ? QStringLiteral("0") : OldTzlx;
    if (Mode == ModeEdit && cbZT->value() == OldZtbh && type == storedType)
        edtLsbh->setText(OldLsbh);
    else
        edtLsbh->setText(GetNewLsbh());
}

// The fixed front part of a business code: the kind's prefix and a two-digit year. A prefix of P
// in 2024 gives P24.
QString TProjectContractDialog::codeStart() const {
    if (kind_.codeYearFromDatabaseDate) {
        // Leasing: the year of the database date itself; only its own type has a start.
        if (Mode == ModeAdd && Ywlb != u"2280") return {};
        return QString::fromUtf8(kind_.codePrefix) + yearDigits(DatabaseDate().date());
    }
    return QString::fromUtf8(kind_.codePrefix) + yearDigits(GetDefaultBizDate());
}

// Asks the gateway for the last code part used under this business type and puts the next one
// after codeStart(). With a start of P24 and a last part of 00Z the next part is 010 and the code
// P24010. keepWhenNone leaves the edit untouched when no part can be drawn.
void TProjectContractDialog::makeBusinessCode(bool keepWhenNone) {
    const QString start = codeStart();
    QString part;
    const Reply reply =
        gateway::call(QStringLiteral("XMTZ_GetYWDM"), Xml(QStringLiteral("Param")).set(u"ywlb", Ywlb).text());
    if (reply.failed()) {
        // A failure only warns. The part stays empty and the lines below settle what the edit
        // shows.
        msgBox(reply.error, QStringLiteral("获取业务代码流水号出错"), MsgWarning);
    } else if (const auto records = reply.records(); records && records->rowCount() > 0) {
        const QString last = records->value(0, u"ywdm").toString();
        // ZZZ is the end of the three-character count, so the gateway's own replacement is taken;
        // counting on would start again at 000.
        part = last == u"ZZZ" ? records->value(0, u"newywdm").toString() : IncBusinessCode(last);
    }
    if (part.isEmpty() && keepWhenNone) return;
    // With no part drawn the edit is emptied, unless codesBareStart() lets the start stand alone
    // for the user to complete.
    edtYWDM->setText(part.isEmpty() && !codesBareStart() ? QString() : start + part);
}

// ---- rates ----

bool TProjectContractDialog::CopyRates(int fromId, int toId) {
    // Reports its own failure, so a caller need not show a second message.
    const Reply reply =
        gateway::call(QStringLiteral("copy_xmll"),
                      Xml(QStringLiteral("param")).set(u"fromid", fromId).set(u"toid", toId).text());
    if (reply.failed()) msgBox(reply.error, QStringLiteral("复制项目利率"), MsgWarning);
    return !reply.failed();
}

int TProjectContractDialog::GetRateCount(int id) {
    const CallResult result =
        invoke(QStringLiteral("Get_xmllcount"), Xml(QStringLiteral("param")).set(u"id", id),
               QStringLiteral("获取已有项目利率数目"));
    // A failed call also counts as no rates, and the callers that clean up then delete nothing.
    return result.ok() ? int(result.first(u"C").toInt()) : 0;
}

void TProjectContractDialog::DeleteRates(int id) {
    send(QStringLiteral("del_xmll"), Xml(QStringLiteral("param")).set(u"id", id),
         QStringLiteral("删除已有项目利率数目"));
}

// Cancel and Esc give a new contract up with the rates keyed under its id; the window's close box
// leaves them. Rates are never asked for or deleted under id 0.
void TProjectContractDialog::reject() {
    // NewID is above zero only for an add or a copy, since prepareOpen sets it to 0 for edit and
    // view. Cancelling an edit therefore never touches the rates of the stored contract.
    if (!keepsRatesOnCancel() && !closingByBox_ && NewID > 0 && GetRateCount(NewID) > 0) DeleteRates(NewID);
    TBaseDialogForm::reject();
}

void TProjectContractDialog::closeEvent(QCloseEvent* event) {
    // QDialog's close handling goes through reject(), which cannot tell by itself whether the
    // close box or Cancel was used; this flag tells it. It is cleared afterwards because the
    // dialog may stay open and be cancelled later.
    closingByBox_ = true;
    TBaseDialogForm::closeEvent(event);
    closingByBox_ = false;
}

void TProjectContractDialog::NllbtnClick() {
    // Both ids are handed over: an add or a copy has its rates under NewID, an opened contract has
    // its stored id in EditID.
    showProjectRates(NewID, EditID, Mode, !RateEditable);
}

// ---- handlers ----

// 起息日期 follows 买入日期 once either is changed.
void TProjectContractDialog::dtpRQChange() {
    dtpKSRQ->setDate(dtpMRRQ->date());
}

// Refreshes what depends on the account set, in order: the type list, the kind's own step, the
// fund accounts, then the flow number. The number comes last because it is drawn for the set and
// the chosen type together.
void TProjectContractDialog::cbZTChange() {
    offerAccountSetTypes();
    if (kind_.accountSetChanged) kind_.accountSetChanged(*this);
    // Unlocked again on every change of set. check() asks for a fund account only while this combo
    // is enabled.
    SetControlReadOnly(cbBfzh, false);
    cbBfzh->setEnabled(true);
    if (!fillFundAccounts(cbBfzh, cbZT->value())) return; // the flow number stays as it was
    if (cbBfzh->count() > 0) cbBfzh->setCurrentIndex(0);
    refreshFlowNumber();
}

// Method 1 gives the first settlement date a checkbox, so it can be left unticked and is then sent
// empty. The other methods need a date, so the box goes and the date returns to the default
// business day. This overwrites the date, so Payment has to be loaded before FirstDate.
void TProjectContractDialog::cbbFxfsChange() {
    if (cbbFxfs->value() == u"1") {
        dtpJXR->setShowCheckbox(true);
    } else {
        dtpJXR->setShowCheckbox(false);
        dtpJXR->setDate(GetDefaultBizDate());
    }
}

// Unticked, the picker keeps its date but shows a blank; ticked, the empty format brings the
// normal display back.
void TProjectContractDialog::dtpDQRQClick() {
    dtpDQRQ->setFormat(dtpDQRQ->isChecked() ? QString() : DatePicker::blankFormat);
}

// Ticked, both shares are editable and set to 6; unticked, they are locked at 0. Keyed values are
// overwritten each time, so stored shares must be loaded after this has run.
void TProjectContractDialog::Lxsrjtblxs() {
    const bool accrued = chkSFJTZZS->isChecked();
    for (AmountEdit* ratio : {edtLxsrjtbl, edtJcsrjtbl}) {
        SetControlReadOnly(ratio, !accrued);
        ratio->setValue(accrued ? Decimal(6) : Decimal());
    }
}

// Stamp duty: the loan amount at the module-wide stamp-duty rate, in per cent.
void TProjectContractDialog::edtJEChange() {
    if (!edtyhs) return;
    const QString text = ReadAccountSysParam(0, QStringLiteral("XTCS_FYSZ_DKYHSL"), QString());
    // A missing or unreadable parameter counts as a rate of 0 and gives no duty.
    const Decimal rate = Decimal::parse(text).value_or(Decimal());
    // The rate is in per cent, hence the division by 100, kept to two decimals: 1,000,000 at a
    // rate of 0.005 gives 50.00.
    edtyhs->setValue((edtJE->value() * rate).dividedBy(Decimal(100), 2).value_or(Decimal()));
}

// A status above zero means yes. Zero and negative statuses count as no, so the ordinary type list
// stays when the question cannot be answered.
bool TProjectContractDialog::templateIs9986() {
    return send(QStringLiteral("Check_Ztmb"),
                Xml(QStringLiteral("param"))
                    .set(u"FundID", cbZT->value())
                    .set(u"type", QStringLiteral("9986")),
                QStringLiteral("获取账套模板类型"))
               .status
           > 0;
}

void TProjectContractDialog::offerTypes(std::initializer_list<const char*> types) {
    // Adds to the list without clearing it, and needs a kind that has the type combo.
    for (const char* type : types)
        cbTZLX->addItemValue(investmentTypeCaption(QString::fromLatin1(type)), QString::fromLatin1(type));
}

void TProjectContractDialog::fillTypes(bool templateTypes) {
    if (!cbTZLX) return;
    // Clearing drops the current choice too, so a stored type must be selected again after the
    // list is refilled.
    cbTZLX->clear();
    for (const TypeChoice& type : templateTypes ? kind_.templateTypes : kind_.types)
        cbTZLX->addItemValue(QString::fromUtf8(type.caption), QString::fromLatin1(type.key));
}

// A loaded record's type stays chosen, even where its account set's list no longer offers it:
// an edit must not save "no type" over it.
void TProjectContractDialog::selectStoredType() {
    if (!cbTZLX) return;
    if (OldTzlx.isEmpty() || OldTzlx == u"0") {
        // Loading the nature picked a first type; the record has none, and keeps none.
        cbTZLX->setCurrentIndex(-1);
        return;
    }
    // The type is added with its known caption before it is chosen, because it may be missing from
    // the list of this account set.
    if (cbTZLX->indexOfValue(OldTzlx) < 0) cbTZLX->addItemValue(investmentTypeCaption(OldTzlx), OldTzlx);
    cbTZLX->setValue(OldTzlx);
}

void TProjectContractDialog::cbTzxzChange() {
    if (!cbTzxz) return;
    // Nature 0 takes no type, so the choice is cleared, the combo locked and the required mark
    // removed. Any other value requires a type and starts with the first one offered.
    if (cbTzxz->value() != u"0") {
        SetControlReadOnly(cbTZLX, false);
        lblTZLX->setText(QStringLiteral("＊投资类型"));
        if (cbTZLX->count() > 0) cbTZLX->setCurrentIndex(0);
        // Called directly so that the flow number is refreshed even when the first type was
        // already chosen and the combo had nothing to report.
        cbTZLXChange();
    } else {
        cbTZLX->setCurrentIndex(-1);
        SetControlReadOnly(cbTZLX, true);
        lblTZLX->setText(QStringLiteral("投资类型"));
    }
}

void TProjectContractDialog::cbTZLXChange() {
    // The type is part of the request for a flow number, so another type needs another number,
    // except where an edit returns to its stored one.
    refreshFlowNumber();
}

void TProjectContractDialog::btnzlsClick() {
    MainFlowChoice choice;
    // Returning here leaves the account set and the main flow as they were.
    if (!SelectZjcyzlsxj(cbZT->value(), dateToText(dtpMRRQ->date()), choice, FlowID, Mode == ModeAdd)) return;
    // A different set runs cbZTChange through the combo's signal. Setting the same set again would
    // signal nothing, so kinds that want a refresh in that case call the handler themselves.
    if (cbZT->value() != choice.ztbh)
        cbZT->setValue(choice.ztbh);
    else if (refreshesOnSameAccountSet())
        cbZTChange();
    FlowID = choice.flowId;
}

// ---- add and open ----

bool TProjectContractDialog::prepareAdd(const QString& ztbh, const QString& ywlb, int flowId) {
    Mode = ModeAdd;
    Ywlb = ywlb;
    FlowID = flowId;
    EditID = 0;
    // The id is drawn before anything is saved, because rates can be keyed under it while the
    // contract is still being filled in. Without an id the dialog cannot be used and false is
    // returned.
    NewID = GetPublicSeq();
    if (NewID <= 0) return false;
    setWindowTitle(QString::fromUtf8(kind_.addCaption));
    edtYWMC->setText(QString::fromUtf8(kind_.defaultName));
    if (cbGxcl) cbGxcl->setValue(QStringLiteral("0"));
    return prepareKindAdd(ztbh);
}

// The order matters: the payment method comes before the first settlement date, which its handler
// may reset, and the account set before the nature, which picks the first entry of the type list
// that the set has filled.
bool TProjectContractDialog::prepareKindAdd(const QString& ztbh) {
    cbbFxfs->setValue(QStringLiteral("1"));
    chooseAccountSet(ztbh);
    if (cbTzxz) cbTzxz->setValue(QStringLiteral("1"));
    startsOn(GetDefaultBizDate());
    dtpJXR->setDate(GetDefaultBizDate());
    if (!(kind_.codeYearFromDatabaseDate && Ywlb == u"2106")) makeBusinessCode(false);
    if (kind_.addShowsCostNote)
        LabelDesc->setText(LabelDesc->text() + QStringLiteral("   初次放款金额=投资成本-预扣款"));
    return true;
}

// Mode 2 edits, 3 copies and any other value views. The record is loaded only after the mode, ids
// and business type are set, because the handlers that run during the load read them. False means
// that the dialog has no record to show.
bool TProjectContractDialog::prepareOpen(const QString& ywlb, const Value& id, int mode, int flowId) {
    FlowID = flowId;
    if (mode == 2) {
        Mode = ModeEdit;
        NewID = 0;
    } else if (mode == 3) {
        Mode = ModeCopy;
        NewID = GetPublicSeq();
        if (NewID <= 0) return false;
        // Copied at once, so the rates button shows them under the new id before the copy is
        // saved. reject() removes them again if the copy is cancelled.
        CopyRates(int(id.toInt()), NewID);
    } else {
        Mode = ModeView;
        NewID = 0;
    }
    // An empty caption keeps the title set in the constructor. The pointers are dereferenced, so a
    // kind must give an empty string here and not null.
    if (Mode == ModeEdit && *kind_.editCaption) setWindowTitle(QString::fromUtf8(kind_.editCaption));
    if (Mode == ModeCopy && *kind_.copyCaption) setWindowTitle(QString::fromUtf8(kind_.copyCaption));
    // Set before loading: the account set's handler draws a flow number by business type, and the
    // number would stay empty without it.
    Ywlb = ywlb;
    if (!loadRecord(id)) {
        if (NewID > 0 && GetRateCount(NewID) > 0) DeleteRates(NewID); // the copied rates of a copy not made
        return false;
    }
    // Locked only after loading, because handlers such as cbZTChange unlock controls while the
    // values go in.
    if (Mode == ModeView) {
        SetViewMode();
        RateEditable = false;
    }
    prepareKindOpen();
    // An edit sends this as the id of the record to change, whereas an add or a copy sends NewID.
    RecordKey = id;
    LabelDesc->setText(QString::fromUtf8(kind_.description)
                       + QStringLiteral("   初次放款金额=投资成本-预扣款"));
    return true;
}

// A copy gets a code of its own, or keeps its source's where none can be drawn.
void TProjectContractDialog::prepareKindOpen() {
    if (Mode == ModeCopy) makeBusinessCode(true);
    keepStoredType();
}

// The template decides what the list offers; the stored type stays chosen.
void TProjectContractDialog::keepStoredType() {
    if (!cbTZLX) return;
    if (templateIs9986()) offerOpenedTemplateTypes();
    selectStoredType();
    // Locks the type once more, after its list and choice have been worked on.
    if (Mode == ModeView) SetControlReadOnly(cbTZLX, true);
}

// Setting the account set runs its handler (fund accounts, type list, flow number) only when the
// set changes, so a set already chosen runs it here.
void TProjectContractDialog::chooseAccountSet(const QString& ztbh) {
    if (cbZT->value() == ztbh)
        cbZTChange();
    else
        cbZT->setValue(ztbh);
    // Read back from the combo, so refreshFlowNumber later compares against what the combo really
    // holds. During a load the handler above runs before this is updated and may draw a new
    // number; FlowNumber is loaded later and puts the stored one back.
    OldZtbh = cbZT->value();
}

namespace {

// Setting these from code runs their handlers, which fill or reset other fields; they load apart,
// in this order, around the rest. The account set fills the fund accounts and the type list, and
// the payment method resets the first settlement date, so they come before everything else.
constexpr ContractField loadedFirst[] = {ContractField::AccountSet, ContractField::Payment,
                                         ContractField::FirstDate};
// The nature picks a first type and draws a flow number, so the stored type goes over it and the
// stored flow number after both; the VAT tick resets the two accrual shares that follow it.
constexpr ContractField loadedLast[] = {ContractField::Type,          ContractField::Nature,
                                        ContractField::FlowNumber,    ContractField::Vat,
                                        ContractField::InterestShare, ContractField::SpreadShare};

// A null combo is accepted, since selectStored returns at once for a control the kind does not
// have.
std::function<void(const Value&)> keepStored(ValueCombo* combo) {
    return [combo](const Value& stored) { selectStored(combo, stored.toString()); };
}
// An amount as exact number text; 0 where the kind has no such edit.
std::function<Value()> numberIn(const AmountEdit* edit) {
    // Captures the pointer and not the amount, so the value is read when the save collects its
    // fields.
    return [edit] { return Value(edit ? edit->value().toNumberText() : QStringLiteral("0")); };
}
// A combo's key; `none` where nothing is chosen or the kind has no such combo.
std::function<Value()> chosenIn(const ValueCombo* combo, const char* none) {
    return [combo, none] {
        return Value(combo && combo->hasValue() ? combo->value() : QString::fromLatin1(none));
    };
}
std::function<Value()> tickIn(const QCheckBox* box) {
    return [box] { return Value(checkedFlag(box)); };
}
QString dateIn(const DatePicker* date) {
    return dateToText(date->date());
}

} // namespace

// Every field a contract loads or sends. The item fields are the same for every kind; the kind's
// rows say which of them its saves send, under which names and in which order.
std::vector<std::pair<ContractField, Binding>> TProjectContractDialog::bindings(Saving call) {
    using enum ContractField;
    // The rows are built anew on each call because they hold the current control pointers and the
    // kind of save. They carry no name to send under; sentFields adds that from the kind. Optional
    // controls may be null, so their value functions answer 0, null or an empty text instead of
    // reading them.
    const bool adding = call == Saving::Add;
    // Captured by value, because the function is called after this one has returned.
    const auto category = [this, adding] {
        return Value(adding ? kind_.addCategory(Ywlb) : kind_.editCategory(Ywlb));
    };
    return {
        {Id,
         {nullptr,
          nullptr,
          {},
          [this, adding] { return Value(QString::number(adding ? NewID : int(RecordKey.toInt()))); }}},
        {BusinessType, {nullptr, nullptr, {}, [this] { return Value(Ywlb); }}},
        {ClassNumber, {nullptr, nullptr, {}, [this] { return Value(kind_.addCategory(Ywlb)); }}},
        {AccountSet,
         {cbZT, "l_ztbh", {}, {}, [this](const Value& ztbh) { chooseAccountSet(ztbh.toString()); }}},
        {Counterparty,
         {nullptr,
          "VC_DSBH",
          {},
          [this] { return Value(Dsbh); },
          [this](const Value& code) { Dsbh = code.toString(); }}},
        {Code, {edtYWDM, "VC_KMXFBM"}},
        {Name, {edtYWMC, "VC_KMXFMC"}},
        {BillNumber, {edtPJH, "VC_PJBH", {}, [this] { return Value(edtPJH ? edtPJH->text() : QString()); }}},
        {Agreement,
         {edtJkhth, "VC_JKHTH", {}, [this] { return Value(edtJkhth ? edtJkhth->text() : QString()); }}},
        {Date, {dtpMRRQ, "D_RQ", {}, [this] { return Value(dateIn(dtpMRRQ)); }}},
        {Quantity,
         {edtSl,
          "L_SL",
          {},
          [this] {
              // Equity stakes and income rights carry no quantity of their own.
              return Ywlb == u"2200" || Ywlb == u"2220" ? Value(QStringLiteral("0")) : numberIn(edtSl)();
          }}},
        {Amount, {edtJE, "EN_JE", {}, numberIn(edtJE)}},
        {ValueDate, {dtpKSRQ, "D_KSRQ", {}, [this] { return Value(dateIn(dtpKSRQ)); }}},
        {Interest, {edtLX, "EN_LX", {}, numberIn(edtLX)}},
        // An open maturity is sent as the far date and shown as the day it would start from.
        {Maturity,
         {dtpDQRQ,
          "D_DQRQ",
          {},
          [this] { return Value(dtpDQRQ->isChecked() ? dateIn(dtpDQRQ) : QStringLiteral("20990101")); },
          [this](const Value& maturity) {
              // The picker still needs a date behind the blank display, so one is set first; then
              // the tick is cleared and the format blanked, in the same order as in startsOn.
              if (maturity.isNull()) {
                  dtpDQRQ->setDate(kind_.codeYearFromDatabaseDate ? DatabaseDate().date()
                                                                  : GetDefaultBizDate());
                  dtpDQRQ->setChecked(false);
                  dtpDQRQ->setFormat(DatePicker::blankFormat);
              } else {
                  // The normal format is restored together with the tick; a format left blank
                  // would hide the loaded date.
                  dtpDQRQ->setChecked(true);
                  dtpDQRQ->setFormat(QString());
                  dtpDQRQ->setDate(maturity.toDate());
              }
          }}},
        {Payment, {cbbFxfs, "L_FXFS", {}, chosenIn(cbbFxfs, "null"), keepStored(cbbFxfs)}},
        {FirstDate,
         {dtpJXR,
          "D_YHJXR",
          {},
          [this] {
              // Empty only when the checkbox is shown and unticked, which payment method 1 allows.
              // With any other method the date itself is sent.
              return Value(dtpJXR->showCheckbox() && !dtpJXR->isChecked() ? QString() : dateIn(dtpJXR));
          },
          [this](const Value& first) {
              // Payment has been loaded by now and has settled whether the picker shows a
              // checkbox.
              if (first.isNull())
                  dtpJXR->setChecked(false);
              else
                  dtpJXR->setDate(first.toDate());
          }}},
        {Fee, {edtFY, "EN_FY", {}, numberIn(edtFY)}},
        {PenaltyRate, {edtFXLL, "en_fxll", {}, numberIn(edtFXLL)}},
        {MaturityAmount, {edtDQJE, "EN_DQJE", {}, numberIn(edtDQJE)}},
        {Ratio, {edtTZBL, "EN_TZBL", {}, numberIn(edtTZBL)}},
        {Category, {cbkmxflbmx, "L_KMXFLBMX", {}, chosenIn(cbkmxflbmx, "0"), keepStored(cbkmxflbmx)}},
        {Accounting, {cbGqhsff, "l_gqhsff", {}, chosenIn(cbGqhsff, "0"), keepStored(cbGqhsff)}},
        {Remark, {edtTZYT, "VC_TZYT"}},
        {CounterpartyCode,
         {nullptr,
          "VC_JYDSBH",
          {},
          [this] { return Value(Jydsbh); },
          [this](const Value& code) { Jydsbh = code.toString(); }}},
        {SubjectCategory, {nullptr, nullptr, {}, category}},
        {HoldInterest,
         {cbGxcl,
          "L_GXCL",
          {},
          [this] { return Value(cbGxcl ? cbGxcl->value() : QString()); },
          keepStored(cbGxcl)}},
        // The stored type is kept for the nature's load, which chooses it.
        {Type,
         {cbTZLX,
          "L_TZLX",
          {},
          chosenIn(cbTZLX, "0"),
          [this](const Value& type) { OldTzlx = cbTZLX ? type.toString() : QStringLiteral("0"); }}},
        {Nature,
         {cbTzxz,
          "l_tzxz",
          {},
          chosenIn(cbTzxz, "0"),
          [this](const Value& nature) {
              // A kind without a nature leaves the stored type in OldTzlx, and keepStoredType()
              // selects it after the load.
              if (!cbTzxz) return;
              selectStored(cbTzxz, nature.toString());
              // Selecting the nature may have run cbTzxzChange, which picks the first type. Type
              // was loaded just before this row, so OldTzlx already holds the value to put back.
              selectStoredType();
          }}},
        {FundAccount, {cbBfzh, "VC_BFZH"}},
        {MaturityInterest, {chkDQRJX, "L_DQRJX", {}, tickIn(chkDQRJX)}},
        {Industry, {cbTXHY, "L_TXHY", {}, chosenIn(cbTXHY, "null"), keepStored(cbTXHY)}},
        {StampDuty, {edtyhs, "en_yhs", {}, numberIn(edtyhs)}},
        {FlowNumber,
         {edtLsbh,
          "vc_lsbh",
          {},
          {},
          [this](const Value& number) {
              edtLsbh->setText(number.toString());
              // Kept so that refreshFlowNumber can restore it when an edit returns to the stored
              // account set and type.
              OldLsbh = edtLsbh->text();
          }}},
        {MainFlow,
         {nullptr,
          "L_LZQKVGLBH",
          {},
          [this] { return Value(QString::number(FlowID)); },
          [this](const Value& link) {
              // A record without a link keeps the main flow that the caller passed to prepareOpen.
              if (!link.isNull()) FlowID = int(link.toInt());
          }}},
        {Vat,
         {chkSFJTZZS,
          "L_SFJTZZS",
          {},
          tickIn(chkSFJTZZS),
          [this](const Value& vat) {
              chkSFJTZZS->setChecked(!vat.isNull() && vat.toString() != u"0");
              // setChecked does not emit clicked, so the handler is called here to lock or unlock
              // the shares. It also writes 6 or 0 into them, which the two rows loaded next
              // replace with the stored values.
              Lxsrjtblxs();
          }}},
        {InterestShare, {edtLxsrjtbl, "en_lxsrjtbl", {}, numberIn(edtLxsrjtbl)}},
        {SpreadShare, {edtJcsrjtbl, "en_Jcsrjtbl", {}, numberIn(edtJcsrjtbl)}},
    };
}

// The rows of `only` in its order, or (`others`) every row that is in none of the apart loads;
// of either, only the fields the kind loads.
std::vector<Binding> TProjectContractDialog::loadedFields(std::span<const ContractField> only, bool others) {
    // The save kind affects only the values to send, so either would do for loading.
    const auto all = bindings(Saving::Edit);
    const auto loaded = [this](ContractField field) {
        return std::ranges::find(kind_.loads, field) != kind_.loads.end();
    };
    std::vector<Binding> rows;
    if (others) {
        for (const auto& [field, row] : all)
            if (loaded(field) && std::ranges::find(loadedFirst, field) == std::end(loadedFirst)
                && std::ranges::find(loadedLast, field) == std::end(loadedLast))
                rows.push_back(row);
        return rows;
    }
    // Follows the order of `only`, which the apart loads rely on. The search result is used
    // unchecked, so a field named there must have a row in bindings().
    for (const ContractField field : only)
        if (loaded(field))
            rows.push_back(std::ranges::find(all, field, &std::pair<ContractField, Binding>::first)->second);
    return rows;
}

bool TProjectContractDialog::loadRecord(const Value& id) {
    const auto records =
        loadRecordToEdit(QString::fromLatin1(kind_.itemMethod), Xml(QStringLiteral("Param")).set(u"id", id),
                         kind_.loadCaption ? QString::fromUtf8(kind_.loadCaption) : windowTitle());
    if (!records) return false;
    // Set once the record has been read; the rates window uses it to find the rates of an opened
    // contract.
    EditID = int(id.toInt());
    // Three passes: the fields whose handlers reset others, then the independent ones, then those
    // that an earlier handler would have overwritten. Merging them would let defaults replace
    // stored values.
    loadFields(loadedFields(loadedFirst, false), *records);
    loadFields(loadedFields({}, true), *records);
    loadFields(loadedFields(loadedLast, false), *records);
    return true;
}

void TProjectContractDialog::SetViewMode() {
    setWindowTitle(QString::fromUtf8(kind_.viewCaption));
    LabelDesc->setText(QString::fromUtf8(kind_.description));
    lockForView();
    // Must come after lockForView. The window it opens is read-only, because prepareOpen clears
    // RateEditable.
    Nllbtn->setEnabled(true); // the rates stay viewable
}

// Nothing can be changed or saved; only Cancel leaves.
void TProjectContractDialog::lockForView() {
    SetReadOnlyMode();
    for (DatePicker* date : findChildren<DatePicker*>())
        date->setEnabled(false);
    // The checkbox inside a date picker is passed over, since its picker has been disabled as a
    // whole.
    for (QCheckBox* box : body()->findChildren<QCheckBox*>())
        if (!qobject_cast<DatePicker*>(box->parentWidget())) box->setEnabled(false);
    BBtnOK->hide();
    BBtnCancel->setEnabled(true);
}

// Starts a contract with all three dates on the same day and an open maturity. The date is set
// before the tick is cleared, so the picker has a sensible day ready if the user ticks it.
void TProjectContractDialog::startsOn(QDate day) {
    dtpMRRQ->setDate(day);
    dtpKSRQ->setDate(day);
    dtpDQRQ->setDate(day);
    dtpDQRQ->setChecked(false);
    dtpDQRQ->setFormat(DatePicker::blankFormat);
}

// ---- OK ----

bool TProjectContractDialog::requireInput(bool condition, const char* message, QWidget* focus) {
    return require(condition, QString::fromUtf8(message), focus, QStringLiteral("输入提示"));
}

bool TProjectContractDialog::maturityNotBefore(const DatePicker* start) const {
    // An open maturity passes against any start. The same day is accepted too: a start on 5 March
    // allows a maturity on 5 March but not on 4 March.
    return !dtpDQRQ->isChecked() || dtpDQRQ->date() >= start->date();
}

// The chain stops at the first condition that fails, so the user gets one message at a time,
// roughly in the order of the form.
bool TProjectContractDialog::check() {
    return require(FlowID > 0, QStringLiteral("请选择资金参与主流水"), btnzls)
           && requireInput(cbZT->hasValue(), "请选择帐套", cbZT)
           && requireInput(!edtLsbh->text().isEmpty(), "请输入流水编号", edtLsbh)
           && requireInput(!edtYWDM->text().isEmpty(), "请输入业务代码", edtYWDM)
           && requireInput(!cbBfzh->isEnabled() || cbBfzh->hasValue(), "请选择资金帐号", cbBfzh)
           && requireInput(!edtYWMC->text().isEmpty(), "请输入业务名称", edtYWMC)
           && requireInput(!edtJE->isEmpty(), kind_.amountMessage, edtJE)
           && requireInput(maturityNotBefore(dtpMRRQ), "放款日期不应大于到期日期", dtpMRRQ)
           && requireInput(maturityNotBefore(dtpKSRQ), "起息日期不应大于到期日期", dtpKSRQ);
}

// The kind's rows, each with its field's binding.
std::vector<Binding> TProjectContractDialog::sentFields(Saving call) {
    const auto all = bindings(call);
    std::vector<Binding> rows;
    for (const ContractSend& sent : kind_.sends) {
        // The row is copied before its name is set, so one field can be sent under two names. A
        // field listed in the kind's sends must have a row in bindings(), because the search
        // result is not checked.
        Binding row = std::ranges::find(all, sent.field, &std::pair<ContractField, Binding>::first)->second;
        row.send = sent.send;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Collects the kind's fields into one parameter block and calls its add or edit method. A kind
// without an error caption uses the window title.
CallStatus TProjectContractDialog::save(Saving call) {
    const bool adding = call == Saving::Add;
    const char* caption = adding ? kind_.addCaptionOnError : kind_.editCaptionOnError;
    Xml params(QStringLiteral("Param"));
    return send(QString::fromLatin1(adding ? kind_.addMethod : kind_.editMethod),
                setFields(params, sentFields(call), call),
                caption ? QString::fromUtf8(caption) : windowTitle());
}

// A copy is saved like an add, under the id drawn in prepareOpen. A save that fails leaves the
// dialog open with what was keyed, so the user can correct it and try again.
void TProjectContractDialog::BtnOkClick() {
    if (!check()) return;
    if (Mode == ModeAdd || Mode == ModeCopy) {
        const int status = save(Saving::Add).status;
        // Set before accept(), so the caller can find the new record once the dialog has closed.
        RecordKey = Value(status);
        // The status is the new id; a gateway that answers 0 has stored the contract all the
        // same, and a second OK would store it twice.
        if (status >= 0) accept();
        return;
    }
    if (Mode == ModeEdit) {
        if (save(Saving::Edit).ok()) accept();
        return;
    }
    // Reached in view mode, where there is nothing to save and closing is enough.
    accept();
}

// The ids, the mode and the editable state are set before exec(), which blocks until the rates
// window is closed.
void showProjectRates(int newId, int editId, int mode, bool readOnly) {
    TXmlllistForm form(QApplication::activeWindow());
    form.NewID = newId;
    form.EditID = editId;
    form.Mode = mode;
    form.setEditable(!readOnly);
    form.exec();
}

} // namespace tdc
