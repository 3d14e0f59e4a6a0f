/*
 * Turns scenario text into a TScenario one line at a time. ParseScenario cuts the text at newlines
 * and hands each line to ApplyLine. ApplyLine tokenizes the line, looks the first word up in the
 * Directives table, checks the argument count and runs that directive's lambda on the shared
 * scenario. Helpers report problems by throwing TBad, which ParseScenario catches; it then resets
 * the scenario and reports the line number, so a caller never gets a half-filled scenario.
 */
#include "sim/scenario.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace tavrin::sim {

namespace {

using TTokens = std::vector<std::string>;

// A failed directive: the text says what was wrong.
struct TBad {
  // The explanation that ParseScenario prefixes with "line N: ".
  std::string message;
};

// The value of one hexadecimal digit in either case, or -1; for example, 'b' gives 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits a line into words and quoted strings; '#' outside quotes starts a
// comment. In quotes: \\, \" and \xHH.
TTokens Tokens(const std::string& line) {
  TTokens tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // '#' starts a comment only at the start of a token; inside a bare word such as a#b it stays
      // part of the word.
      break;
    } else if (c == '"') {
      std::string text;
      ++i;
      while (true) {
        // A string must close on its own line, since ParseScenario has already cut the text at
        // newlines.
        if (i >= line.size()) throw TBad{"unterminated string"};
        char s = line[i++];
        if (s == '"') break;
        if (s != '\\') {
          text.push_back(s);
          continue;
        }
        if (i >= line.size()) throw TBad{"unterminated string"};
        char e = line[i++];
        if (e == '\\' || e == '"') {
          text.push_back(e);
        } else if (e == 'x' && i + 1 < line.size() && HexDigit(line[i]) >= 0 &&
                   HexDigit(line[i + 1]) >= 0) {
          // Exactly two hex digits are needed: \x41 gives byte 65, while \x4 followed by a quote
          // is a bad escape. Any byte value, zero included, can be produced.
          text.push_back(static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1])));
          i += 2;
        } else {
          throw TBad{"bad escape in string"};
        }
      }
      // Pushed even when empty, so "" is a real empty argument.
      tokens.push_back(text);
    } else {
      // A bare word runs to the next blank, so a quote inside it is kept as a literal character.
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      tokens.push_back(line.substr(start, i - start));
    }
  }
  return tokens;
}

// Decimal with an optional "-", or hexadecimal after "0x".
int64_t Integer(const std::string& word, int64_t low, int64_t high) {
  // "0x" on its own is not taken as hex; it is parsed as decimal and fails on the x.
  const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  const char* begin = word.c_str() + (hex ? 2 : 0);
  char* end = nullptr;
  long long value = std::strtoll(begin, &end, hex ? 16 : 10);
  // Rejects an empty word, trailing characters and any value outside [low, high].
  if (word.empty() || end == begin || *end != '\0' || value < low || value > high) {
    throw TBad{"bad number \"" + word + "\""};
  }
  return value;
}

int32_t Status(const std::string& word) {
  // Any signed 32-bit value, so a scenario can script status numbers the simulator never uses
  // itself.
  return static_cast<int32_t>(Integer(word, INT32_MIN, INT32_MAX));
}

// A 32-bit word: signed decimal or up to 0xFFFFFFFF.
int32_t Word(const std::string& word) {
  // Accepting values up to UINT32_MAX lets bit patterns be written in hex; 0xFFFFFFFF becomes -1
  // after the two casts.
  return static_cast<int32_t>(static_cast<uint32_t>(Integer(word, INT32_MIN, UINT32_MAX)));
}

double Decimal(const std::string& word) {
  char* end = nullptr;
  double value = std::strtod(word.c_str(), &end);
  // !(value >= 0) rejects negatives and NaN. For example, "2.5" passes, while "-1" and "1ms" fail.
  if (word.empty() || *end != '\0' || !(value >= 0)) throw TBad{"bad value \"" + word + "\""};
  return value;
}

TEntry Entry(const std::string& word) {
  std::optional<TEntry> entry = EntryByName(word);
  if (!entry) throw TBad{"unknown entry point \"" + word + "\""};
  return *entry;
}

std::array<uint8_t, 8> Password(const std::string& word) {
  std::array<uint8_t, 8> bytes{};
  // Exactly eight bytes of two digits each, with no 0x prefix; a pair "3F" becomes byte 63.
  if (word.size() != 16) throw TBad{"a password is 16 hexadecimal digits"};
  for (size_t i = 0; i < 8; ++i) {
    int high = HexDigit(word[2 * i]), low = HexDigit(word[2 * i + 1]);
    if (high < 0 || low < 0) throw TBad{"a password is 16 hexadecimal digits"};
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return bytes;
}

// One directive: the allowed number of arguments, counted without the directive word, and what it
// does to the scenario.
struct TDirective {
  size_t minArguments;
  size_t maxArguments;
  std::function<void(const TTokens&, TScenario&)> apply;
};

const std::map<std::string, TDirective>& Directives() {
  // Built once, on first use. The lambdas can index their arguments freely, because ApplyLine has
  // already checked the count.
  static const std::map<std::string, TDirective> directives = {
      {"device",
       {4, 4,
        [](const TTokens& a, TScenario& s) {
          // Lengths are counted in bytes after escapes are decoded.
          if (a[2].size() > 64) throw TBad{"a serial number has at most 64 bytes"};
          if (a[3].size() > 128) throw TBad{"a description has at most 128 bytes"};
          // The arguments are type, flags, serial number and description, in TDeviceSpec's field
          // order.
          s.devices.push_back({Word(a[0]), Word(a[1]), a[2], a[3]});
        }}},
      {"count", {1, 1, [](const TTokens& a, TScenario& s) { s.count = Word(a[0]); }}},
      {"password", {1, 1, [](const TTokens& a, TScenario& s) { s.password = Password(a[0]); }}},
      {"fail",
       {3, 3,
        [](const TTokens& a, TScenario& s) {
          // Call numbers start at 1, and repeated lines append. When two faults name the same
          // call, the first one listed wins in TSimulator::Enter.
          s.callFaults[Slot(Entry(a[0]))].push_back({Integer(a[1], 1, INT64_MAX), Status(a[2])});
        }}},
      {"fail-index",
       {3, 3,
        [](const TTokens& a, TScenario& s) {
          TEntry entry = Entry(a[0]);
          // Only these two calls take a device index, so an index fault on any other entry point
          // could never fire.
          if (entry != TEntry::GetDeviceInfoDetail && entry != TEntry::Open) {
            throw TBad{"fail-index takes FT_GetDeviceInfoDetail or FT_Open"};
          }
          s.indexFaults.push_back({entry, Word(a[1]), Status(a[2])});
        }}},
      {"short-write",
       {2, 2,
        [](const TTokens& a, TScenario& s) {
          // If several lines name the same Write call, the smallest byte count applies.
          s.shortWrites.push_back(
              {Integer(a[0], 1, INT64_MAX), static_cast<int32_t>(Integer(a[1], 0, INT32_MAX))});
        }}},
      {"echo-stop",
       {1, 1, [](const TTokens& a, TScenario& s) { s.echoStopAt = Integer(a[0], 0, INT64_MAX); }}},
      {"echo-wrong",
       {1, 1,
        [](const TTokens& a, TScenario& s) {
          // Each listed offset gets a wrong echo; offsets count from 0.
          s.echoWrongAt.push_back(Integer(a[0], 0, INT64_MAX));
        }}},
      {"echo-delay-ms",
       {1, 1, [](const TTokens& a, TScenario& s) { s.echoDelayMs = Decimal(a[0]); }}},
      {"read-timeout-scale",
       {1, 1, [](const TTokens& a, TScenario& s) { s.readTimeoutScale = Decimal(a[0]); }}},
      {"handle-base",
       {1, 1,
        [](const TTokens& a, TScenario& s) {
          // At least 1, so even device 0's handle is not null.
          s.handleBase = static_cast<uint64_t>(Integer(a[0], 1, INT64_MAX));
        }}},
      {"record",
       {0, 1,
        [](const TTokens& a, TScenario& s) {
          s.record = true;
          // A bare "record" keeps the record in memory only; a later record line replaces the
          // directory.
          s.recordDirectory = a.empty() ? std::string() : a[0];
        }}},
  };
  return directives;
}

void ApplyLine(const std::string& line, TScenario& scenario) {
  TTokens tokens = Tokens(line);
  // Blank lines and comment-only lines do nothing.
  if (tokens.empty()) return;
  auto found = Directives().find(tokens[0]);
  if (found == Directives().end()) throw TBad{"unknown directive \"" + tokens[0] + "\""};
  TTokens arguments(tokens.begin() + 1, tokens.end());
  const TDirective& directive = found->second;
  // For example, "fail FT_Open 2" has two arguments where three are needed, so it fails here
  // before any lambda runs.
  if (arguments.size() < directive.minArguments || arguments.size() > directive.maxArguments) {
    throw TBad{"wrong number of arguments for \"" + tokens[0] + "\""};
  }
  directive.apply(arguments, scenario);
}

}  // namespace

int ParseScenario(const std::string& text, TScenario& scenario, std::string& error) {
  // Reset first, so nothing from an earlier parse survives.
  scenario = TScenario();
  int lineNumber = 0;
  size_t start = 0;
  // Using <= means the text after the last newline, or an empty text, still counts as a line. A
  // trailing newline therefore adds one empty last line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++lineNumber;
    try {
      ApplyLine(text.substr(start, end - start), scenario);
    } catch (const TBad& bad) {
      error = "line " + std::to_string(lineNumber) + ": " + bad.message;
      scenario = TScenario();
      return lineNumber;
    }
    start = end + 1;
  }
  error.clear();
  return 0;
}

}  // namespace tavrin::sim
