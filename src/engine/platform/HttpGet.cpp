#include "engine/platform/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
size_t Append(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}
}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, long timeoutSeconds) {
  GlobalInit();
  std::shared_ptr<HttpRequest> req(new HttpRequest());
  req->worker_ = std::thread([raw = req.get(), url, timeoutSeconds] { raw->Run(url, timeoutSeconds); });
  return req;
}

HttpRequest::~HttpRequest() {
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
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
      r.networkError = true;
      r.error = curl_easy_strerror(code);
    } else {
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    }
    curl_easy_cleanup(curl);
  }
  response_ = std::move(r);
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
