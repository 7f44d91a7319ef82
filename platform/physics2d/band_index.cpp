#include "platform/physics2d/band_index.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// Equal minY values fall back to the collider's number, so without NaN bounds no two bands tie and
// a binary search can land on one exact band.
bool Before(float minY, uint32_t collider, float otherMinY, uint32_t other) {
  return minY != otherMinY ? minY < otherMinY : collider < other;
}

// The first place whose reach is not below lo, as lower_bound finds it, looked for first at `last`
// and just after it: a trigger moves a few units a step, so its window mostly starts where it did.
// The test is lower_bound's own, so that a NaN bound gives the place it gives too.
size_t FirstReaching(const std::vector<float>& reach, float lo, size_t last) {
  const auto at = [&](size_t k) { return k == reach.size() || !(reach[k] < lo); };
  const size_t from = std::min(last, reach.size());
  if (at(from)) {
    if (from == 0 || !at(from - 1)) {
      return from;
    }
    return static_cast<size_t>(std::lower_bound(reach.begin(), reach.begin() + from - 1, lo) - reach.begin());
  }
  if (at(from + 1)) {
    return from + 1;
  }
  return static_cast<size_t>(std::lower_bound(reach.begin() + from + 2, reach.end(), lo) - reach.begin());
}

}  // namespace

void BandIndex::Reset(size_t count) {
  groups_.clear();
  places_.assign(count, Place{});
  apart_.assign((count + 63) / 64, 0);
}

void BandIndex::AddFiled(uint32_t collider, const GameObject* parent, float minY, float maxY) {
  const uint32_t group = GroupFor(parent);
  groups_[group].bands.push_back({minY, maxY, collider});
  places_[collider] = {group, minY, maxY};
}

void BandIndex::AddApart(uint32_t collider) {
  places_[collider] = Place{};
  Mark(apart_, collider);
}

void BandIndex::Seal() {
  for (Group& g : groups_) {
    std::sort(g.bands.begin(), g.bands.end(),
              [](const Band& a, const Band& b) { return Before(a.minY, a.collider, b.minY, b.collider); });
    Reach(g);
  }
}

bool BandIndex::FiledAs(uint32_t collider, const GameObject* parent, float minY, float maxY) const {
  const Place& p = places_[collider];
  return p.group != kApart && groups_[p.group].parent == parent && p.minY == minY && p.maxY == maxY;
}

void BandIndex::Refile(uint32_t collider, const GameObject* parent, float minY, float maxY) {
  Unfile(collider);
  // A collider that was apart must lose its bit here, or MarkApart would go on handing it to every
  // trigger whatever its interval.
  apart_[collider / 64] &= ~(uint64_t{1} << (collider % 64));
  Insert(collider, GroupFor(parent), minY, maxY);
}

void BandIndex::RefileApart(uint32_t collider) {
  Unfile(collider);
  Mark(apart_, collider);
}

void BandIndex::FindMeeting(size_t group, float lo, float hi, std::vector<uint32_t>& out, Still& still) const {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const Group& g = groups_[group];
  // Every band before the first that reaches lo ends below it, the highest of them at that reach.
  const size_t first = FirstReaching(g.reach, lo, g.firstReaching);
  g.firstReaching = first;
  still = {first > 0 ? g.reach[first - 1] : -kInfinity, kInfinity, -kInfinity, kInfinity};
  for (size_t k = first; k < g.bands.size(); ++k) {
    const Band& b = g.bands[k];
    if (b.minY > hi) {
      still.hiBelow = b.minY;  // the lowest bottom above the window: the bands are by their bottom
      break;
    }
    if (b.maxY >= lo) {
      out.push_back(b.collider);
      still.loUpTo = std::min(still.loUpTo, b.maxY);
      still.hiFrom = std::max(still.hiFrom, b.minY);
    } else {
      still.loAbove = std::max(still.loAbove, b.maxY);
    }
  }
}

void BandIndex::FindAll(size_t group, std::vector<uint32_t>& out) const {
  for (const Band& b : groups_[group].bands) {
    out.push_back(b.collider);
  }
}

uint32_t BandIndex::GroupFor(const GameObject* parent) {
  // A handful of parents at most: the fish layer, a bottle's, the tutorial's.
  for (size_t g = 0; g < groups_.size(); ++g) {
    if (groups_[g].parent == parent) {
      return static_cast<uint32_t>(g);
    }
  }
  // Groups are only appended until the next Reset, so the group numbers held in places_ stay
  // valid.
  groups_.push_back(Group{parent, {}, {}});
  return static_cast<uint32_t>(groups_.size() - 1);
}

void BandIndex::Insert(uint32_t collider, uint32_t group, float minY, float maxY) {
  Group& g = groups_[group];
  const auto at =
      std::lower_bound(g.bands.begin(), g.bands.end(), Band{minY, maxY, collider},
                       [](const Band& a, const Band& b) { return Before(a.minY, a.collider, b.minY, b.collider); });
  const size_t from = static_cast<size_t>(at - g.bands.begin());
  g.bands.insert(at, Band{minY, maxY, collider});
  g.reach.insert(g.reach.begin() + static_cast<std::ptrdiff_t>(from), maxY);
  places_[collider] = {group, minY, maxY};
  ReachAgain(g, from);
}

void BandIndex::Unfile(uint32_t collider) {
  Place& p = places_[collider];
  if (p.group == kApart) {
    return;
  }
  Group& g = groups_[p.group];
  const auto at =
      std::lower_bound(g.bands.begin(), g.bands.end(), Band{p.minY, p.maxY, collider},
                       [](const Band& a, const Band& b) { return Before(a.minY, a.collider, b.minY, b.collider); });
  const size_t from = static_cast<size_t>(at - g.bands.begin());
  g.bands.erase(at);
  g.reach.erase(g.reach.begin() + static_cast<std::ptrdiff_t>(from));
  p = Place{};
  ReachAgain(g, from);
}

void BandIndex::Reach(Group& g) {
  g.reach.resize(g.bands.size());
  float reach = -std::numeric_limits<float>::infinity();
  for (size_t k = 0; k < g.bands.size(); ++k) {
    reach = std::max(reach, g.bands[k].maxY);
    g.reach[k] = reach;
  }
}

void BandIndex::ReachAgain(Group& g, size_t from) {
  float reach = from > 0 ? g.reach[from - 1] : -std::numeric_limits<float>::infinity();
  for (size_t k = from; k < g.bands.size(); ++k) {
    reach = std::max(reach, g.bands[k].maxY);
    if (k > from && g.reach[k] == reach) {
      return;
    }
    g.reach[k] = reach;
  }
}

}  // namespace platform
