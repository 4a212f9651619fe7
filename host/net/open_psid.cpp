// sceOpenPSID: the console id, "SKQLRECOMP" and this device's MAC, so devices with different MACs
// have different ids.
#include <cstring>

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/core/hle/hle_table.h"
#include "host/net/adhoc_internal.h"
#include "host/net/rooms.h"

namespace adhoc {
namespace {

constexpr char ID_PREFIX[] = "SKQLRECOMP";
constexpr u32 ID_PREFIX_BYTES = sizeof ID_PREFIX - 1;

// a0 = 16-byte buffer or 0.
void sceOpenPSIDGetOpenPSID() {
  const u32 out = arg_ptr(0);
  if (out != 0) {
    psp_mem_write(out, ID_PREFIX, ID_PREFIX_BYTES);
    u8 mac[MAC_BYTES];
    net_local_mac(mac);
    store_mac(out + ID_PREFIX_BYTES, mac);
  }
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceOpenPSIDGetOpenPSID, sceOpenPSIDGetOpenPSID},
};

}  // namespace

void open_psid_register() { hle_register_functions(FUNCTIONS); }

}  // namespace adhoc
