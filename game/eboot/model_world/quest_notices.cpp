// Count notices shown once per threshold, the actors' mood bytes kept inside their bands, and the
// check over the first two entries of the entry table.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

namespace {

constexpr u32 THRESHOLDS[] = {2, 3, 6, 11, 21};  // flag byte and table i for THRESHOLDS[i]

constexpr u32 LARGE_CLASS_0[] = {73, 66, 57, 56, 24, 23, 19, 9};
constexpr u32 LARGE_CLASS_1[] = {70, 69, 63, 62, 61, 35, 34, 30, 25, 16, 13, 12, 5, 4, 3};
constexpr u32 SMALL_CLASS_0[] = {80, 79, 87, 86, 67, 48};

template <u32 N>
bool id_in(u32 id, const u32 (&ids)[N]) {
  for (u32 x : ids) {
    if (x == id) return true;
  }
  return false;
}

}  // namespace

// 0x08873044 milestone_notice: a0 QuestState, a1 id, a2 previous count, a3 new count. Frame of
// 32 bytes: ra +28, s0 +24 the QuestState, s1 +20 the class, s2 +16 and s3 +12 the counts, s4 +8
// the threshold index, s5 +4 the last index of the set.
constexpr kit::frame_layout MILESTONE_NOTICE_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}, {R_S5, 4}}};
KIT_BODY(milestone_notice) {
  KIT_BEGIN(milestone_notice);
  if (psp_load_u32(kit::reg(R_A0) + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) KIT_RETURN();
  KIT_FRAME_OPEN(MILESTONE_NOTICE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  {
    const u32 id = kit::reg(R_A1) & 0xFF;
    if (id_in(id, LARGE_CLASS_0)) {
      kit::reg(R_S1) = 0, kit::reg(R_S4) = 4, kit::reg(R_S5) = 2;
    } else if (id_in(id, LARGE_CLASS_1)) {
      kit::reg(R_S1) = 1, kit::reg(R_S4) = 4, kit::reg(R_S5) = 2;
    } else if (id_in(id, SMALL_CLASS_0)) {
      kit::reg(R_S1) = 0, kit::reg(R_S4) = 1, kit::reg(R_S5) = 0;
    } else {
      kit::reg(R_S1) = 1, kit::reg(R_S4) = 1, kit::reg(R_S5) = 0;
    }
  }
  for (;; kit::reg(R_S4) -= 1) {
    {
      const u32 t = THRESHOLDS[kit::reg(R_S4)];
      const u32 flag = kit::reg(R_S0) + QUEST_CONTEXT_NOTICE_FLAGS + kit::reg(R_S4);
      const bool fires = !kit::slt(kit::reg(R_S3), t) && kit::slt(kit::reg(R_S2), t) && psp_load_u8(flag) == 0;
      if (fires) {
        psp_store_u8(flag, 1);
        const u32 w = psp_load_u32(NOTICE_TABLE_2 + 4 * kit::reg(R_S4) + NOTICE_TABLE2_CLASS_STRIDE * kit::reg(R_S1));
        kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        kit::reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * w);
      }
      if (!fires) goto next;
    }
    KIT_CALL_NOADDR(1, game_data_table0_record);
    kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(2, ui_request_push_word);
  next:
    if (kit::reg(R_S4) == kit::reg(R_S5)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08872cc0 band_step_clamped: a1 value, a2 step (both s8); v0 = value + step (as s8) kept in
// the value's band of eight (negative values count as the band 24-31).
KIT_BODY(band_step_clamped) {
  KIT_ENTER(band_step_clamped);
  const u32 value = kit::sext8(kit::reg(R_A1));
  u32 lo = 24;
  if (kit::slt(value, 8) && !kit::slt(value, 0)) {
    lo = 0;
  } else if (kit::slt(value, 16) && !kit::slt(value, 0)) {
    lo = 8;
  } else if (kit::slt(value, 24) && !kit::slt(value, 0)) {
    lo = 16;
  }
  const u32 hi = lo + 7;
  u32 next = kit::sext8(value + kit::sext8(kit::reg(R_A2)));
  if (kit::slt(next, lo)) next = lo;
  if (kit::slt(hi, next)) next = hi;
  kit::reg(R_V0) = next;
  KIT_RETURN();
}

// 0x08872bfc mood_byte_step: a0 QuestState, a1 mood byte address; one random step from the
// step table. Frame of 16 bytes: ra +12, s0 +8 the QuestState, s1 +4 the byte, s2 +0 the table.
constexpr kit::frame_layout MOOD_BYTE_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_BODY(mood_byte_step) {
  KIT_BEGIN(mood_byte_step);
  if (psp_load_u32(kit::reg(R_A0) + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_MOODS_OFF) KIT_RETURN();
  KIT_FRAME_OPEN(MOOD_BYTE_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = MOOD_STEP_DATA_FLAG;
  KIT_CALL_NOADDR(1, player_list5_contains_any);  // the data flag's test
  kit::reg(R_S2) = kit::reg(R_V0) != 0 ? MOOD_STEPS_FLAG_29 : MOOD_STEPS;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, quest_rng_next);
  kit::divu(kit::reg(R_V0), MOOD_STEP_COUNT);
  kit::reg(R_A1) = kit::sext8(psp_load_u8(kit::reg(R_S1)));
  kit::reg(R_A2) = kit::sext8(psp_load_u8(kit::reg(R_S2) + guest_regs.hi));
  KIT_CALL_NOADDR(3, band_step_clamped);
  psp_store_u8(kit::reg(R_S1), kit::reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08872fb8 actor_mood_from_targets: a0 QuestState, a1 actor. The mood of the target record
// the actor belongs to, stepped once; the default mood otherwise. Frame of 16 bytes (ra +12).
constexpr kit::frame_layout ACTOR_MOOD_FROM_TARGETS_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_mood_from_targets) {
  KIT_BEGIN(actor_mood_from_targets);
  {
    const u32 qs = kit::reg(R_A0);
    const u32 actor = kit::reg(R_A1);
    const u32 side = psp_load_u16(actor + GAME_ACTOR_TASK_SLOT);
    u32 match = 0;
    if (side < 2) {
      const u32 target = qs + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE * side;
      for (u32 i = 0; i < MONSTER_QUEUE_ENTRY_COUNT && match == 0; ++i) {
        const u32 q = psp_load_u32(target + MONSTER_QUEUE_DEFINITIONS + 4 * i);
        if (q != 0 && psp_load_u16(q + PLACEMENT_RECORD_SERIAL) == psp_load_u16(actor + GAME_ACTOR_IDENTITY)) match = q;
      }
    }
    if (match == 0) {
      psp_store_u8(actor + GAME_ACTOR_RANK_ROW, psp_load_u8(qs + QUEST_CONTEXT_DEFAULT_MOOD));
      KIT_RETURN();
    }
    psp_store_u8(actor + GAME_ACTOR_RANK_ROW, psp_load_u8(match + PLACEMENT_RECORD_RANK_ROW));
    kit::reg(R_A1) = actor + GAME_ACTOR_RANK_ROW;
  }
  KIT_FRAME_OPEN(ACTOR_MOOD_FROM_TARGETS_FRAME);
  KIT_CALL_NOADDR(1, mood_byte_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08872f0c quest_entries_done: a0 QuestState; 1 when neither of the first two entries still
// wants more for its own id. Frame of 32 bytes: ra +28, s0 +24 the entry index, s1 +20 the best
// shortfall, s2 +16 the QuestState, s3 +12 the id, s4 +8 the entry's value; the loop head is
// an entry.
constexpr kit::frame_layout QUEST_ENTRIES_DONE_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_ENTRIES(quest_entries_done, inner(0x08872f38));
KIT_BODY(quest_entries_done) {
  KIT_BEGIN(quest_entries_done);
  KIT_FRAME_OPEN(QUEST_ENTRIES_DONE_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = 0;
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x08872f38);
  while (kit::reg(R_S0) < 2) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, slot8_entry_id);
    kit::reg(R_S3) = kit::reg(R_V0);
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = kit::reg(R_S3);
    kit::reg(R_A2) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, slot8_entry_value_if_id);
    if (!kit::slt(kit::reg(R_V0), 0)) {
      kit::reg(R_S4) = kit::reg(R_V0);
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = kit::reg(R_S3);
      KIT_CALL_NOADDR(3, objective_item_count);  // the count for the id
      kit::reg(R_V0) = kit::reg(R_S4) - kit::reg(R_V0);
      if (kit::slt(kit::reg(R_S1), kit::reg(R_V0))) kit::reg(R_S1) = kit::reg(R_V0);
    }
    kit::reg(R_S0) += 1;
  }
  kit::reg(R_V0) = kit::slt(0, kit::reg(R_S1)) ? 0 : 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
