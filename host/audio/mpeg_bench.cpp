// Figures of the MPEG library: decoding and converting pictures into guest memory, the
// demultiplexer over a buffered movie, and one put of 64 ring packets through the callback.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/audio/mpeg.h"
#include "host/audio/mpeg_stream.h"
#include "host/audio/mpeg_test_support.h"
#include "host/platform/movie_test_encode.h"

namespace {

using namespace mpeg_test;

// open_movie with its header line sent to /dev/null (the figures go to standard output).
void open_quietly(const std::vector<u8>* file) {
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  open_movie(file, 512);
  put_free();
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(null);
  ::close(saved);
}

// A whole 90-picture movie per iteration, played as the game plays it (RGBA, stride 512).
void BM_DecodeAndConvert(benchmark::State& state) {
  std::string error;
  const platform::test_movie m = platform::movie_test_encode("vob", 90, 480, 272, &error);
  if (m.program.empty()) return state.SkipWithError(error.c_str());
  const std::vector<u8> file = psmf_file(m.program, 90000, 90000 + 3003 * 89);
  s64 pictures = 0;
  for (auto _ : state) {
    open_quietly(&file);
    for (int k = 0; k < 2000; ++k) {
      put_free();
      psp_store_u32(OUT_WORD, FRAME);
      if (call(sceMpegAvcDecode, {HANDLE, AU, 512, OUT_WORD, RESULT}) != 0) break;
      pictures += psp_load_u32(RESULT);
    }
  }
  mpeg_clear();
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeAndConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

// 16 MB of packs, each with a 2,016-byte video payload, demultiplexed from the start.
void BM_Demux(benchmark::State& state) {
  mpeg_stream s;
  std::vector<u8> ps;
  while (ps.size() < (16u << 20)) {
    pack_header(ps);
    pes(ps, 0xE0, std::vector<u8>(2016, 0x42), true, 90000);
  }
  s.buffer.reset(new u8[ps.size()]);
  std::memcpy(s.buffer.get(), ps.data(), ps.size());
  s.fill = s.capacity = ps.size();
  u64 payload_bytes = 0;
  for (auto _ : state) {
    s.video_pos = 0;
    for (;;) {
      const mpeg_payload p = mpeg_demux_next(s, mpeg_track::video);
      if (!p.data || p.length == 0) break;
      payload_bytes += p.length;
    }
  }
  if (payload_bytes != static_cast<u64>(state.iterations()) * (ps.size() / 2044) * 2016) {
    state.SkipWithError("not every payload was found");
  }
  state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(ps.size()));
}
BENCHMARK(BM_Demux)->Unit(benchmark::kMillisecond);

// The callback fills nothing (the game's file read is not the library's cost): what remains is
// the call into guest code, the ring's bookkeeping and the copy into the host buffer.
void empty_fill() { guest_regs.r[R_V0] = guest_regs.r[R_A1]; }

void BM_RingPut64(benchmark::State& state) {
  open_movie(nullptr);
  psp_register_function(CALLBACK, empty_fill);
  for (auto _ : state) {
    if (call(sceMpegRingbufferPut, {RING, 64, 64}) != 64) return state.SkipWithError("the put fell short");
    state.PauseTiming();
    call(sceMpegFlushAllStream, {HANDLE});
    psp_store_u32(RING + 12, 0);
    state.ResumeTiming();
  }
  mpeg_clear();
}
BENCHMARK(BM_RingPut64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
