// The fault-injecting VFS: a thin wrapper whose calls go to the default VFS unless a fault is armed.
#include "tests/support/sqlite_fault_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

namespace wg::test {
namespace {

// Puts a SQLite VFS in front of the default one, so that tests can make chosen file operations
// fail on demand. Open wraps each file in a FaultFile, and the file methods either forward to the
// wrapped file or first ask Take whether to return an armed code instead. The SqliteFaultVfs
// methods only change the shared global state that Take, Open and LastError read. Constructing the
// object makes this VFS the default, so it has to exist before the connections it should affect
// are opened.
constexpr int kFaults = 5;

struct FaultState {
  std::atomic<int> code[kFaults] = {};
  std::atomic<int> skip[kFaults] = {};       // calls to let through before the failures start
  std::atomic<int> remaining[kFaults] = {};  // > 0 calls left to fail, kAlways for every call, 0 disarmed
  std::atomic<int> failures[kFaults] = {};
  std::atomic<int> systemError{0};
  std::atomic<bool> readOnly{false};
};
FaultState state;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faultVfs;

// The enum value is the index into every array of FaultState, so a new fault also needs kFaults
// raised.
int Index(SqliteFault fault) { return static_cast<int>(fault); }

// The code to fail with, or SQLITE_OK when this call goes through.
int Take(SqliteFault fault) {
  const int i = Index(fault);
  int left = state.remaining[i].load();
  // Checked before the skips, so a disarmed fault uses none of them up.
  if (left == 0) return SQLITE_OK;
  // A failed exchange reloads `skip` and tries again, so two threads can't spend the same one.
  // With skip 2 and times 1, calls one and two go through, the third fails and the fourth goes
  // through.
  for (int skip = state.skip[i].load(); skip > 0;) {
    if (state.skip[i].compare_exchange_weak(skip, skip - 1)) return SQLITE_OK;
  }
  while (left != 0) {
    const int next = left == SqliteFaultVfs::kAlways ? left : left - 1;
    if (state.remaining[i].compare_exchange_weak(left, next)) {
      ++state.failures[i];
      return state.code[i].load();
    }
  }
  // Reached when other threads took the last failures, or the fault was disarmed, while this call
  // was trying.
  return SQLITE_OK;
}

// `base` has to stay the first member: SQLite holds only a sqlite3_file pointer, which the methods
// cast back to FaultFile. The wrapped file lies directly behind this struct in the same block,
// which SQLite allocates and frees.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* inner;
  bool database;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  // Reads of journals and the WAL neither fail nor count towards the skips.
  if (reinterpret_cast<FaultFile*>(f)->database) {
    if (const int code = Take(SqliteFault::READ)) return code;
  }
  return Inner(f)->pMethods->xRead(Inner(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Unlike reads, writes to every kind of file count, journal and WAL included, which matters when
  // choosing a skip.
  if (const int code = Take(SqliteFault::WRITE)) return code;
  return Inner(f)->pMethods->xWrite(Inner(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) {
  if (const int code = Take(SqliteFault::SYNC)) return code;
  return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) {
  // Each raise of the lock counts as a call, the shared lock of a reader included.
  if (const int code = Take(SqliteFault::LOCK)) return code;
  return Inner(f)->pMethods->xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  // In WAL mode a writer takes the journal's write lock (slot 0) rather than a file lock.
  const bool writeLock = offset == 0 && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE);
  if (writeLock) {
    if (const int code = Take(SqliteFault::LOCK)) return code;
  }
  return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Inner(f)->pMethods->xUnfetch(Inner(f), offset, page);
}

// The default VFS of Linux offers version 3 of the file methods; so does this one.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<FaultFile*>(file);
  wrapper->inner = reinterpret_cast<sqlite3_file*>(wrapper + 1);
  // SQLite calls xClose only when pMethods is set, so it must be null before the early return of
  // an armed failure.
  file->pMethods = nullptr;
  const bool database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  wrapper->database = database;
  if (database) {
    if (const int code = Take(SqliteFault::OPEN)) return code;
    // What the default VFS does when the file refuses writing: it opens it for reading only.
    if (state.readOnly) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int code = real->xOpen(real, name, wrapper->inner, flags, outFlags);
  // Depends on the wrapped file's methods rather than on the code: a failed open that still set
  // them has to be closed through this wrapper.
  if (wrapper->inner->pMethods) file->pMethods = &kMethods;
  return code;
}
// The system error SQLite asks for after a failed call: the armed one, which nothing since can have changed.
int LastError(sqlite3_vfs* vfs, int size, char* text) {
  if (const int error = state.systemError.load()) return error;
  return real->xGetLastError(vfs, size, text);
}
}  // namespace

SqliteFaultVfs::SqliteFaultVfs() {
  real = sqlite3_vfs_find(nullptr);
  if (!real) std::abort();
  // Copying keeps the default's own functions for everything not replaced below, such as deleting
  // files.
  faultVfs = *real;
  faultVfs.zName = "wg-fault";
  // SQLite allocates this many bytes per file, enough for the wrapper and the default's file
  // behind it.
  faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
  faultVfs.xOpen = Open;
  faultVfs.xGetLastError = LastError;
  faultVfs.pNext = nullptr;
  DisarmAll();
  // Reset only here: DisarmAll leaves the counts, so they can still be read after disarming.
  for (auto& failures : state.failures) failures = 0;
  sqlite3_vfs_register(&faultVfs, 1);
}

SqliteFaultVfs::~SqliteFaultVfs() {
  DisarmAll();
  sqlite3_vfs_unregister(&faultVfs);
  // Registered again as the default, so later connections go straight to it.
  sqlite3_vfs_register(real, 1);
}

void SqliteFaultVfs::Arm(SqliteFault fault, int code, int times) { ArmAfter(fault, code, 0, times); }

void SqliteFaultVfs::ArmAfter(SqliteFault fault, int code, int skip, int times) {
  // Zeroed first and set last, so a call starting in between finds the fault disarmed rather than
  // a new count with an old code. Arming replaces what was armed before.
  state.remaining[Index(fault)] = 0;
  state.skip[Index(fault)] = skip;
  state.code[Index(fault)] = code;
  state.remaining[Index(fault)] = times;
}

// Zero hands the question back to the default VFS.
void SqliteFaultVfs::SetSystemError(int error) { state.systemError = error; }

void SqliteFaultVfs::Disarm(SqliteFault fault) {
  state.remaining[Index(fault)] = 0;
  state.skip[Index(fault)] = 0;
}

void SqliteFaultVfs::DisarmAll() {
  for (auto& remaining : state.remaining) remaining = 0;
  for (auto& skip : state.skip) skip = 0;
  state.systemError = 0;
  state.readOnly = false;
}

// Takes effect when a main database is next opened; files already open keep their mode.
void SqliteFaultVfs::SetReadOnly(bool readOnly) { state.readOnly = readOnly; }

int SqliteFaultVfs::Failures(SqliteFault fault) const { return state.failures[Index(fault)]; }

}  // namespace wg::test
