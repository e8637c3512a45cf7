#pragma once
// The field of every amount, share count, rate and day count: an exact decimal, typed as a
// plain number and shown in the form's display format once the operator moves on.

#include "platform/decimal.h"

#include <QLineEdit>
#include <optional>

namespace tdc {

// Amount edit (金额框, TCurrencyEdit).
//
// - Empty is not zero: value() of an empty field is 0, isEmpty() tells the two apart.
// - Values are rounded half away from zero to the decimals when set and when the operator
//   leaves the field (1.005 → 1.01); the display format only changes how they look.
// - Only digits, one point and a leading minus can be typed; a number above the maximum (or,
//   for a negative minimum, below it) is refused as it is typed, so a stored value is never
//   cut. A value below a positive minimum goes back, when leaving, to the one held before.
// - The length limit applies to typing only; values and texts set from code are never cut.
// - setText() from code shows its text as it is until the next edit (a detail code "000042"
//   keeps its zeros); its value is the number it reads as, 0 for none.
// - `%` in a format is a suffix: 5.5 shows as "5.5%".
// - `changed()` runs the form's change handler on each edit by the operator, never for values
//   set from code.
class AmountEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(tdc::Decimal value READ value WRITE setValue NOTIFY changed USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
public:
    static inline const QString defaultFormat = QStringLiteral(",0.00;-,0.00");

    explicit AmountEdit(QWidget* parent = nullptr);

    Decimal value() const { return value_; }
    void setValue(const Decimal& value);
    bool isEmpty() const { return empty_; }
    // Empties the field from code.
    void clear();
    void setText(const QString& text);

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    QString displayFormat() const { return format_; }
    void setDisplayFormat(const QString& format);

    std::optional<Decimal> maxValue() const { return max_; }
    std::optional<Decimal> minValue() const { return min_; }
    void setMaxValue(const Decimal& max) { max_ = max; }
    void setMinValue(const Decimal& min) { min_ = min; }
    void clearRange() { max_.reset(), min_.reset(); }

    int maxLength() const { return maxLength_; }
    // 0: no limit.
    void setMaxLength(int length) { maxLength_ = length; }

    void setReadOnly(bool readOnly);

    // Whether the operator could type `text` into the field (as the whole content).
    bool accepts(const QString& text) const;

Q_SIGNALS:
    void changed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Typing;
    void userEdited(const QString& text);
    void leave();
    void display();
    QString plainText() const;
    void showText(const QString& text);
    void setFromCode(const Decimal& value, bool empty, bool verbatim);

    Decimal value_;
    bool empty_ = false;
    bool verbatim_ = false;
    bool edited_ = false;
    bool fromCode_ = false;
    Decimal valueOnEntry_;
    bool emptyOnEntry_ = false;
    QString previousText_;
    QString format_ = defaultFormat;
    int decimals_ = 2;
    int maxLength_ = 0;
    std::optional<Decimal> max_, min_;
};

using TCurrencyEdit = AmountEdit;

} // namespace tdc
