// An ordered list of pointers with O(1) removal: each item knows its slot, a removal leaves a
// hole, and the holes are squeezed out later in one pass that renumbers the slots. Scenes keep
// their roots, transforms their children and the engine its per-frame hook lists in these, so
// that destroying many objects costs linear time, not quadratic.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// SlotOf(item) is where an item keeps its slot while it is listed.
template <class T, std::size_t& (*SlotOf)(T&)>
class SlotList {
public:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    // The items in order, without holes.
    [[nodiscard]] const std::vector<T*>& items() const {
        Compact();
        return items_;
    }
    // The raw storage, holes (nulls) included; slots index it until the next compaction.
    [[nodiscard]] const std::vector<T*>& raw() const { return items_; }
    [[nodiscard]] std::size_t size() const { return items_.size() - holes_; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] std::size_t holes() const { return holes_; }
    // Bumped by every compaction: a raw index taken before it is stale after it.
    [[nodiscard]] std::size_t generation() const { return generation_; }

    void PushBack(T& item) {
        SlotOf(item) = items_.size();
        items_.push_back(&item);
    }
    // Takes the item out of the list; with `compactWhenSparse`, squeezes the holes once they are
    // most of the storage (so memory stays bounded when nobody reads the list).
    void Remove(T& item, bool compactWhenSparse = true) {
        std::size_t& slot = SlotOf(item);
        if (slot >= items_.size() || items_[slot] != &item) return;
        items_[slot] = nullptr;
        slot = kNoSlot;
        ++holes_;
        // Holes at the end cost nothing to drop.
        while (!items_.empty() && items_.back() == nullptr) {
            items_.pop_back();
            --holes_;
        }
        if (compactWhenSparse && holes_ > 32 && holes_ * 2 > items_.size()) Compact();
    }
    // Position among the items, holes not counted.
    [[nodiscard]] std::size_t IndexOf(T& item) const {
        Compact();
        return SlotOf(item);
    }
    void Clear() {
        for (T* item : items_) {
            if (item) SlotOf(*item) = kNoSlot;
        }
        items_.clear();
        holes_ = 0;
    }
    void Compact() const {
        if (holes_ == 0) return;
        std::size_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            SlotOf(*item) = out;
            items_[out++] = item;
        }
        items_.resize(out);
        holes_ = 0;
        ++generation_;
    }

private:
    // Mutable: squeezing holes out keeps the order and what the list holds.
    mutable std::vector<T*> items_;
    mutable std::size_t holes_ = 0;
    mutable std::size_t generation_ = 0;
};

}  // namespace engine
