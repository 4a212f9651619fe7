// Exit handlers, exit, _exit, abort and the walk over every stream in use.
#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/runtime_library/nids.h"
#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/runtime_library/rtl_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace nid = rtl_test::nid;
namespace eb = game::eboot;

constexpr u32 ATEXIT = 0x08808acc;
constexpr u32 EXIT = 0x0880a4b4;
constexpr u32 EXIT_ = 0x088041c8;
constexpr u32 ABORT = 0x08808aa8;
constexpr u32 STREAM_WALK = 0x0880b244;
constexpr u32 RAISE = 0x0880e750;
constexpr u32 REENT_RECLAIM = 0x0880e19c;

// The two records are 64 KB apart, so an address in the event log tells which one a routine worked
// on: 8a40000 is the global record, 8a50000 the thread's own.
constexpr u32 GLOBAL = 0x08A40000;
constexpr u32 RECORD = 0x08A50000;
constexpr u32 CONTEXT = 0x08A60000;
constexpr u32 HANDLERS = 0x08A80000;  // fake handler code addresses, 16 bytes apart

// The kernel imports and the reclaim routine are replaced by fakes that append to one log, so a
// test can check the order of calls across _exit, exit and the handlers.
class ExitTest : public rtl_test::RtlTest {
 protected:
  // What the module id import answers. 1 equals the key of RECORD, so by default _exit skips the
  // stop and unload branch.
  u32 module_id = 1;
  std::vector<std::string> events;
  // Makes RECORD both the current record, through k0, and a registered one: slot 1 of the registry
  // holds its address and the same slot of the key table holds key 1. Both must agree, or _exit
  // takes its mismatch path.
  void SetUp() override {
    RtlTest::SetUp();
    psp_store_u32(GLOBAL_REENT, GLOBAL);
    reg(R_K0) = CONTEXT;
    psp_store_u32(CONTEXT + 4, RECORD);
    psp_store_u32(RECORD + REENT_RECORD_KEY, 1);
    psp_store_u32(REGISTRY_FIRST + 4 + 4, RECORD);
    psp_store_u32(REGISTRY_FIRST + 132 + 4, 1);
    use_heap();
    note(nid::PRINTF, "printf");
    note(nid::EXIT_THREAD, "exit_thread");
    note(nid::STOP_MODULE, "stop");
    note(nid::UNLOAD_MODULE, "unload");
    note(nid::EXIT_PROGRAM, "exit_program");
    note(nid::EXIT_GAME, "exit_game");
    note(nid::SLEEP_THREAD, "sleep");
    // The member is read at call time, so a test may change module_id after SetUp.
    fake_hle(nid::GET_MODULE_ID, [this] { guest_regs.r[R_V0] = module_id; });
    fake_fn(REENT_RECLAIM, [this] { events.push_back("reclaim " + hex(guest_regs.r[R_A0])); });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // The fake returns with v0 = 0 even for imports that end the thread or program, so the code
  // after such a call runs and is logged too. a0 is logged whether or not the import takes an
  // argument.
  void note(u32 n, const char* name) {
    fake_hle(n, [this, name] {
      events.push_back(std::string(name) + " " + hex(guest_regs.r[R_A0]));
      guest_regs.r[R_V0] = 0;
    });
  }
  void handler(u32 i) {
    fake_fn(HANDLERS + 16 * i, [this, i] {
      events.push_back("handler " + std::to_string(i) + " " + hex(guest_regs.r[R_A0]) + " " +
                       hex(guest_regs.r[R_A1]));
    });
  }
};

TEST_F(ExitTest, AtexitFillsTheEmbeddedBlockThenChainsHeapBlocks) {
  // A marker in the mask: atexit has no reason to touch it in the embedded block, and a stray
  // write would show.
  psp_store_u32(RECORD + REENT_RECORD_EXIT_FIRST + EXIT_HANDLER_BLOCK_MASK, 0x5A5A);
  // Fills the heap area with ones, so the zero mask and the count of 1 checked below can only come
  // from atexit initialising the new block.
  for (u32 i = 0; i < 0x2000; i += 4) psp_store_u32(BREAK_START - 4 + i, 0xFFFFFFFF);
  heap_record = RECORD;
  // One more than the 32 slots of a block: calls 0 to 31 fill the embedded block and call 32 needs
  // one from the heap.
  for (u32 i = 0; i < 33; ++i) {
    reg(R_A0) = HANDLERS + 16 * i;
    call(ATEXIT);
    ASSERT_EQ(reg(R_V0), 0u);
    // The full path resumes interrupts for the allocation and suspends them again, so the balance
    // is checked after each call.
    ASSERT_EQ(suspend_depth, 0);
  }
  const u32 first = RECORD + REENT_RECORD_EXIT_FIRST;
  EXPECT_EQ(psp_load_u32(first + EXIT_HANDLER_BLOCK_COUNT), 32u);
  EXPECT_EQ(psp_load_u32(first + EXIT_HANDLER_BLOCK_HANDLERS + 4 * 31), HANDLERS + 16 * 31);
  EXPECT_EQ(psp_load_u32(first + EXIT_HANDLER_BLOCK_MASK), 0x5A5Au);  // never written
  const u32 block = psp_load_u32(RECORD + REENT_RECORD_EXIT_HEAD);
  ASSERT_NE(block, first);
  EXPECT_GE(block, BREAK_START);
  EXPECT_EQ(psp_load_u32(block + EXIT_HANDLER_BLOCK_NEXT), first);
  EXPECT_EQ(psp_load_u32(block + EXIT_HANDLER_BLOCK_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(block + EXIT_HANDLER_BLOCK_MASK), 0u);
  EXPECT_EQ(psp_load_u32(block + EXIT_HANDLER_BLOCK_HANDLERS), HANDLERS + 16 * 32);
}

TEST_F(ExitTest, AtexitWithoutHeapForANewBlockFails) {
  heap_break_limit = BREAK_START;  // the break cannot move
  const u32 first = RECORD + REENT_RECORD_EXIT_FIRST;
  psp_store_u32(RECORD + REENT_RECORD_EXIT_HEAD, first);
  psp_store_u32(first + EXIT_HANDLER_BLOCK_COUNT, 32);
  reg(R_A0) = HANDLERS;
  call(ATEXIT);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  // The head is stored only after the allocation succeeds, so a failure leaves the chain as it
  // was.
  EXPECT_EQ(psp_load_u32(RECORD + REENT_RECORD_EXIT_HEAD), first);
  EXPECT_EQ(psp_load_u32(first + EXIT_HANDLER_BLOCK_COUNT), 32u);
  EXPECT_EQ(suspend_depth, 0);
}

TEST_F(ExitTest, ExitRunsHandlersNewestFirstThenEndsTheProgram) {
  // Two blocks: the newer one (heap) holds handlers 3 and 4, the embedded one 0, 1 and 2.
  const u32 first = RECORD + REENT_RECORD_EXIT_FIRST;
  const u32 newer = 0x08A90000;
  for (u32 i = 0; i < 5; ++i) handler(i);
  psp_store_u32(RECORD + REENT_RECORD_EXIT_HEAD, newer);
  psp_store_u32(newer + EXIT_HANDLER_BLOCK_NEXT, first);
  psp_store_u32(newer + EXIT_HANDLER_BLOCK_COUNT, 2);
  psp_store_u32(newer + EXIT_HANDLER_BLOCK_HANDLERS, HANDLERS + 48);
  psp_store_u32(newer + EXIT_HANDLER_BLOCK_HANDLERS + 4, HANDLERS + 64);
  psp_store_u32(newer + EXIT_HANDLER_BLOCK_MASK, 0);
  psp_store_u32(first + EXIT_HANDLER_BLOCK_COUNT, 3);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(first + EXIT_HANDLER_BLOCK_HANDLERS + 4 * i, HANDLERS + 16 * i);
    psp_store_u32(first + EXIT_HANDLER_BLOCK_ARGS + 4 * i, 0xA0 + i);
  }
  // Slots 0 and 2 receive the exit code and their stored argument; slot 1 has its bit clear and is
  // called without either, though an argument is stored for it.
  psp_store_u32(first + EXIT_HANDLER_BLOCK_MASK, 0b101);
  reg(R_A0) = 3;
  call(EXIT);
  // Handlers without arguments do not get the code (3) in a0.
  ASSERT_EQ(events.size(), 9u);
  EXPECT_EQ(events[0].substr(0, 10), "handler 4 ");
  // Two characters are compared, digit and space, so that only an a0 of exactly 3 fails, not a
  // longer value starting with 3.
  EXPECT_NE(events[0].substr(10, 2), "3 ");
  EXPECT_EQ(events[1].substr(0, 10), "handler 3 ");
  EXPECT_NE(events[1].substr(10, 2), "3 ");
  EXPECT_EQ(events[2], "handler 2 3 a2");
  EXPECT_EQ(events[3].substr(0, 10), "handler 1 ");
  EXPECT_NE(events[3].substr(10, 2), "3 ");
  EXPECT_EQ(events[4], "handler 0 3 a0");
  EXPECT_EQ(events[5], "reclaim 8a50000");
  // _exit passes a fixed 1 here, not the exit code 3.
  EXPECT_EQ(events[6], "exit_program 1");
  // Only the name is compared, because exit sets no a0 before this import or the sleep.
  EXPECT_EQ(events[7].substr(0, 9), "exit_game");
  EXPECT_EQ(events[8].substr(0, 5), "sleep");
  EXPECT_EQ(psp_load_u32(REGISTRY_FIRST + 132 + 4), 0u);  // unregistered
  EXPECT_EQ(suspend_depth, 0);
}

TEST_F(ExitTest, ExitOfAForeignRecordPrintsAndEndsTheThread) {
  psp_store_u32(RECORD + REENT_RECORD_KEY, 2);  // not registered: lookup gives the global record
  reg(R_A0) = 7;
  call(EXIT_);
  // The global record carries key 0, which an empty slot matches: unregistering gives 0.
  const std::vector<std::string> WANT = {"printf 8910524", "printf 890f908", "exit_thread 7",
                                         "reclaim 8a40000", "stop 0",         "unload 0",
                                         "exit_thread 7",   "exit_program 1"};
  // _exit prints once, right before the first exit_thread, so the earlier printf comes from a
  // routine it calls. Key 0 differs from module id 1, hence the stop and unload of 0.
  EXPECT_EQ(events, WANT);
}

TEST_F(ExitTest, ExitOfAnotherModulesRecordStopsAndUnloadsIt) {
  // The key of RECORD stays 1, so unregistering returns 1, which differs from 5, and module 1 is
  // stopped and unloaded. The records still agree, so nothing is printed.
  module_id = 5;
  reg(R_A0) = 2;
  call(EXIT_);
  const std::vector<std::string> WANT = {"reclaim 8a50000", "stop 1", "unload 1", "exit_thread 2",
                                         "exit_program 1"};
  EXPECT_EQ(events, WANT);
}

TEST_F(ExitTest, AbortRaisesThenExitsAndEndsTheProgram) {
  // The fake returns, which lets abort go on to exit. No handler is registered, so reclaim follows
  // directly.
  fake_fn(RAISE, [this] { events.push_back("raise " + hex(guest_regs.r[R_A0])); });
  call(ABORT);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0], "raise 6");
  EXPECT_EQ(events[1], "reclaim 8a50000");
  EXPECT_EQ(events[2], "exit_program 1");
  EXPECT_EQ(events[3].substr(0, 9), "exit_game");
  EXPECT_EQ(events[4].substr(0, 5), "sleep");
}

TEST_F(ExitTest, StreamWalkVisitsStreamsInUseOfTheRecordThenTheGlobalOne) {
  // RECORD: embedded glue with 3 streams (the middle one free), then a glue of count 0, then a
  // glue of 1. GLOBAL: embedded glue with 2 streams.
  const u32 glue2 = 0x08A90000, glue3 = 0x08A91000;
  // A stream counts as in use when its 16-bit flags are not zero, whatever the bits.
  auto stream = [](u32 s, u32 flags) { psp_store_u16(s + STREAM_RECORD_FLAGS, flags); };
  psp_store_u32(RECORD + REENT_RECORD_GLUE + STREAM_GLUE_NEXT, glue2);
  psp_store_u32(RECORD + REENT_RECORD_GLUE + STREAM_GLUE_COUNT, 3);
  psp_store_u32(RECORD + REENT_RECORD_GLUE + STREAM_GLUE_STREAMS, RECORD + 616);
  stream(RECORD + 616, 4);
  // Streams lie 92 bytes apart: 616, 708, 800.
  stream(RECORD + 708, 0);
  stream(RECORD + 800, 0x8000);
  psp_store_u32(glue2 + STREAM_GLUE_NEXT, glue3);
  psp_store_u32(glue2 + STREAM_GLUE_COUNT, 0);
  psp_store_u32(glue2 + STREAM_GLUE_STREAMS, glue2 + 12);
  stream(glue2 + 12, 8);  // not visited: the count is 0
  psp_store_u32(glue3 + STREAM_GLUE_COUNT, 1);
  psp_store_u32(glue3 + STREAM_GLUE_STREAMS, glue3 + 12);
  stream(glue3 + 12, 8);
  psp_store_u32(GLOBAL + REENT_RECORD_GLUE + STREAM_GLUE_COUNT, 2);
  psp_store_u32(GLOBAL + REENT_RECORD_GLUE + STREAM_GLUE_STREAMS, GLOBAL + 616);
  stream(GLOBAL + 616, 9);
  stream(GLOBAL + 708, 10);
  callee_arg_list seen;
  fake_logged(HANDLERS, "", [&seen] {
    guest_regs.r[R_V0] = 1u << seen.size();
  });
  // Ties the list to the first argument of each logged call; this has to precede the walk, since
  // the fake reads its size.
  seen.bind(call_log, HANDLERS, 0);
  reg(R_A0) = RECORD;
  reg(R_A1) = HANDLERS;
  call(STREAM_WALK);
  EXPECT_EQ(seen, (std::vector<u32>{RECORD + 616, RECORD + 800, glue3 + 12, GLOBAL + 616, GLOBAL + 708}));
  // The call is logged before the fake runs, so the five results are 2, 4, 8, 16 and 32, and their
  // OR is 0b111110.
  EXPECT_EQ(reg(R_V0), 0b111110u);
  seen.clear();
  // Given the global record itself, the walk skips its first pass, so each stream is visited once,
  // not twice.
  reg(R_A0) = GLOBAL;
  reg(R_A1) = HANDLERS;
  call(STREAM_WALK);
  EXPECT_EQ(seen, (std::vector<u32>{GLOBAL + 616, GLOBAL + 708}));
  seen.clear();
  stream(GLOBAL + 616, 0);
  stream(GLOBAL + 708, 0);
  reg(R_A0) = GLOBAL;
  reg(R_A1) = HANDLERS;
  call(STREAM_WALK);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
