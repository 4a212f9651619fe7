// The install's beat timer: vblank sub-interrupt handler 1 during the copy. It counts real time
// in a 64-bit accumulator and on every 600,000 microseconds moves the walking icons' phase and
// plays the beat's sound; once the copy has finished it runs the closing cycle and then raises
// the flag the finishing state waits for. Runs inside the firmware's waiting calls only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/install.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/music_player.h"
#include "game_records/eboot/music_stream.h"
#include "game_records/eboot/music_table.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"

namespace game::install {

using kit::reg;

namespace {

// The handler's 32-byte frame: the sound request's ninth argument at +0, s0 at +24, ra at +28.
constexpr u32 FRAME = 32, STACK_ARG = 0, S0 = 24, RA = 28;
constexpr u32 BEAT = 600000;
constexpr u32 BEAT_BANK = 7;
// Steps run 0 to 3, and each one selects a byte of INSTALL_BEAT_TABLE.
constexpr u32 STEPS = 4;

// Addresses go through s0, so this and set_field work only after the handler has copied a1 there.
u32 field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
void set_field(u32 offset, u32 v) { psp_store_u32(reg(R_S0) + offset, v); }
// Fills the argument registers afresh for each request, since a call may overwrite them. The ninth
// argument goes to sp+0, so the handler's frame must already be open.
void beat_sound_args(u32 id) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = BEAT_BANK;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP) + STACK_ARG, 0);
}
// Reads the step as it stands at the call, so the modes below must finish with the code before
// they advance the step.
u32 beat_code() { return psp_load_u8(kit::add(INSTALL_BEAT_TABLE, field(INSTALL_TASK_WORK_BEAT_STEP))); }

}  // namespace

// 0x09a61d98 install_beat_tick
constexpr kit::frame_layout INSTALL_BEAT_TICK_FRAME{FRAME, {{R_RA, RA}, {R_S0, S0}}};
KIT_ENTRIES(install_beat_tick);
// A tick updates the clock and takes at most one beat. Mode 0 cycles until the copy is done, mode
// 1 plays the closing cycle and mode 2 counts down to the end flag; in any other mode a beat
// changes only the accumulator and sync fields.
KIT_BODY(install_beat_tick) {
  KIT_BEGIN(install_beat_tick);
  KIT_FRAME_OPEN(INSTALL_BEAT_TICK_FRAME);
  reg(R_S0) = reg(R_A1);
  // The old reading must be saved before the clock call's result replaces it.
  set_field(INSTALL_TASK_WORK_PREVIOUS_TIME, field(INSTALL_TASK_WORK_LAST_TIME));
  set_field(INSTALL_TASK_WORK_PREVIOUS_TIME + 4, field(INSTALL_TASK_WORK_LAST_TIME + 4));
  KIT_IMPORT_NOADDR(1, sceKernelGetSystemTimeWide);
  set_field(INSTALL_TASK_WORK_LAST_TIME, reg(R_V0));
  set_field(INSTALL_TASK_WORK_LAST_TIME + 4, reg(R_V1));
  {
    // accumulator += last - previous, 64-bit
    const u32 pl = field(INSTALL_TASK_WORK_PREVIOUS_TIME), ph = field(INSTALL_TASK_WORK_PREVIOUS_TIME + 4);
    const u32 dl = kit::sub(reg(R_V0), pl);
    // The borrow from the low words: from 0xFFFFFF00 to 0x1_0000402B, the low difference wraps to
    // 16683 and the high one is 1 - 0 - 1 = 0.
    const u32 dh = kit::sub(kit::sub(reg(R_V1), ph), reg(R_V0) < pl ? 1 : 0);
    const u32 al = field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR), ah = field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4);
    const u32 sl = kit::add(al, dl);
    set_field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR, sl);
    // A sum smaller than its addend means the low word wrapped, which carries one into the high
    // word.
    set_field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, kit::add(kit::add(ah, dh), sl < al ? 1 : 0));
  }
  // A nonzero high word is more than a beat whatever the low word holds.
  if (field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4) == 0 && field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR) < BEAT) goto done;
  {
    const u32 al = field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR);
    // One beat is subtracted rather than a remainder taken: 1,300,000 leaves 700,000, so the next
    // tick beats again at once.
    set_field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR, kit::sub(al, BEAT));
    set_field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4,
              kit::sub(field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4), al < BEAT ? 1 : 0));
    set_field(INSTALL_TASK_WORK_BEAT_SYNC_PREVIOUS, field(INSTALL_TASK_WORK_BEAT_SYNC));
    // The sync value is the loop count of music player 0's stream: it moves when the music loops.
    set_field(INSTALL_TASK_WORK_BEAT_SYNC,
              psp_load_u32(psp_load_u32(psp_load_u32(MUSIC_TABLE_PTR) + MUSIC_TABLE_PLAYERS + MUSIC_PLAYER_STREAM) +
                           MUSIC_STREAM_LOOPS_DONE));
    // A changed loop count drops the surplus, so the next beat comes a full 600,000 after this
    // one. The current beat still plays.
    if (field(INSTALL_TASK_WORK_BEAT_SYNC_PREVIOUS) != field(INSTALL_TASK_WORK_BEAT_SYNC)) {
      set_field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR, 0);
      set_field(INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, 0);
    }
  }
  if (field(INSTALL_TASK_WORK_BEAT_MODE) == 2) {
    set_field(INSTALL_TASK_WORK_BEAT_SHOWN, field(INSTALL_TASK_WORK_BEAT_STEP));
    // From 4, the flag is raised on the fourth beat. At 0 the countdown stays put and the flag is
    // not written again.
    if (kit::as_signed(field(INSTALL_TASK_WORK_BEAT_COUNTDOWN)) > 0) {
      set_field(INSTALL_TASK_WORK_BEAT_COUNTDOWN, kit::sub(field(INSTALL_TASK_WORK_BEAT_COUNTDOWN), 1));
      if (field(INSTALL_TASK_WORK_BEAT_COUNTDOWN) == 0) psp_store_u8(reg(R_S0) + INSTALL_TASK_WORK_BEAT_END, 1);
    }
  } else if (field(INSTALL_TASK_WORK_BEAT_MODE) == 1) {
    set_field(INSTALL_TASK_WORK_BEAT_SHOWN, field(INSTALL_TASK_WORK_BEAT_STEP));
    if (beat_code() == 4) {
      beat_sound_args(9);
      KIT_CALL_NOADDR(2, eboot::sound_effect_request);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = 0;
      reg(R_A2) = 10;
      KIT_CALL_NOADDR(3, eboot::sound_entry_set_pair_global);
      reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
      KIT_CALL_NOADDR(4, eboot::state_word_168712_clear);
      // This flag lets the step wrap below leave mode 1; without it the cycle repeats.
      psp_store_u8(reg(R_S0) + INSTALL_TASK_WORK_BEAT_CLOSING, 1);
    } else if (beat_code() == 3 || beat_code() == 1) {
      beat_sound_args(beat_code() == 3 ? 2 : 11);
      KIT_CALL_NOADDR(5, eboot::sound_effect_request);
      beat_sound_args(0);
      KIT_CALL_NOADDR(6, eboot::sound_effect_request);
    } else if (beat_code() == 2) {
      beat_sound_args(1);
      KIT_CALL_NOADDR(7, eboot::sound_effect_request);
    }
    set_field(INSTALL_TASK_WORK_BEAT_STEP, kit::add(field(INSTALL_TASK_WORK_BEAT_STEP), 1));
    if (kit::as_signed(field(INSTALL_TASK_WORK_BEAT_STEP)) >= static_cast<s32>(STEPS)) {
      if (psp_load_u8(reg(R_S0) + INSTALL_TASK_WORK_BEAT_CLOSING) == 0) {
        set_field(INSTALL_TASK_WORK_BEAT_STEP, 0);
      } else {
        set_field(INSTALL_TASK_WORK_BEAT_MODE, kit::add(field(INSTALL_TASK_WORK_BEAT_MODE), 1));
        // Step 3 is kept through mode 2, which never advances it, so the shown phase holds still.
        set_field(INSTALL_TASK_WORK_BEAT_STEP, 3);
        set_field(INSTALL_TASK_WORK_BEAT_COUNTDOWN, 4);
      }
    }
  } else if (field(INSTALL_TASK_WORK_BEAT_MODE) == 0) {
    set_field(INSTALL_TASK_WORK_BEAT_SHOWN, field(INSTALL_TASK_WORK_BEAT_STEP));
    if (beat_code() == 4) {
      beat_sound_args(2);
      KIT_CALL_NOADDR(8, eboot::sound_effect_request);
      // Tested only on code 4, so a copy that ends mid-cycle waits for that beat. With codes 1, 2,
      // 3, 4 the step then wraps and mode 1 starts at step 0.
      if (psp_load_u8(reg(R_S0) + INSTALL_TASK_WORK_COPY_DONE) != 0)
        set_field(INSTALL_TASK_WORK_BEAT_MODE, kit::add(field(INSTALL_TASK_WORK_BEAT_MODE), 1));
    } else if (beat_code() >= 1 && beat_code() <= 3) {
      beat_sound_args(beat_code() == 2 ? 1 : 0);
      KIT_CALL_NOADDR(9, eboot::sound_effect_request);
    }
    set_field(INSTALL_TASK_WORK_BEAT_STEP, kit::add(field(INSTALL_TASK_WORK_BEAT_STEP), 1));
    if (kit::as_signed(field(INSTALL_TASK_WORK_BEAT_STEP)) >= static_cast<s32>(STEPS)) set_field(INSTALL_TASK_WORK_BEAT_STEP, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::install
