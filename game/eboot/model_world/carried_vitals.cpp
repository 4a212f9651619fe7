// Carried actor vitals: a target monster's starting vitals from the VitalsRecord kept in the
// GameState (or the game's default tables), the target's vitals written back at the quest's end,
// and whether the quest carries vitals at all.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vitals_record.h"

namespace game::eboot {

namespace {

// The vitals category of the running quest: 0-1 for quest numbers 10000..19999 by level 7,
// else 2-4 by levels 6 and 9.
u32 vitals_category(u32 quest_state) {
  const u32 quest = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA);
  const u32 level = psp_load_u8(psp_load_u32(quest_state + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_LEVEL);
  if (quest - 10000 < 10000) return level >= 7 ? 1 : 0;
  if (level < 6) return 2;
  return level < 9 ? 3 : 4;
}

u32 vitals_table_record(u32 category, u32 index) {
  return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SLOT_VALUES + GAME_STATE_SLOT_VALUE_CLASS_STRIDE * category +
         VITALS_RECORD_SIZE * index;
}

u32 default_vitals(u32 table, u32 category, u32 index) {
  return kit::sext16(psp_load_u16(table + 16 * category + 2 * index));
}

}  // namespace

// 0x088727cc actor_kind_setup_a: a0 QuestState, a1 actor of a carried kind. Frame of 16 bytes
// (ra +12, s0 +8 the QuestState, s1 +4 the actor).
constexpr kit::frame_layout ACTOR_KIND_SETUP_A_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(actor_kind_setup_a) {
  KIT_BEGIN(actor_kind_setup_a);
  KIT_FRAME_OPEN(ACTOR_KIND_SETUP_A_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(1, carried_kind_index);
  {
    const u32 qs = kit::reg(R_S0);
    const u32 actor = kit::reg(R_S1);
    const u32 index = kit::reg(R_V0) & 0xFF;
    const u32 category = vitals_category(qs);
    const u32 game_state = psp_load_u32(GAME_STATE_PTR);
    const u32 record = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1)
                           ? game_state + GAME_STATE_HOST_VITALS
                           : vitals_table_record(category, index);
    const u32 base = default_vitals(VITALS_BASE_TABLE, category, index);
    const u32 minimum = default_vitals(VITALS_MIN_TABLE, category, index);
    if (psp_load_u16(record + VITALS_RECORD_VALUE) == 0) psp_store_u16(record + VITALS_RECORD_VALUE, base);
    const u32 value = kit::sext16(psp_load_u16(record + VITALS_RECORD_VALUE));
    psp_store_u16(actor + GAME_ACTOR_HIT_POINTS_MAX, base);
    psp_store_u16(actor + GAME_ACTOR_HIT_POINTS, kit::slt(value, minimum) ? minimum : value);
    if (psp_load_u8(game_state + GAME_STATE_GALLERY_VISIT) == 0) {
      const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
      psp_store_u16(actor + GAME_ACTOR_CARRIED_BYTE, psp_load_u8(record + VITALS_RECORD_BYTE_A));
      psp_store_u8(qs + QUEST_CONTEXT_KIND_CONDITIONS + kind, psp_load_u16(actor + GAME_ACTOR_CARRIED_BYTE) & 0xFF);
      psp_store_u8(qs + QUEST_CONTEXT_KIND_VITALS_B + kind, psp_load_u8(record + VITALS_RECORD_BYTE_B));
      psp_store_u16(qs + QUEST_CONTEXT_RECORDED_HP, psp_load_u16(actor + GAME_ACTOR_HIT_POINTS));
      psp_store_u8(qs + QUEST_CONTEXT_TARGET_KIND, kind);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x08872980 actor_vitals_store: the target actor's vitals back into its table record (never
// the network-play record); a record whose vitals are gone is emptied. Frame of 16 bytes
// (ra +12, s0 +8 the QuestState).
KIT_BODY(actor_vitals_store) {
  KIT_BEGIN(actor_vitals_store);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + QUEST_CONTEXT_TARGET_KIND);
  KIT_CALL_NOADDR(1, carried_kind_index);
  if ((kit::reg(R_V0) & 0xFF) != CARRIED_KIND_NONE) {
    const u32 qs = kit::reg(R_S0);
    const u32 record = vitals_table_record(vitals_category(qs), kit::reg(R_V0) & 0xFF);
    const u32 target = psp_load_u32(qs + QUEST_CONTEXT_SECOND_MONSTER);
    const u32 kind = psp_load_u8(qs + QUEST_CONTEXT_TARGET_KIND);
    psp_store_u8(qs + QUEST_CONTEXT_KIND_CONDITIONS + kind, psp_load_u16(target + GAME_ACTOR_CARRIED_BYTE) & 0xFF);
    psp_store_u8(record + VITALS_RECORD_BYTE_A, psp_load_u8(qs + QUEST_CONTEXT_KIND_CONDITIONS + kind));
    psp_store_u8(record + VITALS_RECORD_BYTE_B, psp_load_u8(qs + QUEST_CONTEXT_KIND_VITALS_B + kind));
    psp_store_u16(record + VITALS_RECORD_VALUE, psp_load_u16(target + GAME_ACTOR_HIT_POINTS));
    psp_store_u16(qs + QUEST_CONTEXT_RECORDED_HP, psp_load_u16(target + GAME_ACTOR_HIT_POINTS));
    if (kit::slt(kit::sext16(psp_load_u16(record + VITALS_RECORD_VALUE)), 1)) {
      psp_store_u16(record + VITALS_RECORD_VALUE, 0);
      psp_store_u8(record + VITALS_RECORD_BYTE_A, 0);
      psp_store_u8(record + VITALS_RECORD_BYTE_B, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08873488 quest_vitals_carry_enabled: 1 when the quest carries vitals. Frame of 16 bytes
// (ra +12, s0 +8 the QuestState).
KIT_BODY(quest_vitals_carry_enabled) {
  KIT_BEGIN(quest_vitals_carry_enabled);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, roster_first_flagged);  // the lookup for id 0
  if (kit::reg(R_V0) != 0) {
    const u32 qs = kit::reg(R_S0);
    const u32 first_id = psp_load_u8(qs + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_KINDS);
    const bool enabled = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0 &&
                         psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_GALLERY_VISIT) == 0 &&
                         (psp_load_u32(qs + QUEST_CONTEXT_FLAGS) & (QUEST_CONTEXT_EXTRA_OBJECTS | QUEST_CONTEXT_NO_KIND_10)) == 0 &&
                         first_id != 7 && first_id != 50 && first_id != 55 && first_id != 58;
    kit::reg(R_V0) = enabled ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
