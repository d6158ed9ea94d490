#include "document/xml_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vkn {
namespace {

// Character classes, one bit each, looked up per byte.
constexpr unsigned char kBlank = 1, kNameStart = 2, kNameChar = 4, kValueStop = 8;

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> t{};
  for (int c : {' ', '\t', '\r', '\n'}) t[static_cast<unsigned char>(c)] |= kBlank;
  for (int c = 0; c < 256; ++c) {
    const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
    const bool more = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (start) t[static_cast<std::size_t>(c)] |= kNameStart;
    if (more) t[static_cast<std::size_t>(c)] |= kNameChar;
  }
  // What ends or needs a closer look inside an attribute value.
  for (int c : {'"', '\'', '&', '<', '\t', '\r', '\n', '\0'}) {
    t[static_cast<unsigned char>(c)] |= kValueStop;
  }
  return t;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline bool Is(char c, unsigned char cls) {
  return (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// The end of the name characters from p on.
inline const char* NameEnd(const char* p) {
  while (Is(*p, kNameChar)) ++p;
  return p;
}

// The first byte from p on that ends an attribute value or needs a closer look: the quote, "&",
// "<", a tab or line end, or the NUL at the end; the other quote is part of the value. Values are
// mostly short, and a loop over their bytes pays mostly for guessing where it stops, so 16 bytes
// are looked at at once where the text has that many left before limit (past its NUL). The quote
// is a constant: finding a value's end then waits on nothing but its bytes.
template <char quote>
inline const char* ValueStop(const char* p, const char* limit) {
#if defined(__SSE2__)
  const __m128i q = _mm_set1_epi8(quote);
  while (limit - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(v, q), _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
    // The NUL, tab, line feed and carriage return (0, 9, 10, 13) are found among the bytes 0 to
    // 13 (those no greater than their minimum with 13); the others of those are looked at one
    // by one and passed.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(13)), v);
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')), low);
    const __m128i any = _mm_or_si128(a, b);
    const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(any));
    if (stop != 0) {
      p += __builtin_ctz(stop);
      if (*p == quote || Is(*p, kValueStop)) return p;
      ++p;  // a control byte that is part of the value
      continue;
    }
    p += 16;
  }
#else
  (void)limit;
#endif
  while (!Is(*p, kValueStop) || (*p != quote && (*p == '"' || *p == '\''))) ++p;
  return p;
}

#if defined(__SSE2__)
// Whether the 32 bytes of text are what led in to a learned attribute, as far as it reaches.
// bytes is 16-aligned; mask has a bit for each byte of the lead-in.
inline bool SameLeadIn(__m128i text0, __m128i text1, const char* bytes, unsigned mask) {
  const auto* bytes16 = reinterpret_cast<const __m128i*>(bytes);
  const unsigned low =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text0, _mm_load_si128(bytes16))));
  const unsigned high =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text1, _mm_load_si128(bytes16 + 1))));
  return ((low | (high << 16)) & mask) == mask;
}

// Of the 64 bytes from p on: where the double quotes are, and the bytes that end or need a
// closer look inside a value ("&", "<", and the bytes 0 to 13: the NUL, tab and line ends).
inline void WindowMasks(const char* p, std::uint64_t* quotes, std::uint64_t* stops) {
  std::uint64_t q = 0, s = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + i);
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(13)), v);
    const __m128i stop = _mm_or_si128(low, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')),
                                                        _mm_cmpeq_epi8(v, _mm_set1_epi8('<'))));
    q |= std::uint64_t{static_cast<unsigned>(
             _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))))}
         << (16 * i);
    s |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(stop))} << (16 * i);
  }
  *quotes = q;
  *stops = s;
}
#endif

// The first "<" or NUL from p on, or end. Between tags there are mostly a few blanks, but the
// long texts of a map file (its textures and walls) are searched a block at a time.
inline const char* TagOrNul(const char* p, const char* end) {
  for (const char* near = p + std::min<std::ptrdiff_t>(end - p, 8); p != near; ++p) {
    if (*p == '<' || *p == '\0') return p;
  }
#if defined(__SSE2__)
  const __m128i lt = _mm_set1_epi8('<');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned hit = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, _mm_setzero_si128()))));
    if (hit != 0) return p + __builtin_ctz(hit);
  }
#endif
  for (; p != end; ++p) {
    if (*p == '<' || *p == '\0') return p;
  }
  return p;
}

// Element names are short: a loop over their bytes costs less than a call.
inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The name starting at at (advanced past it); empty when there is none.
// The NUL after the text ends every name.
inline std::string_view NameAt(std::string_view text, std::size_t& at) {
  const char* begin = text.data() + at;
  if (!Is(*begin, kNameStart)) return {};
  const std::size_t length = static_cast<std::size_t>(NameEnd(begin + 1) - begin);
  at += length;
  return {begin, length};
}

inline void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && Is(text[at], kBlank)) ++at;
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

// Moves at past the next occurrence of end; false when there is none.
bool SkipPast(std::string_view text, std::size_t& at, std::string_view end) {
  const std::size_t found = text.find(end, at);
  if (found == std::string_view::npos) return false;
  at = found + end.size();
  return true;
}

// A processing instruction from at ("<?"); at moves past its "?>". A declaration that names an
// encoding other than UTF-8 is for pugixml to convert.
bool SkipInstruction(std::string_view text, std::size_t& at) {
  const std::size_t begin = at;
  std::size_t nameAt = at + 2;
  const std::string_view target = NameAt(text, nameAt);
  if (target.empty() || !SkipPast(text, at, "?>")) return false;
  if (target != "xml") return true;
  const std::string_view declaration = text.substr(begin, at - begin);
  return declaration.find("encoding") == std::string_view::npos ||
         declaration.find("UTF-8") != std::string_view::npos ||
         declaration.find("utf-8") != std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The reference starting at raw[at] ('&'), appended to out; at moves past its ';'. Only the five
// named entities and character references to a character other than NUL and the surrogates.
bool DecodeReference(std::string_view raw, std::size_t& at, std::string& out) {
  const std::size_t semicolon = raw.find(';', at);
  if (semicolon == std::string_view::npos || semicolon - at > 12) return false;
  const std::string_view body = raw.substr(at + 1, semicolon - at - 1);
  at = semicolon + 1;
  if (body == "lt") return out += '<', true;
  if (body == "gt") return out += '>', true;
  if (body == "amp") return out += '&', true;
  if (body == "quot") return out += '"', true;
  if (body == "apos") return out += '\'', true;
  if (body.size() < 2 || body[0] != '#') return false;
  const bool hex = body[1] == 'x';
  std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  char32_t value = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    }
    if (d < 0) return false;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
    if (value > 0x10FFFF) return false;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return false;
  AppendUtf8(out, value);
  return true;
}

}  // namespace

bool XmlScanner::Decode(std::string_view raw, bool keep, std::string_view* value) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    if (raw[i] == '&') {
      if (!DecodeReference(raw, i, out)) return false;
    } else {
      out += raw[i++];
    }
  }
  if (keep) {
    decoded_.push_back(std::move(out));
    *value = decoded_.back();
  }
  return true;
}

XmlScanner::LearnedElement& XmlScanner::LearnedFor(std::string_view name) {
  // Names are never empty here: a tag starts with a name character. Unit and Gauge0 to Gauge18
  // all have places of their own.
  auto at = [name](std::size_t fromEnd) {
    return static_cast<std::size_t>(static_cast<unsigned char>(name[name.size() - fromEnd]));
  };
  const std::size_t hash = name.size() * 131 + at(name.size()) * 31 +
                           at(std::min<std::size_t>(2, name.size())) * 7 + at(1);
  LearnedElement& element = learned_[hash % learned_.size()];
  if (SameName(element.name, name)) return element;
  element.name = name;
  element.attrs.clear();
  element.attrs.reserve(kLearnedPositions);
  return element;
}

bool XmlScanner::ScanTag(std::string_view text, std::size_t& at, XmlScanSink& sink, bool decode) {
  // The text ends in a NUL and holds none before it (Scan checks), so no class below lets a
  // loop run past the end.
  const char* limit = text.data() + text.size() + 1;
  const char* p = text.data() + at + 1;  // after '<'
  const char* nameBegin = p;
  if (!Is(*p, kNameStart)) return false;
  p = NameEnd(p + 1);
  const std::string_view name(nameBegin, static_cast<std::size_t>(p - nameBegin));
  LearnedElement& learned = LearnedFor(name);
  std::size_t count = 0;                     // attributes in attrs_
  std::size_t next = 0;                      // the learned lead-in expected next
  std::size_t known = learned.attrs.size();  // kept here: the vector's size costs a division
  std::size_t room = attrs_.size();
  // Held here rather than read through the vectors after every store of an attribute.
  LearnedAttr* guesses = learned.attrs.data();
  XmlAttr* out = attrs_.data();
  for (;;) {
    const char* before = p;
    std::string_view attrName;
    const char* valueBegin = nullptr;
    char quote = 0;
    std::int16_t* memo = nullptr;
#if defined(__SSE2__)
    // The lead-ins learned from earlier elements of this name, in their order, compared whole:
    // while one is the same, the next value's place is known without a look at its bytes. An
    // attribute that some elements leave out (a unit's Target) is stepped over. The usual value,
    // in double quotes and ended within 16 bytes by its quote, is taken here too, so that a run of
    // such attributes costs one short loop each; any other value is looked at below. Where 64
    // bytes are left, both the lead-in (up to 32 bytes) and the 16 bytes after it can be read.
    if (next < known && limit - p >= 64) {
      // Each lead-in is taken once at most: room for all that are left.
      if (room - count < known - next) {
        attrs_.resize(count + kLearnedPositions + 16);
        room = attrs_.size();
        out = attrs_.data();
      }
      LearnedAttr* guess = guesses + next;
      LearnedAttr* const last = guesses + known;
      // Bit i of the masks: whether byte i from window on is a double quote, or a byte that ends
      // or needs a closer look inside a value. Empty until the first value fills them.
      const char* window = p;
      std::uint64_t quotes = 0, stops = 0;
      for (;;) {
        const __m128i text0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i text1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + 1);
        if (!SameLeadIn(text0, text1, guess->bytes, guess->mask)) {
          // The one after it, for an attribute left out.
          if (guess + 1 == last || !SameLeadIn(text0, text1, guess[1].bytes, guess[1].mask)) break;
          ++guess;
        }
        const char* begin = p + guess->length;
        if (guess->quote == '"') {
          auto offset = static_cast<std::size_t>(begin - window);
          std::uint64_t ahead = offset < 64 ? quotes >> offset : 0;
          if (ahead == 0 && limit - begin >= 64) {  // a window from the value on
            window = begin;
            WindowMasks(window, &quotes, &stops);
            offset = 0;
            ahead = quotes;
          }
          const auto length =
              static_cast<std::size_t>(__builtin_ctzll(ahead | (std::uint64_t{1} << 63)));
          if (ahead != 0 && ((stops >> offset) & ((std::uint64_t{1} << length) - 1)) == 0) {
            out[count++] = XmlAttr{std::string_view(p + guess->nameBegin, guess->nameLength),
                                   std::string_view(begin, length), &guess->memo};
            p = begin + length + 1;
            if (++guess == last || limit - p < 64) break;
            continue;
          }
        }
        // Its value is looked at below.
        attrName = std::string_view(p + guess->nameBegin, guess->nameLength);
        valueBegin = begin;
        quote = guess->quote;
        memo = &guess->memo;
        ++guess;
        break;
      }
      next = static_cast<std::size_t>(guess - guesses);
    }
    if (!valueBegin) before = p;
#endif
    if (!valueBegin) {
      if (p[0] == '\r' && p[1] == '\n') p += 2;  // how the writer sets attributes apart
      while (Is(*p, kBlank)) ++p;
      const char c = *p;
      if (c == '>' || c == '/') {
        const bool empty = c == '/';
        if (empty && *++p != '>') return false;
        ++p;
        at = static_cast<std::size_t>(p - text.data());
        ++elements_;
        sink.StartElement(name, out, count, open_.size(), at, empty);
        if (!empty) open_.push_back(name);
        return true;
      }
      if (p == before) return false;  // attributes are set apart by blanks
      const char* attrBegin = p;
      if (!Is(c, kNameStart)) return false;
      p = NameEnd(p + 1);
      attrName = std::string_view(attrBegin, static_cast<std::size_t>(p - attrBegin));
      if (*p != '=') return false;
      quote = p[1];
      if (quote != '"' && quote != '\'') return false;
      valueBegin = p + 2;
      const auto leadIn = static_cast<std::size_t>(valueBegin - before);
      // Learnt where it was expected: in front of the lead-ins still expected, or in place of
      // the one expected once there is no more room (and not at all when none is). None before
      // next moves or changes: their memos have been handed out for this element. Near the end
      // of the text, where no lead-in is compared, none is learnt either.
      const bool room = known < kLearnedPositions;
      if (leadIn <= sizeof(LearnedAttr::bytes) && (room || next < known) && limit - before >= 64) {
        if (room) {
          learned.attrs.insert(learned.attrs.begin() + static_cast<std::ptrdiff_t>(next),
                               LearnedAttr{});
          ++known;
          guesses = learned.attrs.data();
        }
        LearnedAttr& learnt = guesses[next++];
        std::memset(learnt.bytes, 0, sizeof learnt.bytes);
        std::memcpy(learnt.bytes, before, leadIn);
        learnt.length = static_cast<unsigned char>(leadIn);
        learnt.mask = leadIn >= 32 ? ~0u : (1u << leadIn) - 1;
        learnt.nameBegin = static_cast<unsigned char>(attrBegin - before);
        learnt.nameLength = static_cast<unsigned char>(attrName.size());
        learnt.quote = quote;
        learnt.memo = XmlAttr::kNoMemo;
        memo = &learnt.memo;
      }
    }
    const char* valueEnd = valueBegin;
    bool plain = true;
    for (;; ++valueEnd) {
      valueEnd = quote == '"' ? ValueStop<'"'>(valueEnd, limit) : ValueStop<'\''>(valueEnd, limit);
      const char v = *valueEnd;
      if (v == quote) break;
      if (v != '&') {
        // Line ends and tabs in a value are turned into blanks by pugixml, which the writer
        // never leaves raw; they are left to pugixml, as are a "<" and the end of the text.
        return false;
      }
      plain = false;
    }
    std::string_view value(valueBegin, static_cast<std::size_t>(valueEnd - valueBegin));
    if (!plain && !Decode(value, decode, &value)) return false;
    if (count == room) {
      attrs_.resize(count * 2 + 16);
      room = attrs_.size();
      out = attrs_.data();
    }
    out[count++] = XmlAttr{attrName, value, memo};
    p = valueEnd + 1;
  }
}

bool XmlScanner::ScanEndTag(std::string_view text, std::size_t& at, XmlScanSink& sink) {
  const std::size_t tagBegin = at;
  at += 2;  // "</"
  const std::string_view name = NameAt(text, at);
  if (name.empty() || open_.empty() || !SameName(open_.back(), name)) return false;
  SkipBlanks(text, at);
  if (at >= text.size() || text[at] != '>') return false;
  ++at;
  open_.pop_back();
  sink.EndElement(name, open_.size(), tagBegin);
  return true;
}

XmlScanResult XmlScanner::Scan(std::string_view text, XmlScanSink& sink, bool decode) {
  decoded_.clear();
  open_.clear();
  elements_ = 0;
  for (LearnedElement& element : learned_) element = LearnedElement{};  // they view the text
  // pugixml ends a text at a NUL; other encodings than UTF-8 have them too. A NUL stops every
  // loop over a tag's bytes where it cannot stand; the texts between tags and the sections
  // skipped whole are searched for one.
  std::size_t at = StartsWith(text, 0, "\xEF\xBB\xBF") ? 3 : 0;
  const std::size_t n = text.size();
  while (at < n) {
    const std::size_t probe =
        static_cast<std::size_t>(TagOrNul(text.data() + at, text.data() + n) - text.data());
    if (probe == n) break;  // text up to the end
    if (text[probe] == '\0') return XmlScanResult::Unsupported;
    at = probe;
    if (at + 1 >= n) return XmlScanResult::Unsupported;
    const std::size_t from = at;
    bool ok = false;
    switch (text[at + 1]) {
      case '/':
        ok = ScanEndTag(text, at, sink);
        break;
      case '!':
        if (StartsWith(text, at, "<!--")) {
          at += 4;
          ok = SkipPast(text, at, "-->");
        } else if (StartsWith(text, at, "<![CDATA[")) {
          at += 9;
          ok = SkipPast(text, at, "]]>");
        }
        break;
      case '?':
        ok = SkipInstruction(text, at);
        break;
      default:
        ok = ScanTag(text, at, sink, decode);
        break;
    }
    if (ok && (text[from + 1] == '!' || text[from + 1] == '?')) {
      ok = !std::memchr(text.data() + from, '\0', at - from);
    }
    if (!ok) return XmlScanResult::Unsupported;
  }
  if (!open_.empty() || elements_ == 0) return XmlScanResult::Unsupported;
  return XmlScanResult::Ok;
}

}  // namespace vkn
