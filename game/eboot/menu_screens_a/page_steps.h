// The steps the counting result pages share in their per-frame updates, as macros for bodies
// that keep the page record in the register PAGE_RECORD (s0 unless the body defines it) and the
// sound's stack word at sp + 0: the countdown, a line revealed, the counting sound and the end of
// a count, and the confirm step. N numbers the calls.
#pragma once

#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"

constexpr u32 PAGE_SOUND_LINE = 16;
constexpr u32 PAGE_SOUND_COUNTING = 8;
constexpr u32 PAGE_SOUND_COUNTED = 25;

#ifndef PAGE_RECORD
#define PAGE_RECORD R_S0
#endif
#define PAGE_FIELD16(offset) kit::sext16(psp_load_u16(kit::reg(PAGE_RECORD) + (offset)))

// The countdown runs down to 0 in every state.
#define PAGE_COUNTDOWN_TICK                                                                          \
  if (kit::as_signed(PAGE_FIELD16(NOTICE_PANEL_STATE_COUNTDOWN)) > 0) {                                    \
    psp_store_u16(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_COUNTDOWN, kit::sub(PAGE_FIELD16(NOTICE_PANEL_STATE_COUNTDOWN), 1)); \
  }

// A reveal step: the delay runs 10 down to -1, then the next state, with sound `sound` while the
// new state is below `sounded`. Goes on at `revealed` once the state moved and at `out` with
// v0 = 0 otherwise.
#define PAGE_REVEAL(N, sound, sounded, revealed, out)                                                \
  psp_store_u16(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_DELAY, kit::sub(PAGE_FIELD16(NOTICE_PANEL_STATE_DELAY), 1)); \
  kit::reg(R_V0) = 0;                                                                                \
  if (kit::as_signed(PAGE_FIELD16(NOTICE_PANEL_STATE_DELAY)) >= 0) goto out;                               \
  psp_store_u16(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_STEP, kit::add(PAGE_FIELD16(NOTICE_PANEL_STATE_STEP), 1));   \
  psp_store_u16(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);                     \
  if (kit::as_signed(PAGE_FIELD16(NOTICE_PANEL_STATE_STEP)) < (sounded)) {                                 \
    KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, sound, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                                            \
  }                                                                                                  \
  goto revealed

// The end of a count: the counting sound stopped, the next state and the counted sound; v0 = 0.
#define PAGE_COUNT_ENDS(N)                                                                                            \
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                                                   \
  kit::reg(R_A1) = psp_load_u32(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_SOUND_HANDLE);                             \
  kit::reg(R_A2) = 0;                                                                                                 \
  KIT_CALL_NOADDR(N##0, voice_call_if_nonzero);                                                                       \
  psp_store_u16(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_STEP, kit::add(PAGE_FIELD16(NOTICE_PANEL_STATE_STEP), 1)); \
  KIT_CALL_NOADDR_WITH(N##1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, PAGE_SOUND_COUNTED, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                                               \
  kit::reg(R_V0) = 0

// The counting sound, started once a count; its handle kept at +200.
#define PAGE_COUNTING_SOUND(N)                                                                       \
  if (PAGE_FIELD16(NOTICE_PANEL_STATE_SOUND_ON) == 0) {                                                    \
    KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, PAGE_SOUND_COUNTING, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                              \
    psp_store_u32(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_SOUND_HANDLE, kit::reg(R_V0));                       \
    psp_store_u16(kit::reg(PAGE_RECORD) + NOTICE_PANEL_STATE_SOUND_ON, kit::add(PAGE_FIELD16(NOTICE_PANEL_STATE_SOUND_ON), 1)); \
  }

// The confirm step: v0 = 1 with the confirm sound once the countdown is out or confirm is
// pressed (buttons_unless_blocked); goes on at `stays` otherwise.
#define PAGE_CONFIRM(N, stays)                                                                       \
  if (kit::as_signed(PAGE_FIELD16(NOTICE_PANEL_STATE_COUNTDOWN)) >= 1) {                             \
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                   \
    KIT_CALL_NOADDR(N##0, buttons_unless_blocked);                                                   \
    if ((kit::reg(R_V0) & 0xFFFF & PAD_CROSS) == 0) goto stays;                                      \
  }                                                                                                  \
  KIT_CALL_NOADDR_WITH(N##1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                                 \
  kit::reg(R_V0) = 1
