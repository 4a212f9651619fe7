// The companion's construction and destruction and its drawing: the model in part groups with
// the near-camera fade while it stands in its leader's area, the effect drawn at joint 6 during
// two motions, and the part group of its extra part. Main thread only, while the task overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32 byte(u32 address) { return psp_load_u8(address); }

constexpr u32 COMPANION_EXTRA_PART = 0x400;  // in PLAYER_CHARACTER_MAIN_FLAGS

constexpr u32 GE_BLEND_ON = 0x21000001, GE_BLEND_OFF = 0x21000000, GE_BLEND_MODE = 0xDF000032;
constexpr u32 GE_ALPHA_TEST_FADE = 0xDBFF0006, GE_ALPHA_TEST_RESTORE = 0xDBFFC007;
constexpr u32 GE_AMBIENT_ALPHA = 0x5D000000;

constexpr u32 MOTION_EFFECT_UNTIL_72 = 1118, MOTION_EFFECT_ALWAYS = 1117;
constexpr u32 EFFECT_JOINT = 6, EFFECT_PART = 19;

void ge_write(u32 command) {
  const u32 cursor = word(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, command);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

}  // namespace

// 0x09a72c50 companion_construct: a0 = cleared memory of 5648 bytes. The player character part,
// then the companion's virtual table; v0 = a0. The object in s0.
constexpr kit::frame_layout COMPANION_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_construct) {
  KIT_BEGIN(companion_construct);
  KIT_FRAME_OPEN(COMPANION_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, pc_construct);
  psp_store_u32(reg(R_S0), PARTNER_CHARACTER_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72c88 companion_destruct: a0 = the companion or 0, a1 = delete flag. Marks the managed
// objects it owns, destroys the player character part and, for a positive flag (as s16), runs the
// deleter; v0 = a0. The flag in s0, the companion in s1. 0x09a72ce4 is the owner walk's head (v0 =
// the node's owner, v1 = the node), 0x09a72d0c and 0x09a72d10 the base destruction, 0x09a72d2c and
// 0x09a72d30 the return.
constexpr kit::frame_layout COMPANION_DESTRUCT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(companion_destruct, inner(0x09a72ce4), inner(0x09a72d0c), inner(0x09a72d10), inner(0x09a72d2c),
            inner(0x09a72d30));
KIT_BODY(companion_destruct) {
  KIT_BEGIN(companion_destruct);
  KIT_FRAME_OPEN(COMPANION_DESTRUCT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (reg(R_S1) == 0) goto done;
  psp_store_u32(reg(R_S1), PARTNER_CHARACTER_VTABLE);
  {
    const u32 om = word(OBJECT_MANAGER_PTR);
    if (word(om + OBJECT_MANAGER_COUNT) == 0) goto base;
    reg(R_V1) = word(om + OBJECT_MANAGER_TAIL);
  }
  if (reg(R_V1) == 0) goto base;
  reg(R_V0) = word(reg(R_V1) + MANAGED_OBJECT_OWNER);
  for (;;) {
    KIT_LABEL(0x09a72ce4);
    if (reg(R_V0) == reg(R_S1)) {
      psp_store_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS, word(reg(R_V1) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_OWNER_GONE);
    }
    reg(R_V1) = word(reg(R_V1) + MANAGED_OBJECT_PREV);
    if (reg(R_V1) == 0) break;
    reg(R_V0) = word(reg(R_V1) + MANAGED_OBJECT_OWNER);
  }
base:
  KIT_LABEL(0x09a72d0c);
  reg(R_A0) = reg(R_S1);
  KIT_LABEL(0x09a72d10);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, pc_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S0) & 0xFFFF)) > 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::object_delete_noop);
  }
done:
  KIT_LABEL(0x09a72d2c);
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x09a72d30);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72d48 companion_draw: a0 = the companion. While its gate byte is set and it stands in its
// leader's area: the near-camera fade, the lights and world matrix, the materials and the part
// groups of its look (and its extra part), slot 20, then the GE state restored. The companion in
// s0.
constexpr kit::frame_layout COMPANION_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_draw) {
  KIT_BEGIN(companion_draw);
  KIT_FRAME_OPEN(COMPANION_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (byte(reg(R_S0) + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED) == 0) goto done;
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA) != psp_load_u16(word(reg(R_S0) + COMPANION_CHARACTER_LEADER) + PLAYER_CHARACTER_AREA)) {
    goto done;
  }
  reg(R_A0) = word(CAMERA_PTR);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::camera_near_fade_alpha);
  if (byte(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA) == 255) {
    ge_write(GE_BLEND_OFF);
    ge_write(GE_ALPHA_TEST_RESTORE);
  } else {
    ge_write(GE_BLEND_ON);
    ge_write(GE_BLEND_MODE);
    ge_write(GE_ALPHA_TEST_FADE);
    ge_write(GE_AMBIENT_ALPHA | byte(reg(R_S0) + PLAYER_CHARACTER_DRAW_ALPHA));
  }
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::light_colours_from_object);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::lighting_ge_emit_for_object);
  reg(R_A0) = word(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_ORIENTATION_ROWS;
  KIT_CALL_NOADDR(4, eboot::ge_load_world_matrix);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  KIT_CALL_NOADDR(5, eboot::animator_bindings_world_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, companion_refresh_materials);
  if (kit::sext8(byte(reg(R_S0) + COMPANION_CHARACTER_LOOK_VARIANT)) == 2) {
    KIT_CALL_NOADDR_WITH(7, eboot::model_draw_posed, reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, reg(R_S0) + GAME_ACTOR_DRAW_RECORD, 4);
  } else if (kit::sext8(byte(reg(R_S0) + COMPANION_CHARACTER_LOOK_VARIANT)) == 1) {
    KIT_CALL_NOADDR_WITH(8, eboot::model_draw_posed, reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, reg(R_S0) + GAME_ACTOR_DRAW_RECORD, 3);
  } else if (kit::sext8(byte(reg(R_S0) + COMPANION_CHARACTER_LOOK_VARIANT)) == 0) {
    KIT_CALL_NOADDR_WITH(9, eboot::model_draw_posed, reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, reg(R_S0) + GAME_ACTOR_DRAW_RECORD, 1);
    KIT_CALL_NOADDR_WITH(10, eboot::model_draw_posed, reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, reg(R_S0) + GAME_ACTOR_DRAW_RECORD, 2);
  }
  KIT_CALL_NOADDR_WITH(11, eboot::model_draw_posed, reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, reg(R_S0) + GAME_ACTOR_DRAW_RECORD, 0);
  if ((word(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & COMPANION_EXTRA_PART) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, companion_extra_part_index);
    KIT_CALL_NOADDR_WITH(13, eboot::model_draw_posed, reg(R_S0) + PLAYER_CHARACTER_BODY_MODEL, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, reg(R_S0) + GAME_ACTOR_DRAW_RECORD, reg(R_V0));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(14, word(word(reg(R_S0)) + PLAYER_CHARACTER_VT_DRAW_PARTS));
  ge_write(GE_AMBIENT_ALPHA | 0xFF);
  ge_write(GE_BLEND_OFF);
  ge_write(GE_ALPHA_TEST_RESTORE);
  reg(R_A0) = word(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(15, eboot::iterate_entries_176);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(16, eboot::lighting_ge_emit_set);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a73010 companion_draw_motion_effect: a0 = the companion. During motion 1117, and during 1118
// until layer 0 reaches frame 72.0, draws part 19 of the shared effect model at joint 6. The
// companion in s0; the frame holds the joint matrix at +16.
constexpr kit::frame_layout COMPANION_DRAW_MOTION_EFFECT_FRAME{80, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(companion_draw_motion_effect) {
  KIT_BEGIN(companion_draw_motion_effect);
  KIT_FRAME_OPEN(COMPANION_DRAW_MOTION_EFFECT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_EFFECT_UNTIL_72) {
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = 72.0f;
    KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) goto done;
  } else if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_EFFECT_ALWAYS) {
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = EFFECT_JOINT;
  reg(R_A3) = EFFECT_OFFSET;
  reg(R_T0) = EFFECT_VECTOR_B;
  reg(R_T1) = EFFECT_VECTOR_C;
  KIT_CALL_NOADDR(2, eboot::joint_attach_matrix_build);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = EFFECT_PART;
  KIT_CALL_NOADDR(3, eboot::prop_model_part_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a730e0 companion_extra_part_index: a0 = the companion. The part group of the extra part:
// base 11 or 12 (look 2), else 5 or 8, by record kind 1, plus the signed offset; v0 is
// sign-extended from 16 bits.
KIT_BODY(companion_extra_part_index) {
  KIT_ENTER(companion_extra_part_index);
  {
    const u32 c = reg(R_A0);
    const bool kind1 = byte(c + COMPANION_CHARACTER_RECORD_KIND) == 1;
    const u32 base = kit::sext8(byte(c + COMPANION_CHARACTER_LOOK_VARIANT)) == 2 ? (kind1 ? 11 : 12) : (kind1 ? 5 : 8);
    reg(R_V0) = kit::sext16(kit::add(base, kit::sext8(byte(c + COMPANION_CHARACTER_EXTRA_PART_OFFSET))) & 0xFFFF);
  }
  KIT_RETURN();
}

}  // namespace game::game_task
