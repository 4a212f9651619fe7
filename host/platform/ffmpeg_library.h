// Opening FFmpeg's shared libraries on first use (they pull in over a hundred others, whose
// loading would otherwise cost every start-up) and resolving the few functions a decoder calls.
// The sonames follow the major versions of the headers the caller was compiled with, so the
// structure layouts match. On Windows the DLLs ("avcodec-59.dll") are taken from the program's own
// folder only. Internal to host/platform.
#pragma once

#include <initializer_list>
#include <string>

#define SKQL_FFMPEG_STR2(x) #x
#define SKQL_FFMPEG_STR(x) SKQL_FFMPEG_STR2(x)
#if defined(_WIN32)
// "avcodec-59.dll" from the prefix and the header's LIBAVCODEC_VERSION_MAJOR, say.
#define SKQL_FFMPEG_SONAME(prefix, major) prefix "-" SKQL_FFMPEG_STR(major) ".dll"
#else
// "libavcodec.so.59" from the prefix and the header's LIBAVCODEC_VERSION_MAJOR, say.
#define SKQL_FFMPEG_SONAME(prefix, major) "lib" prefix ".so." SKQL_FFMPEG_STR(major)
#endif

namespace platform::ffmpeg {

// The library, kept loaded for the rest of the run; null with the reason in `error`.
void* open_library(const char* soname, std::string* error);

// One function of a loaded library into `out`; false with the reason in `error`.
// True when the library can be loaded (it is not kept loaded); false with the reason in `why`
// (when not null), as open_library gives it.
bool library_present(const char* soname, std::string* why);

// True when every library of the list can be loaded (none is kept loaded); false with `why` (when
// not null) naming each one that cannot, with its reason, so that one look says all that is missing.
bool libraries_present(std::initializer_list<const char*> sonames, std::string* why);

// The address of one exported function, null when the library has none of that name.
void* find_symbol(void* library, const char* name);

template <typename F>
bool resolve(void* library, const char* soname, const char* name, F* out, std::string* error) {
  void* symbol = find_symbol(library, name);
  if (!symbol) {
    *error = std::string(soname) + " has no " + name;
    return false;
  }
  *out = reinterpret_cast<F>(symbol);
  return true;
}

}  // namespace platform::ffmpeg
