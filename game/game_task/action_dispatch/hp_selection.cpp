// The multi-way selection of the action script by the actor's hit points in percent (28): the
// first branch whose value is above the percentage runs. Runs on the game task's guest thread
// only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/selection_block.h"
#include "game_records/eboot/game_actor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 OP_SELECT_HP = 28;

// The low byte of hit points x 100 / maximum, truncated toward zero (the divider's answer for a
// maximum of 0).
u32 hp_percent(u32 actor) {
  kit::div(kit::mul(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS)), 100),
           kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX)));
  return guest_regs.lo & 0xFF;
}

}  // namespace

// a0 = actor, a1 = the sub-code; v0 = the next position. The actor in s3, the position in a1, N in
// s1, the value's index in s2, the percentage and then the scan flag in s0.
// 0x09abed10 action_select_by_hp_percent
constexpr kit::frame_layout ACTION_SELECT_BY_HP_PERCENT_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(action_select_by_hp_percent, inner(0x09abeda4), inner(0x09abedf4), inner(0x09abedf8), inner(0x09abee44),
            inner(0x09abee48));
KIT_BODY(action_select_by_hp_percent) {
  KIT_BEGIN(action_select_by_hp_percent);
  KIT_FRAME_OPEN(ACTION_SELECT_BY_HP_PERCENT_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  if (kit::reg(R_V1) == SELECT_SUB_BRANCH || kit::reg(R_V1) == SELECT_SUB_DEFAULT) {
    kit::reg(R_A1) = kit::reg(R_A1) + (kit::reg(R_V1) == SELECT_SUB_BRANCH ? 2 : 1);
    goto flag;
  }
  if (kit::reg(R_V1) != SELECT_SUB_OPEN) {
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
    goto tail;
  }
  kit::reg(R_S0) = hp_percent(kit::reg(R_S3));
  kit::reg(R_S1) = psp_load_u8(kit::reg(R_A1) + 1);
  if (kit::reg(R_S1) == 0) {
    kit::reg(R_A1) = kit::reg(R_A1) + 4;
    goto tail;
  }
  kit::reg(R_S2) = 0;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1) + 4);
  kit::reg(R_A1) = kit::reg(R_A1) + 5;
  KIT_LABEL(0x09abeda4);  // the choice loop: a value above the percentage takes its branch
  for (;;) {
    if (kit::reg(R_S0) < kit::reg(R_V1)) goto reload;
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A2) = OP_SELECT_HP;
    kit::reg(R_A3) = SELECT_SUB_END;
    KIT_CALL_NOADDR(1, actor_logic_helper);
    kit::reg(R_A1) = kit::reg(R_V0);
    if (psp_load_u8(kit::reg(R_A1) + 1) != SELECT_SUB_BRANCH || kit::reg(R_S2) + 1 >= kit::reg(R_S1)) {
      kit::reg(R_A1) = kit::reg(R_A1) + 2;
      goto reload;
    }
    kit::reg(R_S2) = kit::reg(R_S2) + 1;
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1) + 2);
    kit::reg(R_A1) = kit::reg(R_A1) + 3;
  }
flag:
  KIT_LABEL(0x09abedf4);
  kit::reg(R_S0) = 1;
  KIT_LABEL(0x09abedf8);  // past the block's end
  while (kit::reg(R_S0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A2) = OP_SELECT_HP;
    kit::reg(R_A3) = SELECT_SUB_END;
    KIT_CALL_NOADDR(2, actor_logic_helper);
    if (psp_load_u8(kit::reg(R_V0) + 1) == SELECT_SUB_END) kit::reg(R_S0) = 0;
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(3, actor_logic_switch);
    kit::reg(R_A1) = kit::reg(R_V0);
  }
reload:
  KIT_LABEL(0x09abee44);
  KIT_FRAME_RELOAD_RA();
tail:
  KIT_LABEL(0x09abee48);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
