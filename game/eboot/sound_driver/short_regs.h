// Short names of the guest registers that this subsystem's bodies read and write most: the
// argument, result and saved registers, each a reference into guest_regs. Game code only, with
// the CPU token.
#pragma once

// Included after game/kit/prelude.h.
namespace game::eboot::short_regs {

inline u32& a0() { return kit::reg(R_A0); }
inline u32& a1() { return kit::reg(R_A1); }
inline u32& a2() { return kit::reg(R_A2); }
inline u32& a3() { return kit::reg(R_A3); }
inline u32& t0() { return kit::reg(R_T0); }
inline u32& t1() { return kit::reg(R_T1); }
inline u32& v0() { return kit::reg(R_V0); }
inline u32& s0() { return kit::reg(R_S0); }
inline u32& s1() { return kit::reg(R_S1); }
inline u32& s2() { return kit::reg(R_S2); }
inline u32& s3() { return kit::reg(R_S3); }
inline u32& s4() { return kit::reg(R_S4); }

}  // namespace game::eboot::short_regs
