// The managed classes 0x43 and 0x45: construction, destruction and the spawners, class 0x43's
// start, render queueing and update (emission, loop, play-out, joint and slot tracking), and
// class 0x45's start and burst.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"

#include "game_records/game_sub/managed_slot.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
namespace gs = game::game_sub;

// Guest memory addresses for the records the tests fill in by hand. They sit far enough apart that
// a field written at an offset from one does not land in the next; OBJECT and OLD are the closest,
// 0x400 bytes apart.
constexpr u32 OBJECT = 0x08C00000;
constexpr u32 OLD = 0x08C00400;
constexpr u32 OWNER = 0x08C10000;
constexpr u32 MANAGER = 0x08C20000;
constexpr u32 SLOT = 0x08C30000;
constexpr u32 START_HOOK = 0x08C40000;
constexpr u32 GAME_STATE = 0x08C50000;

// One spawn call as the fakes saw it. The two spawn functions take their arguments in different
// places, so t1 is filled from T1 for spawn_class21_b and from T0 for spawn_class21, and record0
// is the first record pointer on the stack in both cases.
struct Particle { u32 a0, t1; u32 record0; };

// Shared fixture: the callees of the code under test are replaced by fakes that check their
// argument registers and log into the vectors below, so a test reads results from those logs and
// from guest memory. A test may install its own fake over one set here, and the fixture's log then
// stays empty for that function.
class Em58EffectsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(em::kit_register_module);
    // The fakes expect MANAGER and GAME_STATE as first arguments, so these globals have to be
    // filled before any spawner, start or update runs.
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    // Both class vtables get the same hook address. A start test must also store the vtable
    // address in the object's first word, or the virtual call would not reach this fake.
    psp_store_u32(CLASS43_VTABLE + MANAGED_OBJECT_VT_START_HOOK, START_HOOK);
    psp_store_u32(CLASS45_VTABLE + MANAGED_OBJECT_VT_START_HOOK, START_HOOK);
    fake_fn(START_HOOK, [this] { seen.push_back("hook"); });
    fake_fn(gs::managed_object_construct::address, [this] { seen.push_back("construct"); });
    fake_fn(gs::managed_object_destruct::address, [this] {
      // The base destructor has to receive 0 whatever flags the derived one was given; the derived
      // destructor makes the delete call itself, as a separate step after this one.
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      seen.push_back("destruct");
    });
    fake_fn(gs::managed_object_delete::address, [this] { seen.push_back("delete"); });
    // A member pointer is three words here, and it counts as set when any of them is nonzero.
    fake_fn(game::eboot::member_pointer_is_set::address, [] {
      const u32 v = guest_regs.r[R_A0];
      guest_regs.r[R_V0] = (psp_load_u32(v) | psp_load_u32(v + 4) | psp_load_u32(v + 8)) != 0 ? 1 : 0;
    });
    // Compares all 12 bytes, so two handlers that agree in their first two words still differ if
    // the third does not match.
    fake_fn(game::eboot::member_pointer_differs::address, [] {
      const u32 a = guest_regs.r[R_A0], b = guest_regs.r[R_A1];
      bool differ = false;
      for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(a + i) != psp_load_u32(b + i);
      guest_regs.r[R_V0] = differ ? 1 : 0;
    });
    // The lambda reads the fixture field at call time, so a test can set random or unit after
    // SetUp and still control the result.
    fake_fn(game::eboot::random16::address, [this] { guest_regs.r[R_V0] = random; });
    fake_fn(game::eboot::random_unit_float::address, [this] { guest_regs.f[0] = unit; });
    // In this variant the first stack word is a pointer to a quad, so the first record pointer is
    // found at sp + 4.
    fake_fn(gs::spawn_class21_b::address, [this] {
      particles.push_back({guest_regs.r[R_A0], guest_regs.r[R_T1], psp_load_u32(guest_regs.r[R_SP] + 4)});
      guest_regs.r[R_V0] = 0;
    });
    // This variant takes no owner, which moves the following arguments down one register: the
    // count-like value is in T0 and the world point in T1. The first record pointer is then at sp
    // + 0 rather than sp + 4.
    fake_fn(gs::spawn_class21::address, [this] {
      particles.push_back({guest_regs.r[R_A0], guest_regs.r[R_T0], psp_load_u32(guest_regs.r[R_SP])});
      EXPECT_EQ(psp_load_float(guest_regs.r[R_T1]), 77.0f);  // the joint point
      guest_regs.r[R_V0] = 0;
    });
    // Reports joint 2 of the owner at (77, 10, -5). It writes three floats and leaves the fourth
    // alone, which the slot position test relies on. The 77 also lets the spawn fake recognise
    // that it was handed this point.
    fake_fn(game::eboot::model_joint_position_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      psp_store_float(guest_regs.r[R_A1], 77.0f);
      psp_store_float(guest_regs.r[R_A1] + 4, 10.0f);
      psp_store_float(guest_regs.r[R_A1] + 8, -5.0f);
    });
    // Logs the sample time without writing an interpolated result. Update makes one such call per
    // tracked frame, so the length of times tells how many frames were tracked.
    fake_fn(game::eboot::key_lerp_vec3::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      times.push_back(guest_regs.f[12]);
    });
    fake_fn(game::eboot::key_lerp_rgba::address, [this] { colour_times.push_back(guest_regs.r[R_A2]); });
  }
  // Sets A0 and leaves the other registers as they are, so a test can load A1 or V0 just before
  // calling it.
  void run(u32 address, u32 a0 = OBJECT) {
    reg(R_A0) = a0;
    call(address);
  }
  // Writes a three-word member pointer. Tests mostly repeat one number in all three words, so that
  // checking a single word is enough to tell which handler was installed.
  void handler(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  u32 state(u32 i) { return psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4 * i); }
  std::vector<std::string> seen;
  std::vector<Particle> particles;
  std::vector<f32> times;
  std::vector<u32> colour_times;
  u32 random = 0;
  f32 unit = 0.0f;
};

// Runs each class through construct and destruct. Both must return the object and leave the
// class's own vtable address in its first word.
TEST_F(Em58EffectsTest, ConstructAndDestructBothClasses) {
  for (auto [c, d, vt] : {std::tuple<u32, u32, u32>{em::em58_class43_construct::address, em::em58_class43_destruct::address, CLASS43_VTABLE},
                          {em::em58_class45_construct::address, em::em58_class45_destruct::address, CLASS45_VTABLE}}) {
    seen.clear();
    run(c);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), vt);
    // Cleared so that the first destructor run has to write the vtable address back itself for the
    // check below to hold.
    psp_store_u32(OBJECT, 0);
    // The value 0xFFFF has bit 0 set and still must not delete, so the flag is not a plain bit
    // test. Read as a signed 16-bit number it is -1, which fits a rule of deleting when the value
    // is above zero.
    for (auto [flags, deletes] : {std::pair<u32, bool>{1, true}, {0, false}, {0xFFFF, false}}) {
      seen.clear();
      reg(R_A1) = flags;
      run(d);
      EXPECT_EQ(reg(R_V0), OBJECT);
      EXPECT_EQ(psp_load_u32(OBJECT), vt);
      EXPECT_EQ(seen, deletes ? (std::vector<std::string>{"destruct", "delete"}) : std::vector<std::string>{"destruct"});
    }
    // A null object returns null at once: neither the base destructor nor delete runs, even with
    // the delete flag set.
    seen.clear();
    reg(R_A1) = 1;
    run(d, 0);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_TRUE(seen.empty());
  }
}

// Each spawner passes three gates in turn: the owner must match a record, the factory must return
// an object, and then the object is initialised, given its owner and appended to the manager's
// list.
TEST_F(Em58EffectsTest, SpawnersMakeListAndOwn) {
  for (auto [spawn, factory] : {std::pair<u32, u32>{em::em58_spawn_class43::address, gs::new_managed_class43::address},
                                {em::em58_spawn_class45::address, gs::new_managed_class45::address}}) {
    SCOPED_TRACE(spawn);
    u32 matches = 0, made = 0;
    fake_fn(game::eboot::actor_id666_matches_record::address, [&matches] {
      EXPECT_EQ(guest_regs.r[R_A0], OWNER);
      guest_regs.r[R_V0] = matches;
    });
    fake_fn(factory, [&made] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], 58u);
      guest_regs.r[R_V0] = made;
    });
    fake_fn(gs::managed_object_init::address, [this] { seen.push_back("init"); });
    psp_store_u8(OWNER + GAME_ACTOR_KIND_BYTE, 58);
    // The list starts with OLD as its tail and a count of 4. It is reset on each pass because the
    // previous spawner has already appended OBJECT.
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, OLD);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 4);
    matches = 0x100;  // only the low byte counts
    run(spawn, OWNER);
    EXPECT_EQ(calls(factory), 0u);
    matches = 1;
    run(spawn, OWNER);  // the factory has no room
    EXPECT_TRUE(seen.empty());
    made = OBJECT;
    // SetUp already stored the owner, so it is cleared to make the later check show that the
    // spawner wrote it.
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0);
    run(spawn, OWNER);
    EXPECT_EQ(seen, std::vector<std::string>{"init"});
    seen.clear();
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_OWNER), OWNER);
    // Appending takes four linked writes: the new object's previous link, the old tail's next
    // link, the manager's tail and its count, here from 4 to 5.
    EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_PREV), OLD);
    EXPECT_EQ(psp_load_u32(OLD + MANAGED_OBJECT_NEXT), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 5u);
  }
}

// Starts the same object twice, first with the slot allocation returning 0 and then with a slot,
// to show which fields are written either way.
TEST_F(Em58EffectsTest, Class43StartWithAndWithoutSlot) {
  psp_store_u32(OBJECT, CLASS43_VTABLE);
  // The allocation fake expects 0x43 in A2, which equals the top byte of this id.
  psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x43000123);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1052);
  u32 slot = 0;
  fake_fn(gs::managed_slots_alloc::address, [&slot] {
    EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
    EXPECT_EQ(guest_regs.r[R_A2], 0x43u);
    EXPECT_EQ(guest_regs.r[R_A3], 0u);
    guest_regs.r[R_V0] = slot;
  });
  fake_fn(gs::managed_slot_set_owner::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], SLOT);
    EXPECT_EQ(guest_regs.r[R_A1], OBJECT);
    seen.push_back("owner");
  });
  // The two possible outcomes of start: the handler at the first address is installed when no slot
  // is available, the one at the second when a slot was obtained.
  handler(0x09d2a938, 1, 1, 1);
  handler(0x09d2a948, 2, 2, 2);
  // Nonzero values are planted so that the zeros checked below must come from start. These fields
  // are reset even when the allocation fails.
  psp_store_u8(OBJECT + 96, 5);
  psp_store_u16(OBJECT + 100, 9);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 7);
  run(em::em58_class43_start::address);
  EXPECT_EQ(state(0), 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 0u);
  // Without a slot the start hook is not called and flag 0x10 stays clear.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 100), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 98), 1052u);
  slot = SLOT;
  psp_store_u8(SLOT + MANAGED_SLOT_INDEX, 9);
  run(em::em58_class43_start::address);
  EXPECT_EQ(state(0), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_SLOTS), SLOT);
  EXPECT_EQ(psp_load_u8(SLOT + MANAGED_SLOT_INDEX), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 0x10u);
  // The slot learns its owner before the hook runs, so the hook can already rely on a fully
  // attached slot.
  EXPECT_EQ(seen, (std::vector<std::string>{"owner", "hook"}));
}

TEST_F(Em58EffectsTest, Class43QueuesOnlyInItsQueuedRecord) {
  psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, SLOT);
  psp_store_u32(RENDER_SYSTEM_PTR, 0x08C60000);
  u32 queued = 0;
  fake_fn(game::eboot::draw_list_insert::address, [&queued] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08C60000u);
    EXPECT_EQ(guest_regs.r[R_A1], 7u);
    EXPECT_EQ(guest_regs.r[R_A2], SLOT);
    EXPECT_EQ(guest_regs.r[R_A3], SLOT + 16);
    EXPECT_EQ(guest_regs.r[R_T0], 1u);
    ++queued;
  });
  // The object is queued while its current handler equals this record in all three words.
  handler(0x09d2a928, 7, 8, 9);
  handler(OBJECT + MANAGED_OBJECT_STATE, 7, 8, 9);
  run(em::em58_class43_queue_render::address);
  EXPECT_EQ(queued, 1u);
  // Differs from the record in the last word alone, 10 against 9, which is enough to keep the
  // object out of the draw list.
  handler(OBJECT + MANAGED_OBJECT_STATE, 7, 8, 10);
  run(em::em58_class43_queue_render::address);
  EXPECT_EQ(queued, 1u);
}

// Puts class 43 in its running phase. The object's stored motion id at offset 98 equals the
// owner's current one, and the track time and phase start from zeroed guest memory.
class Class43UpdateTest : public Em58EffectsTest {
 protected:
  void SetUp() override {
    Em58EffectsTest::SetUp();
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, SLOT);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1052);
    psp_store_u16(OBJECT + 98, 1052);
    // The offset added to the joint, (100, 5, 0) before turning. With z at zero, a turn by yaw
    // shows up plainly as x moving into z.
    psp_store_float(0x09d2a8a0, 100.0f);
    psp_store_float(0x09d2a8a0 + 4, 5.0f);
    psp_store_float(0x09d2a8a0 + 8, 0.0f);
  }
};

// The cases fit a cycle of five updates, with one spawn at remainder 0 and another at remainder 3.
// The counter is signed and the remainder wraps upwards: -2 acts like 3 and spawns the 13 kind,
// while the same bits read as 65534 would leave 4 and spawn nothing.
TEST_F(Class43UpdateTest, EmissionByCounter) {
  for (auto [c, sets] : {std::pair<u16, std::vector<u32>>{0, {15}}, {3, {13}}, {15, {15}}, {8, {13}}, {1, {}},
                         {static_cast<u16>(-2), {13}}, {static_cast<u16>(-5), {15}}}) {
    SCOPED_TRACE(static_cast<s16>(c));
    particles.clear();
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, c);
    run(em::em58_class43_update::address);
    std::vector<u32> got;
    for (const Particle& p : particles) {
      EXPECT_EQ(p.a0, 4365u);
      EXPECT_EQ(p.record0, p.t1 == 15 ? 0x09d2a768u : 0x09d2a800u);
      got.push_back(p.t1);
    }
    EXPECT_EQ(got, sets);
    // The counter advances by one whether or not anything was spawned, in 16-bit arithmetic: -2
    // becomes 65535.
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), static_cast<u16>(c + 1));
  }
}

// Covers both track stages. The first pass runs times 0 to 19, after which the time returns to 5,
// so 35 updates give 20 samples and then 15 more.
TEST_F(Class43UpdateTest, TracksLoopThenPlayOut) {
  std::vector<f32> expected;
  for (int t = 0; t < 20; ++t) expected.push_back(static_cast<f32>(t));
  for (int t = 5; t < 20; ++t) expected.push_back(static_cast<f32>(t));
  for (size_t i = 0; i < expected.size(); ++i) run(em::em58_class43_update::address);
  EXPECT_EQ(times, expected);
  // The owner changes motion with the time at 20 (the wrap to 5 comes in phase 0 only): the
  // tracks play out from there to 29, then it ends.
  times.clear();
  // The owner's motion no longer matches the id stored at offset 98, which is what ends the loop.
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1053);
  handler(0x09d2a958, 3, 3, 3);
  // Flag 0x10 is the one start sets with a slot. Ending must clear it and keep the unrelated bit
  // 0x01.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
  particles.clear();
  // Forty updates but ten samples, 20 to 29: once ended, update stops sampling the tracks. No
  // particles appear either, although that many updates would pass several spawn points of the
  // running phase.
  for (int i = 0; i < 40; ++i) run(em::em58_class43_update::address);
  expected.clear();
  for (int t = 20; t < 30; ++t) expected.push_back(static_cast<f32>(t));
  EXPECT_EQ(times, expected);
  EXPECT_TRUE(particles.empty());
  EXPECT_EQ(psp_load_u8(OBJECT + 96), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 0x01u);
  EXPECT_EQ(state(0), 3u);
  EXPECT_EQ(colour_times.back(), 29u);
}

// With phase 2 the counter is at 0, a value that spawns in phase 0, yet nothing is spawned. The
// time goes from 25 to 26 without returning to 5.
TEST_F(Class43UpdateTest, OtherPhaseOnlyTracks) {
  psp_store_u8(OBJECT + 96, 2);
  psp_store_u16(OBJECT + 100, 25);
  run(em::em58_class43_update::address);
  EXPECT_TRUE(particles.empty());
  EXPECT_EQ(times, std::vector<f32>{25.0f});
  EXPECT_EQ(psp_load_u16(OBJECT + 100), 26u);
}

// The object keeps the plain joint point, while the slot gets that point plus the offset turned by
// the owner's yaw. A full turn is 65536, so 16384 is a quarter: (100, 5, 0) becomes (0, 5, -100)
// and the slot ends at (77, 15, -105).
TEST_F(Class43UpdateTest, SlotFollowsJointTwoTurnedByYaw) {
  for (auto [yaw, dx, dz] : {std::tuple<u32, f32, f32>{0, 100.0f, 0.0f}, {16384, 0.0f, -100.0f}, {32768, -100.0f, 0.0f}}) {
    SCOPED_TRACE(yaw);
    psp_store_u32(OWNER + GAME_ACTOR_YAW, yaw);
    // The joint fake does not touch the fourth word, so finding this value in the slot shows that
    // it is carried over from the object.
    psp_store_u32(OBJECT + MANAGED_OBJECT_POSITION_W, 0x3F800000);
    run(em::em58_class43_update::address);
    EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION), 77.0f);
    EXPECT_NEAR(psp_load_float(SLOT + MANAGED_SLOT_POSITION), 77.0f + dx, 1e-3);
    EXPECT_EQ(psp_load_float(SLOT + MANAGED_SLOT_POSITION + 4), 15.0f);
    EXPECT_NEAR(psp_load_float(SLOT + MANAGED_SLOT_POSITION + 8), -5.0f + dz, 1e-3);
    EXPECT_EQ(psp_load_u32(SLOT + MANAGED_SLOT_POSITION + 12), 0x3F800000u);
  }
}

// Start clears both counters, installs the handler at the first address and calls the hook. The
// updates then spawn on a fixed schedule and finish by installing the handler at the second
// address.
TEST_F(Em58EffectsTest, Class45StartAndBurst) {
  psp_store_u32(OBJECT, CLASS45_VTABLE);
  handler(0x09d2abe8, 5, 5, 5);
  handler(0x09d2abf8, 6, 6, 6);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 9);
  psp_store_u16(OBJECT + 58, 9);
  run(em::em58_class45_start::address);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0u);
  EXPECT_EQ(state(0), 5u);
  EXPECT_EQ(seen, std::vector<std::string>{"hook"});
  std::vector<size_t> counts;
  for (int i = 0; i < 7; ++i) {
    run(em::em58_class45_update::address);
    counts.push_back(particles.size());
    if (i < 4) {
      EXPECT_EQ(state(0), 5u) << i;
    }
  }
  // Running totals after each update: one particle on the first, four on the fourth, one on the
  // fifth, then none.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 5, 6, 6, 6}));
  EXPECT_EQ(state(0), 6u);
  // The counter stands at 6 after seven updates, so it stops advancing once the burst is over.
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 6u);
  // The four joint particles each use their own first record, in this order; the single particles
  // before and after them share another one.
  const u32 FIRST[4] = {0x09d2aa00, 0x09d2aa98, 0x09d2ab08, 0x09d2ab78};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(particles[1 + k].record0, FIRST[k]);
  EXPECT_EQ(particles[0].record0, 0x09d2a968u);
  EXPECT_EQ(particles[5].record0, 0x09d2a968u);
}

// Checks how the random values become quads. A 16-bit random angle of 16384 is a quarter of 65536
// and gives pi / 2 radians.
TEST_F(Em58EffectsTest, Class45RandomQuads) {
  random = 16384;
  unit = 1.0f;
  std::vector<f32> spins, stretches, turns;
  // The quads are reached through pointers passed by the caller, so their values are copied here,
  // during the call, rather than read afterwards.
  fake_fn(gs::spawn_class21_b::address, [&] {
    turns.push_back(psp_load_float(guest_regs.r[R_T3] + 8));
    spins.push_back(psp_load_float(psp_load_u32(guest_regs.r[R_SP] + 8) + 8));
    stretches.push_back(psp_load_float(psp_load_u32(guest_regs.r[R_SP]) + 4));
  });
  run(em::em58_class45_update::address);
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_NEAR(turns[0], 1.5707964f, 1e-6);
  EXPECT_EQ(spins[0], 3.0f);       // 1.5 x 1.0 + 1.5
  EXPECT_EQ(stretches[0], 1.1f);   // 0.1 x 1.0 + 1.0
  // Neither function may disturb V0: the 3 placed there beforehand has to survive the call.
  for (u32 f : {u32{em::em58_class45_noop::address}, u32{em::psp_func_09D26A60::address}}) {
    reg(R_V0) = 3;
    run(f);
    EXPECT_EQ(reg(R_V0), 3u);
  }
}

}  // namespace

namespace {

std::array<f32, 4> quad(u32 at) {
  return {psp_load_float(at), psp_load_float(at + 4), psp_load_float(at + 8), psp_load_float(at + 12)};
}

// Checks the full argument layout of a class 43 spawn. Counter 0 gives exactly one spawn, the 15
// kind.
TEST_F(Class43UpdateTest, ParticleArguments) {
  std::vector<std::array<f32, 4>> units;
  std::vector<std::array<u32, 5>> words;
  fake_fn(gs::spawn_class21_b::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A1], OWNER);
    EXPECT_EQ(guest_regs.r[R_T0], 2u);
    EXPECT_EQ(guest_regs.r[R_T2], 2u);
    const u32 sp = guest_regs.r[R_SP];
    // The quad, the spin and the turn are the update's own frame slots (+48, +80, +64).
    EXPECT_EQ(psp_load_u32(sp), sp + 48);
    EXPECT_EQ(psp_load_u32(sp + 8), sp + 80);
    EXPECT_EQ(guest_regs.r[R_T3], sp + 64);
    units.push_back(quad(psp_load_u32(sp)));
    // Keeps the three record pointers from the stack; the last two array elements are unused
    // padding and are expected as 0.
    words.push_back({psp_load_u32(sp + 4), psp_load_u32(sp + 12), psp_load_u32(sp + 16), 0, 0});
  });
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, 0);
  run(em::em58_class43_update::address);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0], (std::array<f32, 4>{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(words[0], (std::array<u32, 5>{0x09d2a768, 0x09d2a7a0, 0x09d2a7d8, 0, 0}));
}

// Checks both spawn layouts used by class 45, with the same model, draw record and random quads
// expected through either one.
TEST_F(Em58EffectsTest, Class45ParticleArguments) {
  random = 16384;
  unit = 0.5f;
  // Arbitrary distinct numbers: the fakes compare them and do not read through them, so they need
  // not be real addresses.
  psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, 0x1234);
  psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, 0x5678);
  std::vector<std::array<u32, 4>> first_words, joint_words;
  std::vector<std::array<f32, 4>> stretches, turns;
  fake_fn(gs::spawn_class21_b::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], 4429u);
    EXPECT_EQ(guest_regs.r[R_A1], OWNER);
    EXPECT_EQ(guest_regs.r[R_A2], 0x1234u);
    EXPECT_EQ(guest_regs.r[R_A3], 0x5678u);
    EXPECT_EQ(guest_regs.r[R_T0], 77u);
    EXPECT_EQ(guest_regs.r[R_T1], 30u);
    EXPECT_EQ(guest_regs.r[R_T2], 2u);
    const u32 sp = guest_regs.r[R_SP];
    stretches.push_back(quad(psp_load_u32(sp)));
    turns.push_back(quad(guest_regs.r[R_T3]));
    first_words.push_back({psp_load_u32(sp + 4), psp_load_u32(sp + 12), psp_load_u32(sp + 16), 0});
  });
  // Compared with the fake above, the owner is gone from A1 and the model, draw record and
  // following values each sit one register lower. The turn and stretch quads are in T2 and T3, so
  // the stack begins directly with the first record.
  fake_fn(gs::spawn_class21::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], 4429u);
    EXPECT_EQ(guest_regs.r[R_A1], 0x1234u);
    EXPECT_EQ(guest_regs.r[R_A2], 0x5678u);
    EXPECT_EQ(guest_regs.r[R_A3], 77u);
    EXPECT_EQ(guest_regs.r[R_T0], 30u);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_T1]), 77.0f);
    turns.push_back(quad(guest_regs.r[R_T2]));
    stretches.push_back(quad(guest_regs.r[R_T3]));
    const u32 sp = guest_regs.r[R_SP];
    EXPECT_EQ(psp_load_u32(sp + 4), sp + 112);  // the caller's second random quad
    joint_words.push_back({psp_load_u32(sp), psp_load_u32(sp + 8), psp_load_u32(sp + 12), 0});
  });
  // Five updates cover the whole burst: two single spawns and four at the joint, which makes six
  // stretch and turn quads in total.
  for (int i = 0; i < 5; ++i) run(em::em58_class45_update::address);
  ASSERT_EQ(first_words.size(), 2u);
  for (const auto& w : first_words) EXPECT_EQ(w, (std::array<u32, 4>{0x09d2a968, 0x09d2a9a0, 0x09d2a9d8, 0}));
  ASSERT_EQ(joint_words.size(), 4u);
  const u32 FIRST[4] = {0x09d2aa00, 0x09d2aa98, 0x09d2ab08, 0x09d2ab78};
  const u32 THIRD[4] = {0x09d2aa38, 0x09d2aad0, 0x09d2ab40, 0x09d2abb0};
  // The first and second records change with each joint particle, while the last one is shared by
  // all four.
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(joint_words[k], (std::array<u32, 4>{FIRST[k], THIRD[k], 0x09d2aa70, 0}));
  ASSERT_EQ(stretches.size(), 6u);
  // The expected value, about 1.05, is computed in float with the same steps so that it can be
  // compared exactly.
  for (const auto& s : stretches) EXPECT_EQ(s, (std::array<f32, 4>{1.0f, 0.1f * 0.5f + 1.0f, 1.0f, 0.0f}));
  for (const auto& t : turns) {
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_NEAR(t[2], 1.5707964f, 1e-6);
  }
}

}  // namespace

namespace {

constexpr u32 MODEL = 0x08C70000, DRAW_RECORD = 0x08C70100, GE_LIST = 0x08C80000;

// Follows one draw from the object's scale, colour, yaw and time to the matrix, the part setters
// and the draw list words around the model draw.
TEST_F(Em58EffectsTest, Class43DrawTurnsSpinsAndDraws) {
  psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, MODEL);
  psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, DRAW_RECORD);
  psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
  psp_store_float(OBJECT + 112, 2.0f);
  psp_store_float(OBJECT + 116, 3.0f);
  psp_store_float(OBJECT + 120, 4.0f);
  // The bytes become 10, 11, 12 and 13. The first three go to both colour setters and the fourth
  // to the alpha setter.
  for (u32 i = 0; i < 4; ++i) psp_store_u8(OBJECT + 104 + i, 10 + i);
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 16384);  // a quarter turn
  // Offset 100 is the same time that update advances, so the spin follows the track time.
  psp_store_u16(OBJECT + 100, 1);                // a quarter spin
  f32 m[4][4] = {};
  // The matrix is copied out during the call, since the address in A0 belongs to the caller and
  // may not hold the same data later.
  fake_fn(game::eboot::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A1], MODEL + 16);
    for (u32 r = 0; r < 4; ++r)
      for (u32 c = 0; c < 4; ++c) m[r][c] = psp_load_float(guest_regs.r[R_A0] + 16 * r + 4 * c);
    seen.push_back("matrix");
  });
  for (auto [f, name] : {std::pair<u32, const char*>{game::eboot::model_part_color_set::address, "colour"},
                         {game::eboot::model_part_color2_set::address, "colour2"}}) {
    // The name is copied into the lambda as a std::string, because a structured binding cannot be
    // captured portably by name and the fake outlives this loop pass.
    fake_fn(f, [this, name = std::string(name)] {
      EXPECT_EQ(guest_regs.r[R_A0], MODEL);
      EXPECT_EQ(guest_regs.r[R_A1], 3u);
      EXPECT_EQ(guest_regs.r[R_A2], 10u);
      EXPECT_EQ(guest_regs.r[R_A3], 11u);
      EXPECT_EQ(guest_regs.r[R_T0], 12u);
      seen.push_back(name);
    });
  }
  fake_fn(game::eboot::model_part_alpha_set::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], 3u);
    EXPECT_EQ(guest_regs.r[R_A2], 13u);
    seen.push_back("alpha");
  });
  fake_fn(game::eboot::model_draw::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], MODEL);
    EXPECT_EQ(guest_regs.r[R_A1], 0u);
    EXPECT_EQ(guest_regs.r[R_A2], DRAW_RECORD);
    EXPECT_EQ(guest_regs.r[R_A3], 3u);
    // Two words must already be in the list when the model is drawn, so that they take effect
    // ahead of it; the other two follow the draw.
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
    seen.push_back("draw");
  });
  run(em::em58_class43_draw::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"matrix", "colour", "colour2", "alpha", "draw"}));
  // The words come in pairs, one pair on each side of the draw. The first word of each pair
  // differs in its low bit, 1 before the draw and 0 after it.
  EXPECT_EQ(psp_load_u32(GE_LIST), 0xE7000001u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xDBFF0006u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 8), 0xE7000000u);
  EXPECT_EQ(psp_load_u32(GE_LIST + 12), 0xDBFF8007u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 16);
  // Scale S = diag(2, 3, 4); yaw Y rows (0, 0, -1), (0, 1, 0), (1, 0, 0); spin Z rows (0, 1, 0),
  // (-1, 0, 0), (0, 0, 1): Y S = rows (0, 0, -4), (0, 3, 0), (2, 0, 0), so M = Z (Y S) = rows
  // (0, 3, 0), (0, 0, 4), (2, 0, 0).
  const f32 expected[3][3] = {{0, 3, 0}, {0, 0, 4}, {2, 0, 0}};
  // A wrong multiplication order would put the scale factors or signs in other cells, which is why
  // the three scales differ and both angles are quarter turns. The small tolerance absorbs sine
  // and cosine rounding.
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 3; ++c) EXPECT_NEAR(m[r][c], expected[r][c], 1e-5) << r << "," << c;
  EXPECT_EQ(m[3][3], 1.0f);
  EXPECT_EQ(m[0][3], 0.0f);
}

}  // namespace
