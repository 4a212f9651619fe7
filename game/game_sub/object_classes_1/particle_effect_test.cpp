// The particle effect (class 0x08): spawners, set-up, sound, release and the per-frame update.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses the tests use as fixed places in memory. ANGLES and SCALE sit 16 and 32 bytes
// after POSITION, so each four-float vector ends where the next begins and a write past one would
// spoil its neighbour.
constexpr u32 EFFECT = 0x08D00000, OLD_TAIL = 0x08D01000, ENTITY = 0x08D10000, POSITION = 0x08D20000,
              ANGLES = 0x08D20010, SCALE = 0x08D20020, WORK_AREA = 0x08D30000, SLOTS = 0x08D40000,
              GAME_STATE = 0x08D50000, SOUND_MANAGER = 0x08D60000;
// Words for the set-up case table. A test picks how a variant's particles are set up by storing
// one of these in the variant's entry, whatever variant number it uses.
constexpr u32 CASE_ANGLE = 0x09c67b8c, CASE_SCATTER = 0x09c67ba8, CASE_FRAME = 0x09c67c98, CASE_SPIN = 0x09c67cc0,
              CASE_COLUMN = 0x09c67cf4, CASE_NONE = 0x09c67d2c;

// The records start at +96 and are 80 bytes apart, so particle(1) is EFFECT + 176 and six of them
// end at +576, where the effect's scale begins.
u32 particle(u32 i) { return EFFECT + 96 + 80 * i; }
// The 48-byte step matches the step of the allocator fake in setup(), so the i-th successful
// allocation returns slot(i).
u32 slot(u32 i) { return SLOTS + 48 * i; }
void put4(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}
// Sign-extends a stored halfword, for fields that go below zero: 0xFFFF reads as -1.
s32 s16_at(u32 at) { return static_cast<s16>(psp_load_u16(at)); }

// Fixture that runs the real routines by address against guest memory while their callees are
// fakes. The fakes check fixed arguments, hand back chosen results and log the rest in the vectors
// below, so a test can compare both the memory and the calls made.
class ParticleTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
    psp_store_u32(MANAGER + 0x19034, 3);
    // Hands out the same EFFECT on each call and does not clear it, so a test can fill fields with
    // a pattern beforehand and see which ones a spawner really writes. A result of 0 stands for a
    // full heap.
    fake_fn(gs::new_managed_class08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      reg(R_V0) = heap_full ? 0 : EFFECT;
    });
    fake_fn(gs::managed_object_init::address, [] { EXPECT_EQ(kit::reg(R_A0), EFFECT); });
    // The negative answer is 0x100, not 0. A caller that tested the whole register would take it
    // for a match, so the spawn tests also prove that the upper bits are ignored.
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area ? 0x101 : 0x100; });
    // Draws come from the front of the queue and are 0 once it is empty. A test's list therefore
    // fixes the order in which the set-up draws its numbers, particle by particle.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(gs::managed_slot_set_owner::address, [this] { owners.push_back({reg(R_A0), reg(R_A1)}); });
    fake_fn(gs::managed_slots_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      freed.push_back(reg(R_A1));
    });
    fake_fn(gs::managed_object_kill::address, [this] { killed.push_back(reg(R_A0)); });
    // Logs eleven values for each request: the eight register arguments in order, then the three
    // words on the stack.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      sounds.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                        psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)});
      // Three stack arguments and no more: the next word of the frame still holds the dirty
      // stack's pattern, not a cleared argument.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::stack_pattern(reg(R_SP) + 12));
    });
    // The curves: the scale curve gives (t, 2t, 3t), the alpha curve t / 10, and each call
    // records the curve index from the table entry's address.
    for (u32 k = 0; k < 32; ++k) psp_store_u32(PARTICLE_EFFECT_CURVES + 4 * k, 0x08D70000 + 16 * k);
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // The table entries set above lie 16 bytes apart, so the distance from the first one divided
      // by 16 gives back the curve index.
      curve_reads.push_back((reg(R_A1) - 0x08D70000) / 16);
      const f32 t = guest_regs.f[12];
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, t * static_cast<f32>(k + 1));
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      // Alpha reads are logged with 100 added, which keeps both kinds in one ordered list: 4 is
      // scale curve 4, and 105 is alpha curve 5.
      curve_reads.push_back(100 + (reg(R_A1) - 0x08D70000) / 16);
      psp_store_float(reg(R_A2), guest_regs.f[12] / 10.0f);
    });
    // Four different values, so a test can tell which components were copied from the joint and
    // which were left alone.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      EXPECT_EQ(reg(R_A2), 2u);
      put4(reg(R_A1), 11, 22, 33, 44);
    });
    // Three distinct words let state_word tell which state the effect entered: 0x100 after set-up,
    // 0x200 when the update finds bit 0x08 set, 0x300 when the duration has run out.
    put_handler(0x09CE9610, 0x100);
    put_handler(0x09CE9620, 0x200);
    put_handler(0x09CE9630, 0x300);
    // Gives all eleven variants the plain case by default, so a test that never calls
    // variant_table gets only the common set-up.
    for (u32 v = 0; v < 11; ++v) psp_store_u32(PARTICLE_EFFECT_SETUP_CASES + 4 * v, CASE_NONE);
  }
  // Fills one variant's entry in the five tables. The first four hold halfwords, hence 2 * v, and
  // the case table holds words, hence 4 * v.
  void variant_table(u32 v, u32 count, u32 duration, u32 stride, u32 first, u32 setup_case) {
    psp_store_u16(PARTICLE_EFFECT_COUNTS + 2 * v, count);
    psp_store_u16(PARTICLE_EFFECT_DURATIONS + 2 * v, duration);
    psp_store_u16(PARTICLE_EFFECT_STRIDES + 2 * v, stride);
    psp_store_u16(PARTICLE_EFFECT_FIRST_CURVES + 2 * v, first);
    psp_store_u32(PARTICLE_EFFECT_SETUP_CASES + 4 * v, setup_case);
  }
  // Writes only the variant, size, position, scale, owner and count, plus the word at +32. Flags,
  // the frame counter and the particle records keep what an earlier step left, so a test that
  // reuses the effect must reset those itself. The count it stores replaces one set by
  // variant_table, and a later variant_table call replaces it in turn.
  void make_effect(u32 v, u32 count) {
    psp_store_u8(EFFECT + 36, v);
    psp_store_float(EFFECT + 60, 2.5f);
    put4(EFFECT + 16, 100, 50, 200, 7);
    put4(EFFECT + 576, 2, 3, 4, 0);
    psp_store_u32(EFFECT + 12, ENTITY);
    psp_store_u32(EFFECT + 32, 0x08000123);
    psp_store_u16(PARTICLE_EFFECT_COUNTS + 2 * v, count);
  }
  // Runs the set-up with fresh logs. A slots_from of 0 makes each allocation fail, because the
  // fake advances next_slot only when it is not 0.
  void setup(u32 slots_from = SLOTS) {
    owners.clear();
    slot_requests.clear();
    next_slot = slots_from;
    fake_logged(gs::managed_slots_alloc::address, "managed_slots_alloc", [this] {
      reg(R_V0) = next_slot;
      if (next_slot != 0) next_slot += 48;
    });
    reg(R_A0) = EFFECT;
    run(gs::particle_effect_setup::address);
  }
  // Clears the curve log first, so curve_reads holds the reads of this one frame and not a running
  // total.
  void update() {
    curve_reads.clear();
    reg(R_A0) = EFFECT;
    run(gs::particle_effect_update::address);
  }
  bool heap_full = false, in_area = true;
  u32 next_slot = 0;
  std::deque<u32> randoms;
  std::vector<std::vector<u32>> owners, sounds;
  std::vector<u32> freed, killed, curve_reads;
};

// The variant and parameter arrive as 0x105 and 0x203 but must be stored as the bytes 5 and 3. The
// loop runs once without angles, where the four words must become 0, and once with them, where all
// four are copied.
TEST_F(ParticleTest, SpawnAtPosition) {
  put4(POSITION, 1, 2, 3, 4);
  put4(ANGLES, 0.5f, 0.25f, 0.125f, 9);
  psp_store_u32(EFFECT + 592, 0xEEEEEEEE);
  for (u32 with_angles = 0; with_angles < 2; ++with_angles) {
    SCOPED_TRACE(with_angles);
    reg(R_A0) = POSITION;
    reg(R_A1) = 0x105;
    reg(R_A2) = 0x203;
    reg(R_A3) = with_angles != 0 ? ANGLES : 0;
    guest_regs.f[12] = 1.5f;
    // A pattern in the owner word, so that the 0 checked below must have been written by the
    // spawner.
    psp_store_u32(EFFECT + 12, 0xEEEEEEEE);
    run(gs::spawn_class08_at_position::address);
    EXPECT_EQ(psp_load_u32(EFFECT + 12), 0u);
    EXPECT_EQ(psp_load_u8(EFFECT + 36), 5u);
    EXPECT_EQ(psp_load_u8(EFFECT + 43), 3u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(EFFECT + 16 + 4 * k), static_cast<f32>(k + 1));
    EXPECT_EQ(psp_load_float(EFFECT + 60), 1.5f);
    // The single size is spread over x, y and z of the scale, and the fourth component is 0.
    const f32 scale[4] = {1.5f, 1.5f, 1.5f, 0.0f};
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(EFFECT + 576 + 4 * k), scale[k]);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(psp_load_u32(EFFECT + 592 + 4 * k), with_angles != 0 ? psp_load_u32(ANGLES + 4 * k) : 0u);
    }
    // Joining the list takes three writes: the old tail's next word (+8), the effect's previous
    // word (+4) and the manager's tail.
    EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), EFFECT);
    EXPECT_EQ(psp_load_u32(EFFECT + 4), OLD_TAIL);
    EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), EFFECT);
    // The fake returns the same effect again in the next pass, so the tail is put back. Otherwise
    // the effect would be linked behind itself.
    psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
  }
  // The fixture starts the count at 3 and two spawns make it 5. With a full heap the count must
  // stay there.
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
  heap_full = true;
  run(gs::spawn_class08_at_position::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
}

TEST_F(ParticleTest, SpawnOnEntityAndWithScale) {
  put4(ENTITY + 512, 10, 20, 30, 40);
  reg(R_A0) = ENTITY;
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  guest_regs.f[12] = 0.75f;
  // The second float argument replaces the y of the entity's position: 20 becomes 99, while x, z
  // and the fourth word come from the entity.
  guest_regs.f[13] = 99.0f;
  psp_store_u8(EFFECT + 43, 0xEE);
  run(gs::spawn_class08_on_entity::address);
  EXPECT_EQ(psp_load_u32(EFFECT + 12), ENTITY);
  EXPECT_EQ(psp_load_u8(EFFECT + 36), 2u);
  EXPECT_EQ(psp_load_u8(EFFECT + 43), 1u);
  const f32 pos[4] = {10, 99, 30, 40};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(EFFECT + 16 + 4 * k), pos[k]);
  EXPECT_EQ(psp_load_float(EFFECT + 60), 0.75f);
  EXPECT_EQ(psp_load_float(EFFECT + 588), 0.0f);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 4u);
  // No entity, or one of another area: nothing.
  in_area = false;
  run(gs::spawn_class08_on_entity::address);
  reg(R_A0) = 0;
  run(gs::spawn_class08_on_entity::address);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 4u);
  // The calls are the successful spawn and the one in another area. The null entity adds none, so
  // it is turned away before the area is asked about.
  EXPECT_EQ(calls(eb::actor_id666_matches_record::address), 2u);
  // The scale spawner copies the scale and leaves the size.
  psp_store_float(EFFECT + 60, 0.0f);
  put4(SCALE, 1, 2, 3, 4);
  put4(POSITION, 5, 6, 7, 8);
  // Old values in the angles, which this spawner must clear because it takes no angles argument.
  put4(EFFECT + 592, 9, 9, 9, 9);
  psp_store_u8(EFFECT + 36, 0xEE);
  psp_store_u8(EFFECT + 43, 0xEE);
  reg(R_A0) = POSITION;
  reg(R_A1) = 4;
  reg(R_A2) = 0;
  reg(R_A3) = SCALE;
  run(gs::spawn_class08_with_scale::address);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(psp_load_float(EFFECT + 576 + 4 * k), static_cast<f32>(k + 1));
    EXPECT_EQ(psp_load_float(EFFECT + 16 + 4 * k), static_cast<f32>(k + 5));
    EXPECT_EQ(psp_load_u32(EFFECT + 592 + 4 * k), 0u);
  }
  EXPECT_EQ(psp_load_float(EFFECT + 60), 0.0f);
  EXPECT_EQ(psp_load_u32(EFFECT + 12), 0u);
  EXPECT_EQ(psp_load_u8(EFFECT + 36), 4u);
  EXPECT_EQ(psp_load_u8(EFFECT + 43), 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), EFFECT);  // it joined the list too
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 5u);
}

TEST_F(ParticleTest, SetupCommonSlotsAndState) {
  make_effect(3, 3);
  // A stale frame counter and, below, stale timers, colour marks and offsets: the set-up must
  // reset them, since it cannot count on a cleared object.
  psp_store_u16(EFFECT + 56, 9);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(particle(i) + 66, 0x5555);
    psp_store_u16(particle(i) + 68, 0x5555);
    put4(particle(i) + 32, 3.3f, 3.3f, 3.3f, 3.3f);
  }
  setup();
  EXPECT_EQ(psp_load_u16(EFFECT + 56), 0u);
  EXPECT_EQ(slot_requests.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slot_requests[i].count, 1u);
    EXPECT_EQ(slot_requests[i].tag, 8u);
    EXPECT_EQ(slot_requests[i].table, 0u);
    EXPECT_EQ(psp_load_u32(particle(i)), slot(i));
    // The particle's index is also stored in its slot, at +32, which links a slot back to its
    // record.
    EXPECT_EQ(psp_load_u8(slot(i) + 32), i);
    EXPECT_EQ(owners[i], (std::vector<u32>{slot(i), EFFECT}));
    EXPECT_EQ(psp_load_u16(particle(i) + 60), i);
    EXPECT_EQ(psp_load_u16(particle(i) + 66), 0u);
    EXPECT_EQ(psp_load_u16(particle(i) + 68), 0u);
    EXPECT_EQ(psp_load_float(particle(i) + 52), 2.5f);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(particle(i) + 32 + 4 * k), 0.0f);
    EXPECT_EQ(psp_load_float(particle(i) + 44), 3.3f);  // the fourth word stays
  }
  EXPECT_EQ(state_word(EFFECT, 0), 0x100u);
  EXPECT_EQ(psp_load_float(EFFECT + 20), 50.0f);
  EXPECT_TRUE(sounds.empty());
  // No slot for a particle: its word is 0 and nothing owns it.
  psp_store_u16(PARTICLE_EFFECT_COUNTS + 6, 1);
  setup(0);
  EXPECT_EQ(psp_load_u32(particle(0)), 0u);
  EXPECT_TRUE(owners.empty());
  // A count of 0 allocates nothing; above 6 the six records bound it.
  psp_store_u16(PARTICLE_EFFECT_COUNTS + 6, 0);
  setup();
  EXPECT_TRUE(slot_requests.empty());
  EXPECT_EQ(state_word(EFFECT, 0), 0x100u);
  // Entries are two bytes each, so +6 is variant 3's count. The 9 stored here must lead to six
  // allocations.
  psp_store_u16(PARTICLE_EFFECT_COUNTS + 6, 9);
  setup();
  EXPECT_EQ(slot_requests.size(), 6u);
}

TEST_F(ParticleTest, SetupCases) {
  // Random angle, scatter, random frame, random spin and column on variants 1 to 5.
  variant_table(1, 2, 10, 1, 0, CASE_ANGLE);
  variant_table(2, 2, 10, 1, 0, CASE_SCATTER);
  variant_table(3, 2, 10, 1, 0, CASE_FRAME);
  variant_table(4, 2, 10, 1, 0, CASE_SPIN);
  variant_table(6, 3, 10, 1, 0, CASE_COLUMN);
  make_effect(1, 2);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(particle(i) + 64, 0x7777);  // a spin from before
  // One draw for each particle, stored whole as its 16-bit angle.
  randoms = {0xABCD, 0x1234};
  setup();
  EXPECT_EQ(psp_load_u16(particle(0) + 62), 0xABCDu);
  EXPECT_EQ(psp_load_u16(particle(1) + 62), 0x1234u);
  EXPECT_EQ(psp_load_u16(particle(0) + 64), 0u);
  EXPECT_EQ(psp_load_u16(particle(1) + 64), 0u);
  EXPECT_EQ(psp_load_u16(particle(1) + 60), 1u);  // the index stays
  make_effect(2, 2);
  for (u32 i = 0; i < 2; ++i) psp_store_u32(particle(i) + 62, 0x77777777);  // angle and spin
  // Three draws for each particle: frame, x and z. The frame is the low three bits, so 0x000F
  // gives 7 and 0x000A gives 2. Particle 0 uses up 0x0300 and 0x0100 too, but its offset is scaled
  // by its index and comes out as 0.
  randoms = {0x000F, 0x0300, 0x0100, 0x000A, 612, 0x0000};
  setup();
  EXPECT_EQ(psp_load_u16(particle(0) + 60), 7u);
  EXPECT_EQ(psp_load_u16(particle(0) + 66), 0u);
  EXPECT_EQ(psp_load_float(particle(0) + 32), 0.0f);  // particle 0: no offset
  EXPECT_EQ(psp_load_u16(particle(1) + 60), 2u);
  // The timer starts below zero, so this particle begins some frames after particle 0.
  EXPECT_EQ(s16_at(particle(1) + 66), -4);
  EXPECT_EQ(psp_load_u32(particle(1) + 62), 0u);
  // 10 x 2 (base x) x (612 - 512) x 0.001 x 1; z: 10 x 4 x (0 - 512) x 0.001.
  EXPECT_FLOAT_EQ(psp_load_float(particle(1) + 32), 2.0f);
  EXPECT_EQ(psp_load_float(particle(1) + 36), 0.0f);
  EXPECT_FLOAT_EQ(psp_load_float(particle(1) + 40), -20.48f);
  make_effect(3, 2);
  for (u32 i = 0; i < 2; ++i) psp_store_u32(particle(i) + 62, 0x77777777);  // angle and spin
  // One draw each, of which the low three bits are kept: 0xFFF9 gives frame 1 and 0x0004 gives
  // frame 4.
  randoms = {0xFFF9, 0x0004};
  setup();
  EXPECT_EQ(psp_load_u16(particle(0) + 60), 1u);
  EXPECT_EQ(psp_load_u16(particle(1) + 60), 4u);
  for (u32 i = 0; i < 2; ++i) EXPECT_EQ(psp_load_u32(particle(i) + 62), 0u) << i;
  make_effect(4, 2);
  // Two draws for each particle, angle then spin. The spin is the low byte less 128: 0x0001 gives
  // -127, and 0x01FF gives 255 - 128 = 127.
  randoms = {0x1111, 0x0001, 0x2222, 0x01FF};
  setup();
  EXPECT_EQ(psp_load_u16(particle(0) + 62), 0x1111u);
  EXPECT_EQ(s16_at(particle(0) + 64), -127);
  EXPECT_EQ(psp_load_u16(particle(1) + 62), 0x2222u);
  EXPECT_EQ(s16_at(particle(1) + 64), 127);
  // Variant 6: the position goes to 0 and the old y becomes the particles' column height.
  make_effect(6, 3);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(particle(i) + 62, 0x77777777);  // angle and spin
  randoms = {1, 2, 3};
  setup();
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(EFFECT + 16 + 4 * k), 0.0f);
  // Only x, y and z are cleared; the fourth word of the position stays.
  EXPECT_EQ(psp_load_float(EFFECT + 28), 7.0f);
  for (u32 i = 0; i < 3; ++i) {
    // Each particle starts two frames after the one before it: 0, -2, -4.
    EXPECT_EQ(s16_at(particle(i) + 66), -2 * static_cast<s32>(i));
    EXPECT_EQ(psp_load_float(particle(i) + 36), 50.0f);
    EXPECT_EQ(psp_load_u16(particle(i) + 60), i + 1);
    EXPECT_EQ(psp_load_u32(particle(i) + 62), 0u);
  }
  // Variant 0 starts 20 higher.
  make_effect(0, 1);
  setup();
  EXPECT_EQ(psp_load_float(EFFECT + 20), 70.0f);
}

TEST_F(ParticleTest, SoundOfVariant7) {
  make_effect(7, 1);  // a particle, so that its slot calls come before the sound
  setup();
  ASSERT_EQ(sounds.size(), 1u);
  // The set-up itself makes the request. The position is passed by address, as EFFECT + 16, and
  // the last three zeros are the stack arguments.
  EXPECT_EQ(sounds[0], (std::vector<u32>{SOUND_MANAGER, 1, 44, 0, 96, 8, EFFECT + 16, 1, 0, 0, 0}));
  sounds.clear();
  for (u32 v : {0u, 6u, 8u}) {
    psp_store_u8(EFFECT + 36, v);
    reg(R_A0) = EFFECT;
    run(gs::particle_effect_sound::address);
  }
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ParticleTest, Release) {
  make_effect(3, 3);
  psp_store_u32(particle(0), slot(0));
  // An empty slot word in the middle must be skipped without ending the walk, so slot 2 is still
  // freed.
  psp_store_u32(particle(1), 0);
  psp_store_u32(particle(2), slot(2));
  psp_store_u32(particle(3), slot(3));  // past the count
  reg(R_A0) = EFFECT;
  run(gs::particle_effect_release::address);
  EXPECT_EQ(freed, (std::vector<u32>{slot(0), slot(2)}));
  EXPECT_EQ(killed, std::vector<u32>{EFFECT});
  // Releasing gives the slot back but leaves its word in the record.
  EXPECT_EQ(psp_load_u32(particle(0)), slot(0));
}

TEST_F(ParticleTest, UpdateEndsOnHideOrDuration) {
  make_effect(3, 1);
  variant_table(3, 1, 2, 1, 0, CASE_NONE);
  psp_store_u32(particle(0), slot(0));
  // With bit 0x08 set, the update clears 0x10, changes state and returns before it advances the
  // frame counter.
  psp_store_u32(EFFECT + 72, 0x08 | 0x10 | 0x01);
  update();
  EXPECT_EQ(psp_load_u32(EFFECT + 72), 0x09u);
  EXPECT_EQ(state_word(EFFECT, 0), 0x200u);
  EXPECT_EQ(psp_load_u16(EFFECT + 56), 0u);
  psp_store_u32(EFFECT + 72, 0x01);
  update();  // frame 1
  update();  // frame 2
  // A frame that runs normally sets bit 0x10 and moves the particle's timer on by one.
  EXPECT_EQ(psp_load_u32(EFFECT + 72), 0x11u);
  EXPECT_EQ(s16_at(particle(0) + 66), 2);
  update();  // frame 3: past the duration of 2
  EXPECT_EQ(psp_load_u32(EFFECT + 72), 0x01u);
  EXPECT_EQ(state_word(EFFECT, 0), 0x300u);
  // The duration is checked before the particles are walked, so the timer stays at 2 on the
  // closing frame.
  EXPECT_EQ(s16_at(particle(0) + 66), 2);
  EXPECT_TRUE(curve_reads.empty());
}

TEST_F(ParticleTest, UpdateParticles) {
  // Variant 3 (life = the duration 30): curve indices run on from particle to particle.
  make_effect(3, 3);
  variant_table(3, 3, 30, 5, 4, CASE_NONE);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u32(particle(i), slot(i));
    psp_store_u32(slot(i) + 4, 0);
  }
  psp_store_u16(particle(0) + 66, 0);
  psp_store_u16(particle(1) + 66, 0xFFFF);  // starts next frame
  psp_store_u16(particle(2) + 66, 0);
  psp_store_u16(particle(2) + 68, 1);  // its own colour: no alpha curve
  // The angle wraps at 16 bits: 0xFFF0 + 0x20 leaves 0x0010.
  psp_store_u16(particle(0) + 62, 0xFFF0);
  psp_store_u16(particle(0) + 64, 0x20);
  put4(particle(0) + 32, 1, 2, 3, 0);
  update();
  EXPECT_EQ(curve_reads, (std::vector<u32>{4, 105, 11}));  // 4, 5; skip 6 + 5 = 11 for particle 1
  EXPECT_EQ(psp_load_float(particle(0) + 16), 1.0f);
  EXPECT_EQ(psp_load_float(particle(0) + 24), 3.0f);
  EXPECT_FLOAT_EQ(psp_load_float(particle(0) + 56), 0.1f);
  EXPECT_EQ(psp_load_u16(particle(0) + 62), 0x0010u);
  // The slot is placed at the effect's position plus the particle's offset, (100, 50, 200) + (1,
  // 2, 3), with the effect's fourth word.
  const f32 want[4] = {101, 52, 203, 7};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(slot(0) + 16 + 4 * k), want[k]);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 0u);
  EXPECT_EQ(psp_load_u32(slot(1) + 4), 4u);  // not started: hidden
  EXPECT_EQ(psp_load_u32(slot(2) + 4), 0u);
  update();
  // Particle 1 has now started and reads curves 6 and 107. A drawn particle moves the index by two
  // and a skipped one by the stride, so particle 2 now reads 8 where it read 11 before.
  EXPECT_EQ(curve_reads, (std::vector<u32>{4, 105, 6, 107, 8}));
  // Past the life: hidden, the index moves by the stride.
  psp_store_u16(particle(0) + 66, 30);
  update();
  // The timer goes from 30 to 31, past the life of 30, so the index moves from 4 to 4 + 5 = 9 for
  // particle 1.
  EXPECT_EQ(curve_reads, (std::vector<u32>{9, 110, 11}));
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 4u);
}

TEST_F(ParticleTest, UpdateVariantRules) {
  // Variant 1 (life 20): every particle reads the first curves.
  make_effect(1, 2);
  variant_table(1, 2, 100, 3, 2, CASE_NONE);
  update();
  EXPECT_EQ(curve_reads, (std::vector<u32>{2, 103, 2, 103}));
  psp_store_u16(particle(0) + 66, 20);
  update();
  // Particle 0 is past its life, yet particle 1 still reads 2 and 103: with shared curves a
  // skipped particle does not move the index.
  EXPECT_EQ(curve_reads, (std::vector<u32>{2, 103}));
  // Variant 6: the first frame places the particle at the owner's joint 2, unless bit 1.
  make_effect(6, 1);
  variant_table(6, 1, 100, 3, 2, CASE_NONE);
  psp_store_u32(particle(0), slot(0));
  psp_store_u16(particle(0) + 66, 0);
  psp_store_float(particle(0) + 36, 50.0f);
  update();
  EXPECT_EQ(psp_load_float(particle(0) + 32), 11.0f);
  // Only x and z come from the joint. The column height from the set-up stays, and the joint's y
  // of 22 is not used.
  EXPECT_EQ(psp_load_float(particle(0) + 36), 50.0f);
  EXPECT_EQ(psp_load_float(particle(0) + 40), 33.0f);
  EXPECT_EQ(curve_reads, (std::vector<u32>{2, 103}));
  psp_store_u16(particle(0) + 66, 0);
  put4(particle(0) + 32, 0, 0, 0, 0);
  psp_store_u32(EFFECT + 72, 0x02);
  psp_store_u32(slot(0) + 4, 0);
  update();
  // With bit 1 set, the first frame neither asks for the joint nor reads curves, and the particle
  // is hidden.
  EXPECT_TRUE(curve_reads.empty());
  EXPECT_EQ(psp_load_float(particle(0) + 32), 0.0f);
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 4u);
  EXPECT_EQ(calls(eb::model_joint_position_get::address), 1u);
  // Variant 0: from t = 5 the particle sinks by 10 / (L - 4) per frame.
  make_effect(0, 1);
  // The life here is the duration, 24, so the step is 10 / (24 - 4) = 0.5 per frame.
  variant_table(0, 1, 24, 2, 0, CASE_NONE);
  psp_store_u32(EFFECT + 72, 0);
  psp_store_float(particle(0) + 36, 0.0f);
  psp_store_u16(particle(0) + 66, 3);
  update();  // t = 4
  EXPECT_EQ(psp_load_float(particle(0) + 36), 0.0f);
  update();  // t = 5
  EXPECT_FLOAT_EQ(psp_load_float(particle(0) + 36), -0.5f);
  // A life of 4 ends before the fifth frame: no sinking.
  variant_table(0, 1, 4, 2, 0, CASE_NONE);
  // The updates above have already advanced the frame counter. Without this reset the effect would
  // end on its duration of 4 before it reached the particle.
  psp_store_u16(EFFECT + 56, 0);
  psp_store_u16(particle(0) + 66, 4);
  psp_store_float(particle(0) + 36, 1.0f);
  update();
  // At this life the divisor L - 4 would be 0. The particle's timer is already 5, past its life,
  // so the sinking step is not reached.
  EXPECT_EQ(psp_load_float(particle(0) + 36), 1.0f);
}

TEST_F(ParticleTest, UpdateCurvesAndLifeByVariant) {
  // Each variant's life and whether its particles share the first curves. Three particles:
  // 0 and 2 at their last frame of life, 1 one frame past it (skipped, its curves passed over).
  struct Case {
    // The rows with life 100 take it from the duration set below; the 20s and the 10 are lives of
    // the variant's own, which the duration does not change.
    u32 variant, life;
    bool shared;
  };
  const Case cases[] = {{0, 100, false}, {1, 20, true},   {2, 100, false}, {3, 100, false},
                        {4, 100, false}, {5, 20, true},   {6, 10, true},   {7, 100, false},
                        {8, 20, true},   {9, 20, true},   {10, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    make_effect(c.variant, 3);
    variant_table(c.variant, 3, 100, 3, 2, CASE_NONE);
    psp_store_u32(EFFECT + 72, 0);
    psp_store_u16(EFFECT + 56, 0);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(particle(i), slot(i));
      psp_store_u32(slot(i) + 4, 0);
      psp_store_u16(particle(i) + 68, 0);
      // The update adds one before it compares, so life - 1 becomes exactly the life and is still
      // drawn, while life becomes one more and is hidden.
      psp_store_u16(particle(i) + 66, c.life - (i == 1 ? 0 : 1));
    }
    update();
    // Without sharing, particle 0 moves the index from 2 to 4 and the skipped particle 1 adds the
    // stride of 3, so particle 2 reads 7 and 108.
    EXPECT_EQ(curve_reads, c.shared ? (std::vector<u32>{2, 103, 2, 103}) : (std::vector<u32>{2, 103, 7, 108}));
    EXPECT_EQ(psp_load_u32(slot(0) + 4), 0u);
    EXPECT_EQ(psp_load_u32(slot(1) + 4), 4u);
    EXPECT_EQ(psp_load_u32(slot(2) + 4), 0u);
  }
  // A variant past the tables takes entry 0's duration (5 here, not the word after the table).
  make_effect(11, 1);
  variant_table(0, 1, 5, 3, 2, CASE_NONE);
  // Offset 22 is the halfword just after the eleven entries. If the update read it, a duration of
  // 100 would keep the effect running and the checks below would fail.
  psp_store_u16(PARTICLE_EFFECT_DURATIONS + 22, 100);
  psp_store_u32(EFFECT + 72, 0x01);
  // The counter goes from 5 to 6, past entry 0's duration of 5, so the effect ends on this frame.
  psp_store_u16(EFFECT + 56, 5);
  update();
  EXPECT_EQ(state_word(EFFECT, 0), 0x300u);
  EXPECT_EQ(psp_load_u32(EFFECT + 72), 0x01u);
}

}  // namespace
