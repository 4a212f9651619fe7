// The SoundManager's load machine: the reset and busy queries, the per-frame step that runs one
// step of the pending load when the FileSystem has no read pending, the handlers that fill voice
// channels (one set of files, a list of headers and data files, a run of bank-set slots, one
// bank-set slot), and the music file sizes and slot capacities.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/sound_manager/sound_fetch.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {
namespace {

constexpr u32 READ_CLASS_MUSIC = 2;               // the FileSystem's read class of the music loads
constexpr u32 NO_FILE = 0xFFFF;
// File ids that always take their size from the FileSystem.
constexpr u32 SIZED_BY_FILE_SYSTEM[] = {6596, 6595, 6591, 6590};

u32& reg(u32 r) { return kit::reg(r); }
u32 layer() { return psp_load_u32(VOICE_LAYER_PTR); }
u32 step_of(u32 manager) { return psp_load_u32(manager + SOUND_MANAGER_LOAD_REQ_STEP); }
void step_next(u32 manager) { psp_store_u32(manager + SOUND_MANAGER_LOAD_REQ_STEP, step_of(manager) + 1); }

// The first bank-set slot of a state-4 step.
u32 bank_set_first(u32 manager) {
  if (psp_load_u32(manager + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_FIRST) == 0) return 0;
  return kit::sext16(psp_load_u16(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_SOUND_BANKS));
}

}  // namespace

// 0x08881824 sound_load_reset: a0 = manager; the machine is idle, its step 0.
KIT_BODY(sound_load_reset) {
  KIT_ENTER(sound_load_reset);
  psp_store_u32(reg(R_A0) + SOUND_MANAGER_LOAD_REQ_STATE, 0);
  psp_store_u32(reg(R_A0) + SOUND_MANAGER_LOAD_REQ_STEP, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x08881970 sound_load_busy: a0 = manager; v0 = 1 while a read is pending (status byte exactly
// 1) or a load is posted. 16-byte frame, ra at +4, s0 (manager) at +0.
KIT_BODY(sound_load_busy) {
  KIT_BEGIN(sound_load_busy);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(1, file_system_operation(FILE_SYSTEM_VT_IS_BUSY));
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 || psp_load_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088819d0 sound_load_busy_class2: as sound_load_busy with the status of read class 2.
// 16-byte frame, ra at +4, s0 (manager) at +0.
KIT_BODY(sound_load_busy_class2) {
  KIT_BEGIN(sound_load_busy_class2);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = READ_CLASS_MUSIC;
  KIT_CALL_TO_NOADDR(1, file_system_operation(FILE_SYSTEM_VT_TAG_PENDING));
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 || psp_load_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08881840 sound_load_frame: a0 = manager. A music step (states 1 and 6) when the music read
// class is idle, then a channel step (states 2 to 5) when no read at all is pending. 16-byte
// frame, ra at +4, s0 (manager) at +0.
KIT_BODY(sound_load_frame) {
  KIT_BEGIN(sound_load_frame);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = READ_CLASS_MUSIC;
  KIT_CALL_TO_NOADDR(1, file_system_operation(FILE_SYSTEM_VT_TAG_PENDING));
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    if (psp_load_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE) == 6) {
      KIT_CALL_NOADDR(2, sound_load_music_group);
    } else if (psp_load_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE) == 1) {
      KIT_CALL_NOADDR(3, sound_load_music_file);
    }
  }
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(4, file_system_operation(FILE_SYSTEM_VT_IS_BUSY));
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S0);
    const u32 state = psp_load_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE);
    if (state == 5) {
      KIT_CALL_NOADDR(5, sound_load_bank_set_slot);
    } else if (state == 4) {
      KIT_CALL_NOADDR(6, sound_load_bank_set);
    } else if (state == 3) {
      KIT_CALL_NOADDR(7, sound_load_channel_list);
    } else if (state == 2) {
      KIT_CALL_NOADDR(8, sound_load_channel_files);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08881a30 sound_load_channel_files: a0 = manager; one step of load state 2 (header into the
// channel's data buffer, third file into its second buffer, then the data file into its work
// buffer at the size the header states). 32-byte frame, ra at +28, s3 (work buffer) at +12, s2
// (header buffer, then size) at +8, s1 (channel) at +4, s0 (manager) at +0.
constexpr kit::frame_layout SOUND_LOAD_CHANNEL_FILES_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(sound_load_channel_files) {
  KIT_BEGIN(sound_load_channel_files);
  KIT_FRAME_OPEN(SOUND_LOAD_CHANNEL_FILES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_CHANNEL));
#define REQUEST_ID(field) psp_load_u16(reg(R_S0) + (field))
  if (step_of(reg(R_S0)) == 0) {
    if (REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_A) != NO_FILE) {
      KIT_CALL_NOADDR_WITH(1, voice_channel_data_get, layer(), reg(R_S1));
      reg(R_S2) = reg(R_V0);
      SOUND_FETCH(1, REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_A), reg(R_S2), WHOLE_FILE, 0);
    }
    if (REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_C) != NO_FILE) {
      KIT_CALL_NOADDR_WITH(2, voice_channel_data_b_get, layer(), reg(R_S1));
      SOUND_READ(3, REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_C), reg(R_V0), WHOLE_FILE, 0);
    }
    step_next(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_A) != NO_FILE) {
      reg(R_A2) = REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_A);
      KIT_CALL_NOADDR_WITH(4, voice_channel_id_a_set, layer(), reg(R_S1));
    }
    if (REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_C) != NO_FILE) {
      reg(R_A2) = REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_C);
      KIT_CALL_NOADDR_WITH(5, voice_channel_id_b_set, layer(), reg(R_S1));
    }
    if (REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_B) != NO_FILE) {
      KIT_CALL_NOADDR_WITH(6, voice_channel_data_get, layer(), reg(R_S1));
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = layer();
      KIT_CALL_NOADDR(7, voice_driver_query);
      reg(R_S2) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(8, voice_channel_work_address_get, layer(), reg(R_S1));
      reg(R_S3) = reg(R_V0);
      SOUND_FETCH(2, REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_B), reg(R_S3), reg(R_S2), 0);
    }
    step_next(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 2) {
    if (REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_B) != NO_FILE) {
      reg(R_A2) = REQUEST_ID(SOUND_MANAGER_LOAD_REQ_ID_B);
      KIT_CALL_NOADDR_WITH(9, voice_channel_id_c_set, layer(), reg(R_S1));
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, sound_load_reset);
  }
#undef REQUEST_ID
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08881ce0 sound_load_channel_list: a0 = manager; one step of load state 3. Step 0 places the
// headers end to end in the channel's work buffer, step 1 starts the channel on them and loads
// the data files over them, step 2 the third file, step 3 records it. The loops of steps 0
// (0x08881d70: s3 = i, s1 = request + 2i, s0 = request + 4i, s2 = destination) and 1
// (0x08881e68: s0 = i, s2 = request + 2i, s3 = request + 4i, s1 = destination) run with s5 =
// the request and s6 = the manager; s4 holds a data file's size across its fetch. 32-byte
// frame, ra at +28, s6 at +24, s5 at +20, s4 at +16, s3 at +12, s2 at +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout SOUND_LOAD_CHANNEL_LIST_FRAME{
    32, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(sound_load_channel_list, inner(0x08881d70), inner(0x08881e68));
KIT_BODY(sound_load_channel_list) {
  KIT_BEGIN(sound_load_channel_list);
  KIT_FRAME_OPEN(SOUND_LOAD_CHANNEL_LIST_FRAME);
  reg(R_S6) = reg(R_A0);
  reg(R_S5) = reg(R_S6) + SOUND_MANAGER_LOAD_LIST_HEADER_IDS;
#define LIST_FIELD(offset) (reg(R_S5) + ((offset) - SOUND_MANAGER_LOAD_LIST_HEADER_IDS))
#define LIST_CHANNEL kit::sext16(psp_load_u16(LIST_FIELD(SOUND_MANAGER_LOAD_LIST_CHANNEL)))
#define LIST_COUNT psp_load_u32(LIST_FIELD(SOUND_MANAGER_LOAD_LIST_COUNT))
  if (step_of(reg(R_S6)) == 0) {
    KIT_CALL_NOADDR_WITH(1, voice_channel_work_address_get, layer(), LIST_CHANNEL);
    reg(R_S2) = reg(R_V0);
    if (kit::slt(LIST_COUNT, 1)) {
      step_next(reg(R_S6));
    } else {
      reg(R_S3) = 0;
      reg(R_S1) = reg(R_S5);
      reg(R_S0) = reg(R_S5);
      KIT_LABEL(0x08881d70);
      do {
        reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
        reg(R_A1) = psp_load_u16(reg(R_S1));
        KIT_CALL_NOADDR(2, file_cache_find);
        if (reg(R_V0) != FILE_CACHE_NONE) {
          psp_store_u32(reg(R_S0) + (SOUND_MANAGER_LOAD_LIST_HEADERS - SOUND_MANAGER_LOAD_LIST_HEADER_IDS), reg(R_S2));
          reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
          reg(R_A1) = reg(R_S2);
          reg(R_A2) = reg(R_V0);
          reg(R_A3) = WHOLE_FILE;
          KIT_CALL_NOADDR(3, file_cache_copy);
          reg(R_S2) = kit::add(reg(R_S2), reg(R_V0));
        } else {
          SOUND_READ(4, psp_load_u16(reg(R_S1)), reg(R_S2), WHOLE_FILE, 0);
          psp_store_u32(reg(R_S0) + (SOUND_MANAGER_LOAD_LIST_HEADERS - SOUND_MANAGER_LOAD_LIST_HEADER_IDS), reg(R_S2));
          reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
          reg(R_A1) = psp_load_u16(reg(R_S1));
          KIT_CALL_TO_NOADDR(5, file_system_operation(FILE_SYSTEM_VT_FILE_SIZE));
          reg(R_S2) = kit::add(reg(R_S2), reg(R_V0));
        }
        reg(R_S3) = reg(R_S3) + 1;
        reg(R_S1) = reg(R_S1) + 2;
        reg(R_S0) = reg(R_S0) + 4;
      } while (kit::slt(reg(R_S3), LIST_COUNT));
      step_next(reg(R_S6));
    }
  } else if (step_of(reg(R_S6)) == 1) {
    reg(R_A2) = LIST_FIELD(SOUND_MANAGER_LOAD_LIST_HEADERS);
    reg(R_A3) = LIST_COUNT;
    KIT_CALL_NOADDR_WITH(6, voice_channel_start, layer(), LIST_CHANNEL);
    reg(R_A2) = psp_load_u16(reg(R_S5));
    KIT_CALL_NOADDR_WITH(7, voice_channel_id_a_set, layer(), LIST_CHANNEL);
    reg(R_S1) = psp_load_u32(LIST_FIELD(SOUND_MANAGER_LOAD_LIST_HEADERS));
    if (kit::slt(LIST_COUNT, 1)) {
      step_next(reg(R_S6));
    } else {
      reg(R_S0) = 0;
      reg(R_S2) = reg(R_S5);
      reg(R_S3) = reg(R_S5);
      KIT_LABEL(0x08881e68);
      do {
        reg(R_A1) = psp_load_u32(reg(R_S3) + (SOUND_MANAGER_LOAD_LIST_HEADERS - SOUND_MANAGER_LOAD_LIST_HEADER_IDS));
        reg(R_A0) = layer();
        KIT_CALL_NOADDR(8, voice_driver_query);
        reg(R_S4) = reg(R_V0);
        reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
        reg(R_A1) = psp_load_u16(reg(R_S2) + (SOUND_MANAGER_LOAD_LIST_DATA_IDS - SOUND_MANAGER_LOAD_LIST_HEADER_IDS));
        KIT_CALL_NOADDR(9, file_cache_find);
        if (reg(R_V0) == FILE_CACHE_NONE) {
          SOUND_READ(10, psp_load_u16(reg(R_S2) + (SOUND_MANAGER_LOAD_LIST_DATA_IDS - SOUND_MANAGER_LOAD_LIST_HEADER_IDS)), reg(R_S1),
                     reg(R_S4), 0);
          reg(R_S1) = kit::add(reg(R_S1), reg(R_S4));
        } else {
          reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
          reg(R_A1) = reg(R_S1);
          reg(R_A2) = reg(R_V0);
          reg(R_A3) = WHOLE_FILE;
          KIT_CALL_NOADDR(11, file_cache_copy);
          reg(R_S1) = kit::add(reg(R_S1), reg(R_V0));
        }
        reg(R_S0) = reg(R_S0) + 1;
        reg(R_S2) = reg(R_S2) + 2;
        reg(R_S3) = reg(R_S3) + 4;
      } while (kit::slt(reg(R_S0), LIST_COUNT));
      step_next(reg(R_S6));
    }
  } else if (step_of(reg(R_S6)) == 2) {
    reg(R_A2) = psp_load_u16(LIST_FIELD(SOUND_MANAGER_LOAD_LIST_DATA_IDS));
    KIT_CALL_NOADDR_WITH(12, voice_channel_id_c_set, layer(), LIST_CHANNEL);
    KIT_CALL_NOADDR_WITH(13, voice_channel_data_b_get, layer(), LIST_CHANNEL);
    reg(R_S2) = reg(R_V0);
    SOUND_FETCH(5, psp_load_u16(LIST_FIELD(SOUND_MANAGER_LOAD_LIST_THIRD_ID)), reg(R_S2), WHOLE_FILE, 0);
    step_next(reg(R_S6));
  } else if (step_of(reg(R_S6)) == 3) {
    reg(R_A2) = psp_load_u16(LIST_FIELD(SOUND_MANAGER_LOAD_LIST_THIRD_ID));
    KIT_CALL_NOADDR_WITH(14, voice_channel_id_b_set, layer(), LIST_CHANNEL);
    reg(R_A0) = reg(R_S6);
    KIT_CALL_NOADDR(15, sound_load_reset);
  }
#undef LIST_COUNT
#undef LIST_CHANNEL
#undef LIST_FIELD
  KIT_FRAME_RETURN();
  KIT_END();
}

// Fields of bank-set slot i, from s4 = request + 2i (steps 0 and 1) or s3 (step 2).
#define SLOT_HEADER(p) psp_load_u16((p) + SOUND_BANK_SET_REQUEST_HEADER_IDS)
#define SLOT_DATA(p) psp_load_u16((p) + SOUND_BANK_SET_REQUEST_DATA_IDS)
#define SLOT_THIRD(p) psp_load_u16((p) + SOUND_BANK_SET_REQUEST_THIRD_IDS)
#define SLOT_CHANNEL(p) kit::sext16(psp_load_u16((p) + SOUND_BANK_SET_REQUEST_CHANNELS))

// 0x08882014 sound_load_bank_set: a0 = manager; one step of load state 4 over the bank-set slots
// from the first slot (read again in every step) up to the slot count: headers and third files,
// then the data files at their headers' sizes, then the data ids. The loops of steps 0
// (0x088820a0), 1 (0x08882210) and 2 (0x0888234c) run with s1 = manager, s2 = the request, s0 =
// slot i and the request + 2i in s4 (steps 0 and 1) or s3 (step 2); in steps 0 and 1 s3 holds a
// buffer and s5 a size across a fetch. 32-byte frame, ra at +28, s5 at +24, s4 at +20, s3 at
// +16, s2 at +12, s1 at +8, s0 at +4.
constexpr kit::frame_layout SOUND_LOAD_BANK_SET_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(sound_load_bank_set, inner(0x088820a0), inner(0x08882210), inner(0x0888234c));
KIT_BODY(sound_load_bank_set) {
  KIT_BEGIN(sound_load_bank_set);
  KIT_FRAME_OPEN(SOUND_LOAD_BANK_SET_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_S1) + SOUND_MANAGER_BANK_SET_REQUEST;
  reg(R_S0) = bank_set_first(reg(R_S1));
#define SLOT_COUNT psp_load_u32(reg(R_S1) + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_COUNT)
  if (step_of(reg(R_S1)) == 0) {
    reg(R_S4) = reg(R_S2) + 2 * reg(R_S0);
    KIT_LABEL(0x088820a0);
    for (; kit::slt(reg(R_S0), SLOT_COUNT); reg(R_S0) = reg(R_S0) + 1, reg(R_S4) = reg(R_S4) + 2) {
      if (SLOT_HEADER(reg(R_S4)) != NO_FILE) {
        KIT_CALL_NOADDR_WITH(1, voice_channel_data_get, layer(), SLOT_CHANNEL(reg(R_S4)));
        reg(R_S3) = reg(R_V0);
        SOUND_FETCH(1, SLOT_HEADER(reg(R_S4)), reg(R_S3), WHOLE_FILE, 0);
      }
      if (SLOT_THIRD(reg(R_S4)) != NO_FILE) {
        KIT_CALL_NOADDR_WITH(2, voice_channel_data_b_get, layer(), SLOT_CHANNEL(reg(R_S4)));
        reg(R_S3) = reg(R_V0);
        SOUND_FETCH(2, SLOT_THIRD(reg(R_S4)), reg(R_S3), WHOLE_FILE, 0);
      }
    }
    step_next(reg(R_S1));
  } else if (step_of(reg(R_S1)) == 1) {
    reg(R_S4) = reg(R_S2) + 2 * reg(R_S0);
    KIT_LABEL(0x08882210);
    for (; kit::slt(reg(R_S0), SLOT_COUNT); reg(R_S0) = reg(R_S0) + 1, reg(R_S4) = reg(R_S4) + 2) {
      if (SLOT_HEADER(reg(R_S4)) != NO_FILE) {
        reg(R_A2) = SLOT_HEADER(reg(R_S4));
        KIT_CALL_NOADDR_WITH(3, voice_channel_id_a_set, layer(), SLOT_CHANNEL(reg(R_S4)));
      }
      if (SLOT_THIRD(reg(R_S4)) != NO_FILE) {
        reg(R_A2) = SLOT_THIRD(reg(R_S4));
        KIT_CALL_NOADDR_WITH(4, voice_channel_id_b_set, layer(), SLOT_CHANNEL(reg(R_S4)));
      }
      KIT_CALL_NOADDR_WITH(5, voice_channel_data_get, layer(), SLOT_CHANNEL(reg(R_S4)));
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = layer();
      KIT_CALL_NOADDR(6, voice_driver_query);
      reg(R_S5) = reg(R_V0);
      if (SLOT_DATA(reg(R_S4)) != NO_FILE) {
        KIT_CALL_NOADDR_WITH(7, voice_channel_work_address_get, layer(), SLOT_CHANNEL(reg(R_S4)));
        reg(R_S3) = reg(R_V0);
        SOUND_FETCH(3, SLOT_DATA(reg(R_S4)), reg(R_S3), reg(R_S5), 0);
      }
    }
    step_next(reg(R_S1));
  } else if (step_of(reg(R_S1)) == 2) {
    reg(R_S3) = reg(R_S2) + 2 * reg(R_S0);
    KIT_LABEL(0x0888234c);
    for (; kit::slt(reg(R_S0), SLOT_COUNT); reg(R_S0) = reg(R_S0) + 1, reg(R_S3) = reg(R_S3) + 2) {
      if (SLOT_DATA(reg(R_S3)) != NO_FILE) {
        reg(R_A2) = SLOT_DATA(reg(R_S3));
        KIT_CALL_NOADDR_WITH(8, voice_channel_id_c_set, layer(), SLOT_CHANNEL(reg(R_S3)));
      }
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(9, sound_load_reset);
  }
#undef SLOT_COUNT
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088823b0 sound_load_bank_set_slot: a0 = manager; one step of load state 5 for the slot of
// the request, every file read from the FileSystem (never from the cache). 32-byte frame, ra at
// +28, s2 (size) at +8, s1 (request + 2k) at +4, s0 (manager) at +0.
constexpr kit::frame_layout SOUND_LOAD_BANK_SET_SLOT_FRAME{32, {{R_RA, 28}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(sound_load_bank_set_slot) {
  KIT_BEGIN(sound_load_bank_set_slot);
  KIT_FRAME_OPEN(SOUND_LOAD_BANK_SET_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_S0) + SOUND_MANAGER_BANK_SET_REQUEST + 2 * psp_load_u32(reg(R_S0) + SOUND_MANAGER_BANK_SET_REQUEST + SOUND_BANK_SET_REQUEST_SINGLE);
  if (step_of(reg(R_S0)) == 0) {
    if (SLOT_HEADER(reg(R_S1)) != NO_FILE) {
      KIT_CALL_NOADDR_WITH(1, voice_channel_data_get, layer(), SLOT_CHANNEL(reg(R_S1)));
      SOUND_READ(2, SLOT_HEADER(reg(R_S1)), reg(R_V0), WHOLE_FILE, 0);
    }
    if (SLOT_THIRD(reg(R_S1)) != NO_FILE) {
      KIT_CALL_NOADDR_WITH(3, voice_channel_data_b_get, layer(), SLOT_CHANNEL(reg(R_S1)));
      SOUND_READ(4, SLOT_THIRD(reg(R_S1)), reg(R_V0), WHOLE_FILE, 0);
    }
    step_next(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (SLOT_HEADER(reg(R_S1)) != NO_FILE) {
      reg(R_A2) = SLOT_HEADER(reg(R_S1));
      KIT_CALL_NOADDR_WITH(5, voice_channel_id_a_set, layer(), SLOT_CHANNEL(reg(R_S1)));
    }
    if (SLOT_THIRD(reg(R_S1)) != NO_FILE) {
      reg(R_A2) = SLOT_THIRD(reg(R_S1));
      KIT_CALL_NOADDR_WITH(6, voice_channel_id_b_set, layer(), SLOT_CHANNEL(reg(R_S1)));
    }
    KIT_CALL_NOADDR_WITH(7, voice_channel_data_get, layer(), SLOT_CHANNEL(reg(R_S1)));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = layer();
    KIT_CALL_NOADDR(8, voice_driver_query);
    reg(R_S2) = reg(R_V0);
    if (SLOT_DATA(reg(R_S1)) != NO_FILE) {
      KIT_CALL_NOADDR_WITH(9, voice_channel_work_address_get, layer(), SLOT_CHANNEL(reg(R_S1)));
      SOUND_READ(10, SLOT_DATA(reg(R_S1)), reg(R_V0), reg(R_S2), 0);
    }
    step_next(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 2) {
    if (SLOT_DATA(reg(R_S1)) != NO_FILE) {
      reg(R_A2) = SLOT_DATA(reg(R_S1));
      KIT_CALL_NOADDR_WITH(11, voice_channel_id_c_set, layer(), SLOT_CHANNEL(reg(R_S1)));
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, sound_load_reset);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SLOT_CHANNEL
#undef SLOT_THIRD
#undef SLOT_DATA
#undef SLOT_HEADER

// 0x088816ac sound_file_size: a1 = music slot, a2 = file id (a0 ignored); v0 = the file's size,
// from the area size table for the group slots in an area that has a row there (the last
// matching row), else from the FileSystem. The scan (0x08881788) runs with t1 = the row's key,
// t0 = the row + 4 x slot, t2 = rows scanned, t3 = 1 once a row matched (its value in v0), a1 =
// the area key, a2 = file id, a3 = the GameState; 0x088817dc is the return. 16-byte frame, ra at
// +12.
constexpr kit::frame_layout SOUND_FILE_SIZE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(sound_file_size, inner(0x08881788), inner(0x088817dc));
KIT_BODY(sound_file_size) {
  KIT_BEGIN(sound_file_size);
  KIT_FRAME_OPEN(SOUND_FILE_SIZE_FRAME);
  if (reg(R_A2) == SIZED_BY_FILE_SYSTEM[0] || reg(R_A2) == SIZED_BY_FILE_SYSTEM[1] ||
      reg(R_A2) == SIZED_BY_FILE_SYSTEM[2] || reg(R_A2) == SIZED_BY_FILE_SYSTEM[3]) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = reg(R_A2);
    KIT_CALL_TO_NOADDR(1, file_system_operation(FILE_SYSTEM_VT_FILE_SIZE));
  } else {
    reg(R_T0) = AREA_SIZE_TABLE + 4 * reg(R_A1);
    reg(R_A3) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_A3) + GAME_STATE_AREA_NUMBER);
    reg(R_A0) = 1;
    reg(R_T1) = AREA_SIZE_TABLE;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_LABEL(0x08881788);
    for (; kit::sltu(reg(R_T2), AREA_SIZE_ROW_COUNT); reg(R_T2) = reg(R_T2) + 1) {
      if (psp_load_u32(reg(R_T1)) == reg(R_A1)) {
        // The row's size for slot c is its word c - 17 (the sizes of slots 18 to 20 follow the key).
        reg(R_V0) = psp_load_u32(reg(R_T0) - 4 * (MUSIC_TABLE_GROUP_FIRST_SLOT - 1));
        reg(R_T3) = 1;
      }
      reg(R_T1) = reg(R_T1) + AREA_SIZE_ROW_SIZE;
      reg(R_T0) = reg(R_T0) + AREA_SIZE_ROW_SIZE;
    }
    if (reg(R_T3) == 0 || psp_load_u8(reg(R_A3) + GAME_STATE_MESSAGE_VARIANT) != 0) {
      reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
      reg(R_A1) = reg(R_A2) & 0xFFFF;
      KIT_CALL_TO_NOADDR(2, file_system_operation(FILE_SYSTEM_VT_FILE_SIZE));
    }
  }
  KIT_LABEL(0x088817dc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088817e8 sound_size_table_set: a0 = manager, a1 = music slot, a2 = capacity; stored in the
// current row of the music size table (no range test).
KIT_BODY(sound_size_table_set) {
  KIT_ENTER(sound_size_table_set);
  const u32 row = psp_load_u32(reg(R_A0) + SOUND_MANAGER_BANK_TABLE_ID);
  psp_store_u32(MUSIC_SIZE_TABLE + kit::mul(MUSIC_SIZE_ROW_SIZE, row) + 4 * reg(R_A1), reg(R_A2));
  KIT_RETURN();
}


}  // namespace game::eboot
