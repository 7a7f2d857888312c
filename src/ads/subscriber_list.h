#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A list of no-argument callbacks that owners join and leave; invoking it calls every callback
// in the order they joined. An owner is identified by its address, so it can leave without
// keeping a handle; leaving removes the owner's most recent entry, as a delegate removal would.
class SubscriberList {
public:
    using Callback = std::function<void()>;

    void Subscribe(const void* owner, Callback callback) {
        entries_.push_back({owner, std::move(callback)});
    }
    void Unsubscribe(const void* owner) {
        auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                               [owner](const Entry& e) { return e.owner == owner; });
        if (it != entries_.rend()) entries_.erase(std::next(it).base());
    }
    bool HasSubscribers() const { return !entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

    // A callback may join or leave the list while it runs; the call goes to those present when
    // the invocation began.
    void Invoke() const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.callback();
    }

private:
    struct Entry {
        const void* owner;
        Callback callback;
    };
    std::vector<Entry> entries_;
};
