#include "platform/model/model.h"

namespace cw {

int Model::FindNode(std::string_view path) const {
    const std::vector<int>* level = &roots;
    int found = -1;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        found = -1;
        for (int n : *level) {
            if (nodes[n].name == name) {
                found = n;
                break;
            }
        }
        if (found < 0) return -1;
        level = &nodes[found].children;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return found;
}

std::string Model::NodePath(int node) const {
    std::string path;
    for (int n = node; n >= 0; n = nodes[n].parent)
        path = path.empty() ? nodes[n].name : nodes[n].name + "/" + path;
    return path;
}

}  // namespace cw
