// The flagged draw record's roll at the end of a game task, on the record's own random stream:
// a score from two of its bytes and a draw, a number of draws from seven chance trials, and the
// drawn items from a weighted list chosen by its group and the score. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/roll_chances.h"
#include "game_records/game_sub/roll_list_row.h"
#include "game_records/game_sub/roll_step_weights.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 STREAM_FACTOR = 176;
constexpr u32 STREAM_MODULUS = 65363;
constexpr u32 ROLL_FLAG = 63;
constexpr u32 STEP_ROWS = 6;
constexpr u32 TOP_SCORE = 19;
constexpr u32 COUNTED_BASE = 4;
constexpr u32 COUNTER_CAP = 100;

u32 record() { return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGGED_DRAW_RECORD; }
u32 row_selector() { return psp_load_u8(record() + FLAGGED_DRAW_RECORD_ROW_SELECTOR) % STEP_ROWS; }

}  // namespace

// 0x09c2abc8 flagged_record_random: v0 = the record's stream advanced, state x 176 mod 65363
// (a state of 0 stays 0).
KIT_BODY(flagged_record_random) {
  KIT_ENTER(flagged_record_random);
  reg(R_V0) = kit::mul(psp_load_u16(record() + FLAGGED_DRAW_RECORD_RANDOM_STATE), STREAM_FACTOR) % STREAM_MODULUS;
  psp_store_u16(record() + FLAGGED_DRAW_RECORD_RANDOM_STATE, reg(R_V0));
  KIT_RETURN();
}

// 0x09c2ac10 flagged_record_roll: an empty record with progress flag 63 set takes the flag and
// is rolled. s0 the score, s1 the step's number or the draw's, s2 the step or trial, s3 the
// draws, s4 the slots filled, s5 the list, s6 the list's total; 32-byte frame: s0..s6 +0..+24,
// ra +28. The slots clear at 0x09c2ace0; the score is based at 0x09c2ad40, stepped at 0x09c2add4
// and clamped at 0x09c2ae3c; the trials run at 0x09c2ae8c; the list is chosen at 0x09c2aefc and
// totalled at 0x09c2af10 .. 0x09c2af1c; the draws run at 0x09c2af44 with their walk at
// 0x09c2af64 / 0x09c2af68 and their end at 0x09c2af98; the grade is 0x09c2afd4 and the return
// 0x09c2afd8.
constexpr kit::frame_layout FLAGGED_RECORD_ROLL_FRAME{
    32, {{R_RA, 28}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}}};
KIT_ENTRIES(flagged_record_roll, inner(0x09c2ace0), inner(0x09c2ad40), inner(0x09c2add4), inner(0x09c2ae3c),
            inner(0x09c2ae8c), inner(0x09c2aefc), inner(0x09c2af10), inner(0x09c2af1c), inner(0x09c2af44),
            inner(0x09c2af64), inner(0x09c2af68), inner(0x09c2af98), inner(0x09c2afd4), inner(0x09c2afd8));
KIT_BODY(flagged_record_roll) {
  KIT_BEGIN(flagged_record_roll);
  KIT_FRAME_OPEN(FLAGGED_RECORD_ROLL_FRAME);
  if (psp_load_u16(record() + FLAGGED_DRAW_RECORD_SLOT_IDS) != 0) goto leave;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = ROLL_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_test);
  if (reg(R_V0) == 0) goto leave;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = ROLL_FLAG;
  KIT_CALL_NOADDR(2, eboot::progress_flag_clear);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09c2ace0);
    psp_store_u16(kit::add(record() + FLAGGED_DRAW_RECORD_SLOT_IDS, kit::sll(reg(R_V1), 1)), 0);
    psp_store_u8(kit::add(record() + FLAGGED_DRAW_RECORD_SLOT_COUNTS, reg(R_V1)), 0);
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (reg(R_V1) == FLAGGED_DRAW_RECORD_SLOTS) break;
  }
  KIT_LABEL(0x09c2ad40);
  {
    const u32 base = psp_load_u8(record() + FLAGGED_DRAW_RECORD_BASE_INDEX);
    reg(R_S0) = kit::sext8(psp_load_u8(kit::add(BASE_SCORES, base)));
    const u32 counter = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGGED_ROLL_COUNTER;
    if (base == COUNTED_BASE && psp_load_u8(counter) < COUNTER_CAP) psp_store_u8(counter, kit::add(psp_load_u8(counter), 1));
  }
  KIT_CALL_NOADDR(3, flagged_record_random);
  reg(R_S1) = reg(R_V0) % 100;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c2add4);
    reg(R_S1) = kit::sub(reg(R_S1),
                         kit::sext8(psp_load_u8(kit::add(kit::add(STEP_WEIGHTS, kit::mul(row_selector(), ROLL_STEP_WEIGHTS_SIZE)), reg(R_S2)))));
    if (kit::slt(reg(R_S1), 0)) {
      reg(R_S0) = kit::sext8(kit::add(reg(R_S0), kit::sext8(psp_load_u8(kit::add(STEP_BONUS, reg(R_S2))))) & 0xFF);
      break;
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (reg(R_S2) == ROLL_STEP_WEIGHTS_COLUMNS) break;
  }
  KIT_LABEL(0x09c2ae3c);
  if (kit::slt(reg(R_S0), 0)) reg(R_S0) = 0;
  if (kit::slt(TOP_SCORE, reg(R_S0))) reg(R_S0) = TOP_SCORE;
  reg(R_S3) = 0;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c2ae8c);
    KIT_CALL_NOADDR(4, flagged_record_random);
    if (kit::slt(reg(R_V0) & 0x1F,
                 kit::sext8(psp_load_u8(kit::add(kit::add(CHANCES, row_selector() < 3 ? 0 : ROLL_CHANCES_SIZE), reg(R_S2))))))
      reg(R_S3) = kit::add(reg(R_S3), 1);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (reg(R_S2) == ROLL_CHANCES_TRIALS) break;
  }
  KIT_LABEL(0x09c2aefc);
  reg(R_S5) = psp_load_u32(kit::add(
      kit::add(LIST_TABLE, kit::mul(psp_load_u8(record() + FLAGGED_DRAW_RECORD_LIST_GROUP), ROLL_LIST_ROW_SIZE)),
      kit::sll(reg(R_S0), 2)));
  reg(R_S6) = 0;
  reg(R_V1) = reg(R_S5);
  for (;;) {
    KIT_LABEL(0x09c2af10);
    if (psp_load_u16(reg(R_V1)) == 0) break;
    reg(R_S6) = kit::add(reg(R_S6), kit::sext8(psp_load_u8(reg(R_V1) + 3)));
    reg(R_V1) = kit::add(reg(R_V1), 4);
  }
  KIT_LABEL(0x09c2af1c);
  reg(R_S4) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c2af44);
    if (!kit::slt(reg(R_S1), reg(R_S3))) break;
    KIT_CALL_NOADDR(5, flagged_record_random);
    if (reg(R_S6) != 0) {
      kit::div(reg(R_V0), reg(R_S6));
      reg(R_A0) = guest_regs.hi;  // r, against the running sum in a1
      reg(R_A1) = 0;
      reg(R_V1) = reg(R_S5);
      for (;;) {
        KIT_LABEL(0x09c2af64);
        if (psp_load_u16(reg(R_V1)) == 0) break;
        KIT_LABEL(0x09c2af68);
        reg(R_A1) = kit::add(reg(R_A1), kit::sext8(psp_load_u8(reg(R_V1) + 3)));
        if (kit::slt(reg(R_A0), reg(R_A1))) {
          psp_store_u16(kit::add(record() + FLAGGED_DRAW_RECORD_SLOT_IDS, kit::sll(reg(R_S4), 1)), psp_load_u16(reg(R_V1)));
          psp_store_u8(kit::add(record() + FLAGGED_DRAW_RECORD_SLOT_COUNTS, reg(R_S4)), psp_load_u8(reg(R_V1) + 2));
          reg(R_S4) = kit::add(reg(R_S4), 1);
          break;
        }
        reg(R_V1) = kit::add(reg(R_V1), 4);
      }
    }
    KIT_LABEL(0x09c2af98);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09c2afd4);
  psp_store_u8(record() + FLAGGED_DRAW_RECORD_GRADE,
               reg(R_S4) >= 7 ? 3 : (reg(R_S4) == 6 ? 2 : (reg(R_S4) >= 4 ? 1 : 0)));
leave:
  KIT_LABEL(0x09c2afd8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
