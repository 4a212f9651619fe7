// The partner's two body reference points: midpoints of skeleton joints as they stand when the
// frame update reaches them. Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/companion/partner_character.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 MIDPOINTS_FRAME = 80;      // the guest's temporaries

// The midpoint of joints a and b into the quad at `to`; its fourth word carries nothing.
void store_midpoint(u32 to, u32 joints, u32 a, u32 b) {
  for (u32 i = 0; i < 12; i += 4) {
    const f32 pa = psp_load_float(joints + MODEL_JOINT_SIZE * a + MODEL_JOINT_WORLD_POSITION + i);
    const f32 pb = psp_load_float(joints + MODEL_JOINT_SIZE * b + MODEL_JOINT_WORLD_POSITION + i);
    psp_store_float(to + i, (pa + pb) * 0.5f);
  }
  psp_store_u32(to + 12, 0);
}

}  // namespace

// 0x09a828f0 partner_update_joint_midpoints: a0 = the record; a leaf with an 80-byte frame.
constexpr kit::frame_layout PARTNER_UPDATE_JOINT_MIDPOINTS_FRAME{MIDPOINTS_FRAME, {}};
KIT_BODY(partner_update_joint_midpoints) {
  KIT_ENTER(partner_update_joint_midpoints);
  KIT_FRAME_OPEN(PARTNER_UPDATE_JOINT_MIDPOINTS_FRAME);
  const u32 record = reg(R_A0), joints = psp_load_u32(record + PLAYER_CHARACTER_JOINTS);
  store_midpoint(record + PLAYER_CHARACTER_UPPER_MIDPOINT, joints, 13, 15);
  store_midpoint(record + PLAYER_CHARACTER_LOWER_MIDPOINT, joints, 4, 7);
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
