// HTTP GET through cpp-httplib with a deadline and a size limit.
#include "wordstack/tools/http_text_fetcher.h"

#include <httplib.h>

#include <charconv>

namespace wg {

bool HttpSupportsCompression() {
#ifdef CPPHTTPLIB_ZLIB_SUPPORT
  return true;
#else
  return false;
#endif
}

HttpTextResult HttpGetText(std::string_view url, const HttpHeaders& headers, const HttpFetchLimits& limits) {
  HttpTextResult result;
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) {
    result.error = "not an address: " + std::string(url);
    return result;
  }
  const std::string scheme(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") {
    result.error = "unsupported scheme " + scheme;
    return result;
  }
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
  if (scheme == "https") {
    result.error = "https is not available in this build";
    return result;
  }
#endif
  const std::size_t pathStart = url.find('/', schemeEnd + 3);
  const std::string origin(url.substr(0, pathStart));
  const std::string path = pathStart == std::string_view::npos ? "/" : std::string(url.substr(pathStart));
  if (origin.size() <= schemeEnd + 3) {
    result.error = "no host in " + std::string(url);
    return result;
  }

  httplib::Client client(origin);
  if (!client.is_valid()) {
    result.error = "cannot use address " + origin;
    return result;
  }
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  client.set_connection_timeout(duration_cast<microseconds>(limits.connectTimeout));
  client.set_read_timeout(duration_cast<microseconds>(limits.readTimeout));
  client.set_write_timeout(duration_cast<microseconds>(limits.readTimeout));
  client.set_follow_location(true);

  httplib::Headers requestHeaders;
  for (const auto& [name, value] : headers) requestHeaders.emplace(name, value);

  const auto deadline = std::chrono::steady_clock::now() + limits.totalTimeout;
  std::string stopReason;
  auto onResponse = [&](const httplib::Response& response) {
    if (response.has_header("Content-Length")) {
      const std::string length = response.get_header_value("Content-Length");
      unsigned long long announced = 0;
      const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), announced);
      // A compressed answer is measured after decoding, in onData.
      if (error == std::errc() && end == length.data() + length.size() && announced > limits.maxBytes &&
          response.get_header_value("Content-Encoding").empty()) {
        stopReason = "answer of " + length + " bytes is larger than " + std::to_string(limits.maxBytes);
        return false;
      }
    }
    return true;
  };
  auto onData = [&](const char* data, std::size_t length) {
    if (result.body.size() + length > limits.maxBytes) {
      stopReason = "answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      stopReason = "answer took longer than " + std::to_string(limits.totalTimeout.count()) + " ms";
      return false;
    }
    result.body.append(data, length);
    return true;
  };
  const auto response = client.Get(path, requestHeaders, onResponse, onData);
  if (!stopReason.empty()) {
    result.error = stopReason;
    result.body.clear();
    return result;
  }
  if (!response) {
    result.error = httplib::to_string(response.error());
    result.body.clear();
    return result;
  }
  result.status = response->status;
  if (response->status < 200 || response->status >= 300) {
    result.error = "HTTP status " + std::to_string(response->status);
    result.body.clear();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace wg
