/*
 * Shows the import help in a modal, read-only text window built on the common dialog. The text is
 * laid out by importHelpText, which measures strings through a callback, so the columns fit the
 * font used here.
 */
#include "import/import_help_dialog.h"

#include "import/interface_files.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tdc {

TTdlzqkvInterfaceFrm::TTdlzqkvInterfaceFrm(QWidget* parent) : TBaseDialogForm(parent) {
    setObjectName(QStringLiteral("TdlzqkvInterfaceFrm"));
    setWindowTitle(QStringLiteral("通道产品一体化导入说明"));
    // Nothing is asked here, so the heading and OK go and the cancel button serves as the close
    // button.
    LabelDesc->hide();
    BBtnOK->hide();
    BBtnCancel->setText(QStringLiteral("关闭"));

    RichEdit1 = new QTextEdit(body());
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    // A wrapped line would break the columns, so long lines scroll sideways instead.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(13);
    RichEdit1->setFont(font);
    QPalette palette = RichEdit1->palette();
    // The page takes the button colour in place of the usual edit field background.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    RichEdit1->setPalette(palette);
    // The columns are lined up with blanks in the font they are shown in.
    const QFontMetrics metrics(font);
    // The callback refers to the local metrics, so it is valid only until this constructor
    // returns.
    RichEdit1->setPlainText(
        importHelpText([&metrics](const QString& text) { return metrics.horizontalAdvance(text); }));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEdit1);
    resize(585, 412);
}

bool ShowImportHelp() {
    TTdlzqkvInterfaceFrm form(QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}

} // namespace tdc
