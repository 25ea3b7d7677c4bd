// The level downloader against hostile or slow servers on 127.0.0.1: bounded ranges, same-host redirects,
// one deadline for the whole request, no lines for levels never fetched, clean titles.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "tests/support/test_paths.h"
#include "tests/wordstack/tools/loopback_server.h"
#include "wordstack/tools/level_table.h"
#include "wordstack/tools/word_stack_level_downloader.h"

namespace wg {
namespace {

const std::string kHeader = "level_id\tword_list\tprefix_layout\ttheme";

std::string Page(const std::string& title) {
  return "<h3>Hint: " + title + "</h3><a class=\"btn btn-outline words\">CAT</a>";
}

// Pages whose words or title must not reach a table, each with what the refusal says.
const std::vector<std::pair<std::string, std::string>>& UnfitPages() {
  static const std::vector<std::pair<std::string, std::string>> pages = {
      {"<h3>Hint: Sea</h3><a class=\"btn btn-outline words\">../../x</a>", R"(word "../../x" is not letters only)"},
      {"<h3>Hint: Sea</h3><a class=\"btn btn-outline words\"><script></a>", R"(word "<script>" is not letters only)"},
      {"<h3>Hint: Sea</h3><a class=\"btn btn-outline words\">a&amp;b</a>", R"(word "a&amp;b" is not letters only)"},
      {Page("Sea \xFF\xFE"), "the title is not valid UTF-8"},
  };
  return pages;
}

class HostileServer {
 public:
  HostileServer() {
    auto& http = _server.http;
    http.Get(R"(/stack/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      ++pages;
      res.set_content(Page("Theme " + std::string(req.matches[1])), "text/html");
    });
    http.Get(R"(/title/(\d+))", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Page(std::string("Sea\r\nLife\0!", 11)), "text/html");
    });
    // Level n answers the n-th page of UnfitPages().
    http.Get(R"(/unfit/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const auto n = static_cast<std::size_t>(std::stoi(req.matches[1]));
      res.set_content(n >= 1 && n <= UnfitPages().size() ? UnfitPages()[n - 1].first : "", "text/html");
    });
    http.Get(R"(/same/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect("/stack/" + std::string(req.matches[1]));
    });
    // The same server under another name is another host as far as a level's source goes.
    http.Get(R"(/other/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(_server.Base("localhost") + "/stack/" + std::string(req.matches[1]));
    });
    http.Get(R"(/loop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect("/loop/" + std::to_string(std::stoi(req.matches[1]) + 1));
    });
    // Each hop answers well within the read timeout; together they take longer than the whole deadline.
    http.Get(R"(/slowhop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const int hop = std::stoi(req.matches[1]);
      std::unique_lock lock(_mutex);
      _changed.wait_for(lock, std::chrono::milliseconds(150), [this] { return _stopping; });
      if (hop < 5) {
        res.set_redirect("/slowhop/" + std::to_string(hop + 1));
      } else {
        ++pages;
        res.set_content(Page("Slow"), "text/html");
      }
    });
    _server.Start();
  }
  ~HostileServer() {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _changed.notify_all();
    _server.Stop();
  }
  [[nodiscard]] std::string Base() const { return _server.Base(); }
  std::atomic<int> pages{0};

 private:
  test::LoopbackServer _server;
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _stopping = false;
};

// Sends the status line and then one header line every 20 ms, never ending the headers: each read is
// quick, so only a deadline for the whole request stops the client.
class HeaderTrickleServer {
 public:
  HeaderTrickleServer() {
    _listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(_listen, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(_listen, 4) != 0 ||
        getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "cannot listen on the loopback address";
      return;
    }
    port = ntohs(address.sin_port);
    _thread = std::thread([this] {
      const int client = accept(_listen, nullptr, nullptr);
      if (client < 0) return;
      std::unique_lock lock(_mutex);
      bool ok = send(client, "HTTP/1.1 200 OK\r\n", 17, MSG_NOSIGNAL) > 0;
      while (ok && !_stopping) {
        _changed.wait_for(lock, std::chrono::milliseconds(20), [this] { return _stopping; });
        ok = send(client, "X-Slow: yes\r\n", 13, MSG_NOSIGNAL) > 0;
      }
      close(client);
    });
  }
  ~HeaderTrickleServer() {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _changed.notify_all();
    shutdown(_listen, SHUT_RDWR);
    if (_thread.joinable()) _thread.join();
    close(_listen);
  }
  int port = 0;

 private:
  int _listen = -1;
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _stopping = false;
  std::thread _thread;
};

struct DownloaderBounds : ::testing::Test {
  HostileServer server;
  test::TempDir data;
  LogCapture log;
  WordStackLevelDownloader Downloader(const std::string& path) {
    LevelDownloaderSettings settings;
    settings.WORD_STACK_DOWNLOAD_LEVEL_URL = server.Base() + path;
    settings.dataFolder = data.Path();
    settings.limits.readTimeout = std::chrono::milliseconds(2000);
    settings.limits.totalTimeout = std::chrono::milliseconds(2000);
    return WordStackLevelDownloader(settings);
  }
  std::optional<std::string> Table() { return ReadTextFile(data / "WordStackLevels" / "Levels.tsv"); }
};

TEST_F(DownloaderBounds, RangesTooLongOrPastTheTablesEndFetchNothing) {
  auto downloader = Downloader("/stack/");
  const std::pair<int, int> refused[] = {
      {1, INT_MAX},  // the counter once wrapped past the largest int into negative levels
      {1, WordStackLevelDownloader::kMaxLevelsPerRun + 1},
      {INT_MAX, INT_MAX},
      {5000000, 5000000},  // one page once wrote five million empty lines before it
      {2, 3},
  };
  for (const auto& [from, to] : refused) {
    log.Clear();
    EXPECT_EQ(downloader.DownloadLevelInRange(LevelSource::WORD_STACK, from, to), 0) << from << ".." << to;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong input from " + std::to_string(from))) << from;
  }
  EXPECT_EQ(server.pages, 0);
  EXPECT_FALSE(Table());
  // A single page past the end is fetched but not written.
  EXPECT_FALSE(downloader.WordStackGetLevelFromSource(5000000));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "past the end"));
  EXPECT_FALSE(Table());
  // From the table's next line on, a range goes ahead.
  EXPECT_EQ(downloader.DownloadLevelInRange(LevelSource::WORD_STACK, 1, 2), 2);
  EXPECT_EQ(downloader.DownloadLevelInRange(LevelSource::WORD_STACK, 3, 3), 1);
  EXPECT_EQ(downloader.DownloadLevelInRange(LevelSource::WORD_STACK, 2, 2), 1);
  EXPECT_EQ(Table(), kHeader + "\n1\t[\"cat\"]\t\tTheme 1\n2\t[\"cat\"]\t\tTheme 2\n3\t[\"cat\"]\t\tTheme 3\n");
}

TEST_F(DownloaderBounds, RedirectsAreFollowedOnTheSameHostOnly) {
  EXPECT_TRUE(Downloader("/same/").WordStackGetLevelFromSource(1));
  EXPECT_EQ(server.pages, 1);
  struct Case {
    std::string path, why;
  };
  const Case refused[] = {{"/other/", "redirect to another host refused"}, {"/loop/", "more than 5 redirects"}};
  for (const Case& c : refused) {
    log.Clear();
    EXPECT_FALSE(Downloader(c.path).WordStackGetLevelFromSource(2)) << c.path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetLevelFromSource ERROR: " + c.why)) << c.path;
  }
  EXPECT_EQ(server.pages, 1);  // the other host's page was never asked for
  EXPECT_EQ(Table(), kHeader + "\n1\t[\"cat\"]\t\tTheme 1\n");
}

TEST_F(DownloaderBounds, OneDeadlineCoversSlowRedirectsAndSlowHeaders) {
  HttpFetchLimits limits;
  limits.readTimeout = std::chrono::milliseconds(2000);
  limits.totalTimeout = std::chrono::milliseconds(300);
  const auto hops = HttpGetText(server.Base() + "/slowhop/1", {}, limits);
  EXPECT_FALSE(hops.ok);
  EXPECT_EQ(hops.error, "no complete answer within 300 ms");
  EXPECT_TRUE(hops.body.empty());

  HeaderTrickleServer trickle;
  const auto headers = HttpGetText("http://127.0.0.1:" + std::to_string(trickle.port) + "/", {}, limits);
  EXPECT_FALSE(headers.ok);
  EXPECT_EQ(headers.error, "no complete answer within 300 ms");
}

TEST_F(DownloaderBounds, UnfitWordsAndTitlesAreRefusedWhenThePageIsRead) {
  WordStackLevelDownloader downloader = Downloader("/unfit/");
  for (std::size_t n = 1; n <= UnfitPages().size(); ++n) {
    SCOPED_TRACE(UnfitPages()[n - 1].second);
    log.Clear();
    EXPECT_FALSE(downloader.WordStackGetLevelFromSource(static_cast<int>(n)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level: " + std::to_string(n) + " " + UnfitPages()[n - 1].second));
  }
  EXPECT_FALSE(Table()) << "nothing of them was written";
  // In a range each gets the empty line that keeps the levels after it in their places.
  EXPECT_EQ(downloader.WordStackDownloadLevelInRange("1", "2"), 0);
  EXPECT_EQ(Table(), kHeader + "\n1\t\t\t\n2\t\t\t\n");
}

TEST_F(DownloaderBounds, TitlesAreWrittenAndLoggedWithoutControlCharacters) {
  EXPECT_TRUE(Downloader("/title/").WordStackGetLevelFromSource(1));
  EXPECT_EQ(Table(), kHeader + "\n1\t[\"cat\"]\t\tSea Life !\n");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "title: Sea Life ! wordCount: 1"));
}

}  // namespace
}  // namespace wg
