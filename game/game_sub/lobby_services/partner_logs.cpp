// The two partner logs of GameState: a new entry at the front with the partner's kind, level,
// the local date and its name, the older entries one place back, and the additions counted.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/ranking_entry.h"
#include "game_records/eboot/rtc_date_time.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 LOG_ENTRIES = 5;
constexpr u32 COUNT_CAP = 250;
// The clock's RtcDateTime, built at sp + 16.
constexpr u32 DATE_AT = 16;

u32 log_entry(u32 log, u32 n) { return kit::add(roster_game_state() + log, kit::mul(n, RANKING_ENTRY_SIZE)); }

// Moves the entries of LOG one place back (the last falls off), copying their kind, level, date
// word and name.
void log_shift(u32 log) {
  for (u32 n = LOG_ENTRIES - 1; n > 0; --n) {
    const u32 to = log_entry(log, n), from = log_entry(log, n - 1);
    psp_store_u8(to + RANKING_ENTRY_KIND, psp_load_u8(from + RANKING_ENTRY_KIND));
    psp_store_u8(to + RANKING_ENTRY_LEVEL, psp_load_u8(from + RANKING_ENTRY_LEVEL));
    psp_store_u32(to + RANKING_ENTRY_DAY, psp_load_u32(from + RANKING_ENTRY_DAY));
    for (u32 b = 0; b < 18; ++b) psp_store_u8(to + RANKING_ENTRY_NAME + b, psp_load_u8(from + RANKING_ENTRY_NAME + b));
  }
}

}  // namespace

// The push into LOG with counter COUNTER (LOAD/STORE its width): s0 the partner record, s1 the
// name; the frame's date record at +16.
#define LOG_PUSH(LOG, COUNTER, LOAD, STORE)                                                                \
  log_shift(LOG);                                                                                          \
  psp_store_u8(log_entry(LOG, 0) + RANKING_ENTRY_KIND, psp_load_u8(reg(R_S0) + ROSTER_RECORD_NAME_NUMBER)); \
  psp_store_u8(log_entry(LOG, 0) + RANKING_ENTRY_LEVEL, psp_load_u8(reg(R_S0) + ROSTER_RECORD_VISITOR_LEVEL)); \
  reg(R_A0) = reg(R_SP) + DATE_AT;                                                                         \
  KIT_IMPORT_NOADDR(1, sceRtcGetCurrentClockLocalTime);                                                    \
  psp_store_u16(log_entry(LOG, 0) + RANKING_ENTRY_YEAR, psp_load_u16(reg(R_SP) + DATE_AT + RTC_DATE_TIME_YEAR)); \
  psp_store_u8(log_entry(LOG, 0) + RANKING_ENTRY_MONTH, psp_load_u16(reg(R_SP) + DATE_AT + RTC_DATE_TIME_MONTH) & 0xFF); \
  psp_store_u8(log_entry(LOG, 0) + RANKING_ENTRY_DAY, psp_load_u16(reg(R_SP) + DATE_AT + RTC_DATE_TIME_DAY) & 0xFF); \
  reg(R_A0) = log_entry(LOG, 0) + RANKING_ENTRY_NAME;                                                      \
  reg(R_A1) = reg(R_S1);                                                                                   \
  reg(R_A2) = 18;                                                                                          \
  KIT_CALL_NOADDR(2, eboot::memcpy);                                                                       \
  if (LOAD(roster_game_state() + (COUNTER)) < COUNT_CAP) {                                                 \
    STORE(roster_game_state() + (COUNTER), kit::add(LOAD(roster_game_state() + (COUNTER)), 1));            \
  }

// The frame of both pushes: the date record +16, s0 (the partner record) +32, s1 (the name)
// +36, ra +44.
constexpr kit::frame_layout LOG_FRAME{48, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}}};

// 0x09c278f0 partner_log1_push: a1 the partner record, a2 its 18 name bytes (0: nothing).
KIT_BODY(partner_log1_push) {
  KIT_BEGIN(partner_log1_push);
  KIT_FRAME_OPEN(LOG_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  if (reg(R_S1) != 0) {
    LOG_PUSH(GAME_STATE_PARTNER_LOG_1, GAME_STATE_PARTNER_LOG_1_COUNT, psp_load_u16, psp_store_u16)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c27b30 partner_log2_push: a1 the partner record, a2 its 18 name bytes.
KIT_BODY(partner_log2_push) {
  KIT_BEGIN(partner_log2_push);
  KIT_FRAME_OPEN(LOG_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  LOG_PUSH(GAME_STATE_PARTNER_LOG_2, GAME_STATE_PARTNER_LOG_2_COUNT, psp_load_u8, psp_store_u8)
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef LOG_PUSH

}  // namespace game::game_sub
