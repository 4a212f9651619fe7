// The receiving side of the actor sync of network play: the sync flag byte applied to the local
// copy of an actor, actor_network_sync_receive with the apply routines of the five message types,
// and the replay of the state records once their countdown runs out.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Applies actor messages from other machines to the local copy of an actor. The receive routine
// reads the header, then jumps through a table in guest memory to the section for the message
// type; the sections share one stack frame and find the actor, sender and message in s0, s1 and
// s2. Types 1 to 3 are dropped unless the sender takes part, while type 4 hands over control and
// type 5 creates a proxy object for an actor in another area. State records queued when a received
// action is entered are later counted down by the replay routine, which puts the actor back into
// the recorded state.
constexpr u32 MARKER_TIME = 18000;
// Passed to actor_add_clamped_1172 as the last step of a received action start.
constexpr u32 COUNTER_A_RAISE = 10000;

// actor_network_sync_receive's 48-byte frame: s0 the actor, s1 the sending player, s2 the
// message, s3 scratch of the apply routines; the header's category and type bytes at +46, +47.
constexpr u32 RECEIVE_FRAME = 48;
// s0 to s3 take the four words from +12 to +24, directly below ra at +28. The stack slots from +32
// up are free for the apply sections.
constexpr u32 RECEIVE_S0 = 12;
constexpr u32 RECEIVE_RA = 28;
// One word that keeps the kind_group_flag result in type 5 while the next call overwrites v0.
constexpr u32 RECEIVE_SCRATCH = 32;
// The header reader writes its two results to these bytes. The type stays here for the whole
// routine and is read again for each kind hook call.
constexpr u32 RECEIVE_CATEGORY = 46;
constexpr u32 RECEIVE_TYPE = 47;

u32 area_manager() { return word(AREA_MANAGER_PTR); }
// The kind byte picks the row, so the result follows the actor's present kind and is worked out
// anew at each use.
u32 kind_params(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
bool kind_in(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (k == kind) return true;
  }
  return false;
}
// Whether the sending player takes part in the game.
bool sender_plays(u32 player) {
  // Tests the first byte of the player's record. Types 1 to 3 ask this before they touch the
  // actor; types 4 and 5 do not ask.
  return psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * (player & 0xFF)) != 0;
}
// Position and the three angle words from message bytes 12 to 29.
void take_pose(u32 actor, u32 m) {
  // Also used on a state record by the replay, so the record must keep position and angles at the
  // message's offsets.
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(actor + GAME_ACTOR_POSITION + 4 * i, psp_load_float(m + ACTOR_SYNC_MESSAGE_POSITION + 4 * i));
  }
  // The angles travel as 16 bits and are zero-extended into words, unlike the step timers, which
  // are sign-extended.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(actor + GAME_ACTOR_PITCH + 4 * i, psp_load_u16(m + ACTOR_SYNC_MESSAGE_ANGLES + 2 * i));
}
// Slot triple B from bytes 5, 8 and 6.
void take_slots(u32 actor, u32 m) {
  // The mode travels as one byte and is widened to 16 bits; the other two values are full
  // halfwords. The replay relies on the same offsets in a state record.
  psp_store_u16(actor + GAME_ACTOR_CURRENT_MODE, psp_load_u8(m + ACTOR_SYNC_MESSAGE_SLOT_CODE));
  psp_store_u16(actor + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(m + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8));
  psp_store_u16(actor + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(m + ACTOR_SYNC_MESSAGE_SLOT_VALUE_6));
}
void clear_motion_flag(u32 actor, u32 flag) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, word(actor + GAME_ACTOR_MOTION_FLAGS) & ~flag);
}
void set_motion_flag(u32 actor, u32 flag) {
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, word(actor + GAME_ACTOR_MOTION_FLAGS) | flag);
}
// The action number after which a type-3 action 4 applies the actor's state, 0 none.
u32 followup_action(u32 kind) {
  // A type-3 message carrying action set 4 and this number makes the receiver run
  // actor_state_apply after entering the action: for kind 81 that is action (4, 4), for kind 22 it
  // is (4, 17). The caller checks for 0 first, so action number 0 never counts as a match.
  if (kind == 81) return 4;
  if (kind_in(kind, {78, 40})) return 20;
  if (kind_in(kind, {22, 47, 17})) return 17;
  if (kind_in(kind, {44, 26, 43, 14, 49, 41, 11, 37, 42, 1})) return 15;
  return 0;
}

}  // namespace

// The previous area from the high nibble of message byte AT (15: none).
#define PREVIOUS_AREA(N, AT)                                                                                  \
  do {                                                                                                        \
    if ((psp_load_u8(reg(R_S2) + (AT)) >> 4) == 15) {                                                         \
      psp_store_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, AREA_NONE);                                         \
    } else {                                                                                                  \
      KIT_CALL_NOADDR_WITH(N, eboot::area_list_entry_at, area_manager(), psp_load_u8(reg(R_S2) + (AT)) >> 4); \
      psp_store_u16(reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA, reg(R_V0) & 0xFFFF);                                \
    }                                                                                                         \
  } while (0)

// The status step of bit `BIT` of message byte `AT`: status 1 with the kind's time, else 0.
#define STATUS_STEP(N, AT, BIT)                                                                       \
  do {                                                                                                \
    reg(R_A0) = reg(R_S0);                                                                            \
    if ((psp_load_u8(reg(R_S2) + (AT)) & (BIT)) == 0) {                                               \
      reg(R_A1) = 0;                                                                                  \
      reg(R_A2) = 0;                                                                                  \
    } else {                                                                                          \
      reg(R_A1) = 1;                                                                                  \
      reg(R_A2) = kit::sext16(psp_load_u16(kind_params(reg(R_S0)) + ACTOR_KIND_PARAMS_STATUS_TIMER)); \
    }                                                                                                 \
    KIT_CALL_NOADDR(N, actor_set_status);                                                             \
  } while (0)

// The three steps of a received action start: the slot triple copied back, the follow-up and
// the counter raise.
#define ACTION_START(N)                                   \
  do {                                                    \
    reg(R_A0) = reg(R_S0);                                \
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;      \
    KIT_CALL_NOADDR(N##1, actor_copy_slots_1290_to_1284); \
    reg(R_A0) = reg(R_S0);                                \
    KIT_CALL_NOADDR(N##2, actor_action_start_followup);   \
    reg(R_A0) = reg(R_S0);                                \
    reg(R_A1) = COUNTER_A_RAISE;                          \
    KIT_CALL_NOADDR(N##3, actor_add_clamped_1172);        \
  } while (0)

// Enters the action pair of message bytes AT, AT + 1 and queues a state record of origin 0.
#define ENTER_ACTION(N, AT)                               \
  do {                                                    \
    reg(R_A0) = reg(R_S0);                                \
    reg(R_A1) = psp_load_u8(reg(R_S2) + (AT));            \
    reg(R_A2) = psp_load_u8(reg(R_S2) + (AT) + 1);        \
    reg(R_A3) = 0;                                        \
    KIT_CALL_NOADDR(N##1, actor_enter_action_with_slots); \
    reg(R_A0) = reg(R_S0);                                \
    reg(R_A1) = 0;                                        \
    KIT_CALL_NOADDR(N##2, actor_push_state_record);       \
  } while (0)

// The flag byte at AT, then the kind's read hook.
#define FLAGS_AND_HOOK(N, AT)                          \
  do {                                                 \
    reg(R_A0) = reg(R_S0);                             \
    reg(R_A1) = psp_load_u8(reg(R_S2) + (AT));         \
    KIT_CALL_NOADDR(N##1, actor_sync_flags_apply);     \
    reg(R_A0) = reg(R_S0);                             \
    reg(R_A1) = psp_load_u8(reg(R_SP) + RECEIVE_TYPE); \
    reg(R_A2) = reg(R_S2);                             \
    KIT_CALL_NOADDR(N##2, actor_sync_kind_read_hook);  \
  } while (0)

// 0x09acd5b0 actor_sync_flags_apply: a0 = actor, a1 = sync flag byte (low byte); applies its bits 0
// to 7 in turn. The flags in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_SYNC_FLAGS_APPLY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Bits 1, 4 and 5 act both when set and when clear, so for them a clear bit undoes or shortens
// local state. Bits 0, 2, 3, 6 and 7 act only when set. Actor and flags are kept in s0 and s1
// because the calls in between may overwrite the argument registers.
KIT_BODY(actor_sync_flags_apply) {
  KIT_BEGIN(actor_sync_flags_apply);
  KIT_FRAME_OPEN(ACTOR_SYNC_FLAGS_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  // Skipped when bit 0x04 of the gauge-full byte is already set. The amount added is the actor's
  // own gauge 4 threshold, not a number from the message.
  if ((reg(R_S1) & 0x01) != 0 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x04) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_GAUGE4_THRESHOLD));
    KIT_CALL_NOADDR(1, actor_gauge4_add);
  }
  if ((reg(R_S1) & 0x02) != 0) {
    // The reaction is called only when no hold is running, so a repeated bit does not start it
    // again during a hold. The first word of the actor points to its function table, from which
    // the routine is taken.
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME) == 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(2, word(word(reg(R_S0)) + GAME_ACTOR_VT_PENDING_REACTION));
    }
  } else if (psp_load_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME) != 0) {
    // A running hold is cut to 1 rather than 0, so the actor still reads as held when this routine
    // returns.
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, 1);
  }
  // Here and for bit 3 below, the value 2 is written only over a 0. A nonzero local value is kept,
  // and a clear bit does not reset it.
  if ((reg(R_S1) & 0x04) != 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_BYTE_1402) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1402, 2);
  }
  if ((reg(R_S1) & 0x08) != 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_MARK) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TARGET_MARK, 2);
  }
  // The marker follows the sender in both directions. Its countdown starts at 18000 only when the
  // marker is newly set, so further messages with the bit do not restart it; a clear bit drops
  // marker and countdown together.
  if ((reg(R_S1) & 0x10) != 0) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_MARKER) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 1);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_MARKER_COUNTDOWN, MARKER_TIME);
    }
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_MARKER) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_MARKER_COUNTDOWN, 0);
  }
  if ((reg(R_S1) & 0x20) != 0) {
    // The bracket step runs only while the no-bracket flag is clear. A clear bit 5 removes that
    // flag, so the step can run again at a later message.
    if ((word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_NO_BRACKET) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(3, actor_hp_percent_bracket);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, actor_start_kind_speed_entry);
    }
  } else {
    clear_motion_flag(reg(R_S0), GAME_ACTOR_NO_BRACKET);
  }
  // Bit 6 calls the area-moved routine from the function table before it begins an action; bit 7
  // only begins one. With both set, as in 0xC0, actor_begin_action is called twice.
  if ((reg(R_S1) & 0x40) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(5, word(word(reg(R_S0)) + GAME_ACTOR_VT_AREA_MOVED));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, actor_begin_action);
    // Cleared after the action has begun, so a level left pending by that call does not remain.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_PENDING_LEVEL, 0);
  }
  if ((reg(R_S1) & 0x80) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, actor_begin_action);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_PENDING_LEVEL, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ace878 actor_network_sync_receive: a0 = actor, a1 = sending player (low byte), a2 =
// message; applies the message by its type. The apply routines of types 1 to 5 (0x09ace8d4 to
// 0x09acf2cc, reached through the type table in the game's data) run in this frame
// (RECEIVE_*: ra at +28, s0 to s3 at +12 to +24) and leave through 0x09acf380 (the tail that
// clears +1757) or the common exit 0x09acf384.
constexpr kit::frame_layout ACTOR_NETWORK_SYNC_RECEIVE_FRAME{
    RECEIVE_FRAME, {{R_RA, RECEIVE_RA}, {R_S0, RECEIVE_S0}, {R_S1, RECEIVE_S0 + 4}, {R_S2, RECEIVE_S0 + 8},
                    {R_S3, RECEIVE_S0 + 12}}};
// These addresses must match the KIT_LABEL lines in the body: five apply sections and the two
// shared exits. The type jump takes its target from guest memory and lands on one of the labels.
KIT_ENTRIES(actor_network_sync_receive, inner(0x09ace8d4), inner(0x09aceba4), inner(0x09aced5c), inner(0x09acf0bc),
            inner(0x09acf2cc), inner(0x09acf380), inner(0x09acf384));
// s0 to s2 are set once, before the jump, and every section counts on them after its calls. A
// section has to finish through one of the two exits at the end, since that is where the saved
// registers and the stack pointer are restored.
KIT_BODY(actor_network_sync_receive) {
  KIT_BEGIN(actor_network_sync_receive);
  KIT_FRAME_OPEN(ACTOR_NETWORK_SYNC_RECEIVE_FRAME);
  reg(R_S0) = reg(R_A0);
  // Only the low byte names the sending player; the rest of the register is dropped before it is
  // used as a record index.
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2);
  // a0 and a1 are addresses in this frame that receive the category and type, while a2 still holds
  // the message from the caller.
  reg(R_A0) = reg(R_SP) + RECEIVE_CATEGORY;
  reg(R_A1) = reg(R_SP) + RECEIVE_TYPE;
  KIT_CALL_NOADDR(1, eboot::net_message_header_read);
  {
    // No sender makes type 0: like the types past 5 it applies nothing.
    const u32 type = psp_load_u8(reg(R_SP) + RECEIVE_TYPE);
    // Type 3, for example, jumps to the address stored at +12 of the table. Type 0 and types from
    // 6 up skip the jump, so no entry outside 1 to 5 is used.
    if (type != 0 && type < SYNC_TYPE_COUNT) KIT_JUMP(word(RECEIVE_TYPES + 4 * type));
  }
  goto leave;

  // The fullest message: pose, slots, areas, timer, seed and hit points are written first, then
  // the action is entered, and the flag byte comes last. A sender who does not take part leaves
  // the actor unchanged.
  KIT_LABEL(0x09ace8d4);  // actor_sync_apply_type1: the state
  if (!sender_plays(reg(R_S1))) goto leave;
  take_pose(reg(R_S0), reg(R_S2));
  take_slots(reg(R_S0), reg(R_S2));
  // One byte carries two indexes into the area list: the low nibble for the current area, the high
  // nibble for the previous one. For example, 0xF2 means entry 2 now and no previous area.
  KIT_CALL_NOADDR_WITH(2, eboot::area_list_entry_at, area_manager(), psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_STATE_AREAS) & 15);
  {
    const u32 actor = reg(R_S0);
    const u32 m = reg(R_S2);
    // Stored before the previous area is handled, because that lookup returns in v0 too and would
    // replace this result.
    psp_store_u16(actor + GAME_ACTOR_AREA, reg(R_V0) & 0xFFFF);
    // Sign-extended, so a timer sent as 0xFFFF is stored as -1 and not as 65535.
    psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(m + ACTOR_SYNC_MESSAGE_STATE_STEP_TIMER)));
    psp_store_u16(actor + GAME_ACTOR_ACTION_SEED, psp_load_u16(m + ACTOR_SYNC_MESSAGE_STATE_SEED));
    psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, psp_load_u16(m + ACTOR_SYNC_MESSAGE_HIT_POINTS));
  }
  PREVIOUS_AREA(3, ACTOR_SYNC_MESSAGE_STATE_AREAS);
  // The received countdown replaces the local one only while that is above 0, so a message cannot
  // start one that is not running.
  if (kit::slt(0, kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA_COUNTDOWN_B)))) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA_COUNTDOWN_B, psp_load_u16(reg(R_S2) + ACTOR_SYNC_MESSAGE_STATE_AREA_VALUE));
  }
  // Cleared before the action start below, which follows only when the message asks for it.
  clear_motion_flag(reg(R_S0), GAME_ACTOR_NEW_ACTION);
  // The status byte packs several values: bit 1 asks for an action start and bits 2 to 5 hold the
  // gauge event. With 0x2B an action starts and the event is 10. The do-while around the macro
  // lets its three calls stand as one statement under this if.
  if ((psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_STATE_STATUS) & 0x02) != 0) ACTION_START(4);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, (psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_STATE_STATUS) >> 2) & 15);
  // actor_set_status returns early when the status is the same, so repeated messages with the bit
  // set do not refill the timer. When the bit is clear and the status changes to 0, the per-player
  // scores and held players are cleared as well.
  STATUS_STEP(5, 63, 0x01);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_STATE_CARRIED);
  KIT_CALL_NOADDR(6, actor_set_1908_bits);
  reg(R_A0) = reg(R_S0);
  // Passes the address inside the message, so the packed gauges are read in place.
  reg(R_A1) = reg(R_S2) + ACTOR_SYNC_MESSAGE_GAUGES;
  KIT_CALL_NOADDR(7, actor_part_gauges_unpack);
  // Kinds 77, 31, 28 and 27 hold their action (5, 4).
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) != 0 &&
      !(kind_in(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), {77, 31, 28, 27}) &&
        psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == 5 &&
        psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 4)) {
    // The fields are set before the enter call, which takes the pair again from message bytes 54
    // and 55. Types 2 and 3 take theirs from bytes 52 and 53.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET, psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_STATE_ACTION_SET));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER, psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_STATE_ACTION_NUMBER));
    ENTER_ACTION(8, 54);
  }
  // Comes after the action is entered, since bits 6 and 7 begin an action of their own and must
  // work on the state just received.
  FLAGS_AND_HOOK(9, ACTOR_SYNC_MESSAGE_FLAGS);
  // This byte is cleared here and the lasting one at the shared tail, which types 1 and 3 both
  // use.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BREAKS, 0);
  goto clear_lasting;

  // Hit points, previous area and status are taken from every type-2 message whose sender takes
  // part. Pose, slots, area, timer and action follow only when the actor's mode is nonzero and
  // both action bytes differ.
  KIT_LABEL(0x09aceba4);  // actor_sync_apply_type2: the action
  if (!sender_plays(reg(R_S1))) goto leave;
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, psp_load_u16(reg(R_S2) + ACTOR_SYNC_MESSAGE_HIT_POINTS));
  PREVIOUS_AREA(10, ACTOR_SYNC_MESSAGE_ACTION_AREAS);
  STATUS_STEP(11, 59, 0x01);
  // While either byte of the action pair already matches, position and action stay.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) != 0 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTION_SET) &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) != psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTION_NUMBER)) {
    // With a local action of (1, 5), a received (2, 6) gets here, while (2, 5) does not, because
    // the number already matches.
    take_pose(reg(R_S0), reg(R_S2));
    take_slots(reg(R_S0), reg(R_S2));
    KIT_CALL_NOADDR_WITH(12, eboot::area_list_entry_at, area_manager(), psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTION_AREAS) & 15);
    {
      const u32 actor = reg(R_S0);
      const u32 m = reg(R_S2);
      psp_store_u16(actor + GAME_ACTOR_AREA, reg(R_V0) & 0xFFFF);
      psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(m + ACTOR_SYNC_MESSAGE_STEP_TIMER)));
      psp_store_u16(actor + GAME_ACTOR_ACTION_SEED, psp_load_u16(m + ACTOR_SYNC_MESSAGE_SEED));
      psp_store_u8(actor + GAME_ACTOR_ACTION_SET, psp_load_u8(m + ACTOR_SYNC_MESSAGE_ACTION_SET));
      psp_store_u8(actor + GAME_ACTOR_ACTION_NUMBER, psp_load_u8(m + ACTOR_SYNC_MESSAGE_ACTION_NUMBER));
    }
    // The timer, seed and action fields are in place before the action is entered, and a state
    // record is queued afterwards.
    ENTER_ACTION(13, 52);
  }
  // Runs even when the action part was skipped, so the flag byte and the kind hook still take
  // effect.
  FLAGS_AND_HOOK(14, ACTOR_SYNC_MESSAGE_FLAGS);
  // Leaves by the common exit and not through the tail, so both break bytes keep their local
  // values.
  goto leave;

  // Follows type 1 but looks up no area, so the actor keeps its current and previous area. Hit
  // points and step timer are written after the action is entered, not before.
  KIT_LABEL(0x09aced5c);  // actor_sync_apply_type3: the state without area numbers
  if (!sender_plays(reg(R_S1))) goto leave;
  take_pose(reg(R_S0), reg(R_S2));
  take_slots(reg(R_S0), reg(R_S2));
  clear_motion_flag(reg(R_S0), GAME_ACTOR_NEW_ACTION);
  // The same bit layout as the status byte of type 1: bit 1 for the action start, bits 2 to 5 for
  // the gauge event.
  if ((psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_QUIET_STATUS) & 0x02) != 0) ACTION_START(15);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, (psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_QUIET_STATUS) >> 2) & 15);
  STATUS_STEP(16, 60, 0x01);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_QUIET_CARRIED);
  KIT_CALL_NOADDR(17, actor_set_1908_bits);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2) + ACTOR_SYNC_MESSAGE_GAUGES;
  KIT_CALL_NOADDR(18, actor_part_gauges_unpack);
  // Type 1 spares some kinds that are in action (5, 4); here a nonzero mode is enough for the
  // received action to be taken.
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET, psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTION_SET));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER, psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTION_NUMBER));
    ENTER_ACTION(19, 52);
    {
      // Zero for kinds without a follow-up, which the condition below tests before it compares the
      // action number.
      const u32 followup = followup_action(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE));
      if (psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTION_SET) == 4 && followup != 0 && psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTION_NUMBER) == followup) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(20, actor_state_apply);
      }
    }
  }
  {
    const u32 actor = reg(R_S0);
    const u32 m = reg(R_S2);
    // Written last, so the timer and hit points from the message replace whatever entering the
    // action left there. The seed goes into the sync random field here, not into the action seed
    // as in types 1 and 2.
    psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, psp_load_u16(m + ACTOR_SYNC_MESSAGE_HIT_POINTS));
    psp_store_u16(actor + GAME_ACTOR_SYNC_RANDOM, psp_load_u16(m + ACTOR_SYNC_MESSAGE_SEED));
    psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(m + ACTOR_SYNC_MESSAGE_STEP_TIMER)));
  }
  FLAGS_AND_HOOK(21, ACTOR_SYNC_MESSAGE_FLAGS);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BREAKS, 0);
  goto clear_lasting;

  // Takes over the old controller's values and names the new one. The sender is not checked here,
  // and no action is entered; the slot triple is stored as the request and as the current state.
  KIT_LABEL(0x09acf0bc);  // actor_sync_apply_type4: the control handover
  {
    const u32 actor = reg(R_S0);
    const u32 m = reg(R_S2);
    // Kinds 2, 36 and 71 keep their local position and angles through a handover.
    if (!kind_in(psp_load_u8(actor + GAME_ACTOR_KIND_BYTE), {2, 36, 71})) take_pose(actor, m);
    // With action set 5 in the message, the local hit points are kept.
    if (psp_load_u8(m + ACTOR_SYNC_MESSAGE_ACTION_SET) != 5) psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, psp_load_u16(m + ACTOR_SYNC_MESSAGE_HIT_POINTS));
    psp_store_u8(actor + GAME_ACTOR_MARKER, psp_load_u8(m + ACTOR_SYNC_MESSAGE_HANDOVER_MARKER));
    psp_store_u16(actor + GAME_ACTOR_MARKER_COUNTDOWN, psp_load_u16(m + ACTOR_SYNC_MESSAGE_HANDOVER_MARKER_COUNTDOWN));
    // Must be stored before the comparison with the local player further down, which reads it back
    // from the actor.
    psp_store_u8(actor + GAME_ACTOR_CONTROLLER, psp_load_u8(m + ACTOR_SYNC_MESSAGE_NEW_OWNER));
    psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, psp_load_u8(m + ACTOR_SYNC_MESSAGE_SLOT_CODE));
    psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, psp_load_u16(m + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8));
    psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(m + ACTOR_SYNC_MESSAGE_SLOT_VALUE_6));
    // The flag is copied in both directions, and unlike types 1 and 3 a set bit does not run the
    // action start steps.
    if ((psp_load_u8(m + ACTOR_SYNC_MESSAGE_HANDOVER_STATUS) & 0x02) != 0) {
      set_motion_flag(actor, GAME_ACTOR_NEW_ACTION);
    } else {
      clear_motion_flag(actor, GAME_ACTOR_NEW_ACTION);
    }
    psp_store_u8(actor + GAME_ACTOR_GAUGE_EVENT, (psp_load_u8(m + ACTOR_SYNC_MESSAGE_HANDOVER_STATUS) >> 2) & 15);
    const u32 time = psp_load_u16(m + ACTOR_SYNC_MESSAGE_HANDOVER_EFFECT_TIME);
    // Sets up the gauge 4 effect only when the message brings a time, none is running locally and
    // the full bit is clear: the build-up returns to 0, the full bit is set and the timer
    // restarts.
    if (time != 0 && psp_load_u16(actor + GAME_ACTOR_GAUGE4_TIME) == 0 &&
        (psp_load_u8(actor + GAME_ACTOR_GAUGE_FULL) & 0x04) == 0) {
      psp_store_u16(actor + GAME_ACTOR_GAUGE4_BUILD_UP, 0);
      psp_store_u8(actor + GAME_ACTOR_GAUGE_FULL, psp_load_u8(actor + GAME_ACTOR_GAUGE_FULL) | 0x04);
      psp_store_u16(actor + GAME_ACTOR_GAUGE4_TIMER, 0);
    }
    // Stored in every case, so a received 0 also ends a local effect time.
    psp_store_u16(actor + GAME_ACTOR_GAUGE4_TIME, time);
    // Copies the request just written, so both slot triples agree after the handover.
    psp_store_u16(actor + GAME_ACTOR_CURRENT_MODE, psp_load_u16(actor + GAME_ACTOR_REQUEST_MODE));
    psp_store_u16(actor + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(actor + GAME_ACTOR_REQUEST_PARAM));
    psp_store_u16(actor + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(actor + GAME_ACTOR_REQUEST_INDEX));
    reg(R_A0) = actor;
    // In type 4 the byte at the flags offset goes to actor_set_1908_bits; actor_sync_flags_apply
    // is not called for this type.
    reg(R_A1) = psp_load_u8(m + ACTOR_SYNC_MESSAGE_FLAGS);
  }
  KIT_CALL_NOADDR(22, actor_set_1908_bits);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2) + ACTOR_SYNC_MESSAGE_GAUGES;
  KIT_CALL_NOADDR(23, actor_part_gauges_unpack);
  // Both break bytes are cleared here because this section leaves by the common exit, past the
  // tail that would clear the second.
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BREAKS, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LASTING_BREAKS, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_SP) + RECEIVE_TYPE);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(24, actor_sync_kind_read_hook);
  KIT_CALL_NOADDR_WITH(25, eboot::area_list_entry_at, area_manager(), psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_HANDOVER_AREAS) & 15);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, reg(R_V0) & 0xFFFF);
  PREVIOUS_AREA(26, ACTOR_SYNC_MESSAGE_HANDOVER_AREAS);
  // Only the machine whose own player index equals the new controller sets the controlled byte.
  // From then on actor_status_tick counts the status timer here, and the replay below may put
  // recorded states back.
  if (psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) ==
      psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER)) {
    // The local machine takes the actor over.
    psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED, 1);
    if (kind_in(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), {76, 88})) {
      set_motion_flag(reg(R_S0), GAME_ACTOR_ENTRY_RESET_DUE);
    }
  }
  // The pending mark is cleared on each machine that applies the message, whether or not it takes
  // the actor over.
  psp_store_u8(word(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_HANDOVER_PENDING, 0);
  goto leave;

  // Works only on an actor outside the local machine's area, and once: the pose-taken flag ends
  // any later type-5 message before it changes anything.
  KIT_LABEL(0x09acf2cc);  // actor_sync_apply_type5: the pose of an actor in another area
  // In type 5 the low nibble at this offset is an area index; in the other types the same offset
  // holds a slot value.
  KIT_CALL_NOADDR_WITH(27, eboot::area_list_entry_at, area_manager(), psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8) & 15);
  if ((reg(R_V0) & 0xFFFF) == psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) goto leave;
  if ((word(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_POSE_TAKEN) != 0) goto leave;
  // Set before the proxy object is created, so the check above stops a repeated message from
  // creating a second one.
  set_motion_flag(reg(R_S0), GAME_ACTOR_POSE_TAKEN);
  set_motion_flag(reg(R_S0), GAME_ACTOR_GAUGE_RAN_OUT);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S0) + GAME_ACTOR_FINAL_MARKS) | 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_VARIANT_768, 0);
  KIT_CALL_NOADDR_WITH(28, eboot::area_list_entry_at, area_manager(), psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_SLOT_VALUE_8) & 15);
  // Kept in s3 because the two kind_group calls below return in v0 as well.
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(29, kind_group_flag);
  psp_store_u32(reg(R_SP) + RECEIVE_SCRATCH, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(30, kind_group_value);
  // t0 to t2 carry the fifth to seventh arguments: the flag from the stack word, the low byte of
  // the group value, and 1. They are loaded after both kind_group calls, which may overwrite these
  // registers.
  reg(R_T1) = reg(R_V0) & 0xFF;
  reg(R_T0) = word(reg(R_SP) + RECEIVE_SCRATCH);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2) + ACTOR_SYNC_MESSAGE_POSITION;
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S2) + ACTOR_SYNC_MESSAGE_SLOT_VALUE_6));
  reg(R_T2) = 1;
  KIT_CALL_NOADDR(31, game_sub::actor_proxy_object_create);
  goto leave;

// Reached by types 1 and 3. It falls through into the common exit, so nothing that returns may be
// placed between the two labels.
clear_lasting:
  KIT_LABEL(0x09acf380);  // the apply routines' tail: the lasting break bits cleared
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LASTING_BREAKS, 0);
leave:
  KIT_LABEL(0x09acf384);  // the common exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09acf3a0 actor_replay_state_records: a0 = actor; counts the two state records down and puts the
// actor back into a record's state when it runs out, while this machine runs the actor. The loop
// (0x09acf3cc) keeps s0 the actor, s1 the record number and s2 the record.
constexpr kit::frame_layout ACTOR_REPLAY_STATE_RECORDS_FRAME{
    32, {{R_RA, 20}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}}};
KIT_ENTRIES(actor_replay_state_records, inner(0x09acf3cc));
// Each call takes one step off every running record and acts on those that run out. The actor, the
// record number and the record address stay in saved registers, because the lookup and the enter
// call at the end of a round may overwrite the others.
KIT_BODY(actor_replay_state_records) {
  KIT_BEGIN(actor_replay_state_records);
  KIT_FRAME_OPEN(ACTOR_REPLAY_STATE_RECORDS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09acf3cc);
    if (reg(R_S1) >= ACTOR_STATE_RECORD_COUNT) break;
    reg(R_S2) = reg(R_S0) + GAME_ACTOR_STATE_RECORDS + ACTOR_STATE_RECORD_SIZE * reg(R_S1);
    // Raised before the record is examined, so each `continue` below moves on to the next record.
    reg(R_S1) = reg(R_S1) + 1;
    {
      const u32 countdown = psp_load_u16(reg(R_S2) + ACTOR_STATE_RECORD_COUNTDOWN);
      // A countdown of 0 marks an idle record; counting it down would wrap to 0xFFFF.
      if (countdown == 0) continue;
      const u32 left = kit::sub(countdown, 1) & 0xFFFF;
      psp_store_u16(reg(R_S2) + ACTOR_STATE_RECORD_COUNTDOWN, left);
      // A countdown of 2 drops to 1 and waits; 1 drops to 0 and runs out. The test is signed, so
      // 0x9000 becomes 0x8FFF, counts as negative and runs out at once.
      if (kit::slt(0, kit::sext16(left))) continue;
    }
    // Zeroed before the checks below, so a record that may not be applied is spent all the same
    // and is not tried again at the next call.
    psp_store_u16(reg(R_S2) + ACTOR_STATE_RECORD_COUNTDOWN, 0);
    // Leaves the loop instead of moving on: when the first record runs out on a machine that does
    // not control the actor, the second is not counted down in this call.
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) break;
    {
      const u32 actor = reg(R_S0);
      const u32 r = reg(R_S2);
      const u32 set = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
      // Mode 0 and action sets 4 and 5 protect the actor's present action from being replaced by
      // an older state.
      const bool free_to_take = psp_load_u8(actor + GAME_ACTOR_MODE) != 0 && set != 4 && set != 5;
      // Only records of origin 0, such as those queued when a received action is entered, are put
      // back; others just expire.
      if (!free_to_take || psp_load_u8(r + ACTOR_STATE_RECORD_ORIGIN) != 0) continue;
      take_pose(actor, r);
      psp_store_u8(actor + GAME_ACTOR_ACTION_SET, psp_load_u8(r + ACTOR_STATE_RECORD_ACTION_SET));
      psp_store_u8(actor + GAME_ACTOR_ACTION_NUMBER, psp_load_u8(r + ACTOR_STATE_RECORD_ACTION_NUMBER));
      take_slots(actor, r);
    }
    // Only the low nibble is used, so the current area is restored and the previous one stays as
    // it is.
    KIT_CALL_NOADDR_WITH(1, eboot::area_list_entry_at, area_manager(), psp_load_u8(reg(R_S2) + ACTOR_STATE_RECORD_AREA) & 15);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sext16(psp_load_u16(reg(R_S2) + ACTOR_STATE_RECORD_STEP_TIMER)));
    psp_store_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED, psp_load_u16(reg(R_S2) + ACTOR_STATE_RECORD_SEED));
    reg(R_A0) = reg(R_S0);
    // Reads back the pair just copied from the record, so the action entered matches the fields.
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET);
    reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER);
    reg(R_A3) = 0;
    // Unlike a received action, this one is not followed by a call to actor_push_state_record, so
    // a replay does not queue another replay of itself.
    KIT_CALL_NOADDR(2, actor_enter_action_with_slots);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PREVIOUS_AREA
#undef STATUS_STEP
#undef ACTION_START
#undef ENTER_ACTION
#undef FLAGS_AND_HOOK

}  // namespace game::game_task
