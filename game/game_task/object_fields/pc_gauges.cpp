// The player character's gauges and counters: the equipment gauge, the clamped counter with its
// maximum and the skill-modified steps, the pouch slot scan and the status-timer reset. All of
// them act for the local player's character only. Main thread only, while the overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

bool is_local(u32 pc) {
  return psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX) == psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
}
u32 frame_counter() { return psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER); }
s32 half(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }

// Record ids of game-data table 0 that the gauge notices carry, in the main executable's data.
constexpr u32 SKILL_GAUGE_HALF_LOSS = 27;
constexpr u32 SKILL_GAUGE_DOUBLE_LOSS = 28;
constexpr u32 GAUGE_MODE_PLAIN_LOSS = 1;

constexpr u32 POUCH_SLOTS_SCANNED = 24;

constexpr u32 SKILL_HALF_DRAIN = 168;
constexpr u32 SKILL_DRAIN_BURST = 169;   // decreases doubled every fifth frame
constexpr u32 FPS60_SLOT_COUNTER = 1;

constexpr s32 COUNTER_MAX_LOW = 75;
constexpr s32 COUNTER_MAX_HIGH = 450;
constexpr u32 MAX_COUNTDOWN_START = 10800;
constexpr u32 GUARD_STATUS_TIMER = 5;

// Keeps the counter in 0..maximum after a store.
void counter_clamp(u32 pc) {
  if (half(pc + PLAYER_CHARACTER_COUNTER) < 0) psp_store_u16(pc + PLAYER_CHARACTER_COUNTER, 0);
  if (half(pc + PLAYER_CHARACTER_COUNTER_MAX) < half(pc + PLAYER_CHARACTER_COUNTER)) {
    psp_store_u16(pc + PLAYER_CHARACTER_COUNTER, psp_load_u16(pc + PLAYER_CHARACTER_COUNTER_MAX));
  }
}

}  // namespace

// The two notices of a gauge change: record = game_data_table0_record(GameState, id at ID);
// ui_request_push_word(MenuContext, record).
#define PC_GAUGE_NOTICE(N, ID)                           \
  reg(R_A0) = game_state();                              \
  reg(R_A1) = psp_load_u16(ID);                          \
  KIT_CALL_NOADDR(N##0, eboot::game_data_table0_record); \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);            \
  reg(R_A1) = reg(R_V0);                                 \
  KIT_CALL_NOADDR(N##1, eboot::ui_request_push_word);

// 0x09a67e68 pc_gauge_adjust: a0 = character, a1 = amount (s16), a2 = mode (1: losses ignore skill
// 28). Changes the gauge within 0..maximum, recomputes its level and pushes the level and maximum
// notices. The character in s0, s1 (the mode, then the maximum mark), s2 (the amount, then the
// level).
constexpr kit::frame_layout PC_GAUGE_ADJUST_FRAME{32, {{R_RA, 28}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_gauge_adjust) {
  KIT_BEGIN(pc_gauge_adjust);
  if (!is_local(reg(R_A0)) || psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_GAUGE_FROZEN) == 1) KIT_RETURN();
  KIT_FRAME_OPEN(PC_GAUGE_ADJUST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = kit::sext16(reg(R_A1));
  if (kit::as_signed(reg(R_S2)) < 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SKILL_GAUGE_HALF_LOSS;
    KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_S2) = static_cast<u32>(kit::as_signed(reg(R_S2)) / 2);
      if (reg(R_S2) == 0) reg(R_S2) = 0xFFFFFFFFu;
    } else if (reg(R_S1) != GAUGE_MODE_PLAIN_LOSS) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = SKILL_GAUGE_DOUBLE_LOSS;
      KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
      if ((reg(R_V0) & 0xFF) != 0) reg(R_S2) = kit::sll(reg(R_S2), 1);
    }
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE, kit::add(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE)), reg(R_S2)));
  if (half(reg(R_S0) + PLAYER_CHARACTER_GAUGE) <= 0) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE, 0);
  reg(R_S1) = 0;
  if (half(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX) < half(reg(R_S0) + PLAYER_CHARACTER_GAUGE)) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
    reg(R_S1) = 1;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE));
  KIT_CALL_NOADDR(3, eboot::equip_value_compute);
  reg(R_S2) = reg(R_V0) & 0xFF;
  if (reg(R_S2) != psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL)) {
    if (reg(R_S2) < psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL)) {
      PC_GAUGE_NOTICE(4, NOTICE_LEVEL_DOWN)
    } else {
      PC_GAUGE_NOTICE(5, NOTICE_LEVEL_UP)
    }
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, reg(R_S2));
  }
  if (reg(R_S1) != 0) {
    PC_GAUGE_NOTICE(6, NOTICE_GAUGE_FULL)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68028 pc_pouch_slot_scan: a0 = character. For the local character, +1608 = the first of
// pouch slots 0..23 holding a positive count of an item of class 1 (0 when none). The character in
// s0, the slot in s1; the slot loop 0x09a6806c, the restore and return 0x09a680fc.
constexpr kit::frame_layout PC_POUCH_SLOT_SCAN_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(pc_pouch_slot_scan, inner(0x09a6806c), inner(0x09a680fc));
KIT_BODY(pc_pouch_slot_scan) {
  KIT_BEGIN(pc_pouch_slot_scan);
  KIT_FRAME_OPEN(PC_POUCH_SLOT_SCAN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (is_local(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT, 0);
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x09a6806c);
      if (kit::as_signed(reg(R_S1)) >= static_cast<s32>(POUCH_SLOTS_SCANNED)) break;
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, eboot::pouch_slot_ptr);
      if (psp_load_u16(reg(R_V0)) != 0) {
        reg(R_A0) = game_state();
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(2, eboot::pouch_slot_ptr);
        if (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(reg(R_V0)) + ITEM_DATA_TABLE_USE_BITS) == 1 &&
            half(reg(R_V0) + 2) > 0) {
          psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT, reg(R_S1));
          break;
        }
      }
      reg(R_S1) = kit::add(reg(R_S1), 1);
    }
  }
  KIT_LABEL(0x09a680fc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a681b8 pc_status_timers_clear: a0 = character; the 21 status effects' timers and effect
// bytes cleared. The loop 0x09a681c0 counts in v1.
KIT_ENTRIES(pc_status_timers_clear, inner(0x09a681c0));
KIT_BODY(pc_status_timers_clear) {
  KIT_BEGIN(pc_status_timers_clear);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09a681c0);
    psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_STATUS_BYTES_A + reg(R_V1), 0);
    psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_STATUS_TIMERS + 2 * reg(R_V1), 0);
    psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_STATUS_BYTES_B + reg(R_V1), 0);
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (kit::as_signed(reg(R_V1)) >= static_cast<s32>(PLAYER_CHARACTER_STATUS_COUNT)) break;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09a6a1d0 cx_counter_step_fps: a0 = character, a1 = step (sign from its low 16 bits, added
// whole). Adds the step to the counter within 0..maximum; decreases wait while the drop guard
// holds, and at 60 FPS steps of -4..+3 apply on every other call only. The character in s0, the
// step in s1.
constexpr kit::frame_layout CX_COUNTER_STEP_FPS_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(cx_counter_step_fps, resume(0x09a6a22c));
KIT_BODY(cx_counter_step_fps) {
  KIT_BEGIN(cx_counter_step_fps);
  KIT_FRAME_OPEN(CX_COUNTER_STEP_FPS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (is_local(reg(R_S0))) {
    reg(R_V0) = 0;
    if (reg(R_S1) & 0x8000) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL(0x09a6a224, cx_counter_drop_guard);
    }
    if ((reg(R_V0) & 0xFF) != 1) {
      reg(R_V1) = kit::add(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER)), reg(R_S1));
      if (fps60_enabled() && kit::sub(reg(R_S1), 4) >= 0xFFFFFFF8u && fps60_alternate(FPS60_SLOT_COUNTER) == 0) {
        reg(R_V1) = kit::sub(reg(R_V1), reg(R_S1));
      }
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER, reg(R_V1));
      counter_clamp(reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The skill-modified decrease of both skilled steps, FC the frame count it goes by: s0 = the
// character, s1 = the sign-extended step; ends in cx_counter_step_fps.
#define PC_SKILLED_STEP(N, FC)                                                        \
  reg(R_S0) = reg(R_A0);                                                              \
  reg(R_S1) = kit::sext16(reg(R_A1));                                                 \
  if (kit::as_signed(reg(R_S1)) < 0) {                                                \
    reg(R_A0) = reg(R_S0);                                                            \
    reg(R_A1) = SKILL_HALF_DRAIN;                                                     \
    KIT_CALL_NOADDR(N##0, eboot::player_skill_list_contains);                         \
    if ((reg(R_V0) & 0xFF) == 0 || reg(R_S1) != 0xFFFFFFFFu || ((FC) & 1) == 0) {     \
      if ((reg(R_V0) & 0xFF) != 0 && reg(R_S1) != 0xFFFFFFFFu) {                      \
        reg(R_S1) = static_cast<u32>(kit::as_signed(reg(R_S1)) / 2);                  \
      }                                                                               \
      reg(R_A0) = reg(R_S0);                                                          \
      reg(R_A1) = SKILL_DRAIN_BURST;                                                  \
      KIT_CALL_NOADDR(N##1, eboot::player_skill_list_contains);                       \
      if ((reg(R_V0) & 0xFF) != 0 && (FC) % 5 == 0) {                                 \
        reg(R_S1) = kit::sext16(kit::sll(reg(R_S1), 1));                              \
      }                                                                               \
      reg(R_A0) = reg(R_S0);                                                          \
      reg(R_A1) = reg(R_S1);                                                          \
      KIT_CALL_NOADDR(N##2, cx_counter_step_fps);                                     \
    }                                                                                 \
  } else {                                                                            \
    reg(R_A0) = reg(R_S0);                                                            \
    reg(R_A1) = reg(R_S1);                                                            \
    KIT_CALL_NOADDR(N##3, cx_counter_step_fps);                                       \
  }

constexpr kit::frame_layout PC_COUNTER_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};

// 0x09a6a270 cx_counter_step_skilled: a0 = character, a1 = step (s16). Skill 168 halves
// decreases (a step of -1 waits on odd frames), skill 169 doubles them every fifth frame.
// 16-byte frame: s0 (the character) at +0, s1 (the step) at +4, ra at +12.
KIT_BODY(cx_counter_step_skilled) {
  KIT_BEGIN(cx_counter_step_skilled);
  if (!is_local(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(PC_COUNTER_FRAME);
  PC_SKILLED_STEP(1, frame_counter())
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a380 cx_counter_step_skilled_half_rate: as cx_counter_step_skilled on odd frames only,
// going by half the frame counter.
KIT_BODY(cx_counter_step_skilled_half_rate) {
  KIT_BEGIN(cx_counter_step_skilled_half_rate);
  if (!is_local(reg(R_A0)) || (frame_counter() & 1) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(PC_COUNTER_FRAME);
  PC_SKILLED_STEP(1, kit::srl(frame_counter(), 1))
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a498 cx_counter_step_scaled: a0 = character, a1 = step (whole). The skills 201..204 and the
// save-list entries 6 and 7 give a level that shrinks (positive) or grows (negative) the step
// before cx_counter_step_fps. The character in s0, the level in s1, the step in s2.
constexpr kit::frame_layout CX_COUNTER_STEP_SCALED_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(cx_counter_step_scaled) {
  KIT_BEGIN(cx_counter_step_scaled);
  if (!is_local(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(CX_COUNTER_STEP_SCALED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = 2;
  KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, reg(R_S0), 202);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_S1) = 1;
    KIT_CALL_NOADDR_WITH(2, eboot::player_skill_list_contains, reg(R_S0), 201);
  }
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_S1) = 0xFFFFFFFFu;
    KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, reg(R_S0), 203);
  }
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_S1) = 0xFFFFFFFEu;
    KIT_CALL_NOADDR_WITH(4, eboot::player_skill_list_contains, reg(R_S0), 204);
  }
  if ((reg(R_V0) & 0xFF) == 0) reg(R_S1) = 0;
  KIT_CALL_NOADDR_WITH(5, eboot::player_save_list_contains, reg(R_S0), 6);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_S1) = kit::add(reg(R_S1), 2);
  } else {
    KIT_CALL_NOADDR_WITH(6, eboot::player_save_list_contains, reg(R_S0), 7);
    if ((reg(R_V0) & 0xFF) != 0) reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  {
    const s32 level = kit::as_signed(reg(R_S1));
    const u32 s = reg(R_S2);
    if (level >= 2) {
      reg(R_S2) = kit::sext16(kit::sra(s, 1));
    } else if (level == 1) {
      reg(R_S2) = kit::sext16(kit::sub(s, kit::sra(kit::sext16(s), 2)));
    } else if (level == -1) {
      reg(R_S2) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(s)) * 1.2f));
    } else if (level <= -2) {
      reg(R_S2) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(s)) * 1.35f));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(7, cx_counter_step_fps);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a638 cx_counter_max_step: a0 = character, a1 = step (s16). Moves the counter maximum
// within 75..450 (a push past 450 restarts the countdown +1586) and pulls the counter down to
// it; decreases wait while the drop guard holds unless +4368 is set. 16-byte frame: s0 (the
// character) at +0, s1 (the step) at +4, ra at +12.
KIT_BODY(cx_counter_max_step) {
  KIT_BEGIN(cx_counter_max_step);
  if (!is_local(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(PC_COUNTER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_V0) = 0;
  if (kit::as_signed(reg(R_S1)) < 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, cx_counter_drop_guard);
    if ((reg(R_V0) & 0xFF) == 1 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GUARD_OVERRIDE) != 0) reg(R_V0) = 0;
  }
  if ((reg(R_V0) & 0xFF) != 1) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX, kit::add(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX)), reg(R_S1)));
    if (half(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX) < COUNTER_MAX_LOW) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX, COUNTER_MAX_LOW);
    } else if (half(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX) > COUNTER_MAX_HIGH) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX, COUNTER_MAX_HIGH);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_MAX_COUNTDOWN, MAX_COUNTDOWN_START);
    }
    if (half(reg(R_S0) + PLAYER_CHARACTER_COUNTER) > half(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX)) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTER_MAX));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a708 cx_counter_drop_guard: a0 = character; v0 = 1 while decreases of the local character's
// counter are ignored (guard timer +1570 or status timer 5 running), else 0.
constexpr kit::frame_layout CX_COUNTER_DROP_GUARD_FRAME{16, {{R_RA, 12}}};
KIT_BODY(cx_counter_drop_guard) {
  KIT_BEGIN(cx_counter_drop_guard);
  if (!is_local(reg(R_A0))) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  if (half(reg(R_A0) + PLAYER_CHARACTER_GUARD_TIMER) > 0) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(CX_COUNTER_DROP_GUARD_FRAME);
  reg(R_A1) = GUARD_STATUS_TIMER;
  KIT_CALL_NOADDR(1, eboot::object_half_table_test);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
