// The shared pieces every list and dialog stands on.

#include "common/base_dialog.h"
#include "common/base_list_frame.h"
#include "common/colour_block.h"
#include "common/filter_dialog.h"
#include "common/pub_utils.h"
#include "platform/settings.h"
#include "support/module_fixture.h"
#include "support/printers.h"
#include "support/test_application.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <unistd.h>

using namespace tdc;
using namespace tdc::test;

namespace {

// A dialog with a read-only field first, then two fields the operator fills in.
struct TwoFieldDialog : TBaseDialogForm {
    // The three edits exist before this body runs: the base constructor makes body(), then the
    // member initializers below create the edits on it, so the grid is handed real pointers.
    TwoFieldDialog() {
        FormGrid grid(body());
        grid.addRow(QStringLiteral("流水号"), fixed);
        grid.addRow(QStringLiteral("摘要"), first);
        grid.addRow(QStringLiteral("备注"), second);
        // The locked field has the top row on purpose: a dialog that simply took its first control
        // would open here and fail the focus test below.
        SetControlReadOnly(fixed, true);
        setKeyHandling(KeyHandling::Base);
    }
    // The edits are children of body(), so Qt deletes them with the dialog and no destructor is
    // needed.
    QLineEdit* fixed = new QLineEdit(body());
    QLineEdit* first = new QLineEdit(body());
    QLineEdit* second = new QLineEdit(body());
};

// Counting clicks on OK tells two things apart that look alike on screen: Enter bringing the focus
// to OK, which is wanted, and Enter pressing it, which is not.
TEST(BaseDialog, OpensInTheFirstFieldToFillAndEnterMovesOnWithoutPressingOk) {
    TwoFieldDialog dialog;
    int pressed = 0;
    QObject::connect(dialog.BBtnOK, &QPushButton::clicked, [&] { ++pressed; });
    ASSERT_TRUE(showActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.first);
    QTest::keyClick(dialog.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.second);
    // From the last field the focus reaches OK but the key press is used up by the move, so the
    // count is still 0 afterwards.
    QTest::keyClick(dialog.second, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.BBtnOK);
    EXPECT_EQ(pressed, 0);
}

TEST(BaseDialog, AStartChosenByTheDialogStays) {
    TwoFieldDialog dialog;
    // The focus is set before the dialog is shown, so the opening code has to notice an existing
    // choice and not replace it with the first field to fill.
    dialog.BBtnCancel->setFocus(); // a view opens on Cancel
    ASSERT_TRUE(showActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.BBtnCancel);
}

// The cell is the left side of a comparison: under code 6 the value 9 passes the cell 9.5, because
// 9.5 is greater than 9, and the value 10 does not. As text "9.5" would sort after "10", so that
// row also proves that numbers are compared as numbers.
TEST(MatchCondition, FollowsTheOperatorCodes) {
    // Edge cases the rows pin down: spaces around a cell are ignored but case counts; an empty
    // value under codes 2 and 4 matches nothing, though an empty string is part of any text; a
    // value or cell that cannot be read as a number or date fails codes 6 and 7; the unlisted
    // codes 99 and 42 let the row pass.
    const struct {
        const char *value, *cell;
        bool date;
        const char* code;
        bool passes;
    } cases[] = {
        {"", "", false, "0", true},
        {"", "x", false, "0", false},
        {"abc", " abc ", false, "0", true},
        {"ABC", "abc", false, "0", false},
        {"a", "b", false, "1", true},
        {"", "abc", false, "2", false},
        {"ab", "abc", false, "2", true},
        {"bc", "abc", false, "3", true},
        {"", "abc", false, "4", false},
        {"b", "abc", false, "4", true},
        {"b", "abc", false, "5", false},
        {"10", "9.5", false, "6", false},
        {"9", "9.5", false, "6", true},
        {"x", "9.5", false, "6", false},
        {"9", "", false, "7", false},
        {"2026-12-01", "2026-12-28", true, "6", true},
        {"2026-12-01", "", true, "6", false},
        {"anything", "else", false, "99", true},
        {"anything", "else", false, "42", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchCondition(QString::fromUtf8(c.value), QString::fromUtf8(c.cell), c.date,
                                 QString::fromUtf8(c.code)),
                  c.passes)
            << c.value << " " << c.code << " " << c.cell;
}

// Builds a new record set on each call, so a test can swap the list a reload brings without
// touching the one already loaded. L_ZTBH is 1 in each row; only L_ID tells the records apart.
RecordSetPtr rows(std::initializer_list<std::pair<long long, const char*>> values) {
    auto records =
        std::make_shared<RecordSet>(std::vector<Field>{{QStringLiteral("L_ZTBH"), FieldType::Integer, 0},
                                                       {QStringLiteral("L_ID"), FieldType::Integer, 0},
                                                       {QStringLiteral("VC_MC"), FieldType::Text, 0}});
    for (const auto& [id, name] : values) {
        const int row = records->appendRow();
        // Values are set by field index, so 0, 1 and 2 must keep to the order of the field list
        // above.
        records->setValue(row, 0, Value(1));
        records->setValue(row, 1, Value(id));
        records->setValue(row, 2, Value(name));
    }
    return records;
}

// Bars at both ends must not yield empty names: "|L_ZTBH|L_ID|" gives two keys, the same as the
// comma form.
TEST(BaseListFrame, KeyFieldsAcceptCommasAndBars) {
    TBaseListFrame frame;
    frame.setLookField(QStringLiteral("|L_ZTBH|L_ID|"));
    EXPECT_EQ(frame.keyFields(), (QStringList{QStringLiteral("L_ZTBH"), QStringLiteral("L_ID")}));
    frame.setLookField(QStringLiteral("L_ZTBH,L_ID"));
    EXPECT_EQ(frame.keyFields(), (QStringList{QStringLiteral("L_ZTBH"), QStringLiteral("L_ID")}));
    DataSet data;
    data.setRecordSet(rows({{7, "a"}, {8, "b"}}));
    frame.OnRefresh = [&](DataSet*) { return &data; };
    frame.Refresh();
    data.setCurrentRow(1);
    // The node id holds one value for each key field, in the order of setLookField: row 1 has
    // L_ZTBH 1 and L_ID 8.
    EXPECT_EQ(frame.GetCurrentNodeID(), NodeId(QList<Value>{Value(1), Value(8)}));
}

TEST(BaseListFrame, AReloadStaysOnTheRecordOrFallsBackToItsRow) {
    TBaseListFrame frame;
    DataSet data;
    auto next = rows({{1, "a"}, {2, "b"}, {3, "c"}});
    // The handler captures next by reference, so assigning a new list to it decides what the
    // following refresh loads.
    frame.OnRefresh = [&](DataSet*) {
        data.setRecordSet(next);
        return &data;
    };
    frame.setLookField(QStringLiteral("L_ID"));
    frame.Refresh();
    // Row 2 holds id 3. After the reorder id 3 stands in row 0, so keeping the row number alone
    // would land on id 2.
    data.setCurrentRow(2);
    next = rows({{3, "c"}, {1, "a"}, {2, "b"}}); // reordered: the record is found again
    frame.Refresh();
    EXPECT_EQ(frame.GetCurrentNodeID().toInt(), 3);
    // The record deleted: the same row number, clipped to the shorter list.
    frame.OnDelNode = [&](const NodeId&) {
        next = rows({{3, "c"}, {1, "a"}});
        return true;
    };
    // Row 2 now holds id 2, the record the handler drops. Two rows remain, so the old row number 2
    // is clipped to 1, the last row.
    data.setCurrentRow(2);
    frame.acDel->execute();
    EXPECT_EQ(data.currentRow(), 1);
}

// The add handler writes the new key into id and returns true; the frame then reloads and looks
// that key up to place the cursor.
TEST(BaseListFrame, AnAddLandsOnTheNewRecordAndSortingSurvivesAReload) {
    TBaseListFrame frame;
    frame.setSortEnabled(true);
    DataSet data;
    auto next = rows({{1, "b"}, {2, "a"}});
    frame.OnRefresh = [&](DataSet*) {
        data.setRecordSet(next);
        return &data;
    };
    frame.setLookField(QStringLiteral("L_ID"));
    frame.DBGridEh1->addColumn(QStringLiteral("VC_MC"), QStringLiteral("名称"));
    frame.Refresh();
    // The sort is set on the data set, while a refresh replaces the whole record set under it. The
    // order therefore has to be applied again to the new rows.
    data.setSortText(QStringLiteral("VC_MC ASC"));
    frame.OnAddNode = [&](NodeId& id) {
        next = rows({{1, "b"}, {2, "a"}, {3, "c"}});
        id = NodeId(Value(3));
        return true;
    };
    frame.acAdd->execute();
    EXPECT_EQ(frame.GetCurrentNodeID().toInt(), 3);
    EXPECT_EQ(data.sortText(), QStringLiteral("VC_MC ASC"));
    // The reloaded list starts with "b", so finding "a" in row 0 shows that the rows were really
    // sorted and not just that the sort text was kept.
    EXPECT_EQ(data.value(0, u"VC_MC").toString(), QStringLiteral("a"));
}

TEST(BaseListFrame, FindCanBeSwitchedOffAndVerifyColumnsFollowTheirModes) {
    TBaseListFrame frame;
    frame.setFindEnabled(false);
    // The action is asked to work out its state again before it is read.
    frame.acFind->update();
    EXPECT_FALSE(frame.acFind->isEnabled());
    frame.SetVerifyModes(int(VerifyMode::Undo)); // ignored while verification is off
    EXPECT_EQ(frame.verifyModes(), int(VerifyMode::UnVerify));
    frame.SetVerifyEnabled(true);
    // With false FindColumn only looks and gives null for a missing column; with true, as in the
    // next test, it creates one.
    EXPECT_NE(frame.FindColumn(QStringLiteral("state"), false), nullptr);
    EXPECT_TRUE(frame.acVerify->isVisible());
    // Modes of 0 leave nothing to verify, so this switches verification off as a whole and takes
    // its columns out of the grid.
    frame.SetVerifyModes(0);
    EXPECT_FALSE(frame.VerifyEnabled());
    EXPECT_EQ(frame.FindColumn(QStringLiteral("state"), false), nullptr);
    EXPECT_EQ(frame.FindColumn(QStringLiteral("VC_FHR"), false), nullptr);
}

TEST(BaseListFrame, ColumnPropertiesAreReadForgivingly) {
    TBaseListFrame frame;
    GridColumn* column = frame.FindColumn(QStringLiteral("VC_MC"), true);
    // A known width is set first, so that the unreadable "abc" can be seen to leave it alone.
    column->setWidth(50);
    // Names and values are taken in any case shown here, the title is turned to upper case, and
    // the unknown property is skipped without stopping the rest.
    frame.SetColumnProps(column, QStringLiteral("Width=abc;Title=name;align=right;Unknown=1"));
    EXPECT_EQ(column->width(), 50);
    EXPECT_EQ(column->title(), QStringLiteral("NAME"));
    EXPECT_EQ(column->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

class SharedRoutines : public ModuleTest {};

// The fixture adds nothing of its own; the name only groups the tests of the free functions.
TEST_F(SharedRoutines, AccountSetCaptionsCarryTheirNumber) {
    QStringList keys, captions;
    // The check for at least one entry stops the test before first() is called on an empty list.
    ASSERT_GT(FillDictItems(QStringLiteral("用户账套"), &keys, &captions), 0);
    EXPECT_EQ(captions.first(),
              keys.first() + u'_'
                  + query(QStringLiteral("GetZtmc"), Xml(QStringLiteral("param")).set(u"ztbh", keys.first()))
                        .first(u"vc_name")
                        .toString());
    QStringList marketKeys, markets;
    FillDictItems(QStringLiteral("交易市场"), &marketKeys, &markets);
    ASSERT_FALSE(markets.isEmpty());
    // The number prefix belongs to account sets only; a market's caption does not start with its
    // key.
    EXPECT_FALSE(markets.first().startsWith(marketKeys.first() + u'_'));
    // The "all" entry needs more than one entry.
    QStringList one, oneCaption;
    EXPECT_EQ(FillDictItemsEx(QStringLiteral("用户列表"), &one, &oneCaption, std::nullopt, true), 2);
    EXPECT_EQ(oneCaption.first(), QStringLiteral("<全部>"));
}

TEST_F(SharedRoutines, ParametersAreAskedUpperCasedAndFallBackToTheDefault) {
    EXPECT_EQ(ReadAccountSysParam(0, QStringLiteral("no_such_param"), QStringLiteral("7")),
              QStringLiteral("7"));
    // The last recorded call is the one just made, so this check has to come before another
    // parameter is read.
    EXPECT_TRUE(
        callsOf(QStringLiteral("Get_Account_SysParam")).back().params.contains(u"Param=\"NO_SUCH_PARAM\""));
    // A failed call and a missing parameter both return the default, but the failure is also told
    // to the operator, with the server's text.
    failMethod(QStringLiteral("Get_Account_SysParam"), QStringLiteral("参数表不可用"));
    EXPECT_EQ(ReadAccountSysParam(1, QStringLiteral("JCSZ_ZCFEXSWS"), QStringLiteral("2")),
              QStringLiteral("2"));
    EXPECT_EQ(lastMessage(), QStringLiteral("参数表不可用"));
    EXPECT_EQ(messages().back().caption, QStringLiteral("获取参数"));
}

TEST_F(SharedRoutines, TheBusinessDateStepsFromTheDatabaseDate) {
    const QDate database = DatabaseDate().date();
    EXPECT_EQ(database, QDate(2026, 12, 28));
    QSettings host(hostIniFilename(), QSettings::IniFormat);
    // The step is counted in days from the database date: 28 December with -1 gives 27 December.
    // It is synced to the ini file before the routine is asked.
    host.setValue(QStringLiteral("SysInfo/AccountDateStep"), -1);
    host.sync();
    EXPECT_EQ(GetDefaultBizDate(), QDate(2026, 12, 27));
    // Removing the group drops the step with it, which tests the case of no step and leaves no
    // setting behind for later tests.
    host.remove(QStringLiteral("SysInfo"));
    host.sync();
    EXPECT_EQ(GetDefaultBizDate(), QDate(2026, 12, 28));
}

TEST_F(SharedRoutines, SecuritiesShowCodeNameAndMarket) {
    // The code is padded to eight characters, so "ABC" gets five blanks. A code of nine is neither
    // cut nor followed by a blank.
    EXPECT_EQ(stockCaption(QStringLiteral("ABC"), QStringLiteral("名称"), QStringLiteral("(SZ)")),
              QStringLiteral("ABC     名称(SZ)"));
    EXPECT_EQ(stockCaption(QStringLiteral("123456789"), QStringLiteral("x"), QStringLiteral("(SH)")),
              QStringLiteral("123456789x(SH)"));
    QStringList values, captions;
    EXPECT_GT(FillStockList(QString(), QString(), &values, &captions), 0);
    EXPECT_EQ(values.size(), captions.size());
}

// The fallback is the computer's current date, not the date passed in.
TEST_F(SharedRoutines, ATradeDayLookupThatFailsGivesToday) {
    failMethod(QStringLiteral("Get_TradeDays"));
    EXPECT_EQ(GetTradeDayOffset(QStringLiteral("1"), QStringLiteral("1"), 0, QDate(2026, 12, 25), 1),
              QDate::currentDate());
}

TEST_F(SharedRoutines, ANewNumberThatCannotBeDrawnIsToldAndIsZero) {
    const int first = GetPublicSeq();
    EXPECT_GT(first, 0);
    EXPECT_GT(GetPublicSeq(), first);
    EXPECT_TRUE(messages().empty());
    // The first pass gives an error text, which is shown as it is; the second gives none, and a
    // general text takes its place. Both return 0, which no drawn number can be, since those are
    // above 0.
    for (const QString& error : {QStringLiteral("序列已用尽"), QString()}) {
        failCall(QStringLiteral("get_publicseq"), 1, error);
        EXPECT_EQ(GetPublicSeq(), 0);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back().text, error.isEmpty() ? QStringLiteral("未能取得新记录的编号") : error);
        EXPECT_EQ(messages().back().caption, QStringLiteral("获取公共序列编号"));
    }
}

TEST(ColourBlock, AMissingBlockIsCreatedBlackAndOpeningTwiceKeepsIt) {
    // The process id keeps test runs going on at the same time from opening each other's block.
    const long long id = 900000 + getpid();
    ASSERT_TRUE(OpenGlobalMemory(id));
    EXPECT_TRUE(OpenGlobalMemory(id + 1)); // already open: the first mapping stays
    EXPECT_EQ(gridColours().row, QColor(0, 0, 0));
    CloseGlobalMemory();
    EXPECT_FALSE(globalMemoryMapped());
    // The lowest byte is red, the next green, the third blue: 0x00FF8000 gives red 0x00, green
    // 0x80 and blue 0xFF.
    EXPECT_EQ(colourFromWord(0x00FF8000), QColor(0x00, 0x80, 0xFF));
}

} // namespace
