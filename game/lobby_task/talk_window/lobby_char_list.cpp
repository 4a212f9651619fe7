// The lobby's character list: its characters looked up by slot or talk id, all of them marked,
// one or all destroyed (their model buffers given back, unlinked from the memory object's object
// list, destroyed and freed), the list's destructor, and the rule that decides whether the
// character of a slot rule is present in the current lobby state. Main thread only, while the
// lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/model_object.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_list.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/lobby_placement.h"

namespace game::lobby_task {
namespace {

constexpr u32 KIND_66 = 66, KIND_139 = 139;  // the two kinds with rules of their own
constexpr u32 RULE_VARIANT_BIT = 0x08;  // in GAME_STATE_AREA_VARIANT_FLAGS

u32 count(u32 list) { return psp_load_u32(list + LOBBY_CHAR_LIST_COUNT); }
u32 slot(u32 list, u32 i) { return psp_load_u32(list + LOBBY_CHAR_LIST_SLOTS + 4 * i); }
u32 memory() { return psp_load_u32(MEMORY_OBJECT_PTR); }

// Takes object o out of its object list of the memory object; an object in no list is left and
// the count is kept.
void unlink(u32 o) {
  const u32 m = memory();
  const u32 list = psp_load_u32(o + MODEL_OBJECT_WORLD_LIST);
  const u32 first = m + MODEL_MEMORY_LIST_FIRST + 4 * list, last = m + MODEL_MEMORY_LIST_LAST + 4 * list;
  const u32 next = psp_load_u32(o + MODEL_OBJECT_WORLD_NEXT), prev = psp_load_u32(o + MODEL_OBJECT_WORLD_PREV);
  if (next == 0 && prev == 0) {
    if (psp_load_u32(first) != o) return;
    psp_store_u32(first, 0);
    psp_store_u32(last, 0);
  }
  if (next != 0) {
    if (prev != 0) {
      psp_store_u32(next + MODEL_OBJECT_WORLD_PREV, prev);
    } else {
      psp_store_u32(first, next);
      psp_store_u32(next + MODEL_OBJECT_WORLD_PREV, 0);
    }
  }
  if (prev != 0) {
    if (next == 0) {
      psp_store_u32(prev + MODEL_OBJECT_WORLD_NEXT, 0);
      psp_store_u32(last, prev);
    } else {
      psp_store_u32(prev + MODEL_OBJECT_WORLD_NEXT, next);
    }
  }
  psp_store_u32(m + MODEL_MEMORY_OBJECT_COUNT, kit::sub(psp_load_u32(m + MODEL_MEMORY_OBJECT_COUNT), 1));
}

}  // namespace

// The character in register C: its model buffers given back, unlinked, destroyed through its
// virtual slot 2 (when there is one) and freed. N numbers the calls N##0 .. N##2.
#define DESTROY_CHARACTER(N, C)                                              \
  reg(R_A0) = memory();                                                      \
  reg(R_A1) = reg(C);                                                        \
  KIT_CALL_NOADDR(N##0, eboot::model_pool_part0_blocks_free);                \
  unlink(reg(C));                                                            \
  if (reg(C) != 0) {                                                         \
    reg(R_A0) = reg(C);                                                      \
    reg(R_A1) = 1;                                                           \
    KIT_CALL_TO_NOADDR(N##1, psp_load_u32(psp_load_u32(reg(C)) + LOBBY_CHARACTER_VT_DESTROY)); \
  }                                                                          \
  reg(R_A0) = memory() + MODEL_MEMORY_HEAP;                                  \
  reg(R_A1) = reg(C);                                                        \
  KIT_CALL_NOADDR(N##2, eboot::heap_free)

// 0x09adc408 lobby_char_at: a0 the list, a1 the slot; the slot's word for slots 0..19, else 0.
KIT_BODY(lobby_char_at) {
  KIT_ENTER(lobby_char_at);
  reg(R_V0) = reg(R_A1) < LOBBY_CHAR_LIST_CAPACITY ? slot(reg(R_A0), reg(R_A1)) : 0;
  KIT_RETURN();
}

// 0x09adc438 lobby_char_find_id: a0 the list, a1 the talk id (low byte); the first character of
// the list with that id, or 0.
KIT_BODY(lobby_char_find_id) {
  KIT_ENTER(lobby_char_find_id);
  reg(R_V0) = 0;
  for (u32 i = 0; kit::slt(i, count(reg(R_A0))) != 0; ++i) {
    if (psp_load_u8(slot(reg(R_A0), i) + LOBBY_CHARACTER_LABEL_KIND) == (reg(R_A1) & 0xFF)) {
      reg(R_V0) = slot(reg(R_A0), i);
      break;
    }
  }
  KIT_RETURN();
}

// 0x09adc3c8 lobby_chars_set_flag4: a0 the list; every character hidden.
KIT_BODY(lobby_chars_set_flag4) {
  KIT_ENTER(lobby_chars_set_flag4);
  for (u32 i = 0; kit::slt(i, count(reg(R_A0))) != 0; ++i) {
    const u32 c = slot(reg(R_A0), i);
    psp_store_u32(c + LOBBY_CHARACTER_FLAGS, psp_load_u32(c + LOBBY_CHARACTER_FLAGS) | LOBBY_CHARACTER_HIDDEN);
  }
  KIT_RETURN();
}

// 0x09adc908 lobby_chars_set_flag1157: a0 the list; bit 0x1 of every character's byte +1157.
KIT_BODY(lobby_chars_set_flag1157) {
  KIT_ENTER(lobby_chars_set_flag1157);
  for (u32 i = 0; kit::slt(i, count(reg(R_A0))) != 0; ++i) {
    const u32 c = slot(reg(R_A0), i);
    psp_store_u8(c + LOBBY_CHARACTER_SOUND_FLAGS, psp_load_u8(c + LOBBY_CHARACTER_SOUND_FLAGS) | 1);
  }
  KIT_RETURN();
}

// 0x09adc100 lobby_char_destroy_at: a0 the list, a1 the slot (0..19, not checked); the character
// there destroyed and taken out of the list. 32-byte frame: s0 (the list) +0, s1 (the
// character) +4, ra +8.
constexpr kit::frame_layout LOBBY_CHAR_DESTROY_AT_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_BODY(lobby_char_destroy_at) {
  KIT_ENTER(lobby_char_destroy_at);
  KIT_FRAME_OPEN(LOBBY_CHAR_DESTROY_AT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::slt(count(reg(R_S0)), 1) == 0 && slot(reg(R_S0), reg(R_A1)) != 0) {
    reg(R_S1) = slot(reg(R_S0), reg(R_A1));
    reg(R_A0) = memory();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::model_pool_part0_blocks_free);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, lobby_char_list_remove);
    unlink(reg(R_S1));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S1)) + LOBBY_CHARACTER_VT_DESTROY));
    reg(R_A0) = memory() + MODEL_MEMORY_HEAP;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::heap_free);
  }
  KIT_FRAME_RETURN();
}

// 0x09adc250 lobby_chars_destroy_all: a0 the list; every character destroyed, the slots cleared
// in place and the count 0. 32-byte frame: s0 (the list) +0, s1 (the slot) +4, s2 (the
// character) +8, ra +12.
constexpr kit::frame_layout LOBBY_CHARS_DESTROY_ALL_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(lobby_chars_destroy_all) {
  KIT_ENTER(lobby_chars_destroy_all);
  KIT_FRAME_OPEN(LOBBY_CHARS_DESTROY_ALL_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; kit::slt(reg(R_S1), count(reg(R_S0))) != 0; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_S2) = slot(reg(R_S0), reg(R_S1));
    psp_store_u8(reg(R_S2) + LOBBY_CHARACTER_NEW_TALK_MARK, 0);
    DESTROY_CHARACTER(1, R_S2);
    psp_store_u32(reg(R_S0) + LOBBY_CHAR_LIST_SLOTS + 4 * reg(R_S1), 0);
  }
  psp_store_u32(reg(R_S0) + LOBBY_CHAR_LIST_COUNT, 0);
  KIT_FRAME_RETURN();
}

// 0x09adc948 lobby_char_list_destroy: a0 the list (0 none), a1 the delete flag (low 16 bits,
// signed); v0 the list. The characters stay. 16-byte frame: s0 (the list) +0, ra +4.
constexpr kit::frame_layout FRAME_OF_LOBBY_CHAR_LIST_DESTROY{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(lobby_char_list_destroy) {
  KIT_ENTER(lobby_char_list_destroy);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_CHAR_LIST_DESTROY);
  reg(R_S0) = reg(R_A0);
  if (reg(R_S0) != 0) {
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, 0);
    if (kit::as_signed(kit::sext16(reg(R_A1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, eboot::operator_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

// 0x09adc478 lobby_char_slot_active: a0 the list (not read), a1 the slot-rule index, a2 the kind
// (low 16 bits); v0 1 when that slot's character is present in the current lobby state. 32-byte
// frame: s0 (the index) +0, s1 (the kind) +4, s2 (the rule type) +8, ra +12.
constexpr kit::frame_layout LOBBY_CHAR_SLOT_ACTIVE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(lobby_char_slot_active) {
  KIT_ENTER(lobby_char_slot_active);
  KIT_FRAME_OPEN(LOBBY_CHAR_SLOT_ACTIVE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::area_id_list_find);
  {
    const u32 rules = psp_load_u32(PLACEMENT_TABLES + 4 * (reg(R_V0) & 0xFFFF));
    if (rules == 0) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_S2) = psp_load_u8(kit::add(rules, kit::mul(reg(R_S0), LOBBY_PLACEMENT_SIZE)) + LOBBY_PLACEMENT_TALK_ID);
  }
  {
    // The lobby state the rules compare.
    const u32 state = psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE);
    const u32 i = reg(R_S0);
    if (reg(R_S2) == 21 || reg(R_S2) == 25) {
      reg(R_V0) = state == 0;
    } else if (reg(R_S2) == 22) {
      reg(R_V0) = (i == 6 && state == 1) || (i == 1 && state == 0);
    } else if (reg(R_S2) == 23) {
      reg(R_V0) = (i == 7 && state == 2) || (i == 2 && state == 0);
    } else if (reg(R_S2) == 24) {
      reg(R_V0) = (i == 8 && state == 3) || (i == 3 && state == 0);
    } else if (reg(R_S2) == 26) {
      reg(R_V0) = (i == 1 && state == 5) || (i == 0 && state == 0);
    } else if (reg(R_S2) == 28 || reg(R_S2) == 32) {
      reg(R_V0) = 0;
    } else if (reg(R_S2) != 5 && reg(R_S2) != 7 && reg(R_S2) != 8 && reg(R_S2) != 27 && reg(R_S2) != 29) {
      reg(R_V0) = 1;
    } else {
      goto asks;
    }
    goto done;
  }
asks:
  // The rules that ask the progress flags or the event test.
  if (reg(R_S2) == 5) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 7;
    KIT_CALL_NOADDR(2, eboot::progress_flag_test);
    if (reg(R_V0) != 1) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = 93;
      KIT_CALL_NOADDR(3, eboot::progress_flag_test);
    }
    reg(R_V0) = reg(R_V0) == 1;
  } else if (reg(R_S2) == 7) {
    if (reg(R_S1) != KIND_139) {
      reg(R_V0) = 0;
      goto done;
    }
    psp_store_u8(psp_load_u32(MODE9_SCREEN_PTR), 0xFF);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 48;
    KIT_CALL_NOADDR(4, eboot::progress_flag_test);
    reg(R_V0) = reg(R_V0) == 1;
  } else if (reg(R_S2) == 8) {
    if (reg(R_S1) == KIND_139) {
      reg(R_V0) = 1;
    } else if (reg(R_S1) == KIND_66) {
      reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
      KIT_CALL_NOADDR(5, lobby_event_idle);
      reg(R_V0) = (reg(R_V0) & 0xFF) == 1 &&
                  psp_load_u8(psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_PHASE) == 1;
    } else {
      reg(R_V0) = 0;
    }
  } else if (reg(R_S2) == 27) {
    const u32 state = psp_load_u8(psp_load_u32(GAME_SUB_PROGRESS_PTR) + GAME_SUB_PROGRESS_AREA_SOUND_GATE);
    if (reg(R_S0) == 9 && state == 4) {
      reg(R_V0) = 1;
    } else if (reg(R_S0) == 5 && state == 0 &&
               (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_VARIANT_FLAGS) & RULE_VARIANT_BIT) != 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = 63;
      KIT_CALL_NOADDR(6, eboot::progress_flag_test);
      reg(R_V0) = reg(R_V0) != 1;
    } else {
      reg(R_V0) = 0;
    }
  } else {
    // Rule 29.
    if (reg(R_S1) != KIND_66 && reg(R_S1) != KIND_139) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 29;
    KIT_CALL_NOADDR(7, eboot::progress_flag_test);
    {
      const u32 mode = psp_load_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_PROGRESS_STAGE);
      if (reg(R_S1) == KIND_66) {
        reg(R_V0) = reg(R_V0) == 1 && mode != 1;
      } else {
        reg(R_V0) = reg(R_V0) == 1 ? mode == 2 : mode != 1;
      }
    }
  }
done:
  KIT_FRAME_RETURN();
}

#undef DESTROY_CHARACTER

}  // namespace game::lobby_task
