// The character world of the flow tests: a PlayerManager with three preview characters and
// their motion methods, the FileCache, the camera and fakes of their routines (each logs a line).
#pragma once

#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/eboot/savedata_dialogs/flow_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace flow_test {

namespace gw = game::eboot;

// Builds a small guest-memory scene in which the preview code can run without the real engine. The
// global pointers lead to fixed addresses, the three characters share one vtable, and the routines
// the code calls are replaced by fakes. Most fakes append to the inherited log, so a test can
// compare the order and arguments of calls; the record check and the table lookup check their
// arguments instead. Tests steer the two results below through fields that the fakes read when
// called.
constexpr u32 PM = 0x09300000;
constexpr u32 FC = 0x09301000;
constexpr u32 CAMERA = 0x09302000;
constexpr u32 CHARS = 0x09310000;  // character n at CHARS + 0x1000 n
constexpr u32 VTABLE = 0x09320000;
constexpr u32 MOTION_VALUE = 0x09320100;
constexpr u32 MOTION_START = 0x09320200;

inline u32 character(u32 n) { return CHARS + 0x1000 * n; }
// Stride 140 after a 48-byte lead: summary(2) is GS + 328.
inline u32 summary(u32 n) { return GS + 48 + 140 * n; }
// The records start 4096 bytes into the image, so record(1) is IMAGE + 0x6C100.
inline u32 record(u32 n) { return IMAGE + 4096 + 0x6B100 * n; }

class PreviewWorld : public FlowTest {
 protected:
  // Returned by the slot_step fake; set it to 0 before the call to make that step report zero.
  u32 vcall_ready = 1;
  u32 record_busy = 0;

  void SetUp() override {
    FlowTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PM);
    psp_store_u32(FILE_CACHE_PTR, FC);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Word 0 of a character is its vtable pointer, so a virtual call at byte offset 32 or 36 lands
    // in one of the two motion fakes.
    for (u32 n = 0; n < 3; ++n) psp_store_u32(character(n), VTABLE);
    psp_store_u32(VTABLE + 32, MOTION_VALUE);
    psp_store_u32(VTABLE + 36, MOTION_START);
    fake_fn(MOTION_VALUE, [this] {
      log.push_back("motion_value " + hex(reg(R_A0)) + " " + num(reg(R_A1)));
      reg(R_V0) = 0x77;
    });
    logged(MOTION_START, "motion_start", 4);
    logged(gw::file_entry_load::address, "file_entry_load", 4);
    fake_fn(gw::resource_record_check::address, [this] {
      EXPECT_EQ(reg(R_A0), FC);
      EXPECT_EQ(reg(R_A1), 7u);
      reg(R_V0) = record_busy;
    });
    fake_fn(gw::object_list_vcall::address, [this] {
      log.push_back("slot_step " + num(reg(R_A1)));
      EXPECT_EQ(reg(R_A0), PM);
      reg(R_V0) = vcall_ready;
    });
    fake_fn(gw::object_create_from_template::address, [this] {
      log.push_back("create " + num(reg(R_A1)));
      // Gives the same address as the table lookup below, so a created character and a looked-up
      // one agree: index 2 is 0x09312000 in both.
      reg(R_V0) = character(reg(R_A1));
    });
    fake_fn(gw::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PM);
      reg(R_V0) = character(reg(R_A1));
    });
    fake_fn(gw::player_record140_dispatch::address, [this] {
      log.push_back("record140 " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      // The bit above the low 16 shows whether a caller narrows the result: for a1 = 1 the full
      // value is 0x101F5, its low half 501.
      reg(R_V0) = 0x10000 + 500 + reg(R_A1);
    });
    logged(gw::actor_word1040_update::address, "joints", 1);
    logged(gw::object_virtual_call::address, "pm_step1", 1);
    logged(gw::object_call_db350::address, "pm_step2", 1);
    logged(gw::object_call_db3b4::address, "pm_step3", 1);
    logged(gw::input_object_call_2::address, "pm_step4", 1);
    logged(gw::camera_compute_matrices::address, "camera", 1);
    fake_fn(gw::camera_set_and_compute::address, [this] {
      // f12 carries the first float argument in the MIPS calling convention.
      log.push_back("camera_set " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(gw::camera_set_target_pair::address, [this] {
      log.push_back("camera_goal " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + std::to_string(guest_regs.f[12]));
    });
    fake_fn(gw::motion_table_pick::address, [this] {
      log.push_back("motion_pick " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      reg(R_V0) = 0xFFFF8005;  // a signed 16-bit id
    });
    logged(gw::forward_34739::address, "remove_all", 1);
    logged(gw::object_list_forward_34744::address, "destroy_all", 1);
    logged(gw::resource_record_release::address, "release", 2);
    logged(gw::game_data_leaf_12123::address, "summaries_clear", 1);
  }
};

}  // namespace flow_test
