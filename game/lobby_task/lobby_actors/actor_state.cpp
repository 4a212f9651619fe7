// The local lobby actor's state message (member message kind 15: position or focus point, yaw,
// motion pair and a variant byte chosen by the set-0 motion number) and three small queries
// about an actor's motion. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_motion_report.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 VARIANT_COUNT = 28;
constexpr u32 MESSAGE_STATE = 15;
constexpr u32 REPORT_DELAY = 20;
constexpr u32 STATE_FLAG_SENT = 1;  // in LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS, sent as record +13

// The 14-byte record at frame +16: x, z, yaw, variant byte, motion set, motion number, flag.
constexpr u32 RECORD = 16;

u32 record() { return reg(R_SP) + RECORD; }
void record_point(u32 x_at, u32 z_at) {
  psp_store_float(record() + LOBBY_MOTION_REPORT_POSITION_X, psp_load_float(x_at));
  psp_store_float(record() + LOBBY_MOTION_REPORT_POSITION_Z, psp_load_float(z_at));
}
void record_position(u32 actor) {
  record_point(actor + PLAYER_CHARACTER_POSITION_QUAD, actor + PLAYER_CHARACTER_Z);
}
u32 point_id() { return psp_load_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_POINT_ID); }

}  // namespace

// 0x09ab1278 actor_state_send: a0 the actor (only player slot 0 sends), a1 the destination
// (passed on), a2 the send flag of the conditional variant. 32-byte frame: the record at +16, ra
// at +12. The variant blocks run in this frame with a0..a2 as received; the x that the position
// record's second half stores is handed over in f0.
constexpr kit::frame_layout ACTOR_STATE_SEND_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(actor_state_send, inner(0x09ab12e4), inner(0x09ab12ec), inner(0x09ab12f0), inner(0x09ab1300),
            inner(0x09ab1324), inner(0x09ab1348), inner(0x09ab1368), inner(0x09ab1378), inner(0x09ab139c),
            inner(0x09ab13a0));
KIT_BODY(actor_state_send) {
  KIT_BEGIN(actor_state_send);
  KIT_FRAME_OPEN(ACTOR_STATE_SEND_FRAME);
  if (psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX) != 0) goto leave;
  {
    const u32 a = reg(R_A0);
    const u32 set = psp_load_u8(a + PLAYER_CHARACTER_ACTION_GROUP);
    const u32 number = psp_load_u8(a + PLAYER_CHARACTER_ACTION_NUMBER);
    psp_store_u8(record() + LOBBY_MOTION_REPORT_MOTION_SET, set);
    psp_store_u8(record() + LOBBY_MOTION_REPORT_MOTION_NUMBER, number);
    psp_store_u16(record() + LOBBY_MOTION_REPORT_FACING, psp_load_u16(a + PLAYER_CHARACTER_YAW_TARGET));
    psp_store_u8(record() + LOBBY_MOTION_REPORT_FLAG,
                 (psp_load_u32(a + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS) & STATE_FLAG_SENT) != 0 ? 1 : 0);
    if (set != 0) goto plain;
    if (number >= VARIANT_COUNT) {
      guest_regs.f[0] = psp_load_float(a + PLAYER_CHARACTER_POSITION_QUAD);
      psp_store_float(record() + LOBBY_MOTION_REPORT_POSITION_X, guest_regs.f[0]);
      goto second_half;
    }
    KIT_JUMP(psp_load_u32(ACTOR_STATE_VARIANTS + 4 * number));
  }

  KIT_LABEL(0x09ab12e4);  // the conditional variant: only with the send flag
  if (reg(R_A2) == 0) goto leave;
  KIT_LABEL(0x09ab12ec);  // the position
  guest_regs.f[0] = psp_load_float(reg(R_A0) + PLAYER_CHARACTER_POSITION_QUAD);
second_half:
  KIT_LABEL(0x09ab12f0);
  psp_store_float(record() + LOBBY_MOTION_REPORT_POSITION_X, guest_regs.f[0]);
  psp_store_float(record() + LOBBY_MOTION_REPORT_POSITION_Z, psp_load_float(reg(R_A0) + PLAYER_CHARACTER_Z));
  goto tail;

  KIT_LABEL(0x09ab1300);  // the focus point with the lobby's point id
  record_point(reg(R_A0) + PLAYER_CHARACTER_MOVE_TARGET, reg(R_A0) + PLAYER_CHARACTER_MOVE_TARGET + 8);
  psp_store_u8(record() + LOBBY_MOTION_REPORT_EXTRA_BYTE, point_id());
  goto tail;

  KIT_LABEL(0x09ab1324);  // the position with the lobby's point id
  record_position(reg(R_A0));
  psp_store_u8(record() + LOBBY_MOTION_REPORT_EXTRA_BYTE, point_id());
  goto tail;

  KIT_LABEL(0x09ab1348);  // the position with the low byte of the actor's spot id
  record_position(reg(R_A0));
  psp_store_u8(record() + LOBBY_MOTION_REPORT_EXTRA_BYTE, psp_load_u16(psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_SPOT)) & 0xFF);
  goto tail;

plain:
  KIT_LABEL(0x09ab1368);  // the position (every set but 0)
  record_position(reg(R_A0));
tail:
  KIT_LABEL(0x09ab1378);  // actor_state_send_tail
  psp_store_u16(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_REPORT_COUNTDOWN, REPORT_DELAY);
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A2) = MESSAGE_STATE;
  reg(R_A3) = record();
  KIT_CALL(0x09ab1394, eboot::netlink_message_send);  // resumes at 0x09ab139c
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab13a0);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09ab19a8 arg_not_0_to_4_or_12: v0 = 0 when the low byte of a1 is 0 to 4 or 12, else 1.
KIT_BODY(arg_not_0_to_4_or_12) {
  KIT_ENTER(arg_not_0_to_4_or_12);
  const u32 b = reg(R_A1) & 0xFF;
  reg(R_V0) = (b == 12 || b == 4 || b == 3 || b == 2 || b == 1 || b == 0) ? 0 : 1;
  KIT_RETURN();
}

// 0x09ab1a08 actor_in_set0_numbers_5_7: v0 = 1 for the motion pairs (0, 5) to (0, 7).
KIT_BODY(actor_in_set0_numbers_5_7) {
  KIT_ENTER(actor_in_set0_numbers_5_7);
  reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_GROUP) == 0 &&
                      kit::sub(psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER), 5) < 3
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x09ab1a30 actor_in_set0_numbers_15_27: v0 = 1 for the motion pairs (0, 15) to (0, 27).
KIT_BODY(actor_in_set0_numbers_15_27) {
  KIT_ENTER(actor_in_set0_numbers_15_27);
  reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_GROUP) == 0 &&
                      kit::sub(psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER), 15) < 13
                  ? 1
                  : 0;
  KIT_RETURN();
}

}  // namespace game::lobby_task
