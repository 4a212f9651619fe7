// FFmpeg's libraries opened on first use; see ffmpeg_library.h.
#include "host/platform/ffmpeg_library.h"

namespace platform::ffmpeg {

void* open_library(const char* soname, std::string* error) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    *error = std::string("cannot load ") + soname + ": " + (reason ? reason : "unknown error");
  }
  return library;
}

}  // namespace platform::ffmpeg
