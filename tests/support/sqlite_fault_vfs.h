// A fault-injecting SQLite VFS for tests: the default VFS, failing open, write, sync or lock on demand.
#pragma once

namespace wg::test {

enum class SqliteFault { OPEN, WRITE, SYNC, LOCK };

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
  // OPEN concerns database files only; LOCK concerns taking a file lock or the write-ahead log's write lock, never
  // releasing one.
  void Arm(SqliteFault fault, int code, int times = kAlways);
  void Disarm(SqliteFault fault);
  void DisarmAll();
  // Database files open as a file the process may only read would.
  void SetReadOnly(bool readOnly);
  // How many calls have failed by `fault` so far.
  [[nodiscard]] int Failures(SqliteFault fault) const;
};

}  // namespace wg::test
