// Family5ActorB's action-set switches 3 and 4: each picks the action routine of the number +665
// through its table in the game's data; the case entries run in the switch's frame and leave
// through its tail. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 SET3_CASE_COUNT = 15;
constexpr u32 SET4_CASE_COUNT = 6;

}  // namespace

// 0x09b54de0 family5b_action_set3_switch: a0 actor; the number's case entry through the table at
// 0x09C0F778 (a1 = its variant where it has one). The entries run in this 16-byte frame (ra +12)
// and leave through 0x09b54efc.
constexpr kit::frame_layout FAMILY5B_ACTION_SET3_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(family5b_action_set3_switch, inner(0x09b54e14), inner(0x09b54e24), inner(0x09b54e34), inner(0x09b54e44),
            inner(0x09b54e54), inner(0x09b54e64), inner(0x09b54e74), inner(0x09b54e84), inner(0x09b54e94),
            inner(0x09b54ea4), inner(0x09b54eb4), inner(0x09b54ec4), inner(0x09b54ed4), inner(0x09b54ee4),
            inner(0x09b54ef4), resume(0x09b54efc));
KIT_BODY(family5b_action_set3_switch) {
  KIT_BEGIN(family5b_action_set3_switch);
  KIT_FRAME_OPEN(FAMILY5B_ACTION_SET3_SWITCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < SET3_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(FAMILY5B_SWITCHES_3_4_SET3_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto tail;
  KIT_LABEL(0x09b54e14);
  KIT_CALL_NOADDR(1, family5b_play_motion_21);
  goto tail;
  KIT_LABEL(0x09b54e24);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, family5b_release_action);
  goto tail;
  KIT_LABEL(0x09b54e34);
  KIT_CALL_NOADDR(3, family5b_leap_action);
  goto tail;
  KIT_LABEL(0x09b54e44);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, family5b_jump_action);
  goto tail;
  KIT_LABEL(0x09b54e54);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, family5b_jump_action);
  goto tail;
  KIT_LABEL(0x09b54e64);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(6, family5b_jump_action);
  goto tail;
  KIT_LABEL(0x09b54e74);
  KIT_CALL_NOADDR(7, family5b_play_motion_14);
  goto tail;
  KIT_LABEL(0x09b54e84);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(8, family5b_release_action);
  goto tail;
  KIT_LABEL(0x09b54e94);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(9, family5b_release_action);
  goto tail;
  KIT_LABEL(0x09b54ea4);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(10, family5b_release_action);
  goto tail;
  KIT_LABEL(0x09b54eb4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11, family5b_summon_action);
  goto tail;
  KIT_LABEL(0x09b54ec4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, family5b_summon_action);
  goto tail;
  KIT_LABEL(0x09b54ed4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(13, family5b_cued_release_action);
  goto tail;
  KIT_LABEL(0x09b54ee4);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, family5b_cued_release_action);
  goto tail;
  KIT_LABEL(0x09b54ef4);
  reg(R_A1) = 2;
  KIT_CALL(0x09b54ef4, family5b_cued_release_action);  // runs on into the tail
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b558a0 family5b_action_set4_switch: a0 actor; the number's case entry through the table at
// 0x09C0F7E0. The entries run in this 16-byte frame (ra +12); 0x09b5592c reloads ra and
// 0x09b55930 returns.
constexpr kit::frame_layout FAMILY5B_ACTION_SET4_SWITCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(family5b_action_set4_switch, inner(0x09b558d4), inner(0x09b558e4), inner(0x09b558f4), inner(0x09b55904),
            inner(0x09b55914), inner(0x09b55924), resume(0x09b5592c), inner(0x09b55930));
KIT_BODY(family5b_action_set4_switch) {
  KIT_BEGIN(family5b_action_set4_switch);
  KIT_FRAME_OPEN(FAMILY5B_ACTION_SET4_SWITCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < SET4_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(FAMILY5B_SWITCHES_3_4_SET4_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto leave;
  KIT_LABEL(0x09b558d4);
  KIT_CALL_NOADDR(1, family5b_face_back_motion_60);
  goto tail;
  KIT_LABEL(0x09b558e4);
  KIT_CALL_NOADDR(2, family5b_summon_sequence);
  goto tail;
  KIT_LABEL(0x09b558f4);
  KIT_CALL_NOADDR(3, family5b_play_motion_60);
  goto tail;
  KIT_LABEL(0x09b55904);
  KIT_CALL_NOADDR(4, family5b_timed_motions_65_66);
  goto tail;
  KIT_LABEL(0x09b55914);
  KIT_CALL_NOADDR(5, family5b_drop_and_land);
  goto tail;
  KIT_LABEL(0x09b55924);
  KIT_CALL(0x09b55924, family5b_class18_effect_action);  // runs on into the tail
tail:
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x09b55930);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
