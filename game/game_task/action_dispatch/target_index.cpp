// Command 16 of the action script: the actor's chosen index is made valid by its selection mode
// (drawn from the action seed, taken from the script set's list, or repaired to 0) and requested
// as a kind-2 target. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 TARGET_MODE_INDEX = 2;
constexpr u32 FRAME = 32, LIST = 20;
constexpr u32 SELECT_DRAW = 0, SELECT_LISTED = 1, SELECT_REPAIR = 2;

s32 s8_at(u32 a) { return kit::as_signed(kit::sext8(psp_load_u8(a))); }

// The chosen index is valid when it is not -1 and below the count; other negatives count as valid.
bool index_valid(u32 actor) {
  const s32 i = s8_at(actor + GAME_ACTOR_SUB_VARIANT);
  return i != -1 && i < s8_at(actor + GAME_ACTOR_SUB_VARIANTS);
}

// One candidate into the list at a1, when it lies inside the frame: a count above the list's
// twelve places still picks seed mod count, and nothing is written beyond the frame.
void list_put(u32 at, u32 value) {
  if (at < kit::reg(R_SP) + FRAME) psp_store_u8(at, value);
}

}  // namespace

// a0 = actor, a1 = the position after the code; v0 = a1. The frame holds the candidate list from
// +20; the actor in s1, a1 in s0. While the list is written: a0 = the next value, a1 = the next
// list byte, v1 = the count.
// 0x09abc8b8 action_pick_target_index
constexpr kit::frame_layout ACTION_PICK_TARGET_INDEX_FRAME{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(action_pick_target_index, inner(0x09abc958), inner(0x09abca08), inner(0x09abca0c), inner(0x09abca28),
            inner(0x09abca48), inner(0x09abca4c), inner(0x09abca84), inner(0x09abcab8), inner(0x09abcadc),
            inner(0x09abcae0));
KIT_BODY(action_pick_target_index) {
  KIT_BEGIN(action_pick_target_index);
  KIT_FRAME_OPEN(ACTION_PICK_TARGET_INDEX_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_MODE);
  if (kit::reg(R_V1) == SELECT_LISTED) goto listed;
  if (kit::reg(R_V1) == SELECT_REPAIR) goto repair;
  if (kit::reg(R_V1) != SELECT_DRAW) goto request;
  if (index_valid(kit::reg(R_S1))) goto request;
  // Drawn from the seed: the list 0 .. count - 1, then the entry at seed mod count.
  kit::reg(R_A0) = 0;
  kit::reg(R_A1) = kit::reg(R_SP) + LIST;
  kit::reg(R_V1) = kit::sext8(psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANTS));
  if (!(kit::as_signed(kit::reg(R_V1)) > 8 && kit::as_signed(kit::reg(R_V1)) < 127)) goto singles;
  kit::reg(R_V1) = kit::reg(R_V1) - 8;
  KIT_LABEL(0x09abc958);  // eight per pass while more than eight remain
  while (kit::as_signed(kit::reg(R_A0)) < kit::as_signed(kit::reg(R_V1))) {
    for (u32 k = 0; k < 8; ++k) list_put(kit::reg(R_A1) + k, kit::reg(R_A0) + k);
    kit::reg(R_A0) = kit::reg(R_A0) + 8;
    kit::reg(R_A1) = kit::reg(R_A1) + 8;
  }
singles:
  KIT_LABEL(0x09abca08);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANTS);
  KIT_LABEL(0x09abca0c);  // the rest one per pass
  while (kit::as_signed(kit::reg(R_A0)) < kit::as_signed(kit::sext8(kit::reg(R_V1)))) {
    KIT_LABEL(0x09abca28);
    kit::reg(R_A2) = kit::reg(R_A1);
    list_put(kit::reg(R_A2), kit::reg(R_A0));
    kit::reg(R_A0) = kit::reg(R_A0) + 1;
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
  }
  KIT_LABEL(0x09abca48);
  kit::reg(R_V1) = kit::reg(R_A0);
  KIT_LABEL(0x09abca4c);  // the pick, or a new action when there is nothing to pick from
  if (kit::as_signed(kit::reg(R_V1)) < 1) {
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT, 0);
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(1, actor_begin_action);
    goto request;
  }
  kit::div(psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_ACTION_SEED), kit::reg(R_V1));
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT,
               guest_regs.hi < 12 ? psp_load_u8(kit::reg(R_SP) + LIST + guest_regs.hi) : guest_regs.hi);
  goto request;
listed:
  KIT_LABEL(0x09abca84);  // the first byte of the set's list entry
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT);
  if (index_valid(kit::reg(R_S1))) goto request;
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_LIST);
  KIT_CALL_NOADDR(2, script_set_table8_get);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT, kit::reg(R_V0) == 0 ? 0 : psp_load_u8(kit::reg(R_V0)));
  goto request;
repair:
  KIT_LABEL(0x09abcab8);  // -1 or an index past the count becomes 0
  if (s8_at(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT) == -1 ||
      s8_at(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT) >= s8_at(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANTS)) {
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT, 0);
  }
request:
  KIT_LABEL(0x09abcadc);
  kit::reg(R_V1) = TARGET_MODE_INDEX;
  KIT_LABEL(0x09abcae0);  // the request: the index sign-extended, kind v1, sub-index 1
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_MODE, kit::reg(R_V1));
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_PARAM, 1);
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_INDEX, kit::sext8(psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT)));
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
