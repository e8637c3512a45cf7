#include "message_box.h"

#include <QApplication>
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
    if (hook()) return hook()(text, caption, flags);
    QMessageBox box(QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(caption);
    const int icon = flags & 0xF0, buttons = flags & 0x0F, defaultButton = flags & 0xF00;
    box.setIcon(icon == 16   ? QMessageBox::Critical
                : icon == 32 ? QMessageBox::Question
                : icon == 48 ? QMessageBox::Warning
                : icon == 64 ? QMessageBox::Information
                             : QMessageBox::NoIcon);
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
    box.setDefaultButton(qobject_cast<QPushButton*>(defaultButton == 0x100 && second ? second : first));
    if (second) box.setEscapeButton(second);
    box.exec();
    return box.clickedButton() == first ? firstId : second ? secondId : firstId;
}

} // namespace tdc
