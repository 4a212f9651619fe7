// Taking one item from a gathering source: the gather point that holds the player character
// (worn down by a roll its skills change) or the field's point, given with the usual notices.
// Acts for the local player's character only. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/gather_point.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {

using kit::reg;

namespace {

// The take's frame (the guest gives no slots): ra at 20, s4 (the character) at 16, s3 (the
// result) at 12, s2 (the item) at 8, s1 (the mode) at 4, s0 at 0.
constexpr u32 TAKE_FRAME = 32;
constexpr u32 TAKE_RA = 20;
constexpr u32 TAKE_S4 = 16;
constexpr u32 TAKE_S3 = 12;
constexpr u32 TAKE_S2 = 8;
constexpr u32 TAKE_S1 = 4;
constexpr u32 TAKE_S0 = 0;

// The point take's frame: ra at 16, s3 (the threshold) at 12, s2 (the item) at 8, s1 (the
// point) at 4, s0 (the character) at 0.
constexpr u32 POINT_FRAME = 32;
constexpr u32 POINT_RA = 16;
constexpr u32 POINT_S3 = 12;
constexpr u32 POINT_S2 = 8;
constexpr u32 POINT_S1 = 4;
constexpr u32 POINT_S0 = 0;

constexpr u32 NOTHING = 0;
constexpr u32 EXHAUSTED = 0xFFFE;
constexpr u32 NONE = 0xFFFF;
constexpr u32 MODE_POINT = 0;
constexpr u32 MODE_FIELD = 1;
constexpr u32 MODE_FIELD_B = 3;
constexpr u32 SOUND_EXHAUSTED = 6393;
constexpr u32 ITEM_NOTICE_18 = 882;
constexpr u32 ITEM_NOTICE_19 = 881;
constexpr u32 GIVE_NO_ROOM = 5;
constexpr u32 GIVE_SPECIAL_NO_ROOM = 2;
constexpr u32 ITEM_DATA_KEEPS_SELECTION = 0x1;  // in byte +1 of the item's data record

constexpr f32 WINDOW_BELOW = 200.0f;
constexpr f32 WINDOW_ABOVE = 100.0f;
constexpr u32 SKILL_GATHER_GROUP = 52;
constexpr u32 SAVED_GATHER_KEEPS = 17;
constexpr u32 THRESHOLD_PLAIN = 4;

// The UI request (kind, a2, a3) on the menu context.
void notice_args(u32 kind, u32 a2, u32 a3) { request_args(psp_load_u32(MENU_CONTEXT_PTR), kind, a2, a3); }

// The point at s1 holds the character at s0: its window [y - 200, y + 100) and its radius,
// compared as squares.
bool point_holds() {
  const u32 p = reg(R_S1) + GATHER_POINT_POSITION;
  const u32 c = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  const f32 y = psp_load_float(c + VEC4_Y);
  const f32 point_y = psp_load_float(p + VEC4_Y);
  if (!(point_y - WINDOW_BELOW <= y) || !(y < point_y + WINDOW_ABOVE)) return false;
  const f32 dx = psp_load_float(c) - psp_load_float(p);
  const f32 dz = psp_load_float(c + VEC4_Z) - psp_load_float(p + VEC4_Z);
  const f32 radius = psp_load_float(reg(R_S1) + GATHER_POINT_RADIUS);
  return dz * dz + dx * dx <= radius * radius;
}

}  // namespace

// 0x09aaa720 player_gather_take: a1's low half 0 takes from the gather point (gather_point_take),
// 1 and 3 from the field's point; v0 = the give result (signed 16 bits; 2 for a special item
// without room), or -1 when nothing was given.
constexpr kit::frame_layout PLAYER_GATHER_TAKE_FRAME{
    TAKE_FRAME, {{R_RA, TAKE_RA}, {R_S4, TAKE_S4}, {R_S3, TAKE_S3}, {R_S2, TAKE_S2}, {R_S1, TAKE_S1}, {R_S0, TAKE_S0}}};
KIT_ENTRIES(player_gather_take);
KIT_BODY(player_gather_take) {
  KIT_BEGIN(player_gather_take);
  KIT_FRAME_OPEN(PLAYER_GATHER_TAKE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S3) = 0xFFFFFFFF;
  if (!pc_is_local(reg(R_S4))) goto leave;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  if ((reg(R_V0) & 0xFF) == 1) goto leave;
  if (reg(R_S1) == MODE_FIELD || reg(R_S1) == MODE_FIELD_B) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(2, eboot::area_point_take_at_actor);
    reg(R_S2) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(3, eboot::ranked_id_promote);
  } else if (reg(R_S1) == MODE_POINT) {
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(4, gather_point_take);
    reg(R_S2) = reg(R_V0) & 0xFFFF;
  } else {
    goto leave;
  }
  if (reg(R_S2) == EXHAUSTED) {
    if (pc_is_local(reg(R_S4))) {
      reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
      reg(R_A1) = SOUND_EXHAUSTED;
      KIT_CALL_NOADDR(5, eboot::sound_obj_start);
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(EMPTY_SPOT_RECORD_INDEX);
    KIT_CALL_NOADDR(6, eboot::game_data_table0_record);
    // The guest leaves a2 and a3 as the calls before left them; the message takes them as 0.
    notice_args(reg(R_V0), 0, 0);
    KIT_CALL_NOADDR(7, eboot::ui_request_push_word);
    goto leave;
  }
  if (reg(R_S2) == NOTHING || reg(R_S2) == NONE) {
    notice_args(0, reg(R_S1) == MODE_FIELD ? 14 : 0, 0);
    KIT_CALL_NOADDR(8, eboot::ui_request_push);
    goto leave;
  }
  if (reg(R_S2) == ITEM_NOTICE_18) {
    notice_args(1, 18, reg(R_S2));
    KIT_CALL_NOADDR(9, eboot::ui_request_push);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_UI_TICKET));
  reg(R_T0) = 3;
  reg(R_T1) = 1;
  KIT_CALL_NOADDR(10, eboot::ui_item_give_notify);
  reg(R_S3) = kit::sext16(reg(R_V0));
  if (reg(R_S3) != GIVE_NO_ROOM && reg(R_S3) > 2) goto leave;  // other results as they are
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(11, eboot::item_id_in_fixed_set);
  reg(R_S0) = reg(R_V0) != 0xFFFFFFFF ? 1 : 0;  // a special item
  if (reg(R_S3) == GIVE_NO_ROOM) {
    if (reg(R_S0) != 0) reg(R_S3) = GIVE_SPECIAL_NO_ROOM;
    goto leave;
  }
  if (reg(R_S0) != 0) {
    psp_store_u8(reg(R_S4) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    if (reg(R_S2) == ITEM_NOTICE_19) {
      notice_args(1, 19, reg(R_S2));
      KIT_CALL_NOADDR(12, eboot::ui_request_push);
    }
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_POUCH_SLOT);
  KIT_CALL_NOADDR(13, eboot::pouch_slot_ptr);
  if (psp_load_u16(reg(R_V0)) != 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_POUCH_SLOT);
    KIT_CALL_NOADDR(14, eboot::pouch_slot_item_data);
    if ((psp_load_u8(reg(R_V0) + 1) & ITEM_DATA_KEEPS_SELECTION) == 0) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = psp_load_u16(reg(R_S4) + PLAYER_CHARACTER_POUCH_SLOT);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(15, eboot::pouch_next_flagged_slot);
      psp_store_u16(reg(R_S4) + PLAYER_CHARACTER_POUCH_SLOT, reg(R_V0));
    }
  }
leave:
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaaa40 gather_point_take: v0 = the item drawn from the first gather point of the
// character's area list that holds it, 0 for nothing, 0xFFFE for an exhausted point, 0xFFFF
// without a list (or from the table). The take wears the point down: after its sure takes, by a
// roll of 0..31 against a threshold the skills set. The loop 0x09aaaab0 walks s1 (the point);
// 0x09aaaca4 is the epilogue.
constexpr kit::frame_layout FRAME_OF_GATHER_POINT_TAKE{
    POINT_FRAME, {{R_RA, POINT_RA}, {R_S3, POINT_S3}, {R_S2, POINT_S2}, {R_S1, POINT_S1}, {R_S0, POINT_S0}}};
KIT_ENTRIES(gather_point_take, inner(0x09aaaab0), inner(0x09aaaca4));
KIT_BODY(gather_point_take) {
  KIT_BEGIN(gather_point_take);
  KIT_FRAME_OPEN(FRAME_OF_GATHER_POINT_TAKE);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA);
  KIT_CALL_NOADDR(1, eboot::play_area_record);
  reg(R_S1) = reg(R_V0);
  reg(R_V0) = NONE;
  if (reg(R_S1) == 0) goto leave;
  for (;;) {
    KIT_LABEL(0x09aaaab0);
    reg(R_V0) = NOTHING;
    if (psp_load_float(reg(R_S1) + GATHER_POINT_POSITION) == GATHER_POINTS_END) goto leave;
    if (point_holds()) break;
    reg(R_S1) = reg(R_S1) + GATHER_POINT_SIZE;
  }
  reg(R_V0) = EXHAUSTED;
  if (psp_load_u16(reg(R_S1) + GATHER_POINT_TAKES) == 0) goto leave;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S1) + GATHER_POINT_TABLE) & 0x7FFF;
  KIT_CALL_NOADDR(2, eboot::quest_weighted_table_draw);
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  reg(R_V0) = reg(R_S2);
  if (reg(R_S2) == NOTHING || reg(R_S2) == NONE) goto leave;
  reg(R_S3) = THRESHOLD_PLAIN;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_GATHER_GROUP;
  KIT_CALL_NOADDR(3, eboot::player_skill_value_get);
  if ((reg(R_V0) & 0xFF) != 0) {
    // The first of the gathering skills the list holds sets the threshold.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 136;
    KIT_CALL_NOADDR(4, eboot::player_skill_list_contains);
    if (reg(R_V0) != 0) {
      reg(R_S3) = 0;
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 135;
      KIT_CALL_NOADDR(5, eboot::player_skill_list_contains);
      if (reg(R_V0) != 0) {
        reg(R_S3) = 2;
      } else {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 137;
        KIT_CALL_NOADDR(6, eboot::player_skill_list_contains);
        if (reg(R_V0) != 0) {
          reg(R_S3) = 8;
        } else {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = 138;
          KIT_CALL_NOADDR(7, eboot::player_skill_list_contains);
          if (reg(R_V0) != 0) reg(R_S3) = 12;
        }
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVED_GATHER_KEEPS;
  KIT_CALL_NOADDR(8, eboot::player_save_list_contains);
  if (reg(R_V0) != 0 && reg(R_S3) != 0) reg(R_S3) = reg(R_S3) - 2;
  reg(R_V0) = reg(R_S2);
  if (psp_load_u16(reg(R_S1) + GATHER_POINT_TAKES) == GATHER_POINT_ENDLESS) goto leave;
  if (psp_load_u16(reg(R_S1) + GATHER_POINT_SURE_TAKES) != 0) {
    psp_store_u16(reg(R_S1) + GATHER_POINT_SURE_TAKES, psp_load_u16(reg(R_S1) + GATHER_POINT_SURE_TAKES) - 1);
  }
  if (psp_load_u16(reg(R_S1) + GATHER_POINT_SURE_TAKES) != 0) {
    psp_store_u16(reg(R_S1) + GATHER_POINT_TAKES, psp_load_u16(reg(R_S1) + GATHER_POINT_TAKES) - 1);
    goto leave;
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, eboot::random16);
  if (reg(R_S3) < (reg(R_V0) & 31)) {
    psp_store_u16(reg(R_S1) + GATHER_POINT_TAKES, psp_load_u16(reg(R_S1) + GATHER_POINT_TAKES) - 1);
  } else {
    psp_store_u16(reg(R_S1) + GATHER_POINT_TAKES, 0);
  }
  reg(R_V0) = reg(R_S2);
  KIT_LABEL(0x09aaaca4);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
