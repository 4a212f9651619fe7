// The connection sequencer: one step per call of the start-up of the firmware's network
// libraries, of the network configuration dialog and of the shut-down, the phase driver that
// picks them, the static values' initialisation, and the firmware's control-event handlers.
// Runs on the game's threads under the CPU token; the handlers run from event delivery.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/conn_state.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/netconf_params.h"

namespace game::eboot {

namespace {

constexpr u32 NET_CONSOLE_ID_BYTES = NET_CONSOLE_ID + 4;
constexpr u32 NET_CONSOLE_ID_SIZE = 128;
constexpr u32 OPEN_PSID_SIZE = 16;
constexpr u32 NET_HANDLER_TABLE_SIZE = 64;

constexpr u32 MODE_ADHOC = 1;
constexpr u32 MODE_ACCESS_POINT = 2;

constexpr u32 FLAG_CONNECTED = 0x2;
constexpr u32 FLAG_DISCONNECTED = 0x4;

constexpr u32 DIALOG_VISIBLE = 2;
constexpr u32 DIALOG_FINISHED = 3;
constexpr u32 DIALOG_NONE = 0;

u32 conn8(u32 record, u32 offset) { return psp_load_u8(record + offset); }

// The firmware's language code for the game's language index.
u32 netconf_language(u32 game_language) {
  if (game_language == 5) return 5;
  if (game_language == 4) return 3;
  if (game_language == 3) return 2;
  if (game_language == 2) return 4;
  return 1;
}

}  // namespace

// 0x088acd88 net_globals_init: NetPoolSema none, an empty NetHandlerTable, both init flags set
// and NetConsoleId = {16, the console identifier, 112 zero bytes}. The identifier at sp+16.
constexpr kit::frame_layout NET_GLOBALS_INIT_FRAME{32, {{R_RA, 12}}};
KIT_BODY(net_globals_init) {
  KIT_BEGIN(net_globals_init);
  KIT_FRAME_OPEN(NET_GLOBALS_INIT_FRAME);
  psp_store_u32(NET_POOL_SEMA, 0xFFFFFFFF);
  kit::reg(R_A0) = NET_HANDLER_TABLE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_HANDLER_TABLE_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u8(NET_INIT_FLAGS + 1, 1);  // the second of the two flag bytes, then the first
  psp_store_u8(NET_INIT_FLAGS, 1);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  KIT_IMPORT_NOADDR(2, sceOpenPSIDGetOpenPSID);
  kit::reg(R_A0) = NET_CONSOLE_ID_BYTES;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_CONSOLE_ID_SIZE;
  KIT_CALL_NOADDR(3, memset);
  kit::reg(R_A0) = NET_CONSOLE_ID_BYTES;
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  kit::reg(R_A2) = OPEN_PSID_SIZE;
  KIT_CALL_NOADDR(4, memcpy);
  psp_store_u32(NET_CONSOLE_ID, OPEN_PSID_SIZE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x088ac5e0 net_startup_step: a0 NetConnState. One step of the libraries' start-up; v0 = 1
// when it has finished (phase 1), else 0. A failing call stores its code, moves to the
// shut-down phase and leaves the level reached. s0 the record, s1 the handler id (mode 2).
KIT_BODY(net_startup_step) {
  KIT_BEGIN(net_startup_step);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = conn8(kit::reg(R_S0), NET_CONN_STATE_STEP);
  if (kit::reg(R_V1) == 0) {
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 10);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 0);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SHUTDOWN_STEP, 0);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SPARE_STEP, 0);
    psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_EVENT_ERROR, 0);
    psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_EVENT_FLAGS, 0);
    psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_ERROR, 0);
    kit::reg(R_V0) = 0;
    goto done;
  }
  if (kit::reg(R_V1) == 10) {
    kit::reg(R_A0) = 0x20000;  // pool bytes
    kit::reg(R_A1) = 32;
    kit::reg(R_A2) = 0;
    kit::reg(R_A3) = 32;
    kit::reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceNetInit);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
      kit::reg(R_A0) = 0;
      kit::reg(R_A1) = 0;
      KIT_CALL_NOADDR(2, net_socket_table_reset);
    } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
      kit::reg(R_A0) = 1;
      kit::reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, net_socket_table_reset);
    }
    KIT_CALL_NOADDR(4, net_noop_c);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 1);
    goto next;
  }
  if (kit::reg(R_V1) == 11) {
    kit::reg(R_V0) = 0;
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
      KIT_IMPORT_NOADDR(5, sceNetAdhocInit);
    } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
      KIT_IMPORT_NOADDR(6, import_17943399);
    }
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 2);
    goto next;
  }
  if (kit::reg(R_V1) == 12) {
    kit::reg(R_V0) = 0;
    kit::reg(R_A0) = 0x2000;
    kit::reg(R_A1) = 0x30;
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
      kit::reg(R_A2) = NET_PRODUCT_ID;
      KIT_IMPORT_NOADDR(7, sceNetAdhocctlInit);
    } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
      KIT_IMPORT_NOADDR(8, import_e2f91f9b);
    }
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 3);
    goto next;
  }
  if (kit::reg(R_V1) == 13) {
    kit::reg(R_S1) = 0;
    kit::reg(R_A1) = 0;
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
      kit::reg(R_A0) = net_adhocctl_handler::address;
      KIT_IMPORT_NOADDR(9, sceNetAdhocctlAddHandler);
      kit::reg(R_S1) = kit::reg(R_V0);
    } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
      kit::reg(R_A0) = net_ap_handler::address;
      KIT_IMPORT_NOADDR(10, import_8abadd51);
      kit::reg(R_S1) = kit::reg(R_V0);
      if (kit::as_signed(kit::reg(R_S1)) < 0) goto fail;
      KIT_CALL_NOADDR(11, download_task::dl_net_lib_init);
    }
    kit::reg(R_V0) = kit::reg(R_S1);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_HANDLER_ID, kit::reg(R_S1));
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 4);
    goto next;
  }
  kit::reg(R_V0) = 0;
  if (kit::reg(R_V1) == 14) {
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_PHASE, 1);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 0);
    kit::reg(R_V0) = 1;
  }
  goto done;
fail:
  psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_ERROR, kit::reg(R_V0));
  psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_PHASE, 2);
  psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 0);
  kit::reg(R_V0) = 0;
  goto done;
next:
  psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, kit::add(conn8(kit::reg(R_S0), NET_CONN_STATE_STEP), 1));
  kit::reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ac870 net_shutdown_step: a0 NetConnState. One step of the shut-down on its own step byte;
// v0 = 4 once (disconnected), 5 when finished (and on every later call), else 0. The libraries
// are ended by the level the start-up reached; every result is ignored. s0 the record, s1 the
// step read at entry.
KIT_BODY(net_shutdown_step) {
  KIT_BEGIN(net_shutdown_step);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = conn8(kit::reg(R_S0), NET_CONN_STATE_SHUTDOWN_STEP);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S1) == 0) {
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SHUTDOWN_STEP, 10);
  } else if (kit::reg(R_S1) == 10) {
    const u32 flags = psp_load_u32(kit::reg(R_S0) + NET_CONN_STATE_EVENT_FLAGS);
    if ((flags & FLAG_CONNECTED) == 0 || (flags & FLAG_DISCONNECTED) != 0) {
      psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SHUTDOWN_STEP, kit::add(kit::reg(R_S1), 2));
      goto done;
    }
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
      KIT_IMPORT_NOADDR(1, sceNetAdhocctlDisconnect);
    } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
      KIT_IMPORT_NOADDR(2, import_24fe91a1);
    }
    kit::reg(R_V0) = 0;
    goto next;
  } else if (kit::reg(R_S1) == 11) {
    if ((psp_load_u32(kit::reg(R_S0) + NET_CONN_STATE_EVENT_FLAGS) & FLAG_DISCONNECTED) != 0) goto next;
  } else if (kit::reg(R_S1) == 12) {
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SHUTDOWN_STEP, 20);
    kit::reg(R_V0) = 4;
  } else if (kit::reg(R_S1) == 20) {
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_LEVEL) >= 4) {
      if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
        kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + NET_CONN_STATE_HANDLER_ID);
        KIT_IMPORT_NOADDR(3, sceNetAdhocctlDelHandler);
      } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
        KIT_CALL_NOADDR(4, download_task::dl_net_lib_term);
        kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + NET_CONN_STATE_HANDLER_ID);
        KIT_IMPORT_NOADDR(5, import_5963991b);
      }
      psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_HANDLER_ID, 0xFFFFFFFF);
      psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 3);
    }
    kit::reg(R_V0) = 0;
    goto next;
  } else if (kit::reg(R_S1) == 21) {
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_LEVEL) >= 2) {
      if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
        KIT_IMPORT_NOADDR(6, sceNetAdhocctlTerm);
      } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
        KIT_IMPORT_NOADDR(7, import_b3edd0ec);
      }
      psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 2);
    }
    kit::reg(R_V0) = 0;
    goto next;
  } else if (kit::reg(R_S1) == 22) {
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_LEVEL) >= 1) {
      if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
        KIT_IMPORT_NOADDR(8, sceNetAdhocTerm);
      } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
        KIT_IMPORT_NOADDR(9, import_a9ed66b9);
      }
      psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 1);
    }
    kit::reg(R_V0) = 0;
    goto next;
  } else if (kit::reg(R_S1) == 23) {
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_LEVEL) >= 1) {
      KIT_CALL_NOADDR(10, net_noop_c);
      KIT_CALL_NOADDR(11, net_tables_term);
      KIT_IMPORT_NOADDR(12, sceNetTerm);
      psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_LEVEL, 0);
    }
    kit::reg(R_V0) = 0;
    goto next;
  } else if (kit::reg(R_S1) == 24) {
    kit::reg(R_V0) = 5;
  }
  goto done;
next:
  psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SHUTDOWN_STEP, kit::add(kit::reg(R_S1), 1));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ac308 net_dialog_step: a0 NetConnState. One step of the network configuration dialog;
// v0 = 2 once it has ended with result 0 (and on every later call), 3 once after a failure
// (the phase is then 2), else 0. s0 the record.
constexpr kit::frame_layout NET_DIALOG_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(net_dialog_step) {
  KIT_BEGIN(net_dialog_step);
  KIT_FRAME_OPEN(NET_DIALOG_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = conn8(kit::reg(R_S0), NET_CONN_STATE_STEP);
  if (kit::reg(R_V1) == 0) {
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 10);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SHUTDOWN_STEP, 0);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_SPARE_STEP, 0);
    psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_EVENT_ERROR, 0);
    psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_EVENT_FLAGS, 0);
    kit::reg(R_V0) = 0;
  } else if (kit::reg(R_V1) == 10) {
    kit::reg(R_A0) = NETCONF_PARAMS;
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = NETCONF_PARAMS_SIZE;
    KIT_CALL_NOADDR(1, memset);
    psp_store_u32(NETCONF_PARAMS, NETCONF_PARAMS_SIZE);
    psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_LANGUAGE, netconf_language(psp_load_u32(NET_GAME_LANGUAGE)));
    psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_SWAP, 1);
    psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_PRIORITIES + 0, 42);
    psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_PRIORITIES + 4, 44);
    psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_PRIORITIES + 8, 43);
    psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_PRIORITIES + 12, 41);
    if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ADHOC) {
      psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_ACTION, NETCONF_PARAMS_ACTION_JOIN_GROUP);
      psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_ADHOC, NETCONF_ADHOC_PARAMS);
    } else if (conn8(kit::reg(R_S0), NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
      psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_ACTION, 0);
      psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_INFRA_A, 1);
      psp_store_u32(NETCONF_PARAMS + NETCONF_PARAMS_INFRA_B, 1);
    }
    kit::reg(R_A0) = NETCONF_PARAMS;
    KIT_IMPORT_NOADDR(2, sceUtilityNetconfInitStart);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 11);
    kit::reg(R_V0) = 0;
  } else if (kit::reg(R_V1) == 11) {
    KIT_IMPORT_NOADDR(3, sceUtilityNetconfGetStatus);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    if (kit::reg(R_V0) == DIALOG_VISIBLE) {
      kit::reg(R_A0) = 2;
      KIT_IMPORT_NOADDR(4, sceUtilityNetconfUpdate);
      if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    } else if (kit::reg(R_V0) == DIALOG_FINISHED) {
      KIT_IMPORT_NOADDR(5, sceUtilityNetconfShutdownStart);
      if (kit::as_signed(kit::reg(R_V0)) < 0) goto fail;
    } else if (kit::reg(R_V0) == DIALOG_NONE) {
      kit::reg(R_V0) = psp_load_u32(NETCONF_PARAMS + NETCONF_PARAMS_RESULT);
      if (kit::reg(R_V0) != 0) goto fail;
      psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 12);
    }
    kit::reg(R_V0) = 0;
  } else if (kit::reg(R_V1) == 12) {
    kit::reg(R_V0) = 2;
  } else if (kit::reg(R_V1) == 90) {
    KIT_IMPORT_NOADDR(6, sceUtilityNetconfGetStatus);
    if (kit::reg(R_V0) == DIALOG_VISIBLE) {
      kit::reg(R_A0) = 2;
      KIT_IMPORT_NOADDR(7, sceUtilityNetconfUpdate);
    } else if (kit::reg(R_V0) == DIALOG_FINISHED) {
      KIT_IMPORT_NOADDR(8, sceUtilityNetconfShutdownStart);
    } else if (kit::reg(R_V0) == DIALOG_NONE) {
      psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 91);
    }
    kit::reg(R_V0) = 0;
  } else if (kit::reg(R_V1) == 91) {
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_PHASE, 2);
    psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 0);
    kit::reg(R_V0) = 3;
  } else {
    kit::reg(R_V0) = 0;
  }
  goto done;
fail:
  psp_store_u32(kit::reg(R_S0) + NET_CONN_STATE_ERROR, kit::reg(R_V0));
  psp_store_u8(kit::reg(R_S0) + NET_CONN_STATE_STEP, 90);
  kit::reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088acb1c net_conn_step: the step of the current phase; v0 = its result code 0-5 (3 for a
// phase byte that names none). On result 2 the own MAC is refreshed into NetLocalMac (zeros
// when the query fails) and, in the access-point mode, NetInfraValue is fetched. The 128-byte
// buffer at sp+24, the MAC at sp+152.
constexpr kit::frame_layout NET_CONN_STEP_FRAME{160, {{R_RA, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(net_conn_step) {
  KIT_BEGIN(net_conn_step);
  KIT_FRAME_OPEN(NET_CONN_STEP_FRAME);
  kit::reg(R_A0) = NET_CONN_STATE;
  kit::reg(R_V1) = psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_PHASE);
  if (kit::reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, net_startup_step);
  } else if (kit::reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, net_dialog_step);
  } else if (kit::reg(R_V1) == 2) {
    KIT_CALL_NOADDR(3, net_shutdown_step);
  } else {
    kit::reg(R_V0) = 3;
  }
  if (kit::reg(R_V0) != 2) goto done;
  kit::reg(R_A0) = kit::reg(R_SP) + 152;
  KIT_IMPORT_NOADDR(4, sceNetGetLocalEtherAddr);
  kit::reg(R_A0) = NET_LOCAL_MAC;
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 6;
    KIT_CALL_NOADDR(5, memset);
  } else {
    kit::reg(R_A1) = kit::reg(R_SP) + 152;
    kit::reg(R_A2) = 6;
    KIT_CALL_NOADDR(6, memcpy);
  }
  if (psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_MODE) == MODE_ACCESS_POINT) {
    kit::reg(R_A0) = 8;
    kit::reg(R_A1) = kit::reg(R_SP) + 24;
    KIT_IMPORT_NOADDR(7, import_2befdf23);
    if (kit::as_signed(kit::reg(R_V0)) < 0) {
      psp_store_u32(NET_INFRA_VALUE, 0);
    } else {
      kit::reg(R_A0) = kit::reg(R_SP) + 24;
      KIT_IMPORT_NOADDR(8, import_b75d5b0a);
      psp_store_u32(NET_INFRA_VALUE, kit::reg(R_V0));
    }
    KIT_CALL_NOADDR(9, net_noop_b);
  } else if (psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_MODE) == MODE_ADHOC) {
    KIT_CALL_NOADDR(10, net_noop_a);
  }
  kit::reg(R_V0) = 2;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088acc54 net_conn_shutdown_step: the shut-down step whatever the phase; v0 = 0, 4 or 5.
KIT_BODY(net_conn_shutdown_step) {
  KIT_ENTER(net_conn_shutdown_step);
  kit::reg(R_A0) = NET_CONN_STATE;
  KIT_TAIL(net_shutdown_step);
}

// 0x088ac0e8 net_adhocctl_handler: a0 event, a1 error code, a2 the argument (0). Connected (1)
// and disconnected (2) set their flag and clear the error; an error (0) is kept and passed on
// to NetHandlerTable as event 8, the end of a scan (3) as event 7. s0 slot, s1 index, s2 the
// first argument handed on, s3 the event.
constexpr kit::frame_layout NET_ADHOCCTL_HANDLER_FRAME{32, {
    {R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_adhocctl_handler, inner(0x088ac170), inner(0x088ac1a4), inner(0x088ac1b8), inner(0x088ac1e4),
            inner(0x088ac1e8));
KIT_BODY(net_adhocctl_handler) {
  KIT_BEGIN(net_adhocctl_handler);
  KIT_FRAME_OPEN(NET_ADHOCCTL_HANDLER_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  if (kit::reg(R_S3) == 1 || kit::reg(R_S3) == 2) {
    psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_ERROR, 0);
    psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_FLAGS, psp_load_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_FLAGS) |
                                                             (kit::reg(R_S3) == 1 ? FLAG_CONNECTED : FLAG_DISCONNECTED));
    goto done;
  }
  if (kit::reg(R_S3) == 0) {
    kit::reg(R_S2) = kit::reg(R_A1);
    psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_ERROR, kit::reg(R_S2));
    kit::reg(R_S0) = NET_HANDLER_TABLE;
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x088ac170);  // the error notification
    do {
      if (psp_load_u32(kit::reg(R_S0)) != 0) {
        kit::reg(R_A0) = kit::reg(R_S2);
        kit::reg(R_A1) = 8;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + 4);
        KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::reg(R_S0)));
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 8);
    } while (kit::slt(kit::reg(R_S1), 8));
  }
  KIT_LABEL(0x088ac1a4);  // the end of a scan
  if (kit::reg(R_S3) == 3) {
    kit::reg(R_S0) = NET_HANDLER_TABLE;
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x088ac1b8);  // the scan notification
    do {
      if (psp_load_u32(kit::reg(R_S0)) != 0) {
        kit::reg(R_A0) = 0;
        kit::reg(R_A1) = 7;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + 4);
        KIT_CALL_TO_NOADDR(2, psp_load_u32(kit::reg(R_S0)));
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), 8);
    } while (kit::slt(kit::reg(R_S1), 8));
  }
done:
  KIT_LABEL(0x088ac1e4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088ac1e8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088ac1fc net_ap_handler: a0-a3 the access-point library's four event words. (3, 4):
// connected; (4, 0): with a2 6 an error a3, kept and passed on as event 8, else the error
// cleared; then, whatever a0, (a1 0, a2 5): disconnected. s0 slot, s1 index, s2 a3, s3 a1, s4 a2.
constexpr kit::frame_layout NET_AP_HANDLER_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_ap_handler, inner(0x088ac288), inner(0x088ac2bc), inner(0x088ac2c0));
KIT_BODY(net_ap_handler) {
  KIT_BEGIN(net_ap_handler);
  KIT_FRAME_OPEN(NET_AP_HANDLER_FRAME);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S4) = kit::reg(R_A2);
  kit::reg(R_S2) = kit::reg(R_A3);
  if (kit::reg(R_A0) == 3 && kit::reg(R_S3) == 4) {
    psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_ERROR, 0);
    psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_FLAGS,
                  psp_load_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_FLAGS) | FLAG_CONNECTED);
  }
  if (kit::reg(R_A0) != 4 || kit::reg(R_S3) != 0) goto final_test;
  if (kit::reg(R_S4) != 6) goto clear_error;
  psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_ERROR, kit::reg(R_S2));
  kit::reg(R_S0) = NET_HANDLER_TABLE;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x088ac288);  // the error notification
  do {
    if (psp_load_u32(kit::reg(R_S0)) != 0) {
      kit::reg(R_A0) = kit::reg(R_S2);
      kit::reg(R_A1) = 8;
      kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + 4);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::reg(R_S0)));
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 8);
  } while (kit::slt(kit::reg(R_S1), 8));
  goto final_test;
clear_error:
  KIT_LABEL(0x088ac2bc);
  psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_ERROR, 0);
final_test:
  KIT_LABEL(0x088ac2c0);  // the disconnected test, then the exit
  if (kit::reg(R_S3) == 0 && kit::reg(R_S4) == 5) {
    psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_FLAGS,
                  psp_load_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_FLAGS) | FLAG_DISCONNECTED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
