/*
 * Checks the em21 model routines against a small hand-built monster in guest memory, with the
 * routines they call faked. The fixture links the monster to a model block, a sub-mesh list,
 * display records and a GE list, and the fakes hand those addresses back as the real lookups would
 * be asked to. Each test then sets the state that matters, calls one routine and reads the result
 * from memory or from the recorded calls.
 */
#include <cstring>
#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_sub.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 M = 0x08C00000, W = M + EM21_MONSTER_WORK;
constexpr u32 BLOCK = 0x08C40000, LIST = 0x08C48000, SUBS = 0x08C50000, GE_LIST = 0x08C60000;
constexpr u32 GAME_STATE = 0x08D00000, JOINTS = 0x08E00000;

class Em21ModelRoutinesTest : public GuestTest {
 protected:
  u32 count = 0;
  std::vector<u32> scaled;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(M + GAME_ACTOR_MODEL_DATA, BLOCK);
    psp_store_u32(M + GAME_ACTOR_DRAWN_ENTRIES, SUBS);
    psp_store_u8(M + GAME_ACTOR_FADE_LEVEL, 200);
    fake_fn(ge::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      reg(R_V0) = 0x100 | count;  // only the low byte is the count
    });
    fake_fn(ge::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), BLOCK);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(ge::joint_scale_set::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      EXPECT_EQ(guest_regs.f[14], 1.0f);
      // Dividing by the joint size of 592 bytes turns the address back into a joint number.
      scaled.push_back((reg(R_A0) - JOINTS) / 592);
    });
    // The reversed order keeps list position and sub-mesh number apart, so code that used the
    // position directly as the record index would write the wrong record.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(LIST + i, 7 - i);  // position i names sub-mesh 7 - i
  }
  // Goes back through the reversed list to the 16-byte record and reads its display byte at +3.
  u32 shown(u32 position) const { return psp_load_u8(SUBS + 16 * (7 - position) + 3); }
  void draw(u32 part) {
    // 0x55 is neither the fade level of 200 nor the hidden value 0, so a record the callback
    // skipped stays recognisable.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(SUBS + 16 * i + 3, 0x55);
    reg(R_A0) = M;
    reg(R_A1) = part;
    call(em::em21_part_draw_callback::address);
  }
};

TEST_F(Em21ModelRoutinesTest, AttachMakesTheTwoCompanions) {
  fake_logged(gs::managed_object_spawn_class_a::address, "", [&] {
    EXPECT_EQ(reg(R_A0), M);
    EXPECT_EQ(reg(R_A1), 34u);
    EXPECT_EQ(reg(R_A2), 0u);
  });
  // a2 is not checked here because the routine does not set it again before the second call.
  fake_logged(gs::spawn_class01_on_entity::address, "", [&] {
    EXPECT_EQ(reg(R_A0), M);
    EXPECT_EQ(reg(R_A1), 0u);
  });
  reg(R_A0) = M;
  call(em::em21_attach_managed_objects::address);
  EXPECT_EQ(logged_fns(),
            (std::vector<u32>{gs::managed_object_spawn_class_a::address, gs::spawn_class01_on_entity::address}));
}

TEST_F(Em21ModelRoutinesTest, Part4ScrollsItsTexture) {
  const struct {
    u16 counter;
    f32 v;
  } CASES[] = {{0, 1.0f}, {63, 0.015625f}, {64, 1.0f}, {65, 1.0f - 1.0f / 64.0f}, {32, 0.5f}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.counter);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    draw(4);
    u32 bits;
    std::memcpy(&bits, &c.v, 4);
    // The command byte sits above the top 24 bits of the float: 1.0 is 0x3F800000, so the word is
    // 0x4B3F8000.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0x4B000000u | (bits >> 8));
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
  }
  psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  // Any part other than 4 must leave the list cursor where it was; part 3 stands for them.
  draw(3);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST);
}

TEST_F(Em21ModelRoutinesTest, SubMeshesTakeTheDisplayByteOrHideByState) {
  const struct {
    u32 part, marks, form;
    // Positions in the list, not sub-mesh numbers, that must end with display byte 0.
    std::vector<u32> hidden;
  } CASES[] = {
      {0, 1, 0, {2}},          {0, 0, 0, {2, 3}},      {0, 1, 2, {2, 5, 6}}, {0, 0, 1, {2, 3}},
      {1, 0, 0, {2}},          {1, 1, 0, {}},          {2, 1, 5, {2}},       {5, 1, 1, {0, 1}},
      {5, 1, 2, {}},           {3, 0, 0, {}},          {6, 0, 0, {}},        {0x10000, 0, 0, {2, 3}},
  };
  count = 8;
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.part << " " << c.marks << " " << c.form);
    // The other seven bits are set so that bit 0 alone can decide the outcome.
    psp_store_u8(M + GAME_ACTOR_FINAL_MARKS, c.marks | 0xFE);
    psp_store_u8(M + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, c.form);
    draw(c.part);
    for (u32 i = 0; i < 8; ++i) {
      bool hide = false;
      for (const u32 h : c.hidden) hide = hide || h == i;
      EXPECT_EQ(shown(i), hide ? 0u : 200u) << i;
    }
  }
}

TEST_F(Em21ModelRoutinesTest, OnlyTheListedPositionsAreTouched) {
  // Three entries cover positions 0 to 2, so position 3 keeps its filler even though part 0 has a
  // rule for it. A count of zero must skip the loop entirely.
  count = 3;
  draw(0);
  EXPECT_EQ(shown(0), 200u);
  EXPECT_EQ(shown(2), 0u);
  EXPECT_EQ(shown(3), 0x55u);
  count = 0;
  draw(0);
  EXPECT_EQ(shown(0), 0x55u);
}

TEST_F(Em21ModelRoutinesTest, SlotJointsTakeUnitScaleAndTheirTurns) {
  psp_store_u32(M + GAME_ACTOR_JOINTS, JOINTS);
  const u32 joints[4] = {37, 38, 39, 16};
  for (const u32 j : joints) {
    const u32 mtx = JOINTS + 592 * j + 336;
    for (u32 col = 0; col < 4; ++col) {
      // Each element gets a different value, row 0 being 1 to 4 and row 2 being 9 to 12, so a
      // swapped or negated row shows up. Columns are 16 bytes apart, rows 4.
      for (u32 row = 0; row < 4; ++row) psp_store_float(mtx + 16 * col + 4 * row, static_cast<f32>(1 + 4 * row + col));
    }
  }
  // A full turn is 65536, so 16384 is 90 degrees. The slots' angles are 4 bytes apart, which puts
  // slot 3 at +12.
  psp_store_u16(W + EM21_WORK_SLOT_TURN_X, 16384);  // slot 0: a quarter turn about X
  psp_store_u16(W + EM21_WORK_SLOT_TURN_Y, 0);
  psp_store_u16(W + EM21_WORK_SLOT_TURN_Y + 4, 16384);  // slot 1: a quarter turn about Y
  psp_store_u16(W + EM21_WORK_SLOT_TURN_Y + 12, 32768);  // slot 3: a half turn about Y
  // The bottom row must be written as exact zeros, whatever it held before.
  for (u32 col = 0; col < 3; ++col) psp_store_u32(JOINTS + 592 * 16 + 336 + 16 * col + 12, 0x3F800001);  // row 3, low bits set
  reg(R_A0) = M;
  call(em::em21_apply_slot_joint_angles::address);
  // The scale fake only records the joint, so the matrices filled above reach the turns unchanged.
  EXPECT_EQ(scaled, (std::vector<u32>{37, 38, 39, 16}));
  auto at = [](u32 j, u32 row, u32 col) { return psp_load_float(JOINTS + 592 * j + 336 + 16 * col + 4 * row); };
  auto old = [](u32 row, u32 col) { return static_cast<f32>(1 + 4 * row + col); };
  for (u32 col = 0; col < 3; ++col) {
    // joint 37, about X: row 0 kept, row 1 = -old row 2, row 2 = old row 1
    EXPECT_NEAR(at(37, 0, col), old(0, col), 1e-4f);
    // In column 0 the old rows hold 1, 5 and 9, so row 1 becomes -9 and row 2 becomes 5. The
    // tolerance is needed because the float cosine of a quarter turn is not exactly zero.
    EXPECT_NEAR(at(37, 1, col), -old(2, col), 1e-4f);
    EXPECT_NEAR(at(37, 2, col), old(1, col), 1e-4f);
    // joint 38, about Y: row 0 = old row 2, row 2 = -old row 0
    EXPECT_NEAR(at(38, 0, col), old(2, col), 1e-4f);
    EXPECT_NEAR(at(38, 1, col), old(1, col), 1e-4f);
    EXPECT_NEAR(at(38, 2, col), -old(0, col), 1e-4f);
    // joint 16, a half turn about Y: rows 0 and 2 negated
    EXPECT_NEAR(at(16, 0, col), -old(0, col), 1e-4f);
    EXPECT_NEAR(at(16, 1, col), old(1, col), 1e-4f);
    EXPECT_NEAR(at(16, 2, col), -old(2, col), 1e-4f);
    EXPECT_EQ(at(16, 3, col), 0.0f);  // the bottom row cleared
  }
  // Column 3 lies outside the 3x3 product, and the clearing of the bottom row stops before it, so
  // even its last element, 16, survives.
  for (u32 row = 0; row < 4; ++row) EXPECT_EQ(at(37, row, 3), old(row, 3));  // the translation kept
}

}  // namespace
