// The family-3 actor's (ResidentActorC's) change of action, its class slot +136: the set-up of
// the new group chosen through the game's group table (approach distances and timers, gauges,
// variants and dashes) before the actor core records the pair. The set-ups are entries of the one
// function and run on its 448-byte frame: s3 = actor, s2 = group, s1 = sub-action, s0 = mode,
// s4 = actor + 1936, f20 = the approach offset. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Reads s3 afresh on each call, so the helpers below are valid only after the body has moved a0
// into s3, and only while s3 stays unchanged.
u32 actor() { return reg(R_S3); }

// Bounds for the two inner tables: group 1 looks up sub-actions 0 to 29, group 4 looks up 4 to 16
// after subtracting 4. A larger count would jump through words past the table.
constexpr u32 GROUP1_SETUP_COUNT = 30;
constexpr u32 GROUP4_SETUP_COUNT = 13;

constexpr u32 GROUP_COUNT = 8;
constexpr u32 TARGET_NONE = 0;
constexpr u32 TARGET_PLAYER = 1;
constexpr u32 TARGET_OWN_POINT = 7;
constexpr u32 NO_PLAYER = 0xFF;
constexpr u32 STATUS_ALTERNATIVE = 1;
constexpr f32 FAR_AWAY = 1000.0f;
// Shortens the 300-unit approach offset to 198 for kinds 66 and 73.
constexpr f32 SLOW_KIND_SHARE = 0.66f;
constexpr u32 SLOW_KIND_TIMER = 250;
constexpr u32 SLOW_KIND_LONG_TIMER = 600;
constexpr u32 FRAMES_PER_UNIT = 7;  // the approach timer: one frame per 7 units of way
constexpr u32 TURN_MOTION_FLAG = 0x20000;
constexpr u32 SLOT_TRIPLE_VALUE = 10000;

// These two kinds get shorter approach offsets and fixed timers in place of the way-based one, so
// adding a kind here changes both.
bool slow_kind(u32 a) {
  const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return kind == 66 || kind == 73;
}
// Despite the name, this is consulted by group 3's sub-action 17 for its random timer; the dashes
// 28 to 30 do not look at it.
bool dash_kind(u32 a) {
  const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return kind == 86 || kind == 48 || kind == 87 || kind == 67;
}
bool status_alternative() { return psp_load_u8(actor() + GAME_ACTOR_STATUS) == STATUS_ALTERNATIVE; }
u32 target_type() { return psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE); }
// Both halves must match: a target of type 1 with a nonzero parameter still gets its distance
// measured, but no offset is taken off and a missing player is not checked.
bool player_target() { return target_type() == TARGET_PLAYER && psp_load_u16(actor() + GAME_ACTOR_CURRENT_PARAM) == 0; }
bool no_player() { return psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER) == NO_PLAYER; }
// Measures over all three axes, so height counts: a point (3, 4, 12) away gives 13.
f32 target_distance() {
  return vec::distance(vec::load3(actor() + GAME_ACTOR_POSITION), vec::load3(actor() + GAME_ACTOR_TARGET_POINT));
}
void set_left(f32 v) { psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, v); }
f32 left() { return psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT); }
void approach_flag(u32 v) { psp_store_u8(actor() + GAME_ACTOR_APPROACH, v); }
void set_timer(u32 v) { psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, v); }
// The way less the approach offset in f20, never below 0.
void reduce_by_offset() {
  // A negative offset lengthens the way: 300 left with -400 becomes 700. A positive one larger
  // than the way is held at zero: 250 left with 300 gives 0, not -50.
  const f32 r = left() - guest_regs.f[20];
  set_left(r > 0.0f ? r : 0.0f);
}
// One frame per 7 units of the way left, both steps truncating toward zero.
u32 way_timer() {
  // The division leaves its quotient in lo and its remainder in hi. A way of 900 gives 128 frames,
  // 20.9 is cut to 20 and gives 2, and anything under 7 units gives 0.
  kit::div(kit::trunc_w(left()), FRAMES_PER_UNIT);
  return guest_regs.lo;
}
// Replaces the sub-action for status 1 alone; any other status keeps the requested one.
u32 alternative(u32 sub_action, u32 replacement) { return status_alternative() ? replacement : sub_action; }
f32 slow_kind_offset(f32 other, f32 slow) { return slow_kind(actor()) ? slow : other; }

// Group 2's next variant of sub-actions 12 to 14 from the previous one and r in 0..99: never the
// previous one again. A variant outside 0..2 is taken as 0.
u32 next_variant(u32 previous, u32 r) {
  // The thresholds are uneven shares of 100: after 2, r 0 to 60 gives 0 and the rest 1; after 1, r
  // 0 to 50 gives 0 and the rest 2; otherwise r 0 to 75 gives 2 and the rest 1.
  if (previous == 2) return r < 61 ? 0 : 1;
  if (previous == 1) return r < 51 ? 0 : 2;
  return r < 76 ? 2 : 1;
}

}  // namespace

// The approach procedure: the target flag and the way left to the target point less the offset in
// f20, and, where the actor decides here (v0 = its decision flag +1755), the approach timer (SLOW
// frames for kinds 66 and 73). N numbers its one call.
#define F3_APPROACH(N, SLOW)                                                                 \
  if (reg(R_V0) == 0) {                                                                     \
    if (target_type() == TARGET_NONE) {                                                     \
      approach_flag(0);                                                                     \
      goto tail;                                                                            \
    }                                                                                       \
    approach_flag(1);                                                                       \
    reg(R_A0) = actor();                                                                    \
    reg(R_A1) = kit::add(actor(), GAME_ACTOR_TARGET_POINT);                                 \
    KIT_CALL_NOADDR(N, actor_resolve_target_point);                                         \
    set_left(target_distance());                                                            \
    if (player_target()) {                                                                  \
      if (no_player()) {                                                                    \
        approach_flag(0);                                                                   \
        set_left(FAR_AWAY);                                                                 \
        goto tail;                                                                          \
      }                                                                                     \
      reduce_by_offset();                                                                   \
    }                                                                                       \
    if (target_type() == TARGET_OWN_POINT) reduce_by_offset();                              \
    goto tail;                                                                              \
  }                                                                                         \
  if (target_type() == TARGET_NONE) {                                                       \
    approach_flag(0);                                                                       \
    kit::div(psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED), 120);                          \
    set_timer(kit::srl(kit::add(guest_regs.hi, 180), 1));                                   \
    set_left(FAR_AWAY);                                                                     \
    goto tail;                                                                              \
  }                                                                                         \
  approach_flag(1);                                                                         \
  set_left(target_distance());                                                              \
  if (player_target()) {                                                                    \
    if (no_player()) {                                                                      \
      approach_flag(0);                                                                     \
      set_left(FAR_AWAY);                                                                   \
      goto tail;                                                                            \
    }                                                                                       \
    reduce_by_offset();                                                                     \
  }                                                                                         \
  if (target_type() == TARGET_OWN_POINT) reduce_by_offset();                                \
  set_timer(slow_kind(actor()) ? (SLOW) : way_timer());                                     \
  goto tail

// 0x09b265c8 family3_change_action: a0 = actor, a1 = group, a2 = sub-action, a3 = mode. A set-up
// that makes a change of its own leaves through 0x09b276fc without the tail.
constexpr kit::frame_layout FAMILY3_CHANGE_ACTION_FRAME{
    448, {{R_RA, 44}, {R_S5, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20},
          {kit::float_reg(20), 12}}};
// Lists the address of every label in the body, because the group tables hold code addresses and a
// jump must find its label here. The resume point 0x09b276fc is where the core call made at
// 0x09b276f4 returns.
KIT_ENTRIES(family3_change_action, inner(0x09b26674), inner(0x09b267c4), inner(0x09b267f0), inner(0x09b26808),
            inner(0x09b26820), inner(0x09b26838), inner(0x09b26850), inner(0x09b26868), inner(0x09b26888),
            inner(0x09b268a8), inner(0x09b268b4), inner(0x09b268ec), inner(0x09b268f8), inner(0x09b26904),
            inner(0x09b26930), inner(0x09b26934), inner(0x09b26bf8), inner(0x09b26c04), inner(0x09b26c10),
            inner(0x09b26c1c), inner(0x09b26c24), inner(0x09b26d80), inner(0x09b26df8), inner(0x09b26dfc),
            inner(0x09b272ac), inner(0x09b275dc), inner(0x09b2760c), inner(0x09b2761c), inner(0x09b2762c),
            inner(0x09b2763c), inner(0x09b2769c), inner(0x09b276d4), inner(0x09b276e8), inner(0x09b276ec),
            resume(0x09b276fc), inner(0x09b27700));
// Runs in three stages: the entry check, one jump through the group table into a set-up, and the
// shared tail. The set-ups communicate with the tail through s1 alone, which they may rewrite,
// while their other results go straight into the actor.
KIT_BODY(family3_change_action) {
  KIT_BEGIN(family3_change_action);
  KIT_FRAME_OPEN(FAMILY3_CHANGE_ACTION_FRAME);
  reg(R_S3) = reg(R_A0);
  // The upper bits of the arguments are dropped, so 0xABCD0002 counts as group 2; mode keeps 8
  // bits where group and sub-action keep 16.
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S0) = reg(R_A3) & 0xFF;
  reg(R_S4) = kit::add(reg(R_A0), RESIDENT_ACTOR_C_WORK);
  // With this byte set, a target is picked in any mode before the set-ups read the target type and
  // point. With it clear, modes 3 and 4 are refused and nothing is recorded.
  if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(1, actor_pick_initial_target);
  } else if (reg(R_S0) == 3 || reg(R_S0) == 4) {
    goto leave;
  }
  // Comes after the refusal, so a refused change leaves this byte as it was.
  psp_store_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG, 0);
  // The bound is tested before the table is read. A group of 8 or more has no set-up but is still
  // recorded by the tail.
  if (reg(R_S2) < GROUP_COUNT) KIT_JUMP(psp_load_u32(GROUP_SETUPS + 4 * reg(R_S2)));
  goto tail;

  // Group 0: gauges and the status's alternatives.
  KIT_LABEL(0x09b26674);
  // Loaded once for whichever call the chain below makes; the tail loads a0 again, so branches
  // without a call need not care.
  reg(R_A0) = actor();
  if (reg(R_S1) == 22) {
    reg(R_A1) = SLOT_TRIPLE_VALUE;
    KIT_CALL_NOADDR(2, actor_select_slot_triple);
  } else if (reg(R_S1) == 19) {
    // At status 1 the pair is recorded as (0, 20) in place of (0, 19); sub-action 1 becomes 2 in
    // the same way at the end of the chain.
    reg(R_S1) = alternative(19, 20);
  } else if (reg(R_S1) == 16) {
    KIT_CALL_NOADDR(3, actor_reset_gauge_block);
  } else if (reg(R_S1) == 15) {
    KIT_CALL_NOADDR(4, actor_gauge1_raise_threshold);
  } else if (reg(R_S1) == 14) {
    KIT_CALL_NOADDR(5, actor_gauge1_end);
  } else if (reg(R_S1) == 13) {
    KIT_CALL_NOADDR(6, actor_reset_gauge_block_b);
  } else if (reg(R_S1) == 12) {
    psp_store_u8(actor() + GAME_ACTOR_COUNTER_1522, 0);
  } else if (reg(R_S1) == 11) {
    KIT_CALL_NOADDR(7, actor_gauge3_raise_threshold);
  } else if (reg(R_S1) == 10) {
    KIT_CALL_NOADDR(8, actor_gauge2_raise_threshold);
  } else if (reg(R_S1) == 9) {
    KIT_CALL_NOADDR(9, actor_gauge0_raise_threshold);
  } else if (reg(R_S1) == 8) {
    KIT_CALL_NOADDR(10, actor_gauge0_end);
  } else if (reg(R_S1) == 1) {
    reg(R_S1) = alternative(1, 2);
  }
  goto tail;

  // Group 1: the sub-action's entry of the game's table.
  KIT_LABEL(0x09b267c4);
  // The table is indexed with the requested sub-action. A replacement made by an entry below is
  // recorded but not looked up again, so its own set-up does not run.
  if (reg(R_S1) < GROUP1_SETUP_COUNT) KIT_JUMP(psp_load_u32(GROUP1_SETUPS + 4 * reg(R_S1)));
  goto tail;
  KIT_LABEL(0x09b267f0);
  reg(R_S1) = alternative(reg(R_S1), 20);
  goto tail;
  KIT_LABEL(0x09b26808);
  reg(R_S1) = alternative(reg(R_S1), 21);
  goto tail;
  KIT_LABEL(0x09b26820);
  reg(R_S1) = alternative(reg(R_S1), 22);
  goto tail;
  KIT_LABEL(0x09b26838);
  reg(R_S1) = alternative(reg(R_S1), 23);
  goto tail;
  KIT_LABEL(0x09b26850);
  // The replacement 30 lies outside the table's range, which does no harm because it goes directly
  // to the tail.
  reg(R_S1) = alternative(reg(R_S1), 30);
  goto tail;
  KIT_LABEL(0x09b26868);
  // The offset lives in f20 because the approach code reads it after its calls; the frame saves
  // and restores the caller's f20.
  guest_regs.f[20] = 300.0f;
  reg(R_S1) = alternative(reg(R_S1), 18);
  goto approach;
  KIT_LABEL(0x09b26888);
  // A target 500 away is treated as 900 away, so both the way left and the timer grow.
  guest_regs.f[20] = -400.0f;
  reg(R_S1) = alternative(reg(R_S1), 19);
  goto approach;
  KIT_LABEL(0x09b268a8);
  guest_regs.f[20] = -400.0f;
  goto approach;
  KIT_LABEL(0x09b268b4);
  // Kinds 66 and 73 stop taking off the full 300 and use 198, so 1000 units leave 802 for them and
  // 700 for the others.
  guest_regs.f[20] = slow_kind_offset(300.0f, 300.0f * SLOW_KIND_SHARE);
  goto approach;
  KIT_LABEL(0x09b268ec);
  guest_regs.f[20] = -400.0f;
  goto approach;
  KIT_LABEL(0x09b268f8);
  guest_regs.f[20] = 700.0f;
  goto approach;
  KIT_LABEL(0x09b26904);
  // The shorter value is a plain 200 here, not the 0.66 share, which would be 297.
  guest_regs.f[20] = slow_kind_offset(450.0f, 200.0f);
  goto approach;

  // The approach with the offset in f20; v0 carries the decision flag into 0x09b26934.
approach:
  KIT_LABEL(0x09b26930);
  // The next label may be entered on its own with v0 already loaded, so this load has to stay in
  // front of it.
  reg(R_V0) = psp_load_u8(actor() + GAME_ACTOR_CONTROLLED);
  KIT_LABEL(0x09b26934);
  // Each path of the procedure ends in a jump to the tail, so control does not run on into the
  // side step. With the decision flag set, an own point 500 away and offset -400 give 900 left and
  // timer 128, or 250 for kinds 66 and 73. With no player to go to, the timer stays as it was.
  F3_APPROACH(11, SLOW_KIND_TIMER);

  // The side step by the offset stored at frame +352: the point d units to the actor's side.
  KIT_LABEL(0x09b26bf8);
  // The four entries differ in this number alone: its sign chooses the side, its size the length.
  // It becomes the x of a vector whose y and z are zeroed at frame +356 and +360.
  psp_store_float(reg(R_SP) + 352, 300.0f);
  goto side_step;
  KIT_LABEL(0x09b26c04);
  psp_store_float(reg(R_SP) + 352, -300.0f);
  goto side_step;
  KIT_LABEL(0x09b26c10);
  psp_store_float(reg(R_SP) + 352, 600.0f);
  goto side_step;
  KIT_LABEL(0x09b26c1c);
  psp_store_float(reg(R_SP) + 352, -600.0f);
side_step:
  // An entry here relies on the offset already standing at frame +352.
  KIT_LABEL(0x09b26c24);
  // Builds the angle triple (0, yaw, 0), so the actor's turn about the vertical axis is the only
  // one that moves the point.
  psp_store_u32(reg(R_SP) + 320, 0);
  psp_store_u32(reg(R_SP) + 324, psp_load_u32(actor() + GAME_ACTOR_YAW));
  psp_store_u32(reg(R_SP) + 328, 0);
  psp_store_u32(reg(R_SP) + 356, 0);
  psp_store_u32(reg(R_SP) + 360, 0);
  reg(R_A0) = kit::add(reg(R_SP), 48);
  reg(R_A1) = kit::add(reg(R_SP), 320);
  KIT_CALL_NOADDR(12, angles16_to_radians);
  reg(R_A0) = kit::add(reg(R_SP), 256);
  // Prepares the matrix at frame +256, which the three rotations then change in place, in the
  // order y, x, z.
  KIT_CALL_NOADDR(13, psp_func_09B217D8);
  reg(R_A0) = kit::add(reg(R_SP), 256);
  reg(R_A1) = reg(R_A0);
  // The converted angles stand at frame +48, +52 and +56 for x, y and z, so the y rotation takes
  // the middle one.
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 52);
  KIT_CALL_NOADDR(14, matrix_rotate_y);
  reg(R_A0) = kit::add(reg(R_SP), 256);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 48);
  KIT_CALL_NOADDR(15, matrix_rotate_x);
  reg(R_A0) = kit::add(reg(R_SP), 256);
  reg(R_A1) = reg(R_A0);
  guest_regs.f[12] = psp_load_float(reg(R_SP) + 56);
  KIT_CALL_NOADDR(16, matrix_rotate_z);
  {
    // Multiplies the matrix by the side vector, one row every 16 bytes. As the vector has only an
    // x part, the result is the offset times the first element of each row. A quarter turn with
    // 600 gives (0, 0, 600).
    const vec::Vec3 side = vec::load3(reg(R_SP) + 352);
    const vec::Vec3 pos = vec::load3(actor() + GAME_ACTOR_POSITION);
    const vec::Vec3 turned = {vec::dot(vec::load3(reg(R_SP) + 256), side), vec::dot(vec::load3(reg(R_SP) + 272), side),
                              vec::dot(vec::load3(reg(R_SP) + 288), side)};
    // The actor's position is added to make a world point: at (10, 20, 30) with yaw 0 and offset
    // 300, the target is (310, 20, 30).
    vec::store3(actor() + GAME_ACTOR_TARGET_POINT, {pos.x + turned.x, pos.y + turned.y, pos.z + turned.z});
  }
  // Must follow the store above, since it measures to the point just written. It gives the size of
  // the offset, up to rounding.
  set_left(target_distance());
  approach_flag(0);
  // An offset of 600 gives 85 frames and one of 300 gives 42; kinds 66 and 73 take 600 frames in
  // both cases.
  set_timer(slow_kind(actor()) ? SLOW_KIND_LONG_TIMER : way_timer());
  goto tail;

  // Group 2: the variants of sub-actions 12 to 14 and the changes of its own.
  KIT_LABEL(0x09b26d80);
  if (reg(R_S1) == 14 || reg(R_S1) == 13 || reg(R_S1) == 12) {
    // Stores 0, 1 or 2 for sub-actions 12, 13 and 14. Sub-action 9 later reads it back as the
    // previous variant.
    psp_store_u16(actor() + GAME_ACTOR_SIZE_VARIANT, kit::sub(reg(R_S1), 12));
    // Sub-action 9 tests this same stage byte, so after this reset it chooses 3 until the stage
    // reaches 2.
    psp_store_u8(part0_stage(actor()), 0);
    psp_store_u8(actor() + RESIDENT_ACTOR_C_STAGE_SEEN, 0);
    // Clears bit 0 alone, the bit that group 4's last entry sets; the other marks survive.
    psp_store_u8(actor() + GAME_ACTOR_FINAL_MARKS, psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & 0xFE);
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(17, actor_set_1408_from_kind);
    goto tail;
  }
  if (reg(R_S1) == 9) {
    // Without the decision flag, 9 is recorded as it stands and no variant is chosen.
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) == 0) goto tail;
    reg(R_A1) = 2;
    reg(R_A3) = 1;
    if (psp_load_u8(part0_stage(actor())) < 2) {
      reg(R_A2) = 3;
    } else if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == 87) {
      reg(R_A2) = 12;
    } else {
      // The remainder in hi is the r of the choice and must be read before another division. Seed
      // 161 gives 61, and after variant 2 that chooses 1, so sub-action 13.
      kit::div(psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED), 100);
      reg(R_A2) = kit::add(12, next_variant(kit::sext16(psp_load_u16(actor() + GAME_ACTOR_SIZE_VARIANT)), guest_regs.hi));
    }
    reg(R_A0) = actor();
    // The replacement change goes through the actor's own class slot. Leaving past the tail keeps
    // the outer call from recording (2, 9) over it.
    KIT_CALL_TO_NOADDR(18, resident::action_change_of(actor()));
    goto ret;
  }
  if (reg(R_S1) == 11 || reg(R_S1) == 8) {
    reg(R_A0) = actor();
    reg(R_A1) = TURN_MOTION_FLAG;
    KIT_CALL_NOADDR(19, eboot::actor_flags_clear);
    reg(R_A0) = actor();
    reg(R_A1) = 2;
    guest_regs.f[12] = FAR_AWAY;
    guest_regs.f[13] = 400.0f;
    KIT_CALL_NOADDR(20, actor_approach_begin);
    // Raises a shorter way to 1000 and leaves a longer one alone: 400 becomes 1000, 2500 stays.
    if (left() < FAR_AWAY) set_left(FAR_AWAY);
    goto tail;
  }
  if (reg(R_S1) == 4) {
    // With the floor flag set or the decision flag clear, sub-action 4 is recorded normally;
    // otherwise the change becomes (0, 19) in mode 1.
    if (psp_load_u8(actor() + RESIDENT_ACTOR_C_FLOOR_FLAG) != 0) goto tail;
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) == 0) goto tail;
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    reg(R_A2) = 19;
    reg(R_A3) = 1;
    KIT_CALL_TO_NOADDR(21, resident::action_change_of(actor()));
    goto ret;
  }
  if (reg(R_S1) != 10 && reg(R_S1) != 2) goto tail;
  KIT_LABEL(0x09b26df8);
  // Zero makes the subtraction in the approach a no-op, so sub-actions 2 and 10 get the full
  // distance.
  guest_regs.f[20] = 0.0f;
  KIT_LABEL(0x09b26dfc);
  reg(R_V0) = psp_load_u8(actor() + GAME_ACTOR_CONTROLLED);
  F3_APPROACH(22, SLOW_KIND_LONG_TIMER);

  // Group 3: the approach of 35, random timers of 17 and the dashes 28 to 30.
  KIT_LABEL(0x09b272ac);
  if (reg(R_S1) == 35) {
    guest_regs.f[20] = slow_kind_offset(300.0f, 300.0f * SLOW_KIND_SHARE);
    goto approach;
  }
  if (reg(R_S1) == 30 || reg(R_S1) == 29 || reg(R_S1) == 28) {
    reg(R_A0) = actor();
    // Done before the target checks, so the early exits keep no old speed and the dash below
    // writes x and z only.
    KIT_CALL_NOADDR(23, eboot::actor_clear_velocity_acceleration);
    if (target_type() == TARGET_NONE) {
      approach_flag(0);
      set_left(0.0f);
      goto tail;
    }
    approach_flag(1);
    set_left(target_distance());
    // A dash without a player ends with a way of 0, unlike the approach, which uses 1000 in that
    // case.
    if (player_target() && no_player()) {
      approach_flag(0);
      set_left(0.0f);
      goto tail;
    }
    // Capping the way also caps the speed, as the time is fixed: a target 2500 away dashes as if
    // 1000 away.
    if (left() > FAR_AWAY) set_left(FAR_AWAY);
    {
      const u32 a = actor();
      // The direction is flat while the way left includes height. A target 500 straight above
      // therefore has a way of 500 and no speed.
      vec::Vec3 dir = {psp_load_float(a + GAME_ACTOR_TARGET_POINT) - psp_load_float(a + GAME_ACTOR_POSITION), 0.0f,
                       psp_load_float(a + GAME_ACTOR_TARGET_POINT + 8) - psp_load_float(a + GAME_ACTOR_POSITION_Z)};
      const f32 square = vec::dot(dir, dir);
      // A zero length has no reciprocal root; skipping it leaves the direction at zero.
      if (square != 0.0f) {
        const f32 scale = vec::vfpu1(6, square);  // the VFPU's reciprocal square root
        dir = {dir.x * scale, 0.0f, dir.z * scale};
      }
      const f32 time = psp_load_float(DASH_TIMES + 4 * kit::sub(reg(R_S1), 28));
      // Spreads the way over the sub-action's time: a target at (300, 0, 400) is 500 away, and
      // with time 10 the speeds are 30 in x and 40 in z.
      psp_store_float(a + GAME_ACTOR_VELOCITY, kit::div_s(dir.x * left(), time));
      psp_store_float(a + GAME_ACTOR_FORWARD_SPEED, kit::div_s(dir.z * left(), time));
    }
    goto tail;
  }
  if (reg(R_S1) != 17) goto tail;
  // These two bytes are written even when the timer below is not.
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  psp_store_u8(actor() + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) == 0) goto tail;
  if (!dash_kind(actor()) && !slow_kind(actor())) goto tail;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(24, eboot::random16);
  if (slow_kind(actor())) {
    // Picks 20 to 39 steps of 30, so 600 to 1170: a roll of 45 leaves 5 and gives 750.
    kit::div(reg(R_V0), 20);
    set_timer(kit::mul(kit::add(guest_regs.hi, 20), 30));
  } else {
    // Picks 10 to 14 steps of 30, so 300 to 420: a roll of 7 leaves 2 and gives 360.
    kit::div(reg(R_V0), 5);
    set_timer(kit::mul(kit::add(guest_regs.hi, 10), 30));
  }
  goto tail;

  // Group 4: the gauges of sub-actions 4 to 16 through the game's table.
  KIT_LABEL(0x09b275dc);
  // One unsigned comparison covers both ends: sub-action 3 wraps to 0xFFFF and fails just as 17
  // does with 13.
  if ((kit::sub(reg(R_S1), 4) & 0xFFFF) < GROUP4_SETUP_COUNT) {
    KIT_JUMP(psp_load_u32(GROUP4_SETUPS + 4 * (kit::sub(reg(R_S1), 4) & 0xFFFF)));
  }
  goto tail;
  KIT_LABEL(0x09b2760c);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(25, actor_gauge2_end);
  goto tail;
  KIT_LABEL(0x09b2761c);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(26, actor_gauge_dispatch);
  goto tail;
  KIT_LABEL(0x09b2762c);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(27, actor_gauge3_end);
  goto tail;
  KIT_LABEL(0x09b2763c);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(28, actor_gauge_dispatch);
  // Counts uses in a byte that is read back signed: the first use gives 1 and marks nothing, the
  // second gives 2 and does. Stepping from 0x7F gives -128, which is below 2 again.
  psp_store_u8(actor() + GAME_ACTOR_PART_STATE, kit::add(psp_load_u8(actor() + GAME_ACTOR_PART_STATE), 1));
  if (kit::as_signed(kit::sext8(psp_load_u8(actor() + GAME_ACTOR_PART_STATE))) >= 2) {
    psp_store_u8(actor() + GAME_ACTOR_FINAL_MARKS, psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) | 1);
    {
      const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
      if (kind == 48 || kind == 86) {
        reg(R_A0) = actor();
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(29, actor_update_1908);
      }
    }
  }
  goto tail;

  // Group 5: sub-action 1 places the actor from the area tables when its record allows.
  KIT_LABEL(0x09b2769c);
  if (reg(R_S1) == 1) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(30, eboot::record_mode46_value);
    // The result must be read straight after the call; zero leaves the actor where it is, and the
    // pair is recorded either way.
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(31, actor_place_at_spawn);
    }
  }
  goto tail;

  // Group 6: sub-action 16 is recorded as 0.
  KIT_LABEL(0x09b276d4);
  if (reg(R_S1) == 16) reg(R_S1) = 0;

// Reads the sub-action from s1 only now, which is how a replacement made by a set-up reaches the
// core. Any set-up that ends here must leave s0, s2 and s3 as the entry set them.
tail:
  KIT_LABEL(0x09b276e8);
  reg(R_A0) = actor();
  KIT_LABEL(0x09b276ec);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09b276f4, actor_change_action);
// Both labels name the same exit without recording: one follows a replacement change, the other a
// refused mode.
ret:
leave:
  // The return address is reloaded on its own because an entry at 0x09b27700 skips this step and
  // restores the rest.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b27700);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
