// The player character's circle actions at a wall or a ledge: turning to face against the
// collision contact, and probing ahead for a floor in three height bands to climb; and the turn
// toward the first flagged contact of the list. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/facing_yaw.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {

using kit::reg;

namespace {

// The actions' frame (32 bytes; the guest gives the probe's result at +28 and no other slot):
// ra at 24, s0 (the character) at 20.
constexpr u32 ACTIONS_FRAME = 32;
constexpr u32 ACTIONS_RA = 24;
constexpr u32 ACTIONS_S0 = 20;
constexpr u32 ACTIONS_HEIGHT = 28;

// The contact facing's frame (48 bytes): ra at 12, s1 (the contact bits) at 4, s0 (the
// character) at 0.
constexpr u32 FACING_FRAME = 48;
constexpr u32 FACING_RA = 12;
constexpr u32 FACING_S1 = 4;
constexpr u32 FACING_S0 = 0;

// The probe's frame (176 bytes): the rotation's columns at +16, the local vector at +80, the
// probe point at +96, the surface height at +112; f21 at +160, f20 at +164, s0 (the result
// address) at +168, ra at +172.
constexpr u32 PROBE_FRAME = 176;
constexpr u32 PROBE_MATRIX = 16;
constexpr u32 PROBE_LOCAL = 80;
constexpr u32 PROBE_POINT = 96;
constexpr u32 PROBE_HEIGHT = 112;
constexpr u32 PROBE_F21 = 160;
constexpr u32 PROBE_F20 = 164;
constexpr u32 PROBE_S0 = 168;
constexpr u32 PROBE_RA = 172;

constexpr u32 CONTACT_TURN_BITS = 0xE0000007;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 FLAGGED_CONTACTS_READ = 10;

// The flagged contact's frame (48 bytes): ra at 12, s0 (the character) at 8.
constexpr u32 FLAGGED_FRAME = 48;
constexpr u32 FLAGGED_RA = 12;
constexpr u32 FLAGGED_S0 = 8;

// Entry 0 of the contact list of the character's player index.
u32 contact_list(u32 pc) {
  return psp_load_u32(COLLISION_MAP_PTR) + COLLISION_MAP_CONTACT_LISTS +
         ACTOR_CONTACT_LIST_SIZE * psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX);
}
// The facing against the contact's direction, written to the facing word and the target
// direction.
void face_against(u32 pc, u32 entry) {
  const u32 direction = psp_load_u32(entry + ACTOR_CONTACT_LIST_PLANE);
  const u32 facing = (direction_units(psp_load_float(direction), psp_load_float(direction + VEC4_Z)) - QUARTER_TURN) & 0xFFFF;
  psp_store_u32(pc + PLAYER_CHARACTER_YAW, facing);
  psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, facing);
}

constexpr f32 LEDGE_AHEAD = 55.0f;
constexpr u32 ACTION_FACE_CONTACT = 43;
constexpr u32 LEDGE_FLAGS = 12;

// One band probe's arguments: the character, the frame's result slot, d, b, h.
void band_args(f32 bottom, f32 height) {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + ACTIONS_HEIGHT;
  guest_regs.f[12] = LEDGE_AHEAD;
  guest_regs.f[13] = bottom;
  guest_regs.f[14] = height;
}
// A band held a floor: the character faces as it stands, and the band's gated request.
void band_request(u32 action) {
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = action;
  reg(R_A3) = LEDGE_FLAGS;
}

}  // namespace

// 0x09aa8868 player_contact_and_ledge_actions: action (0, 43) when the character turned to its
// contact; then, unless an action was requested this frame, the first band ahead that holds a
// floor starts (0, 30), (0, 27) or (0, 21).
constexpr kit::frame_layout PLAYER_CONTACT_AND_LEDGE_ACTIONS_FRAME{
    ACTIONS_FRAME, {{R_RA, ACTIONS_RA}, {R_S0, ACTIONS_S0}}};
KIT_ENTRIES(player_contact_and_ledge_actions);
KIT_BODY(player_contact_and_ledge_actions) {
  KIT_BEGIN(player_contact_and_ledge_actions);
  KIT_FRAME_OPEN(PLAYER_CONTACT_AND_LEDGE_ACTIONS_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, player_contact_facing);
  if (kit::sext8(reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = ACTION_FACE_CONTACT;
    reg(R_A3) = LEDGE_FLAGS;
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  }
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_STARTED) != 0) goto leave;
  band_args(60.0f, 120.0f);
  KIT_CALL_NOADDR(3, player_floor_band_probe);
  if (reg(R_V0) != 0) {
    band_request(30);
    KIT_CALL_NOADDR(4, cx_object_handler_call);
    goto leave;
  }
  band_args(180.0f, 30.0f);
  KIT_CALL_NOADDR(5, player_floor_band_probe);
  if (reg(R_V0) != 0) {
    band_request(27);
    KIT_CALL_NOADDR(6, cx_object_handler_call);
    goto leave;
  }
  band_args(210.0f, 90.0f);
  KIT_CALL_NOADDR(7, player_floor_band_probe);
  if (reg(R_V0) != 0) {
    band_request(21);
    KIT_CALL_NOADDR(8, cx_object_handler_call);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa89c8 player_contact_facing: v0 = 0 without a contact, 1 when the character turned to
// face against the direction of its contact list's entry 0, 2 when the contact may not be
// faced. 0x09aa8a44 tests the entry (s0 = the character, s1 = its contact bits), 0x09aa8c88
// answers 2, 0x09aa8c98 answers 0 and 0x09aa8c9c is the epilogue that returns v0.
constexpr kit::frame_layout PLAYER_CONTACT_FACING_FRAME{
    FACING_FRAME, {{R_RA, FACING_RA}, {R_S1, FACING_S1}, {R_S0, FACING_S0}}};
KIT_ENTRIES(player_contact_facing, inner(0x09aa8a44), inner(0x09aa8c88), inner(0x09aa8c98), inner(0x09aa8c9c));
KIT_BODY(player_contact_facing) {
  KIT_BEGIN(player_contact_facing);
  KIT_FRAME_OPEN(PLAYER_CONTACT_FACING_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto none;
  reg(R_S1) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_CONTACT_BITS);
  if (reg(R_S1) == 0) goto none;
  KIT_LABEL(0x09aa8a44);
  {
    const u32 entry = contact_list(reg(R_S0));
    const u32 flags = psp_load_u16(entry + ACTOR_CONTACT_LIST_FLAGS);
    if (flags == 0) goto none;
    if ((flags & ACTOR_CONTACT_LIST_SURFACE_01) == 0 || (reg(R_S1) & CONTACT_TURN_BITS) == 0) goto not_faced;
    face_against(reg(R_S0), entry);
    reg(R_V0) = 1;
    goto leave;
  }
not_faced:
  KIT_LABEL(0x09aa8c88);
  reg(R_V0) = 2;
  goto leave;
none:
  KIT_LABEL(0x09aa8c98);
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09aa8c9c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa8cb0 player_floor_band_probe: v0 = 1 with the height to *a1 when the surface d ahead of
// the character along its facing lies within [y + b, y + b + h] (f12 d, f13 b, f14 h); else 0.
// f20 keeps y + b and f21 h across the query.
constexpr kit::frame_layout PLAYER_FLOOR_BAND_PROBE_FRAME{
    PROBE_FRAME, {{R_RA, PROBE_RA}, {R_S0, PROBE_S0}, {kit::float_reg(20), PROBE_F20},
                  {kit::float_reg(21), PROBE_F21}}};
KIT_ENTRIES(player_floor_band_probe);
KIT_BODY(player_floor_band_probe) {
  KIT_BEGIN(player_floor_band_probe);
  KIT_FRAME_OPEN(PLAYER_FLOOR_BAND_PROBE_FRAME);
  reg(R_S0) = reg(R_A1);
  {
    const u32 pc = reg(R_A0);
    const f32 ahead = guest_regs.f[12];
    const f32 phi = static_cast<f32>(static_cast<s32>(psp_load_u32(pc + PLAYER_CHARACTER_YAW) & 0xFFFF)) * player_action::ANGLE_UNIT;
    player_action::yaw_rotation_store(reg(R_SP) + PROBE_MATRIX, phi);
    f32 turned[3];
    player_action::turned_forward(reg(R_SP) + PROBE_MATRIX, reg(R_SP) + PROBE_LOCAL, ahead, turned);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(reg(R_SP) + PROBE_POINT + 4 * i, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD + 4 * i) + turned[i]);
    }
    guest_regs.f[20] = psp_load_float(pc + PLAYER_CHARACTER_Y) + guest_regs.f[13];
    guest_regs.f[21] = guest_regs.f[14];
    reg(R_A1) = pc;
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A2) = reg(R_SP) + PROBE_POINT;
    reg(R_A3) = reg(R_SP) + PROBE_HEIGHT;
  }
  KIT_CALL_NOADDR(1, game_sub::floor_height_query);
  reg(R_V1) = reg(R_V0);
  reg(R_V0) = 0;
  if (reg(R_V1) == 1) {
    const f32 height = psp_load_float(reg(R_SP) + PROBE_HEIGHT);
    if (height >= guest_regs.f[20] && height <= guest_regs.f[20] + guest_regs.f[21]) {
      psp_store_float(reg(R_S0), height);
      reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa9cb0 player_face_flagged_contact: v0 = 1 when the character, in the current area and
// with a contact bit of 0xE0000007, turned to face against the first entry of its contact list
// with the flag 0x2 (of at most ten, up to the first empty one); else 0. The loop body 0x09aa9d2c
// and its test 0x09aa9f44 walk a1 (the entry) with a2 (the entries left); 0x09aa9f50 answers 0
// and 0x09aa9f54 is the epilogue.
constexpr kit::frame_layout PLAYER_FACE_FLAGGED_CONTACT_FRAME{FLAGGED_FRAME, {{R_RA, FLAGGED_RA}, {R_S0, FLAGGED_S0}}};
KIT_ENTRIES(player_face_flagged_contact, inner(0x09aa9d2c), inner(0x09aa9f44), inner(0x09aa9f50), inner(0x09aa9f54));
KIT_BODY(player_face_flagged_contact) {
  KIT_BEGIN(player_face_flagged_contact);
  KIT_FRAME_OPEN(PLAYER_FACE_FLAGGED_CONTACT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto none;
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_CONTACT_BITS) & CONTACT_TURN_BITS) == 0) goto none;
  reg(R_A1) = contact_list(reg(R_S0));
  reg(R_A2) = FLAGGED_CONTACTS_READ;
  for (;;) {
    KIT_LABEL(0x09aa9d2c);
    if (psp_load_u16(reg(R_A1) + ACTOR_CONTACT_LIST_FLAGS) == 0) goto none;
    if ((psp_load_u16(reg(R_A1) + ACTOR_CONTACT_LIST_FLAGS) & ACTOR_CONTACT_LIST_SURFACE_01) != 0) {
      face_against(reg(R_S0), reg(R_A1));
      reg(R_V0) = 1;
      goto leave;
    }
    KIT_LABEL(0x09aa9f44);
    reg(R_A1) = reg(R_A1) + ACTOR_CONTACT_LIST_ENTRY_SIZE;
    reg(R_A2) = reg(R_A2) - 1;
    if (reg(R_A2) == 0) break;
  }
none:
  KIT_LABEL(0x09aa9f50);
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09aa9f54);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
