// Small look-ups other game_sub code and the task and monster overlays call: the n-th object
// from the newest end of the ObjectManager's list, flagging the newest object with an id, the
// group of a kind byte, and three tables of game_sub's data. They keep no state.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/object_factories/object_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 VARIANT_RECORD_SIZE = 12;
constexpr u32 VARIANT_RECORD_COUNT = 37;
constexpr u32 ID_ENTRY_SIZE = 6;

}  // namespace

// 0x09c33980 managed_objects_nth: a0 manager, a1 n (s32); v0 the object n places older than
// the newest (the newest for n <= 0), or 0 for n >= the count or a list that ends first.
KIT_BODY(managed_objects_nth) {
  KIT_ENTER(managed_objects_nth);
  const u32 n = kit::reg(R_A1);
  kit::reg(R_V0) = 0;
  if (kit::slt(n, psp_load_u32(kit::reg(R_A0) + OBJECT_MANAGER_COUNT))) {
    u32 object = psp_load_u32(kit::reg(R_A0) + OBJECT_MANAGER_TAIL);
    if (kit::as_signed(n) > 0) {
      for (u32 step = 0; step < n && object != 0; ++step) object = psp_load_u32(object + MANAGED_OBJECT_PREV);
    }
    kit::reg(R_V0) = object;
  }
  KIT_RETURN();
}

// 0x09c34250 kind_group: a1 kind byte (a0 not read); v0 its group, 7, 6, 2 or 0.
KIT_BODY(kind_group) {
  KIT_ENTER(kind_group);
  const u32 kind = kit::reg(R_A1) & 0xFF;
  if (kind == 87 || kind == 67 || kind == 73 || kind == 66 || kind == 55 || kind == 86 || kind == 48) {
    kit::reg(R_V0) = 7;
  } else if (kind == 34 || kind == 8) {
    kit::reg(R_V0) = 6;
  } else if (kind == 56 || kind == 24 || kind == 80 || kind == 19) {
    kit::reg(R_V0) = 2;
  } else {
    kit::reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// 0x09c34320 table_word_by_state_id: a1 where the word goes (a0 not read); the word of the
// current area id's entry.
KIT_BODY(table_word_by_state_id) {
  KIT_ENTER(table_word_by_state_id);
  const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  psp_store_u32(kit::reg(R_A1), psp_load_u32(STATE_ID_WORDS + 4 * psp_load_u8(AREA_GROUPS + area)));
  KIT_RETURN();
}

// 0x09c34360 variant_record_find: a1 id (low 16 bits; a0 not read); v0 the first of the 37
// VariantRecords with that id, or 0.
KIT_BODY(variant_record_find) {
  KIT_ENTER(variant_record_find);
  kit::reg(R_V0) = 0;
  for (u32 i = 0; i < VARIANT_RECORD_COUNT; ++i) {
    const u32 record = VARIANT_RECORDS + VARIANT_RECORD_SIZE * i;
    if (psp_load_u16(record) == (kit::reg(R_A1) & 0xFFFF)) {
      kit::reg(R_V0) = record;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09c343b0 id_entry_find: a1 id (low 16 bits; a0 not read); v0 the first IdEntry with that
// id before the one with id 0, or 0.
KIT_BODY(id_entry_find) {
  KIT_ENTER(id_entry_find);
  kit::reg(R_V0) = 0;
  for (u32 entry = ID_ENTRIES; psp_load_u16(entry) != 0; entry += ID_ENTRY_SIZE) {
    if (psp_load_u16(entry) == (kit::reg(R_A1) & 0xFFFF)) {
      kit::reg(R_V0) = entry;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09c343f0 managed_object_flag_by_id: a0 manager, a1 id word; sets flag 0x08 of the newest
// listed object with that id.
KIT_BODY(managed_object_flag_by_id) {
  KIT_ENTER(managed_object_flag_by_id);
  if (psp_load_u32(kit::reg(R_A0) + OBJECT_MANAGER_COUNT) != 0) {
    for (u32 object = psp_load_u32(kit::reg(R_A0) + OBJECT_MANAGER_TAIL); object != 0;
         object = psp_load_u32(object + MANAGED_OBJECT_PREV)) {
      if (psp_load_u32(object + MANAGED_OBJECT_ID) == kit::reg(R_A1)) {
        psp_store_u32(object + MANAGED_OBJECT_FLAGS, psp_load_u32(object + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_SUPERSEDED);
        break;
      }
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
