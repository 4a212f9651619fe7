/*
 * Runs the fam1b routines on emulated guest memory and registers, then checks the actor fields
 * they change and the calls they make. The fixture replaces their callees with logging fakes; some
 * of these answer from fixture fields, so a test steers a branch by setting a field before the
 * run. A typical test seeds actor bytes, enters the routine through call_with or step, and
 * compares the logged calls and the memory with a table of rows. Guest memory persists between
 * runs within a test, so loops must seed again whatever the previous row changed.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 ACTOR = 0x08C00000;
// This block reaches past the two below it: GAME_STATE + 0x6AF0E is 0x08BAAF0E, above PLAYER. A
// new field in any of them needs a check that its address is not already in use.
constexpr u32 GAME_STATE = 0x08B40000;
constexpr u32 PLAYERS = 0x08B70000;  // the player manager
constexpr u32 PLAYER = 0x08B80000;

// A call as the expectations name it: the callee, a0-a3 and f12 of its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3;
  f32 f12;
  bool operator==(const Call&) const = default;
};

class Fam1bTest : public TaskCoreTest {
 protected:
  u32 player = 0;     // what player_table_get answers
  // The window fake answers 1 only when f12 equals this number: 16 passes the 16.0 test alone, and
  // 0 passes neither 16.0 nor 46.0.
  u32 crossed = 0;    // window test: 1 for every frame
  // The reached fake answers 1 for thresholds up to this value: at 5.0 the 4.0 test passes and the
  // 6.0 test does not.
  f32 layer_frame = 0;

  void SetUp() override {
    TaskCoreTest::SetUp();
    // These two fixed guest addresses hold the pointers to the game state and the player manager,
    // so they must be filled before a routine that reads through them runs.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    for (const u32 fn : std::initializer_list<u32>{
             gt::actor_set_motion::address, gt::actor_change_action_seeded::address, gt::actor_set_flag_1755::address,
             gt::actor_countdown_1912_tick::address, gt::actor_clear_bytes_975_1555::address,
             gt::actor_base_destructor::address, ge::object_delete_noop::address,
             gs::spawn_class0d_at_entity_unit_b::address, gs::spawn_class14_at_entity_point::address}) {
      fake_logged(fn);
    }
    // The fake reads the field when it is called, so a test can change the answer between two runs
    // without installing the fake again.
    fake_logged(ge::player_table_get::address, "", [this] {
      reg(R_V0) = player;
    });
    fake_logged(ge::animation_frame_window_test::address, "", [this] {
      reg(R_V0) = guest_regs.f[12] == static_cast<f32>(crossed) ? 1 : 0;
    });
    fake_logged(ge::animation_frame_reached_test::address, "", [this] {
      reg(R_V0) = guest_regs.f[12] <= layer_frame ? 1 : 0;
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3], c.f[0]});
    return out;
  }
  // Clears the log first, so expectations cover the latest run only. Just a0 and a1 are set; other
  // argument registers hold leftovers, which is why expect_calls does not compare them for each
  // callee. The sp check catches a routine that does not release its frame.
  void call_with(u32 fn, u32 a0 = ACTOR, u32 a1 = 0) {
    call_log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Byte +469 selects the step a handler takes. It is written before each run because step 0 moves
  // it to 1.
  void step(u32 fn, u32 s) {
    psp_store_u8(ACTOR + 469, s);
    call_with(fn);
  }
  static Call motion(u32 record) { return {gt::actor_set_motion::address, ACTOR, record, 0, 0, 0}; }
  static Call of(u32 fn) { return {fn, ACTOR, 0, 0, 0, 0}; }
  // Compares function and a0, and a1..a3 and f12 where the callee reads them.
  void expect_calls(const std::vector<Call>& expected) {
    // A size mismatch ends this helper before the indexing below. The calling test still goes on
    // to its next check.
    ASSERT_EQ(log().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const Call& e = expected[i];
      EXPECT_EQ(log()[i].fn, e.fn) << i;
      EXPECT_EQ(log()[i].a0, e.a0) << i;
      // Motion starts are compared in full, so a2, a3 and f12 must be 0. Callees without a branch
      // here are checked by function and a0 alone.
      if (e.fn == gt::actor_set_motion::address) {
        EXPECT_EQ(log()[i], e) << i;
      } else if (e.fn == gs::spawn_class14_at_entity_point::address) {
        EXPECT_EQ(log()[i].a1, e.a1) << i;
        EXPECT_EQ(log()[i].a2, e.a2) << i;
        EXPECT_EQ(log()[i].f12, e.f12) << i;
      } else if (e.fn == ge::player_table_get::address) {
        EXPECT_EQ(log()[i].a1, e.a1) << i;
      } else if (e.fn == gs::spawn_class0d_at_entity_unit_b::address || e.fn == gt::actor_change_action_seeded::address) {
        EXPECT_EQ(log()[i].a1, e.a1) << i;
        EXPECT_EQ(log()[i].a2, e.a2) << i;
      } else if (e.fn == ge::animation_frame_window_test::address ||
                 e.fn == ge::animation_frame_reached_test::address) {
        EXPECT_EQ(log()[i].a1, 0u) << i;
        EXPECT_EQ(log()[i].f12, e.f12) << i;
      } else if (e.fn == gt::actor_base_destructor::address) {
        // The base destructor must receive 0 in a1, even when the caller of fam1b_destroy passed a
        // delete flag.
        EXPECT_EQ(log()[i].a1, 0u) << i;
      }
    }
  }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
  u32 u16_at(u32 o) const { return psp_load_u16(ACTOR + o); }
  u32 u32_at(u32 o) const { return psp_load_u32(ACTOR + o); }
};

TEST_F(Fam1bTest, InitStartsTheWaitWithFiftyHitPoints) {
  psp_store_float(ACTOR + 512, 12.5f);
  psp_store_float(ACTOR + 516, -3.0f);
  // A decoy: +512 goes to +1952 and +516 to +1960, while this 99.0 must not turn up in +1956,
  // which is expected to be 0.
  psp_store_float(ACTOR + 520, 99.0f);
  // All bits are set beforehand so that the zeros expected later prove a store.
  for (const u32 o : {1948u, 1952u, 1956u, 1960u}) psp_store_u32(ACTOR + o, 0xFFFFFFFF);
  psp_store_u8(ACTOR + 640, 2);
  call_with(gt::fam1b_init::address);
  expect_calls({motion(1), {gt::actor_change_action_seeded::address, ACTOR, 0, 1, 0, 0},
                of(gt::actor_set_flag_1755::address)});
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u16_at(740), 50u);
  EXPECT_EQ(u16_at(1054), 50u);
  EXPECT_EQ(u8_at(1205), 1u);
  EXPECT_EQ(u32_at(1948), 0u);  // +1948 and +1950
  EXPECT_EQ(psp_load_float(ACTOR + 1952), 12.5f);
  EXPECT_EQ(u32_at(1956), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + 1960), -3.0f);
  EXPECT_EQ(u8_at(1204), 5u);
}

TEST_F(Fam1bTest, UpdateCountsDownAndRunsTheActionAgainAfterAChange) {
  psp_store_u8(ACTOR + 664, 0);
  psp_store_u8(ACTOR + 665, 1);  // the wait: its step 0 starts motion 1, step 1 counts
  // The countdown is an unsigned halfword that stops at 0. 0x8000 must become 0x7FFF, where a
  // signed "above zero" test would leave it alone.
  for (const auto& [countdown, after] : {std::pair<u32, u32>{0, 0}, {5, 4}, {0x8000, 0x7FFF}, {1, 0}}) {
    for (const u32 changed : {0u, 1u}) {
      SCOPED_TRACE(countdown * 10 + changed);
      psp_store_u16(ACTOR + 1948, countdown);
      psp_store_u8(ACTOR + 1207, changed);
      psp_store_u8(ACTOR + 1204, 0);
      // With no motion recorded as playing, the first run has to start motion 1. The second run is
      // already at step 1, so the start is logged once in both cases.
      psp_store_u16(ACTOR + 804, 0);
      step(gt::fam1b_update::address, 0);
      EXPECT_EQ(u16_at(1948), after);
      EXPECT_EQ(u8_at(1204), 5u);
      EXPECT_EQ(u8_at(1207), 0u);
      expect_calls({of(gt::actor_countdown_1912_tick::address), of(gt::actor_clear_bytes_975_1555::address), motion(1)});
      // A second run took the wait's step 1: the timer set to 200 counted once.
      EXPECT_EQ(u32_at(1044), changed ? 199u : 200u);
    }
  }
}

TEST_F(Fam1bTest, DispatchReachesTheHandlerOfGroupAndAction) {
  struct Row {
    u32 group, action;
    u32 first_motion;  // 0: no handler runs
    u32 timer;
  };
  // A timer of 7 is the seeded value, meaning that nothing wrote it. Group 0 action 2 starts
  // motion 3 and still keeps 7, since that handler ends with its motion and not by time. Groups 2
  // and 255 have no handlers.
  const Row rows[] = {{0, 0, 0, 7},  {0, 1, 1, 200}, {0, 2, 3, 7},   {0, 3, 0, 7}, {1, 0, 2, 600}, {1, 1, 2, 90},
                      {1, 2, 2, 53}, {1, 3, 2, 100}, {1, 4, 0, 7},   {2, 0, 0, 7}, {255, 1, 0, 7}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group * 10 + r.action);
    psp_store_u8(ACTOR + 664, r.group);
    psp_store_u8(ACTOR + 665, r.action);
    psp_store_u8(ACTOR + 1120, 0xEE);
    psp_store_u8(ACTOR + 1121, 0xEE);
    psp_store_u32(ACTOR + 1044, 7);
    step(gt::fam1b_run_action::address, 0);
    std::vector<Call> calls;
    // The attend handler asks for its player before it does anything else, so this call precedes
    // the motion start.
    if (r.group == 1 && r.action == 1) calls.push_back({ge::player_table_get::address, PLAYERS, 0, 0, 0, 0});
    if (r.first_motion) calls.push_back(motion(r.first_motion));
    expect_calls(calls);
    EXPECT_EQ(u8_at(469), r.first_motion ? 1u : 0u);
    EXPECT_EQ(u32_at(1044), r.timer);
    // Only group 0 records the pair in +1120 and +1121, and it does so even when no handler runs:
    // action 3 stores 0 and 3. Other groups leave the 0xEE marks.
    EXPECT_EQ(u8_at(1120), r.group == 0 ? 0u : 0xEEu);
    EXPECT_EQ(u8_at(1121), r.group == 0 ? r.action : 0xEEu);
  }
}

struct Handler {
  u32 fn;
  // The motion started by step 0 and the value it loads into the timer at +1044. The timer is not
  // used for a by_layer row.
  u32 motion, timer;
  u32 turn;          // yaw units a running frame
  bool below_zero;   // requests once the timer is below 0 (else at 0 or below)
  bool by_layer;     // requests when layer 0's motion ends
};

class Fam1bHandlerTest : public Fam1bTest, public ::testing::WithParamInterface<Handler> {};

TEST_P(Fam1bHandlerTest, StartsItsMotionOnceAndRequestsWhenItsTimeIsUp) {
  const Handler& h = GetParam();
  // Without a player the attend handler stays, so it can be tested like the other timed handlers.
  player = 0;
  const bool asks_player = h.fn == gt::fam1b_attend_player::address;
  const Call ask = {ge::player_table_get::address, PLAYERS, 0, 0, 0, 0};
  // A mark that shows whether step 0 loads the timer; a by_layer handler must leave it as it is.
  psp_store_u32(ACTOR + 1044, 0x1234);
  psp_store_u16(ACTOR + 804, 0);
  step(h.fn, 0);
  std::vector<Call> calls;
  if (asks_player) calls.push_back(ask);
  calls.push_back(motion(h.motion));
  expect_calls(calls);
  EXPECT_EQ(u8_at(469), 1u);
  EXPECT_EQ(u32_at(1044), h.by_layer ? 0x1234u : h.timer);
  // A motion already playing is not started again.
  psp_store_u16(ACTOR + 804, 1000 + h.motion);
  // +804 holds 1000 plus the motion number, so 1002 means motion 2 is playing. Only the start is
  // skipped; the attend handler still asks for its player.
  step(h.fn, 0);
  expect_calls(asks_player ? std::vector<Call>{ask} : std::vector<Call>{});

  // A bit above the low 16 is set so that the check after the loop can tell whether the handler
  // wraps the yaw or leaves the word alone.
  psp_store_u32(ACTOR + 500, 0x0001FFF0);
  psp_store_u8(ACTOR + 1205, 0);
  if (h.by_layer) {
    psp_store_u16(ACTOR + 188, 1);
    step(h.fn, 1);
    EXPECT_EQ(u8_at(1205), 0u);
    // 0xFFFE is non-zero but has bit 0 clear, and it must count as ended. A handler that took any
    // non-zero halfword as still playing would fail here.
    psp_store_u16(ACTOR + 188, 0xFFFE);
    step(h.fn, 1);
    EXPECT_EQ(u8_at(1205), 1u);
    EXPECT_EQ(u32_at(1044), 0x1234u);
  } else {
    for (const u32 t : {2u, 1u, 0u}) {
      SCOPED_TRACE(t);
      psp_store_u32(ACTOR + 1044, t);
      psp_store_u8(ACTOR + 1205, 0);
      step(h.fn, 1);
      // From 0 the timer wraps to 0xFFFFFFFF, which is -1 when read as signed. That is the point
      // where the below_zero handler makes its request; the others already do so on going from 1
      // to 0.
      EXPECT_EQ(u32_at(1044), t - 1);
      const bool due = h.below_zero ? t == 0 : t <= 1;
      EXPECT_EQ(u8_at(1205), due ? 1u : 0u);
    }
    // Three runs have added up. For a turn of 112, 0x1FFF0 + 336 = 0x20140, which is masked to
    // 0x0140. With no turn the full word must be unchanged. The spin row's 688 holds only while
    // the area halfword is neither 10 nor 20.
    EXPECT_EQ(u32_at(500), (0x0001FFF0u + 3 * h.turn) & (h.turn ? 0xFFFFu : 0xFFFFFFFFu));
  }
  // Other steps do nothing.
  psp_store_u32(ACTOR + 1044, 1);
  psp_store_u8(ACTOR + 1205, 0);
  step(h.fn, 2);
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(u8_at(1205), 0u);
}

// The fade-out is not among these rows: its timer stays at 0, where the shared test expects it to
// go on below.
INSTANTIATE_TEST_SUITE_P(
    AllTimed, Fam1bHandlerTest,
    ::testing::Values(Handler{gt::fam1b_wait::address, 1, 200, 0, true, false},
                      Handler{gt::fam1b_play_motion_3::address, 3, 0, 0, false, true},
                      Handler{gt::fam1b_circle::address, 2, 600, 112, false, false},
                      Handler{gt::fam1b_attend_player::address, 2, 90, 0, false, false},
                      Handler{gt::fam1b_spin::address, 2, 53, 688, false, false}));

TEST_F(Fam1bTest, SpinTurnsSlowerInAreasTenAndTwenty) {
  for (const auto& [area, by] : {std::pair<u32, u32>{10, 672}, {20, 672}, {0, 688}, {11, 688}, {0x10014, 672}}) {
    SCOPED_TRACE(area);
    psp_store_u16(GAME_STATE + 0x6AF0E, area);  // a halfword: 0x10014 is 20
    psp_store_u32(ACTOR + 500, 0xFF00);
    // Ten frames are left, so the run only turns and the timer does not come due.
    psp_store_u32(ACTOR + 1044, 10);
    step(gt::fam1b_spin::address, 1);
    // Shows the wrap at 16 bits: 0xFF00 + 672 = 0x101A0 gives 0x01A0, and adding 688 gives 0x01B0.
    EXPECT_EQ(u32_at(500), (0xFF00 + by) & 0xFFFF);
  }
}

TEST_F(Fam1bTest, AttendLeavesAtOnceWhileItsPlayerIsFree) {
  // The actor's word at +1972 is the index handed to player_table_get in a1.
  psp_store_u32(ACTOR + 1972, 3);
  struct Row {
    u32 player, group;
    bool leaves;
  };
  // The actor stays without a player or while the player's group byte is 4, and leaves for the
  // other groups tried. 0x104 is stored as a byte, so it reads as 4 and the actor stays.
  const Row rows[] = {{0, 0, false}, {PLAYER, 4, false}, {PLAYER, 0, true}, {PLAYER, 5, true}, {PLAYER, 0x104, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group);
    player = r.player;
    psp_store_u8(PLAYER + 664, r.group);
    psp_store_u8(ACTOR + 468, 1);
    psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
    psp_store_u32(ACTOR + 1044, 5);
    step(gt::fam1b_attend_player::address, 1);
    // a2, a3 and f12 are copied from the logged call itself, because nothing sets them for this
    // callee. The comparison therefore tests only the function, a0 and a1.
    EXPECT_EQ(log().front(), (Call{ge::player_table_get::address, PLAYERS, 3, log().front().a2, log().front().a3, log().front().f12}));
    EXPECT_EQ(u8_at(468), r.leaves ? 2u : 1u);
    // Leaving sets +468 to 2 and clears bit 0x8000 of +1592, keeping the other bits.
    EXPECT_EQ(u32_at(1592), r.leaves ? 0xFFFF7FFFu : 0xFFFFFFFFu);
    EXPECT_EQ(u32_at(1044), r.leaves ? 5u : 4u);  // the step runs only when it stays
  }
}

TEST_F(Fam1bTest, FadeOutFadesTheLastFiveFramesThenLeavesEveryFrame) {
  psp_store_u16(ACTOR + 804, 0);
  step(gt::fam1b_fade_out::address, 0);
  expect_calls({motion(2)});
  EXPECT_EQ(u32_at(1044), 100u);
  struct Row {
    u32 before, after, alpha;
    bool leaves;
  };
  // Once the decremented timer is below 5, alpha is 51 times it: 5 becomes 4 and gives 204. At 5
  // or more the byte keeps its seed of 0x33. A timer at or below zero, including 0xFFFFFFF0 read
  // as -16, is held at 0 and the actor leaves on each such frame.
  const Row rows[] = {{100, 99, 0x33, false}, {6, 5, 0x33, false}, {5, 4, 204, false}, {4, 3, 153, false},
                      {3, 2, 102, false},     {2, 1, 51, false},   {1, 0, 0, true},    {0, 0, 0, true},
                      {0xFFFFFFF0, 0, 0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    psp_store_u32(ACTOR + 1044, r.before);
    psp_store_u8(ACTOR + 560, 0x33);
    psp_store_u8(ACTOR + 468, 1);
    psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
    step(gt::fam1b_fade_out::address, 1);
    EXPECT_EQ(u32_at(1044), r.after);
    EXPECT_EQ(u8_at(560), r.alpha);
    EXPECT_EQ(u8_at(468), r.leaves ? 2u : 1u);
    EXPECT_EQ(u32_at(1592), r.leaves ? 0xFFFF7FFFu : 0xFFFFFFFFu);
  }
}

TEST_F(Fam1bTest, IdleAndEmptyMethodsChangeNothing) {
  // Each word gets a value derived from its own address, so a store or a copy between fields shows
  // up.
  for (u32 a = ACTOR; a < ACTOR + 1984; a += 4) psp_store_u32(a, a * 7);
  for (const u32 fn : std::initializer_list<u32>{gt::fam1b_idle::address, gt::fam1b_empty_method_a::address,
                                                  gt::fam1b_empty_method_b::address, gt::fam1b_empty_method_c::address,
                                                  gt::fam1b_empty_method_d::address}) {
    call_with(fn);
    EXPECT_TRUE(log().empty());
    for (u32 a = ACTOR; a < ACTOR + 1984; a += 4) ASSERT_EQ(psp_load_u32(a), a * 7) << fn;
  }
}

TEST_F(Fam1bTest, DestroyStoresTheClassTable) {
  // A null actor must give 0 and no calls, even though the flag asks for deletion.
  call_with(gt::fam1b_destroy::address, 0, 1);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(reg(R_V0), 0u);
  // Deletion depends on the low halfword read as signed and above zero: 0xFFFF is -1 and does not
  // delete, although its bit 0 is set, while 0x10003 reads as 3 and does.
  for (const auto& [flags, deletes] : {std::pair<u32, bool>{0, false}, {0xFFFF, false}, {1, true}, {0x10003, true}}) {
    call_with(gt::fam1b_destroy::address, ACTOR, flags);
    EXPECT_EQ(u32_at(0), 0x089BC758u);
    std::vector<Call> calls = {of(gt::actor_base_destructor::address)};
    if (deletes) calls.push_back(of(ge::object_delete_noop::address));
    expect_calls(calls);
    EXPECT_EQ(reg(R_V0), ACTOR);
  }
}

TEST_F(Fam1bTest, MotionFrameEventsFollowTheLastSeenMotion) {
  const Call point = {gs::spawn_class14_at_entity_point::address, ACTOR, 0, 0, 0, 0};
  // Builds an expected spawn: p is the point in a1, flags goes in a2 and size in f12.
  auto point_at = [&](u32 p, u32 flags, f32 size) { return Call{point.fn, ACTOR, p, flags, 0, size}; };
  const Call win16 = {ge::animation_frame_window_test::address, ACTOR + 128, 0, 0, 0, 16.0f};
  const Call win46 = {ge::animation_frame_window_test::address, ACTOR + 128, 0, 0, 0, 46.0f};
  const Call reach6 = {ge::animation_frame_reached_test::address, ACTOR + 128, 0, 0, 0, 6.0f};
  const Call reach4 = {ge::animation_frame_reached_test::address, ACTOR + 128, 0, 0, 0, 4.0f};
  psp_store_u16(ACTOR + 804, 1003);
  psp_store_u16(ACTOR + 1942, 0);
  crossed = 16;
  call_with(gt::fam1b_motion_frame_events::address);
  EXPECT_EQ(u16_at(1942), 1003u);
  // The spawn for frame 16 comes before the question about frame 46, so the two tests are handled
  // one after the other and not gathered first.
  expect_calls({win16, {gs::spawn_class0d_at_entity_unit_b::address, ACTOR, 16, 7, 0, 0}, win46});
  crossed = 46;
  call_with(gt::fam1b_motion_frame_events::address);
  // Frame 46 spawns twice at point 28; the two calls differ only in a2.
  expect_calls({win16, win46, point_at(28, 0, 1.0f), point_at(28, 1, 1.0f)});
  crossed = 0;
  call_with(gt::fam1b_motion_frame_events::address);
  expect_calls({win16, win46});

  psp_store_u16(ACTOR + 804, 1002);
  struct Row {
    f32 frame;
    u32 counter;
    std::vector<Call> calls;
  };
  // Two conditions must hold for a spawn. Point 2 needs frame 6 reached and a counter remainder of
  // 1 modulo 12; point 3 needs frame 4 and remainder 0. So 13 at frame 5.0 spawns nothing, and 24
  // at 6.0 spawns only point 3. The counter is unsigned: 0xFFFC read as -4 would not be a multiple
  // of 12.
  const std::vector<Row> rows = {
      {6.0f, 13, {reach6, point_at(2, 5, 0.2f), reach4}}, {6.0f, 24, {reach6, reach4, point_at(3, 5, 0.2f)}},
      {5.0f, 13, {reach6, reach4}},                       {4.0f, 12, {reach6, reach4, point_at(3, 5, 0.2f)}},
      {3.5f, 0, {reach6, reach4}},                        {9.0f, 2, {reach6, reach4}},
      {9.0f, 0xFFFC, {reach6, reach4, point_at(3, 5, 0.2f)}},  // 65532 = 12 x 5461
      {9.0f, 0xFFFD, {reach6, point_at(2, 5, 0.2f), reach4}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.counter);
    layer_frame = r.frame;
    psp_store_u16(GAME_STATE + 28, r.counter);
    call_with(gt::fam1b_motion_frame_events::address);
    EXPECT_EQ(u16_at(1942), 1002u);
    expect_calls(r.calls);
  }
  // Any other motion: only the last-seen code follows.
  psp_store_u16(ACTOR + 804, 1001);
  call_with(gt::fam1b_motion_frame_events::address);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(u16_at(1942), 1001u);
}

TEST_F(Fam1bTest, PartAlphaHidesPositionsTwoToFourInGroupsZeroAndOne) {
  constexpr u32 MODEL = 0x08D00000, LIST = 0x08D10000, PARTS = 0x08D20000;
  psp_store_u32(ACTOR + 80, MODEL);
  psp_store_u32(ACTOR + 88, PARTS);
  // The list is reversed, position i naming part 7 - i, so code that used the position directly as
  // the part index would write the wrong records.
  for (u32 i = 0; i < 8; ++i) psp_store_u8(LIST + i, 7 - i);
  u32 n = 6;
  fake_logged(ge::model_record_byte16::address, "", [&] {
    // The high bits are noise: only the low byte of the answer may be used as the part count.
    reg(R_V0) = n | 0xFF00;
  });
  fake_logged(ge::model_part_slot_ptr::address, "", [&] {
    reg(R_V0) = LIST;
  });
  psp_store_u8(ACTOR + 560, 180);
  for (const u32 group : {0u, 1u, 2u, 0xFFFFu, 0x10000u}) {
    for (const u32 count : {0u, 3u, 6u}) {
      SCOPED_TRACE(group * 10 + count);
      n = count;
      // Marks each part, so that those at positions beyond the count can be seen to keep 0x66.
      for (u32 i = 0; i < 8; ++i) psp_store_u32(PARTS + 16 * i, 0x66666666);
      call_with(gt::fam1b_update_part_alpha::address, ACTOR, group);
      ASSERT_EQ(log().size(), 2u);
      // The group is taken as a signed halfword: 0xFFFF is passed on as 0xFFFFFFFF, while 0x10000
      // becomes 0 and therefore hides parts like group 0.
      const u32 g = group == 0xFFFF ? 0xFFFFFFFFu : group & 0xFFFF;
      EXPECT_EQ(log()[0].a0, MODEL);
      EXPECT_EQ(log()[0].a1, g);
      EXPECT_EQ(log()[1].a1, g);
      EXPECT_EQ(log()[1].a2, 0u);
      const bool hides = g == 0 || g == 1;
      for (u32 i = 0; i < 8; ++i) {
        // Part records are 16 bytes with alpha in byte 3. With group 0 and a count of 3, positions
        // 0 and 1 get 180, position 2 gets 0, and the rest keep the mark.
        const u32 alpha = psp_load_u8(PARTS + 16 * (7 - i) + 3);
        if (i >= count) {
          EXPECT_EQ(alpha, 0x66u) << i;
        } else {
          EXPECT_EQ(alpha, hides && i >= 2 && i <= 4 ? 0u : 180u) << i;
        }
      }
    }
  }
}

// The handlers' 16-byte frames keep ra at +12: the word just below the caller's sp holds the
// return address after the call.
TEST_F(Fam1bTest, HandlersKeepTheirReturnAddressAtTheTopOfTheirFrame) {
  for (const u32 fn : std::initializer_list<u32>{gt::fam1b_wait::address, gt::fam1b_play_motion_3::address,
                                                  gt::fam1b_circle::address, gt::fam1b_attend_player::address,
                                                  gt::fam1b_spin::address, gt::fam1b_fade_out::address,
                                                  gt::fam1b_update::address, gt::fam1b_init::address,
                                                  gt::fam1b_motion_frame_events::address}) {
    SCOPED_TRACE(fn);
    // Cleared before each run, since the previous routine left the same return address in this
    // slot and would hide a missing save.
    psp_store_u32(STACK_TOP - 4, 0);
    step(fn, 0);
    EXPECT_EQ(psp_load_u32(STACK_TOP - 4), GuestTest::RETURN_POINT);
    // The register is read after the return, so this needs s0 both saved in the frame and restored
    // to the same value.
    EXPECT_EQ(psp_load_u32(STACK_TOP - 8), reg(R_S0));  // the caller's s0, saved at +8
  }
}

}  // namespace
