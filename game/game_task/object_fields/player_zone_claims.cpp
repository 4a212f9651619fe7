// The player character's use of the current area's zones: the claimable places of kinds 31 and
// 32 (one player at a time, through the six claim bytes of the shared quest record), the item-1260
// place of kind 36, the search for a zone by id, and the snap onto the ground below the player.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/eboot/area_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

f32 fl(u32 address) { return psp_load_float(address); }

constexpr u32 ZONE_KIND_CLAIM_A = 31, ZONE_KIND_CLAIM_B = 32, ZONE_KIND_ITEM_1260 = 36;
constexpr f32 ZONE_HEIGHT_BAND = 50.0f;

constexpr u32 NET_EVENT_CLAIM_BACK = 5;
constexpr u32 CLAIM_GLIDE_FRAMES = 20;
constexpr u32 ITEM_1260 = 1260;
constexpr u32 REWARD = 3000;
constexpr f32 SNAP_REACH = 300.0f;

bool claim_kind(u32 kind) { return kind == ZONE_KIND_CLAIM_A || kind == ZONE_KIND_CLAIM_B; }

}  // namespace

// The current area's record, from the area object's descriptor slot: a0 = the area object, v0 =
// the record.
#define CURRENT_AREA_RECORD(N)                   \
  reg(R_A0) = word(word(AREA_MANAGER_PTR));      \
  KIT_CALL_TO_NOADDR(N, word(word(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR))

// 0x09a6fc88 player_zone_31_32_usable: a0 = player. 1 when current_zone is a zone of kind 31 or 32
// that no other player holds.
constexpr kit::frame_layout PLAYER_ZONE_31_32_USABLE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(player_zone_31_32_usable) {
  KIT_BEGIN(player_zone_31_32_usable);
  {
    const u32 zone = word(reg(R_A0) + PLAYER_CHARACTER_SPOT);
    if (zone == 0 || !claim_kind(psp_load_u16(zone + STAGE_DESC_ENTRY_KIND))) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(PLAYER_ZONE_31_32_USABLE_FRAME);
  KIT_CALL_NOADDR(1, player_zone_claimed_by_other);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fce0 player_zone_claimed_by_other: a0 = player. In network play, 1 when the zone that holds
// the player is claimed by a player other than the local one. The player in s0, the claim index in
// s1.
constexpr kit::frame_layout PLAYER_ZONE_CLAIMED_BY_OTHER_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_zone_claimed_by_other) {
  KIT_BEGIN(player_zone_claimed_by_other);
  if ((word(word(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PLAYER_ZONE_CLAIMED_BY_OTHER_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::object_action0_in_54_122_72);
  if ((reg(R_V0) & 0xFF) == 1) goto no;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 127;
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) != 0) goto no;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, area_point_slot_find);
  if ((reg(R_V0) & 0xFFFF) == 0xFFFF) goto no;
  reg(R_S1) = reg(R_V0) & 0xFF;
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, eboot::member_byte_flag);
  if ((reg(R_V0) & 0xFF) != 1) goto no;
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, eboot::member_byte_value);
  reg(R_V0) = (reg(R_V0) & 0xFF) != psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) ? 1 : 0;
  goto done;
no:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fdc8 player_zone_36_usable: a0 = player. 1 when current_zone is a zone of kind 36 and claim
// byte 0 is free (kind 36 always uses byte 0).
constexpr kit::frame_layout PLAYER_ZONE_36_USABLE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(player_zone_36_usable) {
  KIT_BEGIN(player_zone_36_usable);
  {
    const u32 zone = word(reg(R_A0) + PLAYER_CHARACTER_SPOT);
    if (zone == 0 || psp_load_u16(zone + STAGE_DESC_ENTRY_KIND) != ZONE_KIND_ITEM_1260) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(PLAYER_ZONE_36_USABLE_FRAME);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::member_byte_flag);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fe20 player_zone_claim_granted: a0 = player, a1 = the granted zone id. Glides the player
// into the zone of kind 31 or 32 with that id and starts action (0, 54); otherwise gives the claim
// back (event 5). The player in s0, the id in s1; the frame holds the centre at +0, the facing at
// +16, the parameter byte at +20, the event record at +24.
constexpr kit::frame_layout PLAYER_ZONE_CLAIM_GRANTED_FRAME{48, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}}};
KIT_BODY(player_zone_claim_granted) {
  KIT_BEGIN(player_zone_claim_granted);
  KIT_FRAME_OPEN(PLAYER_ZONE_CLAIM_GRANTED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 20;
  reg(R_T0) = reg(R_S1);
  KIT_CALL_NOADDR(1, zone_find_at_position_by_id);
  if (claim_kind(reg(R_V0) & 0xFFFF)) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S0) + PLAYER_CHARACTER_MOVE_TARGET + 4 * i, fl(reg(R_SP) + 4 * i));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_SP) + 16));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CLAIM_GLIDE_FRAMES;
    KIT_CALL_NOADDR(2, eboot::actor_glide_to_target_start);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802, psp_load_u8(reg(R_SP) + 20));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 54;
    reg(R_A3) = 32;
    KIT_CALL_NOADDR(3, cx_object_handler_call);
  } else {
    // The record's first byte is read by no receiver; it is sent as 0.
    psp_store_u8(reg(R_SP) + 24, 0);
    psp_store_u8(reg(R_SP) + 25, reg(R_S1) & 0xFF);
    reg(R_A0) = word(NET_OBJECT_PTR);
    reg(R_A1) = NET_EVENT_CLAIM_BACK;
    reg(R_A2) = reg(R_SP) + 24;
    KIT_CALL_NOADDR(4, eboot::net_shared_msg_send);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_NET_WAIT, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fee0 zone_find_at_position_by_id: a0 = object, a1 = out centre (3 floats), a2 = out facing
// (u16), a3 = out parameter (u8), t0 = zone id. The kind of the first zone of the current area that
// holds the object (height band 50.0, on or inside its radius) and has the id, its outputs written;
// 0 when none. In the loop s0 is the record, a3 the index, v1 the count read once, s1 the id, s2 to
// s5 the arguments, f4 the object's y and f5 = 50.0 (its head is 0x09a6ff80); 0x09a70040 answers 0
// and 0x09a70044 is the shared exit.
constexpr kit::frame_layout ZONE_FIND_AT_POSITION_BY_ID_FRAME{
    48, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(zone_find_at_position_by_id, inner(0x09a6ff80), inner(0x09a70040), inner(0x09a70044));
KIT_BODY(zone_find_at_position_by_id) {
  KIT_BEGIN(zone_find_at_position_by_id);
  KIT_FRAME_OPEN(ZONE_FIND_AT_POSITION_BY_ID_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  reg(R_S5) = reg(R_A3);
  reg(R_S1) = reg(R_T0);
  CURRENT_AREA_RECORD(1);
  reg(R_S0) = word(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES);
  if (reg(R_S0) == 0) goto none;
  CURRENT_AREA_RECORD(2);
  reg(R_V1) = kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT));
  if (kit::as_signed(reg(R_V1)) < 1) goto none;
  reg(R_A3) = 0;
  guest_regs.f[4] = fl(reg(R_S2) + PLAYER_CHARACTER_Y);
  guest_regs.f[5] = ZONE_HEIGHT_BAND;
  for (;;) {
    KIT_LABEL(0x09a6ff80);
    {
      const u32 r = reg(R_S0);
      const f32 y = guest_regs.f[4], cy = fl(r + STAGE_DESC_ENTRY_POSITION + 4);
      if (!(y >= cy - guest_regs.f[5]) || !(y < cy + guest_regs.f[5])) goto next;
      const f32 dz = fl(reg(R_S2) + PLAYER_CHARACTER_Z) - fl(r + STAGE_DESC_ENTRY_POSITION + 8);
      const f32 dx = fl(reg(R_S2) + PLAYER_CHARACTER_POSITION_QUAD) - fl(r + STAGE_DESC_ENTRY_POSITION);
      const f32 d = vec::vsqrt(dz * dz + dx * dx);
      if (d <= fl(r + STAGE_DESC_ENTRY_RADIUS) && reg(R_S1) == psp_load_u16(r + STAGE_DESC_ENTRY_PARAMETER)) {
        for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S3) + 4 * i, fl(r + STAGE_DESC_ENTRY_POSITION + 4 * i));
        psp_store_u16(reg(R_S4), psp_load_u16(r + STAGE_DESC_ENTRY_FACING));
        psp_store_u8(reg(R_S5), psp_load_u16(r + STAGE_DESC_ENTRY_ID) & 0xFF);
        reg(R_V0) = psp_load_u16(r + STAGE_DESC_ENTRY_KIND);
        goto out;
      }
    }
  next:
    reg(R_A3) = kit::add(reg(R_A3), 1);
    reg(R_S0) = kit::add(reg(R_S0), STAGE_DESC_ENTRY_SIZE);
    if (!kit::slt(reg(R_A3), reg(R_V1))) break;
  }
none:
  KIT_LABEL(0x09a70040);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x09a70044);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a70068 player_zone_36_item_use: a0 = player. Takes one item 1260, shows the request (1, 8,
// 1260) and the reward notice, adds 3000 to the local player's reward total and plays sounds 4 and
// 6392; v0 = 1, or 0 (and nothing done) when the play mode forbids it. The player in s0; the frame
// holds the 64-byte text buffer at +16.
constexpr kit::frame_layout PLAYER_ZONE_36_ITEM_USE_FRAME{96, {{R_RA, 84}, {R_S0, 80}}};
KIT_BODY(player_zone_36_item_use) {
  KIT_BEGIN(player_zone_36_item_use);
  KIT_FRAME_OPEN(PLAYER_ZONE_36_ITEM_USE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = ITEM_1260;
  reg(R_A2) = kit::neg(1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, eboot::item_give_local);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 8;
  reg(R_A3) = ITEM_1260;
  KIT_CALL_NOADDR(3, eboot::ui_request_push);
  reg(R_A0) = word(MESSAGE_BLOCK_PTR);
  reg(R_A1) = psp_load_u16(REWARD_MESSAGE_NUMBER);
  KIT_CALL_NOADDR(4, data_block_entry_lookup);
  // The game's own text with one number: it fits the 64-byte buffer.
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = REWARD;
  KIT_CALL_NOADDR(5, eboot::sprintf);
  reg(R_A0) = word(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(6, eboot::ui_request_push_alloc);
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(7, eboot::player_table_get);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = REWARD;
  KIT_CALL_NOADDR(8, eboot::quest_counter_add_capped);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(9, eboot::area_music_duck);
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  reg(R_A1) = 6392;
  KIT_CALL_NOADDR(10, eboot::sound_obj_start);
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a70160 player_ground_snap: a0 = player. ground_height = y; the slot offset turned by the
// facing is added to the position; then, in areas whose ground mode is 1, the player is set onto
// the ground found below when that lies less than 300.0 under it. The player in s0; the frame holds
// the ground height h at +16.
constexpr kit::frame_layout PLAYER_GROUND_SNAP_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(player_ground_snap) {
  KIT_BEGIN(player_ground_snap);
  KIT_FRAME_OPEN(PLAYER_GROUND_SNAP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, fl(reg(R_S0) + PLAYER_CHARACTER_Y));
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  reg(R_A2) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW) & 0xFFFF;
  KIT_CALL_NOADDR(1, eboot::player_offset_rotate_add);
  KIT_CALL_NOADDR(2, eboot::area_manager_flag_byte);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  reg(R_A0) = word(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT;
  reg(R_T0) = reg(R_SP) + 16;
  reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(3, game_sub::actor_ground_contact_update);
  if (reg(R_V0) == 1) {
    const f32 h = fl(reg(R_SP) + 16);
    if (fl(reg(R_S0) + PLAYER_CHARACTER_Y) - h < SNAP_REACH) {
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, h);
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, h);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CURRENT_AREA_RECORD

}  // namespace game::game_task
