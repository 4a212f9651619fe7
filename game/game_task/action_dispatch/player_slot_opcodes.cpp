// Action-script opcodes on the target descriptor and the per-player bookkeeping: the descriptor
// from the chosen slot (73) and its commit (77), clearing the chosen slot's words (75, 76), the
// linked object's target (88), the countdowns of slots no longer held (91) and the area value
// +1360 (97). Handlers: a0 = actor, a1 = the operand address P; v0 = the next instruction. Only
// on the game task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 TARGET_MODE_SLOT_PLAYER = 11;
constexpr u32 NO_TARGET_VALUE = 255;

void commit_copy(u32 actor) {
  psp_store_u16(actor + GAME_ACTOR_CURRENT_MODE, psp_load_u16(actor + GAME_ACTOR_REQUEST_MODE));
  psp_store_u16(actor + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(actor + GAME_ACTOR_REQUEST_PARAM));
  psp_store_u16(actor + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(actor + GAME_ACTOR_REQUEST_INDEX));
}

void clear_chosen_word(u32 actor, u32 words) {
  const u32 slot = psp_load_u8(actor + GAME_ACTOR_CHOSEN_PLAYER);
  if (slot != NO_PLAYER_SLOT) psp_store_u32(actor + words + 4 * (slot & 15), 0);
}

}  // namespace

// 0x09ac1180 action_op_target_player (opcode 73, value at P): the descriptor names the chosen
// slot's player with the value, or no player (value 255); it is copied without its set-up.
KIT_BODY(action_op_target_player) {
  KIT_ENTER(action_op_target_player);
  {
    const u32 actor = kit::reg(R_A0);
    const u32 slot = psp_load_u8(actor + GAME_ACTOR_CHOSEN_PLAYER);
    if (slot == NO_PLAYER_SLOT) {
      psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_PLAYER);
      psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, 0);
      psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, NO_TARGET_VALUE);
    } else {
      psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_SLOT_PLAYER);
      psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, slot & 15);
      psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(kit::reg(R_A1)));
    }
    commit_copy(actor);
  }
  kit::reg(R_V0) = kit::reg(R_A1) + 1;
  KIT_RETURN();
}

// 0x09ac12f8 action_op_clear_target_word_1672 (opcode 75): the chosen slot's word +1672 = 0.
KIT_BODY(action_op_clear_target_word_1672) {
  KIT_ENTER(action_op_clear_target_word_1672);
  clear_chosen_word(kit::reg(R_A0), GAME_ACTOR_RANGE_SCORES);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// 0x09ac1328 action_op_clear_target_word_1364 (opcode 76): the chosen slot's amount = 0.
KIT_BODY(action_op_clear_target_word_1364) {
  KIT_ENTER(action_op_clear_target_word_1364);
  clear_chosen_word(kit::reg(R_A0), GAME_ACTOR_NOTICE_SCORES);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// 0x09ac1358 action_op_commit_target (opcode 77): the descriptor committed through its kind's
// set-up with the target point. P in s0.
constexpr kit::frame_layout ACTION_OP_COMMIT_TARGET_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(action_op_commit_target) {
  KIT_BEGIN(action_op_commit_target);
  KIT_FRAME_OPEN(ACTION_OP_COMMIT_TARGET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_A1) = kit::reg(R_A0) + GAME_ACTOR_TARGET_POINT;
  KIT_CALL_NOADDR(1, actor_copy_slots_1284_to_1290);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac1d88 action_op_target_linked_slot (opcode 88): the descriptor takes the linked object's
// turning slot (255 without one), which is also the chosen slot.
KIT_BODY(action_op_target_linked_slot) {
  KIT_ENTER(action_op_target_linked_slot);
  {
    const u32 actor = kit::reg(R_A0);
    const u32 linked = psp_load_u32(actor + GAME_ACTOR_PARTNER);
    psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_PLAYER);
    psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, 0);
    psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX,
                  linked == 0 ? NO_TARGET_VALUE : psp_load_u8(linked + GAME_ACTOR_TARGET_PLAYER));
    psp_store_u8(actor + GAME_ACTOR_CHOSEN_PLAYER, psp_load_u16(actor + GAME_ACTOR_REQUEST_INDEX));
  }
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// 0x09ac2020 action_op_clear_slot_countdowns (opcode 91, x at P): for x = 0 the countdowns of the
// slots not held now are cleared. The slot loop 0x09ac2030 counts in v1.
KIT_ENTRIES(action_op_clear_slot_countdowns, inner(0x09ac2030));
KIT_BODY(action_op_clear_slot_countdowns) {
  KIT_BEGIN(action_op_clear_slot_countdowns);
  kit::reg(R_V1) = 0;
  do {
    KIT_LABEL(0x09ac2030);
    if (psp_load_u8(kit::reg(R_A1)) == 0 &&
        (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ZONE_BITS) & kit::sll(1, kit::reg(R_V1))) == 0) {
      psp_store_u16(kit::reg(R_A0) + GAME_ACTOR_CONTACT_TIMES + 2 * kit::reg(R_V1), 0);
    }
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);
  } while (kit::as_signed(kit::reg(R_V1)) < 4);
  kit::reg(R_V0) = kit::reg(R_A1) + 1;
  KIT_RETURN();
  KIT_END();
}

// 0x09ac2858 action_op_area_halfword1360_set (opcode 97): the actor's area value +1360 again. P in
// s0.
constexpr kit::frame_layout ACTION_OP_AREA_HALFWORD1360_SET_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(action_op_area_halfword1360_set) {
  KIT_BEGIN(action_op_area_halfword1360_set);
  KIT_FRAME_OPEN(ACTION_OP_AREA_HALFWORD1360_SET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  KIT_CALL_NOADDR(1, actor_area_halfword1360_set);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
