// The TaskContext's registries: adding, removing, clearing and ticking their pointers, the reset of
// all four with the turn counter, and the actors' notice of a set-3 record's player.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/kind_score_entry.h"
#include "game_records/game_task/notice_record.h"

namespace game::game_task {
namespace {

constexpr u32 PLAYER_ACTION_AWAY = 3;
constexpr u32 NOTICE_CODE = 7;

// a0 = TaskContext, a1 = pointer; t0 the slot index through the loop.
bool set_full(u32 count_field, bool signed_count) {
  const u32 count = psp_load_u8(reg(R_A0) + count_field);
  return signed_count ? !kit::slt(kit::sext8(count), TASK_ACTOR_SLOTS_LIST_SLOTS) : count >= TASK_ACTOR_SLOTS_LIST_SLOTS;
}
void set_store(u32 set, u32 count_field) {
  psp_store_u32(reg(R_A0) + set + 4 * reg(R_T0), reg(R_A1));
  psp_store_u8(reg(R_A0) + count_field, psp_load_u8(reg(R_A0) + count_field) + 1);
  reg(R_V0) = 1;
}
void set_remove_at(u32 set, u32 count_field) {
  if (word(reg(R_A0) + set + 4 * reg(R_T0)) == reg(R_A1)) {
    psp_store_u32(reg(R_A0) + set + 4 * reg(R_T0), 0);
    psp_store_u8(reg(R_A0) + count_field, psp_load_u8(reg(R_A0) + count_field) - 1);
  }
}
void set_tick_at(u32 set, u32 count_field) {
  const u32 record = word(reg(R_A0) + set + 4 * reg(R_T0));
  if (record == 0) return;
  const u32 left = kit::sub(psp_load_u16(record + NOTICE_RECORD_FRAMES), 1);
  psp_store_u16(record + NOTICE_RECORD_FRAMES, left);
  if (!kit::slt(0, kit::sext16(left & 0xFFFF))) {
    psp_store_u32(reg(R_A0) + set + 4 * reg(R_T0), 0);
    psp_store_u8(reg(R_A0) + count_field, psp_load_u8(reg(R_A0) + count_field) - 1);
  }
}

}  // namespace

// An add: a0 = TaskContext, a1 = pointer; v0 = 1 when stored in the first empty slot, 0 when the
// set is full. Loop head HEAD (t0 the slot), EXIT the "not stored" return.
#define TASK_SET_ADD(F, SET, COUNT, SIGNED, HEAD, EXIT)           \
  KIT_ENTRIES(F, inner(HEAD), inner(EXIT));                       \
  KIT_BODY(F) {                                                   \
    KIT_BEGIN(F);                                                 \
    if (set_full(COUNT, SIGNED)) goto not_stored;                 \
    reg(R_T0) = 0;                                                \
    KIT_LABEL(HEAD);                                              \
    for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) \
      if (word(reg(R_A0) + (SET) + 4 * reg(R_T0)) == 0) {         \
        set_store(SET, COUNT);                                    \
        KIT_RETURN();                                             \
      }                                                           \
    KIT_LABEL(EXIT);                                              \
  not_stored:                                                     \
    reg(R_V0) = 0;                                                \
    KIT_RETURN();                                                 \
    KIT_END();                                                    \
  }

// A remove: a0 = TaskContext, a1 = pointer; empties every slot holding it. Loop head HEAD (t0).
#define TASK_SET_REMOVE(F, SET, COUNT, HEAD)                                                \
  KIT_ENTRIES(F, inner(HEAD));                                                              \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    reg(R_T0) = 0;                                                                          \
    KIT_LABEL(HEAD);                                                                        \
    for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) set_remove_at(SET, COUNT); \
    KIT_RETURN();                                                                           \
    KIT_END();                                                                              \
  }

// A tick: a0 = TaskContext; counts each record's frames down and drops those at 0 or less. Loop
// head HEAD (t0).
#define TASK_SET_TICK(F, SET, COUNT, HEAD)                                                \
  KIT_ENTRIES(F, inner(HEAD));                                                            \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    reg(R_T0) = 0;                                                                        \
    KIT_LABEL(HEAD);                                                                      \
    for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) set_tick_at(SET, COUNT); \
    KIT_RETURN();                                                                         \
    KIT_END();                                                                            \
  }

// 0x09ab34a0 task_set0_add
TASK_SET_ADD(task_set0_add, TASK_ACTOR_SLOTS_AREA_POINTS, TASK_ACTOR_SLOTS_AREA_POINT_COUNT, true, 0x09ab34bc, 0x09ab34f8)
// 0x09ab36e8 task_set1_add
TASK_SET_ADD(task_set1_add, TASK_ACTOR_SLOTS_EFFECTS, TASK_ACTOR_SLOTS_EFFECT_COUNT, false, 0x09ab3704, 0x09ab3740)
// 0x09ab3748 task_set2_add
TASK_SET_ADD(task_set2_add, TASK_ACTOR_SLOTS_OBJECTS_A, TASK_ACTOR_SLOTS_OBJECTS_A_COUNT, false, 0x09ab3764, 0x09ab37a0)

// 0x09ab3460 task_set0_remove
TASK_SET_REMOVE(task_set0_remove, TASK_ACTOR_SLOTS_AREA_POINTS, TASK_ACTOR_SLOTS_AREA_POINT_COUNT, 0x09ab3468)
// 0x09ab3ac8 task_set1_remove
TASK_SET_REMOVE(task_set1_remove, TASK_ACTOR_SLOTS_EFFECTS, TASK_ACTOR_SLOTS_EFFECT_COUNT, 0x09ab3ad0)
// 0x09ab3b08 task_set2_remove
TASK_SET_REMOVE(task_set2_remove, TASK_ACTOR_SLOTS_OBJECTS_A, TASK_ACTOR_SLOTS_OBJECTS_A_COUNT, 0x09ab3b10)
// 0x09ab3b48 task_set3_remove
TASK_SET_REMOVE(task_set3_remove, TASK_ACTOR_SLOTS_OBJECTS_B, TASK_ACTOR_SLOTS_OBJECTS_B_COUNT, 0x09ab3b50)

// 0x09ab3840 task_set2_tick
TASK_SET_TICK(task_set2_tick, TASK_ACTOR_SLOTS_OBJECTS_A, TASK_ACTOR_SLOTS_OBJECTS_A_COUNT, 0x09ab3848)
// 0x09ab3898 task_set3_tick
TASK_SET_TICK(task_set3_tick, TASK_ACTOR_SLOTS_OBJECTS_B, TASK_ACTOR_SLOTS_OBJECTS_B_COUNT, 0x09ab38a0)

#undef TASK_SET_ADD
#undef TASK_SET_REMOVE
#undef TASK_SET_TICK

// 0x09ab37a8 task_set3_add: a0 = TaskContext, a1 = NoticeRecord; as the other adds, but the actors
// notice the record's player before it is stored. The slot in s2, the record in s1, the context in
// s0. Loop head 0x09ab37e0, "not stored" 0x09ab3828.
constexpr kit::frame_layout TASK_SET3_ADD_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(task_set3_add, inner(0x09ab37e0), inner(0x09ab3828));
KIT_BODY(task_set3_add) {
  KIT_BEGIN(task_set3_add);
  KIT_FRAME_OPEN(TASK_SET3_ADD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + TASK_ACTOR_SLOTS_OBJECTS_B_COUNT) >= TASK_ACTOR_SLOTS_LIST_SLOTS) goto not_stored;
  reg(R_S2) = 0;
  KIT_LABEL(0x09ab37e0);
  for (; reg(R_S2) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_S2) = reg(R_S2) + 1) {
    if (word(reg(R_S0) + TASK_ACTOR_SLOTS_OBJECTS_B + 4 * reg(R_S2)) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, task_notice_players);
      psp_store_u32(reg(R_S0) + TASK_ACTOR_SLOTS_OBJECTS_B + 4 * reg(R_S2), reg(R_S1));
      psp_store_u8(reg(R_S0) + TASK_ACTOR_SLOTS_OBJECTS_B_COUNT, psp_load_u8(reg(R_S0) + TASK_ACTOR_SLOTS_OBJECTS_B_COUNT) + 1);
      reg(R_V0) = 1;
      goto done;
    }
  }
  KIT_LABEL(0x09ab3828);
not_stored:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab3500 task_set0_clear: a0 = TaskContext; every set-0 slot and the count to 0. Loop head
// 0x09ab3508 (t0 the slot).
KIT_ENTRIES(task_set0_clear, inner(0x09ab3508));
KIT_BODY(task_set0_clear) {
  KIT_BEGIN(task_set0_clear);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab3508);
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) psp_store_u32(reg(R_A0) + TASK_ACTOR_SLOTS_AREA_POINTS + 4 * reg(R_T0), 0);
  psp_store_u8(reg(R_A0) + TASK_ACTOR_SLOTS_AREA_POINT_COUNT, 0);
  KIT_RETURN();
  KIT_END();
}

// 0x09ab35f0 task_sets_reset: a0 = TaskContext; sets 1 to 3 (the loop at 0x09ab3640, t0 the word),
// set 0 as task_set0_clear does (its loop at 0x09ab3678, t0 the slot), the counts and the turn
// counter.
KIT_ENTRIES(task_sets_reset, inner(0x09ab3640), inner(0x09ab3678));
KIT_BODY(task_sets_reset) {
  KIT_BEGIN(task_sets_reset);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab3640);
  for (; reg(R_T0) < 3 * TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) psp_store_u32(reg(R_A0) + TASK_ACTOR_SLOTS_EFFECTS + 4 * reg(R_T0), 0);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab3678);
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) psp_store_u32(reg(R_A0) + TASK_ACTOR_SLOTS_AREA_POINTS + 4 * reg(R_T0), 0);
  psp_store_u8(reg(R_A0) + TASK_ACTOR_SLOTS_AREA_POINT_COUNT, 0);
  psp_store_u8(reg(R_A0) + TASK_ACTOR_SLOTS_OBJECTS_B_COUNT, 0);
  psp_store_u8(reg(R_A0) + TASK_ACTOR_SLOTS_OBJECTS_A_COUNT, 0);
  psp_store_u8(reg(R_A0) + TASK_ACTOR_SLOTS_EFFECT_COUNT, 0);
  psp_store_u8(reg(R_A0) + TASK_ACTOR_SLOTS_TURN_COUNTER, 0);
  KIT_RETURN();
  KIT_END();
}

// 0x09ab36d0 task_turn_counter_next: a0 = TaskContext; v0 = the counter raised by 1 (a byte).
KIT_BODY(task_turn_counter_next) {
  KIT_ENTER(task_turn_counter_next);
  reg(R_V0) = (psp_load_u8(reg(R_A0) + TASK_ACTOR_SLOTS_TURN_COUNTER) + 1) & 0xFF;
  psp_store_u8(reg(R_A0) + TASK_ACTOR_SLOTS_TURN_COUNTER, reg(R_V0));
  KIT_RETURN();
}

// 0x09ab38f0 task_notice_players: a0 = TaskContext, a1 = NoticeRecord; every live task actor in the
// area of the record's player notices that player. The actor in s3, the slot in s2, the record in
// s1, the context in s0. Loop head 0x09ab3924.
constexpr kit::frame_layout TASK_NOTICE_PLAYERS_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(task_notice_players, inner(0x09ab3924));
KIT_BODY(task_notice_players) {
  KIT_BEGIN(task_notice_players);
  KIT_FRAME_OPEN(TASK_NOTICE_PLAYERS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  KIT_LABEL(0x09ab3924);
  for (; reg(R_S2) < TASK_ACTOR_SLOTS_COUNT; reg(R_S2) = reg(R_S2) + 1) {
    reg(R_S3) = word(reg(R_S0) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S2));
    if (reg(R_S3) == 0 || (word(reg(R_S3) + GAME_ACTOR_FLAGS) & GAME_ACTOR_LIVE) == 0) continue;
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1) + NOTICE_RECORD_PLAYER);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) == 0) continue;
    if (psp_load_u16(reg(R_S3) + GAME_ACTOR_AREA) != psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_AREA)) continue;
    if (psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_ACTION_GROUP) == PLAYER_ACTION_AWAY) continue;
    {
      const u32 player = psp_load_u8(reg(R_S1) + NOTICE_RECORD_PLAYER);
      const u32 kind = psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE);
      psp_store_u8(reg(R_S3) + GAME_ACTOR_PLAYER_MASK_A,
                   psp_load_u8(reg(R_S3) + GAME_ACTOR_PLAYER_MASK_A) | kit::sll(1, player));
      psp_store_u16(reg(R_S3) + GAME_ACTOR_CONTACT_TIMES + 2 * player,
                    psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_CONTACT_TIME));
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = NOTICE_CODE;
      reg(R_A2) = player;
    }
    KIT_CALL_NOADDR(2, actor_notice_entry);
    reg(R_A1) = word(reg(R_V0) + KIND_SCORE_ENTRY_AMOUNT);
    reg(R_A2) = word(reg(R_V0) + KIND_SCORE_ENTRY_LIMIT);
    reg(R_A0) = reg(R_S3);
    reg(R_A3) = psp_load_u8(reg(R_S1) + NOTICE_RECORD_PLAYER);
    KIT_CALL_NOADDR(3, actor_notice_accumulate);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
