// The direction of a directed sound: its angle wrapped into one turn and bent by a fixed
// piecewise-linear map, then turned into the voice's pan and direction flags.
#include "game/kit/prelude.h"

#include <bit>
#include "game_records/eboot/voice_params.h"

namespace game::eboot {
namespace {


constexpr u32 FPU_OLT = 4, FPU_OLE = 6;  // c.olt.s, c.ole.s

f32 constant(u32 bits) { return std::bit_cast<f32>(bits); }
const f32 PI_3 = constant(0x3F860A92), PI_2 = constant(0x3FC90FDB), PI2_3 = constant(0x40060A92),
          PI = constant(0x40490FDB), PI7_6 = constant(0x406A927F), PI5_4 = constant(0x407B53D2),
          PI3_2 = constant(0x4096CBE4), PI11_6 = constant(0x40B84E89), PI2 = constant(0x40C90FDB);
constexpr u32 D_HIGH = 0x4015FDBC;  // the double 5.4977874755859375, low word 0
constexpr u32 TWO_HIGH = 0x40000000;  // the double 2.0

bool less(f32 a, f32 b) {
  kit::fpu_compare(FPU_OLT, a, b);
  return kit::fpu_condition();
}
bool less_equal(f32 a, f32 b) {
  kit::fpu_compare(FPU_OLE, a, b);
  return kit::fpu_condition();
}

// The VoiceParams block in words; WORD_36 and WORD_52 carry the direction, given with these bits.
constexpr u32 VOICE_WORDS = VOICE_PARAMS_SIZE / 4;
constexpr u32 VOICE_DIRECTION_BITS = 0x1100;
constexpr u32 VOICE_FRAME = 96, VOICE_BLOCK = 16;

}  // namespace

// 0x088b7f5c angle_wrap_2pi: f0 = f12 brought into [0, 2 pi]. The loops add (0x088b7f80) and
// subtract (0x088b7fb0) a turn with the angle in f0.
KIT_ENTRIES(angle_wrap_2pi, inner(0x088b7f80), inner(0x088b7fb0));
KIT_BODY(angle_wrap_2pi) {
  KIT_BEGIN(angle_wrap_2pi);
  freg(0) = freg(12);
  KIT_LABEL(0x088b7f80);
  while (less(freg(0), 0.0f)) freg(0) = freg(0) + PI2;
  KIT_LABEL(0x088b7fb0);
  while (less(PI2, freg(0))) freg(0) = freg(0) - PI2;
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088b7fcc sound_direction_remap: f0 = the wrapped angle of f12 bent by the five-piece map.
// 16-byte frame, ra +12; the two outer pieces go through the game's double routines.
KIT_BODY(sound_direction_remap) {
  KIT_BEGIN(sound_direction_remap);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, angle_wrap_2pi);
  {
    const f32 x = freg(0);
    if (less(x, PI_3)) {
      freg(12) = (x + PI2) - PI11_6;
    } else if (less(x, PI2_3)) {
      freg(12) = (x - PI_3) * 3.0f;
      goto wrap;
    } else if (less(x, PI7_6)) {
      freg(12) = (x - PI2_3) * 0.5f + PI;
      goto wrap;
    } else if (less(x, PI11_6)) {
      freg(12) = ((x - PI7_6) * 0.25f) * 3.0f + PI5_4;
      goto wrap;
    } else {
      freg(12) = x - PI11_6;
    }
  }
  // t / 2.0 + D in double arithmetic, back to single.
  KIT_CALL_NOADDR(2, __extendsfdf2);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_V1);
  reg(R_A2) = 0;
  reg(R_A3) = TWO_HIGH;
  KIT_CALL_NOADDR(3, __divdf3);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_V1);
  reg(R_A2) = 0;
  reg(R_A3) = D_HIGH;
  KIT_CALL_NOADDR(4, __adddf3);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_V1);
  KIT_CALL_NOADDR(5, __truncdfsf2);
  freg(12) = freg(0);
wrap:;
  KIT_CALL_NOADDR(6, angle_wrap_2pi);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b8164 sound_direction_flags: v0 = 0x00, 0x40, 0x80 or 0xC0 by the quarter of the
// remapped angle. 16-byte frame, ra +12.
KIT_BODY(sound_direction_flags) {
  KIT_BEGIN(sound_direction_flags);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, sound_direction_remap);
  {
    const f32 y = freg(0);
    if (less(y, PI))
      reg(R_V0) = less_equal(y, PI_2) ? 0x40 : 0;
    else
      reg(R_V0) = 0x80 | (less(PI3_2, y) ? 0x40 : 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b81f8 sound_direction_pan: v0 = the pan, -64 to 63, of the remapped angle. 16-byte
// frame, ra +12.
KIT_BODY(sound_direction_pan) {
  KIT_BEGIN(sound_direction_pan);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, sound_direction_remap);
  {
    const f32 y = freg(0);
    const u32 p = less(y, PI) ? kit::trunc_w(127.0f - (y * 127.0f) / PI) : kit::trunc_w(((y - PI) * 127.0f) / PI);
    reg(R_V0) = p - 64;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b826c sound_voice_start_directed: a0, a1 = the voice's arguments, a2 = VoiceParams to
// start from or 0, f12 = angle; starts the voice with the direction's pan and flags set.
// 96-byte frame: the block +16, f20 +76 (angle), s0 +80, s1 +84, ra +88. The clear (0x088b8298)
// and the copy (0x088b82b8) loops run with v1 = the byte or word index.
constexpr kit::frame_layout SOUND_VOICE_START_DIRECTED_FRAME{VOICE_FRAME, {{R_RA, 88}, {R_S0, 80}, {R_S1, 84}}};
KIT_ENTRIES(sound_voice_start_directed, inner(0x088b8298), inner(0x088b82b8));
KIT_BODY(sound_voice_start_directed) {
  KIT_BEGIN(sound_voice_start_directed);
  KIT_FRAME_OPEN(SOUND_VOICE_START_DIRECTED_FRAME);
  psp_store_float(reg(R_SP) + 76, freg(20));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  freg(20) = freg(12);
  reg(R_V1) = 0;
  KIT_LABEL(0x088b8298);
  for (; reg(R_V1) < 4 * VOICE_WORDS; reg(R_V1) += 1) psp_store_u8(reg(R_SP) + VOICE_BLOCK + reg(R_V1), 0);
  reg(R_V1) = 0;
  if (reg(R_A2) != 0) {
    KIT_LABEL(0x088b82b8);
    for (; reg(R_V1) < VOICE_WORDS; reg(R_V1) += 1)
      psp_store_u32(reg(R_SP) + VOICE_BLOCK + 4 * reg(R_V1), psp_load_u32(reg(R_A2) + 4 * reg(R_V1)));
  }
  psp_store_u32(reg(R_SP) + VOICE_BLOCK + VOICE_PARAMS_FLAGS,
                psp_load_u32(reg(R_SP) + VOICE_BLOCK + VOICE_PARAMS_FLAGS) | VOICE_DIRECTION_BITS);
  freg(12) = freg(20);
  KIT_CALL_NOADDR(1, sound_direction_flags);
  psp_store_u32(reg(R_SP) + VOICE_BLOCK + VOICE_PARAMS_WORD_52, reg(R_V0) & 0xFF);
  freg(12) = freg(20);
  KIT_CALL_NOADDR(2, sound_direction_pan);
  psp_store_u32(reg(R_SP) + VOICE_BLOCK + VOICE_PARAMS_WORD_36, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_SP) + VOICE_BLOCK;
  KIT_CALL_NOADDR(3, snd_play);
  freg(20) = psp_load_float(reg(R_SP) + 76);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b8320 sound_params_set_direction: a0 = VoiceParams (s0), f12 = angle; sets the direction
// flags and the pan raised by 64 (0 to 127); v0 = the pan itself (-64 to 63). 16-byte frame: f20 +0, s0 +8,
// ra +12.
constexpr kit::frame_layout SOUND_PARAMS_SET_DIRECTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(sound_params_set_direction) {
  KIT_BEGIN(sound_params_set_direction);
  KIT_FRAME_OPEN(SOUND_PARAMS_SET_DIRECTION_FRAME);
  psp_store_float(reg(R_SP), freg(20));
  reg(R_S0) = reg(R_A0);
  freg(20) = freg(12);
  psp_store_u32(reg(R_S0) + VOICE_PARAMS_FLAGS, psp_load_u32(reg(R_S0) + VOICE_PARAMS_FLAGS) | VOICE_DIRECTION_BITS);
  KIT_CALL_NOADDR(1, sound_direction_flags);
  psp_store_u32(reg(R_S0) + VOICE_PARAMS_WORD_52, reg(R_V0) & 0xFF);
  freg(12) = freg(20);
  KIT_CALL_NOADDR(2, sound_direction_pan);
  psp_store_u32(reg(R_S0) + VOICE_PARAMS_WORD_36, reg(R_V0) + 64);
  freg(20) = psp_load_float(reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
