// Action 24 of the companion: a take-off motion, a straight drop under its own vertical velocity
// and acceleration, the landing on the floor, two landing motions and the return to action 17.
// One phase runs per frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 PHASE_LAST = 5;
constexpr u32 MOTION_TAKE_OFF = 1105;
constexpr u32 MOTION_FALL = 1106;
constexpr u32 MOTION_LAND = 1101;
constexpr u32 MOTION_RECOVER = 1103;
constexpr u32 LAND_BLEND = 4;
constexpr f32 RELEASE_FRAME = 5.0f;
constexpr u32 RELEASE_VELOCITY = 0xC1200000;      // -10.0f
constexpr u32 RELEASE_ACCELERATION = 0xBF333333;  // -0.7f
constexpr u32 MODE_GROUND = 0, MODE_AIRBORNE = 2;

}  // namespace

// a0 = companion. The phase handlers are the cases of the phase table and share this frame
// (the companion in s0) and the return path at 0x09a7e708.
// 0x09a7e5a8 companion_action_drop
constexpr kit::frame_layout COMPANION_ACTION_DROP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(companion_action_drop, inner(0x09a7e5e0), inner(0x09a7e604), inner(0x09a7e640), inner(0x09a7e670),
            inner(0x09a7e6b8), inner(0x09a7e6e8), inner(0x09a7e708), inner(0x09a7e70c));
KIT_BODY(companion_action_drop) {
  KIT_BEGIN(companion_action_drop);
  KIT_FRAME_OPEN(COMPANION_ACTION_DROP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE);
  if (reg(R_V0) > PHASE_LAST) goto finish;  // a phase beyond the table runs the last one
  KIT_JUMP(psp_load_u32(COMPANION_DROP_PHASE_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x09a7e5e0);  // companion_drop_start
  KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_TAKE_OFF, 0, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_AIRBORNE);
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 1);
  goto done;

  KIT_LABEL(0x09a7e604);  // companion_drop_release: on the frame that crosses frame 5
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = RELEASE_FRAME;
  KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, RELEASE_VELOCITY);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 4, RELEASE_ACCELERATION);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 2);
  }
  goto done;

  KIT_LABEL(0x09a7e640);  // companion_drop_fall
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, companion_set_motion, reg(R_S0), MOTION_FALL, 0, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 3);
  }
  goto done;

  KIT_LABEL(0x09a7e670);  // companion_drop_land: at or below the floor
  if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) <= psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT)) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4, 0.0f);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 4, COMPANION_GROUND_GRAVITY);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_GROUND);
    KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_LAND, LAND_BLEND, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 4);
  }
  goto done;

  KIT_LABEL(0x09a7e6b8);  // companion_drop_recover
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), MOTION_RECOVER, LAND_BLEND, 0);
    psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_ACTION_PHASE, 5);
  }
  goto done;

finish:
  KIT_LABEL(0x09a7e6e8);  // companion_drop_finish
  if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(6, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }

done:
  KIT_LABEL(0x09a7e708);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a7e70c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
