// The 21-action set's attack on motion 1407 driven by a list of event frames in the game's
// data: each frame the motion's step passes spawns its paired task-object record. At frame 58
// a gauge level below 2 hands over to action (1, 7); from frame 132 the local player gets the
// cancel window step without the R follow-up. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION = 1407;
constexpr u32 START_BUSY = 28;
constexpr u32 START_RECORD = 48;
constexpr f32 LIST_END = -1.0f;
constexpr u32 PAIRED_RECORD = 51;        // stands for the pair 107, 108
constexpr u32 PAIR_FIRST = 107;
constexpr u32 PAIR_SECOND = 108;
constexpr f32 HAND_OVER_FRAME = 58.0f;
constexpr u32 HAND_OVER_LEVEL_BELOW = 2;  // the gauge level +1522 must be below this
constexpr u32 HAND_OVER_ACTION = 7;
constexpr f32 RELEASE_FROM = 132.0f;
constexpr u32 NEUTRAL_BLEND = 4;
constexpr u32 REQUEST_BLEND = 4;

}  // namespace

// 0x09baa5e8 player_frame_list_attack: a0 = the character. The character in s2, the frame-list
// entry in s1, the record-list entry in s0; the list loop (0x09baa718), the release test
// (0x09baa7ac) and the exits rely on them.
constexpr kit::frame_layout PLAYER_FRAME_LIST_ATTACK_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(player_frame_list_attack, inner(0x09baa718), inner(0x09baa7ac), inner(0x09baa7fc),
            inner(0x09baa800));
KIT_BODY(player_frame_list_attack) {
  KIT_BEGIN(player_frame_list_attack);
  KIT_FRAME_OPEN(PLAYER_FRAME_LIST_ATTACK_FRAME);
  reg(R_S2) = reg(R_A0);
  if (player_action::step_of(reg(R_S2)) == 0) {
    player_action::set_step(reg(R_S2), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S2), MOTION, 2, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S2), 0, 1, 0);
    psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_ACTION_TIMER, START_BUSY);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S2), START_RECORD, 0);
    goto exit;
  }
  if (player_action::motion_ended(reg(R_S2))) {
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S2), 0, NEUTRAL_BLEND, 0);
    goto exit;
  }
  guest_regs.f[12] = (HAND_OVER_FRAME); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_window_test, kit::reg(R_S2) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0 && psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_GAUGE_LEVEL) < HAND_OVER_LEVEL_BELOW) {
    KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S2), 1, HAND_OVER_ACTION, REQUEST_BLEND);
    goto exit;
  }
  if (psp_load_float(FRAME_LIST_ATTACK_FRAME_LIST) == LIST_END) goto finish;
  reg(R_S1) = FRAME_LIST_ATTACK_FRAME_LIST;
  reg(R_S0) = RECORD_LIST;
  for (;;) {
    KIT_LABEL(0x09baa718);  // one pass for the entries at s1 and s0
    guest_regs.f[12] = (psp_load_float(reg(R_S1))); KIT_CALL_NOADDR_WITH(7, ::game::eboot::animation_frame_window_test, kit::reg(R_S2) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      if (psp_load_u8(reg(R_S0)) == PAIRED_RECORD) {
        KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S2), PAIR_FIRST, 0);
        KIT_CALL_NOADDR_WITH(9, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S2), PAIR_SECOND, 0);
      } else {
        KIT_CALL_NOADDR_WITH(10, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S2), psp_load_u8(reg(R_S0)), 0);
      }
    }
    reg(R_S1) = reg(R_S1) + 4;
    reg(R_S0) = reg(R_S0) + 1;
    if (psp_load_float(reg(R_S1)) == LIST_END) break;
  }
finish:
  KIT_LABEL(0x09baa7ac);  // the local player's release test
  if (pc_is_local(reg(R_S2))) {
    guest_regs.f[12] = (RELEASE_FROM); KIT_CALL_NOADDR_WITH(11, ::game::eboot::animation_frame_reached_test, kit::reg(R_S2) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) S21_CANCEL(12, R_S2, 1);
  }
exit:
  KIT_LABEL(0x09baa7fc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09baa800);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
