// The lobby's copies of the records a session event refers to: the members in use, the found
// host (whole or its address slot), the last received data and the last member update. The
// fixed copies are leaves without a frame. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

constexpr u32 RX_DATA_SIZE = 804;
constexpr u32 MEMBER_UPDATE_SIZE = 172;

// One word of a fixed copy: v1 words left, a1 source, a0 destination.
void copy_word() {
  psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A1)));
  reg(R_A0) += 4;
  reg(R_A1) += 4;
  reg(R_V1) -= 1;
}

}  // namespace

// A leaf copy of SIZE bytes from FROM to a0 by words, its loop at LOOP.
#define NETSESS_FIXED_COPY(FROM, SIZE, LOOP)           \
  reg(R_V1) = (SIZE) / 4;                              \
  reg(R_A1) = (FROM);                                  \
  do {                                                 \
    KIT_LABEL(LOOP);                                   \
    copy_word();                                       \
  } while (kit::as_signed(reg(R_V1)) > 0)

// 0x088b0e2c netsess_members_get: a0 u8 count, a1 destination (s1) -> v0 0. The members in use
// go to consecutive records in slot order; the count is the table's own. 16-byte frame: s2 (the
// slot) at +0, s1 at +4, s0 (the slot index) at +8, ra at +12.
constexpr kit::frame_layout NETSESS_MEMBERS_GET_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(netsess_members_get, inner(0x088b0e5c), inner(0x088b0e78), inner(0x088b0ea0));
KIT_BODY(netsess_members_get) {
  KIT_BEGIN(netsess_members_get);
  KIT_FRAME_OPEN(NETSESS_MEMBERS_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, netsess_link_member_count);
  psp_store_u8(reg(R_S0), reg(R_V0));
  reg(R_S0) = 0;
  reg(R_S2) = NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS;
  do {
    KIT_LABEL(0x088b0e5c);  // netsess_members_get_loop
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(2, net_addr_is_set);
    if (reg(R_V0) != 0) {
      reg(R_V1) = NET_MEMBER_SIZE / 4;
      reg(R_A1) = reg(R_S2);
      reg(R_A0) = reg(R_S1);
      do {
        KIT_LABEL(0x088b0e78);  // netsess_members_get_copy
        copy_word();
      } while (kit::as_signed(reg(R_V1)) > 0);
      reg(R_S1) += NET_MEMBER_SIZE;
    }
    KIT_LABEL(0x088b0ea0);  // netsess_members_get_next
    reg(R_S0) += 1;
    reg(R_S2) += NET_MEMBER_SIZE;
  } while (kit::as_signed(reg(R_S0)) < 4);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0ec8 netsess_found_host_get: a0 destination of 200 bytes -> v0 0.
KIT_ENTRIES(netsess_found_host_get, inner(0x088b0ed4));
KIT_BODY(netsess_found_host_get) {
  KIT_BEGIN(netsess_found_host_get);
  NETSESS_FIXED_COPY(NET_FOUND_HOST, NET_MEMBER_SIZE, 0x088b0ed4);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088b0efc netsess_found_host_addr_get: a0 destination of 8 bytes -> v0 0.
KIT_ENTRIES(netsess_found_host_addr_get, inner(0x088b0f08));
KIT_BODY(netsess_found_host_addr_get) {
  KIT_BEGIN(netsess_found_host_addr_get);
  NETSESS_FIXED_COPY(NET_FOUND_HOST, 8, 0x088b0f08);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x088b09a4 netsess_rx_data_get: a0 destination of 804 bytes; v0 is not written.
KIT_ENTRIES(netsess_rx_data_get, inner(0x088b09b0));
KIT_BODY(netsess_rx_data_get) {
  KIT_BEGIN(netsess_rx_data_get);
  NETSESS_FIXED_COPY(NET_RX_DATA, RX_DATA_SIZE, 0x088b09b0);
  KIT_RETURN();
  KIT_END();
}

// 0x088b0d2c netsess_member_update_get: a0 destination of 172 bytes -> v0 0.
KIT_ENTRIES(netsess_member_update_get, inner(0x088b0d38));
KIT_BODY(netsess_member_update_get) {
  KIT_BEGIN(netsess_member_update_get);
  NETSESS_FIXED_COPY(NET_MEMBER_UPDATE, MEMBER_UPDATE_SIZE, 0x088b0d38);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
