#pragma once
// The dBase tables the channel side delivers every day, read as text: every value a trimmed
// string in GBK, deleted records skipped. A table that is cut short or whose header does not
// hold together is refused as a whole, so a damaged file never imports as a shorter one.

#include <QString>
#include <memory>
#include <stdexcept>

namespace tdc {

// A read that cannot give a value: the message says why, in Chinese.
class FileReadError : public std::runtime_error {
public:
    explicit FileReadError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Trims blanks and control characters at both ends: what the channel side pads its fields with.
QString trimmedField(const QString& text);

// dBase reader (TQvDBF).
class DbfTable {
public:
    DbfTable();
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // Opens the table and goes to its first live record; throws FileReadError when the file is
    // missing, damaged or cut short.
    void open(const QString& path);
    void close();

    bool atEnd() const;
    void next();
    // The current record's value of a column, trimmed; throws FileReadError for a column the
    // table lacks or bytes that are no GBK text.
    QString text(const QString& column) const;
    // The place of a column, found once for a whole file; -1 when the table lacks it.
    int fieldIndex(const QString& column) const;
    // The same value by the column's place; `column` names it in a refusal.
    QString text(int field, const QString& column) const;

private:
    void skipDeleted();
    struct Handle;
    std::unique_ptr<Handle> handle_;
    int record_ = 0;
    int count_ = 0;
};

} // namespace tdc
