/*
 * Builds .xls files in memory, byte by byte, whose directory or string table is awkward for a
 * reader. workbookStream makes the workbook's records and directory makes the entries that lead to
 * it, with the workbook placed last so that a search has to go through the links. compoundFile
 * puts both into one container and write stores it on disk. The sector positions are worked out
 * before anything is written, so the order stream, directory, allocation table must stay the same
 * in the layout and in the table.
 */
#include "hostile_workbooks.h"

#include <QFile>
#include <functional>

namespace tdc::hostile {

namespace {

constexpr uint32_t endOfChain = 0xfffffffe, freeSector = 0xffffffff, fatSector = 0xfffffffd;
constexpr int sectorSize = 4096; // version 4 containers, so that a large file needs few table sectors

void put16(QByteArray& out, uint32_t value) {
    out.append(char(value & 0xff)).append(char(value >> 8 & 0xff));
}
void put32(QByteArray& out, uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}
void set32(QByteArray& out, int at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char(value >> (8 * i) & 0xff);
}

// The length field has 16 bits, so data must stay below 65,536 bytes; the string table is cut into
// pieces well before that.
void record(QByteArray& out, uint16_t type, const QByteArray& data) {
    put16(out, type);
    put16(out, uint32_t(data.size()));
    out.append(data);
}

QByteArray bof(uint16_t kind) {
    QByteArray data;
    put16(data, 0x0600);
    put16(data, kind);
    data.append(12, '\0');
    return data;
}

// The one-letter string number `index`: "A" to "Z" in turn.
char letter(uint32_t index) {
    return char('A' + index % 26);
}

} // namespace

// strings must be at least 1, because the cells take a remainder by it. The sheet name gets one
// length byte and one byte per character, so it must be short and Latin-1.
QByteArray workbookStream(uint32_t strings, const QString& sheet, int rows) {
    QByteArray out;
    record(out, 0x0809, bof(0x0005));
    QByteArray boundSheet;
    put32(boundSheet, 0); // the sheet's offset, set below
    boundSheet.append('\0').append('\0').append(char(sheet.size())).append('\0').append(sheet.toLatin1());
    // The 4 skips the record's type and length, so this points at the offset field itself, which
    // set32 fills in once the sheet's position is known.
    const int boundSheetAt = int(out.size()) + 4;
    record(out, 0x0085, boundSheet);

    // The table, in records of at most 8,224 bytes; a four-byte string never crosses one.
    QByteArray piece;
    put32(piece, strings);
    put32(piece, strings);
    bool first = true;
    // The first piece starts with 8 bytes of counts and holds 2,054 strings, later ones 2,056.
    // 50,000 strings therefore make one first record and 24 continuations.
    for (uint32_t i = 0; i < strings; ++i) {
        if (piece.size() + 4 > 8224) {
            record(out, first ? 0x00fc : 0x003c, piece);
            first = false;
            piece.clear();
        }
        put16(piece, 1);
        piece.append('\0').append(letter(i));
    }
    record(out, first ? 0x00fc : 0x003c, piece);
    record(out, 0x000a, {});

    set32(out, boundSheetAt, uint32_t(out.size()));
    record(out, 0x0809, bof(0x0010));
    // Writes one row more than asked for, as row 0 comes on top of the rows counted.
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column < 6; ++column) {
            QByteArray cell;
            put16(cell, uint32_t(row));
            put16(cell, uint32_t(column));
            put16(cell, 0);
            // Indexes run backwards from the table's end, so even the first cell needs the last
            // string. With 30 strings, cell (0, 0) takes index 29, the letter D.
            put32(cell, strings - 1 - uint32_t((row * 6 + column) % strings));
            record(out, 0x00fd, cell);
        }
    record(out, 0x000a, {});
    return out;
}

// count must be at least 1, since entry 0 is the root and entry count becomes the workbook.
std::vector<DirectoryEntry> directory(uint32_t count, Shape shape) {
    std::vector<DirectoryEntry> entries(count + 1);
    entries[0].name = QStringLiteral("Root Entry");
    entries[0].type = 5;
    for (uint32_t i = 1; i <= count; ++i)
        entries[i].name = QStringLiteral("E%1").arg(i);
    entries[count].name = QStringLiteral("Workbook");
    entries[count].workbook = true;
    if (shape == Shape::Balanced) {
        // Takes the middle entry as parent, so the depth grows only with the logarithm: for 1 to
        // 3, entry 2 is on top with 1 and 3 beside it.
        std::function<uint32_t(uint32_t, uint32_t)> tree = [&](uint32_t low, uint32_t high) {
            if (low > high) return DirectoryEntry::none;
            const uint32_t middle = low + (high - low) / 2;
            entries[middle].left = middle > low ? tree(low, middle - 1) : DirectoryEntry::none;
            entries[middle].right = tree(middle + 1, high);
            return middle;
        };
        entries[0].child = tree(1, count);
    } else {
        // Each entry hangs to the right of the one before, so the tree is as deep as it has
        // entries. Loop also ties the last back to the first, and following the links never ends.
        entries[0].child = 1;
        for (uint32_t i = 1; i < count; ++i)
            entries[i].right = i + 1;
        if (shape == Shape::Loop) entries[count].right = 1;
    }
    return entries;
}

QByteArray compoundFile(const std::vector<DirectoryEntry>& entries, const QByteArray& workbook) {
    QByteArray stream = workbook;
    // A stream below the cutoff would live in the mini stream, which this writer does not make.
    if (stream.size() < sectorSize) stream.append(sectorSize - stream.size(), '\0');
    const uint32_t streamSectors = uint32_t((stream.size() + sectorSize - 1) / sectorSize);
    const uint32_t directorySectors = uint32_t((entries.size() * 128 + sectorSize - 1) / sectorSize);
    uint32_t fatSectors = 1;
    // The table must also cover its own sectors, hence fatSectors on both sides. With 1,024
    // sectors of stream and directory, one table sector is too small by one entry, and two are
    // needed.
    while (uint64_t(fatSectors) * (sectorSize / 4) < streamSectors + directorySectors + fatSectors)
        ++fatSectors;
    const uint32_t directoryStart = streamSectors, fatStart = streamSectors + directorySectors;

    QByteArray out;
    out.append("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8).append(16, '\0');
    put16(out, 0x003e);
    put16(out, 0x0004);
    put16(out, 0xfffe);
    put16(out, 12);
    put16(out, 6);
    out.append(6, '\0');
    put32(out, directorySectors);
    put32(out, fatSectors);
    put32(out, directoryStart);
    put32(out, 0);
    put32(out, 4096);
    put32(out, endOfChain);
    put32(out, 0);
    put32(out, endOfChain);
    put32(out, 0);
    // The header has room for 109 table sectors and no continuation is written, so the container
    // must not need more.
    for (uint32_t i = 0; i < 109; ++i)
        put32(out, i < fatSectors ? fatStart + i : freeSector);
    out.append(sectorSize - out.size(), '\0');

    out.append(stream);
    out.append(int(streamSectors) * sectorSize - stream.size(), '\0');

    for (const DirectoryEntry& entry : entries) {
        QByteArray e;
        // At 31 characters, at least two zero bytes remain in the 64-byte field to end the name.
        const QString name = entry.name.left(31);
        for (QChar c : name)
            put16(e, c.unicode());
        e.append(64 - e.size(), '\0');
        put16(e, uint32_t(name.size() + 1) * 2);
        e.append(char(entry.type)).append('\1');
        put32(e, entry.left);
        put32(e, entry.right);
        put32(e, entry.child);
        e.append(36, '\0');
        put32(e, entry.workbook ? 0 : endOfChain);
        // The size includes the padding up to the cutoff but not the filling of the last sector.
        put32(e, entry.workbook ? uint32_t(stream.size()) : 0);
        put32(e, 0);
        out.append(e);
    }
    out.append(int(directorySectors) * sectorSize - int(entries.size()) * 128, '\0');

    // One entry per sector in file order, each naming the next sector of its chain; the rest of
    // the table is marked free.
    QByteArray fat;
    for (uint32_t i = 0; i < streamSectors; ++i)
        put32(fat, i + 1 < streamSectors ? i + 1 : endOfChain);
    for (uint32_t i = 0; i < directorySectors; ++i)
        put32(fat, i + 1 < directorySectors ? directoryStart + i + 1 : endOfChain);
    for (uint32_t i = 0; i < fatSectors; ++i)
        put32(fat, fatSector);
    while (fat.size() < int(fatSectors) * sectorSize)
        put32(fat, freeSector);
    out.append(fat);
    return out;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace tdc::hostile
