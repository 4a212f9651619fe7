// The runners of the player character's action groups 1 (the kind's own actions, by kind and
// then by action number) and 6 (the poses, by action number), with action 99 of group 1 that the
// group-1 runner handles itself. Both jump through tables in the overlay's data to case entries
// that run inside the runner's frame. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_COUNT = 11;
constexpr u32 POSE_COUNT = 17;
constexpr u32 ACTION_OWN_STEP = 99;     // the group-1 action the runner handles itself

}  // namespace

// 0x09a8adb8 kind_action_dispatch: a0 = the character, kept there for the cases. The cases (entered
// only through the kind table) call their kind's action switch and leave through 0x09a8aea0 (ra
// reloaded), which falls into the frame release 0x09a8aea4.
constexpr kit::frame_layout KIND_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(kind_action_dispatch, inner(0x09a8ae08), inner(0x09a8ae18), inner(0x09a8ae28), inner(0x09a8ae38),
            inner(0x09a8ae48), inner(0x09a8ae58), inner(0x09a8ae68), inner(0x09a8ae78), inner(0x09a8ae88),
            inner(0x09a8ae98), resume(0x09a8aea0), inner(0x09a8aea4));
KIT_BODY(kind_action_dispatch) {
  KIT_BEGIN(kind_action_dispatch);
  KIT_FRAME_OPEN(KIND_ACTION_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER) == ACTION_OWN_STEP) {
    KIT_CALL_NOADDR(1, character_action_99_step);
    goto shared_return;
  }
  reg(R_V1) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_KIND);
  if (reg(R_V1) >= KIND_COUNT) goto shared_return;
  KIT_JUMP(psp_load_u32(GROUP_RUNNERS_KIND_TABLE + 4 * reg(R_V1)));
  KIT_LABEL(0x09a8ae08);
  KIT_CALL_NOADDR(2, kind_action_switch_a);
  goto shared_return;
  KIT_LABEL(0x09a8ae18);
  KIT_CALL_NOADDR(3, kind_action_switch_b);
  goto shared_return;
  KIT_LABEL(0x09a8ae28);
  KIT_CALL_NOADDR(4, kind_action_switch_c);
  goto shared_return;
  KIT_LABEL(0x09a8ae38);
  KIT_CALL_NOADDR(5, kind_action_switch_d);
  goto shared_return;
  KIT_LABEL(0x09a8ae48);
  KIT_CALL_NOADDR(6, kind_action_switch_e);
  goto shared_return;
  KIT_LABEL(0x09a8ae58);
  KIT_CALL_NOADDR(7, kind_action_switch_f);
  goto shared_return;
  KIT_LABEL(0x09a8ae68);
  KIT_CALL_NOADDR(8, kind_action_switch_g);
  goto shared_return;
  KIT_LABEL(0x09a8ae78);
  KIT_CALL_NOADDR(9, kind_action_switch_h);
  goto shared_return;
  KIT_LABEL(0x09a8ae88);
  KIT_CALL_NOADDR(10, kind_action_switch_i);
  goto shared_return;
  KIT_LABEL(0x09a8ae98);
  KIT_CALL(0x09a8ae98, kind_action_switch_j);
shared_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a8aea4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a8aeb0 character_action_99_step: a0 = the character. The first call plays motion 50 and makes
// a task object of kind 5; later calls end to the stance (blend 6) once the motion ended. The
// character in s0.
constexpr kit::frame_layout CHARACTER_ACTION_99_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(character_action_99_step) {
  KIT_BEGIN(character_action_99_step);
  KIT_FRAME_OPEN(CHARACTER_ACTION_99_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    reg(R_A1) = 50;
    reg(R_A2) = 4;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, eboot::actor_layer_motion_code_set);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = TASK_OBJECT_ACTION_99;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, spawn_task_object_01);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 1;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, cx_object_anim_step);
  } else if (pc_motion_finished(reg(R_S0))) {
    reg(R_A1) = 0;
    reg(R_A2) = 6;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(4, cx_object_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8bbb0 pose_action_dispatch: a0 = the character. S0 (the character, which the cases rely on).
// The cases (entered only through the pose table) call their pose handler and leave through
// 0x09a8bce0 (ra reloaded), which falls into the frame release 0x09a8bce4; numbers of 17 and above
// take the default 0x09a8bccc, which falls into the stance fallback 0x09a8bcd0.
constexpr kit::frame_layout POSE_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(pose_action_dispatch, inner(0x09a8bbf0), inner(0x09a8bc00), inner(0x09a8bc10), inner(0x09a8bc20),
            inner(0x09a8bc30), inner(0x09a8bc40), inner(0x09a8bc50), inner(0x09a8bc64), inner(0x09a8bc74),
            inner(0x09a8bc84), inner(0x09a8bc98), inner(0x09a8bca8), inner(0x09a8bcbc), inner(0x09a8bccc),
            inner(0x09a8bcd0), resume(0x09a8bce0), inner(0x09a8bce4));
KIT_BODY(pose_action_dispatch) {
  KIT_BEGIN(pose_action_dispatch);
  KIT_FRAME_OPEN(POSE_ACTION_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, object_reset_1556);
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (reg(R_V1) >= POSE_COUNT) goto fallback;
  KIT_JUMP(psp_load_u32(GROUP_RUNNERS_POSE_TABLE + 4 * reg(R_V1)));
  KIT_LABEL(0x09a8bbf0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, pose_hold_facing_point);
  goto shared_return;
  KIT_LABEL(0x09a8bc00);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, pose_until_frame_90);
  goto shared_return;
  KIT_LABEL(0x09a8bc10);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, pose_two_motion_sequence);
  goto shared_return;
  KIT_LABEL(0x09a8bc20);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, pose_hold_with_frame_spawns);
  goto shared_return;
  KIT_LABEL(0x09a8bc30);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, pose_hold_622);
  goto shared_return;
  KIT_LABEL(0x09a8bc40);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, pose_hold_627);
  goto shared_return;
  KIT_LABEL(0x09a8bc50);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, pose_play_from_table);
  goto shared_return;
  KIT_LABEL(0x09a8bc64);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, pose_hold_625);
  goto shared_return;
  KIT_LABEL(0x09a8bc74);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, pose_hold_charged);
  goto shared_return;
  KIT_LABEL(0x09a8bc84);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(11, pose_play_from_table);
  goto shared_return;
  KIT_LABEL(0x09a8bc98);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, pose_hold_632);
  goto shared_return;
  KIT_LABEL(0x09a8bca8);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(13, pose_play_from_table);
  goto shared_return;
  KIT_LABEL(0x09a8bcbc);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(14, pose_hold_633);
  goto shared_return;
fallback:;
  KIT_LABEL(0x09a8bccc);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a8bcd0);  // pose_action_fallback: the stance with blend 4
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  KIT_CALL(0x09a8bcd8, cx_object_update);
shared_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a8bce4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
