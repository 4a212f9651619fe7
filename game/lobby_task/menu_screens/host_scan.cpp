// The host join screen's host scan and its copy of the session's host list: the scan step empties
// the four host slots, numbers them, starts the session's scan and waits until the session is idle;
// the refresh copies the session's host records into the slots and empties the others. Game thread
// only (the session's records are rewritten by its scan's completion, read here without a lock).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/sound_driver/lobby_session.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {
namespace {

constexpr u32 SLOT_COUNT = 4;
constexpr u32 SCAN_START = 0, SCAN_WAIT = 1;
constexpr u32 STEP_DONE = 0, STEP_RUNNING = 2;
constexpr u32 DETAIL_BYTES = 8;  // the record's +92..+99 into the slot's detail bytes 2..9

u32 slot_at(u32 screen, u32 i) { return kit::add(screen + HOST_JOIN_SCREEN_SLOTS, kit::mul(HOST_ENTRY_SIZE, i)); }
u32 host_count(u32 screen) { return kit::sext8(psp_load_u8(screen + HOST_JOIN_SCREEN_HOST_COUNT)); }

}  // namespace

// 0x09a8efb8 host_scan_step: a0 = HostJoinScreen. Sub-step 0: the slots emptied and numbered 1..4,
// the session's host scan started, v0 = 2; sub-step 1: 2 while any session request runs, then
// sub-step 0 again and v0 = 0; any other sub-step: 2. 16-byte frame: s0 +8 the screen, ra +12.
constexpr kit::frame_layout HOST_SCAN_STEP_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_scan_step);
KIT_BODY(host_scan_step) {
  KIT_BEGIN(host_scan_step);
  KIT_FRAME_OPEN(HOST_SCAN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = STEP_RUNNING;
  if (kit::sext8(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP)) == SCAN_WAIT) {
    if (psp_load_u32(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_REQUESTS) == 0) {
      psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, SCAN_START);
      reg(R_V0) = STEP_DONE;
    }
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP)) == SCAN_START) {
    reg(R_A0) = reg(R_S0) + HOST_JOIN_SCREEN_SLOTS;
    reg(R_A1) = 0;
    reg(R_A2) = SLOT_COUNT * HOST_ENTRY_SIZE;
    KIT_CALL_NOADDR(1, eboot::memset);
    for (u32 i = 0; i < SLOT_COUNT; ++i) psp_store_u8(slot_at(reg(R_S0), i) + HOST_ENTRY_SLOT_NUMBER, i + 1);
    reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    KIT_CALL_NOADDR(2, eboot::net_host_scan_start);
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, kit::add(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP), 1));
    reg(R_V0) = STEP_RUNNING;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f170 host_slots_refresh: a0 = HostJoinScreen. The session's host count into +3, its host
// records into the slots (address, word, flags, member count and limit, details; present), the
// slots past the count emptied. Never past the four slots, whatever the count holds. The loop heads:
// 0x09a8f1ac one host record (s1 its index, s2 the slot, v1 the record), 0x09a8f1e0 the address
// two bytes at a time (a2 the byte index), 0x09a8f2ac one empty slot (s1 its index, s2 the slot).
// 16-byte frame: s0 +0 the screen, s1 +4, s2 +8, ra +12.
constexpr kit::frame_layout HOST_SLOTS_REFRESH_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_slots_refresh, inner(0x09a8f1ac), inner(0x09a8f1e0), inner(0x09a8f2ac));
KIT_BODY(host_slots_refresh) {
  KIT_BEGIN(host_slots_refresh);
  KIT_FRAME_OPEN(HOST_SLOTS_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_HOST_COUNT,
               psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_HOST_COUNT));
  reg(R_S1) = 0;
  if (kit::as_signed(host_count(reg(R_S0))) <= 0) goto empty_slots;
  KIT_LABEL(0x09a8f1ac);  // one host record
copy_host:
  reg(R_S2) = slot_at(reg(R_S0), reg(R_S1));
  reg(R_V1) = kit::add(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_HOSTS, kit::mul(NET_STATUS_RECORD_SIZE, reg(R_S1)));
  reg(R_A2) = 0;
  KIT_LABEL(0x09a8f1e0);  // the address, two bytes at a time
copy_address:
  psp_store_u16(kit::add(reg(R_S2) + HOST_ENTRY_ADDRESS, reg(R_A2)),
                psp_load_u16(kit::add(reg(R_V1) + NET_STATUS_RECORD_ADDRESS, reg(R_A2))));
  reg(R_A2) = kit::add(reg(R_A2), 2);
  if (reg(R_A2) < 6) goto copy_address;
  {
    const u32 slot = reg(R_S2), host = reg(R_V1);
    psp_store_u8(slot + HOST_ENTRY_ADDRESS_TAIL, psp_load_u8(host + NET_STATUS_RECORD_ADDRESS_TAIL));
    psp_store_u8(slot + HOST_ENTRY_ADDRESS_TAIL + 1, psp_load_u8(host + NET_STATUS_RECORD_ADDRESS_TAIL + 1));
    psp_store_u32(slot + HOST_ENTRY_HOST_WORD, psp_load_u32(host + NET_STATUS_RECORD_HOST_WORD));
    psp_store_u8(slot + HOST_ENTRY_TEXT_REQUIRED, psp_load_u8(host + NET_STATUS_RECORD_TEXT_REQUIRED));
    psp_store_u8(slot + HOST_ENTRY_MEMBERS, psp_load_u8(host + NET_STATUS_RECORD_MEMBERS));
    psp_store_u8(slot + HOST_ENTRY_MEMBER_LIMIT, psp_load_u8(host + NET_STATUS_RECORD_MEMBER_LIMIT));
    psp_store_u8(slot + HOST_ENTRY_DETAILS, psp_load_u8(host + NET_STATUS_RECORD_BYTE_87));
    for (u32 k = 0; k < DETAIL_BYTES; ++k) {
      psp_store_u8(slot + HOST_ENTRY_DETAILS + 1 + k, psp_load_u8(host + NET_STATUS_RECORD_TAG + k));
    }
    psp_store_u8(slot + HOST_ENTRY_PRESENT, 1);
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  // The session holds four records at the most; a larger count copies no further.
  if (kit::as_signed(reg(R_S1)) < kit::as_signed(host_count(reg(R_S0))) && reg(R_S1) < SLOT_COUNT) goto copy_host;
empty_slots:
  reg(R_S1) = host_count(reg(R_S0));
  if (kit::as_signed(reg(R_S1)) >= static_cast<s32>(SLOT_COUNT)) goto done;
  if (kit::as_signed(reg(R_S1)) < 0) reg(R_S1) = 0;
  KIT_LABEL(0x09a8f2ac);  // one empty slot
empty_slot:
  reg(R_S2) = slot_at(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S2) + HOST_ENTRY_ADDRESS;
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u32(reg(R_S2) + HOST_ENTRY_HOST_WORD, 0);
  for (u32 k = HOST_ENTRY_TEXT_REQUIRED; k <= HOST_ENTRY_DETAILS + DETAIL_BYTES; ++k) psp_store_u8(reg(R_S2) + k, 0);
  psp_store_u8(reg(R_S2) + HOST_ENTRY_PRESENT, 0);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::as_signed(reg(R_S1)) < static_cast<s32>(SLOT_COUNT)) goto empty_slot;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
