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

struct Form {
    QWidget window;
    DatePicker* picker = new DatePicker(&window);
    Form() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        picker->setDate(day);
    }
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
    f.picker->setFormat({});
    EXPECT_EQ(changed.count(), 0) << "nothing set from code raises a change";

    tdc::test::focus(f.picker);
    QTest::keyClick(f.picker, Qt::Key_Up);
    EXPECT_EQ(f.picker->date(), QDate(2028, 1, 31));
    EXPECT_EQ(changed.count(), 1);

    f.picker->setSelectedSection(QDateTimeEdit::YearSection);
    tdc::test::type(f.picker, "20250315");
    EXPECT_EQ(f.picker->date(), QDate(2025, 3, 15)) << "digits are typed in place";
    EXPECT_GE(changed.count(), 2);
}

TEST(DatePicker, TabLeavesTheFieldFromAnySection) {
    Form f;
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
    f.picker->setDate(QDate(2027, 6, 30));
    EXPECT_EQ(f.shown(), "");
    f.picker->setFormat({});
    EXPECT_EQ(f.shown(), "2027-06-30");
}

TEST(DatePicker, CheckBoxHasThreeStates) {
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
        EXPECT_EQ(f.picker->checkBox()->isHidden(), !c.box) << c.state;
        EXPECT_EQ(f.picker->date(), day) << c.state;
    }
}

TEST(DatePicker, TickingByTheOperatorRaisesClickedAndChanged) {
    Form f;
    f.picker->setShowCheckbox(true);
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
    QTest::keyClick(f.picker, Qt::Key_Space);
    EXPECT_FALSE(f.picker->isChecked());
    EXPECT_EQ(f.shown(), "");
    EXPECT_EQ(clicked.count(), 2);

    QTest::keyClick(f.picker, Qt::Key_Up);
    EXPECT_EQ(f.picker->date(), day) << "an empty field takes no keys";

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
    QWheelEvent wheel(at, f.picker->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(f.picker, &wheel);
    EXPECT_EQ(f.picker->date(), day);

    f.picker->setReadOnly(true);
    EXPECT_TRUE(f.picker->isEnabled());
    tdc::test::focus(f.picker);
    ASSERT_TRUE(f.picker->hasFocus());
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
