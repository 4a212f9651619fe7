// The install's beat timer as the firmware runs it (a sub-interrupt callback), over a faked
// system clock, sync value and sounds: beats on real time, the phase, the closing cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game_records/eboot/globals.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"
#include "kit_gen/eboot.h"
#include "kit_gen/install.h"

namespace {

namespace in = game::install;
namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 TASK = 0x08A00000, SOUND = 0x08C20000, FS = 0x08400000, MUSIC = 0x08C30000, MUSIC_OBJECT = 0x08C31000;

class InstallBeatTest : public CallLogTest {
 protected:
  u64 now = 0;
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(in::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(FILE_SYSTEM_PTR, FS);
    psp_store_u32(MUSIC_TABLE_PTR, MUSIC);
    psp_store_u32(MUSIC, MUSIC_OBJECT);
    fake_fn(eb::sound_effect_request::address, [this] {
      events.push_back({"sound", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2),
                                  reg(R_T3), psp_load_u32(reg(R_SP))}});
    });
    fn("music_fade", eb::sound_entry_set_pair_global::address, 3);
    fn("busy_clear", eb::state_word_168712_clear::address, 1);
    fake_hle(im::sceKernelGetSystemTimeWide::nid, [this] {
      reg(R_V0) = static_cast<u32>(now);
      reg(R_V1) = static_cast<u32>(now >> 32);
    }, {regs(R_V0, R_V1)});
    const u8 codes[4] = {1, 2, 3, 4};
    for (u32 i = 0; i < 4; ++i) psp_store_u8(INSTALL_BEAT_TABLE + i, codes[i]);
    start(0xFFFFFF00);  // close below a carry of the low word
  }
  // As the install starts the timer: step and phase 0, last time now, accumulator one beat.
  void start(u64 t) {
    now = t;
    psp_store_u32(TASK + INSTALL_TASK_WORK_LAST_TIME, static_cast<u32>(t));
    psp_store_u32(TASK + INSTALL_TASK_WORK_LAST_TIME + 4, static_cast<u32>(t >> 32));
    psp_store_u32(TASK + INSTALL_TASK_WORK_BEAT_ACCUMULATOR, 600000);
    psp_store_u32(TASK + INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, 0);
  }
  void tick(u64 advance) {
    events.clear();
    now += advance;
    reg(R_A0) = 1;
    reg(R_A1) = TASK;
    call_as_thread_start(in::install_beat_tick::address);
  }
  u32 word(u32 offset) { return psp_load_u32(TASK + offset); }
  u64 accumulator() {
    return word(INSTALL_TASK_WORK_BEAT_ACCUMULATOR) | static_cast<u64>(word(INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4)) << 32;
  }
  std::vector<u32> sounds() {
    std::vector<u32> out;
    for (const LoggedCall& e : named("sound")) {
      EXPECT_EQ(e.args, (std::vector<u32>{SOUND, 7, e.args[2], 0, 0, 0, 0, 0, 0}));
      out.push_back(e.args[2]);
    }
    return out;
  }
};

TEST_F(InstallBeatTest, FirstTickBeatsAtOnceThenEverySixHundredMilliseconds) {
  tick(16683);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_SHOWN), 0u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_STEP), 1u);
  EXPECT_EQ(sounds(), std::vector<u32>{0});  // code 1: sound 0
  EXPECT_EQ(accumulator(), 16683u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_PREVIOUS_TIME), 0xFFFFFF00u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_LAST_TIME + 4), 1u);  // the clock's carry into the high word
  tick(500000);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(accumulator(), 516683u);
  tick(1300000);  // a long gap: one beat, the rest kept
  EXPECT_EQ(sounds(), std::vector<u32>{1});  // code 2
  EXPECT_EQ(accumulator(), 516683u + 1300000 - 600000);
  tick(0);  // the surplus beats again at once
  EXPECT_EQ(sounds(), std::vector<u32>{0});  // code 3 in mode 0: sound 0
  tick(0);
  EXPECT_EQ(sounds(), std::vector<u32>{2});  // code 4, the copy not finished: stays in mode 0
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_MODE), 0u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_STEP), 0u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_SHOWN), 3u);
}

TEST_F(InstallBeatTest, FrameAndTheSoundsStackArgument) {
  for (u32 at = STACK_TOP - 64; at < STACK_TOP; at += 4) psp_store_u32(at, 0x5EED0000 | at);
  u32 sp_seen = 0;
  fake_fn(eb::sound_effect_request::address, [&] {
    sp_seen = reg(R_SP);
    events.push_back({"sound", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2),
                                reg(R_T3), psp_load_u32(reg(R_SP))}});
  });
  tick(0);
  EXPECT_EQ(sp_seen, STACK_TOP - 32);  // the handler's 32-byte frame
  EXPECT_EQ(sounds(), std::vector<u32>{0});  // and the ninth argument 0 at its +0
}

TEST_F(InstallBeatTest, ATickCalledFromGuestCodeReturnsToItsCaller) {
  // The firmware's dispatcher is a caller like any other: the tick keeps ra across its calls.
  now += 16683;
  reg(R_A0) = 1;
  reg(R_A1) = TASK;
  call(in::install_beat_tick::address);
  EXPECT_EQ(sounds(), std::vector<u32>{0});
}

TEST_F(InstallBeatTest, BeatTakenFromAnAccumulatorWithAHighWord) {
  psp_store_u32(TASK + INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, 1);  // 2^32 + 600000
  tick(0);
  EXPECT_EQ(accumulator(), u64{1} << 32);  // no borrow: exactly one beat taken
}

TEST_F(InstallBeatTest, ChangedSyncValueDropsTheSurplus) {
  psp_store_u32(MUSIC_OBJECT + 76, 5);
  tick(1300000);
  EXPECT_EQ(accumulator(), 0u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_SYNC), 5u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_SYNC_PREVIOUS), 0u);
  tick(700000);  // the same sync value: the surplus stays
  EXPECT_EQ(accumulator(), 100000u);
}

TEST_F(InstallBeatTest, ClosingCycleThenFourBeatsBeforeTheEnd) {
  psp_store_u8(TASK + INSTALL_TASK_WORK_COPY_DONE, 1);
  for (u32 i = 0; i < 3; ++i) tick(600000);
  tick(600000);  // code 4 with the copy finished: mode 1, without the closing sound
  EXPECT_EQ(sounds(), std::vector<u32>{2});
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_MODE), 1u);
  tick(600000);
  EXPECT_EQ(sounds(), (std::vector<u32>{11, 0}));  // code 1 in mode 1
  tick(600000);
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  tick(600000);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 0}));
  tick(600000);  // code 4: the closing sound, the music fades, the banner goes
  EXPECT_EQ(sounds(), std::vector<u32>{9});
  EXPECT_EQ(named("music_fade")[0].args, (std::vector<u32>{SOUND, 0, 10}));
  EXPECT_EQ(named("busy_clear")[0].args, std::vector<u32>{FS});
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_MODE), 2u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_STEP), 3u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_COUNTDOWN), 4u);
  for (u32 i = 0; i < 3; ++i) {
    tick(600000);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(psp_load_u8(TASK + INSTALL_TASK_WORK_BEAT_END), 0u);
    EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_SHOWN), 3u);
  }
  tick(600000);
  EXPECT_EQ(psp_load_u8(TASK + INSTALL_TASK_WORK_BEAT_END), 1u);
  tick(600000);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_COUNTDOWN), 0u);
}

TEST_F(InstallBeatTest, ModeOneWithoutClosingBeatKeepsCycling) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(INSTALL_BEAT_TABLE + i, 2);
  psp_store_u32(TASK + INSTALL_TASK_WORK_BEAT_MODE, 1);
  for (u32 i = 0; i < 5; ++i) tick(600000);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_MODE), 1u);
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_STEP), 1u);
  psp_store_u32(TASK + INSTALL_TASK_WORK_BEAT_MODE, 5);  // no mode: nothing but the clock
  tick(600000);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(word(INSTALL_TASK_WORK_BEAT_STEP), 1u);
}

}  // namespace
