/*
 * Calls the small em33 routines on an actor at a fixed guest address and checks what they leave in
 * memory. The effects routine behind the gate is a fake that counts its runs, so the gate is
 * judged by that count together with its state byte.
 */
#include "game/kit/guest_test.h"
#include "kit_gen/em33.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em33/em33_monster.h"

namespace em = game::em33;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OUT_A = 0x08C20000;
constexpr u32 OUT_B = 0x08C20010;

class Em33SmallRoutinesTest : public GuestTest {
 protected:
  u32 effects = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    fake_fn(em::em33_motion_effects::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      ++effects;
    });
  }
};

TEST_F(Em33SmallRoutinesTest, KindFloatsComeFromTheKindsRecord) {
  // 0 and 255 are the ends of the kind byte's range.
  for (const u32 kind : {0u, 1u, 33u, 255u}) {
    SCOPED_TRACE(kind);
    const u32 record = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind;
    // The offsets are written as numbers here, so a change to the record constants would show.
    // Kind 33 gives 34.5 and -35.25.
    psp_store_float(record + 68, 1.5f + kind);
    psp_store_float(record + 72, -2.25f - kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OUT_A;
    reg(R_A2) = OUT_B;
    call(em::em33_kind_floats_get::address);
    EXPECT_EQ(psp_load_float(OUT_A), 1.5f + kind);
    EXPECT_EQ(psp_load_float(OUT_B), -2.25f - kind);
  }
}

TEST_F(Em33SmallRoutinesTest, GateArmsOnceThenRunsEffects) {
  psp_store_u8(ACTOR + EM33_MONSTER_MOTION_EFFECTS_GATE, 0);
  reg(R_A0) = ACTOR;
  call(em::em33_motion_effects_gate::address);
  EXPECT_EQ(effects, 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM33_MONSTER_MOTION_EFFECTS_GATE), 1u);
  for (u32 n = 1; n <= 3; ++n) {
    reg(R_A0) = ACTOR;
    call(em::em33_motion_effects_gate::address);
    EXPECT_EQ(effects, n);
  }
  // With a value other than 0 or 1 the gate neither runs the effects nor rewrites the byte.
  for (const u32 other : {2u, 255u}) {
    psp_store_u8(ACTOR + EM33_MONSTER_MOTION_EFFECTS_GATE, other);
    reg(R_A0) = ACTOR;
    call(em::em33_motion_effects_gate::address);
    EXPECT_EQ(effects, 3u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM33_MONSTER_MOTION_EFFECTS_GATE), other);
  }
}

TEST_F(Em33SmallRoutinesTest, EmptyRoutinesReturnAtOnce) {
  for (const u32 fn : {u32{em::em33_empty_routine::address}, u32{em::em33_class37_noop_a::address},
                       u32{em::em33_class37_noop_b::address}}) {
    SCOPED_TRACE(fn);
    // A marker word at the start of the object shows that the routine wrote nothing there.
    psp_store_u32(ACTOR, 0x12345678);
    reg(R_A0) = ACTOR;
    call(fn);
    EXPECT_EQ(psp_load_u32(ACTOR), 0x12345678u);
    EXPECT_EQ(effects, 0u);
  }
}

}  // namespace
