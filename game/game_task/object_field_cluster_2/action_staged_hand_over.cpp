// The set-0 staged hand-over: motion 807 while looking for an actor linked to this player; without
// one, motion 808 trades the held item for +1682 at frame 120 and returns to idle; with one, two
// passes of 807's end start motion 810 (giving up the held item), then 216, then idle with
// progress flag 8. One guest routine in one 16-byte frame (s0 = the character, ra at +12, s0 at
// +8), its searches, pass count and steps entries of it. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;       // PLAYER_CHARACTER_TIMER_698 and PLAYER_CHARACTER_HALF_862, every frame
constexpr u32 FLAG_HAND_OVER = 0x80000;
constexpr u32 LINK_MARK = 1;            // +470 once a linked actor is found
constexpr f32 FRAME_ALONE = 118.0f;     // without a linked actor motion 808 starts here
constexpr f32 FRAME_SOUND = 104.0f;
constexpr f32 FRAME_TRADE = 120.0f;
constexpr u32 SOUND_TRADE = 6390;
constexpr u32 PROGRESS_HANDED = 8;
constexpr u32 PASSES_TO_FINISH = 2;     // end-frame passes with a linked actor before motion 810

// The slot's actor, 0 for an empty slot or an index outside the table.
u32 slot_actor(u32 registry, u32 index) {
  return index < TASK_ACTOR_SLOTS_COUNT ? psp_load_u32(registry + TASK_ACTOR_SLOTS_ACTORS + 4 * index) : 0;
}
// Linked: same area, the motion flag 0x40 raised, and this character's player slot named.
bool linked(u32 pc, u32 actor) {
  return actor != 0 && psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(pc + PLAYER_CHARACTER_AREA) &&
         (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_MOTION_LINKED) != 0 &&
         psp_load_u8(actor + GAME_ACTOR_LINKED_PLAYER) == psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX);
}

}  // namespace

// ui_request_push (MenuContext, K, C, the signed item +1682).
#define HAND_PUSH(n, K, C) KIT_CALL_NOADDR_WITH(n, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), K, C, kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_HANDED)))

// 0x09aa1da0 action_staged_hand_over: a0 = character (a1 is not read). One guest routine: the
// searches, the pass count and the steps are entries of it reached by jumps with their registers
// set, and all of them leave through staged_hand_over_return (0x09aa2268, ra again) and
// staged_hand_over_epilogue (0x09aa226c).
KIT_ENTRIES(action_staged_hand_over, inner(0x09aa1e88), inner(0x09aa1f1c), inner(0x09aa1f78), inner(0x09aa1ff8),
            inner(0x09aa2084), inner(0x09aa220c), inner(0x09aa2238), inner(0x09aa2268), inner(0x09aa226c));
KIT_BODY(action_staged_hand_over) {
  KIT_BEGIN(action_staged_hand_over);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  SET0_CLAIM(1, R_S0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 4) {
    reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FLAGS);
    reg(R_A1) = 4;
    goto step_four;
  }
  if (pa::step_of(reg(R_S0)) == 3) {
    reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FLAGS);
    reg(R_A0) = 3;
    reg(R_A2) = 2;
    goto step_three;
  }
  if (pa::step_of(reg(R_S0)) == 1) {
    reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470);
    goto step_one;
  }
  if (pa::step_of(reg(R_S0)) != 0) goto step_two;
  pa::set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_1138, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, kit::reg(R_S0), FLAG_HAND_OVER);
  pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
  reg(R_A0) = LINK_MARK;
  reg(R_A1) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_A2) = 0;
  reg(R_T0) = 0;

  // 0x09aa1e88 staged_hand_over_first_search: a0 = the mark, a1 = the registry, t0 = the slot
  // index and a2 = its offset (both 0); then motion 807, found or not.
  KIT_LABEL(0x09aa1e88);
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_COUNT; reg(R_T0) = kit::add(reg(R_T0), 1), reg(R_A2) = kit::add(reg(R_A2), 4)) {
    if (linked(reg(R_S0), slot_actor(reg(R_A1), reg(R_T0)))) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_A0));
      break;
    }
  }
  KIT_CALL_NOADDR_WITH(101, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 807, 2, 0);
  goto done;

  // 0x09aa1f1c staged_hand_over_step_one: v0 = the link mark +470. With a linked actor the pass
  // count decides; without one motion 808 starts at frame 118, and until then the search runs on.
  KIT_LABEL(0x09aa1f1c);
step_one:
  if (reg(R_V0) != 0) {
    guest_regs.f[12] = psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_END);
    goto loop_count;
  }
  guest_regs.f[12] = (FRAME_ALONE); KIT_CALL_NOADDR_WITH(201, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) != 0) {
    pa::advance_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(202, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 808, 2, 0);
    goto done;
  }
  reg(R_A1) = LINK_MARK;
  reg(R_A2) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_A3) = 0;
  reg(R_T1) = 0;

  // 0x09aa1f78 owned_actor_match_scan (staged_hand_over_search): a2 = the registry, t1 = the
  // first slot, a3 = 4 t1, a1 = the link flag to match. The first actor of this player in the
  // character's area whose link bit equals a1 sets +470 to a1; nothing is changed without one.
  KIT_LABEL(0x09aa1f78);
  while (reg(R_T1) < TASK_ACTOR_SLOTS_COUNT) {
    const u32 actor = psp_load_u32(reg(R_A2) + TASK_ACTOR_SLOTS_ACTORS + reg(R_A3));
    if (actor != 0 && psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) &&
        ((psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_OWNED_LINK) != 0 ? 1u : 0u) == reg(R_A1) &&
        psp_load_u8(actor + GAME_ACTOR_LINKED_PLAYER) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX)) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_A1) & 0xFF);
      break;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_A3) = kit::add(reg(R_A3), 4);
  }
  goto done;

  // 0x09aa1ff8 item_use_cycle_end (staged_hand_over_loop_count): f12 = the frame (layer 0's end
  // frame). When layer 0 crossed it, one more pass; the second starts motion 810 in step 3 and,
  // unless the mode rule forbids it, gives up one of the item +1684.
  KIT_LABEL(0x09aa1ff8);
loop_count:
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(401, eboot::animation_frame_window_test);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) + 1) & 0xFF);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) < PASSES_TO_FINISH) goto done;
  pa::set_step(reg(R_S0), 3);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  KIT_CALL_NOADDR_WITH(402, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 810, 4, 0);
  KIT_CALL_NOADDR_WITH(403, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
  if ((reg(R_V0) & 0xFF) == 0) KIT_CALL_NOADDR_WITH(404, ::game::eboot::item_give_local, kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
  goto done;

  // 0x09aa2084 staged_hand_over_step_two: motion 808 (also steps above 4): the sound at frame
  // 104, the local player's trade at frame 120, idle at the motion's end.
  KIT_LABEL(0x09aa2084);
step_two:
  if (pc_is_local(reg(R_S0)) && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    guest_regs.f[12] = (FRAME_SOUND); KIT_CALL_NOADDR_WITH(501, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      KIT_CALL_NOADDR_WITH(502, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);
    }
  }
  guest_regs.f[12] = (FRAME_TRADE); KIT_CALL_NOADDR_WITH(503, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) != 0 && pc_is_local(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(504, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
    if (reg(R_V0) == 0) {
      HAND_PUSH(505, 1, 11);
      KIT_CALL_NOADDR_WITH(506, ::game::eboot::sound_obj_start, ::game::game_task::set0::sound_object(), SOUND_TRADE);
      KIT_CALL_NOADDR_WITH(507, ::game::eboot::item_give_local, kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
      KIT_CALL_NOADDR_WITH(508, ::game::eboot::ui_item_give_notify, ::game::game_task::set0::menu_context(), kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_HANDED), kit::sext16(psp_load_u16(kit::reg(R_S0) + ::PLAYER_CHARACTER_UI_TICKET)), 0, 1);
      if (kit::sext16(reg(R_V0)) == 3) HAND_PUSH(509, 1, 3);
    }
  }
  if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(510, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 2, 0);
  goto done;

  KIT_LABEL(0x09aa220c);  // staged_hand_over_step_three: v1 = layer 0's flags; motion 216 when 810 ends
step_three:
  if ((reg(R_V1) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0) {
    pa::set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(601, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 216, 2, 36);
  }
  goto done;

  // 0x09aa2238 staged_hand_over_step_four: v1 = layer 0's flags; idle and progress flag 8 when
  // 216 ends.
  KIT_LABEL(0x09aa2238);
step_four:
  if ((reg(R_V1) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0) {
    KIT_CALL_NOADDR_WITH(701, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = PROGRESS_HANDED;
    KIT_CALL_NOADDR(702, eboot::progress_flag_set);
  }

  KIT_LABEL(0x09aa2268);  // staged_hand_over_return
done:
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09aa226c);  // staged_hand_over_epilogue
  kit::restore(R_S0, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
