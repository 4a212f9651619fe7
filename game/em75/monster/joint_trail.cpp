// The em75 monster's joint trail (class 0x38): its set-up (a draw slot), the per-frame update
// that samples two points of joint 36, keeps ten of each and rebuilds two strands of twenty
// Bezier nodes with the alpha fade, and the draw request and drawing that bend the trail model
// along the strands. Main thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/em75.h"

#include "game/em75/monster/effect_forms.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/em75/em75_joint_trail.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em75 {
namespace {

using kit::reg;
using namespace effect;

// The set-up's 32-byte frame: the handler record at +0, s0 the object +24, ra +28.
constexpr u32 SETUP_FRAME = 32, SETUP_RECORD = 0, SETUP_S0 = 24, SETUP_RA = 28;
// The update's 48-byte frame: the handler record at +0, s0 the object +36, s1 the strand +40,
// ra +44.
constexpr u32 UPDATE_FRAME = 48, UPDATE_RECORD = 0, UPDATE_S0 = 36, UPDATE_S1 = 40, UPDATE_RA = 44;
// The anchor sampler's 48-byte frame: the joint point P at +0, s0 the object +32, s1 outA +36,
// s2 outB +40, ra +44.
constexpr u32 SAMPLE_FRAME = 48, FRAME_SAMPLE_POINT = 0, SAMPLE_S0 = 32, SAMPLE_S1 = 36, SAMPLE_S2 = 40, SAMPLE_RA = 44;
// The queue request's 32-byte frame: the record at +0, s0 the object +24, ra +28.
constexpr u32 QUEUE_FRAME = 32, QUEUE_RECORD = 0, QUEUE_S0 = 24, QUEUE_RA = 28;
// The draw's 96-byte frame: the identity matrix at +0, the previous node at +64, s0 the object
// +84, s1 the strand +88, ra +92.
constexpr u32 DRAW_FRAME = 96, DRAW_MATRIX = 0, FRAME_DRAW_PREVIOUS = 64, DRAW_S0 = 84, DRAW_S1 = 88, DRAW_RA = 92;

constexpr u32 JOINT_POINT = 39, JOINT_ANCHOR = 36;
constexpr u32 TRAIL_LAYER = 7, ALPHA_STEP = 16, STRAND_A_OFF = 2;
constexpr u32 SEGMENT_STEPS = 6, SEGMENTS = 3;
constexpr u32 TRAIL_FIRST_JOINT = 3;
constexpr u32 GE_DEPTH_MASK_ON = 0xE7000001, GE_ALPHA_ANY = 0xDBFF0006, GE_DEPTH_MASK_OFF = 0xE7000000,
              GE_ALPHA_HALF = 0xDBFF8007;

u32 strand_nodes(u32 object, u32 strand) { return object + EM75_JOINT_TRAIL_NODES_A + 320 * strand; }
u32 strand_history(u32 object, u32 strand) { return object + EM75_JOINT_TRAIL_HISTORY_A + 160 * strand; }
u32 slot_of(u32 object) { return psp_load_u32(object + MANAGED_OBJECT_SLOTS); }

void store_identity(u32 at) {
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) psp_store_float(at + 16 * r + 4 * c, r == c ? 1.0f : 0.0f);
}

void ge_word(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

// The three levels of one Bezier step (weight w) of segment g of history h into node n; the two
// partial levels sit in the node itself and the next node slots, which later steps rewrite.
void bezier_node(u32 h, u32 g, u32 node, f32 w) {
  const f32 u = 1.0f - w;
  f32 l1[3][4], l2[2][4];
  for (u32 i = 0; i < 3; ++i)
    for (u32 k = 0; k < 4; ++k)
      l1[i][k] = u * psp_load_float(h + EM75_JOINT_TRAIL_POINT_SIZE * (3 * g + i) + 4 * k) + w * psp_load_float(h + EM75_JOINT_TRAIL_POINT_SIZE * (3 * g + i + 1) + 4 * k);
  for (u32 i = 0; i < 2; ++i)
    for (u32 k = 0; k < 4; ++k) l2[i][k] = u * l1[i][k] + w * l1[i + 1][k];
  for (u32 k = 0; k < 4; ++k) psp_store_float(node + 4 * k, u * l2[0][k] + w * l2[1][k]);
}

}  // namespace

// 0x09d22020 em75_class38_setup: a0 the trail. An ending trail takes no slot; one slot of table
// B, owned and indexed, switches both strands on, alpha 0, drawn.
constexpr kit::frame_layout EM75_CLASS38_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}}};
KIT_BODY(em75_class38_setup) {
  KIT_BEGIN(em75_class38_setup);
  KIT_FRAME_OPEN(EM75_CLASS38_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & EM75_JOINT_TRAIL_FLAG_ENDING) != 0) {
    MANAGED_STATE_SET(1, reg(R_S0), EM75_TRAIL_ENDED_STATE, at_sp(SETUP_RECORD));
  } else {
    reg(R_A0) = manager();
    reg(R_A1) = 1;
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
    reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(2, game_sub::managed_slots_alloc);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
    if (reg(R_V0) == 0) {
      MANAGED_STATE_SET(3, reg(R_S0), EM75_TRAIL_NO_SLOT_STATE, at_sp(SETUP_RECORD));
    } else {
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, 0);
      psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(4, game_sub::managed_slot_set_owner);
      psp_store_u8(reg(R_S0) + EM75_JOINT_TRAIL_STRAND_A_ON, 1);
      psp_store_u8(reg(R_S0) + EM75_JOINT_TRAIL_STRAND_B_ON, 1);
      psp_store_u8(reg(R_S0) + EM75_JOINT_TRAIL_ALPHA, 0);
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
      MANAGED_STATE_SET(5, reg(R_S0), EM75_TRAIL_STATE, at_sp(SETUP_RECORD));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d221b8 em75_class38_update: a0 the trail; s0 the trail, s1 the strand, t0 the history
// index, t1 the segment, t2 the step, t3 the node, f20 the weight (saved at +24). 0x09d222a4 is
// the history shift's head, 0x09d22324 follows the sampling, 0x09d22358 / 0x09d22364 / 0x09d22378
// are the strand, segment and step heads, 0x09d223f0 the strand's last node, 0x09d22558 the
// shared alpha store (v1 the new alpha) and 0x09d2255c the shared exit.
KIT_ENTRIES(em75_class38_update, inner(0x09d222a4), resume(0x09d22324), inner(0x09d22358), inner(0x09d22364),
            inner(0x09d22378), inner(0x09d223f0), inner(0x09d22558), inner(0x09d2255c));
constexpr kit::frame_layout EM75_CLASS38_UPDATE_FRAME{UPDATE_FRAME, {{R_RA, UPDATE_RA}, {R_S0, UPDATE_S0},
                                                                     {R_S1, UPDATE_S1}, {kit::float_reg(20), 24}}};
KIT_BODY(em75_class38_update) {
  KIT_BEGIN(em75_class38_update);
  KIT_FRAME_OPEN(EM75_CLASS38_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & EM75_JOINT_TRAIL_FLAG_ENDING) != 0) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), EM75_TRAIL_END_STATE, at_sp(UPDATE_RECORD));
  } else {
    if (psp_load_u8(owner_of(reg(R_S0)) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) >= STRAND_A_OFF)
      psp_store_u8(reg(R_S0) + EM75_JOINT_TRAIL_STRAND_A_ON, 0);
    reg(R_A0) = owner_of(reg(R_S0));
    KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
    if (reg(R_V0) != 0) {
      // A trail whose set-up found no slot has none to move: the rest of the step goes on.
      if (slot_of(reg(R_S0)) != 0) {
        reg(R_A0) = owner_of(reg(R_S0));
        reg(R_A1) = slot_of(reg(R_S0)) + MANAGED_SLOT_POSITION;
        reg(R_A2) = JOINT_POINT;
        KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
      }
      reg(R_T0) = EM75_JOINT_TRAIL_HISTORY - 1;
      KIT_LABEL(0x09d222a4);
      for (; reg(R_T0) >= 1; reg(R_T0) = reg(R_T0) - 1) {
        copy_quad(strand_history(reg(R_S0), 0) + EM75_JOINT_TRAIL_POINT_SIZE * reg(R_T0), strand_history(reg(R_S0), 0) + EM75_JOINT_TRAIL_POINT_SIZE * (reg(R_T0) - 1));
        copy_quad(strand_history(reg(R_S0), 1) + EM75_JOINT_TRAIL_POINT_SIZE * reg(R_T0), strand_history(reg(R_S0), 1) + EM75_JOINT_TRAIL_POINT_SIZE * (reg(R_T0) - 1));
      }
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = strand_history(reg(R_S0), 0);
      reg(R_A2) = strand_history(reg(R_S0), 1);
      KIT_CALL(0x09d2231c, em75_class38_sample_anchors);
      reg(R_S1) = 0;
      for (; reg(R_S1) < 2; reg(R_S1) = reg(R_S1) + 1) {
        KIT_LABEL(0x09d22358);
        copy_quad(strand_nodes(reg(R_S0), reg(R_S1)), strand_history(reg(R_S0), reg(R_S1)));
        reg(R_T3) = 1;
        for (reg(R_T1) = 0; reg(R_T1) < SEGMENTS; reg(R_T1) = reg(R_T1) + 1) {
          KIT_LABEL(0x09d22364);
          reg(R_T2) = 0;
          for (; reg(R_T2) < SEGMENT_STEPS; reg(R_T2) = reg(R_T2) + 1) {
            KIT_LABEL(0x09d22378);
            guest_regs.f[20] = psp_load_float(EM75_TRAIL_CURVE_WEIGHTS + 4 * reg(R_T2));
            bezier_node(strand_history(reg(R_S0), reg(R_S1)), reg(R_T1), strand_nodes(reg(R_S0), reg(R_S1)) + EM75_JOINT_TRAIL_POINT_SIZE * reg(R_T3),
                        guest_regs.f[20]);
            reg(R_T3) = reg(R_T3) + 1;
          }
        }
        KIT_LABEL(0x09d223f0);
        copy_quad(strand_nodes(reg(R_S0), reg(R_S1)) + EM75_JOINT_TRAIL_POINT_SIZE * (EM75_JOINT_TRAIL_NODES - 1),
                  strand_history(reg(R_S0), reg(R_S1)) + EM75_JOINT_TRAIL_POINT_SIZE * (EM75_JOINT_TRAIL_HISTORY - 1));
      }
      // The fade: in by 16 up to the target while the owner's effect bit is on and it is not in
      // action (6, 7); out by 16 otherwise. An alpha already 0 is not written.
      reg(R_A0) = owner_of(reg(R_S0));
      reg(R_A1) = 6;
      reg(R_A2) = 7;
      if ((psp_load_u32(owner_of(reg(R_S0)) + GAME_ACTOR_MOTION_FLAGS) & 0x20) != 0) {
        KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
      } else {
        reg(R_V0) = 1;
      }
      reg(R_V1) = psp_load_u8(reg(R_S0) + EM75_JOINT_TRAIL_ALPHA);
      if (reg(R_V0) == 0 || reg(R_V1) != 0) {
        if (reg(R_V0) == 0) {
          const u32 target = psp_load_u8(EM75_TRAIL_TARGET_ALPHA);
          reg(R_V1) = kit::slt(reg(R_V1), kit::sub(target, ALPHA_STEP)) ? kit::add(reg(R_V1), ALPHA_STEP) : target;
        } else {
          reg(R_V1) = reg(R_V1) < ALPHA_STEP ? 0 : kit::sub(reg(R_V1), ALPHA_STEP);
        }
        KIT_LABEL(0x09d22558);
        psp_store_u8(reg(R_S0) + EM75_JOINT_TRAIL_ALPHA, reg(R_V1));
      }
    }
  }
  KIT_LABEL(0x09d2255c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d22588 em75_class38_sample_anchors: a0 the trail, a1 the new history-A entry, a2 the new
// history-B entry: joint 39 plus the two offsets turned by joint 36's rows and scaled by the
// owner's size.
constexpr kit::frame_layout EM75_CLASS38_SAMPLE_ANCHORS_FRAME{
    SAMPLE_FRAME, {{R_RA, SAMPLE_RA}, {R_S2, SAMPLE_S2}, {R_S1, SAMPLE_S1}, {R_S0, SAMPLE_S0}}};
KIT_BODY(em75_class38_sample_anchors) {
  KIT_BEGIN(em75_class38_sample_anchors);
  KIT_FRAME_OPEN(EM75_CLASS38_SAMPLE_ANCHORS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = owner_of(reg(R_S0));
  reg(R_A1) = at_sp(FRAME_SAMPLE_POINT);
  reg(R_A2) = JOINT_POINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  for (psp_store_u32(at_sp(FRAME_SAMPLE_POINT + 16), 0); psp_load_u32(at_sp(FRAME_SAMPLE_POINT + 16)) < 2;
       psp_store_u32(at_sp(FRAME_SAMPLE_POINT + 16), psp_load_u32(at_sp(FRAME_SAMPLE_POINT + 16)) + 1)) {
    reg(R_A0) = owner_of(reg(R_S0));
    reg(R_A1) = JOINT_ANCHOR;
    KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
    {
      const bool second = psp_load_u32(at_sp(FRAME_SAMPLE_POINT + 16)) != 0;
      const u32 offset = second ? EM75_TRAIL_OFFSET_B : EM75_TRAIL_OFFSET_A, out = second ? reg(R_S2) : reg(R_S1);
      const u32 m = reg(R_V0);
      const f32 s = psp_load_float(owner_of(reg(R_S0)) + GAME_ACTOR_SIZE);
      for (u32 i = 0; i < 3; ++i) {
        const f32 r = psp_load_float(m + 16 * i) * psp_load_float(offset) + psp_load_float(m + 16 * i + 4) * psp_load_float(offset + 4) +
                      psp_load_float(m + 16 * i + 8) * psp_load_float(offset + 8);
        psp_store_float(out + 4 * i, psp_load_float(at_sp(FRAME_SAMPLE_POINT) + 4 * i) + s * r);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21f78 em75_class38_queue_draw: a0 the trail. Queued in layer 7 at its slot's point only
// under the drawing record, with its owner in the area and a visible alpha.
constexpr kit::frame_layout EM75_CLASS38_QUEUE_DRAW_FRAME{
    QUEUE_FRAME, {{R_RA, QUEUE_RA}, {R_S0, QUEUE_S0}}};
KIT_BODY(em75_class38_queue_draw) {
  KIT_BEGIN(em75_class38_queue_draw);
  KIT_FRAME_OPEN(EM75_CLASS38_QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  member_pointer_copy(at_sp(QUEUE_RECORD), EM75_TRAIL_DRAW_STATE);
  reg(R_A0) = reg(R_S0) + MANAGED_OBJECT_STATE;
  reg(R_A1) = at_sp(QUEUE_RECORD);
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) == 0) {
    reg(R_A0) = owner_of(reg(R_S0));
    KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
    if (reg(R_V0) == 1 && psp_load_u8(reg(R_S0) + EM75_JOINT_TRAIL_ALPHA) != 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = TRAIL_LAYER;
      reg(R_A2) = slot_of(reg(R_S0));
      reg(R_A3) = slot_of(reg(R_S0)) + MANAGED_SLOT_POSITION;
      KIT_CALL_NOADDR(3, eboot::draw_list_insert);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21d58 em75_class38_draw: a0 the trail. Its render state, tint and alpha, then each enabled
// strand (s1; 0x09d21e24 the strand head, 0x09d21e60 the joint loop with t0 the joint, the draw's
// return 0x09d21f08 the strand tail) bent into joints 3 to 22 and drawn, then the state back.
constexpr kit::frame_layout EM75_CLASS38_DRAW_FRAME{
    DRAW_FRAME, {{R_RA, DRAW_RA}, {R_S1, DRAW_S1}, {R_S0, DRAW_S0}}};
KIT_ENTRIES(em75_class38_draw, inner(0x09d21e24), inner(0x09d21e60), resume(0x09d21f08));
KIT_BODY(em75_class38_draw) {
  KIT_BEGIN(em75_class38_draw);
  KIT_FRAME_OPEN(EM75_CLASS38_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  store_identity(at_sp(DRAW_MATRIX));
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = at_sp(DRAW_MATRIX);
  KIT_CALL_NOADDR(1, eboot::ge_load_world_matrix);
  ge_word(GE_DEPTH_MASK_ON);
  ge_word(GE_ALPHA_ANY);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u8(EM75_TRAIL_COLOUR);
  reg(R_A3) = psp_load_u8(EM75_TRAIL_COLOUR + 1);
  reg(R_T0) = psp_load_u8(EM75_TRAIL_COLOUR + 2);
  KIT_CALL_NOADDR(2, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u8(reg(R_S0) + EM75_JOINT_TRAIL_ALPHA);
  KIT_CALL_NOADDR(3, eboot::model_part_alpha_set);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x09d21e24);
    if (psp_load_u8(reg(R_S0) + EM75_JOINT_TRAIL_STRAND_A_ON + reg(R_S1)) != 0) {
      store_quad(at_sp(FRAME_DRAW_PREVIOUS), 0.0f, 0.0f, 0.0f, 0.0f);
      reg(R_T0) = 0;
      for (; reg(R_T0) < EM75_JOINT_TRAIL_NODES; reg(R_T0) = reg(R_T0) + 1) {
        KIT_LABEL(0x09d21e60);
        {
          const u32 root = psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_ROOTS) +
                           TRAIL_FIRST_JOINT * MODEL_JOINT_SIZE;
          const u32 joint = root + MODEL_JOINT_SIZE * reg(R_T0), node = strand_nodes(reg(R_S0), reg(R_S1)) + EM75_JOINT_TRAIL_POINT_SIZE * reg(R_T0);
          store_identity(joint + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL);
          for (u32 k = 0; k < 3; ++k)
            psp_store_float(joint + MODEL_JOINT_LOCAL_TRANSLATION + 4 * k,
                            psp_load_float(node + 4 * k) - psp_load_float(at_sp(FRAME_DRAW_PREVIOUS) + 4 * k));
          copy_quad(at_sp(FRAME_DRAW_PREVIOUS), node);
        }
      }
      reg(R_A0) = psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_ROOTS) +
                  TRAIL_FIRST_JOINT * MODEL_JOINT_SIZE;
      reg(R_A1) = at_sp(DRAW_MATRIX);
      reg(R_A2) = at_sp(DRAW_MATRIX);
      guest_regs.f[12] = 1.0f;
      guest_regs.f[13] = 1.0f;
      guest_regs.f[14] = 1.0f;
      KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + MODEL_JOINT_VT_WORLD_UPDATE));
      reg(R_A0) = psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_ROOTS) +
                  TRAIL_FIRST_JOINT * MODEL_JOINT_SIZE;
      KIT_CALL_NOADDR(5, eboot::model_list_walk);
      reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
      reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ANIMATOR);
      reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
      reg(R_A3) = 0;
      KIT_CALL(0x09d21f00, eboot::model_draw_posed);
    }
    reg(R_S1) = reg(R_S1) + 1;
  } while (reg(R_S1) < 2);
  ge_word(GE_DEPTH_MASK_OFF);
  ge_word(GE_ALPHA_HALF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
