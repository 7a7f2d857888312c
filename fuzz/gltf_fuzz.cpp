// libFuzzer target for the model loader: any bytes as a model file (binary .glb when they start
// with glTF's magic, JSON .gltf otherwise) must load or end in a SceneError, never a crash, a
// hang or a read past a buffer. Models are read from files, so each input is written to a file
// in a folder of the run's own first.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/reflect.h"
#include "platform/model/model.h"

namespace {

std::string Folder() {
    static const std::string folder = [] {
        // Memory-backed when there is one: every run writes a file.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "cw-fuzz-gltf-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool binary =
        size >= 4 && data[0] == 'g' && data[1] == 'l' && data[2] == 'T' && data[3] == 'F';
    const std::string file = Folder() + (binary ? "/model.glb" : "/model.gltf");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const cw::ModelParts parts : {cw::ModelParts::Outline, cw::ModelParts::Whole}) {
        try {
            const auto model = cw::LoadModel(file, parts);
            // A loaded model's nodes all lead back to a root inside the node list.
            for (const cw::ModelNode& node : model->nodes)
                if (node.parent >= static_cast<int>(model->nodes.size())) std::abort();
            for (int root : model->roots)
                if (root < 0 || root >= static_cast<int>(model->nodes.size())) std::abort();
        } catch (const cw::SceneError&) {
        }
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
