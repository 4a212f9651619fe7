// The lobby's points as the local player's character meets them: the point it stands in (found
// once per frame), the facing test of the points that must be faced, the move onto a point with
// its claim in network play, the spot confirmation request and the turn-about request.
// Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/lobby_task/lobby_actors/lobby_actor_angles.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;

// The vertical window of a point around its y.
constexpr f32 POINT_BELOW = 50.0f;
constexpr f32 POINT_ABOVE = 300.0f;

constexpr u32 KIND_FACED = 9;
constexpr u32 FACED_HALF_WIDTH = 90;  // degrees

constexpr u32 POINT_GLIDE = 20;
constexpr u32 FLAG_AT_POINT = 0x20000;
constexpr u32 MODE_SPOT_CONFIRM = 15;

u32 area_object() { return psp_load_u32(psp_load_u32(AREA_MANAGER_PTR)); }

// The character stands in point r: within its vertical window and on or inside its circle.
bool stands_in(u32 c, u32 r) {
  const f32 y = psp_load_float(c + PLAYER_CHARACTER_Y);
  const f32 ry = psp_load_float(r + STAGE_DESC_ENTRY_POSITION + 4);
  if (!(ry - POINT_BELOW <= y) || !(y < ry + POINT_ABOVE)) return false;
  const f32 dx = psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(r + STAGE_DESC_ENTRY_POSITION);
  const f32 dz = psp_load_float(c + PLAYER_CHARACTER_Z) - psp_load_float(r + STAGE_DESC_ENTRY_POSITION + 8);
  const f32 radius = psp_load_float(r + STAGE_DESC_ENTRY_RADIUS);
  return dx * dx + dz * dz <= radius * radius;
}

}  // namespace

// 0x09aaf190 lobby_player_point_lookup: a0 = character; +1364 = the first point around the local
// player's character when that point accepts it. s0 = character, s1 = record, s2 = record index.
constexpr kit::frame_layout LOBBY_PLAYER_POINT_LOOKUP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_player_point_lookup, inner(0x09aaf218), inner(0x09aaf2ec), inner(0x09aaf2f0));
KIT_BODY(lobby_player_point_lookup) {
  KIT_BEGIN(lobby_player_point_lookup);
  KIT_FRAME_OPEN(LOBBY_PLAYER_POINT_LOOKUP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!is_local_player(reg(R_S0))) goto exit;
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT, 0);
  reg(R_A0) = area_object();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  if (psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES) == 0) goto exit;
  reg(R_A0) = area_object();
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  if (!kit::slt(0, kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT)))) goto exit;
  reg(R_S1) = psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES);
  reg(R_S2) = 0;
  KIT_LABEL(0x09aaf218);  // loop body: record s1
loop:
  if (stands_in(reg(R_S0), reg(R_S1))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, lobby_point_accept_check);
    if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT, reg(R_S1));
    goto exit;
  }
  reg(R_S2) = kit::add(reg(R_S2), 1);
  reg(R_S1) = kit::add(reg(R_S1), STAGE_DESC_ENTRY_SIZE);
  reg(R_A0) = area_object();
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  if (kit::slt(reg(R_S2), kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT)))) goto loop;
  KIT_LABEL(0x09aaf2ec);  // exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aaf2f0);  // epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09aaf308 lobby_point_accept_check: a0 = character, a1 = point record; v0 = 1 unless the point
// is of the kind that must be faced and the character looks away from it.
constexpr kit::frame_layout LOBBY_POINT_ACCEPT_CHECK_FRAME{32, {{R_RA, 12}}};
KIT_BODY(lobby_point_accept_check) {
  KIT_BEGIN(lobby_point_accept_check);
  if (psp_load_u16(reg(R_A1) + STAGE_DESC_ENTRY_KIND) != KIND_FACED) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(LOBBY_POINT_ACCEPT_CHECK_FRAME);
  psp_store_float(reg(R_SP) + 16, psp_load_float(reg(R_A1) + STAGE_DESC_ENTRY_POSITION));
  psp_store_float(reg(R_SP) + 20, psp_load_float(reg(R_A1) + STAGE_DESC_ENTRY_POSITION + 4));
  psp_store_float(reg(R_SP) + 24, psp_load_float(reg(R_A1) + STAGE_DESC_ENTRY_POSITION + 8));
  psp_store_float(reg(R_SP) + 28, 0.0f);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = FACED_HALF_WIDTH;
  KIT_CALL_NOADDR(1, lobby_actor_faces_point);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaf358 lobby_actor_faces_point: a0 = character, a1 = the point {x, y, z, w}, a2 = half-width
// in whole degrees; v0 = 1 when the character looks toward the point within it.
KIT_BODY(lobby_actor_faces_point) {
  KIT_ENTER(lobby_actor_faces_point);
  const u32 c = reg(R_A0);
  const u32 p = reg(R_A1);
  const u32 width = kit::trunc_w(static_cast<f32>(kit::as_signed(reg(R_A2))) * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
  f32 dx = psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(p);
  f32 dz = psp_load_float(c + PLAYER_CHARACTER_Z) - psp_load_float(p + 8);
  const f32 length2 = dx * dx + dz * dz;
  if (length2 == 0.0f) {
    dx = 0.0f;
    dz = 0.0f;
  } else {
    const f32 scale = eboot::vfpu_inline::unary(eboot::vfpu_inline::VRSQ, length2);
    dx = dx * scale;
    dz = dz * scale;
  }
  const u32 toward = (lobby_angles::angle_units(eboot::vfpu_inline::atan2(-dz, dx)) + 0x4000) & 0xFFFF;
  const u32 d = (((psp_load_u32(c + PLAYER_CHARACTER_YAW) - toward) & 0xFFFF) - 0x8000) & 0xFFFF;
  reg(R_V0) = (d > 0xFFFF - width || d < width) ? 1 : 0;
  KIT_RETURN();
}

// 0x09aaf7a0 lobby_actor_request_turn_about: a0 = character; asks for the pair (0, 11).
constexpr kit::frame_layout LOBBY_ACTOR_REQUEST_TURN_ABOUT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_actor_request_turn_about) {
  KIT_BEGIN(lobby_actor_request_turn_about);
  KIT_FRAME_OPEN(LOBBY_ACTOR_REQUEST_TURN_ABOUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = FLAG_AT_POINT;
  KIT_CALL_NOADDR(1, eboot::actor_flags_clear);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 11;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, obj_vcall27_mark);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaf7e0 lobby_actor_point_stand: a0 = character, a1 = the spot {x, y, z, w}, a2 = spot yaw;
// the spot confirmation (0, 9) asked of the class directly (no request mark).
constexpr kit::frame_layout LOBBY_ACTOR_POINT_STAND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_actor_point_stand) {
  KIT_BEGIN(lobby_actor_point_stand);
  KIT_FRAME_OPEN(LOBBY_ACTOR_POINT_STAND_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + LOBBY_PLAYER_CHARACTER_SPOT_POSITION + i, psp_load_u32(reg(R_A1) + i));
  }
  psp_store_u16(reg(R_S0) + LOBBY_PLAYER_CHARACTER_SPOT_YAW, static_cast<u16>(reg(R_A2)));
  reg(R_A1) = 0;
  reg(R_A2) = 9;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_AT_POINT;
  KIT_CALL_NOADDR(2, eboot::actor_flags_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 6;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(3, eboot::actor_layer_motion_code_set);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, MODE_SPOT_CONFIRM);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaf870 lobby_actor_move_to_point: a0 = character, a1 = the point {x, y, z, w} (16-byte
// aligned), a2 = facing, a3 = point id. Only from the numbers 0, 4 and 12; in network play only
// to a point no member holds, which this member then claims. s0 = character, s1 = the point id;
// t0 = the record index of the loops, t1 = the byte of the own compare, v0 = the own address.
constexpr kit::frame_layout LOBBY_ACTOR_MOVE_TO_POINT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(lobby_actor_move_to_point, inner(0x09aaf8f8), inner(0x09aaf934), inner(0x09aaf9a0),
            inner(0x09aaf9ac), inner(0x09aafa20), inner(0x09aafa24), inner(0x09aafa70), inner(0x09aafa74));
KIT_BODY(lobby_actor_move_to_point) {
  KIT_BEGIN(lobby_actor_move_to_point);
  KIT_FRAME_OPEN(LOBBY_ACTOR_MOVE_TO_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  {
    const u32 number = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
    if (number != 0 && number != 12 && number != 4) goto exit;
  }
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
    // without network play: the move alone
    lobby_angles::copy_quad(reg(R_S0) + PLAYER_CHARACTER_MOVE_TARGET, reg(R_A1));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_A2)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = POINT_GLIDE;
    KIT_CALL_NOADDR(1, eboot::actor_glide_start);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 15;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, obj_vcall27_mark);
    goto exit;
  }
  reg(R_T2) = kit::sext8(psp_load_u8(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_ID));  // id
  reg(R_T0) = 0;
  KIT_LABEL(0x09aaf8f8);  // occupancy loop: record t0 (t2 = the id)
occupancy:
  if (kit::slt(reg(R_T0), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT)))) {
    if (psp_load_u8(netlink_member(psp_load_u32(LOBBY_SESSION_PTR), reg(R_T0)) + SESSION_MEMBER_MARKER) ==
        kit::add(reg(R_T2), 1)) {
      goto exit;  // held by a member
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto occupancy;
  }
  KIT_LABEL(0x09aaf934);  // move and claim
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_POINT_ID, static_cast<u8>(reg(R_T2)));
  lobby_angles::copy_quad(reg(R_S0) + PLAYER_CHARACTER_MOVE_TARGET, reg(R_A1));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_A2)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = POINT_GLIDE;
  KIT_CALL_NOADDR(3, eboot::actor_glide_start);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 15;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, obj_vcall27_mark);
  KIT_CALL_NOADDR(5, eboot::net_lobby_state_get);
  reg(R_T0) = 0;
  KIT_LABEL(0x09aaf9a0);  // own-record search: record t0
own_scan:
  if (!kit::slt(reg(R_T0), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT)))) {
    goto publish;  // no own record: nothing claimed
  }
  reg(R_T1) = 0;
  KIT_LABEL(0x09aaf9ac);  // own compare: byte t1 of record t0
own_compare:
  if (reg(R_T1) < SESSION_MEMBER_ADDRESS_SIZE) {
    if (psp_load_u8(netlink_member(psp_load_u32(LOBBY_SESSION_PTR), reg(R_T0)) + reg(R_T1)) !=
        psp_load_u8(reg(R_V0) + reg(R_T1))) {
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto own_scan;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto own_compare;
  }
  reg(R_V1) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), reg(R_T0));
  KIT_LABEL(0x09aafa20);  // claim: v1 = the own record
  reg(R_T3) = kit::add(reg(R_S1), 1);
  KIT_LABEL(0x09aafa24);  // claim store
  psp_store_u8(reg(R_V1) + SESSION_MEMBER_MARKER, static_cast<u8>(reg(R_T3)));
publish:
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL(0x09aafa68, eboot::netlink_local_member_republish);  // resumes at the exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aafa74);  // epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
