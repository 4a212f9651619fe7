#include "host/audio/audio_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "host/platform/audio_device.h"
#include "host/platform/file.h"
#include "host/platform/time.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

struct AudioMixer : ::testing::Test {
  void SetUp() override {
    unsetenv("SKQL_VOLUME");
    audio_reset();
  }
  void TearDown() override {
    audio_shutdown();
    audio_set_clock(nullptr);
    audio_reset();
  }

  static std::vector<s16> mix(u32 frames) {
    std::vector<s16> out(2 * frames);
    audio_mix(out.data(), frames);
    return out;
  }

  static void write_constant(int channel, u32 frames, s16 value, int volume = 0x8000) {
    std::vector<s16> block(2 * frames, value);
    audio_sink_write(channel, block.data(), frames, 1, volume, volume);
  }

  static u64 short_frames() {
    u64 s = 0;
    audio_input_stats(nullptr, &s, nullptr);
    return s;
  }
  static u64 dropped_frames() {
    u64 d = 0;
    audio_input_stats(nullptr, nullptr, &d);
    return d;
  }
};

TEST_F(AudioMixer, ChannelVolumesApplyAtInput) {
  struct Case {
    const char* name;
    int stereo;
    std::vector<s16> block;
    int left_volume, right_volume;
    std::vector<s16> mixed;  // first frames of the mix, interleaved
  };
  const Case CASES[] = {
      {"mono at full scale feeds both sides", 0, {-3, 1000, 32767}, 0x8000, 0x8000, {-3, -3, 1000, 1000, 32767, 32767}},
      // 0x4000 halves: -3 * 0x4000 / 0x8000 = -1.5, truncated toward zero.
      {"mono at half truncates toward zero", 0, {-3, 3, -32768}, 0x4000, 0x4000, {-1, -1, 1, 1, -16384, -16384}},
      {"stereo keeps its sides apart", 1, {100, -200, 300, -400}, 0x8000, 0x2000, {100, -50, 300, -100}},
      {"volume 0 silences", 1, {100, -200}, 0, 0, {0, 0}},
      // Beyond full scale: 0xFFFF * 32767 / 32768 saturates instead of wrapping.
      {"volume above full scale saturates", 1, {32767, -32768}, 0xFFFF, 0xFFFF, {32767, -32768}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    audio_reset();
    const u32 frames = static_cast<u32>(c.block.size() / (c.stereo ? 2 : 1));
    audio_sink_write(5, c.block.data(), frames, c.stereo, c.left_volume, c.right_volume);
    const std::vector<s16> out = mix(frames);
    EXPECT_EQ(out, c.mixed);
  }
}

TEST_F(AudioMixer, BacklogAndShortFrameEdges) {
  struct Case {
    const char* name;
    std::vector<u32> blocks;  // frames written to channel 2, in order
    u32 mix_frames;           // one mix of this size
    u64 dropped, short_frames;
    u32 mixed;                // frames of the mix that carry data
  };
  const Case CASES[] = {
      {"never written: no short frames", {}, 512, 0, 0, 0},
      {"100 buffered, 512 wanted", {100}, 512, 0, 412, 100},
      {"exactly full block", {512}, 512, 0, 0, 512},
      // 6,200 buffered, 256 more: 56 oldest dropped, 6,400 left; a 2,048 mix takes 2,048.
      {"overflow drops the oldest beyond 6,144", {6200, 256}, 2048, 56, 0, 2048},
      // A block larger than the ring keeps its newest 16,384 - 6,144 = 10,240 frames.
      {"block larger than the ring", {20000}, 2048, 20000 - 10240, 0, 2048},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    audio_reset();
    for (u32 frames : c.blocks) write_constant(2, frames, 7);
    const std::vector<s16> out = mix(c.mix_frames);
    EXPECT_EQ(dropped_frames(), c.dropped);
    EXPECT_EQ(short_frames(), c.short_frames);
    for (u32 i = 0; i < c.mix_frames; ++i) ASSERT_EQ(out[2 * i], i < c.mixed ? 7 : 0) << "frame " << i;
  }
}

TEST_F(AudioMixer, OverflowKeepsTheNewestFramesInOrder) {
  // Frame values count up, so what the mixer plays shows exactly which frames were kept.
  std::vector<s16> block(2 * 20000);
  for (u32 i = 0; i < 20000; ++i) block[2 * i] = block[2 * i + 1] = static_cast<s16>(i);
  audio_sink_write(0, block.data(), 6200, 1, 0x8000, 0x8000);
  audio_sink_write(0, block.data() + 2 * 6200, 256, 1, 0x8000, 0x8000);
  std::vector<s16> out = mix(2048);
  EXPECT_EQ(out[0], 56);  // the 56 oldest were dropped
  u64 received = 0;
  audio_input_stats(&received, nullptr, nullptr);
  EXPECT_EQ(received, 6456u);

  audio_reset();
  audio_sink_write(0, block.data(), 20000, 1, 0x8000, 0x8000);
  for (u32 k = 0; k < 5; ++k) {
    out = mix(2048);
    for (u32 i = 0; i < 2048; ++i) ASSERT_EQ(out[2 * i], static_cast<s16>(9760 + 2048 * k + i));
  }
  out = mix(16);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(short_frames(), 16u);
}

TEST_F(AudioMixer, SumsSaturate) {
  struct Case {
    s16 a, b, expected;
  };
  const Case CASES[] = {{20000, 20000, 32767}, {-20000, -20000, -32768}, {20000, -5000, 15000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a);
    audio_reset();
    write_constant(0, 4, c.a);
    write_constant(7, 4, c.b);
    const std::vector<s16> out = mix(4);
    for (s16 s : out) EXPECT_EQ(s, c.expected);
  }
}

TEST_F(AudioMixer, MasterVolumeFromTheEnvironment) {
  struct Case {
    const char* value;  // null: unset
    int volume;
    s16 mixed_from_3;
  };
  const Case CASES[] = {
      {nullptr, 100, 3}, {"", 100, 3}, {"150", 100, 3}, {"-5", 0, 0}, {"50", 50, 1},  // 50 * 3 / 100 = 1.5
      {"abc", 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    if (c.value) {
      setenv("SKQL_VOLUME", c.value, 1);
    } else {
      unsetenv("SKQL_VOLUME");
    }
    audio_reset();
    EXPECT_EQ(audio_volume(), c.volume);
    write_constant(1, 1, 3);
    EXPECT_EQ(mix(1)[0], c.mixed_from_3);
  }
  // A setting outlives the variable, and is clamped.
  setenv("SKQL_VOLUME", "30", 1);
  audio_reset();
  audio_set_volume(70);
  EXPECT_EQ(audio_volume(), 70);
  audio_set_volume(250);
  EXPECT_EQ(audio_volume(), 100);
  audio_set_volume(-1);
  EXPECT_EQ(audio_volume(), 0);
  unsetenv("SKQL_VOLUME");
}

TEST_F(AudioMixer, FeedSplitsIntoBlocks) {
  struct Case {
    int wanted;
    std::vector<int> puts;
  };
  // 10,000 bytes: one block of 2,048 frames (8,192 bytes), then 1,808 / 4 = 452 frames.
  const Case CASES[] = {{10000, {8192, 1808}}, {3, {}}, {8195, {8192}}, {8196, {8192, 4}}, {4, {4}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.wanted);
    std::vector<int> puts;
    audio_stream_feed(
        c.wanted, [](void* ctx, const void*, int size) { static_cast<std::vector<int>*>(ctx)->push_back(size); },
        &puts);
    EXPECT_EQ(puts, c.puts);
  }
}

TEST_F(AudioMixer, LatencyAveragesTheLargestBacklog) {
  write_constant(3, 4410, 1);
  write_constant(4, 100, 1);
  mix(256);  // largest backlog 4,410
  mix(256);  // 4,154
  EXPECT_NEAR(audio_latency_ms(), (4410 + 4154) / 2.0 * 1000 / 44100, 1e-9);
  EXPECT_EQ(audio_latency_ms(), 0.0);  // reset by the read
  EXPECT_EQ(audio_frames_out(), 512u);
}

TEST_F(AudioMixer, FirstDecodedSoundIsReportedOnce) {
  static u64 s_now = 0;
  audio_set_clock([] { return s_now; });
  s_now = 50000;
  audio_mark_decoded(20000);
  audio_mark_decoded(40000);  // already set: kept
  const s16 quiet[] = {64, -64, 10, 0};
  const s16 loud[] = {0, -65, 100, 0};
  testing::internal::CaptureStderr();
  audio_sink_write(0, quiet, 2, 1, 0x8000, 0x8000);
  audio_sink_write(0, loud, 2, 1, 0x8000, 0x8000);
  audio_sink_write(0, loud, 2, 1, 0x8000, 0x8000);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "audio: the first decoded sound reached sceAudio 30 ms after it was decoded\n");
}

TEST_F(AudioMixer, ChimeRestartsWithoutRebuilding) {
  audio_play_chime();
  const std::vector<s16> first = mix(1000);
  audio_play_chime();
  EXPECT_EQ(mix(1000), first);
  bool any = false;
  for (s16 s : first) any |= s != 0;
  EXPECT_TRUE(any);
  // Played out after one second: then silence.
  for (int k = 0; k < 22; ++k) mix(2048);  // 1,000 + 22 x 2,048 > 44,100
  for (s16 s : mix(512)) ASSERT_EQ(s, 0);
}

TEST_F(AudioMixer, BadChannelsAndNullBlocksAreIgnored) {
  const s16 block[] = {1000, 1000};
  audio_sink_write(8, block, 1, 1, 0x8000, 0x8000);
  audio_sink_write(-1, block, 1, 1, 0x8000, 0x8000);
  audio_sink_write(0, nullptr, 1, 1, 0x8000, 0x8000);
  u64 received = 1;
  audio_input_stats(&received, nullptr, nullptr);
  EXPECT_EQ(received, 0u);
  for (s16 s : mix(4)) EXPECT_EQ(s, 0);
  EXPECT_EQ(short_frames(), 0u);
}

// --- the device, through SDL's dummy and disk drivers ---

audio_sink_fn s_installed = nullptr;
void record_sink(audio_sink_fn sink) { s_installed = sink; }

TEST_F(AudioMixer, NoDeviceRunsSilent) {
  if (!platform::audio_device_has_test_drivers()) GTEST_SKIP() << "the sound device has no SDL test drivers";
  setenv("SDL_AUDIODRIVER", "skql_no_such_driver", 1);
  s_installed = nullptr;
  testing::internal::CaptureStderr();
  EXPECT_EQ(audio_init(record_sink), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("audio: SDL: ", 0), 0u) << err;
  EXPECT_EQ(err.back(), '\n');
  EXPECT_EQ(s_installed, nullptr);
  audio_play_chime();  // never heard, harmless
}

TEST_F(AudioMixer, DummyDevicePullsTheMix) {
  if (!platform::audio_device_has_test_drivers()) GTEST_SKIP() << "the sound device has no SDL test drivers";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  s_installed = nullptr;
  ASSERT_EQ(audio_init(record_sink), 0);
  EXPECT_EQ(s_installed, &audio_sink_write);
  const u64 deadline = platform::monotonic_us() + 2000000;
  while (audio_frames_out() < 4 * AUDIO_DEVICE_FRAMES && platform::monotonic_us() < deadline) {
    platform::sleep_us(1000);
  }
  EXPECT_GE(audio_frames_out(), 4u * AUDIO_DEVICE_FRAMES);
  audio_shutdown();
}

// The chime as the formula gives it, computed apart from the mixer.
std::vector<s16> reference_chime() {
  std::vector<s16> out(44100);
  for (int i = 0; i < 44100; ++i) {
    const double t = i / 44100.0;
    double sum = 0;
    const double starts[] = {0.0, 0.11}, freqs[] = {987.77, 1318.51};
    for (int k = 0; k < 2; ++k) {
      const double tau = t - starts[k];
      if (tau < 0) continue;
      const double attack = tau < 0.004 ? tau / 0.004 : 1.0;
      sum += (std::sin(2 * M_PI * freqs[k] * tau) + 0.28 * std::sin(2 * M_PI * 2 * freqs[k] * tau)) *
             std::exp(-4.2 * tau) * attack;
    }
    out[i] = static_cast<s16>(sum * 0.16 * 32767);
  }
  return out;
}

// Power of one frequency in a signal (Goertzel), normalised by the length.
double tone_power(const std::vector<double>& x, double frequency) {
  const double w = 2 * M_PI * frequency / 44100.0;
  double s1 = 0, s2 = 0;
  for (double v : x) {
    const double s0 = v + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  return power / (static_cast<double>(x.size()) * static_cast<double>(x.size()));
}

TEST_F(AudioMixer, DiskDeviceCapturesTheChime) {
  if (!platform::audio_device_has_test_drivers()) GTEST_SKIP() << "the sound device has no SDL test drivers";
  const platform::scoped_temp_dir dir("skql_audio");
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir / "capture.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);  // 1 ms per 256-frame buffer: about 5.8 x real time
  ASSERT_EQ(audio_init(nullptr), 0);
  // The device writes silence until the chime reaches it, and a loaded machine delays that by
  // tens of thousands of frames (59,000 seen in a clean-clone run): the capture runs until the
  // file holds the chime's first sound and 44,100 + 2,048 frames after it, or 10 s have passed.
  audio_play_chime();
  const u64 deadline = platform::monotonic_us() + 10000000;
  while (platform::monotonic_us() < deadline) {
    platform::sleep_us(20000);
    const auto so_far = platform::read_file(path);
    if (!so_far.has_value()) continue;
    size_t sound = 0;
    while (sound + 4 <= so_far->size() && (*so_far)[sound] == 0 && (*so_far)[sound + 1] == 0) sound += 4;
    if (sound + 4 <= so_far->size() && so_far->size() / 4 >= sound / 4 + 44100 + 4096) break;
  }
  audio_shutdown();
  const auto bytes = platform::read_file(path);
  ASSERT_TRUE(bytes.has_value());
  const size_t frames = bytes->size() / 4;
  ASSERT_GE(frames, 44100u + 4096);
  std::vector<s16> left(frames), right(frames);
  for (size_t i = 0; i < frames; ++i) {
    std::memcpy(&left[i], bytes->data() + 4 * i, 2);
    std::memcpy(&right[i], bytes->data() + 4 * i + 2, 2);
  }
  // Frame 0 of the chime is 0 (the attack starts at 0); frame 1 is the first sound.
  size_t first = 0;
  while (first < frames && left[first] == 0) ++first;
  ASSERT_LT(first, frames);
  const size_t start = first - 1;
  ASSERT_LE(start + 44100 + 2048, frames);
  const std::vector<s16> expected = reference_chime();
  s16 peak = 0;
  size_t last = start;
  for (size_t i = 0; i < 44100; ++i) {
    ASSERT_EQ(left[start + i], expected[i]) << "frame " << i;
    ASSERT_EQ(right[start + i], expected[i]) << "frame " << i;
    peak = std::max<s16>(peak, static_cast<s16>(std::abs(left[start + i])));
    if (left[start + i] != 0) last = start + i;
  }
  for (size_t i = start + 44100; i < start + 44100 + 2048; ++i) ASSERT_EQ(left[i], 0) << "after the end, frame " << i;
  // Length: sound through the last frame of the one second (the tail decays to exp(-4.2) = 1.5%).
  EXPECT_GE(last - start, 44000u);
  // Peak: below full scale, as 0.16 x 32,767 x (1 + 0.28) x 2 bounds it, and well above the tail.
  EXPECT_LT(peak, 13422);
  EXPECT_GT(peak, 6000);
  // Frequencies: the two notes and their octaves dominate; off-note bins carry next to nothing.
  std::vector<double> x(44100);
  for (size_t i = 0; i < 44100; ++i) x[i] = left[start + i] / 32768.0;
  const double note1 = tone_power(x, 987.77), note2 = tone_power(x, 1318.51);
  const double octave1 = tone_power(x, 1975.54), octave2 = tone_power(x, 2637.02);
  for (double off : {440.0, 700.0, 1150.0, 1600.0, 3200.0}) {
    SCOPED_TRACE(off);
    const double p = tone_power(x, off);
    EXPECT_GT(note1, 1000 * p);
    EXPECT_GT(note2, 1000 * p);
    EXPECT_GT(octave1, 10 * p);
    EXPECT_GT(octave2, 10 * p);
  }
  // The octave partials are 0.28 of their notes: about 0.08 in power.
  EXPECT_NEAR(octave1 / note1, 0.28 * 0.28, 0.02);
  EXPECT_NEAR(octave2 / note2, 0.28 * 0.28, 0.02);
}

// A producer outrunning the device on one channel while the device mixes: whatever is dropped,
// the capture must be the produced sequence in order, with no frame played twice or torn, and
// the newest frames must arrive.
TEST_F(AudioMixer, ConcurrentProducerKeepsOrder) {
  if (!platform::audio_device_has_test_drivers()) GTEST_SKIP() << "the sound device has no SDL test drivers";
  const platform::scoped_temp_dir dir("skql_audio");
  ASSERT_FALSE(dir.path().empty());
  const std::string path = dir / "capture.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  ASSERT_EQ(audio_init(nullptr), 0);
  constexpr int TOTAL = 32000;  // frame n carries n on both sides
  std::thread producer([] {
    std::vector<s16> block(2 * 256);
    for (int n = 1; n <= TOTAL;) {
      for (int i = 0; i < 256; ++i, ++n) block[2 * i] = block[2 * i + 1] = static_cast<s16>(n <= TOTAL ? n : 0);
      audio_sink_write(6, block.data(), 256, 1, 0x8000, 0x8000);
      platform::sleep_us(150);
    }
  });
  producer.join();
  const u64 deadline = platform::monotonic_us() + 10000000;
  u64 received = 0;
  audio_input_stats(&received, nullptr, nullptr);
  const u64 wanted = audio_frames_out() + 6144 + 2 * 16384;  // everything still buffered, and then some
  while (audio_frames_out() < wanted && platform::monotonic_us() < deadline) platform::sleep_us(2000);
  audio_shutdown();
  const auto bytes = platform::read_file(path);
  ASSERT_TRUE(bytes.has_value());
  int previous = 0, seen = 0;
  for (size_t i = 0; i + 4 <= bytes->size(); i += 4) {
    s16 l, r;
    std::memcpy(&l, bytes->data() + i, 2);
    std::memcpy(&r, bytes->data() + i + 2, 2);
    ASSERT_EQ(l, r) << "torn frame at byte " << i;
    if (l == 0) continue;
    ASSERT_GT(l, previous) << "out of order at byte " << i;
    previous = l;
    ++seen;
  }
  EXPECT_EQ(previous, TOTAL);
  u64 dropped = 0;
  audio_input_stats(nullptr, nullptr, &dropped);
  // Every frame was played or dropped; one the mixer was already taking when the producer dropped
  // it counts as both.
  EXPECT_GE(static_cast<u64>(seen) + dropped, static_cast<u64>(TOTAL));
  EXPECT_EQ(received, static_cast<u64>(TOTAL));
}

}  // namespace
