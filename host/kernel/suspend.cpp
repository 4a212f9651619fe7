// sceSuspendForUser: the power-lock answers and the volatile memory lock. Only the CPU token
// holder runs the handlers; the lock is theirs.
#include "host/kernel/suspend.h"

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"

namespace {

s32 s_volatile_locked = 0;

// int sceKernelVolatileMemLock(int mode, void** address, int* size) -> 0, or 0x802B0200 while
//   locked (also sceKernelVolatileMemTryLock)
void sceKernelVolatileMemLock() {
  if (s_volatile_locked) return set_v0(KERR_VOLATILE_LOCKED);
  s_volatile_locked = 1;
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), VOLATILE_MEM_ADDRESS);
  if (arg_ptr(2) != 0) psp_store_u32(arg_ptr(2), VOLATILE_MEM_SIZE);
  set_v0(0);
}

// int sceKernelVolatileMemUnlock(int mode) -> 0
void sceKernelVolatileMemUnlock() {
  s_volatile_locked = 0;
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceKernelPowerLock, hle_return_zero},
    {firmware::sceKernelPowerUnlock, hle_return_zero},
    {firmware::sceKernelPowerTick, hle_return_zero},
    {firmware::sceKernelVolatileMemLock, sceKernelVolatileMemLock},
    {firmware::sceKernelVolatileMemTryLock, sceKernelVolatileMemLock},
    {firmware::sceKernelVolatileMemUnlock, sceKernelVolatileMemUnlock},
};

}  // namespace

void suspend_reset() { s_volatile_locked = 0; }

void suspend_register() { hle_register_functions(FUNCTIONS); }
