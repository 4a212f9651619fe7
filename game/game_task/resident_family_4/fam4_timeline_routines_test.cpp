// The effect-timeline dispatcher: the id from the motion, the jump through the game's table, and
// each timeline and cue handler, entered as the table jump does in the dispatcher's frame.
#include <set>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;
using Events = std::vector<std::string>;

// Enters guest timeline and cue code one address at a time and compares the exact list of calls it
// makes. The fixture replaces the frame test, the kind tests and the spawners with fakes that
// write short strings to an event log; run() stores the kind and the crossed frames, enters one
// address through a faked dispatcher and returns the log. Order and absence count as much as
// presence, because a frame test that is skipped leaves no string. The answers in matches and
// query_answer keep their values from run to run within a test, while hits is replaced by run().
constexpr u32 MANAGER = 0x08E10000;
// SetUp puts this address in the slot at +84 of the table at VT, so a guest call through that slot
// lands on the fake that answers with query_answer.
constexpr u32 QUERY = 0x08C7D100;

// An event is a letter for the callee, its logged argument registers, and f12 after a space where
// the fake logs it: J1,7 3.5 is spawn_class0d_at_actor_joint with a1 = 1, a2 = 7 and f12 = 3.5. C
// begins with the three floats of the vector in a0. Arguments that must not vary, such as the
// actor or the manager, are checked inside the fakes and stay out of the string.
class TimelineRoutinesTest : public ResidentTest {
 protected:
  std::set<f32> hits;  // the frames layer 0 crosses this frame
  // Returned whole in v0, although the gates look at the low byte: 0x200 opens a gate as 0 does,
  // and 0x201 closes it as 1 does.
  u32 query_answer = 0;
  // Answer of the record match. At 0 the class-0x1c and class-0x11 effects are left out, but the
  // frame tests ahead of them still run.
  u32 matches = 1;

  void SetUp() override {
    ResidentTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(VT + 84, QUERY);
    // Size 2 and ground height 7 differ from the joint fake's 100, 50, 200. An effect logged at
    // 100,7,200 therefore took x and z from the joint and y from the ground height.
    putf(544, 2.0f);
    putf(716, 7.0f);
    fake_fn(QUERY, [this] {
      log("query");
      reg(R_V0) = query_answer;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      // Logged before the answer is looked up, so a row can tell a frame that was tested and not
      // crossed from one the handler never asked about.
      log("w" + fstr(guest_regs.f[12]));
      // The lookup compares floats exactly, so a row must name the very frame the guest computes,
      // after any scaling by the motion speed.
      reg(R_V0) = hits.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("P" + str(reg(R_A1)) + "," + str(reg(R_A2)) + " " + fstr(guest_regs.f[12]));
    });
    fake_fn(gt::spawn_class0d_at_actor_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("J" + str(reg(R_A1)) + "," + str(reg(R_A2)) + " " + fstr(guest_regs.f[12]));
    });
    fake_fn(gt::spawn_task_object_26::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("T" + str(reg(R_A2)));
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The argument in t0 must be a 16-byte aligned pointer to four zero words. It is checked
      // here because the string does not show it.
      EXPECT_EQ(reg(R_T0) & 15, 0u);
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(reg(R_T0) + i), 0u);
      log("Q" + str(reg(R_A1)) + "," + str(reg(R_A2)) + "," + str(reg(R_A3)) + " " + fstr(guest_regs.f[12]));
    });
    // The three kind tests read the byte at +488 that run() stores, so one value drives these
    // fakes and any guest code that reads the kind itself. Their calls are also counted for
    // CueHandlersAskEachKindTestOnce.
    fake_fn(gt::family4_kind_is_51_61_84::address,
            [this] { reg(R_V0) = u8_at(488) == 51 || u8_at(488) == 84 || u8_at(488) == 61 ? 1 : 0; });
    fake_fn(gt::family4_kind_is_52_62_85::address,
            [this] { reg(R_V0) = u8_at(488) == 52 || u8_at(488) == 85 || u8_at(488) == 62 ? 1 : 0; });
    fake_fn(gt::family4_kind_is_53_89::address, [this] { reg(R_V0) = u8_at(488) == 53 || u8_at(488) == 89 ? 1 : 0; });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = matches; });
    logged(gt::actor_frame_cue_record_2752::address, "cue", {R_A1, R_A2});
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // This fake accepts joint 1 alone. A test whose handler reads another joint must install its
      // own, as the class-0x11 cue test does for joint 16.
      EXPECT_EQ(reg(R_A2), 1u);
      psp_store_float(reg(R_A1), 100.0f);
      psp_store_float(reg(R_A1) + 4, 50.0f);
      psp_store_float(reg(R_A1) + 8, 200.0f);
    });
    fake_fn(gs::spawn_class1c_at_position::address, [this] {
      log("C" + fstr(psp_load_float(reg(R_A0))) + "," + fstr(psp_load_float(reg(R_A0) + 4)) + "," +
          fstr(psp_load_float(reg(R_A0) + 8)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " +
          fstr(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class11_at_position::address, [this] {
      // Here the position is the actor's own vector at +512. The joint-16 cue test replaces this
      // fake with one that logs the three floats instead.
      EXPECT_EQ(reg(R_A0), ACTOR + 512);
      log("E" + hex(reg(R_A1)) + "," + str(reg(R_A2)) + "," + str(reg(R_A3)) + " " + fstr(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class0f_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("D" + str(reg(R_A1)) + "," + str(reg(R_A2)) + " " + fstr(guest_regs.f[12]));
    });
    fake_fn(gt::spawn_task_object_28::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("S" + str(reg(R_A2)) + "," + str(reg(R_A3)) + "," + str(reg(R_T0)) + "," + str(reg(R_T1)));
    });
  }
  // The timeline dispatcher as far as a timeline sees it: its 112-byte frame, the actor in s0,
  // its block in s1, then the jump.
  Events run(u32 routine, u32 kind, std::set<f32> crossed) {
    // The kind has to be in place before the step, since the handlers choose their branch from it
    // as soon as they are entered.
    put8(488, kind);
    hits = std::move(crossed);
    // Installed again on every run so that it captures the current routine. With the real
    // dispatcher replaced, the motion code, the table and the periodic effect play no part in the
    // log.
    fake_fn(gt::fam4_timeline_dispatch_d::address, [this, routine] {
      // The slots must be the ones the exit reloads: ra at +28, s1 at +24, s0 at +20 and f20 at
      // +12. This fake opens the frame but does not close it; the entered routine does that when
      // it leaves, so a changed size or offset here would break the return.
      reg(R_SP) -= 112;
      psp_store_u32(reg(R_SP) + 28, reg(R_RA));
      psp_store_u32(reg(R_SP) + 24, reg(R_S1));
      psp_store_u32(reg(R_SP) + 20, reg(R_S0));
      psp_store_float(reg(R_SP) + 12, guest_regs.f[20]);
      reg(R_S0) = reg(R_A0);
      reg(R_S1) = reg(R_A0) + 1936;
      psp_dispatch(routine);
    });
    step(gt::fam4_timeline_dispatch_d::address);
    return take();
  }
};

// Ids 1001 to 1090 index the table from 0: id 1002 uses the word at +4 and id 1090 the word at
// +356. An id outside that range never reads the table and ends in the empty routine.
TEST_F(TimelineRoutinesTest, DispatchTakesTheIdFromTheMotionAndRunsItsTimeline) {
  constexpr u32 TIMELINE = 0x09b41c68;  // a timeline the table may name
  fake_fn(gt::fam4_timeline_periodic_effect::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("periodic " + hex(reg(R_A1)));
  });
  fake_fn(gt::gt_empty_routine::address, [this] { log("empty " + hex(reg(R_A0))); });
  fake_fn(TIMELINE, [this] {
    // The timeline runs in the dispatcher's frame: the actor in s0, its block in s1.
    EXPECT_EQ(reg(R_S0), ACTOR);
    // The timeline id at +2004 lies 68 bytes into this block.
    EXPECT_EQ(reg(R_S1), ACTOR + 1936);
    // The saved ra is that of the dispatcher's caller. A timeline is jumped to, not called, so it
    // returns straight past the dispatcher.
    EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT);
    log("timeline");
    // A real timeline ends in the exit code that undoes the dispatcher's frame. The fake covers a
    // whole timeline, so it must reload s0, s1, f20 and ra and release the 112 bytes itself.
    reg(R_S0) = psp_load_u32(reg(R_SP) + 20);
    reg(R_S1) = psp_load_u32(reg(R_SP) + 24);
    guest_regs.f[20] = psp_load_float(reg(R_SP) + 12);
    reg(R_RA) = psp_load_u32(reg(R_SP) + 28);
    reg(R_SP) += 112;
  });
  struct Row {
    u32 code;
    bool runs;
  };
  // Both ends of the range and their outer neighbours, plus an id far below it, so an off-by-one
  // in either bound changes a row.
  for (const Row& r : {Row{1001, true}, Row{1090, true}, Row{1000, false}, Row{1091, false}, Row{500, false}}) {
    put16(804, r.code);
    // No row uses id 7, so finding the row's code here after the step proves that it was stored.
    put16(2004, 7);
    if (r.runs) psp_store_u32(FAM4_TIMELINES_TIMELINES + 4 * (r.code - 1001), TIMELINE);
    const u32 sp = reg(R_SP);
    step(gt::fam4_timeline_dispatch_d::address);
    // The stack pointer must come back unchanged on both ways out, through the timeline and
    // through the empty routine.
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_EQ(u16_at(2004), r.code);
    // The periodic effect runs first, with the id just taken; other ids leave through the exit
    // with the actor in a0.
    EXPECT_EQ(take(), (Events{"periodic " + hex(r.code), r.runs ? "timeline" : "empty " + hex(ACTOR)})) << r.code;
  }
  // A code the signed id already holds is not stored again; a code above 0x7FFF is.
  put16(804, 0x8001);
  // The stored halfword is read signed, as -32767, while the code is read unsigned as 32769. The
  // id then reaches the periodic effect as ffff8001 and falls outside the table's range.
  put16(2004, 0x8001);
  step(gt::fam4_timeline_dispatch_d::address);
  EXPECT_EQ(u16_at(2004), 0x8001u);
  EXPECT_EQ(take(), (Events{"periodic ffff8001", "empty " + hex(ACTOR)}));
  // A handler the table names runs in the dispatcher's frame and leaves through its exit.
  put16(804, 1002);
  // Offset 4 is the entry of id 1002. The address is a real cue handler, so this step covers the
  // whole path from motion code to effect without a faked timeline.
  psp_store_u32(FAM4_TIMELINES_TIMELINES + 4, 0x09b42ddc);
  put8(488, 51);
  hits = {10.0f};
  step(gt::fam4_timeline_dispatch_d::address);
  // The empty routine is still faked to log, so its absence here shows that this handler leaves
  // without calling it.
  EXPECT_EQ(take(), (Events{"periodic " + hex(1002), "w10", "J1,7 3.5"}));
}

// One row: the address to enter, the kind to store, the frames that count as crossed, and the
// complete log expected, including frame tests that miss.
struct Case {
  u32 routine, kind;
  std::set<f32> hits;
  Events events;
};

// A leading query marks the timelines with a gated task object. The others go straight to the
// frame test, and a crossed frame adds its effect directly after its own w string.
TEST_F(TimelineRoutinesTest, FirstSet) {
  const Case cases[] = {
      {0x09b41c68, 51, {10}, {"query", "w10", "T14"}},
      {0x09b41c68, 51, {}, {"query", "w10"}},
      {0x09b41cbc, 52, {10}, {"query", "w10", "T16"}},
      {0x09b41d10, 51, {10, 14}, {"query", "w10", "T11", "w14", "P2,15 2"}},
      {0x09b41d94, 53, {10}, {"w10", "J1,7 3.5"}},
      {0x09b41d94, 53, {11}, {"w10"}},
      {0x09b41dd0, 51, {18, 14}, {"query", "w18", "T12", "w14", "P2,15 2"}},
      {0x09b41e54, 51, {10}, {"w10", "Q1,30,1 1"}},
      {0x09b41ed0, 51, {18}, {"query", "w18", "T13", "w14"}},
      {0x09b41f54, 89, {10}, {"w10", "Q1,30,1 1"}},
      {0x09b41fd0, 61, {18, 22}, {"w18", "P2,17 2", "w22", "P3,18 2"}},
      {0x09b41fd0, 61, {22}, {"w18", "w22", "P3,18 2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.routine, c.kind, c.hits), c.events) << std::hex << c.routine;
  // A closed gate: no frame test for the task object, the attach point still fires.
  query_answer = 0x201;
  // The gate covers the task object alone. With 0x201 the frame 10 test disappears although 10 is
  // crossed, while frame 14 is still tested and fires. The timeline at 0x09b41c68 has nothing
  // outside its gate, so its log stops at the query.
  EXPECT_EQ(run(0x09b41d10, 51, {10, 14}), (Events{"query", "w14", "P2,15 2"}));
  EXPECT_EQ(run(0x09b41c68, 51, {10}), Events{"query"});
  query_answer = 0x200;
  EXPECT_EQ(run(0x09b41c68, 51, {10}), (Events{"query", "w10", "T14"}));
}

// The kind selects both the branch and its frames: 0x09b42038 tests 48 for kind 53, 54 for 85 and
// 50 for 51. An empty list means that the kind has no branch there, so not even a frame test runs.
// Where frames share one effect, a hit ends the group: 0x09b42740 with 48, 22 and 74 crossed never
// tests 74.
TEST_F(TimelineRoutinesTest, SecondSetByKind) {
  const Case cases[] = {
      {0x09b42038, 53, {48}, {"w48", "P19,0 2"}},
      {0x09b42038, 85, {54}, {"w54", "P19,0 2"}},
      {0x09b42038, 51, {50}, {"w50", "P19,0 2"}},
      {0x09b4210c, 52, {14, 42}, {"w14", "P2,15 2", "w42", "P3,16 2"}},
      {0x09b4210c, 51, {10, 38, 42}, {"w10", "P3,16 2", "w38", "P2,17 2", "w42", "P3,16 2"}},
      {0x09b42220, 89, {12}, {"w12", "P11,0 1.2"}},
      {0x09b42220, 52, {8}, {"w8", "J1,7 3.5"}},
      {0x09b42528, 51, {84}, {"w84", "J1,7 3.5"}},
      {0x09b42564, 51, {170}, {"w170", "J16,7 3.5"}},
      {0x09b425a0, 61, {70, 92, 104}, {"w70", "P2,15 2", "w92", "P2,17 2", "w104", "J16,7 3.5"}},
      {0x09b425a0, 52, {70}, {}},
      {0x09b42654, 62, {124, 76, 200}, {"w38", "w124", "P3,34 2", "w76", "P2,33 2", "w200", "J1,7 3.5"}},
      {0x09b42654, 51, {38}, {}},
      {0x09b42740, 53, {48, 22, 74}, {"w48", "P3,34 2", "w22", "P2,33 2"}},
      {0x09b42740, 52, {48}, {}},
      {0x09b427dc, 89, {30}, {"w30", "J1,7 3.5"}},
      {0x09b427dc, 84, {30}, {}},
      {0x09b42958, 85, {34}, {"w34", "P3,16 2"}},
      {0x09b42958, 53, {30, 56}, {"w30", "P2,15 2", "w56", "J1,7 3.5"}},
      {0x09b42958, 84, {12, 38}, {"w12", "P2,15 2", "w38", "J16,7 3.5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.routine, c.kind, c.hits), c.events) << std::hex << c.routine << std::dec << " " << c.kind;
}

// The timeline at 0x09b422b8 has four groups, tested in order: 22, 92, 160, 210, 246; then 64,
// 134, 170, 200; then 254; then 42. A hit fires the group's effect and skips the rest of that
// group. With 22 and 92 both crossed, 92 is never tested; with only 246 and 200 crossed, each
// group is walked to its end before it fires. With no hit all eleven frames are tested.
TEST_F(TimelineRoutinesTest, GroupsOfFramesFireOnceForTheFirstTheyCross) {
  EXPECT_EQ(run(0x09b422b8, 51, {22, 92, 64, 254, 42}),
            (Events{"w22", "P2,17 2", "w64", "P3,18 2", "w254", "P2,0 2", "w42", "T27"}));
  EXPECT_EQ(run(0x09b422b8, 51, {246, 200}),
            (Events{"w22", "w92", "w160", "w210", "w246", "P2,17 2", "w64", "w134", "w170", "w200", "P3,18 2", "w254", "w42"}));
  EXPECT_EQ(run(0x09b422b8, 51, {}),
            (Events{"w22", "w92", "w160", "w210", "w246", "w64", "w134", "w170", "w200", "w254", "w42"}));
}

// Two conditions act separately here. The query's low byte decides on the camera cue, and the
// record match decides on the class-0x1c effect, so with answers 1 and 0 a crossed frame 8 leaves
// only its test in the log.
TEST_F(TimelineRoutinesTest, GroundEffectAtJointOneAndTheCameraCue) {
  EXPECT_EQ(run(0x09b42444, 52, {8, 52}), (Events{"query", "cue 4 5", "w8", "C100,7,200 6 52 1", "w52", "J1,7 3.5"}));
  query_answer = 1;
  matches = 0;
  EXPECT_EQ(run(0x09b42444, 52, {8}), (Events{"query", "w8", "w52"}));
  // The pair 3, 36 stops the timeline before the query, so the log is empty even with both frames
  // crossed. The neighbouring pair 3, 35 shows that the second number matters.
  pair(3, 36);
  EXPECT_TRUE(run(0x09b42444, 52, {8, 52}).empty());
  pair(3, 35);
  EXPECT_EQ(run(0x09b42444, 52, {}), (Events{"query", "w8", "w52"}));
}

// At size 1 the effect stands 330 units from joint 1 along the yaw, where 65536 units are a full
// turn. Yaw 0 gives z = 200 + 330 = 530, yaw 16384 gives x = 100 + 330 = 430, and yaw -16384 gives
// x = 100 - 330 = -230. The height is the ground height, 7.
TEST_F(TimelineRoutinesTest, EffectAheadOfTheActorAlongItsYaw) {
  putf(544, 1.0f);
  put32(500, 0);
  EXPECT_EQ(run(0x09b42830, 51, {102}), (Events{"w102", "C100,7,530 6 51 0.8"}));
  // A quarter turn puts it along +x.
  put32(500, 16384);
  // The sine and cosine of a quarter turn need not come out exact, so this fake compares with a
  // tolerance instead of logging the numbers.
  fake_fn(gs::spawn_class1c_at_position::address, [this] {
    EXPECT_NEAR(psp_load_float(reg(R_A0)), 430.0f, 0.01f);
    EXPECT_FLOAT_EQ(psp_load_float(reg(R_A0) + 4), 7.0f);
    EXPECT_NEAR(psp_load_float(reg(R_A0) + 8), 200.0f, 0.01f);
    log("C");
  });
  EXPECT_EQ(run(0x09b42830, 51, {102}), (Events{"w102", "C"}));
  // The yaw word is read whole and signed: -16384 turns the other way.
  put32(500, 0xFFFFC000);
  fake_fn(gs::spawn_class1c_at_position::address, [this] {
    EXPECT_NEAR(psp_load_float(reg(R_A0)), -230.0f, 0.01f);
    log("C");
  });
  EXPECT_EQ(run(0x09b42830, 51, {102}), (Events{"w102", "C"}));
  // Without a record match the frame is still tested, but nothing is spawned. The last run shows
  // the same log for a frame that is not crossed.
  matches = 0;
  EXPECT_EQ(run(0x09b42830, 51, {102}), Events{"w102"});
  EXPECT_EQ(run(0x09b42830, 51, {}), Events{"w102"});
}

TEST_F(TimelineRoutinesTest, ClassElevenAlongTheYawForGroupTwo) {
  // The yaw reaches the class-0x11 spawner cut to 16 bits, so 0x1C000 is logged as c000. A value
  // above 0xFFFF is needed to show the cut.
  put32(500, 0x1C000);
  EXPECT_EQ(run(0x09b42a8c, 52, {10}), (Events{"w10", "J1,40 1", "Ec000,10,0 0.8"}));
  matches = 0;
  // The joint effect comes before the record match and does not depend on it, so it stays when the
  // class-0x11 effect drops out.
  EXPECT_EQ(run(0x09b42a8c, 85, {10}), (Events{"w10", "J1,40 1"}));
  EXPECT_EQ(run(0x09b42a8c, 85, {}), Events{"w10"});
  EXPECT_TRUE(run(0x09b42a8c, 53, {10}).empty());
}

// ---- The motion-cue handlers from 0x09b42b1c on ----

TEST_F(TimelineRoutinesTest, FirstCueHandlerByKindGroup) {
  const Case cases[] = {
      {0x09b42b1c, 51, {38}, {"w38", "T23", "D5,2 0.8"}},
      {0x09b42b1c, 84, {}, {"w38"}},
      {0x09b42b1c, 61, {60}, {"w60", "J1,7 3.5"}},
      {0x09b42b1c, 61, {38}, {"w60"}},
      {0x09b42b1c, 52, {70}, {"w70", "S7,0,0,0"}},
      {0x09b42b1c, 85, {}, {"w70"}},
      {0x09b42b1c, 62, {38, 60, 70}, {}},  // in no row of this handler
      {0x09b42b1c, 53, {38}, {"w38", "T46", "D5,2 0.8"}},
      {0x09b42b1c, 89, {60}, {"w38"}},
      {0x09b42b1c, 50, {38}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.routine, c.kind, c.hits), c.events) << c.kind;
  // Kinds 51 and 84 only while the part state is not above 0.
  put8(1401, 0xFF);
  EXPECT_EQ(run(0x09b42b1c, 84, {38}), (Events{"w38", "T23", "D5,2 0.8"}));
  put8(1401, 1);
  EXPECT_TRUE(run(0x09b42b1c, 51, {38}).empty());
  put8(1401, 0x7F);
  EXPECT_TRUE(run(0x09b42b1c, 84, {38}).empty());
  // Kinds 52 and 85 only while no event scene runs.
  psp_store_u8(STATE + 1058, 1);
  EXPECT_TRUE(run(0x09b42b1c, 52, {70}).empty());
}

// These handlers test their frames without asking for the kind first, so the kinds in the rows
// vary freely. At 0x09b42e54 and 0x09b42eac, frames 28 and 78 form one group: a hit on 28 means
// that 78 is not tested.
TEST_F(TimelineRoutinesTest, CueHandlersOfEveryKind) {
  const Case cases[] = {
      {0x09b42da0, 51, {108}, {"w108", "J1,7 3.5"}},
      {0x09b42da0, 53, {}, {"w108"}},
      {0x09b43004, 62, {108}, {"w108", "J1,7 3.5"}},
      {0x09b42ddc, 52, {10}, {"w10", "J1,7 3.5"}},
      {0x09b42ddc, 52, {}, {"w10"}},
      {0x09b42e18, 89, {180}, {"w180", "J16,7 3.5"}},
      {0x09b42e18, 89, {}, {"w180"}},
      {0x09b42e54, 51, {28, 78}, {"w28", "J4,7 3.5"}},
      {0x09b42e54, 51, {78}, {"w28", "w78", "J4,7 3.5"}},
      {0x09b42e54, 51, {}, {"w28", "w78"}},
      {0x09b42eac, 85, {28, 78}, {"w28", "J4,7 3.5"}},
      {0x09b42eac, 85, {78}, {"w28", "w78", "J4,7 3.5"}},
      {0x09b42eac, 85, {}, {"w28", "w78"}},
      {0x09b42f04, 61, {18}, {"w18", "T28"}},
      {0x09b42f04, 61, {}, {"w18"}},
      {0x09b42fc8, 53, {92}, {"w92", "J4,7 3.5"}},
      {0x09b42fc8, 53, {}, {"w92"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.routine, c.kind, c.hits), c.events) << std::hex << c.routine;
  // The gated handler: only while the actor's query answers 0 in its low byte.
  EXPECT_EQ(run(0x09b42d28, 51, {64}), (Events{"query", "w64", "T23", "D5,2 0.8"}));
  EXPECT_EQ(run(0x09b42d28, 51, {}), (Events{"query", "w64"}));
  // The low byte of 0x100 is 0, so the gate stays open; the answer 1 closes it and the log ends at
  // the query.
  query_answer = 0x100;
  EXPECT_EQ(run(0x09b42d28, 51, {64}), (Events{"query", "w64", "T23", "D5,2 0.8"}));
  query_answer = 1;
  EXPECT_EQ(run(0x09b42d28, 51, {64}), Events{"query"});
}

// Each handler has rows for a kind it serves and for one it turns away. Frames are either
// independent or alternatives: 0x09b431dc tests 56 and 90 in every case and may fire twice,
// whereas 0x09b434ec takes 16, 52, 84 as one group and 46, 90 as another, each firing at most
// once.
TEST_F(TimelineRoutinesTest, CueHandlersByKindGroup) {
  const Case cases[] = {
      {0x09b42cd4, 62, {66}, {"w66", "J2,7 3.5"}},
      {0x09b42cd4, 85, {}, {"w66"}},
      {0x09b42cd4, 53, {66}, {}},
      {0x09b42f3c, 52, {16, 30}, {"w16", "J1,7 3.5"}},
      {0x09b42f3c, 51, {16, 30}, {"w30", "J1,7 3.5"}},
      {0x09b42f3c, 51, {16}, {"w30"}},
      {0x09b42f3c, 52, {30}, {"w16"}},
      {0x09b43040, 85, {30}, {"w30", "J16,7 3.5"}},
      {0x09b43040, 85, {}, {"w30"}},
      {0x09b43040, 51, {30}, {}},
      {0x09b43094, 89, {74}, {"w74", "T40"}},
      {0x09b43094, 53, {}, {"w74"}},
      {0x09b43094, 52, {74}, {}},
      {0x09b430e4, 62, {44}, {"w44", "J1,7 3.5"}},
      {0x09b430e4, 62, {}, {"w44"}},
      {0x09b430e4, 61, {44}, {}},
      {0x09b43138, 52, {96, 26}, {"w96", "J16,7 3.5"}},
      {0x09b43138, 52, {}, {"w96"}},
      {0x09b43138, 53, {96, 26}, {"w26", "P19,0 2"}},
      {0x09b43138, 89, {}, {"w26"}},
      {0x09b43138, 51, {96, 26}, {}},
      {0x09b431dc, 85, {56, 90}, {"w56", "J16,7 3.5", "w90", "J2,7 3.5"}},
      {0x09b431dc, 85, {90}, {"w56", "w90", "J2,7 3.5"}},
      {0x09b431dc, 85, {56}, {"w56", "J16,7 3.5", "w90"}},
      {0x09b431dc, 53, {56, 90}, {}},
      {0x09b432e4, 51, {44, 50, 48, 78}, {"w44", "T9", "w50", "T20", "w48", "J1,7 3.5"}},
      {0x09b432e4, 89, {78}, {"w44", "w50", "w48", "w78", "J1,7 3.5"}},
      {0x09b432e4, 61, {}, {"w44", "w50", "w48", "w78"}},
      {0x09b432e4, 52, {44, 50, 48}, {}},
      {0x09b433cc, 84, {60, 94}, {"w60", "P3,18 2"}},
      {0x09b433cc, 84, {94}, {"w60", "w94", "P3,18 2"}},
      {0x09b433cc, 61, {}, {"w60", "w94"}},
      {0x09b433cc, 53, {52, 62, 96}, {"w52", "P2,15 2", "w62", "P3,16 2", "w96", "J1,7 3.5"}},
      {0x09b433cc, 89, {}, {"w52", "w62", "w96"}},
      {0x09b433cc, 52, {60, 52}, {}},
      {0x09b434ec, 53, {16, 52, 84, 46, 90}, {"w16", "P2,15 2", "w46", "P3,16 2"}},
      {0x09b434ec, 53, {52, 90}, {"w16", "w52", "P2,15 2", "w46", "w90", "P3,16 2"}},
      {0x09b434ec, 89, {84}, {"w16", "w52", "w84", "P2,15 2", "w46", "w90"}},
      {0x09b434ec, 51, {16}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run(c.routine, c.kind, c.hits), c.events) << std::hex << c.routine << std::dec << " " << c.kind;
}

// The frame is 2 times the speed at +1200: at speed 1.5 the handler tests 3, and a crossed frame 2
// goes unnoticed. Kind 52 is turned away before any test.
TEST_F(TimelineRoutinesTest, CueFrameFollowsTheMotionSpeed) {
  putf(1200, 1.0f);
  EXPECT_EQ(run(0x09b43264, 53, {2}), (Events{"w2", "P11,0 1.2"}));
  putf(1200, 1.5f);
  EXPECT_EQ(run(0x09b43264, 89, {3}), (Events{"w3", "P11,0 1.2"}));
  EXPECT_EQ(run(0x09b43264, 89, {2}), Events{"w3"});
  EXPECT_TRUE(run(0x09b43264, 52, {3}).empty());
}

// A crossing of frame 24 with a record match adds 20 to the ground height stored at +716 and
// spawns at that height: 7 becomes 27, and the next crossing makes it 47. The change stays in the
// actor, so the order of the runs in this test matters.
TEST_F(TimelineRoutinesTest, ClassElevenCueRaisesTheGroundAndRunsOnIntoTheLastHandler) {
  put32(500, 0x1C000);
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A2), 16u);
    psp_store_float(reg(R_A1), 100.0f);
    psp_store_float(reg(R_A1) + 4, 50.0f);
    psp_store_float(reg(R_A1) + 8, 200.0f);
    log("joint16");
  });
  fake_fn(gs::spawn_class11_at_position::address, [this] {
    log("E" + fstr(psp_load_float(reg(R_A0))) + "," + fstr(psp_load_float(reg(R_A0) + 4)) + "," +
        fstr(psp_load_float(reg(R_A0) + 8)) + " " + hex(reg(R_A1)) + "," + str(reg(R_A2)) + "," + str(reg(R_A3)) +
        " " + fstr(guest_regs.f[12]));
  });
  EXPECT_EQ(run(0x09b435c0, 51, {22, 24, 36}), (Events{"w22", "J16,19 1", "w24", "joint16", "E100,27,200 c000,10,0 1.2"}));
  EXPECT_FLOAT_EQ(f_at(716), 27.0f);
  // Each crossing raises it again; kinds 53 and 89 then get the last handler's joint-1 effect.
  EXPECT_EQ(run(0x09b435c0, 53, {24, 36}),
            (Events{"w22", "w24", "joint16", "E100,47,200 c000,10,0 1.2", "w36", "J1,7 3.5"}));
  EXPECT_FLOAT_EQ(f_at(716), 47.0f);
  matches = 0;
  // Without a match the crossed frame 24 neither reads joint 16 nor raises the ground, which is
  // why the height is still 47.
  EXPECT_EQ(run(0x09b435c0, 89, {22, 24}), (Events{"w22", "J16,19 1", "w24", "w36"}));
  EXPECT_FLOAT_EQ(f_at(716), 47.0f);
  EXPECT_EQ(run(0x09b435c0, 51, {}), (Events{"w22", "w24"}));
  // Kinds 52, 85, 62 take joint 16 at frame 36 and no class-0x11 cue.
  matches = 1;
  // This branch tests frame 36 like the last handler, but its effect is J16,19 1 and not J1,7 3.5,
  // so the log tells the two apart.
  EXPECT_EQ(run(0x09b435c0, 62, {22, 24, 36}), (Events{"w36", "J16,19 1"}));
  EXPECT_EQ(run(0x09b435c0, 62, {}), (Events{"w36"}));
  EXPECT_FLOAT_EQ(f_at(716), 47.0f);
  // Entered at 0x09b436c0 (the actor copied into a0) or at 0x09b436c4 with it in a0.
  EXPECT_EQ(run(0x09b436c0, 89, {36}), (Events{"w36", "J1,7 3.5"}));
  EXPECT_EQ(run(0x09b436c4, 53, {}), (Events{"w36"}));
  EXPECT_TRUE(run(0x09b436c4, 51, {36}).empty());
}

TEST_F(TimelineRoutinesTest, ExitsRestoreTheDispatchersFrame) {
  // The real empty routine does nothing visible. Logging it shows which entries of the exit still
  // call it: 0x09b43718 and 0x09b4371c do, 0x09b43724 does not.
  fake_fn(gt::gt_empty_routine::address, [this] { log("empty " + hex(reg(R_A0))); });
  EXPECT_EQ(run(0x09b43718, 51, {}), Events{"empty " + hex(ACTOR)});
  EXPECT_EQ(run(0x09b4371c, 51, {}), Events{"empty " + hex(ACTOR)});
  EXPECT_TRUE(run(0x09b43724, 51, {}).empty());
  // 0x09b43728 keeps ra: entered with ra already reloaded, a wrong word in the slot is not read.
  put8(488, 51);
  // The ra slot gets a wrong word while the register keeps the real return address. S1 and f20 are
  // changed after being saved, so the exit meets registers that differ from their slots.
  fake_fn(gt::fam4_timeline_dispatch_d::address, [this] {
    reg(R_SP) -= 112;
    psp_store_u32(reg(R_SP) + 28, 0x0BADBAD0);
    psp_store_u32(reg(R_SP) + 24, reg(R_S1));
    psp_store_u32(reg(R_SP) + 20, reg(R_S0));
    psp_store_float(reg(R_SP) + 12, guest_regs.f[20]);
    reg(R_S0) = reg(R_A0);
    reg(R_S1) = 0x1111;
    guest_regs.f[20] = 9.0f;
    psp_dispatch(0x09b43728);
  });
  step(gt::fam4_timeline_dispatch_d::address);
  EXPECT_TRUE(take().empty());
}

// Every handler leaves through the exit: none runs on into the kind tests of the one after it.
TEST_F(TimelineRoutinesTest, CueHandlersAskEachKindTestOnce) {
  // An empty set of crossed frames keeps the effects out, so the rows count kind tests alone. At
  // 0x09b42b1c kind 53 asks the first and third tests, and kind 52 is settled after the first. At
  // 0x09b435c0 kind 51 fails the second test and meets the third in the last handler, which it
  // runs on into. Rows of zeros are handlers that ask no kind test.
  const struct {
    u32 routine, kind, g1, g2, g3;  // calls of the 51/84/61, 52/85/62 and 53/89 tests
  } cases[] = {
      {0x09b42b1c, 53, 1, 0, 1}, {0x09b42b1c, 61, 1, 0, 0}, {0x09b42b1c, 52, 1, 0, 0},
      {0x09b42cd4, 51, 0, 1, 0}, {0x09b42f3c, 51, 0, 1, 0}, {0x09b42f3c, 52, 0, 1, 0},
      {0x09b43040, 51, 0, 1, 0}, {0x09b43094, 51, 0, 0, 1}, {0x09b430e4, 51, 0, 1, 0},
      {0x09b43138, 53, 0, 1, 1}, {0x09b43138, 52, 0, 1, 0}, {0x09b431dc, 51, 0, 1, 0},
      {0x09b43264, 51, 0, 0, 1}, {0x09b432e4, 51, 1, 0, 0}, {0x09b432e4, 52, 1, 0, 1},
      {0x09b433cc, 51, 1, 0, 0}, {0x09b433cc, 52, 1, 0, 1}, {0x09b434ec, 51, 0, 0, 1},
      {0x09b435c0, 51, 0, 1, 1}, {0x09b436c4, 51, 0, 0, 1}, {0x09b42e18, 51, 0, 0, 0},
      {0x09b43004, 51, 0, 0, 0}, {0x09b42fc8, 51, 0, 0, 0}, {0x09b42f04, 51, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The call counters run on through the whole test, so the counts before each run are taken
    // here and subtracted afterwards.
    const u32 a = calls(gt::family4_kind_is_51_61_84::address), b = calls(gt::family4_kind_is_52_62_85::address),
              d = calls(gt::family4_kind_is_53_89::address);
    run(c.routine, c.kind, {});
    EXPECT_EQ(calls(gt::family4_kind_is_51_61_84::address) - a, c.g1) << std::hex << c.routine;
    EXPECT_EQ(calls(gt::family4_kind_is_52_62_85::address) - b, c.g2) << std::hex << c.routine;
    EXPECT_EQ(calls(gt::family4_kind_is_53_89::address) - d, c.g3) << std::hex << c.routine;
  }
}

}  // namespace
