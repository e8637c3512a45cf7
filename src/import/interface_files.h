#pragma once
// The day's interface files of the channel side, each a table of what the import needs to know:
// its columns (with what the help shows of them), its row checks in the order the operator
// meets them, the attributes each row sends and the messages. No widgets: the importer reads
// files, runs these tables and talks to the operator.

#include "platform/xml.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace tdc {

// One column of a file, as read and as the import help describes it.
struct FileColumn {
    const char* name;
    const char* label;
    const char* example;
    const char* flag; // "必填", "非必填" or ""
};

// One step of a row's checks. A step names its columns; it may apply only to rows whose
// `whenColumn` holds `whenValue` (the kinds of flows in one file have different rules).
struct RowCheck {
    enum Kind {
        Code,         // the text is one of `codes`, exactly
        OptionalCode, // empty, or one of `codes`
        HostCode,     // empty, or one of the codes the importing host accepts
        Whole,        // a 32-bit whole number (a failure is a format error)
        Number,       // a decimal number (a failure is a format error)
        Length8,      // exactly 8 characters
        OptionalDate, // empty, or a whole number (else a format error) of 8 characters
        NotAfter,     // when the second column is filled: first <= second as whole numbers
        Required,     // every column filled
        AnyOf,        // at least one of the columns filled
        SameAsFirst,  // the same text as in the file's first row
    };
    Kind kind;
    QStringList columns;
    QStringList codes = {};
    const char* message = ""; // the text after "第" + N; empty for the format-error kinds
    // Texts made once, not at every row of a file.
    QString whenColumn = {};
    QString whenValue = {};
};

// One attribute of a row's Item element; `mapped` columns are translated by the file's map.
struct ItemAttribute {
    const char* attribute;
    QString column; // null: the constant `constant`; a text made once, not at every row
    const char* constant = nullptr;
    bool mapped = false;
};

using FileRow = QHash<QString, QString>;

struct InterfaceFile {
    enum Reader { Dbf, Workbook };
    enum Extra { NoExtra, StoredSubscription, AccountSetLookup };
    int number;
    const char* box;    // the check box's caption in the file choice
    const char* prefix; // file name: prefix + yyyymmdd + extension
    const char* extension;
    const char* helpTitle;
    Reader reader;
    std::span<const FileColumn> columns;
    std::span<const RowCheck> checks;
    std::span<const ItemAttribute> item;
    // The gateway's side of a row that the tables cannot say: a stored-flow test, a lookup.
    Extra extra;
    const char* missingText;
    const char* waitText;
    const char* rowCaption;
    const char* callCaption;
    const char* successText;
    const char* method; // for the fee file: the method when the rows are not accruals

    QString fileName(const QString& dateText) const {
        return QString::fromUtf8(prefix) + dateText + QString::fromUtf8(extension);
    }
};

// The six files, in the order they are offered and imported.
std::span<const InterfaceFile> interfaceFiles();
const InterfaceFile& interfaceFile(int number);

// The investment-type codes that hosts accept in the project flows: the forfaiting frame takes
// only the first four.
QStringList investmentTypeCodes();
QStringList forfaitingInvestmentTypeCodes();

// The outcome of one row's checks: the text that follows "第" + N, or a format error.
struct RowVerdict {
    enum Kind { Pass, Refused, FormatError };
    Kind kind = Pass;
    QString message;
    bool passed() const { return kind == Pass; }
};

struct CheckContext {
    QStringList hostCodes;
    const FileRow* firstRow = nullptr; // null while the first row is checked
};

RowVerdict checkRow(const InterfaceFile& file, const FileRow& row, const CheckContext& context);

// A row's Item element, values as read (the project file's investment type translated).
void addItem(ItemsXml& items, const InterfaceFile& file, const FileRow& row);

// The business method that takes the whole file; for the fee file it depends on whether its
// rows are accruals ("1" in 是否计提), which all rows share.
QString methodOf(const InterfaceFile& file, const FileRow* firstRow);

// The text of the import help: one section per file, its columns aligned with blanks. Widths
// are measured by `widthOf` (a screen font's), by default in places of a fixed-pitch screen.
using TextWidth = std::function<int(const QString&)>;
QString importHelpText(const TextWidth& widthOf = {});

// Whether a text is a 32-bit whole number / a finite decimal number, as the checks read them.
bool isWholeNumber(const QString& text);
bool isDecimalNumber(const QString& text);

} // namespace tdc
