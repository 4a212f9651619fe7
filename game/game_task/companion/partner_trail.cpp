// The partner's collision and ground steps, and what it keeps of the linked character (the local
// player's): the trail of region crossings it follows and the latch of that character's hit
// signal. Per-frame steps of the partner's frame update. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 PUSH_FRAME = 32;                 // the position copy at +0..+12, s0 +16, ra +28
constexpr u32 TRAIL_FRAME = 16;                // s0 +0, ra +12

void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

// Appends a waypoint: a position quad and its region id.
void trail_append(u32 record, u32 quad, u32 region) {
  const u32 k = psp_load_u32(record + COMPANION_CHARACTER_TRAIL_COUNT);
  copy_quad(record + COMPANION_CHARACTER_TRAIL_POINTS + 16 * k, quad);
  psp_store_u16(record + COMPANION_CHARACTER_TRAIL_AREA_IDS + 2 * k, region);
  psp_store_u32(record + COMPANION_CHARACTER_TRAIL_COUNT, k + 1);
}

// The linked character's actions of group 2 in which its latched signal is handed over.
bool hands_over(u32 action) {
  return action == 4 || (action >= 15 && action <= 19) || action == 21 || (action >= 25 && action <= 37);
}

}  // namespace

// Sets up the ground query of the record in s0 (a0 = the CollisionMap, a1..t1 the record and its
// position, contact, floor height and second output, t2 = 0).
#define PARTNER_GROUND_QUERY_ARGS()                        \
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);             \
  reg(R_A1) = reg(R_S0);                                   \
  reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;                \
  reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT;               \
  reg(R_T0) = reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT;                 \
  reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT;                   \
  reg(R_T2) = 0

// 0x09a85718 partner_collision_push_step: a0 = the record.
constexpr kit::frame_layout PARTNER_COLLISION_PUSH_STEP_FRAME{PUSH_FRAME, {{R_RA, 28}, {R_S0, 16}}};
KIT_BODY(partner_collision_push_step) {
  KIT_BEGIN(partner_collision_push_step);
  if (psp_load_u8(reg(R_A0) + COMPANION_CHARACTER_COLLISION_ENABLED) != 1) KIT_RETURN();
  KIT_FRAME_OPEN(PARTNER_COLLISION_PUSH_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  copy_quad(reg(R_SP), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_sub::actor_collision_response);
  {
    bool moved = false;
    for (u32 i = 0; i < 12; i += 4) {
      moved = moved || !(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i) == psp_load_float(reg(R_SP) + i));
    }
    const u32 count = psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER);
    if (!moved) {
      psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER, 0);
    } else if (kit::as_signed(kit::sext16(count)) < static_cast<s32>(COMPANION_CHARACTER_AREA_WAIT_MAX)) {
      psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_AREA_WAIT_COUNTER, kit::add(count, 1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a857d0 partner_ground_contact_step: a0 = the record.
constexpr kit::frame_layout PARTNER_GROUND_CONTACT_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(partner_ground_contact_step) {
  KIT_BEGIN(partner_ground_contact_step);
  KIT_FRAME_OPEN(PARTNER_GROUND_CONTACT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  PARTNER_GROUND_QUERY_ARGS();
  KIT_CALL_NOADDR(1, game_sub::actor_ground_contact_update);
  if (psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_GROUND_SNAP_ENABLED) == 1 &&
      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) < psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT)) {
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85910 partner_linked_latch_update: a0 = the record. v0 = 2 when the signal was handed
// over, 1 when the linked character is in a hand-over action with nothing latched, else 0.
KIT_BODY(partner_linked_latch_update) {
  KIT_ENTER(partner_linked_latch_update);
  const u32 record = reg(R_A0), linked = psp_load_u32(record + COMPANION_CHARACTER_LEADER);
  if (psp_load_u8(linked + PLAYER_CHARACTER_HIT_PENDING) != 0) psp_store_u8(record + COMPANION_CHARACTER_CHANCE_29_MARK, 1);
  reg(R_V0) = 0;
  if (psp_load_u8(linked + PLAYER_CHARACTER_ACTION_GROUP) == 2 && hands_over(psp_load_u8(linked + PLAYER_CHARACTER_ACTION_NUMBER))) {
    reg(R_V0) = 1;
    if (psp_load_u8(record + COMPANION_CHARACTER_CHANCE_29_MARK) == 1) {
      psp_store_u8(record + COMPANION_CHARACTER_CHANCE_29_PENDING, 1);
      psp_store_u8(record + COMPANION_CHARACTER_CHANCE_29_MARK, 0);
      reg(R_V0) = 2;
    }
  }
  KIT_RETURN();
}

// 0x09a86090 partner_linked_trail_update: a0 = the record. TRAIL_FRAME bytes: s0 (the record)
// +0, ra +12; the search loop 0x09a860cc (a0 = the linked character's region, a2 = the index,
// a1 = the record + 2 x the index, a3 = the found flag) runs in it, and the trail's extension and
// the save of the linked character (entries of their own in this routine) close it.
constexpr kit::frame_layout PARTNER_LINKED_TRAIL_UPDATE_FRAME{TRAIL_FRAME, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(partner_linked_trail_update, inner(0x09a860cc), inner(0x09a860ec), inner(0x09a861e0));
KIT_BODY(partner_linked_trail_update) {
  KIT_BEGIN(partner_linked_trail_update);
  KIT_FRAME_OPEN(PARTNER_LINKED_TRAIL_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER);
  reg(R_A0) = psp_load_u16(reg(R_V1) + PLAYER_CHARACTER_AREA);
  if (psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_LEADER_LAST_AREA_ID) == reg(R_A0)) goto save_linked;
  reg(R_A2) = kit::sub(psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_TRAIL_COUNT), 2);
  reg(R_A1) = kit::add(reg(R_S0), kit::sll(reg(R_A2), 1));
  reg(R_A3) = 0;
  KIT_LABEL(0x09a860cc);  // the search, from the latest earlier waypoint down
  while (kit::as_signed(reg(R_A2)) >= 0) {
    if (psp_load_u16(reg(R_A1) + COMPANION_CHARACTER_TRAIL_AREA_IDS) == reg(R_A0)) {
      psp_store_u32(reg(R_S0) + COMPANION_CHARACTER_TRAIL_COUNT, reg(R_A2));
      reg(R_A3) = 1;
      break;
    }
    reg(R_A2) = kit::sub(reg(R_A2), 1);
    reg(R_A1) = kit::sub(reg(R_A1), 2);
  }

  // linked_trail_extend: s0 = the record, a3 = whether the linked character came back to a region
  // on the trail.
  KIT_LABEL(0x09a860ec);  // linked_trail_extend
  if (reg(R_A3) == 0) {
    // A new region: the last position in the old one and the first in the new one. A full trail
    // takes no more (the arrays end there); the crossing is then not recorded.
    const s32 count = kit::as_signed(psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_TRAIL_COUNT));
    if (count >= 0 && count <= static_cast<s32>(COMPANION_CHARACTER_TRAIL_CAPACITY - 2)) {
      const u32 linked = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER);
      trail_append(reg(R_S0), reg(R_S0) + COMPANION_CHARACTER_LEADER_LAST_POSITION, psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_LEADER_LAST_AREA_ID));
      trail_append(reg(R_S0), linked + PLAYER_CHARACTER_POSITION_QUAD, psp_load_u16(linked + PLAYER_CHARACTER_AREA));
    }
  } else if (psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_TRAIL_COUNT) == 0) {
    // Back where the trail starts: the partner is placed anew and stood on the floor.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SLOT_16));
    PARTNER_GROUND_QUERY_ARGS();
    KIT_CALL_NOADDR(2, game_sub::actor_ground_contact_update);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
  }
  reg(R_V1) = psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER);

  // linked_trail_save_linked: s0 = the record, v1 = the linked character; the frame is closed.
save_linked:
  KIT_LABEL(0x09a861e0);  // linked_trail_save_linked
  copy_quad(reg(R_S0) + COMPANION_CHARACTER_LEADER_LAST_POSITION, reg(R_V1) + PLAYER_CHARACTER_POSITION_QUAD);
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_LEADER_LAST_AREA_ID, psp_load_u16(reg(R_V1) + PLAYER_CHARACTER_AREA));
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_LEADER_LAST_ACTION, psp_load_u8(reg(R_V1) + PLAYER_CHARACTER_ACTION_NUMBER));
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PARTNER_GROUND_QUERY_ARGS

}  // namespace game::game_task
