// What the em75 sound-cue timelines' tests share: the actor with its area and the sound manager,
// fakes of the id test, the bank select and the pick that check their arguments, and a fake of
// every cue routine that logs its call ("plain(frame,sound,joint)", "ranged(...)", ...) in order.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"

namespace em75_timeline_test {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gt = game::game_task;

inline constexpr u32 ACTOR = 0x08C00000, SOUND_MANAGER = 0x08D00000;
inline constexpr u32 F16_MARK = 0x7FC0F016;  // a NaN no cue writes

inline std::string arg(u32 v) { return std::to_string(static_cast<int32_t>(v)); }

class Em75SoundTimelineTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    kept_s0 = reg(R_S0);
    kept_s1 = reg(R_S1);
    register_module(em::kit_register_module);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 0x1234);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::sound_bank_select::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(reg(R_A1), 0x1234u);
      EXPECT_EQ(reg(R_A2), 2u);
      ++banks;
      reg(R_V0) = 0xBA4C;
    });
    fake_fn(eb::random_pick_two_weighted::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      log.push_back("pick(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + "," + arg(reg(R_T0)) + ")");
      reg(R_V0) = pick;
    });
    cue_fn(em::em75_motion_frame_cue::address, "plain", 3);
    cue_fn(gt::actor_motion_frame_sound_ex::address, "class", 4);
    cue_fn(gt::actor_motion_frame_sound_c::address, "ranged", 6);
    cue_fn(gt::actor_motion_frame_sound_d::address, "direct", 3);
    fake_fn(gt::actor_motion_frame_sound_at_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      static constexpr u32 BITS[4] = {0x464e019a, 0x44cab99a, 0x460ae733, 0};
      for (int i = 0; i < 4; ++i) {
        u32 b;
        std::memcpy(&b, &guest_regs.f[12 + i], sizeof b);
        EXPECT_EQ(b, BITS[i]) << i;
      }
      u32 after;  // the point is four floats: f16 keeps what it held
      std::memcpy(&after, &guest_regs.f[16], sizeof after);
      EXPECT_EQ(after, F16_MARK);
      log.push_back("point(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + ")");
    });
  }
  void cue_fn(u32 address, const std::string& name, int count) {
    fake_fn(address, [this, name, count] {
      EXPECT_EQ(reg(R_A0), ACTOR) << name;
      static constexpr int REGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2};
      std::string s = name + "(";
      for (int i = 0; i < count; ++i) s += (i ? "," : "") + arg(reg(REGS[i]));
      log.push_back(s + ")");
    });
  }
  std::string timeline(u32 routine, u32 code) {
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, code);
    std::memcpy(&guest_regs.f[16], &F16_MARK, sizeof F16_MARK);
    log.clear();
    reg(R_A0) = ACTOR;
    call(routine);
    std::string s;
    for (const std::string& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
  }
  // What the frame holds at the timeline's last plain cue of CODE: sp, the words at +12, +8 and +4,
  // s1 and s0; frame_expected() is what it must hold (ra, s1 and s0 saved, the actor and its work
  // block live).
  std::vector<u32> frame_at_cue(u32 routine, u32 code) {
    std::vector<u32> words;
    fake_fn(em::em75_motion_frame_cue::address, [&] {
      const u32 sp = reg(R_SP);
      words = {sp, psp_load_u32(sp + 12), psp_load_u32(sp + 8), psp_load_u32(sp + 4), reg(R_S1), reg(R_S0)};
    });
    timeline(routine, code);
    return words;
  }
  std::vector<u32> frame_expected() const {
    return {STACK_TOP - 16, RETURN_POINT, kept_s1, kept_s0, ACTOR, ACTOR + EM75_MONSTER_ACTION_WORK};
  }
  // The bank word after a run of ROUTINE on CODE with the id test answering ANSWER (7 before);
  // the bank select is counted in `banks`.
  u32 bank_word_after(u32 answer, u32 routine, u32 code) {
    in_area = answer;
    psp_store_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B, 7);
    timeline(routine, code);
    return psp_load_u32(ACTOR + GAME_ACTOR_SOUND_WORD_B);
  }

  u32 kept_s0 = 0, kept_s1 = 0;  // the seeded s0 and s1, which the frame saves
  u32 in_area = 1, banks = 0, pick = 77;
  std::vector<std::string> log;
};

}  // namespace em75_timeline_test
