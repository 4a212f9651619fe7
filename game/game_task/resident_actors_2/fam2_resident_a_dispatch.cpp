// ResidentActorA's action-number dispatchers of sets 1 to 6: sets 1 and 3 through the game's
// jump tables to case blocks that run in the dispatcher's frame and leave through its exit, the
// others by comparison. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SET1_CASE_COUNT = 13;
constexpr u32 SET3_CASE_COUNT = 6;

u32 number_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace

// The 16-byte frame of every dispatcher: ra at +12.
constexpr kit::frame_layout RESAD_FRAME{16, {{R_RA, 12}}};

#define RESAD_CASE(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                   \
  KIT_CALL_NOADDR(N, ROUTINE);       \
  goto exit;

// The routine for number NUMBER, then the return (call N).
#define RESAD_SERVE(NUMBER, N, ROUTINE)      \
  if (number_of(reg(R_A0)) == (NUMBER)) {    \
    KIT_CALL_NOADDR(N, ROUTINE);             \
    KIT_FRAME_RETURN();                      \
  }

// 0x09af6168 resident_a_run_set1_action: a0 = actor. Numbers 0 to 12 through the table; the
// blocks leave through 0x09af6254.
KIT_ENTRIES(resident_a_run_set1_action, inner(0x09af619c), inner(0x09af61ac), inner(0x09af61bc), inner(0x09af61cc),
            inner(0x09af61dc), inner(0x09af61ec), inner(0x09af61fc), inner(0x09af620c), inner(0x09af621c),
            inner(0x09af622c), inner(0x09af623c), inner(0x09af624c), inner(0x09af6254));
KIT_BODY(resident_a_run_set1_action) {
  KIT_BEGIN(resident_a_run_set1_action);
  KIT_FRAME_OPEN(RESAD_FRAME);
  reg(R_V0) = number_of(reg(R_A0));
  if (reg(R_V0) >= SET1_CASE_COUNT) {
    KIT_FRAME_RETURN();
  }
  KIT_JUMP(psp_load_u32(FAM2_RESIDENT_A_DISPATCH_SET1_CASES + 4 * reg(R_V0)));
  RESAD_CASE(0x09af619c, 1, resident_a_steer_to_point_motion12)
  RESAD_CASE(0x09af61ac, 2, resident_a_three_motion_approach)
  RESAD_CASE(0x09af61bc, 3, resident_a_head_to_point_motion11_untimed)
  RESAD_CASE(0x09af61cc, 4, resident_a_steer_to_point_motion16_spawn)
  RESAD_CASE(0x09af61dc, 5, resident_a_turn_to_face_point)
  RESAD_CASE(0x09af61ec, 6, resident_a_head_to_point_motion12)
  RESAD_CASE(0x09af61fc, 7, resident_a_head_to_point_motion15)
  RESAD_CASE(0x09af620c, 8, resident_a_slow_turn_random_time)
  RESAD_CASE(0x09af621c, 9, resident_a_steer_to_point_motion16)
  RESAD_CASE(0x09af622c, 10, resident_a_slow_turn_fixed_time)
  RESAD_CASE(0x09af623c, 11, resident_a_head_to_point_motion11)
  // The last block runs on into the exit.
  KIT_LABEL(0x09af624c);
  KIT_CALL(0x09af624c, resident_a_slow_turn_to_anchor);  // resumes at 0x09af6254
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af62f8 resident_a_run_set2_action: a0 = actor. Number 0: the drop to the floor.
KIT_BODY(resident_a_run_set2_action) {
  KIT_BEGIN(resident_a_run_set2_action);
  KIT_FRAME_OPEN(RESAD_FRAME);
  RESAD_SERVE(0, 1, resident_a_drop_to_floor)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af6c60 resident_a_run_set3_action: a0 = actor. Numbers 0 to 5 through the table; the
// blocks leave through 0x09af6cec.
KIT_ENTRIES(resident_a_run_set3_action, inner(0x09af6c94), inner(0x09af6ca4), inner(0x09af6cb4), inner(0x09af6cc4),
            inner(0x09af6cd4), inner(0x09af6ce4), inner(0x09af6cec));
KIT_BODY(resident_a_run_set3_action) {
  KIT_BEGIN(resident_a_run_set3_action);
  KIT_FRAME_OPEN(RESAD_FRAME);
  reg(R_V0) = number_of(reg(R_A0));
  if (reg(R_V0) >= SET3_CASE_COUNT) {
    KIT_FRAME_RETURN();
  }
  KIT_JUMP(psp_load_u32(FAM2_RESIDENT_A_DISPATCH_SET3_CASES + 4 * reg(R_V0)));
  RESAD_CASE(0x09af6c94, 1, resident_a_crouch_and_leap)
  RESAD_CASE(0x09af6ca4, 2, resident_a_turn_and_take_item)
  RESAD_CASE(0x09af6cb4, 3, resident_a_leap)
  RESAD_CASE(0x09af6cc4, 4, resident_a_turn_and_take_item)
  RESAD_CASE(0x09af6cd4, 5, resident_a_motion36_object17_then_74)
  KIT_LABEL(0x09af6ce4);
  KIT_CALL(0x09af6ce4, resident_a_motion36_object17_then_74);  // resumes at 0x09af6cec
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af73f8 resident_a_run_set4_action: a0 = actor. The downs of numbers 0 to 4, compared from 4 down.
KIT_BODY(resident_a_run_set4_action) {
  KIT_BEGIN(resident_a_run_set4_action);
  KIT_FRAME_OPEN(RESAD_FRAME);
  RESAD_SERVE(4, 1, resident_a_class18_then_action_0_16)
  RESAD_SERVE(3, 2, resident_a_gauge2_down)
  RESAD_SERVE(2, 3, resident_a_timed_down_and_rise)
  RESAD_SERVE(1, 4, resident_a_blown_back)
  RESAD_SERVE(0, 5, resident_a_fall_and_rise)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af7700 resident_a_run_set5_action: a0 = actor. Numbers 0 and 1 the collapse, 2 what follows it.
KIT_BODY(resident_a_run_set5_action) {
  KIT_BEGIN(resident_a_run_set5_action);
  KIT_FRAME_OPEN(RESAD_FRAME);
  RESAD_SERVE(2, 1, resident_a_after_collapse)
  RESAD_SERVE(1, 2, resident_a_collapse)
  RESAD_SERVE(0, 3, resident_a_collapse)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af7850 resident_a_run_set6_action: a0 = actor. Number 0: the wait for progress flag 325.
KIT_BODY(resident_a_run_set6_action) {
  KIT_BEGIN(resident_a_run_set6_action);
  KIT_FRAME_OPEN(RESAD_FRAME);
  RESAD_SERVE(0, 1, resident_a_wait_progress_flag_325)
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
