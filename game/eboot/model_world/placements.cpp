// Monster placement records: their start state at quest set-up (serials, queues, size
// percents), the searches by actor and by serial over the reached levels and the common list,
// and the steps that re-arm an area's group or move its key on to the next one.
#include "game/kit/prelude.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/model_world/quest_access.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::load_s8;

constexpr u32 OFFSET_A = 0;                   // the key's kind list
constexpr u32 OFFSET_B = 1;                   // the key's current group
constexpr u32 GROUP_LAST = 0xFFFFFFFF;        // -1 closes a key's last group
constexpr u32 GROUP_MORE = 0xFFFFFFFE;        // -2: another group follows
constexpr u32 STATE_ACTIVE = 2;
constexpr u32 STATE_MORE_TO_COME = 4;
constexpr u32 QUEST_MONSTER_QUEUES = 2;

// The size set: the kinds whose size percent is rolled.
constexpr u16 SIZED_KINDS[] = {1,  6,  8,  11, 14, 15, 17, 20, 21, 22, 26, 27, 28, 31, 33, 37, 38,
                               39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54, 59, 60,
                               64, 65, 67, 68, 75, 77, 78, 81, 82, 83, 84, 85, 86, 87, 89};

u32 in_size_set(u32 kind) {
  for (const u16 k : SIZED_KINDS) {
    if (kind == k) return 1;
  }
  return 0;
}

// A group walk that starts at 0 or -1 (a key with offset A but no offset B) would read guest
// memory from 0 on; such a key has no records to walk.
bool no_group(u32 g) { return g == 0 || g == 0xFFFFFFFF; }

// The key lookup of a level, as slot_table_call_if_enabled answers it.
void set_key_lookup(u32 context, u32 area, u32 which, u32 level) {
  reg(R_A0) = context;
  reg(R_A1) = area & 0xFFFF;
  reg(R_A2) = which;
  reg(R_A3) = level;
}

}  // namespace

// 0x0886dd3c placement_find_for_actor: the actor's record under its area's key at levels 0 up
// to the reached level (slot and serial must match), then in the common list (serial only).
// s0 context, s1 actor, s2 level, s3 offset A, s4 the record walked. 0x0886dd6c level loop,
// 0x0886dd9c the B lookup, 0x0886dde0 record loop, 0x0886de08 next level, 0x0886de2c common key
// loop, 0x0886de48 its record loop, 0x0886de4c the record test, 0x0886de5c not found,
// 0x0886de60 the exit. 32-byte frame: ra +28, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout PLACEMENT_FIND_FOR_ACTOR_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(placement_find_for_actor, inner(0x0886dd6c), inner(0x0886dd9c), inner(0x0886dde0),
            inner(0x0886de08), inner(0x0886de2c), inner(0x0886de48), inner(0x0886de4c),
            inner(0x0886de5c), inner(0x0886de60));
KIT_BODY(placement_find_for_actor) {
  KIT_BEGIN(placement_find_for_actor);
  KIT_FRAME_OPEN(PLACEMENT_FIND_FOR_ACTOR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886dd6c);
    if (kit::slt(load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL), reg(R_S2))) break;
    set_key_lookup(reg(R_S0), psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA), OFFSET_A, reg(R_S2));
    KIT_CALL_NOADDR(1, slot_table_call_if_enabled);
    reg(R_S3) = reg(R_V0);
    KIT_LABEL(0x0886dd9c);
    set_key_lookup(reg(R_S0), psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA), OFFSET_B, reg(R_S2));
    KIT_CALL_NOADDR(2, slot_table_call_if_enabled);
    reg(R_S4) = reg(R_V0);
    if (reg(R_S3) != 0 && !no_group(reg(R_S4))) {
      for (;;) {
        KIT_LABEL(0x0886dde0);
        if (kit::slt(load_s16(reg(R_S4) + PLACEMENT_RECORD_KIND), 0)) break;
        if (load_s8(reg(R_S4) + PLACEMENT_RECORD_SLOT) == psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) &&
            load_s16(reg(R_S4) + PLACEMENT_RECORD_SERIAL) == load_s16(reg(R_S1) + GAME_ACTOR_IDENTITY)) {
          reg(R_V0) = reg(R_S4);
          goto done;
        }
        reg(R_S4) += PLACEMENT_RECORD_SIZE;
      }
    }
    KIT_LABEL(0x0886de08);
    reg(R_S2) += 1;
  }
  reg(R_S3) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_PICK_BLOCK);
  for (;;) {
    KIT_LABEL(0x0886de2c);
    if (psp_load_u32(reg(R_S3) + PLACEMENT_KEY_KINDS) == 0) goto not_found;
    if (psp_load_u32(reg(R_S3) + PLACEMENT_KEY_RECORDS) != 0) {
      reg(R_S4) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA) + psp_load_u32(reg(R_S3) + PLACEMENT_KEY_RECORDS);
      for (;;) {
        KIT_LABEL(0x0886de48);
        reg(R_T0) = load_s16(reg(R_S4) + PLACEMENT_RECORD_KIND);
        KIT_LABEL(0x0886de4c);  // t0 the record's kind
        if (reg(R_T0) == GROUP_LAST) break;
        if (load_s16(reg(R_S4) + PLACEMENT_RECORD_SERIAL) == load_s16(reg(R_S1) + GAME_ACTOR_IDENTITY)) {
          reg(R_V0) = reg(R_S4);
          goto done;
        }
        reg(R_S4) += PLACEMENT_RECORD_SIZE;
      }
    }
    reg(R_S3) += PLACEMENT_KEY_SIZE;
  }
not_found:
  KIT_LABEL(0x0886de5c);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0886de60);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S5_S4_S3_S2_S1_S0{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0886de78 placement_find_by_serial: as placement_find_for_actor with the area a2 as the key
// and the serial a1 as the only test. s0 context, s1 serial, s5 area, the rest and the frame
// as there (s5 +20). Entries in the same order: 0x0886deb8 level loop, 0x0886dee8 B lookup,
// 0x0886df0c record loop, 0x0886df38 next level, 0x0886df58 common key loop, 0x0886df74 its
// record loop, 0x0886df78 the record test, 0x0886df88 not found, 0x0886df8c the exit.
KIT_ENTRIES(placement_find_by_serial, inner(0x0886deb8), inner(0x0886dee8), inner(0x0886df0c),
            inner(0x0886df38), inner(0x0886df58), inner(0x0886df74), inner(0x0886df78),
            inner(0x0886df88), inner(0x0886df8c));
KIT_BODY(placement_find_by_serial) {
  KIT_BEGIN(placement_find_by_serial);
  KIT_FRAME_OPEN(FRAME32_RA_S5_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S5) = reg(R_A2);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886deb8);
    if (kit::slt(load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL), reg(R_S2))) break;
    set_key_lookup(reg(R_S0), reg(R_S5), OFFSET_A, reg(R_S2));
    KIT_CALL_NOADDR(1, slot_table_call_if_enabled);
    reg(R_S3) = reg(R_V0);
    KIT_LABEL(0x0886dee8);
    set_key_lookup(reg(R_S0), reg(R_S5), OFFSET_B, reg(R_S2));
    KIT_CALL_NOADDR(2, slot_table_call_if_enabled);
    reg(R_S4) = reg(R_V0);
    if (reg(R_S3) != 0 && !no_group(reg(R_S4))) {
      for (;;) {
        KIT_LABEL(0x0886df0c);
        if (kit::slt(load_s16(reg(R_S4) + PLACEMENT_RECORD_KIND), 0)) break;
        if (load_s16(reg(R_S4) + PLACEMENT_RECORD_SERIAL) == reg(R_S1)) {
          reg(R_V0) = reg(R_S4);
          goto done;
        }
        reg(R_S4) += PLACEMENT_RECORD_SIZE;
      }
    }
    KIT_LABEL(0x0886df38);
    reg(R_S2) += 1;
  }
  reg(R_S3) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_PICK_BLOCK);
  for (;;) {
    KIT_LABEL(0x0886df58);
    if (psp_load_u32(reg(R_S3) + PLACEMENT_KEY_KINDS) == 0) goto not_found;
    if (psp_load_u32(reg(R_S3) + PLACEMENT_KEY_RECORDS) != 0) {
      reg(R_S4) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA) + psp_load_u32(reg(R_S3) + PLACEMENT_KEY_RECORDS);
      for (;;) {
        KIT_LABEL(0x0886df74);
        reg(R_T0) = load_s16(reg(R_S4) + PLACEMENT_RECORD_KIND);
        KIT_LABEL(0x0886df78);  // t0 the record's kind
        if (reg(R_T0) == GROUP_LAST) break;
        if (load_s16(reg(R_S4) + PLACEMENT_RECORD_SERIAL) == reg(R_S1)) {
          reg(R_V0) = reg(R_S4);
          goto done;
        }
        reg(R_S4) += PLACEMENT_RECORD_SIZE;
      }
    }
    reg(R_S3) += PLACEMENT_KEY_SIZE;
  }
not_found:
  KIT_LABEL(0x0886df88);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0886df8c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x0886d2e4 placement_group_rearm: at the reached level, every record of the area's current
// group with bit 2 of its state goes back to active. s0 context, s1 area; 0x0886d330 is the
// record loop (v0 the record there). 16-byte frame: ra +12, s1 +8, s0 +4.
KIT_ENTRIES(placement_group_rearm, inner(0x0886d330));
KIT_BODY(placement_group_rearm) {
  KIT_BEGIN(placement_group_rearm);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  set_key_lookup(reg(R_S0), reg(R_S1), OFFSET_A, load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL));
  KIT_CALL_NOADDR(1, slot_table_call_if_enabled);
  if (reg(R_V0) == 0) goto done;
  set_key_lookup(reg(R_S0), reg(R_S1), OFFSET_B, load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL));
  KIT_CALL_NOADDR(2, slot_table_call_if_enabled);
  if (no_group(reg(R_V0))) goto done;
  for (;;) {
    KIT_LABEL(0x0886d330);
    if (kit::slt(load_s16(reg(R_V0) + PLACEMENT_RECORD_KIND), 0)) break;
    if ((psp_load_u16(reg(R_V0) + PLACEMENT_RECORD_STATE) & STATE_MORE_TO_COME) != 0) {
      psp_store_u16(reg(R_V0) + PLACEMENT_RECORD_STATE, STATE_ACTIVE);
      psp_store_u16(reg(R_V0) + PLACEMENT_RECORD_HP, 0xFFFF);
    }
    reg(R_V0) += PLACEMENT_RECORD_SIZE;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S4_S3_S2_S1_S0{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0886d374 placement_group_advance_if_cleared: when no record of the area's current group is
// active and the group is closed by -2, both key offsets move on to the next group. s0 context,
// s1 area, s2 offset A, s3 the record walked, s4 live; 0x0886d3c8 is the record loop.
// 32-byte frame: ra +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(placement_group_advance_if_cleared, inner(0x0886d3c8));
KIT_BODY(placement_group_advance_if_cleared) {
  KIT_BEGIN(placement_group_advance_if_cleared);
  KIT_FRAME_OPEN(FRAME32_RA_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  set_key_lookup(reg(R_S0), reg(R_S1), OFFSET_A, load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL));
  KIT_CALL_NOADDR(1, slot_table_call_if_enabled);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) goto done;
  set_key_lookup(reg(R_S0), reg(R_S1), OFFSET_B, load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL));
  KIT_CALL_NOADDR(2, slot_table_call_if_enabled);
  reg(R_S3) = reg(R_V0);
  if (no_group(reg(R_S3))) goto done;
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x0886d3c8);
    if (kit::slt(load_s16(reg(R_S3) + PLACEMENT_RECORD_KIND), 0)) break;
    if ((psp_load_u16(reg(R_S3) + PLACEMENT_RECORD_STATE) & 5) == 0) reg(R_S4) = 1;
    reg(R_S3) += PLACEMENT_RECORD_SIZE;
  }
  if (reg(R_S4) != 0 || load_s16(reg(R_S3) + PLACEMENT_RECORD_KIND) != GROUP_MORE) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_LIST_OFFSETS);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S3) + PLACEMENT_RECORD_SIZE;
  reg(R_T0) = OFFSET_B;
  KIT_CALL_NOADDR(3, placement_key_offset_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_LIST_OFFSETS);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2) + PLACEMENT_KEY_SIZE;
  reg(R_T0) = OFFSET_A;
  KIT_CALL_NOADDR(4, placement_key_offset_set);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d450 placement_key_offset_set: the key of area a2 at the reached level gets a3 (as an
// offset from QuestData) in offset A (t0 = 0) or B (t0 = 1), unless that offset is 0 or -1.
// 0x0886d490 is the key loop (v1 the key there) and 0x0886d4d0 the return.
KIT_ENTRIES(placement_key_offset_set, inner(0x0886d490), inner(0x0886d4d0));
KIT_BODY(placement_key_offset_set) {
  KIT_BEGIN(placement_key_offset_set);
  {
    const u32 w = psp_load_u32(reg(R_A1) + 4 * load_s8(reg(R_A0) + QUEST_CONTEXT_REACHED_LEVEL));
    if (w == 0 || quest::quest_number() == 0) goto done;
    reg(R_V1) = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA) + w;
  }
  for (;;) {
    KIT_LABEL(0x0886d490);
    const u32 key = psp_load_u32(reg(R_V1) + PLACEMENT_KEY_AREA);
    if (key == 0) goto done;
    if (key == (reg(R_A2) & 0xFFFF)) break;
    reg(R_V1) += PLACEMENT_KEY_SIZE;
  }
  {
    const u32 field = reg(R_V1) + 4 * (reg(R_T0) + 2);
    const u32 old = psp_load_u32(field);
    if (old != 0 && old != 0xFFFFFFFF) psp_store_u32(field, reg(R_A3) - psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA));
  }
done:
  KIT_LABEL(0x0886d4d0);
  KIT_RETURN();
  KIT_END();
}

// 0x0886d4d8 placements_init: serials from 0 through the common list, then the levels. The
// serial counter lives in the frame. 32-byte frame: counter +16, s0 +24, ra +28.
constexpr kit::frame_layout PLACEMENTS_INIT_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(placements_init) {
  KIT_BEGIN(placements_init);
  KIT_FRAME_OPEN(PLACEMENTS_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP) + 16, 0);
  if (psp_load_u32(reg(R_S0) + QUEST_CONTEXT_PICK_BLOCK) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_PICK_BLOCK);
    reg(R_A2) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(1, placement_list_init);
  }
  if (psp_load_u32(reg(R_S0) + QUEST_CONTEXT_LIST_OFFSETS) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_LIST_OFFSETS);
    reg(R_A2) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(2, placement_slots_init);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886db0c placement_list_init: each record of each key of the common list gets its start
// state, joins monster queue q (its position under the key) and a size percent. s0 context,
// s1 key, s2 counter address, s3 record, s4 q, s5 size. 0x0886db34 key loop, 0x0886db58 record
// loop, 0x0886dc4c next key. 32-byte frame: ra +28, s5 +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(placement_list_init, inner(0x0886db34), inner(0x0886db58), inner(0x0886dc4c));
KIT_BODY(placement_list_init) {
  KIT_BEGIN(placement_list_init);
  KIT_FRAME_OPEN(FRAME32_RA_S5_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  for (;;) {
    KIT_LABEL(0x0886db34);
    if (psp_load_u32(reg(R_S1) + PLACEMENT_KEY_KINDS) == 0) break;
    if (psp_load_u32(reg(R_S1) + PLACEMENT_KEY_RECORDS) != 0) {
      reg(R_S3) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA) + psp_load_u32(reg(R_S1) + PLACEMENT_KEY_RECORDS);
      reg(R_S4) = 0;
      for (;;) {
        KIT_LABEL(0x0886db58);
        if (load_s16(reg(R_S3) + PLACEMENT_RECORD_KIND) == GROUP_LAST) break;
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S3);
        reg(R_A2) = reg(R_S2);
        KIT_CALL_NOADDR(1, placement_record_init);
        // Only two monster queues exist: a key's further records are not queued (pushing them
        // would write past the queues into the rest of the quest record).
        if (reg(R_S4) < QUEST_MONSTER_QUEUES) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = reg(R_S4);
          reg(R_A2) = reg(R_S3);
          KIT_CALL_NOADDR(2, monster_queue_push);
        }
        reg(R_S4) += 1;
        reg(R_S5) = 100;
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = load_s16(reg(R_S3) + PLACEMENT_RECORD_KIND);
        KIT_CALL_NOADDR(3, id_in_listed_set);
        if ((reg(R_V0) & 0xFF) == 1) {
          reg(R_A0) = game_state();
          KIT_CALL_NOADDR(4, game_state_bit4_test);
          if (reg(R_V0) == 0) {
            reg(R_A0) = game_state();
            reg(R_A1) = quest::quest_number();
            KIT_CALL_NOADDR(5, quest_progress_gate_test);
            if (reg(R_V0) == 1) {
              reg(R_A0) = reg(R_S0);
              KIT_CALL_NOADDR(6, placement_size_roll);
              kit::div(load_s16(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_BASE_SIZE) * reg(R_V0), 100);
              reg(R_S5) = guest_regs.lo;
            }
          }
        }
        psp_store_u16(reg(R_S3) + PLACEMENT_RECORD_SIZE_PERCENT, reg(R_S5));
        reg(R_S3) += PLACEMENT_RECORD_SIZE;
      }
    }
    KIT_LABEL(0x0886dc4c);
    reg(R_S1) += PLACEMENT_KEY_SIZE;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886dc68 placement_slots_init: every record of every level gets its start state and size
// 100. The level words are offsets from QuestData while a quest is being played, addresses
// otherwise. s0 context, s1 level word address, s2 counter address, s3 key, s4 record.
// 0x0886dc90 level loop, 0x0886dcc4 key list start, 0x0886dcc8 key loop, 0x0886dce4 record
// loop, 0x0886dd20 next key. 32-byte frame: ra +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(placement_slots_init, inner(0x0886dc90), inner(0x0886dcc4), inner(0x0886dcc8),
            inner(0x0886dce4), inner(0x0886dd20));
KIT_BODY(placement_slots_init) {
  KIT_BEGIN(placement_slots_init);
  KIT_FRAME_OPEN(FRAME32_RA_S4_S3_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  for (;;) {
    KIT_LABEL(0x0886dc90);
    reg(R_V0) = psp_load_u32(reg(R_S1));
    if (reg(R_V0) == 0) break;
    if (quest::quest_number() != 0) reg(R_V0) += psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA);
    KIT_LABEL(0x0886dcc4);  // v0 the level's key list
    reg(R_S3) = reg(R_V0);
    for (;;) {
      KIT_LABEL(0x0886dcc8);
      if (psp_load_u32(reg(R_S3) + PLACEMENT_KEY_KINDS) == 0) break;
      if (psp_load_u32(reg(R_S3) + PLACEMENT_KEY_RECORDS) != 0) {
        reg(R_S4) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DATA) + psp_load_u32(reg(R_S3) + PLACEMENT_KEY_RECORDS);
        for (;;) {
          KIT_LABEL(0x0886dce4);
          if (load_s16(reg(R_S4) + PLACEMENT_RECORD_KIND) == GROUP_LAST) break;
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = reg(R_S4);
          reg(R_A2) = reg(R_S2);
          KIT_CALL_NOADDR(1, placement_record_init);
          psp_store_u16(reg(R_S4) + PLACEMENT_RECORD_SIZE_PERCENT, 100);
          reg(R_S4) += PLACEMENT_RECORD_SIZE;
        }
      }
      KIT_LABEL(0x0886dd20);
      reg(R_S3) += PLACEMENT_KEY_SIZE;
    }
    reg(R_S1) += 4;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d5e4 placement_record_init: active, no hit points kept, no slot, the next serial and
// the kind's parameter bit.
KIT_BODY(placement_record_init) {
  KIT_ENTER(placement_record_init);
  const u32 r = reg(R_A1);
  const u32 counter = psp_load_u32(reg(R_A2));
  psp_store_u16(r + PLACEMENT_RECORD_STATE, STATE_ACTIVE);
  psp_store_u16(r + PLACEMENT_RECORD_HP, 0xFFFF);
  psp_store_u8(r + PLACEMENT_RECORD_SLOT, 0xFF);
  psp_store_u16(r + PLACEMENT_RECORD_SERIAL, counter);
  psp_store_u8(r + PLACEMENT_RECORD_KIND_BIT,
               (psp_load_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * load_s16(r + PLACEMENT_RECORD_KIND) + ACTOR_KIND_PARAMS_FLAGS) >> 2) & 1);
  psp_store_u32(reg(R_A2), counter + 1);
  KIT_RETURN();
}

// 0x0886d524 placement_size_roll: two numbers of the quest's stream choose a size table and its
// entry, bounded by the quest's size class. s0 context, s1 the table. 16-byte frame: ra +12,
// s1 +8, s0 +4.
KIT_BODY(placement_size_roll) {
  KIT_BEGIN(placement_size_roll);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, quest_rng_next);
  reg(R_S1) = psp_load_u32(SIZE_TABLES + 4 * psp_load_u8(SIZE_TABLE_INDEX + (reg(R_V0) & 31)));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, quest_rng_next);
  {
    const u32 size_class = load_s8(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_SIZE_CLASS);
    u32 v = psp_load_u8(reg(R_S1) + (reg(R_V0) & 31));
    if (v < psp_load_u8(SETUP_TABLE_COPY + 2 * size_class)) v = psp_load_u8(SETUP_TABLE_COPY + 2 * size_class);
    if (psp_load_u8(SETUP_TABLE_COPY + 2 * size_class + 1) < v) v = psp_load_u8(SETUP_TABLE_COPY + 2 * size_class + 1);
    reg(R_V0) = v;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d644 id_in_listed_set: 1 when the kind (a1, signed halfword) is in the size set.
KIT_BODY(id_in_listed_set) {
  KIT_ENTER(id_in_listed_set);
  reg(R_V0) = in_size_set(kit::sext16(reg(R_A1)));
  KIT_RETURN();
}

// 0x0886d8a8 id_in_listed_set_b: the same answer from a second copy of the test.
KIT_BODY(id_in_listed_set_b) {
  KIT_ENTER(id_in_listed_set_b);
  reg(R_V0) = in_size_set(kit::sext16(reg(R_A1)));
  KIT_RETURN();
}

}  // namespace game::eboot
