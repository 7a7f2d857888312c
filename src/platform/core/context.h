#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace cw {

// Everything one session of the game owns: its log sinks and its services (settings, saved
// store, audio, HTTP, device facts, the game's own progress, ...). A service is any class,
// made on first use by Get<T>() and destroyed with the context, newest first; the log goes last
// because other services may still log while they shut down.
//
// The engine's static facades (Time, Log::Write, KvStore::Current(), ...) resolve through the
// caller's context: the innermost Scope on this thread (a world enters one whenever it runs
// game code), else the context most recently made or entered on this thread that is still
// alive, else the thread's own spare one. Nothing is shared between two contexts, so two
// sessions (or two test worlds) can live side by side.
//
// Everything here is main-thread state. Work on another thread that must log or hand work back
// keeps the reference it was given (the log's sinks and the dispatcher are thread-safe).
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current();

    LogSinks& log() { return log_; }

    // The service of type T, made with T() on first use.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        return Set<T>(std::make_unique<T>());
    }
    template <class T>
    T* Find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<Holder<T>&>(*it->second).value.get();
    }
    // Installs `value` (a T or a subclass) as the service T, destroying any previous one first,
    // so a replacement may reopen what the old one held (a file, a device).
    template <class T>
    T& Set(std::unique_ptr<T> value) {
        Reset<T>();
        T& ref = *value;
        add(std::type_index(typeid(T)), std::make_unique<Holder<T>>(std::move(value)));
        return ref;
    }
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        Reset<T>();
        return Set<T>(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Destroys the service T if there is one; the next Get<T>() makes a fresh one.
    template <class T>
    void Reset() {
        remove(std::type_index(typeid(T)));
    }

    // Makes `context` current on this thread for the scope's lifetime.
    class Scope {
    public:
        explicit Scope(Context& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context* previous_;
    };

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
        std::unique_ptr<T> value;
    };

    void add(std::type_index type, std::unique_ptr<HolderBase> holder);
    void remove(std::type_index type);

    LogSinks log_;  // first member: outlives every service
    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> services_;
    std::vector<std::type_index> order_;  // creation order
};

}  // namespace cw
