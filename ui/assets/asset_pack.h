// The asset archive file: a text header, a JSON index line, then the entries' bytes.
//
//   WGPACK1\n
//   {"entries":[{"name":"Button_Sound","kind":"audio","offset":0,"size":1234}, …]}\n
//   <bytes>
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

class AssetPack {
 public:
  struct Entry {
    std::string kind;  // "font", "audio", "picture" (PNG), "text"
    std::shared_ptr<const std::vector<uint8_t>> bytes;
  };
  // Reads the whole archive; nullopt (and `error`) when it is missing or malformed.
  static std::optional<AssetPack> Open(const std::filesystem::path& path, std::string* error = nullptr);
  // The same from the archive's bytes; `label` names it in the error.
  static std::optional<AssetPack> Read(std::string_view data, const std::string& label, std::string* error = nullptr);

  // The entry of that name and kind, else null.
  [[nodiscard]] const Entry* Find(const std::string& name, const std::string& kind) const;
  [[nodiscard]] std::vector<std::string> Names(const std::string& kind) const;

 private:
  std::map<std::pair<std::string, std::string>, Entry> _entries;  // (kind, name)
};

// Length in seconds of a PCM WAV file; 0 when it is not one (or its chunks do not fit the file).
float WavLengthSeconds(const std::vector<uint8_t>& wav);
// Length in seconds of an Ogg Vorbis file (its last page's sample position over the stream's rate); 0 when it is
// not one.
float OggLengthSeconds(const std::vector<uint8_t>& b);
// A clip's length, whichever of the two it is.
float ClipLengthSeconds(const std::vector<uint8_t>& clip);

}  // namespace wg
