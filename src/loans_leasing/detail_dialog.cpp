/*
 * Runs the entry form for one event booked under an investment contract, such as a repayment, a
 * sale, an addition or an equity follow-up, and defines the loan family's tables and entry points.
 * The family's flags choose a screen layout, and its type table gives captions and visible fields
 * for a business type. prepareAdd or prepareOpen must run before the dialog is shown: they apply
 * the type's layout, load the contract header and values, and then connect the recalculating
 * handlers. Later changes of dates and amounts refresh interest and stamp duty. OK checks the
 * input and sends the bound fields as an add or an edit.
 */
#include "detail_dialog.h"

#include "common/dialog_records.h"
#include "common/pub_utils.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/date_picker.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/read_only.h"
#include "platform/settings.h"
#include "platform/value_combo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace tdc {

namespace {

// Twelve integer digits and two decimals. With thousands separators, 999,999,999,999.99 is 18
// characters long, which just fits the length limit that amount() sets. The parse result is
// dereferenced without a test, so a changed literal must remain a valid number.
const Decimal AmountCap = *Decimal::parse(u"999999999999.99");

// Builds an amount box that starts at zero, so code that reads it before anything is loaded or
// typed still gets a number. The parent passed in owns the box.
AmountEdit* amount(QWidget* parent, const char* name) {
    auto* edit = new AmountEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(2);
    edit->setDisplayFormat(AmountEdit::defaultFormat);
    edit->setMaxLength(18);
    edit->setMaxValue(AmountCap);
    edit->setValue(Decimal());
    return edit;
}

// A stored value stays shown even where the list lacks it.
void selectStoredValue(ValueCombo* combo, const QString& value) {
    // A missing entry shows as a negative index, and the stored key is then added as its own
    // caption. Example: key 7 against a list of 1 and 2 appears as 7. An empty value adds no
    // entry.
    if (!value.isEmpty() && combo->indexOfValue(value) < 0) combo->addItemValue(value, value);
    combo->setValue(value);
}

QLabel* label(const char* name, QWidget* parent) {
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace

// Creates the widgets the families share, lets one of three layouts place them, then locks the
// contract's header. Captions and visibility set here are provisional: ApplyTypeLayout replaces
// them once the business type is known.
TProjectDetailDialog::TProjectDetailDialog(const DetailFamily& family, QWidget* parent)
    : TBaseDialogForm(parent), family_(family) {
    setObjectName(QString::fromLatin1(family.className));
    LabelDesc->setText(QStringLiteral("维护贷款发放记录"));
    // Ctrl+Y gives a loan, leasing or bill row up; an equity follow-up has no such key.
    setKeyHandling(KeyHandling::OwnHandler, !family.equityTerms);
    QWidget* panel = body();
    cbZT = new BookCombo(panel);
    cbZT->setObjectName(QStringLiteral("cbZT"));
    cbZT->setBookType(QStringLiteral("用户账套"));
    edtYWDM = new QLineEdit(panel);
    edtYWDM->setObjectName(QStringLiteral("edtYWDM"));
    edtYWMC = new QLineEdit(panel);
    edtYWMC->setObjectName(QStringLiteral("edtYWMC"));
    dtpRQ = new DatePicker(panel);
    dtpRQ->setObjectName(QStringLiteral("dtpRQ"));
    dtpDQRQ = new DatePicker(panel);
    dtpDQRQ->setObjectName(QStringLiteral("dtpDQRQ"));
    // The tick box lets the maturity stay open; loadHeader clears it for a contract that has none.
    dtpDQRQ->setShowCheckbox(true);
    // The contract's amount, shown for reference and used by check() as the ceiling of capped
    // types. The event's own principal is edtJE.
    edtDKJE = amount(panel, "edtDKJE");
    edtJkhth = new QLineEdit(panel);
    edtJkhth->setObjectName(QStringLiteral("edtJkhth"));
    dtpDZRQ = new DatePicker(panel);
    dtpDZRQ->setObjectName(QStringLiteral("dtpDZRQ"));
    edtJE = amount(panel, "edtJE");
    dtpJXRQ = new DatePicker(panel);
    dtpJXRQ->setObjectName(QStringLiteral("dtpJXRQ"));
    edtLX = amount(panel, "edtLX");
    cbBfzh = new ValueCombo(panel);
    cbBfzh->setObjectName(QStringLiteral("cbBfzh"));
    cbBfzh->setMaxVisibleItems(16);
    cbBfzh->setDropDownAutoWidth(true);
    edtyhs = amount(panel, "edtyhs");
    edtyjlx = amount(panel, "edtyjlx");
    chkCdlx = new QCheckBox(QStringLiteral("按回款利息冲抵应收利息"), panel);
    chkCdlx->setObjectName(QStringLiteral("chkCdlx"));

    lblRQ = label("lblRQ", panel);
    lblRQ->setText(QStringLiteral("放款日期"));
    lblDKJE = label("lblDKJE", panel);
    lblJkhth = label("lblJkhth", panel);
    lblJkhth->setText(QString::fromUtf8(family.agreementLabel));
    lblDZRQ = label("lblDZRQ", panel);
    lblJE = label("lblJE", panel);
    lblJXRQ = label("lblJXRQ", panel);
    lblJXRQ->setText(QStringLiteral("止息日期"));
    lblLX = label("lblLX", panel);
    lblBfzh = label("lblBfzh", panel);
    lblBfzh->setText(QString::fromUtf8(family.fundAccountLabel));
    lblyhs = label("lblyhs", panel);
    lblyhs->setText(QStringLiteral("印花税"));
    lblyjlx = label("lblyjlx", panel);
    lblyjlx->setText(QStringLiteral("预计利息"));

    // A layout has to be built before the header is locked below, because the bill and equity
    // layouts create some of the boxes that the locking loop covers.
    if (family.billTerms) {
        buildBillLayout(panel);
    } else if (family.equityTerms) {
        buildEquityLayout(panel);
    } else {
        // The contract's header on top, for reference; the event below it.
        FormGrid grid(panel);
        grid.addPair(QStringLiteral("选择账套"), cbZT, QStringLiteral("业务代码"), edtYWDM);
        grid.addPair(new QLabel(QStringLiteral("业务名称"), panel), edtYWMC, lblRQ, dtpRQ);
        grid.addPair(new QLabel(QStringLiteral("到期日期"), panel), dtpDQRQ, lblDKJE, edtDKJE);
        grid.addPair(lblJkhth, edtJkhth, nullptr, nullptr);
        grid.addPair(lblDZRQ, dtpDZRQ, lblJE, edtJE);
        grid.addPair(lblJXRQ, dtpJXRQ, lblLX, edtLX);
        grid.addPair(lblBfzh, cbBfzh, lblyjlx, edtyjlx);
        grid.addPair(lblyhs, edtyhs, nullptr, nullptr);
        // rowCount() is one past the last filled row, so the box gets a line of its own, spanning
        // from the first control's column to the second's.
        grid.layout()->addWidget(chkCdlx, grid.layout()->rowCount(), 1, 1, 3);
        grid.addStretch();
        grid.layout()->setColumnStretch(1, 1);
        grid.layout()->setColumnStretch(3, 1);
    }
    cbBfzh->setMinimumWidth(fontMetrics().horizontalAdvance(u'M') * 18);

    // The last three boxes exist just where the bill or equity layout made them, hence the null
    // test in the loop.
    for (QWidget* header : std::initializer_list<QWidget*>{cbZT, edtYWDM, edtYWMC, dtpDQRQ, edtDKJE, edtJkhth,
                                                           edtDQJE, cbGqhsff, cbkmxflbmx})
        if (header) SetControlReadOnly(header, true);
    dtpRQ->setEnabled(false);
    setReadOnlyLook(dtpRQ, true);

    // Connected here and not in attachHandlers, because loading the header depends on this handler
    // to fill the fund account list.
    connect(cbZT, &BookCombo::changed, this, &TProjectDetailDialog::cbZTChange);
    connect(BBtnOK, &QPushButton::clicked, this, &TProjectDetailDialog::BtnOkClick);
}

// A purchase's row shows the purchase on top (its amount, bill name and maturity) and this row's
// own bill number and maturity amount beside the event.
void TProjectDetailDialog::buildBillLayout(QWidget* panel) {
    // The shared boxes are reused under this screen's names. The members stay the same, so
    // loadHeader, check and the bindings work on them without knowing the layout.
    edtDKJE->setObjectName(QStringLiteral("edtMRJE"));
    edtJkhth->setObjectName(QStringLiteral("edtPJMC"));
    edtPJH = new QLineEdit(panel);
    edtPJH->setObjectName(QStringLiteral("edtPJH"));
    edtPJH->setMaxLength(500);
    edtDQJE = amount(panel, "edtDQJE");
    // Two boxes on this screen are captioned 到期金额. edtDQJE is the purchase's and is locked with
    // the header; edtDqje_This belongs to this row, can be typed into and gets its ceiling in
    // prepareOpen.
    edtDqje_This = amount(panel, "edtDqje_This");
    lblRQ->setText(QStringLiteral("买入日期"));
    lblDKJE->setText(QStringLiteral("买入金额"));
    lblJkhth->setText(QStringLiteral("票据名称"));
    FormGrid grid(panel);
    grid.addPair(QStringLiteral("选择账套"), cbZT, QStringLiteral("业务代码"), edtYWDM);
    grid.addPair(lblRQ, dtpRQ, lblDKJE, edtDKJE);
    grid.addPair(lblDZRQ, dtpDZRQ, lblJE, edtJE);
    grid.addPair(lblJXRQ, dtpJXRQ, lblLX, edtLX);
    grid.addPair(lblJkhth, edtJkhth, new QLabel(QStringLiteral("业务名称"), panel), edtYWMC);
    grid.addPair(new QLabel(QStringLiteral("到期日期"), panel), dtpDQRQ,
                 new QLabel(QStringLiteral("到期金额"), panel), edtDQJE);
    grid.addPair(lblBfzh, cbBfzh, new QLabel(QStringLiteral("票 据 号"), panel), edtPJH);
    grid.addPair(new QLabel(QStringLiteral("到期金额"), panel), edtDqje_This, nullptr, nullptr);
    grid.layout()->addWidget(chkCdlx, grid.layout()->rowCount(), 1, 1, 3);
    grid.addStretch();
    grid.layout()->setColumnStretch(1, 1);
    grid.layout()->setColumnStretch(3, 1);
    // These are not placed in the grid but still exist, because shared code reads and writes them.
    // Left unhidden, they would appear unplaced on the panel.
    for (QWidget* unused : std::initializer_list<QWidget*>{edtyhs, edtyjlx, lblyhs, lblyjlx})
        unused->hide();
    // The picker keeps a date even when unticked, so the blank format hides it; ticking restores
    // the normal display.
    connect(dtpDQRQ, &DatePicker::clicked, this,
            [this] { dtpDQRQ->setFormat(dtpDQRQ->isChecked() ? QString() : DatePicker::blankFormat); });
}

// An equity follow-up shows the buy record on top and, per type, a subset of the event's rows.
void TProjectDetailDialog::buildEquityLayout(QWidget* panel) {
    dtpRQ->setObjectName(QStringLiteral("dtpMRRQ"));
    dtpDQRQ->setObjectName(QStringLiteral("dtpEnd"));
    dtpDZRQ->setObjectName(QStringLiteral("dtpJY"));
    dtpJXRQ->setObjectName(QStringLiteral("dtpJXR"));
    cbGqhsff = new ValueCombo(panel);
    cbGqhsff->setObjectName(QStringLiteral("cbGqhsff"));
    cbGqhsff->addItemValue(QStringLiteral("成本法"), QStringLiteral("1"));
    cbGqhsff->addItemValue(QStringLiteral("权益法"), QStringLiteral("2"));
    cbkmxflbmx = new ValueCombo(panel);
    cbkmxflbmx->setObjectName(QStringLiteral("cbkmxflbmx"));
    for (const auto& [key, caption] : {std::pair{"1", "股票"}, std::pair{"2", "其他长期股权投资"}})
        cbkmxflbmx->addItemValue(QString::fromUtf8(caption), QString::fromLatin1(key));
    edtSl = amount(panel, "edtSl");
    edtQTSYJE = amount(panel, "edtQTSYJE");
    edtTZBL = amount(panel, "edtTZBL");
    // The box holds percent points, not a fraction: 25 means 25%, which is why ratioChange divides
    // by 100.
    edtTZBL->setDisplayFormat(QStringLiteral(",0.00%;-,0.00%"));
    edtTZBL->setMaxValue(*Decimal::parse(u"9999.99"));
    lblRQ->setText(QStringLiteral("买入日期"));
    lblDKJE->setText(QStringLiteral("投资成本"));
    lblJXRQ->setText(QStringLiteral("止息日期"));
    FormGrid grid(panel);
    grid.addPair(QStringLiteral("选择账套"), cbZT, QStringLiteral("业务代码"), edtYWDM);
    grid.addPair(new QLabel(QStringLiteral("业务名称"), panel), edtYWMC, lblRQ, dtpRQ);
    grid.addPair(new QLabel(QStringLiteral("到期日期"), panel), dtpDQRQ, lblDKJE, edtDKJE);
    grid.addPair(QStringLiteral("股权核算方法"), cbGqhsff, QStringLiteral("股权类型"), cbkmxflbmx);
    grid.addPair(lblDZRQ, dtpDZRQ, lblJE, edtJE);
    grid.addPair(new QLabel(QStringLiteral("数量"), panel), edtSl, lblJXRQ, dtpJXRQ);
    grid.addPair(new QLabel(QStringLiteral("其他损益金额"), panel), edtQTSYJE, lblLX, edtLX);
    grid.addPair(lblBfzh, cbBfzh, new QLabel(QStringLiteral("投资比例"), panel), edtTZBL);
    grid.layout()->addWidget(chkCdlx, grid.layout()->rowCount(), 1, 1, 3);
    grid.addStretch();
    grid.layout()->setColumnStretch(1, 1);
    grid.layout()->setColumnStretch(3, 1);
    for (QWidget* unused :
         std::initializer_list<QWidget*>{edtJkhth, lblJkhth, edtyhs, edtyjlx, lblyhs, lblyjlx})
        unused->hide();
}

namespace {

// The rows an equity follow-up shows beside the buy record's header.
enum EquityRow {
    // Each value is a single bit, so a type's rows are a sum: Cost, Stop, Income and Fund give 1 +
    // 16 + 64 + 128 = 209. A further row needs the next power of two, 2048, or it would switch
    // other rows on.
    Cost = 1,
    Method = 2,
    Category = 4,
    Quantity = 8,
    Stop = 16,
    Other = 32,
    Income = 64,
    Fund = 128,
    Ratio = 256,
    Offset = 512,
    StopBox = 1024
};

// The form of one equity type: which rows it shows and what they are called. categories holds
// key=caption pairs parted by semicolons and is read just when categoryLabel is set, so the two
// must be given together.
struct EquityRows {
    int ywlb;
    int rows;
    const char* eventLabel;
    const char* amountLabel;
    const char* categoryLabel; // nullptr: 股权类型
    const char* categories;
};

// 2204 is absent because its rows depend on the nature of the investment, and equityRowsOf answers
// it before searching here. The types with Ratio also show Income or Other, since ratioChange
// needs one of them to write its result to.
const EquityRows FollowUpRows[] = {
    {2205, Cost | Method | Stop | Ratio | Income, "日期", "＊损益金额", nullptr, nullptr},
    {2206, Cost | Method | Stop | Ratio | Other, "日期", "＊其他权益变动全额", nullptr, nullptr},
    {2224, Cost | Category | Stop | Income | Fund | Offset, "回款日期", "＊回款金额", "股权收益权类别",
     "1=限售流通股;2=流通股;3=非上市公司"},
    {2244, Cost | Category | Stop | Income | Fund | Offset, "回款日期", "＊回款金额", "收益权类别",
     "1=租金收益权;2=应收账款收益权;3=财产权收益权;9=其他收益权"},
    {2304, Cost | Stop | Income | Fund, "回款日期", "＊回款金额", nullptr, nullptr},
    {2274, Cost | Stop | Income | Fund | Offset | StopBox, "回款日期", "＊回款金额", nullptr, nullptr},
    {2202, Cost | Method | Income | Fund | Ratio, "追加日期", "＊追加金额", nullptr, nullptr},
    {2222, Cost | Method | Income | Fund | Ratio, "追加日期", "＊追加金额", nullptr, nullptr},
    {2242, Cost | Method | Income | Fund | Ratio, "追加日期", "＊追加金额", nullptr, nullptr},
    {2302, Cost | Method | Income | Fund | Ratio, "追加日期", "＊追加金额", nullptr, nullptr},
    {2272, Cost | Method | Income | Fund | Ratio, "追加日期", "＊追加金额", nullptr, nullptr},
    {2203, Cost | Method | Quantity | Other | Income | Ratio, "日期", "＊金额", nullptr, nullptr},
};

// An equity repayment of an investment held (nature not 0) is a disposal and shows its cost side.
EquityRows equityRowsOf(const QString& ywlb, int nature) {
    if (ywlb == u"2204")
        return nature != 0
                   ? EquityRows{2204,
                                Cost | Method | Quantity | Stop | Other | Income | Fund | Offset | StopBox,
                                "回款日期",
                                "＊回款金额",
                                nullptr,
                                nullptr}
                   : EquityRows{2204,       Stop | Income | Fund | Offset | StopBox,
                                "回款日期", "＊回款金额",
                                nullptr,    nullptr};
    for (const EquityRows& rows : FollowUpRows)
        if (QString::number(rows.ywlb) == ywlb) return rows;
    // A type outside the table still gets a usable form, with cost, stop date, income and fund
    // account. The zero in ywlb is a placeholder that applyEquityRows does not read.
    return {0, Cost | Stop | Income | Fund, "回款日期", "＊回款金额", nullptr, nullptr};
}

// Shows or hides a field together with its caption, which is the grid item one column to the left
// in the same row. This relies on the grid alternating label and control. A field whose parent has
// no grid layout is switched alone.
void showRow(QWidget* field, bool shown) {
    auto* grid =
        field->parentWidget() ? qobject_cast<QGridLayout*>(field->parentWidget()->layout()) : nullptr;
    if (grid) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
        if (QLayoutItem* label = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr)
            if (label->widget()) label->widget()->setVisible(shown);
    }
    field->setVisible(shown);
}

} // namespace

// Turns the type's row bits and captions into visible controls. Ywlb and Nature must be set first,
// as they choose the rows. What is hidden here also matters later: ratioChange picks its target by
// it, fundAccountChosen waives the account, and a hidden offset box is sent as 0.
void TProjectDetailDialog::applyEquityRows() {
    const EquityRows rows = equityRowsOf(Ywlb, Nature);
    lblDZRQ->setText(QString::fromUtf8(rows.eventLabel));
    lblJE->setText(QString::fromUtf8(rows.amountLabel));
    lblLX->setText(QStringLiteral("＊收益金额"));
    showRow(edtDKJE, rows.rows & Cost);
    showRow(cbGqhsff, rows.rows & Method);
    showRow(cbkmxflbmx, rows.rows & Category);
    showRow(edtSl, rows.rows & Quantity);
    showRow(dtpJXRQ, rows.rows & Stop);
    showRow(edtQTSYJE, rows.rows & Other);
    showRow(edtLX, rows.rows & Income);
    showRow(cbBfzh, rows.rows & Fund);
    showRow(edtTZBL, rows.rows & Ratio);
    chkCdlx->setVisible(rows.rows & Offset);
    // With StopBox the stop date becomes optional; left unticked, it is sent as empty text.
    dtpJXRQ->setShowCheckbox(rows.rows & StopBox);
    if (rows.categoryLabel) {
        if (auto* grid = qobject_cast<QGridLayout*>(cbkmxflbmx->parentWidget()->layout())) {
            int row = 0, column = 0, span = 0, spanColumns = 0;
            grid->getItemPosition(grid->indexOf(cbkmxflbmx), &row, &column, &span, &spanColumns);
            if (auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget()))
                label->setText(QString::fromUtf8(rows.categoryLabel));
        }
        // The type's own list replaces the default one. "1=限售流通股" splits into key 1 and caption
        // 限售流通股. Clearing drops the current choice, so this has to run before loadHeader selects
        // the stored category.
        cbkmxflbmx->clear();
        for (const QString& pair : QString::fromUtf8(rows.categories).split(u';'))
            cbkmxflbmx->addItemValue(pair.section(u'=', 1), pair.section(u'=', 0, 0));
    }
}

// The income (or, where it is not shown, the other profit or loss) is the ratio of the amount.
void TProjectDetailDialog::ratioChange() {
    // isHidden reports an explicit hide. isVisible would also be false while the dialog itself is
    // not on screen, and the ratio would then be ignored.
    if (edtTZBL->isHidden()) return;
    // Income takes precedence where both are shown, as for 2203; 2206 shows just the other profit
    // or loss, so the result goes there.
    AmountEdit* target = !edtLX->isHidden() ? edtLX : !edtQTSYJE->isHidden() ? edtQTSYJE : nullptr;
    if (!target) return;
    // A ratio of 25 on an amount of 1,000,000 gives 25 × 1,000,000 / 100 = 250,000.00, kept to two
    // decimals. If the division yields no value, the target becomes zero.
    target->setValue((edtTZBL->value() * edtJE->value()).dividedBy(Decimal(100), 2).value_or(Decimal()));
}

// The setting belongs to the account set, so it is read for the set chosen at the moment of the
// call. Without a stored setting the default "0" counts as not spread.
bool TProjectDetailDialog::spreadsDiscount() const {
    return ReadAccountSysParam(int(cbZT->value().toInt()), QStringLiteral("PJLXJSFF"), QStringLiteral("0"))
           == u"1";
}

// Looks up the table row of the current Ywlb. The result is null for a type the family does not
// list, so callers must test it; otherwise it points into the family's own table and is not to be
// freed.
const DetailType* TProjectDetailDialog::type() const {
    for (const DetailType& candidate : family_.types)
        if (QString::number(candidate.ywlb) == Ywlb) return &candidate;
    return nullptr;
}

// Stores the type and fits captions and visibility to it. Both prepare routines call it first,
// because the window title it sets also serves as the caption for their gateway calls. modeCode 0
// is a new row and 3 a copy, any other value takes the family's edit word, and view overrides them
// all.
void TProjectDetailDialog::ApplyTypeLayout(const QString& ywlb, int modeCode, bool view) {
    Ywlb = ywlb;
    const DetailType* kind = type();
    // Hidden up front so that a type without a table row does not end up showing them. An equity
    // type may switch the offset box on again just below.
    lblyjlx->hide();
    edtyjlx->hide();
    chkCdlx->hide();
    lblyhs->hide();
    edtyhs->hide();
    if (family_.equityTerms) applyEquityRows();
    if (!kind) {
        // A bill row of a type not chosen yet keeps its fund account: it is saved with one.
        lblBfzh->setVisible(family_.billTerms);
        cbBfzh->setVisible(family_.billTerms);
        return;
    }
    const QString word = view            ? QStringLiteral("查看")
                         : modeCode == 0 ? QStringLiteral("新建")
                         : modeCode == 3 ? QStringLiteral("复制")
                                         : QString::fromUtf8(family_.editWord);
    // Example: prefix 贷款回款_ with mode 0 gives the title 贷款回款_新建.
    setWindowTitle(QString::fromUtf8(kind->captionPrefix) + word);
    LabelDesc->setText(QString::fromUtf8(kind->description));
    lblDZRQ->setText(QString::fromUtf8(kind->eventLabel));
    lblJE->setText(QString::fromUtf8(kind->principalLabel));
    lblLX->setText(QString::fromUtf8(kind->interestLabel));
    lblDKJE->setText(QString::fromUtf8(kind->amountLabel));
    lblJkhth->setVisible(kind->agreementShown);
    edtJkhth->setVisible(kind->agreementShown);
    lblJXRQ->setVisible(kind->stopDateShown);
    dtpJXRQ->setVisible(kind->stopDateShown);
    lblLX->setVisible(kind->interestShown);
    edtLX->setVisible(kind->interestShown);
    // A principal that is not shown cannot take the focus either: nothing is typed into it unseen.
    lblJE->setVisible(kind->principalShown);
    edtJE->setVisible(kind->principalShown);
    lblyjlx->setVisible(kind->expectedInterestShown);
    edtyjlx->setVisible(kind->expectedInterestShown);
    lblyhs->setVisible(kind->stampDutyShown);
    edtyhs->setVisible(kind->stampDutyShown);
    chkCdlx->setVisible(kind->offsetShown);
    if (family_.equityTerms) {
        applyEquityRows(); // the rows are the table's, not the loan layout's
        return;
    }
    lblBfzh->show();
    cbBfzh->show();
}

// Refills the fund accounts for the chosen set; it runs on the combo's signal and directly from
// loadHeader. With no set chosen, the account list stays as it is.
void TProjectDetailDialog::cbZTChange() {
    if (family_.billTerms) {
        // Where the discount is spread over the term, the interest is the gateway's alone.
        const bool spread = spreadsDiscount();
        lblLX->setVisible(!spread);
        edtLX->setVisible(!spread);
    }
    if (!cbZT->hasValue()) return;
    cbBfzh->setEnabled(true);
    fillFundAccounts(cbBfzh, cbZT->value());
}

// The header of the contract: from the contract itself on an add, joined to the row on an open.
void TProjectDetailDialog::loadHeader(const RecordSet& row, bool detailRow) {
    const auto field = [&](const char* name) { return row.value(0, QString::fromLatin1(name)); };
    const QString ztbh = field("l_ztbh").toString();
    // Setting the value the combo already holds may raise no change signal, so the handler is
    // called directly in that case. Otherwise the fund account list could stay unfilled.
    if (cbZT->value() == ztbh)
        cbZTChange();
    else
        cbZT->setValue(ztbh);
    dtpRQ->setDate(field("d_rq").toDate());
    edtYWDM->setText(field("vc_kmxfbm").toString());
    edtYWMC->setText(field("vc_kmxfmc").toString());
    const Value maturity = field("d_dqrq");
    // A contract without a maturity gets an unticked box and a blank display. The picker's inner
    // date is then left untouched, so code that uses it must test isChecked first, as
    // CalcBillInterest does.
    dtpDQRQ->setChecked(!maturity.isNull());
    dtpDQRQ->setFormat(maturity.isNull() ? DatePicker::blankFormat : QString());
    if (!maturity.isNull()) dtpDQRQ->setDate(maturity.toDate());
    loadStoredAmount(edtDKJE, field("en_je"));
    // Each family reads what its contract carries for it: an equity buy has no agreement, a loan
    // names no counterparty, and only leasing caps its rows by a nominal value.
    if (!family_.equityTerms) edtJkhth->setText(field("vc_jkhth").toString());
    // A null amount leaves NominalValue as it was instead of turning it into zero.
    if (family_.nominalValue && !field("en_dqje").isNull()) NominalValue = field("en_dqje").toDecimal();
    const bool loan = !family_.nominalValue && !family_.billTerms && !family_.equityTerms;
    if (!loan) Dsbh = field("vc_dsbh").toString();
    // This has to follow the account set above, whose handler fills the list that the account is
    // picked from.
    if (!detailRow) cbBfzh->setValue(field("VC_BFZH").toString()); // the contract's, as the default
    if (family_.equityTerms) {
        selectStoredValue(cbGqhsff, field("L_GQHSFF").toString());
        selectStoredValue(cbkmxflbmx, field("L_KMXFLBMX").toString());
    }
    if (family_.billTerms) {
        loadStoredAmount(edtDQJE, field("en_dqje"));
        if (!detailRow) edtPJH->setText(field("vc_pjbh").toString()); // the purchase's number as the default
    }
}

// Called once the first values are in place, so that loading cannot trigger a recalculation over
// stored dates or interest. The flag stops a second call from connecting again, which would run
// the handlers twice per change.
void TProjectDetailDialog::attachHandlers() {
    if (handlersAttached_) return;
    handlersAttached_ = true;
    connect(dtpDZRQ, &DatePicker::changed, this, &TProjectDetailDialog::dtpDZRQChange);
    if (family_.equityTerms)
        for (AmountEdit* source : {edtJE, edtTZBL})
            connect(source, &AmountEdit::changed, this, &TProjectDetailDialog::ratioChange);
    // Families that do not compute interest keep just the event date and ratio handlers; their
    // stop date and principal trigger no calculation.
    if (!family_.computesInterest) return;
    connect(dtpJXRQ, &DatePicker::changed, this, &TProjectDetailDialog::dtpJXRQChange);
    connect(edtJE, &AmountEdit::changed, this, &TProjectDetailDialog::dtpJXRQChange);
    if (edtDqje_This) connect(edtDqje_This, &AmountEdit::changed, this, &TProjectDetailDialog::dtpJXRQChange);
}

// Prepares a new row under the contract parentId and returns false when a needed contract cannot
// be read, in which case the dialog must not be shown. No interest is calculated here: the
// handlers are attached after the dates are set, so the first change by the operator starts the
// calculation.
bool TProjectDetailDialog::prepareAdd(int parentId, const QString& ywlb, const QString& lsbh) {
    Lsbh = lsbh;
    EditMode = ModeNew;
    ApplyTypeLayout(ywlb, 0, false);
    ParentID = parentId;
    // Passed to the interest calculation as the row's id; -1 stands for a row not stored yet.
    DetailID = -1;
    const CallResult reply =
        invoke(QString::fromLatin1(family_.parentMethod), Xml(QStringLiteral("Param")).set(u"id", parentId),
               family_.equityTerms ? QStringLiteral("获取投资明细") : windowTitle());
    const QString offsetSection = QString::fromUtf8(family_.offsetSection);
    // An equity follow-up still opens: the gateway takes its set and flow number from the buy.
    if (!reply.ok() && !family_.equityTerms) return false;
    if (reply.rowCount() > 0) loadHeader(*reply.records, false);
    // An empty offsetKey marks a type whose offset box is not remembered; the loan sales and
    // additions set no key. Where a key exists, a stored value other than "1" leaves the box
    // unticked.
    if (const DetailType* kind = type(); kind && *kind->offsetKey)
        chkCdlx->setChecked(readIniValue(offsetSection, QString::fromLatin1(kind->offsetKey)).toString()
                            == u"1");
    dtpDZRQ->setDate(GetDefaultBizDate());
    // A bill repaid on a day stops earning the day before; everything else on the day itself.
    dtpJXRQ->setDate(family_.billTerms && Ywlb == u"2144" ? dtpDZRQ->date().addDays(-1) : dtpDZRQ->date());
    attachHandlers();
    return true;
}

// Loads a stored row to edit (mode 2), copy (mode 3) or view (any other mode), and returns false
// when it cannot be read. Loading has three steps: the row's own fields, the contract header, then
// the fund account. Where the family's rows bind the parent id, the first step also supplies
// ParentID, which the header call of an equity follow-up needs.
bool TProjectDetailDialog::prepareOpen(const QString& ywlb, const Value& id, const QString& lsbh, int mode) {
    Lsbh = lsbh;
    EditMode = mode == 2 ? ModeEdit : mode == 3 ? ModeCopy : ModeView;
    ApplyTypeLayout(ywlb, EditMode == ModeCopy ? 3 : 1, EditMode == ModeView);
    // Without the row there is nothing sound to edit: its defaults would be saved over it.
    const auto records =
        loadRecordToEdit(QString::fromLatin1(family_.itemMethod), Xml(QStringLiteral("Param")).set(u"id", id),
                         family_.loadCaption ? QString::fromUtf8(family_.loadCaption) : windowTitle());
    if (!records) return false;
    // The fund account loads after the contract's header, whose account set fills its list.
    std::vector<Binding> rows = bound();
    // The partition must be stable. A missing stop date falls back on the event date, so the event
    // date has to load first, as the loan table orders them. The returned range is the tail that
    // holds the fund account row.
    const auto fundAccount =
        std::ranges::stable_partition(rows, [this](const Binding& row) { return row.control != cbBfzh; });
    loadFields(std::span(rows.begin(), fundAccount.begin()), *records);
    loadOpenedHeader(*records);
    loadFields(fundAccount, *records);
    if (family_.billTerms) {
        // The caps are the purchase's own, and never below what this row already holds.
        edtJE->setMaxValue(std::max(edtDKJE->value(), edtJE->value()));
        edtDqje_This->setMaxValue(std::max(edtDQJE->value(), edtDqje_This->value()));
    }
    // For a copy this is still the id of the source row, and interest calculations send it as
    // such.
    DetailID = int(id.toInt());
    attachHandlers();
    if (EditMode == ModeView) SetViewOnly();
    // A copy's key is the add's; an equity follow-up keeps the row's until its add answers.
    if (EditMode != ModeCopy || family_.equityTerms) SavedID = id;
    return true;
}

// A loan, leasing or bill row comes joined to its contract's header; an equity follow-up reads
// its buy record, and opens without it too.
void TProjectDetailDialog::loadOpenedHeader(const RecordSet& row) {
    if (!family_.equityTerms) {
        loadHeader(row, true);
        return;
    }
    // If the buy record cannot be read, the header just stays empty. Passing false makes the buy's
    // fund account the provisional choice; prepareOpen then loads the follow-up's own account over
    // it.
    if (const CallResult parent =
            invoke(QString::fromLatin1(family_.parentMethod),
                   Xml(QStringLiteral("Param")).set(u"id", ParentID), QStringLiteral("获取投资明细"));
        parent.ok() && parent.rowCount() > 0)
        loadHeader(*parent.records, false);
}

// Keeps the stop date in step with the event date. A loan, leasing or bill row being edited is
// left alone, so moving its event date does not disturb the stored stop date or interest.
void TProjectDetailDialog::dtpDZRQChange() {
    if (family_.equityTerms) {
        dtpJXRQ->setDate(dtpDZRQ->date()); // in every mode
        return;
    }
    if (EditMode == ModeEdit) return;
    dtpJXRQ->setDate(dtpDZRQ->date());
    // Called explicitly, so the interest is refreshed whether or not setting the stop date raised
    // a change signal.
    if (family_.computesInterest) CalcInterest();
}

// Interest and stamp duty follow the principal and the stop date; an edit keeps its interest.
void TProjectDetailDialog::dtpJXRQChange() {
    // Editing leaves the stored interest alone, but the stamp duty below is still recalculated for
    // the families that have it.
    if (EditMode != ModeEdit) CalcInterest();
    if (family_.billTerms) return; // no stamp duty on bills
    const QString text = ReadAccountSysParam(0, QStringLiteral("XTCS_FYSZ_DKYHSL"), QString());
    // A setting that is missing or not a number counts as a rate of zero, which makes the duty
    // zero.
    const Decimal rate = Decimal::parse(text).value_or(Decimal());
    // The rate is in percent: a principal of 1,000,000 at 0.05 gives 1,000,000 × 0.05 / 100 =
    // 500.00.
    edtyhs->setValue((edtJE->value() * rate).dividedBy(Decimal(100), 2).value_or(Decimal()));
}

// Asks the gateway for the interest up to the stop date, given the account set, contract, row and
// type. A failed call or an empty reply leaves the displayed interest as it was, while a null
// answer sets it to zero. Bills take their own path.
void TProjectDetailDialog::CalcInterest() {
    if (family_.billTerms) {
        CalcBillInterest();
        return;
    }
    // In 2112, 2122, 2132 and 2152 the fourth digit 2 marks an addition. The length test must come
    // first, because at(3) is not allowed on a shorter text.
    if (Ywlb.size() >= 4 && Ywlb.at(3) == u'2') {
        edtLX->setValue(Decimal()); // an addition earns nothing of its own
        return;
    }
    // For these three sales the gateway is given the principal being sold. The remaining types
    // reaching this point send "0", so a change of their principal repeats the call with the same
    // parameters.
    const bool sale = Ywlb == u"2113" || Ywlb == u"2123" || Ywlb == u"2153";
    const auto params = Xml(QStringLiteral("Param"))
                            .set(u"a_l_fundid", cbZT->value())
                            .set(u"a_l_parentid", ParentID)
                            .set(u"a_l_id", DetailID)
                            .set(u"a_l_ywlb", Ywlb)
                            .set(u"a_d_date", dtpJXRQ->date())
                            .set(u"je", sale ? edtJE->value().toNumberText() : QStringLiteral("0"));
    const CallResult result =
        invoke(QStringLiteral("GET_XMTZ_LX"), params, QStringLiteral("计算计息截止日期"));
    if (!result.ok() || result.rowCount() == 0) return;
    const Value interest = result.first(u"lx");
    edtLX->setValue(interest.isNull() ? Decimal() : interest.toDecimal());
}

// A bill sale prices what it sells (the row's maturity amount where the discount is spread); every
// other row asks for the interest carried, and a spread discount ends the day before maturity.
void TProjectDetailDialog::CalcBillInterest() {
    const QString method =
        ReadAccountSysParam(int(cbZT->value().toInt()), QStringLiteral("PJLXJSFF"), QStringLiteral("0"));
    QString je = QStringLiteral("0");
    QDate through = dtpJXRQ->date();
    // 2143 is the sale. It uses the maturity amount for every method except "0", whereas the
    // day-before-maturity rule in the other branch applies just to method "1" and needs a ticked
    // maturity.
    if (Ywlb == u"2143") {
        je = (method != u"0" ? edtDqje_This->value() : edtJE->value()).toNumberText();
    } else if (method == u"1" && dtpDQRQ->isChecked() && through >= dtpDQRQ->date()) {
        // Example: with a maturity of 30 June, a stop date of 30 June or later is sent as 29 June,
        // while 15 June goes out unchanged. The picker itself keeps the operator's date.
        through = dtpDQRQ->date().addDays(-1);
    }
    const auto params = Xml(QStringLiteral("Param"))
                            .set(u"a_l_fundid", cbZT->value())
                            .set(u"a_l_parentid", ParentID)
                            .set(u"a_l_id", DetailID)
                            .set(u"a_l_ywlb", Ywlb)
                            .set(u"a_d_date", through)
                            .set(u"je", je);
    const CallResult result =
        invoke(QStringLiteral("GET_XMTZ_LX"), params, QStringLiteral("计算计息截止日期"));
    if (!result.ok() || result.rowCount() == 0) return;
    const Value interest = result.first(u"lx");
    edtLX->setValue(interest.isNull() ? Decimal() : interest.toDecimal());
}

// Locks the form for viewing. prepareOpen calls it after loading, once the fields hold their
// values.
void TProjectDetailDialog::SetViewOnly() {
    SetReadOnlyMode();
    // Pickers without a tick box are disabled and given the read-only look here; those with one
    // are skipped and stay as SetReadOnlyMode left them.
    for (DatePicker* date : body()->findChildren<DatePicker*>())
        if (!date->showCheckbox()) {
            date->setEnabled(false);
            setReadOnlyLook(date, true);
        }
    chkCdlx->setEnabled(false);
    BBtnOK->hide();
    // With OK hidden, Cancel is the button left to leave the form, so it is enabled explicitly
    // after the form-wide lock.
    BBtnCancel->setEnabled(true);
}

bool TProjectDetailDialog::requireInput(bool condition, const QString& message, QWidget* focus) {
    return require(condition, message, focus, QStringLiteral("输入提示"));
}

// Tests and corrects at once. With a contract of 5 March, an event on 1 March is moved to 5 March
// and the result is still false, so the operator sees the message and has to confirm the new date
// by pressing OK again. The contract's own day passes.
bool TProjectDetailDialog::onOrAfterContract(DatePicker* date) {
    if (date->date() >= dtpRQ->date()) return true;
    date->setDate(dtpRQ->date());
    return false;
}

// An account is demanded just where the operator can choose one: a disabled combo, or one hidden
// for the type, passes.
bool TProjectDetailDialog::fundAccountChosen() const {
    return !cbBfzh->isEnabled() || cbBfzh->isHidden() || cbBfzh->hasValue();
}

bool TProjectDetailDialog::hasPrincipal() const {
    return !edtJE->value().isZero();
}

bool TProjectDetailDialog::hasInterest() const {
    return !edtLX->value().isZero();
}

// PrincipalOrInterest is met by either amount, so a repayment of interest alone, with a principal
// of 0, passes. A type without a table row has no required amount.
bool TProjectDetailDialog::requireNeeded() {
    const DetailType* kind = type();
    if (!kind) return true;
    switch (kind->need) {
    case DetailNeed::PrincipalOrInterest:
        return requireInput(hasPrincipal() || hasInterest(), QStringLiteral("请输入本金和利息金额"), edtJE);
    case DetailNeed::Principal:
        return requireInput(hasPrincipal(), QStringLiteral("请输入本金金额"), edtJE);
    case DetailNeed::Interest:
        return requireInput(hasInterest(), QStringLiteral("请输入利息金额"), edtLX);
    }
    return true;
}

// The && chain stops at the first failure, so one message appears at a time and a later date is
// not corrected before the earlier one passes. The messages use the current captions and therefore
// match the type. The cap applies to types that ask for it and lets a principal equal to the
// contract's amount through.
bool TProjectDetailDialog::check() {
    const DetailType* kind = type();
    return requireInput(onOrAfterContract(dtpDZRQ), lblDZRQ->text() + u"应该大于" + lblRQ->text(), dtpDZRQ)
           && requireInput(onOrAfterContract(dtpJXRQ), lblJXRQ->text() + u"应该大于" + lblRQ->text(), dtpJXRQ)
           && requireInput(fundAccountChosen(), QStringLiteral("请选择资金帐号"), cbBfzh)
           && requireInput(!kind || !kind->principalCapped || edtJE->value() <= edtDKJE->value(),
                           lblJE->text() + u"不应该大于贷款金额", edtJE)
           && requireNeeded();
}

namespace {

// An amount goes as its number text, every stored decimal kept.
std::function<Value()> amountOf(const AmountEdit* edit) {
    // The box is read when the function is called, not when the binding is built. The pointer is
    // captured as it is, so the box must exist by then.
    return [edit] { return Value(edit->value().toNumberText()); };
}

} // namespace

// How each field loads and what it sends; a family's rows name the item field and the places.
Binding TProjectDetailDialog::binding(DetailField field) {
    // The reading functions run at save time and return the state of that moment. A family's rows
    // may name just those fields whose boxes its layout creates: edtPJH and edtDqje_This exist for
    // bills, and edtSl, edtQTSYJE and edtTZBL for equity.
    const auto text = [](auto read) { return [read] { return Value(read()); }; };
    const auto date = [](DatePicker* picker) {
        return [picker](const Value& v) { picker->setDate(v.toDate()); };
    };
    using enum DetailField;
    switch (field) {
    case Id:
        // Empty for a new row and for a copy outside the equity family, since neither has a stored
        // id before its add succeeds.
        return {nullptr, nullptr, {}, text([this] { return SavedID.toString(); })};
    case AccountSet:
        return {cbZT, nullptr, {}, text([this] { return cbZT->value(); })};
    case Type:
        return {nullptr, nullptr, {}, text([this] { return Ywlb; })};
    case Date:
        return {dtpDZRQ, nullptr, {}, text([this] { return dateToText(dtpDZRQ->date()); }), date(dtpDZRQ)};
    case StopDate:
        // A row stored without a stop date keeps it at its event date, as a new row has it, and
        // never at the picker's own first day, which a save would write where nothing was.
        return {dtpJXRQ,
                nullptr,
                {},
                text([this] {
                    // Where the stop date has a tick box, leaving it unticked sends empty text.
                    // Without the box a date is sent in every case.
                    return dtpJXRQ->showCheckbox() && !dtpJXRQ->isChecked() ? QString()
                                                                            : dateToText(dtpJXRQ->date());
                }),
                [this](const Value& stop) {
                    // The fallback reads the event date's picker, so the family's table must list
                    // the event date before the stop date.
                    dtpJXRQ->setDate(stop.isNull() ? dtpDZRQ->date() : stop.toDate());
                    if (stop.isNull()) dtpJXRQ->setChecked(false);
                }};
    case Principal:
        return {edtJE, nullptr, {}, amountOf(edtJE)};
    case Interest:
        return {edtLX, nullptr, {}, amountOf(edtLX)};
    case ExpectedInterest:
        return {edtyjlx, nullptr, {}, amountOf(edtyjlx)};
    case DueAmount:
        // Derived when sent: a principal of 1,000 with interest of 50 goes out as 1050. For a loan
        // addition whose interest was calculated as zero, it equals the principal.
        return {
            nullptr, nullptr, {}, text([this] { return (edtJE->value() + edtLX->value()).toNumberText(); })};
    case ThisMaturity:
        return {edtDqje_This, nullptr, {}, amountOf(edtDqje_This)};
    case StampDuty:
        // dtpJXRQChange works the duty out even for loan types that do not show it. Sending "0"
        // for those keeps a figure the operator cannot see from being stored; among the loan
        // types, 2112 alone sends the calculated duty.
        return {edtyhs, nullptr, {}, text([this] {
                    const DetailType* kind = type();
                    return kind && kind->stampDutyShown ? edtyhs->value().toNumberText()
                                                        : QStringLiteral("0");
                })};
    case Parent:
        // No control holds the parent. The id is read from the row into ParentID and sent back
        // unchanged, which keeps an edited row under its contract.
        return {nullptr,
                nullptr,
                {},
                text([this] { return QString::number(ParentID); }),
                [this](const Value& id) { ParentID = int(id.toInt()); }};
    case BillNumber:
        return {edtPJH, nullptr, {}, text([this] { return edtPJH->text(); })};
    case BoughtAmount:
        // Taken from the locked header box. There is no control to load here because loadHeader
        // fills that box.
        return {nullptr, nullptr, {}, amountOf(edtDKJE)};
    case BoughtMaturity:
        return {nullptr, nullptr, {}, amountOf(edtDQJE)};
    case FundAccount:
        return {cbBfzh, nullptr, {}, text([this] { return cbBfzh->value(); })};
    case Offset:
        // A hidden box is sent as "0" even if it is still ticked, because ApplyTypeLayout hides it
        // without clearing the tick.
        return {chkCdlx, nullptr, {}, text([this] {
                    return !chkCdlx->isHidden() && chkCdlx->isChecked() ? QStringLiteral("1")
                                                                        : QStringLiteral("0");
                })};
    case FlowNumber:
        return {nullptr, nullptr, {}, text([this] { return Lsbh; })};
    case Counterparty:
        return {nullptr, nullptr, {}, text([this] { return Dsbh; })};
    case Quantity:
        return {edtSl, nullptr, {}, amountOf(edtSl)};
    case OtherIncome:
        return {edtQTSYJE, nullptr, {}, amountOf(edtQTSYJE)};
    case Ratio:
        return {edtTZBL, nullptr, {}, amountOf(edtTZBL)};
    // Constants for parameters that the family's calls name but for which it has no value of its
    // own. The loan rows send en_mrje and en_mrdqje as zero and vc_pjbh blank.
    case Zero:
        return {nullptr, nullptr, {}, fixed(Value(QStringLiteral("0")))};
    case Blank:
        return {nullptr, nullptr, {}, fixed(Value(QString()))};
    }
    return {};
}

// Joins the family's table to the controls, keeping the table's order, on which loading depends.
// The table also allows different names per call: the loan stop date goes as yhjxrq in an add and
// as yhjxr in an edit.
std::vector<Binding> TProjectDetailDialog::bound() {
    std::vector<Binding> rows;
    for (const DetailRow& row : family_.rows) {
        Binding bound = binding(row.field);
        bound.field = row.loadsFrom;
        bound.send = row.send;
        rows.push_back(std::move(bound));
    }
    return rows;
}

// Add and edit share one list of bindings; the call type selects the gateway method and which
// names are sent. In the loan table, for instance, the id and the flow number have an edit name
// alone, so an add leaves them out.
CallStatus TProjectDetailDialog::save(Saving call) {
    Xml params(QStringLiteral("Param"));
    return send(QString::fromLatin1(call == Saving::Add ? family_.addMethod : family_.editMethod),
                setFields(params, bound(), call), windowTitle());
}

// Returns the gateway's status, which BtnOkClick treats as the new row's id unless it is negative.
int TProjectDetailDialog::SaveAdd() {
    const CallStatus reply = save(Saving::Add);
    if (!reply.ok()) return reply.status;
    // The offset box is remembered per type, from a saved add only.
    if (const DetailType* kind = type(); kind && *kind->offsetKey)
        writeIniValue(QString::fromUtf8(family_.offsetSection), QString::fromLatin1(kind->offsetKey),
                      chkCdlx->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return reply.status;
}

bool TProjectDetailDialog::SaveEdit() {
    return save(Saving::Edit).ok();
}

// A failed check or save returns with the dialog still open, so the input is kept and can be
// corrected. A copy is stored through the add. In view mode OK is hidden, and the last accept
// would merely close the form.
void TProjectDetailDialog::BtnOkClick() {
    if (!check()) return;
    if (EditMode == ModeNew || EditMode == ModeCopy) {
        const int status = SaveAdd();
        if (status >= 0) { // stored, even with no id to stand on (status 0)
            // Set before accept so that the id is in place when the dialog closes.
            SavedID = Value(status);
            accept();
        }
        return;
    }
    if (EditMode == ModeEdit) {
        if (SaveEdit()) accept();
        return;
    }
    accept();
}

// ---- the loan family ----------------------------------------------------------------------

namespace {

using enum DetailNeed;

// The fourth digit tells the event: 4 is a repayment, 3 a sale, 2 an addition. Repayments show the
// offset box and remember it under a key per type. Additions show neither stop date nor interest
// and therefore require a principal; their interest caption is filled in but stays off screen.
const DetailType LoanDetailTypes[] = {
    {.ywlb = 2114,
     .captionPrefix = "贷款回款_",
     .description = "维护贷款回款业务记录",
     .eventLabel = "回款日期",
     .principalLabel = "＊回款本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .stopDateShown = true,
     .interestShown = true,
     .principalShown = true,
     .expectedInterestShown = true,
     .offsetShown = true,
     .offsetKey = "hkcdlx_dk"},
    {.ywlb = 2134,
     .captionPrefix = "委托贷款回款_",
     .description = "维护委托贷款回款业务记录",
     .eventLabel = "回款日期",
     .principalLabel = "＊回款本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .stopDateShown = true,
     .interestShown = true,
     .principalShown = true,
     .expectedInterestShown = true,
     .offsetShown = true,
     .offsetKey = "hkcdlx_wtdk"},
    {.ywlb = 2124,
     .captionPrefix = "信贷资产回款_",
     .description = "维护信贷资产回款业务记录",
     .eventLabel = "回款日期",
     .principalLabel = "＊回款本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .stopDateShown = true,
     .interestShown = true,
     .principalShown = true,
     .offsetShown = true,
     .offsetKey = "hkcdlx_xd"},
    {.ywlb = 2154,
     .captionPrefix = "债权回款_",
     .description = "维护债权回款业务记录",
     .eventLabel = "回款日期",
     .principalLabel = "＊回款本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "债权金额",
     .stopDateShown = true,
     .interestShown = true,
     .principalShown = true,
     .offsetShown = true,
     .offsetKey = "hkcdlx_zq"},
    {.ywlb = 2113,
     .captionPrefix = "贷款卖出_",
     .description = "维护贷款卖出业务记录",
     .eventLabel = "卖出日期",
     .principalLabel = "＊卖出本金",
     .interestLabel = "＊卖出利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .stopDateShown = true,
     .interestShown = true,
     .principalShown = true},
    {.ywlb = 2123,
     .captionPrefix = "信贷资产卖出_",
     .description = "维护信贷资产卖出业务记录",
     .eventLabel = "卖出日期",
     .principalLabel = "＊卖出本金",
     .interestLabel = "＊卖出利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .stopDateShown = true,
     .interestShown = true,
     .principalShown = true},
    {.ywlb = 2153,
     .captionPrefix = "债权卖出_",
     .description = "维护债权卖出业务记录",
     .eventLabel = "卖出日期",
     .principalLabel = "＊卖出本金",
     .interestLabel = "＊卖出利息",
     .amountLabel = "债权金额",
     .stopDateShown = true,
     .interestShown = true,
     .principalShown = true},
    {.ywlb = 2112,
     .captionPrefix = "贷款追加_",
     .description = "维护贷款追加业务记录",
     .eventLabel = "追加日期",
     .principalLabel = "＊追加本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .principalShown = true,
     .stampDutyShown = true,
     .need = Principal},
    {.ywlb = 2122,
     .captionPrefix = "信贷资产追加_",
     .description = "维护信贷资产追加业务记录",
     .eventLabel = "追加日期",
     .principalLabel = "＊追加本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .principalShown = true,
     .need = Principal},
    {.ywlb = 2132,
     .captionPrefix = "委托贷款追加_",
     .description = "维护委托贷款追加业务记录",
     .eventLabel = "追加日期",
     .principalLabel = "＊追加本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .principalShown = true,
     .need = Principal},
    {.ywlb = 2152,
     .captionPrefix = "债权追加_",
     .description = "维护债权追加业务记录",
     .eventLabel = "追加日期",
     .principalLabel = "＊追加本金",
     .interestLabel = "＊回款利息",
     .amountLabel = "贷款金额",
     .agreementShown = true,
     .principalShown = true,
     .need = Principal},
};

// The edit sends the expected interest after the interest.
const DetailRow LoanDetailRows[] = {
    {DetailField::Id, nullptr, {.edit = "id"}},
    {DetailField::AccountSet, nullptr, {.add = "ztbh", .edit = "ztbh"}},
    {DetailField::Date, "dzrq", {.add = "rq", .edit = "rq"}},
    {DetailField::Type, nullptr, {.add = "ywlb", .edit = "ywlb"}},
    {DetailField::Principal, "lxje", {.add = "je", .edit = "je"}},
    {DetailField::ExpectedInterest, "en_yjlx", {.add = "yjlx", .edit = "yjlx", .editAt = 8}},
    {DetailField::DueAmount, nullptr, {.add = "en_dqje", .edit = "en_dqje"}},
    {DetailField::StopDate, "yhjxrq", {.add = "yhjxrq", .edit = "yhjxr"}},
    {DetailField::Interest, "en_lx", {.add = "lx", .edit = "lx"}},
    {DetailField::StampDuty, "en_yhs", {.add = "yhs", .edit = "yhs"}},
    {DetailField::Parent, "l_glid", {.add = "glid", .edit = "glid"}},
    {DetailField::Blank, nullptr, {.add = "vc_pjbh", .edit = "vc_pjbh"}},
    {DetailField::Zero, nullptr, {.add = "en_mrje", .edit = "en_mrje"}},
    {DetailField::Zero, nullptr, {.add = "en_mrdqje", .edit = "en_mrdqje"}},
    {DetailField::FundAccount, "vc_bfzh", {.add = "bfzh", .edit = "bfzh"}},
    {DetailField::FlowNumber, nullptr, {.edit = "lsbh"}},
    {DetailField::Offset, "l_bfzqlx", {.add = "l_bfzqlx", .edit = "l_bfzqlx"}},
};

// Members not named here keep DetailFamily's defaults, which is where the loan family's gateway
// method names come from. computesInterest makes attachHandlers connect the stop date and
// principal to the interest and stamp duty calculation.
const DetailFamily LoanDetails{.className = "TLoanInterestComeSetForm",
                               .agreementLabel = "借款合同号",
                               .fundAccountLabel = "＊资金帐号",
                               .types = LoanDetailTypes,
                               .rows = LoanDetailRows,
                               .computesInterest = true};

} // namespace

// The family table has static storage, so it outlives any dialog built on it.
TLoanInterestComeSetForm::TLoanInterestComeSetForm(QWidget* parent)
    : TProjectDetailDialog(LoanDetails, parent) {}

// ywlb should be one of the types in LoanDetailTypes. For another one the form gets no type
// caption, hides the fund account and demands no amount.
bool AddLoanInterestCome(int parentId, const QString& ywlb, Value& id, const QString& lsbh) {
    return addDetail<TLoanInterestComeSetForm>(parentId, ywlb, id, lsbh);
}
// ywlb must be the type the row was stored with. The loan table does not load it from the record,
// yet an edit sends it back, so a different value would be written to the row.
bool OpenLoanInterestCome(const QString& ywlb, Value& id, const QString& lsbh, int mode) {
    return openDetail<TLoanInterestComeSetForm>(ywlb, id, lsbh, mode);
}

} // namespace tdc
