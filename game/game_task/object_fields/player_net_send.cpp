// The local player's network messages: the send entry (the character's net_send operation), the
// builders of the sixteen kinds that it reaches through the game's builder table, and the
// shared finish that hands a built message to the network layer. The builders run in the send
// routine's frame and write the message there. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/net_placement_record.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }

constexpr u32 SKILL_EFFECT_MODIFIER = 186;

// The message being built, in the send frame.
u32 msg() { return reg(R_SP) + NET_SEND_MESSAGE; }
u32 player() { return reg(R_S4); }
u32 options() { return reg(R_S2); }
u32 bit(bool b) { return b ? 1 : 0; }

// The facing the presence and full-state kinds send: yaw_target in sync mode, else the yaw.
u32 sent_facing(bool want_target) {
  return byte(net_play_state() + NET_LINK_SYNC_MODE) != 0 || want_target ? half(player() + PLAYER_CHARACTER_YAW_TARGET)
                                                                       : word(player() + PLAYER_CHARACTER_YAW) & 0xFFFF;
}

// Position, ground height and net_state_1662: the first 19 payload bytes of the presence kinds.
void presence_head(u32 facing) {
  net_copy3(msg() + 4, player() + PLAYER_CHARACTER_POSITION_QUAD);
  psp_store_u16(msg() + 20, facing);
}
void presence_tail() {
  psp_store_u32(msg() + 16, word(player() + PLAYER_CHARACTER_FLOOR_HEIGHT));
  psp_store_u8(msg() + 22, byte(player() + PLAYER_CHARACTER_BLEND_SELECTOR));
}

}  // namespace

// The presence kinds send nothing once a full state has gone out.
#define NET_PRESENCE_GUARD()                                \
  if (byte(net_play_state() + NET_LINK_FRAME_BYTES) != 0) { \
    goto at_send_return;                                    \
  }

// The common part of the four 24-byte presence kinds: nothing after the full state, else the
// position, the facing, the ground height and net_state_1662, with v0 = the area index.
#define NET_PRESENCE_24(N)                                                                                               \
  NET_PRESENCE_GUARD();                                                                                                  \
  presence_head(sent_facing(false));                                                                                     \
  reg(R_S5) = 24;                                                                                                        \
  KIT_CALL_NOADDR_WITH(N, eboot::area_id_index_current, word(AREA_MANAGER_PTR), half(player() + PLAYER_CHARACTER_AREA)); \
  presence_tail()

// 0x09a70930 player_net_send: a0 = player, a1 = kind (low 8 bits), a2 = options, a3 = record,
// t0 = header argument. In network play and for the local player only, continues at the
// kind's builder (a0 = the builder table, a2 = the player's index) in this 80-byte frame.
constexpr kit::frame_layout PLAYER_NET_SEND_FRAME{
    NET_SEND_FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(player_net_send, inner(0x09a709c8), inner(0x09a709d0), inner(0x09a70d90), inner(0x09a70edc),
            inner(0x09a70fd4), inner(0x09a711a8), inner(0x09a71228), inner(0x09a712c8), inner(0x09a7134c),
            inner(0x09a714ac), inner(0x09a7157c), inner(0x09a716f4), inner(0x09a71800), inner(0x09a7194c),
            inner(0x09a71988), inner(0x09a7198c));
KIT_BODY(player_net_send) {
  KIT_BEGIN(player_net_send);
  KIT_FRAME_OPEN(PLAYER_NET_SEND_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S0) = reg(R_T0);
  if ((word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) goto at_send_return;
  reg(R_A2) = half(reg(R_S4) + PLAYER_CHARACTER_PLAYER_INDEX);
  if (reg(R_A2) != byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) goto at_send_return;
  if ((reg(R_S3) & 0xFF) >= NET_KIND_COUNT) goto at_send_return;
  reg(R_A0) = NET_BUILDER_TABLE;
  KIT_JUMP(word(NET_BUILDER_TABLE + 4 * (reg(R_S3) & 0xFF)));

  // 0x09a709c8 player_net_send_none: the builder of the kinds that send nothing.
  KIT_LABEL(0x09a709c8);  // player_net_send_none
  goto at_send_return;

  // 0x09a709d0 player_net_build_full_state: the 44-byte snapshot; marks the session as having sent
  // a full state.
  KIT_LABEL(0x09a709d0);  // player_net_build_full_state
  psp_store_u16(msg() + 36, half(player() + PLAYER_CHARACTER_MIRROR_BITS));
  net_bits32(msg() + 40, 0, 0x7FFFF, word(player() + PLAYER_CHARACTER_STATUS_MASK));
  reg(R_S5) = 44;
  net_bits8(msg() + 45, 7, 1, bit((word(player() + PLAYER_CHARACTER_ACTION_FLAGS) & 0x8) != 0));
  net_bits8(msg() + 43, 7, 1, bit((options() & 0x4) != 0));
  net_bits8(msg() + 39, 6, 1, bit((options() & 0x8) != 0));
  net_copy3(msg() + 4, player() + PLAYER_CHARACTER_POSITION_QUAD);
  psp_store_u16(msg() + 20, sent_facing((options() & 0x40) != 0));
  net_bits8(msg() + 46, 0, 15, byte(player() + PLAYER_CHARACTER_ACTION_GROUP));
  net_bits8(msg() + 45, 0, 127, byte(player() + PLAYER_CHARACTER_ACTION_NUMBER));
  net_bits16(msg() + 34, 0, 0x7FF, half(player() + PLAYER_CHARACTER_ITEM_IN_USE));
  net_bits8(msg() + 35, 3, 31, byte(player() + PLAYER_CHARACTER_BOUND_CATEGORY));
  psp_store_u16(msg() + 24, half(player() + PLAYER_CHARACTER_HALF_802));
  net_bits8(msg() + 46, 4, 7, byte(player() + PLAYER_CHARACTER_NET_1550));
  net_bits16(msg() + 38, 0, 0x7FF, half(player() + PLAYER_CHARACTER_LISTED_ITEM));
  net_bits8(msg() + 39, 3, 7, half(player() + PLAYER_CHARACTER_REQUEST));
  net_bits16(msg() + 42, 3, 0xFF, byte(player() + PLAYER_CHARACTER_HEALTH));
  net_bits16(msg() + 28, 0, 0x1FF, half(player() + PLAYER_CHARACTER_COUNTER));
  net_bits16(msg() + 32, 0, 0x1FF, half(player() + PLAYER_CHARACTER_COUNTER_MAX));
  psp_store_u8(msg() + 44, byte(player() + PLAYER_CHARACTER_HEALTH_MAX));
  net_bits8(msg() + 33, 5, 7, byte(player() + PLAYER_CHARACTER_GAUGE_LEVEL));
  psp_store_u8(msg() + 22, byte(player() + PLAYER_CHARACTER_BLEND_SELECTOR));
  KIT_CALL_NOADDR_WITH(201, eboot::area_id_index_current, word(AREA_MANAGER_PTR), half(player() + PLAYER_CHARACTER_AREA));
  net_bits8(msg() + 43, 3, 15, reg(R_V0));
  psp_store_u16(msg() + 26, half(player() + PLAYER_CHARACTER_POWER));
  psp_store_u32(msg() + 16, word(player() + PLAYER_CHARACTER_FLOOR_HEIGHT));
  net_bits8(msg() + 29, 5, 7, byte(player() + PLAYER_CHARACTER_GROUND_CONTACT));
  net_bits8(msg() + 29, 1, 15, byte(player() + PLAYER_CHARACTER_GROUND_REF1));
  net_bits8(msg() + 33, 1, 15, byte(player() + PLAYER_CHARACTER_GROUND_REF3));
  psp_store_u16(msg() + 30, half(player() + PLAYER_CHARACTER_GROUND_REF2));
  psp_store_u8(msg() + 23, byte(player() + PLAYER_CHARACTER_STEP6_CHOICE));
  net_bits8(msg() + 39, 7, 1, bit(byte(player() + PLAYER_CHARACTER_BOUND_FILL) != 0));
  net_bits8(msg() + 46, 7, 1, byte(player() + PLAYER_CHARACTER_BONUS_BYTE) >> 1);
  psp_store_u8(net_play_state() + NET_LINK_FRAME_BYTES, 1);  // the full state is sent
  goto at_send_finish;

  // 0x09a70d90 player_net_build_ground_message: position, yaw_target, the ground contact and the
  // shared countdown (28 bytes).
  KIT_LABEL(0x09a70d90);  // player_net_build_ground_message
  NET_PRESENCE_GUARD();
  presence_head(half(player() + PLAYER_CHARACTER_YAW_TARGET));
  reg(R_S5) = 28;
  KIT_CALL_NOADDR_WITH(301, eboot::area_id_index_current, word(AREA_MANAGER_PTR), half(player() + PLAYER_CHARACTER_AREA));
  presence_tail();
  net_bits8(msg() + 27, 4, 15, reg(R_V0));
  net_bits8(msg() + 26, 5, 7, byte(player() + PLAYER_CHARACTER_GROUND_CONTACT));
  net_bits8(msg() + 27, 0, 15, byte(player() + PLAYER_CHARACTER_GROUND_REF1));
  net_bits8(msg() + 26, 1, 15, byte(player() + PLAYER_CHARACTER_GROUND_REF3));
  psp_store_u16(msg() + 28, half(player() + PLAYER_CHARACTER_GROUND_REF2));
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = byte(word(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) != 0 ? 1 : 0;
  KIT_CALL_NOADDR(302, eboot::obj_or_linked_word16);
  net_bits32(msg() + 24, 0, 0x1FFFF, reg(R_V0));
  goto at_send_finish;

  // 0x09a70edc player_net_build_placement_message: the point and facing of the placement record
  // (s1) with its area (20 bytes).
  KIT_LABEL(0x09a70edc);  // player_net_build_placement_message
  net_copy3(msg() + 4, reg(R_S1) + NET_PLACEMENT_RECORD_POINT);
  psp_store_u16(msg() + 16, half(reg(R_S1) + NET_PLACEMENT_RECORD_FACING));
  reg(R_S5) = 20;
  KIT_CALL_NOADDR_WITH(401, eboot::area_id_index_current, word(AREA_MANAGER_PTR), half(reg(R_S1) + NET_PLACEMENT_RECORD_AREA));
  net_bits8(msg() + 19, 3, 15, reg(R_V0));
  net_bits16(msg() + 18, 0, 0x7FF, half(player() + PLAYER_CHARACTER_LISTED_ITEM));
  net_bits8(msg() + 21, 2, 7, half(player() + PLAYER_CHARACTER_REQUEST));
  net_bits16(msg() + 20, 0, 0x3FF, half(player() + PLAYER_CHARACTER_STATE_GAUGE));
  net_bits8(msg() + 19, 7, 1, bit((word(player() + PLAYER_CHARACTER_ACTION_FLAGS) & 0x8) != 0));
  goto at_send_finish;

  // 0x09a70fd4 player_net_build_action_message: the action with its position, item and exchange
  // (28 bytes); options 0x4 and 0x8 ask the receiver to take the position and facing at once.
  KIT_LABEL(0x09a70fd4);  // player_net_build_action_message
  psp_store_u16(msg() + 18, half(player() + PLAYER_CHARACTER_MIRROR_BITS));
  reg(R_S5) = 28;
  net_bits8(msg() + 25, 7, 1, bit((word(player() + PLAYER_CHARACTER_ACTION_FLAGS) & 0x8) != 0));
  net_bits8(msg() + 27, 7, 1, bit((options() & 0x4) != 0));
  net_bits8(msg() + 26, 7, 1, bit((options() & 0x8) != 0));
  net_copy3(msg() + 4, player() + PLAYER_CHARACTER_POSITION_QUAD);
  psp_store_u16(msg() + 16, half(player() + PLAYER_CHARACTER_YAW_TARGET));
  net_bits8(msg() + 25, 3, 15, byte(player() + PLAYER_CHARACTER_ACTION_GROUP));
  net_bits8(msg() + 26, 0, 127, byte(player() + PLAYER_CHARACTER_ACTION_NUMBER));
  net_bits16(msg() + 22, 0, 0x7FF, half(player() + PLAYER_CHARACTER_ITEM_IN_USE));
  net_bits8(msg() + 23, 3, 31, byte(player() + PLAYER_CHARACTER_BOUND_CATEGORY));
  psp_store_u16(msg() + 20, half(player() + PLAYER_CHARACTER_HALF_802));
  net_bits8(msg() + 28, 4, 3, byte(player() + PLAYER_CHARACTER_EXCHANGE_PARTNER));
  net_bits16(msg() + 24, 0, 0x7FF, half(player() + PLAYER_CHARACTER_EXCHANGE_ITEM));
  net_bits8(msg() + 27, 0, 127, half(player() + PLAYER_CHARACTER_EXCHANGE_COUNT));
  goto at_send_finish;

  // 0x09a711a8 player_net_build_item_request: the exchange item and count asked of the player
  // named by the options (4 bytes).
  KIT_LABEL(0x09a711a8);  // player_net_build_item_request
  net_bits8(msg() + 6, 2, 3, reg(R_A2));
  net_bits8(msg() + 6, 4, 3, options());
  net_bits16(msg() + 4, 0, 0x7FF, half(player() + PLAYER_CHARACTER_EXCHANGE_ITEM));
  net_bits32(msg() + 4, 11, 0x7F, half(player() + PLAYER_CHARACTER_EXCHANGE_COUNT));
  reg(R_S5) = 4;
  goto at_send_finish;

  // 0x09a71228 player_net_build_item_reply: the answer in the options (1 given, 2 refused) to the
  // requester held in exchange_state (4 bytes).
  KIT_LABEL(0x09a71228);  // player_net_build_item_reply
  net_bits8(msg() + 6, 6, 3, options());
  net_bits8(msg() + 6, 2, 3, byte(player() + PLAYER_CHARACTER_RESPONSE));
  net_bits8(msg() + 6, 4, 3, reg(R_A2));
  net_bits16(msg() + 4, 0, 0x7FF, half(player() + PLAYER_CHARACTER_EXCHANGE_ITEM));
  net_bits32(msg() + 4, 11, 0x7F, half(player() + PLAYER_CHARACTER_EXCHANGE_COUNT));
  reg(R_S5) = 4;
  goto at_send_finish;

  // 0x09a712c8 player_net_build_task_object_message: the task object in s1, by class, sub-kind,
  // owner area and position (16 bytes).
  KIT_LABEL(0x09a712c8);  // player_net_build_task_object_message
  net_bits8(msg() + 16, 4, 15, byte(reg(R_S1) + TASK_OBJECT_CLASS_CODE));
  net_bits8(msg() + 17, 0, 7, byte(reg(R_S1) + TASK_OBJECT_KIND));
  reg(R_S5) = 16;
  KIT_CALL_NOADDR_WITH(801, eboot::area_id_index_current, word(AREA_MANAGER_PTR), half(reg(R_S1) + TASK_OBJECT_AREA_ID));
  net_bits8(msg() + 16, 0, 15, reg(R_V0));
  net_copy3(msg() + 4, reg(R_S1) + TASK_OBJECT_POSITION);
  goto at_send_finish;

  // 0x09a7134c player_net_build_status_message: the effects and effect code with the position (24
  // bytes); options equal to 1 (as a halfword) set bit 30.
  KIT_LABEL(0x09a7134c);  // player_net_build_status_message
  net_copy3(msg() + 4, player() + PLAYER_CHARACTER_POSITION_QUAD);
  psp_store_u16(msg() + 16, half(player() + PLAYER_CHARACTER_YAW_TARGET));
  psp_store_u16(msg() + 24, half(player() + PLAYER_CHARACTER_MIRROR_BITS));
  net_bits32(msg() + 20, 0, 0x7FFFF, word(player() + PLAYER_CHARACTER_STATUS_MASK));
  net_bits16(msg() + 22, 7, 0x3F, byte(player() + PLAYER_CHARACTER_EFFECT_CODE));
  reg(R_S5) = 24;
  KIT_CALL_NOADDR_WITH(901, eboot::area_id_index_current, word(AREA_MANAGER_PTR), half(player() + PLAYER_CHARACTER_AREA));
  net_bits8(msg() + 22, 3, 15, reg(R_V0));
  reg(R_A0) = player();
  reg(R_A1) = SKILL_EFFECT_MODIFIER;
  KIT_CALL_NOADDR(902, eboot::player_skill_list_contains);
  net_bits8(msg() + 23, 5, 1, bit(reg(R_V0) == 1));
  net_bits8(msg() + 23, 6, 1, bit((options() & 0xFFFF) == 1));
  net_bits8(msg() + 23, 7, 1, byte(player() + PLAYER_CHARACTER_BONUS_BYTE) >> 1);
  goto at_send_finish;

  // 0x09a714ac player_net_build_condition_message: the condition mask, net_state_4425 and
  // net_state_1582 (24 bytes).
  KIT_LABEL(0x09a714ac);  // player_net_build_condition_message
  NET_PRESENCE_24(1001);
  net_bits8(msg() + 24, 0, 15, reg(R_V0));
  psp_store_u8(msg() + 23, byte(player() + PLAYER_CHARACTER_STEP6_CHOICE));
  psp_store_u32(msg() + 24, (word(msg() + 24) & 0xFFF0000F) | (half(player() + PLAYER_CHARACTER_MIRROR_BITS) << 4));
  net_bits16(msg() + 26, 4, 0x1FF, half(player() + PLAYER_CHARACTER_COUNTER_MAX));
  goto at_send_finish;

  // 0x09a7157c player_net_build_effect_message: the effect mask, the pending marker and three flags
  // (24 bytes).
  KIT_LABEL(0x09a7157c);  // player_net_build_effect_message
  NET_PRESENCE_24(1101);
  net_bits8(msg() + 23, 0, 15, reg(R_V0));
  net_bits32(msg() + 24, 0, 0x7FFFF, word(player() + PLAYER_CHARACTER_STATUS_MASK));
  net_bits8(msg() + 23, 4, 1, bit(byte(player() + PLAYER_CHARACTER_BOUND_FILL) != 0));
  net_bits16(msg() + 26, 4, 0x3FF, half(player() + PLAYER_CHARACTER_STATE_GAUGE));
  net_bits8(msg() + 23, 5, 1, bit((word(player() + PLAYER_CHARACTER_ACTION_FLAGS) & 0x8) != 0));
  net_bits8(msg() + 26, 3, 1, byte(player() + PLAYER_CHARACTER_BONUS_BYTE) >> 1);
  goto at_send_finish;

  // 0x09a716f4 player_net_build_ground_ref_message: the ground-contact reference and
  // net_state_4412 (24 bytes).
  KIT_LABEL(0x09a716f4);  // player_net_build_ground_ref_message
  NET_PRESENCE_24(1201);
  net_bits8(msg() + 23, 0, 15, reg(R_V0));
  net_bits8(msg() + 26, 4, 7, byte(player() + PLAYER_CHARACTER_GROUND_CONTACT));
  net_bits8(msg() + 23, 4, 15, byte(player() + PLAYER_CHARACTER_GROUND_REF1));
  net_bits8(msg() + 26, 0, 15, byte(player() + PLAYER_CHARACTER_GROUND_REF3));
  psp_store_u16(msg() + 24, half(player() + PLAYER_CHARACTER_GROUND_REF2));
  net_bits16(msg() + 26, 7, 0x1FF, half(player() + PLAYER_CHARACTER_MASH_GAUGE));
  goto at_send_finish;

  // 0x09a71800 player_net_build_vitals_message: the hit points, their maximum, net_state_1550 and
  // the step timer when it fits 15 bits (24 bytes).
  KIT_LABEL(0x09a71800);  // player_net_build_vitals_message
  NET_PRESENCE_24(1301);
  net_bits8(msg() + 23, 0, 15, reg(R_V0));
  net_bits8(msg() + 23, 4, 7, byte(player() + PLAYER_CHARACTER_NET_1550));
  {
    const u32 timer = word(player() + PLAYER_CHARACTER_STEP_TIMER);
    const bool carried = kit::as_signed(timer) >= 0 && kit::as_signed(timer) < 32768;
    net_bits8(msg() + 23, 7, 1, bit(carried));
    if (carried) net_bits16(msg() + 24, 0, 0x7FFF, timer);
  }
  net_bits32(msg() + 24, 15, 0xFF, byte(player() + PLAYER_CHARACTER_HEALTH));
  net_bits16(msg() + 26, 7, 0xFF, byte(player() + PLAYER_CHARACTER_HEALTH_MAX));

  // 0x09a7194c player_net_send_finish: in the send frame with s5 = the payload size. Posts the
  // message under sender number player_index + 1 (not for an index of 4 or more) and returns from
  // the send.
at_send_finish:;
  KIT_LABEL(0x09a7194c);  // player_net_send_finish
  if (half(player() + PLAYER_CHARACTER_PLAYER_INDEX) >= 4) goto at_send_return;
  reg(R_A0) = kit::add(half(player() + PLAYER_CHARACTER_PLAYER_INDEX), 1) & 0xFF;
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S5);
  reg(R_A3) = reg(R_S0);
  reg(R_T0) = msg();
  KIT_CALL_NOADDR(1401, eboot::net_message_post);

  // 0x09a71988 player_net_send_return: reloads ra from the send frame; 0x09a7198c restores s5 to
  // s0 and releases the frame.
at_send_return:;
  KIT_LABEL(0x09a71988);  // player_net_send_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7198c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef NET_PRESENCE_GUARD
#undef NET_PRESENCE_24

}  // namespace game::game_task
