// The integer attribute values of a unit or weapon (one per configured attribute), with the copy
// saved when a run starts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vkn {

// Host error number of a number that does not fit a 32-bit integer.
constexpr int kErrOverflow = 6;

// A number converted to a 32-bit integer the way host scripts expect: rounded to the nearest
// integer, halves to even. Raises kErrOverflow when it does not fit (or is not a number).
std::int32_t ToInt32(double value);

// The numbered attributes (Data) of a unit or weapon. The few a configuration usually has are
// kept inside the block: a map of ten thousand units makes no allocation for them.
class DataBlock {
 public:
  DataBlock() = default;
  DataBlock(const DataBlock&) = delete;
  DataBlock& operator=(const DataBlock&) = delete;

  int Count() const { return count_; }
  // Raises 9 when index is outside 0 .. Count - 1.
  std::int32_t Get(int index) const;
  void Set(int index, std::int32_t value);

  // n <= 0 empties the block and its saved copy; otherwise both are resized keeping existing
  // values (new ones 0).
  void Size(int n);
  void Save();
  // Back to the values of the last Save; zeros when nothing was saved since the block was sized.
  void Restore();
  // Fills values by position from 0; values beyond Count are ignored, attributes without a value
  // keep theirs. Every value is converted before any is stored, so a bad one changes nothing.
  void Define(const std::vector<double>& values);
  // Copies as many values as both blocks have.
  void CopyValuesFrom(const DataBlock& source);

  std::vector<std::int32_t> Values() const { return {Data(), Data() + count_}; }

 private:
  static constexpr int kInline = 4;

  const std::int32_t* Data() const { return count_ > kInline ? more_.get() : inline_; }
  std::int32_t* Data() { return count_ > kInline ? more_.get() : inline_; }

  int count_ = 0;
  std::int32_t inline_[kInline] = {};
  std::unique_ptr<std::int32_t[]> more_;   // the values, when there are more than kInline
  std::unique_ptr<std::int32_t[]> saved_;  // count_ values; none until the first Save
};

}  // namespace vkn
