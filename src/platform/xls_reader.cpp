#include "platform/xls_reader.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <gsf/gsf.h>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tdc {

namespace {

// A workbook stream larger than this is no interface file of a day.
constexpr gsf_off_t maximumStream = 64LL * 1024 * 1024;

enum Record : unsigned {
    Bof = 0x0809,
    Eof = 0x000a,
    BoundSheet = 0x0085,
    Sst = 0x00fc,
    Continue = 0x003c,
    LabelSst = 0x00fd,
    Label = 0x0204,
    Number = 0x0203,
    Rk = 0x027e,
    MulRk = 0x00bd,
    Formula = 0x0006,
    String = 0x0207,
    BoolErr = 0x0205,
};

struct Damaged {};

unsigned u16(const uchar* p) {
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}
quint32 u32(const uchar* p) {
    return quint32(u16(p)) | quint32(u16(p + 2)) << 16;
}

// Bytes of one logical record that may run on over CONTINUE records: a string's characters
// that cross into the next piece are preceded there by a fresh byte saying their width.
class Pieces {
public:
    void add(const uchar* data, size_t size) { pieces_.push_back({data, size}); }

    uchar byte() {
        settle();
        return pieces_[index_].first[offset_++];
    }
    unsigned word() {
        const unsigned low = byte();
        return low | unsigned(byte()) << 8;
    }
    quint32 dword() {
        const quint32 low = word();
        return low | quint32(word()) << 16;
    }
    // Where the next byte is, as a distance from the first piece's start: pieces lie in one
    // stream in order, so a distance names one piece and a place in it.
    quint32 position() {
        settle();
        return quint32(pieces_[index_].first + offset_ - pieces_.front().first);
    }
    void seek(quint32 position) {
        const uchar* at = pieces_.front().first + position;
        const auto after =
            std::upper_bound(pieces_.begin(), pieces_.end(), at,
                             [](const uchar* p, const auto& piece) { return p < piece.first; });
        index_ = size_t(after - pieces_.begin()) - 1;
        offset_ = size_t(at - pieces_[index_].first);
    }
    void skip(quint64 count) {
        while (count > 0) {
            settle();
            const quint64 step = std::min<quint64>(count, pieces_[index_].second - offset_);
            offset_ += size_t(step);
            count -= step;
        }
    }
    // `count` characters, 8 or 16 bits wide, switching width where a piece ends.
    QString characters(unsigned count, bool wide) {
        QString text;
        text.reserve(int(std::min<unsigned>(count, 4096)));
        walkCharacters(count, wide, [&](const uchar* p, size_t fit, bool w) {
            for (size_t i = 0; i < fit; ++i)
                text.append(QChar(char16_t(w ? u16(p + 2 * i) : p[i])));
        });
        return text;
    }
    void skipCharacters(unsigned count, bool wide) {
        walkCharacters(count, wide, [](const uchar*, size_t, bool) {});
    }

private:
    template <typename Take> void walkCharacters(unsigned count, bool wide, Take take) {
        while (count > 0) {
            if (offset_ >= pieces_[index_].second) {
                if (!advance()) throw Damaged();
                wide = (byte() & 1) != 0;
            }
            const size_t left = pieces_[index_].second - offset_;
            const size_t width = wide ? 2 : 1;
            const size_t fit = std::min<size_t>(count, left / width);
            if (fit == 0) throw Damaged(); // half a character at the end of a piece
            take(pieces_[index_].first + offset_, fit, wide);
            offset_ += fit * width;
            count -= unsigned(fit);
        }
    }

    void settle() {
        while (offset_ >= pieces_[index_].second)
            if (!advance()) throw Damaged();
    }
    bool advance() {
        if (index_ + 1 >= pieces_.size()) return false;
        ++index_;
        offset_ = 0;
        return true;
    }

    std::vector<std::pair<const uchar*, size_t>> pieces_;
    size_t index_ = 0, offset_ = 0;
};

// A string with a 16-bit (or, in sheet names, 8-bit) length: flags, then the characters, then
// the rich-text runs and the phonetic block that we do not need. Unless `keep`, the characters
// are only passed over.
QString unicodeString(Pieces& in, unsigned length, bool keep = true) {
    const uchar flags = in.byte();
    unsigned runs = 0;
    quint32 extension = 0;
    if (flags & 0x08) runs = in.word();
    if (flags & 0x04) extension = in.dword();
    QString text;
    if (keep)
        text = in.characters(length, flags & 1);
    else
        in.skipCharacters(length, flags & 1);
    in.skip(quint64(runs) * 4 + extension);
    return text;
}

struct RawRecord {
    unsigned type;
    const uchar* data;
    size_t size;
};

class Stream {
public:
    explicit Stream(const QByteArray& bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(size_t(bytes.size())) {}
    bool at(size_t offset) {
        if (offset > size_) return false;
        offset_ = offset;
        return true;
    }
    std::optional<RawRecord> next() {
        if (offset_ + 4 > size_) return std::nullopt;
        const unsigned type = u16(data_ + offset_), length = u16(data_ + offset_ + 2);
        if (offset_ + 4 + length > size_) throw Damaged();
        RawRecord record{type, data_ + offset_ + 4, length};
        offset_ += 4 + length;
        return record;
    }
    std::optional<RawRecord> peek() {
        const size_t keep = offset_;
        auto record = next();
        offset_ = keep;
        return record;
    }

private:
    const uchar* data_;
    size_t size_;
    size_t offset_ = 0;
};

QString rkText(quint32 rk) {
    double value;
    if (rk & 2) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xfffffffcU) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    if (rk & 1) value /= 100;
    return plainNumberText(value);
}

QString doubleText(const uchar* p) {
    double value;
    std::memcpy(&value, p, sizeof value);
    return plainNumberText(value);
}

QString errorText(uchar code) {
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0f:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1d:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

void requireSize(const RawRecord& record, size_t size) {
    if (record.size < size) throw Damaged();
}

// The container's directory is a tree of entries linked by sibling and child numbers, and the
// container library walks it by recursion. A file may chain tens of thousands of entries or
// link them in a circle, which would run the library out of stack or time; an interface
// workbook holds a handful. So the directory is walked here first, without recursion, and a
// file whose tree is too large, too deep or not a tree is refused before the library sees it.
constexpr quint32 maximumEntries = 4096;
constexpr int maximumDepth = 512;

bool directoryIsBounded(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 512) return false;
    const qint64 fileSize = file.size();
    const uchar* bytes = file.map(0, fileSize);
    if (!bytes) return false;
    static const uchar signature[] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    if (std::memcmp(bytes, signature, sizeof signature) != 0 || u16(bytes + 0x1c) != 0xfffe) return false;
    const unsigned shift = u16(bytes + 0x1e);
    if (shift != 9 && shift != 12) return false;
    const quint64 sectorSize = quint64(1) << shift;
    const quint64 sectors = quint64(fileSize - 512 + sectorSize - 1) / sectorSize;
    constexpr quint32 endOfChain = 0xfffffffe, free = 0xffffffff, noEntry = 0xffffffff;
    // A sector is only read when all of it is in the file.
    auto sector = [&](quint32 index) -> const uchar* {
        const quint64 offset = (quint64(index) + 1) << shift;
        return index < sectors && offset + sectorSize <= quint64(fileSize) ? bytes + offset : nullptr;
    };

    // The sectors that hold the allocation table: 109 in the header, the rest in a chain.
    std::vector<quint32> fatSectors;
    for (unsigned i = 0; i < 109; ++i) {
        const quint32 index = u32(bytes + 0x4c + 4 * i);
        if (index == free || index == endOfChain) break;
        fatSectors.push_back(index);
    }
    const quint64 perSector = sectorSize / 4;
    quint32 difat = u32(bytes + 0x44);
    for (quint64 steps = 0; difat != endOfChain && difat != free; ++steps) {
        const uchar* block = sector(difat);
        if (!block || steps > sectors) return false;
        for (quint64 i = 0; i + 1 < perSector; ++i) {
            const quint32 index = u32(block + 4 * i);
            if (index != free) fatSectors.push_back(index);
        }
        difat = u32(block + sectorSize - 4);
    }
    auto next = [&](quint32 index) -> std::optional<quint32> {
        const quint64 which = index / perSector;
        if (which >= fatSectors.size()) return std::nullopt;
        const uchar* block = sector(fatSectors[which]);
        if (!block) return std::nullopt;
        return u32(block + 4 * (index % perSector));
    };

    // The directory's sectors, as far as it may go.
    std::vector<const uchar*> directory;
    const quint64 entriesPerSector = sectorSize / 128;
    for (quint32 index = u32(bytes + 0x30); index != endOfChain;) {
        const uchar* block = sector(index);
        if (!block || directory.size() * entriesPerSector >= maximumEntries) return false;
        directory.push_back(block);
        const auto following = next(index);
        if (!following) return false;
        index = *following;
    }
    const quint64 entries = directory.size() * entriesPerSector;
    if (entries == 0) return false;
    auto entry = [&](quint32 id) { return directory[id / entriesPerSector] + 128 * (id % entriesPerSector); };

    // Every entry reached once, from the root, no deeper than the library's recursion may go.
    std::vector<bool> seen(entries, false);
    std::vector<std::pair<quint32, int>> pending{{0, 0}};
    while (!pending.empty()) {
        const auto [id, depth] = pending.back();
        pending.pop_back();
        if (id == noEntry) continue;
        if (id >= entries || seen[id] || depth > maximumDepth) return false;
        seen[id] = true;
        const uchar* e = entry(id);
        pending.push_back({u32(e + 0x44), depth + 1});
        pending.push_back({u32(e + 0x48), depth + 1});
        const uchar type = e[0x42];
        if (type == 1 || type == 5) pending.push_back({u32(e + 0x4c), depth + 1});
    }
    return entry(0)[0x42] == 5;
}

// Reads the whole workbook stream out of its compound-document container.
std::optional<QByteArray> workbookStream(const QString& path) {
    if (!directoryIsBounded(path)) return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
    GError* error = nullptr;
    GsfInput* file = gsf_input_stdio_new(QFile::encodeName(path).constData(), &error);
    if (error) g_error_free(error);
    if (!file) return std::nullopt;
    error = nullptr;
    GsfInfile* container = gsf_infile_msole_new(file, &error);
    if (error) g_error_free(error);
    g_object_unref(file);
    if (!container) return std::nullopt;
    std::optional<QByteArray> bytes;
    if (GsfInput* stream = gsf_infile_child_by_name(container, "Workbook")) {
        const gsf_off_t size = gsf_input_size(stream);
        if (size > 0 && size <= maximumStream) {
            QByteArray data(qsizetype(size), Qt::Uninitialized);
            if (gsf_input_read(stream, size_t(size), reinterpret_cast<guint8*>(data.data())))
                bytes = std::move(data);
        }
        g_object_unref(stream);
    }
    g_object_unref(container);
    return bytes;
}

WorkbookSheet readSheet(const QByteArray& bytes, const QString& sheetName, int columns) {
    WorkbookSheet result;
    Stream stream(bytes);
    auto bof = stream.next();
    if (!bof || bof->type != Bof || bof->size < 4 || u16(bof->data) != 0x0600) throw Damaged();

    // A shared-string table may hold millions of strings that no cell of the sheet uses, so
    // only where each one starts is kept, and a string is read when a cell first needs it.
    Pieces sharedStrings;
    std::vector<quint32> stringStarts;
    std::unordered_map<quint32, QString> stringsRead;
    std::optional<quint32> sheetOffset;
    while (auto record = stream.next()) {
        if (record->type == Eof) break;
        if (record->type == BoundSheet) {
            requireSize(*record, 8);
            Pieces in;
            in.add(record->data + 6, record->size - 6);
            const unsigned length = in.byte();
            const QString name = unicodeString(in, length);
            if (record->data[5] == 0 && !sheetOffset && name.compare(sheetName, Qt::CaseInsensitive) == 0)
                sheetOffset = u32(record->data);
        } else if (record->type == Sst) {
            requireSize(*record, 8);
            Pieces in;
            in.add(record->data + 8, record->size - 8);
            while (auto more = stream.peek()) {
                if (more->type != Continue) break;
                stream.next();
                in.add(more->data, more->size);
            }
            const quint32 unique = u32(record->data + 4);
            // The count is only a promise; the strings end where the bytes do.
            stringStarts.clear();
            stringsRead.clear();
            for (quint32 i = 0; i < unique; ++i) {
                stringStarts.push_back(in.position());
                unicodeString(in, in.word(), false);
            }
            sharedStrings = std::move(in);
        }
    }
    if (!sheetOffset) {
        result.failure = WorkbookSheet::FormatMismatch;
        return result;
    }
    if (!stream.at(*sheetOffset)) throw Damaged();
    bof = stream.next();
    if (!bof || bof->type != Bof || bof->size < 4) throw Damaged();

    std::map<unsigned, QStringList> cells;
    int widest = 0;
    bool pending = false; // a formula whose text follows in a STRING record
    unsigned pendingRow = 0, pendingColumn = 0;
    auto put = [&](unsigned row, unsigned column, const QString& text) {
        widest = std::max(widest, int(column) + 1);
        if (int(column) >= columns) return;
        QStringList& line = cells[row];
        if (line.isEmpty()) line = QStringList(columns, QString());
        line[int(column)] = text;
    };
    while (auto record = stream.next()) {
        const RawRecord& r = *record;
        if (r.type == Eof) break;
        if (r.type == Bof) throw Damaged(); // a sheet never starts inside another
        switch (r.type) {
        case LabelSst: {
            requireSize(r, 10);
            const quint32 index = u32(r.data + 6);
            if (index >= stringStarts.size()) throw Damaged();
            auto [found, fresh] = stringsRead.try_emplace(index);
            if (fresh) {
                sharedStrings.seek(stringStarts[index]);
                found->second = unicodeString(sharedStrings, sharedStrings.word());
            }
            put(u16(r.data), u16(r.data + 2), found->second);
            break;
        }
        case Label: {
            requireSize(r, 9);
            Pieces in;
            in.add(r.data + 8, r.size - 8);
            put(u16(r.data), u16(r.data + 2), unicodeString(in, u16(r.data + 6)));
            break;
        }
        case Number:
            requireSize(r, 14);
            put(u16(r.data), u16(r.data + 2), doubleText(r.data + 6));
            break;
        case Rk:
            requireSize(r, 10);
            put(u16(r.data), u16(r.data + 2), rkText(u32(r.data + 6)));
            break;
        case MulRk: {
            requireSize(r, 12);
            const unsigned row = u16(r.data), first = u16(r.data + 2);
            const size_t count = (r.size - 6) / 6;
            for (size_t i = 0; i < count; ++i)
                put(row, unsigned(first + i), rkText(u32(r.data + 4 + 6 * i + 2)));
            break;
        }
        case Formula: {
            requireSize(r, 20);
            const unsigned row = u16(r.data), column = u16(r.data + 2);
            const uchar* value = r.data + 6;
            if (u16(value + 6) != 0xffff) {
                put(row, column, doubleText(value));
            } else if (value[0] == 0) {
                pending = true;
                pendingRow = row;
                pendingColumn = column;
            } else if (value[0] == 1) {
                put(row, column, value[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
            } else if (value[0] == 2) {
                put(row, column, errorText(value[2]));
            } else {
                put(row, column, QString());
            }
            break;
        }
        case String: {
            requireSize(r, 3);
            if (!pending) break;
            Pieces in;
            in.add(r.data + 2, r.size - 2);
            while (auto more = stream.peek()) {
                if (more->type != Continue) break;
                stream.next();
                in.add(more->data, more->size);
            }
            put(pendingRow, pendingColumn, unicodeString(in, u16(r.data)));
            pending = false;
            break;
        }
        case BoolErr:
            requireSize(r, 8);
            put(u16(r.data), u16(r.data + 2),
                r.data[7] ? errorText(r.data[6])
                          : (r.data[6] ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
            break;
        default:
            break;
        }
    }
    if (cells.empty()) return result;
    if (widest < columns) {
        result.failure = WorkbookSheet::FormatMismatch;
        return result;
    }
    // Rows are numbered from the sheet's first; a row without cells reads as empty.
    unsigned last = 0;
    for (const auto& [row, line] : cells)
        for (const QString& text : line)
            if (!text.trimmed().isEmpty()) last = std::max(last, row + 1);
    result.rows.reserve(last);
    for (unsigned row = 0; row < last; ++row) {
        const auto found = cells.find(row);
        result.rows.push_back(found == cells.end() ? QStringList(columns, QString()) : found->second);
    }
    return result;
}

} // namespace

QString plainNumberText(double value) {
    if (value == 0) return QStringLiteral("0"); // also -0
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

WorkbookSheet readWorkbookSheet(const QString& path, const QString& sheet, int columns) {
    WorkbookSheet failed;
    failed.failure = WorkbookSheet::CannotOpen;
    const auto bytes = workbookStream(path);
    if (!bytes) return failed;
    try {
        return readSheet(*bytes, sheet, columns);
    } catch (const Damaged&) {
        return failed;
    }
}

} // namespace tdc
