// The area-record family's overlay operations: the state-handler run, the destructors, the leaf
// initialisers and the scrolling part's states and draw queueing.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/random_scroll_part.h"
#include "game/game_sub/object_classes_4/scroll_part.h"
#include "game/game_sub/object_classes_4/sun_flare.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Each test runs overlay routines on one record in guest memory at RECORD, with arguments placed
// in the guest's registers, then compares the record's words and v0 with what is expected. The
// record is refilled before each test, and again inside loops whose passes would otherwise see the
// words left by the pass before. Routines called from the one under test are replaced by fakes
// that check their arguments, so a test also sees the state at the moment of the call.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PLACEMENT = 0x08D10000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 OLD_HANDLER = 0x0A000000;  // words an earlier state left

class AreaRecordsTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    reset_record();
  }
  // The record holds recognisable words and an earlier state's handler.
  static void reset_record() {
    // Each word carries its own offset, so an untouched word can be named exactly: the one at 40
    // reads 0x77770028.
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // This must follow the fill, which covers the handler too. The three words differ, so a
    // partial or shuffled copy would show.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
  }
  static u32 handler(u32 i) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static void expect_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), seed + i) << "handler word " << i;
  }
};

TEST_F(AreaRecordsTest, RunStateCallsTheHandlerOnlyWhenSet) {
  u32 member_calls = 0;
  fake_fn(eb::member_function_pointer_call::address, [&] {
    EXPECT_EQ(reg(R_A0), RECORD);
    EXPECT_EQ(reg(R_T9), RECORD + AREA_SUB_RECORD_HANDLER);
    ++member_calls;
  });
  // Any single non-zero word makes the handler set, whichever of the three it is and whatever its
  // sign; only three zeros skip the call.
  const u32 words[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 0xFFFFFFFF, 0}, {0, 0, 0x09CBAAF0}, {0x80000000, 0, 0}};
  for (const auto& w : words) {
    SCOPED_TRACE(testing::Message() << w[0] << " " << w[1] << " " << w[2]);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, w[i]);
    member_calls = 0;
    reg(R_A0) = RECORD;
    run(gs::area_sub_record_run_state::address);
    EXPECT_EQ(member_calls, (w[0] | w[1] | w[2]) != 0 ? 1u : 0u);
  }
}

TEST_F(AreaRecordsTest, DestructorsEndAtTheNodeTableAndAnswerThis) {
  const u32 destructors[] = {gs::area_sub_record_destroy::address, gs::scroll_part_destruct::address,
                             gs::area_kind1_destroy::address, gs::random_scroll_part_destruct::address};
  for (u32 d : destructors) {
    SCOPED_TRACE(testing::Message() << std::hex << d);
    // The first flag starts from the leaf's table and the later two from the node table already
    // stored; the result must be the same.
    psp_store_u32(RECORD, LEAF_TABLE);
    for (u32 flag : {0u, 1u, 0xFFFFu}) {
      reg(R_A0) = RECORD;
      reg(R_A1) = flag;
      run(d);
      EXPECT_EQ(reg(R_V0), RECORD);
      EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
      EXPECT_EQ(psp_load_u32(RECORD + 4), 0x77770004u);  // nothing else written
      reg(R_A0) = 0;
      reg(R_A1) = flag;
      // The stale v0 shows that the 0 answered for a null record was really written.
      reg(R_V0) = 0x1234;
      run(d);
      EXPECT_EQ(reg(R_V0), 0u);
    }
  }
}

// One row per initialiser: its address, the guest address of its start-state constant and the two
// arguments after the record.
struct InitCase {
  u32 fn, constant, a1, a2;
  bool has_flags;  // a1 is the creator's flags and a2 the placement
};

TEST_F(AreaRecordsTest, InitialisersResetQueueWordsInstallStartStateAndKeepArguments) {
  const InitCase cases[] = {
      {gs::scroll_part_init::address, SCROLL_PART_START_STATE, PLACEMENT, 0x5555, false},
      {gs::area_kind9_init::address, 0x09CF87C8, PLACEMENT + 0x40, 0x5555, false},
      {gs::area_kind1_init::address, SUN_FLARE_START_STATE, 0x3, PLACEMENT + 0x80, true},
      {gs::random_scroll_part_init::address, RANDOM_SCROLL_START_STATE, 0x12345678, PLACEMENT + 0xC0, true},
  };
  for (const InitCase& c : cases) {
    // An empty constant (seed 0) must keep the earlier handler, a set one must replace it.
    for (u32 seed : {0u, 0x0B000000u}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.fn << " seed " << seed);
      reset_record();
      put_handler(c.constant, seed);
      reg(R_A0) = RECORD;
      reg(R_A1) = c.a1;
      reg(R_A2) = c.a2;
      run(c.fn);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
      expect_handler(seed == 0 ? OLD_HANDLER : seed);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), c.has_flags ? c.a2 : c.a1);
      // Without creator's flags the word at 40 keeps its fill, which also shows that the 0x5555 in
      // a2 was not stored there.
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_INIT_FLAGS), c.has_flags ? c.a1 : 0x77770028u);
      // The initialiser leaves the virtual table and the model alone, so both words keep their
      // fill.
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_VTABLE), 0x77770000u);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_MODEL), 0x7777002Cu);
    }
  }
}

TEST_F(AreaRecordsTest, ScrollStartClearsCountersCallsSlot24ThenInstallsRunState) {
  for (u32 seed : {0u, 0x0C000000u}) {
    SCOPED_TRACE(seed);
    reset_record();
    // This comes after the refill, which overwrites the table word the routine follows to find
    // slot +24.
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    put_handler(SCROLL_PART_RUN_STATE, seed);
    u32 slot_calls = 0;
    // Checking inside the fake fixes the order: the counters are already cleared while the old
    // handler is still in place. Checks after the run could not tell this.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_PART_U_COUNTER), 0u);
      EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_PART_V_COUNTER), 0u);
      expect_handler(OLD_HANDLER);  // the running state comes after the call
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::scroll_part_start::address);
    // Without this count the checks in the fake could pass by never running.
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_PART_U_COUNTER), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_PART_V_COUNTER), 0u);
    expect_handler(seed == 0 ? OLD_HANDLER : seed);
    EXPECT_EQ(psp_load_u32(RECORD + 60), 0x7777003Cu);  // the record ends at 60
  }
}

TEST_F(AreaRecordsTest, ScrollRunStepsEachCounterModuloItsPeriod) {
  struct Case {
    u32 counter, period, expect;
  };
  // The counter is read unsigned, stepped by 1 and divided by the period read as signed. So 0x8000
  // over 0x7FFF gives 32769 % 32767 = 2, and 0x7FFE over 0x8000 gives 32767 % -32768 = 32767.
  const Case cases[] = {
      {0, 1, 0},       {0, 4, 1},      {3, 4, 0},       {2, 4, 3},
      {5, 0, 6},       {0xFFFF, 0, 0},  // no period: the stepped value, wrapping at 65536
      {4, 0xFFFD, 2},                   // a period of -3: the remainder keeps the sign of the count
      {0x8000, 0x7FFF, 2}, {0x7FFE, 0x8000, 0x7FFF},
  };
  psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PLACEMENT);
  for (const Case& u : cases) {
    // V takes the case three places on, wrapping after the ninth (index 7 pairs with 1), so the
    // axes never share a case and a mix-up of their counters or periods shows.
    const Case& v = cases[(&u - cases + 3) % std::size(cases)];
    SCOPED_TRACE(testing::Message() << "u " << u.counter << "/" << u.period << " v " << v.counter << "/" << v.period);
    psp_store_u16(RECORD + AREA_SCROLL_PART_U_COUNTER, u.counter);
    psp_store_u16(RECORD + AREA_SCROLL_PART_V_COUNTER, v.counter);
    psp_store_u16(PLACEMENT + AREA_SCROLL_PART_PLACEMENT_U_PERIOD, u.period);
    psp_store_u16(PLACEMENT + AREA_SCROLL_PART_PLACEMENT_V_PERIOD, v.period);
    reg(R_A0) = RECORD;
    run(gs::scroll_part_run::address);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_PART_U_COUNTER), u.expect);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_PART_V_COUNTER), v.expect);
    EXPECT_EQ(psp_load_u32(RECORD + 60), 0x7777003Cu);
  }
}

TEST_F(AreaRecordsTest, ScrollQueuesInLayer7OnlyWhileRunning) {
  psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PLACEMENT);
  put_handler(SCROLL_PART_RUNNING_STATE, 0x0D000000);
  fake_queue(RECORD, SCROLL_PART_RUNNING_STATE);
  // The second seed is off by one in each word; seed 0 stands for no handler at all and is stored
  // as three zeros, not as 0, 1, 2.
  for (u32 seed : {0x0D000000u, 0x0D000001u, OLD_HANDLER, 0u}) {
    SCOPED_TRACE(seed);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed == 0 ? 0 : seed + i);
    // The queued position lies in the placement, 16 bytes in, not in the record. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(queue(gs::scroll_part_queue_draw::address, RECORD),
              (seed == 0x0D000000u ? std::vector<Queued>{{7, PLACEMENT + 16, 1}} : std::vector<Queued>{}));
  }
}

}  // namespace
