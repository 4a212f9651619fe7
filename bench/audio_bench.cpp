// Sound hot paths: the SAS grain mix, the device callback's eight-channel mix, the sink that
// takes a firmware channel's block, and VAG block decoding.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "host/audio/audio_stream.h"
#include "host/audio/sas.h"
#include "host/audio/vag.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"

namespace {

constexpr u32 VAG_ADDR = 0x08800000;
constexpr u32 OUT_ADDR = 0x08900000;
constexpr int VAG_BLOCKS = 4096;

// Random blocks with every filter and shifts 4-12, drawn again while a block would saturate (as
// encoded sound does not); the first marks the loop start and the last repeats, so voices play
// forever.
std::vector<u8> random_vag(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> filter(0, 4), shift(4, 12), byte(0, 255);
  std::vector<u8> data(static_cast<size_t>(VAG_BLOCKS) * VAG_BLOCK_BYTES);
  s32 h1 = 0, h2 = 0;
  for (int k = 0; k < VAG_BLOCKS; ++k) {
    u8* b = data.data() + static_cast<size_t>(k) * VAG_BLOCK_BYTES;
    for (int attempt = 0;; ++attempt) {
      b[0] = static_cast<u8>((filter(rng) << 4) | shift(rng));
      for (int i = 2; i < VAG_BLOCK_BYTES; ++i) b[i] = static_cast<u8>(attempt < 1000 ? byte(rng) : 0);
      s32 t1 = h1, t2 = h2;
      s16 s[VAG_BLOCK_SAMPLES];
      vag_decode_block(b, &t1, &t2, s);
      bool fits = true;
      for (s16 x : s) fits &= x > -30000 && x < 30000;
      if (fits || attempt >= 1000) {
        h1 = t1;
        h2 = t2;
        break;
      }
    }
    b[1] = k == 0 ? VAG_FLAG_LOOP_START : (k == VAG_BLOCKS - 1 ? VAG_FLAG_END | VAG_FLAG_REPEAT : 0);
  }
  return data;
}

void set_args(std::initializer_list<u32> args) {
  static constexpr int REGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
  int i = 0;
  for (u32 a : args) guest_regs.r[REGS[i++]] = a;
}

// 32 voices over looping data, at unit pitch (arg 1 = 0) or at assorted pitches from 0.5x to
// 2.8x (arg 1 = 1, which decodes 1.65 times as many blocks); items/s are output frames per
// second and "x_real_time" is how many times faster than 44,100 frames a second the mix runs.
void BM_SasCore32Voices(benchmark::State& state) {
  psp_mem_init();
  psp_regs_clear();
  sas_init();
  const std::vector<u8> vag = random_vag(1);
  psp_mem_write(VAG_ADDR, vag.data(), vag.size());
  const u32 grain = static_cast<u32>(state.range(0));
  set_args({0, grain, 32, 0, 44100});
  __sceSasInit();
  for (u32 v = 0; v < 32; ++v) {
    set_args({0, v, VAG_ADDR, static_cast<u32>(vag.size()), 1});
    __sceSasSetVoice();
    set_args({0, v, state.range(1) ? 2048 + v * 300 : 4096});
    __sceSasSetPitch();
    set_args({0, v, 0x800 + v * 40, 0x1000 - v * 40});
    __sceSasSetVolume();
    set_args({0, v, 0, 0});
    __sceSasSetSimpleADSR();
    set_args({0, v});
    __sceSasSetKeyOn();
  }
  for (auto _ : state) {
    set_args({0, OUT_ADDR});
    __sceSasCore();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * grain);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(grain) / 44100.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SasCore32Voices)->Args({256, 0})->Args({256, 1})->Args({1024, 0});

// One device callback of `frames` frames with all eight channels fed (the feeding is not timed).
void BM_MixerCallback(benchmark::State& state) {
  audio_reset();
  const u32 frames = static_cast<u32>(state.range(0));
  std::vector<s16> block(2 * frames);
  std::mt19937 rng(2);
  for (s16& s : block) s = static_cast<s16>(rng());
  std::vector<u8> out(4 * frames);
  struct cursor {
    u8* at;
  };
  for (auto _ : state) {
    state.PauseTiming();
    for (int ch = 0; ch < AUDIO_CHANNELS; ++ch) audio_sink_write(ch, block.data(), frames, 1, 0x6000, 0x5000);
    state.ResumeTiming();
    cursor c{out.data()};
    audio_stream_feed(
        static_cast<int>(4 * frames),
        [](void* ctx, const void* bytes, int size) {
          auto* k = static_cast<cursor*>(ctx);
          std::memcpy(k->at, bytes, static_cast<size_t>(size));
          k->at += size;
        },
        &c);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frames);
}
BENCHMARK(BM_MixerCallback)->Arg(256)->Arg(2048);

// The sink: volume and copy of one firmware block into its ring, on the guest thread.
void BM_SinkWrite(benchmark::State& state) {
  audio_reset();
  const u32 frames = static_cast<u32>(state.range(0));
  std::vector<s16> block(2 * frames, 1234);
  std::vector<s16> out(2 * AUDIO_BLOCK_FRAMES);
  for (auto _ : state) {
    audio_sink_write(0, block.data(), frames, 1, 0x8000, 0x4000);
    state.PauseTiming();
    audio_mix(out.data(), frames);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frames);
}
BENCHMARK(BM_SinkWrite)->Arg(1024);

// VAG block decoding; items/s are decoded samples per second.
void BM_VagDecode(benchmark::State& state) {
  const std::vector<u8> vag = random_vag(3);
  s16 out[VAG_BLOCK_SAMPLES];
  for (auto _ : state) {
    s32 h1 = 0, h2 = 0;
    for (int k = 0; k < VAG_BLOCKS; ++k) {
      vag_decode_block(vag.data() + static_cast<size_t>(k) * VAG_BLOCK_BYTES, &h1, &h2, out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * VAG_BLOCKS * VAG_BLOCK_SAMPLES);
}
BENCHMARK(BM_VagDecode);

}  // namespace

BENCHMARK_MAIN();
