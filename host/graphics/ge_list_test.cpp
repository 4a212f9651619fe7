#include "host/graphics/ge_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_debug.h"
#include "host/graphics/ge_test_support.h"

namespace {

using namespace ge_test;

constexpr u32 SIGNAL_FN = 0x08804000;
constexpr u32 FINISH_FN = 0x08804100;
constexpr u32 ENQUEUE_FN = 0x08804200;
constexpr u32 CB_RECORD = 0x08805000;

struct callback_call {
  char which;
  u32 a0, a1, a2;
};
std::vector<callback_call> s_calls;

void on_signal() {
  s_calls.push_back({'S', guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]});
  guest_regs.r[R_S0] = 0xDEAD0001;  // clobbered: the runner restores the register file
}
void on_finish() { s_calls.push_back({'F', guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2]}); }

class GeList : public GeFixture {
 protected:
  void SetUp() override {
    GeFixture::SetUp();
    s_calls.clear();
    psp_register_function(SIGNAL_FN, on_signal);
    psp_register_function(FINISH_FN, on_finish);
  }
  s32 set_callback(u32 signal_fn = SIGNAL_FN, u32 finish_fn = FINISH_FN) {
    psp_store_u32(CB_RECORD, signal_fn);
    psp_store_u32(CB_RECORD + 4, 0xA1);
    psp_store_u32(CB_RECORD + 8, finish_fn);
    psp_store_u32(CB_RECORD + 12, 0xB2);
    return static_cast<s32>(call(sceGeSetCallback, CB_RECORD));
  }
};

TEST_F(GeList, EndedListReturnsIdAndLaterStallUpdateIsHarmless) {
  list_builder b;
  b.cmd(0x12, 0x123);
  b.end();
  const u32 id = enqueue(LIST_ADDR);
  EXPECT_EQ(id, GE_FIRST_LIST_ID);
  EXPECT_EQ(g_ge.vertex_type, 0x123u);
  EXPECT_EQ(ge_find_list(id), nullptr);  // ended: the record is free again
  EXPECT_EQ(enqueue(LIST_ADDR), GE_FIRST_LIST_ID + 1);  // ids are never reused

  const u64 commands = ge_command_count();
  EXPECT_EQ(call(sceGeListUpdateStallAddr, id, LIST_ADDR + 0x100), 0u);
  EXPECT_EQ(ge_command_count(), commands);  // runs nothing
  EXPECT_EQ(call(sceGeListUpdateStallAddr, GE_FIRST_LIST_ID - 1, 0), GE_ERROR_UNKNOWN_ID);
  EXPECT_EQ(call(sceGeListUpdateStallAddr, GE_FIRST_LIST_ID + 2, 0), GE_ERROR_UNKNOWN_ID);  // not given yet
}

TEST_F(GeList, NinthListWhileEightAreStalledFails) {
  for (int i = 0; i < GE_MAX_LISTS; ++i) {
    const u32 at = LIST_ADDR + static_cast<u32>(i) * 0x100;
    EXPECT_EQ(enqueue(at, at), GE_FIRST_LIST_ID + static_cast<u32>(i));  // stalled at once
  }
  EXPECT_EQ(enqueue(LIST_ADDR + 0x1000), GE_ERROR_NO_MEMORY);
}

TEST_F(GeList, StallUpdateRunsOnFromThePc) {
  list_builder b;
  b.cmd(0x12, 0x111);
  const u32 stall = b.cmd(0x12, 0x222);
  b.cmd(0x12, 0x333);
  b.end();
  const u32 id = enqueue(LIST_ADDR, stall | 3);  // low bits cleared
  EXPECT_EQ(g_ge.vertex_type, 0x111u);
  ASSERT_NE(ge_find_list(id), nullptr);
  EXPECT_EQ(ge_find_list(id)->pc, stall);

  EXPECT_EQ(call(sceGeListUpdateStallAddr, id, stall + 4), 0u);
  EXPECT_EQ(g_ge.vertex_type, 0x222u);
  EXPECT_EQ(call(sceGeListUpdateStallAddr, id, 0), 0u);  // no stall: runs to the end
  EXPECT_EQ(g_ge.vertex_type, 0x333u);
  EXPECT_EQ(ge_find_list(id), nullptr);
}

TEST_F(GeList, StallAddressMatchesThroughTheUncachedMirror) {
  list_builder b;
  b.cmd(0x12, 0x111);
  const u32 stall = b.cmd(0x12, 0x222);
  b.end();
  enqueue(LIST_ADDR | 0x40000000, stall);
  EXPECT_EQ(g_ge.vertex_type, 0x111u);
}

TEST_F(GeList, SignalAndFinishCallbacksRunWithTheirArguments) {
  const s32 slot = set_callback();
  ASSERT_EQ(slot, 0);
  list_builder b;
  b.cmd(0x0E, 0x010007);  // signal, behaviour 1, id 7
  const u32 after_signal = b.at;
  b.cmd(0x00);
  b.cmd(0x0F, 0x000009);
  const u32 after_finish = b.at;
  b.cmd(0x0C);
  guest_regs.r[R_S0] = 0x5;
  enqueue(LIST_ADDR, 0, slot);
  ASSERT_EQ(s_calls.size(), 2u);
  EXPECT_EQ(s_calls[0].which, 'S');
  EXPECT_EQ(s_calls[0].a0, 7u);
  EXPECT_EQ(s_calls[0].a1, 0xA1u);
  EXPECT_EQ(s_calls[0].a2, after_signal);
  EXPECT_EQ(s_calls[1].which, 'F');
  EXPECT_EQ(s_calls[1].a0, 9u);
  EXPECT_EQ(s_calls[1].a1, 0xB2u);
  EXPECT_EQ(s_calls[1].a2, after_finish);
  EXPECT_EQ(guest_regs.r[R_S0], 0x5u);
  EXPECT_EQ(ge_callback_count(), 2u);
}

// Only SIGNAL behaviours 1 and 2 queue the signal callback; FINISH queues the finish callback.
TEST_F(GeList, OnlySignalBehavioursOneAndTwoQueueTheSignalCallback) {
  struct Case {
    u32 behaviour;
    bool queued;
  };
  const Case CASES[] = {{0x00, false}, {0x01, true}, {0x02, true}, {0x03, false}, {0x11, false}, {0xFF, false}};
  const s32 slot = set_callback();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.behaviour);
    s_calls.clear();
    list_builder b;
    b.cmd(0x0E, c.behaviour << 16 | 0x0042);  // signal id 0x42; a NOP after it, not an END
    b.cmd(0x00);
    b.cmd(0x0F, 0x000009);
    b.cmd(0x0C);
    enqueue(LIST_ADDR, 0, slot);
    ASSERT_EQ(s_calls.size(), c.queued ? 2u : 1u);
    if (c.queued) {
      EXPECT_EQ(s_calls[0].which, 'S');
      EXPECT_EQ(s_calls[0].a0, 0x42u);
    }
    EXPECT_EQ(s_calls.back().which, 'F');
    EXPECT_EQ(s_calls.back().a0, 9u);
  }
}

// ge_init starts the flow ring afresh: a report after it lists no transfer of an earlier run.
TEST_F(GeList, InitEmptiesTheFlowRing) {
  const auto flow = [] {
    std::FILE* f = std::tmpfile();
    if (f == nullptr) return std::string("no temporary file");
    ge_flow_print(f);
    std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
  };
  list_builder b;
  b.cmd(0x10, 0x080000);                     // base 0x08000000
  b.cmd(0x08, (LIST_ADDR + 12) & 0xFFFFFF);  // jump over the next word
  b.cmd(0x12, 0x99);
  b.end();
  enqueue(LIST_ADDR);
  EXPECT_EQ(g_ge.vertex_type, 0u);
  EXPECT_EQ(flow(), "    J 0x08800004 -> 0x0880000C\n");
  ge_init();
  EXPECT_EQ(flow(), "");
}

TEST_F(GeList, UnusedSlotQueuesNothingButFinishStillEnds) {
  list_builder b;
  b.cmd(0x0E, 0x010007);
  b.end();
  const u32 id = enqueue(LIST_ADDR, 0, 3);
  EXPECT_TRUE(s_calls.empty());
  EXPECT_EQ(ge_find_list(id), nullptr);
}

TEST_F(GeList, QueueHoldsThirtyTwoAndDropsTheRest) {
  const s32 slot = set_callback();
  list_builder b;
  for (u32 i = 0; i < 33; ++i) b.cmd(0x0E, 0x010000 | i);
  b.end();
  ::testing::internal::CaptureStderr();
  enqueue(LIST_ADDR, 0, slot);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tarrow: GE callback queue full, dropping 0x08804000"), std::string::npos);
  // 32 signals; the finish is dropped too, having come after the queue filled.
  ASSERT_EQ(s_calls.size(), 32u);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(s_calls[i].a0, i);
}

bool s_suspended = false;
bool suspended() { return s_suspended; }

TEST_F(GeList, CallbacksWaitWhileInterruptsAreSuspended) {
  s_suspended = true;
  graphics_set_kernel_hooks({suspended, nullptr});
  const s32 slot = set_callback();
  list_builder b;
  b.end();
  enqueue(LIST_ADDR, 0, slot);
  EXPECT_TRUE(s_calls.empty());
  EXPECT_EQ(ge_callback_queued(), 1);
  s_suspended = false;
  call(sceGeDrawSync);
  EXPECT_EQ(s_calls.size(), 1u);
  EXPECT_EQ(ge_callback_queued(), 0);
}

// A callback that enqueues another list: its events run in the outer runner's loop.
void on_signal_enqueue() {
  s_calls.push_back({'E', guest_regs.r[R_A0], 0, 0});
  if (guest_regs.r[R_A0] == 1) enqueue(LIST_ADDR + 0x400, 0, 0);
}

TEST_F(GeList, CallbackThatEnqueuesDoesNotRecurse) {
  psp_register_function(ENQUEUE_FN, on_signal_enqueue);
  const s32 slot = set_callback(ENQUEUE_FN, 0);
  list_builder inner(LIST_ADDR + 0x400);
  inner.cmd(0x0E, 0x010002);
  inner.end();
  list_builder b;
  b.cmd(0x0E, 0x010001);
  b.cmd(0x0E, 0x010003);
  b.end();
  enqueue(LIST_ADDR, 0, slot);
  ASSERT_EQ(s_calls.size(), 3u);
  EXPECT_EQ(s_calls[0].a0, 1u);
  EXPECT_EQ(s_calls[1].a0, 3u);  // the outer list's second signal was queued first
  EXPECT_EQ(s_calls[2].a0, 2u);
}

// A callback whose thread exits unwinds out of the runner; the runner must be free again for the
// callbacks queued behind it and for later lists.
struct thread_ends {};
constexpr u32 EXITING_FN = 0x08804300;
void on_signal_exit() {
  s_calls.push_back({'X', guest_regs.r[R_A0], 0, 0});
  if (guest_regs.r[R_A0] == 1) throw thread_ends{};
}

TEST_F(GeList, CallbackThatEndsItsThreadLeavesTheRunnerFree) {
  psp_register_function(EXITING_FN, on_signal_exit);
  const s32 slot = set_callback(EXITING_FN, 0);
  list_builder b;
  b.cmd(0x0E, 0x010001);
  b.cmd(0x0E, 0x010002);
  b.end();
  EXPECT_THROW(enqueue(LIST_ADDR, 0, slot), thread_ends);
  ASSERT_EQ(s_calls.size(), 1u);
  EXPECT_EQ(ge_callback_queued(), 1);  // the second signal still waits

  call(sceGeDrawSync);  // the next thread to sync runs it
  ASSERT_EQ(s_calls.size(), 2u);
  EXPECT_EQ(s_calls[1].a0, 2u);
  list_builder c(LIST_ADDR + 0x400);
  c.cmd(0x0E, 0x010003);
  c.end();
  enqueue(c.start, 0, slot);
  ASSERT_EQ(s_calls.size(), 3u);
  EXPECT_EQ(s_calls[2].a0, 3u);
  EXPECT_EQ(ge_callback_count(), 2u);
}

// A list stalled between a relative SIGNAL and its END while another list signals elsewhere: the
// END's target is relative to its own list's SIGNAL.
TEST_F(GeList, EndAfterSignalUsesItsOwnListsSignalAddress) {
  const u32 target = 0x08810000;
  list_builder t(target);
  t.cmd(0x12, 0x77);
  t.end();
  list_builder a;
  const u32 signal_at = a.cmd(0x0E, 0x130000 | ((target - a.at) >> 16));
  const u32 end_at = a.cmd(0x0C, (target - signal_at) & 0xFFFF);
  a.cmd(0x12, 0x55);
  a.end();
  const u32 id = enqueue(LIST_ADDR, end_at);
  ASSERT_NE(ge_find_list(id), nullptr);

  list_builder other(LIST_ADDR + 0x800);
  other.cmd(0x0E, 0x000000);  // a signal of no behaviour, at another address
  other.cmd(0x12, 0x11);
  other.end();
  enqueue(other.start);
  EXPECT_EQ(g_ge.vertex_type, 0x11u);

  EXPECT_EQ(call(sceGeListUpdateStallAddr, id, 0), 0u);
  EXPECT_EQ(g_ge.vertex_type, 0x77u);
}

TEST_F(GeList, CallbackWithoutTranslationIsSkipped) {
  const s32 slot = set_callback(0x08806660, FINISH_FN);
  list_builder b;
  b.cmd(0x0E, 0x010001);
  b.end();
  ::testing::internal::CaptureStderr();
  enqueue(LIST_ADDR, 0, slot);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tarrow: GE callback 0x08806660 is not a recompiled function"), std::string::npos);
  ASSERT_EQ(s_calls.size(), 1u);
  EXPECT_EQ(s_calls[0].which, 'F');
}

TEST_F(GeList, CallbackSlots) {
  for (int i = 0; i < GE_CALLBACK_SLOTS; ++i) EXPECT_EQ(set_callback(), i);
  EXPECT_EQ(static_cast<u32>(set_callback()), GE_ERROR_NO_MEMORY);
  EXPECT_EQ(call(sceGeUnsetCallback, 16), GE_ERROR_BAD_SLOT);
  EXPECT_EQ(call(sceGeUnsetCallback, 0xFFFFFFFF), GE_ERROR_BAD_SLOT);
  EXPECT_EQ(call(sceGeUnsetCallback, 5), 0u);
  EXPECT_EQ(set_callback(), 5);
  EXPECT_EQ(call(sceGeEdramGetAddr), 0x04000000u);
  EXPECT_EQ(call(sceGeEdramGetSize), 0x00200000u);
}

}  // namespace
