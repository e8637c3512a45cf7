#pragma once
// What the disk under the database can do to a write, for tests. From the first call on, every
// file that SQLite opens in this process goes through a thin layer over the system's own file
// layer, which can refuse writes as a full or broken disk does, or open a database file
// read-only as the system does for a file that may not be written, and which counts the syncs.

namespace tdc::test {

enum class DiskFault {
    None,
    Full,     // every write fails for want of space
    Failing,  // every write fails as a broken disk's does
    ReadOnly, // database files opened from now on are read-only
};

void setDiskFault(DiskFault fault);

// How many times SQLite has waited for the disk to confirm a write (synced a file) through the
// layer since it was first set.
long long diskSyncs();

} // namespace tdc::test
