/*
 * Runs the deflection and detonation of a deployed object in emulated memory, with the game
 * functions around them replaced by fakes, then checks the object's fields and the calls made. The
 * fixture lays out the object, its owner, a target and the tables behind them; each test sets the
 * fields that pick a branch, runs the routine and compares. Random numbers come from a list the
 * test fills beforehand, which fixes the outcome and lets the draws be counted. Object memory and
 * the counters carry over between runs inside one test, so later steps reset what they depend on.
 */
#include <cmath>
#include <string>

#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;
constexpr u32 TARGET = 0x08A48000;
constexpr u32 ROWS = 0x08A4A000;

}  // namespace

class DeployedDeflectTest : public TaskObjectsTest {
 protected:
  // The random numbers handed out in order through next_draw. The index is not checked, so a test
  // must supply at least as many as its run draws.
  std::vector<u32> draws;
  // What the deflection made(), from call_log: "sound", "0e", and "task13:" with the initialiser's a3.
  std::vector<std::string> made() const {
    // Keeps the calls in the order they were made and drops other names, so a comparison checks
    // order as well as content.
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "sound" || c.name == "0e") out.push_back(c.name);
      if (c.name == "task13") out.push_back("task13:" + std::to_string(c.arg(3)));
    }
    return out;
  }
  u32 next_draw = 0;
  u32 slot36 = 0, slot40 = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(0x09BFE120 + 8, 0x120);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draws[next_draw++];
    });
    fake_fn(eb::game_state_next_object_id::address, [this] { reg(R_V0) = 1; });
    psp_store_u32(0x08A62D8C, 0x08A4C000);
    fake_logged(eb::sound_effect_request_at::address, "sound", [this] {
      EXPECT_EQ(reg(R_A0), 0x08A4C000u);
      EXPECT_EQ(reg(R_A2), 150u);
      EXPECT_EQ(reg(R_T3), 3u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u) << k;  // the stacked arguments
    });
    fake_logged(gs::spawn_class0e_at_position::address, "0e");
    // The factory is this part's own: its class's initialiser shows what it made().
    fake_heap();
    fake_logged(gt::task_class_2_init_d::address, "task13", [this] { EXPECT_EQ(reg(R_A1), OWNER); });
    constexpr u32 TABLE = 0x08A70000;
    // The object's first word points at this table, so a virtual call lands in one of the two
    // counting fakes.
    psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT36, 0x08A71000);
    psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT40, 0x08A71100);
    fake_fn(0x08A71000, [this] { ++slot36; });
    fake_fn(0x08A71100, [this] { ++slot40; });
    psp_store_u32(OBJ, TABLE);
    psp_store_u32(OBJ + 16, OWNER);
    psp_store_u32(OBJ + 104, TARGET);
    // Object and game state start in the same area, 12. Tests move the object to 13 to see what is
    // left out elsewhere.
    psp_store_u16(OBJ + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_u16(TARGET + 486, 0x0305);
    psp_store_u8(TARGET + 489, 4);
    psp_store_u32(0x09BFDEE8, ROWS);
    // Rows are 24 bytes. Shape index 3 picks the word at 3 * 4 = 12 in the table below, so 0x5A5A
    // in the object proves that both lookups were followed.
    psp_store_u8(ROWS + 24 * 12 + 10, 3);  // row 12's shape index
    psp_store_u32(0x09BFDD88 + 12, 0x5A5A);
  }
  void deflect() {
    // The flight fields a deflection sets over what the last flight left.
    const u32 angle_x = psp_load_u32(OBJ + 144);
    // Fills offsets 144 to 191 with junk, so a field the deflection forgets to set cannot pass by
    // being zero already. The first angle is put back because tests check whether it is kept or
    // replaced.
    pattern_fill(OBJ + 144, 48);
    psp_store_u32(OBJ + 144, angle_x);
    pattern_fill(OBJ + 56, 4);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_deflect::address);
  }
};

TEST_F(DeployedDeflectTest, RicochetDrawsFiveNumbersAndFliesBackSpread) {
  // With 139 in the reflection test this pins the border: a remainder of 39 reflects, 40 does not.
  psp_store_u16(OBJ + 208, 40);  // 40 mod 100: no reflection
  psp_store_u8(OBJ + 137, 1);
  psp_store_u8(OBJ + 138, 2);
  psp_store_u16(OBJ + 194, 9);
  psp_store_u8(OBJ + 20, 2);
  // It came from +z: the way back is +z, level.
  psp_store_float(OBJ + 72, 0.0f);
  psp_store_float(OBJ + 88, 10.0f);
  draws = {512 + 0x1000 * 0, 4096, 7, 3, 0x1F};  // no pitch or yaw spread, top speeds, most gravity
  draws[0] = 0;  // pitch spread 0: pitch = -512
  psp_store_u32(OBJ + 144, 0x77);
  deflect();
  EXPECT_EQ(next_draw, 5u);
  // 254 marks a ricochet; a reflection leaves 255 here.
  EXPECT_EQ(psp_load_u8(OBJ + 139), 254u);
  EXPECT_EQ(psp_load_u8(OBJ + 20), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + 137), 0u);
  EXPECT_EQ(psp_load_u8(OBJ + 138), 0u);
  EXPECT_EQ(psp_load_u16(OBJ + 194), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 144), 0x77u);  // the stored angles stay
  // The last draw, 0x1F, is 31 steps of 0.03125 on top of 1.5, which gives -2.46875.
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 180), -1.5f - 31 * 0.03125f);
  // Speed (0, 7, 10) turned by pitch -512 (down a little) and yaw 0.
  const f32 p = static_cast<f32>(0xFE00) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  EXPECT_NEAR(psp_load_float(OBJ + 164), 7.0f * std::cos(p) - 10.0f * std::sin(p), 1e-3f);
  EXPECT_NEAR(psp_load_float(OBJ + 168), 7.0f * std::sin(p) + 10.0f * std::cos(p), 1e-3f);
  EXPECT_NEAR(psp_load_float(OBJ + 160), 0.0f, 1e-3f);
  EXPECT_EQ(psp_load_u32(OBJ + TASK_OBJECT_STATE + 8), 0x120u);
  EXPECT_EQ(slot36, 1u);
  EXPECT_EQ(psp_load_u16(OBJ + 208), 40u);
  // Coming from -z the way back is -z: the yaw is half a turn.
  psp_store_float(OBJ + 88, -10.0f);
  // The list holds just the five numbers one ricochet takes, so it must be rewound before each
  // further run.
  next_draw = 0;
  deflect();
  EXPECT_NEAR(psp_load_float(OBJ + 168), -(7.0f * std::sin(p) + 10.0f * std::cos(p)), 1e-3f);
  // The widest yaw spread to one side: -4096 on the way back's yaw 0.
  psp_store_float(OBJ + 88, 10.0f);
  draws = {0, 0, 7, 3, 0x1F};
  next_draw = 0;
  deflect();
  // 0xF000 is -4096, a sixteenth of a turn or -22.5 degrees. The 9.64 ahead splits into an x of
  // about -3.69 and a z of about 8.91, while y is untouched by yaw.
  const f32 t = static_cast<f32>(0xF000) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  const f32 ahead = 7.0f * std::sin(p) + 10.0f * std::cos(p);
  EXPECT_NEAR(psp_load_float(OBJ + 160), ahead * std::sin(t), 1e-3f);
  EXPECT_NEAR(psp_load_float(OBJ + 164), 7.0f * std::cos(p) - 10.0f * std::sin(p), 1e-3f);
  EXPECT_NEAR(psp_load_float(OBJ + 168), ahead * std::cos(t), 1e-3f);
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 176), 0.0f);
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 184), 0.0f);
}

TEST_F(DeployedDeflectTest, ReflectionTurnsItOnItsOwnerAsTheTargetsAttack) {
  psp_store_u16(OBJ + 208, 139);  // 39: reflected
  // The raised owner is at (0, 0, 100) and the object at the origin, so the aim is straight along
  // +z: both angles come out 0 and the whole speed of 70 is on z.
  psp_store_float(OWNER + 512, 0.0f);
  psp_store_float(OWNER + 516, -150.0f);  // raised by 150: level with the object
  psp_store_float(OWNER + 520, 100.0f);
  psp_store_float(OBJ + 64, 0.0f);
  psp_store_float(OBJ + 68, 0.0f);
  psp_store_float(OBJ + 72, 0.0f);
  psp_store_u32(OBJ + 144, 0x77);  // the aim replaces the last flight's angles
  psp_store_u16(OBJ + 102, 0x77);
  deflect();
  EXPECT_EQ(psp_load_u8(OBJ + 139), 255u);
  EXPECT_EQ(psp_load_u32(OBJ + 16), TARGET);
  // The 5 is the low byte of 0x0305 at the target's offset 486, and the 4 below is its byte at
  // 489.
  EXPECT_EQ(psp_load_u8(OBJ + 21), 5u);
  EXPECT_EQ(psp_load_u8(OBJ + 15), 4u);
  EXPECT_EQ(psp_load_u16(OBJ + 192) & 0x1000, 0x1000u);
  EXPECT_EQ(psp_load_u8(OBJ + 14), 5u);  // the row loaded for the new owner
  EXPECT_EQ(psp_load_u32(OBJ + 52), 0x5A5Au);
  EXPECT_EQ(psp_load_u32(OBJ + 144), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 148), 0u);
  EXPECT_EQ(psp_load_u16(OBJ + 102), 0u);
  EXPECT_EQ(psp_load_u32(OBJ + 56), 0u);
  EXPECT_NEAR(psp_load_float(OBJ + 168), 70.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(OBJ + 164), 0.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(OBJ + 160), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 176), 0.0f);
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 180), -0.4f);
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 184), 0.0f);
  EXPECT_EQ(made(), std::vector<std::string>{"sound"});
  EXPECT_EQ(next_draw, 0u);
  psp_store_u16(OBJ + 24, 13);  // outside the area: no sound
  call_log.clear();
  // Set again so that the second run does not depend on what the first left in this field.
  psp_store_u32(OBJ + 104, TARGET);
  deflect();
  EXPECT_TRUE(made().empty());
}

TEST_F(DeployedDeflectTest, StateCodeNineAlwaysRicochets) {
  psp_store_u16(OBJ + 208, 139);
  psp_store_u8(OBJ + 136, 9);
  // 139 alone would reflect and draw nothing; code 9 overrides it, so the ricochet needs its five
  // numbers here.
  draws = {0, 0, 0, 0, 0};
  deflect();
  EXPECT_EQ(psp_load_u8(OBJ + 139), 254u);
}

TEST_F(DeployedDeflectTest, DetonateBurstsKindsTwentyAndTwentyFour) {
  struct Case {
    u32 kind, area;
    std::vector<std::string> effects;
  };
  const Case CASES[] = {{24, 12, {"0e", "task13:38"}}, {20, 12, {"0e", "task13:0"}}, {24, 13, {}}, {7, 12, {}}};
  for (const Case& c : CASES) {
    call_log.clear();
    // Cleared for each case, so the check for 1 below means one call per detonation, including the
    // cases without effects.
    slot40 = 0;
    psp_store_u8(OBJ + 13, c.kind);
    psp_store_u16(OBJ + 24, c.area);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_detonate::address);
    EXPECT_EQ(made(), c.effects);
    EXPECT_EQ(slot40, 1u);
  }
}
