// The companion's choice of a monster to go after: the rejection test of plain actors, the two
// nearest-target searches (plain and marked actors, each dropping the rejected, the given-up and
// the side-listed ones and keeping the nearest sphere), and the choice between them in an order
// drawn at random. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/companion/companion_steps.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/companion_ignore_entry.h"
#include "game_records/eboot/companion_roll_entry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/target_part_entry.h"

namespace game::game_task {
namespace {

// This bit in the motion flags splits the actor slots between the two searches: each compares it
// with the state it wants, so an actor is considered by one search and passed over by the other.
// The plain rejection test also returns 0 as soon as it sees the bit set.
constexpr u32 ACTOR_MARKED = 0x4;
constexpr u32 ACTION_CLASS_GONE = 5;     // an actor in this class is rejected
constexpr u32 DRAW_RECORDS = 20;
// One count bounds three different loops: the given-up words, the side-list records and, inside
// TARGET_SEARCH, the actor slots themselves. Changing it for one of them changes the other two as
// well. The draw records have their own count, which is equal but separate.
constexpr u32 LIST_SLOTS = 20;
constexpr u32 POSTURE_LYING = 2, POSTURE_GONE = 4;
// A lying actor's lowest point, the sphere centre's y less radius times scale, must be strictly
// below the companion's y plus this. With the companion at y 0, radius 5 and scale 2, a centre at
// 309.5 gives 299.5 and passes, while 310 gives 300 and fails.
constexpr f32 LYING_ABOVE = 300.0f;
// The centre takes three floats at 16, 20 and 24, read back as x, y and z. They fit exactly
// between the saved f20 at 12 and the saved s7 at 28, so a wider value written there would
// overwrite the saved s7.
constexpr u32 SEARCH_FRAME = 64, CENTRE = 16;  // the sphere's centre in the search's frame
constexpr kit::frame_layout TARGET_SEARCH_FRAME{
    SEARCH_FRAME, {{R_RA, 60}, {R_S0, 56}, {R_S1, 52}, {R_S2, 48}, {R_S3, 44}, {R_S4, 40}, {R_S5, 36}, {R_S6, 32},
                   {R_S7, 28}, {kit::float_reg(20), 12}}};
constexpr u32 REJECT_FRAME = 16, CHOOSE_FRAME = 32;

bool marked(u32 actor) { return (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ACTOR_MARKED) != 0; }
u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }

// The plain actor kinds that are never targets, or not in their state.
bool plain_kind_rejects(u32 actor) {
  // No kind appears in more than one of the tests below, so their order does not affect the
  // result. A kind that matches none of them falls through to false and is kept.
  const u32 kind = kind_of(actor);
  if (kind == 10 || kind == 18 || kind == 74) return true;
  // Both bytes must match, so the rejection lasts only as long as that action: group 0 with number
  // 8 is rejected, while group 0 with number 9 or group 1 with number 8 is kept.
  if (kind == 57) return psp_load_u8(actor + PLAYER_CHARACTER_ACTION_GROUP) == 0 && psp_load_u8(actor + PLAYER_CHARACTER_ACTION_NUMBER) == 8;
  if (kind == 9 || kind == 23) {
    // This is the actor's own area. The caller has already rejected an actor whose area differs
    // from the companion's, so this list makes a difference only when both stand in one of these
    // areas.
    const u32 area = psp_load_u16(actor + GAME_ACTOR_AREA);
    return area == 148 || area == 54 || area == 43 || area == 196 || area == 221;
  }
  if (kind == 29) return true;
  // The byte is tested for any nonzero value, not for 1 as the side list's flag is.
  if (kind == 66 || kind == 73 || kind == 61) return psp_load_u8(actor + GAME_ACTOR_BYTE_1555) != 0;
  return false;
}

bool in_given_up(u32 companion, u32 actor) {
  // The whole list is scanned with no end marker, so zero words between entries do no harm. A zero
  // actor would match such a word, which is why the search drops empty slots before calling this.
  for (u32 i = 0; i < LIST_SLOTS; ++i) {
    if (psp_load_u32(companion + COMPANION_CHARACTER_HANDLED_OBJECTS + 4 * i) == actor) return true;
  }
  return false;
}

// The first side-list record of the actor says whether to skip it.
bool side_listed(u32 companion, u32 actor) {
  for (u32 i = 0; i < LIST_SLOTS; ++i) {
    const u32 record = companion + COMPANION_CHARACTER_TRACKED_OBJECTS_B + COMPANION_IGNORE_ENTRY_SIZE * i;
    // The return is taken at the first record naming the actor, whatever its flag, so later
    // records for the same actor have no effect. If the first holds 0 and a second holds 1, the
    // actor is kept. Only the value 1 skips; other nonzero values do not.
    if (psp_load_u32(record) == actor) return psp_load_u8(record + COMPANION_IGNORE_ENTRY_IGNORED) == 1;
  }
  return false;
}

}  // namespace

// a0 = character, a1 = actor or 0; v0 = 1 to reject a plain actor, 0 to keep it (a marked one is
// kept). s0 holds the character, s1 the actor and s2 the answer so far across the listed test.
// 0x09a83c78 companion_reject_plain_target
constexpr kit::frame_layout COMPANION_REJECT_PLAIN_TARGET_FRAME{
    REJECT_FRAME, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(companion_reject_plain_target, inner(0x09a83d1c));
// The answer builds up in s2: the area and class test sets it to 0 or 1, and every later test can
// only raise it to 1. The later tests therefore need no early exit among themselves, and one that
// finds nothing leaves an earlier rejection standing.
KIT_BODY(companion_reject_plain_target) {
  KIT_BEGIN(companion_reject_plain_target);
  KIT_FRAME_OPEN(COMPANION_REJECT_PLAIN_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  // The zero test must come first, since marked() reads memory relative to the actor. s2 is
  // already 0 here, so both cases leave with "keep", even for a marked actor standing in another
  // area.
  if (reg(R_S1) == 0 || marked(reg(R_S1))) goto answer;
  // Either condition alone rejects: another area, or class 5 in the same area. This has to be
  // settled before the listed test below, because a listed action returns this value unchanged. A
  // listed actor in area 9 with the companion in area 0 is still rejected.
  reg(R_S2) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) &&
                      psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) != ACTION_CLASS_GONE
                  ? 0
                  : 1;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  // A result of 1 bypasses the block byte, the draw records and the kind test together. An actor
  // of kind 10 in the companion's area is thus kept while its action is listed and rejected
  // otherwise.
  KIT_CALL_NOADDR(1, target_listed_action_test);
  if (reg(R_V0) == 1) goto answer;  // a listed action keeps the area's answer
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK) != 0) reg(R_S2) = 1;
  // The draw records count only for reaction class 2. With any other class, a record of this actor
  // with a zero roll is ignored.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_REACTION_CLASS) == 2) {
    reg(R_V1) = 0;  // the draw record
    // All the loop's state at this point lives in registers: v1 the index, s0 the character, s1
    // the actor and s2 the answer. No C++ local has to carry a value into the loop.
    KIT_LABEL(0x09a83d1c);
    do {
      reg(R_A2) = reg(R_S0) + COMPANION_CHARACTER_TRACKED_OBJECTS + COMPANION_ROLL_ENTRY_SIZE * reg(R_V1);
      // Unlike the side list, the scan does not stop at the first record of the actor: any
      // matching record with a zero roll rejects. A nonzero roll in record 0 does not protect an
      // actor that has a zero roll in record 19.
      if (psp_load_u32(reg(R_A2)) == reg(R_S1) && psp_load_u8(reg(R_A2) + COMPANION_ROLL_ENTRY_ROLL) == 0) reg(R_S2) = 1;
      reg(R_V1) = kit::add(reg(R_V1), 1);
    } while (reg(R_V1) < DRAW_RECORDS);
  }
  if (plain_kind_rejects(reg(R_S1))) reg(R_S2) = 1;

answer:
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// One nearest-target search over the 20 actor slots, keeping the actor whose nearest sphere is
// closest on the ground. a0 = character, a1 = range, a2 = range for actors lying (posture 2),
// a3 = 0 to consult the side list. Across the calls: s0 the character, s1 the slot, s2 the best
// distance (an integer), s3 the chosen actor, s4 the lying range, s5 the side-list switch, s6 the
// actor, s7 its sphere, f20 its distance; the sphere's centre lies in the frame.
#define TARGET_SEARCH(WANT_MARKED, REJECT, LOOP, GIVEN_UP, SIDE, MEASURE, NEXT, LOOP_TEST)                                       \
  KIT_FRAME_OPEN(TARGET_SEARCH_FRAME);                                                                                           \
  reg(R_S0) = reg(R_A0);                                                                                                         \
  reg(R_S2) = reg(R_A1);                                                                                                         \
  reg(R_S4) = reg(R_A2);                                                                                                         \
  reg(R_S5) = reg(R_A3);                                                                                                         \
  reg(R_S3) = 0;                                                                                                                 \
  reg(R_S1) = 0;                                                                                                                 \
  KIT_LABEL(LOOP);                                                                                                               \
  slot_loop:                                                                                                                     \
  reg(R_S6) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1));                        \
  if (reg(R_S6) == 0 || marked(reg(R_S6)) != (WANT_MARKED)) goto next_slot;                                                      \
  reg(R_A0) = reg(R_S0);                                                                                                         \
  reg(R_A1) = reg(R_S6);                                                                                                         \
  KIT_CALL_NOADDR(1, REJECT);                                                                                                    \
  if (reg(R_V0) == 1) goto next_slot;                                                                                            \
  KIT_LABEL(GIVEN_UP);                                                                                                           \
  if (in_given_up(reg(R_S0), reg(R_S6))) goto next_slot;                                                                         \
  KIT_LABEL(SIDE);                                                                                                               \
  if (reg(R_S5) == 0 && side_listed(reg(R_S0), reg(R_S6))) goto next_slot;                                                       \
  KIT_LABEL(MEASURE);                                                                                                            \
  reg(R_A0) = reg(R_S0);                                                                                                         \
  reg(R_A1) = reg(R_S6);                                                                                                         \
  KIT_CALL_NOADDR(2, target_nearest_sphere);                                                                                     \
  reg(R_S7) = reg(R_V0);                                                                                                         \
  if (reg(R_S7) == 0) goto next_slot;                                                                                            \
  reg(R_A0) = reg(R_S0);                                                                                                         \
  reg(R_A1) = reg(R_S6);                                                                                                         \
  reg(R_A2) = reg(R_S7);                                                                                                         \
  reg(R_A3) = kit::reg(R_SP) + CENTRE;                                                                                           \
  KIT_CALL_NOADDR(3, actor_part_position);                                                                                       \
  guest_regs.f[20] = vec::distance({psp_load_float(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD), 0.0f,                            \
                                    psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Z)},                                             \
                                   {psp_load_float(kit::reg(R_SP) + CENTRE), 0.0f,                                               \
                                    psp_load_float(kit::reg(R_SP) + CENTRE + 8)}) -                                              \
                     psp_load_float(reg(R_S7) + TARGET_PART_ENTRY_RADIUS) * psp_load_float(reg(R_S6) + PLAYER_CHARACTER_SIZE_X); \
  reg(R_A0) = reg(R_S0);                                                                                                         \
  reg(R_A1) = reg(R_S6);                                                                                                         \
  KIT_CALL_NOADDR(4, target_listed_action_test);                                                                                 \
  if (reg(R_V0) != 1) {                                                                                                          \
    if (psp_load_u8(reg(R_S6) + GAME_ACTOR_GROUND) == POSTURE_GONE) goto next_slot;                                              \
    if (psp_load_u8(reg(R_S6) + GAME_ACTOR_GROUND) == POSTURE_LYING &&                                                           \
        !(guest_regs.f[20] < static_cast<f32>(kit::as_signed(reg(R_S4))) &&                                                      \
          psp_load_float(kit::reg(R_SP) + CENTRE + 4) -                                                                          \
                  psp_load_float(reg(R_S7) + TARGET_PART_ENTRY_RADIUS) * psp_load_float(reg(R_S6) + PLAYER_CHARACTER_SIZE_X) <   \
              psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) + LYING_ABOVE)) {                                                   \
      goto next_slot;                                                                                                            \
    }                                                                                                                            \
  }                                                                                                                              \
  if (guest_regs.f[20] < static_cast<f32>(kit::as_signed(reg(R_S2)))) {                                                          \
    reg(R_S3) = reg(R_S6);                                                                                                       \
    reg(R_S2) = kit::trunc_w(guest_regs.f[20]);                                                                                  \
  }                                                                                                                              \
  KIT_LABEL(NEXT);                                                                                                               \
  next_slot:                                                                                                                     \
  reg(R_S1) = kit::add(reg(R_S1), 1);                                                                                            \
  KIT_LABEL(LOOP_TEST);                                                                                                          \
  if (reg(R_S1) < LIST_SLOTS) goto slot_loop;                                                                                    \
  reg(R_V0) = reg(R_S3);                                                                                                         \
  KIT_FRAME_RETURN()

// v0 = the nearest plain actor, or 0.
// 0x09a83460 companion_find_plain_target
KIT_ENTRIES(companion_find_plain_target, inner(0x09a834b8), inner(0x09a83528), inner(0x09a83568), inner(0x09a835ac),
            inner(0x09a83824), inner(0x09a83828));
// The range passed in becomes the first best distance, so an actor must be strictly closer than
// it. Distance ignores height and is measured to the sphere's edge: 200 away with radius 5 and
// scale 2 gives 190, which fails a range of 190 and passes 191. Inside the sphere it is negative.
KIT_BODY(companion_find_plain_target) {
  KIT_BEGIN(companion_find_plain_target);
  // The best distance is stored truncated, so near ties favour the earlier slot: after 10.7 is
  // kept as 10, a later 10.3 loses and 9.9 wins. Unless the action is listed, posture 4 is
  // dropped, and posture 2 must also be under the lying range and low enough. The macro defines
  // the labels slot_loop and next_slot, so a function can expand it only once.
  TARGET_SEARCH(false, companion_reject_plain_target, 0x09a834b8, 0x09a83528, 0x09a83568, 0x09a835ac, 0x09a83824,
                0x09a83828);
  KIT_END();
}

// v0 = the nearest marked actor, or 0.
// 0x09a83870 companion_find_marked_target
KIT_ENTRIES(companion_find_marked_target, inner(0x09a838c8), inner(0x09a83934), inner(0x09a8396c), inner(0x09a839b0),
            inner(0x09a83c28), inner(0x09a83c2c));
KIT_BODY(companion_find_marked_target) {
  KIT_BEGIN(companion_find_marked_target);
  // Only the wanted flag and the rejection call differ from the plain search; the given-up list,
  // side list, posture rules and truncated distance apply to marked actors too. The addresses
  // repeat those in KIT_ENTRIES above, in the same order.
  TARGET_SEARCH(true, companion_reject_marked_target, 0x09a838c8, 0x09a83934, 0x09a8396c, 0x09a839b0, 0x09a83c28,
                0x09a83c2c);
  KIT_END();
}

// a0 = character, a1 = range for plain actors, a2 = for marked ones, a3 = for lying ones;
// v0 = the chosen actor or 0, whose identity goes to +4632 (-1 when none). s0 to s3 hold the
// character and the three ranges across the calls.
// 0x09a83318 companion_choose_target
constexpr kit::frame_layout COMPANION_CHOOSE_TARGET_FRAME{
    CHOOSE_FRAME, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_BODY(companion_choose_target) {
  KIT_BEGIN(companion_choose_target);
  KIT_FRAME_OPEN(COMPANION_CHOOSE_TARGET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  // Clearing the identity before anything else means each exit without a target leaves 0xFFFF
  // behind, including the early one below, so no identity from a previous choice survives.
  psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_TARGET_ID, 0xFFFF);
  // The area exit jumps straight to the return, so v0 must already say "none". That path also
  // makes no random draw and runs no search.
  reg(R_V0) = 0;
  if (psp_load_u16(psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_AREA) != psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA)) {
    goto done;
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::random16);
  // The low 16 bits modulo 100 give 0 to 99, and a value below the chance byte searches marked
  // actors first. With a chance of 30, a draw of 130 becomes 30 and starts with plain actors,
  // while 0x1001D becomes 29 and starts with marked ones. The byte is signed, so 0x80 and above
  // count as negative and put plain actors first, as 0 does.
  if (kit::as_signed((reg(R_V0) & 0xFFFF) % 100) >= kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_MARKED_FIRST_CHANCE)))) {
    KIT_CALL_NOADDR_WITH(2, companion_find_plain_target, reg(R_S0), reg(R_S1), reg(R_S3), 0);
    // The second search runs only when the first finds nothing, so distances are not compared
    // between the two groups. A plain actor 100 away is chosen over a marked one 50 away when
    // plain actors go first.
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(3, companion_find_marked_target, reg(R_S0), reg(R_S2), reg(R_S3), 0);
    }
  } else {
    // Each search keeps its own range whichever goes first, s2 for marked and s1 for plain actors,
    // while both share the lying range in s3. The final 0 makes them consult the side list.
    KIT_CALL_NOADDR_WITH(4, companion_find_marked_target, reg(R_S0), reg(R_S2), reg(R_S3), 0);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(5, companion_find_plain_target, reg(R_S0), reg(R_S1), reg(R_S3), 0);
    }
  }
  // The zero check keeps the identity from being read through a null actor and leaves the 0xFFFF
  // stored earlier in place. v0 itself is not changed, so the caller still receives the actor's
  // address.
  if (reg(R_V0) != 0) psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_TARGET_ID, psp_load_u16(reg(R_V0) + GAME_ACTOR_IDENTITY));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
