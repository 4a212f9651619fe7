// Action-script opcodes that pick a player: 18 makes the last player of the mask +1283 the
// requested target, 83 chooses a present player of the actor's id by scores and weights. Runs on
// the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 EVENTS_KEPT_BY_TARGET = 0xEE;  // opcode 18 ends the 0x10 and sub-script events
constexpr u32 TARGET_MARK_SET = 2;
constexpr s32 SCORE_HIGH = 50000;
constexpr s32 SCORE_MIDDLE = 30000;

// The candidate list lives in the frame: up to four slot bytes at sp + CANDIDATES.
constexpr u32 CANDIDATES = 0;

s32 score(u32 actor, u32 slot) { return kit::as_signed(psp_load_u32(actor + GAME_ACTOR_NOTICE_SCORES + 4 * slot)); }
f32 weight(u32 actor, u32 slot) { return psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * slot); }

// The slots of mask m whose score reaches `least` (every slot when `any`), ascending, into the
// frame's list; their number.
u32 collect(u32 actor, u32 m, s32 least, bool any) {
  u32 n = 0;
  for (u32 i = 0; i < PLAYER_SLOTS; ++i) {
    if ((m & (1u << i)) && (any || score(actor, i) >= least)) psp_store_u8(kit::reg(R_SP) + CANDIDATES + n++, i);
  }
  return n;
}

// The listed slot of the largest weight; a tie or a NaN keeps the earlier.
u32 best_weight(u32 actor, u32 n) {
  u32 best = psp_load_u8(kit::reg(R_SP) + CANDIDATES);
  for (u32 k = 1; k < n; ++k) {
    const u32 j = psp_load_u8(kit::reg(R_SP) + CANDIDATES + k);
    if (weight(actor, j) > weight(actor, best)) best = j;
  }
  return best;
}

}  // namespace

// a0 = actor, a1 = the byte after the opcode; v0 = a1.
// 0x09aba340 script_op_target_masked_player
KIT_ENTRIES(script_op_target_masked_player, inner(0x09aba34c));
KIT_BODY(script_op_target_masked_player) {
  KIT_BEGIN(script_op_target_masked_player);
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x09aba34c);  // the slot loop
  for (; kit::reg(R_V1) < PLAYER_SLOTS; kit::reg(R_V1) = kit::reg(R_V1) + 1) {
    if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_PLAYER_MASK_A) & (1u << kit::reg(R_V1))) {
      psp_store_u16(kit::reg(R_A0) + GAME_ACTOR_REQUEST_INDEX, kit::reg(R_V1));
      psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_CHOSEN_PLAYER, kit::reg(R_V1));
    }
  }
  psp_store_u16(kit::reg(R_A0) + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_PLAYER);
  psp_store_u16(kit::reg(R_A0) + GAME_ACTOR_REQUEST_PARAM, 0);
  if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_CONTROLLED) != 0) {
    psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_TARGET_MARK, TARGET_MARK_SET);
  }
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_EVENTS_ACTIVE,
               psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_EVENTS_ACTIVE) & EVENTS_KEPT_BY_TARGET);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
  KIT_END();
}

// a0 = actor, a1 = the byte after the opcode; v0 = a1, the choice in +1297. The frame holds the
// candidate list at +0; the operand pointer in s0, the actor in s1, the slot of the presence scan
// in s2 and the presence mask in s3.
// 0x09aba3b0 script_op_pick_player_by_score
constexpr kit::frame_layout SCRIPT_OP_PICK_PLAYER_BY_SCORE_FRAME{
    48, {{R_RA, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(script_op_pick_player_by_score, inner(0x09aba3e0), inner(0x09aba480), inner(0x09aba4dc),
            inner(0x09aba528), inner(0x09aba544), inner(0x09aba5a0), inner(0x09aba5ec), inner(0x09aba60c),
            inner(0x09aba67c), inner(0x09aba6c0), inner(0x09aba6e0), inner(0x09aba724), inner(0x09aba728),
            inner(0x09aba730), inner(0x09aba73c));
KIT_BODY(script_op_pick_player_by_score) {
  KIT_BEGIN(script_op_pick_player_by_score);
  KIT_FRAME_OPEN(SCRIPT_OP_PICK_PLAYER_BY_SCORE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_PLAYER_MASK_A) == 0) goto no_player;
  kit::reg(R_S3) = 0;
  kit::reg(R_S2) = 0;
  for (; kit::reg(R_S2) < PLAYER_SLOTS; kit::reg(R_S2) = kit::reg(R_S2) + 1) {
    KIT_LABEL(0x09aba3e0);  // the presence scan
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    {
      const u32 p = kit::reg(R_V0), i = kit::reg(R_S2), actor = kit::reg(R_S1);
      if (p != 0 && (psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK_A) & (1u << i)) &&
          psp_load_u16(p + GAME_ACTOR_AREA) == psp_load_u16(actor + GAME_ACTOR_AREA) &&
          (psp_load_u32(p + PLAYER_CHARACTER_OBJECT_FLAGS) & 1)) {
        kit::reg(R_S3) = kit::reg(R_S3) | (1u << i);
      }
    }
  }
  if (kit::reg(R_S3) == 0) goto no_player;
  KIT_LABEL(0x09aba480);  // the first candidate list: scores of 50000 or more
  kit::reg(R_T0) = collect(kit::reg(R_S1), kit::reg(R_S3), SCORE_HIGH, false);
  if (kit::reg(R_T0) >= 2) {
    KIT_LABEL(0x09aba4dc);  // its best weight
    kit::reg(R_V1) = best_weight(kit::reg(R_S1), kit::reg(R_T0));
    goto store_best;
  }
  KIT_LABEL(0x09aba528);  // one or no candidate
  if (kit::reg(R_T0) == 1) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_SP) + CANDIDATES);
    goto store_best;
  }
  KIT_LABEL(0x09aba544);  // the second list: scores of 30000 or more
  kit::reg(R_T0) = collect(kit::reg(R_S1), kit::reg(R_S3), SCORE_MIDDLE, false);
  if (kit::reg(R_T0) >= 2) {
    KIT_LABEL(0x09aba5a0);  // its best weight
    kit::reg(R_V1) = best_weight(kit::reg(R_S1), kit::reg(R_T0));
    goto store_best;
  }
  if (kit::reg(R_T0) == 1) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_SP) + CANDIDATES);
    goto store_best;
  }
  KIT_LABEL(0x09aba5ec);  // the third list: every present slot
  kit::reg(R_T0) = 0;
  KIT_LABEL(0x09aba60c);
  kit::reg(R_T0) = collect(kit::reg(R_S1), kit::reg(R_S3), 0, true);
  if (kit::reg(R_T0) == 1) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_SP) + CANDIDATES);
    goto store_best;
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_SP) + CANDIDATES);
  kit::reg(R_T2) = score(kit::reg(R_S1), kit::reg(R_V1)) == 0 ? 1 : 0;
  KIT_LABEL(0x09aba67c);  // its best score
  for (u32 k = 1; k < kit::reg(R_T0); ++k) {
    const u32 j = psp_load_u8(kit::reg(R_SP) + CANDIDATES + k);
    if (score(kit::reg(R_S1), kit::reg(R_V1)) < score(kit::reg(R_S1), j)) {
      kit::reg(R_V1) = j;
      kit::reg(R_T2) = 0;
    }
  }
  kit::reg(R_V0) = kit::reg(R_S3);
  KIT_LABEL(0x09aba6c0);  // script_op_pick_player_tail
  if (kit::reg(R_T2) == 1) {
    kit::reg(R_T0) = 0;
    KIT_LABEL(0x09aba6e0);  // the list of every slot of m
    for (u32 i = 0; i < PLAYER_SLOTS; ++i) {
      if (kit::reg(R_V0) & (1u << i)) psp_store_u8(kit::reg(R_SP) + CANDIDATES + kit::reg(R_T0)++, i);
    }
    if (kit::reg(R_T0) > 0) {
      kit::reg(R_V1) = psp_load_u8(kit::reg(R_SP) + CANDIDATES +
                                   psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_ACTION_SEED) % kit::reg(R_T0));
    }
  }
store_best:
  KIT_LABEL(0x09aba724);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER, kit::reg(R_V1));
  KIT_LABEL(0x09aba728);
  goto done;
no_player:
  KIT_LABEL(0x09aba730);
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER, NO_PLAYER_SLOT);
done:
  KIT_LABEL(0x09aba73c);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
