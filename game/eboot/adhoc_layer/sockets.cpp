// The ad hoc layer's socket side: firmware results mapped to the layer's small codes, the socket
// mode and the second library's socket table, the stream socket opener and the small context
// queries the socket wrappers and the session layer use.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"

namespace game::eboot {

namespace {

// Firmware result -> layer code, in the order the guest compares them.
struct ErrorMapping {
  u32 firmware;
  s32 code;
};
constexpr ErrorMapping ERROR_MAP[] = {
    {0x8001006D, -13}, {0x80010072, -7}, {0x80010076, -7},  {0x80010075, -7},  {0x80410719, -14},
    {0x80010004, -14}, {0x80400706, -12}, {0x8001000C, -12}, {0x80010069, -12}, {0x80410715, -11},
    {0x80010074, -11}, {0x8041070C, -6}, {0x8041070B, -6},  {0x80410718, -6},  {0x80010068, -6},
    {0x8001006F, -6},  {0x80410701, -4}, {0x80410707, -4},  {0x80010009, -4},  {0x8041070F, -2},
    {0x80410710, -2},  {0x80410709, -1}, {0x8001000B, -1},  {0x80010078, -1},  {0x80010077, -1},
};
constexpr s32 ERROR_OTHER = -16;

}  // namespace

// 0x088aa14c net_error_translate: a0 firmware result; v0 (and a0) = a0 when not negative, else
// the layer's code for it (-16 for codes it does not know).
KIT_BODY(net_error_translate) {
  KIT_ENTER(net_error_translate);
  u32 result = kit::reg(R_A0);
  if (kit::as_signed(result) < 0) {
    result = static_cast<u32>(ERROR_OTHER);
    for (const ErrorMapping& m : ERROR_MAP) {
      if (kit::reg(R_A0) == m.firmware) {
        result = static_cast<u32>(m.code);
        break;
      }
    }
  }
  kit::reg(R_A0) = result;
  kit::reg(R_V0) = result;
  KIT_RETURN();
}

// 0x088aa304 net_socket_table_reset: a0 selector (0 ad hoc library, else the second library).
// Sets the socket mode and frees both socket tables (all bytes 0xFF); v0 = the mode.
constexpr kit::frame_layout NET_SOCKET_TABLE_RESET_FRAME{16, {{R_RA, 12}}};
KIT_BODY(net_socket_table_reset) {
  KIT_BEGIN(net_socket_table_reset);
  KIT_FRAME_OPEN(NET_SOCKET_TABLE_RESET_FRAME);
  psp_store_u32(NET_SOCKET_MODE, kit::reg(R_A0) != 0 ? 2 : 1);
  kit::reg(R_A0) = NET_PTP_STAT_LIST;
  kit::reg(R_A1) = 0xFF;
  kit::reg(R_A2) = NET_PTP_STAT_LIST_SIZE;
  KIT_CALL_NOADDR(1, memset);
  kit::reg(R_A0) = NET_SOCKET_TABLE;
  kit::reg(R_A1) = 0xFF;
  kit::reg(R_A2) = NET_SOCKET_TABLE_SIZE;
  KIT_CALL_NOADDR(2, memset);
  kit::reg(R_V0) = psp_load_u32(NET_SOCKET_MODE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aa370 net_stream_open: a0 NetSocketAddress. Opens a stream socket towards the address:
// socket mode 1 through sceNetAdhocPtpOpen from the own MAC; any other mode through the second
// library, recording the socket in the first free NetSocketTable entry. v0 = the socket id or
// a translated negative code. s0 address, s1 socket, s2 table entry; the own MAC at sp+20, the
// option word at sp+28.
constexpr kit::frame_layout NET_STREAM_OPEN_FRAME{32, {{R_RA, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(net_stream_open, inner(0x088aa454), inner(0x088aa4bc), inner(0x088aa508), inner(0x088aa50c));
KIT_BODY(net_stream_open) {
  KIT_BEGIN(net_stream_open);
  KIT_FRAME_OPEN(NET_STREAM_OPEN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u32(NET_SOCKET_MODE) == 1) goto adhoc;
  kit::reg(R_A0) = 2;
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(1, import_8b7b220f);
  kit::reg(R_S1) = kit::reg(R_V0);
  if (kit::as_signed(kit::reg(R_S1)) < 0) goto fetch_error;
  // Two socket options, each set to 1: 1, then 0x1009.
  psp_store_u32(kit::reg(R_SP) + 28, 1);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 0xFFFF;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = kit::reg(R_SP) + 28;
  kit::reg(R_T0) = 4;
  KIT_IMPORT_NOADDR(2, import_2fe71fe7);
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto close_socket;
  psp_store_u32(kit::reg(R_SP) + 28, 1);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 0xFFFF;
  kit::reg(R_A2) = 0x1009;
  kit::reg(R_A3) = kit::reg(R_SP) + 28;
  kit::reg(R_T0) = 4;
  KIT_IMPORT_NOADDR(3, import_2fe71fe7);
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto close_socket;
  kit::reg(R_S2) = NET_SOCKET_TABLE;
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x088aa454);  // the first free entry; s2 entry, v1 its index
  while (kit::reg(R_V1) < NET_SOCKET_ENTRY_COUNT) {
    if (kit::as_signed(psp_load_u32(kit::reg(R_S2) + NET_SOCKET_ENTRY_ID)) < 0) {
      psp_store_u32(kit::reg(R_S2) + NET_SOCKET_ENTRY_ID, kit::reg(R_S1));
      kit::reg(R_A0) = kit::reg(R_S2) + NET_SOCKET_ENTRY_ADDRESS;
      kit::reg(R_A1) = kit::reg(R_S0) + NET_SOCKET_ADDRESS_ADDRESS;
      kit::reg(R_A2) = 4;
      KIT_CALL_NOADDR(5, memcpy);
      {
        const u32 port = psp_load_u16(kit::reg(R_S0) + NET_SOCKET_ADDRESS_REMOTE_PORT);
        psp_store_u16(kit::reg(R_S2) + NET_SOCKET_ENTRY_PORT, ((port & 0xFF) << 8) | (port >> 8));
      }
      break;
    }
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), NET_SOCKET_ENTRY_SIZE);
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);
  }
  KIT_LABEL(0x088aa508);  // the socket is the result
  kit::reg(R_V0) = kit::reg(R_S1);
  goto epilogue;
close_socket:
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_IMPORT_NOADDR(4, import_8d7284ea);
fetch_error:
  KIT_IMPORT_NOADDR(6, import_8ca3a97e);
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(7, net_error_translate);
  goto epilogue;
adhoc:
  KIT_LABEL(0x088aa4bc);  // the ad hoc library
  kit::reg(R_A0) = kit::reg(R_SP) + 20;
  KIT_IMPORT_NOADDR(8, sceNetGetLocalEtherAddr);
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(9, net_error_translate);
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto epilogue;
  kit::reg(R_A0) = kit::reg(R_SP) + 20;
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + NET_SOCKET_ADDRESS_LOCAL_PORT);
  kit::reg(R_A2) = kit::reg(R_S0) + NET_SOCKET_ADDRESS_ADDRESS;
  kit::reg(R_A3) = psp_load_u16(kit::reg(R_S0) + NET_SOCKET_ADDRESS_REMOTE_PORT);
  kit::reg(R_T0) = 8192;
  kit::reg(R_T1) = 250000;
  kit::reg(R_T2) = 100;
  kit::reg(R_T3) = 0;
  KIT_IMPORT_NOADDR(10, sceNetAdhocPtpOpen);
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(11, net_error_translate);
epilogue:
  KIT_LABEL(0x088aa50c);  // the shared exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a91f4 net_mesh_counters_clear: a0 context; the byte totals +156 to +168 cleared; v0 = 0.
KIT_BODY(net_mesh_counters_clear) {
  KIT_ENTER(net_mesh_counters_clear);
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_SENT_TOTAL, 0);
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_RECV_TOTAL, 0);
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_DGRAM_SENT, 0);
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_DGRAM_RECV, 0);
  kit::reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088a9cdc net_mesh_active_get: v0 = the context's active flag.
KIT_BODY(net_mesh_active_get) {
  KIT_ENTER(net_mesh_active_get);
  kit::reg(R_V0) = psp_load_u32(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_ACTIVE);
  KIT_RETURN();
}

// 0x088a9ce8 net_mesh_state_ready: v0 = 1 when the link state (signed byte) is 4 (running).
KIT_BODY(net_mesh_state_ready) {
  KIT_ENTER(net_mesh_state_ready);
  kit::reg(R_V0) = kit::sext8(psp_load_u8(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_LINK_STATE)) == 4 ? 1 : 0;
  KIT_RETURN();
}

// 0x088aa368 net_tables_term: nothing to release; v0 = 0.
KIT_BODY(net_tables_term) {
  KIT_ENTER(net_tables_term);
  kit::reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::eboot
