// The em07 monster's action dispatch (the routine of its action group, once per call), its
// change_action method with the four group starters, and the common end of its actions.
// Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {

constexpr u32 GROUP_COUNT = 8;
constexpr u32 CHANGE_GROUP_COUNT = 7;
constexpr u32 FLAGS_RESET_NUMBER = 153;
constexpr u32 QUARTER_TURN = 16384;
constexpr u32 THREE_QUARTERS = 49152;
constexpr u32 DISTANCE_FLAGS = 6;
constexpr f32 DISTANCE_REACH = 500.0f;
constexpr u32 FLAG_WORD_BIT_1 = 2;

void normal_speed(u32 monster) { psp_store_float(monster + GAME_ACTOR_MOTION_SPEED, 1.0f); }

// a1 = number, a2 = mode on entry; leaves a0 the monster, a1 = group, a2 = number, a3 = mode.
void group_arguments(u32 group) {
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = group;
}

}  // namespace

// 0x09d1e298 em07_action_dispatch: a0 the monster. 16-byte frame, ra +12. The cases
// 0x09d1e2cc .. 0x09d1e33c (groups 0 to 7) each run the group's routine with a0 unchanged and go
// on at 0x09d1e344 (ra reloaded), 0x09d1e348 pops the frame.
KIT_ENTRIES(em07_action_dispatch, inner(0x09d1e2cc), inner(0x09d1e2dc), inner(0x09d1e2ec), inner(0x09d1e2fc),
            inner(0x09d1e30c), inner(0x09d1e31c), inner(0x09d1e32c), inner(0x09d1e33c), resume(0x09d1e344),
            inner(0x09d1e348));
constexpr kit::frame_layout FRAME_OF_EM07_ACTION_DISPATCH{16, {{R_RA, 12}}};
KIT_BODY(em07_action_dispatch) {
  KIT_BEGIN(em07_action_dispatch);
  KIT_FRAME_OPEN(FRAME_OF_EM07_ACTION_DISPATCH);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) < GROUP_COUNT) {
    KIT_JUMP(psp_load_u32(EM07_GROUP_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));
  }
  goto reload;

  KIT_LABEL(0x09d1e2cc);
  KIT_CALL_NOADDR(1, em07_group0_action_dispatch);
  goto reload;
  KIT_LABEL(0x09d1e2dc);
  KIT_CALL_NOADDR(2, em07_group1_dispatch);
  goto reload;
  KIT_LABEL(0x09d1e2ec);
  KIT_CALL_NOADDR(3, em07_action_none);
  goto reload;
  KIT_LABEL(0x09d1e2fc);
  KIT_CALL_NOADDR(4, em07_group3_action_dispatch);
  goto reload;
  KIT_LABEL(0x09d1e30c);
  KIT_CALL_NOADDR(5, em07_group4_action_dispatch);
  goto reload;
  KIT_LABEL(0x09d1e31c);
  KIT_CALL_NOADDR(6, em07_group5_action_dispatch);
  goto reload;
  KIT_LABEL(0x09d1e32c);
  KIT_CALL_NOADDR(7, em07_group6_action_dispatch);
  goto reload;
  KIT_LABEL(0x09d1e33c);
  KIT_CALL(0x09d1e33c, em07_group6_action_dispatch);  // its return is the reload at 0x09d1e344
reload:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1e348);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e350 em07_change_action: a0 the monster, a1 group, a2 number, a3 mode. 32-byte frame:
// s0 (monster) +12, s1 (group) +16, s2 (number) +20, s3 (mode) +24, ra +28. The group cases are
// entered by the jump table with those registers; 0x09d1e46c takes the new motion speed in f0.
KIT_ENTRIES(em07_change_action, inner(0x09d1e3d0), inner(0x09d1e3e8), inner(0x09d1e400), inner(0x09d1e418),
            inner(0x09d1e430), inner(0x09d1e468), inner(0x09d1e46c), inner(0x09d1e484), inner(0x09d1e488));
constexpr kit::frame_layout FRAME_OF_EM07_CHANGE_ACTION{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em07_change_action) {
  KIT_BEGIN(em07_change_action);
  KIT_FRAME_OPEN(FRAME_OF_EM07_CHANGE_ACTION);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto reload;
  }
  if ((reg(R_S1) & 0xFFFF) >= CHANGE_GROUP_COUNT) goto reload;
  KIT_JUMP(psp_load_u32(EM07_CHANGE_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1e3d0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(2, em07_start_group0_action);
  goto reload;
  KIT_LABEL(0x09d1e3e8);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(3, em07_start_group1_action);
  goto reload;
  KIT_LABEL(0x09d1e400);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(4, em07_start_group2_action);
  goto reload;
  KIT_LABEL(0x09d1e418);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(5, em07_start_group3_action);
  goto reload;

  KIT_LABEL(0x09d1e430);  // group 6: its pre-steps
  reg(R_A0) = reg(R_S0);
  if ((reg(R_S2) & 0xFFFF) == FLAGS_RESET_NUMBER) {
    KIT_CALL_NOADDR(6, game_task::actor_action_flags_reset);
  } else if ((reg(R_S2) & 0xFFFF) == 0) {
    KIT_CALL_NOADDR(7, game_task::actor_reset_size_percent);
  }
  KIT_LABEL(0x09d1e468);  // groups 4 and 5, and the end of group 6
  guest_regs.f[0] = 1.0f;
  KIT_LABEL(0x09d1e46c);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(8, game_task::actor_change_action);

reload:
  KIT_LABEL(0x09d1e484);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1e488);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e518 em07_start_group0_action: a0 the monster, a1 number, a2 mode.
KIT_BODY(em07_start_group0_action) {
  KIT_BEGIN(em07_start_group0_action);
  normal_speed(reg(R_A0));
  group_arguments(0);
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1e6f8 em07_start_group2_action: a0 the monster, a1 number, a2 mode.
KIT_BODY(em07_start_group2_action) {
  KIT_BEGIN(em07_start_group2_action);
  normal_speed(reg(R_A0));
  group_arguments(2);
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1e710 em07_start_group3_action: a0 the monster, a1 number, a2 mode.
KIT_BODY(em07_start_group3_action) {
  KIT_BEGIN(em07_start_group3_action);
  normal_speed(reg(R_A0));
  group_arguments(3);
  KIT_TAIL(game_task::actor_change_action);
  KIT_END();
}

// 0x09d1e530 em07_start_group1_action: a0 the monster, a1 number, a2 mode. Numbers 1 and 19 turn
// into 0 and 18 when the target point lies within a quarter turn of the facing. 16-byte frame:
// s0 (monster) +0, s1 (number) +4, s2 (mode) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em07_start_group1_action);
KIT_BODY(em07_start_group1_action) {
  KIT_BEGIN(em07_start_group1_action);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  normal_speed(reg(R_S0));
  {
    const u32 n = reg(R_S1) & 0xFFFF;
    if (n != 0 && n != 16 && n != 17 && n != 1 && n != 19) goto change;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = DISTANCE_FLAGS;
  guest_regs.f[12] = DISTANCE_REACH;
  guest_regs.f[13] = 0.0f;
  KIT_CALL_NOADDR(1, game_task::actor_approach_begin);
  if ((reg(R_S1) & 0xFFFF) != 1 && (reg(R_S1) & 0xFFFF) != 19) goto change;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(2, game_task::yaw_between_points);
  {
    const u32 d = kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
    if (d <= QUARTER_TURN || d >= THREE_QUARTERS) reg(R_S1) = (reg(R_S1) & 0xFFFF) == 1 ? 0u : 18u;
  }

change:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(3, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ec00 em07_end_action: a0 the monster; back to a neutral group-0 action by the stance.
// 16-byte frame, ra +12.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_ENTRIES(em07_end_action);
KIT_BODY(em07_end_action) {
  KIT_BEGIN(em07_end_action);
  KIT_FRAME_OPEN(FRAME_16_RA);
  normal_speed(reg(R_A0));
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) == 0) {
    MONSTER_CHANGE_ACTION_NOADDR(1, reg(R_A0), 0, 4, 0);
  } else {
    psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 1);
    MONSTER_CHANGE_ACTION_NOADDR(2, reg(R_A0), 0, 1, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
