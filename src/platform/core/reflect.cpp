#include "platform/core/reflect.h"

#include <cxxabi.h>

#include <cstdlib>

namespace cw {

std::string LoadContext::JsonPath() const {
    std::string out;
    for (const auto& s : path_) out += "/" + s;
    return out.empty() ? "/" : out;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields) out.push_back(&f);
    return out;
}

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

void TypeTable::Add(const TypeInfo& info) {
    auto [it, added] = types_.emplace(info.name, &info);
    if (added || it->second == &info) return;
    duplicates_.push_back("component name '" + info.name + "' is registered by both " +
                          it->second->cppName + " and " + info.cppName);
}

const TypeInfo* TypeTable::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeTable::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : types_) out.push_back(info);
    return out;
}

void TypeTable::CheckUnique() const {
    if (duplicates_.empty()) return;
    std::string message;
    for (const auto& d : duplicates_) message += (message.empty() ? "" : "; ") + d;
    throw std::logic_error(message);
}

namespace {
// Filled by static initialisers before main, read-only afterwards: the build's list of types,
// not run-time state.
TypeTable& registry() {
    static TypeTable table;
    return table;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& info) { registry().Add(info); }
const TypeInfo* TypeRegistry::Find(std::string_view name) { return registry().Find(name); }
std::vector<const TypeInfo*> TypeRegistry::All() { return registry().All(); }
const TypeTable& TypeRegistry::Table() { return registry(); }

}  // namespace cw
