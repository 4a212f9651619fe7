// Every set-up method of game/stages/area_setups as the stage Parts give it: the creators it calls,
// in order, with a1 .. t3 (the area manager in a0 and the view reset on the object last are the
// form's), checked by area_setups_table_test.cpp.
#pragma once

#include <vector>

#include "host/core/types.h"

// Holds a table of expected creator calls, one row per stage, as data that expands to nothing
// until a user supplies X. Each row passes X a stage name, an address and then one or more braced
// groups, and each group initialises one AreaSetupCall. The struct has to stay an aggregate with
// the routine first and the arguments second, since the rows fill it by position. Order carries
// meaning twice: groups stand in call order, and the values within a group stand in register
// order. A user that compares calls therefore has to compare sequences, not sets.
struct AreaSetupCall {
  // Address of the creator, taken from the ::address constant of its eboot declaration, so a row
  // names the routine and not a bare number. The same value may occur several times in one stage:
  // stage032 lists area_create_random_point_model four times with equal arguments, and each stands
  // for a separate call. Merging equal entries would lose three of them.
  u32 routine;
  // Values from a1 upwards, with a0 left out, so element i belongs to the register i + 1 places
  // after a0. The first animated part of stage011 reads a1 = 0, a2 = 0x09D633C0, a3 = 0x400, t0 =
  // 0, t1 = 0, t2 = 3, t3 = 1; seven values are the most that reach t3. Zeros have to be written
  // out, or later values would slide into the wrong register. Inner braces list elements: {1u} in
  // stage025 is one argument equal to 1, not a size, and {} there means no arguments beyond a0.
  std::vector<u32> arguments;
};

// X has to be variadic: braces don't shield commas from the preprocessor, so {routine, {a, b}}
// arrives in pieces and only __VA_ARGS__ puts the groups back together. The creators' eboot
// declarations must be visible where the macro is expanded, not here. The second value is the same
// in every row, so the stage name tells rows apart; data addresses recur too, as 0x09D634B0 does
// in stage026 and stage071 with different creators. Every row but the last ends in a backslash,
// and a // comment inside would swallow all rows after it.
#define STAGE_AREA_SETUPS(X) \
  X(stage002, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D634B8u}}, {eboot::area_create_player_follow_model::address, {0u, 0x09D634F0u}}) \
  X(stage003, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D634F0u}}) \
  X(stage006, 0x09D63118u, {eboot::area_create_roaming_part::address, {0x09D633B0u}}, {eboot::area_create_roaming_part::address, {0x09D633B0u}}) \
  X(stage007, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63430u}}) \
  X(stage010, 0x09D63118u, {eboot::area_create_camera_effect_model::address, {0x09D63520u}}) \
  X(stage011, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D633A8u}}, {eboot::area_create_animated_part::address, {0u, 0x09D633C0u, 0x00000400u, 0u, 0u, 3u, 1u}}) \
  X(stage012, 0x09D63118u, {eboot::area_create_mark_spawner::address, {0x09D63460u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63490u, 0x00000400u, 0u, 0u, 5u, 1u}}, {eboot::area_create_player_sound_trigger::address, {0x09D634A0u}}, {eboot::area_create_player_sound_trigger::address, {0x09D634C0u}}) \
  X(stage014, 0x09D63118u, {eboot::area_create_sounding_model::address, {2u, 0x09D63390u, 0x00000010u, 2u, 0u, 0u}}) \
  X(stage016, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D634F8u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 0u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A80u, 0u, 0u, 0u, 1u, 1u}}) \
  X(stage018, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D635E8u}}) \
  X(stage019, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63680u}}, {eboot::area_create_player_follow_model::address, {0u, 0x09D63770u}}, {eboot::area_create_animated_part::address, {0u, 0x09D637A0u, 0x00000380u, 0x00000380u, 0u, 3u, 1u}}) \
  X(stage022, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D639F0u, 0x00000200u, 0u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A00u, 0x00000200u, 0u, 0u, 6u, 1u}}) \
  X(stage023, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D63AF0u, 0x00000100u, 0u, 0u, 4u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63B00u, 0u, 0x00000080u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63B10u, 0u, 0u, 0u, 6u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63B20u, 0x00000200u, 0u, 0u, 7u, 1u}}) \
  X(stage024, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63410u}}) \
  X(stage025, 0x09D63118u, {eboot::area_create_mark_spawner::address, {0x09D63600u}}, {eboot::area_create_drop_part::address, {1u}}, {eboot::area_create_spinning_spawner::address, {}}, {eboot::area_create_player_sound_trigger::address, {0x09D63630u}}, {eboot::area_create_player_sound_trigger::address, {0x09D63650u}}) \
  X(stage026, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D634B0u}}, {eboot::area_create_animated_part::address, {1u, 0x09D639F0u, 0u, 0x00000080u, 0u, 5u, 1u}}) \
  X(stage027, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63420u}}) \
  X(stage029, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63420u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63970u, 0x00000200u, 0u, 0u, 0u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63980u, 0u, 0u, 0u, 1u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63990u, 0u, 0x00000080u, 0u, 2u, 1u}}) \
  X(stage030, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D633A8u}}, {eboot::area_create_animated_part::address, {0u, 0x09D633C0u, 0x00000400u, 0u, 0u, 3u, 1u}}) \
  X(stage031, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D633B0u}}) \
  X(stage032, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63560u}}, {eboot::area_create_random_point_model::address, {0x09D63580u}}, {eboot::area_create_random_point_model::address, {0x09D63580u}}, {eboot::area_create_random_point_model::address, {0x09D63580u}}, {eboot::area_create_random_point_model::address, {0x09D63580u}}) \
  X(stage033, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63700u}}, {eboot::area_create_shuttle_part::address, {0x09D63720u}}) \
  X(stage035, 0x09D63118u, {eboot::area_create_cycling_model::address, {0x09D634D0u}}) \
  X(stage037, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63460u}}) \
  X(stage038, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63700u}}) \
  X(stage040, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D634B0u}}) \
  X(stage043, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D633D0u}}) \
  X(stage044, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63458u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63970u, 0x00000200u, 0u, 0u, 0u, 1u}}) \
  X(stage045, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63530u}}) \
  X(stage047, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63950u}}, {eboot::area_create_fade_zone_model::address, {0x09D63970u}}, {eboot::area_create_fade_zone_model::address, {0x09D63984u}}) \
  X(stage049, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D635E0u}}, {eboot::area_create_random_timer_model::address, {0u, 0x09D63600u}}) \
  X(stage052, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63530u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0u, 0x00000800u, 0u, 8u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A80u, 0u, 0u, 0u, 9u, 1u}}) \
  X(stage053, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D63440u}}) \
  X(stage054, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63470u}}) \
  X(stage055, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634B8u}}) \
  X(stage057, 0x09D63118u, {eboot::area_create_animated_part::address, {2u, 0x09D63970u, 0x00000400u, 0u, 0u, 7u, 0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63980u, 0u, 0x00000800u, 0u, 8u, 0u}}) \
  X(stage059, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63C90u}}) \
  X(stage060, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63420u}}) \
  X(stage061, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63450u}}) \
  X(stage062, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634F0u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63A70u, 0x00000200u, 0u, 0u, 4u, 1u}}) \
  X(stage063, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63640u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63BF0u, 0u, 0u, 0u, 5u, 1u}}) \
  X(stage064, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D639A0u}}, {eboot::area_create_animated_part::address, {4u, 0x09D63F70u, 0u, 0x00000200u, 0u, 3u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63F80u, 0x00000100u, 0u, 0u, 0x0000000Au, 1u}}, {eboot::area_create_task_object_spawner::address, {0x09D63A40u}}) \
  X(stage065, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63470u}}, {eboot::area_create_animated_part::address, {4u, 0x09D63A00u, 0u, 0x00000200u, 0u, 4u, 1u}}, {eboot::area_create_animated_part::address, {2u, 0x09D63A10u, 0x00000010u, 0u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A20u, 0u, 0u, 0u, 6u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63A30u, 0x00000080u, 0u, 0u, 7u, 1u}}) \
  X(stage067, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63500u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 0u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A80u, 0x00000200u, 0u, 0u, 1u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A90u, 0u, 0u, 0u, 2u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63AA0u, 0u, 0x00000080u, 0u, 3u, 1u}}) \
  X(stage068, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634F0u}}, {eboot::area_create_transform_model::address, {0x09D63540u}}, {eboot::area_create_fade_zone_model::address, {0x09D63590u}}, {eboot::area_create_animated_part::address, {0u, 0x09D635B0u, 0u, 0x00000200u, 0u, 7u, 1u}}, {eboot::area_create_camera_scatter_part::address, {0x09D63600u}}) \
  X(stage069, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63380u}}, {eboot::area_create_transform_model::address, {0x09D633D0u}}, {eboot::area_create_fade_zone_model::address, {0x09D63420u}}, {eboot::area_create_camera_scatter_part::address, {0x09D63480u}}) \
  X(stage070, 0x09D63118u, {eboot::area_create_multi_part_model::address, {0x09D633C0u, 1u}}, {eboot::area_create_fade_zone_model::address, {0x09D633E0u}}) \
  X(stage071, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D634B0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D639F0u, 0x00000200u, 0u, 0u, 0u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A00u, 0u, 0u, 0u, 1u, 1u}}) \
  X(stage072, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63490u}}, {eboot::area_create_animated_part::address, {0x00000011u, 0x09D639F0u, 0u, 0u, 0u, 0u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63A00u, 0u, 0x00000080u, 0u, 1u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A00u, 0x00000200u, 0u, 0u, 2u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A00u, 0u, 0u, 0u, 3u, 1u}}) \
  X(stage073, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D633C8u}}, {eboot::area_create_camera_scatter_part::address, {0x09D63420u}}) \
  X(stage074, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63450u}}) \
  X(stage079, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63540u}}, {eboot::area_create_task_object_spawner::address, {0x09D635C0u}}) \
  X(stage081, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D638F0u, 0x00000100u, 0u, 0u, 6u, 1u}}, {eboot::area_create_fade_zone_model::address, {0x09D63380u}}) \
  X(stage089, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63580u}}, {eboot::area_create_sounding_model::address, {2u, 0x09D635A0u, 0x00000010u, 1u, 0u, 0u}}) \
  X(stage090, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63460u}}, {eboot::area_create_sounding_model::address, {2u, 0x09D63480u, 0x00000010u, 6u, 0u, 0u}}, {eboot::area_create_random_point_model::address, {0x09D63490u}}, {eboot::area_create_tintable_model::address, {0x09D63510u}}) \
  X(stage092, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634B0u}}) \
  X(stage094, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634D0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 1u, 1u}}) \
  X(stage100, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D639F0u, 0x00000080u, 0u, 0u, 6u, 1u}}, {eboot::area_create_fade_zone_model::address, {0x09D634B0u}}) \
  X(stage101, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634B0u}}) \
  X(stage103, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634D0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 1u, 1u}}) \
  X(stage111, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634E8u}}, {eboot::area_create_player_follow_model::address, {0u, 0x09D63528u}}) \
  X(stage112, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634F0u}}) \
  X(stage115, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63610u}}) \
  X(stage117, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0u, 0u, 0u, 3u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A80u, 0x00000200u, 0u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A90u, 0x00000200u, 0u, 0u, 6u, 1u}}) \
  X(stage118, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D63AF0u, 0x00000100u, 0u, 0u, 4u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63B00u, 0u, 0x00000080u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63B10u, 0u, 0u, 0u, 6u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63B20u, 0x00000200u, 0u, 0u, 7u, 1u}}) \
  X(stage119, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D634B0u}}, {eboot::area_create_animated_part::address, {1u, 0x09D639F0u, 0u, 0x00000080u, 0u, 5u, 1u}}) \
  X(stage121, 0x09D63118u, {eboot::area_create_animated_part::address, {2u, 0x09D63B70u, 0x00000200u, 0u, 0u, 1u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63B80u, 0u, 0u, 0u, 2u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63B90u, 0x00000040u, 0u, 0u, 3u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63BA0u, 0x00000100u, 0u, 0u, 4u, 1u}}) \
  X(stage122, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D639F0u, 0x00000100u, 0u, 0u, 3u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A00u, 0x00000100u, 0u, 0u, 4u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A10u, 0u, 0u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63A20u, 0x00000040u, 0u, 0u, 6u, 1u}}) \
  X(stage124, 0x09D63118u, {eboot::area_create_timed_fade_model::address, {0x09D639F0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A00u, 0u, 0x00000400u, 0u, 7u, 0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A10u, 0x00000400u, 0u, 0u, 8u, 0u}}) \
  X(stage128, 0x09D63118u, {eboot::area_create_animated_part::address, {2u, 0x09D63A00u, 0x00000400u, 0u, 0u, 0x0000000Au, 0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A10u, 0x00000400u, 0u, 0u, 0x0000000Bu, 0u}}) \
  X(stage129, 0x09D63118u, {eboot::area_create_animated_part::address, {2u, 0x09D63A70u, 0x00000400u, 0u, 0u, 7u, 0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A80u, 0u, 0x00000800u, 0u, 8u, 0u}}) \
  X(stage139, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63720u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63CF0u, 0x00000200u, 0u, 0u, 6u, 1u}}, {eboot::area_create_animated_part::address, {0x00000011u, 0x09D63D00u, 0u, 0u, 0u, 7u, 1u}}, {eboot::area_create_animated_part::address, {3u, 0x09D63D10u, 0x00000040u, 0u, 0u, 0x00000013u, 1u}}, {eboot::area_create_animated_part::address, {9u, 0x09D63D20u, 0u, 0u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63D30u, 0x00000100u, 0u, 0u, 8u, 1u}}, {eboot::area_create_texture_cycle_part::address, {0x09D63740u}}, {eboot::area_create_multi_placed_model::address, {0x09D63770u}}) \
  X(stage140, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634E8u}}) \
  X(stage141, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63910u}}, {eboot::area_create_fade_zone_model::address, {0x09D63930u}}, {eboot::area_create_fade_zone_model::address, {0x09D63944u}}) \
  X(stage142, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D638C8u}}, {eboot::area_create_random_point_model::address, {0x09D638F0u}}, {eboot::area_create_tintable_model::address, {0x09D63960u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63EF0u, 0u, 0u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63F00u, 0u, 0x00000800u, 0u, 6u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63F10u, 0u, 0u, 0u, 7u, 1u}}) \
  X(stage143, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63600u}}, {eboot::area_create_tintable_model::address, {0x09D63660u}}) \
  X(stage146, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63520u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0u, 0u, 0u, 4u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A80u, 0u, 0x00000800u, 0u, 5u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A90u, 0u, 0u, 0u, 6u, 1u}}) \
  X(stage147, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D63440u}}) \
  X(stage149, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634A8u}}, {eboot::area_create_tintable_model::address, {0x09D63510u}}) \
  X(stage150, 0x09D63118u, {eboot::area_create_linked_color_model::address, {2u, 0x09D63428u}}, {eboot::area_create_effect_spawner::address, {0x09D63490u}}) \
  X(stage151, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63500u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 0u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A80u, 0u, 0u, 0u, 1u, 1u}}) \
  X(stage152, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63458u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63970u, 0x00000200u, 0u, 0u, 0u, 1u}}) \
  X(stage153, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63500u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A70u, 0x00000200u, 0u, 0u, 0u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A80u, 0x00000200u, 0u, 0u, 1u, 1u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D63A90u, 0u, 0u, 0u, 2u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63AA0u, 0u, 0x00000080u, 0u, 3u, 1u}}) \
  X(stage155, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63380u}}, {eboot::area_create_transform_model::address, {0x09D633D0u}}, {eboot::area_create_fade_zone_model::address, {0x09D63420u}}, {eboot::area_create_camera_scatter_part::address, {0x09D63480u}}) \
  X(stage156, 0x09D63118u, {eboot::area_create_multi_part_model::address, {0x09D633C0u, 1u}}, {eboot::area_create_fade_zone_model::address, {0x09D633E0u}}) \
  X(stage158, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D634B8u}}, {eboot::area_create_animated_part::address, {0x00000010u, 0x09D639F0u, 0u, 0u, 0u, 6u, 1u}}) \
  X(stage159, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63468u}}, {eboot::area_create_camera_scatter_part::address, {0x09D634C0u}}) \
  X(stage160, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63618u}}) \
  X(stage162, 0x09D63118u, {eboot::area_create_task_object_spawner::address, {0x09D63BA0u}}) \
  X(stage163, 0x09D63118u, {eboot::area_create_task_object_spawner::address, {0x09D63450u}}) \
  X(stage167, 0x09D63118u, {eboot::area_create_animated_part::address, {4u, 0x09D63F70u, 0u, 0x00000200u, 0u, 3u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63F80u, 0x00000100u, 0u, 0u, 0x0000000Au, 1u}}, {eboot::area_create_task_object_spawner::address, {0x09D63A30u}}) \
  X(stage168, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634A0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A00u, 0x00000100u, 0u, 0u, 3u, 1u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63A10u, 0x00000100u, 0u, 0u, 4u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63A20u, 0u, 0u, 0u, 5u, 1u}}) \
  X(stage169, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D634C0u}}) \
  X(stage176, 0x09D63118u, {eboot::area_create_mark_spawner::address, {0x09D639E0u}}, {eboot::area_create_mark_spawner::address, {0x09D63A10u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63F80u, 0u, 0u, 0u, 6u, 1u}}, {eboot::area_create_player_sound_trigger::address, {0x09D63A40u}}, {eboot::area_create_player_sound_trigger::address, {0x09D63A60u}}) \
  X(stage178, 0x09D63118u, {eboot::area_create_player_sound_trigger::address, {0x09D63510u}}, {eboot::area_create_player_sound_trigger::address, {0x09D63530u}}, {eboot::area_create_player_sound_trigger::address, {0x09D63550u}}, {eboot::area_create_player_sound_trigger::address, {0x09D63570u}}) \
  X(stage179, 0x09D63118u, {eboot::area_create_secondary_model::address, {0x09D635D0u}}, {eboot::area_create_secondary_model::address, {0x09D635F0u}}, {eboot::area_create_secondary_model::address, {0x09D63610u}}, {eboot::area_create_secondary_model::address, {0x09D63630u}}, {eboot::area_create_secondary_model::address, {0x09D63650u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63C00u, 0x00000400u, 0u, 0u, 0x00000012u, 0u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63C10u, 0x00000320u, 0u, 0u, 0x00000013u, 0u}}) \
  X(stage185, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D635A0u}}) \
  X(stage186, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D636E0u}}, {eboot::area_create_shuttle_part::address, {0x09D63700u}}) \
  X(stage187, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D63600u, 0u, 0x00000100u, 0u, 7u, 1u}}, {eboot::area_create_cycling_model::address, {0x09D63610u}}) \
  X(stage188, 0x09D63118u, {eboot::area_create_cycling_model::address, {0x09D634A0u}}) \
  X(stage190, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634C0u}}) \
  X(stage191, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D636F0u}}) \
  X(stage192, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D635D8u}}) \
  X(stage202, 0x09D63118u, {eboot::area_create_player_follow_model::address, {0u, 0x09D634A8u}}) \
  X(stage204, 0x09D63118u, {eboot::area_create_transform_model::address, {0x09D63580u}}, {eboot::area_create_linked_color_model::address, {0u, 0x09D63710u}}, {eboot::area_create_animated_part::address, {4u, 0x09D63730u, 0u, 0x00000040u, 0u, 2u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63730u, 0x0000012Cu, 0u, 0u, 3u, 1u}}) \
  X(stage206, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D63430u}}, {eboot::area_create_animated_part::address, {0u, 0x09D639F0u, 0u, 0x00000040u, 0u, 6u, 0u}}, {eboot::area_create_texture_scroll_model::address, {0x09D63490u}}) \
  X(stage207, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63418u}}) \
  X(stage208, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D63508u}}, {eboot::area_create_animated_part::address, {4u, 0x09D63AF0u, 0u, 0x00000040u, 0u, 6u, 0u}}, {eboot::area_create_texture_scroll_model::address, {0x09D63570u}}) \
  X(stage211, 0x09D63118u, {eboot::area_create_player_follow_model::address, {0u, 0x09D63440u}}) \
  X(stage212, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63D00u}}, {eboot::area_create_fade_zone_model::address, {0x09D63D20u}}, {eboot::area_create_fade_zone_model::address, {0x09D63D34u}}, {eboot::area_create_fade_zone_model::address, {0x09D63D48u}}, {eboot::area_create_fade_zone_model::address, {0x09D63D5Cu}}) \
  X(stage213, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D63408u}}, {eboot::area_create_effect_spawner::address, {0x09D63460u}}) \
  X(stage215, 0x09D63118u, {eboot::area_create_linked_color_model::address, {3u, 0x09D63408u}}, {eboot::area_create_effect_spawner::address, {0x09D63460u}}) \
  X(stage216, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634B8u}}) \
  X(stage217, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63488u}}, {eboot::area_create_random_point_model::address, {0x09D634B0u}}, {eboot::area_create_tintable_model::address, {0x09D63530u}}) \
  X(stage218, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D635C8u}}, {eboot::area_create_random_point_model::address, {0x09D635F0u}}, {eboot::area_create_tintable_model::address, {0x09D63670u}}, {eboot::area_create_animated_part::address, {0u, 0x09D636A0u, 0u, 0x00000100u, 0u, 0u, 1u}}) \
  X(stage220, 0x09D63118u, {eboot::area_create_animated_part::address, {0u, 0x09D63510u, 0u, 0x00000100u, 0u, 0u, 1u}}) \
  X(stage221, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63430u}}, {eboot::area_create_random_point_model::address, {0x09D63450u}}) \
  X(stage222, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63BC0u}}, {eboot::area_create_fade_zone_model::address, {0x09D63BE0u}}, {eboot::area_create_fade_zone_model::address, {0x09D63BF4u}}, {eboot::area_create_fade_zone_model::address, {0x09D63C08u}}, {eboot::area_create_fade_zone_model::address, {0x09D63C1Cu}}) \
  X(stage223, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D634A0u}}, {eboot::area_create_animated_part::address, {0x00000200u, 0x09D634C0u, 0x0000003Cu, 0x000002D0u, 0x00000080u, 1u, 1u}}, {eboot::area_create_animated_part::address, {0u, 0x09D634D0u, 0u, 0x00000100u, 0u, 2u, 1u}}) \
  X(stage224, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D633E0u}}) \
  X(stage225, 0x09D63118u, {eboot::area_create_multi_part_model::address, {0x09D63350u, 1u}}, {eboot::area_create_view_follow_model::address, {0x09D63370u, 0u}}) \
  X(stage232, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63350u}}, {eboot::area_create_texture_scroll_model::address, {0x09D633B0u}}) \
  X(stage237, 0x09D63118u, {eboot::area_create_fade_zone_model::address, {0x09D63560u}}, {eboot::area_create_animated_part::address, {0u, 0x09D63AF0u, 0x00000100u, 0u, 0u, 3u, 0u}}) \
  X(stage242, 0x09D63118u, {eboot::area_create_linked_color_model::address, {0u, 0x09D63510u}}, {eboot::area_create_animated_part::address, {2u, 0x09D63A80u, 0x00000020u, 0u, 0u, 6u, 0u}}) \
  X(stage256, 0x09D63118u, {eboot::area_create_jitter_model::address, {0x09D63530u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63AF0u, 0u, 0x00000100u, 0u, 0u, 1u}}, {eboot::area_create_scatter_model::address, {0x09D63550u}}, {eboot::area_create_scatter_model::address, {0x09D63580u}}) \
  X(stage266, 0x09D63118u, {eboot::area_create_jitter_model::address, {0x09D63550u}}, {eboot::area_create_animated_part::address, {1u, 0x09D63AF0u, 0u, 0x00000100u, 0u, 0u, 1u}}, {eboot::area_create_scatter_model::address, {0x09D63570u}}, {eboot::area_create_scatter_model::address, {0x09D635A0u}})
