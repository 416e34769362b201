/*
 * Resolves a font query to a file on disk. FindFontFile returns the first listed path that is a
 * regular file and asks fontconfig only when none is. FontconfigMatch accepts an answer only if
 * family, weight and scalability fit, so a substitute counts as not found.
 */
#include "engine/render/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <system_error>

#include "engine/render/Font.h"

namespace engine::Fonts {

namespace {

// A scalable font of exactly this family and weight, as fontconfig knows it; "" when none.
std::string FontconfigMatch(const std::string& family, bool bold, std::string& pattern) {
  // Filled in before any early return, so the caller's error message can name the pattern even
  // when fontconfig fails to load.
  pattern = family + (bold ? ":bold" : ":regular");
  // A configuration of its own, released again: the lookup runs at most twice a run.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) {
    FcConfigDestroy(config);
    return "";
  }
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pat, &result);
  FcPatternDestroy(pat);
  if (!match) {
    FcConfigDestroy(config);
    return "";
  }
  // A copy is needed, because the strings read below belong to match and go away with it.
  std::string file;
  FcChar8* matchedFamily = nullptr;
  FcChar8* path = nullptr;
  FcBool scalable = FcFalse;
  // Bold or heavier counts as bold and anything lighter as regular, so a semi-bold face doesn't
  // satisfy a bold query.
  int weight = 0;
  // fontconfig always offers its best substitute; only the family asked for counts.
  if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0 &&
      FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
      (weight >= FC_WEIGHT_BOLD) == bold &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  FcPatternDestroy(match);
  FcConfigDestroy(config);
  return file;
}

}  // namespace

FontQuery DefaultFontQuery(bool bold) { return FontQuery{{bold ? kDefaultBold : kDefaultRegular}, "DejaVu Sans", bold}; }

std::string FindFontFile(const FontQuery& query, std::string& error) {
  std::error_code ec;
  std::string tried;
  for (const std::string& file : query.files) {
    // Passing ec turns a filesystem error into false instead of an exception, so the search moves
    // on to the next candidate.
    if (std::filesystem::is_regular_file(file, ec)) return file;
    tried += (tried.empty() ? "" : ", ") + file;
  }
  if (!query.family.empty()) {
    std::string pattern;
    std::string file = FontconfigMatch(query.family, query.bold, pattern);
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) return file;
    tried += (tried.empty() ? "" : ", ") + ("fontconfig '" + pattern + "'");
  }
  // The error is written only on failure; on success the caller's string is left untouched.
  error = "no " + std::string(query.bold ? "bold" : "regular") + " font found (tried " +
          (tried.empty() ? "nothing" : tried) + "); install the package fonts-dejavu-core";
  return "";
}

}  // namespace engine::Fonts
