#pragma once
// Defaults of the build settings. CMake reads this file for the defaults of its cache settings
// (SKYREND_ENV, SKYREND_INSTA_LINK ...) and passes the chosen values back as these same macros, so
// the values live here and only here. The outside links are empty until a build sets them: a button
// whose link is empty is hidden.

#ifndef SKYREND_ENV_DEFAULT
#define SKYREND_ENV_DEFAULT "PRODUCTION"
#endif
#ifndef SKYREND_INSTA_LINK_DEFAULT
#define SKYREND_INSTA_LINK_DEFAULT ""
#endif
#ifndef SKYREND_FB_LINK_DEFAULT
#define SKYREND_FB_LINK_DEFAULT ""
#endif
#ifndef SKYREND_YT_LINK_DEFAULT
#define SKYREND_YT_LINK_DEFAULT ""
#endif
#ifndef SKYREND_YT_TUTORIAL_LINK_DEFAULT
#define SKYREND_YT_TUTORIAL_LINK_DEFAULT ""
#endif
#ifndef SKYREND_APP_PROMO1_LINK_DEFAULT
#define SKYREND_APP_PROMO1_LINK_DEFAULT ""
#endif
#ifndef SKYREND_APP_LINK_DEFAULT
#define SKYREND_APP_LINK_DEFAULT ""
#endif
#ifndef SKYREND_STORE_LINK_DEFAULT
#define SKYREND_STORE_LINK_DEFAULT ""
#endif
#ifndef SKYREND_PRIVACY_POLICY_LINK_DEFAULT
#define SKYREND_PRIVACY_POLICY_LINK_DEFAULT ""
#endif
#ifndef SKYREND_PATCH_NAME_DEFAULT
#define SKYREND_PATCH_NAME_DEFAULT "0.1.0"
#endif
// The world time service (scheme, host and port; the path is the clock's own). Empty: the clock
// never asks. The environment variable SKYREND_WORLD_CLOCK_URL overrides it at run time.
#ifndef SKYREND_WORLD_CLOCK_URL_DEFAULT
#define SKYREND_WORLD_CLOCK_URL_DEFAULT ""
#endif
// Advertising unit identifiers of the three kinds, and the test devices (comma-separated) that
// only ever get test advertisements.
#ifndef SKYREND_AD_INTERSTITIAL_ID_DEFAULT
#define SKYREND_AD_INTERSTITIAL_ID_DEFAULT "house-interstitial"
#endif
#ifndef SKYREND_AD_REWARDED_ID_DEFAULT
#define SKYREND_AD_REWARDED_ID_DEFAULT "house-rewarded"
#endif
#ifndef SKYREND_AD_BANNER_ID_DEFAULT
#define SKYREND_AD_BANNER_ID_DEFAULT "house-banner"
#endif
#ifndef SKYREND_AD_TEST_DEVICES_DEFAULT
#define SKYREND_AD_TEST_DEVICES_DEFAULT "desktop-test-device-1,desktop-test-device-2"
#endif
