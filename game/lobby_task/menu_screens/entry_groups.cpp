// The entry screen's groups: their complete marks, the highest group the player's progress opens,
// the rows of the group list per mode, the lock test of one group and the list's input (screen
// state 3). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/entry_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 MODE_SINGLE_GROUP = 5;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 CHOSEN = 0, STAYS = 2, CANCELLED = 3;
constexpr u32 SOUND_CHOSEN = 0, SOUND_BACK = 3, SOUND_LOCKED = 7;
constexpr u32 EXTRA_NEAR = 9, EXTRA_FAR = 11;  // the extra group of modes 0 and 1, of the others
constexpr u32 LAST_PROGRESS = 8;
constexpr u32 CONDITION_B = 36, CONDITION_C = 43;

// The record ids that open the groups of modes 0 and 1, highest first; the pair 10509 and 10501
// (mode 0 only) sits before 10501 alone.
struct Level {
  u32 id, level;
};
constexpr Level LEVELS[] = {{11201, 8}, {11107, 7}, {11005, 6}, {10509, 6}, {10501, 5},
                            {10401, 4}, {10302, 3}, {10203, 2}, {10104, 1}};
constexpr u32 LEVEL_COUNT = sizeof LEVELS / sizeof LEVELS[0];
constexpr u32 PAIR_ROW = 3, PAIR_SECOND = 10501;

u32 mode_of(u32 screen) { return kit::sext8(psp_load_u8(screen + ENTRY_LIST_MENU_LIST_SET)); }
u32 id_row(u32 screen, u32 group) {
  return kit::add(screen, ENTRY_LIST_MENU_ID_ROWS + ENTRY_LIST_MENU_ROW_STRIDE * group);
}

// The group a cursor position of the list stands for, by mode.
u32 group_at(u32 mode, u32 c) {
  if (mode == 4) return kit::add(c, 8);
  if (mode == 3) return kit::slt(kit::add(c, 5), 8) == 0 ? kit::add(c, 8) : kit::add(c, 5);
  if (mode == 2) return kit::slt(c, 5) == 0 ? kit::add(c, 6) : c;
  if (mode == 1) return kit::add(c, 6);
  if (mode == 0) return kit::slt(c, 6) == 0 ? kit::add(c, 3) : c;
  return c;
}

}  // namespace

// 0x09a87428 entry_groups_complete_update: a0 = the EntryListMenu. Group g is complete when its
// row holds ids and every one of them has its record-id flag. Loop heads 0x09a8745c (a group:
// s1) and 0x09a87478 (an id: s2), with s0 the screen, s3 the missing mark and s4 the ids counted.
// 32-byte frame (ours): s0 +0, s1 +4, s2 +8, s3 +12, s4 +16, ra +20.
constexpr kit::frame_layout ENTRY_GROUPS_COMPLETE_UPDATE_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(entry_groups_complete_update, inner(0x09a8745c), inner(0x09a87478));
KIT_BODY(entry_groups_complete_update) {
  KIT_BEGIN(entry_groups_complete_update);
  KIT_FRAME_OPEN(ENTRY_GROUPS_COMPLETE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a8745c);
    psp_store_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_GROUP_COMPLETE + reg(R_S1)), 0);
    reg(R_S3) = 0;
    reg(R_S4) = 0;
    reg(R_S2) = 0;
    for (;;) {
      KIT_LABEL(0x09a87478);
      reg(R_A1) = psp_load_u16(kit::add(id_row(reg(R_S0), reg(R_S1)), 2 * reg(R_S2)));
      if (reg(R_A1) != 0) {
        reg(R_S4) = kit::add(reg(R_S4), 1);
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        KIT_CALL_NOADDR(1, eboot::record_id_flag_test);
        if (reg(R_V0) == 0) reg(R_S3) = 1;
      }
      reg(R_S2) = kit::add(reg(R_S2), 1);
      if (reg(R_S2) >= ENTRY_LIST_MENU_ROW_IDS) break;
    }
    if (reg(R_S3) == 0 && reg(R_S4) != 0) psp_store_u8(kit::add(reg(R_S0), ENTRY_LIST_MENU_GROUP_COMPLETE + reg(R_S1)), 1);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) >= ENTRY_LIST_MENU_GROUP_COUNT) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a87680 entry_level_reached: a0 = the EntryListMenu; v0 = the highest group the progress
// opens: by record-id flags in modes 0 and 1, by the progress byte in the others, 0 in mode 5.
// 16-byte frame (ours): s0 +0 the screen, s1 +4 the row of LEVELS, ra +12.
constexpr kit::frame_layout ENTRY_LEVEL_REACHED_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(entry_level_reached);
KIT_BODY(entry_level_reached) {
  KIT_BEGIN(entry_level_reached);
  KIT_FRAME_OPEN(ENTRY_LEVEL_REACHED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode_of(reg(R_S0)) == MODE_SINGLE_GROUP) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, rec_b105_below_2);
  if (reg(R_V0) == 0) {
    const u32 progress = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_NAME_COLOUR);
    reg(R_V0) = progress <= LAST_PROGRESS ? progress + 2 : 0;
    goto done;
  }
  for (reg(R_S1) = 0; reg(R_S1) < LEVEL_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    if (reg(R_S1) == PAIR_ROW && mode_of(reg(R_S0)) != 0) continue;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = LEVELS[reg(R_S1)].id;
    KIT_CALL_NOADDR(2, eboot::record_id_flag_test);
    if (reg(R_V0) == 0) continue;
    if (reg(R_S1) == PAIR_ROW) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = PAIR_SECOND;
      KIT_CALL_NOADDR(3, eboot::record_id_flag_test);
      if (reg(R_V0) == 0) continue;
    }
    reg(R_V0) = LEVELS[reg(R_S1)].level;
    goto done;
  }
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a87a90 entry_group_rows: a0 = the EntryListMenu; v0 = the regular rows of the group list.
KIT_BODY(entry_group_rows) {
  KIT_ENTER(entry_group_rows);
  const u32 mode = mode_of(reg(R_A0));
  reg(R_V0) = mode == 0 ? 6 : mode == 2 ? 5 : 3;
  KIT_RETURN();
}

// 0x09a87af8 entry_group_locked: a0 = the EntryListMenu, a1 the group (signed byte); v0 = 1
// locked, 0 open. Groups up to the level reached are open, the download group of modes 2 to 4
// too; the extra group opens when the group fill put an entry in it, unless the mode's
// condition holds. 32-byte frame (ours): s0 +0 the screen, s1 +4 the group, s2 +8 the level, s3
// +12 the extra group, ra +16.
constexpr kit::frame_layout ENTRY_GROUP_LOCKED_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(entry_group_locked);
KIT_BODY(entry_group_locked) {
  KIT_BEGIN(entry_group_locked);
  KIT_FRAME_OPEN(ENTRY_GROUP_LOCKED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  KIT_CALL_NOADDR(1, entry_level_reached);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, rec_b105_below_2);
  reg(R_S3) = reg(R_V0) != 0 ? EXTRA_NEAR : EXTRA_FAR;
  if (kit::slt(reg(R_S2), reg(R_S1)) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  if (reg(R_S1) != reg(R_S3)) {
    reg(R_V0) = reg(R_S3) == EXTRA_FAR && reg(R_S1) == kit::add(EXTRA_FAR, 1) ? 0 : 1;
    goto done;
  }
  if (mode_of(reg(R_S0)) == 2 || mode_of(reg(R_S0)) == 3) {
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    reg(R_A1) = mode_of(reg(R_S0)) == 2 ? CONDITION_B : CONDITION_C;
    KIT_CALL_NOADDR(3, game_sub::id_condition_checks);
    if (reg(R_V0) == 1) goto done;
  } else if (mode_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    KIT_CALL_NOADDR(4, game_sub::id_condition_wrapper);
    if (reg(R_V0) == 1) goto done;
  }
  reg(R_V0) = psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_EXTRA_HELD) == 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a878d0 entry_group_input: a0 = the EntryListMenu. One frame of the group list: CROSS
// chooses the group under the cursor when it is open (v0 = 0), CIRCLE cancels (v0 = 3), else the
// cursor moves and wraps (v0 = 2). 16-byte frame (ours): s0 +0 the screen, s1 +4 the pad, then
// the group or the rows, ra +12.
constexpr kit::frame_layout ENTRY_GROUP_INPUT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(entry_group_input);
KIT_BODY(entry_group_input) {
  KIT_BEGIN(entry_group_input);
  KIT_FRAME_OPEN(ENTRY_GROUP_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    reg(R_S1) = group_at(mode_of(reg(R_S0)), kit::sext16(psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_GROUP_CURSOR)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(reg(R_S1) & 0xFF);
    KIT_CALL_NOADDR(2, entry_group_locked);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_CATEGORY, reg(R_S1));
      psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_ROW_GROUP, reg(R_S1));
      reg(R_A1) = SOUND_CHOSEN;
      KIT_CALL_NOADDR(3, lobby_menu_sound);
      reg(R_V0) = CHOSEN;
    } else {
      reg(R_A1) = SOUND_LOCKED;
      KIT_CALL_NOADDR(4, lobby_menu_sound);
      reg(R_V0) = STAYS;
    }
    goto done;
  }
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = SOUND_BACK;
    KIT_CALL_NOADDR(5, lobby_menu_sound);
    reg(R_V0) = CANCELLED;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, entry_group_rows);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, rec_b105_below_2);
  reg(R_A2) = kit::add(reg(R_S1), reg(R_V0) != 0 ? 1 : 2);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_GROUP_CURSOR));
  KIT_CALL_NOADDR(8, cursor_step_wrap);
  psp_store_u16(reg(R_S0) + ENTRY_LIST_MENU_GROUP_CURSOR, reg(R_V0));
  reg(R_V0) = STAYS;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
