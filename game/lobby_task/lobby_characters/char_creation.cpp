// A village area's characters, made when the area is entered: in area 13 the lobby mode's
// characters and one per present member record, then in every area the characters of the area's
// placement table that are wanted now. Each is a LobbyCharacter from the model memory's heap,
// linked into object list 7 and appended to the character list.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_placement.h"

namespace game::lobby_task {
namespace {

// The memory object's object list of the village characters.
constexpr u32 CHARACTER_OBJECT_LIST = 7;
constexpr u32 LOBBY_AREA = 13;
// The placement code of the entries kept for member characters.
constexpr u32 MEMBER_ENTRY = 0x20;
constexpr u32 MEMBER_COUNT = 3;
// Entries of the per-area tables (PLACEMENT_TABLES, AREA_CHAR_COUNTS).
constexpr u32 AREA_TABLE_ENTRIES = 6;
constexpr u32 SAVED_RECORD_SIZE = 112;
constexpr u32 NO_BASE = 0xFFFFFFFF;

u32 heap_of(u32 memory) { return kit::add(memory, MODEL_MEMORY_HEAP); }
u32 service() { return psp_load_u32(RANK_SKIP_OBJECT_PTR); }

// Links the character in s4 at the newest end of object list 7.
void link_into_list7() {
  const u32 memory = psp_load_u32(MEMORY_OBJECT_PTR);
  const u32 newest = memory + MODEL_MEMORY_LIST_LAST + 4 * CHARACTER_OBJECT_LIST;
  const u32 oldest = memory + MODEL_MEMORY_LIST_FIRST + 4 * CHARACTER_OBJECT_LIST;
  if (psp_load_u32(oldest) != 0) {
    psp_store_u32(psp_load_u32(newest) + MODEL_OBJECT_WORLD_NEXT, reg(R_S4));
    psp_store_u32(reg(R_S4) + MODEL_OBJECT_WORLD_PREV, psp_load_u32(newest));
  } else {
    psp_store_u32(oldest, reg(R_S4));
  }
  psp_store_u32(reg(R_S4) + MODEL_OBJECT_WORLD_LIST, CHARACTER_OBJECT_LIST);
  psp_store_u32(newest, reg(R_S4));
  psp_store_u32(memory + MODEL_MEMORY_OBJECT_COUNT, kit::add(psp_load_u32(memory + MODEL_MEMORY_OBJECT_COUNT), 1));
}

// The area's index in area list 0 (s7 after AREA_INDEX); an id outside the list has no tables.
u32 area_count() {
  return reg(R_S7) < AREA_TABLE_ENTRIES ? psp_load_u8(AREA_CHAR_COUNTS + reg(R_S7)) : 0;
}
u32 area_table() { return psp_load_u32(PLACEMENT_TABLES + 4 * reg(R_S7)); }

}  // namespace

// One character made in s4 (0 when none): the heap block cleared, constructed, linked into
// object list 7 and appended to the list in s0. s6 holds the memory object of the allocation.
#define CREATE_CHARACTER(N)                                                   \
  reg(R_S6) = psp_load_u32(MEMORY_OBJECT_PTR);                                \
  reg(R_A0) = heap_of(reg(R_S6));                                             \
  reg(R_A1) = LOBBY_CHARACTER_SIZE;                                           \
  reg(R_A2) = 16;                                                             \
  KIT_CALL_NOADDR(N##0, eboot::heap_alloc);                                   \
  reg(R_S4) = reg(R_V0);                                                      \
  if (reg(R_S4) != 0) {                                                       \
    reg(R_A0) = reg(R_S4);                                                    \
    reg(R_A1) = 0;                                                            \
    reg(R_A2) = LOBBY_CHARACTER_SIZE;                                         \
    KIT_CALL_NOADDR(N##1, eboot::memset);                                     \
    reg(R_A0) = LOBBY_CHARACTER_SIZE;                                         \
    reg(R_A1) = reg(R_S4);                                                    \
    KIT_CALL_NOADDR(N##2, eboot::model_object_placement);                     \
    if (reg(R_V0) != 0) {                                                     \
      reg(R_A0) = reg(R_V0);                                                  \
      KIT_CALL_NOADDR(N##3, lobby_character_construct);                       \
    }                                                                         \
    if (reg(R_V0) == 0) {                                                     \
      reg(R_A0) = heap_of(reg(R_S6));                                         \
      reg(R_A1) = reg(R_S4);                                                  \
      KIT_CALL_NOADDR(N##4, eboot::heap_free);                                \
      reg(R_S4) = 0;                                                          \
    } else {                                                                  \
      reg(R_S4) = reg(R_V0);                                                  \
      link_into_list7();                                                      \
      reg(R_A0) = reg(R_S0);                                                  \
      reg(R_A1) = reg(R_S4);                                                  \
      KIT_CALL_NOADDR(N##5, lobby_char_list_add);                             \
    }                                                                         \
  }

#define AREA_INDEX(N)                                                         \
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);                                 \
  reg(R_A1) = 0;                                                              \
  reg(R_A2) = reg(R_S1);                                                      \
  KIT_CALL_NOADDR(N, eboot::area_id_index);                                   \
  reg(R_S7) = reg(R_V0) & 0xFFFF

// 0x09adbb50 lobby_chars_create: a0 the LobbyCharList, a1 the area id. 48-byte frame: s0-s7 at
// +0..+28, ra +32. s0 the list, s1 the area id, s2 the index, s3 the pass's count, s4 the
// character, s5 pass 2's base entry, s6 the memory object, s7 the area's index. The three
// passes begin at the three inner entries.
// An area whose table keeps no member entry gets no member characters, and an area id outside
// area list 0 has no table: neither is expected of the game's data.
constexpr kit::frame_layout LOBBY_CHARS_CREATE_FRAME{
    48, {{R_RA, 32}, {R_S7, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_chars_create, inner(0x09adbba4), inner(0x09adbdb8), inner(0x09adbf68));
KIT_BODY(lobby_chars_create) {
  KIT_BEGIN(lobby_chars_create);
  KIT_FRAME_OPEN(LOBBY_CHARS_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if ((reg(R_S1) & 0xFFFF) == LOBBY_AREA) {
    KIT_LABEL(0x09adbba4);  // the lobby mode's characters
    reg(R_A0) = service();
    KIT_CALL_NOADDR(2, game_sub::lobby_mode_char_count);
    reg(R_S3) = reg(R_V0);
    for (reg(R_S2) = 0; kit::slt(reg(R_S2), reg(R_S3)); reg(R_S2) += 1) {
      CREATE_CHARACTER(1);
      if (reg(R_S4) != 0) {
        reg(R_A0) = service();
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(20, game_sub::lobby_mode_char_number);
        psp_store_u16(reg(R_S4) + LOBBY_CHARACTER_RECORD, reg(R_V0) & 0xFFFF);
        reg(R_A0) = service();
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(21, game_sub::lobby_mode_char_entry);
        psp_store_u8(reg(R_S4) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, reg(R_V0) & 0xFF);
        psp_store_u16(reg(R_S4) + LOBBY_CHARACTER_AREA, reg(R_S1) & 0xFFFF);
        KIT_CALL_TO_NOADDR_WITH(22, psp_load_u32(kit::add(psp_load_u32(reg(R_S4)), LOBBY_CHARACTER_VT_SETUP_A)), reg(R_S4));
        KIT_CALL_TO_NOADDR_WITH(23, psp_load_u32(kit::add(psp_load_u32(reg(R_S4)), LOBBY_CHARACTER_VT_SETUP_B)), reg(R_S4));
      }
    }
    KIT_LABEL(0x09adbdb8);  // the member characters
    reg(R_A0) = service();
    KIT_CALL_NOADDR(24, game_sub::lobby_members_wanted);
    if ((reg(R_V0) & 0xFF) == 1) {
      AREA_INDEX(25);
      reg(R_S5) = NO_BASE;
      for (u32 e = 0; e < area_count(); ++e) {
        if (psp_load_u8(area_table() + LOBBY_PLACEMENT_SIZE * e + LOBBY_PLACEMENT_TALK_ID) == MEMBER_ENTRY) {
          reg(R_S5) = e;
          break;
        }
      }
      if (reg(R_S5) != NO_BASE) {
        for (reg(R_S2) = 0; reg(R_S2) < MEMBER_COUNT; reg(R_S2) += 1) {
          const u32 present = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS + SAVED_RECORD_SIZE * reg(R_S2);
          if (psp_load_u8(present) == 0) continue;
          CREATE_CHARACTER(3);
          if (reg(R_S4) != 0) {
            psp_store_u16(reg(R_S4) + LOBBY_CHARACTER_RECORD, reg(R_S2));
            psp_store_u8(reg(R_S4) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, kit::add(reg(R_S5), reg(R_S2)) & 0xFF);
            psp_store_u16(reg(R_S4) + LOBBY_CHARACTER_AREA, reg(R_S1) & 0xFFFF);
            KIT_CALL_TO_NOADDR_WITH(40, psp_load_u32(kit::add(psp_load_u32(reg(R_S4)), LOBBY_CHARACTER_VT_SETUP_A)), reg(R_S4));
            reg(R_A0) = reg(R_S4);
            reg(R_A1) = reg(R_S2);
            KIT_CALL_NOADDR(41, lobby_char_mark_member_match);
            KIT_CALL_TO_NOADDR_WITH(42, psp_load_u32(kit::add(psp_load_u32(reg(R_S4)), LOBBY_CHARACTER_VT_SETUP_B)), reg(R_S4));
          }
        }
      }
    }
  }
  KIT_LABEL(0x09adbf68);  // the area's characters
  AREA_INDEX(43);
  reg(R_S3) = area_count();
  for (reg(R_S2) = 0; reg(R_S2) < reg(R_S3); reg(R_S2) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(44, lobby_area_char_wanted);
    if ((reg(R_V0) & 0xFF) != 1) continue;
    CREATE_CHARACTER(5);
    if (reg(R_S4) != 0) {
      psp_store_u16(reg(R_S4) + LOBBY_CHARACTER_RECORD, reg(R_S2));
      psp_store_u8(reg(R_S4) + LOBBY_CHARACTER_BEHAVIOUR_VARIANT, reg(R_S2));
      psp_store_u16(reg(R_S4) + LOBBY_CHARACTER_AREA, reg(R_S1) & 0xFFFF);
      KIT_CALL_TO_NOADDR_WITH(60, psp_load_u32(kit::add(psp_load_u32(reg(R_S4)), LOBBY_CHARACTER_VT_SETUP_A)), reg(R_S4));
      KIT_CALL_TO_NOADDR_WITH(61, psp_load_u32(kit::add(psp_load_u32(reg(R_S4)), LOBBY_CHARACTER_VT_SETUP_B)), reg(R_S4));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
