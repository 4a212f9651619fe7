// The chosen player as a target request (command 19) and the range switch on the distance to the
// chosen target (command 131). Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 OP_RANGE_SWITCH = 131;
constexpr u32 RANGE_END = 255;
constexpr u32 RANGE_LAST_MARKER = 5;
constexpr f32 NO_DISTANCE = -1.0f;
constexpr u32 DISTANCE_SLOT = 28;  // command 131's frame word for the distance

// The distance to the chosen target: -1.0 without one.
f32 chosen_distance(u32 actor) {
  const u32 j = psp_load_u8(actor + GAME_ACTOR_CHOSEN_PLAYER);
  if (j == NO_PLAYER_SLOT) return NO_DISTANCE;
  if (psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) != TARGET_MODE_SLOT_ACTOR) {
    return psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * (j & 15));
  }
  const u32 other = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * (j & 15));
  if (other == 0) return NO_DISTANCE;
  return vec::distance(vec::load3(actor + GAME_ACTOR_POSITION), vec::load3(other + GAME_ACTOR_POSITION));
}

}  // namespace

// Command 19: a0 = actor, a1 = the next position, returned. A leaf.
// 0x09aba758 action_target_chosen_player
KIT_BODY(action_target_chosen_player) {
  KIT_ENTER(action_target_chosen_player);
  const u32 actor = kit::reg(R_A0);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_PLAYER);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, 0);
  const u32 s = psp_load_u8(actor + GAME_ACTOR_CHOSEN_PLAYER);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, s == NO_PLAYER_SLOT ? NO_PLAYER_SLOT : s & 15);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// Command 131: a0 = actor, a1 = the sub-code; v0 = the next position. The frame holds the distance
// at +28; the actor in s1, the chosen branch in s0, the branch counter in s2, the position in a1.
// 0x09aba7f8 action_select_by_target_range
constexpr kit::frame_layout ACTION_SELECT_BY_TARGET_RANGE_FRAME{
    32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(action_select_by_target_range, inner(0x09aba934), inner(0x09aba968), inner(0x09aba96c), inner(0x09aba974),
            inner(0x09aba9a8), inner(0x09aba9b8), inner(0x09aba9bc), inner(0x09aba9dc), inner(0x09aba9e0));
KIT_BODY(action_select_by_target_range) {
  KIT_BEGIN(action_select_by_target_range);
  KIT_FRAME_OPEN(ACTION_SELECT_BY_TARGET_RANGE_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_A1) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) >= 1 && kit::reg(R_V1) <= RANGE_LAST_MARKER) goto past_the_end;
  if (kit::reg(R_V1) != 0) goto tail;
  {
    const f32 d = chosen_distance(kit::reg(R_S1));
    const u32 n = psp_load_u8(kit::reg(R_A1));
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
    kit::reg(R_S0) = n;
    if (d == NO_DISTANCE) goto chosen;
    psp_store_float(kit::reg(R_S1) + GAME_ACTOR_TARGET_DISTANCE, d);
    psp_store_float(kit::reg(R_SP) + DISTANCE_SLOT, d);
  }
  KIT_LABEL(0x09aba934);  // the threshold loop: the first band that holds the distance
  for (u32 i = 0; i < kit::reg(R_S0); ++i) {
    const f32 t = psp_load_float(kit::reg(R_S1) + GAME_ACTOR_RANGE_THRESHOLDS + 4 * i);
    if (psp_load_float(kit::reg(R_SP) + DISTANCE_SLOT) <= t && 0.0f <= t) {
      kit::reg(R_S0) = i;
      break;
    }
  }
chosen:
  KIT_LABEL(0x09aba968);
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09aba96c);
  if (kit::reg(R_S0) == 0) goto chosen_marker;
  KIT_LABEL(0x09aba974);  // pass over one branch, while the counter is below the choice
  do {
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(1, actor_logic_switch);
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_V0);
    kit::reg(R_A2) = OP_RANGE_SWITCH;
    kit::reg(R_A3) = RANGE_END;
    KIT_CALL_NOADDR(2, actor_logic_helper);
    kit::reg(R_A1) = kit::reg(R_V0);
    kit::reg(R_S2) = kit::reg(R_S2) + 1;
  } while (kit::reg(R_S2) < kit::reg(R_S0));
chosen_marker:
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_LABEL(0x09aba9a8);  // past the chosen branch's marker
  KIT_CALL_NOADDR(3, actor_logic_switch);
  kit::reg(R_A1) = kit::reg(R_V0);
  goto reload;
past_the_end:
  KIT_LABEL(0x09aba9b8);  // a branch marker reached by running: after the block's end marker
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_LABEL(0x09aba9bc);
  for (;;) {
    kit::reg(R_A2) = OP_RANGE_SWITCH;
    kit::reg(R_A3) = RANGE_END;
    KIT_CALL_NOADDR(4, actor_logic_helper);
    kit::reg(R_A1) = kit::reg(R_V0) + 2;
    kit::reg(R_A0) = kit::reg(R_S1);
    if (psp_load_u8(kit::reg(R_V0) + 1) == RANGE_END) break;
  }
reload:
  KIT_LABEL(0x09aba9dc);
  KIT_FRAME_RELOAD_RA();
tail:
  KIT_LABEL(0x09aba9e0);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
