// The firmware's lists turned into the session layer's records: the peer list of the current
// ad hoc group as 8-byte address slots (and the ad hoc layer's peer table brought into line),
// and the table of the 24 group names this game's sessions use with the names a scan has seen.
// Only with the CPU token; waits only inside the firmware calls.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/scan_entry.h"

namespace game::eboot {
namespace {

constexpr u32 PEER_BUFFER_SIZE = 2736;  // 18 firmware peer nodes of 152 bytes
constexpr u32 GROUP_ENTRIES = 24;
constexpr u32 GROUP_TABLE_SIZE = 384;
constexpr u32 SCAN_BUFFER_SIZE = 812;
constexpr u32 SCAN_RECORD_NAME = 8;

// The peer-list fetch's frame: the length word at sp+0, the node buffer at sp+16, s2 (the
// second call's result) at +2752, s1 (the count's address) at +2756, s0 (the slots) at +2760,
// ra at +2764.
constexpr u32 FETCH_FRAME = 2768;
constexpr u32 FETCH_BUFFER = 16;

// The group table's 48-byte frame: the index text at sp+0, the length word at sp+16, s0 at
// +32, s1 at +36, s2 at +40, ra at +44.
constexpr u32 TABLE_FRAME = 48;
constexpr u32 TABLE_LENGTH = 16;

}  // namespace

// 0x088b0604 net_peer_list_fetch: a0 8-byte slots (room for 18), a1 u32 count -> v0 the second
// firmware call's result, 0 when the first one failed (then nothing is written).
constexpr kit::frame_layout NET_PEER_LIST_FETCH_FRAME{
    FETCH_FRAME, {{R_RA, 2764}, {R_S0, 2760}, {R_S1, 2756}, {R_S2, 2752}}};
KIT_ENTRIES(net_peer_list_fetch);
KIT_BODY(net_peer_list_fetch) {
  KIT_BEGIN(net_peer_list_fetch);
  KIT_FRAME_OPEN(NET_PEER_LIST_FETCH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_SP), 0);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(1, sceNetAdhocctlGetPeerList);
  if (kit::as_signed(reg(R_V0)) < 0) {
    reg(R_V0) = 0;
    goto done;
  }
  if (psp_load_u32(reg(R_SP)) == 0) {
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = reg(R_SP) + FETCH_BUFFER;
    reg(R_A1) = 0;  // an empty list: the ad hoc layer frees its whole peer table
    KIT_CALL_NOADDR(2, net_peer_table_sync);
    reg(R_V0) = reg(R_S2);
    goto done;
  }
  if (kit::as_signed(psp_load_u32(reg(R_SP))) >= s32(PEER_BUFFER_SIZE)) psp_store_u32(reg(R_SP), PEER_BUFFER_SIZE);
  reg(R_A0) = reg(R_SP) + FETCH_BUFFER;
  reg(R_A1) = 0;
  reg(R_A2) = PEER_BUFFER_SIZE;
  KIT_CALL_NOADDR(3, memset);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_SP) + FETCH_BUFFER;
  KIT_IMPORT_NOADDR(4, sceNetAdhocctlGetPeerList);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + FETCH_BUFFER;  // the buffer is the list's head: at least one node
  KIT_CALL_NOADDR(5, net_peer_list_count);
  psp_store_u32(reg(R_S1), reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + FETCH_BUFFER;
  KIT_CALL_NOADDR(6, net_peer_list_addrs);
  reg(R_A0) = reg(R_SP) + FETCH_BUFFER;
  reg(R_A1) = psp_load_u32(reg(R_SP));  // the bytes written back: not 0 when there are entries
  KIT_CALL_NOADDR(7, net_peer_table_sync);
  reg(R_V0) = reg(R_S2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0724 net_group_table_get: a0 u8 entry count, a1 destination of 384 bytes (s1) -> v0 0.
// The caller's copy is taken before any found flag is set. The names are built with the index
// in s0 and the entry in s2; the match pass keeps the scan record in s0 and the entry index in
// s2.
constexpr kit::frame_layout NET_GROUP_TABLE_GET_FRAME{TABLE_FRAME, {{R_RA, 44}, {R_S0, 32}, {R_S1, 36}, {R_S2, 40}}};
KIT_ENTRIES(net_group_table_get, inner(0x088b0768), inner(0x088b0824), inner(0x088b0830),
            inner(0x088b0884));
KIT_BODY(net_group_table_get) {
  KIT_BEGIN(net_group_table_get);
  KIT_FRAME_OPEN(NET_GROUP_TABLE_GET_FRAME);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_A0), GROUP_ENTRIES);
  reg(R_A0) = NET_GROUP_TABLE;
  reg(R_A1) = 0;
  reg(R_A2) = GROUP_TABLE_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_S0) = 0;
  reg(R_S2) = NET_GROUP_TABLE;
  do {
    KIT_LABEL(0x088b0768);  // net_group_table_get_loop
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = NET_GROUP_PREFIX;
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(2, memcpy);
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = GROUP_INDEX_FORMAT;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(3, sprintf);
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(4, strlen);
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S2) + 6, '0');
      psp_store_u8(reg(R_S2) + 7, psp_load_u8(reg(R_SP)));
    } else {
      psp_store_u8(reg(R_S2) + 6, psp_load_u8(reg(R_SP)));
      psp_store_u8(reg(R_S2) + 7, psp_load_u8(reg(R_SP) + 1));
    }
    reg(R_S0) += 1;
    reg(R_S2) += SCAN_ENTRY_SIZE;
  } while (kit::as_signed(reg(R_S0)) < s32(GROUP_ENTRIES));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NET_GROUP_TABLE;
  reg(R_A2) = GROUP_TABLE_SIZE;
  KIT_CALL_NOADDR(5, memcpy);
  psp_store_u32(reg(R_SP) + TABLE_LENGTH, SCAN_BUFFER_SIZE);
  reg(R_A0) = reg(R_SP) + TABLE_LENGTH;
  reg(R_A1) = NET_SCAN_BUFFER;
  KIT_IMPORT_NOADDR(6, sceNetAdhocctlGetScanInfo);
  if (kit::as_signed(reg(R_V0)) < 0 || psp_load_u32(reg(R_SP) + TABLE_LENGTH) == 0) goto done;
  reg(R_S0) = NET_SCAN_BUFFER;
  do {
    KIT_LABEL(0x088b0824);  // net_group_table_match: one scan record
    reg(R_S2) = 0;
    do {
      KIT_LABEL(0x088b0830);  // net_group_table_match_loop
      reg(R_A0) = reg(R_S0) + SCAN_RECORD_NAME;
      reg(R_A1) = NET_GROUP_TABLE + SCAN_ENTRY_SIZE * reg(R_S2);
      reg(R_A2) = 8;
      KIT_CALL_NOADDR(7, memcmp);
      if (reg(R_V0) == 0) {
        psp_store_u8(NET_GROUP_TABLE + SCAN_ENTRY_SIZE * reg(R_S2) + SCAN_ENTRY_FOUND, 1);
        break;
      }
      reg(R_S2) += 1;
    } while (kit::as_signed(reg(R_S2)) < s32(GROUP_ENTRIES));
    reg(R_S0) = psp_load_u32(reg(R_S0));
  } while (reg(R_S0) != 0);
done:
  reg(R_V0) = 0;
  KIT_LABEL(0x088b0884);  // net_group_table_get_ret
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
