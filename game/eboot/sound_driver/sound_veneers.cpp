// The sound library's fixed entries: the front veneers the sound manager calls, the jump rows
// they continue at, play with an optional mask-selected parameter record, and the request
// veneers. A veneer only jumps on, so the final routine returns straight to the veneer's caller
// with its own v0; every hop is an entry of its own because other code calls these addresses.
#include "game/kit/prelude.h"

namespace game::eboot {

// 0x0889ea4c snd_bank_load
KIT_BODY(snd_bank_load) {
  KIT_ENTER(snd_bank_load);
  KIT_TAIL(psp_func_0889EC78);
}

// 0x0889ea54 snd_bank_select
KIT_BODY(snd_bank_select) {
  KIT_ENTER(snd_bank_select);
  KIT_TAIL(psp_func_0889EC80);
}

// 0x0889ea5c snd_bank_part_offset
KIT_BODY(snd_bank_part_offset) {
  KIT_ENTER(snd_bank_part_offset);
  KIT_TAIL(psp_func_0889EC88);
}

// 0x0889ea64 snd_bank_slot_set
KIT_BODY(snd_bank_slot_set) {
  KIT_ENTER(snd_bank_slot_set);
  KIT_TAIL(psp_func_0889EC90);
}

// 0x0889ea6c snd_table_set
KIT_BODY(snd_table_set) {
  KIT_ENTER(snd_table_set);
  KIT_TAIL(psp_func_0889ECA0);
}

// 0x0889ea74 snd_block_size
KIT_BODY(snd_block_size) {
  KIT_ENTER(snd_block_size);
  KIT_TAIL(psp_func_0889ECA8);
}

// 0x0889ea7c snd_bank_image_compose
KIT_BODY(snd_bank_image_compose) {
  KIT_ENTER(snd_bank_image_compose);
  KIT_TAIL(psp_func_0889ECB0);
}

// 0x0889ea84 snd_channel_fade
KIT_BODY(snd_channel_fade) {
  KIT_ENTER(snd_channel_fade);
  KIT_TAIL(psp_func_0889EE48);
}

// 0x0889ea8c snd_effect_set
KIT_BODY(snd_effect_set) {
  KIT_ENTER(snd_effect_set);
  KIT_TAIL(psp_func_0889EE98);
}

// 0x0889ea94 snd_kill_all
KIT_BODY(snd_kill_all) {
  KIT_ENTER(snd_kill_all);
  KIT_TAIL(psp_func_0889EE50);
}

// 0x0889ea9c snd_kill_channel
KIT_BODY(snd_kill_channel) {
  KIT_ENTER(snd_kill_channel);
  KIT_TAIL(psp_func_0889EE60);
}

// 0x0889eaa4 snd_kill_sound
KIT_BODY(snd_kill_sound) {
  KIT_ENTER(snd_kill_sound);
  KIT_TAIL(psp_func_0889EE70);
}

// 0x0889eaac snd_stop_all
KIT_BODY(snd_stop_all) {
  KIT_ENTER(snd_stop_all);
  KIT_TAIL(psp_func_0889EE58);
}

// 0x0889eab4 snd_stop_channel
KIT_BODY(snd_stop_channel) {
  KIT_ENTER(snd_stop_channel);
  KIT_TAIL(psp_func_0889EE68);
}

// 0x0889eabc snd_stop_sound
KIT_BODY(snd_stop_sound) {
  KIT_ENTER(snd_stop_sound);
  KIT_TAIL(psp_func_0889EE78);
}

// 0x0889eac4 snd_stop_filtered
KIT_BODY(snd_stop_filtered) {
  KIT_ENTER(snd_stop_filtered);
  KIT_TAIL(psp_func_0889EE88);
}

// 0x0889eacc snd_modify_filtered
KIT_BODY(snd_modify_filtered) {
  KIT_ENTER(snd_modify_filtered);
  KIT_TAIL(psp_func_0889EE90);
}

// 0x0889ead4 snd_play_hook_set
KIT_BODY(snd_play_hook_set) {
  KIT_ENTER(snd_play_hook_set);
  KIT_TAIL(psp_func_0889EC98);
}

// 0x0889eadc snd_play: the table index and sound number narrowed to 16 bits.
KIT_BODY(snd_play) {
  KIT_ENTER(snd_play);
  kit::reg(R_A0) &= 0xFFFF;
  kit::reg(R_A1) &= 0xFFFF;
  KIT_TAIL(sound_play_with_params);
}

// 0x0889ec50 sound_filter_active: a0 VoiceFilter; 1 when any active voice matches it, 0 also
// for a refused filter. Frame of 16 bytes (ra +12). The jump rows of the bank and table
// routines follow its code.
constexpr kit::frame_layout SOUND_FILTER_ACTIVE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(sound_filter_active, inner(0x0889ec78), inner(0x0889ec80), inner(0x0889ec88), inner(0x0889ec90),
            inner(0x0889ec98), inner(0x0889eca0), inner(0x0889eca8), inner(0x0889ecb0));
KIT_BODY(sound_filter_active) {
  KIT_BEGIN(sound_filter_active);
  KIT_FRAME_OPEN(SOUND_FILTER_ACTIVE_FRAME);
  KIT_CALL_NOADDR(1, request_count_matching);
  kit::reg(R_V0) = kit::slt(0, kit::reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_LABEL(0x0889ec78);
  KIT_TAIL(bank_load);
  KIT_LABEL(0x0889ec80);
  KIT_TAIL(bank_select);
  KIT_LABEL(0x0889ec88);
  KIT_TAIL(bank_part_offset);
  KIT_LABEL(0x0889ec90);
  KIT_TAIL(bank_slot_set);
  KIT_LABEL(0x0889ec98);
  KIT_TAIL(sound_play_hook_set);
  KIT_LABEL(0x0889eca0);
  KIT_TAIL(sound_table_set);
  KIT_LABEL(0x0889eca8);
  KIT_TAIL(block_size_checked);
  KIT_LABEL(0x0889ecb0);
  KIT_TAIL(bank_image_compose);
  KIT_END();
}

constexpr u32 PLAY_PARAMS_SIZE = 60;
constexpr u32 PLAY_PARAMS_WORDS = 14;
constexpr u32 PLAY_PARAMS_NEVER_TAKEN = 10;  // the word at +44 stays 0
constexpr u32 PLAY_PARAMS_VOLUME = 48;       // default 100
constexpr u32 PLAY_FRAME = 80;
constexpr u32 PLAY_FULL_RECORD = 20;         // the full record in the frame

// 0x0889ecb8 sound_play_with_params: a0 table index, a1 sound number, a2 masked SoundPlayParams
// or 0. The full record (defaults where the mask gives no word) goes to sound_bank_play, whose
// result is ours. Frame of 80 bytes: s0 +4 a0, s1 +8 a1, s2 +12 a2, ra +16, the full record at
// +20. Inside: a3 the clearing pointer, t0 the mask left, t1 the bit number.
constexpr kit::frame_layout SOUND_PLAY_WITH_PARAMS_FRAME{PLAY_FRAME, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_RA, 16}}};
KIT_ENTRIES(sound_play_with_params, inner(0x0889ecd8), inner(0x0889ece8), inner(0x0889ed38), inner(0x0889ee20));
KIT_BODY(sound_play_with_params) {
  KIT_BEGIN(sound_play_with_params);
  KIT_FRAME_OPEN(SOUND_PLAY_WITH_PARAMS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_A3) = kit::reg(R_SP) + PLAY_FULL_RECORD;
  KIT_LABEL(0x0889ecd8);
  while (kit::reg(R_A3) != kit::reg(R_SP) + PLAY_FULL_RECORD + PLAY_PARAMS_SIZE) {
    psp_store_u32(kit::reg(R_A3), 0);
    kit::reg(R_A3) += 4;
  }
  KIT_LABEL(0x0889ece8);
  kit::reg(R_T0) = kit::reg(R_S2) != 0 ? psp_load_u32(kit::reg(R_S2)) : 0;
  psp_store_u32(kit::reg(R_SP) + PLAY_FULL_RECORD + PLAY_PARAMS_VOLUME, 100);
  psp_store_u32(kit::reg(R_SP) + PLAY_FULL_RECORD, kit::reg(R_T0));
  if (kit::reg(R_S2) != 0 && kit::reg(R_T0) != 0) {
    kit::reg(R_T1) = 0;
    KIT_LABEL(0x0889ed38);
    for (;;) {
      const u32 bit = kit::sll(1, kit::reg(R_T1));
      if (kit::reg(R_T0) & bit) {
        if (kit::reg(R_T1) < PLAY_PARAMS_WORDS && kit::reg(R_T1) != PLAY_PARAMS_NEVER_TAKEN) {
          const u32 offset = 4 + 4 * kit::reg(R_T1);
          psp_store_u32(kit::reg(R_SP) + PLAY_FULL_RECORD + offset, psp_load_u32(kit::reg(R_S2) + offset));
        }
        kit::reg(R_T0) &= ~bit;
      }
      if (kit::reg(R_T0) == 0) break;
      kit::reg(R_T1) += 1;
    }
  }
  KIT_LABEL(0x0889ee20);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_SP) + PLAY_FULL_RECORD;
  KIT_CALL_NOADDR(1, sound_bank_play);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889ee40 sound_api_veneers: twelve eight-byte entries, each continuing at its request
// routine with a0..a3 as given.
KIT_ENTRIES(sound_api_veneers, inner(0x0889ee48), inner(0x0889ee50), inner(0x0889ee58), inner(0x0889ee60),
            inner(0x0889ee68), inner(0x0889ee70), inner(0x0889ee78), inner(0x0889ee80), inner(0x0889ee88),
            inner(0x0889ee90), inner(0x0889ee98));
KIT_BODY(sound_api_veneers) {
  KIT_BEGIN(sound_api_veneers);
  KIT_TAIL(request_set_mono);
  KIT_LABEL(0x0889ee48);
  KIT_TAIL(request_channel_fade);
  KIT_LABEL(0x0889ee50);
  KIT_TAIL(request_kill_all);
  KIT_LABEL(0x0889ee58);
  KIT_TAIL(request_stop_all);
  KIT_LABEL(0x0889ee60);
  KIT_TAIL(request_kill_channel);
  KIT_LABEL(0x0889ee68);
  KIT_TAIL(request_stop_channel);
  KIT_LABEL(0x0889ee70);
  KIT_TAIL(request_kill_sound);
  KIT_LABEL(0x0889ee78);
  KIT_TAIL(request_stop_sound);
  KIT_LABEL(0x0889ee80);
  KIT_TAIL(request_kill_filtered);
  KIT_LABEL(0x0889ee88);
  KIT_TAIL(request_stop_filtered);
  KIT_LABEL(0x0889ee90);
  KIT_TAIL(request_modify_filtered);
  KIT_LABEL(0x0889ee98);
  KIT_TAIL(request_set_effect);
  KIT_END();
}

}  // namespace game::eboot
