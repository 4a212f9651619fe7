// The roster menu's edits against the game record: whether anything is to be applied, and
// applying it (the setting, the active records put into the chosen order, the order's target moved
// with its record). Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 ACTIVE_RECORDS = 5;
constexpr u32 NONE = 0xFFFFFFFF;
// The apply's frame: the position map (old record index -> new position) and the record copy
// that a swap goes through; the copy's bytes 78..95 and 96..111 are moved two at a time.
constexpr u32 FRAME = 144, SAVE_S1 = 12, SAVE_S0 = 8, MAP = 24, COPY = 32;
constexpr u32 KEY_STEPS = 9, IDENTITY_STEPS = 8;

u32 sp() { return reg(R_SP); }
u32 s8_at(u32 address) { return kit::sext8(psp_load_u8(address)); }
u32 active_record(u32 game_state, u32 index) {
  return kit::add(game_state + GAME_STATE_ROSTER_RECORDS, kit::mul(index, ROSTER_RECORD_SIZE));
}
u32 reloaded_record(u32 index) { return active_record(psp_load_u32(kit::sub(reg(R_T5), (GAME_STATE_PTR_UPPER - GAME_STATE_PTR))), index); }
void copy_bytes(u32 to, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
}
// One two-byte step of a copy loop: *to = *from, both moved on.
void copy_pair(int from, int to) {
  copy_bytes(reg(to), reg(from), 2);
  reg(from) = kit::add(reg(from), 2);
  reg(to) = kit::add(reg(to), 2);
}

}  // namespace

// 0x09a69db0 roster_unchanged_test: a0 the RosterMenuState; v0 = 1 when the menu left nothing to
// apply: no order placed, the setting as committed, the statuses as at the snapshot, and the
// order list the identity up to its first empty position. A leaf; its loops are entries of their
// own (the status loop with a0, a3 the GameState, t0 the position, v0 = a0 + t0, a1 = -1; the
// order loop with a0, a1 the position, v0 = a0 + a1, v1 = -1).
KIT_ENTRIES(roster_unchanged_test, inner(0x09a69df0), inner(0x09a69e48), inner(0x09a69e74));
KIT_BODY(roster_unchanged_test) {
  KIT_BEGIN(roster_unchanged_test);
  reg(R_A3) = psp_load_u32(GAME_STATE_PTR);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_A0) + ROSTER_MENU_STATE_ORDER_FLAG) != 0) goto done;
  if (psp_load_u8(reg(R_A0) + ROSTER_MENU_STATE_SETTING) != psp_load_u8(reg(R_A3) + GAME_STATE_ROSTER_SETTING)) goto done;
  reg(R_T0) = 0;
  reg(R_V0) = reg(R_A0);
  reg(R_A1) = NONE;
  KIT_LABEL(0x09a69df0);  // roster_unchanged_status_loop
status_loop:
  {
    const u32 snapshot = s8_at(reg(R_V0) + ROSTER_MENU_STATE_STATUS_SNAPSHOT);
    if (snapshot != reg(R_A1) && snapshot != s8_at(active_record(reg(R_A3), reg(R_T0)) + ROSTER_RECORD_STATE)) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  reg(R_T0) = kit::add(reg(R_T0), 1);
  reg(R_V0) = kit::add(reg(R_A0), reg(R_T0));
  if (kit::slt(reg(R_T0), ACTIVE_RECORDS)) goto status_loop;
  reg(R_A1) = 0;
  reg(R_V0) = reg(R_A0);
  reg(R_V1) = NONE;
  KIT_LABEL(0x09a69e48);  // roster_unchanged_order_loop
order_loop:
  {
    const u32 order = s8_at(reg(R_V0) + ROSTER_MENU_STATE_ORDER_LIST);
    if (order == reg(R_V1)) goto unchanged;  // an empty position ends the comparison
    if (order != reg(R_A1)) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  reg(R_A1) = kit::add(reg(R_A1), 1);
  reg(R_V0) = kit::add(reg(R_A0), reg(R_A1));
  if (kit::slt(reg(R_A1), ACTIVE_RECORDS)) goto order_loop;
unchanged:
  reg(R_V0) = 1;
  KIT_LABEL(0x09a69e74);  // roster_unchanged_return
done:
  KIT_RETURN();
  KIT_END();
}

// 0x09a69e80 roster_apply_changes: a0 the RosterMenuState; commits the setting, clears the order
// flag, makes the order list the identity and puts the active records into its order (swapping
// them through the frame's copy), the order's target moving with its record. A leaf with a
// 144-byte frame: s0 +8, s1 +12, the map +24, the copy +32. Its loops are entries of their own,
// with the registers each one names.
KIT_ENTRIES(roster_apply_changes, inner(0x09a69ed8), inner(0x09a69f64), inner(0x09a69f90), inner(0x09a6a154),
            inner(0x09a6a180), inner(0x09a6a314), inner(0x09a6a4d4), inner(0x09a6a500), inner(0x09a6a530),
            inner(0x09a6a53c), inner(0x09a6a540), inner(0x09a6a550));
KIT_BODY(roster_apply_changes) {
  KIT_BEGIN(roster_apply_changes);
  kit::frame_open(FRAME);
  kit::save(R_S1, SAVE_S1);
  kit::save(R_S0, SAVE_S0);
  {
    const u32 game_state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u8(reg(R_A0) + ROSTER_MENU_STATE_ORDER_FLAG) != 0) psp_store_u8(reg(R_A0) + ROSTER_MENU_STATE_ORDER_FLAG, 0);
    const u32 setting = psp_load_u8(reg(R_A0) + ROSTER_MENU_STATE_SETTING);
    if (psp_load_u8(game_state + GAME_STATE_ROSTER_SETTING) != setting) psp_store_u8(game_state + GAME_STATE_ROSTER_SETTING, setting);
  }
  reg(R_T0) = 0;
  reg(R_A3) = sp() + MAP;
  reg(R_A1) = NONE;

  KIT_LABEL(0x09a69ed8);  // roster_apply_map_loop: a0, t0 the position, a3 its map byte, a1 = -1
map_loop:
  {
    const u32 order = kit::add(reg(R_A0) + ROSTER_MENU_STATE_ORDER_LIST, reg(R_T0));
    const u32 old_index = s8_at(order);
    if (old_index == reg(R_A1)) {
      psp_store_u8(reg(R_A3), reg(R_A1) & 0xFF);
    } else {
      psp_store_u8(order, reg(R_T0) & 0xFF);
      psp_store_u8(kit::add(sp() + MAP, old_index), reg(R_T0) & 0xFF);
    }
  }
  reg(R_T0) = kit::add(reg(R_T0), 1);
  reg(R_A3) = kit::add(reg(R_A3), 1);
  if (kit::slt(reg(R_T0), ACTIVE_RECORDS)) goto map_loop;
  {
    // The order's target moves with its record.
    const u32 game_state = psp_load_u32(GAME_STATE_PTR);
    const u32 target = psp_load_u8(game_state + GAME_STATE_OWN_MEMBER_INDEX);
    if (kit::sext8(target) != NONE) {
      psp_store_u8(game_state + GAME_STATE_OWN_MEMBER_INDEX, psp_load_u8(sp() + MAP + target));
    }
  }
  reg(R_T5) = GAME_STATE_PTR_UPPER;
  reg(R_T3) = sp() + MAP;
  reg(R_A2) = sp() + COPY + ROSTER_RECORD_NAME;
  reg(R_A1) = KEY_STEPS;
  reg(R_A0) = sp() + COPY + ROSTER_RECORD_IDENTITY;
  reg(R_V1) = IDENTITY_STEPS;
  reg(R_T1) = NONE;
  reg(R_T2) = 0;

  KIT_LABEL(0x09a69f64);  // roster_apply_permute_loop: t3 the map byte of position t2, t1 = -1
permute_loop:
  {
    const u32 wanted = s8_at(reg(R_T3));
    if (wanted == reg(R_T1)) goto done;  // an empty position ends the permutation
    if (wanted == reg(R_T2)) goto next_position;
  }
  reg(R_T4) = kit::add(reg(R_T2), 1);
  if (!kit::slt(reg(R_T4), ACTIVE_RECORDS)) goto next_position;
  reg(R_T0) = kit::add(sp() + MAP, reg(R_T4));

  KIT_LABEL(0x09a69f90);  // roster_apply_search_loop: t0 the map byte of j = t4, t2 the position
search_loop:
  if (s8_at(reg(R_T0)) != reg(R_T2)) {
    reg(R_T4) = kit::add(reg(R_T4), 1);
    goto search_next;
  }
  // Record j goes to position i: i into the copy, j into i, the copy into j.
  reg(R_T0) = reloaded_record(reg(R_T2));
  reg(R_A3) = reloaded_record(reg(R_T4));
  copy_bytes(sp() + COPY, reg(R_T0), ROSTER_RECORD_NAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_T8) = reg(R_T0) + ROSTER_RECORD_NAME;
  KIT_LABEL(0x09a6a154);  // roster_apply_save_mid_loop: t8 from, s1 to, s0 steps
save_mid:
  copy_pair(R_T8, R_S1);
  reg(R_S0) = kit::sub(reg(R_S0), 1);
  if (reg(R_S0) != 0) goto save_mid;
  reg(R_S0) = reg(R_V1);
  reg(R_S1) = reg(R_A0);
  reg(R_T8) = reg(R_T0) + ROSTER_RECORD_IDENTITY;
  KIT_LABEL(0x09a6a180);  // roster_apply_save_tail_loop
save_tail:
  copy_pair(R_T8, R_S1);
  reg(R_S0) = kit::sub(reg(R_S0), 1);
  if (reg(R_S0) != 0) goto save_tail;
  copy_bytes(reg(R_T0), reg(R_A3), ROSTER_RECORD_NAME);
  reg(R_S0) = reg(R_A3) + ROSTER_RECORD_NAME;
  reg(R_T9) = reg(R_T0) + ROSTER_RECORD_NAME;
  reg(R_T8) = reg(R_A1);
  KIT_LABEL(0x09a6a314);  // roster_apply_move_mid_loop: s0 from, t9 to, t8 steps
move_mid:
  copy_pair(R_S0, R_T9);
  reg(R_T8) = kit::sub(reg(R_T8), 1);
  if (reg(R_T8) != 0) goto move_mid;
  reg(R_T8) = reg(R_T0) + ROSTER_RECORD_IDENTITY;
  reg(R_T7) = reg(R_V1);
  reg(R_T9) = reg(R_A3) + ROSTER_RECORD_IDENTITY;
  do {
    copy_pair(R_T9, R_T8);
    reg(R_T7) = kit::sub(reg(R_T7), 1);
  } while (reg(R_T7) != 0);
  copy_bytes(reg(R_A3), sp() + COPY, ROSTER_RECORD_NAME);
  reg(R_T7) = reg(R_A1);
  reg(R_T8) = reg(R_A3) + ROSTER_RECORD_NAME;
  reg(R_T9) = reg(R_A2);
  KIT_LABEL(0x09a6a4d4);  // roster_apply_restore_mid_loop: t9 from, t8 to, t7 steps
restore_mid:
  copy_pair(R_T9, R_T8);
  reg(R_T7) = kit::sub(reg(R_T7), 1);
  if (reg(R_T7) != 0) goto restore_mid;
  reg(R_T6) = reg(R_V1);
  reg(R_T8) = reg(R_A0);
  reg(R_T7) = reg(R_A3) + ROSTER_RECORD_IDENTITY;
  KIT_LABEL(0x09a6a500);  // roster_apply_restore_tail_loop: t8 from, t7 to, t6 steps
restore_tail:
  copy_pair(R_T8, R_T7);
  reg(R_T6) = kit::sub(reg(R_T6), 1);
  if (reg(R_T6) != 0) goto restore_tail;
  psp_store_u8(kit::add(sp() + MAP, reg(R_T4)), psp_load_u8(reg(R_T3)));
  goto next_position;

  KIT_LABEL(0x09a6a530);  // roster_apply_search_next: t4 the next j, t0 the map byte of j - 1
search_next:
  reg(R_T0) = kit::add(reg(R_T0), 1);
  if (kit::slt(reg(R_T4), ACTIVE_RECORDS)) goto search_loop;
  KIT_LABEL(0x09a6a53c);  // roster_apply_next_position: t2 the position
next_position:
  reg(R_T2) = kit::add(reg(R_T2), 1);
  KIT_LABEL(0x09a6a540);  // roster_apply_permute_next: t3 the map byte of the position before
  reg(R_T3) = kit::add(reg(R_T3), 1);
  if (kit::slt(reg(R_T2), ACTIVE_RECORDS)) goto permute_loop;
done:
  kit::restore(R_S1, SAVE_S1);
  KIT_LABEL(0x09a6a550);  // roster_apply_exit
  kit::restore(R_S0, SAVE_S0);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
