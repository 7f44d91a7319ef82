#include "app/sim/sea_memory.h"

#include <algorithm>
#include <numeric>

namespace sim {

namespace {
// Canvas units. A fish filed at one height is found again within a few rounding steps of it for as
// long as its key holds (thousandths of a unit in the deepest sea): the window a glance looks in is
// this much wider on either side than the one SurelyOutOfReach passes over, so that every fish it
// skips is one that test would have passed over too.
constexpr double kFiledSlack = 1;
}  // namespace

void SeaMemory::Forget(size_t count) {
  sightings_.assign(count, Sighting{});
  filedKey_.assign(count, HeightKey{});
  filed_.assign(count, 0);
  byHeight_.clear();
  everyone_.resize(count);
  std::iota(everyone_.begin(), everyone_.end(), 0U);
  unfiled_ = everyone_;
  unfiledChanged_ = false;
  nearFirst_ = 0;
  nearLast_ = 0;
  hasScale_ = false;
  rebuildAfter_ = false;
}

SeaMemory::ToLook SeaMemory::ToLookAt(bool rigid, float seaY, float seaScaleY, float hookY, double lookAhead) {
  if (rigid && hasScale_ && seaScaleY == seaScale_) {
    const double base = static_cast<double>(hookY) - static_cast<double>(seaY);
    const double low = base - kRoundingMargin - kFiledSlack;
    const double high = base + lookAhead + kRoundingMargin + kFiledSlack;
    // The window moves only a little from one glance to the next: its ends are walked from where
    // they were (from anywhere they end where a search from scratch would).
    const size_t count = byHeight_.size();
    size_t first = std::min(nearFirst_, count);
    while (first > 0 && byHeight_[first - 1].ownY >= low) {
      --first;
    }
    while (first < count && byHeight_[first].ownY < low) {
      ++first;
    }
    size_t last = std::max(first, std::min(nearLast_, count));
    while (last > first && byHeight_[last - 1].ownY > high) {
      --last;
    }
    while (last < count && byHeight_[last].ownY <= high) {
      ++last;
    }
    nearFirst_ = first;
    nearLast_ = last;
    return {std::span<const Height>(byHeight_).subspan(first, last - first), unfiled_};
  }
  if (rigid) {
    // A new scale changes every fish's key: this glance looks at them all, and the memory is filed
    // afresh at the new scale after it.
    hasScale_ = true;
    seaScale_ = seaScaleY;
    rebuildAfter_ = true;
  }
  return {{}, everyone_};
}

void SeaMemory::Looked(uint32_t i) {
  if (rebuildAfter_ || !hasScale_) {
    return;
  }
  const Sighting& s = sightings_[i];
  if (filed_[i] != 0) {
    if (!(s.key == filedKey_[i])) {
      Unfile(i);
      File(i);
    }
  } else if (s.valid && s.key.seaScaleY == seaScale_) {
    File(i);
    unfiledChanged_ = true;
  }
}

void SeaMemory::EndGlance() {
  if (rebuildAfter_) {
    rebuildAfter_ = false;
    Rebuild(seaScale_);
  } else if (unfiledChanged_) {
    std::erase_if(unfiled_, [this](uint32_t i) { return filed_[i] != 0; });
  }
  unfiledChanged_ = false;
}

void SeaMemory::Rebuild(float seaScaleY) {
  byHeight_.clear();
  unfiled_.clear();
  for (uint32_t i = 0; i < sightings_.size(); ++i) {
    const Sighting& s = sightings_[i];
    if (s.valid && s.key.seaScaleY == seaScaleY) {
      byHeight_.push_back({s.y - s.seaY, i});
      filedKey_[i] = s.key;
      filed_[i] = 1;
    } else {
      unfiled_.push_back(i);
      filed_[i] = 0;
    }
  }
  std::sort(byHeight_.begin(), byHeight_.end());
}

void SeaMemory::File(uint32_t i) {
  const Sighting& s = sightings_[i];
  const Height h{s.y - s.seaY, i};
  byHeight_.insert(std::upper_bound(byHeight_.begin(), byHeight_.end(), h), h);
  filedKey_[i] = s.key;
  filed_[i] = 1;
}

void SeaMemory::Unfile(uint32_t i) {
  const auto it = std::find_if(byHeight_.begin(), byHeight_.end(), [i](const Height& h) { return h.index == i; });
  if (it != byHeight_.end()) {
    byHeight_.erase(it);
  }
  filed_[i] = 0;
}

}  // namespace sim
