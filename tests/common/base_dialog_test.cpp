// The frame every dialog stands on: the tab order follows the screen, Enter moves on, plain edit
// boxes refuse what would break the parameter text, view mode greys the body but leaves OK and
// Cancel, a row of a record set fills controls by field name, and a dialog that grows stays on its
// screen.

#include "common/base_dialog.h"
#include "platform/amount_edit.h"
#include "platform/date_picker.h"
#include "platform/memo_edit.h"
#include "platform/message_box.h"
#include "platform/value_combo.h"
#include "support/printers.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tdc;

namespace {

// The name of the control that holds the focus (a picker's inner field counts as the picker).
QString focusName() {
    QWidget* widget = QApplication::focusWidget();
    while (widget && widget->objectName().isEmpty())
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

template <typename T> T* named(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A dialog laid out as the record dialogs are, with its controls made in another order than
// they stand: the combo of the second row first, then its amount, then the text of the first row.
struct Rows {
    TBaseDialogForm dialog;
    ValueCombo* combo = named<ValueCombo>(dialog.body(), "combo");
    AmountEdit* amount = named<AmountEdit>(dialog.body(), "amount");
    QLineEdit* text = named<QLineEdit>(dialog.body(), "text");
    MemoEdit* memo = named<MemoEdit>(dialog.body(), "memo");
    DatePicker* date = named<DatePicker>(dialog.body(), "date");
    Rows(TBaseDialogForm::KeyHandling keys) {
        dialog.setKeyHandling(keys);
        combo->addItemValue(QStringLiteral("稳健一号"), QStringLiteral("F001"));
        FormGrid grid(dialog.body());
        grid.addRow(QStringLiteral("名称"), text);
        grid.addPair(QStringLiteral("金额"), amount, QStringLiteral("基金"), combo);
        grid.addPair(QStringLiteral("日期"), date, QStringLiteral("备注"), memo);
    }
};

TEST(BaseDialog, TabAndEnterFollowTheScreenTopFirstThenLeft) {
    Rows rows(TBaseDialogForm::KeyHandling::Base);
    ASSERT_TRUE(test::showActive(&rows.dialog));
    test::focus(rows.text);
    QStringList order{focusName()};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        order << focusName();
    }
    // Enter in the memo is a line break; Tab leaves it.
    EXPECT_EQ(order, (QStringList{"text", "amount", "combo", "date", "memo", "memo", "memo"}));
    EXPECT_EQ(rows.memo->toPlainText(), QStringLiteral("\n\n"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("BBtnOK"));
    EXPECT_TRUE(rows.dialog.isVisible()) << "Enter never presses OK on its own";
}

TEST(BaseDialog, PlainEditBoxesRefuseTheCharactersOfMarkup) {
    for (const auto keys : {TBaseDialogForm::KeyHandling::Base, TBaseDialogForm::KeyHandling::OwnHandler}) {
        Rows rows(keys);
        ASSERT_TRUE(test::showActive(&rows.dialog));
        test::type(rows.text, QStringLiteral("A\"&'<>B"));
        test::type(rows.memo, QStringLiteral("C&'D"));
        const bool base = keys == TBaseDialogForm::KeyHandling::Base;
        EXPECT_EQ(rows.text->text(), base ? QStringLiteral("AB") : QStringLiteral("A\"&'<>B"));
        EXPECT_EQ(rows.memo->toPlainText(), QStringLiteral("C&'D")) << "a memo takes them";
    }
}

TEST(BaseDialog, AGrowingDialogMovesBackOntoItsScreen) {
    TBaseDialogForm dialog;
    dialog.show();
    const QRect room = dialog.screen()->availableGeometry();
    dialog.resize(room.width() / 2, room.height() / 3);
    dialog.move(room.right() - room.width() / 3, room.bottom() - room.height() / 4);
    QApplication::processEvents();
    // A group opened below: the dialog grows, and its OK is brought back within reach.
    dialog.resize(room.width() / 2, room.height() * 3 / 4);
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(dialog.frameGeometry()));
    // One taller than the screen keeps its title bar on it.
    dialog.resize(room.width() / 2, room.height() * 2);
    QApplication::processEvents();
    EXPECT_EQ(dialog.frameGeometry().top(), room.top());
}

TEST(BaseDialog, ViewModeGreysTheBodyAndLeavesOkAndCancel) {
    TBaseDialogForm dialog;
    auto* layout = new QVBoxLayout(dialog.body());
    auto* group = named<QGroupBox>(dialog.body(), "group");
    layout->addWidget(group);
    auto* inner = new QVBoxLayout(group);
    auto* amount = named<AmountEdit>(group, "amount");
    auto* combo = named<ValueCombo>(group, "combo");
    auto* button = named<QPushButton>(group, "button");
    auto* table = named<QTableView>(group, "table");
    table->setModel(new QStandardItemModel(2, 2, table));
    for (QWidget* widget : std::initializer_list<QWidget*>{amount, combo, button, table})
        inner->addWidget(widget);
    const QColor groupColour = group->palette().color(QPalette::Window);

    dialog.SetReadOnlyMode();
    EXPECT_TRUE(amount->isReadOnly());
    EXPECT_TRUE(combo->isReadOnly());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (QWidget* widget : std::initializer_list<QWidget*>{amount, combo, table}) {
        EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0)) << widget->objectName();
        EXPECT_FALSE(widget->focusPolicy() & Qt::TabFocus) << widget->objectName();
    }
    EXPECT_EQ(group->palette().color(QPalette::Window), groupColour);
    EXPECT_TRUE(dialog.BBtnOK->isEnabled());
    EXPECT_TRUE(dialog.BBtnCancel->isEnabled());
    EXPECT_TRUE(dialog.BBtnCancel->focusPolicy() & Qt::TabFocus);

    // Editable again is the window colour, whatever the field had before.
    dialog.SetControlReadOnly(amount, false);
    EXPECT_FALSE(amount->isReadOnly());
    EXPECT_EQ(amount->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

TEST(BaseDialog, FillsControlsByFieldNameAndTellsAMissingField) {
    std::vector<std::pair<QString, QString>> shown;
    setMessageHook([&](const QString& text, const QString& caption, int) {
        shown.emplace_back(text, caption);
        return int(IdOk);
    });
    TBaseDialogForm dialog;
    auto* label = new QLabel(dialog.body());
    auto* amount = named<AmountEdit>(dialog.body(), "amount");
    auto* combo = named<ValueCombo>(dialog.body(), "combo");
    combo->addItemValue(QStringLiteral("稳健一号"), QStringLiteral("F001"));
    auto* text = named<QLineEdit>(dialog.body(), "text");
    text->setText(QStringLiteral("as it was"));
    auto* date = named<DatePicker>(dialog.body(), "date");
    date->setShowCheckbox(true);
    date->setDate(QDate(2026, 12, 1));
    auto* unfilled = named<QLineEdit>(dialog.body(), "unfilled");

    RecordSet row({{"EN_JE", FieldType::Decimal, 2},
                   {"VC_JJDM", FieldType::Text},
                   {"D_TCRQ", FieldType::Date},
                   {"VC_MEMO", FieldType::Text}});
    row.appendRow();
    row.setValue(0, 1, QStringLiteral("F001"));
    // A label is passed over unasked; a missing field is told and the pass goes on; the list of
    // names is shorter than the controls, so the last control is left alone.
    dialog.FillControlsFromRecordset(row, 0, {label, amount, combo, text, date, unfilled},
                                     {"NO_SUCH", "EN_JE", "VC_JJDM", "VC_MISSING", "D_TCRQ"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, QStringLiteral("未找到字段『VC_MISSING』"));
    EXPECT_EQ(shown[0].second, QStringLiteral("错误"));
    EXPECT_EQ(amount->text(), QStringLiteral("0.00")) << "a null amount is 0";
    EXPECT_FALSE(amount->isEmpty());
    EXPECT_EQ(combo->value(), QStringLiteral("F001"));
    EXPECT_EQ(unfilled->text(), QString());
    // A null date unticks the box and blanks the field; ticking shows the date it held.
    EXPECT_FALSE(date->isChecked());
    EXPECT_TRUE(date->isBlank());
    ASSERT_TRUE(test::showActive(&dialog));
    QTest::mouseClick(date->checkBox(), Qt::LeftButton);
    EXPECT_TRUE(date->isChecked());
    EXPECT_FALSE(date->isBlank());
    EXPECT_EQ(date->date(), QDate(2026, 12, 1));
    setMessageHook({});
}

} // namespace
