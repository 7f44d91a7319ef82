#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/sim/sighting.h"

namespace sim {

// What a player remembers of a dive's sea between glances: where each tracked fish was last seen,
// and, for the fish seen in the rigid sea, their heights within it in order. A glance then looks
// only at the fish the sea can have brought near the hook, at everything it holds no memory of
// (fish never seen, or seen at another sea scale), and at everything at once when the sea has
// been turned or scaled: the fish it skips are exactly those a look would find surely out of
// reach, as long as a fish's own part in its height stays as it was seen, which it does while it
// swims. A fish caught or gone meanwhile is not one to steer for either way.
class SeaMemory {
 public:
  // A new dive with `count` tracked things, none seen yet.
  void Forget(size_t count);
  [[nodiscard]] Sighting& sighting(size_t i) { return sightings_[i]; }
  [[nodiscard]] const Sighting& sighting(size_t i) const { return sightings_[i]; }

  // A fish filed by its height within the sea.
  struct Height {
    float ownY;  // the fish's height above the sea layer's own, when last filed
    uint32_t index;
    friend bool operator<(const Height& a, const Height& b) { return a.ownY < b.ownY; }
  };
  // What a glance must look at, read in place: `near` holds until the next Looked (which may refile
  // a fish), `unfiled` until EndGlance.
  struct ToLook {
    std::span<const Height> near;       // remembered near the hook, by height
    std::span<const uint32_t> unfiled;  // in tracked order: no memory to go by at this scale
  };

  // The tracked things this glance must look at: those remembered near the hook, and those with no
  // memory. `rigid` false (the sea turned) asks for every one as unfiled, as does a sea scale the
  // memory was not built at.
  [[nodiscard]] ToLook ToLookAt(bool rigid, float seaY, float seaScaleY, float hookY, double lookAhead);
  // After the look at `i`: files its sighting as it stands now.
  void Looked(uint32_t i);
  // After the glance's looks.
  void EndGlance();

 private:
  void Rebuild(float seaScaleY);
  void File(uint32_t i);
  void Unfile(uint32_t i);

  std::vector<Sighting> sightings_;
  std::vector<HeightKey> filedKey_;  // the key each filed fish was filed with
  std::vector<uint8_t> filed_;       // by tracked index: in byHeight_
  std::vector<Height> byHeight_;     // ascending
  std::vector<uint32_t> unfiled_;    // ascending: looked at every glance
  std::vector<uint32_t> everyone_;   // every tracked index, ascending
  bool unfiledChanged_ = false;
  size_t nearFirst_ = 0;  // in byHeight_: the window of the last glance, [first, last)
  size_t nearLast_ = 0;
  bool hasScale_ = false;  // byHeight_ holds the fish seen at seaScale_
  float seaScale_ = 0;
  bool rebuildAfter_ = false;
};

}  // namespace sim
