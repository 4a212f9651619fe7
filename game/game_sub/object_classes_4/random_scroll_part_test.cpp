// The random scroll part: its start and running states' rolls and phase changes, its draw's
// matrix, part and GE words, and its queueing.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/random_scroll_part.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// As in the strike test, the blocks are 0x10000 apart so that their fields cannot overlap.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class RandomScrollTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // The pattern covers 100 bytes, and the word at +88 becomes 0x77770058. The tests read that
    // word back to show that the code left it alone, so the fields they need are set after this
    // fill.
    for (u32 a = RECORD; a < RECORD + 100; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // An unplanned roll finds the queue empty and fails. Together with the check for an empty
    // queue after the run, this fixes the exact number of rolls.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  // These are stored as halfwords, so a count passed as 0xFFFE is read as -2 where the code
  // sign-extends it.
  static void params(u32 first, u32 variants, u32 pause_min, u32 spread, u32 pass) {
    psp_store_u16(PARAMS + AREA_RANDOM_SCROLL_PART_PLACEMENT_FIRST_PART, first);
    psp_store_u16(PARAMS + AREA_RANDOM_SCROLL_PART_PLACEMENT_VARIANTS, variants);
    psp_store_u16(PARAMS + AREA_RANDOM_SCROLL_PART_PLACEMENT_PAUSE_MIN, pause_min);
    psp_store_u16(PARAMS + AREA_RANDOM_SCROLL_PART_PLACEMENT_PAUSE_SPREAD, spread);
    psp_store_u16(PARAMS + AREA_RANDOM_SCROLL_PART_PLACEMENT_PASS_LENGTH, pass);
  }
  static u32 half(u32 field) { return psp_load_u16(RECORD + field); }
  std::deque<u32> rolls;
};

TEST_F(RandomScrollTest, StartRollsVariantAndPauseClearsStateThenRuns) {
  struct Case {
    u32 variants, spread, roll_variant, roll_pause, variant, pause, seed;
  };
  // Only the low 16 bits of a roll count. In the first row 0xABCD0005 gives 5 mod 3 = 2 for the
  // variant, and 0xFFFF000B gives 11 mod 7 = 4, so the pause is 14. In the second row 10 + 0xFFF0
  // is cut to a halfword, 0xFFFA. A spread of 1 leaves no remainder, so the last pause is the
  // shortest one, 10.
  const Case cases[] = {
      {3, 7, 0xABCD0005, 0xFFFF000B, 2, 10 + 4, 0x0B000000},
      {0, 0, 0x00010009, 0x0002FFF0, 9, (10 + 0xFFF0) & 0xFFFF, 0},  // a count or spread of 0 keeps the roll
      {0xFFFE, 0x8000, 0x00007, 0x9001, 1, 10 + 0x1001, 0x0C000000},   // a count of -2: 7 rem -2 = 1
      {5, 1, 4, 0x1234, 4, 10, 0x0D000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variants << " " << c.spread);
    params(0, c.variants, 10, c.spread, 8);
    // Earlier cases have already cleared the position, so its last word is made nonzero again to
    // show that all four are cleared.
    psp_store_u32(RECORD + AREA_RANDOM_SCROLL_PART_POSITION + 12, 0x3F800000);
    put_handler(RANDOM_SCROLL_RUN_STATE, c.seed);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    // The variant takes the first roll and the pause the second, so the order of the two calls
    // matters.
    rolls = {c.roll_variant, c.roll_pause};
    u32 slot_calls = 0;
    // By the time the slot runs the pause is already chosen, while the handler is still the old
    // one. The run state is installed after it returns.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), OLD_HANDLER);
      EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_PAUSE), c.pause);
      ++slot_calls;
    });
    psp_store_u32(RECORD + AREA_RANDOM_SCROLL_PART_COUNTER, 0x55555555);  // counter and variant
    psp_store_u16(RECORD + AREA_RANDOM_SCROLL_PART_PHASE, 1);
    reg(R_A0) = RECORD;
    run(gs::random_scroll_part_start::address);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_VARIANT), c.variant);
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_PAUSE), c.pause);
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_COUNTER), 0u);
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_PHASE), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_RANDOM_SCROLL_PART_POSITION + 4 * i), 0u);
    // A seed of 0 in the run state leaves the old handler in place.
    const u32 seed = c.seed == 0 ? OLD_HANDLER : c.seed;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i), seed + i);
    EXPECT_EQ(psp_load_u32(RECORD + 88), 0x77770058u);
  }
}

// The counter is stepped before it is compared, so 4 with a pause of 5 ends on this tick, while 3
// goes on. The end of a pause picks a new variant and keeps the pause; the end of a pass picks a
// new pause and keeps the variant.
TEST_F(RandomScrollTest, RunStepsThePhaseAndSwitchesAtItsEnd) {
  struct Case {
    u32 phase, counter, pause, pass;
    // An empty list means that the step must not ask for a random number.
    std::vector<u32> rolls;
    u32 phase_after, counter_after, variant_after, pause_after;
  };
  // variants 3, shortest pause 10, spread 7.
  const Case cases[] = {
      {0, 3, 5, 8, {}, 0, 4, 0x1111, 5},
      {0, 4, 5, 8, {0xFFFF0008}, 1, 0, 2, 5},     // the pause ends: a pass of variant 8 mod 3
      {0, 0xFFFF, 5, 8, {}, 0, 0, 0x1111, 5},     // the counter wraps as a halfword
      {0, 0, 0, 8, {0x4}, 1, 0, 1, 0},            // a pause of 0 ends after one frame
      {0, 0x7FFF, 0x8001, 8, {}, 0, 0x8000, 0x1111, 0x8001},  // unsigned compare
      {1, 6, 5, 8, {}, 1, 7, 0x1111, 5},
      {1, 7, 5, 8, {0xABCD0009}, 0, 0, 0x1111, 10 + 2},  // the pass ends: a pause of 10 + 9 mod 7
      {1, 0, 5, 0, {0x3}, 0, 0, 0x1111, 13},      // a pass length of 0 ends after one frame
      {1, 0x7FFF, 5, 0x8001, {}, 1, 0x8000, 0x1111, 5},
      {2, 3, 5, 8, {}, 2, 3, 0x1111, 5},          // other phases do nothing
      {0xFFFF, 3, 5, 8, {}, 0xFFFF, 3, 0x1111, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " counter " << c.counter);
    params(0, 3, 10, 7, c.pass);
    psp_store_u16(RECORD + AREA_RANDOM_SCROLL_PART_PHASE, c.phase);
    psp_store_u16(RECORD + AREA_RANDOM_SCROLL_PART_COUNTER, c.counter);
    psp_store_u16(RECORD + AREA_RANDOM_SCROLL_PART_PAUSE, c.pause);
    // A marker no roll can produce with three variants, so it survives only if no variant was
    // picked.
    psp_store_u16(RECORD + AREA_RANDOM_SCROLL_PART_VARIANT, 0x1111);
    rolls.assign(c.rolls.begin(), c.rolls.end());
    reg(R_A0) = RECORD;
    run(gs::random_scroll_part_run::address);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_PHASE), c.phase_after);
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_COUNTER), c.counter_after);
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_VARIANT), c.variant_after);
    EXPECT_EQ(half(AREA_RANDOM_SCROLL_PART_PAUSE), c.pause_after);
    EXPECT_EQ(psp_load_u32(RECORD + 88), 0x77770058u);
  }
}

TEST_F(RandomScrollTest, DrawPlacesTheVariantPartWithItsVOffset) {
  struct Case {
    u32 variant, first, counter, pass, part, v_word;
  };
  // The part is the variant plus the first part, cut to a byte: 0x10 + 0x7F0 = 0x800 gives 0. The
  // v word is 0x4B followed by the upper 24 bits of the float counter / pass length. For 3 / 4 =
  // 0.75 the float is 0x3F400000, which gives 0x4B3F4000.
  const Case cases[] = {
      {2, 5, 3, 4, 7, 0x4B3F4000},        // 0.75
      {0xFFFF, 0x101, 0, 8, 0, 0x4B000000},  // -1 + 257: the low byte
      {0x10, 0x7F0, 12, 8, 0x00, 0x4B3FC000},  // 1.5 during a long pause
      {1, 0, 2, 0, 1, 0x4B7F8000},        // a pass length of 0: infinity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.first);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    params(c.first, 3, 10, 7, c.pass);
    psp_store_u16(RECORD + AREA_RANDOM_SCROLL_PART_VARIANT, c.variant);
    psp_store_u16(RECORD + AREA_RANDOM_SCROLL_PART_COUNTER, c.counter);
    psp_store_float(RECORD + AREA_RANDOM_SCROLL_PART_POSITION, 1.5f);
    psp_store_float(RECORD + AREA_RANDOM_SCROLL_PART_POSITION + 4, -2.0f);
    psp_store_float(RECORD + AREA_RANDOM_SCROLL_PART_POSITION + 8, 300.0f);
    // The fourth position value must be ignored, as the matrix ends in 1.
    psp_store_float(RECORD + AREA_RANDOM_SCROLL_PART_POSITION + 12, 9.0f);
    std::vector<u32> order;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      const u32 m = reg(R_A0);
      const f32 expect[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1.5f, -2.0f, 300.0f, 1};
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(m + 4 * i), expect[i]) << "element " << i;
      // One word is already in the list when the matrix is loaded, and two by the time the model
      // is drawn. The v offset therefore comes before the draw it applies to.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
      order.push_back(1);
    });
    fake_fn(eb::model_draw::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), c.part);
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
      order.push_back(2);
    });
    reg(R_A0) = RECORD;
    run(gs::random_scroll_part_draw::address);
    EXPECT_EQ(order, (std::vector<u32>{1, 2}));
    // Two more words follow the draw, and the last puts the v offset back to zero so that it does
    // not carry over to later draws.
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 16);
    const u32 words[] = {0xDBFF0006, c.v_word, 0xDBFF8007, 0x4B000000};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(GE_LIST + 4 * i), words[i]) << "word " << i;
  }
}

TEST_F(RandomScrollTest, QueuesInLayer6AtItsPositionOnlyWhileRunning) {
  put_handler(RANDOM_SCROLL_RUNNING_STATE, 0x0E000000);
  fake_queue(RECORD, RANDOM_SCROLL_RUNNING_STATE);
  // The first seed matches the running state and queues the record once. The second differs from
  // it by just 0x100, so the handler has to match exactly.
  for (u32 seed : {0x0E000000u, 0x0E000100u, OLD_HANDLER}) {
    SCOPED_TRACE(seed);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
    EXPECT_EQ(queue(gs::random_scroll_part_queue_draw::address, RECORD),
              (seed == 0x0E000000u ? std::vector<Queued>{{6, RECORD + 64, 1}} : std::vector<Queued>{}));
  }
}

}  // namespace
