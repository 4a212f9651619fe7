// The gathering decision on the action or item input near a gather point: by hand, with one of
// the two tool sets from the pouch, or the refusal of a tool that does not fit; then the field
// object point's actions. Acts for the local player's character only. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The gathering's frame (the guest gives no slots): the point's type at +16, its position at
// +20, s0 (the character) at 32, s1 (the mode's low byte) at 36, ra at 44.
constexpr u32 GATHER_FRAME = 48;
constexpr u32 GATHER_TYPE = 16;
constexpr u32 GATHER_POSITION = 20;
constexpr u32 GATHER_S0 = 32;
constexpr u32 GATHER_S1 = 36;
constexpr u32 GATHER_RA = 44;

// The refusal's frame: the sound's zero word at +0, s0 (the mode) at 16, ra at 28.
constexpr u32 REFUSAL_FRAME = 32;
constexpr u32 REFUSAL_S0 = 16;
constexpr u32 REFUSAL_RA = 28;

constexpr u32 MODE_FREE = 0;
constexpr u32 MODE_ITEM = 2;
constexpr u32 NO_POINT = 0xFFFF;
constexpr u32 TYPE_HAND = 0;
constexpr u32 TYPE_TOOL_A = 3;
constexpr u32 TYPE_TOOL_B = 4;
constexpr u32 PAD_L = 0x100;
constexpr u32 FIELD_CODE_FIRST = 2;

bool tool_a(u32 item) { return item == 144 || item == 145 || item == 146 || item == 1225; }
bool tool_b(u32 item) { return item == 148 || item == 149 || item == 150 || item == 1226; }
bool l_held(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD_COPY) & PAD_L) != 0; }

// A plain request (0, number, 0) of the character in s0.
void gather_request(u32 number) { request_args(reg(R_S0), 0, number, 0); }
// The pouch slot query of the selected slot of the character `pc`.
void slot_args(u32 pc) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(pc + PLAYER_CHARACTER_POUCH_SLOT);
}

}  // namespace

// 0x09aa6d70 player_gather_action: a1's low byte is the mode (0 free, 1 standing, 2 the item
// input). Not while an actor of kind 10 or 74 is near (modes 0 and 1); a tool of the set that
// fits the point's type takes action 81 (turning to the point) or 82, the hand takes 71 or 93;
// then, except in mode 2, a field object point takes 74 or 124 (mode 0), 96 or 125.
constexpr kit::frame_layout PLAYER_GATHER_ACTION_FRAME{
    GATHER_FRAME, {{R_RA, GATHER_RA}, {R_S1, GATHER_S1}, {R_S0, GATHER_S0}}};
KIT_ENTRIES(player_gather_action);
KIT_BODY(player_gather_action) {
  KIT_BEGIN(player_gather_action);
  KIT_FRAME_OPEN(PLAYER_GATHER_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (!pc_is_local(reg(R_S0))) goto leave;
  KIT_CALL_NOADDR(1, player_near_actor_kind10);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, player_near_actor_kind74);
  }
  if ((reg(R_V0) & 0xFF) != 0 && reg(R_S1) != MODE_ITEM) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + GATHER_TYPE;
  reg(R_A2) = reg(R_SP) + GATHER_POSITION;
  KIT_CALL_NOADDR(3, player_area_point_find);
  if ((reg(R_V0) & 0xFFFF) == NO_POINT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, player_tool_refusal);
    goto field_object;
  }
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_SP) + GATHER_TYPE));
  if (reg(R_V1) == TYPE_TOOL_B) {
    if (reg(R_S1) != MODE_ITEM) goto field_object;
    slot_args(reg(R_S0));
    KIT_CALL_NOADDR(5, eboot::pouch_slot_ptr);
    reg(R_V1) = psp_load_u16(reg(R_V0));
    if (tool_b(reg(R_V1))) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE, reg(R_V1));
      gather_request(82);
      KIT_CALL_TO_NOADDR(6, plain_request_target(reg(R_S0)));
    } else if (tool_a(reg(R_V1))) {
      refusal_sound_args();
      KIT_CALL_NOADDR(7, eboot::sound_effect_request);
    }
  } else if (reg(R_V1) == TYPE_TOOL_A) {
    if (reg(R_S1) != MODE_ITEM) goto field_object;
    slot_args(reg(R_S0));
    KIT_CALL_NOADDR(8, eboot::pouch_slot_ptr);
    reg(R_V1) = psp_load_u16(reg(R_V0));
    if (tool_a(reg(R_V1))) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, direction_to_point(reg(R_S0), reg(R_SP) + GATHER_POSITION));
      slot_args(reg(R_S0));
      KIT_CALL_NOADDR(9, eboot::pouch_slot_ptr);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE, psp_load_u16(reg(R_V0)));
      gather_request(81);
      KIT_CALL_TO_NOADDR(10, plain_request_target(reg(R_S0)));
    } else if (tool_b(reg(R_V1))) {
      refusal_sound_args();
      KIT_CALL_NOADDR(11, eboot::sound_effect_request);
    }
  } else if (reg(R_V1) == TYPE_HAND) {
    if (reg(R_S1) == MODE_ITEM) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MODE_ITEM;
      KIT_CALL_NOADDR(12, player_tool_refusal);
    } else if (!l_held(reg(R_S0))) {
      gather_request(reg(R_S1) == MODE_FREE ? 71 : 93);
      KIT_CALL_TO_NOADDR(13, plain_request_target(reg(R_S0)));
    }
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(14, player_tool_refusal);
  }
field_object:
  if (reg(R_S1) == MODE_ITEM) goto leave;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(15, eboot::area_point_kind_at_actor);
  reg(R_V0) = reg(R_V0) & 0xFFFF;
  if (reg(R_V0) == NO_POINT || l_held(reg(R_S0))) goto leave;
  if (reg(R_S1) == MODE_FREE) {
    gather_request(reg(R_V0) == FIELD_CODE_FIRST ? 74 : 124);
  } else {
    gather_request(reg(R_V0) == FIELD_CODE_FIRST ? 96 : 125);
  }
  KIT_CALL_TO_NOADDR(16, plain_request_target(reg(R_S0)));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa73a8 player_tool_refusal: the refusal sound when the selected item is a gathering tool
// and a1's low byte is 2 (the item input).
constexpr kit::frame_layout PLAYER_TOOL_REFUSAL_FRAME{REFUSAL_FRAME, {{R_RA, REFUSAL_RA}, {R_S0, REFUSAL_S0}}};
KIT_ENTRIES(player_tool_refusal);
KIT_BODY(player_tool_refusal) {
  KIT_BEGIN(player_tool_refusal);
  KIT_FRAME_OPEN(PLAYER_TOOL_REFUSAL_FRAME);
  reg(R_S0) = reg(R_A1);
  slot_args(reg(R_A0));
  KIT_CALL_NOADDR(1, eboot::pouch_slot_ptr);
  reg(R_V1) = psp_load_u16(reg(R_V0));
  if ((tool_a(reg(R_V1)) || tool_b(reg(R_V1))) && (reg(R_S0) & 0xFF) == MODE_ITEM) {
    refusal_sound_args();
    KIT_CALL_NOADDR(2, eboot::sound_effect_request);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
