// UtilsForUser: the cache functions (the instruction-cache invalidation switches the overlays the
// game has placed) and the libc time functions. Only the CPU token holder runs the handlers.
#include "host/kernel/utils.h"

#include <cstdio>
#include <ctime>

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/core/overlay_switch.h"
#include "host/kernel/threads.h"

namespace {

u32 seconds_since_1970() { return static_cast<u32>(kernel_system_time_us() / 1000000); }

// time_t sceKernelLibcTime(time_t* t) -> seconds since 1970, also stored at t when not null
void sceKernelLibcTime() {
  const u32 t = seconds_since_1970();
  if (arg_ptr(0) != 0) psp_store_u32(arg_ptr(0), t);
  set_v0(t);
}

// clock_t sceKernelLibcClock() -> the host process's processor time in us, at ms resolution
void sceKernelLibcClock() {
  const u64 ms = static_cast<u64>(std::clock()) * 1000 / CLOCKS_PER_SEC;
  set_v0(static_cast<u32>(ms * 1000));
}

// int sceKernelLibcGettimeofday(timeval* tv, timezone* tz) -> 0; tv = {seconds since 1970, 0 us}
void sceKernelLibcGettimeofday() {
  const u32 tv = arg_ptr(0);
  if (tv != 0) {
    psp_store_u32(tv, seconds_since_1970());
    psp_store_u32(tv + 4, 0);
  }
  set_v0(0);
}

// void sceKernelIcacheInvalidateAll(): the game has loaded code; switch the overlays it placed
void sceKernelIcacheInvalidateAll() {
  overlay_switch();
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceKernelDcacheWritebackAll, hle_return_zero},
    {firmware::sceKernelDcacheWritebackInvalidateAll, hle_return_zero},
    {firmware::sceKernelLibcTime, sceKernelLibcTime},
    {firmware::sceKernelLibcClock, sceKernelLibcClock},
    {firmware::sceKernelLibcGettimeofday, sceKernelLibcGettimeofday},
    {firmware::sceKernelGetGPI, hle_return_zero},
    {firmware::sceKernelIcacheInvalidateAll, sceKernelIcacheInvalidateAll},
    {firmware::sceKernelDcacheInvalidateRange, hle_return_zero},
    {firmware::sceKernelDcacheWritebackRange, hle_return_zero},
    {firmware::sceKernelDcacheWritebackInvalidateRange, hle_return_zero},
};

}  // namespace

void utils_set_overlay_folder(const char* folder) {
  char copy[512];
  std::snprintf(copy, sizeof copy, "%s", folder ? folder : "");
  overlay_set_folder(copy);
}

void utils_reset() { overlay_reset(); }

void utils_register() { hle_register_functions(FUNCTIONS); }
