// The guest's opens on Windows: the platform's open already refuses a folder, a console, a pipe
// and a device name, and none of these opens waits.
#include "host/io/guest_file.h"

platform::file_handle* guest_file_open(const std::string& path, const char* mode, bool may_create,
                                       guest_open_refusal* refusal) {
  platform::file_handle* f = platform::file_open(path, mode);
  if (!f && may_create && !platform::file_exists(path)) f = platform::file_open(path, "w+b");
  *refusal = f ? guest_open_refusal::none
             : platform::is_directory(path) ? guest_open_refusal::folder
                                           : guest_open_refusal::failed;
  return f;
}
