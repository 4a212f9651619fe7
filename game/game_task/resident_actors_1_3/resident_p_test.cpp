/*
 * Checks how the P actor changes its action: the change routine filters by mode, loads the kind
 * parameters and jumps by major to a case that prepares the actor and then asks for the action.
 * The jump tables are written to guest memory, the called neighbours are faked, and their log
 * lines give the order of the steps. The preparations for majors 0, 1 and 3 are also run on their
 * own, minor by minor. The last tests cover the set-up that holds one kind in certain areas and a
 * single flag query.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

// Code addresses inside the change routine, indexed by major. They have to be in the guest table
// before a change, because the routine jumps to whatever address it reads there.
constexpr u32 CASES[8] = {0x09ae820c, 0x09ae8224, 0x09ae823c, 0x09ae8254,
                          0x09ae826c, 0x09ae8324, 0x09ae8370, 0x09ae838c};

class ResidentPTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    for (u32 m = 0; m < 8; ++m) psp_store_u32(RESIDENT_P_CHANGES + 4 * m, CASES[m]);
    track(gt::actor_pick_initial_target::address, "pick");
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log("params");
    });
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The speed at +1200 is read at the moment of the call, so a preparation that set it after
      // the action change would still log 0.5.
      log("action " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " speed " +
          std::to_string(psp_load_float(ACTOR + 1200)));
    });
    // The other majors' preparations run for real; major 2's is a neighbour.
    fake_fn(gt::resident_p_prepare_major2::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("prep2 " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    // By default each minor of major 3 takes the case that changes the action without setting
    // +1955; the test of that table writes its own mix over these.
    for (u32 n = 0; n < 10; ++n) psp_store_u32(RESIDENT_P_MAJOR3_CASES + 4 * n, 0x09ae8a74);
    track(gt::actor_gauge3_end::address, "gauge3_end");
    track(gt::actor_gauge_dispatch::address, "gauge_dispatch");
    track(gt::actor_gauge2_raise_threshold::address, "gauge2_raise");
    track(gt::actor_gauge2_end::address, "gauge2_end");
    track(gt::actor_gauge1_raise_threshold::address, "gauge1_raise");
    track(gt::actor_gauge1_end::address, "gauge1_end");
    track(gt::actor_gauge3_raise_threshold::address, "gauge3_raise");
    track(gt::actor_gauge0_raise_threshold::address, "gauge0_raise");
    track(gt::actor_gauge0_end::address, "gauge0_end");
    track(gt::actor_reset_gauge_block::address, "reset_block");
    track(gt::actor_reset_gauge_block_b::address, "reset_block_b");
    track(gt::actor_place_from_area_table::address, "place");
    fake_fn(gt::actor_select_slot_triple::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("slot_triple " + str(reg(R_A1)));
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("mode46");
      reg(R_V0) = mode46;
    });
  }
  // The speed starts at 0.5 so that 1.000000 in the log proves that the case set it. Majors 5 and
  // 6 leave it alone and log 0.500000.
  void change(u32 major, u32 minor, u32 mode) {
    events.clear();
    psp_store_float(ACTOR + 1200, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = major;
    reg(R_A2) = minor;
    reg(R_A3) = mode;
    run(gt::resident_p_change_action::address);
  }
  // Enters a preparation directly, past the mode filter and the parameter load, so its log has no
  // "params" line.
  void prepare(u32 address, u32 minor, u32 mode) {
    events.clear();
    psp_store_float(ACTOR + 1200, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = minor;
    reg(R_A2) = mode;
    run(address);
  }
  u32 mode46 = 0;
};

// ---- change_action ----

TEST_F(ResidentPTest, MajorPicksItsCase) {
  const Lines expected[8] = {
      {"params", "action 0 9 2 speed 1.000000"},
      {"params", "action 1 9 2 speed 1.000000"},
      {"params", "prep2 9 2"},
      {"params", "action 3 9 2 speed 1.000000"},
      {"params", "action 4 9 2 speed 1.000000"},
      {"params", "action 5 9 2 speed 0.500000"},
      {"params", "action 6 9 2 speed 0.500000"},
      {"params", "action 7 9 2 speed 1.000000"},
  };
  for (u32 m = 0; m < 8; ++m) {
    change(m, 9, 2);
    EXPECT_EQ(take(), expected[m]) << m;
  }
  // Majors past the table still load the parameters but must not jump, so no action follows.
  for (const u32 major : {8u, 9u, 0xFFFFu}) {
    change(major, 9, 2);
    EXPECT_EQ(take(), Lines{"params"}) << major;
  }
  change(0x10003, 0x10009, 0x102);  // 16-bit major and minor, a byte of mode
  EXPECT_EQ(take(), (Lines{"params", "action 3 9 2 speed 1.000000"}));
}

// Modes 3 and 4 are dropped before the parameters are loaded when +1755 is 0, hence the empty log.
// With the flag set, the target is picked first and the change then runs as usual.
TEST_F(ResidentPTest, Modes3And4NeedTheTargetFlag) {
  for (const u32 mode : {3u, 4u}) {
    psp_store_u8(ACTOR + 1755, 0);
    change(6, 1, mode);
    EXPECT_EQ(take(), Lines{}) << mode;
    psp_store_u8(ACTOR + 1755, 1);
    change(6, 1, mode);
    EXPECT_EQ(take(), (Lines{"pick", "params", "action 6 1 " + str(mode) + " speed 0.500000"})) << mode;
  }
  psp_store_u8(ACTOR + 1755, 0);
  change(6, 1, 0x103);  // the mode's low byte
  EXPECT_EQ(take(), Lines{});
  change(6, 1, 5);
  EXPECT_EQ(take(), (Lines{"params", "action 6 1 5 speed 0.500000"}));
}

// For major 4 the minor picks at most one gauge step, which comes after the parameters and before
// the action. Minors 20 and 0 have none but still change the action.
TEST_F(ResidentPTest, GaugeCaseByMinor) {
  struct Case {
    u32 minor;
    Lines step;
  };
  const Case cases[] = {{23, {"gauge3_end"}}, {22, {"gauge3_end"}}, {21, {"gauge_dispatch"}}, {19, {"gauge2_raise"}},
                        {11, {"gauge2_end"}}, {7, {"gauge2_end"}},  {20, {}},                {0, {}}};
  for (const Case& c : cases) {
    change(4, c.minor, 1);
    Lines e{"params"};
    e.insert(e.end(), c.step.begin(), c.step.end());
    e.push_back("action 4 " + str(c.minor) + " 1 speed 1.000000");
    EXPECT_EQ(take(), e) << c.minor;
  }
}

// Major 5 asks for the mode value on minor 4 and places the actor when it is not 0. The action
// follows either way, and minor 3 does not ask at all.
TEST_F(ResidentPTest, PlaceCaseOnMinor4) {
  mode46 = 1;
  change(5, 4, 0);
  EXPECT_EQ(take(), (Lines{"params", "mode46", "place", "action 5 4 0 speed 0.500000"}));
  mode46 = 0;
  change(5, 4, 0);
  EXPECT_EQ(take(), (Lines{"params", "mode46", "action 5 4 0 speed 0.500000"}));
  mode46 = 1;
  change(5, 3, 0);
  EXPECT_EQ(take(), (Lines{"params", "action 5 3 0 speed 0.500000"}));
}

// ---- the preparations ----

TEST_F(ResidentPTest, Major0StepByMinor) {
  struct Case {
    u32 minor;
    Lines step;
  };
  const Case cases[] = {
      {42, {"gauge1_raise"}}, {41, {"gauge1_end"}},   {40, {"slot_triple 10000"}}, {23, {"gauge3_raise"}},
      {22, {}},               {21, {"gauge2_raise"}}, {19, {"reset_block"}},       {18, {"reset_block_b"}},
      {17, {"gauge1_raise"}}, {16, {"gauge1_end"}},   {15, {"gauge0_raise"}},      {6, {"gauge0_raise"}},
      {14, {"gauge0_end"}},   {5, {"gauge0_end"}},    {1, {}},                      {43, {}},
  };
  for (const Case& c : cases) {
    // Both bytes start non-zero so that a clear can be seen: +640 must be 0 after each minor,
    // while +1522 is cleared for minor 22 alone and otherwise keeps its 7.
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u8(ACTOR + 1522, 7);
    prepare(gt::resident_p_prepare_major0::address, c.minor, 3);
    Lines e = c.step;
    e.push_back("action 0 " + str(c.minor) + " 3 speed 1.000000");
    EXPECT_EQ(take(), e) << c.minor;
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1522), c.minor == 22 ? 0u : 7u);
  }
}

// Minor 0 compares the halfword at +740 with 0.3 of the one at +1054 and becomes minor 3 when it
// is below: 60 stays at 0 and 59 turns into 3. Minors 0, 1 and 3 update the turn rate, but 1 and 3
// skip the comparison; 2 and 4 do neither.
TEST_F(ResidentPTest, Major1LowHealthAndTurnRate) {
  fake_fn(gt::actor_kind_float_check::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    guest_regs.f[0] = 0.3f;
    log("fraction");
  });
  fake_fn(gt::actor_turn_rate_update::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(guest_regs.f[12], 1000.0f);
    EXPECT_EQ(guest_regs.f[13], 550.0f);
    log("turn");
  });
  psp_store_u16(ACTOR + 1054, 200);  // 200 x 0.3 = 60
  struct Case {
    u32 minor, hp;
    Lines expected;
  };
  const Case cases[] = {
      {0, 60, {"fraction", "turn", "action 1 0 2 speed 1.000000"}},
      {0, 59, {"fraction", "turn", "action 1 3 2 speed 1.000000"}},
      {0, 0xFFFF, {"fraction", "turn", "action 1 3 2 speed 1.000000"}},  // -1: signed
      {1, 10, {"turn", "action 1 1 2 speed 1.000000"}},
      {3, 10, {"turn", "action 1 3 2 speed 1.000000"}},
      {2, 10, {"action 1 2 2 speed 1.000000"}},
      {4, 10, {"action 1 4 2 speed 1.000000"}},
  };
  for (const Case& c : cases) {
    psp_store_u16(ACTOR + 740, c.hp);
    psp_store_u8(ACTOR + 640, 2);
    prepare(gt::resident_p_prepare_major1::address, c.minor, 2);
    EXPECT_EQ(take(), c.expected) << c.minor << " " << c.hp;
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  }
  // Both halfwords must be read as signed. Taken as unsigned, +1054 would be 65336 and the
  // threshold about 19600, so -60 would fall below it and give minor 3; as signed, -60 equals the
  // threshold and minor 0 stays.
  psp_store_u16(ACTOR + 1054, 0xFF38);  // -200: a negative threshold
  psp_store_u16(ACTOR + 740, 0xFFC4);   // -60
  prepare(gt::resident_p_prepare_major1::address, 0, 2);
  EXPECT_EQ(take(), (Lines{"fraction", "turn", "action 1 0 2 speed 1.000000"}));
}

TEST_F(ResidentPTest, Major3ByItsTable) {
  // Three cases are mixed: 0x09ae8a60 sets +1955 and changes the action, 0x09ae8a74 just changes
  // it, and 0x09ae8a80 does neither. The speed becomes 1.0 in all of them, and also for minors
  // past the table.
  const u32 entries[10] = {0x09ae8a60, 0x09ae8a74, 0x09ae8a80, 0x09ae8a74, 0x09ae8a60,
                           0x09ae8a80, 0x09ae8a74, 0x09ae8a74, 0x09ae8a60, 0x09ae8a80};
  for (u32 n = 0; n < 10; ++n) psp_store_u32(RESIDENT_P_MAJOR3_CASES + 4 * n, entries[n]);
  // An eleventh entry just past the table's ten: if the bound let minor 10 through, the jump would
  // set +1955 and change the action, and the test would fail.
  psp_store_u32(RESIDENT_P_MAJOR3_CASES + 40, 0x09ae8a60);
  for (u32 minor = 0; minor < 12; ++minor) {
    psp_store_u8(ACTOR + 1955, 0);
    prepare(gt::resident_p_prepare_major3::address, minor, 1);
    const bool changes = minor < 10 && entries[minor] != 0x09ae8a80;
    EXPECT_EQ(take(), changes ? Lines{"action 3 " + str(minor) + " 1 speed 1.000000"} : Lines{}) << minor;
    EXPECT_EQ(psp_load_u8(ACTOR + 1955), minor < 10 && entries[minor] == 0x09ae8a60 ? 1u : 0u) << minor;
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  }
}

// ---- set-up and the flag ----

TEST_F(ResidentPTest, SetupHoldsKind8InAreas146And149) {
  track(gt::actor_kind_setup_virtual_calls::address, "kind_setup");
  fake_fn(gt::actor_set_status::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0u);
    log("status");
  });
  // The area is first mapped: a non-zero halfword in the first table allows the counterpart in the
  // second, unless that is 0xFFFF. So area 40 becomes 149 and is held, and 41 stays 41 and is not.
  psp_store_u16(0x09CE5008 + 2 * 40, 1);  // area 40 has a counterpart: 149
  psp_store_u16(0x09CE5220 + 2 * 40, 149);
  psp_store_u16(0x09CE5008 + 2 * 41, 1);  // area 41's counterpart is none: stays 41
  psp_store_u16(0x09CE5220 + 2 * 41, 0xFFFF);
  psp_store_u16(0x09CE5220 + 2 * 146, 7);  // not taken: 146's variant halfword is 0
  struct Case {
    u32 kind, area;
    bool held;
  };
  for (const Case& c : {Case{8, 146, true}, Case{8, 40, true}, Case{8, 149, true}, Case{8, 145, false},
                        Case{8, 41, false}, Case{8, 0xFFFF, false}, Case{7, 146, false}}) {
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u16(ACTOR + 666, c.area);
    // 99 and the zeros below are start values that the held case must replace with 5, 5, 1 and 5,
    // and that must survive when the actor is not held.
    for (u32 o : {698u, 862u}) psp_store_u16(ACTOR + o, 99);
    psp_store_u8(ACTOR + 1315, 0);
    psp_store_u8(ACTOR + 1204, 0);
    events.clear();
    step(gt::resident_p_setup::address);
    EXPECT_EQ(take(), c.held ? (Lines{"kind_setup", "status"}) : Lines{"kind_setup"}) << c.kind << " " << c.area;
    EXPECT_EQ(psp_load_u16(ACTOR + 698), c.held ? 5u : 99u);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), c.held ? 5u : 99u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), c.held ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), c.held ? 5u : 0u);
  }
}

TEST_F(ResidentPTest, Flag20Test) {
  // The result has to be exactly 0 or 1, not the masked word: 0x20 gives 1, and 0xFFFFFFDF, with
  // every other bit set, gives 0.
  for (const auto& [word, want] : {std::pair{0x20u, 1u}, {0xFFFFFFDFu, 0u}, {0x0u, 0u}, {0xFFFFFFFFu, 1u}}) {
    psp_store_u32(ACTOR + 1040, word);
    reg(R_A0) = ACTOR;
    call(gt::resident_p_flag20_test::address);
    EXPECT_EQ(reg(R_V0), want) << word;
  }
}

}  // namespace
