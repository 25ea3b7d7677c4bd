// HTTP GET through cpp-httplib with one deadline for the whole request, same-host redirects and a size limit.
#include "wordstack/tools/http_text_fetcher.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace wg {
namespace {

// Fetches one page by looping over requests, one per redirect hop, until a final answer or a
// failure. Each hop builds its own client, and a DeadlineWatch thread stops that client if the
// shared deadline passes. The response callback looks at status and headers before the body
// arrives, and the data callback collects the body under the size limit. Both end a transfer by
// returning false and leave the reason in a local variable, which the loop reads once the watch
// has been joined.
constexpr int kMaxRedirects = 5;

struct Address {
  std::string scheme, host, origin, path;  // origin: scheme://host[:port]
};

// On failure the reason goes to *error and nullopt is returned, so error must point to a string.
// The scheme test is case-sensitive: "HTTP" is refused.
std::optional<Address> SplitAddress(std::string_view url, std::string* error) {
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) {
    *error = "not an address: " + std::string(url.substr(0, 200));
    return std::nullopt;
  }
  Address a;
  a.scheme = std::string(url.substr(0, schemeEnd));
  if (a.scheme != "http" && a.scheme != "https") {
    *error = "unsupported scheme " + a.scheme.substr(0, 40);
    return std::nullopt;
  }
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
  if (a.scheme == "https") {
    *error = "https is not available in this build";
    return std::nullopt;
  }
#endif
  // The search starts after "://" so that its slashes aren't taken for the path. Without a later
  // slash, origin is the whole address and path becomes "/".
  const std::size_t pathStart = url.find('/', schemeEnd + 3);
  a.origin = std::string(url.substr(0, pathStart));
  a.path = pathStart == std::string_view::npos ? "/" : std::string(url.substr(pathStart));
  std::string_view authority = std::string_view(a.origin).substr(schemeEnd + 3);
  if (authority.empty()) {
    *error = "no host in " + std::string(url.substr(0, 200));
    return std::nullopt;
  }
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  const std::size_t colon = authority.rfind(':');
  // For "Host:8080" the host is "Host". An authority ending in ']' is a bare IPv6 literal such as
  // "[::1]", whose last colon belongs to the number and not to a port, so it is kept whole.
  a.host = std::string(authority.substr(0, authority.back() == ']' ? std::string_view::npos : colon));
  // Host names ignore case, and the redirect check compares them as plain strings. The cast to
  // unsigned char is needed because tolower is undefined for negative values.
  for (char& c : a.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a;
}

// Calls stop() on the client once the deadline has passed, until the request has returned: cpp-httplib's
// own timeouts only bound each single read, so a trickle of bytes would otherwise never end.
class DeadlineWatch {
 public:
  DeadlineWatch(httplib::Client& client, std::chrono::steady_clock::time_point deadline)
      : _thread([this, &client, deadline] {
          std::unique_lock lock(_mutex);
          // The predicate's result decides: true means Finish came first and the thread leaves
          // without touching the client, false means the deadline passed with the request still
          // open.
          if (_changed.wait_until(lock, deadline, [this] { return _done; })) return;
          _expired = true;
          // stop() is repeated every 5 ms, since one call may land before the request has opened
          // its socket. The wait releases the mutex, which lets Finish set _done.
          while (!_done) {
            client.stop();
            _changed.wait_for(lock, std::chrono::milliseconds(5), [this] { return _done; });
          }
        }) {}
  ~DeadlineWatch() { Finish(); }
  DeadlineWatch(const DeadlineWatch&) = delete;
  DeadlineWatch& operator=(const DeadlineWatch&) = delete;

  // The request has returned; true when the deadline ended it.
  bool Finish() {
    {
      std::lock_guard lock(_mutex);
      _done = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
    return _expired;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _done = false;
  bool _expired = false;
  // Must stay the last member: members are initialised in declaration order, and the thread uses
  // the mutex, the condition and both flags as soon as it starts.
  std::thread _thread;
};

template <typename Duration>
std::chrono::microseconds AtMost(Duration limit, std::chrono::steady_clock::duration remaining) {
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  // A 5000 ms limit with 1200 ms remaining gives 1200000 microseconds. A remainder under one
  // microsecond truncates to 0, so the result is raised to 1.
  return std::max(microseconds(1),
                  std::min(duration_cast<microseconds>(limit), duration_cast<microseconds>(remaining)));
}

}  // namespace

bool HttpSupportsCompression() {
#ifdef CPPHTTPLIB_ZLIB_SUPPORT
  return true;
#else
  return false;
#endif
}

HttpTextResult HttpGetText(std::string_view url, const HttpHeaders& headers, const HttpFetchLimits& limits) {
  HttpTextResult result;
  // Computed once, before the first hop, so redirects share the time instead of each getting a
  // fresh allowance.
  const auto deadline = std::chrono::steady_clock::now() + limits.totalTimeout;
  const std::string tooLong = "no complete answer within " + std::to_string(limits.totalTimeout.count()) + " ms";
  // Drops a partly received body so that a failed result can't pass for a page. The status stays
  // as last recorded.
  auto fail = [&result](std::string why) {
    result.ok = false;
    result.body.clear();
    result.error = std::move(why);
    return result;
  };
  auto address = SplitAddress(url, &result.error);
  if (!address) return result;
  const std::string firstHost = address->host;

  httplib::Headers requestHeaders;
  for (const auto& [name, value] : headers) requestHeaders.emplace(name, value);

  for (int hop = 0;; ++hop) {
    const auto remaining = deadline - std::chrono::steady_clock::now();
    if (remaining <= std::chrono::steady_clock::duration::zero()) return fail(tooLong);
    httplib::Client client(address->origin);
    if (!client.is_valid()) return fail("cannot use address " + address->origin.substr(0, 200));
    // stop() cannot cut a connect short, so that one timeout is bounded by the deadline itself; reads and
    // writes are cut by the watch.
    client.set_connection_timeout(AtMost(limits.connectTimeout, remaining));
    client.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(limits.readTimeout));
    client.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(limits.readTimeout));
    // Redirects are followed here, where the host can be checked and the deadline still holds.
    client.set_follow_location(false);

    std::string stopReason;
    std::optional<std::string> location;
    // Body bytes from an earlier hop must not be put in front of this one's or count towards its
    // limit.
    result.body.clear();
    auto onResponse = [&](const httplib::Response& response) {
      // Recorded here because returning false makes Get report a cancelled request with no
      // response object to read it from.
      result.status = response.status;
      if (response.status >= 300 && response.status < 400 && response.has_header("Location")) {
        location = response.get_header_value("Location");
        return false;  // its body is of no use
      }
      if (response.has_header("Content-Length")) {
        const std::string length = response.get_header_value("Content-Length");
        unsigned long long announced = 0;
        // A length that isn't wholly a number is ignored here; onData still enforces the limit on
        // what arrives.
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
      // The body never exceeds maxBytes, so the subtraction can't wrap. With a limit of 4194304
      // and 4194000 bytes held, a block of 400 is refused because 304 are left.
      if (length > limits.maxBytes - result.body.size()) {
        stopReason = "answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return false;
      }
      result.body.append(data, length);
      return true;
    };
    // Declared after the client, so on any exit its destructor joins the thread before the client
    // is destroyed.
    DeadlineWatch watch(client, deadline);
    const auto response = client.Get(address->path, requestHeaders, onResponse, onData);
    const bool expired = watch.Finish();
    // The second test covers a connect timeout shortened to the deadline, which can end the
    // request before the watch has marked it expired.
    if (expired || (!response && std::chrono::steady_clock::now() >= deadline)) return fail(tooLong);
    if (!stopReason.empty()) return fail(stopReason);

    // Has to come before the test of response: the callback cancelled this request on purpose, so
    // response is empty and would read as a network error.
    if (location) {
      // Hop 0 is the address asked for, so 5 redirects are followed and a sixth fails.
      if (hop == kMaxRedirects) return fail("more than " + std::to_string(kMaxRedirects) + " redirects");
      std::string next = *location;
      if (next.find("://") == std::string::npos) {
        if (next.empty() || next[0] != '/') return fail("unusable redirect to " + next.substr(0, 80));
        next = address->origin + next;
      }
      std::string error;
      auto nextAddress = SplitAddress(next, &error);
      if (!nextAddress) return fail("redirect: " + error);
      // A level from another host is not the level asked for.
      if (nextAddress->host != firstHost) return fail("redirect to another host refused: " + next.substr(0, 80));
      address = std::move(nextAddress);
      continue;
    }
    if (!response) return fail(httplib::to_string(response.error()));
    result.status = response->status;
    if (response->status < 200 || response->status >= 300) {
      return fail("HTTP status " + std::to_string(response->status));
    }
    result.ok = true;
    result.error.clear();
    return result;
  }
}

}  // namespace wg
