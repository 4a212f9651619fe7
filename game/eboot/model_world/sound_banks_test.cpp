// The quest's sound-bank slots from the resource cache and a monster queue's current kind: the
// slots cleared and set with their banks and parameters, and what is committed.
#include <string>

#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;


struct SlotCall {
  std::string name;
  u32 a[8];  // a0-a3, t0-t3
  std::vector<u16> arrays;  // the list's four ids, or the commit's 3 x 4 ids and the 4 kinds
  u32 stack;
};

class SoundBanksTest : public QuestTest {
 protected:
  std::vector<SlotCall> log;
  u32 dedup_result = 0;

  void SetUp() override {
    QuestTest::SetUp();
    for (u32 k = 0; k < 120; ++k) {  // kind k: banks 0x1000 + k, 0x2000 + k, 0x3000 + k
      psp_store_u16(KIND_RESOURCE_IDS + 6 * k, 0x1000 + k);
      psp_store_u16(KIND_RESOURCE_IDS + 6 * k + 2, 0x2000 + k);
      psp_store_u16(KIND_RESOURCE_IDS + 6 * k + 4, 0x3000 + k);
    }
    const u32 params[] = {0x0001FFF0, 0x00020011, 0x00038012, 0x00040013};
    for (u32 p = 0; p < 4; ++p) psp_store_u32(BANK_PARAMETERS + 4 * p, params[p]);
    slot_fake(eb::sound_monster_bank_clear::address, "clear");
    slot_fake(eb::sound_monster_bank_set::address, "set");
    slot_fake(eb::voice_slot_load_request::address, "set b");
    slot_fake(eb::sound_monster_bank_list_dedup::address, "list");
    slot_fake(eb::sound_monster_banks_load::address, "commit");
  }
  void slot_fake(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), SOUND) << name;
      SlotCall c{name, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)}, {}, 0};
      if (c.name == "list") {
        for (u32 i = 0; i < 4; ++i) c.arrays.push_back(static_cast<u16>(psp_load_u16(reg(R_A1) + 2 * i)));
      }
      if (c.name == "commit") {
        for (u32 r : {R_A2, R_A3, R_T0}) {
          for (u32 i = 0; i < 4; ++i) c.arrays.push_back(static_cast<u16>(psp_load_u16(reg(static_cast<int>(r)) + 2 * i)));
        }
        for (u32 i = 0; i < 4; ++i) c.arrays.push_back(static_cast<u16>(psp_load_u8(reg(R_T1) + i)));
        c.stack = psp_load_u32(reg(R_SP));  // the ninth argument, at the caller's sp+0
      }
      log.push_back(c);
      reg(R_V0) = dedup_result;
    });
  }
  void cache_entry(u32 i, u32 flags, u32 id) {
    psp_store_u16(CACHE + 108 + 12 * i, flags);
    psp_store_u16(CACHE + 108 + 12 * i + 2, id);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const SlotCall& c : log) n.push_back(c.name + (c.name == "clear" || c.name == "set" ? " " + std::to_string(c.a[c.name == "clear" ? 1 : 6]) : ""));
    return n;
  }
};

TEST_F(SoundBanksTest, CachedKindsFillTheSlotsAfterTheQuestsOwn) {
  psp_store_u16(CONTEXT + 1472, 1);
  cache_entry(1, 0x1, 6111 + 40);
  cache_entry(2, 0x4, 6111 + 41);  // not in use: its slot stays cleared
  cache_entry(3, 0x2, 6111 + 42);
  cache_entry(0, 0x3, 6111 + 43);  // before the first slot: not looked at
  run(eb::cached_sound_banks_setup::address, CONTEXT);
  EXPECT_EQ(names(), (std::vector<std::string>{"clear 1", "set 1", "clear 2", "clear 3", "set 3", "list", "list",
                                               "list", "commit"}));
  const SlotCall& set1 = log[1];
  EXPECT_EQ(set1.a[1], 0x11u);  // slot 1's parameter as a signed halfword
  EXPECT_EQ(set1.a[2], 0x1000u + 40);
  EXPECT_EQ(set1.a[3], 0x2000u + 40);
  EXPECT_EQ(set1.a[4], 0x3000u + 40);
  EXPECT_EQ(set1.a[5], 40u);
  EXPECT_EQ(log[4].a[1], 0x13u);
  for (u32 which = 0; which < 3; ++which) {
    EXPECT_EQ(log[5 + which].a[2], which);
    EXPECT_EQ(log[5 + which].arrays, (std::vector<u16>{0xFFFF, static_cast<u16>(0x1000 * (which + 1) + 40), 0xFFFF,
                                                       static_cast<u16>(0x1000 * (which + 1) + 42)}));
  }
  const SlotCall& commit = log[8];
  EXPECT_EQ(commit.a[1], BANK_PARAMETERS);
  EXPECT_EQ(commit.a[6], 3u);  // two set + the one quest slot
  EXPECT_EQ(commit.a[7], 1u);
  EXPECT_EQ(commit.stack, 0u);
  EXPECT_EQ(commit.arrays, (std::vector<u16>{0xFFFF, 0x1028, 0xFFFF, 0x102A, 0xFFFF, 0x2028, 0xFFFF, 0x202A,
                                             0xFFFF, 0x3028, 0xFFFF, 0x302A, 0, 40, 0, 42}));
}

TEST_F(SoundBanksTest, NothingCommittedWithoutACachedKind) {
  struct Case {
    u32 first;
    std::vector<std::string> calls;
  } const CASES[] = {
      {4, {}}, {5, {}}, {2, {"clear 2", "clear 3"}}, {0, {"clear 0", "clear 1", "clear 2", "clear 3"}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.first);
    log.clear();
    for (u32 i = 0; i < 4; ++i) cache_entry(i, i == 3 ? 0 : 0x8, 6111 + i);  // none in use
    psp_store_u16(CONTEXT + 1472, c.first);
    run(eb::cached_sound_banks_setup::address, CONTEXT);
    EXPECT_EQ(names(), c.calls);
  }
}

// The kind is the resource id less 6111, as a byte; its kind byte the same.
TEST_F(SoundBanksTest, CachedKindWrapsToAByte) {
  psp_store_u16(CONTEXT + 1472, 3);
  cache_entry(3, 0x3, 6111 + 0x105);
  run(eb::cached_sound_banks_setup::address, CONTEXT);
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[1].a[2], 0x1005u);
  EXPECT_EQ(log[1].a[5], 5u);
  EXPECT_EQ(log[5].a[6], 4u);
}

TEST_F(SoundBanksTest, QueuesCurrentKindTakesItsSlot) {
  // Queue 1: current index 2, whose kind is 77.
  const u32 queue = CONTEXT + 1896 + 44;
  psp_store_u8(queue + 31, 2);
  psp_store_u8(queue + 22, 77);
  run(eb::target_sound_slot_set::address, CONTEXT, 0x301);
  EXPECT_EQ(names(), (std::vector<std::string>{"clear 1", "set 1", "set b"}));
  EXPECT_EQ(log[0].a[1], 1u);
  for (u32 i = 1; i < 3; ++i) {
    EXPECT_EQ(log[i].a[2], 0x1000u + 77);
    EXPECT_EQ(log[i].a[3], 0x2000u + 77);
    EXPECT_EQ(log[i].a[4], 0x3000u + 77);
    EXPECT_EQ(log[i].a[5], 77u);
    EXPECT_EQ(log[i].a[6], 1u);
  }
  EXPECT_EQ(log[1].a[1], 0x11u);        // the halfword
  EXPECT_EQ(log[2].a[1], 0x00020011u);  // the whole word
  log.clear();
  psp_store_u8(CONTEXT + 1896 + 31, 0);
  psp_store_u8(CONTEXT + 1896 + 20, 9);
  run(eb::target_sound_slot_set::address, CONTEXT, 0);
  EXPECT_EQ(log[1].a[1], 0xFFFFFFF0u);
  EXPECT_EQ(log[2].a[1], 0x0001FFF0u);
  EXPECT_EQ(log[2].a[5], 9u);
}

}  // namespace
