// The em21 monster's four animated parts: per part a turn channel (a 16-bit angle swung to 0 or
// to the part's target over 20 frames) and a wave channel (timed increments from per-part lists
// with waits between), both steered by the parts mode byte, which follows the hit points. Main
// thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_wave_entry.h"
#include "game_records/em21/em21_work.h"
#include "game_records/em21/globals.h"

namespace game::em21 {
namespace {

constexpr u32 PARTS = 4;
constexpr u32 WAVE_IDLE = 0, WAVE_WAITING = 1, WAVE_LIST_A = 2, WAVE_LIST_B = 3;
constexpr u32 TURN_IDLE = 0, TURN_FORWARD = 1, TURN_BACK = 2;
constexpr u32 TURN_FRAMES = 20;
constexpr u32 FRAME = 16, S1_SLOT = 4, S0_SLOT = 8, RA_SLOT = 12;

inline u32 work(u32 m) { return kit::add(m, EM21_MONSTER_WORK); }
inline u32 mode(u32 m) { return psp_load_u8(work(m) + EM21_WORK_MODE); }
inline u32 wave_state(u32 m, u32 j) { return work(m) + EM21_WORK_SLOT_STATE + 2 * j; }
inline u32 turn_state(u32 m, u32 j) { return work(m) + EM21_WORK_SLOT_BYTE2 + 2 * j; }
inline u32 wave_wait(u32 m, u32 j) { return work(m) + EM21_WORK_SLOT_VALUE + 2 * j; }
inline u32 turn_angle(u32 m, u32 j) { return work(m) + EM21_WORK_SLOT_TURN_X + 4 * j; }
inline u32 wave_value(u32 m, u32 j) { return work(m) + EM21_WORK_SLOT_TURN_Y + 4 * j; }
inline u32 wave_tick(u32 m, u32 j) { return work(m) + EM21_WORK_SLOT_TICK + 2 * j; }
inline u32 turn_frames(u32 m, u32 j) { return work(m) + EM21_WORK_SLOT_TURN_FRAMES + j; }
inline u32 entry(u32 list, u32 k) { return kit::add(list, kit::mul(k, EM21_WAVE_ENTRY_SIZE)); }

// The wait from TABLE for part j.
inline void start_wait(u32 m, u32 j, u32 table) {
  psp_store_u8(wave_state(m, j), WAVE_WAITING);
  psp_store_u16(wave_wait(m, j), psp_load_u16(table + 2 * j));
}

// One frame of a playing wave list: a0 the monster, a1 the part, a2 the list, a3 the tick.
void play_list() {
  const u32 m = reg(R_A0), j = reg(R_A1), list = reg(R_A2), t = reg(R_A3);
  psp_store_u16(wave_tick(m, j), kit::add(t, 1) & 0xFFFF);
  for (u32 k = 0;; ++k) {
    const u32 last = psp_load_u16(entry(list, k) + EM21_WAVE_ENTRY_LAST_TICK);
    if (k >= 1 && last == 0) {
      psp_store_u16(wave_value(m, j), psp_load_u16(entry(list, k) + EM21_WAVE_ENTRY_VALUE));
      if (mode(m) == 2) {
        start_wait(m, j, EM21_PART_LIST_WAIT_2);
      } else if (mode(m) == 1) {
        start_wait(m, j, EM21_PART_LIST_WAIT_1);
      } else {
        psp_store_u8(wave_state(m, j), WAVE_IDLE);
      }
      return;
    }
    if (last >= t) {
      psp_store_u16(wave_value(m, j), kit::add(psp_load_u16(wave_value(m, j)), psp_load_u16(entry(list, k) + EM21_WAVE_ENTRY_VALUE)) & 0xFFFF);
      return;
    }
  }
}

// The list of part j in TABLE and its tick into a2/a3 for the player.
inline void hand_to_player(u32 table) {
  reg(R_A2) = psp_load_u32(table + 4 * reg(R_A1));
  reg(R_A3) = psp_load_u16(wave_tick(reg(R_A0), reg(R_A1)));
}

}  // namespace

// 0x09d28020 em21_part_wave_step: a0 the monster, a1 the part; one frame of its wave channel. The
// two list players (0x09d28110 for list A, 0x09d28234 for list B) take a2 = the list and a3 = the
// tick; all end at 0x09d2832c.
KIT_ENTRIES(em21_part_wave_step, inner(0x09d28110), inner(0x09d28234), inner(0x09d2832c));
KIT_BODY(em21_part_wave_step) {
  KIT_BEGIN(em21_part_wave_step);
  {
    const u32 m = reg(R_A0), j = reg(R_A1);
    const u32 state = psp_load_u8(wave_state(m, j));
    if (state == WAVE_IDLE) {
      if (mode(m) == 2) {
        start_wait(m, j, EM21_PART_FIRST_WAIT_2);
      } else if (mode(m) == 1) {
        start_wait(m, j, EM21_PART_FIRST_WAIT_1);
      }
      goto done;
    }
    if (state == WAVE_WAITING) {
      const u32 wait = kit::sub(psp_load_u16(wave_wait(m, j)), 1) & 0xFFFF;
      psp_store_u16(wave_wait(m, j), wait);
      if (kit::as_signed(kit::sext16(wait)) > 0) goto done;
      psp_store_u8(wave_state(m, j), mode(m) == 2 ? WAVE_LIST_B : WAVE_LIST_A);
      psp_store_u16(wave_wait(m, j), 0);
      psp_store_u16(wave_tick(m, j), 0);
      goto done;
    }
    if (state == WAVE_LIST_A) {
      hand_to_player(EM21_PART_LISTS_A);
      goto list_a;
    }
    if (state == WAVE_LIST_B) {
      hand_to_player(EM21_PART_LISTS_B);
      goto list_b;
    }
    goto done;
  }
list_a:
  KIT_LABEL(0x09d28110);  // em21_part_wave_play_a
  play_list();
  goto done;
list_b:
  KIT_LABEL(0x09d28234);  // em21_part_wave_play_b
  play_list();
done:
  KIT_LABEL(0x09d2832c);
  KIT_RETURN();
  KIT_END();
}

// 0x09d27e88 em21_part_turn_step: a0 the monster, a1 the part; one frame of its turn channel.
KIT_BODY(em21_part_turn_step) {
  KIT_ENTER(em21_part_turn_step);
  {
    const u32 m = reg(R_A0), j = reg(R_A1);
    const u32 target = psp_load_u16(EM21_PART_TURN_TARGETS + 2 * j);
    const u32 angle = psp_load_u16(turn_angle(m, j));
    const u32 state = psp_load_u8(turn_state(m, j));
    if (state == TURN_IDLE) {
      if ((mode(m) == 2 || mode(m) == 3) && angle != target) {
        psp_store_u8(turn_state(m, j), TURN_BACK);
        psp_store_u8(turn_frames(m, j), TURN_FRAMES);
      } else if (mode(m) == 1 && angle != 0) {
        psp_store_u8(turn_state(m, j), TURN_FORWARD);
        psp_store_u8(turn_frames(m, j), TURN_FRAMES);
      }
    } else if (state == TURN_FORWARD || state == TURN_BACK) {
      const u32 frames = kit::sub(psp_load_u8(turn_frames(m, j)), 1) & 0xFF;
      psp_store_u8(turn_frames(m, j), frames);
      const u32 left = kit::sext8(frames);
      if (kit::as_signed(left) > 0) {
        if (state == TURN_FORWARD) {
          kit::div(kit::sub(0x10000, angle), left);
          psp_store_u16(turn_angle(m, j), kit::add(angle, guest_regs.lo & 0xFFFF) & 0xFFFF);
        } else {
          kit::div(kit::sub(angle, target) & 0xFFFF, left);
          psp_store_u16(turn_angle(m, j), kit::sub(angle, guest_regs.lo & 0xFFFF) & 0xFFFF);
        }
      } else {
        psp_store_u16(turn_angle(m, j), state == TURN_FORWARD ? 0 : target);
        psp_store_u8(turn_state(m, j), TURN_IDLE);
      }
    }
  }
  KIT_RETURN();
}

// 0x09d28338 em21_parts_update: a0 the monster; the wave and turn steps of parts 0 to 3. The loop
// (0x09d28354) keeps the monster in s0 and the part in s1 (frame: s1 +4, s0 +8, ra +12).
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_ENTRIES(em21_parts_update, inner(0x09d28354));
KIT_BODY(em21_parts_update) {
  KIT_BEGIN(em21_parts_update);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09d28354);
  while (reg(R_S1) < PARTS) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, em21_part_wave_step);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, em21_part_turn_step);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The hit-point value of the kind: the maximum times the kind's fraction, truncated, 16 bits.
#define EM21_HP_VALUE(N)                                                                       \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);                                                         \
  KIT_CALL_NOADDR(N, ::game::game_task::actor_kind_hp_fraction);                               \
  ::kit::reg(R_V0) = kit::sext16(kit::trunc_w(                                                 \
      static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(::kit::reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) * \
      ::guest_regs.f[0]) & 0xFFFF)

// 0x09d28390 em21_parts_set_mode: a0 the monster, a1 the mode; mode 1 becomes 2 at or below the
// kind's hit-point value, mode 3 becomes 0 above it. Frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em21_parts_set_mode) {
  KIT_BEGIN(em21_parts_set_mode);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(work(reg(R_S0)) + EM21_WORK_MODE, reg(R_A1) & 0xFF);
  if (mode(reg(R_S0)) == 1) {
    EM21_HP_VALUE(1);
    if (kit::as_signed(reg(R_V0)) >= kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS)))) {
      psp_store_u8(work(reg(R_S0)) + EM21_WORK_MODE, 2);
    }
  }
  if (mode(reg(R_S0)) == 3) {
    EM21_HP_VALUE(2);
    if (kit::as_signed(reg(R_V0)) < kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS)))) {
      psp_store_u8(work(reg(R_S0)) + EM21_WORK_MODE, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
