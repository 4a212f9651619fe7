// The address window on Windows: a page-file section whose views sit at fixed places of a
// reserved stretch of address space, and a vectored exception handler that decodes the faulting
// move, lets the hook answer it and resumes after it. The holes between views are reservations
// of their own (no access); mapping a view releases the hole it lands in and reserves what is
// left of it again. Views begin on the system's 64 KiB allocation granularity.
#include "host/platform/address_window.h"

#include "host/platform/win32_internal.h"
#include "host/platform/x86_move.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t GUARD_SIZE = 64 * 1024;  // an access running off the window's end
constexpr std::uint64_t GRANULE = 64 * 1024;

std::byte* s_window = nullptr;
std::uint64_t s_window_size = 0;
std::byte* s_view = nullptr;
std::uint64_t s_file_size = 0;
HANDLE s_section = nullptr;
window_fault_hook s_hook = nullptr;

struct window_range {
  std::uint64_t start;  // window offset
  std::uint64_t length;
};
constexpr std::size_t MAX_RANGES = 64;
window_range s_mapped[MAX_RANGES];
std::size_t s_mapped_count = 0;
// The reservations between the views (window offsets; the last one takes the guard too).
window_range s_holes[2 * MAX_RANGES + 1];
std::size_t s_hole_count = 0;

std::uint64_t round_up(std::uint64_t v) { return (v + GRANULE - 1) & ~(GRANULE - 1); }

bool reserve(std::uint64_t start, std::uint64_t end) {
  if (end <= start) return true;
  void* at = s_window + start;
  if (VirtualAlloc(at, end - start, MEM_RESERVE, PAGE_NOACCESS) != at) return false;
  s_holes[s_hole_count++] = {start, end - start};
  return true;
}

// Register n of the context in x86 numbering.
DWORD64* context_register(CONTEXT* c, int n) {
  DWORD64* const regs[16] = {&c->Rax, &c->Rcx, &c->Rdx, &c->Rbx, &c->Rsp, &c->Rbp, &c->Rsi, &c->Rdi,
                             &c->R8,  &c->R9,  &c->R10, &c->R11, &c->R12, &c->R13, &c->R14, &c->R15};
  return regs[n];
}

bool handle(EXCEPTION_POINTERS* ep) {
  const EXCEPTION_RECORD* r = ep->ExceptionRecord;
  if (r->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || r->NumberParameters < 2 || s_window == nullptr ||
      s_hook == nullptr)
    return false;
  const auto start = reinterpret_cast<std::uint64_t>(s_window);
  const std::uint64_t fault_address = r->ExceptionInformation[1];
  if (fault_address - start >= s_window_size + GUARD_SIZE) return false;
  CONTEXT* c = ep->ContextRecord;
  std::uint64_t gpr[16];
  for (int n = 0; n < 16; ++n) gpr[n] = *context_register(c, n);
  decoded_move d;
  if (!decode_move(reinterpret_cast<const unsigned char*>(c->Rip), gpr, d)) return false;
  // The decoded operand must be the access that faulted.
  if (d.ea - start >= s_window_size || fault_address - d.ea >= d.bytes) return false;
  window_fault f{d.ea - start, d.bytes, d.write, d.write ? move_store_value(d, gpr) : 0};
  if (!s_hook(f)) return false;
  if (!d.write) *context_register(c, d.reg) = move_loaded_register(d, f.value);
  c->Rip += d.length;
  return true;
}

LONG CALLBACK on_exception(EXCEPTION_POINTERS* ep) {
  return handle(ep) ? EXCEPTION_CONTINUE_EXECUTION : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

bool window_create(std::uint64_t address, std::uint64_t window_size, std::uint64_t file_size,
                   std::byte** view, const char** error) {
  if (s_window != nullptr) {
    *error = "the address window exists already";
    return false;
  }
  HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE | SEC_COMMIT,
                                      static_cast<DWORD>(file_size >> 32), static_cast<DWORD>(file_size), nullptr);
  if (section == nullptr) {
    *error = "cannot create the shared memory file";
    return false;
  }
  void* const at = reinterpret_cast<void*>(address);
  if (VirtualAlloc(at, window_size + GUARD_SIZE, MEM_RESERVE, PAGE_NOACCESS) != at) {
    MEMORY_BASIC_INFORMATION mbi{};
    const bool taken = VirtualQuery(at, &mbi, sizeof mbi) != 0 && mbi.State != MEM_FREE;
    CloseHandle(section);
    *error = taken ? "the address window's place is taken" : "cannot reserve the address window";
    return false;
  }
  void* plain = MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, file_size);
  if (plain == nullptr) {
    VirtualFree(at, 0, MEM_RELEASE);
    CloseHandle(section);
    *error = "cannot map the shared memory file";
    return false;
  }
  s_section = section;
  s_window = static_cast<std::byte*>(at);
  s_window_size = window_size;
  s_view = static_cast<std::byte*>(plain);
  s_file_size = file_size;
  s_holes[0] = {0, window_size + GUARD_SIZE};
  s_hole_count = 1;
  AddVectoredExceptionHandler(1, on_exception);
  *view = s_view;
  return true;
}

bool window_map(std::uint64_t window_offset, std::uint64_t file_offset, std::uint64_t length) {
  if (s_window == nullptr || window_offset + length > s_window_size || file_offset + length > s_file_size ||
      s_mapped_count == MAX_RANGES || window_offset % GRANULE != 0 || file_offset % GRANULE != 0 || length == 0)
    return false;
  const std::uint64_t end = window_offset + length;
  std::size_t h = 0;
  while (h < s_hole_count && !(window_offset >= s_holes[h].start && end <= s_holes[h].start + s_holes[h].length)) ++h;
  if (h == s_hole_count) return false;  // overlaps a view, or crosses holes
  const window_range hole = s_holes[h];
  if (s_hole_count + 1 >= sizeof s_holes / sizeof s_holes[0]) return false;
  s_holes[h] = s_holes[--s_hole_count];
  VirtualFree(s_window + hole.start, 0, MEM_RELEASE);
  void* const at = s_window + window_offset;
  void* v = MapViewOfFileEx(s_section, FILE_MAP_ALL_ACCESS, static_cast<DWORD>(file_offset >> 32),
                            static_cast<DWORD>(file_offset), length, at);
  if (v != at) {
    if (v) UnmapViewOfFile(v);
    reserve(hole.start, hole.start + hole.length);
    return false;
  }
  // The rest of the view's last granule stays unreserved: nothing else can be placed there.
  const bool ok = reserve(hole.start, window_offset) && reserve(round_up(end), hole.start + hole.length);
  s_mapped[s_mapped_count++] = {window_offset, length};
  return ok;
}

namespace {
// True when every page of the range shows the file: a hole must stay inaccessible, or its
// accesses would stop reaching the fault hook.
bool all_mapped(std::uint64_t window_offset, std::uint64_t length) {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  for (std::uint64_t at = window_offset; at < window_offset + length; at += si.dwPageSize) {
    bool found = false;
    for (std::size_t i = 0; i < s_mapped_count && !found; ++i)
      found = at >= s_mapped[i].start && at - s_mapped[i].start < s_mapped[i].length;
    if (!found) return false;
  }
  return true;
}
}  // namespace

bool window_protect(std::uint64_t window_offset, std::uint64_t length, bool writable) {
  if (s_window == nullptr || window_offset + length > s_window_size || !all_mapped(window_offset, length))
    return false;
  DWORD old = 0;
  return VirtualProtect(s_window + window_offset, length, writable ? PAGE_READWRITE : PAGE_READONLY, &old) != 0;
}

void window_zero() {
  if (s_view != nullptr) std::memset(s_view, 0, s_file_size);
}

void window_set_fault_hook(window_fault_hook hook) { s_hook = hook; }

bool window_handle_fault(int, void* info, void*) { return handle(static_cast<EXCEPTION_POINTERS*>(info)); }

void write_stderr_signal_safe(const char* text, std::size_t length) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  while (length > 0) {
    DWORD n = 0;
    if (!WriteFile(err, text, static_cast<DWORD>(length), &n, nullptr) || n == 0) return;
    text += n;
    length -= n;
  }
}

}  // namespace platform
