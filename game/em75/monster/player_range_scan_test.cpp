// The em75 player range scan: which slots are measured (empty, inactive, exempt, another area,
// the excluded action), the horizontal and range distances and the yaw per slot, the notice range
// and the noticed bit by sector, and the first distance band that holds the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/player_zone.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Checks em75_player_range_scan slot by slot: who is measured, what is stored and which distance
// band reacts. The fixture places an actor at the origin and players at fixed strides in guest
// memory, and fakes the game calls the scan makes. The distance arithmetic and the comparisons are
// the scan's own. The three band calls write lines to log, so their order and arguments are
// compared as text. Tests adjust players, bands, sector and exempt, call scan(), then read the
// actor's per-slot entries and masks.
constexpr u32 ACTOR = 0x08C00000, MANAGER = 0x08C10000, ZONE = 0x08C20000, ENTRIES = 0x08C30000;
constexpr u32 PLAYER0 = 0x08D00000, PLAYER_STRIDE = 0x10000, KIND = 81, ROW = 2;

class Em75PlayerRangeScanTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
    psp_store_u32(ACTOR + GAME_ACTOR_ZONE_PARAMS, ZONE);
    psp_store_float(ZONE + KIND_ZONE_TRACKING_RANGE, 1000.0f);
    const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
    psp_store_u8(params + ACTOR_KIND_PARAMS_CONE_ROW, ROW);
    psp_store_u16(params + ACTOR_KIND_PARAMS_CONTACT_TIME, 0x1234);
    // Four floats make a 16-byte row, so sector 0 notices up to 100, sector 1 up to 200, sector 2
    // up to 300 and sector 3 up to 400.
    for (u32 s = 0; s < 4; ++s) psp_store_float(CONE_RANGE_ROWS + 16 * ROW + 4 * s, 100.0f * (s + 1));
    // A negative limit turns its band off, so band 1 is skipped from the start.
    bands(100.0f, -1.0f, 300.0f, 400.0f);
    // Six players are laid out for a scan of four slots. Slots 4 and 5 are valid records marked
    // absent, so a scan that ran too far would show up in asked and not read stray memory.
    for (u32 s = 0; s < 6; ++s) {
      const u32 p = player(s);
      psp_store_u32(p + 4, 1);
      psp_store_u16(p + GAME_ACTOR_AREA, 7);
      present[s] = s < 4;
    }
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_LT(reg(R_A1), 4u);
      asked.push_back(reg(R_A1));
      reg(R_V0) = present[reg(R_A1)] ? player(reg(R_A1)) : 0;
    });
    // Compares the player's address, so the default exempt = 0 matches nobody: an empty slot is
    // skipped before this call.
    fake_fn(gt::actor_player_exempt_check::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = reg(R_A1) == exempt ? 1 : 0;
    });
    // Stands in for the position lookup by copying the player's x, y and z into the scan's stack
    // buffer given in a2.
    fake_fn(gt::player_slots_position_scan::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), player(reg(R_A1)));
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_A2) + k, psp_load_u32(reg(R_A3) + GAME_ACTOR_POSITION + k));
    });
    // The two points must be flattened to y = 0 with w = 1. The answer 0x10300 is wider than 16
    // bits, so the stored yaw must come out as 0x300.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 4), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 12), 1.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 12), 1.0f);
      EXPECT_EQ(psp_load_float(reg(R_A1)), psp_load_float(ACTOR + GAME_ACTOR_POSITION));
      reg(R_V0) = 0x10000 + 0x300;
    });
    fake_fn(gt::actor_player_sector_index::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x100 | sector;  // only the low byte counts
    });
    // Both returned words are derived from the stimulus code, so the next call reveals which code
    // was used: code 5 (band 2) gives 50 and 100.
    fake_fn(gt::actor_interest_gain_entry::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_u32(ENTRIES, 10 * reg(R_A1));
      psp_store_u32(ENTRIES + 4, 20 * reg(R_A1));
      log.push_back("entry " + std::to_string(reg(R_A1)) + " slot " + std::to_string(reg(R_A2)));
      reg(R_V0) = ENTRIES;
    });
    fake_fn(gt::actor_player_interest_add::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("add " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " slot " + std::to_string(reg(R_A3)));
    });
    // Logs only and leaves the slot's accumulator alone, so a value preset by a test survives an
    // in-range scan.
    fake_fn(gt::actor_player_range_accumulate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("band " + std::to_string(reg(R_A2)) + " sector " + std::to_string(reg(R_A3)) + " slot " + std::to_string(reg(R_A1)));
    });
  }
  static u32 player(u32 s) { return PLAYER0 + PLAYER_STRIDE * s; }
  static void bands(f32 a, f32 b, f32 c, f32 d) {
    const f32 v[4] = {a, b, c, d};
    for (u32 k = 0; k < 4; ++k) psp_store_float(ACTOR + GAME_ACTOR_SCORE_BANDS + 4 * k, v[k]);
  }
  static void place(u32 s, f32 x, f32 y, f32 z) {
    psp_store_float(player(s) + GAME_ACTOR_POSITION, x);
    psp_store_float(player(s) + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(player(s) + GAME_ACTOR_POSITION_Z, z);
  }
  // Clears the two records of calls but not the actor's memory. Masks, distances and scores carry
  // over to the next scan, so a test that needs a fresh start must reset them itself.
  void scan() {
    log.clear();
    asked.clear();
    reg(R_A0) = ACTOR;
    call(em::em75_player_range_scan::address);
  }
  f32 flt(u32 at) { return psp_load_float(ACTOR + at); }
  u32 mask() { return psp_load_u8(ACTOR + GAME_ACTOR_PLAYER_MASK); }
  bool present[6] = {};
  u32 exempt = 0, sector = 0;
  std::vector<std::string> log;
  std::vector<u32> asked;
};

TEST_F(Em75PlayerRangeScanTest, DistancesYawAndTheFirstBandThatHolds) {
  for (u32 s = 1; s < 4; ++s) present[s] = false;
  place(0, 120.0f, 160.0f, 160.0f);  // level 200 from the actor at the origin, range sqrt(200^2 + 160^2)
  sector = 2;
  scan();
  // An empty slot does not end the loop; the remaining slots are still asked for.
  EXPECT_EQ(asked, (std::vector<u32>{0, 1, 2, 3}));  // slots 4 and 5 never
  EXPECT_FLOAT_EQ(flt(GAME_ACTOR_PLAYER_GROUND_DISTANCES), 200.0f);
  EXPECT_FLOAT_EQ(flt(GAME_ACTOR_PLAYER_DISTANCES), std::sqrt(200.0f * 200.0f + 160.0f * 160.0f));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_PLAYER_DIRECTIONS), 0x300u);
  EXPECT_EQ(mask(), 1u);
  // d = 256.1: band 0 (100) passed, band 1 off, band 2 (300) acts with stimulus 5.
  EXPECT_EQ(log, (std::vector<std::string>{"entry 5 slot 0", "add 50 100 slot 0", "band 2 sector 2 slot 0"}));
  // Sector 2's range is 300: noticed, with the kind's contact time.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CONTACT_TIMES), 0x1234u);
}

TEST_F(Em75PlayerRangeScanTest, Kind81InMode2MeasuresTheRangeLevel) {
  for (u32 s = 1; s < 4; ++s) present[s] = false;
  // The height of 5000 puts the full distance far past the range of 1000, while the level distance
  // is only 200. In range or out therefore depends on which of the two is used.
  place(0, 120.0f, 5000.0f, 160.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 2);
  scan();
  EXPECT_FLOAT_EQ(flt(GAME_ACTOR_PLAYER_DISTANCES), 200.0f);
  EXPECT_EQ(mask(), 1u);
  // The same player in another mode is measured in full, about 5004, and the in-range bit set by
  // the scan before must be cleared again.
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 1);
  scan();
  EXPECT_GT(flt(GAME_ACTOR_PLAYER_DISTANCES), 1000.0f);
  EXPECT_EQ(mask(), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_CLASS, 2);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
  psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 75 + ACTOR_KIND_PARAMS_CONE_ROW, ROW);
  scan();
  EXPECT_GT(flt(GAME_ACTOR_PLAYER_DISTANCES), 1000.0f);  // only kind 81 measures level
}

TEST_F(Em75PlayerRangeScanTest, SlotsLeftAloneOrPutOutOfRange) {
  // All four players stand 10 away, well in range, so only the skip conditions can keep a slot
  // from being measured. The presets -1 and 99 show whether an entry was written.
  for (u32 s = 0; s < 4; ++s) {
    place(s, 10.0f, 0.0f, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_PLAYER_DISTANCES + 4 * s, -1.0f);
    psp_store_u32(ACTOR + GAME_ACTOR_RANGE_SCORES + 4 * s, 99);
  }
  psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK, 0xFF);
  present[0] = false;                        // empty: untouched
  psp_store_u32(player(1) + 4, 2);           // inactive: untouched
  psp_store_u16(player(2) + GAME_ACTOR_AREA, 8);  // another area: out of range
  psp_store_u8(player(3) + GAME_ACTOR_ACTION_SET, 3);  // the excluded action: out of range
  scan();
  // Bits 2 and 3 are cleared for the players in another area and in the excluded action: 0xFF less
  // 0x0C is 0xF3. The empty and inactive slots keep their bits and also their scores of 99.
  EXPECT_EQ(mask(), 0xF3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_RANGE_SCORES), 99u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_RANGE_SCORES + 4), 99u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_RANGE_SCORES + 8), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_RANGE_SCORES + 12), 0u);
  for (u32 s = 0; s < 4; ++s) EXPECT_EQ(flt(GAME_ACTOR_PLAYER_DISTANCES + 4 * s), -1.0f);  // kept
  EXPECT_TRUE(log.empty());
  // An exempt player is left alone too.
  present[0] = true;
  exempt = player(0);
  // The mask starts at 0, so a bit set for the exempt player would show. The distance of -1 is
  // still the preset from above.
  psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK, 0);
  scan();
  EXPECT_EQ(mask() & 1, 0u);
  EXPECT_EQ(flt(GAME_ACTOR_PLAYER_DISTANCES), -1.0f);
}

TEST_F(Em75PlayerRangeScanTest, TheNoticeRangeAndTheBands) {
  for (u32 s = 1; s < 4; ++s) present[s] = false;
  struct Case {
    f32 x;
    u32 sector;
    bool in, noticed;
    std::vector<std::string> log;
  };
  // The notice range and the band limits include their own value: at 100 sector 0 notices and band
  // 0 holds, while at 100.5 neither does and band 2 takes over. At 350 sector 3 notices up to 400,
  // and band 3 acts with stimulus 6, giving 60 and 120.
  const Case CASES[] = {
      {1000.0f, 3, true, false, {}},                // exactly at the range; beyond all bands
      {1000.5f, 0, false, false, {}},
      {100.0f, 0, true, true, {"entry 3 slot 0", "add 30 60 slot 0", "band 0 sector 0 slot 0"}},
      {100.5f, 0, true, false, {"entry 5 slot 0", "add 50 100 slot 0", "band 2 sector 0 slot 0"}},
      {350.0f, 3, true, true, {"entry 6 slot 0", "add 60 120 slot 0", "band 3 sector 3 slot 0"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.x);
    place(0, c.x, 0.0f, 0.0f);
    sector = c.sector;
    // Both masks and the score are preset before each case, because scan() keeps what the previous
    // case left.
    psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_RANGE_SCORES, 99);
    scan();
    EXPECT_EQ(mask(), c.in ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A), c.noticed ? 1u : 0u);
    // In range the 99 stays, since the accumulating call is faked. Out of range the scan itself
    // writes 0.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_RANGE_SCORES), c.in ? 99u : 0u);
    EXPECT_EQ(log, c.log);
  }
  // NaN fails the comparison with the distance, bands 1 and 2 are off, and band 3 at 1000 takes
  // the player at 50. The sector is still 3 from the last case.
  bands(NAN, -1.0f, -1.0f, 1000.0f);  // an unordered limit skips its band
  place(0, 50.0f, 0.0f, 0.0f);
  scan();
  EXPECT_EQ(log.back(), "band 3 sector 3 slot 0");
  // A limit of exactly 0.0 holds a player at distance 0.
  bands(0.0f, -1.0f, -1.0f, -1.0f);
  // Both tests on the limit accept equality: 0 reaches the distance 0 and is not below 0.
  place(0, 0.0f, 0.0f, 0.0f);
  scan();
  EXPECT_EQ(log.back(), "band 0 sector 3 slot 0");
  // Only four bands: the word after them (the first accumulator) is no limit.
  bands(10.0f, 10.0f, 10.0f, 10.0f);
  // The player at 500 is inside the range of 1000 but past all four limits of 10. A fifth step
  // would read this 2000 as a limit and log a band.
  psp_store_float(ACTOR + GAME_ACTOR_RANGE_SCORES, 2000.0f);
  place(0, 500.0f, 0.0f, 0.0f);
  scan();
  EXPECT_TRUE(log.empty());
}

// Only slot 1 is filled, so a wrong index or stride would touch slot 0's entries. The bits must be
// 1 << 1 = 2, the floats lie 4 bytes on and the halfwords 2 bytes on.
TEST_F(Em75PlayerRangeScanTest, EachSlotHasItsOwnEntries) {
  present[0] = present[2] = present[3] = false;
  // The height is 40 here, so the level distance is 30 and the full distance 50, from the 30-40-50
  // triangle.
  place(1, 30.0f, 40.0f, 0.0f);
  sector = 0;
  scan();
  EXPECT_EQ(mask(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PLAYER_MASK_A), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CONTACT_TIMES + 2), 0x1234u);
  // Slot 0 was not measured, so its contact time stays 0.
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CONTACT_TIMES), 0u);
  EXPECT_FLOAT_EQ(flt(GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4), 30.0f);
  EXPECT_FLOAT_EQ(flt(GAME_ACTOR_PLAYER_DISTANCES + 4), 50.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_PLAYER_DIRECTIONS + 2), 0x300u);
  EXPECT_EQ(log, (std::vector<std::string>{"entry 3 slot 1", "add 30 60 slot 1", "band 0 sector 0 slot 1"}));
}

}  // namespace
