// Fuzz target over the EBOOT loader: the header check on the file's first bytes, then the whole
// load into guest memory. The loader must refuse or load every input without reading outside it
// or writing outside guest memory.
#include <cstdint>
#include <cstdio>

#include "host/core/diag.h"
#include "host/core/eboot_loader.h"
#include "host/core/guest_memory.h"
#include "host/platform/fuzz_support.h"

#if defined(_WIN32)
constexpr char NULL_DEVICE[] = "NUL";
#else
constexpr char NULL_DEVICE[] = "/dev/null";
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool memory = psp_mem_init() == 0;
  // The loader's lines, never read; the fuzzer's own output keeps the standard streams.
  static const bool quiet = [] {
    std::FILE* sink = std::fopen(NULL_DEVICE, "w");
    if (sink) diag_redirect(sink, sink);
    return sink != nullptr;
  }();
  if (!memory) platform::fuzz_setup_failed("no guest memory");
  if (!quiet) platform::fuzz_setup_failed("no null device for the loader's lines");
  const std::size_t head = size < 64 ? size : 64;
  if (!eboot_check_header(data, head, size)) return 0;
  eboot_image image{};
  eboot_load(data, size, image);
  return 0;
}
