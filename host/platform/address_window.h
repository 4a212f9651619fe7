// A window of address space over one shared memory file: the file's bytes appear at chosen
// offsets of the window (several times over where a caller wants mirrors), the rest of the
// window allows no access, and the whole file is also reachable through one plain view. Code
// that reaches the window by base + offset needs no range test: an access to a hole faults, and
// the fault hook decides what the access does instead, after which the code runs on. One window
// per process, made once; the fault hook runs inside a signal handler, so it must be
// async-signal-safe.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// One access of the window that faulted, as the fault hook sees it. The hook answers true when it
// handled the access (a load's result is then `value`), false to let the fault take its course.
struct window_fault {
  std::uint64_t offset;  // the access's first byte, counted from the window's start
  unsigned bytes;        // 1, 2 or 4
  bool write;
  std::uint32_t value;   // a store's value; a load's result, 0 unless the hook sets it
};
using window_fault_hook = bool (*)(window_fault& fault);

// Reserves `window_size` bytes of address space at `address` (and a guard after them), none of it
// accessible, over a zero-filled shared file of `file_size` bytes (all multiples of the page
// size). Answers true, or false with a reason in `error` (static text), among them that the place
// is taken. `view` receives the plain view of the file.
bool window_create(std::uint64_t address, std::uint64_t window_size, std::uint64_t file_size,
                   std::byte** view, const char** error);
// Shows `length` bytes of the file from `file_offset` at `window_offset`, readable and writable.
bool window_map(std::uint64_t window_offset, std::uint64_t file_offset, std::uint64_t length);
// Makes the pages of [window_offset, window_offset + length) read-only or writable again; false
// when a page of the range is a hole (it stays one) or lies outside the window.
bool window_protect(std::uint64_t window_offset, std::uint64_t length, bool writable);
// Returns the file's bytes to zero.
void window_zero();
// The hook for faults of the window's accesses (null: none, every fault takes its course).
void window_set_fault_hook(window_fault_hook hook);

// Run by the crash handler before it diagnoses a fault: true when the fault was an access of the
// window that the hook handled, so that the faulting code runs on.
bool window_handle_fault(int signal, void* info, void* context);

// Writes to standard error with the bare system call, as a signal handler may.
void write_stderr_signal_safe(const char* text, std::size_t length);

}  // namespace platform
