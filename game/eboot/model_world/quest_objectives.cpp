// The quest's two objectives: clearing, loading and adding them, the queries over the live and
// copy pairs, the per-frame progress, reports (local and to the other players) and the decision
// that clears or fails the quest. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_script_command.h"
#include "game_records/eboot/quest_message_ids.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::objective;
using quest::objective_copy;

constexpr u32 NET_MESSAGE_OBJECTIVE_REPORT = 20;
constexpr u32 EVENT_DELIVERY = 2;
constexpr u32 EVENT_DEFEAT_B = 0x100;
constexpr u32 EVENT_DEFEAT_A = 0x200;
constexpr u32 EVENT_PART_BIT = 0x4000;
constexpr u32 EVENT_DAMAGE = 0x8000;
constexpr u32 OPCODE_FAIL = 0xFFFE;   // -2
constexpr u32 OPCODE_CLEAR = 0xFFFF;  // -1
constexpr u32 OPCODE_FAIL_B = 37;
constexpr u32 OPCODE_CLEAR_B = 38;
// The quest script always holds the sections searched for; the scan stops at the last
// position a signed halfword can name, leaving the position as it was.
constexpr u32 SCRIPT_SCAN_LIMIT = 0x8000;

bool holds(u32 flags, u32 bits) { return (flags & bits) == bits; }

// Moves the script position to the first command with the opcode (a signed halfword).
void script_goto(u32 context, u32 opcode) {
  const u32 script = psp_load_u32(context + QUEST_CONTEXT_SCRIPT);
  for (u32 k = 0; k < SCRIPT_SCAN_LIMIT; ++k) {
    if (psp_load_u16(script + QUEST_SCRIPT_COMMAND_SIZE * k) == opcode) {
      psp_store_u16(context + QUEST_CONTEXT_SCRIPT_POSITION, k);
      return;
    }
  }
}

void set_phase(u32 phase) { psp_store_u8(game_state() + GAME_STATE_MODE_BYTE, phase); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x0886e23c objectives_clear: both pairs zeroed through memset. 16-byte frame: ra +12, s0 +8.
KIT_BODY(objectives_clear) {
  KIT_BEGIN(objectives_clear);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + QUEST_CONTEXT_OBJECTIVES;
  reg(R_A1) = 0;
  reg(R_A2) = 2 * QUEST_OBJECTIVE_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0) + QUEST_CONTEXT_ADDED_OBJECTIVES;
  reg(R_A1) = 0;
  reg(R_A2) = 2 * QUEST_OBJECTIVE_SIZE;
  KIT_CALL_NOADDR(2, memset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0886e27c objectives_load_from_definition: s0 context, s1 template index, s2 the
// QuestDefinition; 0x0886e2ac is the template loop. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(objectives_load_from_definition, inner(0x0886e2ac));
KIT_BODY(objectives_load_from_definition) {
  KIT_BEGIN(objectives_load_from_definition);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_RECORD);
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_COMPLETION_RULE, psp_load_u8(reg(R_S2) + QUEST_DEFINITION_COMPLETION_RULE));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e2ac);
    if (reg(R_S1) >= 2) break;
    reg(R_A1) = reg(R_S2) + QUEST_DEFINITION_OBJECTIVES + QUEST_OBJECTIVE_SIZE * reg(R_S1);
    if (psp_load_u32(reg(R_A1) + QUEST_OBJECTIVE_FLAGS) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, objective_add);
    }
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886e2ec objective_add: the first free slot takes the template; 0x0886e2f4 is the slot
// loop, v1 the slot there.
KIT_ENTRIES(objective_add, inner(0x0886e2f4));
KIT_BODY(objective_add) {
  KIT_BEGIN(objective_add);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e2f4);
    if (reg(R_V1) >= 2) break;
    const u32 live = objective(reg(R_A0), reg(R_V1));
    if ((psp_load_u32(live + QUEST_OBJECTIVE_FLAGS) & QUEST_OBJECTIVE_IN_USE) == 0) {
      const u32 copy = objective_copy(reg(R_A0), reg(R_V1));
      psp_store_u32(live + QUEST_OBJECTIVE_FLAGS, psp_load_u32(reg(R_A1) + QUEST_OBJECTIVE_FLAGS));
      psp_store_u16(live + QUEST_OBJECTIVE_ID, psp_load_u16(reg(R_A1) + QUEST_OBJECTIVE_ID));
      psp_store_u16(live + QUEST_OBJECTIVE_COUNT, psp_load_u16(reg(R_A1) + QUEST_OBJECTIVE_COUNT));
      psp_store_u32(copy + QUEST_OBJECTIVE_FLAGS, psp_load_u32(live + QUEST_OBJECTIVE_FLAGS));
      psp_store_u16(copy + QUEST_OBJECTIVE_ID, psp_load_u16(live + QUEST_OBJECTIVE_ID));
      psp_store_u16(copy + QUEST_OBJECTIVE_COUNT, psp_load_u16(live + QUEST_OBJECTIVE_COUNT));
      psp_store_u32(copy + QUEST_OBJECTIVE_FLAGS, psp_load_u32(copy + QUEST_OBJECTIVE_FLAGS) | QUEST_OBJECTIVE_IN_USE);
      psp_store_u32(live + QUEST_OBJECTIVE_FLAGS, psp_load_u32(live + QUEST_OBJECTIVE_FLAGS) | QUEST_OBJECTIVE_IN_USE);
      break;
    }
    reg(R_V1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0886e008 objective_defeat_count_by_id: the live count of the first defeat objective of the
// kind, -1 when none; 0x0886e018 is the slot loop, v1 the slot there.
KIT_ENTRIES(objective_defeat_count_by_id, inner(0x0886e018));
KIT_BODY(objective_defeat_count_by_id) {
  KIT_BEGIN(objective_defeat_count_by_id);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e018);
    if (reg(R_V1) >= 2) break;
    const u32 live = objective(reg(R_A0), reg(R_V1));
    if (holds(psp_load_u32(live + QUEST_OBJECTIVE_FLAGS), QUEST_OBJECTIVE_IN_USE | QUEST_OBJECTIVE_DEFEAT) &&
        psp_load_u16(live + QUEST_OBJECTIVE_ID) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = load_s16(live + QUEST_OBJECTIVE_COUNT);
      KIT_RETURN();
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0xFFFFFFFF;
  KIT_RETURN();
  KIT_END();
}

// 0x0886e060 objective_defeat_count_at: the live count of slot a1 when it is a defeat objective.
KIT_BODY(objective_defeat_count_at) {
  KIT_ENTER(objective_defeat_count_at);
  const u32 live = objective(reg(R_A0), reg(R_A1) & 0xFFFF);
  reg(R_V0) = holds(psp_load_u32(live + QUEST_OBJECTIVE_FLAGS), QUEST_OBJECTIVE_IN_USE | QUEST_OBJECTIVE_DEFEAT)
                  ? load_s16(live + QUEST_OBJECTIVE_COUNT)
                  : 0xFFFFFFFF;
  KIT_RETURN();
}

// 0x0886e578 slot8_entry_value_if_id: the target of delivery objective a2 when it names item a1.
KIT_BODY(slot8_entry_value_if_id) {
  KIT_ENTER(slot8_entry_value_if_id);
  const u32 copy = objective_copy(reg(R_A0), reg(R_A2) & 0xFFFF);
  reg(R_V0) = holds(psp_load_u32(copy + QUEST_OBJECTIVE_FLAGS), QUEST_OBJECTIVE_IN_USE | QUEST_OBJECTIVE_DELIVERY) &&
                      psp_load_u16(copy + QUEST_OBJECTIVE_ID) == (reg(R_A1) & 0xFFFF)
                  ? load_s16(copy + QUEST_OBJECTIVE_COUNT)
                  : 0xFFFFFFFF;
  KIT_RETURN();
}

// 0x0886e6a8 objectives_flagged_defeat_done: a done defeat objective with the jump trigger;
// 0x0886e6b4 is the slot loop, v1 the slot there.
KIT_ENTRIES(objectives_flagged_defeat_done, inner(0x0886e6b4));
KIT_BODY(objectives_flagged_defeat_done) {
  KIT_BEGIN(objectives_flagged_defeat_done);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e6b4);
    if (reg(R_V1) >= 2) break;
    if (holds(psp_load_u32(objective(reg(R_A0), reg(R_V1)) + QUEST_OBJECTIVE_FLAGS),
              QUEST_OBJECTIVE_JUMP_TRIGGER | QUEST_OBJECTIVE_IN_USE | QUEST_OBJECTIVE_DONE | QUEST_OBJECTIVE_DEFEAT)) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0886e6f4 objective_item_count: the items held towards the delivery objective of item a1:
// the local player's first matching tally, or with 0x80 every matching tally of every present
// player, the sum wrapping at 16 bits. s0 item id, s1 player slot, s2 sum, s3 context.
// 0x0886e71c objective scan, 0x0886e788 local player, 0x0886e7b8 its tallies, 0x0886e7d4 all
// players, 0x0886e800 a player's tallies, 0x0886e80c next player, 0x0886e810 the exit.
// 32-byte frame: ra +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout OBJECTIVE_ITEM_COUNT_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(objective_item_count, inner(0x0886e71c), inner(0x0886e788), inner(0x0886e7b8),
            inner(0x0886e7d4), inner(0x0886e800), inner(0x0886e80c), inner(0x0886e810));
KIT_BODY(objective_item_count) {
  KIT_BEGIN(objective_item_count);
  KIT_FRAME_OPEN(OBJECTIVE_ITEM_COUNT_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = 0;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e71c);
    if (reg(R_V1) >= 2) goto done;
    reg(R_T0) = psp_load_u32(objective(reg(R_S3), reg(R_V1)) + QUEST_OBJECTIVE_FLAGS);
    if (holds(reg(R_T0), QUEST_OBJECTIVE_IN_USE | QUEST_OBJECTIVE_DELIVERY) &&
        psp_load_u16(objective(reg(R_S3), reg(R_V1)) + QUEST_OBJECTIVE_ID) == reg(R_S0)) {
      break;
    }
    reg(R_V1) += 1;
  }
  if ((reg(R_T0) & QUEST_OBJECTIVE_ALL_PLAYERS) != 0) goto all_players;
  KIT_LABEL(0x0886e788);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = quest::local_player();
  KIT_CALL_NOADDR(1, player_table_get);
  // During a quest the local player exists; a missing one holds nothing.
  if (reg(R_V0) == 0) goto done;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e7b8);
    if (reg(R_V1) >= 4) goto done;
    const u32 tally = reg(R_V0) + PLAYER_CHARACTER_TALLIES + DELIVERY_TALLY_SIZE * reg(R_V1);
    if (psp_load_u16(tally + DELIVERY_TALLY_ITEM) == reg(R_S0)) {
      reg(R_S2) = load_s16(tally + DELIVERY_TALLY_COUNT);
      goto done;
    }
    reg(R_V1) += 1;
  }
all_players:
  KIT_LABEL(0x0886e7d4);
  reg(R_S1) = 0;
  for (;;) {
    if (reg(R_S1) >= 4) goto done;
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, player_table_get);
    if (reg(R_V0) != 0) {
      reg(R_V1) = 0;
      for (;;) {
        KIT_LABEL(0x0886e800);
        if (reg(R_V1) >= 4) break;
        const u32 tally = reg(R_V0) + PLAYER_CHARACTER_TALLIES + DELIVERY_TALLY_SIZE * reg(R_V1);
        if (psp_load_u16(tally + DELIVERY_TALLY_ITEM) == reg(R_S0)) reg(R_S2) = kit::sext16(reg(R_S2) + psp_load_u16(tally + DELIVERY_TALLY_COUNT));
        reg(R_V1) += 1;
      }
    }
    KIT_LABEL(0x0886e80c);
    reg(R_S1) += 1;
  }
done:
  KIT_LABEL(0x0886e810);
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S3_S2_S1_S0{32, {{R_RA, 20}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0886e36c objectives_frame_update: deliveries, part bits and damage of the two live slots.
// s0 context, s1 slot, s2 the live entry, s3 the delivery target; 0x0886e394 is the slot loop.
// 32-byte frame: ra +20, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(objectives_frame_update, inner(0x0886e394));
KIT_BODY(objectives_frame_update) {
  KIT_BEGIN(objectives_frame_update);
  KIT_FRAME_OPEN(FRAME32_RA_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e394);
    if (reg(R_S1) >= 2) break;
    reg(R_S2) = objective(reg(R_S0), reg(R_S1));
    if ((psp_load_u32(reg(R_S2) + QUEST_OBJECTIVE_FLAGS) & QUEST_OBJECTIVE_DONE) != 0) goto next;
    if ((psp_load_u32(reg(R_S2) + QUEST_OBJECTIVE_FLAGS) & QUEST_OBJECTIVE_DELIVERY) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S2) + QUEST_OBJECTIVE_ID);
      reg(R_A2) = reg(R_S1);
      KIT_CALL_NOADDR(1, slot8_entry_value_if_id);
      reg(R_S3) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S2) + QUEST_OBJECTIVE_ID);
      KIT_CALL_NOADDR(2, objective_item_count);
      psp_store_u16(reg(R_S2) + QUEST_OBJECTIVE_COUNT, reg(R_S3) - reg(R_V0));
      if (kit::slt(load_s16(reg(R_S2) + QUEST_OBJECTIVE_COUNT), 1)) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = EVENT_DELIVERY;
        KIT_CALL_NOADDR(3, objective_report_checked);
      }
    }
    if (holds(psp_load_u32(reg(R_S2) + QUEST_OBJECTIVE_FLAGS), QUEST_OBJECTIVE_PART_BIT | QUEST_OBJECTIVE_SPECIAL)) {
      const u32 bits = psp_load_u8(reg(R_S0) + QUEST_CONTEXT_KIND_CONDITIONS + psp_load_u16(reg(R_S2) + QUEST_OBJECTIVE_ID));
      if ((kit::srl(bits, psp_load_u16(reg(R_S2) + QUEST_OBJECTIVE_COUNT)) & 1) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = EVENT_PART_BIT;
        KIT_CALL_NOADDR(4, objective_report_checked);
      }
    }
    if (!holds(psp_load_u32(reg(R_S2) + QUEST_OBJECTIVE_FLAGS), QUEST_OBJECTIVE_DAMAGE | QUEST_OBJECTIVE_SPECIAL) ||
        psp_load_u32(reg(R_S0) + QUEST_CONTEXT_SECOND_MONSTER) == 0) {
      goto next;
    }
    if ((psp_load_u32(reg(R_S2) + QUEST_OBJECTIVE_FLAGS) & QUEST_OBJECTIVE_LATE_DAMAGE) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, obj_or_linked_word16);
      reg(R_S3) = kit::sra(reg(R_V0) + (reg(R_V0) >> 31), 1);  // the time limit halved towards zero
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(6, obj_or_linked_word16);
      if (kit::slt(reg(R_S3), reg(R_V0))) goto next;
    }
    {
      const u32 actor = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_SECOND_MONSTER);
      const u32 lost = load_s16(reg(R_S0) + QUEST_CONTEXT_RECORDED_HP) - load_s16(actor + GAME_ACTOR_HIT_POINTS);
      if (kit::slt(lost, load_s16(reg(R_S2) + QUEST_OBJECTIVE_COUNT) * 100)) goto next;
    }
    if ((psp_load_u32(reg(R_S2) + QUEST_OBJECTIVE_FLAGS) & QUEST_OBJECTIVE_LATE_DAMAGE) != 0 &&
        psp_load_u8(reg(R_S0) + QUEST_CONTEXT_RESULT) != 5 && psp_load_u8(reg(R_S0) + QUEST_CONTEXT_MESSAGE_SHOWN) == 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * QUEST_MESSAGE_IDS_LATE_DAMAGE);
      KIT_CALL_NOADDR(7, game_data_table0_record);
      reg(R_A1) = reg(R_V0);  // a2 and a3 go on as the lookup left them
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      KIT_CALL_NOADDR(8, ui_request_push_word);
      psp_store_u8(reg(R_S0) + QUEST_CONTEXT_MESSAGE_SHOWN, 1);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = EVENT_DAMAGE;
    KIT_CALL_NOADDR(9, objective_report_checked);
  next:
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886e5bc objectives_count_kill: one second-way defeat of kind a1 for every open defeat
// objective of the kind. s0 context, s1 kind, s2 slot, s3 result; 0x0886e5fc is the slot loop.
// 32-byte frame: ra +20, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(objectives_count_kill, inner(0x0886e5fc));
KIT_BODY(objectives_count_kill) {
  KIT_BEGIN(objectives_count_kill);
  KIT_FRAME_OPEN(FRAME32_RA_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = 0;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886e5fc);
    if (reg(R_S2) >= 2) break;
    {
      const u32 live = objective(reg(R_S0), reg(R_S2));
      const u32 flags = psp_load_u32(live + QUEST_OBJECTIVE_FLAGS);
      if ((flags & (QUEST_OBJECTIVE_DONE | QUEST_OBJECTIVE_FAILED)) != 0 || !holds(flags, QUEST_OBJECTIVE_IN_USE | QUEST_OBJECTIVE_DEFEAT) ||
          psp_load_u16(live + QUEST_OBJECTIVE_ID) != (reg(R_S1) & 0xFFFF)) {
        goto next;
      }
      psp_store_u16(live + QUEST_OBJECTIVE_COUNT, psp_load_u16(live + QUEST_OBJECTIVE_COUNT) - 1);
      reg(R_A2) = load_s16(live + QUEST_OBJECTIVE_COUNT);
    }
    if (kit::slt(0, reg(R_A2))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1) & 0xFF;
      reg(R_A3) = load_s16(objective_copy(reg(R_S0), reg(R_S2)) + QUEST_OBJECTIVE_COUNT);
      KIT_CALL_NOADDR(1, quest_kill_progress_notice);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = EVENT_DEFEAT_B;
      KIT_CALL_NOADDR(2, objective_report_checked);
      reg(R_S3) = 1;
    }
  next:
    reg(R_S2) += 1;
  }
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886e08c objective_already_done: in use and done, unless failed and not yet handled.
KIT_BODY(objective_already_done) {
  KIT_ENTER(objective_already_done);
  const u32 flags = psp_load_u32(objective(reg(R_A0), reg(R_A1)) + QUEST_OBJECTIVE_FLAGS);
  if ((flags & QUEST_OBJECTIVE_IN_USE) == 0 || (flags & (QUEST_OBJECTIVE_FAILURE_HANDLED | QUEST_OBJECTIVE_FAILED)) == QUEST_OBJECTIVE_FAILED) {
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = (flags & QUEST_OBJECTIVE_DONE) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x0886e0d8 objective_report_checked: reports only while the quest is neither cleared nor
// ended. s0 context, s1 slot, s2 event. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_BODY(objective_report_checked) {
  KIT_BEGIN(objective_report_checked);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, record_mode46_check);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(2, objective_report);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886e130 objective_report: marks slot a1 done, tells the menu code about defeat events,
// settles failed slots and sends the type-20 message. s0 context, s1 slot, s2 event.
// 32-byte frame: message at +0 (12 bytes), s0 +16, s1 +20, s2 +24, ra +28.
constexpr kit::frame_layout OBJECTIVE_REPORT_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(objective_report) {
  KIT_BEGIN(objective_report);
  KIT_FRAME_OPEN(OBJECTIVE_REPORT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, objective_already_done);
  if (reg(R_V0) == 1) goto done;
  psp_store_u32(objective(reg(R_S0), reg(R_S1)) + QUEST_OBJECTIVE_FLAGS,
                psp_load_u32(objective(reg(R_S0), reg(R_S1)) + QUEST_OBJECTIVE_FLAGS) | QUEST_OBJECTIVE_DONE);
  if (reg(R_S2) == EVENT_DEFEAT_A || reg(R_S2) == EVENT_DEFEAT_B) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S2) == EVENT_DEFEAT_A ? 17 : 18;
    KIT_CALL_NOADDR(2, kind_table_select);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, objectives_check_complete);
  if (holds(psp_load_u32(objective(reg(R_S0), reg(R_S1)) + QUEST_OBJECTIVE_FLAGS), QUEST_OBJECTIVE_IN_USE | QUEST_OBJECTIVE_DEFEAT)) {
    psp_store_u16(objective(reg(R_S0), reg(R_S1)) + QUEST_OBJECTIVE_COUNT, 0);
  }
  {
    const u32 message = reg(R_SP);
    const u32 target = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_MAIN_MONSTER);
    psp_store_u8(message + QUEST_NET_MESSAGE_TYPE, NET_MESSAGE_OBJECTIVE_REPORT);
    psp_store_u16(message + QUEST_NET_MESSAGE_ZERO, 0);
    psp_store_u16(message + QUEST_NET_MESSAGE_ARG1, reg(R_S2) >> 16);
    psp_store_u16(message + QUEST_NET_MESSAGE_ARG2, reg(R_S2));
    psp_store_u16(message + QUEST_NET_MESSAGE_ARG3, reg(R_S1));
    psp_store_u16(message + QUEST_NET_MESSAGE_ARG4, target != 0 ? psp_load_u16(target + GAME_ACTOR_IDENTITY) : 0xFFFF);
    reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
    reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
    reg(R_A2) = message;
  }
  KIT_CALL_NOADDR(4, net_event_notify);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886e828 objectives_check_complete: 1 when the completion rule is met; a failed slot not yet
// handled is marked handled and answers 0 (with a1 set, the script goes to its failure
// section). 0x0886e844 is the slot loop, v1 the slot and t1 the done mask there.
// 16-byte frame: ra +12, s0 +8.
KIT_ENTRIES(objectives_check_complete, inner(0x0886e844));
KIT_BODY(objectives_check_complete) {
  KIT_BEGIN(objectives_check_complete);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_T1) = 0;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886e844);
    if (reg(R_V1) >= 2) break;
    {
      const u32 live = objective(reg(R_S0), reg(R_V1));
      const u32 flags = psp_load_u32(live + QUEST_OBJECTIVE_FLAGS);
      if ((flags & QUEST_OBJECTIVE_IN_USE) != 0) {
        if ((flags & QUEST_OBJECTIVE_DONE) != 0) reg(R_T1) |= kit::sll(1, reg(R_V1));
        if ((flags & (QUEST_OBJECTIVE_FAILURE_HANDLED | QUEST_OBJECTIVE_FAILED)) == QUEST_OBJECTIVE_FAILED) {
          psp_store_u32(live + QUEST_OBJECTIVE_FLAGS, flags | QUEST_OBJECTIVE_FAILURE_HANDLED);
          if (reg(R_A1) != 0) {  // the failure section, as quest_script_goto_fail(context, 0)
            script_goto(reg(R_S0), OPCODE_FAIL);
            set_phase(5);
          }
          reg(R_V0) = 0;
          goto done;
        }
      }
    }
    reg(R_V1) += 1;
  }
  {
    const u32 rule = psp_load_u8(reg(R_S0) + QUEST_CONTEXT_COMPLETION_RULE);
    const bool met = (rule == 2 && (reg(R_T1) & 3) == 3) || (rule == 1 && (reg(R_T1) & 1) == 1);
    if (!met) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  if (reg(R_A1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, quest_script_goto_clear);
  }
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886e92c quest_script_goto_fail: the script goes to command -2 (a1 = 0) or 37; phase 5.
// 0x0886e948 is the scan.
KIT_ENTRIES(quest_script_goto_fail, inner(0x0886e948));
KIT_BODY(quest_script_goto_fail) {
  KIT_BEGIN(quest_script_goto_fail);
  reg(R_T0) = reg(R_A1) == 0 ? OPCODE_FAIL : OPCODE_FAIL_B;
  KIT_LABEL(0x0886e948);  // t0 the opcode searched for
  script_goto(reg(R_A0), reg(R_T0));
  set_phase(5);
  KIT_RETURN();
  KIT_END();
}

// 0x0886e978 quest_script_goto_clear: from phases 0..2 only, the script goes to command -1
// (a1 = 0) or 38; phase 3. 0x0886e9c0 is the scan.
KIT_ENTRIES(quest_script_goto_clear, inner(0x0886e9c0));
KIT_BODY(quest_script_goto_clear) {
  KIT_BEGIN(quest_script_goto_clear);
  if (quest::quest_phase() >= 3) KIT_RETURN();
  reg(R_T0) = reg(R_A1) == 0 ? OPCODE_CLEAR : OPCODE_CLEAR_B;
  KIT_LABEL(0x0886e9c0);  // t0 the opcode searched for
  script_goto(reg(R_A0), reg(R_T0));
  set_phase(3);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
