// Reading the asset archive.
#include "ui/assets/asset_pack.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/json.h"
#include "engine/platform/json_limits.h"
#include "engine/platform/resources.h"

namespace wg {
namespace {
// The archive opens with these eight bytes, newline included, followed by the index as one line of
// JSON and then the raw bytes of the entries.
constexpr const char* kMagic = "WGPACK1\n";

// Reads four bytes, lowest first: 44 AC 00 00 in hex gives 0xAC44, or 44100. The top byte is
// widened to unsigned before the shift, because a value of 128 or more shifted by 24 does not fit
// a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

// An Ogg page: "OggS", version 0, flags, 64-bit sample position, serial, sequence, checksum, segment count.
constexpr size_t kOggPageHeader = 27;
// The position must not exceed the buffer's size, or the unsigned subtraction wraps. The length
// test comes first, so the signature and version are read only when a full header is there.
bool IsOggPage(const std::vector<uint8_t>& b, size_t at) {
  return b.size() - at >= kOggPageHeader && std::memcmp(&b[at], "OggS", 4) == 0 && b[at + 4] == 0;
}
}  // namespace

std::optional<AssetPack> AssetPack::Open(const std::filesystem::path& path, std::string* error) {
  // Tried separately so that a file that cannot be opened gets a different message from one that
  // fails while being read.
  if (!std::ifstream(path, std::ios::binary)) {
    if (error) *error = "cannot open " + path.string();
    return std::nullopt;
  }
  const auto data = ReadTextFile(path);
  if (!data) {
    if (error) *error = "cannot read " + path.string();
    return std::nullopt;
  }
  return Read(*data, path.string(), error);
}

// All or nothing: one bad entry rejects the whole archive. The label is used only in messages, and
// the error pointer may be null.
std::optional<AssetPack> AssetPack::Read(std::string_view data, const std::string& label, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<AssetPack> {
    if (error) *error = why;
    return std::nullopt;
  };
  const size_t magicLength = std::strlen(kMagic);
  if (data.size() < magicLength || std::memcmp(data.data(), kMagic, magicLength) != 0)
    return fail(label + " is not an asset archive");
  // The first newline after the magic ends the index, so the JSON must not be spread over several
  // lines.
  const size_t indexEnd = data.find('\n', magicLength);
  if (indexEnd == std::string_view::npos) return fail(label + ": the index line is cut short");
  std::string parseError;
  const auto index = ParseJsonObject(data.substr(magicLength, indexEnd - magicLength), &parseError);
  if (!index || !index->contains("entries") || !(*index)["entries"].is_array())
    return fail(label + ": malformed index " + parseError);
  // Entry offsets count from the byte after the index line, not from the start of the file. If the
  // index ends the data, nothing is available and only empty entries at offset 0 pass.
  const size_t base = indexEnd + 1;
  const size_t available = data.size() - base;
  AssetPack pack;
  for (const Json& e : (*index)["entries"]) {
    // A missing field reads as a null value and fails the same type test as a wrong one. Negative
    // offsets and sizes are refused because they are not unsigned.
    if (!e.is_object() || !e.value("name", Json()).is_string() || !e.value("kind", Json()).is_string() ||
        !e.value("offset", Json()).is_number_unsigned() || !e.value("size", Json()).is_number_unsigned())
      return fail(label + ": malformed index entry");
    // With 100 bytes available, offset 90 and size 20 is refused because only 10 bytes remain,
    // while offset 90 and size 10 just fits.
    const uint64_t offset = e["offset"].get<uint64_t>(), size = e["size"].get<uint64_t>();
    // Compared without adding, so a huge offset or size cannot wrap around into the buffer.
    if (offset > available || size > available - offset)
      return fail(label + ": entry " + QuotedPrefix(e["name"].get<std::string>()) + " runs past the end");
    const char* begin = data.data() + base + offset;
    // Copies the bytes, so the pack does not depend on the caller's buffer after Read returns.
    auto bytes = std::make_shared<std::vector<uint8_t>>(begin, begin + size);
    // The key is kind first, then name, so one name may exist in several kinds. A repeated pair
    // replaces the earlier entry.
    pack._entries[{e["kind"].get<std::string>(), e["name"].get<std::string>()}] = Entry{e["kind"], std::move(bytes)};
  }
  return pack;
}

// The result points into the pack and is not owned by the caller. The key reverses the order of
// the parameters.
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

// Walks the chunks after the 12-byte RIFF header and divides the data size by the byte rate:
// 176400 bytes at 88200 a second last 2 seconds. Returns 0 for anything it cannot measure,
// including a data chunk that comes before the format.
float WavLengthSeconds(const std::vector<uint8_t>& w) {
  if (w.size() < 12 || std::memcmp(w.data(), "RIFF", 4) != 0 || std::memcmp(w.data() + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  size_t pos = 12;
  // The position never passes the end, because a longer step returns below; the subtraction
  // therefore cannot wrap.
  while (w.size() - pos >= 8) {
    // 64-bit: a chunk size near 2^32 must not wrap to a step of 0 (which would loop for ever).
    const uint64_t size = Le32(&w[pos + 4]);
    // Needs the 8-byte chunk header and 16 bytes of body; the byte rate sits 8 bytes into the
    // body.
    if (std::memcmp(&w[pos], "fmt ", 4) == 0 && w.size() - pos >= 8 + 16) {
      byteRate = Le32(&w[pos + 8 + 8]);
      (void)Le16(&w[pos + 8]);
    } else if (std::memcmp(&w[pos], "data", 4) == 0) {
      // A data chunk that claims more than the file holds is measured by the bytes really present.
      const uint64_t available = std::min<uint64_t>(size, w.size() - pos - 8);
      return byteRate > 0 ? static_cast<float>(available) / static_cast<float>(byteRate) : 0;
    }
    // Chunks are padded to an even length: a size of 5 takes 8 + 5 + 1 = 14 bytes.
    const uint64_t step = 8 + size + (size & 1);
    if (step > w.size() - pos) return 0;
    pos += static_cast<size_t>(step);
  }
  return 0;
}

float OggLengthSeconds(const std::vector<uint8_t>& b) {
  if (b.empty() || !IsOggPage(b, 0)) return 0;
  // The first packet is Vorbis's identification header: type 1, "vorbis", version, channels, rate.
  const size_t packet = kOggPageHeader + b[26];
  // The packet follows the segment table, whose length is byte 26 of the page: with one segment it
  // starts at 28. Sixteen bytes are needed because the rate occupies its bytes 12 to 15.
  if (b.size() < packet + 16 || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) return 0;
  const uint32_t rate = Le32(&b[packet + 12]);
  if (rate == 0) return 0;
  // The last page that ends a packet holds the stream's length in samples (-1 marks a page that ends none).
  for (size_t at = b.size() - kOggPageHeader + 1; at-- > 0;) {
    // The search runs backwards from the last place where a full header fits. The first page was
    // checked above, so the buffer is long enough for that starting point not to wrap.
    if (!IsOggPage(b, at)) continue;
    const uint64_t samples = Le64(&b[at + 6]);
    if (samples == UINT64_MAX) continue;
    // Divided in double precision, since large sample counts do not fit a float exactly; 88200
    // samples at 44100 give 2 seconds.
    return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
  }
  return 0;
}

// A WAV result of 0 means not recognised or not measurable, so the Ogg reader is tried next; if
// that fails too, the length is 0.
float ClipLengthSeconds(const std::vector<uint8_t>& clip) {
  const float wav = WavLengthSeconds(clip);
  return wav > 0 ? wav : OggLengthSeconds(clip);
}

}  // namespace wg
