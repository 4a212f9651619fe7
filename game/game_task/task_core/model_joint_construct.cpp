// The plain ModelJoint's constructor of the skeleton build: the joint's class table and its tree
// links and pose tracks cleared. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {

// 0x09ab4630 model_joint_construct: a0 = joint storage; v0 = a0.
KIT_BODY(model_joint_construct) {
  KIT_ENTER(model_joint_construct);
  const u32 joint = kit::reg(R_A0);
  psp_store_u32(joint, MODEL_JOINT_VTABLE);
  for (const u32 field : {MODEL_JOINT_SLOT0 + JOINT_POSE_TRACK, MODEL_JOINT_SLOT1 + JOINT_POSE_TRACK, MODEL_JOINT_CHILD, MODEL_JOINT_SIBLING, MODEL_JOINT_PARENT})
    psp_store_u32(joint + field, 0);
  kit::reg(R_V0) = joint;
  KIT_RETURN();
}

}  // namespace game::game_task
