// The em54 monster's set-action routine of group 0: motion speed 1.0, the preparation of the
// action number (gauges settled, healing, the timed state flag, the stage byte; two may substitute
// action 3 and one may abandon the request for a group-3 action), then the change of action. Game
// thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 PREPARATIONS = 29;
constexpr u32 SUBSTITUTE = 3;
constexpr u32 SLOT_TRIPLE = 10000;
constexpr u32 ABANDON_GROUP = 3, ABANDON_ACTION = 1, ABANDON_MODE = 1;

}  // namespace

// 0x09d1f568 em54_set_action_group0: a0 the actor, a1 the action number (its low halfword
// selects the preparation), a2 the change mode. The preparations 0x09d1f5bc .. 0x09d1f7e4 are
// entered through the table with a0 = the actor and a1 = its work block; 0x09d1f7e8 is the tail
// and 0x09d1f7fc the restore. 16-byte frame: s0 (mode) +0, s1 (action number) +4, s2 (actor) +8,
// ra +12.
constexpr kit::frame_layout EM54_SET_ACTION_GROUP0_FRAME{
    16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em54_set_action_group0, inner(0x09d1f5bc), inner(0x09d1f5d4), inner(0x09d1f5fc), inner(0x09d1f618),
            inner(0x09d1f634), inner(0x09d1f688), inner(0x09d1f698), inner(0x09d1f6a8), inner(0x09d1f6b8),
            inner(0x09d1f6c8), inner(0x09d1f6d8), inner(0x09d1f6e8), inner(0x09d1f72c), inner(0x09d1f798),
            inner(0x09d1f7a8), inner(0x09d1f7bc), inner(0x09d1f7d4), inner(0x09d1f7e4), inner(0x09d1f7e8),
            resume(0x09d1f7fc));
KIT_BODY(em54_set_action_group0) {
  KIT_BEGIN(em54_set_action_group0);
  KIT_FRAME_OPEN(EM54_SET_ACTION_GROUP0_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if ((reg(R_S1) & 0xFFFF) >= PREPARATIONS) goto tail;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S2) + EM54_MONSTER_WORK_BLOCK;
  KIT_JUMP(psp_load_u32(EM54_GROUP0_PREPARATIONS + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1f5bc);  // status 1: action 3
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == 1) reg(R_S1) = SUBSTITUTE;
  goto tail;
  KIT_LABEL(0x09d1f5d4);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_halfword_1908_clear_bit, reg(R_S2), 0);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 0);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_reset_gauge_block_b, reg(R_S2), reg(R_A1));
  KIT_CALL_NOADDR_WITH(3, em54_state_flag_set, reg(R_S2), 0);
  goto tail;
  KIT_LABEL(0x09d1f5fc);
  KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge0_end, reg(R_S2), reg(R_A1));
  KIT_CALL_NOADDR_WITH(5, em54_state_flag_set, reg(R_S2), 0);
  goto tail;
  KIT_LABEL(0x09d1f618);
  KIT_CALL_NOADDR_WITH(6, game_task::actor_gauge1_end, reg(R_S2), reg(R_A1));
  KIT_CALL_NOADDR_WITH(7, em54_state_flag_set, reg(R_S2), 0);
  goto tail;
  KIT_LABEL(0x09d1f634);
  KIT_CALL_NOADDR_WITH(8, game_task::actor_halfword_1908_clear_bit, reg(R_S2), 0);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 0);
  KIT_CALL_NOADDR_WITH(9, game_task::actor_add_hp_clamped, reg(R_S2),
                       kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16( psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS_MAX)))) * 0.05f));
  KIT_CALL_NOADDR_WITH(10, game_task::actor_add_clamped_1172, reg(R_S2),
                       psp_load_u32(reg(R_S2) + GAME_ACTOR_COUNTER_A_LIMIT));
  KIT_CALL_NOADDR_WITH(11, game_task::actor_set_bytes_1324_1352, reg(R_S2), reg(R_A1));
  goto tail;
  KIT_LABEL(0x09d1f688);
  KIT_CALL_NOADDR_WITH(12, game_task::actor_gauge2_raise_threshold, reg(R_S2), reg(R_A1));
  goto tail;
  KIT_LABEL(0x09d1f698);
  KIT_CALL_NOADDR_WITH(13, game_task::actor_reset_gauge_block, reg(R_S2), reg(R_A1));
  goto tail;
  KIT_LABEL(0x09d1f6a8);
  KIT_CALL_NOADDR_WITH(14, game_task::actor_gauge0_raise_threshold, reg(R_S2), reg(R_A1));
  goto tail;
  KIT_LABEL(0x09d1f6b8);
  KIT_CALL_NOADDR_WITH(15, game_task::actor_select_slot_triple, reg(R_S2), SLOT_TRIPLE);
  goto tail;
  KIT_LABEL(0x09d1f6c8);
  KIT_CALL_NOADDR_WITH(16, game_task::actor_gauge1_raise_threshold, reg(R_S2), reg(R_A1));
  goto tail;
  KIT_LABEL(0x09d1f6d8);
  KIT_CALL_NOADDR_WITH(17, game_task::actor_gauge3_raise_threshold, reg(R_S2), reg(R_A1));
  goto tail;
  KIT_LABEL(0x09d1f6e8);
  KIT_CALL_NOADDR_WITH(18, game_task::actor_add_hp_clamped, reg(R_S2),
                       kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16( psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS_MAX)))) * 0.05f));
  KIT_CALL_NOADDR_WITH(19, game_task::actor_add_clamped_1176, reg(R_S2),
                       psp_load_u32(reg(R_S2) + GAME_ACTOR_COUNTER_B_LIMIT));
  KIT_CALL_NOADDR_WITH(20, game_task::actor_set_bytes_1323_1353, reg(R_S2), reg(R_A1));
  goto tail;
  KIT_LABEL(0x09d1f72c);  // the flag on, or with a target and the flag on: abandon or action 3
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CONTROLLED) == 0 || psp_load_u8(reg(R_S2) + EM54_MONSTER_TIMED_FLAG) == 0) {
    KIT_CALL_NOADDR_WITH(21, em54_state_flag_set, reg(R_S2), 1);
    goto tail;
  }
  {
    const u32 kind = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
    if (kind != 54 && kind != 60) {
      reg(R_S1) = SUBSTITUTE;
      goto tail;
    }
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = ABANDON_GROUP;
  reg(R_A2) = ABANDON_ACTION;
  reg(R_A3) = ABANDON_MODE;
  KIT_CALL_TO_NOADDR(22, psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_ACTION_CHANGE));
  goto restore;
  KIT_LABEL(0x09d1f798);
  KIT_CALL_NOADDR_WITH(23, em54_state_flag_set, reg(R_S2), 1);
  goto tail;
  KIT_LABEL(0x09d1f7a8);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_STAGE_VARIANT, 1);
  KIT_CALL_NOADDR_WITH(24, em54_state_flag_set, reg(R_S2), 1);
  goto tail;
  KIT_LABEL(0x09d1f7bc);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_STAGE_VARIANT, 2);
  KIT_CALL_NOADDR_WITH(25, em54_state_flag_set, reg(R_S2), 1);
  goto tail;
  KIT_LABEL(0x09d1f7d4);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_STAGE_VARIANT, 3);
  KIT_CALL_NOADDR_WITH(26, em54_state_flag_set, reg(R_S2), 1);
tail:
  KIT_LABEL(0x09d1f7e4, 0x09d1f7e8);  // no preparation; the change of action
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09d1f7f4, game_task::actor_change_action);  // resumes at 0x09d1f7fc: the restore
restore:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
