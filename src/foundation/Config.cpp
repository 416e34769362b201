/*
 * Gives the build settings their storage and starts each from its macro in ConfigDefaults.h.
 */
#include "foundation/Config.h"

#include "foundation/ConfigDefaults.h"

namespace Quorvel {

namespace {
constexpr auto kBuildEnvironment = Data::FromString<Data::ENVIRONMENT>(SKYREND_ENV_DEFAULT);
// A misspelt environment name stops the build here, so the dereference below has a value.
static_assert(kBuildEnvironment.has_value(), "SKYREND_ENV must be PRODUCTION, DEVELOPMENT or VIDEO_RECORDING");
}  // namespace

Data::ENVIRONMENT __Config::env = *kBuildEnvironment;
// These strings may be constructed at program start, so static objects in other source files must
// not read them in their own initialisers.
std::string __Config::instaLink = SKYREND_INSTA_LINK_DEFAULT;
std::string __Config::fbLink = SKYREND_FB_LINK_DEFAULT;
std::string __Config::ytLink = SKYREND_YT_LINK_DEFAULT;
std::string __Config::ytTutorialLink = SKYREND_YT_TUTORIAL_LINK_DEFAULT;
std::string __Config::appPromo1Link = SKYREND_APP_PROMO1_LINK_DEFAULT;
std::string __Config::appLink = SKYREND_APP_LINK_DEFAULT;
std::string __Config::storeLink = SKYREND_STORE_LINK_DEFAULT;
std::string __Config::patchName = SKYREND_PATCH_NAME_DEFAULT;
std::string __Config::privacyPolicyLink = SKYREND_PRIVACY_POLICY_LINK_DEFAULT;
std::string __Config::worldClockUrl = SKYREND_WORLD_CLOCK_URL_DEFAULT;

}  // namespace Quorvel
