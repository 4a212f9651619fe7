// The posters of the load machine: bank loads into voice channels (a list of files for one
// channel, a range of bank-set slots, one slot) with the table of wanted bank-set slots, and
// music-file loads into one music slot or the group of slots 18 to 20. A poster first brings
// the channel or the slots into the wanted state and only then looks at load_req_state: while a
// load is pending it posts nothing.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_fetch.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {
namespace {

constexpr u32 NO_FILE = 0xFFFF;
constexpr u32 LIBRARY_BUFFER_SIZES = 1;  // the row of the library's size table for channel buffers
constexpr u32 BANK_SET_BANK = 1;         // the bank of the bank-set loads
constexpr u32 GROUP_SLOT_COUNT = 3;

u32& reg(u32 r) { return kit::reg(r); }
u32 layer() { return psp_load_u32(VOICE_LAYER_PTR); }
u32 table() { return psp_load_u32(MUSIC_TABLE_PTR); }
u32 load_state(u32 manager) { return psp_load_u32(manager + SOUND_MANAGER_LOAD_REQ_STATE); }
// The request's stack argument, the minimum sizes (0 none), at the caller's sp+0.
constexpr u32 FRAME_MINIMUM_SIZES = 48;
u32 bank_slot_count() { return kit::sext16(psp_load_u16(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_SOUND_BANKS)); }

// Stores slot i of a slot table (at `slots`).
void slot_store(u32 slots, u32 i, u32 header, u32 data, u32 third, u32 channel, u32 tag) {
  psp_store_u16(slots + SOUND_BANK_SET_REQUEST_HEADER_IDS + 2 * i, static_cast<u16>(header));
  psp_store_u16(slots + SOUND_BANK_SET_REQUEST_DATA_IDS + 2 * i, static_cast<u16>(data));
  psp_store_u16(slots + SOUND_BANK_SET_REQUEST_THIRD_IDS + 2 * i, static_cast<u16>(third));
  psp_store_u16(slots + SOUND_BANK_SET_REQUEST_CHANNELS + 2 * i, static_cast<u16>(channel));
  psp_store_u8(slots + SOUND_BANK_SET_REQUEST_TAGS + i, static_cast<u8>(tag));
}

}  // namespace

// Releases voice channel CH (an expression the body can evaluate again) when it is busy: started,
// or holding any of its three files (all three ids are asked for). The verdict waits in the frame
// word sp+BUSY across the calls. Uses the synthetic sites N1 to N6.
#define CHANNEL_RELEASE(N, CH, BUSY)                                                        \
  do {                                                                                      \
    reg(R_A0) = layer();                                                                    \
    reg(R_A1) = (CH);                                                                       \
    KIT_CALL_NOADDR(N##1, voice_channel_started);                                           \
    if ((reg(R_V0) & 0xFF) == 1) {                                                          \
      psp_store_u32(reg(R_SP) + (BUSY), 1);                                                 \
    } else {                                                                                \
      psp_store_u32(reg(R_SP) + (BUSY), 0);                                                 \
      reg(R_A0) = layer();                                                                  \
      reg(R_A1) = (CH);                                                                     \
      KIT_CALL_NOADDR(N##2, voice_channel_id_a_get);                                        \
      if ((reg(R_V0) & 0xFFFF) != NO_FILE) psp_store_u32(reg(R_SP) + (BUSY), 1);            \
      reg(R_A0) = layer();                                                                  \
      reg(R_A1) = (CH);                                                                     \
      KIT_CALL_NOADDR(N##3, voice_channel_id_c_get);                                        \
      if ((reg(R_V0) & 0xFFFF) != NO_FILE) psp_store_u32(reg(R_SP) + (BUSY), 1);            \
      reg(R_A0) = layer();                                                                  \
      reg(R_A1) = (CH);                                                                     \
      KIT_CALL_NOADDR(N##4, voice_channel_id_b_get);                                        \
      if ((reg(R_V0) & 0xFFFF) != NO_FILE) psp_store_u32(reg(R_SP) + (BUSY), 1);            \
    }                                                                                       \
    if (psp_load_u32(reg(R_SP) + (BUSY)) != 0) {                                            \
      reg(R_A0) = layer();                                                                  \
      reg(R_A1) = (CH);                                                                     \
      reg(R_A2) = 0;                                                                        \
      KIT_CALL_NOADDR(N##5, voice_channel_toggle);                                          \
      reg(R_A0) = layer();                                                                  \
      reg(R_A1) = (CH);                                                                     \
      KIT_CALL_NOADDR(N##6, voice_channel_ids_clear);                                       \
    }                                                                                       \
  } while (0)

// 0x08880a70 sound_voice_request: a0 = manager, a1 = channel, a2 = count u16 header ids, a3 =
// count u16 data ids, t0 = third file id, t1 = count (0..4); v0 = 1 when posted (load state 3),
// 0 when a load was pending. The channel is released first in either case. The copy runs eight
// entries a pass from 0x08880bd4 while eight remain, then one a pass from 0x08880c88, with t2 =
// entry and s2, s3 the id lists. 32-byte frame, ra at +28, s5 (count) at +24, s4 (third) at +20,
// s3 at +16, s2 at +12, s1 (channel) at +8, s0 (manager) at +4, the release's verdict at +0.
constexpr kit::frame_layout SOUND_VOICE_REQUEST_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(sound_voice_request, inner(0x08880bd4), inner(0x08880c88));
KIT_BODY(sound_voice_request) {
  KIT_BEGIN(sound_voice_request);
  KIT_FRAME_OPEN(SOUND_VOICE_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  CHANNEL_RELEASE(1, reg(R_S1), 0);
  reg(R_V0) = 0;
  if (load_state(reg(R_S0)) == 0) {
    reg(R_T2) = 0;
    KIT_LABEL(0x08880bd4);
    for (; !kit::slt(reg(R_S5), kit::add(reg(R_T2), 8)); reg(R_T2) = reg(R_T2) + 8) {
      for (u32 k = 0; k < 8; ++k) {
        const u32 i = reg(R_T2) + k;
        psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_LIST_HEADER_IDS + 2 * i, psp_load_u16(reg(R_S2) + 2 * i));
        psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_LIST_DATA_IDS + 2 * i, psp_load_u16(reg(R_S3) + 2 * i));
      }
    }
    KIT_LABEL(0x08880c88);
    for (; kit::slt(reg(R_T2), reg(R_S5)); reg(R_T2) = reg(R_T2) + 1) {
      psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_LIST_HEADER_IDS + 2 * reg(R_T2), psp_load_u16(reg(R_S2) + 2 * reg(R_T2)));
      psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_LIST_DATA_IDS + 2 * reg(R_T2), psp_load_u16(reg(R_S3) + 2 * reg(R_T2)));
    }
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_LIST_CHANNEL, static_cast<u16>(reg(R_S1)));
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_LIST_THIRD_ID, static_cast<u16>(reg(R_S4)));
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_LOAD_LIST_COUNT, reg(R_S5));
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE, 3);
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08880cf8 voice_slot_clear: a0 = manager, a1 = slot. Empties the slot in the request and in
// the wanted set; clearing slot 0 also marks the request's range empty.
KIT_BODY(voice_slot_clear) {
  KIT_ENTER(voice_slot_clear);
  const u32 m = reg(R_A0);
  const u32 i = reg(R_A1);
  slot_store(m + SOUND_MANAGER_BANK_SET_REQUEST, i, NO_FILE, NO_FILE, NO_FILE, 0, 0);
  if (i == 0) {
    psp_store_u32(m + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT, 0xFFFFFFFF);
    psp_store_u32(m + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST, 0xFFFFFFFF);
  }
  slot_store(m + SOUND_MANAGER_BANK_SET_WANTED, i, NO_FILE, NO_FILE, NO_FILE, 0, 0);
  KIT_RETURN();
}

// 0x08880d64 voice_slot_set: a0 = manager, a1 = channel, a2 = header id, a3 = data id, t0 = third
// id, t1 = tag byte, t2 = slot; enters the slot in the wanted set.
KIT_BODY(voice_slot_set) {
  KIT_ENTER(voice_slot_set);
  slot_store(reg(R_A0) + SOUND_MANAGER_BANK_SET_WANTED, reg(R_T2), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_A1), reg(R_T1));
  KIT_RETURN();
}

// 0x08880d94 voice_slot_mark_duplicates: a0 = manager, a1 = four u16 ids of the caller, a2 =
// column (signed byte: 0 header, 1 data, 2 third ids). For every pair of slots i < j holding the
// same id in that column of the wanted set, entry j of a1 becomes none; v0 = 1 when an entry
// changed. A column outside 0..2 changes nothing. The outer loop (0x08880de4) runs with t0 = i,
// the inner (0x08880dfc) with t1 = j, and 0x08880e34 is the outer step; t2 = the column, v0 =
// changed.
KIT_ENTRIES(voice_slot_mark_duplicates, inner(0x08880de4), inner(0x08880dfc), inner(0x08880e34));
KIT_BODY(voice_slot_mark_duplicates) {
  KIT_BEGIN(voice_slot_mark_duplicates);
  reg(R_V0) = 0;
  if (kit::sext8(reg(R_A2)) > 2) KIT_RETURN();
  reg(R_T2) = reg(R_A0) + SOUND_MANAGER_BANK_SET_WANTED + 8 * kit::sext8(reg(R_A2));
  reg(R_T0) = 0;
  KIT_LABEL(0x08880de4);
  for (; kit::slt(reg(R_T0), SOUND_BANK_SET_REQUEST_SLOT_COUNT - 1);) {
    reg(R_T1) = reg(R_T0) + 1;
    KIT_LABEL(0x08880dfc);
    for (; kit::slt(reg(R_T1), SOUND_BANK_SET_REQUEST_SLOT_COUNT); reg(R_T1) = reg(R_T1) + 1) {
      if (psp_load_u16(reg(R_T2) + 2 * reg(R_T0)) == psp_load_u16(reg(R_T2) + 2 * reg(R_T1)) &&
          psp_load_u16(reg(R_A1) + 2 * reg(R_T1)) != NO_FILE) {
        psp_store_u16(reg(R_A1) + 2 * reg(R_T1), NO_FILE);
        reg(R_V0) = 1;
      }
    }
    KIT_LABEL(0x08880e34);
    reg(R_T0) = reg(R_T0) + 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08880e50 voice_slots_load_request: a0 = manager, a1 = four s32 channels, a2, a3, t0 = four
// u16 header, data and third ids, t1 = four tag bytes, t2 = slot count (the range ends before
// it), the caller's sp+0 = four u32 minimum buffer sizes or 0. For each slot from
// bank_slot_count: release its channel, record the buffer size its data file needs, and copy it
// into the request while no load is pending; then post load state 4 and lay the range's
// channels out in bank 1. The slot loop (0x08880edc) runs with s7 = slot and the arguments in s0
// to s6; 0x08881064 is the step after it. 48-byte frame, ra at +40, s7..s0 at +36..+8, the
// release's verdict at +0.
constexpr kit::frame_layout VOICE_SLOTS_LOAD_REQUEST_FRAME{
    48, {{R_RA, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(voice_slots_load_request, inner(0x08880edc), inner(0x08881064));
KIT_BODY(voice_slots_load_request) {
  KIT_BEGIN(voice_slots_load_request);
  KIT_FRAME_OPEN(VOICE_SLOTS_LOAD_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = bank_slot_count();
#define MINIMUM_SIZES psp_load_u32(reg(R_SP) + FRAME_MINIMUM_SIZES)
#define SLOT_CHANNEL(i) psp_load_u32(reg(R_S1) + 4 * (i))
  KIT_LABEL(0x08880edc);
  for (; kit::slt(reg(R_S7), reg(R_S6)); reg(R_S7) = reg(R_S7) + 1) {
    CHANNEL_RELEASE(1, SLOT_CHANNEL(reg(R_S7)), 0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S3) + 2 * reg(R_S7));
    KIT_CALL_TO_NOADDR(2, file_system_operation(FILE_SYSTEM_VT_FILE_SIZE));
    if (MINIMUM_SIZES != 0 && psp_load_u32(MINIMUM_SIZES + 4 * reg(R_S7)) > reg(R_V0)) {
      reg(R_V0) = psp_load_u32(MINIMUM_SIZES + 4 * reg(R_S7));
    }
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = LIBRARY_BUFFER_SIZES;
    reg(R_A2) = SLOT_CHANNEL(reg(R_S7));
    KIT_CALL_NOADDR(3, sound_data_size_set);
    if (load_state(reg(R_S0)) == 0) {
      slot_store(reg(R_S0) + SOUND_MANAGER_BANK_SET_REQUEST, reg(R_S7), psp_load_u16(reg(R_S2) + 2 * reg(R_S7)),
                 psp_load_u16(reg(R_S3) + 2 * reg(R_S7)), psp_load_u16(reg(R_S4) + 2 * reg(R_S7)),
                 SLOT_CHANNEL(reg(R_S7)), psp_load_u8(reg(R_S5) + reg(R_S7)));
    }
  }
  KIT_LABEL(0x08881064);
  if (load_state(reg(R_S0)) == 0 && !kit::slt(reg(R_S6), 1)) {
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE, 4);
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT, reg(R_S6));
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST, bank_slot_count());
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = BANK_SET_BANK;
    reg(R_A2) = SLOT_CHANNEL(bank_slot_count());
    reg(R_A3) = SLOT_CHANNEL(reg(R_S6) - 1);
    KIT_CALL_NOADDR(4, sound_bank_activate_range);
  }
#undef SLOT_CHANNEL
#undef MINIMUM_SIZES
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08881114 voice_slot_load_request: a0 = manager, a1 = channel, a2 = header id, a3 = data id,
// t0 = third id, t1 = tag byte, t2 = slot. Releases the channel, then, while no load is pending,
// enters the slot in the request and posts load state 5 for it. 48-byte frame, ra at +40, s6..s0
// at +32..+8, the release's verdict at +0.
constexpr kit::frame_layout FRAME_OF_VOICE_SLOT_LOAD_REQUEST{
    48, {{R_RA, 40}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_BODY(voice_slot_load_request) {
  KIT_BEGIN(voice_slot_load_request);
  KIT_FRAME_OPEN(FRAME_OF_VOICE_SLOT_LOAD_REQUEST);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  CHANNEL_RELEASE(1, reg(R_S1), 0);
  if (load_state(reg(R_S0)) == 0) {
    slot_store(reg(R_S0) + SOUND_MANAGER_BANK_SET_REQUEST, reg(R_S6), reg(R_S2), reg(R_S3), reg(R_S4), reg(R_S1), reg(R_S5));
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE, 5);
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_SINGLE, reg(R_S6));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CHANNEL_RELEASE

// 0x08881438 sound_record_group_entry_clear: a0 = manager, a1 = group entry 0..2.
KIT_BODY(sound_record_group_entry_clear) {
  KIT_ENTER(sound_record_group_entry_clear);
  psp_store_u16(reg(R_A0) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 2 * reg(R_A1), NO_FILE);
  psp_store_u16(reg(R_A0) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS + 2 * reg(R_A1), 0);
  KIT_RETURN();
}

// 0x088813e0 sound_record_group_reset: a0 = manager; clears the three group entries and the
// group slots 18 to 20 whole. The loop (0x088813fc) runs with s0 = manager, s1 = entry. 16-byte
// frame, ra at +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout SOUND_RECORD_GROUP_RESET_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(sound_record_group_reset, inner(0x088813fc));
KIT_BODY(sound_record_group_reset) {
  KIT_BEGIN(sound_record_group_reset);
  KIT_FRAME_OPEN(SOUND_RECORD_GROUP_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088813fc);
  for (; kit::slt(reg(R_S1), GROUP_SLOT_COUNT); reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, sound_record_group_entry_clear);
    reg(R_A0) = table();
    reg(R_A1) = MUSIC_TABLE_GROUP_FIRST_SLOT + reg(R_S1);
    KIT_CALL_NOADDR(2, music_slot_clear);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088812b4 sound_record_update: a0 = manager, a1 = music slot, a2 = file id (0xFFFF none), a3
// = 1 to empty the three slots from a1 first, t0 = read mode byte; v0 = 1 when load state 1 was
// posted, 0 when a load was pending. A slot that already holds the file posts no file. The loop
// over the three slots (0x08881334) runs with s5 = i, 0x08881364 empties the one slot, and the
// posting step begins at 0x08881370 (the refusal's result) and 0x08881374 (the state test);
// throughout s0 = manager, s1 = slot, s2 = file, s3 = flag, s4 = mode. 32-byte frame, ra at
// +24, s5..s0 at +20..+0.
constexpr kit::frame_layout SOUND_RECORD_UPDATE_FRAME{
    32, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(sound_record_update, inner(0x08881334), inner(0x08881364), inner(0x08881370), inner(0x08881374));
KIT_BODY(sound_record_update) {
  KIT_BEGIN(sound_record_update);
  KIT_FRAME_OPEN(SOUND_RECORD_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_A0) = table();
  KIT_CALL_NOADDR(1, music_table_slot_file_get);
  if ((reg(R_V0) & 0xFFFF) == reg(R_S2)) {
    reg(R_S2) = NO_FILE;
  } else if (reg(R_S3) != 1) {
    KIT_LABEL(0x08881364);
    reg(R_A0) = table();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, music_slot_empty);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 19;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, sound_size_table_set);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 20;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, sound_size_table_set);
    reg(R_S5) = 0;
    KIT_LABEL(0x08881334);
    for (; kit::slt(reg(R_S5), GROUP_SLOT_COUNT); reg(R_S5) = reg(R_S5) + 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S5);
      KIT_CALL_NOADDR(5, sound_record_group_entry_clear);
      reg(R_A0) = table();
      reg(R_A1) = reg(R_S1) + reg(R_S5);
      KIT_CALL_NOADDR(6, music_slot_empty);
    }
  }
  KIT_LABEL(0x08881370);
  reg(R_V0) = 0;
  KIT_LABEL(0x08881374);
  if (load_state(reg(R_S0)) == 0) {
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_SLOT_INDEX, static_cast<u16>(reg(R_S1)));
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_SLOT_FILE, static_cast<u16>(reg(R_S2)));
    psp_store_u8(reg(R_S0) + SOUND_MANAGER_LOAD_SLOT_MODE, static_cast<u8>(reg(R_S4)));
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE, 1);
    if (reg(R_S3) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(7, music_slots_layout);
    }
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08881458 sound_record_group_request: a0 = manager, a1 = first slot b of the group, a2, a3,
// t0 = files for slots b, b+1, b+2 (0xFFFF none), t1 = read mode byte; v0 = 1 when load state 6
// was posted, 0 when a load was pending. Files 6590 and 6591 drop the third file and slot 20's
// capacity. The group is the run of files before the first none (all three when the first is
// none); each of its slots is emptied unless it holds its file, and, while no load is pending,
// entered with its capacity. The counting loop (0x088814e0) runs with t1 = pass; the loop over
// the entries (0x0888155c) with s2 = entry; the posting step is 0x08881600; throughout s0 =
// manager, s1 = b, s3 = mode, and the three files in the frame words sp+0, +4, +8. 32-byte
// frame, ra at +28, s3..s0 at +24..+12.
constexpr kit::frame_layout FRAME_OF_SOUND_RECORD_GROUP_REQUEST{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(sound_record_group_request, inner(0x088814e0), inner(0x0888155c), inner(0x08881600));
KIT_BODY(sound_record_group_request) {
  KIT_BEGIN(sound_record_group_request);
  KIT_FRAME_OPEN(FRAME_OF_SOUND_RECORD_GROUP_REQUEST);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S3) = reg(R_T1);
  psp_store_u32(reg(R_SP) + 0, reg(R_A2));
  psp_store_u32(reg(R_SP) + 4, reg(R_A3));
  psp_store_u32(reg(R_SP) + 8, reg(R_T0));
#define GROUP_FILE(i) psp_load_u32(reg(R_SP) + 4 * (i))
#define GROUP_COUNT psp_load_u32(reg(R_S0) + SOUND_MANAGER_RECORD_GROUP_COUNT)
  if (kit::sltu(GROUP_FILE(0) - 6590, 2)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 20;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, sound_size_table_set);
    psp_store_u32(reg(R_SP) + 8, NO_FILE);
  }
  psp_store_u32(reg(R_S0) + SOUND_MANAGER_RECORD_GROUP_COUNT, 0);
  reg(R_T1) = 0;
  KIT_LABEL(0x088814e0);
  for (; kit::slt(reg(R_T1), GROUP_SLOT_COUNT); reg(R_T1) = reg(R_T1) + 1) {
    if (GROUP_FILE(GROUP_COUNT) != NO_FILE) psp_store_u32(reg(R_S0) + SOUND_MANAGER_RECORD_GROUP_COUNT, GROUP_COUNT + 1);
  }
  if (GROUP_COUNT == 0) psp_store_u32(reg(R_S0) + SOUND_MANAGER_RECORD_GROUP_COUNT, GROUP_SLOT_COUNT);
  reg(R_S2) = 0;
  KIT_LABEL(0x0888155c);
  for (; kit::slt(reg(R_S2), GROUP_COUNT); reg(R_S2) = reg(R_S2) + 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, sound_record_group_entry_clear);
    reg(R_A0) = table();
    reg(R_A1) = reg(R_S1) + reg(R_S2);
    KIT_CALL_NOADDR(3, music_table_slot_file_get);
    if ((reg(R_V0) & 0xFFFF) != GROUP_FILE(reg(R_S2))) {
      reg(R_A0) = table();
      reg(R_A1) = reg(R_S1) + reg(R_S2);
      KIT_CALL_NOADDR(4, music_slot_empty);
    }
    if (load_state(reg(R_S0)) == 0) {
      psp_store_u16(reg(R_S0) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_SLOTS + 2 * reg(R_S2), static_cast<u16>(reg(R_S1) + reg(R_S2)));
      psp_store_u16(reg(R_S0) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_FILES + 2 * reg(R_S2), static_cast<u16>(GROUP_FILE(reg(R_S2))));
      if (GROUP_FILE(reg(R_S2)) != NO_FILE) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1) + reg(R_S2);
        reg(R_A2) = GROUP_FILE(reg(R_S2));
        KIT_CALL_NOADDR(5, sound_file_size);
        reg(R_A2) = reg(R_V0);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1) + reg(R_S2);
        KIT_CALL_NOADDR(6, sound_size_table_set);
      }
    }
  }
  KIT_LABEL(0x08881600);
  psp_store_u8(reg(R_S0) + SOUND_MANAGER_GROUP_REQUEST + SOUND_RECORD_GROUP_REQUEST_MODE, static_cast<u8>(reg(R_S3)));
  reg(R_V0) = 0;
  if (load_state(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE, 6);
    if (reg(R_S1) >= MUSIC_TABLE_GROUP_FIRST_SLOT && reg(R_S1) < MUSIC_TABLE_GROUP_FIRST_SLOT + GROUP_SLOT_COUNT) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1) - MUSIC_TABLE_GROUP_FIRST_SLOT + 2;  // the layout kinds 2, 3, 4
      KIT_CALL_NOADDR(7, music_slots_layout);
    }
    reg(R_V0) = 1;
  }
#undef GROUP_COUNT
#undef GROUP_FILE
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
