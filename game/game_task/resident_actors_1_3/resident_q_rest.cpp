// ResidentActorQ at rest: the return to its rest action by its rest variant, the per-frame turn
// toward its facing goal, the idle with random gestures from the game's table, the rest at the
// home point and the hop. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/resident_actors_1_3/resident_actor_q.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 TALK_MINOR = 3;
constexpr u32 TURN_RATE = 4004;
constexpr u32 TALK_TURN_RATE = 1820;
constexpr u32 AT_REST_FLAG = 0x1;  // in GAME_ACTOR_COLLISION_FLAGS
constexpr u32 IN_THE_AIR = 2;
constexpr f32 HOP_FRAME = 14.0f;
constexpr f32 HOP_SPEED = 4.0f;
constexpr f32 HOP_RISE = 6.0f;
constexpr u32 HOP_GRAVITY_FRAMES = 12;

u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 s) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, s); }
bool motion_over(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0; }
void set_at_rest_flag(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) | AT_REST_FLAG);
}

}  // namespace

// The 16-byte frame of the handlers: ra at +12, s1 at +8, s0 (the actor) at +4 (the guest gives
// no layout).
constexpr kit::frame_layout Q_REST_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x09afaab0 resident_q_return_to_rest: a0 = the actor, a1 = the keep flag (its low byte), a2 and
// a3 = the motion's arguments. Unless kept, the rest action of the rest variant and its motion
// (not restarted when it runs). 16-byte frame: ra at +12, s2 (a3) at +8, s1 (a2) at +4, s0 (the
// actor) at +0 (the guest gives no layout).
constexpr kit::frame_layout RESIDENT_Q_RETURN_TO_REST_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_q_return_to_rest) {
  KIT_BEGIN(resident_q_return_to_rest);
  KIT_FRAME_OPEN(RESIDENT_Q_RETURN_TO_REST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S2) = reg(R_A3) & 0xFFFF;
  if ((reg(R_A1) & 0xFF) == 0) {
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
    reg(R_V0) = psp_load_u16(reg(R_S0) + RESIDENT_Q_REST_VARIANT);
    if (reg(R_V0) <= 2) {
      KIT_CALL_NOADDR_WITH(1, actor_change_action_seeded, reg(R_S0), 0, reg(R_V0) == 0 ? 0 : (reg(R_V0) == 1 ? 10 : 6));
      {
        const u32 variant = psp_load_u16(reg(R_S0) + RESIDENT_Q_REST_VARIANT);
        const u32 record = variant == 0 ? 1 : (variant == 1 ? 13 : 5);
        if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != 1000 + record) {
          KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), record, reg(R_S1), reg(R_S2));
        }
      }
    }
  }
  set_at_rest_flag(reg(R_S0));
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_AT_REST, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afabd8 resident_q_turn_step: a0 = the actor. The yaw turns the shorter way toward the facing
// goal, 1820 a frame in the talk action (0, 3), else 4004, and snaps to it once within a step. The
// actor in s0.
constexpr kit::frame_layout RESIDENT_Q_TURN_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_q_turn_step) {
  KIT_BEGIN(resident_q_turn_step);
  KIT_FRAME_OPEN(RESIDENT_Q_TURN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  reg(R_A2) = TALK_MINOR;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  {
    const u32 rate = reg(R_V0) != 0 ? TALK_TURN_RATE : TURN_RATE;
    const u32 goal = psp_load_u16(reg(R_S0) + GAME_ACTOR_HOME_YAW);
    const u32 yaw = psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW);
    const u32 diff = kit::sub(goal, yaw) & 0xFFFF;
    u32 turned;
    if ((kit::add(diff, rate) & 0xFFFF) < 2 * rate) {
      turned = goal;
    } else {
      turned = (diff < 0x8000 ? kit::add(yaw, rate) : kit::sub(yaw, rate)) & 0xFFFF;
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, turned);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afac70 resident_q_idle_table_gestures: a0 = the actor. The rest (0, 0): motion 1 for 60 to
// 187 frames, then (seven times in eight) a gesture of the game's table; a talk request of the
// player in reach hands over to (0, 3).
KIT_BODY(resident_q_idle_table_gestures) {
  KIT_BEGIN(resident_q_idle_table_gestures);
  KIT_FRAME_OPEN(Q_REST_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resident_q_player_in_reach);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    if (psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_NO_START_MENU) != 0) {
      psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_AT_REST, 0);
      KIT_CALL_NOADDR_WITH(3, actor_change_action_seeded, reg(R_S0), 0, TALK_MINOR);
      KIT_FRAME_RETURN();
    }
  }
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (reg(R_V0) & 0x7F) + 60);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != 1001) {
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S0), 1, 2, 0);
    }
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    if (!kit::slt(0, psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER))) {
      KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 7) == 0) {
        KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (reg(R_V0) & 0x7F) + 60);
      } else {
        KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
        kit::divu(reg(R_V0), 3);
        KIT_CALL_NOADDR_WITH(9, actor_set_motion, reg(R_S0), psp_load_u32(IDLE_GESTURES + 4 * guest_regs.hi), 2, 0);
        set_step(reg(R_S0), 2);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) set_step(reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afae30 resident_q_rest_at_home: a0 = the actor. Placed back at home with motion 2 (unless
// it runs), then (0, 2) as soon as the player is in reach.
KIT_BODY(resident_q_rest_at_home) {
  KIT_BEGIN(resident_q_rest_at_home);
  KIT_FRAME_OPEN(Q_REST_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~AT_REST_FLAG);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != 1002) {
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION + i, psp_load_float(reg(R_S0) + RESIDENT_ACTOR_Q_HOME_POSITION + i));
      }
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_Q_HOME_YAW));
      psp_store_u16(reg(R_S0) + GAME_ACTOR_HOME_YAW, psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_Q_HOME_YAW));
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 2, 2, 0);
    }
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, resident_q_player_in_reach);
    if (reg(R_V0) == 1) {
      set_at_rest_flag(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_change_action_seeded, reg(R_S0), 0, 2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afaf18 resident_q_hop: a0 = the actor. Motion 3; at its frame 14 a leap forward (4.0 along
// the facing, 6.0 up, gravity over 12 frames); on landing motion 4, then motion 1 and the rest.
KIT_BODY(resident_q_hop) {
  KIT_BEGIN(resident_q_hop);
  KIT_FRAME_OPEN(Q_REST_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 3, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, IN_THE_AIR);
    psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_Q_GESTURE_PLAYING, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = HOP_FRAME;
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S0), 2);
      // Along the facing: the z of the world matrix's x and z axis rows.
      psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY, HOP_SPEED * psp_load_float(reg(R_S0) + SCENE_OBJECT_WORLD + 8));
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, HOP_RISE);
      psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, HOP_SPEED * psp_load_float(reg(R_S0) + SCENE_OBJECT_WORLD + 40));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::actor_clear_acceleration);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = HOP_GRAVITY_FRAMES;
      KIT_CALL_NOADDR(4, eboot::actor_set_jump_gravity);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, eboot::object_motion_step);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) <= 0.0f &&
        psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S0), 3);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), 4, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (motion_over(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), 1, 6, 0);
      KIT_CALL_NOADDR_WITH(8, actor_change_action_seeded, reg(R_S0), 0, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
