// The em75 shared endings and set-up: the resting requests by mode and variant, the tail of the
// group-0 number-25 finish, the base-motion restart, the contact-sector test, the attached
// objects by kind and the state reset.
#include "game/em75/actions/action_test_fixture.h"

#include "game_records/em75/em75_monster.h"

namespace {

using namespace em75_action_test;

// Calls each shared ending and set-up function on its own and checks the action change it asks
// for, the calls it makes in order, and the monster fields it writes. The endings share the
// action-end flag, which they set whether or not a change follows. Tests clear or spoil a field
// before the run so that a value left from an earlier case cannot pass. The reset has its own
// fixture below, because it needs a made-up hit point value and random draw.
class SharedEndingsTest : public ActionTest {};

TEST_F(SharedEndingsTest, FinishRestsByModeAndVariant) {
  struct Case {
    u32 mode, variant, group, number;
  };
  // The variant is read as a signed halfword: 0x10001 becomes 1 and gives number 3, while 0xFFFF
  // becomes -1 and falls to number 1 like 0 and 5. Once the mode is nonzero the variant no longer
  // matters and the result is (2, 2).
  const Case cases[] = {{0, 0, 0, 1},       {0, 1, 0, 3}, {0, 2, 0, 2}, {0, 5, 0, 1},      {0, 0x10001, 0, 3},
                        {0, 0xFFFF, 0, 1},  {4, 0, 2, 2}, {4, 1, 2, 2}, {1, 2, 2, 2}};
  for (const Case& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.mode);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    // The 0x77 in a2 has to be overwritten, since a2 carries the action number into the change.
    run(em::em75_action_finish::address, c.variant, 0x77);
    EXPECT_EQ(log, (Log{change(c.group, c.number, 0)})) << c.mode << " " << c.variant;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

// This finish opens no frame and jumps to the change instead of calling it. A call would put an
// address inside the finish into ra, and the check on the return address would fail.
TEST_F(SharedEndingsTest, FinishIntoNumber25EndsInTheActionChange) {
  // The change returns straight to the caller: it is entered with the caller's return address.
  fake_fn(ACTION_CHANGE, [this] {
    EXPECT_EQ(reg(R_RA), RETURN_POINT);
    log.push_back(change(reg(R_A1), reg(R_A2), reg(R_A3)));
  });
  run(em::em75_action_finish_0_25::address);
  EXPECT_EQ(log, (Log{change(0, 25, 0)}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
}

TEST_F(SharedEndingsTest, FinishIntoGroup2ResetsTheMotionSpeed) {
  struct Case {
    u32 variant;
    Log want;
  };
  // Only the low byte counts, so 0x102 acts as 2 and gives number 6. Variants 3 and 0xFF ask for
  // no change, yet the flag and the speed are still written, because both stores come before the
  // variant is tested.
  const Case cases[] = {{0, {change(2, 14, 0)}}, {1, {change(2, 15, 0)}}, {2, {change(2, 6, 0)}},
                        {0x102, {change(2, 6, 0)}}, {3, {}}, {0xFF, {}}};
  for (const Case& c : cases) {
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 0);
    run(em::em75_action_finish_group2::address, c.variant);
    EXPECT_EQ(log, c.want) << c.variant;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
}

TEST_F(SharedEndingsTest, BaseMotionRestartsOnlyAPlayedOutLayer) {
  motions();
  struct Case {
    u32 layer;
    bool running;
    Log want;
  };
  // The motion is 1001 + 200 x layer, so layer 2 gets 1401. Layer 3 has played out too but is
  // refused, as only layers 0 to 2 are accepted.
  const Case cases[] = {{0, false, {{"layer 0", 1001}}}, {1, false, {{"layer 1", 1201}}}, {2, false, {{"layer 2", 1401}}},
                        {1, true, {}},                   {0, true, {}},                  {3, false, {}}};
  for (const Case& c : cases) {
    // Puts the other layers in the opposite state to the tested one, so a handler that read the
    // wrong layer's flags would give the wrong result. Layer 3 is included because one case tests
    // it.
    for (u32 l = 0; l < 4; ++l) running(!c.running ? l != c.layer : l == c.layer, l);
    run(em::em75_layer_base_motion_start::address, c.layer);
    EXPECT_EQ(log, c.want) << c.layer << c.running;
  }
}

TEST_F(SharedEndingsTest, ContactSectorTest) {
  struct Case {
    u32 kind, sectors, flag, want;
  };
  // The mask is 0xC0000003, and 0x3FFFFFFC is its exact complement, so that case has contacts in
  // the other 28 sectors and still gives 0. Any nonzero flag will do, as 9 shows, and kind 81
  // gives 0 even with all sectors set.
  const Case cases[] = {{75, 0x40000000, 1, 1}, {75, 0x00000004, 1, 0}, {75, 0x80000000, 0, 0}, {76, 0x00000001, 9, 1},
                        {88, 0x00000002, 1, 1}, {81, 0xFFFFFFFF, 1, 0}, {75, 0x3FFFFFFC, 1, 0}};
  for (const Case& c : cases) {
    set_kind(c.kind);
    psp_store_u32(MONSTER + GAME_ACTOR_LIFTED, c.sectors);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_638, c.flag);
    run(em::em75_contact_sector_test::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.kind << " " << c.sectors;
  }
}

// The set-up must be entered with a0 and ra as the caller left them, so that it returns straight
// to that caller.
TEST_F(SharedEndingsTest, KindSetUpGoesOnInTheActorCore) {
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_RA), RETURN_POINT);
    log.push_back({"kind setup", 0});
  });
  run(em::em75_kind_setup_forward::address);
  EXPECT_EQ(log, (Log{{"kind setup", 0}}));
}

TEST_F(SharedEndingsTest, AttachedObjectsByKind) {
  logged(em::em75_spawn_class38_on_entity::address, "trail");
  logged(gs::managed_object_spawn_class_a::address, "class13", [this] { EXPECT_EQ(reg(R_A2), 0u); });
  logged(gs::spawn_class01_on_entity::address, "class01");
  struct Case {
    u32 kind;
    Log want;
  };
  // The logs are compared in order, so the trail comes first and the class01 object last. Kind 12
  // stands for a kind outside the four and gets the class01 object alone.
  const Case cases[] = {
      {88, {{"class13", 32}, {"class01", 0}}},
      {76, {{"class13", 32}, {"class01", 0}}},
      {75, {{"class13", 36}, {"class01", 0}}},
      {81, {{"trail", 0xDEAD0005}, {"class13", 36}, {"class01", 0}}},
      {12, {{"class01", 0}}},
  };
  for (const Case& c : cases) {
    set_kind(c.kind);
    // The trail's call is made without setting a1, so the value passed in here turns up in its log
    // entry.
    run(em::em75_attach_objects::address, 0xDEAD0005);
    EXPECT_EQ(log, c.want) << c.kind;
  }
}

class StateResetTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    logged(gt::actor_set_bit_1394::address, "bit");
    logged(gt::actor_set_motion_from_kind_table::address, "kind motion", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    // Wider than a halfword on purpose: the reset keeps the low 16 bits, so both hit point fields
    // must read 0x2345.
    logged(gt::kind_value_scaled::address, "hp", [this] { reg(R_V0) = 0x12345; });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draw;
      log.push_back({"random16", 0});
    });
  }
  // The default gives the largest countdown: 34 % 35 + 15 = 49.
  u32 draw = 34;
};

TEST_F(StateResetTest, KindsSeventySixAndEightyEight) {
  for (u32 kind : {76u, 88u}) {
    set_kind(kind);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_DRAWN, 7);
    psp_store_u8(MONSTER + EM75_MONSTER_KEEP_PIECES, 7);
    // With all bits set beforehand, 0xFFFFBFFF afterwards shows that 0x4000 alone was cleared.
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFFF);
    psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING, 0x8001);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u16(MONSTER + EM75_MONSTER_COUNTDOWN, 9);
    psp_store_u8(MONSTER + EM75_MONSTER_FADE_LEVEL, 9);
    psp_store_u32(MONSTER + EM75_MONSTER_WORK_28, 9);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 9);
    run(em::em75_state_reset::address);
    EXPECT_EQ(log, (Log{{"bit", 4}, {"bit", 6}, {"kind motion", 51}, {"hp", 0}, {"random16", 0}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS), 15u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATUS), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_DRAWN), 7u);  // kind 81 only
    EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_KEEP_PIECES), 7u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM75_MONSTER_COUNTDOWN), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x4000u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_PITCH_RETURN_RATE), 256u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_SCENE_TURN), 512u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_ROLL_RETURN_RATE), 256u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_WORK_32), 8192u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_FADE_LEVEL), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_WORK_28), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_VARIANT_768), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0xFFFFBFFFu);
    EXPECT_EQ(psp_load_u16(MONSTER + EM75_MONSTER_EFFECT_COUNTDOWN), 49u);
  }
}

TEST_F(StateResetTest, KindEightyOneAndTheCountdownRange) {
  set_kind(81);
  psp_store_u8(MONSTER + GAME_ACTOR_PART_DRAWN, 7);
  psp_store_u8(MONSTER + EM75_MONSTER_KEEP_PIECES, 7);
  // 3 differs from the 15 and 1 that kinds 76 and 88 get, so finding it unchanged shows that kind
  // 81 skips those stores.
  psp_store_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_STATUS, 3);
  // The draw is cut to 16 bits, then taken % 35 + 15. 35 wraps to the minimum of 15, and 65362
  // leaves 17 and gives 32. 0x10023 is cut to 35 and gives 15; without the cut it would leave 16
  // and give 31.
  for (const auto& [r, want] : {std::pair<u32, u32>{34, 49}, {35, 15}, {65362, 32}, {0x10023, 15}}) {
    draw = r;
    run(em::em75_state_reset::address);
    EXPECT_EQ(log, (Log{{"bit", 4}, {"bit", 6}, {"kind motion", 1}, {"hp", 0}, {"random16", 0}}));
    EXPECT_EQ(psp_load_u16(MONSTER + EM75_MONSTER_EFFECT_COUNTDOWN), want) << r;
  }
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_DRAWN), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_KEEP_PIECES), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATUS), 3u);
}

// The entry passes straight into the reset, so its log is the same five calls. The rest makes them
// too and adds the change to (0, 1) last, after the reset has finished.
TEST_F(StateResetTest, TheEntryAndTheRestRunTheReset) {
  set_kind(75);
  run(em::em75_state_reset_entry::address);
  EXPECT_EQ(log, (Log{{"bit", 4}, {"bit", 6}, {"kind motion", 1}, {"hp", 0}, {"random16", 0}}));
  run(em::em75_reset_and_rest::address);
  EXPECT_EQ(log, (Log{{"bit", 4}, {"bit", 6}, {"kind motion", 1}, {"hp", 0}, {"random16", 0}, change(0, 1, 0)}));
}

}  // namespace
