// The rotating event state in GameState's progress flags (pair states 7 and 93, the rare
// state 48 and their guard flags), and the progress level's threshold test and setters.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/guest_frames.h"
#include "game/kit/split_frame_close.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using data_tables::FRAME16_S0;
using data_tables::progress_flag_args;
using data_tables::stream1_draw_args;
using kit::reg;

namespace {

constexpr u32 PAIR_A = 7, PAIR_B = 93, RARE = 48;
constexpr u32 STARTED = 37, RARE_GIVEN = 49, RARE_FIRST = 50;
constexpr u32 INIT_GUARDS[] = {38, 94, 205};
constexpr u32 SUB_RECORD_OP = 2;
// The progress level seen from the CharacterRecord at GameState CHARACTER.
constexpr u32 PROGRESS_FROM_CHARACTER = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL - GAME_STATE_CHARACTER;
constexpr u32 PROGRESS_TOP = 14;

}  // namespace

// A progress-flag call on the GameState in s0 (N numbers the call within its body).
#define EVENT_FLAG(N, OP, FLAG) \
  progress_flag_args(FLAG);              \
  KIT_CALL_NOADDR(N, OP)

// 0x0885793c event_flags_pick_pair: a0 GameState; pair state A (even draw) or B (odd draw).
// Frame: s0 the GameState +8, ra +12.
KIT_BODY(event_flags_pick_pair) {
  KIT_BEGIN(event_flags_pick_pair);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  stream1_draw_args();
  KIT_CALL_NOADDR(1, random16);
  if ((reg(R_V0) & 1) == 0) {
    EVENT_FLAG(2, progress_flag_set, PAIR_A);
    EVENT_FLAG(3, progress_flag_clear, PAIR_B);
  } else {
    EVENT_FLAG(4, progress_flag_clear, PAIR_A);
    EVENT_FLAG(5, progress_flag_set, PAIR_B);
  }
  EVENT_FLAG(6, progress_flag_clear, RARE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088579bc event_flags_try_rare: a0 GameState; v0 = 1 when a one-in-eight draw gives the
// rare state. Frame as event_flags_pick_pair's.
KIT_BODY(event_flags_try_rare) {
  KIT_BEGIN(event_flags_try_rare);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  stream1_draw_args();
  KIT_CALL_NOADDR(1, random16);
  if ((reg(R_V0) & 7) == 0) {
    EVENT_FLAG(2, progress_flag_set, RARE);
    EVENT_FLAG(3, progress_flag_clear, PAIR_A);
    EVENT_FLAG(4, progress_flag_clear, PAIR_B);
    reg(R_V0) = 1;
  } else {
    EVENT_FLAG(5, progress_flag_clear, RARE);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088578a0 event_flags_init: a0 GameState; B when the rotation has started, else A, then the
// guard flags. Frame as event_flags_pick_pair's.
KIT_BODY(event_flags_init) {
  KIT_BEGIN(event_flags_init);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  EVENT_FLAG(1, progress_flag_test, STARTED);
  if ((reg(R_V0) & 0xFF) == 1) {
    EVENT_FLAG(2, progress_flag_clear, PAIR_A);
    EVENT_FLAG(3, progress_flag_set, PAIR_B);
  } else {
    EVENT_FLAG(4, progress_flag_set, PAIR_A);
    EVENT_FLAG(5, progress_flag_clear, PAIR_B);
  }
  EVENT_FLAG(6, progress_flag_clear, RARE);
  EVENT_FLAG(7, progress_flag_set, INIT_GUARDS[0]);
  EVENT_FLAG(8, progress_flag_set, INIT_GUARDS[1]);
  EVENT_FLAG(9, progress_flag_set, INIT_GUARDS[2]);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088576bc event_flags_advance: a0 GameState; one step of the rotation. Frame: s0 the
// GameState +8, ra +12; 0x088577b4 clears 93 and 48 and returns, 0x088577d0 reloads ra and
// 0x088577d4 restores s0 and returns.
KIT_ENTRIES(event_flags_advance, inner(0x088577b4), inner(0x088577d0), inner(0x088577d4));
KIT_BODY(event_flags_advance) {
  KIT_BEGIN(event_flags_advance);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  EVENT_FLAG(1, progress_flag_test, STARTED);
  if ((reg(R_V0) & 0xFF) != 1) {
    EVENT_FLAG(2, progress_flag_set, STARTED);
    goto clear_pair_b_and_rare;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, settings_flags_any_low3);
  if ((reg(R_V0) & 0xFF) != 1) goto pick;
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = SUB_RECORD_OP;
  KIT_CALL_NOADDR(4, game_sub::record_op_dispatch15);
  if ((reg(R_V0) & 0xFF) != 1) goto pick;
  EVENT_FLAG(5, progress_flag_test, RARE_GIVEN);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, event_flags_try_rare);
    if ((reg(R_V0) & 0xFF) != 0) goto done;
    goto pick;
  }
  EVENT_FLAG(7, progress_flag_set, RARE_GIVEN);
  EVENT_FLAG(8, progress_flag_set, RARE);
  EVENT_FLAG(9, progress_flag_clear, PAIR_A);
  EVENT_FLAG(10, progress_flag_clear, PAIR_B);
  goto done;
pick:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, event_flags_pick_pair);
  goto done;
clear_pair_b_and_rare:
  KIT_LABEL(0x088577b4);
  EVENT_FLAG(12, progress_flag_clear, PAIR_B);
  EVENT_FLAG(13, progress_flag_clear, RARE);
done:
  KIT_LABEL(0x088577d0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088577d4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088577e0 event_flags_first_rare: a0 GameState; the rare state given once, when the
// settings' low flags, the started rotation and progress level 2 allow it. Frame as
// event_flags_pick_pair's.
KIT_BODY(event_flags_first_rare) {
  KIT_BEGIN(event_flags_first_rare);
  KIT_FRAME_OPEN(FRAME16_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, settings_flags_any_low3);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  EVENT_FLAG(2, progress_flag_test, STARTED);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  EVENT_FLAG(3, progress_level_at_least, 2);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  EVENT_FLAG(4, progress_flag_test, RARE_GIVEN);
  if ((reg(R_V0) & 0xFF) == 1) goto done;
  EVENT_FLAG(5, progress_flag_set, RARE_GIVEN);
  EVENT_FLAG(6, progress_flag_set, RARE);
  EVENT_FLAG(7, progress_flag_clear, PAIR_A);
  EVENT_FLAG(8, progress_flag_clear, PAIR_B);
  EVENT_FLAG(9, progress_flag_set, RARE_FIRST);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef EVENT_FLAG

// 0x08857a80 progress_level_at_least: a0 GameState, a1 threshold; v0 = 1 when the progress
// level reaches it (thresholds of 15 and more always). The case of the threshold (a table of
// the game's data) returns to the caller; a0 is left at GameState + 0x4A0. 0x08857c0c answers 0,
// 0x08857c10 returns.
KIT_ENTRIES(progress_level_at_least, inner(0x08857aac), inner(0x08857ac0), inner(0x08857ad4),
            inner(0x08857aec), inner(0x08857b04), inner(0x08857b1c), inner(0x08857b34),
            inner(0x08857b4c), inner(0x08857b64), inner(0x08857b7c), inner(0x08857b94),
            inner(0x08857bac), inner(0x08857bc4), inner(0x08857bdc), inner(0x08857bf4),
            inner(0x08857c0c), inner(0x08857c10));
KIT_BODY(progress_level_at_least) {
  KIT_BEGIN(progress_level_at_least);
  reg(R_A1) &= 0xFFFF;
  reg(R_A0) += 0x4A0;
  reg(R_V0) = 1;
  if (reg(R_A1) > PROGRESS_TOP) goto done;
  KIT_JUMP(psp_load_u32(EVENT_FLAGS_PROGRESS_CASES + 4 * reg(R_A1)));
#define PROGRESS_CASE(ENTRY, LEVEL)                                                           \
  KIT_LABEL(ENTRY);                                                                           \
  reg(R_V1) = psp_load_u16(reg(R_A0) + PROGRESS_FROM_CHARACTER);                              \
  reg(R_V0) = 1;                                                                              \
  if (reg(R_V1) < (LEVEL)) goto fails;                                                        \
  goto done
  KIT_LABEL(0x08857aac);  // threshold 0: the level is loaded and passes whatever it is
  reg(R_V1) = psp_load_u16(reg(R_A0) + PROGRESS_FROM_CHARACTER);
  reg(R_V0) = 1;
  goto done;
  PROGRESS_CASE(0x08857ac0, 1);
  PROGRESS_CASE(0x08857ad4, 2);
  PROGRESS_CASE(0x08857aec, 3);
  PROGRESS_CASE(0x08857b04, 4);
  PROGRESS_CASE(0x08857b1c, 5);
  PROGRESS_CASE(0x08857b34, 6);
  PROGRESS_CASE(0x08857b4c, 7);
  PROGRESS_CASE(0x08857b64, 8);
  PROGRESS_CASE(0x08857b7c, 9);
  PROGRESS_CASE(0x08857b94, 10);
  PROGRESS_CASE(0x08857bac, 11);
  PROGRESS_CASE(0x08857bc4, 12);
  PROGRESS_CASE(0x08857bdc, 13);
  PROGRESS_CASE(0x08857bf4, 14);
#undef PROGRESS_CASE
fails:
  KIT_LABEL(0x08857c0c);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08857c10);
  KIT_RETURN();
  KIT_END();
}

// 0x08857c18 progress_level_set_max: a0 GameState; the progress level 14.
KIT_BODY(progress_level_set_max) {
  KIT_ENTER(progress_level_set_max);
  psp_store_u16(reg(R_A0) + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL, PROGRESS_TOP);
  KIT_RETURN();
}

// 0x08857c24 progress_level_clear: a0 GameState; the progress level 0.
KIT_BODY(progress_level_clear) {
  KIT_ENTER(progress_level_clear);
  psp_store_u16(reg(R_A0) + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL, 0);
  KIT_RETURN();
}

}  // namespace game::eboot
