// sceWlanDrv: the switch is always on; the address is this device's MAC.
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_table.h"
#include "host/net/adhoc_internal.h"

namespace adhoc {

void write_local_mac();

namespace {

const hle_function FUNCTIONS[] = {
    {firmware::sceWlanGetSwitchState, hle_return_one},
    {firmware::sceWlanGetEtherAddr, write_local_mac},
};

}  // namespace

void wlan_register() { hle_register_functions(FUNCTIONS); }

}  // namespace adhoc
