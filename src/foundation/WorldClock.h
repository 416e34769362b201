#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"

namespace Quorvel {

using DateTime = std::chrono::sys_seconds;

// Asks an outside time service for the UTC date and time once, then advances it with the device
// clock. With no service address set, nothing is asked and the clock stays unfetched.
class WorldClock : public engine::Component {
 public:
  static engine::Ref<WorldClock> instance;
  // Address of the time service (scheme and host; the path is fixed): the environment variable
  // SKYREND_WORLD_CLOCK_URL when it is set, else the build setting. Empty: no request leaves the machine.
  static std::string ServiceAddress();
  // The device's UTC clock; tests replace it.
  static std::function<DateTime()> deviceClock;
  static constexpr const char* kPath = "/api/json/utc/now";
  static constexpr int kMaxAttempts = 10000;
  static constexpr float kRetrySeconds = 5.0f;
  static constexpr long kTimeoutSeconds = 10;
  static constexpr size_t kMaxAnswerBytes = 4096;

  bool timeFetched = false;
  DateTime timeStamp{};
  DateTime fetchedTime{};
  int attempts = 0;  // requests sent so far

  void Awake() override;
  void OnDestroy() override;
  DateTime GetWorldTime() const;

  // "currentDateTime" of an answer body as a time to the minute; nothing when the body lacks a
  // well-formed one.
  static std::optional<DateTime> ParseAnswer(const std::string& body, std::string& text);

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  engine::Routine GetRequest(std::string url);
};

}  // namespace Quorvel
