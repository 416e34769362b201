/*
 * Fetches the UTC time from a web service and keeps it running on the device clock. Awake starts a
 * coroutine that sends a request, waits for it without blocking the frame, and passes the body to
 * ParseAnswer; a network error, a bad status or a malformed body leads to another try after a
 * pause. Success records the fetched time together with the device time at that moment, and
 * GetWorldTime works from this pair. Until then it returns DateTime::min(), which callers must
 * tell apart from a real time.
 */
#include "foundation/WorldClock.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/HttpGet.h"
#include "foundation/Config.h"

namespace Quorvel {

engine::Ref<WorldClock> WorldClock::instance;
std::function<DateTime()> WorldClock::deviceClock = [] {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
};

std::string WorldClock::ServiceAddress() {
  if (const char* address = std::getenv("SKYREND_WORLD_CLOCK_URL")) return address;
  return __Config::worldClockUrl;
}

void WorldClock::Awake() {
  instance = engine::Ref<WorldClock>(this);
  const std::string address = ServiceAddress();
  if (address.empty()) {
    engine::Log::Info("world clock: no time service is set; the world time is not fetched");
    return;
  }
  StartRoutine(GetRequest(address + kPath));
}

void WorldClock::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

DateTime WorldClock::GetWorldTime() const {
  if (!timeFetched) return DateTime::min();
  // Only the device time elapsed since the fetch is added, so a constant error of the device clock
  // cancels out: fetched 12:00:00 at device time 11:57:00, asked at 11:58:30, gives 12:01:30.
  return timeStamp + (deviceClock() - fetchedTime);
}

std::optional<DateTime> WorldClock::ParseAnswer(const std::string& body, std::string& text) {
  // With exceptions turned off, bad JSON yields a discarded value, which the next check rejects
  // along with a missing or non-string field.
  auto doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("currentDateTime") || !doc["currentDateTime"].is_string())
    return std::nullopt;
  text = doc["currentDateTime"].get<std::string>();
  // Fixed positions: yyyy-mm-dd?hh:mm
  if (text.size() < 16) return std::nullopt;
  // Reads digits only, so signs and spaces fail. Separators are not checked, and seconds or a zone
  // after position 15 are ignored: "2024-05-17T09:30:45Z" gives 09:30.
  auto number = [&](size_t at, size_t len, int& out) {
    out = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi))
    return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                   std::chrono::day(static_cast<unsigned>(d))};
  // ok() rejects dates that do not exist, such as 31 April.
  if (!date.ok() || h > 23 || mi > 59) return std::nullopt;
  return std::chrono::sys_days(date) + std::chrono::hours(h) + std::chrono::minutes(mi);
}

// The address is taken by value because the coroutine outlives the temporary string that Awake
// passes in.
engine::Routine WorldClock::GetRequest(std::string url) {
  for (int counter = 0; counter < kMaxAttempts; ++counter) {
    // Success also runs through the wait at the end of the loop and leaves here on the next pass.
    if (timeFetched) co_return;
    // The answer is one short JSON object.
    auto request = engine::HttpRequest::Get(url, kTimeoutSeconds, kMaxAnswerBytes);
    ++attempts;
    engine::HttpRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    const engine::HttpResponse& r = request->response();
    if (r.networkError) {
      engine::Log::Info("world clock: " + url + ": " + r.error + "; trying again");
    } else if (r.status < 200 || r.status > 299) {
      engine::Log::Info("world clock: " + url + " answered with status " + std::to_string(r.status) + "; trying again");
    } else {
      std::string text;
      if (auto stamp = ParseAnswer(r.body, text)) {
        engine::Log::Info("world time fetched!");
        engine::Log::Info(text);
        timeFetched = true;
        timeStamp = *stamp;
        fetchedTime = deviceClock();
      } else {
        // Without a well-formed time the answer counts as a failure and is asked again.
        engine::Log::Error("world clock: the answer from " + url + " has no well-formed \"currentDateTime\"");
      }
    }
    // The request is released before the pause; neither pending nor r may be used after this.
    request.reset();
    co_await engine::WaitSeconds(kRetrySeconds);
  }
}

}  // namespace Quorvel
