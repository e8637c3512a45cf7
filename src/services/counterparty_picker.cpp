/*
 * Shows a modal list whose rows come from the gateway; the search text is sent with the request
 * instead of filtering rows here. The caller runs load() once before preselect() and exec(), and
 * later changes of the search box run it again. accept() copies the current row into the chosen
 * fields, which the caller reads after the dialog has closed.
 */
#include "counterparty_picker.h"

#include "platform/gateway_client.h"
#include "platform/message_box.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tdc {

CounterpartyPicker::CounterpartyPicker(const QString& kind, const QString& kindName, bool allowAdd,
                                       QWidget* parent)
    : QDialog(parent), kind_(kind), search_(new QLineEdit(this)), list_(new QTableView(this)),
      model_(new QStandardItemModel(0, 2, this)), add_(new QPushButton(QStringLiteral("新增"), this)) {
    setWindowTitle(u"选择" + kindName);
    setObjectName(QStringLiteral("SelectCounterpartyForm"));
    search_->setObjectName(QStringLiteral("edtSearch"));
    search_->setPlaceholderText(QStringLiteral("输入编号或名称查找"));
    list_->setObjectName(QStringLiteral("grdList"));
    model_->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("名称")});
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Standard items are editable by default, so without this a double click would open a cell
    // editor besides choosing the row.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    add_->setObjectName(QStringLiteral("btnAdd"));
    add_->setVisible(allowAdd);
    // Push buttons in a dialog are auto-default, so Enter could otherwise start a new booking
    // instead of confirming the choice.
    add_->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // The action role makes the box emit neither accepted nor rejected for this button, so the
    // dialog stays open and the click is handled by its own connection below.
    buttons->addButton(add_, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("查找(&F)"), this);
    label->setBuddy(search_);
    layout->addWidget(label);
    layout->addWidget(search_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(fontMetrics().horizontalAdvance(u'M') * 48, fontMetrics().height() * 24);

    connect(buttons, &QDialogButtonBox::accepted, this, &CounterpartyPicker::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CounterpartyPicker::reject);
    connect(add_, &QPushButton::clicked, this, &CounterpartyPicker::addCounterparty);
    connect(list_, &QTableView::doubleClicked, this, &CounterpartyPicker::accept);
    // Each change of the text makes one gateway call. A failure without an error text stays
    // silent.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        QString error;
        if (!load(text, &error) && !error.isEmpty()) msgBox(error, windowTitle(), MsgWarning);
    });
}

// A failed call returns before the model is touched, so the previous rows stay on screen. A
// successful reply without records empties the list and still returns true.
bool CounterpartyPicker::load(const QString& search, QString* error) {
    const Reply reply =
        gateway::call(QStringLiteral("Counterparty_List"),
                      Xml(QStringLiteral("Param")).set(u"Type", kind_).set(u"Search", search).text());
    if (reply.failed()) {
        if (error) *error = reply.error;
        return false;
    }
    model_->removeRows(0, model_->rowCount());
    if (const auto records = reply.records())
        for (int row = 0; row < records->rowCount(); ++row)
            model_->appendRow({new QStandardItem(records->value(row, u"VC_DSBH").toString()),
                               new QStandardItem(records->value(row, u"VC_DSMC").toString())});
    // Selecting a row also makes it the current one, which accept() reads, so OK works without a
    // click first.
    if (model_->rowCount() > 0) list_->selectRow(0);
    return true;
}

// Compares the whole id and stops at the first match. An id that is not listed changes nothing,
// which leaves the first row selected after a load().
void CounterpartyPicker::preselect(const QString& id) {
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->item(row, 0)->text() == id) {
            list_->selectRow(row);
            return;
        }
}

// Overrides the dialog's slot so that OK and a double click take the same path. The base accept()
// runs last: with no current row it is not reached and the dialog stays open.
void CounterpartyPicker::accept() {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) {
        msgBox(QStringLiteral("请选择一条记录"), windowTitle(), MsgInformation);
        return;
    }
    chosenId_ = model_->item(current.row(), 0)->text();
    chosenName_ = model_->item(current.row(), 1)->text();
    QDialog::accept();
}

void CounterpartyPicker::addCounterparty() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("新增"), QStringLiteral("名称"),
                                               QLineEdit::Normal, search_->text(), &ok)
                             .trimmed();
    // The name is trimmed first, so one made only of spaces counts as a cancel and books nothing.
    if (!ok || name.isEmpty()) return;
    const CallResult added =
        invoke(QStringLiteral("Counterparty_Add"),
               Xml(QStringLiteral("Param")).set(u"Type", kind_).set(u"dsmc", name), QStringLiteral("新增"));
    if (!added.ok()) return;
    const QString id = added.first(u"VC_DSBH").toString();
    search_->clear();
    preselect(id);
}

} // namespace tdc
