/*
 * Runs the attached, spawner and burst behaviours of an effect record one frame at a time, against
 * a made-up owner and faked engine calls. The set-up gives a live record whose owner plays motion
 * 1833; a test then writes the state bytes directly to start in the phase it wants. Random draws
 * come from the queue in rolls, in the order the routine asks for them, so an added or moved draw
 * shifts the later results. Joint, track and particle calls are logged as text lines, and the
 * record's fields are checked after each frame.
 */
#include "game/kit/call_lines_test_fixture.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/eboot/system_services/vfpu_inline.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/area_prop_splash.h"

namespace lt = game::lobby_task;
namespace ge = game::eboot;

namespace {

constexpr u32 OWNER = 0x08D30000;
constexpr u32 JOINT_MATRIX = 0x08D31000;

}  // namespace

class AreaEffectTest : public CallLinesOf<AreaPropTest> {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_PROP_SPLASH_OWNER, OWNER);
    psp_store_u16(OWNER + LOBBY_CHARACTER_MOTION_CODE, 1833);
    // Clears sixteen bytes of state, since the tests rely on the phase and frame count starting at
    // 0 without setting them.
    for (u32 a = RECORD + 84; a < RECORD + 100; ++a) psp_store_u8(a, 0);
    logged_line(ge::model_joint_position_get::address, "joint", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      // Joint 14 answers (10, 11, 12) and joint 18 (20, 21, 22), so their midpoint is (15, 16,
      // 17).
      const f32 base = reg(R_A1) == 14 ? 10.0f : 20.0f;
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, base + i);
    });
    fake_fn(ge::actor_joint_plus208::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 18u);
      reg(R_V0) = JOINT_MATRIX;
    });
    logged_line(ge::game_data_lookup_entry_a::address, "track", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<int>(c.f[0]));
    }, [this] {
      EXPECT_EQ(reg(R_A1), u32{ATTACHED_PULSE_TRACK});
      EXPECT_EQ(reg(R_A2), RECORD + AREA_PROP_SPLASH_SCALE);
      // Answers the frame number, then that plus 1 and plus 2. The fourth float stays untouched,
      // as the pulse test checks.
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, guest_regs.f[12] + i);
    });
    logged_line(lt::lobby_particle_spawn::address, "particle", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), 1u);
      EXPECT_EQ(reg(R_A1), 16u);
      EXPECT_EQ(reg(R_T0), u32{SPAWNER_PARTICLE_PARAMS});
      // The position is copied during the call because it lives in the routine's stack frame,
      // which is gone once the routine returns.
      particle = {psp_load_float(reg(R_A3)), psp_load_float(reg(R_A3) + 4), psp_load_float(reg(R_A3) + 8)};
    });
    logged_line(lt::lobby_particle_spawn_tinted::address, "tinted", [](const guest_call& c) {
      // The table addresses are logged as byte offsets from their bases, so a line shows which
      // 12-byte entry and 3-byte colour were picked.
      return c.name + " " + std::to_string(kit::as_signed(c.arg(1))) + " " +
                    std::to_string(c.arg(4) - BURST_PARTICLE_ENTRIES) + " " +
                    std::to_string(c.arg(5) - BURST_PARTICLE_COLOURS);
    }, [this] {
      EXPECT_EQ(reg(R_A0), 2u);
      EXPECT_EQ(reg(R_A2), RECORD);
      particle = {psp_load_float(reg(R_A3)), psp_load_float(reg(R_A3) + 4), psp_load_float(reg(R_A3) + 8)};
    });
    fake_fn(ge::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 8u);
      EXPECT_EQ(reg(R_A2), 16u);
      // The default 0 keeps the hover going; a test sets pair to 1 to end it.
      reg(R_V0) = pair;
    });
  }
  // Runs one frame and returns only that frame's calls, because the log is cleared first.
  std::vector<std::string> run(u32 address) {
    clear_log();
    reg(R_A0) = RECORD;
    call(address);
    return lines();
  }
  bool alive() const { return (word(AREA_SUB_RECORD_FLAGS) & AREA_SUB_RECORD_ALIVE) != 0; }
  void put_b(u32 offset, u32 v) { psp_store_u8(RECORD + offset, v); }

  std::vector<f32> particle;
  u32 pair = 0;
};

// The burst is left out because it never reads the owner's motion; it ends by the action pair
// instead.
TEST_F(AreaEffectTest, EveryBehaviourButTheBurstEndsWithTheOwnersDefaultMotion) {
  psp_store_u16(OWNER + LOBBY_CHARACTER_MOTION_CODE, 1);
  for (const u32 routine : {u32{lt::area_effect_update_attached::address}, u32{lt::area_effect_update_spawner::address}}) {
    // Starting from 7, the result 6 shows that only the alive bit is cleared. The frame count
    // stays at 4 because the end check comes before the increment.
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 7);
    psp_store_u16(RECORD + AREA_PROP_SPLASH_HALF_96, 4);
    EXPECT_EQ(run(routine), (std::vector<std::string>{}));
    EXPECT_EQ(word(AREA_SUB_RECORD_FLAGS), 6u);
    EXPECT_EQ(half(AREA_PROP_SPLASH_HALF_96), 4u);
  }
}

TEST_F(AreaEffectTest, TheAttachedEffectRisesToTheJointsMidpoint) {
  put_b(AREA_PROP_SPLASH_SPLASHED, 4);  // a rise of 4 frames
  set(AREA_PROP_SPLASH_TERM, 40.0f);
  for (u32 i = 0; i < 16; i += 4) set(AREA_PROP_SPLASH_VELOCITY + i, 2.0f);
  // The only draw of this frame is the pause before the next pulse.
  rolls = {37};
  EXPECT_EQ(run(lt::area_effect_update_attached::address), (std::vector<std::string>{"joint 14", "joint 18"}));
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION), 15.0f);
  // (11 + 21) / 2 = 16, less 40 x (4 - 1) / 4.
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION + 4), 16.0f - 40.0f * (3.0f / 4.0f));
  EXPECT_EQ(half(AREA_PROP_SPLASH_HALF_96), 1u);
  // The height is 16 - 30 = -14, not above 0.0, so the rise goes on and joint 18 is not asked for
  // a second time.
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 0u);
  // With no pulse running, all four words of the base scale are copied over the scale.
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(fl(AREA_PROP_SPLASH_SCALE + i), 2.0f);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 1u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_89), 7u);  // 37 mod 30
}

TEST_F(AreaEffectTest, TheRiseEndsByItsTimeTheOwnersMotionOrItsHeight) {
  // The rise time is over (n = 0): the midpoint, then on the same frame the ride on joint 18.
  psp_store_float(ATTACHED_JOINT_OFFSET, 1.0f);
  psp_store_float(ATTACHED_JOINT_OFFSET + 4, 2.0f);
  psp_store_float(ATTACHED_JOINT_OFFSET + 8, 3.0f);
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 4; ++j) psp_store_float(JOINT_MATRIX + 16 * i + 4 * j, i == j ? 1.0f : 0.0f);
  }
  psp_store_float(JOINT_MATRIX + 4, 10.0f);  // row 0: x + 10 y
  put_b(AREA_PROP_SPLASH_BYTE_88, 3);         // no pulse state
  // The count is already 1 against a rise time of 0, so the phase flips inside the rise block, and
  // the riding block after it runs on the same frame.
  EXPECT_EQ(run(lt::area_effect_update_attached::address), (std::vector<std::string>{"joint 14", "joint 18", "joint 18"}));
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 1u);
  // Row 0 turns the offset (1, 2, 3) into 1 + 10 x 2 = 21, which is added to joint 18's x of 20.
  // The other two rows leave their component as it is.
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION), 20.0f + (1.0f + 10.0f * 2.0f));
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION + 4), 21.0f + 2.0f);
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION + 8), 22.0f + 3.0f);
  // Another motion than 1833 rides at once, without the midpoint.
  put_b(AREA_PROP_SPLASH_PHASE, 0);
  psp_store_u16(OWNER + LOBBY_CHARACTER_MOTION_CODE, 1001);
  EXPECT_EQ(run(lt::area_effect_update_attached::address), (std::vector<std::string>{"joint 18"}));
  // Risen above 0.0 during the rise: the phase ends at the end of the frame.
  put_b(AREA_PROP_SPLASH_PHASE, 0);
  psp_store_u16(OWNER + LOBBY_CHARACTER_MOTION_CODE, 1833);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_HALF_96, 0);
  put_b(AREA_PROP_SPLASH_SPLASHED, 100);
  set(AREA_PROP_SPLASH_TERM, 1.0f);
  // The height is 16 - 0.99 = 15.01. The check comes after the riding block, so the ride itself
  // starts on the next frame.
  run(lt::area_effect_update_attached::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 1u);
}

TEST_F(AreaEffectTest, ThePulseWaitsThenFollowsTheTrackForSixFrames) {
  put_b(AREA_PROP_SPLASH_PHASE, 1);
  psp_store_u16(OWNER + LOBBY_CHARACTER_MOTION_CODE, 1001);
  for (u32 i = 0; i < 16; i += 4) set(AREA_PROP_SPLASH_VELOCITY + i, 2.0f);
  put_b(AREA_PROP_SPLASH_BYTE_88, 1);
  // The pause is tested before its decrement is stored, so a pause of 0 starts the pulse at once
  // and leaves 255 behind.
  put_b(AREA_PROP_SPLASH_BYTE_89, 0);
  run(lt::area_effect_update_attached::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 2u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_89), 255u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_90), 1u);
  // One step up from 0xFFFF wraps to 0 in 16 bits, so counting begins at track frame 0.
  EXPECT_EQ(half(AREA_PROP_SPLASH_COUNTER), 0xFFFFu);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 3);  // as the effect update counts
  set(AREA_PROP_SPLASH_SCALE + 12, 9.0f);
  // The track answers (3, 4, 5), and the three values are then multiplied by the base scale of 2.
  // The fourth float is neither looked up nor multiplied, so the 9.0 survives.
  EXPECT_EQ(run(lt::area_effect_update_attached::address), (std::vector<std::string>{"joint 18", "track 3"}));
  EXPECT_EQ(fl(AREA_PROP_SPLASH_SCALE), 3.0f * 2.0f);
  EXPECT_EQ(fl(AREA_PROP_SPLASH_SCALE + 8), 5.0f * 2.0f);
  EXPECT_EQ(fl(AREA_PROP_SPLASH_SCALE + 12), 9.0f);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 2u);
  // The scale step runs before the state step, so frame 5 is still read from the track before the
  // pulse is switched off. Frames 0 to 5 make the six.
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 5);
  run(lt::area_effect_update_attached::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 0u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_90), 0u);
  put_b(AREA_PROP_SPLASH_BYTE_88, 1);
  put_b(AREA_PROP_SPLASH_BYTE_89, 3);
  run(lt::area_effect_update_attached::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_89), 2u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 1u);
}

// State 1 draws the delay, state 2 counts it down and releases, and state 0 does nothing. A delay
// of 5 releases on the sixth counting frame, since the release comes when 0 is read.
TEST_F(AreaEffectTest, TheSpawnerArmsCountsAndReleasesOneParticle) {
  put_b(AREA_PROP_SPLASH_SPLASHED, 0);
  EXPECT_EQ(run(lt::area_effect_update_spawner::address), (std::vector<std::string>{}));  // idle: no draw
  put_b(AREA_PROP_SPLASH_SPLASHED, 1);
  rolls = {0x10009};  // 4 + (9 & 7)
  run(lt::area_effect_update_spawner::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_SPLASHED), 2u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 5u);
  run(lt::area_effect_update_spawner::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 4u);
  // The countdown at 0: the particle, spread by size 40.0 (remainders 0, 45, 39).
  put_b(AREA_PROP_SPLASH_BYTE_88, 0);
  put_b(AREA_PROP_SPLASH_VARIANT, 2);
  // The variant byte 2 selects the third float of the spreads, at +8.
  psp_store_float(SPAWNER_SPREADS + 8, 40.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_float(OWNER + LOBBY_CHARACTER_WORLD_MATRIX + 48 + 4 * i, 100.0f + i);
  rolls = {40, 45, 39};
  EXPECT_EQ(run(lt::area_effect_update_spawner::address), (std::vector<std::string>{"particle 2"}));
  // Each axis gets the remainder less half the size: -20, -15 and +19. Only y is lowered by a
  // further 70, which gives 16.
  EXPECT_EQ(particle, (std::vector<f32>{100.0f - 20.0f, 101.0f + (5.0f - 20.0f) - 70.0f, 102.0f + (39.0f - 20.0f)}));
  // Back in state 1, the next frame draws a new delay, which overwrites the wrapped 255 in the
  // countdown.
  EXPECT_EQ(byte(AREA_PROP_SPLASH_SPLASHED), 1u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 255u);
  EXPECT_TRUE(alive());
}

TEST_F(AreaEffectTest, TheBurstMakesItsParticlesThenHovers) {
  set(AREA_PROP_SPLASH_SCALE, 10.0f);
  set(AREA_PROP_SPLASH_SCALE + 4, 20.0f);
  set(AREA_PROP_SPLASH_SCALE + 8, 30.0f);
  // Only the low half counts, sign-extended, so the 0x1234 above it must not reach the call.
  psp_store_u32(BURST_PARTICLE_PARAMETERS + 4, 0x1234FFFE);  // -2
  rolls = {1};  // 25 + 1 particles, six draws each
  // The draws go x, y, z, entry, colour, parameter. 0x10007 is cut to its low 16 bits before the
  // division: 7 mod 6 is 1, while the whole value would leave 5.
  for (u32 i = 0; i < 26; ++i) {
    for (const u32 r : {61u, 31u, 0u, 0x10007u, 6u, 5u}) rolls.push_back(r);
  }
  const auto calls = run(lt::area_effect_update_burst::address);
  EXPECT_EQ(calls.size(), 26u);
  EXPECT_EQ(calls.front(), "tinted -2 12 6");  // entry 7 mod 6 (12 bytes), colour 6 & 3 (3 bytes), parameter 5 & 3
  // This is the last particle; the repeated draws put all 26 in the same place, offset by (-29,
  // -14, -65).
  EXPECT_EQ(particle, (std::vector<f32>{10.0f + (1.0f - 30.0f), 20.0f + (1.0f - 15.0f), 30.0f - 65.0f}));
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 1u);
  EXPECT_TRUE(alive());
}

TEST_F(AreaEffectTest, TheHoverFollowsItsSineCurvesUntilTheOwnersActionPair) {
  namespace vf = ge::vfpu_inline;
  put_b(AREA_PROP_SPLASH_PHASE, 1);
  set(AREA_PROP_SPLASH_SCALE, 10.0f);
  set(AREA_PROP_SPLASH_SCALE + 4, 20.0f);
  set(AREA_PROP_SPLASH_SCALE + 8, 30.0f);
  for (u32 i = 0; i < 12; i += 4) {
    // The amplitudes are 2, 6 and 10. Frequency 0 on x keeps that axis at its centre, so only y
    // and z move.
    psp_store_float(HOVER_AMPLITUDES + i, 2.0f + i);
    psp_store_float(HOVER_FREQUENCIES + i, i == 0 ? 0.0f : 1.5f);
  }
  set(AREA_PROP_SPLASH_TERM, 0.5f);
  for (u32 i = 0; i < 16; i += 4) set(AREA_PROP_SPLASH_POSITION + i, 7.0f + i);
  put_b(AREA_PROP_SPLASH_SPLASHED, 3);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 4);  // past the threshold: a new speed
  // The first draw gives the new threshold, 0x47 & 63 = 7, and the second the new speed, 16 +
  // (0x13 & 15) = 19.
  rolls = {0x47, 0x13};
  run(lt::area_effect_update_burst::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_SPLASHED), 7u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 19u);
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(fl(AREA_PROP_SPLASH_VELOCITY + i), 7.0f + i);  // the previous position
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION + 12), 19.0f);  // the fourth float is not written
  // Written in the same order of operations as the routine so that the floats match exactly. A
  // speed of 19 adds 19/65536 of a full turn, about 0.0018 radians.
  const f32 angle = 0.5f + 19.0f * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  EXPECT_EQ(fl(AREA_PROP_SPLASH_TERM), angle);
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION), 10.0f);  // frequency 0
  // The factor 0.63661975 is 2/pi: VSIN takes its angle in quarter turns, not radians.
  EXPECT_EQ(fl(AREA_PROP_SPLASH_POSITION + 4), 20.0f + vf::unary(vf::VSIN, angle * 1.5f * 0.63661975f) * 6.0f);
  // Under the threshold: no draw.
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 7);
  run(lt::area_effect_update_burst::address);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_BYTE_88), 19u);
  // The action pair is checked before the redraw and the hover, so this frame only clears the
  // alive bit.
  pair = 1;
  run(lt::area_effect_update_burst::address);
  EXPECT_FALSE(alive());
}
