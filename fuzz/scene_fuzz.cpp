// libFuzzer target for the scene and level reader: any text as a scene document, or as one
// level object (a file of data/levels/) built as the only object of a scene, loaded through the
// real scene builder with the game's components and the game's data folder (for templates,
// included levels and models). It must load or end in a SceneError or JsonFileError, never a
// crash, a hang or a stack overflow.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_file.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/scene/scene_library.h"

namespace {

// One scene, "Fuzz", whose document is the input; templates and included files come from the
// data folder.
class InputScene : public cw::SceneSource {
public:
    InputScene(cw::SceneLibrary& library, std::string_view text) : library_(library), text_(text) {}

    const std::vector<std::string>& BuildOrder() const override { return order_; }
    const std::string& dataDir() const override { return library_.dataDir(); }
    std::vector<cw::GameObject*> Populate(cw::World& world, const std::string&) override {
        nlohmann::json doc = cw::ParseJsonText(text_, "fuzz.json");
        if (!doc.is_object() || !doc.contains("objects"))
            doc = nlohmann::json{{"objects", nlohmann::json::array({std::move(doc)})}};
        return library_.PopulateFromJson(world, doc, "fuzz.json");
    }
    cw::GameObject* Instantiate(cw::World& world, const cw::PrefabRef& prefab,
                                cw::Transform* parent) override {
        return library_.Instantiate(world, prefab, parent);
    }

private:
    cw::SceneLibrary& library_;
    std::string_view text_;
    std::vector<std::string> order_{"Fuzz"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static cw::SceneLibrary library(CW_FUZZ_DATA_DIR);
    cw::World world;
    InputScene scene(library, std::string_view(reinterpret_cast<const char*>(data), size));
    world.SetSceneSource(&scene);
    try {
        world.LoadScene("Fuzz");
    } catch (const cw::SceneError&) {
    } catch (const cw::JsonFileError&) {
    }
    return 0;
}
