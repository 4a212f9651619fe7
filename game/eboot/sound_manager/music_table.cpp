// The MusicTable's own routines: its life, the start-up that creates the two music streams, the
// per-frame step of the players' fades and state copies, and the small operations on one player
// or one slot through which the rest of the sound manager reaches the records.
#include "game/kit/prelude.h"

#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 STREAM_SYSTEM_VALUE = 17;
constexpr u32 NO_SLOT = 0xFFFFFFFF;

u32& reg(u32 r) { return kit::reg(r); }
u32 player_of_args() { return music_player_record(reg(R_A0), reg(R_A1)); }
u32 slot_of_args() { return music_slot_record(reg(R_A0), reg(R_A1)); }
u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x0888637c music_table_construct: a0 = this; v0 = this. No streams, players reset, every slot
// cleared. 16-byte frame, ra at +4, s0 (this) at +0.
KIT_BODY(music_table_construct) {
  KIT_BEGIN(music_table_construct);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(MUSIC_TABLE_PTR, reg(R_S0));
  psp_store_u32(music_player_record(reg(R_S0), 0) + MUSIC_PLAYER_STREAM, 0);
  psp_store_u32(music_player_record(reg(R_S0), 1) + MUSIC_PLAYER_STREAM, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, music_players_reset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, music_slots_clear);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088863bc music_table_destruct: a0 = this (0 returns 0), a1 = delete flag, of which the low
// 16 bits as a signed number above 0 free the table; v0 = this. 16-byte frame, ra at +4, s0
// (this) at +0.
KIT_BODY(music_table_destruct) {
  KIT_BEGIN(music_table_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(MUSIC_TABLE_PTR, 0);
  if (kit::slt(0, kit::sext16(reg(R_A1) & 0xFFFF))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0888640c music_table_start: a0 = this. Sets the stream system up, registers its callback and
// creates both players' streams; the loop (0x0888643c) runs with s0 = this, s1 = player. 16-byte
// frame, ra at +8, s1 at +4, s0 at +0.
KIT_ENTRIES(music_table_start, inner(0x0888643c));
KIT_BODY(music_table_start) {
  KIT_BEGIN(music_table_start);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = STREAM_SYSTEM_VALUE;
  KIT_CALL_NOADDR(1, music_stream_system_init);
  reg(R_A0) = stream_error_reset_hook::address;
  KIT_CALL_NOADDR(2, music_stream_callback_set);
  reg(R_S1) = 0;
  KIT_LABEL(0x0888643c);
  do {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, music_player_stream_create);
    reg(R_S1) = reg(R_S1) + 1;
  } while (kit::slt(reg(R_S1), 2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08886468 music_table_frame: a0 = this. For each player: no stream gives the state copy -1;
// otherwise a pending fade advances by one frame while the stream plays (state 3), and the state
// copy is refreshed. The loop (0x08886488) runs with s0 = this, s1 = player, s2 = the player's
// record. 16-byte frame, ra at +12, s2 at +8, s1 at +4, s0 at +0.
constexpr kit::frame_layout FRAME_OF_MUSIC_TABLE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(music_table_frame, inner(0x08886488));
KIT_BODY(music_table_frame) {
  KIT_BEGIN(music_table_frame);
  KIT_FRAME_OPEN(FRAME_OF_MUSIC_TABLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x08886488);
  do {
    reg(R_S2) = music_player_record(reg(R_S0), reg(R_S1));
    if (psp_load_u32(reg(R_S2) + MUSIC_PLAYER_STREAM) == 0) {
      psp_store_u32(reg(R_S2) + MUSIC_PLAYER_STATE, 0xFFFFFFFF);
    } else {
      if (!kit::slt(s16_at(reg(R_S2) + MUSIC_PLAYER_FADE_LEFT), 1) &&
          psp_load_u32(reg(R_S2) + MUSIC_PLAYER_STATE) == MUSIC_STREAM_STATE_PLAYING) {
        const u32 left = s16_at(reg(R_S2) + MUSIC_PLAYER_FADE_LEFT) - 1;
        psp_store_u16(reg(R_S2) + MUSIC_PLAYER_FADE_LEFT, static_cast<u16>(left));
        const u32 start = s16_at(reg(R_S2) + MUSIC_PLAYER_FADE_START);
        const u32 target = s16_at(reg(R_S2) + MUSIC_PLAYER_FADE_TARGET);
        const u32 length = s16_at(reg(R_S2) + MUSIC_PLAYER_FADE_LENGTH);
        kit::div(kit::mul(kit::sub(target, start), kit::sub(length, kit::sext16(left))), length);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = kit::add(start, guest_regs.lo);
        KIT_CALL_NOADDR(1, music_player_volume_set);
      }
      reg(R_A0) = psp_load_u32(reg(R_S2) + MUSIC_PLAYER_STREAM);
      KIT_CALL_NOADDR(2, read_word84_under_sema);
      psp_store_u32(reg(R_S2) + MUSIC_PLAYER_STATE, reg(R_V0));
    }
    reg(R_S1) = reg(R_S1) + 1;
  } while (kit::slt(reg(R_S1), 2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08886530 music_player_reset: a0 = this, a1 = player. No slot, no state, volume and fade 0;
// the stream stays.
KIT_BODY(music_player_reset) {
  KIT_ENTER(music_player_reset);
  const u32 p = player_of_args();
  psp_store_u32(p + MUSIC_PLAYER_SLOT, NO_SLOT);
  psp_store_u32(p + MUSIC_PLAYER_STATE, 0xFFFFFFFF);
  for (u32 half = MUSIC_PLAYER_VOLUME; half <= MUSIC_PLAYER_FADE_LEFT; half += 2) psp_store_u16(p + half, 0);
  KIT_RETURN();
}

// 0x08886568 music_players_reset: a0 = this; resets players 0 and 1. The loop (0x08886584) runs
// with s0 = this, s1 = player. 16-byte frame, ra at +8, s1 at +4, s0 at +0.
KIT_ENTRIES(music_players_reset, inner(0x08886584));
KIT_BODY(music_players_reset) {
  KIT_BEGIN(music_players_reset);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x08886584);
  do {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, music_player_reset);
    reg(R_S1) = reg(R_S1) + 1;
  } while (kit::slt(reg(R_S1), 2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088865b0 music_slot_clear: a0 = this, a1 = slot. No buffer, no capacity, no file.
KIT_BODY(music_slot_clear) {
  KIT_ENTER(music_slot_clear);
  const u32 s = slot_of_args();
  psp_store_u32(s + MUSIC_SLOT_BUFFER, 0);
  psp_store_u32(s + MUSIC_SLOT_CAPACITY, 0);
  psp_store_u16(s + MUSIC_SLOT_FILE_ID, 0xFFFF);
  psp_store_u32(s + MUSIC_SLOT_FILE_SIZE, 0);
  KIT_RETURN();
}

// 0x088865d0 music_slots_clear: a0 = this; clears slots 0 to 20. The loop (0x088865ec) runs with
// s0 = this, s1 = slot. 16-byte frame, ra at +8, s1 at +4, s0 at +0.
KIT_ENTRIES(music_slots_clear, inner(0x088865ec));
KIT_BODY(music_slots_clear) {
  KIT_BEGIN(music_slots_clear);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088865ec);
  do {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, music_slot_clear);
    reg(R_S1) = reg(R_S1) + 1;
  } while (kit::slt(reg(R_S1), MUSIC_SLOT_COUNT));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08886618 music_slot_buffer_set: a0 = this, a1 = slot, a2 = buffer, a3 = capacity; the slot
// is left empty.
KIT_BODY(music_slot_buffer_set) {
  KIT_ENTER(music_slot_buffer_set);
  const u32 s = slot_of_args();
  psp_store_u32(s + MUSIC_SLOT_BUFFER, reg(R_A2));
  psp_store_u32(s + MUSIC_SLOT_CAPACITY, reg(R_A3));
  psp_store_u16(s + MUSIC_SLOT_FILE_ID, 0xFFFF);
  psp_store_u32(s + MUSIC_SLOT_FILE_SIZE, 0);
  KIT_RETURN();
}

// 0x08886638 music_slot_file_set: a0 = this, a1 = slot, a2 = file id, a3 = its size.
KIT_BODY(music_slot_file_set) {
  KIT_ENTER(music_slot_file_set);
  const u32 s = slot_of_args();
  psp_store_u16(s + MUSIC_SLOT_FILE_ID, static_cast<u16>(reg(R_A2)));
  psp_store_u32(s + MUSIC_SLOT_FILE_SIZE, reg(R_A3));
  KIT_RETURN();
}

// 0x0888664c music_slot_empty: a0 = this, a1 = slot; the buffer and capacity stay.
KIT_BODY(music_slot_empty) {
  KIT_ENTER(music_slot_empty);
  const u32 s = slot_of_args();
  psp_store_u16(s + MUSIC_SLOT_FILE_ID, 0xFFFF);
  psp_store_u32(s + MUSIC_SLOT_FILE_SIZE, 0);
  KIT_RETURN();
}

// 0x08886664 music_slot_buffer_get: a0 = this, a1 = slot; v0 = its buffer.
KIT_BODY(music_slot_buffer_get) {
  KIT_ENTER(music_slot_buffer_get);
  reg(R_V0) = psp_load_u32(slot_of_args() + MUSIC_SLOT_BUFFER);
  KIT_RETURN();
}

// 0x08886674 music_player_stream_create: a0 = this, a1 = player; creates the player's stream on
// its work buffer unless it has one. 16-byte frame, ra at +4, s0 (the player's record) at +0.
KIT_BODY(music_player_stream_create) {
  KIT_BEGIN(music_player_stream_create);
  if (psp_load_u32(player_of_args() + MUSIC_PLAYER_STREAM) != 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = player_of_args();
  reg(R_A2) = reg(R_A0) + MUSIC_TABLE_STREAM_BUFFERS + MUSIC_TABLE_STREAM_BUFFER_SIZE * reg(R_A1);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A1) + 1;
  reg(R_A3) = MUSIC_TABLE_STREAM_BUFFER_SIZE;
  KIT_CALL_NOADDR(1, music_stream_create);
  psp_store_u32(reg(R_S0) + MUSIC_PLAYER_STREAM, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088866d8 music_table_slot_find: a0 = this, a1 = file id (low 16 bits); v0 = the lowest slot
// that holds it, or -1. The scan (0x088866e0) runs with v0 = slot.
KIT_ENTRIES(music_table_slot_find, inner(0x088866e0));
KIT_BODY(music_table_slot_find) {
  KIT_BEGIN(music_table_slot_find);
  reg(R_V0) = 0;
  KIT_LABEL(0x088866e0);
  for (; kit::slt(reg(R_V0), MUSIC_SLOT_COUNT); reg(R_V0) = reg(R_V0) + 1) {
    if (psp_load_u16(music_slot_record(reg(R_A0), reg(R_V0)) + MUSIC_SLOT_FILE_ID) == (reg(R_A1) & 0xFFFF)) KIT_RETURN();
  }
  reg(R_V0) = NO_SLOT;
  KIT_RETURN();
  KIT_END();
}

// 0x0888670c music_table_slot_file_get: a0 = this, a1 = slot; v0 = the file id it holds.
KIT_BODY(music_table_slot_file_get) {
  KIT_ENTER(music_table_slot_file_get);
  reg(R_V0) = psp_load_u16(slot_of_args() + MUSIC_SLOT_FILE_ID);
  KIT_RETURN();
}

// 0x0888671c music_table_player_state_get: a0 = this, a1 = player; v0 = its state copy.
KIT_BODY(music_table_player_state_get) {
  KIT_ENTER(music_table_player_state_get);
  reg(R_V0) = psp_load_u32(player_of_args() + MUSIC_PLAYER_STATE);
  KIT_RETURN();
}

// 0x08886734 music_table_player_is_fading: a0 = this, a1 = player; v0 = 1 while it has a stream,
// a fade is pending and the stream plays.
KIT_BODY(music_table_player_is_fading) {
  KIT_ENTER(music_table_player_is_fading);
  const u32 p = player_of_args();
  reg(R_V0) = psp_load_u32(p + MUSIC_PLAYER_STREAM) != 0 && !kit::slt(s16_at(p + MUSIC_PLAYER_FADE_LEFT), 1) &&
                      psp_load_u32(p + MUSIC_PLAYER_STATE) == MUSIC_STREAM_STATE_PLAYING
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x08886780 music_player_start_file: a0 = this, a1 = player, a2 = file id. Plays the file from
// the slot that holds it; a file in no slot leaves slot -1 and starts nothing. 16-byte frame, ra
// at +8, s1 (this) at +4, s0 (the player's record) at +0.
KIT_BODY(music_player_start_file) {
  KIT_BEGIN(music_player_start_file);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = player_of_args();
  reg(R_A1) = reg(R_A2);
  KIT_CALL_NOADDR(1, music_table_slot_find);
  psp_store_u32(reg(R_S0) + MUSIC_PLAYER_SLOT, reg(R_V0));
  if (reg(R_V0) != NO_SLOT) {
    const u32 slot = music_slot_record(reg(R_S1), reg(R_V0));
    reg(R_A0) = psp_load_u32(reg(R_S0) + MUSIC_PLAYER_STREAM);
    reg(R_A1) = psp_load_u32(slot + MUSIC_SLOT_BUFFER);
    reg(R_A2) = psp_load_u32(slot + MUSIC_SLOT_FILE_SIZE);
    KIT_CALL_NOADDR(2, music_stream_start);
    reg(R_A0) = psp_load_u32(reg(R_S0) + MUSIC_PLAYER_STREAM);
    KIT_CALL_NOADDR(3, read_word84_under_sema);
    psp_store_u32(reg(R_S0) + MUSIC_PLAYER_STATE, reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088867f4 music_player_stop: a0 = this, a1 = player; stops the stream and refreshes the state
// copy. 16-byte frame, ra at +4, s0 (the player's record) at +0.
KIT_BODY(music_player_stop) {
  KIT_BEGIN(music_player_stop);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = player_of_args();
  reg(R_A0) = psp_load_u32(reg(R_S0) + MUSIC_PLAYER_STREAM);
  KIT_CALL_NOADDR(1, music_stream_stop);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MUSIC_PLAYER_STREAM);
  KIT_CALL_NOADDR(2, read_word84_under_sema);
  psp_store_u32(reg(R_S0) + MUSIC_PLAYER_STATE, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08886834 music_player_pause_set: a0 = this, a1 = player, a2 = pause flag; goes on in the
// stream's pause setter.
KIT_BODY(music_player_pause_set) {
  KIT_ENTER(music_player_pause_set);
  reg(R_A0) = psp_load_u32(player_of_args() + MUSIC_PLAYER_STREAM);
  reg(R_A1) = reg(R_A2);
  KIT_TAIL(music_stream_pause_set);
}

// 0x08886850 music_player_volume_set: a0 = this, a1 = player, a2 = volume; keeps it and goes on
// in the stream's volume setter, which clamps it to 0..127.
KIT_BODY(music_player_volume_set) {
  KIT_ENTER(music_player_volume_set);
  const u32 p = player_of_args();
  psp_store_u16(p + MUSIC_PLAYER_VOLUME, static_cast<u16>(reg(R_A2)));
  reg(R_A0) = psp_load_u32(p + MUSIC_PLAYER_STREAM);
  reg(R_A1) = reg(R_A2);
  KIT_TAIL(music_stream_volume_set);
}

// 0x08886898 record_state6_reset_jump: the music streams' error callback; goes on in
// stream_clear_error with the caller's registers, so a failed stream is back in state 0 at once.
KIT_BODY(record_state6_reset_jump) {
  KIT_ENTER(record_state6_reset_jump);
  KIT_TAIL(stream_clear_error);
}

}  // namespace game::eboot
