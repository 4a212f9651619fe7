// ResidentActorX's action group A: its dispatcher and twelve action routines (single motions, a
// random start, a timed loop with a closing motion, a clocked motion, a turn to face the target
// point, a half turn and the two actions of gauge 0). Each is a state machine on the step byte.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::game_task {
namespace {

using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 RANDOM_STREAM = 1;
constexpr u32 EVEN_START_MASK = 0x0E;
constexpr u32 LOOP_BASE = 30;
constexpr u32 LOOP_SPREAD = 60;
constexpr s32 CLOCK_LIMIT = 240;
constexpr u32 BLENDED_TIMER = 80;
constexpr u32 GAUGE0_MARK = 2;           // +1206 on every frame of the gauge-0 actions
constexpr u32 GAUGE0_REACTION = 2;       // +975 on every frame of the hold
constexpr u32 HOLD_EFFECT_TYPE = 11;
constexpr f32 HOLD_EFFECT_Z = std::bit_cast<f32>(0x41200000u);  // 10.0
constexpr u32 HALF_TURN_MARK = 2;        // +1216 on every frame of the half turn

// Steps 0 and 1 of the single-motion actions: start the motion, then end once it is over.
void start_step(u32 actor) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
}

}  // namespace

// The single-motion action F: motion (RECORD, BLEND, 0), ended when layer 0 is at its end.
#define RESX_PLAY_ONCE_BODY(F, RECORD, BLEND)                                      \
  KIT_BODY(F) {                                                                    \
    KIT_BEGIN(F);                                                                  \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);            \
    if (step_of(reg(R_S0)) == 0) {                                                 \
      start_step(reg(R_S0));                                                       \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), RECORD, BLEND, 0); \
    } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {                \
      KIT_CALL_NOADDR_WITH(2, resx_end_action, kit::reg(R_S0));                    \
    }                                                                              \
    KIT_FRAME_CLOSE();                                                             \
    KIT_RETURN();                                                                  \
    KIT_END();                                                                     \
  }

// 0x09ae0e68 resx_action_play_once_12: a0 = actor.
RESX_PLAY_ONCE_BODY(resx_action_play_once_12, 12, 6)
// 0x09ae0ed8 resx_action_play_once_17: a0 = actor.
RESX_PLAY_ONCE_BODY(resx_action_play_once_17, 17, 6)
// 0x09ae10c0 resx_action_play_once_11: a0 = actor.
RESX_PLAY_ONCE_BODY(resx_action_play_once_11, 11, 0)
// 0x09ae1130 resx_action_play_once_19: a0 = actor.
RESX_PLAY_ONCE_BODY(resx_action_play_once_19, 19, 6)

// 0x09ae0af8 resx_action_motion1_random_start: a0 = actor. Motion 1 from an even frame 0 to 14.
KIT_BODY(resx_action_motion1_random_start) {
  KIT_BEGIN(resx_action_motion1_random_start);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(1, eboot::random16);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 1, 0, reg(R_V0) & EVEN_START_MASK);
  } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae0b88 resx_action_motion1_blended: a0 = actor. Motion 1 with a blend of 10; the
// countdown it sets is read by nothing of this group.
KIT_BODY(resx_action_motion1_blended) {
  KIT_BEGIN(resx_action_motion1_blended);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, BLENDED_TIMER);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 1, 10, 0);
  } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae0bf8 resx_action_loop_then_close: a0 = actor. Motion 10 for 30 to 89 frames, then the
// closing motion 13.
KIT_BODY(resx_action_loop_then_close) {
  KIT_BEGIN(resx_action_loop_then_close);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(1, eboot::random16);
    kit::divu(reg(R_V0) & 0xFFFF, LOOP_SPREAD);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::add(LOOP_BASE, guest_regs.hi));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 10, 6, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 13, 6, 0);
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_over(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae0cd8 resx_action_motion7_clocked: a0 = actor. Motion 7 until the action clock +1012
// reaches 240.
KIT_BODY(resx_action_motion7_clocked) {
  KIT_BEGIN(resx_action_motion7_clocked);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 7, 6, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  } else if (step_of(reg(R_S0)) == 1 &&
             kit::as_signed(psp_load_u32(reg(R_S0) + MODEL_OBJECT_CLOCK)) >= CLOCK_LIMIT) {
    KIT_CALL_NOADDR_WITH(3, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae0d58 resx_action_face_point: a0 = actor, a1 = n. Turns toward the target point while
// motion 14 plays and ends on the n-th frame on which layer 0 is at its end. The guest gives no
// frame layout; 16 bytes: ra at +12, s1 (n) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout RESX_ACTION_FACE_POINT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resx_action_face_point) {
  KIT_BEGIN(resx_action_face_point);
  KIT_FRAME_OPEN(RESX_ACTION_FACE_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 14, 6, 0);
    KIT_CALL_NOADDR_WITH(2, yaw_between_points, kit::reg(R_S0), kit::reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    resx::turn_step(reg(R_S0), TURN_STEP_LIMIT);
    if (motion_over(reg(R_S0)) && !count_down(reg(R_S0))) KIT_CALL_NOADDR_WITH(3, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae0f48 resx_action_gauge0_hold: a0 = actor. Ends gauge 0 with motion 70 and holds for the
// count +1044 holds when the action begins, with its effect at the counter's phases, then asks
// for (0, 11) in mode 4. The guest gives no frame layout; 32 bytes: the effect's position vector
// at +0, s0 (the actor) at +16, ra at +20.
constexpr kit::frame_layout RESX_ACTION_GAUGE0_HOLD_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(resx_action_gauge0_hold) {
  KIT_BEGIN(resx_action_gauge0_hold);
  KIT_FRAME_OPEN(RESX_ACTION_GAUGE0_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = GAUGE0_REACTION;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE0_MARK);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 70, 0, 0);
    KIT_CALL_NOADDR_WITH(3, actor_gauge0_end, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_float(reg(R_SP) + 0, 0.0f);
    psp_store_float(reg(R_SP) + 4, 0.0f);
    psp_store_float(reg(R_SP) + 8, HOLD_EFFECT_Z);
    psp_store_float(reg(R_SP) + 12, 0.0f);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = HOLD_EFFECT_TYPE;
    reg(R_A2) = reg(R_SP);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(4, behaviour_call_by_state_phase);
    if (!count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S0), 0, 11, 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae1020 resx_action_gauge0_recover: a0 = actor. Raises gauge 0's threshold with motion 73,
// then asks for (0, 9) in mode 4.
KIT_BODY(resx_action_gauge0_recover) {
  KIT_BEGIN(resx_action_gauge0_recover);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, GAUGE0_MARK);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_gauge0_raise_threshold, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 73, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
    MONSTER_CHANGE_ACTION_NOADDR(3, kit::reg(R_S0), 0, 9, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae11a0 resx_action_about_face: a0 = actor. Half a turn at once, with motion 72.
KIT_BODY(resx_action_about_face) {
  KIT_BEGIN(resx_action_about_face);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, HALF_TURN_MARK);
  if (step_of(reg(R_S0)) == 0) {
    start_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 72, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), HALF_TURN));
  } else if (step_of(reg(R_S0)) == 1 && motion_over(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(2, resx_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae1238 resx_group_a_dispatch: a0 = actor. Records the pair in +1120/+1121, then runs the
// sub-action's case block through RESX_GROUP_A_CASES; every block leaves through the common
// return resx_group_a_return (0x09ae1354), into which the last one runs. 16 bytes: ra at +12.
constexpr kit::frame_layout RESX_GROUP_A_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resx_group_a_dispatch, inner(0x09ae127c), inner(0x09ae128c), inner(0x09ae129c), inner(0x09ae12ac),
            inner(0x09ae12bc), inner(0x09ae12cc), inner(0x09ae12dc), inner(0x09ae12ec), inner(0x09ae12fc),
            inner(0x09ae130c), inner(0x09ae131c), inner(0x09ae132c), inner(0x09ae133c), inner(0x09ae134c),
            inner(0x09ae1354));
KIT_BODY(resx_group_a_dispatch) {
  KIT_BEGIN(resx_group_a_dispatch);
  KIT_FRAME_OPEN(RESX_GROUP_A_DISPATCH_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= RESX_GROUP_A_CASE_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(RESX_GROUP_A_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae127c);
  KIT_CALL_NOADDR(1, resx_action_motion1_random_start);
  goto leave;
  KIT_LABEL(0x09ae128c);
  KIT_CALL_NOADDR(2, resx_action_motion1_blended);
  goto leave;
  KIT_LABEL(0x09ae129c);
  KIT_CALL_NOADDR(3, resx_action_loop_then_close);
  goto leave;
  KIT_LABEL(0x09ae12ac);
  KIT_CALL_NOADDR(4, resx_action_motion7_clocked);
  goto leave;
  KIT_LABEL(0x09ae12bc);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, resx_action_face_point);
  goto leave;
  KIT_LABEL(0x09ae12cc);
  KIT_CALL_NOADDR(6, resx_action_play_once_12);
  goto leave;
  KIT_LABEL(0x09ae12dc);
  KIT_CALL_NOADDR(7, resx_action_play_once_17);
  goto leave;
  KIT_LABEL(0x09ae12ec);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(8, resx_action_face_point);
  goto leave;
  KIT_LABEL(0x09ae12fc);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(9, resx_action_face_point);
  goto leave;
  KIT_LABEL(0x09ae130c);
  KIT_CALL_NOADDR(10, resx_action_play_once_11);
  goto leave;
  KIT_LABEL(0x09ae131c);
  KIT_CALL_NOADDR(11, resx_action_play_once_19);
  goto leave;
  KIT_LABEL(0x09ae132c);
  KIT_CALL_NOADDR(12, resx_action_gauge0_hold);
  goto leave;
  KIT_LABEL(0x09ae133c);
  KIT_CALL_NOADDR(13, resx_action_gauge0_recover);
  goto leave;
  KIT_LABEL(0x09ae134c);
  KIT_CALL(0x09ae134c, resx_action_about_face);  // returns into the common return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
