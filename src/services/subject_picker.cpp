// The extension library's named pickers. "Select_KM" lists an account set's subjects, searchable
// by code or name, and answers the chosen one as <Result Value ValueText/>.

#include "platform/gateway_client.h"
#include "platform/service_entries.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

// Dispatches a picker by name and, for the one it knows, fetches the records, fills a list dialog
// and runs it. The dialog class only shows and filters; selectSubject adds the items and reads the
// choice back from the list, which is why the widgets are public. The int result is -1 for an
// error, 0 for no choice and 1 for a choice.
#define TDC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Searchable list of subjects; a double click or OK chooses.
class SubjectPicker : public QDialog {
public:
    // Builds an empty dialog; the items are added by the caller before exec(). Both widgets are
    // children of the dialog and are deleted with it.
    explicit SubjectPicker(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName(QStringLiteral("SubjectPicker"));
        setWindowTitle(QStringLiteral("选择科目"));
        auto* layout = new QVBoxLayout(this);
        search = new QLineEdit(this);
        search->setObjectName(QStringLiteral("edtSearch"));
        search->setPlaceholderText(QStringLiteral("科目代码或名称"));
        list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lstSubject"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(search);
        layout->addWidget(list, 1);
        layout->addWidget(buttons);
        // Filtering hides items instead of removing them, so the codes stored in them survive and
        // no new gateway call is made. Every text contains the empty string, so clearing the box
        // shows all items again.
        connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
            // Matched literally, without regard to case.
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setHidden(!list->item(i)->text().contains(text, Qt::CaseInsensitive));
        });
        connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        resize(360, 420);
    }
    QLineEdit* search;
    QListWidget* list;
};

// The result is written only when 1 is returned, so a cancel leaves the caller's text as it was.
int selectSubject(const QString& params, QString* result, QString* error) {
    const auto attributes = tdc::readAttributes(params);
    if (!attributes) {
        if (error) *error = QStringLiteral("选择科目的参数格式错误");
        return -1;
    }
    const tdc::Reply reply = tdc::gateway::call(
        QStringLiteral("Account_KMList_Leaf"),
        tdc::Xml(QStringLiteral("param")).set(u"FundID", attributes->value(QStringLiteral("FundID"))).text());
    const auto records = reply.failed() ? nullptr : reply.records();
    if (!records) {
        if (error) *error = reply.error;
        return -1;
    }
    SubjectPicker picker;
    const QString current = attributes->value(QStringLiteral("KM"));
    for (int row = 0; row < records->rowCount(); ++row) {
        // Constructing the item with the list as its parent appends it and gives the list
        // ownership, so nothing deletes it here.
        auto* item = new QListWidgetItem(records->value(row, u"vc_name").toString(), picker.list);
        // The code travels as hidden data beside the visible name, so the answer needs no second
        // lookup in the records.
        item->setData(Qt::UserRole, records->value(row, u"VC_CODE").toString());
        if (item->data(Qt::UserRole).toString() == current) picker.list->setCurrentItem(item);
    }
    // OK with no current item, as in an empty list, counts as a cancel; the check also keeps the
    // code below from using a null item.
    if (picker.exec() != QDialog::Accepted || !picker.list->currentItem()) return 0;
    // An item with code "1002" and name "Cash" gives <Result Value="1002" ValueText="Cash"/>.
    if (result)
        *result = tdc::Xml(QStringLiteral("Result"))
                      .set(u"Value", picker.list->currentItem()->data(Qt::UserRole).toString())
                      .set(u"ValueText", picker.list->currentItem()->text())
                      .text();
    return 1;
}

} // namespace

// The name must match exactly, including case. Any other name, or null params, ends in the
// unsupported message and -1; a null name adds nothing to that message.
TDC_EXPORT int CustEntryFunc(const QString* name, const QString* params, QString* result, QString* error) {
    if (name && *name == u"Select_KM" && params) return selectSubject(*params, result, error);
    if (error) *error = QStringLiteral("不支持的功能：") + (name ? *name : QString());
    return -1;
}
