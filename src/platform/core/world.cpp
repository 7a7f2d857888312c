/*
 * Owns the objects of one world and drives their life: creation, lookup, activation, the frame,
 * and destruction. Behaviours go through Awake and OnEnable when they become active, wait in
 * pendingStarts_ for Start, and then sit in updating_ to be called each frame. Destroy marks and
 * queues; the queues are emptied at the end of the frame, or at once when no frame is running.
 * Changes to hierarchy or activity call structureChanged, on which the cached type queries depend.
 * Public entry points that may run callbacks open a Scope first, so that World::Current gives this
 * world inside them.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object_tree.h"
#include "platform/core/world_end_hooks.h"

namespace cw {
namespace {
thread_local World* tActive = nullptr;  // innermost Scope on this thread
thread_local World* tRecent = nullptr;  // made or entered last on this thread, still alive
}  // namespace

World::World() : ownContext_(std::make_unique<Context>()), context_(ownContext_.get()) {
    tRecent = this;
}

World::World(Context& context) : context_(&context) { tRecent = this; }

// Scopes nest: each keeps the active world it replaced and its destructor puts that one back, so
// they must end in reverse order on the thread that opened them. tRecent is not put back.
World::Scope::Scope(World& world) : context_(world.context()), previous_(tActive) {
    tActive = &world;
    tRecent = &world;
}

World::Scope::~Scope() { tActive = previous_; }

// Outside any Scope this falls back to the world made or entered last on this thread, and gives
// null when that one has been destroyed.
World* World::Current() { return tActive ? tActive : tRecent; }

World::~World() {
    {
        Scope scope(*this);
        tearDown();
    }
    // Entering the Scope above made this the recent world, so without this line Current could hand
    // out a destroyed one. It stands after the block because the Scope must have ended first.
    if (tRecent == this) tRecent = nullptr;
}

void World::tearDown() {
    // Tear down without lifecycle callbacks into half-destroyed state: routines first.
    scheduler_.Clear();
    // Systems drop their pointers to every component before the objects go, and outlive them,
    // since component destructors may still reach them.
    for (auto& o : objects_) {
        for (auto& c : o->components_)
            for (System* s : systemOrder_) s->OnComponentDestroyed(*c);
        for (System* s : systemOrder_) s->OnObjectDestroyed(*o);
    }
    objects_.clear();
    // The raw pointers go before their owners, so systemOrder_ never lists a system that is
    // already freed.
    systemOrder_.clear();
    systems_.clear();
    RunWorldEndHooks(*this);
}

// systems_ owns the system and systemOrder_ holds a raw pointer for the frame loops. The type must
// not be registered yet: emplace would keep the old entry and free the new system while its
// pointer stays in the order. The stable sort keeps systems of equal order in the sequence they
// were added.
void World::addSystem(std::type_index type, std::unique_ptr<System> system) {
    System* raw = system.get();
    systems_.emplace(type, std::move(system));
    systemOrder_.push_back(raw);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    // Links the two transforms directly instead of through SetParent, so no reparenting callback
    // or activation runs. An object is either in roots_ or in its parent's children, never both.
    if (parent) {
        o->transform()->parent_ = parent;
        parent->children_.push_back(o->transform());
    } else {
        roots_.push_back(o);
    }
    structureChanged();
    return o;
}

GameObject* World::Instantiate(const PrefabRef& prefab, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    Scope scope(*this);
    if (prefab.empty() || !sceneSource_) return nullptr;
    // Objects are appended to objects_, so the count before the load marks where the ones to
    // discard begin if it fails.
    const size_t mark = objects_.size();
    BeginLoad();
    GameObject* o = nullptr;
    try {
        o = sceneSource_->Instantiate(*this, prefab, parent);
    } catch (const SceneError& e) {
        Log::Write(e.what());
        // Lowered by hand rather than through EndLoad, which would go on to wake the objects of
        // the failed load.
        --loadDepth_;
        discardCreatedSince(mark);
        return nullptr;
    }
    // The pose is in world space even under a parent, and is set before EndLoad so that Awake
    // already sees it.
    o->transform()->setPosition(position);
    o->transform()->setRotation(rotation);
    EndLoad({o});
    return o;
}

void World::Destroy(GameObject* object) {
    Scope scope(*this);
    if (!object || object->destroyed_) return;
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    // The whole tree is marked but only its top is queued. A later Destroy on any marked object
    // returns early, so nothing is queued twice.
    for (GameObject* o : tree) o->destroyed_ = true;
    pendingDestroy_.push_back(object);
    // Outside a frame the object is freed before this call returns, so the caller must not use the
    // pointer afterwards.
    if (!inFrame_) endOfFrame();
}

void World::Destroy(Component* component) {
    Scope scope(*this);
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    structureChanged();
    pendingComponentDestroy_.push_back(component);
    if (!inFrame_) endOfFrame();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform()->root()->gameObject()->persistent_ = true;
}

// Answers are cached per type and includeInactive, and gathered again only when structure_ has
// moved on since. The returned list is the cache itself: a later call with the same key may refill
// it, so copy it before running code that changes the structure.
const std::vector<void*>& World::componentsOfType(const std::type_info& type, bool includeInactive,
                                                  CollectComponents collect) const {
    TypeAnswer* answer = nullptr;
    // The same type's info is one object within a binary; comparing names is the fallback.
    for (TypeAnswer& a : typeAnswers_)
        if (a.type == &type && a.includeInactive == includeInactive) answer = &a;
    for (size_t i = 0; !answer && i < typeAnswers_.size(); ++i)
        if (*typeAnswers_[i].type == type && typeAnswers_[i].includeInactive == includeInactive)
            answer = &typeAnswers_[i];
    if (!answer) answer = &typeAnswers_.emplace_back(TypeAnswer{&type, includeInactive, 0, {}});
    if (answer->structure != structure_) {
        answer->found.clear();
        for (GameObject* o : AllObjects(includeInactive)) collect(*o, answer->found);
        answer->structure = structure_;
    }
    return answer->found;
}

// Walks depth first, parents before children, with an explicit stack. Pushing in reverse keeps
// sibling order: for roots A and B, where A has children C and D, the result is A, C, D, B.
std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an object also skips everything below it, so testing its own flag is enough:
        // its ancestors have passed the same test.
        if (!includeInactive && !o->activeSelf()) continue;
        out.push_back(o);
        const auto& ch = o->transform()->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    return out;
}

GameObject* World::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // Roots may share a name, so when the rest of the path fails under one, the next is tried.
    for (GameObject* r : roots_) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = FindPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (GameObject* o : AllObjects(false))
        if (o->name() == nameOrPath) return o;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : AllObjects(false))
        if (o->CompareTag(tag)) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : AllObjects(false))
        if (o->CompareTag(tag)) out.push_back(o);
    return out;
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAdded(Component& c) {
    Scope scope(*this);
    // The serial is the key under which pendingStarts_ and updating_ hold the behaviour, so it
    // must be set before activation can enlist it.
    if (c.isBehaviour()) static_cast<Behaviour&>(c).serial_ = nextSerial_++;
    // During a load the component stays asleep; EndLoad wakes the whole tree once it is built.
    if (loadDepth_ == 0 && c.gameObject()->activeInHierarchy()) activateComponent(c);
}

void World::activateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.isBehaviour()) {
        c.OnActiveChanged(true);
        return;
    }
    auto& b = static_cast<Behaviour&>(c);
    if (!b.awoken_) {
        // Set before the call, so that an Awake which switches its own object off and on does not
        // run a second time.
        b.awoken_ = true;
        b.Awake();
    }
    // Awake may have deactivated the object or disabled the behaviour.
    if (b.enabled_ && !b.enabledCalled_ && !b.destroyed_ && b.gameObject()->activeInHierarchy()) {
        // Must come before enlist, which ignores a behaviour whose enabledCalled_ is not set.
        b.enabledCalled_ = true;
        enlist(b);
        b.OnEnable();
    }
}

void World::deactivateComponent(Component& c) {
    if (!c.isBehaviour()) {
        c.OnActiveChanged(false);
        return;
    }
    auto& b = static_cast<Behaviour&>(c);
    // Routines stop even if the behaviour was already disabled, since disabling alone leaves them
    // running. Delayed invocations are not cancelled here.
    scheduler_.StopRoutines(b);
    if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        delist(b);
        b.OnDisable();
    }
}

void World::activateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        // Checked again for each object, because an Awake earlier in the list may have switched
        // this one off.
        if (!o->activeInHierarchy()) continue;
        o->awakeSeen_ = true;
        // Index loop: Awake may add components.
        for (size_t i = 0; i < o->components_.size(); ++i) activateComponent(*o->components_[i]);
    }
}

void World::deactivateTree(GameObject& root) {
    // The root was active in the hierarchy; children switched off themselves were not.
    for (size_t i = 0; i < root.components_.size(); ++i) deactivateComponent(*root.components_[i]);
    for (Transform* c : root.transform()->children())
        if (c->gameObject()->activeSelf_) deactivateTree(*c->gameObject());
}

void World::SetObjectActive(GameObject& object, bool active) {
    Scope scope(*this);
    if (object.activeSelf_ == active) return;
    if (loadDepth_ > 0) {
        object.activeSelf_ = active;  // lifecycle runs when the load ends
        structureChanged();
        return;
    }
    const bool wasActive = object.activeInHierarchy();
    if (!active && wasActive) {
        // OnDisable sees the object still active, as callbacks expect; then it flips.
        deactivateTree(object);
        object.activeSelf_ = false;
        structureChanged();
        return;
    }
    // Set before the test below, which reads it. Under an inactive parent only the flag changes,
    // and callbacks wait until the parent is activated.
    object.activeSelf_ = active;
    structureChanged();
    if (active && object.activeInHierarchy()) activateTree(object);
}

void World::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    Scope scope(*this);
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    // Only the flag is kept here; activateComponent reads it when the object becomes active or the
    // load ends.
    if (loadDepth_ > 0 || !b.gameObject()->activeInHierarchy()) return;
    if (enabled) {
        activateComponent(b);
    } else if (b.enabledCalled_) {
        // Unlike deactivateComponent, this leaves the behaviour's routines running.
        b.enabledCalled_ = false;
        delist(b);
        b.OnDisable();
    }
}

void World::OnReparented(GameObject& object, bool wasRoot, bool wasActive) {
    Scope scope(*this);
    // The transform is already linked to its new parent here, so the state before the move has to
    // come from the caller. An object that becomes a root goes to the end of roots_.
    const bool isRoot = object.transform()->parent() == nullptr;
    if (wasRoot && !isRoot) {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    } else if (!wasRoot && isRoot) {
        roots_.push_back(&object);
    }
    structureChanged();
    if (loadDepth_ > 0) return;
    const bool nowActive = object.activeInHierarchy();
    if (wasActive && !nowActive) {
        deactivateTree(object);
    } else if (!wasActive && nowActive) {
        activateTree(object);
    }
}

void World::EndLoad(const std::vector<GameObject*>& createdRoots) {
    Scope scope(*this);
    // Loads can nest; only the end of the outermost one wakes objects.
    if (--loadDepth_ > 0) return;
    // An Awake may destroy its own object (a duplicate of a kept one).
    HoldingDestroys([&] {
        for (GameObject* r : createdRoots)
            if (r->activeInHierarchy()) activateTree(*r);
    });
}

void World::enlist(Behaviour& b) {
    if (!b.enabledCalled_) return;
    if (b.started_) {
        updating_.Add(b, b.serial_);
    } else {
        pendingStarts_.Add(b, b.serial_);
    }
}

void World::delist(Behaviour& b) {
    pendingStarts_.Remove(b.serial_);
    updating_.Remove(b.serial_);
}

void World::runPendingStarts() {
    if (pendingStarts_.empty()) return;
    // A Start may enable or create behaviours: those behind the pass start at its next run,
    // those ahead of it (every new one) in this one.
    pendingStarts_.ForEach(~0ULL, [&](Behaviour& b) {
        // Taken off the list before any check or callback, so each entry is handled once. With
        // started_ set before Start, a behaviour that disables and enables itself there returns to
        // updating_, not to the pending list.
        pendingStarts_.Remove(b.serial_);
        if (b.started_ || !b.enabledCalled_ || b.destroyed_) return;
        b.started_ = true;
        updating_.Add(b, b.serial_);
        b.Start();
    });
    pendingStarts_.Compact();
}

template <class F>
void World::forEachBehaviour(F&& f) {
    // Behaviours made during the pass wait for the next one.
    updating_.ForEach(nextSerial_, [&](Behaviour& b) {
        // Checked at each call, since a callback earlier in the pass may have disabled or
        // destroyed this behaviour.
        if (b.started_ && b.enabledCalled_ && !b.destroyed_) f(b);
    });
}

// ---------------------------------------------------------------- frame

void World::runFixedStep() {
    clock_.inFixedStep = true;
    forEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    // Index loop: a step may create a system, which grows and re-sorts systemOrder_ and would
    // invalidate iterators.
    for (size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->FixedStep(clock_.fixedDeltaTime);
    clock_.inFixedStep = false;
}

void World::QueueEvent(std::function<void()> event) { events_.push_back(std::move(event)); }

void World::Step(double realSeconds) {
    Scope scope(*this);
    inFrame_ = true;
    // Taken over at the start of the frame, so a request queued later in this frame waits for the
    // next Step.
    if (queuedAsync_) {
        pendingAsync_ = std::move(queuedAsync_);
        pendingAsync_->progress = 0.9f;
    }
    realSeconds = std::max(0.0, realSeconds);
    clock_.frameCount++;
    clock_.unscaledDeltaTime = realSeconds;
    clock_.unscaledTime += realSeconds;
    // The cap applies before scaling and only to scaled time: after a long stall the game advances
    // by at most kMaxDeltaTime times the scale, while unscaled time takes the full gap.
    clock_.deltaTime = std::min(realSeconds, kMaxDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    // Moves a fifth of the way to the new value each frame: from 0.02, a frame of 0.07 gives 0.03.
    // The first frame has no history and is taken as it is.
    clock_.smoothDeltaTime =
        clock_.frameCount == 1
            ? clock_.deltaTime
            : clock_.smoothDeltaTime + 0.2 * (clock_.deltaTime - clock_.smoothDeltaTime);

    runPendingStarts();
    // Fixed steps owed by scaled time; none while the time scale is 0.
    while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + kTimeTolerance) {
        // Advanced first, so FixedUpdate reads the time its step reaches. With steps of 0.02 and
        // 0.05 s owed, two run and 0.01 s carries over to the next frame.
        clock_.fixedTime += clock_.fixedDeltaTime;
        runFixedStep();
    }

    runPendingStarts();
    // Events queued while they run wait for the next frame.
    auto events = std::move(events_);
    events_.clear();
    for (auto& e : events) e();
    runPendingStarts();
    forEachBehaviour([](Behaviour& b) { b.Update(); });
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Update();
    scheduler_.RunInvokes();
    scheduler_.RunRoutines();
    // An active behaviour made during Update, an invocation or a routine gets its Start here and
    // joins this frame's LateUpdate, without having had an Update.
    runPendingStarts();
    forEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->LateUpdate();
    // Runs while inFrame_ is still set, so a Destroy from a callback joins the queue for the loop
    // in flushDestroys instead of starting a nested flush.
    endOfFrame();
    inFrame_ = false;
}

void World::flushDestroys() {
    // Destroying may run callbacks that destroy more; loop until settled.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Moved out first, so callbacks can queue more without changing the list being walked.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps) destroyComponentNow(*c);
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* o : objs) destroyNow(*o);
    }
}

void World::endOfFrame() {
    flushDestroys();
    updating_.Compact();
    applySceneChange();
}

// Goes through the reflected fields of every component that stays and lets each field's clearRefs
// drop pointers into the dying set. One sweep serves a whole set, so callers gather everything
// first.
void World::clearReferencesTo(const DyingSet& dying) {
    for (auto& owned : objects_) {
        GameObject& o = *owned;
        if (o.destroyed_) continue;  // going too: nothing will read it
        for (auto& c : o.components_) {
            if (dying.count(c.get())) continue;
            // Every field of the class and its bases; order does not matter here.
            for (const TypeInfo* t = &c->typeInfo(); t; t = t->base)
                for (const FieldInfo& f : t->fields)
                    if (f.clearRefs) f.clearRefs(*c, dying);
        }
    }
}

void World::destroyComponentNow(Component& c) {
    // Other components lose their references before OnDisable and OnDestroy run here;
    // destroyTreesNow clears them after its callbacks instead.
    clearReferencesTo(DyingSet{static_cast<const void*>(&c)});
    GameObject* o = c.gameObject_;
    if (o->activeInHierarchy()) deactivateComponent(c);
    if (c.isBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        // A behaviour that never had Awake gets no OnDestroy either.
        if (b.awoken_) b.OnDestroy();
        // Comes after the callbacks, so anything OnDisable or OnDestroy scheduled is dropped too.
        scheduler_.CancelInvokes(b, nullptr);
        scheduler_.StopRoutines(b);
        delist(b);
    }
    for (System* s : systemOrder_) s->OnComponentDestroyed(c);
    auto& list = o->components_;
    // Erasing the owning pointer frees the component, so `c` must not be touched below this.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
    structureChanged();
}

void World::destroyNow(GameObject& object) { destroyTreesNow({&object}); }

void World::destroyTreesNow(const std::vector<GameObject*>& roots) {
    // Every tree's callbacks run before any tree is freed: all OnDisable, then all OnDestroy. A
    // behaviour that reaches into another doomed tree from them (a scene's panel, say) finds it
    // still there.
    std::vector<GameObject*> live;
    // Compares addresses only, since a pointer in the list may belong to an object that no longer
    // exists.
    for (GameObject* r : roots)
        if (std::any_of(objects_.begin(), objects_.end(),
                        [&](const auto& p) { return p.get() == r; }))
            live.push_back(r);  // else already freed with an ancestor
    for (GameObject* r : live)
        if (r->activeInHierarchy()) deactivateTree(*r);
    // Collected after the OnDisable calls, which may have moved objects in or out of these trees.
    std::vector<std::vector<GameObject*>> trees;
    for (GameObject* r : live) {
        trees.emplace_back();
        CollectTree(*r, trees.back());
    }
    for (const auto& tree : trees)
        for (GameObject* o : tree)
            for (auto& c : o->components_) {
                if (!c->isBehaviour()) continue;
                auto& b = static_cast<Behaviour&>(*c);
                if (b.awoken_) b.OnDestroy();
            }
    DyingSet dying;
    for (const auto& tree : trees)
        for (GameObject* o : tree) {
            // A field may point at the object, its transform or one of its components, so all
            // three kinds go into the set.
            dying.insert(o);
            dying.insert(o->transform());
            for (auto& c : o->components_) dying.insert(c.get());
        }
    clearReferencesTo(dying);
    for (GameObject* r : live) {
        // Takes the tree out of a surviving parent's children before it is freed. detachFromParent
        // does not report to the world, so roots_ is cleaned separately.
        r->transform()->detachFromParent();
        roots_.erase(std::remove(roots_.begin(), roots_.end(), r), roots_.end());
    }
    structureChanged();
    for (const auto& tree : trees)
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) freeObject(**it);
}

void World::freeObject(GameObject& object) {
    for (auto& c : object.components_) {
        // Destroying an object marks only the object, so its components get their own mark here.
        c->destroyed_ = true;
        if (c->isBehaviour()) {
            auto* b = static_cast<Behaviour*>(c.get());
            scheduler_.CancelInvokes(*b, nullptr);
            scheduler_.StopRoutines(*b);
            delist(*b);
        }
        // Systems are told while the component and its object still exist, so they can look it up
        // to drop their pointers.
        for (System* s : systemOrder_) s->OnComponentDestroyed(*c);
    }
    for (System* s : systemOrder_) s->OnObjectDestroyed(object);
    // Routines of freed behaviours must not be stepped again; drop them now.
    scheduler_.Forget(object);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const auto& p) { return p.get() == &object; }),
                   objects_.end());
    structureChanged();
}

}  // namespace cw
