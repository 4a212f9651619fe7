// The em55 model appearance: the joint values, the glow colour by part state and tick, and the
// mesh-group pass with its fade alpha, group 0's colours and group 4's alpha cases.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;

// The regions lie far enough apart that the records used here do not overlap. MODEL has no
// contents, because the two functions that would read it are faked and just compare the pointer.
constexpr u32 MONSTER = 0x08C00000, STATE = 0x08C10000, JOINTS = 0x08C20000, MODEL = 0x08C40000,
              MATERIALS = 0x08C50000, LIST = 0x08C60000, RECORD = 0x08C70000;

// Builds a monster whose pointers lead to separate guest regions, then runs the real routines on
// it. The group pass calls the real colour routine, so its tests cover both together.
class Em55PartAppearanceTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MONSTER + GAME_ACTOR_JOINTS, JOINTS);
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
    // The fade level differs from the 0x11 fill and from 0, so a material's alpha byte shows
    // whether it was untouched, faded or made transparent.
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 0xC8);
    // The returned count is the bound of the material loop, and the group must arrive here already
    // sign-extended.
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      reg(R_V0) = count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    // The group pass jumps through this table in guest memory, so it must be filled before group 4
    // runs. The seventh entry leads straight to the loop's next step, which leaves position 6 with
    // the fade alpha.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM55_GROUP4_CASES + 4 * i, CASES[i]);
    psp_store_u32(EM55_GROUP4_CASES + 24, em::psp_func_09D20A70::address);
  }
  void part_state(u32 index, u32 state) { psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE + index, state); }
  u32 colour(u32 state, u32 tick) {
    part_state(4, state);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, tick);
    // The fill makes a stray write visible: the routine may change bytes 0 to 2 and 4 to 6, while
    // 3 and 7 must still read 0xEE.
    for (u32 i = 0; i < 8; ++i) psp_store_u8(RECORD + i, 0xEE);
    reg(R_A0) = MONSTER;
    reg(R_A1) = RECORD;
    reg(R_A2) = 0x10004;  // only the low 16 bits name the state byte
    call(em::em55_part_colour_set::address);
    EXPECT_EQ(psp_load_u8(RECORD + 1), 40u);
    EXPECT_EQ(psp_load_u8(RECORD + 2), 55u);
    EXPECT_EQ(psp_load_u8(RECORD + 3), 0xEEu);  // the alphas stay
    EXPECT_EQ(psp_load_u8(RECORD + 4), psp_load_u8(RECORD));
    EXPECT_EQ(psp_load_u8(RECORD + 5), 40u);
    EXPECT_EQ(psp_load_u8(RECORD + 6), 55u);
    EXPECT_EQ(psp_load_u8(RECORD + 7), 0xEEu);
    return psp_load_u8(RECORD);
  }
  void run(u32 g, u32 n) {
    group = (g & 0x8000) ? (g | 0xFFFF0000u) : g;  // the group goes on sign-extended
    count = n;
    // The list runs backwards so that position and material number differ; a pass that used the
    // position as the number would change the wrong records.
    for (u32 i = 0; i < 16; ++i) psp_store_u8(LIST + i, 15 - i);  // material 15 - i at position i
    for (u32 i = 0; i < 16 * 16; ++i) psp_store_u8(MATERIALS + i, 0x11);
    reg(R_A0) = MONSTER;
    // The extra high bits must be dropped: 0x30004 has to act as group 4.
    reg(R_A1) = 0x30000 | g;
    call(em::em55_material_group_update::address);
  }
  // Undoes the reversed list: position 0 is record 15, at offset 240. Byte 3 is the alpha, and
  // bytes 0 and 4 are the reds of the two colours.
  u32 material(u32 position, u32 byte) { return psp_load_u8(MATERIALS + 16 * (15 - position) + byte); }
  static constexpr u32 CASES[6] = {em::psp_func_09D209E0::address, em::psp_func_09D209F8::address,
                                   em::psp_func_09D20A10::address, em::psp_func_09D20A28::address,
                                   em::psp_func_09D20A40::address, em::psp_func_09D20A58::address};
  u32 group = 0, count = 0;
};

TEST_F(Em55PartAppearanceTest, JointValuesGoToJoints11To14) {
  const f32 values[4] = {1.5f, -2.0f, 0.25f, 8.0f};
  for (u32 i = 0; i < 4; ++i) psp_store_float(MONSTER + EM55_MONSTER_JOINT_VALUES + 4 * i, values[i]);
  std::vector<u32> joints;
  std::vector<f32> set;
  fake_fn(eb::joint_scale_z_set::address, [&] {
    joints.push_back(reg(R_A0));
    set.push_back(guest_regs.f[12]);
  });
  // The second round must repeat the first exactly, which shows that the values are set and not
  // accumulated.
  for (int round = 0; round < 2; ++round) {
    reg(R_A0) = MONSTER;
    call(em::em55_joint_floats_apply::address);
  }
  // A joint record is 592 bytes, so joint 11 starts at 11 x 592 = 6512 and joint 14 at 8288.
  const std::vector<u32> expect_joints = {JOINTS + 6512, JOINTS + 7104, JOINTS + 7696, JOINTS + 8288,
                                          JOINTS + 6512, JOINTS + 7104, JOINTS + 7696, JOINTS + 8288};
  EXPECT_EQ(joints, expect_joints);
  EXPECT_EQ(set, (std::vector<f32>{1.5f, -2.0f, 0.25f, 8.0f, 1.5f, -2.0f, 0.25f, 8.0f}));
}

// One tick is a quarter turn of the sine, so the pulse repeats every four ticks. In state 1, ticks
// 0 to 3 give 115, 130, 115 and 100. State 2 at tick 0 gives 237.5, cut to 237. The bytes 0xFF and
// 0x80 are neither 0 nor 1, so they take the brighter range too.
TEST_F(Em55PartAppearanceTest, GlowByStateAndTick) {
  const struct {
    u32 state, tick, red;
  } cases[] = {{0, 1, 25},    {0, 3, 25},    {1, 0, 115},   {1, 1, 130},   {1, 2, 115}, {1, 3, 100},
               {2, 0, 237},   {2, 3, 220},   {0xFF, 0, 237}, {0x80, 3, 220}, {1, 5, 130}, {2, 65535, 220}};
  for (const auto& c : cases) {
    const u32 red = colour(c.state, c.tick);
    // At the peak a sine just under 1 is truncated to the next lower number, so one less is
    // accepted there.
    if (c.red == 130 || c.red == 255) {
      EXPECT_TRUE(red == c.red || red == c.red - 1) << c.state << " " << c.tick << ": " << red;
    } else {
      EXPECT_EQ(red, c.red) << c.state << " " << c.tick;
    }
  }
  const u32 bright = colour(2, 1);
  EXPECT_TRUE(bright == 255 || bright == 254) << bright;
}

TEST_F(Em55PartAppearanceTest, EveryMaterialTakesTheFadeAlpha) {
  // Neither group has a rule of its own; 0xFFFF becomes -1, so it must not match group 0 or 4.
  for (u32 g : {2u, 0xFFFFu}) {
    run(g, 9);
    for (u32 i = 0; i < 9; ++i) {
      EXPECT_EQ(material(i, 3), 0xC8u) << i;
      EXPECT_EQ(material(i, 0), 0x11u) << i;
    }
    // Position 9 is the first one past the count and must keep its fill.
    EXPECT_EQ(material(9, 3), 0x11u);
  }
  run(0, 0);  // no materials
  EXPECT_EQ(material(0, 3), 0x11u);
}

TEST_F(Em55PartAppearanceTest, GroupZeroColoursItsFirstFourMaterials) {
  part_state(5, 0);  // position 0: whole
  part_state(6, 1);  // position 1
  part_state(3, 2);  // position 2
  part_state(4, 0);  // position 3
  // Tick 3 puts the pulse at its lowest point, where state 1 gives exactly 100 and state 2 exactly
  // 220, so no tolerance is needed.
  psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, 3);
  run(0, 6);
  const u32 red[4] = {25, 100, 220, 25};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(material(i, 0), red[i]) << i;
    EXPECT_EQ(material(i, 4), red[i]) << i;
    EXPECT_EQ(material(i, 1), 40u);
    // The fade alpha is written before the colours and must survive them.
    EXPECT_EQ(material(i, 3), 0xC8u);
  }
  for (u32 i = 4; i < 6; ++i) {
    EXPECT_EQ(material(i, 0), 0x11u) << i;
    EXPECT_EQ(material(i, 3), 0xC8u) << i;
  }
  // With two materials the pass ends inside the coloured range, so position 2 keeps its fill
  // although the rule covers it.
  run(0, 2);
  EXPECT_EQ(material(1, 0), 100u);
  EXPECT_EQ(material(2, 0), 0x11u);
}

// Levels 1 and 2 lie on either side of the first threshold, 3 and 4 on either side of the second.
// 0xFF checks that the level is read unsigned: as -1 it would take the low cases.
TEST_F(Em55PartAppearanceTest, GroupFourAlphaCasesByTheDamageLevel) {
  const struct {
    u32 damage;
    u32 alpha[7];
  } cases[] = {{3, {0, 0xC8, 0xC8, 0, 0xC8, 0, 0xC8}},
               {1, {0xC8, 0, 0xC8, 0, 0xC8, 0, 0xC8}},
               {2, {0, 0xC8, 0xC8, 0, 0xC8, 0, 0xC8}},
               {4, {0, 0xC8, 0, 0xC8, 0, 0xC8, 0xC8}},
               {0xFF, {0, 0xC8, 0, 0xC8, 0, 0xC8, 0xC8}}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1426, c.damage);
    // Nine materials reach past the seven table entries, so positions 7 and 8 must skip the jump
    // and keep the fade alpha.
    run(4, 9);
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(material(i, 3), c.alpha[i]) << c.damage << " position " << i;
    EXPECT_EQ(material(7, 3), 0xC8u);
    EXPECT_EQ(material(8, 3), 0xC8u);
    EXPECT_EQ(material(0, 0), 0x11u);
  }
}

}  // namespace
