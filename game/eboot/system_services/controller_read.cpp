// The controller read: one firmware sample per frame turned into the InputSystem's record
// (buttons, centred stick, angle, magnitude) and the game-wide PadState words (current,
// pressed, released, auto-repeat, turn angle, magnitude); and its one-time sampling set-up.
// Two instructions of the read are mod patch sites, read from guest memory before they act.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/input_system.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 BUTTON_HOME = 0x10000;
constexpr u32 BUTTON_HOLD = 0x20000;
constexpr u32 SAMPLE = 32;  // the sample buffer's offset in the read's frame
constexpr u32 SAMPLE_BUTTONS = SAMPLE + 4;
constexpr u32 SAMPLE_RAW_X = SAMPLE + 8;
constexpr u32 SAMPLE_RAW_Y = SAMPLE + 9;
constexpr u32 DEAD_ZONE_LOW = 64;
constexpr u32 DEAD_ZONE_HIGH = 192;
constexpr u32 REPEAT_FIRST = 13;
constexpr u32 REPEAT_AGAIN = 10;
constexpr u32 FPU_ORDERED_LESS = 4;  // c.olt.s

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The target-camera mod replaces the magnitude store with a jump to its hook, which makes the
// store and resumes the read after it; the damage-numbers mod replaces the return.
constexpr u32 MAGNITUDE_STORE_SITE = 0x08869410;
constexpr u32 TARGETCAM_JUMP = 0x0A787DE0;
constexpr u32 TARGETCAM_HOOK = 0x09E1F780;
constexpr u32 RETURN_SITE = 0x0886941C;
constexpr u32 DAMAGE_RETURN_JUMP = 0x0A78C2AC;
constexpr u32 DAMAGE_RETURN_HOOK = 0x09E30AB0;

// The stick's length without a square root, shifts only; x and y are sign-extended words.
u32 stick_magnitude(u32 x, u32 y) {
  const u32 ax = kit::as_signed(x) < 0 ? kit::neg(x) : x;
  const u32 ay = kit::as_signed(y) < 0 ? kit::neg(y) : y;
  const u32 big = kit::as_signed(ax) >= kit::as_signed(ay) ? ax : ay;
  const u32 small = kit::as_signed(ax) >= kit::as_signed(ay) ? ay : ax;
  const u32 s = small + kit::sra(small, 1);
  const u32 v = big - kit::sra(big, 7) - kit::sra(big, 5) + kit::sra(s, 2) + kit::sra(s, 6);
  return kit::as_signed(v) >= 128 ? 127 : v;
}

u32 centred(u32 raw) {
  const u32 v = raw - 128;
  return v == static_cast<u32>(-128) ? static_cast<u32>(-127) : v;
}

}  // namespace

// 0x08868f0c input_system_init: a0 = InputSystem (s0). 16-byte frame, ra +12, s0 +8.
KIT_BODY(input_system_init) {
  KIT_BEGIN(input_system_init);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(1, sceCtrlSetSamplingCycle);
  reg(R_A0) = 1;  // analogue
  KIT_IMPORT_NOADDR(2, sceCtrlSetSamplingMode);
  psp_store_u32(reg(R_S0) + INPUT_SYSTEM_PREVIOUS, 0);
  psp_store_u8(reg(R_S0) + INPUT_SYSTEM_REPEAT_COUNT, 0);
  psp_store_u8(reg(R_S0) + INPUT_SYSTEM_HOLD, 0);
  psp_store_u8(reg(R_S0) + INPUT_SYSTEM_HOME, 0);
  psp_store_u8(reg(R_S0) + INPUT_SYSTEM_LOCK, 0);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08868f50 input_system_read: a0 = InputSystem (s0 throughout). 48-byte frame: ra +12,
// s0 +8, the sample at +32. The magnitude to publish is in v0 at the first mod site (a
// register of our choosing; the mod's hook stores it); 0x08869414 is where that hook resumes.
KIT_ENTRIES(input_system_read, inner(0x08869414));
KIT_BODY(input_system_read) {
  KIT_BEGIN(input_system_read);
  kit::frame_open(48);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_SP) + SAMPLE;
  reg(R_A1) = 1;
  KIT_IMPORT_NOADDR(1, sceCtrlReadBufferPositive);
  {
    const u32 n = reg(R_V0);
    const u32 buttons = psp_load_u32(reg(R_SP) + SAMPLE_BUTTONS);
    if (kit::slt(0, n)) {
      psp_store_u8(reg(R_S0) + INPUT_SYSTEM_HOME, (buttons & BUTTON_HOME) ? 1 : 0);
      psp_store_u8(reg(R_S0) + INPUT_SYSTEM_HOLD, (buttons & BUTTON_HOLD) ? 1 : 0);
    }
    if (psp_load_u8(reg(R_S0) + INPUT_SYSTEM_LOCK) == 1 || psp_load_u8(reg(R_S0) + INPUT_SYSTEM_HOLD) == 1 ||
        kit::slt(n, 1)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = INPUT_SYSTEM_CLEARED;
      goto clear;
    }
    psp_store_u16(reg(R_S0) + INPUT_SYSTEM_BUTTONS, static_cast<u16>(buttons));
    psp_store_u16(reg(R_S0) + INPUT_SYSTEM_STICK_X, static_cast<u16>(centred(psp_load_u8(reg(R_SP) + SAMPLE_RAW_X))));
    psp_store_u16(reg(R_S0) + INPUT_SYSTEM_STICK_Y, static_cast<u16>(centred(psp_load_u8(reg(R_SP) + SAMPLE_RAW_Y))));
    goto stick;
  }
clear:
  KIT_CALL_NOADDR(2, memset);
stick: {
  const s32 x = static_cast<s16>(psp_load_u16(reg(R_S0) + INPUT_SYSTEM_STICK_X));
  const s32 y = static_cast<s16>(psp_load_u16(reg(R_S0) + INPUT_SYSTEM_STICK_Y));
  const f32 fx = static_cast<f32>(x);
  const f32 fy = static_cast<f32>(kit::as_signed(kit::neg(y)));
  f32 radians = 0.0f;
  if (x != 0 || y != 0) {
    radians = vfpu_inline::atan2(fy, fx);
    kit::fpu_compare(FPU_ORDERED_LESS, radians, 0.0f);
    if (kit::fpu_condition()) radians = radians + TWO_PI;
  }
  psp_store_float(reg(R_S0) + INPUT_SYSTEM_RADIANS, radians);
  const u32 degrees = kit::trunc_w(radians / TWO_PI * 360.0f);
  psp_store_u16(reg(R_S0) + INPUT_SYSTEM_DEGREES, static_cast<u16>(degrees));
  psp_store_u16(reg(R_S0) + INPUT_SYSTEM_MAGNITUDE, static_cast<u16>(stick_magnitude(x, y)));

  // The dead zone reads the sample itself, also after the record was cleared.
  const u32 raw_x = psp_load_u8(reg(R_SP) + SAMPLE_RAW_X);
  const u32 raw_y = psp_load_u8(reg(R_SP) + SAMPLE_RAW_Y);
  u32 mask = 0;
  if (raw_x >= DEAD_ZONE_LOW && raw_x <= DEAD_ZONE_HIGH && raw_y >= DEAD_ZONE_LOW && raw_y <= DEAD_ZONE_HIGH) {
    psp_store_u16(reg(R_S0) + INPUT_SYSTEM_STICK_X, 0);
    psp_store_u16(reg(R_S0) + INPUT_SYSTEM_STICK_Y, 0);
    psp_store_float(reg(R_S0) + INPUT_SYSTEM_RADIANS, 0.0f);
    psp_store_u16(reg(R_S0) + INPUT_SYSTEM_DEGREES, 0);
    psp_store_u16(reg(R_S0) + INPUT_SYSTEM_MAGNITUDE, 0);
  } else {
    const f32 deg = static_cast<f32>(static_cast<s16>(psp_load_u16(reg(R_S0) + INPUT_SYSTEM_DEGREES)));
    const u32 sector = kit::trunc_w(deg / 22.5f);
    mask = psp_load_u16(STICK_DIRECTION_TABLE + 2 * sector);
  }

  const u32 old_word = psp_load_u32(PAD_HELD_PTR);
  psp_store_u32(reg(R_S0) + INPUT_SYSTEM_PREVIOUS, old_word);
  const u32 new_word = psp_load_u16(reg(R_S0) + INPUT_SYSTEM_BUTTONS) | (mask << 16);
  psp_store_u32(PAD_HELD_PTR, new_word);
  psp_store_u32(PAD_LATCHED_PTR, 0);
  psp_store_u32(PAD_RELEASED, ~new_word & old_word);
  psp_store_u32(PAD_PRESSED_WORD, ~old_word & new_word);
  if (new_word == old_word) {
    u32 count = (psp_load_u8(reg(R_S0) + INPUT_SYSTEM_REPEAT_COUNT) + 1) & 0xFF;
    if (count >= REPEAT_FIRST) {
      count = REPEAT_AGAIN;
      psp_store_u32(PAD_LATCHED_PTR, psp_load_u32(PAD_HELD_PTR));
    }
    psp_store_u8(reg(R_S0) + INPUT_SYSTEM_REPEAT_COUNT, static_cast<u8>(count));
  } else {
    psp_store_u32(PAD_LATCHED_PTR, psp_load_u32(PAD_PRESSED_WORD));
    psp_store_u8(reg(R_S0) + INPUT_SYSTEM_REPEAT_COUNT, 0);
  }
  const u32 deg_now = psp_load_u16(reg(R_S0) + INPUT_SYSTEM_DEGREES);
  kit::div(static_cast<u32>(static_cast<s16>(deg_now)) << 16, 360);
  psp_store_u16(PAD_TURN, static_cast<u16>(guest_regs.lo));
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_S0) + INPUT_SYSTEM_MAGNITUDE));
}
  // The store is sh a0, 0x2C7A(v1): the target camera's hook takes the magnitude and the base
  // from those two registers, so both hold them here as they do in the guest.
  reg(R_A0) = reg(R_V0);
  reg(R_V1) = PAD_MAGNITUDE - 0x2C7A;
  if (psp_load_u32(MAGNITUDE_STORE_SITE) == TARGETCAM_JUMP) {
    kit::restore(R_RA, 12);  // the jump's delay slot
    KIT_JUMP(TARGETCAM_HOOK);
  }
  psp_store_u16(PAD_MAGNITUDE, static_cast<u16>(reg(R_V0)));
  KIT_LABEL(0x08869414);
  kit::restore(R_RA, 12);
  kit::restore(R_S0, 8);
  kit::frame_close(48);
  if (psp_load_u32(RETURN_SITE) == DAMAGE_RETURN_JUMP) KIT_JUMP(DAMAGE_RETURN_HOOK);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
