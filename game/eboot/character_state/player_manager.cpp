// The player manager: its construction and reset with the default handlers, the per-frame
// handler call, the six character slots (set, clear, search, release of a player's model-file
// slots), the passes over the characters that the task code runs, the slot accessor, the
// countdown timers of all characters and the part-model entries that poll and release a
// player's model-file slots.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/player_manager.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SETUP_MODE_ALL = 0;
constexpr u32 SETUP_MODE_LOCKED = 1;
constexpr u32 OWN_MODE_FLAGS = 0x1 | 0x8 | 0x20 | 0x40;  // modes without the task overlay's chain
constexpr u32 PLAYER_LIST = 2;                // the ModelResourceManager list of the characters
constexpr u32 DRAW_LIST = 2;
constexpr u32 COUNTDOWN_START = 10;
constexpr u32 BASIC_ACTION_GROUP = 5;
constexpr u32 TIMER_STOP_CLEARED = 0x1;       // bit of +1556 cleared when the timers stop

// Part-model tables: rows of six u16 model-file ids, 0xFFFF = missing.
constexpr u32 PART_ROW_SIZE = 12;
constexpr u32 PART_MISSING = 0xFFFF;
constexpr u32 PART_CHOICE_A_OR_B = 0;
constexpr u32 PART_CHOICE_B = 1;

// The handler copy: the default record's three words go to the frame at sp +0, and a0 points
// at them for the emptiness test.
void handler_to_frame(u32 record) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 4 * i, psp_load_u32(record + 4 * i));
  reg(R_A0) = reg(R_SP);
}

// After the test: a non-empty record replaces the manager's handler (s0 the manager).
void handler_from_frame() {
  if (reg(R_V0) == 0) return;
  for (u32 i = 0; i < 3; ++i)
    psp_store_u32(reg(R_S0) + PLAYER_MANAGER_HANDLER + 4 * i, psp_load_u32(reg(R_SP) + 4 * i));
}

void clear_slots_and_states(u32 manager) {
  for (u32 i = 0; i < PLAYER_SLOT_COUNT; ++i) {
    psp_store_u32(player_manager_slot(manager, i), 0);
    psp_store_u32(player_manager_load_state(manager, i), 0);
  }
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_RA{32, {{R_S0, 16}, {R_RA, 20}}};

// 0x088daf18 player_manager_construct
// s0 the manager; the handler copy at sp +0.
KIT_ENTRIES(player_manager_construct);
KIT_BODY(player_manager_construct) {
  KIT_BEGIN(player_manager_construct);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(PLAYER_MANAGER_PTR, reg(R_S0));
  clear_slots_and_states(reg(R_S0));
  psp_store_u32(reg(R_S0) + PLAYER_MANAGER_COMMON_FILE, 0);
  psp_store_u32(reg(R_S0) + PLAYER_MANAGER_WORD_68, 0);
  handler_to_frame(PLAYER_HANDLER_CONSTRUCTED);
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  handler_from_frame();
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dafc8 player_manager_reset
// s0 the manager; the handler copy at sp +0.
KIT_ENTRIES(player_manager_reset);
KIT_BODY(player_manager_reset) {
  KIT_BEGIN(player_manager_reset);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  clear_slots_and_states(reg(R_S0));
  psp_store_u32(reg(R_S0) + PLAYER_MANAGER_LOAD_CURSOR, 0);
  handler_to_frame(PLAYER_HANDLER_RESET);
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  handler_from_frame();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db068 player_manager_run_handler
// s0 the manager across the emptiness test.
constexpr kit::frame_layout FRAME_OF_PLAYER_MANAGER_RUN_HANDLER{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(player_manager_run_handler);
KIT_BODY(player_manager_run_handler) {
  KIT_BEGIN(player_manager_run_handler);
  KIT_FRAME_OPEN(FRAME_OF_PLAYER_MANAGER_RUN_HANDLER);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_T9) = reg(R_S0) + PLAYER_MANAGER_HANDLER;
    KIT_CALL_NOADDR(2, member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db488 player_manager_slot_set
KIT_BODY(player_manager_slot_set) {
  KIT_ENTER(player_manager_slot_set);
  psp_store_u32(player_manager_slot(reg(R_A0), reg(R_A2)), reg(R_A1));
  psp_store_u8(reg(R_A1) + PLAYER_CHARACTER_SLOT_NUMBER, reg(R_A2) & 0xFF);
  KIT_RETURN();
}

// 0x088db49c player_manager_slot_clear
// v1 the slot index across the loop.
KIT_ENTRIES(player_manager_slot_clear, inner(0x088db4a0));
KIT_BODY(player_manager_slot_clear) {
  KIT_BEGIN(player_manager_slot_clear);
  reg(R_V1) = 0;
  KIT_LABEL(0x088db4a0);  // one slot
  for (; reg(R_V1) < PLAYER_SLOT_COUNT; reg(R_V1) += 1) {
    if (psp_load_u32(player_manager_slot(reg(R_A0), reg(R_V1))) == reg(R_A1)) psp_store_u32(player_manager_slot(reg(R_A0), reg(R_V1)), 0);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088db5d8 player_manager_free_slot_find
// v0 the slot index across the loop.
KIT_ENTRIES(player_manager_free_slot_find, inner(0x088db5dc));
KIT_BODY(player_manager_free_slot_find) {
  KIT_BEGIN(player_manager_free_slot_find);
  reg(R_V0) = 0;
  KIT_LABEL(0x088db5dc);  // one slot
  for (; reg(R_V0) < PLAYER_SLOT_COUNT; reg(R_V0) += 1) {
    if (psp_load_u32(player_manager_slot(reg(R_A0), reg(R_V0))) == 0) KIT_RETURN();
  }
  reg(R_V0) = 0xFFFFFFFF;
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x088db534 player_manager_remove
// s0 the manager, s1 the player number, s2 the part across the calls.
KIT_ENTRIES(player_manager_remove, inner(0x088db554));
KIT_BODY(player_manager_remove) {
  KIT_BEGIN(player_manager_remove);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  KIT_LABEL(0x088db554);  // one part
  for (; reg(R_S2) < PLAYER_PART_COUNT; reg(R_S2) += 1) {
    reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(1, model_slot_release_part);
  }
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, model_slot_release_6);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, model_slot_release_7);
  psp_store_u32(player_manager_load_state(reg(R_S0), reg(R_S1) & 0xFF), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088db4d4 player_manager_remove_all
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_manager_remove_all, inner(0x088db4f4));
KIT_BODY(player_manager_remove_all) {
  KIT_BEGIN(player_manager_remove_all);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088db4f4);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    if (psp_load_u32(player_manager_slot(reg(R_S0), reg(R_S1))) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_manager_remove);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dcebc player_table_get
KIT_BODY(player_table_get) {
  KIT_ENTER(player_table_get);
  const u32 n = reg(R_A1);
  reg(R_V0) = (kit::as_signed(n) < 0 || kit::as_signed(n) >= 6) ? 0 : psp_load_u32(player_manager_slot(reg(R_A0), n));
  KIT_RETURN();
}

// 0x088dcd94 player_timers_start
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_timers_start, inner(0x088dcdb0));
KIT_BODY(player_timers_start) {
  KIT_BEGIN(player_timers_start);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088dcdb0);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_table_get);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_V0) + PLAYER_CHARACTER_COUNTDOWN, COUNTDOWN_START);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dcdec player_timers_stop
// s0 the manager, s1 the slot and then the local character across the calls.
KIT_ENTRIES(player_timers_stop, inner(0x088dce08));
KIT_BODY(player_timers_stop) {
  KIT_BEGIN(player_timers_stop);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088dce08);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_table_get);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_V0) + PLAYER_CHARACTER_COUNTDOWN, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = BASIC_ACTION_GROUP;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, actor_byte_pair_equals);
  reg(R_A0) = reg(R_S1);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A1) = BASIC_ACTION_GROUP;
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION));
  } else {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, game_task::cx_object_update);
  }
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS,
                psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & ~TIMER_STOP_CLEARED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db0b0 player_manager_setup_players
// s0 the manager, s1 the mode, s2 the slot across the calls.
KIT_ENTRIES(player_manager_setup_players, inner(0x088db0d4));
KIT_BODY(player_manager_setup_players) {
  KIT_BEGIN(player_manager_setup_players);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  KIT_LABEL(0x088db0d4);  // one slot
  for (; reg(R_S2) < PLAYER_SLOT_COUNT; reg(R_S2) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, player_table_get);
    if (reg(R_V0) == 0) continue;
    // Mode 0 takes every character, mode 1 those with the turning lock, any other none.
    if (reg(R_S1) != SETUP_MODE_ALL &&
        (reg(R_S1) != SETUP_MODE_LOCKED || psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_START_MODE) == 0))
      continue;
    reg(R_A0) = reg(R_V0);
    psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX, reg(R_S2) & 0xFFFF);
    psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_AREA, psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SLOT_16));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db15c player_manager_call_players_68
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_manager_call_players_68, inner(0x088db178));
KIT_BODY(player_manager_call_players_68) {
  KIT_BEGIN(player_manager_call_players_68);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088db178);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_table_get);
    if (reg(R_V0) == 0) continue;
    reg(R_A0) = reg(R_V0);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SECOND_PASS));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db1c0 player_manager_begin
// s0 the manager; the handler copy at sp +0.
KIT_ENTRIES(player_manager_begin);
KIT_BODY(player_manager_begin) {
  KIT_BEGIN(player_manager_begin);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = SETUP_MODE_ALL;
  KIT_CALL_NOADDR(1, player_manager_setup_players);
  if (psp_load_u32(psp_load_u32(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, player_manager_frame);
  }
  handler_to_frame(PLAYER_HANDLER_BEGIN);
  KIT_CALL_NOADDR(3, vec3_bits_nonzero);
  handler_from_frame();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db250 player_manager_frame
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_manager_frame, inner(0x088db2e4));
KIT_BODY(player_manager_frame) {
  KIT_BEGIN(player_manager_frame);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, player_manager_feed_input);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = PLAYER_LIST;
  KIT_CALL_NOADDR(2, object_list_update);
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & OWN_MODE_FLAGS) == 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    KIT_CALL_NOADDR(3, game_task::task_objects_record_step);
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x088db2e4);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_V0) = psp_load_u32(player_manager_slot(reg(R_S0), reg(R_S1)));
    if (reg(R_V0) == 0 || (psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_OBJECT_FLAGS) & PLAYER_FLAG_ACTIVE) != 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, player_character_remove);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db338 player_manager_update_active
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_manager_update_active, inner(0x088db350));
KIT_BODY(player_manager_update_active) {
  KIT_BEGIN(player_manager_update_active);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088db350);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = psp_load_u32(player_manager_slot(reg(R_S0), reg(R_S1)));
    if (reg(R_A0) == 0 || (psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_OBJECT_FLAGS) & PLAYER_FLAG_ACTIVE) == 0) continue;
    KIT_CALL_NOADDR(1, player_character_pose_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db39c player_manager_update_flagged
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_manager_update_flagged, inner(0x088db3b4));
KIT_BODY(player_manager_update_flagged) {
  KIT_BEGIN(player_manager_update_flagged);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088db3b4);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = psp_load_u32(player_manager_slot(reg(R_S0), reg(R_S1)));
    if (reg(R_A0) == 0) continue;
    constexpr u32 both = PLAYER_FLAG_ACTIVE | PLAYER_FLAG_SECOND_POSE;
    if ((psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_OBJECT_FLAGS) & both) != both) continue;
    if ((psp_load_u32(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_CHAIN) == 0) continue;
    KIT_CALL_NOADDR(1, player_character_joint_pass);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db424 player_manager_feed_input
constexpr kit::frame_layout FRAME_OF_PLAYER_MANAGER_FEED_INPUT{16, {{R_RA, 0}}};
KIT_ENTRIES(player_manager_feed_input);
KIT_BODY(player_manager_feed_input) {
  KIT_BEGIN(player_manager_feed_input);
  KIT_FRAME_OPEN(FRAME_OF_PLAYER_MANAGER_FEED_INPUT);
  reg(R_V1) = 0;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0)
    reg(R_V1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  reg(R_A0) = psp_load_u32(player_manager_slot(reg(R_A0), reg(R_V1)));
  if (reg(R_A0) != 0) KIT_CALL_NOADDR(1, player_character_input_apply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db4c8 player_part_model_load
// s0 the slot, s1 the table entry's address across the calls; the manager is read anew.
KIT_ENTRIES(player_part_model_load);
KIT_BODY(player_part_model_load) {
  KIT_BEGIN(player_part_model_load);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = ((reg(R_A1) & 0xFF) * 8 + (reg(R_A3) & 0xFF)) & 0xFF;
  {
    const u32 at = PART_ROW_SIZE * (reg(R_A2) & 0xFF) + 2 * (reg(R_A3) & 0xFF);
    const u32 choice = reg(R_T3) & 0xFF;
    bool table_b = choice == PART_CHOICE_B;
    if (choice == PART_CHOICE_A_OR_B) table_b = psp_load_u16(PART_BASE_TABLE_B + at) == PART_MISSING;
    reg(R_S1) = (table_b ? PART_BASE_TABLE_A : PART_BASE_TABLE_B) + at;
  }
  reg(R_A0) = reg(R_A2);
  reg(R_A1) = reg(R_A3);
  reg(R_A2) = reg(R_T0);
  reg(R_A3) = reg(R_T1);
  reg(R_T0) = reg(R_T2);
  KIT_CALL_NOADDR(1, value_or_table_default);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = (psp_load_u16(reg(R_S1)) + (reg(R_V0) & 0xFFFF)) & 0xFFFF;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, model_pool_slot_request);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088db5c0 player_part_slot_release
KIT_BODY(player_part_slot_release) {
  KIT_ENTER(player_part_slot_release);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  KIT_TAIL(model_slot_release_part);
}

// 0x088db5cc player_slot6_release
KIT_BODY(player_slot6_release) {
  KIT_ENTER(player_slot6_release);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  KIT_TAIL(model_slot_release_6);
}

// 0x088db0a0 model_objects_list2_draw
KIT_BODY(model_objects_list2_draw) {
  KIT_ENTER(model_objects_list2_draw);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = DRAW_LIST;
  KIT_TAIL(object_list_draw);
}

}  // namespace game::eboot
