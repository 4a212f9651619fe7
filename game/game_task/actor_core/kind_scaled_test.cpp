// The kind-scaled calls: the effect object every 32 ticks with its size, the scale matrix of the
// root motion, and the area-point refresh of kinds 9 and 23.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Checks what three small forwarding routines hand to their callees, using fakes that inspect
// registers and guest memory at the moment of the call. The actor's kind and scale, together with
// the kind's parameter record and the frame counter for the effect, decide the arguments or
// whether a call is made. The tests cover calls that must be absent as well as those that must
// happen.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08C90000;
constexpr u32 VECTOR = 0x08CA0000;
u32 params(u32 kind) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind; }

using KindScaledTest = TaskCoreTest;

TEST_F(KindScaledTest, EffectOnEvery32ndTickSizedByKindAndScale) {
  psp_store_u32(0x089CC438, GAME_STATE);
  psp_store_u8(ACTOR + 488, 40);
  psp_store_float(ACTOR + 544, 2.0f);
  struct Case {
    u32 tick;
    f32 factor;
    u32 byte;
    bool spawns;
    f32 size;
  };
  // The size is the factor times the x scale of 2: 0.5 gives 1 and 3 gives 6, and a factor of 0
  // still spawns. The counter is a halfword, so 0x10020 is stored as 32 and spawns, while 65 and
  // 31 leave remainders 1 and 31. The byte 0x1FF arrives as 0xFF.
  const Case cases[] = {
      {64, 0.5f, 0x1FF, true, 1.0f}, {0, 0.0f, 7, true, 0.0f}, {0x10020, 3.0f, 0x80, true, 6.0f},
      {65, 0.5f, 7, false, 0.0f},    {31, 0.5f, 7, false, 0.0f},
  };
  const Case* current = nullptr;
  bool spawned = false;
  // Installed once for the whole loop, so it reads the case through current, which must be set
  // before each run.
  fake_fn(gs::spawn_class06_at_joint::address, [&] {
    spawned = true;
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 5u);
    EXPECT_EQ(kit::reg(R_A2), 0u);
    EXPECT_EQ(kit::reg(R_A3), current->byte & 0xFF);
    EXPECT_EQ(kit::reg(R_T0), 0u);
    EXPECT_EQ(guest_regs.f[12], current->size);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    current = &c;
    spawned = false;
    psp_store_u16(GAME_STATE + 28, c.tick);
    psp_store_float(params(40) + 76, c.factor);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.byte;
    run(gt::kind_scaled_behaviour_call::address);
    EXPECT_EQ(spawned, c.spawns);
  }
}

TEST_F(KindScaledTest, RootMotionUnderTheScaleMatrix) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 544 + 4 * i, 2.0f + static_cast<f32>(i));
  for (u32 i = 0; i < 4; ++i) psp_store_u32(VECTOR + 4 * i, 0xA5A5A5A5);
  fake_fn(eb::model_root_motion_sample::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
    EXPECT_EQ(kit::reg(R_A1), VECTOR);
    EXPECT_EQ(psp_load_u32(VECTOR), 0xA5A5A5A5u);  // the routine leaves the vector to the model
    const u32 m = kit::reg(R_A2);
    // The matrix fills 64 bytes from sp + 16, right up to the end of the 80-byte frame; a word
    // stored beyond it would hit the caller's frame checked below.
    EXPECT_EQ(m, kit::reg(R_SP) + 16);
    for (u32 r = 0; r < 4; ++r) {
      for (u32 c = 0; c < 4; ++c) {
        const f32 diagonal = r == 3 ? 1.0f : 2.0f + static_cast<f32>(r);
        EXPECT_EQ(psp_load_float(m + 16 * r + 4 * c), r == c ? diagonal : 0.0f) << r << c;
      }
    }
    psp_store_float(VECTOR + 8, 12.5f);
  });
  for (u32 i = 0; i < 8; ++i) psp_store_u32(STACK_TOP + 4 * i, 0x5A5A0000 + i);  // the caller's frame
  reg(R_A0) = ACTOR;
  reg(R_A1) = VECTOR;
  run(gt::actor_root_motion_scaled::address);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u32(STACK_TOP + 4 * i), 0x5A5A0000 + i);
  EXPECT_EQ(calls(eb::model_root_motion_sample::address), 1u);
  EXPECT_EQ(psp_load_float(VECTOR + 8), 12.5f);
}

TEST_F(KindScaledTest, AreaPointRefreshOnlyForKinds9And23) {
  u32 kind_asked = 0;
  fake_fn(eb::area_point_lookup::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    kind_asked = kit::reg(R_A1);
  });
  // Both neighbours of each accepted kind are tried, so a range test in place of the two
  // equalities would fail.
  for (const u32 kind : {8u, 9u, 10u, 22u, 23u, 24u}) {
    SCOPED_TRACE(kind);
    kind_asked = 0;
    psp_store_u8(ACTOR + 488, kind);
    // The call count accumulates over the loop, so each kind is judged by the difference.
    const u32 before = calls(eb::area_point_lookup::address);
    reg(R_A0) = ACTOR;
    run(gt::actor_area_point_lookup_kinds_9_23::address);
    const bool looked = kind == 9 || kind == 23;
    EXPECT_EQ(calls(eb::area_point_lookup::address), before + (looked ? 1 : 0));
    EXPECT_EQ(kind_asked, looked ? kind : 0u);
  }
}

}  // namespace
