// The fixture of the framed set-up tests: every area-manager creator a set-up calls is faked by
// address and recorded with a0 .. t3, the three stack words and, where an argument points into
// the set-up's frame, the 16 bytes there (the vector the creator copies before it returns). Each
// fake moves the manager word on, so a set-up that keeps the manager across calls is caught, and
// checks the frame (its size and the saved ra) and that the object stays in its s-register.
#pragma once

#include <utility>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game/stages/framed_setups/framed_setup.h"
#include "kit_gen/eboot.h"

// The creator of each record class the set-ups use.
inline u32 creator(int record_class) {
  static const std::pair<int, u32> CREATORS[] = {
      {0, game::eboot::area_create_transform_model::address},
      {1, game::eboot::area_create_linked_color_model::address},
      {3, game::eboot::area_create_effect_spawner::address},
      {4, game::eboot::area_create_sounding_model::address},
      {5, game::eboot::area_create_mark_spawner::address},
      {6, game::eboot::area_create_linked_fade_model::address},
      {7, game::eboot::area_create_color_cycle_model::address},
      {9, game::eboot::area_create_random_point_model::address},
      {11, game::eboot::area_create_actor_effect_trigger::address},
      {12, game::eboot::area_record_alloc::address},
      {13, game::eboot::area_create_fade_zone_model::address},
      {14, game::eboot::area_create_tintable_model::address},
      {15, game::eboot::area_create_timed_fade_model::address},
      {17, game::eboot::area_create_player_follow_model::address},
      {18, game::eboot::area_create_jitter_model::address},
      {19, game::eboot::area_create_animated_part::address},
      {20, game::eboot::area_create_drop_part::address},
      {21, game::eboot::area_create_scatter_particle::address},
      {22, game::eboot::area_create_spinning_spawner::address},
      {24, game::eboot::area_create_texture_cycle_part::address},
      {25, game::eboot::area_create_tumble_part::address},
      {26, game::eboot::area_create_roaming_part::address},
      {27, game::eboot::area_create_camera_scatter_part::address},
      {28, game::eboot::area_create_task_object_spawner::address},
      {30, game::eboot::area_create_player_sound_trigger::address},
      {32, game::eboot::area_create_cycling_model::address},
      {33, game::eboot::area_create_scattered_part::address},
      {35, game::eboot::area_create_random_motion_model::address},
      {44, game::eboot::area_create_drifting_model::address},
      {45, game::eboot::area_create_texture_scroll_model::address},
      {48, game::eboot::area_create_random_action_model::address},
      {49, game::eboot::area_create_scatter_model::address},
  };
  for (const auto& [n, address] : CREATORS) {
    if (n == record_class) return address;
  }
  ADD_FAILURE() << "no creator for class " << record_class;
  return 0;
}

struct SetupCall {
  u32 routine;
  std::vector<u32> arguments;  // a1 .. (as many as the call takes)
  std::vector<u32> stack = {};  // sp+0, sp+4, sp+8 where the creator reads them
  int frame_vector = -1;        // index into `arguments` of a pointer to a zero vector in the frame
};

struct SetupCase {
  const char* stage;
  void (*registration)();
  u32 frame;    // the set-up's frame size
  u32 ra_slot;  // where it saves ra
  int object_register;
  std::vector<SetupCall> calls;  // the creators in order; AreaObject's init on the object follows
};

class FramedSetupTest : public StageTest {
 protected:
  static constexpr u32 OBJECT = 0x09E10000, MANAGER = 0x09A50000, MANAGER_STEP = 0x100;

  struct Made {
    u32 routine;
    u32 regs[8];  // a0 .. t3
    u32 stack[3];
    u32 sp;
    u32 saved_ra;
    u32 object;
    std::vector<u32> frame_words;  // 4 words at each argument that points into the frame
    u32 ra = 0;                    // where the call returns to
  };

  void fake_creators(const std::vector<u32>& routines, int object_register, u32 ra_slot) {
    for (u32 routine : routines) {
      fake_fn(routine, [this, routine, object_register, ra_slot] {
        Made m{routine, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)}, {},
               reg(R_SP), psp_load_u32(reg(R_SP) + ra_slot), reg(object_register), {}, reg(R_RA)};
        for (u32 k = 0; k < 3; ++k) m.stack[k] = psp_load_u32(reg(R_SP) + 4 * k);
        for (u32 r = 1; r < 8; ++r) {
          if (m.regs[r] >= m.sp && m.regs[r] < STACK_TOP) {
            for (u32 k = 0; k < 4; ++k) m.frame_words.push_back(psp_load_u32(m.regs[r] + 4 * k));
          }
        }
        made.push_back(m);
        psp_store_u32(AREA_MANAGER_PTR, psp_load_u32(AREA_MANAGER_PTR) + MANAGER_STEP);
        reg(R_V0) = 0xBAD0BAD0;  // a result nobody reads
      });
    }
    fake_fn(game::eboot::area_object_init_base::address, [this] {
      made.push_back({game::eboot::area_object_init_base::address, {reg(R_A0)}, {}, reg(R_SP), 0, 0, {}, reg(R_RA)});
      reg(R_V0) = 0x1217;  // the set-up leaves what the init leaves
    });
  }

  // The manager's current area object answers slot +40 with DESCRIPTOR, whose halfword +38 is
  // TAG; the tagged creations must fetch it on every pass.
  static constexpr u32 AREA = 0x09E40000, AREA_VTABLE = 0x09E40800, GETTER = 0x09E41000, DESCRIPTOR = 0x09E42000;
  static constexpr u16 TAG = 0xFFFE;
  void fake_current_descriptor() {
    for (u32 i = 0; i < 64; ++i) psp_store_u32(MANAGER + MANAGER_STEP * i, AREA);
    psp_store_u32(AREA, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 40, GETTER);
    psp_store_u16(DESCRIPTOR + 38, TAG);
    fake_fn(GETTER, [this] {
      ++descriptor_asked;
      EXPECT_EQ(reg(R_A0), AREA);
      reg(R_V0) = DESCRIPTOR;
    });
  }
  int descriptor_asked = 0;

  void run_setup(const SetupCase& c, u32 entry = 0x09D63118) {
    load_stage(c.registration);
    std::vector<u32> routines;
    for (const SetupCall& call : c.calls) routines.push_back(call.routine);
    fake_creators(routines, c.object_register, c.ra_slot);
    made.clear();
    descriptor_asked = 0;
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    reg(R_A0) = OBJECT;
    call(entry);
  }

  // Enters the set-up at `entry` (one of its resume entries or joins) on the frame it has open
  // there: ra 0 in its slot (so it returns to this test) and the caller's s-registers in theirs,
  // a zero vector at sp+`zero_vector` where the set-up made one before the entry, and the
  // registers it keeps live set to `live`. Then checks that the frame was closed: s0, s1 and sp
  // as the caller had them. The calls are checked by expect_calls(c, 0).
  void resume_setup(const SetupCase& c, u32 entry, const kit::frame_layout& frame,
                    const std::vector<std::pair<int, u32>>& live, u32 zero_vector = 0) {
    load_stage(c.registration);
    std::vector<u32> routines;
    for (const SetupCall& call : c.calls) routines.push_back(call.routine);
    fake_creators(routines, c.object_register, c.ra_slot);
    made.clear();
    descriptor_asked = 0;
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    guest_regs.f[20] = 0.0f;  // the vector loops' zero
    const u32 s0 = reg(R_S0), s1 = reg(R_S1);
    reg(R_RA) = 0;
    kit::frame_open(frame.size);
    for (u32 i = 0; i < frame.count; ++i) kit::save_slot(frame.slots[i]);
    if (zero_vector != 0) {
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_SP) + zero_vector + k, 0);
    }
    for (const auto& [which, value] : live) reg(which) = value;
    psp_lookup(entry)();
    EXPECT_EQ(reg(R_S0), s0);
    EXPECT_EQ(reg(R_S1), s1);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }

  // `saved_ra`: what the set-up's frame holds in ra's slot (a set-up resumed on a frame the test
  // made holds the test's).
  void expect_calls(const SetupCase& c, u32 saved_ra = GuestTest::RETURN_POINT) {
    ASSERT_EQ(made.size(), c.calls.size() + 1);
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "call " << i);
      const SetupCall& want = c.calls[i];
      const Made& got = made[i];
      EXPECT_EQ(got.routine, want.routine);
      EXPECT_EQ(got.regs[0], MANAGER + MANAGER_STEP * i) << "the manager read anew";
      for (std::size_t k = 0; k < want.arguments.size(); ++k) {
        if (static_cast<int>(k) == want.frame_vector) {
          EXPECT_EQ(got.regs[k + 1], got.sp + want.arguments[k]) << "the vector's place in the frame";
        } else {
          EXPECT_EQ(got.regs[k + 1], want.arguments[k]) << "argument " << k + 1;
        }
      }
      for (std::size_t k = 0; k < want.stack.size(); ++k) EXPECT_EQ(got.stack[k], want.stack[k]) << "stack word " << k;
      if (want.frame_vector >= 0) {
        EXPECT_EQ(got.frame_words, std::vector<u32>(4, 0u)) << "the zero vector";
      }
      EXPECT_EQ(got.sp, STACK_TOP - c.frame) << "the frame's size";
      EXPECT_EQ(got.saved_ra, saved_ra) << "ra's slot";
      EXPECT_EQ(got.object, OBJECT) << "the object's register";
    }
    EXPECT_EQ(made.back().routine, game::eboot::area_object_init_base::address);
    EXPECT_EQ(made.back().regs[0], OBJECT);
    EXPECT_EQ(reg(R_V0), 0x1217u);
    for (std::size_t i = 0; i < made.size(); ++i) {
      if (made[i].ra & 1u) continue;  // a call without a site returns to a made-up odd address
      EXPECT_NE(psp_lookup(made[i].ra), nullptr) << "call " << i << " returns to 0x" << std::hex << made[i].ra;
    }
  }

  // Each call of a set-up without a loop returns past the one before it.
  void expect_resumes_in_order() {
    for (std::size_t i = 1; i < made.size(); ++i) EXPECT_GT(made[i].ra, made[i - 1].ra) << "call " << i;
  }

  std::vector<Made> made;
};
