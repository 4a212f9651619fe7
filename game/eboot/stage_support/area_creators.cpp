// The area record creators: one per record class, each taking the record's block from the area
// heap, zero-filling it, building the record base with the class's table and code, linking it at
// the head of the record list, pointing it at one of the area object's model instances and
// handing it to the class's initialiser, which lives in an overlay (reached by guest address).
// The creator's arguments reach the initialiser in the registers they came in.
#include "game/kit/prelude.h"

#include "game/eboot/stage_support/area_manager.h"
#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 AREA_RECORD_ALIGN = 16;

// The frame of a creator: s0 the manager +16, s1 the record +20, ra +24, the class arguments
// a1 .. t3 at +28 .. +52, f12 at +56 where the class takes it.
constexpr u32 CREATOR_FRAME = 64;
constexpr kit::frame_layout CREATOR_LAYOUT{CREATOR_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
constexpr u32 CREATOR_ARGS = 28;
constexpr u32 CREATOR_F12 = 56;

// The sounding model's constructor in the resident sub-overlay.
constexpr u32 SOUNDING_MODEL_CONSTRUCT = 0x09CBBF40;
constexpr int CREATOR_ARG_REGS[] = {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};

void save_args() {
  for (u32 i = 0; i < 7; ++i) kit::save(CREATOR_ARG_REGS[i], CREATOR_ARGS + 4 * i);
}
void restore_args() {
  for (u32 i = 0; i < 7; ++i) kit::restore(CREATOR_ARG_REGS[i], CREATOR_ARGS + 4 * i);
}
u32 saved_arg(int r) {
  for (u32 i = 0; i < 7; ++i)
    if (CREATOR_ARG_REGS[i] == r) return psp_load_u32(reg(R_SP) + CREATOR_ARGS + 4 * i);
  return 0;
}

void save_f12() { psp_store_float(reg(R_SP) + CREATOR_F12, guest_regs.f[12]); }
void restore_f12() { guest_regs.f[12] = psp_load_float(reg(R_SP) + CREATOR_F12); }

// The caller's stack arguments, above this frame.
u32 caller_stack(u32 offset) { return reg(R_SP) + CREATOR_FRAME + offset; }

// The sound emitter's three stack arguments: two words and a halfword (widened) to the
// initialiser's stack words +0, +4 and +8.
void sound_emitter_stack_args() {
  psp_store_u32(reg(R_SP), psp_load_u32(caller_stack(0)));
  psp_store_u32(reg(R_SP) + 4, psp_load_u32(caller_stack(4)));
  psp_store_u32(reg(R_SP) + 8, psp_load_u16(caller_stack(8)));
}

// The colour-cycle model's selector takes a1: a2 .. t3 go down one register, the caller's stack
// halfword +0 (widened) becomes t3, its words +4 and +8 the initialiser's stack words +0, +4.
void color_cycle_args() {
  for (u32 i = 0; i + 1 < 7; ++i) reg(CREATOR_ARG_REGS[i]) = reg(CREATOR_ARG_REGS[i + 1]);
  reg(R_T3) = psp_load_u16(caller_stack(0));
  psp_store_u32(reg(R_SP), psp_load_u32(caller_stack(4)));
  psp_store_u32(reg(R_SP) + 4, psp_load_u32(caller_stack(8)));
}

// The record base in the zero-filled block s1: the root table, the base table, the links and
// model words, then the class's own table and code.
void build_base(u32 table, u32 code) {
  const u32 r = reg(R_S1);
  psp_store_u32(r + AREA_SUB_RECORD_VTABLE, OBJECT_BASE_VTABLE);
  psp_store_u32(r + AREA_SUB_RECORD_VTABLE, AREA_RECORD_BASE_VTABLE);
  psp_store_u32(r + AREA_SUB_RECORD_NEXT, 0);
  psp_store_u32(r + AREA_SUB_RECORD_PREVIOUS, 0);
  psp_store_u32(r + AREA_SUB_RECORD_MODEL, 0);
  psp_store_u32(r + AREA_SUB_RECORD_SET_RECORD, 0);
  psp_store_u32(r + AREA_SUB_RECORD_VTABLE, table);
  psp_store_u8(r + AREA_SUB_RECORD_KIND, code);
}

// Which model instance of the area object the record draws.
enum class Model { second, main, none };
constexpr int SELECTOR_NONE = -1;

// The model step: the second instance (+464) or the main one (+80), with the set record +112;
// with a selector register 0 picks the main instance, 1 the second, anything else neither.
void model_step(Model model, int selector) {
  if (selector != SELECTOR_NONE) {
    const u32 s = saved_arg(selector);
    if (s == 0) {
      model = Model::main;
    } else if (s == 1) {
      model = Model::second;
    } else {
      return;
    }
  }
  if (model == Model::none) return;
  const u32 area = psp_load_u32(reg(R_S0) + AREA_MANAGER_AREA_OBJECT);
  psp_store_u32(reg(R_S1) + AREA_SUB_RECORD_MODEL,
                area + (model == Model::main ? AREA_OBJECT_MODEL : AREA_OBJECT_SECOND_MODEL));
  psp_store_u32(reg(R_S1) + AREA_SUB_RECORD_SET_RECORD, area + AREA_OBJECT_DRAW_RECORD);
}

}  // namespace

// The steps every creator shares: a0 the manager, a1 .. t3 the class arguments. v0 what the
// initialiser leaves, 0 when the area heap is exhausted (nothing is built then). PROLOGUE runs
// before the allocation, CONSTRUCT builds the base in the zero-filled block s1, AFTER_LINK is the
// model step and HAND_OVER sets up what the initialiser gets besides a0 and a1 .. t3 restored.
#define AREA_CREATOR_BODY(F, SIZE, PROLOGUE, CONSTRUCT, AFTER_LINK, HAND_OVER, INIT) \
  KIT_ENTRIES(F);                                                       \
  KIT_BODY(F) {                                                         \
    KIT_BEGIN(F);                                                       \
    KIT_FRAME_OPEN(CREATOR_LAYOUT);                                     \
    save_args();                                                        \
    PROLOGUE;                                                           \
    reg(R_S0) = reg(R_A0);                                              \
    reg(R_A0) = reg(R_S0) + AREA_MANAGER_HEAP;                          \
    reg(R_A1) = (SIZE);                                                 \
    reg(R_A2) = AREA_RECORD_ALIGN;                                      \
    KIT_CALL_NOADDR(1, heap_alloc);                                     \
    reg(R_S1) = reg(R_V0);                                              \
    if (reg(R_S1) != 0) {                                               \
      reg(R_A0) = reg(R_S1);                                            \
      reg(R_A1) = 0;                                                    \
      reg(R_A2) = (SIZE);                                               \
      KIT_CALL_NOADDR(2, memset);                                       \
      CONSTRUCT;                                                        \
      reg(R_A0) = reg(R_S0);                                            \
      reg(R_A1) = reg(R_S1);                                            \
      KIT_CALL_NOADDR(3, area_record_link);                             \
      AFTER_LINK;                                                       \
      restore_args();                                                   \
      HAND_OVER;                                                        \
      reg(R_A0) = reg(R_S1);                                            \
      KIT_CALL_TO_NOADDR(4, (INIT));                                    \
    }                                                                   \
    KIT_FRAME_RETURN();                                                 \
    KIT_END();                                                          \
  }

// The common form: the class arguments in the registers they came in.
#define AREA_CREATOR(F, SIZE, TABLE, CODE, INIT, MODEL, SELECTOR)                              \
  AREA_CREATOR_BODY(F, SIZE, (void)0, build_base((TABLE), (CODE)),                          \
                    model_step(Model::MODEL, (SELECTOR)), (void)0, INIT)
// The same, f12 passed on too: kept across the calls before the initialiser.
#define AREA_CREATOR_F12(F, SIZE, TABLE, CODE, INIT, MODEL, SELECTOR)                          \
  AREA_CREATOR_BODY(F, SIZE, save_f12(), build_base((TABLE), (CODE)),                       \
                    model_step(Model::MODEL, (SELECTOR)), restore_f12(), INIT)

// Creator, record size, class table, class code, initialiser (overlay address), model step.
AREA_CREATOR(area_create_transform_model, 60, 0x089BE1B0, 0, 0x09CBA4E0, second, SELECTOR_NONE)
AREA_CREATOR(area_create_linked_color_model, 80, 0x089BE1F0, 1, 0x09CBAC28, second, SELECTOR_NONE)
AREA_CREATOR(area_create_random_timer_model, 96, 0x089BE210, 2, 0x09CBB470, second, SELECTOR_NONE)
AREA_CREATOR(area_create_effect_spawner, 80, 0x089BE230, 3, 0x09CBB970, second, SELECTOR_NONE)
// Class 4: the base is built by the class's own constructor in the resident sub-overlay, whose
// result is the record from then on.
AREA_CREATOR_BODY(area_create_sounding_model, 112, (void)0,
                  reg(R_A0) = reg(R_S1);
                  KIT_CALL_TO_NOADDR(5, SOUNDING_MODEL_CONSTRUCT);
                  reg(R_S1) = reg(R_V0),
                  model_step(Model::second, SELECTOR_NONE), (void)0, 0x09CBC010)
AREA_CREATOR(area_create_mark_spawner, 96, 0x089BE270, 5, 0x09CBC6E8, second, SELECTOR_NONE)
AREA_CREATOR(area_create_linked_fade_model, 96, 0x089BE290, 6, 0x09CBD118, second, SELECTOR_NONE)
AREA_CREATOR_BODY(area_create_color_cycle_model, 84, (void)0, build_base(0x089BE2B0, 7),
                  model_step(Model::second, R_A1), color_cycle_args(), 0x09CBDDF8)
AREA_CREATOR(area_create_multi_part_model, 96, 0x089BE2D0, 8, 0x09CBE7F0, second, R_A2)
AREA_CREATOR(area_create_random_point_model, 112, 0x089BE2F0, 9, 0x09CBEFE0, second, SELECTOR_NONE)
AREA_CREATOR(area_create_camera_effect_model, 80, 0x089BE310, 10, 0x09CBF828, second, SELECTOR_NONE)
AREA_CREATOR(area_create_actor_effect_trigger, 96, 0x089BE330, 11, 0x09CBFCF8, second, SELECTOR_NONE)
// Class 12 has no model: +44 and +48 stay 0.
AREA_CREATOR_BODY(area_record_alloc, 112, (void)0, build_base(0x089BE350, 12), (void)0,
                  sound_emitter_stack_args(), 0x09CC03A0)
AREA_CREATOR(area_create_fade_zone_model, 160, 0x089BE370, 13, 0x09CC0B50, second, SELECTOR_NONE)
AREA_CREATOR(area_create_tintable_model, 96, 0x089BE390, 14, 0x09CC21F8, second, SELECTOR_NONE)
AREA_CREATOR(area_create_timed_fade_model, 96, 0x089BE3B0, 15, 0x09CC2958, second, SELECTOR_NONE)
AREA_CREATOR(area_create_secondary_model, 60, 0x089BE3D0, 16, 0x09CC3480, main, SELECTOR_NONE)
AREA_CREATOR(area_create_player_follow_model, 80, 0x089BE3F0, 17, 0x09CC3800, second, SELECTOR_NONE)
AREA_CREATOR(area_create_jitter_model, 96, 0x089BE410, 18, 0x09CC3CC0, second, SELECTOR_NONE)
AREA_CREATOR(area_create_animated_part, 112, 0x089BE430, 19, 0x09CC4190, second, R_T3)
AREA_CREATOR(area_create_drop_part, 80, 0x089BE450, 20, 0x09CC4DF8, second, SELECTOR_NONE)
AREA_CREATOR(area_create_scatter_particle, 192, 0x089BE470, 21, 0x09CC5898, second, SELECTOR_NONE)
AREA_CREATOR(area_create_spinning_spawner, 80, 0x089BE490, 22, 0x09CC61F8, second, SELECTOR_NONE)
AREA_CREATOR(area_create_shuttle_part, 112, 0x089BE4B0, 23, 0x09CC6A98, second, SELECTOR_NONE)
AREA_CREATOR(area_create_texture_cycle_part, 60, 0x089BE4D0, 24, 0x09CC7378, second, SELECTOR_NONE)
AREA_CREATOR(area_create_tumble_part, 112, 0x089BE4F0, 25, 0x09CC7B90, second, SELECTOR_NONE)
AREA_CREATOR(area_create_roaming_part, 96, 0x089BE510, 26, 0x09CC8400, second, SELECTOR_NONE)
AREA_CREATOR(area_create_camera_scatter_part, 96, 0x089BE530, 27, 0x09CC9138, second, SELECTOR_NONE)
AREA_CREATOR(area_create_task_object_spawner, 80, 0x089BE550, 28, 0x09CC9AA8, second, SELECTOR_NONE)
AREA_CREATOR(area_create_fade_mark, 96, 0x089BE570, 29, 0x09CCA090, second, SELECTOR_NONE)
AREA_CREATOR(area_create_player_sound_trigger, 64, 0x089BE590, 30, 0x09CCA538, second, SELECTOR_NONE)
AREA_CREATOR(area_create_multi_placed_model, 60, 0x089BB13C, 31, 0x09AF7E20, second, SELECTOR_NONE)
AREA_CREATOR(area_create_cycling_model, 96, 0x089BE5B0, 32, 0x09CCAD18, second, SELECTOR_NONE)
AREA_CREATOR(area_create_scattered_part, 128, 0x089BE5D0, 33, 0x09CCB958, second, SELECTOR_NONE)
AREA_CREATOR(area_create_wandering_model, 112, 0x089BB18C, 34, 0x09AF8348, second, SELECTOR_NONE)
AREA_CREATOR(area_create_random_motion_model, 112, 0x089BE5F0, 35, 0x09CCC188, second, SELECTOR_NONE)
AREA_CREATOR(area_create_scrolling_texture_scene, 1440, 0x089BB1AC, 36, 0x09AF9140, second, SELECTOR_NONE)
AREA_CREATOR(area_create_effect_emitter, 224, 0x089BB1CC, 37, 0x09AFA768, second, SELECTOR_NONE)
AREA_CREATOR(area_create_state_gated_model, 80, 0x089BB1EC, 38, 0x09AFBD08, second, SELECTOR_NONE)
AREA_CREATOR(area_create_actor_attached_model, 112, 0x089BB20C, 39, 0x09AFC448, second, SELECTOR_NONE)
AREA_CREATOR(area_create_actor_linked_model, 144, 0x089BB22C, 40, 0x09AFCAA0, second, SELECTOR_NONE)
AREA_CREATOR(area_create_scaled_model, 144, 0x089BB24C, 41, 0x09AFDE00, second, SELECTOR_NONE)
AREA_CREATOR(area_create_object_linked_model, 160, 0x089BB26C, 42, 0x09AFED20, second, SELECTOR_NONE)
AREA_CREATOR_F12(area_create_placed_model, 160, 0x089BB28C, 43, 0x09B008F0, second, SELECTOR_NONE)
AREA_CREATOR(area_create_placed_model_from_block, 160, 0x089BB28C, 43, 0x09B009B0, second, SELECTOR_NONE)
AREA_CREATOR(area_create_drifting_model, 80, 0x089BE610, 44, 0x09CCCDE0, second, SELECTOR_NONE)
AREA_CREATOR(area_create_texture_scroll_model, 80, 0x089BE630, 45, 0x09CCD380, second, SELECTOR_NONE)
AREA_CREATOR(area_create_random_phase_model, 80, STAGE210_ROAMER_VTABLE, 46, 0x09D63590, second, SELECTOR_NONE)
AREA_CREATOR(area_create_view_follow_model, 80, 0x089BE650, 47, 0x09CCD738, second, R_A2)
AREA_CREATOR(area_create_random_action_model, 112, 0x089BE670, 48, 0x09CCDC68, second, SELECTOR_NONE)
AREA_CREATOR(area_create_scatter_model, 160, 0x089BE690, 49, 0x09CCE858, second, SELECTOR_NONE)

#undef AREA_CREATOR_F12
#undef AREA_CREATOR
#undef AREA_CREATOR_BODY

}  // namespace game::eboot
