// The received player messages: the receive entry, which continues at the receiver of the
// message's kind through the game's receiver table, and the receivers, which apply a message to
// the character that stands for its sender (or, for the item exchange, to the local player's).
// They run in the receive routine's frame and leave through its shared return. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }

constexpr u32 QUEST_RECORD_COUNTDOWN = 16;
constexpr u32 AREA_SPECIAL_A = 84, AREA_SPECIAL_B = 127;
constexpr u32 KIND_PLACEMENT_ENTRY = 3, KIND_PLACEMENT_SNAP = 5, KIND_TASK_OBJECT_REMOVE = 9;
constexpr u32 NET_SEND_ITEM_REPLY = 8;
constexpr u32 EXCHANGE_SERVED = 255;

// CH, M and the sender's slot of the receiver context.
u32 ch() { return reg(R_S1); }
u32 msg() { return reg(R_S0); }
// The kind of the message being applied, as the receive routine keeps it in its frame.
u32 kind() { return byte(reg(R_SP) + NET_RECEIVE_KIND); }
u32 received_from() { return net_play_state() + NET_LINK_FRAME_BYTES + 1 + (reg(R_S4) & 0xFF); }  // the slot's presence came in

void flag(u32 address, u32 mask, bool set) {
  psp_store_u32(address, set ? (word(address) | mask) : (word(address) & ~mask));
}
// The received facing into yaw (zero-extended) and yaw_target.
void take_facing(u32 facing) {
  psp_store_u32(ch() + PLAYER_CHARACTER_YAW, facing);
  psp_store_u16(ch() + PLAYER_CHARACTER_YAW_TARGET, facing);
}
void take_position() {
  net_copy3(ch() + PLAYER_CHARACTER_POSITION_QUAD, msg() + 4);
  psp_store_u16(ch() + PLAYER_CHARACTER_MOVE_FRAMES, 0);
}

}  // namespace

#define NET_RETURN() goto receive_return

// The placement step of the presence family: nothing once the slot has sent a full state or a
// ground message; else the position and facing at once (sync mode 0) or as a move over 5, 10 or
// 20 frames; then the area (index INDEX), the ground height and net_state_1662.
#define NET_PRESENCE_PLACE(N, INDEX)                                                    \
  if (byte(received_from()) != 0) NET_RETURN();                                         \
  if (byte(net_play_state() + NET_LINK_SYNC_MODE) == 0) {                               \
    take_facing(half(msg() + 20));                                                      \
    take_position();                                                                    \
  } else {                                                                              \
    psp_store_u16(ch() + PLAYER_CHARACTER_YAW_TARGET, half(msg() + 20));                \
    net_copy3(ch() + PLAYER_CHARACTER_MOVE_TARGET, msg() + 4);                          \
    {                                                                                   \
      const u32 sync = byte(net_play_state() + NET_LINK_SYNC_MODE);                     \
      reg(R_A1) = sync == 1 ? 5 : sync == 2 ? 10 : 20;                                  \
    }                                                                                   \
    reg(R_A0) = ch();                                                                   \
    KIT_CALL_NOADDR(N##0, eboot::actor_glide_to_target_start);                          \
  }                                                                                     \
  KIT_CALL_NOADDR_WITH(N##1, eboot::area_id_at_current, word(AREA_MANAGER_PTR), INDEX); \
  psp_store_u16(ch() + PLAYER_CHARACTER_AREA, reg(R_V0));                               \
  psp_store_u32(ch() + PLAYER_CHARACTER_FLOOR_HEIGHT, word(msg() + 16));                \
  psp_store_u8(ch() + PLAYER_CHARACTER_BLEND_SELECTOR, byte(msg() + 22))

// A received condition mask, with the ailment value reset while its bit 0x2000 is clear.
#define NET_TAKE_CONDITION(N, MASK)                                                               \
  psp_store_u16(ch() + PLAYER_CHARACTER_MIRROR_BITS, (MASK));                                     \
  if ((half(ch() + PLAYER_CHARACTER_MIRROR_BITS) & PLAYER_CHARACTER_CONDITION_KEEPS_4372) == 0) { \
    KIT_CALL_NOADDR_WITH(N, object_set_4372_and_flag, ch());                                      \
  }

// The pending marker field: 0 flushes the marker, any other value is the marker.
#define NET_TAKE_MARKER(N, FIELD)                                \
  if ((FIELD) == 0) {                                            \
    KIT_CALL_NOADDR_WITH(N, player_flush_pending_marker, ch());  \
  } else {                                                       \
    psp_store_u16(ch() + PLAYER_CHARACTER_STATE_GAUGE, (FIELD)); \
  }

// 0x09a719b0 player_net_receive: a0 = the character that stands for the sender, a1 = the
// message, a2 = the sender's slot. Reads the header into the frame (kind +63, sender +62) and
// continues at the kind's receiver with a1 = the kind; kinds of 16 or more change nothing.
constexpr kit::frame_layout PLAYER_NET_RECEIVE_FRAME{
    NET_RECEIVE_FRAME, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(player_net_receive, inner(0x09a71a14), inner(0x09a71dec), inner(0x09a71ee0), inner(0x09a71eec),
            inner(0x09a72004), inner(0x09a7213c), inner(0x09a72284), inner(0x09a723c0), inner(0x09a72458),
            inner(0x09a72508), inner(0x09a72700), inner(0x09a7282c), inner(0x09a729c0), inner(0x09a72af0),
            inner(0x09a72c2c), inner(0x09a72c30));
KIT_BODY(player_net_receive) {
  KIT_BEGIN(player_net_receive);
  KIT_FRAME_OPEN(PLAYER_NET_RECEIVE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  reg(R_A0) = reg(R_SP) + NET_RECEIVE_SENDER;
  reg(R_A1) = reg(R_SP) + NET_RECEIVE_KIND;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::net_message_header_get);
  reg(R_A1) = kind();
  if (reg(R_A1) >= NET_KIND_COUNT) NET_RETURN();
  KIT_JUMP(word(NET_RECEIVER_TABLE + 4 * reg(R_A1)));

  // 0x09a71a14 player_net_apply_full_state: the 44-byte snapshot; starts the sender's action on
  // the character, runs the local effects of a few actions and marks the slot as received. s2
  // and s3 keep the action set and number.
  KIT_LABEL(0x09a71a14);  // player_net_apply_full_state
  flag(ch() + PLAYER_CHARACTER_QUEST_FLAGS, PLAYER_CHARACTER_AILMENT_NET_SEEN, true);
  NET_TAKE_CONDITION(101, half(msg() + 36));
  psp_store_u32(ch() + PLAYER_CHARACTER_STATUS_MASK, word(msg() + 40) & 0x7FFFF);
  flag(ch() + PLAYER_CHARACTER_ACTION_FLAGS, 0x8, (byte(msg() + 45) & 0x80) != 0);
  if (byte(net_play_state() + NET_LINK_SYNC_MODE) == 0) {
    take_position();
    take_facing(half(msg() + 20));
  } else {
    if ((byte(msg() + 43) & 0x80) != 0) {
      take_position();
    } else {
      net_copy3(ch() + PLAYER_CHARACTER_MOVE_TARGET, msg() + 4);
      KIT_CALL_NOADDR_WITH(102, eboot::actor_glide_to_target_start, ch(), 10);
    }
    if ((byte(msg() + 39) & 0x40) != 0) {
      take_facing(half(msg() + 20));
    } else {
      psp_store_u16(ch() + PLAYER_CHARACTER_YAW_TARGET, half(msg() + 20));
    }
  }
  reg(R_S2) = byte(msg() + 46) & 15;
  reg(R_S3) = byte(msg() + 45) & 0x7F;
  if (reg(R_S2) == 3) {
    KIT_CALL_NOADDR_WITH(103, player_countdown_notice, ch());
    psp_store_u8(ch() + PLAYER_CHARACTER_BYTE_4414, byte(ch() + PLAYER_CHARACTER_BYTE_4414) >= 99 ? 99 : byte(ch() + PLAYER_CHARACTER_BYTE_4414) + 1);
  }
  reg(R_A0) = ch();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(104, word(word(ch()) + PLAYER_CHARACTER_VT_SET_ACTION));
  psp_store_u16(ch() + PLAYER_CHARACTER_ITEM_IN_USE, half(msg() + 34) & 0x7FF);
  psp_store_u8(ch() + PLAYER_CHARACTER_BOUND_CATEGORY, byte(msg() + 35) >> 3);
  psp_store_u16(ch() + PLAYER_CHARACTER_HALF_802, half(msg() + 24));
  psp_store_u8(ch() + PLAYER_CHARACTER_NET_1550, (byte(msg() + 46) >> 4) & 7);
  psp_store_u16(ch() + PLAYER_CHARACTER_LISTED_ITEM, half(msg() + 38) & 0x7FF);
  psp_store_u16(ch() + PLAYER_CHARACTER_REQUEST, (byte(msg() + 39) >> 3) & 7);
  psp_store_u16(ch() + PLAYER_CHARACTER_HEALTH, (half(msg() + 42) >> 3) & 0xFF);
  psp_store_u16(ch() + PLAYER_CHARACTER_COUNTER, half(msg() + 28) & 0x1FF);
  psp_store_u16(ch() + PLAYER_CHARACTER_COUNTER_MAX, half(msg() + 32) & 0x1FF);
  psp_store_u16(ch() + PLAYER_CHARACTER_HEALTH_MAX, byte(msg() + 44));
  psp_store_u8(ch() + PLAYER_CHARACTER_GAUGE_LEVEL, byte(msg() + 33) >> 5);
  psp_store_u8(ch() + PLAYER_CHARACTER_BLEND_SELECTOR, byte(msg() + 22));
  KIT_CALL_NOADDR_WITH(105, eboot::area_id_at_current, word(AREA_MANAGER_PTR), (byte(msg() + 43) >> 3) & 15);
  psp_store_u16(ch() + PLAYER_CHARACTER_AREA, reg(R_V0));
  psp_store_u16(ch() + PLAYER_CHARACTER_POWER, half(msg() + 26));
  psp_store_u32(ch() + PLAYER_CHARACTER_FLOOR_HEIGHT, word(msg() + 16));
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_CONTACT, byte(msg() + 29) >> 5);
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_REF1, (byte(msg() + 29) >> 1) & 15);
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_REF3, (byte(msg() + 33) >> 1) & 15);
  psp_store_u16(ch() + PLAYER_CHARACTER_GROUND_REF2, half(msg() + 30));
  psp_store_u8(ch() + PLAYER_CHARACTER_STEP6_CHOICE, byte(msg() + 23));
  psp_store_u8(ch() + PLAYER_CHARACTER_BOUND_FILL, byte(msg() + 39) >> 7);
  // The local effects of the received action, for set 0 only.
  if (reg(R_S2) == 0) {
    if (reg(R_S3) == 117 || reg(R_S3) == 113) {
      KIT_CALL_NOADDR_WITH(106, item_use_apply, ch());
    } else if (reg(R_S3) == 112) {
      KIT_CALL_NOADDR_WITH(107, item_use_place_object, ch());
    } else if (reg(R_S3) == 99) {
      KIT_CALL_NOADDR_WITH(108, item_use_area_apply, ch());
    } else if (reg(R_S3) == 86) {
      psp_store_u8(word(GAME_STATE_PTR) + GAME_STATE_SECOND_TIMER, 1);
    } else if (reg(R_S3) == 47) {
      KIT_CALL_NOADDR_WITH(109, item_use_spawn_task_object, ch());
    } else if (reg(R_S3) == 2 || reg(R_S3) == 24 || reg(R_S3) == 20) {
      KIT_CALL_NOADDR_WITH(110, item_use_spawn_kind_object, ch());
    }
  }
  if (byte(ch() + PLAYER_CHARACTER_BLEND_SELECTOR) != 0) {
    psp_store_u16(ch() + PLAYER_CHARACTER_HALF_BLEND, 0);
    psp_store_u16(ch() + PLAYER_CHARACTER_HALF_BLEND + 2, 0);
  }
  flag(ch() + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_STATE_FLAG_PEER_1542, (byte(msg() + 46) & 0x80) != 0);
  psp_store_u8(received_from(), 1);
  NET_RETURN();

  // 0x09a71dec player_net_apply_ground_message: a 20-frame move to the sender's position with its
  // ground contact; marks the slot as received and lowers the shared countdown to the sender's.
  KIT_LABEL(0x09a71dec);  // player_net_apply_ground_message
  flag(ch() + PLAYER_CHARACTER_QUEST_FLAGS, PLAYER_CHARACTER_AILMENT_NET_SEEN, true);
  if (byte(received_from()) != 0) NET_RETURN();
  psp_store_u16(ch() + PLAYER_CHARACTER_YAW_TARGET, half(msg() + 20));
  net_copy3(ch() + PLAYER_CHARACTER_MOVE_TARGET, msg() + 4);
  KIT_CALL_NOADDR_WITH(201, eboot::actor_glide_to_target_start, ch(), 20);
  KIT_CALL_NOADDR_WITH(202, eboot::area_id_at_current, word(AREA_MANAGER_PTR), byte(msg() + 27) >> 4);
  psp_store_u16(ch() + PLAYER_CHARACTER_AREA, reg(R_V0));
  psp_store_u32(ch() + PLAYER_CHARACTER_FLOOR_HEIGHT, word(msg() + 16));
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_CONTACT, byte(msg() + 26) >> 5);
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_REF1, byte(msg() + 27) & 15);
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_REF3, (byte(msg() + 26) >> 1) & 15);
  psp_store_u16(ch() + PLAYER_CHARACTER_GROUND_REF2, half(msg() + 28));
  psp_store_u8(ch() + PLAYER_CHARACTER_BLEND_SELECTOR, byte(msg() + 22));
  psp_store_u8(received_from(), 1);
  {
    const u32 countdown = word(PLAY_STATE_PTR) + QUEST_RECORD_COUNTDOWN;
    const u32 sent = word(msg() + 24) & 0x1FFFF;
    if (kit::slt(sent, word(countdown))) psp_store_u32(countdown, sent);
  }
  NET_RETURN();

  // 0x09a71ee0 player_net_apply_placement_message_notify: every task object's slot 7 first, then
  // the placement.
  KIT_LABEL(0x09a71ee0);  // player_net_apply_placement_message_notify
  reg(R_A0) = word(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(301, task_objects_notify_all);

  // 0x09a71eec player_net_apply_placement_message: the entry position and facing, through slot 16,
  // into the position; kind 3 leaves entry_state 0, others set 1, and kind 5 also snaps to the
  // ground.
at_apply_placement_message:;
  KIT_LABEL(0x09a71eec);  // player_net_apply_placement_message
  flag(ch() + PLAYER_CHARACTER_QUEST_FLAGS, PLAYER_CHARACTER_AILMENT_NET_SEEN, true);
  net_copy3(ch() + PLAYER_CHARACTER_ENTRY_POSITION, msg() + 4);
  psp_store_u16(ch() + PLAYER_CHARACTER_ENTRY_YAW, half(msg() + 16));
  KIT_CALL_NOADDR_WITH(401, eboot::area_id_at_current, word(AREA_MANAGER_PTR), (byte(msg() + 19) >> 3) & 15);
  psp_store_u16(ch() + PLAYER_CHARACTER_AREA, reg(R_V0));
  psp_store_u16(ch() + PLAYER_CHARACTER_LISTED_ITEM, half(msg() + 18) & 0x7FF);
  psp_store_u16(ch() + PLAYER_CHARACTER_REQUEST, (byte(msg() + 21) >> 2) & 7);
  NET_TAKE_MARKER(402, half(msg() + 20) & 0x3FF);
  psp_store_u8(ch() + PLAYER_CHARACTER_START_MODE, kind() == KIND_PLACEMENT_ENTRY ? 0 : 1);
  reg(R_A0) = ch();
  KIT_CALL_TO_NOADDR(403, word(word(ch()) + PLAYER_CHARACTER_VT_SLOT_16));
  net_copy3(ch() + PLAYER_CHARACTER_POSITION_QUAD, ch() + PLAYER_CHARACTER_ENTRY_POSITION);
  take_facing(half(ch() + PLAYER_CHARACTER_ENTRY_YAW));
  if (kind() == KIND_PLACEMENT_SNAP) {
    KIT_CALL_NOADDR_WITH(404, player_ground_snap, ch());
  }
  flag(ch() + PLAYER_CHARACTER_ACTION_FLAGS, 0x8, (byte(msg() + 19) & 0x80) != 0);
  NET_RETURN();

  // 0x09a72004 player_net_apply_placement_message_special: the placement into areas 84 and 127
  // (entry_state 3, always snapped); any other area only resets the character's status.
  KIT_LABEL(0x09a72004);  // player_net_apply_placement_message_special
  KIT_CALL_NOADDR_WITH(501, eboot::area_id_at_current, word(AREA_MANAGER_PTR), (byte(msg() + 19) >> 3) & 15);
  if (reg(R_V0) != AREA_SPECIAL_A) {
    KIT_CALL_NOADDR_WITH(502, eboot::area_id_at_current, word(AREA_MANAGER_PTR), (byte(msg() + 19) >> 3) & 15);
    if (reg(R_V0) != AREA_SPECIAL_B) {
      KIT_CALL_NOADDR_WITH(503, pc_condition_fields_reset, ch());
      NET_RETURN();
    }
  }
  net_copy3(ch() + PLAYER_CHARACTER_ENTRY_POSITION, msg() + 4);
  psp_store_u16(ch() + PLAYER_CHARACTER_ENTRY_YAW, half(msg() + 16));
  KIT_CALL_NOADDR_WITH(504, eboot::area_id_at_current, word(AREA_MANAGER_PTR), (byte(msg() + 19) >> 3) & 15);
  psp_store_u16(ch() + PLAYER_CHARACTER_AREA, reg(R_V0));
  psp_store_u16(ch() + PLAYER_CHARACTER_LISTED_ITEM, half(msg() + 18) & 0x7FF);
  psp_store_u16(ch() + PLAYER_CHARACTER_REQUEST, (byte(msg() + 21) >> 2) & 7);
  KIT_CALL_NOADDR_WITH(505, player_flush_pending_marker, ch());
  psp_store_u8(ch() + PLAYER_CHARACTER_START_MODE, 3);
  reg(R_A0) = ch();
  KIT_CALL_TO_NOADDR(506, word(word(ch()) + PLAYER_CHARACTER_VT_SLOT_16));
  net_copy3(ch() + PLAYER_CHARACTER_POSITION_QUAD, ch() + PLAYER_CHARACTER_ENTRY_POSITION);
  take_facing(half(ch() + PLAYER_CHARACTER_ENTRY_YAW));
  KIT_CALL_NOADDR_WITH(507, player_ground_snap, ch());
  flag(ch() + PLAYER_CHARACTER_ACTION_FLAGS, 0x8, (byte(msg() + 19) & 0x80) != 0);
  NET_RETURN();

  // 0x09a7213c player_net_apply_action_message: places the character (at once or over 10
  // frames), starts the sender's action and copies the item and exchange fields.
  KIT_LABEL(0x09a7213c);  // player_net_apply_action_message
  NET_TAKE_CONDITION(601, half(msg() + 18));
  flag(ch() + PLAYER_CHARACTER_ACTION_FLAGS, 0x8, (byte(msg() + 25) & 0x80) != 0);
  if ((byte(msg() + 27) & 0x80) != 0) {
    take_position();
  } else {
    net_copy3(ch() + PLAYER_CHARACTER_MOVE_TARGET, msg() + 4);
    KIT_CALL_NOADDR_WITH(602, eboot::actor_glide_to_target_start, ch(), 10);
  }
  if ((byte(msg() + 26) & 0x80) != 0) {
    take_facing(half(msg() + 16));
  } else {
    psp_store_u16(ch() + PLAYER_CHARACTER_YAW_TARGET, half(msg() + 16));
  }
  reg(R_A0) = ch();
  reg(R_A1) = (byte(msg() + 25) >> 3) & 15;
  reg(R_A2) = byte(msg() + 26) & 0x7F;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(603, word(word(ch()) + PLAYER_CHARACTER_VT_SET_ACTION));
  psp_store_u16(ch() + PLAYER_CHARACTER_ITEM_IN_USE, half(msg() + 22) & 0x7FF);
  psp_store_u8(ch() + PLAYER_CHARACTER_BOUND_CATEGORY, byte(msg() + 23) >> 3);
  psp_store_u16(ch() + PLAYER_CHARACTER_HALF_802, half(msg() + 20));
  psp_store_u8(ch() + PLAYER_CHARACTER_EXCHANGE_PARTNER, (byte(msg() + 28) >> 4) & 3);
  psp_store_u16(ch() + PLAYER_CHARACTER_EXCHANGE_ITEM, half(msg() + 24) & 0x7FF);
  psp_store_u16(ch() + PLAYER_CHARACTER_EXCHANGE_COUNT, byte(msg() + 27) & 0x7F);
  NET_RETURN();

  // 0x09a72284 player_net_apply_item_request: a request addressed to the local player is served
  // when its character waits in (0, 103) for exactly this requester, item and count and the pouch
  // holds enough; either way the answer goes back as message 8. s2 = the local character.
  KIT_LABEL(0x09a72284);  // player_net_apply_item_request
  if (((byte(msg() + 6) >> 4) & 3) != byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) NET_RETURN();
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(701, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_RESPONSE, (byte(msg() + 6) >> 2) & 3);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = PLAYER_CHARACTER_ACTION_PAIR_WAITING;
  KIT_CALL_NOADDR(702, eboot::actor_byte_pair_equals);
  if (reg(R_V0) == 0) goto refuse;
  if (byte(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_PARTNER) != ((byte(msg() + 6) >> 2) & 3)) goto refuse;
  if (half(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_ITEM) != (half(msg() + 4) & 0x7FF)) goto refuse;
  reg(R_S3) = kit::sext16(half(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_COUNT));
  if (reg(R_S3) != ((word(msg() + 4) >> 11) & 0x7F)) goto refuse;
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = half(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_ITEM);
  KIT_CALL_NOADDR(703, eboot::pouch_count_item);
  if (kit::slt(reg(R_V0), reg(R_S3))) goto refuse;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = half(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_ITEM);
  reg(R_A2) = kit::neg(reg(R_S3));
  KIT_CALL_NOADDR(704, eboot::carried_item_take);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = half(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_ITEM);
  reg(R_A2) = kit::neg(kit::sext16(half(reg(R_S2) + PLAYER_CHARACTER_EXCHANGE_COUNT)));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(705, eboot::item_give_local);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = NET_SEND_ITEM_REPLY;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_TO_NOADDR(706, word(word(reg(R_S2)) + PLAYER_CHARACTER_VT_STATE_REPORT));
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_RESPONSE, EXCHANGE_SERVED);
  NET_RETURN();
refuse:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = NET_SEND_ITEM_REPLY;
  reg(R_A2) = 2;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_TO_NOADDR(707, word(word(reg(R_S2)) + PLAYER_CHARACTER_VT_STATE_REPORT));
  NET_RETURN();

  // 0x09a723c0 player_net_apply_item_reply: for the requester addressed, exchange_state 2 when
  // refused; 1 when given, with the items and interface request (1, 13, item).
  KIT_LABEL(0x09a723c0);  // player_net_apply_item_reply
  if (((byte(msg() + 6) >> 2) & 3) != byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) NET_RETURN();
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(801, eboot::player_table_get);
  if ((byte(msg() + 6) & 0x40) == 0) {
    psp_store_u8(reg(R_V0) + PLAYER_CHARACTER_RESPONSE, 2);
    NET_RETURN();
  }
  psp_store_u8(reg(R_V0) + PLAYER_CHARACTER_RESPONSE, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = half(msg() + 4) & 0x7FF;
  reg(R_A2) = (word(msg() + 4) >> 11) & 0x7F;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(802, eboot::item_give_local);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 13;
  reg(R_A3) = half(msg() + 4) & 0x7FF;
  KIT_CALL_NOADDR(803, eboot::ui_request_push);
  NET_RETURN();

  // 0x09a72458 player_net_apply_task_object_message: removes (kind 9) or releases the nearest task
  // object of the class, sub-kind and area near the position, the position held as a four-float
  // vector at +32 of the frame.
  KIT_LABEL(0x09a72458);  // player_net_apply_task_object_message
  net_copy3(reg(R_SP) + 32, msg() + 4);
  psp_store_float(reg(R_SP) + 44, 1.0f);
  KIT_CALL_NOADDR_WITH(901, eboot::area_id_at_current, word(AREA_MANAGER_PTR), byte(msg() + 16) & 15);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = word(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = byte(msg() + 16) >> 4;
  reg(R_A2) = byte(msg() + 17) & 7;
  reg(R_T0) = reg(R_SP) + 32;
  if (kind() == KIND_TASK_OBJECT_REMOVE) {
    KIT_CALL_NOADDR(902, task_objects_claim_nearest);
  } else {
    KIT_CALL_NOADDR(903, task_objects_claim_nearest_set_state);
  }
  NET_RETURN();

  // 0x09a72508 player_net_apply_status_message: the sender's masks, effect code and area; the code
  // is applied to the sender's character or, in the same area, given to the local player's
  // (unless that one is in set 3 or 4 or entering). s2 = the local character.
  KIT_LABEL(0x09a72508);  // player_net_apply_status_message
  NET_TAKE_CONDITION(1001, half(msg() + 24));
  psp_store_u32(ch() + PLAYER_CHARACTER_STATUS_MASK, word(msg() + 20) & 0x7FFFF);
  psp_store_u8(ch() + PLAYER_CHARACTER_EFFECT_CODE, (half(msg() + 22) >> 7) & 0x3F);
  KIT_CALL_NOADDR_WITH(1002, eboot::area_id_at_current, word(AREA_MANAGER_PTR), (byte(msg() + 22) >> 3) & 15);
  psp_store_u16(ch() + PLAYER_CHARACTER_AREA, reg(R_V0));
  flag(ch() + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_STATE_FLAG_PEER_1542, (byte(msg() + 23) & 0x80) != 0);
  if ((byte(msg() + 23) & 0x20) != 0) psp_store_u8(ch() + PLAYER_CHARACTER_EFFECT_CODE, byte(ch() + PLAYER_CHARACTER_EFFECT_CODE) | 0x80);
  if ((byte(msg() + 23) & 0x40) != 0) psp_store_u8(ch() + PLAYER_CHARACTER_EFFECT_CODE, byte(ch() + PLAYER_CHARACTER_EFFECT_CODE) | 0x40);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1003, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  if (byte(reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP) == 3 || byte(reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP) == 4 ||
      byte(reg(R_S2) + PLAYER_CHARACTER_START_MODE) != 0) {
    NET_RETURN();
  }
  // The message is done with: s0 = the code c, s3 = its effect kind.
  reg(R_S0) = byte(ch() + PLAYER_CHARACTER_EFFECT_CODE);
  reg(R_S3) = byte(EFFECT_CODE_KINDS + (reg(R_S0) & 0x3F));
  if (half(reg(R_S2) + PLAYER_CHARACTER_AREA) != half(ch() + PLAYER_CHARACTER_AREA)) {
    if (reg(R_S3) == 0) {
      reg(R_A0) = ch();
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1004, cx3_object_dispatch);
    }
    NET_RETURN();
  }
  if (reg(R_S3) == 41 || reg(R_S3) == 0) {
    reg(R_A0) = ch();
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1005, cx3_object_dispatch);
    if (reg(R_S3) == 41) NET_RETURN();
  }
  if (reg(R_S3) == 13 || reg(R_S3) == 0 || reg(R_S3) == 3 || reg(R_S3) == 4) {
    reg(R_A0) = ch();
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1006, player_joint_effect_spawn);
    if (reg(R_S3) == 13 || reg(R_S3) == 0) NET_RETURN();
  }
  psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_EFFECT_CODE, reg(R_S0));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1007, cx3_object_dispatch);
  NET_RETURN();

  // 0x09a72700 player_net_apply_condition_message: the presence placement, then the condition
  // mask, net_state_4425 and net_state_1582.
  KIT_LABEL(0x09a72700);  // player_net_apply_condition_message
  NET_PRESENCE_PLACE(1101, byte(msg() + 24) & 15);
  NET_TAKE_CONDITION(1102, (word(msg() + 24) >> 4) & 0xFFFF);
  psp_store_u8(ch() + PLAYER_CHARACTER_STEP6_CHOICE, byte(msg() + 23));
  psp_store_u16(ch() + PLAYER_CHARACTER_COUNTER_MAX, (half(msg() + 26) >> 4) & 0x1FF);
  NET_RETURN();

  // 0x09a7282c player_net_apply_effect_message: the presence placement, then the effect mask, the
  // pending marker, the equipment flag and two flag bits.
  KIT_LABEL(0x09a7282c);  // player_net_apply_effect_message
  NET_PRESENCE_PLACE(1201, byte(msg() + 23) & 15);
  psp_store_u32(ch() + PLAYER_CHARACTER_STATUS_MASK, word(msg() + 24) & 0x7FFFF);
  NET_TAKE_MARKER(1202, (half(msg() + 26) >> 4) & 0x3FF);
  psp_store_u8(ch() + PLAYER_CHARACTER_BOUND_FILL, (byte(msg() + 23) >> 4) & 1);
  flag(ch() + PLAYER_CHARACTER_ACTION_FLAGS, 0x8, (byte(msg() + 23) & 0x20) != 0);
  flag(ch() + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_STATE_FLAG_PEER_1542, (byte(msg() + 26) & 0x8) != 0);
  NET_RETURN();

  // 0x09a729c0 player_net_apply_ground_ref_message: the presence placement, then the ground-contact
  // reference and net_state_4412.
  KIT_LABEL(0x09a729c0);  // player_net_apply_ground_ref_message
  NET_PRESENCE_PLACE(1301, byte(msg() + 23) & 15);
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_CONTACT, (byte(msg() + 26) >> 4) & 7);
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_REF1, byte(msg() + 23) >> 4);
  psp_store_u8(ch() + PLAYER_CHARACTER_GROUND_REF3, byte(msg() + 26) & 15);
  psp_store_u16(ch() + PLAYER_CHARACTER_GROUND_REF2, half(msg() + 24));
  psp_store_u16(ch() + PLAYER_CHARACTER_MASH_GAUGE, half(msg() + 26) >> 7);
  NET_RETURN();

  // 0x09a72af0 player_net_apply_vitals_message: the presence placement, then net_state_1550, the
  // step timer when carried, the hit points and their maximum. Ends in the receivers' shared
  // return: 0x09a72c2c reloads ra, 0x09a72c30 restores s4 to s0 and releases the frame.
  KIT_LABEL(0x09a72af0);  // player_net_apply_vitals_message
  NET_PRESENCE_PLACE(1401, byte(msg() + 23) & 15);
  psp_store_u8(ch() + PLAYER_CHARACTER_NET_1550, (byte(msg() + 23) >> 4) & 7);
  if ((byte(msg() + 23) & 0x80) != 0) psp_store_u32(ch() + PLAYER_CHARACTER_STEP_TIMER, half(msg() + 24) & 0x7FFF);
  psp_store_u16(ch() + PLAYER_CHARACTER_HEALTH, (word(msg() + 24) >> 15) & 0xFF);
  psp_store_u16(ch() + PLAYER_CHARACTER_HEALTH_MAX, (half(msg() + 26) >> 7) & 0xFF);
receive_return:
  KIT_LABEL(0x09a72c2c);  // player_net_receive_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a72c30);  // player_net_receive_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef NET_RETURN
#undef NET_PRESENCE_PLACE
#undef NET_TAKE_CONDITION
#undef NET_TAKE_MARKER

}  // namespace game::game_task
