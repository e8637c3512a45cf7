/*
 * Drives ValueCombo and ValueComboEn, combo boxes whose items pair a caption with a key, through
 * calls from code and through simulated mouse, key, wheel and help events. Most checks compare
 * three things after a step: the key that value() answers, the text or items shown, and how often
 * changed was raised, counted by a QSignalSpy. The order inside a test matters, because each step
 * starts from the choice, filter and signal count the one before it left. Every test builds its
 * own widgets, so no choice passes between tests, but the clipboard and the tooltip belong to the
 * whole application.
 */
#include "platform/value_combo.h"

#include "support/printers.h"
#include "support/test_application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using tdc::ValueCombo;
using tdc::ValueComboEn;

namespace {

// A fund list as the dialogs fill it, with two captions for one fund code.
struct Funds {
    // The window is declared before the combo because members are initialised in that order and
    // the combo takes the window as its parent. The window then deletes the combo, so the raw
    // pointer needs no delete.
    QWidget window;
    ValueCombo* combo = new ValueCombo(&window);
    Funds() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        combo->addItemValue(QStringLiteral("稳健一号"), QStringLiteral("F001"));
        combo->addItemValue(QStringLiteral("稳健二号"), QStringLiteral("F002"));
        combo->addItemValue(QStringLiteral("稳健二号(旧名)"), QStringLiteral("F002"));
    }
};

// Chooses an item as a mouse would: opens the list, asks the view where the row lies and clicks
// the middle of that rectangle. The click goes to the viewport because visualRect answers in
// viewport coordinates. Events are processed before returning so that work the click posted is
// done when the caller checks the result.
void clickItem(ValueCombo* combo, int index) {
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QRect rect = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();
}

} // namespace

// Separates the calls that raise changed from those that do not. Setting a different key by
// setValue raises it once, while setCurrentIndex, adding items, refilling the list and clear stay
// silent even where the value changes.
TEST(ValueCombo, StartsWithNothingChosenAndCodeStaysSilent) {
    Funds f;
    QSignalSpy changed(f.combo, &ValueCombo::changed);
    EXPECT_EQ(f.combo->currentIndex(), -1);
    EXPECT_EQ(f.combo->value(), "");
    EXPECT_FALSE(f.combo->hasValue());

    // The steps share one combo and run in order, so each expected count depends on the value left
    // by the row above. "F999" raises one signal while F001 is chosen and none when repeated,
    // since the value is then already empty. In the last row setValue("F005") accounts for the
    // single signal and clear() adds none.
    const struct {
        const char* step;
        std::function<void(ValueCombo*)> run;
        int signals;
        const char* value;
    } steps[] = {
        {"a known key", [](ValueCombo* c) { c->setValue("F002"); }, 1, "F002"},
        {"the same key again", [](ValueCombo* c) { c->setValue("F002"); }, 0, "F002"},
        {"another key", [](ValueCombo* c) { c->setValue("F001"); }, 1, "F001"},
        {"an unknown key clears", [](ValueCombo* c) { c->setValue("F999"); }, 1, ""},
        {"an unknown key with nothing chosen", [](ValueCombo* c) { c->setValue("F999"); }, 0, ""},
        {"selecting by index", [](ValueCombo* c) { c->setCurrentIndex(0); }, 0, "F001"},
        {"adding an item", [](ValueCombo* c) { c->addItemValue("稳健三号", "F003"); }, 0, "F001"},
        {"filling the master list",
         [](ValueCombo* c) {
             // F001 is the current value and is among the new keys, so it survives the refill. The
             // next step offers F005 alone, which drops the choice to empty, again without a
             // signal.
             c->setMasterItems({"F001", "F004"}, {"稳健一号", "稳健四号"});
         },
         0, "F001"},
        {"a fill without the chosen key", [](ValueCombo* c) { c->setMasterItems({"F005"}, {"稳健五号"}); }, 0,
         ""},
        {"clearing", [](ValueCombo* c) { c->setValue("F005"), c->clear(); }, 1, ""},
    };
    for (const auto& step : steps) {
        // Forgets the signals of earlier steps, so the count below belongs to this step alone.
        changed.clear();
        step.run(f.combo);
        EXPECT_EQ(changed.count(), step.signals) << step.step;
        EXPECT_EQ(f.combo->value(), QString::fromUtf8(step.value)) << step.step;
    }
}

// A plain QComboBox that is not editable makes its first item current when it is filled from
// empty. Here an operator must choose, so the index has to stay at -1 by either way of filling.
TEST(ValueCombo, FillingAnEmptyComboChoosesNothing) {
    ValueCombo combo;
    combo.setMasterItems({"1", "2"}, {"委托", "应收账款"});
    EXPECT_EQ(combo.currentIndex(), -1);
    // Emptying the combo first makes the next addItemValue an insertion into an empty list again,
    // the case in which Qt would choose for itself.
    combo.clear();
    combo.addItemValue("理财产品", "3");
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ValueCombo, TheOperatorsChoiceRaisesOnceAndDuplicateKeysAreOneChoice) {
    Funds f;
    ASSERT_TRUE(tdc::test::showActive(&f.window));
    QSignalSpy changed(f.combo, &ValueCombo::changed);

    // Items 1 and 2 both carry F002. Clicking item 2 therefore ends at index 1, the first item
    // with that key, and the correction of the index must not raise a second signal.
    clickItem(f.combo, 2);
    EXPECT_EQ(f.combo->currentIndex(), 1) << "the second caption of F002 shows as the first";
    EXPECT_EQ(f.combo->value(), "F002");
    EXPECT_EQ(changed.count(), 1);

    clickItem(f.combo, 1);
    EXPECT_EQ(changed.count(), 1) << "choosing what is chosen already changes nothing";

    // The arrow key goes to the widget with focus, which the clicks in the list may have moved. Up
    // then goes from index 1 to index 0, so F001 is the second change in all.
    tdc::test::focus(f.combo);
    QTest::keyClick(f.combo, Qt::Key_Up);
    EXPECT_EQ(f.combo->value(), "F001");
    EXPECT_EQ(changed.count(), 2);
}

TEST(ValueCombo, FittingToItemsShowsTheLongestCaptionWholeAndNeverNarrows) {
    ValueCombo combo;
    combo.addItemValue(QStringLiteral("6228480010001 华信银行托管户"), QStringLiteral("6228480010001"));
    combo.fitToItems();
    // The combo is shrunk to the minimum that fitToItems set, so the check measures the narrowest
    // box a layout could give it. What counts is the edit field the style leaves beside the arrow,
    // not the outer width.
    combo.resize(combo.minimumWidth(), combo.sizeHint().height());
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const QRect text =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    EXPECT_GE(text.width(), combo.fontMetrics().horizontalAdvance(combo.itemText(0)));

    // 900 is set as a minimum beforehand, and fitting to the one caption must leave it as it is.
    combo.setMinimumWidth(900);
    combo.fitToItems();
    EXPECT_EQ(combo.minimumWidth(), 900);
}

TEST(ValueCombo, AFormOpensWithItsLongestCaptionWholeAndACutOneShowsInATooltip) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = new ValueCombo(&window);
    layout->addWidget(combo);
    const QString bank = QStringLiteral("101 华信银行股份有限公司");
    combo->addItemValue(QStringLiteral("102 南屏证券"), QStringLiteral("102"));
    combo->addItemValue(bank, QStringLiteral("101"));
    combo->setValue(QStringLiteral("101"));
    window.adjustSize();
    window.show();
    QApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The lambda holds the style option by reference. It measures the size last copied by
    // initFrom, so initFrom has to run again after each resize.
    const auto field = [&] {
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                              combo);
    };
    EXPECT_GE(field().width(), combo->fontMetrics().horizontalAdvance(bank));

    // Answers the tooltip a hover would show, or an empty string for none. QToolTip hides with a
    // delay, so the lambda waits up to two seconds for the previous tip to go; otherwise that one
    // could be taken for the new answer. The marker text makes such a leftover fail the
    // comparison.
    const auto tip = [&] {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
            return QStringLiteral("(the last tip stayed)");
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), combo->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(combo, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The chosen caption fits whole at this size, so hovering must show nothing.
    EXPECT_EQ(tip(), QString());
    // A list of thousands widens the form no further than a long name; what is cut shows on hover.
    combo->addItemValue(QString(80, u'长'), QStringLiteral("999"));
    // The item just added is 80 wide characters long. The hint has to stay under the width of
    // widestCaptionChars + 6 such characters, whatever the longest caption needs.
    EXPECT_LT(combo->sizeHint().width(),
              combo->fontMetrics().horizontalAdvance(u'中') * (ValueCombo::widestCaptionChars + 6));
    // Makes the form just wider than the combo's smallest size, so that the chosen caption is cut.
    // The ASSERT below confirms the cut, without which the tooltip check would prove nothing.
    window.resize(combo->minimumSizeHint().width() + 20, window.height());
    QApplication::processEvents();
    option.initFrom(combo);
    ASSERT_LT(field().width(), combo->fontMetrics().horizontalAdvance(bank));
    EXPECT_EQ(tip(), bank);
}

// An item added with an empty key answers with its caption, so "CNY" works as its own key. Index 3
// lies past the three items and answers an empty string.
TEST(ValueCombo, ItemWithoutKeyAnswersWithItsCaption) {
    ValueCombo combo;
    combo.addItemValue("", "");
    combo.addItemValue("CNY", "");
    combo.addItemValue("美元", "USD");
    EXPECT_EQ(combo.itemValue(0), "");
    EXPECT_EQ(combo.itemValue(1), "CNY");
    EXPECT_EQ(combo.itemValue(2), "USD");
    EXPECT_EQ(combo.itemValue(3), "");
    combo.setValue("CNY");
    EXPECT_EQ(combo.currentIndex(), 1);
    // Items 0 and 1 were both added with an empty key, but item 1 answers "CNY". Only item 0
    // answers the empty string, so that is the one chosen.
    combo.setValue("");
    EXPECT_EQ(combo.currentIndex(), 0) << "the empty entry carries the empty key";
}

TEST(ValueCombo, ReadOnlyCannotBeChangedButCopies) {
    Funds f;
    ASSERT_TRUE(tdc::test::showActive(&f.window));
    f.combo->setValue("F001");
    f.combo->setReadOnly(true);
    EXPECT_TRUE(f.combo->isEnabled());
    EXPECT_NE(f.combo->focusPolicy(), Qt::NoFocus);
    tdc::test::focus(f.combo);
    ASSERT_TRUE(f.combo->hasFocus());
    // The spy starts after the value is set, so its count must remain zero to the end of the test,
    // through the switch to an editable combo as well.
    QSignalSpy changed(f.combo, &ValueCombo::changed);

    // On an ordinary combo these keys move the choice or open the list, as do Alt+Down, a typed
    // first letter and a click below. None may do so here, although the widget keeps its focus so
    // that copying works.
    for (const auto key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_F4, Qt::Key_Space})
        QTest::keyClick(f.combo, key);
    QTest::keyClick(f.combo, Qt::Key_Down, Qt::AltModifier);
    tdc::test::type(f.combo, "稳");
    QTest::mouseClick(f.combo, Qt::LeftButton);
    f.combo->showPopup();
    EXPECT_FALSE(f.combo->view()->isVisible());
    EXPECT_EQ(f.combo->value(), "F001");
    EXPECT_EQ(changed.count(), 0);

    // Emptied first, so that the text found afterwards can only come from this copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f.combo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "稳健一号");

    // One that takes typed names copies its selection, and takes no key that would change it.
    f.combo->setEditable(true);
    // setEditable creates a new line edit, so read-only is set again now that there is one to
    // apply it to.
    f.combo->setReadOnly(true);
    tdc::test::focus(f.combo);
    f.combo->lineEdit()->setSelection(0, 2);
    QTest::keyClick(f.combo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "稳健");
    QTest::keyClick(f.combo, Qt::Key_Backspace);
    tdc::test::type(f.combo, "x");
    EXPECT_EQ(f.combo->text(), "稳健一号");
    EXPECT_EQ(changed.count(), 0);
}

TEST(ValueCombo, WheelLeavesAClosedComboAlone) {
    Funds f;
    f.combo->setValue("F001");
    QSignalSpy changed(f.combo, &ValueCombo::changed);
    const QPointF at = f.combo->rect().center();
    // A delta of -120 is one wheel notch towards the user, which would move an ordinary combo to
    // the next item. F001 is the first of three items, so there is somewhere to move and a change
    // would show.
    QWheelEvent wheel(at, f.combo->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(f.combo, &wheel);
    EXPECT_EQ(f.combo->value(), "F001");
    EXPECT_EQ(changed.count(), 0);
}

TEST(ValueCombo, DropDownAutoWidthFitsTheWidestCaption) {
    QWidget window;
    auto* combo = new ValueCombo(&window);
    // The fixed width keeps the box from growing with its captions, so the width of the list has
    // to come from the list itself.
    combo->setFixedWidth(120);
    combo->setDropDownAutoWidth(true);
    const QString wide = QStringLiteral("兴业银行股份有限公司上海分行营业部结算专用账户");
    combo->addItemValue("短", "1");
    combo->addItemValue(wide, "2");
    ASSERT_TRUE(tdc::test::showActive(&window));
    combo->showPopup();
    // The measured width is that of the popup's own window, which must exceed the widest caption
    // by at least 10 pixels.
    EXPECT_GE(combo->view()->window()->width(), combo->view()->fontMetrics().horizontalAdvance(wide) + 10);
    combo->hidePopup();
}

TEST(ValueCombo, SearchModeShowsCaptionsContainingTheTypedTextLiterally) {
    QWidget window;
    auto* combo = new ValueCombo(&window);
    // The captions are chosen to expose a search that treats the text as a pattern: "lc." read as
    // a regular expression would also find "LCX2026", which the expected result leaves out.
    const QStringList captions = {"600000  浦发银行(SH)", "000001  平安银行(SZ)", "LC.2026 理财(YH)",
                                  "LCX2026 理财增强(YH)", "lc.2027 理财二期(YH)", "A*B 结构(YH)"};
    combo->setMasterItems({"11", "12", "13", "14", "15", "16"}, captions);
    combo->setSearchMode(true);
    ASSERT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->count(), 6);
    QSignalSpy changed(combo, &ValueCombo::changed);

    const struct {
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"银行", {captions[0], captions[1]}},
        {"lc.", {captions[2], captions[4]}}, // the point is a point, and case does not count
        {"(sh)", {captions[0]}},             // brackets are no group
        {"a*b", {captions[5]}},              // nor is the star a repetition
        {".*", {}},                          // nor a pattern that matches everything
        {"", captions},
    };
    for (const auto& c : cases) {
        combo->lineEdit()->clear();
        // Clearing the box may itself raise changed, so the count restarts here and covers only
        // the typing that follows.
        changed.clear();
        const QString typed = QString::fromUtf8(c.typed);
        // Typing an empty string would send no key at all. Typing one letter and deleting it
        // reaches the empty text through the keyboard, and the whole list must come back.
        if (typed.isEmpty())
            tdc::test::type(combo->lineEdit(), "x"), QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        else
            tdc::test::type(combo->lineEdit(), typed);
        QStringList shown;
        // The filter is read from the combo's own items, so a search changes count() and the
        // indexes, not just what the popup draws.
        for (int i = 0; i < combo->count(); ++i)
            shown.append(combo->itemText(i));
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(combo->text(), typed) << "the typed text stays in the box";
        EXPECT_GE(changed.count(), 1) << c.typed;
    }

    combo->lineEdit()->clear();
    // This text occurs in a single caption, yet the value stays empty: in the box only a whole
    // caption names an item.
    tdc::test::type(combo->lineEdit(), "平安");
    EXPECT_EQ(combo->value(), "") << "a part of a caption chooses nothing";
    combo->setValue("12");
    EXPECT_EQ(combo->text(), "000001  平安银行(SZ)");
    EXPECT_EQ(combo->value(), "12");
}

TEST(ValueCombo, TypedNamesRaiseChangedAndChooseByCaption) {
    ValueCombo combo;
    combo.setEditable(true);
    // An editable QComboBox comes with a completer that fills in the rest of a matching caption.
    // Without it the box holds exactly the typed characters, and the six characters typed below
    // give six signals.
    combo.setCompleter(nullptr);
    combo.addItemValue("某某银行", "DS01");
    QSignalSpy changed(&combo, &ValueCombo::changed);
    tdc::test::type(combo.lineEdit(), "新的交易对手");
    EXPECT_EQ(changed.count(), 6);
    EXPECT_EQ(combo.value(), "") << "a new counterparty has no code yet";
    combo.lineEdit()->clear();
    tdc::test::type(combo.lineEdit(), "某某银行");
    EXPECT_EQ(combo.value(), "DS01");
}

TEST(ValueCombo, AChoiceWithoutACaptionStaysTheValueUntilTheOperatorTypes) {
    // A product listed without a name: its item has an empty caption.
    for (const bool search : {false, true}) {
        ValueCombo combo;
        combo.setMasterItems({"3001", "3002"}, {"", "华信稳利365天"});
        if (search) {
            combo.setSearchMode(true);
        } else {
            combo.setEditable(true);
            combo.addItemValue("", "3001");
            combo.addItemValue("华信稳利365天", "3002");
        }
        // The box now shows an empty text while the value is "3001", so the value cannot be looked
        // up from the text alone; the combo has to keep the choice itself until a key is typed.
        combo.setValue("3001");
        EXPECT_EQ(combo.value(), "3001") << search;
        EXPECT_TRUE(combo.hasValue());
        // The list keeps it chosen when it is rebuilt from the same items.
        if (search) combo.setMasterItems({"3001", "3002"}, {"", "华信稳利365天"});
        EXPECT_EQ(combo.value(), "3001") << search;
        tdc::test::type(combo.lineEdit(), "华信稳利365天");
        EXPECT_EQ(combo.value(), "3002") << search;
        // Choosing the item without a caption empties the box again, so the next character stands
        // alone in it and is not appended to the caption typed before.
        combo.setValue("3001");
        tdc::test::type(combo.lineEdit(), "某");
        EXPECT_EQ(combo.value(), "") << "a typed text that names no item chooses none";
    }
}

TEST(ValueCombo, CodeFindsAKeyThatASearchHid) {
    ValueCombo combo;
    combo.setMasterItems({"11", "12"}, {"浦发银行", "平安银行"});
    combo.setSearchMode(true);
    tdc::test::type(combo.lineEdit(), "浦发");
    // Confirms that the search has removed key 12 from the items. setValue must then find it in
    // the full list and replace the typed text, raising changed once for the whole step.
    ASSERT_EQ(combo.count(), 1);
    QSignalSpy changed(&combo, &ValueCombo::changed);
    combo.setValue("12");
    EXPECT_EQ(combo.value(), "12");
    EXPECT_EQ(combo.text(), "平安银行");
    EXPECT_EQ(changed.count(), 1);
}

TEST(ValueCombo, TypingOpensAListToChooseFrom) {
    QWidget window;
    auto* combo = new ValueCombo(&window);
    combo->setMasterItems({"11", "12", "13"},
                          {"600000  浦发银行(SH)", "000001  平安银行(SZ)", "LC.2026 理财(YH)"});
    combo->setSearchMode(true);
    ASSERT_TRUE(tdc::test::showActive(&window));
    tdc::test::focus(combo);
    QSignalSpy changed(combo, &ValueCombo::changed);
    tdc::test::type(combo->lineEdit(), "银行");
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(combo->lineEdit()->hasFocus()) << "typing goes on in the box while the list is open";
    // Keys are sent to the popup, which receives the keyboard while it is open. The search leaves
    // 11 and 12, and a single Down is expected to reach the second of them.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(combo->value(), "12");
    EXPECT_EQ(combo->text(), "000001  平安银行(SZ)");
    EXPECT_EQ(changed.count(), 3) << "two keys and the choice";
}

TEST(ValueCombo, TabTakesTheOnlyItemASearchFound) {
    QWidget window;
    auto* combo = new ValueCombo(&window);
    new QLineEdit(&window); // where Tab goes on to, as in a dialog
    combo->setMasterItems({"11", "12", "13"},
                          {"600000  浦发银行(SH)", "000001  平安银行(SZ)", "LC2001  华信稳利365天(YH)"});
    combo->setSearchMode(true);
    ASSERT_TRUE(tdc::test::showActive(&window));

    // Two items found: Tab chooses nothing for the operator.
    tdc::test::focus(combo);
    tdc::test::type(combo->lineEdit(), "银行");
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Tab);
    EXPECT_EQ(combo->value(), "");

    // Starts a new search: the text is emptied and the focus brought back, since Tab may have
    // moved it on.
    combo->lineEdit()->clear();
    tdc::test::focus(combo);
    tdc::test::type(combo->lineEdit(), "LC2001");
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    // Created after the typing, so the single signal expected is the one for the choice Tab makes.
    QSignalSpy changed(combo, &ValueCombo::changed);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(combo->value(), "13");
    EXPECT_EQ(combo->text(), "LC2001  华信稳利365天(YH)");
    EXPECT_EQ(changed.count(), 1);
}

TEST(ValueComboEn, LocalRowsAreFilteredLiterallyAndCapped) {
    auto rows = std::make_shared<tdc::RecordSet>(
        std::vector<tdc::Field>{{"DSBH", tdc::FieldType::Text}, {"NAME", tdc::FieldType::Text}});
    // Row i has key 1000 + i, giving 1000 to 1249. Row 7 alone has a different name, so "交易"
    // matches 249 rows, enough to run into the limit of 100, and "%_" matches just one.
    for (int i = 0; i < 250; ++i) {
        const int row = rows->appendRow();
        rows->setValue(row, 0, QString::number(1000 + i));
        rows->setValue(row, 1, i == 7 ? QStringLiteral("100%_保本") : QStringLiteral("交易对手%1").arg(i));
    }
    ValueComboEn combo;
    combo.setKeyFieldName("DSBH");
    // The empty name in the middle adds nothing to the caption, not even a second space: row 0
    // reads "1000 交易对手0".
    combo.setDisplayFieldNames({"DSBH", "", "NAME"});
    combo.setConnectDbQuery(false);
    combo.setRecords(rows);

    tdc::test::type(combo.lineEdit(), "交易");
    EXPECT_EQ(combo.count(), 100) << "at most ViewRecordCount rows become items";
    EXPECT_EQ(combo.itemText(0), "1000 交易对手0");

    combo.lineEdit()->clear();
    tdc::test::type(combo.lineEdit(), "%_");
    ASSERT_EQ(combo.count(), 1) << "% and _ are characters, not wildcards";
    EXPECT_EQ(combo.itemValue(0), "1007");

    combo.lineEdit()->clear();
    tdc::test::type(combo.lineEdit(), "a'b\"c");
    EXPECT_EQ(combo.lineEdit()->text(), "abc") << "quotes are refused while typing";

    // A key beyond the shown rows is put at the top and chosen.
    combo.lineEdit()->clear();
    tdc::test::type(combo.lineEdit(), "交易");
    QSignalSpy changed(&combo, &ValueCombo::changed);
    // 1240 is row 240, well past the first 100 matches, so it is not among the items until
    // setValue fetches it from the records.
    combo.setValue("1240");
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.itemText(0), "1240 交易对手240");
    EXPECT_EQ(combo.value(), "1240");
    EXPECT_EQ(changed.count(), 1);
    combo.setValue("");
    EXPECT_EQ(combo.value(), "") << "an empty key clears the choice";
    EXPECT_EQ(changed.count(), 2);
}

TEST(ValueComboEn, AsksTheCallbackWithTheTypedTextAndWithAKey) {
    // Declared before the combo, whose callback holds it by reference, so that it is destroyed
    // after the combo.
    QStringList asked;
    ValueComboEn combo;
    combo.setKeyFieldName("L_ZQNM");
    combo.setDisplayFieldNames({"VC_ZQDM", "VC_ZQMC"});
    combo.setOnQueryRecords([&](const QString& text, int mode) {
        // Logs each question as mode and text. The expectations below show mode 0 for typed text
        // and mode 1 for a key.
        asked.append(QString::number(mode) + u':' + text);
        auto rows =
            std::make_shared<tdc::RecordSet>(std::vector<tdc::Field>{{"L_ZQNM", tdc::FieldType::Integer},
                                                                     {"VC_ZQDM", tdc::FieldType::Text},
                                                                     {"VC_ZQMC", tdc::FieldType::Text}});
        const int row = rows->appendRow();
        rows->setValue(row, 0, 42);
        rows->setValue(row, 1, QStringLiteral("LC0042"));
        rows->setValue(row, 2, QStringLiteral("稳健理财"));
        return rows;
    });
    tdc::test::type(combo.lineEdit(), "LC");
    // The callback is asked at each keystroke with the whole text so far. Both answers hold one
    // row, and a count of 1 shows that the second replaces the first.
    EXPECT_EQ(asked, (QStringList{"0:L", "0:LC"}));
    EXPECT_EQ(combo.count(), 1);
    // Removes the item the search brought in, so that setValue finds no 42 in the list and has to
    // ask by key. The key is an integer in the record and is matched by its text "42".
    combo.clear();
    combo.setValue("42");
    EXPECT_EQ(asked.last(), "1:42");
    EXPECT_EQ(combo.text(), "LC0042 稳健理财");
}
