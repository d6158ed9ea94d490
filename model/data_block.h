// The integer attribute values of a unit or weapon (one per configured attribute), with the copy
// saved when a run starts.
#pragma once

#include <cstdint>
#include <vector>

namespace vkn {

// Host error number of a number that does not fit a 32-bit integer.
constexpr int kErrOverflow = 6;

// A number converted to a 32-bit integer the way host scripts expect: rounded to the nearest
// integer, halves to even. Raises kErrOverflow when it does not fit (or is not a number).
std::int32_t ToInt32(double value);

class DataBlock {
 public:
  int Count() const { return static_cast<int>(values_.size()); }
  // Raises 9 when index is outside 0 .. Count - 1.
  std::int32_t Get(int index) const;
  void Set(int index, std::int32_t value);

  // n <= 0 empties the block and its saved copy; otherwise both are resized keeping existing
  // values (new ones 0).
  void Size(int n);
  void Save() { saved_ = values_; }
  // Back to the values of the last Save; zeros when nothing was saved since the block was sized.
  void Restore();
  // Fills values by position from 0; values beyond Count are ignored, attributes without a value
  // keep theirs. Every value is converted before any is stored, so a bad one changes nothing.
  void Define(const std::vector<double>& values);
  // Copies as many values as both blocks have.
  void CopyValuesFrom(const DataBlock& source);

  const std::vector<std::int32_t>& Values() const { return values_; }

 private:
  std::vector<std::int32_t> values_;
  // Empty until the first Save (most blocks are never saved): the saved values are then all 0.
  std::vector<std::int32_t> saved_;
};

}  // namespace vkn
