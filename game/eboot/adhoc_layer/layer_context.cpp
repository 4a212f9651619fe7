// The ad hoc layer's context: set-up, error recorders and queries, the layer clock, the
// datagram buffers and the entry points the game drives the layer through. All run on the game
// thread that calls the layer's update; the layer has no locks of its own.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"

namespace game::eboot {

namespace {

u32 ctx_u8(u32 offset) { return psp_load_u8(NET_LAYER_CONTEXT + offset); }
u32 ctx_u32(u32 offset) { return psp_load_u32(NET_LAYER_CONTEXT + offset); }
f32 ctx_f32(u32 offset) { return psp_load_float(NET_LAYER_CONTEXT + offset); }
u32 own_slot_state() { return ctx_u8(NET_LAYER_CONTEXT_SLOT_STATES + ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT)); }

// The compiler's float-to-unsigned conversion: values from 2^31 up go through trunc.w.s of
// x - 2^31 with the top bit put back.
u32 float_to_unsigned(f32 x) {
  if (x >= 2147483648.0f) return kit::trunc_w(x - 2147483648.0f) ^ 0x80000000u;
  return kit::trunc_w(x);
}

}  // namespace

// ---- Errors.

// 0x088a8018 net_error_note: a0 context, a1 code, a2 detail; v0 = -code.
KIT_BODY(net_error_note) {
  KIT_ENTER(net_error_note);
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_NOTED_ERROR, kit::reg(R_A1));
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_ERROR_DETAIL, kit::reg(R_A2));
  kit::reg(R_V0) = kit::neg(kit::reg(R_A1));
  KIT_RETURN();
}

// 0x088a8028 net_error_fatal: as net_error_note into +288, and both receive queues are emptied.
KIT_BODY(net_error_fatal) {
  KIT_ENTER(net_error_fatal);
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_FATAL_ERROR, kit::reg(R_A1));
  psp_store_u32(kit::reg(R_A0) + NET_LAYER_CONTEXT_ERROR_DETAIL, kit::reg(R_A2));
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_USED, 0);
  psp_store_u32(NET_GENERAL_RECV_QUEUE + NET_BYTE_QUEUE_USED, 0);
  kit::reg(R_V0) = kit::neg(kit::reg(R_A1));
  KIT_RETURN();
}

// 0x088a9cfc net_layer_error_get: the first non-zero of +288, +292, +296; else 7 when the own
// slot is closed (state 6); else 0.
KIT_BODY(net_layer_error_get) {
  KIT_ENTER(net_layer_error_get);
  u32 code = ctx_u32(NET_LAYER_CONTEXT_FATAL_ERROR);
  if (code == 0) code = ctx_u32(NET_LAYER_CONTEXT_NOTED_ERROR);
  if (code == 0) code = ctx_u32(NET_LAYER_CONTEXT_THIRD_ERROR);
  if (code == 0 && own_slot_state() == 6) code = 7;
  kit::reg(R_V0) = code;
  KIT_RETURN();
}

// 0x088a9d60 net_layer_send_check: 0 when data may go now; 1 own slot not joined (3) or ready
// (4), 2 byte budget of this second used up, 3 send interval not yet passed.
KIT_BODY(net_layer_send_check) {
  KIT_ENTER(net_layer_send_check);
  const u32 state = own_slot_state();
  if (state != 3 && state != 4) {
    kit::reg(R_V0) = 1;
  } else if (kit::slt(ctx_u32(NET_LAYER_CONTEXT_SENT_SECOND), ctx_u32(NET_LAYER_CONTEXT_BYTE_BUDGET)) == 0) {
    kit::reg(R_V0) = 2;
  } else if (ctx_f32(NET_LAYER_CONTEXT_CLOCK) < ctx_f32(NET_LAYER_CONTEXT_LAST_SEND_TIME) + ctx_f32(NET_LAYER_CONTEXT_SEND_INTERVAL)) {
    kit::reg(R_V0) = 3;
  } else {
    kit::reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// 0x088a9df4 net_layer_error_report: a0 = two-word record {error code, detail}.
constexpr kit::frame_layout NET_LAYER_ERROR_REPORT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(net_layer_error_report) {
  KIT_BEGIN(net_layer_error_report);
  KIT_FRAME_OPEN(NET_LAYER_ERROR_REPORT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, net_layer_error_get);
  psp_store_u32(kit::reg(R_S0), kit::reg(R_V0));
  psp_store_u32(kit::reg(R_S0) + 4, ctx_u32(NET_LAYER_CONTEXT_ERROR_DETAIL));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a7378 net_layer_error_code: v0 = 0 without an error, else the reported error code.
constexpr kit::frame_layout NET_LAYER_ERROR_CODE_FRAME{32, {{R_RA, 12}}};
KIT_BODY(net_layer_error_code) {
  KIT_BEGIN(net_layer_error_code);
  KIT_FRAME_OPEN(NET_LAYER_ERROR_CODE_FRAME);
  KIT_CALL_NOADDR(1, net_layer_error_get);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_SP) + 24;
    KIT_CALL_NOADDR(2, net_layer_error_report);
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_SP) + 24);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- The layer clock and the datagram buffers.

// 0x088a7e44 net_clock_advance: a0 f32 clock, a1 u64 system time of the last update. The
// elapsed time goes through the run-time's double routines: seconds + 1e-6 * microseconds, each
// part first rounded to single precision, the sum truncated to single and added to the clock.
// s0 clock, s1 stamp, s2/s3 the new system time, s4/s5 the seconds as a double.
constexpr kit::frame_layout NET_CLOCK_ADVANCE_FRAME{
    48, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(net_clock_advance) {
  KIT_BEGIN(net_clock_advance);
  KIT_FRAME_OPEN(NET_CLOCK_ADVANCE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u32(kit::reg(R_S1)) == 0 && psp_load_u32(kit::reg(R_S1) + 4) == 0) {
    KIT_IMPORT_NOADDR(1, sceKernelGetSystemTimeWide);
    psp_store_u32(kit::reg(R_S1), kit::reg(R_V0));
    psp_store_u32(kit::reg(R_S1) + 4, kit::reg(R_V1));
    psp_store_float(kit::reg(R_S0), 0.0f);
  } else {
    KIT_IMPORT_NOADDR(2, sceKernelGetSystemTimeWide);
    kit::reg(R_S2) = kit::reg(R_V0);
    kit::reg(R_S3) = kit::reg(R_V1);
    {
      const u32 old_lo = psp_load_u32(kit::reg(R_S1));
      const u32 old_hi = psp_load_u32(kit::reg(R_S1) + 4);
      kit::reg(R_A0) = kit::sub(kit::reg(R_S2), old_lo);
      kit::reg(R_A1) = kit::sub(kit::sub(kit::reg(R_S3), old_hi), kit::sltu(kit::reg(R_S2), old_lo));
    }
    if (kit::reg(R_A0) != 0 || kit::reg(R_A1) != 0) {
      kit::reg(R_A2) = kit::reg(R_SP) + 44;
      kit::reg(R_A3) = kit::reg(R_SP) + 40;
      KIT_IMPORT_NOADDR(3, sceKernelSysClock2USWide);
      guest_regs.f[12] = static_cast<f32>(kit::as_signed(psp_load_u32(kit::reg(R_SP) + 44)));
      KIT_CALL_NOADDR(4, __extendsfdf2);
      kit::reg(R_S4) = kit::reg(R_V0);
      kit::reg(R_S5) = kit::reg(R_V1);
      guest_regs.f[12] = static_cast<f32>(kit::as_signed(psp_load_u32(kit::reg(R_SP) + 40)));
      KIT_CALL_NOADDR(5, __extendsfdf2);
      kit::reg(R_A0) = 0xA0B5ED8D;  // 1e-6, low word first
      kit::reg(R_A1) = 0x3EB0C6F7;
      kit::reg(R_A2) = kit::reg(R_V0);
      kit::reg(R_A3) = kit::reg(R_V1);
      KIT_CALL_NOADDR(6, __muldf3);
      kit::reg(R_A0) = kit::reg(R_S4);
      kit::reg(R_A1) = kit::reg(R_S5);
      kit::reg(R_A2) = kit::reg(R_V0);
      kit::reg(R_A3) = kit::reg(R_V1);
      KIT_CALL_NOADDR(7, __adddf3);
      kit::reg(R_A0) = kit::reg(R_V0);
      kit::reg(R_A1) = kit::reg(R_V1);
      KIT_CALL_NOADDR(8, __truncdfsf2);
      psp_store_float(kit::reg(R_S0), psp_load_float(kit::reg(R_S0)) + guest_regs.f[0]);
      psp_store_u32(kit::reg(R_S1), kit::reg(R_S2));
      psp_store_u32(kit::reg(R_S1) + 4, kit::reg(R_S3));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088a7dc0 net_buffers_init: the datagram send queue and receive record, and the broadcast
// address of 16 bytes of 0xFF.
KIT_BODY(net_buffers_init) {
  KIT_BEGIN(net_buffers_init);
  KIT_FRAME_OPEN(FRAME16_RA);
  kit::reg(R_A0) = NET_DGRAM_SEND_QUEUE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(1, memset);
  kit::reg(R_A0) = NET_DGRAM_RECV_RECORD;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(2, memset);
  psp_store_u32(NET_DGRAM_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, NET_DGRAM_SEND_CAPACITY);
  psp_store_u32(NET_DGRAM_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_DGRAM_SEND_BUFFER);
  psp_store_u32(NET_DGRAM_RECV_RECORD + NET_BYTE_QUEUE_CAPACITY, NET_DGRAM_RECV_CAPACITY);
  psp_store_u32(NET_DGRAM_RECV_RECORD + NET_BYTE_QUEUE_BUFFER, NET_DGRAM_RECV_BUFFER);
  kit::reg(R_A0) = NET_BROADCAST_ADDRESS;
  kit::reg(R_A1) = 0xFF;
  kit::reg(R_A2) = 16;
  KIT_CALL_NOADDR(3, memset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- Set-up.

// 0x088a9914 net_layer_init: a0 = NetLayerConfig. Clears the context and every fixed queue and
// builds them anew. s0 config, s1 slot count (at most 4), s2 slot index, s3 context.
constexpr kit::frame_layout NET_LAYER_INIT_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(net_layer_init, inner(0x088a99dc), inner(0x088a9a50), inner(0x088a9ac0), inner(0x088a9afc),
            inner(0x088a9b18), inner(0x088a9b9c), inner(0x088a9c00));
KIT_BODY(net_layer_init) {
  KIT_BEGIN(net_layer_init);
  KIT_FRAME_OPEN(NET_LAYER_INIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S3) = NET_LAYER_CONTEXT;
  kit::reg(R_S1) = psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONFIG_SLOT_COUNT);
  if (kit::reg(R_S1) >= 5) kit::reg(R_S1) = NET_MAX_SLOTS;
  kit::reg(R_A0) = NET_LAYER_CONTEXT;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_LAYER_CONTEXT_SIZE;
  KIT_CALL_NOADDR(1, memset);
  kit::reg(R_A0) = NET_SLOT_STREAM_QUEUES;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE * NET_MAX_SLOTS;
  KIT_CALL_NOADDR(2, memset);
  kit::reg(R_A0) = NET_KIND2_RECV_QUEUE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(3, memset);
  kit::reg(R_A0) = NET_DATA_SEND_QUEUE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(4, memset);
  kit::reg(R_A0) = NET_GENERAL_RECV_QUEUE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(5, memset);
  kit::reg(R_A0) = NET_CONTROL_SEND_QUEUE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(6, memset);
  psp_store_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_ACTIVE, 1);
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x088a99dc);  // slot states: each slot joins as state 1
  while (kit::reg(R_S2) < kit::reg(R_S1)) {
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_S2);
    kit::reg(R_A2) = 1;
    KIT_CALL_NOADDR(7, net_slot_set_state);
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
  }
  // The slot stream queues: eight per pass while eight remain, then one per pass.
  kit::reg(R_A1) = 0;
  kit::reg(R_A0) = kit::sub(kit::reg(R_S1), 7);
  kit::reg(R_A3) = NET_SLOT_STREAM_QUEUES;
  kit::reg(R_A2) = NET_SLOT_STREAM_BUFFERS;
  kit::reg(R_V1) = NET_SLOT_STREAM_BUFFER_SIZE;
  if (kit::slt(0, kit::reg(R_A0)) == 0) goto queues_one_by_one;
  KIT_LABEL(0x088a9a50);
  do {
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u32(kit::reg(R_A3) + NET_BYTE_QUEUE_SIZE * k + NET_BYTE_QUEUE_CAPACITY, kit::reg(R_V1));
      psp_store_u32(kit::reg(R_A3) + NET_BYTE_QUEUE_SIZE * k + NET_BYTE_QUEUE_BUFFER,
                    kit::reg(R_A2) + NET_SLOT_STREAM_BUFFER_SIZE * k);
    }
    kit::reg(R_A1) = kit::add(kit::reg(R_A1), 8);
    kit::reg(R_A3) = kit::add(kit::reg(R_A3), 8 * NET_BYTE_QUEUE_SIZE);
    kit::reg(R_A2) = kit::add(kit::reg(R_A2), 8 * NET_SLOT_STREAM_BUFFER_SIZE);
  } while (kit::slt(kit::reg(R_A1), kit::reg(R_A0)) != 0);
queues_one_by_one:
  KIT_LABEL(0x088a9ac0);  // a1 = the next slot
  if (kit::slt(kit::reg(R_A1), kit::reg(R_S1)) != 0) {
    kit::reg(R_A2) = kit::add(NET_SLOT_STREAM_QUEUES, kit::mul(kit::reg(R_A1), NET_BYTE_QUEUE_SIZE));
    kit::reg(R_A0) = kit::add(NET_SLOT_STREAM_BUFFERS, kit::mul(kit::reg(R_A1), NET_SLOT_STREAM_BUFFER_SIZE));
    kit::reg(R_V1) = NET_SLOT_STREAM_BUFFER_SIZE;
    KIT_LABEL(0x088a9afc);
    do {
      psp_store_u32(kit::reg(R_A2) + NET_BYTE_QUEUE_CAPACITY, kit::reg(R_V1));
      psp_store_u32(kit::reg(R_A2) + NET_BYTE_QUEUE_BUFFER, kit::reg(R_A0));
      kit::reg(R_A1) = kit::add(kit::reg(R_A1), 1);
      kit::reg(R_A2) = kit::add(kit::reg(R_A2), NET_BYTE_QUEUE_SIZE);
      kit::reg(R_A0) = kit::add(kit::reg(R_A0), NET_SLOT_STREAM_BUFFER_SIZE);
    } while (kit::slt(kit::reg(R_A1), kit::reg(R_S1)) != 0);
  }
  KIT_LABEL(0x088a9b18);  // the four fixed queues
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, NET_KIND2_RECV_CAPACITY);
  psp_store_u32(NET_KIND2_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_KIND2_RECV_BUFFER);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, NET_DATA_SEND_CAPACITY);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_DATA_SEND_BUFFER);
  psp_store_u32(NET_GENERAL_RECV_QUEUE + NET_BYTE_QUEUE_CAPACITY, NET_GENERAL_RECV_CAPACITY);
  psp_store_u32(NET_GENERAL_RECV_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_GENERAL_RECV_BUFFER);
  psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, NET_CONTROL_SEND_CAPACITY);
  psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_CONTROL_SEND_BUFFER);
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x088a9b9c);  // sockets, epoch bytes and sequence numbers
  while (kit::reg(R_S2) < kit::reg(R_S1)) {
    psp_store_u32(kit::reg(R_S3) + NET_LAYER_CONTEXT_STREAM_SOCKETS + 4 * kit::reg(R_S2), 0xFFFFFFFFu);
    KIT_CALL_NOADDR(8, rand);
    psp_store_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_EPOCHS + kit::reg(R_S2), (kit::reg(R_V0) | 0x80) & 0xFF);
    psp_store_u16(kit::reg(R_S3) + NET_LAYER_CONTEXT_SEQUENCES + 2 * kit::reg(R_S2), 0);
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
  }
  psp_store_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_MODE, psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONFIG_MODE));
  psp_store_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_SLOT_COUNT, kit::reg(R_S1));
  psp_store_u8(kit::reg(R_S3) + NET_LAYER_CONTEXT_OWN_SLOT, psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONFIG_OWN_SLOT));
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x088a9c00);  // the slot addresses
  while (kit::reg(R_S2) < kit::reg(R_S1)) {
    kit::reg(R_A0) = kit::reg(R_S3) + NET_LAYER_CONTEXT_ADDRESSES + 16 * kit::reg(R_S2);
    kit::reg(R_A1) = kit::reg(R_S0) + NET_LAYER_CONFIG_ADDRESSES + 16 * kit::reg(R_S2);
    kit::reg(R_A2) = 16;
    KIT_CALL_NOADDR(9, memcpy);
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
  }
  {
    const u32 ctx = kit::reg(R_S3);
    const u32 cfg = kit::reg(R_S0);
    psp_store_u32(ctx + NET_LAYER_CONTEXT_SEND_INTERVAL, psp_load_u32(cfg + NET_LAYER_CONFIG_SEND_INTERVAL));
    psp_store_u32(ctx + NET_LAYER_CONTEXT_BYTE_BUDGET, psp_load_u32(cfg + NET_LAYER_CONFIG_BYTE_BUDGET));
    psp_store_u32(ctx + NET_LAYER_CONTEXT_RECEIPT_TIMEOUT, psp_load_u32(cfg + NET_LAYER_CONFIG_RECEIPT_TIMEOUT));
    psp_store_u32(ctx + NET_LAYER_CONTEXT_ROUND_TIMEOUT, psp_load_u32(cfg + NET_LAYER_CONFIG_ROUND_TIMEOUT));
    psp_store_u32(ctx + NET_LAYER_CONTEXT_STALL_LIMIT, kit::trunc_w(psp_load_float(cfg + NET_LAYER_CONFIG_STALL_LIMIT)));
    for (u32 k = 0; k < 6; ++k) {
      psp_store_u32(ctx + NET_LAYER_CONTEXT_MESSAGE_FN + 4 * k, psp_load_u32(cfg + NET_LAYER_CONFIG_FUNCTIONS + 4 * k));
    }
  }
  KIT_CALL_NOADDR(10, net_buffers_init);
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- Entry points.

// 0x088a9e28 net_layer_data_enqueue: a0 = message; while active, v0 = net_message_enqueue's
// result for the data send queue. Inactive: returns at once, v0 as it was.
KIT_BODY(net_layer_data_enqueue) {
  KIT_BEGIN(net_layer_data_enqueue);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (ctx_u32(NET_LAYER_CONTEXT_ACTIVE) != 0) {
    kit::reg(R_A2) = kit::reg(R_A0);
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    kit::reg(R_A1) = NET_DATA_SEND_QUEUE;
    KIT_CALL_NOADDR(1, net_message_enqueue);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a9e60 net_layer_data_flush: the queued data as one packet of selector 2, unless
// inactive, an error is pending or net_layer_send_check refuses.
KIT_BODY(net_layer_data_flush) {
  KIT_BEGIN(net_layer_data_flush);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (ctx_u32(NET_LAYER_CONTEXT_ACTIVE) != 0) {
    KIT_CALL_NOADDR(1, net_layer_error_get);
    if (kit::reg(R_V0) == 0) {
      KIT_CALL_NOADDR(2, net_layer_send_check);
      if (kit::reg(R_V0) == 0) {
        kit::reg(R_A0) = NET_LAYER_CONTEXT;
        kit::reg(R_A1) = NET_DATA_SEND_QUEUE;
        kit::reg(R_A2) = 2;
        KIT_CALL_NOADDR(3, net_flush_queue);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a9ebc net_layer_process_data: while active, drains the kind-2 receive queue.
KIT_BODY(net_layer_process_data) {
  KIT_BEGIN(net_layer_process_data);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (ctx_u32(NET_LAYER_CONTEXT_ACTIVE) != 0) {
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    kit::reg(R_A1) = NET_KIND2_RECV_QUEUE;
    KIT_CALL_NOADDR(1, net_queue_drain);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a9ef4 net_layer_update: while active in mode 1 or 2, one step of the link state machine.
KIT_BODY(net_layer_update) {
  KIT_BEGIN(net_layer_update);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (ctx_u32(NET_LAYER_CONTEXT_ACTIVE) != 0) {
    const u32 mode = ctx_u8(NET_LAYER_CONTEXT_MODE);
    if (mode == 2 || mode == 1) {
      kit::reg(R_A0) = NET_LAYER_CONTEXT;
      KIT_CALL_NOADDR(1, net_link_step);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a9f4c net_layer_ready_announce: a0 = value byte, 0 for the round time-out in whole
// seconds. Own slot joined (3): posts control code 2 and moves to ready (4).
KIT_BODY(net_layer_ready_announce) {
  KIT_BEGIN(net_layer_ready_announce);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (own_slot_state() == 3) {
    kit::reg(R_A1) = kit::reg(R_A0) & 0xFF;
    if (kit::reg(R_A1) == 0) kit::reg(R_A1) = float_to_unsigned(ctx_f32(NET_LAYER_CONTEXT_ROUND_TIMEOUT)) & 0xFF;
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    KIT_CALL_NOADDR(1, net_post_control2);
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    kit::reg(R_A1) = ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT);
    kit::reg(R_A2) = 4;
    KIT_CALL_NOADDR(2, net_slot_set_state);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a9ff8 net_layer_ready_cancel: own slot ready (4): posts control code 3, back to 3.
KIT_BODY(net_layer_ready_cancel) {
  KIT_BEGIN(net_layer_ready_cancel);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (own_slot_state() == 4) {
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    KIT_CALL_NOADDR(1, net_post_control3);
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    kit::reg(R_A1) = ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT);
    kit::reg(R_A2) = 3;
    KIT_CALL_NOADDR(2, net_slot_set_state);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aa054 net_layer_start_announce: own slot joined (3): posts control code 4, moves to
// started (5) and the link state machine to state 6.
KIT_BODY(net_layer_start_announce) {
  KIT_BEGIN(net_layer_start_announce);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (own_slot_state() == 3) {
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    KIT_CALL_NOADDR(1, net_post_control4);
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    kit::reg(R_A1) = ctx_u8(NET_LAYER_CONTEXT_OWN_SLOT);
    kit::reg(R_A2) = 5;
    KIT_CALL_NOADDR(2, net_slot_set_state);
    psp_store_u8(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_LINK_STATE, 6);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aa0bc net_layer_shutdown: link state 8, inactive, every slot empty with its stream
// socket closed, then the datagram socket closed; v0 = 0 (net_pdp_close's result).
// s0 slot index, s1 context + 4 x slot.
constexpr kit::frame_layout NET_LAYER_SHUTDOWN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(net_layer_shutdown, inner(0x088aa0f8), inner(0x088aa12c));
KIT_BODY(net_layer_shutdown) {
  KIT_BEGIN(net_layer_shutdown);
  KIT_FRAME_OPEN(NET_LAYER_SHUTDOWN_FRAME);
  psp_store_u8(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_LINK_STATE, 8);
  psp_store_u32(NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_ACTIVE, 0);
  kit::reg(R_S0) = 0;
  kit::reg(R_S1) = NET_LAYER_CONTEXT;
  KIT_LABEL(0x088aa0f8);
  while (kit::reg(R_S0) < ctx_u8(NET_LAYER_CONTEXT_SLOT_COUNT)) {
    kit::reg(R_A0) = NET_LAYER_CONTEXT;
    kit::reg(R_A1) = kit::reg(R_S0);
    kit::reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, net_slot_set_state);
    kit::reg(R_A0) = kit::reg(R_S1) + NET_LAYER_CONTEXT_STREAM_SOCKETS;
    KIT_CALL_NOADDR(2, net_socket_close);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 4);
  }
  KIT_LABEL(0x088aa12c);
  kit::reg(R_A0) = NET_LAYER_CONTEXT + NET_LAYER_CONTEXT_DATAGRAM_SOCKET;
  KIT_CALL_NOADDR(3, net_pdp_close);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a73a8 net_ready_announce_forward: a jump to net_layer_ready_announce.
KIT_BODY(net_ready_announce_forward) {
  KIT_ENTER(net_ready_announce_forward);
  KIT_TAIL(net_layer_ready_announce);
}

// 0x088a73b0 net_ready_cancel_forward: a jump to net_layer_ready_cancel.
KIT_BODY(net_ready_cancel_forward) {
  KIT_ENTER(net_ready_cancel_forward);
  KIT_TAIL(net_layer_ready_cancel);
}

}  // namespace game::eboot
