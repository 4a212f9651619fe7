// Lookups by address in the member table (4 NetMemberRecord with their ready bytes) and in the
// candidate member list the host settles: the ready count, a member's ready byte read and
// written, the membership check, and a station added to and confirmed in the candidate list.
// Searches run over the 4 slots in order and stop at the first match. Only with the CPU token.
//
// The searching functions keep a 32-byte frame: the slot index in s0 (+16), the argument in s1
// (+20), the second argument (or count) in s2 (+24), ra at +28.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

u32 member_slot(u32 slot) { return NET_HOST_MEMBERS + NET_MEMBER_SIZE * slot; }
u32 candidate_slot(u32 slot) { return NET_MEMBER_LIST + NET_MEMBER_LIST_RECORDS + NET_MEMBER_SIZE * slot; }

constexpr kit::frame_layout SEARCH_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};

// The arguments into s1 and s2, the slot index from 0.
void search_start() {
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S0) = 0;
}

}  // namespace

// Searches the table SLOT(index) for the address in s1; on the first match returns FOUND (an
// expression, evaluated there); after the last slot returns MISSING.
#define NETSESS_LOOKUP(SLOT, FOUND, MISSING)                 \
  KIT_FRAME_OPEN(SEARCH_FRAME);                              \
  search_start();                                            \
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {      \
    reg(R_A0) = SLOT(reg(R_S0));                             \
    reg(R_A1) = reg(R_S1);                                   \
    KIT_CALL_NOADDR(1, net_addr_differs);                    \
    if (reg(R_V0) == 0) {                                    \
      reg(R_V0) = (FOUND);                                   \
      KIT_FRAME_RETURN();                                    \
    }                                                        \
  }                                                          \
  reg(R_V0) = (MISSING);                                     \
  KIT_FRAME_RETURN()

// 0x088b32b8 netsess_ready_count -> v0 the members whose address is set and ready byte not 0.
KIT_ENTRIES(netsess_ready_count);
KIT_BODY(netsess_ready_count) {
  KIT_BEGIN(netsess_ready_count);
  KIT_FRAME_OPEN(SEARCH_FRAME);
  search_start();
  reg(R_S2) = 0;
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = member_slot(reg(R_S0));
    KIT_CALL_NOADDR(1, net_addr_is_set);
    if (reg(R_V0) != 0 && psp_load_u8(member_slot(reg(R_S0)) + NET_MEMBER_FLAG) != 0) reg(R_S2) += 1;
  }
  reg(R_V0) = reg(R_S2) & 0xFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b3328 netsess_member_ready_set: a0 address, a1 value (low byte) -> v0 0.
KIT_ENTRIES(netsess_member_ready_set);
KIT_BODY(netsess_member_ready_set) {
  KIT_BEGIN(netsess_member_ready_set);
  NETSESS_LOOKUP(member_slot, (psp_store_u8(member_slot(reg(R_S0)) + NET_MEMBER_FLAG, reg(R_S2)), 0u), 0);
  KIT_END();
}

// 0x088b33bc netsess_member_check: a0 address -> v0 0 when a member has it, else 0x8000.
KIT_ENTRIES(netsess_member_check);
KIT_BODY(netsess_member_check) {
  KIT_BEGIN(netsess_member_check);
  NETSESS_LOOKUP(member_slot, 0u, NET_CODE_EMPTY_TARGET);
  KIT_END();
}

// 0x088b3424 netsess_member_ready_get: a0 address -> v0 the member's ready byte, 0 with none.
KIT_ENTRIES(netsess_member_ready_get);
KIT_BODY(netsess_member_ready_get) {
  KIT_BEGIN(netsess_member_ready_get);
  NETSESS_LOOKUP(member_slot, psp_load_u8(member_slot(reg(R_S0)) + NET_MEMBER_FLAG), 0);
  KIT_END();
}

// 0x088b3594 netsess_list_confirm: a0 address -> v0 0; the candidate's confirmed byte is 1.
KIT_ENTRIES(netsess_list_confirm);
KIT_BODY(netsess_list_confirm) {
  KIT_BEGIN(netsess_list_confirm);
  NETSESS_LOOKUP(candidate_slot, (psp_store_u8(candidate_slot(reg(R_S0)) + NET_MEMBER_FLAG, 1), 0u), 0);
  KIT_END();
}

// 0x088b34ac netsess_list_add: a0 address record -> v0 the candidate record it went to (its 8
// address bytes copied, the rest left for the caller), or 0 when listed already or full.
KIT_ENTRIES(netsess_list_add);
KIT_BODY(netsess_list_add) {
  KIT_BEGIN(netsess_list_add);
  KIT_FRAME_OPEN(SEARCH_FRAME);
  search_start();
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = candidate_slot(reg(R_S0));
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, net_addr_differs);
    if (reg(R_V0) == 0) {
      reg(R_V0) = 0;
      KIT_FRAME_RETURN();
    }
  }
  for (reg(R_S0) = 0; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = candidate_slot(reg(R_S0));
    KIT_CALL_NOADDR(2, net_addr_is_set);
    if (reg(R_V0) == 0) {
      for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) {
        psp_store_u8(candidate_slot(reg(R_S0)) + k, psp_load_u8(reg(R_S1) + k));
      }
      reg(R_V0) = candidate_slot(reg(R_S0));
      KIT_FRAME_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
