// FFmpeg's libraries opened on first use; see ffmpeg_library.h.
#include "host/platform/ffmpeg_library.h"

#include <dlfcn.h>

namespace platform::ffmpeg {

void* open_library(const char* soname, std::string* error) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    *error = std::string("cannot load ") + soname + ": " + (reason ? reason : "unknown error");
  }
  return library;
}

bool library_present(const char* soname, std::string* why) {
  // Kept mapped after the close: FFmpeg's dependencies allocate in their constructors, and an
  // unloaded library's allocations would be lost on every check (the launcher checks again and
  // again); mapped, a second check costs nothing and the decoder's own open finds it loaded.
  void* library = dlopen(soname, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (!library) {
    const char* reason = dlerror();
    if (why) *why = std::string("cannot load ") + soname + ": " + (reason ? reason : "unknown error");
    return false;
  }
  dlclose(library);
  return true;
}

bool libraries_present(std::initializer_list<const char*> sonames, std::string* why) {
  std::string reasons;
  for (const char* soname : sonames) {
    std::string reason;
    if (library_present(soname, &reason)) continue;
    reasons += (reasons.empty() ? "" : "; ") + reason;
  }
  if (why && !reasons.empty()) *why = reasons;
  return reasons.empty();
}

void* find_symbol(void* library, const char* name) { return dlsym(library, name); }

}  // namespace platform::ffmpeg

namespace platform {
bool audio_decoder_library_required() { return true; }
}  // namespace platform
