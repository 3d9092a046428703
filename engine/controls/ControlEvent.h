#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mw {

// A list of listeners a control calls (onClick, onValueChanged). Listeners may add or remove
// listeners, themselves included, while it is being invoked: a removed one is not called, an
// added one is called from the next invocation.
template <class... Args>
class ControlEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        if (listeners_.empty()) {
            return;  // the common case for per-frame notifications: no copy
        }
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            bool present = std::any_of(listeners_.begin(), listeners_.end(),
                                       [&](const Entry& l) { return l.id == e.id; });
            if (present && *e.fn) {
                (*e.fn)(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;  // shared so a listener removing itself stays callable
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace mw
