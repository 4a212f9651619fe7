// The power callback slots and the scePower calls. Only the CPU token holder touches the table.
#include "host/kernel/power.h"

#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/callbacks.h"
#include "host/kernel/threads.h"

namespace {

u32 s_slots[POWER_CALLBACK_SLOTS];  // callback uid, 0 = free

// int scePowerRegisterCallback(int slot, int callback) -> 0, the slot taken for slot -1,
//   0x800201A2 when the uid is no callback, 0x80020190 when no slot is free, 0x800200D2 for a
//   slot above 15 or one in use
void scePowerRegisterCallback() {
  const u32 slot = arg_u32(0);
  const u32 uid = arg_u32(1);
  if (!callback_exists(uid)) return set_v0(KERR_UNKNOWN_OBJECT);
  if (slot == 0xFFFFFFFFu) {
    for (u32 i = 0; i < POWER_CALLBACK_SLOTS; ++i) {
      if (s_slots[i] == 0) {
        s_slots[i] = uid;
        return set_v0(i);
      }
    }
    return set_v0(KERR_NO_MEMORY);
  }
  if (slot >= POWER_CALLBACK_SLOTS || s_slots[slot] != 0) return set_v0(KERR_POWER_SLOT);
  s_slots[slot] = uid;
  set_v0(0);
}

// int scePowerUnregisterCallback(int slot) -> 0 (also for a free slot), 0x800200D2 above 15
void scePowerUnregisterCallback() {
  const u32 slot = arg_u32(0);
  if (slot >= POWER_CALLBACK_SLOTS) return set_v0(KERR_POWER_SLOT);
  s_slots[slot] = 0;
  set_v0(0);
}

const hle_function POWER_FUNCTIONS[] = {
    {firmware::scePowerRegisterCallback, scePowerRegisterCallback},
    {firmware::scePowerUnregisterCallback, scePowerUnregisterCallback},
};

}  // namespace

void power_init() {
  for (u32& s : s_slots) s = 0;
}

u32 power_slot_uid(int slot) {
  return slot >= 0 && slot < POWER_CALLBACK_SLOTS ? s_slots[slot] : 0;
}

void power_register() {
  hle_register_functions(POWER_FUNCTIONS);
}
