// sceNetAdhoc: set-up, PDP datagram sockets, PTP stream sockets, polling and alerts over the
// relay link's socket table; the shared wait, trace and list writer; and the registration of
// every ad hoc firmware library.
#include "host/net/adhoc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/core/hle/hle_table.h"
#include "host/net/adhoc_internal.h"
#include "host/net/relay_adhoc.h"
#include "host/net/rooms.h"
#include "host/platform/process.h"
#include "host/platform/time.h"

namespace adhoc {
namespace {

// Each size ends with the last field written for its record: 16 + 4 for PDP, 32 + 4 for PTP and 8
// + 4 for a poll entry.
constexpr u32 PDP_STAT_BYTES = 20;
constexpr u32 PTP_STAT_BYTES = 36;
constexpr u32 POLL_ENTRY_BYTES = 12;

bool s_initialised = false;
bool s_trace = false;
int s_trace_lines = 0;
adhoc_hooks s_hooks{};

u32 reg(int n) { return arg_u32(n); }
// The argument is cut to 16 bits before any test, so 0x10000 counts as port 0.
u16 port_arg(int n) { return static_cast<u16>(arg_u32(n)); }
bool is_pdp(int id) { return link_socket_kind(id) == SOCKET_PDP; }
bool is_ptp(int id) { return link_socket_kind(id) == SOCKET_PTP; }

// The state, or -1 when the link has no information on the id; *st may be used only when the
// result is not -1.
int ptp_state(int id, ptp_stat* st) { return link_ptp_info(id, st) == 0 ? st->state : -1; }

// ---- Set-up ------------------------------------------------------------------------------------

void sceNetAdhocInit() {
  if (s_initialised) return set_v0(ERR_ALREADY_INITIALIZED);
  s_initialised = true;
  set_v0(0);
}

// Closes whatever sockets are still open by trying every id, so the game need not have closed
// them. It succeeds without a preceding Init, and Init may be called again afterwards.
void sceNetAdhocTerm() {
  for (int id = 1; id <= ADHOC_SOCKETS; ++id) {
    const int kind = link_socket_kind(id);
    if (kind == SOCKET_PDP) link_pdp_close(id);
    if (kind == SOCKET_PTP) link_ptp_close(id);
  }
  s_initialised = false;
  set_v0(0);
}

// ---- PDP ---------------------------------------------------------------------------------------

void sceNetAdhocPdpCreate() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const u16 port = port_arg(1);
  const u32 buffer = reg(2);
  const int id = link_pdp_open(port);
  // LINK_FAIL is picked out first because a port in use has its own error; any other result that
  // is not positive means that no socket was available.
  if (id == LINK_FAIL) return set_v0(ERR_PORT_IN_USE);
  if (id <= 0) return set_v0(ERR_SOCKET_ID_NOT_AVAIL);
  link_pdp_set_limit(id, static_cast<int>(buffer));
  diag_print("net", diag_level::note, "adhoc: PDP socket %d on port %u, buffer %u bytes\n", id, port, buffer);
  set_v0(static_cast<u32>(id));
}

void sceNetAdhocPdpDelete() {
  const int id = arg_s32(0);
  if (!is_pdp(id)) return set_v0(ERR_INVALID_SOCKET);
  link_pdp_close(id);
  set_v0(0);
}

void sceNetAdhocPdpSend() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const int id = arg_s32(0);
  if (!is_pdp(id)) return set_v0(ERR_INVALID_SOCKET);
  const u16 port = port_arg(2);
  const u32 length = reg(4);
  if (port == 0) return set_v0(ERR_INVALID_PORT);
  if (length > PDP_SEND_MAX) return set_v0(ERR_INVALID_DATALEN);
  if (reg(1) == 0) return set_v0(ERR_INVALID_ADDR);
  u8 mac[MAC_BYTES];
  load_mac(reg(1), mac);
  const u8* data = nullptr;
  // An empty datagram is allowed, and its buffer pointer is then not looked at.
  if (length > 0) {
    data = psp_mem_translate(reg(3), length);
    if (!data) return set_v0(ERR_INVALID_ARG);
  }
  // Delivery is not promised: without a connection the datagram is dropped, the link's result is
  // not looked at, and the game gets 0 in either case.
  if (link_connected()) link_pdp_send(id, mac, port, data, static_cast<int>(length));
  trace("PdpSend id %d to %02X:%02X port %u, %d bytes", id, mac[4], mac[5], port, static_cast<int>(length));
  set_v0(0);
}

void sceNetAdhocPdpRecv() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const int id = arg_s32(0);
  if (!is_pdp(id)) return set_v0(ERR_INVALID_SOCKET);
  const u32 mac_out = reg(1), port_out = reg(2), buffer = reg(3), length_word = reg(4);
  const u32 timeout = reg(5);
  if (mac_out == 0 || port_out == 0 || length_word == 0) return set_v0(ERR_INVALID_ARG);
  if (link_pdp_next_size(id) == 0) {
    if (reg(6) != 0) {
      trace("PdpRecv id %d: nothing (nonblocking)", id);
      return set_v0(ERR_WOULD_BLOCK);
    }
    trace("PdpRecv id %d: waiting up to %u us", id, timeout);
    // A socket that disappears during the wait also ends it; link_pdp_recv below then decides
    // which error the game sees. Without that test the caller would sit out its whole timeout.
    const auto ready = [id] { return link_pdp_next_size(id) > 0 || !is_pdp(id) ? 1 : 0; };
    if (wait(ready, timeout) == 0) {
      trace("PdpRecv id %d: timed out", id);
      return set_v0(ERR_TIMEOUT);
    }
  }
  // The length word carries the buffer's size in and the datagram's length out. A size of 0 or
  // less, or a buffer that does not translate, is passed on as no room at all instead of being
  // refused here.
  int n = static_cast<s32>(psp_load_u32(length_word));
  u8* data = n > 0 ? psp_mem_translate(buffer, static_cast<u64>(n)) : nullptr;
  if (!data) n = 0;
  u8 mac[MAC_BYTES] = {};
  u16 port = 0;
  const int r = link_pdp_recv(id, mac, &port, data, &n);
  if (r == 0) {
    store_mac(mac_out, mac);
    psp_store_u16(port_out, port);
    psp_store_u32(length_word, static_cast<u32>(n));
    trace("PdpRecv id %d: %d bytes from %02X:%02X", id, n, mac[4], mac[5]);
    return set_v0(0);
  }
  // The datagram did not fit: only the length word is updated, while the sender's address and port
  // stay unwritten.
  if (r == 2) {
    psp_store_u32(length_word, static_cast<u32>(n));
    return set_v0(ERR_NOT_ENOUGH_SPACE);
  }
  set_v0(r == 1 ? ERR_WOULD_BLOCK : ERR_INVALID_SOCKET);
}

void sceNetAdhocGetPdpStat() {
  const u32 size_word = reg(0), buffer = reg(1);
  if (size_word == 0) return set_v0(ERR_INVALID_ARG);
  int ids[ADHOC_SOCKETS];
  u32 count = 0;
  // The ids are collected first because write_list needs the count before it asks for the rows;
  // its callback then finds each socket by its row number.
  for (int id = 1; id <= ADHOC_SOCKETS; ++id)
    if (is_pdp(id)) ids[count++] = id;
  u8 own[MAC_BYTES];
  net_local_mac(own);
  // The fields follow one another without gaps from offset 4: the id, the 6-byte address at 8, the
  // port at 14 and the waiting size at 16. Every row gets the same address, this machine's own.
  write_list(size_word, buffer, PDP_STAT_BYTES, count, [&](u32 i, u32 at) {
    psp_store_u32(at + 4, static_cast<u32>(ids[i]));
    store_mac(at + 8, own);
    psp_store_u16(at + 14, link_pdp_port(ids[i]));
    psp_store_u32(at + 16, static_cast<u32>(link_pdp_next_size(ids[i])));
  });
  set_v0(0);
}

// ---- PTP ---------------------------------------------------------------------------------------

void sceNetAdhocPtpOpen() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  if (reg(2) == 0) return set_v0(ERR_INVALID_ADDR);
  const u16 remote_port = port_arg(3);
  if (remote_port == 0) return set_v0(ERR_INVALID_PORT);
  u8 mac[MAC_BYTES];
  load_mac(reg(2), mac);
  // Opening only sets the two ends; the connection attempt is asked for in sceNetAdhocPtpConnect.
  const int id = link_ptp_open(port_arg(1), mac, remote_port);
  set_v0(id > 0 ? static_cast<u32>(id) : ERR_SOCKET_ID_NOT_AVAIL);
}

void sceNetAdhocPtpListen() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const int id = link_ptp_listen(port_arg(1), arg_s32(5));
  if (id == LINK_FAIL) return set_v0(ERR_PORT_IN_USE);
  set_v0(id > 0 ? static_cast<u32>(id) : ERR_SOCKET_ID_NOT_AVAIL);
}

void sceNetAdhocPtpAccept() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const int id = arg_s32(0);
  ptp_stat st;
  if (!is_ptp(id) || link_ptp_info(id, &st) != 0) return set_v0(ERR_INVALID_SOCKET);
  if (st.state != PTP_LISTENING) return set_v0(ERR_NOT_LISTENED);
  int result = 0;
  u8 mac[MAC_BYTES] = {};
  u16 port = 0;
  // The test itself takes the connection and keeps the outcome in result: 0 for none yet, positive
  // for the new socket's id, negative for a failure. Once it has given 1 it must not run again, or
  // a second connection could be taken and the first lost.
  const auto ready = [&] {
    result = link_ptp_accept(id, mac, &port);
    return result != 0 ? 1 : 0;
  };
  if (!ready()) {
    if (reg(4) != 0) return set_v0(ERR_WOULD_BLOCK);
    if (wait(ready, reg(3)) == 0) return set_v0(ERR_TIMEOUT);
  }
  if (result < 0) return set_v0(ERR_INVALID_SOCKET);
  // Unlike in PdpRecv, the peer's address and port are optional outputs; a null pointer skips
  // each.
  if (reg(1) != 0) store_mac(reg(1), mac);
  if (reg(2) != 0) psp_store_u16(reg(2), port);
  set_v0(static_cast<u32>(result));
}

// 1 once established; a refused attempt (back in state 0) is asked again.
int ptp_connected(int id) {
  ptp_stat st;
  const int state = ptp_state(id, &st);
  // Being non-zero, -1 also ends the wait in sceNetAdhocPtpConnect, which turns it into
  // ERR_INVALID_SOCKET.
  if (state < 0) return -1;
  if (state == PTP_ESTABLISHED) return 1;
  // Asking again on every pass lets the caller wait for a peer that is not listening yet; a single
  // refusal would otherwise leave the socket idle until the timeout.
  if (state == PTP_OPENED) link_ptp_connect(id);
  return 0;
}

void sceNetAdhocPtpConnect() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const int id = arg_s32(0);
  if (!is_ptp(id)) return set_v0(ERR_INVALID_SOCKET);
  // The attempt starts even for a nonblocking call, which then gets ERR_WOULD_BLOCK; a later call
  // returns 0 once the socket is established.
  const int s = link_ptp_connect(id);
  if (s == PTP_ESTABLISHED) return set_v0(0);
  if (s == PTP_LISTENING) return set_v0(ERR_INVALID_SOCKET);
  if (reg(2) != 0) return set_v0(ERR_WOULD_BLOCK);
  const int r = wait([id] { return ptp_connected(id); }, reg(1));
  set_v0(r == 1 ? 0 : r == 0 ? ERR_TIMEOUT : ERR_INVALID_SOCKET);
}

void sceNetAdhocPtpSend() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const int id = arg_s32(0);
  if (!is_ptp(id)) return set_v0(ERR_INVALID_SOCKET);
  if (reg(2) == 0) return set_v0(ERR_INVALID_ARG);
  const int n = static_cast<s32>(psp_load_u32(reg(2)));
  ptp_stat st;
  // The state is tested before the length, so an empty send succeeds only on an established
  // socket.
  if (ptp_state(id, &st) != PTP_ESTABLISHED) return set_v0(ERR_NOT_CONNECTED);
  if (n <= 0) return set_v0(0);
  const u8* data = psp_mem_translate(reg(1), static_cast<u64>(n));
  if (!data) return set_v0(ERR_INVALID_ARG);
  // The call does not wait, and the length word stays as the game set it: the result is either 0
  // or an error.
  set_v0(link_ptp_send(id, data, n) < 0 ? ERR_DISCONNECTED : 0);
}

// Something to hand back: bytes, the peer's close, or a socket that is gone or unconnected.
int ptp_readable(int id) {
  // 1 means that waiting longer is pointless, not that there are bytes. link_ptp_recv is then
  // called and its result tells data from a closed or missing connection.
  ptp_stat st;
  if (link_ptp_info(id, &st) != 0) return 1;
  return st.held > 0 || st.closed || st.state == PTP_OPENED ? 1 : 0;
}

void sceNetAdhocPtpRecv() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const int id = arg_s32(0);
  if (!is_ptp(id)) return set_v0(ERR_INVALID_SOCKET);
  if (reg(2) == 0 || reg(1) == 0) return set_v0(ERR_INVALID_ARG);
  int n = static_cast<s32>(psp_load_u32(reg(2)));
  // A stream read needs a real buffer, so a length of 0 or less is refused here, whereas PdpRecv
  // lets it through. The length word is rewritten with the number of bytes only on success.
  u8* data = n > 0 ? psp_mem_translate(reg(1), static_cast<u64>(n)) : nullptr;
  if (!data) return set_v0(ERR_INVALID_ARG);
  if (!ptp_readable(id)) {
    if (reg(4) != 0) return set_v0(ERR_WOULD_BLOCK);
    if (wait([id] { return ptp_readable(id); }, reg(3)) == 0) return set_v0(ERR_TIMEOUT);
  }
  const int r = link_ptp_recv(id, data, &n);
  if (r == 0) {
    psp_store_u32(reg(2), static_cast<u32>(n));
    return set_v0(0);
  }
  set_v0(r == 1 ? ERR_WOULD_BLOCK : ERR_DISCONNECTED);
}

void sceNetAdhocPtpClose() {
  const int id = arg_s32(0);
  if (!is_ptp(id)) return set_v0(ERR_INVALID_SOCKET);
  link_ptp_close(id);
  set_v0(0);
}

// There is nothing to push out, as PtpSend hands its bytes to the link at once; only the id is
// checked.
void sceNetAdhocPtpFlush() { set_v0(is_ptp(arg_s32(0)) ? 0 : ERR_INVALID_SOCKET); }

void sceNetAdhocGetPtpStat() {
  const u32 size_word = reg(0), buffer = reg(1);
  if (size_word == 0) return set_v0(ERR_INVALID_ARG);
  // One list serves all calls: it is filled and read within a call and overwritten by the next. A
  // negative count from the link is treated as an empty list.
  static ptp_stat list[ADHOC_SOCKETS];
  const int count = link_ptp_list(list, ADHOC_SOCKETS);
  write_list(size_word, buffer, PTP_STAT_BYTES, static_cast<u32>(count > 0 ? count : 0), [&](u32 i, u32 at) {
    const ptp_stat& s = list[i];
    psp_store_u32(at + 4, static_cast<u32>(s.id));
    store_mac(at + 8, s.own_mac);
    store_mac(at + 14, s.remote_mac);
    psp_store_u16(at + 20, s.local_port);
    psp_store_u16(at + 22, s.remote_port);
    psp_store_u32(at + 28, s.held);
    psp_store_u32(at + 32, static_cast<u32>(s.state));
  });
  set_v0(0);
}

// ---- Polling -----------------------------------------------------------------------------------

u32 ready_events(int id) {
  const int kind = link_socket_kind(id);
  // A PDP socket can always be sent to, so a poll that asks for POLL_SEND on one returns at once.
  if (kind == SOCKET_PDP) return POLL_SEND | (link_pdp_next_size(id) > 0 ? POLL_RECV : 0);
  ptp_stat st;
  if (kind != SOCKET_PTP || link_ptp_info(id, &st) != 0) return 0;
  // Bytes that arrived before the peer closed can still be read: with 10 bytes held and the peer
  // gone, the result is POLL_RECV and POLL_CLOSED, without POLL_SEND or POLL_CONNECTED.
  if (st.state == PTP_ESTABLISHED) {
    return (st.closed ? 0 : POLL_SEND | POLL_CONNECTED) | (st.held > 0 ? POLL_RECV : 0) |
           (st.closed ? POLL_CLOSED : 0);
  }
  if (st.state == PTP_LISTENING) return st.pending > 0 ? POLL_ACCEPT : 0;
  return 0;
}

// Fills every entry's returned events; the number of entries with any.
int poll_sockets(u32 list, int count) {
  int ready = 0;
  for (int i = 0; i < count; ++i) {
    const u32 at = list + static_cast<u32>(i) * POLL_ENTRY_BYTES;
    // An entry holds the id at 0, the wanted events at 4 and the returned ones at 8. POLL_CLOSED
    // is let through even if the game did not ask for it.
    const u32 events = ready_events(static_cast<s32>(psp_load_u32(at))) & (psp_load_u32(at + 4) | POLL_CLOSED);
    // This is written even when it is 0, so no events from an earlier pass or call remain in the
    // entry.
    psp_store_u32(at + 8, events);
    ready += events != 0;
  }
  return ready;
}

void sceNetAdhocPollSocket() {
  if (!s_initialised) return set_v0(ERR_NOT_INITIALIZED);
  const u32 list = reg(0), timeout = reg(2);
  const int count = arg_s32(1);
  const bool nonblocking = reg(3) != 0;
  if (list == 0 || count <= 0) return set_v0(ERR_INVALID_ARG);
  int r = poll_sockets(list, count);
  // The entries are filled once before any waiting, and again on each test during the wait. A
  // timeout of 0 returns at once, and running out of time is no error here: the game gets 0
  // sockets.
  if (r == 0 && !nonblocking && timeout != 0) r = wait([=] { return poll_sockets(list, count); }, timeout);
  trace("PollSocket %d sockets, timeout %u us%s -> %d", count, timeout, nonblocking ? " nonblocking" : "", r);
  set_v0(static_cast<u32>(r));
}

void sceNetAdhocGetSocketAlert() {
  // No alert is ever raised: setting one is accepted and ignored (hle_return_zero in the table
  // below), and reading gives 0.
  if (reg(1) != 0) psp_store_u32(reg(1), 0);
  set_v0(0);
}

// The game reaches these functions only through this table, so a new one needs its row here.
const hle_function SOCKET_FUNCTIONS[] = {
    {firmware::sceNetAdhocInit, sceNetAdhocInit},
    {firmware::sceNetAdhocTerm, sceNetAdhocTerm},
    {firmware::sceNetAdhocPdpCreate, sceNetAdhocPdpCreate},
    {firmware::sceNetAdhocPdpSend, sceNetAdhocPdpSend},
    {firmware::sceNetAdhocPdpRecv, sceNetAdhocPdpRecv},
    {firmware::sceNetAdhocPdpDelete, sceNetAdhocPdpDelete},
    {firmware::sceNetAdhocGetPdpStat, sceNetAdhocGetPdpStat},
    {firmware::sceNetAdhocPtpOpen, sceNetAdhocPtpOpen},
    {firmware::sceNetAdhocPtpConnect, sceNetAdhocPtpConnect},
    {firmware::sceNetAdhocPtpListen, sceNetAdhocPtpListen},
    {firmware::sceNetAdhocPtpAccept, sceNetAdhocPtpAccept},
    {firmware::sceNetAdhocPtpSend, sceNetAdhocPtpSend},
    {firmware::sceNetAdhocPtpRecv, sceNetAdhocPtpRecv},
    {firmware::sceNetAdhocPtpClose, sceNetAdhocPtpClose},
    {firmware::sceNetAdhocPtpFlush, sceNetAdhocPtpFlush},
    {firmware::sceNetAdhocGetPtpStat, sceNetAdhocGetPtpStat},
    {firmware::sceNetAdhocPollSocket, sceNetAdhocPollSocket},
    {firmware::sceNetAdhocSetSocketAlert, hle_return_zero},
    {firmware::sceNetAdhocGetSocketAlert, sceNetAdhocGetSocketAlert},
};

}  // namespace

bool initialised() { return s_initialised; }
const adhoc_hooks& hooks() { return s_hooks; }
// Each hook falls back to the platform on its own; one may be set without the other.
u64 time_us() { return s_hooks.time_us ? s_hooks.time_us() : platform::monotonic_us(); }
void park_1ms() {
  if (s_hooks.park_1ms) {
    s_hooks.park_1ms();
  } else {
    platform::sleep_us(1000);
  }
}

void trace(const char* format, ...) {
  if (!s_trace) return;
  if (s_trace_lines++ > TRACE_LINES_MAX) return;
  // The thread id comes from a firmware call that leaves its result in the guest's v0. The
  // register is saved and put back so that tracing does not change what the game sees.
  const u32 saved_v0 = guest_regs.r[R_V0];
  psp_hle_call(firmware::sceKernelGetThreadId.nid);
  const u32 thread = guest_regs.r[R_V0];
  guest_regs.r[R_V0] = saved_v0;
  // A longer message is cut to 255 characters.
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  diag_print("net", diag_level::note, "adhoc %8.1f ms [thread %u]: %s\n", static_cast<double>(time_us()) / 1000.0,
             thread, message);
}
void trace_set(bool on) {
  s_trace = on;
  s_trace_lines = 0;
}

// Writing byte by byte lets the address be unaligned, as at offset 14 of a PTP record.
void store_mac(u32 address, const u8* mac) {
  for (u32 i = 0; i < MAC_BYTES; ++i) psp_store_u8(address + i, mac[i]);
}
void load_mac(u32 address, u8* mac) {
  for (u32 i = 0; i < MAC_BYTES; ++i) mac[i] = static_cast<u8>(psp_load_u8(address + i));
}
void zero(u32 address, u32 bytes) {
  for (u32 i = 0; i < bytes; ++i) psp_store_u8(address + i, 0);
}

void sockets_register() { hle_register_functions(SOCKET_FUNCTIONS); }
// The game must call sceNetAdhocInit again after this. The hooks and the trace setting are left
// alone.
void sockets_reset() {
  s_initialised = false;
  link_sockets_reset();
}

}  // namespace adhoc

// The hooks are copied, so the caller's structure may go away, but the functions must stay
// callable. Set them before adhoc_register, which looks at register_dialog only once; the clock
// and the pause are looked up at each use.
void adhoc_set_hooks(const adhoc_hooks& hooks) { adhoc::s_hooks = hooks; }

void adhoc_register() {
  adhoc::trace_set(diag_trace_on("adhoc"));
  adhoc::net_lib_register();
  adhoc::wlan_register();
  adhoc::open_psid_register();
  adhoc::sockets_register();
  if (adhoc::s_hooks.register_dialog) adhoc::s_hooks.register_dialog();
  adhoc::ctl_register();
}

void adhoc_reset() {
  adhoc::sockets_reset();
  adhoc::ctl_reset();
}
