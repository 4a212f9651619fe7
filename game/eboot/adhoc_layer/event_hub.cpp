// The network event hub (NetHandlerTable: eight {handler, argument} slots told of power changes,
// the system's exit request and control events), the exit and power callbacks that feed it and
// their registration, and the peer table's set-up and its sync with the firmware's peer list.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/conn_state.h"
#include "game/eboot/adhoc_layer/net_buffers.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_handler_slot.h"

namespace game::eboot {

namespace {



constexpr u32 EVENT_EXIT = 6;

u32 peer_state(u32 entry) { return psp_load_u16(entry + NET_PEER_ENTRY_STATE); }

}  // namespace

// 0x088ad064 net_handler_register: a0 handler, a1 argument word. The first free slot takes them;
// a full table drops the registration. v1 slot, v0 index.
KIT_ENTRIES(net_handler_register, inner(0x088ad070));
KIT_BODY(net_handler_register) {
  KIT_BEGIN(net_handler_register);
  kit::reg(R_V1) = NET_HANDLER_TABLE;
  kit::reg(R_V0) = 0;
  KIT_LABEL(0x088ad070);  // the slot scan
  do {
    if (psp_load_u32(kit::reg(R_V1)) == 0) {
      psp_store_u32(kit::reg(R_V1), kit::reg(R_A0));
      psp_store_u32(kit::reg(R_V1) + NET_HANDLER_SLOT_ARGUMENT, kit::reg(R_A1));
      break;
    }
    kit::reg(R_V0) = kit::add(kit::reg(R_V0), 1);
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), NET_HANDLER_SLOT_SIZE);
  } while (kit::slt(kit::reg(R_V0), NET_HANDLER_SLOT_SLOTS));
  KIT_RETURN();
  KIT_END();
}

// 0x088ad09c net_handler_unregister: a0 handler. The first slot holding it is cleared. v1 slot,
// v0 index.
KIT_ENTRIES(net_handler_unregister, inner(0x088ad0a8));
KIT_BODY(net_handler_unregister) {
  KIT_BEGIN(net_handler_unregister);
  kit::reg(R_V1) = NET_HANDLER_TABLE;
  kit::reg(R_V0) = 0;
  KIT_LABEL(0x088ad0a8);  // the slot scan
  do {
    if (psp_load_u32(kit::reg(R_V1)) == kit::reg(R_A0)) {
      psp_store_u32(kit::reg(R_V1), 0);
      psp_store_u32(kit::reg(R_V1) + NET_HANDLER_SLOT_ARGUMENT, 0);
      break;
    }
    kit::reg(R_V0) = kit::add(kit::reg(R_V0), 1);
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), NET_HANDLER_SLOT_SIZE);
  } while (kit::slt(kit::reg(R_V0), NET_HANDLER_SLOT_SLOTS));
  KIT_RETURN();
  KIT_END();
}

// 0x088ace0c net_exit_callback: the firmware's exit callback (its arguments unused). Tells
// every handler of event 6, then asks the system to end the game; v0 = 0. s0 slot, s1 index.
constexpr kit::frame_layout NET_EXIT_CALLBACK_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(net_exit_callback, inner(0x088ace28));
KIT_BODY(net_exit_callback) {
  KIT_BEGIN(net_exit_callback);
  KIT_FRAME_OPEN(NET_EXIT_CALLBACK_FRAME);
  kit::reg(R_S0) = NET_HANDLER_TABLE;
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x088ace28);  // the notification
  do {
    if (psp_load_u32(kit::reg(R_S0)) != 0) {
      kit::reg(R_A0) = 0;
      kit::reg(R_A1) = EVENT_EXIT;
      kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_HANDLER_SLOT_ARGUMENT);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::reg(R_S0)));
    }
    kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_HANDLER_SLOT_SIZE);
  } while (kit::slt(kit::reg(R_S1), NET_HANDLER_SLOT_SLOTS));
  KIT_IMPORT_NOADDR(2, sceKernelExitGame);
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ace74 net_power_callback: a1 the power flag word (a0, a2 unused). Each of the bits
// 0x80000, 0x10000, 0x20000, 0x40000 and 0x100 that is set tells every handler of the events
// 1 to 5, in this order; v0 = 0. s0 slot, s1 index, s2 the flags.
constexpr kit::frame_layout NET_POWER_CALLBACK_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_power_callback, inner(0x088acea8), inner(0x088aced8), inner(0x088acef0), inner(0x088acf20),
            inner(0x088acf38), inner(0x088acf68), inner(0x088acf80), inner(0x088acfb0), inner(0x088acfc4),
            inner(0x088acff4));
KIT_BODY(net_power_callback) {
  KIT_BEGIN(net_power_callback);
  KIT_FRAME_OPEN(NET_POWER_CALLBACK_FRAME);
  kit::reg(R_S2) = kit::reg(R_A1);
  if ((kit::reg(R_S2) & 0x00080000) != 0) {
    kit::reg(R_S0) = NET_HANDLER_TABLE;
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x088acea8);  // event 1
    do {
      if (psp_load_u32(kit::reg(R_S0)) != 0) {
        kit::reg(R_A0) = 0;
        kit::reg(R_A1) = 1;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_HANDLER_SLOT_ARGUMENT);
        KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::reg(R_S0)));
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_HANDLER_SLOT_SIZE);
    } while (kit::slt(kit::reg(R_S1), NET_HANDLER_SLOT_SLOTS));
  }
  KIT_LABEL(0x088aced8);
  if ((kit::reg(R_S2) & 0x00010000) != 0) {
    kit::reg(R_S0) = NET_HANDLER_TABLE;
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x088acef0);  // event 2
    do {
      if (psp_load_u32(kit::reg(R_S0)) != 0) {
        kit::reg(R_A0) = 0;
        kit::reg(R_A1) = 2;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_HANDLER_SLOT_ARGUMENT);
        KIT_CALL_TO_NOADDR(2, psp_load_u32(kit::reg(R_S0)));
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_HANDLER_SLOT_SIZE);
    } while (kit::slt(kit::reg(R_S1), NET_HANDLER_SLOT_SLOTS));
  }
  KIT_LABEL(0x088acf20);
  if ((kit::reg(R_S2) & 0x00020000) != 0) {
    kit::reg(R_S0) = NET_HANDLER_TABLE;
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x088acf38);  // event 3
    do {
      if (psp_load_u32(kit::reg(R_S0)) != 0) {
        kit::reg(R_A0) = 0;
        kit::reg(R_A1) = 3;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_HANDLER_SLOT_ARGUMENT);
        KIT_CALL_TO_NOADDR(3, psp_load_u32(kit::reg(R_S0)));
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_HANDLER_SLOT_SIZE);
    } while (kit::slt(kit::reg(R_S1), NET_HANDLER_SLOT_SLOTS));
  }
  KIT_LABEL(0x088acf68);
  if ((kit::reg(R_S2) & 0x00040000) != 0) {
    kit::reg(R_S0) = NET_HANDLER_TABLE;
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x088acf80);  // event 4
    do {
      if (psp_load_u32(kit::reg(R_S0)) != 0) {
        kit::reg(R_A0) = 0;
        kit::reg(R_A1) = 4;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_HANDLER_SLOT_ARGUMENT);
        KIT_CALL_TO_NOADDR(4, psp_load_u32(kit::reg(R_S0)));
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_HANDLER_SLOT_SIZE);
    } while (kit::slt(kit::reg(R_S1), NET_HANDLER_SLOT_SLOTS));
  }
  KIT_LABEL(0x088acfb0);
  if ((kit::reg(R_S2) & 0x00000100) != 0) {
    kit::reg(R_S0) = NET_HANDLER_TABLE;
    kit::reg(R_S1) = 0;
    KIT_LABEL(0x088acfc4);  // event 5
    do {
      if (psp_load_u32(kit::reg(R_S0)) != 0) {
        kit::reg(R_A0) = 0;
        kit::reg(R_A1) = 5;
        kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + NET_HANDLER_SLOT_ARGUMENT);
        KIT_CALL_TO_NOADDR(5, psp_load_u32(kit::reg(R_S0)));
      }
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 1);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_HANDLER_SLOT_SIZE);
    } while (kit::slt(kit::reg(R_S1), NET_HANDLER_SLOT_SLOTS));
  }
  KIT_LABEL(0x088acff4);  // the return
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad00c net_callbacks_register: creates the exit and the power callback and registers
// them; v0 = the power registration's result (nothing else is tested).
constexpr kit::frame_layout NET_CALLBACKS_REGISTER_FRAME{16, {{R_RA, 12}}};
KIT_BODY(net_callbacks_register) {
  KIT_BEGIN(net_callbacks_register);
  KIT_FRAME_OPEN(NET_CALLBACKS_REGISTER_FRAME);
  kit::reg(R_A0) = EVENT_HUB_EXIT_CALLBACK_NAME;
  kit::reg(R_A1) = net_exit_callback::address;
  kit::reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateCallback);
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_IMPORT_NOADDR(2, sceKernelRegisterExitCallback);
  kit::reg(R_A0) = POWER_CALLBACK_NAME;
  kit::reg(R_A1) = net_power_callback::address;
  kit::reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(3, sceKernelCreateCallback);
  kit::reg(R_A1) = kit::reg(R_V0);
  kit::reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(4, scePowerRegisterCallback);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad63c net_peer_table_init: a0 this console's MAC. Clears the peer table and both buffer
// records and sets them up: entry 0 this console (sequence 1, state 2), the receive buffer and
// the send queue empty at their storage (which is not cleared). s0 the MAC.
constexpr kit::frame_layout NET_PEER_TABLE_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(net_peer_table_init) {
  KIT_BEGIN(net_peer_table_init);
  KIT_FRAME_OPEN(NET_PEER_TABLE_INIT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = NET_PEER_TABLE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_PEER_TABLE_SIZE;
  KIT_CALL_NOADDR(1, memset);
  kit::reg(R_A0) = NET_RECV_BUFFER;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(2, memset);
  kit::reg(R_A0) = NET_SEND_QUEUE;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = NET_BYTE_QUEUE_SIZE;
  KIT_CALL_NOADDR(3, memset);
  kit::reg(R_A0) = NET_PEER_TABLE + NET_PEER_ENTRY_MAC;
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = NET_MAC_SIZE;
  KIT_CALL_NOADDR(4, memcpy);
  psp_store_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SEQUENCE, 1);
  psp_store_u16(NET_PEER_TABLE + NET_PEER_ENTRY_STATE, NET_PEER_ENTRY_SYNCED);
  psp_store_u16(NET_PEER_TABLE + NET_PEER_ENTRY_MARKER, NET_PEER_ENTRY_MARK);
  psp_store_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_CAPACITY, NET_RECV_STORE_SIZE);
  psp_store_u32(NET_RECV_BUFFER + NET_BYTE_QUEUE_BUFFER, NET_RECV_STORE);
  psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, NET_SEND_STORE_SIZE);
  psp_store_u32(NET_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_SEND_STORE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ad708 net_peer_table_sync: a0 the first peer-list entry, a1 the list's length in bytes.
// Every listed MAC missing from entries 1-15 takes the first free one (sequence 1, state 1);
// every used entry whose MAC is no longer listed becomes free. Entry 0 is never touched; v0 = 0.
// s0 list, s1 length, s2 the list entry, s3 the peer entry, s4 its index, s5 the chain walker.
constexpr kit::frame_layout NET_PEER_TABLE_SYNC_FRAME{
    32, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_peer_table_sync, inner(0x088ad754), inner(0x088ad758), inner(0x088ad7a0), inner(0x088ad7e4),
            inner(0x088ad7f0), inner(0x088ad7f4), inner(0x088ad818), inner(0x088ad838), inner(0x088ad848));
KIT_BODY(net_peer_table_sync) {
  KIT_BEGIN(net_peer_table_sync);
  KIT_FRAME_OPEN(NET_PEER_TABLE_SYNC_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_S0);
  if (kit::reg(R_S1) == 0 || kit::reg(R_S2) == 0) goto drop_phase;
add_next:
  kit::reg(R_S4) = 1;
  KIT_LABEL(0x088ad754);  // the add phase, for the list entry s2
  kit::reg(R_S3) = NET_PEER_TABLE + NET_PEER_ENTRY_SIZE;
  KIT_LABEL(0x088ad758);  // is the MAC already in a used entry?
  for (; kit::reg(R_S4) < NET_PEER_ENTRY_COUNT; kit::reg(R_S4) = kit::add(kit::reg(R_S4), 1)) {
    if (peer_state(kit::reg(R_S3)) != NET_PEER_ENTRY_FREE) {
      kit::reg(R_A0) = kit::reg(R_S3) + NET_PEER_ENTRY_MAC;
      kit::reg(R_A1) = kit::reg(R_S2) + ADHOC_PEER_INFO_MAC;
      kit::reg(R_A2) = NET_MAC_SIZE;
      KIT_CALL_NOADDR(1, memcmp);
      if (kit::reg(R_V0) == 0) goto next_listed;
    }
    kit::reg(R_S3) = kit::add(kit::reg(R_S3), NET_PEER_ENTRY_SIZE);
  }
  kit::reg(R_S4) = 1;
  kit::reg(R_S3) = NET_PEER_TABLE + NET_PEER_ENTRY_SIZE;
  KIT_LABEL(0x088ad7a0);  // the first free entry takes it
  for (; kit::reg(R_S4) < NET_PEER_ENTRY_COUNT; kit::reg(R_S4) = kit::add(kit::reg(R_S4), 1)) {
    if (peer_state(kit::reg(R_S3)) == NET_PEER_ENTRY_FREE) {
      kit::reg(R_A0) = kit::reg(R_S3) + NET_PEER_ENTRY_MAC;
      kit::reg(R_A1) = kit::reg(R_S2) + ADHOC_PEER_INFO_MAC;
      kit::reg(R_A2) = NET_MAC_SIZE;
      KIT_CALL_NOADDR(2, memcpy);
      psp_store_u32(kit::reg(R_S3) + NET_PEER_ENTRY_SEQUENCE, 1);
      psp_store_u16(kit::reg(R_S3) + NET_PEER_ENTRY_STATE, NET_PEER_ENTRY_LISTED);
      psp_store_u16(kit::reg(R_S3) + NET_PEER_ENTRY_MARKER, NET_PEER_ENTRY_MARK);
      break;
    }
    kit::reg(R_S3) = kit::add(kit::reg(R_S3), NET_PEER_ENTRY_SIZE);
  }
next_listed:
  KIT_LABEL(0x088ad7e4);  // the next list entry
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S2) + ADHOC_PEER_INFO_NEXT);
  if (kit::reg(R_S2) != 0) goto add_next;
drop_phase:
  kit::reg(R_S4) = 1;
  KIT_LABEL(0x088ad7f0);  // the drop phase
  kit::reg(R_S3) = NET_PEER_TABLE + NET_PEER_ENTRY_SIZE;
  KIT_LABEL(0x088ad7f4);  // is the used entry s3 still listed?
  for (; kit::reg(R_S4) < NET_PEER_ENTRY_COUNT; kit::reg(R_S4) = kit::add(kit::reg(R_S4), 1)) {
    if (peer_state(kit::reg(R_S3)) != NET_PEER_ENTRY_FREE) {
      kit::reg(R_S5) = kit::reg(R_S1) != 0 ? kit::reg(R_S0) : 0;
      KIT_LABEL(0x088ad818);  // the chain search
      while (kit::reg(R_S5) != 0) {
        kit::reg(R_A0) = kit::reg(R_S3) + NET_PEER_ENTRY_MAC;
        kit::reg(R_A1) = kit::reg(R_S5) + ADHOC_PEER_INFO_MAC;
        kit::reg(R_A2) = NET_MAC_SIZE;
        KIT_CALL_NOADDR(3, memcmp);
        if (kit::reg(R_V0) == 0) goto still_listed;
        kit::reg(R_S5) = psp_load_u32(kit::reg(R_S5) + ADHOC_PEER_INFO_NEXT);
      }
      KIT_LABEL(0x088ad838);  // not listed any more
      psp_store_u16(kit::reg(R_S3) + NET_PEER_ENTRY_STATE, NET_PEER_ENTRY_FREE);
    }
  still_listed:
    kit::reg(R_S3) = kit::add(kit::reg(R_S3), NET_PEER_ENTRY_SIZE);
  }
  KIT_LABEL(0x088ad848);  // the return
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
