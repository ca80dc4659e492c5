#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace zerlok::sim {

// A handful of recently used values by key; the least recently used one goes first. Linear
// search: meant for a dozen entries.
template <typename Key, typename Value>
class SmallCache {
public:
    explicit SmallCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached value of `key`, or nullptr.
    const Value* find(const Key& key)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) {
                auto entry = std::move(*it);
                entries_.erase(it);
                entries_.push_front(std::move(entry));
                return &entries_.front().second;
            }
        return nullptr;
    }

    const Value& insert(const Key& key, Value value)
    {
        entries_.emplace_front(key, std::move(value));
        if (entries_.size() > capacity_)
            entries_.pop_back();
        return entries_.front().second;
    }

    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    std::size_t capacity_;
    std::deque<std::pair<Key, Value>> entries_;
};

} // namespace zerlok::sim
