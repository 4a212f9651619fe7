// The overlay's square roots and two-argument arc tangents on the VFPU. Both pass f12 (and f13)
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

// The routines' 16-byte frame holds only their float words.
constexpr kit::frame_layout VFPU_FRAME{16, {}};

// The square root: f0 = the square root of f12, through the frame's word +0.
#define VFPU_SQRT_BODY(F)                                     \
  KIT_BODY(F) {                                               \
    KIT_ENTER(F);                                             \
    KIT_FRAME_OPEN(VFPU_FRAME);                               \
    psp_store_float(kit::reg(R_SP), guest_regs.f[12]);        \
    psp_vfpu_lv_s(S000, kit::reg(R_SP));                      \
    psp_vfpu_vunary(VSQRT, S000, S000, 1);                    \
    psp_vfpu_sv_s(S000, kit::reg(R_SP));                      \
    guest_regs.f[0] = psp_load_float(kit::reg(R_SP));         \
    KIT_FRAME_RETURN();                                       \
  }

// The arc tangent: f0 = atan2(f12 = y, f13 = x) in radians, -π to π. 16-byte frame: y +0, x +4,
// the result +8; TAIL places the shared tail's entry where the table has one.
#define VFPU_ATAN2_BODY(F, TAIL)                                                                        \
  KIT_BODY(F) {                                                                                         \
    KIT_BEGIN(F);                                                                                       \
    KIT_FRAME_OPEN(VFPU_FRAME);                                                                         \
    psp_store_float(kit::reg(R_SP), guest_regs.f[12]);                                                  \
    psp_store_float(kit::reg(R_SP) + 4, guest_regs.f[13]);                                              \
    put(S000, atan2_radians(V, psp_load_float(kit::reg(R_SP)), psp_load_float(kit::reg(R_SP) + 4)));    \
    TAIL /* the result in S000 goes out through the frame */                                            \
    psp_vfpu_sv_s(S000, kit::reg(R_SP) + 8);                                                            \
    guest_regs.f[0] = psp_load_float(kit::reg(R_SP) + 8);                                               \
    KIT_FRAME_RETURN();                                                                                 \
    KIT_END();                                                                                          \
  }

// The overlay holds three copies of each, one beside each group of classes that uses them.
// 0x09ca2570 sqrtf_vfpu, 0x09cb2150 float_sqrt_b, 0x09cb8b40 float_sqrt.
VFPU_SQRT_BODY(sqrtf_vfpu)
VFPU_SQRT_BODY(float_sqrt_b)
VFPU_SQRT_BODY(float_sqrt)

// 0x09ca2598 atan2f_vfpu (its tail 0x09ca267c), 0x09cb2178 float_atan2_b, 0x09cb8b68 float_atan2.
KIT_ENTRIES(atan2f_vfpu, inner(0x09ca267c));
VFPU_ATAN2_BODY(atan2f_vfpu, KIT_LABEL(0x09ca267c);)
KIT_ENTRIES(float_atan2_b);
VFPU_ATAN2_BODY(float_atan2_b, )
KIT_ENTRIES(float_atan2);
VFPU_ATAN2_BODY(float_atan2, )

#undef VFPU_SQRT_BODY
#undef VFPU_ATAN2_BODY

}  // namespace game::game_sub
