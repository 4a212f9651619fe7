// Blocks of the action script on the actor's state and the game's: two-way blocks on byte +1204
// (58), a game flag (67), the partner's area (68), the action pair (52) and the partner (59).
// Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_1204_CLEAR = 58, OP_IF_GAME_FLAG = 67, OP_IF_PARTNER_AREA = 68, OP_IF_ACTION_PAIR = 52,
              OP_IF_PARTNER = 59;

bool partner_shares_area(u32 actor) {
  const u32 p = psp_load_u32(actor + GAME_ACTOR_PARTNER);
  return p != 0 && psp_load_u16(p + GAME_ACTOR_AREA) == psp_load_u16(actor + GAME_ACTOR_AREA);
}
bool action_pair_is(u32 actor, u32 operands) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == psp_load_u8(operands) &&
         psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == psp_load_u8(operands + 1);
}

}  // namespace

// Every handler: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abb228 action_if_byte_1204_clear
KIT_ENTRIES(action_if_byte_1204_clear, inner(0x09abb270), inner(0x09abb304), resume(0x09abb310), inner(0x09abb314));
KIT_BODY(action_if_byte_1204_clear) {
  KIT_BEGIN(action_if_byte_1204_clear);
  TWO_WAY_STANDARD_HANDLER(OP_IF_1204_CLEAR, 0, psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK) == 0, 0x09abb270,
                           0x09abb304, 0x09abb308, 0x09abb314);
}

// The actor in s1, the position in s0.
// 0x09abb328 action_if_game_flag_20000000
constexpr kit::frame_layout ACTION_IF_GAME_FLAG_20000000_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_if_game_flag_20000000, inner(0x09abb388), inner(0x09abb424), inner(0x09abb430), inner(0x09abb434));
KIT_BODY(action_if_game_flag_20000000) {
  KIT_BEGIN(action_if_game_flag_20000000);
  KIT_FRAME_OPEN(ACTION_IF_GAME_FLAG_20000000_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S0) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  KIT_CALL_NOADDR(1, game_flag_20000000_set);
  if ((kit::reg(R_V0) & 0xFF) == 1) goto position;
  KIT_LABEL(0x09abb388);  // the skip to the else part, position in s0
  TWO_WAY_FIND_MARKER(2, OP_IF_GAME_FLAG, R_S0, R_S1);
  TWO_WAY_STEP_PAST(3, OP_IF_GAME_FLAG, R_S0, R_S1);
  goto position;
skip_to_end:
  KIT_LABEL(0x09abb424);  // the else marker: past the block's end
  TWO_WAY_END_SEARCH(5, OP_IF_GAME_FLAG, R_S0, R_S1);
position:
  KIT_LABEL(0x09abb430);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_LABEL(0x09abb434);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The actor in s1, the position in a1, s0 = 1 while the skip runs.
// 0x09abb448 action_if_partner_shares_area
constexpr kit::frame_layout ACTION_IF_PARTNER_SHARES_AREA_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_if_partner_shares_area, inner(0x09abb4b4), inner(0x09abb50c), inner(0x09abb548), resume(0x09abb554),
            inner(0x09abb558));
KIT_BODY(action_if_partner_shares_area) {
  KIT_BEGIN(action_if_partner_shares_area);
  KIT_FRAME_OPEN(ACTION_IF_PARTNER_SHARES_AREA_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_A1) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN || partner_shares_area(kit::reg(R_S1))) goto tail;
  kit::reg(R_S0) = 1;
  KIT_LABEL(0x09abb4b4);  // the skip, first half: the marker at this level
  TWO_WAY_FIND_MARKER(1, OP_IF_PARTNER_AREA, R_A1, R_S1);
  KIT_LABEL(0x09abb50c);  // the second half: past the marker and an end marker after it
  TWO_WAY_STEP_PAST(2, OP_IF_PARTNER_AREA, R_A1, R_S1);
  kit::reg(R_S0) = 0;
  goto tail;
skip_to_end:
  KIT_LABEL(0x09abb548);  // the else marker: past the block's end
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A2) = OP_IF_PARTNER_AREA;
  KIT_CALL(0x09abb54c, script_block_end_search);
  kit::reg(R_A1) = kit::reg(R_V0);
tail:
  KIT_LABEL(0x09abb558);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09abb570 action_if_action_pair_is
KIT_ENTRIES(action_if_action_pair_is, inner(0x09abb5d0), inner(0x09abb664), resume(0x09abb670), inner(0x09abb674));
KIT_BODY(action_if_action_pair_is) {
  KIT_BEGIN(action_if_action_pair_is);
  TWO_WAY_STANDARD_HANDLER(OP_IF_ACTION_PAIR, 2, action_pair_is(kit::reg(R_S0), kit::reg(R_A1)), 0x09abb5d0, 0x09abb664,
                           0x09abb668, 0x09abb674);
}

// 0x09abb6b8 action_if_partner_present
KIT_ENTRIES(action_if_partner_present, inner(0x09abb700), inner(0x09abb794), resume(0x09abb7a0), inner(0x09abb7a4));
KIT_BODY(action_if_partner_present) {
  KIT_BEGIN(action_if_partner_present);
  TWO_WAY_STANDARD_HANDLER(OP_IF_PARTNER, 0, psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_PARTNER) != 0, 0x09abb700,
                           0x09abb794, 0x09abb798, 0x09abb7a4);
}

}  // namespace game::game_task
