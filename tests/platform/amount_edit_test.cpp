/*
 * Drives the amount field with real key presses, focus changes, clipboard and wheel events and
 * checks its text and its value side by side. While the field has the focus it holds a plain
 * number that follows the keys. On leaving, the number is rounded, held against the range and
 * shown in the display format. Values set by code skip the typing limits and raise no signal. Most
 * tests therefore type first and then move the focus to a second field, which needs an active
 * window.
 */
#include "platform/amount_edit.h"

#include "support/printers.h"
#include "support/test_application.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using tdc::AmountEdit;
using tdc::Decimal;

namespace {

// The parse result is used unchecked, so the text has to be a valid number.
Decimal d(const char* text) {
    return *Decimal::parse(QString::fromUtf8(text));
}

// An amount and the field after it, so that the operator can leave the amount.
struct Form {
    QWidget window;
    // Both fields are children of the window, which deletes them. The window is declared first
    // because members are built in that order.
    AmountEdit* amount = new AmountEdit(&window);
    AmountEdit* next = new AmountEdit(&window);
    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(amount);
        layout->addWidget(next);
    }
    // The selection makes the first key replace what the field held, so a test need not clear it.
    void type(const QString& keys) {
        tdc::test::focus(amount);
        amount->selectAll();
        tdc::test::type(amount, keys);
    }
    // Losing the focus is what makes the field round, check and format its value.
    void leave() { tdc::test::focus(next); }
    // The window opens with the focus on the field after the amount.
    bool show() {
        const bool active = tdc::test::showActive(&window);
        tdc::test::focus(next);
        return active;
    }
};

} // namespace

// Each row gives the text after typing and again after leaving. Halves round away from zero, so
// -1.005 becomes -1.01. A key that would pass the maximum is dropped: with 999.99, typing 1000
// stops at 100. A lone minus leaves the field empty with the value 0. A maximum length of 0 sets
// no limit.
TEST(AmountEdit, TypingKeepsToNumbersAndRoundsWhenLeaving) {
    Form f;
    ASSERT_TRUE(f.show());
    const struct {
        const char* keys;
        int decimals;
        const char* format;
        const char* max;
        int maxLength;
        const char* typed; // what the field holds while typing
        const char* value; // after leaving
        const char* shown; // after leaving
    } cases[] = {
        {"1.005", 2, ",0.00;-,0.00", nullptr, 0, "1.005", "1.01", "1.01"},
        {"-1.005", 2, ",0.00;-,0.00", nullptr, 0, "-1.005", "-1.01", "-1.01"},
        {"1234567.891", 2, ",0.00;-,0.00", nullptr, 0, "1234567.891", "1234567.89", "1,234,567.89"},
        {"12a3,4 5", 2, ",0.00;-,0.00", nullptr, 0, "12345", "12345", "12,345.00"},
        {"1.2.3", 2, ",0.00;-,0.00", nullptr, 0, "1.23", "1.23", "1.23"},
        {"--5-", 2, ",0.00;-,0.00", nullptr, 0, "-5", "-5", "-5.00"},
        {"1000", 2, ",0.00;-,0.00", "999.99", 0, "100", "100", "100.00"},
        {"999.999", 2, ",0.00;-,0.00", "999.99", 0, "999.99", "999.99", "999.99"},
        {"1234567", 4, ",0.00;-,0.00", nullptr, 6, "123456", "123456", "123,456.00"},
        {"5.5", 4, ",0.0###%;-,0.0###%", "9999", 10, "5.5", "5.5", "5.5%"},
        {"12.34567", 4, ",0.0###%;-,0.0###%", "9999", 10, "12.34567", "12.3457", "12.3457%"},
        {"42", 0, "#;-#", "999999", 6, "42", "42", "42"},
        {"2.5", 0, "###,##0", nullptr, 0, "2.5", "3", "3"},
        {"-", 2, ",0.00;-,0.00", nullptr, 0, "-", "0", ""},
    };
    for (const auto& c : cases) {
        f.amount->setDecimals(c.decimals);
        f.amount->setDisplayFormat(c.format);
        // One field serves all the rows, so the maximum of an earlier row has to go before a row
        // without one.
        f.amount->clearRange();
        if (c.max) f.amount->setMaxValue(d(c.max));
        f.amount->setMaxLength(c.maxLength);
        f.amount->setValue(0);
        f.type(QString::fromUtf8(c.keys));
        EXPECT_EQ(f.amount->text(), QString::fromUtf8(c.typed)) << c.keys;
        f.leave();
        // Both sides are normalized, so 12345 and 12345.00 compare as equal.
        EXPECT_EQ(f.amount->value().normalized().toPlain(), d(c.value).normalized().toPlain()) << c.keys;
        EXPECT_EQ(f.amount->text(), QString::fromUtf8(c.shown)) << c.keys;
    }
}

// An empty field also gives the value 0, so isEmpty() is the only way to tell it from an entered
// zero. Deleting the text and leaving must not turn it into 0.00.
TEST(AmountEdit, EmptyIsNotZero) {
    Form f;
    ASSERT_TRUE(f.show());
    f.amount->setValue(0);
    EXPECT_FALSE(f.amount->isEmpty());
    EXPECT_EQ(f.amount->text(), "0.00");

    f.amount->clear();
    EXPECT_TRUE(f.amount->isEmpty());
    EXPECT_TRUE(f.amount->value().isZero());
    EXPECT_EQ(f.amount->text(), "");

    f.amount->setValue(d("12.5"));
    tdc::test::focus(f.amount);
    EXPECT_EQ(f.amount->text(), "12.5") << "the plain number is edited";
    f.amount->selectAll();
    QTest::keyClick(f.amount, Qt::Key_Delete);
    f.leave();
    EXPECT_TRUE(f.amount->isEmpty());
    EXPECT_EQ(f.amount->text(), "");
}

// Sets a value past both the maximum of 100 and the length of 12. It is still rounded to two
// decimals, from .345 to .35, but nothing else is taken off.
TEST(AmountEdit, CodeValuesAreNeverCutOrRefused) {
    Form f;
    ASSERT_TRUE(f.show());
    f.amount->setMaxLength(12);
    f.amount->setMaxValue(d("100"));
    f.amount->setValue(d("123456789012.345"));
    EXPECT_EQ(f.amount->value().toNumberText(), "123456789012.35");
    EXPECT_EQ(f.amount->text(), "123,456,789,012.35");

    tdc::test::focus(f.amount);
    EXPECT_EQ(f.amount->text(), "123456789012.35");
    f.amount->end(false);
    QTest::keyClick(f.amount, Qt::Key_9);
    EXPECT_EQ(f.amount->text(), "123456789012.35") << "the limits hold for typing";
    QTest::keyClick(f.amount, Qt::Key_Backspace);
    EXPECT_EQ(f.amount->text(), "123456789012.3") << "but deleting is always possible";
    // The shortened number is still over 100, so leaving restores the value held before the edit.
    f.leave();
    EXPECT_EQ(f.amount->value().toNumberText(), "123456789012.35")
        << "a value over the maximum goes back, uncut";
}

// The minimum is applied on leaving and not for each key, since the 0 that begins 0.5 is already
// below 1.
TEST(AmountEdit, BelowAPositiveMinimumGoesBack) {
    Form f;
    ASSERT_TRUE(f.show());
    f.amount->setMinValue(d("1"));
    f.amount->setValue(d("5"));
    QSignalSpy changed(f.amount, &AmountEdit::changed);
    f.type("0.5");
    f.leave();
    EXPECT_EQ(f.amount->value().toNumberText(), "5");
    EXPECT_EQ(f.amount->text(), "5.00");
    // The keys 0, point and 5 raise one signal each, and going back to 5 raises the fourth.
    EXPECT_EQ(changed.count(), 4) << "three keys, and the value that came back";
    f.type("-");
    EXPECT_EQ(f.amount->text(), "5") << "no minus above a minimum of zero or more";
}

// Text set by code keeps its leading zeros, and 000042 has the value 42. Gaining and losing the
// focus does not reformat it, but a real edit does.
TEST(AmountEdit, SetTextShowsItsTextUntilTheNextEdit) {
    Form f;
    ASSERT_TRUE(f.show());
    f.amount->setDecimals(0);
    f.amount->setDisplayFormat("#;-#");
    f.amount->setMaxLength(6);
    f.amount->setText("000042");
    EXPECT_EQ(f.amount->text(), "000042");
    EXPECT_EQ(f.amount->value().toNumberText(), "42");
    tdc::test::focus(f.amount);
    f.leave();
    EXPECT_EQ(f.amount->text(), "000042") << "looking at it is no edit";

    tdc::test::focus(f.amount);
    f.amount->end(false);
    QTest::keyClick(f.amount, Qt::Key_Backspace);
    QTest::keyClick(f.amount, Qt::Key_3);
    f.leave();
    EXPECT_EQ(f.amount->value().toNumberText(), "43");
    EXPECT_EQ(f.amount->text(), "43");

    // Text that is no number is shown as it stands and has the value zero.
    f.amount->setText("十二");
    EXPECT_EQ(f.amount->text(), "十二");
    EXPECT_TRUE(f.amount->value().isZero());
}

// Setting, clearing and reformatting by code stay silent, so a handler of this signal may set the
// field without calling itself again.
TEST(AmountEdit, OnlyTheOperatorRaisesChanged) {
    Form f;
    ASSERT_TRUE(f.show());
    QSignalSpy changed(f.amount, &AmountEdit::changed);
    f.amount->setValue(d("3"));
    f.amount->setText("7");
    f.amount->clear();
    f.amount->setDisplayFormat("#,##0.00");
    EXPECT_EQ(changed.count(), 0);
    f.type("12");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(f.amount->value().toNumberText(), "12") << "the value follows each key";
}

TEST(AmountEdit, ReadOnlyCopiesButTakesNoKeysNorWheel) {
    Form f;
    ASSERT_TRUE(f.show());
    f.amount->setValue(d("1234.5"));
    f.amount->setReadOnly(true);
    tdc::test::focus(f.amount);
    QSignalSpy changed(f.amount, &AmountEdit::changed);
    tdc::test::type(f.amount, "99");
    QTest::keyClick(f.amount, Qt::Key_Backspace);
    // The clipboard gets a number that the field would accept, so an unchanged value shows that
    // read-only stopped the paste.
    QGuiApplication::clipboard()->setText("5");
    QTest::keyClick(f.amount, Qt::Key_V, Qt::ControlModifier);
    const QPointF at = f.amount->rect().center();
    QWheelEvent wheel(at, f.amount->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    // One wheel notch upwards is sent straight to the field, so the result does not depend on
    // where the mouse is.
    QApplication::sendEvent(f.amount, &wheel);
    EXPECT_EQ(f.amount->value().toNumberText(), "1234.5");
    EXPECT_EQ(changed.count(), 0);

    f.amount->selectAll();
    QTest::keyClick(f.amount, Qt::Key_C, Qt::ControlModifier);
    // The copy is the plain number and not 1,234.50. It also replaces the 5 put there before,
    // which proves that the copy took place.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234.5");
}

// The blanks and commas are dropped and the point is kept, so the text pastes as 1234567.50. The
// value prints without its trailing zero.
TEST(AmountEdit, PastedAmountsLoseTheirSeparators) {
    Form f;
    ASSERT_TRUE(f.show());
    tdc::test::focus(f.amount);
    f.amount->selectAll();
    QGuiApplication::clipboard()->setText(" 1,234,567.50 ");
    QTest::keyClick(f.amount, Qt::Key_V, Qt::ControlModifier);
    f.leave();
    EXPECT_EQ(f.amount->value().toNumberText(), "1234567.5");
}
