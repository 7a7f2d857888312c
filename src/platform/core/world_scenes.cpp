#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object_tree.h"
#include "platform/core/world.h"

// World's scenes: loading by name or build index, at once or at the end of the frame, and the
// change itself (what goes, what stays, who hears of it).
namespace cw {

void World::discardCreatedSince(size_t mark) {
    // New objects are appended, so everything from `mark` on came from the failed load; free the
    // topmost of them, which takes their descendants along.
    std::vector<GameObject*> created;
    for (size_t i = mark; i < objects_.size(); ++i) created.push_back(objects_[i].get());
    std::vector<GameObject*> topmost;
    for (GameObject* o : created) {
        Transform* p = o->transform()->parent();
        if (!p || std::find(created.begin(), created.end(), p->gameObject()) == created.end())
            topmost.push_back(o);
    }
    for (GameObject* o : topmost) {
        std::vector<GameObject*> tree;
        CollectTree(*o, tree);
        for (GameObject* t : tree) t->destroyed_ = true;
    }
    destroyTreesNow(topmost);
}

int World::sceneCountInBuildSettings() const {
    return sceneSource_ ? static_cast<int>(sceneSource_->BuildOrder().size()) : 0;
}

int World::activeSceneBuildIndex() const {
    if (!sceneSource_) return -1;
    const auto& order = sceneSource_->BuildOrder();
    auto it = std::find(order.begin(), order.end(), activeScene_);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void World::LoadScene(const std::string& name) {
    Scope scope(*this);
    pendingScene_ = name;
    if (!inFrame_) applySceneChange();
}

void World::LoadScene(int buildIndex) {
    Scope scope(*this);
    const int count = sceneCountInBuildSettings();
    if (buildIndex < 0 || buildIndex >= count) {
        Log::Write("Cannot load scene with build index " + std::to_string(buildIndex) +
                   ": the build order has " + std::to_string(count) + " scenes");
        return;
    }
    LoadScene(sceneSource_->BuildOrder()[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->scene = name;
    queuedAsync_ = op;
    return op;
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(int buildIndex) {
    const int count = sceneCountInBuildSettings();
    if (buildIndex < 0 || buildIndex >= count) {
        Log::Write("Cannot load scene with build index " + std::to_string(buildIndex) +
                   ": the build order has " + std::to_string(count) + " scenes");
        return nullptr;
    }
    return LoadSceneAsync(sceneSource_->BuildOrder()[static_cast<size_t>(buildIndex)]);
}

void World::applySceneChange() {
    std::shared_ptr<AsyncSceneLoad> async;
    if (pendingScene_.empty() && pendingAsync_) {
        async = std::move(pendingAsync_);
        pendingScene_ = async->scene;
    }
    if (pendingScene_.empty() || !sceneSource_) return;
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();

    const auto& order = sceneSource_->BuildOrder();
    if (std::find(order.begin(), order.end(), name) == order.end()) {
        Log::Write("Scene '" + name + "' couldn't be loaded because it is not in the build order");
        return;
    }
    // Everything not marked to survive goes, with its callbacks, before the new scene wakes.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    // Marked first, so clearing references only visits the objects that survive.
    for (GameObject* r : doomed) {
        std::vector<GameObject*> tree;
        CollectTree(*r, tree);
        for (GameObject* o : tree) o->destroyed_ = true;
    }
    destroyTreesNow(doomed);
    flushDestroys();
    if (onSceneChanging) onSceneChanging(name);

    activeScene_ = name;
    const size_t mark = objects_.size();
    BeginLoad();
    std::vector<GameObject*> created;
    try {
        created = sceneSource_->Populate(*this, name);
    } catch (const SceneError&) {
        // Drop what was half built; the world stays usable, with an empty scene.
        --loadDepth_;
        discardCreatedSince(mark);
        throw;
    }
    EndLoad(created);
    if (async) {
        async->progress = 1;
        async->isDone = true;
    }
    if (onSceneLoaded) onSceneLoaded(name);
}

}  // namespace cw
