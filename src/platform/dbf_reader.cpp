#include "platform/dbf_reader.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <shapefil.h>

namespace tdc {

namespace {

const char* const damaged = "文件已损坏或不是dBase表";

unsigned little16(const uchar* bytes) {
    return unsigned(bytes[0]) | unsigned(bytes[1]) << 8;
}

unsigned long little32(const uchar* bytes) {
    return (unsigned long)(little16(bytes)) | (unsigned long)(little16(bytes + 2)) << 16;
}

// The reader library trusts the header: it reads whatever the record count and field lengths
// promise and answers nothing where the file runs out. So the header is checked against the
// file before the library sees it.
void checkHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileReadError(QStringLiteral("文件无法打开：") + file.errorString());
    const QByteArray head = file.read(32);
    if (head.size() < 32) throw FileReadError(QString::fromUtf8(damaged));
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const unsigned long records = little32(bytes + 4);
    const unsigned headerLength = little16(bytes + 8);
    const unsigned recordLength = little16(bytes + 10);
    if (headerLength < 33 || recordLength < 1 || records > 0x7fffffffUL)
        throw FileReadError(QString::fromUtf8(damaged));
    const QByteArray fields = file.read(headerLength - 32);
    if (fields.size() != int(headerLength - 32)) throw FileReadError(QString::fromUtf8(damaged));
    // Every field must lie inside the record, after its deletion flag.
    unsigned long used = 1;
    for (int at = 0; at + 32 <= fields.size(); at += 32) {
        const auto* field = reinterpret_cast<const uchar*>(fields.constData()) + at;
        if (field[0] == 0x0d) break;
        unsigned long width = field[16];
        if (field[11] == 'C') width += 256UL * field[17];
        used += width;
    }
    if (used > recordLength) throw FileReadError(QString::fromUtf8(damaged));
    const unsigned long long needed = headerLength + (unsigned long long)(records)*recordLength;
    if ((unsigned long long)(file.size()) < needed)
        throw FileReadError(QStringLiteral("文件不完整：记录数与文件长度不符"));
}

} // namespace

QString trimmedField(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && (text[begin].unicode() <= 0x20 || text[begin].unicode() == 0x7f))
        ++begin;
    while (end > begin && (text[end - 1].unicode() <= 0x20 || text[end - 1].unicode() == 0x7f))
        --end;
    return text.mid(begin, end - begin);
}

struct DbfTable::Handle {
    DBFHandle dbf = nullptr;
    // Field indexes by upper-case name, as the file spells them; looking a name up in the file
    // for every cell of a large file cost more than reading the cell.
    QHash<QString, int> fields;
    // The GBK decoder lets bad bytes through silently; GB18030 reports them. One for the file:
    // making one for every cell was a tenth of a large import.
    QStringDecoder decoder{"GB18030", QStringConverter::Flag::Stateless};
    ~Handle() {
        if (dbf) DBFClose(dbf);
    }
};

DbfTable::DbfTable() = default;
DbfTable::~DbfTable() = default;

void DbfTable::open(const QString& path) {
    close();
    checkHeader(path);
    auto handle = std::make_unique<Handle>();
    handle->dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!handle->dbf) throw FileReadError(QString::fromUtf8(damaged));
    for (int field = 0; field < DBFGetFieldCount(handle->dbf); ++field) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(handle->dbf, field, name, nullptr, nullptr);
        const QString key = QString::fromLatin1(name).toUpper();
        if (!handle->fields.contains(key)) handle->fields.insert(key, field); // the first, as the file reads
    }
    handle_ = std::move(handle);
    count_ = DBFGetRecordCount(handle_->dbf);
    record_ = 0;
    skipDeleted();
}

void DbfTable::close() {
    handle_.reset();
    record_ = count_ = 0;
}

bool DbfTable::atEnd() const {
    return !handle_ || record_ >= count_;
}

void DbfTable::next() {
    if (atEnd()) return;
    ++record_;
    skipDeleted();
}

void DbfTable::skipDeleted() {
    while (record_ < count_ && DBFIsRecordDeleted(handle_->dbf, record_))
        ++record_;
}

QString DbfTable::text(const QString& column) const {
    return text(fieldIndex(column), column);
}

int DbfTable::fieldIndex(const QString& column) const {
    return handle_ ? handle_->fields.value(column.toUpper(), -1) : -1;
}

QString DbfTable::text(int field, const QString& column) const {
    if (atEnd()) throw FileReadError(QStringLiteral("已到表尾"));
    if (field < 0) throw FileReadError(QStringLiteral("表中没有列") + column);
    const char* raw = DBFReadStringAttribute(handle_->dbf, record_, field);
    if (!raw) throw FileReadError(QStringLiteral("第%1条记录无法读取").arg(record_ + 1));
    const QByteArrayView bytes(raw, qstrlen(raw));
    // Codes, dates and amounts are plain ASCII, the same in every encoding: they need no decoder,
    // whose making was a tenth of a large import.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return trimmedField(QString::fromLatin1(bytes));
    QStringDecoder& decoder = handle_->decoder;
    decoder.resetState(); // a bad cell before is not this one's
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) throw FileReadError(QStringLiteral("列%1不是有效的GBK文本").arg(column));
    return trimmedField(text);
}

} // namespace tdc
