#include "platform/core/object_tree.h"

#include "platform/core/transform.h"

namespace cw {

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform()->children()) CollectTree(*c->gameObject(), out);
}

}  // namespace cw
