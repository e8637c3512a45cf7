/*
 * Writes a grid into an .xlsx workbook through libxlsxwriter. exportGrid asks for the path and
 * reports failures, and writeWorkbook checks the limits, fills a temporary file and renames it
 * over the target. In between, writeSheet first settles for each shown column how its cells are
 * written and with which format, then runs through the rows using those decisions. The workbook
 * owns the sheet and its formats, so they are usable only until workbook_close, which must come
 * before the rename because it completes the file.
 */
#include "excel_export.h"

#include "platform/data_grid.h"
#include "platform/message_box.h"
#include "platform/settings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace tdc {

namespace {

bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// Replaces one character by one, so the length stays the same: "a/b" becomes "a_b". Control
// characters go too, whatever the forbidden set holds.
QString replaced(const QString& text, QStringView forbidden) {
    QString out = text;
    for (QChar& c : out)
        if (isControl(c) || forbidden.contains(c)) c = u'_';
    return out;
}

// Every character of a literal, escaped so the spreadsheet shows it as it is.
QString literal(QStringView text) {
    QString out;
    for (QChar c : text)
        out += u'\\' + QString(c);
    return out;
}

// Converts one section by taking everything from the first to the last of "#0,." as the number and
// the rest as literal text. For ",0.0###%" the number is ",0.0###", which becomes "#,##0.0###",
// and the suffix becomes "\%".
QString spreadsheetSection(QStringView text) {
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (QStringView(u"#0,.").contains(text[i])) {
            if (first < 0) first = i;
            last = i;
        }
    // A section without any digit mark is plain text, and an empty one stays empty.
    if (first < 0) return literal(text);
    const QStringView body = text.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(u'.');
    const QStringView integer = point < 0 ? body : body.left(point);
    const QStringView decimals = point < 0 ? QStringView() : body.mid(point + 1);
    const int zeros = int(integer.count(u'0'));
    QString digits;
    // A comma anywhere in the integer part means grouping by thousands. At least four places are
    // needed to show where it goes: ",0" has one zero, so "###0" is built and the comma lands at 4
    // - 3 = 1, giving "#,##0".
    if (integer.contains(u',')) {
        const int length = qMax(zeros, 4);
        digits = QString(length - zeros, u'#') + QString(zeros, u'0');
        digits.insert(length - 3, u',');
    } else {
        digits = zeros == 0 ? QStringLiteral("#") : QString(zeros, u'0');
    }
    int required = 0, optional = 0;
    for (QChar c : decimals) {
        if (c == u'0') {
            // A "0" makes the optional places before it required as well: in ".#0" the "#" counts
            // 1 optional, then the "0" makes 2 required, giving ".00".
            required += optional + 1;
            optional = 0;
        } else if (c == u'#') {
            ++optional;
        }
    }
    if (required + optional > 0) digits += u'.' + QString(required, u'0') + QString(optional, u'#');
    return literal(text.left(first)) + digits + literal(text.mid(last + 1));
}

// The double nearest to an amount. Units below 2^53 and a power of ten up to 10^22 are both
// exact doubles, so one division rounds correctly; anything larger goes through its text.
double toNumber(const Decimal& value) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr Int128 exact = Int128(1) << 53;
    const Int128 units = value.units();
    // 12.34 has units 1234 and scale 2 and becomes 1234.0 / 100.0. The scale test also keeps the
    // index inside the table.
    if (units > -exact && units < exact && value.scale() >= 0 && value.scale() <= 22)
        return double(static_cast<long long>(units)) / powers[value.scale()];
    return value.toDouble();
}

// How one column's cells go into the sheet.
enum class CellKind { Missing, Serial, Check, Caption, Number, Date, Text };

// The place in the list of these is the sheet column, while column is the grid's own index and
// field the index in the record set. The format belongs to the workbook and is not freed here.
struct ExportColumn {
    int column = -1;
    int field = -1;
    CellKind kind = CellKind::Missing;
    lxw_format* format = nullptr;
    QHash<QString, QByteArray> captions; // each key's caption, converted once
};

// Flags without a horizontal centre or right part, vertical ones included, end up as left.
uint8_t excelAlignment(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) return LXW_ALIGN_CENTER;
    if (alignment & Qt::AlignRight) return LXW_ALIGN_RIGHT;
    return LXW_ALIGN_LEFT;
}

// The path named is the one the operator chose, not the temporary file on which the library
// reported the error.
QString failure(const QString& path, lxw_error error) {
    return QStringLiteral("导出失败：无法写入文件“%1”（%2）")
        .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error)));
}

// Fills the sheet; the first error ends the writing.
lxw_error writeSheet(lxw_workbook* book, lxw_worksheet* sheet, const DataGrid& grid, const QString& title) {
    const QList<int> shown = grid.visibleColumns();
    const RecordSetPtr records = grid.dataSet() ? grid.dataSet()->recordSet() : nullptr;

    lxw_format* titleFormat = workbook_add_format(book);
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);
    lxw_format* headerFormat = workbook_add_format(book);
    format_set_bold(headerFormat);
    format_set_align(headerFormat, LXW_ALIGN_CENTER);
    format_set_align(headerFormat, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(headerFormat, LXW_BORDER_THIN);
    format_set_bg_color(headerFormat, 0xE8E8E8);

    std::vector<ExportColumn> columns;
    columns.reserve(size_t(shown.size()));
    QHash<QString, lxw_format*> formats;
    int frozenShown = 0;
    for (int c : shown) {
        const GridColumn* column = grid.column(c);
        ExportColumn out;
        out.column = c;
        // Counts only frozen columns that are shown: with three frozen and one of them hidden, the
        // sheet freezes two.
        if (c < grid.frozenColumns()) ++frozenShown;
        QString numberFormat;
        if (column->isSerialNumber()) {
            out.kind = CellKind::Serial;
        } else if (column->isCheckBox()) {
            // The field is looked up only when the column is neither a serial number nor a check
            // box. If there are no records or no such field, the kind stays Missing: the column
            // keeps its header and width, but its cells stay blank.
            out.kind = CellKind::Check;
        } else if (records && (out.field = records->fieldIndex(column->fieldName())) >= 0) {
            const Field& field = records->field(out.field);
            // Keys are tested before the field type, so a coded column shows its captions even
            // when the codes are numbers or dates.
            if (!column->keyList().isEmpty()) {
                out.kind = CellKind::Caption;
            } else if (field.type == FieldType::Date) {
                out.kind = CellKind::Date;
                numberFormat = QStringLiteral("yyyy-mm-dd");
            } else if (field.type == FieldType::Text) {
                out.kind = CellKind::Text;
                numberFormat = QStringLiteral("@"); // typed-over codes stay text too
            } else {
                out.kind = CellKind::Number;
                const QString shownFormat = grid.effectiveFormat(c);
                if (!shownFormat.isEmpty())
                    numberFormat = spreadsheetNumberFormat(shownFormat);
                else if (field.type == FieldType::Decimal && field.scale > 0)
                    numberFormat = u"0." + QString(field.scale, u'0');
                else
                    numberFormat = QStringLiteral("0");
            }
        }
        // Columns that look alike share one format: the library finds the index of a format equal
        // to an earlier one by hashing it again for every cell.
        const QString look = QString::number(excelAlignment(column->alignment())) + u'|'
                             + QString::number(column->wordWrap()) + u'|' + numberFormat;
        // A look not seen before enters the hash as a null pointer. The reference lets the new
        // format be stored straight into that entry, and it must not be used after another
        // insertion.
        lxw_format*& format = formats[look];
        if (!format) {
            format = workbook_add_format(book);
            format_set_align(format, excelAlignment(column->alignment()));
            if (column->wordWrap()) format_set_text_wrap(format);
            if (!numberFormat.isEmpty()) format_set_num_format(format, numberFormat.toUtf8().constData());
        }
        out.format = format;
        // The count so far is the next sheet column, so hidden grid columns leave no gaps.
        const lxw_col_t index = lxw_col_t(columns.size());
        if (lxw_error e = worksheet_set_column(sheet, index, index, column->width() / 7.0 + 0.7, nullptr))
            return e;
        columns.push_back(out);
    }

    if (lxw_error e = worksheet_write_string(sheet, 0, 0, title.toUtf8().constData(), titleFormat)) return e;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QByteArray text = grid.column(columns[i].column)->title().toUtf8();
        if (lxw_error e = worksheet_write_string(sheet, 1, lxw_col_t(i), text.constData(), headerFormat))
            return e;
    }
    // Keeps the title row and the header row in view, along with the frozen columns.
    worksheet_freeze_panes(sheet, 2, lxw_col_t(frozenShown));

    const QDate firstSerialDate(1900, 3, 1); // earlier day numbers mean other days in a workbook
    const int rows = grid.rowCount();
    // Rows must be written from top to bottom: with constant_memory the library puts a row on disk
    // once a later one begins, and cells can no longer be added to it. Title and header therefore
    // come first, and grid row 0 lands on sheet row index 2.
    for (int row = 0; row < rows; ++row) {
        const lxw_row_t r = lxw_row_t(row + 2);
        for (size_t i = 0; i < columns.size(); ++i) {
            // Not const, because the caption cache in the column fills up as rows are written.
            ExportColumn& column = columns[i];
            const lxw_col_t c = lxw_col_t(i);
            lxw_error e = LXW_NO_ERROR;
            switch (column.kind) {
            case CellKind::Missing:
                break;
            case CellKind::Serial:
                e = worksheet_write_number(sheet, r, c, row + 1, column.format);
                break;
            case CellKind::Check:
                if (grid.column(column.column)->checkCell(row).checked)
                    e = worksheet_write_string(sheet, r, c, "√", column.format);
                break;
            case CellKind::Caption: {
                // The record set cannot be null here, since only a field found in it leads to this
                // kind; the same holds for numbers, dates and texts.
                const Value value = records->value(row, column.field);
                if (value.isNull()) break;
                const QString key = value.toString();
                // A key is converted at its first appearance and then reused, so a column with
                // 100,000 rows and five keys asks for five captions.
                auto caption = column.captions.find(key);
                if (caption == column.captions.end())
                    caption =
                        column.captions.insert(key, grid.column(column.column)->captionOf(key).toUtf8());
                e = worksheet_write_string(sheet, r, c, caption->constData(), column.format);
                break;
            }
            case CellKind::Number: {
                const Value value = records->value(row, column.field);
                // A null leaves the cell empty instead of writing 0, which would count in an
                // average.
                if (!value.isNull())
                    e = worksheet_write_number(sheet, r, c, toNumber(value.toDecimal()), column.format);
                break;
            }
            case CellKind::Date: {
                const Value value = records->value(row, column.field);
                if (value.isNull()) break;
                const QDate date = value.toDate();
                // 1 March 1900 is written as a day number, 28 February 1900 as the text
                // "1900-02-28", because spreadsheets count a 29 February 1900 that never existed.
                if (date >= firstSerialDate)
                    e = worksheet_write_number(sheet, r, c, daySerial(date), column.format);
                else
                    e = worksheet_write_string(sheet, r, c, date.toString(u"yyyy-MM-dd").toUtf8().constData(),
                                               column.format);
                break;
            }
            case CellKind::Text:
                // A null pointer leaves the cell blank.
                if (const char* text = records->utf8(row, column.field))
                    e = worksheet_write_string(sheet, r, c, text, column.format);
                break;
            }
            // The library also refuses single cells, for example a text that is too long, and that
            // fails the whole export instead of dropping the cell.
            if (e != LXW_NO_ERROR) return e;
        }
    }
    return LXW_NO_ERROR;
}

} // namespace

// Sections are converted one by one and keep their order, because their position decides whether
// they apply to positive, negative or zero values.
QString spreadsheetNumberFormat(QStringView format) {
    QStringList sections;
    for (QStringView section : format.split(u';'))
        sections << spreadsheetSection(section);
    return sections.join(u';');
}

// The length is measured in UTF-8 bytes, not characters: 67 Chinese characters of three bytes take
// 201, so one is dropped. A surrogate pair is removed whole, since half of one is no valid
// character.
QString exportFileName(const QString& title) {
    // Leading dots are removed because they would make the file hidden on Unix systems.
    QString name = replaced(title, u"/\\:*?\"<>|").trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // File names hold at most 255 bytes; leave room for the extension and a temporary suffix.
    while (name.toUtf8().size() > 200)
        name.chop(name.size() > 1 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    // Reached by a title of nothing but blanks or dots.
    if (name.isEmpty()) name = QStringLiteral("导出");
    return name + u".xlsx";
}

QString sheetName(const QString& title) {
    QString name = replaced(title, u"[]:*?/\\").trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    // Trailing apostrophes are removed after the cut, because the cut itself can leave one at the
    // end, and a sheet name may neither start nor end with one.
    if (name.size() > LXW_SHEETNAME_MAX) {
        name.truncate(LXW_SHEETNAME_MAX);
        // The cut may fall inside a surrogate pair; the half left over is dropped.
        if (name.at(name.size() - 1).isHighSurrogate()) name.chop(1);
    }
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

ExportResult writeWorkbook(const DataGrid& grid, const QString& title, const QString& path) {
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return {false,
                QStringLiteral("导出失败：文件夹“%1”不存在").arg(QDir::toNativeSeparators(folder.path()))};
    // The 2 stands for the title and header rows. The limits are checked before any file is
    // created.
    if (grid.rowCount() + 2 > LXW_ROW_MAX)
        return {false,
                QStringLiteral("导出失败：共 %1 行，超过了一张工作表能容纳的行数").arg(grid.rowCount())};
    if (grid.visibleColumns().size() > LXW_COL_MAX)
        return {false, QStringLiteral("导出失败：列数超过了一张工作表能容纳的列数")};

    // The workbook is written beside the target and renamed over it only when complete.
    QTemporaryFile temp(folder.filePath(u'.' + target.fileName() + u".XXXXXX"));
    if (!temp.open())
        return {false, QStringLiteral("导出失败：无法在文件夹“%1”中写入文件（%2）")
                           .arg(QDir::toNativeSeparators(folder.path()), temp.errorString())};
    // Closing releases the handle but keeps the file, so the library can open it by name. The
    // temporary object must outlive the writing: its destructor removes the file, which cleans up
    // after the error returns below.
    temp.close();
    const QByteArray tempName = QFile::encodeName(temp.fileName());

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go straight to disk: 100,000 rows stay small
    lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
    if (!book) return {false, failure(path, LXW_ERROR_MEMORY_MALLOC_FAILED)};
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName(title).toUtf8().constData());
    // A refused sheet comes back as null without an error code, so one is supplied here.
    lxw_error error = sheet ? writeSheet(book, sheet, grid, title) : LXW_ERROR_SHEETNAME_ALREADY_USED;
    // Closing runs after a failed writeSheet too, since it also frees the workbook. Its own error
    // counts only when none came before, so the first cause is the one shown.
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) return {false, failure(path, error)};

    // The new file is readable as an existing one was, or as a new file normally is.
    QFile::setPermissions(temp.fileName(), target.exists() ? target.permissions()
                                                           : QFile::ReadOwner | QFile::WriteOwner
                                                                 | QFile::ReadGroup | QFile::ReadOther);
    // The rename replaces an existing target in one step. It works only within one file system,
    // which is why the temporary file lies in the target's folder.
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return {false,
                QStringLiteral("导出失败：无法写入文件“%1”（%2）")
                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)))};
    return {true, {}};
}

bool exportGrid(const DataGrid& grid, const QString& title, QWidget* parent, const QString& fileName) {
    const QString folder = readIniValue(QStringLiteral("Export"), QStringLiteral("Folder"),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .toString();
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("导出"),
        QDir(folder).filePath(exportFileName(fileName.isEmpty() ? title : fileName)),
        QStringLiteral("Excel 工作簿 (*.xlsx)"));
    // An empty path means the operator cancelled, which returns false without a message.
    if (path.isEmpty()) return false;
    if (!path.endsWith(u".xlsx", Qt::CaseInsensitive)) path += u".xlsx";

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExportResult result = writeWorkbook(grid, title, path);
    // Restored before the message box opens, so the operator does not answer it under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        msgBox(result.error, QStringLiteral("导出"), MsgError);
        return false;
    }
    // The folder is remembered only after a successful export and is where the next dialog starts.
    writeIniValue(QStringLiteral("Export"), QStringLiteral("Folder"), QFileInfo(path).absolutePath());
    return true;
}

} // namespace tdc
