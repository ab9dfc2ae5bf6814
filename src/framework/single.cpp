#include "framework/single.h"

#include <utility>
#include <vector>

namespace fw {
namespace {
std::vector<std::pair<void*, std::function<void()>>>& entries()
{
    static std::vector<std::pair<void*, std::function<void()>>> e;
    return e;
}
} // namespace

void InstanceRegistry::add(void* key, std::function<void()> destroy)
{
    entries().emplace_back(key, std::move(destroy));
}

void InstanceRegistry::remove(void* key)
{
    auto& e = entries();
    for (auto it = e.begin(); it != e.end(); ++it) {
        if (it->first == key) {
            e.erase(it);
            return;
        }
    }
}

void InstanceRegistry::destroyAll()
{
    // A destructor may close further instances; take them one at a time.
    while (!entries().empty()) {
        auto destroy = entries().back().second;
        void* key = entries().back().first;
        destroy();
        remove(key); // in case the destructor did not
    }
}

} // namespace fw
