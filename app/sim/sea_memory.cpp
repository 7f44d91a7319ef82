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
  unfiled_.resize(count);
  std::iota(unfiled_.begin(), unfiled_.end(), 0U);
  unfiledChanged_ = false;
  hasScale_ = false;
  rebuildAfter_ = false;
}

void SeaMemory::ToLookAt(bool rigid, float seaY, float seaScaleY, float hookY, double lookAhead,
                         std::vector<uint32_t>& out) {
  out.clear();
  if (rigid && hasScale_ && seaScaleY == seaScale_) {
    const double base = static_cast<double>(hookY) - static_cast<double>(seaY);
    const double low = base - kRoundingMargin - kFiledSlack;
    const double high = base + lookAhead + kRoundingMargin + kFiledSlack;
    const auto first =
        std::lower_bound(byHeight_.begin(), byHeight_.end(), low, [](const Height& h, double y) { return h.ownY < y; });
    const auto last =
        std::upper_bound(first, byHeight_.end(), high, [](double y, const Height& h) { return y < h.ownY; });
    for (auto it = first; it != last; ++it) {
      out.push_back(it->index);
    }
    out.insert(out.end(), unfiled_.begin(), unfiled_.end());
    return;
  }
  out.resize(sightings_.size());
  std::iota(out.begin(), out.end(), 0U);
  if (rigid) {
    // A new scale changes every fish's key: this glance looks at them all, and the memory is filed
    // afresh at the new scale after it.
    hasScale_ = true;
    seaScale_ = seaScaleY;
    rebuildAfter_ = true;
  }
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
