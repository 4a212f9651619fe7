// Power callbacks: the game registers callbacks for power events in 16 slots. The host produces
// no power events, so the table is only kept; nothing is ever notified. Only the CPU token holder
// calls these.
#pragma once

#include "host/core/types.h"

constexpr int POWER_CALLBACK_SLOTS = 16;
constexpr u32 KERR_POWER_SLOT = 0x800200D2;  // slot out of range or already used

// Clears the slots.
void power_init();
// Registers the scePower functions.
void power_register();
// The callback uid in a slot, 0 when free or out of range (tests).
u32 power_slot_uid(int slot);
