// sceUtility: the system parameters and module loading (every module's functions are native
// here). Handlers run on the CPU token holder.
#include "host/kernel/utility.h"

#include <cstdio>

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/impose.h"

namespace {

// int sceUtilityGetSystemParamInt(int id, int* value) -> 0, or 0x80110103 for an id outside 2-9
void sceUtilityGetSystemParamInt() {
  const u32 id = arg_u32(0);
  if (id < 2 || id > 9) return set_v0(KERR_SYSTEM_PARAM);
  u32 value = 0;
  if (id == 4) value = 2;
  if (id == 8) value = impose_language();
  if (id == 9) value = impose_button_setting();
  if (arg_ptr(1) != 0) psp_store_u32(arg_ptr(1), value);
  set_v0(0);
}

// int sceUtilityLoadModule(int module) -> 0; the modules' functions are all native here
void sceUtilityLoadModule() {
  std::fprintf(stderr, "skql: sceUtilityLoadModule 0x%04X (HLE, nothing to load)\n", arg_u32(0));
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceUtilityGetSystemParamInt, sceUtilityGetSystemParamInt},
    {firmware::sceUtilityLoadModule, sceUtilityLoadModule},
    {firmware::sceUtilityUnloadModule, hle_return_zero},
};

}  // namespace

void utility_register() { hle_register_functions(FUNCTIONS); }
