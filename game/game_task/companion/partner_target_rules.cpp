// The rules by which the partner judges an actor as a target: the listed (kind, action) states
// that its target routines treat apart, the engage roll, the special states of the linked
// character, and the eligibility of flagged actors with the roll-list scans of both classes.
// Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/companion_roll_entry.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

// GameActor fields the rules read.
constexpr u32 ACTOR_FLAGGED = 0x4;
constexpr u32 GROUP_LEAVING = 5;
constexpr u32 SUBSTATE_ROLLED = 2;

constexpr u32 ROLL_ENTRIES = 20;

// The monster overlays' own tests of kinds 22 and 59, at fixed addresses in the monster slot.
constexpr u32 KIND_22_TEST = 0x09D1E6E0;
constexpr u32 KIND_59_TEST = 0x09D26A08;

bool one_of(u32 v, std::initializer_list<u32> values) {
  for (u32 x : values) {
    if (x == v) return true;
  }
  return false;
}
bool in_range(u32 v, u32 low, u32 high) { return v >= low && v <= high; }

bool listed_state(u32 kind, u32 group, u32 number) {
  if (one_of(kind, {15, 45})) return group == 3 && number == 7;
  if (one_of(kind, {48, 86})) {
    return group == 3 && (in_range(number, 8, 12) || in_range(number, 17, 21) || in_range(number, 28, 30));
  }
  if (one_of(kind, {67, 87})) return group == 3 && (number == 8 || number == 9 || in_range(number, 17, 21));
  if (one_of(kind, {26, 44, 14, 43})) return group == 2 && one_of(number, {2, 4, 24, 25, 26, 28});
  if (one_of(kind, {51, 84})) {
    return (group == 2 && one_of(number, {4, 10, 17})) || (group == 3 && in_range(number, 48, 50));
  }
  return kind == 83 && group == 2 && number == 34;
}

bool action_is(u32 actor, u32 group, u32 number) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == group && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == number;
}

// The kind rules of a flagged actor, but for the overlays' tests of kinds 22 and 59.
bool flagged_kind_excludes(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE), group = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
  const u32 number = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER), posture = psp_load_u8(actor + GAME_ACTOR_GROUND);
  const bool state_1555 = psp_load_u8(actor + GAME_ACTOR_BYTE_1555) != 0;
  const bool state_1321 = psp_load_u8(actor + GAME_ACTOR_COUNTDOWN_1321) != 0;
  if (kind == 79) return group == 0 && number == 8;
  if (one_of(kind, {20, 39})) {
    return (group == 3 && one_of(number, {4, 7, 9, 32})) || (group == 4 && one_of(number, {16, 25, 26, 27}));
  }
  if (one_of(kind, {48, 86, 51, 84})) return state_1555;
  if (one_of(kind, {67, 87})) return state_1555 || state_1321;
  if (one_of(kind, {14, 43, 26, 44})) return posture == 4;
  if (one_of(kind, {76, 88, 81})) return posture == 1;
  if (kind == 83) return group == 2 && one_of(number, {29, 31, 32, 33, 34});
  if (kind == 71) return group == 3 && number == 21;
  if (one_of(kind, {15, 45})) return state_1321;
  return false;
}

// The roll list holds the actor with a roll of 0: in sub-state 2 it is not to be targeted.
bool rolled_out(u32 partner, u32 actor) {
  bool out = false;
  for (u32 i = 0; i < ROLL_ENTRIES; ++i) {
    const u32 entry = partner + COMPANION_CHARACTER_TRACKED_OBJECTS + COMPANION_ROLL_ENTRY_SIZE * i;
    if (psp_load_u32(entry) == actor && psp_load_u8(entry + COMPANION_ROLL_ENTRY_ROLL) == 0) out = true;
  }
  return out;
}

}  // namespace

// The end of both predicates in their 16-byte frame: the result (1 when a kind rule excludes,
// else s0) to v0, the saves restored and the frame released.
#define PARTNER_EXCLUDED_RETURN(excluded)   \
  reg(R_V0) = (excluded) ? 1 : reg(R_S0);   \
  partner_frame_close(PARTNER_EXCLUDED_FRAME)

// The flagged kind rules with the overlays' tests (s1 = the actor), then the end.
#define PARTNER_FLAGGED_KIND_RULES(N)                                       \
  do {                                                                      \
    const u32 kind_ = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);                  \
    if (kind_ == 22 || kind_ == 59) {                                       \
      reg(R_A0) = reg(R_S1);                                                \
      KIT_CALL_TO_NOADDR(N, kind_ == 22 ? KIND_22_TEST : KIND_59_TEST);     \
      PARTNER_EXCLUDED_RETURN((reg(R_V0) & 0xFF) == 1);                     \
    } else {                                                                \
      PARTNER_EXCLUDED_RETURN(flagged_kind_excludes(reg(R_S1)));            \
    }                                                                       \
  } while (0)

// 0x09a83e58 companion_reject_marked_target: a0 = the partner, a1 = the actor (or 0); v0 = 1 when
// a flagged actor must not be targeted. PARTNER_EXCLUDED_FRAME: s0 the result, s1 the actor, s2
// the partner. The roll-list scan's loop head is an entry of its own inside the routine.
KIT_ENTRIES(companion_reject_marked_target, inner(0x09a83f00));
KIT_BODY(companion_reject_marked_target) {
  KIT_BEGIN(companion_reject_marked_target);
  if (reg(R_A1) == 0 || (psp_load_u32(reg(R_A1) + GAME_ACTOR_MOTION_FLAGS) & ACTOR_FLAGGED) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  partner_frame_open(PARTNER_EXCLUDED_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S2) + GAME_ACTOR_AREA) ||
                      psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == GROUP_LEAVING
                  ? 1
                  : 0;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, target_listed_action_test);
  if (reg(R_V0) != 0) {
    PARTNER_EXCLUDED_RETURN(false);
    KIT_RETURN();
  }
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_AREA_POINT_BLOCK) != 0) reg(R_S0) = 1;
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_REACTION_CLASS) != SUBSTATE_ROLLED) goto kind_rules;
  reg(R_A0) = 0;
  reg(R_V1) = 1;

  // target_excluded_flagged_roll_scan: an actor in sub-state 2 the roll list holds with a roll of 0
  // is excluded as well.
  KIT_LABEL(0x09a83f00);  // target_excluded_flagged_roll_scan
  if (rolled_out(reg(R_S2), reg(R_S1))) reg(R_S0) = 1;
kind_rules:
  PARTNER_FLAGGED_KIND_RULES(2);
  KIT_RETURN();
  KIT_END();
}

#undef PARTNER_FLAGGED_KIND_RULES
#undef PARTNER_EXCLUDED_RETURN

// 0x09a872d8 linked_special_action_test: a0 = the partner; v0 = 1 when the linked character is
// launched (posture 2) or in action (0, 27) or (0, 58).
KIT_BODY(linked_special_action_test) {
  KIT_ENTER(linked_special_action_test);
  const u32 linked = psp_load_u32(reg(R_A0) + COMPANION_CHARACTER_LEADER);
  reg(R_V0) = psp_load_u8(linked + GAME_ACTOR_GROUND) == 2 || action_is(linked, 0, 27) || action_is(linked, 0, 58) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a87328 target_engage_decide: a0 = the partner, a1 = the target; v0 = 1 to engage. The partner
// in s0, the target in s1.
constexpr kit::frame_layout TARGET_ENGAGE_DECIDE_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(target_engage_decide) {
  KIT_BEGIN(target_engage_decide);
  KIT_FRAME_OPEN(TARGET_ENGAGE_DECIDE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, target_listed_action_test);
  if (reg(R_V0) != 1) {
    const u32 target = reg(R_S1);
    reg(R_V0) = 0;
    if ((psp_load_u32(target + GAME_ACTOR_MOTION_FLAGS) & ACTOR_FLAGGED) != 0 &&
        !one_of(psp_load_u8(target + GAME_ACTOR_KIND_BYTE), {27, 28, 31, 77, 68}) && psp_load_u8(target + GAME_ACTOR_ACTION_SET) == 3) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = PARTNER_ROLL_STREAM;
      KIT_CALL_NOADDR(2, eboot::random16);
      reg(R_V0) = partner_roll_passes(reg(R_V0), psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ENGAGE_CHANCE)) ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a87428 target_listed_action_test: a1 = the target; v0 = 1 when its (kind, group, number) is
// one of the listed states.
KIT_BODY(target_listed_action_test) {
  KIT_ENTER(target_listed_action_test);
  const u32 target = reg(R_A1);
  reg(R_V0) = listed_state(psp_load_u8(target + GAME_ACTOR_KIND_BYTE), psp_load_u8(target + GAME_ACTOR_ACTION_SET),
                           psp_load_u8(target + GAME_ACTOR_ACTION_NUMBER))
                  ? 1
                  : 0;
  KIT_RETURN();
}

}  // namespace game::game_task
