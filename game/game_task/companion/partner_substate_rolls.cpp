// The partner's sub-state roll list: once per stay of an actor of its region in sub-state 2, a
// roll of whether the partner may keep targeting it; the target predicates exclude an actor in
// sub-state 2 whose roll came out 0. One routine whose loops' branch targets are entries of its
// own, all in its frame (ROLLS_FRAME). Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/companion_roll_entry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

// The list: ROLL_ENTRIES entries of COMPANION_ROLL_ENTRY_SIZE bytes.
constexpr u32 ROLL_ENTRIES = 20;
constexpr u32 NO_ENTRY = 0;

constexpr u32 GROUP_LEAVING = 5, SUBSTATE_ROLLED = 2;

// The frame: s0 4 x the slot (in the purge, the entry index), s1 the actor, s2 the entry being
// rolled, s3 the slot, s4 the partner; in the purge t4 = the partner + 8 x the entry index.
constexpr PartnerFrame ROLLS_FRAME{32, 0, 5, 20, 0, 0};

u32 entry_at(u32 partner, u32 i) { return partner + COMPANION_CHARACTER_TRACKED_OBJECTS + COMPANION_ROLL_ENTRY_SIZE * i; }

// The first entry holding the actor (with the latch `latch`, or any latch), or NO_ENTRY.
u32 find_entry(u32 partner, u32 actor, bool any_latch, u32 latch) {
  for (u32 i = 0; i < ROLL_ENTRIES; ++i) {
    const u32 e = entry_at(partner, i);
    if (psp_load_u32(e + COMPANION_ROLL_ENTRY_ACTOR) == actor && (any_latch || psp_load_u8(e + COMPANION_ROLL_ENTRY_LATCH) == latch)) return e;
  }
  return NO_ENTRY;
}
u32 free_entry(u32 partner) { return find_entry(partner, 0, true, 0); }

// An actor the list keeps track of: in the partner's region and not leaving.
bool tracked(u32 partner, u32 actor) {
  return psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(partner + GAME_ACTOR_AREA) &&
         psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != GROUP_LEAVING;
}

void roll_args() {
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = PARTNER_ROLL_STREAM;
}
void store_roll(u32 entry, u32 draw, u32 partner) {
  psp_store_u8(entry + COMPANION_ROLL_ENTRY_ROLL, partner_roll_passes(draw, psp_load_u8(partner + COMPANION_CHARACTER_SUBSTATE_CHANCE)) ? 1 : 0);
  psp_store_u8(entry + COMPANION_ROLL_ENTRY_LATCH, 1);
}

}  // namespace

// 0x09a84238 companion_target_draw_update: a0 = the partner. The slot loop (head 0x09a84260: s3 =
// the slot, s0 = 4 x the slot), its branches and the purge of the list are entries of their own
// in this routine.
KIT_ENTRIES(companion_target_draw_update, inner(0x09a84260), inner(0x09a842d4), inner(0x09a84320),
            inner(0x09a843a8), inner(0x09a84428), inner(0x09a84430), inner(0x09a84470), inner(0x09a8449c),
            inner(0x09a844a0), inner(0x09a844c4), inner(0x09a844e0), inner(0x09a8455c));
KIT_BODY(companion_target_draw_update) {
  KIT_BEGIN(companion_target_draw_update);
  partner_frame_open(ROLLS_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = 0;
  reg(R_S0) = 0;
loop_head:
  KIT_LABEL(0x09a84260);  // substate_rolls_refresh_loop
  reg(R_S1) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + reg(R_S0));
  if (reg(R_S1) == 0 || !tracked(reg(R_S4), reg(R_S1))) goto next_slot;
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_REACTION_CLASS) != SUBSTATE_ROLLED) goto unlatch;

  // substate_rolls_latched_scan: an actor in sub-state 2 already rolled keeps its roll.
  KIT_LABEL(0x09a842d4);  // substate_rolls_latched_scan
  if (find_entry(reg(R_S4), reg(R_S1), false, 1) != NO_ENTRY) goto next_slot;

  // substate_rolls_latch_listed: the actor's own entry rolled and latched.
  KIT_LABEL(0x09a84320);  // substate_rolls_latch_listed
  reg(R_S2) = find_entry(reg(R_S4), reg(R_S1), true, 0);
  if (reg(R_S2) == NO_ENTRY) goto latch_new;
  roll_args();
  KIT_CALL_NOADDR(1, eboot::random16);
  store_roll(reg(R_S2), reg(R_V0), reg(R_S4));
  goto next_slot;

  // substate_rolls_latch_new: the actor rolled into the first free entry; with none free nothing
  // is drawn or kept.
latch_new:
  KIT_LABEL(0x09a843a8);  // substate_rolls_latch_new
  reg(R_S2) = free_entry(reg(R_S4));
  if (reg(R_S2) != NO_ENTRY) {
    roll_args();
    KIT_CALL_NOADDR(2, eboot::random16);
    psp_store_u32(reg(R_S2) + COMPANION_ROLL_ENTRY_ACTOR, reg(R_S1));
    store_roll(reg(R_S2), reg(R_V0), reg(R_S4));
  }
  goto next_slot;

  // substate_rolls_unlatch: an actor out of sub-state 2; the scan starts at entry 0 (a0).
unlatch:
  KIT_LABEL(0x09a84428);  // substate_rolls_unlatch
  reg(R_A0) = 0;

  // substate_rolls_unlatch_scan: the actor's entry from a0 on unlatched; without one the actor is
  // listed.
  KIT_LABEL(0x09a84430);  // substate_rolls_unlatch_scan
  for (; reg(R_A0) < ROLL_ENTRIES; reg(R_A0) = reg(R_A0) + 1) {
    const u32 e = entry_at(reg(R_S4), reg(R_A0));
    if (psp_load_u32(e + COMPANION_ROLL_ENTRY_ACTOR) == reg(R_S1)) {
      psp_store_u8(e + COMPANION_ROLL_ENTRY_LATCH, 0);
      goto next_slot;
    }
  }

  // substate_rolls_insert_scan: the actor into the first free entry, unlatched; the roll byte
  // keeps what the entry held.
  KIT_LABEL(0x09a84470);  // substate_rolls_insert_scan
  {
    const u32 e = free_entry(reg(R_S4));
    if (e != NO_ENTRY) {
      psp_store_u32(e + COMPANION_ROLL_ENTRY_ACTOR, reg(R_S1));
      psp_store_u8(e + COMPANION_ROLL_ENTRY_LATCH, 0);
    }
  }

  // substate_rolls_next: the next slot; the loop test goes back to the loop head or, after the
  // last slot, to the purge from entry 0.
next_slot:
  KIT_LABEL(0x09a8449c);  // substate_rolls_next
  reg(R_S3) = reg(R_S3) + 1;
  reg(R_S0) = reg(R_S0) + 4;
  KIT_LABEL(0x09a844a0);  // substate_rolls_loop_test
  if (kit::as_signed(reg(R_S3)) < static_cast<s32>(TASK_ACTOR_SLOTS_COUNT)) goto loop_head;
  reg(R_S0) = 0;
  reg(R_T4) = reg(R_S4);

  // substate_rolls_purge_entry: s0 = the entry index, t4 = the partner + 8 x it. A free entry is
  // passed over; a held one is looked for in the actor list (t0 = the list, t2 = its actor).
purge_entry:
  KIT_LABEL(0x09a844c4);  // substate_rolls_purge_entry
  reg(R_T2) = psp_load_u32(reg(R_T4) + COMPANION_CHARACTER_TRACKED_OBJECTS + COMPANION_ROLL_ENTRY_ACTOR);
  if (reg(R_T2) == 0) goto purge_next;
  reg(R_T0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);

  // substate_rolls_purge_scan: the entry stays while a slot holds its actor in the partner's
  // region and not leaving; otherwise its actor word is cleared (latch and roll stay).
  KIT_LABEL(0x09a844e0);  // substate_rolls_purge_scan
  for (u32 i = 0; i < TASK_ACTOR_SLOTS_COUNT; ++i) {
    const u32 actor = psp_load_u32(reg(R_T0) + TASK_ACTOR_SLOTS_ACTORS + 4 * i);
    if (actor == reg(R_T2) && tracked(reg(R_S4), actor)) goto purge_next;
  }
  psp_store_u32(reg(R_T4) + COMPANION_CHARACTER_TRACKED_OBJECTS + COMPANION_ROLL_ENTRY_ACTOR, 0);

  // substate_rolls_purge_next: the next entry, or the end of the routine: its saves restored and
  // its frame released.
purge_next:
  KIT_LABEL(0x09a8455c);  // substate_rolls_purge_next
  reg(R_S0) = reg(R_S0) + 1;
  reg(R_T4) = reg(R_T4) + COMPANION_ROLL_ENTRY_SIZE;
  if (kit::as_signed(reg(R_S0)) < static_cast<s32>(ROLL_ENTRIES)) goto purge_entry;
  partner_frame_close(ROLLS_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
