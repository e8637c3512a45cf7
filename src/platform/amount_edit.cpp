#include "amount_edit.h"

#include <QTimer>

#include "platform/number_format.h"
#include "platform/read_only.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QValidator>

namespace tdc {

// Refuses each keystroke, paste or input-method text that would make the field something the
// operator may not type.
class AmountEdit::Typing : public QValidator {
public:
    explicit Typing(AmountEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return edit_->accepts(input) ? Acceptable : Invalid;
    }

private:
    AmountEdit* edit_;
};

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Typing(this));
    connect(this, &QLineEdit::textEdited, this, &AmountEdit::userEdited);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { previousText_ = text; });
    display();
}

bool AmountEdit::accepts(const QString& text) const {
    // Texts set from code are shown as they are; only new typing is held to the rules.
    if (fromCode_ || text == previousText_) return true;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-') {
        if (min_ && !min_->isNegative()) return false;
        ++i;
    }
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == u'.') {
            if (point) return false;
            point = true;
        } else if (!text[i].isDigit() || text[i].unicode() > 0x7F) {
            return false;
        }
    }
    // A field over a limit (a value or text set from code) can still be shortened, so the
    // operator can always work his way back into range.
    if (maxLength_ > 0 && text.size() > maxLength_ && text.size() > previousText_.size()) return false;
    const auto number = Decimal::parse(text);
    if (!number) return true;
    const auto before = Decimal::parse(previousText_);
    if (max_ && *number > *max_ && !(before && *before > *max_ && *number <= *before)) return false;
    if (min_ && min_->isNegative() && *number < *min_ && !(before && *before < *min_ && *number >= *before))
        return false;
    return true;
}

void AmountEdit::setFromCode(const Decimal& value, bool empty, bool verbatim) {
    value_ = value;
    empty_ = empty;
    verbatim_ = verbatim;
    edited_ = false;
    // What code puts in the field is what a refused value goes back to.
    valueOnEntry_ = value_;
    emptyOnEntry_ = empty_;
}

void AmountEdit::setValue(const Decimal& value) {
    setFromCode(value.rounded(decimals_), false, false);
    display();
}

void AmountEdit::clear() {
    setFromCode(Decimal(), true, false);
    display();
}

void AmountEdit::setText(const QString& text) {
    const auto number = Decimal::parse(text);
    const bool empty = text.trimmed().isEmpty();
    setFromCode(number ? number->rounded(decimals_) : Decimal(), empty, !empty);
    showText(text);
}

void AmountEdit::setDecimals(int decimals) {
    decimals_ = qBound(0, decimals, Decimal::MaxScale);
}

void AmountEdit::setDisplayFormat(const QString& format) {
    format_ = format;
    if (!hasFocus()) display();
}

void AmountEdit::setReadOnly(bool readOnly) {
    QLineEdit::setReadOnly(readOnly);
    setReadOnlyLook(this, readOnly);
}

QString AmountEdit::plainText() const {
    return empty_ ? QString() : value_.normalized().toPlain();
}

void AmountEdit::showText(const QString& text) {
    fromCode_ = true;
    QLineEdit::setText(text);
    fromCode_ = false;
}

void AmountEdit::display() {
    if (verbatim_) return;
    showText(hasFocus() ? plainText() : empty_ ? QString() : formatNumber(value_, format_));
}

void AmountEdit::userEdited(const QString& text) {
    verbatim_ = false;
    edited_ = true;
    const auto number = Decimal::parse(text);
    value_ = number ? number->rounded(decimals_) : Decimal();
    empty_ = text.trimmed().isEmpty();
    Q_EMIT changed();
}

void AmountEdit::leave() {
    if (edited_) {
        edited_ = false;
        const bool lone = !Decimal::parse(text()); // "-", "." or nothing
        if (lone) {
            value_ = Decimal();
            empty_ = true;
        }
        if (!empty_ && ((min_ && value_ < *min_) || (max_ && value_ > *max_))) {
            // Out of range: the value held before the edit comes back rather than a cut one.
            QApplication::beep();
            const bool differs = value_ != valueOnEntry_ || empty_ != emptyOnEntry_;
            value_ = valueOnEntry_;
            empty_ = emptyOnEntry_;
            if (differs) Q_EMIT changed();
        } else if (lone && !text().isEmpty()) {
            Q_EMIT changed();
        }
    }
    display();
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        valueOnEntry_ = value_;
        emptyOnEntry_ = empty_;
        // A verbatim text that is no plain number would block typing: edit the number instead.
        if (verbatim_ && !Decimal::parse(text())) verbatim_ = false;
        if (!verbatim_) showText(plainText());
    }
    QLineEdit::focusInEvent(event);
    // A zero is replaced by what is typed, wherever the click put the caret.
    if (!empty_ && value_.isZero() && !isReadOnly())
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && value_.isZero()) selectAll();
        });
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Opening a menu or a message box is not leaving the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    leave();
}

void AmountEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Amounts copied from a report carry thousands separators and blanks.
        QString pasted = QGuiApplication::clipboard()->text();
        pasted.remove(u',').remove(u' ').remove(u'\t').remove(u'\n').remove(u'\r');
        insert(pasted);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

} // namespace tdc
