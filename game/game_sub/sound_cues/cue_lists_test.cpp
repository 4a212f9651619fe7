// The cue lists of the timelines, call by call: every cue routine call with its frame, value and
// option, every pick with its pair, and every predicate a list asks, in the order the list makes
// them; shared lists run the same calls; a motion whose list is not known plays what is known of
// it, and the rest is left out with one line naming its timeline and its code.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game_sub/sound_cues/sound_cues_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "host/core/function_table.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 HEADER = 0x08C70000;
// 0x700 lies above all the ids written out in the lists, so a sound that came from a pick cannot
// be mistaken for a fixed one.
constexpr u32 PICKED = 0x700;  // a run's n-th pick answers PICKED + n

// One call a list makes: a cue routine's (a1 frame, a2 value, a3 option), a pick's
// (a1, a2, a3, t0), or a predicate's call (no arguments beyond the entity and the slot).
struct Ask {
  // The guest address of the routine called, which tells the kinds of call apart.
  u32 routine;
  // The zero defaults let a predicate be written as its address alone, and match the zeros the
  // fakes record for arguments a routine does not take.
  u32 x = 0, y = 0, z = 0, w = 0;
  // Lets whole vectors be compared, so a missing, extra or swapped call fails the same check as a
  // wrong argument.
  bool operator==(const Ask&) const = default;
};

constexpr u32 BANK = gs::cue_bank_sound_at_frame::address;
constexpr u32 BANK_B = gs::cue_bank_sound_at_frame_b::address;
constexpr u32 BANK_C = gs::cue_bank_sound_at_frame_c::address;
constexpr u32 RND = gs::cue_random_sound_at_frame::address;
constexpr u32 PART = gs::cue_part_sound_at_frame::address;
constexpr u32 SOUND = gs::cue_sound_at_frame::address;
constexpr u32 GROUND = gs::cue_ground_sound_at_frame::address;
constexpr u32 PICK = eb::random_pick_two_weighted::address;
constexpr u32 EQUIPMENT = eb::player_weapon_value_get::address;
constexpr u32 KIND_CHECK = eb::character_equip_kind5_flag10_test::address;
constexpr u32 PAIR = eb::actor_byte_pair_equals::address;
constexpr u32 DRAW_FLAGS = eb::object_sound_flags::address;

// The option is named in just a few places; left out, the list must pass 0 in a3.
Ask bank(u32 frame, u32 id, u32 option = 0) { return {BANK, frame, id, option}; }
Ask bank_b(u32 frame, u32 id) { return {BANK_B, frame, id}; }
Ask class19(u32 frame, u32 id) { return {BANK_C, frame, id}; }
Ask rnd(u32 frame, u32 id) { return {RND, frame, id}; }
Ask part(u32 frame, u32 selector) { return {PART, frame, selector}; }
Ask sound(u32 frame, u32 id) { return {SOUND, frame, id}; }
Ask ground(u32 frame, u32 id) { return {GROUND, frame, id}; }
// Arguments in the order a1, a2, a3, t0. The answer is not part of the entry; it turns up in the
// later call that plays it.
Ask pick(u32 a, u32 wa, u32 b, u32 wb) { return {PICK, a, wa, b, wb}; }
// n counts the picks of one run from 0. picked(1, 66) means that the bank routine was called at
// frame 66 with 0x701, the answer to the second pick.
Ask picked(u32 n, u32 frame, u32 routine = BANK) { return {routine, frame, PICKED + n}; }
// These four carry no arguments, because their fakes check the fixed ones themselves and log just
// the fact of the call.
const Ask EQUIPMENT_TEST{EQUIPMENT};
const Ask KIND_CHECK_TEST{KIND_CHECK};
const Ask PAIR_TEST{PAIR};
const Ask DRAW_FLAGS_CALL{DRAW_FLAGS};

// The entity state a list's tests read.
struct State {
  // Answers of two faked predicates. Lists compare the equipment value exactly: motion 1403 of
  // 4dd2c picks 35 at 389 and 38 at 390.
  u32 equipment = 0, kind_check = 0;
  // Bytes that run_motion writes to guest memory. byte1550 is read as signed: 0x80 and 0xFF count
  // as below 3 and add bank(40, 7) to the default 1428, while 3 and 0x7F do not.
  u8 header5 = 0, variant = 0, byte1550 = 0, kind = 0;
  // Motion 12 of the common timeline picks 38 for the keys 535 and 536, and 35 or 36 for 537.
  u16 key1332 = 0;
  // The low byte of pair decides: 0x100 counts as no match and 0x101 as a match. Of network, bit 0
  // counts, so 0xFFFFFFFE behaves like 0.
  u32 pair = 0, network = 0, local = 0;
};

// This and the next value are markers and not guest addresses; run_motion and stop_address turn
// them into the real entry points.
constexpr u32 DEFAULT_TIMELINE = 0;
constexpr u32 COMMON_TIMELINE = 1;

// One list with the state it runs under. A list that branches on the state needs one case for each
// branch, and the values next to a limit are given as cases of their own.
struct Case {
  const char* name;
  u32 timeline;  // a table timeline, DEFAULT_TIMELINE or COMMON_TIMELINE
  // Codes that share a list are run one by one against the same calls.
  std::vector<u32> motions;  // the codes of one list
  std::vector<Ask> asks;
  State state = {};
  // When set, asks holds just the known beginning of the list, and one line on stderr must report
  // the rest.
  bool stops = false;  // the list ends where what is known of it ends
};

// Drives one timeline for one motion and records its calls in order. The cue routines, the pick
// and the predicates are replaced by fakes that log an Ask and answer from state, so a test
// controls each branch through a State and compares asks with the list it expects. What the run
// prints is kept in printed, to check the line about a left-out part.
class CueListsTest : public SoundCuesTest {
 protected:
  void SetUp() override {
    SoundCuesTest::SetUp();
    psp_store_u32(ENTITY + 2036, HEADER);  // a cue list without entries
    const u32 CUES[] = {BANK, BANK_B, BANK_C, RND, PART, SOUND, GROUND};
    // One fake body serves all seven routines; the address is captured by value, so each
    // registered copy logs its own.
    for (const u32 routine : CUES) {
      fake_fn(routine, [this, routine] {
        EXPECT_EQ(reg(R_A0), ENTITY);
        // Only the bank routine takes an option in a3.
        asks.push_back({routine, reg(R_A1), reg(R_A2), routine == BANK ? reg(R_A3) : 0});
      });
    }
    // Logs its arguments and answers with a running number, which makes the flow visible: the list
    // must hand on this very answer and not one of the two ids it offered.
    fake_fn(PICK, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      asks.push_back(pick(reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)));
      reg(R_V0) = PICKED + picks++;
    });
    // The two fixed arguments are checked here, so a case need not repeat them. The answer goes
    // back unchanged from the case's state.
    fake_fn(EQUIPMENT, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      asks.push_back(EQUIPMENT_TEST);
      reg(R_V0) = state.equipment;
    });
    fake_fn(KIND_CHECK, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      asks.push_back(KIND_CHECK_TEST);
      reg(R_V0) = state.kind_check;
    });
    // The list must ask for the pair 0 and 39; a wrong pair fails here, whatever the list then
    // does with the answer.
    fake_fn(PAIR, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 39u);
      asks.push_back(PAIR_TEST);
      reg(R_V0) = state.pair;
    });
    fake_fn(DRAW_FLAGS, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      asks.push_back(DRAW_FLAGS_CALL);
      // The list compares the low bits with the byte at GAME_STATE + 40. A local value of 4 is a
      // match and gives sound 63, while 9 gives 154; comparing the whole 0x64 would miss the
      // match.
      reg(R_V0) = 0x64;  // low bits 4
    });
    frame_passes = false;
    // A call to an address without a function lands in stopped, which ends the run and leaves the
    // address for the test to report.
    psp_set_miss_handler(stopped);
    s_stopped_at = 0;
    // Fills two neighbouring tables of three words, the second 12 bytes after the first. The
    // values differ in the hundreds digit, so a pick shows both the table (0x101 or 0x201) and the
    // index it was read from.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(0x09CD3890 + 4 * i, 0x101 + i);
      psp_store_u32(0x09CD389C + 4 * i, 0x201 + i);
    }
  }

  // The miss the kit's stop ends the run with.
  static void stopped(u32 at) {
    // The handler is a static function without an object, so the address has to go into a static
    // member.
    s_stopped_at = at;
    end_run();
  }

  // Runs `motion` under `timeline` with `s`; returns whether the run stopped, and at which
  // address in `at`, with what the run printed in `printed`.
  void run_motion(u32 timeline, u32 motion, const State& s) {
    // Records of the last run are dropped first. The pick counter goes back to 0 as well, so a
    // second pass over the same motion gives the same answers and can be compared with the same
    // list.
    asks.clear();
    picks = 0;
    state = s;
    s_stopped_at = 0;
    // Together with the variant byte this chooses between the two tables of 52c4c: 1 with variant
    // 3 takes the alternate one, and zeros take the base one.
    psp_store_u8(HEADER + 5, s.header5);
    psp_store_u8(ENTITY + 1554, s.variant);
    psp_store_u8(ENTITY + GAME_ACTOR_HELD, s.byte1550);
    psp_store_u16(ENTITY + PLAYER_CHARACTER_ITEM_MODEL, s.key1332);
    psp_store_u32(WORK_AREA + 0xF7A57C, s.network);
    psp_store_u8(GAME_STATE + 40, static_cast<u8>(s.local));
    psp_store_u16(ENTITY + 804, motion);
    u32 entry = 0;
    // The common timeline is called directly and sees the kind from the case, which motion 413
    // tests for 9.
    if (timeline == COMMON_TIMELINE) {
      psp_store_u8(ENTITY + 488, s.kind);
      entry = gs::entity_common_cue_timeline::address;
    } else {
      // The other timelines are reached through the driver, which finds them by the entity's kind.
      // For a table timeline the test puts its address into the entry of kind 6; kind 11 leads to
      // the default one with no entry written. State::kind has no effect on this path.
      const u8 kind = timeline == DEFAULT_TIMELINE ? 11 : 6;
      psp_store_u8(ENTITY + 488, kind);
      if (timeline != DEFAULT_TIMELINE) psp_store_u32(0x09CF98B8 + 4 * kind, timeline);
      entry = gs::entity_cue_driver::address;
    }
    reg(R_A0) = ENTITY;
    // The capture encloses the call alone, so printed holds what this one run wrote and the second
    // pass of a motion can be checked for silence.
    testing::internal::CaptureStderr();
    call(entry);
    printed = testing::internal::GetCapturedStderr();
    // A run ended by the miss handler does not come back through the routine's own return, so ra
    // means something just for a run that finished.
    if (s_stopped_at == 0) {
      EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    }
  }

  // The address the left-out line must name: the timeline's own, even when the driver was the
  // routine called.
  static u32 stop_address(u32 timeline) {
    if (timeline == COMMON_TIMELINE) return gs::entity_common_cue_timeline::address;
    if (timeline == DEFAULT_TIMELINE) return gs::cue_timeline_09c549e4::address;
    return timeline;
  }
  // Builds the expected line in full. It is searched for literally, so the wording has to follow
  // cue_list_not_known and the kit's message to the letter.
  static std::string stop_message(u32 timeline, u32 motion) {
    const u32 at = stop_address(timeline);
    // A null name stands for the table timelines and the default one, whose names are made from
    // the address. 0x09C4D794 is printed once in small letters inside cue_timeline_09c4d794 and
    // once in capitals in the brackets.
    const char* name = timeline == COMMON_TIMELINE ? "entity_common_cue_timeline" : nullptr;
    char text[160];
    if (name != nullptr) {
      std::snprintf(text, sizeof text, "skql: %s (0x%08X): the cue list of motion %u is not given; left out\n", name,
                    at, motion);
    } else {
      std::snprintf(text, sizeof text,
                    "skql: cue_timeline_%08x (0x%08X): the cue list of motion %u is not given; left out\n", at, at,
                    motion);
    }
    return text;
  }

  static inline u32 s_stopped_at = 0;
  State state;
  u32 picks = 0;
  std::vector<Ask> asks;
  std::string printed;
};

// Text for a failed comparison, with the routine in hex and the arguments in decimal. The longest
// entry has 55 characters, so 64 bytes hold it with its end mark.
std::string describe(const std::vector<Ask>& asks) {
  std::string s;
  for (const Ask& a : asks) {
    char one[64];
    std::snprintf(one, sizeof one, "{%08x %u %u %u %u} ", a.routine, a.x, a.y, a.z, a.w);
    s += one;
  }
  return s;
}

constexpr u32 T_4D794 = gs::cue_timeline_09c4d794::address;
constexpr u32 T_4DD2C = gs::cue_timeline_09c4dd2c::address;
constexpr u32 T_4EA1C = gs::cue_timeline_09c4ea1c::address;
constexpr u32 T_4FAA0 = gs::cue_timeline_09c4faa0::address;
constexpr u32 T_50264 = gs::cue_timeline_09c50264::address;
constexpr u32 T_50B6C = gs::cue_timeline_09c50b6c::address;
constexpr u32 T_51728 = gs::cue_timeline_09c51728::address;
constexpr u32 T_52364 = gs::cue_timeline_09c52364::address;
constexpr u32 T_52C4C = gs::cue_timeline_09c52c4c::address;
constexpr u32 T_53AB0 = gs::cue_timeline_09c53ab0::address;

// The lists of motions 1012 and 1013 that two timelines share word for word, and the two steps
// that the list of 1011 adds.
const std::vector<Ask> WALK_1012 = {pick(35, 2, 36, 2), picked(0, 2), rnd(2, 3), sound(2, 63), part(20, 2),
                                    sound(28, 65)};
// Works on a copy, because WALK_1012 itself is the expected list of other cases.
std::vector<Ask> walk_1011() {
  std::vector<Ask> v = WALK_1012;
  v.push_back(rnd(56, 0));
  v.push_back(part(52, 0));
  return v;
}

// The two motions differ in the bank calls at frames 24 and 36. 1409 plays 5 and then 9, and 1410
// plays 9 and then 5, where the 9 of 1410 alone has the option 10. The remaining calls are the
// same.
std::vector<Ask> list_1410_52c4c(bool is_1409) {
  std::vector<Ask> v = {pick(38, 4, 38, 4), picked(0, 28)};
  if (is_1409) {
    v.push_back(bank(24, 5));
    v.push_back(bank(36, 9));
  } else {
    v.push_back(bank(24, 9, 10));
    v.push_back(bank(36, 5));
  }
  const Ask rest[] = {part(16, 0), part(72, 0), rnd(12, 2), rnd(30, 2), rnd(60, 2), sound(44, 63), sound(70, 68),
                      rnd(86, 0)};
  v.insert(v.end(), std::begin(rest), std::end(rest));
  return v;
}

// id is the sound at frame 32. The flags call comes right before it because its answer decides
// that id. With network bit 0 clear the question is not asked and the sound is 63.
std::vector<Ask> list_1018_52c4c(u32 id, bool flags_asked) {
  std::vector<Ask> v = {bank(18, 1), bank(22, 6), bank(34, 12), sound(34, 54)};
  if (flags_asked) v.push_back(DRAW_FLAGS_CALL);
  const Ask rest[] = {sound(32, id), rnd(26, 3), part(24, 0), rnd(72, 0)};
  v.insert(v.end(), std::begin(rest), std::end(rest));
  return v;
}

// The equipment is asked for in any case, and after the kind 9 step. Value 354 adds bank 12 at
// 100, 146, 192 and 240, the same frames at which sound 72 plays.
std::vector<Ask> list_413(bool kind_9, bool equipment_354) {
  std::vector<Ask> v = {rnd(50, 0),      part(52, 0),  bank(30, 10),   bank(324, 11), sound(100, 72), part(100, 3),
                        sound(146, 72), sound(192, 72), part(192, 3), sound(240, 72), rnd(346, 0),   sound(274, 54)};
  if (kind_9) v.push_back(bank(20, 1));
  v.push_back(EQUIPMENT_TEST);
  if (equipment_354) {
    for (const u32 f : {100u, 146u, 192u, 240u}) v.push_back(bank(f, 12));
  }
  return v;
}

// 29 calls in the order the list makes them, which is not the order of their frames: bank_b at 438
// comes first and a part at 434 last.
std::vector<Ask> list_250() {
  std::vector<Ask> v = {bank_b(438, 37), sound(430, 61), sound(90, 63), sound(186, 63), sound(296, 75),
                        sound(324, 67),  sound(386, 67), sound(442, 89), rnd(94, 0),    rnd(196, 0),
                        rnd(250, 0),     rnd(270, 1),    rnd(432, 2)};
  for (const u32 f : {38u, 98u, 162u, 198u, 228u, 252u, 270u, 278u, 416u, 438u}) v.push_back(part(f, 0));
  for (const u32 f : {48u, 164u, 294u, 324u, 386u, 434u}) v.push_back(part(f, 3));
  return v;
}

// Entries follow the order of the calls in the list, so sorting them by frame would break the
// comparison. An empty asks without stops stands for a motion that is listed but plays nothing,
// such as 1223 of the common timeline.
std::vector<Case> cases() {
  // Read cases with the same motion together, as they show what a branch hangs on. For 1405 of
  // 4faa0, equipment 390 adds the kind check, whose answer 1 gives bank 44 and 2 gives bank 37;
  // with 389 the check is not even asked. For 1401 the same 390 gives 37 without the check.
  return {
      // cue_timeline_09c4d794
      {"4d794 1412", T_4D794, {1412, 1416, 1417}, {bank(12, 8)}},
      {"4d794 1009", T_4D794, {1009},
       {rnd(2, 0), rnd(24, 0), rnd(50, 0), rnd(78, 0), part(2, 0), part(24, 0), part(50, 0), part(78, 0), bank(2, 2),
        bank(46, 6)}},
      {"4d794 1413", T_4D794, {1413}, {pick(35, 4, 36, 4), picked(0, 24), bank(4, 7), bank(12, 1), sound(8, 61)}},
      {"4d794 1419", T_4D794, {1419}, {rnd(116, 0), part(116, 0), sound(2, 67)}},
      // cue_timeline_09c4dd2c
      {"4dd2c 1012", T_4DD2C, {1012, 1013}, WALK_1012},
      {"4dd2c 1011", T_4DD2C, {1011}, walk_1011()},
      {"4dd2c 1403 389", T_4DD2C, {1403},
       {EQUIPMENT_TEST, pick(35, 3, 35, 3), picked(0, 4), rnd(2, 2), part(2, 0), rnd(8, 2), part(8, 0), bank(10, 6),
        bank(38, 6)},
       {.equipment = 389}},
      {"4dd2c 1403", T_4DD2C, {1403},
       {EQUIPMENT_TEST, pick(38, 3, 38, 3), picked(0, 4), rnd(2, 2), part(2, 0), rnd(8, 2), part(8, 0), bank(10, 6),
        bank(38, 6)},
       {.equipment = 390}},
      {"4dd2c 1404 389", T_4DD2C, {1404},
       {EQUIPMENT_TEST, bank(26, 37), pick(38, 3, 38, 3), picked(0, 192), bank(2, 1), rnd(36, 2), part(36, 0),
        rnd(56, 0), bank(116, 5), bank(170, 2), rnd(168, 0), part(168, 0)},
       {.equipment = 389}},
      {"4dd2c 1404", T_4DD2C, {1404},
       {EQUIPMENT_TEST, pick(38, 3, 38, 3), picked(0, 192), bank(2, 1), rnd(36, 2), part(36, 0), rnd(56, 0),
        bank(116, 5), bank(170, 2), rnd(168, 0), part(168, 0)},
       {.equipment = 388}},
      {"4dd2c 1405", T_4DD2C, {1405},
       {pick(35, 4, 35, 4), picked(0, 24), pick(36, 2, 36, 4), picked(1, 66), bank(12, 4), bank(64, 4), bank(64, 5),
        part(4, 3), part(68, 3), rnd(10, 0), part(10, 0), rnd(48, 2), part(48, 0), rnd(92, 0), rnd(112, 0),
        part(48, 0)}},
      {"4dd2c 1406 389", T_4DD2C, {1406}, {EQUIPMENT_TEST, bank(20, 35)}, {.equipment = 389}, true},
      {"4dd2c 1406", T_4DD2C, {1406}, {EQUIPMENT_TEST, bank(20, 38)}, {.equipment = 0}, true},
      // cue_timeline_09c4ea1c
      {"4ea1c 1407", T_4EA1C, {1407}, {class19(12, 26), rnd(22, 1), rnd(70, 1), part(22, 0)}},
      {"4ea1c 1012", T_4EA1C, {1012, 1013}, WALK_1012},
      {"4ea1c 1011", T_4EA1C, {1011}, walk_1011()},
      {"4ea1c 1403", T_4EA1C, {1403},
       {pick(38, 3, 38, 3), picked(0, 22), pick(37, 4, 37, 4), picked(1, 76), rnd(14, 0), part(34, 3), rnd(74, 3),
        part(74, 0), rnd(192, 0), part(194, 0), bank(2, 5), bank(24, 6), bank(74, 4), bank(84, 7), bank(158, 5),
        bank(192, 2)}},
      {"4ea1c 1429", T_4EA1C, {1429}, {rnd(20, 2), part(20, 0), rnd(34, 2), part(34, 0), bank(34, 2), bank(34, 8)}},
      // cue_timeline_09c4faa0
      {"4faa0 1405 390 kind", T_4FAA0, {1405, 1406, 1407},
       {EQUIPMENT_TEST, KIND_CHECK_TEST, bank(15, 44), bank(30, 5), rnd(32, 0), part(34, 0)},
       {.equipment = 390, .kind_check = 1}},
      {"4faa0 1405 390", T_4FAA0, {1405, 1406, 1407},
       {EQUIPMENT_TEST, KIND_CHECK_TEST, bank(15, 37), bank(30, 5), rnd(32, 0), part(34, 0)},
       {.equipment = 390, .kind_check = 2}},
      {"4faa0 1405", T_4FAA0, {1405, 1406, 1407}, {EQUIPMENT_TEST, bank(30, 5), rnd(32, 0), part(34, 0)},
       {.equipment = 389, .kind_check = 1}},
      {"4faa0 1401 390", T_4FAA0, {1401, 1402, 1403},
       {EQUIPMENT_TEST, bank(15, 37), bank(30, 5), rnd(92, 0), rnd(106, 0), part(78, 0)},
       {.equipment = 390, .kind_check = 1}},
      {"4faa0 1401", T_4FAA0, {1401, 1402, 1403}, {EQUIPMENT_TEST, bank(30, 5), rnd(92, 0), rnd(106, 0), part(78, 0)},
       {.equipment = 391}},
      {"4faa0 1413", T_4FAA0, {1413},
       {pick(35, 4, 36, 4), picked(0, 24), bank(70, 7), bank(20, 1), sound(8, 61), rnd(26, 3), rnd(72, 0),
        part(26, 0)}},
      {"4faa0 1408 390", T_4FAA0, {1408}, {EQUIPMENT_TEST, bank(15, 37)}, {.equipment = 390, .kind_check = 1}, true},
      {"4faa0 1409 390", T_4FAA0, {1409, 1410}, {EQUIPMENT_TEST, bank(15, 37)}, {.equipment = 390, .kind_check = 1},
       true},
      {"4faa0 1409", T_4FAA0, {1408, 1409, 1410}, {EQUIPMENT_TEST}, {.equipment = 389}, true},
      // cue_timeline_09c50264
      {"50264 1414", T_50264, {1414},
       {pick(35, 2, 36, 2), picked(0, 24), part(8, 3), sound(20, 63), rnd(32, 3), part(34, 4), part(34, 0), rnd(96, 0),
        part(98, 0), bank(96, 7)}},
      {"50264 1404", T_50264, {1404},
       {rnd(28, 0), part(30, 0), rnd(194, 0), part(194, 0), bank(46, 5), sound(72, 74), bank(100, 6), bank(130, 4)}},
      {"50264 1418", T_50264, {1418, 1419, 1420}, {bank(2, 7), bank(14, 8)}},
      {"50264 empty", T_50264, {1401, 1402, 1403}, {}},
      // cue_timeline_09c50b6c
      {"50b6c 1405", T_50B6C, {1405},
       {pick(35, 2, 36, 3), picked(0, 26), bank(18, 6), bank(92, 5), part(22, 0), rnd(22, 3), part(98, 3), rnd(60, 0),
        rnd(100, 0)}},
      {"50b6c 1407", T_50B6C, {1407},
       {bank(28, 5), sound(80, 69), sound(80, 74), rnd(26, 0), part(26, 0), rnd(74, 1), rnd(98, 1), part(98, 0)}},
      {"50b6c 1005", T_50B6C, {1005, 1007}, {bank(7, 5)}},
      // cue_timeline_09c51728
      {"51728 1409", T_51728, {1409},
       {pick(35, 4, 36, 4), picked(0, 40), part(4, 0), rnd(2, 2), part(24, 0), rnd(22, 2), part(40, 0), rnd(38, 3),
        sound(38, 69), rnd(110, 1), bank(44, 6), bank(94, 5)}},
      {"51728 1014", T_51728, {1014, 1015},
       {rnd(4, 3), sound(12, 67), part(4, 0), rnd(22, 3), part(22, 0), rnd(30, 0), part(30, 0)}},
      {"51728 1416", T_51728, {1416}, {pick(35, 2, 36, 2), picked(0, 6), bank(10, 6)}},
      {"51728 1005", T_51728, {1005}, {bank(8, 5)}},
      // cue_timeline_09c52364
      {"52364 1403", T_52364, {1403},
       {pick(35, 4, 36, 4), picked(0, 18), pick(37, 2, 37, 2), picked(1, 54), bank(4, 3), bank(18, 6), bank(40, 5),
        rnd(8, 0), rnd(22, 0), rnd(54, 3), part(60, 3), part(54, 0), rnd(108, 0)}},
      {"52364 1012", T_52364, {1012, 1013},
       {pick(35, 2, 36, 2), picked(0, 2), rnd(2, 3), sound(2, 63), part(20, 2), sound(20, 65)}},
      {"52364 1417", T_52364, {1417}, {pick(35, 3, 35, 3), picked(0, 16), bank(16, 5)}},
      {"52364 1010", T_52364, {1010}, {bank(2, 1)}},
      // cue_timeline_09c52c4c: the base cue table holds 0x101 to 0x103, the alternate 0x201 to 0x203
      {"52c4c 1018 local play", T_52C4C, {1018}, list_1018_52c4c(63, false), {.network = 0, .local = 9}},
      {"52c4c 1018 no network bit", T_52C4C, {1018}, list_1018_52c4c(63, false), {.network = 0xFFFFFFFE, .local = 9}},
      {"52c4c 1018 own entity", T_52C4C, {1018}, list_1018_52c4c(63, true), {.network = 1, .local = 4}},
      {"52c4c 1018 other entity", T_52C4C, {1018}, list_1018_52c4c(154, true), {.network = 1, .local = 9}},
      {"52c4c 1410", T_52C4C, {1410}, list_1410_52c4c(false)},
      {"52c4c 1409", T_52C4C, {1409}, list_1410_52c4c(true)},
      {"52c4c 1413", T_52C4C, {1413},
       {pick(0x101, 3, 0x102, 3), picked(0, 14), bank(2, 6), bank(8, 1), rnd(24, 0), part(16, 0)}},
      {"52c4c 1413 alternate", T_52C4C, {1413},
       {pick(0x201, 3, 0x202, 3), picked(0, 14), bank(2, 6), bank(8, 1), rnd(24, 0), part(16, 0)},
       {.header5 = 1, .variant = 3}},
      {"52c4c 1407", T_52C4C, {1407},
       {pick(0x101, 2, 0x101, 2), picked(0, 26), pick(0x101, 2, 0x101, 2), picked(1, 54), pick(0x101, 2, 0x101, 2),
        picked(2, 92), pick(0x103, 4, 0x103, 4), picked(3, 126)},
       {}, true},
      {"52c4c 1407 alternate", T_52C4C, {1407},
       {pick(0x201, 2, 0x201, 2), picked(0, 26), pick(0x201, 2, 0x201, 2), picked(1, 54), pick(0x201, 2, 0x201, 2),
        picked(2, 92), pick(0x203, 4, 0x203, 4), picked(3, 126)},
       {.header5 = 1, .variant = 3}, true},
      // cue_timeline_09c53ab0
      {"53ab0 1426", T_53AB0, {1426},
       {bank(4, 6), bank(4, 8), bank(16, 5), bank(38, 2), rnd(10, 0), part(12, 0), rnd(54, 0), rnd(66, 1), part(68, 0)}},
      {"53ab0 1006", T_53AB0, {1006, 1007},
       {pick(35, 2, 36, 2), picked(0, 12), sound(20, 65), part(40, 2), bank(60, 6), rnd(40, 3), rnd(66, 0), rnd(126, 0),
        part(40, 0), part(66, 0)}},
      {"53ab0 1401", T_53AB0, {1401}, {pick(35, 4, 36, 2), picked(0, 50)}, {}, true},
      {"53ab0 1402", T_53AB0, {1402}, {pick(35, 2, 36, 2), picked(0, 50)}, {}, true},
      {"53ab0 1403 byte 5 is 2", T_53AB0, {1403}, {pick(38, 2, 38, 2), picked(0, 26)}, {.header5 = 2}, true},
      {"53ab0 1403", T_53AB0, {1403}, {pick(35, 2, 36, 2), picked(0, 26)}, {.header5 = 1, .variant = 3}, true},
      {"53ab0 1404 variant 3", T_53AB0, {1404}, {pick(45, 4, 45, 4), picked(0, 46)}, {.header5 = 2, .variant = 3},
       true},
      {"53ab0 1404", T_53AB0, {1404}, {pick(35, 2, 36, 2), picked(0, 46)}, {.header5 = 2, .variant = 2}, true},
      {"53ab0 1405", T_53AB0, {1405}, {pick(38, 4, 38, 4), picked(0, 20)}, {}, true},
      {"53ab0 1406 variant 3", T_53AB0, {1406}, {pick(46, 4, 46, 4), picked(0, 28)}, {.header5 = 2, .variant = 3},
       true},
      {"53ab0 1406", T_53AB0, {1406}, {pick(35, 4, 36, 4), picked(0, 28)}, {.header5 = 3, .variant = 3}, true},
      {"53ab0 1407", T_53AB0, {1407}, {pick(35, 2, 36, 2), picked(0, 20)}, {}, true},
      {"53ab0 1408 variant 3", T_53AB0, {1408}, {pick(47, 4, 47, 4), picked(0, 90)}, {.header5 = 2, .variant = 3},
       true},
      {"53ab0 1408", T_53AB0, {1408},
       {pick(35, 4, 35, 4), picked(0, 18), pick(36, 4, 36, 4), picked(1, 40), pick(37, 4, 37, 4), picked(2, 90)},
       {.header5 = 2, .variant = 4}, true},
      {"53ab0 1416", T_53AB0, {1416}, {pick(35, 4, 36, 4), picked(0, 20)}, {}, true},
      // cue_timeline_09c549e4, the default timeline
      {"default 1431", DEFAULT_TIMELINE, {1431}, {bank(6, 1), rnd(18, 0), part(20, 0)}},
      {"default 1407", DEFAULT_TIMELINE, {1407},
       {pick(35, 3, 36, 3), picked(0, 76), bank(228, 38), bank(8, 4), bank(50, 5), bank(114, 8), bank(190, 1),
        bank(224, 2), bank(272, 1), rnd(28, 0), rnd(110, 3), rnd(264, 0), rnd(282, 0), part(28, 0), part(110, 0),
        part(198, 3), part(274, 3)}},
      {"default 1428 below 3", DEFAULT_TIMELINE, {1428}, {pick(37, 3, 36, 2), picked(0, 32), bank(4, 5), bank(40, 7)},
       {.byte1550 = 0xFF}, true},
      {"default 1428 -128", DEFAULT_TIMELINE, {1428}, {pick(37, 3, 36, 2), picked(0, 32), bank(4, 5), bank(40, 7)},
       {.byte1550 = 0x80}, true},
      {"default 1428 2", DEFAULT_TIMELINE, {1428}, {pick(37, 3, 36, 2), picked(0, 32), bank(4, 5), bank(40, 7)},
       {.byte1550 = 2}, true},
      {"default 1428", DEFAULT_TIMELINE, {1428}, {pick(37, 3, 36, 2), picked(0, 32), bank(4, 5)}, {.byte1550 = 3},
       true},
      {"default 1428 127", DEFAULT_TIMELINE, {1428}, {pick(37, 3, 36, 2), picked(0, 32), bank(4, 5)},
       {.byte1550 = 0x7F}, true},
      {"default 1012", DEFAULT_TIMELINE, {1012, 1013}, {pick(36, 2, 35, 2), picked(0, 12)}, {}, true},
      {"default 1406", DEFAULT_TIMELINE, {1406}, {pick(37, 3, 36, 2), picked(0, 48)}, {}, true},
      {"default 1410", DEFAULT_TIMELINE, {1410}, {pick(35, 4, 36, 4), picked(0, 24)}, {}, true},
      {"default 1411", DEFAULT_TIMELINE, {1411}, {pick(35, 3, 36, 1), picked(0, 6)}, {}, true},
      // entity_common_cue_timeline
      {"common 1849", COMMON_TIMELINE, {1849},
       {rnd(8, 0), part(16, 3), sound(52, 76), part(24, 3), sound(80, 76), part(120, 3), rnd(142, 0), part(152, 0)}},
      {"common 1848", COMMON_TIMELINE, {1848},
       {pick(39, 2, 40, 2), picked(0, 166, BANK_B), pick(39, 2, 40, 2), picked(1, 202, BANK_B), rnd(12, 3), rnd(24, 3),
        rnd(110, 3), rnd(148, 3), part(2, 2), part(60, 2), part(198, 2), part(272, 2), part(40, 4), part(142, 4),
        part(92, 0), part(104, 3), bank_b(6, 4), bank_b(56, 5), bank_b(104, 10)}},
      {"common 12 key 536", COMMON_TIMELINE, {12}, {pick(38, 2, 38, 2), picked(0, 2), rnd(2, 3), part(4, 0)},
       {.key1332 = 536}},
      {"common 12 key 535", COMMON_TIMELINE, {12}, {pick(38, 2, 38, 2), picked(0, 2), rnd(2, 3), part(4, 0)},
       {.key1332 = 535}},
      {"common 12", COMMON_TIMELINE, {12}, {pick(35, 2, 36, 2), picked(0, 2), rnd(2, 3), part(4, 0)}, {.key1332 = 537}},
      {"common 34", COMMON_TIMELINE, {34},
       {PAIR_TEST, rnd(4, 0), part(18, 0), ground(50, 0), part(56, 3), ground(98, 0), part(104, 3)}, {.pair = 0x100}},
      {"common 34 pair", COMMON_TIMELINE, {34}, {PAIR_TEST}, {.pair = 1}},
      {"common 35 pair", COMMON_TIMELINE, {35}, {PAIR_TEST}, {.pair = 0x101}},
      {"common 35", COMMON_TIMELINE, {35}, {PAIR_TEST}, {.pair = 0}, true},
      {"common 413 kind 9 354", COMMON_TIMELINE, {413}, list_413(true, true), {.equipment = 354, .kind = 9}},
      {"common 413 kind 9", COMMON_TIMELINE, {413}, list_413(true, false), {.equipment = 355, .kind = 9}},
      {"common 413 354", COMMON_TIMELINE, {413}, list_413(false, true), {.equipment = 354, .kind = 8}},
      {"common 413", COMMON_TIMELINE, {413}, list_413(false, false), {.equipment = 0, .kind = 10}},
      {"common 250", COMMON_TIMELINE, {250}, list_250()},
      {"common 1223", COMMON_TIMELINE, {1223}, {}},
  };
}

TEST_F(CueListsTest, EveryKnownListMakesItsCallsInOrder) {
  // Needed because some pairs come up in several cases: 1403 of 53ab0 runs once with header byte 2
  // and once with 1, and the line is due just the first time.
  std::set<std::pair<u32, u32>> said;  // a timeline and motion whose left-out part was said
  for (const Case& c : cases()) {
    // Running the codes separately shows that each of them leads to the list, and not just the
    // first.
    for (const u32 motion : c.motions) {
      SCOPED_TRACE(std::string(c.name) + " as " + std::to_string(motion));
      run_motion(c.timeline, motion, c.state);
      EXPECT_EQ(asks, c.asks) << describe(asks);
      // Even a list that is known in part must run to its end; leaving out the rest is not a stop.
      EXPECT_EQ(s_stopped_at, 0u) << printed;
      if (c.stops) {
        // Said the first time the pair runs; the cases run some pairs under several states.
        if (said.insert({c.timeline, motion}).second) {
          // insert reports true just for a pair not seen before, so a later case with the same
          // pair skips this check.
          EXPECT_NE(printed.find(stop_message(c.timeline, motion)), std::string::npos) << printed;
        }
        // The next pass plays the same known part and says nothing more.
        run_motion(c.timeline, motion, c.state);
        // The calls must be the same on the second pass, so the silence concerns the message and
        // not the sounds.
        EXPECT_EQ(asks, c.asks) << describe(asks);
        EXPECT_EQ(printed.find(stop_message(c.timeline, motion)), std::string::npos) << printed;
      } else {
        // Searches for the end of the message alone, which would catch a line about a different
        // timeline or motion as well.
        EXPECT_EQ(printed.find("left out"), std::string::npos) << printed;
      }
    }
  }
}

// Motions that have a list in the game whose calls are not known: nothing is called or drawn, the
// motion runs on, and one line names the timeline and the code, once.
TEST_F(CueListsTest, AMotionWhoseListIsNotKnownPlaysNothingAndSaysSoOnce) {
  struct Unknown {
    u32 timeline;
    std::vector<u32> motions;
  };
  // None of these codes has a case with stops for the same timeline, so the line expected on the
  // first run does not depend on whether the other test ran before. For the same reason a code
  // must not be entered twice in one row: its second turn would find the line already said.
  const Unknown UNKNOWN[] = {
      {T_4D794, {1002, 1003, 1004, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1409, 1410, 1411, 1418, 1422}},
      {T_4DD2C, {1002, 1003, 1004, 1005, 1006, 1009, 1010, 1401, 1402, 1407, 1408, 1409, 1410, 1411, 1412, 1413}},
      {T_4EA1C, {1002, 1003, 1004, 1006, 1401, 1402, 1404, 1405, 1406, 1408, 1409, 1410, 1411, 1412, 1413,
                 1414, 1415, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1427, 1428, 1430, 1431}},
      {T_4FAA0, {1002, 1003, 1004, 1009, 1010, 1404, 1411, 1412, 1414, 1415, 1416, 1417, 1422, 1423}},
      {T_50264, {1002, 1003, 1004, 1005, 1006, 1009, 1010, 1011, 1012, 1013, 1014, 1405, 1406, 1407, 1408, 1409,
                 1410, 1411, 1413, 1415, 1416, 1417}},
      {T_50B6C, {1002, 1003, 1004, 1009, 1010, 1011, 1014, 1015, 1016, 1018, 1401, 1402, 1403, 1404, 1406, 1409,
                 1411, 1412, 1415, 1416, 1417}},
      {T_51728, {1002, 1003, 1004, 1007, 1009, 1010, 1011, 1016, 1018, 1401, 1402, 1403, 1404, 1405, 1406, 1407,
                 1408, 1410, 1415, 1417, 1426}},
      {T_52364, {1002, 1003, 1004, 1005, 1007, 1009, 1018, 1401, 1402, 1404, 1405, 1406, 1408, 1413, 1415, 1416}},
      {T_52C4C, {1002, 1003, 1004, 1009, 1012, 1013, 1019, 1401, 1402, 1403, 1404, 1405, 1406, 1408, 1411, 1412}},
      {T_53AB0, {1002, 1003, 1004, 1005, 1017, 1410, 1413, 1414, 1415, 1417, 1418, 1419, 1420, 1421, 1422, 1423,
                 1424, 1425}},
      {DEFAULT_TIMELINE, {1002, 1003, 1004, 1016, 1017, 1018, 1401, 1404, 1405, 1412, 1414, 1415, 1416, 1417, 1418,
                          1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426, 1427, 1429, 1430}},
      {COMMON_TIMELINE,
       {2,   3,   4,   5,   6,   7,   9,   10,  13,  14,  15,  16,  17,  18,  19,   20,   21,   22,   28,   29,
        30,  36,  37,  38,  39,  41,  42,  43,  44,  45,  46,  48,  49,  50,  52,   53,   54,   55,   57,   58,
        59,  60,  62,  63,  64,  202, 204, 206, 207, 209, 210, 211, 212, 214, 215,  216,  218,  220,  221,  222,
        224, 225, 226, 227, 257, 258, 401, 402, 403, 405, 406, 407, 408, 409, 410,  414,  415,  416,  417,  418,
        419, 420, 421, 422, 423, 424, 425, 426, 428, 429, 431, 432, 600, 603, 604,  605,  607,  608,  610,  611,
        612, 613, 614, 615, 616, 617, 618, 619, 620, 621, 622, 623, 624, 625, 626,  627,  628,  629,  630,  631,
        632, 633, 640, 642, 643, 677, 679, 800, 801, 802, 803, 805, 807, 808, 809,  810,  1210, 1405, 1407, 1415,
        1418, 1602, 1605, 1607, 1608, 1610, 1635, 1636, 1637, 1640, 1805, 1807, 1808, 1809, 1833, 1834, 1835, 1836,
        1837, 1838, 1839, 1841, 1842, 1843, 1844, 1845, 1846, 1847}},
  };
  for (const Unknown& u : UNKNOWN) {
    for (const u32 motion : u.motions) {
      SCOPED_TRACE(std::to_string(u.timeline) + " " + std::to_string(motion));
      // A zero state is enough, since the timeline has to give up on such a motion before it asks
      // or plays anything.
      run_motion(u.timeline, motion, {});
      // Picks and predicates are logged too, so an empty record also means that no random pick was
      // spent on a list that cannot be played.
      EXPECT_TRUE(asks.empty()) << describe(asks);
      EXPECT_EQ(s_stopped_at, 0u);
      EXPECT_NE(printed.find(stop_message(u.timeline, motion)), std::string::npos) << printed;
      run_motion(u.timeline, motion, {});
      EXPECT_TRUE(asks.empty()) << describe(asks);
      // Compares the whole output, so the second run may not print another line either.
      EXPECT_EQ(printed, "");
    }
  }
}

// Codes without a list, and codes listed with an empty one, call nothing and say nothing.
TEST_F(CueListsTest, AnUnlistedMotionCallsNothingAndRunsOn) {
  struct Unlisted {
    u32 timeline;
    std::vector<u32> motions;
  };
  // The difference from the codes above is the silence: here nothing is missing, so nothing may be
  // reported. Code 0 is tried on several timelines as the lowest possible value.
  const Unlisted UNLISTED[] = {
      {T_4D794, {1001, 1005, 1006, 1007, 1008, 1414}}, {T_4DD2C, {1007, 1008, 1414}},
      {T_4EA1C, {1005, 1416, 1432}},                   {T_4FAA0, {1005, 1011, 1418}},
      {T_50264, {0, 1007, 1412}},                      {T_50B6C, {1006, 1013, 1418}},
      {T_51728, {0, 1006, 1012, 1411}},                {T_52364, {1006, 1011, 1014, 1407}},
      {T_52C4C, {0, 1005, 1010, 1414}},                {T_53AB0, {1001, 1008, 1409, 1411}},
      {DEFAULT_TIMELINE, {1005, 1402, 1413}},          {COMMON_TIMELINE, {1, 647, 648, 867, 890, 897, 1830, 1831}},
  };
  for (const Unlisted& u : UNLISTED) {
    for (const u32 motion : u.motions) {
      SCOPED_TRACE(std::to_string(u.timeline) + " " + std::to_string(motion));
      // One pass is enough here, because there is no first-time message whose repetition would
      // have to be ruled out.
      run_motion(u.timeline, motion, {});
      EXPECT_TRUE(asks.empty()) << describe(asks);
      EXPECT_EQ(s_stopped_at, 0u) << printed;
      // A code wrongly treated as one with an unknown list would also call nothing; this check on
      // the output tells the two apart.
      EXPECT_EQ(printed, "");
    }
  }
}

}  // namespace
