#include "host/platform/file.h"

#include "host/platform/file_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace platform {

namespace {

// Puts the entries of the folder `name` (below `dir`, a descriptor or AT_FDCWD) on the disk.
void sync_folder_at(int dir, const char* name) {
  const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems refuse fsync on a directory; the file itself is already on the disk.
  ::fsync(fd);
  ::close(fd);
}

void sync_folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  sync_folder_at(AT_FDCWD, dir.c_str());
}

void set_why(std::string* why, const char* what) {
  if (why) *why = std::string(what) + ": " + std::strerror(errno);
}

// A new file of a unique name beginning with `stem`, created exclusively and never through a
// link, so that nothing already there (a FIFO, a link out of the folder, another writer's
// temporary) is opened in its place; named to `in_flight` before it exists. The descriptor, or
// -1 with `why` set.
int create_temp(const std::string& stem, mode_t mode, temp_in_flight& in_flight, std::string* tmp,
                std::string* why) {
  if (!in_flight.admitted()) {
    if (why) *why = PROCESS_ENDING;
    return -1;
  }
  for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
    *tmp = temp_name(stem, static_cast<unsigned long>(::getpid()));
    in_flight.name(*tmp);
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
  temp_in_flight in_flight;
  const int fd = create_temp(replace_temp_stem(path, options.hidden_temp), mode, in_flight, &tmp, why);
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
  temp_in_flight in_flight;
  const int fd = create_temp(path, 0644, in_flight, &tmp, why);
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

bool make_directories(const std::string& path) { return make_directories(path, nullptr); }

bool make_directories(const std::string& path, std::string* why) {
  if (path.empty()) {
    if (why) *why = "no folder named";
    return false;
  }
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
      const int error = errno;
      if (why) {
        *why = folder_obstacle(partial);  // a parent that is no folder, by name
        if (why->empty()) *why = printable_path(partial) + ": " + std::strerror(error);
      }
      return false;
    }
  }
  if (is_directory(path)) return true;
  if (why) {
    *why = folder_obstacle(path);
    if (why->empty()) *why = printable_path(path) + " is no folder";
  }
  return false;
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

namespace {
file_stamp stamp_of(const struct stat& st) {
  constexpr std::int64_t NS = 1000000000;
  return file_stamp{static_cast<std::int64_t>(st.st_mtim.tv_sec) * NS + st.st_mtim.tv_nsec,
                    static_cast<std::int64_t>(st.st_ctim.tv_sec) * NS + st.st_ctim.tv_nsec,
                    static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino)};
}
}  // namespace

std::optional<file_stamp> file_change_stamp(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return stamp_of(st);
}

namespace {
file_status status_of(const struct stat& st) {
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
}  // namespace

std::optional<file_status> file_stat(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return status_of(st);
}

struct dir_search {
  DIR* dir;
};

dir_search* dir_open(const std::string& path) {
  DIR* d = ::opendir(path.c_str());
  return d ? new dir_search{d} : nullptr;
}

std::optional<file_stamp> dir_stamp(dir_search* d) {
  struct stat st;
  if (::fstat(::dirfd(d->dir), &st) != 0) return std::nullopt;
  return stamp_of(st);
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

std::string entry_in_the_way(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return "";
  if (S_ISDIR(st.st_mode)) return "";
  if (!S_ISLNK(st.st_mode)) return "is a file, not a folder";
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ELOOP) return "is a link loop";
    if (errno == ENOENT) return "is a link that leads nowhere";
    return std::string("is a link that cannot be followed: ") + std::strerror(errno);
  }
  return S_ISDIR(st.st_mode) ? "" : "is a link to a file, not a folder";
}

bool unsafe_component(const std::string& name) {
  return name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos;
}


// ---- Files used beneath a folder ----------------------------------------------------------------

struct held_folder {
  std::string real_root;  // where the root really lies, for a link that names it absolutely
  std::vector<int> path;  // descriptors of the root (first) down to this folder (last), owned
};

namespace {

// O_PATH: a descriptor for lookups only, which needs no read permission of the folder.
constexpr int LOOKUP_ONLY = O_PATH;

// Whether the kernel has openat2 (Linux 5.6 on); cleared on the first ENOSYS.
std::atomic<bool> s_openat2{true};

bool read_link_at(int dir, const std::string& name, std::string* target) {
  char buf[4096];
  const ssize_t n = ::readlinkat(dir, name.c_str(), buf, sizeof buf);
  if (n < 0 || static_cast<std::size_t>(n) == sizeof buf) return false;
  target->assign(buf, static_cast<std::size_t>(n));
  return true;
}

// A walk below the root: the descriptors of the folders taken, the root's first. A name is
// opened in the folder on top without following a link; a link is read and its target walked
// the same way, from the top (a relative one) or from the root (an absolute one naming the
// root's real location), and ".." never climbs above the root. Every failure sets errno,
// EXDEV for a path that leads out of the root.
class walk {
 public:
  walk(const held_folder& from) : real_root_(from.real_root) {
    for (int fd : from.path) {
      const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
      if (copy < 0) ok_ = false;
      fds_.push_back(copy);
    }
  }
  ~walk() {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  walk(const walk&) = delete;
  walk& operator=(const walk&) = delete;

  bool ok() const { return ok_; }
  // Steps into the folders named, making a missing one (no link) with `create`.
  bool into(const std::vector<std::string>& names, bool create) {
    for (const std::string& n : names)
      if (!step(n, create, 0)) return false;
    return true;
  }
  // Opens what `names` lead to with `flags` (a link at the end followed too, inside the root).
  int open(std::vector<std::string> names, int flags, mode_t mode) {
    // openat2 refuses any flag beside O_PATH's own with it.
    flags |= O_CLOEXEC | ((flags & O_PATH) ? 0 : O_NOCTTY);
    if (names.empty()) names.push_back(".");
    if (s_openat2.load(std::memory_order_relaxed)) {
      std::string joined;
      for (const std::string& n : names) joined += (joined.empty() ? "" : "/") + n;
      open_how how{};
      how.flags = static_cast<std::uint64_t>(flags);
      how.mode = (flags & O_CREAT) ? mode : 0;
      how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
      const int fd = static_cast<int>(::syscall(SYS_openat2, top(), joined.c_str(), &how, sizeof how));
      if (fd >= 0) return fd;
      if (errno == ENOSYS) s_openat2.store(false, std::memory_order_relaxed);
      // What it refuses but a walk may allow (a link naming the root absolutely, ".." above
      // the held folder yet inside the root, a race it noticed) is walked instead.
      else if (errno != EXDEV && errno != ELOOP && errno != EAGAIN)
        return -1;
    }
    std::string leaf = names.back();
    names.pop_back();
    if (!into(names, false)) return -1;
    for (int links = 0; links <= MAX_LINKS; ++links) {
      if (leaf == "..") {
        if (!step(leaf, false, links)) return -1;
        leaf = ".";
      }
      const int fd = ::openat(top(), leaf.c_str(), flags | O_NOFOLLOW, mode);
      struct stat st;
      // With O_PATH the link itself is opened rather than refused.
      const bool link = fd >= 0 ? (flags & O_PATH) && ::fstat(fd, &st) == 0 && S_ISLNK(st.st_mode) : errno == ELOOP;
      if (!link) return fd;
      if (fd >= 0) ::close(fd);
      std::string target;
      if (!read_link_at(top(), leaf, &target)) return fail(ELOOP);
      std::vector<std::string> rest;
      if (!follow(target, links + 1, &rest)) return -1;
      leaf = rest.empty() ? "." : rest.back();
      if (!rest.empty()) rest.pop_back();
      for (const std::string& n : rest)
        if (!step(n, false, links + 1)) return -1;
    }
    return fail(ELOOP);
  }
  // Gives the walked folders up to a held folder.
  held_folder* hold() {
    held_folder* d = new held_folder{real_root_, std::move(fds_)};
    fds_.clear();
    return d;
  }
  int top() const { return fds_.back(); }

 private:
  static constexpr int MAX_LINKS = 40;

  static int fail(int error) {
    errno = error;
    return -1;
  }
  static bool refuse(int error) {
    errno = error;
    return false;
  }
  bool step(const std::string& name, bool create, int links) {
    if (name == "." || name.empty()) return true;
    if (name == "..") {
      if (fds_.size() == 1) return refuse(EXDEV);
      ::close(fds_.back());
      fds_.pop_back();
      return true;
    }
    const int flags = LOOKUP_ONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(top(), name.c_str(), flags);
    if (fd < 0 && errno == ENOENT && create) {
      if (::mkdirat(top(), name.c_str(), 0755) != 0 && errno != EEXIST) return false;
      fd = ::openat(top(), name.c_str(), flags);
    }
    if (fd >= 0) {
      fds_.push_back(fd);
      return true;
    }
    if (errno != ENOTDIR && errno != ELOOP) return false;
    std::string target;
    if (!read_link_at(top(), name, &target)) return refuse(ENOTDIR);
    std::vector<std::string> rest;
    if (!follow(target, links + 1, &rest)) return false;
    for (const std::string& n : rest)
      if (!step(n, false, links + 1)) return false;
    return true;
  }
  // The names of a link's target to walk; an absolute target restarts the walk at the root,
  // and one outside the root's real location is refused.
  bool follow(const std::string& target, int links, std::vector<std::string>* rest) {
    if (links > MAX_LINKS) return refuse(ELOOP);
    std::string relative = target;
    if (!target.empty() && target[0] == '/') {
      // Only its names after the root's are walked, so "/root/../x" is still refused at "..".
      if (!real_path_inside(real_root_, target)) return refuse(EXDEV);
      relative = real_root_ == "/" ? target : target.substr(real_root_.size());
      while (fds_.size() > 1) {
        ::close(fds_.back());
        fds_.pop_back();
      }
    }
    *rest = split_relative(relative);
    return true;
  }

  std::string real_root_;
  std::vector<int> fds_;
  bool ok_ = true;
};

held_folder* walk_to_folder(walk& w, const std::string& relative, bool create, std::string* why) {
  if (!w.ok() || !w.into(split_relative(relative), create)) {
    *why = errno == EXDEV ? "it leads out of the folder" : std::strerror(errno);
    return nullptr;
  }
  return w.hold();
}

// The descriptor `relative` below the held folder leads to, or -1 with errno set.
int open_below(held_folder* d, const std::string& relative, int flags, mode_t mode) {
  walk w(*d);
  if (!w.ok()) return -1;
  return w.open(split_relative(relative), flags, mode);
}

// Whether an entry name is one plain name of the folder.
bool plain_name(const std::string& name, std::string* why) {
  if (!unsafe_component(name)) return true;
  *why = "it is no plain name";
  errno = EINVAL;
  return false;
}

}  // namespace

void use_openat2(bool on) { s_openat2.store(on, std::memory_order_relaxed); }

namespace {
std::atomic<bool> s_exchange{true};
}  // namespace
void use_exchange(bool on) { s_exchange.store(on, std::memory_order_relaxed); }

namespace {
std::atomic<bool> s_links{true};
}  // namespace
void use_links(bool on) { s_links.store(on, std::memory_order_relaxed); }

held_folder* folder_open_beneath(const std::string& root, const std::string& relative, bool create, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  held_folder base;
  if (!real_path(root, &base.real_root)) {
    *why = std::strerror(errno);
    return nullptr;
  }
  const int fd = ::open(root.c_str(), LOOKUP_ONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return nullptr;
  }
  base.path.push_back(fd);
  walk w(base);
  ::close(fd);
  return walk_to_folder(w, relative, create, why);
}

held_folder* folder_open_in(held_folder* d, const std::string& relative, bool create, std::string* why) {
  std::string ignored;
  walk w(*d);
  return walk_to_folder(w, relative, create, why ? why : &ignored);
}

void folder_close(held_folder* d) {
  if (!d) return;
  for (int fd : d->path) ::close(fd);
  delete d;
}

file_handle* file_open_in(held_folder* d, const std::string& relative, const char* mode, bool may_create,
                          open_refusal* refusal, std::uint64_t* size, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  const bool plus = std::strchr(mode, '+') != nullptr;
  const int access = plus ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
  // No O_TRUNC here: a file refused below keeps its bytes. O_NONBLOCK: a FIFO without a peer
  // cannot hold the open up (a write open of one is refused with ENXIO).
  const int fd = open_below(d, relative, access | (may_create ? O_CREAT : 0) | O_NONBLOCK, 0666);
  if (fd < 0) {
    *refusal = errno == EISDIR ? open_refusal::folder : errno == ENXIO ? open_refusal::not_regular : open_refusal::failed;
    *why = errno == EXDEV  ? "it leads out of the folder"
           : errno == ENXIO ? "it is not a regular file"
           : errno == EISDIR ? "it is a directory"
                             : std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  *refusal = open_refusal::failed;
  std::FILE* stream = nullptr;
  const bool examined = ::fstat(fd, &st) == 0;
  *why = std::strerror(errno);
  if (examined && S_ISDIR(st.st_mode)) {
    *refusal = open_refusal::folder;
    *why = "it is a directory";
  } else if (examined && !S_ISREG(st.st_mode)) {
    *refusal = open_refusal::not_regular;
    *why = "it is not a regular file";
  } else if (examined) {
    const int flags = ::fcntl(fd, F_GETFL);
    const int wanted = (flags & ~O_NONBLOCK) | (mode[0] == 'a' ? O_APPEND : 0);
    if (flags >= 0 && ::fcntl(fd, F_SETFL, wanted) == 0 && (mode[0] != 'w' || ::ftruncate(fd, 0) == 0))
      stream = ::fdopen(fd, mode);
    if (!stream) *why = std::strerror(errno);
  }
  if (!stream) {
    ::close(fd);
    return nullptr;
  }
  *refusal = open_refusal::none;
  if (size) *size = mode[0] == 'w' ? 0 : static_cast<std::uint64_t>(st.st_size);
  return new file_handle{stream, 0};
}

bool file_write_new_in(held_folder* d, const std::string& name, const void* bytes, std::size_t size, bool sync,
                       std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (!plain_name(name, why)) return false;
  const int fd = ::openat(d->path.back(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    set_why(why, "cannot create it");
    return false;
  }
  bool ok = write_all(fd, bytes, size);
  if (!ok) set_why(why, "a write failed");
  if (ok && sync && ::fsync(fd) != 0) {
    set_why(why, "it could not be flushed to the disk");
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    set_why(why, "a write failed");
    ok = false;
  }
  if (!ok) ::unlinkat(d->path.back(), name.c_str(), 0);
  return ok;
}

bool file_rename_in(held_folder* from_dir, const std::string& from, held_folder* to_dir, const std::string& to,
                    bool sync, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (!plain_name(from, why) || !plain_name(to, why)) return false;
  if (::renameat(from_dir->path.back(), from.c_str(), to_dir->path.back(), to.c_str()) != 0) {
    set_why(why, "it cannot be renamed");
    return false;
  }
  if (sync) sync_folder_at(to_dir->path.back(), ".");
  return true;
}

bool remove_in(held_folder* d, const std::string& name, bool folder, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (!plain_name(name, why)) return false;
  if (::unlinkat(d->path.back(), name.c_str(), folder ? AT_REMOVEDIR : 0) != 0) {
    set_why(why, "it cannot be removed");
    return false;
  }
  return true;
}

std::vector<std::string> list_folder(held_folder* d) {
  std::vector<std::string> names;
  const int fd = ::openat(d->path.back(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<file_status> file_stat_in(held_folder* d, const std::string& relative) {
  const int fd = open_below(d, relative, LOOKUP_ONLY, 0);
  if (fd < 0) return std::nullopt;
  struct stat st;
  const bool ok = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!ok) return std::nullopt;
  return status_of(st);
}

file_handle* file_create_new_in(held_folder* d, const std::string& name, bool* taken, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  *taken = false;
  if (!plain_name(name, why)) return nullptr;
  const int fd = ::openat(d->path.back(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    *taken = errno == EEXIST;
    set_why(why, "cannot create it");
    return nullptr;
  }
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    set_why(why, "cannot create it");
    ::close(fd);
    return nullptr;
  }
  return new file_handle{stream, 0};
}

held_folder* folder_make_in(held_folder* d, const std::string& name, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (!plain_name(name, why)) return nullptr;
  if (::mkdirat(d->path.back(), name.c_str(), 0755) != 0) {
    set_why(why, "cannot make it");
    return nullptr;
  }
  return folder_open_in(d, name, false, why);
}

bool file_link_in(held_folder* from_dir, const std::string& from, held_folder* to_dir, const std::string& to,
                  std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (!plain_name(from, why) || !plain_name(to, why)) return false;
  if (!s_links.load(std::memory_order_relaxed)) {
    errno = EPERM;
    set_why(why, "cannot link it");
    return false;
  }
  // No AT_SYMLINK_FOLLOW: a link is given a second name itself, its target never.
  if (::linkat(from_dir->path.back(), from.c_str(), to_dir->path.back(), to.c_str(), 0) != 0) {
    set_why(why, "cannot link it");
    return false;
  }
  return true;
}

exchange_result exchange_in(held_folder* d, const std::string& a, const std::string& b, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  if (!plain_name(a, why) || !plain_name(b, why)) return exchange_result::failed;
  if (!s_exchange.load(std::memory_order_relaxed)) {
    *why = "they cannot be swapped in one step here";
    return exchange_result::unsupported;
  }
  const int fd = d->path.back();
  if (::syscall(SYS_renameat2, fd, a.c_str(), fd, b.c_str(), RENAME_EXCHANGE) == 0) return exchange_result::done;
  set_why(why, "they cannot be swapped");
  // ENOSYS: no renameat2; EINVAL: a file system without the exchange.
  return errno == ENOSYS || errno == EINVAL ? exchange_result::unsupported : exchange_result::failed;
}

void folder_sync(held_folder* d) { sync_folder_at(d->path.back(), "."); }

struct folder_claim {
  int fd;
};

folder_claim* folder_lock(held_folder* d, int wait_ms, bool* busy, std::string* why) {
  std::string ignored;
  if (!why) why = &ignored;
  *busy = false;
  // flock needs a descriptor that is opened for reading, not a lookup-only one.
  const int fd = ::openat(d->path.back(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    set_why(why, "cannot open it");
    return nullptr;
  }
  constexpr int STEP_MS = 5;
  for (int waited = 0;; waited += STEP_MS) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return new folder_claim{fd};
    if (errno != EWOULDBLOCK && errno != EINTR) {
      set_why(why, "cannot lock it");
      break;
    }
    if (errno == EWOULDBLOCK && waited >= wait_ms) {
      *busy = true;
      break;
    }
    const timespec step{0, STEP_MS * 1000000L};
    ::nanosleep(&step, nullptr);
  }
  ::close(fd);
  return nullptr;
}

void folder_unlock(folder_claim* c) {
  if (!c) return;
  ::close(c->fd);  // the lock goes with the last descriptor of the open
  delete c;
}

}  // namespace platform
