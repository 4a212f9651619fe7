// The last steps of the item-use decision: the use action that depends on the character's
// state byte (and, for item 80, on the stick), and the refusal with its sound. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The start's frame (the guest gives no slots): ra at 12, s0 (the character) at 8.
constexpr u32 START_FRAME = 16;
constexpr u32 START_RA = 12;
constexpr u32 START_S0 = 8;

// The refusal's frame: the sound's zero word at +0, s0 (the character) at 16, s1 (the call
// mode) at 20, ra at 28.
constexpr u32 REFUSAL_FRAME = 32;
constexpr u32 REFUSAL_S0 = 16;
constexpr u32 REFUSAL_S1 = 20;
constexpr u32 REFUSAL_RA = 28;

constexpr u32 ITEM_AIMED = 80;
constexpr u32 AIM_STICK_MIN = 85;
constexpr u32 ITEM_ACTION_FLAGS = 12;
constexpr u32 CALL_MODE_BACK_TO_FREE = 1;

}  // namespace

// 0x09aa82f0 player_item_action_start: item 80 with the stick pushed to 85 or more turns toward
// the stick and takes (0, 13) in state 1, else (0, 12); any item takes (0, 25) in state 0 and
// (0, 89) in state 1; other states start nothing and leave +1684 alone.
constexpr kit::frame_layout PLAYER_ITEM_ACTION_START_FRAME{START_FRAME, {{R_RA, START_RA}, {R_S0, START_S0}}};
KIT_ENTRIES(player_item_action_start);
KIT_BODY(player_item_action_start) {
  KIT_BEGIN(player_item_action_start);
  KIT_FRAME_OPEN(PLAYER_ITEM_ACTION_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A1) & 0xFFFF;
  if (reg(R_A1) == ITEM_AIMED && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= AIM_STICK_MIN) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE, reg(R_A1));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, cx_object_set_800);
    request_args(reg(R_S0), 0, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == 1 ? 13 : 12, ITEM_ACTION_FLAGS);
    KIT_CALL_NOADDR(2, cx_object_handler_call);
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == 0) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE, reg(R_A1));
    request_args(reg(R_S0), 0, 25, ITEM_ACTION_FLAGS);
    KIT_CALL_NOADDR(3, cx_object_handler_call);
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == 1) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE, reg(R_A1));
    request_args(reg(R_S0), 0, 89, ITEM_ACTION_FLAGS);
    KIT_CALL_NOADDR(4, cx_object_handler_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa8270 player_item_refusal: the refusal sound, and in call mode 1 the return to the free
// state (0, 4, 0).
constexpr kit::frame_layout PLAYER_ITEM_REFUSAL_FRAME{
    REFUSAL_FRAME, {{R_RA, REFUSAL_RA}, {R_S1, REFUSAL_S1}, {R_S0, REFUSAL_S0}}};
KIT_ENTRIES(player_item_refusal);
KIT_BODY(player_item_refusal) {
  KIT_BEGIN(player_item_refusal);
  KIT_FRAME_OPEN(PLAYER_ITEM_REFUSAL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  refusal_sound_args();
  KIT_CALL_NOADDR(1, eboot::sound_effect_request);
  if ((reg(R_S1) & 0xFF) == CALL_MODE_BACK_TO_FREE) {
    request_args(reg(R_S0), 0, 4, 0);
    KIT_CALL_NOADDR(2, cx_object_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
