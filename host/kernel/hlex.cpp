// The game-layer kernel services and their registration table. Only the CPU token holder runs
// the handlers; the state here is theirs.
#include "host/kernel/hlex.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "host/core/guest_memory.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/core/overlay_switch.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/vtimers.h"
#include "host/platform/process.h"
#include "host/platform/time.h"

namespace {

constexpr u32 US_PER_SECOND = 1000000;
// Three bits together: 0x02 + 0x10 + 0x20 = 0x32, in the order the note beside it names them.
constexpr u32 UMD_READY = 0x32;  // medium present, ready, readable
constexpr u32 FIRST_MODULE_ID = 0x00100001;

// A flag, not a count: a second lock is refused instead of nested, so a single unlock frees the
// memory. hlex_register clears it.
s32 s_volatile_locked = 0;
// This and the button setting are shared by sceImpose and sceUtility: sceImposeSetLanguageMode
// writes them, while sceImposeGetLanguageMode and system parameter ids 8 and 9 read them back.
u32 s_language = 1;
u32 s_button_setting = 1;
u32 s_edram_translation = 0x400;
u32 s_next_module_id = FIRST_MODULE_ID;
int s_trace_dmac = -1;  // -1: SKQL_TRACE_DMAC not read yet
// Both hooks stay null until hlex_set_tick_extras installs them, and hlex_tick skips a null one.
void (*s_deliver_events)() = nullptr;
void (*s_patch_timing)() = nullptr;
// Null selects the host's monotonic clock. Atomic so that the clock can be swapped while another
// thread is asking for the time.
std::atomic<u64 (*)()> s_test_clock{nullptr};

// The low word goes first, the order sceKernelSysClock2US reads back: 0x100000005 is stored as 5
// at the address and 1 four bytes on.
void store_u64(u32 address, u64 value) {
  psp_store_u32(address, static_cast<u32>(value));
  psp_store_u32(address + 4, static_cast<u32>(value >> 32));
}

// The clock counts microseconds: 2500000 stores 2 seconds and 500000 us. Either address may be 0
// and is then skipped. The remainder stays below 1000000, but the seconds keep just the low 32
// bits of the quotient.
void store_seconds_and_us(u64 clock, u32 seconds_address, u32 us_address) {
  if (seconds_address != 0) psp_store_u32(seconds_address, static_cast<u32>(clock / US_PER_SECOND));
  if (us_address != 0) psp_store_u32(us_address, static_cast<u32>(clock % US_PER_SECOND));
}

// ---- ThreadManForUser ----------------------------------------------------------------------

// int sceKernelSysClock2USWide(u64 clock, u32* seconds, u32* us) -> 0
void sceKernelSysClock2USWide() {
  // The 64-bit clock fills argument slots 0 and 1, so the pointers start at slot 2; in
  // sceKernelSysClock2US, which takes a pointer to the clock, they start at slot 1.
  store_seconds_and_us(arg_u64(0), arg_ptr(2), arg_ptr(3));
  set_v0(0);
}

// int sceKernelSysClock2US(u64* clock, u32* seconds, u32* us) -> 0; a null clock reads 0
void sceKernelSysClock2US() {
  const u32 clock = arg_ptr(0);
  // The high word is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // The shift binds tighter than the OR, so the two halves join without more parentheses.
  const u64 c = clock != 0 ? psp_load_u32(clock) | static_cast<u64>(psp_load_u32(clock + 4)) << 32 : 0;
  store_seconds_and_us(c, arg_ptr(1), arg_ptr(2));
  set_v0(0);
}

// int sceKernelUSec2SysClock(u32 us, u64* clock) -> 0
void sceKernelUSec2SysClock() {
  // A clock unit is one microsecond, so the conversion only widens the value and the high word
  // stored is 0.
  if (arg_ptr(1) != 0) store_u64(arg_ptr(1), arg_u32(0));
  set_v0(0);
}

// u64 sceKernelUSec2SysClockWide(u32 us) -> us
void sceKernelUSec2SysClockWide() { set_v0_u64(arg_u32(0)); }

// ---- sceSuspendForUser -----------------------------------------------------------------------

// int sceKernelVolatileMemLock(int mode, void** address, int* size) -> 0, or 0x802B0200 while
//   locked (also sceKernelVolatileMemTryLock)
void sceKernelVolatileMemLock() {
  // Refuses at once, with neither output written, instead of parking the thread. That is why the
  // same handler can serve the TryLock name in the table.
  if (s_volatile_locked) return set_v0(KERR_VOLATILE_LOCKED);
  s_volatile_locked = 1;
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), VOLATILE_MEM_ADDRESS);
  if (arg_ptr(2) != 0) psp_store_u32(arg_ptr(2), VOLATILE_MEM_SIZE);
  set_v0(0);
}

// int sceKernelVolatileMemUnlock(int mode) -> 0
void sceKernelVolatileMemUnlock() {
  // Unlocking memory that is not locked also succeeds, and the mode is not looked at.
  s_volatile_locked = 0;
  set_v0(0);
}

// ---- UtilsForUser ------------------------------------------------------------------------------

// void sceKernelIcacheInvalidateAll(): the game has loaded code; switch the overlays it placed
void sceKernelIcacheInvalidateAll() {
  overlay_switch();
  set_v0(0);
}

// ---- sceUmdUser --------------------------------------------------------------------------------

// int sceUmdGetDriveStat() -> 0x32
void sceUmdGetDriveStat() { set_v0(UMD_READY); }

// int sceUmdGetDiscInfo(SceUmdDiscInfo* info) -> 0; a game disc (size 8, type 16)
void sceUmdGetDiscInfo() {
  const u32 info = arg_ptr(0);
  if (info != 0) {
    psp_store_u32(info, 8);
    psp_store_u32(info + 4, 16);
  }
  set_v0(0);
}

// ---- sceImpose and sceUtility --------------------------------------------------------------

// int sceImposeSetLanguageMode(int language, int buttons) -> 0
void sceImposeSetLanguageMode() {
  s_language = arg_u32(0);
  s_button_setting = arg_u32(1);
  set_v0(0);
}

// int sceImposeGetLanguageMode(int* language, int* buttons) -> 0
void sceImposeGetLanguageMode() {
  if (arg_ptr(0) != 0) psp_store_u32(arg_ptr(0), s_language);
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), s_button_setting);
  set_v0(0);
}

// int sceUtilityGetSystemParamInt(int id, int* value) -> 0, or 0x80110103 for an id outside 2-9
void sceUtilityGetSystemParamInt() {
  const u32 id = arg_u32(0);
  // An id out of range leaves the caller's value untouched.
  if (id < 2 || id > 9) return set_v0(KERR_SYSTEM_PARAM);
  // Ids 2, 3, 5, 6 and 7 match none of the tests below and report this 0.
  u32 value = 0;
  if (id == 4) value = 2;
  if (id == 8) value = s_language;
  if (id == 9) value = s_button_setting;
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), value);
  set_v0(0);
}

// int sceUtilityLoadModule(int module) -> 0; the modules' functions are all native here
void sceUtilityLoadModule() {
  std::fprintf(stderr, "skql: sceUtilityLoadModule 0x%04X (HLE, nothing to load)\n", arg_u32(0));
  set_v0(0);
}

// ---- sceDmac, sceGe_user, ModuleMgrForUser, sceRtc ---------------------------------------------

// int sceDmacMemcpy(void* dst, const void* src, u32 size) -> 0, or 0x80000023 when either span is
//   not mapped; overlapping spans copy as a move
void sceDmacMemcpy() {
  const u32 destination = arg_ptr(0);
  const u32 source = arg_ptr(1);
  const u32 size = arg_u32(2);
  // Read at the first copy and kept from then on, so a later change of the variable has no effect
  // on a running process.
  if (s_trace_dmac < 0) s_trace_dmac = platform::env_get("SKQL_TRACE_DMAC").empty() ? 0 : 1;
  // Printed before the checks, so empty and refused copies show in the trace too.
  if (s_trace_dmac) std::printf("dmac: 0x%08X <- 0x%08X, 0x%X bytes\n", destination, source, size);
  // Answered before the translation: an empty copy succeeds whatever its two addresses are.
  if (size == 0) return set_v0(0);
  // Both spans are translated at full length before a byte moves, so a refused copy leaves the
  // destination as it was.
  u8* to = psp_mem_translate(destination, size);
  const u8* from = psp_mem_translate(source, size);
  if (!to || !from) return set_v0(KERR_DMAC_UNMAPPED);
  std::memmove(to, from, size);
  set_v0(0);
}

// int sceGeEdramSetAddrTranslation(int value) -> the previous value
void sceGeEdramSetAddrTranslation() {
  // Saved before the overwrite, since the caller gets the old value: the first call returns 0x400,
  // the next one whatever the first call set.
  const u32 previous = s_edram_translation;
  s_edram_translation = arg_u32(0);
  set_v0(previous);
}

// SceUID sceKernelLoadModuleByID(SceUID fd, int flags, void* option) -> a new module id; the
//   module's code is not run
void sceKernelLoadModuleByID() {
  // Ids count up and are not reused: the first call returns 0x00100001, the second 0x00100002.
  const u32 id = s_next_module_id++;
  std::fprintf(stderr, "skql: sceKernelLoadModuleByID(fd %d): PRX code is not run yet; returning module 0x%08X\n",
               arg_s32(0), id);
  set_v0(id);
}

// int sceRtcGetCurrentClockLocalTime(pspTime* time) -> 0; the host's local time, 0 microseconds
void sceRtcGetCurrentClockLocalTime() {
  const u32 time = arg_ptr(0);
  if (time != 0) {
    // One snapshot fills all the fields; reading the clock for each could mix two times when a
    // minute or a day turns over.
    const platform::local_time now = platform::local_time_now();
    psp_store_u16(time, static_cast<u32>(now.year));
    psp_store_u16(time + 2, static_cast<u32>(now.month));
    psp_store_u16(time + 4, static_cast<u32>(now.day));
    psp_store_u16(time + 6, static_cast<u32>(now.hour));
    psp_store_u16(time + 8, static_cast<u32>(now.minute));
    psp_store_u16(time + 10, static_cast<u32>(now.second));
    // Six 16-bit fields take 12 bytes, so this word sits at offset 12 and the whole structure is
    // 16 bytes.
    psp_store_u32(time + 12, 0);
  }
  set_v0(0);
}

// One row of the table below. Rows are filled by position, so the order of these fields must match
// the order of the values there.
struct hlex_function {
  u32 nid;
  const char* module;
  const char* name;
  hle_handler handler;
};

// Calls that need no work or state here share hle_return_zero and hle_return_one. A handler may
// serve several rows, but each row needs its own nid. The virtual timer functions are not listed:
// vtimer_register adds them.
const hlex_function HLEX_FUNCTIONS[] = {
    {0xE1619D7C, "ThreadManForUser", "sceKernelSysClock2USWide", sceKernelSysClock2USWide},
    {0xBA6B92E2, "ThreadManForUser", "sceKernelSysClock2US", sceKernelSysClock2US},
    {0x110DEC9A, "ThreadManForUser", "sceKernelUSec2SysClock", sceKernelUSec2SysClock},
    {0xC8CD158C, "ThreadManForUser", "sceKernelUSec2SysClockWide", sceKernelUSec2SysClockWide},
    {0x3AD58B8C, "ThreadManForUser", "sceKernelSuspendDispatchThread", hle_return_one},
    {0x27E22EC2, "ThreadManForUser", "sceKernelResumeDispatchThread", hle_return_zero},
    {0x3E0271D3, "sceSuspendForUser", "sceKernelVolatileMemLock", sceKernelVolatileMemLock},
    {0xA14F40B2, "sceSuspendForUser", "sceKernelVolatileMemTryLock", sceKernelVolatileMemLock},
    {0xA569E425, "sceSuspendForUser", "sceKernelVolatileMemUnlock", sceKernelVolatileMemUnlock},
    {0x920F104A, "UtilsForUser", "sceKernelIcacheInvalidateAll", sceKernelIcacheInvalidateAll},
    {0xBFA98062, "UtilsForUser", "sceKernelDcacheInvalidateRange", hle_return_zero},
    {0x3EE30821, "UtilsForUser", "sceKernelDcacheWritebackRange", hle_return_zero},
    {0x34B9FA9E, "UtilsForUser", "sceKernelDcacheWritebackInvalidateRange", hle_return_zero},
    {0xC6183D47, "sceUmdUser", "sceUmdActivate", hle_return_zero},
    {0xE83742BA, "sceUmdUser", "sceUmdDeactivate", hle_return_zero},
    {0x6B4A146C, "sceUmdUser", "sceUmdGetDriveStat", sceUmdGetDriveStat},
    {0x20628E6F, "sceUmdUser", "sceUmdGetErrorStat", hle_return_zero},
    {0x8EF08FCE, "sceUmdUser", "sceUmdWaitDriveStat", hle_return_zero},
    {0x4A9E5E29, "sceUmdUser", "sceUmdWaitDriveStatCB", hle_return_zero},
    {0x56202973, "sceUmdUser", "sceUmdWaitDriveStatWithTimer", hle_return_zero},
    {0xAEE7404D, "sceUmdUser", "sceUmdRegisterUMDCallBack", hle_return_zero},
    {0xBD2BDE07, "sceUmdUser", "sceUmdUnRegisterUMDCallBack", hle_return_zero},
    {0x46EBB729, "sceUmdUser", "sceUmdCheckMedium", hle_return_one},
    {0x340B7686, "sceUmdUser", "sceUmdGetDiscInfo", sceUmdGetDiscInfo},
    {0x36AA6E91, "sceImpose", "sceImposeSetLanguageMode", sceImposeSetLanguageMode},
    {0x24FD7BCF, "sceImpose", "sceImposeGetLanguageMode", sceImposeGetLanguageMode},
    {0xA5DA2406, "sceUtility", "sceUtilityGetSystemParamInt", sceUtilityGetSystemParamInt},
    {0x2A2B3DE0, "sceUtility", "sceUtilityLoadModule", sceUtilityLoadModule},
    {0xE49BFE92, "sceUtility", "sceUtilityUnloadModule", hle_return_zero},
    {0x617F3FE6, "sceDmac", "sceDmacMemcpy", sceDmacMemcpy},
    {0xE175EF66, "sceSasCore", "__sceSasGetOutputmode", hle_return_zero},
    {0xB77905EA, "sceGe_user", "sceGeEdramSetAddrTranslation", sceGeEdramSetAddrTranslation},
    {0x91DE343C, "SysMemUserForUser", "sceKernelSetCompiledSdkVersion500_505", hle_return_zero},
    {0xB7F46618, "ModuleMgrForUser", "sceKernelLoadModuleByID", sceKernelLoadModuleByID},
    {0xE7C27D1B, "sceRtc", "sceRtcGetCurrentClockLocalTime", sceRtcGetCurrentClockLocalTime},
};

}  // namespace

// A test clock's value is returned as it is, with no origin subtracted.
u64 host_time_us() {
  if (u64 (*clock)() = s_test_clock.load(std::memory_order_relaxed)) return clock();
  // Set once, by the first call that finds no test clock, so host time starts near 0 there and not
  // at the process start. Initialization of a local static is thread-safe, so threads racing to
  // make that call agree on one origin.
  static const u64 origin = platform::monotonic_us();
  return platform::monotonic_us() - origin;
}

// Null returns to the host clock, whose origin is kept. The relaxed store publishes the pointer
// alone: data the clock function reads must be synchronized by other means.
void host_time_set_clock(u64 (*now_us)()) { s_test_clock.store(now_us, std::memory_order_relaxed); }

// Runs from the interrupt tick hook that hlex_register installs. Virtual timers go first, then
// event delivery, then the timing patch; a hook that relies on the timers having been served
// depends on this order.
void hlex_tick() {
  vtimer_tick();
  if (s_deliver_events) s_deliver_events();
  if (s_patch_timing) s_patch_timing();
}

// Replaces both hooks together, so passing null for one removes it. The pointers are not atomic:
// call this where no tick can run at the same time.
void hlex_set_tick_extras(void (*deliver_events)(), void (*patch_timing)()) {
  s_deliver_events = deliver_events;
  s_patch_timing = patch_timing;
}

void hlex_register(const char* overlay_folder) {
  char folder[512];
  // A null folder becomes an empty string, and a path longer than 511 characters is cut to fit the
  // terminator.
  std::snprintf(folder, sizeof folder, "%s", overlay_folder ? overlay_folder : "");
  overlay_set_folder(folder);
  // Of the service state in this namespace, the lock alone is cleared here; language, buttons, the
  // address translation and the next module id carry over a repeated call.
  s_volatile_locked = 0;
  overlay_reset();
  vtimer_reset();
  for (const hlex_function& f : HLEX_FUNCTIONS) psp_hle_register(f.nid, f.module, f.name, f.handler);
  vtimer_register();
  // Installed last, once the timers have been reset and the handlers registered, so that a tick
  // through this hook finds both done.
  intr_set_tick_hook(hlex_tick);
}
