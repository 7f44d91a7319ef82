#pragma once

#include <string>

namespace platform {

// Holds a profile for one program at a time: an exclusive lock on a file beside it ("profile.db"
// gets "profile.db.lock"). The kernel drops the lock when the holder exits or crashes, so a stale
// lock file never keeps anyone out. Without it, two windows (or the window and the driver) on one
// profile would each overwrite the other's balances with their own.
class ProfileLock {
 public:
  enum class Result {
    Held,    // this program holds the profile now
    InUse,   // another program holds it
    NoLock,  // the lock file cannot be made (the store will fail to open there too)
  };

  ProfileLock() = default;
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Tries once, never waits. `detail` says who holds it (InUse) or what failed (NoLock).
  Result Acquire(const std::string& profilePath, std::string& detail);

  static std::string LockPath(const std::string& profilePath) { return profilePath + ".lock"; }

 private:
  int fd_ = -1;
};

}  // namespace platform
