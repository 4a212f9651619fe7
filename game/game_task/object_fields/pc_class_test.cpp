// The player character class: construction, destruction with its owned managed objects, and the
// quest set-up by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 MANAGER = 0x08C30000;
// Three blocks 0x100 apart serve as managed objects, with the link to the next older one at +4,
// the owner at +12 and the flags at +72.
constexpr u32 OBJECTS = 0x08C38000;

// Adds nothing to the shared fixture; each test installs the fakes it needs.
class PcClassTest : public PcTest {};

TEST_F(PcClassTest, ConstructRunsTheBaseConstructorThenSetsTheTable) {
  // The fake writes a marker into the table word. Finding the class's table there afterwards
  // proves that it is stored after the base constructor, which would otherwise overwrite it.
  fake_fn(eb::object_state_block_init::address, [] { psp_store_u32(kit::reg(R_A0), 0xDEAD0001); });
  reg(R_A0) = PC;
  run(gt::pc_construct::address);
  EXPECT_EQ(reg(R_V0), PC);
  EXPECT_EQ(psp_load_u32(PC), 0x089BB2ACu);
  EXPECT_EQ(calls(eb::object_state_block_init::address), 1u);
}

TEST_F(PcClassTest, DestructMarksOwnedObjectsAndReleasesOnAPositiveFlag) {
  // Captures the table word along with the arguments, at the moment of the call. The word is
  // zeroed before each case, so the expected value can only come from the destructor storing its
  // table before it calls the base one.
  std::vector<u32> base;
  fake_fn(eb::player_base_destruct::address, [&] { base = {kit::reg(R_A0), kit::reg(R_A1), psp_load_u32(PC)}; });
  // The release is the executable's empty routine: the character's block is the world-object
  // heap's, and player_character_remove frees it there after the destructor. A release into the
  // C heap (operator delete) put the block on that heap's bins too, so the removal that followed
  // at the task's end found the bins' links in its virtual-table word.
  std::vector<u32> released_objects;
  fake_fn(eb::object_delete_noop::address, [&] { released_objects.push_back(kit::reg(R_A0)); });
  // Faked so that its calls can be counted; the count must stay 0.
  fake_fn(eb::operator_delete::address, [] {});
  psp_store_u32(0x09D19760, MANAGER);
  // Three objects newest first: the first and the last are owned by the character.
  const u32 owners[] = {PC, 0x08C0F000, PC};
  for (u32 i = 0; i < 3; ++i) {
    const u32 o = OBJECTS + 0x100 * i;
    // Links the blocks in a chain that ends with 0 in the third, which is what stops the walk.
    psp_store_u32(o + 4, i < 2 ? o + 0x100 : 0);
    psp_store_u32(o + 12, owners[i]);
    psp_store_u32(o + 72, 0x11);
  }
  psp_store_u32(MANAGER + 0x19030, OBJECTS);
  struct Case {
    u32 count, flag;
    bool marks, releases;
  };
  // The count only decides whether the walk starts; the links decide how far it goes, so a count
  // of 1 still marks the third object. The release flag is judged as a signed halfword: 0x10000 is
  // cut to 0 and 0xFFFF is -1, so neither releases, while 0x7FFF is the largest positive value and
  // does.
  for (const Case& c : {Case{3, 1, true, true}, Case{0, 0x10000, false, false}, Case{1, 0xFFFF, true, false},
                        Case{1, 0x7FFF, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.count << " flag " << std::hex << c.flag);
    // The mark is ORed into the flags, 0x11 | 0x2 = 0x13, and would stay set into the next case
    // without this reset.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(OBJECTS + 0x100 * i + 72, 0x11);
    psp_store_u32(MANAGER + 0x19034, c.count);
    psp_store_u32(PC, 0);
    released_objects.clear();
    reg(R_V1) = OBJECTS;  // a stale walk pointer must not start a walk of an empty list
    reg(R_A0) = PC;
    reg(R_A1) = c.flag;
    run(gt::pc_destruct::address);
    EXPECT_EQ(reg(R_V0), PC);
    EXPECT_EQ(base, (std::vector<u32>{PC, 0, 0x089BB2AC}));
    EXPECT_EQ(psp_load_u32(OBJECTS + 72), c.marks ? 0x13u : 0x11u);
    EXPECT_EQ(psp_load_u32(OBJECTS + 0x100 + 72), 0x11u);
    EXPECT_EQ(psp_load_u32(OBJECTS + 0x200 + 72), c.marks ? 0x13u : 0x11u);
    EXPECT_EQ(released_objects, c.releases ? std::vector<u32>{PC} : std::vector<u32>{});
  }
  EXPECT_EQ(calls(eb::operator_delete::address), 0u);
  // A null object returns 0 before anything is called, even with a positive flag. The base
  // destructor's count therefore stays at 4, one for each case above.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  run(gt::pc_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(calls(eb::player_base_destruct::address), 4u);
}

TEST_F(PcClassTest, QuestSetupByKindAndPlayer) {
  std::vector<std::string> trace;
  // Builds a fake that records whether a0 was the character and the value of a1. The name is
  // captured by value because the fake runs after this call has returned.
  auto log = [&](const char* name) {
    return [&trace, name] {
      std::string s = name;
      s += ":" + std::to_string(kit::reg(R_A0) == PC) + "," + std::to_string(kit::reg(R_A1));
      trace.push_back(s);
    };
  };
  fake_fn(eb::player_base_setup::address, log("setup"));
  fake_fn(eb::player_stat_from_equip::address, [] { psp_store_u16(PC + 1548, 350); });
  fake_fn(eb::equip_value_compute::address, [&] {
    trace.push_back("level:" + std::to_string(kit::reg(R_A1)));
    // Only the low byte, 3, may reach the level at +1522.
    kit::reg(R_V0) = 0x1203;
  });
  // Leaves a1 out, since the set-up does not load it for the calls recorded this way.
  auto log1 = [&](const char* name) {
    return [&trace, name] { trace.push_back(std::string(name) + ":" + std::to_string(kit::reg(R_A0) == PC)); };
  };
  fake_fn(eb::player_pouch_restore::address, log1("pouch"));
  fake_fn(gs::spawn_class06_at_joint::address, [&] {
    trace.push_back("06:" + std::to_string(kit::reg(R_A1)) + "," + std::to_string(kit::reg(R_A2)) + "," +
                    std::to_string(kit::reg(R_A3)) + "," + std::to_string(kit::reg(R_T0)) + "," +
                    std::to_string(guest_regs.f[12]));
    guest_regs.f[12] = 0.0f;  // caller-saved: the next spawn sets its own scale
  });
  fake_fn(gs::spawn_class08_pair_on_floor::address, [&] {
    trace.push_back("08:" + std::to_string(kit::reg(R_A1)) + "," + std::to_string(guest_regs.f[12]));
  });
  fake_fn(gs::owned_object_spawn_kind10::address, log1("k10"));
  fake_fn(gs::managed_object_spawn_for_actor::address, [&] {
    trace.push_back("spawn:" + std::to_string(static_cast<s32>(kit::reg(R_A1))) + "," +
                    std::to_string(kit::reg(R_A2)) + "," + std::to_string(kit::reg(R_A3)));
  });
  fake_fn(gs::owned_object_spawn_kind6::address, log("k6"));
  // Compared with the first eight characters only: the a1 that follows is not set for the base
  // set-up, so its value is left open.
  const std::string head = "setup:1,";
  struct Case {
    u32 kind;
    bool local;
    std::vector<std::string> tail;
  };
  const std::string j06 = "06:7,0,1,0,1.000000";
  // The pouch belongs to the local player and precedes the joint effect. Kinds 8 and 6 spawn their
  // objects for a remote character too, while kind 10 does so only for the local one.
  const Case CASES[] = {
      {0, true, {"pouch:1", j06}},
      {0, false, {j06}},
      {8, false, {j06, "08:7,1.000000"}},
      {10, true, {"pouch:1", j06, "k10:1"}},
      {10, false, {j06}},
      {6, false, {j06, "spawn:-1,3,0", "k6:1,0"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.kind << " local " << c.local);
    trace.clear();
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u32(PC + 4380, 0xFFFF);
    // Fills past both ends of the cleared range. Two passes of eight halfwords clear +830 to +860,
    // so +828 and +862 must keep the pattern. The bytes at +919 and +1087 guard their cleared
    // neighbours in the same way.
    for (u32 a = PC + 826; a < PC + 866; a += 2) psp_store_u16(a, 0xABCD);
    psp_store_u8(PC + 920, 5);
    psp_store_u8(PC + 1086, 5);
    psp_store_u8(PC + 919, 5);
    psp_store_u8(PC + 1087, 5);
    reg(R_A0) = PC;
    run(gt::pc_quest_setup::address);
    // Stops the test here if entries are missing, because the next lines index the first two and
    // build a range from the third.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0].substr(0, 8), head);
    EXPECT_EQ(trace[1], "level:350");
    EXPECT_EQ(std::vector<std::string>(trace.begin() + 2, trace.end()), c.tail);
    EXPECT_EQ(psp_load_u32(PC + 4380), 0u);
    EXPECT_EQ(psp_load_u16(PC + 4338), 350u);
    EXPECT_EQ(psp_load_u8(PC + 1522), 3u);
    for (u32 a = PC + 830; a <= PC + 860; a += 2) EXPECT_EQ(psp_load_u16(a), 0u) << a - PC;
    EXPECT_EQ(psp_load_u16(PC + 828), 0xABCDu);
    EXPECT_EQ(psp_load_u16(PC + 862), 0xABCDu);
    EXPECT_EQ(psp_load_u8(PC + 920), 0u);
    EXPECT_EQ(psp_load_u8(PC + 1086), 0u);
    EXPECT_EQ(psp_load_u8(PC + 919), 5u);
    EXPECT_EQ(psp_load_u8(PC + 1087), 5u);
  }
}

}  // namespace
