// The effect cluster's run handler: the lifetime, the hidden slots, the owner-driven variants and
// their sounds, and the element loop's counters, curves, movement blocks, spin and slots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, JOINT = 0x08D20000, LIFETIMES = 0x08D30000;
constexpr u32 WORK_AREA = 0x08B00000, GAME_STATE = 0x08B80000, SOUNDS = 0x08BC0000, SLOT = 0x08E00000;
constexpr u32 SCALE_CURVE = 0x08D31000, ALPHA_CURVE = 0x08D32000, COLOUR_CURVE = 0x08D33000;
// The movement block that leaves an element's position as it was. SetUp installs it for every
// variant, so a test that wants movement replaces its variant's entry in the table at 0x09CFB490.
constexpr u32 MOVE_NONE = 0x09cb5eac;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Sign-extends the halfword, so a waiting counter stored as 0xFFFC reads back as -4 and not as
// 65532.
s32 half(u32 a) { return static_cast<s16>(psp_load_u16(a)); }
u32 element(u32 i) { return OBJECT + 96 + 96 * i; }

// The handler runs against hand-filled guest memory, and the engine functions it calls are
// replaced by fakes. The fakes check the fixed arguments and append the varying ones to the
// vectors below. Those records pile up from frame to frame, so a test that looks at one frame
// alone clears them first.
class EffectClusterRunTest : public ManagedObjectsTest {
 protected:
  struct Curve {
    u32 curve;
    f32 time;
    u32 out;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(OBJECT + 32, 0x29000001);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 72, 1);
    for (u32 k = 0; k < 4; ++k) st(OBJECT + 16 + 4 * k, 10.0f * (k + 1));
    // Six handler records, 16 bytes apart, each marked with the low half of its own address.
    // state_word(OBJECT, 0) then tells which state was installed, such as 0x8070 after a lifetime
    // end and 0x80B0 after variant 8 ends.
    for (u32 h = 0x09CF8070; h <= 0x09CF80C0; h += 16) put_handler(h, h & 0xFFFF);
    // The variants start out with no lifetime (1000), one shared table of element lifetimes and no
    // movement. Halfword tables are indexed by 2 * variant and pointer tables by 4 * variant,
    // which is where the offsets + 6 and + 12 for variant 3 come from.
    for (u32 v = 0; v < 18; ++v) {
      psp_store_u16(0x09CF7F48 + 2 * v, 1000);
      psp_store_u32(0x09CF8008 + 4 * v, LIFETIMES);
      psp_store_u32(0x09CFB490 + 4 * v, MOVE_NONE);
    }
    for (u32 t = 0; t < 8; ++t) psp_store_u16(LIFETIMES + 2 * t, 10);
    psp_store_u32(0x09CF7D28, SCALE_CURVE);
    psp_store_u32(0x09CF7D28 + 4, ALPHA_CURVE);
    psp_store_u32(0x09CF7DF8, COLOUR_CURVE);
    // Hands out the queued draws in order and 0 once they run out. The count goes up even then, so
    // a test can check exactly how many draws a frame made.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      reg(R_V0) = drawn < draws.size() ? draws[drawn] : 0;
      ++drawn;
    });
    fake_fn(eb::key_lerp_vec2::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      scales.push_back({reg(R_A1), guest_regs.f[12], reg(R_A2)});
    });
    // The three-component lookup shares its list with the two-component one. Its output address is
    // recorded one too high, and since the real address is a multiple of 4, the odd value tells
    // the two apart: element(0) + 49 against element(0) + 48.
    fake_fn(eb::key_lerp_vec3::address, [this] { scales.push_back({reg(R_A1), guest_regs.f[12], reg(R_A2) + 1}); });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      alphas.push_back({reg(R_A1), guest_regs.f[12], reg(R_A2)});
      st(reg(R_A2), 0.5f);
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      colours.push_back({reg(R_A1), static_cast<f32>(static_cast<s32>(reg(R_A2))), reg(R_A3)});
      psp_store_u32(reg(R_A3), 0x11223344);
    });
    fake_fn(gs::entity_sound_request::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_T0), 1u);
      // Packs the sound into the low half and the t1 argument into the high half. The effect
      // sounds below are packed the other way round, with the bank on top.
      owner_sounds.push_back(reg(R_A1) | reg(R_T1) << 16);
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_T0), 96u);
      EXPECT_EQ(reg(R_T1), 0x29u);
      EXPECT_EQ(reg(R_T2), OBJECT + 16);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u32(reg(R_SP) + 4 * k), 0u);
      effect_sounds.push_back(reg(R_A1) << 16 | reg(R_A2));
    });
    fake_fn(eb::random_signed_float::address, [] { guest_regs.f[0] = 0.5f; });
    for (u32 k = 0; k < 16; ++k) st(JOINT + 4 * k, 0.0f);
    st(JOINT, 1.0f);  // row 0 along +x
    st(JOINT + 48, 100.0f);
    st(JOINT + 52, 200.0f);
    st(JOINT + 56, 300.0f);
    fake_fn(eb::actor_joint_plus208::address, [] { guest_regs.r[R_V0] = JOINT; });
  }
  void run_frame() {
    reg(R_A0) = OBJECT;
    run(gs::class29_run::address);
  }
  // Gives the variant one element with a visible slot. The slot flags start at 3, so bit 4 is set
  // only if a frame hid the slot, and the two low bits show whether the other flags survived. The
  // age at +56, the owner state at +43 and the angles are left alone, so a loop that calls this
  // again has to reset whichever of them it depends on.
  void one_element(u32 variant, u32 type, s32 counter) {
    psp_store_u8(OBJECT + 36, variant);
    psp_store_u16(0x09CF7F20 + 2 * variant, 1);
    psp_store_u8(element(0) + 4, type);
    psp_store_u16(element(0) + 68, static_cast<u32>(counter));
    psp_store_u32(element(0), SLOT);
    psp_store_u32(SLOT + 4, 3);
  }
  std::vector<u32> draws;
  u32 drawn = 0;
  std::vector<Curve> scales, alphas, colours;
  std::vector<u32> owner_sounds, effect_sounds;
  u32 level = 0, starts = 0;
};

TEST_F(EffectClusterRunTest, LifetimeEndsTheObjectAfterItsLastFrame) {
  one_element(3, 0, 0);
  // Variant 3's entry lies 2 * 3 = 6 bytes in. The age is raised before it is compared: with a
  // limit of 3 and a stored age of 2, the first frame reaches 3 and runs, the second reaches 4 and
  // ends the object.
  psp_store_u16(0x09CF7F48 + 6, 3);
  psp_store_u32(OBJECT + 72, 0x11);
  psp_store_u16(OBJECT + 56, 2);
  run_frame();  // age 3: still running
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(state_word(OBJECT, 0), 0u);
  run_frame();  // age 4
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x8070u);
  EXPECT_EQ(half(OBJECT + 56), 4);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u);  // not even hidden: the frame stops first
  // 1000 is no lifetime at all.
  psp_store_u16(0x09CF7F48 + 6, 1000);
  psp_store_u16(OBJECT + 56, 5000);
  run_frame();
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
}

TEST_F(EffectClusterRunTest, WaitingElementShowsOnItsFirstFrame) {
  one_element(3, 1, -3);
  psp_store_u16(0x09CF7F70 + 6, 0);
  psp_store_u16(0x09CF7F98 + 6, 0xFFFF);  // the type 1 makes it entry 0
  // The spin is placed just below the 16-bit wrap. After four frames it has moved by a single
  // step, which shows that the three waiting frames don't turn the element.
  psp_store_u16(element(0) + 74, 0xFFF0);
  psp_store_u16(element(0) + 80, 0x20);
  psp_store_u16(element(0) + 76, 3);
  for (u32 frame = 1; frame <= 3; ++frame) {
    run_frame();
    EXPECT_EQ(psp_load_u32(SLOT + 4) & 4, 4u) << frame;
  }
  EXPECT_TRUE(scales.empty());
  psp_store_u8(element(0) + 6, 0);  // alpha over white
  run_frame();
  EXPECT_EQ(half(element(0) + 68), 1);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 3u & ~4u);
  EXPECT_EQ(ld(SLOT + 16), 0.0f);  // the element's own position, untouched by "none"
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_EQ(scales[0].curve, ALPHA_CURVE);  // entry 0 + type 1
  EXPECT_EQ(scales[0].time, 1.0f);
  EXPECT_EQ(scales[0].out, element(0) + 48 + 1);  // the three-component curve
  ASSERT_EQ(alphas.size(), 1u);
  EXPECT_EQ(psp_load_u32(element(0) + 32), 0x7FFFFFFFu);  // trunc(0.5 * 255) = 127 in the top byte
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x0010u);      // 0xFFF0 + 0x20, wrapping
  EXPECT_EQ(psp_load_u16(element(0) + 70), 3u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
}

TEST_F(EffectClusterRunTest, FinishedElementStaysHiddenAndColourCurve) {
  one_element(4, 0, 10);
  // The bytes at +6 and +7 choose the lookups: +6 set means the colour curve in place of alpha
  // over white, and +7 set means the two-component scale curve in place of the three-component
  // one.
  psp_store_u8(element(0) + 6, 1);
  psp_store_u8(element(0) + 7, 1);
  run_frame();  // 11 > L = 10: nothing but the count
  EXPECT_TRUE(scales.empty());
  EXPECT_EQ(psp_load_u32(SLOT + 4) & 4, 4u);
  psp_store_u16(element(0) + 68, 4);
  run_frame();
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0].curve, COLOUR_CURVE);
  EXPECT_EQ(colours[0].time, 5.0f);
  EXPECT_EQ(scales[0].out, element(0) + 48);  // the two-component curve
  EXPECT_EQ(psp_load_u32(element(0) + 32), 0x11223344u);
  EXPECT_TRUE(alphas.empty());
}

// The curve entries by variant: a base per variant, moved on by the type, the sub-variant or
// both; the alpha curve over white is the entry after the scale's.
TEST_F(EffectClusterRunTest, CurveEntriesByVariant) {
  struct Case {
    u32 variant, type, scale, colour;
  };
  const Case CASES[] = {{16, 2, 15, 25}, {11, 1, 10, 28}, {11, 0, 10, 22}, {9, 2, 10, 23}, {6, 2, 10, 23}, {4, 2, 12, 22}};
  // Each entry holds an address whose low part is its own index, so a wrong index shows directly
  // in a failure. With bases 10 and 20, variant 16 with type 2 and sub-variant 3 must read scale
  // entry 10 + 2 + 3 = 15 and colour entry 25, while variant 4 adds the type alone and reads 12
  // and 22.
  for (u32 k = 0; k < 48; ++k) psp_store_u32(0x09CF7D28 + 4 * k, 0x08D40000 + k);
  for (u32 k = 0; k < 40; ++k) psp_store_u32(0x09CF7DF8 + 4 * k, 0x08D50000 + k);
  psp_store_u8(OBJECT + 42, 3);  // the sub-variant
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 10 + c.type);
    psp_store_u16(0x09CF7F70 + 2 * c.variant, 10);
    psp_store_u16(0x09CF7F98 + 2 * c.variant, 20);
    for (const u32 coloured : {1u, 0u}) {
      one_element(c.variant, c.type, 0);
      psp_store_u8(element(0) + 6, coloured);
      psp_store_u8(element(0) + 7, 0);
      psp_store_u16(OBJECT + 56, 0);
      psp_store_u16(element(0) + 72, 0x100);  // the yaw turns by its step every frame
      psp_store_u16(element(0) + 78, 0x20);
      scales.clear();
      alphas.clear();
      colours.clear();
      run_frame();
      EXPECT_EQ(psp_load_u16(element(0) + 72), 0x120u);
      ASSERT_EQ(scales.size(), 1u);
      EXPECT_EQ(scales[0].curve, 0x08D40000u + c.scale);
      if (coloured == 1) {
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_EQ(colours[0].curve, 0x08D50000u + c.colour);
      } else {
        ASSERT_EQ(alphas.size(), 1u);
        EXPECT_EQ(alphas[0].curve, 0x08D40000u + c.scale + 1);
      }
    }
  }
}

// Variant 1's elements start on their first frame at the owner's point 10 with a random spin;
// type 2 also takes a spin step of 2731 / its lifetime entry, its sign from the next draw.
TEST_F(EffectClusterRunTest, VariantOneStartsAtPointTenWithARandomSpin) {
  fake_fn(eb::byte46_kind_switch::address, [] { guest_regs.r[R_V0] = 0; });
  fake_fn(eb::model_joint_position_get::address, [] {
    EXPECT_EQ(guest_regs.r[R_A2], 10u);
    for (u32 k = 0; k < 3; ++k) st(guest_regs.r[R_A1] + 4 * k, 1.0f + k);
  });
  psp_store_u16(0x09CF6E40 + 4, 100);  // type 2: 2731 / 100 = 27
  for (const u32 sign : {0u, 1u}) {
    SCOPED_TRACE(sign);
    one_element(1, 2, 0);
    psp_store_u16(OBJECT + 56, 5);
    psp_store_u16(element(0) + 74, 0x7777);
    psp_store_u16(element(0) + 80, 0x7777);
    // The order of the draws matters: the first becomes the spin, the second gives only the sign.
    // The spin ends at 0x1234 + 27 = 0x124F for sign 0 and at 0x1234 - 27 = 0x1219 for sign 1.
    draws = {0x1234, sign};
    drawn = 0;
    run_frame();
    const u16 step = sign != 0 ? static_cast<u16>(-27) : 27;
    EXPECT_EQ(psp_load_u16(element(0) + 80), step);
    EXPECT_EQ(psp_load_u16(element(0) + 74), static_cast<u16>(0x1234 + step));  // the spin, then its step
  }
}

// Variant 10's type-0 elements come back past their lifetime (plus the element's extra) as the
// tabled type, waiting, rising at 15.0 with the full scale curve and a random spin.
TEST_F(EffectClusterRunTest, VariantTenRespawnsItsFirstTypeAsAnother) {
  one_element(10, 0, 0);
  // This and the wait below are entry 6 of the type table at 0x09CF7650 and of the delay table at
  // 0x09CF7660, the same tables the set-up handler reads. Element 0 therefore comes back with the
  // values of entry 6.
  psp_store_u8(0x09CF7656, 1);      // the new type
  psp_store_u16(0x09CF766C, 5);     // its wait
  psp_store_u16(OBJECT + 56, 20);   // age 21, past 10 + 0
  psp_store_u8(element(0) + 7, 1);
  psp_store_u16(element(0) + 74, 0x7777);
  draws = {0x2222};
  drawn = 0;
  run_frame();
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(psp_load_u8(element(0) + 4), 1u);
  EXPECT_EQ(half(element(0) + 68), -4);  // -5, then this frame's count
  EXPECT_EQ(psp_load_u8(element(0) + 7), 0u);
  EXPECT_EQ(ld(element(0) + 84), 15.0f);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x2222u);
  EXPECT_EQ(ld(element(0) + 16), 10.0f);  // back at the cluster's point
}

// Variant 15 restarts a lived-out element while the cluster is young: a random type and spin,
// the spin's direction turned by bit 1 of the same draw.
TEST_F(EffectClusterRunTest, VariantFifteenRestartsWithARandomSpin) {
  psp_store_u32(GAME_STATE + 0x6AF14, 1);
  psp_store_u8(OBJECT + 42, 20);
  // Both draws have bit 0 set, so the type is 1 either way, but bit 1 differs: 7 turns the step of
  // 0x10 into -0x10 and 5 leaves it. The whole draw also becomes the spin, which stays exact
  // because the element is waiting again and takes no step.
  for (const u32 r : {0x0007u, 0x0005u}) {
    SCOPED_TRACE(r);
    one_element(15, 0, 10);  // 11 > 10: lived out
    psp_store_u16(OBJECT + 56, 5);
    psp_store_u16(element(0) + 74, 0x7777);
    psp_store_u16(element(0) + 80, 0x10);
    draws = {r};
    drawn = 0;
    run_frame();
    EXPECT_EQ(half(element(0) + 68), -2);
    EXPECT_EQ(psp_load_u8(element(0) + 4), r & 1);
    EXPECT_EQ(psp_load_u16(element(0) + 74), r);
    EXPECT_EQ(half(element(0) + 80), (r & 2) != 0 ? -0x10 : 0x10);
  }
}

TEST_F(EffectClusterRunTest, StopRequestAndVariantOne) {
  one_element(1, 7, 0);
  // Bit 2 is the stop request. Bits 1 and 0x10 are set to see what becomes of them: the end clears
  // 0x10 and keeps the other two, giving 0x03.
  psp_store_u32(OBJECT + 72, 0x13);
  run_frame();
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
  EXPECT_EQ(psp_load_u32(SLOT + 4) & 4, 4u);  // hidden before the variant step
  EXPECT_EQ(state_word(OBJECT, 0), 0x8080u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x03u);
}

TEST_F(EffectClusterRunTest, VariantTwoFollowsTheOwnersLevel) {
  one_element(2, 6, 0);
  // The byte at +43 holds the level of the previous frame. Going from 1 to the faked level 3 is a
  // change, so this frame plays sounds 14 and 18, raises +42 from 4 to 5 and starts the element
  // again.
  psp_store_u8(OBJECT + 43, 1);
  psp_store_u8(OBJECT + 42, 4);
  psp_store_u16(OWNER + 804, 1418);
  u32 level = 3, hold = 1;
  fake_fn(gs::float_atan2_b::address, [] { guest_regs.f[0] = std::atan2(guest_regs.f[12], guest_regs.f[13]); });
  fake_fn(gs::float_sqrt_b::address, [] { guest_regs.f[0] = std::sqrt(guest_regs.f[12]); });
  fake_fn(gt::pc_hold_level_compute::address, [&] { reg(R_V0) = level; });
  fake_fn(gt::pc_action_hold_test::address, [&] {
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = hold;
  });
  psp_store_u8(0x09CF70E0, 7);  // element 0's state-3 type: kept for +42 == 5
  std::vector<u32> starts;
  fake_fn(gs::class29_element_start_a::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), element(0));
    EXPECT_EQ(ld(reg(R_A2) + 48), 100.0f);
    EXPECT_EQ(reg(R_A3), 0u);
    // Records the type at the moment of the call, so a 7 proves that the new type was stored
    // before the start function ran.
    starts.push_back(psp_load_u8(element(0) + 4));
  });
  run_frame();
  EXPECT_EQ(starts, std::vector<u32>{7});
  EXPECT_EQ(owner_sounds, (std::vector<u32>{14 | 10 << 16, 18 | 10 << 16}));
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 5u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 3u);
  EXPECT_EQ(psp_load_u8(element(0) + 4), 7u);  // +42 reached 5 this frame
  EXPECT_EQ(psp_load_u32(SLOT + 4) & 4, 0u);
  // Not holding: the elements still run but no slot is shown.
  owner_sounds.clear();
  hold = 0;
  psp_store_u32(SLOT + 4, 7);
  psp_store_u16(element(0) + 68, 0);
  run_frame();
  EXPECT_TRUE(owner_sounds.empty());
  EXPECT_EQ(half(element(0) + 68), 1);
  EXPECT_EQ(psp_load_u32(SLOT + 4) & 4, 4u);
  // An action outside the list ends it.
  psp_store_u16(OWNER + 804, 1400);
  run_frame();
  EXPECT_EQ(state_word(OBJECT, 0), 0x8090u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
}

TEST_F(EffectClusterRunTest, VariantEightAtItsJointWithTheSkillLevel) {
  one_element(8, 0, 0);
  psp_store_u8(OBJECT + 43, 1);
  psp_store_u16(OWNER + 804, 1401);
  psp_store_u16(OBJECT + 56, 44);
  fake_fn(eb::player_counter_level_sync::address, [] { guest_regs.r[R_V0] = 2; });
  u32 silenced = 0;
  fake_fn(gs::entity_sound_bank_command::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    ++silenced;
  });
  run_frame();  // age 45: the one-shot sound
  EXPECT_EQ(owner_sounds, (std::vector<u32>{29}));
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 2u);
  // The position now comes from the joint's translation, while w keeps the 40 given in SetUp, so
  // only three components are written.
  EXPECT_EQ(ld(OBJECT + 16), 100.0f);
  EXPECT_EQ(ld(OBJECT + 24), 300.0f);
  EXPECT_EQ(ld(OBJECT + 28), 40.0f);
  // Variant 8 doesn't stay alive on action 1425. Its end sends the sound bank command and leaves
  // 255 in +43, which is why the next frame sends the command a second time.
  psp_store_u16(OWNER + 804, 1425);
  run_frame();
  EXPECT_EQ(state_word(OBJECT, 0), 0x80B0u);
  EXPECT_EQ(silenced, 1u);
  run_frame();  // 255 on entry: straight to the end
  EXPECT_EQ(silenced, 2u);
}

TEST_F(EffectClusterRunTest, VariantFifteenEndsOnItsAgeAndRepeatsItsSound) {
  one_element(15, 0, 0);
  // For this variant the sub-variant byte is an age limit in frames: age 20 still runs and age 21
  // ends it. The sound comes on frames 1 and 15, 14 frames apart.
  psp_store_u8(OBJECT + 42, 20);
  psp_store_u32(GAME_STATE + 0x6AF14, 1);  // never silenced
  std::vector<u32> sounded;
  for (u32 frame = 1; frame <= 21; ++frame) {
    effect_sounds.clear();
    run_frame();
    if (!effect_sounds.empty()) {
      sounded.push_back(frame);
      EXPECT_EQ(effect_sounds, std::vector<u32>{6 << 16 | 10});  // bank 6, sound 10
    }
  }
  effect_sounds.clear();
  EXPECT_EQ(sounded, (std::vector<u32>{1, 15}));
  EXPECT_EQ(state_word(OBJECT, 0), 0x80C0u);  // age 21 > 20
  // Silenced: a playing voice is stopped instead.
  psp_store_u32(GAME_STATE + 0x6AF14, 0);
  psp_store_u32(OBJECT + 76, 0);
  psp_store_u16(OBJECT + 56, 0);
  fake_fn(eb::byte46_kind_switch::address, [] { guest_regs.r[R_V0] = 0x101; });
  fake_fn(eb::voice_query_positive::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], SOUNDS);
    EXPECT_EQ(guest_regs.r[R_A1], 6u);
    EXPECT_EQ(guest_regs.r[R_A2], 96u);
    EXPECT_EQ(guest_regs.r[R_A3], 0x29u);
    guest_regs.r[R_V0] = 1;
  });
  u32 stops = 0;
  fake_fn(eb::voice_op_by_t0::address, [&] {
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A2), 96u);
    EXPECT_EQ(reg(R_A3), 0x29u);
    EXPECT_EQ(reg(R_T0), 0u);
    ++stops;
  });
  effect_sounds.clear();
  run_frame();
  EXPECT_EQ(stops, 1u);
  EXPECT_TRUE(effect_sounds.empty());
}

TEST_F(EffectClusterRunTest, DistanceMovementAlongTheJointAxis) {
  one_element(2, 2, 0);
  psp_store_u8(OBJECT + 43, 2);
  psp_store_u8(OBJECT + 42, 0);
  psp_store_u16(OWNER + 804, 1009);
  fake_fn(gs::float_atan2_b::address, [] { guest_regs.f[0] = 0.0f; });
  fake_fn(gs::float_sqrt_b::address, [] { guest_regs.f[0] = 1.0f; });
  fake_fn(gt::pc_hold_level_compute::address, [] { guest_regs.r[R_V0] = 2; });
  fake_fn(gt::pc_action_hold_test::address, [] { guest_regs.r[R_V0] = 1; });
  psp_store_u32(0x09CFB490 + 8, 0x09cb5a44);
  // Variant 2's movement jumps a second time, by element type, through this table of ten blocks.
  // Type 2 takes the third entry, which puts the element 150 back along the joint's row 0: x is
  // 100 - 150 = -50, while y and z are the joint's 200 and 300.
  const u32 distances[10] = {0x09cb5a70, 0x09cb5a7c, 0x09cb5a9c, 0x09cb5ac4, 0x09cb5acc,
                             0x09cb5adc, 0x09cb5ae4, 0x09cb5af8, 0x09cb5b00, 0x09cb5b10};
  for (u32 t = 0; t < 10; ++t) psp_store_u32(0x09CFB468 + 4 * t, distances[t]);
  psp_store_u8(0x09CF7118 + 2, 0x66);
  run_frame();
  EXPECT_EQ(ld(element(0) + 16), 100.0f - 150.0f);
  EXPECT_EQ(ld(element(0) + 20), 200.0f);
  EXPECT_EQ(ld(element(0) + 24), 300.0f);
  EXPECT_EQ(psp_load_u8(element(0) + 35), 0x66u);
  EXPECT_EQ(ld(SLOT + 16), -50.0f);
  // Types 2, 4, 6 and 8 also take the joint's pitch and yaw (both 0 here) as their own.
  psp_store_u16(LIFETIMES + 2 * 8, 10);
  for (const u32 t : {2u, 4u, 6u, 8u}) {
    SCOPED_TRACE(t);
    one_element(2, t, 0);
    psp_store_u8(OBJECT + 43, 2);
    psp_store_u16(element(0) + 70, 0x1234);
    psp_store_u16(element(0) + 72, 0x1234);
    run_frame();
    EXPECT_EQ(psp_load_u16(element(0) + 70), 0u);
    EXPECT_EQ(psp_load_u16(element(0) + 72), 0u);
  }
  // A type-1 element past its lifetime starts over at 1 with a random spin.
  one_element(2, 1, 10);
  psp_store_u8(OBJECT + 43, 2);
  psp_store_u16(element(0) + 74, 0x7777);
  psp_store_u16(element(0) + 80, 0);
  draws = {0x4321};
  drawn = 0;
  run_frame();
  EXPECT_EQ(half(element(0) + 68), 1);
  EXPECT_EQ(psp_load_u16(element(0) + 74), 0x4321u);
}

TEST_F(EffectClusterRunTest, FallingAndRisingMovements) {
  struct Case {
    u32 entry, type;
    f32 rise, y, new_rise;
  };
  // The cases pin down whether a block lowers the rise before or after it moves the element. Block
  // 0x09cb59d0 lowers it first: type 4 goes from 1.0 to 0.5, and y becomes 20.5. Block 0x09cb5cf4
  // moves first: type 2 reaches 20 + 2 = 22, and only then does its rise drop to 2 - 3 = -1. A
  // type that a block doesn't move keeps both values, as type 0 does there.
  const Case CASES[] = {
      {0x09cb59d0, 4, 1.0f, 20.5f, 0.5f}, {0x09cb59d0, 2, 1.0f, 20.7f, 0.7f},
      {0x09cb5cf4, 2, 2.0f, 22.0f, -1.0f}, {0x09cb5cf4, 1, 2.0f, 22.0f, 2.0f},
      {0x09cb5cf4, 0, 2.0f, 20.0f, 2.0f},  {0x09cb5d6c, 3, 2.0f, 21.5f, 1.5f},
      {0x09cb5d6c, 1, 2.0f, 19.5f, -0.5f}, {0x09cb5ddc, 4, 2.0f, 22.0f, 2.0f},
      {0x09cb5ddc, 1, 2.0f, 20.0f, 2.0f},  {0x09cb5cc8, 0, 0.0f, 20.0f + 3.0f * 2.0f, 0.0f},
      {0x09cb5e14, 0, 0.0f, 220.0f, 0.0f},
  };
  st(OBJECT + 60, 2.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry + c.type);
    one_element(3, c.type, 0);
    psp_store_u32(0x09CFB490 + 12, c.entry);
    st(element(0) + 20, 20.0f);
    st(element(0) + 84, c.rise);
    run_frame();
    EXPECT_FLOAT_EQ(ld(element(0) + 20), c.y);
    EXPECT_FLOAT_EQ(ld(element(0) + 84), c.new_rise);
  }
}

TEST_F(EffectClusterRunTest, VariantSevenRestartsAndSkipsRetiredElements) {
  one_element(7, 1, 10);
  // Raised to two after one_element set it to 1. Element 1 has the retired type 255 and must keep
  // its counter of 3, while element 0 goes from 10 to 11, past its lifetime, and is restarted.
  psp_store_u16(0x09CF7F20 + 14, 2);
  psp_store_u8(element(1) + 4, 255);
  psp_store_u16(element(1) + 68, 3);
  fake_fn(eb::actor_id666_matches_record::address, [] { guest_regs.r[R_V0] = 1; });
  fake_fn(eb::actor_action_level_get::address, [] { guest_regs.r[R_V0] = 1; });
  fake_fn(eb::character_joint_world_position::address, [] {
    EXPECT_EQ(guest_regs.r[R_A1], OBJECT + 16);
    EXPECT_EQ(guest_regs.r[R_A2], 3u);
  });
  u32 restarts = 0;
  fake_fn(gs::class29_element_restart::address, [&] {
    EXPECT_EQ(reg(R_A1), element(0));
    psp_store_u16(element(0) + 68, 1);
    ++restarts;
  });
  run_frame();
  EXPECT_EQ(restarts, 1u);
  EXPECT_EQ(half(element(1) + 68), 3);  // type 255: not even counted
  // A failed record test ends the frame with everything hidden and the drawn flag as it was.
  fake_fn(eb::actor_id666_matches_record::address, [] { guest_regs.r[R_V0] = 0; });
  // Bit 0x10 is off before the failing frame and must stay off, since the frame stops before the
  // step that sets it in a normal run.
  psp_store_u32(OBJECT + 72, 1);
  run_frame();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 4) & 4, 4u);
}

TEST_F(EffectClusterRunTest, VariantTwoAimsItsPiecesByTheJointsAngles) {
  one_element(2, 4, 0);
  psp_store_u8(OBJECT + 43, 0);
  psp_store_u8(OBJECT + 42, 255);  // saturates
  psp_store_u16(OWNER + 804, 1405);
  st(JOINT, 0.6f);
  st(JOINT + 4, 0.5f);
  st(JOINT + 8, 0.8f);
  std::vector<f32> atan_x;
  fake_fn(gs::float_atan2_b::address, [&] {
    atan_x.push_back(guest_regs.f[13]);
    guest_regs.f[0] = std::atan2(guest_regs.f[12], guest_regs.f[13]);
  });
  fake_fn(gs::float_sqrt_b::address, [] { guest_regs.f[0] = std::sqrt(guest_regs.f[12]); });
  u32 level = 1;
  fake_fn(gt::pc_hold_level_compute::address, [&] { reg(R_V0) = level; });
  fake_fn(gt::pc_action_hold_test::address, [] { guest_regs.r[R_V0] = 1; });
  fake_fn(gs::class29_element_start_a::address, [] {});
  psp_store_u32(0x09CFB490 + 8, 0x09cb5a44);
  for (u32 t = 0; t < 10; ++t) psp_store_u32(0x09CFB468 + 4 * t, 0x09cb5acc);  // -150 along the axis, aimed
  run_frame();
  const f32 tau = 6.2831855f;
  const f32 a = std::atan2(0.6f, 0.8f);
  const f32 b = std::atan2(0.5f, std::sqrt(0.8f * 0.8f + 0.6f * 0.6f));
  EXPECT_EQ(atan_x, (std::vector<f32>{0.8f, std::sqrt(0.8f * 0.8f + 0.6f * 0.6f)}));
  // Angles are 16-bit, 65536 to a full turn, rounded by adding 0.5 and cutting off the fraction.
  // The yaw, about 0.6435 radians, gives 6712. The pitch is negated before it is rounded: about
  // -4836.02 + 0.5 is cut to -4835, kept as 60701 in 16 bits.
  EXPECT_EQ(psp_load_u16(element(0) + 72), static_cast<u32>(static_cast<s32>(0.5f + a * 65536.0f / tau)) & 0xFFFF);
  EXPECT_EQ(psp_load_u16(element(0) + 70), static_cast<u32>(static_cast<s32>(0.5f + (-b * 65536.0f) / tau)) & 0xFFFF);
  EXPECT_EQ(owner_sounds, std::vector<u32>{12 | 10 << 16});  // level 0 to 1
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 255u);
  level = 3;
  owner_sounds.clear();
  // Going from level 1 to 3 would raise a smaller +42 by one; at 255 the byte holds and doesn't
  // wrap to 0.
  run_frame();
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 255u);  // at 255 it stays
  level = 2;
  owner_sounds.clear();
  run_frame();
  EXPECT_EQ(owner_sounds, std::vector<u32>{13 | 10 << 16});
}

TEST_F(EffectClusterRunTest, VariantEightRestartsItsPiecesOnLevelsOneAndTwo) {
  fake_fn(eb::player_counter_level_sync::address, [this] { reg(R_V0) = level; });
  fake_fn(gs::class29_element_start_b::address, [this] {
    EXPECT_EQ(reg(R_A1), element(0));
    ++starts;
  });
  psp_store_u16(OWNER + 804, 1420);
  struct Case {
    u32 old_state, level, type, starts;
  };
  // A restart needs three things: a level other than the one stored at +43, a new level of 1 or 2,
  // and a piece of type 2 or 3. The third case fails on level 3, the fourth on the unchanged level
  // and the fifth on type 1.
  const Case CASES[] = {{0, 2, 2, 1}, {0, 1, 3, 1}, {0, 3, 2, 0}, {2, 2, 2, 0}, {0, 2, 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.old_state * 100 + c.level * 10 + c.type);
    one_element(8, c.type, 0);
    psp_store_u8(OBJECT + 43, c.old_state);
    level = c.level;
    starts = 0;
    run_frame();
    EXPECT_EQ(starts, c.starts);
  }
}

TEST_F(EffectClusterRunTest, AttachPointMovementMovesTheObject) {
  one_element(3, 0, 0);
  psp_store_u32(0x09CFB490 + 12, 0x09cb5d54);
  // This block works on the cluster and not on the element: the joint lookup writes straight to
  // the object's own position, once for the frame's single element.
  u32 moved = 0;
  fake_fn(eb::character_joint_world_position::address, [&] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), OBJECT + 16);
    EXPECT_EQ(reg(R_A2), 3u);
    ++moved;
  });
  run_frame();
  EXPECT_EQ(moved, 1u);
}

}  // namespace
