// The em40 action run and action start: the run switch on the current action group (through the
// overlay's table of case entries), the start switch on the requested group, and the start
// routines of groups 0 and 1, which prepare what the new action's handler reads and make the
// action current. Guest code: only with the CPU token.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/action_dispatch/monster_action_dispatch.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

constexpr u32 GROUP_COUNT = 8;
constexpr f32 NORMAL_SPEED = 1.0f;
constexpr u32 HOVER_NUMBER = 16;             // group 5: hovering at the area's height
constexpr u32 REPLACE_NUMBER = 3;            // group 6: re-placed from the area table
constexpr u32 KIND_ROW = 0;

// em40_begin_action: 32-byte frame, s0 (actor) +0, s1 (group) +4, s2 (number) +8, s3 (mode) +12,
// ra +16.
constexpr u32 BEGIN_FRAME = 32, BEGIN_S0 = 0, BEGIN_S1 = 4, BEGIN_S2 = 8, BEGIN_S3 = 12, BEGIN_RA = 16;
// The exit reloads ra before the inner entry 0x09d1b74c and s3..s0 after it.
constexpr kit::frame_layout BEGIN_LAYOUT{BEGIN_FRAME, {{R_RA, BEGIN_RA}, {R_S0, BEGIN_S0}, {R_S1, BEGIN_S1},
                                                       {R_S2, BEGIN_S2}, {R_S3, BEGIN_S3}}};
void set_speed(u32 actor, f32 speed) { psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, speed); }

}  // namespace

// 0x09d1b4d8 em40_run_action: a0 the actor. Notes the pair being run in +1120/+1121 and runs the
// group's handler switch through the case entries 0x09d1b51c .. 0x09d1b58c (a group of 8 or more
// runs nothing); 0x09d1b594 reloads ra and 0x09d1b598 releases the 16-byte frame (ra +12).
KIT_ENTRIES(em40_run_action, inner(0x09d1b51c), inner(0x09d1b52c), inner(0x09d1b53c), inner(0x09d1b54c),
            inner(0x09d1b55c), inner(0x09d1b56c), inner(0x09d1b57c), inner(0x09d1b58c), resume(0x09d1b594),
            inner(0x09d1b598));
KIT_BODY(em40_run_action) {
  KIT_BEGIN(em40_run_action);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, forms::action_group(reg(R_A0)));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, forms::action_number(reg(R_A0)));
  MONSTER_ACTION_DISPATCH_HEAD(EM40_RUN_CASES);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1b51c, 1, em40_action_switch_group0);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1b52c, 2, em40_action_group1_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1b53c, 3, em40_action_group2_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1b54c, 4, em40_action_group3_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1b55c, 5, em40_action_group4_dispatch);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1b56c, 6, psp_func_09D28C48);
  MONSTER_ACTION_DISPATCH_CASE(0x09d1b57c, 7, psp_func_09D28CD8);
  MONSTER_ACTION_DISPATCH_TAIL(0x09d1b58c, psp_func_09D28D60, 0x09d1b598);
  KIT_END();
}

// 0x09d1b5a0 em40_begin_action: a0 the actor, a1 the group, a2 the number, a3 the mode (the
// arguments of the virtual action change), kept in s0..s3. The case entries 0x09d1b62c ..
// 0x09d1b730 start the requested group; 0x09d1b748 reloads ra, 0x09d1b74c restores the rest and
// returns. The speed value of 0x09d1b730 is in f0.
KIT_ENTRIES(em40_begin_action, inner(0x09d1b62c), inner(0x09d1b644), inner(0x09d1b65c), inner(0x09d1b674),
            inner(0x09d1b68c), inner(0x09d1b6a4), inner(0x09d1b6fc), inner(0x09d1b72c), inner(0x09d1b730),
            resume(0x09d1b748), inner(0x09d1b74c));
KIT_BODY(em40_begin_action) {
  KIT_BEGIN(em40_begin_action);
  KIT_FRAME_OPEN(BEGIN_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto begin_exit;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = KIND_ROW;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  if ((reg(R_S1) & 0xFFFF) >= GROUP_COUNT) goto begin_exit;
  KIT_JUMP(psp_load_u32(EM40_BEGIN_CASES + 4 * (reg(R_S1) & 0xFFFF)));

#define EM40_BEGIN_GROUP(LABEL, N, ROUTINE) \
  KIT_LABEL(LABEL);                         \
  reg(R_A0) = reg(R_S0);                    \
  reg(R_A1) = reg(R_S2);                    \
  reg(R_A2) = reg(R_S3);                    \
  KIT_CALL_NOADDR(N, ROUTINE);              \
  goto begin_exit
  EM40_BEGIN_GROUP(0x09d1b62c, 3, em40_begin_action_group0);
  EM40_BEGIN_GROUP(0x09d1b644, 4, em40_begin_action_group1);
  EM40_BEGIN_GROUP(0x09d1b65c, 5, em40_begin_action_group2);
  EM40_BEGIN_GROUP(0x09d1b674, 6, em40_begin_action_group3);
  EM40_BEGIN_GROUP(0x09d1b68c, 7, em40_begin_action_group4);
#undef EM40_BEGIN_GROUP

  KIT_LABEL(0x09d1b6a4);  // group 5
  if ((reg(R_S2) & 0xFFFF) == HOVER_NUMBER) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, forms::AIRBORNE);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                  psp_load_u32(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
  }
  set_speed(reg(R_S0), NORMAL_SPEED);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(8, game_task::actor_change_action);
  goto begin_exit;

  KIT_LABEL(0x09d1b6fc);  // group 6
  if ((reg(R_S2) & 0xFFFF) == REPLACE_NUMBER) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(9, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(10, game_task::actor_place_at_spawn);
    }
  }
  KIT_LABEL(0x09d1b72c);
  guest_regs.f[0] = NORMAL_SPEED;
  KIT_LABEL(0x09d1b730);  // f0 = the speed value
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, guest_regs.f[0]);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL(0x09d1b740, game_task::actor_change_action);
begin_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1b74c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
