// The event scenes: arming at the quest's start, the slot selection and its queries, the play
// step machine with its endings and common tail, the finish kinds, the skip votes, the fade cues
// and the sound bank reload. Every neighbour is a fake that logs its call.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/eboot/character_state/call_log_test_fixture.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace gt = game::game_task;

// Fixed addresses in emulated memory. SetUp stores these bases into the game's global pointers, so
// the code under test finds its objects by the same loads it does in the game. The actors at
// 0x08B40000 and the cues at 0x08B21000 used further down lie outside these blocks.
constexpr u32 GS = 0x08A80000;
constexpr u32 WA = 0x08C00000;
constexpr u32 C = 0x08B00000;  // the EventSceneControl
constexpr u32 CAM = 0x08B10000, FADE = 0x08B11000, SM = 0x08B12000, SETTINGS = 0x08B13000;
constexpr u32 SLOTS = 0x08B14000, CACHE = 0x08B15000, FS = 0x08B16000, FS_VT = 0x08B16800;
constexpr u32 QUEST = 0x08B17000, AREA_REC = 0x08B17100, MENU = 0x08B18000, NET = 0x08B19000;
constexpr u32 PM = 0x08B1A000, AM = 0x08B1B000, ACTORS = 0x08B1C000;
constexpr u32 DESC = 0x08B20000;  // test descriptors, 68 bytes apart
constexpr u32 FS_SIZE = 0x08B30000, FS_PENDING = 0x08B30010;

// Same layout as event_slot_at, spelled out in numbers so that a changed constant shows up as a
// failure. Byte 0 of a slot is the armed mark, byte 1 the play step and +28 the descriptor
// pointer. slot(3) is C + 100 and ends at C + 132, just below the selection word at C + 136.
u32 slot(u32 i) { return C + 4 + 32 * i; }
u32 desc(u32 i) { return DESC + 68 * i; }

// Shared fixture: real event code runs against fakes. fake_fn entries answer silently from the
// members at the end of the class, while log_fn entries append a line to the log, so a test can
// compare the exact order of side effects without the queries getting in the way.
class EventSceneTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x089CBBE4, CAM);
    psp_store_u32(0x089CC01C, FADE);
    psp_store_u32(0x08A62D8C, SM);
    psp_store_u32(0x08A62D90, SETTINGS);
    psp_store_u32(0x08A62D94, SLOTS);
    psp_store_u32(0x09A4F0D0, CACHE);
    psp_store_u32(0x089CC434, FS);
    // The file object is called through a table: its first word points at FS_VT, whose entries at
    // +24 and +56 are the size query and the pending query. Both point at otherwise empty
    // addresses that get fakes below.
    psp_store_u32(FS, FS_VT);
    psp_store_u32(FS_VT + 24, FS_SIZE);
    psp_store_u32(FS_VT + 56, FS_PENDING);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(QUEST + 76, AREA_REC);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09A1DAEC, NET);
    psp_store_u32(0x09A4F0C4, PM);
    psp_store_u32(0x09A4F060, AM);
    psp_store_u32(0x09C121B0, ACTORS);
    psp_store_u32(0x09A4F06C, C);
    // 0xFFFF means that no file is current in the cache entry. With it the common tail of
    // event_slot_play may load whatever the flags at +504 say, see CommonTailLoadsTheQuestBank.
    psp_store_u16(CACHE + 506, 0xFFFF);
    // The finish kinds dispatch through this table of code addresses. Each entry starts as the
    // target that adds no work of its own, so a test that does not care about finish kinds sees
    // just the common steps of event_slot_finish.
    for (u32 i = 0; i < 12; ++i) psp_store_u32(FINISH_KINDS + 4 * i, 0x088cd940);

    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0;
    });
    // The number after the name is how many arguments behind a0 go into the log line: 1 here gives
    // "flag_set 300", 3 for the camera request gives "cam_request 12 0 0". The hook changes the
    // flag set, so a flag set or cleared by the code is seen by its next flag test.
    log_fn(eb::progress_flag_set::address, "flag_set", 1, GS, [this] { flags.insert(reg(R_A1)); });
    log_fn(eb::progress_flag_clear::address, "flag_clear", 1, GS, [this] { flags.erase(reg(R_A1)); });
    // Writes the ids as bytes into the caller's buffer in a1 and returns their count; an empty
    // vector stands for a quest without targets.
    fake_fn(eb::quest_target_list_get::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      for (size_t i = 0; i < targets.size(); ++i) psp_store_u8(reg(R_A1) + i, targets[i]);
      reg(R_V0) = static_cast<u32>(targets.size());
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = blocked;
    });
    log_fn(eb::camera_effect_reset::address, "cam_reset", 0, CAM);
    log_fn(eb::camera_request::address, "cam_request", 3, CAM);
    // 0 and 0xFFFFFFFF mean that the camera's scene is over; 1 and 2 mean it still runs. The
    // default of 1 keeps a scene waiting until a test ends it.
    fake_fn(eb::camera_mode_check::address, [this] { reg(R_V0) = camera_mode; });
    fake_fn(eb::camera_event_step_get::address, [this] { reg(R_V0) = camera_step; });
    log_fn(eb::screen_fade_start_black::address, "fade", 2, FADE);
    log_fn(eb::sound_request_queue::address, "sound", 3, SM);
    log_fn(eb::sound_record_halfword8_set::address, "settings_sound", 1, SETTINGS);
    log_fn(eb::sound_record_byte24_set::address, "byte24", 1, SETTINGS);
    log_fn(eb::sound_record_reset::address, "sound_reset", 0, 0);
    log_fn(eb::voice_channels_op_a::address, "voice_a", 2, SM);
    log_fn(eb::voice_channels_op_b::address, "voice_b", 2, SM);
    log_fn(eb::voice_toggle::address, "voice_toggle", 1, SM);
    log_fn(eb::menu_pending_notice_update::address, "menu_notice", 0, MENU);
    log_fn(eb::file_entry_load::address, "file_load", 3, CACHE);
    log_fn(eb::players_after_scene_reset::address, "players_reset", 0, PM);
    log_fn(eb::net_event_notify::address, "notify", 2, NET);
    log_fn(gt::record_word4_set_10::address, "word4_10", 0, SETTINGS);
    log_fn(gt::record_word4_mode_set::address, "word4_mode", 1, SETTINGS);
    fake_fn(gt::area_bank_file_id_get::address, [this] {
      EXPECT_EQ(reg(R_A0), SETTINGS);
      reg(R_V0) = 777;
    });
    log_fn(eb::sound_slot_size_set::address, "size_set", 2, SM);
    log_fn(eb::music_slot_empty::address, "slot_clear", 1, SLOTS);
    log_fn(eb::sound_group_layout::address, "layout", 1, SM);
    log_fn(eb::sound_entry_set::address, "entry_set", 3, SLOTS);
    // The address returned here comes back in the expected copies as decimal: 0x09000000 is the
    // 150994944 of "dma 150994944 42 -1". In the same way the size 0x4000 below shows up as 16384.
    log_fn(eb::sound_entry_address_get::address, "entry_addr", 1, SLOTS, [this] { reg(R_V0) = 0x09000000; });
    log_fn(eb::dma_copy_chain::address, "dma", 3, CACHE);
    log_fn(eb::resource_record_release::address, "release", 1, CACHE);
    fake_fn(FS_SIZE, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      log.push_back("size " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0x4000;
    });
    fake_fn(FS_PENDING, [this] { reg(R_V0) = pending; });
    fake_hle(game::imports::sceKernelPowerTick::nid, [this] {
      EXPECT_EQ(reg(R_A0), 0u);
      log.push_back("power_tick");
    });
  }

  // A descriptor: flag, area, camera id, target kind, finish kind, sound, flags, cue list.
  static void make_desc(u32 d, u32 flag, u32 area, u32 cam = 0, u32 target = 0, u32 finish = 0,
                        u32 sound = 0, u32 dflags = 0, u32 cues = 0) {
    // The store widths are part of the record: flag, area and sound are halfwords, the camera id,
    // target, finish kind and flags single bytes, and the cue list a pointer at +40, where 0 means
    // no list.
    psp_store_u16(d + 0, flag);
    psp_store_u16(d + 2, area);
    psp_store_u8(d + 4, cam);
    psp_store_u8(d + 5, target);
    psp_store_u8(d + 6, finish);
    psp_store_u16(d + 8, sound);
    psp_store_u8(d + 10, dflags);
    psp_store_u32(d + 40, cues);
  }
  // Writes the armed byte and the pointer but leaves the step byte alone. A test that wants a
  // certain step has to store it after this call or rely on the slot word being zero.
  static void arm(u32 i, u32 d) {
    psp_store_u8(slot(i), 1);
    psp_store_u32(slot(i) + 28, d);
  }
  void run(u32 address, u32 a0 = C, u32 a1 = 0, u32 a2 = 0) {
    // The log is emptied before each call, so an expectation on it covers the latest call alone.
    // The call counters behind calls() are not reset here and keep adding up.
    log.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
  }

  std::set<u32> flags;
  std::vector<u8> targets;
  u32 blocked = 0, camera_mode = 1, camera_step = 0xFFFFFFFF, pending = 0;
};

// ---- arming ----

TEST_F(EventSceneTest, SetupClearsTheRecordAndArmsTheQuestScene) {
  // Everything setup must reset is filled with nonzero values first; otherwise the checks for 0
  // would pass on untouched memory.
  psp_store_u8(GS + 1058, 1);
  psp_store_u8(C + 0, 1);
  psp_store_u32(C + 136, 1);
  // All four bytes of each slot's first word are set, so the test shows that the whole word is
  // cleared and not just the armed byte. Slot 0 then reads 1 because it is armed again from the
  // quest id.
  for (u32 i = 0; i < 4; ++i) psp_store_u32(slot(i), 0x01010101);
  psp_store_u8(C + 152, 3);
  psp_store_u8(C + 153, 1);
  psp_store_u16(GS + 0x6AF12, 10105);
  psp_store_u8(AREA_REC + 69, 1);  // no area scene
  run(eb::event_scene_setup::address);
  EXPECT_EQ(psp_load_u8(GS + 1058), 0u);
  EXPECT_EQ(psp_load_u8(C + 0), 0u);
  EXPECT_EQ(psp_load_u32(C + 136), 0u);
  EXPECT_EQ(psp_load_u8(C + 152), 0u);
  EXPECT_EQ(psp_load_u8(C + 153), 0u);
  EXPECT_EQ(psp_load_u8(C + 154), 0u);  // empty target list
  EXPECT_EQ(psp_load_u32(slot(0)), 1u);  // armed, step 0
  EXPECT_EQ(psp_load_u32(slot(0) + 28), 0x089B5648u);
  for (u32 i = 1; i < 4; ++i) EXPECT_EQ(psp_load_u32(slot(i)), 0u);
}

TEST_F(EventSceneTest, QuestScenesByIdAndTheFourSlotQuest) {
  // The four slot columns are the expected descriptor pointers, 0 for a slot left unarmed. Quest
  // 20003 fills the slots from four records in a row, 68 bytes apart (0x089B60EC + 68 =
  // 0x089B6130). In the last row the second record is already seen: slot 1 stays empty and the
  // later scenes keep their own slots instead of moving up.
  struct Case {
    u32 quest;
    u32 seen_flag;  // flag of a descriptor already seen (0: none)
    u32 slot0, slot1, slot2, slot3;
  } cases[] = {
      {11201, 0, 0x089B6064, 0, 0, 0},
      {10411, 0, 0x089B5ACC, 0, 0, 0},
      {20006, 0, 0x089B6284, 0, 0, 0},
      {10106, 0, 0, 0, 0, 0},  // a quest without a scene
      {20003, 0, 0x089B60EC, 0x089B6130, 0x089B6174, 0x089B61B8},
      {20003, 0x5555, 0x089B60EC, 0, 0x089B6174, 0x089B61B8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.quest);
    // Pointers of the previous case are wiped, so a stale one cannot pass for a slot armed in this
    // case.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(slot(i) + 28, 0);
    flags.clear();
    psp_store_u16(GS + 0x6AF12, k.quest);
    // A nonzero byte here forbids the area scene, which would otherwise compete for slot 3 and
    // blur what the quest id arms.
    psp_store_u8(AREA_REC + 69, 1);
    if (k.seen_flag != 0) {
      // The flag id is the first halfword of the descriptor, so the game's own record is given a
      // number that the fake flag set then reports as seen.
      psp_store_u16(0x089B6130, k.seen_flag);
      flags.insert(k.seen_flag);
    }
    run(eb::event_scene_setup::address);
    const u32 want[] = {k.slot0, k.slot1, k.slot2, k.slot3};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u32(slot(i) + 28), want[i]) << i;
      EXPECT_EQ(psp_load_u8(slot(i)), want[i] != 0 ? 1u : 0u) << i;
    }
  }
}

TEST_F(EventSceneTest, SlotArmReportsASeenFlag) {
  make_desc(desc(0), 77, 0);
  // Arming writes byte 0 and the pointer and does not rewind the step: 0x00000500 becomes
  // 0x00000501. Callers that need a fresh scene must have cleared the word before, as
  // event_scene_setup does.
  psp_store_u32(slot(2), 0x00000500);  // step 5 kept
  run(eb::event_slot_arm::address, C, slot(2), desc(0));
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(slot(2)), 0x00000501u);
  EXPECT_EQ(psp_load_u32(slot(2) + 28), desc(0));
  flags.insert(78);
  make_desc(desc(1), 78, 0);
  run(eb::event_slot_arm::address, C, slot(1), desc(1));
  // A seen scene gives -1 and leaves the slot as it was, with neither the armed byte nor the
  // pointer written.
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(slot(1)), 0u);
  EXPECT_EQ(psp_load_u32(slot(1) + 28), 0u);
}

TEST_F(EventSceneTest, TargetListArmsTheFirstListedIdAndStopsTheSetup) {
  // The order of the target list decides, not the order of the known ids: {1, 2, 50} skips the
  // unlisted 1 and takes 2, although 50 has a scene as well. The gate is the expected byte at C +
  // 154, which permits skipping; ids 7 and 2 leave it at 0, so their scenes cannot be skipped.
  struct Case {
    std::vector<u8> list;
    u32 result, flag, desc, gate;
  } cases[] = {
      {{5, 7}, 7, 344, 0x089B5CA8, 0},
      {{88, 7}, 88, 355, 0x089B5F50, 1},
      {{1, 2, 50}, 2, 349, 0x089B5DFC, 0},
      {{58}, 58, 354, 0x089B5F0C, 1},
      {{76}, 76, 352, 0x089B5EC8, 1},
      {{55}, 55, 346, 0x089B5D30, 1},
      {{71}, 71, 351, 0x089B5E84, 1},
      {{36}, 36, 350, 0x089B5E40, 1},
      {{50}, 50, 345, 0x089B5CEC, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    targets = k.list;
    flags = {k.flag};  // cleared before arming, so a seen scene is armed again
    psp_store_u32(slot(0), 0);
    psp_store_u16(GS + 0x6AF12, 10105);  // would arm another descriptor
    psp_store_u16(k.desc, k.flag);
    run(eb::event_scene_setup::address);
    // One log line shows that the seen flag was cleared before arming. Without that step
    // event_slot_arm would refuse the descriptor and the slot would stay empty.
    EXPECT_EQ(log, (Log{"flag_clear " + std::to_string(k.flag)}));
    EXPECT_EQ(psp_load_u32(slot(0) + 28), k.desc);
    EXPECT_EQ(psp_load_u8(slot(0)), 1u);
    EXPECT_EQ(psp_load_u8(C + 154), k.gate);
    // Called directly as well, because the id it returns cannot be read from the setup. A nonzero
    // result is what ends the setup before the quest id is looked at.
    run(eb::event_scene_arm_by_target_list::address);
    EXPECT_EQ(reg(R_V0), k.result);
  }
}

TEST_F(EventSceneTest, TargetListWithoutAListedIdFallsThrough) {
  targets = {3, 4, 5};
  // A stale permission from an earlier scene must go even when nothing is armed. The result 0 lets
  // the setup carry on with the quest id.
  psp_store_u8(C + 154, 1);
  run(eb::event_scene_arm_by_target_list::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(C + 154), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSceneTest, AreaSceneArmsSlotThreeByTheAliasedKind) {
  // The kind at GS + 0x6AF10 is first mapped through a halfword table in which 0xFFFF means no
  // alias. Kind 9 with alias 2 gets the record of kind 2, and kind 2 with alias 7 gets nothing,
  // since 7 has no scene. Of the quest flags, 0x100 and 0x4 each block the scene while 0x2 does
  // not.
  struct Case {
    u32 kind, alias, net, quest_flags, no_skip, forbid, want;
  } cases[] = {
      {30, 0xFFFF, 0, 0, 0, 0, 0x089B64A4},
      {7, 14, 0, 0, 0, 0, 0x089B6460},
      {7, 15, 0, 0, 0, 0, 0x089B6460},
      {11, 0xFFFF, 0, 0, 0, 0, 0x089B641C},
      {6, 0xFFFF, 0, 0, 0, 0, 0x089B63D8},
      {5, 0xFFFF, 0, 0, 0, 0, 0x089B6394},
      {4, 0xFFFF, 0, 0, 0, 0, 0x089B6350},
      {3, 0xFFFF, 0, 0, 0, 0, 0x089B630C},
      {9, 2, 0, 0, 0, 0, 0x089B62C8},
      {2, 7, 0, 0, 0, 0, 0},       // the alias wins over the kind
      {1, 0xFFFF, 0, 0, 0, 0, 0},
      {30, 0xFFFF, 1, 0, 0, 0, 0},  // network play
      {30, 0xFFFF, 0, 0x100, 0, 0, 0},
      {30, 0xFFFF, 0, 0x4, 0, 0, 0},
      {30, 0xFFFF, 0, 0x2, 0, 0, 0x089B64A4},
      {30, 0xFFFF, 0, 0, 0, 1, 0},  // the area record forbids it
      {30, 0xFFFF, 0, 0, 1, 1, 0x089B64A4},  // unless byte +1152 skips that test
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.kind << " " << k.alias << " " << k.net << " " << k.quest_flags);
    psp_store_u32(slot(3), 0);
    psp_store_u32(slot(3) + 28, 0);
    psp_store_u8(GS + 0x6AF10, k.kind);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * k.kind, k.alias);
    // Network play is bit 0 of this word. The top bit is set in both values to show that the other
    // bits do not count: 0x80000000 is single play.
    psp_store_u32(WA + 0xF7A57C, k.net ? 0x80000001 : 0x80000000);
    psp_store_u32(GS + 0x6AF14, k.quest_flags);
    psp_store_u8(GS + 1152, k.no_skip);
    psp_store_u8(AREA_REC + 69, k.forbid);
    run(eb::event_scene_arm_by_area::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u32(slot(3) + 28), k.want);
    EXPECT_EQ(psp_load_u8(slot(3)), k.want != 0 ? 1u : 0u);
  }
}

TEST_F(EventSceneTest, NetworkPlayStillArmsTheQuestScene) {
  psp_store_u32(WA + 0xF7A57C, 1);
  psp_store_u8(GS + 0x6AF10, 30);
  psp_store_u16(MAP_VARIANT_TABLE + 60, 0xFFFF);
  psp_store_u16(GS + 0x6AF12, 10110);
  run(eb::event_scene_setup::address);
  // The network bit suppresses just the area scene of slot 3. Kind 30 without an alias would arm
  // it in single play, so this 0 comes from the bit and not from the kind.
  EXPECT_EQ(psp_load_u32(slot(3) + 28), 0u);
  EXPECT_EQ(psp_load_u32(slot(0) + 28), 0x089B5714u);
}

// ---- applicability, selection and queries ----

TEST_F(EventSceneTest, SlotAppliesInItsAliasedArea) {
  // Results are 1 for a slot that applies, 0 for one that belongs to another area, and -1 when
  // scenes are blocked or this one was seen. The current area is replaced by its alias before the
  // comparison: area 40 with alias 41 matches a descriptor for 41 and no longer one for 40.
  struct Case {
    u32 blocked, seen, area, has_alias, alias, desc_area, want;
  } cases[] = {
      {0, 0, 40, 0, 0, 40, 1},
      {0, 0, 40, 0, 0, 41, 0},
      {0, 0, 40, 1, 41, 41, 1},
      {0, 0, 40, 1, 41, 40, 0},
      {0, 0, 40, 1, 0xFFFF, 40, 1},   // no alias
      {0, 0, 40, 0, 41, 40, 1},       // the alias table is read only with the mark
      {0, 0, 0xFFFF, 1, 41, 0xFFFF, 1},  // 0xFFFF is compared unaliased
      {1, 0, 40, 0, 0, 40, 0xFFFFFFFF},
      {0, 1, 40, 0, 0, 40, 0xFFFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.area << " " << k.alias << " " << k.desc_area);
    blocked = k.blocked;
    flags.clear();
    if (k.seen) flags.insert(90);
    make_desc(desc(0), 90, k.desc_area);
    psp_store_u32(slot(1), 0x00000201);
    psp_store_u32(slot(1) + 28, desc(0));
    psp_store_u16(GS + 0x6AF0E, k.area);
    if (k.area != 0xFFFF) {
      psp_store_u16(0x09CE5008 + 2 * k.area, k.has_alias);
      psp_store_u16(0x09CE5220 + 2 * k.area, k.alias);
    } else {
      // Entries are planted where a lookup with 0xFFFF as index would land. If the code followed
      // them, it would compare 3 with the descriptor's 0xFFFF and return 0 instead of the expected
      // 1.
      psp_store_u16(0x09CE5008 + 2 * 0xFFFF, 1);
      psp_store_u16(0x09CE5220 + 2 * 0xFFFF, 3);
    }
    run(eb::event_slot_applies_here::address, C, slot(1));
    EXPECT_EQ(reg(R_V0), k.want);
    // This test has a side effect: a seen scene loses its whole first word, armed mark and step
    // (0x0201 becomes 0). Blocking and an area mismatch leave the slot untouched, so it can still
    // apply later.
    EXPECT_EQ(psp_load_u32(slot(1)), k.seen && !k.blocked ? 0u : 0x00000201u);
  }
}

TEST_F(EventSceneTest, SelectTakesTheFirstApplyingSlot) {
  psp_store_u16(GS + 0x6AF0E, 40);
  make_desc(desc(0), 1, 41);
  // The descriptors are not in slot order: desc(1) with flag 2 goes into slot 2, and desc(2) into
  // slot 1, which gets its pointer but no armed mark at first.
  make_desc(desc(1), 2, 40);
  make_desc(desc(2), 3, 40);
  make_desc(desc(3), 4, 40);
  arm(0, desc(0));       // another area
  psp_store_u32(slot(1) + 28, desc(2));  // not armed
  arm(2, desc(1));
  arm(3, desc(3));
  flags.insert(2);       // slot 2 seen: disarmed, passed over
  run(eb::event_slot_select::address, C, 40);
  EXPECT_EQ(log, (Log{"cam_request 106 0 0"}));
  EXPECT_EQ(psp_load_u32(C + 136), 1u);
  EXPECT_EQ(psp_load_u8(C + 1), 3u);
  EXPECT_EQ(psp_load_u32(slot(2)), 0u);
  // Slots 1 and 3 both apply: 1 is chosen.
  arm(1, desc(2));
  run(eb::event_slot_select::address);
  EXPECT_EQ(psp_load_u8(C + 1), 1u);
  // None applies: +136 cleared, no camera request.
  psp_store_u16(GS + 0x6AF0E, 50);
  run(eb::event_slot_select::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(C + 136), 0u);
  // The index at C + 1 keeps its old value when nothing applies, so it means something only while
  // C + 136 is nonzero.
  EXPECT_EQ(psp_load_u8(C + 1), 1u);
}

TEST_F(EventSceneTest, AutoSlotPendingNeedsTheAutoBit) {
  psp_store_u16(GS + 0x6AF0E, 40);
  // Each slot fails for a different reason: slot 0 is in the right area without the auto bit, slot
  // 1 has the bit but belongs to area 41, and slot 3 has both but is not yet armed. All three
  // conditions must hold in one slot.
  make_desc(desc(0), 1, 40, 0, 0, 0, 0, 0);
  make_desc(desc(1), 2, 41, 0, 0, 0, 0, 1);
  make_desc(desc(2), 3, 40, 0, 0, 0, 0, 3);
  arm(0, desc(0));
  arm(1, desc(1));
  run(eb::event_auto_slot_pending::address);
  EXPECT_EQ(reg(R_V0), 0u);
  psp_store_u32(slot(3) + 28, desc(2));  // not armed
  run(eb::event_auto_slot_pending::address);
  EXPECT_EQ(reg(R_V0), 0u);
  arm(3, desc(2));
  run(eb::event_auto_slot_pending::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // The query reports a pending scene without selecting it; the selection word stays 0 and
  // event_slot_select has to be called for that.
  EXPECT_EQ(psp_load_u32(C + 136), 0u);
}

TEST_F(EventSceneTest, SelectedDescriptorQueries) {
  // Chosen for the edges: sound 0 must read back as 0xFFFF, and flags 0xFE have every bit but the
  // auto bit. The slots are not armed, since these queries go by the selected index and the
  // descriptor alone.
  make_desc(desc(0), 0x1234, 0, 0, 0, 9, 0, 0xFE);
  make_desc(desc(1), 0xFFFF, 0, 0, 0, 200, 0xFFFF, 1);
  make_desc(desc(2), 7, 0, 0, 0, 0, 0x55, 3);
  psp_store_u32(slot(2) + 28, desc(0));
  psp_store_u32(slot(3) + 28, desc(1));
  psp_store_u32(slot(0) + 28, desc(2));
  struct Case {
    // The flag id and the auto bit are reported only while the state at C + 0 is nonzero. Idle
    // gives 0xFFFFFFFF for the flag, which differs from a real id of 0xFFFF because that one is
    // returned zero-extended. Sound and finish kind do not depend on the state.
    u32 selected, state, sound, finish, flag, autob;
  } cases[] = {
      {2, 0, 0xFFFF, 9, 0xFFFFFFFF, 0},
      {2, 1, 0xFFFF, 9, 0x1234, 0},
      {3, 2, 0xFFFF, 200, 0xFFFF, 1},
      {0, 1, 0x55, 0, 7, 1},
      {0, 0, 0x55, 0, 0xFFFFFFFF, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selected);
    psp_store_u8(C + 1, k.selected);
    psp_store_u8(C + 0, k.state);
    run(eb::event_slot_sound_id_get::address);
    EXPECT_EQ(reg(R_V0), k.sound);
    run(eb::event_slot_finish_kind_get::address);
    EXPECT_EQ(reg(R_V0), k.finish);
    run(eb::event_slot_flag_id_get::address);
    EXPECT_EQ(reg(R_V0), k.flag);
    run(eb::event_slot_auto_test::address);
    EXPECT_EQ(reg(R_V0), k.autob);
  }
}

TEST_F(EventSceneTest, AreaTimerTest) {
  // Without a requested scene the answer is 0 at any count. Otherwise 120 is enough, compared
  // unsigned so that 0xFFFFFFFF passes. In mode 0 the areas 117, 110 and 1 already pass at 119;
  // with mode 1 area 117 gets no such favour.
  struct Case {
    u32 requested, count, mode, area, want;
  } cases[] = {
      {1, 119, 0, 117, 1}, {1, 119, 0, 110, 1}, {1, 119, 0, 1, 1},   {1, 119, 0, 2, 0},
      {1, 120, 0, 2, 1},   {1, 120, 5, 2, 1},   {1, 0xFFFFFFFF, 1, 2, 1}, {1, 5, 1, 117, 0},
      {0, 500, 0, 117, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.count << " " << k.mode << " " << k.area);
    psp_store_u32(C + 136, k.requested);
    psp_store_u16(GS + 0x6AF0E, k.area);
    run(eb::area_timer_test::address, C, k.count, k.mode);
    EXPECT_EQ(reg(R_V0), k.want);
  }
}

// ---- skip votes and fade cues ----

TEST_F(EventSceneTest, ReadyWhenTheCameraEndsOrASkipIsAccepted) {
  // The end of the camera is looked at first: in the second row a skip is pressed and allowed too,
  // yet the skipped mark at C + 153 stays 0, so the short ending follows. A skip needs the gate,
  // bit 0 of the pressed buttons and a zero byte at GS + 1152; 0x10 is another button.
  struct Case {
    u32 mode, gate, pressed, no_skip, want, skipped;
  } cases[] = {
      {0, 0, 0, 0, 1, 0},
      {0xFFFFFFFF, 1, 1, 0, 1, 0},
      {1, 0, 1, 0, 0, 0},
      {2, 1, 1, 0, 1, 1},
      {1, 1, 0x10, 0, 0, 0},
      {1, 1, 1, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.mode << " " << k.gate << " " << k.pressed << " " << k.no_skip);
    camera_mode = k.mode;
    psp_store_u8(C + 154, k.gate);
    psp_store_u32(0x08A62C6C, k.pressed);
    psp_store_u8(GS + 1152, k.no_skip);
    psp_store_u8(C + 153, 0);
    run(eb::event_players_ready_check::address);
    EXPECT_EQ(reg(R_V0), k.want);
    EXPECT_EQ(psp_load_u8(C + 153), k.skipped);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(EventSceneTest, NetworkSkipWaitsForEveryPresentPlayer) {
  psp_store_u32(WA + 0xF7A57C, 1);
  psp_store_u8(C + 154, 1);
  // Presence bytes of the players. The one 280 bytes on belongs to player slot 2, so the votes
  // needed are bits 0 and 2, together 0x05. GS + 40 below is the local player's own slot and picks
  // the bit that a press sets.
  psp_store_u8(GS + 48, 1);
  psp_store_u8(GS + 48 + 280, 1);
  psp_store_u8(GS + 40, 0);
  psp_store_u8(GS + 1152, 1);  // single play's test only
  psp_store_u32(0x08A62C6C, 1);
  run(eb::event_players_ready_check::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(C + 152), 1u);
  EXPECT_EQ(log, (Log{"notify 13 0"}));
  run(eb::event_players_ready_check::address);  // a second press sends nothing
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
  psp_store_u32(0x08A62C6C, 0);
  psp_store_u8(C + 152, 0x05);  // slot 2's vote arrived
  run(eb::event_players_ready_check::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(C + 153), 1u);
  // Local slot 2 presses with slot 0's vote in: own bit 4, all present voted.
  psp_store_u8(C + 153, 0);
  psp_store_u8(C + 152, 0x01);
  psp_store_u8(GS + 40, 2);
  // Pressing adds 1 << 2 to the 0x01 already there, giving 0x05. The vote is sent, and the same
  // call finds all present players in favour and returns 1 without waiting a frame. The extra bit
  // 0x10 makes no difference.
  psp_store_u32(0x08A62C6C, 0x11);
  run(eb::event_players_ready_check::address);
  EXPECT_EQ(log, (Log{"notify 13 0"}));
  EXPECT_EQ(psp_load_u8(C + 152), 0x05u);
  EXPECT_EQ(reg(R_V0), 1u);
  // A vote of an absent slot does not count, a missing present one does.
  psp_store_u8(C + 152, 0x0A);
  psp_store_u32(0x08A62C6C, 0);
  run(eb::event_players_ready_check::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(EventSceneTest, FadeCuesOfTheCurrentStepFireInOrder) {
  constexpr u32 CUES = 0x08B21000;
  // A cue is three words: step, kind, fade length. The list must be sorted by step and closed by a
  // negative one, because the walk stops at the first cue beyond the current step. For step 5 it
  // fires 20 and 30, ignores the unknown kind 3, and stops at step 6, so the late {5, 2, 50} is
  // never reached.
  const s32 list[][3] = {{2, 1, 10}, {5, 2, 20}, {5, 3, 99}, {5, 1, 30}, {6, 2, 40}, {5, 2, 50}, {-1, 0, 0}};
  for (u32 i = 0; i < 7; ++i)
    for (u32 j = 0; j < 3; ++j) psp_store_u32(CUES + 12 * i + 4 * j, static_cast<u32>(list[i][j]));
  make_desc(desc(0), 0, 0, 0, 0, 0, 0, 0, CUES);
  make_desc(desc(1), 0, 0);
  struct Case {
    u32 step, d;
    Log want;
  } cases[] = {
      {5, desc(0), {"fade 20 0", "fade 30 1"}},  // stops at step 6
      {2, desc(0), {"fade 10 1"}},
      {1, desc(0), {}},
      {0xFFFFFFFF, desc(0), {}},
      {9, desc(0), {}},  // stops at the end cue
      {5, desc(1), {}},  // no list
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    camera_step = k.step;
    run(eb::event_fade_cues_run::address, C, k.d);
    EXPECT_EQ(log, k.want);
  }
}

TEST_F(EventSceneTest, FadeCueKinds) {
  constexpr u32 CUE = 0x08B21000;
  // Pairs of cue kind and expected second fade argument; 9 marks kinds that must not fade at all.
  // Kind 1 passes 1 and kind 2 passes 0.
  const u32 kinds[][2] = {{1, 1}, {2, 0}, {0, 9}, {3, 9}, {0xFFFFFFFF, 9}};
  for (const auto& k : kinds) {
    psp_store_u32(CUE + 4, k[0]);
    psp_store_u32(CUE + 8, 12);
    run(eb::event_fade_cue_apply::address, 0, CUE);
    EXPECT_EQ(log, k[1] == 9 ? Log{} : Log{"fade 12 " + std::to_string(k[1])});
  }
}

TEST_F(EventSceneTest, SoundBankReloadCopiesCacheEntry42IntoSlot18) {
  psp_store_u16(SETTINGS + 40, 4321);
  psp_store_u8(C + 155, 1);
  run(eb::event_sound_bank_reload::address);
  // The order matters: slots 18 to 20 are sized and emptied before the group is laid out, and the
  // address of slot 18 is asked for after the layout. Cache entry 42 is released last, once its
  // data has been copied out.
  EXPECT_EQ(log, (Log{"size 4321", "size_set 18 16384", "size_set 19 0", "size_set 20 0", "slot_clear 18",
                      "slot_clear 19", "slot_clear 20", "layout 2", "size 4321", "entry_set 18 4321 16384",
                      "entry_addr 18", "dma 150994944 42 -1", "release 42"}));
  // The mark set when a scene starts is dropped here. It is one of the conditions for the bank
  // load in the common tail, so no new load follows once the bank is in place.
  EXPECT_EQ(psp_load_u8(C + 155), 0u);
}

// ---- the play step machine ----

class EventPlayTest : public EventSceneTest {
 protected:
  void SetUp() override {
    EventSceneTest::SetUp();
    // Flag 300, area 40, camera shot 12, sound 0x77. These numbers return in the logs below as
    // "flag_set 300", "cam_request 12 0 0" and "sound 0 119 127".
    make_desc(desc(0), 300, 40, 12, 0, 0, 0x77);
    arm(1, desc(0));
    psp_store_u8(C + 1, 1);
  }
  void play() {
    run(eb::event_slot_play::address, C, slot(1));
  }
  u32 step() const { return psp_load_u8(slot(1) + 1); }
};

TEST_F(EventPlayTest, StartRequestsShotSoundAndFade) {
  run(eb::event_slot_play::address, C, slot(1));
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (Log{"cam_reset", "cam_request 12 0 0", "sound 0 119 127", "settings_sound 119", "fade 1 1"}));
  EXPECT_EQ(psp_load_u8(GS + 1058), 1u);
  EXPECT_EQ(psp_load_u32(C + 136), 1u);
  // The start marks the quest's bank as needing a reload. No file load shows in the log because
  // the gate at C + 154 is still 0 in this test, and the tail wants both.
  EXPECT_EQ(psp_load_u8(C + 155), 1u);
  EXPECT_EQ(step(), 1u);
  // Without a sound id no sound is requested.
  psp_store_u8(slot(1) + 1, 0);
  psp_store_u16(desc(0) + 8, 0);
  play();
  EXPECT_EQ(log, (Log{"cam_reset", "cam_request 12 0 0", "fade 1 1"}));
}

TEST_F(EventPlayTest, FadeStepRunsTheWaitInTheSameCall) {
  psp_store_u8(slot(1) + 1, 1);
  camera_step = 0xFFFFFFFF;
  play();
  // Step 1 falls through into step 2, hence the power tick after the fade. The wait repeats that
  // tick on each call, which keeps the console from going to sleep while a scene runs without
  // button presses.
  EXPECT_EQ(log, (Log{"fade 16 0", "power_tick"}));
  EXPECT_EQ(step(), 2u);
  play();
  EXPECT_EQ(log, (Log{"power_tick"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(EventPlayTest, ShortEnding) {
  psp_store_u8(slot(1) + 1, 2);
  camera_mode = 0;
  play();
  EXPECT_EQ(reg(R_V0), 0u);
  // The camera ended by itself and C + 153 is 0, so the short way out is taken: finishing in this
  // call, then camera reset and fade in the next. The result 1 of that next call tells the caller
  // that the scene is over.
  EXPECT_EQ(log, (Log{"power_tick", "byte24 0", "flag_set 300", "players_reset"}));
  EXPECT_EQ(step(), 3u);
  play();
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(log, (Log{"cam_reset", "fade 1 0"}));
  EXPECT_EQ(psp_load_u32(slot(1)), 0u);
}

TEST_F(EventPlayTest, ReadyWithByte1152EndsAtOnceAndSkipsTheTail) {
  psp_store_u8(slot(1) + 1, 2);
  camera_mode = 0;
  psp_store_u8(GS + 1152, 1);
  psp_store_u8(C + 154, 1);
  psp_store_u8(C + 155, 1);
  play();
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(log, (Log{"power_tick", "byte24 0", "flag_set 300"}));
  // The slot keeps its armed byte and step 2, but flag 300 is now set, so event_slot_applies_here
  // will clear it when the slot is next looked at.
  EXPECT_EQ(psp_load_u32(slot(1)), 0x0201u);  // left armed with its flag set
}

TEST_F(EventPlayTest, LongEndingCountsDownWaitsForTheBankAndRestartsTheMusic) {
  psp_store_u8(slot(1) + 1, 2);
  camera_mode = 0;
  // The skipped mark chooses the long ending: the scene was cut short, so the screen and the
  // voices are faded before the sound bank is exchanged.
  psp_store_u8(C + 153, 1);
  play();
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(log, (Log{"power_tick", "byte24 0", "flag_set 300", "players_reset", "fade 1 1", "voice_a 16 0"}));
  EXPECT_EQ(psp_load_u8(GS + 0x6AF1B), 1u);
  EXPECT_EQ(psp_load_u32(C + 156), 16u);
  EXPECT_EQ(step(), 10u);
  // The counter is tested before it is lowered. Sixteen calls take it from 16 to 0 with nothing
  // else happening, and the seventeenth finds 0, moves on and leaves it at -1.
  for (int i = 0; i < 16; ++i) {
    play();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 10u);
  }
  EXPECT_EQ(psp_load_u32(C + 156), 0u);
  play();  // the seventeenth call
  EXPECT_EQ(log, (Log{"voice_toggle 0", "sound_reset"}));
  EXPECT_EQ(step(), 11u);
  EXPECT_EQ(psp_load_u32(C + 156), 0xFFFFFFFFu);
  play();  // the bank is not in yet
  EXPECT_TRUE(log.empty());
  // With the value 2 at +504 and a nonzero word at +508 the cache entry counts as loaded. Until
  // then step 11 polls without side effects, so it can be called each frame.
  psp_store_u16(CACHE + 504, 2);
  psp_store_u32(CACHE + 508, 1);
  psp_store_u8(GS + 1152, 1);
  play();  // held by byte +1152
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 11u);
  psp_store_u8(GS + 1152, 0);
  psp_store_u16(SETTINGS + 40, 6525);
  play();
  EXPECT_EQ(step(), 12u);
  EXPECT_EQ(log.front(), "size 6525");
  // The level for bank 6525 comes from a table of 4-byte records indexed by the halfword at AM +
  // 648: index 3 gives 12, and the level is the halfword at +2 in that record, here 90.
  psp_store_u16(AM + 648, 3);
  psp_store_u16(0x09CE4848 + 12 + 2, 90);
  play();
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(log, (Log{"fade 16 0", "voice_b 16 0", "sound 0 6525 90", "cam_reset"}));
  EXPECT_EQ(psp_load_u8(GS + 0x6AF1B), 0u);
  EXPECT_EQ(psp_load_u32(slot(1)), 0u);
  // Another bank plays at full level.
  arm(1, desc(0));
  psp_store_u8(slot(1) + 1, 12);
  psp_store_u16(SETTINGS + 40, 500);
  play();
  EXPECT_EQ(log, (Log{"fade 16 0", "voice_b 16 0", "sound 0 500 127", "cam_reset"}));
}

TEST_F(EventPlayTest, CommonTailLoadsTheQuestBank) {
  psp_store_u8(slot(1) + 1, 7);  // a step without work
  // The load needs a zero byte at GS + 1152, the gate, the started mark and no pending file
  // access. The cache entry must also be free: either its current file is 0xFFFF, whatever the
  // flags, or bits 0 and 1 of the flags are clear, which is why flags 4 pass and 1 or 2 do not.
  // Shot 59 swaps the area's file 777 for 6525.
  struct Case {
    u32 no_skip, gate, started, pending, flags, current, shot;
    Log want;
  } cases[] = {
      {0, 1, 1, 0, 0, 0xFFFF, 12, {"file_load 42 777 0"}},
      {0, 1, 1, 0, 0, 0xFFFF, 59, {"file_load 42 6525 0"}},
      {0, 1, 1, 0, 3, 0xFFFF, 12, {"file_load 42 777 0"}},
      {0, 1, 1, 0, 0, 5, 12, {"file_load 42 777 0"}},
      {0, 1, 1, 0, 1, 5, 12, {}},
      {0, 1, 1, 0, 2, 5, 12, {}},
      {0, 1, 1, 0, 4, 5, 12, {"file_load 42 777 0"}},
      {0, 1, 1, 1, 0, 0xFFFF, 12, {}},
      {1, 1, 1, 0, 0, 0xFFFF, 12, {}},
      {0, 0, 1, 0, 0, 0xFFFF, 12, {}},
      {0, 1, 0, 0, 0, 0xFFFF, 12, {}},
  };
  make_desc(desc(1), 0, 0, 12);
  // The shot that decides the file is read from slot 0 of the control, not from the slot being
  // played, which is slot 1 here.
  psp_store_u32(slot(0) + 28, desc(1));
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.no_skip << k.gate << k.started << k.pending << k.flags << " " << k.current
                                    << " " << k.shot);
    psp_store_u8(GS + 1152, k.no_skip);
    psp_store_u8(C + 154, k.gate);
    psp_store_u8(C + 155, k.started);
    pending = k.pending;
    psp_store_u16(CACHE + 504, k.flags);
    psp_store_u16(CACHE + 506, k.current);
    psp_store_u8(desc(1) + 4, k.shot);
    play();
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(log, k.want);
  }
  // Slot 0 of the global control without a descriptor counts as shot 0.
  psp_store_u32(slot(0) + 28, 0);
  psp_store_u8(GS + 1152, 0);
  psp_store_u8(C + 154, 1);
  psp_store_u8(C + 155, 1);
  pending = 0;
  psp_store_u16(CACHE + 504, 0);
  play();
  EXPECT_EQ(log, (Log{"file_load 42 777 0"}));
}

TEST_F(EventPlayTest, CameraShotAimsAtTheFirstActiveActorOfTheKind) {
  fake_fn(eb::id_list_first_byte::address, [this] {
    EXPECT_EQ(reg(R_A0), GS);
    // Stands in for the lookup from actor id to kind: 31, 35 and 39 are kind 3, and 45 is kind 4.
    reg(R_V0) = reg(R_A1) / 10;
  });
  constexpr u32 A = 0x08B40000;
  // actor 0 null; 1 inactive of the kind; 2 active of another; 3 and 4 active of the kind.
  const u32 kinds[] = {0, 35, 45, 31, 39};
  for (u32 i = 1; i < 5; ++i) {
    psp_store_u32(ACTORS + 4640 + 4 * i, A + 0x1000 * i);
    psp_store_u32(A + 0x1000 * i + 4, i == 1 ? 0xFE : 0x1);
    psp_store_u8(A + 0x1000 * i + 488, kinds[i]);
  }
  make_desc(desc(1), 0, 0, 21, 3);
  run(eb::event_camera_start::address, C, desc(1));
  EXPECT_EQ(log, (Log{"cam_reset", "cam_request 21 " + std::to_string(A + 0x3000) + " 0"}));
  // Two lookups, for actors 2 and 3: the null pointer and the inactive actor are passed over
  // before their kind is asked. The next search finds nobody and asks for actors 2, 3 and 4, which
  // brings the running total to 5.
  EXPECT_EQ(calls(eb::id_list_first_byte::address), 2u);
  psp_store_u8(desc(1) + 5, 9);  // no actor of the kind
  run(eb::event_camera_start::address, C, desc(1));
  // Without a matching actor the camera is not even reset, so the shot in progress stays. Target
  // kind 0 needs no actor and requests the shot with a null one.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(calls(eb::id_list_first_byte::address), 5u);
  psp_store_u8(desc(1) + 5, 0);
  run(eb::event_camera_start::address, C, desc(1));
  EXPECT_EQ(log, (Log{"cam_reset", "cam_request 21 0 0"}));
}

// ---- finish kinds ----

TEST_F(EventPlayTest, FinishKindsThroughTheTable) {
  // Kinds 0 to 3 get their own targets; 4 to 11 keep the entry from SetUp. Kinds 12 and 255 lie
  // past the twelve entries and must end like kind 3 without reading the table.
  psp_store_u32(FINISH_KINDS + 0, 0x088cd898);
  psp_store_u32(FINISH_KINDS + 4, 0x088cd8bc);
  psp_store_u32(FINISH_KINDS + 8, 0x088cd8d4);
  psp_store_u32(FINISH_KINDS + 12, 0x088cd940);
  // Kind 2 reloads the bank only when the cache entry is ready, between the sound reset and the
  // mode change. After a skip it does none of the three, because the long ending resets the sound
  // and reloads the bank itself.
  struct Case {
    u32 kind, skipped, bank_ready;
    Log after;
  } cases[] = {
      {0, 0, 0, {"sound_reset", "word4_10", "players_reset"}},
      {1, 0, 0, {"word4_mode 1", "players_reset"}},
      {2, 0, 0, {"sound_reset", "word4_mode 2", "players_reset"}},
      {2, 0, 1, {"sound_reset", "size 0", "size_set 18 16384", "size_set 19 0", "size_set 20 0",
                 "slot_clear 18", "slot_clear 19", "slot_clear 20", "layout 2", "size 0", "entry_set 18 0 16384",
                 "entry_addr 18", "dma 150994944 42 -1", "release 42", "word4_mode 2", "players_reset"}},
      {2, 1, 1, {"players_reset"}},
      {3, 0, 0, {"players_reset"}},
      {12, 0, 0, {"players_reset"}},
      {255, 0, 0, {"players_reset"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    psp_store_u8(desc(0) + 6, k.kind);
    psp_store_u8(C + 153, k.skipped);
    psp_store_u16(CACHE + 504, k.bank_ready ? 2 : 0);
    psp_store_u32(CACHE + 508, 1);
    // Set again for each case, since finishing clears both the selection and the playing mark; so
    // does the flag set, or the check for flag 300 would pass from the case before.
    psp_store_u32(C + 136, 1);
    psp_store_u8(GS + 1058, 1);
    flags.clear();
    run(eb::event_slot_finish::address, C, slot(1));
    EXPECT_EQ(reg(R_V0), 0u);
    Log want = {"byte24 0", "flag_set 300"};
    want.insert(want.end(), k.after.begin(), k.after.end());
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u32(C + 136), 0u);
    EXPECT_EQ(psp_load_u8(GS + 1058), 0u);
    EXPECT_EQ(flags.count(300), 1u);
  }
  // Byte +1152 holds every kind back.
  psp_store_u8(GS + 1152, 1);
  psp_store_u8(desc(0) + 6, 0);
  run(eb::event_slot_finish::address, C, slot(1));
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(log, (Log{"byte24 0", "flag_set 300"}));
}

// ---- the per-frame update ----

TEST_F(EventPlayTest, UpdateStartsPlaysAndEndsTheSelectedScene) {
  run(eb::event_scene_update::address);  // nothing selected
  EXPECT_EQ(log, (Log{"menu_notice"}));
  // Requesting the scene by hand replaces event_slot_select; the slot index at C + 1 was set in
  // SetUp. The state at C + 0 goes from 0 to 1 in the same update that runs step 0.
  psp_store_u32(C + 136, 1);
  run(eb::event_scene_update::address);  // the selected slot starts
  EXPECT_EQ(psp_load_u8(C + 0), 1u);
  EXPECT_EQ(step(), 1u);
  camera_step = 0xFFFFFFFF;
  run(eb::event_scene_update::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(C + 0), 1u);
  camera_mode = 0;
  run(eb::event_scene_update::address);
  EXPECT_EQ(step(), 3u);
  run(eb::event_scene_update::address);  // over: idle, then the notice
  EXPECT_EQ(psp_load_u8(C + 0), 0u);
  EXPECT_EQ(psp_load_u32(C + 136), 0u);
  EXPECT_EQ(psp_load_u8(GS + 1058), 0u);
  EXPECT_EQ(log.back(), "menu_notice");
  psp_store_u8(C + 0, 2);  // another state: nothing
  run(eb::event_scene_update::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventPlayTest, UpdateRunsANewlySelectedSceneAfterTheEnd) {
  psp_store_u8(C + 0, 1);
  // Step 3 is the last step of the short ending, so slot 1 finishes in this very update while slot
  // 2 is armed and waiting. It needs a new selection before it can start.
  psp_store_u8(slot(1) + 1, 3);
  make_desc(desc(1), 301, 40, 13);
  arm(2, desc(1));
  psp_store_u32(C + 136, 1);
  psp_store_u8(GS + 1058, 1);
  run(eb::event_scene_update::address);
  // slot 1 ended; +136 is cleared with it, so nothing starts in the same call.
  EXPECT_EQ(log, (Log{"cam_reset", "fade 1 0", "menu_notice"}));
  EXPECT_EQ(psp_load_u8(C + 0), 0u);
  EXPECT_EQ(psp_load_u32(C + 136), 0u);
  EXPECT_EQ(psp_load_u8(GS + 1058), 0u);
}

}  // namespace
