// The action hubs of the player character: the start-mode lock of the set-action hub, the
// neutral return of both update hubs and the decision tree of the neutral motion.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the character's action routines on a hand-built guest memory image and checks the fields
// they write and the calls they make. SetUp plants the function tables, the area data and the
// fakes; a test then seeds character fields, enters a routine through select, update or run, and
// compares the outcome. The fakes hand their arguments back through set_action, report and the
// call log read by layers. These outlive a single run, so loops clear them or compare counts. The
// chosen motion depends on the area kind, which set_area_kind plants at the end of a pointer
// chain.
constexpr u32 SET_ACTION = 0x08C60000;
constexpr u32 STATE_REPORT = 0x08C60100;
constexpr u32 AREA_HOLDER = 0x08C40000;
constexpr u32 AREA_OBJECT = 0x08C40100;
constexpr u32 AREA_TABLE = 0x08C40200;
constexpr u32 AREA_RECORD_FN = 0x08C60200;
constexpr u32 AREA_RECORD = 0x08C40300;
constexpr u32 CURRENT_AREA = 17;

class NeutralTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    // Both callees are reached through entries of TABLE, so fake addresses planted there let a
    // test see the argument registers as they stand at the call. They are copied at once because
    // later guest code may reuse the registers.
    psp_store_u32(TABLE + 108, SET_ACTION);
    psp_store_u32(TABLE + 84, STATE_REPORT);
    fake_fn(SET_ACTION, [this] { set_action = {kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3)}; });
    fake_fn(STATE_REPORT, [this] { report = {kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2), kit::reg(R_A3), kit::reg(R_T0)}; });
    // The area kind sits behind a chain: this global points to the holder, the holder to the
    // object, the object's first word to a table, and the table's entry at +40 is a function that
    // returns the record. The holder's own word is left to set_area_kind, so a test can cut the
    // chain there by storing 0.
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_OBJECT, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 40, AREA_RECORD_FN);
    fake_fn(AREA_RECORD_FN, [] { kit::reg(R_V0) = AREA_RECORD; });
    // The area record is consulted only while these two numbers agree, so they start out equal.
    psp_store_u16(GAME_STATE + 0x6AF0E, CURRENT_AREA);
    psp_store_u16(PC + 666, CURRENT_AREA);
    // A maximum of 300 is well above 75, where motion 403 takes over, so with area kind 0 the
    // plain result is motion 1.
    psp_store_u16(PC + 1582, 300);
    fake_skills();
    // Answers 1 when the word at PC + 1740 shares a bit with the mask in a1: with 128 stored
    // there, a query for 256 gives 0.
    fake_fn(eb::object_flag_word_test::address,
            [] { kit::reg(R_V0) = (psp_load_u32(PC + 1740) & kit::reg(R_A1)) ? 1 : 0; });
    fake_logged(eb::psp_func_088D5C2C::address, "layer");
    // Really sets the bits in the word at +648, so a test can tell a flag set after a reset from
    // one that the reset wiped.
    fake_fn(eb::actor_flags_set::address,
            [] { psp_store_u32(kit::reg(R_A0) + 648, psp_load_u32(kit::reg(R_A0) + 648) | kit::reg(R_A1)); });
  }
  void set_area_kind(u32 kind) {
    psp_store_u32(AREA_HOLDER, AREA_OBJECT);
    psp_store_u8(AREA_RECORD + 60, kind);
  }
  // A nonzero suppress keeps the state report from being sent. The frame count is stored halved,
  // and param goes unchanged to both layers.
  void select(u32 frames, u32 param, u32 suppress) {
    reg(R_A0) = PC;
    reg(R_A1) = frames;
    reg(R_A2) = param;
    reg(R_A3) = suppress;
    run(gt::pc_select_neutral_motion::address);
  }
  // Drives either update hub, as both take the same registers. In code, bit 0x2 selects the
  // falling stance and bit 0x80 silences the report of the neutral return.
  void update(u32 address, u32 code, u32 frames, u32 param) {
    reg(R_A0) = PC;
    reg(R_A1) = code;
    reg(R_A2) = frames;
    reg(R_A3) = param;
    run(address);
  }

  // Each fake overwrites its vector, so only the latest call is kept. A run that makes no call
  // leaves the previous contents, hence the clear before a run that may stay silent.
  std::vector<u32> set_action, report;
  // The layer motions set (a0-a3, t0 of each call), in order.
  std::vector<std::vector<u32>> layers() const {
    std::vector<std::vector<u32>> out;
    for (const guest_call& c : calls_of(eb::psp_func_088D5C2C::address)) {
      out.push_back({c.arg(0), c.arg(1), c.arg(2), c.arg(3), c.arg(4)});
    }
    return out;
  }
};

// The call is dropped only when the character is local, the start mode is 1 and the group is
// locked, as group 3 is. A forwarded call passes its arguments unchanged and also sets bit 0x4 at
// +1040.
TEST_F(NeutralTest, HandlerCallHonoursTheStartModeLockOfTheLocalCharacter) {
  struct Case {
    bool local;
    u32 start_mode, group;
    bool called;
  };
  // Each row around the one blocked case changes a condition: mode 1 with group 3 is blocked for
  // the local character but passes for a remote one. Group 0x10004 passes in mode 1 and arrives
  // with its upper half intact.
  const Case CASES[] = {
      {true, 0, 3, true},  {true, 1, 3, false}, {true, 2, 4, true}, {true, 1, 0x10004, true},
      {false, 1, 3, true}, {false, 0, 0, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.local << " mode " << c.start_mode << " group " << c.group);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 3);
    psp_store_u8(PC + 676, c.start_mode);
    psp_store_u32(PC + 1040, 0x11);
    set_action.clear();
    reg(R_A0) = PC;
    reg(R_A1) = c.group;
    reg(R_A2) = 0x2A;
    reg(R_A3) = 0x77;
    run(gt::cx_object_handler_call::address);
    if (c.called) {
      EXPECT_EQ(set_action, (std::vector<u32>{PC, c.group, 0x2A, 0x77}));
      // 0x11 with bit 0x4 added is 0x15; a dropped call must leave the word alone.
      EXPECT_EQ(psp_load_u32(PC + 1040), 0x15u);
    } else {
      EXPECT_TRUE(set_action.empty());
      EXPECT_EQ(psp_load_u32(PC + 1040), 0x11u);
    }
  }
}

// The tests run in a fixed order: special gives 24, then bit 0x8 at +1040 gives 1001, then the
// area kind gives 21 (kinds 1 and 2) or 431 (kinds 3 and 4) unless something exempts the
// character. Whatever is left falls to the maximum: 403 up to 75, otherwise 1.
TEST_F(NeutralTest, DecisionTreeOfTheNeutralMotion) {
  struct Case {
    const char* name;
    u32 special, flags1040, kind;
    std::set<u32> skills;
    u32 mask1740;
    bool local;
    u32 timer_a, timer_b, mirror, max;
    u32 motion;
  };
  // An exemption skips only the area branch and does not itself choose motion 1: kind 4 with timer
  // B running and a maximum of 75 still ends at 403. For a remote character, mirror bit 0x80
  // stands in for timer A and 0x100 for timer B. The maximum is read as a signed halfword, so
  // 0xFFFF is -1 and gives 403.
  const Case CASES[] = {
      {"special wins over everything", 1, 8, 1, {}, 0, true, 0, 0, 0, 300, 24},
      {"flagged", 0, 8, 1, {}, 0, true, 0, 0, 0, 300, 1001},
      {"kind 1", 0, 0, 1, {}, 0, true, 0, 0, 0, 300, 21},
      {"kind 1, skill 122", 0, 0, 1, {122}, 0, true, 0, 0, 0, 300, 1},
      {"kind 1, skill 123", 0, 0, 1, {123}, 0, true, 0, 0, 0, 300, 1},
      {"kind 1, flag 256", 0, 0, 1, {}, 256, true, 0, 0, 0, 300, 1},
      {"kind 1 ignores flag 128 and skill 126", 0, 0, 1, {126, 127}, 128, true, 0, 0, 0, 300, 21},
      {"kind 1, timer A running", 0, 0, 1, {}, 0, true, 5, 0, 0, 300, 1},
      {"kind 1, timer B running", 0, 0, 1, {}, 0, true, 0, 5, 0, 300, 21},
      {"kind 2 ignores skill 122", 0, 0, 2, {122}, 0, true, 0, 0, 0, 300, 21},
      {"kind 2, skill 123", 0, 0, 2, {123}, 0, true, 0, 0, 0, 300, 1},
      {"kind 3", 0, 0, 3, {}, 0, true, 0, 0, 0, 300, 431},
      {"kind 3, skill 126", 0, 0, 3, {126}, 0, true, 0, 0, 0, 300, 1},
      {"kind 3, flag 128", 0, 0, 3, {}, 128, true, 0, 0, 0, 300, 1},
      {"kind 3 ignores flag 256 and skills 122/123", 0, 0, 3, {122, 123}, 256, true, 0, 0, 0, 300, 431},
      {"kind 4 ignores skill 126", 0, 0, 4, {126}, 0, true, 0, 0, 0, 300, 431},
      {"kind 4, skill 127", 0, 0, 4, {127}, 0, true, 0, 0, 0, 300, 1},
      {"kind 4, timer B running", 0, 0, 4, {}, 0, true, 0, 1, 0, 75, 403},
      {"remote reads the mirror bits, not the timers", 0, 0, 1, {}, 0, false, 5, 0, 0, 300, 21},
      {"remote, mirror A", 0, 0, 2, {}, 0, false, 0, 0, 0x80, 300, 1},
      {"remote, mirror B", 0, 0, 3, {}, 0, false, 0, 0, 0x100, 300, 1},
      {"remote, mirror A leaves kind 3", 0, 0, 3, {}, 0, false, 0, 0, 0x80, 300, 431},
      {"kind 5: the maximum decides", 0, 0, 5, {}, 0, true, 0, 0, 0, 75, 403},
      {"maximum of exactly 76", 0, 0, 0, {}, 0, true, 0, 0, 0, 76, 1},
      {"negative maximum", 0, 0, 0, {}, 0, true, 0, 0, 0, 0xFFFF, 403},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(PC + 668, c.special);
    psp_store_u32(PC + 1040, c.flags1040);
    set_area_kind(c.kind);
    skills = c.skills;
    psp_store_u32(PC + 1740, c.mask1740);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u16(PC + 1572, c.timer_a);
    psp_store_u16(PC + 1574, c.timer_b);
    psp_store_u16(PC + 1060, c.mirror);
    psp_store_u16(PC + 1582, c.max);
    select(4, 0, 1);
    EXPECT_EQ(psp_load_u16(PC + 804), c.motion);
    // The second layer's motion is the first one's number plus 100, for example 21 and 121.
    EXPECT_EQ(psp_load_u16(PC + 806), c.motion + 100);
    // Drops the logged layer calls so that the count of two below belongs to this run alone. The
    // layer routine must reach the same decision as select from the same fields.
    forget(eb::psp_func_088D5C2C::address);
    reg(R_A0) = PC;
    reg(R_A1) = 6;
    reg(R_A2) = 3;
    run(gt::pc_set_neutral_motion_layers::address);
    // Must stop the test on failure, since the next lines index both entries.
    ASSERT_EQ(layers().size(), 2u);
    EXPECT_EQ(layers()[0], (std::vector<u32>{PC, c.motion, 6, 3, 0}));
    EXPECT_EQ(layers()[1], (std::vector<u32>{PC, c.motion + 100, 6, 3, 1}));
  }
}

TEST_F(NeutralTest, LayerRoutineAloneKeepsItsFrame) {
  // On a fresh stack: no earlier call has left a usable return address in the frame's slots.
  reg(R_A0) = PC;
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  run(gt::pc_set_neutral_motion_layers::address);
  EXPECT_EQ(layers().size(), 2u);
}

// Kind 1 would give motion 21, so motion 1 shows that the kind was taken as 0. The call counts
// show that the record function is not even entered when the areas differ or the holder is empty;
// the last step restores both conditions and gets 21 with the first call.
TEST_F(NeutralTest, AreaKindIsZeroWithoutAnAreaObjectOrInAnotherArea) {
  set_area_kind(1);
  psp_store_u16(PC + 666, CURRENT_AREA + 1);
  select(4, 0, 1);
  EXPECT_EQ(psp_load_u16(PC + 804), 1u);
  EXPECT_EQ(calls(AREA_RECORD_FN), 0u);
  psp_store_u16(PC + 666, CURRENT_AREA);
  psp_store_u32(AREA_HOLDER, 0);
  select(4, 0, 1);
  EXPECT_EQ(psp_load_u16(PC + 804), 1u);
  EXPECT_EQ(calls(AREA_RECORD_FN), 0u);
  psp_store_u32(AREA_HOLDER, AREA_OBJECT);
  select(4, 0, 1);
  EXPECT_EQ(psp_load_u16(PC + 804), 21u);
  EXPECT_EQ(calls(AREA_RECORD_FN), 1u);
}

TEST_F(NeutralTest, SelectWritesTheLayersClearsThePairAndReports) {
  struct Case {
    u32 frames, half;
  };
  // Frames are cut to a signed halfword and halved toward zero: 0xFFFFFFFB is -5 and gives -2
  // (0xFFFE), where an arithmetic shift would give -3. 0x10004 gives 2, because halving before the
  // cut would leave 0x8002.
  for (const Case& c : {Case{5, 2}, Case{0xFFFFFFFB, 0xFFFE}, Case{12, 6}, Case{0x10004, 2}}) {
    psp_store_u8(PC + 664, 3);
    psp_store_u8(PC + 665, 9);
    report.clear();
    select(c.frames, 0x1234, 0);
    EXPECT_EQ(psp_load_u16(PC + 820), c.half);
    EXPECT_EQ(psp_load_u16(PC + 822), c.half);
    EXPECT_EQ(psp_load_u16(PC + 812), 0x1234u);
    EXPECT_EQ(psp_load_u16(PC + 814), 0x1234u);
    // One halfword read covers both bytes of the pair, seeded with 3 and 9.
    EXPECT_EQ(psp_load_u16(PC + 664), 0u);
    EXPECT_EQ(report, (std::vector<u32>{PC, 1, 0, 0, 0}));
  }
  report.clear();
  // Any nonzero suppress value counts, not just 1; after that, a remote character stays silent
  // even with suppress 0.
  select(4, 0, 0x80);
  EXPECT_TRUE(report.empty());
  make_remote();
  select(4, 0, 0);
  EXPECT_TRUE(report.empty());
  // The layer routine keeps the pair and reports nothing.
  psp_store_u8(PC + 664, 3);
  reg(R_A0) = PC;
  run(gt::pc_set_neutral_motion_layers::address);
  EXPECT_EQ(psp_load_u8(PC + 664), 3u);
  // The total is the four loop cases alone, so neither the silent selects nor the layer routine
  // added a report.
  EXPECT_EQ(calls(STATE_REPORT), 4u);
}

// Both hubs share the return paths, but only cx_object_update calls cx_object_reset_427. The
// falling stance sends no report even without bit 0x80, as code 2 shows.
TEST_F(NeutralTest, UpdateHubsReturnToTheNeutralOrTheFallingStance) {
  struct Case {
    u32 address;
    u32 code;
    bool falling, reported, resets_aim;
  };
  const Case CASES[] = {
      {gt::cx_object_update::address, 0, false, true, true},
      {gt::cx_object_update::address, 0x80, false, false, true},
      {gt::cx_object_update::address, 2, true, false, true},
      {gt::cx_object_update::address, 0x82, true, false, true},
      {gt::cx_object_update_b::address, 0, false, true, false},
      {gt::cx_object_update_b::address, 0x82, true, false, false},
  };
  std::vector<u32> timer_args;
  // Samples +1012 at the moment of the call. It was seeded with 9, so reading 0 proves that the
  // field is cleared before the timer update runs.
  fake_fn(eb::actor_layer_motion_timer_update::address,
          [&] { timer_args = {kit::reg(R_A0), kit::reg(R_A1), psp_load_u32(PC + 1012)}; });
  fake_fn(gt::cx_object_reset_427::address, [] {});
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " code " << c.code);
    // The call log keeps growing across cases, so only the difference from this count belongs to
    // the current one.
    const u32 resets = calls(gt::cx_object_reset_427::address);
    report.clear();
    timer_args.clear();
    psp_store_u8(PC + 664, 3);
    psp_store_u8(PC + 640, 7);
    psp_store_u32(PC + 576, 0x3F800000);
    psp_store_u32(PC + 1012, 9);
    psp_store_u32(PC + 648, 0xFFFF);
    set_area_kind(0);
    update(c.address, c.code, 0xFFFFFFFB, 5);
    EXPECT_EQ(calls(gt::cx_object_reset_427::address) - resets, c.resets_aim ? 1u : 0u);
    EXPECT_EQ(timer_args, (std::vector<u32>{PC, 0, 0}));
    EXPECT_EQ(psp_load_u16(PC + 820), 0xFFFEu);
    if (c.falling) {
      EXPECT_EQ(psp_load_u8(PC + 640), 2u);
      EXPECT_EQ(psp_load_u16(PC + 804), 1017u);
      // The falling stance uses its own value 8 for both layers and ignores the param of 5 that
      // the neutral return stores.
      EXPECT_EQ(psp_load_u16(PC + 812), 8u);
      EXPECT_EQ(psp_load_u16(PC + 814), 8u);
      EXPECT_EQ(psp_load_u8(PC + 664), 3u);  // the falling stance keeps the pair
      EXPECT_EQ(psp_load_u32(PC + 576), 0x3F800000u);
      EXPECT_EQ(psp_load_u32(PC + 648), 0x101u);  // the reset keeps 0x100, the fall motion sets 1
    } else {
      EXPECT_EQ(psp_load_u8(PC + 640), 0u);
      EXPECT_EQ(psp_load_u16(PC + 804), 1u);
      EXPECT_EQ(psp_load_u16(PC + 812), 5u);
      EXPECT_EQ(psp_load_u8(PC + 664), 0u);
      EXPECT_EQ(psp_load_u32(PC + 576), 0u);
      EXPECT_EQ(psp_load_u32(PC + 648), 0x100u);
    }
    EXPECT_EQ(!report.empty(), c.reported);
  }
}

// Bit 0x4 at +1556 is set when special is 0 and the signed countdown is below 50, and is cleared
// otherwise: 49 sets it, 50 does not, and 0xFFFF counts as -1.
TEST_F(NeutralTest, CalmBitOfTheFullUpdateOnly) {
  fake_fn(gt::cx_object_reset_427::address, [] {});
  fake_fn(eb::actor_layer_motion_timer_update::address, [] {});
  set_area_kind(0);
  struct Case {
    u32 special, countdown;
    bool calm;
  };
  for (const Case& c : {Case{0, 49, true}, Case{0, 50, false}, Case{1, 0, false}, Case{0, 0xFFFF, true}}) {
    SCOPED_TRACE(c.countdown);
    psp_store_u8(PC + 668, c.special);
    psp_store_u16(PC + 1088, c.countdown);
    // Starts the bit in the opposite state, so both setting and clearing must be real writes.
    psp_store_u32(PC + 1556, c.calm ? 0x1000 : 0x1004);
    update(gt::cx_object_update::address, 0x80, 4, 0);
    EXPECT_EQ(psp_load_u32(PC + 1556), c.calm ? 0x1004u : 0x1000u);
    // In the calm cases a hub that touched the bit would turn 0x1002 into 0x1006.
    psp_store_u32(PC + 1556, 0x1002);
    update(gt::cx_object_update_b::address, 0x80, 4, 0);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x1002u);
  }
}

TEST_F(NeutralTest, ActionFieldsResetClearsThePerActionFields) {
  for (bool fps60 : {false, true}) {
    for (u32 kind : {9u, 8u}) {
      SCOPED_TRACE(testing::Message() << fps60 << " kind " << kind);
      psp_set_fps60_enabled(fps60);
      // Filling with ones makes each expected zero proof of a write and exposes stores that are
      // too wide. The kind byte lies inside this range, so it has to be stored afterwards.
      for (u32 a = PC + 400; a < PC + 4600; a += 4) psp_store_u32(a, 0xFFFFFFFF);
      psp_store_u8(PC + 488, kind);
      reg(R_A0) = PC;
      run(gt::pc_action_fields_reset::address);
      EXPECT_EQ(psp_load_u32(PC + 468), 0u);
      // Only the bits of 0x980 are cleared here, while the word at +648 keeps nothing but 0x100.
      EXPECT_EQ(psp_load_u32(PC + 1556), ~0x980u);
      EXPECT_EQ(psp_load_u16(PC + 1116), 0u);
      EXPECT_EQ(psp_load_u32(PC + 1012), 0u);
      EXPECT_EQ(psp_load_u16(PC + 1062), 0u);
      EXPECT_EQ(psp_load_u32(PC + 648), 0x100u);
      EXPECT_EQ(psp_load_u32(PC + 652), 0u);
      EXPECT_EQ(psp_load_u16(PC + 1118), 0u);
      EXPECT_EQ(psp_load_u16(PC + 862), 0u);
      EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
      EXPECT_EQ(psp_load_u8(PC + 642), 0u);
      EXPECT_EQ(psp_load_u32(PC + 1040), ~0x2u);
      // Kind 9 keeps this halfword; kind 8 has it cleared.
      EXPECT_EQ(psp_load_u16(PC + 1650), kind == 9 ? 0xFFFFu : 0u);
      EXPECT_EQ(psp_load_u16(PC + 4408), 0u);
      // The value at 60 fps is half the other one, here and at +212. Both offsets lie below the
      // filled range.
      EXPECT_EQ(psp_load_float(PC + 148), fps60 ? 1.0f : 2.0f);
      EXPECT_EQ(psp_load_float(PC + 212), fps60 ? 1.0f : 2.0f);
      EXPECT_EQ(psp_load_float(PC + 1692), 1.0f);
      // The bytes on either side of +642 and the word after +1044 must survive, which pins the
      // width of those stores.
      EXPECT_EQ(psp_load_u8(PC + 641), 0xFFu);
      EXPECT_EQ(psp_load_u8(PC + 643), 0xFFu);
      EXPECT_EQ(psp_load_u32(PC + 1048), 0xFFFFFFFFu);
    }
  }
}

// Two vectors of three words are zeroed, at +576 and +592. The fourth word of each, at +588 and
// +604, keeps its old contents, and the flag word is masked down to 0x104.
TEST_F(NeutralTest, MotionVectorsAndTheFallingMotion) {
  for (u32 a = PC + 570; a < PC + 610; a += 2) psp_store_u16(a, 0xFFFF);
  psp_store_u32(PC + 648, 0xFFFFFFFF);
  reg(R_A0) = PC;
  run(gt::pc_motion_vectors_clear::address);
  for (u32 off : {576u, 580u, 584u, 592u, 596u, 600u}) EXPECT_EQ(psp_load_u32(PC + off), 0u) << off;
  EXPECT_EQ(psp_load_u32(PC + 588), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(PC + 604), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(PC + 648), 0x104u);
  psp_store_u16(PC + 806, 0xFFFF);
  std::vector<u32> flags;
  // Replaces the fake from SetUp to check the arguments themselves: the character and flag 1.
  fake_fn(eb::actor_flags_set::address, [&] { flags = {kit::reg(R_A0), kit::reg(R_A1)}; });
  reg(R_A0) = PC;
  reg(R_A1) = 0x7FFF0007;  // only the low 16 bits count, signed
  run(gt::pc_set_motion_1017::address);
  EXPECT_EQ(psp_load_u16(PC + 804), 1017u);
  // Only the first layer's motion is written, though the frames and the 8 go to both layers. Of
  // 0x7FFF0007 the low half is 7, which halves to 3.
  EXPECT_EQ(psp_load_u16(PC + 806), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(PC + 820), 3u);
  EXPECT_EQ(psp_load_u16(PC + 822), 3u);
  EXPECT_EQ(psp_load_u16(PC + 812), 8u);
  EXPECT_EQ(psp_load_u16(PC + 814), 8u);
  EXPECT_EQ(flags, (std::vector<u32>{PC, 1}));
}

}  // namespace
