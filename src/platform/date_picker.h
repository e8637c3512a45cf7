#pragma once
// The date field of the forms: yyyy-mm-dd, a calendar to pick from, digits typed in place, and
// an optional tick box for dates that may be open (an exit date, a first interest date).

#include <QDateEdit>

class QCheckBox;

namespace tdc {

// Date picker (日期框, TqvfDateTimePicker).
//
// An optional date has three states: no box; ticked, showing its date; unticked, showing an
// empty field. The format "'" also shows an empty field, with or without a box; the date is
// kept and shows again once the format is cleared or the operator ticks the box.
//
// `changed()` runs the form's change handler on every change the operator makes (typing, the
// calendar, ticking); dates, ticks and formats set from code raise nothing, so load steps may
// set one date from another without running the operator's rules.
class DatePicker : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY changed USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
public:
    // The display format of an empty field.
    static inline const QString blankFormat = QStringLiteral("'");
    // The days the gateway takes: it stores dates from 1900 and reads a day sent as a serial
    // number of at most six digits, which ends on 4637-11-25. A day outside cannot be typed or
    // picked, so no message ever has to refuse one.
    static QDate earliest() { return {1900, 1, 1}; }
    static QDate latest() { return {4637, 11, 25}; }

    explicit DatePicker(QWidget* parent = nullptr);

    void setDate(QDate date);

    bool showCheckbox() const { return showCheckbox_; }
    void setShowCheckbox(bool show);
    // Always true without a box.
    bool isChecked() const;
    void setChecked(bool checked);

    QString format() const { return format_; }
    // "'" shows an empty field; an empty format shows yyyy-MM-dd; any other is a Qt date format.
    void setFormat(const QString& format);
    // Whether the field shows no date now.
    bool isBlank() const;

    void setReadOnly(bool readOnly);

    QCheckBox* checkBox() const { return box_; }
    // The text field, for copying and for tests.
    using QDateEdit::lineEdit;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void changed();
    // The operator ticked or unticked the box.
    void clicked();

protected:
    QString textFromDateTime(const QDateTime& dateTime) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Tab leaves the field, as in every other control of a form; typed digits and the arrow keys
    // move between year, month and day.
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A date typed as digits, with or without "-", "/" or ".": true when the key was taken.
    bool typeDate(QKeyEvent* event);
    void userTicked(bool checked);
    void userChangedDate();
    void refresh();
    void placeBox();
    int boxWidth() const;

    QCheckBox* box_ = nullptr;
    QString format_;
    bool showCheckbox_ = false;
    bool fromCode_ = false;
    // The next digit starts a new date at the first part (the year), wherever the caret is.
    bool freshEntry_ = true;
    // The last digit filled its part and moved on: a separator typed after it is already done.
    bool movedOn_ = false;
    mutable bool measuring_ = false;
};

using TqvfDateTimePicker = DatePicker;

} // namespace tdc
