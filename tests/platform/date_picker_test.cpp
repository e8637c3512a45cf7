/*
 * Drives a DatePicker in a small window, partly through its setters and partly through simulated
 * keys and mouse, and compares its stored date, its shown text and its signals. Each test builds
 * its own Form, which starts at the same day. Tests that send keys first make the window active,
 * because keyboard focus needs that. Stored date and shown text are checked apart, since a blank
 * format or an unticked box empties the text but leaves the date. Changes from code must stay
 * silent, while those of the operator must raise signals.
 */
#include "platform/date_picker.h"

#include "support/printers.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using tdc::DatePicker;

namespace {

const QDate day(2026, 12, 29);

// The window must be declared before the picker: members are built in that order, and the picker
// takes the window as its parent. The window then deletes the picker, and the other fields that
// tests add to it, when the Form goes out of scope.
struct Form {
    QWidget window;
    DatePicker* picker = new DatePicker(&window);
    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        picker->setDate(day);
    }
    // Reads the text in the field, not date(), so a test can tell an empty field from a lost date.
    QString shown() const { return picker->lineEdit()->text(); }
};

} // namespace

TEST(DatePicker, ShowsTheDayAndRaisesOnlyForTheOperator) {
    Form f;
    ASSERT_TRUE(tdc::test::showActive(&f.window));
    QSignalSpy changed(f.picker, &DatePicker::changed);
    EXPECT_EQ(f.shown(), "2026-12-29");

    f.picker->setDate(QDate(2027, 1, 31));
    f.picker->setChecked(false);
    f.picker->setFormat(DatePicker::blankFormat);
    // An empty format text brings the usual year-month-day display back after the blank one.
    f.picker->setFormat({});
    EXPECT_EQ(changed.count(), 0) << "nothing set from code raises a change";

    tdc::test::focus(f.picker);
    // Focus starts in the year section, so one step up moves 2027-01-31 to 2028-01-31, and that
    // single step raises one signal.
    QTest::keyClick(f.picker, Qt::Key_Up);
    EXPECT_EQ(f.picker->date(), QDate(2028, 1, 31));
    EXPECT_EQ(changed.count(), 1);

    // Typing starts in the current section, so the year is selected first. The eight digits then
    // run on without separators: 2025, 03, 15.
    f.picker->setSelectedSection(QDateTimeEdit::YearSection);
    tdc::test::type(f.picker, "20250315");
    EXPECT_EQ(f.picker->date(), QDate(2025, 3, 15)) << "digits are typed in place";
    // Only a lower bound: the entry can pass through other dates on its way, and how many of them
    // raise a signal is left open.
    EXPECT_GE(changed.count(), 2);
}

// A plain QDateTimeEdit uses Tab to step from one section to the next. Year and month both have a
// section after them, so that stepping would hold the focus there; the picker must let it go at
// once.
TEST(DatePicker, TabLeavesTheFieldFromAnySection) {
    Form f;
    // Created after the picker, so it follows the picker in the tab order.
    auto* next = new QLineEdit(&f.window);
    f.window.layout()->addWidget(next);
    ASSERT_TRUE(tdc::test::showActive(&f.window));
    for (const auto section : {QDateTimeEdit::YearSection, QDateTimeEdit::MonthSection}) {
        tdc::test::focus(f.picker);
        f.picker->setSelectedSection(section);
        QTest::keyClick(f.picker, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << section;
        QTest::keyClick(next, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), f.picker) << section;
    }
    EXPECT_EQ(f.picker->date(), day);
}

TEST(DatePicker, TheBlankFormatKeepsTheDate) {
    Form f;
    f.picker->setFormat(DatePicker::blankFormat);
    EXPECT_TRUE(f.picker->isBlank());
    EXPECT_EQ(f.shown(), "");
    EXPECT_EQ(f.picker->date(), day);
    // The new date is stored while the field stays empty, and the default format then shows it:
    // the text is made from the stored date, not from what was shown before.
    f.picker->setDate(QDate(2027, 6, 30));
    EXPECT_EQ(f.shown(), "");
    f.picker->setFormat({});
    EXPECT_EQ(f.shown(), "2027-06-30");
}

TEST(DatePicker, CheckBoxHasThreeStates) {
    // Here ticked is what the test sets and checked is what it expects back. The first case sets
    // false and still expects true: without a box there is nothing to untick.
    const struct {
        const char* state;
        bool box, ticked;
        bool checked;
        const char* shown;
    } cases[] = {
        {"no box", false, false, true, "2026-12-29"},
        {"ticked", true, true, true, "2026-12-29"},
        {"unticked", true, false, false, ""},
    };
    for (const auto& c : cases) {
        Form f;
        f.picker->setShowCheckbox(c.box);
        f.picker->setChecked(c.ticked);
        EXPECT_EQ(f.picker->isChecked(), c.checked) << c.state;
        EXPECT_EQ(f.shown(), QString::fromUtf8(c.shown)) << c.state;
        // The window is not shown in this test, so isVisible() would be false in each case;
        // isHidden() tells whether the box itself was hidden.
        EXPECT_EQ(f.picker->checkBox()->isHidden(), !c.box) << c.state;
        EXPECT_EQ(f.picker->date(), day) << c.state;
    }
}

TEST(DatePicker, TickingByTheOperatorRaisesClickedAndChanged) {
    Form f;
    f.picker->setShowCheckbox(true);
    // The blank format and the missing tick each empty the field. One click on the box must undo
    // both, or the kept date would not appear.
    f.picker->setFormat(DatePicker::blankFormat);
    f.picker->setChecked(false);
    ASSERT_TRUE(tdc::test::showActive(&f.window));
    QSignalSpy clicked(f.picker, &DatePicker::clicked), changed(f.picker, &DatePicker::changed);

    QTest::mouseClick(f.picker->checkBox(), Qt::LeftButton);
    EXPECT_TRUE(f.picker->isChecked());
    EXPECT_EQ(f.shown(), "2026-12-29") << "ticking shows the date the picker kept";
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    tdc::test::focus(f.picker);
    // Space goes to the picker, not to the box, and still takes the tick away and counts as a
    // click.
    QTest::keyClick(f.picker, Qt::Key_Space);
    EXPECT_FALSE(f.picker->isChecked());
    EXPECT_EQ(f.shown(), "");
    EXPECT_EQ(clicked.count(), 2);

    QTest::keyClick(f.picker, Qt::Key_Up);
    EXPECT_EQ(f.picker->date(), day) << "an empty field takes no keys";

    // Space ticks the box again, and the digits must then start at the year although no section
    // was selected.
    QTest::keyClick(f.picker, Qt::Key_Space);
    tdc::test::type(f.picker, "20271227");
    EXPECT_EQ(f.picker->date(), QDate(2027, 12, 27)) << "the date is typed straight after ticking";
}

TEST(DatePicker, ADatePickedFromTheCalendarIsShownAndTicked) {
    Form f;
    f.picker->setShowCheckbox(true);
    f.picker->setChecked(false);
    f.picker->setFormat(DatePicker::blankFormat);
    QSignalSpy changed(f.picker, &DatePicker::changed);
    // The calendar is made on request, so it need not be opened first. Selecting a day in it
    // stands for a pick by the operator: date, tick and format all change, yet only one signal is
    // expected.
    ASSERT_NE(f.picker->calendarWidget(), nullptr);
    f.picker->calendarWidget()->setSelectedDate(QDate(2027, 1, 5));
    EXPECT_EQ(f.picker->date(), QDate(2027, 1, 5));
    EXPECT_TRUE(f.picker->isChecked());
    EXPECT_EQ(f.shown(), "2027-01-05");
    EXPECT_EQ(changed.count(), 1);
}

TEST(DatePicker, ReadOnlyAndWheelChangeNothing) {
    Form f;
    f.picker->setShowCheckbox(true);
    ASSERT_TRUE(tdc::test::showActive(&f.window));
    QSignalSpy changed(f.picker, &DatePicker::changed);

    const QPointF at = f.picker->rect().center();
    // An angle delta of 120 is one notch of a usual wheel. The picker is still editable at this
    // point, so the wheel itself must be ignored, whatever the read-only state.
    QWheelEvent wheel(at, f.picker->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(f.picker, &wheel);
    EXPECT_EQ(f.picker->date(), day);

    f.picker->setReadOnly(true);
    // Read-only is not disabled: the field must still take the focus, or its text could not be
    // selected and copied from the keyboard as at the end of this test.
    EXPECT_TRUE(f.picker->isEnabled());
    tdc::test::focus(f.picker);
    ASSERT_TRUE(f.picker->hasFocus());
    // Each of these keys has an effect on an editable picker: the arrows step the date, Space
    // turns the tick, and 1 begins a number.
    for (const auto key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_1})
        QTest::keyClick(f.picker, key);
    QTest::mouseClick(f.picker->checkBox(), Qt::LeftButton);
    EXPECT_EQ(f.picker->date(), day);
    EXPECT_TRUE(f.picker->isChecked());
    EXPECT_EQ(changed.count(), 0);

    f.picker->lineEdit()->selectAll();
    QTest::keyClick(f.picker, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2026-12-29");
}

// However the operator came into the field, a whole date typed in any of its usual spellings is
// taken; keys go where the window system sends them, to the focused widget.
TEST(DatePicker, AWholeDateTypedAfterAnyWayInIsTaken) {
    enum class WayIn { Tab, ClickOnYear, ClickOnDay, DoubleClick, Home, SelectAll, Typed };
    const struct {
        const char* way;
        WayIn wayIn;
    } ways[] = {{"Tab", WayIn::Tab},
                {"a click on the year", WayIn::ClickOnYear},
                {"a click on the day", WayIn::ClickOnDay},
                {"a double-click", WayIn::DoubleClick},
                {"Home", WayIn::Home},
                {"select-all", WayIn::SelectAll},
                {"after a first date", WayIn::Typed}};
    // Either eight digits, or parts split by a dash, slash or point, where month and day may have
    // one digit. From the starting day 29, typing 20250201 reaches month 02 of 2025 before the day
    // is typed, and that month has no 29th; the result must still be 1 February.
    const struct {
        const char* typed;
        QDate date;
    } spellings[] = {{"20261227", {2026, 12, 27}},
                     {"2026-12-27", {2026, 12, 27}},
                     {"2026/1/5", {2026, 1, 5}},
                     {"2027.3.9", {2027, 3, 9}},
                     {"20250201", {2025, 2, 1}}};
    // Two box settings, seven ways in and five spellings make 70 runs, each with a fresh Form so
    // that no date or selection carries over.
    for (const bool optional : {false, true}) {
        for (const auto& way : ways) {
            for (const auto& spelling : spellings) {
                Form f;
                f.picker->setShowCheckbox(optional);
                auto* next = new QLineEdit(&f.window);
                f.window.layout()->addWidget(next);
                ASSERT_TRUE(tdc::test::showActive(&f.window));
                QLineEdit* text = f.picker->lineEdit();
                const int y = text->height() / 2;
                // Gives a point just after the first so many characters of the text. In
                // 2026-12-29, position 2 falls inside the year, 6 between the digits of the month
                // and 9 between those of the day.
                const auto at = [&](int position) {
                    return QPoint(text->textMargins().left() + 3
                                      + text->fontMetrics().horizontalAdvance(text->text().left(position)),
                                  y);
                };
                // The focus begins outside the picker, so that each way in is a real entry into
                // the field.
                tdc::test::focus(next);
                switch (way.wayIn) {
                case WayIn::Tab:
                    QTest::keyClick(next, Qt::Key_Backtab);
                    break;
                case WayIn::ClickOnYear:
                    QTest::mouseClick(text, Qt::LeftButton, {}, at(2));
                    break;
                case WayIn::ClickOnDay:
                    QTest::mouseClick(text, Qt::LeftButton, {}, at(9));
                    break;
                case WayIn::DoubleClick:
                    QTest::mouseDClick(text, Qt::LeftButton, {}, at(6));
                    break;
                case WayIn::Home:
                    QTest::mouseClick(text, Qt::LeftButton, {}, at(6));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
                    break;
                case WayIn::SelectAll:
                    QTest::mouseClick(text, Qt::LeftButton, {}, at(6));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                    break;
                case WayIn::Typed:
                    // The first date leaves 2024-03-04 in the field, and the second click puts the
                    // cursor back into its day. The next date must replace all of it, not only the
                    // day.
                    QTest::mouseClick(text, Qt::LeftButton, {}, at(9));
                    tdc::test::type(QApplication::focusWidget(), QStringLiteral("20240304"));
                    QTest::mouseClick(text, Qt::LeftButton, {}, at(9));
                    break;
                }
                const QString context = QString::fromUtf8(way.way) + u' ' + QString::fromUtf8(spelling.typed)
                                        + (optional ? u" with a box" : u"");
                ASSERT_TRUE(f.picker->hasFocus()) << context.toStdString();
                tdc::test::type(QApplication::focusWidget(), QString::fromLatin1(spelling.typed));
                // Tab leaves the field and so ends the editing; the date is compared only after
                // that.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(f.picker->date(), spelling.date) << context.toStdString();
                EXPECT_EQ(f.shown(), spelling.date.toString(u"yyyy-MM-dd")) << context.toStdString();
            }
        }
    }
}

TEST(DatePicker, TakesOnlyTheDaysTheGatewayTakes) {
    Form f;
    ASSERT_TRUE(tdc::test::showActive(&f.window));
    // Each text is a real calendar day, so only the picker's own limits can stop it. The checks
    // ask for a result between those limits and leave open which day it becomes.
    for (const char* typed : {"50001227", "18991231", "46380101"}) {
        f.picker->setDate(day);
        tdc::test::focus(f.picker);
        tdc::test::type(QApplication::focusWidget(), QString::fromLatin1(typed));
        f.picker->clearFocus();
        EXPECT_GE(f.picker->date(), DatePicker::earliest()) << typed;
        EXPECT_LE(f.picker->date(), DatePicker::latest()) << typed;
    }
    f.picker->setDate(QDate(9999, 12, 31));
    EXPECT_EQ(f.picker->date(), QDate(9999, 12, 31)) << "a stored day is kept as it is";
}

// Month and day names are Chinese whatever the system speaks.
TEST(DatePicker, TheCalendarSpeaksChinese) {
    // A default-constructed QLocale takes the current default, kept here to be put back at the
    // end.
    const QLocale before;
    // With English as the default, the Chinese names below cannot come from it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        Form f;
        ASSERT_TRUE(tdc::test::showActive(&f.window));
        tdc::test::focus(f.picker);
        // Made only when the operator first opens it, not with every date field of a dialog.
        EXPECT_EQ(f.picker->findChild<QCalendarWidget*>(), nullptr);
        // The operator opens the calendar with its arrow, at the right end of the field.
        QTest::mouseClick(f.picker, Qt::LeftButton, {},
                          QPoint(f.picker->width() - 4, f.picker->height() / 2));
        QCalendarWidget* calendar = f.picker->calendarWidget();
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->locale().language(), QLocale::Chinese);
        EXPECT_EQ(calendar->locale().standaloneMonthName(12), QStringLiteral("十二月"));
        // Weeks run from Monday, as Chinese calendars print them.
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    }
    // The default locale belongs to the whole process; tests that run later would otherwise get
    // English.
    QLocale::setDefault(before);
}
