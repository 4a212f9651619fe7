// Bit patterns of the FPU's single registers: the library's math routines test and build
// singles by their bits.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

namespace game::eboot::rtl {

inline u32 fbits(f32 x) { return std::bit_cast<u32>(x); }
inline f32 ffrom(u32 bits) { return std::bit_cast<f32>(bits); }
inline u32 freg_bits(int n) { return fbits(guest_regs.f[n]); }
inline void set_freg_bits(int n, u32 bits) { guest_regs.f[n] = ffrom(bits); }

}  // namespace game::eboot::rtl
