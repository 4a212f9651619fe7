// Operations on all voices at once (switch, query), the fades of the sound-effect channels 1 to
// 10 with the voice layer's stream, the channel of a bank-set row, the weighted random pick of
// two sound ids, and the area-dependent effect volume and bank parameters.
#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/area_bank_param_row.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/kind_resource_ids.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/sound_manager.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_WITH_CHANNEL_3 = 12;   // a player of this kind keeps channel 3 in the fades
constexpr u32 FIRST_FADED_CHANNEL = 1;
constexpr u32 LAST_FADED_CHANNEL = 10;
constexpr u32 PLAYER_CHANNEL = 3;
constexpr u32 STREAM_FULL = 4096;
constexpr u32 AREA_WITH_ATTENUATION = 13;

u32& reg(u32 r) { return kit::reg(r); }
u32 layer() { return psp_load_u32(VOICE_LAYER_PTR); }

// Does player record p (0 none) keep channel 3 in the player-dependent fades?
bool player_keeps_channel_3(u32 p) { return p != 0 && psp_load_u8(p + PLAYER_CHARACTER_KIND) == KIND_WITH_CHANNEL_3; }

// The effects of channel 3 that the area lowers.
bool lowered_on_channel_3(u32 id) {
  static constexpr u8 IDS[] = {0,  1,  2,  3,  4,  5,  10, 11, 29, 30, 31, 32, 33, 34, 37, 38,
                               40, 41, 43, 51, 52, 55, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79};
  for (u8 listed : IDS) {
    if (id == listed) return true;
  }
  return false;
}

u32 scaled(u32 volume, u32 factor_bits) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(volume)) * std::bit_cast<f32>(factor_bits));
}

// The row of the area bank parameters for the header file of the area's sound set.
u32 area_bank_row(u32 file) {
  static constexpr u16 FILES[] = {5452, 5457, 5459, 5461, 5466, 5518, 5468, 5470, 5472, 5520, 5474,
                                  5476, 5478, 5522, 5480, 5482, 5484, 5486, 5488, 5490, 5492, 5494,
                                  5524, 5496, 5498, 5500, 5502, 5504, 5506, 5508, 5528, 5526};
  for (u32 i = 0; i < sizeof FILES / sizeof FILES[0]; ++i) {
    if (file == FILES[i]) return i + 1;
  }
  return 0;
}

}  // namespace

// 0x08885530 voice_toggle: a1 = switch (a0 ignored). The library command for every voice: a1 not
// 0 the second command, 0 the first; v0 = the library's result.
KIT_BODY(voice_toggle) {
  KIT_ENTER(voice_toggle);
  reg(R_A0) = layer();
  if (reg(R_A1) != 0) KIT_TAIL(sound_library_all_voices_cmd2);
  KIT_TAIL(sound_library_all_voices_cmd1);
}

// 0x0888553c random_pick_two_weighted: a1 = first value, a2 = its weight in eighths (low 16
// bits), a3 = second value, t0 = its weight (a0 ignored); v0 = a1, a3 or -1 by the low three bits
// of one draw from random stream 1. 32-byte frame, ra at +16, s3 (second weight) at +12, s2
// (first weight) at +8, s1 (a3) at +4, s0 (a1) at +0.
constexpr kit::frame_layout RANDOM_PICK_TWO_WEIGHTED_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(random_pick_two_weighted) {
  KIT_BEGIN(random_pick_two_weighted);
  KIT_FRAME_OPEN(RANDOM_PICK_TWO_WEIGHTED_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_T0) & 0xFFFF;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, random16);
  reg(R_V0) = (reg(R_V0) & 7) < reg(R_S2)                ? reg(R_S0)
              : (reg(R_V0) & 7) < reg(R_S2) + reg(R_S3) ? reg(R_S1)
                                                        : 0xFFFFFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088855c4 voice_query_positive: a1 = channel or -1, a2, a3 = byte selectors or -1 (a0
// ignored); v0 = 1 when the library finds a voice for the selection. 16-byte frame, ra at +0.
constexpr kit::frame_layout VOICE_QUERY_POSITIVE_FRAME{16, {{R_RA, 0}}};
KIT_BODY(voice_query_positive) {
  KIT_BEGIN(voice_query_positive);
  KIT_FRAME_OPEN(VOICE_QUERY_POSITIVE_FRAME);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  KIT_CALL_NOADDR(1, sound_library_voice_query);
  reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088855d0 bank_set_channel_for_row: a0 = manager, a1 = row of the game task's row table; v0 =
// the channel of the first wanted bank-set slot whose tag row carries the same id. When none
// does, v0 stays as it came (the callers read its low byte, 0 for the manager's address). The
// scan (0x08885600) runs with t0 = slot, t1 = the id, t2 = the row table, a3 = the wanted set.
KIT_ENTRIES(bank_set_channel_for_row, inner(0x08885600));
KIT_BODY(bank_set_channel_for_row) {
  KIT_BEGIN(bank_set_channel_for_row);
  reg(R_T2) = KIND_RESOURCE_IDS;
  reg(R_T1) = psp_load_u16(reg(R_T2) + kit::mul(KIND_RESOURCE_IDS_SIZE, reg(R_A1)) + KIND_RESOURCE_IDS_FAMILY);
  reg(R_A3) = reg(R_A0) + SOUND_MANAGER_BANK_SET_WANTED;
  reg(R_T0) = 0;
  KIT_LABEL(0x08885600);
  for (; kit::slt(reg(R_T0), SOUND_BANK_SET_REQUEST_SLOT_COUNT); reg(R_T0) = reg(R_T0) + 1) {
    const u32 tag = psp_load_u8(reg(R_A3) + SOUND_BANK_SET_REQUEST_TAGS + reg(R_T0));
    if (psp_load_u16(reg(R_T2) + KIND_RESOURCE_IDS_SIZE * tag + KIND_RESOURCE_IDS_FAMILY) == reg(R_T1)) {
      reg(R_V0) = kit::sext16(psp_load_u16(reg(R_A3) + SOUND_BANK_SET_REQUEST_CHANNELS + 2 * reg(R_T0)));
      KIT_RETURN();
    }
  }
  KIT_RETURN();
  KIT_END();
}

constexpr kit::frame_layout CHANNEL_FADE_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// The channel fades: channels 1 to 10 ramped by RAMP over a1 frames (channel 3 left out unless
// KEEP3), then, when a2 is 0, the voice layer's stream faded from START to TARGET. The loop
// (LOOP) runs with s0 = channel, s1 = length, s2 = flag, s3 = the player record (0 when the
// fade does not depend on it).
#define CHANNEL_FADE(LOOP, RAMP, BY_PLAYER, START, TARGET)                                  \
  KIT_FRAME_OPEN(CHANNEL_FADE_FRAME);                                                       \
  reg(R_S1) = reg(R_A1);                                                                    \
  reg(R_S2) = reg(R_A2);                                                                    \
  reg(R_S3) = 0;                                                                            \
  if (BY_PLAYER) {                                                                          \
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                           \
    reg(R_A1) = 1;                                                                          \
    KIT_CALL_NOADDR(1, player_table_get);                                                   \
    reg(R_S3) = reg(R_V0);                                                                  \
  }                                                                                         \
  reg(R_S0) = FIRST_FADED_CHANNEL;                                                          \
  KIT_LABEL(LOOP);                                                                          \
  for (; !kit::slt(LAST_FADED_CHANNEL, reg(R_S0)); reg(R_S0) = reg(R_S0) + 1) {             \
    if (BY_PLAYER && reg(R_S0) == PLAYER_CHANNEL && !player_keeps_channel_3(reg(R_S3))) continue; \
    reg(R_A0) = layer();                                                                    \
    reg(R_A1) = reg(R_S0);                                                                  \
    reg(R_A2) = reg(R_S1);                                                                  \
    KIT_CALL_NOADDR(2, RAMP);                                                               \
  }                                                                                         \
  if (reg(R_S2) == 0) {                                                                     \
    reg(R_A0) = layer();                                                                    \
    reg(R_A1) = (START);                                                                    \
    reg(R_A2) = (TARGET);                                                                   \
    reg(R_A3) = kit::sext16(reg(R_S1));                                                     \
    KIT_CALL_NOADDR(3, stream_fade_set);                                                    \
  }                                                                                         \
  KIT_FRAME_RETURN();

// 0x0888571c voice_channels_op_b: a1 = length in frames, a2 = channels-only flag (a0 ignored);
// channels 1 to 10 fade in to 127, and the stream from 0 to full unless the flag is set.
// 32-byte frame, ra at +16, s3..s0 at +12..+0 (the loop 0x0888573c).
KIT_ENTRIES(voice_channels_op_b, inner(0x0888573c));
KIT_BODY(voice_channels_op_b) {
  KIT_BEGIN(voice_channels_op_b);
  CHANNEL_FADE(0x0888573c, voice_channel_ramp_to_full, false, 0, STREAM_FULL)
  KIT_END();
}

// 0x08885870 voice_channels_op_a: as voice_channels_op_b fading out: channels to 0, the stream
// from full to 0 (the loop 0x08885890).
KIT_ENTRIES(voice_channels_op_a, inner(0x08885890));
KIT_BODY(voice_channels_op_a) {
  KIT_BEGIN(voice_channels_op_a);
  CHANNEL_FADE(0x08885890, voice_channel_ramp_to_zero, false, STREAM_FULL, 0)
  KIT_END();
}

// 0x08885644 voice_channels_op_b_by_player: as voice_channels_op_b, channel 3 left out unless
// the player of slot 1 is of kind 12 (the loop 0x0888567c).
KIT_ENTRIES(voice_channels_op_b_by_player, inner(0x0888567c));
KIT_BODY(voice_channels_op_b_by_player) {
  KIT_BEGIN(voice_channels_op_b_by_player);
  CHANNEL_FADE(0x0888567c, voice_channel_ramp_to_full, true, 0, STREAM_FULL)
  KIT_END();
}

// 0x08885798 voice_channels_op_a_by_player: as voice_channels_op_a with the player's rule for
// channel 3 (the loop 0x088857d0).
KIT_ENTRIES(voice_channels_op_a_by_player, inner(0x088857d0));
KIT_BODY(voice_channels_op_a_by_player) {
  KIT_BEGIN(voice_channels_op_a_by_player);
  CHANNEL_FADE(0x088857d0, voice_channel_ramp_to_zero, true, STREAM_FULL, 0)
  KIT_END();
}

#undef CHANNEL_FADE

// 0x088858ec sound_volume_area_adjust: a0 = manager, a1 = volume, a2 = channel, a3 = sound id;
// v0 = the volume to use. Only in area 13 while the flagged play runs: mode 0 lowers effect 133
// of channel 7 to 0.8; mode 3 lowers the listed effects to 0.3, other odd modes to 0.5.
KIT_BODY(sound_volume_area_adjust) {
  KIT_ENTER(sound_volume_area_adjust);
  const u32 game_state = psp_load_u32(GAME_STATE_PTR);
  const u32 volume = reg(R_A1);
  const u32 channel = reg(R_A2);
  const u32 id = reg(R_A3);
  reg(R_V0) = volume;
  if ((psp_load_u32(game_state + GAME_STATE_FLAGS) & 1) == 0 ||
      psp_load_u16(game_state + GAME_STATE_AREA_ID) != AREA_WITH_ATTENUATION) {
    KIT_RETURN();
  }
  const u32 mode = kit::sext8(psp_load_u8(reg(R_A0) + SOUND_MANAGER_ATTENUATION_MODE));
  if (mode == 0) {
    if (channel == 7 && id == 133) reg(R_V0) = scaled(volume, 0x3F4CCCCD);
    KIT_RETURN();
  }
  const bool listed = channel == 3   ? lowered_on_channel_3(id)
                      : channel == 7 ? (id - 40 < 47 || id - 130 < 3)
                                     : false;
  if (!listed) KIT_RETURN();
  if (mode == 3) {
    reg(R_V0) = scaled(volume, 0x3E99999A);
  } else if ((mode & 1) != 0) {
    reg(R_V0) = scaled(volume, 0x3F000000);
  }
  KIT_RETURN();
}

// 0x08885bb8 area_bank_param_get: a0 = manager, a1 = column (low 8 bits); v0 = the byte of the
// area bank parameter table in the row of the area's sound set (row 0 for any other set).
KIT_BODY(area_bank_param_get) {
  KIT_ENTER(area_bank_param_get);
  const u32 row = area_bank_row(psp_load_u16(reg(R_A0) + SOUND_MANAGER_AREA_BANK_FILE));
  reg(R_V0) = psp_load_u8(AREA_BANK_PARAM_TABLE + AREA_BANK_PARAM_ROW_SIZE * row + AREA_BANK_PARAM_ROW_PARAMS + (reg(R_A1) & 0xFF));
  KIT_RETURN();
}

}  // namespace game::eboot
