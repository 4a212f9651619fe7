// Family 1's second action tree, its scripted group 5: the group's dispatcher and its two empty
// actions, and the common exit to action (0, 13) or (0, 1) that the family's action routines
// call when they finish. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 SCRIPTED_CASES = 0x09C0DC30;  // eleven case entries
constexpr u32 SCRIPTED_COUNT = 11;

// Frames: ra at +12.
constexpr u32 FRAME = 16, RA_SLOT = 12;

// The actions after which the exit rests in (0, 13) rather than (0, 1).
bool rests_in_13(u32 group, u32 action) {
  return (group == 0 && (action == 10 || action == 13)) || (group == 1 && (action == 6 || action == 7)) ||
         (group == 3 && action == 2);
}

}  // namespace

// 0x09b02cb0 scripted_action_dispatch: a0 = actor. The game's table picks the case entry for the
// action (a1 = the table's address); each case calls its routine and leaves through the case tail.
KIT_ENTRIES(scripted_action_dispatch, inner(0x09b02ce4), inner(0x09b02cf4), inner(0x09b02d04), inner(0x09b02d14),
            inner(0x09b02d24), inner(0x09b02d34), inner(0x09b02d44), inner(0x09b02d54), inner(0x09b02d64),
            inner(0x09b02d74), inner(0x09b02d84), inner(0x09b02d8c), inner(0x09b02d90));
KIT_BODY(scripted_action_dispatch) {
  KIT_BEGIN(scripted_action_dispatch);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  {
    const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    if (action >= SCRIPTED_COUNT) {
      kit::restore(R_RA, RA_SLOT);
      goto out;
    }
    reg(R_A1) = SCRIPTED_CASES;
    KIT_JUMP(psp_load_u32(SCRIPTED_CASES + 4 * action));
  }
#define SCRIPTED_CASE(CASE, N, ROUTINE) \
  KIT_LABEL(CASE);                      \
  KIT_CALL_NOADDR(N, ROUTINE);          \
  goto tail
  SCRIPTED_CASE(0x09b02ce4, 1, scripted_motion61_action);
  SCRIPTED_CASE(0x09b02cf4, 2, scripted_motion63_slide_action);
  SCRIPTED_CASE(0x09b02d04, 3, scripted_motion64_watch_action);
  SCRIPTED_CASE(0x09b02d14, 4, scripted_noop_action_a);
  SCRIPTED_CASE(0x09b02d24, 5, scripted_noop_action_b);
  SCRIPTED_CASE(0x09b02d34, 6, scripted_fixed_place_action);
  SCRIPTED_CASE(0x09b02d44, 7, scripted_wait_flag323_action);
  SCRIPTED_CASE(0x09b02d54, 8, scripted_flag348_sequence_action);
  SCRIPTED_CASE(0x09b02d64, 9, scripted_scene_variant_dispatch);
  SCRIPTED_CASE(0x09b02d74, 10, scripted_scene_a_dispatch);
#undef SCRIPTED_CASE
  KIT_LABEL(0x09b02d84);
  KIT_CALL(0x09b02d84, scripted_scene_b_dispatch);  // falls into the case tail
tail:
  kit::restore(R_RA, RA_SLOT);
out:
  KIT_LABEL(0x09b02d90);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09b03100 scripted_noop_action_a: a0 = actor; action (5, 3), where a vanished actor rests.
KIT_BODY(scripted_noop_action_a) {
  KIT_ENTER(scripted_noop_action_a);
  KIT_RETURN();
}

// 0x09b03108 scripted_noop_action_b: a0 = actor; action (5, 4).
KIT_BODY(scripted_noop_action_b) {
  KIT_ENTER(scripted_noop_action_b);
  KIT_RETURN();
}

// 0x09b049f0 actor_enter_action_0_1_or_0_13: a0 = actor. Finishes the action (the request raised,
// on the ground) and sets (0, 13, 0) after actions (0, 10), (0, 13), (1, 6), (1, 7) and (3, 2),
// else (0, 1, 0).
KIT_BODY(actor_enter_action_0_1_or_0_13) {
  KIT_BEGIN(actor_enter_action_0_1_or_0_13);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_STEP, 1);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  reg(R_A2) = rests_in_13(psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET), psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER))
                  ? 13
                  : 1;
  reg(R_A1) = 0;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
