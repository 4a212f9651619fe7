// The item-use decision on the item input: whether the item of the selected pouch slot can be
// used here and now, and the action that uses it, or the refusal. The effect itself comes later
// with the action, which finds the item in +1684. Acts for the local player's character only.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/area_point.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_object.h"

namespace game::game_task {

using kit::reg;

namespace {

// The frame (the guest gives no slots): the refusal sound's zero word at +0, the message buffer
// at +4, the point's position at +16, angle at +28 and byte at +30, s0 (the character) at 32,
// s1 (the call mode's low byte) at 36, s2 (the item) at 40, ra at 44.
constexpr u32 USE_FRAME = 48;
constexpr u32 USE_MESSAGE = 4;
constexpr u32 USE_POSITION = 16;
constexpr u32 USE_ANGLE = 28;
constexpr u32 USE_BYTE = 30;
constexpr u32 USE_S0 = 32;
constexpr u32 USE_S1 = 36;
constexpr u32 USE_S2 = 40;
constexpr u32 USE_RA = 44;

constexpr u32 MODE_RESTRICTED = 2;
constexpr u32 ITEM_RESTRICTED = 90;
constexpr u32 NET_MESSAGE_POINT = 3;
constexpr u32 GLIDE_FRAMES = 20;
constexpr u32 CHECKED_FLAGS = 0x02000600;

bool listed(u32 item, std::initializer_list<u32> ids) {
  for (u32 id : ids) {
    if (item == id) return true;
  }
  return false;
}
bool within(u32 item, u32 first, u32 last) { return item >= first && item <= last; }

// The item's use: +1684 = the item, then the gated request (0, action, parameter).
void use_args(u32 action, u32 parameter) {
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE, reg(R_S2));
  request_args(reg(R_S0), 0, action, parameter);
}
// a0 = the character and a1 = 1 for the area predicates.
void predicate_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
}
// The area point query into the frame.
void point_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + USE_POSITION;
  reg(R_A2) = reg(R_SP) + USE_ANGLE;
  reg(R_A3) = reg(R_SP) + USE_BYTE;
}

}  // namespace

// 0x09aa7480 player_item_use: a0 = character, a1 = the call mode (2 admits only item 90; 1
// makes the refusal return the character to the free state). A slot without items, an item
// whose condition fails and an item without a use are refused (player_item_refusal).
constexpr kit::frame_layout PLAYER_ITEM_USE_FRAME{
    USE_FRAME, {{R_RA, USE_RA}, {R_S2, USE_S2}, {R_S1, USE_S1}, {R_S0, USE_S0}}};
KIT_ENTRIES(player_item_use);
KIT_BODY(player_item_use) {
  KIT_BEGIN(player_item_use);
  KIT_FRAME_OPEN(PLAYER_ITEM_USE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (!pc_is_local(reg(R_S0))) goto leave;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT);
  KIT_CALL_NOADDR(1, eboot::pouch_slot_ptr);
  if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_V0) + 2)))) goto refuse;
  reg(R_S2) = psp_load_u16(reg(R_V0));
  if (reg(R_S1) == MODE_RESTRICTED) {
    if (reg(R_S2) == ITEM_RESTRICTED) {
      KIT_CALL_NOADDR(2, item_cond_always);
      if ((reg(R_V0) & 0xFF) == 1) {
        use_args(111, 12);
        KIT_CALL_NOADDR(3, cx_object_handler_call);
        goto leave;
      }
    }
    refusal_sound_args();
    KIT_CALL_NOADDR(4, eboot::sound_effect_request);
    goto leave;
  }
  if (listed(reg(R_S2), {13, 14, 47, 48, 49, 50, 51, 52, 181, 183, 193, 865})) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, player_condition_timer_12_test);
    if ((reg(R_V0) & 0xFF) == 1) goto refuse;
  }
  if (listed(reg(R_S2), {144, 145, 146, 148, 149, 150, 1225, 1226})) goto leave;  // the gathering tools
  if (reg(R_S2) == 154) {
    reg(R_A0) = area_object();
    KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_ITEM_154));
    if ((reg(R_V0) & 0xFF) != 1) goto refuse;
    request_args(reg(R_S0), 0, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == 1 ? 102 : 101, 0);
    KIT_CALL_NOADDR(7, cx_object_handler_call);
    goto leave;
  }
  if (within(reg(R_S2), 47, 56) || listed(reg(R_S2), {230, 237, 238, 1227})) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, player_condition_timer_9_test);
    if ((reg(R_V0) & 0xFF) != 0) goto refuse;
    use_args(90, 0);
    goto request;
  }
  if (within(reg(R_S2), 157, 160)) {
    use_args(98, 0);
    goto request;
  }
  if (reg(R_S2) == 156) {
    use_args(94, 0);
    goto request;
  }
  if (listed(reg(R_S2), {153, 229, 867})) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN) == 1) goto refuse;
    use_args(97, 0);
    goto request;
  }
  if (listed(reg(R_S2), {151, 152, 866})) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, eboot::player_local_pouch_item43_test);
    if ((reg(R_V0) & 0xFF) != 1) goto refuse;
    use_args(76, 0);
    goto request;
  }
  if (within(reg(R_S2), 7, 22) ||
      listed(reg(R_S2), {24, 30, 31, 32, 34, 37, 163, 164, 180, 181, 183, 186, 187, 193, 251, 864, 865, 870})) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, player_condition_timer_9_test);
    if ((reg(R_V0) & 0xFF) != 0) goto refuse;
    use_args(88, 0);
    goto request;
  }
  if (reg(R_S2) == 873) {
    point_args();
    KIT_CALL_NOADDR(11, area_point_find);
    reg(R_V0) = reg(R_V0) & 0xFFFF;
    if (reg(R_V0) != 31 && reg(R_V0) != 32) goto refuse;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, player_zone_claimed_by_other);
    if ((reg(R_V0) & 0xFF) != 0) goto refuse;
    if (network_play()) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(13, area_point_slot_find);
      // Byte 0 is not read by the receivers; it goes out as 0 rather than as stale stack.
      psp_store_u8(reg(R_SP) + USE_MESSAGE, 0);
      psp_store_u8(reg(R_SP) + USE_MESSAGE + 1, reg(R_V0) & 0xFF);
      reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
      reg(R_A1) = NET_MESSAGE_POINT;
      reg(R_A2) = reg(R_SP) + USE_MESSAGE;
      KIT_CALL_NOADDR(14, eboot::net_shared_msg_send);
      request_args(reg(R_S0), 0, 127, 0);
      KIT_CALL_NOADDR(15, cx_object_handler_call);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT_RECORD, psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_HOST_INDEX));
    } else {
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MOVE_TARGET + i, psp_load_u32(reg(R_SP) + USE_POSITION + i));
      }
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_SP) + USE_ANGLE));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GLIDE_FRAMES;
      KIT_CALL_NOADDR(16, eboot::actor_glide_to_target_start);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802, psp_load_u8(reg(R_SP) + USE_BYTE));
      request_args(reg(R_S0), 0, 54, 32);
      KIT_CALL_NOADDR(17, cx_object_handler_call);
    }
    goto leave;
  }
  if (reg(R_S2) == 1260) {
    point_args();
    KIT_CALL_NOADDR(18, area_point_find);
    if ((reg(R_V0) & 0xFFFF) != 36) goto refuse;
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(19, eboot::member_byte_flag);
    if ((reg(R_V0) & 0xFF) != 0) goto refuse;
    use_args(46, 12);
    goto request;
  }
  if (within(reg(R_S2), 136, 143)) {
    point_args();
    KIT_CALL_NOADDR(20, area_point_find);
    if ((reg(R_V0) & 0xFFFF) != 23) goto refuse;
    use_args(79, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_SP) + USE_ANGLE));
    goto request;
  }
  if (reg(R_S2) == 78 || reg(R_S2) == 871) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(21, item_cond_area_code);
    if (kit::slt(kit::sext16(reg(R_V0)), 0)) goto refuse;
    use_args(46, 12);
    goto request;
  }
  if (reg(R_S2) == 79 || reg(R_S2) == 868) {
    predicate_args();
    KIT_CALL_NOADDR(22, item_cond_away_area);
    if ((reg(R_V0) & 0xFF) != 1) goto refuse;
    use_args(46, 12);
    goto request;
  }
  if (reg(R_S2) == 91) {
    predicate_args();
    KIT_CALL_NOADDR(23, item_cond_away_count);
    if ((reg(R_V0) & 0xFF) != 1) goto refuse;
    use_args(111, 12);
    goto request;
  }
  if (listed(reg(R_S2), {86, 87, 92, 872})) {
    predicate_args();
    KIT_CALL_NOADDR(24, item_cond_away_unflagged_count);
    if ((reg(R_V0) & 0xFF) != 1) goto refuse;
    use_args(111, 12);
    goto request;
  }
  if (within(reg(R_S2), 43, 46) || reg(R_S2) == 80 || listed(reg(R_S2), {84, 85, 88, 89})) {
    if (within(reg(R_S2), 43, 46)) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      KIT_CALL_NOADDR(25, eboot::game_state_byte909_below_2);
    } else if (reg(R_S2) == 80) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(26, item_cond_area_flag_set);
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(27, item_cond_area_flag_clear);
    }
    if ((reg(R_V0) & 0xFF) != 1) goto refuse;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(28, player_item_action_start);
    goto leave;
  }
  if (within(reg(R_S2), 57, 62) || listed(reg(R_S2), {64, 65, 66, 74, 200, 869})) {
    use_args(14, 12);
    goto request;
  }
  if (reg(R_S2) == 72) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(29, eboot::play_area_flag_check);
    if ((reg(R_V0) & 0xFF) != 1) goto refuse;
    use_args(114, 12);
    goto request;
  }
  if (reg(R_S2) == 71 || reg(R_S2) == 73) {
    use_args(11, 12);
    goto request;
  }
  if (reg(R_S2) == 69 || reg(R_S2) == 70) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE, reg(R_S2));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CHECKED_FLAGS;
    KIT_CALL_NOADDR(30, eboot::actor_flag_mask_test);
    use_args(reg(R_V0) != 0 ? 14 : 11, 12);
    goto request;
  }
refuse:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(31, player_item_refusal);
  goto leave;
request:
  KIT_CALL_NOADDR(32, cx_object_handler_call);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
