// The scrolling mesh set: its start, counter, queueing, the draw over its list with the
// visibility test and the v offset cycle, its initialiser and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/scrolling_mesh_set.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses 0x10000 apart, so the record, its creation record, the point list and the other
// blocks cannot overlap. The 0x0A000000 handler and the seeds in the tests are plain patterns:
// they are copied and compared, not called.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 POINTS = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER_SYSTEM = 0x08D80000;
constexpr u32 CAMERA = 0x08D90000;
constexpr u32 OLD_HANDLER = 0x0A000000;

// Lays out a record by hand in guest memory and runs the guest functions on it. Engine calls are
// replaced by fakes that check the registers they receive. SetUp leaves the point count unset, so
// a test that draws must store it first.
class ScrollingMeshSetTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Each word holds 0x77770000 plus its offset, so a stray write shows. The word at 56 is
    // 0x77770038, which makes the halfword at 58 read 0x7777.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    // Only the low byte, 0x17, is the part number. The draw loads a byte, and a wider load would
    // carry the 0xEEEE into the argument checked in the model_draw fake.
    psp_store_u32(PARAMS + AREA_SCROLLING_MESH_SET_PLACEMENT_PART, 0xEEEE0017);
    psp_store_u32(PARAMS + AREA_SCROLLING_MESH_SET_PLACEMENT_LIST, POINTS);
    for (u32 i = 0; i < 8; ++i) {
      // Point i holds 1000i, 1000i+1, 1000i+2 and 1000i+3, so point 2 starts at 2000. Every float
      // tells its point and its place, and the fourth differs from the 1.0 the matrix needs there.
      for (u32 k = 0; k < 4; ++k) psp_store_float(POINTS + 16 * i + 4 * k, 1000.0f * static_cast<f32>(i) + static_cast<f32>(k));
    }
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
  }
  // A handler is three words. Giving them seed, seed+1 and seed+2 exposes a copy that moves only
  // some of them or mixes their order.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler(u32 i = 0) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static u32 counter() { return psp_load_u16(RECORD + AREA_SCROLLING_MESH_SET_COUNTER); }
};

TEST_F(ScrollingMeshSetTest, InitInstallsTheStartStateAndDestructorUnwinds) {
  // A state seeded with 0 must leave the old handler in place, while a nonzero one must replace
  // all three words.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(SCROLLING_MESH_SET_START_STATE, seed);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    // Differs from the PARAMS that SetUp stored, so the placement check passes only if the
    // initialiser wrote a1.
    reg(R_A1) = PARAMS + 0x40;
    run(gs::area_scrolling_mesh_set_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
  // Both flag values must give the same result. A record of 0 must return 0, and v0 is preset to
  // 0x1234 so that a destructor leaving it untouched fails.
  for (u32 flag : {0u, 1u}) {
    psp_store_u32(RECORD, LEAF_TABLE);
    reg(R_A0) = RECORD;
    reg(R_A1) = flag;
    run(gs::area_scrolling_mesh_set_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    reg(R_A0) = 0;
    reg(R_V0) = 0x1234;
    run(gs::area_scrolling_mesh_set_destruct::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

TEST_F(ScrollingMeshSetTest, StartResetsThenRunsSlot24ThenTheRunningState) {
  for (u32 seed : {0x0C000000u, 0u}) {
    set_handler(OLD_HANDLER);
    put_handler(SCROLLING_MESH_SET_RUN_STATE, seed);
    for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_SCROLLING_MESH_SET_SORT_POINT + 4 * i, 7.0f);
    psp_store_u16(RECORD + AREA_SCROLLING_MESH_SET_COUNTER, 99);
    u32 slot_calls = 0;
    // Checks the order from inside the slot call: the sort point and counter are already cleared,
    // but the handler is still the old one. The running state may be installed only after the slot
    // returns.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLLING_MESH_SET_SORT_POINT + 4 * i), 0u);
      EXPECT_EQ(counter(), 0u);
      EXPECT_EQ(handler(), OLD_HANDLER);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_set_start::address);
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(psp_load_u16(RECORD + 58), 0x7777u);  // the counter is a halfword
    // The sort point fills offsets 64 to 75, so the word at 76 keeps its pattern 0x7777004C if the
    // clearing stops after three words.
    EXPECT_EQ(psp_load_u32(RECORD + 76), 0x7777004Cu);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
  }
}

TEST_F(ScrollingMeshSetTest, UpdateCountsInAHalfword) {
  // 0xFFFF steps to 0x10000 and the halfword store keeps 0. As 65536 is a multiple of 64, the
  // texture cycle passes from step 63 to step 0 without a jump there.
  for (u32 n : {0u, 62u, 0xFFFEu, 0xFFFFu}) {
    psp_store_u16(RECORD + AREA_SCROLLING_MESH_SET_COUNTER, n);
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_set_update::address);
    EXPECT_EQ(counter(), (n + 1) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(RECORD + 58), 0x7777u);
  }
}

TEST_F(ScrollingMeshSetTest, SubmitQueuesAtTheSortPointOnlyWhileRunning) {
  put_handler(SCROLLING_MESH_SET_RUNNING_STATE, 0x0D000000);
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    EXPECT_EQ(guest_regs.r[R_A1], SCROLLING_MESH_SET_RUNNING_STATE);
    u32 differ = 0;
    // Any differing bit in any of the three words survives the OR, so the result is 0 only for a
    // full match.
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
  });
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), RECORD);
    EXPECT_EQ(reg(R_A3), RECORD + 64);
    EXPECT_EQ(reg(R_T0), 1u);
    ++queued;
  });
  // The first three columns are the handler words, the last the expected number of insertions. A
  // mismatch in just the first or just the third word must already keep the record out of the
  // list.
  const u32 cases[][4] = {{0x0D000000, 0x0D000001, 0x0D000002, 1}, {0x0C000000, 0x0D000001, 0x0D000002, 0},
                          {0x0D000000, 0x0D000001, 0x0D000003, 0}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, c[i]);
    queued = 0;
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_set_submit::address);
    EXPECT_EQ(queued, c[3]);
  }
}

// The list is walked in order; a point the camera does not see is skipped; the four offset
// words come two before and two after, also when nothing is drawn.
TEST_F(ScrollingMeshSetTest, DrawWalksTheVisiblePointsBetweenTheOffsetWords) {
  struct Case {
    u32 points, counter;
    std::vector<u32> visible;  // per point asked
    std::vector<u32> drawn;
    f32 v;
  };
  // The expected v is 1 - (counter & 63) / 64. Counter 63 gives 1/64 and 64 wraps to 1.0; 0xFFFF
  // masks to 63 and 0x10000 - 64 masks to 0. A count of 0xFFFF is sign-extended to -1 and fails
  // the test before the loop.
  const Case cases[] = {
      {0, 0, {}, {}, 1.0f},
      {0xFFFF, 5, {}, {}, 1.0f - 5.0f / 64.0f},  // a negative count draws nothing
      {1, 63, {1}, {0}, 1.0f / 64.0f},
      {3, 64, {1, 0, 1}, {0, 2}, 1.0f},
      {4, 0xFFFF, {0, 0, 0, 0}, {}, 1.0f / 64.0f},
      {2, 0x10000 - 64, {1, 1}, {0, 1}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " " << c.counter);
    psp_store_u16(PARAMS + AREA_SCROLLING_MESH_SET_PLACEMENT_POINTS, c.points);
    psp_store_u16(RECORD + AREA_SCROLLING_MESH_SET_COUNTER, c.counter);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    u32 asked = 0, loaded = 0;
    std::vector<u32> drawn;
    fake_fn(eb::camera_sphere_visible_far::address, [&] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), POINTS + 16 * asked);
      EXPECT_EQ(guest_regs.f[12], 720.0f);
      EXPECT_EQ(guest_regs.f[13], -1450.0f);
      // Both opening offset words, 8 bytes, must be out before the first point is tested. The
      // cursor stays there through the walk because the faked draw emits nothing.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
      ASSERT_LT(asked, c.visible.size());
      // The increment leaves asked one past the current point, which is why the later fakes use
      // asked - 1.
      reg(R_V0) = c.visible[asked++];
    });
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      const u32 l = reg(R_A0);
      const u32 point = asked - 1;
      EXPECT_EQ(l % 16, 0u);
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // Words 0, 5 and 10 are the diagonal of the 4x4 matrix: the points are placed without any
      // turn.
      for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_float(l + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
      EXPECT_EQ(psp_load_float(l + 48), 1000.0f * static_cast<f32>(point));
      EXPECT_EQ(psp_load_float(l + 52), 1000.0f * static_cast<f32>(point) + 1.0f);
      EXPECT_EQ(psp_load_float(l + 56), 1000.0f * static_cast<f32>(point) + 2.0f);
      EXPECT_EQ(psp_load_float(l + 60), 1.0f);  // not the point's fourth float
      ++loaded;
    });
    fake_fn(eb::model_draw::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x17u);
      // Each draw must follow its own matrix load, so loads run exactly one ahead of the draws
      // recorded so far.
      EXPECT_EQ(loaded, drawn.size() + 1);
      drawn.push_back(asked - 1);
    });
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_set_draw::address);
    EXPECT_EQ(asked, c.visible.size());
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 16);
    EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A000000u);
    // The word keeps the top 24 bits of the float: 1.0 is 0x3F800000, giving 0x4B3F8000.
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x4B000000u | (std::bit_cast<u32>(c.v) >> 8));
    EXPECT_EQ(psp_load_u32(GE_LIST + 8), 0x4A000000u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 12), 0x4B000000u);
  }
}

// The count is read again before each further point: a draw that shrinks it ends the walk.
TEST_F(ScrollingMeshSetTest, DrawRereadsTheCountAndResumesAtTheLoopBody) {
  psp_store_u16(PARAMS + AREA_SCROLLING_MESH_SET_PLACEMENT_POINTS, 5);
  u32 asked = 0;
  fake_fn(eb::camera_sphere_visible_far::address, [&] {
    ++asked;
    // Shrinks the count from 5 to 2 during the first point. Index 1 is still below 2 and is asked,
    // then index 2 ends the walk, so two asks are expected.
    psp_store_u16(PARAMS + AREA_SCROLLING_MESH_SET_PLACEMENT_POINTS, 2);
    reg(R_V0) = 0;
  });
  reg(R_A0) = RECORD;
  run(gs::area_scrolling_mesh_set_draw::address);
  EXPECT_EQ(asked, 2u);

  // Entered at the loop body on the draw's own frame, with the record in s0 and index 1 in s1.
  psp_store_u16(PARAMS + AREA_SCROLLING_MESH_SET_PLACEMENT_POINTS, 3);
  psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  std::vector<u32> points;
  fake_fn(eb::camera_sphere_visible_far::address, [&] {
    points.push_back(reg(R_A1));
    reg(R_V0) = 0;
  });
  const u32 entry_sp = reg(R_SP);
  // Builds the 80-byte frame the skipped prologue would have opened, with s0 at +64, s1 at +68 and
  // ra at +72. The epilogue restores from these slots, so their values differ from the live
  // registers.
  reg(R_SP) = entry_sp - 80;
  psp_store_u32(reg(R_SP) + 64, 0x5500AA00);
  psp_store_u32(reg(R_SP) + 68, 0x5500AA11);
  psp_store_u32(reg(R_SP) + 72, 0);
  reg(R_S0) = RECORD;
  reg(R_S1) = 1;
  reg(R_RA) = 0x0BADBAD0;  // the frame's ra slot (0) is what it returns through
  psp_call_guest(0x09CCD4D8);  // not call(): s0, s1 and sp come back as the frame holds them
  EXPECT_EQ(points, (std::vector<u32>{POINTS + 16, POINTS + 32}));
  EXPECT_EQ(reg(R_SP), entry_sp);
  EXPECT_EQ(reg(R_S0), 0x5500AA00u);
  EXPECT_EQ(reg(R_S1), 0x5500AA11u);
  EXPECT_EQ(reg(R_RA), 0u);
  // The opening words are emitted before the loop label, so an entry there adds only the two
  // resets, 8 bytes.
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);  // only the closing words
}

}  // namespace
