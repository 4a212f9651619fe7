/*
 * Calls the sceAudio handlers through the firmware call path and checks their return values, what
 * reaches the sink and how long blocking output waits. The fixture installs a sink that records
 * each block in s_calls, a clock built on virtual time and a park that delays the guest thread, so
 * a wait shows up as an exact step in virtual time. Tests reserve a channel first, since that sets
 * the block length and format which later outputs use. The last test replaces the recording sink
 * with the mixer's own and reads the result back from the mix.
 */
#include "host/audio/audio_channels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/audio/audio_stream.h"
#include "host/core/hle/firmware_imports.h"
#include "host/kernel/kernel_test_support.h"

namespace {

using namespace kernel_test;


constexpr u32 BUFFER = 0x08A00000;
// Output from this address still answers the block length, but the sink must not be called.
constexpr u32 UNMAPPED = 0x0B000000;

// A sink that keeps what it was handed.
struct sink_call {
  int channel;
  std::vector<s16> samples;
  // In frames, so a stereo block has 2 * count entries in samples.
  u32 count;
  int stereo, left, right;
};
std::vector<sink_call> s_calls;

// Copies the block so that a test can compare it after the handler has returned.
void test_sink(int channel, const void* samples, u32 count, int stereo, int left, int right) {
  const auto* s = static_cast<const s16*>(samples);
  s_calls.push_back({channel, std::vector<s16>(s, s + count * (stereo ? 2 : 1)), count, stereo, left, right});
}

// The pacing clock follows virtual time on the moved clock, which only blocking output's parks
// move here.
u64 s_clock_base = 0;
// The base lets a test jump the pacing clock without moving virtual time, which is what the waits
// are measured in.
u64 fake_clock() { return s_clock_base + virtual_time_us(); }

class AudioChannels : public KernelFixture {
 protected:
  on_moved_clock moved_;
  void SetUp() override {
    KernelFixture::SetUp();
    audio_channels_set_park([](u64 us) { thread_delay(us, WAIT_DELAY); });
    audio_channels_reset();
    audio_channels_register();
    s_calls.clear();
    sce_audio_set_sink(test_sink);
    // Well above zero, so that a first deadline counted from 0 instead of from now would fail the
    // pacing test.
    s_clock_base = 1000000;
    audio_channels_set_clock(fake_clock);
  }
  void TearDown() override {
    // These hooks are process-wide and outlive the fixture, so each goes back to its default.
    sce_audio_set_sink(nullptr);
    audio_channels_set_clock(nullptr);
    audio_channels_set_park(nullptr);
    KernelFixture::TearDown();
  }
};

TEST_F(AudioChannels, ReserveTakesTheFirstFreeChannelAndRefusesBeyondSeven) {
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(fw(firmware::sceAudioChReserve.nid, static_cast<u32>(-1), 256, 0), i);
  EXPECT_EQ(fw(firmware::sceAudioChReserve.nid, static_cast<u32>(-1), 256, 0), KERR_AUDIO_CHANNEL);  // all eight taken
  EXPECT_EQ(fw(firmware::sceAudioChReserve.nid, 8, 256, 0), KERR_AUDIO_CHANNEL);
  EXPECT_EQ(fw(firmware::sceAudioChReserve.nid, 3, 512, 0x10), 3u);  // again, also when reserved
  EXPECT_EQ(fw(firmware::sceAudioChRelease.nid, 5), 0u);
  EXPECT_EQ(fw(firmware::sceAudioChRelease.nid, 8), KERR_AUDIO_CHANNEL);
  // Channel 5 is the only free one, so the search has to find the gap.
  EXPECT_EQ(fw(firmware::sceAudioChReserve.nid, static_cast<u32>(-1), 256, 0), 5u);
  EXPECT_EQ(fw(firmware::sceAudioSetChannelDataLen.nid, 8, 64), KERR_AUDIO_CHANNEL_LENGTH);
  EXPECT_EQ(fw(firmware::sceAudioGetChannelRestLength.nid, 0), 0u);
}

TEST_F(AudioChannels, OutputHandsTheBlockToTheSink) {
  const s16 pcm[8] = {1, -2, 3, -4, 5, -6, 7, -8};
  psp_mem_write(BUFFER, pcm, sizeof pcm);
  struct Case {
    const char* what;
    // For plain output a1 is the volume and a2 the buffer; for panned output they are the left and
    // right volumes.
    u32 nid, format, a1, a2;
    int stereo, left, right;
  };
  const Case CASES[] = {
      {"stereo", firmware::sceAudioOutput.nid, 0, 0x8000, BUFFER, 1, 0x8000, 0x8000},
      {"mono", firmware::sceAudioOutput.nid, 0x10, 0x4000, BUFFER, 0, 0x4000, 0x4000},
      {"volume keeps its low 16 bits", firmware::sceAudioOutput.nid, 0, 0x18000, BUFFER, 1, 0x8000, 0x8000},
      {"panned", firmware::sceAudioOutputPanned.nid, 0, 0x1000, 0x2000, 1, 0x1000, 0x2000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    s_calls.clear();
    // Naming a channel that is already reserved succeeds and replaces its length and format, so
    // every case can reuse channel 2.
    ASSERT_EQ(fw(firmware::sceAudioChReserve.nid, 2, 4, c.format), 2u);
    // Panned output takes its buffer one argument later than plain output, after the second
    // volume.
    const u32 buffer_arg = c.nid == firmware::sceAudioOutputPanned.nid ? c.a2 : BUFFER;
    EXPECT_EQ(fw(c.nid, 2, c.a1, buffer_arg, BUFFER), 4u);  // the block length
    ASSERT_EQ(s_calls.size(), 1u);
    const sink_call& call = s_calls[0];
    EXPECT_EQ(call.channel, 2);
    EXPECT_EQ(call.count, 4u);
    EXPECT_EQ(call.stereo, c.stereo);
    EXPECT_EQ(call.left, c.left);
    EXPECT_EQ(call.right, c.right);
    EXPECT_EQ(call.samples, std::vector<s16>(pcm, pcm + (c.stereo ? 8 : 4)));
  }
}

TEST_F(AudioChannels, NothingReachesTheSinkWithoutSamplesAMappedBufferOrAChannel) {
  ASSERT_EQ(fw(firmware::sceAudioChReserve.nid, 0, 0, 0), 0u);
  EXPECT_EQ(fw(firmware::sceAudioOutput.nid, 0, 0x8000, BUFFER), 0u);  // zero samples: nothing, answers 0
  // 64 stereo frames take 64 * 2 * 2 = 256 bytes, so a buffer 128 bytes below the end of RAM
  // overruns it and one 256 below just fits.
  EXPECT_EQ(fw(firmware::sceAudioSetChannelDataLen.nid, 0, 64), 0u);
  EXPECT_EQ(fw(firmware::sceAudioOutput.nid, 0, 0x8000, UNMAPPED), 64u);
  EXPECT_EQ(fw(firmware::sceAudioOutput.nid, 0, 0x8000, SYSMEM_USER_END - 128), 64u);  // span runs past the end of RAM
  EXPECT_EQ(fw(firmware::sceAudioOutput.nid, 9, 0x8000, BUFFER), 0u);
  EXPECT_TRUE(s_calls.empty());
  EXPECT_EQ(fw(firmware::sceAudioOutput.nid, 0, 0x8000, SYSMEM_USER_END - 256), 64u);  // exactly fits
  EXPECT_EQ(s_calls.size(), 1u);
  EXPECT_EQ(fw(firmware::sceAudioChRelease.nid, 0), 0u);
  EXPECT_EQ(fw(firmware::sceAudioOutput.nid, 0, 0x8000, BUFFER), 64u);  // a released channel still plays
  EXPECT_EQ(s_calls.size(), 2u);
  sce_audio_set_sink(nullptr);
  EXPECT_EQ(fw(firmware::sceAudioOutput.nid, 0, 0x8000, BUFFER), 64u);  // no device: accepted and dropped
  EXPECT_EQ(s_calls.size(), 2u);
}

TEST_F(AudioChannels, BlockingOutputRunsAtMostItsLeadAheadOfTheClock) {
  ASSERT_EQ(fw(firmware::sceAudioChReserve.nid, 1, 1024, 0), 1u);
  // One block lasts 1,024 * 1,000,000 / 44,100 = 23,219 us; the lead is max(23,219, 35,000).
  // Block k (from 1) ends at k * 23,219; output returns once now + 35,000 reaches it, in one
  // park to that time.
  const u64 expected_time[] = {0, 11438, 34657, 57876, 81095, 104314};  // k * 23,219 - 35,000
  const u64 start = virtual_time_us();
  for (u64 k = 0; k < std::size(expected_time); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(fw(firmware::sceAudioOutputBlocking.nid, 1, 0x8000, BUFFER), 1024u);
    EXPECT_EQ(virtual_time_us() - start, expected_time[k]);
    // The deadline grows by one block per call, not from when the thread woke, so rounding or late
    // wake-ups cannot build up. After six blocks it is 139,314 us past the start.
    EXPECT_EQ(audio_channel_deadline(1), s_clock_base + start + (k + 1) * 23219);
  }
  EXPECT_EQ(s_calls.size(), std::size(expected_time));
  // The clock jumps past the deadline: the next block starts from now and does not wait.
  s_clock_base += 1000000;
  // The clock now reads 1,104,314 us past the start against a deadline of 139,314. Counting from
  // now puts the new deadline 23,219 us ahead, inside the 35,000 us lead.
  const u64 before = virtual_time_us();
  EXPECT_EQ(fw(firmware::sceAudioOutputPannedBlocking.nid, 1, 0x8000, 0x8000, BUFFER), 1024u);
  EXPECT_EQ(virtual_time_us(), before);
  EXPECT_EQ(audio_channel_deadline(1), fake_clock() + 23219);
}

TEST_F(AudioChannels, BlockingOutputOfZeroSamplesDoesNotWait) {
  ASSERT_EQ(fw(firmware::sceAudioChReserve.nid, 0, 0, 0), 0u);
  const u64 before = virtual_time_us();
  // Repeated because a small advance per call would stay hidden within the lead once, but add up
  // to a visible wait.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fw(firmware::sceAudioOutputBlocking.nid, 0, 0x8000, BUFFER), 0u);
  EXPECT_EQ(virtual_time_us(), before);
  EXPECT_TRUE(s_calls.empty());
}

TEST_F(AudioChannels, TheTraceNamesReservationsLengthsAndTheFirstFourBlockingOutputs) {
  // The variable is read only during the reset, so it can be unset straight afterwards; the next
  // fixture's reset turns the trace off again.
  setenv("TARROW_TRACE_SAS", "1", 1);
  audio_channels_reset();
  unsetenv("TARROW_TRACE_SAS");
  testing::internal::CaptureStderr();
  fw(firmware::sceAudioChReserve.nid, static_cast<u32>(-1), 64, 0x10);
  fw(firmware::sceAudioSetChannelDataLen.nid, 0, 32);
  for (int i = 0; i < 6; ++i) fw(firmware::sceAudioOutputBlocking.nid, 0, 0x8000, BUFFER);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("audio: ChReserve ch 0 samples 64 format 16\n"), std::string::npos) << err;
  EXPECT_NE(err.find("audio: SetChannelDataLen ch 0 samples 32\n"), std::string::npos) << err;
  size_t lines = 0;
  // The first search needs the whole line, which checks its text; later ones match the prefix from
  // one character further on, so each line counts once.
  for (size_t at = err.find("audio: OutputBlocking ch 0 samples 32 buf 0x08A00000\n"); at != std::string::npos;
       at = err.find("audio: OutputBlocking", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 4u);
}

// The real sink: a block output on a channel lands in that channel's mixer ring.
TEST_F(AudioChannels, OutputThroughTheMixerSinkReachesTheMix) {
  // Empties the rings and drops the cached master volume; the expected values need that volume to
  // be 100.
  audio_reset();
  sce_audio_set_sink(audio_sink_write);
  const s16 pcm[4] = {100, -100, 3000, -3};
  psp_mem_write(BUFFER, pcm, sizeof pcm);
  ASSERT_EQ(fw(firmware::sceAudioChReserve.nid, 6, 4, 0x10), 6u);
  EXPECT_EQ(fw(firmware::sceAudioOutputPanned.nid, 6, 0x8000, 0x4000, BUFFER), 4u);
  s16 mixed[8] = {};
  audio_mix(mixed, 4);
  const s16 expected[8] = {100, 50, -100, -50, 3000, 1500, -3, -1};  // right at half volume, toward zero
  for (int i = 0; i < 8; ++i) EXPECT_EQ(mixed[i], expected[i]) << i;
  audio_reset();
}

}  // namespace
