// Height moves (the base height, the goal by mode, the steps), the area-state query, the
// periodic class-0x06 spawn and the state-byte setter.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "kit_gen/game_sub.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

constexpr u32 AREA_RECORD = 0x08C40000;
constexpr u32 BASE_RECORD = 0x08C50000;
constexpr u32 GAME_STATE = 0x08C80000;

// Both fakes capture this, so a test can change has_base between calls and read spawns afterwards
// without installing them again.
class HeightMovesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 58);
    // The kind byte picks the entry: em58_height_move_start multiplies it by the entry size, so
    // kind 58 must find its pointer exactly here.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 58 + ACTOR_KIND_PARAMS_TABLE_SET, AREA_RECORD);
    psp_store_u32(AREA_RECORD + 4, 0x1234);
    psp_store_float(BASE_RECORD + 4, 500.0f);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(gt::actor_id_switch::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A1], 0x1234u);
      // A zero result makes the move fall back to the monster's own height as its base.
      guest_regs.r[R_V0] = has_base ? BASE_RECORD : 0;
    });
    fake_fn(game::game_sub::spawn_class06_at_position::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      EXPECT_EQ(guest_regs.r[R_A1], 3u);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      // The vector lives in the caller's stack frame, so it has to be read here, while that frame
      // is still open.
      const u32 v = guest_regs.r[R_A3];
      EXPECT_EQ(psp_load_float(v), 0.0f);
      EXPECT_EQ(psp_load_float(v + 4), 50.0f);
      EXPECT_EQ(psp_load_float(v + 8), 0.0f);
      ++spawns;
    });
  }
  void start(u32 mode, u32 frames, f32 height) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = mode;
    reg(R_A2) = frames;
    guest_regs.f[12] = height;
    call(em::em58_height_move_start::address);
  }
  void step_once() {
    reg(R_A0) = MONSTER;
    call(em::em58_height_move_step::address);
  }
  bool has_base = true;
  u32 spawns = 0;
};

TEST_F(HeightMovesTest, GoalByModeOverTheFrames) {
  // Only the low byte of mode counts, sign-extended: 0x102 acts as 2 and 0xFF as -1, both giving
  // the plain base 500, while 0x100 acts as 0 and gives 500 + 0.
  struct Case { u32 mode; bool base; f32 f12; f32 goal; };
  // The base is 500.0 from the area record, or the monster's own 100.0 without one.
  const Case CASES[] = {{0, true, -150.0f, 350.0f}, {0, false, -150.0f, -50.0f}, {1, true, 2580.0f, 2580.0f},
                        {2, true, 10000.0f, 500.0f}, {0x102, true, 7.0f, 500.0f}, {0xFF, true, 7.0f, 500.0f},
                        {0x100, true, 0.0f, 500.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.base);
    has_base = c.base;
    // This height is both the start of the move and the base when no record is found, hence 100 -
    // 150 = -50 in the second case.
    set_fl(GAME_ACTOR_POSITION_Y, 100.0f);
    // The start copies f12 into f20 before computing the goal; a leftover 77 would give a wrong
    // step in the cases that use the height.
    guest_regs.f[20] = 77.0f;
    start(c.mode, 0x10004, c.f12);  // the halfword keeps 4; the divisor is the whole register
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_HEIGHT_MOVE_TIME), 4u);
    EXPECT_EQ(fl(EM58_MONSTER_HEIGHT_MOVE), (c.goal - 100.0f) / 65540.0f);
  }
  set_fl(GAME_ACTOR_POSITION_Y, 100.0f);
  // has_base is still true from the last case, so each step is (350 - 100) / 4 = 62.5, which
  // floats hold exactly. The two extra calls find no frames left and change nothing.
  start(0, 4, -150.0f);
  for (int i = 0; i < 6; ++i) step_once();
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 350.0f);
  EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_HEIGHT_MOVE_TIME), 0u);
}

TEST_F(HeightMovesTest, StepOnlyWhileFramesAreLeft) {
  // The count is read as signed, so 0x8000 is negative and neither moves the monster nor counts
  // down.
  for (auto [left, moves] : {std::pair<u16, bool>{1, true}, {0, false}, {0x8000, false}}) {
    SCOPED_TRACE(left);
    psp_store_u16(MONSTER + EM58_MONSTER_HEIGHT_MOVE_TIME, left);
    set_fl(EM58_MONSTER_HEIGHT_MOVE, 2.5f);
    set_fl(GAME_ACTOR_POSITION_Y, 10.0f);
    step_once();
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), moves ? 12.5f : 10.0f);
    EXPECT_EQ(psp_load_u16(MONSTER + EM58_MONSTER_HEIGHT_MOVE_TIME), moves ? left - 1u : left);
  }
}

TEST_F(HeightMovesTest, AreaStateQuery) {
  psp_store_u8(MONSTER + EM58_MONSTER_STATE, 3);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 200, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 200, 125);  // 200 counts as 125
  psp_store_u16(AREA_SIDE_TABLE + 2 * 201, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 201, 0xFFFF);  // 201 as itself
  struct Case { u32 selector; u16 area; u32 v0; };
  // Selector 0x101 has low byte 1 and asks about the area; 0 and 2 return the state byte 3 even in
  // area 125.
  const Case CASES[] = {{0, 125, 3}, {2, 125, 3}, {0x101, 125, 1}, {1, 83, 1}, {1, 125, 1}, {1, 200, 1},
                        {1, 201, 0}, {1, 0xFFFF, 0}, {1, 84, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.selector << " " << c.area);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    run(em::em58_area_state_query::address, c.selector);
    EXPECT_EQ(reg(R_V0), c.v0);
  }
}

TEST_F(HeightMovesTest, PeriodicSpawnEverySixtiethFrame) {
  // 65520 is 60 * 1092 and spawns; 65535 leaves a remainder of 15 and does not.
  for (u16 frame : {0, 1, 59, 60, 61, 120, 65520, 65535}) {
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, frame);
    run(em::em58_periodic_class06::address);
  }
  EXPECT_EQ(spawns, 4u);  // 0, 60, 120 and 65520
}

TEST_F(HeightMovesTest, StateByteSetWhileControlled) {
  psp_store_u8(MONSTER + EM58_MONSTER_STATE, 1);
  // The controlled byte is still zero here, so the write is dropped; once it is set, only the low
  // byte 5 of 0x305 is stored.
  run(em::em58_state_byte_set::address, 0x305);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_STATE), 1u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em58_state_byte_set::address, 0x305);
  EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_STATE), 5u);
}

}  // namespace
