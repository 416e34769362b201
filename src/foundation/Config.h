#pragma once
// Build settings: the build environment and the outside links, fixed when the program is built
// (tests may change them at run time).

#include <string>

#include "data/Enums.h"

namespace Quorvel {

struct __Config {
  static Data::ENVIRONMENT env;
  static std::string instaLink;
  static std::string fbLink;
  static std::string ytLink;
  static std::string ytTutorialLink;
  static std::string appPromo1Link;
  static std::string appLink;
  static std::string storeLink;
  static std::string patchName;
  // The privacy-policy page that the pause window and the main menu open.
  static std::string privacyPolicyLink;
  // Address of the world time service; empty: none is asked.
  static std::string worldClockUrl;
};

}  // namespace Quorvel
