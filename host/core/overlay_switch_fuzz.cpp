// Fuzz target over the overlay switch's reading of an overlay image in guest memory: the input
// is the image loaded at the start of slot 1, whose end lies the input's first byte times 64
// bytes past the image (so images that claim more than their slot holds are met too). The
// switch must recognise, refuse or report every image without reading outside its slot.
#include <cstdint>
#include <cstring>

#include "host/core/guest_memory.h"
#include "host/platform/fuzz_support.h"
#include "host/core/overlay_switch.h"

namespace {

constexpr u32 SLOT_START = 0x09000000;
constexpr std::size_t MAX_IMAGE = 1u << 20;

// One entry known by hash and one known by name only, so both lookups run.
const overlay_table_entry TABLE[] = {
    {.hash = 0x12345678u, .load_address = SLOT_START, .file = "known.bin", .register_module = nullptr},
    {.hash = 0, .load_address = SLOT_START, .file = "byname.ovl", .register_module = nullptr},
};

void set_slots(u32 end) {
  for (int a = 0; a <= OVERLAY_SLOTS + 1; ++a) psp_store_u32(OVERLAY_SLOT_TABLE + 4u * static_cast<u32>(a), 0);
  psp_store_u32(OVERLAY_SLOT_TABLE + 4, SLOT_START);
  psp_store_u32(OVERLAY_SLOT_TABLE + 8, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool memory = psp_mem_init() == 0;
  if (!memory) platform::fuzz_setup_failed("no guest memory");
  if (size == 0) return 0;
  const std::size_t image = size - 1 < MAX_IMAGE ? size - 1 : MAX_IMAGE;
  overlay_set_table(TABLE, 2);
  overlay_set_folder(nullptr);
  overlay_set_unpatch_hook(nullptr);
  overlay_reset();
  psp_mem_write(SLOT_START, data + 1, image);
  set_slots(SLOT_START + static_cast<u32>(image) + 64u * data[0]);
  overlay_switch();
  // The slot emptied again: the switch forgets the image.
  if (image) std::memset(psp_mem_translate(SLOT_START, image), 0, image);
  set_slots(0);
  overlay_switch();
  return 0;
}
