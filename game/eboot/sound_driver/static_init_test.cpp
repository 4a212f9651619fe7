// The static initialisers: the work area's members constructed in the table's order on their
// storage, the work area's words and its teardown registered; the static objects outside it;
// the record tables' copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/sound_driver/work_area_members.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the guest's static initialisers with the constructors they call and
// register_static_destructor replaced by fakes that only write down their arguments, then compares
// those records with tables of expected addresses. The fixture installs the registration fake;
// each test adds the constructor fakes it needs, seeds the guest memory it wants to see changed or
// kept, and makes the call. Expected vectors are compared in order, so a swapped, doubled or
// absent call fails as much as a wrong address does. The last test has no calls to record and
// checks only the words copied inside two tables.
struct Registration {
  u32 object, destructor, record;
  bool operator==(const Registration&) const = default;
};

// Both vectors grow in call order and are emptied only by a test that asks for it, so a test with
// several cases has to clear them between calls.
class StaticInitTest : public GuestTest {
 protected:
  std::vector<std::pair<u32, u32>> constructed;  // constructor, a0
  std::vector<Registration> registered;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_fn(eb::register_static_destructor::address,
            [this] { registered.push_back({reg(R_A0), reg(R_A1), reg(R_A2)}); });
  }
  void constructor(u32 address) {
    // The fake returns a0 in v0, so an initialiser that carries on with the returned pointer still
    // holds the object's address.
    fake_fn(address, [this, address] {
      constructed.push_back({address, reg(R_A0)});
      reg(R_V0) = reg(R_A0);
    });
  }
};

TEST_F(StaticInitTest, WorkAreaMembersInTableOrder) {
  // Second values are offsets from WORK_AREA_BASE. The first two entries share offset 0, so only
  // the constructor address tells them apart, and their order matters.
  const std::pair<u32, u32> MEMBERS[] = {
      {eb::work_area_construct::address, 0},
      {eb::graphics_system_construct::address, 0},
      {eb::process_scheduler_construct::address, 0x801A4},
      {eb::input_system_construct::address, 0x941DC},
      {eb::file_system_construct::address, 0x94200},
      {eb::resource_slot_construct::address, 0xC3E00},
      {eb::sound_manager_construct::address, 0xC4A80},
      {eb::model_object_manager_construct::address, 0x626F00},
      {eb::render_system_construct::address, 0x6A7368},
      {eb::res_registry_construct::address, 0x6A7590},
      {eb::text_system_construct::address, 0xEE4DC0},
      {eb::text_decoder_construct::address, 0xF0AAB8},
      {eb::input_block_construct::address, 0xF0AABC},
      {eb::member_1fddc_construct::address, 0xF0AB38},
      {eb::lobby_session_construct::address, 0xF0AB48},
      {eb::member_1daec_construct::address, 0xF0C6B0},
      {eb::camera_construct::address, 0xF0C830},
      {eb::lighting_construct::address, 0xF0D600},
      {eb::game_state_construct::address, 0xF0D760},
      {eb::menu_context_construct::address, 0xF786A0},
      {eb::quest_state_construct::address, 0xF798C0},
      {eb::member_cb4_construct::address, 0xF7A168},
      {eb::item_storage_construct::address, 0xF7A298},
      {eb::equipment_data_construct::address, 0xF7A299},
      {eb::member_4f06c_construct::address, 0xF7A29C},
      {eb::file_cache_construct::address, 0xF7A33C},
      {eb::member_44c60_construct::address, 0xF7A590},
  };
  for (const auto& [address, offset] : MEMBERS) constructor(address);
  // Seeded with a value other than the expected 0, so the check below shows that the initialiser
  // really stored it.
  psp_store_u32(WORK_AREA_BASE + 0xF7A57C, 0xFFFFFFFF);
  // Eight halfwords are seeded although six should become 0xFFFF: the last two, at 0xF7A58C and
  // 0xF7A58E, reveal a fill that runs on towards the member at 0xF7A590.
  for (u32 i = 0; i < 8; ++i) psp_store_u16(WORK_AREA_BASE + 0xF7A580 + 2 * i, 0x1234);
  call(eb::global_objects_init::address);
  // An ASSERT, because the loop below indexes constructed up to 26 and would read past the end of
  // a shorter vector.
  ASSERT_EQ(constructed.size(), 27u);
  for (u32 k = 0; k < 27; ++k) {
    EXPECT_EQ(constructed[k].first, MEMBERS[k].first) << k;
    EXPECT_EQ(constructed[k].second, WORK_AREA_BASE + MEMBERS[k].second) << k;
  }
  EXPECT_EQ(psp_load_u32(WORK_AREA_BASE + 0xF7A57C), 0u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u16(WORK_AREA_BASE + 0xF7A580 + 2 * i), 0xFFFFu) << i;
  for (u32 i = 6; i < 8; ++i) EXPECT_EQ(psp_load_u16(WORK_AREA_BASE + 0xF7A580 + 2 * i), 0x1234u) << i;
  EXPECT_EQ(registered, (std::vector<Registration>{{WORK_AREA_BASE, 0x08897ed8, 0x08A8C4E4}}));
}

TEST_F(StaticInitTest, StaticObjectsOutsideTheWorkArea) {
  // A constructor of 0 marks an object that is registered without any constructor call; otherwise
  // registration.object is also the a0 its constructor must receive.
  struct Case {
    u32 initialiser, constructor;
    Registration registration;
  } const CASES[] = {
      {eb::static_631b8_register::address, 0, {0x08A631B8, 0x08816AE4, 0x08A631AC}},
      {eb::area_manager_static_init::address, eb::area_manager_init::address, {0x09A44C70, 0x088C3180, 0x09A44C64}},
      {eb::player_manager_static_init::address, eb::player_manager_construct::address,
       {0x09A4F07C, 0x088DCEEC, 0x09A4F070}},
      {eb::osk_object_static_init::address, eb::record_grid_construct::address, {0x09A52440, 0x088EFF88, 0x09A52430}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::hex);
    constructed.clear();
    registered.clear();
    if (c.constructor != 0) constructor(c.constructor);
    call(c.initialiser);
    if (c.constructor != 0) {
      EXPECT_EQ(constructed, (std::vector<std::pair<u32, u32>>{{c.constructor, c.registration.object}}));
    } else {
      EXPECT_TRUE(constructed.empty());
    }
    EXPECT_EQ(registered, std::vector<Registration>{c.registration});
  }
}

TEST_F(StaticInitTest, RecordFloatsCopiedInBothTables) {
  // The multiplier is odd, so different addresses give different words modulo 2^32 and a word
  // copied from the wrong place cannot match by chance.
  for (u32 a = 0x089B5630; a < 0x089B5FC4 + 19 * 68 + 8; a += 4) psp_store_u32(a, a * 2654435761u);
  std::vector<u32> gap;
  // The first table ends at 0x089B5630 + 35 * 68 = 0x089B5F7C, which leaves 72 bytes before the
  // second; they are saved here to show that the copy does not run across them.
  for (u32 a = 0x089B5F7C; a < 0x089B5FC4; a += 4) gap.push_back(psp_load_u32(a));
  call(eb::record_floats_static_init::address);
  for (const auto& [table, records] : {std::pair<u32, u32>{0x089B5630, 35}, {0x089B5FC4, 19}}) {
    for (u32 k = 0; k < records; ++k) {
      const u32 r = table + 68 * k;
      // A record is 17 words: words 0 to 5 are copied to words 10 to 15, while words 6 to 9 and
      // word 16 must keep their seeded values.
      for (u32 w = 0; w < 6; ++w) ASSERT_EQ(psp_load_u32(r + 40 + 4 * w), psp_load_u32(r + 4 * w)) << k;
      for (u32 w = 24; w < 40; w += 4) EXPECT_EQ(psp_load_u32(r + w), (r + w) * 2654435761u) << k;
      EXPECT_EQ(psp_load_u32(r + 64), (r + 64) * 2654435761u) << k;
    }
  }
  for (u32 i = 0; i < gap.size(); ++i) EXPECT_EQ(psp_load_u32(0x089B5F7C + 4 * i), gap[i]);
}

}  // namespace
