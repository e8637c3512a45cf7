/*
 * Turns a flag word into a modal Qt message box and the clicked button into an answer id. An
 * installed hook gets the same text, caption and flags and answers in place of the box. The
 * StepAside object is held until the answer is known, with or without a hook.
 */
#include "message_box.h"

#include "platform/module_locale.h"
#include "platform/wait_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace tdc {

namespace {
MessageHook& hook() {
    static MessageHook instance;
    return instance;
}
} // namespace

void setMessageHook(MessageHook h) {
    hook() = std::move(h);
}

int msgBox(const QString& text, const QString& caption, int flags) {
    const WaitForm::StepAside aside;
    if (hook()) return hook()(text, caption, flags);
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(caption);
    // The window manager cuts a caption wider than the box ("按交易日… 算日期"): the box is made
    // wide enough for it, with room for the title bar's icon and buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // A QMessageBox sizes itself from its layout, so the width is forced by an empty spacer in
        // a new last row across all columns. A caption of 200 pixels in a font 16 high asks for
        // 200 * 5 / 4 + 16 * 8 = 378.
        const int width =
            box.fontMetrics().horizontalAdvance(caption) * 5 / 4 + box.fontMetrics().height() * 8;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    // The flag word holds one hex digit each for buttons, icon and default. 289 is 0x121: buttons
    // 1 (OK and Cancel), icon 32 (question), default 0x100 (the second button).
    const int icon = flags & 0xF0, buttons = flags & 0x0F, defaultButton = flags & 0xF00;
    box.setIcon(icon == 16   ? QMessageBox::Critical
                : icon == 32 ? QMessageBox::Question
                : icon == 48 ? QMessageBox::Warning
                : icon == 64 ? QMessageBox::Information
                             : QMessageBox::NoIcon);
    box.setLocale(moduleLocale());
    QAbstractButton *first = nullptr, *second = nullptr;
    int firstId = IdOk, secondId = IdCancel;
    switch (buttons) {
    case 1:
        first = box.addButton(QMessageBox::Ok);
        second = box.addButton(QMessageBox::Cancel);
        break;
    case 4:
        first = box.addButton(QMessageBox::Yes);
        second = box.addButton(QMessageBox::No);
        firstId = IdYes;
        secondId = IdNo;
        break;
    default:
        first = box.addButton(QMessageBox::Ok);
    }
    // The buttons speak Chinese without a translation installed by the host.
    static const QHash<int, QString> captions{{QMessageBox::Ok, QStringLiteral("确定")},
                                              {QMessageBox::Cancel, QStringLiteral("取消")},
                                              {QMessageBox::Yes, QStringLiteral("是")},
                                              {QMessageBox::No, QStringLiteral("否")}};
    for (QAbstractButton* button : box.buttons())
        button->setText(captions.value(box.standardButton(button), button->text()));
    box.setDefaultButton(qobject_cast<QPushButton*>(defaultButton == 0x100 && second ? second : first));
    // Escape and the title bar's close button count as the second button, so a dismissed Yes/No
    // box returns IdNo. A box with OK alone returns IdOk however it is closed.
    if (second) box.setEscapeButton(second);
    box.exec();
    return box.clickedButton() == first ? firstId : second ? secondId : firstId;
}

} // namespace tdc
