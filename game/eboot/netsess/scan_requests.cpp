// The game's scan request and its copy-outs: the session scan started (job 7, or 0x8005 to the
// callback at once when it runs already), the session info table handed over packed, and the
// latest announcement's record and departed host's address. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b3620 netsess_scan_start: a0 callback (s0), a1 user word (s1) -> v0 0. Frame 16: s1 +4,
// s0 +8, ra +12.
constexpr kit::frame_layout NETSESS_SCAN_START_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(netsess_scan_start);
KIT_BODY(netsess_scan_start) {
  KIT_BEGIN(netsess_scan_start);
  KIT_FRAME_OPEN(NETSESS_SCAN_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = NET_JOB_SCAN;
  reg(R_A1) = netsess_scan_job::address;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(1, netsess_op_start);
  if (reg(R_V0) != 0) {
    reg(R_A0) = NET_CODE_BUSY;
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, netsess_report_result);
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b3684 netsess_info_table_copy: a0 the count byte, a1 400 bytes (word-aligned) -> v0 0.
// The filled records lie back to back from the buffer's start. Frame 16: the slot in s0 (+0),
// the next destination in s1 (+4), ra at +12.
constexpr kit::frame_layout NETSESS_INFO_TABLE_COPY_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(netsess_info_table_copy);
KIT_BODY(netsess_info_table_copy) {
  KIT_BEGIN(netsess_info_table_copy);
  KIT_FRAME_OPEN(NETSESS_INFO_TABLE_COPY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, netsess_info_count);
  psp_store_u8(reg(R_S0), reg(R_V0));
  for (reg(R_S0) = 0; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = NET_SESSION_LIST + NET_STATUS_RECORD_SIZE * reg(R_S0);
    KIT_CALL_NOADDR(2, net_addr_is_set);
    if (reg(R_V0) == 0) continue;
    for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; k += 4) {
      psp_store_u32(reg(R_S1) + k, psp_load_u32(NET_SESSION_LIST + NET_STATUS_RECORD_SIZE * reg(R_S0) + k));
    }
    reg(R_S1) += NET_STATUS_RECORD_SIZE;
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b3718 netsess_event_status_copy: a0 100 bytes (word-aligned) -> v0 0.
KIT_BODY(netsess_event_status_copy) {
  KIT_ENTER(netsess_event_status_copy);
  for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; k += 4) psp_store_u32(reg(R_A0) + k, psp_load_u32(NETWORK_ANNOUNCED_STATUS + k));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088b3744 netsess_event_address_copy: a0 8 bytes -> v0 0.
KIT_BODY(netsess_event_address_copy) {
  KIT_ENTER(netsess_event_address_copy);
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(NET_CLOSED_SENDER + k));
  reg(R_V0) = 0;
  KIT_RETURN();
}

}  // namespace game::eboot
