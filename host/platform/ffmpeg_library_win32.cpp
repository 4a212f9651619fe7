// FFmpeg's DLLs opened on first use from the program's own folder (never from the current folder
// or PATH, where anyone's DLL of that name could be found first); a DLL's own dependencies are
// found beside it. See ffmpeg_library.h.
#include "host/platform/ffmpeg_library.h"

#include "host/platform/win32_internal.h"

#include <vector>

namespace platform::ffmpeg {

namespace {

std::wstring beside_program(const char* soname) {
  wchar_t exe[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 4);
  std::wstring path(exe, n);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + win32::widen(soname);
}

HMODULE load_beside_program(const char* soname) {
  return LoadLibraryExW(beside_program(soname).c_str(), nullptr,
                        LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

// Why a DLL beside the program did not load (the system's error after the attempt), in words
// that say what to do: one not there is to be copied there; one that is there but needs a DLL
// that is not, or is of another build, wants FFmpeg's whole set; one the system cannot take at
// all (damaged, cut, not a 64-bit DLL) is to be replaced.
struct refusal {
  bool missing = false;  // no file of that name beside the program
  std::string reason;
};

refusal refusal_of(const char* soname, DWORD error) {
  if (GetFileAttributesW(beside_program(soname).c_str()) == INVALID_FILE_ATTRIBUTES) return {true, {}};
  switch (error) {
    case ERROR_MOD_NOT_FOUND:
      return {false, "a DLL it loads is missing (copy FFmpeg's other DLLs next to it)"};
    case ERROR_PROC_NOT_FOUND:
      return {false, "a DLL it loads is of another FFmpeg build (put one FFmpeg's DLLs next to the program)"};
    default:
      return {false, win32::error_text(error, soname) + " (the file is damaged or not a 64-bit Windows DLL: replace it)"};
  }
}

std::string refusals_text(const std::vector<std::string>& missing, const std::vector<std::string>& others) {
  std::string text;
  if (!missing.empty()) {
    std::string names;
    for (std::size_t i = 0; i < missing.size(); ++i)
      names += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    text = "cannot load " + names + ": not next to the program (copy " + (missing.size() == 1 ? "it" : "them") +
           " there)";
  }
  for (const std::string& other : others) text += (text.empty() ? "" : "; ") + other;
  return text;
}

}  // namespace

bool libraries_present(std::initializer_list<const char*> sonames, std::string* why) {
  std::vector<std::string> missing, others;
  for (const char* soname : sonames) {
    HMODULE library = load_beside_program(soname);
    if (library) {
      FreeLibrary(library);
      continue;
    }
    const refusal r = refusal_of(soname, GetLastError());
    if (r.missing) missing.push_back(soname);
    else others.push_back(std::string("cannot load ") + soname + ": " + r.reason);
  }
  if (why && (!missing.empty() || !others.empty())) *why = refusals_text(missing, others);
  return missing.empty() && others.empty();
}

bool library_present(const char* soname, std::string* why) { return libraries_present({soname}, why); }

void* open_library(const char* soname, std::string* error) {
  HMODULE library = load_beside_program(soname);
  if (!library) {
    const DWORD code = GetLastError();
    const refusal r = refusal_of(soname, code);
    *error = r.missing ? refusals_text({soname}, {}) : std::string("cannot load ") + soname + ": " + r.reason;
  }
  return reinterpret_cast<void*>(library);
}

void* find_symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace platform::ffmpeg

namespace platform {
bool audio_decoder_library_required() { return false; }
}  // namespace platform
