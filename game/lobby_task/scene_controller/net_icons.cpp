// The lobby's network status indicators: in network play up to three blinking sprites near the
// top edge (a profile part received, an offer for this station, a request for this station),
// each with a latch in the scene controller so that its sound plays once per appearance.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/received_profile_slot.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {
namespace {

constexpr u32 ICON_PROFILE = 0x1;  // flags: the first indicator is examined
constexpr u32 ICON_MEMBERS = 0x2;  // the second and third
constexpr u32 PROFILE_KIND_MASK = 0x3F;
constexpr u32 PROFILE_KIND_WAITING = 63;
constexpr u32 BLINK = 0x10;  // of the frame counter: drawn 16 frames of 32
constexpr u32 SOUND_BANK = 3;
constexpr u32 SOUND_ON = 27;

u32 work_area() { return psp_load_u32(WORK_AREA_PTR); }
u32 netlink() { return psp_load_u32(LOBBY_SESSION_PTR); }
bool members_linked() {
  const u32 state = psp_load_u8(netlink() + NET_SESSION_CURRENT_STATE);
  return state >= 2 && state <= 5 && kit::slt(0, kit::sext8(psp_load_u8(netlink() + NET_SESSION_MEMBER_COUNT))) != 0;
}

}  // namespace

// The sprite (X, Y, SPRITE) on the blink frames (call N).
#define ICON_DRAW(N, X, Y, SPRITE)                                                           \
  if ((psp_load_u32(work_area() + WORK_AREA_FRAME_COUNTER) & BLINK) != 0) {                  \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                              \
    reg(R_A1) = (X);                                                                         \
    reg(R_A2) = (Y);                                                                         \
    reg(R_A3) = (SPRITE);                                                                    \
    KIT_CALL_NOADDR(N, eboot::ui_sprite_draw);                                               \
  }
// The latch at LATCH of an indicator whose condition holds: on (with a new one noted in s0).
#define ICON_LATCH_ON(LATCH)                                                                 \
  if (psp_load_u8(reg(R_S1) + (LATCH)) == 0) reg(R_S0) = 1;                                  \
  psp_store_u8(reg(R_S1) + (LATCH), 1)

// 0x09a6c328 lobby_net_icons_update: a0 the controller, a1 the flags. 48-byte frame: s0 (a new
// indicator came on) at +20, s1 (the controller) at +24, s2 (the flags) at +28, s3 (the loop
// index) at +32, s4 (the count or the found flag) at +36, ra at +40.
constexpr kit::frame_layout LOBBY_NET_ICONS_UPDATE_FRAME{
    48, {{R_RA, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(lobby_net_icons_update, inner(0x09a6c398), inner(0x09a6c40c), inner(0x09a6c464), inner(0x09a6c4b8),
            inner(0x09a6c510), inner(0x09a6c564), inner(0x09a6c5b8), inner(0x09a6c610), inner(0x09a6c648));
KIT_BODY(lobby_net_icons_update) {
  KIT_BEGIN(lobby_net_icons_update);
  KIT_FRAME_OPEN(LOBBY_NET_ICONS_UPDATE_FRAME);
  if ((psp_load_u32(work_area() + WORK_AREA_FLAGS) & 1) == 0) goto leave;
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S0) = 0;
  if ((reg(R_S2) & ICON_PROFILE) == 0) goto members;
  reg(R_S3) = 0;
  reg(R_S4) = 0;
profiles:
  KIT_LABEL(0x09a6c398);  // the count of waiting profile slots
  if ((psp_load_u16(psp_load_u32(LOBBY_LIST_WINDOW_PTR) + LOBBY_LIST_WINDOW_PEER_SLOTS +
                    RECEIVED_PROFILE_SLOT_SIZE * reg(R_S3) + RECEIVED_PROFILE_SLOT_PARTS) &
       PROFILE_KIND_MASK) == PROFILE_KIND_WAITING) {
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < RECEIVED_PROFILE_SLOT_COUNT) goto profiles;
  if (reg(R_S4) == 0) {
    psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_ICON_LATCHES, 0);
  } else {
    ICON_DRAW(1, 218, 5, 143)
    ICON_LATCH_ON(SCENE_REQUEST_CONTROLLER_ICON_LATCHES);
  }
members:
  KIT_LABEL(0x09a6c40c);  // the member indicators
  if ((reg(R_S2) & ICON_MEMBERS) == 0) goto sound;
  reg(R_S4) = 0;
  if (!members_linked()) goto offer_latch;
  reg(R_S3) = 0;
offers:
  KIT_LABEL(0x09a6c464);  // a member's offer for this station
  reg(R_A0) = netlink();
  reg(R_A1) = netlink_member(reg(R_A0), reg(R_S3));
  KIT_CALL_NOADDR(2, eboot::net_lobby_member_get);
  if (reg(R_V0) != 0) {
    reg(R_S4) = 1;
    goto offer_latch;
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), kit::sext8(psp_load_u8(netlink() + NET_SESSION_MEMBER_COUNT))) != 0) goto offers;
offer_latch:
  KIT_LABEL(0x09a6c4b8);
  if (reg(R_S4) == 0) {
    psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_ICON_LATCHES + 1, 0);
  } else {
    ICON_DRAW(3, 196, 1, 27)
    ICON_LATCH_ON(SCENE_REQUEST_CONTROLLER_ICON_LATCHES + 1);
  }
  KIT_LABEL(0x09a6c510);  // the request indicator
  reg(R_S4) = 0;
  if (!members_linked()) goto request_latch;
  reg(R_S3) = 0;
requests:
  KIT_LABEL(0x09a6c564);  // a member's request for this station
  reg(R_A0) = netlink();
  reg(R_A1) = netlink_member(reg(R_A0), reg(R_S3));
  KIT_CALL_NOADDR(4, eboot::net_lobby_member_get_156);
  if (reg(R_V0) != 0) {
    reg(R_S4) = 1;
    goto request_latch;
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (kit::slt(reg(R_S3), kit::sext8(psp_load_u8(netlink() + NET_SESSION_MEMBER_COUNT))) != 0) goto requests;
request_latch:
  KIT_LABEL(0x09a6c5b8);
  if (reg(R_S4) == 0) {
    psp_store_u8(reg(R_S1) + SCENE_REQUEST_CONTROLLER_ICON_LATCHES + 2, 0);
  } else {
    ICON_DRAW(5, 174, 1, 494)
    ICON_LATCH_ON(SCENE_REQUEST_CONTROLLER_ICON_LATCHES + 2);
  }
sound:
  KIT_LABEL(0x09a6c610);  // one sound however many came on
  if (reg(R_S0) == 1) {
    psp_store_u32(reg(R_SP), 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = SOUND_BANK;
    reg(R_A2) = SOUND_ON;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(6, eboot::sound_effect_request);
  }
leave:
  KIT_LABEL(0x09a6c648);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ICON_DRAW
#undef ICON_LATCH_ON

}  // namespace game::lobby_task
