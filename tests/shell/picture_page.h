// One page of every screen's pictures: each test writes its pictures and what its checks found into one folder
// (a record of shots a test), and the folder's index.html is made again from every record there whenever a test
// finishes, so tests run side by side share the page and a rerun replaces a test's pictures instead of adding.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace wg::test {

// One picture of a screen: its file in the folder, its size and theme, and every check it failed.
struct PictureShot {
  std::string screen;
  std::string file;
  int width = 0;
  int height = 0;
  std::string theme;
  std::vector<std::string> failures;
};

namespace PicturePage {

inline constexpr const char* kRecordExtension = ".shots";

// A field of a record's line: tabs part the fields and a line ends a shot, so neither may stay in one.
inline std::string Field(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

inline std::string ToLine(const PictureShot& shot) {
  std::string line = Field(shot.screen) + '\t' + Field(shot.file) + '\t' + std::to_string(shot.width) + '\t' +
                     std::to_string(shot.height) + '\t' + Field(shot.theme);
  for (const std::string& failure : shot.failures) line += '\t' + Field(failure);
  return line;
}

inline std::optional<PictureShot> FromLine(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  if (fields.size() < 5) return std::nullopt;
  PictureShot shot{fields[0], fields[1], std::atoi(fields[2].c_str()), std::atoi(fields[3].c_str()), fields[4], {}};
  shot.failures.assign(fields.begin() + 5, fields.end());
  return shot;
}

inline std::vector<PictureShot> ReadRecord(const std::filesystem::path& record) {
  std::vector<PictureShot> shots;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) {
    if (auto shot = FromLine(line)) shots.push_back(*shot);
  }
  return shots;
}

inline std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Where a picture stands in its row: light before dark, and in each the small portrait, the large one, then
// landscape; the larger text in high contrast ("light-large-contrast", "dark-…") after the plain ones.
inline int ColumnOf(const PictureShot& shot) {
  const int size = shot.height > shot.width ? (shot.width < 1080 ? 0 : 1) : 2;
  const bool dark = shot.theme.rfind("dark", 0) == 0;
  const bool easier = shot.theme.find("-large-contrast") != std::string::npos;
  return (easier ? 6 : 0) + (dark ? 3 : 0) + size;
}

// The page of the records in `folder`, in their files' order: a row a screen, its pictures side by side at
// one height, each captioned with its size and theme and followed by what its checks found.
inline std::string IndexOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> records;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == kRecordExtension) records.push_back(entry.path());
  }
  std::sort(records.begin(), records.end());
  std::vector<std::string> screens;  // in the order they were first shot
  std::map<std::string, std::vector<PictureShot>> rows;
  size_t pictures = 0, failing = 0;
  for (const auto& record : records) {
    for (PictureShot& shot : ReadRecord(record)) {
      if (!rows.contains(shot.screen)) screens.push_back(shot.screen);
      ++pictures;
      failing += shot.failures.empty() ? 0 : 1;
      rows[shot.screen].push_back(std::move(shot));
    }
  }
  std::ostringstream page;
  page << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Every screen</title><style>\n"
          "body{font-family:sans-serif;background:#e9ebf0;color:#1f2a4d;margin:16px}\n"
          "h2{font-size:18px;margin:18px 0 6px}\n"
          ".row{display:flex;gap:10px;align-items:flex-start;overflow-x:auto}\n"
          "figure{margin:0;background:#fff;padding:6px;border-radius:6px;width:min-content}\n"
          "figure img{height:320px;display:block}\n"
          "figcaption{font-size:13px;margin-top:4px;white-space:nowrap}\n"
          "ul{margin:4px 0 0;padding-left:16px;font-size:12px;color:#b00020}\n"
          ".ok{font-size:12px;color:#1b7f42}\n"
          ".screens a{margin-right:10px;color:#1b7f42}\n.screens a.fails{color:#b00020}\n"
          ".dark{margin-left:22px}\n"
          "</style></head><body>\n<h1>Every screen</h1>\n";
  const auto counted = [](size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); };
  page << "<p>" << counted(screens.size(), "screen") << ", " << counted(pictures, "picture") << ", " << failing
       << " with a check failed</p>\n<p class=\"screens\">";
  // Every screen at the top, those with a failed check in red, each a link to its row.
  for (const std::string& screen : screens) {
    const auto& shots = rows[screen];
    const bool fails =
        std::any_of(shots.begin(), shots.end(), [](const PictureShot& shot) { return !shot.failures.empty(); });
    page << "<a href=\"#" << Escaped(screen) << "\"" << (fails ? " class=\"fails\"" : "") << ">" << Escaped(screen)
         << "</a> ";
  }
  page << "</p>\n";
  for (const std::string& screen : screens) {
    std::vector<PictureShot>& shots = rows[screen];
    std::stable_sort(shots.begin(), shots.end(),
                     [](const PictureShot& a, const PictureShot& b) { return ColumnOf(a) < ColumnOf(b); });
    page << "<h2 id=\"" << Escaped(screen) << "\">" << Escaped(screen) << "</h2>\n<div class=\"row\">\n";
    for (size_t i = 0; i < shots.size(); ++i) {
      const PictureShot& shot = shots[i];
      // A gap between the light pictures and the dark ones.
      const bool firstDark = ColumnOf(shot) % 6 >= 3 && (i == 0 || ColumnOf(shots[i - 1]) % 6 < 3);
      page << "<figure" << (firstDark ? " class=\"dark\"" : "") << "><a href=\"" << Escaped(shot.file)
           << "\"><img src=\"" << Escaped(shot.file) << "\" alt=\"" << Escaped(screen) << "\"></a><figcaption>"
           << shot.width << " × " << shot.height << " · " << Escaped(shot.theme) << "</figcaption>";
      if (shot.failures.empty()) {
        page << "<div class=\"ok\">every check passes</div>";
      } else {
        page << "<ul>";
        for (const std::string& failure : shot.failures) page << "<li>" << Escaped(failure) << "</li>";
        page << "</ul>";
      }
      page << "</figure>\n";
    }
    page << "</div>\n";
  }
  page << "</body></html>\n";
  return page.str();
}

// Writes `folder`/index.html from its records, one writer at a time, and whole (a reader never sees half).
inline bool WriteIndex(const std::filesystem::path& folder) {
  const int lock = ::open((folder / ".lock").c_str(), O_CREAT | O_RDWR, 0644);
  if (lock < 0) return false;
  ::flock(lock, LOCK_EX);
  const auto partial = folder / ("index.html." + std::to_string(::getpid()));
  bool written = false;
  {
    std::ofstream out(partial, std::ios::trunc);
    out << IndexOf(folder);
    written = static_cast<bool>(out);
  }
  std::error_code error;
  if (written) std::filesystem::rename(partial, folder / "index.html", error);
  if (!written || error) std::filesystem::remove(partial, error);
  ::flock(lock, LOCK_UN);
  ::close(lock);
  return written && !error;
}

}  // namespace PicturePage

// One test's shots on the page, under a name that orders it among the others. Made, it takes the test's
// earlier pictures and record off the page; each shot is written at once, and the index is made again when it
// goes, so a test stopped half way still shows what it shot.
class PictureRecord {
 public:
  PictureRecord(std::filesystem::path folder, const std::string& name)
      : _folder(std::move(folder)), _record(_folder / (name + PicturePage::kRecordExtension)) {
    std::filesystem::create_directories(_folder);
    std::error_code error;
    for (const PictureShot& old : PicturePage::ReadRecord(_record)) std::filesystem::remove(_folder / old.file, error);
    std::filesystem::remove(_record, error);
  }
  ~PictureRecord() { PicturePage::WriteIndex(_folder); }
  PictureRecord(const PictureRecord&) = delete;
  PictureRecord& operator=(const PictureRecord&) = delete;

  [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }
  void Add(const PictureShot& shot) {
    std::ofstream out(_record, std::ios::app);
    out << PicturePage::ToLine(shot) << '\n';
  }

 private:
  std::filesystem::path _folder;
  std::filesystem::path _record;
};

}  // namespace wg::test
