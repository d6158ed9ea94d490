#include "simulation/sequence_model.h"
#include "simulation/sequence_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/targets/fuzz_session.h"

namespace vkn::fuzz {
namespace {

// The statements of text dropped into an empty default sequence, written back.
std::string ReadAndWrite(std::string_view text, int* count) {
  SequenceModel model;
  *count = model.ReadCopyItems(text);
  Check(*count == model.Count(kDefaultSequence), "the sequence holds another number of actions");
  return model.GetSequenceStatements();
}

}  // namespace

int FuzzSequenceText(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = TextOf(data, size);
  const std::size_t parsed = ParseStatements(text).size();
  int count = 0;
  const std::string first = ReadAndWrite(text, &count);
  Check(static_cast<std::size_t>(count) == parsed, "the sequence took another number of actions");
  int again = 0;
  const std::string second = ReadAndWrite(first, &again);
  Check(again == count, "written statements read back to another number of actions");
  CheckSame(first, second, "written statements read back to other actions");

  // As a map file's Sequence element hands them to the control's own model.
  SequenceModel& sequences = FuzzSession::Instance().Map().Sequences();
  sequences.ClearDefaultSeq();
  sequences.ReadCopyItems(text);
  CheckSame(first, sequences.GetSequenceStatements(), "the control reads the statements otherwise");
  sequences.ClearDefaultSeq();
  return 0;
}

}  // namespace vkn::fuzz
