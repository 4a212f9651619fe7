// ResidentActorC's frame: its set-up, and the per-frame update with the raised mode's
// transition, the floor test, the region gauges, the low-health flag, the reactions to the vitals
// result and the common tail with the two story hooks and the part bookkeeping. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Reference height used when no collision query supplies one: at set-up, and for an actor outside
// the current area but in a listed one.
constexpr f32 FLOOR_DEFAULT = 1500.0f;
// Size of the reaction jump table. The update compares against it before jumping, so table and
// constant must grow together.
constexpr u32 REACTION_COUNT = 19;
// Size of the second jump table; a selector of 8 or more takes the (4, 0) reaction instead.
constexpr u32 SELECTOR_COUNT = 8;
constexpr u32 HELD_FLAG = 0x20000;
constexpr u32 MODE_2 = 2;
constexpr u32 REARM = 1800;
// Lengths of the raised transition in updates. Entering must start above 2, because the second
// sound is played when the count reads 2.
constexpr u32 RAISED_ENTER_COUNT = 5, RAISED_LEAVE_COUNT = 8;
constexpr u32 RAISED_SOUND = 46, HIT_SOUND = 45;

// The update's 64-byte frame: s1 = actor, s0 = its own block, f20 the low-health fraction at +12,
// the joint's position at +32 and the vitals' status byte at +60.
constexpr u32 UPDATE_FRAME = 64, UPDATE_VECTOR = 32, UPDATE_STATUS_BYTE = 60;

u32 kind(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
// The three kind groups share no kind, so an actor is in at most one of them. Kinds outside all
// three take the plain else branches below.
bool group_p(u32 actor) { return kind(actor) == 67 || kind(actor) == 87; }
bool group_q(u32 actor) { return kind(actor) == 48 || kind(actor) == 86; }
bool group_r(u32 actor) { return kind(actor) == 66 || kind(actor) == 73; }
bool raised(u32 actor) { return (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & RESIDENT_ACTOR_C_RAISED) != 0; }
// Ground state 2 means airborne here; the reactions use it to choose (4, 12).
bool in_air(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_GROUND) == 2; }
bool in_action(u32 actor, u32 set, u32 action) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == set && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == action;
}

// The region the GameState's area list names.
u32 region_number() {
  const u32 n = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  // The area number indexes a table of 16-bit entries, and AREA_NONE marks an area without a
  // mapping, which then stands for itself.
  const u32 mapped = psp_load_u16(MAP_VARIANT_TABLE + 2 * n);
  return mapped == AREA_NONE ? n : mapped;
}

// Leaves the four arguments in a0 to a3 for an action change that follows. Any other call in
// between may overwrite them, so the blocks below make their helper calls first.
void change_args(u32 actor, u32 set, u32 action, u32 mode) {
  reg(R_A0) = actor;
  reg(R_A1) = set;
  reg(R_A2) = action;
  reg(R_A3) = mode;
}
// The reactions of the air state family: (4, 12) in the air, the row's action otherwise.
void air_family(u32 actor, u32 action) { change_args(actor, 4, in_air(actor) ? 12 : action, MODE_2); }

// A story hook's area test: the actor in the current area with the GameState switch on, and not
// yet in set 6.
bool hook_ready(u32 actor) {
  // The test for set 6 keeps a hook from restarting its action on every update once it has begun.
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  return psp_load_u16(actor + GAME_ACTOR_AREA) == psp_load_u16(state + GAME_STATE_AREA_ID) &&
         psp_load_u8(state + GAME_STATE_SCENE_RUNNING) == 1 && psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != 6;
}

}  // namespace

// The raised mode's sound at a joint: the position, the draw flags, the request (s1 = actor).
#define RESC_JOINT_SOUND(n, JOINT)                                                                   \
  do {                                                                                               \
    reg(R_A0) = reg(R_S1);                                                                           \
    reg(R_A1) = kit::add(reg(R_SP), UPDATE_VECTOR);                                                  \
    reg(R_A2) = (JOINT);                                                                             \
    KIT_CALL_NOADDR(n##1, eboot::model_joint_position_get);                                          \
    reg(R_A0) = reg(R_S1);                                                                           \
    KIT_CALL_NOADDR(n##2, eboot::model_draw_flags);                                                  \
    reg(R_A3) = reg(R_V0);                                                                           \
    reg(R_A0) = reg(R_S1);                                                                           \
    reg(R_A1) = RAISED_SOUND;                                                                        \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + kind(reg(R_S1))));                   \
    reg(R_T0) = 0;                                                                                   \
    reg(R_T1) = kit::add(reg(R_SP), UPDATE_VECTOR);                                                  \
    reg(R_T2) = 3;                                                                                   \
    KIT_CALL_NOADDR(n##3, actor_request_sound);                                                      \
  } while (0)

// 0x09b1dc38 resident_c_setup: a0 = actor (s2), a1 = keep flag (s1): 0 chooses the first motion
// and action, anything else keeps the current ones.
constexpr kit::frame_layout RESIDENT_C_SETUP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// Resets the actor's fields, applies the scene placement, optionally starts the first motion and
// action, and then runs the operation method and seeds the part bookkeeping that the update's tail
// compares against. Both small entries below come here with a1 fixed.
KIT_BODY(resident_c_setup) {
  KIT_ENTER(resident_c_setup);
  KIT_FRAME_OPEN(RESIDENT_C_SETUP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  // a0 still holds the actor from entry, so only a1 is set for this call.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, kind_value_scaled);
  // One scaled value fills both current and maximum hit points, so the actor starts at full
  // health.
  psp_store_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_u8(reg(R_S2) + RESIDENT_ACTOR_C_LOW_HEALTH, 0);
  psp_store_u16(reg(R_S2) + RESIDENT_ACTOR_C_COUNTDOWN, 0);
  psp_store_u8(reg(R_S2) + RESIDENT_ACTOR_C_STAGE_REACHED, 0);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(reg(R_S2) + GAME_ACTOR_REFERENCE_HEIGHT, FLOOR_DEFAULT);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (kind(reg(R_S2)) == 67) {
    kit::div(kit::sext8(psp_load_u8(reg(R_S2) + GAME_ACTOR_RANK_ROW)), 3);
    // The high register holds the remainder, so the variant is the rank row modulo 3: row 7 gives
    // 1. The update's tail later uses the variant to pick an argument when part 0 reaches stage 2.
    psp_store_u16(reg(R_S2) + GAME_ACTOR_SIZE_VARIANT, guest_regs.hi);
  }
  // While progress flag 332 is clear in scene 10313, group p starts at a fixed airborne place in
  // area 63. The update's tail tests for the same scene, flag and area, so the two must agree.
  if (group_p(reg(R_S2)) && psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == 10313) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 332;
    KIT_CALL_NOADDR(2, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      psp_store_u16(reg(R_S2) + GAME_ACTOR_AREA, area_id_remap(63));
      psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION, 10100.0f);
      psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Y, 1500.0f);
      psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Z, 6580.0f);
      psp_store_u32(reg(R_S2) + GAME_ACTOR_YAW, 0);
      psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 2);
      psp_store_float(reg(R_S2) + GAME_ACTOR_REFERENCE_HEIGHT, FLOOR_DEFAULT);
      psp_store_u8(reg(R_S2) + GAME_ACTOR_COUNTDOWN_1321, 5);
    }
  }
  // Only the low 16 bits of the keep flag count.
  if (kit::sext16(reg(R_S1)) == 0) {
    const bool special = region_number() == 22 ||
                         (psp_load_u16(reg(R_S2) + GAME_ACTOR_SIZE_VARIANT) == 0 && group_r(reg(R_S2)));
    reg(R_S0) = special ? 1 : 0;  // across the motion start
    reg(R_A0) = reg(R_S2);
    // Motion and action are chosen as a pair: 35 goes with (3, 17) and 1 with (0, 1). The choice
    // is held in s0 because the motion call may change the argument registers.
    reg(R_A1) = special ? 35 : 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, actor_set_motion_from_kind_table);
    if (reg(R_S0) != 0) {
      change_args(reg(R_S2), 3, 17, 0);
    } else {
      change_args(reg(R_S2), 0, 1, 0);
    }
    KIT_CALL_TO_NOADDR(4, resident::action_change_of(reg(R_S2)));
  }
  reg(R_A0) = reg(R_S2);
  // The first word of the actor is its method table, so this call depends on the actor's class. It
  // runs whether or not the action was kept.
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_OPERATION));
  // Starting from the present stage keeps the first update from taking an old stage for a new one.
  psp_store_u8(reg(R_S2) + RESIDENT_ACTOR_C_STAGE_SEEN, psp_load_u8(part0_stage(reg(R_S2))));
  // The marks are bits: 1 for part 0 at stage 2, 2 for part 1 and 4 for part 2. Group p starts at
  // 0 and gains them in the update; group q starts with 2 and 4 set, giving 6; other kinds start
  // with all three, giving 7.
  psp_store_u8(reg(R_S2) + GAME_ACTOR_FINAL_MARKS, 0);
  if (group_q(reg(R_S2))) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_FINAL_MARKS, 6);
  } else if (!group_p(reg(R_S2))) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_FINAL_MARKS, 7);
  }
  KIT_FRAME_RETURN();
}

// 0x09b1dfa0 resident_c_setup_keep_action
KIT_BODY(resident_c_setup_keep_action) {
  KIT_ENTER(resident_c_setup_keep_action);
  // a0 passes through untouched, and the tail call lets the setup return straight to this entry's
  // caller.
  reg(R_A1) = 1;
  KIT_TAIL(resident_c_setup);
}

// 0x09b1dfa8 resident_c_setup_with_action
KIT_BODY(resident_c_setup_with_action) {
  KIT_ENTER(resident_c_setup_with_action);
  reg(R_A1) = 0;
  KIT_TAIL(resident_c_setup);
}

// 0x09b1e000 resident_c_update: a0 = actor (s1; s0 = its own block). The reaction blocks run in
// this frame with a0 = the reaction code and end in the tail, 0x09b1ee14.
constexpr kit::frame_layout RESIDENT_C_UPDATE_FRAME{
    UPDATE_FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
// The inner addresses are those of the labels in the body. The jump tables hold such guest
// addresses, so a label added, moved or removed has to be changed here too.
KIT_ENTRIES(resident_c_update, inner(0x09b1e4ac), inner(0x09b1e4f8), inner(0x09b1e53c), inner(0x09b1e58c),
            inner(0x09b1e5b8), inner(0x09b1e608), inner(0x09b1e660), inner(0x09b1e684), inner(0x09b1e6a0),
            inner(0x09b1e74c), inner(0x09b1e784), inner(0x09b1e788), inner(0x09b1e7d0), inner(0x09b1e908),
            inner(0x09b1e954), inner(0x09b1e9a0), inner(0x09b1eadc), inner(0x09b1ec18), inner(0x09b1ec64),
            inner(0x09b1ed30), inner(0x09b1edd4), inner(0x09b1ee14));
// Runs once per frame in a fixed order: timers and raised mode, floor and gauges, vitals, one
// reaction, then the tail with hooks, action dispatch and part bookkeeping. A reaction block
// either loads a0 to a3 and goes to the change label or goes directly to the tail. s1 holds the
// actor throughout.
KIT_BODY(resident_c_update) {
  KIT_BEGIN(resident_c_update);
  KIT_FRAME_OPEN(RESIDENT_C_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_C_WORK);
  {
    const u32 count = psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_C_COUNTDOWN);
    // The count is tested as signed, so it stops at 0 and a negative value is left alone.
    if (kit::as_signed(kit::sext16(count)) > 0) psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_C_COUNTDOWN, kit::sub(count, 1));
  }
  KIT_CALL_NOADDR(1, actor_status_tick);
  if (group_p(reg(R_S1))) {
    const u32 m = raised(reg(R_S1)) ? 1 : 0;
    // Compares the mode with the one stored last time, so the transition starts once per switch
    // and not on each frame.
    if (m != psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_C_RAISED_SEEN)) {
      if (m == 0) {
        psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_C_TRANSITION, RAISED_LEAVE_COUNT);
      } else {
        psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_C_TRANSITION, RAISED_ENTER_COUNT);
        RESC_JOINT_SOUND(2, 10);
      }
    } else if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_C_TRANSITION))) > 0) {
      // Entering stores 5, and later updates read 5, 4, 3 and then 2, so the second sound comes
      // four updates after the first, from joint 6 instead of joint 10. Leaving also passes 2 but
      // stays silent because m is 0.
      if (m == 1 && psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_C_TRANSITION) == 2) RESC_JOINT_SOUND(3, 6);
      psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_C_TRANSITION,
                    kit::sub(psp_load_u16(reg(R_S1) + RESIDENT_ACTOR_C_TRANSITION), 1));
    }
    // The flag is read afresh because calls may have run since m was taken.
    psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_RAISED_SEEN, raised(reg(R_S1)) ? 1 : 0);
  }
  // Group r skips the floor test, the state flags, the gauges and the low-health test, so none of
  // those fields is written for it in this stretch.
  if (group_r(reg(R_S1))) goto upkeep;
  if (group_p(reg(R_S1))) {
    // The collision map is queried only for an actor in the current area. Elsewhere a listed area
    // gives flag 1 with the default height, and an unlisted one gives flag 0 and leaves the height
    // as it was.
    if (psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = kit::add(reg(R_S1), GAME_ACTOR_POSITION);
      reg(R_A2) = kit::add(reg(R_S1), GAME_ACTOR_REFERENCE_HEIGHT);
      reg(R_A3) = kit::add(reg(R_S1), RESIDENT_ACTOR_C_FLOOR_ATTRIBUTES);
      KIT_CALL_NOADDR(41, game_sub::collision_point_query);
      psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_FLOOR_FLAG, reg(R_V0));
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
      KIT_CALL_NOADDR(42, area_matches_listed_areas);
      if (reg(R_V0) == 1) {
        psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_FLOOR_FLAG, 1);
        psp_store_float(reg(R_S1) + GAME_ACTOR_REFERENCE_HEIGHT, FLOOR_DEFAULT);
      } else {
        psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_FLOOR_FLAG, 0);
      }
    }
  } else {
    psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_FLOOR_FLAG, 0);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(51, actor_update_state_flags_a);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(52, actor_status_flag_update);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(53, actor_kind_float_check);
  // The fraction moves to f20 because more calls follow before the low-health test uses it; the
  // frame layout saves and restores f20 for the caller.
  guest_regs.f[20] = guest_regs.f[0];
  // Region gauges stand still while the hold mark is 1 or the raised mode is on.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_HOLD_MARK_B) != 1 && !raised(reg(R_S1))) {
    const u32 r = region_number();
    // By region and kind group: both steps (2), the drain of +1172 and +1324 alone (1), or none.
    u32 steps = 0;
    bool drain_both = false;
    if ((r == 28 || r == 29) && group_p(reg(R_S1))) {
      steps = 2;
    } else if (r == 4 && group_p(reg(R_S1))) {
      // The stage variant is signed: above zero both steps run, while zero or a negative value
      // runs only the drain.
      steps = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S1) + GAME_ACTOR_STAGE_VARIANT))) > 0 ? 2 : 1;
    } else if (r == 6 && group_q(reg(R_S1))) {
      steps = 2;
      // Region 6 runs both steps too, but its second step is the routine for 1172 and 1324
      // together instead of the one for 1172 alone.
      drain_both = true;
    } else if ((r == 3 || r == 26 || r == 27) && group_q(reg(R_S1))) {
      steps = 2;
    }
    reg(R_S0) = drain_both ? 1 : 0;  // across the first call; s0 is reloaded below
    if (steps == 2) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(61, actor_update_byte_1350);
      reg(R_A0) = reg(R_S1);
      if (reg(R_S0) != 0) {
        KIT_CALL_NOADDR(62, actor_adjust_1172_1324_by_kind);
      } else {
        KIT_CALL_NOADDR(63, actor_adjust_1172_by_kind);
      }
    } else if (steps == 1) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(64, actor_adjust_1172_1324_by_kind);
    }
    // s0 was borrowed for the choice above and must point at the actor's own block again.
    reg(R_S0) = kit::add(reg(R_S1), RESIDENT_ACTOR_C_WORK);
  }
  {
    // The limit is cut to a whole number and the comparison is strict: a maximum of 4001 with a
    // fraction of 0.25 gives 1000, so 999 hit points are low and 1000 are not.
    const u32 limit = kit::sext16(kit::trunc_w(
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX)))) *
        guest_regs.f[20]));
    psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_LOW_HEALTH,
                 kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS))) < kit::as_signed(limit) ? 1
                                                                                                                   : 0);
  }

upkeep:
  // Set 5 forces the raised mode off. For group p the next update then sees the switch and starts
  // the leave count of 8.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == 5) {
    psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS,
                  psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & ~RESIDENT_ACTOR_C_RAISED);
  } else if (group_p(reg(R_S1)) &&
             (psp_load_u8(part1_count(reg(R_S1))) > 0 || psp_load_u8(part2_count(reg(R_S1))) != 0)) {
    // With damage counted on part 1 or 2, the raised mode holds the speed counter at 1800;
    // otherwise the bracket routine runs instead.
    if (raised(reg(R_S1))) {
      psp_store_u16(reg(R_S1) + GAME_ACTOR_SPEED_COUNT, REARM);
    } else {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HP_BRACKET));
      KIT_CALL_NOADDR(71, actor_hp_percent_bracket);
    }
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), UPDATE_STATUS_BYTE);
  KIT_CALL_NOADDR(81, actor_update_vitals);
  // Only the low byte is the reaction code, and 19 to 255 mean no reaction. The code stays in a0
  // across the jump because a later block tests it again.
  reg(R_A0) = reg(R_V0) & 0xFF;
  if (reg(R_A0) >= REACTION_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(RESIDENT_C_CORE_REACTIONS + 4 * reg(R_A0)));

  KIT_LABEL(0x09b1e4ac);  // resident_c_react_set5
  // Set 5 has its own airborne action, 2, in place of the usual (4, 12).
  change_args(reg(R_S1), 5, in_air(reg(R_S1)) ? 2 : 0, MODE_2);
  goto change;

  KIT_LABEL(0x09b1e4f8);  // resident_c_react_4_12
  // An actor already in (4, 12) is left there, so repeated results do not restart the action.
  if (in_action(reg(R_S1), 4, 12)) goto tail;
  change_args(reg(R_S1), 4, 12, MODE_2);
  goto change;

  KIT_LABEL(0x09b1e53c);  // resident_c_react_4_4
  if (in_action(reg(R_S1), 4, 12)) goto tail;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(91, actor_reset_step_timer_a);
  // The arguments are loaded after the reset call, which is free to overwrite them.
  change_args(reg(R_S1), 4, 4, MODE_2);
  goto change;

  KIT_LABEL(0x09b1e58c);  // resident_c_react_6_4
  change_args(reg(R_S1), 6, 4, MODE_2);
  goto change;

  KIT_LABEL(0x09b1e5b8);  // resident_c_react_0_8
  if (in_action(reg(R_S1), 4, 12)) goto tail;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(92, actor_reset_step_timer_c);
  change_args(reg(R_S1), 0, 8, MODE_2);
  goto change;

  KIT_LABEL(0x09b1e608);  // resident_c_react_0_9
  // Only the action number is compared, not the set: 14 leads to 15 and any other number to 9.
  change_args(reg(R_S1), 0, psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER) == 14 ? 15 : 9, MODE_2);
  goto change;

  KIT_LABEL(0x09b1e660);  // resident_c_react_4_13
  change_args(reg(R_S1), 4, 13, MODE_2);
  goto change;

  KIT_LABEL(0x09b1e684);  // resident_c_react_kind_gate
  // Group p ends here; other kinds fall through into the next block.
  if (group_p(reg(R_S1))) goto tail;

  KIT_LABEL(0x09b1e6a0);  // resident_c_react_4_6
  // On the ground with byte 1555 clear, group r takes (4, 7). Other kinds also need byte 1588 to
  // be nonzero and take (4, 6). If the conditions fail, code 15 does nothing and other codes go on
  // to the selector.
  if (group_r(reg(R_S1))) {
    if (!in_air(reg(R_S1)) && psp_load_u8(reg(R_S1) + GAME_ACTOR_BYTE_1555) == 0) {
      change_args(reg(R_S1), 4, 7, MODE_2);
      goto change;
    }
  } else if (!in_air(reg(R_S1)) && psp_load_u8(reg(R_S1) + GAME_ACTOR_BYTE_1555) == 0 &&
             psp_load_u8(reg(R_S1) + GAME_ACTOR_BYTE_1588) != 0) {
    change_args(reg(R_S1), 4, 6, MODE_2);
    goto change;
  }
  if (reg(R_A0) == 15) goto tail;

  KIT_LABEL(0x09b1e74c);  // resident_c_react_by_selector
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = HELD_FLAG;
  // The held flag is dropped before the selector is read, so every selector case and the (4, 0)
  // fallback run without it.
  KIT_CALL_NOADDR(93, eboot::actor_flags_clear);
  {
    const u32 selector = psp_load_u8(reg(R_S1) + GAME_ACTOR_RECORDED_PART);
    // A second table jump, by the recorded part. The bound check sends values of 8 and above to
    // the fallback instead of reading past the table.
    if (selector < SELECTOR_COUNT) KIT_JUMP(psp_load_u32(RESIDENT_C_CORE_SELECTOR_CASES + 4 * selector));
  }
  goto react_4_0;

  KIT_LABEL(0x09b1e784);  // resident_c_react_default
  reg(R_A1) = 0;

react_4_0:
  KIT_LABEL(0x09b1e788);  // resident_c_react_4_0
  air_family(reg(R_S1), 0);
  goto change;

  KIT_LABEL(0x09b1e7d0);  // resident_c_react_4_0_by_kind
  // Unlike air_family, only groups p and q switch to (4, 12) in the air; other kinds take (4, 0)
  // even there. Group p on the ground with part 0 at stage 2 takes (4, 5).
  if ((group_p(reg(R_S1)) || group_q(reg(R_S1))) && in_air(reg(R_S1))) {
    change_args(reg(R_S1), 4, 12, MODE_2);
  } else if (group_p(reg(R_S1)) && psp_load_u8(part0_stage(reg(R_S1))) == 2) {
    change_args(reg(R_S1), 4, 5, MODE_2);
  } else {
    change_args(reg(R_S1), 4, 0, MODE_2);
  }
  goto change;

  KIT_LABEL(0x09b1e908);  // resident_c_react_4_2
  air_family(reg(R_S1), 2);
  goto change;

  KIT_LABEL(0x09b1e954);  // resident_c_react_4_3
  air_family(reg(R_S1), 3);
  goto change;

  KIT_LABEL(0x09b1e9a0);  // resident_c_react_part1: by part 1's count
  {
    const u32 count = psp_load_u8(part1_count(reg(R_S1)));
    // The threshold is 1 for group p and 2 otherwise. A count of 1 gives action 11 for group p but
    // 1 for group q, which needs 2 to reach 15. Kinds in neither group get 1 at any count, and in
    // the air each of these becomes 12.
    const u32 action = count < (group_p(reg(R_S1)) ? 1u : 2u) ? 1 : group_p(reg(R_S1)) ? 11 : group_q(reg(R_S1)) ? 15 : 1;
    air_family(reg(R_S1), action);
  }
  goto change;

  KIT_LABEL(0x09b1eadc);  // resident_c_react_part2: by part 2's count
  {
    const u32 count = psp_load_u8(part2_count(reg(R_S1)));
    // Same thresholds as for part 1, with 14 for group p and 16 for group q.
    const u32 action = count < (group_p(reg(R_S1)) ? 1u : 2u) ? 1 : group_p(reg(R_S1)) ? 14 : group_q(reg(R_S1)) ? 16 : 1;
    air_family(reg(R_S1), action);
  }
  goto change;

  KIT_LABEL(0x09b1ec18);  // resident_c_react_4_0_clear
  if (in_air(reg(R_S1))) {
    change_args(reg(R_S1), 4, 12, MODE_2);
    goto change;
  }
  change_args(reg(R_S1), 4, 0, MODE_2);
  // The change is made here and not at the shared label, because the end flag has to be cleared
  // after it. The airborne branch above leaves that flag alone.
  KIT_CALL_TO_NOADDR(94, resident::action_change_of(reg(R_S1)));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09b1ec64);  // resident_c_react_sound45: no action of its own
  if (group_q(reg(R_S1)) && psp_load_u8(reg(R_S1) + GAME_ACTOR_BYTE_1588) != 0) {
    reg(R_A0) = reg(R_S1);
    // The draw flags are fetched first because their result is the sound request's fourth
    // argument; the other registers are loaded after that call.
    KIT_CALL_NOADDR(95, eboot::model_draw_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = HIT_SOUND;
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + kind(reg(R_S1))));
    reg(R_T0) = 0;
    reg(R_T1) = kit::add(reg(R_S1), GAME_ACTOR_POSITION);
    reg(R_T2) = 3;
    KIT_CALL_NOADDR(96, actor_request_sound);
    psp_store_u16(reg(R_S1) + RESIDENT_ACTOR_C_COUNTDOWN, 30);
  }
  // This runs with or without the sound: groups p and q in (0, 3) begin their action again and get
  // the end flag set.
  if ((group_p(reg(R_S1)) || group_q(reg(R_S1))) && in_action(reg(R_S1), 0, 3)) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(97, actor_begin_action);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  goto tail;

  KIT_LABEL(0x09b1ed30);  // resident_c_react_by_hit_angle
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) == 4) {
    const u32 action = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_NUMBER);
    // Actions 9 and 10 are the two results of this block, so a second hit does not restart them,
    // and (4, 12) is not broken off either.
    if (action == 12 || action == 10 || action == 9) goto tail;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(98, actor_reset_step_timer_b);
  {
    const u32 d = kit::sub(psp_load_u16(reg(R_S1) + GAME_ACTOR_THROW_ANGLE), psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    // The angle difference picks the side: with yaw 0, a throw angle of 16384 or 32768 gives
    // action 10 and one of 49152 gives 9.
    change_args(reg(R_S1), 4, kit::as_signed(d) < 32769 ? 10 : 9, MODE_2);
  }
  goto change;

  KIT_LABEL(0x09b1edd4);  // resident_c_react_4_8
  if (group_r(reg(R_S1))) goto tail;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(99, actor_reset_step_timer_d);
  // No jump is needed here; the block runs on into the shared change.
  change_args(reg(R_S1), 4, 8, MODE_2);

change:
  // Blocks arriving here have a0 to a3 loaded, so nothing may be called between the label and this
  // line.
  KIT_CALL_TO_NOADDR(100, resident::action_change_of(reg(R_S1)));

tail:
  KIT_LABEL(0x09b1ee14);  // resident_c_update_tail
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    const u32 scene = psp_load_u16(state + GAME_STATE_PLAY_DATA);
    // Each hook belongs to one scene and one kind group, and the chosen flag number also tells the
    // code below which hook is in play. All other actors go straight to the normal decision.
    if (scene == 10210 && group_q(reg(R_S1))) {
      reg(R_A0) = state;
      reg(R_A1) = 326;
    } else if (scene == 10313 && group_p(reg(R_S1))) {
      reg(R_A0) = state;
      reg(R_A1) = 332;
    } else {
      goto decide;
    }
  }
  reg(R_S0) = reg(R_A1);  // the hook's flag, across the test
  KIT_CALL_NOADDR(101, eboot::progress_flag_test);
  // A flag already set means the hook is over, and a wrong area means it does not apply; both
  // return to the normal decision.
  if (reg(R_V0) != 0 ||
      area_id_remap(psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA)) != (reg(R_S0) == 326 ? 149u : 63u)) {
    reg(R_S0) = kit::add(reg(R_S1), RESIDENT_ACTOR_C_WORK);
    goto decide;
  }
  // If the area fits but the hook is not ready, no action is started and the decision countdown is
  // still skipped, so the actor does not choose actions of its own there.
  if (hook_ready(reg(R_S1))) {
    change_args(reg(R_S1), 6, reg(R_S0) == 326 ? 2 : 3, 1);
    reg(R_S0) = kit::add(reg(R_S1), RESIDENT_ACTOR_C_WORK);
    KIT_CALL_TO_NOADDR(102, resident::action_change_of(reg(R_S1)));
  }
  reg(R_S0) = kit::add(reg(R_S1), RESIDENT_ACTOR_C_WORK);
  goto clear;
decide:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(103, actor_decision_countdown);
clear:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(104, actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(105, resident_c_action_dispatch);
  // A change noted by the end of the first pass gets a second pass, so the new action runs its
  // first step in the same frame. The mark is cleared after that, which limits an update to two
  // passes.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(106, resident_c_action_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (group_q(reg(R_S1))) {
    // Group q needs both parts at 2 or more. The call repeats on every update while that holds.
    if (psp_load_u8(part1_count(reg(R_S1))) >= 2 && psp_load_u8(part2_count(reg(R_S1))) >= 2) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(107, actor_update_1908);
    }
    goto done;
  }
  if (!group_p(reg(R_S1))) goto done;
  {
    const u32 stage = psp_load_u8(part0_stage(reg(R_S1)));
    if (stage >= 2) psp_store_u8(reg(R_S1) + GAME_ACTOR_PART_LEVEL_FLAG, 1);
    // Everything inside runs once per stage change, while the level flag above is set again on
    // each update from stage 2 on.
    if (stage != psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_C_STAGE_SEEN)) {
      psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_STAGE_SEEN, stage);
      if (stage == 2) {
        // Only the first arrival at stage 2 starts the 1800 countdown. Later arrivals just raise
        // the counter.
        if (psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_C_STAGE_REACHED) == 0) {
          psp_store_u16(reg(R_S1) + GAME_ACTOR_AREA_COUNTDOWN_B, REARM);
        }
        psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_C_STAGE_REACHED,
                     kit::add(psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_C_STAGE_REACHED), 1));
        psp_store_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS) | 1);
        const u32 variant = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_VARIANT));
        // The variant is sign-extended and then compared unsigned, so a negative one becomes very
        // large and is skipped. Variants 0, 1 and 2 pass 1, 2 and 3.
        if (variant <= 2) {
          reg(R_A0) = reg(R_S1);
          reg(R_A1) = variant == 2 ? 3 : variant == 1 ? 2 : 1;
          KIT_CALL_NOADDR(108, actor_update_1908);
        }
      }
    }
  }
  if (psp_load_u8(part1_count(reg(R_S1))) > 0 || psp_load_u8(part2_count(reg(R_S1))) != 0) {
    reg(R_A0) = reg(R_S1);
    // Within group p this separates the two kinds: 67 passes 4 and 87 passes 2.
    reg(R_A1) = kind(reg(R_S1)) == 67 ? 4 : 2;
    KIT_CALL_NOADDR(109, actor_update_1908);
  }
  // Marks are added with OR and never removed here, so a group p actor ends at 7 once part 0 has
  // reached stage 2 and both other parts have a count.
  if (psp_load_u8(part1_count(reg(R_S1))) >= 1) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS) | 2);
  }
  if (psp_load_u8(part2_count(reg(R_S1))) > 0) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS, psp_load_u8(reg(R_S1) + GAME_ACTOR_FINAL_MARKS) | 4);
  }
done:
  // Every path through the update leaves here, so the saved registers, f20 included, are restored
  // in one place.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
