// The host audio stream and its eight-channel mixer. Ring protocol: see channel_ring.h. The
// accumulator and the output block belong to the device thread; everything another thread can
// reach is atomic, with relaxed order for the statistics.
#include "host/audio/audio_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/core/diag.h"
#include "host/platform/audio_device.h"
#include "host/platform/process.h"
#include "host/platform/time.h"

namespace {

constexpr double PI = 3.14159265358979323846;

audio_channel_ring s_rings[AUDIO_CHANNELS];

s32 s_accumulator[2 * AUDIO_BLOCK_FRAMES];
s16 s_block[2 * AUDIO_BLOCK_FRAMES];

s16 s_chime[AUDIO_CHIME_FRAMES][2];
std::atomic<bool> s_chime_built{false};
std::atomic<u32> s_chime_position{AUDIO_CHIME_FRAMES};  // AUDIO_CHIME_FRAMES = idle

std::atomic<int> s_volume{-1};

std::atomic<u64> s_frames_received{0};
std::atomic<u64> s_short_frames{0};
std::atomic<u64> s_dropped_frames{0};
std::atomic<u64> s_frames_out{0};
std::atomic<u64> s_backlog_sum{0};
std::atomic<u64> s_mixed_blocks{0};
std::atomic<int> s_queued_frames{0};
std::atomic<u64> s_decode_mark{0};

u64 monotonic_clock() { return platform::monotonic_us(); }
std::atomic<u64 (*)()> s_clock{monotonic_clock};

s16 clamp16(s32 v) { return static_cast<s16>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

s16 load_sample(const u8* bytes, u32 index) {
  s16 v;
  std::memcpy(&v, bytes + 2 * static_cast<size_t>(index), 2);
  return v;
}

// Scales a sample by a channel volume (0x8000 = full scale), truncating toward zero. Volumes
// above full scale saturate rather than wrap.
// Volumes are limited to +-0xFFFF first (the firmware passes 16 bits), so the product fits 32 bits.
constexpr s32 CHANNEL_VOLUME_LIMIT = 0xFFFF;
s16 apply_volume(s32 volume, s16 sample) { return clamp16(volume * sample / 32768); }

// Copies `count` frames into the ring from slot `start` on (no wrap inside), volume applied.
void store_frames(s16 (*__restrict slots)[2], const u8* __restrict bytes, u32 first_frame, u32 count, int stereo,
                  s32 left_volume, s32 right_volume) {
  if (stereo) {
    for (u32 i = 0; i < count; ++i) {
      slots[i][0] = apply_volume(left_volume, load_sample(bytes, 2 * (first_frame + i)));
      slots[i][1] = apply_volume(right_volume, load_sample(bytes, 2 * (first_frame + i) + 1));
    }
  } else {
    for (u32 i = 0; i < count; ++i) {
      const s16 s = load_sample(bytes, first_frame + i);
      slots[i][0] = apply_volume(left_volume, s);
      slots[i][1] = apply_volume(right_volume, s);
    }
  }
}

// Moves `read` forward to at least `target`; never back, since the other side may be ahead.
void advance_read(std::atomic<u32>& read, u32 expected, u32 target) {
  while (static_cast<s32>(target - expected) > 0 &&
         !read.compare_exchange_weak(expected, target, std::memory_order_acq_rel)) {
  }
}

void add_frames(s32* __restrict accumulator, const s16 (*__restrict frames)[2], u32 count) {
  const s16* samples = frames[0];
  for (u32 i = 0; i < 2 * count; ++i) accumulator[i] += samples[i];
}

void check_decode_mark(const u8* bytes, u32 samples) {
  const u64 mark = s_decode_mark.load(std::memory_order_relaxed);
  if (mark == 0) return;
  for (u32 i = 0; i < samples; ++i) {
    const s16 s = load_sample(bytes, i);
    if (s > 64 || s < -64) {
      u64 expected = mark;
      if (s_decode_mark.compare_exchange_strong(expected, 0, std::memory_order_relaxed)) {
        const u64 now = s_clock.load(std::memory_order_relaxed)();
        diag_print("audio", diag_level::warning,
                   "audio: the first decoded sound reached sceAudio %.0f ms after it was decoded\n",
                   static_cast<double>(static_cast<s64>(now - mark)) / 1000.0);
      }
      return;
    }
  }
}

void build_chime() {
  struct note {
    double start, frequency;
  };
  constexpr note NOTES[] = {{0.0, 987.77}, {0.11, 1318.51}};
  for (u32 i = 0; i < AUDIO_CHIME_FRAMES; ++i) {
    const double t = static_cast<double>(i) / AUDIO_RATE;
    double sum = 0;
    for (const note& n : NOTES) {
      const double tau = t - n.start;
      if (tau < 0) continue;
      double a = std::sin(2 * PI * n.frequency * tau) + 0.28 * std::sin(2 * PI * 2 * n.frequency * tau);
      a *= std::exp(-4.2 * tau);
      if (tau < 0.004) a *= tau / 0.004;
      sum += a;
    }
    const s16 s = static_cast<s16>(sum * 0.16 * 32767);
    s_chime[i][0] = s;
    s_chime[i][1] = s;
  }
}

int volume_from_environment() {
  const std::string text = platform::env_get("SKQL_VOLUME");
  if (text.empty()) return 100;
  return std::clamp(std::atoi(text.c_str()), 0, 100);
}

void device_pull(void*, u8* out, int bytes) {
  struct cursor {
    u8* at;
    int left;
  } c{out, bytes};
  audio_stream_feed(
      bytes,
      [](void* context, const void* data, int size) {
        auto* k = static_cast<cursor*>(context);
        const int n = std::min(size, k->left);
        std::memcpy(k->at, data, static_cast<size_t>(n));
        k->at += n;
        k->left -= n;
      },
      &c);
  if (c.left > 0) std::memset(c.at, 0, static_cast<size_t>(c.left));  // a partial frame: silence
  // SDL2 hands the block to the device as it returns; what it just took is what is queued.
  s_queued_frames.store(bytes / 4, std::memory_order_relaxed);
}

}  // namespace

int audio_init(void (*install_sink)(audio_sink_fn sink)) {
  std::string error;
  const platform::audio_device_format format{AUDIO_RATE, 2, AUDIO_DEVICE_FRAMES};
  if (!platform::audio_device_open(format, device_pull, nullptr, &error)) {
    diag_print("audio", diag_level::warning, "audio: %s: %s\n", platform::audio_device_interface(), error.c_str());
    return -1;
  }
  if (install_sink) install_sink(audio_sink_write);
  return 0;
}

void audio_shutdown() { platform::audio_device_close(); }

void audio_sink_write(int channel, const void* samples, u32 count, int stereo, int left_volume, int right_volume) {
  if (channel < 0 || channel >= AUDIO_CHANNELS || !samples) return;
  const auto* bytes = static_cast<const u8*>(samples);
  check_decode_mark(bytes, stereo ? 2 * count : count);

  audio_channel_ring& ring = s_rings[channel];
  const u32 write = ring.write.load(std::memory_order_relaxed);
  const u32 read = ring.read.load(std::memory_order_acquire);
  if (write - read > AUDIO_RING_BACKLOG_CAP) {
    u32 seen = read;
    const u32 target = write - AUDIO_RING_BACKLOG_CAP;
    // The mixer may have read some of the excess meanwhile; only what it left is dropped.
    while (static_cast<s32>(target - seen) > 0 &&
           !ring.read.compare_exchange_weak(seen, target, std::memory_order_acq_rel)) {
    }
    if (static_cast<s32>(target - seen) > 0) s_dropped_frames.fetch_add(target - seen, std::memory_order_relaxed);
  }
  s_frames_received.fetch_add(count, std::memory_order_relaxed);

  // A block larger than the room above the kept backlog keeps only its newest frames, so the
  // ring never overwrites frames it has not played.
  constexpr u32 ROOM = AUDIO_RING_FRAMES - AUDIO_RING_BACKLOG_CAP;
  const u32 skipped = count > ROOM ? count - ROOM : 0;
  if (skipped) s_dropped_frames.fetch_add(skipped, std::memory_order_relaxed);
  const u32 kept = count - skipped;
  const s32 lv = std::clamp(left_volume, -CHANNEL_VOLUME_LIMIT, CHANNEL_VOLUME_LIMIT);
  const s32 rv = std::clamp(right_volume, -CHANNEL_VOLUME_LIMIT, CHANNEL_VOLUME_LIMIT);
  const u32 start = write & AUDIO_RING_MASK;
  const u32 first = std::min(kept, AUDIO_RING_FRAMES - start);
  store_frames(&ring.frames[start], bytes, skipped, first, stereo, lv, rv);
  store_frames(&ring.frames[0], bytes, skipped + first, kept - first, stereo, lv, rv);
  ring.write.store(write + kept, std::memory_order_release);
}

void audio_mix(s16* out, u32 frames) {
  const u32 n = std::min(frames, AUDIO_BLOCK_FRAMES);
  std::memset(s_accumulator, 0, 2 * n * sizeof(s32));
  u32 largest_backlog = 0;
  for (audio_channel_ring& ring : s_rings) {
    // Read first: the sink only ever moves `read` up to a `write` it already published, so the
    // later load of `write` is never behind it.
    const u32 read = ring.read.load(std::memory_order_acquire);
    const u32 write = ring.write.load(std::memory_order_acquire);
    const u32 backlog = write - read;
    const u32 take = std::min(backlog, n);
    if (write != 0 && take < n) s_short_frames.fetch_add(n - take, std::memory_order_relaxed);
    // In at most two contiguous spans (before and after the ring wraps), which vectorise.
    const u32 start = read & AUDIO_RING_MASK;
    const u32 first = std::min(take, AUDIO_RING_FRAMES - start);
    add_frames(s_accumulator, &ring.frames[start], first);
    add_frames(s_accumulator + 2 * first, &ring.frames[0], take - first);
    if (take) advance_read(ring.read, read, read + take);
    largest_backlog = std::max(largest_backlog, backlog);
  }
  s_backlog_sum.fetch_add(largest_backlog, std::memory_order_relaxed);
  s_mixed_blocks.fetch_add(1, std::memory_order_relaxed);
  s_frames_out.fetch_add(n, std::memory_order_relaxed);

  u32 position = s_chime_position.load(std::memory_order_acquire);
  if (position < AUDIO_CHIME_FRAMES) {
    const u32 count = std::min(n, AUDIO_CHIME_FRAMES - position);
    for (u32 i = 0; i < count; ++i) {
      s_accumulator[2 * i] += s_chime[position + i][0];
      s_accumulator[2 * i + 1] += s_chime[position + i][1];
    }
    // A restart meanwhile wins: the chime then plays from its start in the next block.
    s_chime_position.compare_exchange_strong(position, position + count, std::memory_order_acq_rel);
  }

  const int volume = audio_volume();
  if (volume != 100) {
    for (u32 i = 0; i < 2 * n; ++i) s_accumulator[i] = volume * s_accumulator[i] / 100;
  }
  for (u32 i = 0; i < 2 * n; ++i) out[i] = clamp16(s_accumulator[i]);
}

void audio_stream_feed(int wanted_bytes, void (*put)(void* context, const void* bytes, int size), void* context) {
  while (wanted_bytes >= 4) {
    const u32 n = wanted_bytes > 8195 ? AUDIO_BLOCK_FRAMES : static_cast<u32>(wanted_bytes / 4);
    audio_mix(s_block, n);
    put(context, s_block, static_cast<int>(n * 4));
    wanted_bytes -= static_cast<int>(n * 4);
  }
}

void audio_play_chime() {
  if (!s_chime_built.load(std::memory_order_acquire)) {
    build_chime();
    s_chime_built.store(true, std::memory_order_release);
  }
  s_chime_position.store(0, std::memory_order_release);
}

int audio_volume() {
  int v = s_volume.load(std::memory_order_relaxed);
  if (v < 0) {
    int expected = -1;
    v = volume_from_environment();
    if (!s_volume.compare_exchange_strong(expected, v, std::memory_order_relaxed)) v = expected;
  }
  return v;
}

void audio_set_volume(int volume) { s_volume.store(std::clamp(volume, 0, 100), std::memory_order_relaxed); }

void audio_input_stats(u64* frames_received, u64* short_frames, u64* dropped_frames) {
  if (frames_received) *frames_received = s_frames_received.load(std::memory_order_relaxed);
  if (short_frames) *short_frames = s_short_frames.load(std::memory_order_relaxed);
  if (dropped_frames) *dropped_frames = s_dropped_frames.load(std::memory_order_relaxed);
}

u64 audio_frames_out() { return s_frames_out.load(std::memory_order_relaxed); }

double audio_latency_ms() {
  const u64 sum = s_backlog_sum.exchange(0, std::memory_order_relaxed);
  const u64 blocks = s_mixed_blocks.exchange(0, std::memory_order_relaxed);
  const double average = blocks ? static_cast<double>(sum) / static_cast<double>(blocks) : 0.0;
  return (s_queued_frames.load(std::memory_order_relaxed) + average) * 1000.0 / AUDIO_RATE;
}

void audio_mark_decoded(u64 time_us) {
  u64 expected = 0;
  s_decode_mark.compare_exchange_strong(expected, time_us, std::memory_order_relaxed);
}

void audio_set_clock(u64 (*now_us)()) { s_clock.store(now_us ? now_us : monotonic_clock); }
u64 audio_clock_us() { return s_clock.load(std::memory_order_relaxed)(); }

void audio_reset() {
  for (audio_channel_ring& ring : s_rings) {
    ring.read.store(0);
    ring.write.store(0);
  }
  s_chime_position.store(AUDIO_CHIME_FRAMES);
  s_volume.store(-1);
  for (std::atomic<u64>* c : {&s_frames_received, &s_short_frames, &s_dropped_frames, &s_frames_out, &s_backlog_sum,
                              &s_mixed_blocks, &s_decode_mark}) {
    c->store(0);
  }
  s_queued_frames.store(0);
}
