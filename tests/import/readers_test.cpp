// The readers on files that LibreOffice wrote (see README.md), and on damaged ones.
#include "hostile_workbooks.h"
#include "platform/dbf_reader.h"
#include "platform/xls_reader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tdc;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(TDC_FIXTURES "/") + QString::fromUtf8(name);
}

QStringList column(const char* file, const char* name) {
    DbfTable table;
    table.open(fixture(file));
    QStringList values;
    for (; !table.atEnd(); table.next())
        values << table.text(QString::fromUtf8(name));
    return values;
}

// The peak of resident memory since the last `resetPeak`, in megabytes.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}
double megabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace

// The container library leaks a directory entry of a damaged file it refuses (the fuzzer's
// finding kept as fuzz_bad_directory.xls); our reader frees everything it is handed.
// Its stack often stops at the allocator of the library underneath (which only the container
// library uses in this program), so that is named too.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libgsf-1.so\nleak:g_malloc\nleak:g_utf16_to_utf8\n";
}

TEST(DbfTable, ReadsGbkTextTrimmedAndNumbersAsWritten) {
    EXPECT_EQ(column("flows.dbf", "LSLB"), QStringList({"SG", "SH", "FH"}));
    EXPECT_EQ(column("flows.dbf", "YJBCJE"), QStringList({"", "300.00", "120.00"}));
    EXPECT_EQ(
        column("projects.dbf", "HTMC"),
        QStringList({QStringLiteral("华信供应链应收账款项目 \"一期\" & 二期"), QStringLiteral("第二行")}));
    // Numeric fields read as the digits the file holds.
    EXPECT_EQ(column("rates_numeric.dbf", "LL"), QStringList({"0.0420", "0.0455"}));
    EXPECT_EQ(column("rates_numeric.dbf", "NJXTS"), QStringList({"365", "360"}));
    EXPECT_TRUE(column("empty.dbf", "LSBH").isEmpty());
}

TEST(DbfTable, SkipsDeletedRecords) {
    EXPECT_EQ(column("flows_deleted.dbf", "LSBH"), QStringList({"900001", "900003"}));
}

TEST(DbfTable, RefusesDamagedFilesAndUnknownColumns) {
    DbfTable table;
    EXPECT_THROW(table.open(fixture("flows_cut.dbf")), FileReadError);
    EXPECT_THROW(table.open(fixture("cash.xls")), FileReadError);
    EXPECT_THROW(table.open(fixture("missing.dbf")), FileReadError);
    table.open(fixture("flows.dbf"));
    EXPECT_THROW(table.text(QStringLiteral("NOSUCH")), FileReadError);
}

TEST(DbfTable, RefusesBytesThatAreNoGbk) {
    QFile good(fixture("flows.dbf"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    const int header = uchar(bytes[8]) | uchar(bytes[9]) << 8;
    bytes[header + 1] = char(0x81); // a lead byte followed by a blank
    bytes[header + 2] = ' ';
    QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("bad.dbf")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(bytes);
    bad.close();
    DbfTable table;
    table.open(bad.fileName());
    EXPECT_THROW(table.text(QStringLiteral("LSBH")), FileReadError);
}

TEST(Workbook, ReadsEveryKindOfCellAsText) {
    const WorkbookSheet sheet = readWorkbookSheet(fixture("cash.xls"), QStringLiteral("sheet1"), 6);
    ASSERT_EQ(sheet.failure, WorkbookSheet::None);
    // Header and three data rows; the rows that only fill the seventh column and the empty
    // rows after them count as empty rows at the end.
    ASSERT_EQ(sheet.rows.size(), 4u);
    EXPECT_EQ(sheet.rows[0],
              QStringList({"账套编号", "凭证日期", "收付类别", "金额", "产品代码", "关联流水编号"}));
    EXPECT_EQ(sheet.rows[1], QStringList({"2", "20261228", "140", "1000.23", "", "4"}));
    EXPECT_EQ(sheet.rows[2],
              QStringList({"", "20261228", "140", "0.0000001", "TD0201", "12345678901234567168"}));
    EXPECT_EQ(sheet.rows[3], QStringList({"3", "20261228", "140", "-12.5", "", "4"}));
}

TEST(Workbook, ReadsSharedStringsThatRunOverSeveralRecords) {
    const WorkbookSheet sheet = readWorkbookSheet(fixture("cash.xls"), QStringLiteral("Sheet1"), 7);
    ASSERT_EQ(sheet.failure, WorkbookSheet::None);
    ASSERT_EQ(sheet.rows.size(), 1203u);
    const QString tail = QStringLiteral("通道产品一体化").repeated(6);
    EXPECT_EQ(sheet.rows[1][6], QStringLiteral("第0号备注：") + tail);
    EXPECT_EQ(sheet.rows[2][6], QStringLiteral("账套编号附")); // a formula's text result
    EXPECT_EQ(sheet.rows[3][6], QStringLiteral("TRUE"));
    EXPECT_EQ(sheet.rows[1202][6], QStringLiteral("第1199号备注：") + tail);
}

TEST(Workbook, TellsWhatIsWrongWithAFile) {
    struct Case {
        const char* file;
        WorkbookSheet::Failure failure;
        size_t rows;
    };
    const Case cases[] = {
        {"header_only.xls", WorkbookSheet::None, 1},
        {"other_sheet.xls", WorkbookSheet::FormatMismatch, 0},
        {"five_columns.xls", WorkbookSheet::FormatMismatch, 0},
        {"cash_cut.xls", WorkbookSheet::CannotOpen, 0},
        {"flows.dbf", WorkbookSheet::CannotOpen, 0},
        {"missing.xls", WorkbookSheet::CannotOpen, 0},
        {"fuzz_bad_directory.xls", WorkbookSheet::CannotOpen, 0}, // found by the fuzzer
    };
    for (const Case& c : cases) {
        const WorkbookSheet sheet = readWorkbookSheet(fixture(c.file), QStringLiteral("Sheet1"), 6);
        EXPECT_EQ(sheet.failure, c.failure) << c.file;
        EXPECT_EQ(sheet.rows.size(), c.rows) << c.file;
    }
}

TEST(Workbook, WritesNumbersAsPlainDigits) {
    const std::pair<double, const char*> cases[] = {
        {20170221, "20170221"},
        {1000.23, "1000.23"},
        {-0.0, "0"},
        {1e-7, "0.0000001"},
        {1e21, "1000000000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(plainNumberText(value), QString::fromLatin1(text)) << text;
}

// Files no spreadsheet program writes: each is read or refused within two seconds and without
// holding more than 256 MB, however its directory is linked or however many strings it holds.
TEST(Workbook, ReadsOrRefusesHostileFilesWithinBounds) {
    using namespace tdc::hostile;
    struct Case {
        const char* what;
        uint32_t entries;
        Shape shape;
        uint32_t strings;
        WorkbookSheet::Failure failure;
    };
    const Case cases[] = {
        // 60,000 entries chained through their siblings: the container library would recurse
        // once per entry and run out of stack.
        {"long sibling chain", 60000, Shape::Chain, 30, WorkbookSheet::CannotOpen},
        {"chain deeper than the walk allows", 1000, Shape::Chain, 30, WorkbookSheet::CannotOpen},
        {"entries linked in a circle", 5, Shape::Loop, 30, WorkbookSheet::CannotOpen},
        {"a large but shallow directory", 3000, Shape::Balanced, 30, WorkbookSheet::None},
        {"a short chain", 40, Shape::Chain, 30, WorkbookSheet::None},
        // 16.5 million one-letter shared strings in a 66 MB workbook.
        {"huge shared-string table", 3, Shape::Balanced, 16500000, WorkbookSheet::None},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("hostile.xls"));
        ASSERT_TRUE(
            write(path, compoundFile(directory(c.entries, c.shape), workbookStream(c.strings, "Sheet1", 2))))
            << c.what;
        resetPeak();
        const double before = megabytes("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        const WorkbookSheet sheet = readWorkbookSheet(path, QStringLiteral("Sheet1"), 6);
        // The sanitizers' checks take several times as long; the bound is the shipped build's.
#ifndef __SANITIZE_ADDRESS__
        EXPECT_LT(clock.elapsed(), 2000) << c.what;
#endif
        EXPECT_LT(megabytes("VmHWM:") - before, 256) << c.what;
        EXPECT_EQ(sheet.failure, c.failure) << c.what;
        if (c.failure != WorkbookSheet::None) continue;
        // Each cell names its string from the table's end: the last, the one before, ...
        ASSERT_EQ(sheet.rows.size(), 3u) << c.what;
        const auto letter = [&](uint32_t back) { return QString(QChar('A' + (c.strings - 1 - back) % 26)); };
        EXPECT_EQ(sheet.rows[0][0], letter(0)) << c.what;
        EXPECT_EQ(sheet.rows[2][5], letter(17 % c.strings)) << c.what;
    }
}
