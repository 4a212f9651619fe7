// FFmpeg's DLLs opened on first use from the program's own folder (never from the current folder
// or PATH, where anyone's DLL of that name could be found first); a DLL's own dependencies are
// found beside it. See ffmpeg_library.h.
#include "host/platform/ffmpeg_library.h"

#include "host/platform/win32_internal.h"

namespace platform::ffmpeg {

namespace {
HMODULE load_beside_program(const char* soname) {
  wchar_t exe[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 4);
  std::wstring path(exe, n);
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + win32::widen(soname);
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}
}  // namespace

std::string load_refusal(const char* soname) {
  return std::string("cannot load ") + soname + ": " + win32::error_text(GetLastError()) +
         " (copy it next to the program)";
}

bool library_present(const char* soname, std::string* why) {
  HMODULE library = load_beside_program(soname);
  if (!library) {
    if (why) *why = load_refusal(soname);
    return false;
  }
  FreeLibrary(library);
  return true;
}

void* open_library(const char* soname, std::string* error) {
  HMODULE library = load_beside_program(soname);
  if (!library) *error = load_refusal(soname);
  return reinterpret_cast<void*>(library);
}

void* find_symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace platform::ffmpeg

namespace platform {
bool audio_decoder_library_required() { return false; }
}  // namespace platform
