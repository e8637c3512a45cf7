/*
 * Runs the same read-only checks over three of the platform's own controls and a plain line edit,
 * then checks which property each of the three names as its user property.
 */
#include "platform/read_only.h"

#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/value_combo.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaProperty>
#include <gtest/gtest.h>

TEST(ReadOnlyLook, GreyWhenReadOnlyAndTheWindowColourAgainAfter) {
    tdc::AmountEdit amount;
    tdc::DatePicker date;
    tdc::ValueCombo combo;
    QLineEdit plain;
    QWidget* controls[] = {&amount, &date, &combo, &plain};
    for (QWidget* control : controls) {
        const char* kind = control->metaObject()->className();
        // A colour of its own is set first, so the last check can tell a return to the window
        // colour from a return to the earlier one.
        tdc::setFieldColour(control, tdc::informationColour);
        // setProperty() returns true only for a declared property, so this also proves that the
        // control has one.
        ASSERT_TRUE(control->setProperty("readOnly", true)) << kind;
        // The plain line edit gets its look by hand; the others must change with the property
        // alone.
        if (control == &plain) tdc::setReadOnlyLook(control, true);
        EXPECT_EQ(control->palette().color(QPalette::Base), QColor(0xF0F0F0)) << kind;
        EXPECT_TRUE(control->isEnabled()) << kind;
        EXPECT_TRUE(control->property("readOnly").toBool()) << kind;

        control->setProperty("readOnly", false);
        if (control == &plain) tdc::setReadOnlyLook(control, false);
        EXPECT_EQ(control->palette().color(QPalette::Base),
                  QApplication::palette(control).color(QPalette::Base))
            << kind << ": editable again gives the window colour, not the one it had";
    }
}

TEST(ReadOnlyLook, TheUserPropertyIsTheValue) {
    EXPECT_STREQ(tdc::AmountEdit().metaObject()->userProperty().name(), "value");
    EXPECT_STREQ(tdc::ValueCombo().metaObject()->userProperty().name(), "value");
    EXPECT_STREQ(tdc::DatePicker().metaObject()->userProperty().name(), "date");
}
