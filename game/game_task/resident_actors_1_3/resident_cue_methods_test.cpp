/*
 * Runs the motion sound methods of residents R, S, U, V and W against faked callees and compares
 * the calls they make with written lists. Each fake checks its fixed arguments and appends one
 * text line to a shared log, so a test compares both the calls and their order. R, S and U are
 * driven through a jump table that the test fills with timeline addresses, while V and W are
 * driven by motion code alone. The remaining tests cover the bank choice, the guarded cues and the
 * moment at which the motion code is copied into the actor.
 */
#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SOUND_MANAGER = 0x08C40000;
constexpr u32 BANK = 0x4321;
// No list below has 77 as a fixed sound, so a cue carrying it proves that the pick's answer was
// passed on: "pick 14 2 14 2" must be followed by a cue such as "J 200 77 0".
constexpr u32 PICKED = 77;  // what every pick answers

// A timeline (or W's list by motion code) and the calls it makes: "J f s j" a cue at a joint,
// "F f s j" the same through fire_frame_event_at_joint, "K f s j" from bank 1, "V f s" at the
// actor with its voice call, "P s j" the repeating sound, "pick s1 wa s2 wb" a draw; a line
// "?MN ..." is made only in action (M, N).
struct Timeline {
  // For R, S and U this is the word stored in the jump table to reach the timeline; for W it is
  // the motion code itself.
  u32 key;
  Lines calls;
};

const Timeline R_TIMELINES[] = {
    {0x09afc938, {"pick 14 2 14 2", "J 200 77 0"}},
    {0x09afc970, {"J 8 2 0", "J 32 2 0"}},
    {0x09afc9a0, {"J 20 8 0", "J 16 2 0", "J 20 3 0"}},
    {0x09afc9e4, {"J 22 8 0", "J 22 2 0", "J 22 3 0"}},
    {0x09afca28, {"J 4 2 0", "J 10 1 0"}},
    {0x09afca58, {"pick 5 2 5 2", "J 6 77 0", "J 26 2 0", "J 26 4 0", "J 42 2 0", "J 48 1 0"}},
    {0x09afcae0, {"J 8 2 0", "J 8 4 0", "J 26 2 0", "J 32 1 0", "J 64 7 0"}},
    {0x09afcb4c, {"J 12 2 0", "J 12 4 0", "J 30 2 0", "J 36 1 0", "J 64 7 0"}},
    {0x09afcbb8, {"J 68 17 0", "J 164 18 0", "J 34 23 0", "J 260 23 0", "J 288 23 0"}},
    {0x09afcc24, {"J 118 14 0"}},
    {0x09afcc40, {"J 22 2 0", "J 22 3 0", "J 22 8 0"}},
    {0x09afcc84, {"J 4 2 0", "J 6 1 0", "J 36 0 0"}},
    {0x09afccc8, {"J 40 2 0", "J 60 2 0", "J 118 2 0", "J 26 16 0"}},
    {0x09afcd20, {"J 22 2 0", "J 22 3 0", "J 22 8 0"}},
    {0x09afcd64, {"J 4 2 0", "J 6 1 0"}},
    {0x09afcd94, {"J 18 2 0", "J 50 2 0"}},
    {0x09afcdc4, {"J 60 0 0", "J 128 2 0", "J 72 28 0", "J 60 8 0"}},
    {0x09afce1c, {"J 4 9 0", "J 30 2 0", "J 28 1 0", "J 54 8 0"}},
    {0x09afce74, {"J 4 11 0"}},
    {0x09afce90, {"J 4 15 0"}},
    {0x09afceac, {"J 24 3 0", "J 44 1 0", "J 54 2 0", "J 88 0 0"}},
    {0x09afcf04, {"J 180 9 0", "J 132 11 0", "J 52 10 0", "J 68 1 0", "J 86 0 0", "J 132 1 0", "J 140 0 0"}},
    {0x09afcf98, {"J 4 17 0", "J 66 17 0", "J 130 18 0", "J 48 23 0", "J 122 0 0", "J 162 15 0"}},
    {0x09afd018, {"J 4 14 0"}},
    {0x09afd034, {"J 10 13 0"}},
    {0x09afd050, {"J 14 25 0"}},
    {0x09afd06c, {"J 32 12 0", "J 68 12 0", "J 98 6 0", "J 20 0 0", "J 160 23 0"}},
    {0x09afd0d8, {"J 10 7 0", "J 68 7 0", "J 6 1 0", "J 122 1 0", "J 134 0 0"}},
    {0x09afd144, {"J 8 5 0", "J 98 5 0", "J 22 1 0", "J 58 0 0", "J 106 1 0", "J 158 0 0"}},
};

// Apart from the picks, every line is an F, because S plays its cues through
// fire_frame_event_at_joint where R uses the J calls.
const Timeline S_TIMELINES[] = {
    {0x09afd8e0, {"pick 14 2 14 2", "F 200 77 0"}},
    {0x09afd948, {"F 8 31 0", "F 32 31 0"}},
    {0x09afd978, {"F 20 8 0", "F 16 31 0", "F 20 3 0"}},
    {0x09afd9bc, {"F 22 8 0", "F 22 31 0", "F 22 3 0"}},
    {0x09afda00, {"F 4 31 0", "F 10 30 0"}},
    {0x09afda30, {"pick 5 2 5 2", "F 6 77 0", "F 26 31 0", "F 26 4 0", "F 42 31 0", "F 48 30 0"}},
    {0x09afdab8, {"F 8 31 0", "F 8 4 0", "F 26 31 0", "F 32 30 0", "F 64 7 0"}},
    {0x09afdb24, {"F 12 31 0", "F 12 4 0", "F 30 31 0", "F 36 30 0", "F 64 7 0"}},
    {0x09afdb90, {"F 68 17 0", "F 164 18 0", "F 34 32 0", "F 260 32 0", "F 288 32 0"}},
    {0x09afdbfc, {"F 118 14 0"}},
    {0x09afdc18, {"F 22 31 0", "F 22 3 0", "F 22 8 0"}},
    {0x09afdc5c, {"F 4 31 0", "F 6 30 0", "F 36 29 0"}},
    {0x09afdca0, {"F 40 31 0", "F 60 31 0", "F 118 31 0", "F 26 16 0"}},
    {0x09afdcf8, {"F 22 31 0", "F 22 3 0", "F 22 8 0"}},
    {0x09afdd3c, {"F 4 31 0", "F 6 30 0"}},
    {0x09afdd6c, {"F 18 31 0", "F 50 31 0", "F 4 16 0"}},
    {0x09afddb0, {"F 60 29 0", "F 128 31 0", "F 72 28 0", "F 60 8 0"}},
    {0x09afde08, {"F 4 9 0", "F 30 31 0", "F 28 30 0", "F 54 8 0"}},
    {0x09afde60, {"F 4 11 0"}},
    {0x09afde7c, {"F 4 15 0"}},
    {0x09afde98, {"F 24 3 0", "F 44 30 0", "F 54 31 0", "F 88 29 0"}},
    {0x09afdef0, {"F 180 9 0", "F 132 11 0", "F 52 10 0", "F 68 30 0", "F 86 29 0", "F 132 30 0", "F 140 29 0"}},
    {0x09afdf84, {"F 4 17 0", "F 66 17 0", "F 130 18 0", "F 48 32 0", "F 122 29 0", "F 162 15 0"}},
    {0x09afe004, {"F 4 14 0"}},
    {0x09afe020, {"F 10 13 0"}},
    {0x09afe03c, {"F 14 25 0"}},
    {0x09afe058, {"F 32 21 0", "F 68 21 0", "F 104 22 0", "F 20 29 0", "F 160 32 0"}},
    {0x09afe0c4, {"F 10 20 0", "F 64 20 0", "F 6 30 0", "F 122 30 0", "F 134 29 0"}},
    {0x09afe130, {"F 8 21 0", "F 98 22 0", "F 22 30 0", "F 58 29 0", "F 106 30 0", "F 158 29 0"}},
    {0x09afe1b0, {"F 84 24 0", "F 126 24 0", "F 156 11 0", "F 14 29 0", "F 46 31 0"}},
};

// Only 0x09afd518 holds a guarded line, "?36 J 24 9 0", which is expected in action (3, 6) alone.
const Timeline U_TIMELINES[] = {
    {0x09afd3a4, {"P 0 0"}},
    {0x09afd3bc, {"pick 13 1 13 1", "J 4 77 0"}},
    {0x09afd3f4, {"J 4 4 0", "J 4 5 0", "P 0 0"}},
    {0x09afd434, {"J 4 5 0"}},
    {0x09afd450, {"J 4 1 0", "J 60 1 0", "J 120 1 0", "J 180 1 0", "J 240 1 0"}},
    {0x09afd4bc, {"J 4 3 0", "J 16 3 0"}},
    {0x09afd4ec, {"P 0 0", "J 4 5 0"}},
    {0x09afd518, {"J 4 6 0", "J 28 7 0", "P 0 0", "J 4 5 0", "?36 J 24 9 0"}},
    {0x09afd5a0, {"J 4 9 0", "P 0 0"}},
    {0x09afd5cc, {"J 4 10 0"}},
    {0x09afd5e8, {"J 4 11 0", "J 4 5 0"}},
    {0x09afd618, {"J 4 8 0"}},
    {0x09afd634, {"J 4 12 0"}},
    {0x09afd650, {"J 22 5 0", "J 32 2 0"}},
    {0x09afd680, {"J 4 9 0", "J 20 2 0", "J 16 5 0"}},
    {0x09afd6c4, {"pick 13 1 13 1", "J 4 77 0"}},
    {0x09afd6fc, {"J 4 8 0"}},
    {0x09afd718, {"J 4 10 0", "J 12 5 0"}},
    {0x09afd748, {"J 4 5 0", "J 50 2 0", "J 76 3 0"}},
    {0x09afd78c, {"J 2 11 0", "J 112 4 0", "J 136 7 0", "J 152 15 0", "P 0 0"}},
    {0x09afd7f4, {"J 22 15 0", "P 0 0"}},
    {0x09afd820, {"J 104 5 0", "P 0 0"}},
};

// The order within a list counts, since the whole log is compared. In 1008, for example, each pick
// comes right before the V line that uses its answer.
const Timeline W_LISTS[] = {
    {1005, {"V 176 7", "J 28 26 0", "J 212 26 0"}},
    {1006, {"V 4 8", "V 178 9", "J 92 28 0", "J 206 28 0"}},
    {1007, {"V 10 6", "J 26 26 0"}},
    {1008, {"pick 34 6 35 0", "V 38 77", "pick 35 6 36 0", "V 128 77", "pick 36 6 9 2", "V 182 77", "V 238 13", "V 350 7", "J 68 26 0", "J 178 26 0", "J 286 28 0", "J 78 25 0"}},
    {1014, {"K 126 76 0", "K 176 76 0", "K 220 76 0", "pick 14 4 17 4", "V 24 77", "pick 16 3 17 3", "V 180 77", "pick 14 3 15 3", "V 300 77", "pick 17 3 16 3", "V 372 77", "pick 14 3 15 3", "V 476 77", "pick 14 3 16 3", "V 600 77", "J 34 28 0", "J 254 26 0", "J 446 26 0", "J 420 25 0", "J 440 25 0", "J 128 20 0", "J 290 21 0"}},
    {1028, {"J 12 19 0", "V 48 0", "J 50 21 0", "J 120 19 0"}},
};


class CueMethodsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The methods find the sound manager through this global; the bank and pick fakes check that
    // they receive exactly this pointer.
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    // This halfword must come back as the second argument of the bank selection.
    psp_store_u16(ACTOR + 666, 0x123);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Samples the copied motion code at the moment of the area check, which lets a test tell
      // whether the method copies it before or after that point.
      event_motion_at_check = psp_load_u16(ACTOR + event_offset);
      // Read on each call, so a test can change in_area between runs.
      reg(R_V0) = in_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x123u);
      log.push_back("bank " + std::to_string(reg(R_A2)));
      reg(R_V0) = BANK;
    });
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log.push_back("pick " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
      reg(R_V0) = PICKED;
    });
    // Both J functions log the same letter, so a list does not tell which of the two was called.
    // Their frame, sound and joint arrive in the same registers.
    cue4(gt::actor_motion_frame_sound::address, "J");
    cue4(gt::fire_frame_event_at_joint::address, "F");
    cue4(gt::actor_motion_frame_sound_at_joint::address, "J");
    cue4(gt::actor_motion_frame_sound_at_joint_bank1::address, "K");
    fake_fn(gt::actor_motion_frame_sound_with_voice::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("V " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    fake_fn(gt::periodic_event_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("P " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
  }
  void cue4(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back(std::string(name) + " " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
  }
  // Prints a register as signed, so a sign-extended negative argument would show as a negative
  // number instead of a huge one.
  static std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // Runs one method for one motion code with a fresh log. The bank word at 1036 is first set to
  // 0xAAAA, so afterwards BANK there means the method stored a new bank and 0xAAAA means it left
  // the old one. The stack pointer must be back at its starting value.
  void run_method(u32 address, u32 code) {
    log.clear();
    psp_store_u16(ACTOR + 804, code);
    psp_store_u32(ACTOR + 1036, 0xAAAA);
    reg(R_A0) = ACTOR;
    run(address);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // The calls a timeline makes in action (major, minor), after the bank lines.
  static Lines expected(const Lines& calls, u32 major = 0, u32 minor = 0) {
    // A guarded line is matched by its digits: for "?36 J 24 9 0" the text between '?' and the
    // first space is "36", equal to major 3 and minor 6 joined, and "J 24 9 0" is kept. With the
    // default action (0, 0) that line is dropped.
    Lines out;
    for (const std::string& c : calls) {
      if (c[0] != '?') {
        out.push_back(c);
      } else if (std::to_string(major) + std::to_string(minor) == c.substr(1, c.find(' ') - 1)) {
        out.push_back(c.substr(c.find(' ') + 1));
      }
    }
    return out;
  }
  Lines without_bank() const {
    Lines out;
    for (const std::string& l : log) {
      if (l.rfind("bank", 0) != 0) out.push_back(l);
    }
    return out;
  }
  // Every code of a jump-table method: the table's words run over the timelines (and wrap), each
  // code runs the timeline its word names; codes outside the table run nothing.
  template <size_t N>
  void check_table(u32 address, u32 table, u32 codes, const Timeline (&timelines)[N], const Lines& bank) {
    // Stepping by 7 visits every timeline, as 7 shares no factor with the list sizes 29, 30 and 22
    // and each table has more codes than timelines. With 29 timelines, code 1006 has i = 5 and
    // gets entry 35 % 29 = 6. The two extra words past the end also name real timelines, so a
    // method that accepted a code too far would log cues and fail below.
    for (u32 i = 0; i < codes + 2; ++i) psp_store_u32(table + 4 * i, timelines[(i * 7) % N].key);
    for (u32 i = 0; i < codes; ++i) {
      SCOPED_TRACE(1001 + i);
      run_method(address, 1001 + i);
      Lines e = bank;
      for (const std::string& l : expected(timelines[(i * 7) % N].calls)) e.push_back(l);
      EXPECT_EQ(log, e);
      EXPECT_EQ(psp_load_u32(ACTOR + 1036), BANK);
    }
    // Covers the code just below the table, the two just above it (1054 and 1055 for 53 codes),
    // and both ends of the halfword. The bank is still selected for these codes; only the cues are
    // absent.
    for (const u32 code : {1000u, 1001u + codes, 1001u + codes + 1, 0u, 0xFFFFu}) {
      run_method(address, code);
      EXPECT_EQ(log, bank) << code;
    }
  }

  Lines log;
  u32 in_area = 1;
  // Offset of the copied motion code: 2020 for S, while U and V keep theirs at 1942.
  u32 event_offset = 2020, event_motion_at_check = 0;
};

TEST_F(CueMethodsTest, RRunsTheTimelineOfItsMotion) {
  check_table(gt::resident_r_motion_cues::address, R_CUES, 53, R_TIMELINES, {"bank 1"});
}

TEST_F(CueMethodsTest, SRunsTheTimelineOfItsEventMotion) {
  check_table(gt::resident_s_motion_cues::address, S_CUES, 53, S_TIMELINES, {"bank 2"});
  // The last code check_table runs is 0xFFFF, so this shows that a code outside the table is still
  // copied.
  EXPECT_EQ(psp_load_u16(ACTOR + 2020), 0xFFFFu);
}

TEST_F(CueMethodsTest, URunsTheTimelineOfItsEventMotion) {
  psp_store_u8(ACTOR + 664, 3);
  psp_store_u8(ACTOR + 665, 5);  // not (3, 6): the guarded cue stays silent
  check_table(gt::resident_u_motion_cues::address, U_CUES, 32, U_TIMELINES, {"bank 1"});
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 0xFFFFu);
}

TEST_F(CueMethodsTest, BankKeptOutsideTheCurrentArea) {
  // None of these has a low byte of exactly 1: 0x100 ends in 0, and 2 is non-zero but still does
  // not count. The bank word then keeps its marker and no bank line is logged.
  for (const u32 answer : {0u, 0x100u, 2u}) {
    in_area = answer;
    psp_store_u32(R_CUES + 4, 0x09afc970);
    run_method(gt::resident_r_motion_cues::address, 1002);
    EXPECT_EQ(log, (Lines{"J 8 2 0", "J 32 2 0"})) << answer;  // the timeline still runs
    EXPECT_EQ(psp_load_u32(ACTOR + 1036), 0xAAAAu);
  }
  in_area = 0x101;  // the low byte counts
  run_method(gt::resident_w_motion_cues::address, 1007);
  EXPECT_EQ(log, (Lines{"bank 1", "V 10 6", "J 26 26 0"}));
}

TEST_F(CueMethodsTest, SGuardSkipsKind27InAction6_2) {
  psp_store_u32(S_CUES, 0x09afd8e0);
  struct Case {
    u32 kind, major, minor;
    bool runs;
  };
  // The first case meets all three conditions; each of the others changes just one of them, which
  // is enough to let the timeline run.
  for (const Case& c : {Case{27, 6, 2, false}, Case{27, 6, 1, true}, Case{27, 5, 2, true}, Case{26, 6, 2, true}}) {
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u8(ACTOR + 664, c.major);
    psp_store_u8(ACTOR + 665, c.minor);
    run_method(gt::resident_s_motion_cues::address, 1001);
    EXPECT_EQ(without_bank(), c.runs ? (Lines{"pick 14 2 14 2", "F 200 77 0"}) : Lines{}) << c.kind << c.major << c.minor;
  }
}

TEST_F(CueMethodsTest, EventMotionCopiedBeforeTheBankInSAfterItInU) {
  psp_store_u32(S_CUES, 0x09afd948);
  // 999 is an old value different from the new code, so the sample taken at the area check shows
  // which side of it the copy falls on: 1001 for S, 999 for U.
  psp_store_u16(ACTOR + 2020, 999);
  run_method(gt::resident_s_motion_cues::address, 1001);
  EXPECT_EQ(event_motion_at_check, 1001u);
  event_offset = 1942;
  psp_store_u32(U_CUES, 0x09afd434);
  psp_store_u16(ACTOR + 1942, 999);
  run_method(gt::resident_u_motion_cues::address, 1001);
  EXPECT_EQ(event_motion_at_check, 999u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 1001u);
  // A code of 32768 or more never equals the signed copy; it is stored and runs nothing.
  run_method(gt::resident_s_motion_cues::address, 0x8001);
  EXPECT_EQ(psp_load_u16(ACTOR + 2020), 0x8001u);
  EXPECT_EQ(log, Lines{"bank 2"});
}

TEST_F(CueMethodsTest, UKind80TakesBankColumn2AndTheGuardedCue) {
  // Entry 7 is motion 1008, as the table starts at 1001.
  psp_store_u32(U_CUES + 4 * 7, 0x09afd518);
  psp_store_u8(ACTOR + 488, 80);
  psp_store_u8(ACTOR + 664, 3);
  psp_store_u8(ACTOR + 665, 6);
  run_method(gt::resident_u_motion_cues::address, 1008);
  EXPECT_EQ(log, (Lines{"bank 2", "J 4 6 0", "J 28 7 0", "P 0 0", "J 4 5 0", "J 24 9 0"}));
  // Kind 79 goes back to bank column 1, and major 2 leaves the action (3, 6), so the closing "J 24
  // 9 0" disappears while the other cues stay.
  psp_store_u8(ACTOR + 488, 79);
  psp_store_u8(ACTOR + 664, 2);
  run_method(gt::resident_u_motion_cues::address, 1008);
  EXPECT_EQ(log, (Lines{"bank 1", "J 4 6 0", "J 28 7 0", "P 0 0", "J 4 5 0"}));
}

TEST_F(CueMethodsTest, VCuesMotions1002And1003) {
  run_method(gt::resident_v_motion_cues::address, 1003);
  EXPECT_EQ(log, (Lines{"bank 1", "J 2 1 0"}));
  run_method(gt::resident_v_motion_cues::address, 1002);
  EXPECT_EQ(log, (Lines{"bank 1", "J 2 0 0", "J 38 0 0", "pick 2 4 4 4", "J 20 77 0", "pick 3 4 5 4", "J 58 77 0"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 1002u);
  // The neighbours of 1002 and 1003, and a code with the top bit set, play nothing, yet each is
  // still stored at 1942.
  for (const u32 code : {1001u, 1004u, 0x8002u}) {
    run_method(gt::resident_v_motion_cues::address, code);
    EXPECT_EQ(log, Lines{"bank 1"}) << code;
    EXPECT_EQ(psp_load_u16(ACTOR + 1942), code);
  }
}

TEST_F(CueMethodsTest, WCuesItsSixMotions) {
  for (const Timeline& t : W_LISTS) {
    run_method(gt::resident_w_motion_cues::address, t.key);
    Lines e{"bank 1"};
    for (const std::string& l : t.calls) e.push_back(l);
    EXPECT_EQ(log, e) << t.key;
  }
  // Mostly codes next to the listed ones, such as 1009 after 1008 and 1013 and 1015 around 1014,
  // to catch a comparison that is off by one. The bank is selected even when no cue follows.
  for (const u32 code : {1001u, 1002u, 1009u, 1013u, 1015u, 1027u, 1029u, 0u}) {
    run_method(gt::resident_w_motion_cues::address, code);
    EXPECT_EQ(log, Lines{"bank 1"}) << code;
  }
}

}  // namespace
