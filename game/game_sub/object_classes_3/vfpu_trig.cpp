// The overlay's square root and two-argument arc tangent on the VFPU. Both pass f12 (and f13)
// in and f0 out through a 16-byte stack frame as the guest does; the arc tangent works in
// quarter turns, the unit of the VFPU's arc sine. They use VFPU matrix 0 only; no caller keeps
// a value there across them. Any thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/system_services/vfpu_scalar.h"

namespace game::game_sub {
namespace {

using namespace eboot::vfpu_scalar;

// Single registers of matrix 0: S000 holds the operand and the result.
constexpr u32 S000 = 0x00, S010 = 0x01, S030 = 0x03;

// The steps work in S010 and load their constants into S030.
constexpr Scratch V{S010, S030};

}  // namespace

// 0x09ca2570 sqrtf_vfpu: f0 = the square root of f12.
KIT_BODY(sqrtf_vfpu) {
  KIT_ENTER(sqrtf_vfpu);
  kit::frame_open(16);
  psp_store_float(kit::reg(R_SP), guest_regs.f[12]);
  psp_vfpu_lv_s(S000, kit::reg(R_SP));
  psp_vfpu_vunary(VSQRT, S000, S000, 1);
  psp_vfpu_sv_s(S000, kit::reg(R_SP));
  guest_regs.f[0] = psp_load_float(kit::reg(R_SP));
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x09ca2598 atan2f_vfpu: f0 = atan2(f12 = y, f13 = x) in radians, -π to π. 16-byte frame: y
// +0, x +4, the result +8.
KIT_ENTRIES(atan2f_vfpu, inner(0x09ca267c));
KIT_BODY(atan2f_vfpu) {
  KIT_BEGIN(atan2f_vfpu);
  kit::frame_open(16);
  psp_store_float(kit::reg(R_SP), guest_regs.f[12]);
  psp_store_float(kit::reg(R_SP) + 4, guest_regs.f[13]);
  put(S000, atan2_radians(V, psp_load_float(kit::reg(R_SP)), psp_load_float(kit::reg(R_SP) + 4)));
  KIT_LABEL(0x09ca267c);  // the shared tail: the result in S000 goes out through the frame
  psp_vfpu_sv_s(S000, kit::reg(R_SP) + 8);
  guest_regs.f[0] = psp_load_float(kit::reg(R_SP) + 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
