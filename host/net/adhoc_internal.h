// What the ad hoc firmware libraries share: the error codes, the module state of sceNetAdhoc,
// the wait routine, the trace and the writer of the firmware's linked record lists.
#pragma once

#include <cstdarg>

#include "host/core/types.h"
#include "host/net/adhoc.h"
#include "host/net/relay_frame.h"

namespace adhoc {

constexpr u32 ERR_INVALID_SOCKET = 0x80410701;
constexpr u32 ERR_INVALID_ADDR = 0x80410702;
constexpr u32 ERR_INVALID_PORT = 0x80410703;
constexpr u32 ERR_INVALID_DATALEN = 0x80410705;
constexpr u32 ERR_NOT_ENOUGH_SPACE = 0x80400706;
constexpr u32 ERR_WOULD_BLOCK = 0x80410709;
constexpr u32 ERR_PORT_IN_USE = 0x8041070A;
constexpr u32 ERR_NOT_CONNECTED = 0x8041070B;
constexpr u32 ERR_DISCONNECTED = 0x8041070C;
constexpr u32 ERR_NOT_LISTENED = 0x8040070E;
constexpr u32 ERR_SOCKET_ID_NOT_AVAIL = 0x8041070F;
constexpr u32 ERR_INVALID_ARG = 0x80410711;
constexpr u32 ERR_NOT_INITIALIZED = 0x80410712;
constexpr u32 ERR_ALREADY_INITIALIZED = 0x80410713;
constexpr u32 ERR_TIMEOUT = 0x80410715;
constexpr u32 ERR_NOT_FOUND = 0x80410716;
constexpr u32 ERR_CTL_ALREADY_CONNECTED = 0x80410B02;
constexpr u32 ERR_CTL_INVALID_ARG = 0x80410B04;
constexpr u32 ERR_CTL_ALREADY_INITIALIZED = 0x80410B07;
constexpr u32 ERR_CTL_NOT_INITIALIZED = 0x80410B08;
constexpr u32 ERR_CTL_BUSY = 0x80410B10;
constexpr u32 ERR_DIALOG_STATE = 0x80110001;

constexpr u32 PDP_SEND_MAX = 0xFFF3;  // 65,523 bytes
constexpr int TRACE_LINES_MAX = 5000;
// A session's control events (joins, leaves, scans) are printed; a hub that sends group
// confirmations without end would fill the run's log, so past these only their count goes on.
constexpr u64 EVENT_LINES_MAX = 1000;

// Event bits of a poll.
constexpr u32 POLL_SEND = 1, POLL_RECV = 2, POLL_CONNECTED = 4, POLL_ACCEPT = 8, POLL_CLOSED = 0x800;

bool initialised();
const adhoc_hooks& hooks();
u64 time_us();
void park_1ms();

// Runs `test` until it gives a non-zero result, parking the guest thread 1 ms between tries;
// 0 once `timeout_us` (0: no limit) has passed on the wall clock.
template <class Test>
int wait(Test&& test, u32 timeout_us) {
  const u64 start = time_us();
  for (;;) {
    const int r = test();
    if (r != 0) return r;
    if (timeout_us != 0 && time_us() >= start + timeout_us) return 0;
    park_1ms();
  }
}

// One trace line when SKQL_TRACE_ADHOC was set at registration (at most 5,001 in a run).
void trace(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
void trace_set(bool on);  // tests

// Writes a firmware record list: without a buffer the size word gets record_bytes x count;
// else as many records as fit the size word, each zeroed, linked by their first word (0 in the
// last), and the size word gets the bytes written. fill(index, address) writes one record.
template <class Fill>
void write_list(u32 size_address, u32 buffer, u32 record_bytes, u32 count, Fill&& fill);

void store_mac(u32 address, const u8* mac);
void load_mac(u32 address, u8* mac);
void zero(u32 address, u32 bytes);

// The libraries' tables, registered in the firmware's order by adhoc_register.
void net_lib_register();
void wlan_register();
void open_psid_register();
void sockets_register();
void sockets_reset();
void ctl_register();
void ctl_reset();

}  // namespace adhoc

#include "host/core/guest_memory.h"

template <class Fill>
void adhoc::write_list(u32 size_address, u32 buffer, u32 record_bytes, u32 count, Fill&& fill) {
  if (buffer == 0) {
    psp_store_u32(size_address, record_bytes * count);
    return;
  }
  const u32 room = psp_load_u32(size_address) / record_bytes;
  const u32 n = count < room ? count : room;
  for (u32 i = 0; i < n; ++i) {
    const u32 at = buffer + i * record_bytes;
    zero(at, record_bytes);
    psp_store_u32(at, i + 1 < count && i + 1 < room ? at + record_bytes : 0);
    fill(i, at);
  }
  psp_store_u32(size_address, record_bytes * n);
}
