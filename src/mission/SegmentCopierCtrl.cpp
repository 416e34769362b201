#include "mission/SegmentCopierCtrl.h"

namespace Quorvel {

void SegmentCopierCtrl::Copy() {
  copiedIndices.clear();
  copiedTransforms.clear();
  // The section is the horizontal extent of a 2D box on this object; it joins with the physics.
}

}  // namespace Quorvel
