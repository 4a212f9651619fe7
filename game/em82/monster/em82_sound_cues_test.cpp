// The em82 sound cues: the handler's bank refresh, arming, motion cache and table jump; every
// timeline's rows in order (with group A's draws and the kind and action-group variants); and the
// return path that gives the handler's caller back its registers.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the guest sound cue handler on a made-up actor and checks which sound calls come out, in
// which order and with which arguments. The fixture replaces the engine functions the handler and
// its timelines call with fakes that append short tokens to one shared log string, so a run
// becomes text such as "B P4,22,0". A test writes a timeline's address into the cue table, sets
// the actor's motion code to pick that slot, calls the handler and compares the log with the
// expected text. Guest memory and the log live as long as the fixture, so loops inside a test
// carry actor state from one pass to the next.
constexpr u32 ACTOR = 0x08C00000, SOUND_MANAGER = 0x08C40000;
// The two bank words differ so that a check of the actor's word can tell a refreshed bank from one
// left alone: OLD_BANK is planted at set-up, and BANK is what the faked lookup returns.
constexpr u32 BANK = 0x5A5A0001, OLD_BANK = 0x0BAD0001;

// The handler's own timelines (entered through the table like the others): each row F,S,J.
const struct {
  // Guest address written into the cue table as is. These entries are raw numbers because they lie
  // inside the handler's code, whereas the list further down takes its addresses from the
  // generated function names.
  u32 entry;
  // Expected log after the leading "B " has been cut off. Tokens stand in the order the calls are
  // made, which is not the order of F: the entry at 0x09d2de34 goes from P288,2,26 back to
  // P32,15,12. Sorting a list by its first number would therefore break the comparison.
  const char* calls;
} OWN_TIMELINES[] = {
    {0x09d2d624, "P52,1,20 P116,1,26"},
    {0x09d2d654, "P40,6,20 P76,6,26"},
    {0x09d2d684, "P25,1,20 P56,1,26"},
    {0x09d2d6b4, "P25,1,26 P56,1,20"},
    {0x09d2d6e4, "P6,32,35 P14,1,26 P38,1,20"},
    {0x09d2d728, "P6,32,35 P14,1,20 P38,1,26"},
    {0x09d2d76c, "P6,89,35 P6,4,26 P76,0,20 P28,18,20"},
    {0x09d2d7c4, "P14,11,6 P18,11,12 P70,11,6 P66,11,12 P122,11,6 P126,11,12"},
    {0x09d2d844, "P6,12,6 P4,12,12 P64,12,6 P60,12,12 P4,26,34 P6,25,12 P10,25,6 P36,26,34 P38,25,12 P40,25,6 P70,26,34 P72,25,12 P76,25,6"},
    {0x09d2d950, "P10,26,34 P14,25,12 P18,25,6 P42,25,34 P46,25,12 P50,25,6"},
    {0x09d2d9d0, "P4,12,6 P8,12,12 P58,11,6 P62,11,12 P142,11,6 P138,11,12 P212,11,6 P216,11,12"},
    {0x09d2da78, "P8,79,35 P46,81,35 P82,81,35 P28,6,20 P62,6,26 P48,24,35 P84,24,35"},
    {0x09d2db0c, "P26,13,6 P30,13,12 P82,11,6 P86,11,12 P136,11,6 P140,11,12 P182,11,6 P186,11,12 P42,7,26"},
    {0x09d2dbc8, "P2,11,6 P6,11,12 P4,1,20 P12,9,26 P98,3,20"},
    {0x09d2dc34, "P30,19,0 P2,32,35 P4,14,12 P8,14,6"},
    {0x09d2dd40, "P4,87,35 P70,0,26 P142,3,20 P4,23,0 P4,19,0"},
    {0x09d2ddac, "P4,87,35 P70,45,35 P126,3,26 P182,3,20 P56,22,0"},
    {0x09d2de18, "P36,87,35"},
    {0x09d2de34, "P2,75,35 P50,2,20 P58,6,26 P84,1,26 P104,4,20 P124,17,26 P204,6,26 P210,2,26 P254,18,20 P288,2,26 P32,15,12 P36,15,6 P128,15,12 P132,15,6 P290,14,12 P294,14,6 P2,21,0 P48,33,35 P128,34,35 P184,36,35 P288,34,35"},
    {0x09d2dfe0, "P30,72,35 P12,12,26 P28,2,26 P46,3,20 P72,1,26"},
    {0x09d2e04c, "P4,87,35 P72,22,0 P164,9,0 P144,3,12 P136,14,6 P178,4,34"},
};

// The timelines of their own functions: P a plain row F,S,J.
const struct {
  u32 entry;
  // Same text form as in the list above. These are the calls made with the actor's kind and action
  // set bytes as the fixture leaves them; the timelines whose calls depend on the kind byte have
  // tests of their own below, and em82_timeline_160f4 appears here in its P form and there in
  // both.
  const char* calls;
} TIMELINES[] = {
    {em::em82_timeline_13f4c::address, "P2,87,35 P2,23,0 P64,3,26 P102,16,26"},
    {em::em82_timeline_13fa4::address, "P42,13,6 P46,13,12 P102,13,6 P106,13,12 P136,10,6 P140,10,12 P140,39,35 P2,19,0 P52,4,26 P58,5,26 P112,26,34 P116,27,12 P120,27,6 P142,26,34 P148,27,12 P150,27,6 P176,26,34 P180,27,12 P184,27,6 P176,26,34 P214,27,12 P218,27,6"},
    {em::em82_timeline_14164::address, "P12,39,35 P2,15,6 P6,15,12 P22,14,6 P26,14,12 P52,10,6 P56,10,12 P92,10,6 P96,10,12 P18,17,26 P22,16,20 P48,6,26 P52,8,20 P92,6,26 P112,6,20 P142,6,26"},
    {em::em82_timeline_142ac::address, "P8,35,35 P14,15,12 P30,20,42 P42,0,20 P72,1,26"},
    {em::em82_timeline_14318::address, "P8,75,35 P14,15,6 P30,20,42 P42,0,26 P72,1,20"},
    {em::em82_timeline_14384::address, "P28,11,6 P32,11,12 P6,26,34 P10,27,12 P14,27,6 P38,26,34 P42,27,12 P50,27,6"},
    {em::em82_timeline_1442c::address, "P22,79,35 P4,13,6 P8,13,12 P50,13,6 P54,13,12 P98,11,6 P102,11,12 P152,11,6 P156,11,12 P4,28,34 P4,29,12 P10,29,6 P64,30,34 P64,29,12 P70,29,6 P124,26,34 P124,29,12 P130,29,6"},
    {em::em82_timeline_1459c::address, "P22,79,35 P4,22,0 P16,18,20 P26,3,20 P76,18,20 P22,24,35"},
    {em::em82_timeline_1461c::address, "P2,34,35 P34,34,35 P64,34,35 P114,32,35 P16,1,20"},
    {em::em82_timeline_14808::address, "P72,93,35 P22,40,35 P6,20,34 P22,0,26 P58,15,6 P62,15,12 P106,11,6 P110,11,12 P172,11,6 P176,11,12"},
    {em::em82_timeline_148d8::address, "P132,79,35 P2,18,0 P28,4,26 P56,4,20 P28,5,26 P120,4,20 P264,4,26 P4,20,35 P64,40,35 P132,41,35 P10,12,12 P16,12,6"},
    {em::em82_timeline_149d0::address, "P76,32,35 P12,18,20 P46,8,20 P2,13,6 P4,13,12"},
    {em::em82_timeline_14a3c::address, "P12,22,0 P6,34,35 P104,3,26"},
    {em::em82_timeline_14a80::address, "P6,83,35 P72,19,42 P48,6,26 P48,17,20 P48,3,20 P116,3,20 P148,3,26 P196,3,26 P52,12,6 P56,13,12"},
    {em::em82_timeline_14b50::address, "P6,83,35 P10,18,26 P38,6,26 P78,4,20 P172,3,26 P110,3,20 P90,21,0"},
    {em::em82_timeline_14be4::address, "P4,79,35 P86,31,35 P16,3,20 P4,13,6 P8,13,12 P98,19,42 P126,3,26"},
    {em::em82_timeline_14c78::address, "P4,82,35 P4,19,0 P76,31,35 P14,0,26"},
    {em::em82_timeline_14cd0::address, "P4,82,35 P4,19,0 P118,32,35 P122,0,26"},
    {em::em82_timeline_14d28::address, "P4,84,35 P168,42,35 P4,39,44 P252,32,35 P304,39,35 P62,4,44 P18,18,20 P44,6,26 P58,16,26 P210,3,26 P322,3,26 P62,9,0 P74,9,0 P100,18,0 P162,18,0 P14,12,6 P18,12,12 P286,13,6 P290,13,12"},
    {em::em82_timeline_14eac::address, "P4,82,35 P4,19,0"},
    {em::em82_timeline_14edc::address, "P70,85,35 P70,23,0"},
    {em::em82_timeline_14f0c::address, "P24,82,35 P28,2,26 P48,4,20 P220,16,26 P30,22,0 P264,9,0 P264,7,0 P276,23,0 P384,22,0 P140,40,35 P180,44,35 P314,47,35 P402,43,35 P372,15,6 P374,14,12"},
    {em::em82_timeline_15040::address, "P4,82,0 P4,19,42 P24,9,0 P24,17,0"},
    {em::em82_timeline_15098::address, "P8,22,0 P58,42,35"},
    {em::em82_timeline_150c8::address, "P4,22,35 P30,32,35 P48,1,20 P70,1,26"},
    {em::em82_timeline_15120::address, "P4,22,35 P30,32,35 P48,1,26 P70,1,20"},
    {em::em82_timeline_15178::address, "P4,82,0 P4,19,42 P24,9,0 P24,17,0"},
    {em::em82_timeline_151d0::address, "P16,95,35 P16,1,26"},
    {em::em82_timeline_15200::address, "P4,83,35 P20,11,12 P58,20,0 P88,28,34 P88,27,6 P92,27,12"},
    {em::em82_timeline_15280::address, "P4,84,35 P10,9,0 P10,7,42 P12,17,0"},
    {em::em82_timeline_152d8::address, "P12,36,35 P36,34,35 P102,34,35 P164,34,35"},
    {em::em82_timeline_15330::address, "P38,85,35 P2,22,34 P100,23,34 P200,32,35 P28,3,20 P320,3,20"},
    {em::em82_timeline_153b0::address, "P4,22,0"},
    {em::em82_timeline_153cc::address, "P22,13,6 P26,13,12 P52,10,6 P56,14,12 P78,14,6 P74,10,12 P88,12,6 P92,12,12 P32,5,26 P28,0,20"},
    {em::em82_timeline_1549c::address, "P4,26,34 P8,27,12 P4,27,6 P34,28,34 P64,28,34"},
    {em::em82_timeline_15508::address, "P32,13,6 P36,13,12 P74,13,6 P78,13,12 P124,11,6 P128,11,12"},
    {em::em82_timeline_15588::address, "P4,17,35 P16,6,20 P16,15,6 P20,15,12 P22,53,35 P56,6,26"},
    {em::em82_timeline_15608::address, "P2,16,0 P10,9,0 P40,17,0 P76,3,20 P114,3,26 P164,1,20 P176,12,6 P180,12,12 P204,1,26"},
    {em::em82_timeline_156c4::address, "P4,16,0 P10,18,0 P20,9,0 P4,39,35 P4,42,35"},
    {em::em82_timeline_15730::address, "P4,80,35 P22,18,0 P72,18,0 P4,12,6 P8,12,12 P48,19,0 P4,22,0"},
    {em::em82_timeline_157c4::address, "P4,82,35 P34,22,6 P38,22,12 P98,4,34 P108,3,34 P4,43,35"},
    {em::em82_timeline_15844::address, "P4,80,35 P4,22,6 P8,22,12 P108,3,34 P70,32,35"},
    {em::em82_timeline_158b0::address, "P108,79,35 P4,32,35 P276,31,35 P20,22,34 P16,0,26 P38,3,20 P272,0,26 P238,2,20 P52,12,6 P56,13,12"},
    {em::em82_timeline_15980::address, "P4,79,35 P4,13,6 P8,13,12 P324,13,6 P36,13,12 P54,6,26 P54,7,20"},
    {em::em82_timeline_15a14::address, "P4,92,35 P28,50,35 P50,51,35 P70,50,35 P90,51,35 P28,5,26 P28,18,20 P64,1,26"},
    {em::em82_timeline_15abc::address, "P4,82,35 P26,4,20 P48,2,26 P72,4,20 P94,2,26"},
    {em::em82_timeline_15b28::address, "P4,22,34 P164,22,34 P248,22,34 P6,40,35 P102,52,35 P192,52,35 P266,41,35 P320,45,35 P54,3,20 P98,2,26 P138,3,20 P196,2,26 P264,2,20 P306,3,26 P364,3,20 P106,24,34 P200,24,34 P273,24,34"},
    {em::em82_timeline_15c98::address, "P4,18,20 P18,76,35 P50,50,35 P74,51,35 P96,50,35 P116,51,35 P8,6,20 P48,6,26 P90,1,26 P16,13,6 P20,12,12"},
    {em::em82_timeline_15d7c::address, "P10,32,35 P96,41,35 P198,31,35 P4,22,34 P56,3,20 P102,2,26 P130,3,20 P192,3,20 P234,3,26 P158,22,34 P106,24,34"},
    {em::em82_timeline_15e60::address, "P8,53,35 P30,20,42 P4,22,34 P40,2,26 P74,3,20"},
    {em::em82_timeline_15ecc::address, "P26,2,20 P28,18,20 P68,3,20 P42,12,6 P48,12,12 P50,21,34"},
    {em::em82_timeline_15f4c::address, "P30,91,35 P4,18,20 P48,3,20 P16,21,34"},
    {em::em82_timeline_15fa4::address, "P44,0,20 P50,3,26 P14,12,6 P20,12,12"},
    {em::em82_timeline_15ffc::address, "P12,89,35 P86,31,35 P10,22,34 P104,21,0 P4,0,26 P42,18,20 P60,4,26 P72,5,20 P44,12,6 P48,12,12 P68,12,6 P74,12,12"},
    {em::em82_timeline_160f4::address, "P4,56,35 P56,50,35 P100,51,35 P162,56,35 P210,32,35 P8,13,34 P200,22,34"},
};

class Em82SoundCuesTest : public GuestTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, before the module is registered and guest memory is filled; the
    // writes below are the starting state that the tests then adjust.
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    // The area value comes back as the second argument of the faked bank lookup, which expects 7.
    // That shows the handler reads it from the actor.
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, OLD_BANK);
    // Non-zero means already armed, so a single run reaches the timeline. With 0 here the first
    // run would log just "B", and the row tests would compare against an empty list.
    psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, 1);
    // Decides whether the bank is refreshed. The answer is read from the fixture at call time, so
    // a test can change it between two runs without installing the fake again.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = matches;
    });
    // Logs "B" and hands back the new bank word. As the handler refreshes the bank before it looks
    // at the state or the motion code, "B" leads the log whenever the actor matches.
    fake_fn(eb::sound_group_byte_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A2), 2u);
      note("B");
      reg(R_V0) = BANK;
    });
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      note("R" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) +
           "," + std::to_string(reg(R_T0)));
      // The result depends on the first candidate, so a draw can be followed into the row that
      // uses it: "R50,4,51,4" returns 150, and the next token is "P68,150,35". A row that ignored
      // the draw would show some other middle number.
      reg(R_V0) = 100 + reg(R_A1);
    });
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      in_timeline();
      note("P" + args());
    });
    // Takes the same arguments as the call above but logs "D", so the expected text tells which of
    // the two functions a row went through.
    fake_fn(gt::actor_motion_frame_sound_d::address, [this] {
      in_timeline();
      note("D" + args());
    });
  }
  // Puts a space between tokens but none before the first, so the log can be compared with the
  // lists character for character.
  void note(const std::string& call) { log += (log.empty() ? "" : " ") + call; }
  std::string args() {
    return std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3));
  }
  // A row's call sees the actor in a0 and s1, its block in s0.
  void in_timeline() {
    // The saved registers are set up before the jump into the timeline and have to survive from
    // row to row. Checking them in each faked sound call catches a row that clobbers s0 or s1 for
    // the rows after it.
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_S1), ACTOR);
    EXPECT_EQ(reg(R_S0), ACTOR + EM82_MONSTER_BLOCK);
  }
  void run(u32 code) {
    // The motion code is stored as 16 bits, so 0xFFFF is the largest value a test can pass
    // unchanged. The log is cleared here, which means it holds the calls of the latest run alone.
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code);
    log.clear();
    reg(R_A0) = ACTOR;
    call(em::em82_sound_cue_handler::address);
  }
  // Runs the timeline at `entry` as the table's word for motion code 1001 + index.
  void run_timeline(u32 entry, u32 index = 5) {
    // Table words are four bytes wide and slot 0 belongs to code 1001. The default index 5
    // therefore writes the word at offset 20 and runs code 1006.
    psp_store_u32(EM82_SOUND_CUE_TABLE + 4 * index, entry);
    run(1001 + index);
    // the bank refresh comes first; the rows follow it
    ASSERT_EQ(log.substr(0, 1), "B");
    // Cuts "B " from the front: "B P4,22,0" becomes "P4,22,0". A log of just "B" has length 1, and
    // substr(2) would throw on it, so that case is turned into an empty string.
    log = log.size() > 2 ? log.substr(2) : "";
  }
  // Full register value returned by the faked match check. It is wider than a byte on purpose, so
  // that a test can set bits above the low byte.
  u32 matches = 1;
  std::string log;
};

TEST_F(Em82SoundCuesTest, EveryOwnTimelineRunsItsRowsInOrder) {
  for (const auto& t : OWN_TIMELINES) {
    // Each pass overwrites the same table slot. The actor's state byte stays armed from the pass
    // before, so no re-arming is needed between entries.
    run_timeline(t.entry);
    EXPECT_EQ(log, t.calls) << std::hex << t.entry;
  }
}

TEST_F(Em82SoundCuesTest, EveryTimelineFunctionRunsItsRowsInOrder) {
  for (const auto& t : TIMELINES) {
    run_timeline(t.entry);
    EXPECT_EQ(log, t.calls) << std::hex << t.entry;
  }
}

// The first three rows are common to all the kinds tried; kinds 20 and 39 stop there, while the
// others get P126,56,35 as well. Kinds 21 and 38 lie next to the special values and inside the
// span between them, so a range check from 20 to 39 would fail here.
TEST_F(Em82SoundCuesTest, KindListsOfTimeline09d2dc8c) {
  const struct {
    u32 kind;
    const char* calls;
  } cases[] = {
      {20, "P2,85,35 P182,85,35 P364,85,35"},
      {39, "P2,85,35 P182,85,35 P364,85,35"},
      {21, "P2,85,35 P182,85,35 P364,85,35 P126,56,35"},
      {0, "P2,85,35 P182,85,35 P364,85,35 P126,56,35"},
      {38, "P2,85,35 P182,85,35 P364,85,35 P126,56,35"},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    run_timeline(em::psp_func_09D2DC8C::address);
    EXPECT_EQ(log, c.calls) << c.kind;
  }
}

// Kinds 20 and 39 take one list and their neighbours 19 and 21 a wholly different one. In the
// first list a draw comes directly before the row that plays its result: R52,4,50,4 gives 152,
// then P136,152,35. Making all three draws up front would yield the same sounds but a different
// log, and the test would fail.
TEST_F(Em82SoundCuesTest, Timeline14688DrawsBeforeEachOfGroupAsLastRows) {
  const struct {
    u32 kind;
    const char* calls;
  } cases[] = {
      {20, "P4,22,0 P32,32,35 P88,56,34 P146,56,34 P198,56,34 R50,4,51,4 P68,150,35 R52,4,51,4 P182,152,35 "
           "R52,4,50,4 P136,152,35"},
      {39, "P4,22,0 P32,32,35 P88,56,34 P146,56,34 P198,56,34 R50,4,51,4 P68,150,35 R52,4,51,4 P182,152,35 "
           "R52,4,50,4 P136,152,35"},
      {21, "P252,79,35 P56,18,26 P88,6,26 P150,40,35 P238,22,0"},
      {19, "P252,79,35 P56,18,26 P88,6,26 P150,40,35 P238,22,0"},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    run_timeline(em::em82_timeline_14688::address);
    EXPECT_EQ(log, c.calls) << c.kind;
  }
}

TEST_F(Em82SoundCuesTest, Timeline160f4GoesStraightToTheSoundManagerInGroup6) {
  // Each '*' stands for the letter of a row's call, and the first row gets its letter when the
  // string is put together. One list thus serves both variants, because the numbers are the same
  // in each.
  const char* rows = "4,56,35 *56,50,35 *100,51,35 *162,56,35 *210,32,35 *8,13,34 *200,22,34";
  // 6 is the value that switches the call; 5 and 7 are its direct neighbours and 0 is the plain
  // case, so a comparison such as "at least 6" would be caught.
  for (u32 group : {6u, 0u, 5u, 7u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    run_timeline(em::em82_timeline_160f4::address);
    std::string expected = std::string(group == 6 ? "D" : "P") + rows;
    // The index is assigned in the loop condition before anything reads it. The loop ends because
    // each replacement removes one '*' and puts none back.
    for (size_t i; (i = expected.find('*')) != std::string::npos;) expected.replace(i, 1, group == 6 ? "D" : "P");
    EXPECT_EQ(log, expected) << group;
  }
}

TEST_F(Em82SoundCuesTest, FirstRunArmsTheStateAndPlaysNothing) {
  psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, 0);
  // A marker that differs from the code being run. Finding it intact afterwards shows that the
  // arming run leaves before it writes the motion cache.
  psp_store_u16(ACTOR + EM82_MONSTER_MOTION_CACHE, 1234);
  // Slot 3 belongs to code 1004. A valid timeline is planted there so that the silence of the
  // first run can come from the state byte and not from an empty slot.
  psp_store_u32(EM82_SOUND_CUE_TABLE + 4 * 3, em::em82_timeline_13f4c::address);
  run(1004);
  EXPECT_EQ(log, "B");
  EXPECT_EQ(psp_load_u8(ACTOR + EM82_MONSTER_HANDLER_STATE), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + EM82_MONSTER_MOTION_CACHE), 1234u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), BANK);
  run(1004);  // armed now: the cache follows and the timeline runs
  EXPECT_EQ(log, "B P2,87,35 P2,23,0 P64,3,26 P102,16,26");
  EXPECT_EQ(psp_load_u16(ACTOR + EM82_MONSTER_MOTION_CACHE), 1004u);
}

// A refused match skips the bank lookup and the write of the bank word, but the timeline still
// runs. The answer has to equal 1 in its low byte: 2 is refused although it is non-zero, and 0x100
// is refused because its low byte is 0.
TEST_F(Em82SoundCuesTest, UnmatchedActorKeepsItsBankWord) {
  psp_store_u32(EM82_SOUND_CUE_TABLE, em::em82_timeline_153b0::address);
  for (u32 answer : {0u, 2u, 0x100u}) {
    matches = answer;
    run(1001);
    EXPECT_EQ(log, "P4,22,0") << answer;
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B), OLD_BANK);
  }
  // This case comes last because it refreshes the bank word; run before the loop, it would leave
  // BANK in the actor and the OLD_BANK checks would fail.
  matches = 0x101;  // only the low byte counts
  run(1001);
  EXPECT_EQ(log, "B P4,22,0");
}

TEST_F(Em82SoundCuesTest, CodesOutsideTheTableRunNoTimeline) {
  psp_store_u32(EM82_SOUND_CUE_TABLE, em::em82_timeline_153b0::address);
  // Slot 113 is the last one, reached by code 1001 + 113 = 1114. It holds a different timeline
  // from slot 0, so the logged rows also show which slot was used.
  psp_store_u32(EM82_SOUND_CUE_TABLE + 4 * 113, em::em82_timeline_15098::address);
  const struct {
    u32 code, cache;
    const char* calls;
  } cases[] = {
      {1001, 1001, "B P4,22,0"},  {1114, 1114, "B P8,22,0 P58,42,35"}, {1115, 1115, "B"},
      {1000, 1000, "B"},          {0, 0, "B"},                         {0xFFFF, 0xFFFF, "B"},
      {0x8000 + 1001, 0x8000 + 1001, "B"},
  };
  for (const auto& c : cases) {
    // Any non-zero state tried here counts as armed, and the handler leaves the value as it was
    // instead of setting it back to 1.
    for (u32 state : {1u, 2u, 0xFFu}) {
      psp_store_u8(ACTOR + EM82_MONSTER_HANDLER_STATE, state);
      // None of the codes equals 77, so the check below proves that the cache is written in this
      // run, including for codes that select no timeline.
      psp_store_u16(ACTOR + EM82_MONSTER_MOTION_CACHE, 77);
      run(c.code);
      EXPECT_EQ(log, c.calls) << c.code << " state " << state;
      EXPECT_EQ(psp_load_u16(ACTOR + EM82_MONSTER_MOTION_CACHE), c.cache);
      EXPECT_EQ(psp_load_u8(ACTOR + EM82_MONSTER_HANDLER_STATE), state);
    }
  }
}

TEST_F(Em82SoundCuesTest, TimelineSeesTheTableInA0AndTheBlockInS0) {
  // Both start at 0, which matches neither expected value, so the checks at the end also fail if
  // the jump never reaches the fake.
  u32 seen_a0 = 0, seen_v1 = 0;
  fake_fn(0x09D2E0C8, [&] {  // a word of the table naming an entry of the test's own
    seen_a0 = reg(R_A0);
    seen_v1 = reg(R_V1);
    EXPECT_EQ(reg(R_S1), ACTOR);
    EXPECT_EQ(reg(R_S0), ACTOR + EM82_MONSTER_BLOCK);
    // The handler jumps to a timeline instead of calling it, so whatever sits in the table has to
    // close the handler's 16-byte stack frame itself. The fake does the same: ra from offset 12,
    // s1 from 8, s0 from 4, then the stack pointer goes up by 16. The loads must come before that
    // last step, since their offsets count from the lowered pointer. Leaving any of this out would
    // return to the handler's caller with wrong registers.
    reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
    reg(R_S1) = psp_load_u32(reg(R_SP) + 8);
    reg(R_S0) = psp_load_u32(reg(R_SP) + 4);
    reg(R_SP) = reg(R_SP) + 16;
  });
  // Slot 9 pairs with code 1010 in the run below. The address stored here must be the one the fake
  // was installed at, and v1 is expected to hold it on entry as the jump target.
  psp_store_u32(EM82_SOUND_CUE_TABLE + 4 * 9, 0x09D2E0C8);
  run(1010);
  EXPECT_EQ(seen_a0, EM82_SOUND_CUE_TABLE);
  EXPECT_EQ(seen_v1, 0x09D2E0C8u);
}

}  // namespace
