/*
 * Runs guest routines by address against an actor laid out in emulated memory and checks what they
 * leave behind. A test pokes actor fields by byte offset, swaps the routines called from the one
 * under test for fakes that append to a shared event log, and runs it. It then compares the
 * drained log, the result registers and the memory written. Because the log keeps call order, the
 * expected lists fix the sequence of calls as well as their arguments. Fakes also check arguments
 * that can be read just during the call.
 */
#include <cmath>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Tracked by two tests as the hand-over that ends motions 1 and 51 and the recovery; motion 52
// ends in entity_enter_action_0_2 instead.
constexpr u32 ENTER_0_1 = 0x09b27728;

class ResidentCMethodsTest : public ResidentTest {
 protected:
  // Serves as an identity: the fakes compare a0 with it, and the tests store nothing there.
  static constexpr u32 MODEL = 0x08D40000;
  static constexpr u32 LIST = 0x08D40100;
  // Sixteen entries of 16 bytes; byte 3 of an entry is the alpha that the part tests read back.
  static constexpr u32 DRAWN = 0x08D50000;

  // Runs a part visibility routine on a faked record of count parts and returns their alpha bytes
  // in list order. The result is empty for count 0 and stops at 16, the number of entries
  // prepared.
  std::vector<u32> parts(u32 address, u32 record, u32 count) {
    put32(80, MODEL);
    put32(88, DRAWN);
    fake_fn(ge::model_record_byte16::address, [this, record, count] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), kit::sext16(record));
      reg(R_V0) = count;
    });
    fake_fn(ge::model_record_entry_address::address, [this, record] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), kit::sext16(record));
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    // The list is reversed, so position 2 names drawn entry 13; a routine that indexed by position
    // instead of by list byte would change the wrong entry. The 0x77 fill differs from both
    // expected alphas, 200 and 0, and so marks an entry that was not written.
    for (u32 i = 0; i < 16; ++i) {
      psp_store_u8(LIST + i, 15 - i);
      psp_store_u8(DRAWN + 16 * i + 3, 0x77);
    }
    reg(R_A0) = ACTOR;
    // The upper half is junk: the routine has to narrow the group to 16 bits, so 0xABCD0005 must
    // reach both fakes as 5.
    reg(R_A1) = 0xABCD0000 | record;
    run(address);
    std::vector<u32> a;
    // Undoes the reversal, so element p of the result belongs to list position p.
    for (u32 p = 0; p < count && p < 16; ++p) a.push_back(psp_load_u8(DRAWN + 16 * (15 - p) + 3));
    return a;
  }
};

TEST_F(ResidentCMethodsTest, DestructorStateTestAndEmptyMethods) {
  // Reads the word at offset 0 at the moment of the call, which proves the vtable is stored before
  // the base destructor runs.
  fake_fn(gt::actor_base_destructor::address, [this] { log("base " + hex(reg(R_A0)) + " vt " + hex(u32_at(0))); });
  logged(ge::empty_leaf_0886454c::address, "delete", {R_A0});
  reg(R_A0) = ACTOR;
  reg(R_A1) = 2;
  run(gt::resident_c_destroy::address);
  EXPECT_EQ(take(), (Events{"base 8c00000 vt 89bca4c", "delete 8c00000"}));
  EXPECT_EQ(reg(R_V0), ACTOR);
  // A null actor makes no calls and returns 0, where a real one returns its own address.
  reg(R_A0) = 0;
  run(gt::resident_c_destroy::address);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(reg(R_V0), 0u);
  struct Case {
    u32 kind, air, mark, state, want;
  };
  // Kinds 86 and 48 pass unless air is 2, mark is set or state is 2. State 0xFF passes like 0 and
  // 1, as it would when read as a signed -1.
  for (const Case c : {Case{86, 0, 0, 1, 1}, Case{48, 0, 0, 0xFF, 1}, Case{86, 0, 0, 2, 0}, Case{86, 2, 0, 0, 0},
                       Case{86, 1, 0, 0, 1}, Case{48, 0, 1, 0, 0}, Case{87, 0, 0, 0, 0}, Case{49, 0, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.air << " " << c.mark << " " << c.state);
    put8(488, c.kind);
    put8(640, c.air);
    put8(1555, c.mark);
    put8(1401, c.state);
    step(gt::resident_c_state_test::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
  // These two run by raw address; the empty log shows that they reach none of the logged
  // functions.
  step(0x09b1d300);
  step(0x09b1d370);
  EXPECT_TRUE(take().empty());
}

TEST_F(ResidentCMethodsTest, PeriodicEffectByKind) {
  struct Case {
    u32 kind;
    f32 y, z, size;
  };
  // Kind 12 lies outside both groups yet still spawns, with a zero offset and size 0.
  for (const Case c : {Case{73, 40, 90, 1}, Case{66, 40, 90, 1}, Case{87, 50, 100, 2}, Case{67, 50, 100, 2},
                       Case{86, 50, 100, 2}, Case{48, 50, 100, 2}, Case{12, 0, 0, 0}}) {
    SCOPED_TRACE(c.kind);
    put8(488, c.kind);
    // 0 and 120 are multiples of 60 and spawn; 61 leaves 1 and must stay silent.
    for (u32 counter : {0u, 120u, 61u}) {
      events.clear();
      frame(counter);
      fake_fn(gs::spawn_class06_at_position::address, [this, c] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The offset vector lies in the routine's own 32-byte stack frame, so it has to be checked
        // inside the fake, while that frame is still live.
        EXPECT_EQ(reg(R_A3), STACK_TOP - 32 + 16);
        EXPECT_EQ(psp_load_float(reg(R_A3)), 0.0f);
        EXPECT_EQ(psp_load_float(reg(R_A3) + 4), c.y);
        EXPECT_EQ(psp_load_float(reg(R_A3) + 8), c.z);
        EXPECT_EQ(guest_regs.f[12], c.size);
        log("spawn " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      });
      step(gt::resident_c_periodic_effect::address);
      EXPECT_EQ(take(), counter % 60 == 0 ? Events{"spawn 3 1f"} : Events{});
    }
  }
}

TEST_F(ResidentCMethodsTest, KindSetupAndAttachments) {
  track(gt::actor_kind_setup_virtual_calls::address, "kind_setup");
  struct Case {
    u32 kind, stage, reached;
    bool rearmed;
  };
  // Being ahead is not enough: stage 1 over reached 0 keeps the old value, while 2 over 1 and 3
  // over 0 rearm. Equal values, 2 and 2, do not, and kind 48 is left alone even at stage 5.
  for (const Case c : {Case{67, 2, 1, true}, Case{87, 3, 0, true}, Case{87, 1, 0, false}, Case{67, 2, 2, false},
                       Case{48, 5, 0, false}}) {
    SCOPED_TRACE(c.kind);
    put8(488, c.kind);
    put8(1426, c.stage);
    put8(2043, c.reached);
    // A marker other than 1800, so an untouched timer can be told from a rearmed one.
    put16(1360, 7);
    step(gt::resident_c_kind_setup::address);
    EXPECT_EQ(take(), (Events{"kind_setup"}));
    EXPECT_EQ(u16_at(1360), c.rearmed ? 1800u : 7u);
  }
  logged(gs::spawn_class01_on_entity::address, "class01", {R_A0, R_A1, R_A2});
  logged(gs::spawn_class1f_on_entity::address, "class1f", {R_A0});
  for (u32 kind : {48u, 86u, 67u, 87u, 73u, 66u}) {
    SCOPED_TRACE(kind);
    put8(488, kind);
    reg(R_A0) = ACTOR;
    // Must arrive unchanged as the third argument of class01; kinds 73 and 66 get that effect
    // without class1f.
    reg(R_A2) = 0x99;
    run(gt::resident_c_attach_effects::address);
    Events want{"class01 8c00000 0 99"};
    if (kind != 73 && kind != 66) want.push_back("class1f 8c00000");
    EXPECT_EQ(take(), want);
  }
}

TEST_F(ResidentCMethodsTest, PartDisplayKinds86And48) {
  // F is the actor's fade byte at 560, which shown parts copy; H is a part forced to 0.
  constexpr u32 F = 200, H = 0;
  put8(560, 200);
  struct Case {
    u32 kind, record, state, a, b;
    std::vector<u32> want;
  };
  // In record 5, kind 48 hides parts 1 and 4, while kind 86 goes by state: 0 and 0xFF hide 2 and
  // 4, 2 and 7 hide 1 and 3. In record 0, kind 86 goes by which of a and b are nonzero, so a = 3
  // alone hides 1 and 4. Record 2 ignores these bytes and hides nothing.
  const Case cases[] = {
      {48, 5, 1, 0, 0, {F, H, F, F, H, F, F}},   {86, 5, 0, 0, 0, {F, F, H, F, H, F, F}},
      {86, 5, 0xFF, 0, 0, {F, F, H, F, H, F, F}}, {86, 5, 2, 0, 0, {F, H, F, H, F, F, F}},
      {86, 5, 7, 0, 0, {F, H, F, H, F, F, F}},   {86, 0, 0, 3, 0, {F, H, F, F, H, F, F}},
      {86, 0, 0, 0, 2, {F, F, H, H, F, F, F}},   {86, 0, 0, 1, 1, {F, F, F, H, H, F, F}},
      {48, 2, 9, 9, 9, {F, F, F, F, F, F, F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " r" << c.record << " s" << c.state << " " << c.a << c.b);
    put8(488, c.kind);
    put8(1401, c.state);
    put8(1458, c.a);
    put8(1450, c.b);
    EXPECT_EQ(parts(gt::resident_c_part_visibility::address, c.record, 7), c.want);
  }
  EXPECT_TRUE(parts(gt::resident_c_part_visibility::address, 5, 0).empty());
  // The helper has just refilled the entries, so 0x77 throughout means that a count of 0 writes
  // nothing.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(DRAWN + 16 * i + 3), 0x77u);
  put8(488, 73);  // not one of the groups: not even the copy
  parts(gt::resident_c_part_visibility::address, 5, 7);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(DRAWN + 16 * i + 3), 0x77u);
  put8(488, 48);
  // With a fade of 0 the copied alpha is 0 too, so shown and hidden parts must come out alike.
  put8(560, 0);
  for (u32 a : parts(gt::resident_c_part_visibility::address, 5, 7)) EXPECT_EQ(a, 0u);
}

TEST_F(ResidentCMethodsTest, PartDisplayKinds87And67) {
  constexpr u32 F = 200, H = 0;
  put8(560, 200);
  const u32 blocks[8] = {0x09b1d618, 0x09b1d640, 0x09b1d660, 0x09b1d664,
                         0x09b1d674, 0x09b1d678, 0x09b1d688, 0x09b1d69c};
  // The routine jumps through this guest table by position, so the test has to fill it first.
  // Positions 8 and 9 lie beyond its eight slots and keep the copied alpha.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09C0E4D8 + 4 * i, blocks[i]);
  struct Case {
    u32 raised, a, b;
    std::vector<u32> want;  // ten entries of record 0
  };
  // Traced for {0, 1, 0}: position 1 is hidden outside the raised mode and 2 by A, 6 shows because
  // A is set, 7 is hidden because B is 0, and 0 and 4 show for the same reason.
  const Case cases[] = {
      // 0: hidden in the raised mode, then B; 1: hidden outside it, then B (i != 0); 2: A; 3, 5: always;
      // 4: B; 6: A == 0; 7: B == 0; 8, 9: kept.
      {0, 0, 0, {F, H, F, H, F, H, H, H, F, F}},
      {1, 0, 0, {H, F, F, H, F, H, H, H, F, F}},
      {0, 1, 0, {F, H, H, H, F, H, F, H, F, F}},
      {0, 0, 1, {H, H, F, H, H, H, H, F, F, F}},
      {1, 1, 1, {H, H, H, H, H, H, F, F, F, F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raised << c.a << c.b);
    put8(488, 87);
    put32(1592, c.raised ? 0x20 : 0);
    put8(1458, c.a);
    put8(1450, c.b);
    EXPECT_EQ(parts(gt::resident_c_part_visibility::address, 0, 10), c.want);
  }
  // The case blocks that compare with the counts give way to position: with the table reversed,
  // block 0x09b1d618 at position 1 tests A, block 0x09b1d640 at position 0 tests A too.
  psp_store_u32(0x09C0E4D8 + 4 * 0, blocks[1]);
  psp_store_u32(0x09C0E4D8 + 4 * 1, blocks[0]);
  put32(1592, 0x20);
  put8(1458, 1);
  put8(1450, 0);
  // In the raised mode the block now at position 1 hides by the mode itself; the one at position 0
  // passes its mode test and hides because A is 1.
  EXPECT_EQ(parts(gt::resident_c_part_visibility::address, 0, 2), (std::vector<u32>{H, H}));
  put32(1592, 0);
  put8(1458, 0);
  // Outside the raised mode the roles swap: position 0 is hidden by the mode, and position 1 falls
  // through to A, which is 0, and shows.
  EXPECT_EQ(parts(gt::resident_c_part_visibility::address, 0, 2), (std::vector<u32>{H, F}));
  put8(1458, 1);  // block 0x09b1d618 at position 1 tests A, not B
  EXPECT_EQ(parts(gt::resident_c_part_visibility::address, 0, 2), (std::vector<u32>{H, H}));
  // Record 3: only the variant's entry, before the stage reaches 2.
  put8(488, 67);
  struct Record3 {
    u32 variant, stage;
    std::vector<u32> want;
  };
  // Variant 2 leaves position 2 showing at stage 1 and nothing at stage 2. 0xFFFF matches no
  // position, so the whole record is hidden.
  for (const Record3& r : {Record3{2, 1, {H, H, F, H}}, Record3{2, 2, {H, H, H, H}}, Record3{0, 0, {F, H, H, H}},
                           Record3{0xFFFF, 0, {H, H, H, H}}}) {
    SCOPED_TRACE(r.variant);
    put16(1198, r.variant);
    put8(1426, r.stage);
    EXPECT_EQ(parts(gt::resident_c_part_visibility::address, 3, 4), r.want);
  }
  // Record 1 takes the plain copy, although the variant is still 0xFFFF from the last case.
  EXPECT_EQ(parts(gt::resident_c_part_visibility::address, 1, 3), (std::vector<u32>{F, F, F}));
}

TEST_F(ResidentCMethodsTest, TransitionRatioAndJointPose) {
  struct Ratio {
    u32 raised, count;
    f32 want;
  };
  // Raised divides the count by 5 (2 gives 0.4); otherwise it is multiplied by 0.125 (2 gives
  // 0.25). The count is signed and the ratio is not clamped at 0: 0xFFFF is -1 and gives -0.125.
  for (const Ratio r : {Ratio{1, 5, 1.0f}, Ratio{1, 2, 0.4f}, Ratio{0, 8, 1.0f}, Ratio{0, 2, 0.25f},
                        Ratio{0, 0xFFFF, -0.125f}}) {
    put32(1592, r.raised ? 0x21 : 1);
    put16(2010, r.count);
    step(gt::resident_c_transition_ratio::address);
    EXPECT_EQ(guest_regs.f[0], r.want);
    EXPECT_EQ(reg(R_V1), kit::sext16(r.count));
    // The leftover registers are checked too: v0 holds the bits of the divisor or factor used, and
    // v1 the sign-extended count.
    EXPECT_EQ(reg(R_V0), std::bit_cast<u32>(r.raised ? 5.0f : 0.125f));
  }
  constexpr u32 JOINTS = 0x08DA0000;
  put32(400, JOINTS);
  fake_fn(ge::model_joint_set_scale::address, [this] {
    log("scale " + hex((reg(R_A0) - JOINTS) / 592) + " " + fstr(guest_regs.f[12]) + " " + fstr(guest_regs.f[13]) + " " +
        fstr(guest_regs.f[14]));
  });
  fake_fn(ge::model_joint_at::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    log("joint " + str(reg(R_A1)));
    // Returns joints 0x10000 above the array at offset 400, so the matrix checks pass only if the
    // routine writes through the returned pointer.
    reg(R_V0) = JOINTS + 0x10000 + 592 * reg(R_A1);
  });
  struct Pose {
    u32 kind, raised, count;
    const char* scale;
    f32 degrees;
  };
  // Just the end points are tried. Raised runs from flat at count 0 to bent at 5; otherwise the
  // way is reversed, bent at 0 and flat at 8, which matches the two ratio scales above.
  const Pose poses[] = {
      {67, 1, 0, "1 1 1", 0.0f},        {87, 1, 5, "0.9 0.85 0.75", 170.0f},
      {87, 0, 0, "0.9 0.85 0.75", 170.0f}, {67, 0, 8, "1 1 1", 0.0f},
  };
  for (const Pose& p : poses) {
    SCOPED_TRACE(testing::Message() << p.kind << " " << p.raised << " " << p.count);
    events.clear();
    put8(488, p.kind);
    put32(1592, p.raised ? 0x20 : 0);
    put16(2010, p.count);
    step(gt::resident_c_joint_pose::address);
    EXPECT_EQ(take(), (Events{std::string("scale 6 ") + p.scale, std::string("scale a ") + p.scale, "joint 6",
                              "joint 10"}));
    // 170 degrees is about 2.967 radians. The expected matrix, at joint + 336 with 16-byte rows,
    // is a rotation about X, and its sine and cosine terms are compared with a tolerance.
    const f32 theta = p.degrees / 360.0f * 6.2831855f;
    for (u32 j : {6u, 10u}) {
      const u32 m = JOINTS + 0x10000 + 592 * j + 336;
      EXPECT_EQ(psp_load_float(m), 1.0f);
      EXPECT_EQ(psp_load_float(m + 4), 0.0f);
      EXPECT_NEAR(psp_load_float(m + 20), std::cos(theta), 1e-5);
      EXPECT_NEAR(psp_load_float(m + 24), std::sin(theta), 1e-5);
      EXPECT_NEAR(psp_load_float(m + 36), -std::sin(theta), 1e-5);
      EXPECT_NEAR(psp_load_float(m + 40), std::cos(theta), 1e-5);
      EXPECT_EQ(psp_load_float(m + 16), 0.0f);
      EXPECT_EQ(psp_load_float(m + 32), 0.0f);
    }
  }
  put8(488, 48);
  step(gt::resident_c_joint_pose::address);
  EXPECT_TRUE(take().empty());
}

TEST_F(ResidentCMethodsTest, OneMotionActions) {
  track(ENTER_0_1, "enter_0_1");
  track(gt::entity_enter_action_0_2::address, "enter_0_2");
  struct Member {
    u32 address, motion;
    const char* ending;
  };
  // Each routine is driven through its whole life: step 0 starts the motion, step 1 waits while it
  // plays and then hands over once, and step 2 does nothing.
  for (const Member m : {Member{gt::resident_c_motion_1_then_idle::address, 1, "enter_0_1"},
                         Member{gt::resident_c_motion_51_then_idle::address, 51, "enter_0_1"},
                         Member{gt::resident_c_motion_52_then_action_0_2::address, 52, "enter_0_2"}}) {
    SCOPED_TRACE(m.motion);
    events.clear();
    set_step(0);
    step(m.address);
    EXPECT_EQ(take(), (Events{"motion " + str(m.motion) + " 0 0"}));
    EXPECT_EQ(step_byte(), 1u);
    playing(true);
    step(m.address);
    EXPECT_TRUE(take().empty());
    playing(false);
    step(m.address);
    EXPECT_EQ(take(), (Events{m.ending}));
    EXPECT_EQ(step_byte(), 2u);
    step(m.address);
    EXPECT_TRUE(take().empty());
  }
}

TEST_F(ResidentCMethodsTest, RecoveryGrantsAndEmits) {
  track(ENTER_0_1, "enter_0_1");
  logged(gt::actor_set_byte_975::address, "975", {R_A1});
  logged(gt::actor_add_hp_clamped::address, "hp", {R_A0, R_A1});
  logged(gt::actor_add_clamped_1172::address, "1172", {R_A0, R_A1});
  track(gt::actor_clear_bytes_1324_1352::address, "clear_1324");
  logged(gt::actor_emit_object_and_sound::address, "emit", {R_A0, R_A1, R_A2});
  const u32 a = gt::resident_c_recover_then_idle::address;
  auto call_with = [&](u32 s, u32 grant) {
    events.clear();
    set_step(s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = grant;
    run(a);
    return take();
  };
  put8(488, 48);
  EXPECT_EQ(call_with(0, 1), (Events{"975 3", "motion 55 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  playing(true);
  // The 975 call is repeated while the motion plays, not just at its start.
  EXPECT_EQ(call_with(1, 1), (Events{"975 3"}));
  playing(false);
  put32(1188, 0x4321);
  struct Grant {
    u32 max_hp, grant;
    Events ending;
  };
  // The hp grant is max_hp / 20 in whole numbers: 20 gives 1, 19 gives 0 and 1000 gives 50, logged
  // in hex as 32. It is made for a grant argument of exactly 1; with 0 or 2 the emission and the
  // hand-over still follow.
  for (const Grant& g : {Grant{20, 1, {"hp 8c00000 1", "1172 8c00000 4321", "clear_1324"}},
                        Grant{19, 1, {"hp 8c00000 0", "1172 8c00000 4321", "clear_1324"}},
                        Grant{1000, 1, {"hp 8c00000 32", "1172 8c00000 4321", "clear_1324"}},
                        Grant{1000, 2, {}}, Grant{1000, 0, {}}}) {
    SCOPED_TRACE(testing::Message() << g.max_hp << " " << g.grant);
    put16(1054, g.max_hp);
    Events want{"975 3"};
    want.insert(want.end(), g.ending.begin(), g.ending.end());
    want.push_back("emit 8c00000 8c00200 0");
    want.push_back("enter_0_1");
    EXPECT_EQ(call_with(1, g.grant), want);
    EXPECT_EQ(step_byte(), 2u);
  }
  // Kind 67 hands over at the end of the motion without emitting.
  put8(488, 67);
  EXPECT_EQ(call_with(1, 0), (Events{"975 3", "enter_0_1"}));
  put8(488, 73);
  // For kind 73 the hand-over comes before the 975 call, and it happens even at step 2.
  EXPECT_EQ(call_with(2, 0), (Events{"enter_0_1", "975 3"}));
}

}  // namespace
