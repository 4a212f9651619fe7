// The curves the character's posing code reads: a float curve keyed by layer 0's frame and a
// vector track keyed by the time left on the countdown +1552. Both tables end with a key whose
// frame is -1.0, whose value holds outside the keyed range. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_draw.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/vector_track_key.h"

namespace game::game_task {
namespace {

f32& fpr(int n) { return guest_regs.f[n]; }

constexpr u32 CURVE_FRAME = 16;
constexpr f32 TRACK_SPAN = 10.0f;   // the track's time is 10.0 less the countdown

}  // namespace

// 0x09a96ec0 player_motion_curve_value: a0 = object, a1 = its first MotionCurveKey; f0 = the
// curve at layer 0's current frame. 0x09a96ed8 is the key walk's head (s0 = key, s1 = object).
constexpr kit::frame_layout PLAYER_MOTION_CURVE_VALUE_FRAME{CURVE_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(player_motion_curve_value, inner(0x09a96ed8));
KIT_BODY(player_motion_curve_value) {
  KIT_BEGIN(player_motion_curve_value);
  KIT_FRAME_OPEN(PLAYER_MOTION_CURVE_VALUE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  KIT_LABEL(0x09a96ed8);
  for (;;) {
    fpr(12) = psp_load_float(reg(R_S0));
    if (curve_end_key(fpr(12))) {
      fpr(0) = psp_load_float(reg(R_S0) + MOVE_CURVE_KEY_VALUE);
      break;
    }
    reg(R_A0) = reg(R_S1) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0) {  // this key's frame lies ahead
      reg(R_S0) += MOVE_CURVE_KEY_SIZE;
      continue;
    }
    fpr(12) = psp_load_float(reg(R_S0) + MOVE_CURVE_KEY_SIZE + MOVE_CURVE_KEY_FRAME);  // the next key's
    reg(R_A0) = reg(R_S1) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) != 0) {  // the next key is reached too
      reg(R_S0) += MOVE_CURVE_KEY_SIZE;
      continue;
    }
    const u32 key = reg(R_S0), next = key + MOVE_CURVE_KEY_SIZE;
    const f32 d = psp_load_float(next + MOVE_CURVE_KEY_FRAME) - psp_load_float(key + MOVE_CURVE_KEY_FRAME);
    const f32 n = psp_load_float(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FRAME) - psp_load_float(key + MOVE_CURVE_KEY_FRAME);
    const f32 t = kit::div_s(n, d);
    fpr(0) = (psp_load_float(next + MOVE_CURVE_KEY_VALUE) - psp_load_float(key + MOVE_CURVE_KEY_VALUE)) * t +
             psp_load_float(key + MOVE_CURVE_KEY_VALUE);
    break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a96fb8 player_countdown_track_sample: a0 = character, a1 = its first VectorTrackKey,
// a2 = a 16-byte output; the track at t = 10.0 - countdown +1552. 0x09a96ff4 (key_track_sample)
// is the walk itself, entered with sp lowered by 16, a1 = key, a2 = output, f5 = t, f1 and f2 the
// end key's bounds and a3 = v1 = 1; it releases the 16 bytes. A leaf: no register is saved.
constexpr kit::frame_layout PLAYER_COUNTDOWN_TRACK_SAMPLE_FRAME{CURVE_FRAME, {}};
KIT_ENTRIES(player_countdown_track_sample, inner(0x09a96ff4));
KIT_BODY(player_countdown_track_sample) {
  KIT_BEGIN(player_countdown_track_sample);
  KIT_FRAME_OPEN(PLAYER_COUNTDOWN_TRACK_SAMPLE_FRAME);
  {
    const u32 h = kit::sext16(psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_KIND7_SWITCH));
    fpr(0) = TRACK_SPAN;
    fpr(1) = CURVE_END_HIGH;
    fpr(2) = CURVE_END_LOW;
    reg(R_A0) = std::bit_cast<u32>(CURVE_END_LOW);
    reg(R_V1) = 1;
    reg(R_A3) = 1;
    fpr(5) = fpr(0) - static_cast<f32>(kit::as_signed(h));
  }
  KIT_LABEL(0x09a96ff4);
  for (;;) {
    fpr(4) = psp_load_float(reg(R_A1));
    reg(R_T0) = 0;
    reg(R_A0) = fpr(2) < fpr(4) ? reg(R_A3) : 0;
    reg(R_A0) ^= 1;
    if (reg(R_A0) == 0 && fpr(4) < fpr(1)) reg(R_T0) = reg(R_V1);
    if (reg(R_T0) != 0) {  // the end key: its vector with w = 0.0, as one aligned quad
      const u32 key = reg(R_A1);
      const u32 sp = reg(R_SP);
      fpr(0) = psp_load_float(key + VECTOR_TRACK_KEY_VALUE);
      fpr(2) = psp_load_float(key + VECTOR_TRACK_KEY_VALUE + 4 * 2);
      fpr(1) = psp_load_float(key + VECTOR_TRACK_KEY_VALUE + 4 * 1);
      psp_store_float(sp + 12, fpr(0));
      psp_store_u32(sp + 0, 0);
      psp_store_float(sp + 4, fpr(2));
      psp_store_float(sp + 8, fpr(1));
      reg(R_A3) = sp + 12;
      reg(R_A1) = sp + 8;
      reg(R_A0) = sp + 4;
      reg(R_V1) = sp;
      const u32 out = reg(R_A2) & ~0xFu;
      psp_store_u32(out + VEC4_X, psp_load_u32(sp + 12));
      psp_store_u32(out + VEC4_Y, psp_load_u32(sp + 8));
      psp_store_u32(out + VEC4_Z, psp_load_u32(sp + 4));
      psp_store_u32(out + VEC4_W, psp_load_u32(sp + 0));
      break;
    }
    if (!(fpr(5) >= fpr(4))) {  // t before this key's time, or NaN
      reg(R_A1) += VECTOR_TRACK_KEY_SIZE;
      continue;
    }
    fpr(0) = psp_load_float(reg(R_A1) + VECTOR_TRACK_KEY_SIZE + VECTOR_TRACK_KEY_TIME);  // the next key's
    if (fpr(0) > fpr(5)) {
      const u32 key = reg(R_A1);
      const u32 next = key + VECTOR_TRACK_KEY_SIZE;
      for (u32 c = 0; c < 3; ++c) {
        const u32 value = VECTOR_TRACK_KEY_VALUE + 4 * c;
        fpr(1) = psp_load_float(next + VECTOR_TRACK_KEY_TIME) - psp_load_float(key + VECTOR_TRACK_KEY_TIME);
        fpr(2) = fpr(5) - psp_load_float(key + VECTOR_TRACK_KEY_TIME);
        fpr(3) = kit::div_s(fpr(2), fpr(1));
        fpr(0) = (psp_load_float(next + value) - psp_load_float(key + value)) * fpr(3) + psp_load_float(key + value);
        psp_store_float(reg(R_A2) + 4 * c, fpr(0));
      }
      break;
    }
    reg(R_A1) += VECTOR_TRACK_KEY_SIZE;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
