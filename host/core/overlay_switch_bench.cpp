// One overlay switch of a 1 MiB image whose module registers 20,000 entries: the hash of header
// and code, the range clear of the slot's previous module and the registration of the new one.
// Two images alternate in the slot, so every iteration is a real switch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/overlay_switch.h"

namespace {

constexpr u32 SLOT = 0x09A5F200;
constexpr u32 IMAGE_BYTES = 1u << 20;
constexpr u32 CODE_BYTES = IMAGE_BYTES - OVERLAY_HEADER_SIZE - 0x10000;
constexpr u32 ENTRIES = 20000;

void body() {}
std::vector<guest_function_entry> s_rows;
void register_module() { psp_register_table(s_rows.data(), static_cast<u32>(s_rows.size()), false); }

void put_image(u8 fill) {
  std::vector<u8> img(IMAGE_BYTES, fill);
  const u32 words[] = {OVERLAY_MAGIC, 0, 0, CODE_BYTES, IMAGE_BYTES - OVERLAY_HEADER_SIZE - CODE_BYTES};
  std::memset(img.data(), 0, OVERLAY_HEADER_SIZE);
  std::memcpy(img.data(), words, sizeof words);
  std::memcpy(img.data() + 32, "game_task", 10);
  psp_mem_write(SLOT, img.data(), img.size());
}

u32 hash_of(u8 fill) {
  put_image(fill);
  return fnv1a32(psp_mem_translate(SLOT, OVERLAY_HEADER_SIZE + CODE_BYTES), OVERLAY_HEADER_SIZE + CODE_BYTES);
}

void BM_OverlaySwitch1MiB20000Entries(benchmark::State& state) {
  psp_mem_init();
  psp_function_table_reset();
  // The main executable's entries sit in the table too, so the range clear walks a full table.
  std::vector<guest_function_entry> main_rows;
  for (u32 i = 0; i < 40000; ++i) main_rows.push_back({0x08804000 + 16 * i, body});
  psp_register_table(main_rows.data(), static_cast<u32>(main_rows.size()), false);
  s_rows.clear();
  for (u32 i = 0; i < ENTRIES; ++i) s_rows.push_back({SLOT + 64 + 40 * i, body});
  const overlay_table_entry table[] = {{hash_of(0x11), SLOT, "a.ovl", register_module},
                                       {hash_of(0x22), SLOT, "b.ovl", register_module}};
  overlay_set_table(table, 2);
  overlay_set_folder("");
  overlay_reset();
  psp_store_u32(OVERLAY_SLOT_TABLE + 4, SLOT);
  psp_store_u32(OVERLAY_SLOT_TABLE + 8, SLOT + IMAGE_BYTES);
  std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
  u8 fill = 0x11;
  for (auto _ : state) {
    state.PauseTiming();
    fill = fill == 0x11 ? 0x22 : 0x11;
    put_image(fill);
    state.ResumeTiming();
    overlay_switch();
  }
  (void)quiet;
  if (psp_lookup(SLOT + 64) != body) state.SkipWithError("the module was not switched in");
  overlay_set_table(nullptr, 0);
}
BENCHMARK(BM_OverlaySwitch1MiB20000Entries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
