// The ad hoc link's worker through its states: the switch check, the blocks, the search's
// outcomes, the thread's start and join with the copies, every failure path; and the thread
// start and join routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/adhoc_session.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace im = game::imports;

// The buffers and the block pool lie at least 0x1000 bytes apart, so a 132-byte copy into one
// can't reach another, and a wrong address shows up in the logged copy lines.
constexpr u32 SESSION = 0x09B60000, REGISTRY = 0x09A70000, HEAP = 0x08D00000;
constexpr u32 OWN = 0x08C00000, PEER = 0x08C01000, VERDICT = 0x08C02000, PEER_VERDICT = 0x08C03000;
// Positive as a signed word, which matters because the start routine takes a negative answer from
// thread creation as an error.
constexpr u32 UID = 0x04001234;
constexpr u32 START_SEARCH = 0x941b3877, SEARCH_STATUS = 0x944ddbc6, SEARCH_UPDATE = 0x52de1b97,
              SEARCH_END = 0xa2246614;

// Replaces each call the worker makes with a fake that logs one line and gives an answer the test
// chose. Tests set the session's state byte, run one frame with step() and compare the whole log,
// so a missing, extra or reordered call fails them.
class AdhocWorkerTest : public CallLinesTest {
 protected:
  // With these defaults a fresh start succeeds and then finds the search still running, so the
  // session rests in state 1.
  u32 switch_state = 1, start_answer = 0, status = 1, outcome = 0;
  u32 create_answer = UID, thread_start_answer = 0, exit_status = 0;
  u32 next_block = HEAP;
  // The default 0 matches no allocation, since the count starts at 1.
  u32 failing_alloc = 0;  // the 1-based allocation that gets 0

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(SESSION + ADHOC_SESSION_BUFFER1, OWN);
    // Sizes 1 and 2 are 132 while 3 and 4 are 1, so the log tells the large blocks from the small
    // ones.
    psp_store_u32(SESSION + ADHOC_SESSION_SIZE1, 132);
    psp_store_u32(SESSION + ADHOC_SESSION_BUFFER2, PEER);
    psp_store_u32(SESSION + ADHOC_SESSION_SIZE2, 132);
    psp_store_u32(SESSION + ADHOC_SESSION_BUFFER3, VERDICT);
    psp_store_u32(SESSION + ADHOC_SESSION_SIZE3, 1);
    psp_store_u32(SESSION + ADHOC_SESSION_BUFFER4, PEER_VERDICT);
    psp_store_u32(SESSION + ADHOC_SESSION_SIZE4, 1);
    // Each byte differs from the others: the last is 0x40 + 131 = 0xC3, still within a byte, so
    // checking it shows that the copy ran its full length.
    for (u32 k = 0; k < 132; ++k) psp_store_u8(OWN + k, 0x40 + k);
    logged_line(eb::memcpy::address, "copy", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(0)) + " " + hex(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      // The bytes really move, so tests can check the destination's contents as well as the logged
      // arguments.
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
    });
    logged_line(eb::res_registry_alloc::address, "alloc", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      // The current call's line is already in the log when this body runs, so the first allocation
      // after a clear counts as 1. step() clears the log, which restarts the numbering for each
      // frame.
      const Lines seen_lines = lines();
      const u32 n = static_cast<u32>(std::count_if(seen_lines.begin(), seen_lines.end(), [](const std::string& s) {
        return s.rfind("alloc", 0) == 0;
      }));
      if (n == failing_alloc) {
        reg(R_V0) = 0;
        return;
      }
      // The pool moves on only after a successful allocation, so four successes give HEAP,
      // +0x1000, +0x2000 and +0x3000.
      reg(R_V0) = next_block;
      next_block += 0x1000;
    });
    logged_line(eb::res_registry_free_id::address, "free", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
    });
    logged_hle_line(im::sceWlanGetSwitchState::nid, "switch", {}, [this] {
      reg(R_V0) = switch_state;
    });
    logged_hle_line(START_SEARCH, "search", {}, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      reg(R_V0) = start_answer;
    });
    logged_hle_line(SEARCH_STATUS, "status", {}, [this] {
      reg(R_V0) = status;
    });
    logged_hle_line(SEARCH_UPDATE, "update", {});
    logged_hle_line(SEARCH_END, "end", {}, [this] {
      // The outcome appears in the session only when the search is ended, so a worker that read it
      // before that call would see the old value.
      psp_store_u32(SESSION + ADHOC_SESSION_SEARCH_OUTCOME, outcome);
    });
    logged_hle_line(im::sceKernelCreateThread::nid, "create", {}, [this] {
      EXPECT_EQ(reg(R_A0), ADHOC_THREAD_NAME);
      EXPECT_EQ(reg(R_A1), lt::adhoc_ptp_thread::address);
      EXPECT_EQ(reg(R_A2), 0x2Cu);
      EXPECT_EQ(reg(R_A3), 0x2000u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T1), 0u);
      // The finished byte has to be cleared before the thread exists. Cleared later, it could wipe
      // out the mark of a thread that had already ended.
      EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED), 0u);
      reg(R_V0) = create_answer;
    });
    logged_hle_line(im::sceKernelStartThread::nid, "start", {}, [this] {
      EXPECT_EQ(reg(R_A0), UID);
      EXPECT_EQ(reg(R_A1), 4u);
      // The thread's argument is a 4-byte word holding the session's address; a2 points at that
      // word, not at the session.
      EXPECT_EQ(psp_load_u32(reg(R_A2)), SESSION);
      reg(R_V0) = thread_start_answer;
    });
    logged_hle_line(im::sceKernelGetThreadExitStatus::nid, "status of thread", {}, [this] {
      EXPECT_EQ(reg(R_A0), UID);
      reg(R_V0) = exit_status;
    });
    logged_hle_line(im::sceKernelDeleteThread::nid, "delete", {}, [this] {
      EXPECT_EQ(reg(R_A0), UID);
      // An error on purpose: the delete's answer overwrites v0, so the exit status must have been
      // saved before the call and must be what is returned.
      reg(R_V0) = 0x80020197;
    });
  }

  static std::string hex(u32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
  }
  void set_state(u32 s) { psp_store_u8(SESSION + ADHOC_SESSION_STATE, s); }
  u32 state() { return psp_load_u8(SESSION + ADHOC_SESSION_STATE); }
  u32 result() { return psp_load_u32(SESSION + ADHOC_SESSION_EVENT); }
  // Runs one frame. Clearing the log first means lines() shows this call alone, while the
  // session's memory carries over between steps.
  void step() {
    clear_log();
    reg(R_A0) = SESSION;
    call(lt::adhoc_worker::address);
  }
  // The log of a start that gets as far as the search. Only block 1 is filled here, between the
  // first and second allocations; the other three are taken without a copy.
  const std::vector<std::string> starting{"switch",        "alloc 22 132", "copy 08D00000 08C00000 132", "alloc 22 132",
                                          "alloc 22 1",    "alloc 22 1",   "search"};
  // The head is taken by value, so appending to it leaves the shared list unchanged.
  std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
};

// Both 0 and 2 count as off, because the worker accepts only 1. No free is logged, since this exit
// comes before the first block is taken.
TEST_F(AdhocWorkerTest, SwitchOffEndsTheRunAtOnce) {
  for (u32 answer : {0u, 2u}) {
    switch_state = answer;
    set_state(0);
    step();
    EXPECT_EQ(lines(), (std::vector<std::string>{"switch"}));
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(result(), 1u);
  }
}

TEST_F(AdhocWorkerTest, StartTakesTheBlocksAndSearchesInTheSameCall) {
  set_state(0);
  step();
  // The starting state falls through into the searching one, so the status is asked for in the
  // same frame; its answer of 1 leads to one update.
  EXPECT_EQ(lines(), with(starting, {"status", "update"}));
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_BLOCK1), HEAP);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_BLOCK2), HEAP + 0x1000);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_BLOCK3), HEAP + 0x2000);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_BLOCK4), HEAP + 0x3000);
  EXPECT_EQ(psp_load_u8(HEAP + 131), 0x40u + 131);
}

TEST_F(AdhocWorkerTest, FailedSearchStartFreesTheBlocks) {
  // Negative as a signed word, which is the worker's test for failure.
  start_answer = 0x80410001;
  set_state(0);
  step();
  EXPECT_EQ(lines(), with(starting, {"free 22"}));
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(result(), 1u);
}

// Covers the first block, a middle one and the last. Whichever fails, the search is not started
// and a single free by id 22 ends the run. The copy needs block 1 only, so it is missing just when
// allocation 1 fails.
TEST_F(AdhocWorkerTest, ABlockTheRegistryCannotGiveFailsTheRun) {
  for (u32 failing : {1u, 2u, 4u}) {
    SCOPED_TRACE(failing);
    failing_alloc = failing;
    set_state(0);
    step();
    EXPECT_EQ(lines().back(), "free 22");
    const Lines seen_lines = lines();
    EXPECT_EQ(std::count(seen_lines.begin(), seen_lines.end(), "search"), 0);
    EXPECT_EQ(std::count_if(seen_lines.begin(), seen_lines.end(), [](const std::string& s) { return s.rfind("copy", 0) == 0; }),
              failing == 1 ? 0 : 1);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(result(), 1u);
  }
}

TEST_F(AdhocWorkerTest, SearchStatusesAndOutcomes) {
  struct Case {
    u32 status, outcome;
    std::vector<std::string> calls;
    u32 state, result;
  };
  // A status other than 1 or 2 changes nothing. After status 2, outcome 0 moves on to state 2, 1
  // to 3 become the result, and a negative one becomes result 1. Outcome 4 is above the highest
  // accepted value, so the search is ended but the state stays 1.
  const Case cases[] = {
      {1, 0, {"status", "update"}, 1, 0xAAAA},
      {0, 0, {"status"}, 1, 0xAAAA},
      {3, 0, {"status"}, 1, 0xAAAA},
      {2, 0, {"status", "end"}, 2, 0xAAAA},
      {2, 1, {"status", "end", "free 22"}, 4, 1},
      {2, 2, {"status", "end", "free 22"}, 4, 2},
      {2, 3, {"status", "end", "free 22"}, 4, 3},
      {2, 4, {"status", "end"}, 1, 0xAAAA},
      {2, 0xFFFFFFFF, {"status", "end", "free 22"}, 4, 1},
      {2, 0x80000000, {"status", "end", "free 22"}, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    SCOPED_TRACE(c.status);
    status = c.status;
    outcome = c.outcome;
    // A marker value: finding it afterwards shows that the worker left the result alone.
    psp_store_u32(SESSION + ADHOC_SESSION_EVENT, 0xAAAA);
    set_state(1);
    step();
    EXPECT_EQ(lines(), c.calls);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(result(), c.result);
  }
}

TEST_F(AdhocWorkerTest, FoundStartsTheThreadAndJoinsAFinishedOneInTheSameCall) {
  set_state(2);
  psp_store_u32(SESSION + ADHOC_SESSION_BLOCK2, 0x08D01000);
  psp_store_u32(SESSION + ADHOC_SESSION_BLOCK4, 0x08D03000);
  // Starting the thread falls through to the finished check, but the start has just cleared that
  // byte, so this frame ends in state 3.
  step();
  EXPECT_EQ(lines(), (std::vector<std::string>{"create", "start"}));
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_THREAD_UID), UID);
  // While the finished byte is 0 the worker makes no call at all.
  step();
  EXPECT_TRUE(lines().empty());
  // The thread finishes before the next frame.
  psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 1);
  // Marks the last byte of block 2, so finding 0x77 at PEER + 131 proves the full 132 bytes came
  // across.
  psp_store_u8(0x08D01000 + 131, 0x77);
  psp_store_u8(0x08D03000, 1);
  step();
  // The order matters: the exit status is read before the thread is deleted, and both copies are
  // made before their source blocks are freed.
  EXPECT_EQ(lines(), (std::vector<std::string>{"status of thread", "delete", "copy 08C01000 08D01000 132",
                                           "copy 08C03000 08D03000 1", "free 21", "free 22"}));
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(result(), 0u);
  EXPECT_EQ(psp_load_u8(PEER + 131), 0x77u);
  EXPECT_EQ(psp_load_u8(PEER_VERDICT), 1u);
}

// The exit status becomes the result unchanged, even when it is negative as a signed word, unlike
// a negative search outcome, which turns into 1. Both ids are still freed.
TEST_F(AdhocWorkerTest, ANonZeroExitStatusCopiesNothing) {
  for (u32 st : {1u, 2u, 0x80020197u}) {
    exit_status = st;
    set_state(3);
    psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 1);
    // Entering state 3 directly skips the start routine, so the id it would have stored is set
    // here.
    psp_store_u32(SESSION + ADHOC_SESSION_THREAD_UID, UID);
    step();
    EXPECT_EQ(lines(), (std::vector<std::string>{"status of thread", "delete", "free 21", "free 22"}));
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(result(), st);
  }
}

TEST_F(AdhocWorkerTest, ThreadThatCannotStartFailsTheRun) {
  struct Case {
    u32 create, start;
    std::vector<std::string> calls;
  };
  // A failed creation stores no id and deletes nothing. A failed start comes after the id was
  // stored, so the thread is deleted. Neither path frees id 21, which belongs to the join path.
  const Case cases[] = {{0x80020190, 0, {"create", "free 22"}},
                        {UID, 0x80020197, {"create", "start", "delete", "free 22"}}};
  for (const Case& c : cases) {
    create_answer = c.create;
    thread_start_answer = c.start;
    psp_store_u32(SESSION + ADHOC_SESSION_THREAD_UID, 0x5555);
    set_state(2);
    step();
    EXPECT_EQ(lines(), c.calls);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(result(), 1u);
    EXPECT_EQ(psp_load_u32(SESSION + ADHOC_SESSION_THREAD_UID), c.create == UID ? UID : 0x5555u);
  }
}

TEST_F(AdhocWorkerTest, ThreadStartAnswers) {
  struct Case {
    u32 create, start, answer;
  };
  // A non-negative start answer such as 5 is turned into 0, while errors come back as they are.
  const Case cases[] = {{UID, 0, 0}, {UID, 5, 0}, {0x80020190, 0, 0x80020190}, {UID, 0x80020197, 0x80020197}};
  for (const Case& c : cases) {
    create_answer = c.create;
    thread_start_answer = c.start;
    // Set beforehand to show that the routine clears it even when creation then fails.
    psp_store_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED, 1);
    reg(R_A0) = SESSION;
    reg(R_A1) = lt::adhoc_ptp_thread::address;
    call(lt::adhoc_thread_start::address);
    EXPECT_EQ(reg(R_V0), c.answer);
    EXPECT_EQ(psp_load_u8(SESSION + ADHOC_SESSION_THREAD_FINISHED), 0u);
  }
}

TEST_F(AdhocWorkerTest, ThreadFinishAnswersTheExitStatus) {
  exit_status = 2;
  psp_store_u32(SESSION + ADHOC_SESSION_THREAD_UID, UID);
  reg(R_A0) = SESSION;
  call(lt::adhoc_thread_finish::address);
  // The answer is 2 and not the delete's error code, so the saved status survived the second call.
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"status of thread", "delete"}));
}

// A state outside 0 to 3 reaches the exit without a call, so the worker can be run again after the
// run has ended.
TEST_F(AdhocWorkerTest, EndedOrUnknownStatesDoNothing) {
  for (u32 s : {4u, 5u, 0xFFu}) {
    set_state(s);
    step();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(state(), s);
  }
}

}  // namespace
