// The network configuration dialog; see utility_netconf.h.
#include "host/io/utility_netconf.h"

#include <cstdio>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/core/hle/hle_table.h"

namespace {

// Runs the dialog purely from guest calls: InitStart stores the parameter block and requests the
// join, polls of GetStatus advance the status and write the result, and ShutdownStart lets the
// next poll return to NONE. All share one state, so one dialog runs at a time.
constexpr u32 ERR_DIALOG_STATE = 0x80110001;
constexpr u32 ERR_INVALID_ARG = 0x80410B04;
constexpr u32 BLOCK_RESULT = 28, BLOCK_ACTION = 48, BLOCK_GROUP = 52;
constexpr u32 GROUP_BYTES = 8;

enum : u32 { NONE = 0, STARTING = 1, RUNNING = 2, FINISHED = 3, SHUTTING_DOWN = 4 };

struct netconf_state {
  u32 status = NONE;
  u32 block = 0;
  bool adhoc_action = false;
};
netconf_state s;
netconf_group_hooks s_hooks{};

// Without a state hook this is false, and an ad hoc action stays RUNNING until shut down.
bool group_connected() { return s_hooks.state && s_hooks.state() == 1; }

// a0 = the game's parameter block.
void sceUtilityNetconfInitStart() {
  if (s.status != NONE) return set_v0(ERR_DIALOG_STATE);
  const u32 block = arg_ptr(0);
  if (block == 0) return set_v0(ERR_INVALID_ARG);
  const u32 action = psp_load_u32(block + BLOCK_ACTION);
  const u32 group = psp_load_u32(block + BLOCK_GROUP);
  // The ninth byte stays zero, ending a name that fills all 8 bytes for the print below.
  u8 name[GROUP_BYTES + 1] = {};
  for (u32 i = 0; group != 0 && i < GROUP_BYTES; ++i) name[i] = static_cast<u8>(psp_load_u8(group + i));
  s.block = block;
  s.status = STARTING;
  s.adhoc_action = action == 2 || action == 4 || action == 5;
  diag_print("io", diag_level::note, "netconf: action %d, group \"%s\"%s\n", static_cast<int>(action),
             reinterpret_cast<char*>(name), s.adhoc_action ? "" : " (not an ad hoc action)");
  if (s.adhoc_action && s_hooks.join) s_hooks.join(name);
  set_v0(0);
}

void sceUtilityNetconfGetStatus() {
  // The answer is the status before this step: successive polls after a non-ad hoc InitStart give
  // 1, 2, 3.
  const u32 was = s.status;
  if (was == STARTING) {
    s.status = RUNNING;
  } else if (was == RUNNING && (!s.adhoc_action || group_connected())) {
    // Stored before FINISHED can be reported, so a game that sees 3 finds its result.
    psp_store_u32(s.block + BLOCK_RESULT, s.adhoc_action ? 0 : 1);
    s.status = FINISHED;
  } else if (was == SHUTTING_DOWN) {
    s.status = NONE;
  }
  set_v0(was);
}

void sceUtilityNetconfShutdownStart() {
  // Shutting down from RUNNING leaves the block's result unwritten.
  if (s.status != RUNNING && s.status != FINISHED) return set_v0(ERR_DIALOG_STATE);
  s.status = SHUTTING_DOWN;
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceUtilityNetconfInitStart, sceUtilityNetconfInitStart},
    {firmware::sceUtilityNetconfGetStatus, sceUtilityNetconfGetStatus},
    {firmware::sceUtilityNetconfUpdate, hle_return_zero},
    {firmware::sceUtilityNetconfShutdownStart, sceUtilityNetconfShutdownStart},
};

}  // namespace

void netconf_register(const netconf_group_hooks& hooks) {
  s_hooks = hooks;
  s = netconf_state{};
  hle_register_functions(FUNCTIONS);
}

u32 netconf_status() { return s.status; }
