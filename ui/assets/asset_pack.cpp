// Reading the asset archive.
#include "ui/assets/asset_pack.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/json.h"

namespace wg {
namespace {
constexpr const char* kMagic = "WGPACK1\n";

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::optional<AssetPack> AssetPack::Open(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<AssetPack> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path.string());
  const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t magicLength = std::strlen(kMagic);
  if (data.size() < magicLength || std::memcmp(data.data(), kMagic, magicLength) != 0)
    return fail(path.string() + " is not an asset archive");
  const auto indexEnd = std::find(data.begin() + static_cast<long>(magicLength), data.end(), '\n');
  if (indexEnd == data.end()) return fail(path.string() + ": the index line is cut short");
  std::string parseError;
  const auto index =
      ParseJsonObject(std::string_view(data.data() + magicLength, static_cast<size_t>(indexEnd - data.begin()) - magicLength),
                      &parseError);
  if (!index || !index->contains("entries") || !(*index)["entries"].is_array())
    return fail(path.string() + ": malformed index " + parseError);
  const size_t base = static_cast<size_t>(indexEnd - data.begin()) + 1;
  AssetPack pack;
  for (const Json& e : (*index)["entries"]) {
    if (!e.is_object() || !e.value("name", Json()).is_string() || !e.value("kind", Json()).is_string() ||
        !e.value("offset", Json()).is_number_unsigned() || !e.value("size", Json()).is_number_unsigned())
      return fail(path.string() + ": malformed index entry");
    const size_t offset = e["offset"].get<size_t>(), size = e["size"].get<size_t>();
    if (base + offset + size > data.size() || base + offset + size < base)
      return fail(path.string() + ": entry " + e["name"].get<std::string>() + " runs past the end");
    auto bytes = std::make_shared<std::vector<uint8_t>>(data.begin() + static_cast<long>(base + offset),
                                                        data.begin() + static_cast<long>(base + offset + size));
    pack._entries[{e["kind"].get<std::string>(), e["name"].get<std::string>()}] = Entry{e["kind"], std::move(bytes)};
  }
  return pack;
}

const AssetPack::Entry* AssetPack::Find(const std::string& name, const std::string& kind) const {
  auto it = _entries.find({kind, name});
  return it == _entries.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetPack::Names(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& [key, entry] : _entries) {
    if (key.first == kind) out.push_back(key.second);
  }
  return out;
}

float WavLengthSeconds(const std::vector<uint8_t>& w) {
  if (w.size() < 12 || std::memcmp(w.data(), "RIFF", 4) != 0 || std::memcmp(w.data() + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  size_t pos = 12;
  while (pos + 8 <= w.size()) {
    const uint32_t size = Le32(&w[pos + 4]);
    if (std::memcmp(&w[pos], "fmt ", 4) == 0 && pos + 8 + 16 <= w.size()) {
      byteRate = Le32(&w[pos + 8 + 8]);
      (void)Le16(&w[pos + 8]);
    } else if (std::memcmp(&w[pos], "data", 4) == 0) {
      const size_t available = std::min<size_t>(size, w.size() - pos - 8);
      return byteRate > 0 ? static_cast<float>(available) / static_cast<float>(byteRate) : 0;
    }
    pos += 8 + size + (size & 1);
  }
  return 0;
}

}  // namespace wg
