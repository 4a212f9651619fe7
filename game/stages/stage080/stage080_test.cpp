// stage080: its frame (the constructor clears the four halfwords, the destructor at 0x09d630c8 is
// the one the static initialiser registers), its set-up, the cycled parts' update (activation,
// the timer run through the period, the random wait) and the draw of an active part (the V
// offset, the curve's alpha, the draw, the offset reset; nothing while waiting).
#include <bit>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/stage_object.h"
#include "kit_gen/stage080.h"
#include "kit_gen/stage195.h"

namespace {

namespace eb = game::eboot;

constexpr u32 OBJECT = 0x09E00000, MODEL = 0x09E10000, WORK = 0x09E20000, LIST = 0x09E30000, CURVE = 0x09E40000;
// The second record sits 12 bytes after the first. The update walks both from RECORD0 by the
// record size, so these two addresses must match the table it reads.
constexpr u32 RECORD0 = 0x09D63648, RECORD1 = 0x09D63654;

class Stage080Test : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(game::stage080::kit_register_module);
  }
  // Both readers zero-extend the halfword, so a negative timer would show here as a large value,
  // although the stage's code sign-extends it.
  u32 timer(u32 slot) { return psp_load_u16(OBJECT + STAGE_OBJECT_PART_TIMERS + 2 * slot); }
  u32 phase(u32 slot) { return psp_load_u16(OBJECT + STAGE_OBJECT_PART_PHASES + 2 * slot); }
};

TEST_F(Stage080Test, TheFrameClearsTheSlotsAndRegistersItsOwnDestructor) {
  // Bytes +1120 to +1127 are the four slot halfwords. Filling them with 0xEE first means the zeros
  // found later can only come from the constructor's stores.
  for (u32 k = 0; k < 8; ++k) psp_store_u8(0x09D63810 + 1120 + k, 0xEE);
  std::vector<u32> registered;
  fake_fn(eb::area_object_construct::address, [this] { EXPECT_EQ(reg(R_A0), 0x09D63810u); });
  fake_fn(eb::register_static_destructor::address,
          [this, &registered] { registered = {reg(R_A0), reg(R_A1), reg(R_A2)}; });
  call(0x09D63780);
  EXPECT_EQ(psp_load_u32(0x09D63810), 0x089C30C8u);
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(0x09D63810 + 1120 + k), 0u) << k;
  EXPECT_EQ(registered, (std::vector<u32>{0x09D63810, 0x09D630C8, 0x09D63800}));
  // The destructor's entry is 0x09D630C8, 16 bytes further on than the address looked up here.
  EXPECT_EQ(psp_lookup(0x09D630B8), nullptr) << "no destructor at the plain address";
}

TEST_F(Stage080Test, TheDestructorDeletesForFlagsFromOne) {
  int destructs = 0;
  fake_fn(eb::area_object_destruct::address, [this, &destructs] {
    ++destructs;
    EXPECT_EQ(reg(R_A0), OBJECT);
    EXPECT_EQ(reg(R_A1), 0u);
  });
  struct Case {
    u32 object, flags;
    u32 v0;
    int destructs;
  };
  // The flags' low halfword is read as signed: 1 takes the delete branch, while 0, 0xFFFF (-1) and
  // 0x10000 (low half 0) do not. A null object returns 0 before the vtable store and the base
  // destructor.
  for (const Case& c : {Case{OBJECT, 1, OBJECT, 1}, Case{OBJECT, 0, OBJECT, 1}, Case{OBJECT, 0xFFFF, OBJECT, 1},
                        Case{OBJECT, 0x10000, OBJECT, 1}, Case{0, 1, 0, 0}}) {
    SCOPED_TRACE(c.flags);
    destructs = 0;
    // Clearing the vtable word makes every case with an object prove its own store; otherwise the
    // previous case's value would pass.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flags;
    call(0x09D630C8);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(destructs, c.destructs);
    if (c.object != 0) { EXPECT_EQ(psp_load_u32(OBJECT), 0x089C30C8u); }
  }
}

TEST_F(Stage080Test, TheSetUpMakesItsTwoRecords) {
  constexpr u32 MANAGER = 0x09A50000;
  psp_store_u32(AREA_MANAGER_PTR, MANAGER);
  std::vector<std::vector<u32>> made;
  fake_fn(eb::area_create_animated_part::address, [this, &made] {
    made.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    // Moving the manager pointer during the first call shows that the set-up loads it again for
    // the next one, which must receive MANAGER + 0x100.
    psp_store_u32(AREA_MANAGER_PTR, MANAGER + 0x100);
  });
  fake_fn(eb::area_create_fade_zone_model::address, [this, &made] { made.push_back({reg(R_A0), reg(R_A1)}); });
  fake_fn(eb::area_object_init_base::address, [this, &made] { made.push_back({reg(R_A0)}); });
  reg(R_A0) = OBJECT;
  call(0x09D63128);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0], (std::vector<u32>{MANAGER, 2, 0x09D63C80, 128, 0, 0, 6, 1}));
  EXPECT_EQ(made[1], (std::vector<u32>{MANAGER + 0x100, 0x09D63720}));
  EXPECT_EQ(made[2], (std::vector<u32>{OBJECT}));
}

class Stage080UpdateTest : public Stage080Test {
 protected:
  void SetUp() override {
    Stage080Test::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Offset 4 of a record is its period: 3 for slot 0 and 1 for slot 1. The expected timers in
    // the update tests follow from these.
    psp_store_u16(RECORD0 + 4, 3);
    psp_store_u16(RECORD1 + 4, 1);
    fake_fn(eb::random16::address, [this] {
      ++draws;
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = next_random;
    });
    fake_fn(eb::area_object_update::address, [this] {
      ++updates;
      EXPECT_EQ(reg(R_A0), OBJECT);
    });
  }
  void update() {
    reg(R_A0) = OBJECT;
    call(0x09D631B8);
  }
  int draws = 0, updates = 0;
  u32 next_random = 0;
};

// No slot is written beforehand, so this relies on timers and phases reading 0. A waiting timer
// below 1 starts the phase at once, and a random wait is drawn only when an active phase ends.
TEST_F(Stage080UpdateTest, BothSlotsStartOnTheFirstUpdateWithoutARandomDraw) {
  update();
  EXPECT_EQ(phase(0), 1u);
  EXPECT_EQ(phase(1), 1u);
  EXPECT_EQ(timer(0), 0u);
  EXPECT_EQ(timer(1), 0u);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(updates, 1);
}

TEST_F(Stage080UpdateTest, AnActivePhaseRunsThroughItsPeriodThenDrawsAWait) {
  // Slot 0, period 3: 0, 1, 2, 3, 4, then the wait 180 + (0x1234F % 0x10000) % 60.
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_PHASES, 1);
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_PHASES + 2, 0);
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_TIMERS + 2, 500);  // slot 1 waits long
  // The phase ends only when the timer is greater than the period, so with period 3 the timer
  // still reaches 4, and the fifth update draws the wait.
  const u32 want[] = {1, 2, 3, 4};
  for (u32 w : want) {
    update();
    EXPECT_EQ(timer(0), w);
    EXPECT_EQ(phase(0), 1u);
  }
  next_random = 0x1234F;
  update();
  EXPECT_EQ(draws, 1);
  // Only the low 16 bits count: 0x234F is 9039, 9039 % 60 is 39, and the wait is 219. The unmasked
  // 0x1234F would give 235.
  EXPECT_EQ(timer(0), 180u + (0x234Fu % 60));
  EXPECT_EQ(phase(0), 0u);
  // Slot 1 has counted down once in each of the five updates, 500 - 5.
  EXPECT_EQ(timer(1), 495u);
}

TEST_F(Stage080UpdateTest, AWaitingSlotCountsDownThenStarts) {
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_TIMERS, 5);
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_PHASES + 2, 1);  // slot 1 active, period 1
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_TIMERS + 2, 0);
  // Five updates take the timer from 5 to 0 with the slot still waiting; the start needs one more.
  // The unsigned t wraps after 0, which ends the loop.
  for (u32 t = 4; t != 0xFFFFFFFF; --t) {
    update();
    EXPECT_EQ(timer(0), t);
    EXPECT_EQ(phase(0), 0u);
  }
  update();
  EXPECT_EQ(phase(0), 1u);
  EXPECT_EQ(timer(0), 0u);
  // A negative timer starts too, with the active phase's timer at 0.
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_PHASES, 0);
  // 0xFFF0 sign-extends to -16, which is below 1; read as unsigned it would be a wait of 65520
  // updates.
  psp_store_u16(OBJECT + STAGE_OBJECT_PART_TIMERS, 0xFFF0);
  update();
  EXPECT_EQ(phase(0), 1u);
  EXPECT_EQ(timer(0), 0u);
}

TEST_F(Stage080UpdateTest, BothSlotsDrawTheirWaitsSlotZeroFirst) {
  for (u32 s = 0; s < 2; ++s) {
    psp_store_u16(OBJECT + STAGE_OBJECT_PART_PHASES + 2 * s, 1);
    // 10 is past both periods, 3 and 1, so both phases end in the same update.
    psp_store_u16(OBJECT + STAGE_OBJECT_PART_TIMERS + 2 * s, 10);
  }
  std::vector<u32> order;
  fake_fn(eb::random16::address, [this, &order] {
    // Slot 0's phase is cleared only after its random call returns, so the first draw sees 1 and
    // the second, made for slot 1, sees 0.
    order.push_back(psp_load_u16(OBJECT + STAGE_OBJECT_PART_PHASES));
    // 59 is the largest remainder of 60 and gives the longest wait, 180 + 59 = 239.
    reg(R_V0) = 59;
  });
  update();
  EXPECT_EQ(order, (std::vector<u32>{1, 0})) << "slot 0 draws while slot 1 is still untouched... then slot 1";
  EXPECT_EQ(timer(0), 239u);
  EXPECT_EQ(timer(1), 239u);
}

class Stage080DrawTest : public Stage080Test {
 protected:
  void SetUp() override {
    Stage080Test::SetUp();
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u32(GAME_STATE_PTR, 0x09000000);
    // The draw finds its timer and phase through this slot field, not through the record's place
    // in the table.
    psp_store_u16(RECORD1 + 0, 1);       // slot 1
    // The alpha call takes the whole halfword, 0x0305, while the model draw takes only its first
    // byte, which is 5 in little-endian order.
    psp_store_u16(RECORD1 + 2, 0x0305);  // mesh group 0x305, part 5
    psp_store_u32(RECORD1 + 8, CURVE);
    fake_fn(eb::data_lookup_f_neg1::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x09000000u);
      EXPECT_EQ(reg(R_A1), CURVE);
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 24);
      key = guest_regs.f[12];
      psp_store_float(reg(R_A2), curve);
    });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      calls.push_back({1, reg(R_A0), reg(R_A1), reg(R_A2)});
      // At this point the scroll offset has been written to the list, but the word that resets it
      // has not.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST + 4);
    });
    fake_fn(eb::model_draw::address, [this] {
      calls.push_back({2, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
      // Seen from inside the call, the 32-byte frame is still open and holds the caller's return
      // address at +12.
      EXPECT_EQ(reg(R_SP), STACK_TOP - 32);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
    });
  }
  void draw(u16 period, u16 t, bool active = true) {
    psp_store_u16(RECORD1 + 4, period);
    psp_store_u16(OBJECT + STAGE_OBJECT_PART_TIMERS + 2, t);
    psp_store_u16(OBJECT + STAGE_OBJECT_PART_PHASES + 2, active ? 1 : 0);
    // The cursor and the call log start afresh, so a test can draw repeatedly and always find its
    // words at LIST.
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    calls.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = MODEL;
    reg(R_A2) = RECORD1;
    call(0x09D63290);
  }
  std::vector<std::vector<u32>> calls;
  f32 curve = 1.0f, key = 0;
};

TEST_F(Stage080DrawTest, AnActivePartScrollsItsVOffsetAndTakesItsCurvesAlpha) {
  struct Case {
    u16 period, t;
    f32 v;
  };
  // For period 3 and timer 4 the remainder is 1, so V is 1 - 1/3. The remainder keeps the timer's
  // sign: 0xFFFF is -1, and with period 5 V becomes 1.2.
  const Case cases[] = {{3, 3, 1.0f}, {3, 4, 1.0f - 1.0f / 3}, {1, 2, 1.0f}, {4, 2, 0.5f}, {4, 0, 1.0f}, {5, 0xFFFF, 1.0f - -1.0f / 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.period << " " << c.t);
    draw(c.period, c.t);
    // The command byte leaves 24 bits for the float, so its low 8 bits are dropped: 1.0f,
    // 0x3F800000, becomes the word 0x4B3F8000.
    EXPECT_EQ(psp_load_u32(LIST), 0x4B000000u | (std::bit_cast<u32>(c.v) >> 8));
    EXPECT_EQ(psp_load_u32(LIST + 4), 0x4B000000u);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST + 8);
    // The curve is read at the signed timer itself, not at the remainder: period 3 with timer 4
    // looks up 4.
    EXPECT_EQ(key, static_cast<f32>(static_cast<s16>(c.t)));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<u32>{1, MODEL, 0x0305, 255}));
    EXPECT_EQ(calls[1], (std::vector<u32>{2, MODEL, 0, OBJECT + AREA_OBJECT_DRAW_RECORD, 5}));
  }
}

TEST_F(Stage080DrawTest, TheAlphaIsTheCurveTimes255Truncated) {
  struct Case {
    f32 curve;
    u32 alpha;
  };
  // 0.5 gives 127.5, cut to 127, and -0.5 gives -127. 1e7 times 255 rounds to 2550000128 as a
  // float; less 2^31 that is 0x17FDEA00, and bit 31 is then set. For 2e8 the value is still too
  // large after the subtraction, so the conversion saturates at 0x7FFFFFFF and the result is
  // 0xFFFFFFFF.
  for (const Case& c : {Case{1.0f, 255}, Case{0.5f, 127}, Case{0.0f, 0}, Case{-0.5f, 0xFFFFFF81u},
                        Case{1e7f, 0x97FDEA00u}, Case{2e8f, 0x7FFFFFFFu | 0x80000000u}}) {
    SCOPED_TRACE(c.curve);
    curve = c.curve;
    draw(4, 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][3], c.alpha);
  }
}

TEST_F(Stage080DrawTest, AWaitingPartDrawsNothing) {
  draw(4, 1, false);
  EXPECT_TRUE(calls.empty());
  // An unmoved cursor shows that not even the offset reset is written for a waiting part.
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST);
}

TEST_F(Stage080Test, Stage195RegistersItsFirstQuery) {
  // The entry is taken while only stage080's module has been loaded by the test, so the comparison
  // below shows that loading stage195 leaves it in place.
  const guest_fn own = psp_lookup(0x09D63418);
  load_stage(game::stage195::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63418), own);
  // Clearing v0 first means the 1 must come from the call.
  reg(R_V0) = 0;
  call(0x09D63418);
  EXPECT_EQ(reg(R_V0), 1u);
}

}  // namespace
