// The area point that holds the player character: its kind, with the point's position, angle and
// byte value for the caller. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/area_point.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_object.h"

namespace game::game_task {

using kit::reg;

namespace {

// The guest gives no slots: ra at 20, s4..s0 at 16..0. s0 the character, s1..s3 the three
// outputs, s4 the table of the first answer.
constexpr u32 FIND_FRAME = 24;
constexpr u32 FIND_RA = 20;
constexpr u32 FIND_S4 = 16;
constexpr u32 FIND_S3 = 12;
constexpr u32 FIND_S2 = 8;
constexpr u32 FIND_S1 = 4;
constexpr u32 FIND_S0 = 0;

}  // namespace

// 0x09aa6a18 area_point_find: v0 = the kind of the first point whose window and radius hold the
// character, its position to a1[0..2], angle to *a2 and value's low byte to *a3; else 0 with
// the outputs untouched. The record loop 0x09aa6aac walks s4 (the record) with a0 (the records
// left); 0x09aa6b64 is the shared epilogue.
constexpr kit::frame_layout FRAME_OF_AREA_POINT_FIND{
    FIND_FRAME, {{R_RA, FIND_RA}, {R_S4, FIND_S4}, {R_S3, FIND_S3}, {R_S2, FIND_S2}, {R_S1, FIND_S1}, {R_S0, FIND_S0}}};
KIT_ENTRIES(area_point_find, inner(0x09aa6aac), inner(0x09aa6b64));
KIT_BODY(area_point_find) {
  KIT_BEGIN(area_point_find);
  KIT_FRAME_OPEN(FRAME_OF_AREA_POINT_FIND);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = area_object();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  reg(R_S4) = psp_load_u32(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES);
  if (reg(R_S4) != 0) {
    reg(R_A0) = area_object();
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
    reg(R_A0) = kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT));
    reg(R_V0) = 0;
    if (kit::as_signed(reg(R_A0)) > 0) {
      for (;;) {
        KIT_LABEL(0x09aa6aac);
        if (area_point_window_holds(reg(R_S4), psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y)) &&
            area_point_distance(reg(R_S4), reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD) <= psp_load_float(reg(R_S4) + STAGE_DESC_ENTRY_RADIUS)) {
          for (u32 i = 0; i < 12; i += 4) {
            psp_store_u32(reg(R_S1) + i, psp_load_u32(reg(R_S4) + STAGE_DESC_ENTRY_POSITION + i));
          }
          psp_store_u16(reg(R_S2), psp_load_u16(reg(R_S4) + STAGE_DESC_ENTRY_FACING));
          psp_store_u8(reg(R_S3), psp_load_u16(reg(R_S4) + STAGE_DESC_ENTRY_ID) & 0xFF);
          reg(R_V0) = psp_load_u16(reg(R_S4) + STAGE_DESC_ENTRY_KIND);
          break;
        }
        reg(R_S4) = reg(R_S4) + STAGE_DESC_ENTRY_SIZE;
        reg(R_A0) = reg(R_A0) - 1;
        if (reg(R_A0) == 0) break;
      }
    }
  } else {
    reg(R_V0) = 0;
  }
  KIT_LABEL(0x09aa6b64);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
