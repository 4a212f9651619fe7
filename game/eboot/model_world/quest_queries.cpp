// Quest phase queries and the small routines over the quest record: the phase test, a
// monster's placement state, the remaining-value deduction, the abort, the point counters and
// the item marks, objective target tests and the keyboard request reset. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/osk_system.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::load_s8;
using quest::objective;

constexpr u32 LISTED_ITEM_COUNT = 35;
constexpr u32 COUNTER_CAP = 300000;
constexpr u32 NET_EVENT_ABORT = 12;
constexpr u32 SUM_LIST_END = 0xFF;

}  // namespace

// 0x0886a30c record_mode46_check: 1 for phases 3 and 4; with a1 = 1, -1 for phases 5 to 7.
KIT_BODY(record_mode46_check) {
  KIT_ENTER(record_mode46_check);
  const u32 phase = quest::quest_phase();
  if (phase - 3 < 2) {
    reg(R_V0) = 1;
  } else if (reg(R_A1) == 1 && phase - 5 < 3) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x0886a58c record_mode46_value: 1 while the actor's placement record is live and counts.
// s0 context, s1 actor. 16-byte frame: ra +12, s1 +8, s0 +4.
KIT_BODY(record_mode46_value) {
  KIT_BEGIN(record_mode46_value);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, record_mode46_check);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, placement_find_for_actor);
  if (reg(R_V0) != 0) {
    if ((psp_load_u16(reg(R_V0) + PLACEMENT_RECORD_STATE) & 1) != 0) {
      reg(R_V0) = 0;
    } else {
      reg(R_V0) = load_s8(reg(R_V0) + PLACEMENT_RECORD_RETIRED) == 1 ? 0 : 1;
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886a3ac record_kind_mode_check: as record_mode46_value, but a finished record answers 1
// while the actor's kind is not at the last entry of its monster queue. Same frame.
KIT_BODY(record_kind_mode_check) {
  KIT_BEGIN(record_kind_mode_check);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, record_mode46_check);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, placement_find_for_actor);
  if (reg(R_V0) == 0) goto done;
  if ((psp_load_u16(reg(R_V0) + PLACEMENT_RECORD_STATE) & 1) == 0) {
    reg(R_V0) = load_s8(reg(R_V0) + PLACEMENT_RECORD_RETIRED) == 1 ? 0 : 1;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, monster_queue_kind_is_last);
  reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886a35c obj_or_linked_word16: a1 = 1, the linked object's word +16 as it is; otherwise the
// object's own word +16, negative values as 0.
KIT_BODY(obj_or_linked_word16) {
  KIT_ENTER(obj_or_linked_word16);
  if (reg(R_A1) == 1) {
    reg(R_V0) = psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_TIME_LIMIT);
  } else {
    const u32 v = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_TIME_LEFT);
    reg(R_V0) = kit::slt(v, 0) ? 0 : v;
  }
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x0886b064 quest_value_deduct: 2 when the value was used up already, 1 when this deduction
// used it up (the failure script starts while the quest runs), else 0. 16-byte frame: ra +12,
// s0 +8.
KIT_BODY(quest_value_deduct) {
  KIT_BEGIN(quest_value_deduct);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 v = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_BASE_AMOUNT);
    if (kit::slt(0, v) == 0) {
      reg(R_V0) = 2;
      goto done;
    }
    psp_store_u32(reg(R_S0) + QUEST_CONTEXT_BASE_AMOUNT, v - psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DEDUCTION));
  }
  if (kit::slt(0, psp_load_u32(reg(R_S0) + QUEST_CONTEXT_BASE_AMOUNT))) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, record_mode46_check);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, quest_script_goto_fail);
  }
  if (kit::slt(0, psp_load_u32(reg(R_S0) + QUEST_CONTEXT_BASE_AMOUNT)) == 0) {
    psp_store_u32(reg(R_S0) + QUEST_CONTEXT_BASE_AMOUNT, 0);
  }
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0886a2d8 quest_cue_reset_unless_ended: the cue object is reset while the quest runs; v0 is
// the phase answer otherwise. 16-byte frame: ra +12.
KIT_BODY(quest_cue_reset_unless_ended) {
  KIT_BEGIN(quest_cue_reset_unless_ended);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, record_mode46_check);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, game_task::quest_cue_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886a054 quest_abort_to_phase7: unless the quest is cleared or ended, phase 7, result 7,
// script stopped and event 12 to the other players. 16-byte frame: ra +12, s0 +8.
KIT_BODY(quest_abort_to_phase7) {
  KIT_BEGIN(quest_abort_to_phase7);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, record_mode46_check);
  if (reg(R_V0) == 0) {
    psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, 7);
    psp_store_u8(reg(R_S0) + QUEST_CONTEXT_RESULT, 7);
    psp_store_u16(reg(R_S0) + QUEST_CONTEXT_SCRIPT_POSITION, 0xFFFF);
    reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
    reg(R_A1) = NET_EVENT_ABORT;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, net_event_notify);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886f78c sum_words_1456_1460: the two point counters added (wrapping).
KIT_BODY(sum_words_1456_1460) {
  KIT_ENTER(sum_words_1456_1460);
  reg(R_V0) = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_PLAYER_COUNTERS) + psp_load_u32(reg(R_A0) + QUEST_CONTEXT_PLAYER_COUNTERS + 4);
  KIT_RETURN();
}

// 0x0886f79c quest_counter_add_capped: counter of the character's slot += a2, capped at
// 300000 (answer 1 when capped); byte +1452 = slot + 1.
KIT_BODY(quest_counter_add_capped) {
  KIT_ENTER(quest_counter_add_capped);
  const u32 slot = psp_load_u16(reg(R_A1) + GAME_ACTOR_TASK_SLOT);
  const u32 counter = reg(R_A0) + QUEST_CONTEXT_PLAYER_COUNTERS + 4 * slot;
  psp_store_u32(counter, psp_load_u32(counter) + reg(R_A2));
  if (kit::slt(psp_load_u32(counter), COUNTER_CAP + 1) == 0) {
    psp_store_u32(counter, COUNTER_CAP);
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = 0;
  }
  psp_store_u8(reg(R_A0) + QUEST_CONTEXT_COUNTER_CHANGED, slot + 1);
  KIT_RETURN();
}

// 0x0886f7fc quest_listed_item_mark: the bit of the item's first index among the listed items
// joins the 64-bit mark set. s0 context, s1 item id, s2 index; 0x0886f81c is the search loop and
// 0x0886f840 its end. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout QUEST_LISTED_ITEM_MARK_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(quest_listed_item_mark, inner(0x0886f81c), inner(0x0886f840));
KIT_BODY(quest_listed_item_mark) {
  KIT_BEGIN(quest_listed_item_mark);
  KIT_FRAME_OPEN(QUEST_LISTED_ITEM_MARK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886f81c);
    if (reg(R_S2) >= LISTED_ITEM_COUNT) goto done;
    if (psp_load_u16(LISTED_ITEMS + 2 * reg(R_S2)) == reg(R_S1)) break;
    reg(R_S2) += 1;
  }
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(1, u64_shift_left);
  psp_store_u32(reg(R_S0) + QUEST_CONTEXT_COLLECTION_LOW, psp_load_u32(reg(R_S0) + QUEST_CONTEXT_COLLECTION_LOW) | reg(R_V0));
  psp_store_u32(reg(R_S0) + QUEST_CONTEXT_COLLECTION_HIGH, psp_load_u32(reg(R_S0) + QUEST_CONTEXT_COLLECTION_HIGH) | reg(R_V1));
done:
  KIT_LABEL(0x0886f840);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08870194 quest_value_zero.
KIT_BODY(quest_value_zero) {
  KIT_ENTER(quest_value_zero);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x0887019c quest_item_count_at_least: the pouch holds at least the command's count (+4) of
// its item (+2). 16-byte frame: ra +12, s0 +8.
KIT_BODY(quest_item_count_at_least) {
  KIT_BEGIN(quest_item_count_at_least);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(reg(R_S0) + 2);
  KIT_CALL_NOADDR(1, pouch_count_item);
  reg(R_V0) = kit::slt(reg(R_V0), load_s16(reg(R_S0) + 4)) ? 0 : 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088701d8 quest_sum_listed_halfwords: the first-way defeat counts of the kinds of one game
// byte list, summed at 16 bits. s0 context; 0x08870228 is the list loop (v1 the list, v0 the
// sum) and 0x08870250 its end. 16-byte frame: ra +12, s0 +8.
KIT_ENTRIES(quest_sum_listed_halfwords, inner(0x08870228), inner(0x08870250));
KIT_BODY(quest_sum_listed_halfwords) {
  KIT_BEGIN(quest_sum_listed_halfwords);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 blob = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA);
    const u32 offset = psp_load_u32(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_COMMON_KEYS);
    reg(R_A1) = psp_load_u8(blob + psp_load_u32(blob + offset + 12));
  }
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, game_list_address_get);
  reg(R_V1) = reg(R_V0);
  reg(R_V0) = 0;
  for (;;) {
    KIT_LABEL(0x08870228);
    const u32 b = psp_load_u8(reg(R_V1));
    if (b == SUM_LIST_END) break;
    reg(R_V0) = kit::sext16(reg(R_V0) + psp_load_u16(reg(R_S0) + QUEST_CONTEXT_KIND_COUNTS + 2 * b));
    reg(R_V1) += 1;
  }
  KIT_LABEL(0x08870250);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08870264 quest_objective_targets_id: a live defeat or special objective names a1 and counts
// under the completion rule; 0x08870280 is the slot loop, v1 the slot there.
KIT_ENTRIES(quest_objective_targets_id, inner(0x08870280));
KIT_BODY(quest_objective_targets_id) {
  KIT_BEGIN(quest_objective_targets_id);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x08870280);
    if (reg(R_V1) >= 2) break;
    const u32 live = objective(reg(R_A0), reg(R_V1));
    const u32 flags = psp_load_u32(live + QUEST_OBJECTIVE_FLAGS);
    const bool qualifies = (flags & (QUEST_OBJECTIVE_DEFEAT | QUEST_OBJECTIVE_IN_USE)) == (QUEST_OBJECTIVE_DEFEAT | QUEST_OBJECTIVE_IN_USE) ||
                           (flags & (QUEST_OBJECTIVE_SPECIAL | QUEST_OBJECTIVE_IN_USE)) == (QUEST_OBJECTIVE_SPECIAL | QUEST_OBJECTIVE_IN_USE);
    if (qualifies && psp_load_u16(live + QUEST_OBJECTIVE_ID) == (reg(R_A1) & 0xFFFF)) {
      const u32 rule = psp_load_u8(reg(R_A0) + QUEST_CONTEXT_COMPLETION_RULE);
      if (rule == 2 || (rule == 1 && reg(R_V1) == 0)) {
        reg(R_V0) = 1;
        KIT_RETURN();
      }
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0886f65c quest_defeat_flags_by_kind: a defeated (0 hit points) monster of some kinds sets a
// progress flag by the current quest's mode byte. 16-byte frame: ra +12.
KIT_BODY(quest_defeat_flags_by_kind) {
  KIT_BEGIN(quest_defeat_flags_by_kind);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (psp_load_u16(reg(R_A1) + GAME_ACTOR_HIT_POINTS) == 0) {
    struct Flag {
      u32 mode, kind, flag;
    };
    static constexpr Flag FLAGS[] = {{5, 36, 217}, {5, 2, 216}, {5, 59, 215}, {5, 65, 214},
                                     {5, 54, 213}, {2, 36, 212}, {2, 2, 211}};
    const u32 mode = load_s8(psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE);
    const u32 kind = psp_load_u8(reg(R_A1) + GAME_ACTOR_KIND_BYTE);
    reg(R_A1) = 0;
    for (const Flag& f : FLAGS) {
      if (f.mode == mode && f.kind == kind) reg(R_A1) = f.flag;
    }
    if (reg(R_A1) != 0) {
      reg(R_A0) = game_state();
      KIT_CALL_NOADDR(1, progress_flag_set);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088689f4 osk_request_reset: the request is no longer active; its language set-up follows.
KIT_BODY(osk_request_reset) {
  KIT_ENTER(osk_request_reset);
  psp_store_u8(reg(R_A0) + OSK_SYSTEM_ACTIVE, 0);
  KIT_TAIL(osk_set_language);
}

}  // namespace game::eboot
