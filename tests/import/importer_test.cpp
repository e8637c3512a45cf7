// The import run against the real gateway on the demo database: the dialogs, what each file sends,
// what stops a run, and what the TA file stores.
#include "channel/fee_rule_dialog.h"
#include "channel/ta_dialogs.h"
#include "common/frame_context.h"
#include "import/file_select_dialogs.h"
#include "import/import_help_dialog.h"
#include "import/importer.h"
#include "import/interface_files.h"
#include "lccp_trades/payment_dialogs.h"
#include "loans_leasing/loan_dialogs.h"
#include "loans_leasing/project_frame.h"
#include "platform/date_picker.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/wait_form.h"
#include "shell/main_form.h"
#include "support/flow_file.h"
#include "support/module_fixture.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

using namespace tdc;
using namespace tdc::test;

namespace {

// Eight digits, year, month and day. The same value builds the names of the placed files and is
// passed to the import, so a fixture is found only while the two agree. The example files and the
// rows expected from them carry this date too.
const QString day = QStringLiteral("20261228");

// The macro must expand to a string literal, since it is joined with the slash at compile time.
QString fixture(const char* name) {
    return QStringLiteral(TDC_FIXTURES "/") + QString::fromUtf8(name);
}

// Returned without a separator at its end. The dialog tests type it like that, while tests that
// call the importer directly add QDir::separator() themselves.
QString examples() {
    return QStringLiteral(TDC_EXAMPLES);
}

// Each test gets a host widget, an importer on it and an inbox folder that starts empty of
// interface files. A typical test places fixtures under their day's names, calls run() with flags,
// then looks at the messages shown, the calls the gateway received and the rows stored.
class ImportTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        host_ = std::make_unique<QWidget>();
        host_->setWindowTitle(QStringLiteral("通道产品一体化"));
        importer_ = new TdythImporter(host_.get());
        inbox_ = folder() + QStringLiteral("/in");
        QDir().mkpath(inbox_);
        // The separator is added after the folder is made and then stays part of inbox_, because
        // file names are appended to it directly, here and in the expected message texts.
        inbox_ += QDir::separator();
    }
    // Puts a fixture in the inbox under the day's name of file `number`.
    void place(const char* name, int number) {
        const QString target = inbox_ + interfaceFile(number).fileName(day);
        // QFile::copy refuses to overwrite, so an earlier fixture of the same number has to go
        // first. This lets the loops below put one bad file after another under a single name.
        QFile::remove(target);
        // A name that starts with a slash is taken as a full path, and any other is looked up
        // among the fixtures. A failed ASSERT leaves just this helper: the calling test is marked
        // failed but carries on.
        ASSERT_TRUE(QFile::copy(
            QString::fromUtf8(name).startsWith(u'/') ? QString::fromUtf8(name) : fixture(name), target));
    }
    // The flags are six characters, one for each file number, and a 1 selects the file. "100010"
    // runs files 1 and 5, "000001" the workbook, which is file 6. No dialog is opened on this
    // path.
    void run(const char* flags) { importer_->importFiles(inbox_, day, QString::fromLatin1(flags)); }
    // Lists the capital participations of one account set. The tests compare its row count before
    // and after a run, so rows already in the demo database do no harm.
    CallResult subscriptions(int ztbh) {
        return query(QStringLiteral("TASgsh_List"), Xml().set(u"ztbh", ztbh));
    }
    std::unique_ptr<QWidget> host_;
    TdythImporter* importer_ = nullptr;
    QString inbox_;
};

// Goes the whole way from the main form's button through both dialogs, then follows the stored
// records into their own dialogs, and at last offers the same file again.
TEST_F(ImportTest, TheExampleTaFileImportsFromTheMainFormAndItsRecordsAreMarkedImported) {
    TTdcpyth form;
    const int before = subscriptions(2).rowCount();
    // The handler has to be registered before the click that opens the dialog, because that click
    // does not return until the dialog is closed. The handler for the file choice is registered
    // inside this one for the same reason, just before its OK is pressed.
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("通道一体化导入路径设置"));
        // The test does not set the date; the box must already hold the day that the example files
        // are named after.
        EXPECT_EQ(child<DatePicker>(dialog, "dtpDate")->date(), QDate(2026, 12, 28));
        child<QLineEdit>(dialog, "edtFileDir")->setText(examples()); // no separator at the end
        onNextDialog([](QDialog* files) {
            // The example folder holds all six files, so every box must start enabled and ticked.
            // The loop then leaves the first one ticked, which is why the fee import is expected
            // to get no call further down.
            for (int box = 1; box <= 6; ++box) {
                auto* check = child<QCheckBox>(files, QStringLiteral("cb%1").arg(box).toLatin1().constData());
                EXPECT_TRUE(check->isEnabled() && check->isChecked()) << box;
                check->setChecked(box == 1);
            }
            child<QPushButton>(files, "BBtnOK")->click();
        });
        child<QPushButton>(dialog, "BBtnOK")->click();
    });
    form.resize(1100, 600);
    shoot(&form, "import_main");
    form.btnImport->click();

    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    EXPECT_TRUE(form.importer()->FImportOK);
    // The importer keeps the folder with a separator added, while the settings keep the text as it
    // was typed, without one.
    EXPECT_EQ(form.importer()->FImportDir, examples() + QDir::separator());
    if (settingsFileExists()) {
        EXPECT_EQ(readIniValue(QStringLiteral("TdythFileImport"), QStringLiteral("FileDir")).toString(),
                  examples());
    }
    ASSERT_EQ(callsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).size(), 1u);
    EXPECT_TRUE(callsOf(QStringLiteral("imp_Tdyth_FYXX")).empty());

    const CallResult flows = subscriptions(2);
    ASSERT_EQ(flows.rowCount(), before + 1);
    // The imported participation is taken to be the last row of the list. The row count asserted
    // just above shows that exactly one row was added.
    const int last = flows.rowCount() - 1;
    EXPECT_EQ(flows.records->value(last, u"EN_SGJE").toString(), QStringLiteral("800000.00"));
    EXPECT_EQ(flows.records->value(last, u"L_CLBZ").toInt(), 2);
    // The id of the stored participation is the link to the redemption and the dividend from the
    // same file: both lists below are asked for by it.
    const long long flow = flows.records->value(last, u"L_ID").toInt();
    const CallResult exits =
        query(QStringLiteral("TAsh_List_Yth"), Xml().set(u"ztbh", 2).set(u"l_lzqkvglbh", flow));
    ASSERT_EQ(exits.rowCount(), 1);
    EXPECT_EQ(exits.first(u"EN_SHJE").toString(), QStringLiteral("101500.00"));
    EXPECT_EQ(exits.first(u"EN_YJTCJE").toString(), QStringLiteral("300.00"));
    EXPECT_EQ(exits.first(u"L_CLBZ").toInt(), 2);
    const CallResult dividends =
        query(QStringLiteral("TAFH_List_Yth"), Xml().set(u"ztbh", 2).set(u"l_lzqkvglbh", flow));
    ASSERT_EQ(dividends.rowCount(), 1);
    EXPECT_EQ(dividends.first(u"EN_FHJE").toString(), QStringLiteral("5200.00"));

    // The imported records open in their dialogs and save unchanged, still marked as imported.
    onNextDialog([](QDialog* dialog) { child<QPushButton>(dialog, "BBtnOK")->click(); });
    EXPECT_TRUE(OpenTAAllot(Value(flow), false));
    const long long exit = exits.first(u"L_ID").toInt();
    onNextDialog([](QDialog* dialog) { child<QPushButton>(dialog, "BBtnOK")->click(); });
    EXPECT_TRUE(OpenTARedeem(QStringLiteral("2"), Value(exit), false, int(flow)));
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    // Read again after the dialogs have saved, to show that an unchanged save keeps both the mark
    // 2 and the amount.
    const CallResult saved = subscriptions(2);
    EXPECT_EQ(saved.records->value(last, u"L_CLBZ").toInt(), 2);
    EXPECT_EQ(saved.records->value(last, u"EN_SGJE").toString(), QStringLiteral("800000.00"));

    // The same file a second time: its first flow is known, nothing is stored twice.
    clearCalls();
    // This importer is a different object from the form's and is called with a full file path,
    // past the dialogs. The number is recognised by asking the gateway, as the single
    // Tdyth_Check_SGlsbh call shows.
    importer_->zjcytcImport(examples() + QDir::separator() + interfaceFile(1).fileName(day));
    EXPECT_EQ(lastMessage(), QStringLiteral("第1行申购流水编号900001已存在"));
    EXPECT_EQ(messages().back().caption, QStringLiteral("导入资金参与流水数据"));
    ASSERT_EQ(callsOf(QStringLiteral("Tdyth_Check_SGlsbh")).size(), 1u); // the first row's, which stops it
    EXPECT_EQ(callsOf(QStringLiteral("Tdyth_Check_SGlsbh"))[0].params,
              QStringLiteral(R"(<Param lsbh="900001"/>)"));
    EXPECT_TRUE(callsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).empty());
    EXPECT_EQ(subscriptions(2).rowCount(), before + 1);
}

// Runs five unusable versions of file 1, each followed by a good file 5. Every run must show
// exactly one message, leave FImportOK false and send nothing for file 5.
TEST_F(ImportTest, ABadRowStoresNothingOfItsFileNamesItsRowAndStopsTheLaterFiles) {
    struct Case {
        const char* file;
        const char* message;
        const char* caption;
        bool sent; // whether the file reached the gateway's import
    };
    // An empty message means that the text is checked just by its opening, which names the file.
    // The repeated flow number has a caption of its own. The unknown link is the one case that is
    // found after sending, so its import call is expected once and the others' not at all.
    const Case cases[] = {
        {"flows_bad_row.dbf", "第3行流水类别格式非法！", "导入资金参与退出收益提取接口数据", false},
        {"flows_twice.dbf", "第2行申购流水编号900001已存在", "导入资金参与流水数据", false},
        {"flows_unknown_link.dbf", "第2行：关联流水编号999999不是已导入的资金参与流水",
         "导入资金参与退出收益提取接口数据", true},
        {"flows_cut.dbf", "", "导入资金参与退出收益提取接口数据", false},
        {"cash.xls", "", "导入资金参与退出收益提取接口数据", false},
    };
    // Placed once and left there for all the cases. Since file 5 is present and selected, the lack
    // of an imp_Tdyth_XMTZLL call shows that the run stopped at file 1.
    place("rates_numeric.dbf", 5);
    for (const Case& c : cases) {
        // Calls and messages pile up until cleared, and the counts below are meant for one case
        // alone.
        clearCalls();
        clearMessages();
        place(c.file, 1);
        run("100010");
        EXPECT_FALSE(importer_->FImportOK) << c.file;
        ASSERT_EQ(messages().size(), 1u) << c.file;
        if (*c.message) {
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("文件[") + inbox_))
                << lastMessage().toStdString();
        }
        EXPECT_EQ(messages().back().caption, QString::fromUtf8(c.caption)) << c.file;
        EXPECT_EQ(callsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).size(), c.sent ? 1u : 0u) << c.file;
        EXPECT_TRUE(callsOf(QStringLiteral("imp_Tdyth_XMTZLL")).empty()) << c.file;
    }
    // After all five cases the repeated number 900001 must still be unknown to the database, so
    // the first of its two rows was not stored before the second was refused.
    const CallResult stored = query(QStringLiteral("Tdyth_Check_SGlsbh"), Xml().set(u"lsbh", "900001"));
    EXPECT_EQ(stored.first(u"CNT").toInt(), 0);
}

// A capital participation stored by an earlier day's file, in the second row of today's: each row
// is asked for as it is read, the second is refused by its row, and nothing of the file or of the
// later files goes in.
TEST_F(ImportTest, AStoredFlowNumberInTheSecondRowRefusesTheFileAndStopsTheLaterOnes) {
    place("flows.dbf", 1);
    run("100000");
    // An ASSERT, because the rest of the test needs 900001 to be in the database.
    ASSERT_TRUE(importer_->FImportOK) << lastMessage().toStdString();
    const int before = subscriptions(2).rowCount();
    // Takes the place of the first file under the same name. The new number 900011 stands before
    // the known 900001, so storing row by row would leave 900011 behind; the last check asks for
    // exactly that.
    writeFlowFile(inbox_ + interfaceFile(1).fileName(day),
                  {{"900011", "TD0201", "20261228", "SG", "1000.00", "1000.00", "", ""},
                   {"900001", "TD0201", "20261228", "SG", "2000.00", "2000.00", "", ""}});
    place("rates_numeric.dbf", 5);
    clearCalls();
    clearMessages();
    run("100010");
    EXPECT_FALSE(importer_->FImportOK);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("第2行申购流水编号900001已存在"));
    EXPECT_EQ(messages().back().caption, QStringLiteral("导入资金参与流水数据"));
    const std::vector<Call> asked = callsOf(QStringLiteral("Tdyth_Check_SGlsbh"));
    // One question for each row, in file order: the first answer lets the reading go on and the
    // second ends it, before any import call.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].params, QStringLiteral(R"(<Param lsbh="900011"/>)"));
    EXPECT_EQ(asked[1].params, QStringLiteral(R"(<Param lsbh="900001"/>)"));
    EXPECT_TRUE(callsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).empty());
    EXPECT_TRUE(callsOf(QStringLiteral("imp_Tdyth_XMTZLL")).empty());
    EXPECT_EQ(subscriptions(2).rowCount(), before);
    EXPECT_EQ(query(QStringLiteral("Tdyth_Check_SGlsbh"), Xml().set(u"lsbh", "900011")).first(u"CNT").toInt(),
              0);
}

// A file without data rows is not an error: it is sent as an empty parameter. A file that is
// absent, damaged or of another layout gives a message and a caption that tell which case it is.
TEST_F(ImportTest, EmptyAndMissingFilesOfBothKinds) {
    place("empty.dbf", 1);
    run("100000");
    EXPECT_TRUE(importer_->FImportOK);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(callsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).size(), 1u);
    EXPECT_EQ(callsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS"))[0].params, QStringLiteral("<Param></Param>"));

    // The gateway is made to refuse this method with an empty error text. The call is still
    // recorded, so the parameters can be checked even though the import did not succeed.
    failMethod(QStringLiteral("OtherFee_QSKJZ_Import_Yth"), QString());
    place("header_only.xls", 6);
    run("000001");
    ASSERT_EQ(callsOf(QStringLiteral("OtherFee_QSKJZ_Import_Yth")).size(), 1u);
    EXPECT_EQ(callsOf(QStringLiteral("OtherFee_QSKJZ_Import_Yth"))[0].params,
              QStringLiteral("<Param></Param>"));
    EXPECT_TRUE(messages().empty()); // a refusal without a text says nothing

    // The fee import is called directly with a path where no file was placed, since this test puts
    // nothing in the inbox for file 2.
    importer_->fyxxImport(inbox_ + QStringLiteral("FYXXB_") + day + QStringLiteral(".DBF"));
    EXPECT_EQ(lastMessage(), QStringLiteral("两费费用信息接口文件不存在！"));
    EXPECT_EQ(messages().back().caption, QStringLiteral("提示"));

    // The second member is the part of the message after the path. The first two files cannot be
    // opened as workbooks at all; the last two open, but lack the expected sheet or columns.
    const std::pair<const char*, const char*> workbooks[] = {
        {"cash_cut.xls", "]无法打开。可能文件已损坏或者被占用"},
        {"flows.dbf", "]无法打开。可能文件已损坏或者被占用"},
        {"other_sheet.xls", "]读取错误，格式不匹配。请检查文件格式是否正确"},
        {"five_columns.xls", "]读取错误，格式不匹配。请检查文件格式是否正确"},
    };
    for (const auto& [name, text] : workbooks) {
        place(name, 6);
        run("000001");
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("文件[") + inbox_ + interfaceFile(6).fileName(day) + QString::fromUtf8(text))
            << name;
        EXPECT_EQ(messages().back().caption, QStringLiteral("导入资金收付流水接口数据"));
    }
}

TEST_F(ImportTest, TheWorkbookTakesEachRowsAccountSetFromItsProductCode) {
    // The path of the example workbook starts with a slash, so place() copies it as it stands
    // instead of looking among the fixtures.
    place((examples() + QDir::separator() + interfaceFile(6).fileName(day)).toUtf8().constData(), 6);
    // The refusal keeps the rows out of the database while the recorded call still shows what was
    // sent.
    failMethod(QStringLiteral("OtherFee_QSKJZ_Import_Yth"), QString());
    run("000001");
    const auto lookups = callsOf(QStringLiteral("GetFundInfo_ztbh"));
    // Two lookups for the two rows sent. The first asks with an empty product code, and both items
    // still go out with fundid 2.
    ASSERT_EQ(lookups.size(), 2u);
    EXPECT_EQ(lookups[0].params, QStringLiteral("<Param CPDM=\"\"/>"));
    const auto sent = callsOf(QStringLiteral("OtherFee_QSKJZ_Import_Yth"));
    ASSERT_EQ(sent.size(), 1u);
    // Compared as a whole, so the order of the attributes counts, and so does the form of the
    // amounts: 250 is sent without decimals.
    EXPECT_EQ(sent[0].params,
              QStringLiteral(
                  "<Param><Item fundid=\"2\" date=\"20261228\" fylb=\"140\" je=\"1000.23\" ywlb=\"3110\" "
                  "lzqkvglbh=\"900001\"/><Item fundid=\"2\" date=\"20261228\" fylb=\"140\" je=\"250\" "
                  "ywlb=\"3110\" lzqkvglbh=\"900001\"/></Param>"));
}

TEST_F(ImportTest, TheForfaitingHostsInvestmentTypesAndAMixedFeeFileAsSent) {
    // The forfaiting frame takes investment types 1 to 4 only; 1 is sent as 2.
    auto* forfaiting = new TdythImporter(host_.get(), {}, forfaitingInvestmentTypeCodes());
    place("projects.dbf", 4);
    // Files 2 and 4 are both in place for the first run. The mixed fee file is refused at its
    // third row, so the projects are not sent; the second run leaves the fee file out and gets to
    // them.
    place("fees_mixed.dbf", 2);
    failMethod(QStringLiteral("imp_Tdyth_XMTZLS"), QString());
    forfaiting->importFiles(inbox_, day, QStringLiteral("010100"));
    EXPECT_EQ(lastMessage(), QStringLiteral("第3行是否计提与前面各行不一致！"));
    EXPECT_TRUE(callsOf(QStringLiteral("imp_Tdyth_XMTZLS")).empty());
    forfaiting->importFiles(inbox_, day, QStringLiteral("000100"));
    const auto sent = callsOf(QStringLiteral("imp_Tdyth_XMTZLS"));
    ASSERT_EQ(sent.size(), 1u);
    // Quotes and the ampersand in the contract name must be escaped, or the parameter would not be
    // well-formed XML.
    EXPECT_TRUE(sent[0].params.contains(
        QStringLiteral("HTMC=\"华信供应链应收账款项目 &quot;一期&quot; &amp; 二期\"")));
    EXPECT_TRUE(sent[0].params.contains(QStringLiteral("TZLX=\"2\"")));
    EXPECT_EQ(sent[0].params.count(QStringLiteral("<Item ")), 2);
}

// The wait window is up while a file is read and steps aside for every message of a failing
// file, so that the message is seen whole and takes the keys; it comes back to close with the run.
TEST_F(ImportTest, NoWaitWindowCoversAMessageOfAFailingFile) {
    const struct {
        const char* failure;
        const char* file;
        int number;
    } cases[] = {{"a row refused", "flows_bad_row.dbf", 1},
                 {"a repeated flow number", "flows_twice.dbf", 1},
                 {"a damaged table", "flows_cut.dbf", 1},
                 {"a damaged workbook", "cash_cut.xls", 6},
                 {"a workbook of another shape", "five_columns.xls", 6}};
    for (const auto& c : cases) {
        place(c.file, c.number);
        int shownMessages = 0;
        QStringList waitsAtMessage;
        bool hourGlassAtMessage = false;
        // Runs in place of the message box and answers OK. It captures this pass's variables by
        // reference, so it is set anew for every case.
        setMessageHook([&](const QString&, const QString&, int) {
            ++shownMessages;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* wait = qobject_cast<WaitForm*>(window); wait && wait->isVisible())
                    waitsAtMessage << wait->text();
            // Kept once true, so that a later message without the hourglass could not hide an
            // earlier one with it.
            hourGlassAtMessage = hourGlassAtMessage || QApplication::overrideCursor() != nullptr;
            return int(IdOk);
        });
        run(c.number == 1 ? "100000" : "000001");
        EXPECT_EQ(shownMessages, 1) << c.failure;
        EXPECT_TRUE(waitsAtMessage.isEmpty())
            << c.failure << ": " << waitsAtMessage.join(u", ").toStdString();
        EXPECT_FALSE(hourGlassAtMessage) << c.failure;
        // After the run no wait window may exist at all, not even a hidden one.
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<WaitForm*>(window), nullptr) << c.failure;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.failure;
    }
}

// The wait window is up while the rows are checked and sent.
TEST_F(ImportTest, TheWaitWindowIsUpWhileAFileIsRead) {
    place("flows.dbf", 1);
    QString shown;
    // Every gateway call made during the run is a chance to look for the window, since the test
    // has no control until run() returns. The hook gives no reply of its own and just notes the
    // text of the visible window.
    gateway::setHook([&](const QString&, const QString&) -> std::optional<Reply> {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<WaitForm*>(window); wait && wait->isVisible()) shown = wait->text();
        return std::nullopt;
    });
    run("100000");
    EXPECT_EQ(shown, QString::fromUtf8(interfaceFile(1).waitText));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ImportTest, TheDialogsAskForAPathAndForAFileThatIsThere) {
    // Only file 1 is there, which is why its box starts ticked and the box of file 2 is disabled.
    place("flows.dbf", 1);
    onNextDialog([this](QDialog* dialog) {
        // An empty path must give the message and leave the dialog open, so the same handler can
        // go on to type a folder and press OK again.
        child<QLineEdit>(dialog, "edtFileDir")->clear();
        child<QPushButton>(dialog, "BBtnOK")->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("请输入文件路径"));
        EXPECT_TRUE(dialog->isVisible());
        child<QLineEdit>(dialog, "edtFileDir")->setText(inbox_);
        shoot(dialog, "import_dir");
        onNextDialog([this](QDialog* files) {
            shoot(files, "import_files");
            EXPECT_TRUE(child<QCheckBox>(files, "cb1")->isChecked());
            EXPECT_FALSE(child<QCheckBox>(files, "cb2")->isEnabled());
            // With the one available file unticked, OK is refused and the choice stays open. It
            // has to be cancelled here so that the outer dialog's click can return.
            child<QCheckBox>(files, "cb1")->setChecked(false);
            child<QPushButton>(files, "BBtnOK")->click();
            EXPECT_EQ(lastMessage(), QStringLiteral("没有可导入的文件"));
            child<QPushButton>(files, "BBtnCancel")->click();
        });
        child<QPushButton>(dialog, "BBtnOK")->click();
    });
    importer_->acImportExecute();
    // The folder is kept although the file choice was cancelled.
    EXPECT_EQ(importer_->FImportDir, inbox_); // a separator is not doubled
    EXPECT_TRUE(calls().empty() || callsOf(QStringLiteral("imp_Tdyth_ZJCYTCSYTQLS")).empty());
}

TEST_F(ImportTest, TheDaysExampleFilesImportFromTheLoansFrameAndShowInItsLists) {
    // The context is shared with the frame, so it is filled before the frame is made. The period
    // covers the whole of December, so records of the 28th fall inside it.
    MainFormContext& context = mainFormContext();
    context.CurZtbh = QStringLiteral("2");
    context.CurBeginDate = QDate(2026, 12, 1);
    context.CurEndDate = QDate(2026, 12, 31);
    context.CurMainFlowID = 0;
    context.CurGrantFlags = 15;
    ShowLoansFfFrame(host_.get(), QStringLiteral("DK"));
    auto* frame = host_->findChild<TqvLoansFfFrame*>();
    ASSERT_NE(frame, nullptr);
    const int before = frame->adolist->recordCount();
    onNextDialog([](QDialog* dialog) {
        child<QLineEdit>(dialog, "edtFileDir")->setText(examples());
        // Nothing is unticked, so OK alone runs all six files.
        onNextDialog([](QDialog* files) { child<QPushButton>(files, "BBtnOK")->click(); });
        child<QPushButton>(dialog, "BBtnOK")->click();
    });
    frame->btnImport->click();
    frame->resize(1100, 500);
    shoot(frame, "import_loans_frame");
    EXPECT_TRUE(messages().empty()) << lastMessage().toStdString();
    for (const char* method : {"imp_Tdyth_ZJCYTCSYTQLS", "imp_Tdyth_FYXX", "imp_Tdyth_LCCPTZLS",
                               "imp_Tdyth_XMTZLS", "imp_Tdyth_XMTZLL", "OtherFee_QSKJZ_Import_Yth"})
        EXPECT_EQ(callsOf(QString::fromLatin1(method)).size(), 1u) << method;

    // The frame reloaded its lists: the imported contract is there, with its rate.
    ASSERT_EQ(frame->adolist->recordCount(), before + 1);
    // The contract is searched for by its number, so its place in the list does not matter. The
    // bounds are tested first, and a missing contract leaves row equal to the count, which the
    // ASSERT catches before any value is read.
    int row = 0;
    while (row < frame->adolist->recordCount()
           && frame->adolist->value(row, u"vc_jkhth").toString() != QStringLiteral("HT-2026-501"))
        ++row;
    ASSERT_LT(row, frame->adolist->recordCount());
    EXPECT_EQ(frame->adolist->value(row, u"L_CLBZ").toInt(), 2);
    EXPECT_EQ(frame->adolist->value(row, u"en_ll").toString(), QStringLiteral("4.20"));
    const long long id = frame->adolist->value(row, u"l_id").toInt();
    const CallResult receipts =
        query(QStringLiteral("OtherFee_QSKJZ_List_Yth"),
              Xml().set(u"ztbh", 2).set(u"begin", day).set(u"end", day).set(u"lzqkvglbh", 0));
    ASSERT_EQ(receipts.rowCount(), 2);
    EXPECT_EQ(receipts.records->value(0, u"l_clbz").toInt(), 2);

    // The imported contract opens in its dialog and saves, still marked as imported.
    onNextDialog([](QDialog* dialog) {
        child<QPushButton>(dialog, "BBtnOK")->click();
        // Without this a refused save would leave the modal dialog open and the test would hang;
        // closing it as rejected makes the open call report failure instead.
        if (dialog->isVisible()) dialog->done(QDialog::Rejected); // refused: the message tells why
    });
    Value contract(id);
    EXPECT_TRUE(OpenLoansDK(QStringLiteral("2110"), contract, 2, 0)) << lastMessage().toStdString();
    const CallResult saved =
        query(QStringLiteral("LoansFF_Item"), Xml(QStringLiteral("Param")).set(u"id", id));
    EXPECT_EQ(saved.first(u"L_CLBZ").toInt(), 2);
    // The name comes back with its plain quotes and ampersand, so what was escaped for sending has
    // been read back correctly.
    EXPECT_EQ(saved.first(u"VC_KMXFMC").toString(), QStringLiteral("华信供应链应收账款项目 \"一期\" & 二期"));

    // So does the imported wealth-product purchase payment.
    const CallResult trades =
        query(QStringLiteral("LccpSgjk_List_Yth"), Xml().set(u"ztbh", 2).set(u"lzqkvglbh", 0));
    ASSERT_EQ(trades.rowCount(), 1);
    onNextDialog([](QDialog* dialog) {
        child<QPushButton>(dialog, "BBtnOK")->click();
        if (dialog->isVisible()) dialog->done(QDialog::Rejected);
    });
    EXPECT_TRUE(EditLccpSgsq(trades.first(u"l_BH"))) << lastMessage().toStdString();

    // And the imported fee accrual rules.
    const CallResult fees = query(QStringLiteral("FYJT_List_Yth1"), Xml()
                                                                        .set(u"L_LZQKVGLBH", 0)
                                                                        .set(u"LFZCYSGZJJT", 0)
                                                                        .set(u"ztbh", 2)
                                                                        .set(u"begindate", day)
                                                                        .set(u"enddate", day));
    // The last rule of the list is the one checked. An empty list gives -1, which the ASSERT stops
    // before the row is used.
    const int rule = fees.rowCount() - 1;
    ASSERT_GE(rule, 0);
    EXPECT_EQ(fees.records->value(rule, u"vc_zy").toString(), QStringLiteral("托管费"));
    onNextDialog([](QDialog* dialog) {
        child<QPushButton>(dialog, "BBtnOK")->click();
        if (dialog->isVisible()) dialog->done(QDialog::Rejected);
    });
    EXPECT_TRUE(EditJtlf({fees.records->value(rule, u"L_BH").toInt(), 2})) << lastMessage().toStdString();
}

// The operator's case: the day was imported, and a later run that stopped at a file is run again
// with the capital-flow file unticked. The fee file, the first of the day's files left, is
// refused at its first row and stops the later ones; the product file and the workbook, ticked
// alone, are refused too. Nothing is stored twice.
TEST_F(ImportTest, ADayImportedAgainWithoutItsCapitalFlowFileStoresNothingTwice) {
    const QString dir = examples() + QDir::separator();
    // Counts the fee rules, the product trades and the cash receipts, in that order. The whole
    // vector is compared after each refused run, so a row added to any of the three lists shows
    // up.
    const auto stored = [this] {
        return std::vector<int>{
            query(QStringLiteral("FYJT_List_Yth1"), Xml()
                                                        .set(u"L_LZQKVGLBH", 0)
                                                        .set(u"LFZCYSGZJJT", 0)
                                                        .set(u"ztbh", 2)
                                                        .set(u"begindate", day)
                                                        .set(u"enddate", day))
                .rowCount(),
            query(QStringLiteral("LccpSgjk_List_Yth"), Xml().set(u"ztbh", 2).set(u"lzqkvglbh", 0)).rowCount(),
            query(QStringLiteral("OtherFee_QSKJZ_List_Yth"),
                  Xml().set(u"ztbh", 2).set(u"begin", day).set(u"end", day).set(u"lzqkvglbh", 0))
                .rowCount(),
        };
    };
    const std::vector<int> before = stored();
    importer_->importFiles(dir, day, QStringLiteral("111111"));
    ASSERT_TRUE(messages().empty()) << lastMessage().toStdString();
    const std::vector<int> imported = stored();
    // The example files add two fee rules, one product trade and two cash receipts.
    EXPECT_EQ(imported, (std::vector<int>{before[0] + 2, before[1] + 1, before[2] + 2}));

    // "011111" leaves out file 1, so the fee file comes first and is refused. The workbook's
    // message says row 2 for its first record of 1000.23, because the header counts as row 1
    // there; the other two files count from their first record.
    const struct {
        const char* flags;
        const char* message;
        const char* caption;
    } cases[] = {
        {"011111", "第1行：费用信息（产品代码TD0201，费用类别GLF，费用提取开始日期20261228）已导入",
         "导入两费及预提摊销费用信息接口数据"},
        {"001000",
         "第1行：理财产品投资流水（产品代码TD0201，交易日期20261228，业务类别1901，证券代码LC1001，"
         "成交金额500000.00）已导入",
         "导入理财产品投资流水接口数据"},
        {"000001", "第2行：资金收付流水（账套编号2，凭证日期20261228，收付类别140，金额1000.23）已导入",
         "导入资金收付数据"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        clearCalls();
        clearMessages();
        importer_->importFiles(dir, day, QString::fromLatin1(c.flags));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(messages().back().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(stored(), imported);
        // The refused file was the only one sent: the later ones were not read.
        size_t sent = 0;
        // The calls are added up over the methods of files 2 to 6. A sum of one means that the
        // refused file was sent, so this refusal comes from the gateway, and that no later file
        // followed it.
        for (const char* method : {"imp_Tdyth_FYXX", "imp_Tdyth_YTTX", "imp_Tdyth_LCCPTZLS",
                                   "imp_Tdyth_XMTZLS", "imp_Tdyth_XMTZLL", "OtherFee_QSKJZ_Import_Yth"})
            sent += callsOf(QString::fromLatin1(method)).size();
        EXPECT_EQ(sent, 1u);
    }
}

TEST_F(ImportTest, AHostsListsAreReloadedAfterEveryRunThatGotPastTheFileChoice) {
    int reloads = 0;
    // The second argument is the host's reload callback, here just a counter.
    auto* frame = new TdythImporter(host_.get(), [&reloads] { ++reloads; });
    place("flows_bad_row.dbf", 1);
    // Registers the answers for one pass through both dialogs, so it is called before each
    // acImportExecute. The flag is captured by value because the handlers run after this lambda
    // has returned.
    auto chooseInbox = [this](bool cancelFiles) {
        onNextDialog([this, cancelFiles](QDialog* dialog) {
            child<QLineEdit>(dialog, "edtFileDir")->setText(inbox_);
            onNextDialog([cancelFiles](QDialog* files) {
                child<QPushButton>(files, cancelFiles ? "BBtnCancel" : "BBtnOK")->click();
            });
            child<QPushButton>(dialog, "BBtnOK")->click();
        });
    };
    // Cancelling the file choice ends the run before any file is read, so the lists have no reason
    // to be reloaded.
    chooseInbox(true);
    frame->acImportExecute();
    EXPECT_EQ(reloads, 0);
    chooseInbox(false);
    frame->acImportExecute();
    EXPECT_EQ(lastMessage(), QStringLiteral("第3行流水类别格式非法！"));
    EXPECT_EQ(reloads, 1); // also when the file failed
}

TEST_F(ImportTest, TheHelpNamesTheColumnsThatAreRead) {
    onNextDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("通道产品一体化导入说明"));
        auto* text = child<QTextEdit>(dialog, "RichEdit1");
        EXPECT_TRUE(text->isReadOnly());
        const QString help = text->toPlainText();
        EXPECT_TRUE(help.contains(QStringLiteral("列名：YJBCJE")));
        // The two spellings differ by a few letters; the help must give the first one and not
        // contain the second.
        EXPECT_FALSE(help.contains(QStringLiteral("YEJCJE")));
        EXPECT_TRUE(help.contains(QStringLiteral("6.资金收付")));
        EXPECT_TRUE(help.contains(QStringLiteral("  文件名称规范：ZJSF_YYYYMMDD.xls")));
        EXPECT_TRUE(help.contains(QStringLiteral("第二十三字段：")));
        EXPECT_TRUE(help.endsWith(QStringLiteral("   账套编号和产品代码必须有一个不能为空")));
        EXPECT_EQ(child<QPushButton>(dialog, "BBtnCancel")->text(), QStringLiteral("关闭"));
        // Asked relative to the dialog, so the answer depends on the button's own hidden state and
        // not on whether the dialog is on screen.
        EXPECT_FALSE(child<QPushButton>(dialog, "BBtnOK")->isVisibleTo(dialog));
        shoot(dialog, "import_help");
        child<QPushButton>(dialog, "BBtnCancel")->click();
    });
    // The dialog is left through its cancel button, relabelled as close, so the result is false.
    EXPECT_FALSE(ShowImportHelp());
}

} // namespace
