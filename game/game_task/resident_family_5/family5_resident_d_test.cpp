// The family-5 class-D resident: the update's steps and reaction blocks through the reaction
// table (skip pairs, timers, requests), the tail's area rule and double dispatch, the action
// dispatcher through its table, the motion-cued and periodic effects, the set-up, the
// destructor and the small methods.
#include "game/game_task/resident_family_5/family5_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace family5_test;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;


// Runs guest routines on an actor laid out in emulated memory, with the calls they make replaced
// by fakes that append short entries to a log, so a test compares the order of calls and their
// arguments in one step. SetUp installs the fakes and fills the reaction and action tables in
// guest memory before a routine runs. A test then writes actor and game-state fields by offset,
// runs the routine through frame() or update(), and compares the log. Memory is kept between runs
// inside a test, so a later check starts from the fields the earlier ones left.
class ResidentDTest : public Family5Test {
 protected:
  void SetUp() override {
    Family5Test::SetUp();
    simple(gt::actor_status_tick::address, "tick");
    simple(gt::actor_update_state_flags_b::address, "flags");
    simple(gt::actor_update_byte_1350::address, "b1350");
    simple(gt::actor_reset_step_timer_a::address, "timer_a");
    simple(gt::actor_reset_step_timer_b::address, "timer_b");
    simple(gt::actor_reset_step_timer_c::address, "timer_c");
    simple(gt::actor_reset_step_timer_d::address, "timer_d");
    simple(gt::actor_set_byte_1555::address, "b1555");
    simple(gt::actor_init_counter_1912::address, "c1912");
    // The two numbers in the entry are a1 and a2; update() expects 0 and 1 here, as the third call
    // of every run.
    fake_fn(gt::actor_status_flag_update::address, [this] {
      actor_arg();
      add("sflag " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    // Supplies the reaction code: the update uses what this call returns in v0 to pick the block,
    // so a test chooses a reaction by setting the member vitals.
    fake_fn(gt::actor_update_vitals::address, [this] {
      actor_arg();
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28 + 0);  // the status copy's slot in the caller's frame
      // The update's 32-byte frame right below the caller's sp, its ra at +12.
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32);
      EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP - 32 + 12), GuestTest::RETURN_POINT);
      add("vitals");
      reg(R_V0) = vitals;
    });
    const u32 handlers[] = {gt::action0_dispatch::address, gt::action1_dispatch::address,
                            gt::action2_dispatch::address, gt::action3_dispatch::address,
                            gt::action4_dispatch::address, gt::action5_dispatch::address,
                            gt::action6_dispatch::address, gt::action7_dispatch::address};
    // The handlers are faked, but the dispatcher and its case code run for real, so an "action3"
    // entry proves the whole path from action byte to handler.
    for (u32 i = 0; i < 8; ++i) {
      fake_fn(handlers[i], [this, i] {
        actor_arg();
        add("action" + n(i));
        // Raises the action-changed byte +1207 from inside a handler. With 1 the first run raises
        // it and the counter falls to 0, so the repeated run does not raise it again.
        if (change_on_run > 0 && --change_on_run == 0) psp_store_u8(ACTOR + 1207, 1);
      });
    }
    // The position in this list is the reaction code: code 0 leads to the 5_0 block, code 3 to
    // 6_0, code 9 to 4_5. Reordering it changes what the rows of ReactionBlocks mean.
    const u32 blocks[] = {gt::resident_d_react_5_0::address, gt::resident_d_react_4_2::address,
                          gt::resident_d_react_4_3::address, gt::resident_d_react_6_0::address,
                          gt::resident_d_react_0_11::address, gt::resident_d_react_0_12::address,
                          gt::resident_d_react_4_0::address, gt::resident_d_react_4_1::address,
                          gt::resident_d_react_4_4::address, gt::resident_d_react_4_5::address};
    // The table has 19 entries. Codes 10 to 18 share one target, and the row for code 10 expects
    // no request from it.
    for (u32 i = 0; i < 19; ++i) psp_store_u32(FAMILY5_RESIDENT_D_REACTION_TABLE + 4 * i, i < 10 ? blocks[i] : 0x09b60640);
    const u32 cases[] = {gt::resident_d_run_action_case0::address, gt::resident_d_run_action_case1::address,
                         gt::resident_d_run_action_case2::address, gt::resident_d_run_action_case3::address,
                         gt::resident_d_run_action_case4::address, gt::resident_d_run_action_case5::address,
                         gt::resident_d_run_action_case6::address, gt::resident_d_run_action_case7::address};
    // These entries are the dispatcher's case addresses, not the handlers themselves; each case
    // then calls the handler with its number.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(FAMILY5_RESIDENT_D_ACTION_TABLE + 4 * i, cases[i]);
  }
  // One update; the log without the fixed steps before the vitals and the tail's fixed calls.
  Log update() {
    // Only the three leading entries are checked and removed. The tail's c1912, b1555 and action
    // entries stay in the returned log, so callers must expect them or drop them.
    Log l = frame(gt::resident_d_update::address);
    const Log head = {"tick", "flags", "sflag 0 1"};
    EXPECT_TRUE(l.size() >= 3 && Log(l.begin(), l.begin() + 3) == head);
    // The erase is capped at the log's size, so a run that logs fewer than three calls fails the
    // check above without erasing past the end.
    l.erase(l.begin(), l.begin() + std::min<size_t>(3, l.size()));
    return l;
  }
  // 19 is one past the last table entry, so an update makes no reaction until a test picks another
  // code.
  u32 vitals = 19;
  // Number of handler runs until one raises the change byte; 0 leaves the byte alone.
  int change_on_run = 0;
};

TEST_F(ResidentDTest, ReactionBlocks) {
  struct Row { u32 code, action, sub, b1410; Log want; };
  // Pairs with only "vitals" are the ones a block skips: code 1 requests nothing in 4,1 or 4,2 but
  // does in 4,3. Code 6 chooses by byte +1410: 1 and 2 give 4 0, while 0 and 4 give 4 1. Code 19
  // lies past the table and requests nothing, and 0x113 does the same because its low byte is
  // 0x13, again 19.
  const Row rows[] = {
      {0, 2, 0, 0, {"vitals", "req 5 0 2"}},
      {1, 2, 0, 0, {"vitals", "req 4 2 2"}},
      {1, 4, 1, 0, {"vitals"}},
      {1, 4, 2, 0, {"vitals"}},
      {1, 4, 3, 0, {"vitals", "req 4 2 2"}},
      {2, 0, 0, 0, {"vitals", "begin", "timer_a", "req 4 3 2"}},
      {2, 4, 2, 0, {"vitals"}},
      {3, 4, 1, 0, {"vitals", "req 6 0 2"}},
      {4, 0, 0, 0, {"vitals", "timer_c", "req 0 11 2"}},
      {4, 4, 1, 0, {"vitals"}},
      {5, 0, 13, 0, {"vitals", "begin", "req 0 12 2"}},
      {5, 3, 14, 0, {"vitals", "req 0 15 2"}},
      {6, 0, 0, 0, {"vitals", "req 4 1 2"}},
      {6, 0, 0, 1, {"vitals", "req 4 0 2"}},
      {6, 0, 0, 2, {"vitals", "req 4 0 2"}},
      {6, 0, 0, 4, {"vitals", "req 4 1 2"}},
      {7, 0, 0, 0, {"vitals", "req 4 1 2"}},
      {8, 0, 0, 0, {"vitals", "timer_b", "req 4 4 2"}},
      {8, 4, 4, 0, {"vitals"}},
      {8, 4, 2, 0, {"vitals"}},
      {8, 4, 1, 0, {"vitals", "timer_b", "req 4 4 2"}},
      {9, 4, 5, 0, {"vitals", "timer_d", "req 4 5 2"}},
      {10, 0, 0, 0, {"vitals"}},
      {19, 0, 0, 0, {"vitals"}},
      {0x113, 0, 0, 0, {"vitals"}},
      {0x100, 0, 0, 0, {"vitals", "req 5 0 2"}},  // only the low byte counts
  };
  for (const Row& r : rows) {
    vitals = r.code;
    psp_store_u8(ACTOR + 664, 8);  // no action runs
    psp_store_u8(ACTOR + 1410, r.b1410);
    Log l;
    // The blocks read the pair as it stands; set it, then run with action 8 afterwards.
    psp_store_u8(ACTOR + 664, r.action);
    psp_store_u8(ACTOR + 665, r.sub);
    // A row's action is below 8, so its handler runs and logs after the reaction. The loop below
    // pops from the back and stops at the first entry that is not part of the tail, which leaves
    // vitals and the reaction's own calls.
    l = update();
    // Drop the tail's fixed calls and the action run.
    while (!l.empty() && (l.back() == "c1912" || l.back() == "b1555" || l.back().rfind("action", 0) == 0)) l.pop_back();
    EXPECT_EQ(l, r.want) << "code " << r.code << " pair " << r.action << "," << r.sub;
  }
}

TEST_F(ResidentDTest, CountdownAndAreaClassTest) {
  // Action 8 has no handler, so nothing but the update's own steps can touch the fields under
  // test.
  psp_store_u8(ACTOR + 664, 8);
  psp_store_u16(ACTOR + 1964, 2);
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + 1964), 1u);
  update();
  // The second update brings the countdown from 1 to 0; this third one shows that it stays at 0
  // and does not wrap to 0xFFFF.
  update();
  EXPECT_EQ(psp_load_u16(ACTOR + 1964), 0u);
  // The byte-1350 update for area classes 11, 4 and 6, only with status 1 and +1325 not 1.
  struct Row { u32 index, table, status, mark; bool called; };
  // The class comes from the table entry at the area index, and an entry of 0xFFFF means the index
  // itself is the class: index 11 passes that way and 12 does not. The last two rows show that
  // mark 1 blocks the call but mark 2 does not.
  const Row rows[] = {{3, 11, 1, 0, true}, {3, 4, 1, 0, true}, {3, 6, 1, 0, true}, {3, 5, 1, 0, false},
                      {11, 0xFFFF, 1, 0, true}, {12, 0xFFFF, 1, 0, false}, {3, 11, 2, 0, false},
                      {3, 11, 1, 1, false}, {3, 11, 1, 2, true}};
  for (const Row& r : rows) {
    psp_store_u8(GAME_STATE + 0x6AF10, r.index);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * r.index, r.table);
    psp_store_u8(ACTOR + 1209, r.status);
    psp_store_u8(ACTOR + 1325, r.mark);
    const Log l = update();
    // The entry must be first after the stripped head, so the byte-1350 update has to come before
    // the vitals.
    EXPECT_EQ(!l.empty() && l.front() == "b1350", r.called) << r.index << " " << r.table;
  }
}

TEST_F(ResidentDTest, TailAreaRuleAndDoubleDispatch) {
  // These fields together meet every condition of the request for 6 1. The checks below break one
  // condition at a time and restore it before the next.
  psp_store_u8(ACTOR + 664, 3);
  psp_store_u16(ACTOR + 666, 96);
  psp_store_u16(GAME_STATE + 0x6AF0E, 96);
  psp_store_u8(GAME_STATE + 1058, 1);
  psp_store_u16(GAME_STATE + 0x6AF12, 10105);
  // 0x100 counts as clear, while 1 further down counts as set, so the upper bits of the result do
  // not matter.
  flag = 0x100;
  EXPECT_EQ(update(), (Log{"vitals", "req 6 1 1", "b1555", "action3"}));
  // Already in action 6: not asked again; flag 320 set or another play: the countdown instead.
  psp_store_u8(ACTOR + 664, 6);
  // In action 6 the countdown call c1912 is absent too: the conditions still hold, and only the
  // request is left out.
  EXPECT_EQ(update(), (Log{"vitals", "b1555", "action6"}));
  psp_store_u8(ACTOR + 664, 3);
  flag = 1;
  EXPECT_EQ(update(), (Log{"vitals", "c1912", "b1555", "action3"}));
  flag = 0;
  psp_store_u16(GAME_STATE + 0x6AF12, 10104);
  EXPECT_EQ(update(), (Log{"vitals", "c1912", "b1555", "action3"}));
  psp_store_u16(GAME_STATE + 0x6AF12, 10105);
  // The area counts through the remap tables; any other condition failing makes no request.
  psp_store_u16(ACTOR + 666, 40);
  psp_store_u16(GAME_STATE + 0x6AF0E, 40);
  // Actor and current area agree, but 40 is not 96, so there is no request. There is no c1912
  // either, since that depends on the flag and the play, not on the area.
  EXPECT_EQ(update(), (Log{"vitals", "b1555", "action3"}));
  // With 1 and 96 written at index 40 of two halfword tables, area 40 counts as 96 and the request
  // returns. The entries stay in place for the checks that follow.
  psp_store_u16(0x09CE5008 + 2 * 40, 1);
  psp_store_u16(0x09CE5220 + 2 * 40, 96);
  EXPECT_EQ(update(), (Log{"vitals", "req 6 1 1", "b1555", "action3"}));
  psp_store_u16(GAME_STATE + 0x6AF0E, 41);
  EXPECT_EQ(update(), (Log{"vitals", "b1555", "action3"}));
  psp_store_u16(GAME_STATE + 0x6AF0E, 40);
  psp_store_u8(GAME_STATE + 1058, 2);
  EXPECT_EQ(update(), (Log{"vitals", "b1555", "action3"}));
  // Two equal ids of 0xFFFF still give no request, so a plain comparison of actor and current area
  // is not enough.
  psp_store_u16(ACTOR + 666, 0xFFFF);
  psp_store_u16(GAME_STATE + 0x6AF0E, 0xFFFF);
  psp_store_u8(GAME_STATE + 1058, 1);
  EXPECT_EQ(update(), (Log{"vitals", "b1555", "action3"}));
  // A change made by the first run runs the action again; the flag is cleared.
  change_on_run = 1;
  EXPECT_EQ(update(), (Log{"vitals", "b1555", "action3", "action3"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
  psp_store_u8(ACTOR + 664, 8);
  // With action 8 no handler is logged on either run, yet the byte must still be cleared.
  psp_store_u8(ACTOR + 1207, 1);
  EXPECT_EQ(update(), (Log{"vitals", "b1555"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);
}

TEST_F(ResidentDTest, DispatcherByMainAction) {
  for (u32 action = 0; action < 10; ++action) {
    psp_store_u8(ACTOR + 664, action);
    // Called directly, without the update around it, the dispatcher must do nothing for actions 8
    // and 9, which lie past its eight table entries.
    EXPECT_EQ(frame(gt::resident_d_run_action::address), action < 8 ? Log{"action" + n(action)} : Log{}) << action;
  }
}

// Adds fakes for the effect spawns, the frame test and the joint lookup. The letter of a log entry
// names the spawn routine: E and P on the actor, G at a ground position, C for the periodic one.
class ResidentDEffectsTest : public ResidentDTest {
 protected:
  void SetUp() override {
    ResidentDTest::SetUp();
    psp_store_float(ACTOR + 544, 2.0f);
    // The ground height the G effects must use; the joint fake returns 500 for y, so a position
    // passed on unchanged would fail.
    psp_store_float(ACTOR + 716, -7.0f);
    psp_store_float(ACTOR + 1200, 1.0f);
    psp_store_u8(ACTOR + 488, 68);
    // Answers yes just for the frames a test lists, compared exactly. That works because the
    // frames asked for are whole numbers that a float holds without rounding.
    fake_logged(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = frames.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      actor_arg();
      add("E " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      actor_arg();
      add("P " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      actor_arg();
      reg(R_V0) = in_area;
    });
    // Writes the joint number as x, so the first number of a G entry shows which joint was asked
    // for: "G 10 7 1.6" came from joint 10.
    fake_fn(eb::model_joint_position_get::address, [this] {
      actor_arg();
      psp_store_float(reg(R_A1), static_cast<f32>(reg(R_A2)));
      psp_store_float(reg(R_A1) + 4, 500.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
    });
    fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), -7.0f);
      EXPECT_EQ(psp_load_float(reg(R_A0) + 8), 3.0f);
      add("G " + n(static_cast<u32>(psp_load_float(reg(R_A0)))) + " " + n(reg(R_A1)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class1c_on_entity_entry::address, [this] {
      actor_arg();
      add("C " + n(reg(R_A1)) + " " + f(guest_regs.f[12]));
    });
  }
  Log effects(u32 motion, std::set<f32> passed) {
    frames = std::move(passed);
    // Cleared so that tests() reports the frames asked about in this run alone.
    call_log.clear();
    psp_store_u16(ACTOR + 804, motion);
    return frame(gt::resident_d_motion_effects::address);
  }
  std::set<f32> frames;
  // The frames the window test was asked about (f12) in the last run.
  std::vector<f32> tests() const {
    std::vector<f32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == eb::animation_frame_window_test::address) out.push_back(c.f[0]);
    }
    return out;
  }
  u32 in_area = 1;
};

TEST_F(ResidentDEffectsTest, CuesByMotion) {
  struct Row { u32 motion, kind; std::set<f32> frames; Log want; };
  // Frames in one set can fire together, as 16 and 30 do in motion 1015. Rows with kind 1 or 67
  // show which motions are bound to kind 68: 1019 and 1022 then spawn nothing. The last row offers
  // many frames to a motion that has no cues.
  const Row rows[] = {
      {1014, 68, {66}, {"E 6 3 0.7"}},
      {1015, 1, {16, 30}, {"E 4 3 2", "E 17 3 3.5"}},
      {1015, 1, {30}, {"E 17 3 3.5"}},
      {1016, 1, {14}, {"E 6 3 1.2", "E 9 3 1.2"}},
      {1016, 1, {10, 14}, {"E 6 3 1.2", "E 9 3 1.2"}},
      {1018, 68, {168}, {"G 10 7 1.6"}},
      {1019, 68, {54}, {"G 10 7 1.6"}},
      {1019, 1, {54, 168}, {}},
      {1021, 68, {34}, {"G 6 4 4.8"}},
      {1022, 68, {154, 118, 234}, {"P 2 46 1", "P 3 45 1", "G 3 7 2"}},
      {1022, 68, {24, 178}, {"P 2 46 1", "P 3 45 1"}},
      {1022, 68, {94, 62}, {"P 2 46 1", "P 3 45 1"}},
      {1022, 67, {24, 62, 234}, {}},
      {1023, 68, {24}, {"P 11 0 0.5"}},
      {1063, 1, {2}, {"E 2 7 0.8"}},
      {1071, 1, {34}, {"E 2 6 1"}},
      {1020, 68, {2, 10, 14, 16, 24, 30, 34, 54, 66}, {}},
  };
  for (const Row& r : rows) {
    psp_store_u8(ACTOR + 488, r.kind);
    EXPECT_EQ(effects(r.motion, r.frames), r.want) << r.motion << " kind " << r.kind;
    // The motion is recorded at +1958 in every row, also where nothing was spawned.
    EXPECT_EQ(psp_load_u16(ACTOR + 1958), r.motion);
  }
  // Ground effects only in the current area.
  psp_store_u8(ACTOR + 488, 68);
  in_area = 0;
  EXPECT_EQ(effects(1021, {34}), (Log{}));
  // A result of 2 is refused like 0, so the area test must compare with exactly 1.
  in_area = 2;
  EXPECT_EQ(effects(1021, {34}), (Log{}));
  // Frame 2 of motion 1063 follows the motion speed.
  psp_store_float(ACTOR + 1200, 0.5f);
  effects(1063, {});
  // At speed 0.5 the cue frame becomes 2 x 0.5 = 1, and it must be the one frame asked about.
  EXPECT_EQ(tests(), (std::vector<f32>{1.0f}));
}

TEST_F(ResidentDEffectsTest, PeriodicEffect) {
  psp_store_u32(ACTOR + 1592, 0x20);
  // Motions that carry the periodic effect while bit 0x20 of +1592 is set. The same counter value
  // gives nothing for 1006 and 1020 below.
  for (u32 motion : {1001u, 1002u, 1003u, 1004u, 1005u, 1007u, 1010u, 1011u, 1017u}) {
    psp_store_u16(GAME_STATE + 28, 90);
    EXPECT_EQ(effects(motion, {}), (Log{"C 13 0.8"})) << motion;
  }
  // The periodic effect comes before the motion's own cue when both fall in one run.
  EXPECT_EQ(effects(1014, {66}), (Log{"C 13 0.8", "E 6 3 0.7"}));
  EXPECT_EQ(effects(1006, {}), (Log{}));
  EXPECT_EQ(effects(1020, {}), (Log{}));
  psp_store_u16(GAME_STATE + 28, 91);
  EXPECT_EQ(effects(1001, {}), (Log{}));
  psp_store_u16(GAME_STATE + 28, 0);
  // Sets the low 16 bits except 0x20, so no other bit among them can stand in for it.
  psp_store_u32(ACTOR + 1592, 0xFFDF);
  EXPECT_EQ(effects(1001, {}), (Log{}));
}

TEST_F(ResidentDTest, SetUp) {
  saved_ra_check = true;
  constexpr u32 OPERATION = 0x08D30000;
  // The set-up reaches this operation through the actor's vtable, and the expected log puts it
  // last, after the pair and the motion.
  psp_store_u32(VTABLE + 244, OPERATION);
  simple(OPERATION, "op244");
  fake_fn(gt::actor_change_action_seeded::address, [this] {
    actor_arg();
    add("pair " + n(reg(R_A1)) + " " + n(reg(R_A2)));
  });
  psp_store_float(ACTOR + 512, 1.0f);
  psp_store_float(ACTOR + 516, 2.0f);
  psp_store_float(ACTOR + 520, 3.0f);
  // Wider than 16 bits on purpose: the halfword at +800 must receive the low half, 0x3456.
  psp_store_u32(ACTOR + 500, 0x23456);
  // The fields start at 7 so that a zero afterwards proves the set-up wrote them.
  for (u32 o : {1132u, 1938u, 1940u}) psp_store_u16(ACTOR + o, 7);
  psp_store_u8(ACTOR + 2038, 7);
  psp_store_u8(ACTOR + 1205, 7);
  psp_store_u32(ACTOR + 2048, 7);
  psp_store_u32(ACTOR + 1044, 7);
  psp_store_u8(ACTOR + 640, 7);
  EXPECT_EQ(frame(gt::resident_d_init::address), (Log{"pair 0 0", "motion 1 0 0", "op244"}));
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 99u);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 99u);
  for (u32 o : {1132u, 1938u, 1940u}) EXPECT_EQ(psp_load_u16(ACTOR + o), 0u) << o;
  EXPECT_EQ(psp_load_u8(ACTOR + 2038), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1936), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + 720), 1.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 724), 2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 728), 3.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 800), 0x3456u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 200u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1054), 200u);
  for (u32 o : {544u, 548u, 552u}) EXPECT_EQ(psp_load_float(ACTOR + o), 1.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1206), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + 2048), 0u);
}

TEST_F(ResidentDTest, DestructorAndSmallMethods) {
  u32 deletes = 0;
  fake_fn(gt::actor_base_destructor::address, [this] {
    actor_arg();
    EXPECT_EQ(reg(R_A1), 0u);
    // The destructor has to replace the object's vtable pointer before it calls the base
    // destructor.
    EXPECT_EQ(psp_load_u32(ACTOR), 0x089BD034u);
  });
  fake_fn(eb::empty_leaf_0886454c::address, [&deletes, this] {
    actor_arg();
    ++deletes;
  });
  // The delete depends on the low 16 bits of the flag read as a signed number above 0: 0x8001 is
  // negative and does not delete, while 0x20002 leaves 2 and does.
  for (const auto& [flag, want] : std::vector<std::pair<u32, u32>>{{0, 0}, {1, 1}, {0x8001, 0}, {0x20002, 1}}) {
    deletes = 0;
    // Written again on each pass, because the destructor overwrites the pointer.
    psp_store_u32(ACTOR, VTABLE);
    reg(R_A0) = ACTOR;
    reg(R_A1) = flag;
    run(gt::resident_d_destruct::address);
    EXPECT_EQ(reg(R_V0), ACTOR);
    EXPECT_EQ(deletes, want) << flag;
  }
  // Remembers the call count so that the null case can show the base destructor was not reached; a
  // null object just comes back as 0.
  const int bases = calls(gt::actor_base_destructor::address);
  reg(R_A0) = 0;
  run(gt::resident_d_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(gt::actor_base_destructor::address), bases);
  // The class-0x01 object: a tail call with a1 = 0 and a2 passed on; its result comes back.
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    actor_arg();
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x55u);
    reg(R_V0) = 0x1234;
  });
  reg(R_A0) = ACTOR;
  // A value that must not get through: the callee has to see 0 in a1, while 0x55 in a2 arrives
  // unchanged.
  reg(R_A1) = 9;
  reg(R_A2) = 0x55;
  run(gt::resident_d_attach_class01::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  for (u32 nop : {u32{gt::resident_d_nop_a::address}, u32{gt::resident_d_nop_b::address}}) {
    // A marker in v0 that must survive, showing that these methods leave the result register
    // untouched.
    reg(R_V0) = 0x77;
    reg(R_A0) = ACTOR;
    run(nop);
    EXPECT_EQ(reg(R_V0), 0x77u);
  }
}

}  // namespace
