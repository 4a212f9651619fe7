// The class-0x0e queueing, release, start and particle set-up cases.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the queueing, release, start and set-up of one class-0x0e object on guest memory and checks
// what they leave there. A test writes the object's fields, puts its address in A0, runs the
// function and reads the object, its particles and its slots back. Several called functions are
// replaced by fakes that check their arguments and note the calls in lists. Random values come
// from a scripted list, so a test also fixes how many draws a case makes and in which order.
// Memory carries over between runs within a test, so values are cleared or overwritten where a
// stale one could pass a check.
constexpr u32 RENDER_SYSTEM = 0x08D50000, AREA_MANAGER = 0x08D60000;
constexpr u32 SLOT = 0x08D30000;  // EffectTest::SLOTS
// Code addresses of the set-up cases. setup() writes one into the table entry of the kind under
// test, so a test can pair a kind with the case it wants.
constexpr u32 SPREAD = 0x09c76b80, COLUMN = 0x09c76cc8, RESET_A = 0x09c76dac, TIMED = 0x09c76e2c,
              AT_OBJECT = 0x09c76e8c, RESET_B = 0x09c76ea4, SWIRL = 0x09c76ed4, SPIN_ALPHA = 0x09c770a8,
              RESET_C = 0x09c770c8, BY_INDEX = 0x09c770ec;
// Kind 7 leaves the spread case's modes unshifted (a stopped particle keeps 255), whereas kinds 0,
// 11 and 16 raise them.
constexpr u32 KIND = 7;

// Particles are 64-byte records starting at +96 of the object: particle 2 is at 0x08D00000 + 96 +
// 128 = 0x08D000E0. The base must stay equal to EffectTest::OBJECT.
u32 particle(u32 i) { return 0x08D00000 + 96 + 64 * i; }  // EffectTest::OBJECT
// The start ages checked with this are negative, so they are read signed: 0xFFFC is -4, not 65532.
s16 s16_of(u32 a) { return static_cast<s16>(psp_load_u16(a)); }

class Class0eLifeTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_float(OBJECT + 60, 1.5f);
    // Four different values, 10 to 13, so a check can tell which component of the position was
    // copied.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 10.0f + k);
    // Four distinct step values. The queueing tells the particle step 0x100 and the single-slot
    // step 0x200 apart by comparison, and a test recognises 0x300 (owner gone) and 0x400 (set-up
    // done) by value.
    put_handler(0x09CEBAB8, 0x100);
    put_handler(0x09CEBAC8, 0x200);
    put_handler(0x09CEBAD8, 0x300);
    put_handler(0x09CEBAE8, 0x400);
    // Compares the three words of two member pointers. V0 is 1 when they differ, so a match
    // returns 0.
    fake_fn(eb::member_pointer_differs::address, [] {
      u32 d = 0;
      for (u32 k = 0; k < 12; k += 4) d |= psp_load_u32(guest_regs.r[R_A0] + k) ^ psp_load_u32(guest_regs.r[R_A1] + k);
      guest_regs.r[R_V0] = d != 0;
    });
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back(reg(R_A2));
    });
    // The resets of the other unit: the mode says which ran, the age is overwritten.
    const auto reset = [this](u32 mark) {
      EXPECT_EQ(reg(R_A0), OBJECT);
      resets.push_back(mark);
      // The junk age makes the order visible: a case has to store its own age after the reset
      // returns, or 0x7777 would remain.
      psp_store_u16(reg(R_A1) + 50, 0x7777);
      // Mark 3 also leaves a mode of 9, so a case that stored its own mode after this reset would
      // be noticed.
      if (mark == 3) psp_store_u16(reg(R_A1) + 52, 9);
    };
    fake_fn(gs::class0e_particle_reset_a::address, [reset] { reset(1); });
    fake_fn(gs::class0e_particle_reset_b::address, [reset] { reset(2); });
    fake_fn(gs::class0e_particle_reset_c::address, [reset] { reset(3); });
    // Slot requests are answered with SLOT, SLOT + 48, SLOT + 96 and so on.
    slot_result = SLOT;
    slot_stride = 48;
  }
  // Prepares the kind, its particle count and its table entry, then runs the set-up. The slot
  // address, the call log and the draw count start afresh, so the checks that follow see this run
  // alone. The lists resets and randoms are left to the test.
  void setup(u32 entry, u32 n, u32 kind = KIND) {
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u16(PARTICLE_COUNTS + 2 * kind, n);
    // The table is treated as 18 entries long, so nothing is written for kind 18 or above: the
    // store would land past its end.
    if (kind < 18) psp_store_u32(CLASS0E_LIFE_SETUP_CASES + 4 * kind, entry);
    slot_result = SLOT;
    call_log.clear();
    random_draws = 0;
    reg(R_A0) = OBJECT;
    run(gs::class0e_setup_particles::address);
  }
  std::vector<u32> queued, resets;
};

// Particle 0 has a visible slot, particle 1 is given none and particle 2's is hidden, so the
// particle step queues SLOT alone. Step 0x200 queues the slot held at +68 unless that is 0, and
// step 0x300 queues nothing.
TEST_F(Class0eLifeTest, QueueByTheStep) {
  psp_store_u8(OBJECT + 36, KIND);
  psp_store_u16(PARTICLE_COUNTS + 2 * KIND, 3);
  psp_store_u32(particle(0) + 32, SLOT);
  psp_store_u32(SLOT + 4, 3);
  psp_store_u32(particle(2) + 32, SLOT + 48);
  psp_store_u32(SLOT + 48 + 4, 7);  // hidden
  psp_store_u32(OBJECT + 68, SLOT + 96);
  struct Case {
    u32 step, base;
    std::vector<u32> queued;
  };
  const Case cases[] = {{0x100, SLOT + 96, {SLOT}}, {0x200, SLOT + 96, {SLOT + 96}}, {0x200, 0, {}}, {0x300, SLOT + 96, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    queued.clear();
    put_handler(OBJECT + 76, c.step);
    psp_store_u32(OBJECT + 68, c.base);
    // The call count keeps running across the cases, so the value before the run is subtracted
    // afterwards.
    const u32 compares = calls(eb::member_pointer_differs::address);
    reg(R_A0) = OBJECT;
    run(gs::class0e_queue_slots::address);
    EXPECT_EQ(queued, c.queued);
    // The particle step is told by one comparison, the others need the second.
    EXPECT_EQ(calls(eb::member_pointer_differs::address) - compares, c.step == 0x100 ? 1u : 2u);
  }
  // Particle 0 still holds SLOT here, so an empty queue shows that the count bounds the walk.
  psp_store_u16(PARTICLE_COUNTS + 2 * KIND, 0);
  queued.clear();
  put_handler(OBJECT + 76, 0x100);
  reg(R_A0) = OBJECT;
  run(gs::class0e_queue_slots::address);
  EXPECT_TRUE(queued.empty());
}

// Slots are freed one call apiece in particle order, particle 1 without a slot is passed over, and
// the object is killed once per run.
TEST_F(Class0eLifeTest, ReleaseFreesTheParticleSlots) {
  std::vector<u32> freed, killed;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] { killed.push_back(reg(R_A0)); });
  psp_store_u8(OBJECT + 36, KIND);
  psp_store_u16(PARTICLE_COUNTS + 2 * KIND, 3);
  psp_store_u32(particle(0) + 32, SLOT);
  psp_store_u32(particle(2) + 32, SLOT + 96);
  reg(R_A0) = OBJECT;
  run(gs::class0e_release::address);
  EXPECT_EQ(freed, (std::vector<u32>{SLOT, SLOT + 96}));
  EXPECT_EQ(killed, std::vector<u32>{OBJECT});
  // Freeing leaves the old slot address in the particle.
  EXPECT_EQ(psp_load_u32(particle(2) + 32), SLOT + 96);
  // With no particles nothing is freed, yet the object is still killed, which makes two kills over
  // both runs.
  psp_store_u16(PARTICLE_COUNTS + 2 * KIND, 0);
  freed.clear();
  reg(R_A0) = OBJECT;
  run(gs::class0e_release::address);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(killed.size(), 2u);
}

TEST_F(Class0eLifeTest, StartByOwnerAndKind) {
  u32 single = 0;
  fake_fn(gs::class0e_setup_single_slot::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++single;
  });
  // Nonzero values show whether a start clears +41, +42 and +56: it must with the owner present,
  // and must leave +41 and +56 alone with the owner gone.
  psp_store_u8(OBJECT + 41, 5);
  psp_store_u8(OBJECT + 42, 6);
  psp_store_u16(OBJECT + 56, 7);
  // The owner is gone: its step, nothing else.
  psp_store_u32(OBJECT + 72, 3);
  reg(R_A0) = OBJECT;
  run(gs::class0e_start::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x300u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 5u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 7u);
  EXPECT_TRUE(slot_requests().empty());
  // Kind 2: the single slot; others: the particles.
  psp_store_u32(OBJECT + 72, 1);
  psp_store_u8(OBJECT + 36, 2);
  reg(R_A0) = OBJECT;
  run(gs::class0e_start::address);
  EXPECT_EQ(single, 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  psp_store_u8(OBJECT + 36, KIND);
  psp_store_u16(PARTICLE_COUNTS + 2 * KIND, 2);
  psp_store_u32(CLASS0E_LIFE_SETUP_CASES + 4 * KIND, BY_INDEX);
  reg(R_A0) = OBJECT;
  run(gs::class0e_start::address);
  // Both requests come from this last start, one per particle. The kind-2 start went to the fake
  // and asked for none.
  EXPECT_EQ(slot_requests().size(), 2u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x400u);
  EXPECT_EQ(single, 1u);
}

TEST_F(Class0eLifeTest, SetUpTakesSlotsAndKindExtras) {
  setup(BY_INDEX, 3);
  ASSERT_EQ(slot_requests().size(), 3u);
  // Particle and slot refer to each other: the particle keeps the slot's address at +32, the slot
  // keeps the particle's index at +32 and the object at +36.
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(slot_requests()[i].tag, 0x0Eu);
    EXPECT_EQ(slot_requests()[i].table, 0u);
    EXPECT_EQ(psp_load_u32(particle(i) + 32), SLOT + 48 * i);
    EXPECT_EQ(psp_load_u8(SLOT + 48 * i + 32), i);
    EXPECT_EQ(psp_load_u32(SLOT + 48 * i + 36), OBJECT);
    EXPECT_EQ(psp_load_u16(particle(i) + 52), i);
  }
  // Kinds past the table take the index as their mode too; a count of 0 still ends the set-up.
  setup(0, 2, 20);
  EXPECT_EQ(psp_load_u16(particle(1) + 52), 1u);
  // Wiping the step first proves that the run with 0 particles stores 0x400 itself.
  put_handler(OBJECT + 76, 0);
  setup(BY_INDEX, 0);
  EXPECT_TRUE(slot_requests().empty());
  EXPECT_EQ(state_word(OBJECT, 0), 0x400u);
  // Kind 10 clears its phase; kind 3 registers an area record first.
  psp_store_u16(OBJECT + 58, 0x55);
  setup(BY_INDEX, 1, 10);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  std::vector<u32> area;
  // Seven of the recorded arguments come in registers and three on the stack, so SP has to be read
  // while the call is in progress.
  fake_fn(eb::area_record_alloc::address, [&] {
    EXPECT_EQ(reg(R_A0), AREA_MANAGER);
    area = {reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
            psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)};
  });
  psp_store_u32(OBJECT + 32, 0x0E000123);
  setup(BY_INDEX, 2, 3);
  // The fifth value is the address of the object's position. The first stack word is 0x0E, without
  // the 0x123 that +32 also holds.
  EXPECT_EQ(area, (std::vector<u32>{0, 6, 16, 9, OBJECT + 16, 0, 96, 0x0E, 0, 0}));
  EXPECT_EQ(slot_requests().size(), 2u);
}

TEST_F(Class0eLifeTest, SpreadCase) {
  // Particle 0 centred; particle 1 stopped by an odd draw; particle 2 spread.
  randoms = {0x1000,                          // particle 0: spin
             0x0001, 0x1001,                  // particle 1: odd, spin
             0x0002, 0x0001, 0x0000, 0x03FF,  // particle 2: even, age, x, y
             0x1002};                         // spin
  // Filled with 9 beforehand, so the 0 read back shows that the case writes the centred offset.
  for (u32 k = 0; k < 12; k += 4) psp_store_float(particle(0) + 16 + k, 9.0f);
  setup(SPREAD, 3);
  EXPECT_EQ(psp_load_float(particle(0) + 16), 0.0f);
  EXPECT_EQ(psp_load_u16(particle(0) + 54), 0x1000u);
  // A stopped particle still draws its spin, so the draws of the next particle start one later
  // than the odd one.
  EXPECT_EQ(psp_load_u16(particle(1) + 52), 255u);
  EXPECT_EQ(psp_load_u16(particle(1) + 54), 0x1001u);
  EXPECT_EQ(s16_of(particle(2) + 50), -4);
  // The draw is centred by taking off 512: 0 gives -512 and 0x3FF gives 511, or -153.6 and 153.3
  // at size 1.5. The comparison is exact, so the grouping of the factors matters for the rounding.
  EXPECT_EQ(psp_load_float(particle(2) + 16), (1.5f * 0.2f) * -512.0f);
  EXPECT_EQ(psp_load_float(particle(2) + 20), (1.5f * 0.2f) * 511.0f);
  EXPECT_EQ(psp_load_u16(particle(2) + 52), 2u);
  // One draw for particle 0, two for the stopped one and five for the spread one.
  EXPECT_EQ(random_draws, 8u);
  // Kinds 0 and 11 push the modes up by one, 16 by two, over the stop.
  struct Case {
    u32 kind, mode1;
  };
  const Case cases[] = {{0, 2}, {11, 2}, {16, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The odd draw 1 would leave particle 1 at 255. The raised mode replaces it: index 1 + 1 = 2,
    // or 1 + 2 = 3 for kind 16.
    randoms = {0, 1, 0};
    setup(SPREAD, 2, c.kind);
    EXPECT_EQ(psp_load_u16(particle(1) + 52), c.mode1);
  }
}

TEST_F(Class0eLifeTest, ColumnTimedAndSpinCases) {
  // Four draws per particle, so particle 2 takes the last four: x from 0x1F - 16 = 15, y from 0 -
  // 16 = -16, the scale from 1023, then the spin.
  randoms = {0, 0, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0x3FF, 0xBEEF};
  setup(COLUMN, 3);
  EXPECT_EQ(s16_of(particle(2) + 50), -7);
  EXPECT_EQ(psp_load_float(particle(2) + 24), 60.0f);
  EXPECT_EQ(psp_load_float(particle(2) + 16), 1.5f * 15.0f);
  EXPECT_EQ(psp_load_float(particle(2) + 20), 1.5f * -16.0f);
  EXPECT_EQ(psp_load_float(particle(2) + 40), (0.5f * (1023.0f * 0.001f) + 1.0f) * 1.5f);
  EXPECT_EQ(psp_load_u16(particle(2) + 54), 0xBEEFu);
  EXPECT_EQ(psp_load_u16(particle(2) + 52), 2u);
  // Start ages from the table; the fourth particle on draws a spin.
  for (u32 i = 0; i < 5; ++i) psp_store_u16(0x09CEB820 + 2 * i, 0xFFF0 + i);
  randoms = {0x2222, 0x3333};
  setup(TIMED, 5);
  EXPECT_EQ(random_draws, 2u);
  EXPECT_EQ(psp_load_u16(particle(2) + 52), 2u);
  // The column case left 0xBEEF here, so 0 shows that a particle without a draw has its spin
  // cleared.
  EXPECT_EQ(psp_load_u16(particle(2) + 54), 0u);
  // Particle 4 gets mode 3 rather than its index.
  EXPECT_EQ(psp_load_u16(particle(4) + 52), 3u);
  EXPECT_EQ(psp_load_u16(particle(4) + 54), 0x3333u);
  // Entry 4 of the ages written above: 0xFFF0 + 4, which is -12 when read signed.
  EXPECT_EQ(psp_load_u16(particle(4) + 50), 0xFFF4u);
  EXPECT_EQ(psp_load_float(particle(4) + 28), 13.0f);
  setup(AT_OBJECT, 2);
  EXPECT_EQ(psp_load_float(particle(1) + 16), 10.0f);
  EXPECT_EQ(psp_load_u16(particle(1) + 52), 1u);
  randoms = {0x4444, 0x5555};
  setup(SPIN_ALPHA, 2);
  EXPECT_EQ(psp_load_u16(particle(1) + 54), 0x5555u);
  EXPECT_EQ(psp_load_float(particle(1) + 36), 1.0f);
}

TEST_F(Class0eLifeTest, ResetCases) {
  randoms = {0x0013};
  setup(RESET_A, 3);
  // Particle 0 is set up without the reset and gets mode 255; particles 1 and 2 go through it.
  EXPECT_EQ(resets, (std::vector<u32>{1, 1}));
  EXPECT_EQ(psp_load_u16(particle(0) + 52), 255u);
  EXPECT_EQ(psp_load_u16(particle(0) + 48), 3u);
  EXPECT_EQ(psp_load_float(particle(0)), 2.0f);
  EXPECT_EQ(psp_load_float(particle(0) + 8), 1.0f);
  EXPECT_EQ(psp_load_float(particle(0) + 36), 1.0f);
  EXPECT_EQ(psp_load_u16(particle(2) + 52), 1u);
  EXPECT_EQ(s16_of(particle(2) + 50), -5);
  EXPECT_EQ(psp_load_float(particle(2) + 40), 1.0f);
  resets.clear();
  setup(RESET_B, 3);
  EXPECT_EQ(resets, (std::vector<u32>{2, 2, 2}));
  EXPECT_EQ(s16_of(particle(2) + 50), -10);
  // This is -1 in 16 bits.
  EXPECT_EQ(psp_load_u16(particle(0) + 52), 0xFFFFu);
  resets.clear();
  setup(RESET_C, 3);
  EXPECT_EQ(resets, (std::vector<u32>{3, 3, 3}));
  EXPECT_EQ(s16_of(particle(2) + 50), -30);
  EXPECT_EQ(psp_load_u16(particle(2) + 52), 9u);  // the reset's mode stays
}

TEST_F(Class0eLifeTest, SwirlCase) {
  // Spin, mode 6 (bits 1 and 2), the step from 1000 at m = 0.5, then the factors and offsets.
  randoms = {0xABCD, 0x0006, 1000, 0x03FF, 0x0200, 0x0000, 0x03FF};
  setup(SWIRL, 2);
  const u32 p = particle(0);
  EXPECT_EQ(s16_of(p + 50), -6);
  EXPECT_EQ(psp_load_u16(p + 54), 0xABCDu);
  EXPECT_EQ(psp_load_u16(p + 52), 6u);
  // 1000 x 0.001 x 0.5 x 65536 / 360 + 0.5 = 91.52, cut to 91 and then negated. Negating before
  // the 0.5 is added would give -90 instead.
  EXPECT_EQ(psp_load_u16(p + 56), 0xFFA5u);  // -91
  EXPECT_EQ(psp_load_float(p + 40), 1023.0f * 0.0008f + 0.7f);
  EXPECT_EQ(psp_load_float(p + 44), 0.0005f * 512.0f + 0.5f);
  EXPECT_EQ(psp_load_float(p + 16), (1.5f * 0.2f) * -512.0f);
  // The y offset spreads half as far as x: 0.15 x 511 = 76.65 against 0.3 x -512 = -153.6.
  EXPECT_EQ(psp_load_float(p + 20), (0.1f * 1.5f) * 511.0f);
  EXPECT_EQ(psp_load_float(p + 24), -30.0f);
  EXPECT_EQ(psp_load_float(particle(1) + 24), -35.0f);
  // Mode 1 (bit 1 clear): m = 0.375, no negation.
  randoms = {0, 1, 1000};
  setup(SWIRL, 1);
  EXPECT_EQ(psp_load_u16(p + 56), 68u);  // 1000 x 0.001 x 0.375 x 65536 / 360 + 0.5 = 68.76
}

}  // namespace
