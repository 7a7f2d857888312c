#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour_list.h"
#include "platform/core/context.h"
#include "platform/core/game_object.h"
#include "platform/core/scheduler.h"
#include "platform/core/system.h"
#include "platform/core/time.h"

namespace cw {

// Where scenes come from: the build order and a way to fill the world with one scene's objects.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual const std::vector<std::string>& BuildOrder() const = 0;
    // Creates the scene's objects in the world (their lifecycle is run by the world afterwards).
    // Throws SceneError on bad data.
    virtual std::vector<GameObject*> Populate(World& world, const std::string& sceneName) = 0;
    // Creates one template instance below `parent` (or as a root).
    virtual GameObject* Instantiate(World& world, const PrefabRef& prefab, Transform* parent) = 0;
    // The folder the scenes' files (clips, models, pictures) are read from; empty for a source
    // that reads none, whose paths then stand as given.
    virtual const std::string& dataDir() const {
        static const std::string none;
        return none;
    }
};

// A scene load started without blocking; it completes at the end of the next frame.
struct AsyncSceneLoad {
    std::string scene;
    bool isDone = false;
    float progress = 0;
};

// The scene runtime: owns every object, runs the frame, loads scenes.
class World {
public:
    // A world with a context of its own (tests, tools).
    World();
    // A world in the session's context, which must outlive it.
    explicit World(Context& context);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static facades (Time, axes, singletons' helpers) use: the one whose code
    // runs now on this thread, else the one made or run last on this thread, if still alive.
    static World* Current();

    Context& context() { return *context_; }

    // Makes this world (and its context) the caller's world for the scope's lifetime. Every
    // entry point that runs game code enters one, so two worlds side by side never see each
    // other's clocks, axes or services.
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context::Scope context_;
        World* previous_;
    };

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    // Real seconds are clamped to this before they become scaled time, so a stall does not
    // turn into a burst of physics steps.
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const PrefabRef& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<GameObject*>& roots() const { return roots_; }

    // By name among active objects; a name with '/' is a path from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    // By path from a root, active or not.
    GameObject* FindPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Every object, depth first in scene order.
    std::vector<GameObject*> AllObjects(bool includeInactive = true) const;

    // Components of a type on the objects, depth first in scene order; both keep their last
    // answer for each type until the objects, their components or their flags change, so asking
    // every frame costs little.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = componentsOfType(typeid(T), includeInactive, &collect<T>);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const std::vector<void*>& found = componentsOfType(typeid(T), includeInactive, &collect<T>);
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* c : found) out.push_back(static_cast<T*>(c));
        return out;
    }

    // --- frame ---
    // One frame of `realSeconds` of unscaled time.
    void Step(double realSeconds);
    // Input that may run game code (clicks, presses) is delivered inside the next frame, before
    // its updates, as an event system would; a handler that loads a scene then does so safely
    // at the end of that frame instead of under its own feet.
    void QueueEvent(std::function<void()> event);

    // --- scenes ---
    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    SceneSource* sceneSource() const { return sceneSource_; }
    // Replaces the scene at the end of the frame (at once when no frame is running).
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneBuildIndex() const;
    int sceneCountInBuildSettings() const;
    // Hook run after every scene change, once the new scene has woken (runner, tests).
    std::function<void(const std::string&)> onSceneLoaded;
    // Hook run at every scene change once the old scene is gone and before the new one is
    // built: the moment a run of the new scene starts from (a recorder of runs).
    std::function<void(const std::string&)> onSceneChanging;

    // --- systems ---
    template <class T>
    T& GetSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        addSystem(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // True while a scene or template is being populated (its objects wake when it ends).
    bool IsLoading() const { return loadDepth_ > 0; }

private:
    // Lifecycle entry points of GameObject and Behaviour; nothing else may call them.
    friend class GameObject;
    friend class Behaviour;
    void OnComponentAdded(Component& c);
    void SetObjectActive(GameObject& object, bool active);
    void SetBehaviourEnabled(Behaviour& b, bool enabled);
    void OnReparented(GameObject& object, bool wasRoot, bool wasActive);
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    // Objects, components or active flags changed: the answers of componentsOfType are stale.
    void structureChanged() { ++structure_; }
    using CollectComponents = void (*)(const GameObject&, std::vector<void*>&);
    template <class T>
    static void collect(const GameObject& o, std::vector<void*>& out) {
        for (T* c : o.GetComponents<T>()) out.push_back(c);
    }
    const std::vector<void*>& componentsOfType(const std::type_info& type, bool includeInactive,
                                               CollectComponents collect) const;
    // Runs `f` as if inside a frame: a destroy it asks for outside one waits until `f` returns,
    // so game code it calls never frees what is still running (an object being woken, the
    // routine on its first run).
    template <class F>
    decltype(auto) HoldingDestroys(F&& f) {
        struct Hold {
            World& world;
            bool outsideFrame = !world.inFrame_;
            explicit Hold(World& w) : world(w) { world.inFrame_ = true; }
            ~Hold() {
                world.inFrame_ = !outsideFrame;
                if (outsideFrame) world.flushDestroys();
            }
        } hold(*this);
        return f();
    }

    // Runs activation (Awake, OnEnable) for objects created while loading; scene and template
    // population is bracketed with these.
    void BeginLoad() { ++loadDepth_; }
    void EndLoad(const std::vector<GameObject*>& createdRoots);

    void tearDown();
    void addSystem(std::type_index type, std::unique_ptr<System> system);
    void activateTree(GameObject& root);
    void deactivateTree(GameObject& root);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void runPendingStarts();
    void runFixedStep();
    void endOfFrame();
    void flushDestroys();
    void destroyNow(GameObject& object);
    // Destroys several trees at once, none inside another; see the .cpp for the order.
    void destroyTreesNow(const std::vector<GameObject*>& roots);
    void destroyComponentNow(Component& c);
    void freeObject(GameObject& object);
    void applySceneChange();
    void discardCreatedSince(size_t mark);
    // Empties every reflected reference of surviving components into `dying`.
    void clearReferencesTo(const DyingSet& dying);
    template <class F>
    void forEachBehaviour(F&& f);
    // Keeps `b` in the frame's lists as its flags now say: pending its Start, or updating.
    void enlist(Behaviour& b);
    void delist(Behaviour& b);

    std::unique_ptr<Context> ownContext_;  // only when no context was given
    Context* context_;
    Clock clock_;
    Scheduler scheduler_{clock_};
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // Only behaviours that take part in the frame are listed, so the objects of a level that
    // is switched off cost nothing per frame. Both lists follow registration order.
    unsigned long long nextSerial_ = 1;
    BehaviourList pendingStarts_;  // enabled, Start not yet called
    BehaviourList updating_;       // started and enabled
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::function<void()>> events_;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
    SceneSource* sceneSource_ = nullptr;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncSceneLoad> pendingAsync_;
    std::shared_ptr<AsyncSceneLoad> queuedAsync_;  // becomes pendingAsync_ at the next frame
    bool inFrame_ = false;
    int loadDepth_ = 0;
    struct TypeAnswer {
        const std::type_info* type;
        bool includeInactive;
        unsigned long long structure = 0;
        std::vector<void*> found;
    };
    unsigned long long structure_ = 1;
    // A few types are asked for, each many times: a short list beats hashing type names.
    mutable std::vector<TypeAnswer> typeAnswers_;
};

}  // namespace cw
