// The player character's per-frame operation: whether it is presented, the frozen step of a
// character outside the current area, the local player's region watch and area-data request,
// and the shared step sequence that ends in the frame core. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/file_system.h"
#include "game_records/game_task/game_task.h"

namespace game::game_task {
namespace {

constexpr u32 LOADER_ENTRY_PRESENT = 0x3;   // in an entry's state halfword
constexpr u32 LOADER_ENTRY_FRESH = 0x2;
constexpr u32 AREA_FILE_BASE = 5808;
constexpr u32 NO_FILE = 0xFFFF;

constexpr u32 START_MODE_RETURN = 1;

void set_hidden(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_OBJECT_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_OBJECT_FLAGS) | PLAYER_CHARACTER_HIDDEN); }

// The loader's words that both area requests copy before they clear the area entries.
void area_entries_reset(u32 loader) {
  psp_store_u32(loader + FILE_CACHE_POOL_REMAINING, psp_load_u32(loader + FILE_CACHE_POOL_SIZE));
  psp_store_u32(loader + FILE_CACHE_POOL_CURSOR, psp_load_u32(loader + FILE_CACHE_POOL_BASE));
}

}  // namespace

// 0x09a66098 pc_frame_update: a0 = the character. 16-byte frame: s0 +4 (the area data index on
// the request path), s1 +8 (the character), ra +12; every path in the area ends in the shared
// step sequence, whose epilogue closes it. The area-data request and the step sequence are
// entries of this body.
constexpr kit::frame_layout PC_FRAME_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(pc_frame_update, inner(0x09a6630c), inner(0x09a663e0), inner(0x09a66400), inner(0x09a66490),
            inner(0x09a66494), resume(0x09a664dc));
KIT_BODY(pc_frame_update) {
  KIT_BEGIN(pc_frame_update);
  KIT_FRAME_OPEN(PC_FRAME_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  if (!pc_in_current_area(reg(R_S1))) {
    // Outside the area only the presence step and the first status timer run.
    set_hidden(reg(R_S1));
    KIT_CALL_NOADDR_WITH(1, pc_presence_step, reg(R_S1));
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_TIMERS))) > 0) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_TIMERS, kit::sub(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STATUS_TIMERS), 1));
    }
    KIT_CALL_NOADDR_WITH(2, eboot::actor_vector_to_point, reg(R_S1));
    KIT_FRAME_RETURN();
  }
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_OBJECT_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_OBJECT_FLAGS) & ~PLAYER_CHARACTER_HIDDEN);
  if (psp_load_u8(psp_load_u32(MESSAGE_BLOCK_PTR) + GAME_TASK_LOADED) == 0) {
    set_hidden(reg(R_S1));
  } else if (pc_is_local(reg(R_S1))) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::camera_actor_flags_check);
    if (reg(R_V0) == 1) set_hidden(reg(R_S1));
  } else if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_SHOWN) == 0) {
    set_hidden(reg(R_S1));
  }
  if (!pc_is_local(reg(R_S1))) goto steps;

  // The local player's region watch.
  reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
  KIT_CALL_NOADDR(4, task_region_entry_check);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE, START_MODE_RETURN);
    reg(R_V1) = psp_load_u32(MESSAGE_BLOCK_PTR);
    psp_store_u32(reg(R_V1) + GAME_TASK_REQUESTS, psp_load_u32(reg(R_V1) + GAME_TASK_REQUESTS) | GAME_TASK_REQUEST_AREA_CHANGE);
  } else {
    reg(R_V0) = 1;
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH))) > 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, eboot::byte46_kind_switch);
      reg(R_V0) = reg(R_V0) == 1 ? 1 : 0;
    }
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
      reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
      KIT_CALL_NOADDR(6, eboot::area_point_in_region);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
        KIT_CALL_NOADDR(7, task_region_event);
      }
    }
  }

  // The local player's area data.
  KIT_CALL_NOADDR(8, eboot::area_load_allowed);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(9, eboot::byte46_kind_switch);
    reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
  }
  if (reg(R_V0) == 0) {
    reg(R_V1) = psp_load_u32(FILE_CACHE_PTR);
    area_entries_reset(reg(R_V1));
    for (u32 i = FILE_CACHE_FIRST_POOL_ENTRY; i <= FILE_CACHE_LAST_POOL_ENTRY; ++i) {
      const u32 state = reg(R_V1) + FILE_CACHE_ENTRY_SIZE * i;
      psp_store_u16(state, psp_load_u16(state) & ~LOADER_ENTRY_FRESH);
    }
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(10, eboot::request_queue_match_current);
    goto steps;
  }
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == 3) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(11, eboot::stage_param_by_area);
  } else {
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_AREA);
    reg(R_A2) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
    KIT_CALL_NOADDR(12, eboot::area_region_index_at);
  }
  reg(R_S0) = kit::sext16(reg(R_V0));
  reg(R_V1) = psp_load_u32(FILE_CACHE_PTR);
  {
    const u32 entry = reg(R_V1) + FILE_CACHE_ENTRY_SIZE * FILE_CACHE_FIRST_POOL_ENTRY;
    const u32 loaded = (psp_load_u16(entry) & LOADER_ENTRY_PRESENT) ? psp_load_u16(entry + 2) : NO_FILE;
    const u32 wanted = kit::add(reg(R_S0), AREA_FILE_BASE) & 0xFFFF;
    if (kit::sext16(loaded) == kit::sext16(wanted)) goto steps;
  }
  reg(R_A0) = reg(R_V1) + FILE_CACHE_ENTRY_SIZE * FILE_CACHE_FIRST_POOL_ENTRY;
  reg(R_A1) = FILE_CACHE_FIRST_POOL_ENTRY;

  // 0x09a6630c pc_area_data_request: a0 = the loader's entry 21, a1 = 21, v1 = the loader and
  // s0 = the area data index. The loop 0x09a663e0 clears the fresh bit of entries 21..42 (a0 the
  // entry, a1 its number); 0x09a66400 follows it.
  KIT_LABEL(0x09a6630c);  // pc_area_data_request
  area_entries_reset(reg(R_V1));
  for (;;) {
    KIT_LABEL(0x09a663e0);
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A0)) & ~LOADER_ENTRY_FRESH);
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_A0) = kit::add(reg(R_A0), FILE_CACHE_ENTRY_SIZE);
    if (reg(R_A1) > FILE_CACHE_LAST_POOL_ENTRY) break;
  }
  KIT_LABEL(0x09a66400);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(201, eboot::request_queue_match_current);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  KIT_CALL_NOADDR(202, eboot::object_update_by_state);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_TO_NOADDR(203, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_TAG_PENDING));
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(204, eboot::area_data_files_load);
  }
  // 0x09a66490, where the other paths join, sets a0 = s1 (the character); 0x09a66494
  // pc_frame_steps, the shared step sequence, then returns through the epilogue 0x09a664dc.
steps:;
  KIT_LABEL(0x09a66490);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09a66494);  // pc_frame_steps
  KIT_CALL_NOADDR(301, pc_hold_flag_release);
  KIT_CALL_NOADDR_WITH(302, pc_hold_counter_step, reg(R_S1));
  KIT_CALL_NOADDR_WITH(303, pc_flag_8000_update, reg(R_S1));
  KIT_CALL_NOADDR_WITH(304, pc_button_combo_update, reg(R_S1));
  KIT_CALL_NOADDR_WITH(305, pc_frame_core, reg(R_S1));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(306, pc_kind_value_get);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_SEQUENCE_STATE, reg(R_V0));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::sext16(reg(R_V0));
  KIT_CALL(0x09a664d4, pc_kind_state_apply);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
