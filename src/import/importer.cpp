/*
 * Carries an import from the operator's choices to the gateway call. acImportExecute asks for
 * directory, date and files, importFiles walks the chosen ones, and importTable or importWorkbook
 * reads one file, puts its rows through checkRow, gathers them with addItem and sends them
 * together at the end. The rows go out only after the last one has passed, so a bad row leaves its
 * whole file unsent. FImportOK carries a table file's outcome back to importFiles, which skips the
 * files after a failure.
 */
#include "import/importer.h"

#include "import/file_select_dialogs.h"
#include "import/interface_files.h"
#include "platform/dbf_reader.h"
#include "platform/gateway_client.h"
#include "platform/message_box.h"
#include "platform/wait_form.h"
#include "platform/xls_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QWidget>

namespace tdc {

namespace {

const QString prompt = QStringLiteral("提示");
const QString flowCaption = QStringLiteral("导入资金参与流水数据");

// The text has to begin with 行, since only 第 and the number are put before it: row 3 with 行日期格式非法！
// reads 第3行日期格式非法！.
QString rowMessage(int row, const QString& text) {
    return QStringLiteral("第") + QString::number(row) + text;
}

QString formatError(int row) {
    return rowMessage(row, QStringLiteral("行数据格式错误！"));
}

// Keeps the wait window painted while a long file is read; the operator's input waits.
void keepPainted(int row) {
    // Runs at rows 200, 400 and so on. Leaving user input out keeps a click from starting a second
    // import while this one is halfway; such input stays queued for a later, ordinary event loop.
    if (row % 200 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TdythImporter::TdythImporter(QWidget* host, std::function<void()> refresh, QStringList investmentTypes)
    : QObject(host), host_(host), refresh_(std::move(refresh)),
      investmentTypes_(investmentTypes.isEmpty() ? investmentTypeCodes() : std::move(investmentTypes)) {}

// A cancel in either dialog returns before the refresh, as nothing was imported. After importFiles
// the refresh runs whatever FImportOK says, because files ahead of a failing one may already be
// stored.
void TdythImporter::acImportExecute() {
    FImportOK = true;
    QString dir, dateText, flags;
    if (!SelectTdythImportDir(dir, dateText)) return;
    FImportDir = dir;
    // importFiles joins directory and file name as plain text, so the separator must be there.
    // Both forms are tested because a Windows path may end in either.
    if (!FImportDir.endsWith(QDir::separator()) && !FImportDir.endsWith(u'/'))
        FImportDir += QDir::separator();
    if (!SelectTdythImportFiles(FImportDir, dateText, flags)) return;
    importFiles(FImportDir, dateText, flags);
    if (refresh_) refresh_();
}

void TdythImporter::importFiles(const QString& directory, const QString& dateText, const QString& flags) {
    using Importer = void (TdythImporter::*)(const QString&);
    // The order must follow the file numbers, because the loop picks the method with number - 1:
    // file 6 takes the last entry, zjsfzlsImport.
    static const Importer importers[] = {&TdythImporter::zjcytcImport, &TdythImporter::fyxxImport,
                                         &TdythImporter::lccpImport,   &TdythImporter::xmtzlsImport,
                                         &TdythImporter::xmtzllImport, &TdythImporter::zjsfzlsImport};
    // A failure left over from an earlier run would otherwise make the loop skip every file.
    FImportOK = true;
    for (const InterfaceFile& file : interfaceFiles()) {
        // Character number - 1 of the flags belongs to the file: with 100010, files 1 and 5 run.
        // Past the end of a shorter text mid gives an empty string, which counts as not chosen.
        if (flags.mid(file.number - 1, 1) != u"1" || !FImportOK) continue;
        (this->*importers[file.number - 1])(directory + file.fileName(dateText));
    }
}

void TdythImporter::zjcytcImport(const QString& fileName) {
    importTable(interfaceFile(1), fileName);
}
void TdythImporter::fyxxImport(const QString& fileName) {
    importTable(interfaceFile(2), fileName);
}
void TdythImporter::lccpImport(const QString& fileName) {
    importTable(interfaceFile(3), fileName);
}
void TdythImporter::xmtzlsImport(const QString& fileName) {
    importTable(interfaceFile(4), fileName);
}
void TdythImporter::xmtzllImport(const QString& fileName) {
    importTable(interfaceFile(5), fileName);
}
void TdythImporter::zjsfzlsImport(const QString& fileName) {
    importWorkbook(interfaceFile(6), fileName);
}

// FImportOK is cleared first and set again only after the gateway has accepted the file, so each
// early return counts as a failure without having to say so.
void TdythImporter::importTable(const InterfaceFile& file, const QString& fileName) {
    FImportOK = false;
    const QString rowCaption = QString::fromUtf8(file.rowCaption);
    if (!QFileInfo::exists(fileName)) {
        msgBox(QString::fromUtf8(file.missingText), prompt, MsgWarning);
        return;
    }
    WaitForm wait(QString::fromUtf8(file.waitText), host_);
    DbfTable table;
    try {
        table.open(fileName);
    } catch (const FileReadError& error) {
        msgBox(QStringLiteral("文件[") + fileName + QStringLiteral("]无法读取：") + error.message(),
               rowCaption, MsgWarning);
        return;
    }

    // All rows of the file in one parameter text; a file without rows sends an empty one.
    ItemsXml items;
    // A copy of row 1: checkRow compares later rows with it, and methodOf reads it to choose the
    // gateway method.
    FileRow first;
    // The rows reach the gateway only after the loop, so a number repeated within the file has to
    // be caught here.
    QSet<QString> subscriptions; // flow numbers of this file's capital participations
    // Whether a capital participation's flow number is stored already, asked for its row as it
    // is read: the first stored one ends the file, named by its row.
    const auto storedSubscription = [&](int n, const QString& lsbh) {
        // The sentence is built only for the row that ends the file.
        const auto exists = [&] {
            msgBox(rowMessage(n, QStringLiteral("行申购流水编号") + lsbh + QStringLiteral("已存在")),
                   flowCaption, MsgWarning);
            return true;
        };
        if (subscriptions.contains(lsbh)) return exists();
        subscriptions.insert(lsbh);
        const CallResult stored =
            invoke(QStringLiteral("Tdyth_Check_SGlsbh"), Xml().set(u"lsbh", lsbh), flowCaption);
        // A refusal with a reason ends the file; one without lets the row pass.
        if (!stored.ok()) return !stored.error.isEmpty();
        // A CNT of 0, or one that does not read as a number, lets the row pass; 1 or more ends the
        // file.
        if (stored.first(u"CNT").toInt() <= 0) return false;
        return exists();
    };
    // The file's columns, found once.
    QList<std::pair<QString, int>> columns;
    for (const FileColumn& column : file.columns) {
        const QString name = QString::fromLatin1(column.name);
        columns.append({name, table.fieldIndex(name)});
    }
    // Counts data rows from 1. If it is still 0 after the loop, methodOf gets no first row.
    int n = 0;
    // One row's table, filled anew at every row: every row has the same columns.
    FileRow row;
    for (; !table.atEnd(); table.next()) {
        ++n;
        keepPainted(n);
        try {
            for (const auto& [name, field] : columns)
                row[name] = table.text(field, name);
        } catch (const FileReadError&) {
            msgBox(formatError(n), rowCaption, MsgWarning);
            return;
        }
        // Row 1 gets nothing to compare with, since `first` is filled only further down, once that
        // row has passed.
        const RowVerdict verdict = checkRow(file, row, {investmentTypes_, n == 1 ? nullptr : &first});
        if (!verdict.passed()) {
            msgBox(verdict.kind == RowVerdict::FormatError ? formatError(n) : rowMessage(n, verdict.message),
                   rowCaption, MsgWarning);
            return;
        }
        // Comes after the row's own checks, so no gateway call is spent on a row that fails them.
        // The order of the conditions matters too: storedSubscription records the number and makes
        // a call, so it must not run for SH or FH rows.
        if (file.extra == InterfaceFile::StoredSubscription && row.value(QStringLiteral("LSLB")) == u"SG"
            && storedSubscription(n, row.value(QStringLiteral("LSBH"))))
            return;
        if (n == 1) first = row;
        addItem(items, file, row);
    }
    table.close();
    const CallStatus result =
        send(methodOf(file, n > 0 ? &first : nullptr), items.take(), QString::fromUtf8(file.callCaption));
    // FImportOK is still false here, which makes importFiles skip the files that follow.
    if (!result.ok()) return;
    FImportOK = true;
    wait.setText(QString::fromUtf8(file.successText));
}

void TdythImporter::importWorkbook(const InterfaceFile& file, const QString& fileName) {
    const QString caption = QString::fromUtf8(file.rowCaption);
    const QString fileCaption = QStringLiteral("导入资金收付流水接口数据");
    if (!QFileInfo::exists(fileName)) {
        msgBox(QString::fromUtf8(file.missingText), prompt, MsgWarning);
        return;
    }
    // Declared before the wait window and therefore destroyed after it: the host is repainted once
    // that object is gone, on every return from here on.
    struct Repaint {
        QWidget* host;
        ~Repaint() {
            if (host) host->repaint();
        }
    } repaint{host_};
    WaitForm wait(QString::fromUtf8(file.waitText), host_);
    const WorkbookSheet sheet =
        readWorkbookSheet(fileName, QStringLiteral("Sheet1"), int(file.columns.size()));
    if (sheet.failure == WorkbookSheet::CannotOpen) {
        msgBox(QStringLiteral("文件[") + fileName + QStringLiteral("]无法打开。可能文件已损坏或者被占用"),
               fileCaption, MsgWarning);
        return;
    }
    if (sheet.failure == WorkbookSheet::FormatMismatch) {
        msgBox(QStringLiteral("文件[") + fileName
                   + QStringLiteral("]读取错误，格式不匹配。请检查文件格式是否正确"),
               fileCaption, MsgWarning);
        return;
    }

    ItemsXml items;
    // The first row is the header; N is the row's number in the sheet.
    for (size_t index = 1; index < sheet.rows.size(); ++index) {
        // Index 1 is sheet row 2, so a message names the row by the number the operator sees in
        // the sheet.
        const int n = int(index) + 1;
        keepPainted(n);
        FileRow row;
        // Cells are matched to columns by position: the first is ZTBH, the second PZRQ. The
        // header's texts are not compared here, so the order in cashColumns has to match the
        // sheet.
        for (int column = 0; column < int(file.columns.size()); ++column)
            row.insert(QString::fromUtf8(file.columns[size_t(column)].name),
                       trimmedField(sheet.rows[index].value(column)));
        const RowVerdict verdict = checkRow(file, row, {investmentTypes_, nullptr});
        if (!verdict.passed()) {
            msgBox(verdict.kind == RowVerdict::FormatError ? formatError(n) : rowMessage(n, verdict.message),
                   caption, MsgWarning);
            return;
        }
        // A product code that the gateway knows names the row's account set.
        const CallResult fund =
            invoke(QStringLiteral("GetFundInfo_ztbh"), Xml().set(u"CPDM", row.value(QStringLiteral("CPDM"))),
                   host_->windowTitle());
        // A refusal without a reason goes on, like an answer without rows, and keeps the ZTBH read
        // from the sheet.
        if (!fund.ok() && !fund.error.isEmpty()) return;
        // Has to happen before addItem, which sends ZTBH as fundid. With 2031 in the sheet and
        // 2040 as l_fundid, 2040 is sent.
        if (fund.ok() && fund.rowCount() > 0)
            row.insert(QStringLiteral("ZTBH"), fund.first(u"l_fundid").toString());
        addItem(items, file, row);
    }
    const CallStatus result =
        send(QString::fromUtf8(file.method), items.take(), QString::fromUtf8(file.callCaption));
    if (!result.ok()) return;
    wait.setText(QString::fromUtf8(file.successText));
}

} // namespace tdc
