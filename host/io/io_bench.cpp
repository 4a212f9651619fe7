// Sequential read throughput of a disc file through sceIoOpen/sceIoRead: served from an ISO
// image and from the extracted tree, at several guest read sizes.
#include <benchmark/benchmark.h>

#include <string>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/io/io_file_mgr.h"

namespace {

constexpr u32 PATH = 0x08800000;
constexpr u32 BUF = 0x09000000;
const char* const FILE_PATH = "disc0:/PSP_GAME/USRDIR/DATA/BIG.BIN";

void read_file(benchmark::State& state, const char* image) {
  const std::string disc = SKQL_IO_TEST_DISC;
  if (disc.empty()) {
    state.SkipWithError("no test images: xorriso or python3 was not found when the build was configured");
    return;
  }
  psp_mem_init();
  io_init();
  io_set_root((disc + "/root").c_str());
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
      if (n == 0 || n > chunk) break;
      bytes += n;
    }
    guest_regs.r[R_A0] = fd;
    sceIoClose();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_ReadFromTree(benchmark::State& state) { read_file(state, nullptr); }
void BM_ReadFromIso(benchmark::State& state) { read_file(state, "plain.iso"); }

BENCHMARK(BM_ReadFromTree)->Arg(2048)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_ReadFromIso)->Arg(2048)->Arg(64 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
