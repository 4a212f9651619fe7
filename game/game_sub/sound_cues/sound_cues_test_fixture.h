// The fixture of the sound-cue tests: the main executable and game_sub registered, an entity,
// the globals behind their words, and fakes of the frame test and the sound requests that
// record what reached the SoundManager.
#pragma once

#include <deque>
#include <vector>

#include "game/game_sub/sound_cues/cue_timeline_sites.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

class SoundCuesTest : public GuestTest {
 protected:
  static constexpr u32 ENTITY = 0x08C00000;
  static constexpr u32 GAME_STATE = 0x08C10000;
  static constexpr u32 SOUND_MANAGER = 0x08C20000;
  static constexpr u32 WORK_AREA = 0x08C30000;
  static constexpr u32 COLLISION_MAP = 0x08C40000;

  struct Request {
    u32 via;  // the request routine's address
    u32 bank, id, variant, flags, option, position, distance_class, bias, word1, word2;
  };

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    // The timelines read from code find none of it here and play their known rows: said once,
    // now, and not in the tests' own output.
    psp_code_cues_reset();
    testing::internal::CaptureStderr();
    code_cue_lists_get(game::game_sub::CUE_SITE_4D794);
    code_cue_lists_get(game::game_sub::CUE_SITE_4EA1C);
    code_cue_lists_get(game::game_sub::CUE_SITE_4DD2C);
    code_cue_lists_get(game::game_sub::CUE_SITE_4FAA0);
    code_cue_lists_get(game::game_sub::CUE_SITE_50264);
    code_cue_lists_get(game::game_sub::CUE_SITE_50B6C);
    code_cue_lists_get(game::game_sub::CUE_SITE_51728);
    code_cue_lists_get(game::game_sub::CUE_SITE_52364);
    code_cue_lists_get(game::game_sub::CUE_SITE_52C4C);
    code_cue_lists_get(game::game_sub::CUE_SITE_53AB0);
    code_cue_lists_get(game::game_sub::CUE_SITE_549E4);
    code_cue_lists_get(game::game_sub::CUE_SITE_48C30);
    testing::internal::GetCapturedStderr();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x09D1A060, COLLISION_MAP);
    psp_store_u16(ENTITY + 486, 1);  // bank 3
    psp_store_u32(ENTITY + 1032, 5);
    psp_store_u32(ENTITY + 1036, 0xB1A5);
    psp_store_u8(ENTITY + 657, 7);
    // Part-sound row 0: every part's classes at a zeroed array (no part sound).
    for (u32 p = 0; p < 5; ++p) psp_store_u32(0x089A9448 + 4 * p, 0x08C61000);
    namespace eb = game::eboot;
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      frames.push_back(guest_regs.f[12]);
      reg(R_V0) = frame_passes ? 1 : 0;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ENTITY);
      reg(R_V0) = in_area;
    });
    fake_fn(eb::object_sound_flags::address, [] { guest_regs.r[R_V0] = 0x64; });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(eb::object_sound_request_at::address, [this] {
      // (entity, id, variant, flags, option, position, class, bias): bank 1, the area test inside.
      EXPECT_EQ(reg(R_A0), ENTITY);
      requests.push_back({eb::object_sound_request_at::address, 1, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0),
                          reg(R_T1), reg(R_T2), reg(R_T3), 0, 0});
      reg(R_V0) = request_result;
    });
    const u32 REQUESTS[] = {eb::sound_effect_request_at::address, eb::sound_play_positioned::address};
    for (const u32 via : REQUESTS) {
      fake_fn(via, [this, via] {
        EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
        const u32 sp = reg(R_SP);
        requests.push_back({via, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                            psp_load_u32(sp), psp_load_u32(sp + 4), psp_load_u32(sp + 8)});
        reg(R_V0) = request_result;
      });
    }
  }
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }

  bool frame_passes = true;
  u32 in_area = 1;
  u32 request_result = 0x5A;
  u32 draws = 0;
  std::deque<u32> randoms;
  std::vector<f32> frames;
  std::vector<Request> requests;
};
