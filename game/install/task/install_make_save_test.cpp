// The creation of the install's save data through install_state_update and its common tail:
// the wait for the picture reads, the MAKEDATASECURE record with its names, texts, pictures and
// key, and the utility's start, over faked file system, text converter and firmware.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"
#include "kit_gen/eboot.h"
#include "host/core/code_key_test_support.h"
#include "kit_gen/install.h"

namespace {

namespace in = game::install;
namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 TASK = 0x08A00000, SAVE = 0x08C30000, FS = 0x08400000, FS_VTABLE = 0x08C81000,
              FS_BUSY = 0x08C82000, DECODER = 0x08C60000;
constexpr u32 ICON = 0x08B00000, PICTURE = 0x08B10000;
constexpr u32 P = TASK + INSTALL_TASK_WORK_PARAMS;
constexpr u32 DIRT = 0xABABABAB;
// A chosen key (no real value) that the handler's code stores from immediates, and where that
// code's branch and jump out of it go.
constexpr u8 CODE_KEY[16] = {0x0F, 0x1E, 0x2D, 0x3C, 0x4B, 0x5A, 0x69, 0x78,
                             0x87, 0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0x00};
constexpr u32 KEY_IN_PARAMS = SAVEDATA_PARAM_BLOCK_KEY;

void place_handler_code(const u8 (&key)[16]) {
  code_key_test::place_code(in::install_state_make_save::address,
                            code_key_test::handler(key, in::install_state_make_save::address, INSTALL_TASK_WORK_PARAMS,
                                                   KEY_IN_PARAMS, in::install_update_tail_reload::address));
}

class InstallMakeSaveTest : public CallLogTest {
 protected:
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(in::kit_register_module);
    place_handler_code(CODE_KEY);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(TEXT_DECODER_PTR, DECODER);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(FS + FILE_SYSTEM_VTABLE, FS_VTABLE);
    psp_store_u32(FS_VTABLE + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    psp_store_u32(INSTALL_STATE_TABLE + 4 * 13, in::install_state_make_save::address);
    psp_store_u8(FS + FILE_SYSTEM_DATA_SCRAMBLED, 1);
    psp_store_u32(TASK + INSTALL_TASK_WORK_ICON_BUFFER, ICON);
    psp_store_u32(TASK + INSTALL_TASK_WORK_PICTURE_BUFFER, PICTURE);
    // A record full of dirt, and a memset that only logs: every member the creation relies on
    // must be written by the handler itself.
    for (u32 i = 0; i < 1536; i += 4) psp_store_u32(P + i, DIRT);
    fn("memset", eb::memset::address, 3);
    fn("fs_busy", FS_BUSY, 1);
    fn("strcpy", eb::strcpy::address, 2);
    fn("convert", eb::text_convert_copy::address, 4);
    fn("progress_draw", in::install_progress_draw::address, 1);
    hle("init_start", im::sceUtilitySavedataInitStart::nid, 1);
  }
  void run_state_13() {
    events.clear();
    psp_store_u32(TASK + INSTALL_TASK_WORK_STATE, 13);
    reg(R_A0) = TASK;
    call(in::install_state_update::address);
  }
  u32 state() { return psp_load_u32(TASK + INSTALL_TASK_WORK_STATE); }
};

TEST_F(InstallMakeSaveTest, PendingReadsLeaveEverythingForTheNextFrame) {
  answers["fs_busy"] = [] { return 1u; };
  run_state_13();
  EXPECT_EQ(reg(R_V0), 0u);  // the state update's result
  EXPECT_EQ(names(), (std::vector<std::string>{"fs_busy", "progress_draw"}));
  EXPECT_EQ(named("fs_busy")[0].args, std::vector<u32>{FS});
  EXPECT_EQ(state(), 13u);
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_DATA_SCRAMBLED), 1u);
  EXPECT_EQ(psp_load_u32(P + SAVEDATA_PARAM_BLOCK_MODE), DIRT);
  EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE), 0u);
}

TEST_F(InstallMakeSaveTest, FinishedReadsStartTheSecureCreation) {
  run_state_13();
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(names(), (std::vector<std::string>{"fs_busy", "memset", "strcpy", "strcpy", "strcpy", "strcpy", "convert",
                                               "strcpy", "init_start", "progress_draw"}));
  EXPECT_EQ(named("memset")[0].args, (std::vector<u32>{P, 0, 1536}));
  EXPECT_EQ(named("strcpy"), (std::vector<LoggedCall>{{"strcpy", {P + 60, INSTALL_GAME_NAME}},
                                                      {"strcpy", {P + 76, INSTALL_SAVE_NAME}},
                                                      {"strcpy", {P + 100, INSTALL_FILE_NAME}},
                                                      {"strcpy", {P + 128, INSTALL_TITLE}},
                                                      {"strcpy", {P + 384, INSTALL_DETAIL}}}));
  // Only the savedata title goes through the converter.
  EXPECT_EQ(named("convert")[0].args, (std::vector<u32>{DECODER, P + 256, 128, INSTALL_SAVEDATA_TITLE}));
  EXPECT_EQ(psp_load_u8(FS + FILE_SYSTEM_DATA_SCRAMBLED), 0u);

  struct Word {
    u32 offset, value;
  };
  const Word WORDS[] = {
      {0, 1536},   {4, 0},        {8, 0},         {12, 42},       {16, 44},       {20, 43},     {24, 41},
      {48, 13},    {52, DIRT},    {56, 1},        {116, 0},       {120, 0},       {124, 0},     {1412, ICON},
      {1416, 0x7000}, {1420, 0x7000}, {1428, 0}, {1432, 0}, {1436, 0},  {1444, PICTURE}, {1448, 256000},
      {1452, 256000}, {1460, 0},  {1464, 0},      {1468, 0},      {1516, 0},      {1520, 1},
  };
  for (const Word& w : WORDS) {
    SCOPED_TRACE(w.offset);
    EXPECT_EQ(psp_load_u32(P + w.offset), w.value);
    // The service's own parameter area is a copy of the record.
    EXPECT_EQ(psp_load_u32(SAVE + SAVE_MANAGER_SAVEDATA_PARAMS + w.offset), w.value);
  }
  EXPECT_EQ(psp_load_u8(P + 1408), 5u);  // parental level
  EXPECT_EQ(psp_load_u8(P + 1409), 0xABu);
  for (u32 k = 0; k < 16; ++k) {
    EXPECT_EQ(psp_load_u8(P + 1500 + k), CODE_KEY[k]) << k;
    EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_PARAMS + 1500 + k), CODE_KEY[k]) << k;
  }
  EXPECT_EQ(named("init_start")[0].args, std::vector<u32>{SAVE + SAVE_MANAGER_SAVEDATA_PARAMS});
  EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  EXPECT_EQ(state(), 14u);
}

TEST_F(InstallMakeSaveTest, HandlerWhoseCodeStoresItsKeyOtherwiseStopsTheRun) {
  // The loaded overlay's handler stores its key as one word and three bytes short.
  std::vector<u32> code = code_key_test::handler(CODE_KEY, in::install_state_make_save::address,
                                                 INSTALL_TASK_WORK_PARAMS, KEY_IN_PARAMS,
                                                 in::install_update_tail_reload::address);
  code.insert(code.end() - 2, code_key_test::sw(code_key_test::ZERO, KEY_IN_PARAMS + 12, code_key_test::S2));
  code_key_test::place_code(in::install_state_make_save::address, code);
  EXPECT_EXIT(run_state_13(), ::testing::ExitedWithCode(1),
              "install_state_make_save at 0x09A6055C: stores 4 bytes over the key with 0xAE4005E8 at 0x09A605FC");
}

TEST_F(InstallMakeSaveTest, CircleInTheSameFrameOpensTheQuitPrompt) {
  // The creation has moved to state 14, where the common tail takes Circle.
  fn("fade_music", eb::sound_entry_set_pair_global::address, 3);
  fn("vblank", eb::vblank_subintr_set::address, 3);
  fn("busy_clear", eb::state_word_168712_clear::address, 1);
  fn("sound", eb::sound_effect_request::address, 3);
  psp_store_u32(PAD_PRESSED_WORD, 0x2000);
  run_state_13();
  EXPECT_EQ(psp_load_u8(SAVE + SAVE_MANAGER_SAVEDATA_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + INSTALL_TASK_WORK_INTERRUPTED_STATE), 14u);
  EXPECT_EQ(state(), 10u);
}

}  // namespace
