// The partner's ignore list: actors near it in a qualifying state are rolled once, when they come
// near, and the target scans leave those that rolled 1 alone; actors that no longer qualify are
// dropped. One routine whose loop's branch targets (a plain and a flagged branch) are entries of
// its own, all in its frame (IGNORE_FRAME). Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/companion_ignore_entry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/target_part_entry.h"

namespace game::game_task {
namespace {

// The list: IGNORE_ENTRIES entries of 8 bytes, the actor word (0 free) and the roll byte.
constexpr u32 IGNORE_ENTRIES = 20;

constexpr u32 ACTOR_FLAGGED = 0x4;

// The frame: s0 the slot, s1 the partner, s2 the actor's nearest part, s3 the actor, s4 its entry
// (IGNORE_ENTRIES none); f20 = 200000.0 and f21 = 1000.0 the two ranges, f22 = 0.0.
constexpr PartnerFrame IGNORE_FRAME{160, 112, 5, 132, 136, 3};
constexpr u32 IGNORE_POINT = 16;  // f32 x 4, the part's position
constexpr f32 FLAGGED_RANGE = 200000.0f, PLAIN_RANGE = 1000.0f;

u32 entry_at(u32 partner, u32 i) { return partner + COMPANION_CHARACTER_TRACKED_OBJECTS_B + COMPANION_IGNORE_ENTRY_SIZE * i; }

bool plain_qualifies(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  if (kind == 12) return psp_load_u8(actor + GAME_ACTOR_REQUEST_PENDING) != 1;
  return (kind == 3 || kind == 70 || kind == 9 || kind == 4 || kind == 69) && psp_load_u8(actor + GAME_ACTOR_STATUS) == 0;
}
bool flagged_qualifies(u32 actor) {
  return psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK_A) == 0 && psp_load_u8(actor + GAME_ACTOR_STATUS) != 1;
}

// The horizontal distance from the partner (s1) to the part's position in the frame, less the
// part's radius scaled by the actor's (s3) size.
f32 part_distance() {
  return partner_horizontal_distance(reg(R_S1), reg(R_SP) + IGNORE_POINT) -
         psp_load_float(reg(R_S3) + GAME_ACTOR_SIZE) * psp_load_float(reg(R_S2) + TARGET_PART_ENTRY_RADIUS);
}

}  // namespace

// One class's branch (calls numbered from N): the predicate, the nearest part, the range and the
// qualifying state; an actor that fails is dropped (DROP), one without a part left as it is, a new
// one listed (ADD).
#define IGNORE_ROLLS_BRANCH(N1, N2, N3, PREDICATE, RANGE, QUALIFIES, DROP, ADD)   \
  reg(R_A0) = reg(R_S1);                                                          \
  reg(R_A1) = reg(R_S3);                                                          \
  KIT_CALL_NOADDR(N1, PREDICATE);                                                 \
  if (reg(R_V0) == 1) goto DROP;                                                  \
  reg(R_A0) = reg(R_S1);                                                          \
  reg(R_A1) = reg(R_S3);                                                          \
  KIT_CALL_NOADDR(N2, target_nearest_sphere);                                     \
  if (reg(R_V0) == 0) goto next_slot;                                             \
  reg(R_S2) = reg(R_V0);                                                          \
  reg(R_A0) = reg(R_S1);                                                          \
  reg(R_A1) = reg(R_S3);                                                          \
  reg(R_A2) = reg(R_S2);                                                          \
  reg(R_A3) = reg(R_SP) + IGNORE_POINT;                                           \
  KIT_CALL_NOADDR(N3, actor_part_position);                                       \
  if (!(part_distance() < (RANGE)) || !QUALIFIES(reg(R_S3))) goto DROP;           \
  if (reg(R_S4) != IGNORE_ENTRIES) goto next_slot;                                \
  goto ADD

// A new actor's roll, kept in the first free entry; with none free it is drawn and lost.
#define IGNORE_ROLLS_ADD(N)                                                                       \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                        \
  reg(R_A1) = PARTNER_ROLL_STREAM;                                                                \
  KIT_CALL_NOADDR(N, eboot::random16);                                                            \
  for (u32 i = 0; i < IGNORE_ENTRIES; ++i) {                                                      \
    const u32 e = entry_at(reg(R_S1), i);                                                         \
    if (psp_load_u32(e) != 0) continue;                                                           \
    psp_store_u8(e + COMPANION_IGNORE_ENTRY_IGNORED,                                              \
                 partner_roll_passes(reg(R_V0), psp_load_u8(reg(R_S1) + COMPANION_CHARACTER_CHANCE_TRACK_MARK)) ? 1 : 0); \
    psp_store_u32(e, reg(R_S3));                                                                  \
    break;                                                                                        \
  }                                                                                               \
  goto next_slot

// The actor's entry freed when it has one (s4).
#define IGNORE_ROLLS_DROP()                                                            \
  if (reg(R_S4) != IGNORE_ENTRIES) psp_store_u32(entry_at(reg(R_S1), reg(R_S4)), 0);  \
  goto next_slot

// 0x09a84588 ignore_rolls_refresh: a0 = the partner. The slot loop's head, branches and test are
// entries of their own in this routine (s0 = the slot, s3 = the actor, s4 = its entry).
KIT_ENTRIES(ignore_rolls_refresh, inner(0x09a845d8), inner(0x09a84614), inner(0x09a847bc), inner(0x09a84830),
            inner(0x09a84834), inner(0x09a8484c), inner(0x09a84944), inner(0x09a849b8), inner(0x09a849bc),
            inner(0x09a849d0), inner(0x09a849d4));
KIT_BODY(ignore_rolls_refresh) {
  KIT_BEGIN(ignore_rolls_refresh);
  partner_frame_open(IGNORE_FRAME);
  reg(R_S1) = reg(R_A0);
  psp_store_u8(reg(R_S1) + COMPANION_CHARACTER_TARGET_SCAN_DONE, 1);
  guest_regs.f[20] = FLAGGED_RANGE;
  guest_regs.f[21] = PLAIN_RANGE;
  guest_regs.f[22] = 0.0f;
  reg(R_S0) = 0;
loop_head:
  KIT_LABEL(0x09a845d8);  // ignore_rolls_refresh_loop
  reg(R_S3) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S0));
  if (reg(R_S3) == 0) goto next_slot;

  // ignore_rolls_check_plain: s3 = the actor. Finds its entry (s4), then judges a plain actor; a
  // flagged one goes to the flagged branch.
  KIT_LABEL(0x09a84614);  // ignore_rolls_check_plain
  for (reg(R_S4) = 0; reg(R_S4) < IGNORE_ENTRIES; reg(R_S4) = reg(R_S4) + 1) {
    if (psp_load_u32(entry_at(reg(R_S1), reg(R_S4))) == reg(R_S3)) break;
  }
  if ((psp_load_u32(reg(R_S3) + GAME_ACTOR_MOTION_FLAGS) & ACTOR_FLAGGED) != 0) goto check_flagged;
  IGNORE_ROLLS_BRANCH(1, 2, 3, companion_reject_plain_target, guest_regs.f[21], plain_qualifies, drop_plain_test,
                      add_plain);

  // ignore_rolls_add_plain: lists the plain actor s3 with a roll.
add_plain:
  KIT_LABEL(0x09a847bc);  // ignore_rolls_add_plain
  IGNORE_ROLLS_ADD(4);

  // ignore_rolls_drop_plain_test: without an entry (s4 = 20) nothing to free.
drop_plain_test:
  KIT_LABEL(0x09a84830);  // ignore_rolls_drop_plain_test
  if (reg(R_S4) == IGNORE_ENTRIES) goto next_slot;
  KIT_LABEL(0x09a84834);  // psp_func_09A84834: frees the plain actor's entry s4
  IGNORE_ROLLS_DROP();

  // ignore_rolls_check_flagged: the flagged branch, as the plain one.
check_flagged:
  KIT_LABEL(0x09a8484c);  // ignore_rolls_check_flagged
  IGNORE_ROLLS_BRANCH(5, 6, 7, companion_reject_marked_target, guest_regs.f[20], flagged_qualifies,
                      drop_flagged_test, add_flagged);

  // ignore_rolls_add_flagged: lists the flagged actor s3 with a roll.
add_flagged:
  KIT_LABEL(0x09a84944);  // ignore_rolls_add_flagged
  IGNORE_ROLLS_ADD(8);

  // ignore_rolls_drop_flagged_test: as the plain one.
drop_flagged_test:
  KIT_LABEL(0x09a849b8);  // ignore_rolls_drop_flagged_test
  if (reg(R_S4) == IGNORE_ENTRIES) goto next_slot;
  KIT_LABEL(0x09a849bc);  // psp_func_09A849BC: frees the flagged actor's entry s4
  IGNORE_ROLLS_DROP();

  // ignore_rolls_next: the next slot; the loop test goes back to the loop head or ends the
  // routine, its saves restored and its frame released.
next_slot:
  KIT_LABEL(0x09a849d0);  // ignore_rolls_next
  reg(R_S0) = reg(R_S0) + 1;
  KIT_LABEL(0x09a849d4);  // ignore_rolls_loop_test
  if (kit::as_signed(reg(R_S0)) < static_cast<s32>(TASK_ACTOR_SLOTS_COUNT)) goto loop_head;
  partner_frame_close(IGNORE_FRAME);
  KIT_RETURN();
  KIT_END();
}

#undef IGNORE_ROLLS_DROP
#undef IGNORE_ROLLS_ADD
#undef IGNORE_ROLLS_BRANCH

}  // namespace game::game_task
