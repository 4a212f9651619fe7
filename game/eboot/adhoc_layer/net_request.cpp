// The network request record (NetRequest, a member of the work area): its set-up at the game's
// start, the two connection requests (ad hoc with the game's product code, or access point)
// and the poll that follows a request through the game's table of outcomes.
#include "game/kit/prelude.h"

#include "game_records/eboot/net_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

namespace {

constexpr u32 POLL_OUTCOME_COUNT = 6;

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088add3c net_request_init: a0 NetRequest. The network globals, the exit and power
// callbacks and the record's event handler; then both flag bytes cleared. s0 the record.
KIT_BODY(net_request_init) {
  KIT_BEGIN(net_request_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, net_globals_init);
  KIT_CALL_NOADDR(2, net_callbacks_register);
  kit::reg(R_A0) = net_request_event_handler::address;
  kit::reg(R_A1) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, net_handler_register);
  psp_store_u8(kit::reg(R_S0) + NET_REQUEST_BUSY, 0);
  psp_store_u8(kit::reg(R_S0) + NET_REQUEST_LINK, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088add80 net_request_start_mode1: a0 NetRequest. Prepares an ad hoc connection with the
// game's product code; status 0, then busy. s0 the record.
KIT_BODY(net_request_start_mode1) {
  KIT_BEGIN(net_request_start_mode1);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = 1;
  kit::reg(R_A1) = PRODUCT_CODE;
  KIT_CALL_NOADDR(1, net_conn_prepare);
  psp_store_u32(kit::reg(R_S0) + NET_REQUEST_STATUS, 0);
  psp_store_u8(kit::reg(R_S0) + NET_REQUEST_BUSY, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088addbc net_request_start_mode2: a0 NetRequest. Prepares an access-point connection;
// status 0, then busy. s0 the record.
KIT_BODY(net_request_start_mode2) {
  KIT_BEGIN(net_request_start_mode2);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = 2;
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, net_conn_prepare);
  psp_store_u32(kit::reg(R_S0) + NET_REQUEST_STATUS, 0);
  psp_store_u8(kit::reg(R_S0) + NET_REQUEST_BUSY, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088addf4 net_request_poll: a0 NetRequest. v0 = 0 while the request is pending, 1 when it
// has finished; statuses 0-5 go through the game's outcome table, anything above ends the
// request and clears busy.
KIT_ENTRIES(net_request_poll, inner(0x088ade20), inner(0x088ade28), inner(0x088ade2c), inner(0x088ade30));
KIT_BODY(net_request_poll) {
  KIT_BEGIN(net_request_poll);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_A0) + NET_REQUEST_STATUS);
  if (kit::reg(R_V1) >= POLL_OUTCOME_COUNT) goto finished_clear;
  KIT_JUMP(psp_load_u32(POLL_OUTCOMES + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x088ade20);  // pending
  kit::reg(R_V0) = 0;
  goto done;
finished_clear:
  KIT_LABEL(0x088ade28);  // finished, busy cleared
  psp_store_u8(kit::reg(R_A0) + NET_REQUEST_BUSY, 0);
  KIT_LABEL(0x088ade2c);  // finished
  kit::reg(R_V0) = 1;
done:
  KIT_LABEL(0x088ade30);  // the shared return
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
