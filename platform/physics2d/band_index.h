#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class GameObject;

// The live colliders of the trigger pass, sorted out so that a trigger finds the boxes near it
// without visiting the others: boxes are filed under their parent by their y interval in the
// parent's space (a fish swimming sideways keeps its interval frame after frame); everything else
// is kept apart and met by every trigger. Colliders are named by their place in the live list.
//
// The index stores what it is told: the physics keeps it true by filing a collider again whenever
// anything its interval is built from changes.
class BandIndex {
 public:
  static constexpr uint32_t kApart = std::numeric_limits<uint32_t>::max();

  // Empties the index for `count` colliders. Each must then be added once, filed or apart, before
  // Seal; after Seal, Refile and RefileApart move them one at a time.
  void Reset(size_t count);
  // A box under `parent` spanning [minY, maxY] there; neither bound may be NaN.
  void AddFiled(uint32_t collider, const GameObject* parent, float minY, float maxY);
  void AddApart(uint32_t collider);
  void Seal();

  // Whether the collider is filed under `parent` with exactly this interval.
  [[nodiscard]] bool FiledAs(uint32_t collider, const GameObject* parent, float minY, float maxY) const;
  void Refile(uint32_t collider, const GameObject* parent, float minY, float maxY);
  void RefileApart(uint32_t collider);

  // The parent groups, each of the boxes filed under one parent. A group stays when it empties, and
  // its parent may then be gone: ask groupEmpty first.
  [[nodiscard]] size_t groupCount() const { return groups_.size(); }
  [[nodiscard]] bool groupEmpty(size_t group) const { return groups_[group].bands.empty(); }
  [[nodiscard]] const GameObject* groupParent(size_t group) const { return groups_[group].parent; }
  // The group of a filed collider, or kApart.
  [[nodiscard]] uint32_t GroupOf(uint32_t collider) const { return places_[collider].group; }

  // The colliders kept apart, as marks over their places (a bitset, one word per 64 colliders).
  [[nodiscard]] const std::vector<uint64_t>& apartMarks() const { return apart_; }

  // The windows [lo, hi] that meet the same boxes of a group as the one a query was asked for:
  // those with loAbove < lo <= loUpTo and hiFrom <= hi < hiBelow, while the group is not filed
  // again. A trigger that moves a little in its parent's space (the hook, as the sea scrolls by)
  // mostly stays inside them.
  struct Still {
    float loAbove;
    float loUpTo;
    float hiFrom;
    float hiBelow;
    [[nodiscard]] bool Holds(float lo, float hi) const {
      return loAbove < lo && lo <= loUpTo && hiFrom <= hi && hi < hiBelow;
    }
  };
  // Appends the group's boxes whose interval meets [lo, hi] (those that the test "max < lo or
  // min > hi" does not reject), by the bottom of their interval, and sets `still` for the window.
  // Neither bound may be NaN.
  void FindMeeting(size_t group, float lo, float hi, std::vector<uint32_t>& out, Still& still) const;
  // Appends all of the group's boxes.
  void FindAll(size_t group, std::vector<uint32_t>& out) const;

 private:
  struct Band {
    float minY;
    float maxY;
    uint32_t collider;
  };
  struct Group {
    const GameObject* parent = nullptr;
    // By minY, then by collider, so that every band has one place.
    std::vector<Band> bands;
    // reach[k]: the highest maxY of bands[0..k], so a query skips every band below it at once.
    std::vector<float> reach;
    // Where the last query's window started in it: only a hint, kept by the const query.
    mutable size_t firstReaching = 0;
  };
  struct Place {
    uint32_t group = kApart;
    float minY = 0;
    float maxY = 0;
  };

  uint32_t GroupFor(const GameObject* parent);
  void Insert(uint32_t collider, uint32_t group, float minY, float maxY);
  void Unfile(uint32_t collider);
  void Reach(Group& group);
  // The reach from `from` on, after one band was put in or taken out there, with its entry of reach.
  // Past that place each entry is again the higher of the one before and its band's top, as it was
  // before the change, so once an entry comes out as it was, so do all after it.
  void ReachAgain(Group& group, size_t from);
  static void Mark(std::vector<uint64_t>& marks, uint32_t collider) {
    marks[collider / 64] |= uint64_t{1} << (collider % 64);
  }

  std::vector<Group> groups_;
  std::vector<Place> places_;    // by collider
  std::vector<uint64_t> apart_;  // marks of the colliders kept apart
};

}  // namespace platform
