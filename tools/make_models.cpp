// Writes the game's models (data/models/*.glb) from parametric parts, with ambient occlusion
// baked into the vertex colours, and the small model the loader's tests read
// (tests/data/models/). Every model in the game is our own; the output is byte-for-byte the
// same on every run. It also writes the ground and surface pictures (data/textures/*.png) and
// the level list's pictures of each machine (data/images/machines/*.png).
// Run: build/make_models data/models tests/data/models [data/textures] [data/images/machines]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "models/assembly.h"
#include "models/dozer.h"
#include "models/environment.h"
#include "models/excavators.h"
#include "models/flyer.h"
#include "models/geometry.h"
#include "models/glb_writer.h"
#include "models/mixer_truck.h"
#include "models/mobile_crane.h"
#include "models/pallet_stacker.h"
#include "models/parts.h"
#include "models/road_roller.h"
#include "models/robot_arm.h"
#include "models/site_props.h"
#include "models/surfaces.h"
#include "models/thumbnail.h"
#include "models/tipper.h"
#include "models/train.h"
#include "models/truck_crane.h"
#include "models/warehouse.h"

using namespace models;

namespace {

const glm::vec4 kWhite(1.0f);

// --- textures --------------------------------------------------------------------------------

// Deterministic value noise for the generated pictures.
float hashNoise(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

Texture picture(int size, auto&& shade) {
    Texture t{size, size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec3 c = glm::clamp(shade(x, y), glm::vec3(0.0f), glm::vec3(1.0f));
            for (int k = 0; k < 3; ++k)
                t.rgba.push_back(static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f));
            t.rgba.push_back(255);
        }
    return t;
}

// Planks running across the picture with grain and dark gaps.
Texture woodPlanks() {
    return picture(64, [](int x, int y) {
        const int plank = y / 16;
        const float grain =
            0.85f + 0.15f * hashNoise(x / 8, y, plank + 1) + 0.05f * std::sin(x * 0.4f + plank);
        const float gap = (y % 16 == 0) ? 0.45f : 1.0f;
        return glm::vec3(1.0f) * grain * gap;
    });
}

// Bricks in stretcher bond with light mortar.
Texture bricks() {
    return picture(64, [](int x, int y) {
        const int row = y / 8;
        const int xs = x + (row % 2) * 8;
        const bool mortar = y % 8 == 0 || xs % 16 == 0;
        if (mortar) return glm::vec3(1.6f, 1.7f, 1.8f) * 0.55f;
        const float v = 0.85f + 0.15f * hashNoise(xs / 16, row, 3);
        return glm::vec3(v, v * 0.95f, v * 0.9f);
    });
}

// --- machines --------------------------------------------------------------------------------

Document towerCrane() {
    Assembly a;
    const int paint = a.Material("crane_paint", {0.95f, 0.75f, 0.1f, 1}, 0.0f, 0.45f);
    const int concrete = a.Material("concrete", {0.55f, 0.55f, 0.56f, 1}, 0.0f, 0.95f);
    const int steel = a.Material("steel", {0.45f, 0.46f, 0.5f, 1}, 0.85f, 0.4f);
    const int cabPaint = a.Material("cab_paint", {0.88f, 0.88f, 0.92f, 1}, 0.0f, 0.5f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.45f}, 0.0f, 0.1f);
    const int red = a.Material("stop_red", {0.8f, 0.15f, 0.1f, 1}, 0.0f, 0.5f);
    const int blue = a.Material("trolley_blue", {0.2f, 0.35f, 0.75f, 1}, 0.0f, 0.45f);
    const int hookRed = a.Material("hook_red", {0.9f, 0.2f, 0.1f, 1}, 0.0f, 0.45f);
    const int dark = a.Material("dark_steel", {0.22f, 0.22f, 0.24f, 1}, 0.9f, 0.35f);

    const int root = a.Node("TowerCrane", -1);
    const int base = a.Node("Base", root, {0, 0.4f, 0});
    {
        Mesh m;
        AddBox(m, {0, 0, 0}, {4, 0.8f, 4}, kWhite);
        AddBox(m, {0, 0.5f, 0}, {1.6f, 0.2f, 1.6f}, glm::vec4(0.85f, 0.85f, 0.85f, 1));
        a.Add(base, std::move(m), concrete);
    }
    const int mast = a.Node("Mast", root, {0, 5.8f, 0});
    a.Add(mast, parts::LatticeMast(1.1f, 10.0f, 1.25f, 0.2f, 0.09f), paint);

    const int slewing = a.Node("Slewing", root, {0, 11.2f, 0});
    const int turntable = a.Node("Turntable", slewing);
    {
        Mesh m;
        AddCylinder(m, {0, -0.2f, 0}, {0, 0.2f, 0}, 0.9f, kWhite, 20);
        a.Add(turntable, std::move(m), steel);
    }
    const int cab = a.Node("Cab", slewing, {0.9f, 0.9f, 0.6f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({1.1f, 1.2f, 1.3f}, panes), cabPaint);
        a.Add(cab, std::move(panes), glass);
    }
    const int jib = a.Node("Jib", slewing, {0, 0.75f, 10.5f});
    a.Add(jib, parts::LatticeJib(0.9f, 0.7f, 20.0f, 1.0f, 0.16f, 0.07f), paint);
    const int counterJib = a.Node("CounterJib", slewing, {0, 0.75f, -3.5f});
    {
        Mesh m = parts::LatticeJib(0.9f, 0.6f, 7.0f, 1.0f, 0.16f, 0.07f);
        AddBox(m, {0, -0.24f, 0}, {0.9f, 0.06f, 7.0f}, glm::vec4(0.7f, 0.7f, 0.7f, 1));  // deck
        a.Add(counterJib, std::move(m), paint);
    }
    const int counterweight = a.Node("Counterweight", slewing, {0, 0.1f, -6});
    {
        Mesh m;
        for (int i = 0; i < 3; ++i)
            AddBox(m, {0, 0, -0.53f + 0.53f * static_cast<float>(i)}, {1.8f, 1.4f, 0.5f}, kWhite);
        a.Add(counterweight, std::move(m), concrete);
    }
    const int apex = a.Node("Apex", slewing, {0, 2.6f, 0});
    a.Add(apex, parts::LatticeMast(0.6f, 3.2f, 0.8f, 0.13f, 0.06f), paint);
    const int tie = a.Node("Tie", slewing, {0, 2.4f, 5.5f}, Euler(-79, 0, 0));
    {
        Mesh m;
        AddCylinder(m, {0, -5.5f, 0}, {0, 5.5f, 0}, 0.03f, kWhite, 6, false);
        a.Add(tie, std::move(m), dark);
    }
    const int backTie = a.Node("BackTie", slewing);
    {
        Mesh m;
        AddCylinder(m, {0, 4.2f, 0}, {0, 1.05f, -6.5f}, 0.03f, kWhite, 6, false);
        a.Add(backTie, std::move(m), dark);
    }
    for (auto [name, z] : {std::pair<const char*, float>{"TrollyInStop", 3.5f},
                           std::pair<const char*, float>{"TrollyOutStop", 19.5f}}) {
        const int stop = a.Node(name, slewing, {0, 0.15f, z});
        Mesh m;
        AddBox(m, {0, 0, 0}, {1.1f, 0.3f, 0.15f}, kWhite);
        a.Add(stop, std::move(m), red);
    }
    const int trolley = a.Node("Trolley", slewing, {0, 0.15f, 11.5f});
    {
        Mesh m, wheels;
        AddBox(m, {0, -0.1f, 0}, {1.2f, 0.25f, 1.2f}, kWhite);
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.4f, 0.4f})
                AddCylinder(wheels, {x - 0.06f, 0.12f, z}, {x + 0.06f, 0.12f, z}, 0.12f, kWhite,
                            10);
        AddCylinder(wheels, {-0.3f, -0.25f, 0}, {0.3f, -0.25f, 0}, 0.14f, kWhite,
                    12);  // rope sheave
        a.Add(trolley, std::move(m), blue);
        a.Add(trolley, std::move(wheels), dark);
    }
    const int hook = a.Node("Hook", root, {0, 8.8f, 11.5f});
    {
        Mesh hookMesh;
        a.Add(hook, parts::HookBlock({0.6f, 0.5f, 0.6f}, hookMesh), hookRed);
        const int tip = a.Node("HookTip", hook);
        a.Add(tip, std::move(hookMesh), dark);
        a.Node("HookTrigger", hook, {0, -0.7f, 0});
    }
    a.BakeOcclusion(0.0f);
    return a.doc;
}

Document truck() {
    Assembly a;
    const int chassisPaint = a.Material("chassis", {0.25f, 0.25f, 0.28f, 1}, 0.3f, 0.6f);
    const int cabPaint = a.Material("cab_paint", {0.9f, 0.45f, 0.1f, 1}, 0.0f, 0.4f);
    const int bedPaint = a.Material("bed_paint", {0.85f, 0.78f, 0.2f, 1}, 0.0f, 0.55f);
    const int glass = a.Material("glass", {0.35f, 0.5f, 0.6f, 0.5f}, 0.0f, 0.1f);
    const int rubber = a.Material("rubber", {0.1f, 0.1f, 0.1f, 1}, 0.0f, 0.9f);
    const int rimMetal = a.Material("rim", {0.75f, 0.75f, 0.78f, 1}, 0.9f, 0.3f);
    const int lamp = a.Material("lamp", {0.95f, 0.9f, 0.7f, 1}, 0.0f, 0.2f);

    const int root = a.Node("Truck", -1);
    {
        Mesh m;
        AddBox(m, {0, 0.1f, 0}, {2.2f, 0.5f, 5.6f}, kWhite);
        AddBox(m, {0, -0.05f, 2.85f}, {2.3f, 0.25f, 0.12f}, kWhite);  // bumper
        for (float x : {-1.15f, 1.15f})
            for (float z : {1.8f, -1.7f})
                AddBox(m, {x * 0.98f, 0.45f, z}, {0.5f, 0.1f, 1.2f}, kWhite);  // fenders
        a.Add(root, std::move(m), chassisPaint);
        Mesh lights;
        for (float x : {-0.8f, 0.8f})
            AddBox(lights, {x, 0.0f, 2.92f}, {0.35f, 0.14f, 0.04f}, kWhite);
        a.Add(root, std::move(lights), lamp);
    }
    const int cab = a.Node("Cab", root, {0, 1.15f, 1.9f});
    {
        Mesh panes;
        a.Add(cab, parts::Cab({2.2f, 1.6f, 1.7f}, panes), cabPaint);
        const int screen = a.Node("Windscreen", cab, {0, 0.3f, 0.0f});
        (void)screen;
        a.Add(cab, std::move(panes), glass);
    }
    const int bed = a.Node("Bed", root, {0, 0.85f, -0.9f});
    {
        Mesh m;
        AddBox(m, {0, -0.4f, 0}, {2.2f, 0.1f, 3.6f}, kWhite);  // floor
        for (float x : {-1.05f, 1.05f}) AddBox(m, {x, 0.0f, 0}, {0.1f, 0.9f, 3.6f}, kWhite);
        AddBox(m, {0, 0.0f, -1.75f}, {2.2f, 0.9f, 0.1f}, kWhite);
        AddBox(m, {0, 0.1f, 1.75f}, {2.2f, 1.1f, 0.1f}, kWhite);  // headboard
        a.Add(bed, std::move(m), bedPaint);
    }
    a.Wheels(root,
             {{"WheelFL", {-1.15f, -0.45f, 1.8f}},
              {"WheelFR", {1.15f, -0.45f, 1.8f}},
              {"WheelRL", {-1.15f, -0.45f, -1.7f}},
              {"WheelRR", {1.15f, -0.45f, -1.7f}}},
             0.5f, 0.45f, rubber, rimMetal, true);
    a.BakeOcclusion(-1.2f);
    return a.doc;
}

Document crate() {
    Assembly a;
    Document& d = a.doc;
    d.textures.push_back(woodPlanks());
    const int wood = a.Material("wood", {0.62f, 0.42f, 0.2f, 1}, 0.0f, 0.85f, 0);
    const int bandPaint = a.Material("band", {0.35f, 0.22f, 0.1f, 1}, 0.0f, 0.7f);
    const int root = a.Node("Crate", -1);
    Mesh m;
    AddBox(m, {0, 0, 0}, {1.2f, 1.0f, 1.2f}, kWhite, 1.0f);
    a.Add(root, std::move(m), wood);
    const int band = a.Node("Band", root);
    Mesh b;
    AddBox(b, {0, 0, 0}, {1.24f, 0.15f, 1.24f}, kWhite);
    a.Add(band, std::move(b), bandPaint);
    a.BakeOcclusion(-0.5f, 0.6f);
    return a.doc;
}

Document pallet() {
    Assembly a;
    a.doc.textures.push_back(woodPlanks());
    a.doc.textures.push_back(bricks());
    const int wood = a.Material("wood", {0.7f, 0.55f, 0.3f, 1}, 0.0f, 0.85f, 0);
    const int brick = a.Material("bricks", {0.72f, 0.25f, 0.18f, 1}, 0.0f, 0.9f, 1);
    const int root = a.Node("Pallet", -1);
    Mesh p = parts::Pallet({1.4f, 0.14f, 1.4f});
    Mesh placed;
    placed.Append(p, Pose({0, -0.38f, 0}));
    a.Add(root, std::move(placed), wood);
    const int stack = a.Node("Bricks", root, {0, 0.07f, 0});
    Mesh m;
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 2; ++i) {
            const bool across = layer % 2 == 0;
            const glm::vec3 c = across ? glm::vec3(0, -0.285f + 0.19f * layer, -0.3f + 0.6f * i)
                                       : glm::vec3(-0.3f + 0.6f * i, -0.285f + 0.19f * layer, 0);
            AddBox(m, c, across ? glm::vec3(1.2f, 0.19f, 0.6f) : glm::vec3(0.6f, 0.19f, 1.2f),
                   kWhite, 1.0f);
        }
    a.Add(stack, std::move(m), brick);
    a.BakeOcclusion(-0.45f, 0.6f);
    return a.doc;
}

Document steel() {
    Assembly a;
    const int steelPaint = a.Material("steel", {0.35f, 0.4f, 0.48f, 1}, 0.7f, 0.45f);
    const int strap = a.Material("strap", {0.9f, 0.85f, 0.2f, 1}, 0.0f, 0.6f);
    const int root = a.Node("Steel", -1);
    Mesh m;
    // Three I-beams side by side, two high.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            const float x = -0.33f + 0.33f * i, y = -0.2f + 0.4f * row;
            AddBox(m, {x, y + 0.17f, 0}, {0.3f, 0.05f, 2.2f}, kWhite);
            AddBox(m, {x, y - 0.17f, 0}, {0.3f, 0.05f, 2.2f}, kWhite);
            AddBox(m, {x, y, 0}, {0.05f, 0.3f, 2.2f}, kWhite);
        }
    a.Add(root, std::move(m), steelPaint);
    Mesh s;
    for (float z : {-0.7f, 0.7f}) AddBox(s, {0, 0, z}, {1.02f, 0.82f, 0.06f}, kWhite);
    a.Add(root, std::move(s), strap);
    a.BakeOcclusion(-0.4f, 0.6f);
    return a.doc;
}

// Site props, one root node each, baked one by one.
Document siteProps() {
    using namespace models::props;
    return MergeRoots({Cone(), Barrier(), FencePanel(), Kerb(), RoadStraight(), RoadPad(),
                       SiteOffice(), PortableToilet(), Skip(), FloodlightTower(), PalletStack(),
                       PipeStack(), RebarBundle(), SandPile(), GravelPile(), Trestle(),
                       BlockStack()});
}

// The loader's test model: a root with a mesh, a turned and scaled arm with a textured
// material, and an empty hand below it.
Document testHierarchy() {
    Assembly a;
    a.doc.textures.push_back(picture(4, [](int x, int y) {
        return (x + y) % 2 == 0 ? glm::vec3(1.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
    }));
    const int red = a.Material("red", {1, 0, 0, 1}, 0.0f, 0.5f);
    const int checker = a.Material("checker", {1, 1, 1, 1}, 0.25f, 0.75f, 0);
    const int root = a.Node("Rig", -1, {1, 0, 0});
    Mesh m;
    AddBox(m, {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    a.Add(root, std::move(m), red);
    const int arm = a.Node("Arm", root, {0, 2, 0}, Euler(0, 90, 0));
    a.doc.nodes[arm].scale = {1, 2, 1};
    Mesh b;
    AddBox(b, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, kWhite, 1.0f);
    a.Add(arm, std::move(b), checker);
    a.Node("Hand", arm, {0, 0, 1});
    return a.doc;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    return ok;
}

// One of the level list's pictures: its file name (as the tiles name it) and what it shows.
struct Picture {
    std::string name;
    std::vector<Shot> shots;
    View view{};
};

bool writePictures(const std::string& dir, const std::vector<Picture>& pictures) {
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (const Picture& p : pictures) {
        std::string error;
        const Texture t = RenderThumbnail(p.shots, p.view, &error);
        if (t.rgba.empty()) {
            std::fprintf(stderr, "%s: %s\n", p.name.c_str(), error.c_str());
            ok = false;
            continue;
        }
        ok = writeBytes(dir + "/" + p.name + ".png", EncodePng(t)) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "data/models";
    const std::string testDir = argc > 2 ? argv[2] : "tests/data/models";
    const std::string textureDir = argc > 3 ? argv[3] : dir + "/../textures";
    const std::string pictureDir = argc > 4 ? argv[4] : dir + "/../images/machines";
    auto write = [](const std::string& path, const Document& doc) {
        return writeBytes(path, WriteGlb(doc));
    };
    const Document towerCraneDoc = towerCrane(), truckDoc = truck(), excavator = Excavator(),
                   compact = CompactExcavator(), cutter = CutterExcavator(), dozer = Bulldozer(),
                   tipper = Tipper(), mobileCrane = MobileCraneModel(), mixer = MixerTruck(),
                   roller = RoadRollerModel(), truckCrane = TruckCrane(), railway = Railway(),
                   stacker = PalletStacker(), workshop = Workshop(), flyer = FlyerSite();
    bool ok = write(dir + "/tower_crane.glb", towerCraneDoc);
    ok = write(dir + "/truck.glb", truckDoc) && ok;
    ok = write(dir + "/crate.glb", crate()) && ok;
    ok = write(dir + "/pallet.glb", pallet()) && ok;
    ok = write(dir + "/steel.glb", steel()) && ok;
    ok = write(dir + "/props.glb", siteProps()) && ok;
    ok = write(dir + "/excavator.glb", excavator) && ok;
    ok = write(dir + "/compact_excavator.glb", compact) && ok;
    ok = write(dir + "/cutter_excavator.glb", cutter) && ok;
    ok = write(dir + "/excavator_loads.glb", ExcavatorLoads()) && ok;
    ok = write(dir + "/environment.glb", Environment()) && ok;
    ok = write(dir + "/bulldozer.glb", dozer) && ok;
    ok = write(dir + "/tipper.glb", tipper) && ok;
    ok = write(dir + "/mobile_crane.glb", mobileCrane) && ok;
    ok = write(dir + "/mixer_truck.glb", mixer) && ok;
    ok = write(dir + "/road_roller.glb", roller) && ok;
    ok = write(dir + "/truck_crane.glb", truckCrane) && ok;
    ok = write(dir + "/railway.glb", railway) && ok;
    ok = write(dir + "/pallet_stacker.glb", stacker) && ok;
    ok = write(dir + "/warehouse.glb", Warehouse()) && ok;
    ok = write(dir + "/workshop.glb", workshop) && ok;
    ok = write(dir + "/flyer.glb", flyer) && ok;
    std::filesystem::create_directories(textureDir);
    ok = write(testDir + "/hierarchy.glb", testHierarchy()) && ok;
    for (const surfaces::Named& t : surfaces::All())
        ok = writeBytes(textureDir + "/" + t.name + ".png", EncodePng(t.texture)) && ok;
    // A level with two machines shows both, placed as they work together there; the tall
    // ones are seen more from the side, their jibs and booms across the picture.
    const View side{128, 96, 62, 16};
    ok = writePictures(
             pictureDir,
             {{"truck_and_crane",
               {{&towerCraneDoc, "TowerCrane"}, {&truckDoc, "Truck", -1.2f, {6, 1.2f, 8}}},
               side},
              {"tower_crane", {{&towerCraneDoc, "TowerCrane"}}, side},
              {"truck", {{&truckDoc, "Truck", -1.2f}}},
              {"tipper", {{&tipper, "Tipper", -1.2f}}},
              {"mobile_crane", {{&mobileCrane, "MobileCrane"}}},
              {"mixer_truck", {{&mixer, "MixerTruck", -1.2f}}},
              {"train", {{&railway, "Locomotive"}, {&railway, "Wagon", 0, {0, 0, -11.9f}}}, side},
              {"excavator", {{&excavator, "Excavator"}}},
              {"compact_excavator", {{&compact, "CompactExcavator"}}},
              {"cutter_excavator", {{&cutter, "CutterExcavator"}}},
              {"bulldozer", {{&dozer, "Bulldozer", -0.95f}}},
              {"truck_crane", {{&truckCrane, "TruckCrane"}}},
              {"mixer_and_roller",
               {{&mixer, "MixerTruck", -1.2f}, {&roller, "RoadRoller", -1.0f, {4.5f, -0.2f, 3}}}},
              {"pallet_stacker", {{&stacker, "PalletStacker", -0.52f}}},
              {"robot_arm", {{&workshop, "RobotArm"}}},
              {"flyer", {{&flyer, "Flyer", -0.6f}}}}) &&
         ok;
    return ok ? 0 : 1;
}
