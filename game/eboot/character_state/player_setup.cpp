// Setting the players up: creating the character of a slot in the class the game's mode asks
// for and removing it again, the per-frame loading steps of each player's model files and voice
// bank, each player's file and the shared pack file in the file cache, and the lifetime of the
// second character the game task puts into slot 1.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/character_values.h"
#include "game/eboot/character_state/player_character.h"
#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/model_object.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CLASS_LOBBY = 0;
constexpr u32 CLASS_RESIDENT = 1;
constexpr u32 CLASS_GAME_TASK = 2;
constexpr u32 CLASS_SIZES[] = {4384, 4336, 4544};
constexpr u32 MODE_LOBBY = 0x1;
constexpr u32 MODE_RESIDENT = 0x8 | 0x20 | 0x40;
constexpr u32 HEAP_EXTRA = 16;
constexpr u32 NO_SLOT = 0xFFFFFFFF;

constexpr u32 MODEL_STATES = 8;
constexpr u32 LOAD_CURSOR_PLAYERS = 4;

constexpr u32 VOICE_ROW_SIZE = 68;
constexpr u32 VOICE_BASE_ID = 4695;
constexpr u32 VOICE_LISTS = 2;
constexpr u32 VOICE_BANK_BASE = 2;
constexpr u32 SOUND_REQUESTED = 1;

constexpr u32 SHARED_PACK_ENTRY = 8;
constexpr u32 SHARED_PACK_FILE = 5399;

u32 pool() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 player_record(u32 n) { return game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * n; }
u32 list_head(u32 k) { return pool() + MODEL_MEMORY_LIST_FIRST + 4 * k; }
u32 list_tail(u32 k) { return pool() + MODEL_MEMORY_LIST_LAST + 4 * k; }

// The voice lists' second ids for the equipment value v: {a, b}.
void voice_pair(u32 v, u32 record, u32& a, u32& b) {
  if (v == 111 || v == 170) {
    const bool row = psp_load_u8(record + PLAYER_RECORD_LOOKS) != 0;
    a = row ? 4764 : 4766;
    b = row ? 4765 : 4767;
  } else if (v == 389) {
    a = 4769, b = 4768;
  } else if (v == 390) {
    a = 4771, b = 4770;
  } else if (v == 535) {
    a = 4773, b = 4772;
  } else if (v == 536) {
    a = 4775, b = 4774;
  } else {
    const u32 at = OWN_VOICE_TABLE + VOICE_ROW_SIZE * psp_load_u8(record + PLAYER_RECORD_LOOKS) +
                   4 * psp_load_u8(record + PLAYER_RECORD_LOOKS_2);
    a = psp_load_u16(at);
    b = psp_load_u16(at + 2);
  }
}

// Appends x to object list 2 of the ModelResourceManager; only the head tells an empty list.
void list2_append(u32 x) {
  if (psp_load_u32(list_head(MODEL_MEMORY_PLAYER_LIST)) == 0) {
    psp_store_u32(list_head(MODEL_MEMORY_PLAYER_LIST), x);
  } else {
    psp_store_u32(psp_load_u32(list_tail(MODEL_MEMORY_PLAYER_LIST)) + PLAYER_CHARACTER_WORLD_NEXT, x);
    psp_store_u32(x + PLAYER_CHARACTER_WORLD_PREV, psp_load_u32(list_tail(MODEL_MEMORY_PLAYER_LIST)));
  }
  psp_store_u32(x + PLAYER_CHARACTER_WORLD_LIST, MODEL_MEMORY_PLAYER_LIST);
  psp_store_u32(list_tail(MODEL_MEMORY_PLAYER_LIST), x);
  psp_store_u32(pool() + MODEL_MEMORY_OBJECT_COUNT, psp_load_u32(pool() + MODEL_MEMORY_OBJECT_COUNT) + 1);
}

// Takes x out of the list its +448 names. An object without links is the list's only member
// when the head holds it, else in no list (nothing changes); the tail of a list left empty
// keeps its value. x's own links are left as they are.
void list_unlink(u32 x) {
  const u32 k = psp_load_u32(x + PLAYER_CHARACTER_WORLD_LIST);
  const u32 next = psp_load_u32(x + PLAYER_CHARACTER_WORLD_NEXT), previous = psp_load_u32(x + PLAYER_CHARACTER_WORLD_PREV);
  if (next == 0 && previous == 0) {
    if (psp_load_u32(list_head(k)) != x) return;
    psp_store_u32(list_head(k), 0);
  }
  if (next != 0) {
    if (previous == 0) psp_store_u32(list_head(k), next);
    psp_store_u32(next + PLAYER_CHARACTER_WORLD_PREV, previous);
  }
  if (previous != 0) {
    psp_store_u32(previous + PLAYER_CHARACTER_WORLD_NEXT, next);
    if (next == 0) psp_store_u32(list_tail(k), previous);
  }
  psp_store_u32(pool() + MODEL_MEMORY_OBJECT_COUNT, psp_load_u32(pool() + MODEL_MEMORY_OBJECT_COUNT) - 1);
}

constexpr u32 SLOT1_SIZE = 5648;
constexpr u32 SLOT1_FIRST_IDS = 5530;
constexpr u32 SLOT1_SECOND_IDS = 5529;
constexpr u32 SLOT1_BASE_ID = 5531;

}  // namespace

// 0x088db608 player_character_create
// Across the calls: s0 the manager, s1 the slot, s2 the class, s3 the block and then the
// character.
constexpr kit::frame_layout FRAME_OF_PLAYER_CHARACTER_CREATE{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(player_character_create);
KIT_BODY(player_character_create) {
  KIT_BEGIN(player_character_create);
  KIT_FRAME_OPEN(FRAME_OF_PLAYER_CHARACTER_CREATE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S1) == NO_SLOT) {
    KIT_CALL_NOADDR(1, player_manager_free_slot_find);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) == NO_SLOT) goto fail;
  }
  {
    const u32 mode = psp_load_u32(game_state() + GAME_STATE_FLAGS);
    reg(R_S2) = (mode & MODE_LOBBY) != 0 ? CLASS_LOBBY : ((mode & MODE_RESIDENT) != 0 ? CLASS_RESIDENT : CLASS_GAME_TASK);
  }
  reg(R_A0) = pool() + MODEL_MEMORY_HEAP;
  reg(R_A1) = CLASS_SIZES[reg(R_S2)];
  reg(R_A2) = HEAP_EXTRA;
  KIT_CALL_NOADDR(2, heap_alloc);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0) goto fail;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = CLASS_SIZES[reg(R_S2)];
  KIT_CALL_NOADDR(3, memset);
  reg(R_A0) = CLASS_SIZES[reg(R_S2)];
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(4, placement_new_08864544);
  reg(R_A0) = reg(R_V0);
  if (reg(R_A0) != 0) {
    if (reg(R_S2) == CLASS_LOBBY) {
      KIT_CALL_NOADDR(5, lobby_task::lobby_player_character_construct);
    } else if (reg(R_S2) == CLASS_RESIDENT) {
      KIT_CALL_NOADDR(6, resident_player_character_construct);
    } else {
      KIT_CALL_NOADDR(7, game_task::game_task_player_character_construct);
    }
  } else {
    reg(R_V0) = 0;
  }
  if (reg(R_V0) == 0) {
    reg(R_A0) = pool() + MODEL_MEMORY_HEAP;
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(8, heap_free);
    goto fail;
  }
  reg(R_S3) = reg(R_V0);
  list2_append(reg(R_S3));
  reg(R_A0) = pool();
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S1) & 0xFF;
  KIT_CALL_NOADDR(9, character_part_models_build);
  reg(R_A0) = pool();
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S1) & 0xFF;
  KIT_CALL_NOADDR(10, character_slot6_model_build);
  {
    const u32 e = psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_ENTRY_SIZE * (reg(R_S1) + 1);
    if ((psp_load_u16(e + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0 && psp_load_u32(e + FILE_CACHE_ENTRY_BUFFER) != 0)
      psp_store_u32(reg(R_S3) + PLAYER_CHARACTER_FILE, psp_load_u32(e + FILE_CACHE_ENTRY_BUFFER));
  }
  psp_store_u16(reg(R_S3) + PLAYER_CHARACTER_PLAYER_INDEX, reg(R_S1) & 0xFFFF);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_TO_NOADDR(11, psp_load_u32(psp_load_u32(reg(R_S3)) + PLAYER_CHARACTER_VT_FIRST_SETUP));
  reg(R_A0) = reg(R_S3);
  KIT_CALL_TO_NOADDR(12, psp_load_u32(psp_load_u32(reg(R_S3)) + PLAYER_CHARACTER_VT_SECOND_SETUP));
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(13, character_model_colour_apply);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(14, player_equip_bytes_refresh);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(15, player_manager_slot_set);
  reg(R_V0) = reg(R_S3);
  goto done;
fail:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x088db990 player_characters_create_all
// s0 the manager, s1 the player across the calls.
KIT_ENTRIES(player_characters_create_all, inner(0x088db9ac));
KIT_BODY(player_characters_create_all) {
  KIT_BEGIN(player_characters_create_all);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088db9ac);  // one player
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    if (psp_load_u8(player_record(reg(R_S1)) + PLAYER_RECORD_IN_USE) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_character_create);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dba0c player_character_remove
// s0 the manager, s1 the slot, s2 the character across the calls.
constexpr kit::frame_layout FRAME_OF_PLAYER_CHARACTER_REMOVE{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(player_character_remove);
KIT_BODY(player_character_remove) {
  KIT_BEGIN(player_character_remove);
  KIT_FRAME_OPEN(FRAME_OF_PLAYER_CHARACTER_REMOVE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(player_manager_slot(reg(R_S0), reg(R_S1)));
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, player_manager_slot_clear);
  psp_store_u32(player_manager_slot(reg(R_S0), reg(R_S1)), 0);
  reg(R_A0) = pool();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, character_part_models_free);
  reg(R_A0) = pool();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(3, character_slot6_model_free);
  list_unlink(reg(R_S2));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S2)) + MODEL_OBJECT_VT_DESTROY));
  reg(R_A0) = pool() + MODEL_MEMORY_HEAP;
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, heap_free);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dbb5c player_characters_remove_all
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_characters_remove_all, inner(0x088dbb7c));
KIT_BODY(player_characters_remove_all) {
  KIT_BEGIN(player_characters_remove_all);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088dbb7c);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    if (psp_load_u32(player_manager_slot(reg(R_S0), reg(R_S1))) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_character_remove);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dbbbc player_slot_model_load_step
// The steps reached through the state's table word share the frame and these registers: s0 the
// manager, s1 the player, s2 the GameState, s3 the player's record, s4 the state, s5 the state
// word's address, s6 and s7 the first two part values, the third at sp +36.
constexpr kit::frame_layout PLAYER_SLOT_MODEL_LOAD_STEP_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 32}}};
KIT_ENTRIES(player_slot_model_load_step, inner(0x088dbc44), inner(0x088dbc58), inner(0x088dbcec),
            inner(0x088dbd28), inner(0x088dbd68), inner(0x088dbd6c));
KIT_BODY(player_slot_model_load_step) {
  KIT_BEGIN(player_slot_model_load_step);
  KIT_FRAME_OPEN(PLAYER_SLOT_MODEL_LOAD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = game_state();
  reg(R_S3) = reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_S1);
  reg(R_S5) = player_manager_load_state(reg(R_S0), reg(R_S1));
  reg(R_S4) = psp_load_u32(reg(R_S5));
  reg(R_V0) = 1;
  if (reg(R_S4) >= MODEL_STATES) goto epilogue;
  KIT_JUMP(psp_load_u32(MODEL_STEP_TABLE + 4 * reg(R_S4)));

  KIT_LABEL(0x088dbc44);  // presence check
  reg(R_V0) = 1;
  if (psp_load_u8(reg(R_S3) + PLAYER_RECORD_IN_USE) == 0) goto epilogue;
  KIT_LABEL(0x088dbc58);  // the body part of the state
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S4);
  KIT_CALL_NOADDR(1, player_record140_dispatch);
  reg(R_S6) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, player_record_row_byte_get);
  reg(R_S7) = reg(R_V0) & 0xFF;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, player_record_byte18_get);
  psp_store_u32(reg(R_SP) + 36, reg(R_V0));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S4);
  KIT_CALL_NOADDR(4, player_part_choice_get);
  reg(R_T3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1) & 0xFF;
  reg(R_A2) = psp_load_u8(reg(R_S3) + PLAYER_RECORD_LOOKS);
  reg(R_A3) = reg(R_S4) & 0xFF;
  reg(R_T0) = reg(R_S6);
  reg(R_T1) = reg(R_S7);
  reg(R_T2) = psp_load_u32(reg(R_SP) + 36);
  KIT_CALL_NOADDR(5, player_part_model_load);
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S5), psp_load_u32(reg(R_S5)) + 1);
  goto answer_zero;

  KIT_LABEL(0x088dbcec);  // the file of slot 6
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, game_data_record_byte97);
  reg(R_A2) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = pool();
  reg(R_A1) = reg(R_S1) & 0xFF;
  KIT_CALL_NOADDR(7, player_slot6_model_load);
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u32(reg(R_S5), psp_load_u32(reg(R_S5)) + 1);
  goto answer_zero;

  KIT_LABEL(0x088dbd28);  // the file of slot 7, the last
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(8, player_record_row_byte_get);
  reg(R_A3) = reg(R_V0) & 0xFF;
  reg(R_A0) = pool();
  reg(R_A1) = reg(R_S1) & 0xFF;
  reg(R_A2) = psp_load_u8(reg(R_S3) + PLAYER_RECORD_LOOKS);
  KIT_CALL_NOADDR(9, player_slot7_model_load);
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u32(reg(R_S5), 0);
    reg(R_V0) = 1;
    goto epilogue;
  }
answer_zero:
  KIT_LABEL(0x088dbd68);
  reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x088dbd6c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dbee0 player_models_load_step
// s0 the manager, s1 the cursor across the call.
KIT_ENTRIES(player_models_load_step);
KIT_BODY(player_models_load_step) {
  KIT_BEGIN(player_models_load_step);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + PLAYER_MANAGER_LOAD_CURSOR);
  if (kit::slt(reg(R_S1), LOAD_CURSOR_PLAYERS)) {
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_slot_model_load_step);
    if (reg(R_V0) != 0) psp_store_u32(reg(R_S0) + PLAYER_MANAGER_LOAD_CURSOR, reg(R_S1) + 1);
    reg(R_V0) = 0;
  } else {
    psp_store_u32(reg(R_S0) + PLAYER_MANAGER_LOAD_CURSOR, 0);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME48_S0_S1_S2_S3_RA{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 24}}};

// 0x088dbf3c player_slot_sound_load_step
// s0 the manager, s1 the player, s2 the player's record, s3 the state word's address across the
// calls; the two id lists at sp +16 and sp +20.
KIT_ENTRIES(player_slot_sound_load_step);
KIT_BODY(player_slot_sound_load_step) {
  KIT_BEGIN(player_slot_sound_load_step);
  KIT_FRAME_OPEN(FRAME48_S0_S1_S2_S3_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = player_record(reg(R_S1));
  reg(R_S3) = player_manager_load_state(reg(R_S0), reg(R_S1));
  if (psp_load_u32(reg(R_S3)) == SOUND_REQUESTED) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(1, sound_file_voice_call);
    if (reg(R_V0) != 0) goto answer_zero;
    psp_store_u32(reg(R_S3), 0);
    goto answer_one;
  }
  if (psp_load_u32(reg(R_S3)) != 0) goto answer_one;
  if (psp_load_u8(reg(R_S2) + PLAYER_RECORD_IN_USE) == 0) goto answer_one;
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & MODE_LOBBY) != 0) {
    psp_store_u32(reg(R_S3), 0);
    goto answer_one;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, game_data_record_byte97);
  {
    u32 a = 0, b = 0;
    voice_pair(reg(R_V0), reg(R_S2), a, b);
    psp_store_u16(reg(R_SP) + 16, psp_load_u16(SOUND_PAIR_TABLE + 4 * reg(R_V0)));
    psp_store_u16(reg(R_SP) + 18, a);
    psp_store_u16(reg(R_SP) + 20, psp_load_u16(SOUND_PAIR_TABLE + 2 + 4 * reg(R_V0)));
    psp_store_u16(reg(R_SP) + 22, b);
  }
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S1) + VOICE_BANK_BASE;
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 20;
  reg(R_T0) = VOICE_BASE_ID;
  reg(R_T1) = VOICE_LISTS;
  KIT_CALL_NOADDR(3, sound_voice_request);
  psp_store_u32(reg(R_S3), psp_load_u32(reg(R_S3)) + 1);
answer_zero:
  reg(R_V0) = 0;
  goto done;
answer_one:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dc16c player_sounds_load_step
// s0 the manager, s1 the cursor across the call.
KIT_ENTRIES(player_sounds_load_step);
KIT_BODY(player_sounds_load_step) {
  KIT_BEGIN(player_sounds_load_step);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + PLAYER_MANAGER_LOAD_CURSOR);
  if (kit::slt(reg(R_S1), LOAD_CURSOR_PLAYERS)) {
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_slot_sound_load_step);
    if (reg(R_V0) != 0) psp_store_u32(reg(R_S0) + PLAYER_MANAGER_LOAD_CURSOR, reg(R_S1) + 1);
    reg(R_V0) = 0;
  } else {
    psp_store_u32(reg(R_S0) + PLAYER_MANAGER_LOAD_CURSOR, 0);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dbd98 player_slot_file_load
// s0 the player across the calls.
constexpr kit::frame_layout PLAYER_SLOT_FILE_LOAD_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(player_slot_file_load);
KIT_BODY(player_slot_file_load) {
  KIT_BEGIN(player_slot_file_load);
  KIT_FRAME_OPEN(PLAYER_SLOT_FILE_LOAD_FRAME);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u8(player_record(reg(R_S0)) + PLAYER_RECORD_IN_USE) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_data_record_byte97);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_V0) & 0xFFFF;
    KIT_CALL_NOADDR(2, equip_byte_table_get);
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = reg(R_S0) + 1;
    reg(R_A2) = psp_load_u16(PLAYER_FILE_TABLE + 2 * (reg(R_V0) & 0xFF));
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, file_entry_load);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dbe28 player_slot_files_load_all
// s0 the manager, s1 the player across the calls.
KIT_ENTRIES(player_slot_files_load_all, inner(0x088dbe44));
KIT_BODY(player_slot_files_load_all) {
  KIT_BEGIN(player_slot_files_load_all);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088dbe44);  // one player
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_slot_file_load);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dbe70 player_slot_file_release
KIT_BODY(player_slot_file_release) {
  KIT_ENTER(player_slot_file_release);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = reg(R_A1) + 1;
  KIT_TAIL(resource_record_release);
}

// 0x088dbe80 player_slot_files_release_all
// s0 the manager, s1 the slot across the calls.
KIT_ENTRIES(player_slot_files_release_all, inner(0x088dbea0));
KIT_BODY(player_slot_files_release_all) {
  KIT_BEGIN(player_slot_files_release_all);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088dbea0);  // one slot
  for (; reg(R_S1) < PLAYER_SLOT_COUNT; reg(R_S1) += 1) {
    if (psp_load_u32(player_manager_slot(reg(R_S0), reg(R_S1))) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, player_slot_file_release);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dc1c8 shared_pack_file_load
KIT_BODY(shared_pack_file_load) {
  KIT_ENTER(shared_pack_file_load);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = SHARED_PACK_ENTRY;
  reg(R_A2) = SHARED_PACK_FILE;
  reg(R_A3) = 0;
  KIT_TAIL(file_entry_load);
}

// 0x088dc1e0 shared_pack_file_release
KIT_BODY(shared_pack_file_release) {
  KIT_ENTER(shared_pack_file_release);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = SHARED_PACK_ENTRY;
  KIT_TAIL(resource_record_release);
}

// 0x088dc76c slot1_character_release_hook
KIT_BODY(slot1_character_release_hook) {
  KIT_ENTER(slot1_character_release_hook);
  KIT_RETURN();
}

// 0x088dc774 slot1_character_create
// s0 the manager, s1 the block and then the character across the calls.
KIT_ENTRIES(slot1_character_create);
KIT_BODY(slot1_character_create) {
  KIT_BEGIN(slot1_character_create);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = pool() + MODEL_MEMORY_HEAP;
  reg(R_A1) = SLOT1_SIZE;
  reg(R_A2) = HEAP_EXTRA;
  KIT_CALL_NOADDR(1, heap_alloc);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = SLOT1_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = SLOT1_SIZE;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, placement_new_08864544);
  reg(R_A0) = reg(R_V0);
  if (reg(R_A0) != 0) {
    KIT_CALL_NOADDR(4, game_task::slot1_character_construct);
  } else {
    reg(R_V0) = 0;
  }
  if (reg(R_V0) == 0) {
    reg(R_A0) = pool() + MODEL_MEMORY_HEAP;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(5, heap_free);
    goto done;
  }
  reg(R_S1) = reg(R_V0);
  list2_append(reg(R_S1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, character_model_build_from_pack);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX, PLAYER_MANAGER_SECOND_CHARACTER_SLOT);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_FIRST_SETUP));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = PLAYER_MANAGER_SECOND_CHARACTER_SLOT;
  KIT_CALL_NOADDR(8, player_manager_slot_set);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dc8dc slot1_character_destroy
// s0 the manager, s1 the character across the calls. An empty slot 1 ends after the release
// hook: there is no object to unlink, destroy or free.
KIT_ENTRIES(slot1_character_destroy);
KIT_BODY(slot1_character_destroy) {
  KIT_BEGIN(slot1_character_destroy);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(player_manager_slot(reg(R_S0), PLAYER_MANAGER_SECOND_CHARACTER_SLOT));
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, player_manager_slot_clear);
  psp_store_u32(player_manager_slot(reg(R_S0), PLAYER_MANAGER_SECOND_CHARACTER_SLOT), 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, slot1_character_release_hook);
  if (reg(R_S1) == 0) goto done;
  list_unlink(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S1)) + MODEL_OBJECT_VT_DESTROY));
  reg(R_A0) = pool() + MODEL_MEMORY_HEAP;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, heap_free);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dca10 slot1_character_sound_bank_load
// s0 the manager, s1 the index, s2 the set index, s3 the state word's address across the calls;
// the two id lists at sp +16 and sp +20.
KIT_ENTRIES(slot1_character_sound_bank_load);
KIT_BODY(slot1_character_sound_bank_load) {
  KIT_BEGIN(slot1_character_sound_bank_load);
  KIT_FRAME_OPEN(FRAME48_S0_S1_S2_S3_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(player_manager_slot(reg(R_S0), PLAYER_MANAGER_SECOND_CHARACTER_SLOT));
  KIT_CALL_NOADDR(1, game_task::character_sound_set_index);
  reg(R_S2) = kit::sext16(reg(R_V0));
  reg(R_S3) = player_manager_load_state(reg(R_S0), reg(R_S1));
  if (psp_load_u32(reg(R_S3)) == SOUND_REQUESTED) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(2, sound_file_voice_call);
    if (reg(R_V0) != 0) goto answer_zero;
    psp_store_u32(reg(R_S3), 0);
    goto answer_one;
  }
  if (psp_load_u32(reg(R_S3)) != 0) goto answer_one;
  psp_store_u16(reg(R_SP) + 16, SLOT1_FIRST_IDS);
  psp_store_u16(reg(R_SP) + 18, psp_load_u16(SLOT1_SOUND_SETS + 4 * reg(R_S2)));
  psp_store_u16(reg(R_SP) + 20, SLOT1_SECOND_IDS);
  psp_store_u16(reg(R_SP) + 22, psp_load_u16(SLOT1_SOUND_SETS + 2 + 4 * reg(R_S2)));
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = reg(R_S1) + VOICE_BANK_BASE;
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = reg(R_SP) + 20;
  reg(R_T0) = SLOT1_BASE_ID;
  reg(R_T1) = VOICE_LISTS;
  KIT_CALL_NOADDR(3, sound_voice_request);
  psp_store_u32(reg(R_S3), psp_load_u32(reg(R_S3)) + 1);
answer_zero:
  reg(R_V0) = 0;
  goto done;
answer_one:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
