/*
 * Holds the process's single Clocks, whose pointers start out null.
 */
#include "engine/time/Clocks.h"

namespace engine {

Clocks& Clocks::Current() {
  static Clocks clocks;
  return clocks;
}

}  // namespace engine
