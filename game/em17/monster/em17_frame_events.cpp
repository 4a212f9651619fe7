// The em17 frame-event steps (a sound at a joint, or a camera effect, when layer 0 passes a cue's
// frame) and the small operations the game reaches through the em17 actor's operation pointers:
// the periodic class-0x06 object, the class-0x18 object with the group-4 reaction, the empty
// operation and two yes/no tests. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_monster.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// The frame steps keep a 16-byte frame: s0 (the monster) +0, s1 +4, s2 +8, ra +12.
constexpr u32 S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;
// em17_periodic_class06_spawn keeps 32 bytes: the position (four floats) +16, ra +12.
constexpr u32 SPAWN_FRAME = 32, SPAWN_POSITION = 16;
constexpr u32 SOUND_JOINT_A = 20, SOUND_JOINT_B = 26, SOUND_SHIFT = 53;
constexpr u32 CLASS06_EVERY = 60, CLASS06_TYPE = 3, CLASS06_BYTE = 34;
constexpr f32 CLASS06_HEIGHT = 100.0f, CLASS06_SIZE = 2.0f;
constexpr u32 CLASS18_MARK = 10, CLASS18_BYTE = 2, CLASS18_H1 = 34;
constexpr f32 CLASS18_F1 = 150.0f, CLASS18_F2 = 3.0f;
constexpr u32 CHANGE_BLOCKED = 8;  // in GAME_ACTOR_GAUGE_FULL
constexpr u32 AIR_STANCE = 2;

// The cue's frame as layer 0 is tested for it: frame 2 scaled by a motion speed other than 1.0.
void cue_frame_args(u32 m, u32 frame) {
  f32 f = static_cast<f32>(kit::as_signed(frame));
  const f32 speed = psp_load_float(m + GAME_ACTOR_MOTION_SPEED);
  if (speed != 1.0f && f == 2.0f) f = 2.0f * speed;
  frame_args(m, f);
}
// The frame steps' 16-byte frame: ra, s0 (the monster), s1 and s2 (a2, a3).
constexpr kit::frame_layout EVENT_FRAME{16, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}}};
void take_arguments() {
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
}

}  // namespace

// 0x09d278d0 em17_frame_joint_sound: a0 the monster, a1 the cue's frame, a2 the sound, a3 the
// joint. While +1963 is 1 the sounds at joints 20 and 26 shift by 53, and sounds 7 to 18 there
// play nothing.
KIT_BODY(em17_frame_joint_sound) {
  KIT_BEGIN(em17_frame_joint_sound);
  KIT_FRAME_OPEN(EVENT_FRAME);
  take_arguments();
  cue_frame_args(reg(R_S0), reg(R_A1));
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    if (psp_load_u8(reg(R_S0) + EM17_MONSTER_OVER_MARKED_FLOOR) == 1 &&
        (reg(R_S2) == SOUND_JOINT_A || reg(R_S2) == SOUND_JOINT_B)) {
      if (reg(R_S1) >= 7 && reg(R_S1) <= 18) goto done;
      reg(R_S1) = kit::add(reg(R_S1), SOUND_SHIFT);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_joint_sound);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d279d0 em17_frame_camera_effect: a0 the monster, a1 the cue's frame, a2 the camera effect.
KIT_BODY(em17_frame_camera_effect) {
  KIT_BEGIN(em17_frame_camera_effect);
  KIT_FRAME_OPEN(EVENT_FRAME);
  take_arguments();
  cue_frame_args(reg(R_S0), reg(R_A1));
  KIT_CALL_NOADDR(1, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    camera_args(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(2, eboot::camera_shake_from_actor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27a60 em17_periodic_class06_spawn: a0 the monster. A class-0x06 object 100 above the
// origin on every 60th counter value.
constexpr kit::frame_layout FRAME_SPAWN_FRAME_RA{SPAWN_FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em17_periodic_class06_spawn) {
  KIT_BEGIN(em17_periodic_class06_spawn);
  KIT_FRAME_OPEN(FRAME_SPAWN_FRAME_RA);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % CLASS06_EVERY == 0) {
    {
      const u32 position = kit::add(reg(R_SP), SPAWN_POSITION);
      psp_store_float(position, 0.0f);
      psp_store_float(position + 4, CLASS06_HEIGHT);
      psp_store_float(position + 8, 0.0f);
      psp_store_float(position + 12, 0.0f);
    }
    reg(R_A1) = CLASS06_TYPE;
    reg(R_A2) = CLASS06_BYTE;
    reg(R_A3) = kit::add(reg(R_SP), SPAWN_POSITION);
    guest_regs.f[12] = CLASS06_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27ac0 em17_spawn_class18_then_group4: a0 the monster. The class-0x18 object with the kind's
// hold time, then, on the controlling machine unless the reaction bytes or bit 3 of +1314 say
// otherwise, action (4, 9) in the air or (4, 10) with mode 2.
KIT_BODY(em17_spawn_class18_then_group4) {
  KIT_BEGIN(em17_spawn_class18_then_group4);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, CLASS18_MARK);
  reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                                       ACTOR_KIND_PARAMS_HOLD_TIME));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS18_BYTE;
  reg(R_A2) = CLASS18_H1;
  guest_regs.f[12] = CLASS18_F1;
  guest_regs.f[13] = CLASS18_F2;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (!controlled(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
  if (reg(R_V0) == 1 || (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & CHANGE_BLOCKED) != 0) goto done;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  KIT_CALL_TO_NOADDR(3, change_args(reg(R_S0), 4, psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIR_STANCE ? 9 : 10, 2));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27bb8 em17_noop: returns at once.
KIT_BODY(em17_noop) {
  KIT_ENTER(em17_noop);
  KIT_RETURN();
}

// 0x09d27bc0 em17_action_posture_test: a0 the monster; v0 = 0 in actions (4, 12), (4, 13) and
// (4, 17) to (4, 20), in the air or with +1401 set, else 1.
KIT_BODY(em17_action_posture_test) {
  KIT_ENTER(em17_action_posture_test);
  {
    const u32 m = reg(R_A0), index = index_of(m);
    const bool held = group_of(m) == 4 && (index == 12 || index == 13 || (index >= 17 && index <= 20));
    const bool no = held || psp_load_u8(m + GAME_ACTOR_GROUND) == AIR_STANCE || psp_load_u8(m + GAME_ACTOR_PART_STATE) != 0;
    reg(R_V0) = no ? 0 : 1;
  }
  KIT_RETURN();
}

// 0x09d27ca0 em17_flag_1458_test: a0 the monster, a1 the selector; v0 = 1 when the selector's low
// byte is 0 and +1458 is set, else 0.
KIT_BODY(em17_flag_1458_test) {
  KIT_ENTER(em17_flag_1458_test);
  reg(R_V0) = (reg(R_A1) & 0xFF) == 0 && psp_load_u8(reg(R_A0) + GAME_ACTOR_BYTE_1458) != 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::em17
