// Small em15 routines its action handlers and per-frame code share: a camera event at a frame of
// layer 0's motion, two effect spawns, the clearing of the tilt angles and two empty routines.
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em15 {
namespace {

constexpr f32 SCALED_FRAME = 2.0f;  // the only frame the motion speed scales
constexpr u32 EFFECT_POINT = 11;
constexpr u32 SPAWN_PERIOD = 60;
constexpr u32 SPAWN_KIND = 3;
constexpr u32 SPAWN_CODE = 34;
constexpr u32 SPAWN_POSITION = 16;  // the position quad in the spawn's frame
constexpr f32 SPAWN_HEIGHT = 100.0f;
constexpr f32 SPAWN_SCALE = 2.0f;

}  // namespace

// 0x09d27928 em15_frame_camera_event
// The 16-byte frame keeps s0 (the monster) at +0, s1 (the event kind) at +4 and ra at +8.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em15_frame_camera_event) {
  KIT_BEGIN(em15_frame_camera_event);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  {
    f32 frame = static_cast<f32>(kit::as_signed(reg(R_A1)));
    const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
    if (speed != 1.0f && frame == SCALED_FRAME) frame = frame * speed;
    guest_regs.f[12] = frame;
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::camera_shake_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d279b8 em15_spawn_point11_effect
KIT_BODY(em15_spawn_point11_effect) {
  KIT_ENTER(em15_spawn_point11_effect);
  reg(R_A1) = EFFECT_POINT;
  reg(R_A2) = 0;
  reg(R_V0) = 0x3F800000;  // the scale's bits, on their way into f12
  guest_regs.f[12] = 1.0f;
  KIT_TAIL(game_sub::spawn_class14_at_entity_point);
}

// 0x09d27b90 em15_periodic_class06_spawn
// The 32-byte frame keeps ra at +28 and the position quad at +16.
constexpr kit::frame_layout FRAME_32_RA{32, {{R_RA, 28}}};
KIT_BODY(em15_periodic_class06_spawn) {
  KIT_BEGIN(em15_periodic_class06_spawn);
  KIT_FRAME_OPEN(FRAME_32_RA);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % SPAWN_PERIOD == 0) {
    const u32 position = kit::add(reg(R_SP), SPAWN_POSITION);
    psp_store_float(position, 0.0f);
    psp_store_float(position + 4, SPAWN_HEIGHT);
    psp_store_float(position + 8, 0.0f);
    reg(R_A1) = SPAWN_KIND;
    reg(R_A2) = SPAWN_CODE;
    reg(R_A3) = position;
    guest_regs.f[12] = SPAWN_SCALE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27bf0 em15_noop_a
KIT_BODY(em15_noop_a) {
  KIT_ENTER(em15_noop_a);
  KIT_RETURN();
}

// 0x09d27bf8 em15_noop_b
KIT_BODY(em15_noop_b) {
  KIT_ENTER(em15_noop_b);
  KIT_RETURN();
}

// 0x09d27c00 em15_clear_tilt
KIT_BODY(em15_clear_tilt) {
  KIT_ENTER(em15_clear_tilt);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_PITCH, 0);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_ROLL, 0);
  KIT_RETURN();
}

}  // namespace game::em15
