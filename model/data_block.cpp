#include "model/data_block.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "control/errors.h"

namespace vkn {

std::int32_t ToInt32(double value) {
  // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
  int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  double rounded = std::nearbyint(value);
  std::fesetround(previous);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
    throw VknError(kErrOverflow, "Overflow");
  }
  return static_cast<std::int32_t>(rounded);
}

std::int32_t DataBlock::Get(int index) const {
  if (index < 0 || index >= Count()) throw VknError(kErrOutOfRange, "Subscript out of range");
  return values_[static_cast<size_t>(index)];
}

void DataBlock::Set(int index, std::int32_t value) {
  if (index < 0 || index >= Count()) throw VknError(kErrOutOfRange, "Subscript out of range");
  values_[static_cast<size_t>(index)] = value;
}

void DataBlock::Size(int n) {
  size_t size = n <= 0 ? 0 : static_cast<size_t>(n);
  if (values_.empty()) {
    values_.assign(size, 0);  // the usual case, and much cheaper than a growing resize
  } else {
    values_.resize(size, 0);
  }
  if (!saved_.empty()) saved_.resize(size, 0);
  if (size == 0) {
    values_.shrink_to_fit();
    saved_.shrink_to_fit();
  }
}

void DataBlock::Restore() {
  if (saved_.empty()) {
    std::fill(values_.begin(), values_.end(), 0);
  } else {
    values_ = saved_;
  }
}

void DataBlock::Define(const std::vector<double>& values) {
  size_t n = std::min(values_.size(), values.size());
  std::vector<std::int32_t> converted(n);
  for (size_t i = 0; i < n; ++i) converted[i] = ToInt32(values[i]);
  std::copy(converted.begin(), converted.end(), values_.begin());
}

void DataBlock::CopyValuesFrom(const DataBlock& source) {
  size_t n = std::min(values_.size(), source.values_.size());
  std::copy_n(source.values_.begin(), n, values_.begin());
}

}  // namespace vkn
