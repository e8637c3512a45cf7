/*
 * Exports the grid of the fixture to a workbook and prints it to PDF, then opens the written files
 * and looks for the expected contents as text. The name and format conversions are tested first on
 * plain strings. The grid tests change the data set or the columns before writing, so the output
 * has to follow the grid as it stands at that moment.
 */
#include "grid_fixture.h"

#include "platform/excel_export.h"
#include "platform/print_preview.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

using namespace grid_test;

namespace {

// A part of the workbook as text: an .xlsx is a zip of XML parts.
QString workbookPart(const QString& path, const QString& part) {
    // The external unzip program writes the part to its standard output. A failed start, a run
    // over 30 seconds or an error code gives an empty string, which the export test asserts
    // against before it looks at cells.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The XML of one cell, e.g. cell(sheet, "C3"); empty when the cell was not written.
QString cell(const QString& sheet, const char* reference) {
    // The quotes around the reference keep C3 from matching C30. The match ends at a self-closed
    // element or at the first closing tag, so it does not run into the next cell.
    const QRegularExpression pattern(
        QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(QLatin1String(reference)));
    return pattern.match(sheet).captured(0);
}

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ExportNames, DisplayFormatsBecomeSpreadsheetFormats) {
    // A leading comma asks for grouping, so ",0.00" becomes "#,##0.00". The minus and percent
    // signs get a backslash, which makes them literal text; a bare percent sign would make a
    // spreadsheet multiply the value by 100.
    const std::pair<const char*, const char*> cases[] = {
        {"#,##0.00", "#,##0.00"},
        {",0.00;-,0.00", "#,##0.00;\\-#,##0.00"},
        {"#,##0.", "#,##0"}, // a trailing point shows no decimals
        {"###,##0", "#,##0"},
        {"#;-#", "#;\\-#"},
        {",0.0###%;-,0.0###%", "#,##0.0###\\%;\\-#,##0.0###\\%"}, // % stays a suffix, never a factor
        {",##0.00######", "#,##0.00######"},
        {"0000", "0000"},
    };
    for (const auto& [shown, sheet] : cases)
        EXPECT_EQ(tdc::spreadsheetNumberFormat(QString::fromUtf8(shown)), QString::fromUtf8(sheet)) << shown;
}

TEST(ExportNames, TitlesBecomeSafeFileAndSheetNames) {
    const QString title = QStringLiteral("赎回/退出_01_A账套_[2026-01-01_2026-12-31]");
    EXPECT_EQ(tdc::exportFileName(title), QStringLiteral("赎回_退出_01_A账套_[2026-01-01_2026-12-31].xlsx"));
    EXPECT_EQ(tdc::exportFileName(QStringLiteral("a\\b:c*d?e\"f<g>h|i\tj")), "a_b_c_d_e_f_g_h_i_j.xlsx");
    // The slash turns into an underscore and the two leading dots go, which leaves "_.." before
    // the extension.
    EXPECT_EQ(tdc::exportFileName(QStringLiteral("../..")), "_...xlsx"); // never a hidden file or a path
    EXPECT_EQ(tdc::exportFileName({}), QStringLiteral("导出.xlsx"));

    // Excel allows 31 characters in a sheet name and none of the characters listed below. This
    // title has 36, so it has to be shortened as well as cleaned.
    const QString sheet = tdc::sheetName(title);
    EXPECT_LE(sheet.size(), 31);
    for (QChar c : QStringView(u"[]:*?/\\"))
        EXPECT_FALSE(sheet.contains(c)) << sheet.toStdString();
    // Excel refuses an apostrophe at either end of a sheet name.
    EXPECT_EQ(tdc::sheetName(QStringLiteral("'收益提取'")), QStringLiteral("收益提取"));
    EXPECT_EQ(tdc::sheetName({}), "Sheet1");
}

TEST_F(GridTest, ExportWritesWhatTheGridShowsInItsOrder) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("申购.xlsx"));
    // Descending amounts put 1234567.89 in row 3, 0.01 in row 4, -500.5 in row 5 and the empty
    // amount in row 6; row 1 holds the title and row 2 the captions.
    dataSet.setSortText(QStringLiteral("EN_SGJE DESC"));
    grid.moveColumn(columnOf("L_ZTBH"), columnOf("VC_JJDM")); // 账套 before 基金代码
    // With the rate and the id both hidden, four columns remain, A to D.
    grid.findColumn(u"EN_LL")->setVisible(false);

    const tdc::ExportResult result = tdc::writeWorkbook(grid, "申购/赎回[2026]", path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString sheet = workbookPart(path, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty()) << "is unzip installed?";

    EXPECT_TRUE(cell(sheet, "A1").contains("申购/赎回[2026]"));
    EXPECT_TRUE(cell(sheet, "A2").contains("账套"));
    EXPECT_TRUE(cell(sheet, "B2").contains("基金代码"));
    EXPECT_TRUE(cell(sheet, "D2").contains("销售日期"));
    EXPECT_EQ(cell(sheet, "E2"), ""); // hidden columns stay out

    // Row 3 is the largest amount: descending order as shown.
    EXPECT_TRUE(cell(sheet, "A3").contains("一号账套")); // the caption, not the key
    EXPECT_TRUE(cell(sheet, "B3").contains("t=\"inlineStr\"") || cell(sheet, "B3").contains("t=\"s\""));
    EXPECT_TRUE(cell(sheet, "B3").contains("<t>000123</t>")); // a code keeps its zeros as text
    EXPECT_TRUE(cell(sheet, "C3").contains("<v>1234567.89</v>"));
    EXPECT_FALSE(cell(sheet, "C3").contains("t=\"")); // a number, not a text
    // Dates are stored as day numbers; the style with the date format makes them readable.
    EXPECT_TRUE(
        cell(sheet, "D3").contains(QStringLiteral("<v>%1</v>").arg(tdc::daySerial(QDate(2026, 3, 31)))));
    EXPECT_TRUE(cell(sheet, "C5").contains("<v>-500.5</v>"));
    EXPECT_TRUE(cell(sheet, "A5").contains("二号账套"));
    EXPECT_EQ(cell(sheet, "C6"), ""); // an empty amount stays empty: descending puts it last
    // Account 9 has no caption in the key list, so the key itself is written.
    EXPECT_TRUE(cell(sheet, "A6").contains("<t>9</t>"));

    const QString styles = workbookPart(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(styles.contains("formatCode=\"yyyy-mm-dd\""));
    // The sheet name has its slash and brackets replaced, while the title in A1 keeps them.
    EXPECT_TRUE(workbookPart(path, "xl/workbook.xml").contains("name=\"申购_赎回_2026_\""));
}

TEST_F(GridTest, FailedExportLeavesTheOldFileAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the export of yesterday");
    }
    std::vector<Row> many;
    // Enough rows to take the workbook past the 4096 bytes allowed below.
    for (int i = 0; i < 2000; ++i)
        many.push_back({"000001", 1, "1234.56", QDate(2026, 1, 1)});
    dataSet.setRecordSet(productRecords(many));

    // A disk that fills up half-way: files may grow to 4 KB only.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the export can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges may raise it again up
    // to the hard limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const tdc::ExportResult result = tdc::writeWorkbook(grid, "申购", path);
    // The limit holds for the whole process, so it goes back before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("导出失败"))) << result.error.toStdString();
    EXPECT_EQ(readFile(path), "the export of yesterday");
    // Hidden files are listed too, so a temporary file left behind by the failed export would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.xlsx"});

    const tdc::ExportResult missing =
        tdc::writeWorkbook(grid, "申购", folder.filePath("no/such/folder/a.xlsx"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST_F(GridTest, PrintingToPdfMakesPagesWithTheirNumbers) {
    QTemporaryDir folder;
    // Returns the page count that printGrid reports beside the number of page objects found in the
    // file, so that the two can be compared.
    const auto print = [&](const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(name));
        const int pages = tdc::printGrid(grid, {QStringLiteral("申购确认"), {}}, printer);
        const QString pdf = QString::fromLatin1(readFile(folder.filePath(name)).toLatin1());
        // The pattern skips the Pages node, which is the parent of the page objects and not a
        // page. Only ASCII text is searched, so it does not matter what the decoding does to the
        // binary parts.
        return std::pair{pages, int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))))};
    };
    const auto [fewPages, fewInFile] = print("few.pdf");
    EXPECT_EQ(fewPages, 1);
    EXPECT_EQ(fewInFile, 1);

    std::vector<Row> many;
    for (int i = 0; i < 300; ++i)
        many.push_back({"000001", i % 2 + 1, "1234.56", QDate(2026, 1, 1)});
    dataSet.setRecordSet(productRecords(many));
    const auto [pages, inFile] = print("many.pdf");
    EXPECT_GT(pages, 3);
    EXPECT_EQ(inFile, pages);
}
