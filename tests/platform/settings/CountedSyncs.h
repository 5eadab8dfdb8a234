/*
 * Puts a counting layer between SQLite and its default VFS, so that a test can tell how often data
 * was forced to disk. open() places the real file's storage behind a small wrapper and gives
 * SQLite the shared methods_ table, whose functions find the real file through real() and forward
 * to it. SQLite keeps pointers into this object, to vfs_ and methods_, so it must be created
 * before the connections it should count and must outlive them.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace settings_testing {

// While it lives, every SQLite file opened without a VFS of its own goes through this shim, which
// counts the syncs to disk and passes every call on to the default VFS.
class CountedSyncs {
public:
    CountedSyncs() {
        // Has to come before the registration below. Afterwards the same lookup would return this
        // shim, and open() would call itself without end.
        base_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the default's other entry points, so deleting files or resolving paths
        // works as before.
        vfs_ = *base_;
        vfs_.zName = "counted-syncs";
        // SQLite allocates this many bytes per file, so it must cover both parts. With 8-byte
        // pointers Wrapped takes 24 bytes, and the real file starts at byte 24.
        vfs_.szOsFile = static_cast<int>(sizeof(Wrapped)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        methods_ = {};
        // The 1 makes the shim the default, which is how files opened without a named VFS reach
        // it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~CountedSyncs() { sqlite3_vfs_unregister(&vfs_); }
    // SQLite holds the addresses of this object's members, so a copy would not be the registered
    // one.
    CountedSyncs(const CountedSyncs&) = delete;
    CountedSyncs& operator=(const CountedSyncs&) = delete;

    int count() const { return syncs_.load(); }

private:
    struct Wrapped {
        sqlite3_file file;  // first: SQLite sees this
        sqlite3_file* real;
        CountedSyncs* counter;
    };
    // The cast holds because file is the first member of Wrapped, so both have the same address.
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<Wrapped*>(file)->real; }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<CountedSyncs*>(vfs->pAppData);
        auto* wrapped = reinterpret_cast<Wrapped*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        wrapped->counter = self;
        // Null methods tell SQLite that there is nothing to close if the open below fails.
        wrapped->file.pMethods = nullptr;
        const int code = self->base_->xOpen(self->base_, name, wrapped->real, flags, outFlags);
        // The test is on the methods, not on the result code: a VFS may set them even when its
        // open fails, and SQLite then still calls xClose, which has to reach the real file.
        if (wrapped->real->pMethods) {
            self->wrapMethods(*wrapped->real->pMethods);
            wrapped->file.pMethods = &self->methods_;
        }
        return code;
    }

    // The real file's methods, each called on the real file; the sync also counts.
    void wrapMethods(const sqlite3_io_methods& from) {
        // A version of 0 means the table is still empty. It is filled at the first open and then
        // shared, which works because the functions look up the methods of the file they are
        // called on.
        if (methods_.iVersion) return;
        methods_.iVersion = from.iVersion;
        methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        methods_.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), out, n, at); };
        methods_.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xWrite(real(f), in, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            // Counted before the real call, so a sync that fails counts as well.
            ++reinterpret_cast<Wrapped*>(f)->counter->syncs_;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
        methods_.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        methods_.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); };
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return real(f)->pMethods->xFetch(real(f), at, n, out); };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); };
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    // Atomic, so that connections used on different threads can add to one count.
    std::atomic<int> syncs_{0};
};

}  // namespace settings_testing
