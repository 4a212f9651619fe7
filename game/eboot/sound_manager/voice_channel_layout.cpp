// The voice channels' buffers, laid end to end in the manager's voice channel area with the sizes
// of the current bank's row of the channel size table, and the manager's bank and channel
// operations: make a bank current and lay its channels out, clear a channel, record a buffer
// size in the sound library's data.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_toc.h"
#include "game_records/eboot/toc_set.h"

namespace game::eboot {
namespace {

constexpr u32 CHANNEL_SIZE_TABLE_ROW = 128;
constexpr u32 NO_BANK = 0xFFFFFFFF;
constexpr u32 LAYOUT_ALL = 1;  // the mode that lays channel 0 out as well

u32& reg(u32 r) { return kit::reg(r); }
u32 layer() { return psp_load_u32(VOICE_LAYER_PTR); }
u32 first_size(u32 row, u32 c) { return psp_load_u32(row + 8 * c); }
u32 second_size(u32 row, u32 c) { return psp_load_u32(row + 8 * c + 4); }

}  // namespace

// 0x08882fa4 voice_channels_layout: a0 = manager, a1 = mode (low byte, signed). Lays the
// current bank's channels out from channel 0 until a first size of 0; any mode but 1 leaves
// channel 0 as it is but still counts its room. The loop (0x08882ffc) runs with s0 = channel,
// s1 = cursor, s2 = the bank's row, s3 = mode. 32-byte frame, ra at +16, s3 at +12, s2 at +8, s1
// at +4, s0 at +0.
constexpr kit::frame_layout VOICE_CHANNELS_LAYOUT_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(voice_channels_layout, inner(0x08882ffc));
KIT_BODY(voice_channels_layout) {
  KIT_BEGIN(voice_channels_layout);
  KIT_FRAME_OPEN(VOICE_CHANNELS_LAYOUT_FRAME);
  reg(R_S1) = reg(R_A0) + SOUND_MANAGER_VOICE_CHANNEL_AREA;
  reg(R_S3) = kit::sext8(reg(R_A1));
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(1, voice_layer_bank_get);
  if (reg(R_V0) != NO_BANK) {
    reg(R_S2) = VOICE_CHANNEL_SIZE_TABLE + kit::mul(CHANNEL_SIZE_TABLE_ROW, reg(R_V0));
    reg(R_S0) = 0;
    KIT_LABEL(0x08882ffc);
    for (; kit::slt(reg(R_S0), VOICE_LAYER_CHANNEL_COUNT); reg(R_S0) = reg(R_S0) + 1) {
      if (first_size(reg(R_S2), reg(R_S0)) == 0) break;
      if (reg(R_S3) == LAYOUT_ALL || reg(R_S0) != 0) {
        reg(R_A0) = layer();
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = reg(R_S1);
        reg(R_A3) = kit::add(reg(R_S1), first_size(reg(R_S2), reg(R_S0)));
        KIT_CALL_NOADDR(2, voice_channel_setup);
      }
      reg(R_S1) = kit::add(reg(R_S1), kit::add(first_size(reg(R_S2), reg(R_S0)), second_size(reg(R_S2), reg(R_S0))));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888307c voice_channels_layout_range: a0 = manager, a1 = first channel, a2 = last channel.
// The cursor passes the room of channels 0 to first - 1 (zero sizes do not stop the sum: four
// entries a pass from 0x08883110 while four remain, then one a pass from 0x088831c4); then each
// channel of the range is reset and set up at the cursor (the loop 0x08883208). Registers: s0 =
// channel, s1 = cursor, s2 = the bank's row, s3 = first, s4 = last. 32-byte frame, ra at +20,
// s4 at +16, s3 at +12, s2 at +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout VOICE_CHANNELS_LAYOUT_RANGE_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(voice_channels_layout_range, inner(0x08883110), inner(0x088831c4), inner(0x08883208));
KIT_BODY(voice_channels_layout_range) {
  KIT_BEGIN(voice_channels_layout_range);
  KIT_FRAME_OPEN(VOICE_CHANNELS_LAYOUT_RANGE_FRAME);
  reg(R_S1) = reg(R_A0) + SOUND_MANAGER_VOICE_CHANNEL_AREA;
  reg(R_S3) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(1, voice_layer_bank_get);
  if (reg(R_V0) != NO_BANK) {
    reg(R_S2) = VOICE_CHANNEL_SIZE_TABLE + kit::mul(CHANNEL_SIZE_TABLE_ROW, reg(R_V0));
    reg(R_S0) = 0;
    KIT_LABEL(0x08883110);
    for (; kit::slt(kit::add(reg(R_S0), 3), reg(R_S3)); reg(R_S0) = reg(R_S0) + 4) {
      for (u32 k = 0; k < 4; ++k) {
        reg(R_S1) = kit::add(reg(R_S1), kit::add(first_size(reg(R_S2), reg(R_S0) + k), second_size(reg(R_S2), reg(R_S0) + k)));
      }
    }
    KIT_LABEL(0x088831c4);
    for (; kit::slt(reg(R_S0), reg(R_S3)); reg(R_S0) = reg(R_S0) + 1) {
      reg(R_S1) = kit::add(reg(R_S1), kit::add(first_size(reg(R_S2), reg(R_S0)), second_size(reg(R_S2), reg(R_S0))));
    }
    KIT_LABEL(0x08883208);
    for (; !kit::slt(reg(R_S4), reg(R_S0)); reg(R_S0) = reg(R_S0) + 1) {
      reg(R_A0) = layer();
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(2, voice_channel_reset);
      reg(R_A0) = layer();
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S1);
      reg(R_A3) = kit::add(reg(R_S1), first_size(reg(R_S2), reg(R_S0)));
      KIT_CALL_NOADDR(3, voice_channel_setup);
      reg(R_S1) = kit::add(reg(R_S1), kit::add(first_size(reg(R_S2), reg(R_S0)), second_size(reg(R_S2), reg(R_S0))));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08883268 sound_channel_clear: a1 = channel (a0 ignored); clears its first id (and started
// flag), then its third, then its second. 16-byte frame, ra at +4, s0 (channel) at +0.
constexpr kit::frame_layout SOUND_CHANNEL_CLEAR_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(sound_channel_clear) {
  KIT_BEGIN(sound_channel_clear);
  KIT_FRAME_OPEN(SOUND_CHANNEL_CLEAR_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(1, voice_channel_id_a_clear);
  reg(R_A0) = layer();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, voice_channel_id_c_clear);
  reg(R_A0) = layer();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, voice_channel_id_b_clear);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088832b4 sound_bank_activate: a0 = manager, a1 = bank, a2 = reset flag; selects the bank on
// the VoiceLayer and lays its channels out with the flag as the mode. 16-byte frame, ra at +8,
// s1 (flag) at +4, s0 (manager) at +0.
constexpr kit::frame_layout SOUND_BANK_ACTIVATE_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(sound_bank_activate) {
  KIT_BEGIN(sound_bank_activate);
  KIT_FRAME_OPEN(SOUND_BANK_ACTIVATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(1, voice_layer_bank_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, voice_channels_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088832f8 sound_bank_activate_range: a0 = manager, a1 = bank, a2 = first channel, a3 = last
// channel; selects the bank without resetting channels and lays out only that range. 16-byte
// frame, ra at +12, s2 (last) at +8, s1 (first) at +4, s0 (manager) at +0.
constexpr kit::frame_layout SOUND_BANK_ACTIVATE_RANGE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(sound_bank_activate_range) {
  KIT_BEGIN(sound_bank_activate_range);
  KIT_FRAME_OPEN(SOUND_BANK_ACTIVATE_RANGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A0) = layer();
  KIT_CALL_NOADDR(1, voice_layer_bank_set_keep);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, voice_channels_layout_range);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0888334c sound_data_size_set: a0 = manager, a1 = row, a2 = column, a3 = value; one word of
// the size table in the sound library's data, its SoundToc: part a2's size in set a1 (no range
// test).
KIT_BODY(sound_data_size_set) {
  KIT_ENTER(sound_data_size_set);
  psp_store_u32(psp_load_u32(reg(R_A0) + SOUND_MANAGER_LIBRARY_DATA) + SOUND_TOC_SETS +
                    kit::mul(TOC_SET_SIZE, reg(R_A1)) + TOC_SET_PART_SIZES + kit::mul(4, reg(R_A2)),
                reg(R_A3));
  KIT_RETURN();
}

}  // namespace game::eboot
