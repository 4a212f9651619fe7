// The sound library's front end and its per-tick pump: start-up of its threads and timer, the
// request side's opening, reset and per-frame service, the handler of the requests the library
// passes on, the output mode, the voice query, the two entries of the driver's reset, and the
// command pump that the sound thread runs once per tick. Threads as each function says.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game/eboot/sound_driver/intr_lock.h"
#include "game/eboot/sound_driver/sound_engine.h"
#include "game/eboot/sound_driver/tone_params.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace short_regs;

constexpr u32 FRONT_WORD_COUNT = 16;
constexpr u32 START_LINES[] = {0x089b1f44, 0x089b1f4c, 0x089b1f54};
constexpr u32 OPEN_LINES[] = {0x089b1f90, 0x089b1f98, 0x089b1fa0};
constexpr u32 REQUEST_POST = 1, REQUEST_IMMEDIATE = 100, REQUEST_NOTHING = 101, REQUEST_START = 777;

constexpr u32 NONE = 0xFFFFFFFF;

// The pump: its command table (14 case entries by code 0x10000000 + k) and the fallback's lines.
constexpr u32 COMMAND_CODES = 14;
constexpr u32 COMMAND_BASE = 0x10000000;
constexpr u32 FALLBACK_LINES[] = {0x089b2374, 0x089b237c, 0x089b2384};
constexpr u32 PUMP_FRAME = 80, PUMP_MESSAGE = 16;

}  // namespace

// 0x0889e848 sound_system_start: a0 = the library's parameter word, a1 = the sound thread's
// priority, a2/a3 = the audio thread's arguments; v0 = the audio thread's id or -1. The
// creation steps report their own failures. s0 the parameter word, s1 the priority, s2 and s3
// the audio thread's arguments. 32-byte frame: s0 +12, s1 +16, s2 +20, s3 +24, ra +28.
constexpr kit::frame_layout SOUND_SYSTEM_START_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(sound_system_start) {
  KIT_BEGIN(sound_system_start);
  KIT_FRAME_OPEN(SOUND_SYSTEM_START_FRAME);
  s0() = a0();
  s1() = a1();
  kit::reg(R_S2) = a2();
  kit::reg(R_S3) = a3();
  a0() = START_LINES[0];
  KIT_CALL_NOADDR(1, printf);
  a0() = START_LINES[1];
  KIT_CALL_NOADDR(2, printf);
  a0() = START_LINES[2];
  a1() = START_LINE_TEXT;
  a2() = 1;
  a3() = 8;
  KIT_CALL_NOADDR(3, printf);
  KIT_CALL_NOADDR(4, engine_sema_create_all);
  KIT_CALL_NOADDR(5, tick_timer_create);
  a0() = s1();
  KIT_CALL_NOADDR(6, callback_thread_start);
  a0() = 0x0889f9c4;  // sound_command_pump, once per tick
  KIT_CALL_NOADDR(7, callback_thread_set_handler);
  a0() = kit::reg(R_S2);
  a1() = kit::reg(R_S3);
  KIT_CALL_NOADDR(8, sound_output_start);
  psp_store_u32(LIBRARY_PARAMETER, s0());
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x0889e8f8 sound_event_dispatch: a1 = request kind, a3 = input block, t1 = reply block (as the
// library's request dispatch passes them). Kind 1 posts a command, 100 is answered at once, 777
// resets the engine and starts its tick; every other kind does nothing. 16-byte frame: s0 +8 the
// reply block, ra +12.
KIT_BODY(sound_event_dispatch) {
  KIT_BEGIN(sound_event_dispatch);
  const u32 kind = a1();
  if (kind == REQUEST_NOTHING) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  if (kind == REQUEST_IMMEDIATE) {
    a0() = REQUEST_IMMEDIATE;
    a1() = a3();
    a2() = kit::reg(R_T1);
    KIT_CALL_NOADDR(1, sound_command_immediate);
  } else if (kind == REQUEST_POST) {
    a0() = REQUEST_POST;
    a1() = a3();
    a2() = kit::reg(R_T1);
    KIT_CALL_NOADDR(2, sound_command_post);
  } else if (kind == REQUEST_START) {
    s0() = kit::reg(R_T1);
    a0() = psp_load_u32(LIBRARY_PARAMETER);
    KIT_CALL_NOADDR(3, sound_engine_reset);
    psp_store_u32(s0(), v0());
    KIT_CALL_NOADDR(4, tick_timer_start);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0889e984 sound_library_open: the request side reset, then stereo output requested; v0 = the
// mono request's answer. 16-byte frame, ra +12.
KIT_BODY(sound_library_open) {
  KIT_BEGIN(sound_library_open);
  KIT_FRAME_OPEN(FRAME16_RA);
  a0() = OPEN_LINES[0];
  KIT_CALL_NOADDR(1, printf);
  a0() = OPEN_LINES[1];
  KIT_CALL_NOADDR(2, printf);
  a0() = OPEN_LINES[2];
  a1() = 2;
  a2() = 0;
  KIT_CALL_NOADDR(3, printf);
  a0() = 0;
  KIT_CALL_NOADDR(4, sound_library_init);
  a0() = 0;  // stereo
  KIT_CALL_NOADDR(5, sound_api_veneers);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889e9d4 sound_tick: the veneer of the front end's per-frame service.
KIT_BODY(sound_tick) {
  KIT_ENTER(sound_tick);
  KIT_TAIL(sound_library_tick);
}

// 0x0889e9dc sound_output_mode_set: a0 = 0 (mono), 1 or 2 (stereo); any other mode changes
// nothing. v0 = the mono request's answer.
KIT_BODY(sound_output_mode_set) {
  KIT_ENTER(sound_output_mode_set);
  if (a0() > 2) KIT_RETURN();
  psp_store_u32(OUTPUT_MODE, a0());
  a0() = a0() == 0 ? 1 : 0;
  KIT_TAIL(sound_api_veneers);
}

// 0x0889eae8 sound_is_playing: a0 = channel, a1 = first key, a2 = second key (each -1 for any);
// v0 = 1 when an active voice matches. The filter, a ToneParams selection, lies in a 48-byte
// frame at +16, ra +44.
constexpr kit::frame_layout SOUND_IS_PLAYING_FRAME{48, {{R_RA, 44}}};
KIT_BODY(sound_is_playing) {
  KIT_BEGIN(sound_is_playing);
  KIT_FRAME_OPEN(SOUND_IS_PLAYING_FRAME);
  {
    const u32 f = kit::reg(R_SP) + 16;
    for (u32 i = 0; i < TONE_PARAMS_SIZE; ++i) psp_store_u8(f + i, 0);
    u32 flags = a0() == NONE ? TONE_PARAMS_SELECT_NO_PART : TONE_PARAMS_SELECT_PART;
    if (a0() != NONE) psp_store_u8(f + TONE_PARAMS_PART, a0());
    if (a1() != NONE) {
      psp_store_u8(f + TONE_PARAMS_SELECTOR_1, a1());
      flags |= TONE_PARAMS_SELECT_SELECTOR_1;
    }
    if (a2() != NONE) {
      psp_store_u8(f + TONE_PARAMS_SELECTOR_2, a2());
      flags |= TONE_PARAMS_SELECT_SELECTOR_2;
    }
    psp_store_u16(f + TONE_PARAMS_FLAGS, flags);
    a0() = f;
  }
  KIT_CALL_NOADDR(1, sound_filter_active);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889eb84 sound_library_init: a0 = the start request's argument; v0 = 0. The start request
// comes back to sound_event_dispatch, which resets the engine and starts its tick. 16-byte
// frame: s0 +8 the argument, ra +12.
KIT_BODY(sound_library_init) {
  KIT_BEGIN(sound_library_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  s0() = a0();
  KIT_CALL_NOADDR(1, sound_init_noop);
  KIT_CALL_NOADDR(2, message_queue_create);
  KIT_CALL_NOADDR(3, serial_id_init);
  a0() = s0();
  KIT_CALL_NOADDR(4, driver_start_send);
  KIT_CALL_NOADDR(5, tone_tables_reset);
  psp_store_u32(FRONT_TICKS, 0);
  for (u32 i = 0; i < FRONT_WORD_COUNT; ++i) psp_store_u32(FRONT_WORDS + 4 * i, NONE);
  v0() = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889ec14 sound_library_tick: the queued requests passed on, the tick counted; v0 = 0.
// 16-byte frame, ra +12.
KIT_BODY(sound_library_tick) {
  KIT_BEGIN(sound_library_tick);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, tone_update_noop);
  KIT_CALL_NOADDR(2, message_queue_flush);
  psp_store_u32(FRONT_TICKS, psp_load_u32(FRONT_TICKS) + 1);
  v0() = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a0bec engine_state_reset: the driver start's entry of the driver's reset.
KIT_BODY(engine_state_reset) {
  KIT_ENTER(engine_state_reset);
  KIT_TAIL(driver_reset);
}

// 0x088a0bf4 engine_cmd_state_reset: the command table's entry of the driver's reset.
KIT_BODY(engine_cmd_state_reset) {
  KIT_ENTER(engine_cmd_state_reset);
  KIT_TAIL(driver_reset);
}

// 0x0889f9c4 sound_command_pump: one tick of the library on the sound thread: level groups and
// voices advanced, then up to 64 queued commands executed in posting order; v0 = 0. 80-byte
// frame: s0 +4 the last result of the queue, s1 +8 the count taken, ra +12, the command +16.
// The cases of the command table, the loop points 0x0889f9e4 (take the next command),
// 0x0889fb6c (count it) and 0x0889fb70 (the count test), and the exit 0x0889fb80 are entries.
constexpr kit::frame_layout SOUND_COMMAND_PUMP_FRAME{PUMP_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(sound_command_pump, inner(0x0889f9e4), inner(0x0889fa84), inner(0x0889fa94), inner(0x0889faa4),
            inner(0x0889fab4), inner(0x0889fac4), inner(0x0889fad4), inner(0x0889fae4), inner(0x0889faf4),
            inner(0x0889fb04), inner(0x0889fb14), inner(0x0889fb24), inner(0x0889fb34), inner(0x0889fb44),
            inner(0x0889fb6c), inner(0x0889fb70), inner(0x0889fb80));
KIT_BODY(sound_command_pump) {
  KIT_BEGIN(sound_command_pump);
  KIT_FRAME_OPEN(SOUND_COMMAND_PUMP_FRAME);
  s1() = 0;
  KIT_CALL_NOADDR(1, part_faders_update);
  KIT_CALL_NOADDR(2, driver_voices_update);
  for (;;) {
    KIT_LABEL(0x0889f9e4);
    SOUND_INTR_LOCK_ENTER(3);
    a0() = 0;
    a1() = kit::reg(R_SP) + PUMP_MESSAGE;
    KIT_CALL_NOADDR(4, command_queue_get);
    s0() = v0();
    SOUND_INTR_LOCK_LEAVE(5);
    if (kit::slt(s0(), 0)) goto exit;
    {
      const u32 k = psp_load_u32(kit::reg(R_SP) + PUMP_MESSAGE) - COMMAND_BASE;
      if (k < COMMAND_CODES) KIT_JUMP(psp_load_u32(SOUND_LIBRARY_COMMAND_TABLE + 4 * k));
    }
    goto fallback;

#define PUMP_CASE(ENTRY, ROUTINE, N)            \
  KIT_LABEL(ENTRY);                             \
  a0() = kit::reg(R_SP) + PUMP_MESSAGE;         \
  KIT_CALL_NOADDR(N, ROUTINE);                  \
  goto counted

    KIT_LABEL(0x0889fa84);  // counts itself and goes to the count test
    a0() = kit::reg(R_SP) + PUMP_MESSAGE;
    KIT_CALL_NOADDR(10, mono_output_command);
    s1() = s1() + 1;
    goto count_test;
    PUMP_CASE(0x0889fa94, part_level_command, 11);
    PUMP_CASE(0x0889faa4, part_fade_command, 12);
    PUMP_CASE(0x0889fab4, part_fade_reset_command, 13);
    PUMP_CASE(0x0889fac4, effect_settings_command, 14);
    PUMP_CASE(0x0889fad4, voice_start_command, 15);
    PUMP_CASE(0x0889fae4, voice_release_command, 16);
    PUMP_CASE(0x0889faf4, voice_stop_command, 17);
    PUMP_CASE(0x0889fb04, voice_modify_command, 18);
    PUMP_CASE(0x0889fb14, voice_lfo_command, 19);
    KIT_LABEL(0x0889fb24);
    KIT_CALL_NOADDR(20, engine_cmd_state_reset);
    goto counted;
    PUMP_CASE(0x0889fb34, voice_priority_command, 21);
#undef PUMP_CASE

  fallback:;
    KIT_LABEL(0x0889fb44);  // a code outside the table
    a0() = FALLBACK_LINES[0];
    KIT_CALL_NOADDR(22, printf);
    a0() = FALLBACK_LINES[1];
    KIT_CALL_NOADDR(23, printf);
    a0() = FALLBACK_LINES[2];
    a1() = psp_load_u32(kit::reg(R_SP) + PUMP_MESSAGE);
    KIT_CALL_NOADDR(24, printf);
  counted:;
    KIT_LABEL(0x0889fb6c);
    s1() = s1() + 1;
  count_test:;
    KIT_LABEL(0x0889fb70);
    if (!kit::slt(s1(), COMMAND_QUEUE_SLOTS)) break;
  }
exit:;
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0889fb80);  // the exit, after the caller's ra is back
  KIT_FRAME_CLOSE_AFTER_RA();
  v0() = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
