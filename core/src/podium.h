#pragma once

// Keeps the few best of many offered, best first: the pair searches rank
// their pairs here, each by its own `better(l, r)` beside its ranked type.

#include <cstddef>
#include <utility>
#include <vector>

namespace tarnwell {

// Few are kept, so each offer is one step of an insertion sort; when full,
// the last drops off. `Ranked` has an `error`, the first thing it ranks by.
template <class Ranked> class Podium {
  public:
    explicit Podium(std::size_t count) : count_(count) { kept_.reserve(count); }
    void offer(const Ranked &r)
    {
        if (count_ == 0 || (kept_.size() == count_ && !better(r, kept_.back()))) {
            return;
        }
        if (kept_.size() < count_) {
            kept_.push_back(r);
        }
        // Each one it beats moves down a place.
        std::size_t k = kept_.size() - 1;
        for (; k > 0 && better(r, kept_[k - 1]); --k) {
            kept_[k] = kept_[k - 1];
        }
        kept_[k] = r;
    }
    // Whether a pair with this error could still be kept (on a tie the rest
    // of the ranking decides).
    [[nodiscard]] bool admits(double error) const
    {
        return kept_.size() < count_ || error <= kept_.back().error;
    }
    [[nodiscard]] std::vector<Ranked> take() { return std::move(kept_); }

  private:
    std::size_t count_;
    std::vector<Ranked> kept_;
};

} // namespace tarnwell
