/*
 * Runs shot_deflect on a shot built by raw offset, with the random draws, sound request, streak
 * spawn and virtual slot 36 replaced by fakes that count or feed values. The shot's trail stage
 * and seed choose the path: early stage, reflection or ricochet. The flight fields can be filled
 * with a pattern first, so that a field the code must write cannot pass by already being 0.
 * Expected ricochet velocities are worked out from the scripted draws.
 */
#include <cmath>
#include <string>

#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 SHOT = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 SHOOTER = 0x08A40000;
constexpr u32 TARGET = 0x08A48000;
constexpr u32 ROWS = 0x08A4A000;

}  // namespace

class ShotDeflectTest : public TaskObjectsTest {
 protected:
  // Handed out in order and never refilled, so a test that ricochets must supply five numbers and
  // set next_draw back to 0 before using them again.
  std::vector<u32> draws;
  u32 next_draw = 0, slot36 = 0, sounds = 0, streaks = 0;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // One nonzero word in the deflected state is enough for it to be copied; the tests look for it
    // at +8 of the shot's state.
    psp_store_u32(0x09BFEF68 + 8, 0xF68);
    fake_fn(eb::random16::address, [this] { reg(R_V0) = draws[next_draw++]; });
    fake_fn(eb::game_state_next_object_id::address, [this] { reg(R_V0) = 1; });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A2), 150u);
      ++sounds;
    });
    fake_fn(gs::spawn_class12_along_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), SHOT + 64);
      EXPECT_EQ(reg(R_A1), SHOT + 144);
      EXPECT_EQ(reg(R_A2), SHOT + 80);
      EXPECT_EQ(reg(R_A3), 4u);
      EXPECT_EQ(reg(R_T0), 0u);
      ++streaks;
    });
    constexpr u32 TABLE = 0x08A70000;
    // Gives the shot a table of its own, whose slot 36 leads to a counting fake.
    psp_store_u32(TABLE + TASK_OBJECT_VIRTUAL_SLOT36, 0x08A71000);
    fake_fn(0x08A71000, [this] { ++slot36; });
    psp_store_u32(SHOT, TABLE);
    psp_store_u32(SHOT + 16, SHOOTER);
    psp_store_u32(SHOT + 104, TARGET);
    psp_store_u16(SHOT + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_u16(TARGET + 486, 0x0105);
    psp_store_u8(TARGET + 489, 2);
    psp_store_u32(SHOT_ROW_RECORD, ROWS);
    // Rows are 24 bytes, so this is byte 10 of row 34. Its value 4 selects the word at 4 x 4 = 16
    // in the table written next.
    psp_store_u8(ROWS + 24 * 34 + 10, 4);
    psp_store_u32(0x09BFE370 + 16, 0x3434);
    // Starts past the two early stages, so a test reaches the roll unless it lowers the stage
    // itself.
    psp_store_u8(SHOT + 278, 2);
  }
  void deflect() {
    reg(R_A0) = SHOT;
    run(gt::shot_deflect::address);
  }
  // A deflection past the trail's first stages, over what the last flight left: the flight
  // fields filled (the stored yaw kept), the state byte and the frame count away from 0.
  void deflect_filled() {
    const u32 yaw = psp_load_u32(SHOT + 148);
    // The 48 bytes cover the angles, velocity and acceleration. The yaw at +148 lies among them,
    // so it is saved before and put back after.
    pattern_fill(SHOT + 144, 48);
    psp_store_u32(SHOT + 148, yaw);
    pattern_fill(SHOT + 56, 4);
    psp_store_u8(SHOT + 137, 3);
    psp_store_u16(SHOT + 194, 3);
    reg(R_A0) = SHOT;
    run(gt::shot_deflect::address);
  }
};

TEST_F(ShotDeflectTest, EarlyDeflectionsOnlyAdvanceTheTrail) {
  psp_store_u8(SHOT + 278, 0);
  deflect();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 1u);
  EXPECT_EQ(streaks, 1u);
  deflect();
  EXPECT_EQ(psp_load_u8(SHOT + 278), 2u);
  EXPECT_EQ(streaks, 1u);
  EXPECT_EQ(slot36, 0u);
  // The state word is still 0, so the early stages left before the state copy as well as before
  // slot 36.
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_STATE + 8), 0u);
  psp_store_u8(SHOT + 278, 0);
  psp_store_u8(SHOT + 224, 1);  // no trail: no streak
  deflect();
  EXPECT_EQ(streaks, 1u);
}

TEST_F(ShotDeflectTest, ReflectionAimsAtTheShooter) {
  psp_store_u16(SHOT + 208, 5);  // 5 < 40: reflected
  psp_store_float(SHOOTER + 512, 0.0f);
  psp_store_float(SHOOTER + 516, -100.0f);  // + 100: level with the shot
  psp_store_float(SHOOTER + 520, -300.0f);  // behind it
  for (u32 i = 0; i < 4; ++i) psp_store_float(SHOT + 64 + 4 * i, 0.0f);
  psp_store_u8(SHOT + 138, 3);
  deflect_filled();
  EXPECT_EQ(psp_load_u8(SHOT + 139), 255u);
  EXPECT_EQ(psp_load_u8(SHOT + 137), 0u);
  EXPECT_EQ(psp_load_u16(SHOT + 194), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + 56), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + 16), TARGET);
  EXPECT_EQ(psp_load_u8(SHOT + 21), 5u);
  EXPECT_EQ(psp_load_u8(SHOT + 15), 2u);
  EXPECT_EQ(psp_load_u16(SHOT + 192), 0x1200u);
  EXPECT_EQ(psp_load_u32(SHOT + 52), 0x3434u);
  EXPECT_EQ(psp_load_u8(SHOT + 14), 5u);  // the row loaded for the struck object
  EXPECT_EQ(psp_load_u8(SHOT + 138), 0u);
  EXPECT_EQ(psp_load_u32(SHOT + 148), 0x8000u);  // atan2(0, -300) = pi
  EXPECT_EQ(psp_load_u16(SHOT + 102), 0x8000u);
  EXPECT_EQ(psp_load_u32(SHOT + 144), 0u);
  // The speed of 100 along +z, turned by the half-turn yaw.
  EXPECT_NEAR(psp_load_float(SHOT + 168), -100.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(SHOT + 160), 0.0f, 1e-3f);
  EXPECT_NEAR(psp_load_float(SHOT + 164), 0.0f, 1e-3f);
  EXPECT_EQ(psp_load_float(SHOT + 176), 0.0f);
  EXPECT_EQ(psp_load_float(SHOT + 180), -1.5f);
  EXPECT_EQ(psp_load_float(SHOT + 184), 0.0f);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(slot36, 1u);
  EXPECT_EQ(psp_load_u32(SHOT + TASK_OBJECT_STATE + 8), 0xF68u);
  // A reflection is decided by the seed alone and draws nothing.
  EXPECT_EQ(next_draw, 0u);
}

TEST_F(ShotDeflectTest, ARicochetDrawsFiveNumbers) {
  psp_store_u16(SHOT + 208, 45);
  psp_store_u8(SHOT + 20, 2);
  psp_store_float(SHOT + 88, 10.0f);  // it came from +z
  // In order: pitch 768 down, yaw shift 4096 - 4096 = 0, y speed 7, z speed 10 + 7 = 17, and no
  // extra pull on the -1.5.
  draws = {0, 4096, 7, 7, 0};
  psp_store_u32(SHOT + 148, 0x99);
  deflect_filled();
  EXPECT_EQ(next_draw, 5u);
  EXPECT_EQ(psp_load_u8(SHOT + 137), 0u);
  EXPECT_EQ(psp_load_u16(SHOT + 194), 0u);
  EXPECT_NEAR(psp_load_float(SHOT + 160), 0.0f, 1e-3f);
  EXPECT_EQ(psp_load_float(SHOT + 176), 0.0f);
  EXPECT_EQ(psp_load_float(SHOT + 184), 0.0f);
  EXPECT_EQ(psp_load_u8(SHOT + 139), 254u);
  EXPECT_EQ(psp_load_u8(SHOT + 20), 0u);
  // A ricochet turns the velocity but leaves the stored yaw alone.
  EXPECT_EQ(psp_load_u32(SHOT + 148), 0x99u);
  EXPECT_EQ(psp_load_float(SHOT + 180), -1.5f);
  // The pitch 0 - 768 wrapped to 16 bits, in radians. The next two lines rotate y 7 and z 17 by
  // it.
  const f32 p = static_cast<f32>(0x10000 - 768) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  EXPECT_NEAR(psp_load_float(SHOT + 164), 7.0f * std::cos(p) - 17.0f * std::sin(p), 1e-3f);
  EXPECT_NEAR(psp_load_float(SHOT + 168), 7.0f * std::sin(p) + 17.0f * std::cos(p), 1e-3f);
  // The widest yaw spread to one side: -4096 on the way back's yaw 0.
  draws = {0, 0, 7, 7, 0};
  next_draw = 0;
  deflect_filled();
  // 0 - 4096 wraps to 0xF000, or 337.5 degrees. The yaw splits the forward part between x and z
  // and leaves y as it was.
  const f32 t = static_cast<f32>(0xF000) * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  const f32 ahead = 7.0f * std::sin(p) + 17.0f * std::cos(p);
  EXPECT_NEAR(psp_load_float(SHOT + 160), ahead * std::sin(t), 1e-3f);
  EXPECT_NEAR(psp_load_float(SHOT + 168), ahead * std::cos(t), 1e-3f);
  psp_store_u8(SHOT + 136, 9);  // state code 9: always a ricochet
  // Seed 5 reflected in the test above, so only the state code can cause the ricochet here.
  psp_store_u16(SHOT + 208, 5);
  next_draw = 0;
  deflect();
  EXPECT_EQ(psp_load_u8(SHOT + 139), 254u);
}
