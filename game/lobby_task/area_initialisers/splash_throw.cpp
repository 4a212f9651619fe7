// The splash prop's thrown object (role 1): its flight along a turned, falling path with its
// scale curve, the splash below height -20 with its spray and the distance to the splash
// objects' mean position left for the lobby, then ripples, sinking and fading until it ends.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/area_prop_splash.h"

namespace game::lobby_task {

namespace {

namespace mm = eboot::model_math;

constexpr f32 QUARTER_TURN = std::bit_cast<f32>(0x3FC90FDBu);
constexpr f32 FLIGHT_SPIN = 0.04363323f;
constexpr f32 WATER = -20.0f;
constexpr u32 SPLASH_CLASS = 0x30, SPLASH_VARIANT = 2;
constexpr u32 RIPPLES = 5, SPRAYS = 2;
constexpr u32 END_FRAME = 21;
constexpr f32 NO_DISTANCE = 10000.0f;
// Frame slots: the effect point, the sum of the splash objects' positions, an effect's size.
constexpr u32 POINT = 0, SUM = 16, SIZE = 32, FIRST_DRAW = 36, SECOND_DRAW = 40;

f32 fl(u32 a) { return psp_load_float(a); }
u32 counter(u32 self) { return psp_load_u16(self + AREA_PROP_SPLASH_COUNTER); }
void end(u32 self) { psp_store_u32(self + AREA_SUB_RECORD_FLAGS, psp_load_u32(self + AREA_SUB_RECORD_FLAGS) & ~AREA_SUB_RECORD_ALIVE); }

// The velocity becomes the vector at V turned by the record's angles (x a quarter turn on), then
// the gravity step with divisor K.
void turn_and_fall(u32 self, u32 v, f32 k) {
  const f32 ax = fl(self + AREA_PROP_SPLASH_ANGLES) + QUARTER_TURN;
  const f32 sx = mm::sin(ax), cx = mm::cos(ax);
  const f32 sy = mm::sin(fl(self + AREA_PROP_SPLASH_ANGLES + 4)), cy = mm::cos(fl(self + AREA_PROP_SPLASH_ANGLES + 4));
  const f32 sz = mm::sin(fl(self + AREA_PROP_SPLASH_ANGLES + 8)), cz = mm::cos(fl(self + AREA_PROP_SPLASH_ANGLES + 8));
  const f32 rows[3][3] = {{cz * cy, sz * cy, -sy},
                          {sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy},
                          {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy}};
  const f32 x = fl(v), y = fl(v + 4), z = fl(v + 8);
  for (u32 j = 0; j < 3; ++j)
    psp_store_float(self + AREA_PROP_SPLASH_VELOCITY + 4 * j, x * rows[0][j] + y * rows[1][j] + z * rows[2][j]);
  psp_store_u32(self + AREA_PROP_SPLASH_VELOCITY + 12, psp_load_u32(v + 12));
  const u32 c = counter(self);
  const f32 w = static_cast<f32>(kit::mul(c, c)) * 9.8f / 30.0f / k;
  psp_store_float(self + AREA_PROP_SPLASH_VELOCITY + 4,
                  fl(self + AREA_PROP_SPLASH_VELOCITY + 4) - (w - fl(self + AREA_PROP_SPLASH_TERM)));
  psp_store_float(self + AREA_PROP_SPLASH_TERM, w);
}
// An effect point at the water about the record: x and z moved by (r & MASK) - HALF.
void water_point(u32 at, u32 self, u32 rx, u32 rz, u32 mask, u32 half) {
  psp_store_float(at, fl(self + AREA_PROP_SPLASH_POSITION) + static_cast<f32>(kit::as_signed(kit::sub(rx & mask, half))));
  psp_store_float(at + 4, WATER);
  psp_store_float(at + 8, fl(self + AREA_PROP_SPLASH_POSITION + 8) + static_cast<f32>(kit::as_signed(kit::sub(rz & mask, half))));
}

}  // namespace

// Three draws: the first two into the frame's slots, the third left in v0 (calls without a site
// numbered N1, N2, N3).
#define SPLASH_THROW_DRAWS(N1, N2, N3)                     \
  MANAGED_RANDOM(N1);                                      \
  psp_store_u32(kit::reg(R_SP) + FIRST_DRAW, kit::reg(R_V0));  \
  MANAGED_RANDOM(N2);                                       \
  psp_store_u32(kit::reg(R_SP) + SECOND_DRAW, kit::reg(R_V0)); \
  MANAGED_RANDOM(N3)
// spawn_class08_at_position(AT, VARIANT, 0, no vector; f12 SIZE) (call without a site numbered N).
#define SPLASH_THROW_EFFECT(N, AT, VARIANT, SIZE_F) \
  kit::reg(R_A0) = (AT);                            \
  kit::reg(R_A1) = (VARIANT);                       \
  kit::reg(R_A2) = 0;                               \
  kit::reg(R_A3) = 0;                               \
  guest_regs.f[12] = (SIZE_F);                      \
  KIT_CALL_NOADDR(N, game_sub::spawn_class08_at_position)

// 0x09aff6b8 area_prop_splash_throw_step: a0 record; one frame of the thrown object. The record
// lives in s0, a step's count in s1, the splash objects counted in s2 (64-byte frame: the effect
// point +0, the position sum +16, an effect's size +32, two draws +36 and +40, s0 +48, s1 +52,
// s2 +56, ra +60).
constexpr kit::frame_layout FRAME_OF_AREA_PROP_SPLASH_THROW_STEP{
    64, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_RA, 60}}};
KIT_ENTRIES(area_prop_splash_throw_step);
KIT_BODY(area_prop_splash_throw_step) {
  KIT_BEGIN(area_prop_splash_throw_step);
  KIT_FRAME_OPEN(FRAME_OF_AREA_PROP_SPLASH_THROW_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_SPLASHED) == 0) {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = SPLASH_THROWN_SCALE_CURVE;
    kit::reg(R_A2) = kit::reg(R_S0) + AREA_PROP_SPLASH_SCALE;
    guest_regs.f[12] = static_cast<f32>(counter(kit::reg(R_S0)));
    KIT_CALL_NOADDR(1, eboot::key_lerp_vec3);
  }
  if (psp_load_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_PHASE) == 0) {
    turn_and_fall(kit::reg(R_S0), SPLASH_FLIGHT_VELOCITY, 4.0f);
    KIT_CALL_NOADDR_WITH(2, eboot::vec4_add, kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION,
                         kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION, kit::reg(R_S0) + AREA_PROP_SPLASH_VELOCITY);
    psp_store_float(kit::reg(R_S0) + AREA_PROP_SPLASH_ANGLES, fl(kit::reg(R_S0) + AREA_PROP_SPLASH_ANGLES) + FLIGHT_SPIN);
    if (!(fl(kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION + 4) < WATER)) goto done;
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < SPRAYS; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
      SPLASH_THROW_DRAWS(3, 4, 5);
      water_point(kit::reg(R_SP) + POINT, kit::reg(R_S0), psp_load_u32(kit::reg(R_SP) + FIRST_DRAW), psp_load_u32(kit::reg(R_SP) + SECOND_DRAW), 0x1FF, 256);
      psp_store_float(kit::reg(R_SP) + SIZE, static_cast<f32>(kit::reg(R_V0) & 3) * 0.5f + 4.0f);
      SPLASH_THROW_EFFECT(6, kit::reg(R_SP) + POINT, 2, fl(kit::reg(R_SP) + SIZE));
      SPLASH_THROW_EFFECT(7, kit::reg(R_SP) + POINT, 4, fl(kit::reg(R_SP) + SIZE) * 1.5f);
    }
    SPLASH_THROW_EFFECT(8, kit::reg(R_SP) + POINT, 2, 8.0f);
    SPLASH_THROW_EFFECT(9, kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION, 4, 8.0f);
    psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_SPLASHED, 1);
    psp_store_u16(kit::reg(R_S0) + AREA_PROP_SPLASH_COUNTER, 0);
    psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_PHASE, kit::add(psp_load_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_PHASE), 1) & 0xFF);
    for (u32 i = 0; i < 12; i += 4) psp_store_float(kit::reg(R_SP) + SUM + i, 0.0f);
    kit::reg(R_S2) = 0;
    for (kit::reg(R_S1) = 0;
         kit::slt(kit::reg(R_S1), psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT)) != 0;
         kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
      kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = kit::reg(R_S1);
      KIT_CALL_NOADDR(10, game_sub::managed_objects_nth);
      if (kit::reg(R_V0) == 0) break;
      if (kit::srl(psp_load_u32(kit::reg(R_V0) + MANAGED_OBJECT_ID), 24) == SPLASH_CLASS &&
          psp_load_u8(kit::reg(R_V0) + MANAGED_OBJECT_VARIANT) == SPLASH_VARIANT) {
        for (u32 i = 0; i < 12; i += 4)
          psp_store_float(kit::reg(R_SP) + SUM + i, fl(kit::reg(R_SP) + SUM + i) + fl(kit::reg(R_V0) + MANAGED_OBJECT_POSITION + i));
        kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
      }
    }
    {
      f32 d = NO_DISTANCE;
      if (kit::as_signed(kit::reg(R_S2)) > 0) {
        const f32 inv = 1.0f / static_cast<f32>(kit::as_signed(kit::reg(R_S2)));
        const f32 dx = fl(kit::reg(R_SP) + SUM) * inv - fl(kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION);
        const f32 dz = fl(kit::reg(R_SP) + SUM + 8) * inv - fl(kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION + 8);
        d = std::sqrt(dx * dx + 0.0f * 0.0f + dz * dz);
      }
      psp_store_float(psp_load_u32(LOBBY_DRAW_COUNT_SOURCE_PTR), d);
    }
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_PHASE) != 1) goto done;
  if (counter(kit::reg(R_S0)) >= 3 && counter(kit::reg(R_S0)) <= 9) {
    for (kit::reg(R_S1) = 0; kit::reg(R_S1) < RIPPLES; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
      SPLASH_THROW_DRAWS(11, 12, 13);
      water_point(kit::reg(R_SP) + POINT, kit::reg(R_S0), psp_load_u32(kit::reg(R_SP) + FIRST_DRAW), psp_load_u32(kit::reg(R_SP) + SECOND_DRAW), 0x3F0, 512);
      psp_store_float(kit::reg(R_SP) + SIZE, static_cast<f32>(kit::reg(R_V0) & 4) * 0.5f);
      SPLASH_THROW_EFFECT(14, kit::reg(R_SP) + POINT, 2, fl(kit::reg(R_SP) + SIZE));
      SPLASH_THROW_EFFECT(15, kit::reg(R_SP) + POINT, 4, fl(kit::reg(R_SP) + SIZE));
    }
  }
  if (counter(kit::reg(R_S0)) >= END_FRAME) {
    end(kit::reg(R_S0));
    goto done;
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + AREA_PROP_SPLASH_OWNER);
  kit::reg(R_A1) = 8;
  kit::reg(R_A2) = 16;
  KIT_CALL_NOADDR(16, eboot::actor_byte_pair_equals);
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    end(kit::reg(R_S0));
    goto done;
  }
  turn_and_fall(kit::reg(R_S0), SPLASH_SINK_VELOCITY, 10.0f);
  KIT_CALL_NOADDR_WITH(17, eboot::vec4_add, kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION,
                       kit::reg(R_S0) + AREA_PROP_SPLASH_POSITION, kit::reg(R_S0) + AREA_PROP_SPLASH_VELOCITY);
  psp_store_u8(kit::reg(R_S0) + AREA_PROP_SPLASH_ALPHA,
               kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sub(20, counter(kit::reg(R_S0))))) / 20.0f * 255.0f) & 0xFF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
