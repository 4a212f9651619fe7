// The sending side of the actor sync of network play: the sync flag byte, the packed part
// gauges, the state records, the five message builders of actor_network_sync_send and the kind
// hook through which an actor's class adds bytes of its own.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 POSE_JOINT = 43;
constexpr u32 JOINT_SCRATCH = 64;       // the pose joint's position in the send frame

// actor_network_sync_send's 160-byte frame: s0 the actor, s1 the type, s2 the origin byte and
// s3 the payload length, the message buffer at +96.
constexpr u32 SEND_FRAME = 160;
constexpr u32 SEND_S0 = 12;
constexpr u32 SEND_RA = 28;
constexpr u32 SEND_BUFFER = 96;

void set_low_nibble(u32 at, u32 value) { psp_store_u8(at, (psp_load_u8(at) & 0xF0) | (value & 15)); }
void set_high_nibble(u32 at, u32 value) { psp_store_u8(at, (psp_load_u8(at) & 0x0F) | ((value & 15) << 4)); }
void set_bits(u32 at, u32 mask, u32 value) { psp_store_u8(at, (psp_load_u8(at) & ~mask & 0xFF) | (value & mask)); }

// Position and the low halves of the three angle words: message bytes 12 to 29.
void copy_pose(u32 message, u32 actor) {
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(message + ACTOR_SYNC_MESSAGE_POSITION + 4 * i, psp_load_float(actor + GAME_ACTOR_POSITION + 4 * i));
  }
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(message + ACTOR_SYNC_MESSAGE_ANGLES + 2 * i, psp_load_u16(actor + GAME_ACTOR_PITCH + 4 * i));
  }
}
// The pending slot triple: bytes 5, 8 and 6.
void copy_pending_slots(u32 message, u32 actor) {
  psp_store_u8(message + ACTOR_SYNC_MESSAGE_SLOT_CODE, psp_load_u8(actor + GAME_ACTOR_SYNC_TARGET_KIND));
  psp_store_u16(message + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8, psp_load_u16(actor + GAME_ACTOR_SYNC_SELECTOR));
  psp_store_u16(message + ACTOR_SYNC_MESSAGE_SLOT_VALUE_6, psp_load_u16(actor + GAME_ACTOR_SYNC_INDEX));
}
// Bit 1 of the status byte from the new-action flag, which the message takes over; bits 2 to 5
// the zone bits.
void take_new_action(u32 status_byte, u32 actor) {
  const u32 flags = word(actor + GAME_ACTOR_MOTION_FLAGS);
  if ((flags & GAME_ACTOR_NEW_ACTION) != 0) {
    set_bits(status_byte, 0x02, 0x02);
    psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, flags & ~GAME_ACTOR_NEW_ACTION);
  } else {
    set_bits(status_byte, 0x02, 0);
  }
  set_bits(status_byte, 0x3C, psp_load_u8(actor + GAME_ACTOR_GAUGE_EVENT) << 2);
}
u32 area_manager() { return word(AREA_MANAGER_PTR); }

// The kinds whose class adds bytes to (or reads bytes of) each message type 1 to 4.
bool kind_hooks(u32 type, u32 kind, bool reading) {
  static constexpr u32 WRITE[4][10] = {{45, 15, 65, 64, 58, 60, 54, 55, 50, 7},
                                       {58, 55, 50, 7},
                                       {45, 15, 65, 64, 58, 60, 54, 55, 50, 7},
                                       {45, 15, 65, 64, 60, 54, 58, 55, 50, 7}};
  static constexpr u32 READ_4[12] = {84, 51, 45, 15, 65, 64, 58, 60, 54, 55, 50, 7};
  if (type < 1 || type > 4) return false;
  if (reading && type == 4) {
    for (u32 k : READ_4) {
      if (k == kind) return true;
    }
    return false;
  }
  for (u32 k : WRITE[type - 1]) {
    if (k != 0 && k == kind) return true;
  }
  return false;
}

}  // namespace

// The high nibble of message byte AT: the area list index of the previous area, 15 for none.
#define PREVIOUS_AREA_NIBBLE(N, AT)                                            \
  do {                                                                         \
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA) == AREA_NONE) {     \
      set_high_nibble(reg(R_SP) + SEND_BUFFER + (AT), 15);                     \
    } else {                                                                   \
      reg(R_A0) = area_manager();                                              \
      reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA);          \
      KIT_CALL_NOADDR(N, eboot::area_list_index_of);                           \
      set_high_nibble(reg(R_SP) + SEND_BUFFER + (AT), reg(R_V0));              \
    }                                                                          \
  } while (0)

// 0x09acd4e8 actor_sync_flags_pack: a0 = actor; v0 = the sync flag byte; a pending begin request
// +1758 of 1 or 2 goes into bit 6 or 7 and is cleared.
KIT_BODY(actor_sync_flags_pack) {
  KIT_ENTER(actor_sync_flags_pack);
  const u32 actor = reg(R_A0);
  u32 v = 0;
  if ((psp_load_u8(actor + GAME_ACTOR_GAUGE_FULL) & 0x04) != 0) v |= 0x01;
  if (psp_load_u16(actor + GAME_ACTOR_HOLD_TIME) != 0) v |= 0x02;
  if (psp_load_u8(actor + GAME_ACTOR_BYTE_1402) != 0) v |= 0x04;
  if (psp_load_u8(actor + GAME_ACTOR_TARGET_MARK) != 0) v |= 0x08;
  if (psp_load_u8(actor + GAME_ACTOR_MARKER) != 0) v |= 0x10;
  if ((word(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_NO_BRACKET) != 0) v |= 0x20;
  if (psp_load_u8(actor + GAME_ACTOR_PENDING_LEVEL) == 1) {
    v |= 0x40;
    psp_store_u8(actor + GAME_ACTOR_PENDING_LEVEL, 0);
  }
  if (psp_load_u8(actor + GAME_ACTOR_PENDING_LEVEL) == 2) {
    v |= 0x80;
    psp_store_u8(actor + GAME_ACTOR_PENDING_LEVEL, 0);
  }
  reg(R_V0) = v;
  KIT_RETURN();
}

// 0x09acd758 actor_network_sync_send: a0 = actor, a1 = type (low byte, 1 to 5), a2 = origin byte
// (type 1), a3 = address of the controlling player's index (type 4); in network play builds the
// message of that type in the frame's buffer and posts it. The builders (0x09acd7c8 to
// 0x09acde4c, reached through the type table in the game's data) and the post 0x09ace0a4 run in
// this frame (SEND_*: ra at +28, s0 to s3 at +12 to +24).
constexpr kit::frame_layout ACTOR_NETWORK_SYNC_SEND_FRAME{
    SEND_FRAME, {{R_RA, SEND_RA}, {R_S0, SEND_S0}, {R_S1, SEND_S0 + 4}, {R_S2, SEND_S0 + 8}, {R_S3, SEND_S0 + 12}}};
KIT_ENTRIES(actor_network_sync_send, inner(0x09acd7c8), inner(0x09acd998), inner(0x09acdacc), inner(0x09acdc0c),
            inner(0x09acde4c), inner(0x09ace0a4));
KIT_BODY(actor_network_sync_send) {
  KIT_BEGIN(actor_network_sync_send);
  KIT_FRAME_OPEN(ACTOR_NETWORK_SYNC_SEND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFF;
  // Type 0 and types past 5 have no builder: nothing is sent.
  if ((word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 && reg(R_S1) != 0 &&
      reg(R_S1) < SYNC_TYPE_COUNT) {
    KIT_JUMP(word(SEND_TYPES + 4 * reg(R_S1)));
  }
  goto leave;

  KIT_LABEL(0x09acd7c8);  // actor_sync_build_type1: the state
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    copy_pose(m, actor);
    copy_pending_slots(m, actor);
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_STATE_ACTION_SET, psp_load_u8(actor + GAME_ACTOR_SYNC_ACTION));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_STATE_ACTION_NUMBER, psp_load_u8(actor + GAME_ACTOR_SYNC_ARGUMENT));
    reg(R_A0) = area_manager();
    reg(R_A1) = psp_load_u16(actor + GAME_ACTOR_AREA);
  }
  KIT_CALL_NOADDR(1, eboot::area_list_index_of);
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    set_low_nibble(m + ACTOR_SYNC_MESSAGE_STATE_AREAS, reg(R_V0));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTOR_SLOT, psp_load_u16(actor + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_STATE_STEP_TIMER, psp_load_u16(actor + GAME_ACTOR_STEP_TIMER));
    set_bits(m + ACTOR_SYNC_MESSAGE_STATE_STATUS, 0x01, psp_load_u8(actor + GAME_ACTOR_STATUS));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_STATE_SEED, psp_load_u16(actor + GAME_ACTOR_SYNC_RANDOM));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_HIT_POINTS, psp_load_u16(actor + GAME_ACTOR_HIT_POINTS));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_STATE_CARRIED, psp_load_u8(actor + GAME_ACTOR_CARRIED_BYTE));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_STATE_AREA_VALUE, psp_load_u16(actor + GAME_ACTOR_AREA_COUNTDOWN_B));
  }
  PREVIOUS_AREA_NIBBLE(2, ACTOR_SYNC_MESSAGE_STATE_AREAS);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_GAUGES;
  KIT_CALL_NOADDR(3, actor_part_gauges_pack);
  take_new_action(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_STATE_STATUS, reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_sync_flags_pack);
  psp_store_u8(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_FLAGS, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + SEND_BUFFER;
  KIT_CALL_NOADDR(5, actor_sync_kind_write_hook);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(6, actor_push_state_record);
  reg(R_S3) = 60;
  goto post;

  KIT_LABEL(0x09acd998);  // actor_sync_build_type2: the action
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    copy_pose(m, actor);
    copy_pending_slots(m, actor);
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTION_SET, psp_load_u8(actor + GAME_ACTOR_ACTION_SET));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTION_NUMBER, psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER));
    reg(R_A0) = area_manager();
    reg(R_A1) = psp_load_u16(actor + GAME_ACTOR_AREA);
  }
  KIT_CALL_NOADDR(7, eboot::area_list_index_of);
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    set_low_nibble(m + ACTOR_SYNC_MESSAGE_ACTION_AREAS, reg(R_V0));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTOR_SLOT, psp_load_u16(actor + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_STEP_TIMER, psp_load_u16(actor + GAME_ACTOR_STEP_TIMER));
    set_bits(m + ACTOR_SYNC_MESSAGE_ACTION_STATUS, 0x01, psp_load_u8(actor + GAME_ACTOR_STATUS));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_SEED, psp_load_u16(actor + GAME_ACTOR_SYNC_RANDOM));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_HIT_POINTS, psp_load_u16(actor + GAME_ACTOR_HIT_POINTS));
  }
  PREVIOUS_AREA_NIBBLE(8, ACTOR_SYNC_MESSAGE_ACTION_AREAS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, actor_sync_flags_pack);
  psp_store_u8(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_FLAGS, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + SEND_BUFFER;
  KIT_CALL_NOADDR(10, actor_sync_kind_write_hook);
  reg(R_S3) = 56;
  goto post;

  KIT_LABEL(0x09acdacc);  // actor_sync_build_type3: the state without area numbers
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    copy_pose(m, actor);
    copy_pending_slots(m, actor);
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTION_SET, psp_load_u8(actor + GAME_ACTOR_SYNC_ACTION));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTION_NUMBER, psp_load_u8(actor + GAME_ACTOR_SYNC_ARGUMENT));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTOR_SLOT, psp_load_u16(actor + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_HIT_POINTS, psp_load_u16(actor + GAME_ACTOR_HIT_POINTS));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_QUIET_CARRIED, psp_load_u8(actor + GAME_ACTOR_CARRIED_BYTE));
    reg(R_A0) = actor;
    reg(R_A1) = m + ACTOR_SYNC_MESSAGE_GAUGES;
  }
  KIT_CALL_NOADDR(11, actor_part_gauges_pack);
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_SEED, psp_load_u16(actor + GAME_ACTOR_SYNC_RANDOM));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_STEP_TIMER, psp_load_u16(actor + GAME_ACTOR_STEP_TIMER));
    set_bits(m + ACTOR_SYNC_MESSAGE_QUIET_STATUS, 0x01, psp_load_u8(actor + GAME_ACTOR_STATUS));
    take_new_action(m + ACTOR_SYNC_MESSAGE_QUIET_STATUS, actor);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, actor_sync_flags_pack);
  psp_store_u8(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_FLAGS, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + SEND_BUFFER;
  KIT_CALL_NOADDR(13, actor_sync_kind_write_hook);
  reg(R_S3) = 60;
  goto post;

  KIT_LABEL(0x09acdc0c);  // actor_sync_build_type4: the control handover to the player at a3
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTOR_SLOT, psp_load_u16(actor + GAME_ACTOR_TASK_SLOT) & 0xFF);
    copy_pose(m, actor);
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_SLOT_CODE, psp_load_u16(actor + GAME_ACTOR_REQUEST_MODE) & 0xFF);
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8, psp_load_u16(actor + GAME_ACTOR_REQUEST_PARAM));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_SLOT_VALUE_6, psp_load_u16(actor + GAME_ACTOR_REQUEST_INDEX));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_HIT_POINTS, psp_load_u16(actor + GAME_ACTOR_HIT_POINTS));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_NEW_OWNER, psp_load_u8(reg(R_A3)));
    reg(R_A0) = area_manager();
    reg(R_A1) = psp_load_u16(actor + GAME_ACTOR_AREA);
  }
  KIT_CALL_NOADDR(14, eboot::area_list_index_of);
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    const u32 actor = reg(R_S0);
    set_low_nibble(m + ACTOR_SYNC_MESSAGE_HANDOVER_AREAS, reg(R_V0));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_HANDOVER_MARKER, psp_load_u8(actor + GAME_ACTOR_MARKER));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_HANDOVER_MARKER_COUNTDOWN, psp_load_u16(actor + GAME_ACTOR_MARKER_COUNTDOWN));
    psp_store_u16(m + ACTOR_SYNC_MESSAGE_HANDOVER_EFFECT_TIME, psp_load_u16(actor + GAME_ACTOR_GAUGE4_TIME));
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_FLAGS, psp_load_u8(actor + GAME_ACTOR_CARRIED_BYTE));
  }
  PREVIOUS_AREA_NIBBLE(15, ACTOR_SYNC_MESSAGE_HANDOVER_AREAS);
  psp_store_u8(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_ACTION_SET, psp_load_u8(reg(R_S0) + GAME_ACTOR_SYNC_ACTION));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_GAUGES;
  KIT_CALL_NOADDR(16, actor_part_gauges_pack);
  {
    // The gauges in effect other than the one the gauge code names lose their full bits.
    const u32 actor = reg(R_S0);
    const u32 full = actor + GAME_ACTOR_GAUGE_FULL;
    if (psp_load_u8(actor + GAME_ACTOR_GAUGE_CODE) == 1) psp_store_u8(full, psp_load_u8(full) & ~0x18u & 0xFF);
    if (psp_load_u8(actor + GAME_ACTOR_GAUGE_CODE) == 2) psp_store_u8(full, psp_load_u8(full) & ~0x18u & 0xFF);
    if (psp_load_u8(actor + GAME_ACTOR_GAUGE_CODE) == 4) psp_store_u8(full, psp_load_u8(full) & ~0x13u & 0xFF);
    if (psp_load_u8(actor + GAME_ACTOR_GAUGE_CODE) == 5) psp_store_u8(full, psp_load_u8(full) & ~0x0Bu & 0xFF);
    psp_store_u8(actor + GAME_ACTOR_HIT_FLAG, 0);
    take_new_action(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_HANDOVER_STATUS, actor);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + SEND_BUFFER;
  KIT_CALL_NOADDR(17, actor_sync_kind_write_hook);
  reg(R_S3) = 60;
  goto post;

  KIT_LABEL(0x09acde4c);  // actor_sync_build_type5: the pose of joint 43
  {
    const u32 m = reg(R_SP) + SEND_BUFFER;
    psp_store_u8(m + ACTOR_SYNC_MESSAGE_ACTOR_SLOT, psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT) & 0xFF);
    reg(R_A0) = area_manager();
    reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
  }
  KIT_CALL_NOADDR(18, eboot::area_list_index_of);
  set_low_nibble(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + JOINT_SCRATCH;
  reg(R_A2) = POSE_JOINT;
  KIT_CALL_NOADDR(19, eboot::model_joint_position_get);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_POSITION + 4 * i, psp_load_float(reg(R_SP) + JOINT_SCRATCH + 4 * i));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = POSE_JOINT;
  KIT_CALL_NOADDR(20, eboot::actor_joint_plus208);
  {
    // The ground heading of the joint's local +Z axis (row 2 of its world matrix).
    const u32 matrix = reg(R_V0);
    const f32 dx = (psp_load_float(matrix + MATRIX4_ROW_2) + psp_load_float(matrix + MATRIX4_ROW_3)) -
                   psp_load_float(matrix + MATRIX4_ROW_3);
    const f32 dz = (psp_load_float(matrix + MATRIX4_ROW_2 + 4 * 2) + psp_load_float(matrix + MATRIX4_ROW_3 + 4 * 2)) -
                   psp_load_float(matrix + MATRIX4_ROW_3 + 4 * 2);
    const u32 v = actor_angle::angle_units(actor_angle::atan2(-dz, dx));
    psp_store_u16(reg(R_SP) + SEND_BUFFER + ACTOR_SYNC_MESSAGE_SLOT_VALUE_6, v & 0xFFFF);
  }
  reg(R_S3) = 20;

post:
  KIT_LABEL(0x09ace0a4);  // actor_sync_post
  reg(R_A0) = SYNC_CATEGORY;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_SP) + SEND_BUFFER;
  KIT_CALL_NOADDR(21, eboot::net_message_post);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PREVIOUS_AREA_NIBBLE

// 0x09ace0d8 actor_part_gauges_pack: a0 = actor, a1 = 18 bytes; parts 0 to 7 as the break count
// (4 bits) over the gauge's low 12 bits, then part 8's gauge whole.
KIT_BODY(actor_part_gauges_pack) {
  KIT_ENTER(actor_part_gauges_pack);
  for (u32 r = 0; r < 8; ++r) {
    const u32 slot = reg(R_A0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * r;
    const u32 count = psp_load_u8(slot + ACTOR_DAMAGE_GAUGE_BREAKS) & 15;
    const u32 gauge = psp_load_u16(slot + ACTOR_DAMAGE_GAUGE_VALUE) & 0x0FFF;
    psp_store_u16(reg(R_A1) + 2 * r, (count << 12) | gauge);
  }
  psp_store_u16(reg(R_A1) + 2 * 8, psp_load_u16(reg(R_A0) + GAME_ACTOR_LAST_GAUGE));  // halfword 8 of the 18 bytes
  KIT_RETURN();
}

// 0x09ace1e8 actor_part_gauges_unpack: a0 = actor, a1 = 18 packed bytes; takes the gauges and break
// counts and runs the break effects of the parts whose count rose. The loop (0x09ace204) keeps t0
// the mask of raised counts and t1 the part.
constexpr kit::frame_layout ACTOR_PART_GAUGES_UNPACK_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(actor_part_gauges_unpack, inner(0x09ace204));
KIT_BODY(actor_part_gauges_unpack) {
  KIT_BEGIN(actor_part_gauges_unpack);
  KIT_FRAME_OPEN(ACTOR_PART_GAUGES_UNPACK_FRAME);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_LABEL(0x09ace204);
  for (; reg(R_T1) < 8; reg(R_T1) = reg(R_T1) + 1) {
    const u32 slot = reg(R_A0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_T1);
    const u32 v = psp_load_u16(reg(R_A1) + 2 * reg(R_T1));
    const u32 count = v >> 12;
    if (psp_load_u8(slot + ACTOR_DAMAGE_GAUGE_BREAKS) < count) reg(R_T0) = reg(R_T0) | kit::sll(1, reg(R_T1));
    psp_store_u8(slot + ACTOR_DAMAGE_GAUGE_BREAKS, count);
    psp_store_u16(slot + ACTOR_DAMAGE_GAUGE_VALUE, v & 0x0FFF);
  }
  psp_store_u16(reg(R_A0) + GAME_ACTOR_LAST_GAUGE, psp_load_u16(reg(R_A1) + 2 * 8));  // halfword 8 of the 18 bytes
  if (reg(R_T0) != 0) {
    reg(R_A1) = reg(R_T0);
    KIT_CALL_NOADDR(1, actor_part_break_effects);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The body of both kind hooks: a0 = actor, a1 = type (low byte), a2 = message; the class of a
// listed kind gets the message through its virtual method FIRST + 4 x (type - 1).
constexpr kit::frame_layout KIND_HOOK_BODY_FRAME{16, {{R_RA, 12}}};
#define KIND_HOOK_BODY(F, FIRST, READING)                                                             \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_FRAME_OPEN(KIND_HOOK_BODY_FRAME);                                                             \
    if (kind_hooks(reg(R_A1) & 0xFF, psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE), READING)) {       \
      const u32 method = word(word(reg(R_A0)) + (FIRST) + 4 * ((reg(R_A1) & 0xFF) - 1));             \
      reg(R_A1) = reg(R_A2);                                                                          \
      KIT_CALL_TO_NOADDR(1, method);                                                                  \
    }                                                                                                 \
    KIT_FRAME_RETURN();                                                                               \
    KIT_END();                                                                                        \
  }

// 0x09ace278 actor_sync_kind_write_hook: the classes add their bytes to a message of types 1 to 4
// (methods 172 to 184).
KIND_HOOK_BODY(actor_sync_kind_write_hook, GAME_ACTOR_VT_SYNC_WRITE, false)

// 0x09ace4d8 actor_sync_kind_read_hook: the classes read their bytes of a message of types 1 to 4
// (methods 188 to 200; kinds 84 and 51 too for type 4).
KIND_HOOK_BODY(actor_sync_kind_read_hook, GAME_ACTOR_VT_SYNC_READ, true)

#undef KIND_HOOK_BODY

// 0x09ace750 actor_push_state_record: a0 = actor, a1 = origin byte; fills the first free state
// record with the actor's type-1 image (nothing when both are in use). The loop (0x09ace768) keeps
// v1 the record. The record in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_PUSH_STATE_RECORD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(actor_push_state_record, inner(0x09ace768));
KIT_BODY(actor_push_state_record) {
  KIT_BEGIN(actor_push_state_record);
  KIT_FRAME_OPEN(ACTOR_PUSH_STATE_RECORD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = 0;
  KIT_LABEL(0x09ace768);
  for (; reg(R_V1) < ACTOR_STATE_RECORD_COUNT; reg(R_V1) = reg(R_V1) + 1) {
    const u32 record = reg(R_S0) + GAME_ACTOR_STATE_RECORDS + ACTOR_STATE_RECORD_SIZE * reg(R_V1);
    if (psp_load_u16(record + ACTOR_STATE_RECORD_COUNTDOWN) == 0) break;
  }
  if (reg(R_V1) >= ACTOR_STATE_RECORD_COUNT) goto done;
  reg(R_S1) = reg(R_S0) + GAME_ACTOR_STATE_RECORDS + ACTOR_STATE_RECORD_SIZE * reg(R_V1);
  {
    const u32 actor = reg(R_S0);
    const u32 r = reg(R_S1);
    psp_store_u16(r + ACTOR_STATE_RECORD_COUNTDOWN, 1);
    psp_store_u8(r + ACTOR_STATE_RECORD_ORIGIN, reg(R_A1) & 0xFF);
    copy_pose(r, actor);
    if (psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0) {
      psp_store_u8(r + ACTOR_STATE_RECORD_ACTION_SET, psp_load_u8(actor + GAME_ACTOR_SYNC_ACTION));
      psp_store_u8(r + ACTOR_STATE_RECORD_ACTION_NUMBER, psp_load_u8(actor + GAME_ACTOR_SYNC_ARGUMENT));
    } else {
      // A record taken in action set 5 is handed back at once.
      psp_store_u8(r + ACTOR_STATE_RECORD_ACTION_SET, psp_load_u8(actor + GAME_ACTOR_ACTION_SET));
      psp_store_u8(r + ACTOR_STATE_RECORD_ACTION_NUMBER, psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER));
      psp_store_u16(r + ACTOR_STATE_RECORD_COUNTDOWN, psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 5 ? 0 : 1);
    }
    psp_store_u16(r + ACTOR_STATE_RECORD_SEED, psp_load_u16(actor + GAME_ACTOR_SYNC_RANDOM));
    copy_pending_slots(r, actor);
    reg(R_A0) = area_manager();
    reg(R_A1) = psp_load_u16(actor + GAME_ACTOR_AREA);
  }
  KIT_CALL_NOADDR(1, eboot::area_list_index_of);
  set_low_nibble(reg(R_S1) + ACTOR_STATE_RECORD_AREA, reg(R_V0));
  psp_store_u16(reg(R_S1) + ACTOR_STATE_RECORD_STEP_TIMER, psp_load_u16(reg(R_S0) + GAME_ACTOR_STEP_TIMER));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
