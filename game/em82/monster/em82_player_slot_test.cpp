// The em82 player-slot choice: the skip flag, the qualifying tests, the smallest value, ties and
// values that are not numbers, and the fields recorded.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, MANAGER = 0x08C40000, PLAYERS = 0x08C50000, PLAYER_STRIDE = 0x1000;

// Runs the real chooser against guest memory with just the player table lookup faked. Player state
// persists between calls within a test, so a later player() line changes one slot and leaves the
// others as set before.
class Em82PlayerSlotTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_LT(reg(R_A1), 4u);
      ++lookups;
      // An absent slot yields 0, which the chooser must reject before it reads any player field.
      reg(R_V0) = present[reg(R_A1)] ? PLAYERS + PLAYER_STRIDE * reg(R_A1) : 0;
    });
  }
  // Bits 0x10 and 0x1 are set in both variants, so a test of the whole word instead of the one bit
  // would give wrong results. The value goes into the actor's own table, not the player's record.
  void player(u32 slot, bool active, u32 area, bool bit, f32 value) {
    present[slot] = true;
    const u32 p = PLAYERS + PLAYER_STRIDE * slot;
    psp_store_u32(p + PLAYER_CHARACTER_OBJECT_FLAGS, active ? 0x11 : 0x10);
    psp_store_u16(p + PLAYER_CHARACTER_AREA, area);
    psp_store_u16(p + PLAYER_CHARACTER_MIRROR_BITS, bit ? 0x3 : 0x1);
    psp_store_float(ACTOR + GAME_ACTOR_PLAYER_DISTANCES + 4 * slot, value);
  }
  // Seeds s0 to s3 with distinct values because the chooser uses all four as working registers and
  // must restore them on every exit.
  u32 choose(u32 skip = 0) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = skip;
    for (int r = R_S0; r <= R_S3; ++r) reg(r) = 0x40 + r;
    const u32 sp = reg(R_SP);
    call(em::em82_player_slot_choose::address);
    for (int r = R_S0; r <= R_S3; ++r) EXPECT_EQ(reg(r), 0x40u + r);
    EXPECT_EQ(reg(R_SP), sp);
    return reg(R_V0);
  }
  u32 chosen() { return psp_load_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER); }
  // Pairs with mark_fields: 0xEE is neither a slot number nor a value the chooser records, so any
  // store on a path returning 0 shows up.
  void fields_untouched() {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 0xEEu);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 0xEEu);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 0xEEu);
    EXPECT_EQ(chosen(), 0xEEu);
  }
  void mark_fields() {
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 0xEE);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 0xEE);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 0xEE);
    psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 0xEE);
  }
  bool present[4] = {};
  int lookups = 0;
};

TEST_F(Em82PlayerSlotTest, SkipAndNone) {
  player(2, true, 7, true, 1.0f);
  mark_fields();
  EXPECT_EQ(choose(1), 0u);
  EXPECT_EQ(lookups, 0);
  fields_untouched();
  // no qualifying slot: inactive, other group, no bit, no object
  present[2] = false;
  // Slots 0, 1 and 3 each fail exactly one check, so dropping that check would turn the result
  // into 1.
  player(0, false, 7, true, 1.0f);
  player(1, true, 8, true, 1.0f);
  player(3, true, 7, false, 1.0f);
  EXPECT_EQ(choose(0x100), 0u);  // the low byte 0: runs
  EXPECT_EQ(lookups, 4);
  fields_untouched();
}

TEST_F(Em82PlayerSlotTest, OneCandidate) {
  // With a single candidate the comparison loop is bypassed, so even a NaN value is accepted.
  player(2, true, 7, true, NAN);
  mark_fields();
  const u32 list = reg(R_SP) - 48 + 32;  // the candidate list in the frame, left below sp
  // The 0x55 fill proves that the 0xFFFFFFFF words checked below were written by this call.
  for (u32 k = 0; k < 4; ++k) psp_store_u32(list + 4 * k, 0x55);
  EXPECT_EQ(choose(), 1u);
  EXPECT_EQ(psp_load_u32(list), 2u);
  for (u32 k = 1; k < 4; ++k) EXPECT_EQ(psp_load_u32(list + 4 * k), 0xFFFFFFFFu) << k;
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 0u);
  EXPECT_EQ(chosen(), 2u);
}

TEST_F(Em82PlayerSlotTest, SmallestValueWins) {
  player(0, true, 7, true, 5.0f);
  player(3, true, 7, true, 2.0f);
  EXPECT_EQ(choose(), 1u);
  EXPECT_EQ(chosen(), 3u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 3u);
  player(3, true, 7, true, 5.0f);  // a tie: the lower slot stays
  EXPECT_EQ(choose(), 1u);
  EXPECT_EQ(chosen(), 0u);
  player(1, true, 7, true, 4.0f);
  player(2, true, 7, true, 3.0f);
  player(3, true, 7, true, 3.5f);
  // Values are now 5, 4, 3, 3.5: the first list word goes from slot 0 to 1 to 2, and 3.5 < 3
  // fails, so 2 stays.
  EXPECT_EQ(choose(), 1u);
  EXPECT_EQ(chosen(), 2u);
  player(2, true, 7, true, NAN);  // never replaces
  // Slot 2 fails against 4.0, then 3.5 < 4.0 puts slot 3 first.
  EXPECT_EQ(choose(), 1u);
  EXPECT_EQ(chosen(), 3u);
  player(0, true, 7, true, NAN);  // a first candidate that is not a number stays
  // Every ordered comparison with NaN is false, so slot 0 is kept although 3.5 is available.
  EXPECT_EQ(choose(), 1u);
  EXPECT_EQ(chosen(), 0u);
  player(0, true, 7, true, 9.0f);
  player(3, true, 7, true, 1.0f);  // the last candidate is compared too
  EXPECT_EQ(choose(), 1u);
  EXPECT_EQ(chosen(), 3u);
}

}  // namespace
