// sceNet: start and end need no work; the local address is this device's MAC of the net settings.
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/core/hle/hle_table.h"
#include "host/net/adhoc_internal.h"
#include "host/net/rooms.h"

namespace adhoc {

// Shared with sceWlanGetEtherAddr: a0 = 6-byte buffer or 0.
void write_local_mac() {
  if (arg_ptr(0) != 0) {
    u8 mac[MAC_BYTES];
    net_local_mac(mac);
    store_mac(arg_ptr(0), mac);
  }
  set_v0(0);
}

namespace {

const hle_function FUNCTIONS[] = {
    {firmware::sceNetInit, hle_return_zero},
    {firmware::sceNetTerm, hle_return_zero},
    {firmware::sceNetGetLocalEtherAddr, write_local_mac},
};

}  // namespace

void net_lib_register() { hle_register_functions(FUNCTIONS); }

}  // namespace adhoc
