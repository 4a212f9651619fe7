// The three variant steps of the lobby splash object: the thrown object's flight that hands over
// to a role-1 splash prop at its eighth frame, the marker that sinks while its owner performs one
// of five actions, and the roamer that steers toward its owner record. Only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/area_prop.h"
#include "game/lobby_task/area_initialisers/scene_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/lobby_task/area_prop_splash.h"
#include "game_records/lobby_task/lobby_splash_object.h"

namespace game::lobby_task {

namespace {

namespace so = scene_object;
namespace mm = eboot::model_math;

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 PITCH_STEP = 0.05235988f;  // 3 degrees
constexpr u32 THROWN_SOUND_FRAME = 5;
constexpr u32 HAND_OVER_FRAME = 8;
constexpr u32 SINK_FRAMES = 16;
constexpr u32 SINK_ACTION_SET = 8;
constexpr u32 SINK_ACTION_FIRST = 16;
constexpr u32 SINK_ACTION_LAST = 20;
constexpr u32 TURN_LIMIT = 0x600;
constexpr f32 CLOSE_DISTANCE_SQUARED = 400.0f;

u32 age(u32 self) { return kit::sext16(psp_load_u16(self + LOBBY_SPLASH_OBJECT_AGE)); }
f32 fl(u32 self, u32 offset) { return psp_load_float(self + offset); }
void put(u32 self, u32 offset, f32 v) { psp_store_float(self + offset, v); }
u32 angle16(f32 radians) { return kit::trunc_w(radians * 65536.0f / TWO_PI + 0.5f) & 0xFFFF; }
// N angle units (not reduced) in radians.
f32 units_angle(u32 n) { return static_cast<f32>(n) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI; }

}  // namespace

// 0x09af7478 splash_object_thrown_step: a0 object; the launch velocity turned by its angles with
// gravity added, the pitch bending by 3 degrees a frame, sound 48 at frame 5 and at frame 8 the
// role-1 splash prop, a class-0x0E effect and sound 38. 48-byte frame: the sound's stack word +0,
// the step +16, s0 (object) +32, ra +36.
constexpr kit::frame_layout SPLASH_OBJECT_THROWN_STEP_FRAME{48, {{R_S0, 32}, {R_RA, 36}}};
KIT_ENTRIES(splash_object_thrown_step);
KIT_BODY(splash_object_thrown_step) {
  KIT_BEGIN(splash_object_thrown_step);
  KIT_FRAME_OPEN(SPLASH_OBJECT_THROWN_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (age(kit::reg(R_S0)) == THROWN_SOUND_FRAME) KIT_CALL_NOADDR_WITH(1, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 6, 48, 0, 128, psp_load_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT), 0, 0, ::kit::stacked(0));
  {
    const u32 self = kit::reg(R_S0), d = kit::reg(R_SP) + 16;
    const f32 sx = mm::sin(fl(self, LOBBY_SPLASH_OBJECT_ANGLES)), cx = mm::cos(fl(self, LOBBY_SPLASH_OBJECT_ANGLES));
    const f32 sy = mm::sin(fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 4)), cy = mm::cos(fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 4));
    const f32 sz = mm::sin(fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 8)), cz = mm::cos(fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 8));
    const f32 rows[3][3] = {{cz * cy, sz * cy, -sy},
                            {sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy},
                            {cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy}};
    const f32 v[3] = {fl(self, LOBBY_SPLASH_OBJECT_VELOCITY), fl(self, LOBBY_SPLASH_OBJECT_VELOCITY + 4),
                      fl(self, LOBBY_SPLASH_OBJECT_VELOCITY + 8)};
    for (u32 j = 0; j < 3; ++j) psp_store_float(d + 4 * j, v[0] * rows[0][j] + v[1] * rows[1][j] + v[2] * rows[2][j]);
    psp_store_u32(d + 12, psp_load_u32(self + LOBBY_SPLASH_OBJECT_VELOCITY + 12));
    const u32 t = age(self);
    const f32 w = static_cast<f32>(kit::as_signed(kit::mul(t, t))) * 9.8f / 30.0f / 2.0f;
    psp_store_float(d + 4, psp_load_float(d + 4) - (w - fl(self, LOBBY_SPLASH_OBJECT_DEPTH)));
    put(self, LOBBY_SPLASH_OBJECT_DEPTH, w);
    kit::reg(R_A0) = self + MANAGED_OBJECT_POSITION;
    kit::reg(R_A1) = self + MANAGED_OBJECT_POSITION;
    kit::reg(R_A2) = d;
  }
  KIT_CALL_NOADDR(2, eboot::vec4_add);
  put(kit::reg(R_S0), LOBBY_SPLASH_OBJECT_ANGLES, fl(kit::reg(R_S0), LOBBY_SPLASH_OBJECT_ANGLES) + PITCH_STEP);
  if (age(kit::reg(R_S0)) == HAND_OVER_FRAME) {
    kit::reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_OWNER);
    kit::reg(R_A3) = 0;
    kit::reg(R_T0) = kit::reg(R_S0) + MANAGED_OBJECT_POSITION;
    kit::reg(R_T1) = kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ANGLES;
    KIT_CALL_NOADDR(3, eboot::area_create_object_linked_model);
    kit::reg(R_A0) = kit::reg(R_S0) + MANAGED_OBJECT_POSITION;
    kit::reg(R_A1) = 17;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(4, game_sub::spawn_class0e_with_phase);
    KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 3, 38, 0, 128, psp_load_u8(kit::reg(R_S0) + MANAGED_OBJECT_VARIANT), 0, 0, ::kit::stacked(0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af76a0 splash_object_sinker_step: a0 object; while the age is at most 16 and the owner
// performs one of the action pairs (8, 16) to (8, 20), the marker sinks evenly below its base by
// its depth; otherwise it ends. 32-byte frame: the record's copy +0, s0 (object) +16, s1 (the
// action tried) +20, ra +24.
constexpr kit::frame_layout SPLASH_OBJECT_SINKER_STEP_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_ENTRIES(splash_object_sinker_step);
KIT_BODY(splash_object_sinker_step) {
  KIT_BEGIN(splash_object_sinker_step);
  KIT_FRAME_OPEN(SPLASH_OBJECT_SINKER_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::as_signed(age(kit::reg(R_S0))) <= static_cast<s32>(SINK_FRAMES)) {
    for (kit::reg(R_S1) = SINK_ACTION_FIRST; kit::reg(R_S1) <= SINK_ACTION_LAST; kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1)) {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + MANAGED_OBJECT_OWNER);
      kit::reg(R_A1) = SINK_ACTION_SET;
      kit::reg(R_A2) = kit::reg(R_S1);
      KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
      if (kit::reg(R_V0) != 0) {
        const u32 self = kit::reg(R_S0);
        for (u32 i = 0; i < 16; i += 4)
          psp_store_u32(self + MANAGED_OBJECT_POSITION + i, psp_load_u32(self + LOBBY_SPLASH_OBJECT_BASE + i));
        const f32 t = static_cast<f32>(kit::as_signed(age(self)));
        put(self, MANAGED_OBJECT_POSITION + 4, fl(self, MANAGED_OBJECT_POSITION + 4) - fl(self, LOBBY_SPLASH_OBJECT_DEPTH) * (t / 16.0f));
        goto done;
      }
    }
  }
  MANAGED_STATE_SET(2, kit::reg(R_S0), SPLASH_SINKER_END_STATE, kit::reg(R_SP));
  so::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af77e0 splash_object_roamer_step: a0 object; ends once the local player's character enters
// action pair (8, 16); else (after drawing its wait and speed on the first update) it turns by at
// most 0x600 units a frame toward its owner record and moves forward at its speed. The wait is
// held and tested against the age as the game does, which for a roamer (whose age stays 0) never
// interrupts the steering. 32-byte frame: the record's copy +0, s0 (object) +16, ra +24.
constexpr kit::frame_layout SPLASH_OBJECT_ROAMER_STEP_FRAME{32, {{R_S0, 16}, {R_RA, 24}}};
KIT_ENTRIES(splash_object_roamer_step);
KIT_BODY(splash_object_roamer_step) {
  KIT_BEGIN(splash_object_roamer_step);
  KIT_FRAME_OPEN(SPLASH_OBJECT_ROAMER_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  kit::reg(R_A0) = kit::reg(R_V0);
  kit::reg(R_A1) = SINK_ACTION_SET;
  kit::reg(R_A2) = SINK_ACTION_FIRST;
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if (kit::reg(R_V0) != 0) {
    MANAGED_STATE_SET(3, kit::reg(R_S0), SPLASH_ROAMER_END_STATE, kit::reg(R_SP));
    so::clear_flags(kit::reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_STATE) == 0) {
    MANAGED_RANDOM(4);
    psp_store_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_WAIT, area_prop::roll16(kit::reg(R_V0)) & 63);
    MANAGED_RANDOM(5);
    psp_store_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_SPEED, kit::add(area_prop::roll_mod(kit::reg(R_V0), 18), 11));
    psp_store_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_STATE, 1);
    psp_store_u16(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_AGE, 0);
  }
  if (psp_load_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_STATE) == 1) {
    if (kit::as_signed(psp_load_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_WAIT)) < kit::as_signed(age(kit::reg(R_S0)))) {
      MANAGED_RANDOM(6);
      psp_store_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_WAIT, area_prop::roll16(kit::reg(R_V0)) & 15);
      psp_store_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_STATE, 2);
    } else {
      const u32 self = kit::reg(R_S0), h = psp_load_u32(self + MANAGED_OBJECT_OWNER);
      const u32 h0 = angle16(fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 4));
      f32 dx = psp_load_float(h + AREA_PROP_SPLASH_POSITION) - fl(self, MANAGED_OBJECT_POSITION);
      f32 dz = psp_load_float(h + AREA_PROP_SPLASH_POSITION + 8) - fl(self, MANAGED_OBJECT_POSITION + 8);
      const f32 length = std::sqrt(dx * dx + dz * dz);
      if (length != 0.0f) {
        dx = dx / length;
        dz = dz / length;
      }
      const u32 h1 = kit::add(angle16(std::atan2(-dz, dx)), 0x4000) & 0xFFFF;
      put(self, LOBBY_SPLASH_OBJECT_ANGLES + 4, units_angle(h1));
      const u32 delta = kit::sub(angle16(fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 4)), h0) & 0xFFFF;
      if (delta > TURN_LIMIT && delta < 0x10000 - TURN_LIMIT)
        put(self, LOBBY_SPLASH_OBJECT_ANGLES + 4, units_angle(kit::add(h0, delta < 0x8000 ? TURN_LIMIT : 0x10000 - TURN_LIMIT)));
      const f32 s = static_cast<f32>(psp_load_u8(self + LOBBY_SPLASH_OBJECT_ROAM_SPEED)) * 0.5f;
      const f32 theta = fl(self, LOBBY_SPLASH_OBJECT_ANGLES + 4);
      put(self, MANAGED_OBJECT_POSITION, fl(self, MANAGED_OBJECT_POSITION) + s * mm::sin(theta));
      put(self, MANAGED_OBJECT_POSITION + 8, fl(self, MANAGED_OBJECT_POSITION + 8) + s * mm::cos(theta));
      f32 dist = 0.0f;
      for (u32 j = 0; j < 12; j += 4) {
        const f32 e = psp_load_float(h + AREA_PROP_SPLASH_POSITION + j) - fl(self, MANAGED_OBJECT_POSITION + j);
        dist = dist + e * e;
      }
      const u32 wait = psp_load_u8(self + LOBBY_SPLASH_OBJECT_ROAM_WAIT);
      if (dist < CLOSE_DISTANCE_SQUARED && wait >= 2) psp_store_u8(self + LOBBY_SPLASH_OBJECT_ROAM_WAIT, wait >> 1);
    }
  }
  {
    const u32 state = psp_load_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_STATE);
    if ((state == 1 || state == 2) &&
        kit::as_signed(psp_load_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_WAIT)) < kit::as_signed(age(kit::reg(R_S0))))
      psp_store_u8(kit::reg(R_S0) + LOBBY_SPLASH_OBJECT_ROAM_STATE, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
