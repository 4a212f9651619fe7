// The command queue (order, wrap, full and empty, wrong queue, dispatch suspension), posting
// by code under the interrupt lock, the immediate requests and the library's reset.
#include <gtest/gtest.h>

#include "game/eboot/sound_driver/sound_engine.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Exercises the ring and the routines around it in guest memory, with working memset and memcpy
// fakes so that slot contents can be checked. SetUp installs the fakes and then initialises the
// queue, so each test starts with an empty ring. Messages are built at MESSAGE, go in through
// sound_command_post or command_queue_put, and come back at OUT through command_queue_get. The run
// helper wraps most calls and checks that the return address was restored and that thread dispatch
// was resumed, on refusals as well as successes.
class CommandQueueTest : public GuestTest {
 protected:
  static constexpr u32 MESSAGE = 0x08A00000;
  static constexpr u32 OUT = 0x08A10000;
  static constexpr u32 RESULT = 0x08A20000;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    // Distinct nonzero words fill the 512 bytes below the stack top, so a routine that used a
    // frame slot before writing it would not find a convenient zero.
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xDEAD0000 + i);  // stale stack
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      reg(R_V0) = reg(R_A0);
    });
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(eb::printf::address, [this] { lines_.emplace_back(reg(R_A0), reg(R_A1)); });
    // The state returned here must come back to the resume call, and the counter must be zero
    // again after each routine.
    fake_hle(im::sceKernelSuspendDispatchThread::nid, [this] {
      ++suspended_;
      reg(R_V0) = 0x5D;
    });
    fake_hle(im::sceKernelResumeDispatchThread::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0x5Du);
      --suspended_;
    });
    fake_hle(im::sceKernelCpuSuspendIntr::nid, [this] { reg(R_V0) = 1; });
    fake_hle(im::sceKernelCpuResumeIntr::nid, [this] { EXPECT_EQ(reg(R_A0), 1u); });
    // Has to follow the fakes, because the initialisation calls memset.
    call(eb::command_queue_init::address);
  }
  u32 run(u32 address, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = a0, reg(R_A1) = a1, reg(R_A2) = a2;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's return address was not restored";
    EXPECT_EQ(suspended_, 0);
    return reg(R_V0);
  }
  // Every word after the code holds tag plus its offset, so any word identifies its message: tag
  // 0x100 gives 0x104 at +4 and 0x13C at +60.
  static void message(u32 code, u32 tag) {
    psp_store_u32(MESSAGE, code);
    for (u32 i = 4; i < 64; i += 4) psp_store_u32(MESSAGE + i, tag + i);
  }
  u32 get() { return run(eb::command_queue_get::address, 0, OUT); }
  static u32 word(u32 field) { return psp_load_u32(COMMAND_QUEUE + field); }

  // The a0 and a1 of each printf; a1 is meaningful only for a line that takes an argument, the
  // third of a bad-code report.
  std::vector<std::pair<u32, u32>> lines_;
  int suspended_ = 0;
};

TEST_F(CommandQueueTest, InitClearsTheSlotsAndEmptiesTheRing) {
  EXPECT_EQ(word(COMMAND_QUEUE_CAPACITY), 64u);
  EXPECT_EQ(word(COMMAND_QUEUE_BUFFER), COMMAND_BUFFER);
  // The ring is 64 slots of 64 bytes, 4096 in all: the word at 4092 is its last and must be
  // cleared, while the one at 4096 lies just past it and must survive.
  psp_store_u32(COMMAND_BUFFER + 4092, 7);
  psp_store_u32(COMMAND_BUFFER + 4096, 9);
  psp_store_u32(COMMAND_QUEUE + COMMAND_QUEUE_COUNT, 3);
  psp_store_u32(COMMAND_QUEUE + COMMAND_QUEUE_READ, 5);
  psp_store_u32(COMMAND_QUEUE + COMMAND_QUEUE_WRITE, 8);
  call(eb::command_queue_init::address);
  EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  EXPECT_EQ(reg(R_V0), COMMAND_BUFFER);  // memset's result left in v0
  EXPECT_EQ(psp_load_u32(COMMAND_BUFFER + 4092), 0u);
  EXPECT_EQ(psp_load_u32(COMMAND_BUFFER + 4096), 9u);
  EXPECT_EQ(word(COMMAND_QUEUE_COUNT), 0u);
  EXPECT_EQ(word(COMMAND_QUEUE_READ), 0u);
  EXPECT_EQ(word(COMMAND_QUEUE_WRITE), 0u);
}

TEST_F(CommandQueueTest, PostsFillTheRingInOrderAndWrapAroundAfterAGet) {
  for (u32 i = 1; i <= 64; ++i) {
    // Cycles through the codes 0x10000000 to 0x1000000d, using 4 where the remainder is 5 because
    // 0x10000005 is not queued.
    message(0x10000000 + (i % 14 == 5 ? 4 : i % 14), i << 8);
    EXPECT_EQ(run(eb::sound_command_post::address, 1, MESSAGE, RESULT), i);
    EXPECT_EQ(psp_load_u32(RESULT), i);
  }
  EXPECT_TRUE(lines_.empty());
  message(0x10000001, 0xAB00);
  EXPECT_EQ(run(eb::sound_command_post::address, 1, MESSAGE, RESULT), SOUND_ERROR_QUEUE_FULL);
  EXPECT_EQ(psp_load_u32(RESULT), SOUND_ERROR_QUEUE_FULL);
  ASSERT_EQ(lines_.size(), 3u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(lines_[i].first, SOUND_QUEUE_FULL_LINES[i]);
  // Frees slot 0. The write index is already back there, since the 64th put stored (63 + 1) mod 64
  // = 0.
  EXPECT_EQ(get(), 63u);
  EXPECT_EQ(psp_load_u32(OUT + 4), (1u << 8) + 4);
  EXPECT_EQ(word(COMMAND_QUEUE_READ), 1u);
  EXPECT_EQ(word(COMMAND_QUEUE_WRITE), 0u);
  EXPECT_EQ(run(eb::sound_command_post::address, 1, MESSAGE, RESULT), 64u);  // into slot 0
  EXPECT_EQ(psp_load_u32(COMMAND_BUFFER + 4), 0xAB04u);
  for (u32 i = 2; i <= 64; ++i) {
    // The repost brought the count back to 64, so the second message leaves 63 and the 64th leaves
    // 1.
    EXPECT_EQ(get(), 65 - i);
    EXPECT_EQ(psp_load_u32(OUT + 60), (i << 8) + 60);
  }
  EXPECT_EQ(get(), 0u);
  EXPECT_EQ(psp_load_u32(OUT + 4), 0xAB04u);
  // 65 successful gets in all, and 65 mod 64 is 1.
  EXPECT_EQ(word(COMMAND_QUEUE_READ), 1u);
  psp_store_u32(OUT, 0x77);
  EXPECT_EQ(get(), SOUND_ERROR_QUEUE_EMPTY);
  EXPECT_EQ(psp_load_u32(OUT), 0x77u);
  EXPECT_EQ(word(COMMAND_QUEUE_READ), 1u);
  // 64 posts that fill the ring, the one refused as full and the one that reuses slot 0: the lock
  // is taken before fullness is known.
  EXPECT_EQ(hle_calls(im::sceKernelCpuSuspendIntr::nid), 66u);  // every post that queues
  EXPECT_EQ(hle_calls(im::sceKernelCpuResumeIntr::nid), 66u);
}

TEST_F(CommandQueueTest, WrongQueueNumberTouchesNothing) {
  message(0x10000000, 0);
  EXPECT_EQ(run(eb::command_queue_put::address, 1, MESSAGE, 64), SOUND_ERROR_QUEUE_NUMBER);
  EXPECT_EQ(word(COMMAND_QUEUE_COUNT), 0u);
  EXPECT_EQ(run(eb::command_queue_put::address, 0, MESSAGE, 8), 1u);
  EXPECT_EQ(run(eb::command_queue_get::address, 0xFFFFFFFF, OUT), SOUND_ERROR_QUEUE_NUMBER);
  EXPECT_EQ(word(COMMAND_QUEUE_COUNT), 1u);
  // The queue number is tested after dispatch is suspended, so the two refused calls count as
  // well.
  EXPECT_EQ(hle_calls(im::sceKernelSuspendDispatchThread::nid), 3u);
  // The message holds 8 at this offset, so a zero means the slot still has its cleared contents.
  EXPECT_EQ(psp_load_u32(COMMAND_BUFFER + 8), 0u);  // only the given 8 bytes were copied
}

TEST_F(CommandQueueTest, PostRefusesOtherCodesAndIgnoresTheEmptyOnes) {
  // The gap in the range, its neighbours on both sides and the two silent codes. 0x0FFFFFFF minus
  // 0x10000000 wraps to 0xFFFFFFFF, which fails the unsigned range test.
  struct Case {
    u32 code;
    bool reported;
  } const CASES[] = {{0x10000005, true}, {0x1000000e, true}, {0x0FFFFFFF, true}, {0x20000001, true},
                     {0x30000000, false}, {0, false}};
  for (const Case& c : CASES) {
    lines_.clear();
    message(c.code, 0);
    // A nonzero start value shows that the result word is written even when nothing is queued.
    psp_store_u32(RESULT, 0x1234);
    EXPECT_EQ(run(eb::sound_command_post::address, 1, MESSAGE, RESULT), 0u) << std::hex << c.code;
    EXPECT_EQ(psp_load_u32(RESULT), 0u);
    if (c.reported) {
      ASSERT_EQ(lines_.size(), 3u);
      EXPECT_EQ(lines_[0].first, SOUND_REQUEST_BAD_CODE_LINES[0]);
      EXPECT_EQ(lines_[1].first, SOUND_REQUEST_BAD_CODE_LINES[1]);
      EXPECT_EQ(lines_[2], std::make_pair(SOUND_POST_BAD_CODE_LINE, c.code));
    } else {
      EXPECT_TRUE(lines_.empty());
    }
  }
  EXPECT_EQ(word(COMMAND_QUEUE_COUNT), 0u);
  EXPECT_EQ(hle_calls(im::sceKernelCpuSuspendIntr::nid), 0u);
}

TEST_F(CommandQueueTest, PostInsideAHeldLockKeepsTheOuterState) {
  // With the depth already 1, the post is a nested entry: it must neither call the kernel nor
  // replace the saved state, and it must leave the depth as it found it.
  psp_store_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH, 1);
  psp_store_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_STATE, 0xAA);
  message(0x1000000d, 0);
  EXPECT_EQ(run(eb::sound_command_post::address, 1, MESSAGE, RESULT), 1u);
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH), 1u);
  EXPECT_EQ(psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_STATE), 0xAAu);
  EXPECT_EQ(hle_calls(im::sceKernelCpuSuspendIntr::nid), 0u);
  EXPECT_EQ(hle_calls(im::sceKernelCpuResumeIntr::nid), 0u);
}

TEST_F(CommandQueueTest, ImmediateRequestsAnswerAtOnce) {
  static constexpr u32 REPLY = 0x08A30000;
  fake_fn(eb::engine_status_query::address, [this] {
    EXPECT_EQ(reg(R_A0), REPLY);
    reg(R_V0) = 0x55;
  });
  fake_fn(eb::engine_count_query::address, [this] {
    EXPECT_EQ(reg(R_A0), REPLY);
    EXPECT_EQ(reg(R_A1), MESSAGE + 8);
    // Differs from the expected 0, since the count request's return value is dropped.
    reg(R_V0) = 0x66;
  });
  struct Case {
    // The last code is one that sound_command_post would queue, but here it is reported as
    // unknown.
    u32 code, result;
  } const CASES[] = {{SOUND_COMMAND_STATUS, 0x55}, {SOUND_COMMAND_COUNT, 0}, {0x20000003, 0}, {0x10000001, 0}};
  for (const Case& c : CASES) {
    lines_.clear();
    message(c.code, 0);
    psp_store_u32(REPLY, 0x9999);
    // The 100 in a0 has no effect; the routine reads only a1 and a2.
    EXPECT_EQ(run(eb::sound_command_immediate::address, 100, MESSAGE, REPLY), c.result) << std::hex << c.code;
    EXPECT_EQ(psp_load_u32(REPLY), c.result);
    const bool known = c.code == SOUND_COMMAND_STATUS || c.code == SOUND_COMMAND_COUNT;
    ASSERT_EQ(lines_.size(), known ? 0u : 3u);
    if (!known) { EXPECT_EQ(lines_[2], std::make_pair(SOUND_IMMEDIATE_BAD_CODE_LINE, c.code)); }
  }
  EXPECT_EQ(calls(eb::engine_status_query::address), 1u);
  EXPECT_EQ(calls(eb::engine_count_query::address), 1u);
}

TEST_F(CommandQueueTest, ResetKeepsTheParameterWordAndResetsTheLibrary) {
  fake_fn(eb::engine_state_reset::address, [this] {
    // Checked inside the fake because the parameter word must be stored before the library reset
    // runs.
    EXPECT_EQ(psp_load_u32(WAVE_BANK_BASE), 0xFACEu);
    reg(R_V0) = 0x123;
  });
  EXPECT_EQ(run(eb::sound_engine_reset::address, 0xFACE), 0u);
  EXPECT_EQ(calls(eb::engine_state_reset::address), 1u);
}

}  // namespace
