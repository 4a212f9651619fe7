// The inflater on zlib's Windows DLL (zlib1.dll), opened on first use from the program's own
// folder, as FFmpeg's are: Windows has no zlib of its own. Without the DLL no stream opens. The
// stream record below is zlib's public one as a 64-bit Windows build lays it out.
#include "host/platform/inflater.h"

#include <mutex>
#include <new>
#include <string>

#include "host/platform/win32_internal.h"

namespace platform {
namespace {

// The order and widths of the fields are a binary contract with the DLL. `unsigned long` has 32
// bits on Windows, so the record takes 88 bytes, the last 4 of them padding.
struct z_record {
  const std::uint8_t* next_in;
  unsigned avail_in;
  unsigned long total_in;
  std::uint8_t* next_out;
  unsigned avail_out;
  unsigned long total_out;
  const char* msg;
  void* state;
  void* zalloc;
  void* zfree;
  void* opaque;
  int data_type;
  unsigned long adler;
  unsigned long reserved;
};

using init_fn = int (*)(z_record*, const char*, int);
using step_fn = int (*)(z_record*, int);
using plain_fn = int (*)(z_record*);

struct zlib_dll {
  init_fn init = nullptr;
  step_fn step = nullptr;
  plain_fn reset = nullptr;
  plain_fn end = nullptr;
};

const zlib_dll* library() {
  static zlib_dll dll;
  static std::once_flag once;
  // The DLL is looked for once per process, and a failure is remembered as null pointers. The
  // module is never unloaded, so the function pointers stay valid.
  std::call_once(once, [] {
    wchar_t exe[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 4);
    std::wstring path(exe, n);
    // Keeps everything up to the last separator: C:\app\game.exe becomes C:\app\zlib1.dll.
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"zlib1.dll";
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (module == nullptr) return;
    dll.init = reinterpret_cast<init_fn>(reinterpret_cast<void*>(GetProcAddress(module, "inflateInit_")));
    dll.step = reinterpret_cast<step_fn>(reinterpret_cast<void*>(GetProcAddress(module, "inflate")));
    dll.reset = reinterpret_cast<plain_fn>(reinterpret_cast<void*>(GetProcAddress(module, "inflateReset")));
    dll.end = reinterpret_cast<plain_fn>(reinterpret_cast<void*>(GetProcAddress(module, "inflateEnd")));
  });
  // A DLL that lacks even one of the four functions counts as no DLL, so callers need not test
  // them singly.
  if (dll.init == nullptr || dll.step == nullptr || dll.reset == nullptr || dll.end == nullptr) return nullptr;
  return &dll;
}

}  // namespace

struct inflater {
  // Zeroed because the library reads it during init: null zalloc and zfree select its own
  // allocator. Its state also points back to this record, which must therefore stay at one
  // address.
  z_record z{};
};

inflater* inflater_open() {
  const zlib_dll* dll = library();
  if (dll == nullptr) return nullptr;
  auto* stream = new (std::nothrow) inflater;
  if (stream == nullptr) return nullptr;
  // Any 1.x version is accepted by the library; the size tells it the record's layout.
  if (dll->init(&stream->z, "1.2.13", static_cast<int>(sizeof(z_record))) != INFLATE_OK) {
    delete stream;
    return nullptr;
  }
  return stream;
}

int inflater_step(inflater* stream, const std::uint8_t* in, std::size_t in_size, std::uint8_t* out,
                  std::size_t out_size, int flush, std::size_t& consumed, std::size_t& produced) {
  // Set before the early return, so the caller can add the counts whatever the result.
  consumed = produced = 0;
  const zlib_dll* dll = library();
  if (stream == nullptr || dll == nullptr) return INFLATE_STREAM_ERROR;
  // The record's counts have 32 bits. Of a larger buffer only the first 4294967295 bytes are
  // offered, and `consumed` tells the caller where to go on.
  const unsigned in_count = in_size > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(in_size);
  const unsigned out_count = out_size > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(out_size);
  stream->z.next_in = in;
  stream->z.avail_in = in_count;
  stream->z.next_out = out;
  stream->z.avail_out = out_count;
  const int result = dll->step(&stream->z, flush);
  // The library counts avail_in down: 100 bytes offered and 30 left means 70 consumed.
  consumed = in_count - stream->z.avail_in;
  produced = out_count - stream->z.avail_out;
  // The caller's buffers are only borrowed for this step, so no pointer to them is kept.
  stream->z.next_in = nullptr;
  stream->z.next_out = nullptr;
  return result;
}

int inflater_restart(inflater* stream) {
  const zlib_dll* dll = library();
  if (stream == nullptr || dll == nullptr) return INFLATE_STREAM_ERROR;
  return dll->reset(&stream->z);
}

void inflater_close(inflater* stream) {
  if (stream == nullptr) return;
  // Must come before the delete, since the library's own memory is reached through the record.
  if (const zlib_dll* dll = library()) dll->end(&stream->z);
  delete stream;
}

}  // namespace platform
