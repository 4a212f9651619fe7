// The partner's frame counters and the two summaries of its state the rest of the game reads:
// the status word and the status-effect mask. The timers are the first step of the partner's
// frame update. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

s32 half(u32 record, u32 offset) { return kit::as_signed(kit::sext16(psp_load_u16(record + offset))); }
s32 byte(u32 record, u32 offset) { return kit::as_signed(kit::sext8(psp_load_u8(record + offset))); }
void decrement(u32 record, u32 offset) { psp_store_u16(record + offset, kit::sub(psp_load_u16(record + offset), 1)); }

void count_positive(u32 record, u32 offset) {
  if (half(record, offset) > 0) decrement(record, offset);
}
void count_nonzero(u32 record, u32 offset) {
  if (psp_load_u16(record + offset) != 0) decrement(record, offset);
}
// A lock timer: counted down while non-zero, held at PLAYER_CHARACTER_TIMER_HOLD.
void count_lock(u32 record, u32 offset) {
  const u32 v = psp_load_u16(record + offset);
  if (v != 0 && v != PLAYER_CHARACTER_TIMER_HOLD) decrement(record, offset);
}

constexpr u32 STATUS_COUNT = 21;
constexpr u32 ACTION_35 = 35, ACTION_34 = 34, ACTION_36 = 36;

// The statuses that have a bit in the mask, in the order they are asked, with their bits.
struct MaskedStatus {
  u32 status, bit;
};
constexpr MaskedStatus MASKED_STATUSES[] = {
    {1, 0x2},      {2, 0x4},      {3, 0x8},      {4, 0x10},     {8, 0x40},
    {11, 0x200},   {12, 0x400},   {13, 0x800},   {14, 0x1000},  {15, 0x2000},
    {16, 0x4000},  {17, 0x8000},  {18, 0x10000}, {19, 0x20000}, {20, 0x40000},
};
constexpr u32 MASKED_STATUS_COUNT = sizeof(MASKED_STATUSES) / sizeof(MASKED_STATUSES[0]);

}  // namespace

// 0x09a85bd8 partner_status_flags_rebuild
KIT_BODY(partner_status_flags_rebuild) {
  KIT_ENTER(partner_status_flags_rebuild);
  const u32 record = reg(R_A0), action = psp_load_u8(record + PLAYER_CHARACTER_ACTION_NUMBER);
  u32 word = 0;
  if (half(record, PLAYER_CHARACTER_POISON_COUNT) > 0) word |= COMPANION_CHARACTER_STATUS_POISON;
  if (action == ACTION_35) word |= COMPANION_CHARACTER_STATUS_ACTION_35;
  if (action == ACTION_34) word |= COMPANION_CHARACTER_STATUS_ACTION_34;
  if (action == ACTION_36) word |= COMPANION_CHARACTER_STATUS_ACTION_36;
  const s32 bonus_a = kit::as_signed(kit::add(static_cast<u32>(byte(record, PLAYER_CHARACTER_MODIFIER_A)),
                                              static_cast<u32>(byte(record, PLAYER_CHARACTER_BONUS_A))));
  if (bonus_a > 0 || byte(record, COMPANION_CHARACTER_SPAWN_COUNT_1100) > 0) word |= COMPANION_CHARACTER_STATUS_BONUS_A;
  const s32 bonus_b = kit::as_signed(kit::add(static_cast<u32>(byte(record, PLAYER_CHARACTER_MODIFIER_B)),
                                              static_cast<u32>(byte(record, PLAYER_CHARACTER_BONUS_B))));
  if (bonus_b > 0) word |= COMPANION_CHARACTER_STATUS_BONUS_B;
  if (half(record, PLAYER_CHARACTER_STUN_TIMER) > 0) word |= COMPANION_CHARACTER_STATUS_STUNNED;
  psp_store_u16(record + PLAYER_CHARACTER_MIRROR_BITS, word);
  KIT_RETURN();
}

// 0x09a85c98 partner_status_mask_rebuild: a0 = the record. The record in s0, the mask so far in s1,
// the index into the masked statuses in s2.
constexpr kit::frame_layout PARTNER_STATUS_MASK_REBUILD_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(partner_status_mask_rebuild) {
  KIT_BEGIN(partner_status_mask_rebuild);
  KIT_FRAME_OPEN(PARTNER_STATUS_MASK_REBUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (reg(R_S2) = 0; reg(R_S2) < MASKED_STATUS_COUNT; reg(R_S2) = reg(R_S2) + 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MASKED_STATUSES[reg(R_S2)].status;
    KIT_CALL_NOADDR(1, eboot::object_half_table_test);
    if (reg(R_V0) != 0) reg(R_S1) |= MASKED_STATUSES[reg(R_S2)].bit;
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STATUS_MASK, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a85eb0 partner_timers_tick: a0 = the record; runs on into the status timers.
KIT_BODY(partner_timers_tick) {
  KIT_ENTER(partner_timers_tick);
  const u32 record = reg(R_A0);
  for (u32 i = 0; i < COMPANION_CHARACTER_TIMER_COUNT; ++i) count_positive(record, COMPANION_CHARACTER_COOLDOWN_20 + 2 * i);
  count_nonzero(record, PLAYER_CHARACTER_BONUS_A_TIMER);
  count_nonzero(record, PLAYER_CHARACTER_BONUS_B_TIMER);
  count_lock(record, PLAYER_CHARACTER_HALF_862);
  count_positive(record, PLAYER_CHARACTER_ACTION_TIMER);
  count_lock(record, PLAYER_CHARACTER_TIMER_698);
  count_positive(record, PLAYER_CHARACTER_STUN_TIMER);
  reg(R_T1) = 0;                          // the status index
  reg(R_T0) = 0;                          // its byte offset into the timers
  reg(R_A2) = PARTNER_STATUS_MAX_HEALTH;
  KIT_TAIL(partner_status_timers_tick);
}

// 0x09a85fec partner_status_timers_tick: a0 = the record, t1 = the first status index, t0 = its
// timer's byte offset, a2 = the maximum-health status. Leaves t1 = 21 and t0 = 42.
KIT_BODY(partner_status_timers_tick) {
  KIT_ENTER(partner_status_timers_tick);
  const u32 record = reg(R_A0);
  for (; reg(R_T1) < STATUS_COUNT; reg(R_T1) = reg(R_T1) + 1, reg(R_T0) = reg(R_T0) + 2) {
    const u32 timer = record + PLAYER_CHARACTER_STATUS_TIMERS + reg(R_T0);
    if (kit::as_signed(kit::sext16(psp_load_u16(timer))) < 1) continue;
    psp_store_u16(timer, kit::sub(psp_load_u16(timer), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(timer))) >= 1) continue;
    psp_store_u8(record + PLAYER_CHARACTER_STATUS_BYTES_A + reg(R_T1), 0);
    psp_store_u16(timer, 0);
    psp_store_u8(record + PLAYER_CHARACTER_STATUS_BYTES_B + reg(R_T1), 0);
    if (reg(R_T1) == reg(R_A2)) {
      psp_store_u16(record + PLAYER_CHARACTER_HEALTH_MAX, psp_load_u16(record + PLAYER_CHARACTER_BASE_HEALTH_MAX));
      if (half(record, PLAYER_CHARACTER_BASE_HEALTH_MAX) < half(record, PLAYER_CHARACTER_HEALTH)) {
        psp_store_u16(record + PLAYER_CHARACTER_HEALTH, psp_load_u16(record + PLAYER_CHARACTER_BASE_HEALTH_MAX));
        psp_store_u16(record + PLAYER_CHARACTER_HEALTH_HIGH, psp_load_u16(record + PLAYER_CHARACTER_BASE_HEALTH_MAX));
      }
    }
  }
  count_positive(record, COMPANION_CHARACTER_IDLE_BLOCK_TIMER);
  count_nonzero(record, PLAYER_CHARACTER_FOLLOW_B);
  KIT_RETURN();
}

}  // namespace game::game_task
