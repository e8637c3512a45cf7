#include "platform/xls_reader.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <cstring>
#include <gsf/gsf.h>
#include <map>
#include <mutex>
#include <optional>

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
        while (count > 0) {
            if (offset_ >= pieces_[index_].second) {
                if (!advance()) throw Damaged();
                wide = (byte() & 1) != 0;
            }
            const size_t left = pieces_[index_].second - offset_;
            const size_t width = wide ? 2 : 1;
            const size_t fit = std::min<size_t>(count, left / width);
            if (fit == 0) throw Damaged(); // half a character at the end of a piece
            const uchar* p = pieces_[index_].first + offset_;
            for (size_t i = 0; i < fit; ++i)
                text.append(QChar(char16_t(wide ? u16(p + 2 * i) : p[i])));
            offset_ += fit * width;
            count -= unsigned(fit);
        }
        return text;
    }

private:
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
// the rich-text runs and the phonetic block that we do not need.
QString unicodeString(Pieces& in, unsigned length) {
    const uchar flags = in.byte();
    unsigned runs = 0;
    quint32 extension = 0;
    if (flags & 0x08) runs = in.word();
    if (flags & 0x04) extension = in.dword();
    QString text = in.characters(length, flags & 1);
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

// Reads the whole workbook stream out of its compound-document container.
std::optional<QByteArray> workbookStream(const QString& path) {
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

    std::vector<QString> strings;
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
            for (quint32 i = 0; i < unique; ++i)
                strings.push_back(unicodeString(in, in.word()));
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
            if (index >= strings.size()) throw Damaged();
            put(u16(r.data), u16(r.data + 2), strings[index]);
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
