// The game's interface to the two music players: start a file at a volume with or without a
// fade-in, fade, set the volume, pause, stop and ask whether a player is active or fading.
// Volumes pass through the level of the player's category (player 0 the second level, any other
// the effect level), all but music_start's.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"

namespace game::eboot {
namespace {

constexpr u32 FULL_VOLUME = 127;

u32& reg(u32 r) { return kit::reg(r); }
u32 table() { return psp_load_u32(MUSIC_TABLE_PTR); }

// The level of player p's category.
u32 player_level(u32 manager, u32 p) {
  return psp_load_u32(manager + (p == 0 ? SOUND_MANAGER_SECOND_LEVEL : SOUND_MANAGER_EFFECT_LEVEL));
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08882d9c music_start: a0 = manager, a1 = player, a2 = file id, a3 = volume (not scaled), t0 =
// pause flag. Pause and volume are set and any fade cleared before the file is started, so they
// stay when no slot holds it. 16-byte frame, ra at +12, s2 (volume) at +8, s1 (file) at +4, s0
// (player) at +0.
KIT_BODY(music_start) {
  KIT_BEGIN(music_start);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_A0) = table();
  reg(R_A2) = reg(R_T0) != 0 ? 1 : 0;
  KIT_CALL_NOADDR(1, music_player_pause_set);
  reg(R_A0) = table();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, music_player_volume_set);
  reg(R_A0) = table();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(3, sound_entry_set_pair);
  reg(R_A0) = table();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(4, music_player_start_file);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882d20 music_play: a0 = manager, a1 = player, a2 = file id; starts it at the full volume
// of the player's category. 16-byte frame, ra at +12, s2 (manager) at +8, s1 (file) at +4, s0
// (player) at +0.
KIT_BODY(music_play) {
  KIT_BEGIN(music_play);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A2) = player_level(reg(R_S2), reg(R_S0));
  reg(R_A1) = FULL_VOLUME;
  KIT_CALL_NOADDR(1, sound_level_scale);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_V0);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, music_start);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882e24 music_play_at_volume: a0 = manager, a1 = player, a2 = file id, a3 = volume, scaled
// by the player's level. 16-byte frame, ra at +12, s2 (manager) at +8, s1 (file) at +4, s0
// (player) at +0.
KIT_BODY(music_play_at_volume) {
  KIT_BEGIN(music_play_at_volume);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A2) = player_level(reg(R_S2), reg(R_S0));
  reg(R_A1) = reg(R_A3);
  KIT_CALL_NOADDR(1, sound_level_scale);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_V0);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, music_start);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882ea0 music_play_fade_in: a0 = manager, a1 = player, a2 = file id, a3 = fade length, t0 =
// volume; starts silent and fades to the level-scaled volume. 32-byte frame, ra at +16, s3
// (volume) at +12, s2 (length) at +8, s1 (manager) at +4, s0 (player) at +0.
constexpr kit::frame_layout MUSIC_PLAY_FADE_IN_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(music_play_fade_in) {
  KIT_BEGIN(music_play_fade_in);
  KIT_FRAME_OPEN(MUSIC_PLAY_FADE_IN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, music_start);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(2, music_fade_to);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08882c24 music_fade_to: a0 = manager, a1 = player, a2 = fade length, a3 = volume, scaled by
// the player's level. 16-byte frame, ra at +8, s1 (length) at +4, s0 (player) at +0.
KIT_BODY(music_fade_to) {
  KIT_BEGIN(music_fade_to);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A2) = player_level(reg(R_A0), reg(R_S0));
  reg(R_A1) = reg(R_A3);
  KIT_CALL_NOADDR(1, sound_level_scale);
  reg(R_A0) = table();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_V0);
  KIT_CALL_NOADDR(2, sound_entry_set_pair);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882bb8 music_fade_in_full: a0 = manager, a1 = player, a2 = fade length; fades to the full
// volume of the player's category.
KIT_BODY(music_fade_in_full) {
  KIT_ENTER(music_fade_in_full);
  reg(R_A3) = FULL_VOLUME;
  KIT_TAIL(music_fade_to);
}

// 0x08882b58 music_fade_out: a0 = manager, a1 = player, a2 = fade length; fades to silence.
KIT_BODY(music_fade_out) {
  KIT_ENTER(music_fade_out);
  reg(R_A0) = table();
  reg(R_A3) = 0;
  KIT_TAIL(sound_entry_set_pair);
}

// 0x08882b68 music_fade_out_both: a0 = manager, a1 = fade length; fades player 0, then player 1.
// 16-byte frame, ra at +8, s1 (manager) at +4, s0 (length) at +0.
KIT_BODY(music_fade_out_both) {
  KIT_BEGIN(music_fade_out_both);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, music_fade_out);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, music_fade_out);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x08882aec music_volume_set: a0 = manager, a1 = player, a2 = volume, scaled by the player's
// level and set at once; a fade under way goes on from its own start and target. 16-byte frame,
// ra at +4, s0 (player) at +0.
KIT_BODY(music_volume_set) {
  KIT_BEGIN(music_volume_set);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = player_level(reg(R_A0), reg(R_S0));
  KIT_CALL_NOADDR(1, sound_level_scale);
  reg(R_A0) = table();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_V0);
  KIT_CALL_NOADDR(2, music_player_volume_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882f04 music_pause_set: a0 = manager, a1 = player, a2 = pause flag.
KIT_BODY(music_pause_set) {
  KIT_ENTER(music_pause_set);
  reg(R_A0) = table();
  KIT_TAIL(music_player_pause_set);
}

// 0x08882f10 music_pause_set_both: a0 = manager, a1 = pause flag; player 0, then player 1.
// 16-byte frame, ra at +4, s0 (flag) at +0.
KIT_BODY(music_pause_set_both) {
  KIT_BEGIN(music_pause_set_both);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = table();
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, music_player_pause_set);
  reg(R_A0) = table();
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, music_player_pause_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882f58 music_stop: a0 = manager, a1 = player.
KIT_BODY(music_stop) {
  KIT_ENTER(music_stop);
  reg(R_A0) = table();
  KIT_TAIL(music_player_stop);
}

// 0x08882b4c music_player_state_get: a0 = manager, a1 = player; v0 = its state copy.
KIT_BODY(music_player_state_get) {
  KIT_ENTER(music_player_state_get);
  reg(R_A0) = table();
  KIT_TAIL(music_table_player_state_get);
}

// 0x08882f64 music_is_active: a0 = manager, a1 = player; v0 = 1 for a state copy 1 to 4.
// 16-byte frame, ra at +0.
constexpr kit::frame_layout MUSIC_IS_ACTIVE_FRAME{16, {{R_RA, 0}}};
KIT_BODY(music_is_active) {
  KIT_BEGIN(music_is_active);
  KIT_FRAME_OPEN(MUSIC_IS_ACTIVE_FRAME);
  reg(R_A0) = table();
  KIT_CALL_NOADDR(1, music_table_player_state_get);
  reg(R_V0) = !kit::slt(reg(R_V0), 1) && kit::slt(reg(R_V0), MUSIC_STREAM_STATE_RELEASED) ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08882c90 music_is_fading: a0 = manager, a1 = player; v0 = 1 while a fade advances.
KIT_BODY(music_is_fading) {
  KIT_ENTER(music_is_fading);
  reg(R_A0) = table();
  KIT_TAIL(music_table_player_is_fading);
}

}  // namespace game::eboot
