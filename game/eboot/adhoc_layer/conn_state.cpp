// The connection controller's small operations: prepare a connection, switch to the dialog or
// the shut-down phase, and read the last error event.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/conn_state.h"

namespace game::eboot {

// 0x088acc60 net_conn_prepare: a0 mode, a1 the 9-byte product code (read in mode 1 only).
// Clears the controller for a new connection in the start-up phase. s0 mode, s1 product code.
constexpr kit::frame_layout NET_CONN_PREPARE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(net_conn_prepare) {
  KIT_BEGIN(net_conn_prepare);
  KIT_FRAME_OPEN(NET_CONN_PREPARE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_A0) = NET_CONN_STATE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_CONN_STATE_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_MODE, kit::reg(R_S0) & 0xFF);
  psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_HANDLER_ID, 0xFFFFFFFFu);
  if (psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_MODE) == 1) {
    kit::reg(R_A0) = NET_PRODUCT_ID + 4;
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = NET_PRODUCT_CODE_SIZE;
    KIT_CALL_NOADDR(2, memcpy);
  }
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_PHASE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088acce8 net_conn_begin_dialog: a0 the 8-byte group name (taken in mode 1). The dialog
// phase from its first step; everything else stays.
constexpr kit::frame_layout NET_CONN_BEGIN_DIALOG_FRAME{16, {{R_RA, 12}}};
KIT_BODY(net_conn_begin_dialog) {
  KIT_BEGIN(net_conn_begin_dialog);
  KIT_FRAME_OPEN(NET_CONN_BEGIN_DIALOG_FRAME);
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_PHASE, 1);
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_STEP, 0);
  if (psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_MODE) == 1) {
    kit::reg(R_A1) = kit::reg(R_A0);
    kit::reg(R_A0) = NETCONF_ADHOC_PARAMS;
    kit::reg(R_A2) = NET_GROUP_NAME_SIZE;
    KIT_CALL_NOADDR(1, memcpy);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088acd38 net_conn_request_shutdown: the shut-down phase from its first step; the mode,
// library level, handler id, flags and errors stay for the shut-down to undo.
KIT_BODY(net_conn_request_shutdown) {
  KIT_ENTER(net_conn_request_shutdown);
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_PHASE, 2);
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_STEP, 0);
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_SHUTDOWN_STEP, 0);
  psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_SPARE_STEP, 0);
  KIT_RETURN();
}

// 0x088acd60 net_conn_last_error: v0 = the firmware code of the last error event.
KIT_BODY(net_conn_last_error) {
  KIT_ENTER(net_conn_last_error);
  kit::reg(R_V0) = psp_load_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_ERROR);
  KIT_RETURN();
}

}  // namespace game::eboot
