/*
 * Provides two dialogs for a product's interest rates: a list of rows, each with a start date and
 * a rate, and a small form for a single row. The list works on a DataSet in memory that is read
 * from XML text and turned back into text only when the user accepts. The list's add and edit
 * callbacks open the row form through AddInterestRate and EditInterestRate. The start date
 * identifies a row, so it has to stay unique and cannot be changed by an edit.
 */
#include "interest_rates.h"

#include "common/base_list_frame.h"
#include "common/pub_utils.h"
#include "lccp_trades/buy_record_pane.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tdc {

namespace {

// The three fields the list relies on; other fields of the text are kept as they come.
RecordSetPtr emptyRates() {
    return std::make_shared<RecordSet>(std::vector<Field>{{QStringLiteral("d_ksrq"), FieldType::Date},
                                                          {QStringLiteral("en_ll"), FieldType::Decimal, 8},
                                                          {QStringLiteral("l_mainid"), FieldType::Integer}});
}

} // namespace

// ---- TInterestRateList ---------------------------------------------------------------

TInterestRateList::TInterestRateList(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TInterestRateList"));
    setWindowTitle(QStringLiteral("理财产品利率"));
    LabelTitle->setText(QStringLiteral("理财产品利率"));
    LabelDesc->setText(QStringLiteral("维护理财产品利率"));

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    bdzqListFrame = new TBaseListFrame(body());
    bdzqListFrame->setObjectName(QStringLiteral("bdzqListFrame"));
    layout->addWidget(bdzqListFrame);
    adoList = new DataSet(this);
    adoList->setObjectName(QStringLiteral("adoList"));
    // The rows are looked up by start date, which is why the callbacks can turn a NodeId back into
    // a row with rowOf.
    bdzqListFrame->setLookField(QStringLiteral("d_ksrq"));
    bdzqListFrame->setSortEnabled(true);
    bdzqListFrame->OnAddNode = [this](NodeId& nodeId) { return AddRateRow(nodeId); };
    bdzqListFrame->OnEditNode = [this](const NodeId& nodeId) { return EditRateRow(nodeId); };
    bdzqListFrame->OnDelNode = [this](const NodeId& nodeId) { return DeleteRateRow(nodeId); };
    // The rows live in memory only: showing them again is all a reload does.
    bdzqListFrame->OnRefresh = [this](DataSet*) { return adoList; };
    bdzqListFrame->acRefresh->setVisible(false);
    bdzqListFrame->acAdd->setOnUpdate([this](Action* action) { action->setEnabled(editable_); });

    BitBtn1 = new QPushButton(PanelFoot);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(PanelFoot);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(PanelFoot);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // If the foot has another kind of layout, the cast gives null and the buttons are simply not
    // placed in it.
    auto* foot = qobject_cast<QHBoxLayout*>(PanelFoot->layout());
    int at = 0;
    for (auto [button, action, caption] : {std::tuple{BitBtn1, bdzqListFrame->acAdd, "新建"},
                                           std::tuple{BitBtn2, bdzqListFrame->acEdit, "编辑"},
                                           std::tuple{BitBtn3, bdzqListFrame->acDel, "删除"}}) {
        bindButton(button, action);
        button->setText(QString::fromUtf8(caption));
        if (foot) foot->insertWidget(at++, button);
    }
    connect(BBtnOK, &QPushButton::clicked, this, &TInterestRateList::BBtnOKClick);
    resize(420, 320);
    // Starts with an empty record set, so the columns exist before a caller supplies any text.
    setRates(QString());
}

// Text without d_ksrq or en_ll is treated like empty text and replaced by an empty set. l_mainid
// is not required, which is why formatColumns tests for its column before hiding it.
void TInterestRateList::setRates(const QString& ratesText) {
    RecordSetPtr records = ratesText.isEmpty() ? nullptr : RecordSet::fromXml(ratesText.toUtf8());
    // With no rows from the server the list starts empty and rows can still be added.
    if (!records || !records->hasField(u"d_ksrq") || !records->hasField(u"en_ll")) records = emptyRates();
    adoList->setRecordSet(records);
    bdzqListFrame->Refresh();
    formatColumns();
}

QString TInterestRateList::ratesText() const {
    return adoList->recordSet() ? recordSetToXml(*adoList->recordSet()) : QString();
}

int TInterestRateList::rowCount() const {
    return adoList->recordCount();
}

void TInterestRateList::formatColumns() {
    addFieldColumns(bdzqListFrame);
    bdzqListFrame->SetColumnProps(bdzqListFrame->FindColumn(QStringLiteral("d_ksrq"), false),
                                  QStringLiteral("width=100;title=开始日期;align=left"));
    bdzqListFrame->SetColumnProps(bdzqListFrame->FindColumn(QStringLiteral("en_ll"), false),
                                  QStringLiteral("width=100;title=利率(%);align=right"));
    adoList->setDisplayFormat(u"en_ll", QStringLiteral(",##0.00######"));
    if (GridColumn* id = bdzqListFrame->FindColumn(QStringLiteral("l_mainid"), false)) id->setVisible(false);
}

// The edit and delete actions ask editable_ and the row count at each update, so they go dark when
// the last row is deleted. The add action needs no row; its handler is set in the constructor.
void TInterestRateList::SetEditable(bool editable) {
    editable_ = editable;
    BBtnOK->setVisible(editable);
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3})
        button->setEnabled(editable);
    bdzqListFrame->acEdit->setOnUpdate(
        [this](Action* action) { action->setEnabled(editable_ && !adoList->isEmpty()); });
    bdzqListFrame->acDel->setOnUpdate(
        [this](Action* action) { action->setEnabled(editable_ && !adoList->isEmpty()); });
    bdzqListFrame->updateActions();
}

// Returns -1 for a date that is not in the list. The first match is enough, as AddRateRow admits
// no duplicates.
int TInterestRateList::rowOf(const QDate& startDate) const {
    for (int row = 0; row < adoList->recordCount(); ++row)
        if (adoList->value(row, u"d_ksrq").toDate() == startDate) return row;
    return -1;
}

// Repeats the form until the date is free or the user cancels. After a duplicate, row still holds
// the input: a rate of 3.25 is offered again, while the date goes back to the business date.
bool TInterestRateList::AddRateRow(NodeId&) {
    RateRow row;
    while (AddInterestRate(row)) {
        if (rowOf(row.startDate) >= 0) {
            msgBox(QStringLiteral("已经存在该调息日的利率信息"), QStringLiteral("提示"), MsgWarning);
            continue;
        }
        const int added = adoList->appendRow();
        adoList->setValue(added, u"d_ksrq", Value(row.startDate));
        adoList->setValue(added, u"en_ll", Value(row.rate.value_or(Decimal())));
        formatColumns();
        return true;
    }
    return false;
}

// Only the rate is written back, because the form shows the date read-only. A date no longer in
// the list ends the edit before the form opens.
bool TInterestRateList::EditRateRow(const NodeId& nodeId) {
    const int index = rowOf(nodeId.value().toDate());
    if (index < 0) return false;
    RateRow row{adoList->value(index, u"d_ksrq").toDate(), adoList->value(index, u"en_ll").number()};
    if (!EditInterestRate(row)) return false;
    adoList->setValue(index, u"en_ll", Value(row.rate.value_or(Decimal())));
    formatColumns();
    return true;
}

bool TInterestRateList::DeleteRateRow(const NodeId& nodeId) {
    // Cancel is the default button, so a hasty Enter deletes nothing.
    if (msgBox(QStringLiteral("请确认是否删除所选的利率条目"), QStringLiteral("确认删除"),
               MsgQuestionCancelDefault)
        != IdOk)
        return false;
    const int index = rowOf(nodeId.value().toDate());
    if (index >= 0) adoList->deleteRow(index);
    formatColumns();
    bdzqListFrame->updateActions();
    return false;
}

void TInterestRateList::BBtnOKClick() {
    // Repeats the condition that hides the button, so a read-only list can never be accepted.
    if (editable_) accept();
}

// Returns -1 on cancel and leaves rates untouched; otherwise the number of rows, which is 0 when
// the user deleted them all. Callers must keep the two apart. A list opened read-only gives -1
// however it is closed.
int EditInterestRates(const QString& rateKind, QString& rates, bool editable) {
    TInterestRateList form(QApplication::activeWindow());
    form.rateKind = rateKind;
    form.setRates(rates);
    form.SetEditable(editable);
    if (form.exec() != QDialog::Accepted) return -1;
    rates = form.ratesText();
    return form.rowCount();
}

// ---- TInterestRateSetForm -------------------------------------------------------------

TInterestRateSetForm::TInterestRateSetForm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TInterestRateSetForm"));
    setWindowTitle(QStringLiteral("理财产品利率"));
    LabelTitle->setText(QStringLiteral("理财产品利率"));
    LabelDesc->setText(QStringLiteral("维护理财产品利率"));
    dtpRQ = new DatePicker(body());
    dtpRQ->setObjectName(QStringLiteral("dtpRQ"));
    edtLL = new AmountEdit(body());
    edtLL->setObjectName(QStringLiteral("edtLL"));
    edtLL->setDecimals(8);
    edtLL->setDisplayFormat(QStringLiteral(",0.00000000;-,0.00000000"));
    edtLL->setMaxLength(12);
    edtLL->setMinValue(Decimal());
    edtLL->setMaxValue(Decimal(999999999));
    // Starts at 0, which the field permits but BtnOkClick refuses, so a rate has to be entered.
    edtLL->setValue(Decimal());
    FormGrid grid(body());
    grid.addRow(QStringLiteral("调整日期"), dtpRQ);
    grid.addRow(QStringLiteral("调整利率(%)"), edtLL);
    grid.addStretch();
    connect(BBtnOK, &QPushButton::clicked, this, &TInterestRateSetForm::BtnOkClick);
}

// An empty row leaves the controls at their initial values. A valid date without a rate shows 0,
// and a rate without a date is shown while the picker keeps its own date.
void TInterestRateSetForm::loadRow(const RateRow& value) {
    row = value;
    if (value.startDate.isValid()) dtpRQ->setDate(value.startDate);
    if (value.startDate.isValid() || value.rate) edtLL->setValue(value.rate.value_or(Decimal()));
}

// row changes only when the input is accepted. The two functions below copy it out after Accepted
// alone, so cancelling leaves the caller's row as it was.
void TInterestRateSetForm::BtnOkClick() {
    if (edtLL->value() <= Decimal()) {
        msgBox(QStringLiteral("请输入利率"), QStringLiteral("提示"), MsgWarning);
        return;
    }
    row = RateRow{dtpRQ->date(), edtLL->value()};
    accept();
}

bool AddInterestRate(RateRow& row) {
    TInterestRateSetForm form(QApplication::activeWindow());
    // Loaded before the date is set, because loadRow would otherwise put the rejected date back.
    form.loadRow(row);
    // A new row, and one entered again after a duplicate date, starts at the business date.
    form.dtpRQ->setDate(GetDefaultBizDate());
    if (form.exec() != QDialog::Accepted) return false;
    row = form.row;
    return true;
}

bool EditInterestRate(RateRow& row) {
    TInterestRateSetForm form(QApplication::activeWindow());
    form.loadRow(row);
    // The date is the row's key; changing it here could produce a duplicate that EditRateRow does
    // not check for.
    form.SetControlReadOnly(form.dtpRQ, true);
    if (form.exec() != QDialog::Accepted) return false;
    row = form.row;
    return true;
}

} // namespace tdc
