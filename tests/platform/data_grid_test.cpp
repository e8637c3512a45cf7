/*
 * Exercises the data grid together with its data set through a shared fixture, using simulated
 * mouse, key, wheel and tooltip events beside direct calls. What is done on one side is checked on
 * the other: clicks and edits must reach the data set, while sorts, reloads and deletions must
 * show in the grid. Tests that click cells or open editors show the grid first, because the
 * positions come from its layout. Columns are mostly looked up by field name, since the hidden id
 * column takes index 0 and columns can move.
 */
#include "grid_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <set>

using namespace grid_test;
using tdc::DataGrid;
using tdc::SortMarker;
using tdc::Value;

namespace {

// The point is in viewport coordinates, so events built from it go to grid.viewport(), and the
// cell has to be scrolled into view.
QPoint cellCentre(const DataGrid& grid, int row, int column) {
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// Aims at the middle of the section, away from the edges where a press would start a resize. The
// position takes sideways scrolling into account.
void clickTitle(DataGrid& grid, int column) {
    QHeaderView* header = grid.horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Closed editors are deleted later and may still be children of the viewport, so hidden ones are
// passed over. Null means that no editor is open.
QLineEdit* openEditor(const DataGrid& grid) {
    for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
        if (!editor->isHidden()) return editor;
    return nullptr;
}

} // namespace

TEST_F(GridTest, CellsShowCaptionsFormatsAndDates) {
    grid.addColumn("_SerialNO", "序号", 30)->setSerialNumber(true);
    grid.addColumn("VC_NOT_IN_REPLY", "备注", 60);
    struct Case {
        const char* field;
        int row;
        const char* shown;
    } cases[] = {
        {"VC_JJDM", 0, "000123"},       // a code keeps its leading zeros
        {"L_ZTBH", 0, "一号账套"},      // the caption of the stored key
        {"L_ZTBH", 2, "9"},             // a key without a caption still shows
        {"EN_SGJE", 0, "1,234,567.89"}, // the data set's format of the field
        {"EN_SGJE", 1, "-500.50"},
        {"EN_SGJE", 2, ""}, // empty stays empty, not 0.00
        {"D_RQ", 3, "2024-02-29"},
        {"EN_LL", 0, "3.25%"}, // the column's own format; % is a suffix
        {"_SerialNO", 2, "3"},
        {"VC_NOT_IN_REPLY", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.cellDisplayText(c.row, columnOf(c.field)), QString::fromUtf8(c.shown))
            << c.field << " row " << c.row;

    // Without any format a decimal shows its scale.
    grid.findColumn(u"EN_LL")->setDisplayFormat({});
    EXPECT_EQ(grid.cellDisplayText(0, columnOf("EN_LL")), "3.250000");
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, columnOf("EN_SGJE")), Qt::TextAlignmentRole).toInt()
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST_F(GridTest, FindColumnIgnoresCaseAndAddsAtTheEnd) {
    EXPECT_EQ(grid.findColumn(u"vc_jjdm"), grid.column(1));
    EXPECT_EQ(grid.findColumn(u"VC_LLR"), nullptr);
    const int before = grid.columnCount();
    // Without the second argument an unknown field gives null; with true a column is created for
    // it, so its index equals the old count.
    tdc::GridColumn* added = grid.findColumn(u"VC_LLR", true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(grid.indexOf(added), before);
    EXPECT_EQ(added->titleAlignment(), Qt::AlignCenter);
    EXPECT_EQ(grid.cellDisplayText(0, before), "");

    grid.moveColumn(before, 0);
    EXPECT_EQ(grid.column(0), added);
    EXPECT_EQ(grid.horizontalHeader()->visualIndex(0), 0); // shown order is the column order
    // A hidden column keeps its width through moves and comes back with it.
    tdc::GridColumn* id = grid.findColumn(u"L_ID");
    grid.moveColumn(grid.indexOf(id), 3);
    id->setVisible(true);
    EXPECT_EQ(grid.columnWidth(3), 40);
    // Index 0 holds the added column, so the pointer to it must not be used after this. The count
    // returns to what it was before the addition.
    grid.removeColumn(0);
    EXPECT_EQ(grid.findColumn(u"VC_LLR"), nullptr);
    EXPECT_EQ(grid.model()->columnCount(), before);
}

TEST_F(GridTest, TitleClicksSortAndKeepTheCurrentRecord) {
    grid.show();
    // The grid just reports a title click; the sort comes from this connection, so without it the
    // clicks below would leave the order alone.
    QObject::connect(&grid, &DataGrid::titleClicked, &grid, &DataGrid::sortByTitle);
    const int code = columnOf("VC_JJDM"), amount = columnOf("EN_SGJE");
    // The row number must change for the record to stay current: 010001 goes from row 1 to row 2
    // ascending and back to row 1 descending.
    dataSet.setCurrentRow(1); // 010001
    const auto currentCode = [&] { return dataSet.fieldValue(u"VC_JJDM").toString(); };

    clickTitle(grid, code);
    EXPECT_EQ(dataSet.sortText(), "VC_JJDM ASC");
    EXPECT_EQ(grid.column(code)->sortMarker(), SortMarker::Up);
    EXPECT_EQ(grid.cellDisplayText(0, code), "000002");
    EXPECT_EQ(currentCode(), "010001");
    EXPECT_EQ(grid.currentDataRow(), dataSet.currentRow());

    clickTitle(grid, code);
    EXPECT_EQ(dataSet.sortText(), "VC_JJDM DESC");
    EXPECT_EQ(grid.cellDisplayText(0, code), "A0007");
    EXPECT_EQ(currentCode(), "010001");

    // Another title follows the direction the list already has.
    clickTitle(grid, amount);
    EXPECT_EQ(dataSet.sortText(), "EN_SGJE DESC");
    EXPECT_EQ(grid.column(code)->sortMarker(), SortMarker::None);
    EXPECT_EQ(grid.column(amount)->sortMarker(), SortMarker::Down);
    EXPECT_EQ(grid.cellDisplayText(0, amount), "1,234,567.89");
    EXPECT_EQ(currentCode(), "010001");
    EXPECT_EQ(grid.currentDataRow(), dataSet.currentRow());
}

TEST_F(GridTest, CurrentRowFollowsBothWays) {
    grid.show();
    dataSet.setCurrentRow(2);
    EXPECT_EQ(grid.currentDataRow(), 2);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
    EXPECT_EQ(dataSet.currentRow(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(dataSet.currentRow(), 2);

    // A reload puts the current row where the data set has it.
    dataSet.setRecordSet(productRecords(sampleRows()));
    EXPECT_EQ(grid.currentDataRow(), 0);
    // The next record moves up into row 0, so the current row keeps its number but now means
    // 010001.
    dataSet.deleteRow(0);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellDisplayText(0, columnOf("VC_JJDM")), "010001");
    EXPECT_EQ(grid.currentDataRow(), 0);
}

TEST_F(GridTest, MousePressesAndDoubleClicksReportTheirRow) {
    grid.show();
    QSignalSpy pressed(&grid, &DataGrid::cellPressed);
    QSignalSpy doubleClicked(&grid, &DataGrid::rowDoubleClicked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(grid, 3, 2));
    // The signal's arguments are read by position: row first, column second, modifiers fourth.
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 3);
    EXPECT_EQ(pressed[0][1].toInt(), 2);
    EXPECT_EQ(pressed[0][3].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_EQ(dataSet.currentRow(), 3); // the grid moved before it told

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
    ASSERT_EQ(doubleClicked.size(), 1);
    EXPECT_EQ(doubleClicked[0][0].toInt(), 2);
    // Below the last row is no data row.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(10, grid.viewport()->height() - 3));
    // This relies on the viewport being taller than the four rows, so that the point lies under
    // the last one.
    EXPECT_EQ(doubleClicked.size(), 1);
}

TEST_F(GridTest, KeysGoToTheFrameAndCtrlCCopiesTheShownText) {
    grid.show();
    grid.setEditable(true);
    // The column is made editable so that the missing editor below is due to the Enter key and not
    // to a read-only cell.
    grid.findColumn(u"VC_JJDM")->setReadOnly(false);
    int keys = 0;
    QObject::connect(&grid, &DataGrid::keyPressed, &grid,
                     [&](QKeyEvent* e) { keys += e->key() == Qt::Key_Return; });
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(openEditor(grid), nullptr); // Enter never edits

    // A frame that takes a key stops the grid's own handling.
    QObject::connect(&grid, &DataGrid::keyPressed, &grid, [](QKeyEvent* e) {
        // The slot gets the event itself and runs before the signal returns, so the grid can see
        // the acceptance and leave row 0 current. The counting slot above stays connected.
        if (e->key() == Qt::Key_Down) e->accept();
    });
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(dataSet.currentRow(), 0);

    // The stored key of this cell is 2; the clipboard must get its caption.
    grid.setCurrentIndex(grid.model()->index(1, columnOf("L_ZTBH")));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "二号账套");
}

TEST_F(GridTest, EditedAmountsAreKeptExactly) {
    grid.show();
    grid.setEditable(true);
    const int amount = columnOf("EN_SGJE");
    grid.findColumn(u"EN_SGJE")->setReadOnly(false);
    // The format decides the stored value too. With two decimals -1.005 must become -1.01; in
    // binary floating point 1.005 lies slightly below the half and would round to 1.00, so the
    // values have to stay decimal throughout. Without a format, 100000000000.123 keeps its third
    // decimal.
    struct Case {
        const char* typed;
        const char* format;
        const char* stored; // nullptr: the value is refused and stays as it was
        const char* shown;
    } cases[] = {
        {"1234.565", "#,##0.00", "1234.57", "1,234.57"}, // rounded half away from zero to what is shown
        {"-1.005", "#,##0.00", "-1.01", "-1.01"},
        {"0.1", "", "0.1", "0.10"},
        {"100000000000.123", "", "100000000000.123", "100000000000.123"}, // no format: every decimal kept
        {"1,000", "#,##0.00", "1000", "1,000.00"},
        {"-", "#,##0.00", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        dataSet.setDisplayFormat(u"EN_SGJE", QString::fromUtf8(c.format));
        // Taken anew for each case, as they all write to row 1: the refused "-" has to leave the
        // 1000 of the case before it.
        const tdc::Decimal before = dataSet.value(1, u"EN_SGJE").toDecimal();
        const QModelIndex index = grid.model()->index(1, amount);
        grid.setCurrentIndex(index);
        grid.edit(index);
        auto* editor = openEditor(grid);
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(grid.commitEditor(), c.stored != nullptr) << c.typed;
        const tdc::Decimal after = dataSet.value(1, u"EN_SGJE").toDecimal();
        if (c.stored) {
            EXPECT_EQ(after, dec(c.stored)) << c.typed;
            EXPECT_EQ(grid.cellDisplayText(1, amount), QString::fromUtf8(c.shown)) << c.typed;
        } else {
            EXPECT_EQ(after, before) << c.typed;
            grid.closePersistentEditor(index);
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        // Qt deletes editors through deferred events, which wait for an event loop. They are
        // delivered here so that the next case finds its own editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Letters cannot be typed into an amount.
    const QModelIndex index = grid.model()->index(0, amount);
    grid.setCurrentIndex(index);
    grid.edit(index);
    auto* editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "12a3");
    EXPECT_EQ(editor->text(), "123");
}

TEST_F(GridTest, ReadOnlyColumnsOpenNoEditor) {
    grid.show();
    grid.setEditable(true);
    const QModelIndex index = grid.model()->index(0, columnOf("VC_JJDM"));
    grid.setCurrentIndex(index);
    // The grid as a whole is editable here, so the column's read-only state alone has to stop both
    // F2 and the double click.
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, index.column()));
    EXPECT_EQ(openEditor(grid), nullptr);
    EXPECT_EQ(grid.model()->flags(index) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

TEST_F(GridTest, TickColumnsFromAFieldOrACallback) {
    grid.show();
    grid.setEditable(true);
    // A tick kept in a field as 0/1 that the operator may change.
    auto records = dataSet.recordSet();
    tdc::GridColumn* tick = grid.addColumn("L_ID", "选择", 34); // L_ID is 1..4: all ticked
    tick->setCheckBox(true);
    tick->setReadOnly(false);
    // L_ID now has two columns, the hidden one and this, so the index is taken from the pointer
    // and not from the field name.
    const int tickColumn = grid.indexOf(tick);
    EXPECT_TRUE(tick->checkCell(0).checked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, tickColumn));
    // The click writes to the data set: the stored 1 becomes 0. The cell's text is empty because
    // the tick stands in for the number.
    EXPECT_EQ(dataSet.value(0, u"L_ID").toInt(), 0);
    EXPECT_FALSE(tick->checkCell(0).checked);
    EXPECT_EQ(grid.cellDisplayText(0, tickColumn), "");

    // A selection tick the frame keeps: the grid only draws it and reports the press.
    std::set<int> selected{2};
    tdc::GridColumn* select = grid.addColumn("_Select", "选择", 30);
    select->setCheckBox(true);
    // The tick is looked up in the set by reference, so a change to the set would show at the next
    // query. Row 3 gets a disabled box.
    select->setCheckState([&](int row) { return tdc::CheckCell{selected.count(row) > 0, row != 3}; });
    QSignalSpy pressed(&grid, &DataGrid::cellPressed);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, grid.indexOf(select)));
    EXPECT_EQ(pressed.size(), 1);
    // Nothing changed the set, so row 2 is still ticked after the press; a toggle by the grid
    // itself would fail here.
    EXPECT_TRUE(select->checkCell(2).checked);
    EXPECT_FALSE(select->checkCell(3).enabled);
}

TEST_F(GridTest, DisabledControlsHoldTheViewUntilEnabled) {
    dataSet.disableControls();
    auto more = sampleRows();
    more.push_back({"999999", 2, "7", QDate(2026, 6, 30)});
    dataSet.setRecordSet(productRecords(more));
    dataSet.deleteRow(0);
    // Four rows, plus one, less one, are four again, so the counts here and after enabling agree;
    // the 999999 in the last row is what proves the refresh.
    EXPECT_EQ(grid.rowCount(), 4); // what the view was last told
    grid.grab();                   // painting meanwhile reads no row that is gone
    dataSet.enableControls();
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cellDisplayText(3, columnOf("VC_JJDM")), "999999");
}

TEST_F(GridTest, RowColoursAreAskedForPaintedRowsOnly) {
    std::vector<Row> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back({"000001", 1, "1.00", QDate(2026, 1, 1)});
    dataSet.setRecordSet(productRecords(many));
    std::set<int> asked;
    // Records each row the painting asks about; the set is sorted, so its first element is the
    // topmost row asked for.
    grid.setRowColours([&](int row, bool selected) {
        asked.insert(row);
        return tdc::RowColours{selected  ? QColor(Qt::yellow)
                               : row % 2 ? QColor(Qt::white)
                                         : QColor(230, 240, 255),
                               QColor(Qt::black)};
    });
    // The bar counts in rows, so this brings row 50000 to the top. grab() then paints at once
    // without waiting for a paint event.
    grid.verticalScrollBar()->setValue(50000);
    grid.grab();
    ASSERT_FALSE(asked.empty());
    EXPECT_LT(asked.size(), 40u);
    EXPECT_GE(*asked.begin(), 49990);
}

TEST_F(GridTest, FrozenColumnsStayWhileScrollingSideways) {
    grid.resize(300, 200);
    grid.show();
    grid.setFrozenColumns(2); // the hidden id and the code
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    QCoreApplication::processEvents();

    const QPoint leftEdge = grid.viewport()->mapTo(&grid, QPoint(5, cellCentre(grid, 1, 1).y()));
    // childAt returns the innermost widget, a viewport, whose parent is the table view. Were
    // nothing frozen, that view would be the grid itself, hence the second check.
    auto* frozen = qobject_cast<QTableView*>(grid.childAt(leftEdge)->parentWidget());
    ASSERT_NE(frozen, nullptr);
    ASSERT_NE(frozen, &grid);
    EXPECT_EQ(frozen->width(), grid.columnWidth(columnOf("VC_JJDM")));
    const QModelIndex shown = frozen->indexAt(frozen->viewport()->mapFrom(&grid, leftEdge));
    EXPECT_EQ(shown.column(), columnOf("VC_JJDM"));
    EXPECT_EQ(shown.row(), 1);

    // A click on a frozen cell moves the current record like any other.
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->viewport()->mapFrom(&grid, leftEdge));
    EXPECT_EQ(dataSet.currentRow(), 1);
}

TEST_F(GridTest, WheelScrollsTheGridOnly) {
    grid.show();
    QWheelEvent wheel(QPointF(20, 20), grid.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted()); // not handed on to the form behind, even at the end
    EXPECT_EQ(dataSet.currentRow(), 0);
}

TEST_F(GridTest, KeyAndDateEditorsStoreTheFieldsType) {
    grid.show();
    grid.setEditable(true);
    grid.findColumn(u"L_ZTBH")->setReadOnly(false);
    grid.findColumn(u"D_RQ")->setReadOnly(false);

    const QModelIndex account = grid.model()->index(0, columnOf("L_ZTBH"));
    grid.setCurrentIndex(account);
    grid.edit(account);
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "一号账套");
    // Index 1 is the second caption, 二号账套, whose key is 2. The choice reaches the data set with
    // commitEditor.
    combo->setCurrentIndex(1);
    ASSERT_TRUE(grid.commitEditor());
    EXPECT_EQ(dataSet.value(0, u"L_ZTBH"), Value(2)); // the key as a number, not the caption
    EXPECT_EQ(grid.cellDisplayText(0, account.column()), "二号账套");

    const QModelIndex date = grid.model()->index(1, columnOf("D_RQ"));
    grid.setCurrentIndex(date);
    grid.edit(date);
    auto* dateEdit = grid.viewport()->findChild<QDateEdit*>();
    ASSERT_NE(dateEdit, nullptr);
    dateEdit->setDate(QDate(2026, 12, 31));
    ASSERT_TRUE(grid.commitEditor());
    EXPECT_EQ(dataSet.value(1, u"D_RQ"), Value(QDate(2026, 12, 31)));
    EXPECT_EQ(grid.cellDisplayText(1, date.column()), "2026-12-31");
}

TEST_F(GridTest, ColumnPropsApplyWhatTheyUnderstand) {
    tdc::GridColumn* code = grid.findColumn(u"VC_JJDM");
    struct Case {
        const char* props;
        int width;
        const char* title;
        int index;
    } cases[] = {
        {"Width=100;Title=code;align=right", 100, "CODE", 1}, // the whole text is upper-cased
        {"width=abc;title=基金代码", 100, "基金代码", 1},     // a width that is not a number keeps it
        {"Width=60,Title=代码,Index=0", 60, "代码", 0},       // commas when there is no semicolon
        {"Index=99;Title=", 60, "代码", 0},                   // out of range, empty: ignored
        {"Index=3;Colour=red", 60, "代码", 3},
    };
    // The cases build on each other, since they act on one column: the width 60 and the title 代码
    // of the third case are what the last two must leave alone. Right alignment from the first is
    // checked after the loop.
    for (const Case& c : cases) {
        grid.setColumnProps(code, QString::fromUtf8(c.props));
        EXPECT_EQ(code->width(), c.width) << c.props;
        EXPECT_EQ(code->title(), QString::fromUtf8(c.title)) << c.props;
        EXPECT_EQ(grid.indexOf(code), c.index) << c.props;
    }
    EXPECT_EQ(code->alignment(), Qt::AlignRight);

    grid.setColumnProps(code, "Checkbox=true;WordWrap=1");
    EXPECT_TRUE(code->isCheckBox());
    EXPECT_TRUE(code->wordWrap());
    grid.setColumnProps(code, "Checkbox=maybe");
    EXPECT_TRUE(code->isCheckBox());
}

TEST_F(GridTest, FittedColumnsFillTheWidth) {
    grid.show();
    grid.setColumnProps(grid.column(1), "AutoWidth=true");
    // Sums the visible columns alone, as the hidden id has a width that must not count. The
    // comparison is exact, so sharing out the width may lose no pixel.
    const auto shownWidth = [&] {
        int sum = 0;
        for (int c : grid.visibleColumns())
            sum += grid.columnWidth(c);
        return sum;
    };
    EXPECT_EQ(shownWidth(), grid.viewport()->width());
    grid.resize(1000, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWidth(), grid.viewport()->width());
    // The declared widths stay, so switching fitting off gives them back.
    grid.setFitColumnsToWidth(false);
    EXPECT_EQ(grid.columnWidth(columnOf("VC_JJDM")), 77);
}

// What a tooltip over a cell says; empty when none shows.
QString cellTip(DataGrid& grid, int row, int column) {
    QToolTip::hideText();
    // Qt hides a tip after a short delay. Without the wait the last tip could be taken for a new
    // one; the text returned on a timeout matches no expected tip.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("(the last tip stayed)");
    const QPoint at = cellCentre(grid, row, column);
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(GridTest, DefaultWidthsShowTheLargestAmountAndADateWhole) {
    // Both declared widths are too small for their contents, so the grid has to show these columns
    // wider than declared.
    grid.findColumn(u"EN_SGJE")->setWidth(40);
    grid.findColumn(u"D_RQ")->setWidth(30);
    const QFontMetrics metrics = grid.fontMetrics();
    const int amount = grid.columnWidth(columnOf("EN_SGJE")), date = grid.columnWidth(columnOf("D_RQ"));
    EXPECT_GT(amount - 6, metrics.horizontalAdvance(QStringLiteral("999,999,999,999.99")));
    EXPECT_GT(date - 6, metrics.horizontalAdvance(QStringLiteral("2026-12-28")));
    // Codes, captions and rates keep the width they were given; the declared width stays for export.
    EXPECT_EQ(grid.columnWidth(columnOf("VC_JJDM")), 77);
    EXPECT_EQ(grid.columnWidth(columnOf("EN_LL")), 80);
    EXPECT_EQ(grid.findColumn(u"EN_SGJE")->width(), 40);

    // The operator may still narrow a column, and it stays as dragged through a reload.
    grid.horizontalHeader()->resizeSection(columnOf("EN_SGJE"), 50);
    dataSet.setRecordSet(productRecords(sampleRows()));
    EXPECT_EQ(grid.columnWidth(columnOf("EN_SGJE")), 50);
}

TEST_F(GridTest, ACellCutByItsColumnShowsWholeInATooltip) {
    grid.show();
    grid.findColumn(u"L_ZTBH")->setWidth(30);
    // The amount is narrowed through its header, as a declared 30 would be widened again; the
    // caption column takes its declared width as it is.
    grid.horizontalHeader()->resizeSection(columnOf("EN_SGJE"), 30);
    QApplication::processEvents();
    EXPECT_EQ(cellTip(grid, 0, columnOf("L_ZTBH")), QStringLiteral("一号账套"));
    EXPECT_EQ(cellTip(grid, 0, columnOf("EN_SGJE")), QStringLiteral("1,234,567.89")); // shown as ###
    EXPECT_EQ(cellTip(grid, 0, columnOf("VC_JJDM")), QString());                      // fits
}
