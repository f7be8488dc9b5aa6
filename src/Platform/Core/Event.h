#pragma once

// A list of listeners (a button's click, an input field's end of edit).

#include <functional>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener iListener) {
        if (iListener) listeners_.push_back(std::move(iListener));
    }
    void Clear() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }
    // Calls every listener in the order added; listeners added or removed meanwhile take effect
    // on the next call.
    void Invoke(Args... iArgs) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) l(iArgs...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace Platform
