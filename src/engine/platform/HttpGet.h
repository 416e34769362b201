#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

struct HttpResponse {
  bool networkError = false;  // no answer at all (refused, unreachable, timed out)
  long status = 0;            // the HTTP status when an answer came
  std::string body;
  std::string error;  // what failed, for the log
};

// One HTTP GET on a worker thread; the main thread polls isDone() (a routine waits on it). An
// answer longer than `maxBodyBytes` is cut off and counts as a network error. Dropping the
// request cancels it: the destructor waits at most about a second for the worker.
class HttpRequest {
 public:
  static constexpr size_t kDefaultMaxBody = 1 << 20;
  static std::shared_ptr<HttpRequest> Get(const std::string& url, long timeoutSeconds = 10,
                                          size_t maxBodyBytes = kDefaultMaxBody);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Valid once isDone() is true.
  const HttpResponse& response() const { return response_; }

 private:
  HttpRequest() = default;
  void Run(std::string url, long timeoutSeconds);
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  size_t maxBody_ = kDefaultMaxBody;
  HttpResponse response_;
  std::thread worker_;
};

}  // namespace engine
