// The formula editor of the common services: a plain text box for a fee rule's accrual formula.
// Mode 1 shows the formula without letting it change.

#include "platform/service_entries.h"
#include "platform/xml.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#define TDC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The formula sent in the CDATA section of the parameter element.
QString formulaOf(const QString& params) {
    QXmlStreamReader reader(params);
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCDATA() || reader.isCharacters()) text += reader.text();
    }
    return text;
}

} // namespace

TDC_EXPORT int EditExpression(int mode, const QString* params, QString* result, QString* error) {
    if (!params || !tdc::readAttributes(*params)) {
        if (error) *error = QStringLiteral("公式编辑的参数格式错误");
        return -1;
    }
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("ExpressionEditor"));
    dialog.setWindowTitle(QStringLiteral("计提公式"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("公式"), &dialog));
    auto* edit = new QPlainTextEdit(formulaOf(*params), &dialog);
    edit->setObjectName(QStringLiteral("edtExpression"));
    edit->setReadOnly(mode == 1);
    layout->addWidget(edit, 1);
    auto* buttons = new QDialogButtonBox(
        mode == 1 ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(420, 260);
    if (dialog.exec() != QDialog::Accepted || mode == 1) return 0;
    if (result) *result = edit->toPlainText();
    return 1;
}
