// Test support: a stdio stream whose text a test reads back (what a function printed to the
// FILE* it was given), over an anonymous temporary file that goes when the stream closes.
#pragma once

#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace platform {

class captured_stream {
 public:
  captured_stream() {
#if defined(_WIN32)
    // tmpfile() would create its file in the drive's root, where users may not write.
    wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) && GetTempFileNameW(folder, L"skq", 0, name)) {
      file_ = _wfopen(name, L"w+bD");  // D: deleted when closed
    }
#else
    file_ = std::tmpfile();
#endif
  }
  ~captured_stream() {
    if (file_) std::fclose(file_);
  }
  captured_stream(const captured_stream&) = delete;
  captured_stream& operator=(const captured_stream&) = delete;

  std::FILE* file() const { return file_; }
  // Everything written so far.
  std::string text() const {
    std::string out;
    if (!file_) return out;
    std::fflush(file_);
    const long end = std::ftell(file_);
    std::rewind(file_);
    out.resize(end > 0 ? static_cast<std::size_t>(end) : 0);
    out.resize(std::fread(out.data(), 1, out.size(), file_));
    std::fseek(file_, 0, SEEK_END);
    return out;
  }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
