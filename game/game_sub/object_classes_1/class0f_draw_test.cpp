// The sprite cluster's slot draw (its six forms and the shared step), the queue entry, the
// kill and the destructor.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/object_classes_1/class0f_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses of the inner entries of the slot draw, placed so that the index equals the form
// number; entry 0 is only a filler. The draw jumps to whatever word the kind's table entry holds,
// so these must match the addresses in its KIT_ENTRIES list.
constexpr u32 FORM[] = {0, 0x09c796f4, 0x09c79850, 0x09c798f0, 0x09c79a64, 0x09c79c1c, 0x09c79c48};
constexpr u32 MODEL = 0x08DC0000, DRAW_RECORD = 0x08DC1000;

// Builds the expected texture offset word the way the draw does: command in the top byte, the
// float's upper 24 bits below it. For 0.75f, 0x3F400000 shifted right by 8 gives 0x4A3F4000.
u32 u_word(f32 u) { return 0x4A000000 | (std::bit_cast<u32>(u) >> 8); }
u32 v_word(f32 v) { return 0x4B000000 | (std::bit_cast<u32>(v) >> 8); }

// Runs the slot draw against fakes for matrix composition, gradient lookup and part drawing. Each
// fake checks its arguments and records what it got, so a test sets element fields through draw()
// and then compares the recorded part, mode, colour and graphics words.
class Class0FDrawTest : public Class0FTest {
 protected:
  struct Draw {
    u32 part, mode, colour;
  };
  void SetUp() override {
    Class0FTest::SetUp();
    // kinds 0..9 -> forms 1, 2, 6, 4, 3, 6, 5, 1, 4, 4
    const u32 forms[] = {1, 2, 6, 4, 3, 6, 5, 1, 4, 4};
    // The draw reads its jump targets from guest memory, so the tables have to be filled before
    // any run. Tests that need a kind in another form overwrite its entry here afterwards.
    for (u32 k = 0; k < 10; ++k) psp_store_u32(DRAW_FORMS + 4 * k, FORM[forms[k]]);
    const u32 parts[] = {0x09c79cc0, 0x09c79cc8, 0x09c79cd0, 0x09c79cc0, 0x09c79cc8, 0x09c79cd0, 0x09c79cc0};
    for (u32 p = 0; p < 7; ++p) psp_store_u32(FORM5_PARTS + 4 * p, parts[p]);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, DRAW_RECORD);
    // Stands in for the matrix composition: keeps the scale and angles passed in and writes 2 on
    // the diagonal (k = 0, 5, 10, 15), a value the facing step can visibly change.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A3), 3u);
      EXPECT_EQ(reg(R_A2), SLOTS + 16);
      scale_x = psp_load_float(reg(R_A0));
      angle_z = psp_load_float(reg(R_A1) + 8);
      angles.clear();
      for (u32 k = 0; k < 4; ++k) angles.push_back(psp_load_float(reg(R_A1) + 4 * k));
      const u32 m = reg(R_T0);
      for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, (k % 5) == 0 ? 2.0f : 0.0f);
      composed = true;
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), DRAW_RECORD);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 2.0f);  // faced to the unit camera: unchanged
      // Taken at the moment of the draw call, so it holds only the words that precede the part;
      // the three reset words follow later.
      ge_at_draw = ge_words();
      draws_made.push_back({reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      gradient = reg(R_A1);
      gradient_time = reg(R_A2);
      // The draw passes the address of its frame's colour word in a3 and reloads that word for the
      // part, so this value must turn up as the drawn colour.
      psp_store_u32(reg(R_A3), 0x80402010);
    });
    // The slot's index byte selects the element, which is why draw() fills element 1 and not
    // element 0.
    psp_store_u8(SLOTS + 32, 1);
  }
  // Sets up one element and runs one slot draw. Role and frame are signed 16-bit fields that the
  // draw sign-extends, so negative values can be passed. Rewinding the list pointer and clearing
  // the records lets one test call this repeatedly without seeing words or parts from an earlier
  // draw.
  void draw(u32 kind, s16 role, s16 frame, u32 alpha = 0x7F) {
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u16(element(1) + 58, static_cast<u16>(role));
    psp_store_u16(element(1) + 52, static_cast<u16>(frame));
    psp_store_u8(element(1) + 60, alpha);
    psp_store_u32(0x089CC000, GE_LIST);
    draws_made.clear();
    composed = false;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOTS;
    run(gs::class0f_draw_element::address);
  }
  // Reads the words emitted since the last rewind, from the list's start up to the current write
  // pointer.
  static std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // Appends the reset the shared step emits after the part: both texture offsets back to zero and
  // depth writes enabled again, whichever form ran.
  std::vector<u32> with_tail(std::vector<u32> w) {
    w.insert(w.end(), {0x4A000000, 0x4B000000, 0xE7000000});
    return w;
  }
  std::vector<Draw> draws_made;
  std::vector<u32> ge_at_draw;
  f32 scale_x = 0, angle_z = 0;
  std::vector<f32> angles;
  u32 gradient = 0, gradient_time = 0;
  bool composed = false;
};

TEST_F(Class0FDrawTest, FacesTheCamera) {
  // a camera whose x axis is doubled: the matrix's diagonal 2 becomes 4 in its first row
  psp_store_float(CAMERA + 3200, 2.0f);
  // Replaces the fake from SetUp, whose check for an unchanged 2 would fail here. It must
  // therefore record the draw itself.
  fake_fn(eb::model_part_draw_tinted::address, [this] {
    EXPECT_EQ(psp_load_float(reg(R_A2)), 4.0f);
    EXPECT_EQ(psp_load_float(reg(R_A2) + 20), 2.0f);
    draws_made.push_back({reg(R_A3), reg(R_T0), reg(R_T1)});
  });
  draw(6, 0, 1);
  EXPECT_EQ(draws_made.size(), 1u);
}

// Size 3 times scale 0.5 gives 1.5. The spin is a fraction of 65536 per turn, so 0x4000 is a
// quarter turn, about 1.5708 radians, and it goes to the z angle alone.
TEST_F(Class0FDrawTest, ScaleAndSpin) {
  psp_store_float(element(1) + 32, 3.0f);
  psp_store_float(element(1) + 48, 0.5f);
  psp_store_u16(element(1) + 54, 0x4000);
  draw(6, 0, 1);
  EXPECT_EQ(scale_x, 1.5f);
  EXPECT_NEAR(angle_z, 1.5707964f, 1e-6);
  ASSERT_EQ(angles.size(), 4u);
  EXPECT_EQ(angles[0], 0.0f);
  EXPECT_EQ(angles[1], 0.0f);
  EXPECT_EQ(angles[3], 0.0f);
}

TEST_F(Class0FDrawTest, FormOneWalksTheSheet) {
  struct Case {
    s16 role, frame;
    u32 part, mode;
    f32 u, v;
  };
  // Frames count from 1 on the sheet: frame 16 becomes 15, column 3 and row 3, hence 0.75 and
  // 0.75. Frame 0 becomes -1, whose low two bits still give column 3 while the arithmetic shift
  // gives row -1, hence V of -0.25. Roles 1 and 2 ignore the frame.
  const Case cases[] = {{0, 1, 54, 2, 0.0f, 0.0f},   {0, 16, 54, 2, 0.75f, 0.75f}, {0, 0, 54, 2, 0.75f, -0.25f},
                        {0, 6, 54, 2, 0.25f, 0.25f}, {1, 9, 66, 2, 0.0f, 0.75f},   {2, 9, 94, 1, 0.0f, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role * 100 + c.frame);
    draw(0, c.role, c.frame, 0x40);
    ASSERT_EQ(draws_made.size(), 1u);
    EXPECT_EQ(draws_made[0].part, c.part);
    EXPECT_EQ(draws_made[0].mode, c.mode);
    EXPECT_EQ(draws_made[0].colour, 0x40FFFFFFu);
    EXPECT_EQ(ge_at_draw, (std::vector<u32>{u_word(c.u), v_word(c.v)}));
    EXPECT_EQ(ge_words(), with_tail({u_word(c.u), v_word(c.v)}));
  }
}

TEST_F(Class0FDrawTest, FormTwoColoursByGradient) {
  draw(1, 3, 12);
  EXPECT_EQ(gradient, 0x09CEBCB8u);
  EXPECT_EQ(gradient_time, 12u);
  ASSERT_EQ(draws_made.size(), 1u);
  EXPECT_EQ(draws_made[0].part, 72u);
  EXPECT_EQ(draws_made[0].mode, 1u);
  EXPECT_EQ(draws_made[0].colour, 0x80402010u);
  // This form sends no texture offsets, so nothing may reach the list before the part.
  EXPECT_TRUE(ge_at_draw.empty());
  psp_store_u32(DRAW_FORMS + 4 * 2, FORM[2]);
  // Kind 2 was just redirected to form 2 to reach the gradient used by kinds other than 1. The
  // negative frame must arrive sign-extended as the gradient time.
  draw(2, 0, -3);
  EXPECT_EQ(gradient, 0x09CEC078u);
  EXPECT_EQ(gradient_time, 0xFFFFFFFDu);
}

TEST_F(Class0FDrawTest, FormThreeMasksDepthWrites) {
  // Role 0 uses the frame itself as the part number and role 1 adds 27, so 40 gives part 67. Other
  // roles draw part 94 in a gradient colour. The depth mask word comes before the offsets.
  draw(4, 0, 5);
  EXPECT_EQ(draws_made[0].part, 5u);
  EXPECT_EQ(draws_made[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, u_word(0.5f), v_word(std::bit_cast<f32>(0x3DFDF3B6u))}));
  draw(4, 1, 40);
  EXPECT_EQ(draws_made[0].part, 67u);
  EXPECT_EQ(draws_made[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(ge_at_draw[2], v_word(std::bit_cast<f32>(0x3B83126Fu)));
  draw(4, 4, 2);
  EXPECT_EQ(draws_made[0].part, 94u);
  EXPECT_EQ(draws_made[0].colour, 0x80402010u);
  EXPECT_EQ(gradient, 0x09CEBD68u);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, u_word(0.75f), v_word(0.75f)}));
}

TEST_F(Class0FDrawTest, FormFourColumnsAndModes) {
  struct Case {
    u32 kind;
    s16 role, frame;
    u32 part, mode;
    f32 u, v;
  };
  // Kinds 3, 8 and 9 use the second column, where V grows by 0.046875 per frame: frame 4 gives
  // 0.1875. Of these only kind 8 draws with mode 3.
  const Case cases[] = {{3, 0, 4, 66, 2, 0.25f, 0.75f},          {3, 2, 4, 75, 2, 0.0f, 4.0f * 0.046875f},
                        {8, 0, 4, 66, 3, 0.25f, 0.75f},          {9, 1, 2, 75, 2, 0.0f, 2.0f * 0.046875f},
                        {3 + 0, 1, 0, 75, 2, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.role);
    draw(c.kind, c.role, c.frame, 0x11);
    EXPECT_EQ(draws_made[0].part, c.part);
    EXPECT_EQ(draws_made[0].mode, c.mode);
    EXPECT_EQ(draws_made[0].colour, 0x11FFFFFFu);
    EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, u_word(c.u), v_word(c.v)}));
  }
  // a kind outside the second column
  psp_store_u32(DRAW_FORMS + 4 * 6, FORM[4]);
  // The three kinds that normally reach form 4 all use the second column, so the other branch is
  // reached only by redirecting kind 6. There V starts at 0.5, and frame 2 gives 0.59375.
  draw(6, 0, 1);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, u_word(0.0f), v_word(0.75f)}));
  draw(6, 1, 2);
  EXPECT_EQ(draws_made[0].part, 75u);
  EXPECT_EQ(ge_at_draw, (std::vector<u32>{0xE7000001, u_word(0.0625f), v_word(0.5f + 2.0f * 0.046875f)}));
}

TEST_F(Class0FDrawTest, FormFivePartsByRole) {
  const u32 parts[] = {64, 88, 35, 64, 88, 35, 64};
  for (u32 p = 0; p < 7; ++p) {
    SCOPED_TRACE(p);
    draw(6, static_cast<s16>(p), 1, 0x22);
    ASSERT_EQ(draws_made.size(), 1u);
    EXPECT_EQ(draws_made[0].part, parts[p]);
    EXPECT_EQ(draws_made[0].mode, 1u);
    EXPECT_EQ(draws_made[0].colour, 0x22FFFFFFu);
    EXPECT_TRUE(ge_at_draw.empty());
  }
  // Roles past the seven (or negative) keep the part 0; the word after the table is not read.
  psp_store_u32(FORM5_PARTS + 4 * 7, 0x09c79cc8);
  // The range check is unsigned, so -1 sign-extends to a huge number and fails it just as 7 does.
  // The draw then goes on with the part 0 set before the form was chosen.
  for (s16 role : {7, -1}) {
    SCOPED_TRACE(role);
    draw(6, role, 1, 0x22);
    ASSERT_EQ(draws_made.size(), 1u);
    EXPECT_EQ(draws_made[0].part, 0u);
    EXPECT_EQ(draws_made[0].colour, 0x22FFFFFFu);
  }
}

TEST_F(Class0FDrawTest, FormSixDrawsNothingForKindFive) {
  // Kind 5 leaves before the shared step, so not even the reset words are emitted.
  draw(5, 0, 1);
  EXPECT_TRUE(draws_made.empty());
  EXPECT_FALSE(composed);
  EXPECT_TRUE(ge_words().empty());
  draw(2, 0, 1);
  ASSERT_EQ(draws_made.size(), 1u);
  EXPECT_EQ(draws_made[0].part, 0u);
  EXPECT_EQ(draws_made[0].mode, 2u);
  EXPECT_EQ(draws_made[0].colour, 0x7FFFFFFFu);  // white at the element's alpha
  EXPECT_EQ(ge_words(), with_tail({u_word(0.125f), v_word(0.0f)}));
}

// Covers the entries that walk all of an object's elements: queueing, killing and destroying.
// Three elements own slots, and the middle slot is hidden so that a queue walk must skip it.
class Class0FQueueTest : public Class0FTest {
 protected:
  void SetUp() override {
    Class0FTest::SetUp();
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back(reg(R_A2));
    });
    fake_fn(eb::camera_actor_flags_check::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), OWNER);
      reg(R_V0) = camera_on_owner;
    });
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u16(CLASS0F_COUNTS + 2 * 2, 3);
    psp_store_u16(CLASS0F_COUNTS + 2 * 3, 3);
    psp_store_u32(element(0), slot(0));
    psp_store_u32(element(1), slot(1));
    psp_store_u32(slot(1) + 4, 4);  // hidden
    psp_store_u32(element(2), slot(2));
    psp_store_u16(OWNER + 486, 2);
    psp_store_u8(GAME_STATE + 40, 2);
  }
  std::vector<u32> queued;
  // Only the low byte of the camera check's result counts, so 0x201 means yes and 0x200 means no;
  // the extra high bits prove the masking.
  u32 camera_on_owner = 0x201;
};

TEST_F(Class0FQueueTest, QueuesShownSlotsUnlessTheOwnEffect) {
  struct Case {
    u32 kind, variant, player, camera;
    bool queued;
  };
  // Queueing is suppressed only when all conditions meet: kind 2, 8 or 9, variant 1, the owner's
  // task slot equal to the player index 2, and a camera result of 1. The other rows each break one
  // of them.
  const Case cases[] = {{2, 1, 2, 0x201, false}, {2, 1, 2, 0x200, true}, {2, 0, 2, 0x201, true},
                        {2, 1, 3, 0x201, true},  {3, 1, 2, 0x201, true},  {8, 1, 2, 0x201, false},
                        {8, 1, 2, 0x200, true},  {9, 1, 2, 0x201, false}, {9, 1, 2, 0x200, true}};
  psp_store_u16(CLASS0F_COUNTS + 2 * 8, 3);
  psp_store_u16(CLASS0F_COUNTS + 2 * 9, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.variant * 100 + c.player * 10);
    queued.clear();
    psp_store_u8(OBJECT + 36, c.kind);
    psp_store_u8(OBJECT + 43, c.variant);
    psp_store_u16(OWNER + 486, c.player);
    camera_on_owner = c.camera;
    reg(R_A0) = OBJECT;
    run(gs::class0f_draw::address);
    EXPECT_EQ(queued, c.queued ? (std::vector<u32>{slot(0), slot(2)}) : std::vector<u32>{});
  }
}

TEST_F(Class0FQueueTest, KillFreesTheSlotsAndKills) {
  std::vector<u32> freed;
  u32 killed = 0;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] { killed = reg(R_A0); });
  psp_store_u8(OBJECT + 36, 2);
  // An element without a slot must be passed over, so only slots 0 and 2 are freed, one per call.
  psp_store_u32(element(1), 0);
  reg(R_A0) = OBJECT;
  run(gs::class0f_kill::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(2)}));
  EXPECT_EQ(killed, OBJECT);
  // The kill leaves the slot address in the element.
  EXPECT_EQ(psp_load_u32(element(0)), slot(0));
}

TEST_F(Class0FQueueTest, Destroy) {
  u32 destructs = 0, deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(reg(R_A1), 0u);
    // The class's own table must be back in the object's first word before the base destructor
    // runs.
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDDC8u);
    ++destructs;
  });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  // Pairs of flag and expected deletes. They fit a flag judged by its low 16 bits as a signed
  // number above zero: 0xFFFF is -1 and deletes nothing, while 0x10001 counts as 1.
  const u32 flags[][2] = {{1, 1}, {0, 0}, {0xFFFF, 0}, {0x10001, 1}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f[0]);
    deletes = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = f[0];
    run(gs::class0f_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(deletes, f[1]);
  }
  EXPECT_EQ(destructs, 4u);
  // A null object returns 0 and never reaches the base destructor, so the count stays at 4.
  reg(R_A0) = 0;
  run(gs::class0f_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(destructs, 4u);
}

}  // namespace
