// The area orb: spawn and start (slot, area flag, handler records), the update's visibility,
// path, counters and flash timing, the draw request and the destructor.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 ORB = 0x08D00000, OLD_TAIL = 0x08D10000, SLOT = 0x08D20000;
constexpr u32 AREA_MANAGER = 0x08C50000, GAME_STATE = 0x08C60000, PLAYERS = 0x08C70000, PLAYER = 0x08C80000;
constexpr u32 RENDER = 0x08C90000, VTABLE = 0x08CA0000, START_HOOK = 0x08CB0000;
constexpr u32 AREA = 7;
// The area's record is 32 bytes, so for area 7 the address is 0x09CE2150 + 224 = 0x09CE2230. The
// area number stored at AREA_MANAGER + 648 has to match, or the update reads another record.
constexpr u32 ENTRY = 0x09CE2150 + 32 * AREA;

// Leaves the area in a state where the update draws the orb: the manager's byte and the record's
// first byte are both 1. A test that wants it hidden changes one condition and keeps the rest.
class AreaOrbTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    // The caller's stack above the frame holds values, so a return address read from the
    // wrong place does not come back as the 0 the call began with.
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x089CBFFC, RENDER);
    psp_store_u16(AREA_MANAGER + 648, AREA);
    psp_store_u8(AREA_MANAGER + 0xA2C8, 1);
    psp_store_u8(ENTRY, 1);
    // The three floats are the centre of the orb's path; the fourth, 3.0, is the one the update
    // scales by 0.7 into the orb's +60.
    psp_store_float(ENTRY + 16, 100.0f);
    psp_store_float(ENTRY + 20, -200.0f);
    psp_store_float(ENTRY + 24, 300.0f);
    psp_store_float(ENTRY + 28, 3.0f);
    // Becomes the index the update must pass in a1 to the player lookup below.
    psp_store_u8(GAME_STATE + 40, 2);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      ++player_gets;
      reg(R_V0) = player;
    });
  }
  // Read when the fake runs, not when it is installed, so a test can set it to 0 later to stand
  // for an empty player slot.
  u32 player = PLAYER;
  u32 player_gets = 0;
};

TEST_F(AreaOrbTest, SpawnAppendsAnOrbThatTakesTableA) {
  fake_fn(gs::new_managed_class1d::address, [] {
    EXPECT_EQ(kit::reg(R_A0), MANAGER);
    kit::reg(R_V0) = ORB;
  });
  fake_fn(gs::managed_object_init::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ORB);
    // Gives spawn a flag word that already holds 1. The 5 expected below is 1 | 4, which shows
    // that spawn adds its bit and keeps what the init stored.
    psp_store_u32(ORB + 72, 1);
  });
  psp_store_u32(MANAGER + 0x19030, OLD_TAIL);
  psp_store_u32(MANAGER + 0x19034, 2);
  // A stale next link, so the 0 checked after the run must have been written by spawn.
  psp_store_u32(ORB + 8, 0x1234);
  run(gs::area_orb_spawn::address);
  EXPECT_EQ(psp_load_u32(ORB + 72), 5u);
  EXPECT_EQ(psp_load_u32(ORB + 4), OLD_TAIL);
  EXPECT_EQ(psp_load_u32(ORB + 8), 0u);
  EXPECT_EQ(psp_load_u32(OLD_TAIL + 8), ORB);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19030), ORB);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 3u);

  u32 inits = 0;
  // A failed allocation: spawn must neither initialise nor link anything, so the list count stays
  // at 3.
  fake_fn(gs::new_managed_class1d::address, [] { kit::reg(R_V0) = 0; });
  fake_fn(gs::managed_object_init::address, [&] { ++inits; });
  run(gs::area_orb_spawn::address);
  EXPECT_EQ(inits, 0u);
  EXPECT_EQ(psp_load_u32(MANAGER + 0x19034), 3u);
}

TEST_F(AreaOrbTest, StartTakesASlotAndAnnouncesTheOrb) {
  // One start: the orb's flags, the slot handed out (0 for none), the first word of the handler
  // record that applies, and the slot table expected. Flag bit 4 selects table 1, so flags 5 want
  // table 1 and flags 1 want table 0.
  struct Case {
    u32 flags, slot, record_seed;
    u32 want_table;
  };
  const Case cases[] = {{5, SLOT, 0x100, 1}, {1, SLOT, 0x100, 0}, {5, SLOT, 0, 1}, {5, 0, 0x200, 1}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " slot " << c.slot << " record " << c.record_seed);
    // A fill that is neither 0 nor a valid value tells the fields start clears from those it
    // leaves alone, such as the byte at +65.
    for (u32 a = ORB; a < ORB + 96; a += 4) psp_store_u32(a, 0xABABABAB);
    psp_store_u32(ORB, VTABLE);
    // The top byte, 0x1D, is the tag expected in the slot request.
    psp_store_u32(ORB + 32, 0x1D000009);
    psp_store_u32(ORB + 72, c.flags);
    put_handler(ORB + 76, 0x7700);
    // The record at 0x09CF5FA8 applies when a slot was obtained, the one at 0x09CF5F98 when none
    // was. The other gets 0x9900, so a wrong choice shows up in the handler words.
    put_handler(0x09CF5FA8, c.slot != 0 ? c.record_seed : 0x9900);
    put_handler(0x09CF5F98, c.slot == 0 ? c.record_seed : 0x9900);
    // SetUp left this at 1; it is cleared so that only a start that gets a slot can set it again.
    psp_store_u8(AREA_MANAGER + 0xA2C8, 0);
    psp_store_u32(VTABLE + 32, START_HOOK);
    psp_store_u32(SLOT + 32, 0xFFFFFFFF);
    u32 hooks = 0, owners = 0;
    fake_fn(START_HOOK, [&] {
      EXPECT_EQ(kit::reg(R_A0), ORB);
      ++hooks;
    });
    fake_fn(gs::managed_object_set_word36::address, [&] {
      EXPECT_EQ(kit::reg(R_A0), SLOT);
      EXPECT_EQ(kit::reg(R_A1), ORB);
      ++owners;
    });
    call_log.clear();
    slot_result = c.slot;
    reg(R_A0) = ORB;
    run(gs::area_orb_start::address);
    // An assertion that ends the test, because the lines below index the first request.
    ASSERT_EQ(slot_requests().size(), 1u);
    EXPECT_EQ(slot_requests()[0].count, 1u);
    EXPECT_EQ(slot_requests()[0].tag, 0x1Du);
    EXPECT_EQ(slot_requests()[0].table, c.want_table);
    EXPECT_EQ(psp_load_u32(ORB + 68), c.slot);
    EXPECT_EQ(psp_load_u8(ORB + 41), 0u);
    EXPECT_EQ(psp_load_u8(ORB + 42), 0u);
    EXPECT_EQ(psp_load_u8(ORB + 43), 0u);
    EXPECT_EQ(psp_load_u32(ORB + 56), 0u);  // +56 and +58
    EXPECT_EQ(psp_load_u8(ORB + 64), 0u);
    EXPECT_EQ(psp_load_u8(ORB + 65), 0xABu);  // the slot count is not set
    EXPECT_EQ(psp_load_u8(AREA_MANAGER + 0xA2C8), c.slot != 0 ? 1u : 0u);
    EXPECT_EQ(hooks, c.slot != 0 ? 1u : 0u);
    EXPECT_EQ(owners, c.slot != 0 ? 1u : 0u);
    if (c.slot != 0) {
      EXPECT_EQ(psp_load_u32(SLOT + 32), 0xFFFFFF00u);  // only its byte +32
    }
    // An empty record leaves the orb's own handler in place: with seed 0 the three words stay
    // 0x7700, 0x7701 and 0x7702.
    const u32 seed = c.record_seed != 0 ? c.record_seed : 0x7700;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(state_word(ORB, i), seed + i);
  }
}

TEST_F(AreaOrbTest, HiddenUpdateOnlyClearsTheDrawnBit) {
  // The first two bytes must be exactly 1, so 2 hides the orb just as 0 does, while any nonzero
  // hide byte tried here, 1 or 0x80, hides it.
  const struct {
    u32 present, shown, hide;
  } cases[] = {{0, 1, 0}, {2, 1, 0}, {1, 0, 0}, {1, 2, 0}, {1, 1, 1}, {1, 1, 0x80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.present << c.shown << c.hide);
    psp_store_u8(AREA_MANAGER + 0xA2C8, c.present);
    psp_store_u8(ENTRY, c.shown);
    psp_store_u8(GAME_STATE + 1058, c.hide);
    // With every bit set, the expected 0xFFFFFFEF shows that bit 0x10 alone is cleared.
    psp_store_u32(ORB + 72, 0xFFFFFFFF);
    psp_store_u32(ORB + 56, 0x00100020);
    psp_store_u32(ORB + 40, 0x11223344);
    psp_store_u32(ORB + 64, 0x00000003);
    psp_store_u32(ORB + 16, 0x3F800000);
    reg(R_A0) = ORB;
    run(gs::area_orb_update::address);
    EXPECT_EQ(psp_load_u32(ORB + 72), 0xFFFFFFEFu);
    EXPECT_EQ(psp_load_u32(ORB + 56), 0x00100020u);
    EXPECT_EQ(psp_load_u32(ORB + 40), 0x11223344u);
    EXPECT_EQ(psp_load_u32(ORB + 64), 3u);
    EXPECT_EQ(psp_load_u32(ORB + 16), 0x3F800000u);
    EXPECT_EQ(player_gets, 0u);
  }
}

TEST_F(AreaOrbTest, UpdateMovesTheOrbOnItsPath) {
  psp_store_u32(ORB + 68, SLOT);
  psp_store_u32(ORB + 72, 1);
  psp_store_u16(ORB + 56, 0xFFF0);     // spin wraps: 0xFFF0 + 18
  psp_store_u16(ORB + 58, 0x1555 - 5);  // the phase after the step is 0x1555, about π/6
  // The flipbook frame wraps: a step from 5 gives 0, not 6.
  psp_store_u8(ORB + 64, 5);
  psp_store_u32(ORB + 28, 0x12345678);  // the position's fourth word goes along
  reg(R_A0) = ORB;
  run(gs::area_orb_update::address);
  EXPECT_EQ(psp_load_u32(ORB + 72), 0x11u);
  EXPECT_EQ(psp_load_u16(ORB + 56), 0x0002u);
  EXPECT_EQ(psp_load_u16(ORB + 58), 0x1555u);
  EXPECT_EQ(psp_load_u8(ORB + 64), 0u);
  // A full turn is 65536, so 0x1555 is about 30 degrees. The axes run at 3, 4 and 5 times that
  // angle: x is 100 + 1400 * sin 90° = 1500, y about 1012 and z about 1000.
  const double theta = 0x1555 * 2.0 * M_PI / 65536.0;
  EXPECT_NEAR(psp_load_float(ORB + 16), 100.0 + 1400.0 * std::sin(3 * theta), 0.05);
  EXPECT_NEAR(psp_load_float(ORB + 20), -200.0 + 1400.0 * std::sin(4 * theta), 0.05);
  EXPECT_NEAR(psp_load_float(ORB + 24), 300.0 + 1400.0 * std::sin(5 * theta), 0.05);
  EXPECT_EQ(psp_load_float(ORB + 60), 3.0f * 0.7f);
  // Compared as raw words, since the fourth word is a bit pattern to be carried over unchanged.
  // The manager's copy and the slot's must both match the orb.
  for (u32 k = 0; k < 16; k += 4) {
    EXPECT_EQ(psp_load_u32(AREA_MANAGER + 0xA2D0 + k), psp_load_u32(ORB + 16 + k)) << k;
    EXPECT_EQ(psp_load_u32(SLOT + 16 + k), psp_load_u32(ORB + 16 + k)) << k;
  }
  // A negative phase is read signed; the flipbook counts on from 0.
  psp_store_u16(ORB + 58, 0xC000 - 5);
  reg(R_A0) = ORB;
  run(gs::area_orb_update::address);
  EXPECT_EQ(psp_load_u8(ORB + 64), 1u);
  EXPECT_NEAR(psp_load_float(ORB + 16), 100.0 + 1400.0, 0.05);   // sin(-3π/2)
  EXPECT_NEAR(psp_load_float(ORB + 24), 300.0 - 1400.0, 0.05);   // sin(-5π/2)

  // Without a slot the slot position is not written.
  psp_store_u32(ORB + 68, 0);
  psp_store_u32(SLOT + 16, 0xCAFE);
  reg(R_A0) = ORB;
  run(gs::area_orb_update::address);
  EXPECT_EQ(psp_load_u32(SLOT + 16), 0xCAFEu);
}

// Byte +41 counts the updates of a flash and byte +42 runs through its second half. Both start at
// 0, and 0 in +41 means idle.
TEST_F(AreaOrbTest, FlashesEvery27UpdatesWhileTheTriggerIsHeld) {
  psp_store_u16(PLAYER + 4342, 1);
  std::vector<std::pair<u32, u32>> seen;
  for (u32 n = 0; n < 30; ++n) {
    reg(R_A0) = ORB;
    run(gs::area_orb_update::address);
    seen.emplace_back(psp_load_u8(ORB + 41), psp_load_u8(ORB + 42));
  }
  for (u32 n = 0; n < 13; ++n) EXPECT_EQ(seen[n], std::make_pair(n + 1, 0u)) << n;
  // The second counter starts on the 14th update, giving (14, 1), and reaches (26, 13) on the
  // 26th; the 27th returns both to 0.
  for (u32 n = 13; n < 26; ++n) EXPECT_EQ(seen[n], std::make_pair(n + 1, n - 12)) << n;
  EXPECT_EQ(seen[26], std::make_pair(0u, 0u));
  EXPECT_EQ(seen[27], std::make_pair(1u, 0u));
  // The lookups fall on updates 1 and 28, the two that begin with +41 at 0. The 27th only ends the
  // flash.
  EXPECT_EQ(player_gets, 2u);  // only while idle

  // A trigger of 0, or no player in the slot, starts nothing.
  for (const u32 p : {PLAYER, 0u}) {
    psp_store_u8(ORB + 41, 0);
    psp_store_u8(ORB + 42, 0);
    // With no player the trigger in memory stays 1, so the null result alone has to prevent the
    // flash.
    psp_store_u16(PLAYER + 4342, p == 0 ? 1 : 0);
    player = p;
    reg(R_A0) = ORB;
    run(gs::area_orb_update::address);
    EXPECT_EQ(psp_load_u8(ORB + 41), 0u);
  }
}

TEST_F(AreaOrbTest, QueueDrawPutsTheSlotInLayer5) {
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), RENDER);
    EXPECT_EQ(kit::reg(R_A1), 5u);
    EXPECT_EQ(kit::reg(R_A3), SLOT + 16);
    EXPECT_EQ(kit::reg(R_T0), 0u);
    queued.push_back(kit::reg(R_A2));
  });
  psp_store_u32(ORB + 68, SLOT);
  reg(R_A0) = ORB;
  run(gs::area_orb_queue_draw::address);
  // Without a slot nothing may be queued, which is why the list below holds a single entry from
  // two runs.
  psp_store_u32(ORB + 68, 0);
  reg(R_A0) = ORB;
  run(gs::area_orb_queue_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{SLOT}));
}

TEST_F(AreaOrbTest, DestroyStoresTheTableAndDeletesOnAPositiveFlag) {
  u32 destructs = 0, deletes = 0;
  fake_fn(gs::managed_object_destruct::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), ORB);
    EXPECT_EQ(kit::reg(R_A1), 0u);
    // Checked inside the fake, so the orb's table must already be stored when the base destructor
    // is called.
    EXPECT_EQ(psp_load_u32(ORB), 0x089BDFF8u);
    ++destructs;
  });
  fake_fn(gs::managed_object_delete::address, [&] { ++deletes; });
  // The flag is taken as a signed 16-bit value: 0xFFFF is -1, not positive, so it destroys without
  // deleting, as 0 does.
  for (const u32 flag : {1u, 0u, 0xFFFFu}) {
    destructs = deletes = 0;
    reg(R_A0) = ORB;
    reg(R_A1) = flag;
    run(gs::area_orb_destroy::address);
    EXPECT_EQ(reg(R_V0), ORB);
    EXPECT_EQ(destructs, 1u);
    EXPECT_EQ(deletes, flag == 1 ? 1u : 0u);
  }
  // A null object is accepted and comes back as 0.
  reg(R_A0) = 0;
  run(gs::area_orb_destroy::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
