#include "mission/CombatWorld.h"

namespace Quorvel {

CombatWorld& CombatWorld::Get() {
  static CombatWorld world;
  return world;
}

}  // namespace Quorvel
