/*
 * Attaches to a named shared memory block and turns 32-bit words in it into the grid's colours.
 * One static Block holds the mapping: opening fills it, closing resets it to empty. A colour query
 * reads the words again at each call, with no cached copy, and falls back to a fixed palette while
 * nothing is mapped.
 */
#include "colour_block.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tdc {

namespace {

// Plain data only: the block is closed from the library's finalizer, after static objects with
// destructors may already be gone.
struct Block {
    void* view = nullptr;
    char name[64] = {};
    bool created = false;
};

Block& block() {
    static Block instance;
    return instance;
}

// Reads errno, so it must run before another system call can replace the failed call's code.
QString systemError(const char* what) {
    return QStringLiteral("%1：%2 (%3)")
        .arg(QString::fromUtf8(what), QString::fromLocal8Bit(strerror(errno)))
        .arg(errno);
}

// Needs a mapped view and an offset that is a multiple of 4 and at most 348, the last whole word
// of the 352 bytes.
quint32 wordAt(int offset) {
    const auto* bytes = static_cast<const volatile unsigned char*>(block().view) + offset;
    // One aligned 32-bit read: the host may write at any time.
    return *reinterpret_cast<const volatile quint32*>(bytes);
}

} // namespace

QString globalMemoryName(long long processId) {
    return QStringLiteral("/GlobalMemoryVariantOf%1").arg(processId);
}

bool OpenGlobalMemory(long long processId, QString* error) {
    Block& b = block();
    if (b.view) return true;
    const QByteArray name = globalMemoryName(processId).toUtf8();
    bool created = false;
    int fd = shm_open(name.constData(), O_RDWR, 0600);
    if (fd < 0 && errno == ENOENT) {
        fd = shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        created = fd >= 0;
        // A new object has length zero; without the resize, touching the mapped page would raise
        // SIGBUS.
        if (created && ftruncate(fd, GlobalMemorySize) != 0) {
            if (error) *error = systemError("无法创建共享颜色块");
            close(fd);
            shm_unlink(name.constData());
            return false;
        }
    }
    if (fd < 0) {
        if (error) *error = systemError("无法打开共享颜色块");
        return false;
    }
    void* view = mmap(nullptr, GlobalMemorySize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (view == MAP_FAILED) {
        if (error) *error = systemError("无法映射共享颜色块");
        if (created) shm_unlink(name.constData());
        return false;
    }
    b.view = view;
    qstrncpy(b.name, name.constData(), sizeof b.name);
    b.created = created;
    return true;
}

void CloseGlobalMemory() {
    Block& b = block();
    if (!b.view) return;
    munmap(b.view, GlobalMemorySize);
    if (b.created) shm_unlink(b.name);
    // A null view turns a second close into a no-op and lets a later open map again.
    b = Block{};
}

bool globalMemoryMapped() {
    return block().view != nullptr;
}

// 0x00F5E0CC gives red 0xCC, green 0xE0 and blue 0xF5; the top byte is ignored.
QColor colourFromWord(quint32 word) {
    return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int((word >> 16) & 0xFF));
}

GridColours gridColours() {
    if (!block().view)
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0xF4, 0xF7, 0xFB), QColor(0xCC, 0xE0, 0xF5),
                QColor(0xC0, 0x39, 0x2B)};
    return {colourFromWord(wordAt(RowColorOffset)), colourFromWord(wordAt(EvenRowColorOffset)),
            colourFromWord(wordAt(SelRowColorOffset)), colourFromWord(wordAt(UncheckedFontColorOffset))};
}

} // namespace tdc
