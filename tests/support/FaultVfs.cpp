/*
 * Puts a thin layer between SQLite and its default file system. Opening a file builds a wrapper
 * with the real handle behind it, and later calls on that file are forwarded to the real handle
 * unless a switch in Faults() makes them fail. The switches are read at each call, so a test can
 * open a healthy database and break it midway. FaultVfs() must have run before SQLite can reach
 * these functions.
 */
#include "support/FaultVfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {

namespace {

// SQLite allocates this block and knows it only as an sqlite3_file, so `base` has to stay the
// first member for the casts to hold.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;  // lives right after this struct
};

// Filled in by FaultVfs() before the layer is registered, so the callbacks below use it without a
// check.
sqlite3_vfs* g_real = nullptr;

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  if (Faults().readError) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // With both switches on, a full disk is reported rather than a read-only file.
  if (Faults().diskFull) return SQLITE_FULL;
  if (Faults().readOnly) return SQLITE_READONLY;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (Faults().diskFull) return SQLITE_FULL;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// No memory mapping: every read goes through Read, where the faults are.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // A null page with SQLITE_OK tells SQLite that no mapping is available, and it falls back to
  // xRead.
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Entries are matched by position. Version 3 makes SQLite look at the shared-memory calls, which
// came with version 2, and at Fetch and Unfetch.
const sqlite3_io_methods kMethods = {3,        Close,    Read,        Write,           Truncate,
                                     Sync,     FileSize, Lock,        Unlock,          CheckReservedLock,
                                     FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
                                     ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<FaultFile*>(f);
  // The real handle takes the extra space that szOsFile asks for behind the wrapper.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // SQLite calls xClose after a failed open whenever the methods are set. Null here keeps Close
  // away from a real handle that was not opened when the next check returns early.
  file->base.pMethods = nullptr;
  if (Faults().readOnly && (flags & SQLITE_OPEN_READWRITE)) {
    // A null name asks for a temporary file, which would have to be created, so it is refused like
    // a missing one.
    if (!name || access(name, F_OK) != 0) return SQLITE_CANTOPEN;
    // Creating goes together with writing: READWRITE | CREATE (2 | 4) becomes READONLY (1), while
    // the other flags pass through.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // Follows the real handle and not `rc`: if a failed open still set its methods, SQLite must call
  // Close so that the real file is closed too.
  if (file->real->pMethods) file->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (Faults().readOnly) return SQLITE_IOERR_DELETE;
  return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  const int rc = g_real->xAccess(g_real, name, flags, out);
  // Only the question about write access is overruled; checks for existence keep the real answer.
  if (Faults().readOnly && flags == SQLITE_ACCESS_READWRITE) *out = 0;
  return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int micro) { return g_real->xSleep(g_real, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

}  // namespace

// One set of switches serves the whole process, and it stays as set until a test clears it.
StoreFaults& Faults() {
  static StoreFaults faults;
  return faults;
}

const char* FaultVfs() {
  static sqlite3_vfs vfs = [] {
    // A null name finds the default file system. Registering with 0 below leaves that default in
    // place, so only databases opened by this name see faults.
    g_real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v{};
    v.iVersion = 2;
    // Room for both handles in one block: a 16-byte wrapper over a real handle of 120 bytes would
    // ask for 136.
    v.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    v.mxPathname = g_real->mxPathname;
    v.zName = "skyrend-faults";
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xDlOpen = DlOpen;
    v.xDlError = DlError;
    v.xDlSym = DlSym;
    v.xDlClose = DlClose;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = GetLastError;
    v.xCurrentTimeInt64 = CurrentTimeInt64;
    return v;
  }();
  // SQLite keeps the pointer it is given, so the static itself is registered.
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? vfs.zName : nullptr;
}

}  // namespace testing_support
