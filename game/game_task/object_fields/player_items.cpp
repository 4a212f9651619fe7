// The item-use conditions that the main executable's item check (and the overlay's own item
// routine) asks for the local player: where and when the conditioned items may be used, the
// lists that conditions 9 and 12 refuse, the area point that holds the player, and the small
// item and state tests of the main executable's checks. They only read, but for the two outputs
// of player_area_point_find. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game_records/game_task/gather_point.h"

namespace game::game_task {
namespace {


constexpr u32 MODE1_COUNT_LIMIT = 2;

// The game_sub overlay's area remapping: A[id] non-zero marks a replaced area, B[id] its
// replacement (0xFFFF none).
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 AREA_HIGH_GROUND = 94;
constexpr f32 AREA_HIGH_GROUND_LIMIT = 100.0f;

constexpr f32 POINT_SCAN_END = -1.0f, POINT_SCAN_ABOVE = 100.0f, POINT_SCAN_BELOW = 200.0f;
constexpr u32 NO_POINT = 0xFFFF;

// The items refused while condition 9 runs.
constexpr u16 TIMER_9_ITEMS[] = {1227, 56,  55,  54,  53,  52, 51, 238, 237, 230, 50, 49,  48, 47, 193, 181,
                                 34,   20,  17,  183, 12,  24, 37, 22,  21,  187, 186, 180, 164, 251, 865, 19,
                                 18,   16,  15,  14,  13,  32, 870, 31, 10,  9,  864, 8,   7,  30, 11,  163};

// The items refused while condition 12 runs, in the order compared.
constexpr u16 TIMER_12_ITEMS[] = {181, 865, 193, 183, 52, 51, 50, 49, 48, 47, 14, 13};
constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 ITEM_ALWAYS_WHEN_LOCKED = 23;

u32 mode(u32 a1) { return a1 & 0xFF; }

}  // namespace

// Whether the current area is its own base: stage_param_by_area (GameState) answers the current
// area id. v0 = the answer; a call without a site.
#define AREA_IS_BASE(N)                           \
  reg(R_A0) = game_state();                       \
  KIT_CALL_NOADDR(N, eboot::stage_param_by_area); \
  reg(R_V0) = (reg(R_V0) & 0xFFFF) == psp_load_u16(game_state() + GAME_STATE_AREA_ID) ? 1 : 0

// 0x09a6f168 item_cond_area: a0 = player, a1 = mode. 0 for mode 1 while GameState +910 blocks
// it, and in (remapped) area 94 above the height 100; else 1.
KIT_BODY(item_cond_area) {
  KIT_ENTER(item_cond_area);
  if (mode(reg(R_A1)) == 1 && psp_load_u8(game_state() + GAME_STATE_TASK_COUNTER_B) != 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  u32 id = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
  if (id != NO_AREA && psp_load_u16(AREA_SIDE_TABLE + 2 * id) != 0) {
    const u32 replacement = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id);
    if (replacement != NO_AREA) id = replacement;
  }
  reg(R_V0) = id == AREA_HIGH_GROUND && psp_load_float(reg(R_A0) + PLAYER_CHARACTER_Y) > AREA_HIGH_GROUND_LIMIT ? 0 : 1;
  KIT_RETURN();
}

// 0x09a6f278 item_cond_away_area: a0 = player, a1 = mode. 0 in a base area, else item_cond_area.
// The player in s0, the mode in s1.
constexpr kit::frame_layout ITEM_COND_AWAY_AREA_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(item_cond_away_area) {
  KIT_BEGIN(item_cond_away_area);
  KIT_FRAME_OPEN(ITEM_COND_AWAY_AREA_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  AREA_IS_BASE(1);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, item_cond_area);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f310 item_cond_away_count: a0 = player, a1 = mode. 0 in a base area; else mode 1 is usable
// while GameState +908 is below 2, any other mode always. The mode in s0.
constexpr kit::frame_layout ITEM_COND_AWAY_COUNT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(item_cond_away_count) {
  KIT_BEGIN(item_cond_away_count);
  KIT_FRAME_OPEN(ITEM_COND_AWAY_COUNT_FRAME);
  reg(R_S0) = reg(R_A1);
  AREA_IS_BASE(1);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = mode(reg(R_S0)) != 1 || psp_load_u8(game_state() + GAME_STATE_TASK_COUNTER_A) < MODE1_COUNT_LIMIT ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f098 item_cond_away_unflagged_count: a0 = player, a1 = mode. As item_cond_away_count, but
// also 0 while the area flag query answers 1. The mode in s0.
constexpr kit::frame_layout ITEM_COND_AWAY_UNFLAGGED_COUNT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(item_cond_away_unflagged_count) {
  KIT_BEGIN(item_cond_away_unflagged_count);
  KIT_FRAME_OPEN(ITEM_COND_AWAY_UNFLAGGED_COUNT_FRAME);
  reg(R_S0) = reg(R_A1);
  AREA_IS_BASE(1);
  if (reg(R_V0) != 0) goto refuse;
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(2, eboot::area_flag_query);
  if ((reg(R_V0) & 0xFF) == 1) goto refuse;
  reg(R_V0) = mode(reg(R_S0)) != 1 || psp_load_u8(game_state() + GAME_STATE_TASK_COUNTER_A) < MODE1_COUNT_LIMIT ? 1 : 0;
  goto out;
refuse:
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f138 item_cond_area_flag_clear: 1 unless the area flag query answers 1.
constexpr kit::frame_layout ITEM_COND_AREA_FLAG_CLEAR_FRAME{16, {{R_RA, 12}}};
KIT_BODY(item_cond_area_flag_clear) {
  KIT_BEGIN(item_cond_area_flag_clear);
  KIT_FRAME_OPEN(ITEM_COND_AREA_FLAG_CLEAR_FRAME);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::area_flag_query);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 0 : 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f2e0 item_cond_area_flag_set: 1 when the area flag query's low byte is non-zero.
constexpr kit::frame_layout ITEM_COND_AREA_FLAG_SET_FRAME{16, {{R_RA, 12}}};
KIT_BODY(item_cond_area_flag_set) {
  KIT_BEGIN(item_cond_area_flag_set);
  KIT_FRAME_OPEN(ITEM_COND_AREA_FLAG_SET_FRAME);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::area_flag_query);
  reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6ede0 item_cond_area_code: a0 = player. -1 where item_cond_area (mode 1) refuses, else the
// current area record's item gate code (signed).
constexpr kit::frame_layout ITEM_COND_AREA_CODE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(item_cond_area_code) {
  KIT_BEGIN(item_cond_area_code);
  KIT_FRAME_OPEN(ITEM_COND_AREA_CODE_FRAME);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, item_cond_area);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    reg(R_A0) = word(word(AREA_MANAGER_PTR));
    KIT_CALL_TO_NOADDR(2, word(word(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
    reg(R_V0) = kit::sext16(psp_load_u16(reg(R_V0) + STAGE_DESCRIPTOR_ITEM_GATE_CODE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f308 item_cond_always: 1.
KIT_BODY(item_cond_always) {
  KIT_ENTER(item_cond_always);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09a6ee30 player_condition_timer_9_test: a0 = player. 1 while condition 9 runs.
KIT_BODY(player_condition_timer_9_test) {
  KIT_ENTER(player_condition_timer_9_test);
  reg(R_V0) = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_STATUS_D_TIMER))) > 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a6ee40 item_id_in_timer_9_list: a1 = item id (low 16 bits). 1 for the items condition 9
// refuses.
KIT_BODY(item_id_in_timer_9_list) {
  KIT_ENTER(item_id_in_timer_9_list);
  const u32 item = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  for (const u16 listed : TIMER_9_ITEMS) {
    if (item == listed) reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09a6f390 player_area_point_find: a0 = player, a1 = out u16 point kind, a2 = out 3 x f32 point
// position. v0 = the id of the first area point of the player's area that holds it (within 200
// below and 100 above, on or inside its radius), 0xFFFF when none; the outputs are written only on
// a find. A1 in s0, a2 in s1, the player in s2. The loop head 0x09a6f400 runs with v0 the record,
// f3 / f1 its x / y, f4 = 100.0, f5 = 200.0, f6 = -1.0 and f7 the player's y; 0x09a6f4a8 is the
// exit that returns v0.
constexpr kit::frame_layout PLAYER_AREA_POINT_FIND_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(player_area_point_find, inner(0x09a6f400), inner(0x09a6f4a8));
KIT_BODY(player_area_point_find) {
  KIT_BEGIN(player_area_point_find);
  KIT_FRAME_OPEN(PLAYER_AREA_POINT_FIND_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_AREA);
  KIT_CALL_NOADDR(1, eboot::area_point_list_get);
  if (reg(R_V0) == 0) goto none;
  freg(4) = POINT_SCAN_ABOVE;
  freg(5) = POINT_SCAN_BELOW;
  freg(6) = POINT_SCAN_END;
  freg(7) = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_Y);
  for (;;) {
    freg(3) = psp_load_float(reg(R_V0) + GATHER_POINT_POSITION);
    freg(1) = psp_load_float(reg(R_V0) + GATHER_POINT_POSITION + 4 * 1);
    KIT_LABEL(0x09a6f400);
    if (freg(3) == freg(6)) goto none;
    if (freg(7) >= freg(1) - freg(5) && freg(7) < freg(1) + freg(4)) {
      const f32 dx = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_POSITION_QUAD) - freg(3);
      const f32 dz = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_Z) - psp_load_float(reg(R_V0) + GATHER_POINT_POSITION + 4 * 2);
      const f32 radius = psp_load_float(reg(R_V0) + GATHER_POINT_RADIUS);
      if (!(dx * dx + dz * dz > radius * radius)) {
        psp_store_u16(reg(R_S0), psp_load_u16(reg(R_V0) + GATHER_POINT_TYPE));
        psp_store_float(reg(R_S1), freg(3));
        psp_store_float(reg(R_S1) + 4, freg(1));
        psp_store_float(reg(R_S1) + 8, psp_load_float(reg(R_V0) + GATHER_POINT_POSITION + 4 * 2));
        reg(R_V0) = psp_load_u16(reg(R_V0) + GATHER_POINT_TABLE);
        goto done;
      }
    }
    reg(R_V0) = kit::add(reg(R_V0), GATHER_POINT_SIZE);
  }
none:
  reg(R_V0) = NO_POINT;
done:
  KIT_LABEL(0x09a6f4a8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6f9a8 player_in_pair_1_5_or_1_27: a0 = player. 1 when the action pair is (1, 5) or (1, 27).
// The player in s0.
constexpr kit::frame_layout PLAYER_IN_PAIR_1_5_OR_1_27_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_in_pair_1_5_or_1_27) {
  KIT_BEGIN(player_in_pair_1_5_or_1_27);
  KIT_FRAME_OPEN(PLAYER_IN_PAIR_1_5_OR_1_27_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 5;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = 27;
    KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
    reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fa00 item_id_is_23: a1 = item id (low 16 bits). 1 for item 23, the one item a locked
// player may use.
KIT_BODY(item_id_is_23) {
  KIT_ENTER(item_id_is_23);
  reg(R_V0) = (reg(R_A1) & 0xFFFF) == ITEM_ALWAYS_WHEN_LOCKED ? 1 : 0;
  KIT_RETURN();
}

// 0x09a6fa20 player_status_active_test: a0 = player. 1 while a status acts on it.
KIT_BODY(player_status_active_test) {
  KIT_ENTER(player_status_active_test);
  reg(R_V0) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_STATUS_ACTIVE) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a70210 player_condition_timer_12_test: a0 = player. 1 while condition 12 runs.
KIT_BODY(player_condition_timer_12_test) {
  KIT_ENTER(player_condition_timer_12_test);
  reg(R_V0) = kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_STATUS_F_TIMER))) > 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a70220 item_id_in_blocked_list: a1 = item id (low 16 bits). 1 for the items condition 12
// refuses.
KIT_BODY(item_id_in_blocked_list) {
  KIT_ENTER(item_id_in_blocked_list);
  const u32 item = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  for (const u16 listed : TIMER_12_ITEMS) {
    if (item == listed) reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09a702c8 player_cross_or_combo_1_test: a0 = player. 1 when cross went down this frame, else
// when the face-button combination is 1.
KIT_BODY(player_cross_or_combo_1_test) {
  KIT_ENTER(player_cross_or_combo_1_test);
  reg(R_V0) = (word(reg(R_A0) + PLAYER_CHARACTER_PAD_PRESSED) & BUTTON_CROSS) != 0 || word(reg(R_A0) + PLAYER_CHARACTER_STATE_4384) == 1 ? 1 : 0;
  KIT_RETURN();
}

#undef AREA_IS_BASE

}  // namespace game::game_task
