// Game routines that share the sound manager's address range but are not sound code: a value
// scaled by the game record and network play, the item-pouch restores from the game record's
// backup, the notice list filled from progress counters (with its milestone, running total and
// one-time progress flags), and the process that loads overlays 63 and 75 behind a dark screen.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/event_log_entry.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/overlay_pair_loader.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/save_manager.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/session_member.h"

namespace game::eboot {
namespace {

constexpr u32 MEMBER_NAME_SIZE = 18;
constexpr u32 RECORD_ENTRY_BONUS = 32;            // the saved-list byte that raises the value by half

constexpr u32 RUNNING_TOTAL_CAP = 999999999;

// Player records.
constexpr u32 PLAYER_COUNTERS[] = {1270, 1282, 1294, 1306, 1318};  // u16
constexpr u32 PLAYER_KIND_NOT_COUNTED = 12;

constexpr u32 FIRST_OVERLAY = 63, FIRST_SLOT = 1;
constexpr u32 SECOND_OVERLAY = 75, SECOND_SLOT = 2;

u32& reg(u32 r) { return kit::reg(r); }
u32 status_object() { return psp_load_u32(PLAY_STATE_PTR); }
u32 notice_list() { return status_object() + QUEST_CONTEXT_NOTICE_LIST; }
u32 local_player_slot() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }

// The notice an amount gives: 1 for one, 3 for two, 18 for more.
u32 amount_notice(u32 amount) { return amount == 1 ? 1 : amount == 2 ? 3 : 18; }

void copy_vector(u32 to, u32 from) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(to + 4 * i, psp_load_u32(from + 4 * i));
}

}  // namespace

// 0x0887e9ac scaled_value_by_record_flags: a1 = value, a2 = 0 to apply the reductions (a0
// ignored); v0 = the value, a tenth (halved again in network play of session mode 2 while the
// status bit is set), then raised by half when the saved list holds entry 32. 16-byte frame, ra
// at +8, s1 (a2) at +4, s0 (the value) at +0.
constexpr kit::frame_layout SCALED_VALUE_BY_RECORD_FLAGS_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(scaled_value_by_record_flags) {
  KIT_BEGIN(scaled_value_by_record_flags);
  KIT_FRAME_OPEN(SCALED_VALUE_BY_RECORD_FLAGS_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  if (reg(R_S1) == 0) {
    reg(R_S0) = reg(R_S0) / 10;
    KIT_CALL_NOADDR(1, status_word_bit4_test);
    if (reg(R_V0) == 1 && (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0 &&
        psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT) == 2) {
      reg(R_S0) = reg(R_S0) / 2;
    }
  }
  reg(R_A0) = game_state();
  reg(R_A1) = RECORD_ENTRY_BONUS;
  KIT_CALL_NOADDR(2, player_save_list5_contains);
  reg(R_V0) = reg(R_V0) == 1 ? kit::mul(reg(R_S0), 150) / 100 : reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The restore of the saved pouch from the backup: the local player fetched (and handed to the
// pouch copy), the saved list copied back, then copied into the live pouch. s0 holds the player.
#define POUCH_RESTORE()                                                   \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                           \
  reg(R_A1) = local_player_slot();                                        \
  KIT_CALL_NOADDR(1, player_table_get);                                   \
  reg(R_S0) = reg(R_V0);                                                  \
  reg(R_A0) = game_state() + GAME_STATE_SAVED_POUCH;                      \
  reg(R_A1) = game_state() + GAME_STATE_SAVED_POUCH_COPY;                             \
  reg(R_A2) = 96;                                                         \
  KIT_CALL_NOADDR(2, memcpy);                                             \
  reg(R_A0) = reg(R_S0);                                                  \
  KIT_CALL_NOADDR(3, pouch_load_copy)

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x0887ea88 pouch_backup_restore_all: restores the saved pouch and the two equipment blocks
// from the game record's backup. 16-byte frame, ra at +4, s0 (the player) at +0.
KIT_BODY(pouch_backup_restore_all) {
  KIT_BEGIN(pouch_backup_restore_all);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  POUCH_RESTORE();
  reg(R_A0) = game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT;
  reg(R_A1) = game_state() + GAME_STATE_SAVED_POUCH_COPY + 96;
  reg(R_A2) = 12;
  KIT_CALL_NOADDR(4, memcpy);
  reg(R_A0) = game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE;
  reg(R_A1) = game_state() + GAME_STATE_SAVED_POUCH_COPY + 96 + 12;
  reg(R_A2) = 60;
  KIT_CALL_NOADDR(5, memcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887eb20 pouch_backup_restore: restores the saved pouch only. 16-byte frame, ra at +4, s0
// (the player) at +0.
KIT_BODY(pouch_backup_restore) {
  KIT_BEGIN(pouch_backup_restore);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  POUCH_RESTORE();
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef POUCH_RESTORE

// 0x0887eb80 timer_difference_seconds: v0 = (the linked object's counter - the status object's
// counter) / 30, truncated, plus 1 for a remainder. 16-byte frame, ra at +4, s0 (the linked
// counter) at +0.
KIT_BODY(timer_difference_seconds) {
  KIT_BEGIN(timer_difference_seconds);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_A0) = status_object();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, obj_or_linked_word16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = status_object();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, obj_or_linked_word16);
  kit::div(kit::sub(reg(R_S0), reg(R_V0)), 30);
  reg(R_V0) = guest_regs.hi != 0 ? kit::add(guest_regs.lo, 1) : guest_regs.lo;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887ebfc notice_list_fill: a0 = the calling screen object. Offers the notices of the
// status object's and the game record's counters to the notice list, advancing the milestone,
// the running total and the one-time progress flags, names the other players and commits the
// list. Entries: 0x0887f00c and 0x0887f098, the passes of the two flag loops (s1 = flag, s0 =
// list index); 0x0887f120, the kind-0 test (v0 = 0x089D0000, the upper half of the GameState
// word's address, a1 = the status object); 0x0887f154, the local player's amount; 0x0887f2dc, a
// pass over the other players (s1 = slot, s2 = names written, s0 the player within the pass);
// 0x0887f410, the finish; s2 keeps a0 until the timer difference. 16-byte frame, ra at +12, s2 at +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout NOTICE_LIST_FILL_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(notice_list_fill, inner(0x0887f00c), inner(0x0887f098), inner(0x0887f120), inner(0x0887f154),
            inner(0x0887f2dc), inner(0x0887f410));
KIT_BODY(notice_list_fill) {
  KIT_BEGIN(notice_list_fill);
  KIT_FRAME_OPEN(NOTICE_LIST_FILL_FRAME);
  reg(R_S2) = reg(R_A0);  // the screen object, for the timer difference
  if (psp_load_u16(notice_list() + EVENT_LOG_ENTRY_KIND) != 0) {
    const u32 o = status_object();
    const u32 code = !kit::slt(kit::sext8(psp_load_u8(o + QUEST_CONTEXT_ITEM_USE_LEVEL)), 4)    ? 11
                     : !kit::slt(kit::sext8(psp_load_u8(o + QUEST_CONTEXT_REWARD_DRAWS)), 13) ? 12
                     : !kit::slt(kit::sext8(psp_load_u8(o + QUEST_CONTEXT_CLOSINGS)), 8)        ? 13
                     : !kit::slt(kit::sext8(psp_load_u8(o + QUEST_CONTEXT_SUPPORT_EVENTS)), 5)  ? 14
                     : !kit::slt(kit::sext8(psp_load_u8(o + QUEST_CONTEXT_ACT2_EVENTS)), 10)    ? 15
                                                                                                : 0;
    if (code != 0) KIT_CALL_NOADDR_WITH(1, banded_slot_insert, game_state(), notice_list(), code, 0, 0);
  }
  if (psp_load_u16(status_object() + QUEST_CONTEXT_NOTABLE_ITEM) != 0) {
    KIT_CALL_NOADDR_WITH(2, banded_slot_insert, game_state(), notice_list(), 7, psp_load_u16(status_object() + QUEST_CONTEXT_NOTABLE_ITEM), 0);
  }
  {
    const u32 m = psp_load_u8(game_state() + GAME_STATE_MILESTONE);
    const u32 t = psp_load_u32(game_state() + GAME_STATE_PLAY_TIME) / 60;
    if (t >= (m + 1) * 100 && m != 255) {
      psp_store_u8(game_state() + GAME_STATE_MILESTONE, static_cast<u8>(m + 1));
      KIT_CALL_NOADDR_WITH(3, banded_slot_insert, game_state(), notice_list(), 20, m + 1, 0);
    }
  }
  reg(R_V0) = GAME_STATE_PTR_UPPER;
  reg(R_A1) = status_object();
  KIT_LABEL(0x0887f120);
  if (psp_load_u16(reg(R_A1) + QUEST_CONTEXT_NOTICE_LIST + EVENT_LOG_ENTRY_KIND) == 0) {
    const u32 n = psp_load_u8(psp_load_u32(kit::add(reg(R_V0), GAME_STATE_PTR - GAME_STATE_PTR_UPPER)) + GAME_STATE_MODE7_CLEARS);
    if (n % 10 == 0) KIT_CALL_NOADDR_WITH(4, banded_slot_insert, game_state(), notice_list(), 28, n, 0);
  } else {
    if (kit::sext16(psp_load_u16(notice_list() + EVENT_LOG_ENTRY_KIND)) == 4) {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(5, timer_difference_seconds);
      if (kit::slt(static_cast<u32>(kit::as_signed(reg(R_V0)) / 60), 5)) KIT_CALL_NOADDR_WITH(6, banded_slot_insert, game_state(), notice_list(), 5, 0, 0);
      reg(R_A0) = status_object();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(7, obj_or_linked_word16);
      if (kit::as_signed(reg(R_V0)) / 30 / 60 == 0) KIT_CALL_NOADDR_WITH(8, banded_slot_insert, game_state(), notice_list(), 6, 0, 0);
      {
        u32 sum = 0;
        for (u32 i = 0; i < 7; ++i) sum += psp_load_u16(game_state() + GAME_STATE_CATEGORY_CLEARS + 2 * i);
        if (sum != 0 && sum % 100 == 0) KIT_CALL_NOADDR_WITH(9, banded_slot_insert, game_state(), notice_list(), 22, sum / 100, 0);
      }
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = local_player_slot();
      KIT_CALL_NOADDR(10, player_table_get);
      {
        u32 counters = 0;
        for (u32 field : PLAYER_COUNTERS) counters |= psp_load_u16(reg(R_V0) + field);
        if (counters == 0) KIT_CALL_NOADDR_WITH(11, banded_slot_insert, game_state(), notice_list(), 4, 0, 0);
      }
      reg(R_S0) = 0;
      reg(R_S1) = 470;
      KIT_LABEL(0x0887f00c);
      for (; kit::slt(reg(R_S0), 9); reg(R_S0) = reg(R_S0) + 1, reg(R_S1) = reg(R_S1) + 1) {
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(12, progress_flag_test);
        if (reg(R_V0) != 0) continue;
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(13, data_list_all_set_a);
        if (reg(R_V0) != 1) continue;
        KIT_CALL_NOADDR_WITH(14, banded_slot_insert, game_state(), notice_list(), 26, reg(R_S0), 0);
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(15, progress_flag_set);
      }
      reg(R_S0) = 0;
      reg(R_S1) = 479;
      KIT_LABEL(0x0887f098);
      for (; kit::slt(reg(R_S0), 11); reg(R_S0) = reg(R_S0) + 1, reg(R_S1) = reg(R_S1) + 1) {
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(16, progress_flag_test);
        if (reg(R_V0) != 0) continue;
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(17, data_list_all_set_b);
        if (reg(R_V0) != 1) continue;
        KIT_CALL_NOADDR_WITH(18, banded_slot_insert, game_state(), notice_list(), 29, reg(R_S0), 0);
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(19, progress_flag_set);
      }
    }
    KIT_LABEL(0x0887f154);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = local_player_slot();
    KIT_CALL_NOADDR(20, player_table_get);
    reg(R_S0) = reg(R_V0);
#define AMOUNT psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_4414)
    if (AMOUNT != 0) {
      KIT_CALL_NOADDR_WITH(21, banded_slot_insert, game_state(), notice_list(), amount_notice(AMOUNT), 0, AMOUNT);
      {
        const u32 total = kit::add(psp_load_u32(game_state() + GAME_STATE_RUNNING_TOTAL), AMOUNT);
        psp_store_u32(game_state() + GAME_STATE_RUNNING_TOTAL, total >= RUNNING_TOTAL_CAP + 1 ? RUNNING_TOTAL_CAP : total);
      }
      if ((psp_load_u32(game_state() + GAME_STATE_RUNNING_TOTAL) - AMOUNT) % 100 + AMOUNT >= 100) {
        KIT_CALL_NOADDR_WITH(22, banded_slot_insert, game_state(), notice_list(), 23, psp_load_u32(game_state() + GAME_STATE_RUNNING_TOTAL) / 100, 0);
      }
    }
    reg(R_S2) = 0;
    reg(R_S1) = 0;
    KIT_LABEL(0x0887f2dc);
    for (; kit::slt(reg(R_S1), 4); reg(R_S1) = reg(R_S1) + 1) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(23, player_table_get);
      reg(R_S0) = reg(R_V0);
      if (reg(R_S0) == 0 || psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) == local_player_slot() ||
          psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == PLAYER_KIND_NOT_COUNTED) {
        continue;
      }
      reg(R_A0) = status_object() + QUEST_CONTEXT_OTHER_NAMES + MEMBER_NAME_SIZE * reg(R_S2);
      reg(R_A1) = psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_NAME +
                  SESSION_MEMBER_SIZE * (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) & 0xFF);
      reg(R_A2) = MEMBER_NAME_SIZE;
      KIT_CALL_NOADDR(24, memcpy);
      reg(R_S2) = (reg(R_S2) + 1) & 0xFF;
      if (AMOUNT != 0) KIT_CALL_NOADDR_WITH(25, banded_slot_insert, game_state(), notice_list(), amount_notice(AMOUNT), reg(R_S2), AMOUNT);
    }
#undef AMOUNT
  }
  KIT_LABEL(0x0887f410);
  reg(R_A0) = status_object();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(26, indexed_table_ptr_or_overlay_call);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = status_object() + QUEST_CONTEXT_TITLE;
  KIT_CALL_NOADDR(27, sprintf);
  reg(R_A0) = game_state();
  reg(R_A1) = notice_list();
  KIT_CALL_NOADDR(28, notice_list_commit);
  KIT_FRAME_RETURN();
  KIT_END();
}


// 0x0887f464 overlay_pair_loader_construct: a0 = the 36-byte block; v0 = a0. The default vector
// is taken unless all its bits are 0. 16-byte frame, ra at +4, s0 (this) at +0.
KIT_BODY(overlay_pair_loader_construct) {
  KIT_BEGIN(overlay_pair_loader_construct);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  reg(R_A0) = GAME_STATE_ROUTINES_DEFAULT_VECTOR;
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) != 0) copy_vector(reg(R_S0) + GAME_PROCESS_HANDLER, GAME_STATE_ROUTINES_DEFAULT_VECTOR);
  psp_store_u32(reg(R_S0), LOADER_VTABLE);
  psp_store_u32(reg(R_S0) + OVERLAY_PAIR_LOADER_STEP, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887f4f0 overlay_pair_loader_destruct: a0 = this (0 returns 0), a1 = delete flags; v0 =
// this. The process list frees the memory itself. 16-byte frame, ra at +4, s0 (this) at +0.
KIT_BODY(overlay_pair_loader_destruct) {
  KIT_BEGIN(overlay_pair_loader_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), LOADER_VTABLE);
  psp_store_u32(reg(R_S0), RESIDENT_MACHINE_VTABLE);
  if (kit::slt(0, kit::sext16(reg(R_A1) & 0xFFFF))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, noop_call);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout PAIR_LOADER_STEP_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
// 0x0887f54c overlay_pair_loader_step: a0 = this. Step 0 starts a one-frame fade from dark and
// the read of overlay 63 into slot 1 (unless there already), step 1 completes it and goes on,
// step 2 starts overlay 75 into slot 2 (unless there already: step -1), step 3 completes it and
// finishes; the finish sets the vector by a byte of the loaded overlay and starts over at step
// 0. 16-byte frame, ra at +8, s1 (vector) at +4, s0 (this) at +0.
KIT_BODY(overlay_pair_loader_step) {
  KIT_BEGIN(overlay_pair_loader_step);
  KIT_FRAME_OPEN(PAIR_LOADER_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
#define STEP psp_load_u32(reg(R_S0) + OVERLAY_PAIR_LOADER_STEP)
#define SET_STEP(v) psp_store_u32(reg(R_S0) + OVERLAY_PAIR_LOADER_STEP, (v))
// The finish: the loader's result for the game record, the step back to 0 and the vector chosen
// by the byte that the loaded overlay points to.
#define FINISH(N)                                                                                               \
  do {                                                                                                          \
    if (psp_load_u8(game_state() + GAME_STATE_LOADER_FLAG) != 0) {                                              \
      psp_store_u32(game_state() + GAME_STATE_LOADER_RESULT,                                                    \
                    psp_load_u8(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_IMAGE_PREPARED) != 0 ? 1 : 0); \
    }                                                                                                           \
    psp_store_u8(game_state() + GAME_STATE_LOADER_FLAG, 0);                                                     \
    SET_STEP(0);                                                                                                \
    reg(R_S1) = psp_load_u8(psp_load_u32(FE_RESOURCE_STATE_PTR) + FE_RESOURCE_STATE_FLAGS) != 0                 \
                    ? FINAL_VECTOR_A                                                                            \
                    : FINAL_VECTOR_B;                                                                           \
    reg(R_A0) = reg(R_S1);                                                                                      \
    KIT_CALL_NOADDR(N, vec3_bits_nonzero);                                                                      \
    if (reg(R_V0) != 0) copy_vector(reg(R_S0) + GAME_PROCESS_HANDLER, reg(R_S1));                               \
  } while (0)
  if (STEP == 0) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(1, screen_fade_start);
    KIT_CALL_NOADDR_WITH(2, overlay_slot_holds, psp_load_u32(WORK_AREA_PTR), FIRST_OVERLAY, FIRST_SLOT);
    if (reg(R_V0) != 0) {
      SET_STEP(2);
    } else {
      KIT_CALL_NOADDR_WITH(3, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), FIRST_OVERLAY, FIRST_SLOT);
      SET_STEP(1);
    }
  } else if (STEP == 1 || STEP == 2) {
    if (STEP == 1) {
      KIT_CALL_NOADDR(4, overlay_slot_load_status);
      if (reg(R_V0) == 0) {
        KIT_CALL_NOADDR_WITH(5, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), FIRST_OVERLAY, FIRST_SLOT);
        SET_STEP(2);
      }
    }
    if (STEP == 2) {
      KIT_CALL_NOADDR_WITH(6, overlay_slot_holds, psp_load_u32(WORK_AREA_PTR), SECOND_OVERLAY, SECOND_SLOT);
      if (reg(R_V0) != 0) {
        SET_STEP(0xFFFFFFFF);
      } else {
        KIT_CALL_NOADDR_WITH(7, overlay_slot_load_start, psp_load_u32(WORK_AREA_PTR), SECOND_OVERLAY, SECOND_SLOT);
        SET_STEP(3);
      }
    }
  } else if (STEP == 3) {
    KIT_CALL_NOADDR(8, overlay_slot_load_status);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(9, overlay_slot_load, psp_load_u32(WORK_AREA_PTR), SECOND_OVERLAY, SECOND_SLOT);
      FINISH(10);
    }
  } else {
    FINISH(11);
  }
#undef FINISH
#undef SET_STEP
#undef STEP
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
