// The fixture of the frame core and its closing upkeep: every neighbour faked (most of them
// logged), the group table pointing at the real cases, a loaded area with its object and a
// local character in it.
#pragma once

#include "game/game_task/object_fields/pc_log_test_fixture.h"

// Builds the memory and the fakes that let the frame core and its upkeep run alone. SetUp links
// the globals to small blocks at fixed addresses, then fakes the called functions, most of which
// append their name, and sometimes argument registers, to the log. Fakes that must answer read the
// members at the end of the class, so a test steers a run by setting those before it. A test may
// fake a function again after SetUp, and the later fake then takes effect.
class FrameTest : public PcLogTest {
 protected:
  static constexpr u32 AREA_HOLDER = 0x08C40000;
  static constexpr u32 AREA_OBJECT = 0x08C40100;
  static constexpr u32 AREA_TABLE = 0x08C40200;
  static constexpr u32 AREA_QUERY_FN = 0x08C62000;
  static constexpr u32 CAMERA = 0x08C44000;
  static constexpr u32 WORK = 0x08C48000;
  static constexpr u32 RATE_BYTE = 0x08C4C000;
  static constexpr u32 MAP = 0x08C4E000;
  // The number itself is arbitrary; what counts is that the character's +666 and the game state's
  // halfword agree. A test moves the character out of the area by storing AREA + 1 in +666.
  static constexpr u32 AREA = 17;

  void SetUp() override {
    PcLogTest::SetUp();
    namespace gt = game::game_task;
    namespace eb = game::eboot;
    namespace gs = game::game_sub;
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    psp_store_u16(PC + 666, AREA);
    // The area query is reached by a chain: global to holder, holder to object, object to its
    // table, and the function address at table offset 160. A broken link would send the call to a
    // wrong address.
    psp_store_u32(0x09A4F060, AREA_HOLDER);
    psp_store_u32(AREA_HOLDER, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_TABLE);
    psp_store_u32(AREA_TABLE + 160, AREA_QUERY_FN);
    answers(AREA_QUERY_FN, "area_query", 1);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(WORK + 0xF7A554, 7);  // no report is due on frame 7 at rate 3
    psp_store_u32(0x09A1DAEC, RATE_BYTE);
    psp_store_u8(RATE_BYTE, 3);
    psp_store_u32(0x09D1A060, MAP);
    psp_store_u32(0x08A62D8C, 0x08C4F000);
    psp_store_u32(0x09C121B0, 0x08C4A000);  // an empty actor list for the presence step
    // A test that stores +1556 anew drops this bit, and must include 0x2 again if it wants the
    // selection steps skipped.
    psp_store_u32(PC + 1556, 0x2);  // the selection steps stay out of the way
    // Labels inside the core's own body, 0x10 apart, one per action group. The group byte at +664
    // indexes the table: group 4 reads 0x09C0C138 and gets 0x09a674f8, the case that starts
    // group_e.
    const u32 cases[] = {0x09a674b8, 0x09a674c8, 0x09a674d8, 0x09a674e8, 0x09a674f8, 0x09a67508, 0x09a67518};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(0x09C0C128 + 4 * i, cases[i]);
    const char* groups[] = {"group_a", "group_b", "group_c", "group_d", "group_e", "group_f", "group_g"};
    // Must stay in the same order as the names above, since both are paired by index.
    const u32 group_fns[] = {gt::pc_group_start_a::address, gt::pc_group_start_b::address,
                             gt::pc_group_start_c::address, gt::pc_group_start_d::address,
                             gt::pc_group_start_e::address, gt::pc_group_start_f::address,
                             gt::pc_group_start_g::address};
    for (u32 i = 0; i < 7; ++i) logged(group_fns[i], groups[i], {});

    answers(gt::pc_state_step::address, "state_step", 0);
    logged(eb::actor_timer_flags_update::address, "timer_flags", {});
    // The lambda reads the member when the call happens, not when the fake is set, so a test can
    // change the answer between two runs of core().
    logged(eb::player_timer_pair_state::address, "timer_pair", {}, [this] { return timer_pair; });
    logged(gt::pc_action_is_2_22_or_24::address, "is_2_22_24", {}, [this] { return in_22_24; });
    logged(gt::pc_action_effects_step::address, "effects", {});
    logged(gt::pc_change_flag_step::address, "change_flag", {});
    logged(eb::player_yaw_step::address, "yaw_step", {});
    logged(eb::player_motion_state_step::address, "motion_state", {});
    logged(eb::player_push_step::address, "push", {});
    logged(gt::object_height_test::address, "height_test", {}, [this] { return height_code; });
    logged(eb::kind_table_select::address, "tip", {R_A1});
    logged(gt::pc_action_pair_rules::address, "pair_rules", {});
    logged(gs::flag_effect_emit_a::address, "emit_a", {});
    logged(gs::flag_effect_emit_b::address, "emit_b", {});
    logged(gs::flag_effect_emit_c::address, "emit_c", {});
    logged(eb::actor_counter_828_step::address, "counter_828", {});
    logged(eb::player_motion_speed_rules::address, "speed_rules", {});
    logged(gt::pc_counter_bytes_step::address, "counter_bytes", {});
    // Does a real comparison instead of giving a fixed answer, so tests control it through +666.
    // It logs nothing and so never shows up in an expected order.
    fake_fn(eb::actor_id666_matches_record::address, [] {
      kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + 666) == psp_load_u16(GAME_STATE + 0x6AF0E) ? 1 : 0;
    });
    // The listed register is appended to the name, which is why tests look for "collision 0".
    logged(gs::actor_collision_response::address, "collision", {R_A1});
    logged(gs::collision_probe_for_actor::address, "probe", {R_A3});
    logged(gt::pc_area_object_scan::address, "object_scan", {});
    // The height goes out through the pointer in t0 and the found flag through v0. The height is
    // written even when ground_found is 0, so t0 must always point to writable memory.
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      log.push_back("ground_contact");
      psp_store_float(kit::reg(R_T0), ground_height);
      kit::reg(R_V0) = ground_found;
    });
    logged(gt::pc_area_point_update::address, "point_update", {});
    logged(gt::pc_action_veto_test::address, "veto", {}, [this] { return veto; });
    // First call of the upkeep; core_log() cuts the log at this name, so renaming it would break
    // the order test.
    logged(eb::actor_vector_to_point::address, "to_point", {});
    logged(gt::pc_state_query_a::address, "query_a", {}, [this] { return query_a; });
    logged(gt::pc_state_query_b::address, "query_b", {}, [this] { return query_b; });
    // Only the low bytes of a1 and a2 are compared, against the pair that set_pair() writes.
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + 664) == (kit::reg(R_A1) & 0xFF) &&
                               psp_load_u8(kit::reg(R_A0) + 665) == (kit::reg(R_A2) & 0xFF)
                           ? 1
                           : 0;
    });
    logged(eb::sound_effect_request::address, "sound", {R_A1, R_A2});
    // Clears bit 0x1000 as well as logging, so code that runs after the reset sees its effect on
    // +1556.
    fake_fn(gt::object_reset_1556::address, [this] {
      log.push_back("reset_1556");
      psp_store_u32(PC + 1556, psp_load_u32(PC + 1556) & ~0x1000u);
    });
    logged(eb::action_pair_group_b_test::address, "group_b", {}, [this] { return group_b; });
    logged(eb::camera_actor_flags_check::address, "camera_check", {}, [this] { return camera_check; });
    logged(gs::collision_body_step::address, "body_step", {});
    logged(gt::pc_kind8_query::address, "kind8_query", {}, [this] { return kind8; });
    logged(gt::pc_bytes_4354_clear::address, "clear_4354", {});
    logged(gt::pc_list_proximity_step::address, "proximity", {});
    logged(gt::pc_upkeep_effect_a::address, "effect_a", {});
    logged(gt::pc_upkeep_effect_b::address, "effect_b", {});
  }
  void set_pair(u32 g, u32 n) {
    psp_store_u8(PC + 664, g);
    psp_store_u8(PC + 665, n);
  }

  // With these zeros a plain run starts no timer action, selects no tip, meets no veto and finds
  // no new ground, so a test sets only the answer it is about.
  u32 timer_pair = 0, in_22_24 = 0, height_code = 0, veto = 0, query_a = 0, query_b = 0, group_b = 0;
  u32 camera_check = 0, kind8 = 1, ground_found = 0;
  f32 ground_height = 0.0f;
};
