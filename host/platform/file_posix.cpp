#include "host/platform/file.h"

#include "host/platform/file_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

void sync_folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems refuse fsync on a directory; the file itself is already on the disk.
  ::fsync(fd);
  ::close(fd);
}

void set_why(std::string* why, const char* what) {
  if (why) *why = std::string(what) + ": " + std::strerror(errno);
}

// A new file of a unique name beginning with `stem`, created exclusively and never through a
// link, so that nothing already there (a FIFO, a link out of the folder, another writer's
// temporary) is opened in its place. The descriptor, or -1 with `why` set.
int create_temp(const std::string& stem, mode_t mode, std::string* tmp, std::string* why) {
  for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
    *tmp = temp_name(stem, static_cast<unsigned long>(::getpid()));
    const int fd = ::open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  set_why(why, "cannot create a file beside it");
  return -1;
}

bool write_all(int fd, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const char*>(bytes);
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool write_file_replace(const std::string& path, const void* bytes, std::size_t size, const replace_options& options,
                        std::string* why) {
  const mode_t mode = options.access == file_access::owner_only ? 0600 : 0666;  // the umask still applies
  std::string tmp;
  const int fd = create_temp(replace_temp_stem(path, options.hidden_temp), mode, &tmp, why);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes, size);
  if (!ok) set_why(why, "a write failed");
  if (ok && options.sync && ::fsync(fd) != 0) {
    set_why(why, "it could not be flushed to the disk");
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    set_why(why, "a write failed");
    ok = false;
  }
  // The rename replaces the entry at `path` itself: a link there is replaced, never followed.
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    set_why(why, "it cannot be replaced");
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  if (ok && options.sync) sync_folder_of(path);
  return ok;
}

int create_fresh_descriptor(const std::string& path, std::string* why) {
  std::string tmp;
  const int fd = create_temp(path, 0644, &tmp, why);
  if (fd < 0) return -1;
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    set_why(why, "it cannot be replaced");
    ::unlink(tmp.c_str());
    ::close(fd);
    errno = error;  // for callers that report the number
    return -1;
  }
  return fd;
}

bool is_regular_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool file_exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_directories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return is_directory(path);
}

bool remove_file(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool remove_directory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

file_handle* file_open(const std::string& path, const char* mode) {
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return nullptr;
  // fopen("rb") succeeds on a directory here; the guest's file system refuses that.
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  return new file_handle{f, 0};
}

file_handle* file_open_regular(const std::string& path, std::uint64_t* size, std::string* why) {
  // O_NONBLOCK: opening a FIFO for reading otherwise waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    *why = std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  const char* refusal = nullptr;
  if (::fstat(fd, &st) != 0) {
    refusal = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    refusal = "it is a directory";
  } else if (!S_ISREG(st.st_mode)) {
    refusal = "it is not a regular file";
  }
  std::FILE* stream = nullptr;
  if (!refusal) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || !(stream = ::fdopen(fd, "rb")))
      refusal = std::strerror(errno);
  }
  if (refusal) {
    *why = refusal;
    ::close(fd);
    return nullptr;
  }
  *size = static_cast<std::uint64_t>(st.st_size);
  return new file_handle{stream, 0};
}

file_handle* file_create_fresh(const std::string& path, std::string* why) {
  const int fd = create_fresh_descriptor(path, why);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    set_why(why, "it cannot be opened as a stream");
    ::close(fd);
    return nullptr;
  }
  return new file_handle{stream, 0};
}

file_handle* create_new_stream(const std::string& path, bool* taken, std::string* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  *taken = fd < 0 && errno == EEXIST;
  if (*taken) return nullptr;
  if (fd < 0) {
    set_why(why, "cannot create it");
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    set_why(why, "it cannot be opened as a stream");
    ::close(fd);
    ::unlink(path.c_str());
    return nullptr;
  }
  return new file_handle{stream, 0};
}

int stream_seek(std::FILE* stream, std::int64_t offset, int origin) {
  return ::fseeko(stream, static_cast<off_t>(offset), origin);
}

std::int64_t stream_tell(std::FILE* stream) { return static_cast<std::int64_t>(::ftello(stream)); }

bool file_rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<file_stamp> file_change_stamp(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  constexpr std::int64_t NS = 1000000000;
  return file_stamp{static_cast<std::int64_t>(st.st_mtim.tv_sec) * NS + st.st_mtim.tv_nsec,
                    static_cast<std::int64_t>(st.st_ctim.tv_sec) * NS + st.st_ctim.tv_nsec,
                    static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<file_status> file_stat(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  file_status out{};
  out.is_directory = S_ISDIR(st.st_mode);
  out.size = static_cast<std::uint64_t>(st.st_size);
  const std::time_t t = st.st_mtime;
  std::tm tm{};
  if (::localtime_r(&t, &tm)) {
    out.modified = {tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon, tm.tm_year};
  }
  return out;
}

struct dir_search {
  DIR* dir;
};

dir_search* dir_open(const std::string& path) {
  DIR* d = ::opendir(path.c_str());
  return d ? new dir_search{d} : nullptr;
}

bool dir_next(dir_search* d, std::string* name) {
  errno = 0;
  dirent* e = ::readdir(d->dir);
  if (!e) return false;
  *name = e->d_name;
  return true;
}

void dir_close(dir_search* d) {
  if (!d) return;
  ::closedir(d->dir);
  delete d;
}

bool real_path(const std::string& path, std::string* out) {
  char* r = ::realpath(path.c_str(), nullptr);
  if (!r) return false;
  *out = r;
  std::free(r);
  return true;
}

bool real_path_inside(const std::string& real_root, const std::string& real) {
  if (real_root == "/") return !real.empty() && real[0] == '/';
  return real == real_root ||
         (real.size() > real_root.size() && real.compare(0, real_root.size(), real_root) == 0 &&
          real[real_root.size()] == '/');
}

bool entry_exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool unsafe_component(const std::string& name) {
  return name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos;
}

}  // namespace platform
