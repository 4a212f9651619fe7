// Small GameState queries: the rank, points and next threshold, the 62-flag set, the saved
// pouch copy's free pair and the byte +909 counter; the settings defaults; and the x at which a
// string starts centred or right-aligned.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/rank_thresholds.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 FLAG62_COUNT = 62;
constexpr u32 SAVED_POUCH_FROM_CHARACTER = GAME_STATE_SAVED_POUCH - GAME_STATE_CHARACTER;

constexpr u32 SETTINGS_RESET = 14;

void flag62_bit(u32 game_state, u32 n, u32& byte, u32& mask) {
  byte = game_state + GAME_STATE_FLAGS_62 + (n >> 3);
  mask = kit::sll(1, n & 7);
}

}  // namespace

// 0x08852e38 rank_points_get: a0 GameState, a1 byte, a2 word, a3 word; *a2 = the points, *a1 =
// the rank (1-9), *a3 = the first threshold above the points (the end marker when none). Frame:
// s0 +0, s1 +4, s2 +8, ra +12; s1 a1, s2 a3. The scan (0x08852e94) has s0 the entry, a1 the end
// marker, v1 the points; 0x08852eac makes the rank call with s0 the threshold found.
constexpr kit::frame_layout RANK_POINTS_GET_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(rank_points_get, inner(0x08852e94), inner(0x08852eac));
KIT_BODY(rank_points_get) {
  KIT_BEGIN(rank_points_get);
  KIT_FRAME_OPEN(RANK_POINTS_GET_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A3);
  reg(R_V1) = psp_load_u32(reg(R_A0) + GAME_STATE_ACCUMULATED);
  psp_store_u32(reg(R_A2), reg(R_V1));
  reg(R_S0) = RANK_THRESHOLDS;
  reg(R_A1) = psp_load_u32(RANK_THRESHOLDS + 4 * RANK_THRESHOLDS_END);
  KIT_LABEL(0x08852e94);
  while (psp_load_u32(reg(R_S0)) != reg(R_A1) && !(reg(R_V1) < psp_load_u32(reg(R_S0)))) reg(R_S0) += 4;
  KIT_LABEL(0x08852eac);
  KIT_CALL_NOADDR(1, record_highest_of_eight_ids);
  psp_store_u8(reg(R_S1), reg(R_V0) + 1);
  psp_store_u32(reg(R_S2), psp_load_u32(reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08852ee0 flag62_set: a0 GameState, a1 n; flag n set when n < 62.
KIT_BODY(flag62_set) {
  KIT_ENTER(flag62_set);
  const u32 n = reg(R_A1) & 0xFF;
  if (n < FLAG62_COUNT) {
    u32 byte, mask;
    flag62_bit(reg(R_A0), n, byte, mask);
    psp_store_u8(byte, psp_load_u8(byte) | mask);
  }
  KIT_RETURN();
}

// 0x08852f1c flag62_test: a0 GameState, a1 n; v0 = flag n, 0 for n of 62 or more.
KIT_BODY(flag62_test) {
  KIT_ENTER(flag62_test);
  const u32 n = reg(R_A1) & 0xFF;
  reg(R_V0) = 0;
  if (n < FLAG62_COUNT) {
    u32 byte, mask;
    flag62_bit(reg(R_A0), n, byte, mask);
    reg(R_V0) = (psp_load_u8(byte) & mask) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x08852f58 flag62_count: a0 GameState; v0 = the flags set. The loop (0x08852f68) has a3 n,
// v1 n >> 3, a1 1, v0 the count.
KIT_ENTRIES(flag62_count, inner(0x08852f68));
KIT_BODY(flag62_count) {
  KIT_BEGIN(flag62_count);
  reg(R_V0) = 0;
  reg(R_A3) = 0;
  reg(R_A1) = 1;
  reg(R_V1) = 0;
  KIT_LABEL(0x08852f68);
  while (reg(R_A3) < FLAG62_COUNT) {
    reg(R_V1) = reg(R_A3) >> 3;
    if ((psp_load_u8(reg(R_A0) + GAME_STATE_FLAGS_62 + reg(R_V1)) & kit::sll(reg(R_A1), reg(R_A3) & 7)) != 0) reg(R_V0) += 1;
    reg(R_A3) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08852fa0 flag62_number: a0 GameState, a1 n; v0 = 1 + the flags set below min(n, 62), a byte.
// The loop (0x08852fcc) has t0 the flag, a2 the limit, a3 the running value; 0x08852ffc returns
// a3's low byte.
KIT_ENTRIES(flag62_number, inner(0x08852fcc), inner(0x08852ffc));
KIT_BODY(flag62_number) {
  KIT_BEGIN(flag62_number);
  reg(R_A2) = reg(R_A1) & 0xFF;
  if (reg(R_A2) > FLAG62_COUNT) reg(R_A2) = FLAG62_COUNT;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_LABEL(0x08852fcc);
  for (; reg(R_T0) < reg(R_A2); reg(R_T0) += 1) {
    if ((psp_load_u8(reg(R_A0) + GAME_STATE_FLAGS_62 + (reg(R_T0) >> 3)) & kit::sll(1, reg(R_T0) & 7)) != 0) reg(R_A3) += 1;
  }
  KIT_LABEL(0x08852ffc);
  reg(R_V0) = reg(R_A3) & 0xFF;
  KIT_RETURN();
  KIT_END();
}

// 0x08852df8 saved_pouch_has_free_pair: a0 GameState; v0 = 1 when one of the 24 saved pouch
// pairs has no item. The loop (0x08852e04) has v1 the CharacterRecord, a0 4 x i, a1 i.
KIT_ENTRIES(saved_pouch_has_free_pair, inner(0x08852e04));
KIT_BODY(saved_pouch_has_free_pair) {
  KIT_BEGIN(saved_pouch_has_free_pair);
  reg(R_V1) = reg(R_A0) + GAME_STATE_CHARACTER;
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x08852e04);
  for (; reg(R_A1) < POUCH_LIVE_SLOTS; reg(R_A0) += 4, reg(R_A1) += 1) {
    if (psp_load_u16(reg(R_V1) + SAVED_POUCH_FROM_CHARACTER + reg(R_A0)) == 0) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08852a44 game_state_byte909_below_2: a0 GameState; v0 = 1 when byte +909 is 0 or 1.
KIT_BODY(game_state_byte909_below_2) {
  KIT_ENTER(game_state_byte909_below_2);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_STATE_MARKER_COUNT) < 2 ? 1 : 0;
  KIT_RETURN();
}

// 0x08852c20 settings_reset_defaults: a0 GameState, a1 switch (1: the language too); the first
// 14 settings bytes back to their defaults, then the language (when asked) and three sound
// settings applied. Frame: s0 the GameState +0, ra +4.
constexpr kit::frame_layout SETTINGS_RESET_DEFAULTS_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(settings_reset_defaults) {
  KIT_BEGIN(settings_reset_defaults);
  KIT_FRAME_OPEN(SETTINGS_RESET_DEFAULTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + GAME_STATE_SETTINGS);
  for (u32 i = 0; i < SETTINGS_RESET; ++i) psp_store_u8(reg(R_S0) + GAME_STATE_SETTINGS + i, psp_load_u8(LANGUAGE_COPY_BYTE + i));
  if ((reg(R_A1) & 0xFF) != 1) {
    psp_store_u8(reg(R_S0) + GAME_STATE_SETTINGS, reg(R_V1));
  } else {
    reg(R_V1) = psp_load_u8(reg(R_S0) + GAME_STATE_SETTINGS);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    psp_store_u32(reg(R_A0) + WORK_AREA_LANGUAGE, reg(R_V1));
    psp_store_u32(NET_GAME_LANGUAGE, reg(R_V1));
    KIT_CALL_NOADDR(1, language_apply);
  }
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_STATE_LOBBY_RANK);
  KIT_CALL_NOADDR(2, sound_mode_set);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_STATE_SETTINGS + 3);
  KIT_CALL_NOADDR(3, sound_set_effect_level);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_STATE_SOUND_LEVEL);
  KIT_CALL_NOADDR(4, sound_set_second_level);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// Both alignments: x - (w x s) / divisor, truncated toward zero, as a signed halfword. Frame:
// s0 x, s1 the size.
constexpr kit::frame_layout ALIGNED_X_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
void aligned_x_start() {
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
}
void aligned_x_result(s32 divisor) {
  const s32 q = kit::as_signed(kit::mul(reg(R_V0), kit::sext16(reg(R_S1)))) / divisor;
  reg(R_V0) = kit::sext16(kit::sub(kit::sext16(reg(R_S0)), static_cast<u32>(q)));
}

}  // namespace

// 0x08853004 text_x_centered: a1 string, a2 centre x, a3 size; v0 = x - w x s / 4.
KIT_BODY(text_x_centered) {
  KIT_BEGIN(text_x_centered);
  KIT_FRAME_OPEN(ALIGNED_X_FRAME);
  aligned_x_start();
  KIT_CALL_NOADDR(1, text_measure_lines);
  aligned_x_result(4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08853064 text_x_right_aligned: a1 string, a2 right edge x, a3 size; v0 = x - w x s / 2.
KIT_BODY(text_x_right_aligned) {
  KIT_BEGIN(text_x_right_aligned);
  KIT_FRAME_OPEN(ALIGNED_X_FRAME);
  aligned_x_start();
  KIT_CALL_NOADDR(1, text_measure_lines);
  aligned_x_result(2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
