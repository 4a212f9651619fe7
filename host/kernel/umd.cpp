// sceUmdUser: the disc is always in the drive and ready. Handlers run on the CPU token holder.
#include "host/kernel/umd.h"

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"

namespace {

constexpr u32 UMD_READY = 0x32;  // medium present, ready, readable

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

const hle_function FUNCTIONS[] = {
    {firmware::sceUmdActivate, hle_return_zero},
    {firmware::sceUmdDeactivate, hle_return_zero},
    {firmware::sceUmdGetDriveStat, sceUmdGetDriveStat},
    {firmware::sceUmdGetErrorStat, hle_return_zero},
    {firmware::sceUmdWaitDriveStat, hle_return_zero},
    {firmware::sceUmdWaitDriveStatCB, hle_return_zero},
    {firmware::sceUmdWaitDriveStatWithTimer, hle_return_zero},
    {firmware::sceUmdRegisterUMDCallBack, hle_return_zero},
    {firmware::sceUmdUnRegisterUMDCallBack, hle_return_zero},
    {firmware::sceUmdCheckMedium, hle_return_one},
    {firmware::sceUmdGetDiscInfo, sceUmdGetDiscInfo},
};

}  // namespace

void umd_register() { hle_register_functions(FUNCTIONS); }
