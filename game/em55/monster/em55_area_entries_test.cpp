// The em55 kind set-up override, the class-0x01 spawn, the body point and the area entries A and
// B: their templates and codes by the area value, the update's release and the handle -1 paths.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// PLAY is what PLAY_STATE_PTR holds, AREA_RECORD is what the quest header field of PLAY points to,
// and JOINT is the matrix the faked joint lookup returns.
constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08D00000, AREA_RECORD = 0x08D10000, JOINT = 0x08D20000;

// One create call as seen by the callee. The values are copied out during the call because the
// request and its position lie in the creator's stack frame, which is closed again before the test
// can look.
struct Template {
  f32 value;
  u32 code, count, type, area, byte26, half28;
  f32 x, y, z;
};

// The fakes stand in for the joint, area-entry and area-manager calls: each checks the registers
// it is given, and the vectors keep what was passed, so a test runs a function and then compares
// the records. A test steers the answers through `created` (the new handle) and `count` (what is
// left of entry B).
class Em55AreaEntriesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(PLAY + QUEST_CONTEXT_HEADER, AREA_RECORD);
    // A recognisable id, expected again in each template and in the set-area-id call of the kind
    // set-up.
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 0x1234);
    // Joint positions: joint j at (j, 2j, 3j); joint 14's matrix from `axes`.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The joint is read signed, so a joint byte of 0xFB gives the position (-5, -10, -15) and a
      // missing sign extension would show as 251.
      const f32 j = static_cast<f32>(kit::as_signed(reg(R_A2)));
      joints.push_back(reg(R_A2));
      psp_store_float(reg(R_A1), j);
      psp_store_float(reg(R_A1) + 4, 2 * j);
      psp_store_float(reg(R_A1) + 8, 3 * j);
    });
    fake_fn(eb::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 14u);
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::area_entry_create::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      // The fields are read at literal offsets instead of the record's named ones, so a shifted
      // field constant fails here. The count is read as an unsigned halfword: -2 shows as 0xFFFE.
      const u32 t = reg(R_A1), p = reg(R_A2);
      made.push_back({psp_load_float(t + 12), psp_load_u16(t + 16), psp_load_u16(t + 18), psp_load_u16(t + 20),
                      psp_load_u16(t + 24), psp_load_u8(t + 26), psp_load_u16(t + 28), psp_load_float(p),
                      psp_load_float(p + 4), psp_load_float(p + 8)});
      // The whole word is returned, while the creators keep only its low byte as the handle.
      reg(R_V0) = created;
    });
    fake_fn(eb::area_entry_set_position::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      moved.push_back({reg(R_A1), psp_load_float(reg(R_A2)), psp_load_float(reg(R_A2) + 4),
                       psp_load_float(reg(R_A2) + 8)});
    });
    fake_fn(eb::area_manager_get::address, [this] {
      // This fake and the release below accept one handle only, so a test that reaches them must
      // first store 0xF3 in the monster's entry B byte.
      EXPECT_EQ(reg(R_A1), 0xFFFFFFF3u);  // handle 0xF3, signed
      reg(R_V0) = count;
    });
    fake_fn(eb::area_manager_call_a::address, [this] { EXPECT_EQ(reg(R_A1), 0xFFFFFFF3u); });
    // With unit axes the body point is simply joint 14's position plus (0, -50, -150), that is
    // (14, -22, -108).
    identity();
  }

  // Rows are 16 bytes apart. The body point reads the first three floats of rows 0 to 2; the
  // fourth column and row 3 do not enter the sum.
  void identity() {
    for (u32 r = 0; r < 4; ++r)
      for (u32 c = 0; c < 4; ++c) psp_store_float(JOINT + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
  }
  void run(u32 address) {
    // Set anew for each run, since the functions under test reuse a0 for their own calls.
    reg(R_A0) = MONSTER;
    call(address);
  }

  struct Move {
    u32 handle;
    f32 x, y, z;
  };
  std::vector<Template> made;
  std::vector<Move> moved;
  std::vector<u32> joints;
  // By default a create yields handle 5, and the count reads as used up, so an update would
  // release the entry unless the test raises it.
  u32 created = 5, count = 0;
};

TEST_F(Em55AreaEntriesTest, BodyPointIsTheJointFramesPoint) {
  psp_store_u32(0x08E0000C, 0x5E7E5E7E);  // past the three floats: left alone
  // The fourth float of each of the three rows gets a value that would disturb the result if the
  // loop ran past three columns.
  psp_store_float(JOINT + 12, 1.0f);
  psp_store_float(JOINT + 28, 1.0f);
  psp_store_float(JOINT + 44, 1.0f);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x08E00000;
  call(em::em55_body_point::address);
  EXPECT_EQ(psp_load_u32(0x08E0000C), 0x5E7E5E7Eu);
  EXPECT_EQ(psp_load_float(0x08E00000), 14.0f);
  // Row 1 is (0, 1, 0), so only y takes the -50; row 2 is (0, 0, 1), so only z takes the -150.
  EXPECT_EQ(psp_load_float(0x08E00004), 28.0f - 50.0f);
  EXPECT_EQ(psp_load_float(0x08E00008), 42.0f - 150.0f);
  EXPECT_EQ(joints, (std::vector<u32>{14}));
  // A turned frame: row 1 along x, row 2 along y, row 0 along z.
  for (u32 i = 0; i < 12; ++i) psp_store_float(JOINT + 4 * i, 0.0f);
  // Row 0 is scaled by the offset's x of 0, so even a 2 here must leave z at 42.
  psp_store_float(JOINT + 8, 2.0f);
  psp_store_float(JOINT + 16, 1.0f);
  // Row 2's y is 0.5, so the -150 moves y by -75; row 1's x of 1 moves x by -50.
  psp_store_float(JOINT + 36, 0.5f);
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x08E00000;
  call(em::em55_body_point::address);
  EXPECT_EQ(psp_load_float(0x08E00000), 14.0f - 50.0f);
  EXPECT_EQ(psp_load_float(0x08E00004), 28.0f - 75.0f);
  EXPECT_EQ(psp_load_float(0x08E00008), 42.0f);
}

TEST_F(Em55AreaEntriesTest, EntryCodesFollowTheAreaValue) {
  const struct {
    // The mode byte is compared after sign extension, so 0xFB is -5 and falls to the default 1031.
    // Flag 0x400000 replaces the mode by 6, which also gives 1031 although the mode is 5;
    // 0xFFBFFFFF has all the other bits set and must leave mode 4 in effect.
    u32 flags, value, a, b;
  } cases[] = {{0, 5, 1059, 1058}, {0, 4, 1040, 1039}, {0, 2, 1011, 1010}, {0, 0, 1031, 1030},
               {0, 6, 1031, 1030}, {0, 0xFB, 1031, 1030}, {0x400000, 5, 1031, 1030}, {0xFFBFFFFF, 4, 1040, 1039}};
  for (const auto& c : cases) {
    made.clear();
    psp_store_u32(PLAY + QUEST_CONTEXT_FLAGS, c.flags);
    psp_store_u8(AREA_RECORD + QUEST_DATA_MODE, c.value);
    run(em::em55_area_entry_a_create::address);
    run(em::em55_area_entry_b_create::address);
    // An assert, because the two lines after it index both records: A was created first, B second.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].code, c.a) << c.value;
    EXPECT_EQ(made[1].code, c.b) << c.value;
  }
}

TEST_F(Em55AreaEntriesTest, EntryAMakesItsTemplateOnTheBodyPoint) {
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_COUNT, 0xFE);  // -2 stays as made
  psp_store_u8(AREA_RECORD + QUEST_DATA_MODE, 4);
  // The low byte of -1 is 0xFF, the very value the other functions take as no entry, so no
  // separate failure path is needed when the handle is stored.
  created = 0xFFFFFFFF;
  run(em::em55_area_entry_a_create::address);
  ASSERT_EQ(made.size(), 1u);
  const Template& t = made[0];
  EXPECT_EQ(t.value, 460.0f);
  EXPECT_EQ(t.count, 0xFFFEu);
  EXPECT_EQ(t.type, 2u);
  EXPECT_EQ(t.area, 0x1234u);
  EXPECT_EQ(t.byte26, 1u);
  EXPECT_EQ(t.half28, 0u);
  EXPECT_EQ(t.x, 14.0f);
  EXPECT_EQ(t.y, -22.0f);
  EXPECT_EQ(t.z, -108.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE), 0xFFu);
  created = 7;
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_COUNT, 3);
  // `made` is not cleared between the runs, so this create lands at index 1.
  run(em::em55_area_entry_a_create::address);
  EXPECT_EQ(made[1].count, 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE), 7u);
}

TEST_F(Em55AreaEntriesTest, EntryBMakesItsTemplateOnTheDataJointAtTheMonstersHeight) {
  // Joint and count are neighbouring bytes of the overlay's data, both read signed.
  psp_store_u8(EM55_ENTRY_B_JOINT, 0xFB);      // joint -5
  psp_store_u8(EM55_ENTRY_B_JOINT + 1, 0x81);  // count -127
  psp_store_float(EM55_ENTRY_B_FLOAT, 75.5f);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 33.0f);
  // Only the low byte is kept: 0x104 becomes handle 4.
  created = 0x104;
  run(em::em55_area_entry_b_create::address);
  ASSERT_EQ(made.size(), 1u);
  const Template& t = made[0];
  EXPECT_EQ(t.value, 75.5f);
  // The mode is none of 5, 4 and 2 here, so the code is 1031 less 1.
  EXPECT_EQ(t.code, 1030u);
  EXPECT_EQ(t.count, 0xFF81u);
  EXPECT_EQ(t.type, 2u);
  EXPECT_EQ(t.area, 0x1234u);
  EXPECT_EQ(t.byte26, 1u);
  EXPECT_EQ(t.half28, 0u);
  EXPECT_EQ(t.x, -5.0f);
  // The joint's own y would be -10; the ground height overwrites it between the joint lookup and
  // the create, while x and z stay the joint's.
  EXPECT_EQ(t.y, 33.0f);
  EXPECT_EQ(t.z, -15.0f);
  EXPECT_EQ(joints, (std::vector<u32>{0xFFFFFFFBu}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE), 4u);
}

TEST_F(Em55AreaEntriesTest, UpdateMovesEntryBAndReleasesItOnceItsCountIsUsedUp) {
  psp_store_u8(EM55_ENTRY_B_JOINT, 6);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -4.0f);
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE, 0xF3);
  // The update releases at zero or below, so 1 is the smallest count that keeps the entry.
  count = 1;
  run(em::em55_area_entry_b_update::address);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].handle, 0xFFFFFFF3u);
  EXPECT_EQ(moved[0].x, 6.0f);
  EXPECT_EQ(moved[0].y, -4.0f);
  EXPECT_EQ(moved[0].z, 18.0f);
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE), 0xF3u);
  count = 0;
  run(em::em55_area_entry_b_update::address);
  EXPECT_EQ(moved.size(), 2u);  // moved once more before the release
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE), 0xFFu);
  run(em::em55_area_entry_b_update::address);  // none now: nothing is called
  EXPECT_EQ(moved.size(), 2u);
  // The third update stops at the 0xFF handle before it asks for the count, so the total stays at
  // two.
  EXPECT_EQ(calls(eb::area_manager_get::address), 2u);
}

TEST_F(Em55AreaEntriesTest, ReleaseFreesEntryBOnlyWhenItExists) {
  // Stored explicitly because 0 is a valid handle; only 0xFF means that there is no entry.
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE, 0xFF);
  run(em::em55_area_entry_b_release::address);
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 0u);
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE, 0xF3);
  run(em::em55_area_entry_b_release::address);
  // The total is still one after both runs, so the first run added nothing.
  EXPECT_EQ(calls(eb::area_manager_call_a::address), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_ENTRY_B_HANDLE), 0xFFu);
}

TEST_F(Em55AreaEntriesTest, KindSetupClearsTheLevelAndReattachesEntryA) {
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
  std::vector<u32> ids;
  fake_fn(eb::area_entry_set_area_id::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
    // Handle 0x80 is passed as -128: negative, yet not -1, so it must count as an existing entry.
    EXPECT_EQ(reg(R_A1), 0xFFFFFF80u);
    ids.push_back(reg(R_A2));
  });
  psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, 9);
  // Without entry A the level must still be cleared, since that store comes before the handle
  // test.
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE, 0xFF);
  run(em::em55_actor_kind_setup::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_LEVEL), 0u);
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(moved.empty());
  psp_store_u8(MONSTER + EM55_MONSTER_LEVEL, 9);
  psp_store_u8(MONSTER + EM55_MONSTER_ENTRY_A_HANDLE, 0x80);
  run(em::em55_actor_kind_setup::address);
  EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_LEVEL), 0u);
  EXPECT_EQ(ids, (std::vector<u32>{0x1234}));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].handle, 0xFFFFFF80u);
  EXPECT_EQ(moved[0].x, 14.0f);
  EXPECT_EQ(moved[0].y, -22.0f);
  EXPECT_EQ(moved[0].z, -108.0f);
  EXPECT_EQ(calls(gt::actor_kind_setup_virtual_calls::address), 2u);
}

TEST_F(Em55AreaEntriesTest, SpawnClass01PassesVariantThree) {
  fake_fn(game::game_sub::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 0x77u);
    reg(R_V0) = 0x1111;
  });
  // `run` sets only a0, so this value reaches the spawn unless the function changes a2.
  reg(R_A2) = 0x77;
  run(em::em55_spawn_class01::address);
  // The spawn is a tail call, so its result comes back to the caller untouched.
  EXPECT_EQ(reg(R_V0), 0x1111u);
}

}  // namespace
