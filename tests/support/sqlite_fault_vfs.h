// A fault-injecting SQLite VFS for tests: the default VFS, failing open, read, write, sync or lock on demand.
#pragma once

namespace wg::test {

enum class SqliteFault { OPEN, WRITE, SYNC, LOCK, READ };

// While it lives, every SQLite file in the process goes through it (it is the
// default VFS) and behaves as usual until a fault is armed. One at a time.
class SqliteFaultVfs {
 public:
  static constexpr int kAlways = -1;

  SqliteFaultVfs();
  ~SqliteFaultVfs();
  SqliteFaultVfs(const SqliteFaultVfs&) = delete;
  SqliteFaultVfs& operator=(const SqliteFaultVfs&) = delete;

  // The next `times` calls of `fault` fail with the SQLite result `code` (kAlways: until disarmed).
  // OPEN and READ concern database files only; LOCK concerns taking a file lock or the write-ahead log's write lock,
  // never releasing one.
  void Arm(SqliteFault fault, int code, int times = kAlways);
  // The same, once `skip` calls of `fault` have gone through (a read error on the fifth read: skip 4).
  void ArmAfter(SqliteFault fault, int code, int skip, int times);
  // The system's error SQLite reads after a failing call (errno on Linux), as the system would give it; 0 leaves
  // it to the system.
  void SetSystemError(int error);
  void Disarm(SqliteFault fault);
  void DisarmAll();
  // Database files open as a file the process may only read would.
  void SetReadOnly(bool readOnly);
  // How many calls have failed by `fault` so far.
  [[nodiscard]] int Failures(SqliteFault fault) const;
};

}  // namespace wg::test
