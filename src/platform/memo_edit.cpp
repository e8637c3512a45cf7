/*
 * Enforces the length limit on typed keys, input method text and pasted text, each measured
 * against room(). A key that does not fit is refused with a beep, while composed or pasted text is
 * cut to what fits.
 */
#include "memo_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace tdc {

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

namespace {

// The first `count` UTF-16 units of `text`, never half a character.
QString head(const QString& text, qsizetype count) {
    // A cut right after a high surrogate would leave half a pair, so it moves one unit back.
    if (count > 0 && count < text.size() && text.at(count - 1).isHighSurrogate()) --count;
    return text.left(count);
}

} // namespace

// characterCount() includes the final paragraph separator, hence the minus one. With a limit of
// 10, 8 characters and 3 of them selected, 5 may go in. Text set from code can exceed the limit;
// the clamp to 0 keeps that apart from -1.
qsizetype MemoEdit::room() const {
    if (maxLength_ <= 0) return -1;
    const QTextCursor cursor = textCursor();
    const qsizetype used =
        document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    return std::max<qsizetype>(0, maxLength_ - used);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = enter ? QStringLiteral("\n") : event->text();
    // Backspace and similar keys carry control characters, which are not printable, so they still
    // work in a full field.
    const bool inserts = !isReadOnly() && !typed.isEmpty() && (enter || typed.at(0).isPrint());
    if (inserts && room() >= 0 && room() < typed.size()) {
        QApplication::beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    const qsizetype left = room();
    if (left >= 0 && event->commitString().size() > left) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(head(event->commitString(), left), event->replacementStart(),
                            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    const qsizetype left = room();
    if (left < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // What does not fit is left out, as the field would refuse it typed.
    insertPlainText(head(source->text(), left));
}

} // namespace tdc
