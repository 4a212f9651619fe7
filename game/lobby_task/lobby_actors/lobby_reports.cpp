// The lobby character link: the owner of the character of player index 0 reports its motion pair
// (kind 9) and, every 20 frames without one, its position (kind 10); the other members apply
// received motion, position and placement reports (kind 15) to their copy of the character.
// Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_message.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_motion_report.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 MESSAGE_MOTION_REPORT = 9;
constexpr u32 MESSAGE_POSITION_REPORT = 10;

// The 14-byte report payload, in the sender's frame at +16.
constexpr u32 PAYLOAD = 16;

// Frames between position reports, reloaded by every report.
constexpr u32 REPORT_INTERVAL = 20;

// Set-0 numbers below this pick their variant from the module's table.
constexpr u32 REPORT_VARIANTS = 28;

// Glide frames of the two reports that move a character.
constexpr u32 MOTION_REPORT_GLIDE = 10;
constexpr u32 POSITION_REPORT_GLIDE = 20;
constexpr u32 REVEAL_FRAMES = 10;

u32 payload() { return reg(R_SP) + PAYLOAD; }

void payload_position(u32 c) {
  psp_store_float(payload() + LOBBY_MOTION_REPORT_POSITION_X, psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD));
  psp_store_float(payload() + LOBBY_MOTION_REPORT_POSITION_Z, psp_load_float(c + PLAYER_CHARACTER_Z));
}

f32 whole(f32 v) { return static_cast<f32>(kit::as_signed(kit::trunc_w(v))); }

// Move target x and z from a received report.
void take_move_target(u32 c, u32 message) {
  psp_store_float(c + PLAYER_CHARACTER_MOVE_TARGET,
                  psp_load_float(message + PEER_MESSAGE_PAYLOAD + LOBBY_MOTION_REPORT_POSITION_X));
  psp_store_float(c + PLAYER_CHARACTER_MOVE_TARGET + 8,
                  psp_load_float(message + PEER_MESSAGE_PAYLOAD + LOBBY_MOTION_REPORT_POSITION_Z));
}

// Bit 0 of the lobby flags follows the report's flag byte.
void take_flag(u32 c, u32 message) {
  const u32 flags = psp_load_u32(c + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS);
  psp_store_u32(c + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS,
                psp_load_u8(message + PEER_MESSAGE_PAYLOAD + LOBBY_MOTION_REPORT_FLAG) != 0
                    ? flags | LOBBY_PLAYER_CHARACTER_TALLY_REACHED
                    : flags & ~LOBBY_PLAYER_CHARACTER_TALLY_REACHED);
}

u32 reported_set(u32 message) { return psp_load_u8(message + PEER_MESSAGE_PAYLOAD + LOBBY_MOTION_REPORT_MOTION_SET); }
u32 reported_number(u32 message) { return psp_load_u8(message + PEER_MESSAGE_PAYLOAD + LOBBY_MOTION_REPORT_MOTION_NUMBER); }
u32 reported_facing(u32 message) { return psp_load_u16(message + PEER_MESSAGE_PAYLOAD + LOBBY_MOTION_REPORT_FACING); }

bool pair_differs(u32 c, u32 message) {
  return reported_set(message) != psp_load_u8(c + PLAYER_CHARACTER_ACTION_GROUP) ||
         reported_number(message) != psp_load_u8(c + PLAYER_CHARACTER_ACTION_NUMBER);
}

void reload_report_countdown() {
  psp_store_u16(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_REPORT_COUNTDOWN, REPORT_INTERVAL);
}

}  // namespace

// 0x09ab07c8 lobby_actor_restart_blend4: a0 = character; on into lobby_actor_restart (a0, 0, 4, 0).
KIT_BODY(lobby_actor_restart_blend4) {
  KIT_BEGIN(lobby_actor_restart_blend4);
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  KIT_TAIL(lobby_actor_restart);
  KIT_END();
}

// 0x09ab07d8 lobby_actor_is_player0: a0 = character; v0 = 1 for player index 0.
KIT_BODY(lobby_actor_is_player0) {
  KIT_ENTER(lobby_actor_is_player0);
  reg(R_V0) = psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX) == 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09ab07e8 lobby_actor_motion_report: a0 = character, a1 receiver address (0 = all members),
// a2 force flag. The set-0 variants are entered from the module's table with a0..a2 as received.
constexpr kit::frame_layout LOBBY_ACTOR_MOTION_REPORT_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(lobby_actor_motion_report, inner(0x09ab0854), inner(0x09ab085c), inner(0x09ab0870),
            inner(0x09ab0894), inner(0x09ab08b8), inner(0x09ab08f8), resume(0x09ab091c));
KIT_BODY(lobby_actor_motion_report) {
  KIT_BEGIN(lobby_actor_motion_report);
  if (psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(LOBBY_ACTOR_MOTION_REPORT_FRAME);
  {
    const u32 c = reg(R_A0);
    const u32 set = psp_load_u8(c + PLAYER_CHARACTER_ACTION_GROUP);
    const u32 number = psp_load_u8(c + PLAYER_CHARACTER_ACTION_NUMBER);
    psp_store_u8(payload() + LOBBY_MOTION_REPORT_MOTION_SET, static_cast<u8>(set));
    psp_store_u8(payload() + LOBBY_MOTION_REPORT_MOTION_NUMBER, static_cast<u8>(number));
    psp_store_u16(payload() + LOBBY_MOTION_REPORT_FACING, psp_load_u16(c + PLAYER_CHARACTER_YAW_TARGET));
    psp_store_u8(payload() + LOBBY_MOTION_REPORT_FLAG,
                 (psp_load_u32(c + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS) & LOBBY_PLAYER_CHARACTER_TALLY_REACHED) != 0);
    if (set != 0) {
      psp_store_float(payload() + LOBBY_MOTION_REPORT_POSITION_X, whole(psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD)));
      psp_store_float(payload() + LOBBY_MOTION_REPORT_POSITION_Z, whole(psp_load_float(c + PLAYER_CHARACTER_Z)));
      goto send;
    }
    if (number >= REPORT_VARIANTS) {
      payload_position(c);
      goto send;
    }
    KIT_JUMP(psp_load_u32(REPORT_VARIANT_TABLE + 4 * number));
  }
  KIT_LABEL(0x09ab0854);  // sent only when forced
  if (reg(R_A2) == 0) goto exit;
  KIT_LABEL(0x09ab085c);  // the position
  payload_position(reg(R_A0));
  goto send;
  KIT_LABEL(0x09ab0870);  // the move target and the context's byte
  psp_store_float(payload() + LOBBY_MOTION_REPORT_POSITION_X, psp_load_float(reg(R_A0) + PLAYER_CHARACTER_MOVE_TARGET));
  psp_store_float(payload() + LOBBY_MOTION_REPORT_POSITION_Z, psp_load_float(reg(R_A0) + PLAYER_CHARACTER_MOVE_TARGET + 8));
  psp_store_u8(payload() + LOBBY_MOTION_REPORT_EXTRA_BYTE,
               psp_load_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_POINT_ID));
  goto send;
  KIT_LABEL(0x09ab0894);  // the position and the context's byte
  payload_position(reg(R_A0));
  psp_store_u8(payload() + LOBBY_MOTION_REPORT_EXTRA_BYTE,
               psp_load_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_POINT_ID));
  goto send;
  KIT_LABEL(0x09ab08b8);  // the position and the id of the character's point
  payload_position(reg(R_A0));
  reg(R_V1) = psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_SPOT);
  psp_store_u8(payload() + LOBBY_MOTION_REPORT_EXTRA_BYTE,
               reg(R_V1) == 0 ? 0 : static_cast<u8>(psp_load_u16(reg(R_V1) + STAGE_DESC_ENTRY_ID)));
  KIT_LABEL(0x09ab08f8);  // the send step
send:
  reload_report_countdown();
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A2) = MESSAGE_MOTION_REPORT;
  reg(R_A3) = payload();
  KIT_CALL(0x09ab0914, eboot::netlink_object_update);
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0928 lobby_actor_apply_motion_report: a0 = the sender's character, a1 = the kind-9 message.
constexpr kit::frame_layout LOBBY_ACTOR_APPLY_MOTION_REPORT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_actor_apply_motion_report) {
  KIT_BEGIN(lobby_actor_apply_motion_report);
  KIT_FRAME_OPEN(LOBBY_ACTOR_APPLY_MOTION_REPORT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD) == 0.0f &&
      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) == 0.0f) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, reported_facing(reg(R_S1)));
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reported_facing(reg(R_S1))));
  take_move_target(reg(R_S0), reg(R_S1));
  take_flag(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MOTION_REPORT_GLIDE;
  KIT_CALL_NOADDR(1, eboot::actor_glide_start);
  if (pair_differs(reg(R_S0), reg(R_S1))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reported_set(reg(R_S1));
    reg(R_A2) = reported_number(reg(R_S1));
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, obj_vcall27_mark);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0a58 lobby_actor_position_report: a0 = character; once per frame, a position report when
// the countdown runs out.
constexpr kit::frame_layout LOBBY_ACTOR_POSITION_REPORT_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_actor_position_report) {
  KIT_BEGIN(lobby_actor_position_report);
  KIT_FRAME_OPEN(LOBBY_ACTOR_POSITION_REPORT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) == 0) {
    psp_store_u8(payload() + LOBBY_MOTION_REPORT_MOTION_SET, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP));
    psp_store_u8(payload() + LOBBY_MOTION_REPORT_MOTION_NUMBER, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER));
    {
      const u32 countdown = psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_REPORT_COUNTDOWN;
      const u16 left = static_cast<u16>(kit::sub(psp_load_u16(countdown), 1));
      psp_store_u16(countdown, left);
      if (static_cast<s16>(left) > 0) goto done;
    }
    payload_position(reg(R_S0));
    psp_store_u16(payload() + LOBBY_MOTION_REPORT_FACING, static_cast<u16>(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW)));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, lobby_position_report_gate);
    if (reg(R_V0) != 0) {
      reload_report_countdown();
      reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
      reg(R_A1) = 0;
      reg(R_A2) = MESSAGE_POSITION_REPORT;
      reg(R_A3) = payload();
      KIT_CALL_NOADDR(2, eboot::netlink_object_update);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0b10 lobby_actor_apply_position_report: a0 = the sender's character, a1 = the kind-10
// message. Only numbers that are not basic are imposed on a character in set 0.
constexpr kit::frame_layout LOBBY_ACTOR_APPLY_POSITION_REPORT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_actor_apply_position_report) {
  KIT_BEGIN(lobby_actor_apply_position_report);
  KIT_FRAME_OPEN(LOBBY_ACTOR_APPLY_POSITION_REPORT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reported_set(reg(R_S1)) == 0) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 6) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(1, lobby_actor_set_motion_pair);
    } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 0 &&
               psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) != reported_number(reg(R_S1))) {
      reg(R_A1) = reported_number(reg(R_S1));
      KIT_CALL_NOADDR(2, lobby_motion_number_not_basic);
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 0;
        reg(R_A2) = reported_number(reg(R_S1));
        KIT_CALL_NOADDR(3, lobby_actor_set_motion_pair);
      } else {
        reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
        KIT_CALL_NOADDR(4, lobby_motion_number_not_basic);
        if (reg(R_V0) != 0) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = 0;
          reg(R_A2) = 0;
          KIT_CALL_NOADDR(5, lobby_actor_set_motion_pair);
        }
      }
    }
  } else if (reported_set(reg(R_S1)) == 6 &&
             psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) != reported_number(reg(R_S1))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 6;
    reg(R_A2) = reported_number(reg(R_S1));
    KIT_CALL_NOADDR(6, lobby_actor_set_motion_pair);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reported_set(reg(R_S1));
  reg(R_A2) = reported_number(reg(R_S1));
  KIT_CALL_NOADDR(7, eboot::motion_pair_table_test);
  if (reg(R_V0) != 0) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reported_facing(reg(R_S1))));
  }
  take_move_target(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = POSITION_REPORT_GLIDE;
  KIT_CALL_NOADDR(8, eboot::actor_glide_start);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0c50 lobby_position_report_gate: v0 = 1, a0 not read.
KIT_BODY(lobby_position_report_gate) {
  KIT_ENTER(lobby_position_report_gate);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09ab1190 lobby_actor_apply_placement_report: a0 = the sender's character, a1 = the kind-15
// message; the character is put in place at once and revealed 10 frames later.
constexpr kit::frame_layout LOBBY_ACTOR_APPLY_PLACEMENT_REPORT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_actor_apply_placement_report) {
  KIT_BEGIN(lobby_actor_apply_placement_report);
  KIT_FRAME_OPEN(LOBBY_ACTOR_APPLY_PLACEMENT_REPORT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0);
    const u32 m = reg(R_A1);
    psp_store_u32(c + PLAYER_CHARACTER_YAW, reported_facing(m));
    psp_store_u16(c + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reported_facing(m)));
    take_move_target(c, m);
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(c + PLAYER_CHARACTER_POSITION_QUAD + i, psp_load_u32(c + PLAYER_CHARACTER_MOVE_TARGET + i));
    }
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(c + PLAYER_CHARACTER_CORE_PREVIOUS + i, psp_load_u32(c + PLAYER_CHARACTER_POSITION_QUAD + i));
    }
    take_flag(c, m);
    if (pair_differs(c, m)) {
      reg(R_A0) = c;
      reg(R_A1) = reported_set(m);
      reg(R_A2) = reported_number(m);
      reg(R_A3) = 0;
      KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(c) + PLAYER_CHARACTER_VT_SET_ACTION));
    }
  }
  psp_store_u32(reg(R_S0) + LOBBY_PLAYER_CHARACTER_REVEAL_COUNTDOWN, REVEAL_FRAMES);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
