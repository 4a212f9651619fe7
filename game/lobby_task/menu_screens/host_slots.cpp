// The host join screen's services on its four host slots: which slot holds the chosen host,
// whether an address is empty, the chosen host's status after a refresh (joinable, gone or full),
// its information block and member text, and whether it is this machine itself. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/sound_driver/lobby_session.h"
#include "game/lobby_task/menu_screens/host_member_text.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {
namespace {

constexpr u32 SLOT_COUNT = 4;
constexpr u32 ADDRESS_SIZE = 6;
constexpr u32 STATUS_JOINABLE = 0, STATUS_GONE = 1, STATUS_FULL = 2;
constexpr u32 HOST_INFO_SIZE = 66;
// Message ids of the texts of the small numbers, by number (lobby data).
constexpr u32 SEPARATOR_MESSAGE = 11;  // the number table's entry of the count / limit separator
constexpr u32 FIRST_OWN_ENTRY = 60000;  // the high range of entry ids (the data buffer +16)

u32 slot_at(u32 screen, u32 i) { return kit::add(screen + HOST_JOIN_SCREEN_SLOTS, kit::mul(HOST_ENTRY_SIZE, i)); }

}  // namespace

// 0x09a8f678 host_slot_find: a0 = HostJoinScreen. v0 = the first slot whose address is the chosen
// host's (its index into +2), or 0. The loop heads: 0x09a8f68c the next slot (v0 the slot, v1 its
// index, a1 the chosen address) and 0x09a8f698 its next byte (a2 the byte index).
KIT_ENTRIES(host_slot_find, inner(0x09a8f68c), inner(0x09a8f698));
KIT_BODY(host_slot_find) {
  KIT_BEGIN(host_slot_find);
  reg(R_A1) = psp_load_u32(reg(R_A0) + HOST_JOIN_SCREEN_CHOSEN_ADDRESS);
  reg(R_V1) = 0;
  reg(R_V0) = slot_at(reg(R_A0), 0);
  KIT_LABEL(0x09a8f68c);  // the next slot
next_slot:
  reg(R_A2) = 0;
  KIT_LABEL(0x09a8f698);  // the next byte
next_byte:
  if (psp_load_u8(kit::add(reg(R_V0) + HOST_ENTRY_ADDRESS, reg(R_A2))) == psp_load_u8(kit::add(reg(R_A1), reg(R_A2)))) {
    reg(R_A2) = kit::add(reg(R_A2), 1);
    if (reg(R_A2) < ADDRESS_SIZE) goto next_byte;
    psp_store_u8(reg(R_A0) + HOST_JOIN_SCREEN_CHOSEN_SLOT, reg(R_V1));
    KIT_RETURN();
  }
  reg(R_V1) = kit::add(reg(R_V1), 1);
  reg(R_V0) = kit::add(reg(R_V0), HOST_ENTRY_SIZE);
  if (reg(R_V1) < SLOT_COUNT) goto next_slot;
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x09a8f718 address_is_zero: a0 not used, a1 = six bytes. v0 = 1 when all are 0, against a
// zero-filled 8-byte buffer in its own 8-byte frame (its layout is ours); the loop head 0x09a8f740
// with v1 the byte index.
constexpr kit::frame_layout ADDRESS_IS_ZERO_FRAME{8, {}};
KIT_ENTRIES(address_is_zero, inner(0x09a8f740));
KIT_BODY(address_is_zero) {
  KIT_BEGIN(address_is_zero);
  KIT_FRAME_OPEN(ADDRESS_IS_ZERO_FRAME);
  psp_store_u32(reg(R_SP), 0);
  psp_store_u32(reg(R_SP) + 4, 0);
  reg(R_V1) = 0;
  KIT_LABEL(0x09a8f740);  // the next byte
next_byte:
  if (psp_load_u8(kit::add(reg(R_A1), reg(R_V1))) != psp_load_u8(kit::add(reg(R_SP), reg(R_V1)))) {
    reg(R_V0) = 0;
  } else {
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (reg(R_V1) < ADDRESS_SIZE) goto next_byte;
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f798 host_slot_status: a0 = HostJoinScreen. The session's lost-host flag taken (v0 = 1);
// else the slots refreshed and the chosen host's slot: 1 not there or not present, 0 with room, 2
// full. 16-byte frame: s0 +8 the screen, ra +12.
constexpr kit::frame_layout HOST_SLOT_STATUS_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_slot_status);
KIT_BODY(host_slot_status) {
  KIT_BEGIN(host_slot_status);
  KIT_FRAME_OPEN(HOST_SLOT_STATUS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 session = psp_load_u32(LOBBY_SESSION_PTR);
    const u32 flags = psp_load_u32(session + NET_SESSION_EVENTS);
    if ((flags & NET_SESSION_HOST_JOIN) != 0) {
      psp_store_u32(session + NET_SESSION_EVENTS, flags & ~NET_SESSION_HOST_JOIN);
      reg(R_V0) = STATUS_GONE;
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, host_slots_refresh);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, host_slot_find);
  if (reg(R_V0) == 0 || psp_load_u8(reg(R_V0) + HOST_ENTRY_PRESENT) == 0) {
    reg(R_V0) = STATUS_GONE;
  } else {
    reg(R_V0) = psp_load_u8(reg(R_V0) + HOST_ENTRY_MEMBERS) < psp_load_u8(reg(R_V0) + HOST_ENTRY_MEMBER_LIMIT)
                    ? STATUS_JOINABLE
                    : STATUS_FULL;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f830 host_info_copy: a0 = HostJoinScreen. The session's record of the chosen address gives
// its information block to +162; a record gone meanwhile leaves +162 as it was. 16-byte frame: s0
// +8 the screen, ra +12.
constexpr kit::frame_layout HOST_INFO_COPY_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_info_copy);
KIT_BODY(host_info_copy) {
  KIT_BEGIN(host_info_copy);
  KIT_FRAME_OPEN(HOST_INFO_COPY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + HOST_JOIN_SCREEN_CHOSEN_ADDRESS);
  KIT_CALL_NOADDR(1, eboot::net_state_byte4824_call);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0) + HOST_JOIN_SCREEN_HOST_INFO;
    reg(R_A1) = kit::add(reg(R_V0), NET_STATUS_RECORD_DATA);
    reg(R_A2) = HOST_INFO_SIZE;
    KIT_CALL_NOADDR(2, eboot::memcpy);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f870 host_info_prepare: a0 = HostJoinScreen. For a chosen host in the slots: its member
// text ("count separator limit" through the game's format), its text-required flag, its
// information block and whether it has one, the block's row drawn into the game data; v0 = 1, or
// 0 with nothing changed. 32-byte frame (its layout is ours): s0 +0 the screen, s1 +4 the slot, s2
// +8 the count text, s3 +12 the separator text, ra +28.
constexpr kit::frame_layout HOST_INFO_PREPARE_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(host_info_prepare);
KIT_BODY(host_info_prepare) {
  KIT_BEGIN(host_info_prepare);
  KIT_FRAME_OPEN(HOST_INFO_PREPARE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, host_slot_find);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    HOST_MEMBER_TEXT(2, R_S1, R_S2, R_S3);
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_TEXT_REQUIRED, psp_load_u8(reg(R_S1) + HOST_ENTRY_TEXT_REQUIRED) != 0 ? 1 : 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, host_info_copy);
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_HAS_INFO, psp_load_u16(reg(R_S0) + HOST_JOIN_SCREEN_HOST_INFO) != 0 ? 1 : 0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S0) + HOST_JOIN_SCREEN_HOST_INFO;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(7, eboot::game_data_draw_row);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90038 chosen_host_is_self: a0 = HostJoinScreen with the chosen slot in +2. v0 = 1 when the
// entry id is of the high range (60000 and up), the session byte +4822 is set and the slot's address
// is this machine's own; else 0. The compare loop's head 0x09a90090 (v0 the own address, v1 the
// byte index), the 0 exit 0x09a900ec and the common exit 0x09a900f0. 16-byte frame: s0 +8 the
// slot, ra +12.
constexpr kit::frame_layout CHOSEN_HOST_IS_SELF_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(chosen_host_is_self, inner(0x09a90090), inner(0x09a900ec), inner(0x09a900f0));
KIT_BODY(chosen_host_is_self) {
  KIT_BEGIN(chosen_host_is_self);
  KIT_FRAME_OPEN(CHOSEN_HOST_IS_SELF_FRAME);
  reg(R_S0) = slot_at(reg(R_A0), kit::sext8(psp_load_u8(reg(R_A0) + HOST_JOIN_SCREEN_CHOSEN_SLOT)));
  if (psp_load_u16(reg(R_A0) + HOST_JOIN_SCREEN_ENTRY_ID) < FIRST_OWN_ENTRY) goto not_self;
  if (psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_HOST_FLAG) == 0) goto not_self;
  KIT_CALL_NOADDR(1, eboot::net_lobby_state_get);
  reg(R_V1) = 0;
  KIT_LABEL(0x09a90090);  // the next byte
next_byte:
  if (psp_load_u8(kit::add(reg(R_S0) + HOST_ENTRY_ADDRESS, reg(R_V1))) != psp_load_u8(kit::add(reg(R_V0), reg(R_V1)))) {
    goto not_self;
  }
  reg(R_V1) = kit::add(reg(R_V1), 1);
  if (reg(R_V1) < ADDRESS_SIZE) goto next_byte;
  reg(R_V0) = 1;
  goto done;
not_self:
  KIT_LABEL(0x09a900ec);  // the answer 0
  reg(R_V0) = 0;
  KIT_LABEL(0x09a900f0);  // the common exit
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
