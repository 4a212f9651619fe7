// The player character class: construction and destruction, the set-up from the player record,
// the motion restart, the part model's visibility and the settling passes.
#include <gtest/gtest.h>

#include <cstring>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Guest addresses, spaced so the blocks don't overlap. The farthest GameState offset used is
// 0x6AF0E, which ends at 0x08AEAF0E, still below the character.
constexpr u32 C = 0x08B00000;  // the character
constexpr u32 GS = 0x08A80000;
constexpr u32 EQ = 0x08B40000, AM = 0x08B41000, LIGHTS = 0x08B42000;
// MOTION_FOR_ID stands in for code: it is planted in the table at VT and reached only through an
// indirect call.
constexpr u32 VT = 0x08B43000, MOTION_FOR_ID = 0x08B44000;

// Base of the tests below. Callees are replaced by logging stubs, so a test checks both the order
// of the calls and the memory left behind.
class PlayerCharacterTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The routines reach these records through global pointer words, so the words must be planted
    // before any routine runs.
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A62C54, EQ);
    psp_store_u32(0x09A4F060, AM);
    psp_store_u32(0x08A62C58, LIGHTS);
    // This stub really fills memory, because tests read the cleared fields afterwards. The log
    // holds the arguments from a1 on, so "memset 0 160" is value and size, without the
    // destination.
    log_fn(eb::memset::address, "memset", 2, 0, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
  }
  // Clears the log first, so each run is compared on its own. Memory is not reset between runs; a
  // test that loops has to restore what it needs.
  void run(u32 address, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = C;
    reg(R_A1) = a1;
    call(address);
  }
  static std::string at(u32 offset) { return std::to_string(static_cast<s32>(C + offset)); }
};

// The 0xA5 fill makes a zero found afterwards proof that the constructor wrote it, and a surviving
// 0xA5 proof that it did not.
TEST_F(PlayerCharacterTest, ConstructClearsTheMembersAndFields) {
  for (u32 i = 0; i < 4330; i += 4) psp_store_u32(C + i, 0xA5A5A5A5);
  // The base stub leaves 3 at +489. The zero expected later shows that the player constructor
  // clears this byte after the base constructor has run, not before.
  log_fn(eb::model_object_construct::address, "object", 0, C, [] { psp_store_u8(C + 489, 3); });
  // Writes the word the element constructor would leave in the first element. It must read 0 at
  // the end, so the 1600-byte clear (5 elements of 320) comes after the array construction.
  log_fn(eb::array_construct::address, "array", 4, 0, [this] {
    EXPECT_EQ(reg(R_A0), C + 2256);
    psp_store_u32(C + 2256, 0x089BAB28);
  });
  run(eb::player_character_construct::address);
  EXPECT_EQ(reg(R_V0), C);
  EXPECT_EQ(log, (Log{"object", "array " + std::to_string(0x088ce1ac) + " " + std::to_string(0x0886159c) + " 320 5",
                      "memset 0 160", "memset 0 1600", "memset 0 80", "memset 0 32", "memset 0 320", "memset 0 16",
                      "memset 0 8", "memset 0 48"}));
  EXPECT_EQ(psp_load_u32(C), 0x089BADACu);
  EXPECT_EQ(psp_load_u32(C + 2256), 0u);
  EXPECT_EQ(psp_load_u32(C + 3968), 0u);
  EXPECT_EQ(psp_load_u8(C + 489), 0u);
  EXPECT_EQ(psp_load_u8(C + 676), 0u);
  EXPECT_EQ(psp_load_u8(C + 1554), 0u);
  EXPECT_EQ(psp_load_u8(C + 2032), 0u);
  // Several of these words sit at block edges. Laid end to end from +2096, the sizes 160, 1600,
  // 80, 32, 320 and 16 end at +2256, +3856, +3936, +3968, +4288 and +4304, so +2252 or +3852
  // catches a clear that stops one word short.
  for (const u32 w : {476u, 480u, 1556u, 1560u, 1036u, 2036u, 2040u, 2084u, 2096u, 2252u, 3852u, 3856u, 3932u,
                      3936u, 3964u, 4284u, 4288u, 4300u})
    EXPECT_EQ(psp_load_u32(C + w), 0u) << w;
  EXPECT_EQ(psp_load_u32(C + 1032), 1u);
  EXPECT_EQ(psp_load_u32(C + 4304), 0xA5A5A5A5u);  // the colours are the set-up's
  EXPECT_EQ(psp_load_u32(C + 472), 0xA5A5A5A5u);
}

TEST_F(PlayerCharacterTest, AnimatorConstructClearsItsOwnFields) {
  for (u32 i = 0; i < 320; i += 4) psp_store_u32(C + i, 0xFFFFFFFF);
  run(eb::model_animator_construct::address);
  EXPECT_EQ(reg(R_V0), C);
  EXPECT_EQ(psp_load_u32(C), 0x089BAB28u);
  // From +272 to the end of the 320 bytes the words become zero, except +292 and +300, which must
  // read all ones.
  for (u32 i = 272; i < 320; i += 4) EXPECT_EQ(psp_load_u32(C + i), i == 292 || i == 300 ? 0xFFFFFFFFu : 0u) << i;
  // The word just below the cleared range keeps its fill, as does +4 behind the leading table
  // word.
  EXPECT_EQ(psp_load_u32(C + 268), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(C + 4), 0xFFFFFFFFu);
}

// The flag is judged as a signed 16-bit value: 0x8000 and 0xFFFF are negative and skip the hook,
// while 0x10001 is cut to 1 and runs it. Array and base are torn down whatever the flag.
TEST_F(PlayerCharacterTest, DestructRunsTheHookOnlyForAPositiveFlag) {
  log_fn(eb::array_destroy::address, "array", 3, C + 2256);
  log_fn(eb::model_object_destruct::address, "object", 1, C);
  log_fn(eb::model_release_hook::address, "hook", 0, C);
  const std::string arr = "array " + std::to_string(0x0886159c) + " 320 5";
  struct Case {
    u32 flag;
    bool hook;
  } cases[] = {{0, false}, {1, true}, {0xFFFF, false}, {0x8000, false}, {0x10001, true}, {0x7FFF, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flag);
    run(eb::player_character_destruct::address, k.flag);
    EXPECT_EQ(reg(R_V0), C);
    // The members go before the base object, the reverse of construction.
    Log want = {arr, "object 0"};
    if (k.hook) want.push_back("hook");
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(C), 0x089BADACu);
    EXPECT_EQ(psp_load_u32(C + 3968), 0x089BAB28u);
  }
  // A null object returns 0 and calls nothing, even with a positive flag. The registers are set by
  // hand because run() would pass the character.
  log.clear();
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  call(eb::player_character_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

// Stubs every callee of the set-up. Several return values carry extra high bits, so the tests also
// show where the set-up narrows a result.
class PlayerSetupTest : public PlayerCharacterTest {
 protected:
  void SetUp() override {
    PlayerCharacterTest::SetUp();
    log_fn(eb::actor_model_state_init::address, "state_init", 0, C);
    log_fn(eb::equipment_model_ids_load::address, "model_ids", 0, C);
    // Placement writes 0x00018000 at +500. The halfword at +800 must then be 0x8000, its low half,
    // so the set-up has to read it after this call.
    log_fn(eb::character_place_from_record::address, "place", 1, C, [] { psp_store_u32(C + 500, 0x00018000); });
    log_fn(eb::player_record140_dispatch::address, "dispatch", 2, GS, [this] { reg(R_V0) = 0xFFFF0042; });
    // Only the low half, 0x77, may survive: it is stored at +1332 and passed on as 119 to the
    // class-byte and parameter lookups.
    log_fn(eb::game_data_record_byte97::address, "weapon", 1, GS, [this] { reg(R_V0) = 0x10077; });
    // Cut to the byte 9, which is stored at +488 and passed to both kind-byte lookups.
    log_fn(eb::equip_byte_table_get::address, "class_byte", 1, EQ, [this] { reg(R_V0) = 0x109; });
    log_fn(eb::actor_layer_motion_code_set::address, "motion_pair", 3, C);
    log_fn(game::game_sub::spawn_class01_on_entity::address, "spawn", 2, C);
    log_fn(eb::player_skill_slots_reset::address, "skills", 0, C);
    log_fn(eb::character_colours_copy::address, "colours", 2, C);
    log_fn(eb::character_slot_bytes_fill::address, "slot_bytes", 0, C);
    log_fn(eb::equip_kind_byte_b::address, "kind_b", 1, EQ, [this] { reg(R_V0) = 0x1B; });
    log_fn(eb::equip_kind5_byte_get::address, "kind5", 1, EQ, [this] { reg(R_V0) = 0x15; });
    log_fn(eb::equip_kind_byte_a::address, "kind_a", 1, EQ, [this] { reg(R_V0) = 0x1A; });
    log_fn(eb::character_joint_chains_setup::address, "chains", 0, C);
    log_fn(eb::character_param_record_select::address, "param", 1, C);
    // The 4 left here must reach the last call as "controllers 4", so the variant update has to
    // come before the record list update.
    log_fn(eb::actor_byte1554_update::address, "variant", 0, C, [] { psp_store_u8(C + 1554, 4); });
    log_fn(eb::object_record_list_update::address, "controllers", 1, C);
  }
};

TEST_F(PlayerSetupTest, FillsTheCharacterFromItsPlayerRecord) {
  // Records are 140 bytes each from +48, so slot 2 starts at GameState +328.
  const u32 slot = 2, rec = GS + 48 + 140 * slot;
  psp_store_u16(C + 486, slot);
  // The local player is 0 and this character is 2, so the colours must come from its own record,
  // at byte 21.
  psp_store_u8(GS + 40, 0);
  psp_store_u16(GS + 0x6AF0E, 321);
  psp_store_u16(AM + 648, 3);
  // Each byte encodes its own offset, so a copy from the wrong place shows. The last value is 0x40
  // + 139 = 203, so none wraps or repeats.
  for (u32 i = 0; i < 140; ++i) psp_store_u8(rec + i, 0x40 + i);
  psp_store_u32(C + 1556, 0x11);
  for (u32 i = 767; i < 799; ++i) psp_store_u8(C + i, 0xEE);
  psp_store_u8(C + 664, 5);
  psp_store_u8(C + 665, 6);
  psp_store_u8(C + 1120, 0xEE);
  psp_store_u8(C + 1121, 0xEE);
  psp_store_u8(C + 1372, 0xEE);
  psp_store_u16(C + 1666, 0x1234);
  psp_store_u8(C + 1331, 0xAB);       // past the six slots: not the set-up's
  psp_store_u16(C + 1334, 0x1234);
  psp_store_u16(C + 1336, 0x5678);
  run(eb::player_character_setup::address);
  EXPECT_EQ(psp_load_u8(C + 1331), 0xABu);
  EXPECT_EQ(psp_load_u16(C + 1334), 0x1234u);
  EXPECT_EQ(psp_load_u16(C + 1336), 0x5678u);
  EXPECT_EQ(log, (Log{"state_init", "model_ids", "place " + std::to_string(START_PLACEMENTS + 48), "dispatch 2 2",
                      "weapon 2", "class_byte 119", "motion_pair 1 0 0", "spawn 1 0", "skills",
                      "colours " + std::to_string(rec + 21) + " 255", "slot_bytes", "kind_b 9",
                      "kind5 " + std::to_string(C + 1256), "kind_a 9", "chains", "param 119", "variant",
                      "controllers 4"}));
  EXPECT_EQ(psp_load_u32(C + 448), 2u);
  EXPECT_EQ(psp_load_u8(C + 1678), 255u);
  EXPECT_EQ(psp_load_u8(C + 664), 0u);
  EXPECT_EQ(psp_load_u8(C + 665), 0u);
  EXPECT_EQ(psp_load_u8(C + 1120), 0u);
  EXPECT_EQ(psp_load_u8(C + 1121), 0u);
  EXPECT_EQ(psp_load_u8(C + 712), 1u);
  EXPECT_EQ(psp_load_u8(C + 976), 255u);
  // 0x11 becomes 0x411: bit 0x400 is set and the bits already there stay.
  EXPECT_EQ(psp_load_u32(C + 1556), 0x411u);
  EXPECT_EQ(psp_load_u16(C + 1054), 100u);
  EXPECT_EQ(psp_load_u16(C + 740), 100u);
  EXPECT_EQ(psp_load_u16(C + 1582), 300u);
  EXPECT_EQ(psp_load_u16(C + 666), 321u);
  EXPECT_EQ(psp_load_u16(C + 800), 0x8000u);
  for (u32 i = 767; i < 799; ++i) EXPECT_EQ(psp_load_u8(C + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(C + 1248), 0x40u + 16);
  EXPECT_EQ(psp_load_u8(C + 1249), 0x40u + 17);
  EXPECT_EQ(psp_load_u32(C + 1252), psp_load_u32(rec + 44));
  for (u32 i = 0; i < 72; ++i) EXPECT_EQ(psp_load_u8(C + 1256 + i), psp_load_u8(rec + 48 + i)) << i;
  EXPECT_EQ(psp_load_u8(C + 1328), 0x40u + 18);
  EXPECT_EQ(psp_load_u8(C + 1329), 0x40u + 19);
  EXPECT_EQ(psp_load_u8(C + 1330), 0x40u + 20);
  EXPECT_EQ(psp_load_u16(C + 1338), 0x42u);
  EXPECT_EQ(psp_load_u16(C + 1332), 0x77u);
  EXPECT_EQ(psp_load_u8(C + 488), 9u);
  EXPECT_EQ(psp_load_u8(C + 1372), 0u);
  EXPECT_EQ(psp_load_u16(C + 1606), 99u);
  EXPECT_EQ(psp_load_u8(C + 1661), 10u);
  EXPECT_EQ(psp_load_u16(C + 1666), 0u);
  EXPECT_EQ(psp_load_u16(C + 1668), 0xFFFFu);
  EXPECT_EQ(psp_load_float(C + 1692), 1.0f);
  EXPECT_EQ(psp_load_u8(C + 1523), 0x1Bu);
  EXPECT_EQ(psp_load_u8(C + 1524), 0x1Au);
  EXPECT_EQ(psp_load_u8(C + 1525), 0x15u);
}

// Here the player number equals the GameState byte, so the colour source switches to a block in
// GameState. Entry 9 of the log is the colours call, in the order checked above.
TEST_F(PlayerSetupTest, TheLocalPlayerTakesItsColoursFromGameState) {
  psp_store_u16(C + 486, 1);
  psp_store_u8(GS + 40, 1);
  run(eb::player_character_setup::address);
  EXPECT_EQ(log.at(9), "colours " + std::to_string(GS + 0x6AC3E) + " 255");
}

TEST_F(PlayerCharacterTest, MotionResetRestartsLayersZeroAndOne) {
  psp_store_u32(C, VT);
  psp_store_u32(VT + 32, MOTION_FOR_ID);
  // Id 7 yields no motion and id 107 yields an address, which covers both outcomes of the lookup
  // in one run.
  log_fn(MOTION_FOR_ID, "motion", 1, C, [this] { reg(R_V0) = reg(R_A1) == 7 ? 0 : 0x09100000 + reg(R_A1); });
  log_fn(eb::anim_layer_motion_start::address, "start", 4, C + 128);
  log_fn(eb::character_pose_finish::address, "pose", 0, C);
  for (u32 i = 400; i < 1700; i += 4) psp_store_u32(C + i, 0xFFFFFFFF);
  psp_store_u16(C + 804, 7);
  psp_store_u16(C + 806, 107);
  psp_store_u16(C + 812, 3);
  psp_store_u16(C + 814, 4);
  psp_store_u32(C + 1556, 0xFFFF);
  run(eb::player_character_motion_reset::address);
  // Layer 0 is started even though its lookup gave 0. The third value comes from +812 or +814 and
  // the last is the layer number.
  EXPECT_EQ(log, (Log{"motion 7", "start 0 3 0 0", "motion 107", "start " + std::to_string(0x09100000 + 107) + " 4 0 1",
                      "pose"}));
  EXPECT_EQ(psp_load_u32(C + 468), 0u);
  EXPECT_EQ(psp_load_u16(C + 472), 0u);
  EXPECT_EQ(psp_load_u16(C + 474), 0xFFFFu);
  // Only bits 0x80 and 0x100 are cleared: 0xFFFF less 0x180 is 0xFE7F.
  EXPECT_EQ(psp_load_u32(C + 1556), 0xFE7Fu);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(C + 544 + 4 * i), 1.0f);
  EXPECT_EQ(psp_load_float(C + 148), 2.0f);
  EXPECT_EQ(psp_load_float(C + 212), 2.0f);
  for (u32 i = 1616; i < 1648; i += 4) EXPECT_EQ(psp_load_u32(C + i), 0u) << i;
  EXPECT_EQ(psp_load_u16(C + 1648), 0u);
  // The halfword after the cleared one keeps its fill, which marks where the clear ends.
  EXPECT_EQ(psp_load_u16(C + 1650), 0xFFFFu);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u8(C + 424 + i), 0u);
    EXPECT_EQ(psp_load_u16(C + 432 + 2 * i), 0u);
    EXPECT_EQ(psp_load_u16(C + 440 + 2 * i), 0u);
  }
  EXPECT_EQ(psp_load_u32(C + 420), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(C + 1662), 0u);
  EXPECT_EQ(psp_load_u8(C + 1663), 0xFFu);
}

TEST_F(PlayerCharacterTest, SettleRunsSixteenPasses) {
  u32 chain = 0;
  fake_fn(eb::joint_chain_dynamics_update::address, [&] {
    EXPECT_EQ(reg(R_A0), C);
    ++chain;
  });
  u32 steps = 0, sp = 0;
  fake_fn(eb::colour_approach_step::address, [&] {
    EXPECT_EQ(reg(R_A1), LIGHTS);
    EXPECT_EQ(reg(R_A2), C);
    EXPECT_EQ(reg(R_A3), steps % 3);
    // Ties the two callees together: each pass runs one chain update, then colour steps 0, 1 and
    // 2. The fourth step, with steps at 3, therefore needs a chain count of 2.
    EXPECT_EQ(chain, steps / 3 + 1);
    if (steps == 0) sp = reg(R_SP);
    // The output buffer lies in the routine's own frame, 16 bytes above its stack pointer, and is
    // the same on every step.
    EXPECT_EQ(reg(R_A0), sp + 16);
    ++steps;
  });
  run(eb::player_character_settle::address);
  EXPECT_EQ(chain, 16u);
  EXPECT_EQ(steps, 48u);
}

TEST_F(PlayerCharacterTest, MethodEmptyChangesNothing) {
  reg(R_V0) = 0x1234;
  reg(R_A0) = 0x5678;
  call(eb::player_character_method_empty::address);
  EXPECT_EQ(reg(R_V0), 0x1234u);
  EXPECT_EQ(reg(R_A0), 0x5678u);
}

TEST_F(PlayerCharacterTest, PartVisibilityByTheFlagsOfTheKindTwoPiece) {
  constexpr u32 MODEL = 0x08B50000, MATERIALS = 0x08B51000, LIST = 0x08B52000, FLAGS = 0x08B53000;
  psp_store_u32(C + 2096, MODEL);
  psp_store_u32(C + 2104, MATERIALS);
  psp_store_u16(C + 486, 3);
  psp_store_u8(C + 1248, 2);
  // The value is a signed index: the table entry points at FLAGS + 10, and 10 - 2 gives the byte
  // at FLAGS + 8 that the cases set. Read unsigned, it would land far past the block.
  psp_store_u16(C + 1338, 0xFFFE);  // -2
  psp_store_u32(0x089B7B38 + 48, FLAGS + 10);
  // Shuffled on purpose, so that hiding list entry 0 must change material 4 and not material 0.
  const u8 list[] = {4, 9, 1, 7, 3, 12, 0, 5, 11};
  for (u32 i = 0; i < 9; ++i) psp_store_u8(LIST + i, list[i]);
  // The stubs capture both by reference, so each case can change the list length and the model
  // test's result.
  u32 count = 0, slot_test = 1;
  fake_fn(eb::model_group_index_list::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = LIST;
  });
  fake_fn(eb::model_record_byte16::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = count;
  });
  fake_fn(eb::player_equip_model_id_get::address, [&] {
    EXPECT_EQ(reg(R_A0), GS);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 2u);
    reg(R_V0) = slot_test;
  });
  // Bit 2 hides the first list entry, bit 4 the second and bit 8 the whole list. The lowest set
  // bit of these wins, so 6 acts as 2 and 12 as 4. The flags count only when the low byte of the
  // model test is 1: 0x101 passes, 0 and 2 do not. Entries beyond n stay untouched.
  struct Case {
    u32 n, flags, test;
    const char* alphas;  // of list entries 0..8 after the call ('o' 255, '-' 0, '.' untouched 0x77)
  } cases[] = {
      {9, 0, 1, "ooooooooo"},   {9, 2, 1, "-oooooooo"},  {9, 6, 1, "-oooooooo"}, {9, 4, 1, "o-ooooooo"},
      {9, 12, 1, "o-ooooooo"},  {9, 8, 1, "---------"},  {3, 8, 1, "---......"}, {0, 8, 1, "........."},
      {9, 2, 0x101, "-oooooooo"}, {9, 2, 0, "ooooooooo"}, {9, 2, 2, "ooooooooo"}, {9, 1, 1, "ooooooooo"},
      {5, 16, 1, "ooooo...."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.n << " " << k.flags << " " << k.test);
    // Refilled for each case, since an alpha written by the previous case would otherwise pass for
    // this one's.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(MATERIALS + 16 * i, 0x77777777);
    psp_store_u8(FLAGS + 8, k.flags);
    count = k.n;
    slot_test = k.test;
    run(eb::player_character_part_visibility::address);
    for (u32 i = 0; i < 9; ++i) {
      const u32 want = k.alphas[i] == 'o' ? 255 : k.alphas[i] == '-' ? 0 : 0x77;
      EXPECT_EQ(psp_load_u8(MATERIALS + 16 * list[i] + 3), want) << i;
      // The byte before the alpha must keep its fill, so the routine may not store a whole colour
      // word.
      EXPECT_EQ(psp_load_u8(MATERIALS + 16 * list[i] + 2), 0x77u) << i;
    }
  }
}

}  // namespace
