// Steering the player character's aim with the stick: the target direction left and right and
// the aim pitch up and down, by fixed steps or by steps graded with the stick's magnitude, and
// the two pitch writers they use. Only the local player's character is steered. Main thread
// only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// Both steering routines' frame (the guest gives no slots): ra at 12, s2 (the option byte) at 8,
// s1 (the graded routine's flag, which the fixed one leaves unused) at 4, s0 (the character) at 0.
constexpr u32 STEER_FRAME = 16;
constexpr u32 STEER_RA = 12;
constexpr u32 STEER_S2 = 8;
constexpr u32 STEER_S1 = 4;
constexpr u32 STEER_S0 = 0;

constexpr u32 STICK_ANY = 0xF00000;
constexpr u32 STICK_PITCH = 0x500000;
constexpr u32 STICK_PITCH_UP = 0x100000;
constexpr u32 STICK_TURN_A = 0x800000;
constexpr u32 STICK_TURN_B = 0x200000;
constexpr u32 STICK_STEER_MIN = 40;

constexpr u32 TIMER_AFTER_TURN = 10;
constexpr u32 TIMER_AFTER_PITCH = 5;
constexpr u32 FIXED_PITCH_STEP = 4;
constexpr u32 FIXED_PITCH_UNIT = 64;
constexpr u32 FIXED_TURN_STEP = 192;

constexpr u32 PITCH_MAX = 0x2000;
constexpr u32 PITCH_MIN = 0xFFFFE000;  // -8192
constexpr u32 PERCENT_MAX = 100;

// The aim timer runs while it is non-zero or the aim flag is set: it is refreshed to 10.
bool aiming(u32 pc) {
  return psp_load_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK) != 0 || (psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_TRIGGER_HOLD) != 0;
}
void refresh_aim_timer(u32 pc) {
  if (aiming(pc)) psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, TIMER_AFTER_TURN);
}
bool stick_steers(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & STICK_ANY) != 0 && psp_load_u16(pc + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_STEER_MIN;
}
u32 option_byte(u32 offset) { return kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + offset)); }
bool pitch_turned_over(u32 opt) { return opt == 1 || opt == 2; }

// The two facing steps: the turn bits 0x800000 and 0x200000 step +800 in opposite senses
// (option 2 turns both over), each refreshing the aim timer; +1152 is read for each.
void turn_steps(u32 pc, u32 opt, u32 step) {
  if ((psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & STICK_TURN_A) != 0) {
    psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, TIMER_AFTER_TURN);
    const u32 yaw = psp_load_u16(pc + PLAYER_CHARACTER_YAW_TARGET);
    psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, opt == 2 ? yaw - step : yaw + step);
  }
  if ((psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & STICK_TURN_B) != 0) {
    psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, TIMER_AFTER_TURN);
    const u32 yaw = psp_load_u16(pc + PLAYER_CHARACTER_YAW_TARGET);
    psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, opt == 2 ? yaw + step : yaw - step);
  }
}

// The graded steps by stick magnitude (from 40): the pitch step in percent and the facing step.
// The guest fixes no steps of its own for 40 to 59; they take those of 60 to 89.
u32 graded_pitch_step(u32 magnitude) { return magnitude >= 123 ? 4 : magnitude >= 90 ? 2 : 1; }
u32 graded_turn_step(u32 magnitude) { return magnitude >= 123 ? 400 : magnitude >= 90 ? 215 : 128; }

}  // namespace

// 0x09aaa058 aim_steer_fixed: while layer 0 plays the motion a1 and the aim timer runs, the
// stick tilts the pitch by 256 and turns the target direction by 192.
constexpr kit::frame_layout AIM_STEER_FIXED_FRAME{STEER_FRAME, {{R_RA, STEER_RA}, {R_S2, STEER_S2}, {R_S0, STEER_S0}}};
KIT_ENTRIES(aim_steer_fixed);
KIT_BODY(aim_steer_fixed) {
  KIT_BEGIN(aim_steer_fixed);
  KIT_FRAME_OPEN(AIM_STEER_FIXED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!pc_is_local(reg(R_S0)) || psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != (reg(R_A1) & 0xFFFF)) goto leave;
  refresh_aim_timer(reg(R_S0));
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) == 0 || !stick_steers(reg(R_S0))) goto leave;
  reg(R_S2) = option_byte(GAME_STATE_AIM_OPTION);
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & STICK_PITCH) != 0) {
    reg(R_V1) = pitch_turned_over(reg(R_S2)) ? kit::neg(FIXED_PITCH_STEP) : FIXED_PITCH_STEP;
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & STICK_PITCH_UP) == 0) reg(R_V1) = kit::neg(reg(R_V1));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::mul(reg(R_V1), FIXED_PITCH_UNIT);
    KIT_CALL_NOADDR(1, aim_pitch_add_clamped);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK, TIMER_AFTER_PITCH);
  }
  turn_steps(reg(R_S0), reg(R_S2), FIXED_TURN_STEP);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaa640 aim_pitch_percent_add: the pitch percentage +4425 += a1, kept to -100..100; the
// pitch is 45 degrees at 100 and 35 at -100.
KIT_BODY(aim_pitch_percent_add) {
  KIT_ENTER(aim_pitch_percent_add);
  const u32 pc = reg(R_A0);
  u32 percent = kit::add(psp_load_u8(pc + PLAYER_CHARACTER_STEP6_CHOICE), reg(R_A1)) & 0xFF;
  psp_store_u8(pc + PLAYER_CHARACTER_STEP6_CHOICE, percent);
  if (kit::slt(PERCENT_MAX, kit::sext8(percent))) {
    percent = PERCENT_MAX;
  } else if (kit::slt(kit::sext8(percent), kit::neg(PERCENT_MAX))) {
    percent = kit::neg(PERCENT_MAX) & 0xFF;
  }
  psp_store_u8(pc + PLAYER_CHARACTER_STEP6_CHOICE, percent);
  const f32 fraction = static_cast<f32>(kit::as_signed(kit::sext8(percent))) / 100.0f;
  const f32 degrees = kit::slt(kit::sext8(percent), 0) ? fraction * 35.0f : fraction * 45.0f;
  psp_store_u16(pc + PLAYER_CHARACTER_LEAN_ANGLE, kit::trunc_w(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF);
  KIT_RETURN();
}

// 0x09aaa240 aim_pitch_add_clamped: the pitch +1664 += a1 (16 bits), at most 0x2000 after a
// rise and at least -8192 after a fall.
KIT_BODY(aim_pitch_add_clamped) {
  KIT_ENTER(aim_pitch_add_clamped);
  const u32 pc = reg(R_A0);
  const u32 change = kit::sext16(reg(R_A1));
  u32 pitch = kit::sext16(kit::add(psp_load_u16(pc + PLAYER_CHARACTER_LEAN_ANGLE), change));
  if (!kit::slt(change, 0)) {
    if (!kit::slt(pitch, PITCH_MAX)) pitch = PITCH_MAX;
  } else if (kit::slt(pitch, PITCH_MIN + 1)) {
    pitch = PITCH_MIN;
  }
  psp_store_u16(pc + PLAYER_CHARACTER_LEAN_ANGLE, pitch & 0xFFFF);
  KIT_RETURN();
}

// 0x09aaa290 aim_steer_graded: the stick steers the pitch percentage and the target direction by
// steps graded with its magnitude; with a1's low byte 0 the direction is then kept within a
// quarter turn of the reference +1132.
constexpr kit::frame_layout AIM_STEER_GRADED_FRAME{
    STEER_FRAME, {{R_RA, STEER_RA}, {R_S2, STEER_S2}, {R_S1, STEER_S1}, {R_S0, STEER_S0}}};
KIT_ENTRIES(aim_steer_graded);
KIT_BODY(aim_steer_graded) {
  KIT_BEGIN(aim_steer_graded);
  KIT_FRAME_OPEN(AIM_STEER_GRADED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!pc_is_local(reg(R_S0))) goto leave;
  refresh_aim_timer(reg(R_S0));
  if (stick_steers(reg(R_S0))) {
    reg(R_S2) = option_byte(aiming(reg(R_S0)) ? GAME_STATE_AIM_OPTION : GAME_STATE_STEER_OPTION);
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & STICK_PITCH) != 0) {
      reg(R_V1) = graded_pitch_step(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE));
      if (pitch_turned_over(reg(R_S2))) reg(R_V1) = kit::neg(reg(R_V1));
      if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD) & STICK_PITCH_UP) == 0) reg(R_V1) = kit::neg(reg(R_V1));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_V1);
      KIT_CALL_NOADDR(1, aim_pitch_percent_add);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK, TIMER_AFTER_PITCH);
    }
    turn_steps(reg(R_S0), reg(R_S2), graded_turn_step(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE)));
  }
  if ((reg(R_S1) & 0xFF) == 0) {
    const u32 reference = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STEER_REFERENCE);
    const u32 d = (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET) - reference) & 0xFFFF;
    if (d >= 0x4001 && d <= 0x8000) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, reference + 0x4000);
    } else if (d >= 0x8001 && d <= 0xBFFF) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, reference - 0x4000);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
