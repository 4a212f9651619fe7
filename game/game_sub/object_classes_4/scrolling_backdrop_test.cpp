// The scrolling backdrop: its start, the counter and sort point by its flags, the queueing, the
// in-place draw with its u or v scroll, the initialiser and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/scrolling_backdrop.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER_SYSTEM = 0x08D80000;
constexpr u32 CAMERA = 0x08D90000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 PLAYER_MANAGER = 0x08DC0000;
constexpr u32 PLAYER = 0x08DD0000;
// Seed of the handler in place before each run; finding it afterwards shows that no new state was
// copied in.
constexpr u32 OLD_HANDLER = 0x0A000000;

// Builds one record with its vtable, placement, model, camera and player in guest memory. Calls
// that leave the class are replaced by fakes that check their argument registers.
class ScrollingBackdropTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Gives each word of the 80-byte record a pattern, so a stray store shows up: the halfword at
    // 58 must still read 0x7777. This has to run before the real fields are set.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    // Guest memory is little-endian: the low halfword is the flags, the next byte the part. The
    // 0xEE above it would reach a3 if the draw loaded more than one byte.
    psp_store_u32(PARAMS, 0xEE330000);  // part 0x33, no flags
    psp_store_float(PLAYER + 512, 1500.0f);
    // A height other than 0, so that the sort point's 0 in lane 1 cannot have been copied from the
    // player.
    psp_store_float(PLAYER + 516, 77.0f);
    psp_store_float(PLAYER + 520, -2500.0f);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    for (u32 r = 0; r < 3; ++r) {
      // Element i of row r is 0.25 * (r + 1) - 0.125 * i, so rows and columns differ and a
      // transposed read would give another far point.
      for (u32 i = 0; i < 4; ++i) psp_store_float(CAMERA + 3200 + 16 * r + 4 * i, 0.25f * static_cast<f32>(r + 1) - 0.125f * static_cast<f32>(i));
    }
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    // Stands in for the player lookup; a test sets player to 0 to act out a missing local player,
    // and lookups shows whether the call was made at all.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 2u);
      ++lookups;
      reg(R_V0) = player;
    });
  }
  static void set_handler(u32 seed) {
    // A handler is three words. Consecutive values let the tests see that all three were copied,
    // each to its own place.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler(u32 i = 0) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static f32 sort(u32 i) { return psp_load_float(RECORD + AREA_SCROLLING_BACKDROP_SORT_POINT + 4 * i); }
  u32 lookups = 0, player = PLAYER;
};

TEST_F(ScrollingBackdropTest, InitInstallsTheStartStateAndDestructorUnwinds) {
  // With seed 0 the record is expected to keep its old handler, all three words; with any other
  // seed all three are replaced.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(SCROLLING_BACKDROP_START_STATE, seed);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    reg(R_A1) = PARAMS + 0x40;
    run(gs::area_scrolling_backdrop_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
  // Both flag values must give the same result, as the destructor ignores a1.
  for (u32 flag : {0u, 1u}) {
    psp_store_u32(RECORD, LEAF_TABLE);
    reg(R_A0) = RECORD;
    reg(R_A1) = flag;
    run(gs::area_scrolling_backdrop_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    reg(R_A0) = 0;
    // A junk value in v0 shows that the destructor itself returns 0 for a null record.
    reg(R_V0) = 0x1234;
    run(gs::area_scrolling_backdrop_destruct::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(ScrollingBackdropTest, StartClearsTheSortPointAndCounterThenSlot24ThenRunning) {
  for (u32 seed : {0x0C000000u, 0u}) {
    set_handler(OLD_HANDLER);
    put_handler(SCROLLING_BACKDROP_RUN_STATE, seed);
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + 64 + 4 * i, 3.0f);
    psp_store_u16(RECORD + AREA_SCROLLING_BACKDROP_COUNTER, 44);
    // The sort point fills bytes 64 to 79, so a clear that ran one lane too far would overwrite
    // this word.
    psp_store_u32(RECORD + 80, 0x5A5A5A5A);  // the next block of the area heap
    u32 slot_calls = 0;
    // Runs in the middle of the start state and so fixes the order: the fields are already
    // cleared, but the old handler is still installed.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(RECORD + 64 + 4 * i), 0u) << i;
      EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLLING_BACKDROP_COUNTER), 0u);
      EXPECT_EQ(handler(), OLD_HANDLER);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_backdrop_start::address);
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(psp_load_u16(RECORD + 58), 0x7777u);
    EXPECT_EQ(psp_load_u32(RECORD + 80), 0x5A5A5A5Au);  // the 80-byte record's end
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
}

TEST_F(ScrollingBackdropTest, UpdateStepsTheCounterAndPlacesTheSortPointByTheFlags) {
  struct Case {
    u32 flags;
    bool found;
    f32 want[4];
    u32 lookups;
  };
  // The far point: 18,000 x the camera's row 2 (0.75, 0.625, 0.5), shifted by 10,000 in x and z.
  const Case cases[] = {
      {1, true, {1500.0f, 0.0f, -2500.0f, 0.0f}, 1},
      {3, true, {1500.0f, 0.0f, -2500.0f, 0.0f}, 1},
      {2, true, {23500.0f, 11250.0f, 19000.0f, 0.0f}, 0},
      {0, true, {9.0f, 9.0f, 9.0f, 9.0f}, 0},
      {0xC, true, {9.0f, 9.0f, 9.0f, 9.0f}, 0},
      {1, false, {9.0f, 9.0f, 9.0f, 9.0f}, 1},  // no local player: the point stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.found);
    psp_store_u16(PARAMS + AREA_SCROLLING_BACKDROP_PLACEMENT_FLAGS, c.flags);
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + 64 + 4 * i, 9.0f);
    // The counter is 16 bits wide, so the step from 0xFFFF wraps to 0 and must not carry into the
    // halfword at 58.
    psp_store_u16(RECORD + AREA_SCROLLING_BACKDROP_COUNTER, 0xFFFF);
    player = c.found ? PLAYER : 0;
    lookups = 0;
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_backdrop_update::address);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLLING_BACKDROP_COUNTER), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + 58), 0x7777u);
    EXPECT_EQ(lookups, c.lookups);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(sort(i), c.want[i]) << "lane " << i;
  }
}

TEST_F(ScrollingBackdropTest, SubmitQueuesInLayer6AtTheSortPointOnlyWhileRunning) {
  put_handler(SCROLLING_BACKDROP_RUNNING_STATE, 0x0D000000);
  // Compares all three words of the two handlers and returns 1 when any differs, which is the
  // result that keeps the record out of the queue.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    EXPECT_EQ(guest_regs.r[R_A1], SCROLLING_BACKDROP_RUNNING_STATE);
    u32 differ = 0;
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
  });
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A2), RECORD);
    // The position is passed by address, so the queue gets a pointer to the record's own sort
    // point.
    EXPECT_EQ(reg(R_A3), RECORD + 64);
    EXPECT_EQ(reg(R_T0), 1u);
    ++queued;
  });
  // One full match, then a difference in the first word alone and in the last word alone; only the
  // full match may queue.
  const u32 cases[][4] = {{0x0D000000, 0x0D000001, 0x0D000002, 1}, {0x0C000000, 0x0D000001, 0x0D000002, 0},
                          {0x0D000000, 0x0D000001, 0x0D000003, 0}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, c[i]);
    queued = 0;
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_backdrop_submit::address);
    EXPECT_EQ(queued, c[3]);
  }
}

TEST_F(ScrollingBackdropTest, DrawScrollsUOrVAndPutsTheWordsBack) {
  // The floors field says whether the v branch, the only one that calls the floor routine, should
  // be taken.
  struct Case {
    u32 flags, counter;
    f32 u, v;
    bool floors;
  };
  // The u scroll reads only the counter's low byte, so 0x0301 counts as 1 and gives 1/256. The v
  // scroll uses the whole halfword: counter 15 gives 1 - 15/30 = 0.5.
  const Case cases[] = {
      {0, 37, 0.0f, 0.0f, false},
      {4, 0x0301, 1.0f / 256.0f, 0.0f, false},  // the low byte only
      {4, 255, 255.0f / 256.0f, 0.0f, false},
      {0xC, 10, 10.0f / 256.0f, 0.0f, false},   // 4 wins over 8
      {8, 0, 0.0f, 0.0f, true},
      {8, 15, 0.0f, 0.5f, true},
      {8, 1, 0.0f, 1.0f - std::bit_cast<f32>(0x3D088889u), true},
      {8, 31, 0.0f, 0.0f, true},  // 1 - 31/30 - floor = 1 - 1/30 (about)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.counter);
    psp_store_u16(PARAMS + AREA_SCROLLING_BACKDROP_PLACEMENT_FLAGS, c.flags);
    psp_store_u16(RECORD + AREA_SCROLLING_BACKDROP_COUNTER, c.counter);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // Repeats the draw's float arithmetic with the same step constant, so the argument in f12 can
    // be compared exactly.
    const f32 t = 1.0f - static_cast<f32>(c.counter) * std::bit_cast<f32>(0x3D088889u);
    u32 floors = 0, loads = 0, draws = 0;
    // Takes its argument in f12 and returns in f0, the registers the draw uses. It must round
    // down, not towards 0: counter 31 gives about -0.033, whose floor of -1 brings v to about
    // 0.967.
    fake_fn(eb::floorf_vfpu::address, [&] {
      EXPECT_EQ(guest_regs.f[12], t);
      guest_regs.f[0] = std::floor(guest_regs.f[12]);
      ++floors;
    });
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      const u32 l = reg(R_A0);
      EXPECT_EQ(l % 16, 0u);
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // The alpha test, u and v words, 12 bytes in all, must be in the list before the matrix is
      // loaded.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 12);
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_float(l + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
      ++loads;
    });
    fake_fn(eb::model_draw::address, [&] {
      // The matrix load has to come before the model draw.
      EXPECT_EQ(loads, 1u);
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x33u);
      ++draws;
    });
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_backdrop_draw::address);
    EXPECT_EQ(floors, c.floors ? 1u : 0u);
    EXPECT_EQ(draws, 1u);
    const f32 v = c.floors ? t - std::floor(t) : 0.0f;
    // Counter 31 skips the table's v; its word is still checked below against the v computed here.
    if (c.floors && c.counter != 31) { EXPECT_NEAR(v, c.v, 1e-6); }
    const u32 words[] = {0xDBFF0007, 0x4A000000u | (std::bit_cast<u32>(c.u) >> 8),
                         0x4B000000u | (std::bit_cast<u32>(v) >> 8), 0x4A000000, 0x4B000000, 0xDBFF8007};
    // Six words make 24 bytes: three set the state before the model and three put it back after.
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 24);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u32(GE_LIST + 4 * i), words[i]) << "word " << i;
  }
  // No model from the creator: nothing is written or drawn.
  psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, 0);
  // The draw returns before its first GE word when the model is 0, so the cursor must not move.
  psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  reg(R_A0) = RECORD;
  run(gs::area_scrolling_backdrop_draw::address);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST);
}

}  // namespace
