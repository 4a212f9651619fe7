// Kernel odds: the firmware functions that need little or no work, the exit request and the
// default controller read. Only the CPU token holder runs the handlers.
#include "host/kernel/kernel_odds.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>

#include "host/core/guest_memory.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/audio_channels.h"
#include "host/kernel/interrupts.h"
#include "host/platform/time.h"

namespace {

constexpr u32 ANALOG_CENTRE = 128;

std::atomic<bool> s_exit_requested{false};

struct default_ctrl_state {
  u32 sample_counter;
  u32 buttons;
  u8 analog_x;
  u8 analog_y;
};
default_ctrl_state s_ctrl;

u32 seconds_since_1970() { return static_cast<u32>(platform::wall_clock_us() / 1000000); }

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

// int sceKernelStdout() -> 1; int sceKernelStderr() -> 2 (sceKernelStdin answers 0)
void sceKernelStdout() { set_v0(1); }
void sceKernelStderr() { set_v0(2); }

// void sceKernelExitGame(): the calling thread goes on; the main wait loop ends at its next pass
void sceKernelExitGame() {
  s_exit_requested.store(true, std::memory_order_relaxed);
  std::fprintf(stderr, "tarrow: the game called sceKernelExitGame\n");
  set_v0(0);
}

// int sceCtrlReadBufferPositive(SceCtrlData* data, int count) -> the records written: a resting
//   pad (no buttons, stick centred) with a running sample counter. Count 0 reads one record; more
//   than the firmware's 64 read 64.
void sceCtrlReadBufferPositive() {
  const u32 data = arg_ptr(0);
  const s32 requested = arg_s32(1);
  const u32 count = requested < 1 ? 1 : std::min<u32>(static_cast<u32>(requested), KMISC_CTRL_MAX_RECORDS);
  for (u32 i = 0; i < count; ++i) {
    const u32 record = data + i * CTRL_RECORD_BYTES;
    psp_store_u32(record, ++s_ctrl.sample_counter);
    psp_store_u32(record + 4, s_ctrl.buttons);
    psp_store_u8(record + 8, s_ctrl.analog_x);
    psp_store_u8(record + 9, s_ctrl.analog_y);
    for (u32 b = 10; b < CTRL_RECORD_BYTES; ++b) psp_store_u8(record + b, 0);
  }
  set_v0(count);
}

struct odds_function {
  u32 nid;
  const char* module;
  const char* name;  // null: registered by NID alone
  hle_handler handler;
};

const odds_function ODDS_FUNCTIONS[] = {
    {0x092968F4, "Kernel_Library", "sceKernelCpuSuspendIntr", sceKernelCpuSuspendIntr},
    {0x5F10D406, "Kernel_Library", "sceKernelCpuResumeIntr", sceKernelCpuResumeIntr},
    {0x79D1C3FA, "UtilsForUser", "sceKernelDcacheWritebackAll", hle_return_zero},
    {0xB435DEC5, "UtilsForUser", "sceKernelDcacheWritebackInvalidateAll", hle_return_zero},
    {0x27CC57F0, "UtilsForUser", "sceKernelLibcTime", sceKernelLibcTime},
    {0x91E4F6A7, "UtilsForUser", "sceKernelLibcClock", sceKernelLibcClock},
    {0x71EC4271, "UtilsForUser", "sceKernelLibcGettimeofday", sceKernelLibcGettimeofday},
    {0x37FB5C42, "UtilsForUser", "sceKernelGetGPI", hle_return_zero},
    {0x172D316E, "StdioForUser", "sceKernelStdin", hle_return_zero},
    {0xA6BAB2E9, "StdioForUser", "sceKernelStdout", sceKernelStdout},
    {0xF78BA90A, "StdioForUser", "sceKernelStderr", sceKernelStderr},
    {0xEADB1BD7, "sceSuspendForUser", "sceKernelPowerLock", hle_return_zero},
    {0x3AEE7261, "sceSuspendForUser", "sceKernelPowerUnlock", hle_return_zero},
    {0x090CCB3F, "sceSuspendForUser", "sceKernelPowerTick", hle_return_zero},
    {0x05572A5F, "LoadExecForUser", "sceKernelExitGame", sceKernelExitGame},
    {0x4AC57943, "LoadExecForUser", "sceKernelRegisterExitCallback", hle_return_zero},
    {0xF9275D98, "ModuleMgrForUser", nullptr, hle_return_one},
    {0xF0A26395, "ModuleMgrForUser", "sceKernelGetModuleId", hle_return_one},
    {0xD8B73127, "ModuleMgrForUser", "sceKernelGetModuleIdByAddress", hle_return_one},
    {0x50F0C1EC, "ModuleMgrForUser", "sceKernelStartModule", hle_return_zero},
    {0xD1FF982A, "ModuleMgrForUser", "sceKernelStopModule", hle_return_zero},
    {0x2E0911AA, "ModuleMgrForUser", "sceKernelUnloadModule", hle_return_zero},
    {0x1F4011E6, "sceCtrl", "sceCtrlSetSamplingMode", hle_return_zero},
    {0x6A2774F3, "sceCtrl", "sceCtrlSetSamplingCycle", hle_return_zero},
    {0x1F803938, "sceCtrl", "sceCtrlReadBufferPositive", sceCtrlReadBufferPositive},
};

}  // namespace

void kmisc_init() {
  audio_channels_reset();
  s_exit_requested.store(false, std::memory_order_relaxed);
  s_ctrl = {0, 0, ANALOG_CENTRE, ANALOG_CENTRE};
}

void kmisc_register() {
  for (const odds_function& f : ODDS_FUNCTIONS) {
    if (f.name) {
      psp_hle_register(f.nid, f.module, f.name, f.handler);
    } else {
      psp_hle_register_nid(f.nid, f.module, f.handler);
    }
  }
  audio_channels_register();
}

bool exit_requested() { return s_exit_requested.load(std::memory_order_relaxed); }
