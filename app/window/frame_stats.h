#pragma once

#include <cstddef>
#include <vector>

namespace app {

// Frame times of a run, in milliseconds, for the median and the slow tail.
class FrameStats {
 public:
  void Reserve(size_t frames) { samples_.reserve(frames); }
  void Add(double milliseconds) { samples_.push_back(milliseconds); }
  [[nodiscard]] size_t count() const { return samples_.size(); }
  // The value below which `percent` of the frames lie (nearest rank); 0 with no frames.
  [[nodiscard]] double Percentile(double percent) const;
  [[nodiscard]] double Median() const { return Percentile(50); }
  [[nodiscard]] double Max() const;

 private:
  std::vector<double> samples_;
};

}  // namespace app
