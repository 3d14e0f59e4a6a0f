// What the simulator saw: one line per driver call and every byte the target
// received, kept in memory and, with a directory, written to calls.txt and
// received.bin there. Each write is flushed, so a process that ends abruptly
// still leaves a complete record.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "sim/target.h"

namespace tavrin::sim {

class TRecord {
 public:
  // Starts an empty record; off unless the scenario asks for one. Answers
  // false with a message when the files cannot be made.
  bool Start(const TScenario& scenario, std::string& error);
  bool On() const { return _on; }

  // A call line, stamped with the milliseconds since the first call.
  void Call(const std::string& text);
  void Received(const uint8_t* bytes, int32_t count);

  const std::string& Calls() const { return _calls; }
  const std::string& ReceivedBytes() const { return _received; }

 private:
  bool _on = false;
  std::optional<TClock::time_point> _origin;
  std::string _calls;
  std::string _received;
  std::ofstream _callsFile;
  std::ofstream _receivedFile;
};

}  // namespace tavrin::sim
