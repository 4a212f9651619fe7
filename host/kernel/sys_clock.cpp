// The thread manager's system-clock conversions and dispatch-suspension answers. Handlers run on
// the CPU token holder.
#include "host/kernel/sys_clock.h"

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"

namespace {

constexpr u32 US_PER_SECOND = 1000000;

void store_u64(u32 address, u64 value) {
  psp_store_u32(address, static_cast<u32>(value));
  psp_store_u32(address + 4, static_cast<u32>(value >> 32));
}

void store_seconds_and_us(u64 clock, u32 seconds_address, u32 us_address) {
  if (seconds_address != 0) psp_store_u32(seconds_address, static_cast<u32>(clock / US_PER_SECOND));
  if (us_address != 0) psp_store_u32(us_address, static_cast<u32>(clock % US_PER_SECOND));
}

// int sceKernelSysClock2USWide(u64 clock, u32* seconds, u32* us) -> 0
void sceKernelSysClock2USWide() {
  store_seconds_and_us(arg_u64(0), arg_ptr(2), arg_ptr(3));
  set_v0(0);
}

// int sceKernelSysClock2US(u64* clock, u32* seconds, u32* us) -> 0; a null clock reads 0
void sceKernelSysClock2US() {
  const u32 clock = arg_ptr(0);
  const u64 c = clock != 0 ? psp_load_u32(clock) | static_cast<u64>(psp_load_u32(clock + 4)) << 32 : 0;
  store_seconds_and_us(c, arg_ptr(1), arg_ptr(2));
  set_v0(0);
}

// int sceKernelUSec2SysClock(u32 us, u64* clock) -> 0
void sceKernelUSec2SysClock() {
  if (arg_ptr(1) != 0) store_u64(arg_ptr(1), arg_u32(0));
  set_v0(0);
}

// u64 sceKernelUSec2SysClockWide(u32 us) -> us
void sceKernelUSec2SysClockWide() { set_v0_u64(arg_u32(0)); }

const hle_function FUNCTIONS[] = {
    {firmware::sceKernelSysClock2USWide, sceKernelSysClock2USWide},
    {firmware::sceKernelSysClock2US, sceKernelSysClock2US},
    {firmware::sceKernelUSec2SysClock, sceKernelUSec2SysClock},
    {firmware::sceKernelUSec2SysClockWide, sceKernelUSec2SysClockWide},
    {firmware::sceKernelSuspendDispatchThread, hle_return_one},
    {firmware::sceKernelResumeDispatchThread, hle_return_zero},
};

}  // namespace

void sys_clock_register() { hle_register_functions(FUNCTIONS); }
