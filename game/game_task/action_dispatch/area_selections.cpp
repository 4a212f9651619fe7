// Blocks of the action script on map areas: the selection by the actor's area among case area
// ids in canonical form (21), the two-way block on a partner in status 1 in the actor's area (60)
// and the one on a target area in the kind's range (3). Runs on the game task's guest thread
// only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/action_dispatch/selection_block.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game_records/eboot/game_actor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 PARTNER_STATUS_READY = 1;
constexpr u32 OP_SELECT_AREA = 21, OP_IF_PARTNER_IN_AREA = 60, OP_IF_TARGET_AREA = 3;

bool area_case_accepts(u32 actor, u32 id) {
  return area_id_canonical(id) == area_id_canonical(psp_load_u16(actor + GAME_ACTOR_AREA));
}
bool partner_ready_here(u32 actor) {
  const u32 p = psp_load_u32(actor + GAME_ACTOR_PARTNER);
  return p != 0 && psp_load_u8(p + GAME_ACTOR_STATUS) == PARTNER_STATUS_READY &&
         psp_load_u16(p + GAME_ACTOR_AREA) == psp_load_u16(actor + GAME_ACTOR_AREA);
}

}  // namespace

// Command 21: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abc500 action_select_by_area
KIT_ENTRIES(action_select_by_area, inner(0x09abc564), inner(0x09abc6e8), inner(0x09abc6ec), inner(0x09abc738),
            inner(0x09abc73c));
KIT_BODY(action_select_by_area) {
  KIT_BEGIN(action_select_by_area);
  SELECT_PLAIN_HANDLER(OP_SELECT_AREA, 2, area_case_accepts(kit::reg(R_S2), kit::reg(R_V1)), 0x09abc564, 0x09abc6e8,
                       0x09abc6ec, 0x09abc738, 0x09abc73c);
}

// Command 60: a0 = actor, a1 = the sub-code; v0 = the next position. The actor in s1, the position
// in a1, s0 = 1 while the skip runs.
// 0x09abc3d0 action_if_partner_in_area
constexpr kit::frame_layout ACTION_IF_PARTNER_IN_AREA_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_if_partner_in_area, inner(0x09abc448), inner(0x09abc4a0), inner(0x09abc4dc), resume(0x09abc4e8),
            inner(0x09abc4ec));
KIT_BODY(action_if_partner_in_area) {
  KIT_BEGIN(action_if_partner_in_area);
  KIT_FRAME_OPEN(ACTION_IF_PARTNER_IN_AREA_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_A1) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN || partner_ready_here(kit::reg(R_S1))) goto tail;
  kit::reg(R_S0) = 1;
  KIT_LABEL(0x09abc448);  // the skip, first half: the marker at this level
  TWO_WAY_FIND_MARKER(1, OP_IF_PARTNER_IN_AREA, R_A1, R_S1);
  KIT_LABEL(0x09abc4a0);  // the second half: past the marker and an end marker after it
  TWO_WAY_STEP_PAST(2, OP_IF_PARTNER_IN_AREA, R_A1, R_S1);
  kit::reg(R_S0) = 0;
  goto reload;
skip_to_end:
  KIT_LABEL(0x09abc4dc);  // the else marker: past the block's end
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A2) = OP_IF_PARTNER_IN_AREA;
  KIT_CALL(0x09abc4e0, script_block_end_search);
  kit::reg(R_A1) = kit::reg(R_V0);
reload:
  KIT_FRAME_RELOAD_RA();
tail:
  KIT_LABEL(0x09abc4ec);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// Command 3: a0 = actor, a1 = the sub-code; v0 = the next position (an undefined sub-code's own
// byte). The actor in s1, the position in s0.
// 0x09abcd90 action_if_target_area_in_range
constexpr kit::frame_layout ACTION_IF_TARGET_AREA_IN_RANGE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_if_target_area_in_range, inner(0x09abce3c), inner(0x09abced8), inner(0x09abcee8),
            inner(0x09abceec), inner(0x09abcef0));
KIT_BODY(action_if_target_area_in_range) {
  KIT_BEGIN(action_if_target_area_in_range);
  KIT_FRAME_OPEN(ACTION_IF_TARGET_AREA_IN_RANGE_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0));
  if (kit::reg(R_V1) == SCRIPT_SUB_END) goto next_byte;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  {
    const u32 d = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_DESTINATION_AREA);
    if (d == psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA) || d == AREA_ID_NONE) goto fails;
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = d;
  }
  KIT_CALL_NOADDR(1, actor_area_in_range);
  if ((kit::reg(R_V0) & 0xFF) == 1) goto next_byte;
fails:
  for (const u32 f : {GAME_ACTOR_REQUEST_MODE, GAME_ACTOR_REQUEST_PARAM, GAME_ACTOR_REQUEST_INDEX,
                      GAME_ACTOR_CURRENT_MODE, GAME_ACTOR_CURRENT_PARAM, GAME_ACTOR_CURRENT_INDEX}) {
    psp_store_u16(kit::reg(R_S1) + f, 0);
  }
  kit::reg(R_S0) = kit::reg(R_S0) + 1;
  KIT_LABEL(0x09abce3c);  // the skip to the else part, position in s0
  TWO_WAY_FIND_MARKER(2, OP_IF_TARGET_AREA, R_S0, R_S1);
  TWO_WAY_STEP_PAST(3, OP_IF_TARGET_AREA, R_S0, R_S1);
  goto position;
skip_to_end:
  KIT_LABEL(0x09abced8);  // the else marker: past the block's end
  kit::reg(R_S0) = kit::reg(R_S0) + 1;
  TWO_WAY_END_SEARCH(4, OP_IF_TARGET_AREA, R_S0, R_S1);
  goto position;
next_byte:
  KIT_LABEL(0x09abcee8);  // the byte after the sub-code
  kit::reg(R_S0) = kit::reg(R_S0) + 1;
position:
  KIT_LABEL(0x09abceec);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_LABEL(0x09abcef0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
