// The family-4 residents' action change (the class's change-action slot): every request passes
// here, may be rewritten or dropped by its set and number, runs the side step the new action needs
// (gauges, behaviour timers, turn limits, targets, placement) and is stored by
// actor_change_action. One guest routine whose set switch jumps into its case blocks; they all
// work in the routine's frame and registers. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game/game_task/resident_family_4/family4_action_kit.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_task/family4_action_cases.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace family4;


constexpr u32 SET_COUNT = 8;
constexpr u32 TABLE18_COUNT = 18;
constexpr u32 TIMER_STREAM = 1;
// Number 2 of the gauges block and number 18 of the targeting block store this before going to the
// timer; number 24 stores it without setting a timer.
constexpr u32 TIMED_BEHAVIOUR = 5;          // GAME_ACTOR_AREA_POINT_BLOCK where a timed behaviour starts
constexpr u32 PLACE_MODE = 2;               // GAME_ACTOR_GROUND tested by the placement case
constexpr u32 TARGET_AREA = 3;              // target type of an area
constexpr u32 TARGET_SLOTS = 7;             // target type of the slot triple
constexpr f32 NEAREST = 500.0f;
constexpr f32 FARTHEST = 4000.0f;

// The 80-byte frame: ra at +36, s5..s0 at +32..+12. In the case blocks s3 = actor, s2 = set,
// s1 = number, s0 = mode, s4 = actor + 1936, s5 = the repeat count to store; f0 = the low-health
// ratio.
constexpr u32 FRAME = 80, RA_SLOT = 36, S5_SLOT = 32, S4_SLOT = 28, S3_SLOT = 24, S2_SLOT = 20, S1_SLOT = 16,
              S0_SLOT = 12;

// The helpers read the registers afresh on each call, because a jump into a case block brings its
// state in registers. A rewrite of s1, such as 1 becoming 6, therefore shows in number() at once.
u32 actor() { return reg(R_S3); }
// Comparisons use the low 16 bits while the commit passes s1 whole: 0x10003 runs the branch of
// number 3 and reaches actor_change_action as 0x10003.
u32 number() { return reg(R_S1) & 0xFFFF; }
u32 target_type() { return psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE); }
bool controlled() { return psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0; }
// Needs f0 as actor_kind_hp_fraction left it, so a block must ask this before it makes a call that
// may overwrite f0.
bool at_low_health() { return low_health(actor(), freg(0)); }
f32 approach() { return psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT); }
void set_approach(f32 v) { psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, v); }
// Height is left out, with a zero term in its place: a target 3000 away in x and -1000 in z gives
// about 3162, whatever the two heights are.
f32 ground_distance_to_target() {
  const u32 a = actor();
  const f32 dx = psp_load_float(a + GAME_ACTOR_POSITION) - psp_load_float(a + GAME_ACTOR_TARGET_POINT);
  const f32 dz = psp_load_float(a + GAME_ACTOR_POSITION_Z) - psp_load_float(a + GAME_ACTOR_TARGET_POINT + 8);
  return vec::vsqrt(dx * dx + 0.0f * 0.0f + dz * dz);
}
// The area the number-11 request sends the actor to, by the area it is in.
u32 exit_area() {
  // The ids go through area_base_id, which can answer with a replacement: area 6 normally gives
  // 113, but the tests get 77 when a variant of that area is active. Areas other than 4, 5 and 6
  // use 100.
  const u32 area = area_number();
  if (area == 5) return resident::area_base_id(166);
  if (area == 4) return resident::area_base_id(160);
  if (area == 6) return resident::area_base_id(113);
  return resident::area_base_id(100);
}

}  // namespace

// The turn limits of the new action: actor_approach_begin(actor, 0, NEAR, FAR).
#define F4_TURN_LIMITS(N, NEAR, FAR) \
  reg(R_A0) = actor();               \
  reg(R_A1) = 0;                     \
  freg(12) = (NEAR);                 \
  freg(13) = (FAR);                  \
  KIT_CALL_NOADDR(N, actor_approach_begin)

// A request of its own through the change-action slot, instead of the one being changed.
#define F4_REQUEST(N, SET, NUMBER, MODE)             \
  reg(R_A0) = actor();                               \
  reg(R_A1) = (SET);                                 \
  reg(R_A2) = (NUMBER);                              \
  reg(R_A3) = (MODE);                                \
  KIT_CALL_TO_NOADDR(N, change_action_of(actor()))

// The behaviour timer: 300 + 30 x (random mod 5) frames.
#define F4_BEHAVIOUR_TIMER(N)                                                             \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                \
  reg(R_A1) = TIMER_STREAM;                                                               \
  KIT_CALL_NOADDR(N, eboot::random16);                                                    \
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::add(300, 30 * ((reg(R_V0) & 0xFFFF) % 5)))

// 0x09b30c98 family4_change_action: a0 = actor, a1 = set, a2 = number, a3 = mode; v0 that of
// actor_change_action when the request is stored.
constexpr kit::frame_layout FAMILY4_CHANGE_ACTION_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S5, S5_SLOT}, {R_S4, S4_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT},
            {R_S0, S0_SLOT}}};
// These are the addresses at which the routine can be entered by a jump. A case label must be
// listed here and must match the guest tables, since KIT_JUMP goes to whatever address the table
// holds.
KIT_ENTRIES(family4_change_action, inner(0x09b30d50), inner(0x09b31008), inner(0x09b31034), inner(0x09b31064),
            inner(0x09b31068), inner(0x09b310b8), inner(0x09b310e4), inner(0x09b31124), inner(0x09b31154),
            inner(0x09b31158), inner(0x09b31170), inner(0x09b311a4), inner(0x09b31610), inner(0x09b31744),
            inner(0x09b31774), inner(0x09b31784), inner(0x09b31794), inner(0x09b317a4), inner(0x09b317b4),
            inner(0x09b317c4), inner(0x09b317d4), inner(0x09b317e4), inner(0x09b317f4), inner(0x09b3183c),
            inner(0x09b318ac), inner(0x09b318c0), inner(0x09b31954), inner(0x09b319d0), inner(0x09b319d4),
            inner(0x09b319e8), inner(0x09b319ec));
// Control runs in three stages: preparation common to the requests, a jump through the set table
// into one case block, then the commit. A block may rewrite the number in s1 or the count in s5
// before the commit, or go to dropped so that nothing is stored.
KIT_BODY(family4_change_action) {
  KIT_BEGIN(family4_change_action);
  KIT_FRAME_OPEN(FAMILY4_CHANGE_ACTION_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S0) = reg(R_A3);
  reg(R_S4) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);
  // Zero is the default, so a committed request clears the repeat count unless its block loads s5.
  // The gauges block does so for number 1 in mode 0, and the repeat-count block does so too.
  reg(R_S5) = 0;
  // Comes before the mode test, so the actor's table entry is taken out even when the request is
  // then dropped. Clearing the byte keeps the next request from removing it a second time.
  if (psp_load_u8(actor() + FAMILY4_ACTOR_POINTER_ENTERED) != 0) {
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = kit::add(actor(), FAMILY4_ACTOR_POINTER_ENTRY);
    KIT_CALL_NOADDR(1, task_set0_remove);
    psp_store_u8(actor() + FAMILY4_ACTOR_POINTER_ENTERED, 0);
  }
  // Controlled actors get a target picked first, and modes 3 and 4 pass for them. For the others
  // those modes end here, judged by the low byte: 0x104 is dropped and 0x105 goes on.
  if (controlled()) {
    KIT_CALL_NOADDR_WITH(2, actor_pick_initial_target, actor());
  } else if ((reg(R_S0) & 0xFF) == 3 || (reg(R_S0) & 0xFF) == 4) {
    goto dropped;
  }
  // Placed after the target pick so that its answer in f0 is still there when a case block calls
  // at_low_health.
  KIT_CALL_NOADDR_WITH(3, actor_kind_hp_fraction, actor());
  psp_store_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG, 0);
  // The bound and the index both use the low half of s2: set 0x10002 takes entry 2, and set 8
  // skips the table and is committed unchanged.
  if ((reg(R_S2) & 0xFFFF) < SET_COUNT) KIT_JUMP(psp_load_u32(FAMILY4_CHANGE_SET_CASES + 4 * (reg(R_S2) & 0xFFFF)));
  goto commit;

  KIT_LABEL(0x09b30d50);  // family4_change_case_gauges
  {
    const u32 n = number();
    if (n == 1) {
      // A mode with a nonzero low byte leaves s5 at 0, so the count is cleared. The status test
      // after it turns the request into number 6 but does not touch the count, so both can apply.
      if ((reg(R_S0) & 0xFF) == 0) reg(R_S5) = psp_load_u8(actor() + FAMILY4_ACTOR_REPEAT_COUNT);
      if (psp_load_u8(actor() + GAME_ACTOR_STATUS) != 0) reg(R_S1) = 6;
      goto commit;
    }
    if (n == 2) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, TIMED_BEHAVIOUR);
      goto timer;
    }
    if (n == 24) {
      psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, TIMED_BEHAVIOUR);
      psp_store_u8(actor() + GAME_ACTOR_BYTE_1555, 1);
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      goto commit;
    }
    if (n == 27) {
      psp_store_u8(actor() + GAME_ACTOR_COUNTER_1522, 0);
      goto commit;
    }
    if (n >= 28 && n <= 31) {
      // Maps 28 to 31 onto marks 1 to 4. Number 33 shares the flag triple below but leaves the
      // mark as it is.
      psp_store_u8(actor() + FAMILY4_ACTOR_NUMBER_MARK, n - 27);
      goto flag_triple;
    }
    if (n == 33) goto flag_triple;
    if (n == 3) goto reset_block_b;
    if (n == 4) goto gauge0_raise;
    if (n == 5 || n == 19 || n == 44 || n == 45) goto gauge0_end;
    if (n == 10) goto gauge2_raise;
    if (n == 25) goto gauge3_raise;
    if (n == 26) goto reset_block;
    if (n == 34) goto slot_triple;
    if (n == 36 || n == 37) goto gauge1_end;
    if (n == 38) goto gauge1_raise;
    goto commit;
  }
// Shared exit for number 2 here and for number 18 of the targeting block, which jumps back to it
// when the actor is controlled.
timer:
  F4_BEHAVIOUR_TIMER(4);
  goto commit;
reset_block_b:
  KIT_CALL_NOADDR_WITH(5, actor_reset_gauge_block_b, actor());
  goto commit;
gauge0_raise:
  KIT_CALL_NOADDR_WITH(6, actor_gauge0_raise_threshold, actor());
  goto commit;
gauge0_end:
  KIT_CALL_NOADDR_WITH(7, actor_gauge0_end, actor());
  goto commit;
gauge2_raise:
  KIT_CALL_NOADDR_WITH(8, actor_gauge2_raise_threshold, actor());
  goto commit;
gauge3_raise:
  KIT_CALL_NOADDR_WITH(9, actor_gauge3_raise_threshold, actor());
  goto commit;
reset_block:
  KIT_CALL_NOADDR_WITH(10, actor_reset_gauge_block, actor());
  goto commit;
slot_triple:
  reg(R_A0) = actor();
  reg(R_A1) = 10000;
  KIT_CALL_NOADDR(11, actor_select_slot_triple);
  goto commit;
gauge1_end:
  KIT_CALL_NOADDR_WITH(12, actor_gauge1_end, actor());
  goto commit;
gauge1_raise:
  KIT_CALL_NOADDR_WITH(13, actor_gauge1_raise_threshold, actor());
  goto commit;

  KIT_LABEL(0x09b31008);  // family4_change_case_table18
  // The bound keeps numbers 18 and above from reading past the table; they are committed as they
  // came.
  if (number() < TABLE18_COUNT) KIT_JUMP(psp_load_u32(TABLE18_CASES + 4 * number()));
  goto commit;

  KIT_LABEL(0x09b31034);  // family4_change_case_low_health_2
  // Health below the ratio turns the request into number 2, and the turn limits are set in either
  // case. The target type has to be in v1 here, because the shared test below reads it from there.
  if (at_low_health()) reg(R_S1) = 2;
  reg(R_V1) = target_type();
  goto turn_limits_tested;

  KIT_LABEL(0x09b31064);  // family4_change_case_turn_limits
  reg(R_V1) = target_type();
  KIT_LABEL(0x09b31068);
turn_limits_tested:
  if (reg(R_V1) == TARGET_SLOTS) {
    F4_TURN_LIMITS(14, 1000.0f, 350.0f);
  } else {
    F4_TURN_LIMITS(15, 1000.0f, 100.0f);
  }
  goto commit;

  KIT_LABEL(0x09b310b8);  // family4_change_case_repeat_count
  reg(R_A0) = actor();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(16, actor_flag2_gate);
  // A nonzero gate answer adds one, wrapping from 255 to 0. The count is read back in both cases,
  // so a closed gate keeps it instead of letting the commit clear it.
  if (reg(R_V0) != 0) {
    psp_store_u8(actor() + FAMILY4_ACTOR_REPEAT_COUNT,
                 kit::add(psp_load_u8(actor() + FAMILY4_ACTOR_REPEAT_COUNT), 1) & 0xFF);
  }
  reg(R_S5) = psp_load_u8(actor() + FAMILY4_ACTOR_REPEAT_COUNT);
  goto commit;

  KIT_LABEL(0x09b310e4);  // family4_change_case_redirect
  if (!controlled() || target_type() == TARGET_AREA) goto commit;
  // The replacement goes through the actor's own change slot and the old request is then dropped.
  // Going on to the commit would store the old request on top of the new one.
  F4_REQUEST(17, 0, 1, 1);
  goto dropped;

  KIT_LABEL(0x09b31124);  // family4_change_case_low_health_12
  if (at_low_health()) reg(R_S1) = 12;
  KIT_LABEL(0x09b31154);
  reg(R_V0) = target_type();
  KIT_LABEL(0x09b31158);
  // Stores whether there is a target at all: type 0 gives 0 and other types give 1. The entry at
  // 0x09b31158 expects the type in v0 already.
  psp_store_u8(actor() + GAME_ACTOR_APPROACH, reg(R_V0) != 0 ? 1 : 0);
  goto commit;

  KIT_LABEL(0x09b31170);  // family4_change_case_low_health_2_turn
  if (!at_low_health()) goto commit;
  reg(R_S1) = 2;
  reg(R_V1) = target_type();
  goto turn_limits_tested;

  KIT_LABEL(0x09b311a4);  // family4_change_case_targeting
  {
    const u32 n = number();
    if (n == 2) goto state_test;
    if (n == 6 || n == 24) goto limits_250;
    if (n == 9) goto area_moved;
    if (n == 11) goto exit_request;
    if (n == 18) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, TIMED_BEHAVIOUR);
      // The two bytes above are set for everyone, but the timer at +1044 is restarted just for a
      // controlled actor; otherwise it keeps its old value.
      if (controlled()) goto timer;
      goto commit;
    }
    if (n == 19) {
      psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
      goto commit;
    }
    if (n == 20) goto distance;
    if (n == 21 || n == 25) goto limits_back;
    if (n == 22 || n == 26) goto limits_far;
    goto commit;
  }
state_test:
  reg(R_A0) = actor();
  reg(R_A1) = 1;
  KIT_CALL_TO_NOADDR(18, virtual_of(actor(), GAME_ACTOR_VT_STATE_TEST));
  // A zero low byte in the answer replaces the request with (0, 18, 1), so an answer of 0x100
  // counts as zero.
  if ((reg(R_V0) & 0xFF) != 0) goto commit;
  F4_REQUEST(19, 0, 18, 1);
  goto dropped;
limits_250:
  F4_TURN_LIMITS(20, 1000.0f, 250.0f);
  goto commit;
area_moved:
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(21, virtual_of(actor(), GAME_ACTOR_VT_AREA_MOVED));
  goto commit;
exit_request:
  reg(R_A0) = actor();
  // The area-moved call is made before the tests, so it also happens for requests that are then
  // committed as number 11.
  KIT_CALL_TO_NOADDR(22, virtual_of(actor(), GAME_ACTOR_VT_AREA_MOVED));
  if (!controlled() || target_type() == TARGET_AREA) goto commit;
  {
    // Three fields receive the same area, and the request mode is set to the area type, before the
    // target switch is called on the target point. Request (1, 8, 1) then takes the place of
    // number 11.
    const u32 area = exit_area();
    psp_store_u16(actor() + GAME_ACTOR_ROUTE_TARGET_AREA, area);
    psp_store_u16(actor() + GAME_ACTOR_DESTINATION_AREA, area);
    psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, area);
  }
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, TARGET_AREA);
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);
  KIT_CALL_NOADDR(23, actor_target_choice_switch);
  F4_REQUEST(24, 1, 8, 1);
  goto dropped;
distance:
  if (target_type() == 0) {
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, 0);
    set_approach(NEAREST);
    goto commit;
  }
  psp_store_u8(actor() + GAME_ACTOR_APPROACH, 1);
  set_approach(ground_distance_to_target());
  // Type 1 with parameter 0 and player slot 255 is treated like no target: the flag goes back to 0
  // and the distance to 500.
  if (target_type() == 1 && psp_load_u16(actor() + GAME_ACTOR_CURRENT_PARAM) == 0 &&
      psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER) == 255) {
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, 0);
    set_approach(NEAREST);
    goto commit;
  }
  if (approach() < NEAREST) set_approach(NEAREST);
  // Together with the line above this holds the distance between 500 and 4000: 100 becomes 500 and
  // 5000 becomes 4000. The negated comparison also sends a NaN to 4000.
  if (!(approach() <= FARTHEST)) set_approach(FARTHEST);
  goto commit;
limits_back:
  F4_TURN_LIMITS(25, 1000.0f, -2000.0f);
  goto commit;
limits_far:
  F4_TURN_LIMITS(26, 100.0f, 2000.0f);
  goto commit;

  KIT_LABEL(0x09b31610);  // family4_change_case_turn_ranges
  {
    const u32 n = number();
    if (n == 6) goto range_1100;
    if (n == 22) goto range_500;
    if (n == 23) goto range_23;
    if (n >= 48 && n <= 50) goto range_0;
    goto commit;
  }
range_1100:
  F4_TURN_LIMITS(27, 1000.0f, 1100.0f);
  goto commit;
range_500:
  F4_TURN_LIMITS(28, 1000.0f, 500.0f);
  goto commit;
range_23:
  if (target_type() != 1) {
    F4_TURN_LIMITS(29, 1000.0f, 350.0f);
    goto commit;
  }
  F4_TURN_LIMITS(30, 1000.0f, -200.0f);
  // Runs after the turn limits, as it caps what that call leaves in the field: for kind 62, 3000
  // becomes 2000 while 1999 stays.
  if (kind_of(actor()) == 62 && approach() >= 2000.0f) set_approach(2000.0f);
  goto commit;
range_0:
  F4_TURN_LIMITS(31, 1000.0f, 0.0f);
  goto commit;

  KIT_LABEL(0x09b31744);  // family4_change_case_table30
  // The unsigned subtraction covers both ends with one comparison. With a first number of 4 and 30
  // entries, 33 gives index 29, 34 gives 30 and is refused, and 3 wraps to a huge value and is
  // refused too.
  if (kit::sub(number(), FAMILY4_ACTION_CASES_FIRST) < FAMILY4_ACTION_CASES_COUNT) {
    KIT_JUMP(psp_load_u32(TABLE30_CASES + FAMILY4_ACTION_CASES_CASES + 4 * kit::sub(number(), FAMILY4_ACTION_CASES_FIRST)));
  }
  goto commit;

  // The one-call case blocks, 16 bytes apart.
  KIT_LABEL(0x09b31774);
  KIT_CALL_NOADDR_WITH(32, actor_gauge2_end, actor());
  goto commit;
  KIT_LABEL(0x09b31784);
  KIT_CALL_NOADDR_WITH(33, actor_gauge_dispatch, actor());
  goto commit;
  KIT_LABEL(0x09b31794);
  KIT_CALL_NOADDR_WITH(34, actor_gauge2_raise_threshold, actor());
  goto commit;
  KIT_LABEL(0x09b317a4);
  KIT_CALL_NOADDR_WITH(35, actor_gauge0_raise_threshold, actor());
  goto commit;
  KIT_LABEL(0x09b317b4);
  KIT_CALL_NOADDR_WITH(36, actor_gauge1_raise_threshold, actor());
  goto commit;
  KIT_LABEL(0x09b317c4);
  KIT_CALL_NOADDR_WITH(37, actor_gauge3_end, actor());
  goto commit;
  KIT_LABEL(0x09b317d4);
  KIT_CALL_NOADDR_WITH(38, actor_gauge3_raise_threshold, actor());
  goto commit;
  KIT_LABEL(0x09b317e4);
  KIT_CALL_NOADDR_WITH(39, actor_gauge_dispatch, actor());
  goto commit;

  KIT_LABEL(0x09b317f4);  // family4_change_case_flag_triple
flag_triple:
  if (kind_52_85(actor())) {
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(40, family4_flag_byte_set);
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(41, family4_flag_byte_set);
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(42, family4_flag_byte_set);
  }
  goto commit;

  KIT_LABEL(0x09b3183c);  // family4_change_case_counter_1401
  // Counts for every kind that gets here and wraps from 255 to 0. Kinds 53 and 89 also need the
  // motion speed reset before their update call.
  psp_store_u8(actor() + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(actor() + GAME_ACTOR_PART_STATE), 1) & 0xFF);
  if (kind_51_84(actor())) {
    reg(R_A0) = actor();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(43, actor_update_1908);
  } else if (kind_53_89(actor())) {
    KIT_CALL_NOADDR_WITH(44, actor_reset_motion_speed, actor());
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(45, actor_update_1908);
  }
  goto commit;

  KIT_LABEL(0x09b318ac);  // family4_change_case_gauge_1216
  KIT_CALL_NOADDR_WITH(46, actor_gauge_dispatch, actor());
  // Written after the dispatch call, so a value that call might leave in this byte does not
  // survive.
  psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, 2);
  goto commit;

  KIT_LABEL(0x09b318c0);  // family4_change_case_place
  if (number() == 4) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(47, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(48, actor_place_at_spawn, actor());
    }
  } else if (number() == 0) {
    reg(R_A0) = actor();
    KIT_CALL_TO_NOADDR(49, virtual_of(actor(), GAME_ACTOR_VT_CONTROL_QUERY));
    // Needs both a control answer of 1 in the low byte and ground mode 2. The request becomes (5,
    // 3) and hands on the caller's mode unchanged.
    if ((reg(R_V0) & 0xFF) == 1 && psp_load_u8(actor() + GAME_ACTOR_GROUND) == PLACE_MODE) {
      F4_REQUEST(50, 5, 3, reg(R_S0));
      goto dropped;
    }
  }
  goto commit;

  KIT_LABEL(0x09b31954);  // family4_change_case_number_16
  if (number() == 16) {
    // The height table holds one float per area: area 12 reads the entry 48 bytes in. This index
    // comes from the actor's own area field, while the test for 22 below uses area_number().
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y,
                    psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(actor() + GAME_ACTOR_AREA)));
    psp_store_u8(actor() + GAME_ACTOR_GROUND, PLACE_MODE);
    if (area_number() == 22) reg(R_S1) = 2;
  }
  goto commit;

  // family4_change_action_commit: the repeat count, then the request to actor_change_action.
commit:
  KIT_LABEL(0x09b319d0);
  // The entry at 0x09b319d4 skips this line, so a jump there must bring the actor in a0; the count
  // is stored through a0 for that reason.
  reg(R_A0) = reg(R_S3);
  KIT_LABEL(0x09b319d4);
  // Stored before the call, so actor_change_action already sees the new count. A dropped request
  // never gets here and keeps its old count.
  psp_store_u8(reg(R_A0) + FAMILY4_ACTOR_REPEAT_COUNT, reg(R_S5) & 0xFF);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09b319e0, actor_change_action);
// Both ways out meet here to restore the saved registers and the stack. After a drop, v0 is
// whatever the last step left in it, not an answer from actor_change_action.
dropped:
  KIT_FRAME_RELOAD_RA();  // family4_change_action_return
  KIT_LABEL(0x09b319ec);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
