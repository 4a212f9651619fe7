// The em55 monster's own state block: the level and event counter, their exchange with a monster
// record (save, load, merge with the identity check), the empty and constant entries, and the
// actor class's destructor. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/em55_state_record.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 COUNTER_LIMIT = 10;
constexpr u32 SAVED_COUNTDOWN = 150;
constexpr u32 SPAWN_SLOT_MASK = 0x0F;

void mirror_counter(u32 value) { psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911, value); }

void save_to_record(u32 monster, u32 record) {
  psp_store_u8(record + EM55_STATE_RECORD_LEVEL, psp_load_u8(monster + EM55_MONSTER_LEVEL));
  psp_store_u8(record + EM55_STATE_RECORD_EVENT_COUNTER, psp_load_u8(monster + EM55_MONSTER_EVENT_COUNTER));
  psp_store_u16(monster + EM55_MONSTER_COUNTDOWN, SAVED_COUNTDOWN);
}

void load_from_record(u32 monster, u32 record) {
  psp_store_u8(monster + EM55_MONSTER_LEVEL, psp_load_u8(record + EM55_STATE_RECORD_LEVEL));
  psp_store_u8(monster + EM55_MONSTER_EVENT_COUNTER, psp_load_u8(record + EM55_STATE_RECORD_EVENT_COUNTER));
  mirror_counter(psp_load_u8(record + EM55_STATE_RECORD_EVENT_COUNTER));
}

}  // namespace

// 0x09d20658 em55_state_level_get: a0 the monster; v0 its level.
KIT_BODY(em55_state_level_get) {
  KIT_ENTER(em55_state_level_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + EM55_MONSTER_LEVEL);
  KIT_RETURN();
}

// 0x09d206c0 em55_empty_entry: returns at once.
KIT_BODY(em55_empty_entry) {
  KIT_ENTER(em55_empty_entry);
  KIT_RETURN();
}

// 0x09d206c8 em55_empty_routine_2: returns at once.
KIT_BODY(em55_empty_routine_2) {
  KIT_ENTER(em55_empty_routine_2);
  KIT_RETURN();
}

// 0x09d20b00 em55_return_zero: v0 = 0.
KIT_BODY(em55_return_zero) {
  KIT_ENTER(em55_return_zero);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d20b08 em55_event_counter_advance: a0 the monster. One step of the event counter (up to 10,
// the flag byte +284 of the play state set on reaching it), mirrored in the GameState; nothing
// while the monster is not controlled or in game modes 3 to 7. 16-byte frame: s0 (the block,
// monster + 1936) +8, ra +12.
constexpr kit::frame_layout EM55_EVENT_COUNTER_ADVANCE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_event_counter_advance) {
  KIT_BEGIN(em55_event_counter_advance);
  KIT_FRAME_OPEN(EM55_EVENT_COUNTER_ADVANCE_FRAME);
  reg(R_S0) = kit::add(reg(R_A0), EM55_MONSTER_LEVEL);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::record_mode46_check);
  if (reg(R_V0) != 0) goto done;
  {
    const u32 n = kit::sext8(psp_load_u8(reg(R_S0) + EM55_MONSTER_EVENT_COUNTER - EM55_MONSTER_LEVEL));
    if (kit::as_signed(n) >= static_cast<s32>(COUNTER_LIMIT)) goto done;
    psp_store_u8(reg(R_S0) + EM55_MONSTER_EVENT_COUNTER - EM55_MONSTER_LEVEL, kit::add(n, 1) & 0xFF);
  }
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + EM55_MONSTER_EVENT_COUNTER - EM55_MONSTER_LEVEL))) >=
      static_cast<s32>(COUNTER_LIMIT)) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(2, eboot::game_flag_byte284_set);
  }
  mirror_counter(psp_load_u8(reg(R_S0) + EM55_MONSTER_EVENT_COUNTER - EM55_MONSTER_LEVEL));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20b90 em55_state_level_set: a0 the monster, a1 the level; only while it is controlled.
KIT_BODY(em55_state_level_set) {
  KIT_ENTER(em55_state_level_set);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) != 0) psp_store_u8(reg(R_A0) + EM55_MONSTER_LEVEL, reg(R_A1) & 0xFF);
  KIT_RETURN();
}

// 0x09d20ba8 em55_state_level_differs: a0 the monster, a1 a level; v0 = 1 when its low byte is
// not the monster's level.
KIT_BODY(em55_state_level_differs) {
  KIT_ENTER(em55_state_level_differs);
  reg(R_V0) = (reg(R_A1) & 0xFF) != psp_load_u8(reg(R_A0) + EM55_MONSTER_LEVEL) ? 1 : 0;
  KIT_RETURN();
}

// The save entries (four of one code) and the load entries (three of one code): a0 the monster,
// a1 the record.
#define EM55_SAVE_ENTRY(F)                   \
  KIT_BODY(F) {                              \
    KIT_ENTER(F);                            \
    save_to_record(reg(R_A0), reg(R_A1));    \
    KIT_RETURN();                            \
  }
#define EM55_LOAD_ENTRY(F)                   \
  KIT_BODY(F) {                              \
    KIT_ENTER(F);                            \
    load_from_record(reg(R_A0), reg(R_A1));  \
    KIT_RETURN();                            \
  }

// 0x09d20bc0 em55_state_save_to_record
EM55_SAVE_ENTRY(em55_state_save_to_record)
// 0x09d20be0 psp_func_09D20BE0: the save again
EM55_SAVE_ENTRY(psp_func_09D20BE0)
// 0x09d20c00 psp_func_09D20C00: the save again
EM55_SAVE_ENTRY(psp_func_09D20C00)
// 0x09d20c20 psp_func_09D20C20: the save again
EM55_SAVE_ENTRY(psp_func_09D20C20)
// 0x09d20c40 em55_state_load_from_record
EM55_LOAD_ENTRY(em55_state_load_from_record)
// 0x09d20c60 psp_func_09D20C60: the load again
EM55_LOAD_ENTRY(psp_func_09D20C60)
// 0x09d20c80 psp_func_09D20C80: the load again
EM55_LOAD_ENTRY(psp_func_09D20C80)

// 0x09d20ca0 em55_state_merge_from_record: a0 the monster, a1 the record. Raises the level and
// the counter to the record's, mirrors the counter, and drops the level (and restarts the
// action) when the record's spawn slot names another area than the monster's. 16-byte frame:
// s0 (the monster) +0, s1 (the record) +4, s2 +8, ra +12.
constexpr kit::frame_layout EM55_STATE_MERGE_FROM_RECORD_FRAME{
    16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em55_state_merge_from_record) {
  KIT_BEGIN(em55_state_merge_from_record);
  KIT_FRAME_OPEN(EM55_STATE_MERGE_FROM_RECORD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + EM55_MONSTER_LEVEL) < psp_load_u8(reg(R_S1) + EM55_STATE_RECORD_LEVEL)) {
    psp_store_u8(reg(R_S0) + EM55_MONSTER_LEVEL, psp_load_u8(reg(R_S1) + EM55_STATE_RECORD_LEVEL));
  }
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + EM55_MONSTER_EVENT_COUNTER)),
               kit::sext8(psp_load_u8(reg(R_S1) + EM55_STATE_RECORD_EVENT_COUNTER)))) {
    psp_store_u8(reg(R_S0) + EM55_MONSTER_EVENT_COUNTER, psp_load_u8(reg(R_S1) + EM55_STATE_RECORD_EVENT_COUNTER));
  }
  mirror_counter(psp_load_u8(reg(R_S0) + EM55_MONSTER_EVENT_COUNTER));
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + EM55_STATE_RECORD_SPAWN_SLOT) & SPAWN_SLOT_MASK;
  KIT_CALL_NOADDR(1, eboot::game_state_byte_438032_get);
  if ((reg(R_V0) & 0xFFFF) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) {
    psp_store_u8(reg(R_S0) + EM55_MONSTER_LEVEL, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20d40 em55_actor_destructor: a0 the object, a1 the delete flag; v0 the object (0 for
// none). 16-byte frame: s0 (the flag) +4, s1 (the object) +8, ra +12.
constexpr kit::frame_layout EM55_ACTOR_DESTRUCTOR_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_actor_destructor) {
  KIT_BEGIN(em55_actor_destructor);
  KIT_FRAME_OPEN(EM55_ACTOR_DESTRUCTOR_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (reg(R_S1) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u32(reg(R_S1), EM55_ACTOR_VTABLE);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_base_destructor);
  if (kit::as_signed(kit::sext16(reg(R_S0) & 0xFFFF)) >= 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::empty_leaf_0886454c);
  }
  reg(R_V0) = reg(R_S1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
