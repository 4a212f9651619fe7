// The spot effect: its waits, the play's spot, kind-12 record and spawns frame by frame, its
// camera-facing draw, its queueing, initialiser and destructor.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/spot_effect.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the structures the tests build, 64 KB or more apart so that a stray write
// past one block does not land in the next. OLD_HANDLER is a marker for "handler not replaced",
// not a block of memory.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 SPOTS = 0x08D30000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 CAMERA = 0x08D90000;
constexpr u32 AREA_MANAGER = 0x08DA0000;
constexpr u32 OLD_HANDLER = 0x0A000000;

// The tests lay out guest memory, load the argument registers, run one entry by its guest address
// and then read memory and registers back. Callees are replaced through fake_fn, so what is passed
// to them is checked at the moment of the call.
class SpotEffectTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word gets a non-zero value that carries its own offset, for example 0x77770040 at +64,
    // so the zeros expected after the initialiser must have been written. This has to come before
    // the field stores below, which it would otherwise overwrite.
    for (u32 a = RECORD; a < RECORD + 84; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u8(RECORD + AREA_SUB_RECORD_KIND, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(PARAMS + AREA_SPOT_EFFECT_PLACEMENT_TABLE, SPOTS);
    psp_store_u16(PARAMS + AREA_SPOT_EFFECT_PLACEMENT_SPOTS, 3);
    // Three spots of four floats each: i / 4 is the spot and i % 4 the element, so spot 2 reads
    // 200, 201, 202, 203 and each value tells where it was copied from.
    for (u32 i = 0; i < 12; ++i) psp_store_float(SPOTS + 4 * i, 100.0f * static_cast<f32>(i / 4) + static_cast<f32>(i % 4));
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    // Hands out the scripted rolls in order. The ASSERT leaves just this lambda, so an unexpected
    // extra call is reported while the guest code runs on with v0 unchanged; the tests'
    // rolls.empty() checks catch the opposite case, a roll not taken.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  // A handler is three words. Consecutive values make a copy that stops after the first word
  // visible.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler() { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER); }
  // Read back unsigned, so a counter of -1 would show as 0xFFFF rather than as a negative number.
  static u32 counter() { return psp_load_u16(RECORD + AREA_SPOT_EFFECT_COUNTER); }
  std::deque<u32> rolls;
};

TEST_F(SpotEffectTest, InitStartsAtTheStartStateAndDestructorUnwinds) {
  // The zero seed covers an empty state constant: the record must then keep the handler it had,
  // while the other fields are still initialised.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(SPOT_EFFECT_START_STATE, seed);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    // Differs from the PARAMS pointer that SetUp stored, so the placement check passes just when
    // the argument was really written.
    reg(R_A1) = PARAMS + 0x40;
    run(gs::spot_effect_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
    EXPECT_EQ(handler(), seed == 0 ? OLD_HANDLER : seed);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8), (seed == 0 ? OLD_HANDLER : seed) + 2);
  }
  reg(R_A0) = RECORD;
  run(gs::spot_effect_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // A null record must come back as 0. v0 still holds RECORD from the call before, so the 0 cannot
  // be a leftover.
  reg(R_A0) = 0;
  run(gs::spot_effect_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(SpotEffectTest, StartWaitsTenToFortyOneFrames) {
  // The wait is 10 plus the roll's low five bits: 0xFFFF gives 10 + 31 = 41, 0x20 gives 10 + 0 and
  // 0xABCD0007 gives 10 + 7 = 17.
  for (u32 roll : {0xFFFFu, 0x20u, 0xABCD0007u}) {
    SCOPED_TRACE(roll);
    // The 0x20 round doubles as the empty-constant case: the wait is still set, but the handler
    // stays.
    put_handler(SPOT_EFFECT_WAIT_STATE, roll == 0x20 ? 0 : 0x0C000000);
    set_handler(OLD_HANDLER);
    rolls = {roll};
    reg(R_A0) = RECORD;
    run(gs::spot_effect_start::address);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(counter(), 10 + (roll & 0x1F));
    EXPECT_EQ(handler(), roll == 0x20 ? OLD_HANDLER : 0x0C000000);
  }
}

TEST_F(SpotEffectTest, WaitCountsDownThenPicksASpot) {
  // An empty rolls list means the wait may not draw a random number on that frame, and a
  // spot_after of 0x1111 means the spot field must stay untouched.
  struct Case {
    u32 counter, spots;
    std::vector<u32> rolls;
    u32 counter_after, spot_after;
    bool plays;
  };
  // The counter steps down as a signed halfword and the play starts once the result is 0 or less,
  // with 0 stored. The spot is the roll's remainder by the signed count: roll 8 with 3 spots gives
  // 2. Read unsigned, the count 0xFFFD would leave 7 instead of 1.
  const Case cases[] = {
      {5, 3, {}, 4, 0x1111, false},
      {2, 3, {}, 1, 0x1111, false},
      {1, 3, {0xFFFF0008}, 0, 2, true},
      {0, 3, {0x4}, 0, 1, true},            // already at 0: -1 ends the wait too
      {0x8000, 3, {}, 0x7FFF, 0x1111, false},  // -32768 wraps to a long wait
      {1, 0xFFFD, {7}, 0, 1, true},         // a spot count of -3: 7 rem -3 = 1
      {1, 0, {0x9}, 0, 9, true},            // a count of 0 leaves the roll
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.spots);
    put_handler(SPOT_EFFECT_PLAY_STATE, 0x0D000000);
    set_handler(OLD_HANDLER);
    psp_store_u16(PARAMS + AREA_SPOT_EFFECT_PLACEMENT_SPOTS, c.spots);
    psp_store_u16(RECORD + AREA_SPOT_EFFECT_COUNTER, c.counter);
    psp_store_u16(RECORD + AREA_SPOT_EFFECT_SPOT, 0x1111);
    // The case keeps its rolls in a vector and the fake pops from a deque, hence the copy by
    // iterators.
    rolls.assign(c.rolls.begin(), c.rolls.end());
    reg(R_A0) = RECORD;
    run(gs::spot_effect_wait::address);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(counter(), c.counter_after);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SPOT_EFFECT_SPOT), c.spot_after);
    EXPECT_EQ(handler(), c.plays ? 0x0D000000 : OLD_HANDLER);
  }
}

// A whole play frame by frame: the spot's quad, the one kind-12 record on frame 2, the spawns
// at the remaining counts and the new wait at the end.
TEST_F(SpotEffectTest, PlayRunsItsFramesAndEndsInANewWait) {
  // Spawns fall where length minus counter is 35, 30, 25, 20 or 15. Length 20 meets just 15, at
  // frame 5; length 36 starts with 35 at frame 1; length 40 reaches 35 at frame 5. Lengths 1 and 2
  // end before a spawn or the frame 2 record is due.
  struct Case {
    u32 length;
    std::vector<u32> spawn_frames;
    bool marks;
  };
  const Case cases[] = {
      {20, {5}, true}, {36, {1, 6, 11, 16, 21}, true}, {40, {5, 10, 15, 20, 25}, true},
      {2, {}, false},  {1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    psp_store_u16(PARAMS + AREA_SPOT_EFFECT_PLACEMENT_PLAY_LENGTH, c.length);
    psp_store_u16(RECORD + AREA_SPOT_EFFECT_COUNTER, 0);
    psp_store_u16(RECORD + AREA_SPOT_EFFECT_SPOT, 2);
    put_handler(SPOT_EFFECT_REWAIT_STATE, 0x0E000000);
    set_handler(OLD_HANDLER);
    std::vector<u32> spawned, marked;
    // The fakes capture this round's case and vectors by reference, so they are installed again
    // for each case. The first eight arguments arrive in a0 to a3 and t0 to t3, the other three on
    // the stack from sp, the last being the play length.
    fake_fn(eb::area_record_alloc::address, [&] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 6u);
      EXPECT_EQ(reg(R_A3), 32u);
      EXPECT_EQ(reg(R_T0), 1u);
      EXPECT_EQ(reg(R_T1), RECORD + AREA_SPOT_EFFECT_POSITION);
      EXPECT_EQ(reg(R_T2), 0u);
      EXPECT_EQ(reg(R_T3), 128u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 0), 3u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 8), c.length);
      EXPECT_EQ(psp_load_float(RECORD + AREA_SPOT_EFFECT_POSITION), 200.0f);  // the quad is in place first
      marked.push_back(counter());
    });
    fake_fn(gs::spawn_class0d_at_position::address, [&] {
      const u32 q = reg(R_A0);
      EXPECT_EQ(psp_load_float(q), 200.0f);
      // The height is not the spot's own 201: x and z come from the spot, while y is -10.
      EXPECT_EQ(psp_load_float(q + 4), -10.0f);
      EXPECT_EQ(psp_load_float(q + 8), 202.0f);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.75f);
      // The counter is read during the call, so the expected frames also require the play to store
      // its stepped counter before it spawns; the first spawn of length 36 must see 1, not 0.
      spawned.push_back(counter());
    });
    // Runs the frames before the last one. Drift in the counter or an early state change stops the
    // test, as the later frames would no longer mean anything.
    for (u32 frame = 1; frame < c.length; ++frame) {
      reg(R_A0) = RECORD;
      run(gs::spot_effect_play::address);
      ASSERT_EQ(counter(), frame);
      ASSERT_EQ(handler(), OLD_HANDLER);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(RECORD + AREA_SPOT_EFFECT_POSITION + 4 * i), 200.0f + static_cast<f32>(i));
    }
    EXPECT_EQ(spawned, c.spawn_frames);
    EXPECT_EQ(marked, c.marks ? std::vector<u32>{2} : std::vector<u32>{});
    // Overwrites the quad that the loop left behind, so that a copy made on the last frame would
    // show.
    psp_store_u32(RECORD + AREA_SPOT_EFFECT_POSITION, 0x12345678);
    // The new wait is 40 plus the roll's low seven bits, here the longest: 40 + 127 = 167.
    rolls = {0xFFFFFFFF};
    reg(R_A0) = RECORD;
    run(gs::spot_effect_play::address);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(counter(), 40u + 0x7F);
    EXPECT_EQ(handler(), 0x0E000000u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SPOT_EFFECT_POSITION), 0x12345678u);  // no quad on the last frame
    EXPECT_EQ(spawned.size(), c.spawn_frames.size());
  }
}

TEST_F(SpotEffectTest, DrawFacesTheCameraWithTheVOffsetRunningDown) {
  psp_store_u32(CAMERA_PTR, CAMERA);
  // The camera matrix holds 10 to 25. The draw may keep just the 3x3 rotation part, so 13, 17, 21
  // and the last row must not reach the model's matrix.
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 10.0f + static_cast<f32>(i));
  // A part number with its top bit set shows that the byte is loaded without sign extension.
  psp_store_u8(PARAMS + AREA_SPOT_EFFECT_PLACEMENT_PART, 0x9A);
  psp_store_u16(PARAMS + AREA_SPOT_EFFECT_PLACEMENT_PLAY_LENGTH, 4);
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_SPOT_EFFECT_POSITION + 4 * i, 50.0f + static_cast<f32>(i));
  struct Case {
    u32 counter, v_word;
  };
  // The offset is (length - counter) / length with length 4, so counter 1 gives 3 / 4 = 0.75. Its
  // float bits 0x3F400000 lose their low byte and go under command 0x4B. The counter is signed:
  // 0xFFFC is -4 and gives 8 / 4 = 2.0.
  const Case cases[] = {{1, 0x4B3F4000}, {3, 0x4B3E8000}, {0xFFFC, 0x4B400000}};  // 0.75, 0.25, 2.0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u16(RECORD + AREA_SPOT_EFFECT_COUNTER, c.counter);
    std::vector<u32> order;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      const u32 m = reg(R_A0);
      const f32 expect[16] = {10, 11, 12, 0, 14, 15, 16, 0, 18, 19, 20, 0, 50, 51, 52, 1};
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(m + 4 * i), expect[i]) << "element " << i;
      // The cursor positions pin the order: one word is written before the matrix load, the v
      // offset between it and the model draw, and the last word after the draw.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
      order.push_back(1);
    });
    fake_fn(eb::model_draw::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x9Au);
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
      order.push_back(2);
    });
    reg(R_A0) = RECORD;
    run(gs::spot_effect_draw::address);
    EXPECT_EQ(order, (std::vector<u32>{1, 2}));
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 12);
    // The closing 0x4B000000 puts the v offset back to 0, so the scroll does not carry over into
    // what is drawn next.
    const u32 words[] = {0xDBFF0006, c.v_word, 0x4B000000};
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(GE_LIST + 4 * i), words[i]) << "word " << i;
  }
}

TEST_F(SpotEffectTest, QueuesInLayer7OnlyWhilePlayingAndDropsWhatIsBehind) {
  put_handler(SPOT_EFFECT_PLAYING_STATE, 0x0F000000);
  fake_queue(RECORD, SPOT_EFFECT_PLAYING_STATE);
  // One handler equal to the playing state and two that differ from it; the record may be queued
  // just for the first.
  for (u32 seed : {0x0F000000u, 0x0F000010u, OLD_HANDLER}) {
    SCOPED_TRACE(seed);
    set_handler(seed);
    EXPECT_EQ(queue(gs::spot_effect_queue_draw::address, RECORD),
              (seed == 0x0F000000u ? std::vector<Queued>{{7, RECORD + 64, 0}} : std::vector<Queued>{}));
  }
}

}  // namespace
