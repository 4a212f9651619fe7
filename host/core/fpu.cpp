/*
 * Leaves quotient and remainder in the shared guest registers, answering the two divisions C++
 * leaves undefined before the native operators can run.
 */
#include "host/core/fpu.h"

#include "host/core/guest_regs.h"

void mips_div_helper(s32 dividend, s32 divisor) {
  if (divisor == 0) {
    guest_regs.hi = static_cast<u32>(dividend);
    guest_regs.lo = dividend < 0 ? 1u : 0xFFFFFFFFu;
    return;
  }
  if (dividend == INT32_MIN && divisor == -1) {
    guest_regs.lo = 0x80000000u;
    guest_regs.hi = 0;
    return;
  }
  guest_regs.lo = static_cast<u32>(dividend / divisor);
  guest_regs.hi = static_cast<u32>(dividend % divisor);
}
