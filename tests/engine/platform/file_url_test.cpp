// A file's address: percent-encoded, and opened by another program as the very file it names.
#include "engine/platform/file_url.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/test_paths.h"

namespace wg {
namespace {

TEST(FileUrl, EncodesEveryByteThatWouldChangeWhatTheAddressNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"/data/privacy.html", "file:///data/privacy.html"},
      {"/a b/c#d?e%f/p.html", "file:///a%20b/c%23d%3Fe%25f/p.html"},
      {"/semi;colon&plus+/x", "file:///semi%3Bcolon%26plus%2B/x"},
      {"/caf\xC3\xA9/x", "file:///caf%C3%A9/x"},
      {"/keep-._~:/x", "file:///keep-._~:/x"},
  };
  for (const auto& [path, url] : cases) EXPECT_EQ(FileUrl(path), url) << path;
}

// The address is read back by Python's own file:// opener, which knows nothing of ours.
std::string OpenedText(const std::string& url) {
  const std::string command =
      "python3 -c 'import sys, urllib.request; "
      "sys.stdout.write(urllib.request.urlopen(sys.argv[1]).read().decode())' '" +
      url + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "(cannot run python3)";
  std::string out;
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(FileUrl, AFolderWithHashQuestionMarkPercentOrSpaceOpensTheRightFile) {
  test::TempDir dir;
  // A decoy where the unencoded address would lead: everything from "#" on dropped.
  dir.Write("data/privacy.html", "decoy");
  for (const std::string folder : {"data #1", "data?x=1", "100% data", "data%23"}) {
    SCOPED_TRACE(folder);
    dir.Write(folder + "/privacy.html", "policy in " + folder);
    EXPECT_EQ(OpenedText(FileUrl(dir / folder / "privacy.html")), "policy in " + folder);
  }
}

}  // namespace
}  // namespace wg
