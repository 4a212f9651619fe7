// The class-0x18 ring: its spawners and their gate over the owner's older rings, set-up,
// release and destructor.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses spaced so that the records never overlap: the older rings lie 0x100 apart from
// OLDER, and the slots the tests use start at SLOTS, 48 bytes apart.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, OTHER_OWNER = 0x08D11000, SLOTS = 0x08D40000,
              WORK_AREA = 0x08D30000, OLDER = 0x08D02000;

u32 older(u32 i) { return OLDER + 0x100 * i; }

// The fixture replaces the calls that leave the ring code with fakes that record or check their
// arguments, so a test runs one entry point by address and then reads the raw offsets in guest
// memory. The offsets are written as numbers here, so a shifted field in the code fails a test.
class Class18Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Set-up loads its work area through this global and passes it on as the first argument of
    // random16, where the set-up test compares it.
    psp_store_u32(0x08A631A0, WORK_AREA);
    // The fake writes the passed object at slot + 36, which lets the set-up test read back which
    // owner each slot was given.
    fake_fn(gs::managed_slot_set_owner::address, [] { psp_store_u32(guest_regs.r[R_A0] + 36, guest_regs.r[R_A1]); });
  }
  // An older object on the manager's list (newest first): class code, owner, variant, age and
  // duration.
  struct Older {
    u32 code, owner, variant;
    // Kept as raw halfwords so that a case can write 0xFFFF for -1; the gate sign-extends both
    // before it compares them.
    u16 age, duration;
  };
  // Rebuilds the manager's list from scratch. The walks start at the word at +0x19030 and follow
  // each object's +4 until it is 0, so element 0 is visited first. Calling it again also clears
  // the marks of the previous run, because every flag word is rewritten.
  void put_list(const std::vector<Older>& list) {
    psp_store_u32(MANAGER + 0x19030, list.empty() ? 0 : older(0));
    psp_store_u32(MANAGER + 0x19034, static_cast<u32>(list.size()));
    for (u32 i = 0; i < list.size(); ++i) {
      const u32 p = older(i);
      psp_store_u32(p + 4, i + 1 < list.size() ? older(i + 1) : 0);
      // The low bits are filled as well, for example 0x18000007 for the first ring, so the class
      // code matches only if the code shifts the top byte down.
      psp_store_u32(p + 32, list[i].code << 24 | (i + 7));
      psp_store_u32(p + 12, list[i].owner);
      psp_store_u8(p + 36, list[i].variant);
      psp_store_u16(p + 56, list[i].age);
      psp_store_u16(p + 118, list[i].duration);
      // Bit 0 is set beforehand so that a mark has something to preserve: a marked ring must read
      // 0x09, not 0x08.
      psp_store_u32(p + 72, 1);
    }
  }
  static bool marked(u32 i) { return (psp_load_u32(older(i) + 72) & 0x08) != 0; }
  // The factory hands out OBJECT on each call without clearing it, and the faked init writes
  // nothing. Whatever the test stored in OBJECT beforehand therefore survives unless the spawner
  // itself overwrites it.
  void fake_factory() {
    fake_fn(gs::new_managed_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // Counted before the heap check, so a failed allocation still raises made while inits stays
      // put.
      ++made;
      reg(R_V0) = heap_full ? 0 : OBJECT;
    });
    fake_fn(gs::managed_object_init::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      ++inits;
    });
  }
  u32 made = 0, inits = 0;
  bool heap_full = false;
};

// The gate: a timed older ring with more frames left than the new duration blocks; every other
// ring of the owner is marked; other owners and classes are never touched.
TEST_F(Class18Test, SpawnGateBlocksOnlyOnLongerTimedRings) {
  struct Case {
    Older ring;
    s16 wanted;
    u32 allowed;
    bool marked;
  };
  // The two finished rings ask for negative durations on purpose. With age 100 of 100 nothing is
  // left and -5 < 0 holds; with 5 of -2 the rest is -7 and -9 < -7 holds. Only the separate age <
  // duration test keeps them from blocking.
  const Case cases[] = {
      {{0x18, OWNER, 1, 10, 100}, 60, 0, false},   // 90 left, 60 wanted: refused
      {{0x18, OWNER, 1, 10, 100}, 89, 0, false},
      {{0x18, OWNER, 1, 10, 100}, 90, 1, true},    // not less than 90
      {{0x18, OWNER, 2, 10, 100}, 60, 0, false},
      {{0x18, OWNER, 2, 100, 100}, -5, 1, true},   // its time is over
      {{0x18, OWNER, 1, 0xFFFF, 3}, 3, 0, false},  // signed age -1: 4 left
      {{0x18, OWNER, 1, 5, 0xFFFE}, -9, 1, true},  // signed duration -2: over
      {{0x18, OWNER, 0, 10, 100}, 0, 1, true},     // count rings never block
      {{0x18, OWNER, 3, 10, 100}, 0, 1, true},
      {{0x18, OWNER, 4, 10, 100}, 0, 1, true},
      {{0x18, OTHER_OWNER, 1, 10, 100}, 0, 1, false},
      {{0x19, OWNER, 1, 10, 100}, 0, 1, false},
  };
  for (const Case& c : cases) {
    put_list({c.ring});
    reg(R_A0) = OWNER;
    // Bits above the halfword are set to show they are ignored: -5 arrives as 0x3FFFB and is read
    // as -5 again.
    reg(R_A1) = static_cast<u16>(c.wanted) | 0x30000;
    run(gs::class18_spawn_allowed::address);
    EXPECT_EQ(reg(R_V0), c.allowed) << c.ring.variant << " " << c.ring.age << " " << c.wanted;
    EXPECT_EQ(marked(0), c.marked) << c.ring.variant << " " << c.ring.age << " " << c.wanted;
  }
  // One walk both refuses and marks the rest, to the list's end.
  put_list({{0x18, OWNER, 0, 0, 0}, {0x18, OWNER, 1, 0, 50}, {0x18, OWNER, 3, 0, 0}});
  reg(R_A0) = OWNER;
  // 10 is less than the 50 frames the middle ring has left, so that ring blocks. The count rings
  // on either side of it show that the walk goes on after the refusal.
  reg(R_A1) = 10;
  run(gs::class18_spawn_allowed::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  EXPECT_TRUE(marked(2));
  // The finishing walk marks every ring of the owner, timed ones with frames left included.
  put_list({{0x18, OWNER, 1, 0, 50}, {0x18, OTHER_OWNER, 0, 0, 0}, {0x11, OWNER, 0, 0, 0}, {0x18, OWNER, 2, 0, 9}});
  reg(R_A0) = OWNER;
  run(gs::class18_finish_owner_objects::address);
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  EXPECT_FALSE(marked(2));
  EXPECT_TRUE(marked(3));
  EXPECT_EQ(psp_load_u32(older(0) + 72), 0x09u);
}

TEST_F(Class18Test, SpawnerFillsAndLinksTheRing) {
  fake_factory();
  put_list({{0x18, OWNER, 1, 10, 100}, {0x18, OWNER, 0, 0, 0}});
  // The player field is one byte, so only 0x34 of this halfword arrives.
  psp_store_u16(OWNER + 486, 0x1234);
  psp_store_u32(OBJECT + 72, 0x01);
  reg(R_A0) = OWNER;
  // Stored as a byte, this becomes variant 2; the joint and the duration below likewise lose their
  // upper halves and arrive as 7 and 90.
  reg(R_A1) = 0x102;
  reg(R_A2) = 0x70007;
  reg(R_A3) = 0x50000 + 90;
  guest_regs.f[12] = 44.0f;
  guest_regs.f[13] = 2.5f;
  // The spawner keeps its height and scale in f20 and f21 across its calls, so the caller's values
  // must be back when it returns.
  guest_regs.f[20] = 7.0f;
  guest_regs.f[21] = 8.0f;
  run(gs::spawn_class18::address);
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(inits, 1u);
  EXPECT_TRUE(marked(0));
  EXPECT_TRUE(marked(1));
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 0x34u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 2u);
  // The duration travels in the age halfword and the joint in the angle halfword until set-up
  // moves them to their own fields.
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 90u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 7u);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 0.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 44.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 25.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 2.5f);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x05u);
  // The new ring goes to the front of the list: its +4 leads to the former first ring, whose +8
  // points back, and the count grows from 2 to 3.
  EXPECT_EQ(psp_load_u32(OBJECT + 4), older(0));
  EXPECT_EQ(psp_load_u32(OBJECT + 8), 0u);
  EXPECT_EQ(psp_load_u32(older(0) + 8), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 3u);
  EXPECT_EQ(guest_regs.f[20], 7.0f);
  EXPECT_EQ(guest_regs.f[21], 8.0f);

  // Refused by an older ring with more frames left: nothing is made.
  put_list({{0x18, OWNER, 1, 10, 100}});
  reg(R_A0) = OWNER;
  reg(R_A1) = 1;
  reg(R_A3) = 60;
  run(gs::spawn_class18::address);
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
  // No owner: nothing is made and the older rings are left alone.
  reg(R_A0) = 0;
  reg(R_A3) = 0;
  run(gs::spawn_class18::address);
  EXPECT_EQ(made, 1u);
  EXPECT_FALSE(marked(0));
  // Heap full: the rings that did not block are marked all the same.
  heap_full = true;
  reg(R_A0) = OWNER;
  // 95 is not less than the 90 frames left, so the gate agrees and marks the old ring before the
  // allocation fails. The owner then has an ending ring and no new one.
  reg(R_A3) = 95;
  run(gs::spawn_class18::address);
  EXPECT_EQ(made, 2u);
  EXPECT_EQ(inits, 1u);
  EXPECT_TRUE(marked(0));
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

TEST_F(Class18Test, DefaultSpawnerEndsEveryOlderRing) {
  fake_factory();
  put_list({{0x18, OWNER, 1, 0, 500}, {0x18, OTHER_OWNER, 1, 0, 500}});
  psp_store_u16(OWNER + 486, 0x0102);
  // The default spawner never writes this halfword, so the 0 read back below is the one stored
  // here.
  psp_store_u16(OBJECT + 56, 0);
  reg(R_A0) = OWNER;
  reg(R_A1) = 0x300;
  run(gs::spawn_class18_default::address);
  EXPECT_EQ(made, 1u);
  // The older ring has 500 frames left and would have blocked the timed spawner; this one does not
  // ask the gate.
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  EXPECT_EQ(psp_load_u32(OBJECT + 12), OWNER);
  EXPECT_EQ(psp_load_u8(OBJECT + 64), 2u);
  EXPECT_EQ(psp_load_u8(OBJECT + 36), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 20u);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 0.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 30.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 24), 25.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.0f);
  EXPECT_EQ(psp_load_u32(OBJECT + 72) & 0x04, 0x04u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), OBJECT);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 3u);
  // No owner, or a full heap: no object (the full heap after the older rings were ended).
  put_list({{0x18, OWNER, 0, 0, 0}});
  reg(R_A0) = 0;
  run(gs::spawn_class18_default::address);
  EXPECT_FALSE(marked(0));
  heap_full = true;
  reg(R_A0) = OWNER;
  // The older rings are ended before the allocation, so a full heap does not bring them back.
  run(gs::spawn_class18_default::address);
  EXPECT_TRUE(marked(0));
  EXPECT_EQ(made, 2u);
  EXPECT_EQ(inits, 1u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 1u);
}

TEST_F(Class18Test, SetUpByVariant) {
  struct Case {
    u32 variant;
    u16 action_a, action_b, duration;
  };
  // Variant 0 takes the fixed pair 2 and 19, variants 1 to 3 copy the owner's bytes 7 and 9, and
  // only 1 and 2 also keep the 300 as their duration. Variant 4 stores none of these, so its
  // fields show the cleared memory.
  const Case cases[] = {{0, 2, 19, 0}, {1, 7, 9, 300}, {2, 7, 9, 300}, {3, 7, 9, 0}, {4, 0, 0, 0}};
  u32 draws = 0;
  fake_fn(eb::random16::address, [&] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    EXPECT_EQ(reg(R_A1), 1u);
    ++draws;
    reg(R_V0) = 0xBEEF;
  });
  put_handler(CLASS18_STATE_RUN, 0x500);
  for (const Case& c : cases) {
    // Wiped for each case, as otherwise a variant that skips a field would show the value the
    // previous one stored.
    for (u32 k = 0; k < 144; k += 4) psp_store_u32(OBJECT + k, 0);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u8(OWNER + 664, 7);
    psp_store_u8(OWNER + 665, 9);
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OBJECT + 41, 5);
    psp_store_u8(OBJECT + 42, 6);
    psp_store_u16(OBJECT + 56, 300);
    // The joint waits here until set-up copies it to +116; the copy has to come before the random
    // angle 0xBEEF overwrites this halfword.
    psp_store_u16(OBJECT + 58, 21);
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 1.0f + static_cast<f32>(k));
    psp_store_float(OBJECT + 60, 2.0f);
    call_log.clear();
    slot_result = SLOTS;
    slot_stride = 48;
    reg(R_A0) = OBJECT;
    run(gs::class18_setup::address);
    EXPECT_EQ(psp_load_u16(OBJECT + 112), c.action_a) << c.variant;
    EXPECT_EQ(psp_load_u16(OBJECT + 114), c.action_b) << c.variant;
    EXPECT_EQ(psp_load_u16(OBJECT + 118), c.duration) << c.variant;
    EXPECT_EQ(psp_load_u8(OBJECT + 41), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 116), 21u);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), 0u);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), 0xBEEFu);
    EXPECT_EQ(psp_load_float(OBJECT + 96), 1.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 100), 2.0f);
    // Only the third component is scaled: 3 times the size 2 gives 6, while the other three are
    // copied as they are.
    EXPECT_EQ(psp_load_float(OBJECT + 104), 6.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 108), 4.0f);
    // An assertion that stops the test, because the loop below indexes five requests.
    ASSERT_EQ(slot_requests().size(), 5u);
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(slot_requests()[i].count, 1u);
      EXPECT_EQ(slot_requests()[i].tag, 0x18u);
      EXPECT_EQ(slot_requests()[i].table, 1u);
      EXPECT_EQ(psp_load_u32(OBJECT + 120 + 4 * i), SLOTS + 48 * i);
      EXPECT_EQ(psp_load_u8(SLOTS + 48 * i + 32), i);
      EXPECT_EQ(psp_load_u32(SLOTS + 48 * i + 36), OBJECT);
    }
    EXPECT_EQ(state_word(OBJECT, 0), 0x500u);
    EXPECT_EQ(state_word(OBJECT, 2), 0x502u);
  }
  EXPECT_EQ(draws, 5u);
  // No free slot: the words stay 0; an unset run record leaves the state alone.
  put_handler(CLASS18_STATE_RUN, 0);
  put_handler(OBJECT + 76, 0x900);
  slot_result = 0;
  // Cleared so that a call to set the owner in spite of the failed allocation would show up here.
  psp_store_u32(SLOTS + 36, 0);
  reg(R_A0) = OBJECT;
  run(gs::class18_setup::address);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u32(OBJECT + 120 + 4 * i), 0u);
  EXPECT_EQ(psp_load_u32(SLOTS + 36), 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x900u);
}

TEST_F(Class18Test, KillAndDestroy) {
  std::vector<u32> freed;
  u32 killed = 0;
  fake_fn(gs::managed_slots_free::address, [&] {
    EXPECT_EQ(reg(R_A0), MANAGER);
    EXPECT_EQ(reg(R_A2), 1u);
    freed.push_back(reg(R_A1));
  });
  fake_fn(gs::managed_object_kill::address, [&] { killed = reg(R_A0); });
  // Only slot words 0, 2 and 4 are filled, so the release has to step over the gaps and still
  // reach the last word.
  psp_store_u32(OBJECT + 120, SLOTS);
  psp_store_u32(OBJECT + 128, SLOTS + 96);
  psp_store_u32(OBJECT + 136, SLOTS + 192);
  reg(R_A0) = OBJECT;
  run(gs::class18_kill::address);
  EXPECT_EQ(freed, (std::vector<u32>{SLOTS, SLOTS + 96, SLOTS + 192}));
  EXPECT_EQ(killed, OBJECT);
  EXPECT_EQ(psp_load_u32(OBJECT + 136), SLOTS + 192);

  std::vector<u32> destructed, deleted;
  fake_fn(gs::managed_object_destruct::address, [&] {
    // The base destructor gets flag 0, and the delete is watched as a call of its own.
    EXPECT_EQ(reg(R_A1), 0u);
    destructed.push_back(reg(R_A0));
  });
  fake_fn(gs::managed_object_delete::address, [&] { deleted.push_back(reg(R_A0)); });
  // Only the flag 1 may delete. Read as signed halfwords, 0xFFFF is -1 and 0x10000 is 0, and
  // neither leads to a delete.
  for (u32 flag : {1u, 0u, 0xFFFFu, 0x10000u}) {
    // Cleared on each pass so that the table address found afterwards was stored by this call.
    psp_store_u32(OBJECT, 0);
    reg(R_A0) = OBJECT;
    reg(R_A1) = flag;
    run(gs::class18_destroy::address);
    EXPECT_EQ(reg(R_V0), OBJECT);
    EXPECT_EQ(psp_load_u32(OBJECT), 0x089BDF30u);
  }
  EXPECT_EQ(destructed.size(), 4u);
  EXPECT_EQ(deleted, (std::vector<u32>{OBJECT}));
  // A null object returns 0 and never reaches the base destructor, so the count stays at 4 even
  // with the delete flag set.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gs::class18_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(destructed.size(), 4u);
}

}  // namespace
