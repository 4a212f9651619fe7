// The em02 monster's motion-frame work: the dispatcher, every motion-frame routine swept over the
// frames of its motion (camera requests, task objects, managed objects and point effects by
// frame), the kind branches, the ground-height and tick gates, and the shared exit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses at which the tests lay out the monster, the game state, the work area and the
// task manager. They all differ, so a routine that hands over the wrong base fails the argument
// checks in the fakes.
constexpr u32 MONSTER = 0x08C00000, GAME_STATE = 0x08CB0000, WORK_AREA = 0x08CC0000, TASKS = 0x08CD0000;

// Six significant digits hide the error of widening a float: 1.2f becomes 1.2000000477 as a double
// but prints as "1.2", and 1.0f prints as "1". The expected strings rely on this spelling.
std::string g(f32 v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

// Runs the real dispatcher and routines while their callees are replaced by recorders. A test sets
// the animation state through cur, step and gated, calls run, then reads what the fakes collected.
class Em02MotionFramesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    // The routines find these objects through global pointers, so the pointers must be in place
    // before any run; the fakes then compare the first argument with the same constants.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    // Some routines scale their first frame by the motion speed. At 1.0 that frame is 2, which the
    // sweep table expects.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 36);
    // The window is half open: with cur 27 and step 1, frame 28 is not yet hit, and with cur 28 it
    // is. Runs at successive frames therefore hit a given frame exactly once. The asked frame is
    // recorded even when gated, so a test can tell a refused frame from one that was never asked
    // about.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      const f32 f = guest_regs.f[12];
      reg(R_V0) = !gated && cur <= f && f < cur + step ? 1 : 0;
      tested.push_back(f);
    });
    // Unlike the window test, this one stays true from the asked frame onward. Its frames do not
    // go into tested, which holds window tests only.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = !gated && guest_regs.f[12] <= cur ? 1 : 0;
    });
    // Camera requests are kept out of events because the routines make them on every run, whatever
    // the frame; mixed in, they would drown the frame-bound events. A request with arguments 14
    // and 2 is kept as "14/2".
    fake_fn(em::em02_frame_camera_event::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      cams.push_back(std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::spawn_task_object_em02_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), MONSTER);
      note("TO " + std::to_string(reg(R_A2)));
    });
    // These four take the same argument shape: the monster, two integers and a float in f12. One
    // recorder serves them all, and a call reads like "C0D 10 20 5".
    const std::pair<u32, const char*> spawners[] = {{gs::spawn_class0d_at_entity_scaled::address, "C0D"},
                                                    {gs::spawn_class14_at_entity_point::address, "C14"},
                                                    {gs::spawn_class1c_on_entity_b::address, "C1C"},
                                                    {gs::managed_object_spawn_class_d::address, "MSD"}};
    for (const auto& [address, name] : spawners) {
      // The recorder runs long after this loop has ended, so it captures its own copy of the name.
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        note(n + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + g(guest_regs.f[12]));
      });
    }
    fake_fn(em::em02_point26_effect_tick::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("E");
    });
    // The draw is noted as an event so that its place before the spawn can be checked. The high
    // bit in the result shows that the routine keeps only bit 0: the spawn must get 1, not 32769.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = 0x8001;  // bit 0 set: flags 1
      note("rand");
    });
    // Called while the dispatcher's stack frame is still live, which makes it the place to check
    // that the caller's registers were saved in the right slots. The values compared are those run
    // took just before the call.
    fake_fn(em::em02_kind71_class1c_tick::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // the dispatcher's frame: f20 +12, s0 +20, s1 +24, ra +28
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 24), caller_s1);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 20), caller_s0);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), std::bit_cast<u32>(caller_f20));
      EXPECT_EQ(reg(R_S1), MONSTER + EM02_MONSTER_OWN_BLOCK);
      ++checks;
    });
    fake_fn(em::psp_func_09D26460::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      ++empties;
    });
  }

  // Keeps each event twice: events holds the call order, by_frame groups the frames under the
  // event's text. The frame is cut to a whole number, so summaries make sense only for whole
  // values of cur.
  void note(const std::string& e) {
    events.push_back(e);
    by_frame[e].push_back(static_cast<int>(cur));
  }
  // One run of the dispatcher on motion code `code`, whose table word names `routine`.
  void run(u32 code, u32 routine) {
    // Entries are four bytes and begin at code 1001, so code 1020 uses offset 76. A routine of 0
    // leaves the table as it is, which lets the caller test codes that have no entry.
    if (routine != 0) psp_store_u32(EM02_MOTION_FRAME_ROUTINES + 4 * (code - 1001), routine);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, code);
    // Taken before the call, since the fakes compare these values with the stack slots while the
    // dispatcher is running.
    caller_s0 = reg(R_S0);
    caller_s1 = reg(R_S1);
    caller_f20 = guest_regs.f[20];
    reg(R_A0) = MONSTER;
    call(em::em02_motion_frame_dispatch::address);
  }
  // The events by name, each with its frames as ranges: "E@28-79,278-489; TO 5@2".
  std::string summary() const {
    std::string out;
    // The map is ordered by text, not by time or number, so "C0D 10" comes before "C0D 6" and
    // expected strings must be written in that order.
    for (const auto& [e, frames] : by_frame) {
      if (!out.empty()) out += "; ";
      out += e + "@";
      size_t i = 0;
      bool first = true;
      // Each pass takes the longest run of consecutive frames starting at i. Frames 28 to 79
      // followed by 278 give "28-79,278". An event fired twice on one frame breaks the run and
      // shows that frame twice, so duplicates are not hidden.
      while (i < frames.size()) {
        size_t j = i;
        while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) ++j;
        if (!first) out += ",";
        first = false;
        out += std::to_string(frames[i]);
        if (j > i) out += "-" + std::to_string(frames[j]);
        i = j + 1;
      }
    }
    return out;
  }
  // Empties only the recordings. The values of cur, step and gated, the two counters and guest
  // memory carry over, so loops must set those themselves.
  void clear() {
    events.clear();
    by_frame.clear();
    cams.clear();
    tested.clear();
  }

  // The current animation frame and how far one update advances it; together they form the window
  // of the fake frame test.
  f32 cur = 0.0f, step = 1.0f;
  // When true, both fake frame tests answer no for every frame.
  bool gated = false;
  std::vector<std::string> events, cams;
  std::map<std::string, std::vector<int>> by_frame;
  std::vector<f32> tested;
  // Count the calls of the kind 71 tick and of the empty routine.
  u32 checks = 0, empties = 0;
  u32 caller_s0 = 0, caller_s1 = 0;
  f32 caller_f20 = 0.0f;
};

// ---- the dispatcher and the exit ----

TEST_F(Em02MotionFramesTest, DispatcherNotesTheCodeAndChecksOnEveryRun) {
  struct Case {
    u32 code;
    bool dispatched;
  };
  // 1001 and 1041 are the ends of the table, 1000 and 1042 the codes just outside. Code 3 would
  // give a negative index if the lower bound were not checked.
  const Case cases[] = {{1001, true}, {1041, true}, {1042, false}, {1000, false}, {0xFFFF, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    checks = empties = 0;
    clear();
    // A seed that matches none of the cases, so the later comparison proves that the dispatcher
    // stored the code, even for codes it does not dispatch.
    psp_store_u16(MONSTER + EM02_MONSTER_MOTION_CODE, 7);
    // The range check keeps the test from writing outside the table for the codes that must not
    // dispatch.
    if (c.code >= 1001 && c.code <= 1041) psp_store_u32(EM02_MOTION_FRAME_ROUTINES + 4 * (c.code - 1001), 0x09d1dee8);
    // The chosen routine spawns at frame 10, so one event proves that it was reached.
    cur = 10.0f;
    run(c.code, 0);
    EXPECT_EQ(psp_load_u16(MONSTER + EM02_MONSTER_MOTION_CODE), c.code);
    EXPECT_EQ(checks, 1u);
    EXPECT_EQ(empties, c.dispatched ? 0u : 1u);
    EXPECT_EQ(events, c.dispatched ? std::vector<std::string>{"C14 0 0 1.2"} : std::vector<std::string>{});
  }
}

// Here the empty routine is reached through a table entry, not through the dispatcher's range
// check as for codes outside the table.
TEST_F(Em02MotionFramesTest, TheNoneRoutineCallsTheEmptyRoutine) {
  run(1005, em::em02_motion_frame_none::address);
  EXPECT_EQ(empties, 1u);
  EXPECT_TRUE(events.empty());
}

TEST_F(Em02MotionFramesTest, TheFrameRegistersComeBack) {
  // the routine ending through the exit's second entry and one ending through its first
  for (f32 frame : {0.0f, 30.0f}) {
    SCOPED_TRACE(frame);
    cur = frame;
    guest_regs.f[20] = 123.5f;
    run(1001, 0x09d1bc24);
    EXPECT_EQ(guest_regs.f[20], 123.5f);
    // Frame 30 lies inside the range 28 to 79 where this routine ticks the effect, and frame 0
    // lies before it, so the two runs take different paths.
    EXPECT_EQ(events.size(), frame == 0.0f ? 0u : 1u);
  }
}

// ---- every routine over its frames ----

struct Sweep {
  u32 routine, kind;
  // Whether the monster is within the height limit above the ground, and whether the frame counter
  // is on a fourth tick.
  bool low, tick;
  // Inclusive; anything the routine would do after this frame is not seen.
  int last;
  const char* cams;
  const char* events;
};

// The first rows take each routine with kind 36, low and on a tick. The later rows repeat some of
// them with one condition changed, so the difference shows what it controls: for 0x09d1c344, kind
// 71 turns "TO 12" into "TO 35" and leaves the rest alone.
const Sweep SWEEPS[] = {
    {0x09d1bc24, 36, true, true, 492, "",
     "E@28-79,278-489"},
    {0x09d1bce0, 36, true, true, 132, "14/2 84/2",
     "C0D 10 20 5@116; C0D 6 20 5@46; E@34-51,108-129; TO 5@2; TO 6@54; TO 7@130"},
    {0x09d1bed4, 36, true, true, 164, "26/2 96/2",
     "C0D 10 7 1.2@94; C0D 6 7 1.2@20; E@6-23,46-69,110-161; TO 23@60; TO 8@4; TO 9@56"},
    {0x09d1c10c, 36, true, true, 164, "32/2 94/2",
     "C0D 10 7 1.2@20; C0D 6 7 1.2@94; E@6-23,46-69,110-161; TO 10@4; TO 11@56; TO 23@60"},
    {0x09d1c344, 36, true, true, 114, "16/2 28/2 44/2 112/5",
     "C0D 25 7 1.2@38; C0D 30 7 1.2@36; E@66-111; TO 12@38"},
    {0x09d1c4b0, 36, true, true, 136, "26/2 38/2 60/2 88/2 126/2 132/2",
     "C0D 10 3 2.2@36,40,96,100; C0D 25 3 2.2@24,28,86,90; C0D 30 3 2.2@58,62,126,130; C0D 6 3 2.2@66,70,130,134; E@12-39,76-105"},
    {0x09d1c7fc, 36, true, true, 116, "",
     "TO 33@32; TO 34@114"},
    {0x09d1c864, 36, true, true, 142, "90/2",
     "E@20-69,84-139"},
    {0x09d1c930, 36, true, true, 396, "",
     "C14 1 0 1@38,90; C14 1 0 1.2@138,196,256,322,394; E@6-33,84-91,124-129,178-197,252-283,312-327; TO 24@196,250,316"},
    {0x09d1cce4, 36, true, true, 112, "",
     "C14 1 0 1.2@40,110; E@44-67; TO 25@32"},
    {0x09d1cdf0, 36, true, true, 166, "",
     "C14 1 0 1.2@42,102,156; TO 26@122,164"},
    {0x09d1ced8, 36, true, true, 332, "18/2 40/2 134/5",
     "C0D 25 7 1.2@190; C14 1 0 1@42; E@68-117,160-251,298-329; TO 13@26; TO 14@40"},
    {0x09d1d0e4, 36, true, true, 214, "",
     "C14 26 1 1@10-31,54-71,158-211; TO 17@80; rand@10-31,54-71,158-211"},
    {0x09d1d25c, 36, true, true, 214, "",
     "C14 26 1 1@10-31,54-71,158-211; TO 17@80; rand@10-31,54-71,158-211"},
    {0x09d1d3d4, 36, true, true, 82, "38/2 86/2 244/2 292/2",
     "TO 22@70; TO 3@80"},
    {0x09d1d47c, 36, true, true, 132, "",
     "C14 26 1 1@98-129; TO 18@2; TO 20@34,112; rand@98-129"},
    {0x09d1d5b8, 36, true, true, 60, "20/2 146/2",
     "C14 10 139 0.3@46,52,58; TO 28@38; TO 29@34"},
    {0x09d1d774, 36, true, true, 60, "20/2 146/2",
     "C14 10 176 0.3@46,52,58; TO 28@38; TO 29@34"},
    {0x09d1d9a4, 36, true, true, 62, "68/2 280/2",
     "TO 1@60"},
    {0x09d1d9fc, 36, true, true, 2, "18/2 190/2",
     ""},
    {0x09d1da24, 36, true, true, 68, "26/2 46/2 66/2 194/2 288/2",
     "C0D 25 7 1.2@66; C0D 30 7 1.2@64"},
    {0x09d1daec, 36, true, true, 164, "32/2 58/2 170/2",
     "C0D 10 7 1.2@162; C0D 25 7 1.2@52; C0D 30 7 1.2@58"},
    {0x09d1dbcc, 36, true, true, 164, "32/2 68/2 160/2",
     "C0D 25 7 1.2@58; C0D 30 7 1.2@52; C0D 6 7 1.2@162"},
    {0x09d1dcac, 36, true, true, 420, "20/2 130/2 284/2 320/2 350/2 568/2 684/2",
     "C14 0 0 1.2@314; C14 1 0 0.9@418"},
    {0x09d1dd94, 36, true, true, 12, "12/2 32/2",
     "C14 0 1 1.2@10"},
    {0x09d1ddf4, 36, true, true, 322, "46/5",
     "C14 1 128 0.6@46,112,320"},
    {0x09d1de7c, 36, true, true, 218, "220/2",
     "C0D 25 7 1.2@216; C0D 30 7 1.2@216"},
    {0x09d1dee8, 36, true, true, 12, "",
     "C14 0 0 1.2@10"},
    {0x09d1df28, 36, true, true, 200, "",
     "E@190-197"},
    {0x09d1df8c, 36, true, true, 124, "",
     "E@10-69,114-121; TO 19@36,122"},
    {0x09d1e094, 36, true, true, 68, "",
     "MSD 5 3 1@66; TO 16@66"},
    {0x09d1e138, 36, true, true, 254, "",
     "C0D 31 7 8@66; C14 26 1 1@124-131,154-169; TO 27@76,252; rand@124-131,154-169"},
    {0x09d1e2ac, 36, true, true, 246, "242/2",
     "C0D 25 7 1.2@244; C0D 30 7 1.2@242"},
    {0x09d1e334, 36, true, true, 70, "",
     "C14 19 0 3@34; TO 30@68"},
    {0x09d1e3c4, 36, true, true, 98, "",
     "C14 10 128 1@30-69; C14 11 0 2@96"},
    {0x09d1e4cc, 36, true, true, 54, "",
     "C14 1 0 1.5@52"},
    {0x09d1e52c, 36, true, true, 2, "",
     "C14 10 128 0.8@0-2"},
    {0x09d1c344, 2, true, true, 114, "16/2 28/2 44/2 112/5",
     "C0D 25 7 1.2@38; C0D 30 7 1.2@36; E@66-111; TO 12@38"},
    {0x09d1c344, 71, true, true, 114, "16/2 28/2 44/2 112/5",
     "C0D 25 7 1.2@38; C0D 30 7 1.2@36; E@66-111; TO 35@38"},
    {0x09d1d5b8, 2, true, true, 60, "20/2 146/2",
     "TO 4@48"},
    {0x09d1d5b8, 71, true, true, 60, "20/2 146/2",
     "C14 10 139 0.3@46,52,58; C1C 40 1 0.4@34; TO 28@38; TO 29@34"},
    {0x09d1d774, 2, true, true, 60, "20/2 146/2",
     "TO 4@48"},
    {0x09d1d774, 71, true, true, 60, "20/2 146/2",
     "C14 10 176 0.3@46,52,58; C1C 40 2 0.4@34; TO 31@38; TO 32@34"},
    {0x09d1c930, 36, false, true, 396, "",
     "E@6-33,84-91,124-129,178-197,252-283,312-327; TO 24@196,250,316"},
    {0x09d1cce4, 36, false, true, 112, "",
     "E@44-67; TO 25@32"},
    {0x09d1cdf0, 36, false, true, 166, "",
     "TO 26@122,164"},
    {0x09d1d0e4, 36, true, false, 214, "",
     "TO 17@80"},
    {0x09d1d25c, 36, true, false, 214, "",
     "TO 17@80"},
    {0x09d1d47c, 36, true, false, 132, "",
     "TO 18@2; TO 20@34,112"},
    {0x09d1e138, 36, true, false, 254, "",
     "C0D 31 7 8@66; TO 27@76,252"},
    {0x09d1e334, 36, false, true, 70, "",
     "TO 30@68"},
    {0x09d1e3c4, 36, false, true, 98, "",
     ""},
    {0x09d1e3c4, 36, true, false, 98, "",
     "C14 11 0 2@96"},
    {0x09d1e4cc, 36, false, true, 54, "",
     ""},
    {0x09d1e52c, 36, false, true, 2, "",
     ""},
    {0x09d1e52c, 36, true, false, 2, "",
     ""},
};

TEST_F(Em02MotionFramesTest, RoutinesFireTheirEventsByFrame) {
  for (const Sweep& s : SWEEPS) {
    SCOPED_TRACE(testing::Message() << std::hex << s.routine << std::dec << " kind " << s.kind << " low " << s.low
                                    << " tick " << s.tick);
    clear();
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, s.kind);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
    // The limit is 1000 above the ground, inclusive, so 1050.0 is just low and 1050.5 just too
    // high. The ground at 50 matters: a routine that ignored it would take 1050.0 as too high and
    // lose its events.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, s.low ? 1050.0f : 1050.5f);
    // 0x1234 is divisible by four and 0x1235 is not.
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, s.tick ? 0x1234 : 0x1235);
    std::string first_cams;
    for (int f = 0; f <= s.last; ++f) {
      cur = static_cast<f32>(f);
      // Camera calls are compared frame by frame, so they are cleared here, while the events pile
      // up over the whole sweep for the summary.
      cams.clear();
      // Code 1020 only supplies a table slot; run overwrites it with the routine under test.
      run(1020, s.routine);
      std::string joined;
      for (const auto& c : cams) joined += (joined.empty() ? "" : " ") + c;
      if (f == 0) first_cams = joined;
      EXPECT_EQ(joined, first_cams) << "the camera calls are made on every run";
    }
    EXPECT_EQ(first_cams, s.cams);
    EXPECT_EQ(summary(), s.events);
  }
}

// ---- details of order, speed, gate and or-chains ----

TEST_F(Em02MotionFramesTest, TheGateStopsEveryFrameTest) {
  gated = true;
  for (u32 routine : {0x09d1bce0u, 0x09d1c930u, 0x09d1df28u, 0x09d1e138u, 0x09d1e2acu}) {
    SCOPED_TRACE(routine);
    for (int f = 0; f < 400; f += 2) {
      cur = static_cast<f32>(f);
      run(1020, routine);
    }
  }
  EXPECT_TRUE(events.empty());
  clear();
  // Puts the monster low, as the routine run next has a height condition.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 0.0f);
  run(1020, 0x09d1e52c);  // no frame test: low on a fourth tick
  EXPECT_EQ(events, std::vector<std::string>{"C14 10 128 0.8"});
}

TEST_F(Em02MotionFramesTest, FrameTwoFollowsTheMotionSpeed) {
  struct Case {
    f32 speed, frame;
  };
  const Case cases[] = {{1.0f, 2.0f}, {1.5f, 3.0f}, {0.5f, 1.0f}};
  for (u32 routine : {0x09d1bce0u, 0x09d1d47cu}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << routine << std::dec << " " << c.speed);
      clear();
      psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
      // Far past every row, so nothing fires and the routine goes on through its frame tests,
      // leaving their order in tested.
      cur = 500.0f;
      run(1020, routine);
      // The first frame is twice the motion speed: 1.5 gives 3.
      EXPECT_EQ(tested.front(), c.frame);
      EXPECT_EQ(tested[1], routine == 0x09d1bce0u ? 54.0f : 34.0f);  // the other frames stay
    }
  }
}

TEST_F(Em02MotionFramesTest, OneUpdatePassingSeveralFramesFiresEachRowOnce) {
  cur = 23.0f;
  // Both frames belong to one row, whose tests are joined by "or", so the spawn happens once and
  // not twice.
  step = 6.0f;  // 23 to 29: frames 24 and 28 of one row
  run(1020, 0x09d1c4b0);
  EXPECT_EQ(events, (std::vector<std::string>{"C0D 25 3 2.2", "E"}));
  clear();
  cur = 50.0f;
  // Frames 52 and 58 both fall in the window but belong to separate rows, so both spawn.
  step = 10.0f;  // 50 to 60: two rows
  run(1020, 0x09d1daec);
  EXPECT_EQ(events, (std::vector<std::string>{"C0D 25 7 1.2", "C0D 30 7 1.2"}));
  clear();
  cur = 40.0f;
  // The window runs from 40 up to 120 and holds two of the row's three frames; still a single
  // spawn.
  step = 80.0f;  // 46 and 112 in one update
  run(1020, 0x09d1ddf4);
  EXPECT_EQ(events, std::vector<std::string>{"C14 1 128 0.6"});
}

// Uses events and not the summary, which sorts by text and loses the call order. The order does
// not follow the numbers: 0x09d1de7c spawns 30 before 25. In 0x09d1d47c the random draw must
// precede the spawn that uses it.
TEST_F(Em02MotionFramesTest, RowsOfOneFrameFireInRowOrder) {
  struct Case {
    u32 routine;
    f32 frame;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {0x09d1c344, 38.0f, {"TO 12", "C0D 25 7 1.2"}},
      {0x09d1c930, 196.0f, {"TO 24", "C14 1 0 1.2", "E"}},
      {0x09d1de7c, 216.0f, {"C0D 30 7 1.2", "C0D 25 7 1.2"}},
      {0x09d1e094, 66.0f, {"TO 16", "MSD 5 3 1"}},
      {0x09d1d47c, 112.0f, {"rand", "C14 26 1 1", "TO 20"}},
      {0x09d1df8c, 36.0f, {"E", "TO 19"}},
  };
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    clear();
    cur = c.frame;
    run(1020, c.routine);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(Em02MotionFramesTest, TheActionGateOfTheSixthGroup) {
  struct Case {
    u32 group, number;
    bool fires;
  };
  // Group 6 blocks numbers 0, 3 and 5 but lets 1 through. The last two cases show that 0 and 3
  // block only together with group 6.
  const Case cases[] = {{6, 0, false}, {6, 5, false}, {6, 3, false}, {6, 1, true}, {5, 0, true}, {0, 3, true}};
  // Both of this routine's rows fire at frame 66, hence two events when the gate is open.
  cur = 66.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group * 10 + c.number);
    clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    run(1020, 0x09d1e094);
    EXPECT_EQ(events.size(), c.fires ? 2u : 0u);
    // A closed gate ends the routine before it asks about any frame, so tested stays empty.
    EXPECT_EQ(tested.empty(), !c.fires);
  }
}

TEST_F(Em02MotionFramesTest, GroundHeightBoundary) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  // The frame of this routine's height-bound spawn, so only the height decides between the two
  // runs.
  cur = 34.0f;
  for (f32 height : {1000.0f, 1000.5f}) {
    SCOPED_TRACE(height);
    clear();
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, height);
    run(1020, 0x09d1e334);
    EXPECT_EQ(events.size(), height == 1000.0f ? 1u : 0u);
  }
  clear();
  // Well over the limit that stops the other height-bound spawns, so an event here can only come
  // from a row with no height condition.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5000.0f);
  cur = 42.0f;
  run(1020, 0x09d1ced8);  // row 6 spawns whatever the height
  EXPECT_EQ(events, std::vector<std::string>{"C14 1 0 1"});
}

}  // namespace
