#include "date_picker.h"

#include "platform/module_locale.h"
#include "platform/read_only.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace tdc {

namespace {
const QString shownFormat = QStringLiteral("yyyy-MM-dd");

// Raises nothing while code changes the date or refreshes the text.
class FromCode {
public:
    explicit FromCode(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FromCode() { flag_ = before_; }

private:
    bool& flag_;
    bool before_;
};
} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(shownFormat);
    setCalendarPopup(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setDateRange(earliest(), latest());
    setLocale(moduleLocale());
    box_ = new QCheckBox(this);
    box_->setFocusPolicy(Qt::NoFocus);
    box_->setChecked(true);
    box_->hide();
    connect(box_, &QCheckBox::clicked, this, &DatePicker::userTicked);
    // A click into the text places the caret; the date typed after it still starts at the year.
    lineEdit()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!fromCode_) userChangedDate();
    });
}

void DatePicker::setDate(QDate date) {
    const FromCode quiet(fromCode_);
    // A stored day outside the range is shown as it is, so that saving it unchanged keeps it.
    if (date.isValid() && (date < minimumDate() || date > maximumDate()))
        setDateRange(std::min(date, earliest()), std::max(date, latest()));
    QDateEdit::setDate(date);
}

void DatePicker::setShowCheckbox(bool show) {
    showCheckbox_ = show;
    box_->setVisible(show);
    lineEdit()->setTextMargins(show ? boxWidth() : 0, 0, 0, 0);
    placeBox();
    updateGeometry();
    refresh();
}

bool DatePicker::isChecked() const {
    return !showCheckbox_ || box_->isChecked();
}

void DatePicker::setChecked(bool checked) {
    box_->setChecked(checked);
    refresh();
}

void DatePicker::setFormat(const QString& format) {
    format_ = format;
    if (format != blankFormat) {
        const FromCode quiet(fromCode_);
        setDisplayFormat(format.isEmpty() ? shownFormat : format);
    }
    refresh();
}

bool DatePicker::isBlank() const {
    return format_ == blankFormat || (showCheckbox_ && !box_->isChecked());
}

void DatePicker::setReadOnly(bool readOnly) {
    QDateEdit::setReadOnly(readOnly);
    box_->setEnabled(!readOnly);
    setReadOnlyLook(this, readOnly);
}

void DatePicker::refresh() {
    // Setting the same date again redraws the text without changing the value.
    const FromCode quiet(fromCode_);
    QDateEdit::setDate(date());
    if (isBlank()) lineEdit()->deselect();
}

void DatePicker::userTicked(bool checked) {
    // Ticking an open date brings its date back, whatever blanked it.
    if (checked && format_ == blankFormat) format_.clear();
    refresh();
    // Space ticks the box and the operator goes on typing the date: the digits go to its first
    // part, as when Tab enters a field, and not in front of the whole text, which refuses them.
    if (checked && hasFocus()) setSelectedSection(sectionAt(0));
    Q_EMIT clicked();
    Q_EMIT changed();
}

void DatePicker::userChangedDate() {
    // A date picked from the calendar is a date the operator wants to see.
    if (isBlank()) {
        box_->setChecked(true);
        if (format_ == blankFormat) format_.clear();
        refresh();
    }
    Q_EMIT changed();
}

QString DatePicker::textFromDateTime(const QDateTime& dateTime) const {
    if (isBlank() && !measuring_) return {};
    return QDateEdit::textFromDateTime(dateTime);
}

QDateTime DatePicker::dateTimeFromText(const QString& text) const {
    // An empty field stands for the date it keeps.
    if (isBlank()) return dateTime();
    return QDateEdit::dateTimeFromText(text);
}

QValidator::State DatePicker::validate(QString& input, int& pos) const {
    if (isBlank()) return QValidator::Acceptable;
    return QDateEdit::validate(input, pos);
}

bool DatePicker::focusNextPrevChild(bool next) {
    return QAbstractSpinBox::focusNextPrevChild(next);
}

void DatePicker::childEvent(QChildEvent* event) {
    QDateEdit::childEvent(event);
    // The calendar's window is made the first time the operator opens it: made with every date
    // field, it took most of the time a dialog needs to open.
    if (event->added() && event->child()->isWidgetType() && static_cast<QWidget*>(event->child())->isWindow())
        event->child()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched != lineEdit()) { // the calendar's window
        // Chinese desk calendars start the week on Monday, whatever the locale data says.
        if (QCalendarWidget* calendar = calendarWidget()) calendar->setFirstDayOfWeek(Qt::Monday);
    }
    if (watched == lineEdit()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        freshEntry_ = true;
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    freshEntry_ = true;
}

void DatePicker::mouseDoubleClickEvent(QMouseEvent* event) {
    QDateEdit::mouseDoubleClickEvent(event);
    freshEntry_ = true;
}

bool DatePicker::typeDate(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const QChar c = text.front();
    const int sections = sectionCount();
    if (c.isDigit()) {
        // Digits always start at the year: a caret left by a click, Home or a selection of the
        // whole text would otherwise make the field refuse them without a word.
        if (freshEntry_) {
            setCurrentSectionIndex(0);
            setSelectedSection(currentSection());
            freshEntry_ = false;
        }
        const int before = currentSectionIndex();
        QDateEdit::keyPressEvent(event);
        movedOn_ = currentSectionIndex() != before;
        return true;
    }
    if (c == u'-' || c == u'/' || c == u'.') {
        // A separator closes the part being typed, unless its last digit already did.
        if (!freshEntry_ && !movedOn_ && currentSectionIndex() + 1 < sections) {
            setCurrentSectionIndex(currentSectionIndex() + 1);
            setSelectedSection(currentSection());
        }
        movedOn_ = false;
        return true;
    }
    return false;
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const bool opensCalendar = event->key() == Qt::Key_F4
                               || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (isReadOnly()) {
        if (event->matches(QKeySequence::Copy) && !isBlank()) {
            QDateEdit::keyPressEvent(event);
            return;
        }
        event->ignore();
        return;
    }
    if (showCheckbox_ && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        box_->setChecked(!box_->isChecked());
        userTicked(box_->isChecked());
        return;
    }
    if (isBlank() && !opensCalendar) {
        // Nothing to edit in an empty field; Enter, Esc and the like reach the dialog.
        event->ignore();
        return;
    }
    if (typeDate(event)) return;
    // Moving the caret or selecting starts a new date; the arrows between the parts do not.
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End
        || event->matches(QKeySequence::SelectAll))
        freshEntry_ = true;
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        freshEntry_ = false;
    movedOn_ = false;
    QDateEdit::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    if (isReadOnly()) {
        event->accept();
        return;
    }
    QDateEdit::mousePressEvent(event);
    freshEntry_ = true;
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

int DatePicker::boxWidth() const {
    QStyleOptionButton option;
    option.initFrom(box_);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box_) + 4;
}

void DatePicker::placeBox() {
    if (!showCheckbox_) return;
    const QSize size = box_->sizeHint();
    const QRect field = lineEdit()->geometry();
    box_->setGeometry(field.left() + 2, field.top() + (field.height() - size.height()) / 2, size.width(),
                      size.height());
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    QDateEdit::resizeEvent(event);
    placeBox();
}

QSize DatePicker::sizeHint() const {
    measuring_ = true;
    QSize size = QDateEdit::sizeHint();
    measuring_ = false;
    if (showCheckbox_) size.rwidth() += boxWidth();
    return size;
}

QSize DatePicker::minimumSizeHint() const {
    measuring_ = true;
    QSize size = QDateEdit::minimumSizeHint();
    measuring_ = false;
    if (showCheckbox_) size.rwidth() += boxWidth();
    return size;
}

} // namespace tdc
