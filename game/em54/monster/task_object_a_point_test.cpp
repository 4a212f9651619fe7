// Em54TaskObjectA's point spawn: scale, effect type and task record by kind, variant and the case
// table; the area and kind gates; the sound at the object's own position and the effect and task
// object at the point passed.
#include <gtest/gtest.h>

#include <bit>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// POINT and the object's position are separate addresses, so the tests can tell which of the two
// each callee receives.
constexpr u32 OBJECT = 0x08C00000, OWNER = 0x08C10000, MANAGER = 0x08C30000, STATE = 0x08C40000;
constexpr u32 POINT = 0x08C50000;
// The same bit pattern as the routine's constant, so the scale can be compared exactly.
constexpr f32 SMALL = std::bit_cast<f32>(0x3F333333u);

// Fixture that fakes the four callees of the point spawn. The fakes check the arguments that never
// vary and keep effect type, scale and task record, which depend on kind and variant.
class Em54TaskObjectAPointTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 4);
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 4);
    psp_store_u32(OBJECT + TASK_OBJECT_OWNER, OWNER);
    // The high half is set so that the effect's angle proves the mask: 0x00031234 must arrive as
    // 0x1234.
    psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0x00031234);
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 60);
    // Indexed by the owner's kind byte. The byte is sign-extended, so 0xFD reaches the sound
    // request as 0xFFFFFFFD.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 60, 0xFD);  // -3
    // The table holds guest addresses of labels inside the routine, which jumps straight to the
    // word it loads. Entry 5 repeats entry 0, so variants 0 and 5 give the same result.
    const u32 cases[6] = {0x09d1cf30, 0x09d1cf44, 0x09d1cf54, 0x09d1cf68, 0x09d1cf78, 0x09d1cf30};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM54_TASK_A_POINT_CASES + 4 * i, cases[i]);
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // This value has to turn up as a3 of the sound request, which ties the two calls together.
      reg(R_V0) = 0x21;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 60u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFDu);
      EXPECT_EQ(reg(R_A3), 0x21u);
      EXPECT_EQ(reg(R_T0), 0u);
      // The sound plays at the object's position, while the effect and the task object below are
      // placed at POINT.
      EXPECT_EQ(reg(R_T1), OBJECT + TASK_OBJECT_POSITION);
      EXPECT_EQ(reg(R_T2), 3u);
    });
    fake_fn(gs::managed_object_spawn_class_c::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      EXPECT_EQ(reg(R_A3), 60u);
      effect = reg(R_A2);
      scale = guest_regs.f[12];
    });
    fake_fn(gt::spawn_task_object_12::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A2), POINT);
      record = reg(R_A3);
    });
  }
  // Zeroes the kept values first; no case expects zero, so a spawn that didn't happen can't match
  // the previous run's result.
  void run(u32 kind, u32 variant) {
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, kind);
    psp_store_u8(OBJECT + EM54_TASK_OBJECT_A_VARIANT, variant);
    effect = record = 0;
    scale = 0.0f;
    reg(R_A0) = OBJECT;
    reg(R_A1) = POINT;
    call(em::em54_task_object_a_spawn_at_point::address);
  }
  u32 effect = 0, record = 0;
  f32 scale = 0.0f;
};

TEST_F(Em54TaskObjectAPointTest, ParametersByKindVariantAndCase) {
  struct Case {
    u32 kind, variant;
    f32 scale;
    u32 effect, record;
  };
  // Kind 1 never reads the table and looks only for variant 1. Kinds 0 and 2 use the table for
  // variants 0 to 5; for example variant 1 jumps to 0x09d1cf44, which sets scale 1.0, effect 15
  // and record 29. Variants 6 and 9 lie past its end and take the first case's values.
  const Case CASES[] = {
      {1, 1, SMALL, 17, 31}, {1, 0, SMALL, 17, 28}, {1, 7, SMALL, 17, 28},
      {0, 9, SMALL, 15, 28}, {2, 6, SMALL, 15, 28},                       // no case table
      {0, 0, SMALL, 15, 28}, {2, 1, 1.0f, 15, 29}, {0, 2, SMALL, 15, 31},
      {2, 3, 1.0f, 15, 32},  {0, 4, SMALL, 17, 28}, {2, 5, SMALL, 15, 28},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.variant);
    // The scale travels in f20, so a path that failed to set it would pass on 5.5 and miss the
    // expected value.
    guest_regs.f[20] = 5.5f;
    run(c.kind, c.variant);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(effect, c.effect);
    EXPECT_EQ(record, c.record);
  }
  // One sound for each of the eleven cases.
  EXPECT_EQ(calls(gt::actor_request_sound::address), 11u);
}

TEST_F(Em54TaskObjectAPointTest, NothingForACopyOrAnotherArea) {
  // Kind 3 leaves before the area test, so it does nothing even though the areas agree here.
  run(3, 0);
  // From here the areas differ, 5 against 4. Kinds 0 and 1 still choose their parameters but stop
  // at the area test.
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 5);
  run(0, 1);
  run(1, 1);
  EXPECT_EQ(calls(gt::actor_request_sound::address), 0u);
  EXPECT_EQ(calls(gs::managed_object_spawn_class_c::address), 0u);
  EXPECT_EQ(calls(gt::spawn_task_object_12::address), 0u);
  // The draw flags are fetched for the sound only after the area test, so even this call is
  // absent.
  EXPECT_EQ(calls(eb::model_draw_flags::address), 0u);
}

}  // namespace
