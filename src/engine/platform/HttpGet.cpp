/*
 * Runs one HTTP GET with libcurl on its own thread and collects the answer in memory. The worker
 * fills a local response, moves it into the request and only then raises the done flag with
 * release order, so a reader that sees the flag also sees the finished response. Cancelling goes
 * the other way: the destructor sets a flag that curl's progress callback reads, then joins the
 * worker.
 */
#include "engine/platform/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
struct Body {
  std::string* text;
  size_t limit;
  bool tooLong = false;
};
size_t Append(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  // A chunk that would pass the limit is refused whole: with a limit of 10 and 8 bytes held, 2
  // more are taken but 3 are not.
  if (body->text->size() + size * count > body->limit) {
    body->tooLong = true;
    return 0;  // ends the transfer
  }
  body->text->append(data, size * count);
  return size * count;
}
// Called by curl at least once a second; a non-zero answer aborts the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load(std::memory_order_acquire) ? 1 : 0;
}
}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, long timeoutSeconds, size_t maxBodyBytes) {
  GlobalInit();
  std::shared_ptr<HttpRequest> req(new HttpRequest());
  req->maxBody_ = maxBodyBytes;
  // The worker gets a plain pointer: a shared one would keep the request alive, so dropping it
  // could not cancel the transfer. The join in the destructor keeps the pointer valid.
  req->worker_ = std::thread([raw = req.get(), url, timeoutSeconds] { raw->Run(url, timeoutSeconds); });
  return req;
}

HttpRequest::~HttpRequest() {
  cancelled_.store(true, std::memory_order_release);
  if (worker_.joinable()) worker_.join();
}

void HttpRequest::Run(std::string url, long timeoutSeconds) {
  HttpResponse r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.networkError = true;
    r.error = "cannot start a request";
  } else {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    // Keeps curl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSeconds, 5L));
    Body body{&r.body, maxBody_};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Progress callbacks are off by default; without this line cancelling would never reach the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled_);
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
      r.networkError = true;
      // A refused chunk shows up in curl as a plain write error, so the flag set by Append picks
      // the real reason.
      r.error = body.tooLong ? "the answer is longer than " + std::to_string(maxBody_) + " bytes"
                             : std::string(curl_easy_strerror(code));
      if (body.tooLong) r.body.clear();
    } else {
      // An HTTP error such as 404 still arrives here, as a status and not as a network error.
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    }
    curl_easy_cleanup(curl);
  }
  response_ = std::move(r);
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
