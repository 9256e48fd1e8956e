#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/device/PersistentStorage.h"

namespace hr {
namespace {

// Closes a POSIX descriptor on scope exit.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool FailErrno(std::string* error, const std::string& what) { return Fail(error, what + ": " + std::strerror(errno)); }

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be opened or synced is not an error.
void SyncFolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Keeps the current file at `backupPath`. A hard link leaves the file in place until the rename
// that replaces it, so the main path always holds a complete file; copy where links fail.
void KeepBackup(const std::string& path, const std::string& backupPath) {
  if (!IsRegularFile(path)) return;
  const std::string linkTemp = backupPath + ".tmp";
  ::unlink(linkTemp.c_str());
  if (::link(path.c_str(), linkTemp.c_str()) == 0) {
    if (::rename(linkTemp.c_str(), backupPath.c_str()) != 0) ::unlink(linkTemp.c_str());
    return;
  }
  std::string data;
  if (AtomicFile::Read(path, data)) AtomicFile::Write(backupPath, data);
}

bool WriteWhole(const std::string& path, const char* data, size_t size, const std::string& backupPath,
                std::string* error) {
  const std::string temp = path + ".tmp";
  // A stale temporary file (or a pipe put there) is removed first, so opening it never blocks.
  ::unlink(temp.c_str());
  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (file.get() < 0) return FailErrno(error, "cannot create " + temp);
  if (!WriteAll(file.get(), data, size) || ::fsync(file.get()) != 0 || !file.close()) {
    FailErrno(error, "cannot write " + temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (!backupPath.empty()) KeepBackup(path, backupPath);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    FailErrno(error, "cannot replace " + path);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

// Reads into any contiguous byte container (std::string or std::vector<uint8_t>).
template <class Bytes>
bool ReadWhole(const std::string& path, Bytes& out, size_t maxBytes, std::string* error) {
  // O_NONBLOCK: opening a pipe without a writer would otherwise wait for one for ever.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return errno == ENOENT ? Fail(error, "missing") : FailErrno(error, "cannot open");
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return FailErrno(error, "cannot inspect");
  if (!S_ISREG(info.st_mode)) return Fail(error, "not a regular file");
  const auto tooLarge = [&] {
    return Fail(error, "larger than the limit of " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return tooLarge();
  // One byte past the size seen, so a file that grew since fstat is still refused past the limit.
  out.resize(static_cast<size_t>(info.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (out.size() > maxBytes) return tooLarge();
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(file.get(), out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FailErrno(error, "cannot read");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return true;
}

}  // namespace

bool AtomicFile::Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool AtomicFile::Read(const std::string& path, std::string& out, size_t maxBytes, std::string* error) {
  return ReadWhole(path, out, maxBytes, error);
}

std::optional<std::vector<uint8_t>> AtomicFile::ReadBytes(const std::string& path, size_t maxBytes,
                                                          std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWhole(path, bytes, maxBytes, error)) return std::nullopt;
  return bytes;
}

bool AtomicFile::Write(const std::string& path, std::string_view data, const std::string& backupPath,
                       std::string* error) {
  return Write(path, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), backupPath, error);
}

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes, const std::string& backupPath,
                       std::string* error) {
  if (!WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), backupPath, error)) return false;
  PersistentStorage::Flush();
  return true;
}

}  // namespace hr
