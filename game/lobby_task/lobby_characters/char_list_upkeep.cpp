// The village characters' list upkeep: the list's callback run when it has one, the render pass
// over the memory object's list 7 (where the village characters live), and the list's update,
// reaping, appending and removing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_object.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_char_list.h"

namespace game::lobby_task {
namespace {

// The memory object's object list of the village characters.
constexpr u32 CHARACTER_OBJECT_LIST = 7;
// LobbyCharacter FLAGS bit 0: the character stays alive (a clear bit is reaped).
constexpr u32 FLAG_ALIVE = 1;

u32 count(u32 list) { return psp_load_u32(list + LOBBY_CHAR_LIST_COUNT); }
u32 slot_at(u32 list, u32 i) { return list + LOBBY_CHAR_LIST_SLOTS + 4 * i; }

}  // namespace

// 0x09adb208 pmf_invoke_if_set: a0 a pointer-to-member record (the character list, whose
// callback is at +0). 16-byte frame: s0 +8, ra +12. The callback runs on the record itself:
// member_function_pointer_call takes it in both a0 and t9.
constexpr kit::frame_layout PMF_INVOKE_IF_SET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(pmf_invoke_if_set);
KIT_BODY(pmf_invoke_if_set) {
  KIT_BEGIN(pmf_invoke_if_set);
  KIT_FRAME_OPEN(PMF_INVOKE_IF_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_T9) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adb240 lobby_chars_draw: a0 ignored. The render pass over the village characters' object
// list: a tail call of the list pass with the memory object and list 7.
KIT_ENTRIES(lobby_chars_draw);
KIT_BODY(lobby_chars_draw) {
  KIT_BEGIN(lobby_chars_draw);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = CHARACTER_OBJECT_LIST;
  KIT_TAIL(eboot::model_pool_list_submit);
  KIT_END();
}

// 0x09adb250 lobby_char_list_update: a0 the list. 32-byte frame: the three callback words are
// copied to +0..+11 for the test, s0 +24, ra +28. An all-zero record in the module data keeps
// the list's current callback.
constexpr kit::frame_layout FRAME_OF_LOBBY_CHAR_LIST_UPDATE{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_ENTRIES(lobby_char_list_update);
KIT_BODY(lobby_char_list_update) {
  KIT_BEGIN(lobby_char_list_update);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_CHAR_LIST_UPDATE);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + LOBBY_CHAR_LIST_UPDATE_WORD, 0);
  KIT_CALL_NOADDR(1, lobby_char_list_reap);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(CHAR_LIST_CALLBACK + k));
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_u32(reg(R_S0) + LOBBY_CHAR_LIST_CALLBACK + k, psp_load_u32(reg(R_SP) + k));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adb2c8 lobby_char_list_reap: a0 the list. 16-byte frame: s0 +0 (the list), s1 +4 (the
// slot number), s2 +8, ra +12. Every object of list 7 first runs its virtual method +20; then each
// character whose alive bit is clear is destroyed (the later ones move down a slot, so the same
// slot is looked at again). The count is read afresh at every step.
constexpr kit::frame_layout FRAME_OF_LOBBY_CHAR_LIST_REAP{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_char_list_reap);
KIT_BODY(lobby_char_list_reap) {
  KIT_BEGIN(lobby_char_list_reap);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_CHAR_LIST_REAP);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = CHARACTER_OBJECT_LIST;
  KIT_CALL_NOADDR(1, eboot::model_pool_list_call_slot20);
  reg(R_S1) = 0;
  while (kit::as_signed(reg(R_S1)) < kit::as_signed(count(reg(R_S0)))) {
    reg(R_S2) = psp_load_u32(slot_at(reg(R_S0), reg(R_S1)));
    if ((psp_load_u32(reg(R_S2) + LOBBY_CHARACTER_FLAGS) & FLAG_ALIVE) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, lobby_char_destroy_at);
    } else {
      reg(R_S1) = kit::add(reg(R_S1), 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adb350 lobby_char_list_add: a0 the list, a1 a character. A full list refuses it: the
// character keeps its slot byte.
KIT_BODY(lobby_char_list_add) {
  KIT_ENTER(lobby_char_list_add);
  const u32 list = reg(R_A0), n = count(list);
  if (kit::as_signed(n) < static_cast<s32>(LOBBY_CHAR_LIST_CAPACITY)) {
    psp_store_u32(slot_at(list, n), reg(R_A1));
    psp_store_u8(reg(R_A1) + MODEL_OBJECT_SLOT, n & 0xFF);
    psp_store_u32(list + LOBBY_CHAR_LIST_COUNT, kit::add(n, 1));
  }
  KIT_RETURN();
}

// 0x09adb388 lobby_char_list_remove: a0 the list, a1 a character. Where a slot holds it, the later
// pointers move down one, the last used slot is cleared and the count drops by one; the walk goes
// on with the next slot number.
KIT_BODY(lobby_char_list_remove) {
  KIT_ENTER(lobby_char_list_remove);
  const u32 list = reg(R_A0), who = reg(R_A1);
  for (u32 i = 0; kit::as_signed(i) < kit::as_signed(count(list)); ++i) {
    if (psp_load_u32(slot_at(list, i)) != who) continue;
    const u32 n = count(list);
    for (u32 j = i + 1; kit::as_signed(j) < kit::as_signed(n); ++j) {
      psp_store_u32(slot_at(list, j - 1), psp_load_u32(slot_at(list, j)));
    }
    psp_store_u32(slot_at(list, kit::sub(n, 1)), 0);
    psp_store_u32(list + LOBBY_CHAR_LIST_COUNT, kit::sub(n, 1));
  }
  KIT_RETURN();
}

}  // namespace game::lobby_task
