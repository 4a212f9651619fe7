/*
 * Runs two motion-sound timeline routines against a fake actor and compares the ordered log of
 * calls they make with expectations built from documentation text. The rows hold cue lists as
 * prose, which the expectation builders parse into log lines such as "cue 64 32 35 0". The fixture
 * replaces the routines that the timelines call with fakes that check fixed arguments, log the
 * varying ones and return recognisable values. Each run stores a motion code in the actor, steps
 * one timeline and takes the log, so both the content and the order of the calls are compared.
 * Actor fields persist between runs inside one test.
 */
#include <regex>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

// Byte offsets from ACTOR. The tests access KIND, SET and NUMBER as bytes, AREA and CODE as 16-bit
// values and BANK as a 32-bit value, so a store of another width would spill into neighbouring
// fields or leave part of the old value behind.
constexpr u32 KIND = 488, SET = 664, NUMBER = 665, AREA = 666, CODE = 804, BANK = 1036;
// Each timeline keeps its own 16-bit copy of the last motion code, so running one leaves the
// other's key alone.
constexpr u32 A_KEY = 1940, B_KEY = 2006;
// Address stored in the sound manager pointer; the bank and pick fakes check that they receive
// exactly this value.
constexpr u32 SOUNDS = 0x08B40000;

using Events = std::vector<std::string>;

// A row of a timeline's table as the game's documentation writes it: the motion code, its cues
// and (the sibling's) random sounds.
struct TimelineRow {
  // Looked up by find() and stored into the actor by the run helpers, so it must be unique within
  // its table.
  u32 code;
  // Parsed by groups(), so the punctuation matters: elements are separated by a comma and one
  // space, and text outside parentheses is ignored unless an expectation builder searches for it.
  const char* cues;
  // Definitions such as "R1 = pick(5, 4, 7, 4)" that expected_b() looks up by name. It stays empty
  // for the first table, whose two picks are written out in expected_a().
  const char* picks;
};

// Groups read (frame, sound, joint) with an optional fourth extra value. They stand in call order,
// not frame order: 1010 lists frame 76 before 28, and sorting a row would break its comparison.
// The sentences in 1104, 1108 and 1117 are matched by their exact wording in expected_a().
constexpr TimelineRow A_ROWS[] = {
    {1001, "(64, 32, 35); (200, R1, 35); (410, R2, 35)", ""},
    {1003, "(52, 1, 20); (116, 1, 26)", ""},
    {1004, "(10, 86, 35); (28, 6, 20); (52, 6, 26); (76, 6, 20); (100, 6, 26)", ""},
    {1005, "(4, 33, 35); (26, 1, 20); (56, 1, 26)", ""},
    {1006, "(4, 33, 35); (26, 1, 20); (56, 1, 26)", ""},
    {1010, "(6, 89, 35); (6, 4, 26); (76, 0, 20); (28, 18, 20)", ""},
    {1011, "(4, 32, 35); (14, 11, 6); (18, 11, 12); (70, 11, 6); (66, 11, 12); (122, 11, 6); (126, 11, 12)", ""},
    {1017, "(6, 79, 35); (28, 6, 20); (56, 6, 26)", ""},
    {1018, "(56, 7, 26); (26, 13, 6); (30, 13, 12); (82, 11, 6); (86, 11, 12); (136, 11, 6); (140, 11, 12); (182, 11, 6); (186, 11, 12)", ""},
    {1019, "(2, 11, 6); (6, 11, 12); (12, 4, 26); (4, 1, 20); (14, 9, 0)", ""},
    {1025, "(4, 31, 35); (108, 34, 35); (170, 32, 35); (214, 34, 35); (276, 39, 35) (see step 6)", ""},
    {1031, "(2, 85, 35); (182, 85, 35); (364, 85, 35)", ""},
    {1032, "(4, 87, 35); (70, 0, 26); (142, 3, 20); (4, 30, 0); (4, 19, 0)", ""},
    {1033, "(70, 85, 35); (4, 32, 35); (126, 3, 26); (182, 3, 20); (56, 29, 0)", ""},
    {1034, "(36, 87, 35)", ""},
    {1036, "(36, 36, 35); (20, 0, 26); (40, 0, 20); (60, 21, 34); (60, 12, 12); (12, 12, 6); (166, 0, 26)", ""},
    {1037, "(30, 32, 35); (12, 12, 26); (28, 2, 26); (46, 3, 20); (72, 1, 26)", ""},
    {1038, "(4, 87, 35); (72, 22, 0); (164, 9, 0); (144, 3, 12); (136, 14, 6); (178, 4, 34)", ""},
    {1043, "(8, 35, 35); (14, 15, 6); (30, 20, 42); (42, 0, 26); (72, 1, 20)", ""},
    {1047, "(2, 18, 0); (80, 24, 35); (20, 40, 35); (74, 41, 35); (76, 13, 6); (72, 13, 12); (180, 19, 6); (187, 19, 12); (240, 18, 0)", ""},
    {1048, "(2, 34, 35); (34, 34, 35); (64, 34, 35); (114, 32, 35); (16, 1, 20)", ""},
    {1059, "(12, 29, 0); (6, 34, 35); (104, 3, 26)", ""},
    {1060, "(6, 83, 35); (148, 34, 35); (72, 19, 42); (48, 6, 26); (48, 17, 20); (48, 3, 20); (116, 3, 20); (148, 3, 26); (192, 3, 26); (52, 12, 6); (56, 13, 12)", ""},
    {1061, "(6, 83, 35); (10, 18, 26); (38, 6, 26); (78, 4, 20); (110, 3, 20); (90, 21, 0); (172, 3, 26)", ""},
    {1062, "(4, 79, 35); (86, 31, 35); (16, 3, 20); (4, 13, 6); (8, 13, 12); (98, 19, 42)", ""},
    {1063, "(4, 82, 35); (4, 19, 0); (14, 1, 26); (76, 31, 35)", ""},
    {1064, "(4, 42, 35); (4, 19, 0); (68, 32, 35); (122, 3, 26)", ""},
    {1066, "(4, 82, 35); (4, 19, 0)", ""},
    {1067, "(70, 85, 35); (70, 30, 0)", ""},
    {1068, "(26, 86, 35); (26, 48, 35, 1); (46, 9, 0); (4, 20, 0)", ""},
    {1069, "(4, 82, 35); (4, 19, 42); (24, 9, 0); (24, 17, 0)", ""},
    {1070, "(4, 84, 35); (20, 8, 0); (36, 4, 34); (70, 8, 0); (42, 18, 0)", ""},
    {1071, "(4, 32, 35); (62, 1, 20); (56, 6, 26); (4, 29, 0)", ""},
    {1074, "(4, 82, 0); (4, 19, 42); (24, 9, 0); (24, 17, 0)", ""},
    {1075, "(20, 8, 0); (36, 4, 34); (4, 44, 35); (70, 8, 0); (42, 18, 0)", ""},
    {1076, "(16, 82, 35); (102, 43, 35)", ""},
    {1079, "(12, 36, 35); (36, 34, 35); (102, 34, 35); (164, 34, 35)", ""},
    {1101, "(4, 71, 35); (4, 22, 42)", ""},
    {1102, "(4, 23, 42)", ""},
    {1103, "(4, 36, 35); (4, 22, 0); (32, 21, 20); (36, 21, 26); (70, 23, 42)", ""},
    {1104, "sustained sound 86 at joint 35 from frame 20 to 140; (4, 21, 35); (34, 48, 42)", ""},
    {1105, "(4, 21, 35); (30, 48, 42); (48, 48, 42); (4, 29, 34)", ""},
    {1106, "(4, 22, 0)", ""},
    {1107, "(4, 22, 0)", ""},
    {1108, "sustained sound 86 at joint 35 from frame 4 to 124; (4, 22, 0); (48, 48, 42); (4, 22, 34)", ""},
    {1112, "(52, 81, 35); (52, 24, 35); (106, 22, 0); (4, 22, 0); (4, 25, 0)", ""},
    {1113, "(4, 91, 35); (2, 22, 42)", ""},
    {1114, "(4, 22, 42)", ""},
    {1115, "(4, 22, 42)", ""},
    {1116, "(122, 81, 35); (122, 24, 35, 1); (162, 24, 35); (192, 24, 35); (26, 25, 35); (26, 26, 35); (4, 40, 35)", ""},
    {1117, "the same seven cues as 1116", ""},
    {1118, "(38, 76, 35); (4, 22, 20)", ""},
    {1119, "(4, 35, 35); (66, 19, 34)", ""},
    {1120, "(4, 91, 35), only in action (2, 29); (4, 22, 35); (30, 18, 20); (30, 21, 0); (30, 20, 0)", ""},
    {1121, "(14, 16, 0); (10, 9, 0); (56, 8, 35); (56, 18, 20); (30, 32, 35)", ""},
    {1122, "(4, 53, 0); (4, 22, 0); (50, 53, 0); (70, 53, 0)", ""},
    {1123, "(8, 52, 0); (28, 21, 0); (56, 9, 0)", ""},
    {1124, "(24, 18, 20); (24, 21, 0); (54, 0, 20); (60, 4, 26); (4, 22, 0)", ""},
    {1126, "(4, 83, 35); (90, 48, 42)", ""},
    {1127, "(26, 84, 35); (46, 8, 0); (4, 20, 0); (26, 46, 35)", ""},
    {1128, "(4, 84, 35); (4, 16, 0); (50, 9, 0); (4, 29, 0)", ""},
    {1129, "(4, 82, 35); (4, 16, 0); (50, 9, 35); (4, 22, 35)", ""},
    {1130, "(4, 29, 0); (134, 29, 0); (134, 47, 35)", ""},
    {1131, "(4, 23, 0); (32, 22, 0); (110, 21, 35)", ""},
    {1133, "(10, 8, 20); (4, 31, 35); (10, 18, 20)", ""},
    {1134, "(4, 52, 35); (30, 48, 0); (4, 22, 34)", ""},
    {1135, "(4, 52, 35); (30, 48, 0); (4, 22, 34)", ""},
    {1136, "(4, 18, 26); (18, 6, 26); (102, 4, 20); (216, 1, 26); (264, 3, 20); (56, 21, 0); (56, 37, 0); (4, 31, 35); (84, 29, 0)", ""},
    {1137, "(4, 87, 35); (290, 85, 35)", ""},
    {1138, "(4, 82, 35); (80, 81, 35); (158, 84, 35)", ""},
};
// Groups read (frame, sound), again in call order. Duplicates count: 1060 lists (22, 30) twice and
// must log it twice. Row 1036 lists both of its possible endings, and expected_b() removes one.
constexpr TimelineRow B_ROWS[] = {
    {1001, "(4, R1)", "R1 = pick(18, 1, 18, 1)"},
    {1002, "(18, 1); (38, 1); (114, 1); (126, 1); (152, 1); (204, 12); (8, 30); (88, 30); (208, 30) |", ""},
    {1003, "(38, 18); (6, 30); (22, 30); (154, 30); (164, 30) |", ""},
    {1004, "(14, R1); (76, R2); (160, R3); (200, R4); (8, 30); (80, 30); (140, 30); (200, 30)", "R1 = pick(9, 2, 9, 2); R2 = pick(12, 2, 12, 2); R3 = pick(9, 2, 9, 2); R4 = pick(10, 2, 10, 2)"},
    {1005, "(4, 23); (14, 3) |", ""},
    {1011, "(80, R1); (12, 30); (30, 30); (46, 30); (66, 30); (88, 30); (118, 30); (140, 30); (152, 30); (162, 30); (174, 30); (184, 30); (194, 30)", "R1 = pick(18, 2, 18, 2)"},
    {1012, "(8, R1); (10, 30); (22, 30); (32, 30); (46, 30); (56, 30); (68, 30); (78, 30); (88, 30); (100, 30); (112, 30)", "R1 = pick(14, 2, 14, 2)"},
    {1013, "(8, R1); (12, 33); (12, 25); (42, 23); (46, 24)", "R1 = pick(13, 2, 13, 2)"},
    {1014, "(8, 30); (24, 30); (40, 30) |", ""},
    {1015, "(8, R1); (12, 24); (18, 34); (34, 24); (40, 34)", "R1 = pick(0, 2, 0, 2)"},
    {1016, "(46, R1); (10, 23); (24, 23); (38, 23); (50, 23)", "R1 = pick(17, 1, 17, 1)"},
    {1017, "(16, 26); (36, 26); (58, 26); (78, 26); (126, 20); (128, 25); (120, 6); (156, 27); then the spawns of step 8 |", ""},
    {1021, "(2, 22); (14, 23); (24, 3); (72, 23) |", ""},
    {1022, "(2, 24); (6, 33); (16, 4) |", ""},
    {1023, "(18, 24); (34, 23); (42, 11); (112, 15); (170, 15); (240, 13); (104, 22); (130, 23); (138, 22); (162, 23); (168, 22); (190, 23); (200, 22); (224, 23); (230, 32); (292, 23) |", ""},
    {1024, "(16, 30); (26, 30); (36, 30); (48, 30); (58, 30); (70, 30); (82, 30); (146, 30) |", ""},
    {1031, "(14, 11); (68, 19); (82, 19); (94, 19); (68, 22); (82, 22); (94, 22); (112, 28); (114, 6) |", ""},
    {1032, "(4, 21); (12, 24); (8, R1); (30, 21); (54, 26)", "R1 = pick(5, 4, 7, 4)"},
    {1033, "(8, 21); (6, 25); (38, 33); (38, 26) |", ""},
    {1034, "(8, 23); (12, 33); (38, 33) |", ""},
    {1035, "(10, 23); (14, 33); (14, R1); (22, 21); (30, 21); (38, 21); (46, 21); (52, 21); (60, 21); (68, 21); (82, 23); (108, 30)", "R1 = pick(5, 4, 7, 4)"},
    {1036, "(4, 17); (84, 25); (94, 25); (120, 24); then (62, 36) or (70, 35) as step 7 says |", ""},
    {1037, "(8, 24); (14, 21); (22, 21); (30, 21); (38, 21); (46, 21); (52, 21); (68, 31); (84, 31); (114, 30) |", ""},
    {1038, "(18, R1); (60, R2); (16, 21); (64, 21); (16, 24); (64, 24)", "R1 = pick(8, 4, 10, 4); R2 = pick(9, 4, 12, 4)"},
    {1060, "(4, R1); (50, 16); (12, 30); (22, 30); (22, 30); (32, 30); (46, 30); (70, 30); (210, 28)", "R1 = pick(5, 4, 7, 4)"},
    {1061, "(4, R1)", "R1 = pick(5, 4, 7, 4)"},
    {1062, "(4, R1); (4, 28); (46, 29); (4, R2); (100, 28); (10, 26); (52, 26)", "R1 = pick(4, 2, 4, 2); R2 = pick(6, 3, 6, 3)"},
    {1063, "(28, 21); (40, 21); (52, 21); (64, 21); (28, 17); (102, 4); (104, 22); (128, 23); (132, 24) |", ""},
    {1064, "(20, 30); (34, 30); (42, 30); (70, 30); (84, 30); (108, 30); (140, 19) |", ""},
    {1065, "(48, 19); (4, 6) |", ""},
    {1066, "(4, 19); (64, 26); (90, 29) |", ""},
    {1067, "(4, 18); (156, 29) |", ""},
    {1070, "(4, 12); (256, 1) |", ""},
    {1071, "(16, 24); (18, 24); (36, 12) |", ""},
    {1072, "(48, 13); (8, 30) |", ""},
    {1073, "(10, 18) |", ""},
    {1074, "(8, 10); (52, 4); (54, 33); (54, 32); (22, 24); (30, 24); (128, 24); (148, 24) |", ""},
    {1075, "(14, 11) |", ""},
};

// The "(a, b, ...)" groups of a row's text whose first element is a number, as lists of strings.
std::vector<std::vector<std::string>> groups(const std::string& text, size_t size_a, size_t size_b) {
  // Keeps only groups with size_a or size_b elements. With sizes 3 and 4, "(2, 29)" in row 1120
  // and "(see step 6)" in row 1025 are dropped as remarks, while "(200, R1, 35)" stays because
  // only its first element has to be numeric.
  std::vector<std::vector<std::string>> out;
  // The inner class excludes both parentheses, so each match is one innermost pair and cannot run
  // on into the next group.
  const std::regex group(R"(\(([^()]*)\))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), group); it != std::sregex_iterator(); ++it) {
    std::vector<std::string> parts;
    const std::string inner = (*it)[1];
    size_t start = 0;
    for (;;) {
      const size_t comma = inner.find(", ", start);
      // For the last element comma is npos, and the resulting huge length is clamped by substr to
      // the end of the string.
      parts.push_back(inner.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 2;
    }
    // The size test comes first, so an empty group, which yields one empty part, is rejected
    // before its first character matters. The cast is needed because std::isdigit is undefined for
    // negative char values.
    if ((parts.size() == size_a || parts.size() == size_b) && std::isdigit(static_cast<unsigned char>(parts[0][0]))) {
      out.push_back(parts);
    }
  }
  return out;
}

// Shared setup for both timelines. The fakes capture this, so changing in_area or crossed in the
// middle of a test affects the next run without installing them again. Each test gets a fresh
// fixture, hence the defaults.
class TimelineTest : public ActorStepTest {
 protected:
  // Returned as is by the area check. Only 1 makes a timeline select a bank, so tests set 0 to
  // keep the "bank" line out of the log.
  u32 in_area = 1;
  // Matched with exact float equality, which is sound here because the frames are small whole
  // numbers.
  std::vector<f32> crossed;  // the frames the frame test reports as passed

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    fake_fn(game::eboot::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area;
    });
    // Logs area and column, then returns 0x40 plus the column. The BANK field therefore shows
    // which column was asked for: 0x41 for column 1, 0x42 for column 2.
    fake_fn(game::eboot::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("bank " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = 0x40 + reg(R_A2);
    });
    fake_fn(game::eboot::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      log("pick " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
      // Adding 1000 keeps picked sounds apart from the tables' literal ones, which are all below
      // 100: pick(18, 1, 18, 1) gives 1018.
      reg(R_V0) = reg(R_A1) + 1000;  // a value that shows where the cue's sound came from
    });
    // Logs frame, sound, joint and extra value. The sound is printed as signed, so a wrongly
    // sign-extended one would show up as a negative number.
    fake_fn(gt::resident_a_frame_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("cue " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))) + " " + str(reg(R_A3)) + " " +
          str(reg(R_T0)));
    });
    // The path row 1025 takes under its special condition. It has its own prefix so that the log
    // tells it apart from an ordinary cue, and it logs no extra value.
    fake_fn(gt::actor_motion_frame_sound_d::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("positioned " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    // Logs first frame, last frame, sound, joint and two further arguments, which expected_a()
    // expects to be 7 and 0.
    fake_fn(gt::actor_motion_frame_sound_c::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sustained " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + str(reg(R_T2)));
    });
    // The sibling's cue routine. The joint must be 0, so it is asserted here rather than logged,
    // and sibling cue lines have just a frame and a sound.
    fake_fn(gt::actor_motion_frame_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0u);
      log("cue " + str(reg(R_A1)) + " " + std::to_string(static_cast<s32>(reg(R_A2))));
    });
    // Logs the frame before answering, so a test that reports "not passed" still leaves a line.
    // With crossed empty it answers 0 every time and no spawn follows.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("frame " + str(static_cast<u32>(guest_regs.f[12])));
      reg(R_V0) = 0;
      for (f32 f : crossed) {
        if (f == guest_regs.f[12]) reg(R_V0) = 1;
      }
    });
    // Only the second argument varies between calls, so it alone is logged; the third argument and
    // the float are asserted as constants.
    fake_fn(game::game_sub::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 4u);
      EXPECT_EQ(guest_regs.f[12], 0.5f);
      log("class14 " + str(reg(R_A1)));
    });
    // Here the third argument is the one that varies, and the second is asserted to be 2.
    fake_fn(game::game_sub::spawn_class0d_linked::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      log("class0d " + str(reg(R_A2)));
    });
    track(gt::resident_b_empty_routine::address, "empty");
  }
  // Stores the code, steps the routine once and returns what that step logged. The key, bank, kind
  // and set are left as the previous run or the test put them.
  Events run_a(u32 code) {
    psp_store_u16(ACTOR + CODE, code);
    step(gt::resident_a_motion_sound_timeline::address);
    return take();
  }
  Events run_b(u32 code) {
    psp_store_u16(ACTOR + CODE, code);
    step(gt::resident_b_motion_sound_timeline::address);
    return take();
  }
};

// Linear search over a half-open range that gives nullptr for an unknown code. The caller in
// expected_a() dereferences the result directly, so row 1116 must stay in the first table.
const TimelineRow* find(const TimelineRow* begin, const TimelineRow* end, u32 code) {
  for (const TimelineRow* r = begin; r != end; ++r) {
    if (r->code == code) return r;
  }
  return nullptr;
}

// What ResidentActorA's timeline plays for a row, read from the table's text: R1 and R2 are the
// picks' results (this fixture's pick answers its first choice + 1000).
Events expected_a(const TimelineRow& row) {
  std::string text = row.cues;
  // Row 1117 has no groups of its own, so its text is swapped for that of 1116 before any parsing.
  if (text.find("the same seven cues as 1116") != std::string::npos) text = find(std::begin(A_ROWS), std::end(A_ROWS), 1116)->cues;
  Events e;
  const std::smatch none;
  std::smatch m;
  // The sentence names sound and joint before the frames, but the call takes the frames first,
  // hence the reordered captures: 1104 becomes "sustained 20 140 86 35 7 0". It is pushed before
  // the cues because the routine makes this call first.
  if (std::regex_search(text, m, std::regex(R"(sustained sound (\d+) at joint (\d+) from frame (\d+) to (\d+))"))) {
    e.push_back("sustained " + std::string(m[3]) + " " + std::string(m[4]) + " " + std::string(m[1]) + " " +
                std::string(m[2]) + " 7 0");
  }
  for (const auto& g : groups(text, 3, 4)) {
    std::string sound = g[1];
    // The pick line goes in just before the cue that uses it, so for 1001 "pick 45 2 45 2" is
    // followed by "cue 200 1045 35 0". The choices are fixed here because only row 1001 uses R1
    // and R2.
    if (sound == "R1") {
      e.push_back("pick 45 2 45 2");
      sound = "1045";
    } else if (sound == "R2") {
      e.push_back("pick 33 4 33 4");
      sound = "1033";
    }
    // A missing fourth element means an extra value of 0: (4, 20, 0) gives "cue 4 20 0 0", while
    // (26, 48, 35, 1) gives "cue 26 48 35 1".
    e.push_back("cue " + g[0] + " " + sound + " " + g[2] + " " + (g.size() == 4 ? g[3] : "0"));
  }
  return e;
}

// The same for the sibling's timeline; its code 1036 ends with (70, 35) outside action (0, 15).
Events expected_b(const TimelineRow& row) {
  Events e;
  std::vector<std::vector<std::string>> picks;
  const std::string random = row.picks;
  const std::regex pick(R"((R\d) = pick\((\d+), (\d+), (\d+), (\d+)\))");
  auto cues = groups(row.cues, 2, 2);
  // Groups 0 to 3 are the common cues, group 4 is (62, 36) and group 5 is (70, 35). Erasing index
  // 4 leaves the ending for any other action, so callers must not have the actor in action (0,
  // 15).
  if (row.code == 1036) cues.erase(cues.begin() + 4);  // the (0, 15) variant
  for (const auto& g : cues) {
    std::string sound = g[1];
    if (sound[0] == 'R') {
      std::smatch m;
      std::string rest = random;
      // Walks the definitions from left to right until the name matches. For R2 of 1038 the first
      // pass finds R1 and moves on, and the second yields "pick 9 4 12 4" and sound 1009. The
      // captures point into rest, so they are read before rest is replaced.
      while (std::regex_search(rest, m, pick)) {
        if (m[1] == sound) {
          e.push_back("pick " + std::string(m[2]) + " " + std::string(m[3]) + " " + std::string(m[4]) + " " +
                      std::string(m[5]));
          sound = std::to_string(std::stoi(m[2]) + 1000);
          break;
        }
        rest = m.suffix();
      }
    }
    e.push_back("cue " + g[0] + " " + sound);
  }
  // After its cues, 1017 tests seven frames in this order, which is not ascending. Only the tests
  // are expected here, so crossed must be empty for this list to hold.
  if (row.code == 1017) {
    for (const char* f : {"18", "58", "38", "126", "158", "166", "176"}) e.push_back(std::string("frame ") + f);
  }
  return e;
}

// Every code of ResidentActorA's table plays its cues in the table's order, each with its frame,
// sound, joint and extra value; the bank comes first, from column 1.
TEST_F(TimelineTest, ResidentAPlaysEveryRowOfItsTable) {
  // The values 77, 2 and 29 reach every row. Set 2 also keeps 1025 on the ordinary cue path, as
  // the positioned one needs set 6.
  psp_store_u16(ACTOR + AREA, 77);
  psp_store_u8(ACTOR + SET, 2);
  psp_store_u8(ACTOR + NUMBER, 29);  // 1120 plays its first cue only in (2, 29)
  for (const TimelineRow& row : A_ROWS) {
    Events want{"bank 77 1"};
    for (const std::string& s : expected_a(row)) want.push_back(s);
    // The row's code is streamed so that a failure inside the loop names its row.
    EXPECT_EQ(run_a(row.code), want) << row.code;
    EXPECT_EQ(psp_load_u16(ACTOR + A_KEY), row.code);
    EXPECT_EQ(psp_load_u32(ACTOR + BANK), 0x41u);
  }
  // Guards against a row being dropped from the table, which the loop alone would not notice.
  EXPECT_EQ(std::size(A_ROWS), 70u);
}

// Codes without cues play nothing but still refresh the key and the bank.
TEST_F(TimelineTest, ResidentACodesWithoutCues) {
  psp_store_u16(ACTOR + AREA, 5);
  // Covers gaps between table codes, values outside the table's range and one with the top bit
  // set. Unlike the sibling, this timeline calls no fallback routine, so the bank line stands
  // alone.
  for (u32 code : {1000u, 1002u, 1007u, 1065u, 1132u, 1139u, 0u, 2001u, 0x8001u}) {
    EXPECT_EQ(run_a(code), (Events{"bank 5 1"})) << code;
    EXPECT_EQ(psp_load_u16(ACTOR + A_KEY), code);
  }
}

// Kind 8 takes bank column 2; an actor outside the current area keeps its bank but still plays
// its cues (and draws its picks).
TEST_F(TimelineTest, ResidentABankByKindAndArea) {
  psp_store_u16(ACTOR + AREA, 9);
  psp_store_u8(ACTOR + KIND, 8);
  EXPECT_EQ(run_a(1034), (Events{"bank 9 2", "cue 36 87 35 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + BANK), 0x42u);
  in_area = 0;
  // A value the bank fake cannot return for columns 1 or 2, so finding it unchanged afterwards
  // proves the field was not written.
  psp_store_u32(ACTOR + BANK, 0x1234);
  EXPECT_EQ(run_a(1001), (Events{"cue 64 32 35 0", "pick 45 2 45 2", "cue 200 1045 35 0", "pick 33 4 33 4",
                                 "cue 410 1033 35 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + BANK), 0x1234u);
  in_area = 2;  // only exactly 1 counts as the current area
  EXPECT_EQ(run_a(1034), (Events{"cue 36 87 35 0"}));
}

// The conditional rows: 1025 through the positioned path for kind 8 in set 6 only; 1120's first
// cue only in action (2, 29).
TEST_F(TimelineTest, ResidentAConditionalRows) {
  in_area = 0;
  const struct {
    u32 kind, set;
    bool positioned;
  } cases[] = {{8, 6, true}, {8, 5, false}, {7, 6, false}, {0, 0, false}};
  // The second and third cases each satisfy just one half of the condition, showing that kind 8
  // and set 6 are both required.
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + KIND, c.kind);
    psp_store_u8(ACTOR + SET, c.set);
    const Events e = run_a(1025);
    const Events positioned{"positioned 4 31 35", "positioned 108 34 35", "positioned 170 32 35",
                            "positioned 214 34 35", "positioned 276 39 35"};
    const Events normal{"cue 4 31 35 0", "cue 108 34 35 0", "cue 170 32 35 0", "cue 214 34 35 0", "cue 276 39 35 0"};
    EXPECT_EQ(e, c.positioned ? positioned : normal) << c.kind << " " << c.set;
  }
  const struct {
    u32 set, number;
    bool first;
  } pairs[] = {{2, 29, true}, {2, 28, false}, {3, 29, false}, {0, 0, false}};
  for (const auto& p : pairs) {
    psp_store_u8(ACTOR + SET, p.set);
    psp_store_u8(ACTOR + NUMBER, p.number);
    Events want{"cue 4 22 35 0", "cue 30 18 20 0", "cue 30 21 0 0", "cue 30 20 0 0"};
    // The conditional cue is the row's first call, so it goes at the front; the other four play in
    // every case.
    if (p.first) want.insert(want.begin(), "cue 4 91 35 0");
    EXPECT_EQ(run_a(1120), want) << p.set << "," << p.number;
  }
}

// The key copies the motion code only when it differs from the key read signed, and a code above
// 32767 reads back negative and matches nothing.
TEST_F(TimelineTest, KeyIsReadSigned) {
  in_area = 0;
  // The key already equals the code here, and the cue still plays: an unchanged code does not
  // silence the timeline.
  psp_store_u16(ACTOR + A_KEY, 1034);
  EXPECT_EQ(run_a(1034), (Events{"cue 36 87 35 0"}));
  // 0x8000 + 1034 is 33802, which reads back as -31734 when signed, so row 1034 is not matched
  // even though the low bits agree. The key still stores the raw 16 bits.
  EXPECT_EQ(run_a(0x8000 + 1034), Events{});
  EXPECT_EQ(psp_load_u16(ACTOR + A_KEY), 0x8000u + 1034);
  // Without the top bit this would be row 1073 and play (10, 18); with it the sibling falls
  // through to its empty routine.
  EXPECT_EQ(run_b(0x8000 + 1073), (Events{"empty"}));
  EXPECT_EQ(psp_load_u16(ACTOR + B_KEY), 0x8000u + 1073);
}

// Every code of the sibling's table plays its cues at joint 0 in order, each pick drawn just
// before its cue; 1036 outside action (0, 15) ends with (70, 35).
TEST_F(TimelineTest, ResidentBPlaysEveryRowOfItsTable) {
  psp_store_u16(ACTOR + AREA, 31);
  psp_store_u8(ACTOR + KIND, 8);  // the sibling's bank is column 1 whatever its kind
  size_t cues = 0, picks = 0;
  for (const TimelineRow& row : B_ROWS) {
    Events want{"bank 31 1"};
    for (const std::string& s : expected_b(row)) {
      want.push_back(s);
      // rfind with position 0 can match only at the start, so this is a prefix test whose true
      // result adds 1 to the total.
      cues += s.rfind("cue", 0) == 0;
      picks += s.rfind("pick", 0) == 0;
    }
    EXPECT_EQ(run_b(row.code), want) << row.code;
    EXPECT_EQ(psp_load_u16(ACTOR + B_KEY), row.code);
    EXPECT_EQ(psp_load_u32(ACTOR + BANK), 0x41u);
  }
  // Totals over the whole table, with 1036 counted as five cues. They catch text that groups()
  // silently skips, for example after a change in a row's punctuation. An intended edit to the
  // table means updating them.
  EXPECT_EQ(std::size(B_ROWS), 38u);
  EXPECT_EQ(cues, 217u);
  EXPECT_EQ(picks, 18u);
}

// Codes outside the sibling's table call its empty routine and draw nothing; 1036 in action
// (0, 15) ends with (62, 36); 1017 spawns for each passed frame.
TEST_F(TimelineTest, ResidentBSpecialRows) {
  in_area = 0;
  // 1006 and 1018 lie in gaps inside the table's range, so a plain range check in the routine
  // would not pass.
  for (u32 code : {1000u, 1006u, 1076u, 1018u, 0u}) EXPECT_EQ(run_b(code), (Events{"empty"})) << code;
  psp_store_u8(ACTOR + SET, 0);
  psp_store_u8(ACTOR + NUMBER, 15);
  EXPECT_EQ(run_b(1036), (Events{"cue 4 17", "cue 84 25", "cue 94 25", "cue 120 24", "cue 62 36"}));
  // Changing the set alone, with number still 15, is enough to switch the ending.
  psp_store_u8(ACTOR + SET, 1);
  EXPECT_EQ(run_b(1036), (Events{"cue 4 17", "cue 84 25", "cue 94 25", "cue 120 24", "cue 70 35"}));
  // This run and the one below between them report all seven tested frames as passed, so each
  // spawn and its argument is seen once, and each frame is also seen without a spawn.
  crossed = {18.0f, 38.0f, 126.0f, 176.0f};
  const Events e = run_b(1017);
  // Skips the eight cues of row 1017. No bank line precedes them because in_area is 0; with a bank
  // selected the offset would have to be nine.
  const Events spawns(e.begin() + 8, e.end());
  EXPECT_EQ(spawns, (Events{"frame 18", "class14 3", "frame 58", "frame 38", "class14 2", "frame 126", "class0d 7",
                            "frame 158", "frame 166", "frame 176", "class0d 3"}));
  crossed = {58.0f, 158.0f, 166.0f};
  const Events f = run_b(1017);
  // A spawn line follows directly after the frame that caused it: 58 gives "class14 3", while 158
  // and 166 each give "class0d 3".
  EXPECT_EQ(Events(f.begin() + 8, f.end()), (Events{"frame 18", "frame 58", "class14 3", "frame 38", "frame 126",
                                                    "frame 158", "class0d 3", "frame 166", "class0d 3", "frame 176"}));
}

}  // namespace
