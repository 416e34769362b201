/*
 * Turns parsed JSON items into typed game records. A SetData that takes an item stores its id and
 * a pointer to its "data" object, then reads fields by section and short key, with a default for
 * what is absent. References, which are objects keyed by an item id, go through shared helpers
 * that can fail; the fault goes to the ReadContext and false travels up. Fields read before a
 * failure keep their new values, so a failed record may be half filled. The stored pointer leads
 * into the document, which must outlive its use.
 */
#include "data/Data.h"

#include <nlohmann/json.hpp>

#include "data/Utils.h"
#include "engine/core/Log.h"

namespace Quorvel::Data {

namespace {

// Texts marked so in the document use "%" for a space.
std::string Spaced(const std::string& text) { return Utils::Replace(text, '%', ' '); }

// Keeps "no text" and "empty text" apart: both pass through unchanged.
std::optional<std::string> SpacedUnlessEmpty(std::optional<std::string> text) {
  if (text && !text->empty()) *text = Spaced(*text);
  return text;
}

// A borrowed view of one reference: the key and both pointers lead into the JSON document, so it
// is valid only while that document stays alive and unchanged.
struct Reference {
  std::string_view key;
  const Json* value = nullptr;
  const Json* node = nullptr;  // the reference object itself
};

// A reference is an object whose first key is an item id. `owner` is the node reported when
// `node` is not an object at all.
bool ReadReference(const Json& node, const Json& owner, ReadContext& ctx, bool valueMustBeNumber,
                   Reference& out) {
  if (!node.is_object()) {
    return ctx.Fail(owner, "a reference must be an object whose key is an item id");
  }
  const auto& entries = node.get_ref<const Json::object_t&>();
  if (entries.empty()) return ctx.Fail(node, "a reference needs a key (an item id)");
  // The object keeps its keys in document order, so front() is the first one written, and further
  // keys are ignored: {"7": 250, "9": 1} reads as key "7" with value 250.
  const auto& [key, value] = entries.front();
  if (valueMustBeNumber && !value.is_number()) {
    return ctx.Fail(node, "the value of reference \"" + key + "\" must be a number");
  }
  out = Reference{key, &value, &node};
  return true;
}

// The reference stored at data[section][key]; `out` stays empty when there is none.
bool GetReference(const Json* data, std::string_view section, std::string_view key, ReadContext& ctx,
                  std::optional<Reference>& out) {
  out.reset();
  const Json* node = Utils::GetObject(data, {section, key}, nullptr);
  // A missing node and a JSON null both count as no reference, which is a success; false is kept
  // for a malformed one.
  if (node == nullptr || node->is_null()) return true;
  Reference ref;
  // The section exists at this point, since a node was found inside it, so its lookup can be
  // dereferenced.
  if (!ReadReference(*node, *Utils::GetObject(data, {section}, data), ctx, true, ref)) return false;
  out = ref;
  return true;
}

// Calls `each(reference)` for every reference of the list at data[section][key], in order; stops
// at the first malformed entry or when `each` answers false.
template <class F>
bool ForEachReference(const Json* data, std::string_view section, std::string_view key, ReadContext& ctx,
                      bool valueMustBeNumber, F&& each) {
  const Json* node = Utils::GetObject(data, {section, key}, nullptr);
  // A missing or null list counts as an empty one: `each` is not called and the read succeeds.
  if (node == nullptr || node->is_null()) return true;
  if (!node->is_array()) {
    return ctx.Fail(*Utils::GetObject(data, {section}, data),
                    "\"" + std::string(key) + "\" must be a list of references");
  }
  for (const Json& entry : *node) {
    Reference ref;
    // Entries ahead of a malformed one have already reached `each`, so the caller's map or list
    // may be partly filled when this returns false.
    if (!ReadReference(entry, *node, ctx, valueMustBeNumber, ref)) return false;
    if (!each(ref)) return false;
  }
  return true;
}

// Key of a reference converted with the logging conversion, placed at the reference.
int KeyAsInt(const Reference& ref, const ReadContext& ctx) {
  return Utils::ParseStringToInt(ref.key, ctx.Where(*ref.node));
}

// A map from id (logging conversion) to float; a repeated id is malformed.
bool ReadAbilityMap(const Json* data, std::string_view key, ReadContext& ctx, IdMap<float>& out) {
  return ForEachReference(data, "C", key, ctx, true, [&](const Reference& ref) {
    const int id = KeyAsInt(ref, ctx);
    // Insert refuses an id that is already present. The comparison is on the converted id, not on
    // the text of the key.
    if (!out.Insert(id, Utils::NumberAsFloat(*ref.value))) {
      return ctx.Fail(*ref.node, "ability " + std::to_string(id) + " appears twice in \"" +
                                     std::string(key) + "\"");
    }
    return true;
  });
}

// The first key as a whole number, or `def` without a reference or with a key that is not one.
bool ReadLinkedId(const Json* data, std::string_view key, ReadContext& ctx, int& out) {
  std::optional<Reference> ref;
  if (!GetReference(data, "C", key, ctx, ref)) return false;
  int id = 0;
  // `out` is written only when the key converts, so callers set their default, -1, before the
  // call. A key that is not a whole number is no failure.
  if (ref && Utils::TryParseInt(ref->key, id)) out = id;
  return true;
}

// Replaces the whole cost: {"3": 250} becomes type 3 with cost 250. With a key that is not a whole
// number the type is 0 and the amount stays that of a default CostData, whatever the value says.
void SetCost(const Reference& ref, CostData& cost) {
  cost = CostData();
  int type = 0;
  if (Utils::TryParseInt(ref.key, type)) {
    cost.costType = type;
    cost.cost = Utils::TruncateToInt(Utils::NumberAsFloat(*ref.value));
  } else {
    cost.costType = 0;
  }
}

bool ReadCost(const Json* data, std::string_view key, ReadContext& ctx, CostData& cost) {
  std::optional<Reference> ref;
  if (!GetReference(data, "C", key, ctx, ref)) return false;
  // The reset happens without a reference too, so a record that is read again does not keep its
  // earlier price.
  cost = CostData();
  if (ref) SetCost(*ref, cost);
  return true;
}

// Runs `read` with the caller's context, or with one of its own whose fault is logged.
template <class F>
bool WithContext(ReadContext* given, F&& read) {
  // A given context holds the fault for its owner to report, so nothing is logged here. The local
  // one disappears on return, so its fault has to be logged before that.
  if (given) return read(*given);
  ReadContext own;
  const bool ok = read(own);
  if (!ok) engine::Log::Error(own.fault());
  return ok;
}

using Utils::GetBool;
using Utils::GetFloat;
using Utils::GetInt;
using Utils::GetString;

}  // namespace

bool CostData::SetData(const Json* reference, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    *this = CostData();
    // No reference at all is valid and leaves the default cost.
    if (reference == nullptr || reference->is_null()) return true;
    Reference ref;
    if (!ReadReference(*reference, *reference, c, true, ref)) return false;
    SetCost(ref, *this);
    return true;
  });
}

// Has to run before any field is read, because the reads go through the `data` pointer set here.
// That pointer is null when the item has no "data" object.
void ItemRecord::SetHeader(const Json& item) {
  itemId = GetInt(item, {"id"}, 0);
  data = Utils::GetObject(&item, {"data"}, nullptr);
}

bool SceneItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    SetHeader(item);
    attackRange = GetFloat(data, {"A", "ar"}, 0);
    attackRangeMax = GetFloat(data, {"A", "armx"}, 0);
    fov = GetFloat(data, {"A", "fov"}, 10);
    hitTime = GetFloat(data, {"A", "ht"}, -1);
    throwAnInchBeforeAngle = GetFloat(data, {"A", "taiba"}, 0);
    rotationEffort = GetFloat(data, {"A", "re"}, 0.1f);
    analyticsEventName = GetString(data, {"AN", "aen"}, std::nullopt);
    hitPoints = GetInt(data, {"A", "hp"}, 0);
    hitPointsMax = GetInt(data, {"A", "hpmx"}, 0);
    splashAttackRadius = GetFloat(data, {"A", "sar"}, 0);
    name = Spaced(GetString(data, {"C", "n"}, ""));
    description = Spaced(GetString(data, {"C", "dsc"}, ""));
    healthPoints = GetInt(data, {"C", "h"}, 0);
    healthPointsMax = GetInt(data, {"C", "hmx"}, 0);
    thumb = GetString(data, {"C", "th"}, "");
    // Stays 0 without a reference or when its key is not a whole number. The key is only tested,
    // not stored: {"1": 50} gives a reward of 50.
    rewardOnDestroy = 0;
    std::optional<Reference> reward;
    if (!GetReference(data, "C", "rod", c, reward)) return false;
    int resource = 0;
    if (reward && Utils::TryParseInt(reward->key, resource)) {
      rewardOnDestroy = Utils::TruncateToInt(Utils::NumberAsFloat(*reward->value));
    }
    excludeSplashAttack = GetBool(data, {"C", "esa"}, false);
    return true;
  });
}

bool BulletOrMissileItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext&) {
    SetHeader(item);
    hitPoints = GetInt(data, {"C", "hp"}, 0);
    // Distance and speed are read with the int reader and then widened to float, unlike the splash
    // radius below.
    maxTravelDistance = static_cast<float>(GetInt(data, {"C", "mxtd"}, 0));
    speed = static_cast<float>(GetInt(data, {"C", "spd"}, 0));
    splashAttackRadius = GetFloat(data, {"C", "sar"}, 0);
    explosionFX = GetString(data, {"C", "efx"}, std::nullopt);
    fireSound = GetString(data, {"C", "fs"}, std::nullopt);
    explosionSound = GetString(data, {"C", "es"}, std::nullopt);
    isPlayerMissileItem = GetBool(data, {"C", "ipi"}, false);
    isHomingMissile = GetBool(data, {"C", "ihm"}, false);
    return true;
  });
}

bool AirplaneItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    SetHeader(item);
    name = SpacedUnlessEmpty(GetString(data, {"C", "n"}, std::nullopt));
    descriptions = GetString(data, {"C", "dsc"}, std::nullopt);
    // Must be emptied first: ReadAbilityMap treats an id already in the map as a repeat, so a
    // second read into the same record would fail on its own earlier entries.
    defaultAbilities = {};
    if (!ReadAbilityMap(data, "dab", c, defaultAbilities)) return false;
    if (!ReadCost(data, "c", c, cost)) return false;
    unlockWeek = GetInt(data, {"C", "uw"}, -1);
    linkedShopId = -1;
    if (!ReadLinkedId(data, "lsi", c, linkedShopId)) return false;
    isPurchasable = GetBool(data, {"C", "ip"}, false);
    return true;
  });
}

float AirplaneItemData::GetDefaultAbilityValue(int abilityId) const {
  const float* value = defaultAbilities.Find(abilityId);
  // An ability that is not listed gives 0, the same answer as one listed with the value 0.
  return value ? *value : 0.0f;
}

bool PlanePartDamageableData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    SetHeader(item);
    name = Spaced(GetString(data, {"C", "n"}, ""));
    health = GetInt(data, {"C", "h"}, 0);
    linkedUpgradableItemId = -1;
    return ReadLinkedId(data, "lut", c, linkedUpgradableItemId);
  });
}

bool UpgradableTypeData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    SetHeader(item);
    name = SpacedUnlessEmpty(GetString(data, {"C", "n"}, std::nullopt));
    description = Spaced(GetString(data, {"C", "dsc"}, ""));
    thumb = Spaced(GetString(data, {"C", "th"}, ""));
    affectAbilityOnUpgrade = {};
    // The texts of the levels are not read from the item but come through AddData. SetData clears
    // them and the count, so it has to run before the first AddData.
    thumbs.reset();
    descriptions.reset();
    levelsCount = 0;
    return ReadAbilityMap(data, "aaou", c, affectAbilityOnUpgrade);
  });
}

// Appends one level. Both lists and levelsCount grow together, so the entry of level n sits at
// index n - 1 in each list.
void UpgradableTypeData::AddData(std::string levelThumb, std::string levelDescription) {
  if (!thumbs) thumbs.emplace();
  if (!descriptions) descriptions.emplace();
  thumbs->push_back(std::move(levelThumb));
  descriptions->push_back(std::move(levelDescription));
  ++levelsCount;
}

namespace {
// Levels count from 1: with three entries, levels 1 to 3 map to indexes 0 to 2, and 0 or 4 gives
// null. The test for level < 1 is needed because 0 would pass the size test and then wrap to a
// huge index. The pointer leads into the list, so a later AddData may invalidate it.
const std::string* LevelEntry(const std::optional<std::vector<std::string>>& list, int level) {
  if (!list || level < 1 || static_cast<std::size_t>(level) > list->size()) return nullptr;
  return &(*list)[static_cast<std::size_t>(level - 1)];
}
}  // namespace

const std::string* UpgradableTypeData::GetThumb(int level) const { return LevelEntry(thumbs, level); }

const std::string* UpgradableTypeData::GetDescription(int level) const {
  return LevelEntry(descriptions, level);
}

float UpgradableTypeData::GetAffectAbilityOnUpgrade(int abilityId) const {
  const float* value = affectAbilityOnUpgrade.Find(abilityId);
  return value ? *value : 0.0f;
}

// Builds the id by joining the decimal digits of the three numbers: airplane 2, type 13 and level
// 4 give "2134", so id 2134. If the joined text does not convert to an int, itemId becomes 0 and
// the other fields keep their old values.
bool UpgradableItemData::SetData(int airplane, int type, int levelNumber, int price) {
  const std::string joined = std::to_string(airplane) + std::to_string(type) + std::to_string(levelNumber);
  int id = 0;
  if (!Utils::TryParseInt(joined, id)) {
    itemId = 0;
    return false;
  }
  itemId = id;
  level = levelNumber;
  linkedAirplane = airplane;
  upgradableType = type;
  // The price of an upgrade is in coins whatever the airplane or type.
  cost = CostData(static_cast<int>(ResourceItemIDs::COIN), price);
  return true;
}

bool ResourceItemData::SetData(const Json& item, ReadContext* ctx) {
  // The context is unused because no field here is a reference or required: what is absent takes
  // its default and the read reports success.
  return WithContext(ctx, [&](ReadContext&) {
    SetHeader(item);
    name = Spaced(GetString(data, {"C", "n"}, ""));
    thumb = Spaced(GetString(data, {"C", "th"}, ""));
    initialCount = GetInt(data, {"C", "inc"}, 0);
    max = GetInt(data, {"C", "mx"}, 0);
    return true;
  });
}

bool BoosterItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext&) {
    SetHeader(item);
    name = Spaced(GetString(data, {"C", "n"}, ""));
    thumb = Spaced(GetString(data, {"C", "th"}, ""));
    initialCount = GetInt(data, {"C", "inc"}, 0);
    duration = GetFloat(data, {"C", "dur"}, 0);
    return true;
  });
}

// Item 4 gives "booster_4", so itemId must be set before the key is asked for.
std::string BoosterItemData::GetKey() const { return "booster_" + std::to_string(itemId); }

bool ShopItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    SetHeader(item);
    name = Spaced(GetString(data, {"C", "n"}, ""));
    description = Spaced(GetString(data, {"C", "dsc"}, ""));
    thumb = GetString(data, {"C", "th"}, "");
    discount = GetInt(data, {"C", "disc"}, -1);
    rewards = {};
    const bool rewardsOk = ForEachReference(data, "C", "r", c, true, [&](const Reference& ref) {
      int resource = 0;
      // A key that is not a whole number is skipped without a fault. Assign is used instead of
      // Insert, so a repeated resource is not a fault either, unlike in the ability maps.
      if (Utils::TryParseInt(ref.key, resource)) {
        rewards.Assign(resource, Utils::TruncateToInt(Utils::NumberAsFloat(*ref.value)));
      }
      return true;
    });
    if (!rewardsOk) return false;
    rewardsBooster = {};
    const bool boostersOk = ForEachReference(data, "C", "rb", c, true, [&](const Reference& ref) {
      // Booster keys use the logging conversion, and its result is stored without a further test.
      rewardsBooster.Assign(KeyAsInt(ref, c), Utils::TruncateToInt(Utils::NumberAsFloat(*ref.value)));
      return true;
    });
    if (!boostersOk) return false;
    if (!ReadCost(data, "c", c, cost)) return false;
    analyticsEventName = GetString(data, {"AN", "aen"}, std::nullopt);
    linkedAchievements.clear();
    // Only the keys matter here, so the values need not be numbers. Achievements keep the order of
    // the list, repeats included.
    const bool achievementsOk = ForEachReference(data, "C", "la", c, false, [&](const Reference& ref) {
      linkedAchievements.push_back(KeyAsInt(ref, c));
      return true;
    });
    if (!achievementsOk) return false;
    templateName = GetString(data, {"C", "pn"}, std::nullopt);
    return true;
  });
}

bool MarketItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    SetHeader(item);
    items = {};
    std::vector<bool> taken;
    const Json* list = Utils::GetObject(data, {"C", "il"}, nullptr);
    // The length is needed before the walk, since valid positions run from 0 to count - 1.
    // Something other than a list counts as 0 here and is refused by ForEachReference.
    const std::size_t count = list && list->is_array() ? list->size() : 0;
    taken.assign(count, false);
    const bool ok = ForEachReference(data, "C", "il", c, true, [&](const Reference& ref) {
      const int position = Utils::TruncateToInt(Utils::NumberAsFloat(*ref.value));
      // Stored before its position is checked, so an offer with a position out of range still
      // counts in items.size(); GetItems leaves it out.
      items.Assign(KeyAsInt(ref, c), position);
      // The list shows offers by position, so a gap or a clash would hide an offer.
      if (position < 0 || static_cast<std::size_t>(position) >= count || taken[static_cast<std::size_t>(position)]) {
        // A bad position is logged but does not fail the record, and the remaining offers are
        // still read. count is at least 1 here because an entry is being visited, so count - 1
        // cannot wrap.
        const std::string where = c.Where(*ref.node);
        engine::Log::Error((where.empty() ? "" : where + ": ") + "offer \"" + std::string(ref.key) +
                           "\" has position " + std::to_string(position) + ", outside 0.." +
                           std::to_string(count - 1) + " or already taken; it will not be shown");
      } else {
        taken[static_cast<std::size_t>(position)] = true;
      }
      return true;
    });
    if (!ok) return false;
    name = Spaced(GetString(data, {"C", "n"}, ""));
    thumb = GetString(data, {"C", "th"}, "");
    return true;
  });
}

std::vector<int> MarketItemData::GetItems() const {
  // Slots that no offer claims keep -1, which callers must expect. Offers 5 at position 0, 8 at
  // position 7 and 9 at position 1 give {5, 9, -1}.
  std::vector<int> ordered(items.size(), -1);
  for (const auto& [offer, position] : items) {
    // The sign is tested before the cast, which would turn a negative position into a huge index.
    if (position >= 0 && static_cast<std::size_t>(position) < ordered.size()) {
      ordered[static_cast<std::size_t>(position)] = offer;
    }
  }
  return ordered;
}

bool AbilityItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext& c) {
    SetHeader(item);
    auto text = GetString(data, {"C", "n"}, std::nullopt);
    // Only a missing name is refused; an empty one passes. The fault is placed at the "data"
    // object, or at the item when there is none.
    if (!text) return c.Fail(data ? *data : item, "an ability needs a name (\"n\" in \"C\")");
    name = Spaced(*text);
    icon = Spaced(GetString(data, {"C", "ico"}, ""));
    return true;
  });
}

bool AchievementItemData::SetData(const Json& item, ReadContext* ctx) {
  return WithContext(ctx, [&](ReadContext&) {
    SetHeader(item);
    // Stays unset when absent, and a "%" in the text is kept as written.
    name = GetString(data, {"C", "n"}, std::nullopt);
    return true;
  });
}

}  // namespace Quorvel::Data
