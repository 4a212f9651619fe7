// The service switch: the operation table's dispatch and refusal, the file, registry, sound,
// block, savedata, dialog and getter cases, each through the case address the overlay's table
// gives (here: operation k runs the k-th case in address order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/guest_test.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;

// The position in this array is the operation number the tests pass, so the rows must stay in this
// order: run(27) reaches 09A97C84 and run(45) reaches 09A98134. The numbering belongs to this
// test: dl_screens_start passes 39 to store the language, while 39 here reaches the case that
// merges flag bits.
constexpr u32 CASES[] = {
    dt::psp_func_09A97784::address,
    dt::psp_func_09A977AC::address,
    dt::psp_func_09A977CC::address,
    dt::psp_func_09A977FC::address,
    dt::psp_func_09A97810::address,
    dt::psp_func_09A97844::address,
    dt::psp_func_09A97878::address,
    dt::psp_func_09A978AC::address,
    dt::psp_func_09A978E0::address,
    dt::psp_func_09A97914::address,
    dt::psp_func_09A97948::address,
    dt::psp_func_09A9797C::address,
    dt::psp_func_09A979B0::address,
    dt::psp_func_09A979E4::address,
    dt::psp_func_09A97A18::address,
    dt::psp_func_09A97A4C::address,
    dt::psp_func_09A97A80::address,
    dt::psp_func_09A97AB4::address,
    dt::psp_func_09A97AE8::address,
    dt::psp_func_09A97B1C::address,
    dt::psp_func_09A97B50::address,
    dt::psp_func_09A97B84::address,
    dt::psp_func_09A97BB8::address,
    dt::psp_func_09A97BEC::address,
    dt::psp_func_09A97C20::address,
    dt::psp_func_09A97C54::address,
    dt::psp_func_09A97C64::address,
    dt::psp_func_09A97C84::address,
    dt::psp_func_09A97CB8::address,
    dt::psp_func_09A97D54::address,
    dt::psp_func_09A97E3C::address,
    dt::psp_func_09A97E5C::address,
    dt::psp_func_09A97E98::address,
    dt::psp_func_09A97EC0::address,
    dt::psp_func_09A97ED8::address,
    dt::psp_func_09A97F00::address,
    dt::psp_func_09A97F20::address,
    dt::psp_func_09A97F78::address,
    dt::psp_func_09A97F94::address,
    dt::psp_func_09A97FB0::address,
    dt::psp_func_09A98014::address,
    dt::psp_func_09A980C4::address,
    dt::psp_func_09A980DC::address,
    dt::psp_func_09A98100::address,
    dt::psp_func_09A9811C::address,
    dt::psp_func_09A98134::address};
constexpr u32 CASE_COUNT = sizeof(CASES) / sizeof(CASES[0]);

// Guest addresses for the fake objects, spaced so that what one test writes into an object does
// not run into the next. The cases reach these objects through the global pointers that SetUp
// fills.
constexpr u32 BLOCK = 0x08C00000, SAVE = 0x08C10000, BUFFER = 0x08E00000, GAME = 0x08C20000, FILES = 0x08C30000,
              FILES_VT = 0x08C31000, READ_FN = 0x08C32000, SIZE_FN = 0x08C32100, SOUND = 0x08C40000,
              REGISTRY = 0x08C50000, WORK = 0x08C60000, SESSION = 0x08C70000, MUSIC = 0x08C80000;

using Seen = std::vector<std::string>;

// Gives each word in decimal with a space before it, so "start" + args({7}) is "start 7".
// Addresses become decimal too: 0x08F00000 shows as 149946368.
std::string args(std::initializer_list<u32> v) {
  std::string s;
  for (u32 w : v) s += " " + std::to_string(w);
  return s;
}

// Runs the real switch with its callees faked. Each fake checks its fixed arguments and appends
// one entry to the log, so comparing the log checks both the calls made and their order.
class ServiceSwitchTest : public GuestTest {
 protected:
  // Holds the calls of the latest run() alone, because run() empties it first.
  Seen seen;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    for (u32 k = 0; k < CASE_COUNT; ++k) psp_store_u32(DL_SERVICE_CASES + 4 * k, CASES[k]);
    // The switch accepts operations 0 to 46 but there are 46 distinct cases, so the table's last
    // word repeats case 0 to keep every accepted number on a valid target.
    psp_store_u32(DL_SERVICE_CASES + 4 * 46, CASES[0]);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(SAVE + SAVE_MANAGER_IMAGE_BUFFER, BUFFER);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The object's first word points to its method table, and the file cases load their target
    // through both. The read entry is set at the literal offset 32, so the read case finds READ_FN
    // only while its constant has that value.
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + 32, READ_FN);
    psp_store_u32(FILES_VT + FILE_SYSTEM_VT_FILE_SIZE, SIZE_FN);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ADHOC_LAYER_PTR, SESSION);
    psp_store_u32(MUSIC_TABLE_PTR, MUSIC);
    // Eight arguments travel in registers and the ninth at sp + 0. The fake opens no frame, so its
    // sp is still the switch's own and the stack word can be read directly.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      seen.push_back("sound" + args({reg(R_A1), reg(R_A2)}));
    });
    fake_fn(eb::save_dialog_start::address, [this] {
      EXPECT_EQ(reg(R_A0), SAVE);
      seen.push_back("start" + args({reg(R_A1)}));
    });
    fake_fn(eb::save_buffer_prepare::address, [this] {
      EXPECT_EQ(reg(R_A0), SAVE);
      seen.push_back("prepare");
    });
    // Really copies the bytes, since later checks read the buffer back. Destinations are logged as
    // offsets from BUFFER, which makes them comparable with the image layout.
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
      seen.push_back("copy" + args({reg(R_A0) - BUFFER, reg(R_A2)}));
    });
    // Writes at most 64 bytes but logs the full length. The 16-byte name clear is therefore
    // complete, while the load case's clear of the whole image touches just its start.
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2) && i < 64; ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      seen.push_back("clear" + args({reg(R_A0) - BUFFER, reg(R_A2)}));
    });
    fake_fn(eb::strcpy::address, [this] {
      u32 i = 0;
      // The condition tests the byte just copied and then advances, so the terminating NUL is
      // copied too before the loop ends.
      do psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i)); while (psp_load_u8(reg(R_A1) + i++) != 0);
      seen.push_back("name" + args({reg(R_A0) - BUFFER}));
    });
  }
  // Most cases take a parameter block in a1, hence the default. The free case takes the pointer
  // itself there. The switch sets no v0 of its own, so the return value is what the case's last
  // call left.
  u32 run(u32 op, u32 a1 = BLOCK) {
    seen.clear();
    reg(R_A0) = op;
    reg(R_A1) = a1;
    call(dt::dl_service_call::address);
    return reg(R_V0);
  }
  u32 block(u32 offset) { return psp_load_u32(BLOCK + offset); }
};

TEST_F(ServiceSwitchTest, OperationsFromFortySevenOnDoNothing) {
  psp_store_u32(BLOCK, 0x1234);
  // 47 is the first number refused. 0xFFFFFFFF shows that the comparison is unsigned: read as -1
  // it would pass the limit and index before the table. The null block does no harm because
  // refusal comes before any access to it.
  for (u32 op : {47u, 48u, 0xFFFFFFFFu}) {
    // A marker value: the refusal goes straight to the tail, so v0 must come back unchanged.
    reg(R_V0) = 0x55;
    run(op, 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(reg(R_V0), 0x55u);
  }
}

TEST_F(ServiceSwitchTest, FileCases) {
  fake_fn(READ_FN, [this] {
    EXPECT_EQ(reg(R_A0), FILES);
    seen.push_back("read" + args({reg(R_A1), reg(R_A2), reg(R_A3)}));
    reg(R_V0) = 0x77;
  });
  fake_fn(SIZE_FN, [this] {
    EXPECT_EQ(reg(R_A0), FILES);
    seen.push_back("size" + args({reg(R_A1)}));
    reg(R_V0) = 4096;
  });
  psp_store_u32(BLOCK, 0xABCD0012);  // only the low 16 bits are the file id
  psp_store_u32(BLOCK + 4, 0x09000000);
  EXPECT_EQ(run(0), 0x77u);  // the virtual call's v0 is the switch's
  EXPECT_EQ(seen, (Seen{"read" + args({0x12, 0x09000000, 0xFFFFFFFF})}));
  run(1);
  EXPECT_EQ(seen, (Seen{"size 18"}));
  EXPECT_EQ(block(4), 4096u);
}

TEST_F(ServiceSwitchTest, RegistryCases) {
  u32 result = 0x09100000;
  // Captures result by reference, so the test can turn the same fake into a failing allocation
  // later.
  fake_fn(eb::res_registry_alloc::address, [this, &result] {
    EXPECT_EQ(reg(R_A0), REGISTRY);
    seen.push_back("alloc" + args({reg(R_A1), reg(R_A2)}));
    reg(R_V0) = result;
  });
  fake_fn(eb::res_registry_free_ptr::address, [this] {
    EXPECT_EQ(reg(R_A0), REGISTRY);
    seen.push_back("free" + args({reg(R_A1)}));
  });
  // A size of zero is raised to 4, and the raised size is written back to the block as well as
  // passed to the allocator.
  psp_store_u32(BLOCK, 0);
  run(2);
  EXPECT_EQ(seen, (Seen{"alloc 25 4"}));
  EXPECT_EQ(block(0), 4u);
  EXPECT_EQ(block(4), 0x09100000u);
  // A failed allocation is not treated specially: the null goes into blk+4 for the caller to test,
  // and the requested size stays as it was.
  result = 0;
  psp_store_u32(BLOCK, 100);
  run(2);
  EXPECT_EQ(block(0), 100u);
  EXPECT_EQ(block(4), 0u);
  run(3, 0x09100000);
  EXPECT_EQ(seen, (Seen{"free" + args({0x09100000})}));
}

TEST_F(ServiceSwitchTest, SoundCases) {
  // Bank and id for operations 4 to 24, in case order rather than id order: operation 17 asks for
  // id 16 and operation 18 for id 15.
  const u32 expect[][2] = {{0, 19}, {0, 20}, {0, 18}, {0, 17}, {0, 21}, {1, 129}, {0, 36}, {7, 0},  {7, 1},  {7, 2},
                           {7, 12}, {7, 13}, {7, 14}, {7, 16}, {7, 15}, {7, 3},   {7, 4},  {7, 5}, {7, 6}, {7, 7},
                           {7, 8}};
  for (u32 k = 0; k < 21; ++k) {
    run(4 + k);
    EXPECT_EQ(seen, (Seen{"sound" + args({expect[k][0], expect[k][1]})})) << k;
  }
}

TEST_F(ServiceSwitchTest, BlockGetters) {
  psp_store_u32(DL_REGISTRY_BLOCK, 0x0A000000);
  psp_store_u32(DL_WORK_BLOCKS, 0x0A100000);
  psp_store_u32(DL_WORK_BLOCKS + 4, 0x0A200000);
  run(25);
  EXPECT_EQ(block(0), 0x0A000000u);
  // The index is read from blk+0 and the answer goes to blk+4, so the index survives. Operation 25
  // above takes no input and answers in blk+0.
  for (u32 i : {0u, 1u}) {
    psp_store_u32(BLOCK, i);
    run(26);
    EXPECT_EQ(block(4), i == 0 ? 0x0A100000u : 0x0A200000u);
  }
}

TEST_F(ServiceSwitchTest, SavedataLoadSaveAndDelete) {
  run(27);
  // The clear must come before the dialog starts, or it could wipe data the load had already
  // delivered.
  EXPECT_EQ(seen, (Seen{"clear" + args({0, SAVE_IMAGE_SIZE}), "start 0"}));
  // A slot write: 26,624 data bytes, the 16-byte name cleared and copied.
  constexpr u32 DATA = 0x08D00000, NAME = 0x08D10000;
  psp_store_u32(BLOCK, 2);
  psp_store_u32(BLOCK + 4, DATA);
  psp_store_u32(BLOCK + 8, NAME);
  // Fifteen characters and the NUL fill the 16-byte name field exactly, the longest name that
  // fits.
  const char name[] = "fifteen chars!!";
  for (u32 i = 0; i < 16; ++i) psp_store_u8(NAME + i, static_cast<u8>(name[i]));
  run(28);
  // A slot takes 26,640 bytes: 0x6800 (26,624) of data, then 16 of name. For slot 2 both starts
  // move by 53,280, giving data at 1,372,960 and the name at 1,399,584.
  const u32 slot = 0x142300 + 2 * 26640, name_at = 0x148B00 + 2 * 26640;
  EXPECT_EQ(seen, (Seen{"copy" + args({slot, 0x6800}), "clear" + args({name_at, 16}), "name" + args({name_at}),
                        "prepare", "start 1"}));
  EXPECT_EQ(psp_load_u8(BUFFER + name_at + 15), 0u);
  EXPECT_EQ(psp_load_u8(BUFFER + name_at + 14), '!');
  // With the header first.
  run(29);
  // The block still describes slot 2, as operation 28 leaves it unchanged. The header copies cover
  // bytes 0 to 13 and 16 to 35. All buffer writes precede the prepare call, and the dialog starts
  // last.
  EXPECT_EQ(seen, (Seen{"copy 0 14", "copy 16 20", "copy" + args({slot, 0x6800}), "clear" + args({name_at, 16}),
                        "name" + args({name_at}), "prepare", "start 1"}));
  // Zeroed first so that the 1 found afterwards can come only from the delete case.
  psp_store_u8(DL_SAVE_PENDING, 0);
  run(30);
  EXPECT_EQ(seen, (Seen{"start 7"}));
  EXPECT_EQ(psp_load_u8(DL_SAVE_PENDING), 1u);
  // Starts the save dialog without the prepare step that the slot and flag saves run first.
  run(45);
  EXPECT_EQ(seen, (Seen{"start 1"}));
}

TEST_F(ServiceSwitchTest, PollVerifyAndDialogs) {
  psp_store_u8(DL_SAVE_PENDING, 1);
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  // A marker: while the dialog is active the poll writes 1 to blk+0 and must leave the result word
  // and the pending byte alone.
  psp_store_u32(BLOCK + 4, 0x99);
  run(31);
  EXPECT_EQ(block(0), 1u);
  EXPECT_EQ(block(4), 0x99u);
  EXPECT_EQ(psp_load_u8(DL_SAVE_PENDING), 1u);
  psp_store_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE, 0);
  psp_store_u32(SAVE + SAVE_MANAGER_SAVEDATA_RESULT, 0x80110301);
  run(31);
  EXPECT_EQ(block(0), 0u);
  EXPECT_EQ(block(4), 0x80110301u);
  EXPECT_EQ(psp_load_u8(DL_SAVE_PENDING), 0u);

  // A nonzero value other than 1, to show that the case reduces the verifier's answer to 0 or 1.
  u32 verified = 5;
  fake_fn(eb::save_buffer_verify::address, [this, &verified] {
    EXPECT_EQ(reg(R_A0), SAVE);
    EXPECT_EQ(reg(R_A1), BUFFER);
    EXPECT_EQ(reg(R_A2), 1u);
    reg(R_V0) = verified;
  });
  run(32);
  EXPECT_EQ(block(0), 1u);
  verified = 0;
  run(32);
  EXPECT_EQ(block(0), 0u);

  fake_fn(eb::error_dialog_start::address, [this] {
    EXPECT_EQ(reg(R_A0), SAVE);
    seen.push_back("error" + args({reg(R_A1)}));
  });
  psp_store_u32(BLOCK + 4, 0x80110308);
  run(33);
  EXPECT_EQ(seen, (Seen{"error 2148598536"}));
  fake_fn(eb::game_data_table18_record::address, [this] {
    EXPECT_EQ(reg(R_A0), GAME);
    EXPECT_EQ(reg(R_A1), 2u);
    // The record returned here must be handed on as the dialog's second argument, which the logged
    // 149946368 confirms.
    reg(R_V0) = 0x08F00000;
  });
  fake_fn(eb::msg_dialog_params_init::address, [this] {
    EXPECT_EQ(reg(R_A0), SAVE);
    seen.push_back("message" + args({reg(R_A1)}));
  });
  run(34);
  EXPECT_EQ(seen, (Seen{"message 149946368"}));
  // 0x80 checks that a byte with just its top bit set still counts as active and is reported as 1.
  for (u32 active : {0u, 1u, 0x80u}) {
    psp_store_u8(SAVE + SAVE_MANAGER_MSG_ACTIVE, active);
    run(35);
    EXPECT_EQ(block(0), active != 0 ? 1u : 0u);
  }
}

TEST_F(ServiceSwitchTest, SlotAddressesAndFlags) {
  psp_store_u32(BLOCK, 5);
  run(36);
  // Name entries are 40 bytes each, so slot 5 lies 200 bytes past the first at +2480. The case
  // returns addresses and copies nothing.
  EXPECT_EQ(block(12), SAVE + 2480 + 200);
  EXPECT_EQ(block(8), BUFFER + 0x148B00 + 5 * 26640);
  // The two flag words start with different bits, so the results show that the mask is merged into
  // each separately: 0x10 becomes 0x13 and 0x100 becomes 0x103.
  psp_store_u32(BUFFER + 32, 0x10);
  psp_store_u32(GAME + GAME_STATE_SAVE_FLAG_LAST, 0x100);
  psp_store_u32(BLOCK, 0x3);
  run(39);
  EXPECT_EQ(seen, (Seen{"prepare", "start 1"}));
  EXPECT_EQ(psp_load_u32(BUFFER + 32), 0x13u);
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_SAVE_FLAG_LAST), 0x103u);
  // With an empty mask the merge changes nothing, so any change in the buffer's word comes from
  // the header copy.
  psp_store_u32(BLOCK, 0);
  run(40);
  EXPECT_EQ(seen, (Seen{"copy 0 14", "copy 16 20", "prepare", "start 1"}));
  // The header copy brings the game state's word over the buffer's (+16 + 16 = +32).
  EXPECT_EQ(psp_load_u32(BUFFER + 32), 0x103u);
  run(41);
  EXPECT_EQ(block(0), 0x103u);
}

TEST_F(ServiceSwitchTest, GlobalGettersAndMusic) {
  for (u32 idle : {0u, 1u, 0x80u}) {
    // The answer is inverted: a zero byte gives 1 and any nonzero byte gives 0.
    psp_store_u8(SESSION + 13, idle);
    run(42);
    EXPECT_EQ(block(0), idle == 0 ? 1u : 0u);
  }
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 3);
  run(43);
  EXPECT_EQ(block(0), 3u);
  // The stream pointer is read from the table's first word, and the loop count from +76 in the
  // stream.
  psp_store_u32(MUSIC, 0x08C81000);
  psp_store_u32(0x08C81000 + 76, 0xBEEF);
  run(44);
  EXPECT_EQ(block(0), 0xBEEFu);
  fake_fn(eb::sound_play_by_category::address, [this] {
    EXPECT_EQ(reg(R_A0), SOUND);
    seen.push_back("music" + args({reg(R_A1), reg(R_A2)}));
  });
  fake_fn(eb::sound_entry_set_pair_global::address, [this] {
    EXPECT_EQ(reg(R_A0), SOUND);
    seen.push_back("pair" + args({reg(R_A1), reg(R_A2)}));
  });
  run(37);
  EXPECT_EQ(seen, (Seen{"music 0 6651"}));
  run(38);
  EXPECT_EQ(seen, (Seen{"pair 0 30"}));
}

TEST_F(ServiceSwitchTest, SwitchKeepsItsFrame) {
  u32 seen_sp = 0;
  // Replaces the fixture's sound fake to record the sp that a callee sees inside the switch.
  fake_fn(eb::sound_effect_request::address, [this, &seen_sp] { seen_sp = reg(R_SP); });
  const u32 sp = reg(R_SP);
  run(4);
  EXPECT_EQ(seen_sp, sp - 32);
  // Closing the frame moves sp but does not erase the memory, so the saved return address can
  // still be read at +28 after the call.
  EXPECT_EQ(psp_load_u32(sp - 32 + 28), GuestTest::RETURN_POINT);
}

}  // namespace
