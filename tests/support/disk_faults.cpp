#include "support/disk_faults.h"

#include <atomic>
#include <iterator>
#include <sqlite3.h>

namespace tdc::test {

namespace {

std::atomic<DiskFault> current{DiskFault::None};
std::atomic<long long> syncs{0};
sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs layer;

// The system's methods of open files (the main file locks, its logs do not), each with a copy
// whose write can fail and whose sync is counted; the copy's write is told by its slot.
struct Methods {
    const sqlite3_io_methods* system = nullptr;
    sqlite3_io_methods faulty;
};
Methods methods[4];

template <int Slot> int write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    if (current == DiskFault::Full) return SQLITE_FULL;
    if (current == DiskFault::Failing) return SQLITE_IOERR_WRITE;
    return methods[Slot].system->xWrite(file, data, size, offset);
}
decltype(sqlite3_io_methods::xWrite) const writes[] = {write<0>, write<1>, write<2>, write<3>};

template <int Slot> int sync(sqlite3_file* file, int flags) {
    ++syncs;
    return methods[Slot].system->xSync(file, flags);
}
decltype(sqlite3_io_methods::xSync) const syncsOf[] = {sync<0>, sync<1>, sync<2>, sync<3>};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // What the system's layer does itself when the file may not be written.
    if (current == DiskFault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int status = systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
    if (status != SQLITE_OK || file->pMethods == nullptr) return status;
    for (size_t slot = 0; slot < std::size(methods); ++slot) {
        Methods& entry = methods[slot];
        if (entry.system == nullptr) {
            entry.system = file->pMethods;
            entry.faulty = *file->pMethods;
            entry.faulty.xWrite = writes[slot];
            entry.faulty.xSync = syncsOf[slot];
        }
        if (entry.system == file->pMethods) {
            file->pMethods = &entry.faulty;
            break;
        }
    }
    return status;
}

} // namespace

void setDiskFault(DiskFault fault) {
    if (systemVfs == nullptr) {
        systemVfs = sqlite3_vfs_find(nullptr);
        layer = *systemVfs;
        layer.zName = "tdc-disk-faults";
        layer.xOpen = open;
        sqlite3_vfs_register(&layer, 1);
    }
    current = fault;
}

long long diskSyncs() {
    return syncs;
}

} // namespace tdc::test
