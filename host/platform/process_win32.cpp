#include "host/platform/process.h"

#include "host/platform/file_internal.h"
#include "host/platform/win32_internal.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace platform {

void process_exit_now(int code) {
  end_temps_in_flight(TEMP_FINISH_WAIT_US);
  std::fflush(stdout);
  std::fflush(stderr);
  // Ends every thread at once; no DLL detach or exit handler runs (guest threads may be parked).
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  _exit(code);
}

void process_abort() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::abort();
}

std::string env_get(const char* name) {
  // The wide environment, so that values outside the ANSI code page arrive as UTF-8.
  const std::wstring wname = win32::widen(name);
  const DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::wstring value(n, L'\0');
  const DWORD m = GetEnvironmentVariableW(wname.c_str(), value.data(), n);
  if (m == 0 || m >= n) return {};
  value.resize(m);
  return win32::narrow(value);
}

bool env_flag(const char* name) {
  const std::string v = env_get(name);
  return !v.empty() && v[0] == '1';
}

std::vector<std::string> environment_entries() {
  std::vector<std::string> out;
  wchar_t* block = GetEnvironmentStringsW();
  if (!block) return out;
  for (const wchar_t* e = block; *e; e += std::wcslen(e) + 1) {
    // The hidden per-drive folders ("=C:=C:\work") are the system's, not variables.
    if (*e != L'=') out.push_back(win32::narrow(e, std::wcslen(e)));
  }
  FreeEnvironmentStringsW(block);
  return out;
}

unsigned long process_id() { return GetCurrentProcessId(); }

const char* os_name() { return "Windows"; }

stderr_silenced::stderr_silenced(bool on) {
  if (!on) return;
  std::fflush(stderr);
  const int null_fd = _open("NUL", _O_WRONLY);
  if (null_fd < 0) return;
  saved_ = _dup(2);
  if (saved_ >= 0 && _dup2(null_fd, 2) < 0) {
    _close(saved_);
    saved_ = -1;
  }
  _close(null_fd);
}

stderr_silenced::~stderr_silenced() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  _dup2(saved_, 2);
  _close(saved_);
}

}  // namespace platform
