// Host crash interception on Windows: the top-level exception filter turns an access violation,
// an illegal instruction, an arithmetic fault or a stack overflow into one diagnosis callback,
// after which the process ends with the exception's code as its exit status (0xC0000005 for an
// access violation), as an unhandled exception ends it. Each guest thread keeps a stack reserve
// for the handler, so that a stack overflow can still be diagnosed.
#include "host/platform/crash.h"

#include "host/platform/win32_internal.h"

#include <atomic>
#include <csignal>
#include <cwchar>

namespace platform {

namespace {

constexpr ULONG HANDLER_STACK_RESERVE = 64 * 1024;

void (*s_on_crash)(const crash_info&) = nullptr;
std::atomic<bool> s_diagnosing{false};

// The POSIX signal each exception stands for, so that reports read alike on both systems.
int signal_of(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_GUARD_PAGE:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
      return SIGSEGV;
    case EXCEPTION_DATATYPE_MISALIGNMENT:
      return 7;  // SIGBUS
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
      return SIGILL;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK:
      return SIGFPE;
    default:
      return 0;
  }
}

const char* name_of(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case 7: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    default: return "exception";
  }
}

LONG WINAPI top_level_filter(EXCEPTION_POINTERS* ep) {
  const EXCEPTION_RECORD* r = ep->ExceptionRecord;
  if (!s_diagnosing.exchange(true) && s_on_crash) {
    crash_info info{};
    info.signal = signal_of(r->ExceptionCode);
    info.signal_name = name_of(info.signal);
    info.address = r->ExceptionAddress;
    info.module = "?";
    info.thread_id = GetCurrentThreadId();
    if (r->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r->NumberParameters >= 2) {
      const ULONG_PTR kind = r->ExceptionInformation[0];
      info.access = kind == 8 ? crash_access::executing : kind == 1 ? crash_access::writing : crash_access::reading;
      info.has_fault_address = true;
      info.fault_address = r->ExceptionInformation[1];
    }
    // The module's file name in a static buffer: the heap may be what broke.
    static char module_name[MAX_PATH];
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH];
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(r->ExceptionAddress), &module) &&
        GetModuleFileNameW(module, path, MAX_PATH) != 0) {
      const wchar_t* slash = std::wcsrchr(path, L'\\');
      const wchar_t* base = slash ? slash + 1 : path;
      if (WideCharToMultiByte(CP_UTF8, 0, base, -1, module_name, sizeof module_name, nullptr, nullptr) > 0) {
        info.module = module_name;
        info.module_offset = reinterpret_cast<std::uintptr_t>(r->ExceptionAddress) -
                             reinterpret_cast<std::uintptr_t>(module);
      }
    }
    s_on_crash(info);
  }
  // End the process with the exception's code, without the system's error dialog.
  TerminateProcess(GetCurrentProcess(), r->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void crash_install(void (*on_crash)(const crash_info&)) {
  s_on_crash = on_crash;
  crash_prepare_thread();
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(top_level_filter);
}

void crash_prepare_thread() {
  ULONG reserve = HANDLER_STACK_RESERVE;
  SetThreadStackGuarantee(&reserve);
}

}  // namespace platform
