// One HTTP GET of a text page, bounded in time and size, for the level downloader.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wg {

struct HttpFetchLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds readTimeout{10000};   // longest silence between two reads
  std::chrono::milliseconds totalTimeout{30000};  // the whole answer
  std::size_t maxBytes = 4u << 20;                // after decompression
};

struct HttpTextResult {
  bool ok = false;
  int status = 0;
  std::string body;
  std::string error;  // what went wrong when not ok
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// True when the client can ask for compressed answers (it decodes them).
[[nodiscard]] bool HttpSupportsCompression();

// Fetches an "http://" (or, when built with TLS, "https://") address. Network errors, statuses other
// than 2xx, answers past the limits and malformed addresses give ok = false with the reason.
[[nodiscard]] HttpTextResult HttpGetText(std::string_view url, const HttpHeaders& headers,
                                         const HttpFetchLimits& limits);

}  // namespace wg
