// Class 0x1c's per-frame update and the chain kinds' behaviour: the lifetime, kind 0's follow,
// fade and re-emit states with their curves and sound, and kind 11's parts.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "kit_gen/game_task.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses set 64 KiB or more apart, so fields as far out as the object's +1122 cannot run
// into the owner or the slots.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, SLOTS = 0x08D40000, JOINT = 0x08D50000,
              GAME_STATE = 0x08D60000;

// Parts lie inside the object, 128 bytes each from +96, so part 2 starts at +352. Slots are a
// separate run of 48 bytes each, tied to the parts by the pointer at part +20.
u32 part(u32 i) { return OBJECT + 96 + 128 * i; }
u32 slot(u32 i) { return SLOTS + 48 * i; }
// Ages and timers are signed halfwords: a timer of -1 must compare as -1, not as 65535.
s16 h(u32 a) { return static_cast<s16>(psp_load_u16(a)); }

// Runs the real update with its callees faked. The fakes check the registers they are handed,
// write values that can be recognised later and log their calls, so a test can tell which state
// ran and which parts it touched.
class Class1cUpdateTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    // The two handlers carry different words, which lets a test see from state_word whether the
    // lifetime (0x5EB8) or the end of the fade (0x5EC8) retired the object.
    put_handler(0x09CF5EB8, 0x5EB8);
    put_handler(0x09CF5EC8, 0x5EC8);
    fake_fn(gs::class1c_follow_owner_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      reg(R_V0) = owner_live ? 1 : 0;
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 37u);
      reg(R_V0) = JOINT;
    });
    fake_fn(gs::psp_func_09CA4EC0::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      // The second address is the one 128 bytes earlier, the previous part in the chain. For part
      // 0 that is OBJECT - 32, so only the address is checked and nothing is read there.
      EXPECT_EQ(reg(R_A2), reg(R_A1) - 128);
      EXPECT_EQ(reg(R_A3), JOINT);
      EXPECT_EQ(reg(R_T0), OBJECT + 192);
      // Gives each part its own x, 50 plus its index, so a slot that later holds 52 can only have
      // been filled from part 2.
      psp_store_float(reg(R_A1) + 32, 50.0f + (reg(R_A1) - part(0)) / 128);
      steps.push_back(reg(R_A1));
    });
    fake_fn(gs::psp_func_09CA52B8::address, [this] { rerandomised.push_back(reg(R_A1)); });
    fake_fn(eb::key_lerp_vec2::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x08E00000u + 3);  // size curve 3
      psp_store_float(reg(R_A2), guest_regs.f[12]);
      psp_store_float(reg(R_A2) + 8, 1.0f);
      curves.push_back(reg(R_A2));
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x08E10000u + 4);  // colour curve 4
      // The time argument is kept in the low bits, so the stored colour also shows where on the
      // curve it was read.
      psp_store_u32(reg(R_A3), 0xAB000000 | reg(R_A2));
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A2), 37u);
      psp_store_float(reg(R_A1), 500.0f);
    });
    fake_fn(eb::object_sound_flags::address, [] { guest_regs.r[R_V0] = 0x21; });
    fake_fn(game::game_task::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 66u);
      EXPECT_EQ(reg(R_A2), 9u);
      // Must be the value the object_sound_flags fake returned, passed on unchanged.
      EXPECT_EQ(reg(R_A3), 0x21u);
      EXPECT_EQ(reg(R_T0), 0x1Cu);
      EXPECT_EQ(reg(R_T2), 3u);
      sounds.push_back(psp_load_float(reg(R_T1)));
    });
    // The halfwords are indices into the word tables below: size index 3 reads the word at +12,
    // colour index 4 the word at +16.
    psp_store_u16(0x09CF5C68, 3);
    psp_store_u16(0x09CF5CC8, 4);
    psp_store_u32(0x09CF5750 + 12, 0x08E00003);
    psp_store_u32(0x09CF5978 + 16, 0x08E10004);
    // The sound's 9 is reached in two steps: the owner's byte at +488 gives 70, and entry 70 of
    // this byte table gives 9.
    psp_store_u8(0x089AA1C8 + 70, 9);
    psp_store_u8(OWNER + 488, 70);
    psp_store_u32(OBJECT + 12, OWNER);
    // Both tables hold one halfword per kind, so +22 is kind 11: kind 0 has three parts, kind 11
    // two.
    psp_store_u16(CLASS1C_RECORD_COUNTS, 3);
    psp_store_u16(CLASS1C_RECORD_COUNTS + 22, 2);
    psp_store_u16(CLASS1C_LIFETIMES, 1000);
    psp_store_u16(CLASS1C_LIFETIMES + 22, 1000);
    psp_store_u16(OWNER + 804, 1047);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(part(i) + 20, slot(i));
      psp_store_u32(slot(i) + 4, 3);
    }
    psp_store_u32(OBJECT + 72, 1);
  }
  // The logs are emptied first, so each expectation covers one update only.
  void update() {
    steps.clear();
    curves.clear();
    sounds.clear();
    rerandomised.clear();
    reg(R_A0) = OBJECT;
    run(gs::class1c_update::address);
  }
  std::vector<u32> steps, curves, rerandomised;
  std::vector<f32> sounds;
  bool owner_live = true;
};

TEST_F(Class1cUpdateTest, LifetimeIsStrictAndThousandIsEndless) {
  psp_store_u8(OBJECT + 36, 11);
  // With lifetime 5 and age 4, the first update makes the age 5, which is not past the limit; the
  // second makes it 6 and the object expires.
  psp_store_u16(CLASS1C_LIFETIMES + 22, 5);
  psp_store_u16(OBJECT + 56, 4);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);  // frame 5: still shown
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x5EB8u);
  // The signed age wraps: an expired object shows again.
  psp_store_u16(OBJECT + 56, 32767);
  update();
  EXPECT_EQ(h(OBJECT + 56), -32768);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  // Lifetime 1000 is not compared with the age: at 20001 the object still runs, and the handler
  // word cleared below stays 0.
  psp_store_u16(CLASS1C_LIFETIMES + 22, 1000);
  psp_store_u16(OBJECT + 56, 20000);
  put_handler(OBJECT + 76, 0);
  update();
  EXPECT_EQ(state_word(OBJECT, 0), 0u);
  // Kind 11: the parts' slots are hidden then moved to the parts; nothing else.
  psp_store_float(part(1) + 32, 7.0f);
  update();
  EXPECT_EQ(psp_load_float(slot(1) + 16), 7.0f);
  EXPECT_EQ(psp_load_u32(slot(1) + 4), 7u);
  EXPECT_EQ(h(part(1) + 2), 4);  // every update but the expired one
  EXPECT_TRUE(steps.empty());
  // Other kinds run their own behaviour.
  u32 others = 0;
  fake_fn(gs::class1c_frame_other_kinds::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++others;
  });
  psp_store_u8(OBJECT + 36, 5);
  // Kind 5's halfword is at +10. The first update brings the age to 0 and runs the behaviour; the
  // second makes it 1, past the lifetime, so the count stays at 1.
  psp_store_u16(CLASS1C_LIFETIMES + 10, 0);
  psp_store_u16(OBJECT + 56, 0xFFFF);  // age 0: lifetime 0 is not below it
  update();
  EXPECT_EQ(others, 1u);
  update();
  EXPECT_EQ(others, 1u);
}

TEST_F(Class1cUpdateTest, KindZeroFollowsTheJointThenFades) {
  psp_store_u8(OBJECT + 36, 0);
  psp_store_u16(OBJECT + 56, 9);
  psp_store_u16(part(1) + 10, 0x100);
  psp_store_u16(part(1) + 12, 0x20);
  update();
  // Order matters: each part is handed the one before it, which must already have moved.
  EXPECT_EQ(steps, (std::vector<u32>{part(0), part(1), part(2)}));
  EXPECT_EQ(psp_load_u16(part(1) + 10), 0x120u);  // spun by its step
  EXPECT_EQ(psp_load_float(slot(2) + 16), 52.0f);
  ASSERT_EQ(sounds.size(), 1u);  // age 10
  EXPECT_EQ(sounds[0], 52.0f);   // the last part's position
  update();
  EXPECT_TRUE(sounds.empty());
  // The owner's motion ends: state 1, part 0 back at its resting point.
  psp_store_u16(OWNER + 804, 1048);
  psp_store_float(part(0) + 64, 99.0f);
  psp_store_u16(part(0) + 4, static_cast<u16>(-1));
  // Timers are advanced before they are tested: -1 becomes 0 and starts part 0, -2 becomes -1 and
  // part 1 keeps waiting, 29 becomes 30 and part 2 is finished.
  psp_store_u16(part(1) + 4, static_cast<u16>(-2));
  psp_store_u16(part(2) + 4, 29);
  // A stale count, to show that entering the fade restarts it.
  psp_store_u16(OBJECT + 1122, 7);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u);
  EXPECT_EQ(h(OBJECT + 1122), 0);  // the fade starts counting
  EXPECT_EQ(psp_load_float(part(0) + 32), 99.0f);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(rerandomised, std::vector<u32>{part(0)});  // its timer reached 0
  EXPECT_EQ(curves, std::vector<u32>{part(0) + 48});   // part 1 waits, part 2 is done
  EXPECT_EQ(psp_load_u32(part(0) + 24), 0xAB000000u);
  EXPECT_EQ(psp_load_float(part(0) + 36), 2.0f);
  EXPECT_EQ(psp_load_float(slot(1) + 16), 51.0f);  // a waiting part's slot is moved
  EXPECT_EQ(psp_load_u32(slot(2) + 4) & 4, 4u);
  EXPECT_TRUE(sounds.empty());
  // On the 38th frame of the fade the object hides, touching no part.
  psp_store_u16(OBJECT + 1122, 36);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x10, 0x10u);
  // Puts the flags back to a known value, so the check at the end proves the hiding update left
  // the slot alone.
  psp_store_u32(slot(0) + 4, 3);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x01u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x5EC8u);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);
}

TEST_F(Class1cUpdateTest, KindZeroLeavesTheFollowOnItsOwnerOrAge) {
  psp_store_u8(OBJECT + 36, 0);
  // One cause per pass: the owner lost, then the owner's halfword at 1000, then the age reaching
  // 300. The other two conditions are kept good each time.
  for (int c = 0; c < 3; ++c) {
    psp_store_u8(OBJECT + 41, 0);
    psp_store_u16(OBJECT + 56, 100);
    owner_live = c != 0;
    psp_store_u16(OWNER + 804, c == 1 ? 1000 : 1050);
    if (c == 2) psp_store_u16(OBJECT + 56, 299);
    update();
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 1u) << c;
  }
  psp_store_u8(OBJECT + 41, 0);
  // The age becomes 299, one short of the limit, with the owner live and its halfword still 1050
  // from the last pass, so the follow goes on.
  psp_store_u16(OBJECT + 56, 298);
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  // The chain step on its own hands the caller's saved registers back.
  steps.clear();
  reg(R_A0) = OBJECT;
  run(gs::class1c_frame_chain_kinds::address);
  EXPECT_EQ(steps, (std::vector<u32>{part(0), part(1), part(2)}));
}

TEST_F(Class1cUpdateTest, KindZeroReemitsAtTheJointUntilTheOwnerIsLost) {
  psp_store_u8(OBJECT + 36, 0);
  psp_store_u8(OBJECT + 41, 2);
  psp_store_u16(part(0) + 4, static_cast<u16>(-1));
  psp_store_u16(part(1) + 4, 4);
  psp_store_u16(part(2) + 4, static_cast<u16>(-3));
  // A marker that an update of the slot would overwrite. The fade state does move a waiting part's
  // slot; this state must not.
  psp_store_float(slot(2) + 16, -1.0f);
  update();
  EXPECT_EQ(psp_load_float(part(0) + 32), 500.0f);
  EXPECT_EQ(h(part(0) + 4), 0);
  EXPECT_EQ(curves, std::vector<u32>{part(1) + 48});  // timer 0 is outside 1..29
  EXPECT_EQ(psp_load_float(slot(2) + 16), -1.0f);      // a waiting part's slot stays
  owner_live = false;
  // The timer reaches 0 again, but with the owner lost the part goes straight to 30, the finished
  // value, instead of starting anew at the joint.
  psp_store_u16(part(0) + 4, static_cast<u16>(-1));
  update();
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 255u);
  EXPECT_EQ(h(part(0) + 4), 30);
  psp_store_u16(part(2) + 4, static_cast<u16>(-1));
  update();
  EXPECT_EQ(h(part(2) + 4), 30);
  // Three updates but two owner tests: once byte +43 is 255 the loss is remembered and the owner
  // is not asked again.
  EXPECT_EQ(calls(gs::class1c_follow_owner_test::address), 2u);
}

}  // namespace
