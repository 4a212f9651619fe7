// Family5ActorA's per-frame update: status and vitals with the reactions that force it into action
// sets 4 and 5, the class countdown with its set-indexed reaction, the pending dispatch, the run of
// the current set's routine (twice after a change) and the hover bob; and the run-action dispatch by
// the action set. The arms are entries of the update, in its frame. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_a.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 VITALS_ARM_COUNT = 19;
constexpr u32 SET_COUNT = 8;
constexpr u32 AIRBORNE = 2;
constexpr u32 SOUND_INTO_SET5 = 4;
constexpr u32 SOUND_INTO_SET4 = 5;

u32 action_change_of(u32 a) { return psp_load_u32(psp_load_u32(a) + GAME_ACTOR_VT_ACTION_CHANGE); }
void change_args(u32 a, u32 set, u32 number) {
  reg(R_A0) = a;
  reg(R_A1) = set;
  reg(R_A2) = number;
  reg(R_A3) = 2;
}
void sound_args(u32 a, u32 sound) {
  reg(R_A0) = a;
  reg(R_A1) = sound;
}
void clear_request(u32 a) { psp_store_u8(a + GAME_ACTOR_ACTION_END_FLAG, 0); }

}  // namespace

// 0x09b501f8 f5a_update: a0 = actor (s0; s1 = its block at +1936, s2 = the flag test of an arm).
// v1 carries the countdown from 0x09b503e8 into 0x09b503ec; the vitals word lies at frame +16.
constexpr kit::frame_layout F5A_UPDATE_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(f5a_update, inner(0x09b50254), inner(0x09b502ac), inner(0x09b50340), inner(0x09b503e0),
            inner(0x09b503e8), inner(0x09b503ec), inner(0x09b50434), inner(0x09b50454), inner(0x09b50458));
KIT_BODY(f5a_update) {
  KIT_BEGIN(f5a_update);
  KIT_FRAME_OPEN(F5A_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), FAMILY5_ACTOR_A_BLOCK);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  KIT_CALL_NOADDR(1, actor_status_tick);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(2, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) < VITALS_ARM_COUNT) KIT_JUMP(psp_load_u32(VITALS_ARMS + 4 * (reg(R_V0) & 0xFF)));
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_A_COUNTDOWN));
  goto countdown_step;

  // Arm 1: into (5, 0) unless already in set 5, with sound 4 when the flag test holds.
  KIT_LABEL(0x09b50254);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != 5) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, f5a_flag_test_944);
    reg(R_S2) = reg(R_V0);
    change_args(reg(R_S0), 5, 0);
    KIT_CALL_TO_NOADDR(4, action_change_of(reg(R_S0)));
    if (reg(R_S2) == 1) {
      sound_args(reg(R_S0), SOUND_INTO_SET5);
      KIT_CALL_NOADDR(5, f5a_joint2_sound);
    }
  }
  clear_request(reg(R_S0));
  goto countdown;

  // Arm 2: into (5, 0) with sound 4 when the flag test holds, else into (4, 1) with sound 5.
  KIT_LABEL(0x09b502ac);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, f5a_flag_test_944);
  if (reg(R_V0) == 1) {
    change_args(reg(R_S0), 5, 0);
    KIT_CALL_TO_NOADDR(7, action_change_of(reg(R_S0)));
    sound_args(reg(R_S0), SOUND_INTO_SET5);
    KIT_CALL_NOADDR(8, f5a_joint2_sound);
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) != 4 ||
             psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) != 1) {
    change_args(reg(R_S0), 4, 1);
    KIT_CALL_TO_NOADDR(9, action_change_of(reg(R_S0)));
    sound_args(reg(R_S0), SOUND_INTO_SET4);
    KIT_CALL_NOADDR(10, f5a_joint2_sound);
  }
  clear_request(reg(R_S0));
  goto countdown;

  // Arm 3: into (5, 0) with sound 4 when the flag test holds, else into (4, 0) in the air or (4, 3)
  // on the ground with sound 5.
  KIT_LABEL(0x09b50340);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, f5a_flag_test_944);
  if (reg(R_V0) == 1) {
    change_args(reg(R_S0), 5, 0);
    KIT_CALL_TO_NOADDR(12, action_change_of(reg(R_S0)));
    sound_args(reg(R_S0), SOUND_INTO_SET5);
  } else {
    change_args(reg(R_S0), 4, psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIRBORNE ? 0 : 3);
    KIT_CALL_TO_NOADDR(13, action_change_of(reg(R_S0)));
    sound_args(reg(R_S0), SOUND_INTO_SET4);
  }
  KIT_CALL_NOADDR(14, f5a_joint2_sound);
  clear_request(reg(R_S0));
  goto countdown;

  // Arm 4: gauge 3's threshold raised.
  KIT_LABEL(0x09b503e0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(15, actor_gauge3_raise_threshold);

countdown:
  KIT_LABEL(0x09b503e8);
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_A_COUNTDOWN));
countdown_step:
  KIT_LABEL(0x09b503ec);
  if (kit::as_signed(reg(R_V1)) > 0) psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_A_COUNTDOWN, kit::sub(reg(R_V1), 1));
  if (psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_A_COUNTDOWN) == 0 &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) < SET_COUNT) {
    KIT_JUMP(psp_load_u32(COUNTDOWN_ARMS + 4 * psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET)));
  }
  goto tail;

  // The countdown's arm: into (5, 0).
  KIT_LABEL(0x09b50434);
  change_args(reg(R_S0), 5, 0);
  KIT_CALL_TO_NOADDR(16, action_change_of(reg(R_S0)));
  clear_request(reg(R_S0));

  KIT_LABEL(0x09b50454);
  reg(R_A0) = reg(R_S0);
tail:
  KIT_LABEL(0x09b50458);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(17, actor_countdown_1912_tick);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(18, actor_clear_bytes_975_1555);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(19, f5a_run_action);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(20, f5a_run_action);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(21, f5a_hover_bob_steer);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(22, f5a_hover_bob_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b504b0 f5a_run_action: a0 = actor. The wing mode and the charge flag cleared, then the set's
// routine through the game's table; the arms leave through 0x09b50564.
constexpr kit::frame_layout F5A_RUN_ACTION_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(f5a_run_action, inner(0x09b504ec), inner(0x09b504fc), inner(0x09b5050c), inner(0x09b5051c),
            inner(0x09b5052c), inner(0x09b5053c), inner(0x09b5054c), inner(0x09b5055c), resume(0x09b50564),
            inner(0x09b50568));
KIT_BODY(f5a_run_action) {
  KIT_BEGIN(f5a_run_action);
  KIT_FRAME_OPEN(F5A_RUN_ACTION_FRAME);
  psp_store_u8(reg(R_A0) + FAMILY5_ACTOR_A_CHARGE_FLAG, 0);
  psp_store_u8(reg(R_A0) + FAMILY5_ACTOR_A_WING_SOUND_MODE, 0);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) < SET_COUNT) {
    KIT_JUMP(psp_load_u32(RUN_ARMS + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));
  }
  goto leave;
  KIT_LABEL(0x09b504ec);
  KIT_CALL_NOADDR(1, f5a_ground_set_routine);
  goto leave;
  KIT_LABEL(0x09b504fc);
  KIT_CALL_NOADDR(2, f5a_quiet_set_routine);
  goto leave;
  KIT_LABEL(0x09b5050c);
  KIT_CALL_NOADDR(3, f5a_set2_routine);
  goto leave;
  KIT_LABEL(0x09b5051c);
  KIT_CALL_NOADDR(4, f5a_set3_routine);
  goto leave;
  KIT_LABEL(0x09b5052c);
  KIT_CALL_NOADDR(5, f5a_set4_routine);
  goto leave;
  KIT_LABEL(0x09b5053c);
  KIT_CALL_NOADDR(6, f5a_set5_routine);
  goto leave;
  KIT_LABEL(0x09b5054c);
  KIT_CALL_NOADDR(7, f5a_set6_routine);
  goto leave;
  KIT_LABEL(0x09b5055c);
  KIT_CALL(0x09b5055c, f5a_set7_routine);  // runs on into the exit
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b50568);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
