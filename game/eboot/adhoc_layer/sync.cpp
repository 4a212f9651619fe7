// The sync round: a barrier over the slot states. Every member announces itself once a second;
// one that has heard every waiting member moves to 2, and when every taking part slot is in 2
// they all move to 3. The round time-out closes the members that never arrived. Runs on the
// game thread of the layer's update.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"

namespace game::eboot {

namespace {


u32 ctx_u8(u32 offset) { return psp_load_u8(kit::reg(R_S1) + offset); }
u32 round_s16(u32 offset) { return kit::sext16(psp_load_u16(kit::reg(R_S1) + offset)); }
void round_add(u32 offset) { psp_store_u16(kit::reg(R_S1) + offset, kit::add(round_s16(offset), 1)); }
u32 state_of(u32 slot) { return ctx_u8(NET_LAYER_CONTEXT_SLOT_STATES + slot); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x088a9334 net_sync_round_begin: a0 context. Clears the arrival mask and puts every slot
// through the last round (3) back to taking part (1). s1 context, s0 slot.
KIT_ENTRIES(net_sync_round_begin, inner(0x088a935c));
KIT_BODY(net_sync_round_begin) {
  KIT_BEGIN(net_sync_round_begin);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  kit::reg(R_S1) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S1) + NET_LAYER_CONTEXT_ROUND_MASK, 0);
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x088a935c);  // one slot
  while (kit::slt(kit::reg(R_S0), ctx_u8(NET_LAYER_CONTEXT_SLOT_COUNT)) != 0) {
    if (state_of(kit::reg(R_S0)) == 3) {
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = kit::reg(R_S0) & 0xFF;
      kit::reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, net_slot_set_state);
    }
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a93a4 net_sync_round_step: a0 context. One step of the round; v0 = 1 when it has ended
// (the member alone, every slot through, or timed out), else 0. s1 context, s0 slot in the
// loops that call; the arrival count runs with a3 slot, v0 own slot, a1 = 1, a2 = 2.
KIT_ENTRIES(net_sync_round_step, inner(0x088a9444), inner(0x088a94b0), inner(0x088a94ec), inner(0x088a954c),
            inner(0x088a95c0));
KIT_BODY(net_sync_round_step) {
  KIT_BEGIN(net_sync_round_step);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  kit::reg(R_S1) = kit::reg(R_A0);
  if (ctx_u8(NET_LAYER_CONTEXT_SLOT_COUNT) == 1) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT);
    kit::reg(R_A2) = 3;
    KIT_CALL_NOADDR(1, net_slot_set_state);
    goto ended;
  }
  if (static_cast<f32>(kit::as_signed(round_s16(NET_LAYER_CONTEXT_ROUND_HEADER))) + psp_load_float(kit::reg(R_S1) + NET_LAYER_CONTEXT_SECOND_START) <
      psp_load_float(kit::reg(R_S1) + NET_LAYER_CONTEXT_CLOCK)) {
    round_add(NET_LAYER_CONTEXT_ROUND_HEADER);
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(2, net_link_second_tick);
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(3, net_post_control1);
  }
  psp_store_u16(kit::reg(R_S1) + NET_LAYER_CONTEXT_ROUND_COUNT_A, 0);
  kit::reg(R_A3) = 0;
  kit::reg(R_V0) = ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 2;
  KIT_LABEL(0x088a9444);  // the arrival count
  while (kit::slt(kit::reg(R_A3), ctx_u8(NET_LAYER_CONTEXT_SLOT_COUNT)) != 0) {
    if (kit::reg(R_A3) != kit::reg(R_V0)) {
      const u32 state = state_of(kit::reg(R_A3));
      const bool heard = (kit::srl(psp_load_u32(kit::reg(R_S1) + NET_LAYER_CONTEXT_ROUND_MASK), kit::reg(R_A3)) & 1) != 0;
      if ((state == kit::reg(R_A1) || state == kit::reg(R_A2)) && !heard) round_add(NET_LAYER_CONTEXT_ROUND_COUNT_A);
    }
    kit::reg(R_A3) = kit::add(kit::reg(R_A3), 1);
  }
  KIT_LABEL(0x088a94b0);  // every waiting member heard: the own slot has arrived
  if (round_s16(NET_LAYER_CONTEXT_ROUND_COUNT_A) == 0) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT);
    kit::reg(R_A2) = 2;
    KIT_CALL_NOADDR(4, net_slot_set_state);
  }
  psp_store_u16(kit::reg(R_S1) + NET_LAYER_CONTEXT_ROUND_COUNT_A, 0);
  psp_store_u16(kit::reg(R_S1) + NET_LAYER_CONTEXT_ROUND_COUNT_B, 0);
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x088a94ec);  // the state count; v1 slot
  while (kit::slt(kit::reg(R_V1), ctx_u8(NET_LAYER_CONTEXT_SLOT_COUNT)) != 0) {
    if (state_of(kit::reg(R_V1)) == 1) {
      round_add(NET_LAYER_CONTEXT_ROUND_COUNT_A);
    } else if (state_of(kit::reg(R_V1)) == 2) {
      round_add(NET_LAYER_CONTEXT_ROUND_COUNT_B);
      round_add(NET_LAYER_CONTEXT_ROUND_COUNT_A);
    }
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);
  }
  if (round_s16(NET_LAYER_CONTEXT_ROUND_COUNT_A) == round_s16(NET_LAYER_CONTEXT_ROUND_COUNT_B)) {
    kit::reg(R_S0) = 0;
    KIT_LABEL(0x088a954c);  // every arrived slot through the round
    while (kit::slt(kit::reg(R_S0), ctx_u8(NET_LAYER_CONTEXT_SLOT_COUNT)) != 0) {
      if (state_of(kit::reg(R_S0)) == 2) {
        kit::reg(R_A0) = kit::reg(R_S1);
        kit::reg(R_A1) = kit::reg(R_S0) & 0xFF;
        kit::reg(R_A2) = 3;
        KIT_CALL_NOADDR(5, net_slot_set_state);
      }
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    }
    goto ended;
  }
  kit::reg(R_V0) = 0;
  if (!(psp_load_float(kit::reg(R_S1) + NET_LAYER_CONTEXT_ROUND_TIMEOUT) + psp_load_float(kit::reg(R_S1) + NET_LAYER_CONTEXT_SECOND_START) <
        psp_load_float(kit::reg(R_S1) + NET_LAYER_CONTEXT_CLOCK))) {
    goto done;
  }
  kit::reg(R_S0) = 0;
  KIT_LABEL(0x088a95c0);  // the time-out: the arrived and the own slot through, the rest closed
  while (kit::slt(kit::reg(R_S0), ctx_u8(NET_LAYER_CONTEXT_SLOT_COUNT)) != 0) {
    kit::reg(R_A2) = 0;
    if (kit::reg(R_S0) == ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT) || state_of(kit::reg(R_S0)) == 2) {
      kit::reg(R_A2) = 3;
    } else if (state_of(kit::reg(R_S0)) == 1) {
      kit::reg(R_A2) = 6;
    }
    if (kit::reg(R_A2) != 0) {
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = kit::reg(R_S0) & 0xFF;
      KIT_CALL_NOADDR(6, net_slot_set_state);
    }
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
  }
ended:
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 8;
  KIT_CALL_NOADDR(7, memset);
  kit::reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
