// Sequential read throughput of a disc file through sceIoOpen/sceIoRead: served from an ISO
// image and from the extracted tree, at several guest read sizes; and one savedata SAVE.
#include <benchmark/benchmark.h>

#include <string>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/io/io_file_mgr.h"
#include "host/io/savedata.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

constexpr u32 PATH = 0x08800000;
constexpr u32 BUF = 0x09000000;
const char* const FILE_PATH = "disc0:/PSP_GAME/USRDIR/DATA/BIG.BIN";

// Each iteration reads the whole file once, open and close included. A null `image` serves the
// file from the extracted tree, otherwise from that ISO beside it.
void read_file(benchmark::State& state, const char* image) {
  const std::string disc = SKQL_IO_TEST_DISC;
  if (disc.empty()) {
    state.SkipWithError("no test images: xorriso or python3 was not found when the build was configured");
    // SkipWithError does not leave the function, so the return has to.
    return;
  }
  psp_mem_init();
  io_init();
  io_set_root((disc + "/root").c_str());
  // io_init has cleared the image path, so skipping iso_open leaves disc0: on the tree. Mounting
  // has to come after io_init, which would drop the image again.
  if (image && iso_open((disc + "/" + image).c_str()) != 0) {
    state.SkipWithError("image refused");
    return;
  }
  psp_mem_write(PATH, FILE_PATH, std::char_traits<char>::length(FILE_PATH) + 1);
  const u32 chunk = static_cast<u32>(state.range(0));
  u64 bytes = 0;
  for (auto _ : state) {
    guest_regs.r[R_A0] = PATH;
    guest_regs.r[R_A1] = 1;
    sceIoOpen();
    const u32 fd = guest_regs.r[R_V0];
    for (;;) {
      guest_regs.r[R_A0] = fd;
      guest_regs.r[R_A1] = BUF;
      guest_regs.r[R_A2] = chunk;
      sceIoRead();
      const u32 n = guest_regs.r[R_V0];
      // Zero is the end of the file. Error codes such as 0x80020323 are far above the largest
      // chunk (0x100000) as unsigned values, so the second test ends the loop on a failed read or
      // open without counting the code as bytes.
      if (n == 0 || n > chunk) break;
      bytes += n;
    }
    guest_regs.r[R_A0] = fd;
    // Without this close the 64-slot file table would fill up after 64 iterations and later opens
    // would fail.
    sceIoClose();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_ReadFromTree(benchmark::State& state) { read_file(state, nullptr); }
void BM_ReadFromIso(benchmark::State& state) { read_file(state, "plain.iso"); }

BENCHMARK(BM_ReadFromTree)->Arg(2048)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_ReadFromIso)->Arg(2048)->Arg(64 << 10)->Arg(1 << 20);

// SAVE of 100 KB of data with the game's icon and background picture (28 KB and 250 KB) and
// PARAM.SFO, over an existing save; argument 1 flushes every file to the disk.
void BM_SaveWithIcons(benchmark::State& state) {
  // The buffers must not overlap: ICON0 ends at 0x08A07000, below PIC1 at 0x08A10000.
  constexpr u32 BLOCK = 0x08800000, DATA = 0x08900000, ICON0 = 0x08A00000, PIC1 = 0x08A10000;
  constexpr u32 DATA_SIZE = 100 * 1024, ICON0_SIZE = 0x7000, PIC1_SIZE = 0x3E800;
  psp_mem_init();
  platform::scoped_temp_dir ms("skql_save_bench");
  auto text = [](u32 at, const char* s) { psp_mem_write(at, s, std::char_traits<char>::length(s) + 1); };
  psp_store_u32(BLOCK + 48, 3);  // SAVE
  text(BLOCK + 60, "ULJM05500");
  text(BLOCK + 76, "SYS");
  text(BLOCK + 100, "DATA.BIN");
  psp_store_u32(BLOCK + 116, DATA);
  psp_store_u32(BLOCK + 120, DATA_SIZE);
  psp_store_u32(BLOCK + 124, DATA_SIZE);
  text(BLOCK + 128, "Title");
  text(BLOCK + 384, "Detail");
  for (u32 i = 0; i < DATA_SIZE; ++i) psp_store_u8(DATA + i, i * 13);
  psp_store_u32(BLOCK + 1412, ICON0);
  psp_store_u32(BLOCK + 1420, ICON0_SIZE);
  psp_store_u32(BLOCK + 1444, PIC1);
  psp_store_u32(BLOCK + 1452, PIC1_SIZE);
  // Set on every run, before the timed loop, so the two arguments do not inherit each other's
  // setting.
  savedata_set_sync(state.range(0) != 0);
  for (auto _ : state) {
    if (savedata_run(ms.path().c_str(), BLOCK) != 0) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  // One save counts as 102400 + 28672 + 256000 + 1548 = 388620 bytes, times the iterations because
  // the total is expected.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (DATA_SIZE + ICON0_SIZE + PIC1_SIZE + 1548));
}

BENCHMARK(BM_SaveWithIcons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
