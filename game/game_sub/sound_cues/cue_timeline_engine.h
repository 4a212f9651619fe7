// The form every sound-cue timeline shares: a constant map from the layer-0 motion code to an
// ordered list of steps, run in list order on every pass whatever the frame (each cue routine
// tests the frame itself). A step calls one cue routine, draws a weighted pick for the bank cue
// it feeds, makes one of the few tests that choose between steps of a list, or ends the list where
// what is known of it ends (the rest is left out, said once). While a list
// runs, s0 holds the entity and s1 the run's state: the step index (bits 0-15) and the two test
// flags (bits 16 and 17).
#pragma once

#include "game/kit/prelude.h"
#include "host/core/game_hooks.h"

#include "game/game_sub/sound_cues/sound_cue_entity.h"

enum CueStepKind : u8 {
  CUE_STEP_END,
  CUE_STEP_CALL,       // routine(entity, frame, value, a3)
  CUE_STEP_PICK_CALL,  // pick(a/wa, b/wb), then routine(entity, frame, the pick, a3)
  CUE_STEP_TEST,       // sets flag A or B by the test in `value`
  CUE_STEP_NOT_GIVEN,  // ends the list: the rest of the motion's list is not known (said once)
};

// Which steps run: every step carries one of these.
enum CueStepCondition : u8 { CUE_ALWAYS, CUE_IF_A, CUE_IF_NOT_A };

// The tests a timeline makes (CUE_STEP_TEST's value); `routine` names the flag (0 A, 1 B).
enum CueTest : u8 {
  CUE_TEST_HEADER5_IS_2,      // byte +5 of the entity's EntityCueListHeader is 2
  CUE_TEST_HEADER5_2_VARIANT_3,  // ... and the entity's byte +1554 is 3
  CUE_TEST_NETWORK_REMOTE,    // network play and the draw flags' low bits are not the local slot
};

struct CueStep {
  u8 kind;
  u8 condition;
  u16 frame;
  u32 routine;  // the cue routine's guest address, or the flag of a test
  u32 value;    // the cue id (or selector), or the test
  u8 a3;
  u32 a;  // a pick's first candidate and weight, second candidate and weight
  u8 wa;
  u32 b;
  u8 wb;
};

// One motion code and the index of its list's first step.
struct CueListStart {
  u16 code;
  u16 first;
};

// The index of the list of `code`, or 0xFFFF. Codes that the game gives a list but whose list is
// not known (`unknown`) run step 0 of the table, its NOT_GIVEN end.
template <size_t N>
u32 cue_list_of(const CueListStart (&map)[N], u32 code) {
  for (const CueListStart& c : map) {
    if (c.code == code) return c.first;
  }
  return 0xFFFF;
}
template <size_t N, size_t M>
u32 cue_list_of(const CueListStart (&map)[N], const u16 (&unknown)[M], u32 code) {
  for (const u16 c : unknown) {
    if (c == code) return 0;
  }
  return cue_list_of(map, code);
}

// Whether every code of MAP starts a list of STEPS: right after an END or a NOT_GIVEN, never at
// the table's own NOT_GIVEN (step 0).
template <size_t S, size_t N>
constexpr bool cue_map_starts_lists(const CueStep (&steps)[S], const CueListStart (&map)[N]) {
  for (const CueListStart& c : map) {
    if (c.first == 0 || c.first >= S) return false;
    if (steps[c.first - 1].kind != CUE_STEP_END && steps[c.first - 1].kind != CUE_STEP_NOT_GIVEN) return false;
  }
  return steps[0].kind == CUE_STEP_NOT_GIVEN;
}

constexpr u32 CUE_RUN_INDEX = 0xFFFF;
constexpr u32 CUE_RUN_FLAG_A = 1u << 16;
constexpr u32 CUE_RUN_FLAG_B = 1u << 17;

inline bool cue_condition_holds(u32 run, u8 condition) {
  const bool a = (run & CUE_RUN_FLAG_A) != 0;
  if (condition == CUE_IF_A) return a;
  if (condition == CUE_IF_NOT_A) return !a;
  return true;
}

// The tests of a list read from the timeline's code, as its run makes them (s0 the entity).
// Whether a test of no routine holds: its byte (the entity's own, or one of the record its word
// points at) equal to the test's value, or, read signed, below it; or the entity's halfword
// either of the test's two values.
inline bool read_test_itself_holds(const code_cue_test& test) {
  if (test.args == CODE_CUE_TEST_OF_HALFWORD) {
    const u32 half = psp_load_u16(kit::reg(R_S0) + test.offset);
    return half == test.equals || half == test.also;
  }
  const u32 base = test.args == CODE_CUE_TEST_OF_RECORD_BYTE ? psp_load_u32(kit::reg(R_S0) + test.record) : kit::reg(R_S0);
  const u32 byte = psp_load_u8(base + test.offset);
  return test.below ? kit::as_signed(kit::sext8(byte)) < kit::as_signed(test.equals) : byte == test.equals;
}
// What a test's routine is handed: the entity (with the test's two immediates, where it has
// them), or the GameState pointer and the entity's slot.
inline void read_test_arguments(const code_cue_site& site, const code_cue_test& test) {
  if (test.args != CODE_CUE_TEST_OF_ACTOR && test.args != CODE_CUE_TEST_OF_ACTOR_HANDED) {
    kit::reg(R_A0) = psp_load_u32(site.game_state_word);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + site.slot_offset);
    return;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  if (test.args == CODE_CUE_TEST_OF_ACTOR_HANDED) {
    kit::reg(R_A1) = test.handed[0];
    kit::reg(R_A2) = test.handed[1];
  }
}
// Whether a test routine's result is the test's value (by its low byte, where the test says).
inline bool read_test_result_holds(const code_cue_test& test, u32 result) {
  return (test.low_byte ? result & 0xFF : result) == test.equals;
}
