// The sound bank sequences: the fixed requests with and without the second, the area's request
// polled in the same call, and the sound list with its language substitutions.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives three resumable loading routines one guest call at a time, with the sound calls faked,
// and checks the requests posted, the result in v0 and the step word left in the task. The step
// word carries the state between calls: a sequence posts, stays on its step while the faked voice
// call answers busy, then returns 1 with the step back at 0. Because of that reset, a later part
// of a test can start a new sequence without storing the step itself.
constexpr u32 TASK = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 SOUND_MANAGER = 0x08000000;
constexpr u32 WORK_AREA = 0x08100000;

using Request = std::vector<u32>;

class SoundBanksTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // Both kinds of post are logged under one name, so posted() lists them in call order whichever
    // of the two callees took them.
    fake_logged(eb::voice_layer_update::address, "post", [this] { EXPECT_EQ(reg(R_A0), SOUND_MANAGER); });
    fake_logged(eb::sound_record_update::address, "post", [this] { EXPECT_EQ(reg(R_A0), SOUND_MANAGER); });
    fake_fn(eb::sound_file_voice_call::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      // The answer is read from busy at the time of the call, so a test can change it between two
      // steps; nonzero holds the sequence where it is.
      reg(R_V0) = busy;
    });
  }
  u32 step_of(u32 function) {
    reg(R_A0) = TASK;
    run(function);
    return reg(R_V0);
  }
  static u32 step() { return psp_load_u32(TASK + GAME_TASK_BANK_STEP); }
  u32 busy = 0;
  // The posts in call_log (either kind), each as a1, a2, a3, t0.
  std::vector<Request> posted() const {
    std::vector<Request> out;
    for (const guest_call& c : call_log) {
      if (c.name == "post") out.push_back({c.arg(1), c.arg(2), c.arg(3), c.arg(4)});
    }
    return out;
  }
};

TEST_F(SoundBanksTest, FixedBanks) {
  const u32 f = gt::task_fixed_banks_load::address;
  EXPECT_EQ(step_of(f), 0u);
  EXPECT_EQ(posted(), (std::vector<Request>{{1, 0x153A, 0x1539, 0x153B}}));
  busy = 1;
  EXPECT_EQ(step_of(f), 0u);
  EXPECT_EQ(step(), 1u);
  busy = 0;
  EXPECT_EQ(step_of(f), 1u);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(posted().size(), 1u);

  call_log.clear();
  // With this byte at 1, the call that finds the first request finished goes straight on to the
  // second and leaves the step at 3, not at 0.
  psp_store_u8(GAME_STATE + 0x41A, 1);
  EXPECT_EQ(step_of(f), 0u);
  EXPECT_EQ(step_of(f), 0u);  // first done: the second posted in the same call
  EXPECT_EQ(posted(), (std::vector<Request>{{1, 0x153A, 0x1539, 0x153B}, {3, 0x1549, 0x1548, 0x154A}}));
  EXPECT_EQ(step(), 3u);
  busy = 1;
  EXPECT_EQ(step_of(f), 0u);
  busy = 0;
  EXPECT_EQ(step_of(f), 1u);
  EXPECT_EQ(step(), 0u);

  psp_store_u8(GAME_STATE + 0x41A, 2);  // only 1 asks for the second
  call_log.clear();
  step_of(f);
  EXPECT_EQ(step_of(f), 1u);
  EXPECT_EQ(posted().size(), 1u);

  // A step outside the sequence is inert: the routine returns 0, posts nothing and leaves the word
  // alone, so the post count below stays at 1.
  for (u32 other : {4u, 0xFFFFFFFFu}) {
    psp_store_u32(TASK + GAME_TASK_BANK_STEP, other);
    EXPECT_EQ(step_of(f), 0u);
    EXPECT_EQ(step(), other);
  }
  EXPECT_EQ(posted().size(), 1u);
}

TEST_F(SoundBanksTest, AreaBanksPostAndPollInOneCall) {
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 7);
  // The table has one 4-byte entry per area, two halfwords each: area 7 is at 0x089A9470 + 28 =
  // 0x089A948C. They become a2 and a3 of the request, while 0x154D is fixed.
  psp_store_u16(0x089A9470 + 4 * 7, 0x1234);
  psp_store_u16(0x089A9470 + 4 * 7 + 2, 0x5678);
  const u32 f = gt::area_sound_banks_load::address;
  EXPECT_EQ(step_of(f), 1u);
  EXPECT_EQ(posted(), (std::vector<Request>{{6, 0x1234, 0x5678, 0x154D}}));
  // The entry's first halfword is also kept in the sound manager, besides going into the request.
  EXPECT_EQ(psp_load_u16(SOUND_MANAGER + 0x562468), 0x1234u);
  EXPECT_EQ(step(), 0u);
  busy = 1;
  EXPECT_EQ(step_of(f), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(step_of(f), 0u);
  EXPECT_EQ(posted().size(), 2u);  // one post, then polls
  busy = 0;
  EXPECT_EQ(step_of(f), 1u);
  psp_store_u32(TASK + GAME_TASK_BANK_STEP, 2);
  EXPECT_EQ(step_of(f), 0u);
  EXPECT_EQ(step(), 2u);
  // One post for each of the two completed sequences, both through this callee; the call at step 2
  // added none.
  EXPECT_EQ(calls(eb::voice_layer_update::address), 2);
}

TEST_F(SoundBanksTest, SoundListWithLanguageSubstitutions) {
  // A first halfword of 0xFFFF ends the list. The end entry carries 0x18F5, an id that is
  // substituted elsewhere, to show that it is not posted.
  const u32 list[][2] = {{2, 0x18F5}, {3, 0x18F3}, {4, 0x18F4}, {0xFFFF, 0x18F5}};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(0x09BB73D0 + 4 * i, list[i][0]);
    psp_store_u16(0x09BB73D0 + 4 * i + 2, list[i][1]);
  }
  const u32 f = gt::task_sound_list_load::address;
  for (u32 language : {0u, 1u}) {
    SCOPED_TRACE(language);
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, language);
    call_log.clear();
    // One entry is posted per call, so three entries take three calls that return 0 before the
    // wait for the last one.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(step_of(f), 0u);
    busy = 1;
    EXPECT_EQ(step_of(f), 0u);
    busy = 0;
    EXPECT_EQ(step_of(f), 1u);
    EXPECT_EQ(step(), 0u);
    const std::vector<Request> expected =
        language == 0 ? std::vector<Request>{{2, 0x18F5, 0, 0}, {3, 0x18F3, 0, 0}, {4, 0x18F4, 0, 0}}
                      : std::vector<Request>{{2, 0x19FE, 0, 0}, {3, 0x19FF, 0, 0}, {4, 0x18F4, 0, 0}};
    EXPECT_EQ(posted(), expected);
  }
  // As a signed number this step is negative; it neither indexes the list nor gets reset.
  psp_store_u32(TASK + GAME_TASK_BANK_STEP, 0x80000000);
  EXPECT_EQ(step_of(f), 0u);
  EXPECT_EQ(step(), 0x80000000u);
  psp_store_u8(GAME_STATE + 0x480, 1);
  // With the byte at 0x480 set, the routine reports done without polling and without touching the
  // step, so the poll count must not move.
  const int polls = calls(eb::sound_file_voice_call::address);
  EXPECT_EQ(step_of(f), 1u);
  EXPECT_EQ(step(), 0x80000000u);
  EXPECT_EQ(calls(eb::sound_file_voice_call::address), polls);

  psp_store_u8(GAME_STATE + 0x480, 0);
  psp_store_u32(TASK + GAME_TASK_BANK_STEP, 0);
  psp_store_u16(0x09BB73D0, 0xFFFF);
  EXPECT_EQ(step_of(f), 1u);  // an empty list
}

}  // namespace
