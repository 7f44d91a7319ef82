#include "platform/store/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The holder's process id, as the holder wrote it; empty when unreadable.
std::string ReadHolder(int fd) {
  char buffer[32] = {};
  const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  std::string text = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) {
    close(fd_);  // closing the descriptor releases the lock
  }
}

ProfileLock::Result ProfileLock::Acquire(const std::string& profilePath, std::string& detail) {
  const std::string path = LockPath(profilePath);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    detail = "cannot open " + path + ": " + std::strerror(errno);
    return Result::NoLock;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? ReadHolder(fd) : std::string();
    close(fd);
    if (error == EWOULDBLOCK) {
      detail = holder.empty() ? "another program" : "process " + holder;
      return Result::InUse;
    }
    detail = "cannot lock " + path + ": " + std::strerror(error);
    return Result::NoLock;
  }
  // Only for the message the next program gives; the lock itself is what counts.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
  }
  fd_ = fd;
  return Result::Held;
}

}  // namespace platform
