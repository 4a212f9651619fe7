// The player contact zone of an actor: which of the first four players stand within its ground
// distance, height and sector bounds with a clear line from a body point, and the contact bits
// that linger for the kind's contact time after a player leaves.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/player_zone.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

constexpr u32 PLAYER_CONTACT_RESET = 0x200;  // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 JOINT_WORLD_MATRIX = 208;  // 4 x 4 f32 of a ModelJoint
constexpr u32 SLOTS = 4;

// The 528-byte frame of the zone update.
constexpr u32 FRAME = 528;
constexpr u32 FRAME_ZONE = 0;          // ContactZone
constexpr u32 FRAME_REFERENCE = 16;    // 4 x f32 reference point
constexpr u32 FRAME_TEST_POINT = 32;   // 4 x f32 the player's test point
constexpr u32 FRAME_PLAYER = 48;       // 4 x f32 the player's position
constexpr u32 FRAME_SEGMENT = 64;      // 16 bytes of the segment test's output
constexpr u32 FRAME_F20 = 464;         // f20 to f26
constexpr u32 FRAME_S0 = 492;          // s0 to s6
constexpr u32 FRAME_RA = 520;

// The joint whose world point and local +Z axis give the zone its reference and heading, or -1
// for the actor's own position raised 100.0 and its yaw.
s32 zone_joint(u32 kind) {
  struct Row {
    s32 joint;
    std::initializer_list<u32> kinds;
  };
  static const Row ROWS[] = {
      {32, {76, 88}},
      {36, {75, 81}},
      {37, {54, 59, 60, 64, 65}},
      {18, {51, 52, 53, 61, 62, 84, 85, 89}},
      {35, {7, 50}},
      {51, {2, 36, 71}},
      {34, {1, 6, 8, 11, 14, 15, 17, 20, 21, 22, 26, 34, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 78}},
  };
  for (const Row& row : ROWS) {
    for (u32 k : row.kinds) {
      if (k == kind) return row.joint;
    }
  }
  return -1;
}

u32 kind_params(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
void clear_bit(u32 address, u32 bit) { psp_store_u8(address, psp_load_u8(address) & ~bit & 0xFF); }
void set_bit(u32 address, u32 bit) { psp_store_u8(address, psp_load_u8(address) | bit); }

}  // namespace

// 0x09ac9b08 actor_update_contact_linger: a0 = actor; v0 = the contact bits +1283 after a zone
// bit reloads its contact time and a contact without a zone bit counts down. The slot loop
// (0x09ac9b1c) keeps the slot in v1.
KIT_ENTRIES(actor_update_contact_linger, inner(0x09ac9b1c));
KIT_BODY(actor_update_contact_linger) {
  KIT_BEGIN(actor_update_contact_linger);
  reg(R_V1) = 0;
  KIT_LABEL(0x09ac9b1c);
  for (; reg(R_V1) < SLOTS; reg(R_V1) = reg(R_V1) + 1) {
    const u32 actor = reg(R_A0);
    const u32 bit = kit::sll(1, reg(R_V1));
    const u32 time = actor + GAME_ACTOR_CONTACT_TIMES + 2 * reg(R_V1);
    if ((psp_load_u8(actor + GAME_ACTOR_ZONE_BITS) & bit) != 0) {
      set_bit(actor + GAME_ACTOR_PLAYER_MASK_A, bit);
      psp_store_u16(time, psp_load_u16(kind_params(actor) + ACTOR_KIND_PARAMS_CONTACT_TIME));
    } else if ((psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK_A) & bit) != 0) {
      const u32 left = kit::sub(psp_load_u16(time), 1) & 0xFFFF;
      psp_store_u16(time, left);
      if (!kit::slt(0, kit::sext16(left))) clear_bit(actor + GAME_ACTOR_PLAYER_MASK_A, bit);
    }
  }
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_PLAYER_MASK_A);
  KIT_RETURN();
  KIT_END();
}

// 0x09ac9bb8 actor_update_player_zone: a0 = actor; sets bit i of the zone bits +1299 for each
// player i of slots 0 to 3 inside the actor's contact zone. The player loop (0x09acb024, entered
// from the resume 0x09acb000 with s0 = 0) keeps s0 the slot, s1 the actor, s2 the player, s3 the
// offset of the GameState area flags, s4 the sector's half-width, s5 the heading, s6 0xFFFF,
// f20 170.0, f21 50.0, f22 0.0 and f23 to f26 the KindZoneParams bounds +12, +8, +4, +0;
// 0x09acb398 is the shared exit.
constexpr kit::frame_layout ACTOR_UPDATE_PLAYER_ZONE_FRAME{
    FRAME, {{R_RA, FRAME_RA}, {R_S0, FRAME_S0}, {R_S1, FRAME_S0 + 4}, {R_S2, FRAME_S0 + 8}, {R_S3, FRAME_S0 + 12},
            {R_S4, FRAME_S0 + 16}, {R_S5, FRAME_S0 + 20}, {R_S6, FRAME_S0 + 24}, {kit::float_reg(20), FRAME_F20},
            {kit::float_reg(21), FRAME_F20 + 4}, {kit::float_reg(22), FRAME_F20 + 8},
            {kit::float_reg(23), FRAME_F20 + 12}, {kit::float_reg(24), FRAME_F20 + 16},
            {kit::float_reg(25), FRAME_F20 + 20}, {kit::float_reg(26), FRAME_F20 + 24}}};
KIT_ENTRIES(actor_update_player_zone, resume(0x09acb000), inner(0x09acb024), inner(0x09acb398));
KIT_BODY(actor_update_player_zone) {
  KIT_BEGIN(actor_update_player_zone);
  KIT_FRAME_OPEN(ACTOR_UPDATE_PLAYER_ZONE_FRAME);
  reg(R_S1) = reg(R_A0);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT) != 0) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ZONE_BITS, 0);
    goto exit;
  }
  psp_store_u32(reg(R_S1) + GAME_ACTOR_TARGET_DISTANCE, 0);
  reg(R_S0) = static_cast<u32>(zone_joint(psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE)));
  if (reg(R_S0) == 0xFFFFFFFF) {
    const u32 sp = reg(R_SP);
    const u32 actor = reg(R_S1);
    psp_store_float(sp + FRAME_REFERENCE, psp_load_float(actor + GAME_ACTOR_POSITION));
    psp_store_float(sp + FRAME_REFERENCE + 4, psp_load_float(actor + GAME_ACTOR_POSITION_Y) + 100.0f);
    psp_store_float(sp + FRAME_REFERENCE + 8, psp_load_float(actor + GAME_ACTOR_POSITION_Z));
    reg(R_S5) = word(actor + GAME_ACTOR_YAW);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_SP) + FRAME_REFERENCE;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    reg(R_A0) = reg(R_S1) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::model_joint_at);
    {
      // The joint's local +Z axis: (0, 0, 1) through its world matrix, less the joint's point.
      const u32 m = reg(R_V0) + JOINT_WORLD_MATRIX;
      const u32 ref = reg(R_SP) + FRAME_REFERENCE;
      const f32 dx = (psp_load_float(m + MATRIX4_ROW_2) + psp_load_float(m + MATRIX4_ROW_3)) - psp_load_float(ref);
      const f32 dz = (psp_load_float(m + MATRIX4_ROW_2 + 4 * 2) + psp_load_float(m + MATRIX4_ROW_3 + 4 * 2)) - psp_load_float(ref + VEC4_Z);
      const f32 phi = actor_angle::atan2(-dz, dx);
      reg(R_S5) = kit::add(actor_angle::angle_units(phi) & 0xFFFF, 0x4000) & 0xFFFF;
    }
  }
  {
    const u32 params = word(reg(R_S1) + GAME_ACTOR_ZONE_PARAMS);
    const u32 zone = reg(R_SP) + FRAME_ZONE;
    const u32 kind = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    reg(R_S4) = psp_load_u16(params + KIND_ZONE_PARAMS_HALF_WIDTH);
    psp_store_u32(zone + CONTACT_ZONE_REFERENCE, reg(R_SP) + FRAME_REFERENCE);
    psp_store_u32(zone + CONTACT_ZONE_HEADING, reg(R_S5));
    psp_store_u16(zone + CONTACT_ZONE_HALF_WIDTH, kind == 76 || kind == 88 ? ZONE_WIDE_HALF_WIDTH : reg(R_S4));
    guest_regs.f[23] = psp_load_float(params + KIND_ZONE_PARAMS_MAX_DROP);
    guest_regs.f[24] = psp_load_float(params + KIND_ZONE_PARAMS_MAX_RISE);
    guest_regs.f[25] = psp_load_float(params + KIND_ZONE_PARAMS_MIN_DISTANCE);
    guest_regs.f[26] = psp_load_float(params + KIND_ZONE_PARAMS_MAX_DISTANCE);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + FRAME_ZONE;
  KIT_CALL(0x09acaff8, actor_zone_begin);
  reg(R_S0) = 0;
  reg(R_S3) = GAME_STATE_FLAGS;
  reg(R_S6) = 0xFFFF;
  guest_regs.f[20] = 170.0f;
  guest_regs.f[21] = 50.0f;
  guest_regs.f[22] = 0.0f;
  for (;;) {
    KIT_LABEL(0x09acb024);  // actor_zone_test_players: slot s0
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0) goto next;
    if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP) == 3 ||
        psp_load_u16(reg(R_S2) + MODEL_OBJECT_AREA) != psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) ||
        (word(reg(R_S2) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0) {
      goto out;
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(4, actor_player_exempt);
    if ((reg(R_V0) & 0xFF) == 1) goto out;
    if ((word(reg(R_S2) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CONTACT_RESET) != 0) {
      psp_store_u16(reg(R_S1) + GAME_ACTOR_CONTACT_TIMES + 2 * reg(R_S0), 0);
      clear_bit(reg(R_S1) + GAME_ACTOR_PLAYER_MASK_A, kit::sll(1, reg(R_S0)));
      psp_store_u32(reg(R_S1) + GAME_ACTOR_NOTICE_SCORES + 4 * reg(R_S0), 0);
      goto out;
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_SP) + FRAME_PLAYER;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, player_slots_position_scan);
    {
      const u32 actor = reg(R_S1);
      const u32 slot = reg(R_S0);
      const u32 player_at = reg(R_SP) + FRAME_PLAYER;
      const f32 dy = psp_load_float(player_at + VEC4_Y) - psp_load_float(actor + GAME_ACTOR_POSITION_Y);
      const f32 zero = guest_regs.f[22];
      if (guest_regs.f[24] != zero && dy > zero && dy > guest_regs.f[24]) goto out;
      if (guest_regs.f[23] != zero && dy < zero && -dy > guest_regs.f[23]) goto out;
      const f32 d = psp_load_float(actor + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4 * slot);
      if (guest_regs.f[26] != zero && d > guest_regs.f[26]) goto out;
      if (guest_regs.f[25] != zero && d < guest_regs.f[25]) goto out;
      const u32 direction = psp_load_u16(actor + GAME_ACTOR_PLAYER_DIRECTIONS + 2 * slot);
      if ((kit::add(kit::sub(reg(R_S4), reg(R_S5)), direction) & reg(R_S6)) > 2 * reg(R_S4)) goto out;
      const u32 test = reg(R_SP) + FRAME_TEST_POINT;
      const f32 raise = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_FALL_STATE) == 1 ? guest_regs.f[21] : guest_regs.f[20];
      psp_store_float(test, psp_load_float(player_at));
      psp_store_float(test + VEC4_Y, psp_load_float(player_at + VEC4_Y) + raise);
      psp_store_float(test + VEC4_Z, psp_load_float(player_at + VEC4_Z));
      psp_store_float(test + VEC4_W, zero);
      psp_store_u32(reg(R_SP) + FRAME_ZONE + CONTACT_ZONE_TEST_POINT, test);
    }
    if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) != 56) {
      reg(R_A0) = word(COLLISION_MAP_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_SP) + FRAME_REFERENCE;
      reg(R_A3) = reg(R_SP) + FRAME_TEST_POINT;
      reg(R_T0) = reg(R_SP) + FRAME_SEGMENT;
      reg(R_T1) = (word(word(GAME_STATE_PTR) + reg(R_S3)) & 0x2) != 0 ? 0x4100 : 0x100;
      KIT_CALL_NOADDR(6, game_sub::collision_segment_test);
      if ((reg(R_V0) & 0xFF) == 1) goto out;
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_SP) + FRAME_ZONE;
    KIT_CALL_NOADDR(7, actor_zone_player_rejected);
    if ((reg(R_V0) & 0xFF) == 1) goto out;
    if ((psp_load_u8(reg(R_S1) + GAME_ACTOR_ZONE_BITS) & kit::sll(1, reg(R_S0))) == 0 &&
        psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 0;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(8, actor_score_entry_get);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = word(reg(R_V0));
      reg(R_A2) = word(reg(R_V0) + 4);
      reg(R_A3) = reg(R_S0);
      KIT_CALL_NOADDR(9, actor_add_player_value);
    }
    set_bit(reg(R_S1) + GAME_ACTOR_ZONE_BITS, kit::sll(1, reg(R_S0)));
    goto next;
  out:
    clear_bit(reg(R_S1) + GAME_ACTOR_ZONE_BITS, kit::sll(1, reg(R_S0)));
  next:
    reg(R_S0) = reg(R_S0) + 1;
    if (reg(R_S0) >= SLOTS) break;
  }
exit:
  KIT_LABEL(0x09acb398);  // actor_update_player_zone_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
