/*
 * Runs family 2's group 5 and 6 handlers one frame at a time on an actor laid out in guest memory,
 * with their callees faked so that each call lands in call_log. The fakes answer from fixture
 * members that a test sets before a frame. A test writes the actor's fields, runs a handler at a
 * chosen step, then checks the order and arguments of the calls and the bytes left behind. Actor
 * memory carries over between frames of one test, so many cases build on the state the case before
 * them left.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked
constexpr u32 RECORDS = 0x08B50000;

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3;
  f32 f12;
};

class Family2Groups56Test : public TaskCoreTest {
 protected:
  // Zero answers no: the motion has not reached its frame, or the record check refuses. Both are
  // read when the fake runs, so a change applies from the next frame on.
  u32 reached = 0, records_answer = 0;
  std::vector<u32> linked;  // what actor_update_linked_object answers, call by call

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    // The handlers find the action setter through the actor's first word and then this slot of the
    // table, so both words must be in place before a hand-over can reach the fake.
    psp_store_u32(VTABLE + 136, SETTER);
    // The handlers load this word and pass it on as a0 of the record calls, which is why those
    // fakes expect RECORDS.
    psp_store_u32(0x08A62C7C, RECORDS);
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, gt::actor_set_status::address, gt::actor_set_motion::address, ge::record_sequence_step::address,
             gt::fam2_start_move_curves::address, gt::fam2_step_move_curves::address,
             ge::actor_clear_velocity_acceleration::address, gt::actor_create_linked_object::address,
             gt::actor_release_linked_object::address, gt::actor_set_motion_from_kind_table::address,
             gt::fam2_scripted_flight::address}) {
      fake_logged(fn, "", [this, fn] {
        // Every neighbour is handed the actor, the record sequence step the play's records.
        EXPECT_EQ(reg(R_A0), fn == ge::record_sequence_step::address ? RECORDS : ACTOR) << std::hex << fn;
      });
    }
    fake_logged(ge::animation_frame_reached_test::address, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      reg(R_V0) = reached;
    });
    for (const u32 fn : {u32{ge::record_kind_mode_check::address}, u32{ge::record_mode46_value::address}}) {
      fake_logged(fn, "", [this, fn] {
        EXPECT_EQ(reg(R_A0), RECORDS);
        reg(R_V0) = records_answer;
      });
    }
    fake_logged(gt::actor_update_linked_object::address, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // An empty queue answers 1, meaning the object still exists, since the handler lets go only
      // on a signed answer below 1.
      reg(R_V0) = linked.empty() ? 1 : linked.front();
      if (!linked.empty()) linked.erase(linked.begin());
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3], c.f[0]});
    return out;
  }
  // Runs one frame of fn with the step byte forced to s. The log is cleared first, so it holds
  // this frame alone, and a0 is set anew because the previous run may have changed it. The stack
  // pointer must come back to STACK_TOP, which checks that the handler released its frame on the
  // path taken.
  void step(u32 fn, u32 s) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, s);
    reg(R_A0) = ACTOR;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  std::vector<u32> fns() const {
    std::vector<u32> f;
    for (const Call& c : log()) f.push_back(c.fn);
    return f;
  }
  // The calls after the status clear every group-5 handler opens with.
  std::vector<u32> after_status() const {
    EXPECT_FALSE(log().empty());
    // The expectation above does not stop the function, so this return keeps log()[0] from reading
    // an empty vector.
    if (log().empty()) return {};
    EXPECT_EQ(log()[0].fn, gt::actor_set_status::address);
    EXPECT_EQ(log()[0].a1, 0u);
    EXPECT_EQ(log()[0].a2, 0u);
    std::vector<u32> f;
    for (size_t i = 1; i < log().size(); ++i) f.push_back(log()[i].fn);
    return f;
  }
  // Searches from the newest call backwards. When fn was not called the test fails and the first
  // call is returned as a filler, which needs a log that is not empty.
  Call last(u32 fn) const {
    const std::vector<Call> calls = log();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->fn == fn) return *it;
    }
    ADD_FAILURE() << "no call of " << fn;
    return log().front();
  }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
};

constexpr u32 MOTION = gt::actor_set_motion::address;
constexpr u32 SEQ = ge::record_sequence_step::address;

TEST_F(Family2Groups56Test, SwitchesPickTheirHandlers) {
  for (const u32 action : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    // Both holds are cleared on each pass, so the 10 found afterwards was written by this very
    // run.
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
    psp_store_u8(ACTOR + 640, 0);
    // Motion id 0 matches no record the handlers look for, so actions 0 and 1 both have to set
    // their motion.
    psp_store_u16(ACTOR + 804, 0);
    step(gt::fam2_group5_run_action::address, 0);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
    if (action == 3) {
      // The status clear sits in the handlers, not in the switch, so an action without a handler
      // logs nothing at all, though the holds are still written.
      EXPECT_TRUE(log().empty());
      continue;
    }
    const std::vector<u32> firsts[3] = {{SEQ, MOTION}, {SEQ, MOTION}, {ge::record_mode46_value::address}};
    EXPECT_EQ(after_status(), firsts[action]);
  }
  // Each word gets a value derived from its own address, so a stray write anywhere in these 2048
  // bytes shows up. The first word must then point at the table again.
  for (u32 a = ACTOR; a < ACTOR + 2048; a += 4) psp_store_u32(a, a * 3);
  psp_store_u32(ACTOR, VTABLE);
  for (const u32 action : {0u, 1u, 2u, 4u}) {
    psp_store_u8(ACTOR + 665, action);
    step(gt::fam2_group6_run_action::address, 7);
    EXPECT_TRUE(log().empty());
    for (u32 a = ACTOR + 4; a < ACTOR + 2048; a += 4) {
      if (a == ACTOR + 468 || a == ACTOR + 664) continue;  // the step byte and the action the test set
      ASSERT_EQ(psp_load_u32(a), a * 3) << a;
    }
  }
  psp_store_u8(ACTOR + 665, 3);
  step(gt::fam2_group6_run_action::address, 7);
  EXPECT_EQ(fns(), std::vector<u32>{gt::fam2_scripted_flight::address});
}

TEST_F(Family2Groups56Test, FadeAfterMotionFadesFromItsFrameAndHidesOnceTheMotionEnds) {
  constexpr u32 FN = gt::fam2_fade_after_motion::address;
  // Each row is ground state, current motion id and expected record. Record 0 stands for no motion
  // call: 1015 and 1020 are 1000 plus the wanted record, so the actor already shows it.
  for (const auto& [mode, code, record] : {std::tuple<u32, u16, u32>{2, 0, 15}, {0, 0, 20}, {2, 1015, 0}, {0, 1020, 0}}) {
    psp_store_u8(ACTOR + 640, mode);
    psp_store_u16(ACTOR + 804, code);
    step(FN, 0);
    EXPECT_EQ(after_status(), (record ? std::vector<u32>{SEQ, MOTION} : std::vector<u32>{SEQ}));
    EXPECT_EQ(log()[1].a0, RECORDS);
    EXPECT_EQ(log()[1].a1, ACTOR);
    if (record) {
      EXPECT_EQ(last(MOTION).a1, record);
    }
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 60u);
    EXPECT_EQ(u8_at(469), 1u);
  }
  psp_store_u16(ACTOR + 804, 1015);
  reached = 0;
  psp_store_u8(ACTOR + 560, 77);
  // With the frame not reached, the fade level and the timer stay as they were, while the two
  // bytes checked below are written before the test and so change anyway.
  step(FN, 1);
  EXPECT_EQ(last(ge::animation_frame_reached_test::address).f12, 100.0f);
  EXPECT_EQ(u8_at(560), 77u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 60u);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  // Any id other than 1015 takes the 50.0 threshold, not just 1020.
  psp_store_u16(ACTOR + 804, 1016);
  step(FN, 1);
  EXPECT_EQ(last(ge::animation_frame_reached_test::address).f12, 50.0f);
  reached = 1;
  psp_store_u16(ACTOR + 188, 1);
  // The level comes from the count after the decrement: 60 becomes 59, and 59 / 60 * 255 = 250.75
  // is cut to 250; 31 becomes 30, giving 127.5 and 127. A count of 0 is not lowered further.
  for (const auto& [before, alpha] : {std::pair<u32, u32>{60, 250}, {31, 127}, {1, 0}, {0, 0}}) {
    psp_store_u32(ACTOR + 1044, before);
    step(FN, 1);
    EXPECT_EQ(u8_at(560), alpha);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), before == 0 ? 0u : before - 1);
    EXPECT_EQ(fns().back(), ge::animation_frame_reached_test::address);  // still playing: no hand-over
  }
  psp_store_u16(ACTOR + 188, 0);
  // The motion has ended here, but 5 and 2 leave 4 and 1, still above 0. The hand-over needs both
  // conditions.
  for (const u32 before : {5u, 2u}) {
    psp_store_u32(ACTOR + 1044, before);
    step(FN, 1);
    EXPECT_EQ(fns().back(), ge::animation_frame_reached_test::address) << before;  // the fade goes on
  }
  psp_store_u32(ACTOR + 1044, 1);
  // All bits set, so the check below proves that hiding clears the one bit 0x8000 and keeps the
  // others.
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  step(FN, 1);
  EXPECT_EQ(fns().back(), SETTER);
  EXPECT_EQ(log().back().a1, 5u);
  EXPECT_EQ(log().back().a2, 2u);
  EXPECT_EQ(log().back().a3, 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  step(FN, 2);
  EXPECT_TRUE(after_status().empty());
  // A count below 0 gives a fade byte other than 0 (-60 / 60 * 255 is 0x01 as a byte): the end
  // still leaves the actor fully faded.
  psp_store_u32(ACTOR + 1044, 0xFFFFFFC4u);
  // The stored count is -60 as a signed number. It is not decremented, since only counts above 0
  // are, and it passes the end test.
  step(FN, 1);
  EXPECT_EQ(fns().back(), SETTER);
  EXPECT_EQ(u8_at(560), 0u);
}

TEST_F(Family2Groups56Test, LyingWithTheLinkedObjectThenFading) {
  constexpr u32 FN = gt::fam2_lie_with_linked_object::address;
  psp_store_u8(ACTOR + 640, 2);
  psp_store_u16(ACTOR + 804, 0);
  step(FN, 0);
  EXPECT_EQ(after_status(), (std::vector<u32>{SEQ, MOTION, gt::fam2_start_move_curves::address}));
  EXPECT_EQ(u8_at(469), 1u);
  // With motion 13 already showing, the curves are not started again either, because that call
  // depends on the same check.
  psp_store_u16(ACTOR + 804, 1013);
  step(FN, 0);
  EXPECT_EQ(after_status(), std::vector<u32>{SEQ});
  psp_store_u8(ACTOR + 640, 0);
  psp_store_u16(ACTOR + 804, 0);
  step(FN, 0);
  EXPECT_EQ(after_status(), (std::vector<u32>{SEQ, MOTION}));
  EXPECT_EQ(last(MOTION).a1, 21u);
  EXPECT_EQ(u8_at(469), 2u);
  // The fall lands at the floor: put on it, on the ground.
  psp_store_float(ACTOR + 516, 1.0f);
  psp_store_float(ACTOR + 716, 3.0f);
  psp_store_u8(ACTOR + 640, 2);
  step(FN, 1);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 3.0f);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(after_status(), (std::vector<u32>{gt::fam2_step_move_curves::address, MOTION,
                                              ge::actor_clear_velocity_acceleration::address}));
  EXPECT_EQ(u8_at(469), 2u);
  // 1500 is more than 1000 above the floor of 3, so the actor is lowered by 20 and stays in the
  // falling step. The faked curve step moves nothing, which leaves the sink as the sole change.
  psp_store_float(ACTOR + 516, 1500.0f);
  step(FN, 1);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 1480.0f);
  EXPECT_EQ(u8_at(469), 1u);
  for (const auto& [kind, timer] : {std::pair<u32, u32>{80, 2700}, {81, 900}}) {
    psp_store_u8(ACTOR + 488, kind);
    // Two bits are set so that the result 0x2 shows only bit 0x1 being cleared.
    psp_store_u32(ACTOR + 1040, 0x3);
    psp_store_u16(ACTOR + 188, 0);
    step(FN, 2);
    EXPECT_EQ(after_status(), (std::vector<u32>{MOTION, gt::actor_create_linked_object::address}));
    EXPECT_EQ(last(MOTION).a1, 16u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x2u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), timer);
  }
  // Other kinds: the object gone ends the lying at once; else the timer counts.
  psp_store_u32(ACTOR + 1044, 5);
  // The kind is still 81 from the loop above. Such kinds call the update twice a frame and test
  // the second answer, so each frame uses up two entries.
  linked = {1, 1};
  step(FN, 3);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 4u);
  EXPECT_EQ(u8_at(469), 3u);
  // 0xFFFFFFFF is -1 when read as signed, hence below 1. The release comes before the count, so
  // the timer stays at 4.
  linked = {1, 0xFFFFFFFF};
  step(FN, 3);
  EXPECT_EQ(after_status().back(), gt::actor_release_linked_object::address);
  EXPECT_EQ(u8_at(469), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 4u);
  // Kind 80: frames the record check refuses do not count.
  psp_store_u8(ACTOR + 488, 80);
  psp_store_u32(ACTOR + 1044, 2);
  records_answer = 0;
  step(FN, 3);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 2u);
  records_answer = 1;
  step(FN, 3);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 1u);
  step(FN, 3);
  EXPECT_EQ(after_status(), (std::vector<u32>{gt::actor_update_linked_object::address, ge::record_kind_mode_check::address,
                                              gt::actor_release_linked_object::address}));
  EXPECT_EQ(u8_at(469), 4u);
  // The fade: 4.25 a frame, truncated.
  // Once faded out the action (5, 2, 4) is set and the level stays 0 whatever the setter left.
  fake_logged(SETTER, "", [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    psp_store_u8(ACTOR + 560, 0x55);
  });
  // 255 - 4.25 = 250.75 is cut to 250, and 5 - 4.25 = 0.75 to 0, which already ends the fade. 3
  // would go negative and is held at 0. A log of two calls is the status clear plus the setter.
  for (const auto& [alpha, after] : {std::pair<u32, u32>{255, 250}, {253, 248}, {5, 0}, {3, 0}}) {
    psp_store_u8(ACTOR + 560, alpha);
    step(FN, 4);
    EXPECT_EQ(u8_at(560), after);
    EXPECT_EQ(log().size(), after == 0 ? 2u : 1u);
    if (after == 0) {
      EXPECT_EQ(log().back().fn, SETTER);
      EXPECT_EQ(log().back().a1, 5u);
      EXPECT_EQ(log().back().a2, 2u);
      EXPECT_EQ(log().back().a3, 4u);
    }
  }
  step(FN, 5);
  EXPECT_TRUE(after_status().empty());
}

TEST_F(Family2Groups56Test, WaitHiddenReturnsHigherWhenTheRecordsAllow) {
  constexpr u32 FN = gt::fam2_wait_hidden_then_return::address;
  psp_store_float(ACTOR + 516, 10.0f);
  records_answer = 0;
  step(FN, 0);
  EXPECT_EQ(after_status(), std::vector<u32>{ge::record_mode46_value::address});
  EXPECT_EQ(u8_at(468), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 10.0f);
  records_answer = 1;
  // A value other than 2 shows that the returning branch leaves the mode byte alone.
  psp_store_u8(ACTOR + 468, 1);
  psp_store_u8(ACTOR + 560, 99);
  step(FN, 0);
  EXPECT_EQ(after_status(), (std::vector<u32>{ge::record_mode46_value::address,
                                              gt::actor_set_motion_from_kind_table::address, SETTER}));
  EXPECT_EQ(log()[2].a1, 3u);
  EXPECT_EQ(log()[3].a1, 7u);
  EXPECT_EQ(log()[3].a2, 0u);
  EXPECT_EQ(log()[3].a3, 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 516), 310.0f);
  EXPECT_EQ(u8_at(560), 0u);
  EXPECT_EQ(u8_at(468), 1u);
  step(FN, 1);
  EXPECT_TRUE(after_status().empty());
}

}  // namespace
