#pragma once
// A small writer of Excel 97-2003 workbooks inside their compound-document container, for the
// files that no spreadsheet program writes: directories chained or looped through their
// sibling links, and shared-string tables of millions of strings. The readers' tests and the
// fuzzer's seeds are made from it, so no such file is kept in the repository.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace tdc::hostile {

// One entry of the container's directory; links are entry numbers, `none` where there is none.
struct DirectoryEntry {
    static constexpr uint32_t none = 0xffffffff;
    QString name;
    uint8_t type = 2; // 1 storage, 2 stream, 5 root
    uint32_t left = none, right = none, child = none;
    bool workbook = false; // this entry holds the workbook stream
};

// The container with `workbook` as the stream of the entry that is marked so; entry 0 is the root.
QByteArray compoundFile(const std::vector<DirectoryEntry>& entries, const QByteArray& workbook);

// A workbook stream: `strings` one-letter shared strings, and a sheet named `sheet` with a
// header row and `rows` rows of six cells that use the table's last strings.
QByteArray workbookStream(uint32_t strings, const QString& sheet, int rows);

// A directory of `count` streams below the root, one of them the workbook, linked as a chain
// through their right siblings, as a balanced tree, or with the last linking back to the first.
enum class Shape { Chain, Balanced, Loop };
std::vector<DirectoryEntry> directory(uint32_t count, Shape shape);

bool write(const QString& path, const QByteArray& bytes);

} // namespace tdc::hostile
