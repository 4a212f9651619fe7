// The ad hoc layer's member slots: state changes with their callbacks, the control messages
// that mirror the own slot's changes, message queueing and the slot-state lists packets carry.
// Runs on the game thread of the layer's update; the callbacks run inside net_slot_set_state.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"

namespace game::eboot {

namespace {

u32 state_of(u32 ctx, u32 slot) { return psp_load_u8(ctx + NET_LAYER_CONTEXT_SLOT_STATES + slot); }

// The control message of one code in the scratch record; a1 of code 2 is its argument byte.
void build_control(u32 code) {
  psp_store_u8(NET_SCRATCH_PACKET + 0, code == 2 ? 5 : 4);
  psp_store_u8(NET_SCRATCH_PACKET + 1, 0);
  psp_store_u8(NET_SCRATCH_PACKET + 2, code);
  psp_store_u8(NET_SCRATCH_PACKET + 3, 0xFF);
  if (code == 2) psp_store_u8(NET_SCRATCH_PACKET + 4, kit::reg(R_A1));
  kit::reg(R_A1) = NET_CONTROL_SEND_QUEUE;
  kit::reg(R_A2) = NET_SCRATCH_PACKET;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x088a84b4 net_slot_set_state: a0 context, a1 slot, a2 new state (low bytes). Entering 5 runs
// the state-5 callback; entering 6 closes the slot's stream socket and runs the state-6
// callback; never for the own slot. s0 context, s1 slot.
KIT_BODY(net_slot_set_state) {
  KIT_BEGIN(net_slot_set_state);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  {
    const u32 news = kit::reg(R_A2) & 0xFF;
    const u32 old = state_of(kit::reg(R_S0), kit::reg(R_S1));
    const bool own = kit::reg(R_S1) == psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_OWN_SLOT);
    psp_store_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_SLOT_STATES + kit::reg(R_S1), news);
    if (old != 5 && news == 5) {
      if (own) goto done;
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_JOIN_FN + 4);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_JOIN_FN));
      goto done;
    }
    if (old == 6 || news != 6 || own) goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0) + NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * kit::reg(R_S1);
  KIT_CALL_NOADDR(2, net_socket_close);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_LEAVE_FN + 4);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_LEAVE_FN));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x088a8570 net_slots_apply_closed: a0 context, a1 one state byte per slot; every slot the
// list gives as 6 (closed) that is not closed here is closed. s2 context, s1 list, s0 slot,
// v1 context + slot at the loop head.
KIT_ENTRIES(net_slots_apply_closed, inner(0x088a859c));
KIT_BODY(net_slots_apply_closed) {
  KIT_BEGIN(net_slots_apply_closed);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = 0;
  kit::reg(R_V1) = kit::reg(R_S2);
  if (psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT) != 0) {
    KIT_LABEL(0x088a859c);
    do {
      if (psp_load_u8(kit::reg(R_V1) + NET_LAYER_CONTEXT_SLOT_STATES) != 6 && psp_load_u8(kit::reg(R_S1) + kit::reg(R_S0)) == 6) {
        kit::reg(R_A0) = kit::reg(R_S2);
        kit::reg(R_A1) = kit::reg(R_S0);
        kit::reg(R_A2) = 6;
        KIT_CALL_NOADDR(1, net_slot_set_state);
      }
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
      kit::reg(R_V1) = kit::add(kit::reg(R_S2), kit::reg(R_S0));
    } while (kit::slt(kit::reg(R_S0), psp_load_u8(kit::reg(R_S2) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a85f4 net_message_enqueue: a0 context, a1 NetByteQueue, a2 message. A message whose
// byte 1 is 1 goes to the datagram send queue instead. v0 = its length, or -2 when full.
// s0 queue, s1 length.
KIT_BODY(net_message_enqueue) {
  KIT_BEGIN(net_message_enqueue);
  if (psp_load_u8(kit::reg(R_A2) + 1) == 1) {
    kit::reg(R_A1) = kit::reg(R_A2);
    KIT_TAIL(net_send_queue_append);
  }
  {
    const u32 length = psp_load_u8(kit::reg(R_A2));
    const u32 needed = kit::add(psp_load_u32(kit::reg(R_A1) + NET_BYTE_QUEUE_USED), length);
    if (kit::slt(psp_load_u32(kit::reg(R_A1) + NET_BYTE_QUEUE_CAPACITY), needed) != 0) {
      kit::reg(R_A1) = 2;
      kit::reg(R_A2) = needed;
      KIT_TAIL(net_error_note);
    }
    kit::frame_open(16);
    kit::save(R_RA, 12);
    kit::save(R_S1, 8);
    kit::save(R_S0, 4);
    kit::reg(R_S0) = kit::reg(R_A1);
    kit::reg(R_S1) = length;
    kit::reg(R_A1) = kit::reg(R_A2);
    kit::reg(R_A0) = kit::add(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_BUFFER), psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED));
    kit::reg(R_A2) = length;
  }
  KIT_CALL_NOADDR(1, memcpy);
  psp_store_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED, kit::add(psp_load_u32(kit::reg(R_S0) + NET_BYTE_QUEUE_USED), kit::reg(R_S1)));
  kit::reg(R_V0) = kit::reg(R_S1);
  kit::restore(R_S0, 4);
  kit::restore(R_S1, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088a868c net_post_control1: control code 1 (joined) on the control send queue.
KIT_BODY(net_post_control1) {
  KIT_ENTER(net_post_control1);
  build_control(1);
  KIT_TAIL(net_message_enqueue);
}

// 0x088a86bc net_post_control2: control code 2 (ready) with a1's low byte as its argument.
KIT_BODY(net_post_control2) {
  KIT_ENTER(net_post_control2);
  build_control(2);
  KIT_TAIL(net_message_enqueue);
}

// 0x088a86f0 net_post_control3: control code 3 (ready withdrawn).
KIT_BODY(net_post_control3) {
  KIT_ENTER(net_post_control3);
  build_control(3);
  KIT_TAIL(net_message_enqueue);
}

// 0x088a8720 net_post_control4: control code 4 (start).
KIT_BODY(net_post_control4) {
  KIT_ENTER(net_post_control4);
  build_control(4);
  KIT_TAIL(net_message_enqueue);
}

// 0x088a874c net_control_message: a0 context, a1 sender slot, a2 message copy. Applies control
// codes 1 to 4 to the sender's slot and notes its receipt time; v0 = 0. s0 context, s1 slot,
// s2 message.
KIT_BODY(net_control_message) {
  KIT_BEGIN(net_control_message);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  {
    const u32 code = psp_load_u8(kit::reg(R_S2) + 2);
    if (kit::sub(code, 1) >= 4) goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  if (psp_load_u8(kit::reg(R_S2) + 2) == 1) {
    if (state_of(kit::reg(R_S0), psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_OWN_SLOT)) == 1 &&
        state_of(kit::reg(R_S0), kit::reg(R_S1) & 0xFF) == 1) {
      kit::reg(R_A2) = 2;
      KIT_CALL_NOADDR(1, net_slot_set_state);
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, net_post_control1);
      psp_store_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_ROUND_MASK,
                    psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_ROUND_MASK) | kit::sll(1, kit::reg(R_S1) & 0x1F));
    }
  } else if (psp_load_u8(kit::reg(R_S2) + 2) == 2) {
    if (state_of(kit::reg(R_S0), kit::reg(R_S1)) == 3) {
      kit::reg(R_A2) = 4;
      KIT_CALL_NOADDR(3, net_slot_set_state);
      psp_store_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_READY_TIMES + 4 * kit::reg(R_S1), psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_CLOCK));
      psp_store_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_READY_VALUES + kit::reg(R_S1), psp_load_u8(kit::reg(R_S2) + 4));
    }
  } else if (psp_load_u8(kit::reg(R_S2) + 2) == 3) {
    if (state_of(kit::reg(R_S0), kit::reg(R_S1)) == 4) {
      kit::reg(R_A2) = 3;
      KIT_CALL_NOADDR(4, net_slot_set_state);
      psp_store_float(kit::reg(R_S0) + NET_LAYER_CONTEXT_READY_TIMES + 4 * kit::reg(R_S1), 0.0f);
      psp_store_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_READY_VALUES + kit::reg(R_S1), 0);
    }
  } else if (state_of(kit::reg(R_S0), kit::reg(R_S1)) == 3) {  // code 4
    kit::reg(R_A2) = 5;
    KIT_CALL_NOADDR(5, net_slot_set_state);
  }
  psp_store_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_RECEIPT_TIMES + 4 * kit::reg(R_S1), psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_CLOCK));
done:
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a88c4 net_user_message: a0 context, a1 sender slot, a2 message copy; a tail call of the
// message callback (slot, message, its argument word), whose v0 is the result.
KIT_BODY(net_user_message) {
  KIT_ENTER(net_user_message);
  const u32 ctx = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_A1);
  kit::reg(R_A1) = kit::reg(R_A2);
  kit::reg(R_A2) = psp_load_u32(ctx + NET_LAYER_CONTEXT_MESSAGE_FN + 4);
  KIT_JUMP(psp_load_u32(ctx + NET_LAYER_CONTEXT_MESSAGE_FN));
}

// 0x088a88e0 net_packet_states_note: a0 context, a1 sender slot, a2 packet flags, a3 the
// packet's slot-state list. A list (flag 0x10) from a known, open slot is a sign of life; from
// a joined or ready slot (3, 4) it also closes the slots it gives as closed. v0 = 0.
// s0 context, s1 slot.
KIT_BODY(net_packet_states_note) {
  KIT_BEGIN(net_packet_states_note);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  if (kit::reg(R_S1) < psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_SLOT_COUNT)) {
    const u32 state = state_of(kit::reg(R_S0), kit::reg(R_S1));
    if (state != 6 && state != 0 && (kit::reg(R_A2) & 0x10) != 0) {
      if (state == 3 || state == 4) {
        kit::reg(R_A1) = kit::reg(R_A3);
        KIT_CALL_NOADDR(1, net_slots_apply_closed);
      }
      psp_store_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_RECEIPT_TIMES + 4 * kit::reg(R_S1),
                    psp_load_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_CLOCK));
    }
  }
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
