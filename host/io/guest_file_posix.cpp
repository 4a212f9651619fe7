// The guest's opens on POSIX: a first open with O_NONBLOCK (which a FIFO without a peer cannot
// hold up), its fstat, then the stream opened on that same file through /proc/self/fd, so a
// file swapped in between is never the one opened.
#include "host/io/guest_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

platform::file_handle* guest_file_open(const std::string& path, const char* mode, bool may_create,
                                       guest_open_refusal* refusal) {
  const bool plus = std::strchr(mode, '+') != nullptr;
  const int access = plus ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
  // No O_TRUNC here: a file refused below keeps its bytes.
  const int fd = ::open(path.c_str(), access | (may_create ? O_CREAT : 0) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // A FIFO without a reader refuses a non-waiting write open with ENXIO.
    *refusal = errno == EISDIR ? guest_open_refusal::folder
               : errno == ENXIO ? guest_open_refusal::not_regular
                                : guest_open_refusal::failed;
    return nullptr;
  }
  struct stat st;
  platform::file_handle* f = nullptr;
  if (::fstat(fd, &st) != 0) {
    *refusal = guest_open_refusal::failed;
  } else if (S_ISDIR(st.st_mode)) {
    *refusal = guest_open_refusal::folder;
  } else if (!S_ISREG(st.st_mode)) {
    *refusal = guest_open_refusal::not_regular;
  } else {
    // Opened anew (a stream of its own, blocking, with the mode's truncation or appending), but
    // on the file just checked. Without /proc the path is opened: the check stands unless the
    // file is replaced in the moment between.
    const std::string same_file = "/proc/self/fd/" + std::to_string(fd);
    f = platform::file_open(same_file, mode);
    if (!f && ::access("/proc/self/fd", F_OK) != 0) f = platform::file_open(path, mode);
    *refusal = f ? guest_open_refusal::none : guest_open_refusal::failed;
  }
  ::close(fd);
  return f;
}
