// The level downloader against a page server on 127.0.0.1.
#include "wordstack/tools/word_stack_level_downloader.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "tests/support/test_paths.h"
#include "tests/wordstack/tools/loopback_server.h"

namespace wg {
namespace {

const std::string kHeader = "level_id\tword_list\tprefix_layout\ttheme";

// The title holds an HTML entity and the words are in mixed case, because the table is expected to
// hold a plain "&" and lower-case words for this source.
std::string StackPage(int level) {
  return "<html><h3>Hint: Theme " + std::to_string(level) +
         " &amp; more</h3>"
         "<a class=\"btn btn-outline words\">CAT</a><a class=\"btn btn-outline words\">Dog</a></html>";
}

// The spaces bring the page above 3000 bytes, which still fits under the 4000 byte limit the
// fixture sets.
std::string CrushPage(int level) {
  return "<p><b>Word Crush Level " + std::to_string(level) +
         " Answers with hint: Sea</b></p>"
         "<div class=\"soc_panel soc_panel_blue text-center\">Wave, Sand</div>" +
         std::string(3000, ' ');
}

// Handlers run on the server's own threads while the test runs on another, so the counter is
// atomic and the header strings are written under the mutex. A test reads those strings only after
// the download call has returned.
class PageServer {
 public:
  PageServer() {
    _server.http.Get(R"(/stack/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      // Counted before the level is looked at, so a request answered with an error counts too.
      ++requests;
      const int level = std::stoi(req.matches[1]);
      if (level == 2) {
        res.status = 404;
        res.set_content("gone", "text/plain");
      } else if (level == 4) {
        res.set_content("<html>maintenance</html>", "text/html");
      } else if (level == 5) {
        // 5000 bytes against a limit of 4000, so the client must give up on size before it looks
        // at the content.
        res.set_content(std::string(5000, 'x'), "text/html");
      } else if (level == 6) {
        // The wait below gives this lock up while it sleeps, which lets the destructor take it to
        // set the flag.
        std::unique_lock lock(_mutex);
        // Held until the test has seen the client give up (bounded, so the server always stops).
        _released.wait_for(lock, std::chrono::seconds(10), [this] { return _release; });
        res.set_content(StackPage(level), "text/html");
      } else {
        res.set_content(StackPage(level), "text/html");
      }
    });
    _server.http.Get(R"(/crush/(\d+)/answers)", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      {
        std::lock_guard lock(_mutex);
        lastAccept = req.get_header_value("Accept");
        lastAgent = req.get_header_value("User-Agent");
        lastEncoding = req.get_header_value("Accept-Encoding");
      }
      res.set_content(CrushPage(std::stoi(req.matches[1])), "text/html");
    });
    // Both routes must be in place before the server starts, and the port is known only once it
    // has been bound.
    _server.Start();
    port = _server.port;
  }
  // The flag is set under the lock so that a handler between its check and its sleep cannot miss
  // the wake-up. Stopping comes last, because the server waits for running handlers and a held
  // level 6 could otherwise delay it by up to ten seconds.
  ~PageServer() {
    {
      std::lock_guard lock(_mutex);
      _release = true;
    }
    _released.notify_all();
    _server.Stop();
  }
  [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

  int port = 0;
  std::atomic<int> requests{0};
  std::string lastAccept, lastAgent, lastEncoding;

 private:
  // Declared before the mutex and the condition variable, so it is destroyed after them. The
  // explicit Stop in the destructor is what ends the handlers while both still exist.
  test::LoopbackServer _server;
  std::mutex _mutex;
  std::condition_variable _released;
  bool _release = false;
};

struct DownloaderFixture : ::testing::Test {
  PageServer server;
  test::TempDir data;
  LevelDownloaderSettings Settings() {
    LevelDownloaderSettings settings;
    // This address has no placeholder and gets the level appended, "/stack/" becoming "/stack/3",
    // while the other source puts the level where "{0}" stands.
    settings.WORD_STACK_DOWNLOAD_LEVEL_URL = server.Base() + "/stack/";
    settings.WORD_CRUSH_DOWNLOAD_LEVEL_URL = server.Base() + "/crush/{0}/answers";
    settings.dataFolder = data.Path();
    // Far shorter than the server's hold on level 6, so that request runs into the timeout and the
    // test stays quick.
    settings.limits.readTimeout = std::chrono::milliseconds(300);
    settings.limits.maxBytes = 4000;
    return settings;
  }
  // Gives no value when the file does not exist, which is how the tests check that nothing was
  // written.
  std::optional<std::string> Table(const char* folder) { return ReadTextFile(data / folder / "Levels.tsv"); }
};

TEST_F(DownloaderFixture, FetchesARangeIntoTheTableAndGoesOnAfterFailures) {
  WordStackLevelDownloader downloader(Settings());
  LogCapture log;
  // The result counts levels that were fetched, here 1 and 3. Level 2 fails with 404 but still
  // gets an empty line, without which level 3 would be past the end of the table and refused.
  EXPECT_EQ(downloader.WordStackDownloadLevelInRange("1", "3"), 2);
  // One request for each level, so the 404 was not tried again.
  EXPECT_EQ(server.requests, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetLevelFromSource ERROR: HTTP status 404"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "WSLevelParser== level: 3 title: Theme 3 & more wordCount: 2"));
  EXPECT_EQ(Table("WordStackLevels"), kHeader + "\n1\t[\"cat\",\"dog\"]\t\tTheme 1 & more\n2\t\t\t\n" +
                                          "3\t[\"cat\",\"dog\"]\t\tTheme 3 & more\n");
}

TEST_F(DownloaderFixture, RangeInputs) {
  WordStackLevelDownloader downloader(Settings());
  LogCapture log;
  // A start after the end is an empty range and no error, unlike a start of 0, which is logged as
  // wrong input.
  EXPECT_EQ(downloader.WordStackDownloadLevelInRange("5", "3"), 0);
  EXPECT_FALSE(log.Contains("Wrong input"));
  EXPECT_EQ(downloader.WordStackDownloadLevelInRange("0", "3"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong input from 0 to 3"));
  EXPECT_EQ(downloader.WordCrushDownloadLevelInRange("two", "3"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong input from 0 to 3"));
  EXPECT_EQ(server.requests, 0);
  EXPECT_FALSE(Table("WordStackLevels"));
}

TEST_F(DownloaderFixture, SecondSourceSendsItsHeadersAndKeepsTheCase) {
  WordStackLevelDownloader downloader(Settings());
  LogCapture log;
  EXPECT_EQ(downloader.WordCrushDownloadLevelInRange("1", "2"), 2);
  EXPECT_EQ(server.lastAccept, "*/*");
  EXPECT_NE(server.lastAgent.find("Chrome/87.0.4280.88"), std::string::npos);
  // The header is checked only where the HTTP client can unpack a compressed answer.
  if (HttpSupportsCompression()) {
    EXPECT_EQ(server.lastEncoding, "gzip, deflate");
  }
  EXPECT_EQ(Table("WordCrushLevels"), kHeader + "\n1\t[\"Wave\",\"Sand\"]\t\tSea\n2\t[\"Wave\",\"Sand\"]\t\tSea\n");
}

TEST_F(DownloaderFixture, PagesThatCannotBeUsedWriteNothing) {
  WordStackLevelDownloader downloader(Settings());
  struct Case {
    int level;
    std::string logged;
  };
  // Level 4 arrives but cannot be parsed, level 5 is too large and level 6 times out. For the
  // timeout only the prefix is compared, as the rest of the message comes from the failed request.
  for (const auto& c : std::vector<Case>{{4, "WSLevelParser=ERROR= level: 4"},
                                         {5, "GetLevelFromSource ERROR: answer of 5000 bytes is larger than 4000"},
                                         {6, "GetLevelFromSource ERROR: "}}) {
    // A new capture for each case, so that a message from the case before cannot satisfy this one.
    LogCapture log;
    EXPECT_FALSE(downloader.WordStackGetLevelFromSource(c.level)) << c.level;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.level;
  }
  // Fetching a single level leaves no table behind on failure, whereas the range download writes
  // an empty line for a failed level.
  EXPECT_FALSE(Table("WordStackLevels"));
}

TEST_F(DownloaderFixture, RunLevelsDownloadReportsTheOutcome) {
  LogCapture log;
  const auto table = data / "custom.tsv";
  // Zero means that the whole range was fetched. The stack source takes a "{0}" address as well,
  // and the explicit table path is used instead of the folder's default one.
  EXPECT_EQ(RunLevelsDownload("stack", 1, 1, server.Base() + "/stack/{0}", data.Path(), table), 0);
  EXPECT_EQ(ReadTextFile(table), kHeader + "\n1\t[\"cat\",\"dog\"]\t\tTheme 1 & more\n");
  // Level 1 succeeds and level 2 answers 404; one failure in the range is enough for a result of
  // 1.
  EXPECT_EQ(RunLevelsDownload("stack", 1, 2, server.Base() + "/stack/", data.Path(), table), 1);
  // An unknown source name, then an empty address, then a start below 1 each give 1 as well.
  EXPECT_EQ(RunLevelsDownload("words", 1, 2, server.Base(), data.Path()), 1);
  EXPECT_EQ(RunLevelsDownload("crush", 1, 2, "", data.Path()), 1);
  EXPECT_EQ(RunLevelsDownload("crush", 0, 2, server.Base(), data.Path()), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong input from 0 to 2"));
  // Nothing listens on port 1 of the loopback address; a bad address is refused before any request.
  EXPECT_EQ(RunLevelsDownload("stack", 1, 1, "http://127.0.0.1:1/", data.Path(), table), 1);
  EXPECT_EQ(RunLevelsDownload("stack", 1, 1, "ftp://127.0.0.1/", data.Path(), table), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetLevelFromSource ERROR: unsupported scheme ftp"));
}

TEST(HttpGetText, RefusesAddressesItCannotUse) {
  // In order: empty, no scheme, no host, and a scheme that is not supported. Each must come back
  // with a reason in its error text.
  for (const std::string url : {"", "127.0.0.1/page", "http://", "gopher://127.0.0.1/"}) {
    const auto result = HttpGetText(url, {}, {});
    EXPECT_FALSE(result.ok) << url;
    EXPECT_FALSE(result.error.empty()) << url;
  }
}

}  // namespace
}  // namespace wg
