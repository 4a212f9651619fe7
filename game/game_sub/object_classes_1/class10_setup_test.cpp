// The sprite pieces' set-up (spawn and element cases), sound, spin step, release and
// destructor.
#include <gtest/gtest.h>

#include <bit>

#include "game/game_sub/object_classes_1/class10_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the sprite pieces' set-up, sound choice, spin step, release and destructor on one object
// in guest memory. Each set-up test first points every entry of the two case tables at a
// do-nothing case, then selects one case by storing its constant in the entry of the kind under
// test. Inputs go in as object bytes, table entries and queued random numbers. Results are read
// back from the object, its elements, the state word and the call log. State carries over between
// runs inside a test, so several checks depend on what an earlier run left behind.
constexpr u32 SPAWN_SOUND = 0x09c7cef8, SPAWN_JOINT_SOUND = 0x09c7cf0c, SPAWN_NONE_AT_ALL = 0x09c7cf5c,
              SPAWN_NOTHING = 0x09c7cf64;
constexpr u32 CASE_FALL = 0x09c7cff0, CASE_RANDOM_SPIN = 0x09c7d038, CASE_SPREAD = 0x09c7d06c, CASE_AT_ONCE = 0x09c7d104,
              CASE_FOUR_APART = 0x09c7d124, CASE_TWELVE_APART = 0x09c7d178, CASE_TEN_APART = 0x09c7d1e4,
              CASE_VARIANT_APART = 0x09c7d250, CASE_RANDOM_FRAME = 0x09c7d2bc, CASE_RANDOM_SIZE = 0x09c7d310,
              CASE_NONE = 0x09c7d354;

// Maps the low ten bits of a draw to a size factor: 0 gives 0.5, 0x200 about 0.756 and 0x3FF about
// 1.01. The tests compare floats exactly, so the order of the multiplications matters.
f32 factor(u32 r) { return 0.5f * (std::bit_cast<f32>(0x3A83126Fu) * static_cast<f32>(r & 1023)) + 0.5f; }

class Class10SetupTest : public Class10Test {
 protected:
  void SetUp() override {
    Class10Test::SetUp();
    for (u32 k = 0; k < 9; ++k) psp_store_u32(CLASS10_SETUP_SPAWN_CASES + 4 * k, SPAWN_NOTHING);
    for (u32 k = 0; k < 18; ++k) psp_store_u32(ELEMENT_CASES + 4 * k, CASE_NONE);
    // The position is 10, 11, 12, 13, so a 13 at an element's +28 proves that the fourth word was
    // copied too.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f + static_cast<f32>(k));
    // The object's size. Every expected element scale is this 2.0, alone or times a random factor.
    psp_store_float(OBJECT + 60, 2.0f);
    slot_result = SLOTS;
    slot_stride = 48;
    // Two distinct handler values let a test tell from the state word which state set-up chose.
    put_handler(CLASS10_SETUP_STATE_STARTED, 0x100);
    put_handler(STATE_RELEASED, 0x200);
  }
  // Stores the kind, its element count and its element case, then runs the set-up. The element
  // table has 18 entries, so a kind of 18 or more stores no case. The mark at each element's +32
  // sits right behind the copied position and shows a copy that runs too far.
  void setup(u32 kind, u32 count, u32 element_case = CASE_NONE) {
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u16(CLASS10_COUNTS + 2 * kind, count);
    if (kind < 18) psp_store_u32(ELEMENT_CASES + 4 * kind, element_case);
    for (u32 k = 0; k < count; ++k) psp_store_u32(element(k) + 32, SIZE_MARK);
    reg(R_A0) = OBJECT;
    run(gs::class10_setup::address);
  }
  static s16 timer(u32 k) { return static_cast<s16>(psp_load_u16(element(k) + 56)); }
  static u32 h(u32 k, u32 field) { return psp_load_u16(element(k) + field); }
  static f32 scale(u32 k) { return psp_load_float(element(k) + 48); }
  static constexpr u32 SIZE_MARK = 0x5A5A0032;
};

TEST_F(Class10SetupTest, SlotsPositionsAndStates) {
  psp_store_u16(OBJECT + 56, 7);
  setup(20, 3);  // no cases for kind 20
  ASSERT_EQ(slot_requests().size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(slot_requests()[k].tag, 16u);
    EXPECT_EQ(slot_requests()[k].count, 1u);
    EXPECT_EQ(slot_requests()[k].table, 0u);
    EXPECT_EQ(psp_load_u32(element(k)), slot(k));
    EXPECT_EQ(psp_load_u8(slot(k) + 32), k);
    EXPECT_EQ(psp_load_u32(slot(k) + 36), OBJECT);
    EXPECT_EQ(psp_load_float(element(k) + 28), 13.0f);
    EXPECT_EQ(psp_load_u32(element(k) + 32), SIZE_MARK);  // the position's four words only
  }
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  // an owned object whose owner is being released
  psp_store_u32(OBJECT + 12, OWNER);
  // A 3 here selects the released state only while the object has an owner. The third run keeps
  // the 3 but clears the owner, and gets the started state again.
  psp_store_u32(OBJECT + 72, 3);
  setup(20, 0);
  EXPECT_EQ(state_word(OBJECT, 0), 0x200u);
  psp_store_u32(OBJECT + 12, 0);
  setup(20, 0);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
}

TEST_F(Class10SetupTest, SpawnCases) {
  u32 joint_calls = 0;
  fake_fn(eb::model_joint_position_get::address, [&] {
    ++joint_calls;
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A2), 4u);
    for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 1.0f);
  });
  psp_store_u8(OBJECT + 816, 1);
  psp_store_u8(OBJECT + 36, 8);  // sound 149
  psp_store_u32(OBJECT + 12, OWNER);
  psp_store_u8(OBJECT + 43, 4);
  psp_store_u32(CLASS10_SETUP_SPAWN_CASES + 4 * 8, SPAWN_SOUND);
  setup(8, 1);
  ASSERT_EQ(sounds().size(), 1u);
  EXPECT_EQ(sounds()[0].position, OBJECT + 16);
  psp_store_u32(CLASS10_SETUP_SPAWN_CASES + 4 * 8, SPAWN_JOINT_SOUND);
  call_log.clear();  // the slot requests and the sounds both
  setup(8, 1);
  ASSERT_EQ(sounds().size(), 1u);
  EXPECT_EQ(joint_calls, 1u);
  EXPECT_NE(sounds()[0].position, OBJECT + 16);
  EXPECT_EQ(slot_requests().size(), 1u);  // then the elements, as after any spawn case
  // Joint 255 means no joint: the sound is skipped and no joint position is asked for. The next
  // run has a valid joint but an owner being released, and is just as silent.
  psp_store_u8(OBJECT + 43, 255);
  setup(8, 1);
  psp_store_u8(OBJECT + 43, 4);
  psp_store_u32(OBJECT + 72, 3);
  setup(8, 1);
  EXPECT_EQ(sounds().size(), 1u);  // still the one since the clear
  EXPECT_EQ(joint_calls, 1u);
  // One request from each of the three runs since the log was cleared.
  EXPECT_EQ(slot_requests().size(), 3u);  // no sound, the elements all the same
  // kinds of 9 and more take no spawn case, whatever lies after the table
  psp_store_u32(CLASS10_SETUP_SPAWN_CASES + 4 * 9, SPAWN_NONE_AT_ALL);
  call_log.clear();
  setup(9, 1);
  EXPECT_EQ(slot_requests().size(), 1u);
  // no elements at all, and no released state either
  call_log.clear();
  put_handler(OBJECT + 76, 0x777);
  // Started is now 0 and released is 0x200, so a 0x777 read at the end can come from neither. The
  // owner and the 3 at +72 are still set from above, yet this case must not choose the released
  // state.
  put_handler(CLASS10_SETUP_STATE_STARTED, 0);
  psp_store_u32(CLASS10_SETUP_SPAWN_CASES + 4 * 8, SPAWN_NONE_AT_ALL);
  setup(8, 2);
  EXPECT_TRUE(slot_requests().empty());
  EXPECT_EQ(state_word(OBJECT, 0), 0x777u);
}

TEST_F(Class10SetupTest, FallingPieces) {
  // Only the low three bits count: 0x0F gives -7 - 10 = -17, and 0x08 gives 0 - 10 = -10.
  randoms = {0x0F, 0x08};
  setup(1, 2, CASE_FALL);
  EXPECT_EQ(timer(0), -17);  // -(0xF & 7) - 10
  EXPECT_EQ(timer(1), -10);
  EXPECT_EQ(h(1, 58), 1u);
  EXPECT_EQ(scale(1), 2.0f);
  EXPECT_EQ(psp_load_float(element(1) + 52), std::bit_cast<f32>(0xBF4CCCCDu));
  draws = 0;
  psp_store_u8(OBJECT + 41, 0x20);  // mode 0: no draws, timer 0
  setup(1, 2, CASE_FALL);
  EXPECT_EQ(draws, 0u);
  EXPECT_EQ(timer(0), 0);
}

TEST_F(Class10SetupTest, SpreadAroundTheHeading) {
  psp_store_u16(OBJECT + 58, 0x8000);
  // The first three elements fan out from the heading in steps of 10922, each adding a third of
  // its draw: 3, 6 and 9 add 1, 2 and 3. The fourth ignores the heading and takes 0xAAAA as it is.
  randoms = {3, 6, 9, 0xAAAA};
  // Stale scales show that the case sets the size afresh instead of multiplying what was there.
  for (u32 k = 0; k < 4; ++k) psp_store_float(element(k) + 48, 9.0f);  // scales from before
  setup(2, 4, CASE_SPREAD);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(scale(k), 2.0f) << k;
  EXPECT_EQ(h(0, 60), 0x8001u);
  EXPECT_EQ(h(1, 60), (0x8000u + 10922 + 2) & 0xFFFF);
  EXPECT_EQ(h(2, 60), (0x8000u + 21844 + 3) & 0xFFFF);
  EXPECT_EQ(h(3, 60), 0xAAAAu);
  EXPECT_EQ(timer(2), -2);
  EXPECT_EQ(h(3, 58), 1u);
  EXPECT_EQ(timer(3), 0);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(h(k, 62), 255u);
}

TEST_F(Class10SetupTest, ElementCases) {
  struct Expect {
    s16 timer;
    u32 variant, spin, alpha, frame;
    f32 scale;
  };
  struct Case {
    u32 entry;
    std::vector<u32> randoms;
    Expect e[2];
  };
  // The object's variant. In CASE_VARIANT_APART it is the gap between timers, hence 0 and then -3.
  psp_store_u8(OBJECT + 42, 3);
  // A 9 among the expected values marks a field the case leaves alone, since the loop below fills
  // the fields with 9. Draws are listed in the order they are used. In CASE_TWELVE_APART, 0xF
  // gives variant 7 (its low three bits) and 0x200 the size, then 2 and 0 serve the second
  // element, whose timer is -10 - 12 = -22.
  const Case cases[] = {
      {CASE_RANDOM_SPIN, {0x11, 0x22}, {{0, 0, 0x11, 255, 9, 2.0f}, {-1, 0, 0x22, 255, 9, 2.0f}}},
      {CASE_AT_ONCE, {}, {{0, 0, 9, 255, 9, 2.0f}, {0, 1, 9, 9, 9, 2.0f}}},
      {CASE_FOUR_APART, {0x3FF, 0}, {{-10, 0, 9, 9, 0, factor(0x3FF) * 2.0f}, {-14, 1, 9, 9, 0, 1.0f}}},
      {CASE_TWELVE_APART, {0xF, 0x200, 2, 0}, {{-10, 7, 9, 9, 9, factor(0x200) * 2.0f}, {-22, 2, 9, 9, 9, 1.0f}}},
      {CASE_TEN_APART, {0xF, 0x200, 2, 0}, {{0, 7, 9, 9, 9, factor(0x200) * 2.0f}, {-10, 2, 9, 9, 9, 1.0f}}},
      {CASE_VARIANT_APART, {0xF, 0x200, 2, 0}, {{0, 7, 9, 9, 9, factor(0x200) * 2.0f}, {-3, 2, 9, 9, 9, 1.0f}}},
      {CASE_RANDOM_FRAME, {7, 0x1234, 1, 0x4321}, {{-3, 0, 0x1234, 255, 3, 2.0f}, {-3, 1, 0x4321, 255, 1, 2.0f}}},
      {CASE_RANDOM_SIZE, {0x3FF, 0}, {{0, 0, 9, 9, 0, factor(0x3FF) * 2.0f}, {0, 1, 9, 9, 0, 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    for (u32 k = 0; k < 2; ++k) {
      for (u32 f = 56; f < 66; f += 2) psp_store_u16(element(k) + f, 9);
      psp_store_float(element(k) + 48, 0.0f);
    }
    randoms.assign(c.randoms.begin(), c.randoms.end());
    draws = 0;
    setup(3, 2, c.entry);
    // An empty queue still yields 0, so only this count reveals a draw too many.
    EXPECT_EQ(draws, c.randoms.size());
    for (u32 k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(timer(k), c.e[k].timer);
      EXPECT_EQ(h(k, 58), c.e[k].variant);
      EXPECT_EQ(h(k, 60), c.e[k].spin);
      EXPECT_EQ(h(k, 62), c.e[k].alpha);
      EXPECT_EQ(h(k, 64), c.e[k].frame);
      EXPECT_EQ(scale(k), c.e[k].scale);
    }
  }
}

TEST_F(Class10SetupTest, Sounds) {
  struct Case {
    u32 kind, variant, flags;
    f32 table;
    u32 id;
  };
  const f32 nan = std::bit_cast<f32>(0x7FC00000u);
  // Kinds 0 and 16 give 110 for the small table sizes. At 1.0 the mode bits decide: 0x10 gives
  // 111, none gives 110 and 0x20 is silent. A NaN size behaves like 1.0, so the comparison must
  // keep its direction.
  const Case cases[] = {
      {8, 0, 0x20, 1.0f, 149}, {6, 0, 0x00, 1.0f, 99},  {2, 1, 0x03, 1.0f, 100}, {5, 1, 0x11, 1.0f, 101},
      {2, 1, 0x21, 1.0f, 0},   {2, 0, 0x03, 1.0f, 0},   {0, 0, 0x20, 0.5f, 110}, {16, 0, 0x21, 0.25f, 110},
      {0, 0, 0x10, 1.0f, 111}, {0, 0, 0x00, 1.0f, 110}, {0, 0, 0x20, 1.0f, 0},   {16, 0, 0x20, nan, 0},
      {16, 0, 0x10, nan, 111}, {3, 1, 0x00, 0.1f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.variant * 100 + c.flags);
    call_log.clear();
    psp_store_u8(OBJECT + 816, 1);
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u8(OBJECT + 42, c.variant);
    psp_store_u8(OBJECT + 41, c.flags);
    // The low four bits of the flags index the size table, so the size goes into just the entry
    // this case will read.
    psp_store_float(CLASS10_SIZE_TABLE + 4 * (c.flags & 0xF), c.table);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x08D2F000;
    run(gs::class10_play_sound::address);
    if (c.id == 0) {
      EXPECT_TRUE(sounds().empty());
    } else {
      ASSERT_EQ(sounds().size(), 1u);
      EXPECT_EQ(sounds()[0].id, c.id);
      EXPECT_EQ(sounds()[0].position, 0x08D2F000u);
    }
    call_log.clear();
    // With the sound switch off, the same object must stay silent whatever its kind.
    psp_store_u8(OBJECT + 816, 0);
    reg(R_A0) = OBJECT;
    run(gs::class10_play_sound::address);
    EXPECT_TRUE(sounds().empty());
  }
}

TEST_F(Class10SetupTest, SpinStep) {
  // Bit 1 turns the direction and bit 2 halves the step: 273, -272, 137 and -136. Other bits are
  // ignored, as 1, 8 and 0xFFFF show.
  const u32 cases[][2] = {{0, 273}, {2, 0xFFFFFEF0}, {4, 137}, {6, 0xFFFFFF78}, {1, 273}, {0xFFFF, 0xFFFFFF78}, {8, 273}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    reg(R_A1) = c[0];
    run(gs::class10_spin_step::address);
    EXPECT_EQ(reg(R_V0), c[1]);
  }
}

TEST_F(Class10SetupTest, ReleaseAndDestroy) {
  std::vector<u32> freed;
  u32 killed = 0, deletes = 0;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] { killed = reg(R_A0); });
  // The check runs inside the call: the object's first word must already hold this value when the
  // base's destructor starts.
  fake_fn(gs::managed_object_destruct::address, [] { EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDDF0u); });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  psp_store_u8(OBJECT + 36, 4);
  psp_store_u16(CLASS10_COUNTS + 8, 3);
  psp_store_u32(element(0), slot(0));
  psp_store_u32(element(2), slot(2));
  // Element 3 lies beyond the count of 3 and must keep its slot. Element 1 has none and is
  // skipped.
  psp_store_u32(element(3), slot(3));
  reg(R_A0) = OBJECT;
  run(gs::class10_release::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(2)}));
  EXPECT_EQ(killed, OBJECT);
  // The count is read as signed, so 0xFFFF is -1 and the loop frees nothing, but the object is
  // still killed.
  psp_store_u16(CLASS10_COUNTS + 8, 0xFFFF);
  freed.clear();
  killed = 0;
  reg(R_A0) = OBJECT;
  run(gs::class10_release::address);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(killed, OBJECT);
  // One delete in four calls fits a flag read as a signed 16-bit number above zero: 0x8000 is
  // negative and 0x10000 has a zero low half.
  for (u32 flag : {0u, 0x8000u, 0x10000u, 1u}) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class10_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
  }
  EXPECT_EQ(deletes, 1u);
}

}  // namespace
