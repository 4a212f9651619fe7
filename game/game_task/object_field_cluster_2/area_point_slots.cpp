// The area point that holds the player character, by its slot number, and the announcement of
// that slot to the other players of a network session. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/area_point.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_object.h"

namespace game::game_task {

using kit::reg;

namespace {

// The guest gives no slots: ra at 12, s0 (the character) at 0.
constexpr u32 SLOT_FIND_FRAME = 16;
constexpr u32 SLOT_FIND_RA = 12;
constexpr u32 SLOT_FIND_S0 = 0;

// The announcement's frame: the 2-byte payload at +0, ra at 12.
constexpr u32 ANNOUNCE_FRAME = 16;
constexpr u32 ANNOUNCE_PAYLOAD = 0;
constexpr u32 ANNOUNCE_RA = 12;
constexpr u32 NET_MESSAGE_SLOT = 5;

}  // namespace

// 0x09aacfc8 area_point_slot_find: v0 = the slot of the first point whose window [y - 50, y + 50)
// and radius hold the character, else 0xFFFF. The record loop 0x09aad048 walks a1 (the record)
// and a2 (the records left); 0x09aad0dc is the exit.
constexpr kit::frame_layout FRAME_OF_AREA_POINT_SLOT_FIND{
    SLOT_FIND_FRAME, {{R_RA, SLOT_FIND_RA}, {R_S0, SLOT_FIND_S0}}};
KIT_ENTRIES(area_point_slot_find, inner(0x09aad048), inner(0x09aad0dc));
KIT_BODY(area_point_slot_find) {
  KIT_BEGIN(area_point_slot_find);
  KIT_FRAME_OPEN(FRAME_OF_AREA_POINT_SLOT_FIND);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = area_object();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  if (psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES) != 0) {
    reg(R_A0) = area_object();
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
    reg(R_A1) = psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES);
    reg(R_A2) = kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT));
    reg(R_V0) = STAGE_DESC_ENTRY_NO_SLOT;
    if (kit::as_signed(reg(R_A2)) > 0) {
      for (;;) {
        KIT_LABEL(0x09aad048);
        if (area_point_window_holds(reg(R_A1), psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y)) &&
            !(area_point_distance(reg(R_A1), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD) > psp_load_float(reg(R_A1) + STAGE_DESC_ENTRY_RADIUS))) {
          reg(R_V0) = psp_load_u16(reg(R_A1) + STAGE_DESC_ENTRY_PARAMETER);
          break;
        }
        reg(R_A1) = reg(R_A1) + STAGE_DESC_ENTRY_SIZE;
        reg(R_A2) = reg(R_A2) - 1;
        if (reg(R_A2) == 0) break;
      }
    }
  } else {
    reg(R_V0) = STAGE_DESC_ENTRY_NO_SLOT;
  }
  KIT_LABEL(0x09aad0dc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aad0f0 area_point_slot_announce: network message 5 with the slot's low byte as byte 1.
constexpr kit::frame_layout FRAME_OF_AREA_POINT_SLOT_ANNOUNCE{ANNOUNCE_FRAME, {{R_RA, ANNOUNCE_RA}}};
KIT_ENTRIES(area_point_slot_announce);
KIT_BODY(area_point_slot_announce) {
  KIT_BEGIN(area_point_slot_announce);
  KIT_FRAME_OPEN(FRAME_OF_AREA_POINT_SLOT_ANNOUNCE);
  KIT_CALL_NOADDR(1, area_point_slot_find);
  if ((reg(R_V0) & 0xFFFF) != STAGE_DESC_ENTRY_NO_SLOT) {
    // Byte 0 is not read by the receivers; it goes out as 0 rather than as stale stack.
    psp_store_u8(reg(R_SP) + ANNOUNCE_PAYLOAD, 0);
    psp_store_u8(reg(R_SP) + ANNOUNCE_PAYLOAD + 1, reg(R_V0) & 0xFF);
    reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
    reg(R_A1) = NET_MESSAGE_SLOT;
    reg(R_A2) = reg(R_SP) + ANNOUNCE_PAYLOAD;
    KIT_CALL_NOADDR(2, eboot::net_shared_msg_send);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
