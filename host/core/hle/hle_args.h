// The one place that knows the firmware calling convention: arguments in a0-a3 then t0-t3, a
// 64-bit argument in an even/odd pair (low word first), results in v0 (and v1 for the high word).
#pragma once

#include "host/core/guest_regs.h"
#include "host/core/types.h"

// Argument n (0-7) as a 32-bit word.
inline u32 arg_u32(int n) { return guest_regs.r[(n < 4 ? R_A0 : R_T0 - 4) + n]; }
inline s32 arg_s32(int n) { return static_cast<s32>(arg_u32(n)); }
// Argument n as a guest address (no translation: pass it to the load/store routines).
inline u32 arg_ptr(int n) { return arg_u32(n); }
// A 64-bit argument starting at register n (even), low word first.
inline u64 arg_u64(int n) { return static_cast<u64>(arg_u32(n)) | (static_cast<u64>(arg_u32(n + 1)) << 32); }

inline void set_v0(u32 v) { guest_regs.r[R_V0] = v; }
inline void set_v1(u32 v) { guest_regs.r[R_V1] = v; }
inline void set_v0_u64(u64 v) {
  guest_regs.r[R_V0] = static_cast<u32>(v);
  guest_regs.r[R_V1] = static_cast<u32>(v >> 32);
}
