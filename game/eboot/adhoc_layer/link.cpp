// The network link object (NetLink): the game-side record that starts the ad hoc layer with the
// session's members and three callbacks, drives it once per frame and shuts it down, and the
// small forwarders into the layer it uses. Runs on the game's main thread.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_link.h"
#include "game_records/eboot/net_member_list.h"
#include "game_records/eboot/net_member.h"

namespace game::eboot {

namespace {

// NetLink fields.

// NetMemberList: own index, count, then 200-byte member records opening with the MAC.

constexpr u32 SETUP_LOCAL = 32;  // the NetLayerConfig in net_link_start's frame

u32 link_u8(u32 offset) { return psp_load_u8(kit::reg(R_S0) + offset); }

}  // namespace

// 0x088a72f0 net_mesh_send_forward: a jump to net_layer_data_enqueue.
KIT_BODY(net_mesh_send_forward) {
  KIT_ENTER(net_mesh_send_forward);
  KIT_TAIL(net_layer_data_enqueue);
}

// 0x088a72f8 net_poll_forward: a jump to net_layer_data_flush.
KIT_BODY(net_poll_forward) {
  KIT_ENTER(net_poll_forward);
  KIT_TAIL(net_layer_data_flush);
}

// 0x088a733c net_check_then_act: while the layer is active, its update step only.
constexpr kit::frame_layout NET_CHECK_THEN_ACT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(net_check_then_act) {
  KIT_BEGIN(net_check_then_act);
  KIT_FRAME_OPEN(NET_CHECK_THEN_ACT_FRAME);
  KIT_CALL_NOADDR(1, net_mesh_active_get);
  if (kit::reg(R_V0) != 0) {
    KIT_CALL_NOADDR(2, net_layer_update);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a7368 net_state6_forward: a jump to net_layer_start_announce.
KIT_BODY(net_state6_forward) {
  KIT_ENTER(net_state6_forward);
  KIT_TAIL(net_layer_start_announce);
}

// 0x088ab068 net_link_start: a0 NetLink, a1 NetMemberList. Starts the ad hoc layer with the
// members' MACs, the session's timings and the link's three callbacks, and marks the link
// running and connecting. s4 link, s3 list, s2 member, s1 its MAC slot in the set-up record,
// s0 its member record; the NetLayerConfig at sp+32.
constexpr kit::frame_layout FRAME_OF_NET_LINK_START{
    144, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(net_link_start, inner(0x088ab0a0), inner(0x088ab0c8));
KIT_BODY(net_link_start) {
  KIT_BEGIN(net_link_start);
  KIT_FRAME_OPEN(FRAME_OF_NET_LINK_START);
  kit::reg(R_S4) = kit::reg(R_A0);
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S2) = 0;
  kit::reg(R_S1) = kit::reg(R_SP) + SETUP_LOCAL + NET_LAYER_CONFIG_ADDRESSES;
  kit::reg(R_S0) = kit::reg(R_S3) + NET_MEMBER_LIST_RECORDS;
  if (psp_load_u8(kit::reg(R_S3) + NET_MEMBER_LIST_COUNT) != 0) {
    KIT_LABEL(0x088ab0a0);  // one member's MAC
    do {
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = kit::reg(R_S0);
      kit::reg(R_A2) = 6;
      KIT_CALL_NOADDR(1, memcpy);
      kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
      kit::reg(R_S1) = kit::add(kit::reg(R_S1), 16);
      kit::reg(R_S0) = kit::add(kit::reg(R_S0), NET_MEMBER_SIZE);
    } while (kit::slt(kit::reg(R_S2), psp_load_u8(kit::reg(R_S3) + NET_MEMBER_LIST_COUNT)) != 0);
  }
  KIT_LABEL(0x088ab0c8);  // the rest of the set-up, and the layer's start
  {
    const u32 cfg = kit::reg(R_SP) + SETUP_LOCAL;
    psp_store_u8(cfg + NET_LAYER_CONFIG_MODE, 1);
    psp_store_u8(cfg + NET_LAYER_CONFIG_SLOT_COUNT, psp_load_u8(kit::reg(R_S3) + NET_MEMBER_LIST_COUNT));
    psp_store_u8(cfg + NET_LAYER_CONFIG_OWN_SLOT, psp_load_u8(kit::reg(R_S3) + NET_MEMBER_LIST_OWN_INDEX));
    psp_store_u32(cfg + NET_LAYER_CONFIG_SEND_INTERVAL, 0x3D4CCCCD);  // 0.05
    psp_store_u32(cfg + NET_LAYER_CONFIG_BYTE_BUDGET, 1000);
    psp_store_float(cfg + NET_LAYER_CONFIG_RECEIPT_TIMEOUT, 20.0f);
    psp_store_float(cfg + NET_LAYER_CONFIG_STALL_LIMIT, 15.0f);
    psp_store_float(cfg + NET_LAYER_CONFIG_ROUND_TIMEOUT, 60.0f);
    psp_store_u32(cfg + NET_LAYER_CONFIG_FUNCTIONS + 0, net_message_receive::address);
    psp_store_u32(cfg + NET_LAYER_CONFIG_FUNCTIONS + 4, kit::reg(R_S4));
    psp_store_u32(cfg + NET_LAYER_CONFIG_FUNCTIONS + 8, net_link_on_member_joined::address);
    psp_store_u32(cfg + NET_LAYER_CONFIG_FUNCTIONS + 12, kit::reg(R_S4));
    psp_store_u32(cfg + NET_LAYER_CONFIG_FUNCTIONS + 16, net_link_on_member_left::address);
    psp_store_u32(cfg + NET_LAYER_CONFIG_FUNCTIONS + 20, kit::reg(R_S4));
    kit::reg(R_A0) = cfg;
  }
  KIT_CALL_NOADDR(2, net_layer_init);
  {
    const u32 link = kit::reg(R_S4);
    psp_store_u8(link + NET_LINK_OWN_MEMBER, psp_load_u8(kit::reg(R_S3) + NET_MEMBER_LIST_OWN_INDEX));
    psp_store_u8(link + NET_LINK_PHASE, 0);
    psp_store_u8(link + NET_LINK_ENDED, 0);
    psp_store_u8(link + NET_LINK_DEPARTED, 0);
    psp_store_u8(link + NET_LINK_DEPARTED_POLLED, 0);
    psp_store_u8(link + NET_LINK_JOINED, 0);
    psp_store_u8(link + NET_LINK_RUNNING, 1);
    psp_store_u8(link + NET_LINK_RELEASE_MODE, 0);
    for (u32 k = 0; k < 5; ++k) psp_store_u8(link + NET_LINK_FRAME_BYTES + k, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088ab1cc net_link_update: a0 NetLink. Once per frame in network play while running and not
// ended: the connected phase steps and pumps the layer, the connecting phase waits for it to be
// ready; a layer error ends the link and shuts the layer down. s0 link.
KIT_BODY(net_link_update) {
  KIT_BEGIN(net_link_update);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0 || link_u8(NET_LINK_RUNNING) == 0) {
    goto done;
  }
  if (link_u8(NET_LINK_PHASE) == 1) {
    if (link_u8(NET_LINK_ENDED) == 0) {
      KIT_CALL_NOADDR(1, net_poll_forward);
      if (link_u8(NET_LINK_RELEASE_MODE) == 0) {
        KIT_CALL_NOADDR(2, net_stop_and_call);
      } else {
        KIT_CALL_NOADDR(3, net_check_then_act);
      }
      KIT_CALL_NOADDR(4, net_layer_error_code);
      if (kit::reg(R_V0) != 0) {
        psp_store_u8(kit::reg(R_S0) + NET_LINK_ENDED, 1);
        KIT_CALL_NOADDR(5, net_shutdown_forward);
      }
    }
  } else if (link_u8(NET_LINK_PHASE) == 0) {
    if (link_u8(NET_LINK_ENDED) == 0) {
      KIT_CALL_NOADDR(6, net_state4_forward);
      if (kit::reg(R_V0) != 0) psp_store_u8(kit::reg(R_S0) + NET_LINK_PHASE, 1);
      if (link_u8(NET_LINK_RELEASE_MODE) == 0) {
        KIT_CALL_NOADDR(7, net_stop_and_call);
      } else {
        KIT_CALL_NOADDR(8, net_check_then_act);
      }
      KIT_CALL_NOADDR(9, net_layer_error_code);
      if (kit::reg(R_V0) != 0) {
        psp_store_u8(kit::reg(R_S0) + NET_LINK_ENDED, 1);
        KIT_CALL_NOADDR(10, net_shutdown_forward);
        psp_store_u8(kit::reg(R_S0) + NET_LINK_PHASE, 1);
      }
    }
  }
  for (u32 k = 0; k < 5; ++k) psp_store_u8(kit::reg(R_S0) + NET_LINK_FRAME_BYTES + k, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ab30c net_link_release: a0 NetLink. The layer's leave step, one more pump, then its
// shut-down. s0 link.
KIT_BODY(net_link_release) {
  KIT_BEGIN(net_link_release);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, net_state6_forward);
  if (link_u8(NET_LINK_RELEASE_MODE) == 0) {
    KIT_CALL_NOADDR(2, net_stop_and_call);
  } else {
    KIT_CALL_NOADDR(3, net_check_then_act);
  }
  KIT_CALL_NOADDR(4, net_shutdown_forward);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ab1a0 net_link_stop: a0 NetLink. Released, then neither running nor in release mode.
KIT_BODY(net_link_stop) {
  KIT_BEGIN(net_link_stop);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, net_link_release);
  psp_store_u8(kit::reg(R_S0) + NET_LINK_RUNNING, 0);
  psp_store_u8(kit::reg(R_S0) + NET_LINK_RELEASE_MODE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ab490 net_link_on_member_joined: a0 member, a1 NetLink; the member's joined bit.
KIT_BODY(net_link_on_member_joined) {
  KIT_ENTER(net_link_on_member_joined);
  const u32 bit = kit::sll(1, kit::reg(R_A0)) & 0xFF;
  psp_store_u8(kit::reg(R_A1) + NET_LINK_JOINED, psp_load_u8(kit::reg(R_A1) + NET_LINK_JOINED) | bit);
  KIT_RETURN();
}

// 0x088ab4b0 net_link_on_member_left: a0 member, a1 NetLink; the member's two departed bits.
KIT_BODY(net_link_on_member_left) {
  KIT_ENTER(net_link_on_member_left);
  const u32 bit = kit::sll(1, kit::reg(R_A0)) & 0xFF;
  psp_store_u8(kit::reg(R_A1) + NET_LINK_DEPARTED_POLLED, psp_load_u8(kit::reg(R_A1) + NET_LINK_DEPARTED_POLLED) | bit);
  psp_store_u8(kit::reg(R_A1) + NET_LINK_DEPARTED, psp_load_u8(kit::reg(R_A1) + NET_LINK_DEPARTED) | bit);
  KIT_RETURN();
}

}  // namespace game::eboot
