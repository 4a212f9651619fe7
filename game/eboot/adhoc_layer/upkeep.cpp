// The ad hoc layer's peer watch: silent members and members past their ready deadline are
// closed on every running pass; once a second stalled stream connections are closed and the
// byte counters roll over. Runs on the game thread of the layer's update.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"

namespace game::eboot {

namespace {

constexpr u32 NEARLY_DRAINED = 8186;  // free send space with at most 6 bytes waiting

}  // namespace

// 0x088a9084 net_link_second_tick: a0 context. Polls the slots; unless that fails, updates each
// established stream's stall count (closing the slot at the stall limit) and rolls the byte
// counters of the second. v0 = 0. s3 context, s2 slot, s1 context + 4 x slot, s0 context + 2 x
// slot.
constexpr kit::frame_layout FRAME_OF_NET_LINK_SECOND_TICK{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(net_link_second_tick, inner(0x088a90c8));
KIT_BODY(net_link_second_tick) {
  KIT_BEGIN(net_link_second_tick);
  KIT_FRAME_OPEN(FRAME_OF_NET_LINK_SECOND_TICK);
  kit::reg(R_S3) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, net_slots_poll);
  if (kit::as_signed(kit::reg(R_V0)) < 1) goto done;
  psp_store_u16(kit::reg(R_S3) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_REFRESH, 0);
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = kit::reg(R_S3);
  kit::reg(R_S0) = kit::reg(R_S3);
  if (psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_SLOT_COUNT) == 0) goto roll;
  KIT_LABEL(0x088a90c8);  // the stall test of one slot
  do {
    kit::reg(R_A0) = psp_load_u32(kit::reg(R_S1) + NET_LAYER_CONTEXT_STREAM_SOCKETS);
    if (kit::as_signed(kit::reg(R_A0)) < 0) goto next_slot;
    kit::reg(R_A1) = kit::reg(R_S3) + NET_LAYER_CONTEXT_PTP_STATUS;
    KIT_CALL_NOADDR(2, net_socket_status);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto next_slot;
    if (kit::sext16(psp_load_u16(kit::reg(R_S3) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_STATE)) != 4) goto next_slot;
    {
      const u32 free = psp_load_u16(kit::reg(R_S3) + NET_LAYER_CONTEXT_PTP_STATUS + NET_PTP_STATUS_FREE);
      const u32 prev = psp_load_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_FREE_SPACE);
      u32 stall = psp_load_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_STALL_SECONDS);
      if (free >= NEARLY_DRAINED) {
        stall = 0;
      } else if (kit::slt(kit::sub(prev, psp_load_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_SENT_SECOND)), free) != 0) {
        if (stall != 0) stall = kit::sub(stall, 1);
      } else if (stall != 0xFFFF) {
        stall = kit::add(stall, 1);
      }
      psp_store_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_FREE_SPACE, free);
      psp_store_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_STALL_SECONDS, stall);
      if (kit::slt(stall, psp_load_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_STALL_LIMIT)) != 0) goto next_slot;
    }
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_S2) & 0xFF;
    kit::reg(R_A2) = 6;
    KIT_CALL_NOADDR(3, net_slot_set_state);
  next_slot:
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 2);
  } while (kit::slt(kit::reg(R_S2), psp_load_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
roll:
  {
    const u32 ctx = kit::reg(R_S3);
    const u32 sent = psp_load_u32(ctx + NET_LAYER_CONTEXT_SENT_SECOND);
    const u32 received = psp_load_u32(ctx + NET_LAYER_CONTEXT_RECV_SECOND);
    psp_store_u32(ctx + NET_LAYER_CONTEXT_SENT_TOTAL, kit::add(psp_load_u32(ctx + NET_LAYER_CONTEXT_SENT_TOTAL), sent));
    psp_store_u32(ctx + NET_LAYER_CONTEXT_RECV_TOTAL, kit::add(psp_load_u32(ctx + NET_LAYER_CONTEXT_RECV_TOTAL), received));
    psp_store_u32(ctx + NET_LAYER_CONTEXT_SENT_LAST, sent);
    psp_store_u32(ctx + NET_LAYER_CONTEXT_RECV_LAST, received);
    psp_store_u32(ctx + NET_LAYER_CONTEXT_SENT_SECOND, 0);
    psp_store_u32(ctx + NET_LAYER_CONTEXT_RECV_SECOND, 0);
  }
done:
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a920c net_peer_timeout_check: a0 context. Closes every other slot in states 1 to 4 whose
// last receipt is older than the receipt time-out, and a ready slot (4) whose announced
// seconds have passed. v0 = 0. s2 context, s1 slot, s0 context + 4 x slot.
constexpr kit::frame_layout NET_PEER_TIMEOUT_CHECK_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_peer_timeout_check, inner(0x088a9234));
KIT_BODY(net_peer_timeout_check) {
  KIT_BEGIN(net_peer_timeout_check);
  KIT_FRAME_OPEN(NET_PEER_TIMEOUT_CHECK_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = 0;
  kit::reg(R_S0) = kit::reg(R_S2);
  if (psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT) == 0) goto done;
  KIT_LABEL(0x088a9234);  // one slot
  do {
    if (kit::reg(R_S1) == psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_OWN_SLOT)) goto next_slot;
    if (psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_STATES + kit::reg(R_S1)) == 4 &&
        psp_load_float(kit::reg(R_S0) + NET_LAYER_CONTEXT_READY_TIMES) +
                static_cast<f32>(psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_READY_VALUES + kit::reg(R_S1))) <=
            psp_load_float(kit::reg(R_S2) + NET_LAYER_CONTEXT_CLOCK)) {
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = kit::reg(R_S1) & 0xFF;
      kit::reg(R_A2) = 6;
      KIT_CALL_NOADDR(1, net_slot_set_state);
    }
    {
      const u32 state = psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_STATES + kit::reg(R_S1));
      const bool watched = state == 1 || state == 2 || state == 3 || state == 4;
      if (!watched) goto next_slot;
    }
    if (psp_load_float(kit::reg(R_S0) + NET_LAYER_CONTEXT_RECEIPT_TIMES) + psp_load_float(kit::reg(R_S2) + NET_LAYER_CONTEXT_RECEIPT_TIMEOUT) <=
        psp_load_float(kit::reg(R_S2) + NET_LAYER_CONTEXT_CLOCK)) {
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = kit::reg(R_S1) & 0xFF;
      kit::reg(R_A2) = 6;
      KIT_CALL_NOADDR(2, net_slot_set_state);
    }
  next_slot:
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 4);
  } while (kit::slt(kit::reg(R_S1), psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
done:
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
