/*
 * Converts numbers to integers and keeps an attribute array either inside the object or on the
 * heap, with an optional saved copy. The count alone decides which storage is live, so resizing
 * has to move the values before it changes the count. The saved copy, when there is one, has as
 * many elements as the live values, and saving and restoring copy by that count.
 */
#include "model/data_block.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "base/errors.h"

namespace vkn {

std::int32_t ToInt32(double value) {
  // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
  int previous = std::fegetround();
  // Set for this one call and put back afterwards, so 2.5 gives 2 and 3.5 gives 4 in whatever mode
  // the caller runs.
  std::fesetround(FE_TONEAREST);
  double rounded = std::nearbyint(value);
  std::fesetround(previous);
  // Negated so that NaN, which fails both comparisons, raises too. The test follows the rounding:
  // 2147483647.4 still fits, 2147483647.5 does not.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
    throw VknError(kErrOverflow, "Overflow");
  }
  return static_cast<std::int32_t>(rounded);
}

std::int32_t DataBlock::Get(int index) const {
  if (index < 0 || index >= Count()) throw VknError(kErrOutOfRange, "Subscript out of range");
  return Data()[index];
}

void DataBlock::Set(int index, std::int32_t value) {
  if (index < 0 || index >= Count()) throw VknError(kErrOutOfRange, "Subscript out of range");
  Data()[index] = value;
}

void DataBlock::Size(int n) {
  const int size = std::max(n, 0);
  if (size == count_) return;
  const int kept = std::min(size, count_);
  if (saved_) {
    if (size == 0) {
      saved_.reset();
    } else {
      auto saved = std::make_unique<std::int32_t[]>(static_cast<size_t>(size));  // zeros
      std::copy_n(saved_.get(), kept, saved.get());
      saved_ = std::move(saved);
    }
  }
  if (size > kInline) {
    auto more = std::make_unique<std::int32_t[]>(static_cast<size_t>(size));  // zeros
    std::copy_n(Data(), kept, more.get());
    more_ = std::move(more);
  } else {
    // A local copy, because Data() may be inline_ itself. Copying back all four elements also
    // zeroes those past kept, so a block that grows again finds no old values there.
    std::int32_t values[kInline] = {};
    std::copy_n(Data(), kept, values);
    std::copy_n(values, kInline, inline_);
    more_.reset();
  }
  // Must come last: until here Data() has to find the old storage through the old count.
  count_ = size;
}

void DataBlock::Save() {
  if (count_ == 0) return;
  // Later saves reuse this array, as Size keeps its length equal to count_.
  if (!saved_) saved_ = std::make_unique<std::int32_t[]>(static_cast<size_t>(count_));
  std::copy_n(Data(), count_, saved_.get());
}

void DataBlock::Restore() {
  if (saved_) {
    std::copy_n(saved_.get(), count_, Data());
  } else {
    std::fill_n(Data(), count_, 0);
  }
}

void DataBlock::Define(const std::vector<double>& values) {
  const size_t n = std::min(static_cast<size_t>(count_), values.size());
  std::vector<std::int32_t> converted(n);
  for (size_t i = 0; i < n; ++i) converted[i] = ToInt32(values[i]);
  std::copy(converted.begin(), converted.end(), Data());
}

void DataBlock::CopyValuesFrom(const DataBlock& source) {
  std::copy_n(source.Data(), std::min(count_, source.count_), Data());
}

}  // namespace vkn
