// Fuzz target over the EBOOT loader: the header check on the file's first bytes, then the whole
// load into guest memory. The loader must refuse or load every input without reading outside it
// or writing outside guest memory.
#include <cstdint>
#include <cstdio>

#include "host/core/eboot_loader.h"
#include "host/core/guest_memory.h"
#include "host/platform/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool memory = psp_mem_init() == 0;
  static std::FILE* sink = std::tmpfile();  // the loader's lines, never read
  if (!memory) platform::fuzz_setup_failed("no guest memory");
  if (!sink) platform::fuzz_setup_failed("no temporary file");
  std::rewind(sink);
  const std::size_t head = size < 64 ? size : 64;
  if (!eboot_check_header(data, head, size, sink)) return 0;
  eboot_image image{};
  eboot_load(data, size, image, sink, sink);
  return 0;
}
