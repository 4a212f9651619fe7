// The actor's score per player slot: events raise it by per-kind amounts below per-kind limits,
// 9,000 in the actor's area marks the player, and every update decays the scores.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/kind_score_entry.h"

namespace game::game_task {
namespace {

constexpr u32 PLAYER_ACTION_NO_GAIN = 3;
constexpr u32 MARK_SCORE = 9000;
constexpr u32 KEEP_SCORE = 30000;
constexpr u32 SLOTS = 4;

u32 params_of(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
u32 score_at(u32 actor, u32 slot) { return actor + GAME_ACTOR_NOTICE_SCORES + 4 * slot; }
bool active(u32 player) { return (psp_load_u32(player + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) != 0; }
bool same_area(u32 actor, u32 player) {
  return psp_load_u16(player + MODEL_OBJECT_AREA) == psp_load_u16(actor + GAME_ACTOR_AREA);
}
void mark(u32 actor, u32 slot) {
  psp_store_u8(actor + GAME_ACTOR_PLAYER_MASK_A, psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK_A) | kit::sll(1, slot));
  psp_store_u16(actor + GAME_ACTOR_CONTACT_TIMES + 2 * slot, psp_load_u16(params_of(actor) + ACTOR_KIND_PARAMS_CONTACT_TIME));
}
// Score s less the rate r, or 0 when r is not below s (signed).
void decay(u32 at, u32 rate) {
  const u32 s = psp_load_u32(at);
  psp_store_u32(at, kit::slt(rate, s) ? kit::sub(s, rate) : 0);
}

}  // namespace

// 0x09ad29f8 actor_player_score_add: a0 = actor, a1 = amount, a2 = limit, a3 = slot (low byte). The
// slot in s3, the limit in s2, the amount in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_PLAYER_SCORE_ADD_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_player_score_add) {
  KIT_BEGIN(actor_player_score_add);
  KIT_FRAME_OPEN(ACTOR_PLAYER_SCORE_ADD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) != 0 && active(reg(R_V0)) && psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_ACTION_GROUP) != PLAYER_ACTION_NO_GAIN) {
    const u32 at = score_at(reg(R_S0), reg(R_S3));
    const u32 t = kit::add(psp_load_u32(at), reg(R_S1));
    if (kit::slt(t, reg(R_S2))) psp_store_u32(at, t);
    if (!kit::slt(psp_load_u32(at), MARK_SCORE) && same_area(reg(R_S0), reg(R_V0))) mark(reg(R_S0), reg(R_S3));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2b18 actor_player_score_entry: a0 = actor, a1 = event kind, a2 = slot (low bytes); v0 = the
// kind's score entry for the event as the player's skills and state make it. The player in s3, the
// slot in s2, the event kind in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_PLAYER_SCORE_ENTRY_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_player_score_entry) {
  KIT_BEGIN(actor_player_score_entry);
  KIT_FRAME_OPEN(ACTOR_PLAYER_SCORE_ENTRY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S1) == 1) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = 16;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (reg(R_V0) == 1 ||
        (psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_KIND) == 12 && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 79)) {
      reg(R_S1) = 9;
    } else {
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(3, eboot::actor_halfword1260_kind_check);
      reg(R_S1) = reg(R_V0) == 1 ? 18 : 1;
    }
  } else if (reg(R_S1) >= 3 && reg(R_S1) <= 6) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = 16;
    KIT_CALL_NOADDR(4, eboot::player_skill_list_contains);
    if (reg(R_V0) == 1 ||
        (psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_KIND) == 12 && psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 79)) {
      reg(R_S1) = reg(R_S1) + 7;
    } else {
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = 15;
      KIT_CALL_NOADDR(5, eboot::player_skill_list_contains);
      if (reg(R_V0) == 1) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(6, player_action_class);
        if ((reg(R_V0) & 0xFF) == 0) reg(R_S1) = reg(R_S1) + 11;
      }
    }
  }
  reg(R_V0) = psp_load_u32(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_SCORE_TABLE) + KIND_SCORE_ENTRY_SIZE * reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2cf0 player_action_class: a1 = slot (low byte); v0 = 0, 1, 3 or 4 by the player's state
// class and flag word. The player in s0.
constexpr kit::frame_layout PLAYER_ACTION_CLASS_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_action_class) {
  KIT_BEGIN(player_action_class);
  KIT_FRAME_OPEN(PLAYER_ACTION_CLASS_FRAME);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  {
    const u32 m = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE);
    if (m == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0x0201020B;
      KIT_CALL_NOADDR(2, eboot::actor_flag_mask_test);
      reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
    } else if (m == 0 || m == 2 || m == 3) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0x02000200;
      KIT_CALL_NOADDR(3, eboot::actor_flag_mask_test);
      if (reg(R_V0) != 0) {
        reg(R_V0) = 4;
      } else {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 0x0001000B;
        KIT_CALL_NOADDR(4, eboot::actor_flag_mask_test);
        reg(R_V0) = reg(R_V0) != 0 ? 3 : 0;
      }
    } else {
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Entry e's amount and limit added to slot s1's score (s0 the actor).
#define SCORE_EVENT(N, KIND)                                     \
  reg(R_A0) = reg(R_S0);                                         \
  reg(R_A1) = KIND;                                              \
  reg(R_A2) = reg(R_S1);                                         \
  KIT_CALL_NOADDR(N##0, actor_player_score_entry);               \
  reg(R_A0) = reg(R_S0);                                         \
  reg(R_A1) = psp_load_u32(reg(R_V0) + KIND_SCORE_ENTRY_AMOUNT); \
  reg(R_A2) = psp_load_u32(reg(R_V0) + KIND_SCORE_ENTRY_LIMIT);  \
  reg(R_A3) = reg(R_S1);                                         \
  KIT_CALL_NOADDR(N##1, actor_player_score_add)

// 0x09ad2960 actor_player_counters_to_scores: a0 = actor. A changed counter +1154 + 2i is an event
// 1 of slot i. The slot in s1, the actor in s0; the slot loop 0x09ad2980.
constexpr kit::frame_layout ACTOR_PLAYER_COUNTERS_TO_SCORES_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_player_counters_to_scores, inner(0x09ad2980));
KIT_BODY(actor_player_counters_to_scores) {
  KIT_BEGIN(actor_player_counters_to_scores);
  KIT_FRAME_OPEN(ACTOR_PLAYER_COUNTERS_TO_SCORES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad2980);
  for (; reg(R_S1) < SLOTS; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) == 0) continue;
    {
      const u32 counter = psp_load_u16(reg(R_S0) + GAME_ACTOR_PLAYER_COUNTERS + 2 * reg(R_S1));
      if (counter == psp_load_u16(reg(R_S0) + GAME_ACTOR_COUNTERS_SEEN + 2 * reg(R_S1))) continue;
      psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTERS_SEEN + 2 * reg(R_S1), counter);
    }
    SCORE_EVENT(2, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad2dc0 actor_player_scores_tick: a0 = actor. The decay of the status-1 player, then per slot
// the decay and the update's events 2 and 8. The rate record in s3, the player in s2, the slot in
// s1, the actor in s0; the slot loop 0x09ad2ee4.
constexpr kit::frame_layout ACTOR_PLAYER_SCORES_TICK_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_player_scores_tick, inner(0x09ad2ee4));
KIT_BODY(actor_player_scores_tick) {
  KIT_BEGIN(actor_player_scores_tick);
  KIT_FRAME_OPEN(ACTOR_PLAYER_SCORES_TICK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = psp_load_u32(SCORE_DECAY_RATES +
                           4 * kit::sext8(psp_load_u8(params_of(reg(R_S0)) + ACTOR_KIND_PARAMS_DECAY_ROW)));
  reg(R_S1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER);
  if (reg(R_S1) != TARGET_NONE) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1) & 0x0F;
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1 && reg(R_V0) != 0) {
      const bool here = same_area(reg(R_S0), reg(R_V0)) && active(reg(R_V0));
      decay(score_at(reg(R_S0), reg(R_S1)), psp_load_u32(reg(R_S3) + (here ? 0 : 8)));
    }
  }
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad2ee4);
  for (; reg(R_S1) < SLOTS; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) == 0 || !active(reg(R_S2))) continue;
    {
      const u32 at = score_at(reg(R_S0), reg(R_S1));
      const bool kept = (psp_load_u8(reg(R_S0) + GAME_ACTOR_PLAYER_MASK) & kit::sll(1, reg(R_S1))) != 0 &&
                        (kit::slt(psp_load_u32(at), KEEP_SCORE) ||
                         psp_load_u8(reg(R_S0) + GAME_ACTOR_TARGET_PLAYER) == reg(R_S1));
      if (!kept) decay(at, psp_load_u32(reg(R_S3) + (same_area(reg(R_S0), reg(R_S2)) ? 4 : 12)));
    }
    if (psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_REQUEST) != 0) {
      const u32 stage = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
      const u32 number = psp_load_u16(MAP_VARIANT_TABLE + 2 * stage);
      const u32 a = number == 0xFFFF ? stage : number;
      const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
      if (!(a == 12 && (kind == 54 || kind == 60 || kind == 64 || kind == 65))) {
        SCORE_EVENT(3, 2);
      }
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0x10000;
    KIT_CALL_NOADDR(5, eboot::actor_flag_mask_test);
    if (reg(R_V0) != 0 && same_area(reg(R_S0), reg(R_S2))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 8;
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(6, actor_player_score_entry);
      reg(R_S4) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u32(reg(R_S4) + KIND_SCORE_ENTRY_AMOUNT);
      reg(R_A2) = psp_load_u32(reg(R_S4) + KIND_SCORE_ENTRY_LIMIT);
      reg(R_A3) = reg(R_S1);
      KIT_CALL_NOADDR(7, actor_player_score_add);
      if (psp_load_u32(reg(R_S4) + KIND_SCORE_ENTRY_AMOUNT) != 0) mark(reg(R_S0), reg(R_S1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
