// The reassembly of record sheets that other players send in six parts: each transfer collects
// its parts in one of ten peer slots of the RecordSheetView; a complete sheet replaces the list
// entry with its key, or is held for the screens, or dropped. The parts come from the network.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/received_profile_slot.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 KEY_BYTES = 8;
constexpr u32 ADDRESS_BYTES = 6;

// The received profile's six parts.
constexpr u32 PART_BYTES = 736;            // parts 0 to 4
constexpr u32 LAST_PART_BYTES = 536;       // part 5
constexpr u32 PARTS = 6;
constexpr u32 PART_FRAMES = 300;

enum : u32 { REFUSED = 0, STORED = 1, ACCEPTED = 2, NO_SLOT = 3 };

u32 part_bytes(u32 part) { return part == PARTS - 1 ? LAST_PART_BYTES : PART_BYTES; }
void bytes_copy(u32 src, u32 dst, u32 n) {
  for (u32 i = 0; i < n; ++i) psp_store_u8(dst + i, psp_load_u8(src + i));
}

}  // namespace

// A copy loop of the completed sheet into the list: `count` units of `unit` bytes from the slot's
// data to RecordSheet v0 at `offset`, with SRC, DST and CTR as the loop's registers.
#define RECEIVE_LOOP(L, offset, unit, count, SRC, DST, CTR)      \
  reg(SRC) = reg(R_S0) + RECEIVED_PROFILE_SLOT_SHEET + (offset); \
  reg(DST) = reg(R_V0) + (offset);                               \
  reg(CTR) = (count);                                            \
  KIT_LABEL(L);                                                  \
  do {                                                           \
    bytes_copy(reg(SRC), reg(DST), unit);                        \
    reg(SRC) = reg(SRC) + (unit);                                \
    reg(DST) = reg(DST) + (unit);                                \
    reg(CTR) = reg(CTR) - 1;                                     \
  } while (kit::as_signed(reg(CTR)) >= 1)
// Members between the loops, copied as they stand.
#define RECEIVE_BYTES(offset, n) \
  bytes_copy(reg(R_S0) + RECEIVED_PROFILE_SLOT_SHEET + (offset), reg(R_V0) + (offset), n)

// 0x088fc810 sheet_part_receive: a0 = the view, a1 = the sender's address, a2 = the sheet key, a3
// = the part's data, t0 = the part (0 to 5), t1 = the transfer id, t2 = non-zero to drop a
// complete sheet that is not in the list; v0 = 0 refused or dropped, 1 stored, 2 accepted or
// held, 3 no free slot. s5 holds the view, s4 the key, s7 the data, fp the drop flag, s1 the part
// (then 4216 x the list index), s2 the id (then the list index), s6 the sender (then the matched
// slot's view offset), s3 the slot searched, s0 the slot. A part index outside 0 to 5 is refused:
// the slot's data area holds six parts.
constexpr kit::frame_layout SHEET_PART_RECEIVE_FRAME{48, {
    {R_RA, 44}, {R_FP, 40}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32},
    {R_S7, 36}}};
KIT_ENTRIES(sheet_part_receive, inner(0x088fc88c), inner(0x088fc960), inner(0x088fc9b4),
            inner(0x088fc9f0), inner(0x088fca14), inner(0x088fca40), inner(0x088fcae4),
            inner(0x088fcb20), inner(0x088fcb4c), inner(0x088fcb78), inner(0x088fcb9c),
            inner(0x088fcbc8), inner(0x088fcbec), inner(0x088fcc18), inner(0x088fcc3c),
            inner(0x088fcc68), inner(0x088fcc94), inner(0x088fccb8), inner(0x088fccdc),
            inner(0x088fcd5c), inner(0x088fcd84), inner(0x088fcdd0), inner(0x088fcde4),
            inner(0x088fcdec), inner(0x088fcdf0), inner(0x088fce0c), inner(0x088fce44),
            inner(0x088fcf10));
KIT_BODY(sheet_part_receive) {
  KIT_BEGIN(sheet_part_receive);
  KIT_FRAME_OPEN(SHEET_PART_RECEIVE_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S6) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  reg(R_S7) = reg(R_A3);
  reg(R_S1) = reg(R_T0);
  reg(R_S2) = reg(R_T1);
  reg(R_FP) = reg(R_T2);
  if (reg(R_S1) >= PARTS) goto refused;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = game_state() + (GAME_STATE_OWN_PROFILE + RECORD_SHEET_KEY);
  reg(R_A2) = KEY_BYTES;
  KIT_CALL_NOADDR(1, memcmp);
  if (reg(R_V0) == 0) goto refused;
  reg(R_S3) = 0;
  reg(R_S0) = reg(R_S5);
  KIT_LABEL(0x088fc88c);  // the slot search: slot s3 compared
slot_search:
  reg(R_A0) = reg(R_S0) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_KEY;
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = KEY_BYTES;
  KIT_CALL_NOADDR(2, memcmp);
  if (reg(R_V0) != 0 || psp_load_u32(reg(R_S0) + LOBBY_LIST_WINDOW_PEER_SLOTS +
                                     RECEIVED_PROFILE_SLOT_ID) != reg(R_S2))
    goto slot_no_match;
  // The transfer's slot.
  reg(R_S6) = kit::mul(RECEIVED_PROFILE_SLOT_SIZE, reg(R_S3));
  reg(R_S2) = reg(R_S6);
  reg(R_S6) = reg(R_S5) + reg(R_S6);
  reg(R_S0) = reg(R_S6) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_PARTS;
  if ((psp_load_u16(reg(R_S0)) & RECEIVED_PROFILE_SLOT_ALL_PARTS) ==
      RECEIVED_PROFILE_SLOT_ALL_PARTS)
    goto refused;
  if (reg(R_S1) == 0) psp_store_u16(reg(R_S0), 0);
  psp_store_u16(reg(R_S0), psp_load_u16(reg(R_S0)) | kit::sll(1, reg(R_S1)));
  reg(R_A0) = reg(R_S6) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_SHEET +
              kit::mul(PART_BYTES, reg(R_S1));
  reg(R_A1) = reg(R_S7);
  reg(R_A2) = part_bytes(reg(R_S1));
  KIT_CALL_NOADDR(3, memcpy);
  psp_store_u16(reg(R_S6) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_TIMER,
                PART_FRAMES);
  if ((psp_load_u16(reg(R_S6) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_PARTS) &
       RECEIVED_PROFILE_SLOT_ALL_PARTS) != RECEIVED_PROFILE_SLOT_ALL_PARTS) {
    reg(R_V0) = 0x10000;
    goto pending;
  }
  // Complete: the list entry with the sheet's key.
  reg(R_S0) = reg(R_S6) + LOBBY_LIST_WINDOW_PEER_SLOTS;
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x088fc960);  // the list search
list_search:
  reg(R_A0) = game_state() + GAME_STATE_SHEETS + reg(R_S1) + RECORD_SHEET_KEY;
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = KEY_BYTES;
  KIT_CALL_NOADDR(4, memcmp);
  if (reg(R_V0) != 0) goto list_next;
  // Entry s2 replaced member by member; its gap bytes stay.
  reg(R_V0) = game_state() + GAME_STATE_SHEETS + reg(R_S1);
  RECEIVE_LOOP(0x088fc9b4, 0, 2, 9, R_A3, R_A2, R_A1);
  RECEIVE_BYTES(18, 4);
  RECEIVE_LOOP(0x088fc9f0, 22, 2, 5, R_A2, R_A1, R_A0);
  RECEIVE_LOOP(0x088fca14, 32, 2, 7, R_A2, R_A1, R_A0);
  RECEIVE_BYTES(48, 4);
  RECEIVE_LOOP(0x088fca40, 52, 2, 49, R_A3, R_A2, R_A1);
  RECEIVE_BYTES(150, 3);
  RECEIVE_BYTES(154, 42);
  RECEIVE_LOOP(0x088fcae4, 196, 2, 63, R_A3, R_A2, R_A1);
  RECEIVE_BYTES(328, 8);
  RECEIVE_LOOP(0x088fcb20, 336, 4, 62, R_A3, R_A2, R_A1);
  RECEIVE_LOOP(0x088fcb4c, 584, 2, 4, R_A3, R_A2, R_A1);
  RECEIVE_LOOP(0x088fcb78, 592, 4, 23, R_A2, R_A1, R_A0);
  RECEIVE_LOOP(0x088fcb9c, 684, 8, 50, R_A3, R_A2, R_A1);
  RECEIVE_LOOP(0x088fcbc8, 1084, 4, 23, R_A2, R_A1, R_A0);
  RECEIVE_LOOP(0x088fcbec, 1176, 8, 50, R_A3, R_A2, R_A1);
  RECEIVE_LOOP(0x088fcc18, 1576, 2, 11, R_A2, R_A1, R_A0);
  RECEIVE_LOOP(0x088fcc3c, 1600, 8, 170, R_A3, R_A2, R_A1);
  RECEIVE_LOOP(0x088fcc68, 2960, 8, 104, R_A3, R_A2, R_A1);
  RECEIVE_LOOP(0x088fcc94, 3792, 4, 35, R_A2, R_A1, R_A0);
  RECEIVE_LOOP(0x088fccb8, 3932, 4, 35, R_A2, R_A1, R_A0);
  RECEIVE_LOOP(0x088fccdc, 4072, 4, 35, R_A2, R_A1, R_A0);
  RECEIVE_BYTES(4212, 4);
  reg(R_A0) = game_state();
  reg(R_A1) = game_state() + GAME_STATE_SHEET_TAGS + kit::mul(RECORD_SHEET_TAG_SIZE, reg(R_S2));
  KIT_CALL_NOADDR(5, date_stamp_local_today);
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(6, record_sheet_peer_marks_apply);
  psp_store_u8(reg(R_S5) + LOBBY_LIST_WINDOW_VIEW_READY, 0);
  psp_store_u16(reg(R_S0) + RECEIVED_PROFILE_SLOT_PARTS, 0);
  reg(R_V0) = STORED;
  goto done;
list_next:
  KIT_LABEL(0x088fcd5c);  // the next list entry; none with the key: dropped or held
  reg(R_S1) = reg(R_S1) + RECORD_SHEET_SIZE;
  reg(R_S2) = reg(R_S2) + 1;
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(RECORD_SHEET_ENTRIES)) goto list_search;
  if (reg(R_FP) != 0) {
    psp_store_u16(reg(R_S0) + RECEIVED_PROFILE_SLOT_PARTS, 0);
    goto refused;
  }
  reg(R_S0) = reg(R_S6) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_KEY;
  reg(R_S1) = reg(R_S5);
  reg(R_S2) = 0;
  KIT_LABEL(0x088fcd84);  // older complete slots with the same key freed
  for (; reg(R_S2) < RECEIVED_PROFILE_SLOT_COUNT;
       reg(R_S2) = reg(R_S2) + 1, reg(R_S1) = reg(R_S1) + RECEIVED_PROFILE_SLOT_SIZE) {
    if (reg(R_S2) == reg(R_S3)) continue;
    reg(R_A0) = reg(R_S1) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_KEY;
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = KEY_BYTES;
    KIT_CALL_NOADDR(7, memcmp);
    if (reg(R_V0) == 0 &&
        (psp_load_u16(reg(R_S1) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_PARTS) &
         RECEIVED_PROFILE_SLOT_ALL_PARTS) == RECEIVED_PROFILE_SLOT_ALL_PARTS) {
      psp_store_u16(reg(R_S1) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_PARTS, 0);
    }
  }
  reg(R_V0) = 0x10000;
pending:
  KIT_LABEL(0x088fcdd0);  // a transfer pending or a sheet held: result 2
  psp_store_u8(reg(R_S5) + kit::sub(reg(R_V0), 0x10000 - LOBBY_LIST_WINDOW_BOX_FLAG), 1);
  reg(R_V0) = ACCEPTED;
  goto done;
refused:
  KIT_LABEL(0x088fcde4);  // result 0
  reg(R_V0) = REFUSED;
  goto done;
slot_no_match:
  KIT_LABEL(0x088fcdec);  // the next slot
  reg(R_S3) = reg(R_S3) + 1;
  KIT_LABEL(0x088fcdf0);
  reg(R_S0) = reg(R_S0) + RECEIVED_PROFILE_SLOT_SIZE;
  if (kit::as_signed(reg(R_S3)) < kit::as_signed(RECEIVED_PROFILE_SLOT_COUNT)) goto slot_search;
  reg(R_A2) = reg(R_S5) + LOBBY_LIST_WINDOW_PEER_SLOTS;
  reg(R_A1) = 0;
  reg(R_A0) = 0;
  reg(R_V1) = RECEIVED_PROFILE_SLOT_ALL_PARTS;
  KIT_LABEL(0x088fce0c);  // the complete slots counted
  for (; reg(R_A0) < RECEIVED_PROFILE_SLOT_COUNT;
       reg(R_A0) = reg(R_A0) + 1, reg(R_A2) = reg(R_A2) + RECEIVED_PROFILE_SLOT_SIZE) {
    if ((psp_load_u16(reg(R_A2) + RECEIVED_PROFILE_SLOT_PARTS) & reg(R_V1)) == reg(R_V1))
      reg(R_A1) = reg(R_A1) + 1;
  }
  reg(R_A0) = 0;
  KIT_LABEL(0x088fce44);  // a free slot for a new transfer
  for (; reg(R_A0) < RECEIVED_PROFILE_SLOT_COUNT; reg(R_A0) = reg(R_A0) + 1) {
    reg(R_V1) = reg(R_S5) + kit::mul(RECEIVED_PROFILE_SLOT_SIZE, reg(R_A0));
    if ((psp_load_u16(reg(R_V1) + LOBBY_LIST_WINDOW_PEER_SLOTS + RECEIVED_PROFILE_SLOT_PARTS) &
         RECEIVED_PROFILE_SLOT_ALL_PARTS) == 0)
      break;
  }
  if (reg(R_A0) >= RECEIVED_PROFILE_SLOT_COUNT) {
    reg(R_V0) = NO_SLOT;
    goto done;
  }
  reg(R_S0) = reg(R_V1) + LOBBY_LIST_WINDOW_PEER_SLOTS;
  if (reg(R_S1) == 0) psp_store_u16(reg(R_S0) + RECEIVED_PROFILE_SLOT_PARTS, 0);
  psp_store_u16(reg(R_S0) + RECEIVED_PROFILE_SLOT_PARTS,
                psp_load_u16(reg(R_S0) + RECEIVED_PROFILE_SLOT_PARTS) | kit::sll(1, reg(R_S1)));
  reg(R_A0) = reg(R_S0) + RECEIVED_PROFILE_SLOT_KEY;
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = KEY_BYTES;
  KIT_CALL_NOADDR(8, memcpy);
  reg(R_A0) = reg(R_S0) + RECEIVED_PROFILE_SLOT_SENDER;
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = ADDRESS_BYTES;
  KIT_CALL_NOADDR(9, memcpy);
  psp_store_u32(reg(R_S0) + RECEIVED_PROFILE_SLOT_ID, reg(R_S2));
  psp_store_u16(reg(R_S0) + RECEIVED_PROFILE_SLOT_TIMER, PART_FRAMES);
  reg(R_A0) = reg(R_S0) + RECEIVED_PROFILE_SLOT_SHEET + kit::mul(PART_BYTES, reg(R_S1));
  reg(R_A1) = reg(R_S7);
  reg(R_A2) = part_bytes(reg(R_S1));
  KIT_CALL_NOADDR(10, memcpy);
  reg(R_V0) = ACCEPTED;
done:
  KIT_LABEL(0x088fcf10);  // the end
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
