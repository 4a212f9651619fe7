// A stream's step (its handlers by the game's table, decoding with the carry, stream data, loops,
// the end of the data, failures, the left-sample negation) and the stream thread's cycles.
#include <gtest/gtest.h>

#include <cmath>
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

// Runs stream_step and stream_thread_main on one MusicStream record in guest memory, with the
// Atrac, semaphore, channel, queue and sleep calls faked. The fakes write to a shared log and hand
// back values taken from fixture members, so a test sets those members and the record's fields,
// runs a step or the thread, then checks the log, the fields and the samples. The step fixture
// also fills the table of handler addresses that stream_step jumps through. The thread fixture
// builds on it, and its callback sleep raises the stop request that ends the thread's loop.
constexpr u32 HALF0 = 0x08C00000, HALF1 = 0x08C01000;
// The second record rather than the first, so code that used the table's base instead of the
// address in a0 would miss the seeded fields.
constexpr u32 S = MUSIC_STREAMS + MUSIC_STREAM_SIZE;  // stream 1
constexpr u32 CALLBACK = 0x08A00000;
// The thread's argument block; its first word is set to S, since the thread reads the stream's
// address through a1.
constexpr u32 ARGUMENTS = 0x08C20000;

// Holds a stream that is ready to decode: state playing, Atrac ID 1, two half buffers and a
// current half index the tests may change. Each member below feeds one fake, so changing it before
// step() changes what the decoder or the queue reports.
class StreamStepTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // Results for the decode and loop status fakes. The default remain of 0xFFFFFFFF is one of the
  // two values for which the step does not ask for stream data.
  u32 decoded = 100, decode_end = 0, remain = 0xFFFFFFFF, decode_result = 0, loop_result = 0;
  // Used twice by the stream_set_data fake: stored as the Atrac ID, and by its sign choosing
  // between success and failure.
  u32 set_data_result = 3;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Turns the address of a uid word into a name, so the log tells the API semaphore from the
    // Atrac one.
    auto sema = [](u32 word) { return word == STREAM_API_SEMA ? "api" : word == ATRAC_SEMA ? "atrac" : "?"; };
    fake_fn(eb::sema_wait_one::address, [this, sema] { log.push_back(std::string("wait ") + sema(reg(R_A0))); });
    fake_fn(eb::sema_signal_one::address, [this, sema] { log.push_back(std::string("signal ") + sema(reg(R_A0))); });
    fake_fn(eb::audio_channel_store_levels::address, [this] { log.push_back("levels " + std::to_string(reg(R_A0))); });
    fake_fn(eb::stream_release_atrac::address, [this] { log.push_back(reg(R_A0) == S ? "release" : "release ?"); });
    fake_fn(eb::stream_loop_off::address, [this] { log.push_back("loop off"); });
    fake_fn(eb::stream_notify_error::address, [this] { log.push_back("notify"); });
    // Follows the contract the step relies on: v0 is 0 for an empty queue, otherwise 1 with the
    // address and size written to the two words at a1 and the count lowered.
    fake_fn(eb::stream_queue_pop::address, [this] {
      const u32 count = psp_load_u32(reg(R_A0) + MUSIC_STREAM_QUEUE_COUNT);
      reg(R_V0) = count != 0;
      if (count) {
        psp_store_u32(reg(R_A1), 0x08D00000);
        psp_store_u32(reg(R_A1) + 4, 0x1000);
        psp_store_u32(reg(R_A0) + MUSIC_STREAM_QUEUE_COUNT, count - 1);
      }
    });
    // The ID is written even on failure, because the step then records that field as its error
    // value.
    fake_fn(eb::stream_set_data::address, [this] {
      log.push_back("set data " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      psp_store_u32(reg(R_A0) + MUSIC_STREAM_ATRAC_ID, set_data_result);
      reg(R_V0) = kit::as_signed(set_data_result) < 0 ? 0xFFFFFFFF : 0;
    });
    // Logs the target as a byte offset from HALF0, so half 1 with 10 carried frames reads 4096 +
    // 40 = 4136. It reports counts but writes no samples; what the carry moves is therefore the
    // pattern already in the buffer.
    fake_hle(im::sceAtracDecodeData::nid, [this] {
      log.push_back("decode " + std::to_string(reg(R_A1) - HALF0));
      psp_store_u32(reg(R_A2), decoded);
      psp_store_u32(reg(R_A3), decode_end);
      psp_store_u32(reg(R_T0), remain);
      reg(R_V0) = decode_result;
    });
    fake_hle(im::sceAtracGetNextDecodePosition::nid, [this] { psp_store_u32(reg(R_A1), 777); });
    fake_hle(im::sceAtracGetStreamDataInfo::nid, [this] {
      log.push_back("stream info");
      psp_store_u32(reg(R_A1), 1);
      psp_store_u32(reg(R_A2), 2);
      psp_store_u32(reg(R_A3), 3);
    });
    fake_hle(im::sceAtracGetLoopStatus::nid, [this] { reg(R_V0) = loop_result; });
    fake_hle(im::sceAtracSetLoopNum::nid, [this] { log.push_back("loop num " + std::to_string(reg(R_A1))); });
    // The game's step table: states 0-2 idle, 3 decode, 4 release, 5 "something to play".
    const u32 cases[] = {0x088a2ae0, 0x088a2ae0, 0x088a2ae0, 0x088a2b04, 0x088a2ac0, 0x088a2f68};
    // stream_step jumps to the address found here for its state, so the table must be in place
    // before the first step. The addresses are labels inside stream_step itself.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931F50 + 4 * i, cases[i]);
    psp_store_u32(S + MUSIC_STREAM_AUDIO_CHANNEL, 2);
    psp_store_u32(S + MUSIC_STREAM_HALF_BUFFER, HALF0);
    psp_store_u32(S + MUSIC_STREAM_HALF_BUFFER + 4, HALF1);
    // 2117 is 33 blocks of 64 frames and 5 over, so the idle handler must leave a chunk of 2112
    // and a carry of 5.
    psp_store_u32(S + MUSIC_STREAM_HALF_LIMIT, 2112 + 5);
    psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, MUSIC_STREAM_STATE_PLAYING);
    psp_store_u32(S + MUSIC_STREAM_ATRAC_ID, 1);
    // In half 0 each halfword holds its own byte offset, which shows where a copied sample came
    // from; half 1 has one filler value, which shows how far a copy reached.
    for (u32 i = 0; i < 0x1000; i += 2) {
      psp_store_u16(HALF0 + i, i);
      psp_store_u16(HALF1 + i, 0x5555);
    }
  }
  // Empties the log first, so the checks that follow see the calls of this one step only.
  u32 step() {
    log.clear();
    reg(R_A0) = S;
    call(eb::stream_step::address);
    return reg(R_V0);
  }
  u32 at(u32 offset) { return psp_load_u32(S + offset); }
};

TEST_F(StreamStepTest, HandlersByState) {
  struct Case {
    u32 state, result, state_after;
    std::vector<std::string> calls;
  };
  // State 4 runs on from release into the idle handler, hence state 5 together with a result of
  // -1. States 6 and 0x80000000 fail the unsigned bound check and return 0 before the table is
  // read.
  const Case cases[] = {
      {0, 0xFFFFFFFF, 0, {}},
      {2, 0xFFFFFFFF, 2, {}},
      {4, 0xFFFFFFFF, 5, {"levels 2", "release"}},
      {5, 0, 5, {}},
      {6, 0, 6, {}},
      {0x80000000, 0, 0x80000000, {}},
  };
  for (const Case& c : cases) {
    psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, c.state);
    // The 7s are overwritten by the idle handler and must survive in the states that leave these
    // fields alone.
    psp_store_u32(S + MUSIC_STREAM_CHUNK_SAMPLES, 7);
    psp_store_u32(S + MUSIC_STREAM_CARRY_SAMPLES, 7);
    EXPECT_EQ(step(), c.result) << c.state;
    EXPECT_EQ(log, c.calls) << c.state;
    EXPECT_EQ(at(MUSIC_STREAM_ATRAC_STATE), c.state_after);
    const bool idle = c.result != 0;
    EXPECT_EQ(at(MUSIC_STREAM_CHUNK_SAMPLES), idle ? 2112u : 7u) << c.state;
    EXPECT_EQ(at(MUSIC_STREAM_CARRY_SAMPLES), idle ? 5u : 7u) << c.state;
  }
  // Paused: the idle work without decoding or the Atrac semaphore.
  psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, 3);
  // A paused stream still enters the decode handler but leaves it for the idle work before the
  // semaphore is taken, which is why the log stays empty.
  psp_store_u32(S + MUSIC_STREAM_PAUSED, 1);
  EXPECT_EQ(step(), 0xFFFFFFFFu);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(MUSIC_STREAM_CHUNK_SAMPLES), 2112u);
}

TEST_F(StreamStepTest, DecodeCarriesTheRestIntoTheOtherHalf) {
  // All counts are in frames. chunk and carry are the fields expected after the step, while copied
  // is how many frames reach the other half, which differs from carry when the step gives up a
  // short block.
  struct Case {
    u32 half, carry_before, decoded;
    u32 chunk, carry, copied;
  };
  // For 40 frames the chunk is 0 and 40 frames are copied, then the step forces a chunk of 64 and
  // a carry of 0. For 10 carried and 1024 decoded the sum is 1034: 1024 to play and 10 to carry.
  // 63 and 1 make exactly one block with nothing left.
  for (const Case& c : {Case{0, 0, 100, 64, 36, 36}, Case{0, 0, 40, 64, 0, 40}, Case{1, 10, 1024, 1024, 10, 10},
                        Case{0, 63, 1, 64, 0, 0}}) {
    // Repeats the set-up because the previous case's carry has overwritten part of a half, and the
    // comparisons below need the original patterns.
    SetUp();
    psp_store_u32(S + MUSIC_STREAM_HALF_INDEX, c.half);
    psp_store_u32(S + MUSIC_STREAM_CARRY_SAMPLES, c.carry_before);
    decoded = c.decoded;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(log.front(), "wait atrac");
    EXPECT_EQ(log[1], "decode " + std::to_string((c.half ? HALF1 - HALF0 : 0) + 4 * c.carry_before));
    EXPECT_EQ(at(MUSIC_STREAM_CHUNK_SAMPLES), c.chunk) << c.decoded;
    EXPECT_EQ(at(MUSIC_STREAM_CARRY_SAMPLES), c.carry) << c.decoded;
    EXPECT_EQ(at(MUSIC_STREAM_NEXT_DECODE_POS), 777u);
    const u32 from = c.half ? HALF1 : HALF0, to = c.half ? HALF0 : HALF1;
    const u32 n = c.decoded + c.carry_before;
    // Two halfwords per frame, read from the first frame after the last whole block of the current
    // half.
    for (u32 i = 0; i < 2 * c.copied; ++i) {
      ASSERT_EQ(psp_load_u16(to + 2 * i), psp_load_u16(from + 4 * (n & ~63u) + 2 * i)) << c.decoded << " " << i;
    }
    // Checked only when half 1 is the target, since only that half holds the filler: the first
    // frame after the copied ones must be untouched.
    if (!c.half) {
      EXPECT_EQ(psp_load_u16(to + 4 * c.copied), 0x5555u) << c.decoded;
    }
    // The total grows by the newly decoded frames alone; the carried ones were counted by the step
    // that decoded them.
    EXPECT_EQ(at(MUSIC_STREAM_TOTAL_DECODED), c.decoded);
  }
}

TEST_F(StreamStepTest, StreamDataAndLoops) {
  struct Data {
    u32 remain, refill;
    bool asks;
  };
  // 0xFFFFFFFF and 0xFFFFFFFE are excluded by value, but 0xFFFFFFFD compares as -3 and so asks for
  // data. Equal counts ask too, and a refill of -1 is below 100 because the comparison is signed.
  for (const Data& d : {Data{0xFFFFFFFF, 5, false}, Data{0xFFFFFFFE, 5, false}, Data{0xFFFFFFFD, 5, true}, Data{5, 5, true},
                        Data{6, 5, false}, Data{100, 0xFFFFFFFF, false}}) {
    remain = d.remain;
    psp_store_u32(S + MUSIC_STREAM_REFILL_FRAMES, d.refill);
    // The 9s tell both outcomes apart from fields left alone: the fake writes 1, 2 and 3, and the
    // other branch writes zeros.
    psp_store_u32(S + MUSIC_STREAM_WRITE_PTR, 9);
    psp_store_u32(S + MUSIC_STREAM_WRITABLE, 9);
    psp_store_u32(S + MUSIC_STREAM_READ_OFFSET, 9);
    step();
    EXPECT_EQ(std::find(log.begin(), log.end(), "stream info") != log.end(), d.asks) << d.remain;
    EXPECT_EQ(at(MUSIC_STREAM_WRITE_PTR), d.asks ? 1u : 0u) << d.remain;
    EXPECT_EQ(at(MUSIC_STREAM_WRITABLE), d.asks ? 2u : 0u) << d.remain;
    EXPECT_EQ(at(MUSIC_STREAM_READ_OFFSET), d.asks ? 3u : 0u) << d.remain;
  }
  struct Loop {
    u32 has_loop, mode, start, end, total_before;
    u32 done;
    std::string loop_call;
  };
  // Each step adds 100 to the total. 12900 becomes 13000, and (13000 - 1000) / 4000 gives 3 loops;
  // 4999 is one short of the end and gives 0; exactly 5000 gives 1. Equal start and end divide by
  // zero, for which the expected quotient is 0xFFFFFFFF.
  for (const Loop& l : {Loop{1, 1, 1000, 5000, 13000 - 100, 3, "loop num 2147483647"}, Loop{1, 0, 1000, 5000, 4999 - 100, 0, "loop num 0"},
                        Loop{1, 0, 1000, 5000, 4800, 0, "loop num 0"}, Loop{1, 0, 1000, 5000, 4900, 1, "loop num 0"}, Loop{1, 1, 5000, 5000, 4900, 0xFFFFFFFF, "loop num 2147483647"},
                        Loop{0, 1, 1000, 5000, 13000, 0, ""}}) {
    psp_store_u32(S + MUSIC_STREAM_HAS_LOOP, l.has_loop);
    psp_store_u32(S + MUSIC_STREAM_LOOP_MODE, l.mode);
    psp_store_u32(S + MUSIC_STREAM_LOOP_START, l.start);
    psp_store_u32(S + MUSIC_STREAM_LOOP_END, l.end);
    psp_store_u32(S + MUSIC_STREAM_TOTAL_DECODED, l.total_before);
    psp_store_u32(S + MUSIC_STREAM_LOOPS_DONE, 77);
    step();
    EXPECT_EQ(at(MUSIC_STREAM_LOOPS_DONE), l.done) << l.total_before;
    const bool called = std::find(log.begin(), log.end(), l.loop_call) != log.end();
    // The count of three also depends on the last data case above, which left remain at 100 and
    // the refill at -1, so no stream info call joins the log.
    EXPECT_TRUE(l.loop_call.empty() ? log.size() == 3 : called) << l.total_before;  // wait, decode, signal (+ loop)
  }
}

TEST_F(StreamStepTest, EndOfDataAndFailures) {
  // Every case in the first loop sees the end of the data; what differs is the end action, the
  // queue and the answer to the new data.
  decode_end = 1;
  struct Case {
    u32 end_action, queued, set_data;
    u32 result, state;
    std::vector<std::string> tail;
  };
  // Actions 1 and 3 end the stream, and 0 leaves it playing. Action 2 ends it when the queue is
  // empty, otherwise it swaps in the queued data. Apart from the refused data the result stays 0,
  // since the half just decoded still has to be played.
  const Case cases[] = {
      {1, 0, 0, 0, 4, {"signal atrac"}},
      {3, 0, 0, 0, 4, {"signal atrac"}},
      {0, 0, 0, 0, 3, {"signal atrac"}},
      {2, 0, 0, 0, 4, {"signal atrac"}},
      {2, 1, 3, 0, 3, {"signal atrac", "release", "set data " + std::to_string(0x08D00000) + " 4096", "loop off"}},
      {2, 1, 0x80630003, 0xFFFFFFFF, 6, {"signal atrac", "release", "set data " + std::to_string(0x08D00000) + " 4096", "notify"}},
  };
  for (const Case& c : cases) {
    psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, 3);
    psp_store_u32(S + MUSIC_STREAM_END_ACTION, c.end_action);
    psp_store_u32(S + MUSIC_STREAM_QUEUE_COUNT, c.queued);
    set_data_result = c.set_data;
    EXPECT_EQ(step(), c.result) << c.end_action << " " << c.queued;
    EXPECT_EQ(at(MUSIC_STREAM_ATRAC_STATE), c.state) << c.end_action << " " << c.queued;
    // Skips the first two entries, the wait and the decode, which are the same in all the cases.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()), c.tail) << c.end_action;
  }
  // These are left by the last case: the value is the refused ID that the stream_set_data fake
  // stored in the record.
  EXPECT_EQ(at(MUSIC_STREAM_ERROR_KIND), 3u);
  EXPECT_EQ(at(MUSIC_STREAM_ERROR_VALUE), 0x80630003u);
  // A failed decode or loop status: the semaphore given back first, then the error.
  decode_end = 0;
  struct Fail {
    u32 decode, loop, kind;
  };
  // When both calls fail, the decode error, kind 4, is the one recorded.
  for (const Fail& f : {Fail{0x80630010, 0, 4}, Fail{0, 0x80630005, 5}, Fail{0x80630010, 0x80630005, 4}}) {
    psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, 3);
    // Must still be 0 afterwards, because the step leaves on a failure before it adds to the
    // total.
    psp_store_u32(S + MUSIC_STREAM_TOTAL_DECODED, 0);
    // Needed for each case: the carry is updated before the results are checked, so even a failed
    // step with 100 decoded frames leaves 36, and the next decode would not start at offset 0.
    psp_store_u32(S + MUSIC_STREAM_CARRY_SAMPLES, 0);
    decode_result = f.decode;
    loop_result = f.loop;
    EXPECT_EQ(step(), 0xFFFFFFFFu);
    EXPECT_EQ(log, (std::vector<std::string>{"wait atrac", "decode 0", "signal atrac", "notify"}));
    EXPECT_EQ(at(MUSIC_STREAM_ERROR_KIND), f.kind);
    // For these two kinds the error value is the state at the time of the failure, 3, not the code
    // the import returned.
    EXPECT_EQ(at(MUSIC_STREAM_ERROR_VALUE), 3u);
    EXPECT_EQ(at(MUSIC_STREAM_ATRAC_STATE), MUSIC_STREAM_STATE_FAILED);
    EXPECT_EQ(at(MUSIC_STREAM_TOTAL_DECODED), 0u);
  }
}

TEST_F(StreamStepTest, LeftSamplesNegated) {
  psp_store_u32(S + MUSIC_STREAM_FLAGS, 0x7F);  // the other bits negate nothing
  // Three frames are decoded although the chunk is raised to 64, so the test can show that the
  // negation stops at the decoded count and not at the chunk.
  decoded = 3;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u16(HALF0 + 4), 4u);
  psp_store_u32(S + MUSIC_STREAM_FLAGS, 0x80);
  psp_store_u32(S + MUSIC_STREAM_CARRY_SAMPLES, 0);
  // A frame is 4 bytes with the left sample first, so offsets 0, 4 and 8 are the left samples of
  // frames 0 to 2 and offset 6 is the right sample of frame 1, which must stay.
  psp_store_u16(HALF0 + 0, 50);
  psp_store_u16(HALF0 + 16, 0x8000);
  psp_store_u16(HALF0 + 4, 100);
  psp_store_u16(HALF0 + 6, 200);
  psp_store_u16(HALF0 + 8, 0xFFFF);
  psp_store_u16(HALF0 + 12, 300);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u16(HALF0 + 0), static_cast<u32>(-50) & 0xFFFF);
  EXPECT_EQ(psp_load_u16(HALF0 + 4), static_cast<u32>(-100) & 0xFFFF);
  EXPECT_EQ(psp_load_u16(HALF0 + 6), 200u);
  // 0xFFFF is -1 as a 16-bit sample, so its negation is 1.
  EXPECT_EQ(psp_load_u16(HALF0 + 8), 1u);
  EXPECT_EQ(psp_load_u16(HALF0 + 12), 300u);  // frame 3 is past the decoded ones
}

// Runs the whole thread routine with the real stream_step inside it. Channel and sleep calls are
// logged next to the step's own, so one log shows the order within a cycle.
class StreamThreadTest : public StreamStepTest {
 protected:
  u32 rest = 0;
  int cycles = 1;  // cycles before the stop request
  // Answers for successive rest-length calls, used up from the front. Once they are gone the
  // answer is 0, which lets the final wait end.
  std::vector<u32> rests;

  void SetUp() override {
    StreamStepTest::SetUp();
    fake_fn(eb::audio_channel_set_length::address, [this] { log.push_back("length " + std::to_string(reg(R_A1))); });
    // The sample address is logged relative to HALF0, so 0 and 4096 show which half was played.
    fake_fn(eb::audio_channel_output::address, [this] {
      log.push_back("output " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3) - HALF0));
    });
    fake_fn(eb::audio_channel_rest_length::address, [this] {
      reg(R_V0) = rests.empty() ? 0 : rests.front();
      if (!rests.empty()) rests.erase(rests.begin());
      log.push_back(reg(R_A0) == 2 ? "rest " + std::to_string(reg(R_V0)) : "rest of channel " + std::to_string(reg(R_A0)));
    });
    fake_fn(eb::cosf::address, [] { guest_regs.f[0] = std::cos(guest_regs.f[12]); }, {regs(R_V0)});
    fake_fn(eb::sinf::address, [] { guest_regs.f[0] = std::sin(guest_regs.f[12]); }, {regs(R_V0)});
    fake_hle(im::sceKernelDelayThread::nid, [this] { log.push_back("delay " + std::to_string(reg(R_A0))); });
    // This sleep is the last call of a cycle, so a stop request raised here is seen at the next
    // loop test and exactly the chosen number of cycles runs.
    fake_hle(im::sceKernelDelayThreadCB::nid, [this] {
      log.push_back("delay cb " + std::to_string(reg(R_A0)));
      if (--cycles == 0) psp_store_u32(S + MUSIC_STREAM_STOP_REQUEST, 1);
    });
    fake_hle(im::sceKernelExitThread::nid, [this] {
      log.push_back("exit " + std::to_string(reg(R_A0)));
      end_run();
    });
    // The idle sleep is this word less 2000, which gives the 48000 expected in the idle cycle.
    psp_store_u32(0x089B24D4, 50000);
    psp_store_u32(0x089B24D0, 0x3FC90FDB);  // pi / 2
    psp_store_u32(STREAM_MASTER_VOLUME, 127);
    // With the master volume at 127 the division by 127 cancels out, so pan 0 must give exactly
    // 32768 on the left.
    psp_store_u32(S + MUSIC_STREAM_CHANNEL_VOLUME, 32768);
    psp_store_u32(S + MUSIC_STREAM_CHUNK_SAMPLES, 128);
    psp_store_u32(ARGUMENTS, S);
  }
  // Only a1 matters to the thread; it does not read a0.
  void run_thread() {
    log.clear();
    reg(R_A0) = 4;
    reg(R_A1) = ARGUMENTS;
    call(eb::stream_thread_main::address);
  }
};

TEST_F(StreamThreadTest, StopBeforeTheFirstCycleDrainsAndExits) {
  psp_store_u32(S + MUSIC_STREAM_STOP_REQUEST, 1);
  // Two answers above zero give two rounds of sleeps, and the 0 ends the wait.
  rests = {256, 64, 0};
  run_thread();
  EXPECT_EQ(log, (std::vector<std::string>{"rest 256", "delay 1000", "delay cb 1000", "rest 64", "delay 1000", "delay cb 1000",
                                           "rest 0", "exit 0"}));
  // An error code is negative when read as signed, so the wait ends at once instead of going on
  // for as long as the channel reports it.
  rests = {0x80440010};
  run_thread();
  EXPECT_EQ(log, (std::vector<std::string>{"rest 2151940112", "exit 0"}));
}

TEST_F(StreamThreadTest, OutputAndIdleCycles) {
  // State 6: the step does nothing and returns 0, so the half is played again; pan 0 is all left.
  psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, 6);
  psp_store_u32(S + MUSIC_STREAM_PAN, 0);
  // This bit alone does not switch the stream filter on, so the samples must come out unchanged.
  psp_store_u8(SOUND_DRIVER_MODE_BYTE, 1);
  cycles = 2;
  run_thread();
  // The half index flips after each output, so the second cycle plays from offset 4096 and the
  // index is back at 0 after two.
  EXPECT_EQ(log, (std::vector<std::string>{"wait api", "signal api", "length 128", "output 2 32768 0 0", "delay 1000", "delay cb 1000",
                                           "wait api", "signal api", "length 128", "output 2 32768 0 4096", "delay 1000", "delay cb 1000",
                                           "rest 0", "exit 0"}));
  EXPECT_EQ(at(MUSIC_STREAM_HALF_INDEX), 0u);  // two flips
  EXPECT_EQ(psp_load_u16(HALF0 + 2), 2u);  // not filtered
  // Pan 127 with a quarter turn: all right; master 0 gives silence but still plays.
  struct Volume {
    u32 pan, master, channel;
    s32 left, right;
  };
  // The last case shows truncation: 64 * 16513 / 127 is about 8321.51, and the left volume is
  // 8321.
  for (const Volume& v : {Volume{127, 127, 32768, static_cast<s32>(std::trunc(127.0f * (32768.0f * std::cos(1.5707964f)) / 127.0f)), 32768},
                          Volume{64, 127, 32768, 0, 0}, Volume{0, 0, 32768, 0, 0}, Volume{0, 64, 16513, 0, 0}}) {
    psp_store_u32(S + MUSIC_STREAM_PAN, v.pan);
    psp_store_u32(STREAM_MASTER_VOLUME, v.master);
    psp_store_u32(S + MUSIC_STREAM_CHANNEL_VOLUME, v.channel);
    // The previous run ended by raising this flag, so without the reset the thread would go
    // straight to its final wait.
    psp_store_u32(S + MUSIC_STREAM_STOP_REQUEST, 0);
    psp_store_u32(S + MUSIC_STREAM_HALF_INDEX, 0);
    cycles = 1;
    run_thread();
    // The expected volumes repeat the thread's own order of single-precision operations, because
    // another grouping could round differently and change the truncated result.
    const f32 angle = static_cast<f32>(v.pan) / 127.0f * 1.5707964f;
    const f32 m = static_cast<f32>(v.master), c = static_cast<f32>(v.channel);
    const u32 left = static_cast<u32>(static_cast<s32>(std::trunc(m * (c * std::cos(angle)) / 127.0f)));
    const u32 right = static_cast<u32>(static_cast<s32>(std::trunc(m * (c * std::sin(angle)) / 127.0f)));
    // Entry 3 is the output call, after the wait, the signal and the length.
    EXPECT_EQ(log[3], "output 2 " + std::to_string(left) + " " + std::to_string(right) + " 0") << v.pan << " " << v.master;
  }
  // An idle cycle: the long sleep, no channel calls, no flip.
  psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, 0);
  psp_store_u32(S + MUSIC_STREAM_STOP_REQUEST, 0);
  // Starts at 1, so a flip to 0 in an idle cycle would be noticed.
  psp_store_u32(S + MUSIC_STREAM_HALF_INDEX, 1);
  cycles = 1;
  run_thread();
  EXPECT_EQ(log, (std::vector<std::string>{"wait api", "signal api", "delay 48000", "delay 1000", "delay cb 1000", "rest 0", "exit 0"}));
  EXPECT_EQ(at(MUSIC_STREAM_HALF_INDEX), 1u);
}

TEST_F(StreamThreadTest, StreamFilterWhenSwitchedOn) {
  // In this state the step returns 0 without touching the buffer, so the filter works on exactly
  // the samples written below.
  psp_store_u32(S + MUSIC_STREAM_ATRAC_STATE, 6);
  psp_store_u32(S + MUSIC_STREAM_CHUNK_SAMPLES, 64);
  // Gain 2, a coefficient of 0.5 on every lane, wide clamps and window.
  const u32 params = S + MUSIC_STREAM_FILTER_PARAMS, state = S + MUSIC_STREAM_FILTER_STATE;
  sound_filter::store_f(params + FILTER_PARAMS_GAIN, 2.0f);
  sound_filter::store_f(params + FILTER_PARAMS_COEFFICIENT_MAX, 0.9f);
  sound_filter::store_f(params + FILTER_PARAMS_COEFFICIENT_MIN, 0.0f);
  sound_filter::store_f(params + FILTER_PARAMS_CLAMP_UPPER, 1e9f);
  sound_filter::store_f(params + FILTER_PARAMS_CLAMP_LOWER, -1e9f);
  sound_filter::store_f(params + FILTER_PARAMS_COUNT_LIMIT, 0.0f);
  sound_filter::store_f(params + FILTER_PARAMS_WINDOW_TOP, 1e9f);
  sound_filter::store_f(params + FILTER_PARAMS_WINDOW_BOTTOM, -1e9f);
  // Bit 1 switches the filter on; the second pass shows that bit 0 beside it makes no difference.
  for (const u32 flags : {2u, 3u}) {
    // Fills 256 bytes, exactly the 64 frames of the chunk. The halfword after them keeps its
    // offset pattern, which is why 256 is expected there.
    for (u32 i = 0; i < 256; i += 2) psp_store_u16(HALF0 + i, 100);
    // Both passes need the same start, and the first one leaves its own history and coefficients
    // behind in the four lanes.
    for (u32 j = 0; j < 4; ++j) {
      sound_filter::store_f(state + FILTER_STATE_HISTORY + 4 * j, 0.0f);
      sound_filter::store_f(state + FILTER_STATE_COEFFICIENTS + 4 * j, 0.5f);
    }
    psp_store_u32(S + MUSIC_STREAM_HALF_INDEX, 0);
    psp_store_u8(SOUND_DRIVER_MODE_BYTE, flags);
    // The thread's side counts start from whatever its frame held: they are cleared first.
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(STACK_TOP - 64 + i, 1000);
    cycles = 1;
    psp_store_u32(S + MUSIC_STREAM_STOP_REQUEST, 0);
    run_thread();
    EXPECT_EQ(psp_load_u16(HALF0 + 0), 100u);  // first group: no history
    // The coefficients adapt after group 0 (no sample out of the window: +0.025), so group 1
    // gives (0.525 * 200 + 200) / 2.
    EXPECT_EQ(psp_load_u16(HALF0 + 8), 152u);
    EXPECT_EQ(psp_load_u16(HALF0 + 256), 256u);  // past the chunk
    // Compared exactly: the step is given by its bits, and the coefficient must have risen once
    // over the whole chunk.
    EXPECT_EQ(sound_filter::load_f(state + FILTER_STATE_COEFFICIENTS), 0.5f + std::bit_cast<f32>(0x3CCCCCCDu));
    f32 h = 0.0f, c = 0.5f;
    // The 64 frames are 128 samples, taken four at a time, hence 32 groups. The history keeps the
    // value before it is halved for output: 200 after group 0, then 0.525 * 200 + 200 = 305.
    for (int g = 0; g < 32; ++g) {
      h = c * h + 2.0f * 100.0f;
      if (g == 0) c = c + std::bit_cast<f32>(0x3CCCCCCDu);
    }
    EXPECT_EQ(sound_filter::load_f(state + FILTER_STATE_HISTORY), h);  // the value before clamping
  }
}

}  // namespace
