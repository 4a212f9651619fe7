// The ad hoc layer's link state machine: once per frame the clock advances and the handler of
// the link state runs, picked through the game's table of handler blocks. The handlers take a
// session through its phases: peer links, sync round, running traffic with upkeep, resync and
// traffic only. Runs on the game thread of the layer's update.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

namespace {

// Nine words of the game's read-only data: the handler block of each link state.
constexpr u32 LINK_STATES = 9;

u32 ctx_u32(u32 offset) { return psp_load_u32(kit::reg(R_S0) + offset); }
f32 ctx_f32(u32 offset) { return psp_load_float(kit::reg(R_S0) + offset); }
void set_link_state(u32 state) { psp_store_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_LINK_STATE, state); }
// The phase and period clocks restart from the clock of this pass.
void restart(u32 offset) { psp_store_u32(kit::reg(R_S0) + offset, ctx_u32(NET_LAYER_CONTEXT_CLOCK)); }

}  // namespace

// 0x088a9660 net_link_step: a0 context. s0 context for every handler; ra at sp+12, s0 at sp+8
// of the 16-byte frame; every handler leaves through 0x088a9904.
constexpr kit::frame_layout FRAME_OF_NET_LINK_STEP{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(net_link_step, inner(0x088a96a8), inner(0x088a96b4), inner(0x088a96cc), inner(0x088a9708),
            inner(0x088a973c), inner(0x088a9750), inner(0x088a97e4), inner(0x088a98b4), inner(0x088a98c8),
            inner(0x088a9904), inner(0x088a9908));
KIT_BODY(net_link_step) {
  KIT_BEGIN(net_link_step);
  KIT_FRAME_OPEN(FRAME_OF_NET_LINK_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + NET_LAYER_CONTEXT_CLOCK;
  kit::reg(R_A1) = kit::reg(R_S0) + NET_LAYER_CONTEXT_CLOCK_STAMP;
  KIT_CALL_NOADDR(1, net_clock_advance);
  if (psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_LINK_STATE) >= LINK_STATES) goto case_return;
  kit::reg(R_A0) = LINK_STATE_TABLE;
  KIT_JUMP(psp_load_u32(LINK_STATE_TABLE + 4 * psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_LINK_STATE)));

  KIT_LABEL(0x088a96a8);  // net_link_start_case
  set_link_state(1);
  goto case_return;

  KIT_LABEL(0x088a96b4);  // net_link_open_case: the peer link table
  set_link_state(2);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, net_peer_links_init);
  goto case_return;

  KIT_LABEL(0x088a96cc);  // net_link_connect_case: once the links are settled, a sync phase
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, net_peer_links_connect_step);
  if (kit::reg(R_V0) == 0) goto case_return;
  set_link_state(3);
  restart(NET_LAYER_CONTEXT_SECOND_START);
  psp_store_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_ROUND_HEADER, 0);
  kit::reg(R_V0) = 0;
  if (kit::slt(0, psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_SLOT_COUNT)) == 0) goto header_clear;
  KIT_LABEL(0x088a9708);  // every slot's last receipt is now; v0 = the slot
  do {
    psp_store_u32(kit::reg(R_S0) + NET_LAYER_CONTEXT_RECEIPT_TIMES + 4 * kit::reg(R_V0), ctx_u32(NET_LAYER_CONTEXT_CLOCK));
    psp_store_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_ROUND_HEADER, kit::add(kit::reg(R_V0), 1));
    kit::reg(R_V0) = kit::sext16(psp_load_u16(kit::reg(R_S0) + NET_LAYER_CONTEXT_ROUND_HEADER));
  } while (kit::slt(kit::reg(R_V0), psp_load_u8(kit::reg(R_S0) + NET_LAYER_CONTEXT_SLOT_COUNT)) != 0);
header_clear:
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_LABEL(0x088a973c);  // net_round_header_clear
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 8;
  KIT_CALL_NOADDR(4, memset);
  goto case_return;

  KIT_LABEL(0x088a9750);  // net_link_sync_case: traffic and one step of the sync round
  KIT_CALL_NOADDR(5, net_layer_error_get);
  if (kit::reg(R_V0) != 0) goto link_error;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, net_receive_pump);
  KIT_CALL_NOADDR(7, net_layer_error_get);
  if (kit::reg(R_V0) != 0) goto link_error;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(8, net_sync_round_step);
  if (kit::reg(R_V0) != 0) {
    set_link_state(4);
    restart(NET_LAYER_CONTEXT_SECOND_START);
    restart(NET_LAYER_CONTEXT_MINUTE_START);
  }
  goto traffic_out;

  KIT_LABEL(0x088a97e4);  // net_link_running_case: traffic with time-outs and upkeep
  KIT_CALL_NOADDR(9, net_layer_error_get);
  if (kit::reg(R_V0) != 0) goto link_error;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(10, net_receive_pump);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(11, net_peer_timeout_check);
  KIT_CALL_NOADDR(12, net_layer_error_get);
  if (kit::reg(R_V0) != 0) goto link_error;
  if (ctx_f32(NET_LAYER_CONTEXT_SECOND_START) + 1.0f <= ctx_f32(NET_LAYER_CONTEXT_CLOCK)) {
    restart(NET_LAYER_CONTEXT_SECOND_START);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(13, net_link_second_tick);
  }
  if (ctx_f32(NET_LAYER_CONTEXT_MINUTE_START) + 60.0f <= ctx_f32(NET_LAYER_CONTEXT_CLOCK)) {
    restart(NET_LAYER_CONTEXT_MINUTE_START);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(14, net_mesh_counters_clear);
  }
  goto traffic_out;

  KIT_LABEL(0x088a98b4);  // net_link_resync_case: a new sync round
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(15, net_sync_round_begin);
  set_link_state(3);
  goto case_return;

  KIT_LABEL(0x088a98c8);  // net_link_traffic_case: traffic only, while no error is pending
  KIT_CALL_NOADDR(16, net_layer_error_get);
  if (kit::reg(R_V0) != 0) goto case_return;
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(17, net_receive_pump);
traffic_out:
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = NET_CONTROL_SEND_QUEUE;
  kit::reg(R_A2) = 1;
  KIT_CALL_NOADDR(18, net_flush_queue);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = NET_GENERAL_RECV_QUEUE;
  KIT_CALL_NOADDR(19, net_queue_drain);
  goto case_return;
link_error:
  set_link_state(7);
case_return:
  KIT_LABEL(0x088a9904);  // net_link_case_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088a9908);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
