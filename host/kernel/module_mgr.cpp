// ModuleMgrForUser: module queries and loads are answered without running module code. Only the
// CPU token holder runs the handlers; the id counter is theirs.
#include "host/kernel/module_mgr.h"

#include <cstdio>

#include "host/core/diag.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"

namespace {

constexpr u32 FIRST_MODULE_ID = 0x00100001;

u32 s_next_module_id = FIRST_MODULE_ID;

// SceUID sceKernelLoadModuleByID(SceUID fd, int flags, void* option) -> a new module id; the
//   module's code is not run
void sceKernelLoadModuleByID() {
  const u32 id = s_next_module_id++;
  diag_print("kernel", diag_level::warning,
             "skql: sceKernelLoadModuleByID(fd %d): PRX code is not run yet; returning module 0x%08X\n", arg_s32(0),
             id);
  set_v0(id);
}

const hle_function FUNCTIONS[] = {
    {firmware::ModuleMgrForUser_F9275D98, hle_return_one},
    {firmware::sceKernelGetModuleId, hle_return_one},
    {firmware::sceKernelGetModuleIdByAddress, hle_return_one},
    {firmware::sceKernelStartModule, hle_return_zero},
    {firmware::sceKernelStopModule, hle_return_zero},
    {firmware::sceKernelUnloadModule, hle_return_zero},
    {firmware::sceKernelLoadModuleByID, sceKernelLoadModuleByID},
};

}  // namespace

void module_mgr_reset() { s_next_module_id = FIRST_MODULE_ID; }

void module_mgr_register() { hle_register_functions(FUNCTIONS); }
