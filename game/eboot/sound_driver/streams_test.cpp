// The music streams: creation with its failures, the Atrac data set-up, looping and release, and
// the control calls through the game's state tables with their errors and the callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/music_stream.h"
#include "game/eboot/sound_driver/sound_filter.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// The fixture backs these with plain guest memory. Nothing is ever written at DATA, since the
// faked Atrac call only logs the address and size it gets.
constexpr u32 BUFFER = 0x08C00000;
constexpr u32 DATA = 0x08D00000;
// A fake function is installed here by the error test, so no guest code has to exist at the
// address.
constexpr u32 CALLBACK = 0x08A00000;
u32 stream(u32 n) { return MUSIC_STREAMS + MUSIC_STREAM_SIZE * n; }

// Replaces the stream code's callees with fakes that append a line to one shared log, so a test
// can compare the order of calls as well as their arguments. Numbers are logged in decimal, which
// is why the expectations wrap addresses in to_string.
class StreamsTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // The fakes read these results when they are called, not when they are installed, so a test can
  // change one between two runs. A value with the top bit set, such as 0x80020190, is negative and
  // counts as a failure.
  u32 create_result = 0x4000123;
  u32 start_result = 0;
  u32 atrac_id = 2;
  // What the faked Atrac queries report. 0xFFFFFFFF in both loop fields means the data has no
  // loop.
  u32 bitrate = 128, remain = 0xFFFFFFFF, loop_start = 0xFFFFFFFF, loop_end = 0xFFFFFFFF;
  u32 thread_argument = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_fn(eb::printf::address, [this] {
      // For other formats a1 holds whatever the caller left there, so it is kept out of the log.
      const bool with_code = reg(R_A0) == 0x089B2498 || reg(R_A0) == 0x089B24B4;  // the formats that take one
      log.push_back("printf " + std::to_string(reg(R_A0)) + (with_code ? " " + std::to_string(reg(R_A1)) : ""));
    });
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Captured by copy below, because the fakes run after SetUp has returned and this local is
    // gone. An unexpected semaphore shows up as "?" and fails the comparison.
    auto sema = [](u32 word) { return word == STREAM_API_SEMA ? "api" : word == ATRAC_SEMA ? "atrac" : "?"; };
    fake_fn(eb::sema_wait_one::address, [this, sema] { log.push_back(std::string("wait ") + sema(reg(R_A0))); });
    fake_fn(eb::sema_signal_one::address, [this, sema] { log.push_back(std::string("signal ") + sema(reg(R_A0))); });
    // Answers with an error code on purpose. The creation test still expects the format, length
    // and start calls after it, so this result must not stop a stream from being created.
    fake_fn(eb::audio_channel_set_volume::address, [this] {
      log.push_back("volume " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      reg(R_V0) = 0x80440010;
    });
    fake_fn(eb::audio_channel_set_format::address, [this] { log.push_back("format " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
    fake_fn(eb::audio_channel_set_length::address, [this] { log.push_back("length " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
    fake_fn(eb::audio_channel_store_levels::address, [this] {
      log.push_back("levels " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::audio_channel_output::address, [this] {
      log.push_back("output " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_hle(im::sceKernelCreateThread::nid, [this] {
      // The fifth and sixth arguments come in t0 and t1, after the four a registers.
      log.push_back("create " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) +
                    " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_T1)));
      reg(R_V0) = create_result;
    });
    fake_hle(im::sceKernelStartThread::nid, [this] {
      log.push_back("start " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      // a2 points to the argument block, so the word is read during the call, while the caller's
      // block is still valid.
      thread_argument = psp_load_u32(reg(R_A2));
      reg(R_V0) = start_result;
    });
    fake_hle(im::sceAtracSetDataAndGetID::nid, [this] {
      log.push_back("set data " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = atrac_id;
    });
    fake_hle(im::sceAtracGetRemainFrame::nid, [this] { psp_store_u32(reg(R_A1), remain); reg(R_V0) = 0; });
    fake_hle(im::sceAtracGetSoundSample::nid, [this] {
      psp_store_u32(reg(R_A1), 99999);
      psp_store_u32(reg(R_A2), loop_start);
      psp_store_u32(reg(R_A3), loop_end);
    });
    fake_hle(im::sceAtracGetBitrate::nid, [this] { psp_store_u32(reg(R_A1), bitrate); });
    // Also fails on purpose: stream_play is expected to return 0 although setting the loop count
    // reports an error.
    fake_hle(im::sceAtracSetLoopNum::nid, [this] {
      log.push_back("loop " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0x80630021;
    });
    fake_hle(im::sceAtracReleaseAtracID::nid, [this] { log.push_back("release " + std::to_string(reg(R_A0))); });
    psp_store_u32(STREAM_THREAD_PRIORITY, 17);
    // Twenty different words, so a filter constant copied to the wrong slot cannot go unnoticed.
    for (u32 i = 0; i < 20; ++i) psp_store_u32(0x089B23EC + 4 * i, 0x3F800000 + i);
    // The game's state tables.
    const u32 start_cases[] = {0x088a2134, 0x088a2174, 0x088a2198, 0x088a212c, 0x088a212c, 0x088a2134};
    // Entry i is the jump target for state i. In both tables states 3 and 4 share a target, and so
    // do 0 and 5.
    const u32 halt_cases[] = {0x088a22f8, 0x088a2300, 0x088a22e8, 0x088a227c, 0x088a227c, 0x088a22f8};
    // Six words take 24 bytes, so the halt table at 0x08931F38 directly follows the start table at
    // 0x08931F20.
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u32(0x08931F20 + 4 * i, start_cases[i]);
      psp_store_u32(0x08931F38 + 4 * i, halt_cases[i]);
    }
  }
  // Calls a guest function with up to four arguments and returns v0. The log is emptied first, so
  // an expectation on it covers this one call alone; arguments left out are passed as 0.
  u32 run(u32 function, u32 a0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(function);
    return reg(R_V0);
  }
  u32 at(u32 s, u32 offset) { return psp_load_u32(s + offset); }
};

TEST_F(StreamsTest, CreateSetsUpTheRecordAndStartsTheThread) {
  // Non-zero filler, so that the zero check further down proves the buffer was cleared.
  for (u32 i = 0; i < 0x4400; i += 4) psp_store_u32(BUFFER + i, 0x12345678);
  // The first word stays 0 and the rest of the record is junk, so a field that creation forgets to
  // write keeps 0xEEEEEEEE and fails its check.
  for (u32 i = 0; i < MUSIC_STREAM_SIZE; i += 4) psp_store_u32(stream(1) + i, i == 0 ? 0 : 0xEEEEEEEE);
  const u32 s = stream(1);
  // The arguments are stream index, audio channel, buffer and buffer size. stream_open holds the
  // API semaphore around the work, while stream_create, called directly below, logs no wait or
  // signal.
  EXPECT_EQ(run(eb::stream_open::address, 1, 2, BUFFER, 0x4400), s);
  // The thread is created first but started only after the channel is configured, so it never runs
  // against a channel that is not set up. The 17 is the priority stored in SetUp.
  EXPECT_EQ(log, (std::vector<std::string>{"wait api", "create " + std::to_string(0x089B2480) + " " + std::to_string(0x088A2498) + " 17 32768 0 0",
                                           "volume 2 32768 32768", "format 2 0", "length 2 64", "start " + std::to_string(create_result) + " 4",
                                           "signal api"}));
  EXPECT_EQ(thread_argument, s);
  EXPECT_EQ(at(s, MUSIC_STREAM_IN_USE), 1u);
  EXPECT_EQ(at(s, MUSIC_STREAM_THREAD_ID), create_result);
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_ID), 0xFFFFFFFFu);
  EXPECT_EQ(at(s, MUSIC_STREAM_INDEX), 1u);
  EXPECT_EQ(at(s, MUSIC_STREAM_AUDIO_CHANNEL), 2u);
  EXPECT_EQ(at(s, MUSIC_STREAM_VOLUME), 127u);
  EXPECT_EQ(at(s, MUSIC_STREAM_CHANNEL_VOLUME), 32768u);
  EXPECT_EQ(at(s, MUSIC_STREAM_PAN), 64u);
  // The buffer is split in two: 0x4400 / 2 = 0x2200 bytes a half. At four bytes a sample that is
  // 8704 / 4 = 2176 samples, and the limit is 64 less, 2112, where 64 is also the length given to
  // the channel.
  EXPECT_EQ(at(s, MUSIC_STREAM_HALF_BYTES), 0x2200u);
  EXPECT_EQ(at(s, MUSIC_STREAM_HALF_SAMPLES), 2176u);
  EXPECT_EQ(at(s, MUSIC_STREAM_HALF_LIMIT), 2112u);
  EXPECT_EQ(at(s, MUSIC_STREAM_HALF_BUFFER), BUFFER);
  EXPECT_EQ(at(s, MUSIC_STREAM_HALF_BUFFER + 4), BUFFER + 0x2200);
  for (u32 i = 0; i < 0x4400; i += 4) ASSERT_EQ(psp_load_u32(BUFFER + i), 0u) << i;
  for (const u32 zero : {MUSIC_STREAM_DECODED_SAMPLES, MUSIC_STREAM_HALF_INDEX, MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STOP_REQUEST, MUSIC_STREAM_QUEUE + 64u,
                         MUSIC_STREAM_FILTER_STATE, MUSIC_STREAM_FILTER_STATE + 92u}) {
    EXPECT_EQ(at(s, zero), 0u) << zero;
  }
  // The filter block from the game's constants, slots 13 and 14 from one.
  for (u32 k = 0; k < 21; ++k) EXPECT_EQ(at(s, MUSIC_STREAM_FILTER_PARAMS + 4 * k), 0x3F800000 + (k <= 13 ? k : k - 1)) << k;

  // Opened again: the three lines, the same record, nothing else.
  EXPECT_EQ(run(eb::stream_create::address, 1, 3, BUFFER, 0x4400), s);
  EXPECT_EQ(log, (std::vector<std::string>{"printf " + std::to_string(0x089B2450), "printf " + std::to_string(0x089B2458),
                                           "printf " + std::to_string(0x089B2460)}));
  // The second call asked for channel 3, but a record in use keeps the channel it was opened with.
  EXPECT_EQ(at(s, MUSIC_STREAM_AUDIO_CHANNEL), 2u);
  // An odd size drops its last byte.
  EXPECT_EQ(run(eb::stream_create::address, 0, 1, BUFFER, 0x4401), stream(0));
  EXPECT_EQ(at(stream(0), MUSIC_STREAM_HALF_BYTES), 0x2200u);
}

// Creation can fail at two points that leave different traces: a refused thread creation leaves
// the record alone, while a refused start comes after the record was filled in. Both return 0 and
// leave the slot free for another attempt.
TEST_F(StreamsTest, CreateFailures) {
  const u32 s = stream(3);
  // A marker that differs from the default pan of 64, to tell whether the record was written.
  psp_store_u32(s + MUSIC_STREAM_PAN, 0x55);
  create_result = 0x80020190;
  EXPECT_EQ(run(eb::stream_create::address, 3, 0, BUFFER, 0x400), 0u);
  EXPECT_EQ(log.back(), "printf " + std::to_string(0x089B2498) + " " + std::to_string(0x80020190u));
  EXPECT_EQ(log[log.size() - 3], "printf " + std::to_string(0x089B2450));
  EXPECT_EQ(log[log.size() - 2], "printf " + std::to_string(0x089B2458));
  EXPECT_EQ(at(s, MUSIC_STREAM_PAN), 0x55u);  // untouched
  create_result = 5;
  start_result = 0x80020197;
  EXPECT_EQ(run(eb::stream_create::address, 3, 0, BUFFER, 0x400), 0u);
  EXPECT_EQ(log.back(), "printf " + std::to_string(0x089B24B4) + " " + std::to_string(0x80020197u));
  // The slot must read as free again, or the retry below would take the branch for an open stream
  // and start no thread.
  EXPECT_EQ(at(s, MUSIC_STREAM_IN_USE), 0u);
  EXPECT_EQ(at(s, MUSIC_STREAM_PAN), 64u);  // set up all the same
  start_result = 0;
  EXPECT_EQ(run(eb::stream_create::address, 3, 0, BUFFER, 0x400), s);  // the slot is tried again
}

TEST_F(StreamsTest, SetDataDescribesTheData) {
  struct Case {
    // The first row holds what the fakes report and the flag's earlier value, the second what the
    // record must hold afterwards.
    u32 bitrate, remain, loop_start, loop_end, plus_before;
    u32 plus, refill, has_loop;
  };
  // Bitrates 352 and 48 set the plus flag, 132 and 52 clear it, and 100 leaves it as it was, hence
  // one case with each earlier value. For the refill count, remain values of -1, -2 and -3 give 0,
  // while 7 gives 3, and 1 and -16 give 1. One loop sample other than 0xFFFFFFFF is enough for
  // has_loop.
  const Case cases[] = {
      {132, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0, 0, 0}, {352, 7, 100, 0xFFFFFFFF, 0, 1, 3, 1},
      {48, 1, 0xFFFFFFFF, 500, 0, 1, 1, 1},                  {100, 0xFFFFFFFE, 0, 0, 1, 1, 0, 1},
      {100, 0xFFFFFFFD, 0, 0, 0, 0, 0, 1},                   {52, 0xFFFFFFF0, 0, 0, 1, 0, 1, 1},
  };
  const u32 s = stream(0);
  for (const Case& c : cases) {
    bitrate = c.bitrate;
    remain = c.remain;
    loop_start = c.loop_start;
    loop_end = c.loop_end;
    psp_store_u32(s + MUSIC_STREAM_IS_ATRAC3PLUS, c.plus_before);
    // Loop mode and write pointer start non-zero so that their reset is visible.
    psp_store_u32(s + MUSIC_STREAM_LOOP_MODE, 1);
    psp_store_u32(s + MUSIC_STREAM_WRITE_PTR, 9);
    EXPECT_EQ(run(eb::stream_set_data::address, s, DATA, 0x9000), 0u);
    // The Atrac semaphore is held around the set-data call and given back before the function
    // returns.
    EXPECT_EQ(log, (std::vector<std::string>{"wait atrac", "set data " + std::to_string(DATA) + " 36864", "signal atrac"}));
    EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_ID), 2u);
    EXPECT_EQ(at(s, MUSIC_STREAM_IS_ATRAC3PLUS), c.plus) << c.bitrate;
    EXPECT_EQ(at(s, MUSIC_STREAM_REFILL_FRAMES), c.refill) << c.remain;
    EXPECT_EQ(at(s, MUSIC_STREAM_HAS_LOOP), c.has_loop) << c.loop_start;
    EXPECT_EQ(at(s, MUSIC_STREAM_END_SAMPLE), 99999u);
    EXPECT_EQ(at(s, MUSIC_STREAM_BITRATE), c.bitrate);
    EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE), MUSIC_STREAM_STATE_READY);
    EXPECT_EQ(at(s, MUSIC_STREAM_LOOP_MODE), 0u);
    EXPECT_EQ(at(s, MUSIC_STREAM_WRITE_PTR), 0u);
    EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_DATA), DATA);
    EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_DATA_SIZE), 0x9000u);
  }
  // Refused: -1, state 1, the code in atrac_id, nothing else touched.
  atrac_id = 0x80630003;
  // Differs from the 52 left by the last case, so a bitrate written after the refusal would show.
  psp_store_u32(s + MUSIC_STREAM_BITRATE, 1);
  EXPECT_EQ(run(eb::stream_set_data::address, s, DATA, 16), 0xFFFFFFFFu);
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_ID), 0x80630003u);
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE), MUSIC_STREAM_STATE_ATTACHING);
  EXPECT_EQ(at(s, MUSIC_STREAM_BITRATE), 1u);
  // The new size is stored even though the data was refused, so this field does not prove that
  // data is attached.
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_DATA_SIZE), 16u);
}

TEST_F(StreamsTest, ReleaseAndLoops) {
  const u32 s = stream(0);
  psp_store_u32(s + MUSIC_STREAM_ATRAC_ID, 4);
  // Releasing sets the ID to -1, which marks the stream as having none. That is why the second
  // release makes no library call.
  run(eb::stream_release_atrac::address, s);
  EXPECT_EQ(log, (std::vector<std::string>{"release 4"}));
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_ID), 0xFFFFFFFFu);
  run(eb::stream_release_atrac::address, s);
  EXPECT_TRUE(log.empty());
  psp_store_u32(s + MUSIC_STREAM_ATRAC_ID, 4);
  psp_store_u32(s + MUSIC_STREAM_LOOPS_DONE, 3);
  run(eb::stream_loop_forever::address, s);
  // 2147483647 is 0x7FFFFFFF, the largest signed 32-bit count, and stands for looping without end.
  EXPECT_EQ(log, (std::vector<std::string>{"loop 4 2147483647"}));
  EXPECT_EQ(at(s, MUSIC_STREAM_LOOP_MODE), 1u);
  EXPECT_EQ(at(s, MUSIC_STREAM_LOOPS_DONE), 0u);
  // Set again because the previous call cleared it; otherwise the check after stream_loop_off
  // would prove nothing.
  psp_store_u32(s + MUSIC_STREAM_LOOPS_DONE, 3);
  run(eb::stream_loop_off::address, s);
  EXPECT_EQ(log, (std::vector<std::string>{"loop 4 0"}));
  EXPECT_EQ(at(s, MUSIC_STREAM_LOOP_MODE), 0u);
  EXPECT_EQ(at(s, MUSIC_STREAM_LOOPS_DONE), 0u);
}

TEST_F(StreamsTest, PlayAndStopByState) {
  const u32 s = stream(2);
  // The record is filled by hand instead of through stream_create, with just what play and halt
  // need. Half index 1 makes BUFFER + 0x100 the current half.
  psp_store_u32(s + MUSIC_STREAM_AUDIO_CHANNEL, 2);
  psp_store_u32(s + MUSIC_STREAM_HALF_BUFFER, BUFFER);
  psp_store_u32(s + MUSIC_STREAM_HALF_BUFFER + 4, BUFFER + 0x100);
  psp_store_u32(s + MUSIC_STREAM_HALF_BYTES, 0x100);
  psp_store_u32(s + MUSIC_STREAM_HALF_INDEX, 1);
  loop_start = 10;
  psp_store_u32(s + MUSIC_STREAM_DECODED_SAMPLES, 5);
  psp_store_u32(s + MUSIC_STREAM_TOTAL_DECODED, 5);
  // State 0: attach, then start with the loop.
  EXPECT_EQ(run(eb::stream_play::address, s, DATA, 0x800), 0u);
  // The API semaphore spans the whole call. The Atrac one is taken twice inside it, once to attach
  // the data and once to set the loop count, and is released in between.
  EXPECT_EQ(log, (std::vector<std::string>{"wait api", "wait atrac", "set data " + std::to_string(DATA) + " 2048", "signal atrac",
                                           "wait atrac", "loop 2 2147483647", "signal atrac", "signal api"}));
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE), MUSIC_STREAM_STATE_PLAYING);
  EXPECT_EQ(at(s, MUSIC_STREAM_END_ACTION), 1u);
  // Both counters held 5 before the call; the OR is 0 only if both were cleared.
  EXPECT_EQ(at(s, MUSIC_STREAM_DECODED_SAMPLES) | at(s, MUSIC_STREAM_TOTAL_DECODED), 0u);
  // State 3: halt first (silence, release, reset), then attach and start.
  for (u32 i = 0; i < 0x200; i += 4) psp_store_u32(BUFFER + i, 0x7777);
  loop_start = 0xFFFFFFFF;
  EXPECT_EQ(run(eb::stream_play::address, s, DATA, 0x800), 0u);
  // The channel is silenced and given its last output before the old ID is released, and that
  // release comes before new data is attached. Without a loop in the data, the loop count is 0.
  EXPECT_EQ(log, (std::vector<std::string>{"wait api", "levels 2 0 0", "length 2 64", "output 2 0 0 " + std::to_string(BUFFER + 0x100),
                                           "output 2 0 0 0", "release 2", "wait atrac", "set data " + std::to_string(DATA) + " 2048",
                                           "signal atrac", "wait atrac", "loop 2 0", "signal atrac", "signal api"}));
  EXPECT_EQ(psp_load_u32(BUFFER + 0x100), 0u);  // the current half silenced
  EXPECT_EQ(psp_load_u32(BUFFER), 0x7777u);
  // Stop from state 2: release and reset.
  psp_store_u32(s + MUSIC_STREAM_ATRAC_STATE, 2);
  run(eb::stream_stop::address, s);
  // State 2 has no sound playing to silence, so only the release is logged.
  EXPECT_EQ(log, (std::vector<std::string>{"wait api", "release 2", "signal api"}));
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE), 0u);
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_ID), 0xFFFFFFFFu);
  EXPECT_EQ(run(eb::read_word84_under_sema::address, s), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"wait api", "signal api"}));
}

TEST_F(StreamsTest, FailuresRecordTheErrorAndRunTheCallback) {
  const u32 s = stream(0);
  u32 seen = 0;
  // Holds a reference to the local seen, so this fake must not be called once the test body has
  // ended.
  fake_fn(CALLBACK, [&, this] {
    seen = reg(R_A0);
    log.push_back("callback");
  });
  // No callback: the stream stays failed.
  atrac_id = 0x80630006;
  EXPECT_EQ(run(eb::stream_play::address, s, DATA, 4), 0xFFFFFFFFu);
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE), MUSIC_STREAM_STATE_FAILED);
  EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_KIND), 3u);
  // Kind 3 carries the library's own error code, whereas kind 1 below carries the state that was
  // found.
  EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_VALUE), 0x80630006u);
  EXPECT_EQ(at(s, MUSIC_STREAM_END_ACTION), 1u);
  // State 6 or more: kind 1 with the state, the callback with the stream.
  run(eb::stream_set_error_callback::address, CALLBACK);
  EXPECT_EQ(psp_load_u32(STREAM_ERROR_CALLBACK), CALLBACK);
  // 6 is the first state past the six-entry tables and 9 lies further out; both must be caught
  // before a table is indexed.
  for (const u32 state : {6u, 9u}) {
    psp_store_u32(s + MUSIC_STREAM_ATRAC_STATE, state);
    EXPECT_EQ(run(eb::stream_play::address, s, DATA, 4), 0xFFFFFFFFu);
    EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_KIND), 1u);
    EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_VALUE), state);
    EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE), MUSIC_STREAM_STATE_FAILED);
    EXPECT_EQ(seen, s);
    // The failed play moved the stream to the failed state, so the bad state is put back for
    // stream_stop.
    psp_store_u32(s + MUSIC_STREAM_ATRAC_STATE, state);
    run(eb::stream_stop::address, s);
    // The callback runs between wait and signal, that is, while the API semaphore is still held.
    EXPECT_EQ(log, (std::vector<std::string>{"wait api", "callback", "signal api"}));
    EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_VALUE), state);
  }
  // The table's own failure cases.
  psp_store_u32(s + MUSIC_STREAM_ATRAC_STATE, 1);
  EXPECT_EQ(run(eb::stream_start::address, s, DATA, 4), 0xFFFFFFFFu);
  EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_VALUE), 1u);
  psp_store_u32(s + MUSIC_STREAM_ATRAC_STATE, 1);
  // The start above already left 1 here, so another value is needed to see that stream_halt writes
  // it too.
  psp_store_u32(s + MUSIC_STREAM_ERROR_VALUE, 0x99);
  run(eb::stream_halt::address, s);
  EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_VALUE), 1u);
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE), MUSIC_STREAM_STATE_FAILED);
  // Clearing: only a failed stream goes back to 0.
  psp_store_u32(s + MUSIC_STREAM_ATRAC_ID, 3);
  run(eb::stream_clear_error::address, s);
  // The ID is released before the stream becomes idle, so clearing an error does not leak it.
  EXPECT_EQ(log, (std::vector<std::string>{"release 3"}));
  EXPECT_EQ(at(s, MUSIC_STREAM_ATRAC_STATE) | at(s, MUSIC_STREAM_ERROR_KIND) | at(s, MUSIC_STREAM_ERROR_VALUE), 0u);
  psp_store_u32(s + MUSIC_STREAM_ATRAC_STATE, 3);
  psp_store_u32(s + MUSIC_STREAM_ERROR_KIND, 4);
  run(eb::stream_clear_error::address, s);
  EXPECT_TRUE(log.empty());
  // State 3 is not a failure, so neither the error kind nor the Atrac ID is touched.
  EXPECT_EQ(at(s, MUSIC_STREAM_ERROR_KIND), 4u);
  run(eb::stream_set_error_callback::address, 0);
  // With a callback address of 0, notifying does nothing.
  run(eb::stream_notify_error::address, s);
  EXPECT_TRUE(log.empty());
}

TEST_F(StreamsTest, PauseVolumeAndQueue) {
  const u32 s = stream(1);
  // Any non-zero flag is stored as 1, even one with only the top bit set.
  for (const auto& [flag, stored] : {std::pair{7u, 1u}, {0u, 0u}, {0x80000000u, 1u}}) {
    run(eb::stream_set_pause::address, s, flag);
    EXPECT_EQ(at(s, MUSIC_STREAM_PAUSED), stored);
  }
  struct Volume {
    u32 in, volume, channel;
  };
  // The input is signed and clamped to 0..127, so 0xFFFFFFFF is -1 and becomes 0. The channel
  // volume is volume x 32768 / 127 in whole numbers: 64 gives 2097152 / 127 = 16513.
  for (const Volume& v : {Volume{0xFFFFFFFF, 0, 0}, Volume{200, 127, 32768}, Volume{64, 64, 16513}, Volume{1, 1, 258},
                          Volume{127, 127, 32768}, Volume{128, 127, 32768}, Volume{0, 0, 0}}) {
    run(eb::stream_set_volume::address, s, v.in);
    EXPECT_EQ(at(s, MUSIC_STREAM_VOLUME), v.volume) << v.in;
    EXPECT_EQ(at(s, MUSIC_STREAM_CHANNEL_VOLUME), v.channel) << v.in;
  }
  constexpr u32 OUT = 0x08C10000;
  psp_store_u32(OUT, 0xAAAA);
  psp_store_u32(OUT + 4, 0xBBBB);
  // An empty queue returns 0 and leaves both output words as they were.
  EXPECT_EQ(run(eb::stream_queue_pop::address, s, OUT), 0u);
  EXPECT_EQ(psp_load_u32(OUT), 0xAAAAu);
  EXPECT_EQ(psp_load_u32(OUT + 4), 0xBBBBu);
  psp_store_u32(s + MUSIC_STREAM_QUEUE_COUNT, 2);
  // Slot 15 is the last of 16 entries of 8 bytes, so the first pop has to wrap the read index to
  // 0.
  psp_store_u32(s + MUSIC_STREAM_QUEUE_READ, 15);
  psp_store_u32(s + MUSIC_STREAM_QUEUE + 8 * 15, 0x111);
  psp_store_u32(s + MUSIC_STREAM_QUEUE + 8 * 15 + 4, 0x222);
  psp_store_u32(s + MUSIC_STREAM_QUEUE, 0x333);
  psp_store_u32(s + MUSIC_STREAM_QUEUE + 4, 0x444);
  EXPECT_EQ(run(eb::stream_queue_pop::address, s, OUT), 1u);
  EXPECT_EQ(psp_load_u32(OUT), 0x111u);
  EXPECT_EQ(psp_load_u32(OUT + 4), 0x222u);
  EXPECT_EQ(at(s, MUSIC_STREAM_QUEUE_READ), 0u);
  EXPECT_EQ(at(s, MUSIC_STREAM_QUEUE_COUNT), 1u);
  // After the wrap the second entry comes from slot 0, and the count drops to 0.
  EXPECT_EQ(run(eb::stream_queue_pop::address, s, OUT), 1u);
  EXPECT_EQ(psp_load_u32(OUT), 0x333u);
  EXPECT_EQ(at(s, MUSIC_STREAM_QUEUE_READ), 1u);
  EXPECT_EQ(at(s, MUSIC_STREAM_QUEUE_COUNT), 0u);
}

}  // namespace
