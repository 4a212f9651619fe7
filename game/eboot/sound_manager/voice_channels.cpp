// The VoiceLayer's channel table and bank: the channels' buffers and file ids, their reset on a
// bank change, their start through the sound library, and the channel load request that the
// manager's load machine serves.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/sound_manager.h"

namespace game::eboot {
namespace {

u32& reg(u32 r) { return kit::reg(r); }
u32 channel_of_args() { return voice_channel_record(reg(R_A0), reg(R_A1)); }

}  // namespace

// 0x0887fbc4 voice_channel_reset: a0 = VoiceLayer, a1 = channel. No buffers, no files, flags 0.
KIT_BODY(voice_channel_reset) {
  KIT_ENTER(voice_channel_reset);
  const u32 c = channel_of_args();
  psp_store_u32(c + VOICE_CHANNEL_DATA, 0);
  psp_store_u32(c + VOICE_CHANNEL_DATA_B, 0);
  psp_store_u32(c + VOICE_CHANNEL_WORK_ADDRESS, 0);
  psp_store_u16(c + VOICE_CHANNEL_ID_A, VOICE_CHANNEL_NO_FILE);
  psp_store_u16(c + VOICE_CHANNEL_ID_B, VOICE_CHANNEL_NO_FILE);
  psp_store_u16(c + VOICE_CHANNEL_ID_C, VOICE_CHANNEL_NO_FILE);
  psp_store_u16(c + VOICE_CHANNEL_FLAGS, 0);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0887fbf8 voice_channels_reset_all: a0 = VoiceLayer; resets channels 0 to 15. The loop
// (0x0887fc14 voice_channels_reset_loop) runs with s1 = VoiceLayer, s0 = channel. The tables give
// none of its call sites. 16-byte frame, ra at +8, s1 at +4, s0 at +0.
KIT_ENTRIES(voice_channels_reset_all, inner(0x0887fc14));
KIT_BODY(voice_channels_reset_all) {
  KIT_BEGIN(voice_channels_reset_all);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  KIT_LABEL(0x0887fc14);
  do {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, voice_channel_reset);
    reg(R_S0) = reg(R_S0) + 1;
  } while (kit::slt(reg(R_S0), VOICE_LAYER_CHANNEL_COUNT));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0887fc40 voice_channel_setup: a0 = VoiceLayer, a1 = channel, a2 = header buffer, a3 =
// third-file buffer. The data-file buffer lies at the library's offset for the channel in its
// work area; the library is handed the other two buffers. The tables give none of its call
// sites. 16-byte frame, ra at +12, s2 (record) at +8, s1 (channel) at +4, s0 (VoiceLayer) at +0.
KIT_BODY(voice_channel_setup) {
  KIT_BEGIN(voice_channel_setup);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = channel_of_args();
  psp_store_u32(reg(R_S2) + VOICE_CHANNEL_DATA, reg(R_A2));
  psp_store_u32(reg(R_S2) + VOICE_CHANNEL_DATA_B, reg(R_A3));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, snd_bank_part_offset);
  psp_store_u32(reg(R_S2) + VOICE_CHANNEL_WORK_ADDRESS, psp_load_u32(reg(R_S0) + VOICE_LAYER_WORK_AREA) + reg(R_V0));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_S2) + VOICE_CHANNEL_DATA);
  KIT_CALL_NOADDR(2, snd_bank_slot_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u32(reg(R_S2) + VOICE_CHANNEL_DATA_B);
  KIT_CALL_NOADDR(3, snd_table_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887fcbc voice_channel_id_a_set: a0 = VoiceLayer, a1 = channel, a2 = header file id.
KIT_BODY(voice_channel_id_a_set) {
  KIT_ENTER(voice_channel_id_a_set);
  psp_store_u16(channel_of_args() + VOICE_CHANNEL_ID_A, static_cast<u16>(reg(R_A2)));
  KIT_RETURN();
}

// 0x0887fcd4 voice_channel_id_b_set: a0 = VoiceLayer, a1 = channel, a2 = third file id.
KIT_BODY(voice_channel_id_b_set) {
  KIT_ENTER(voice_channel_id_b_set);
  psp_store_u16(channel_of_args() + VOICE_CHANNEL_ID_B, static_cast<u16>(reg(R_A2)));
  KIT_RETURN();
}

// 0x0887fcec voice_channel_id_c_set: a0 = VoiceLayer, a1 = channel, a2 = data file id.
KIT_BODY(voice_channel_id_c_set) {
  KIT_ENTER(voice_channel_id_c_set);
  psp_store_u16(channel_of_args() + VOICE_CHANNEL_ID_C, static_cast<u16>(reg(R_A2)));
  KIT_RETURN();
}

// 0x0887fd04 voice_channel_id_a_clear: a0 = VoiceLayer, a1 = channel. The header goes, and with
// it the started bit; the other flag bits stay.
KIT_BODY(voice_channel_id_a_clear) {
  KIT_ENTER(voice_channel_id_a_clear);
  const u32 c = channel_of_args();
  psp_store_u16(c + VOICE_CHANNEL_ID_A, VOICE_CHANNEL_NO_FILE);
  psp_store_u16(c + VOICE_CHANNEL_FLAGS, psp_load_u16(c + VOICE_CHANNEL_FLAGS) & ~VOICE_CHANNEL_STARTED & 0xFFFF);
  KIT_RETURN();
}

// 0x0887fd2c voice_channel_id_b_clear: a0 = VoiceLayer, a1 = channel.
KIT_BODY(voice_channel_id_b_clear) {
  KIT_ENTER(voice_channel_id_b_clear);
  psp_store_u16(channel_of_args() + VOICE_CHANNEL_ID_B, VOICE_CHANNEL_NO_FILE);
  KIT_RETURN();
}

// 0x0887fd48 voice_channel_id_c_clear: a0 = VoiceLayer, a1 = channel.
KIT_BODY(voice_channel_id_c_clear) {
  KIT_ENTER(voice_channel_id_c_clear);
  psp_store_u16(channel_of_args() + VOICE_CHANNEL_ID_C, VOICE_CHANNEL_NO_FILE);
  KIT_RETURN();
}

// 0x0887fd64 voice_channel_ids_clear: a0 = VoiceLayer, a1 = channel; clears the header, third
// and data ids in that order. The tables give none of its call sites. 16-byte frame, ra at +8,
// s1 (channel) at +4, s0 (VoiceLayer) at +0.
KIT_BODY(voice_channel_ids_clear) {
  KIT_BEGIN(voice_channel_ids_clear);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, voice_channel_id_a_clear);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, voice_channel_id_b_clear);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, voice_channel_id_c_clear);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887fdac voice_channel_data_get: a0 = VoiceLayer, a1 = channel; v0 = the header buffer.
KIT_BODY(voice_channel_data_get) {
  KIT_ENTER(voice_channel_data_get);
  reg(R_V0) = psp_load_u32(channel_of_args() + VOICE_CHANNEL_DATA);
  KIT_RETURN();
}

// 0x0887fdc4 voice_channel_data_b_get: a0 = VoiceLayer, a1 = channel; v0 = the third-file buffer.
KIT_BODY(voice_channel_data_b_get) {
  KIT_ENTER(voice_channel_data_b_get);
  reg(R_V0) = psp_load_u32(channel_of_args() + VOICE_CHANNEL_DATA_B);
  KIT_RETURN();
}

// 0x0887fddc voice_channel_work_address_get: a0 = VoiceLayer, a1 = channel; v0 = the data-file
// buffer.
KIT_BODY(voice_channel_work_address_get) {
  KIT_ENTER(voice_channel_work_address_get);
  reg(R_V0) = psp_load_u32(channel_of_args() + VOICE_CHANNEL_WORK_ADDRESS);
  KIT_RETURN();
}

// 0x0887fdf4 voice_channel_id_a_get: a0 = VoiceLayer, a1 = channel; v0 = the header file id.
KIT_BODY(voice_channel_id_a_get) {
  KIT_ENTER(voice_channel_id_a_get);
  reg(R_V0) = psp_load_u16(channel_of_args() + VOICE_CHANNEL_ID_A);
  KIT_RETURN();
}

// 0x0887fe0c voice_channel_id_b_get: a0 = VoiceLayer, a1 = channel; v0 = the third file id.
KIT_BODY(voice_channel_id_b_get) {
  KIT_ENTER(voice_channel_id_b_get);
  reg(R_V0) = psp_load_u16(channel_of_args() + VOICE_CHANNEL_ID_B);
  KIT_RETURN();
}

// 0x0887fe24 voice_channel_id_c_get: a0 = VoiceLayer, a1 = channel; v0 = the data file id.
KIT_BODY(voice_channel_id_c_get) {
  KIT_ENTER(voice_channel_id_c_get);
  reg(R_V0) = psp_load_u16(channel_of_args() + VOICE_CHANNEL_ID_C);
  KIT_RETURN();
}

// 0x0887fe3c voice_channel_started: a0 = VoiceLayer, a1 = channel; v0 = 1 when started.
KIT_BODY(voice_channel_started) {
  KIT_ENTER(voice_channel_started);
  reg(R_V0) = psp_load_u16(channel_of_args() + VOICE_CHANNEL_FLAGS) & VOICE_CHANNEL_STARTED;
  KIT_RETURN();
}

// 0x0887fe5c voice_layer_bank_set: a0 = VoiceLayer, a1 = bank, a2 = force (low byte 1 resets
// every channel). A new bank without force resets channels 1 to 15; the loop
// (0x0887feb0 voice_channels_reset_upper) runs with s1 = VoiceLayer, s2 = channel, s0 = bank and
// goes on to store the bank. The force byte waits in s2 across the library call. The tables give
// none of its call sites. 16-byte frame, ra at +12, s2 at +8, s1 at +4, s0 at +0.
KIT_ENTRIES(voice_layer_bank_set, inner(0x0887feb0));
KIT_BODY(voice_layer_bank_set) {
  KIT_BEGIN(voice_layer_bank_set);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, snd_bank_select);
  if (reg(R_S2) == 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, voice_channels_reset_all);
  } else if (reg(R_S0) != psp_load_u32(reg(R_S1) + VOICE_LAYER_BANK)) {
    reg(R_S2) = 1;
    KIT_LABEL(0x0887feb0);
    do {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(3, voice_channel_reset);
      reg(R_S2) = reg(R_S2) + 1;
    } while (kit::slt(reg(R_S2), VOICE_LAYER_CHANNEL_COUNT));
  }
  psp_store_u32(reg(R_S1) + VOICE_LAYER_BANK, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887fee4 voice_layer_bank_set_keep: a0 = VoiceLayer, a1 = bank; selects it in the library
// and keeps it without touching the channels. The tables give none of its call sites. 16-byte
// frame, ra at +8, s1 (bank) at +4, s0 (VoiceLayer) at +0.
KIT_BODY(voice_layer_bank_set_keep) {
  KIT_BEGIN(voice_layer_bank_set_keep);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, snd_bank_select);
  psp_store_u32(reg(R_S0) + VOICE_LAYER_BANK, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887ff1c voice_layer_bank_get: a0 = VoiceLayer; v0 = the bank last selected.
KIT_BODY(voice_layer_bank_get) {
  KIT_ENTER(voice_layer_bank_get);
  reg(R_V0) = psp_load_u32(reg(R_A0) + VOICE_LAYER_BANK);
  KIT_RETURN();
}

// 0x0887ff24 voice_channel_ready: a0 = VoiceLayer, a1 = channel; v0 = 1 when the header, third
// and data files are all in place.
KIT_BODY(voice_channel_ready) {
  KIT_ENTER(voice_channel_ready);
  const u32 c = channel_of_args();
  reg(R_V0) = psp_load_u16(c + VOICE_CHANNEL_ID_A) != VOICE_CHANNEL_NO_FILE &&
                      psp_load_u16(c + VOICE_CHANNEL_ID_B) != VOICE_CHANNEL_NO_FILE &&
                      psp_load_u16(c + VOICE_CHANNEL_ID_C) != VOICE_CHANNEL_NO_FILE
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x0887ff74 voice_channel_start: a0 = VoiceLayer, a1 = channel, a2, a3 = the library's
// arguments. Only a channel with a header buffer and no header file recorded yet is started;
// v0 = the library's result (a positive one marks the channel started), or -1. The tables give
// none of its call sites. 16-byte frame, ra at +12, s0 (record) at +8.
constexpr kit::frame_layout FRAME_OF_VOICE_CHANNEL_START{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(voice_channel_start) {
  KIT_BEGIN(voice_channel_start);
  if (psp_load_u32(channel_of_args() + VOICE_CHANNEL_DATA) == 0 ||
      psp_load_u16(channel_of_args() + VOICE_CHANNEL_ID_A) != VOICE_CHANNEL_NO_FILE) {
    reg(R_V0) = 0xFFFFFFFF;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_VOICE_CHANNEL_START);
  reg(R_S0) = channel_of_args();
  reg(R_A0) = psp_load_u32(reg(R_S0) + VOICE_CHANNEL_DATA);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  KIT_CALL_NOADDR(1, snd_bank_image_compose);
  if (kit::slt(0, reg(R_V0))) {
    psp_store_u16(reg(R_S0) + VOICE_CHANNEL_FLAGS, psp_load_u16(reg(R_S0) + VOICE_CHANNEL_FLAGS) | VOICE_CHANNEL_STARTED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08880378 sound_flag_byte_clear: no arguments.
KIT_BODY(sound_flag_byte_clear) {
  KIT_ENTER(sound_flag_byte_clear);
  psp_store_u8(SOUND_FLAG_BYTE, 0);
  KIT_RETURN();
}

// 0x088808dc voice_channel_load_request: a0 = SoundManager, a1 = channel, a2 = header file id,
// a3 = data file id, t0 = third file id. A started channel, or one whose files differ, is
// switched off and loses the ids that change; ids already in place travel as 0xFFFF. The
// request is posted only while none is pending; v0 = 1 if posted, else 0. Kept across the
// calls: s0 = manager, s1 = channel, s2/s3/s4 = header/data/third id, s5 = changed, s6 =
// VoiceLayer. The tables give none of its call sites. 32-byte frame, ra at +28, s6..s0 at
// +24..+0.
constexpr kit::frame_layout FRAME_OF_VOICE_CHANNEL_LOAD_REQUEST{
    32, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(voice_channel_load_request) {
  KIT_BEGIN(voice_channel_load_request);
  KIT_FRAME_OPEN(FRAME_OF_VOICE_CHANNEL_LOAD_REQUEST);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = 0;
  reg(R_S6) = psp_load_u32(VOICE_LAYER_PTR);
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, voice_channel_started);
  if (reg(R_V0) != 0) {
    reg(R_S5) = 1;
  } else {
    const u32 c = voice_channel_record(reg(R_S6), reg(R_S1));
    if (psp_load_u16(c + VOICE_CHANNEL_ID_A) == reg(R_S2)) {
      reg(R_S2) = VOICE_CHANNEL_NO_FILE;
    } else {
      reg(R_S5) = 1;
    }
    if (psp_load_u16(c + VOICE_CHANNEL_ID_C) == reg(R_S3)) {
      reg(R_S3) = VOICE_CHANNEL_NO_FILE;
    } else {
      reg(R_S5) = 1;
    }
    if (psp_load_u16(c + VOICE_CHANNEL_ID_B) == reg(R_S4)) {
      reg(R_S4) = VOICE_CHANNEL_NO_FILE;
    } else {
      reg(R_S5) = 1;
    }
  }
  if (reg(R_S5) != 0) {
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, voice_channel_toggle);
    if (reg(R_S2) != VOICE_CHANNEL_NO_FILE) {
      reg(R_A0) = reg(R_S6);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(3, voice_channel_id_a_clear);
    }
    if (reg(R_S3) != VOICE_CHANNEL_NO_FILE) {
      reg(R_A0) = reg(R_S6);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(4, voice_channel_id_c_clear);
    }
    if (reg(R_S4) != VOICE_CHANNEL_NO_FILE) {
      reg(R_A0) = reg(R_S6);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(5, voice_channel_id_b_clear);
    }
  }
  if (psp_load_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE) == 0) {
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_CHANNEL, static_cast<u16>(reg(R_S1)));
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_ID_A, static_cast<u16>(reg(R_S2)));
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_ID_B, static_cast<u16>(reg(R_S3)));
    psp_store_u16(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_ID_C, static_cast<u16>(reg(R_S4)));
    psp_store_u32(reg(R_S0) + SOUND_MANAGER_LOAD_REQ_STATE, 2);
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
