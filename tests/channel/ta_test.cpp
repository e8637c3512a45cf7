// The three TA lists and their dialogs against the demo database: what the operator types is what
// is stored, checks come in the order the operator meets them, and nothing is saved over a record
// that did not load.

#include "channel/ta_dialogs.h"
#include "channel/ta_frames.h"
#include "common/list_export.h"
#include "platform/amount_edit.h"
#include "platform/book_combo.h"
#include "platform/memo_edit.h"
#include "platform/message_box.h"
#include "platform/print_preview.h"
#include "platform/value_combo.h"
#include "support/module_fixture.h"
#include "support/printers.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace tdc;
using namespace tdc::test;

namespace {

// Builds list frames with a fixed context and reads stored records back through the server
// methods, so that tests can compare what a dialog or list shows with what was saved.
class TaTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        owner_ = std::make_unique<QWidget>();
    }
    // A frame fed the context of the main form: account set 1 on the demo date.
    template <typename Create> TaListFrame* frame(Create create, const QString& link = QStringLiteral("0")) {
        // The cast is unchecked, so create must build a TaListFrame. The callback holds its own
        // copy of link and hands the frame its context as XML text whenever it is asked.
        auto* made = static_cast<TaListFrame*>(create(owner_.get(), 0, [link](QString& params) {
            params = Xml(QStringLiteral("param"))
                         .set(u"ztbh", QStringLiteral("1"))
                         .set(u"begin", QStringLiteral("20261201"))
                         .set(u"end", QStringLiteral("20261231"))
                         .set(u"checked", 1)
                         .set(u"ywlb", 1)
                         .set(u"lzqkvglbh", link)
                         .text();
            return true;
        }));
        made->Refresh();
        return made;
    }
    // Reads one field of a stored record by calling the item method directly, without going
    // through a dialog or a list.
    Value item(const char* method, long long id, const char* field) {
        return query(QString::fromLatin1(method), Xml(QStringLiteral("Param")).set(u"id", id))
            .first(QString::fromLatin1(field));
    }
    std::unique_ptr<QWidget> owner_;
};

TEST_F(TaTest, AMainFlowAddedThroughItsDialogShowsInTheListAndIsCurrent) {
    TaListFrame* list = frame(CreateTdcpythTAFrame);
    const int before = list->dataSet()->recordCount();
    ASSERT_GT(before, 0);
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("申购_新建"));
        child<AmountEdit>(dialog, "edtSGJE")->setValue(*Decimal::parse(u"1234567.89"));
        child<AmountEdit>(dialog, "edtSGSL")->setValue(*Decimal::parse(u"1200000.5"));
        child<QPushButton>(dialog, "BBtnOK")->click();
    });
    list->acAdd->execute();
    ASSERT_EQ(list->dataSet()->recordCount(), before + 1) << lastMessage();
    // The list is expected to stand on the new record after the add, so its node ID leads to the
    // stored row.
    const NodeId added = list->GetCurrentNodeID();
    EXPECT_EQ(list->dataSet()->fieldValue(u"EN_SGJE").toDecimal(), *Decimal::parse(u"1234567.89"));
    // The amount was read from the list; the shares are read from the item call, so both the list
    // and the stored record are covered.
    EXPECT_EQ(item("TASgsh_Item", added.toInt(), "L_SGSL").toDecimal(), *Decimal::parse(u"1200000.5"));
    // The attributes go in the order the server reads them, the memo as CDATA.
    const auto adds = callsOf(QStringLiteral("TASgsh_Add_Yth_mxdm"));
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(adds[0].params.startsWith(u"<param ztbh=\"1\" rq=")) << adds[0].params.toStdString();
    EXPECT_TRUE(adds[0].params.contains(u"sglsbh=")) << adds[0].params.toStdString();
    EXPECT_TRUE(adds[0].params.endsWith(u"<![CDATA[]]></param>"));
}

// Each case meets the checks that come before its own and fails from there on. With no shares the
// amount is zero too, so getting the shares message first proves the order of those two.
TEST_F(TaTest, SubscriptionChecksComeInTheOrderTheOperatorMeetsThem) {
    const struct {
        const char* setup;
        QString message;
    } cases[] = {
        {"no account set", QStringLiteral("请选择帐套")},
        {"no shares", QStringLiteral("请输入申购份额")},
        {"no amount", QStringLiteral("请输入申购金额")},
    };
    for (const auto& c : cases) {
        clearMessages();
        Value id;
        onNextDialog([&c](QDialog* dialog) {
            const QString setup = QString::fromLatin1(c.setup);
            if (setup != u"no account set") {
                // "no shares" gives shares 0 and amount 0; "no amount" gives shares 10 and amount
                // 0. The case without an account set leaves both fields as the dialog opened them.
                child<AmountEdit>(dialog, "edtSGSL")
                    ->setValue(setup == u"no shares" ? Decimal() : Decimal(10));
                child<AmountEdit>(dialog, "edtSGJE")->setValue(Decimal());
            }
            child<QPushButton>(dialog, "BBtnOK")->click();
            // A refused OK leaves the dialog open, and it has to be closed for AddTAAllot to
            // return.
            dialog->reject();
        });
        EXPECT_FALSE(AddTAAllot(
            QString::fromLatin1(c.setup) == u"no account set" ? QString() : QStringLiteral("1"), id));
        ASSERT_FALSE(messages().empty()) << c.setup;
        // The first message is the one compared, since the order of the checks is what counts
        // here.
        EXPECT_EQ(messages().front().text, c.message) << c.setup;
        EXPECT_EQ(messages().front().caption, QStringLiteral("提示"));
    }
}

TEST_F(TaTest, AnEditSavedUnchangedLeavesTheRecordAsItWas) {
    const CallResult before =
        query(QStringLiteral("TASgsh_Item"), Xml(QStringLiteral("Param")).set(u"id", 1));
    // Row 0 is read below, so the record must exist.
    ASSERT_EQ(before.rowCount(), 1);
    // OK is pressed with nothing touched, so whatever the dialog loads, reformats or fills in by
    // itself goes straight back to the record.
    onNextDialog([](QDialog* dialog) { child<QPushButton>(dialog, "BBtnOK")->click(); });
    EXPECT_TRUE(OpenTAAllot(Value(1), false)) << lastMessage();
    const CallResult after = query(QStringLiteral("TASgsh_Item"), Xml(QStringLiteral("Param")).set(u"id", 1));
    // Goes through the fields the query returned rather than a fixed list, so a field added to the
    // result later is compared as well.
    for (int f = 0; f < before.records->fieldCount(); ++f) {
        const QString name = before.records->field(f).name;
        EXPECT_EQ(after.records->value(0, name).toString(), before.records->value(0, name).toString())
            << name.toStdString();
    }
}

TEST_F(TaTest, ARecordThatDidNotLoadIsNeverSavedOver) {
    // Subscriptions and redemptions both load through this method, so one failure stops both
    // dialogs.
    failMethod(QStringLiteral("TASgsh_Item"));
    EXPECT_FALSE(OpenTAAllot(Value(1), false));
    EXPECT_FALSE(OpenTARedeem(QStringLiteral("1"), Value(3), false, 1));
    EXPECT_TRUE(callsOf(QStringLiteral("TASgsh_Edit_Yth")).empty());
    EXPECT_TRUE(callsOf(QStringLiteral("TAsh_Edit_Yth")).empty());
    // This is the text a failed method gives when failMethod is called without one of its own.
    EXPECT_EQ(lastMessage(), QStringLiteral("模拟的失败"));
}

// Presses OK twice in one dialog: first with no main flow chosen (link 0), then with flow 1 and
// far more shares than it holds. Both must be refused, in that order, without an add call.
TEST_F(TaTest, ARedemptionNeedsAMainFlowFirstAndNoMoreSharesThanItHolds) {
    Value id;
    onNextDialog([](QDialog* dialog) {
        child<QPushButton>(dialog, "BBtnOK")->click();
        auto* form = static_cast<TTARedeemForm*>(dialog);
        // Sets the link directly in place of choosing a flow, which gets past the first check and
        // on to the shares.
        form->linkId = 1;
        form->edtSHSL->setValue(*Decimal::parse(u"999999999"));
        form->edtSHJE->setValue(Decimal(100));
        form->BBtnOK->click();
        dialog->reject();
    });
    EXPECT_FALSE(AddTARedeem(QStringLiteral("1"), id, 0));
    ASSERT_GE(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("请选择资金参与主流水"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("可赎回份额不足"));
    EXPECT_TRUE(callsOf(QStringLiteral("TAsh_Add_Yth")).empty());
}

// -9999 is the link a list passes on when it filters for records without a flow. It is not zero,
// so a check for zero alone would let it through as a real link. Here it comes in both as the
// argument and on the form.
TEST_F(TaTest, TheFilterValueOfNoFlowIsNeverStoredAsALink) {
    Value id;
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TTABonusForm*>(dialog);
        form->linkId = -9999;
        form->edtFHJE->setValue(Decimal(1000));
        form->BBtnOK->click();
        dialog->reject();
    });
    EXPECT_FALSE(AddTABonus(QStringLiteral("1"), id, -9999));
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择资金参与主流水"));
    EXPECT_TRUE(callsOf(QStringLiteral("TAFH_Add_YTH")).empty());
}

// Tries both sides of the limit against a dividend of 1000.00: cash of 1000.01 is one cent over
// and refused, while 1000.00 equals it and is saved.
TEST_F(TaTest, CashAboveTheDividendIsRefusedAndEqualPasses) {
    for (const auto& [cash, saved] : {std::pair{"1000.01", false}, std::pair{"1000.00", true}}) {
        clearMessages();
        Value id;
        // The name is captured with an initialiser because before C++20 a lambda cannot capture a
        // structured binding directly.
        onNextDialog([cash = cash](QDialog* dialog) {
            auto* form = static_cast<TTABonusForm*>(dialog);
            form->linkId = 1;
            form->edtFHJE->setValue(*Decimal::parse(u"1000.00"));
            form->edtPXJE->setValue(*Decimal::parse(QString::fromLatin1(cash)));
            form->BBtnOK->click();
            // A saved form has closed itself; a refused one is still open and must be closed here.
            if (form->isVisible()) form->reject();
        });
        EXPECT_EQ(AddTABonus(QStringLiteral("1"), id, 0), saved)
            << cash << " " << lastMessage().toStdString();
        if (!saved) {
            EXPECT_EQ(lastMessage(), QStringLiteral("请确认派现金额,派现金额不能大于分红金额"));
        }
    }
}

TEST_F(TaTest, DeletingALinkedMainFlowWarnsAndKeepsTheLinkedRecordsUnlinked) {
    TaListFrame* list = frame(CreateTdcpythTAFrame);
    // Flow 1 has linked records in the demo data, which is what brings up the warning.
    ASSERT_TRUE(list->dataSet()->locate({QStringLiteral("L_ID")}, {Value(1)}));
    // Answers the first warning with Cancel. The second delete below is given no answer and is
    // expected to go ahead.
    answer({IdCancel});
    list->acDel->execute();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("该笔申购已经关联了一体化项目子流水,请确认是否删除所选的申购条目"));
    EXPECT_TRUE(callsOf(QStringLiteral("TASgsh_Del_Yth")).empty());

    list->acDel->execute();
    // The count covers both attempts, so one call shows that the cancelled delete sent nothing.
    EXPECT_EQ(callsOf(QStringLiteral("TASgsh_Del_Yth")).size(), 1u);
    EXPECT_EQ(query(QStringLiteral("TASgsh_Item"), Xml(QStringLiteral("Param")).set(u"id", 1)).rowCount(), 0);
    // The dividend record must survive the deletion of the main flow.
    EXPECT_EQ(query(QStringLiteral("TAFH_Item"), Xml(QStringLiteral("Param")).set(u"id", 1)).rowCount(), 1);
}

// When the link check fails it is unknown whether the flow has linked records, so the deletion
// must stop there instead of treating the failure as "not linked".
TEST_F(TaTest, AFailedLinkCheckShowsItsErrorAndDeletesNothing) {
    TaListFrame* list = frame(CreateTdcpythTAFrame);
    failMethod(QStringLiteral("TASgGlLzqkv"), QStringLiteral("连接中断"));
    list->acDel->execute();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, QStringLiteral("判断申购流水是够关联了一体化项目子流水"));
    EXPECT_TRUE(callsOf(QStringLiteral("TASgsh_Del_Yth")).empty());
}

QString withoutSpaces(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// What pdftotext reads from a PDF, one text per page: as laid out on paper, or in the order it
// was drawn, whitespace removed (a wrapped heading then reads as one word).
QStringList pdfPages(const QString& path, bool layout) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), path, QStringLiteral("-")});
    // Needs pdftotext on the path. If it is absent, fails or takes over a minute, the result is an
    // empty list, which the caller's page count check then catches.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) return {};
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last of
    // them empty; the next line drops it.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    if (!layout)
        for (QString& page : pages)
            page = withoutSpaces(page);
    return pages;
}

// Adds a record with very wide numbers, prints the list to PDF on both orientations of A4 and
// reads the text back, so that a value cut short, a column left out or a heading missing from a
// sheet shows up as missing text.
TEST_F(TaTest, APrintedMainFlowListHoldsEveryValueWholeUnderItsHeadOnEveryPage) {
    TaListFrame* list = frame(CreateTdcpythTAFrame);
    onNextDialog([](QDialog* dialog) {
        child<AmountEdit>(dialog, "edtSGJE")->setValue(*Decimal::parse(u"999999999999.99"));
        child<AmountEdit>(dialog, "edtSGSL")->setValue(*Decimal::parse(u"999999999999.99"));
        child<QPushButton>(dialog, "BBtnOK")->click();
    });
    list->acAdd->execute();
    const DataGrid& grid = *list->DBGridEh1;
    const QList<int> shown = grid.visibleColumns();
    // Fixed on purpose to the number of visible columns; a column added to or hidden from the list
    // changes this count.
    ASSERT_EQ(shown.size(), 22);
    ASSERT_GT(grid.rowCount(), 1);

    const PrintHeading heading{QStringLiteral("资金参与主流水"),
                               listSubtitle(QStringLiteral("1"), QStringLiteral("稳健增利一号"),
                                            QDate(2026, 12, 1), QDate(2026, 12, 31))};
    EXPECT_EQ(heading.subtitle, QStringLiteral("账套：1_稳健增利一号　　日期：2026-12-01 至 2026-12-31"));
    QTemporaryDir folder;
    // Pages per orientation, landscape at 0 and portrait at 1; the comparison used as an index
    // below gives those two values.
    int across[2] = {0, 0};
    for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        const QString path = folder.filePath(orientation == QPageLayout::Landscape ? "wide.pdf" : "tall.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        // The print date is passed in, so the date expected on the page does not depend on the day
        // of the run.
        const int pages = printGrid(grid, heading, printer, QDate(2026, 12, 29));
        across[orientation == QPageLayout::Portrait] = pages;
        // The file is read both ways because each suits different text: the layout reading keeps a
        // cell's value together on its line, while the drawn order brings together a title that
        // wraps over several lines.
        const QStringList laidOut = pdfPages(path, true), drawn = pdfPages(path, false);
        ASSERT_EQ(laidOut.size(), pages);
        ASSERT_EQ(drawn.size(), pages);
        for (int p = 0; p < pages; ++p) {
            const QString& page = laidOut[p];
            EXPECT_TRUE(page.contains(heading.title)) << p;
            // Spaces were taken out of the drawn text, so they must come out of the expected
            // subtitle too. Column titles are compared as they stand and so must contain no
            // whitespace.
            EXPECT_TRUE(drawn[p].contains(withoutSpaces(heading.subtitle))) << p;
            EXPECT_TRUE(page.contains(QStringLiteral("第 %1 页，共 %2 页").arg(p + 1).arg(pages))) << p;
            EXPECT_TRUE(page.contains(QStringLiteral("打印日期：2026-12-29"))) << p;
            // An ellipsis would mean that some text was shortened to fit.
            EXPECT_FALSE(page.contains(u'…')) << page.toStdString();
            // Every sheet opens with the columns that name its records.
            for (int key = 0; key < 3; ++key)
                EXPECT_TRUE(drawn[p].contains(grid.column(shown[key])->title())) << p;
        }
        // The columns are spread over several sheets, so values and titles are looked for in all
        // pages together; a single page need not hold them all.
        const QString all = laidOut.join(u'\n'), allDrawn = drawn.join(QString());
        for (int c : shown) {
            EXPECT_TRUE(allDrawn.contains(grid.column(c)->title())) << grid.column(c)->title();
            for (int row = 0; row < grid.rowCount(); ++row)
                EXPECT_TRUE(all.contains(grid.cellDisplayText(row, c)))
                    << grid.column(c)->title() << ": " << grid.cellDisplayText(row, c);
        }
        // The value typed above as 999999999999.99 must appear whole, with its thousands
        // separators.
        EXPECT_TRUE(all.contains(QStringLiteral("999,999,999,999.99")));
    }
    // At a readable size 22 columns take more than one sheet across, on either side of the paper.
    EXPECT_GE(across[0], 2);
    EXPECT_GE(across[1], 2);
}

// Compares the whole parameter text, so attribute names, their order and their letter case all
// count. The context's begin and end become begindate and enddate, and the main flow list sends no
// link.
TEST_F(TaTest, ListsAskWithTheContextAndTheFilterLink) {
    frame(CreateZjcytcFrame, QStringLiteral("-9999"));
    const auto lists = callsOf(QStringLiteral("TAsh_List_Yth"));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].params,
              QStringLiteral("<Param l_lzqkvglbh=\"-9999\" fzms=\"0\" ztbh=\"1\" begindate=\"20261201\" "
                             "enddate=\"20261231\"/>"));
    frame(CreateTdcpythTAFrame);
    // Takes the latest call, which belongs to the frame just made.
    EXPECT_EQ(callsOf(QStringLiteral("TASgsh_List")).back().params,
              QStringLiteral(
                  "<Param ztbh=\"1\" begindate=\"20261201\" enddate=\"20261231\" lb=\"1\" fzms=\"0\"/>"));
}

// The names of the controls that Tab visits from `first` up to OK, one press each.
QStringList tabStops(QWidget* first) {
    first->setFocus();
    // Lets the focus change take effect before focusWidget is asked for it.
    QApplication::processEvents();
    QStringList stops;
    // The limit ends the loop if Tab never reaches OK, for example when a control keeps the focus;
    // the result then differs from the expected stops and the test fails instead of hanging.
    for (int guard = 0; guard < 60 && !stops.contains(u"BBtnOK"); ++guard) {
        QWidget* widget = QApplication::focusWidget();
        // The focus may be on an unnamed inner widget of a composite control, so the nearest named
        // ancestor stands for it.
        while (widget && widget->objectName().isEmpty())
            widget = widget->parentWidget();
        stops << (widget ? widget->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return stops;
}

// Opens each dialog, walks it with Tab from its first control and compares the names met with the
// expected order. Moving, disabling or hiding a control can change the list for that dialog.
TEST_F(TaTest, TabGoesThroughEachDialogInTheOrderItReads) {
    const struct {
        std::function<void()> open;
        const char* first;
        QStringList stops;
    } cases[] = {
        {[] {
             Value id;
             AddTAAllot(QStringLiteral("1"), id);
         },
         "cbZT",
         {"cbZT", "cbJJDM", "dtpYWRQ", "dtpQRRQ", "edtSGSL", "edtSGJE", "cbJG", "dtpTCRQ", "edtsgmxdm",
          "CheckBox", "btnJSFE", "BBtnOK"}},
        // The account set is read-only, the detail code disabled, the income hidden in set 1.
        {[] {
             Value id;
             AddTARedeem(QStringLiteral("1"), id, 1);
         },
         "cbJJDM",
         {"cbJJDM", "dtpYWRQ", "dtpQRRQ", "edtSHSL", "edtSHJE", "edtJGSHF", "edtJJSHF", "edtHDSGF",
          "edtYJTCJE", "cbJG", "BBtnOK"}},
        // The performance fee stands left of the institution on one row, and comes first.
        {[] {
             Value id;
             AddTABonus(QStringLiteral("1"), id, 1);
         },
         "cbJJDM",
         {"cbJJDM", "dtpYWRQ", "dtpQRRQ", "edtFHJE", "edtPXJE", "edtYjbc", "cbJG", "BBtnOK"}},
    };
    for (const auto& c : cases) {
        QStringList stops;
        // Must be set before open runs, because the dialog is driven from inside that call.
        onNextDialog([&](QDialog* dialog) {
            stops = tabStops(child<QWidget>(dialog, c.first));
            dialog->reject();
        });
        c.open();
        EXPECT_EQ(stops, c.stops);
    }
}

TEST_F(TaTest, TheSubscriptionsMemoAndDetailCodeTakeOnlyWhatTheyMayHold) {
    Value id;
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TTTdcpythAAllotForm*>(dialog);
        form->CheckBox->setChecked(true);
        // One character short of the limit of 500: of the two then typed the first fits and the
        // second is refused, so the text ends with the first.
        form->edtBZ->setPlainText(QString(499, u'备'));
        test::focus(form->edtBZ);
        form->edtBZ->moveCursor(QTextCursor::End);
        test::type(form->edtBZ, QStringLiteral("注满"));
        EXPECT_EQ(form->edtBZ->toPlainText().size(), 500);
        EXPECT_TRUE(form->edtBZ->toPlainText().endsWith(u"备注"));
        // A memo stored longer is shown whole.
        form->edtBZ->setPlainText(QString(600, u'备'));
        EXPECT_EQ(form->edtBZ->toPlainText().size(), 600);

        test::focus(form->edtsgmxdm);
        // Selected so that the typing replaces what the field held. The minus sign is refused and
        // the digits are kept, which turns -42 into 42.
        form->edtsgmxdm->selectAll();
        test::type(form->edtsgmxdm, QStringLiteral("-42"));
        EXPECT_EQ(form->edtsgmxdm->text(), QStringLiteral("42"));
        dialog->reject();
    });
    AddTAAllot(QStringLiteral("1"), id);
}

TEST_F(TaTest, WithoutTheIncomeTheDetailCodeStandsBesideTheInstitution) {
    Value id;
    onNextDialog([](QDialog* dialog) {
        auto* form = static_cast<TTARedeemForm*>(dialog);
        ASSERT_TRUE(form->edtShsy->isHidden());
        ASSERT_TRUE(form->edtmxdm->isVisible());
        // Compares the vertical centres, not the tops, and allows a few pixels, since controls on
        // one row may differ in height.
        EXPECT_LT(std::abs(form->edtmxdm->geometry().center().y() - form->cbJG->geometry().center().y()), 4);
        EXPECT_GT(form->edtmxdm->x(), form->cbJG->x());
        dialog->reject();
    });
    AddTARedeem(QStringLiteral("1"), id, 1);
}

TEST(ListTitle, NamesTheListTheAccountSetAndTheDates) {
    const QDate begin(2026, 12, 1), end(2026, 12, 28);
    EXPECT_EQ(listTitle(QStringLiteral("收益提取"), QStringLiteral("1"), QStringLiteral("稳健"), begin, end),
              QStringLiteral("收益提取_1_稳健_[2026-12-01_2026-12-28]"));
    // Without a name the account number is left out as well, along with the underscores around
    // them, so the dates follow the list name directly.
    EXPECT_EQ(listTitle(QStringLiteral("收益提取"), QStringLiteral("1"), QString(), begin, end),
              QStringLiteral("收益提取[2026-12-01_2026-12-28]"));
}

} // namespace

namespace {

class TaFaults : public TaTest {
protected:
    // Adds a subscription through its dialog; when OK leaves the dialog open, the failure is
    // lifted and OK is pressed once more, as an operator would.
    bool addRetrying(const QString& memo) {
        Value id;
        onNextDialog([this, memo](QDialog* dialog) {
            child<AmountEdit>(dialog, "edtSGJE")->setValue(Decimal(500));
            child<AmountEdit>(dialog, "edtSGSL")->setValue(Decimal(500));
            child<QPlainTextEdit>(dialog, "edtBZ")->setPlainText(memo);
            child<QCheckBox>(dialog, "CheckBox")->setChecked(true);
            child<QPushButton>(dialog, "BBtnOK")->click();
            if (dialog->isVisible()) {
                // Cleared while the dialog is still open, so that the calls made by the second OK
                // can succeed.
                failures_.clear();
                child<QPushButton>(dialog, "BBtnOK")->click();
            }
            if (dialog->isVisible()) dialog->reject();
        });
        return AddTAAllot(QStringLiteral("1"), id);
    }
};

// A first add without failures records which server methods the dialog calls. Each of them is then
// made to fail in an add of its own, so a call added to the dialog later is covered without
// changing this test.
TEST_F(TaFaults, EachFailingCallOfAnAddLeavesOneRecordOrNoneAndSaysSo) {
    const int start = subscriptionCount();
    ASSERT_TRUE(addRetrying(QString()));
    ASSERT_EQ(subscriptionCount(), start + 1);
    std::vector<QString> methods;
    // Collects each method once, in the order of first use. The names are copied out before the
    // next loop because its own adds make further calls.
    for (const Call& call : calls())
        if (std::find(methods.begin(), methods.end(), call.method) == methods.end())
            methods.push_back(call.method);
    int expected = start + 1;
    for (const QString& method : methods) {
        clearMessages();
        failMethod(method);
        const bool saved = addRetrying(QString());
        // A failure can still be set here, for instance if no dialog opened to clear it, and would
        // spoil the count below.
        failures_.clear();
        // The return value and the database must agree: from 11 records, true must leave 12 and
        // false must leave 11. A record stored behind a reported failure, or stored twice by the
        // retry, breaks the count.
        expected += saved ? 1 : 0;
        EXPECT_EQ(subscriptionCount(), expected) << method.toStdString();
    }
}

TEST_F(TaFaults, TextComesBackAsTyped) {
    // Each part strains a different layer: quotes, ampersand and angle brackets the XML, "]]>" the
    // CDATA section that carries the memo, the line break the field, the SQL fragment the database
    // statement, and the last two characters take two UTF-16 units each.
    const QString memo = QStringLiteral("引号\"和'&<b>]]>\n第二行'); DROP TABLE ta_flow;-- 𠮷𡈼");
    ASSERT_TRUE(addRetrying(memo)) << lastMessage();
    const auto adds = callsOf(QStringLiteral("TASgsh_Add_Yth_mxdm"));
    ASSERT_FALSE(adds.empty());
    // The wide range of dates finds the record whatever date within it the dialog gave.
    const CallResult list =
        query(QStringLiteral("TASgsh_List"), Xml(QStringLiteral("Param"))
                                                 .set(u"ztbh", QStringLiteral("1"))
                                                 .set(u"begindate", QStringLiteral("20200101"))
                                                 .set(u"enddate", QStringLiteral("20301231"))
                                                 .set(u"lb", 1)
                                                 .set(u"fzms", 0));
    bool found = false;
    // Other records are in the list too, so one row with exactly this memo is enough.
    for (int row = 0; row < list.rowCount(); ++row)
        found = found || list.records->value(row, u"VC_BZ").toString() == memo;
    EXPECT_TRUE(found);
}

} // namespace

namespace {

TEST_F(TaTest, ARedemptionKeepsItsStoredDetailCodeWhenEditedUnchanged) {
    // Added through the server method, not the dialog, so that the record starts with a detail
    // code the dialog did not choose.
    const CallResult added =
        query(QStringLiteral("TAsh_Add_Yth"), Xml(QStringLiteral("param"))
                                                  .set(u"ztbh", QStringLiteral("1"))
                                                  .set(u"jjdm", QStringLiteral("TD0001"))
                                                  .set(u"rq", QStringLiteral("20261225"))
                                                  .set(u"qrrq", QStringLiteral("20261228"))
                                                  .set(u"shsl", 10)
                                                  .set(u"shje", 10)
                                                  .set(u"l_lzqkvglbh", 2)
                                                  .set(u"sglsbh", 5));
    ASSERT_GT(added.status, 0) << added.error;
    onNextDialog([](QDialog* dialog) { child<QPushButton>(dialog, "BBtnOK")->click(); });
    // On success the status of the add is the new record's ID, which is why it is passed on here.
    EXPECT_TRUE(OpenTARedeem(QStringLiteral("1"), Value(added.status), false, 0)) << lastMessage();
    // The code went in as 5 and is kept as six digits, 000005. Saving without a change must
    // neither clear it nor replace it with another.
    EXPECT_EQ(item("TASgsh_Item", added.status, "vc_sglsbh").toString(), QStringLiteral("000005"));
}

} // namespace
